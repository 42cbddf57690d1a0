// The payables' vendor lookups: the vendors with unpaid lines (an unpaid line on an older document
// behind a paid newer one, a returned line left unpaid) and those with payables at all, row for
// row as the plain joins over 進貨未銷明細 and 廠商有帳 list them; and the lookup as the payment
// window opens it.
#include "FormTest.h"
#include "PaymentTestSupport.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "finance/Forms.h"
#include "finance/PaymentForm.h"
#include <QPushButton>

namespace payable_vendor_lookup_test {
using paytest::kFirst;
using paytest::kSecond;

namespace {

// V01: kFirst (11311) keeps its second line unpaid, kSecond (11312) is paid in full; V02 paid in
// full; V03 has a document without lines; V04 none.
void prepareVendors(db::Connection& c)
{
    paytest::prepare(c);
    c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 索引簡碼) VALUES ('V03', '丙紙行', 'BING'), ('V04', '丁紙行', '')"));
    c.exec(S("INSERT INTO 進料入庫資料 (入庫單號, 廠商代號, 付款年月) VALUES ('X3', 'V03', '11312')"));
    c.exec(S("UPDATE 進料入庫資料 SET 付款年月 = '11311' WHERE 入庫單號 = ?"), {kFirst});
    c.exec(S("UPDATE 進料入庫明細 SET 已付金額 = CASE WHEN TRIM(單別) = '退貨' THEN -合計 ELSE 合計 END "
             "WHERE NOT (入庫單號 = ? AND 進貨序 = 2)"),
           {kFirst});
}

// The reads these lookups had: every open line (or document) joined to its vendor.
db::Rows joinedLookup(db::Connection& c, const QString& key, bool openOnly)
{
    const QString source = openOnly ? S("SELECT DISTINCT v.廠商代號, v.廠商簡稱, v.電話1, v.傳真號碼, v.聯絡人, v.發票稅率, v.付款天數 "
                                        "FROM 廠商資料 v JOIN 進貨未銷明細 o ON o.廠商代號 = v.廠商代號")
                                    : S("SELECT DISTINCT v.廠商代號, v.廠商簡稱, v.電話1 FROM 廠商資料 v JOIN 廠商有帳 o ON o.廠商代號 = v.廠商代號");
    if (!key.isEmpty()) {
        db::Rows found = c.query(source + S(" WHERE v.廠商代號 LIKE ? OR v.廠商簡稱 LIKE ? OR v.索引簡碼 = ? ORDER BY v.廠商代號"),
                                 {S("%") + key + S("%"), S("%") + key + S("%"), key});
        if (!found.empty()) return found;
    }
    return c.query(source + S(" ORDER BY v.廠商代號"));
}

QStringList codes(const db::Rows& rows)
{
    QStringList out;
    for (const db::Row& r : rows) out << r.text(0).trimmed();
    return out;
}

class PayableVendorReads : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        prepareVendors(c());
    }
    void expectAsJoined()
    {
        for (const bool openOnly : {true, false})
            for (const char* key : {"", "V0", "乙", "BING", "V01", "無此"}) {
                SCOPED_TRACE(std::string(openOnly ? "open " : "payables ") + key);
                EXPECT_EQ(test::RowTexts(PayableVendorLookup(c(), S(key), openOnly)), test::RowTexts(joinedLookup(c(), S(key), openOnly)));
            }
    }
};

TEST_F(PayableVendorReads, TheVendorsAreThoseTheJoinsList)
{
    EXPECT_EQ(codes(PayableVendorLookup(c(), {}, true)), QStringList{S("V01")}) << "the unpaid line is on the older document";
    EXPECT_EQ(codes(PayableVendorLookup(c(), {}, false)), (QStringList{S("V01"), S("V02"), S("V03")}));
    EXPECT_EQ(codes(FindVendorsWithPayables(c(), S("甲紙廠"))), QStringList{S("V01")});
    EXPECT_TRUE(FindVendorsWithPayables(c(), S("V02")).empty());
    expectAsJoined();
}

TEST_F(PayableVendorReads, TheKeysPatternCharactersArePlainCharacters)
{
    c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES ('V05', '九五%紙行')"));
    c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 廠商代號, 付款年月) VALUES ('X5', 'V05', '11312')"));
    EXPECT_EQ(codes(PayableVendorLookup(c(), S("%"), false)), QStringList{S("V05")});
    EXPECT_EQ(codes(PayableVendorLookup(c(), S("V_5"), false)), (QStringList{S("V01"), S("V02"), S("V03"), S("V05")}))
        << "no code holds \"V_5\": the whole list, as for any text found nowhere";
}

TEST_F(PayableVendorReads, APaidLineLeavesTheListAndAnUnpaidReturnJoinsIt)
{
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = 合計 WHERE 入庫單號 = ? AND 進貨序 = 2"), {kFirst});
    EXPECT_TRUE(PayableVendorLookup(c(), {}, true).empty());
    EXPECT_TRUE(FindVendorsWithPayables(c(), S("V01")).empty());
    expectAsJoined();
    // The return (5 x 12) paid as if it were a purchase stays open: its amount counts negative.
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = 合計 WHERE 入庫單號 = ? AND TRIM(單別) = '退貨'"), {kSecond});
    EXPECT_EQ(codes(PayableVendorLookup(c(), S("V01"), true)), QStringList{S("V01")});
    expectAsJoined();
}

class PayableVendorWindow : public test::FormTest<PaymentForm> {
protected:
    void SetUp() override
    {
        test::FormTest<PaymentForm>::SetUp();
        prepareVendors(c());
        registerFinanceForms();
    }
};

// The payment window's vendor button lists the vendors with unpaid lines; the one taken fills the vendor.
TEST_F(PayableVendorWindow, TheVendorButtonListsTheVendorsWithUnpaidLines)
{
    open();
    ui::click(tool("add"));
    QStringList listed;
    QString name;
    ui::whenModal([&](QWidget* w) {
        auto* lookup = dynamic_cast<LookupWindow*>(w);
        ASSERT_NE(lookup, nullptr);
        name = w->objectName();
        for (int row = 1; row <= lookup->grid()->dataRows(); ++row) listed << lookup->grid()->textMatrix(row, 0).trimmed();
        lookup->TakeLookupRow();
    });
    ui::click(ui::find<QPushButton>(form, S("scmd廠商代號")));
    EXPECT_EQ(name, S("frm廠商輔助視窗_帳款"));
    EXPECT_EQ(listed, QStringList{S("V01")});
    EXPECT_EQ(edit("txt廠商代號")->text().trimmed(), S("V01"));
}

} // namespace
} // namespace payable_vendor_lookup_test
