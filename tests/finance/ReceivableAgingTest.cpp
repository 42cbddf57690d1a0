// Receivable aging over billing documents with a return, receipts and an allowance: the rows each
// option selects, each customer's open months adding up to its open items and all of them to the
// receivables account, and both layouts on their page model, driven from the dialog.
#include "FormTest.h"
#include "MessageRecorder.h"
#include "ReportCapture.h"
#include "LookupAnswer.h"
#include "ReceivablesFixture.h"
#include "common/FormRegistry.h"
#include "common/core/RocDate.h"
#include "finance/AgingLayouts.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Ledgers.h"
#include "accounting/rpt明細分類帳.h"
#include "finance/BillingStatement.h"
#include "finance/BillingStatementReport.h"
#include "finance/Forms.h"
#include "finance/Receivables.h"
#include "finance/frm應收帳齡分析.h"
#include "finance/frm應收款明細表.h"
#include "finance/frm未收款明細表.h"
#include "finance/rpt未收款明細表.h"
#include "finance/rpt未收款明細表_印明細.h"
#include "report/LayoutRegistry.h"
#include "common/ResultGrid.h"
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace receivable_aging_test {
using namespace bt;

namespace {

class ReceivableAging : public ReceivablesFormTest<frm應收帳齡分析> {
protected:
    db::Rows aging(ReceivableAgingRequest r)
    {
        const ReceivableStatement st = ReceivableAgingStatement(r);
        return c().query(st.sql, st.params);
    }
    QStringList keys(const db::Rows& rows)
    {
        QStringList out;
        for (const db::Row& r : rows) out << r.text(S("客戶代號")) + S("/") + r.text(S("請款年月"));
        return out;
    }
    QRadioButton* radio(const char* name) { return ui::find<QRadioButton>(form, S(name)); }
    void preview()
    {
        ui::retype(edit("txt日期_起"), S("11301"));
        ui::retype(edit("txt日期_末"), S("11312"));
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    }
    MessageRecorder rec;
};

TEST_F(ReceivableAging, EachOptionSelectsItsRows)
{
    struct Case {
        const char* name;
        ReceivableAgingRequest request;
        QStringList rows;
    };
    const Case cases[] = {
        {"open, by customer", {.monthFrom = S("11301"), .monthTo = S("11312")}, {S("C01/11311"), S("C02/11310"), S("C02/11312"), S("C03/11312")}},
        {"open, by month", {.monthFrom = S("11301"), .monthTo = S("11312"), .byCustomer = false},
         {S("C02/11310"), S("C01/11311"), S("C02/11312"), S("C03/11312")}},
        {"received", {.monthFrom = S("11301"), .monthTo = S("11312"), .rowsKind = 2}, {S("C01/11311"), S("C01/11312"), S("C02/11312")}},
        {"all", {.monthFrom = S("11311"), .monthTo = S(""), .rowsKind = 3}, {S("C01/11311"), S("C01/11312"), S("C02/11312"), S("C03/11312")}},
        {"allowances only", {.monthFrom = S(""), .monthTo = S(""), .allowancesOnly = true, .rowsKind = 3}, {S("C01/11311")}},
        {"customer code begins", {.customer = S("C0"), .monthFrom = S("11312"), .monthTo = S("11312"), .rowsKind = 3},
         {S("C01/11312"), S("C02/11312"), S("C03/11312")}},
        {"customer name begins", {.customer = S("乙"), .monthTo = S("11312")}, {S("C02/11310"), S("C02/11312")}},
        {"customer text inside the name", {.customer = S("印刷"), .monthTo = S("11312")}, {}},
        {"salesman name begins", {.monthTo = S("11312"), .salesman = S("張"), .rowsKind = 3}, {S("C01/11311"), S("C01/11312")}},
        {"empty salesman keeps customers without one", {.customer = S("C03"), .monthTo = S("11312")}, {S("C03/11312")}},
        {"start after end", {.monthFrom = S("11312"), .monthTo = S("11301"), .rowsKind = 3}, {}},
        {"a percent sign is a character", {.customer = S("%"), .monthTo = S("11312"), .rowsKind = 3}, {}},
    };
    for (const Case& k : cases) EXPECT_EQ(keys(aging(k.request)), k.rows) << k.name;
}

// A month whose documents cancel out is no open row, whatever the binary noise of their sum; a cent
// left open is one.
TEST_F(ReceivableAging, AMonthWhoseDocumentsCancelOutIsNotOpen)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C09', '戊紙行')"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月, 總計, 稅額, 稅後金額) VALUES "
               "('X1', 'C09', '11305', 0.7, 0, 0.7), ('X2', 'C09', '11305', 0.1, 0, 0.1), ('X3', 'C09', '11305', -0.8, 0, -0.8), "
               "('X4', 'C09', '11306', 0.1, 0, 0.1), ('X5', 'C09', '11306', 0.2, 0, 0.2), ('X6', 'C09', '11306', -0.29, 0, -0.29)"));
    const db::Rows all = aging({.customer = S("C09"), .rowsKind = 3});
    ASSERT_EQ(keys(all), (QStringList{S("C09/11305"), S("C09/11306")}));
    ASSERT_NE(all[0].number(S("未收金額")), 0.0);
    EXPECT_EQ(keys(aging({.customer = S("C09")})), QStringList{S("C09/11306")});
}

// Each customer's months add up to its open items; all customers to the receivables account.
TEST_F(ReceivableAging, OpenMonthsAddUpToOpenItemsAndTheReceivablesAccount)
{
    const db::Rows rows = aging({.rowsKind = 3});
    std::map<QString, double> byCustomer;
    double total = 0;
    for (const db::Row& r : rows) {
        byCustomer[r.text(S("客戶代號"))] += r.number(S("未收金額"));
        total += r.number(S("未收金額"));
    }
    const std::map<QString, double> expected = {{S("C01"), 995}, {S("C02"), 1600}, {S("C03"), 1050}};
    for (const auto& [customer, open] : expected) {
        SCOPED_TRACE(customer.toStdString());
        EXPECT_NEAR(byCustomer[customer], open, 1e-6);
        const double items = db::jetVal(c().scalar(S("SELECT COALESCE(SUM(未收金額), 0) FROM 銷貨未銷明細 WHERE 客戶代號 = ?"), {customer}));
        EXPECT_NEAR(byCustomer[customer], items, 1e-6);
    }
    const double ledger = db::jetVal(c().scalar(S("SELECT (SELECT COALESCE(SUM(借方金額), 0) FROM 轉帳傳票作業明細 WHERE 借方代號 = '1201') - "
                                                  "(SELECT COALESCE(SUM(貸方金額), 0) FROM 轉帳傳票作業明細 WHERE 貸方代號 = '1201')")));
    EXPECT_NEAR(total, ledger, 1e-6);
    EXPECT_NEAR(total, 3645, 1e-6);
}

// A customer's open amount is one figure wherever it shows: the receipt window's open items, the
// monthly billing (either total method), the unpaid listings, the aging, a statement's earlier
// months and the prior-period window; also with a document on the year's boundary whose second
// line lacks its kind and its received amount, and a cash discount written off as an allowance.
TEST_F(ReceivableAging, EveryPlaceShowsACustomersOpenAmountAlike)
{
    const Billed y = bill(c(), "C01", "11401", "S6", {{"銷貨", "P01", 1, 1000, 5, "令", S("S6"), 1}, {"銷貨", "P01", 2, 500, 5, "令", S("S6"), 2}});
    c().exec(S("UPDATE 銷貨出庫明細 SET 單別 = NULL, 已收金額 = NULL WHERE 出庫單號 = ? AND 序 = 2"), {y.number});
    SaveDocument(c(), ReceiptDocument(), receiptOf("C01", 500, {writeOff(y, 1, 500, 20, 1)}));
    auto summed = [&](const char* sql, const QString& customer) { return db::jetVal(c().scalar(S(sql), {customer})); };
    const std::map<QString, double> expected = {{S("C01"), 995 + 2100 - 521}, {S("C02"), 1600}, {S("C03"), 1050}};
    for (const auto& [customer, open] : expected) {
        SCOPED_TRACE(customer.toStdString());
        double items = 0, aged = 0, window = 0;
        for (const db::Row& r : OpenItems(c(), customer, {}, {})) items += r.number(S("未收金額"));
        for (const db::Row& r : aging({.customer = customer, .rowsKind = 3}))
            if (r.text(S("客戶代號")) == customer) aged += r.number(S("未收金額"));
        for (const db::Row& r : ::PriorOpenAmounts(c(), false, customer)) window += r.number(1);
        const std::pair<const char*, double> places[] = {
            {"receipt window", items},
            {"monthly billing", summed("SELECT SUM(未收金額) FROM 每月請款 WHERE 客戶代號 = ?", customer)},
            {"monthly billing by multiplication", summed("SELECT SUM(未收金額) FROM 每月請款_用乘 WHERE 客戶代號 = ?", customer)},
            {"unpaid documents", summed("SELECT SUM(未收金額) FROM 未收款明細表 WHERE 客戶代號 = ?", customer)},
            {"unpaid lines", summed("SELECT SUM(未收金額) FROM (SELECT DISTINCT 出庫單號, 未收金額 FROM 未收款明細表_印明細 "
                                    "WHERE 客戶代號 = ?) x", customer)},
            {"aging", aged},
            {"statement's earlier months", PriorUnpaidAmounts::Read(c(), customer, customer, S("99999")).before(customer, S("99999"))},
            {"prior-period window", window},
        };
        for (const auto& [place, amount] : places) EXPECT_NEAR(amount, open, 1e-6) << place;
    }
}

// On one day each customer's last statement, the aging and the receivables account close alike: the
// statement's total due is what the aging leaves open up to its month plus what that month has
// received and allowed (the statement bills the month whole), and the customers' open amounts add up
// to the closing balance of the receivables account in the subsidiary ledger. With a document on
// the year's last day billed in the next month, whose second line lacks its kind and received
// amount, and a cash discount written off as an allowance.
TEST_F(ReceivableAging, EachCustomersStatementTheAgingAndTheLedgerCloseAlike)
{
    const Billed y = bill(c(), "C03", "11401", "S6", {{"銷貨", "P01", 1, 1000, 5, "令", S("S6"), 1}, {"銷貨", "P01", 2, 500, 5, "令", S("S6"), 2}});
    c().exec(S("UPDATE 銷貨出庫資料 SET 出庫日期 = '1131231' WHERE 出庫單號 = ?"), {y.number});
    c().exec(S("UPDATE 銷貨出庫明細 SET 單別 = NULL, 已收金額 = NULL WHERE 出庫單號 = ? AND 序 = 2"), {y.number});
    SaveDocument(c(), ReceiptDocument(), receiptOf("C03", 500, {writeOff(y, 1, 500, 20, 1)}));
    BillingStatementOptions o;
    o.sheet = ReadStatementSheet(c());
    double open = 0;
    for (const auto& [code, month, receivedInMonth] :
         {std::tuple{"C01", "11312", 2100.0}, {"C02", "11312", 500.0}, {"C03", "11401", 521.0}}) {
        const QString customer = S(code);
        SCOPED_TRACE(code);
        BillingStatementFilter f;
        f.customerFrom = f.customerTo = customer;
        const report::Document d = BillingStatementReport(o, BillingStatementSelection(c(), f)).run();
        ASSERT_FALSE(d.pages.empty());
        const QStringList due = d.texts(S("Txt應收總計"));
        ASSERT_FALSE(due.isEmpty());
        double aged = 0;
        for (const db::Row& r : aging({.customer = customer, .monthTo = S(month), .rowsKind = 3}))
            if (r.text(S("客戶代號")) == customer) aged += r.number(S("未收金額"));
        EXPECT_EQ(due.last(), FormatGrouped(aged + receivedInMonth, 0));
        open += aged;
    }
    EXPECT_NEAR(open, 3645 + 2100 - 521, 1e-6);
    const PrintRequest r{.rptFrom = S("1201"), .rptTo = S("1201"), .rptDateFrom = S("1130101"), .rptDateTo = S("1140131")};
    c().exec(S("UPDATE 會計科目資料 SET 借貸 = '借方' WHERE 會計科目 = '1201'"));
    BuildOpeningBalances(c(), LedgerRangeOf(r));
    const report::Document ledger = rpt明細分類帳(r).run();
    EXPECT_EQ(ledger.texts(S("txt餘額1")), QStringList{LedgerWholeText(open)});
}

TEST_F(ReceivableAging, ByCustomerPrintsTheCustomerOnItsFirstMonthAndItsOpenTotalOnItsLast)
{
    open();
    EXPECT_EQ(edit("txt日期_起")->text(), TodayRocDate().left(3) + S("01"));
    EXPECT_EQ(edit("txt日期_末")->text(), TodayRocDate().left(5));
    EXPECT_TRUE(radio("sopt選擇(1)")->isChecked());
    EXPECT_TRUE(radio("sopt選擇1(0)")->isChecked());
    ReportCapture cap;
    ui::click(radio("sopt選擇1(2)"));
    preview();
    ASSERT_EQ(cap.count(), 1) << rec.texts().join('\n').toStdString();
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.name, S("rpt應收帳齡分析1"));
    EXPECT_EQ(d.texts(S("txt請款年月")), QStringList({S("113/11"), S("113/12"), S("113/10"), S("113/12"), S("113/12")}));
    EXPECT_EQ(d.texts(S("txt客戶代號")), QStringList({S("C01"), S("C02"), S("C03")}));
    EXPECT_EQ(d.texts(S("txt未收合計")), QStringList({S("995"), S("1,600"), S("1,050")}));
    EXPECT_EQ(d.texts(S("txt已收金額")), QStringList({S("1,000"), S("2,100"), S("0"), S("500"), S("0")}));
    EXPECT_EQ(d.texts(S("sum未收金額")), QStringList{S("3,645")});
    EXPECT_EQ(d.texts(S("sum應收金額")), QStringList{S("7,350")});
    EXPECT_EQ(d.pages[0].text(S("txt公司名稱")), S("中興紙業"));
    EXPECT_EQ(d.pages[0].text(S("txt請款年月_起")), S("113/01"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
}

// Both receivable layouts print their heading rows lower than the payables by month do.
TEST(AgingBands, EachLayoutsHeadingAndFooterStandWhereDesigned)
{
    struct Case {
        std::unique_ptr<AgingLayout> layout;
        int header, pageTop, periodTop, headingsTop, footer;
        int rule = 0;   // the full-width rule above the headings, where the design gives it
    };
    Case cases[] = {{std::make_unique<rpt應收帳齡分析>(db::Rows{}, S("11301"), S("11312")), 2340, 1200, 1545, 1965, 480},
                    {std::make_unique<rpt應收帳齡分析1>(db::Rows{}, S("11301"), S("11312")), 2340, 1200, 1545, 1965, 495},
                    {std::make_unique<rpt應付帳齡分析>(db::Rows{}, S("11301"), S("11312")), 2250, 1080, 1425, 1875, 525, 1815},
                    {std::make_unique<rpt應付帳齡分析1>(db::Rows{}, S("11301"), S("11312")), 2340, 1200, 1545, 1965, 495, 1905}};
    for (Case& k : cases) {
        report::Section& h = k.layout->groupHeader(1);
        const std::string name = k.layout->name().toStdString();
        EXPECT_EQ(h.height, k.header) << name;
        EXPECT_EQ(h.control(S("lbl頁次")).top, k.pageTop) << name;
        EXPECT_EQ(h.control(S("lbl年月")).top, k.periodTop) << name;
        EXPECT_EQ(h.control(S("lbl年月")).top, h.control(S("lbl印表日期")).top) << name;
        EXPECT_EQ(h.control(S("lbl請款年月")).top, k.headingsTop) << name;
        EXPECT_LT(h.control(S("lin請款年月")).top, h.height) << name;
        if (k.rule) EXPECT_EQ(h.control(S("lin表頭")).top, k.rule) << name;
        EXPECT_EQ(k.layout->groupFooter(1).height, k.footer) << name;
        const report::Document d = k.layout->run();
        EXPECT_EQ(d.setup.paper, report::PageSetup{}.paper) << name << ": the printer's own paper";
        EXPECT_EQ(d.setup.orientation, report::Orientation::Portrait) << name;
    }
}

// The payables' first columns where each layout has them, heading and line alike, at the list's 11 points.
TEST(AgingBands, ThePayablesColumnsStandWhereDesigned)
{
    struct Column {
        const char* field;
        int left, width;
    };
    rpt應付帳齡分析 byMonth(db::Rows{}, S("11301"), S("11312"));
    rpt應付帳齡分析1 byVendor(db::Rows{}, S("11301"), S("11312"));
    const std::pair<AgingLayout*, std::vector<Column>> cases[] = {
        {&byMonth, {{"請款年月", 90, 555}, {"廠商代號", 720, 990}, {"廠商簡稱", 1800, 1380}, {"電話1", 3270, 1785}, {"應付金額", 5160, 1035}}},
        {&byVendor,
         {{"請款年月", 90, 510}, {"廠商代號", 660, 915}, {"廠商簡稱", 1620, 1260}, {"電話1", 2955, 1380}, {"應付金額", 4410, 990},
          {"未付合計", 9735, 990}}}};
    for (const auto& [layout, columns] : cases)
        for (const Column& c : columns) {
            const std::string what = layout->name().toStdString() + " " + c.field;
            const report::Control& heading = layout->groupHeader(1).control(S("lbl") + S(c.field));
            const report::Control& field = layout->detail().control(S("txt") + S(c.field));
            EXPECT_EQ(heading.left, c.left) << what;
            EXPECT_EQ(heading.width, c.width) << what;
            EXPECT_EQ(field.left, c.left) << what;
            EXPECT_EQ(field.width, c.width) << what;
            EXPECT_EQ(field.font.size, 11) << what;
        }
}

// The payables by vendor over a vendor of one month first, one whose months run onto the next page,
// one without a phone or payments, and one of one month last: each vendor's code, name and phone on
// its first month only (not again at the top of the next page), its unpaid total on its last, one
// rule after it, and the report's totals once, under the last vendor.
TEST(AgingBands, EachVendorOpensOnItsFirstMonthAndClosesOnItsLastAcrossAPage)
{
    const QStringList columns = {S("廠商代號"), S("廠商簡稱"), S("電話1"), S("付款年月"), S("總計"),
                                 S("已付金額"), S("折讓"), S("折讓稅額"), S("未付金額")};
    auto cols = std::make_shared<QStringList>(columns);
    std::vector<db::Row> rows;
    const auto add = [&](const char* code, const char* name, QVariant phone, int month, QVariant paid, double open) {
        const QString m = S("1%1").arg(month / 100 % 100, 2, 10, QLatin1Char('0')) + S("%1").arg(month % 100, 2, 10, QLatin1Char('0'));
        rows.emplace_back(cols, std::vector<QVariant>{S(code), S(name), phone, m, open + paid.toDouble(), paid, QVariant(), QVariant(), open});
    };
    add("V1", "一號紙行", S("02-1111"), 1301, 50.0, 100);
    for (int i = 0; i < 40; ++i) add("V2", "二號紙行", S("02-2222"), 1001 + (i / 12) * 100 + i % 12, 0.0, 10);
    add("V3", "三號紙行", QVariant(), 1301, QVariant(), 30);
    add("V3", "三號紙行", QVariant(), 1302, QVariant(), 40);
    add("V4", "四號紙行", S("02-4444"), 1302, 5.0, 7);
    rpt應付帳齡分析1 layout(db::Rows(cols, rows), S("11001"), S("11312"));
    const report::Document d = layout.run();
    ASSERT_EQ(d.pageCount(), 2);
    const auto shown = [&](const QString& field, int page = -1) {
        QStringList out;
        for (const report::Page& p : d.pages)
            if (page < 0 || p.number == page)
                for (const QString& t : p.texts(field))
                    if (!t.trimmed().isEmpty()) out << t;
        return out;
    };
    EXPECT_EQ(shown(S("txt廠商代號")), QStringList({S("V1"), S("V2"), S("V3"), S("V4")}));
    EXPECT_EQ(shown(S("txt廠商簡稱")), QStringList({S("一號紙行"), S("二號紙行"), S("三號紙行"), S("四號紙行")}));
    EXPECT_EQ(shown(S("txt電話1")), QStringList({S("02-1111"), S("02-2222"), S("02-4444")}));
    EXPECT_EQ(shown(S("txt廠商代號"), 2), QStringList({S("V3"), S("V4")})) << "V2 goes on without its code";
    EXPECT_EQ(shown(S("txt請款年月"), 2).size(), 40 - (shown(S("txt請款年月"), 1).size() - 1) + 3);
    EXPECT_EQ(shown(S("txt未付合計")), QStringList({S("100"), S("400"), S("70"), S("7")}));
    EXPECT_EQ(shown(S("txt未付合計"), 1), QStringList{S("100")}) << "V2's total on its last month, on the next page";
    EXPECT_EQ(d.pages[1].find(S("lin客戶")).size() + d.pages[0].find(S("lin客戶")).size(), 4u);
    EXPECT_EQ(d.pages[0].find(S("lin客戶")).size(), 1u) << "no rule where V2 runs over the page";
    EXPECT_EQ(shown(S("txt已付金額")).count(S("0")), 42) << "V2's 0 and V3's empty payments print 0";
    EXPECT_EQ(shown(S("txt折讓金額")).size(), 44);
    EXPECT_EQ(shown(S("sum未付金額")), QStringList{S("577")});
    EXPECT_EQ(shown(S("sum未付金額"), 1), QStringList{});
    EXPECT_EQ(shown(S("sum已付金額")), QStringList{S("55")});
    EXPECT_EQ(shown(S("txt頁次")), QStringList({S("1"), S("2")}));
    EXPECT_EQ(shown(S("lbl合計")).size(), 1);
    ExpectPdfExport(layout, S("rpt應付帳齡分析1"));
}

TEST_F(ReceivableAging, ByMonthRepeatsTheCustomerOnEveryLineAndAnEmptySelectionSaysSo)
{
    open();
    ui::click(radio("sopt選擇(0)"));
    ui::clickBox(ui::find<QCheckBox>(form, S("chk列印折讓表")));
    ui::click(radio("sopt選擇1(2)"));
    ReportCapture cap;
    preview();
    ASSERT_EQ(cap.count(), 1);
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.name, S("rpt應收帳齡分析"));
    EXPECT_EQ(d.texts(S("txtCUST")), QStringList{S("C01")});
    EXPECT_EQ(d.texts(S("txt授信額度")), QStringList{S("50,000")});
    EXPECT_EQ(d.texts(S("txt折讓金額")), QStringList{S("100")});
    EXPECT_EQ(d.texts(S("txt折讓稅額")), QStringList{S("5")});
    ExpectPdfExport(*std::make_unique<rpt應收帳齡分析1>(aging({.rowsKind = 3}), S("11301"), S("11312")), S("rpt應收帳齡分析1"));

    ui::retype(edit("txt客戶代號"), S("C02"));
    cap.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_TRUE(cap.empty());
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    // A start month after the end month selects nothing either.
    ui::retype(edit("txt客戶代號"), S("C01"));
    const QString from = edit("txt日期_起")->text(), to = edit("txt日期_末")->text();
    ASSERT_LT(from, to);
    ui::retype(edit("txt日期_起"), to);
    ui::retype(edit("txt日期_末"), from);
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_TRUE(cap.empty());
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    // An empty start month prints empty; an empty end month runs to 99999 and the heading says so.
    ui::retype(edit("txt日期_起"), QString());
    ui::retype(edit("txt日期_末"), QString());
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.pages[0].text(S("txt請款年月_起")), QString());
    EXPECT_EQ(cap.last().doc.pages[0].text(S("txt請款年月_末")), S("999/99"));
}

// The months as typed (keys, then Tab), previewed by month: the open months listed and the heading's
// ends. They are compared as typed, unchecked: four digits gain their zero as the box is left, a
// month 13 bounds as its text does.
TEST_F(ReceivableAging, PreviewsTheTypedMonthsAsText)
{
    bill(c(), "C03", "11401", "S6", {{"銷貨", "P01", 1, 1000, 5, "令", S("S6"), 1}});
    bill(c(), "C02", "09912", "S7", {{"銷貨", "P01", 1, 1000, 5, "令", S("S7"), 1}});
    open();
    ui::click(radio("sopt選擇(0)"));
    const struct {
        const char *from, *to;
        QStringList months;   // none: nothing to print
        const char *shownFrom, *shownTo;
    } cases[] = {
        {"11312", "", {S("113/12"), S("113/12"), S("114/01")}, "113/12", "999/99"},
        {"", "11310", {S("99/12"), S("113/10")}, "", "113/10"},
        {"", "", {S("99/12"), S("113/10"), S("113/11"), S("113/12"), S("113/12"), S("114/01")}, "", "999/99"},
        {"11312", "11311", {}, "", ""},
        {"11312", "11401", {S("113/12"), S("113/12"), S("114/01")}, "113/12", "114/01"},
        {"11311", "11311", {S("113/11")}, "113/11", "113/11"},
        {"9912", "11310", {S("99/12"), S("113/10")}, "99/12", "113/10"},
        {"11312", "11313", {S("113/12"), S("113/12")}, "113/12", "113/13"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "～" + k.to);
        ui::retype(edit("txt日期_起"), S(k.from));
        ui::key(edit("txt日期_起"), Qt::Key_Tab);
        ui::retype(edit("txt日期_末"), S(k.to));
        ui::key(edit("txt日期_末"), Qt::Key_Tab);
        ReportCapture cap;
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        if (k.months.isEmpty()) {
            EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
            EXPECT_TRUE(cap.empty());
            continue;
        }
        EXPECT_EQ(rec.texts(), QStringList());
        ASSERT_EQ(cap.count(), 1);
        const report::Document& d = cap.last().doc;
        EXPECT_EQ(d.texts(S("txt請款年月")), k.months);
        EXPECT_EQ((QStringList{d.pages[0].text(S("txt請款年月_起")), d.pages[0].text(S("txt請款年月_末"))}),
                  (QStringList{S(k.shownFrom), S(k.shownTo)}));
    }
}

// The customer lookup offers the customers with receivables and fills the box with the short name.
TEST_F(ReceivableAging, TheCustomerLookupFillsTheShortName)
{
    open();
    edit("txt客戶代號")->setText(S("甲"));
    QString key;
    int listed = -1;
    ui::whenModal([&](QWidget* w) {
        key = test::lookupKey(w);
        auto* lookup = dynamic_cast<LookupWindow*>(w);
        listed = lookup ? lookup->grid()->dataRows() : -1;
        if (lookup) lookup->TakeLookupRow();
    });
    ui::click(ui::find<QPushButton>(form, S("scmd客戶代號")));
    EXPECT_EQ(key, S("甲"));
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(edit("txt客戶代號")->text(), S("甲紙行"));
    EXPECT_EQ(form->focusWidget(), edit("txt業務員"));

    // Closed without a choice: the box keeps its text and the salesman takes the focus all the same.
    edit("txt日期_起")->setFocus();
    ui::whenModal([](QWidget* w) { w->close(); });
    ui::click(ui::find<QPushButton>(form, S("scmd客戶代號")));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("甲紙行"));
    EXPECT_EQ(form->focusWidget(), edit("txt業務員"));
}

// The unpaid documents with their lines: a document's amounts once, on its document line, and the
// customer's open total after its last document.
TEST_F(ReceivableAging, UnpaidDetailCountsEachDocumentOnce)
{
    rpt未收款明細表_印明細 open(UnpaidDetailRequest{.from = S("11301"), .to = S("11312")});
    const report::Document d = open.run();
    EXPECT_EQ(d.texts(S("txt客戶簡稱")), QStringList({S("甲紙行"), S("乙印刷"), S("丙商行")}));
    EXPECT_EQ(d.texts(S("txt銷貨單號")).size(), 4);
    EXPECT_EQ(d.texts(S("txt數量")), QStringList({S("3"), S("1"), S("1"), S("5"), S("1")}));
    EXPECT_EQ(d.texts(S("txt未收金額")), QStringList({S("995"), S("1,050"), S("550"), S("1,050")}));
    EXPECT_EQ(d.texts(S("txt客戶總計")), QStringList({S("995"), S("1,600"), S("1,050")}));
    EXPECT_EQ(d.texts(S("txt未收金額合計")), QStringList{S("3,645")});
    EXPECT_EQ(d.texts(S("txt應收總計合計")), QStringList{S("5,250")});
    // The customer's total has a column of its own, headed 總　計, on its last document's line.
    const report::Page& first = d.pages[0];
    ASSERT_EQ(first.find(S("lbl客戶總計")).size(), 1u);
    EXPECT_EQ(first.text(S("lbl客戶總計")), S("總　計"));
    const auto totals = first.find(S("txt客戶總計"));
    const auto opens = first.find(S("txt未收金額"));
    ASSERT_FALSE(totals.empty());
    ASSERT_FALSE(opens.empty());
    EXPECT_EQ(totals[0]->rect.left(), first.find(S("lbl客戶總計"))[0]->rect.left());
    EXPECT_EQ(totals[0]->rect.top(), opens[0]->rect.top());
    EXPECT_GE(totals[0]->rect.left(), opens[0]->rect.right());
    EXPECT_EQ(d.pages[0].text(S("txt日期_起")), S("113/01"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    ExpectPdfExport(open, S("rpt未收款明細表_印明細"));

    rpt未收款明細表_印明細 all(UnpaidDetailRequest{.customerFrom = S("C01"), .customerTo = S("C01"), .includeSettled = true});
    const report::Document a = all.run();
    EXPECT_EQ(a.texts(S("txt未收金額")), QStringList({S("995"), S("0")}));
    EXPECT_EQ(a.texts(S("txt已收金額合計")), QStringList{S("3,205")});
}

// A billing document stored without its customer (converted) stays in both unpaid listings under
// the open customer range, first, as the embedded engine sorts a missing code; its amount in the totals.
TEST_F(ReceivableAging, UnpaidDocumentsWithoutACustomerStayInTheOpenCustomerRange)
{
    c().exec(S("UPDATE 銷貨出庫資料 SET 客戶代號 = NULL, 客戶簡稱 = NULL WHERE 客戶代號 = 'C03'"));
    const UnpaidDetailRequest request{.from = S("11301"), .to = S("11312")};
    rpt未收款明細表_印明細 lines(request);
    const report::Document d = lines.run();
    EXPECT_EQ(d.texts(S("txt未收金額")), QStringList({S("1,050"), S("995"), S("1,050"), S("550")}));
    EXPECT_EQ(d.texts(S("txt未收金額合計")), QStringList{S("3,645")});
    rpt未收款明細表 documents(request);
    const report::Document e = documents.run();
    EXPECT_EQ(e.texts(S("txt未收金額")), QStringList({S("1,050"), S("995"), S("1,050"), S("550")}));
    EXPECT_EQ(e.texts(S("txt未收金額合計")), QStringList{S("3,645")});
    rpt未收款明細表 fromC01(UnpaidDetailRequest{.customerFrom = S("C01"), .from = S("11301"), .to = S("11312")});
    EXPECT_EQ(fromC01.run().texts(S("txt未收金額合計")), QStringList{S("2,595")}) << "a range from a code leaves it out";
}

// One line per document: the customer on its first line, its open subtotal on its last, the
// received amount net of the allowance, zeros blank, and the net received total.
TEST_F(ReceivableAging, UnpaidDocumentsListOneLinePerDocumentWithTheCustomersSubtotal)
{
    rpt未收款明細表 open(UnpaidDetailRequest{.from = S("11301"), .to = S("11312")});
    const report::Document d = open.run();
    EXPECT_EQ(d.texts(S("txt客戶代號")), QStringList({S("C01"), S("C02"), S("C03")}));
    EXPECT_EQ(d.texts(S("txt銷貨單號")).size(), 4);
    EXPECT_EQ(d.texts(S("txt未收金額")), QStringList({S("995"), S("1,050"), S("550"), S("1,050")}));
    EXPECT_EQ(d.texts(S("txt小計")), QStringList({S("995"), S("1,600"), S("1,050")}));
    EXPECT_EQ(d.texts(S("txt未收金額合計")), QStringList{S("3,645")});
    EXPECT_EQ(d.texts(S("txt應收金額合計")), QStringList{S("5,250")});
    EXPECT_EQ(d.texts(S("lbl日期1")), QStringList{S("請款年月")});
    EXPECT_EQ(d.pages[0].text(S("txt日期_起")), S("113/01"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    EXPECT_EQ(d.texts(S("fld已收金額")), QStringList({S("1,000"), S("500")})) << "a document with nothing received prints blank";
    EXPECT_EQ(d.texts(S("txt折讓")), QStringList{S("105")});
    EXPECT_EQ(d.texts(S("txt已收金額合計")), QStringList{S("1,500")});
    EXPECT_EQ(d.texts(S("txt折讓合計")), QStringList{S("105")});
    EXPECT_EQ(d.texts(S("txt請款年月")), QStringList({S("113/11"), S("113/10"), S("113/12"), S("113/12")}));
    ExpectPdfExport(open, S("rpt未收款明細表"));

    rpt未收款明細表 byDate(UnpaidDetailRequest{.customerFrom = S("C01"), .customerTo = S("C01"), .byMonth = false, .includeSettled = true});
    const report::Document a = byDate.run();
    EXPECT_EQ(a.texts(S("txt異動日期")), QStringList({S("113/12/31"), S("113/12/31")}));
    EXPECT_EQ(a.texts(S("txt請款年月")), QStringList{});
    EXPECT_EQ(a.texts(S("txt已收金額合計")), QStringList{S("3,100")});
    EXPECT_EQ(a.pages[0].text(S("txt日期_末")), S("999/99/99"));
    EXPECT_EQ(a.texts(S("lbl日期1")), QStringList{S("銷貨日期")});
    EXPECT_TRUE(report::registeredLayoutNames().contains(S("rpt未收款明細表")));
}

// A customer's subtotal is its documents' open amounts as they add up in decimals: documents that
// cancel out leave 0, not the noise of their binary sum.
TEST_F(ReceivableAging, UnpaidDocumentsThatCancelOutSubtotalZero)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C09', '戊紙行')"));
    const struct {
        const char *number, *kind;
        double total;
    } docs[] = {{"X1", "銷貨", 0.7}, {"X2", "銷貨", 0.1}, {"X3", "銷退", 0.8}};
    for (const auto& d : docs) {
        c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 請款年月) VALUES (?, '1131205', 'C09', '11312')"), {S(d.number)});
        c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 單別, 小計, 稅額, 合計, 已收金額) VALUES (?, 1, ?, ?, 0, ?, 0)"),
                 {S(d.number), S(d.kind), d.total, d.total});
    }
    rpt未收款明細表 open(UnpaidDetailRequest{.customerFrom = S("C09"), .customerTo = S("C09"), .from = S("11312"), .to = S("11312")});
    const report::Document d = open.run();
    EXPECT_EQ(d.texts(S("txt銷貨單號")).size(), 3);
    EXPECT_EQ(d.texts(S("txt小計")), QStringList{S("0")});
}

// The aging detail dialog: this month in both boxes at its first showing, a bad month refused
// before anything is read, then each customer's billing of the months asked for.
class ReceivableAgingDetail : public ReceivablesFormTest<frm應收款明細表> {
protected:
    MessageRecorder rec;
};

TEST_F(ReceivableAgingDetail, ListsTheMonthsBillingOfTheCustomersAskedFor)
{
    open();
    EXPECT_EQ(form->windowTitle(), S("應收帳齡明細表"));
    EXPECT_EQ(edit("txt年月_起")->text(), TodayRocDate().left(5));
    EXPECT_EQ(edit("txt年月_末")->text(), TodayRocDate().left(5));
    ui::retype(edit("txt客戶代號"), QString(21, QLatin1Char('1')));
    EXPECT_EQ(edit("txt客戶代號")->text(), QString(20, QLatin1Char('1'))) << "typing stops at 20";
    edit("txt客戶代號")->clear();
    ReportCapture cap;
    ui::retype(edit("txt年月_起"), S("11313"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_TRUE(cap.empty());
    EXPECT_EQ(rec.lastText(), S("「請款年月」輸入錯誤!"));

    rec.clear();
    ui::retype(edit("txt年月_起"), S("11312"));
    ui::retype(edit("txt年月_末"), S("11312"));
    ui::retype(edit("txt客戶代號"), S("c0"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C0"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.texts().join('\n').toStdString();
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.name, S("rpt應收款明細表"));
    EXPECT_EQ(d.texts(S("txt客戶簡稱")), QStringList({S("甲紙行"), S("乙印刷"), S("丙商行")})) << "the customer text, not a salesman's";
    EXPECT_EQ(d.texts(S("txt總計")), QStringList({S("2,100"), S("1,050"), S("1,050")}));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();

    cap.clear();
    ui::retype(edit("txt客戶代號"), S("X9"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_TRUE(cap.empty());
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
}

// The months as typed (keys, then Tab), previewed: each billing month's page group, or the message;
// open ends, a start after the end, a year end, one month, a year-99 month padded as it prints.
TEST_F(ReceivableAgingDetail, PreviewsTheTypedMonths)
{
    bill(c(), "C03", "11401", "S6", {{"銷貨", "P01", 1, 1000, 5, "令", S("S6"), 1}});
    bill(c(), "C02", "09912", "S7", {{"銷貨", "P01", 1, 1000, 5, "令", S("S7"), 1}});
    open();
    const struct {
        const char *from, *to;
        QStringList months;   // none: nothing to print
        const char* message = nullptr;
    } cases[] = {
        {"11312", "", {S("113 年 12 月"), S("114 年 1 月")}},
        {"", "11310", {S("99 年 12 月"), S("113 年 10 月")}},
        {"", "", {S("99 年 12 月"), S("113 年 10 月"), S("113 年 11 月"), S("113 年 12 月"), S("114 年 1 月")}},
        {"11312", "11311", {}, "查無任何資料!"},
        {"11312", "11401", {S("113 年 12 月"), S("114 年 1 月")}},
        {"11311", "11311", {S("113 年 11 月")}},
        {"9912", "11310", {S("99 年 12 月"), S("113 年 10 月")}},
        {"11301", "11313", {}, "「請款年月」輸入錯誤!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "～" + k.to);
        ui::retype(edit("txt年月_起"), S(k.from));
        ui::key(edit("txt年月_起"), Qt::Key_Tab);
        ui::retype(edit("txt年月_末"), S(k.to));
        ui::key(edit("txt年月_末"), Qt::Key_Tab);
        ReportCapture cap;
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        if (k.message) {
            EXPECT_EQ(rec.texts(), QStringList{S(k.message)});
            EXPECT_TRUE(cap.empty());
            continue;
        }
        EXPECT_EQ(rec.texts(), QStringList());
        ASSERT_EQ(cap.count(), 1);
        QStringList months = cap.last().doc.texts(S("fld請款年月"));
        months.removeDuplicates();
        EXPECT_EQ(months, k.months);
    }
}

// The unpaid listing's dialog: each basis's range as typed (keys, then Tab), previewed: the open lines
// by sales number, the heading's ends, or the message. A month of four digits gains its zero as the
// print starts, a date of six as it is left; an empty end prints as the open "9999999" formatted.
class UnpaidListingDialog : public ReceivablesFormTest<frm未收款明細表> {
protected:
    MessageRecorder rec;
};

TEST_F(UnpaidListingDialog, PreviewsTheTypedRangeOfItsBasis)
{
    bill(c(), "C03", "11401", "S6", {{"銷貨", "P01", 1, 1000, 5, "令", S("S6"), 1}});
    bill(c(), "C02", "09912", "S7", {{"銷貨", "P01", 1, 1000, 5, "令", S("S7"), 1}});
    const std::pair<const char*, const char*> sales[] = {{"S1", "1131105"}, {"S2", "1131205"}, {"S3", "1131206"}, {"S4", "1131010"},
                                                         {"S5", "1131225"}, {"S6", "1140105"}, {"S7", "0991231"}};
    for (const auto& [number, date] : sales)
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期) VALUES (?, ?)"), {S(number), S(date)});
    open();
    const struct {
        bool bySalesDate;
        const char *from, *to;
        QStringList numbers;
        const char *shownFrom, *shownTo;
        const char* message = nullptr;
    } cases[] = {
        {false, "11312", "", {S("S2"), S("S5"), S("S6")}, "113/12", "99999/99"},
        {false, "", "11311", {S("S1"), S("S1"), S("S7"), S("S4")}, "", "113/11"},
        {false, "", "", {S("S1"), S("S1"), S("S7"), S("S4"), S("S2"), S("S5"), S("S6")}, "", "99999/99"},
        {false, "11312", "11311", {}, "", "", "查無任何資料!"},
        {false, "11312", "11401", {S("S2"), S("S5"), S("S6")}, "113/12", "114/01"},
        {false, "11401", "11401", {S("S6")}, "114/01", "114/01"},
        {false, "9912", "11310", {S("S7"), S("S4")}, "99/12", "113/10"},
        {false, "11301", "11313", {}, "", "", "「請款年月」日期輸入錯誤!"},
        {true, "1131225", "1140105", {S("S5"), S("S6")}, "113/12/25", "114/01/05"},
        {true, "991231", "1131010", {S("S7"), S("S4")}, "99/12/31", "113/10/10"},
        {true, "1140105", "", {S("S6")}, "114/01/05", "999/99/99"},
        {true, "", "1131105", {S("S1"), S("S1"), S("S7"), S("S4")}, "", "113/11/05"},
        {true, "1131206", "1131205", {}, "", "", "查無任何資料!"},
        {true, "1131205", "1131205", {S("S2")}, "113/12/05", "113/12/05"},
        {true, "11312", "1131231", {S("S2"), S("S5")}, "1/13/12", "113/12/31"},
        {true, "1131", "1131231", {}, "", "", "「銷貨日期」日期輸入錯誤!"},
        {true, "1131201", "1131232", {}, "", "", "「銷貨日期」日期輸入錯誤!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.bySalesDate ? "dates " : "months ") + k.from + "～" + k.to);
        ui::click(ui::find<QRadioButton>(form, S(k.bySalesDate ? "sopt日期(1)" : "sopt日期(0)")));
        QLineEdit* from = edit(k.bySalesDate ? "txt日期_起" : "txt年月_起");
        QLineEdit* to = edit(k.bySalesDate ? "txt日期_末" : "txt年月_末");
        ui::retype(from, S(k.from));
        ui::key(from, Qt::Key_Tab);
        ui::retype(to, S(k.to));
        ui::key(to, Qt::Key_Tab);
        ReportCapture capture;
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        if (k.message) {
            EXPECT_EQ(rec.texts(), QStringList{S(k.message)});
            EXPECT_TRUE(capture.empty());
            continue;
        }
        EXPECT_EQ(rec.texts(), QStringList());
        ASSERT_EQ(capture.count(), 1);
        const report::Document& d = capture.last().doc;
        EXPECT_EQ(d.texts(S("txt銷貨單號")), k.numbers);
        EXPECT_EQ((QStringList{d.pages[0].text(S("txt日期_起")), d.pages[0].text(S("txt日期_末"))}),
                  (QStringList{S(k.shownFrom), S(k.shownTo)}));
    }
}


// Each dialog that picks a customer with receivables, with the real lookup: the typed text searches,
// nothing matching lists every such customer; a pick writes what the dialog's filter takes (the
// short name, whole also where it is longer than may be typed; the statement dialog the code with
// the name beside it, its range end following) and moves the focus as the dialog does; Esc leaves
// the box as typed (the statement dialog empties the code and name it resolves).
class ReceivableLookupCallers : public ReceivablesFormTest<QWidget> {};

TEST_F(ReceivableLookupCallers, APickWritesWhatEachDialogFiltersBy)
{
    const QString longName = S("乙印刷企業股份有限公司台北");   // 13 characters
    c().exec(S("UPDATE 客戶資料 SET 客戶簡稱 = ? WHERE 客戶代號 = 'C02'"), {longName});
    struct Case {
        const char* window;
        const char* box;
        const char* trigger;   // the button, or "" for Enter in the box
        QStringList picked;    // the box, then the labels and boxes that follow it
        const char* focusAfterPick;
        QStringList escaped;
        const char* focusAfterEsc;
    };
    const QStringList name = {longName};
    const Case cases[] = {
        {"frm應收帳齡分析", "txt客戶代號", "scmd客戶代號", name, "txt業務員", {S("乙")}, "txt業務員"},
        {"frm未收款明細表", "txt客戶代號", "scmd客戶代號", name, "txt客戶代號", {S("乙")}, "scmd客戶代號"},
        {"frm每月請款總表", "txt客戶代號", "scmd客戶代號", name, "txt客戶代號", {S("乙")}, "scmd客戶代號"},
        {"frm請款明細表", "txt客戶代號(0)", "", {S("C02"), longName, S("C02"), longName}, "txt客戶代號(1)",
         {S(""), S(""), S(""), S("")}, "txt客戶代號(1)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        QPointer<QWidget> w = createForm(S(k.window));
        ASSERT_TRUE(w);
        open(w);
        QLineEdit* box = ui::find<QLineEdit>(form, S(k.box));
        auto shown = [&] {
            QStringList out{box->text()};
            if (QString(k.trigger).isEmpty())
                out << ui::find<QLabel>(form, S("lbl客戶簡稱(0)"))->text() << edit("txt客戶代號(1)")->text()
                    << ui::find<QLabel>(form, S("lbl客戶簡稱(1)"))->text();
            return out;
        };
        test::LookupOpenings seen;
        auto run = [&](const QString& typed, const QString& pick) {
            test::pickInList(seen, pick);
            ui::commitText(box, typed);
            if (QString(k.trigger).isEmpty()) ui::key(box, Qt::Key_Return);
            else ui::click(ui::find<QPushButton>(form, S(k.trigger)));
            ui::settle();
        };
        auto focused = [&] { return form->focusWidget() ? form->focusWidget()->objectName() : QString(); };
        run(S("ZZ"), {});
        ASSERT_EQ(seen.count(), 1);
        EXPECT_EQ(seen.keys.back(), S("ZZ"));
        EXPECT_EQ(seen.listed.back(), QStringList({S("C01"), S("C02"), S("C03")})) << "nothing matching lists them all";
        run(S("乙"), S("C02"));
        ASSERT_EQ(seen.count(), 2);
        EXPECT_EQ(seen.keys.back(), S("乙"));
        EXPECT_EQ(seen.listed.back(), QStringList({S("C02")}));
        EXPECT_EQ(shown(), k.picked);
        EXPECT_EQ(focused(), S(k.focusAfterPick));
        run(S("乙"), {});
        ASSERT_EQ(seen.count(), 3);
        EXPECT_EQ(shown(), k.escaped);
        EXPECT_EQ(focused(), S(k.focusAfterEsc));
        delete w.data();
    }
}

// A bad last month is refused with the focus on that box; nothing found is told under 訊息 with the
// exclamation; a month of three pages numbers them 1 to 3 and the next month starts again at 1.
TEST_F(ReceivableAgingDetail, EachMonthIsNumberedFromItsOwnFirstPage)
{
    for (int i = 0; i < 70; ++i) {
        const QString code = S("X%1").arg(i, 3, 10, QLatin1Char('0')), sale = S("SX%1").arg(i);
        c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率) VALUES (?, '戶', 5)"), {code});
        bill(c(), qPrintable(code), "11311", qPrintable(sale), {{"銷貨", "P01", 1, 1000, 5, "令", sale, 1}});
    }
    open();
    ui::retype(edit("txt年月_起"), S("11311"));
    ui::retype(edit("txt年月_末"), S("1132"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("「請款年月」輸入錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt年月_末"));
    ui::retype(edit("txt年月_末"), S("11312"));
    ui::retype(edit("txt客戶代號"), S("ZZZ"));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    edit("txt客戶代號")->clear();
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    QStringList pages;
    for (const report::Page& p : cap.last().doc.pages) pages << p.texts(S("fld請款年月")).join(',') + S(" ") + p.texts(S("txt頁次")).join(',');
    EXPECT_EQ(pages, QStringList({S("113 年 11 月 1"), S("113 年 11 月 2"), S("113 年 11 月 3"), S("113 年 12 月 1")}));
}

} // namespace

} // namespace receivable_aging_test
