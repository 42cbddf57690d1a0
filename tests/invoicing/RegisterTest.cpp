// The VAT registers and allowances without windows: keys, checks, signed quantities, sums, the
// allowance amounts, the templates every document gets, and the listings' totals.
#include "DocumentTemplates.h"
#include "support/EditLogin.h"
#include "InvoiceTest.h"
#include "ReportCapture.h"
#include "common/core/RuleViolation.h"
#include "db/Batch.h"
#include "invoicing/Allowances.h"
#include "invoicing/InvoiceListings.h"
#include "invoicing/InvoiceRegister.h"
#include "invoicing/InvoiceStock.h"
#include "invoicing/TaxRegisterDialog.h"
#include "invoicing/frm發票庫存表.h"
#include "common/DatePanel.h"
#include "common/core/WorkTable.h"
#include "common/ResultGrid.h"
#include "invoicing/AllowanceForm.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace it {
namespace {

// A register entry of party `party`: lines (product, quantity, price), tax at 5 %.
DocumentModel registerEntry(const PartySide& side, const QString& number, const QString& kind, const QString& party,
                            const std::vector<std::tuple<QString, double, double>>& lines, const QString& date = S("1131115"))
{
    DocumentModel d;
    d.header[S("發票號碼")] = number;
    d.header[S("單別")] = kind;
    d.header[S("發票日期")] = date;
    d.header[S("發票月份")] = S("1131112");
    d.header[side.codeColumn()] = party;
    d.header[side.nameColumn()] = party.isEmpty() ? QString() : S("名") + party;
    double net = 0;
    for (const auto& [product, quantity, price] : lines) {
        d.addLine({{S("產品代號"), product}, {S("產品名稱"), S("品") + product}, {S("數量"), quantity}, {S("單位"), S("令")},
                   {S("單價"), price}, {S("金額"), quantity * price}});
        net += quantity * price;
    }
    d.header[S("稅額")] = std::round(net * 0.05);
    return d;
}

DocumentModel allowance(const PartySide& side, const QString& party, const std::vector<std::tuple<QString, double, double>>& lines)
{
    DocumentModel d;
    d.header[S("作業日期")] = S("1131115");
    d.header[side.codeColumn()] = party;
    d.header[side.nameColumn()] = S("名") + party;
    for (const auto& [number, quantity, price] : lines) {
        const AllowanceAmounts a = AllowanceFromQuantity(quantity, price);
        d.addLine({{S("發票號碼"), number}, {S("發票年月"), S("1131112")}, {S("發票日期"), S("1131115")}, {S("產品代號"), S("P01")},
                   {S("產品名稱"), S("道林紙")}, {S("數量"), quantity}, {S("單價"), price}, {S("折讓金額"), a.amount},
                   {S("營業稅額"), a.tax}, {S("營業金額"), a.total}});
    }
    return d;
}

class RegisterTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addCustomer(c(), S("C01"), S("大同"));
        addCustomer(c(), S("C02"), S("中華"));
        addVendor(c(), S("V01"), S("永豐"));
        addVendor(c(), S("V10"), S("華紙"));
    }
};

TEST_F(RegisterTest, KeysKindsAndSignedQuantities)
{
    for (const PartySide& side : {kCustomerSide, kVendorSide}) {
        SCOPED_TRACE(side.word().toStdString());
        const QString party = side.customer ? S("C01") : S("V01");
        EXPECT_EQ(SaveRegisterEntry(c(), side, registerEntry(side, S("AB12345678"), side.saleKind(), party, {{S("P01"), 3, 100}})),
                  S("AB12345678") + side.saleKind());
        EXPECT_EQ(SaveRegisterEntry(c(), side, registerEntry(side, S("AB12345678"), side.allowanceKind(), party, {{S("P01"), 3, 10}})),
                  S("AB12345678") + side.allowanceKind());
        EXPECT_THROW(SaveRegisterEntry(c(), side, registerEntry(side, S("AB12345678"), side.saleKind(), party, {})), db::Error);
        const db::Rows q = c().query(S("SELECT h.單別, d.數量, d.%1 FROM %2 h JOIN %3 d ON d.單號 = h.單號 ORDER BY h.單別")
                                         .arg(side.signedQuantityColumn(), side.registerTable(), side.registerLineTable()));
        ASSERT_EQ(q.size(), 2);
        for (const db::Row& r : q) EXPECT_EQ(r.number(2), r.text(0) == side.allowanceKind() ? -3 : 3) << r.text(0).toStdString();
        // The net follows the lines, the total the net and the tax as typed.
        DocumentModel d = registerEntry(side, S("AB00000001"), side.saleKind(), party, {{S("P01"), 1, 100.4}, {S("P02"), 1, 200}});
        d.header[S("合計")] = 1;
        d.header[S("稅額")] = 16;
        d.header[S("總計")] = 2;
        const QString key = SaveRegisterEntry(c(), side, d);
        const db::Row h = c().query(S("SELECT 合計, 稅額, 總計 FROM %1 WHERE 單號 = ?").arg(side.registerTable()), {key})[0];
        EXPECT_EQ(h.number(0), 300);
        EXPECT_EQ(h.number(1), 16);
        EXPECT_EQ(h.number(2), 316);
        // A new number moves the header and every line.
        DocumentModel edit = *LoadDocument(c(), RegisterType(side), key);
        edit.header[S("發票號碼")] = S("AB00000002");
        EXPECT_EQ(SaveRegisterEntry(c(), side, edit), S("AB00000002") + side.saleKind());
        EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM %1 WHERE 單號 = ?").arg(side.registerLineTable()), {key}).toInt(), 0);
        EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM %1 WHERE 單號 = ?").arg(side.registerLineTable()), {S("AB00000002") + side.saleKind()})
                      .toInt(),
                  2);
    }
}

TEST_F(RegisterTest, TheChecksOfARegisterEntry)
{
    const struct {
        const char* what;
        std::function<void(DocumentModel&)> change;
        const char* message;
    } cases[] = {
        {"no number", [](DocumentModel& d) { d.header[S("發票號碼")] = S(""); }, "「發票號碼」欄位不可為空白!"},
        {"no date", [](DocumentModel& d) { d.header[S("發票日期")] = S(""); }, "「發票日期」欄位不可為空白!"},
        {"no period", [](DocumentModel& d) { d.header[S("發票月份")] = S(""); }, "「發票月份」欄位不可為空白!"},
        {"day 32", [](DocumentModel& d) { d.header[S("發票日期")] = S("1131132"); }, "「發票日期」日期輸入錯誤!"},
        {"six digits", [](DocumentModel& d) { d.header[S("發票日期")] = S("991123"); }, "「發票日期」日期輸入錯誤!"},
        // The forms of the number and the period are not checked.
        {"track letters in lower case", [](DocumentModel& d) { d.header[S("發票號碼")] = S("ab12345678"); }, ""},
        {"nine characters", [](DocumentModel& d) { d.header[S("發票號碼")] = S("AB1234567"); }, ""},
        {"a period that is none", [](DocumentModel& d) { d.header[S("發票月份")] = S("1131211"); }, ""},
        {"unknown kind", [](DocumentModel& d) { d.header[S("單別")] = S("退貨"); }, "「單別」輸入錯誤!"},
        {"unknown customer", [](DocumentModel& d) { d.header[S("客戶代號")] = S("C99"); }, "客戶代號「C99」不存在, 請重新選擇客戶!"},
        {"no customer is allowed", [](DocumentModel& d) { d.header[S("客戶代號")] = S(""); }, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        DocumentModel d = registerEntry(kCustomerSide, S("AB12345678"), S("銷貨"), S("C01"), {{S("P01"), 1, 100}});
        k.change(d);
        const QString before = test::DumpDatabase(c());
        const QString message = test::RefusalOf([&] { SaveRegisterEntry(c(), kCustomerSide, d); });
        EXPECT_EQ(message, S(k.message));
        if (!message.isEmpty()) EXPECT_EQ(test::DumpDatabase(c()), before);
        c().exec(S("DELETE FROM 銷項發票明細"));
        c().exec(S("DELETE FROM 銷項發票資料"));
    }
}

TEST_F(RegisterTest, ProposalAndOrder)
{
    EXPECT_EQ(ProposeRegisterNumber(c(), kVendorSide, S("1131112")), S(""));
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("AB99990000"), S("進貨"), S("V01"), {}));
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("CD00000041"), S("進貨"), S("V01"), {}, S("1131101")));
    EXPECT_EQ(ProposeRegisterNumber(c(), kVendorSide, S(" 1131112 ")), S("CD00000042"));
    bool found = false;
    EXPECT_EQ(LatestRegisterKey(c(), kVendorSide, &found), S("AB99990000進貨"));   // the later invoice date
    EXPECT_TRUE(found);
}

// The proposal follows the period's highest number on both engines: an entry without a number
// (a converted one) is passed over, where the server put it first and proposed "00000001".
TEST_F(RegisterTest, AProposalPassesOverAnEntryWithoutANumber)
{
    for (const PartySide* side : {&kCustomerSide, &kVendorSide}) {
        SCOPED_TRACE(side->registerTable().toStdString());
        const QString insert = S("INSERT INTO %1 (單號, 發票號碼, 單別, 發票月份) VALUES (?, ?, ?, ?)").arg(side->registerTable());
        c().exec(insert, {S("K1"), QVariant(), side->saleKind(), S("1131112")});
        EXPECT_EQ(ProposeRegisterNumber(c(), *side, S("1131112")), S("")) << "no number in the period";
        c().exec(insert, {S("K2"), S("AB00000041"), side->saleKind(), S("1131112")});
        c().exec(insert, {S("K3"), S("AB00000050"), side->saleKind(), S("1131102")});
        EXPECT_EQ(ProposeRegisterNumber(c(), *side, S("1131112")), S("AB00000042"));
    }
}

// The last serial of eight digits is proposed; after it the proposal is empty, since a ninth digit
// does not fit the number: the clerk types the next number himself.
TEST_F(RegisterTest, NoProposalAfterTheLastEightDigitSerial)
{
    for (const PartySide* side : {&kCustomerSide, &kVendorSide}) {
        SCOPED_TRACE(side->registerTable().toStdString());
        const QString insert = S("INSERT INTO %1 (單號, 發票號碼, 單別, 發票月份) VALUES (?, ?, ?, ?)").arg(side->registerTable());
        c().exec(insert, {S("K1"), S("AB99999998"), side->saleKind(), S("1131112")});
        EXPECT_EQ(ProposeRegisterNumber(c(), *side, S("1131112")), S("AB99999999"));
        c().exec(insert, {S("K2"), S("AB99999999"), side->saleKind(), S("1131112")});
        EXPECT_EQ(ProposeRegisterNumber(c(), *side, S("1131112")), S(""));
        // Another period goes on from its own highest number.
        c().exec(insert, {S("K3"), S("AB00000007"), side->saleKind(), S("1131110")});
        EXPECT_EQ(ProposeRegisterNumber(c(), *side, S("1131110")), S("AB00000008"));
    }
}

// The newest entry is the register windows' last one on both engines, entries with a missing
// period, date or number first (a server sorts nulls after every value, which had the window open
// on an entry without a period there); the server finds it through the order's index.
TEST_F(RegisterTest, LatestEntryIsTheSameOnBothEnginesWithMissingValues)
{
    for (const PartySide* side : {&kCustomerSide, &kVendorSide}) {
        SCOPED_TRACE(side->registerTable().toStdString());
        const QString insert = S("INSERT INTO %1 (單號, 發票號碼, 單別, 發票日期, 發票月份) VALUES (?, ?, ?, ?, ?)").arg(side->registerTable());
        const QString kind = side->saleKind();
        const struct {
            const char* number;
            QVariant date, period;
        } entries[] = {
            {"AB00000001", S("1131101"), S("1131112")},
            {"AB00000002", S("1131215"), S("1131112")},   // the newest
            {"AB00000003", QVariant(), S("1131112")},
            {"AB00000004", S("1131230"), QVariant()},
            {"AB00000005", S("1131231"), S("")},
            {nullptr, S("1131215"), S("1131112")},         // no number, otherwise as the newest
        };
        int n = 0;
        for (const auto& e : entries)
            c().exec(insert, {S("K%1").arg(++n) + kind, e.number ? QVariant(S(e.number)) : QVariant(), kind, e.date, e.period});
        bool found = false;
        QStringList sent;
        db::setStatementLog(c(), [&](const QString& sql) { sent << sql; });
        EXPECT_EQ(LatestRegisterKey(c(), *side, &found), S("K2") + kind);
        db::setStatementLog(c(), {});
        EXPECT_TRUE(found);
        ASSERT_EQ(sent.size(), 1);
        if (c().engine() == db::Engine::SQLite) {
            // The order the register was read in before, whose nulls come first only here.
            EXPECT_EQ(c().scalar(S("SELECT 單號 FROM %1 ORDER BY 發票月份 DESC, 發票日期 DESC, 發票號碼 DESC, 單號 DESC LIMIT 1")
                                     .arg(side->registerTable()))
                          .toString(),
                      S("K2") + kind);
        } else {
            c().execScript(S("SET enable_seqscan = off"));
            const db::Rows plan = c().query(S("EXPLAIN ") + sent[0]);
            c().execScript(S("RESET enable_seqscan"));
            QString text;
            for (const db::Row& r : plan) text += r.text(0) + QLatin1Char('\n');
            EXPECT_TRUE(text.contains(S("_登錄順序"))) << text.toStdString();
        }
    }
    bool found = true;
    c().exec(S("DELETE FROM 進項發票資料"));
    EXPECT_EQ(LatestRegisterKey(c(), kVendorSide, &found), S(""));
    EXPECT_FALSE(found);
}

// The tax registers by month, number, party and date: a missing one (converted data) first, as the
// embedded engine sorts it, on both engines.
TEST_F(RegisterTest, TheTaxRegistersSortMissingValuesAsTheEmbeddedEngine)
{
    const struct {
        const char* key;
        QVariant month, number, party;
    } rows[] = {{"R1", S("11312"), S("AB00000002"), S("X02")}, {"R2", S("11312"), S("AB00000002"), QVariant()},
                {"R3", S("11312"), QVariant(), S("X01")},       {"R4", QVariant(), S("AB00000001"), S("X01")},
                {"R5", S("11312"), S("AB00000001"), S("X01")}};
    for (const bool customers : {true, false}) {
        const PartySide& side = customers ? kCustomerSide : kVendorSide;
        const QString table = customers ? S("銷項發票資料") : S("進項發票資料");
        for (const auto& r : rows)
            test::InsertRow(c(), table, {S("單號"), S("發票月份"), S("發票號碼"), side.codeColumn(), S("發票日期")},
                            {S(r.key), r.month, r.number, r.party, S("1131210")});
        const ListingStatement st = TaxRegisterStatement(side, PrintRequest{.rptDateFrom = S("1131201"), .rptDateTo = S("1131231")});
        QStringList listed;
        for (const db::Row& r : c().query(st.sql, st.params))
            listed << (r.isNull(side.codeColumn()) ? S("-") : r.text(side.codeColumn())) + S("/") + r.text(S("發票號碼"));
        EXPECT_EQ(listed, (QStringList{S("X01/AB00000001"), S("X01/"), S("X01/AB00000001"), S("-/AB00000002"), S("X02/AB00000002")}))
            << customers;
    }
}

// The register listings of lines likewise: by month (the detail listing) or party and month (the
// line register), a missing one first; lines of one invoice number on two entries by the entry.
TEST_F(RegisterTest, TheLineListingsSortMissingValuesAsTheEmbeddedEngine)
{
    const struct {
        const char* key;
        QVariant month, party, kind;
        const char* number;
    } rows[] = {{"R1", S("11312"), S("X02"), S("銷貨"), "AB00000002"}, {"R2", S("11312"), QVariant(), S("銷貨"), "AB00000003"},
                {"R3", QVariant(), S("X01"), S("銷貨"), "AB00000001"},       {"R5", S("11312"), S("X01"), QVariant(), "AB00000001"},
                {"R4", S("11312"), S("X01"), S("銷貨"), "AB00000001"}};
    for (const bool customers : {true, false}) {
        const PartySide& side = customers ? kCustomerSide : kVendorSide;
        const QString table = customers ? S("銷項發票") : S("進項發票");
        for (const auto& r : rows) {
            test::InsertRow(c(), table + S("資料"), {S("單號"), S("發票月份"), S("發票號碼"), side.codeColumn(), S("單別"), S("發票日期")},
                            {S(r.key), r.month, S(r.number), r.party, r.kind, S("1131210")});
            test::InsertRow(c(), table + S("明細"), {S("單號"), S("序"), S("產品代號")}, {S(r.key), 1, S("P01")});
        }
        const PrintRequest request{.rptFrom = S(""), .rptTo = S("zzz"), .rptDateFrom = S("1131201"), .rptDateTo = S("1131231"),
                                   .rptFilter3 = S(""), .rptFilter4 = S("ZZZZZZZZZZ")};
        const auto keys = [&](const ListingStatement& st) {
            QStringList out;
            for (const db::Row& r : c().query(st.sql, st.params)) out << r.text(S("單號"));
            return out;
        };
        EXPECT_EQ(keys(RegisterListingStatement(side, request)), (QStringList{S("R3"), S("R5"), S("R4"), S("R1"), S("R2")})) << customers;
        EXPECT_EQ(keys(TaxRegisterLineStatement(side, request)), (QStringList{S("R2"), S("R3"), S("R4"), S("R5"), S("R1")})) << customers;
    }
}

// The line register: of a party's day, a converted entry without its invoice number first on either engine.
TEST_F(RegisterTest, TheLineRegisterListsAnEntryWithoutItsNumberFirst)
{
    for (const bool customers : {true, false}) {
        const PartySide& side = customers ? kCustomerSide : kVendorSide;
        const QString table = customers ? S("銷項發票") : S("進項發票");
        for (const auto& [key, number] : {std::pair{"R1", QVariant(S("AB00000001"))}, std::pair{"R2", QVariant()}}) {
            test::InsertRow(c(), table + S("資料"), {S("單號"), S("發票月份"), S("發票號碼"), side.codeColumn(), S("單別"), S("發票日期")},
                            {S(key), S("11312"), number, S("X01"), side.saleKind(), S("1131210")});
            test::InsertRow(c(), table + S("明細"), {S("單號"), S("序"), S("產品代號")}, {S(key), 1, S("P01")});
        }
        const PrintRequest request{.rptFrom = S(""), .rptTo = S("zzz"), .rptDateFrom = S("1131201"), .rptDateTo = S("1131231")};
        QStringList keys;
        for (const db::Row& r : c().query(TaxRegisterLineStatement(side, request).sql, TaxRegisterLineStatement(side, request).params))
            keys << r.text(S("單號"));
        EXPECT_EQ(keys, (QStringList{S("R2"), S("R1")})) << customers;
    }
}

// An invoice's sale and allowance entries of one party and date: the sale first, also after the
// sale's entry was rewritten (to the end of the server's table).
TEST_F(RegisterTest, TheTaxRegistersListASaleBeforeItsAllowance)
{
    for (const bool customers : {true, false}) {
        const PartySide& side = customers ? kCustomerSide : kVendorSide;
        const QString table = customers ? S("銷項發票資料") : S("進項發票資料");
        for (const QString& kind : {side.saleKind(), side.allowanceKind()})
            test::InsertRow(c(), table, {S("單號"), S("發票月份"), S("發票號碼"), side.codeColumn(), S("發票日期"), S("單別")},
                            {S("AB00000001") + kind, S("11312"), S("AB00000001"), S("X01"), S("1131210"), kind});
        for (const char* party : {"Q", "X01"})
            c().exec(S("UPDATE %1 SET %2 = ? WHERE 單別 = ?").arg(table, side.codeColumn()), {S(party), side.saleKind()});
        const ListingStatement st = TaxRegisterStatement(side, PrintRequest{.rptDateFrom = S("1131201"), .rptDateTo = S("1131231")});
        QStringList listed;
        for (const db::Row& r : c().query(st.sql, st.params)) listed << r.text(S("單別"));
        EXPECT_EQ(listed, (QStringList{side.saleKind(), side.allowanceKind()})) << customers;
    }
}

TEST_F(RegisterTest, AllowanceAmounts)
{
    const struct {
        double quantity, price;
        AllowanceAmounts expected;
    } fromQuantity[] = {{3, 333.5, {1001, 50, 1051}}, {-2, 100, {-200, -10, -210}}, {2.5, 3, {8, 0, 8}}, {10, 25, {250, 13, 263}},
                        {0, 100, {0, 0, 0}}};
    for (const auto& k : fromQuantity) EXPECT_EQ(AllowanceFromQuantity(k.quantity, k.price), k.expected) << k.quantity << " x " << k.price;
    EXPECT_EQ(AllowanceFromAmount(1010), (AllowanceAmounts{1010, 51, 1061}));
    EXPECT_EQ(AllowanceFromAmount(-1010), (AllowanceAmounts{-1010, -51, -1061}));
    EXPECT_EQ(AllowanceFromAmount(1000), (AllowanceAmounts{1000, 50, 1050}));
}

TEST_F(RegisterTest, AllowancesAreNumberedPerMonthAndSumTheirLines)
{
    ScopedToday today(QDate(2024, 11, 15));
    const QString first = SaveAllowance(c(), kCustomerSide, allowance(kCustomerSide, S("C01"), {{S("AB12345678"), 3, 333.5}, {S("AB12345678"), 1, 2000}}));
    EXPECT_EQ(first, S("113110001"));
    const db::Row h = c().query(S("SELECT 合計, 稅額, 總計, 作業日期 FROM 銷項折讓資料 WHERE 單號 = ?"), {first})[0];
    EXPECT_EQ(h.number(0), 3001);
    EXPECT_EQ(h.number(1), 150);
    EXPECT_EQ(h.number(2), 3151);
    // Numbered in the month of the save, whatever the document's date.
    DocumentModel october = allowance(kVendorSide, S("V01"), {{S("XY00000001"), 1, 10}});
    october.header[S("作業日期")] = S("1131031");
    EXPECT_EQ(SaveAllowance(c(), kVendorSide, october), S("113110001"));
    EXPECT_EQ(SaveAllowance(c(), kVendorSide, allowance(kVendorSide, S(""), {})), S("113110002"));
    // The date may be empty, not a day that is none.
    DocumentModel bad = allowance(kCustomerSide, S("C01"), {});
    bad.header[S("作業日期")] = S("1131301");
    EXPECT_EQ(test::RefusalOf([&] { SaveAllowance(c(), kCustomerSide, bad); }), S("「作業日期」日期輸入錯誤!"));
    bad.header[S("作業日期")] = S("");
    EXPECT_EQ(SaveAllowance(c(), kCustomerSide, bad), S("113110002"));
}

TEST_F(RegisterTest, NoInvoiceIsAllowedMoreThanWhatIsLeftOfIt)
{
    ScopedToday today(QDate(2024, 11, 15));
    for (const PartySide& side : {kCustomerSide, kVendorSide}) {
        SCOPED_TRACE(side.word().toStdString());
        const QString party = side.customer ? S("C01") : S("V01");
        auto count = [&](const QString& table) { return c().scalar(S("SELECT COUNT(*) FROM %1").arg(table)).toInt(); };
        // Invoice AB00000010: 2 000 before tax; its own allowance entry in the register is no sale.
        SaveRegisterEntry(c(), side, registerEntry(side, S("AB00000010"), side.saleKind(), party, {{S("P01"), 2, 1000}}));
        SaveRegisterEntry(c(), side, registerEntry(side, S("AB00000010"), side.allowanceKind(), party, {{S("P01"), 1, 500}}));
        const QString first = SaveAllowance(c(), side, allowance(side, party, {{S("AB00000010"), 3, 500}}));
        const int stored = count(side.allowanceTable());
        EXPECT_EQ(test::RefusalOf([&] { SaveAllowance(c(), side, allowance(side, party, {{S("AB00000010"), 1, 501}})); }),
                  S("發票「AB00000010」的折讓金額 501 超過該發票尚可折讓的金額 500 (發票金額 2,000, 已折讓 1,500)!"));
        // A party not on file is told first, though the invoice is asked too much as well.
        EXPECT_EQ(test::RefusalOf([&] { SaveAllowance(c(), side, allowance(side, S("X99"), {{S("AB00000010"), 1, 501}})); }),
                  S("%1「X99」不存在, 請重新選擇%2!").arg(side.codeColumn(), side.word()));
        // Two lines on one invoice count together; a line on an invoice the register lacks is not checked.
        EXPECT_NE(test::RefusalOf([&] {
                      SaveAllowance(c(), side, allowance(side, party, {{S("AB00000010"), 1, 300}, {S("AB00000010"), 1, 201}}));
                  }),
                  QString());
        EXPECT_EQ(count(side.allowanceTable()), stored);
        SaveAllowance(c(), side, allowance(side, party, {{S("AB00000010"), 1, 500}, {S("ZZ00000001"), 1, 9999}}));
        // Editing an allowance counts the others only, not its own stored lines.
        DocumentModel edited = *LoadDocument(c(), AllowanceType(side), first);
        const AllowanceAmounts a = AllowanceFromAmount(1400);
        DocumentLine* line = edited.line(edited.lines().front().number);
        line->values[S("折讓金額")] = a.amount;
        line->values[S("營業稅額")] = a.tax;
        line->values[S("營業金額")] = a.total;
        EXPECT_EQ(SaveAllowance(c(), side, edited), first);
        EXPECT_EQ(c().scalar(S("SELECT SUM(折讓金額) FROM %1 WHERE 發票號碼 = 'AB00000010'").arg(side.allowanceLineTable())).toDouble(), 1900);
        DocumentModel more = *LoadDocument(c(), AllowanceType(side), first);
        more.line(more.lines().front().number)->values[S("折讓金額")] = 1501;
        EXPECT_TRUE(test::RefusalOf([&] { SaveAllowance(c(), side, more); }).contains(S("尚可折讓的金額 1,500")));
        EXPECT_EQ(c().scalar(S("SELECT 合計 FROM %1 WHERE 單號 = ?").arg(side.allowanceTable()), {first}).toDouble(), 1400);
    }
}

TEST_F(RegisterTest, InvoiceLinesOfferedToAllowances)
{
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("AB12340001"), S("進貨"), S("V01"), {{S("P02"), 1, 1}, {S("P01"), 2, 1}}));
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("AB12340001"), S("進貨折讓"), S("V01"), {{S("P03"), 1, 1}}));
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("AB12340002"), S("進貨"), S("V10"), {{S("P04"), 1, 1}}));
    auto products = [&](const QString& number, bool prefix, const QString& party) {
        QStringList out;
        for (const db::Row& r : AllowanceInvoiceLines(c(), kVendorSide, number, prefix, party)) out << r.text(3);
        return out;
    };
    // The allowance entry of the same number is a credit and is never offered; lines by product.
    EXPECT_EQ(products(S("AB12340001"), false, S("")), QStringList({S("P01"), S("P02")}));
    EXPECT_EQ(products(S("AB1234"), true, S("")), QStringList({S("P01"), S("P02"), S("P04")}));
    EXPECT_EQ(products(S("AB1234"), true, S("V1")), QStringList({S("P04")}));   // V1 is contained in V10
    EXPECT_EQ(products(S("AB1234"), true, S("V01")), QStringList({S("P01"), S("P02")}));
    EXPECT_EQ(products(S("AB123400"), false, S("")), QStringList());
    const db::Rows r = AllowanceInvoiceLines(c(), kVendorSide, S("AB12340002"), false, {});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.columns(), QStringList({S("發票號碼"), S("發票年月"), S("發票日期"), S("產品代號"), S("產品名稱"), S("合計"), S("稅額"), S("總計")}));
    // A line without its product first, as the embedded engine sorts it, on either engine.
    c().exec(S("UPDATE 進項發票明細 SET 產品代號 = NULL WHERE 產品代號 = 'P02'"));
    EXPECT_EQ(products(S("AB12340001"), false, S("")), QStringList({S(""), S("P01")}));
}

// A converted entry of an invoice number and kind entered again offers its line beside the new
// entry's by what the line shows and totals, also after the first was rewritten (to the end of the
// server's table).
TEST_F(RegisterTest, InvoiceLinesOfTwoEntriesOfOneNumberAreOfferedByTheirTotals)
{
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("AB12340003"), S("進貨"), S("V01"), {{S("P05"), 1, 100}}));
    test::InsertRow(c(), S("進項發票資料"), {S("單號"), S("發票號碼"), S("單別"), S("發票日期"), S("發票月份"), S("廠商代號"), S("合計"), S("稅額"), S("總計")},
                    {S("AB12340003"), S("AB12340003"), S("進貨"), S("1131115"), S("1131112"), S("V01"), 300, 15, 315});
    test::InsertRow(c(), S("進項發票明細"), {S("單號"), S("序"), S("產品代號"), S("產品名稱")}, {S("AB12340003"), 1, S("P05"), S("品P05")});
    for (const char* code : {"Q", "P05"})
        c().exec(S("UPDATE 進項發票明細 SET 產品代號 = ? WHERE 單號 = 'AB12340003進貨'"), {S(code)});
    for (const char* party : {"Q", "V01"})
        c().exec(S("UPDATE 進項發票資料 SET 廠商代號 = ? WHERE 單號 = 'AB12340003進貨'"), {S(party)});
    QStringList totals;
    for (const db::Row& r : AllowanceInvoiceLines(c(), kVendorSide, S("AB12340003"), false, {})) totals << r.text(S("合計"));
    EXPECT_EQ(totals, (QStringList{S("100"), S("300")}));
}

// The sales allowances' invoice-line picker: a narrower filter keeps the row number where it can,
// else its last row; a choice hands back the hidden 合計, 稅額 and 總計 too; with nothing listed
// Enter and the right button close it with nothing chosen.
TEST_F(RegisterTest, TheAllowancesInvoiceLinePickerKeepsItsRowAndHandsBackTheHiddenAmounts)
{
    for (const char* code : {"A01", "A010", "XA01"}) addCustomer(c(), S(code), S(code));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000001"), S("銷貨"), S("A01"), {{S("P01"), 1, 100}, {S("P02"), 2, 50}}));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000002"), S("銷貨"), S("A010"), {{S("P03"), 3, 100}}));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("CD00000001"), S("銷貨"), S("XA01"), {{S("P04"), 4, 100}}));
    const auto run = [&](const QString& key, const std::function<void(frm銷項折讓作業輔助視窗&, ResultGrid&)>& act) {
        frm銷項折讓作業輔助視窗 picker;
        picker.setRequest({.key = key, .partyCode = S("A01")});
        ui::whenModal([&](QWidget*) {
            ui::settle();
            act(picker, *picker.grid());
        });
        picker.exec();
        return picker.choice();
    };
    QStringList listed, narrowed;
    int rowAfter = 0;
    const auto chosen = run(S(""), [&](frm銷項折讓作業輔助視窗& p, ResultGrid& list) {
        for (int r = 1; r <= list.dataRows(); ++r) listed << list.textMatrix(r, 0) + S(" ") + list.textMatrix(r, 3);
        list.setRow(4);
        ui::retype(p.filterBox(), S("AB"));
        QTest::keyClick(p.filterBox(), Qt::Key_Return);
        ui::settle();
        for (int r = 1; r <= list.dataRows(); ++r) narrowed << list.textMatrix(r, 3);
        rowAfter = list.row();
        for (int col = 5; col <= 7; ++col) {
            EXPECT_EQ(list.columnWidth(col), 0) << col;
            // The amounts stand right-aligned, their headings too.
            EXPECT_TRUE(qvariant_cast<Qt::Alignment>(list.model()->index(0, col).data(Qt::TextAlignmentRole)) & Qt::AlignRight) << col;
            EXPECT_TRUE(qvariant_cast<Qt::Alignment>(list.model()->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole)) &
                        Qt::AlignRight)
                << col;
        }
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Return);
    });
    EXPECT_EQ(listed, QStringList({S("AB00000001 P01"), S("AB00000001 P02"), S("AB00000002 P03"), S("CD00000001 P04")}));
    EXPECT_EQ(narrowed, QStringList({S("P01"), S("P02"), S("P03")}));
    EXPECT_EQ(rowAfter, 3);
    ASSERT_TRUE(chosen);
    ASSERT_GE(chosen->values.size(), 8);
    EXPECT_EQ(chosen->values.mid(0, 8),
              QStringList({S("AB00000002"), S("1131112"), S("1131115"), S("P03"), S("品P03"), S("300"), S("15"), S("315")}));
    // Nothing listed: Enter, and the right button, close with nothing chosen.
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "right button" : "Enter");
        bool empty = false;
        const auto none = run(S("ZZ"), [&](frm銷項折讓作業輔助視窗&, ResultGrid& list) {
            empty = list.dataRows() == 0;
            if (right) QTest::mousePress(list.viewport(), Qt::RightButton, {}, QPoint(10, 10));
            else {
                list.setFocus();
                QTest::keyClick(&list, Qt::Key_Return);
            }
        });
        EXPECT_TRUE(empty);
        EXPECT_FALSE(none && !none->code().isEmpty());
    }
}

// The allowances' invoice-line pickers open on every registered line by invoice number: their
// first screenful costs the same over ten invoices or a thousand more after them, in the same order.
TEST_F(RegisterTest, TheAllowancePickersFirstScreenfulCostsTheSameWhateverTheRegister)
{
    for (const PartySide& side : {kCustomerSide, kVendorSide}) {
        SCOPED_TRACE(side.word().toStdString());
        int made = 0;
        auto entries = [&](int count) {
            db::Transaction tx(c());
            for (int i = 0; i < count; ++i, ++made) {
                const QString number = S("AB%1").arg(made, 8, 10, QLatin1Char('0'));
                const QString key = number + side.saleKind();
                c().exec(S("INSERT INTO %1 (單號, 發票號碼, 單別, 發票日期, 發票月份, %2, 合計, 稅額, 總計) VALUES (?, ?, ?, '1131115', '1131112', 'C01', 300, 15, 315)")
                             .arg(side.registerTable(), side.codeColumn()),
                         {key, number, side.saleKind()});
                for (int line = 2; line >= 1; --line)
                    c().exec(S("INSERT INTO %1 (單號, 序, 產品代號, 產品名稱) VALUES (?, ?, ?, ?)").arg(side.registerLineTable()),
                             {key, line, S("P0%1").arg(3 - line), S("品")});
            }
            tx.commit();
            c().execScript(S("ANALYZE %1; ANALYZE %2").arg(side.registerTable(), side.registerLineTable()));
            if (c().engine() == db::Engine::SQLite) {
                // The statistics ten years of invoices leave: 100 000 entries of about three lines, a
                // number each, 34 entries a party (with a small table's, the planner takes the index anyway).
                c().exec(S("UPDATE sqlite_stat1 SET stat = CASE WHEN tbl = ? THEN '250000' ELSE '100000' END || "
                           "CASE WHEN idx LIKE '%代號' THEN ' 34' WHEN idx LIKE '%單號_序' THEN ' 3 1' ELSE substr(stat, instr(stat, ' ')) END "
                           "WHERE tbl IN (?, ?)"),
                         {side.registerLineTable(), side.registerTable(), side.registerLineTable()});
                c().execScript(S("ANALYZE sqlite_master"));
            }
        };
        entries(30);
        const ListQuery q = AllowanceInvoiceLinesQuery(side, {}, true, {});
        const quint64 few = test::FirstScreenfulWork(c(), q, 40);
        entries(1000);
        const quint64 many = test::FirstScreenfulWork(c(), q, 40);
        EXPECT_GT(few, 0u);
        EXPECT_LE(many, few + few / 10) << few << " with 30 invoices, " << many << " with 1030";
        QStringList first;
        {
            ListCursor cursor(c(), q);
            while (first.size() < 4 && cursor.next()) first << cursor.row().text(0) + S(" ") + cursor.row().text(3);
        }
        EXPECT_EQ(first, (QStringList{S("AB00000000 P01"), S("AB00000000 P02"), S("AB00000001 P01"), S("AB00000001 P02")}));
        c().exec(S("DELETE FROM %1").arg(side.registerLineTable()));
        c().exec(S("DELETE FROM %1").arg(side.registerTable()));
    }
}

// ---- listings ----------------------------------------------------------------------------------------

// A hundred lines of 0.1 total 10, though their binary sum is 9.99999999999998.
TEST_F(RegisterTest, TheListingsQuantityTotalIsTheLinesSumWithoutBinaryNoise)
{
    setCompany(c(), S("好紙股份有限公司"));
    const std::vector<std::tuple<QString, double, double>> tenths(100, {S("P01"), 0.1, 10});
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000001"), S("銷貨"), S("C01"), tenths));
    PrintRequest november{.rptDateFrom = S("1131101"), .rptDateTo = S("1131130")};
    november.rptTo = S("zzzzzzzzzzzzzzzzzzz");
    november.rptFilter4 = S("zzzzzzzzzz");
    const report::Document doc = rpt銷項發票明細表(november).run();
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList({S("100")}));
    EXPECT_EQ(doc.texts(S("txt數量_S")), QStringList({S("10")}));
}

// A tax of half a unit prints rounded away from zero, an allowance's negated too, and the closing
// sum is taken of the register's amounts, not of the rounded lines: 50.5, 10.5 and an allowance
// of 1.5 print 51, 11 and -2 and sum to 59.5, printed 60.
TEST_F(RegisterTest, TheListingRoundsHalfUnitsAwayFromZeroAndSumsTheRegistersAmounts)
{
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000001"), S("銷貨"), S("C01"), {{S("P01"), 1, 1010}}));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000002"), S("銷貨"), S("C01"), {{S("P01"), 1, 210}}));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000003"), S("銷貨折讓"), S("C01"), {{S("P01"), 1, 30}}));
    const std::pair<const char*, double> taxes[] = {{"AB00000001", 50.5}, {"AB00000002", 10.5}, {"AB00000003", 1.5}};
    for (const auto& [number, tax] : taxes) c().exec(S("UPDATE 銷項發票資料 SET 稅額 = ? WHERE 發票號碼 = ?"), {tax, S(number)});
    PrintRequest november{.rptDateFrom = S("1131101"), .rptDateTo = S("1131130")};
    november.rptTo = S("zzzzzzzzzzzzzzzzzzz");
    november.rptFilter4 = S("zzzzzzzzzz");
    const report::Document doc = rpt銷項發票明細表(november).run();
    EXPECT_EQ(doc.texts(S("txt稅額")), QStringList({S("51"), S("11"), S("-2")}));
    EXPECT_EQ(doc.texts(S("txt稅額_S")), QStringList{S("60")});
}

TEST_F(RegisterTest, TheListingsTotalsAreTheRegistersOwn)
{
    setCompany(c(), S("好紙股份有限公司"));
    // C01: a sale of three lines and an allowance; C02: a sale between them in number order.
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000001"), S("銷貨"), S("C01"), {{S("P01"), 1.5, 1000}, {S("P02"), 2, 250}, {S("P03"), 1200, 1}}));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000002"), S("銷貨"), S("C02"), {{S("P01"), 1, 2000}}));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000003"), S("銷貨折讓"), S("C01"), {{S("P01"), 5, 200}}));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000004"), S("銷貨"), S("C01"), {{S("P01"), 1, 500}}));
    PrintRequest november{.rptDateFrom = S("1131101"), .rptDateTo = S("1131130")};
    november.rptTo = S("zzzzzzzzzzzzzzzzzzz");
    november.rptFilter4 = S("zzzzzzzzzz");
    EditLogin([&](LoginSettings& s) { s.company.name = S("好紙股份有限公司"); });
    rpt銷項發票明細表 listing(november);
    const report::Document doc = listing.run();
    // The entry's values on its first line only; the allowance negative.
    EXPECT_EQ(doc.texts(S("txt發票號碼")), QStringList({S("AB00000001"), S("AB00000002"), S("AB00000003"), S("AB00000004")}));
    EXPECT_EQ(doc.texts(S("txt產品代號")).size(), 6);
    EXPECT_EQ(doc.texts(S("txt合計")), QStringList({S("3,200"), S("2,000"), S("-1,000"), S("500")}));
    EXPECT_EQ(doc.texts(S("txt金額")), QStringList({S("1,500"), S("500"), S("1,200"), S("2,000"), S("-1,000"), S("500")}));
    EXPECT_TRUE(doc.texts(S("txt數量")).contains(S("1,200")));
    EXPECT_TRUE(doc.texts(S("txt數量")).contains(S("-5")));
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList({S("6")}));
    // The headings of the output side; the input listing spells two of them otherwise.
    EXPECT_EQ(doc.pages[0].text(S("lbl單別")), S("單  別"));
    EXPECT_EQ(doc.pages[0].text(S("lbl簡稱")), S("客　戶"));
    EXPECT_EQ(doc.pages[0].text(S("lbl產品名稱")), S("名        稱"));
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("XY00000001"), S("進貨"), S("V01"), {{S("P01"), 1, 100}}));
    const report::Document input = rpt進項發票明細表(november).run();
    EXPECT_EQ(input.pages[0].text(S("lbl單別")), S("單別"));
    EXPECT_EQ(input.pages[0].text(S("lbl簡稱")), S("廠　商"));
    EXPECT_EQ(input.pages[0].text(S("lbl產品名稱")), S("名         稱"));
    // The closing sums are the register's: sales less allowances.
    const double net = c().scalar(S("SELECT SUM(CASE WHEN 單別 = '銷貨折讓' THEN -合計 ELSE 合計 END) FROM 銷項發票資料")).toDouble();
    const double tax = c().scalar(S("SELECT SUM(CASE WHEN 單別 = '銷貨折讓' THEN -稅額 ELSE 稅額 END) FROM 銷項發票資料")).toDouble();
    EXPECT_EQ(doc.texts(S("txt合計_S")), QStringList({db::jetFormat(net, S("###,###,##0"))}));
    EXPECT_EQ(doc.texts(S("txt稅額_S")), QStringList({db::jetFormat(tax, S("###,###,##0"))}));
    EXPECT_EQ(doc.texts(S("txt合計_S")), QStringList({S("4,700")}));
    // Sales only.
    PrintRequest salesOnly = november;
    salesOnly.rptFilter2 = S("銷貨");
    rpt銷項發票明細表 sales(salesOnly);
    EXPECT_EQ(sales.run().texts(S("txt合計_S")), QStringList({S("5,700")}));

    // The output tax register: per customer in the query's order, each group with its count and sums.
    rpt銷項稅額表 tax1(november);
    const report::Document t = tax1.run();
    EXPECT_EQ(t.texts(S("txt客戶")), QStringList({S("C01　名C01"), S("C02　名C02"), S("C01　名C01")}));
    EXPECT_EQ(t.texts(S("txt筆數")), QStringList({S("1"), S("1"), S("2")}));
    EXPECT_EQ(t.texts(S("txt頁次")), QStringList({S("1"), S("1"), S("1")}));
    QStringList sums = t.texts(S("txt合計_S"));
    double total = 0;
    for (const QString& s : sums) total += db::jetVal(QString(s).remove(QLatin1Char(',')));
    EXPECT_EQ(total, c().scalar(S("SELECT SUM(合計) FROM 銷項發票資料")).toDouble());
    EXPECT_EQ(sums, QStringList({S("3,200"), S("2,000"), S("1,500")}));
    EXPECT_EQ(t.texts(S("txt總計_S")).last(), S("1,575"));
    // A customer filter.
    PrintRequest c02 = november;
    c02.rptFilter2 = S("C02");
    rpt銷項稅額表 tax2(c02);
    EXPECT_EQ(tax2.run().texts(S("txt合計_S")), QStringList({S("2,000")}));
}

// The input register is the output one for vendors; the line registers print one line per register
// line, the invoice's values on its first line, allowances negative, a page per party.
TEST_F(RegisterTest, InputAndLineTaxRegisters)
{
    EditLogin([&](LoginSettings& s) { s.company.name = S("好紙股份有限公司"); });
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("CD00000001"), S("進貨"), S("V01"), {{S("P01"), 2, 1000}, {S("P02"), 1, 300}}));
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("CD00000002"), S("進貨"), S("V10"), {{S("P01"), 1, 2000}}));
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("CD00000003"), S("進貨折讓"), S("V01"), {{S("P01"), 1, 100}}));
    PrintRequest november{.rptDateFrom = S("1131101"), .rptDateTo = S("1131130")};
    rpt進項稅額表 input(november);
    const report::Document t = input.run();
    EXPECT_EQ(t.name, S("rpt進項稅額表"));
    EXPECT_EQ(t.texts(S("txt廠商")), QStringList({S("V01　名V01"), S("V10　名V10"), S("V01　名V01")}));
    EXPECT_EQ(t.texts(S("txt合計_S")), QStringList({S("2,300"), S("2,000"), S("100")}));
    EXPECT_EQ(t.pageCount(), 3);   // a page for each run of one vendor
    PrintRequest v10 = november;
    v10.rptFilter2 = S("名V1");
    EXPECT_EQ(rpt進項稅額表(v10).run().texts(S("txt合計_S")), QStringList({S("2,000")}));
    // Each run of one vendor numbers its own pages from 1; the columns and the title stand where the
    // clerk finds them on the paper.
    EXPECT_EQ(t.texts(S("txt頁次")), QStringList({S("1"), S("1"), S("1")}));
    const report::Page& first = t.pages.front();
    for (const auto& [name, left] : {std::pair{"txt發票月份", 90}, {"txt發票日期", 1455}, {"txt發票號碼", 2895}, {"txt單別", 4860},
                                     {"txt合計", 6435}, {"txt稅額", 8010}, {"txt總計", 9525}})
        EXPECT_EQ(first.find(S(name)).front()->rect.left(), 400 + left) << name;
    EXPECT_EQ(first.find(S("lbl標題")).front()->font.family, S("標楷體"));
    EXPECT_EQ(first.find(S("lbl標題")).front()->font.size, 18);
    EXPECT_EQ(first.text(S("txt發票日期")), S("113/11/15"));
    // A vendor run longer than a page counts on; an amount with one decimal prints with it.
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("CD00000009"), S("進貨"), S("V10"), {{S("P01"), 1, 12.5}}, S("1131205")));
    c().exec(S("UPDATE %1 SET 合計 = 12.5 WHERE 發票號碼 = 'CD00000009'").arg(kVendorSide.registerTable()));
    for (int i = 10; i < 44; ++i)
        SaveRegisterEntry(c(), kVendorSide,
                          registerEntry(kVendorSide, S("CD000000%1").arg(i), S("進貨"), S("V01"), {{S("P01"), 1, 100}}, S("1131206")));
    const report::Document december = rpt進項稅額表(PrintRequest{.rptDateFrom = S("1131201"), .rptDateTo = S("9999999")}).run();
    EXPECT_EQ(december.texts(S("txt頁次")), QStringList({S("1"), S("1"), S("2")}));
    EXPECT_EQ(december.texts(S("txt合計")).front(), S("12.5"));
    EXPECT_EQ(december.texts(S("txt筆數")), QStringList({S("1"), S("34")}));
    EXPECT_EQ(december.texts(S("txt合計_S")).back(), S("3,400"));
    EXPECT_TRUE(december.cutTexts().isEmpty()) << december.cutTexts().join(S("\n")).toStdString();

    rpt進項稅額表1 lines(november);
    const report::Document l = lines.run();
    EXPECT_EQ(l.name, S("rpt進項稅額表1"));
    ASSERT_EQ(l.pageCount(), 2);
    EXPECT_EQ(l.pages[0].texts(S("txt發票號碼")), QStringList({S("CD00000001"), S("CD00000003")}));
    EXPECT_EQ(l.pages[0].texts(S("txt金額")), QStringList({S("2,000"), S("300"), S("-100")}));
    EXPECT_EQ(l.pages[0].texts(S("txt數量")).last(), S("-1"));
    EXPECT_EQ(l.pages[0].text(S("txt合計")), S("2,200"));
    EXPECT_EQ(l.pages[0].text(S("txt筆數")), S("3"));
    EXPECT_EQ(l.pages[1].text(S("txt廠商")), S("V10　名V10"));
    EXPECT_TRUE(l.cutTexts().isEmpty()) << l.cutTexts().join(S("\n")).toStdString();
    ExpectPdfExport(input, S("rpt進項稅額表"));
    // The output line register reads the customers' register.
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000001"), S("銷貨"), S("C01"), {{S("P01"), 1, 500}}));
    EXPECT_EQ(rpt銷項稅額表1(november).run().texts(S("txt客戶")), QStringList({S("C01　名C01")}));
    // Within a party and a month the lines run by invoice date before invoice number.
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000002"), S("銷貨"), S("C01"), {{S("P01"), 1, 600}}, S("1131103")));
    EXPECT_EQ(rpt銷項稅額表1(november).run().texts(S("txt發票號碼")), QStringList({S("AB00000002"), S("AB00000001")}));
}

// The invoice listings over several pages: the heading with its page number on every page, each
// line once, the closing count and sums once, on the last page.
TEST_F(RegisterTest, TheInvoiceListingsRepeatTheirHeadingOnEveryPageAndCloseOnce)
{
    for (int i = 0; i < 40; ++i) {
        const std::vector<std::tuple<QString, double, double>> two{{S("P01"), 1, 100}, {S("P02"), 2, 50}};
        SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB%1").arg(i, 8, 10, QLatin1Char('0')), S("銷貨"), S("C01"), two));
        SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("CD%1").arg(i, 8, 10, QLatin1Char('0')), S("進貨"), S("V01"), two));
    }
    PrintRequest november{.rptDateFrom = S("1131101"), .rptDateTo = S("1131130")};
    november.rptTo = S("zzzzzzzzzzzzzzzzzzz");
    november.rptFilter4 = S("zzzzzzzzzz");
    for (const report::Document& d : {rpt銷項發票明細表(november).run(), rpt進項發票明細表(november).run()}) {
        SCOPED_TRACE(d.name.toStdString());
        ASSERT_GE(d.pageCount(), 3);
        int lines = 0;
        for (const report::Page& p : d.pages) {
            SCOPED_TRACE(p.number);
            EXPECT_EQ(p.text(S("txt頁次")), QString::number(p.number));
            EXPECT_EQ(p.text(S("txt代號1")), S("113/11/01"));
            EXPECT_EQ(p.texts(S("txt筆數")).size(), p.number == d.pageCount() ? 1 : 0);
            lines += p.texts(S("txt產品代號")).size();
        }
        EXPECT_EQ(lines, 80);
        EXPECT_EQ(d.pages.back().text(S("txt筆數")), S("80"));
        EXPECT_EQ(d.pages.back().text(S("txt合計_S")), S("8,000"));
    }
}

// The output line register: the heading's dates by the date mask (a year below 100 without its
// leading zero), an invoice's month, date, number and kind on its first line only, an allowance
// printed negative and taken off the customer's total, and each customer's pages numbered from 1.
TEST_F(RegisterTest, TheOutputLineRegisterPrintsEachCustomersLinesAndPages)
{
    std::vector<std::tuple<QString, double, double>> many;
    for (int i = 0; i < 35; ++i) many.emplace_back(S("P%1").arg(i, 2, 10, QLatin1Char('0')), 1, 100);
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000001"), S("銷貨"), S("C01"), many, S("1131105")));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000002"), S("銷貨"), S("C01"), many, S("1131106")));
    SaveRegisterEntry(c(), kCustomerSide,
                      registerEntry(kCustomerSide, S("AB00000003"), S("銷貨"), S("C02"), {{S("P01"), 3, 400}, {S("P02"), 1, 50}, {S("P03"), 1, 50}},
                                    S("1131107")));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000004"), S("銷貨折讓"), S("C02"), {{S("P01"), 2, 250}}, S("1131108")));
    const report::Document doc = rpt銷項稅額表1(PrintRequest{.rptDateFrom = S("0991201"), .rptDateTo = S("1131130")}).run();
    ASSERT_GE(doc.pageCount(), 4);
    EXPECT_EQ(doc.pages.front().text(S("txt代號1")), S("99/12/01"));
    EXPECT_EQ(doc.pages.front().text(S("txt代號2")), S("113/11/30"));
    QStringList pages, parties;
    for (const report::Page& p : doc.pages) {
        pages << p.text(S("txt頁次"));
        parties << p.text(S("txt客戶"));
    }
    EXPECT_EQ(pages, QStringList({S("1"), S("2"), S("3"), S("1")}));
    EXPECT_EQ(parties, QStringList({S("C01　名C01"), S("C01　名C01"), S("C01　名C01"), S("C02　名C02")}));
    const report::Page& last = doc.pages.back();
    // Four lines; the blank invoice cells of the second and third print nothing.
    EXPECT_EQ(last.texts(S("txt產品代號")), QStringList({S("P01"), S("P02"), S("P03"), S("P01")}));
    EXPECT_EQ(last.texts(S("txt發票號碼")), QStringList({S("AB00000003"), S("AB00000004")}));
    EXPECT_EQ(last.texts(S("txt單別")), QStringList({S("銷貨"), S("銷貨折讓")}));
    EXPECT_EQ(last.texts(S("txt發票日期")), QStringList({S("113/11/07"), S("113/11/08")}));
    EXPECT_EQ(last.texts(S("txt發票月份")).size(), 2);
    EXPECT_EQ(last.texts(S("txt數量")).back(), S("-2"));
    EXPECT_EQ(last.texts(S("txt金額")).back(), S("-500"));
    EXPECT_EQ(last.text(S("txt合計")), S("800"));
    EXPECT_EQ(last.text(S("txt筆數")), S("4"));
    EXPECT_TRUE(doc.cutTexts().isEmpty()) << doc.cutTexts().join(S("\n")).toStdString();
}

// The invoice stock: input invoices and sales allowances in, output invoices and purchase allowances
// out, cut off at the end date; rows before the start count in the stock but print no line.
TEST_F(RegisterTest, InvoiceStockFromTheRegisters)
{
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("CD00000001"), S("進貨"), S("V01"), {{S("P01"), 10, 100}}, S("1131105")));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000001"), S("銷貨"), S("C01"), {{S("P01"), 4, 150}}, S("1131110")));
    SaveAllowance(c(), kCustomerSide, allowance(kCustomerSide, S("C01"), {{S("AB00000001"), 1, 150}}));
    SaveAllowance(c(), kVendorSide, allowance(kVendorSide, S("V01"), {{S("CD00000001"), 2, 100}}));
    auto rows = [&](const InvoiceStockFilter& f) {
        RebuildInvoiceStock(c(), f.dateTo);
        QStringList out;
        const InvoiceStockStatement st = InvoiceStockRows(f);
        for (const db::Row& r : c().query(st.sql, st.params))
            out << S("%1 %2 %3 %4").arg(r.text(S("單別")).trimmed()).arg(r.number(S("數量"))).arg(r.number(S("金額"))).arg(r.number(S("庫存")));
        return out;
    };
    InvoiceStockFilter all;
    all.dateTo = S("1131130");
    EXPECT_EQ(rows(all), QStringList({S("進項 10 1000 5"), S("銷項 -4 -600 5"), S("進項折讓 -2 -200 5"), S("銷項折讓 1 150 5")}));
    InvoiceStockFilter early = all;
    early.dateTo = S("1131112");   // the allowances of the 15th come later
    EXPECT_EQ(rows(early), QStringList({S("進項 10 1000 6"), S("銷項 -4 -600 6")}));
    InvoiceStockFilter moved = all;
    moved.dateFrom = S("1131109");
    moved.skipBeforeStart = true;
    EXPECT_EQ(rows(moved).size(), 3);
    InvoiceStockFilter none = all;
    none.invoice = S("XX");
    EXPECT_TRUE(rows(none).isEmpty());
    // The listing: the product's stock with its unit; the input line before the start takes no space.
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位) VALUES ('P01', '道林紙', '令')"));
    InvoiceStockFilter shown = all;
    shown.dateFrom = S("1131109");
    RebuildInvoiceStock(c(), shown.dateTo);
    rpt發票庫存表 listing(shown);
    const report::Document doc = listing.run();
    EXPECT_EQ(doc.texts(S("txtSTOCK")), QStringList({S("5 令")}));
    EXPECT_EQ(doc.texts(S("txtQTY")), QStringList({S("-4"), S("-2"), S("1")}));
    EXPECT_TRUE(doc.cutTexts().isEmpty()) << doc.cutTexts().join(S("\n")).toStdString();
    // A rule closes each product and another the listing, under the last product's.
    const report::Page& last = doc.pages.back();
    const auto productRules = last.find(S("lin紙品")), endRules = last.find(S("lin表尾"));
    ASSERT_EQ(productRules.size(), 1u);
    ASSERT_EQ(endRules.size(), 1u);
    EXPECT_GT(endRules.front()->line.y1(), productRules.front()->line.y1());
}

// One product on several lines of one invoice ties on the listing's keys: its lines come in one
// order on both engines, by quantity, in the rows and on the listing.
TEST_F(RegisterTest, InvoiceStockLinesOfOneProductOnOneInvoiceKeepOneOrder)
{
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位) VALUES ('P01', '道林紙', '令')"));
    SaveRegisterEntry(c(), kVendorSide,
                      registerEntry(kVendorSide, S("CD00000001"), S("進貨"), S("V01"), {{S("P01"), 9, 100}, {S("P01"), 3, 100}, {S("P01"), 5, 100}},
                                    S("1131105")));
    SaveRegisterEntry(c(), kCustomerSide,
                      registerEntry(kCustomerSide, S("AB00000001"), S("銷貨"), S("C01"), {{S("P01"), 2, 150}, {S("P01"), 7, 150}, {S("P01"), 4, 150}},
                                    S("1131110")));
    InvoiceStockFilter f;
    f.dateTo = S("1131130");
    RebuildInvoiceStock(c(), f.dateTo);
    const InvoiceStockStatement st = InvoiceStockRows(f);
    QStringList quantities;
    for (const db::Row& r : c().query(st.sql, st.params)) quantities << NumberToText(r.number(S("數量")));
    const QStringList ordered{S("3"), S("5"), S("9"), S("-7"), S("-4"), S("-2")};
    EXPECT_EQ(quantities, ordered);
    EXPECT_EQ(rpt發票庫存表(f).run().texts(S("txtQTY")), ordered);
}

// A product bought 0.1 and 0.2 and sold 0.3 has no stock, though its binary sum is just above 0:
// leaving out the products without stock leaves it out, on both engines.
TEST_F(RegisterTest, InvoiceStockThatNetsToNothingInDecimalsIsNoStock)
{
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("CD00000001"), S("進貨"), S("V01"), {{S("P01"), 0.1, 100}}, S("1131105")));
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("CD00000002"), S("進貨"), S("V01"), {{S("P01"), 0.2, 100}}, S("1131106")));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000001"), S("銷貨"), S("C01"), {{S("P01"), 0.3, 150}}, S("1131110")));
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("CD00000003"), S("進貨"), S("V01"), {{S("P02"), 0.7, 100}}, S("1131105")));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000002"), S("銷貨"), S("C01"), {{S("P02"), 0.6, 150}}, S("1131110")));
    InvoiceStockFilter f;
    f.dateTo = S("1131130");
    f.skipNoStock = true;
    RebuildInvoiceStock(c(), f.dateTo);
    const InvoiceStockStatement st = InvoiceStockRows(f);
    QStringList products;
    for (const db::Row& r : c().query(st.sql, st.params)) products << r.text(S("產品代號")).trimmed();
    products.removeDuplicates();
    EXPECT_EQ(products, QStringList{S("P02")});   // 0.7 less 0.6 is 0.1 left, in binary just below it
}

// Printing the products without stock too, a converted line without its product, and among a day's
// lines one without its invoice number, come first on either engine, as the embedded engine sorts them.
TEST_F(RegisterTest, InvoiceStockLinesWithoutAProductOrNumberComeFirst)
{
    InvoiceStockFilter f;
    f.dateTo = S("1131130");
    f.skipNoStock = false;
    RebuildInvoiceStock(c(), f.dateTo);
    const QString insert = S("INSERT INTO 發票庫存表_暫存 (產品代號, 產品名稱, 單號, 單別, 日期, 發票號碼, 發票月份, 數量, 金額, 工作站) "
                             "VALUES (?, '紙', ?, '進項', '1131105', ?, '11311', 1, 100, ?)");
    c().exec(insert, {S("P01"), S("K1"), S("CD00000001"), WorkSessionKey()});
    c().exec(insert, {S("P01"), S("K2"), QVariant(), WorkSessionKey()});
    c().exec(insert, {QVariant(), S("K3"), S("CD00000002"), WorkSessionKey()});
    const InvoiceStockStatement st = InvoiceStockRows(f);
    QStringList keys;
    for (const db::Row& r : c().query(st.sql, st.params)) keys << r.text(S("單號"));
    EXPECT_EQ(keys, (QStringList{S("K3"), S("K2"), S("K1")}));
}

// The listing's figures: a quantity with thousands separators and its decimals; a product's stock to
// three decimals without the zeros, then its unit.
TEST_F(RegisterTest, InvoiceStockPrintsQuantitiesAndStockInTheAmountFormat)
{
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位) VALUES ('P01', '道林紙', '令'), ('P02', '銅版紙', '磅')"));
    InvoiceStockFilter f;
    f.dateTo = S("1131130");
    RebuildInvoiceStock(c(), f.dateTo);
    const QString insert = S("INSERT INTO 發票庫存表_暫存 (產品代號, 產品名稱, 單號, 單別, 日期, 發票號碼, 發票月份, 數量, 金額, 工作站) "
                             "VALUES (?, ?, ?, ?, '1131105', ?, '11311', ?, ?, ?)");
    c().exec(insert, {S("P01"), S("道林紙"), S("K1"), S("進項"), S("CD00000001"), 1234.5, 12345, WorkSessionKey()});
    c().exec(insert, {S("P01"), S("道林紙"), S("K2"), S("銷項"), S("AB00000001"), -1232.49951, -500, WorkSessionKey()});
    c().exec(insert, {S("P02"), S("銅版紙"), S("K3"), S("進項"), S("CD00000002"), 12.5, 100, WorkSessionKey()});
    const report::Document doc = rpt發票庫存表(f).run();
    EXPECT_EQ(doc.texts(S("txtSTOCK")), QStringList({S("2 令"), S("12.5 磅")}));
    const QStringList quantities = doc.texts(S("txtQTY"));
    ASSERT_EQ(quantities.size(), 3);
    EXPECT_EQ(quantities[0], S("1,234.5"));
    EXPECT_EQ(doc.texts(S("txt金額")).value(0), S("12,345"));
}

// The invoice stock over several pages: its heading and a page number counted 1, 2, 3 … on every page,
// each product's line once where the product begins, the closing rule under the report's last line.
TEST_F(RegisterTest, InvoiceStockHeadsAndNumbersEveryPage)
{
    InvoiceStockFilter f;
    f.dateFrom = S("1131101");
    f.dateTo = S("1131130");
    RebuildInvoiceStock(c(), f.dateTo);
    const QString insert = S("INSERT INTO 發票庫存表_暫存 (產品代號, 產品名稱, 單號, 單別, 日期, 發票號碼, 發票月份, 數量, 金額, 工作站) "
                             "VALUES (?, '紙', ?, '進項', '1131105', ?, '11311', 1, 100, ?)");
    for (int p = 1; p <= 3; ++p)
        for (int i = 1; i <= 40; ++i)
            c().exec(insert, {S("P0%1").arg(p), S("K%1%2").arg(p).arg(i, 2, 10, QLatin1Char('0')),
                              S("CD%1%2").arg(p).arg(i, 7, 10, QLatin1Char('0')), WorkSessionKey()});
    const report::Document doc = rpt發票庫存表(f).run();
    ASSERT_GE(doc.pageCount(), 3);
    for (const report::Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        EXPECT_EQ(page.text(S("txt頁次")), QString::number(page.number));
        EXPECT_EQ(page.text(S("lbl標題")), S("發票庫存表"));
        EXPECT_EQ(page.text(S("txt日期1")), S("1131101"));
        EXPECT_FALSE(page.find(S("lblPID")).empty());
        EXPECT_EQ(page.find(S("lin表尾")).size(), page.number == doc.pageCount() ? 1u : 0u);
    }
    EXPECT_EQ(doc.texts(S("txtPID")), QStringList({S("P01"), S("P02"), S("P03")}));
    EXPECT_EQ(doc.texts(S("txtID")).size(), 120);
}

// A product of one line first, one whose lines all lie before the start, one whose lines run onto the
// next page and one of one line without its unit or invoice number last: each product's line once
// where it begins (not again over the page end), a rule under each product, the closing rule once
// under the last; a listing of one line prints and exports on one page.
TEST_F(RegisterTest, InvoiceStockProductsOfOneLineBeforeTheStartAndOverAPageEnd)
{
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位) VALUES ('P01', '道林紙', '令'), ('P02', '銅版紙', '令'), ('P03', '模造紙', '令')"));
    InvoiceStockFilter f;
    f.dateFrom = S("1131101");
    f.dateTo = S("1131130");
    RebuildInvoiceStock(c(), f.dateTo);
    const QString insert = S("INSERT INTO 發票庫存表_暫存 (產品代號, 產品名稱, 單號, 單別, 日期, 發票號碼, 發票月份, 數量, 金額, 工作站) "
                             "VALUES (?, '紙', ?, '進項', ?, ?, '11311', 1, 100, ?)");
    const auto add = [&](const char* product, const QString& key, const char* date, QVariant invoice) {
        c().exec(insert, {S(product), key, S(date), invoice, WorkSessionKey()});
    };
    add("P01", S("K1"), "1131105", S("CD00000001"));
    add("P02", S("K2"), "1131005", S("CD00000002"));
    add("P02", S("K3"), "1131006", S("CD00000003"));
    for (int i = 1; i <= 60; ++i) add("P03", S("L%1").arg(i, 2, 10, QLatin1Char('0')), "1131110", S("CD1%1").arg(i, 7, 10, QLatin1Char('0')));
    add("P04", S("K4"), "1131120", QVariant());
    const report::Document doc = rpt發票庫存表(f).run();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.texts(S("txtPID")), QStringList({S("P01"), S("P02"), S("P03"), S("P04")}));
    EXPECT_EQ(doc.pages[1].texts(S("txtPID")), QStringList{S("P04")}) << "P03's lines go on without its product line";
    EXPECT_EQ(doc.texts(S("txtSTOCK")), QStringList({S("1 令"), S("2 令"), S("60 令"), S("1")}));
    EXPECT_EQ(doc.texts(S("txtQTY")).size(), 62) << "P02's lines before the start take no line";
    EXPECT_EQ(doc.pages[1].texts(S("txtQTY")).size(), 60 - (doc.pages[0].texts(S("txtQTY")).size() - 1) + 1);
    EXPECT_EQ(doc.pages[1].texts(S("txtID")).size(), doc.pages[1].texts(S("txtQTY")).size() - 1) << "P04's line has no number";
    EXPECT_EQ(doc.pages[0].find(S("lin紙品")).size(), 2u) << "no rule where P03 runs over the page";
    EXPECT_EQ(doc.pages[1].find(S("lin紙品")).size(), 2u);
    EXPECT_EQ(doc.pages[0].find(S("lin表尾")).size(), 0u);
    EXPECT_EQ(doc.pages[1].find(S("lin表尾")).size(), 1u);
    EXPECT_EQ(doc.pages[1].text(S("txt頁次")), S("2"));
    EXPECT_TRUE(doc.cutTexts().isEmpty()) << doc.cutTexts().join(S("\n")).toStdString();

    InvoiceStockFilter one = f;
    one.code = S("P01");
    rpt發票庫存表 single(one);
    const report::Document d = single.run();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.texts(S("txtPID")), QStringList{S("P01")});
    EXPECT_EQ(d.texts(S("txtID")), QStringList{S("CD00000001")});
    EXPECT_EQ(d.pages[0].find(S("lin紙品")).size(), 1u);
    EXPECT_EQ(d.pages[0].find(S("lin表尾")).size(), 1u);
    ExpectPdfExport(single, S("rpt發票庫存表"));
}

// However many products of one line the stock lists, a product's line stands on the page of its first
// invoice line: never alone at the foot of a page with its lines on the next.
TEST_F(RegisterTest, InvoiceStockNeverLeavesAProductLineAloneAtAPagesFoot)
{
    InvoiceStockFilter f;
    f.dateFrom = S("1131101");
    f.dateTo = S("1131130");
    RebuildInvoiceStock(c(), f.dateTo);
    const QString insert = S("INSERT INTO 發票庫存表_暫存 (產品代號, 產品名稱, 單號, 單別, 日期, 發票號碼, 發票月份, 數量, 金額, 工作站) "
                             "VALUES (?, '紙', ?, '進項', '1131105', ?, '11311', 1, 100, ?)");
    int overPages = 0;
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        c().exec(insert, {S("P%1").arg(n, 2, 10, QLatin1Char('0')), S("K%1").arg(n), S("CD%1").arg(n, 8, 10, QLatin1Char('0')), WorkSessionKey()});
        const report::Document doc = rpt發票庫存表(f).run();
        int products = 0;
        for (const report::Page& page : doc.pages) {
            SCOPED_TRACE(page.number);
            EXPECT_EQ(page.texts(S("txtPID")).size(), page.texts(S("txtID")).size()) << "each product with its one line";
            products += page.texts(S("txtPID")).size();
        }
        EXPECT_EQ(products, n);
        overPages += doc.pageCount() > 1;
    }
    EXPECT_GT(overPages, 0);
}

// ---- the print dialogs ------------------------------------------------------------------------------------

using OutputTaxDialogTest = FormTest<frm銷項稅額表>;

// The output tax register's dialog: the month preset, its unused boxes hidden, dates checked, the
// customer typed upper-cased or taken by its short name from the lookup, which opens on the typed
// text; nothing found said; the register previewed for the customers the text names.
TEST_F(OutputTaxDialogTest, PreviewsTheRegisterOfTheDatesAndCustomer)
{
    addCustomer(c(), S("C01"), S("名C01"));
    addCustomer(c(), S("C02"), S("名C02"));
    open();
    EXPECT_EQ(form->windowTitle(), S("銷項稅額表"));
    EXPECT_EQ(edit("txt日期_起")->text(), S("1131101"));
    EXPECT_EQ(edit("txt日期_末")->text(), S("1131130"));
    EXPECT_EQ(edit("txt代號_末")->text(), QString(19, QLatin1Char('z')));
    for (const char* hidden : {"txt代號_起", "txt代號_末", "txt名稱"}) EXPECT_FALSE(edit(hidden)->isVisible()) << hidden;
    ReportCapture cap;
    auto preview = [&] { ui::click(ui::find<QPushButton>(form, S("ssc預覽列印"))); };
    preview();
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000001"), S("銷貨"), S("C01"), {{S("P01"), 2, 500}}, S("1131105")));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000002"), S("銷貨"), S("C02"), {{S("P01"), 1, 300}}, S("1131120")));
    ui::retype(edit("txt日期_末"), S("1131131"));
    preview();
    EXPECT_EQ(rec.lastText(), S("「發票日期」輸入錯誤!"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期_末"));
    ui::retype(edit("txt日期_末"), S("1131130"));
    ui::retype(edit("txt客戶代號"), S("c0"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C0"));
    preview();
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt銷項稅額表"));
    EXPECT_EQ(cap.last().doc.texts(S("txt合計_S")), QStringList({S("1,000"), S("300")}));
    // The lookup opens on the typed text and gives the chosen customer's short name.
    lookups.answer(S("frm客戶輔助視窗"), customerLookupRow(c(), S("C02")));
    ui::click(ui::find<QPushButton>(form, S("scmd客戶代號")));
    EXPECT_EQ(lookups.shown(S("frm客戶輔助視窗")), QStringList({S("C0")}));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("名C02"));
    preview();
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().doc.texts(S("txt合計_S")), QStringList({S("300")}));
    // The dates start after they end: nothing.
    ui::retype(edit("txt日期_起"), S("1131201"));
    preview();
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    key(Qt::Key_Escape);
    ui::settle();
    EXPECT_TRUE(!form || !form->isVisible());
}

// The tax register's date boxes keep a six-digit date as typed when they are left; the print pads
// both before it checks either, so a wrong start still leaves the end padded.
TEST_F(OutputTaxDialogTest, DatesArePaddedByThePrintNotAsTheyAreLeft)
{
    open();
    ui::retype(edit("txt日期_起"), S("991201"));
    ui::key(edit("txt日期_起"), Qt::Key_Tab);
    EXPECT_EQ(edit("txt日期_起")->text(), S("991201"));
    ui::retype(edit("txt日期_起"), S("1131341"));
    ui::retype(edit("txt日期_末"), S("991231"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("「發票日期」輸入錯誤!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期_起"));
    EXPECT_EQ(edit("txt日期_末")->text(), S("0991231"));
}

// The month preset of a leap February ends on the 29th. A six-digit date is padded before the
// check, so one of a year below 100 passes and one meant for a later year is no day; a year and
// month alone passes and is compared as text: from it every day of that month on, up to it none of it.
TEST_F(OutputTaxDialogTest, SixDigitDatesArePaddedAndAMonthAloneIsComparedAsText)
{
    const ScopedToday february(QDate(2024, 2, 10));
    addCustomer(c(), S("C01"), S("名C01"));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000001"), S("銷貨"), S("C01"), {{S("P01"), 2, 500}}, S("1131105")));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000002"), S("銷貨"), S("C01"), {{S("P01"), 1, 300}}, S("1131120")));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000003"), S("銷貨"), S("C01"), {{S("P01"), 1, 200}}, S("0991215")));
    open();
    EXPECT_EQ(edit("txt日期_起")->text(), S("1130201"));
    EXPECT_EQ(edit("txt日期_末")->text(), S("1130229"));
    ReportCapture cap;
    const struct {
        const char *from, *to;
        QStringList totals;   // the customer's total; none: nothing printed
        const char* message;
    } cases[] = {{"991201", "991231", {S("200")}, ""},
                 {"113110", "", {}, "「發票日期」輸入錯誤!"},
                 {"11311", "", {S("1,300")}, ""},
                 {"", "11311", {S("200")}, ""},
                 {"11312", "", {}, "查無任何資料!"},
                 {"", "", {S("1,500")}, ""}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + " - " + k.to);
        ui::retype(edit("txt日期_起"), S(k.from));
        ui::retype(edit("txt日期_末"), S(k.to));
        rec.clear();
        const int before = cap.count();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        if (k.totals.isEmpty()) {
            EXPECT_EQ(rec.lastText(), S(k.message));
            EXPECT_EQ(cap.count(), before);
            continue;
        }
        EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" | ")).toStdString();
        ASSERT_EQ(cap.count(), before + 1);
        EXPECT_EQ(cap.last().doc.texts(S("txt合計_S")), k.totals);
    }
}

using InvoiceStockDialogTest = FormTest<frm發票庫存表>;

// A click into the invoice number puts the cursor where it lands, so what is typed adds to the
// number; the dates and the product boxes select their text on a click.
TEST_F(InvoiceStockDialogTest, AClickIntoTheInvoiceNumberKeepsItsText)
{
    open();
    const struct {
        const char* box;
        const char* typed;
    } cases[] = {{"txt發票號碼", "AB1"}, {"txt產品代號", "1"}, {"txt產品名稱", "1"}, {"txt年月_起", "1"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.box);
        QLineEdit* elsewhere = edit(k.box == std::string("txt年月_起") ? "txt年月_末" : "txt年月_起");
        EXPECT_EQ(ui::clickInAndType(edit(k.box), elsewhere, S("AB"), S("1")), S(k.typed));
    }
}

// What is pressed while the stock is rebuilt and listed (預覽列印 again, 離開) is dropped: one
// report, and the dialog stays open.
TEST_F(InvoiceStockDialogTest, InputQueuedWhileTheListingIsMadeIsDropped)
{
    addVendor(c(), S("V01"), S("永豐"));
    addProduct(c(), S("P01"), S("品P01"), 0);
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("CD00000001"), S("進貨"), S("V01"), {{S("P01"), 10, 100}}, S("1131105")));
    for (const char* queued : {"ssc預覽列印", "ssc回前畫面_列印"}) {
        SCOPED_TRACE(queued);
        open();
        ui::retype(edit("txt年月_起"), S("1131101"));
        ui::retype(edit("txt年月_末"), S("1131130"));
        ReportCapture cap;
        ui::queueClick(ui::find<QPushButton>(form, S(queued)));
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the dialog stays open";
        EXPECT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    }
}

// The invoice stock dialog: the month preset, the product taken from the lookup, each print rebuilding
// the stock up to the end date; 庫存 <= 0 不印 on at first; 未異動不印 leaves out what moved before the start.
TEST_F(InvoiceStockDialogTest, RebuildsAndPreviewsTheStockOfTheConditions)
{
    addCustomer(c(), S("C01"), S("大同"));
    addVendor(c(), S("V01"), S("永豐"));
    addProduct(c(), S("P01"), S("品P01"), 0);
    addProduct(c(), S("P02"), S("品P02"), 0);
    SaveRegisterEntry(c(), kVendorSide, registerEntry(kVendorSide, S("CD00000001"), S("進貨"), S("V01"), {{S("P01"), 10, 100}}, S("1131105")));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000001"), S("銷貨"), S("C01"), {{S("P01"), 4, 150}}, S("1131110")));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000002"), S("銷貨"), S("C01"), {{S("P02"), 3, 100}}, S("1131112")));
    SaveRegisterEntry(c(), kCustomerSide, registerEntry(kCustomerSide, S("AB00000003"), S("銷貨"), S("C01"), {{S("P01"), 1, 150}}, S("1131215")));
    open();
    EXPECT_EQ(form->windowTitle(), S("發票庫存表"));
    EXPECT_EQ(edit("txt年月_起")->text(), S("1131101"));
    EXPECT_EQ(edit("txt年月_末")->text(), S("1131130"));
    auto* noStock = ui::find<QCheckBox>(form, S("chk庫存不印"));
    auto* unmoved = ui::find<QCheckBox>(form, S("chk未異動不印"));
    EXPECT_TRUE(noStock->isChecked());
    EXPECT_FALSE(unmoved->isChecked());
    EXPECT_EQ(ui::find<QLabel>(ui::find<QWidget>(form, S("StatusBar1")), S("lbl系統日期"))->text(), StatusBarDate());
    ReportCapture cap;
    auto preview = [&] { ui::click(ui::find<QPushButton>(form, S("ssc預覽列印"))); };
    const struct {
        const char *from, *to;
        bool noStock, unmoved;
        QStringList products, stock, quantities;   // nothing printed: no products
    } cases[] = {
        // December's sale lies after the end; P02 went out only and its stock is below 0.
        {"1131101", "1131130", true, false, {S("P01")}, {S("6 令")}, {S("10"), S("-4")}},
        {"1131101", "1131130", false, false, {S("P01"), S("P02")}, {S("6 令"), S("-3 令")}, {S("10"), S("-4"), S("-3")}},
        {"1131101", "1131231", false, false, {S("P01"), S("P02")}, {S("5 令"), S("-3 令")}, {S("10"), S("-4"), S("-1"), S("-3")}},
        // Movements before the start count in the stock and take no line; with 未異動不印 they go.
        {"1131106", "1131231", false, false, {S("P01"), S("P02")}, {S("5 令"), S("-3 令")}, {S("-4"), S("-1"), S("-3")}},
        {"1131111", "1131231", false, true, {S("P01"), S("P02")}, {S("5 令"), S("-3 令")}, {S("-1"), S("-3")}},
        {"1131216", "1131231", false, true, {}, {}, {}},
        // P02's one movement lies before the start: its product line prints without it.
        {"1131113", "1131231", false, false, {S("P01"), S("P02")}, {S("5 令"), S("-3 令")}, {S("-1")}},
        // An empty start: every row, 未異動不印 or not.
        {"", "1131231", false, false, {S("P01"), S("P02")}, {S("5 令"), S("-3 令")}, {S("10"), S("-4"), S("-1"), S("-3")}},
        {"", "1131231", false, true, {S("P01"), S("P02")}, {S("5 令"), S("-3 令")}, {S("10"), S("-4"), S("-1"), S("-3")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(S(k.from), S(k.to)).arg(k.noStock).arg(k.unmoved).toStdString());
        ui::retype(edit("txt年月_起"), S(k.from));
        ui::retype(edit("txt年月_末"), S(k.to));
        if (noStock->isChecked() != k.noStock) ui::clickBox(noStock);
        if (unmoved->isChecked() != k.unmoved) ui::clickBox(unmoved);
        const int before = cap.count();
        rec.clear();
        c().exec(S("DELETE FROM 發票庫存表_暫存"));
        preview();
        if (k.products.isEmpty()) {
            EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
            EXPECT_EQ(rec.last().title, S("訊息"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
            EXPECT_EQ(cap.count(), before);
            // The work table was rebuilt all the same, with every line up to the end date.
            EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 發票庫存表_暫存"))), 4);
            continue;
        }
        ASSERT_EQ(cap.count(), before + 1);
        const report::Document& doc = cap.last().doc;
        EXPECT_EQ(doc.texts(S("txtPID")), k.products);
        EXPECT_EQ(doc.texts(S("txtSTOCK")), k.stock);
        EXPECT_EQ(doc.texts(S("txtQTY")), k.quantities);
        EXPECT_TRUE(doc.cutTexts().isEmpty()) << doc.cutTexts().join(S("\n")).toStdString();
    }
    // The product lookup fills code and name; the focus goes to the name either way.
    ui::retype(edit("txt年月_起"), S("1131101"));
    ui::retype(edit("txt年月_末"), S(""));
    ui::clickBox(unmoved);
    lookups.answer(S("frm紙品輔助視窗1"), productLookupRow(c(), S("P02")));
    ui::click(ui::find<QPushButton>(form, S("scmd產品代號")));
    EXPECT_EQ(edit("txt產品代號")->text(), S("P02"));
    EXPECT_EQ(edit("txt產品名稱")->text(), S("品P02"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt產品名稱"));
    const int shown = cap.count();
    preview();
    ASSERT_EQ(cap.count(), shown + 1);
    EXPECT_EQ(cap.last().doc.texts(S("txtPID")), QStringList({S("P02")}));
    EXPECT_EQ(cap.last().doc.texts(S("txtSTOCK")), QStringList({S("-3 令")}));
}

// The date boxes take digits and "-" and pad a six-digit date when they are left; the product lookup
// closed without a choice leaves both product boxes, and the focus goes to the name all the same;
// Esc closes the dialog from any box.
TEST_F(InvoiceStockDialogTest, DatesArePaddedAsTheyAreLeftAndACancelledLookupLeavesTheProduct)
{
    open();
    for (const char* box : {"txt年月_起", "txt年月_末"}) {
        SCOPED_TRACE(box);
        ui::retype(edit(box), S("9a9/1-2x01"));
        EXPECT_EQ(edit(box)->text(), S("991-201"));
        ui::retype(edit(box), S("991201"));
        ui::key(edit(box), Qt::Key_Tab);
        ui::settle();
        EXPECT_EQ(edit(box)->text(), S("0991201"));
        ui::retype(edit(box), S("11312"));
        ui::key(edit(box), Qt::Key_Tab);
        ui::settle();
        EXPECT_EQ(edit(box)->text(), S("11312"));
    }
    ui::retype(edit("txt產品代號"), S("P0"));
    edit("txt產品名稱")->setText(S("紙"));   // from the input method
    lookups.answer(S("frm紙品輔助視窗1"), {});
    ui::click(ui::find<QPushButton>(form, S("scmd產品代號")));
    ui::settle();
    EXPECT_EQ(lookups.shown(S("frm紙品輔助視窗1")), QStringList{S("P0")});
    EXPECT_EQ(edit("txt產品代號")->text(), S("P0"));
    EXPECT_EQ(edit("txt產品名稱")->text(), S("紙"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt產品名稱"));
    ui::focus(edit("txt發票號碼"));
    key(Qt::Key_Escape);
    ui::settle();
    EXPECT_TRUE(!form || !form->isVisible());
}

// ---- the templates ----------------------------------------------------------------------------------------

test::Balances registerBalances(db::Connection& c, const PartySide& side)
{
    test::Balances out;
    for (const db::Row& r : c.query(S("SELECT %1, 單別, SUM(總計) FROM %2 GROUP BY %1, 單別").arg(side.codeColumn(), side.registerTable())))
        out[r.text(0) + S(" ") + r.text(1)] = r.number(2);
    for (const db::Row& r : c.query(S("SELECT 產品代號, SUM(%1) FROM %2 GROUP BY 產品代號").arg(side.signedQuantityColumn(), side.registerLineTable())))
        out[S("數量 ") + r.text(0)] = r.number(1);
    return out;
}

test::DocumentCase registerCase(const PartySide& side)
{
    test::DocumentCase k;
    k.type = &RegisterType(side);
    k.prepare = [side](db::Connection& c) {
        for (const char* p : {"C01", "C02"})
            if (c.query(S("SELECT 1 FROM 客戶資料 WHERE 客戶代號 = ?"), {S(p)}).empty()) addCustomer(c, S(p), S(p));
        for (const char* p : {"V01", "V10"})
            if (c.query(S("SELECT 1 FROM 廠商資料 WHERE 廠商代號 = ?"), {S(p)}).empty()) addVendor(c, S(p), S(p));
    };
    k.newDocument = [side](int i) {
        DocumentModel d = registerEntry(side, S("AB%1").arg(i, 8, 10, QLatin1Char('0')), i % 3 == 2 ? side.allowanceKind() : side.saleKind(),
                                        side.customer ? S("C01") : S("V01"), {{S("P01"), 1.5 * (i + 1), 100}, {S("P02"), 2, 30}});
        CompleteRegisterEntry(side, d);
        return d;
    };
    k.edit = [side](DocumentModel& d) {
        d.header[side.codeColumn()] = side.customer ? S("C02") : S("V10");
        d.line(d.lines().front().number)->values[S("數量")] = 7;
        d.removeLine(d.lines().back().number);
        d.addLine({{S("產品代號"), S("P03")}, {S("產品名稱"), S("P03")}, {S("數量"), 4}, {S("單價"), 5}, {S("金額"), 20}});
        CompleteRegisterEntry(side, d);
    };
    k.balances = [side](db::Connection& c) { return registerBalances(c, side); };
    k.invariants = {[side](db::Connection& c) {
        QStringList broken;
        for (const db::Row& r : c.query(S("SELECT h.單號 FROM %1 h WHERE h.單號 <> h.發票號碼 || h.單別").arg(side.registerTable())))
            broken << r.text(0);
        return broken.join(S(", "));
    }};
    return k;
}

test::DocumentCase allowanceCase(const PartySide& side)
{
    test::DocumentCase k;
    k.type = &AllowanceType(side);
    k.prepare = registerCase(side).prepare;
    k.newDocument = [side](int i) {
        DocumentModel d = allowance(side, side.customer ? S("C01") : S("V01"), {{S("AB00000001"), 1.0 + i, 100}, {S("AB00000002"), 2, 333.5}});
        CompleteAllowance(d);
        return d;
    };
    k.edit = [side](DocumentModel& d) {
        d.header[side.codeColumn()] = side.customer ? S("C02") : S("V10");
        const AllowanceAmounts a = AllowanceFromAmount(1010);
        DocumentLine* first = d.line(d.lines().front().number);
        first->values[S("折讓金額")] = a.amount;
        first->values[S("營業稅額")] = a.tax;
        first->values[S("營業金額")] = a.total;
        d.removeLine(d.lines().back().number);
        CompleteAllowance(d);
    };
    k.balances = [side](db::Connection& c) {
        test::Balances out;
        for (const db::Row& r : c.query(S("SELECT %1, SUM(總計), SUM(稅額) FROM %2 GROUP BY %1").arg(side.codeColumn(), side.allowanceTable()))) {
            out[S("總計 ") + r.text(0)] = r.number(1);
            out[S("稅額 ") + r.text(0)] = r.number(2);
        }
        return out;
    };
    k.invariants = {[side](db::Connection& c) {
        QStringList broken;
        for (const db::Row& r : c.query(S("SELECT h.單號, h.總計, (SELECT SUM(營業金額) FROM %2 d WHERE d.單號 = h.單號) FROM %1 h")
                                            .arg(side.allowanceTable(), side.allowanceLineTable())))
            if (std::fabs(r.number(1) - r.number(2)) > 1e-6) broken << r.text(0);
        return broken.join(S(", "));
    }};
    return k;
}

TEST_F(RegisterTest, OutputRegisterEveryFailedStatementLeavesNothing)
{
    test::ExpectEveryFailedStatementLeavesNothing(registerCase(kCustomerSide));
}
TEST_F(RegisterTest, InputRegisterEditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(registerCase(kVendorSide)); }
TEST_F(RegisterTest, SalesAllowanceEveryFailedStatementLeavesNothing)
{
    test::ExpectEveryFailedStatementLeavesNothing(allowanceCase(kCustomerSide));
}
TEST_F(RegisterTest, SalesAllowanceTenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(allowanceCase(kCustomerSide)); }
TEST_F(RegisterTest, PurchaseAllowanceEditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(allowanceCase(kVendorSide)); }
TEST_F(RegisterTest, PurchaseAllowanceTenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(allowanceCase(kVendorSide)); }
TEST_F(RegisterTest, OutputRegisterSavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(registerCase(kCustomerSide)); }
TEST_F(RegisterTest, InputRegisterSavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(registerCase(kVendorSide)); }
TEST_F(RegisterTest, SalesAllowanceSavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(allowanceCase(kCustomerSide)); }
TEST_F(RegisterTest, PurchaseAllowanceSavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(allowanceCase(kVendorSide)); }

} // namespace
} // namespace it
