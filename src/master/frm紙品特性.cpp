/*
 * Shows six notes of one product for editing and writes them back on 確定. The product code comes
 * from openRequest().key, so it must be set before the first show, when ShowRecord fills the
 * boxes. SaveRecord takes its values from notes(), the same method the opener reads afterwards,
 * and the dialog is accepted only when it returns 0.
 */
#include "master/frm紙品特性.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "db/Database.h"
#include "master/Products.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm紙品特性::frm紙品特性(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm紙品特性"));
    setWindowTitle(QStringLiteral("特性說明及注意事項"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* fl = new QVBoxLayout(frame);
    for (int i = 0; i < 6; ++i) {
        m_notes[i] = new QLineEdit(frame);
        m_notes[i]->setObjectName(QStringLiteral("txt特性%1").arg(i + 1));
        InstallCharacterLimit(*m_notes[i], 255);   // a longer stored note is saved back whole
        InstallKeepTextOnKeyFocus(m_notes[i]);
        fl->addWidget(m_notes[i]);
    }
    outer->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral(" 確 定 "), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral(" 取 消 "), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    buttons->addStretch();
    for (QPushButton* b : {ok, cancel}) {
        // An auto-default button in a QDialog can be pressed by Enter from a text box; with this
        // off, Enter in a note does not save or cancel.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    resize(560, 300);
    CenterForm(this);
    // What is pressed while the characteristics are saved neither saves them again nor closes the
    // window under the save.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        int failed = 0;
        {
            // The inner block ends the guard before accept(), so the window closes only after the
            // save is over.
            OperationGuard guard(this);
            failed = SaveRecord();
        }
        if (failed == 0) accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Esc closes nothing: 取 消 and the close box cancel.
    new DialogKeys(this, DialogKeys::escapeIgnored());
}

void frm紙品特性::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt also sends a show event when a minimised window is restored; loading again then would
    // overwrite notes typed but not yet saved.
    if (!m_firstActivation) return;
    m_firstActivation = false;
    setEnabled(false);
    ShowRecord();
    setEnabled(true);
}

void frm紙品特性::ShowRecord()
{
    try {
        BusyPointer busy;
        const db::Rows rows = db::conn().query(
            QStringLiteral("SELECT 特性1, 特性2, 特性3, 特性4, 特性5, 特性6 FROM 紙品資料 WHERE 紙品代號 = ?"), {openRequest().key});
        if (rows.empty()) return;
        // The SELECT order is the box order: column 0, 特性1, goes into m_notes[0], and column 5,
        // 特性6, into m_notes[5].
        for (int i = 0; i < 6; ++i) m_notes[i]->setText(rows.front().text(i).trimmed());
    } catch (const std::exception& e) {
        // 確定 would store the empty boxes over characteristics it could not read.
        findChild<QPushButton*>(QStringLiteral("scmd確定"))->setEnabled(false);
        msg::reportError(QStringLiteral("顯示資料錯誤"), e, this);
    }
}

int frm紙品特性::SaveRecord()
{
    try {
        BusyPointer busy;
        WriteProductNotes(db::conn(), openRequest().key, notes());
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("儲存錯誤"), e, this);
        // Any result but 0 keeps the dialog open with the typed notes still in their boxes.
        return 9;
    }
    return 0;
}

QStringList frm紙品特性::notes() const
{
    QStringList notes;
    // An empty box adds an empty string, so the list has six entries and entry 0 stays 特性1.
    for (QLineEdit* n : m_notes) notes << n->text().trimmed();
    return notes;
}
