// The rules of the sales save: refusals leave the database as it was, numbering, a renumbered
// document's number in every table that holds it, automatic pricing with accumulation, the
// columns other documents write, the ship-to memory and the edit log.
#include "SalesTestSupport.h"
#include "support/DocumentEdits.h"
#include "support/EditLogin.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Locks.h"
#include "stock/StockAdjustment.h"

namespace {

class SalesRulesTest : public test::DbTest {
public:
    void SetUp() override
    {
        test::DbTest::SetUp();
        st::prepare(c());
        EditLogin([&](LoginSettings& s) {
            s.switches.autoPricing = S("1");
            s.user.name = S("王小明");
        });
    }
    QString save(const DocumentModel& d) { return SaveDocument(c(), SalesDocument(), d); }
    DocumentModel load(const QString& number) { return *LoadDocument(c(), SalesDocument(), number); }
    void stockIn(const char* product, double quantity, const char* warehouse)
    {
        SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In),
                     [&] {
                         DocumentModel d;
                         d.header[S("入庫日期")] = st::kDate;
                         d.header[S("倉別")] = S(warehouse);
                         d.header[S("單別")] = S("入庫");
                         d.addLine({{S("紙品代號"), S(product)}, {S("數量"), quantity}});
                         return d;
                     }());
    }
    void pay(const QString& salesNumber, double amount)
    {
        c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = ? WHERE 銷貨單號 = ?"), {amount, salesNumber});
    }
};

DocumentModel with(DocumentModel d, const char* column, const QVariant& value)
{
    d.header[S(column)] = value;
    return d;
}

TEST_F(SalesRulesTest, RefusalsLeaveTheDatabaseAsItWas)
{
    const DocumentModel plain = st::sale("銷貨", {{"P01", 6}, {"P01", 5}});
    const struct {
        const char* name;
        std::function<void(SalesRulesTest&)> setup;
        std::function<void(SalesRulesTest&)> act;
        const char* message;
    } cases[] = {
        {"an empty sales date", {}, [&](SalesRulesTest& t) { t.save(with(plain, "銷貨日期", S(""))); }, "「銷貨日期」日期輸入錯誤!"},
        {"a sales date that is no day", {}, [&](SalesRulesTest& t) { t.save(with(plain, "銷貨日期", S("1131340"))); },
         "「銷貨日期」日期輸入錯誤!"},
        {"a sales date of a year and month alone", {}, [&](SalesRulesTest& t) { t.save(with(plain, "銷貨日期", S("11312"))); },
         "「銷貨日期」日期輸入錯誤!"},
        {"a billing month that is no month", {}, [&](SalesRulesTest& t) { t.save(with(plain, "請款年月", S("11313"))); },
         "「請款年月」日期輸入錯誤!"},
        {"no warehouse", {}, [&](SalesRulesTest& t) { t.save(with(plain, "倉別", S(""))); }, "[倉別] 欄位不可為空白 !"},
        {"a warehouse that is no warehouse phrase", {}, [&](SalesRulesTest& t) { t.save(with(plain, "倉別", S("Z"))); },
         "「倉別」輸入錯誤!"},
        {"a line split into a warehouse that is no warehouse phrase", {},
         [&](SalesRulesTest& t) {
             DocumentModel d = plain;
             st::split(*d.line(d.lines().front().number), {{"A", 2}, {"Z", 4}});
             t.save(d);
         },
         "「倉別」輸入錯誤!"},
        {"an unknown customer", {}, [&](SalesRulesTest& t) { t.save(with(plain, "客戶代號", S("C99"))); }, "「客戶」欄位不可為空白!"},
        {"a kind outside the four", {}, [&](SalesRulesTest& t) { t.save(with(plain, "單別", S("寄存"))); }, "「單別」輸入錯誤!"},
        {"a typed number that is taken", [&](SalesRulesTest& t) { t.save(with(plain, "銷貨單號", S("1131202001"))); },
         [&](SalesRulesTest& t) { t.save(with(plain, "銷貨單號", S("1131202001"))); }, "銷貨單號重複!"},
        {"an edit renumbering onto a taken number",
         [&](SalesRulesTest& t) { t.save(with(plain, "銷貨單號", S("1131202002"))); },
         [&](SalesRulesTest& t) { t.save(with(t.load(S("1131202002")), "銷貨單號", S("1131202001"))); }, "銷貨單號重複!"},
        {"a withdrawal beyond the consigned stock, on its second line",
         [&](SalesRulesTest& t) { t.save(st::sale("寄入", {{"P01", 3}})); },
         [&](SalesRulesTest& t) { t.save(st::sale("寄出", {{"P01", 2}, {"P01", 1, 250}})); },
         "明細第 2 筆寄庫庫存不足, 無法儲存!"},
        {"a withdrawal of an item the customer never consigned", {},
         [&](SalesRulesTest& t) { t.save(st::sale("寄出", {{"P02", 0, 1}})); }, "明細第 1 筆寄庫庫存不足, 無法儲存!"},
        {"two lines of one item and warehouse beyond its stock together",
         [&](SalesRulesTest& t) {
             t.stockIn("P01", 10, "A");
             t.stockIn("P01", 20, "B");
         },
         [&](SalesRulesTest& t) {
             EditLogin([&](LoginSettings& s) { s.switches.noShipWithoutStock = S("1"); });
             t.save(plain);
         },
         "第「1 , 2」筆明細庫存數不足!"},
        {"deleting a sale whose priced line has money received",
         [&](SalesRulesTest& t) { t.pay(t.save(with(plain, "銷貨單號", S("1131202009"))), 100); },
         [&](SalesRulesTest& t) { RemoveDocument(db::conn(), SalesDocument(), S("1131202009")); }, "有銷帳紀錄故無法刪除!"},
        {"an edit removing a line with money received",
         {},
         [&](SalesRulesTest& t) {
             DocumentModel d = t.load(S("1131202009"));
             d.removeLine(d.lines().front().number);
             t.save(d);
         },
         "有銷帳紀錄故無法刪除!"},
        {"an edit changing the quantity of a line with money received",
         {},
         [&](SalesRulesTest& t) {
             DocumentModel d = t.load(S("1131202009"));
             d.line(d.lines().back().number)->values[S("令")] = 7;
             t.save(d);
         },
         "明細第 2 筆已有銷帳紀錄, 無法變更數量!"},
        // An invoice backfill holds the amounts of the priced line it names: the line neither goes
        // nor is priced again.
        {"an edit removing a line an invoice backfill names",
         [&](SalesRulesTest& t) {
             t.save(with(plain, "銷貨單號", S("1131202010")));
             db::conn().exec(S("INSERT INTO 補填發票資料 (單號, 客戶代號, 發票號碼) VALUES ('1131202001', 'C01', 'AB12345678')"));
             db::conn().exec(S("INSERT INTO 補填發票明細 (單號, 序, 出庫單號, 銷貨單號, 銷貨序) SELECT '1131202001', 1, 出庫單號, 銷貨單號, 銷貨序 "
                               "FROM 銷貨出庫明細 WHERE 銷貨單號 = '1131202010' AND 銷貨序 = 2"));
         },
         [&](SalesRulesTest& t) {
             DocumentModel d = t.load(S("1131202010"));
             d.removeLine(d.lines().back().number);
             t.save(d);
         },
         "『補填發票號碼』中\r\n包含此筆相關資料, 故無法刪除資料!"},
        {"an edit changing the quantity of a line an invoice backfill names",
         {},
         [&](SalesRulesTest& t) {
             DocumentModel d = t.load(S("1131202010"));
             d.line(d.lines().back().number)->values[S("令")] = 7;
             t.save(d);
         },
         "『補填發票號碼』中\r\n包含明細第 2 筆相關資料, 故無法變更數量!"},
        {"an edit turning a withdrawal a dispatch trip carries into a sale",
         [&](SalesRulesTest& t) {
             t.save(st::sale("寄入", {{"P01", 3}}, "C02"));
             t.save(with(st::sale("寄出", {{"P01", 1}, {"P01", 1}}, "C02"), "銷貨單號", S("1131202019")));
             db::conn().exec(S("UPDATE 寄庫出庫資料 SET 單號 = 'K2' WHERE 銷貨單號 = '1131202019' AND 銷貨序 = 2"));
             db::conn().exec(S("INSERT INTO 運送明細 (運送單號, 序, 銷貨單號, 來源) VALUES ('T1', 1, 'K2', '寄庫')"));
         },
         [&](SalesRulesTest& t) { t.save(with(t.load(S("1131202019")), "單別", S("銷貨"))); },
         "『派車作業系統』中\r\n包含明細第 2 筆的寄庫出庫單「K2」, 故無法儲存!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EditLogin([&](LoginSettings& s) { s.switches.noShipWithoutStock.clear(); });
        if (k.setup) k.setup(*this);
        const QString before = test::DumpDatabase(c());
        EXPECT_EQ(test::RefusalOf([&] { k.act(*this); }), S(k.message));
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
    // Lines that take all a warehouse holds go through, leaving 0.
    EditLogin([&](LoginSettings& s) { s.switches.noShipWithoutStock = S("1"); });
    DocumentModel fits = with(plain, "倉別", S("B"));
    fits.addLine(st::lineValues({"P01", 9}));
    save(fits);
    EXPECT_EQ(test::StockBalances(c()).count(S("倉 P01 B")), 0u);
    EXPECT_EQ(st::broken(c()), QStringList());
}

// The priced line keeps the price it was priced at: a sale's price changed on a line an invoice
// backfill names saves, and the priced line still holds the backfill's amounts.
TEST_F(SalesRulesTest, APriceEditOfABackfilledLineLeavesItsPricedLine)
{
    const QString sale = save(st::sale("銷貨", {{"P01", 6}, {"P01", 5}}));
    c().exec(S("INSERT INTO 補填發票資料 (單號, 客戶代號, 發票號碼) VALUES ('1131202001', 'C01', 'AB12345678')"));
    c().exec(S("INSERT INTO 補填發票明細 (單號, 序, 出庫單號, 銷貨單號, 銷貨序) SELECT '1131202001', 1, 出庫單號, 銷貨單號, 銷貨序 "
               "FROM 銷貨出庫明細 WHERE 銷貨單號 = ? AND 銷貨序 = 2"),
             {sale});
    const auto priced = [&] {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 令數, 單價, 小計, 稅額, 合計 FROM 銷貨出庫明細 WHERE 銷貨單號 = ? ORDER BY 銷貨序"), {sale}))
            out << S("%1 %2 %3 %4 %5").arg(r.number(0)).arg(r.number(1)).arg(r.number(2)).arg(r.number(3)).arg(r.number(4));
        return out;
    };
    const QStringList before = priced();
    ASSERT_EQ(before.size(), 2);
    DocumentModel d = load(sale);
    d.line(d.lines().back().number)->values[S("單價")] = 99;
    save(d);
    EXPECT_EQ(c().scalar(S("SELECT 單價 FROM 銷貨明細 WHERE 銷貨單號 = ? AND 序 = 2"), {sale}).toDouble(), 99);
    EXPECT_EQ(priced(), before);
    EXPECT_EQ(st::broken(c()), QStringList());
}

TEST_F(SalesRulesTest, NumbersFollowTheSalesDateAndTheMonthlySerialSwitch)
{
    const struct {
        const char* monthly;
        std::vector<const char*> expected;
    } cases[] = {{"", {"1131202001", "1131202002", "1131203001"}}, {"1", {"1131202001", "1131202002", "1131203003"}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.monthly);
        c().exec(S("DELETE FROM 銷貨明細"));
        c().exec(S("DELETE FROM 銷貨資料"));
        EditLogin([&](LoginSettings& s) { s.switches.monthlySalesSerial = S(k.monthly); });
        QStringList numbers;
        for (const char* date : {"1131202", "1131202", "1131203"})
            numbers << LoadDocument(c(), SalesDocument(), save(with(st::sale("寄入", {{"P01", 1}}), "銷貨日期", S(date))))
                           ->text(S("銷貨單號"));
        EXPECT_EQ(numbers, QStringList(k.expected.begin(), k.expected.end()));
        RemoveDocument(c(), SalesDocument(), numbers[0]);
        RemoveDocument(c(), SalesDocument(), numbers[1]);
        RemoveDocument(c(), SalesDocument(), numbers[2]);
    }
}

TEST_F(SalesRulesTest, ARenumberedDocumentTakesItsNumberIntoEveryTableThatHoldsIt)
{
    const QString sale = save(st::sale("銷貨", {{"P01", 2}}));
    const QString intake = save(st::sale("寄入", {{"P02", 1}}));
    const QString consignment = c().scalar(S("SELECT 單號 FROM 寄庫入庫資料")).toString();
    // Converted trip lines: a blank or no 來源 carries a sale, 寄庫 with a blank after it the consignment document.
    c().exec(S("INSERT INTO 運送明細 (運送單號, 序, 銷貨單號, 來源) VALUES ('T1', 1, ?, ''), ('T1', 2, ?, '寄庫'), "
               "('T1', 3, ?, ' '), ('T1', 4, ?, NULL), ('T1', 5, ?, '寄庫 ')"),
             {sale, sale, sale, sale, sale});
    test::InsertRow(c(), S("收款銷帳明細"), {S("銷帳單號"), S("序"), S("單號"), S("出庫單號"), S("銷貨序")},
                    {S("R1"), 1, sale, c().scalar(S("SELECT 出庫單號 FROM 銷貨出庫明細 WHERE 銷貨單號 = ?"), {sale}), 1});
    c().exec(S("INSERT INTO 進貨資料 (進貨單號, 銷貨單號) VALUES ('1131202901', ?)"), {sale});
    const QString returned = save(with(st::sale("銷退", {{"P01", 1}}), "原銷貨單號", sale));
    const QString other = save(with(st::sale("銷退", {{"P02", 1}}), "原銷貨單號", intake));
    save(with(load(sale), "銷貨單號", S("1131202501")));
    save(with(load(intake), "銷貨單號", S("1131202502")));
    // The purchase made from the sale still names it, and so do the returns taken over from each.
    EXPECT_EQ(c().scalar(S("SELECT 銷貨單號 FROM 進貨資料")).toString(), S("1131202501"));
    EXPECT_EQ(c().scalar(S("SELECT 原銷貨單號 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {returned}).toString(), S("1131202501"));
    EXPECT_EQ(c().scalar(S("SELECT 原銷貨單號 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {other}).toString(), S("1131202502"));

    for (const char* table : {"銷貨明細", "銷貨扣庫存記錄", "記錄_銷貨", "銷貨出庫明細"})
        EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM %1 WHERE 銷貨單號 = ?").arg(S(table)), {S("1131202501")})) > 0,
                  true)
            << table;
    for (const char* table : {"銷貨明細", "銷貨扣庫存記錄", "記錄_銷貨", "銷貨出庫明細", "寄庫入庫資料"})
        EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM %1 WHERE 銷貨單號 IN (?, ?)").arg(S(table)), {sale, intake})), 0)
            << table;
    QStringList trip;
    for (const db::Row& r : c().query(S("SELECT 銷貨單號 FROM 運送明細 ORDER BY 序"))) trip << r.text(0).trimmed();
    EXPECT_EQ(trip, QStringList({S("1131202501"), sale, S("1131202501"), S("1131202501"), sale}));
    EXPECT_EQ(c().scalar(S("SELECT 單號 FROM 收款銷帳明細")).toString(), S("1131202501"));
    // The consignment document keeps its own number.
    EXPECT_EQ(c().scalar(S("SELECT 單號 FROM 寄庫入庫資料 WHERE 銷貨單號 = '1131202502'")).toString(), consignment);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 記錄_銷貨 WHERE 銷貨單號 = '1131202501'"))), 2);
    EXPECT_EQ(st::broken(c()), QStringList());
}

TEST_F(SalesRulesTest, AccumulatedPricingGoesIntoTheMonthsNewestBillingDocument)
{
    EditLogin([&](LoginSettings& s) { s.switches.autoPricingAccumulate = S("1"); });
    DocumentModel first = st::sale("銷貨", {{"P01", 2.5}});
    DocumentLine& l = *first.line(first.lines().front().number);
    l.values[S("令價加價")] = 10;
    l.values[S("小量加價")] = 5;
    save(first);
    const QString billing = c().scalar(S("SELECT 出庫單號 FROM 銷貨出庫資料")).toString();
    EXPECT_EQ(billing, S("1131202001"));
    const db::Row priced =
        c().query(S("SELECT 令數, 單價, 小計, 稅額, 合計, 序 FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {billing}).front();
    EXPECT_EQ(std::vector<double>({priced.number(0), priced.number(1), priced.number(2), priced.number(3), priced.number(4)}),
              std::vector<double>({2.5, 900, 2599, 130, 2729}));
    const db::Rows voucher = c().query(S("SELECT d.借方代號, d.借方金額, d.貸方代號, d.貸方金額, d.貸方單號 FROM 轉帳傳票作業 v "
                                         "JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? ORDER BY d.NO"),
                                       {S("銷貨") + billing});
    ASSERT_EQ(voucher.size(), 2u);
    EXPECT_EQ(voucher[0].text(0) + voucher[0].text(2) + voucher[1].text(2), S("120141012301"));
    EXPECT_EQ(std::vector<double>({voucher[0].number(1), voucher[0].number(3), voucher[1].number(3)}),
              std::vector<double>({2729, 2599, 130}));
    EXPECT_EQ(voucher[1].text(4), S("銷貨") + billing);
    // Both lines name the billing document and the customer on their credit side; the tax line
    // has no text of its own.
    const db::Rows texts = c().query(S("SELECT d.借方單號, d.說明, d.貸方說明 FROM 轉帳傳票作業 v "
                                       "JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? ORDER BY d.NO"),
                                     {S("銷貨") + billing});
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(QStringList({texts[0].text(0), texts[0].text(1), texts[0].text(2)}),
              QStringList({S("銷貨") + billing, billing + S(",甲紙行"), billing + S(",甲紙行")}));
    EXPECT_EQ(QStringList({texts[1].text(0).trimmed(), texts[1].text(1).trimmed(), texts[1].text(2)}),
              QStringList({S(""), S(""), billing + S(",甲紙行")}));

    const QString voucherId = c().scalar(S("SELECT ID FROM 轉帳傳票作業")).toString();
    save(with(st::sale("銷退", {{"P01", 1}, {"P03", 0, 500, 3}}), "銷貨日期", S("1131215")));
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫資料"))), 1);
    EXPECT_EQ(c().query(S("SELECT 序 FROM 銷貨出庫明細 ORDER BY 序")).size(), 3u);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT MAX(序) FROM 銷貨出庫明細"))), 3);
    // The header keeps its date; the totals count the return negative.
    const db::Row h = c().query(S("SELECT 出庫日期, 總計 FROM 銷貨出庫資料")).front();
    EXPECT_EQ(h.text(0), st::kDate);
    EXPECT_EQ(h.number(1), 2599 - 900 - 3);
    // The voucher keeps its number and the billing date, not the later sale's.
    const db::Row v = c().query(S("SELECT v.ID, v.DATE FROM 轉帳傳票作業 v WHERE v.單號 = ?"), {S("銷貨") + billing}).front();
    EXPECT_EQ(v.text(0), voucherId);
    EXPECT_EQ(v.text(1), st::kDate);
    // Another customer's sale, a 寄出 and a document kept out of pricing price nothing into it.
    save(st::sale("銷貨", {{"P01", 1}}, "C02"));
    save(st::sale("寄入", {{"P01", 5}}));
    save(st::sale("寄出", {{"P01", 1}}));
    save(with(st::sale("銷貨", {{"P01", 1}}), "不批價", 1));
    save(with(st::sale("銷貨", {{"P01", 1}}), "請款年月", S("")));
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫資料"))), 2);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {billing})), 4);
    EXPECT_EQ(st::broken(c()), QStringList());
}

// An edit that changes a line's reams re-prices its unpaid priced line: a ream line with its
// surcharges, a pound line at reams × unit price without them.
TEST_F(SalesRulesTest, AnEditRepricesItsUnpaidPricedLinesAPoundLineWithoutSurcharges)
{
    DocumentModel d = st::sale("銷貨", {{"P01", 2.5}, {"P02", 2}});
    for (const char* product : {"P01", "P02"}) {
        DocumentLine& l = test::LineOfProduct(d, product);
        l.values[S("令價加價")] = 10;
        l.values[S("小量加價")] = 5;
    }
    const QString sale = save(d);
    const auto priced = [&] {
        return c().query(S("SELECT 計價單位, 令數, 單價, 小計 FROM 銷貨出庫明細 WHERE 銷貨單號 = ? ORDER BY 銷貨序"), {sale});
    };
    db::Rows before = priced();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(before[0].text(0).trimmed(), S("令"));
    ASSERT_EQ(before[1].text(0).trimmed(), S("磅"));
    EXPECT_EQ(before[0].number(3), 2599);
    const double poundPrice = before[1].number(2);
    ASSERT_GT(poundPrice, 0);

    DocumentModel e = load(sale);
    test::SetReams(test::LineOfProduct(e, "P01"), 3);
    test::SetReams(test::LineOfProduct(e, "P02"), 4);
    save(e);
    db::Rows after = priced();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].number(1), 3);
    EXPECT_EQ(after[0].number(3), 3119);   // 2700, +10 % 2970, +5 % 3118.5
    EXPECT_EQ(after[1].number(1), 4);
    EXPECT_DOUBLE_EQ(after[1].number(3), std::round(4 * poundPrice));
}

TEST_F(SalesRulesTest, ColumnsOthersWriteSurviveAnEditAndTheEditLogCountsSaves)
{
    DocumentModel d = st::sale("銷貨", {{"P01", 2}});
    d.header[S("廠商代號")] = S("D01");
    d.header[S("廠商簡稱")] = S("丙工廠");
    const QString number = save(d);
    c().exec(S("UPDATE 銷貨資料 SET 發票號碼 = 'AB12345678', 已收金額 = 500, 運送 = 'Y' WHERE 銷貨單號 = ?"), {number});
    DocumentModel edited = load(number);
    edited.header[S("發票號碼")] = S("");
    edited.header[S("已收金額")] = 0;
    edited.header[S("運送")] = S("N");
    edited.header[S("備註1")] = S("改");
    save(edited);
    const db::Row h = c().query(S("SELECT 發票號碼, 已收金額, 運送, 備註1 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {number}).front();
    EXPECT_EQ(h.text(0) + S("|") + QString::number(h.number(1)) + S("|") + h.text(2) + S("|") + h.text(3), S("AB12345678|500|Y|改"));
    // An invoice number the window hands over as typed is written.
    edited = load(number);
    edited.choices[kInvoiceChoice] = S("CD87654321");
    save(edited);
    EXPECT_EQ(c().scalar(S("SELECT 發票號碼 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {number}).toString(), S("CD87654321"));

    // One delivery point for the customer, however often it is saved.
    EXPECT_EQ(c().query(S("SELECT 客戶代號, 代號, 簡稱, 區域 FROM 客戶送貨地點")).size(), 1u);
    EXPECT_EQ(c().scalar(S("SELECT 簡稱 FROM 客戶送貨地點 WHERE 客戶代號 = 'C01' AND 代號 = 'D01'")).toString(), S("丙工廠"));
    const db::Rows log = c().query(S("SELECT 序, 人員, 時間 FROM 記錄_銷貨 WHERE 銷貨單號 = ? ORDER BY 序"), {number});
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].number(0), 3);
    EXPECT_EQ(log[2].text(1), S("王小明"));
    EXPECT_TRUE(log[0].text(2).startsWith(TodayRocDate() + S("-"))) << log[0].text(2).toStdString();
    EXPECT_EQ(log[0].text(2).size(), 16);

    // A copy is a new document: the columns others write start afresh.
    DocumentModel copy = test::AsNewDocument(load(number));
    copy.header.remove(S("銷貨單號"));
    const QString copied = save(copy);
    const db::Row ch = c().query(S("SELECT 發票號碼, 已收金額, 運送 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {copied}).front();
    EXPECT_EQ(ch.text(0) + S("|") + QString::number(ch.number(1)) + S("|") + ch.text(2), S("|0|N"));
    // It posts its full quantity beside the original's.
    EXPECT_EQ(test::StockBalances(c())[S("倉 P01 A")], -4);
    EXPECT_EQ(st::broken(c()), QStringList());
}

TEST_F(SalesRulesTest, ConsignmentCountsAndTakesBackByTheItemsPricingUnit)
{
    const auto balance = [this](const char* item) {
        return db::jetVal(c().scalar(S("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = 'C01' AND 紙品代號 = ?"), {S(item)}));
    };
    // A pound-priced item counts sheets as reams, a sheet-priced one 令 + 張 in its own unit.
    const QString number = save(st::sale("寄入", {{"P02", 2, 250}, {"P03", 1, 300}}));
    EXPECT_EQ(balance("P02"), 2.5);
    EXPECT_EQ(balance("P03"), 301);
    EXPECT_EQ(c().scalar(S("SELECT 計價單位 FROM 寄庫庫存資料 WHERE 紙品代號 = 'P03'")).toString(), S("張"));
    DocumentModel d = load(number);
    d.line(d.lines().back().number)->values[S("張")] = 200;
    save(d);
    EXPECT_EQ(balance("P02"), 2.5);
    EXPECT_EQ(balance("P03"), 201);
    // A withdrawal of nothing needs no balance to draw on.
    RemoveDocument(c(), SalesDocument(), save(st::sale("寄出", {{"P01", 0, 0}})));
    // Withdrawn to exactly nothing, then given back by the delete.
    const QString out = save(st::sale("寄出", {{"P03", 0, 201}}));
    EXPECT_EQ(balance("P03"), 0);
    EXPECT_EQ(c().scalar(S("SELECT 運送 FROM 寄庫出庫資料")).toString(), S("N"));
    RemoveDocument(c(), SalesDocument(), out);
    RemoveDocument(c(), SalesDocument(), number);
    EXPECT_EQ(balance("P02"), 0);
    EXPECT_EQ(balance("P03"), 0);
    EXPECT_EQ(st::broken(c()), QStringList());
}

// An edited withdrawal is checked against the balance with what the stored document took given
// back first, the lines removed in the edit included: a line replaced by another of the same item
// draws on what the removed one gave back, and only an end below nothing is refused.
TEST_F(SalesRulesTest, AnEditedWithdrawalDrawsOnWhatItsRemovedLinesGiveBack)
{
    const auto balance = [this] {
        return db::jetVal(c().scalar(S("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = 'C01' AND 紙品代號 = 'P01'")));
    };
    save(st::sale("寄入", {{"P01", 2, 250}}));
    const QString out = save(st::sale("寄出", {{"P01", 2}}));
    EXPECT_DOUBLE_EQ(balance(), 0.5);
    DocumentModel d = load(out);
    d.removeLine(d.lines().front().number);
    d.addLine(st::lineValues({"P01", 2, 250}));
    save(d);
    EXPECT_DOUBLE_EQ(balance(), 0);
    DocumentModel over = load(out);
    test::SetReams(*over.line(over.lines().front().number), 3);
    try {
        save(over);
        ADD_FAILURE() << "a withdrawal beyond the balance was saved";
    } catch (const RuleViolation& v) {
        EXPECT_EQ(v.text(), S("明細第 1 筆寄庫庫存不足, 無法儲存!"));
    }
    EXPECT_DOUBLE_EQ(balance(), 0);
    EXPECT_EQ(st::broken(c()), QStringList());
}

TEST_F(SalesRulesTest, ASaleLineMarkedForConsignmentKeepsItsDocumentThroughEditsAndDelete)
{
    const auto balance = [this] {
        return db::jetVal(c().scalar(S("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = 'C01' AND 紙品代號 = 'P01'")));
    };
    // The customer buys three reams and leaves them in the trader's care.
    DocumentModel d = st::sale("銷貨", {{"P01", 3}, {"P01", 1}});
    d.line(d.lines().front().number)->choices[kConsignInChoice] = true;
    const QString number = save(d);
    EXPECT_EQ(balance(), 3);
    EXPECT_EQ(c().query(S("SELECT 1 FROM 寄庫入庫資料 WHERE 銷貨單號 = ?"), {number}).size(), 1u);
    EXPECT_EQ(test::StockBalances(c())[S("倉 P01 A")], -4);
    // Loaded again the line carries its mark; an edit of its quantity posts only the difference.
    d = load(number);
    EXPECT_TRUE(d.lines().front().choices.value(kConsignInChoice).toBool());
    EXPECT_FALSE(d.lines().back().choices.value(kConsignInChoice).toBool());
    d.line(d.lines().front().number)->values[S("令")] = 2;
    d.line(d.lines().front().number)->values[S("令數")] = 2;
    save(d);
    EXPECT_EQ(balance(), 2);
    EXPECT_EQ(c().query(S("SELECT 1 FROM 寄庫入庫資料 WHERE 銷貨單號 = ?"), {number}).size(), 1u);
    // Taking out more than is consigned is refused and changes nothing.
    DocumentModel out = st::sale("銷貨", {{"P01", 5}});
    out.line(out.lines().front().number)->choices[kConsignOutChoice] = true;
    const QString before = test::DumpDatabase(c());
    EXPECT_FALSE(test::RefusalOf([&] { save(out); }).isEmpty());
    EXPECT_EQ(test::DumpDatabase(c()), before);
    RemoveDocument(c(), SalesDocument(), number);
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(c().query(S("SELECT 1 FROM 寄庫入庫資料")).size(), 0u);
    EXPECT_EQ(st::broken(c()), QStringList());
}

TEST_F(SalesRulesTest, ASplitKeepsTheDayEachPartLeavesItsWarehouse)
{
    DocumentModel d = st::sale("銷貨", {{"P01", 3}});
    d.line(d.lines().front().number)->choices[kSplitChoice] = QVariantList{
        QVariantMap{{S("倉別"), S("A")}, {S("數量"), 1}, {S("日期"), S("1131205")}},
        QVariantMap{{S("倉別"), S("B")}, {S("數量"), 2}, {S("日期"), S("")}}};
    const QString number = save(d);
    QStringList rows;
    for (const db::Row& r : c().query(S("SELECT 倉別, 日期 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? ORDER BY 倉別"), {number}))
        rows << r.text(0).trimmed() + S(" ") + r.text(1).trimmed();
    EXPECT_EQ(rows, (QStringList{S("A 1131205"), S("B ") + st::kDate}));
    // Read back with its days, and saved again unchanged.
    d = load(number);
    const QVariantList split = d.lines().front().choices.value(kSplitChoice).toList();
    ASSERT_EQ(split.size(), 2);
    EXPECT_EQ(split.front().toMap().value(S("日期")).toString(), S("1131205"));
    save(d);
    EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 銷貨扣庫存記錄 WHERE 倉別 = 'A'")).toString().trimmed(), S("1131205"));
    EXPECT_EQ(st::broken(c()), QStringList());
}

// A line is written once with what the save derives from it: the product sold as its stock item
// when it names none (null or empty), and on a sale or return the copies of its quantities and its
// 已出數量; a consignment document's line keeps what it holds. An edit writes them again.
TEST_F(SalesRulesTest, ALinesStockItemAndQuantityCopiesAreWrittenWithIt)
{
    const struct {
        const char* what;
        const char* kind;
        QVariant item, itemName;
        const char* saved;    // 紙品代號1 紙品名稱1 令1 張1 令數1 已出數量
        const char* edited;   // 令1 張1 令數1 已出數量 after the edit
    } cases[] = {
        {"a sale line naming no stock item", "銷貨", QVariant(), QVariant(), "P01 道林紙 3 100 3.2 3.2", "5 100 5.2 5.2"},
        {"an empty stock item under a name of its own", "銷貨", S(""), S("別名"), "P01 道林紙 3 100 3.2 3.2", "5 100 5.2 5.2"},
        {"a stock item of its own", "銷貨", S("P02"), S("銅版紙"), "P02 銅版紙 3 100 3.2 3.2", "5 100 5.2 5.2"},
        {"a return", "銷退", QVariant(), QVariant(), "P01 道林紙 3 100 3.2 3.2", "5 100 5.2 5.2"},
        {"an intake into consigned stock", "寄入", QVariant(), QVariant(), "P01 道林紙 9 null null 1", "9 null null 1"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        if (QByteArray(k.kind) == "銷貨") stockIn("P02", 10, "A");
        DocumentModel d = st::sale(k.kind, {{"P01", 3, 100}});
        DocumentLine& l = *d.line(d.lines().front().number);
        l.values[S("紙品代號1")] = k.item;
        l.values[S("紙品名稱1")] = k.itemName;
        l.values[S("令1")] = 9;
        l.values[S("已出數量")] = 1;
        const auto [saved, edited] = test::SavedAndEditedLineColumns(
            c(), SalesDocument(), d, {S("紙品代號1"), S("紙品名稱1"), S("令1"), S("張1"), S("令數1"), S("已出數量")});
        EXPECT_EQ(saved, S(k.saved));
        EXPECT_EQ(edited.section(S(" "), 2), S(k.edited));
    }
    EXPECT_EQ(st::broken(c()), QStringList());
}

TEST_F(SalesRulesTest, ADuplicateMetWhilePostingIsNotTakenForATakenNumber)
{
    // A stale edit-log row under the number about to be used, and a key that refuses a second one.
    c().exec(S("CREATE UNIQUE INDEX 記錄_銷貨_唯一 ON 記錄_銷貨 (銷貨單號, 序)"));
    c().exec(S("INSERT INTO 記錄_銷貨 (銷貨單號, 序, 人員, 時間) VALUES ('1131202777', 2, '某人', '')"));
    const QString before = test::DumpDatabase(c());
    const QString refusal = test::RefusalOf([&] { save(with(st::sale("銷貨", {{"P01", 1}}), "銷貨單號", S("1131202777"))); });
    EXPECT_TRUE(refusal.startsWith(S("銷貨單的相關資料重複, 無法儲存!"))) << refusal.toStdString();
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

TEST_F(SalesRulesTest, WithoutAutomaticVouchersTheTotalsStillFollowTheLines)
{
    EditLogin([&](LoginSettings& s) { s.switches.noAutoVoucher = S("1"); });
    const QString number = save(st::sale("銷貨", {{"P01", 2}}));
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT 總計 FROM 銷貨出庫資料"))), 1800);
    DocumentModel d = load(number);
    d.addLine(st::lineValues({"P01", 1}));
    save(d);
    EXPECT_EQ(c().query(S("SELECT 總計 FROM 銷貨出庫資料 ORDER BY 出庫單號")).size(), 2u);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT SUM(總計) FROM 銷貨出庫資料"))), 2700);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業"))), 0);
    RemoveDocument(c(), SalesDocument(), number);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫資料"))), 0);
}

// Without automatic vouchers a billing document keeps its voucher as it was, but one deleted with its
// last priced line, by an edit of its sale or by the sale's delete, takes its voucher along.
TEST_F(SalesRulesTest, WithoutAutomaticVouchersABillingDocumentGoneWithItsLastLineTakesItsVoucher)
{
    const auto count = [&](const QString& sql, const db::Params& p = {}) { return db::jetVal(c().scalar(sql, p)); };
    const auto voucherOf = [&](const QString& sale) {
        const QString billing = c().scalar(S("SELECT MIN(出庫單號) FROM 銷貨出庫明細 WHERE 銷貨單號 = ?"), {sale}).toString();
        return std::pair{billing, S("銷貨") + billing};
    };
    const struct {
        const char* name;
        bool byDelete;
    } cases[] = {{"its lines removed in an edit", false}, {"its sale deleted", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        stockIn("P01", 20, "A");
        const QString kept = save(st::sale("銷貨", {{"P01", 2}, {"P01", 3}}));
        const QString gone = save(st::sale("銷貨", {{"P01", 1}}));
        const auto [keptBilling, keptVoucher] = voucherOf(kept);
        const auto [goneBilling, goneVoucher] = voucherOf(gone);
        ASSERT_EQ(count(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 IN (?, ?)"), {keptVoucher, goneVoucher}), 2);
        const double keptDebit = count(S("SELECT d.借方金額 FROM 轉帳傳票作業 v JOIN 轉帳傳票作業明細 d ON d.ID = v.ID "
                                         "WHERE v.單號 = ? AND d.NO = 1"),
                                       {keptVoucher});
        EditLogin([&](LoginSettings& s) { s.switches.noAutoVoucher = S("1"); });
        DocumentModel trimmed = load(kept);
        trimmed.removeLine(trimmed.lines().back().number);
        save(trimmed);
        if (k.byDelete) {
            RemoveDocument(c(), SalesDocument(), gone);
        } else {
            DocumentModel emptied = load(gone);
            emptied.removeLine(emptied.lines().front().number);
            save(emptied);
        }
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {goneBilling}), 0);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 = ?"), {goneVoucher}), 0);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 d WHERE NOT EXISTS (SELECT 1 FROM 轉帳傳票作業 v WHERE v.ID = d.ID)")), 0);
        // The document that stays is re-totalled; its voucher keeps the amounts it had.
        EXPECT_EQ(count(S("SELECT 總計 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {keptBilling}), 1800);
        EXPECT_EQ(count(S("SELECT d.借方金額 FROM 轉帳傳票作業 v JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? AND d.NO = 1"),
                        {keptVoucher}),
                  keptDebit);
        EditLogin([&](LoginSettings& s) { s.switches.noAutoVoucher = S(""); });
        for (const QString& n : {kept, gone})
            if (count(S("SELECT COUNT(*) FROM 銷貨資料 WHERE 銷貨單號 = ?"), {n}) > 0) RemoveDocument(c(), SalesDocument(), n);
        for (const char* table : {"轉帳傳票作業明細", "轉帳傳票作業"}) c().exec(S("DELETE FROM %1").arg(S(table)));
    }
}

// A sale deleted, or its line removed, takes the billing document it leaves without lines, and only
// that one: another customer's billing document that holds no line (written elsewhere, or its lines
// taken meanwhile) keeps its header and its voucher, which a table-wide purge of line-less headers
// would leave without a document.
TEST_F(SalesRulesTest, OnlyTheBillingDocumentASaleEmptiesGoesWithIt)
{
    const auto count = [&](const QString& sql, const db::Params& p = {}) { return db::jetVal(c().scalar(sql, p)); };
    stockIn("P01", 20, "A");
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 請款年月) VALUES ('B900', ?, 'C02', ?)"), {st::kDate, st::kMonth});
    c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號) VALUES ('V900', ?, '銷貨B900')"), {st::kDate});
    c().exec(S("INSERT INTO 轉帳傳票作業明細 (ID, NO, 借方代號, 借方金額) VALUES ('V900', 1, '1201', 100)"));
    for (bool byDelete : {true, false}) {
        SCOPED_TRACE(byDelete ? "deleted" : "line removed");
        const QString sale = save(st::sale("銷貨", {{"P01", 1}}));
        const QString billing = c().scalar(S("SELECT MIN(出庫單號) FROM 銷貨出庫明細 WHERE 銷貨單號 = ?"), {sale}).toString();
        ASSERT_FALSE(billing.isEmpty());
        if (byDelete) {
            RemoveDocument(c(), SalesDocument(), sale);
        } else {
            DocumentModel emptied = load(sale);
            emptied.removeLine(emptied.lines().front().number);
            save(emptied);
        }
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {billing}), 0);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 = ?"), {S("銷貨") + billing}), 0);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM 銷貨出庫資料 WHERE 出庫單號 = 'B900'")), 1);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE ID = 'V900'")), 1);
    }
}

// Whatever 令數, 數量 and 小計 a writer hands over (an import, a copy), the save stores, deducts and
// prices the figures of the line's 令, 張, 單位 and 單價: 令數 = 令 + 張 / 500 to three decimals on a
// 令 or 磅 line, else 張; 小計 = 單價 x 數量 to two decimals, halves away from zero.
TEST_F(SalesRulesTest, ALinesDerivedFiguresAreThoseOfItsEnteredOnes)
{
    EditLogin([&](LoginSettings& s) { s.switches.noShipWithoutStock.clear(); });
    const struct {
        const char* unit;
        double reams, sheets, price;
        const char* stored;   // 令數 數量 小計 令數1 已出數量, the billing line's 令數
    } cases[] = {
        {"令", 1, 250, 199.95, "1.5 1.5 299.93 1.5 1.5 1.5"},
        {"令", 2, 333, 100, "2.666 2.666 266.6 2.666 2.666 2.666"},
        {"磅", 3, 0.75, 10, "3.002 3.002 30.02 3.002 3.002 3.002"},
        {"張", 4, 300, 1.005, "300 300 301.5 300 300 300"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.unit);
        DocumentModel d = st::sale("銷貨", {{"P01", k.reams, k.sheets, k.price}});
        DocumentValues& v = d.line(d.lines().front().number)->values;
        v[S("單位")] = S(k.unit);
        v[S("令數")] = 99;
        v[S("數量")] = 98;
        v[S("小計")] = 7;
        const QString number = save(d);
        const db::Row r = c().query(S("SELECT d.令數, d.數量, d.小計, d.令數1, d.已出數量, b.令數 FROM 銷貨明細 d "
                                      "JOIN 銷貨出庫明細 b ON b.銷貨單號 = d.銷貨單號 AND b.銷貨序 = d.序 WHERE d.銷貨單號 = ?"),
                                    {number})
                              .front();
        QStringList stored;
        for (int i = 0; i < 6; ++i) stored << NumberToText(r.number(i));
        EXPECT_EQ(stored.join(S(" ")), S(k.stored));
        EXPECT_EQ(st::broken(c()), QStringList()) << "the deduction rows add up to the stored 令數";
        RemoveDocument(c(), SalesDocument(), number);
    }
}

// A new sale shares its customer's billing documents, consignment and ship-to codes with the other
// sales of the customer only when it writes them: one priced by hand that names no ship-to code
// saves while another sale of the customer is under way.
TEST_F(SalesRulesTest, OnTheServerANewSaleWaitsForTheSalesOfItsCustomerOnlyWhenItWritesWhatTheyShare)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine's writers take the file's lock in turn";
    const struct {
        const char* what;
        DocumentModel doc;
        bool waits;
    } cases[] = {
        {"priced by hand", with(st::sale("銷貨", {{"P01", 1}}), "不批價", 1), false},
        {"priced into the customer's billing document", st::sale("銷貨", {{"P01", 1}}), true},
        {"priced by hand, to a ship-to code", with(with(st::sale("銷貨", {{"P01", 1}}), "不批價", 1), "廠商代號", S("S1")), true},
    };
    const int was = db::writeLockWait();
    db::setWriteLockWait(300);
    db::closeCached();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto other = db::open(info);
        db::Transaction held(*other, db::Writes::Declared);
        db::lockKeys(*other, S("客戶"), {S("C01")});
        other->query(S("SELECT 1"));   // what it locks is sent with its next statement
        try {
            save(k.doc);
            EXPECT_FALSE(k.waits) << "saved beside a sale of its customer";
        } catch (const db::Error& e) {
            EXPECT_TRUE(k.waits) << e.what();
            EXPECT_EQ(e.kind(), db::Error::Kind::Busy) << e.what();
        }
        held.rollback();
    }
    db::setWriteLockWait(was);
    db::closeCached();
}

} // namespace
