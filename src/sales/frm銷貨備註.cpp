/*
 * Shows five remark lines in two small dialogs, one for the remarks of a sales document and one
 * for the defaults. Both are built from the same five boxes, read at the first activation and
 * written back under an OperationGuard when 確定 is pressed, so a second press during the save does
 * nothing. The document dialog stores first and then hands the trimmed lines to the host window by
 * field name, so the host shows nothing the save refused. A failed read disables 確定 in either
 * dialog.
 */
#include "sales/frm銷貨備註.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/NamedForms.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "sales/SalesDialogs.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The five boxes txt備註1..5 in a frame, 100 characters each.
void addRemarkBoxes(SalesDialog* window, QVBoxLayout* root, QLineEdit* (&lines)[5], const QString& frameTitle)
{
    auto* frame = new QGroupBox(frameTitle, window);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < 5; ++i) {
        lines[i] = MakeDialogEdit(frame, QStringLiteral("txt備註%1").arg(i + 1), 100);
        InstallKeepTextOnKeyFocus(lines[i]);
        grid->addWidget(MakeDialogLabel(frame, QStringLiteral("Label%1").arg(i + 1), QStringLiteral("%1.").arg(i + 1)), i, 0);
        grid->addWidget(lines[i], i, 1);
    }
    root->addWidget(frame);
}

QStringList remarkTexts(QLineEdit* const* lines)
{
    QStringList out;
    for (int i = 0; i < 5; ++i) out << lines[i]->text().trimmed();
    return out;
}

// A list shorter than five clears the remaining boxes, since value(i) past the end gives an empty
// string: two stored texts fill boxes 1 and 2 and empty 3 to 5.
void showRemarks(QLineEdit* const* lines, const QStringList& texts)
{
    for (int i = 0; i < 5; ++i) lines[i]->setText(texts.value(i));
}

} // namespace

frm銷貨備註::frm銷貨備註(QWidget* parent) : SalesDialog(QStringLiteral("frm銷貨備註"), QStringLiteral("備註"), parent)
{
    auto* root = new QVBoxLayout(this);
    addRemarkBoxes(this, root, m_lines, {});
    QPushButton* ok = makeButton(QStringLiteral("scmd確定"), QStringLiteral("確 定"));
    QPushButton* cancel = makeButton(QStringLiteral("scmd取消"), QStringLiteral("取 消"));
    QPushButton* defaults = makeButton(QStringLiteral("scmd預設值"), QStringLiteral("預設值"));
    addButtonRow(root, {defaults, ok, cancel});
    // What is pressed while the remarks are saved neither saves them again nor closes the dialog
    // under the save.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        int failed = 0;
        {
            OperationGuard guard(this);
            failed = SaveDocumentRemarks();
        }
        // On failure the dialog stays open with what was typed, and neither m_remarks nor the host
        // has changed.
        if (failed != 0) return;
        m_remarks = remarkTexts(m_lines);
        // A dialog opened without a host still closes as confirmed; the lines can then be read
        // through remarks(). The names txt備註1 to txt備註5 must match the host's fields.
        if (FormHost* host = openRequest().host)
            for (int i = 0; i < 5; ++i) host->setFieldText(QStringLiteral("txt備註%1").arg(i + 1), m_remarks[i]);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(defaults, &QPushButton::clicked, this, [this] { ShowNamedFormModal(QStringLiteral("frm銷貨備註_預設值"), this); });
    // Esc closes nothing: 取 消 and the close box cancel.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    resize(560, 230);
    CenterForm(this);
}

void frm銷貨備註::ShowDocumentRemarks()
{
    const QString number = openRequest().key.trimmed();
    // A document not yet saved has no key, so nothing is read: the boxes stay empty and can be
    // filled for the host.
    if (number.isEmpty()) return;
    try {
        BusyPointer busy;
        // No result leaves the boxes as they are, which at the first activation means empty.
        if (const auto texts = ReadDocumentRemarks(db::conn(), number)) showRemarks(m_lines, *texts);
    } catch (const std::exception& e) {
        // 確定 would store the empty boxes over remarks it could not read.
        findChild<QPushButton*>(QStringLiteral("scmd確定"))->setEnabled(false);
        msg::reportError(QStringLiteral("顯示資料錯誤"), e, this);
    }
    m_lines[0]->setFocus();
}

int frm銷貨備註::SaveDocumentRemarks()
{
    const QString number = openRequest().key.trimmed();
    // Without a key there is no stored document to write to. Returning 0 lets the 確定 handler go on
    // and put the remarks into the host's boxes.
    if (number.isEmpty()) return 0;
    try {
        BusyPointer busy;
        ::SaveDocumentRemarks(db::conn(), number, remarkTexts(m_lines));
        return 0;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("儲存錯誤"), e, this);
        return 9;
    }
}

frm銷貨備註_預設值::frm銷貨備註_預設值(QWidget* parent)
    : SalesDialog(QStringLiteral("frm銷貨備註_預設值"), QStringLiteral("備註預設值"), parent)
{
    auto* root = new QVBoxLayout(this);
    addRemarkBoxes(this, root, m_lines, QStringLiteral("預設值"));
    QPushButton* ok = makeButton(QStringLiteral("scmd確定"), QStringLiteral("儲 存"));
    QPushButton* cancel = makeButton(QStringLiteral("scmd取消"), QStringLiteral("離 開"));
    addButtonRow(root, {ok, cancel});
    // What is pressed while the defaults are saved neither saves them again nor closes the dialog
    // under the save.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        bool saved = false;
        {
            OperationGuard guard(this);
            saved = SaveRemarkDefaults();
        }
        if (saved) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Esc closes nothing: 取 消 and the close box cancel.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    resize(560, 230);
    CenterForm(this);
}

void frm銷貨備註_預設值::ShowRemarkDefaults()
{
    try {
        BusyPointer busy;
        if (const auto texts = ReadRemarkDefaults(db::conn())) showRemarks(m_lines, *texts);
    } catch (const std::exception& e) {
        // With the read failed the boxes are empty, so saving them would wipe the stored defaults;
        // 取消 remains as the way out.
        findChild<QPushButton*>(QStringLiteral("scmd確定"))->setEnabled(false);
        msg::reportError(QStringLiteral("顯示資料錯誤"), e, this);
    }
    m_lines[0]->setFocus();
}

bool frm銷貨備註_預設值::SaveRemarkDefaults()
{
    try {
        BusyPointer busy;
        ::SaveRemarkDefaults(db::conn(), remarkTexts(m_lines));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("儲存錯誤"), e, this);
        return false;
    }
    return true;
}
