// The apply of a bulk adjustment of party price lists: the price lists it rewrites, the open lines
// it reprices, the documents it settles, and a failure at any statement leaving nothing behind.
#include "BulkAdjustFixture.h"
#include "DocumentTemplates.h"
#include "FailingConnection.h"
#include "admin/SystemSettings.h"
#include "EditLogin.h"
#include "accounting/Vouchers.h"
#include "db/Batch.h"
#include <algorithm>

using namespace pt;
using namespace pricing;

namespace {

class BulkAdjustTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SeedBulkDocuments(c());
    }

    PartyAdjustResult apply(PartyAdjustment a, std::vector<AdjustedProduct> rows, db::Connection* on = nullptr)
    {
        if (a.adjustmentDate.isEmpty()) a.adjustmentDate = S("1121201");
        return ApplyPartyAdjustment(on ? *on : c(), a, rows, S("2023/12/01 10:00:00"), RealSettlers());
    }
    PartyAdjustment ream(Side side = Side::Sales)
    {
        PartyAdjustment a;
        a.kind = BulkKind::Ream;
        a.side = side;
        a.dateFrom = S("1121101");
        a.dateTo = S("1121130");
        return a;
    }
    QString line(const char* table, const char* doc, int no)
    {
        const bool sale = S(table) == S("銷貨出庫明細");
        const db::Row r = c().query(S("SELECT 折扣前單價, 折扣, 單價, 小計, 稅額, 合計 FROM %1 WHERE %2 = ? AND 序 = ?")
                                        .arg(S(table), sale ? S("出庫單號") : S("入庫單號")),
                                    {S(doc), no})
                              .front();
        QStringList out;
        for (int i = 0; i < 6; ++i) out << r.text(i);
        return out.join(S(" "));
    }
    QString listPrice(const char* table, const char* party)
    {
        const QString t = S(table);
        const db::Row r = c().query(S("SELECT 折扣前令價, 折扣, 折扣後令價, 日期 FROM %1 WHERE %2 = ? AND 紙品代號 = 'R1'")
                                        .arg(t, t.startsWith(S("客戶")) ? S("客戶代號") : S("廠商代號")),
                                    {S(party)})
                              .front();
        return S("%1 %2 %3 %4").arg(r.text(0), r.text(1), r.text(2), r.text(3));
    }
};

TEST_F(BulkAdjustTest, OpenLinesInTheRangeTakeTheNewPriceAndTheirDocumentsAreSettled)
{
    const PartyAdjustResult r = apply(ream(), {{S("R1"), {130, 92.69, 120.5}}});
    // 120.5 x 2.5 = 301.25: 301, tax 15.05: 15, total 316.05: 316 (the total from the net, not 301 + 15).
    EXPECT_EQ(line("銷貨出庫明細", "B1", 1), S("130 92.69 120.5 301 15 316"));
    // A return is repriced like any line (its sign is the re-total's): 120.5, tax 6.025, total 126.525.
    EXPECT_EQ(line("銷貨出庫明細", "B1", 5), S("130 92.69 120.5 121 6 127"));
    EXPECT_EQ(line("銷貨出庫明細", "B2", 1), S("130 92.69 120.5 241 12 253"));
    // Negotiated, received, invoiced, another unit, sold after the range: as they were.
    for (int kept : {2, 3, 4, 7}) EXPECT_EQ(line("銷貨出庫明細", "B1", kept), S("100 100 100 100 5 105")) << kept;
    EXPECT_EQ(line("銷貨出庫明細", "B1", 6), S("100 100 100 1000 50 1050"));
    EXPECT_EQ(line("進料入庫明細", "I1", 1), S("100 100 100 300 15 315"));   // the purchase side is not touched
    EXPECT_EQ(r.linesRepriced, 3);
    EXPECT_EQ(r.invoicedKept, 1);
    EXPECT_EQ(r.documents, (std::set<QString>{S("B1"), S("B2")}));
    // B1: 301 - 121 + 100 x 3 (kept) + 1000 + 100 = 1580 before tax.
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 總計 FROM 銷貨出庫資料 WHERE 出庫單號 = 'B1'")).toDouble(), 1580);
    EXPECT_EQ(CheckSettledDocuments(c()), QStringList());

    // Every customer on file with a row for the product; none is added, the one not on file is left.
    EXPECT_EQ(listPrice("客戶牌價明細_令", "C1"), S("130 92.69 120.5 1121201"));
    EXPECT_EQ(listPrice("客戶牌價明細_令", "C2"), S("130 92.69 120.5 1121201"));
    EXPECT_EQ(listPrice("客戶牌價明細_令", "X9"), S("100 100 100 1120101"));
    EXPECT_EQ(listPrice("廠商牌價明細_令", "V1"), S("100 100 100 1120101"));
    EXPECT_EQ(countRows(c(), S("客戶牌價明細_令")), 3);
    EXPECT_EQ(ReadSystemStamp(c(), S("整批令價調整時間")), S("2023/12/01 10:00:00"));
    EXPECT_EQ(ReadSystemStamp(c(), S("紙品整批令價調整時間")), QString());
}

// The repriced documents' headers and their vouchers carry the new figures: B1's kept lines and
// its return with the repriced ones, B2 from its one line; each voucher kept under its ID.
TEST_F(BulkAdjustTest, TheRepricedDocumentsHeadersAndVouchersTakeTheNewFigures)
{
    EditLogin([](LoginSettings& s) { s.switches.noAutoVoucher = S(""); });
    SettleBillingDocuments(c(), {S("B1"), S("B2")});
    auto voucherIds = [&] {
        QStringList ids;
        for (const db::Row& r : c().query(S("SELECT 單號, ID FROM 轉帳傳票作業 WHERE 單號 IN ('銷貨B1', '銷貨B2') ORDER BY 單號")))
            ids << r.text(0) + S(" ") + r.text(1).trimmed();
        return ids;
    };
    const QStringList before = voucherIds();
    ASSERT_EQ(before.size(), 2);
    apply(ream(), {{S("R1"), {130, 92.69, 120.5}}});
    auto figures = [&](const char* sql) {
        QStringList out;
        for (const db::Row& r : c().query(S(sql))) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << (r.isNull(i) ? S("-") : r.text(i).trimmed());
            out << cells.join(S(" "));
        }
        return out;
    };
    EXPECT_EQ(figures("SELECT 出庫單號, 總計, 稅額, 稅後金額 FROM 銷貨出庫資料 ORDER BY 出庫單號"),
              (QStringList{S("B1 1580 79 1659"), S("B2 241 12 253")}));
    EXPECT_EQ(figures("SELECT h.單號, d.NO, d.借方代號, d.借方金額, d.貸方代號, d.貸方金額 FROM 轉帳傳票作業 h "
                      "JOIN 轉帳傳票作業明細 d ON d.ID = h.ID WHERE h.單號 IN ('銷貨B1', '銷貨B2') ORDER BY h.單號, d.NO"),
              (QStringList{S("銷貨B1 1 1201 1659 4101 1580"), S("銷貨B1 2 - - 2301 79"), S("銷貨B2 1 1201 253 4101 241"),
                           S("銷貨B2 2 - - 2301 12")}));
    EXPECT_EQ(voucherIds(), before);
    // Lines of other documents and of other units are as they were.
    EXPECT_EQ(line("銷貨出庫明細", "B1", 6), S("100 100 100 1000 50 1050"));
    EXPECT_EQ(CheckSettledDocuments(c()), QStringList());
}

// The same adjustment applied again, vouchers on or off, writes the same prices: no line, document,
// voucher or voucher line is added or changed.
TEST_F(BulkAdjustTest, AppliedAgainTheSameAdjustmentChangesNothing)
{
    for (const bool vouchers : {false, true}) {
        SCOPED_TRACE(vouchers ? "vouchers" : "no vouchers");
        EditLogin([&](LoginSettings& s) { s.switches.noAutoVoucher = vouchers ? S("") : S("1"); });
        if (vouchers) SettleBillingDocuments(c(), {S("B1"), S("B2")});
        const std::vector<AdjustedProduct> rows{{S("R1"), {130, 92.69, 120.5}}};
        const PartyAdjustResult first = apply(ream(), rows);
        const QString once = test::DumpDatabase(c());
        const PartyAdjustResult again = apply(ream(), rows);
        EXPECT_EQ(test::DumpDatabase(c()), once);
        EXPECT_EQ(again.documents, first.documents);
        if (vouchers) EXPECT_EQ(CheckSettledDocuments(c()), QStringList());
    }
}

// The products' codes go to a server as one array: codes its literal must quote (a quote, a
// backslash, braces and a comma, the text NULL, a space inside) find their lines as any other.
TEST_F(BulkAdjustTest, ProductCodesAnArrayMustQuoteFindTheirLines)
{
    const QStringList odd{S("R\"2"), S("R\\3"), S("R{4},5"), S("NULL"), S("R 6")};
    std::vector<AdjustedProduct> rows{{S("R1"), {130, 92.69, 120.5}}};
    for (int i = 0; i < odd.size(); ++i) {
        addProduct(c(), odd[i], {{"紙品名稱", S("模造")}, {"廠牌", S("正隆")}, {"類別", S("銅版")}, {"計價單位", S("令")}});
        const QByteArray code = odd[i].toUtf8();
        InsertSeedLine(c(), {"B2", 2 + i, "SA3", "銷貨", code.constData(), "令", 2});
        rows.push_back({odd[i], {130, 92.69, 120.5}});
    }
    rows.push_back({S("R{4}"), {1, 1, 1}});   // a part of a code finds nothing
    const PartyAdjustResult r = apply(ream(), rows);
    for (int i = 0; i < odd.size(); ++i) EXPECT_EQ(line("銷貨出庫明細", "B2", 2 + i), S("130 92.69 120.5 241 12 253")) << odd[i].toStdString();
    EXPECT_EQ(line("銷貨出庫明細", "B2", 1), S("130 92.69 120.5 241 12 253"));
    EXPECT_EQ(r.linesRepriced, 3 + int(odd.size()));
    EXPECT_EQ(CheckSettledDocuments(c()), QStringList());
}

TEST_F(BulkAdjustTest, GradePartyAndDatesNarrowTheAdjustment)
{
    struct Case {
        const char* name;
        Side side;
        const char* grade;
        const char* party;
        const char* from;
        const char* to;
        const char* c1List;   // C1's ream price after the run
        const char* c2List;
        const char* v1List;
        std::set<QString> documents;
    } const cases[] = {
        {"grade A", Side::Sales, "A", "", "1121101", "1121130", "120", "100", "100", {S("B1")}},
        {"grade and another party", Side::Sales, "A", "C2", "1121101", "1121130", "100", "100", "100", {}},
        {"one customer", Side::Sales, "", "C2", "", "1121130", "100", "120", "100", {S("B2")}},
        {"no end date: lists only", Side::Sales, "", "", "1121101", "", "120", "120", "100", {}},
        {"open start takes the later sale too", Side::Sales, "A", "", "", "1121231", "120", "100", "100", {S("B1")}},
        {"vendors ignore a grade", Side::Purchase, "Z", "", "1121101", "1121130", "100", "100", "120", {S("I1")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c().exec(S("UPDATE 客戶牌價明細_令 SET 折扣後令價 = 100"));
        c().exec(S("UPDATE 廠商牌價明細_令 SET 折扣後令價 = 100"));
        PartyAdjustment a = ream(k.side);
        a.grade = S(k.grade);
        a.party = S(k.party);
        a.dateFrom = S(k.from);
        a.dateTo = S(k.to);
        const PartyAdjustResult r = apply(a, {{S("R1"), {120, 100, 120}}});
        EXPECT_EQ(r.documents, k.documents);
        EXPECT_EQ(listPrice("客戶牌價明細_令", "C1").section(' ', 2, 2), S(k.c1List));
        EXPECT_EQ(listPrice("客戶牌價明細_令", "C2").section(' ', 2, 2), S(k.c2List));
        EXPECT_EQ(listPrice("廠商牌價明細_令", "V1").section(' ', 2, 2), S(k.v1List));
        EXPECT_EQ(CheckSettledDocuments(c()), QStringList());
    }
    // The open start reached B1's line sold on 1121215 as well.
    EXPECT_EQ(line("銷貨出庫明細", "B1", 7).section(' ', 2, 2), S("120"));
    // The vendor run: 3 reams at 120 less the 1 returned.
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 總計 FROM 進料入庫資料 WHERE 入庫單號 = 'I1'")).toDouble(), 240);
}

TEST_F(BulkAdjustTest, EachFamilyWritesItsOwnListAndLineColumns)
{
    // Sheets: the 張 list and only the lines priced per 張.
    PartyAdjustment a = ream();
    a.kind = BulkKind::Sheet;
    apply(a, {{S("S1"), {6, 90, 5.4}}});
    EXPECT_EQ(line("銷貨出庫明細", "B1", 6), S("6 90 5.4 54 3 57"));
    EXPECT_EQ(c().scalar(S("SELECT 折扣後張價 FROM 客戶牌價明細_張 WHERE 客戶代號 = 'C1'")).toDouble(), 5.4);
    EXPECT_EQ(ReadSystemStamp(c(), S("整批張價調整時間")), S("2023/12/01 10:00:00"));
    // Pounds: 磅價 and 單價 (the ream price) on 磅 lines only; 折扣前單價 and 折扣 stay.
    c().exec(S("UPDATE 銷貨出庫明細 SET 計價單位 = '磅' WHERE 出庫單號 = 'B2'"));
    addPrice(c(), "客戶牌價明細", S("C2"), S("R1"), {2, 80}, S("1120101"));
    a.kind = BulkKind::Pound;
    apply(a, {{S("R1"), {3.2, 128}}});
    EXPECT_EQ(line("銷貨出庫明細", "B2", 1), S("100 100 128 256 13 269"));
    EXPECT_EQ(c().scalar(S("SELECT 磅價 FROM 銷貨出庫明細 WHERE 出庫單號 = 'B2'")).toDouble(), 3.2);
    EXPECT_EQ(c().scalar(S("SELECT 令價 FROM 客戶牌價明細 WHERE 客戶代號 = 'C2'")).toDouble(), 128);
    // Other units: 單價 of lines in none of 令, 張, 磅.
    c().exec(S("UPDATE 銷貨出庫明細 SET 計價單位 = '支' WHERE 出庫單號 = 'B2'"));
    a.kind = BulkKind::Other;
    apply(a, {{S("R1"), {7.5}}});
    EXPECT_EQ(line("銷貨出庫明細", "B2", 1), S("100 100 7.5 15 1 16"));
    EXPECT_EQ(ReadSystemStamp(c(), S("整批其它調整時間")), S("2023/12/01 10:00:00"));
    EXPECT_EQ(CheckSettledDocuments(c()), QStringList());
}

// A listed row without a product code changes no line and no price list.
TEST_F(BulkAdjustTest, ARowWithoutAProductChangesNothing)
{
    InsertSeedLine(c(), {"B2", 2, "SA3", "銷貨", "", "令", 1});
    addPrice(c(), "客戶牌價明細_令", S("C2"), S(""), {100, 100, 100}, S("1120101"));
    const auto blank = [&] {
        return line("銷貨出庫明細", "B2", 2) + S(" / ") +
               c().query(S("SELECT 折扣後令價, 日期 FROM 客戶牌價明細_令 WHERE 紙品代號 = ''"))[0].text(0) +
               c().query(S("SELECT 折扣後令價, 日期 FROM 客戶牌價明細_令 WHERE 紙品代號 = ''"))[0].text(1);
    };
    const QString before = blank();
    const PartyAdjustResult r = apply(ream(), {{S(""), {130, 92.69, 120.5}}, {S(" "), {130, 92.69, 120.5}}});
    EXPECT_EQ(blank(), before);
    EXPECT_EQ(r.linesRepriced, 0);
}

TEST_F(BulkAdjustTest, NoRowsStampsNothing)
{
    apply(ream(), {});
    EXPECT_EQ(ReadSystemStamp(c(), S("整批令價調整時間")), QString());
}

TEST_F(BulkAdjustTest, AmountsRoundHalvesAwayFromZeroAndTheRateHalvesToEven)
{
    struct Case {
        double price, quantity, rate;
        double subtotal, tax, total;
    } const cases[] = {
        {120.5, 2.5, 5, 301, 15, 316},
        {10.5, 1, 5, 11, 1, 12},
        {100, 1, 4.5, 100, 4, 104},   // rate 4.5 taken as 4
        {100, 1, 5.5, 100, 6, 106},   // rate 5.5 taken as 6
        {-10.5, 1, 0, -11, 0, -11},
    };
    for (const Case& k : cases) {
        const RepricedAmounts m = RepriceAmounts(k.price, k.quantity, k.rate);
        EXPECT_EQ(m.subtotal, k.subtotal) << k.price << " " << k.rate;
        EXPECT_EQ(m.tax, k.tax) << k.price << " " << k.rate;
        EXPECT_EQ(m.total, k.total) << k.price << " " << k.rate;
    }
}

// Many products given one price are written together: for every filter and side, the price lists
// must end as writing each listed product in turn leaves them (a product listed twice keeping its last
// prices, fewer prices than columns padded with 0, a customer no longer on file or of another grade,
// or another party, left alone).
TEST_F(BulkAdjustTest, ProductsSharingTheirPricesEndAsWrittenOneByOne)
{
    std::vector<AdjustedProduct> rows;
    for (int i = 0; i < 40; ++i) {
        const QString product = S("Q%1").arg(i, 2, 10, QLatin1Char('0'));
        for (const char* party : {"C1", "C2", "X9"}) addPrice(c(), "客戶牌價明細_令", S(party), product, {100, 100, 100}, S("1120101"));
        addPrice(c(), "廠商牌價明細_令", S("V1"), product, {100, 100, 100}, S("1120101"));
        // 36 at one price, the others each their own; Q05 again at last with other prices, Q07 short.
        rows.push_back({product, i < 36 ? std::vector<double>{130, 92.5, 120.25} : std::vector<double>{140.0 + i, 90, 126}});
    }
    rows[7].prices = {131};
    rows.push_back({S("Q05"), {150, 80, 120}});
    rows.push_back({S("R1"), {130, 92.5, 120.25}});
    rows.push_back({S("NONE"), {130, 92.5, 120.25}});   // a product without price lists
    const struct {
        Side side;
        const char *grade, *party, *table, *partyColumn;
    } cases[] = {
        {Side::Sales, "", "", "客戶牌價明細_令", "客戶代號"},
        {Side::Sales, "B", "", "客戶牌價明細_令", "客戶代號"},
        {Side::Sales, "", "C1", "客戶牌價明細_令", "客戶代號"},
        {Side::Purchase, "", "", "廠商牌價明細_令", "廠商代號"},
        {Side::Purchase, "", "V9", "廠商牌價明細_令", "廠商代號"},
    };
    for (const auto& x : cases) {
        SCOPED_TRACE(std::string(x.table) + " " + x.grade + " " + x.party);
        const QString listed = S("SELECT %1, 紙品代號, 折扣前令價, 折扣, 折扣後令價, 日期 FROM %2 ORDER BY %1, 紙品代號").arg(S(x.partyColumn), S(x.table));
        auto dump = [&] {
            QStringList out;
            for (const db::Row& r : c().query(listed)) out << S("%1 %2 %3 %4 %5 %6").arg(r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5));
            return out;
        };
        const QStringList before = dump();
        QStringList expected;
        {
            db::Transaction tx(c());
            QString sql = S("UPDATE %1 SET 折扣前令價 = ?, 折扣 = ?, 折扣後令價 = ?, 日期 = ? WHERE 紙品代號 = ?").arg(S(x.table));
            if (x.side == Side::Sales)
                sql += S(" AND EXISTS (SELECT 1 FROM 客戶資料 k WHERE k.客戶代號 = 客戶牌價明細_令.客戶代號%1)").arg(*x.grade ? S(" AND k.等級 = ?") : S(""));
            if (*x.party) sql += S(" AND %1 = ?").arg(S(x.partyColumn));
            for (const AdjustedProduct& r : rows) {
                db::Params p;
                for (size_t i = 0; i < 3; ++i) p.emplace_back(i < r.prices.size() ? r.prices[i] : 0.0);
                p.insert(p.end(), {S("1121201"), r.product});
                if (x.side == Side::Sales && *x.grade) p.emplace_back(S(x.grade));
                if (*x.party) p.emplace_back(S(x.party));
                c().exec(sql, p);
            }
            expected = dump();
            tx.rollback();
        }
        EXPECT_EQ(expected == before, S(x.party) == S("V9")) << "the case writes something";
        PartyAdjustment a = ream(x.side);
        a.grade = S(x.grade);
        a.party = S(x.party);
        a.dateTo = S("");   // the price lists alone
        db::Transaction tx(c());
        apply(a, rows);
        EXPECT_EQ(dump(), expected);
        tx.rollback();
    }
}

TEST_F(BulkAdjustTest, AFailureAtAnyStatementLeavesEverythingAsItWas)
{
    const QString before = test::DumpDatabase(c());
    for (int failAt = 1;; ++failAt) {
        test::FailingConnection failing(c(), failAt);
        try {
            apply(ream(), {{S("R1"), {130, 92.69, 120.5}}}, &failing);
        } catch (const std::exception&) {
            ASSERT_TRUE(failing.failed()) << failAt;
            ASSERT_EQ(test::DumpDatabase(c()), before) << "failing at " << failAt << ": " << failing.lastStatement().toStdString();
            continue;
        }
        EXPECT_GT(failAt, 5);
        break;
    }
    EXPECT_EQ(CheckSettledDocuments(c()), QStringList());
}

// Settling documents one at a time, as each save settles its own: what the set-wide settle must write.
const DocumentSettlers kEachInTurn{[](db::Connection& c, const std::set<QString>& numbers) {
                                       for (const QString& n : numbers) SettleBillingDocuments(c, {n});
                                   },
                                   [](db::Connection& c, const std::set<QString>& numbers) {
                                       for (const QString& n : numbers) SettleIntakeDocuments(c, {n});
                                   }};

class SetWideSettleTest : public BulkAdjustTest {
protected:
    void SetUp() override
    {
        BulkAdjustTest::SetUp();
        EditLogin([](LoginSettings& s) { s.switches.noAutoVoucher = S(""); });
        // B4 and I2 settled before B3, so that B3's voucher is the day's highest.
        c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 客戶簡稱, 請款年月, 總計, 稅額, 稅後金額, 審核, 已收金額) "
                   "VALUES ('B3', '1121130', 'C1', '甲商', '11211', 0, 0, 0, 0, 0), ('B4', '1121130', 'C2', '乙商', '11211', 0, 0, 0, 0, 0), "
                   "('B5', '1121130', 'C1', '甲商', '11211', 0, 0, 0, 0, 0)"));
        c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期, 廠商代號, 廠商簡稱, 付款年月, 總計, 稅額, 稅後金額, 單別, 審核) "
                   "VALUES ('I2', '1121130', 'V1', '紙廠', '11211', 0, 0, 0, '進貨', 0), ('I3', '1121130', 'V1', '紙廠', '11211', 0, 0, 0, '進貨', 0)"));
        for (const SeedLine& l : {SeedLine{"B3", 1, "SA1", "銷貨", "R1", "令", 1}, SeedLine{"B4", 1, "SA3", "銷貨", "R1", "令", 1},
                                  SeedLine{"I2", 1, "PA1", "進貨", "R1", "令", 2}})
            InsertSeedLine(c(), l);
        SettleBillingDocuments(c(), {S("B4")});
        SettleIntakeDocuments(c(), {S("I2")});
        SettleBillingDocuments(c(), {S("B3")});
        // A second product on B1 (the document is touched twice), C2 at another rate.
        addProduct(c(), S("R2"), {{"紙品名稱", S("模造")}, {"廠牌", S("正隆")}, {"類別", S("銅版")}, {"計價單位", S("令")}});
        for (const char* party : {"C1", "C2"}) addPrice(c(), "客戶牌價明細_令", S(party), S("R2"), {100, 100, 100}, S("1120101"));
        c().exec(S("UPDATE 客戶資料 SET 發票稅率 = '10' WHERE 客戶代號 = 'C2'"));
        InsertSeedLine(c(), {"B1", 8, "SA1", "銷貨", "R2", "令", 3});
    }

    // Every table after `run`, the run then taken back.
    QString dumpAfter(const std::function<void()>& run)
    {
        db::Transaction tx(c());
        run();
        const QString out = test::DumpDatabase(c());
        tx.rollback();
        return out;
    }

    // R1 and R2 adjusted on the side with `reference`'s settle and with the set-wide one: the same
    // tables afterwards, the same documents settled and lines repriced.
    void expectAdjustmentSettledAsBy(const DocumentSettlers& reference, Side side)
    {
        const std::vector<AdjustedProduct> rows{{S("R1"), {130, 92.69, 120.5}}, {S("R2"), {200, 90, 180}}};
        PartyAdjustment a = ream(side);
        a.adjustmentDate = S("1121201");
        PartyAdjustResult byReference, setWide;
        const QString expected = dumpAfter([&] { byReference = ApplyPartyAdjustment(c(), a, rows, S("2023/12/01 10:00:00"), reference); });
        const QString got = dumpAfter([&] { setWide = ApplyPartyAdjustment(c(), a, rows, S("2023/12/01 10:00:00"), RealSettlers()); });
        EXPECT_EQ(got, expected);
        EXPECT_EQ(setWide.documents, byReference.documents);
        EXPECT_EQ(setWide.linesRepriced, byReference.linesRepriced);
        EXPECT_FALSE(setWide.documents.empty());
    }

    QString voucherOf(const char* source)
    {
        return c().scalar(S("SELECT COALESCE(MIN(ID), '') FROM 轉帳傳票作業 WHERE 單號 = ?"), {S(source)}).toString().trimmed();
    }
};

TEST_F(SetWideSettleTest, SettlingASetWritesWhatSettlingEachDocumentInTurnWrites)
{
    const QString b3Voucher = voucherOf("銷貨B3");
    ASSERT_FALSE(b3Voucher.isEmpty());
    // B3 emptied, B4 cancelled to 0 by a return, B5 and I3 new without a voucher, B1 changed, I1 emptied.
    c().exec(S("DELETE FROM 銷貨出庫明細 WHERE 出庫單號 = 'B3'"));
    InsertSeedLine(c(), {"B4", 2, "SA3", "銷退", "R1", "令", 1});
    InsertSeedLine(c(), {"B5", 1, "SA1", "銷貨", "R2", "令", 4});
    c().exec(S("UPDATE 銷貨出庫明細 SET 小計 = 333, 稅額 = 17, 合計 = 349 WHERE 出庫單號 = 'B1' AND 序 = 1"));
    c().exec(S("DELETE FROM 進料入庫明細 WHERE 入庫單號 = 'I1'"));
    InsertSeedLine(c(), {"I3", 1, "PA1", "退貨", "R1", "令", 1});
    InsertSeedLine(c(), {"I3", 2, "PA1", "進貨", "R1", "令", 3});
    const std::set<QString> billing{S("B1"), S("B2"), S("B3"), S("B4"), S("B5"), S("B9")}, intake{S("I1"), S("I2"), S("I3")};
    for (const char* voucherSwitch : {"", "1"}) {
        SCOPED_TRACE(voucherSwitch);
        EditLogin([&](LoginSettings& s) { s.switches.noAutoVoucher = S(voucherSwitch); });
        const QString inTurn = dumpAfter([&] {
            kEachInTurn.billing(c(), billing);
            kEachInTurn.intake(c(), intake);
        });
        const QString setWide = dumpAfter([&] {
            SettleBillingDocuments(c(), billing);
            SettleIntakeDocuments(c(), intake);
        });
        EXPECT_EQ(setWide, inTurn);
    }
    // The edges were reached: the emptied documents are gone with their vouchers, the cancelled one
    // keeps no voucher, and B5 takes the number B3's voucher freed, as it does in turn.
    EditLogin([](LoginSettings& s) { s.switches.noAutoVoucher = S(""); });
    SettleBillingDocuments(c(), billing);
    SettleIntakeDocuments(c(), intake);
    EXPECT_EQ(countRows(c(), S("銷貨出庫資料"), S("出庫單號 = 'B3'")), 0);
    EXPECT_EQ(countRows(c(), S("進料入庫資料"), S("入庫單號 = 'I1'")), 0);
    EXPECT_EQ(voucherOf("銷貨B3"), QString());
    EXPECT_EQ(voucherOf("銷貨B4"), QString());
    EXPECT_EQ(voucherOf("進料I1"), QString());
    EXPECT_EQ(voucherOf("銷貨B5"), b3Voucher);
    EXPECT_FALSE(voucherOf("進料I3").isEmpty());
    EXPECT_EQ(CheckSettledDocuments(c()), QStringList());
}

TEST_F(SetWideSettleTest, AnAdjustmentSettlesItsDocumentsAsSettlingEachInTurnDoes)
{
    struct Case {
        const char* name;
        Side side;
        const char* voucherSwitch;
    } const cases[] = {{"sales", Side::Sales, ""}, {"purchases", Side::Purchase, ""}, {"sales without vouchers", Side::Sales, "1"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EditLogin([&](LoginSettings& s) { s.switches.noAutoVoucher = S(k.voucherSwitch); });
        expectAdjustmentSettledAsBy(kEachInTurn, k.side);
    }
}

// Each document's voucher written afresh, as the settle did before it kept a voucher under its ID:
// removed with its lines, written as a new one and given its old ID back.
const DocumentSettlers kAfresh{[](db::Connection& c, const std::set<QString>& numbers) {
                                   for (const QString& n : numbers) {
                                       const QString kept = FindAutomaticVoucher(c, kVoucherTagSales, n);
                                       RemoveAutomaticVoucher(c, kVoucherTagSales, n);
                                       SettleBillingDocuments(c, {n});
                                       const QString fresh = FindAutomaticVoucher(c, kVoucherTagSales, n);
                                       if (kept.isEmpty() || fresh.isEmpty() || fresh == kept) continue;
                                       c.exec(S("UPDATE 轉帳傳票作業 SET ID = ? WHERE ID = ?"), {kept, fresh});
                                       c.exec(S("UPDATE 轉帳傳票作業明細 SET ID = ? WHERE ID = ?"), {kept, fresh});
                                   }
                               },
                               {}};

TEST_F(SetWideSettleTest, AnAdjustmentKeepsEachVoucherUnderItsIdAsWritingItAfreshWould)
{
    // C3 at 10 % without a price list row; B6's line of R1 is repriced all the same.
    addCustomer(c(), S("C3"), S("丙商"), S("A"));
    c().exec(S("UPDATE 客戶資料 SET 發票稅率 = '10' WHERE 客戶代號 = 'C3'"));
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號) VALUES ('SA4', '1121120', 'C3')"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 客戶簡稱, 請款年月, 總計, 稅額, 稅後金額, 審核, 已收金額) "
               "VALUES ('B6', '1121130', 'C3', '丙商', '11211', 0, 0, 0, 0, 0)"));
    InsertSeedLine(c(), {"B6", 1, "SA4", "銷貨", "R1", "令", 1.5});
    InsertSeedLine(c(), {"B6", 2, "SA4", "銷退", "R2", "令", 0.5});
    // Every document with a voucher of its own; B2's approved, B6's with a line more than it books.
    SettleBillingDocuments(c(), {S("B1"), S("B2"), S("B3"), S("B4"), S("B6")});
    c().exec(S("UPDATE 轉帳傳票作業 SET 審單 = 'V' WHERE 單號 = '銷貨B2'"));
    c().exec(S("INSERT INTO 轉帳傳票作業明細 (借方代號, 借方科目, 借方金額, 貸方代號, 貸方科目, 貸方金額, ID, NO) "
               "VALUES ('1201', '應收帳款', 5, '4101', '銷貨收入', 5, ?, 9)"),
             {voucherOf("銷貨B6")});
    expectAdjustmentSettledAsBy(kAfresh, Side::Sales);
    PartyAdjustment a = ream();
    a.adjustmentDate = S("1121201");
    const PartyAdjustResult r = ApplyPartyAdjustment(c(), a, {{S("R1"), {130, 92.69, 120.5}}, {S("R2"), {200, 90, 180}}},
                                                     S("2023/12/01 10:00:00"), RealSettlers());
    EXPECT_EQ(r.documents, (std::set<QString>{S("B1"), S("B2"), S("B3"), S("B4"), S("B6")}));
    EXPECT_EQ(CheckSettledDocuments(c()), QStringList());
}

// The re-total shows its progress only when it has documents to settle: an adjustment that reprices
// no line (no end date) leaves the progress as the repricing of the rows left it.
TEST_F(BulkAdjustTest, TheReTotalShowsProgressOnlyForDocumentsItSettles)
{
    struct Case {
        const char* dateTo;
        std::vector<std::pair<int, int>> settling;   // the re-total's progress: value, maximum
    } const cases[] = {{"", {}}, {"1121130", {{0, 2}, {2, 2}}}};
    for (const Case& k : cases) {
        PartyAdjustment a = ream();
        a.dateTo = S(k.dateTo);
        a.adjustmentDate = S("1121201");
        std::vector<std::pair<int, int>> settling;
        int rows = 0;
        ApplyPartyAdjustment(c(), a, {{S("R1"), {130, 92.69, 120.5}}}, S("2023/12/01 10:00:00"), RealSettlers(),
                             [&](int stage, int value, int maximum) {
                                 if (stage == 2) settling.emplace_back(value, maximum);
                                 if (stage == 0) ++rows;
                             });
        EXPECT_EQ(settling, k.settling) << k.dateTo;
        EXPECT_EQ(rows, 1) << k.dateTo;
    }
}

// An intake line without a paid amount (none stored, as a converted line may hold) is not known to
// be unpaid: the vendor apply leaves it at its price; the line paid 0 takes the new one.
TEST_F(BulkAdjustTest, AnIntakeLineWithoutAPaidAmountKeepsItsPrice)
{
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = NULL WHERE 入庫單號 = 'I1' AND 序 = 1"));
    const PartyAdjustResult r = apply(ream(Side::Purchase), {{S("R1"), {130, 92.69, 120.5}}});
    EXPECT_EQ(line("進料入庫明細", "I1", 1), S("100 100 100 300 15 315"));
    EXPECT_EQ(line("進料入庫明細", "I1", 2).section(' ', 0, 3), S("130 92.69 120.5 121"));
    EXPECT_EQ(r.linesRepriced, 1);
    EXPECT_EQ(listPrice("廠商牌價明細_令", "V1"), S("130 92.69 120.5 1121201"));
    // The intake's total: 300 kept less the 121 returned.
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 總計 FROM 進料入庫資料 WHERE 入庫單號 = 'I1'")).toDouble(), 179);
}

TEST_F(BulkAdjustTest, TheOpenLinesAreFoundAmongTheLinesNothingIsReceivedOn)
{
    PartyAdjustment a = ream();
    const QStringList sent = test::StatementsSent(c(), [&] { apply(a, {{S("R1"), {130, 92.69, 120.5}}}); });
    const auto read = std::find_if(sent.begin(), sent.end(), [](const QString& sql) { return sql.startsWith(S("SELECT")) && sql.contains(S("銷貨出庫明細 d")); });
    ASSERT_NE(read, sent.end());
    // A server is sent the products as one array.
    const db::Params params{c().engine() == db::Engine::Postgres ? db::textArray({S("R1")}) : S("R1"), a.dateFrom, a.dateTo};
    const QString plan = test::QueryPlan(c(), *read, params);
    EXPECT_TRUE(plan.contains(S("銷貨出庫明細_未收款_紙品代號"))) << plan.toStdString();
}

} // namespace
