#pragma once
// Receivable and payable listings: the selections of the aging listings, the prior-period open
// amounts, the customers with receivables, the salesman reconciliation lines and the billing
// remark defaults. Months are RocMonth text compared as text; an empty filter text filters nothing.
#include "common/core/ListQuery.h"
#include "db/Database.h"
#include <QString>
#include <optional>

struct ReceivableStatement {
    QString sql;
    db::Params params;
};

// Receivable aging over 每月請款: customer text and salesman text match the beginning of the
// customer's code or short name and of the salesman's name.
struct ReceivableAgingRequest {
    QString customer;
    QString monthFrom, monthTo;     // monthTo "" reads as "99999"
    QString salesman;
    bool allowancesOnly = false;    // only rows with 折讓 not 0
    int rowsKind = 1;               // 1 未收 (open), 2 已收 (received), 3 全部
    bool byCustomer = true;         // order by customer, month; else by month, customer
};
ReceivableStatement ReceivableAgingStatement(const ReceivableAgingRequest& r);

// Payable aging over 每月付款: the vendor text is contained in the code or the short name.
struct PayableAgingRequest {
    QString vendor;
    QString monthFrom, monthTo;     // monthTo "" reads as "9999999"
    bool byVendor = false;          // order by vendor, month; else by month, vendor
};
ReceivableStatement PayableAgingStatement(const PayableAgingRequest& r);

// The months of a party with an open amount (not 0), in month order: columns 請款年月, 未收金額
// (customer of 每月請款) or 付款年月, 未付金額 (vendor of 每月付款).
db::Rows PriorOpenAmounts(db::Connection& c, bool payables, const QString& party);

// The customers that have receivables (客戶有帳) whose code or short name contains the key or whose
// 索引簡碼 equals it; all of them when none match. Columns 客戶代號, 客戶簡稱, 聯絡電話.
db::Rows ReceivableCustomerLookup(db::Connection& c, const QString& key);
ListQuery ReceivableCustomerLookupQuery(const QString& key);   // the same as statements
// Whether the customer whose code is the SQL expression `customer` has receivables (客戶有帳): a
// billing document of the customer, looked up per customer.
QString HasReceivables(const QString& customer);

// The billed sales lines of the salesman reconciliation (請款明細): sale dates between the two
// (dateTo "" reads as "9999999"), salesman text contained in the code or the name.
struct SalesmanReconciliationRequest {
    QString dateFrom, dateTo, salesman;
};
ReceivableStatement SalesmanReconciliationStatement(const SalesmanReconciliationRequest& r);

// The three remark lines of the billing statements: the first row of 請款備註預設, trimmed
// (nothing without a row); the write replaces every row by one row of the texts as typed.
struct BillingRemarks {
    QString lines[3];
};
std::optional<BillingRemarks> ReadBillingRemarks(db::Connection& c);
void WriteBillingRemarks(db::Connection& c, const BillingRemarks& remarks);

// The monthly billing summary (每月請款, or 每月請款_用乘 by multiplication): billing months between
// the two (monthTo "" reads as "9999999"), the filter text contained in the customer's code or short
// name (by customer) or in the salesman's code or name (by salesman). Layouts: 0 by month, 1 by
// customer, 2 salesmen by month, 3 one summed line per salesman and customer, 4 the receivable aging
// detail (by month, with each customer's contact, collection day and months).
struct MonthlyBillingRequest {
    QString monthFrom, monthTo, filter;
    bool multiply = false;
    int layout = 0;
    bool payables = false;   // the monthly payments (每月付款 by payment month and vendor), layout 0 only
};
ReceivableStatement MonthlyBillingStatement(const MonthlyBillingRequest& r);

// The payables ranking: vendors by the sum of 合計 of 每月付款 over the payment months, largest first
// (ties by code), without those whose sum is 0 (documents cancelling out in decimals too, on the
// engine the statement is for); the text begins the code or is contained in the short name.
// Columns 廠商代號, 廠商簡稱, 電話1, 合計.
ReceivableStatement PayablesRankingStatement(db::Engine engine, const QString& monthFrom, const QString& monthTo, const QString& vendor);
