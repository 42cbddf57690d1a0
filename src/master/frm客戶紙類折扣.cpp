/*
 * Binds the shared discount window to the customer reader and writer.
 */
#include "master/frm客戶紙類折扣.h"
#include "master/Customers.h"

frm客戶紙類折扣::frm客戶紙類折扣(QWidget* owner)
    : CategoryDiscountsWindow(QStringLiteral("frm客戶紙類折扣"), QStringLiteral("客戶代號"), owner, ReadCustomerCategoryDiscounts, SaveCustomerCategoryDiscounts)
{
}
