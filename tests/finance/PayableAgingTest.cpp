// Payable aging over intake documents with a return, payments and an allowance: each vendor's open
// months add up to its open items and all of them to the payables account, and the by-vendor layout
// prints each vendor once with its open total on its last month.
#include "DbFixture.h"
#include "PaymentTestSupport.h"
#include "ReportCapture.h"
#include "finance/AgingLayouts.h"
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
        later.header[u("付款年月")] = u("11401");
        SaveDocument(c(), IntakeDocument(), later);
        paytest::save(c(), paytest::payment(1000, 0, {{paytest::kFirst, 1, 1000, 50, 2.5}}));
        paytest::save(c(), paytest::payment(0, 100, {{u("1131202003"), 1, 100}}, "V02"));
    }
    db::Rows aging(const PayableAgingRequest& r)
    {
        const ReceivableStatement st = PayableAgingStatement(r);
        return c().query(st.sql, st.params);
    }
    static QString u(const char* s) { return QString::fromUtf8(s); }
};

TEST_F(PayableAging, OpenMonthsAddUpToOpenItemsAndThePayablesAccount)
{
    const db::Rows rows = aging({.byVendor = true});
    ASSERT_EQ(rows.size(), 3);
    std::map<QString, double> byVendor;
    double total = 0;
    for (const db::Row& r : rows) {
        byVendor[r.text(u("廠商代號"))] += r.number(u("未付金額"));
        total += r.number(u("未付金額"));
    }
    for (const char* vendor : {"V01", "V02"}) {
        SCOPED_TRACE(vendor);
        const double items = db::jetVal(c().scalar(u("SELECT COALESCE(SUM(未付金額), 0) FROM 進貨未銷明細 WHERE 廠商代號 = ?"), {u(vendor)}));
        EXPECT_NEAR(byVendor[u(vendor)], items, 1e-6);
        EXPECT_NE(items, 0);
    }
    const double ledger = db::jetVal(c().scalar(u("SELECT (SELECT COALESCE(SUM(貸方金額), 0) FROM 轉帳傳票作業明細 WHERE 貸方代號 = '2201') - "
                                                  "(SELECT COALESCE(SUM(借方金額), 0) FROM 轉帳傳票作業明細 WHERE 借方代號 = '2201')")));
    EXPECT_NEAR(total, ledger, 1e-6);

    rpt應付帳齡分析1 byVendor1(rows, u("11301"), u("11401"));
    const report::Document d = byVendor1.run();
    EXPECT_EQ(d.texts(u("txt廠商代號")), QStringList({u("V01"), u("V02")}));
    EXPECT_EQ(d.texts(u("txt請款年月")), QStringList({u("113/12"), u("113/12"), u("114/01")}));
    EXPECT_EQ(d.texts(u("txt未付合計")),
              QStringList({db::jetFormat(byVendor[u("V01")], u("#,##0")), db::jetFormat(byVendor[u("V02")], u("#,##0"))}));
    EXPECT_EQ(d.texts(u("sum未付金額")), QStringList{db::jetFormat(total, u("#,##0"))});
    EXPECT_EQ(d.pages[0].text(u("txt請款年月_末")), u("114/01"));
    ExpectPdfExport(byVendor1, u("rpt應付帳齡分析1"));

    const db::Rows byMonth = aging({.vendor = u("乙"), .monthFrom = u("11312"), .monthTo = u("")});
    rpt應付帳齡分析 month(byMonth, u("11312"), u("9999999"));
    const report::Document m = month.run();
    EXPECT_EQ(m.texts(u("txt廠商代號")), QStringList({u("V02"), u("V02")}));
    EXPECT_EQ(m.texts(u("txt已付金額")), QStringList({u("100"), u("0")}));
    EXPECT_TRUE(m.texts(u("txt未付合計")).isEmpty());
}

} // namespace
