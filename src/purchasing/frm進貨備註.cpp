/*
 * Edits the five remarks of one purchase in a small dialog. The first show fills the boxes by
 * purchase number; the confirm button gathers the trimmed texts, updates the row inside a
 * transaction, and only after the commit hands the same texts to the host window and closes. A
 * failed read switches the confirm button off, and a failed save leaves the dialog open with the
 * typed text.
 */
#include "purchasing/frm進貨備註.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm進貨備註::frm進貨備註(const OpenRequest& request, QWidget* parent) : QDialog(parent), m_request(request)
{
    setObjectName(Utf8("frm進貨備註"));
    setWindowTitle(Utf8("備註"));
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(Utf8("Frame1"));
    auto* boxes = new QVBoxLayout(frame);
    for (int i = 0; i < 5; ++i) {
        m_remarks[i] = new QLineEdit(frame);
        // The names count from 1 while the array counts from 0: m_remarks[0] is txt備註1. confirm()
        // addresses the host's boxes by the same names.
        m_remarks[i]->setObjectName(QStringLiteral("txt備註%1").arg(i + 1));
        InstallCharacterLimit(*m_remarks[i], 100);
        InstallKeepTextOnKeyFocus(m_remarks[i]);
        m_remarks[i]->setMinimumWidth(520);
        boxes->addWidget(m_remarks[i]);
    }
    outer->addWidget(frame);
    auto* ok = new QPushButton(Utf8("確 定"), this);
    ok->setObjectName(Utf8("scmd確定"));
    auto* cancel = new QPushButton(Utf8("取 消"), this);
    cancel->setObjectName(Utf8("scmd取消"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    // Esc closes nothing: 取 消 and the close box cancel.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    // What is pressed while the remarks are saved neither saves them again nor closes the dialog
    // under the save.
    QObject::connect(ok, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        OperationGuard guard(this);
        confirm();
    });
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void frm進貨備註::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A show event can come more than once, so without this flag a later show would overwrite
    // typed remarks with the stored ones.
    if (!m_firstActivation) return;
    m_firstActivation = false;
    CenterForm(this);
    try {
        BusyPointer busy;
        const db::Rows rows = db::conn().query(Utf8("SELECT 備註1, 備註2, 備註3, 備註4, 備註5 FROM 進貨資料 WHERE 進貨單號 = ?"),
                                               {m_request.key.trimmed()});
        // No row means the purchase is not stored yet: the boxes stay empty and the confirm button
        // stays usable.
        if (!rows.empty())
            for (int i = 0; i < 5; ++i) m_remarks[i]->setText(rows.front().text(i).trimmed());
    } catch (const std::exception& ex) {
        // 確定 would store the empty boxes over remarks it could not read.
        findChild<QPushButton*>(Utf8("scmd確定"))->setEnabled(false);
        msg::reportError(Utf8("顯示資料錯誤"), ex, this);
    }
}

void frm進貨備註::confirm()
{
    QStringList texts;
    for (QLineEdit* e : m_remarks) texts << e->text().trimmed();
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        db::Transaction t(c);
        // An UPDATE that matches no row is not an SQL error, so a number not stored yet still
        // reaches the hand-over to the host below.
        c.exec(Utf8("UPDATE 進貨資料 SET 備註1 = ?, 備註2 = ?, 備註3 = ?, 備註4 = ?, 備註5 = ? WHERE 進貨單號 = ?"),
               {texts[0], texts[1], texts[2], texts[3], texts[4], m_request.key.trimmed()});
        t.commit();
    } catch (const std::exception& ex) {
        msg::reportError(Utf8("儲存錯誤"), ex, this);
        return;
    }
    // Runs only after the commit, since a failed save has returned above and left the host's boxes
    // alone. The request may come without a host, as its default does.
    if (m_request.host)
        for (int i = 0; i < 5; ++i) m_request.host->setFieldText(QStringLiteral("txt備註%1").arg(i + 1), texts[i]);
    accept();
}
