/*
 * Edits a customer's bank accounts in a three-column sheet. LoadLines remembers the rows it
 * showed, so that SaveLines can tell rows stored meanwhile from rows the user deleted and carry
 * the former along.
 */
#include "master/frm客戶銀行資料.h"
#include "common/SheetGrid.h"
#include "master/Customers.h"
#include "db/Database.h"
#include <QPushButton>

frm客戶銀行資料::frm客戶銀行資料(QWidget* owner)
    : DetailSheetWindow(QStringLiteral("frm客戶銀行資料"), QStringLiteral("銀行資料"), owner, QStringLiteral("cmd刪除"),
                        QStringLiteral("cmd輔助"))
{
    setColumns({QStringLiteral("銀行名稱"), QStringLiteral("帳號"), QStringLiteral("往來狀況")}, {21, 20, 30});
    setTopTwips(3000);
    // An over-long entry is cut and counts as entered.
    sheet()->setColMaxBytes(1, 20, QStringLiteral("個字"));
    sheet()->setColMaxBytes(2, 20, QStringLiteral("個字"));
    sheet()->setColMaxBytes(3, 100, QStringLiteral("個字"));
    // There is no bank lookup: the button only leads back to the sheet.
    connect(sheet(), &SheetGrid::sheetSelChange, lookupButton(), [this](int, int) { lookupButton()->setEnabled(false); });
}

void frm客戶銀行資料::LoadLines()
{
    loadWith([this](db::Connection& c, const QString& code) {
        const db::Rows rows = ReadCustomerBanks(c, code);
        rememberShownRows(rows, 2);   // bank and account
        return rows;
    });
}

bool frm客戶銀行資料::SaveLines()
{
    bool kept = false;
    const bool saved = saveWith([&](db::Connection& c, const QString& code, const SheetLines& lines) {
        db::Transaction tx(c);
        // Read again inside the transaction that writes, because the save covers the whole list
        // and not just the sheet's lines.
        const SheetLines all = withRowsStoredMeanwhile(lines, ReadCustomerBanks(c, code));
        // Two sheet lines and one account stored meanwhile give 3 > 2, so the mark stays even if
        // the sheet alone would not justify it.
        kept = all.size() > lines.size();
        SaveCustomerBanks(c, code, all);
        tx.commit();
    });
    if (!saved) return false;
    setOwnerMark(QStringLiteral("lne銀行"), LineCount() >= 1 || kept);
    return true;
}
