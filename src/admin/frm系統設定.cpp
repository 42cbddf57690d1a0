/*
 * Shows each system switch as a checkbox, except 令重小數位數, which gets a drop-down list, and moves
 * the values between the screen and the database. The constructor builds the controls and then
 * calls LoadSettings; SaveSettings runs from the confirm button. The column list, m_boxes and the
 * values read and written share one order, so one index means the same switch in all of them.
 */
#include "admin/frm系統設定.h"
#include "admin/SystemSettings.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/RecordForm.h"
#include "common/TextProcs.h"
#include "db/Database.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Only the text on screen differs from the column name; the object names are still built from the
// column itself.
QString captionOf(const QString& column)
{
    if (column == QStringLiteral("無庫存不可出貨")) return QStringLiteral("無庫存不可出貨、開發票");
    return column;
}

} // namespace

frm系統設定::frm系統設定(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm系統設定"));
    setWindowTitle(QStringLiteral("系統設定"));

    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    root->addLayout(grid);
    const QStringList& cols = systemSwitchColumns();
    int n = 0;
    for (const QString& col : cols) {
        if (col == QStringLiteral("令重小數位數")) {
            // The null entry keeps m_boxes in step with the columns and tells loading and saving
            // to use the list instead. n is not advanced, so the grid gets no gap.
            m_boxes.push_back(nullptr);
            continue;
        }
        auto* box = new QCheckBox(captionOf(col), this);
        box->setObjectName(QStringLiteral("schk") + col);
        // Two boxes to a row: the box with n = 3 goes to row 1, column 1.
        grid->addWidget(box, n / 2, n % 2);
        m_boxes.push_back(box);
        ++n;
    }
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(new QLabel(QStringLiteral("令重小數"), this));
    cbo令重小數位數 = new QComboBox(this);
    cbo令重小數位數->setObjectName(QStringLiteral("cbo令重小數位數"));
    listRow->addWidget(cbo令重小數位數);
    listRow->addStretch(1);
    // Rounds up to the first free row: after nine boxes rows 0 to 4 are taken and the list goes to
    // row 5, across both columns.
    grid->addLayout(listRow, (n + 1) / 2, 0, 1, 2);

    auto* note = new QLabel(QStringLiteral("PS. 若有變更則下次進軟體時才會生效。"), this);
    note->setObjectName(QStringLiteral("lblNote"));
    root->addWidget(note);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("確     定 "), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    // Keeps Enter in another control from pressing this button and saving.
    ok->setAutoDefault(false);
    auto* leave = new QPushButton(QStringLiteral("回前畫面"), this);
    leave->setObjectName(QStringLiteral("cmd離開"));
    leave->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(leave);
    root->addLayout(buttons);

    // What is pressed while the switches are saved neither saves them again nor closes the dialog
    // under the save.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        OperationGuard guard(this);
        SaveSettings();
    });
    connect(leave, &QPushButton::clicked, this, [this] { reject(); });
    // Esc closes nothing: 回前畫面 and the close box leave the window.
    new DialogKeys(this, DialogKeys::noWindowKeys());

    // 自動批價 and 自動批價累加 exclude each other when one is ticked by a click.
    QCheckBox* autoPricing = findChild<QCheckBox*>(QStringLiteral("schk自動批價"));
    // Both boxes are found by the object names given in the loop, so these two columns must stay
    // in systemSwitchColumns().
    QCheckBox* accumulate = findChild<QCheckBox*>(QStringLiteral("schk自動批價累加"));
    // setChecked does not emit clicked, so clearing the other box does not set off its handler,
    // and loading stored values does not trigger the exclusion.
    connect(autoPricing, &QCheckBox::clicked, this, [accumulate](bool on) {
        if (on) accumulate->setChecked(false);
    });
    connect(accumulate, &QCheckBox::clicked, this, [autoPricing](bool on) {
        if (on) autoPricing->setChecked(false);
    });

    adjustSize();
    CenterForm(this);
    // Comes last because it fills m_boxes and the list, and on failure looks up the confirm button
    // by name.
    LoadSettings();
}

void frm系統設定::LoadSettings()
{
    try {
        BusyPointer busy;
        cbo令重小數位數->clear();
        cbo令重小數位數->addItems({QStringLiteral("1"), QStringLiteral("2")});
        // Qt selects the first item when an empty list is filled; this clears it, so that 1 is not
        // shown as if it had been read.
        cbo令重小數位數->setCurrentIndex(-1);
        const auto values = ReadSystemSwitches(db::conn());
        if (!values) return;
        const QStringList& cols = systemSwitchColumns();
        for (int i = 0; i < cols.size(); ++i) {
            const double v = (*values)[size_t(i)];
            if (QCheckBox* box = m_boxes[size_t(i)]) {
                // As the login reads it: 指送客戶獨立 is on unless 0, the others only at 1.
                box->setChecked(cols[i] == QStringLiteral("指送客戶獨立") ? v != 0 : v == 1);
            } else {
                // findText gives -1 for a value not in the list, so a stored 3 leaves the list
                // without a selection.
                cbo令重小數位數->setCurrentIndex(cbo令重小數位數->findText(NumberToText(v)));
            }
        }
    } catch (const std::exception& ex) {
        // A save would write the unticked boxes over switches it could not read.
        findChild<QPushButton*>(QStringLiteral("scmd確定"))->setEnabled(false);
        msg::reportError(QStringLiteral("顯示錯誤"), ex, this);
    }
}

void frm系統設定::SaveSettings()
{
    std::vector<int> values;
    // Values are collected in the order of m_boxes: a ticked box gives 1, an unticked one 0, and
    // the null entry the number chosen in the list.
    for (QCheckBox* box : m_boxes)
        values.push_back(box ? (box->isChecked() ? 1 : 0) : int(db::jetVal(cbo令重小數位數->currentText())));
    try {
        BusyPointer busy;
        WriteSystemSwitches(db::conn(), values);
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("儲存錯誤"), ex, this);
        // The dialog stays open with the choices intact, so the user can try again.
        return;
    }
    accept();
}
