// The intake document's one save and delete: the document templates, the paid amounts re-summed,
// the delete and edit refused once paid, the voucher from the document's own accounts and date,
// and the price write-back's date rule.
#include "IntakeTestSupport.h"
#include "accounting/Vouchers.h"
#include "purchasing/IntakeBilling.h"
#include "purchasing/PutAway.h"
#include "common/core/RuleViolation.h"
#include "support/EditLogin.h"

namespace {

DocumentModel intakeTemplateDocument(int i)
{
    DocumentModel d = it::intake({{"P01", 1.5 * (i + 1), 900}, {"P02", 3, 170}, {"P04", 10, 12, i % 3 == 2 ? "退貨" : "進貨"}},
                                 i % 2 ? "V02" : "V01");
    if (i % 4 == 1) d.header[S("借方會計科目")] = S("5202");
    return d;
}

test::DocumentCase intakeCase()
{
    test::DocumentCase k;
    k.type = &IntakeDocument();
    k.prepare = it::prepare;
    k.newDocument = intakeTemplateDocument;
    k.edit = [](DocumentModel& d) {
        d.header[S("備註")] = S("改過");
        DocumentLine* first = d.line(d.lines().front().number);
        first->values = it::lineValues({"P01", first->amount(S("令數")) + 2, 880}, int(first->amount(S("進貨序"))));
        d.removeLine(d.lines().back().number);
        d.addLine(it::lineValues({"P03", 500, 2}, 9));
    };
    k.balances = it::balances;
    k.invariants = it::invariants();
    return k;
}

class IntakeDocumentTest : public test::DbTest {
public:
    // The templates prepare their own database.
    bool prepared = true;
    void SetUp() override
    {
        test::DbTest::SetUp();
        if (prepared) it::prepare(c());
    }
    QString save(const DocumentModel& d) { return SaveDocument(c(), IntakeDocument(), d); }
    DocumentModel load(const QString& number) { return *LoadDocument(c(), IntakeDocument(), number); }
    void expectSound()
    {
        const QStringList b = it::broken(c());
        EXPECT_TRUE(b.isEmpty()) << b.join(S("\n")).toStdString();
    }
    // A payment line of `amount` (write-off, allowance, tax) stored directly against a priced line.
    void pay(const QString& intake, int line, double paid, double allowance = 0, double tax = 0, const char* payment = "P1")
    {
        const int seq = int(db::jetVal(c().scalar(S("SELECT COALESCE(MAX(序), 0) FROM 付款銷帳明細 WHERE 付款單號 = ?"), {S(payment)}))) + 1;
        c().exec(S("INSERT INTO 付款銷帳明細 (付款單號, 序, 單號, 入庫單號, 進貨序, 本次沖帳, 折讓金額, 折讓稅額, 原本次沖帳, 原折讓金額, 原折讓稅額, 原資料) "
                   "VALUES (?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, 'Y')"),
                 {S(payment), seq, intake, line, paid, allowance, tax, paid, allowance, tax});
    }
    double paidOf(const QString& intake, int line)
    {
        return db::jetVal(c().scalar(S("SELECT 已付金額 FROM 進料入庫明細 WHERE 入庫單號 = ? AND 進貨序 = ?"), {intake, line}));
    }
};

class IntakeDocumentTestTemplates : public IntakeDocumentTest {
public:
    IntakeDocumentTestTemplates() { prepared = false; }
};

TEST_F(IntakeDocumentTestTemplates, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(intakeCase()); }
TEST_F(IntakeDocumentTestTemplates, TenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(intakeCase()); }
TEST_F(IntakeDocumentTestTemplates, EditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(intakeCase()); }
TEST_F(IntakeDocumentTestTemplates, SavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(intakeCase()); }

// A re-save takes 已付金額 from the payment lines, whatever the window held; two payment lines add up.
TEST_F(IntakeDocumentTest, PaidAmountsAreResummedFromThePaymentLines)
{
    const QString n = save(it::intake({{"P01", 2, 900}, {"P04", 10, 12}}));
    pay(n, 1, 300, 20, 1);
    pay(n, 1, 100, 0, 0, "P2");
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = 99999 WHERE 入庫單號 = ?"), {n});
    DocumentModel d = load(n);
    d.line(d.lines().back().number)->values[S("已付金額")] = 5;
    save(d);
    EXPECT_EQ(paidOf(n, 1), 421);
    EXPECT_EQ(paidOf(n, 2), 0);
    expectSound();
}

// A save writes again only the lines whose 已付金額 differs from their payment lines: whatever a line
// held (null, stale, wrong), it then holds its payments' sum, 0 without any, as a new line does; and
// every saved line is confirmed, whatever the window had.
TEST_F(IntakeDocumentTest, EveryLineIsConfirmedAndPaidAsItsPaymentsWhateverItHeld)
{
    DocumentModel d = it::intake({{"P01", 2, 900}, {"P04", 10, 12}, {"P01", 1, 800}});
    d.line(d.lines()[1].number)->values[S("確認")] = S("N");
    const QString n = save(d);
    auto expectLines = [&](const std::vector<double>& paid) {
        const db::Rows rows = c().query(S("SELECT 進貨序, 確認, 已付金額 FROM 進料入庫明細 WHERE 入庫單號 = ? ORDER BY 進貨序"), {n});
        ASSERT_EQ(rows.size(), int(paid.size()));
        for (int i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(rows[i].text(1), S("Y"));
            ASSERT_FALSE(rows[i].isNull(2));
            EXPECT_NEAR(rows[i].number(2), paid[size_t(i)], 1e-9);
        }
    };
    expectLines({0, 0, 0});
    pay(n, 1, 300, 20, 1);
    pay(n, 3, -15);
    const struct {
        int line;
        QVariant held;
    } tampered[] = {{1, 0.0}, {2, QVariant()}, {3, QVariant()}};
    for (const auto& t : tampered)
        c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = ?, 確認 = 'N' WHERE 入庫單號 = ? AND 進貨序 = ?"), {t.held, n, t.line});
    d = load(n);
    d.line(d.lines().back().number)->values[S("確認")] = QVariant();
    save(d);
    expectLines({321, 0, -15});
    expectSound();
}

// A typed number must be free; one handed out is.
TEST_F(IntakeDocumentTest, ATypedNumberInUseIsRefused)
{
    const QString first = save(it::intake({{"P01", 2, 900}}));
    const QString second = save(it::intake({{"P04", 1, 12}}));
    EXPECT_NE(first, second);
    const QString before = test::DumpDatabase(c());
    DocumentModel typed = it::intake({{"P01", 1, 900}});
    typed.header[S("入庫單號")] = first;
    DocumentModel renumbered = load(second);
    renumbered.header[S("入庫單號")] = first;
    for (const DocumentModel* d : {&typed, &renumbered}) {
        try {
            save(*d);
            ADD_FAILURE() << "saved";
        } catch (const RuleViolation& e) {
            EXPECT_EQ(e.text(), S("入庫單號重複!"));
        }
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
    typed.header[S("入庫單號")] = pt::kDate + S("050");
    EXPECT_EQ(save(typed), pt::kDate + S("050"));
    expectSound();
}

// Once paid: no delete, no removal of the paid line, no change of its amounts; other lines may change.
TEST_F(IntakeDocumentTest, APaidLineRefusesDeleteRemovalAndNewAmounts)
{
    const QString n = save(it::intake({{"P01", 2, 900}, {"P04", 10, 12}}));
    pay(n, 1, 500);
    const QString before = test::DumpDatabase(c());
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* message;
    };
    const Case cases[] = {
        {"delete", [&] { RemoveDocument(c(), IntakeDocument(), n); }, "有銷帳紀錄故無法刪除!"},
        {"paid line removed",
         [&] {
             DocumentModel d = load(n);
             d.removeLine(d.lines().front().number);
             save(d);
         },
         "第 1 序已有付款紀錄, 不可刪除!"},
        {"paid line repriced",
         [&] {
             DocumentModel d = load(n);
             d.line(d.lines().front().number)->values = it::lineValues({"P01", 2, 950}, 1);
             save(d);
         },
         "第 1 序已有付款紀錄, 不可修改金額!"},
        {"vendor changed",
         [&] {
             DocumentModel d = load(n);
             d.header[S("廠商代號")] = S("V02");
             save(d);
         },
         "此單已有付款紀錄, 不可更改廠商!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        try {
            k.act();
            ADD_FAILURE() << "not refused";
        } catch (const RuleViolation& e) {
            EXPECT_EQ(e.text(), S(k.message));
        }
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
    DocumentModel d = load(n);
    d.line(d.lines().back().number)->values = it::lineValues({"P04", 20, 12}, 2);
    save(d);
    EXPECT_EQ(paidOf(n, 1), 500);
    expectSound();
}

// The delete takes the document's voucher, and with it any voucher lines an earlier step left
// without their voucher; other vouchers keep their lines.
TEST_F(IntakeDocumentTest, TheDeleteTakesItsOwnVoucherAndLeavesTheOthers)
{
    const QString gone = save(it::intake({{"P01", 1, 1000}}));
    const QString kept = save(it::intake({{"P01", 2, 1000}}));
    const auto lines = [&](const QString& number) {
        return c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 d WHERE d.ID IN (SELECT v.ID FROM 轉帳傳票作業 v WHERE v.單號 = ?)"), {number}).toInt();
    };
    ASSERT_EQ(lines(S("進料") + gone), 2);
    ASSERT_EQ(lines(S("進料") + kept), 2);
    const int before = c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細")).toInt();
    RemoveDocument(c(), IntakeDocument(), gone);
    EXPECT_EQ(lines(S("進料") + gone), 0);
    EXPECT_EQ(lines(S("進料") + kept), 2);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細")).toInt(), before - 2);
    expectSound();
}

// The voucher books the document's own accounts on its intake date; totals signed, none for 0.
TEST_F(IntakeDocumentTest, TheVoucherFollowsTheDocumentsAccountsDateAndTotals)
{
    c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('5203', '進貨二'), ('2202', '應付二')"));
    struct Case {
        const char* what;
        std::vector<it::Line> lines;
        const char* debit;
        double subtotal, tax, total;   // rows: debit / 1301 / credit; no voucher when total is 0
    };
    const Case cases[] = {
        {"purchase with tax", {{"P01", 1, 1000}}, "5203", 1000, 50, 1050},
        {"returns outweigh", {{"P01", 1, 100}, {"P04", 10, 100, "退貨"}}, "5201", -900, -45, -945},
        {"nothing to book", {{"P04", 0, 12}}, "5201", 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DocumentModel d = it::intake(k.lines, "V01", S("1131205"));
        d.header[S("借方會計科目")] = S(k.debit);
        if (S(k.debit) == S("5203")) d.header[S("貸方會計科目")] = S("2202");
        const QString n = save(d);
        const db::Rows v = c().query(S("SELECT v.DATE, d.NO, d.借方代號, d.借方金額, d.貸方代號, d.貸方金額 FROM 轉帳傳票作業 v "
                                       "JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? ORDER BY d.NO"),
                                     {S("進料") + n});
        if (k.total == 0) {
            EXPECT_TRUE(v.empty());
            continue;
        }
        ASSERT_EQ(v.size(), 2u);
        EXPECT_EQ(v[0].text(0).trimmed(), S("1131205"));
        EXPECT_EQ(v[0].text(2).trimmed(), S(k.debit));
        EXPECT_EQ(v[0].number(3), k.subtotal);
        EXPECT_EQ(v[0].text(4).trimmed(), S(k.debit) == S("5203") ? S("2202") : S("2201"));
        EXPECT_EQ(v[0].number(5), k.total);
        EXPECT_EQ(v[1].text(2).trimmed(), S("1301"));
        EXPECT_EQ(v[1].number(3), k.tax);
    }
    expectSound();
}

// Without tax the voucher has its first row only; a document edited down to nothing after tax loses
// its voucher.
TEST_F(IntakeDocumentTest, AVoucherWithoutTaxHasOneRowAndNoneIsLeftForNothingOwed)
{
    const auto rows = [&](const QString& n) {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT d.NO FROM 轉帳傳票作業 v JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? ORDER BY d.NO"),
                                          {S("進料") + n}))
            out << r.text(0).trimmed();
        return out;
    };
    const QString untaxed = save(it::intake({{"P01", 1, 1000}}, "V02"));
    EXPECT_EQ(rows(untaxed), QStringList{S("1")});
    const QString taxed = save(it::intake({{"P01", 1, 1000}}));
    ASSERT_EQ(rows(taxed), (QStringList{S("1"), S("2")}));
    DocumentModel d = load(taxed);
    for (const char* column : {"單價", "小計", "稅額", "合計"}) d.line(d.lines().front().number)->values[S(column)] = 0;
    save(d);
    EXPECT_TRUE(rows(taxed).isEmpty());
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 = ?"), {S("進料") + taxed}).toInt(), 0);
    EXPECT_EQ(rows(untaxed), QStringList{S("1")});
    expectSound();
    // With the automatic vouchers off an edit leaves the document's voucher as it was.
    EditLogin([](LoginSettings& s) { s.switches.noAutoVoucher = S("1"); });
    DocumentModel e = load(untaxed);
    for (const char* column : {"單價", "小計", "稅額", "合計"}) e.line(e.lines().front().number)->values[S(column)] = 0;
    save(e);
    EXPECT_EQ(rows(untaxed), QStringList{S("1")});
    EXPECT_EQ(c().scalar(S("SELECT d.借方金額 FROM 轉帳傳票作業 v JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ?"), {S("進料") + untaxed})
                  .toDouble(),
              1000);
}

// Returns that cancel the purchases but for the tax (a return without tax against a taxed purchase):
// the document is saved, and its voucher books the tax alone against the vendor, the purchase's
// side left empty rather than written as 0.
TEST_F(IntakeDocumentTest, AVoucherWhosePurchaseComesToNothingBooksTheTaxAlone)
{
    DocumentModel d = it::intake({{"P01", 1, 1000}, {"P01", 1, 1000, "退貨"}});
    DocumentValues& untaxed = d.line(d.lines().back().number)->values;
    untaxed[S("稅額")] = 0;
    untaxed[S("合計")] = untaxed.value(S("小計"));
    const QString n = save(d);
    const auto amount = [](const db::Row& r, int i) { return r.isNull(i) ? QString() : NumberToText(r.number(i)); };
    QStringList lines;
    for (const db::Row& r : c().query(S("SELECT d.NO, d.借方代號, d.借方金額, d.貸方代號, d.貸方金額, d.借方單號 FROM 轉帳傳票作業 v "
                                        "JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? ORDER BY d.NO"),
                                      {S("進料") + n}))
        lines << QStringList({r.text(0), r.text(1).trimmed(), amount(r, 2), r.text(3).trimmed(), amount(r, 4), r.text(5).trimmed()})
                     .join(S("|"));
    EXPECT_EQ(lines, QStringList({S("1|||2201|50|"), S("2|1301|50|||進料") + n}));
    expectSound();
}

// A line whose rounded total is one more than its subtotal and tax: the vendor is owed the total,
// the tax stays the tax and the purchase takes the difference, so the voucher still balances.
TEST_F(IntakeDocumentTest, TheVoucherBalancesWhenALinesTotalIsRoundedApart)
{
    const QString n = save(it::intake({{"P01", 1, 1000}}));
    c().exec(S("UPDATE 進料入庫明細 SET 合計 = 合計 + 1 WHERE 入庫單號 = ?"), {n});
    SettleIntakeDocuments(c(), {n});
    const db::Rows v = c().query(S("SELECT SUM(d.借方金額), SUM(d.貸方金額), MAX(d.貸方金額) FROM 轉帳傳票作業 v "
                                   "JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ?"),
                                 {S("進料") + n});
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].number(0), v[0].number(1));
    EXPECT_EQ(v[0].number(2), 1051) << "the vendor's total";
    expectSound();
}

// Whatever amounts a writer hands over, a line is stored with its 小計 and 稅額 in whole units (halves
// away from zero) and 合計 their sum, and the header follows them.
TEST_F(IntakeDocumentTest, ALinesAmountsAreWholeAndItsTotalTheirSum)
{
    DocumentModel d = it::intake({{"P01", 1, 1000}});
    DocumentValues& v = d.line(d.lines().front().number)->values;
    v[S("小計")] = 1000.5;
    v[S("稅額")] = 49.5;
    v[S("合計")] = 7;
    const QString n = save(d);
    const db::Row line = c().query(S("SELECT 小計, 稅額, 合計 FROM 進料入庫明細 WHERE 入庫單號 = ?"), {n}).front();
    EXPECT_EQ(QStringList({NumberToText(line.number(0)), NumberToText(line.number(1)), NumberToText(line.number(2))}),
              QStringList({S("1001"), S("50"), S("1051")}));
    const db::Row header = c().query(S("SELECT 總計, 稅額, 稅後金額 FROM 進料入庫資料 WHERE 入庫單號 = ?"), {n}).front();
    EXPECT_EQ(QStringList({NumberToText(header.number(0)), NumberToText(header.number(1)), NumberToText(header.number(2))}),
              QStringList({S("1001"), S("50"), S("1051")}));
    expectSound();
}

// Renumbering carries the payment lines (so 已付金額 stays) and the put-away rows of its lines, and
// keeps the voucher's ID.
TEST_F(IntakeDocumentTest, RenumberingKeepsPaymentsPutAwayAndVoucher)
{
    const QString n = save(it::intake({{"P01", 2, 900}}));
    pay(n, 1, 700);
    const db::Row line = c().query(S("SELECT 進貨單號, 進貨序, 紙品代號 FROM 進料入庫明細 WHERE 入庫單號 = ?"), {n}).front();
    PutAwayKey key{n, line.text(0).trimmed(), int(line.number(1)), line.text(2).trimmed(), S("紙"), S("進貨")};
    SavePutAway(c(), key, {{pt::kDate, key.product, S("令"), 2, 0, 2, S("A"), S("09:00:00")}});
    const QString voucher = FindAutomaticVoucher(c(), kVoucherTagIntake, n);
    DocumentModel d = load(n);
    d.header[S("入庫單號")] = S("1131202999");
    EXPECT_EQ(save(d), S("1131202999"));
    EXPECT_EQ(paidOf(S("1131202999"), 1), 700);
    key.intake = S("1131202999");
    EXPECT_EQ(ReadPutAway(c(), key).size(), 1u);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 進貨加庫存記錄 WHERE 入庫單號 = ?"), {n})), 0);
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagIntake, S("1131202999")), voucher);
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagIntake, n), QString());
    expectSound();
}

TEST_F(IntakeDocumentTest, TheSaveRefusesWhatCannotBeStored)
{
    struct Case {
        const char* what;
        std::function<void(DocumentModel&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"empty date", [](DocumentModel& d) { d.header[S("入庫日期")] = QString(); }, "「入庫日期」日期輸入錯誤!"},
        {"no day", [](DocumentModel& d) { d.header[S("入庫日期")] = S("1131340"); }, "「入庫日期」日期輸入錯誤!"},
        {"a year and month alone", [](DocumentModel& d) { d.header[S("入庫日期")] = S("11312"); }, "「入庫日期」日期輸入錯誤!"},
        {"empty month", [](DocumentModel& d) { d.header[S("付款年月")] = QString(); }, "「付款年月」日期輸入錯誤!"},
        {"month 13", [](DocumentModel& d) { d.header[S("付款年月")] = S("11313"); }, "「付款年月」日期輸入錯誤!"},
        {"no lines", [](DocumentModel& d) { d.keepLines({}); }, "至少要有一筆紙品入庫資料才可儲存!"},
        {"a line twice",
         [](DocumentModel& d) { d.line(d.lines().back().number)->values[S("進貨序")] = 1; },
         "明細第 2 筆與第 1 筆是同一筆進貨明細, 無法儲存!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DocumentModel d = it::intake({{"P01", 2, 900}, {"P04", 1, 12}});
        k.change(d);
        try {
            save(d);
            ADD_FAILURE() << "saved";
        } catch (const RuleViolation& e) {
            EXPECT_EQ(e.text(), S(k.message));
        }
        EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 進料入庫資料"))), 0);
    }
}

// Write-back on: the list row takes the line's prices unless it is newer than the intake date,
// and the product's 進貨牌價 follows the same rule; off: only the product, with or without the
// automatic voucher.
TEST_F(IntakeDocumentTest, PricesAreWrittenBackUnlessTheListIsNewer)
{
    struct Case {
        const char* what;
        const char* writeBack;
        const char* listDate;   // V01's P01 row (900 at 90 %), null for none
        double listed, product;   // 折扣後令價 and 紙品資料.進貨牌價 afterwards (-1: no row)
        const char* noVoucher = "";
    };
    const Case cases[] = {
        {"older row", "1", "1130101", 950, 950},
        {"empty date", "1", "", 950, 950},
        {"same day", "1", "1131202", 950, 950},
        {"newer row", "1", "1131203", 900, 0},
        {"no row", "1", nullptr, 950, 950},
        {"switch off", "0", "1130101", 900, 950},
        {"switch off, newer row", "0", "1131203", 900, 0},
        {"switch off, no row", "0", nullptr, 900, 950},
        {"switch off, newer row, no voucher", "0", "1131203", 900, 0, "1"},
        {"switch off, older row, no voucher", "0", "1130101", 900, 950, "1"},
        {"newer row, no voucher", "1", "1131203", 900, 0, "1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c().exec(S("DELETE FROM 廠商牌價明細_令"));
        c().exec(S("DELETE FROM 進料入庫明細"));
        c().exec(S("DELETE FROM 進料入庫資料"));
        c().exec(S("DELETE FROM 轉帳傳票作業明細"));
        c().exec(S("DELETE FROM 轉帳傳票作業"));
        c().exec(S("UPDATE 紙品資料 SET 進貨牌價 = 0"));
        if (k.listDate)
            c().exec(S("INSERT INTO 廠商牌價明細_令 (廠商代號, 紙品代號, 日期, 折扣前令價, 折扣, 折扣後令價) VALUES ('V01', 'P01', ?, 1000, 90, 900)"),
                     {S(k.listDate)});
        EditLogin([&](LoginSettings& s) {
            s.switches.vendPriceWriteBack = S(k.writeBack);
            s.switches.noAutoVoucher = S(k.noVoucher);
        });
        save(it::intake({{"P01", 2, 950}}));
        EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 LIKE '進料%'"))), S(k.noVoucher).isEmpty() ? 1 : 0);
        const db::Rows row = c().query(S("SELECT 折扣後令價, 日期 FROM 廠商牌價明細_令 WHERE 廠商代號 = 'V01' AND 紙品代號 = 'P01'"));
        if (S(k.writeBack) == S("0") && !k.listDate) EXPECT_TRUE(row.empty());
        else {
            ASSERT_EQ(row.size(), 1u);
            EXPECT_EQ(row.front().number(0), k.listed);
        }
        EXPECT_EQ(db::jetVal(c().scalar(S("SELECT 進貨牌價 FROM 紙品資料 WHERE 紙品代號 = 'P01'"))), k.product);
    }
}

} // namespace

namespace {

// Without the write-back no list changes, but the stock item of the line (紙品代號1) takes the line's
// price, and a pound line's 磅價 as its 每磅進價.
TEST_F(IntakeDocumentTest, WithoutTheWriteBackTheLinesStockItemTakesItsPrices)
{
    EditLogin([](LoginSettings& s) { s.switches.vendPriceWriteBack = S("0"); });
    c().exec(S("UPDATE 紙品資料 SET 進貨牌價 = 1, 每磅進價 = 1"));
    DocumentModel d = it::intake({{"P02", 2, 180}});
    d.line(d.lines().front().number)->values[S("紙品代號1")] = S("P04");
    save(d);
    const auto prices = [&](const char* code) {
        const db::Row r = c().query(S("SELECT 進貨牌價, 每磅進價 FROM 紙品資料 WHERE 紙品代號 = ?"), {S(code)})[0];
        return QStringList{NumberToText(r.number(0)), NumberToText(r.number(1))};
    };
    EXPECT_EQ(prices("P04"), (QStringList{S("180"), S("9")}));
    EXPECT_EQ(prices("P02"), (QStringList{S("1"), S("1")}));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 廠商牌價明細")).toInt(), 0);
}

// The query page's listing: each option with its text, the vendor option with its paper, the
// date range everywhere but on the invoice number.
TEST_F(IntakeDocumentTest, TheListingFindsLinesByEachOption)
{
    DocumentModel first = it::intake({{"P01", 2, 900}, {"P04", 1, 12}}, "V01", S("1131202"));
    first.line(first.lines().front().number)->values[S("發票號碼")] = S("AB123");
    const QString a = save(first);
    const QString b = save(it::intake({{"P03", 100, 2}}, "V02", S("1131115")));
    const QByteArray whole = a.toUtf8(), underscored = (a.left(9) + S("_")).toUtf8();
    struct Case {
        int option;
        const char* text;
        const char* paper;
        const char* from;
        QStringList found;   // 入庫單號 per line
        const char* to = "1131231";
    };
    const Case cases[] = {
        {0, "1131202", "", "1131101", {a, a}},
        {0, whole.constData(), "", "1131101", {a, a}},
        {0, whole.constData(), "", "1131203", {}},
        {0, underscored.constData(), "", "1131101", {}},   // looked for as typed
        {0, "%", "", "1131101", {}},
        {2, "乙", "", "1131101", {b}},
        {2, "V01", "P01", "1131101", {a}},
        {3, "P0", "", "1131120", {a, a}},
        {4, "牛皮", "", "1131101", {}},   // the free lines carry the code as name
        {5, "AB1", "", "1131231", {a}},
        {1, "", "", "", {a, a, b}},   // an empty start has no lower bound
        {1, "", "", "1131115", {a, a, b}, "1131202"},   // both ends belong to the range
        {1, "", "", "1131116", {}, "1131201"},
        {1, "", "", "1131101", {}, ""},   // an empty end finds no dated document
        {5, "AB1", "", "", {a}, ""},      // the invoice number has no dates
        // Nothing typed asks nothing: b's line, without a name or invoice number, is listed too.
        {4, "", "", "1131101", {a, a, b}},
        {5, "", "", "", {a, a, b}, ""},
        {2, "", "", "1131101", {a, a, b}},
    };
    c().exec(S("UPDATE 進料入庫明細 SET 紙品名稱 = NULL, 發票號碼 = NULL WHERE 入庫單號 = ?"), {b});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.option);
        const IntakeQuery q = IntakeListingQuery(k.option, S(k.text), S(k.paper), S(k.from), S(k.to));
        QStringList found;
        for (const db::Row& r : c().query(q.sql, q.params)) found << r.text(r.size() - 1).trimmed();
        EXPECT_EQ(found, k.found);
    }
}

// A listed line shows its purchase line's brand and remark and the purchase's delivery address; a
// line whose purchase line is gone is listed without them.
TEST_F(IntakeDocumentTest, TheListingShowsThePurchaseLinesDetails)
{
    const QString purchase = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}, {"P02", 2, 250}}));
    c().exec(S("UPDATE 進貨明細 SET 廠牌 = '正隆', 說明 = '急件' WHERE 進貨單號 = ? AND 序 = 1"), {purchase});
    c().exec(S("UPDATE 進貨資料 SET 送貨地址 = '台北市中山路' WHERE 進貨單號 = ?"), {purchase});
    DocumentModel d = it::intake({{"P01", 3, 900}, {"P02", 2, 250}});
    int position = 0;
    for (const DocumentLine& l : d.lines()) {
        d.line(l.number)->values[S("進貨單號")] = purchase;
        d.line(l.number)->values[S("進貨序")] = ++position;
    }
    d.line(d.lines().front().number)->values[S("議價說明")] = S("特價");
    const QString number = save(d);
    c().exec(S("DELETE FROM 進貨明細 WHERE 進貨單號 = ? AND 序 = 2"), {purchase});
    const IntakeQuery q = IntakeListingQuery(0, number, QString(), S("1131101"), S("1131231"));
    QStringList shown;
    for (const db::Row& r : c().query(q.sql, q.params))
        shown << QStringList{r.text(S("序")), r.text(S("廠牌")), r.text(S("議")), r.text(S("說明")), r.text(S("指送地址")),
                             r.text(S("單別")), r.text(S("H入庫單號"))}
                     .join(S("|"));
    EXPECT_EQ(shown, (QStringList{S("1|正隆|Y|急件|台北市中山路|進貨|") + number, S("2|||||進貨|") + number}));
}

// By vendor within the months: a document without a month (converted data) after every month, one
// without a vendor first within its month, as the embedded engine sorts a missing value.
TEST_F(IntakeDocumentTest, TheQueryListSortsMissingMonthsAndVendorsAsTheEmbeddedEngine)
{
    const struct {
        const char* number;
        QVariant month, vendor;
    } headers[] = {{"I1", S("11312"), S("V02")}, {"I2", QVariant(), S("V01")}, {"I3", S("11312"), QVariant()}, {"I4", S("11311"), S("V01")}};
    for (const auto& h : headers) {
        test::InsertRow(c(), S("進料入庫資料"), {S("入庫單號"), S("入庫日期"), S("付款年月"), S("廠商代號")}, {S(h.number), S("1131201"), h.month, h.vendor});
        test::InsertRow(c(), S("進料入庫明細"), {S("入庫單號"), S("序"), S("發票號碼")}, {S(h.number), 1, S("")});
    }
    IntakeListFilters f;
    f.order = 0;
    const IntakeQuery q = IntakeListingQuery(5, QString(), QString(), QString(), QString(), f);
    QStringList listed;
    for (const db::Row& r : c().query(q.sql, q.params)) listed << r.text(S("入庫單號"));
    EXPECT_EQ(listed, (QStringList{S("I3"), S("I1"), S("I4"), S("I2")}));
    // The first documents' lines, read on their own, are the list's first rows.
    ASSERT_FALSE(q.firstSql.isEmpty());
    QStringList first;
    for (const db::Row& r : c().query(q.firstSql, q.params)) first << r.text(S("入庫單號"));
    EXPECT_EQ(first, listed);
}

// The list's first rows read on their own are its first 100, those of its first documents in its order,
// in either order of the documents; a search of the lines or an order by purchase reads the list alone.
TEST_F(IntakeDocumentTest, TheFirstRowsAreThoseOfTheFirstHundredDocuments)
{
    db::Transaction tx(c());
    for (int i = 0; i < 103; ++i) {
        const QString number = S("I%1").arg(i, 3, 10, QLatin1Char('0'));
        test::InsertRow(c(), S("進料入庫資料"), {S("入庫單號"), S("入庫日期"), S("付款年月"), S("廠商代號")},
                        {number, S("1131201"), i % 7 == 0 ? QVariant() : QVariant(S("1131%1").arg(1 + i % 2)),
                         i % 5 == 0 ? QVariant() : QVariant(S("V%1").arg(i % 3))});
        for (int line = 2; line >= 1; --line)
            test::InsertRow(c(), S("進料入庫明細"), {S("入庫單號"), S("序"), S("發票號碼")}, {number, line, S("")});
    }
    tx.commit();
    const auto rows = [&](const QString& sql, const db::Params& params) {
        QStringList out;
        for (const db::Row& r : c().query(sql, params)) out << r.text(S("入庫單號")) + S("/") + r.text(S("序"));
        return out;
    };
    for (int order : {0, 1}) {
        IntakeListFilters f;
        f.order = order;
        const IntakeQuery q = IntakeListingQuery(0, QString(), QString(), S("1131201"), S("1131231"), f);
        ASSERT_FALSE(q.firstSql.isEmpty()) << order;
        const QStringList whole = rows(q.sql, q.params), first = rows(q.firstSql, q.params);
        EXPECT_EQ(whole.size(), 2 * 103) << order;
        EXPECT_EQ(first, whole.mid(0, 100)) << order;
    }
    IntakeListFilters byPurchase;
    byPurchase.order = 2;
    EXPECT_TRUE(IntakeListingQuery(0, QString(), QString(), S("1131201"), S("1131231"), byPurchase).firstSql.isEmpty());
    EXPECT_TRUE(IntakeListingQuery(3, S("P01"), QString(), S("1131201"), S("1131231"), {}).firstSql.isEmpty());
}

// The month filter finds the documents whose payment month holds what is typed, a whole month as a
// part of one, whatever a converted database left in the column: blanks within, a date, a month of
// four digits, none.
TEST_F(IntakeDocumentTest, TheMonthFilterFindsTheMonthsHoldingWhatIsTyped)
{
    const struct {
        const char* number;
        QVariant month;
    } headers[] = {{"I1", S("11312")}, {"I2", S("11311")}, {"I3", S("113 12")}, {"I4", S("1131201")}, {"I5", QVariant()},
                   {"I6", S("1131")},  {"I7", S("")},      {"I8", S("11212")}};
    for (const auto& h : headers) {
        test::InsertRow(c(), S("進料入庫資料"), {S("入庫單號"), S("入庫日期"), S("付款年月"), S("廠商代號")}, {S(h.number), S("1131201"), h.month, S("V01")});
        test::InsertRow(c(), S("進料入庫明細"), {S("入庫單號"), S("序"), S("發票號碼")}, {S(h.number), 1, S("")});
    }
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {{"11312", {S("I1"), S("I4")}},
                 {" 11312 ", {S("I1"), S("I4")}},
                 {"113", {S("I1"), S("I2"), S("I3"), S("I4"), S("I6")}},
                 {"1131", {S("I1"), S("I2"), S("I4"), S("I6")}},
                 {"113 12", {S("I3")}},
                 {"1131201", {S("I4")}},
                 {"11313", {}}};
    for (const auto& k : cases) {
        IntakeListFilters f;
        f.month = S(k.typed);
        f.order = 1;
        const IntakeQuery q = IntakeListingQuery(0, QString(), QString(), S("1131201"), S("1131231"), f);
        QStringList listed;
        for (const db::Row& r : c().query(q.sql, q.params)) listed << r.text(S("入庫單號"));
        listed.sort();
        EXPECT_EQ(listed, k.found) << k.typed;
    }
}

// By purchase number: a line without a purchase number (converted data) comes after every
// purchase's lines, as the embedded engine sorts a missing number last going down, on both engines.
TEST_F(IntakeDocumentTest, TheListByPurchaseNumberTakesTheFreeLinesLast)
{
    const QString purchase = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}));
    DocumentModel linked = it::intake({{"P01", 3, 900}});
    linked.line(linked.lines().front().number)->values[S("進貨單號")] = purchase;
    linked.line(linked.lines().front().number)->values[S("進貨序")] = 1;
    const QString free = save(it::intake({{"P04", 1, 12}}));
    const QString taken = save(linked);
    c().exec(S("UPDATE 進料入庫明細 SET 進貨單號 = NULL WHERE 入庫單號 = ?"), {free});   // as converted data has it
    IntakeListFilters f;
    f.order = 2;
    const IntakeQuery q = IntakeListingQuery(0, QString(), QString(), QString(), S("1131231"), f);
    QStringList listed;
    for (const db::Row& r : c().query(q.sql, q.params)) listed << r.text(S("入庫單號"));
    EXPECT_EQ(listed, (QStringList{taken, free}));
}

} // namespace
