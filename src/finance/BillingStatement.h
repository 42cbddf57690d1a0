#pragma once
// Billing statements without widgets: which lines of 請款明細 a statement run prints and in which
// order, the range check of the statement dialog, what every statement prints beside its lines
// (remarks, company block, the customer's earlier open amount and invoice), the texts of a
// statement line and the totals of a statement footer.
#include "db/Database.h"
#include <QString>
#include <QStringList>
#include <map>

struct BillingStatementFilter {
    bool bySalesDate = false;        // the range applies to 銷貨日期, else to 請款年月
    QString from, to;                // "" = open at that end
    QString customerFrom, customerTo;
    QString salesman;                // a piece of 業務員代號 or 業務員名稱; "" = every line
    QString address;                 // a piece of 通訊地址; "" = every line
    bool unpaidOnly = false;         // only lines with nothing received
    bool zeroAmounts = true;         // also lines whose 小計 is 0
    QString closingDay;              // 結帳日 "20".."31"; "" = every closing day
};

// The columns of 請款明細 the statement layouts read, and each line's 出庫單號 and 序, for the lines the
// filter admits, ordered by 客戶代號, 請款年月, 出庫日期, 銷貨單號, 序. Every value is a bound parameter.
db::Rows BillingStatementSelection(db::Connection& c, const BillingStatementFilter& f);

// The range boxes of the dialog: -1 when both are good, else the faulty one (0 start, 1 end).
// A month is 5 characters; in sales-date mode a bound must be a whole date of 7 characters.
int CheckStatementRange(bool bySalesDate, const QString& from, const QString& to);

// What a statement prints beside its lines, read once per run.
struct StatementSheet {
    QString remark1, remark2, remark3;               // 請款備註預設 備註, 備註1, 備註2
    QString companyName, companyAddress, companyPhone, companyFax;
};
StatementSheet ReadStatementSheet(db::Connection& c);

// The customers' open amounts (每月請款.未收金額) per billing month, read once for a run.
class PriorUnpaidAmounts {
public:
    // The months before `before` of the customers from `customerFrom` to `customerTo`; the months
    // before `from` summed as one (asked for months from `from` on only).
    static PriorUnpaidAmounts Read(db::Connection& c, const QString& customerFrom, const QString& customerTo,
                                   const QString& before, const QString& from = {});
    // The customer's open amount of the billing months before `month`.
    double before(const QString& customer, const QString& month) const;

private:
    std::map<QString, std::map<QString, double>> m_open;   // customer -> month -> open amount
};
// PriorUnpaidAmounts' statement: columns 客戶代號, 請款年月 and the open amount, parameters the
// customer range and the month before which the months count; `oneCustomer` when the range is one.
QString PriorUnpaidStatement(bool oneCustomer);
// The invoice text of each customer and month: 發票號碼, two spaces and 說明 of the customer's first
// 客戶發票資料 row of the month ("" when none); read once for a run, for the customers from
// `customerFrom` to `customerTo` and the months from `monthFrom` to `monthTo`.
class StatementInvoices {
public:
    static StatementInvoices Read(db::Connection& c, const QString& customerFrom, const QString& customerTo,
                                  const QString& monthFrom, const QString& monthTo);
    QString text(const QString& customer, const QString& month) const;

private:
    std::map<std::pair<QString, QString>, QString> m_text;   // (customer, month) -> text
};

// The layout a run prints: family 0 "磅／折", 1 "令重／牌價", 2 "令重／磅價"; `wide` the larger
// description (說明加大), `compact` the reduced line spacing (縮小行距).
QString StatementLayoutName(int family, bool wide, bool compact);

// Texts of a statement line, from a row of 請款明細.
// A stored number with `decimals` decimals, halves away from zero; "" stays "", other text as it is.
QString StatementFixedText(const QVariant& value, int decimals);
QString StatementDateText(const QString& salesDate);                   // 0991123 -> 11/23
QString StatementDocumentLabel(const QString& salesNumber, bool isReturn);   // 099-001 銷
QString StatementSizeText(const QVariant& length, const QVariant& width);    // 31.00*43.00
// 單價: the stored price as its text (db::Row::text) reads, one decimal, grouped; "" when it has none.
QString StatementPriceText(const QVariant& price);
// 金額: the stored amount by its own text (VariantText) with its own decimals, grouped.
QString StatementAmountText(const QVariant& amount);
QString StatementQuantityText(const QString& unit, const QVariant& reams, const QVariant& sheets, bool inReams);
QString StatementRemarkText(const QString& grain, const QString& reamSurcharge, const QString& poundSurcharge,
                            const QString& remark);
// The price-detail columns: 磅／折 (family 0, and family 2's second column) and 令重／牌價 (family 1,
// and family 2's first column).
QString StatementPoundOrDiscount(const QString& pricingUnit, const QVariant& poundPrice, const QVariant& discount);
QString StatementWeightOrListPrice(const QString& pricingUnit, const QVariant& reamWeight, const QVariant& listPrice,
                                   const QString& weightFormat);

// The footer of one statement from the sums of its lines (returns subtracted).
struct StatementTotals {
    double sales = 0;            // 銷貨合計: the lines before any discount
    bool discountShown = false;  // the 現金折扣 / 稅前總額 row prints
    double discount = 0;
    QString discountRate;        // "(2 ％)"
    double net = 0, tax = 0, gross = 0;   // 稅前總額, 稅額, 本期合計
};
// byMultiply ("用＊"): the discount lowers the net and tax and period total follow from the net by
// the tax kind. Adding ("用＋"): tax and period total are the lines' sums; a cash discount would
// not change them, so it is not printed.
StatementTotals ComputeStatementTotals(double net, double tax, double gross, const QString& cashDiscount,
                                       const QString& taxKind, const QString& taxRate, bool byMultiply);
