#pragma once
// The billing statements: one statement per customer and billing month over the lines a run
// selected (BillingStatementSelection), handed to the layout whole. Twelve layouts: three
// families (0 "磅／折", 1 "令重／牌價", 2 "令重／磅價") by larger description and reduced spacing.
#include "finance/BillingStatement.h"
#include "report/Report.h"
#include <vector>
#include <unordered_map>

struct BillingStatementOptions {
    int family = 2;
    bool wide = true, compact = true;   // 說明加大, 縮小行距
    bool bySalesDate = false;           // headers leave out the billing month
    bool byMultiply = false;            // 合計算法 "用＊"
    bool inReams = false;               // 數量用令計
    bool halfSheet = false;             // 印半張
    bool priorUnpaid = true;            // 印前期未收
    StatementSheet sheet;
};

class BillingStatementReport : public report::Layout {
public:
    // `lines`: the lines of BillingStatementSelection, in its order.
    BillingStatementReport(const BillingStatementOptions& options, db::Rows lines);

protected:
    void reportStart() override;

private:
    void buildHeader(int rightEdge);
    void buildLines(int rightEdge);
    void buildFooter(int rightEdge);
    void formatLine();
    void formatFooter();
    bool sameStatement(int a, int b) const;
    int col(const char* name) const;   // index of a column of the lines; throws when absent
    report::Control& footer(const char16_t* name);   // a control of the statement's footer

    BillingStatementOptions m_options;
    std::vector<int> m_statement;          // per line: which statement it belongs to
    std::vector<char> m_startsDocument;    // per line: the first of its sales document in its statement
    // The columns of the lines the statements read, found once (when there are lines).
    struct Columns {
        int customer = -1, month = -1, date = -1, number = -1, kind = -1, brand = -1, product = -1, basis = -1,
            length = -1, width = -1, unit = -1, reams = -1, sheets = -1, price = -1, net = -1, tax = -1, gross = -1,
            pricingUnit = -1, reamWeight = -1, listPrice = -1, poundPrice = -1, discount = -1, grain = -1,
            reamSurcharge = -1, poundSurcharge = -1, remark = -1, warehouse = -1, cashDiscount = -1, taxKind = -1,
            taxRate = -1;
    } m_col;
    // The line's controls (the detail's); weightOrList only in family 2.
    struct LineControls {
        report::Control *date = nullptr, *number = nullptr, *brand = nullptr, *product = nullptr, *basis = nullptr,
                        *size = nullptr, *quantity = nullptr, *price = nullptr, *amount = nullptr,
                        *weightOrList = nullptr, *poundOrDiscount = nullptr, *remark = nullptr, *warehouse = nullptr;
    } m_lineText;
    std::unordered_map<const char16_t*, report::Control*> m_footerControls;
    PriorUnpaidAmounts m_prior;
    StatementInvoices m_invoices;
    QString m_customer, m_month;   // statement whose pages are being numbered
    QString m_headedMonth;         // the month the heading's month text was written for
    int m_firstPage = 0;
    std::vector<int> m_designTop;   // tops of the footer's controls as designed, in their order
    int m_footerHeight = 2415;
};
