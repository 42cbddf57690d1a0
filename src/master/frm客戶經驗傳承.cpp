/*
 * Edits one customer's experience notes through the shared note dialog: Load and Save go to the
 * database under the key of the open request, and HandBack copies the text into the owner's hidden
 * box.
 */
#include "master/frm客戶經驗傳承.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "master/Customers.h"
#include "master/DetailSheetWindow.h"
#include <QPlainTextEdit>

frm客戶經驗傳承::frm客戶經驗傳承(QWidget* owner)
    : PartyNoteDialog(QStringLiteral("frm客戶經驗傳承"), QStringLiteral("經驗傳承"), QStringLiteral("txt經驗傳承"), owner)
{
}

std::optional<QString> frm客戶經驗傳承::Load() { return ReadCustomerExperience(db::conn(), openRequest().key); }

void frm客戶經驗傳承::Save(const QString& text) { SaveCustomerExperience(db::conn(), openRequest().key, text); }

// Does nothing when the owner has no plain text box named txt經驗傳承.
void frm客戶經驗傳承::HandBack(const QString& text)
{
    // The customer window's copy goes on with its own save, whatever happened here.
    if (auto* hidden = qobject_cast<QPlainTextEdit*>(OwnerControl(this, QStringLiteral("txt經驗傳承"))))
        hidden->setPlainText(text.trimmed());
}
