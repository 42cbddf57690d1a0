/*
 * Edits one vendor's memo through the shared note dialog, reading and writing under the key of the
 * open request, then sets the owner's mark from the text.
 */
#include "master/frm廠商MEMO.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "master/DetailSheetWindow.h"
#include "master/Vendors.h"

frm廠商MEMO::frm廠商MEMO(QWidget* owner)
    : PartyNoteDialog(QStringLiteral("frm廠商MEMO"), QStringLiteral("特別注意"), QStringLiteral("txt備註"), owner)
{
}

std::optional<QString> frm廠商MEMO::Load()
{
    const auto memo = ReadVendorMemo(db::conn(), openRequest().key);
    // Trims only a memo that was read; nullopt passes through, distinct from an empty memo.
    return memo ? std::optional<QString>(memo->trimmed()) : std::nullopt;
}

void frm廠商MEMO::Save(const QString& text) { SaveVendorMemo(db::conn(), openRequest().key, text); }

void frm廠商MEMO::HandBack(const QString& text)
{
    if (QWidget* mark = OwnerControl(this, QStringLiteral("lneMEMO"))) mark->setVisible(!text.trimmed().isEmpty());
}
