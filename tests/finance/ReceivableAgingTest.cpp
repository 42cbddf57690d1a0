// Receivable aging over billing documents with a return, receipts and an allowance: the rows each
// option selects, each customer's open months adding up to its open items and all of them to the
// receivables account, and both layouts on their page model, driven from the dialog.
#include "FormTest.h"
#include "MessageRecorder.h"
#include "ReportCapture.h"
#include "LookupAnswer.h"
#include "sales/BillingTestSupport.h"
#include "common/FormRegistry.h"
#include "common/core/RocDate.h"
#include "finance/AgingLayouts.h"
#include "finance/Forms.h"
#include "finance/Receivables.h"
#include "finance/frm應收帳齡分析.h"
#include "sales/ReceiptDocument.h"
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using st::u;
using namespace bt;

namespace {

struct Billed {
    QString number, sale;
};

DocumentModel receiptOf(const char* customer, double cash, const std::vector<DocumentValues>& lines)
{
    DocumentModel d;
    d.header[u("日期")] = u("1140110");
    d.header[u("客戶代號")] = u(customer);
    d.header[u("現金")] = cash;
    d.header[u("支票金額")] = 0.0;
    d.header[u("支票會計科目")] = u("1121");
    d.header[u("現金會計科目")] = u("1101");
    d.header[u("折讓會計科目")] = u("4191");
    d.header[u("貸方會計科目")] = u("1201");
    for (const DocumentValues& l : lines) d.addLine(l);
    return d;
}

DocumentValues writeOff(const Billed& b, int line, double amount, double allowance = 0, double tax = 0)
{
    return {{u("單號"), b.sale}, {u("出庫單號"), b.number}, {u("銷貨序"), line}, {u("紙品代號"), u("P01")},
            {u("本次沖帳"), amount}, {u("折讓金額"), allowance}, {u("折讓稅額"), tax}};
}

// C01: 11311 three reams sold and one returned (2,100 due), written off 1,000 with an allowance of
// 100 + 5 tax; 11312 two reams (2,100), paid in full. C02: 11312 five reams at 200 (1,050), 500 paid;
// 11310 one ream (1,050) with no receipt. C03 (no salesman): 11312 one ream (1,050).
class ReceivableAging : public test::FormTest<frm應收帳齡分析> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        report::installFontSubstitutions();
        if (!hasForm(u("frm客戶輔助視窗_有帳"))) registerFinanceForms();
        billingSwitches(false);
        st::prepare(c());
        c().exec(u("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1101', '現金'), ('1121', '應收票據'), ('4191', '銷貨折讓')"));
        c().exec(u("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率) VALUES ('C03', '丙商行', 5)"));
        c().exec(u("UPDATE 客戶資料 SET 業務員代號 = 'E01', 業務員名稱 = '張三', 電話1 = '02-1111', 授信額度 = 50000 WHERE 客戶代號 = 'C01'"));
        c().exec(u("UPDATE 客戶資料 SET 業務員代號 = 'E02', 業務員名稱 = '李四' WHERE 客戶代號 = 'C02'"));
        c().exec(u("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
        const Billed a = bill("C01", "11311", "S1", {{"銷貨", "P01", 3, 1000, 5, "令", u("S1"), 1}, {"銷退", "P01", 1, 1000, 5, "令", u("S1"), 2}});
        const Billed b = bill("C01", "11312", "S3", {{"銷貨", "P01", 2, 1000, 5, "令", u("S3"), 1}});
        const Billed cc = bill("C02", "11312", "S2", {{"銷貨", "P01", 5, 200, 5, "令", u("S2"), 1}});
        bill("C02", "11310", "S4", {{"銷貨", "P01", 1, 1000, 5, "令", u("S4"), 1}});
        bill("C03", "11312", "S5", {{"銷貨", "P01", 1, 1000, 5, "令", u("S5"), 1}});
        SaveDocument(c(), ReceiptDocument(), receiptOf("C01", 1000, {writeOff(a, 1, 1000, 100, 5)}));
        SaveDocument(c(), ReceiptDocument(), receiptOf("C01", 2100, {writeOff(b, 1, 2100)}));
        SaveDocument(c(), ReceiptDocument(), receiptOf("C02", 500, {writeOff(cc, 1, 500)}));
    }
    Billed bill(const char* customer, const char* month, const char* sale, const std::vector<Priced>& lines)
    {
        DocumentModel d = billing(customer, lines);
        d.header[u("請款年月")] = u(month);
        return {SaveDocument(c(), BillingDocument(), d), u(sale)};
    }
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
}

} // namespace
