#pragma once
// What each customer bought per paper category and basis weight over a range of sales dates
// (銷貨批價查詢): reams, amount and the share of the amount in the selection's total. 表1
// (rpt客戶比重分析) puts the customer first, 表2 (rpt客戶比重分析1) the category.
#include "db/Database.h"
#include "report/Report.h"

struct CustomerShareRequest {
    QString dateFrom, dateTo;   // 銷貨日期, both included
    QString customer;           // 客戶代號 or 客戶簡稱 contains; "" no filter
    QString category;           // 類別 contains; "" no filter
    QString basisWeight;        // 基重 contains; "" no filter
};

struct CustomerShareStatement {
    QString sql;
    db::Params params;
};
// Rows 客戶代號, 客戶簡稱, 類別, 基重, 令數, 小計 (groups of 小計 0 left out), in the layout's order.
CustomerShareStatement CustomerShareStatementOf(const CustomerShareRequest& r, bool categoryFirst);
// The amount of the selected lines.
double CustomerShareTotal(db::Connection& c, const CustomerShareRequest& r);

class CustomerShareLayout : public report::Layout {
public:
    CustomerShareLayout(const QString& name, const CustomerShareRequest& request, double total, bool categoryFirst);

protected:
    void reportStart() override;
};

class rpt客戶比重分析 : public CustomerShareLayout {
public:
    rpt客戶比重分析(const CustomerShareRequest& r, double total) : CustomerShareLayout(QStringLiteral("rpt客戶比重分析"), r, total, false) {}
};

class rpt客戶比重分析1 : public CustomerShareLayout {
public:
    rpt客戶比重分析1(const CustomerShareRequest& r, double total) : CustomerShareLayout(QStringLiteral("rpt客戶比重分析1"), r, total, true) {}
};
