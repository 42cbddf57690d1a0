/*
 * Sets up the look of a customer lookup window and hands its list query to
 * ReceivableCustomerLookupQuery, leaving the rest to LookupWindow, which asks for the statement
 * through the ListStatements override.
 */
#include "finance/ReceivableCustomerLookup.h"
#include "db/Database.h"
#include "finance/Receivables.h"

ReceivableCustomerLookupWindow::ReceivableCustomerLookupWindow(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm客戶輔助視窗_有帳"));
    setWindowTitle(QStringLiteral("客戶輔助視窗"));
    setDesignSizeTwips(5500, 6675);
    setErrorTitle(QStringLiteral("取得所有客戶資料錯誤"));
    setStatusText(QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!"));
    setListWidths({1300, 2000, 1800});
}

std::optional<ListQuery> ReceivableCustomerLookupWindow::ListStatements(const QString& key) { return ReceivableCustomerLookupQuery(key); }
