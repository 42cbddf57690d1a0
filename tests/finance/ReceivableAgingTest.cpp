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
#include "finance/Forms.h"
#include "finance/Receivables.h"
#include "finance/frm應收帳齡分析.h"
#include "finance/frm應收款明細表.h"
#include "finance/rpt未收款明細表.h"
#include "finance/rpt未收款明細表_印明細.h"
#include "report/LayoutRegistry.h"
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using st::u;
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
        for (const db::Row& r : rows) out << r.text(u("客戶代號")) + u("/") + r.text(u("請款年月"));
        return out;
    }
    QRadioButton* radio(const char* name) { return ui::find<QRadioButton>(form, u(name)); }
    void preview()
    {
        ui::retype(edit("txt日期_起"), u("11301"));
        ui::retype(edit("txt日期_末"), u("11312"));
        ui::click(ui::find<QPushButton>(form, u("ssc預覽列印")));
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
        {"open, by customer", {.monthFrom = u("11301"), .monthTo = u("11312")}, {u("C01/11311"), u("C02/11310"), u("C02/11312"), u("C03/11312")}},
        {"open, by month", {.monthFrom = u("11301"), .monthTo = u("11312"), .byCustomer = false},
         {u("C02/11310"), u("C01/11311"), u("C02/11312"), u("C03/11312")}},
        {"received", {.monthFrom = u("11301"), .monthTo = u("11312"), .rowsKind = 2}, {u("C01/11311"), u("C01/11312"), u("C02/11312")}},
        {"all", {.monthFrom = u("11311"), .monthTo = u(""), .rowsKind = 3}, {u("C01/11311"), u("C01/11312"), u("C02/11312"), u("C03/11312")}},
        {"allowances only", {.monthFrom = u(""), .monthTo = u(""), .allowancesOnly = true, .rowsKind = 3}, {u("C01/11311")}},
        {"customer code begins", {.customer = u("C0"), .monthFrom = u("11312"), .monthTo = u("11312"), .rowsKind = 3},
         {u("C01/11312"), u("C02/11312"), u("C03/11312")}},
        {"customer name begins", {.customer = u("乙"), .monthTo = u("11312")}, {u("C02/11310"), u("C02/11312")}},
        {"customer text inside the name", {.customer = u("印刷"), .monthTo = u("11312")}, {}},
        {"salesman name begins", {.monthTo = u("11312"), .salesman = u("張"), .rowsKind = 3}, {u("C01/11311"), u("C01/11312")}},
        {"empty salesman keeps customers without one", {.customer = u("C03"), .monthTo = u("11312")}, {u("C03/11312")}},
        {"start after end", {.monthFrom = u("11312"), .monthTo = u("11301"), .rowsKind = 3}, {}},
        {"a percent sign is a character", {.customer = u("%"), .monthTo = u("11312"), .rowsKind = 3}, {}},
    };
    for (const Case& k : cases) EXPECT_EQ(keys(aging(k.request)), k.rows) << k.name;
}

// Each customer's months add up to its open items; all customers to the receivables account.
TEST_F(ReceivableAging, OpenMonthsAddUpToOpenItemsAndTheReceivablesAccount)
{
    const db::Rows rows = aging({.rowsKind = 3});
    std::map<QString, double> byCustomer;
    double total = 0;
    for (const db::Row& r : rows) {
        byCustomer[r.text(u("客戶代號"))] += r.number(u("未收金額"));
        total += r.number(u("未收金額"));
    }
    const std::map<QString, double> expected = {{u("C01"), 995}, {u("C02"), 1600}, {u("C03"), 1050}};
    for (const auto& [customer, open] : expected) {
        SCOPED_TRACE(customer.toStdString());
        EXPECT_NEAR(byCustomer[customer], open, 1e-6);
        const double items = db::jetVal(c().scalar(u("SELECT COALESCE(SUM(未收金額), 0) FROM 銷貨未銷明細 WHERE 客戶代號 = ?"), {customer}));
        EXPECT_NEAR(byCustomer[customer], items, 1e-6);
    }
    const double ledger = db::jetVal(c().scalar(u("SELECT (SELECT COALESCE(SUM(借方金額), 0) FROM 轉帳傳票作業明細 WHERE 借方代號 = '1201') - "
                                                  "(SELECT COALESCE(SUM(貸方金額), 0) FROM 轉帳傳票作業明細 WHERE 貸方代號 = '1201')")));
    EXPECT_NEAR(total, ledger, 1e-6);
    EXPECT_NEAR(total, 3645, 1e-6);
}

TEST_F(ReceivableAging, ByCustomerPrintsTheCustomerOnItsFirstMonthAndItsOpenTotalOnItsLast)
{
    open();
    EXPECT_EQ(edit("txt日期_起")->text(), TodayRocDate().left(3) + u("01"));
    EXPECT_EQ(edit("txt日期_末")->text(), TodayRocDate().left(5));
    EXPECT_TRUE(radio("sopt選擇(1)")->isChecked());
    EXPECT_TRUE(radio("sopt選擇1(0)")->isChecked());
    ReportCapture cap;
    ui::click(radio("sopt選擇1(2)"));
    preview();
    ASSERT_EQ(cap.count(), 1) << rec.texts().join('\n').toStdString();
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.name, u("rpt應收帳齡分析1"));
    EXPECT_EQ(d.texts(u("txt請款年月")), QStringList({u("113/11"), u("113/12"), u("113/10"), u("113/12"), u("113/12")}));
    EXPECT_EQ(d.texts(u("txt客戶代號")), QStringList({u("C01"), u("C02"), u("C03")}));
    EXPECT_EQ(d.texts(u("txt未收合計")), QStringList({u("995"), u("1,600"), u("1,050")}));
    EXPECT_EQ(d.texts(u("txt已收金額")), QStringList({u("1,000"), u("2,100"), u("0"), u("500"), u("0")}));
    EXPECT_EQ(d.texts(u("sum未收金額")), QStringList{u("3,645")});
    EXPECT_EQ(d.texts(u("sum應收金額")), QStringList{u("7,350")});
    EXPECT_EQ(d.pages[0].text(u("txt公司名稱")), u("中興紙業"));
    EXPECT_EQ(d.pages[0].text(u("txt請款年月_起")), u("113/01"));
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
    Case cases[] = {{std::make_unique<rpt應收帳齡分析>(db::Rows{}, u("11301"), u("11312")), 2340, 1200, 1545, 1965, 480},
                    {std::make_unique<rpt應收帳齡分析1>(db::Rows{}, u("11301"), u("11312")), 2340, 1200, 1545, 1965, 495},
                    {std::make_unique<rpt應付帳齡分析>(db::Rows{}, u("11301"), u("11312")), 2250, 1080, 1425, 1875, 525, 1815},
                    {std::make_unique<rpt應付帳齡分析1>(db::Rows{}, u("11301"), u("11312")), 2340, 1200, 1545, 1965, 495, 1905}};
    for (Case& k : cases) {
        report::Section& h = k.layout->groupHeader(1);
        const std::string name = k.layout->name().toStdString();
        EXPECT_EQ(h.height, k.header) << name;
        EXPECT_EQ(h.control(u("lbl頁次")).top, k.pageTop) << name;
        EXPECT_EQ(h.control(u("lbl年月")).top, k.periodTop) << name;
        EXPECT_EQ(h.control(u("lbl年月")).top, h.control(u("lbl印表日期")).top) << name;
        EXPECT_EQ(h.control(u("lbl請款年月")).top, k.headingsTop) << name;
        EXPECT_LT(h.control(u("lin請款年月")).top, h.height) << name;
        if (k.rule) EXPECT_EQ(h.control(u("lin表頭")).top, k.rule) << name;
        EXPECT_EQ(k.layout->groupFooter(1).height, k.footer) << name;
    }
}

TEST_F(ReceivableAging, ByMonthRepeatsTheCustomerOnEveryLineAndAnEmptySelectionSaysSo)
{
    open();
    ui::click(radio("sopt選擇(0)"));
    ui::clickBox(ui::find<QCheckBox>(form, u("chk列印折讓表")));
    ui::click(radio("sopt選擇1(2)"));
    ReportCapture cap;
    preview();
    ASSERT_EQ(cap.count(), 1);
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.name, u("rpt應收帳齡分析"));
    EXPECT_EQ(d.texts(u("txtCUST")), QStringList{u("C01")});
    EXPECT_EQ(d.texts(u("txt授信額度")), QStringList{u("50,000")});
    EXPECT_EQ(d.texts(u("txt折讓金額")), QStringList{u("100")});
    EXPECT_EQ(d.texts(u("txt折讓稅額")), QStringList{u("5")});
    ExpectPdfExport(*std::make_unique<rpt應收帳齡分析1>(aging({.rowsKind = 3}), u("11301"), u("11312")), u("rpt應收帳齡分析1"));

    ui::retype(edit("txt客戶代號"), u("C02"));
    cap.clear();
    ui::click(ui::find<QPushButton>(form, u("ssc列印")));
    EXPECT_TRUE(cap.empty());
    EXPECT_EQ(rec.texts(), QStringList{u("查無任何資料!")});
}

// The customer lookup offers the customers with receivables and fills the box with the short name.
TEST_F(ReceivableAging, TheCustomerLookupFillsTheShortName)
{
    open();
    edit("txt客戶代號")->setText(u("甲"));
    QString key;
    int listed = -1;
    ui::whenModal([&](QWidget* w) {
        key = test::lookupKey(w);
        auto* lookup = dynamic_cast<LookupWindow*>(w);
        listed = lookup ? lookup->grid()->dataRows() : -1;
        if (lookup) lookup->TakeLookupRow();
    });
    ui::click(ui::find<QPushButton>(form, u("scmd客戶代號")));
    EXPECT_EQ(key, u("甲"));
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(edit("txt客戶代號")->text(), u("甲紙行"));
    EXPECT_EQ(form->focusWidget(), edit("txt業務員"));

    // Closed without a choice: the box keeps its text and the salesman takes the focus all the same.
    edit("txt日期_起")->setFocus();
    ui::whenModal([](QWidget* w) { w->close(); });
    ui::click(ui::find<QPushButton>(form, u("scmd客戶代號")));
    EXPECT_EQ(edit("txt客戶代號")->text(), u("甲紙行"));
    EXPECT_EQ(form->focusWidget(), edit("txt業務員"));
}

// The unpaid documents with their lines: a document's amounts once, on its document line, and the
// customer's open total after its last document.
TEST_F(ReceivableAging, UnpaidDetailCountsEachDocumentOnce)
{
    rpt未收款明細表_印明細 open(UnpaidDetailRequest{.from = u("11301"), .to = u("11312")});
    const report::Document d = open.run();
    EXPECT_EQ(d.texts(u("txt客戶簡稱")), QStringList({u("甲紙行"), u("乙印刷"), u("丙商行")}));
    EXPECT_EQ(d.texts(u("txt銷貨單號")).size(), 4);
    EXPECT_EQ(d.texts(u("txt數量")), QStringList({u("3"), u("1"), u("1"), u("5"), u("1")}));
    EXPECT_EQ(d.texts(u("txt未收金額")), QStringList({u("995"), u("1,050"), u("550"), u("1,050")}));
    EXPECT_EQ(d.texts(u("txt客戶總計")), QStringList({u("995"), u("1,600"), u("1,050")}));
    EXPECT_EQ(d.texts(u("txt未收金額合計")), QStringList{u("3,645")});
    EXPECT_EQ(d.texts(u("txt應收總計合計")), QStringList{u("5,250")});
    // The customer's total has a column of its own, headed 總　計, on its last document's line.
    const report::Page& first = d.pages[0];
    ASSERT_EQ(first.find(u("lbl客戶總計")).size(), 1u);
    EXPECT_EQ(first.text(u("lbl客戶總計")), u("總　計"));
    const auto totals = first.find(u("txt客戶總計"));
    const auto opens = first.find(u("txt未收金額"));
    ASSERT_FALSE(totals.empty());
    ASSERT_FALSE(opens.empty());
    EXPECT_EQ(totals[0]->rect.left(), first.find(u("lbl客戶總計"))[0]->rect.left());
    EXPECT_EQ(totals[0]->rect.top(), opens[0]->rect.top());
    EXPECT_GE(totals[0]->rect.left(), opens[0]->rect.right());
    EXPECT_EQ(d.pages[0].text(u("txt日期_起")), u("113/01"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    ExpectPdfExport(open, u("rpt未收款明細表_印明細"));

    rpt未收款明細表_印明細 all(UnpaidDetailRequest{.customerFrom = u("C01"), .customerTo = u("C01"), .includeSettled = true});
    const report::Document a = all.run();
    EXPECT_EQ(a.texts(u("txt未收金額")), QStringList({u("995"), u("0")}));
    EXPECT_EQ(a.texts(u("txt已收金額合計")), QStringList{u("3,205")});
}

// One line per document: the customer on its first line, its open subtotal on its last, the
// received amount net of the allowance, zeros blank, and the net received total.
TEST_F(ReceivableAging, UnpaidDocumentsListOneLinePerDocumentWithTheCustomersSubtotal)
{
    rpt未收款明細表 open(UnpaidDetailRequest{.from = u("11301"), .to = u("11312")});
    const report::Document d = open.run();
    EXPECT_EQ(d.texts(u("txt客戶代號")), QStringList({u("C01"), u("C02"), u("C03")}));
    EXPECT_EQ(d.texts(u("txt銷貨單號")).size(), 4);
    EXPECT_EQ(d.texts(u("txt未收金額")), QStringList({u("995"), u("1,050"), u("550"), u("1,050")}));
    EXPECT_EQ(d.texts(u("txt小計")), QStringList({u("995"), u("1,600"), u("1,050")}));
    EXPECT_EQ(d.texts(u("txt未收金額合計")), QStringList{u("3,645")});
    EXPECT_EQ(d.texts(u("txt應收金額合計")), QStringList{u("5,250")});
    EXPECT_EQ(d.texts(u("lbl日期1")), QStringList{u("請款年月")});
    EXPECT_EQ(d.pages[0].text(u("txt日期_起")), u("113/01"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    EXPECT_EQ(d.texts(u("fld已收金額")), QStringList({u("1,000"), u("500")})) << "a document with nothing received prints blank";
    EXPECT_EQ(d.texts(u("txt折讓")), QStringList{u("105")});
    EXPECT_EQ(d.texts(u("txt已收金額合計")), QStringList{u("1,500")});
    EXPECT_EQ(d.texts(u("txt折讓合計")), QStringList{u("105")});
    EXPECT_EQ(d.texts(u("txt請款年月")), QStringList({u("113/11"), u("113/10"), u("113/12"), u("113/12")}));
    ExpectPdfExport(open, u("rpt未收款明細表"));

    rpt未收款明細表 byDate(UnpaidDetailRequest{.customerFrom = u("C01"), .customerTo = u("C01"), .byMonth = false, .includeSettled = true});
    const report::Document a = byDate.run();
    EXPECT_EQ(a.texts(u("txt異動日期")), QStringList({u("113/12/31"), u("113/12/31")}));
    EXPECT_EQ(a.texts(u("txt請款年月")), QStringList{});
    EXPECT_EQ(a.texts(u("txt已收金額合計")), QStringList{u("3,100")});
    EXPECT_EQ(a.pages[0].text(u("txt日期_末")), u("999/99/99"));
    EXPECT_EQ(a.texts(u("lbl日期1")), QStringList{u("銷貨日期")});
    EXPECT_TRUE(report::registeredLayoutNames().contains(u("rpt未收款明細表")));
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
    EXPECT_EQ(form->windowTitle(), u("應收帳齡明細表"));
    EXPECT_EQ(edit("txt年月_起")->text(), TodayRocDate().left(5));
    EXPECT_EQ(edit("txt年月_末")->text(), TodayRocDate().left(5));
    EXPECT_EQ(edit("txt客戶代號")->maxLength(), 20);
    ReportCapture cap;
    ui::retype(edit("txt年月_起"), u("11313"));
    ui::click(ui::find<QPushButton>(form, u("ssc預覽列印")));
    EXPECT_TRUE(cap.empty());
    EXPECT_EQ(rec.lastText(), u("「請款年月」輸入錯誤!"));

    rec.clear();
    ui::retype(edit("txt年月_起"), u("11312"));
    ui::retype(edit("txt年月_末"), u("11312"));
    ui::retype(edit("txt客戶代號"), u("c0"));
    EXPECT_EQ(edit("txt客戶代號")->text(), u("C0"));
    ui::click(ui::find<QPushButton>(form, u("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.texts().join('\n').toStdString();
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.name, u("rpt應收款明細表"));
    EXPECT_EQ(d.texts(u("txt客戶簡稱")), QStringList({u("甲紙行"), u("乙印刷"), u("丙商行")})) << "the customer text, not a salesman's";
    EXPECT_EQ(d.texts(u("txt總計")), QStringList({u("2,100"), u("1,050"), u("1,050")}));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();

    cap.clear();
    ui::retype(edit("txt客戶代號"), u("X9"));
    ui::click(ui::find<QPushButton>(form, u("ssc列印")));
    EXPECT_TRUE(cap.empty());
    EXPECT_EQ(rec.lastText(), u("查無任何資料!"));
}

} // namespace

} // namespace receivable_aging_test
