/*
 * Sets up a vendor lookup whose openOnly flag chooses the window's name, its column widths and the
 * query behind the list.
 */
#include "finance/PayableVendorLookup.h"
#include "finance/PaymentDocument.h"

PayableVendorLookupWindow::PayableVendorLookupWindow(bool openOnly, QWidget* parent) : LookupWindow(parent), m_openOnly(openOnly)
{
    setObjectName(openOnly ? QStringLiteral("frm廠商輔助視窗_帳款") : QStringLiteral("frm廠商輔助視窗_有帳"));
    setWindowTitle(QStringLiteral("廠商輔助視窗"));
    setDesignSizeTwips(4125, 6675);
    setErrorTitle(QStringLiteral("取得所有廠商資料錯誤"));
    // One width per query column, seven or three; columns of width 0 stay hidden.
    if (openOnly) setListWidths({1400, 2100, 0, 0, 0, 0, 0});
    else setListWidths({1400, 2100, 0});
}

std::optional<ListQuery> PayableVendorLookupWindow::ListStatements(const QString& key) { return PayableVendorListQuery(key, m_openOnly); }
