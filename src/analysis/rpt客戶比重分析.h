#pragma once
// What each customer bought per paper category and basis weight over a range of sales dates
// (銷貨批價查詢): reams, amount and the share of the amount in the selection's total. 表1
// (rpt客戶比重分析) puts the customer first, 表2 (rpt客戶比重分析1) the category; the product share
// (rpt紙品比重分析) has no customer column and groups by 類別 or 認定類別, largest amount first.
#include "db/Database.h"
#include "report/Report.h"

struct CustomerShareRequest {
    QString dateFrom, dateTo;   // 銷貨日期, both included
    QString customer;           // 客戶代號 or 客戶簡稱 contains; "" no filter
    QString category;           // 類別 contains; "" no filter
    QString basisWeight;        // 基重 contains; "" no filter
    bool recognised = false;    // the category column is 認定類別, not 類別
};

enum class ShareLayout { CustomerFirst, CategoryFirst, Product };

// Rows 客戶代號, 客戶簡稱, 類別, 基重, 令數, 小計 per group (groups of 小計 0 left out), in the layout's
// order. For the product share the rows have no customer columns and 類別 holds the chosen category
// column.
struct CustomerShares {
    db::Rows rows;
    double total = 0;   // the amount of the selected lines
};
// The groups left out net to 0, so the rows sum to the total.
CustomerShares ReadCustomerShares(db::Connection& c, const CustomerShareRequest& r, ShareLayout layout);

class CustomerShareLayout : public report::Layout {
public:
    CustomerShareLayout(const QString& name, const CustomerShareRequest& request, const CustomerShares& shares, ShareLayout layout);

protected:
    void reportStart() override;
};

class rpt客戶比重分析 : public CustomerShareLayout {
public:
    rpt客戶比重分析(const CustomerShareRequest& r, const CustomerShares& s) : CustomerShareLayout(QStringLiteral("rpt客戶比重分析"), r, s, ShareLayout::CustomerFirst) {}
};

class rpt客戶比重分析1 : public CustomerShareLayout {
public:
    rpt客戶比重分析1(const CustomerShareRequest& r, const CustomerShares& s) : CustomerShareLayout(QStringLiteral("rpt客戶比重分析1"), r, s, ShareLayout::CategoryFirst) {}
};

class rpt紙品比重分析 : public CustomerShareLayout {
public:
    rpt紙品比重分析(const CustomerShareRequest& r, const CustomerShares& s) : CustomerShareLayout(QStringLiteral("rpt紙品比重分析"), r, s, ShareLayout::Product) {}
};
