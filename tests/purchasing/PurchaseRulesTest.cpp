// The rules of the purchase save: refusals leave the database as it was, numbering, a renumbered
// document's number in every table that holds it, automatic intake pricing per pricing unit and
// with accumulation, quantity changes carried into priced lines, paid lines, the intake voucher,
// the columns others write and the edit log.
#include "PurchaseTestSupport.h"
#include "support/DocumentEdits.h"
#include "support/EditLogin.h"
#include "common/core/RocDate.h"
#include "purchasing/IntakeBilling.h"

namespace {

// Saves, edits and deletes purchases through the document functions and reads back by SQL what
// that did to stock, pricing, vouchers and log. With automatic pricing on, a save also writes
// priced lines to 進料入庫明細 under an intake document in 進料入庫資料, whose voucher in 轉帳傳票作業 carries the
// number 進料 plus the intake number. The fixture switches that pricing on, and tests change the
// login settings before the save they are meant for. A typical test saves, loads the stored
// document, changes the model, saves again and compares rows, then has the whole database checked
// for consistency.
class PurchaseRulesTest : public test::DbTest {
public:
    void SetUp() override
    {
        test::DbTest::SetUp();
        pt::prepare(c());
        // The user's name is set as well because the edit log records who saved.
        EditLogin([&](LoginSettings& s) {
            s.switches.autoPricing = S("1");
            s.user.name = S("王小明");
        });
    }
    // save, load and remove have to be public: the refusal cases call them through a
    // PurchaseRulesTest&, and a derived test class may not reach protected members through a
    // reference to its base.
    QString save(const DocumentModel& d) { return SaveDocument(c(), PurchaseDocument(), d); }
    // The number must name a stored document, as the result is dereferenced straight away.
    DocumentModel load(const QString& number) { return *LoadDocument(c(), PurchaseDocument(), number); }
    void remove(const QString& number) { RemoveDocument(c(), PurchaseDocument(), number); }
    void expectSound()
    {
        // pt::broken returns one text per broken rule; joining them puts the whole list into the
        // failure message.
        const QStringList b = pt::broken(c());
        EXPECT_TRUE(b.isEmpty()) << b.join(S("\n")).toStdString();
    }
    // Reads any single number, not just a COUNT: totals, MAX(序) and quantities go through it as
    // well.
    double count(const QString& sql, const db::Params& p = {}) { return db::jetVal(c().scalar(sql, p)); }
    // The priced lines of a purchase: 入庫單號, 令數, 單價, 小計, 稅額, 合計 by 入庫單號, 序.
    db::Rows priced(const QString& purchase)
    {
        // The order is by intake document first, so a purchase line priced in two documents does
        // not have its rows side by side. Callers rely on this when they pick rows by index.
        return c().query(S("SELECT 入庫單號, 令數, 單價, 小計, 稅額, 合計, 序 FROM 進料入庫明細 WHERE 進貨單號 = ? ORDER BY 入庫單號, 序"),
                         {purchase});
    }
};

// Takes the document by value, so the caller's model stays as it was and calls can be nested to
// change several columns.
DocumentModel with(DocumentModel d, const char* column, const QVariant& value)
{
    d.header[S(column)] = value;
    return d;
}

// Changes the first line and suits lines entered in reams without sheets, where 令 and 令數 are the
// same number.
void setQuantity(DocumentModel& d, double reams)
{
    DocumentLine& l = *d.line(d.lines().front().number);
    l.values[S("令")] = reams;
    l.values[S("令數")] = reams;
}

// A line is written once with what the save derives from it: the product bought as its stock item
// when it names none (null or empty), and the copies of its quantities, of every kind. An edit
// writes them again.
TEST_F(PurchaseRulesTest, ALinesStockItemAndQuantityCopiesAreWrittenWithIt)
{
    // The quantities expected come from 3 reams and 100 sheets: 3 + 100 / 500 = 3.2. In the second
    // case the name 別名 gives way along with the empty code, as code and name are filled in
    // together.
    const struct {
        const char* what;
        const char* kind;
        QVariant item, itemName;
        const char* expected;   // 紙品代號1 紙品名稱1 令1 張1 令數1
    } cases[] = {
        {"a line naming no stock item", "進貨", QVariant(), QVariant(), "P01 道林紙 3 100 3.2"},
        {"an empty stock item under a name of its own", "進貨", S(""), S("別名"), "P01 道林紙 3 100 3.2"},
        {"a stock item of its own", "進貨", S("P02"), S("銅版紙"), "P02 銅版紙 3 100 3.2"},
        {"a return", "退貨", QVariant(), QVariant(), "P01 道林紙 3 100 3.2"},
        {"a deposit", "寄存", QVariant(), QVariant(), "P01 道林紙 3 100 3.2"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        DocumentModel d = pt::purchase(k.kind, {{"P01", 3, 100}});
        DocumentLine& l = *d.line(d.lines().front().number);
        l.values[S("紙品代號1")] = k.item;
        l.values[S("紙品名稱1")] = k.itemName;
        // A wrong copy on purpose: the save has to replace the 9 with the line's own 3.
        l.values[S("令1")] = 9;
        const auto [saved, edited] =
            test::SavedAndEditedLineColumns(c(), PurchaseDocument(), d, {S("紙品代號1"), S("紙品名稱1"), S("令1"), S("張1"), S("令數1")});
        EXPECT_EQ(saved, S(k.expected));
        // section from field 2 on skips code and name and leaves the quantities. After the edit
        // the line has 5 reams, so the count is 5 + 100 / 500 = 5.2.
        EXPECT_EQ(edited.section(S(" "), 2), S("5 100 5.2"));
    }
    expectSound();
}

TEST_F(PurchaseRulesTest, RefusalsLeaveTheDatabaseAsItWas)
{
    const DocumentModel plain = pt::purchase("進貨", {{"P01", 6}, {"P02", 5}});
    const auto payLine = [](PurchaseRulesTest& t, const char* number) {
        db::conn().exec(S("UPDATE 進料入庫明細 SET 已付金額 = 100 WHERE 進貨單號 = ? AND 進貨序 = 1"), {S(number)});
    };
    // The cases share one database and their order matters. Those before the first setup store
    // nothing. The setup of "a typed number that is taken" then creates 1131202001, the next one
    // 1131202002, and the paid cases work on these two. The case that removes a paid line has no
    // setup because it uses the payment made in the case before it.
    const struct {
        const char* name;
        std::function<void(PurchaseRulesTest&)> setup;
        std::function<void(PurchaseRulesTest&)> act;
        const char* message;
    } cases[] = {
        {"an empty purchase date", {}, [&](PurchaseRulesTest& t) { t.save(with(plain, "進貨日期", S(""))); }, "「採購日期」日期輸入錯誤!"},
        {"an empty purchase date under a typed number", {},
         [&](PurchaseRulesTest& t) { t.save(with(with(plain, "進貨日期", S("")), "進貨單號", S("X1"))); }, "「採購日期」日期輸入錯誤!"},
        {"a purchase date that is no day", {}, [&](PurchaseRulesTest& t) { t.save(with(plain, "進貨日期", S("1131340"))); },
         "「採購日期」日期輸入錯誤!"},
        {"a purchase date of a year and month alone", {}, [&](PurchaseRulesTest& t) { t.save(with(plain, "進貨日期", S("11312"))); },
         "「採購日期」日期輸入錯誤!"},
        {"an expected date that is no day", {}, [&](PurchaseRulesTest& t) { t.save(with(plain, "預定日期", S("1130230"))); },
         "「預定到貨」日期輸入錯誤!"},
        {"an arrival date that is no day", {}, [&](PurchaseRulesTest& t) { t.save(with(plain, "確認日期", S("1131232"))); },
         "「實際到貨」日期輸入錯誤!"},
        {"an expected date of a year and month alone", {}, [&](PurchaseRulesTest& t) { t.save(with(plain, "預定日期", S("11302"))); },
         "「預定到貨」日期輸入錯誤!"},
        {"an arrival date of a year and month alone", {}, [&](PurchaseRulesTest& t) { t.save(with(plain, "確認日期", S("11312"))); },
         "「實際到貨」日期輸入錯誤!"},
        {"a payment month that is no month", {}, [&](PurchaseRulesTest& t) { t.save(with(plain, "付款年月", S("11313"))); },
         "「付款年月」日期輸入錯誤!"},
        {"no warehouse", {}, [&](PurchaseRulesTest& t) { t.save(with(plain, "倉別", S(""))); }, "[倉別] 欄位不可為空白 !"},
        {"a warehouse that is no warehouse phrase", {}, [&](PurchaseRulesTest& t) { t.save(with(plain, "倉別", S("Z"))); },
         "「倉別」輸入錯誤!"},
        {"no vendor", {}, [&](PurchaseRulesTest& t) { t.save(with(plain, "廠商代號", S(""))); }, "「廠商」欄位不可為空白!"},
        {"an unknown vendor", {}, [&](PurchaseRulesTest& t) { t.save(with(plain, "廠商代號", S("V99"))); }, "「廠商」欄位不可為空白!"},
        {"a kind outside the three", {}, [&](PurchaseRulesTest& t) { t.save(with(plain, "單別", S("銷貨"))); }, "「單別」輸入錯誤!"},
        {"a typed number that is taken", [&](PurchaseRulesTest& t) { t.save(with(plain, "進貨單號", S("1131202001"))); },
         [&](PurchaseRulesTest& t) { t.save(with(plain, "進貨單號", S("1131202001"))); }, "採購單號重複!"},
        {"an edit renumbering onto a taken number", [&](PurchaseRulesTest& t) { t.save(with(plain, "進貨單號", S("1131202002"))); },
         [&](PurchaseRulesTest& t) { t.save(with(t.load(S("1131202002")), "進貨單號", S("1131202001"))); }, "採購單號重複!"},
        {"deleting a purchase with an amount paid on a priced line", [&](PurchaseRulesTest& t) { payLine(t, "1131202001"); },
         [&](PurchaseRulesTest& t) { t.remove(S("1131202001")); }, "有付帳紀錄故無法刪除!"},
        {"an edit removing a line with an amount paid", {},
         [&](PurchaseRulesTest& t) {
             // The first line is the paid one, so the document keeps its second line and would
             // still be a valid purchase.
             DocumentModel d = t.load(S("1131202001"));
             d.removeLine(d.lines().front().number);
             t.save(d);
         },
         "有付帳紀錄故無法刪除!"},
        {"deleting a purchase whose priced line a payment line names, before its amount is written",
         [&](PurchaseRulesTest& t) {
             test::InsertRow(db::conn(), S("付款銷帳明細"), {S("付款單號"), S("序"), S("單號"), S("入庫單號"), S("進貨序")},
                             {S("F1"), 1, S("1131202002"),
                              db::conn().scalar(S("SELECT 入庫單號 FROM 進料入庫明細 WHERE 進貨單號 = '1131202002'")), 2});
         },
         [&](PurchaseRulesTest& t) { t.remove(S("1131202002")); }, "有付帳紀錄故無法刪除!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.setup) k.setup(*this);
        // Taken after the setup, so the comparison covers just what act did.
        const QString before = test::DumpDatabase(c());
        EXPECT_EQ(test::RefusalOf([&] { k.act(*this); }), S(k.message));
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
    // The paid line's quantity may still change: its unpaid neighbour is untouched, the paid line
    // keeps its amount and the difference stays open to be priced.
    DocumentModel d = load(S("1131202001"));
    setQuantity(d, 4);
    // With pricing off, the save has to leave the difference of -2 unpriced, which is why the
    // priced line still shows 6 afterwards.
    EditLogin([&](LoginSettings& s) { s.switches.autoPricing.clear(); });
    save(d);
    EXPECT_EQ(priced(S("1131202001")).front().number(1), 6);
    // 6 reams from the untouched 1131202002 plus the 4 that 1131202001 now has.
    EXPECT_EQ(test::StockBalances(c())[S("倉 P01 A")], 6 + 4);
    expectSound();
}

TEST_F(PurchaseRulesTest, NumbersFollowThePurchaseDateAndIntakeNumbersToo)
{
    QStringList numbers;
    // Two purchases on one day and one on the next: the three-digit counter after the date goes
    // 001, 002 and starts again at 001.
    for (const char* date : {"1131202", "1131202", "1131203"})
        numbers << save(with(pt::purchase("進貨", {{"P01", 1}}), "進貨日期", S(date)));
    EXPECT_EQ(numbers, QStringList({S("1131202001"), S("1131202002"), S("1131203001")}));
    // Every save priced its line into a new intake document, whose number is counted in the same
    // way from its own date.
    QStringList intake;
    for (const db::Row& r : c().query(S("SELECT 入庫單號, 入庫日期 FROM 進料入庫資料 ORDER BY 入庫單號")))
        intake << r.text(0) + S("/") + r.text(1);
    EXPECT_EQ(intake, QStringList({S("1131202001/1131202"), S("1131202002/1131202"), S("1131203001/1131203")}));
}

TEST_F(PurchaseRulesTest, ARenumberedDocumentTakesItsNumberIntoEveryTableThatHoldsIt)
{
    const QString number = save(pt::purchase("進貨", {{"P01", 2}}));
    // The payment is entered before any other purchase exists, so the query without a condition
    // finds this purchase's one priced line.
    test::InsertRow(c(), S("付款銷帳明細"), {S("付款單號"), S("序"), S("單號"), S("入庫單號"), S("進貨序")},
                    {S("F1"), 1, number, c().scalar(S("SELECT 入庫單號 FROM 進料入庫明細")), 1});
    const QString other = save(pt::purchase("進貨", {{"P01", 1}}));
    const QString returned = save(with(pt::purchase("退貨", {{"P01", 1}}), "原進貨單號", number));
    const QString otherReturn = save(with(pt::purchase("退貨", {{"P01", 1}}), "原進貨單號", other));
    // Pricing is still on during this save. The priced line has to move to the new number with the
    // document, or the goods would look unpriced and be priced again.
    save(with(load(number), "進貨單號", S("1131202501")));
    // The return taken over from it names it still; another's return keeps its original.
    EXPECT_EQ(c().scalar(S("SELECT 原進貨單號 FROM 進貨資料 WHERE 進貨單號 = ?"), {returned}).toString(), S("1131202501"));
    EXPECT_EQ(c().scalar(S("SELECT 原進貨單號 FROM 進貨資料 WHERE 進貨單號 = ?"), {otherReturn}).toString(), other);
    // Each table must have rows under the new number and none under the old one, so rows copied
    // instead of moved would be caught.
    for (const char* table : {"進貨明細", "進貨加庫存記錄", "記錄_進貨", "進料入庫明細"}) {
        EXPECT_GT(count(S("SELECT COUNT(*) FROM %1 WHERE 進貨單號 = '1131202501'").arg(S(table))), 0) << table;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM %1 WHERE 進貨單號 = ?").arg(S(table)), {number}), 0) << table;
    }
    EXPECT_EQ(c().scalar(S("SELECT 單號 FROM 付款銷帳明細")).toString(), S("1131202501"));
    // One entry from the first save, carried over to the new number, and one from the renumbering.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM 記錄_進貨 WHERE 進貨單號 = '1131202501'")), 2);
    // Nothing was priced twice.
    EXPECT_EQ(priced(S("1131202501")).size(), 1u);
    expectSound();
}

TEST_F(PurchaseRulesTest, AutomaticPricingTakesTheVendorsListOrTheLinesPricesPerUnit)
{
    // These rows give V01 a price per pound for P02 and a price per unit for P04; V02 gets neither
    // and falls back to other prices.
    c().exec(S("INSERT INTO 廠商牌價明細 (廠商代號, 紙品代號, 日期, 磅價) VALUES ('V01', 'P02', '1130601', 9)"));
    c().exec(S("INSERT INTO 廠商牌價明細_其它 (廠商代號, 紙品代號, 日期, 單價) VALUES ('V01', 'P04', '1130101', 15)"));
    // Worked through for V01, whose tax is 5%: 2 reams and 250 sheets are 2.5; 1000 at 90% is 900;
    // 2.5 × 900 = 2250; tax 112.5 rounds to 113; total 2363. For V02 the discount of 80 is stored
    // but the line's own 750 is the price, not 800. P02 costs 9 + 0.5 = 9.5 a pound and 190 a
    // ream, so 3 reams make 570 and the tax of 28.5 rounds up to 29. For P04 the list's 15 wins
    // over the line's 20.
    const struct {
        const char* name;
        const char* vendor;
        pt::Line line;
        double pound, list, discount, price, subtotal, tax, total;
    } cases[] = {
        {"令 from the list", "V01", {"P01", 2, 250, 750}, 0, 1000, 90, 900, 2250, 113, 2363},
        {"令 without a list row: the product's list, the line's price", "V02", {"P01", 2, 250, 750}, 0, 1000, 80, 750, 1875, 0, 1875},
        {"磅 from the list, plus 每磅加價", "V01", {"P02", 3}, 9.5, 0, 0, 190, 570, 29, 599},
        {"磅 without a list row: 每磅進價 plus 每磅加價", "V02", {"P02", 3}, 8.5, 0, 0, 170, 510, 0, 510},
        {"張 without a list row: counted in sheets", "V01", {"P03", 0, 300, 2}, 0, 2, 100, 2, 600, 30, 630},
        {"another unit from its list", "V01", {"P04", 0, 7, 20}, 0, 0, 0, 15, 105, 5, 110},
        {"another unit without a list row", "V02", {"P04", 0, 7, 20}, 0, 0, 0, 20, 140, 0, 140},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString number = save(pt::purchase("進貨", {k.line}, k.vendor));
        const db::Rows r = c().query(S("SELECT 磅價, 折扣前單價, 折扣, 單價, 小計, 稅額, 合計, 令數, 確認, 規格單位, 單位, 令數1, 紙品代號1 "
                                       "FROM 進料入庫明細 WHERE 進貨單號 = ?"),
                                     {number});
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(std::vector<double>({r[0].number(0), r[0].number(1), r[0].number(2), r[0].number(3), r[0].number(4),
                                       r[0].number(5), r[0].number(6)}),
                  std::vector<double>({k.pound, k.list, k.discount, k.price, k.subtotal, k.tax, k.total}));
        // Column 7 is 令數 and column 11 its copy 令數1.
        EXPECT_EQ(r[0].number(7), r[0].number(11));
        // 規格單位 and 單位 read 令 in all the cases, those counted in sheets or another unit included.
        EXPECT_EQ(r[0].text(8) + r[0].text(9) + r[0].text(10) + r[0].text(12), S("Y令令") + S(k.line.product));
    }
    expectSound();
}

TEST_F(PurchaseRulesTest, ASecondSavePricesNothingAndAccumulationPicksTheVendorsDocumentOfTheMonthAndKind)
{
    const QString first = save(pt::purchase("進貨", {{"P01", 2}, {"P02", 1}}));
    // Nothing is left open to price, so this save must add neither a priced line nor an intake
    // document.
    save(load(first));
    EXPECT_EQ(priced(first).size(), 2u);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM 進料入庫資料")), 1);

    // with 自動批價 still on: accumulation wins
    EditLogin([&](LoginSettings& s) { s.switches.autoPricingAccumulate = S("1"); });
    // An older document of the month with no kind, a newer one of another month and one of V02.
    c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期, 廠商代號, 付款年月, 單別, 總計, 稅額, 稅後金額, 審核) VALUES "
               "('1131130001', '1131130', 'V01', '11312', '', 0, 0, 0, 1), ('1131203009', '1131203', 'V01', '11401', '進貨', 0, 0, 0, 0), "
               "('1131203008', '1131203', 'V02', '11312', '進貨', 0, 0, 0, 0)"));
    // The order matters: the third case finds no document for payment month 11402 and creates
    // 1131215001, and the fourth must then find it, although its own purchase date is a different
    // one.
    const struct {
        const char* name;
        DocumentModel doc;
        const char* target;
    } cases[] = {
        {"a purchase goes into the newest of its kind", pt::purchase("進貨", {{"P01", 1}}), "1131202001"},
        {"a deposit into the newest without a kind", pt::purchase("寄存", {{"P01", 1}}), "1131130001"},
        {"a return of the next month into a new one of its date",
         with(with(pt::purchase("退貨", {{"P01", 1}}), "付款年月", S("11402")), "進貨日期", S("1131215")), "1131215001"},
        {"a second return of that month into it", with(pt::purchase("退貨", {{"P01", 1}}), "付款年月", S("11402")), "1131215001"},
    };
    QStringList numbers;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        numbers << save(k.doc);
        const db::Rows r = priced(numbers.back());
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].text(0), S(k.target));
    }
    // Appended after the highest line; the header keeps its date and approval mark.
    EXPECT_EQ(count(S("SELECT MAX(序) FROM 進料入庫明細 WHERE 入庫單號 = '1131202001'")), 3);
    EXPECT_EQ(c().query(S("SELECT 入庫日期, 審核 FROM 進料入庫資料 WHERE 入庫單號 = '1131130001'")).front().text(1), S("1"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM 進料入庫明細 WHERE 入庫單號 = '1131215001'")), 2);
    // Returns count negative: two of one ream at 900 each.
    EXPECT_EQ(count(S("SELECT 總計 FROM 進料入庫資料 WHERE 入庫單號 = '1131215001'")), -1800);
    // Without a payment month nothing is priced.
    EXPECT_TRUE(priced(save(with(pt::purchase("進貨", {{"P01", 1}}), "付款年月", S("")))).empty());
    // Deleting both returns removes their intake document with its voucher; the other headers
    // without lines stay, as no purchase touched them.
    remove(numbers[2]);
    remove(numbers[3]);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM 進料入庫資料 WHERE 入庫單號 = '1131215001'")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 = '進料1131215001'")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM 進料入庫資料 WHERE 入庫單號 IN ('1131203009', '1131203008')")), 2);
    // The two planted headers have neither lines nor a voucher, so they are taken out before the
    // consistency check.
    c().exec(S("DELETE FROM 進料入庫資料 WHERE 入庫單號 IN ('1131203009', '1131203008')"));
    expectSound();
}

TEST_F(PurchaseRulesTest, TheIntakeVoucherFollowsItsDocumentsAccountsAndDate)
{
    const QString number = save(pt::purchase("進貨", {{"P01", 2.5}}));
    const QString intake = priced(number).front().text(0);
    // Returns the voucher's rows in order of NO. Columns 2 and 3 are the debit account and amount,
    // 4 and 5 the credit side. It is a lambda so that the same query can be run again after each
    // save.
    const auto voucher = [&] {
        return c().query(S("SELECT v.ID, v.DATE, d.借方代號, d.借方金額, d.貸方代號, d.貸方金額, d.借方單號, d.說明 FROM 轉帳傳票作業 v "
                           "JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? ORDER BY d.NO"),
                         {S("進料") + intake});
    };
    db::Rows v = voucher();
    ASSERT_EQ(v.size(), 2u);
    // Row one debits 5201 and credits 2201, row two debits the tax to 1301 and has no credit
    // account.
    EXPECT_EQ(v[0].text(2) + v[0].text(4) + v[1].text(2) + v[1].text(4), S("520122011301"));
    // The sides balance: 2250 for the goods plus 113 tax against 2363 owed.
    EXPECT_EQ(std::vector<double>({v[0].number(3), v[0].number(5), v[1].number(3)}), std::vector<double>({2250, 2363, 113}));
    EXPECT_EQ(v[1].text(6), S("進料") + intake);
    EXPECT_EQ(v[0].text(7), intake + S(",甲紙廠"));
    const QString id = v[0].text(0);

    // Accounts chosen on the intake document and its own date hold when a purchase rebuilds it.
    c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('5202', '進貨折讓'), ('2202', '應付票據')"));
    // No condition is needed, as this is the one intake document so far.
    c().exec(S("UPDATE 進料入庫資料 SET 借方會計科目 = '5202', 貸方會計科目 = '2202', 入庫日期 = '1131201'"));
    DocumentModel d = load(number);
    setQuantity(d, 4);
    // Priced goods keep the purchase's date: a save moving it is refused, the intake left alone.
    const QString before = test::DumpDatabase(c());
    // with changes a copy, so d still has its old date and can be saved below.
    EXPECT_THROW(save(with(d, "進貨日期", S("1131205"))), RuleViolation);
    EXPECT_EQ(test::DumpDatabase(c()), before);
    save(d);
    v = voucher();
    ASSERT_EQ(v.size(), 2u);
    // The voucher keeps its ID when it is rebuilt, so anything that refers to it by ID still finds
    // it.
    EXPECT_EQ(v[0].text(0), id);
    EXPECT_EQ(v[0].text(1), S("1131201"));
    EXPECT_EQ(v[0].text(2) + v[0].text(4), S("52022202"));
    // 4 reams at 900 are 3600, the tax 180 and the total 3780.
    EXPECT_EQ(std::vector<double>({v[0].number(3), v[0].number(5), v[1].number(3)}), std::vector<double>({3600, 3780, 180}));
    expectSound();

    // A vendor without tax: one row. Without automatic vouchers the totals still follow.
    const QString untaxed = save(pt::purchase("進貨", {{"P01", 1, 0, 500}}, "V02"));
    EXPECT_EQ(c().query(S("SELECT d.NO FROM 轉帳傳票作業 v JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ?"),
                        {S("進料") + priced(untaxed).front().text(0)})
                  .size(),
              1u);
    EditLogin([&](LoginSettings& s) { s.switches.noAutoVoucher = S("1"); });
    DocumentModel e = load(number);
    setQuantity(e, 5);
    save(e);
    // 5 × 900 = 4500 reaches the intake document's total, while the voucher stays at the 3600 of
    // the save before.
    EXPECT_EQ(count(S("SELECT 總計 FROM 進料入庫資料 WHERE 入庫單號 = ?"), {intake}), 4500);
    EXPECT_EQ(voucher().front().number(3), 3600);
}

// Without automatic vouchers an intake document keeps its voucher as it was, but one deleted with
// its last priced line, by an edit or by the purchase's delete, takes its voucher along.
TEST_F(PurchaseRulesTest, WithoutAutomaticVouchersAnIntakeDocumentGoneWithItsLastLineTakesItsVoucher)
{
    // Counts vouchers by their number, which is made from the intake number, so it can still be
    // asked after the intake document is gone.
    const auto vouchers = [&](const QString& intake) {
        return count(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 = ?"), {S("進料") + intake});
    };
    const struct {
        const char* name;
        bool byDelete;
    } cases[] = {{"its lines removed in an edit", false}, {"its purchase deleted", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Automatic vouchers have to be on again here, since the previous round ended with them
        // off and both purchases need a voucher to start with.
        EditLogin([&](LoginSettings& s) { s.switches.noAutoVoucher = S(""); });
        const QString kept = save(pt::purchase("進貨", {{"P01", 2}, {"P01", 3}}));
        const QString gone = save(pt::purchase("進貨", {{"P01", 1}}));
        const QString keptIntake = priced(kept).front().text(0), goneIntake = priced(gone).front().text(0);
        ASSERT_EQ(vouchers(keptIntake) + vouchers(goneIntake), 2);
        EditLogin([&](LoginSettings& s) { s.switches.noAutoVoucher = S("1"); });
        DocumentModel trimmed = load(kept);
        // Takes away the 3-ream line and leaves the 2-ream one, so the intake total falls from
        // 4500 to 1800.
        trimmed.removeLine(trimmed.lines().back().number);
        save(trimmed);
        if (k.byDelete) {
            remove(gone);
        } else {
            DocumentModel emptied = load(gone);
            emptied.removeLine(emptied.lines().front().number);
            save(emptied);
        }
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM 進料入庫資料 WHERE 入庫單號 = ?"), {goneIntake}), 0);
        EXPECT_EQ(vouchers(goneIntake), 0);
        // Looks for voucher rows whose header is gone, which a delete of the header alone would
        // leave behind.
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 d WHERE NOT EXISTS (SELECT 1 FROM 轉帳傳票作業 v WHERE v.ID = d.ID)")), 0);
        // The document that stays is re-totalled; its voucher keeps the amounts it had.
        EXPECT_EQ(count(S("SELECT 總計 FROM 進料入庫資料 WHERE 入庫單號 = ?"), {keptIntake}), 1800);
        EXPECT_EQ(count(S("SELECT d.借方金額 FROM 轉帳傳票作業 v JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? AND d.NO = 1"),
                        {S("進料") + keptIntake}),
                  4500);
        // Empties the tables for the next round, detail tables ahead of their headers.
        for (const char* table : {"轉帳傳票作業明細", "轉帳傳票作業", "進料入庫明細", "進料入庫資料", "記錄_進貨", "進貨加庫存記錄", "進貨明細", "進貨資料"})
            c().exec(S("DELETE FROM %1").arg(S(table)));
    }
}

TEST_F(PurchaseRulesTest, AQuantityChangeGoesIntoTheFirstUnpaidPricedLine)
{
    // 20 sheets at 103: an edit to 10 gives 1030, tax 52 and 合計 1082, each rounded by itself.
    const QString number = save(pt::purchase("進貨", {{"P04", 0, 20, 103}}));
    DocumentModel d = load(number);
    DocumentLine& l = *d.line(d.lines().front().number);
    // This product is counted in sheets, so 張 and 令數 change together; setQuantity would write the
    // reams instead.
    l.values[S("張")] = 10;
    l.values[S("令數")] = 10;
    save(d);
    db::Rows r = priced(number);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(std::vector<double>({r[0].number(1), r[0].number(2), r[0].number(3), r[0].number(4), r[0].number(5)}),
              std::vector<double>({10, 103, 1030, 52, 1082}));
    expectSound();

    // One purchase line priced in two intake documents (6 and 4), the second paid: a change goes
    // into the first by its difference; removing the line is refused while one is paid and takes
    // both once none is.
    const QString split = save(pt::purchase("進貨", {{"P01", 10}, {"P02", 1}}));
    const QString first = priced(split).front().text(0);
    // The line of 10 is cut to 6 here and the other 4 go into a second document below, so the
    // purchase line is still priced in full: 6 × 900 = 5400, tax 270, total 5670.
    c().exec(S("UPDATE 進料入庫明細 SET 令數 = 6, 小計 = 5400, 稅額 = 270, 合計 = 5670 WHERE 進貨單號 = ? AND 進貨序 = 1"), {split});
    c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期, 廠商代號, 付款年月, 單別, 審核) VALUES ('1131210001', '1131210', 'V01', '11312', '進貨', 0)"));
    c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 單別, 紙品代號, 令數, 單價, 小計, 稅額, 合計, 已付金額) "
               "VALUES ('1131210001', 1, ?, 1, '進貨', 'P01', 4, 900, 3600, 180, 3780, 3780)"),
           {split});
    // The rows above were written past the save, so both documents are settled to bring them into
    // line before the check.
    SettleIntakeDocuments(c(), {first, S("1131210001")});
    expectSound();
    DocumentModel s = load(split);
    setQuantity(s, 8);
    save(s);
    r = priced(split);
    // Rows 0 and 1 are P01 and P02 in the first document; row 2 is the paid P01 line, since
    // 1131210001 sorts after it.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].number(1) + r[2].number(1), 4 + 4);   // the P01 lines: 6 - 2 in the first, 4 in the paid one
    EXPECT_EQ(r[2].number(1), 4);
    // The rest is calculated again from the new quantity: 4 × 900.
    EXPECT_EQ(r[0].number(3), 3600);
    s = load(split);
    s.removeLine(s.lines().front().number);
    EXPECT_EQ(test::RefusalOf([&] { save(s); }), S("有付帳紀錄故無法刪除!"));
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = 0 WHERE 入庫單號 = '1131210001'"));
    // The refused save changed nothing, so the same model can be saved again once the payment is
    // cleared.
    save(s);
    // P02 is left in the first document; the second one lost its last line and goes together with
    // its voucher.
    EXPECT_EQ(priced(split).size(), 1u);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM 進料入庫資料 WHERE 入庫單號 = '1131210001'")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 = '進料1131210001'")), 0);
    expectSound();
}

// Accumulating into the vendor's newest document, the rest of a line whose priced line there is
// paid (so not repriced) goes into a document of its own: a purchase line stands once in each
// document, and the payment still names exactly its priced line.
TEST_F(PurchaseRulesTest, ThePaidLinesChangeUnderAccumulationGoesIntoADocumentOfItsOwn)
{
    // Accumulation alone prices here, with the plain automatic pricing switched off.
    EditLogin([](LoginSettings& s) {
        s.switches.autoPricing.clear();
        s.switches.autoPricingAccumulate = S("1");
    });
    // One change down and one up from 4 reams: the new document takes -2 in the first round and +2
    // in the second.
    for (const double reams : {2.0, 6.0}) {
        const QString number = save(pt::purchase("進貨", {{"P01", 4}, {"P02", 1}}));
        // Read back and not assumed, because the second round accumulates into a document that the
        // first round left.
        const QString paidIn = priced(number).front().text(0);
        c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = 合計 WHERE 進貨單號 = ? AND 進貨序 = 1"), {number});
        DocumentModel d = load(number);
        setQuantity(d, reams);
        save(d);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM (SELECT 入庫單號 FROM 進料入庫明細 WHERE 進貨單號 = ? GROUP BY 入庫單號, 進貨序 "
                          "HAVING COUNT(*) > 1) x"), {number}), 0) << reams;
        EXPECT_EQ(count(S("SELECT 令數 FROM 進料入庫明細 WHERE 進貨單號 = ? AND 進貨序 = 1 AND 入庫單號 = ?"), {number, paidIn}), 4) << reams;
        // The paid 4 and the difference together must give the purchase quantity: 4 - 2 = 2 and 4
        // + 2 = 6.
        EXPECT_EQ(count(S("SELECT SUM(令數) FROM 進料入庫明細 WHERE 進貨單號 = ? AND 進貨序 = 1"), {number}), reams) << reams;
        EXPECT_EQ(count(S("SELECT COUNT(DISTINCT 入庫單號) FROM 進料入庫明細 WHERE 進貨單號 = ? AND 進貨序 = 1"), {number}), 2) << reams;
        expectSound();
    }
}

TEST_F(PurchaseRulesTest, ColumnsOthersWriteSurviveAnEditAndTheEditLogCountsSaves)
{
    const QString number = save(pt::purchase("進貨", {{"P01", 2}}));
    EXPECT_EQ(c().scalar(S("SELECT 已付金額 FROM 進貨資料")).toString().toDouble(), 0.0);
    // The value check alone would accept NULL, which also converts to 0.
    EXPECT_FALSE(c().scalar(S("SELECT 已付金額 FROM 進貨資料")).isNull());
    c().exec(S("UPDATE 進貨資料 SET 已付金額 = 500, 銷貨單號 = 'S1' WHERE 進貨單號 = ?"), {number});
    DocumentModel edited = load(number);
    // Stands for a form that still holds old values. The save must ignore these two columns but
    // take 備註1 from the same model.
    edited.header[S("已付金額")] = 0;
    edited.header[S("銷貨單號")] = S("");
    edited.header[S("備註1")] = S("改");
    save(edited);
    const db::Row h = c().query(S("SELECT 已付金額, 銷貨單號, 備註1 FROM 進貨資料 WHERE 進貨單號 = ?"), {number}).front();
    EXPECT_EQ(QString::number(h.number(0)) + S("|") + h.text(1) + S("|") + h.text(2), S("500|S1|改"));
    // The stock item takes the line's quantities.
    const db::Row l = c().query(S("SELECT 令1, 張1, 令數1 FROM 進貨明細 WHERE 進貨單號 = ?"), {number}).front();
    EXPECT_EQ(std::vector<double>({l.number(0), l.number(1), l.number(2)}), std::vector<double>({2, 0, 2}));

    const db::Rows log = c().query(S("SELECT 序, 人員, 時間 FROM 記錄_進貨 WHERE 進貨單號 = ? ORDER BY 序"), {number});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].number(0), 2);
    EXPECT_EQ(log[1].text(1), S("王小明"));
    EXPECT_TRUE(log[0].text(2).startsWith(TodayRocDate() + S("-"))) << log[0].text(2).toStdString();
    // Date and dash take 8 characters with a seven-digit date, which leaves 8 for the time.
    EXPECT_EQ(log[0].text(2).size(), 16);

    // A copy is a new document: its own log, nothing paid, its full quantity beside the original's.
    DocumentModel copy = test::AsNewDocument(load(number));
    // Without a number the save gives the copy a new one and does not meet the original's.
    copy.header.remove(S("進貨單號"));
    const QString copied = save(copy);
    EXPECT_EQ(c().query(S("SELECT 序 FROM 記錄_進貨 WHERE 進貨單號 = ?"), {copied}).size(), 1u);
    EXPECT_EQ(count(S("SELECT 已付金額 FROM 進貨資料 WHERE 進貨單號 = ?"), {copied}), 0);
    // 2 reams of the original and 2 of the copy.
    EXPECT_EQ(test::StockBalances(c())[S("倉 P01 A")], 4);
    EXPECT_EQ(priced(copied).size(), 1u);
    expectSound();
}

TEST_F(PurchaseRulesTest, ADuplicateMetWhilePostingIsNotTakenForATakenNumber)
{
    // The index turns a second log row with the same number and 序 into a duplicate key error in
    // the middle of a save. The purchase number itself is free, so reporting it as taken would
    // send the user after the wrong cause.
    c().exec(S("CREATE UNIQUE INDEX 記錄_進貨_唯一 ON 記錄_進貨 (進貨單號, 序)"));
    c().exec(S("INSERT INTO 記錄_進貨 (進貨單號, 序, 人員, 時間) VALUES ('1131202777', 2, '某人', '')"));
    const QString before = test::DumpDatabase(c());
    const QString refusal = test::RefusalOf([&] { save(with(pt::purchase("進貨", {{"P01", 1}}), "進貨單號", S("1131202777"))); });
    // Compares the beginning, as further text may follow the fixed message.
    EXPECT_TRUE(refusal.startsWith(S("採購單的相關資料重複, 無法儲存!"))) << refusal.toStdString();
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// Whatever 令數 a writer hands over (an import, a copy), the save stores, posts and prices that of
// the line's 令, 張 and counting unit (計價單位): 令 + 張 / 500 to three decimals on a 令 line, else 張.
TEST_F(PurchaseRulesTest, ALinesReamCountIsThatOfItsEnteredQuantities)
{
    // 3 + 250 / 500 = 3.5. In the second case 1 + 0.75 / 500 = 1.0015 rounds up to 1.002. P03 is
    // counted in sheets, so its 2 reams do not enter and 300 is stored.
    const struct {
        const char* product;
        double reams, sheets;
        double stored;
    } cases[] = {{"P01", 3, 250, 3.5}, {"P01", 1, 0.75, 1.002}, {"P03", 2, 300, 300}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.product);
        DocumentModel d = pt::purchase("進貨", {{k.product, k.reams, k.sheets}});
        DocumentValues& v = d.line(d.lines().front().number)->values;
        // Two different wrong values, so that storing either of them, or copying one to the other,
        // would show.
        v[S("令數")] = 99;
        v[S("令數1")] = 98;
        const QString number = save(d);
        EXPECT_EQ(count(S("SELECT 令數 FROM 進貨明細 WHERE 進貨單號 = ?"), {number}), k.stored);
        EXPECT_EQ(count(S("SELECT 令數1 FROM 進貨明細 WHERE 進貨單號 = ?"), {number}), k.stored);
        EXPECT_EQ(count(S("SELECT 令數 FROM 進料入庫明細 WHERE 進貨單號 = ?"), {number}), k.stored) << "priced as stored";
        expectSound();
        remove(number);
    }
}

} // namespace
