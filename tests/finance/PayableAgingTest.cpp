// Payable aging over intake documents with a return, payments and an allowance: each vendor's open
// months add up to its open items and all of them to the payables account, and the by-vendor layout
// prints each vendor once with its open total on its last month.
#include "FormTest.h"
#include "MessageRecorder.h"
#include "common/FormRegistry.h"
#include "finance/Forms.h"
#include "finance/MonthlyBillingLayouts.h"
#include "finance/frm應付帳款排行榜.h"
#include "finance/frm應付帳齡分析.h"
#include "common/core/RocDate.h"
#include <QApplication>
#include <QRadioButton>
#include <QPushButton>
#include "PaymentTestSupport.h"
#include "ReportCapture.h"
#include "TestText.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Ledgers.h"
#include "accounting/rpt明細分類帳.h"
#include "finance/AgingLayouts.h"
#include "finance/PayableListings.h"
#include "finance/Receivables.h"
#include <map>

namespace {

class PayableAging : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        paytest::prepare(c());
        // A later month of V02.
        DocumentModel later = it::intake({{"P03", 50, 2}}, "V02");
        later.header[S("付款年月")] = S("11401");
        SaveDocument(c(), IntakeDocument(), later);
        paytest::save(c(), paytest::payment(1000, 0, {{paytest::kFirst, 1, 1000, 50, 2.5}}));
        paytest::save(c(), paytest::payment(0, 100, {{S("1131202003"), 1, 100}}, "V02"));
    }
    db::Rows aging(const PayableAgingRequest& r)
    {
        const ReceivableStatement st = PayableAgingStatement(r);
        return c().query(st.sql, st.params);
    }
};

// The statement reads the months straight from the documents: every column as 每月付款 gives it.
TEST_F(PayableAging, TheMonthRangeReadsTheSameRowsAsTheMonthlyPaymentsView)
{
    struct Case {
        const char *from, *to;
    };
    for (const Case& k : {Case{"11312", "11312"}, Case{"11301", "11412"}, Case{"11401", ""}, Case{"11501", "11512"}}) {
        SCOPED_TRACE(std::string(k.from) + ".." + k.to);
        const db::Rows got = aging({.monthFrom = S(k.from), .monthTo = S(k.to), .byVendor = true});
        const db::Rows view = c().query(S("SELECT * FROM 每月付款 WHERE 付款年月 >= ? AND 付款年月 <= ? ORDER BY 廠商代號, 付款年月"),
                                        {S(k.from), *k.to ? S(k.to) : S("9999999")});
        ASSERT_EQ(got.size(), view.size());
        for (int i = 0; i < got.size(); ++i)
            for (int col = 0; col < view[i].size(); ++col) {
                if (col < 4) EXPECT_EQ(got[i].text(col), view[i].text(col)) << i << " " << col;
                else EXPECT_NEAR(got[i].number(col), view[i].number(col), 1e-9) << i << " " << col;
            }
    }
}

TEST_F(PayableAging, OpenMonthsAddUpToOpenItemsAndThePayablesAccount)
{
    const db::Rows rows = aging({.byVendor = true});
    ASSERT_EQ(rows.size(), 3);
    std::map<QString, double> byVendor;
    double total = 0;
    for (const db::Row& r : rows) {
        byVendor[r.text(S("廠商代號"))] += r.number(S("未付金額"));
        total += r.number(S("未付金額"));
    }
    for (const char* vendor : {"V01", "V02"}) {
        SCOPED_TRACE(vendor);
        const double items = db::jetVal(c().scalar(S("SELECT COALESCE(SUM(未付金額), 0) FROM 進貨未銷明細 WHERE 廠商代號 = ?"), {S(vendor)}));
        EXPECT_NEAR(byVendor[S(vendor)], items, 1e-6);
        EXPECT_NE(items, 0);
    }
    const double ledger = db::jetVal(c().scalar(S("SELECT (SELECT COALESCE(SUM(貸方金額), 0) FROM 轉帳傳票作業明細 WHERE 貸方代號 = '2201') - "
                                                  "(SELECT COALESCE(SUM(借方金額), 0) FROM 轉帳傳票作業明細 WHERE 借方代號 = '2201')")));
    EXPECT_NEAR(total, ledger, 1e-6);

    rpt應付帳齡分析1 byVendor1(rows, S("11301"), S("11401"));
    const report::Document d = byVendor1.run();
    EXPECT_EQ(d.texts(S("txt廠商代號")), QStringList({S("V01"), S("V02")}));
    EXPECT_EQ(d.texts(S("txt請款年月")), QStringList({S("113/12"), S("113/12"), S("114/01")}));
    EXPECT_EQ(d.texts(S("txt未付合計")),
              QStringList({db::jetFormat(byVendor[S("V01")], S("#,##0")), db::jetFormat(byVendor[S("V02")], S("#,##0"))}));
    EXPECT_EQ(d.texts(S("sum未付金額")), QStringList{db::jetFormat(total, S("#,##0"))});
    EXPECT_EQ(d.pages[0].text(S("txt請款年月_末")), S("114/01"));
    ExpectPdfExport(byVendor1, S("rpt應付帳齡分析1"));

    const db::Rows byMonth = aging({.vendor = S("乙"), .monthFrom = S("11312"), .monthTo = S("")});
    rpt應付帳齡分析 month(byMonth, S("11312"), S("9999999"));
    const report::Document m = month.run();
    EXPECT_EQ(m.texts(S("txt廠商代號")), QStringList({S("V02"), S("V02")}));
    EXPECT_EQ(m.texts(S("txt已付金額")), QStringList({S("100"), S("0")}));
    EXPECT_TRUE(m.texts(S("txt未付合計")).isEmpty());
}

} // namespace

namespace {

// A vendor's unpaid amount is one figure wherever it shows: the payment window's open items, the
// monthly payments, the aging and the prior-period window; the payables listing's lines add up
// to the months' totals.
TEST_F(PayableAging, EveryPlaceShowsAVendorsUnpaidAmountAlike)
{
    auto summed = [&](const char* sql, const QString& vendor) { return db::jetVal(c().scalar(S(sql), {vendor})); };
    for (const char* code : {"V01", "V02"}) {
        const QString vendor = S(code);
        SCOPED_TRACE(code);
        double items = 0, aged = 0, window = 0;
        for (const db::Row& r : OpenPayables(c(), vendor, {})) items += r.number(S("未付金額"));
        for (const db::Row& r : aging({.vendor = vendor, .byVendor = true}))
            if (r.text(S("廠商代號")) == vendor) aged += r.number(S("未付金額"));
        for (const db::Row& r : ::PriorOpenAmounts(c(), true, vendor)) window += r.number(1);
        EXPECT_NE(items, 0);
        EXPECT_NEAR(summed("SELECT SUM(未付金額) FROM 每月付款 WHERE 廠商代號 = ?", vendor), items, 1e-6);
        EXPECT_NEAR(aged, items, 1e-6);
        EXPECT_NEAR(window, items, 1e-6);
        EXPECT_NEAR(summed("SELECT SUM(合計) FROM 廠商應付明細 WHERE 廠商代號 = ?", vendor),
                    summed("SELECT SUM(總計) FROM 每月付款 WHERE 廠商代號 = ?", vendor), 1e-6);
    }
}

// On one day each vendor's payables listing, the aging and the payables account close alike: the
// listing's sections of a vendor add up to what the aging bills it, which less what was paid and
// allowed is the vendor's unpaid amount, and the vendors' unpaid amounts add up to the closing
// balance of the payables account in the subsidiary ledger.
TEST_F(PayableAging, EachVendorsListingTheAgingAndTheLedgerCloseAlike)
{
    const report::Document listing = rpt廠商應付明細({S("11301"), S("11412"), {}}).run();
    std::map<QString, double> listed;
    for (const report::Page& page : listing.pages)
        for (const QString& t : page.texts(S("txt總計")))
            listed[page.text(S("txt廠商名稱")).section(QChar(0x3000), 0, 0)] += db::jetVal(QString(t).remove(QLatin1Char(',')));
    double unpaid = 0;
    for (const char* code : {"V01", "V02"}) {
        SCOPED_TRACE(code);
        double billed = 0, settled = 0, open = 0;
        for (const db::Row& r : aging({.vendor = S(code), .byVendor = true})) {
            if (r.text(S("廠商代號")) != S(code)) continue;
            billed += r.number(S("總計"));
            settled += r.number(S("已付金額")) + r.number(S("折讓")) + r.number(S("折讓稅額"));
            open += r.number(S("未付金額"));
        }
        EXPECT_NE(settled, 0);
        EXPECT_NEAR(listed[S(code)], billed, 1e-6);
        EXPECT_NEAR(billed - settled, open, 1e-6);
        unpaid += open;
    }
    EXPECT_EQ(listed.size(), 2u);
    const PrintRequest r{.rptFrom = S("2201"), .rptTo = S("2201"), .rptDateFrom = S("1130101"), .rptDateTo = S("1141231")};
    c().exec(S("UPDATE 會計科目資料 SET 借貸 = '貸方' WHERE 會計科目 = '2201'"));
    BuildOpeningBalances(c(), LedgerRangeOf(r));
    const report::Document ledger = rpt明細分類帳(r).run();
    EXPECT_EQ(ledger.texts(S("txt餘額1")), QStringList{LedgerWholeText(unpaid)});
}

class PayablesListings : public test::FormTest<frm應付帳款排行榜> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        report::installFontSubstitutions();
        if (!hasForm(QStringLiteral("frm廠商輔助視窗_有帳"))) registerFinanceForms();
        paytest::prepare(c());
        c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
        c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES ('V03', '丙紙品'), ('A01', '甲紙材')"));
        // V03 billed and credited the same in one month: a sum of 0. A01 below zero.
        for (const auto& [no, vendor, total] : {std::tuple{"X1", "V03", 500.0}, std::tuple{"X2", "V03", -500.0}, std::tuple{"X3", "A01", -80.0}})
            c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 廠商代號, 付款年月, 總計, 稅額, 稅後金額) VALUES (?, ?, '11312', ?, 0, ?)"),
                     {S(no), S(vendor), total, total});
        // A document without a total: A01's adds nothing, and V04 with no other sums to nothing.
        for (const auto& [no, vendor] : {std::pair{"X4", "A01"}, std::pair{"X5", "V04"}})
            c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 廠商代號, 付款年月) VALUES (?, ?, '11312')"), {S(no), S(vendor)});
        DocumentModel later = it::intake({{"P03", 50, 2}}, "V02");
        later.header[S("付款年月")] = S("11401");
        SaveDocument(c(), IntakeDocument(), later);
    }
    QStringList ranked(const char* vendor, const char* to = "11401")
    {
        const ReceivableStatement st = PayablesRankingStatement(c().engine(), S("11312"), S(to), S(vendor));
        QStringList out;
        for (const db::Row& r : c().query(st.sql, st.params)) out << r.text(0);
        return out;
    }
    MessageRecorder rec;
};

// A vendor whose documents cancel out in decimals sums to 0 on both engines and is not ranked, as
// V03's whole amounts are not.
TEST_F(PayablesListings, AVendorWhoseDocumentsCancelOutInDecimalsIsNotRanked)
{
    for (const auto& [no, total] : {std::pair{"Y1", 0.3}, std::pair{"Y2", -0.1}, std::pair{"Y3", -0.2}})
        c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 廠商代號, 付款年月, 總計, 稅額, 稅後金額) VALUES (?, 'V03', '11312', ?, 0, ?)"),
                 {S(no), total, total});
    EXPECT_FALSE(ranked("").contains(S("V03")));
    EXPECT_EQ(ranked("丙"), QStringList());
}

// Documents without a vendor rank as one vendor, before a vendor of the same amount, as the
// embedded engine sorts a missing code, on either engine.
TEST_F(PayablesListings, DocumentsWithoutAVendorRankBeforeAnEqualVendor)
{
    c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 付款年月, 總計, 稅額, 稅後金額) VALUES ('Y1', '11312', 80, 0, 80)"));
    c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 廠商代號, 付款年月, 總計, 稅額, 稅後金額) VALUES ('Y2', 'A01', '11312', 160, 0, 160)"));
    const QStringList all = ranked("");
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all.mid(2), (QStringList{S(""), S("A01")}));   // both 80
}

TEST_F(PayablesListings, RankingLargestFirstWithoutVendorsSummingToNothing)
{
    const double v01 = db::jetVal(c().scalar(S("SELECT SUM(合計) FROM 每月付款 WHERE 廠商代號 = 'V01'")));
    const double v02 = db::jetVal(c().scalar(S("SELECT SUM(合計) FROM 每月付款 WHERE 廠商代號 = 'V02'")));
    ASSERT_NE(v01, v02);
    const QStringList both = v01 > v02 ? QStringList{S("V01"), S("V02")} : QStringList{S("V02"), S("V01")};
    EXPECT_EQ(ranked(""), both + QStringList{S("A01")});
    EXPECT_EQ(ranked("V"), both);                         // the code begins with it
    EXPECT_EQ(ranked("紙材"), QStringList{S("A01")});      // the short name contains it
    EXPECT_EQ(ranked("01"), QStringList());               // not the code's middle
    EXPECT_EQ(ranked("", "11311"), QStringList());

    open();
    ui::retype(edit("txt年月_起"), S("11312"));
    ui::retype(edit("txt年月_末"), S("11401"));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.texts().join('\n').toStdString();
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.texts(S("txt廠商代號")), both + QStringList{S("A01")});
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("3")});
    EXPECT_EQ(d.texts(S("txt合計1")), QStringList{db::jetFormat(v01 + v02 - 80, S("#,##0"))});
    EXPECT_EQ(d.pages[0].text(S("txt請款年月_起")), S("113/12"));
    EXPECT_EQ(d.setup.paper, report::PageSetup{}.paper) << "the printer's own paper";
    EXPECT_EQ(std::tuple(d.setup.marginLeft, d.setup.marginTop, d.setup.marginRight, d.setup.marginBottom),
              std::tuple(400, 400, 200, 1000));
    for (const char* bad : {"", "11313", "113"}) {
        rec.clear();
        ui::retype(edit("txt年月_末"), S(bad));
        ui::click(ui::find<QPushButton>(form, S("ssc列印")));
        EXPECT_EQ(rec.texts(), QStringList{S("「付款年月」輸入錯誤!")}) << bad;
    }
}

// The months as typed (keys, then Tab), previewed: the vendors ranked (in code order here) and the
// heading's ends, or the message; an empty month is refused, a start after the end finds nothing, a
// year end, one month, a year-99 month padded as it prints.
TEST_F(PayablesListings, PreviewsTheTypedMonths)
{
    open();
    const struct {
        const char *from, *to;
        QStringList vendors;   // sorted; none: the message
        const char *shownFrom, *shownTo;
        const char* message = nullptr;
    } cases[] = {
        {"11312", "", {}, "", "", "「付款年月」輸入錯誤!"},
        {"", "11312", {}, "", "", "「付款年月」輸入錯誤!"},
        {"11401", "11312", {}, "", "", "查無任何資料!"},
        {"11312", "11401", {S("A01"), S("V01"), S("V02")}, "113/12", "114/01"},
        {"11401", "11401", {S("V02")}, "114/01", "114/01"},
        {"9912", "11312", {S("A01"), S("V01"), S("V02")}, "99/12", "113/12"},
        {"11301", "11313", {}, "", "", "「付款年月」輸入錯誤!"},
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
        const report::Document& d = cap.last().doc;
        QStringList vendors = d.texts(S("txt廠商代號"));
        vendors.sort();
        EXPECT_EQ(vendors, k.vendors);
        EXPECT_EQ((QStringList{d.pages[0].text(S("txt請款年月_起")), d.pages[0].text(S("txt請款年月_末"))}),
                  (QStringList{S(k.shownFrom), S(k.shownTo)}));
    }
}

TEST_F(PayablesListings, MonthlyPaymentsOnePageGroupPerMonthWithItsTotals)
{
    rpt每月付款總表 layout(S("11312"), S(""), S("紙"));
    const report::Document d = layout.run();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.pages[0].text(S("fld請款年月")), S("113 年 12 月"));
    EXPECT_EQ(d.pages[1].text(S("fld請款年月")), S("114 年 1 月"));
    EXPECT_EQ(d.pages[1].text(S("txt頁次")), S("1"));
    EXPECT_EQ(d.pages[1].texts(S("txt廠商代號")), QStringList{S("V02")});
    const double dec = db::jetVal(c().scalar(S("SELECT SUM(實付金額) FROM 每月付款 WHERE 付款年月 = '11312'")));
    EXPECT_EQ(d.pages[0].text(S("sum實付金額")), db::jetFormat(dec, S("#,##0")));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    EXPECT_EQ(layout.groupFooter(1).height, 585) << "the month's totals band is deeper than the billing summaries'";
    EXPECT_EQ(layout.groupFooter(1).control(S("lin合計")).top, 540);
    EXPECT_EQ(layout.groupHeader(1).control(S("lbl廠商代號")).width, 3090) << "the vendor heading spans code and name";
    const report::Control& title = layout.groupHeader(1).control(S("Label1"));
    EXPECT_EQ(std::pair(title.left, title.width), std::pair(4050, 2700));
    EXPECT_EQ(layout.groupHeader(1).control(S("fld請款年月")).width, 1440);
}

} // namespace

namespace {

class PayableAgingDialog : public test::FormTest<frm應付帳齡分析> {
protected:
    MessageRecorder rec;
};

// Opens on January to this month, by vendor; a print pads both months before either is checked,
// and the first bad one takes the focus.
TEST_F(PayableAgingDialog, BothMonthsArePaddedBeforeTheFirstBadOneTakesTheFocus)
{
    open();
    EXPECT_EQ(edit("txt年月_起")->text(), TodayRocDate().left(3) + S("01"));
    EXPECT_EQ(edit("txt年月_末")->text(), TodayRocDate().left(5));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt選擇(1)"))->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt年月_起"));
    struct Case {
        const char *from, *to, *paddedFrom, *paddedTo, *focus;
    };
    for (const Case& k : {Case{"9913", "9911", "09913", "09911", "txt年月_起"}, Case{"9911", "9900", "09911", "09900", "txt年月_末"},
                          Case{"", "9900", "", "09900", "txt年月_末"}}) {
        SCOPED_TRACE(std::string(k.from) + ".." + k.to);
        rec.clear();
        ui::retype(edit("txt年月_起"), S(k.from));
        ui::retype(edit("txt年月_末"), S(k.to));
        ReportCapture cap;
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        EXPECT_EQ(cap.count(), 0);
        ASSERT_EQ(rec.texts(), QStringList{S("「付款年月」輸入錯誤!")});
        EXPECT_EQ(rec.last().title, S("錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(edit("txt年月_起")->text(), S(k.paddedFrom));
        EXPECT_EQ(edit("txt年月_末")->text(), S(k.paddedTo));
        EXPECT_EQ(QApplication::focusWidget(), edit(k.focus));
    }
}

// The vendor lookup left with Esc changes nothing in the vendor box.
TEST_F(PayableAgingDialog, EscInTheVendorLookupKeepsTheTypedText)
{
    if (!hasForm(QStringLiteral("frm廠商輔助視窗_有帳"))) registerFinanceForms();
    open();
    ui::retype(edit("txt廠商代號"), S("A1'"));
    QString shown;
    ui::whenModal([&shown](QWidget* w) {
        ui::settle();
        shown = w->objectName();
        ui::key(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
    });
    ui::click(ui::find<QPushButton>(form, S("scmd廠商代號")));
    EXPECT_EQ(shown, S("frm廠商輔助視窗_有帳"));
    EXPECT_EQ(edit("txt廠商代號")->text(), S("A1'"));
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('\n').toStdString();
}

} // namespace
