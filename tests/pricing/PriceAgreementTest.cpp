// Price agreements: the save's numbering, header checks and overlap rule, the lines numbered in
// window order, the copy, the query and print statements, and the windows driven as a clerk does.
#include "DocumentTemplates.h"
#include "LookupAnswer.h"
#include "PricingWindows.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "master/Forms.h"
#include "pricing/PriceAgreement.h"
#include "pricing/PriceAgreementForm.h"
#include "pricing/PriceAgreementReport.h"
#include "common/WideScreen.h"
#include <QDir>
#include <QRadioButton>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace {

DocumentModel agreement(const AgreementParty& p, const QString& code, const QString& name, const QString& d1, const QString& d2,
                        std::initializer_list<std::pair<const char*, double>> lines, const QString& number = {})
{
    DocumentModel m;
    m.header = {{S("流水單號"), number}, {p.codeColumn, code}, {p.nameColumn, name}, {S("有效日期1"), d1}, {S("有效日期2"), d2}};
    for (const auto& [product, price] : lines) m.addLine({{S("紙品代號"), S(product)}, {S("價格"), price}});
    return m;
}

QStringList storedLines(db::Connection& c, const AgreementParty& p, const QString& number)
{
    QStringList out;
    for (const db::Row& r : c.query(S("SELECT 序, 紙品代號, 價格 FROM %1 WHERE 流水單號 = ? ORDER BY 序").arg(p.lineTable), {number}))
        out << S("%1 %2 %3").arg(r.number(0)).arg(r.text(1).trimmed(), NumberToText(r.number(2)));
    return out;
}

class AgreementTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2010, 11, 23));
        pt::addProduct(c(), S("P01"), {{"紙品名稱", S("道林紙")}, {"計價單位", S("令")}, {"銷貨牌價", 1200}, {"進貨牌價", 1000}, {"長", 31}, {"寬", 43}, {"基重", 80}});
        pt::addProduct(c(), S("P02"), {{"紙品名稱", S("銅版紙")}, {"計價單位", S("磅")}, {"銷貨牌價", 35.5}, {"進貨牌價", 30}});
        pt::addProduct(c(), S("P03"), {{"紙品名稱", S("模造紙")}, {"計價單位", S("張")}, {"銷貨牌價", 2}, {"進貨牌價", 1.5}});
        pt::addCustomer(c(), S("C01"), S("甲書局"));
        pt::addCustomer(c(), S("C02"), S("乙印刷"));
        pt::addVendor(c(), S("V01"), S("丙紙業"));
    }
    void TearDown() override
    {
        today.reset();
        test::DbTest::TearDown();
    }
    std::unique_ptr<ScopedToday> today;
};

TEST_F(AgreementTest, NumbersAreTodaysSerialWhateverThePeriod)
{
    const auto& p = CustomerAgreements();
    EXPECT_EQ(SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1100}})),
              S("0991123001"));
    EXPECT_EQ(SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("1000101"), S("1000131"), {{"P01", 1100}})),
              S("0991123002"));
    // The vendor agreements have a series of their own.
    const auto& v = VendorAgreements();
    EXPECT_EQ(SaveDocument(c(), AgreementTypeOf(v), agreement(v, S("V01"), S("丙紙業"), S("0991101"), S("0991130"), {{"P01", 900}})),
              S("0991123001"));
    EXPECT_EQ(storedLines(c(), v, S("0991123001")), QStringList{S("1 P01 900")});
}

// The overlap rule against an agreement of C01 for November 2010.
TEST_F(AgreementTest, OverlappingPeriodsOfOnePartyAreRefused)
{
    const auto& p = CustomerAgreements();
    const QString stored = SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1}}));
    struct Case {
        const char *code, *d1, *d2;
        bool refused;
    } cases[] = {
        {"C01", "0991130", "0991215", true},    // starts on its last day
        {"C01", "0991015", "0991101", true},    // ends on its first day
        {"C01", "0991001", "0991231", true},    // encloses it
        {"C01", "0991105", "0991110", true},    // inside it
        {"C01", "0991201", "0991231", false},   // the day after
        {"C01", "0991001", "0991031", false},   // ends the day before
        {"C02", "0991101", "0991130", false},   // another party
    };
    for (const Case& k : cases) {
        const QString dump = test::DumpDatabase(c());
        const DocumentModel m = agreement(p, S(k.code), S("x"), S(k.d1), S(k.d2), {{"P02", 5}});
        if (k.refused) {
            try {
                SaveDocument(c(), AgreementTypeOf(p), m);
                ADD_FAILURE() << k.d1 << "-" << k.d2;
            } catch (const RuleViolation& v) {
                EXPECT_EQ(v.text(), S("「有效日期」有重疊!"));
                EXPECT_EQ(v.title(), S("錯誤"));
            }
            EXPECT_EQ(test::DumpDatabase(c()), dump) << k.d1;
        } else {
            const QString n = SaveDocument(c(), AgreementTypeOf(p), m);
            RemoveDocument(c(), AgreementTypeOf(p), n);
        }
    }
    // Saving the stored one again, also under a new number, does not meet itself.
    std::optional<DocumentModel> loaded = LoadDocument(c(), AgreementTypeOf(p), stored);
    ASSERT_TRUE(loaded);
    loaded->header[S("流水單號")] = S("0991123099");
    EXPECT_EQ(SaveDocument(c(), AgreementTypeOf(p), *loaded), S("0991123099"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 客戶價格資料")).toInt(), 1);
    EXPECT_EQ(storedLines(c(), p, S("0991123099")), QStringList{S("1 P01 1")});
    EXPECT_TRUE(storedLines(c(), p, stored).isEmpty());
}

TEST_F(AgreementTest, HeaderChecksRefuseInOrder)
{
    struct Case {
        const char *name, *d1, *d2, *text;
        AgreementField field;
    } cases[] = {
        {"", "0991101", "0991130", "「廠商」欄位不可為空白!", AgreementField::Party},
        {"丙紙業", "", "0991130", "「有效日期」欄位不可為空白!", AgreementField::Date1},
        {"丙紙業", "0991101", " ", "「有效日期」欄位不可為空白!", AgreementField::Date1},
        {"丙紙業", "0991132", "0991130", "「有效日期」日期輸入錯誤!", AgreementField::Date1},
        {"丙紙業", "0991101", "0991131", "「有效日期」日期輸入錯誤!", AgreementField::Date2},
        {"丙紙業", "09911", "0991130", "「有效日期」日期輸入錯誤!", AgreementField::Date1},
        {"丙紙業", "0991101", "09911", "「有效日期」日期輸入錯誤!", AgreementField::Date2},
    };
    for (const Case& k : cases) {
        const auto problem = CheckAgreementHeader(VendorAgreements(), S(k.name), S(k.d1), S(k.d2));
        ASSERT_TRUE(problem) << k.text;
        EXPECT_EQ(problem->text, S(k.text));
        EXPECT_EQ(problem->field, k.field) << k.text;
        // The save refuses the same and writes nothing.
        EXPECT_THROW(SaveDocument(c(), AgreementTypeOf(VendorAgreements()), agreement(VendorAgreements(), S("V01"), S(k.name), S(k.d1), S(k.d2), {{"P01", 1}})),
                     RuleViolation);
    }
    EXPECT_FALSE(CheckAgreementHeader(VendorAgreements(), S("丙紙業"), S("0991101"), S("0991130")));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 廠商價格資料")).toInt(), 0);
}

TEST_F(AgreementTest, AnEditNumbersTheLinesInWindowOrder)
{
    const auto& p = CustomerAgreements();
    const QString n = SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1}, {"P02", 2}, {"P03", 3}}));
    std::optional<DocumentModel> m = LoadDocument(c(), AgreementTypeOf(p), n);
    ASSERT_TRUE(m);
    // The middle line removed, the last moved first, a new one added, an empty price.
    m->keepLines({3, 1});
    m->addLine({{S("紙品代號"), S("P02")}, {S("價格"), S("")}});
    SaveDocument(c(), AgreementTypeOf(p), *m);
    EXPECT_EQ(storedLines(c(), p, n), QStringList({S("1 P03 3"), S("2 P01 1"), S("3 P02 0")}));
}

TEST_F(AgreementTest, ACopyTakesTheLinesUnderItsOwnPartyAndPeriod)
{
    const auto& p = CustomerAgreements();
    const QString n = SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P02", 2}, {"P01", 1}}));
    const std::optional<DocumentModel> source = LoadDocument(c(), AgreementTypeOf(p), n);
    const QString copy = CopyAgreement(c(), p, *source, QString(), S("C02"), S("乙印刷"), S("0991101"), S("0991130"));
    EXPECT_EQ(copy, S("0991123002"));
    EXPECT_EQ(storedLines(c(), p, copy), QStringList({S("1 P02 2"), S("2 P01 1")}));
    const db::Row h = c().query(S("SELECT 客戶代號, 客戶簡稱, 有效日期1, 有效日期2 FROM 客戶價格資料 WHERE 流水單號 = ?"), {copy}).front();
    EXPECT_EQ(h.text(0), S("C02"));
    EXPECT_EQ(h.text(1), S("乙印刷"));
    // A number in use, or a period that meets another of the new party: nothing written.
    const QString dump = test::DumpDatabase(c());
    try {
        CopyAgreement(c(), p, *source, n, S("C02"), S("乙印刷"), S("0991201"), S("0991231"));
        ADD_FAILURE();
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation());
    }
    EXPECT_THROW(CopyAgreement(c(), p, *source, QString(), S("C01"), S("甲書局"), S("0991120"), S("0991231")), RuleViolation);
    EXPECT_EQ(test::DumpDatabase(c()), dump);
    // The source is unchanged.
    EXPECT_EQ(storedLines(c(), p, n), QStringList({S("1 P02 2"), S("2 P01 1")}));
}

TEST_F(AgreementTest, TheQueryListsLinesOfPeriodsBeginningOrEndingInTheRange)
{
    const auto& p = CustomerAgreements();
    const QString a = SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1}, {"P09", 2}}));
    const QString b = SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C02"), S("乙印刷"), S("0990101"), S("0991231"), {{"P02", 3}}));
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C02"), S("乙印刷"), S("1000101"), S("1000131"), {}));
    struct Case {
        int option;
        const char *text, *from, *to;
        QStringList rows;   // 流水單號 紙品代號
    } cases[] = {
        {0, "", "0991101", "0991130", {a + S(" P01"), a + S(" ")}},            // b encloses the range: not listed
        {0, "", "0990101", "0991231", {b + S(" P02"), a + S(" P01"), a + S(" ")}},
        {1, "乙", "0990101", "1001231", {b + S(" P02")}},                        // no lines: never listed
        {1, "c01", "0990101", "1001231", {a + S(" P01"), a + S(" ")}},   // any case
        {2, "P0", "0990101", "1001231", {b + S(" P02"), a + S(" P01")}},        // the missing product drops out
        {2, "", "0990101", "1001231", {b + S(" P02"), a + S(" P01"), a + S(" ")}},   // an empty text filters nothing
        {3, "", "0990101", "1001231", {b + S(" P02"), a + S(" P01"), a + S(" ")}},
        {1, "", "0990101", "1001231", {b + S(" P02"), a + S(" P01"), a + S(" ")}},
        {3, "銅版", "0990101", "1001231", {b + S(" P02")}},
        {0, "", "", "", {}},
    };
    for (const Case& k : cases) {
        const AgreementStatement st = AgreementQueryStatement(p, k.option, S(k.text), S(k.from), S(k.to));
        QStringList got;
        for (const db::Row& r : c().query(st.sql, st.params)) got << r.text(S("H流水單號")).trimmed() + S(" ") + r.text(S("紙品代號")).trimmed();
        EXPECT_EQ(got, k.rows) << k.option << k.text;
    }
    const AgreementStatement st = AgreementQueryStatement(p, 0, S(""), S("0991101"), S("0991130"));
    const db::Row r = c().query(st.sql, st.params).front();
    EXPECT_EQ(r.text(S("有效日期")), S("0991101～0991130"));
    EXPECT_EQ(r.text(S("客戶")), S("甲書局"));
    EXPECT_EQ(r.text(S("近期交貨日")), S(""));
    // A date stored as nothing leaves its side of the period empty, the other side shown.
    c().exec(S("UPDATE 客戶價格資料 SET 有效日期2 = NULL WHERE 流水單號 = ?"), {a});
    const db::Rows open = c().query(st.sql, st.params);
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.front().text(S("有效日期")), S("0991101～"));
}

// Agreements of one line first and last, one without lines or an end date, and one whose lines run
// onto a second page: each under its own heading on every page it takes, the pages numbered on over
// the printout, its line count under its last line only (0 without lines, whose empty line prints no
// price); the agreement on display alone prints and exports on one page.
TEST_F(AgreementTest, EachAgreementHeadsItsPagesAndCountsItsOwnLines)
{
    const auto& p = CustomerAgreements();
    const auto header = [&](const char* number, const char* code, const char* name, QVariant to) {
        c().exec(S("INSERT INTO 客戶價格資料 (流水單號, 客戶代號, 客戶簡稱, 有效日期1, 有效日期2) VALUES (?, ?, ?, '0991101', ?)"),
                 {S(number), S(code), S(name), to});
    };
    const auto line = [&](const char* number, int n, const char* product, double price) {
        c().exec(S("INSERT INTO 客戶價格明細 (流水單號, 序, 紙品代號, 價格) VALUES (?, ?, ?, ?)"), {S(number), n, S(product), price});
    };
    header("0991123001", "C01", "甲書局", S("0991130"));
    line("0991123001", 1, "P01", 1200);
    header("0991123002", "C02", "乙印刷", QVariant());
    header("0991123003", "C01", "甲書局", S("0991231"));
    for (int i = 1; i <= 50; ++i) line("0991123003", i, i % 2 ? "P02" : "P03", i);
    header("0991123004", "C02", "乙印刷", S("0991130"));
    line("0991123004", 1, "P03", 3);
    const report::Document d = rpt價格資料表(p, PrintRequest{.rptFrom = S("-9")}).run();
    ASSERT_EQ(d.pageCount(), 5);
    QStringList numbers, pages, counts;
    for (const report::Page& page : d.pages) {
        numbers << page.text(S("txt流水單號"));
        pages << page.text(S("txt頁次"));
        counts << page.texts(S("txt筆數")).join(S(","));
    }
    EXPECT_EQ(numbers, QStringList({S("0991123001"), S("0991123002"), S("0991123003"), S("0991123003"), S("0991123004")}));
    EXPECT_EQ(pages, QStringList({S("1"), S("2"), S("3"), S("4"), S("5")}));
    EXPECT_EQ(counts, QStringList({S("1"), S("0"), S(""), S("50"), S("1")}));
    EXPECT_EQ(d.pages[2].texts(S("txt序")).size() + d.pages[3].texts(S("txt序")).size(), 50);
    EXPECT_EQ(d.pages[1].text(S("txt簡稱")), S("乙印刷"));
    EXPECT_EQ(d.pages[1].text(S("txt有效日期2")), QString());
    for (const char* field : {"txt紙品代號", "txt價格", "txt單位"})
        for (const QString& t : d.pages[1].texts(S(field))) EXPECT_TRUE(t.trimmed().isEmpty()) << field;
    EXPECT_EQ(d.pages[3].texts(S("txt價格")).back(), S("50.000"));
    EXPECT_EQ(d.pages[4].texts(S("txt單位")), QStringList{S("張")});
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();

    rpt價格資料表 one(p, PrintRequest{.rptFrom = S("-8"), .rptTo = S("0991123004")});
    const report::Document single = one.run();
    ASSERT_EQ(single.pageCount(), 1);
    EXPECT_EQ(single.pages[0].text(S("txt頁次")), S("1"));
    EXPECT_EQ(single.texts(S("txt紙品代號")), QStringList{S("P03")});
    EXPECT_EQ(single.texts(S("txt筆數")), QStringList{S("1")});
    ExpectPdfExport(one, S("rpt價格資料表"));
}

// The templates every document gets: agreements of one customer (or vendor), a month each.
test::DocumentCase agreementCase(const AgreementParty& p = CustomerAgreements())
{
    return {.type = &AgreementTypeOf(p),
            .prepare = [&p](db::Connection& c) {
                if (p.customer) pt::addCustomer(c, S("C01"), S("甲書局"));
                else pt::addVendor(c, S("C01"), S("甲書局"));
            },
            .newDocument = [&p](int i) {
                const QString month = S("%1%2").arg(100 + i / 12, 3, 10, QLatin1Char('0')).arg(i % 12 + 1, 2, 10, QLatin1Char('0'));
                return agreement(p, S("C01"), S("甲書局"), month + S("01"), month + S("28"), {{"P01", 1}, {"P02", 2 + i}});
            },
            .edit = [](DocumentModel& m) {
                m.header[S("有效日期2")] = m.text(S("有效日期1")).left(5) + S("20");
                m.keepLines({2});
                m.addLine({{S("紙品代號"), S("P03")}, {S("價格"), 7}});
            },
            // What the agreements hold per party and product: their prices and their lines.
            .balances = [&p](db::Connection& c) {
                test::Balances b;
                for (const db::Row& r : c.query(S("SELECT h.%1, l.紙品代號, SUM(l.價格), COUNT(*) FROM %2 l "
                                                  "JOIN %3 h ON h.流水單號 = l.流水單號 GROUP BY h.%1, l.紙品代號")
                                                    .arg(p.codeColumn, p.lineTable, p.headerTable))) {
                    b[S("價格 %1 %2").arg(r.text(0), r.text(1))] = r.number(2);
                    b[S("行 %1 %2").arg(r.text(0), r.text(1))] = r.number(3);
                }
                return b;
            },
            .invariants = {[&p](db::Connection& c) {
                // Lines numbered 1..n; no two periods of one party share a day.
                for (const db::Row& r : c.query(S("SELECT 流水單號, COUNT(*), MIN(序), MAX(序) FROM %1 GROUP BY 流水單號").arg(p.lineTable)))
                    if (r.number(2) != 1 || r.number(3) != r.number(1)) return S("lines of %1 not numbered 1..n").arg(r.text(0));
                const db::Rows o = c.query(S("SELECT a.流水單號 FROM %1 a JOIN %1 b ON a.%2 = b.%2 "
                                             "AND a.流水單號 < b.流水單號 AND a.有效日期1 <= b.有效日期2 AND b.有效日期1 <= a.有效日期2")
                                               .arg(p.headerTable, p.codeColumn));
                return o.empty() ? QString() : S("overlapping periods at %1").arg(o.front().text(0));
            }}};
}

class AgreementDocumentTest : public test::DbTest {};

TEST_F(AgreementDocumentTest, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(agreementCase()); }
TEST_F(AgreementDocumentTest, TenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(agreementCase()); }
TEST_F(AgreementDocumentTest, EditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(agreementCase()); }
TEST_F(AgreementDocumentTest, SavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(agreementCase()); }
TEST_F(AgreementDocumentTest, VendorAgreementSavesAroundALostSession)
{
    test::ExpectSavesAroundALostSessionStoreWhatTheyReport(agreementCase(VendorAgreements()));
}

// ---- the windows ------------------------------------------------------------------------------------

template <class Form>
class AgreementWindowTest : public test::FormTest<Form> {
protected:
    void SetUp() override
    {
        test::FormTest<Form>::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2010, 11, 23));
        if (!hasForm(S("frm客戶輔助視窗"))) registerMasterForms();
        if (!hasForm(S("frm客戶價格資料"))) registerPricingForms();
        auto& c = this->c();
        pt::addProduct(c, S("P01"), {{"紙品名稱", S("道林紙")}, {"計價單位", S("令")}, {"銷貨牌價", 1200}, {"進貨牌價", 1000}, {"長", 31}, {"寬", 43}, {"基重", 80}});
        pt::addProduct(c, S("P02"), {{"紙品名稱", S("銅版紙")}, {"計價單位", S("磅")}, {"銷貨牌價", 35.5}, {"進貨牌價", 30}});
        pt::addProduct(c, S("P03"), {{"紙品名稱", S("模造紙")}, {"計價單位", S("張")}, {"銷貨牌價", 2}, {"進貨牌價", 1.5}});
        pt::addCustomer(c, S("C01"), S("甲書局"));
        pt::addCustomer(c, S("C02"), S("乙印刷"));
        pt::addVendor(c, S("V01"), S("丙紙業"));
        pt::setCompany(c, S("甲乙紙業股份有限公司"));
    }
    void TearDown() override
    {
        test::FormTest<Form>::TearDown();
        today.reset();
    }
    PriceAgreementForm* af() { return static_cast<PriceAgreementForm*>(this->form.data()); }
    SheetGrid* grid() { return ui::find<SheetGrid>(this->form, S("fml明細")); }
    QAbstractButton* button(const QString& name) { return ui::find<QAbstractButton>(this->form, name); }
    QLabel* label(const QString& name) { return ui::find<QLabel>(this->form, name); }
    void activate()
    {
        this->form->activateWindow();
        QApplication::setActiveWindow(this->form);
        ui::settle();
    }
    void press(Qt::Key k)
    {
        activate();
        this->key(k);
    }
    void typePrice(int row, const QString& text)
    {
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, PriceAgreementForm::kPrice);
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    // 新增, the party typed and resolved with Enter, the dates, 確定.
    void startAgreement(const QString& party, const QString& d1, const QString& d2)
    {
        press(Qt::Key_F1);
        const QString code = af()->party().codeColumn;
        ui::retype(this->edit(("txt" + code).toUtf8().constData()), party);
        ui::key(this->edit(("txt" + code).toUtf8().constData()), Qt::Key_Return);
        ui::retype(this->edit("txt有效日期1"), d1);
        ui::retype(this->edit("txt有效日期2"), d2);
        ui::click(button(S("scmd顯示資料")));
        ui::settle();
    }
    QStringList row(int r, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols) out << grid()->textRC(r, c);
        return out;
    }
    std::unique_ptr<ScopedToday> today;
};

using CustomerWindowTest = AgreementWindowTest<frm客戶價格資料>;
using VendorWindowTest = AgreementWindowTest<frm廠商價格資料>;

// F4 opens no print page in these windows; the toolbar's print key does.
TEST_F(CustomerWindowTest, F4DoesNothingWhereThePrintKeyOpensThePrintPage)
{
    open();
    press(Qt::Key_F1);
    ASSERT_EQ(af()->currentMode(), RecordMode::Add);
    press(Qt::Key_F4);
    EXPECT_EQ(af()->currentMode(), RecordMode::Add);
    EXPECT_TRUE(af()->recordPage()->isVisible());
    ui::click(tool("print"));
    EXPECT_EQ(af()->currentMode(), RecordMode::Print);
}

TEST_F(CustomerWindowTest, AddsEditsMovesAndDeletesAgreements)
{
    open();
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    rec.clear();
    startAgreement(S("C01"), S("991101"), S("0991130"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_EQ(label(S("lbl客戶簡稱"))->text(), S("甲書局"));
    EXPECT_EQ(edit("txt有效日期1")->text(), S("0991101"));
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(row(1, {1, 2, 3, 4, 5, 6, 7}), QStringList({S("P01"), S("道林紙"), S("31"), S("43"), S("80"), S("1200.000"), S("令")}));
    EXPECT_EQ(rf()->panelText(2), S("3"));
    typePrice(2, S("33.5"));
    EXPECT_EQ(grid()->textRC(2, PriceAgreementForm::kPrice), S("33.500"));
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料儲存"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt流水單號")->text(), S("0991123001"));
    EXPECT_EQ(storedLines(c(), CustomerAgreements(), S("0991123001")), QStringList({S("1 P01 1200"), S("2 P02 33.5"), S("3 P03 2")}));

    // A second agreement, thinned out to one line.
    rec.clear();
    startAgreement(S("C01"), S("0991201"), S("0991231"));
    activate();
    grid()->setFocus();
    grid()->setActiveCell(1, 1);
    ui::click(button(S("scmd刪除")));
    grid()->setActiveCell(1, 1);
    ui::click(button(S("scmd刪除")));
    EXPECT_EQ(grid()->lineCount(), 1);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(storedLines(c(), CustomerAgreements(), S("0991123002")), QStringList({S("1 P03 2")}));

    // Navigation and an edit.
    rec.clear();
    press(Qt::Key_PageUp);
    EXPECT_EQ(edit("txt流水單號")->text(), S("0991123001"));
    EXPECT_EQ(label(S("lbl客戶簡稱"))->text(), S("甲書局"));
    EXPECT_EQ(grid()->textRC(2, PriceAgreementForm::kName), S("銅版紙"));
    typePrice(1, S("1150"));
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(storedLines(c(), CustomerAgreements(), S("0991123001")).front(), S("1 P01 1150"));

    // Delete: the newest is shown again.
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_TRUE(rec.contains(S("資料刪除完畢!")));
    EXPECT_EQ(edit("txt流水單號")->text(), S("0991123002"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 客戶價格明細 WHERE 流水單號 = '0991123001'")).toInt(), 0);
}

// The number changed in 修改: header and lines move to it, the old number is gone.
TEST_F(VendorWindowTest, RenumbersTheShownAgreement)
{
    const auto& p = VendorAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("V01"), S("丙紙業"), S("0991101"), S("0991130"), {{"P01", 5}, {"P02", 6}}));
    open();
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt流水單號"));
    EXPECT_EQ(rec.lastText(), S("確定修改流水單號?"));
    ui::retype(edit("txt流水單號"), S("A000000001"));
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(edit("txt流水單號")->text(), S("A000000001"));
    EXPECT_EQ(storedLines(c(), p, S("A000000001")), QStringList({S("1 P01 5"), S("2 P02 6")}));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 廠商價格資料")).toInt(), 1);
    EXPECT_TRUE(storedLines(c(), p, S("0991123001")).isEmpty());
}

// A shown agreement whose number was unlocked and emptied is refused where the clerk is: the focus
// stays in the box it was in, and nothing is saved.
TEST_F(VendorWindowTest, AnEmptiedNumberIsRefusedAndTheFocusStays)
{
    const auto& p = VendorAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("V01"), S("丙紙業"), S("0991101"), S("0991130"), {{"P01", 5}}));
    open();
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt流水單號"));
    ASSERT_EQ(rec.lastText(), S("確定修改流水單號?"));
    ui::retype(edit("txt流水單號"), S(""));
    ui::click(edit("txt有效日期2"));
    const QString dump = test::DumpDatabase(c());
    rec.clear();
    press(Qt::Key_F8);
    ASSERT_EQ(rec.texts(), QStringList{S("「流水單號」欄位不可為空白!")});
    EXPECT_EQ(rec.last().title, S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt有效日期2"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(test::DumpDatabase(c()), dump);
}

// Bad input of each kind of field: its message, and nothing saved.
TEST_F(VendorWindowTest, BadInputIsRefusedAndSavesNothing)
{
    SaveDocument(c(), AgreementTypeOf(VendorAgreements()), agreement(VendorAgreements(), S("V01"), S("丙紙業"), S("0991101"), S("0991130"), {{"P01", 5}}));
    open();
    struct Case {
        const char *party, *d1, *d2, *text;
        const char* focus;
    } cases[] = {
        {"", "0991201", "0991231", "「廠商」欄位不可為空白!", "txt廠商代號"},
        {"V01", "", "0991231", "「有效日期」欄位不可為空白!", "txt有效日期1"},
        {"V01", "0991232", "0991231", "「有效日期」日期輸入錯誤!", "txt有效日期1"},
        {"V01", "0991201", "0990231", "「有效日期」日期輸入錯誤!", "txt有效日期2"},
        {"V01", "09912", "0991231", "「有效日期」日期輸入錯誤!", "txt有效日期1"},
        {"V01", "0991201", "09912", "「有效日期」日期輸入錯誤!", "txt有效日期2"},
        {"V01", "0991115", "0991231", "「有效日期」有重疊!", nullptr},
    };
    const QString dump = test::DumpDatabase(c());
    for (const Case& k : cases) {
        rec.clear();
        rec.answer(msg::Answer::Ok);
        if (*k.party == 0) {
            // A typed party that never resolved counts as none.
            ui::whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        }
        startAgreement(S(*k.party ? k.party : "ZZ"), S(k.d1), S(k.d2));
        EXPECT_EQ(rec.lastText(), S(k.text));
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(grid()->lineCount(), 0) << k.text;
        if (k.focus) EXPECT_EQ(QApplication::focusWidget(), edit(k.focus)) << k.text;
        press(Qt::Key_F8);
        EXPECT_EQ(test::DumpDatabase(c()), dump) << k.text;
    }
    // A price entry over ten characters is refused with the message and the cell keeps its price:
    // its first ten characters would be another price.
    rec.clear();
    startAgreement(S("V01"), S("0991201"), S("0991231"));
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->textRC(1, PriceAgreementForm::kPrice), S("1000.000"));
    for (const char* typed : {"12345678901", "123456.7891"}) {
        SCOPED_TRACE(typed);
        rec.clear();
        typePrice(1, S(typed));
        EXPECT_EQ(rec.lastText(), S("最多只可輸入10個字元!"));
        EXPECT_EQ(rec.lastTitle(), S("訊息"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(grid()->textRC(1, PriceAgreementForm::kPrice), S("1000.000"));
    }
    typePrice(1, S("1234567890"));
    EXPECT_EQ(grid()->textRC(1, PriceAgreementForm::kPrice), S("1234567890.000"));
    rec.clear();
    typePrice(1, S("1234567"));
    EXPECT_EQ(grid()->textRC(1, PriceAgreementForm::kPrice), S("1234567.000"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    typePrice(1, S("12.5"));
    EXPECT_EQ(grid()->textRC(1, PriceAgreementForm::kPrice), S("12.500"));
    // Below the lines nothing is typed: no line without a product.
    typePrice(4, S("9"));
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->textRC(4, PriceAgreementForm::kPrice), S(""));
    EXPECT_EQ(test::DumpDatabase(c()), dump);
}

TEST_F(CustomerWindowTest, QueryPageListsAndOpensAnAgreement)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1}, {"P02", 2}}));
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C02"), S("乙印刷"), S("0991101"), S("0991130"), {{"P03", 3}}));
    open();
    EXPECT_EQ(rf()->panelText(1), S("總筆數"));
    EXPECT_TRUE(tool("明細查詢")->isEnabled());
    press(Qt::Key_F2);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_FALSE(tool("明細查詢")->isEnabled());
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("0981101"));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("0991130"));
    EXPECT_EQ(listedKeys(), QStringList({S("0991123002"), S("0991123001"), S("0991123001")}));
    EXPECT_EQ(rf()->panelText(2), S("3"));
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    // The list has no focus until it is clicked or the condition confirmed: Enter opens nothing.
    EXPECT_NE(QApplication::focusWidget(), list);
    press(Qt::Key_Return);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    list->setRow(3);
    ui::key(list, Qt::Key_Return);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt流水單號")->text(), S("0991123001"));
    EXPECT_EQ(grid()->lineCount(), 2);

    // Another option empties the text, takes its own length and puts the default period back.
    press(Qt::Key_F2);
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::retype(edit("txt查詢內容(0)"), S("0991"));
    ui::retype(edit("txt查詢內容(1)"), S("0991201"));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(2)")));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl查詢名稱(0)"))->text(), S("紙品代號:"));
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), S(""));
    EXPECT_EQ(edit("txt查詢內容(0)")->maxLength(), 19);
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("0981101"));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(0)")));
    ui::click(ui::find<QPushButton>(form, S("scmd取消")));

    // Conditions of the last run come back on the next entry; a period outside them lists nothing.
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::retype(edit("txt查詢內容(1)"), S("0991201"));
    ui::retype(edit("txt查詢內容(2)"), S("0991231"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_TRUE(listedKeys().isEmpty());
    press(Qt::Key_F1);
    press(Qt::Key_F2);   // after 新增: the defaults again
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("0981101"));
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::retype(edit("txt查詢內容(1)"), S("0991130"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_EQ(listedKeys().size(), 3);
    list->setRow(1);
    ui::key(list, Qt::Key_Return);
    press(Qt::Key_F2);   // after opening a row: the last run's conditions
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("0991130"));
    EXPECT_EQ(listedKeys().size(), 3);
}

// The query page after a listed agreement was opened runs the last conditions again; after the
// edit key it starts from the defaults. The back buttons take turns between the query and print
// pages without a new query, and return to the mode of the last toolbar click, not of a key.
TEST_F(CustomerWindowTest, TheQueryPageComesBackWithItsConditionsAndTheBackButtonsTakeTurns)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1}}));
    open();
    // A period of the agreement's own month only.
    ui::click(tool("search"));
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::retype(edit("txt查詢內容(1)"), S("0991101"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    ASSERT_EQ(listedKeys(), QStringList{S("0991123001")});
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    list->setRow(1);
    ui::key(list, Qt::Key_Return);
    ASSERT_EQ(af()->currentMode(), RecordMode::Edit);
    // Stored meanwhile: the query runs again on the same conditions.
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C02"), S("乙印刷"), S("0991101"), S("0991130"), {{"P02", 2}}));
    ui::click(tool("search"));
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("0991101"));
    EXPECT_EQ(listedKeys(), QStringList({S("0991123002"), S("0991123001")}));
    // The print page and back: the list as it was, though a third agreement is stored now.
    ui::click(tool("print"));
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C02"), S("乙印刷"), S("0991201"), S("0991231"), {{"P03", 3}}));
    ui::retype(edit("txt查詢內容(1)"), S("0990101"));
    ui::click(ui::find<QPushButton>(form, S("ssc回前畫面_列印")));
    EXPECT_EQ(af()->currentMode(), RecordMode::Query);
    EXPECT_EQ(listedKeys(), QStringList({S("0991123002"), S("0991123001")}));
    ui::click(ui::find<QPushButton>(form, S("scmd回前畫面_查詢")));
    EXPECT_EQ(af()->currentMode(), RecordMode::Print);
    EXPECT_TRUE(ui::find<QWidget>(form, S("ssc列印"))->isVisible());
    // The edit key: the defaults again.
    ui::click(tool("edit"));
    ui::click(tool("search"));
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("0981101"));
    EXPECT_EQ(listedKeys(), QStringList({S("0991123002"), S("0991123001")}));   // December lies past the default period
    // F2 from the print page notes nothing: back returns to 修改, where the print key was clicked.
    ui::click(tool("edit"));
    ui::click(tool("print"));
    press(Qt::Key_F2);
    ASSERT_EQ(af()->currentMode(), RecordMode::Query);
    ui::click(ui::find<QPushButton>(form, S("scmd回前畫面_查詢")));
    EXPECT_EQ(af()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(af()->recordPage()->isVisible());
}

// A rerun keeps the row number, or takes the last row of a shorter list; an empty one turns 看此資料 off.
TEST_F(CustomerWindowTest, ARerunKeepsTheRowNumberOrTakesTheLast)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1}, {"P02", 2}}));
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C02"), S("乙印刷"), S("0991101"), S("0991130"), {{"P03", 3}, {"P01", 4}}));
    open();
    ui::click(tool("search"));
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    auto* view = ui::find<QPushButton>(form, S("scmd看此資料"));
    ASSERT_EQ(listedKeys().size(), 4);
    const auto rerun = [this](const char* text) {
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::retype(edit("txt查詢內容(0)"), S(text));
        ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    };
    list->setRow(2);
    rerun("0991123");
    EXPECT_EQ(list->row(), 2);
    list->setRow(4);
    rerun("0991123001");
    ASSERT_EQ(listedKeys().size(), 2);
    EXPECT_EQ(list->row(), 2);
    EXPECT_TRUE(view->isEnabled());
    rerun("X");
    EXPECT_TRUE(listedKeys().isEmpty());
    EXPECT_EQ(rf()->panelText(2), S("0"));
    EXPECT_FALSE(view->isEnabled());
}

// Nothing clicked since the opening: the query page's back button stays where it is.
TEST_F(CustomerWindowTest, TheBackButtonWithNothingNotedStays)
{
    open();
    press(Qt::Key_F2);
    ui::click(ui::find<QPushButton>(form, S("scmd回前畫面_查詢")));
    EXPECT_EQ(af()->currentMode(), RecordMode::Query);
    EXPECT_TRUE(ui::find<QWidget>(form, S("MSHFlexGrid1"))->isVisible());
}

// The product options with nothing typed filter nothing: a line whose product is gone is listed too,
// as under the other options.
TEST_F(CustomerWindowTest, TheProductOptionsWithAnEmptyTextListEveryLine)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1}, {"P09", 2}}));
    open();
    press(Qt::Key_F2);
    for (const char* option : {"sopt查詢條件(2)", "sopt查詢條件(3)"}) {
        SCOPED_TRACE(option);
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::click(ui::find<QRadioButton>(form, S(option)));
        ASSERT_EQ(edit("txt查詢內容(0)")->text(), S(""));
        ui::click(ui::find<QPushButton>(form, S("scmd確定")));
        EXPECT_EQ(listedKeys(), QStringList({S("0991123001"), S("0991123001")}));
    }
}

// The customer window shows the products delivered most recently first, the others by code; the
// next save numbers the lines in that order.
// The record page's status bar counts the lines beside "總筆數" in add mode and whenever the
// page comes back from the query or print page.
TEST_F(CustomerWindowTest, TheRecordPageCountsItsLinesWheneverItComesBack)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1}, {"P02", 2}}));
    open();
    const struct {
        const char* mode;
        const char* page;
        const char* back;
        const char* lines;
    } cases[] = {{"edit", "search", "scmd回前畫面_查詢", "2"}, {"edit", "print", "ssc回前畫面_列印", "2"},
                 {"add", "search", "scmd回前畫面_查詢", "0"}, {"add", "print", "ssc回前畫面_列印", "0"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.mode) + " " + k.page);
        ui::click(tool(k.mode));
        const QStringList counted{S("總筆數"), S(k.lines)};
        EXPECT_EQ((QStringList{rf()->panelText(1), rf()->panelText(2)}), counted);
        ui::click(tool(k.page));
        ui::click(ui::find<QWidget>(form, S(k.back)));
        EXPECT_EQ((QStringList{rf()->panelText(1), rf()->panelText(2)}), counted);
    }
}

// The line find is offered in 修改 whether or not an agreement is on show: the edit key on an empty
// table gives it back after the query or print page took it away.
TEST_F(CustomerWindowTest, TheEditKeyOffersTheLineFindWithNothingOnShow)
{
    open();
    for (const char* page : {"search", "print"}) {
        SCOPED_TRACE(page);
        ui::click(tool(page));
        ASSERT_FALSE(tool("明細查詢")->isEnabled());
        rec.clear();
        ui::click(tool("edit"));
        EXPECT_EQ(rec.texts(), QStringList{S("資料庫無任何資料, 請先新增資料!")});
        EXPECT_EQ(af()->currentMode(), RecordMode::Edit);
        EXPECT_TRUE(tool("明細查詢")->isEnabled());
        for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) EXPECT_FALSE(tool(k)->isEnabled()) << k;
    }
}

// 修改 with no agreement on show, at the opening on an empty table and after the last agreement
// is deleted: the product pick, the line delete and the copy are disabled with the sheet (the copy
// would open its dialog over the deleted agreement); 新增 gives back the pick, a shown agreement the copy.
TEST_F(CustomerWindowTest, NothingOnShowLeavesTheLineKeysAndTheCopyDisabled)
{
    const auto& p = CustomerAgreements();
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "after the last agreement is deleted" : "opened on an empty table");
        if (deleted)
            SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1}}));
        open();
        if (deleted) {
            ASSERT_TRUE(button(S("複製"))->isEnabled());
            rec.answer(msg::Answer::Yes);
            press(Qt::Key_F3);
            ASSERT_EQ(count("客戶價格資料"), 0);
        }
        EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
        for (const char* name : {"scmd輔助", "scmd刪除", "複製"}) EXPECT_FALSE(button(S(name))->isEnabled()) << name;
        EXPECT_FALSE(grid()->isEnabled());
        // No party's name stays beside the emptied code.
        EXPECT_EQ(edit("txt客戶代號")->text(), QString());
        EXPECT_EQ(label(S("lbl客戶簡稱"))->text(), QString());
        press(Qt::Key_F1);
        EXPECT_TRUE(button(S("scmd輔助"))->isEnabled());
        EXPECT_FALSE(button(S("複製"))->isEnabled());
        delete form.data();
        ui::settle();
    }
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1}}));
    open();
    EXPECT_TRUE(button(S("scmd輔助"))->isEnabled());
    EXPECT_TRUE(button(S("複製"))->isEnabled());
    // The copy is the one key of the record page's second toolbar.
    auto* bar2 = ui::find<QToolBar>(form, S("Toolbar2"));
    ASSERT_EQ(bar2->actions().size(), 1);
    EXPECT_EQ(bar2->widgetForAction(bar2->actions().front()), button(S("複製")));
    EXPECT_EQ(button(S("複製"))->text(), S("  複製  "));
    EXPECT_EQ(button(S("複製"))->toolTip(), S("複製一筆牌價"));
}

TEST_F(CustomerWindowTest, ShowsRecentlyDeliveredProductsFirst)
{
    const auto& p = CustomerAgreements();
    pt::addProduct(c(), S("P04"), {{"紙品名稱", S("牛皮紙")}});
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P04", 4}, {"P03", 3}, {"P02", 2}, {"P01", 1}}));
    const char* sales[][3] = {{"S1", "0991001", "P02"}, {"S2", "0991105", "P03"}, {"S3", "0990901", "P02"}};
    for (const auto& s : sales) {
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 單別) VALUES (?, ?, '銷貨')"), {S(s[0]), S(s[1])});
        c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號) VALUES (?, 1, ?)"), {S(s[0]), S(s[2])});
    }
    open();
    ASSERT_EQ(grid()->lineCount(), 4);
    QStringList shown;
    for (int r = 1; r <= 4; ++r) shown << grid()->textRC(r, 1) + S(" ") + grid()->textRC(r, PriceAgreementForm::kDelivery);
    EXPECT_EQ(shown, QStringList({S("P03 0991105"), S("P02 0991001"), S("P01 "), S("P04 ")}));
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(storedLines(c(), p, S("0991123001")), QStringList({S("1 P03 3"), S("2 P02 2"), S("3 P01 1"), S("4 P04 4")}));
}

// The pick starts from the code and name columns only (F9 elsewhere does nothing, the button is off
// there); in the customer window the picked line has no delivery date, delivered or not.
TEST_F(CustomerWindowTest, ThePickStartsFromTheCodeOrNameAndLeavesTheDeliveryDateEmpty)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1}}));
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 單別) VALUES ('S1', '0991105', '銷貨')"));
    c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號) VALUES ('S1', 1, 'P03')"));
    open();
    activate();
    grid()->setFocus();
    for (const int col : {3, int(PriceAgreementForm::kPrice), int(PriceAgreementForm::kUnit), int(PriceAgreementForm::kDelivery)}) {
        SCOPED_TRACE(col);
        grid()->setActiveCell(1, col);
        ui::settle();
        EXPECT_FALSE(button(S("scmd輔助"))->isEnabled());
        bool asked = false;
        ui::whenModal([&asked](QWidget* w) {
            asked = true;
            QTest::keyClick(w, Qt::Key_Escape);
        }, 300);
        QTest::keyClick(grid(), Qt::Key_F9);
        ui::settle();
        QTest::qWait(350);
        EXPECT_FALSE(asked);
        EXPECT_EQ(grid()->lineCount(), 1);
    }
    grid()->setActiveCell(1, PriceAgreementForm::kName);
    ui::settle();
    EXPECT_TRUE(button(S("scmd輔助"))->isEnabled());
    QStringList offered;
    ui::whenModal([&offered](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        int pick = 0;
        for (int r = 1; r <= list->dataRows(); ++r) {
            offered << list->textMatrix(r, 0).trimmed();
            if (offered.back() == S("P03")) pick = r;
        }
        list->setRow(pick);
        ui::key(list, Qt::Key_Return);
    });
    QTest::keyClick(grid(), Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(offered, QStringList({S("P02"), S("P03")}));
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(row(2, {1, 6, 7, 8}), QStringList({S("P03"), S("2.000"), S("張"), S("")}));
}

// The product pick offers only products not yet in the lines and appends the chosen one at its list price.
TEST_F(VendorWindowTest, PicksAProductAfterTheLastLine)
{
    const auto& p = VendorAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("V01"), S("丙紙業"), S("0991101"), S("0991130"), {{"P02", 2}}));
    open();
    activate();
    grid()->setFocus();
    grid()->setActiveCell(1, PriceAgreementForm::kCode);
    QStringList offered;
    ui::whenModal([&offered](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) offered << list->textMatrix(r, 0).trimmed();
        list->setRow(2);
        ui::key(list, Qt::Key_Return);
    });
    ui::click(button(S("scmd輔助")));
    ui::settle();
    EXPECT_EQ(offered, QStringList({S("P01"), S("P03")}));
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(row(2, {1, 2, 6, 7}), QStringList({S("P03"), S("模造紙"), S("1.500"), S("張")}));
    // The button acts as F9 in the grid, and the cursor stays where the pick was asked.
    EXPECT_EQ(grid()->window()->focusWidget(), grid());
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), PriceAgreementForm::kCode);
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(storedLines(c(), p, S("0991123001")), QStringList({S("1 P02 2"), S("2 P03 1.5")}));
}

// An agreement without lines shows one empty row, disabled, and counts 0 lines; a product picked
// becomes its first line and opens the sheet for its price.
TEST_F(VendorWindowTest, AnAgreementWithoutLinesShowsItsSheetDisabledUntilAPick)
{
    c().exec(S("INSERT INTO 廠商價格資料 (流水單號, 廠商代號, 廠商簡稱, 有效日期1, 有效日期2) "
               "VALUES ('0991101001', 'V01', '丙紙業', '0991101', '0991130')"));
    open();
    ASSERT_EQ(edit("txt流水單號")->text(), S("0991101001"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_EQ(rf()->panelText(2), S("0"));
    EXPECT_FALSE(button(S("scmd刪除"))->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt有效日期1"));
    ui::whenModal([](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        list->setRow(1);
        ui::key(list, Qt::Key_Return);
    });
    ui::click(button(S("scmd輔助")));
    ui::settle();
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(grid()->textRC(1, PriceAgreementForm::kCode), S("P01"));
    EXPECT_TRUE(grid()->isEnabled());
    EXPECT_EQ(rf()->panelText(2), S("1"));
}

// Lines whose product is gone from the product master are not shown; with none left the sheet is
// one disabled row, and a save keeps only the lines shown.
TEST_F(VendorWindowTest, LinesOfProductsGoneFromTheMasterAreNotShown)
{
    c().exec(S("INSERT INTO 廠商價格資料 (流水單號, 廠商代號, 廠商簡稱, 有效日期1, 有效日期2) VALUES "
               "('0991101001', 'V01', '丙紙業', '0991101', '0991130'), ('0991101002', 'V01', '丙紙業', '0991201', '0991231')"));
    c().exec(S("INSERT INTO 廠商價格明細 (流水單號, 序, 紙品代號, 價格) VALUES ('0991101001', 1, 'X9', 7), "
               "('0991101001', 2, 'X8', 8), ('0991101002', 1, 'X9', 9), ('0991101002', 2, 'P02', 2)"));
    open();
    ASSERT_EQ(edit("txt流水單號")->text(), S("0991101002"));
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(row(1, {1, 2, 6}), QStringList({S("P02"), S("銅版紙"), S("2.000")}));
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(rf()->panelText(2), S("1"));
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(storedLines(c(), VendorAgreements(), S("0991101002")), QStringList{S("1 P02 2")});
    press(Qt::Key_PageUp);
    ASSERT_EQ(edit("txt流水單號")->text(), S("0991101001"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(grid()->textRC(1, PriceAgreementForm::kCode), S(""));
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_EQ(rf()->panelText(2), S("0"));
}

// The vendor window shows the stored lines by product code; the next save numbers them so. Delete
// empties a price only.
TEST_F(VendorWindowTest, ShowsTheLinesByProductCodeAndDeleteClearsOnlyAPrice)
{
    const auto& p = VendorAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("V01"), S("丙紙業"), S("0991101"), S("0991130"), {{"P03", 3}, {"P01", 1}, {"P02", 2}}));
    open();
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->rows(), 3);   // as long as its lines
    EXPECT_EQ(QStringList({grid()->textRC(1, 1), grid()->textRC(2, 1), grid()->textRC(3, 1)}), QStringList({S("P01"), S("P02"), S("P03")}));
    // Delete clears a price, and nothing in the other columns.
    activate();
    grid()->setFocus();
    grid()->setActiveCell(2, PriceAgreementForm::kPrice);
    QTest::keyClick(grid(), Qt::Key_Delete);
    grid()->setActiveCell(2, PriceAgreementForm::kName);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(grid()->textRC(2, PriceAgreementForm::kPrice), S(""));
    EXPECT_EQ(grid()->textRC(2, PriceAgreementForm::kName), S("銅版紙"));
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(storedLines(c(), p, S("0991123001")), QStringList({S("1 P01 1"), S("2 P02 0"), S("3 P03 3")}));

    // Deleting a middle line puts the cursor on the last line, in the same column; the only line
    // deleted leaves one empty row.
    activate();
    grid()->setFocus();
    grid()->setActiveCell(2, PriceAgreementForm::kName);
    ui::click(button(S("scmd刪除")));
    EXPECT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_EQ(grid()->activeRow(), 2);
    EXPECT_EQ(grid()->activeCol(), PriceAgreementForm::kName);
    EXPECT_EQ(grid()->textRC(2, 1), S("P03"));
    for (int i = 0; i < 2; ++i) {
        grid()->setActiveCell(1, 1);
        ui::click(button(S("scmd刪除")));
    }
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_FALSE(button(S("scmd刪除"))->isEnabled());
}

// 新增 empties the sheet into its hundred rows, disabled until the fill, whatever the agreement
// shown before left there; the fill makes it as long as its lines, and a return from the query page
// leaves it so.
TEST_F(VendorWindowTest, AddModeSetsTheSheetToAHundredRows)
{
    const auto& p = VendorAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("V01"), S("丙紙業"), S("0991101"), S("0991130"), {{"P03", 3}, {"P01", 1}}));
    open();
    ASSERT_EQ(grid()->rows(), 2);
    press(Qt::Key_F1);
    ASSERT_EQ(af()->currentMode(), RecordMode::Add);
    EXPECT_EQ(grid()->rows(), 100);
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(grid()->textRC(1, PriceAgreementForm::kCode), S(""));
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_EQ(rf()->panelText(2), S("0"));
    ui::retype(edit("txt廠商代號"), S("V01"));
    ui::key(edit("txt廠商代號"), Qt::Key_Return);
    ui::retype(edit("txt有效日期1"), S("0991201"));
    ui::retype(edit("txt有效日期2"), S("0991231"));
    ui::click(button(S("scmd顯示資料")));
    ui::settle();
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->rows(), 3);
    // Back from the query page the filled sheet is as it was, open for its prices.
    typePrice(2, S("7"));
    ui::click(tool("search"));
    ui::click(button(S("scmd回前畫面_查詢")));
    ui::settle();
    ASSERT_EQ(af()->currentMode(), RecordMode::Add);
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->rows(), 3);
    EXPECT_TRUE(grid()->isEnabled());
    EXPECT_TRUE(button(S("scmd輔助"))->isEnabled());
    EXPECT_EQ(grid()->textRC(2, PriceAgreementForm::kPrice), S("7.000"));
    // 新增 again starts from the hundred empty rows once more.
    press(Qt::Key_F1);
    EXPECT_EQ(grid()->rows(), 100);
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_FALSE(grid()->isEnabled());
}

// A party code that the lookup leaves unresolved stays as typed, with no short name, and Enter
// moves on; the fill then empties it and asks for the party.
TEST_F(VendorWindowTest, AnUnresolvedPartyCodeStaysTypedUntilTheFill)
{
    open();
    press(Qt::Key_F1);
    ui::retype(edit("txt廠商代號"), S("ZZ"));
    bool asked = false;
    ui::whenModal([&asked](QWidget* w) {
        asked = true;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ui::key(edit("txt廠商代號"), Qt::Key_Return);
    EXPECT_TRUE(asked);
    EXPECT_EQ(edit("txt廠商代號")->text(), S("ZZ"));
    EXPECT_EQ(label(S("lbl廠商簡稱"))->text(), S(""));
    activate();
    EXPECT_EQ(QApplication::focusWidget(), edit("txt有效日期1"));
    ui::retype(edit("txt有效日期1"), S("0991201"));
    ui::retype(edit("txt有效日期2"), S("0991231"));
    rec.answer(msg::Answer::Ok);
    ui::click(button(S("scmd顯示資料")));
    EXPECT_EQ(rec.lastText(), S("「廠商」欄位不可為空白!"));
    EXPECT_EQ(edit("txt廠商代號")->text(), S(""));
    // Resolved, the fill lists every product and hands the focus to the first date.
    ui::retype(edit("txt廠商代號"), S("V01"));
    ui::key(edit("txt廠商代號"), Qt::Key_Return);
    activate();
    ui::click(button(S("scmd顯示資料")));
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_TRUE(tool("明細查詢")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt有效日期1"));
    // No product at all: no line, and neither the save nor the find.
    c().exec(S("DELETE FROM 紙品資料"));
    ui::click(button(S("scmd顯示資料")));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_FALSE(tool("save")->isEnabled());
    EXPECT_FALSE(tool("明細查詢")->isEnabled());
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_EQ(rf()->panelText(2), S("0"));
}

// The window opens on the highest number and steps by number; the edit key goes back to the newest;
// a step past an end keeps the agreement and locks its number again; a step from an agreement that
// another workstation deleted goes to the newest (previous) or stays (next).
TEST_F(CustomerWindowTest, StepsThroughTheAgreementsByNumber)
{
    const auto& p = CustomerAgreements();
    for (const char* d : {"0990101", "0990201", "0990301"})
        SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S(d), S(d), {{"P01", 1}}));
    open();
    const auto shown = [this] { return edit("txt流水單號")->text(); };
    ASSERT_EQ(shown(), S("0991123003"));
    const auto atEnd = [this](const char* text) {
        ASSERT_EQ(rec.texts(), QStringList{S(text)});
        EXPECT_EQ(rec.last().title, S("訊息"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Information);
        rec.clear();
    };
    rec.clear();
    ui::click(tool("next"));
    atEnd("目前的資料錄位置在最後一筆!");
    EXPECT_EQ(shown(), S("0991123003"));
    ui::click(tool("previous"));
    EXPECT_EQ(shown(), S("0991123002"));
    ui::click(tool("edit"));
    EXPECT_EQ(shown(), S("0991123003"));
    ui::click(tool("first"));
    EXPECT_EQ(shown(), S("0991123001"));
    EXPECT_EQ(edit("txt有效日期1")->text(), S("0990101"));
    // The number unlocked, then a step before the first.
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt流水單號"));
    ASSERT_FALSE(edit("txt流水單號")->isReadOnly());
    ASSERT_TRUE(af()->codeEditConfirmed());
    rec.clear();
    ui::click(tool("previous"));
    atEnd("目前的資料錄位置在第一筆!");
    EXPECT_EQ(shown(), S("0991123001"));
    EXPECT_TRUE(edit("txt流水單號")->isReadOnly());
    EXPECT_FALSE(af()->codeEditConfirmed());
    EXPECT_TRUE(tool("save")->isEnabled());

    // 0991123002 deleted elsewhere while on display.
    ui::click(tool("next"));
    ASSERT_EQ(shown(), S("0991123002"));
    RemoveDocument(c(), AgreementTypeOf(p), S("0991123002"));
    rec.clear();
    ui::click(tool("next"));
    atEnd("目前的資料錄位置在最後一筆!");
    ui::click(tool("previous"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_EQ(shown(), S("0991123003"));
    ui::click(tool("first"));
    EXPECT_EQ(shown(), S("0991123001"));
    ui::click(tool("last"));
    EXPECT_EQ(shown(), S("0991123003"));
}

// Page Up and Page Down step whatever modifier is held; Ctrl+Home and Ctrl+End go to an end with
// Ctrl alone. The number box asks before it opens in 修改 only, and again after a No.
TEST_F(CustomerWindowTest, TheKeysStepAndTheNumberBoxAsksBeforeItOpens)
{
    const auto& p = CustomerAgreements();
    for (const char* d : {"0990101", "0990201", "0990301"})
        SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S(d), S(d), {{"P01", 1}}));
    open();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* shown;
    } cases[] = {
        {Qt::Key_PageUp, Qt::ShiftModifier, "0991123002"},
        {Qt::Key_PageUp, Qt::ControlModifier | Qt::AltModifier, "0991123001"},
        {Qt::Key_PageDown, Qt::ControlModifier, "0991123002"},
        {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, "0991123002"},
        {Qt::Key_End, Qt::ControlModifier, "0991123003"},
        {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, "0991123003"},
        {Qt::Key_Home, Qt::ControlModifier, "0991123001"},
        {Qt::Key_F4, Qt::NoModifier, "0991123001"},
    };
    rec.clear();
    for (const Case& k : cases) {
        activate();
        key(k.key, k.mods);
        EXPECT_EQ(edit("txt流水單號")->text(), S(k.shown)) << k.key << " " << int(k.mods);
        EXPECT_EQ(af()->currentMode(), RecordMode::Edit);
    }
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();

    rec.answer(msg::Answer::No);
    ui::click(edit("txt流水單號"));
    ASSERT_EQ(rec.texts(), QStringList{S("確定修改流水單號?")});
    EXPECT_EQ(rec.last().title, S("詢問"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Question);
    EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
    EXPECT_TRUE(edit("txt流水單號")->isReadOnly());
    EXPECT_FALSE(af()->codeEditConfirmed());
    rec.answer(msg::Answer::No);
    ui::click(edit("txt流水單號"));
    EXPECT_EQ(rec.count(), 2);
    EXPECT_TRUE(edit("txt流水單號")->isReadOnly());
    rec.clear();
    press(Qt::Key_F1);
    ui::click(edit("txt流水單號"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_TRUE(edit("txt流水單號")->isReadOnly());
}

// Esc and the exit key close the window at once, unsaved lines or not.
TEST_F(VendorWindowTest, EscAndExitCloseWithoutAQuestion)
{
    for (const bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc ? "Esc" : "exit");
        open();
        startAgreement(S("V01"), S("0991201"), S("0991231"));
        ASSERT_EQ(grid()->lineCount(), 3);
        rec.clear();
        if (byEsc) press(Qt::Key_Escape);
        else ui::click(tool("exit"));
        ui::settle();
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        EXPECT_TRUE(!form || !form->isVisible());
        EXPECT_EQ(count("廠商價格資料"), 0);
        if (form) delete form.data();
        ui::settle();
    }
}

// Enter in the party box takes the one party whose code, short name or index code is the typed
// text; two such parties, or none, open the lookup with the text as its search text.
TEST_F(CustomerWindowTest, EnterTakesTheOnePartyOrOpensTheLookupWithTheText)
{
    pt::addCustomer(c(), S("C03"), S("甲書局"));
    c().exec(S("UPDATE 客戶資料 SET 索引簡碼 = 'YIN' WHERE 客戶代號 = 'C02'"));
    open();
    struct Case {
        const char *typed, *code, *name;
        bool looked;
    } cases[] = {
        {"YIN", "C02", "乙印刷", false},
        {"乙印刷", "C02", "乙印刷", false},
        {"C01", "C01", "甲書局", false},
        {"甲書局", "甲書局", "", true},   // two customers share it
        {"ZZ", "ZZ", "", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        press(Qt::Key_F1);
        QString key;
        bool looked = false;
        if (k.looked)
            ui::whenModal([&](QWidget* w) {
                looked = true;
                key = test::lookupKey(w);
                QTest::keyClick(w, Qt::Key_Escape);
            });
        edit("txt客戶代號")->setText(S(k.typed));   // a short name is not typed key by key
        ui::key(edit("txt客戶代號"), Qt::Key_Return);
        ui::settle();
        EXPECT_EQ(looked, k.looked);
        if (k.looked) EXPECT_EQ(key, S(k.typed));
        EXPECT_EQ(edit("txt客戶代號")->text(), S(k.code));
        EXPECT_EQ(label(S("lbl客戶簡稱"))->text(), S(k.name));
    }
}

// A party code typed but never resolved to a short name does not count: the save empties it and
// asks for the customer, and nothing is stored.
TEST_F(CustomerWindowTest, TheSaveEmptiesAnUnresolvedPartyCode)
{
    open();
    press(Qt::Key_F1);
    ui::retype(edit("txt客戶代號"), S("C01"));
    ui::retype(edit("txt有效日期1"), S("0991201"));
    ui::retype(edit("txt有效日期2"), S("0991231"));
    rec.clear();
    press(Qt::Key_F8);
    ASSERT_EQ(rec.texts(), QStringList{S("「客戶」欄位不可為空白!")});
    EXPECT_EQ(rec.last().title, S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(rec.last().buttons, msg::Buttons::Ok);
    EXPECT_EQ(edit("txt客戶代號")->text(), S(""));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt客戶代號"));
    EXPECT_EQ(af()->currentMode(), RecordMode::Add);
    EXPECT_EQ(count("客戶價格資料"), 0);
}

// An empty table, at the opening and after its only agreement is deleted: 修改 with the inputs
// locked and the record keys off, and the delete's notice comes before the empty table's.
TEST_F(CustomerWindowTest, AnEmptyTableLocksTheInputsAndTheDeleteSaysSoFirst)
{
    const auto locked = [this] {
        for (const char* box : {"txt流水單號", "txt客戶代號", "txt有效日期1", "txt有效日期2"}) EXPECT_TRUE(IsLocked(edit(box))) << box;
        for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) EXPECT_FALSE(tool(k)->isEnabled()) << k;
        EXPECT_EQ(af()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(edit("txt流水單號")->text(), S(""));
    };
    open();
    EXPECT_EQ(rec.texts(), QStringList{S("資料庫無任何資料, 請先新增資料!")});
    EXPECT_EQ(rec.last().title, S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    locked();
    // 新增 works from there, by key and by the toolbar.
    press(Qt::Key_F1);
    EXPECT_EQ(af()->currentMode(), RecordMode::Add);
    EXPECT_FALSE(IsLocked(edit("txt客戶代號")));
    ui::click(tool("edit"));
    locked();
    ui::click(tool("add"));
    EXPECT_EQ(af()->currentMode(), RecordMode::Add);
    delete form.data();
    ui::settle();

    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1}}));
    open();
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    ASSERT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_EQ(rec.all()[0].title, S("刪除詢問"));
    EXPECT_EQ(rec.all()[0].buttons, msg::Buttons::YesNo);
    EXPECT_EQ(rec.all()[1].title, S("資料刪除"));
    EXPECT_EQ(rec.all()[1].icon, msg::Icon::Information);
    locked();
    EXPECT_EQ(count("客戶價格明細"), 0);
}

TEST_F(VendorWindowTest, FindsAProductsLineByNameOrCode)
{
    const auto& p = VendorAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("V01"), S("丙紙業"), S("0991101"), S("0991130"), {{"P01", 1}, {"P02", 2}, {"P03", 3}}));
    open();
    struct Case {
        const char *code, *name;
        int row, col;
        const char* message;
    } cases[] = {
        // Found or not, the find ends on the code and its Enter moves on to the name.
        {"p03", "", 3, PriceAgreementForm::kName, nullptr},
        {"P01", "銅版", 2, PriceAgreementForm::kName, nullptr},   // the name wins
        {"", "牛皮", 2, PriceAgreementForm::kName, "找不到產品名稱： 牛皮"},
        {"X9", "", 2, PriceAgreementForm::kName, "找不到產品代號： X9"},
    };
    for (const Case& k : cases) {
        rec.clear();
        ui::whenModal([&k](QWidget* w) {
            ui::type(ui::find<QLineEdit>(w, S("txt紙品代號")), S(k.code));
            ui::find<QLineEdit>(w, S("txt紙品名稱"))->setText(S(k.name));
            ui::click(ui::find<QPushButton>(w, S("scmd確定")));
        });
        tool("明細查詢")->click();
        ui::settle();
        EXPECT_EQ(grid()->activeRow(), k.row) << k.code << k.name;
        EXPECT_EQ(grid()->activeCol(), k.col) << k.code << k.name;
        EXPECT_EQ(rec.lastText(), k.message ? S(k.message) : QString());
    }
}

// Tab in the find prompt goes from the code to the name and on to its two buttons.
TEST_F(VendorWindowTest, TabInTheFindPromptReachesItsButtons)
{
    const auto& p = VendorAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("V01"), S("丙紙業"), S("0991101"), S("0991130"), {{"P01", 1}}));
    open();
    QStringList walked;
    ui::whenModal([&walked](QWidget* w) {
        ui::focus(ui::find<QLineEdit>(w, S("txt紙品代號")));
        for (int i = 0; i < 4; ++i) {
            ui::key(QApplication::focusWidget(), Qt::Key_Tab);
            walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        ui::click(ui::find<QPushButton>(w, S("scmd取消")));
    });
    tool("明細查詢")->click();
    ui::settle();
    EXPECT_EQ(walked, QStringList({S("txt紙品名稱"), S("scmd確定"), S("scmd取消"), S("txt紙品代號")}));
}

// 列印單筆 with no agreement on display (an empty table) prints nothing and says so.
TEST_F(CustomerWindowTest, PrintingTheOneOnDisplayWithNoneShownPrintsNothing)
{
    open();
    ReportCapture cap;
    tool("print")->click();
    ui::settle();
    ASSERT_TRUE(ui::find<QRadioButton>(form, S("sopt條件設定(0)"))->isChecked());
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_TRUE(cap.empty());
}

TEST_F(CustomerWindowTest, PrintsTheAgreementOnDisplay)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1200}, {"P02", 33.5}}));
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C02"), S("乙印刷"), S("0991101"), S("0991130"), {{"P03", 3}}));
    open();
    ReportCapture cap;
    tool("print")->click();
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_FALSE(tool("明細查詢")->isEnabled());
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt條件設定(0)"))->isChecked());
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.texts(S("txt流水單號")), QStringList{S("0991123002")});
    EXPECT_EQ(doc.texts(S("txt紙品代號")), QStringList{S("P03")});
    EXPECT_EQ(doc.texts(S("txt價格")), QStringList{S("3.000")});
    EXPECT_EQ(doc.texts(S("txt有效日期1")), QStringList{S("99/11/01")});
    EXPECT_EQ(doc.texts(S("txt有效日期2")), QStringList{S("99/11/30")});
    EXPECT_EQ(doc.texts(S("txt公司名稱")), QStringList{S("甲乙紙業股份有限公司")});
    // All of them: each agreement under its own heading.
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().doc.texts(S("txt紙品代號")), QStringList({S("P01"), S("P02"), S("P03")}));
    EXPECT_EQ(cap.last().doc.texts(S("txt價格")), QStringList({S("1,200.000"), S("33.500"), S("3.000")}));
    EXPECT_EQ(cap.last().doc.texts(S("txt筆數")), QStringList({S("2"), S("1")}));
    // Nothing in the range: said so, nothing shown.
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(0)")), S("1"));
    ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(1)")), S("2"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(cap.count(), 2);
    rpt價格資料表 all(p, PrintRequest{.rptFrom = S("-9")});
    ExpectPdfExport(all, S("rpt價格資料表"));
}

// The default range runs from the agreement on display to the highest number; an agreement without
// lines is printed too; print and preview take the same rows. 列印單筆 and 列印全部 lock the range.
TEST_F(CustomerWindowTest, TheDefaultRangeRunsFromTheOneOnDisplayToTheEnd)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991001"), S("0991031"), {{"P01", 1}}));
    c().exec(S("INSERT INTO 客戶價格資料 (流水單號, 客戶代號, 客戶簡稱, 有效日期1, 有效日期2) "
               "VALUES ('0991123002', 'C01', '甲書局', '0991101', '0991130')"));
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991201"), S("0991231"), {{"P03", 3}}));
    open();
    press(Qt::Key_PageUp);
    ASSERT_EQ(edit("txt流水單號")->text(), S("0991123002"));
    ReportCapture cap;
    tool("print")->click();
    ui::settle();
    auto* from = ui::find<QLineEdit>(form, S("txt列印範圍(0)"));
    auto* to = ui::find<QLineEdit>(form, S("txt列印範圍(1)"));
    EXPECT_EQ(from->text(), S("0991123002"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    rec.clear();
    int printed = 0;
    for (const char* button : {"ssc預覽列印", "ssc列印"}) {
        ui::click(ui::find<QPushButton>(form, S(button)));
        ASSERT_EQ(cap.count(), ++printed) << button;
        EXPECT_EQ(cap.last().doc.texts(S("txt流水單號")), QStringList({S("0991123002"), S("0991123003")})) << button;
        EXPECT_EQ(cap.last().doc.texts(S("txt紙品代號")), QStringList{S("P03")}) << button;
    }
    EXPECT_EQ(cap.count(), 2);
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    // The one on display, without lines: printed, not "nothing found".
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(0)")));
    EXPECT_TRUE(from->isReadOnly());
    EXPECT_TRUE(to->isReadOnly());
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    ASSERT_EQ(cap.count(), 3);
    EXPECT_EQ(cap.last().doc.texts(S("txt流水單號")), QStringList{S("0991123002")});
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")));
    EXPECT_TRUE(from->isReadOnly());
    EXPECT_TRUE(to->isReadOnly());
}

// Each time the print page opens, the cursor is on 列印單筆 and both range boxes take typing, as
// typed (letters are not made capitals), whichever range was chosen the time before (it stays chosen).
TEST_F(CustomerWindowTest, ThePrintPageOpensOnTheSingleOptionWithTheRangeChosenBefore)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1200}}));
    open();
    auto* single = ui::find<QRadioButton>(form, S("sopt條件設定(0)"));
    auto* range = ui::find<QRadioButton>(form, S("sopt條件設定(2)"));
    auto* to = ui::find<QLineEdit>(form, S("txt列印範圍(1)"));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        tool("print")->click();
        ui::settle();
        EXPECT_EQ(QApplication::focusWidget(), single);
        EXPECT_EQ(range->isChecked(), pass == 1);
        EXPECT_FALSE(to->isReadOnly());
        EXPECT_EQ(to->text(), S("zzzzzzzzzz"));
        ui::click(range);
        EXPECT_EQ(QApplication::focusWidget(), ui::find<QLineEdit>(form, S("txt列印範圍(0)")));
        QTest::keyClicks(QApplication::focusWidget(), S("ab1"));
        EXPECT_EQ(ui::find<QLineEdit>(form, S("txt列印範圍(0)"))->text(), S("ab1"));
        ui::click(ui::find<QPushButton>(form, S("ssc回前畫面_列印")));
        ui::settle();
        ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    }
}

// What is pressed while the shown lines are copied (複製 again, 離開, the close box, queued as the copy
// dialog's 複製 is pressed) is dropped: one copy, one message, and the window stays open.
TEST_F(CustomerWindowTest, InputQueuedWhileTheCopyIsWrittenIsDropped)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1200}}));
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    const Case cases[] = {
        {"複製 again", [](QWidget* f) { ui::queueSystemClick(ui::find<QAbstractButton>(f, S("複製"))); }},
        {"離開", [](QWidget* f) { ui::queueSystemClick(ui::find<QToolButton>(f, S("exit"))); }},
        {"the close box", [](QWidget* f) { ui::queueSystemClose(f); }},
    };
    const std::pair<const char*, const char*> periods[] = {{"0991201", "0991205"}, {"0991211", "0991215"}, {"0991221", "0991225"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto [start, end] = periods[&k - cases];
        open();
        rec.clear();
        int dialogs = 0;
        QPointer<QWidget> first;
        // A second copy dialog, if one comes, is counted and cancelled.
        QTimer later;
        later.setInterval(20);
        QObject::connect(&later, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == first || !w->isVisible() || w->objectName() != S("frm複製價格資料")) return;
            ++dialogs;
            first = w;
            ui::click(ui::find<QPushButton>(w, S("scmd取消")));
        });
        ui::whenModal([&](QWidget* w) {
            ++dialogs;
            first = w;
            ui::retype(ui::find<QLineEdit>(w, S("txt客戶代號")), S("C02"));
            ui::key(ui::find<QLineEdit>(w, S("txt客戶代號")), Qt::Key_Return);
            ui::retype(ui::find<QLineEdit>(w, S("txt有效日期1")), S(start));
            ui::retype(ui::find<QLineEdit>(w, S("txt有效日期2")), S(end));
            k.queue(form);
            later.start();
            ui::click(ui::find<QPushButton>(w, S("scmd複製")));
        });
        ui::click(button(S("複製")));
        ui::settle(20);
        ui::dropPendingModals();
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(rec.texts(), QStringList{S("資料複製完畢!")});
        rec.answer(msg::Answer::Yes);
        delete form.data();
        ui::settle();
    }
}

TEST_F(CustomerWindowTest, CopiesTheShownLinesForAnotherPartyAndPeriod)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1200}, {"P02", 33.5}}));
    open();
    typePrice(2, S("30"));   // typed, not saved: the copy takes it
    QString focusAfterEnter;
    QStringList captions;
    ui::whenModal([&focusAfterEnter, &captions](QWidget* w) {
        captions << w->windowTitle();
        for (const char* l : {"lbl代號", "Label1", "lbl日期"}) captions << ui::find<QLabel>(w, S(l))->text();
        for (const char* b : {"scmd複製", "scmd取消"}) captions << ui::find<QPushButton>(w, S(b))->text();
        ui::retype(ui::find<QLineEdit>(w, S("txt客戶代號")), S("C02"));
        ui::key(ui::find<QLineEdit>(w, S("txt客戶代號")), Qt::Key_Return);
        if (QApplication::focusWidget()) focusAfterEnter = QApplication::focusWidget()->objectName();
        ui::retype(ui::find<QLineEdit>(w, S("txt有效日期1")), S("0991201"));
        ui::key(ui::find<QLineEdit>(w, S("txt有效日期1")), Qt::Key_Return);
        if (QApplication::focusWidget()) focusAfterEnter += S(" ") + QApplication::focusWidget()->objectName();
        ui::retype(ui::find<QLineEdit>(w, S("txt有效日期2")), S("0991231"));
        ui::click(ui::find<QPushButton>(w, S("scmd複製")));
    });
    ui::click(button(S("複製")));
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("資料複製完畢!"));
    EXPECT_EQ(captions, QStringList({S("複製價格資料"), S("新流水單號:"), S("客戶名稱:"), S("有效日期:"), S("複 製"), S("取 消")}));
    EXPECT_EQ(focusAfterEnter, S("txt有效日期1 txt有效日期2"));   // Enter moves on from each field
    EXPECT_EQ(edit("txt流水單號")->text(), S("0991123002"));
    EXPECT_EQ(label(S("lbl客戶簡稱"))->text(), S("乙印刷"));
    EXPECT_EQ(storedLines(c(), p, S("0991123002")), QStringList({S("1 P01 1200"), S("2 P02 30")}));
    EXPECT_EQ(storedLines(c(), p, S("0991123001")), QStringList({S("1 P01 1200"), S("2 P02 33.5")}));
    // Cancelled: nothing written.
    const QString dump = test::DumpDatabase(c());
    ui::whenModal([](QWidget* w) { ui::click(ui::find<QPushButton>(w, S("scmd取消"))); });
    ui::click(button(S("複製")));
    ui::settle();
    EXPECT_EQ(test::DumpDatabase(c()), dump);
    // Under a number in use: refused under 更新錯誤, nothing written, the shown agreement stays.
    ui::whenModal([](QWidget* w) {
        ui::retype(ui::find<QLineEdit>(w, S("txt代號")), S("0991123001"));
        ui::retype(ui::find<QLineEdit>(w, S("txt客戶代號")), S("C02"));
        ui::key(ui::find<QLineEdit>(w, S("txt客戶代號")), Qt::Key_Return);
        ui::retype(ui::find<QLineEdit>(w, S("txt有效日期1")), S("1000101"));
        ui::retype(ui::find<QLineEdit>(w, S("txt有效日期2")), S("1000131"));
        ui::click(ui::find<QPushButton>(w, S("scmd複製")));
    });
    rec.clear();
    ui::click(button(S("複製")));
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("流水單號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(test::DumpDatabase(c()), dump);
    EXPECT_EQ(edit("txt流水單號")->text(), S("0991123002"));
}

// The copy dialog closed by its close box writes nothing; a short name two customers share opens the
// lookup on it; the copy takes the dialog's dates.
TEST_F(CustomerWindowTest, TheCopyDialogClosedWritesNothingAndASharedNameOpensTheLookup)
{
    const auto& p = CustomerAgreements();
    pt::addCustomer(c(), S("C03"), S("乙印刷"));
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1200}}));
    open();
    const QString dump = test::DumpDatabase(c());
    ui::whenModal([](QWidget* w) { w->close(); });
    ui::click(button(S("複製")));
    ui::settle();
    EXPECT_EQ(test::DumpDatabase(c()), dump);
    EXPECT_EQ(edit("txt流水單號")->text(), S("0991123001"));

    QString key;
    ui::whenModal([&key](QWidget* w) {
        auto* code = ui::find<QLineEdit>(w, S("txt客戶代號"));
        ui::whenModal([&key](QWidget* lookup) {
            key = test::lookupKey(lookup);
            test::answerLookup(lookup, {S("C03"), S("乙印刷")});
        });
        code->setText(S("乙印刷"));
        ui::key(code, Qt::Key_Return);
        ui::settle();
        ui::retype(ui::find<QLineEdit>(w, S("txt有效日期1")), S("991201"));
        ui::retype(ui::find<QLineEdit>(w, S("txt有效日期2")), S("0991231"));
        ui::click(ui::find<QPushButton>(w, S("scmd複製")));
    });
    ui::click(button(S("複製")));
    ui::settle();
    EXPECT_EQ(key, S("乙印刷"));
    EXPECT_EQ(rec.lastText(), S("資料複製完畢!"));
    EXPECT_EQ(edit("txt流水單號")->text(), S("0991123002"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C03"));
    EXPECT_EQ(edit("txt有效日期1")->text(), S("0991201"));
    EXPECT_EQ(edit("txt有效日期2")->text(), S("0991231"));
    const db::Row h = c().query(S("SELECT 客戶代號, 客戶簡稱, 有效日期1, 有效日期2 FROM 客戶價格資料 WHERE 流水單號 = '0991123002'")).front();
    EXPECT_EQ(QStringList({h.text(0).trimmed(), h.text(1).trimmed(), h.text(2).trimmed(), h.text(3).trimmed()}),
              QStringList({S("C03"), S("乙印刷"), S("0991201"), S("0991231")}));
}

// The copy dialog's checks: an empty date, then a date no calendar has; a six-digit date is padded
// first. A refusal keeps the dialog open and copies nothing.
TEST_F(CustomerWindowTest, TheCopyDialogRefusesAnEmptyOrWrongDateAndPadsASixDigitOne)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1200}}));
    open();
    struct Case {
        const char *d1, *d2, *text, *focus, *padded1;
    } const cases[] = {
        {"", "0991231", "「有效日期」不可空白!", "txt有效日期1", ""},
        {"0991201", "", "「有效日期」不可空白!", "txt有效日期2", "0991201"},
        {"991232", "0991231", "「有效日期」日期輸入錯誤!", "txt有效日期1", "0991232"},
        {"09912", "0991231", "「有效日期」日期輸入錯誤!", "txt有效日期1", "09912"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const QString dump = test::DumpDatabase(c());
        QString focus, padded;
        QStringList texts;
        ui::whenModal([&](QWidget* w) {
            ui::retype(ui::find<QLineEdit>(w, S("txt客戶代號")), S("C02"));
            ui::key(ui::find<QLineEdit>(w, S("txt客戶代號")), Qt::Key_Return);
            ui::retype(ui::find<QLineEdit>(w, S("txt有效日期1")), S(k.d1));
            ui::retype(ui::find<QLineEdit>(w, S("txt有效日期2")), S(k.d2));
            rec.clear();
            ui::click(ui::find<QPushButton>(w, S("scmd複製")));
            texts = rec.texts();
            if (QApplication::focusWidget()) focus = QApplication::focusWidget()->objectName();
            padded = ui::find<QLineEdit>(w, S("txt有效日期1"))->text();
            ui::click(ui::find<QPushButton>(w, S("scmd取消")));
        });
        ui::click(button(S("複製")));
        ui::settle();
        EXPECT_EQ(texts, QStringList{S(k.text)});
        EXPECT_EQ(focus, S(k.focus));
        EXPECT_EQ(padded, S(k.padded1));
        EXPECT_EQ(test::DumpDatabase(c()), dump);
    }
}

// What the boxes of the window and of its copy dialog let through of typed keys: the copy's number
// in capitals, the dates digits and "-", the party as typed, so that an index code in small letters
// finds its customer with Enter and no lookup opens.
TEST_F(CustomerWindowTest, EachBoxTakesTheKeysItsFieldAllows)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1200}}));
    c().exec(S("UPDATE 客戶資料 SET 索引簡碼 = ? WHERE 客戶代號 = ?"), {S("yp"), S("C02")});
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
    };
    // The party box comes last: Enter in it resolves the party.
    const auto typeInto = [](QWidget* root, std::initializer_list<Case> cases) {
        QStringList shown;
        for (const Case& k : cases) {
            auto* box = ui::find<QLineEdit>(root, S(k.box));
            ui::retype(box, S(k.typed));
            if (box->text() != S(k.shown)) shown << S(k.box) + S(": ") + box->text();
        }
        bool lookup = false;
        ui::whenModal([&lookup](QWidget* w) {
            lookup = true;
            QTest::keyClick(w, Qt::Key_Escape);
        });
        ui::key(ui::find<QLineEdit>(root, S(std::data(cases)[cases.size() - 1].box)), Qt::Key_Return);
        ui::settle();
        ui::dropPendingModals();
        if (lookup) shown << S("lookup opened");
        return shown;
    };
    open();
    QStringList inDialog;
    QString party;
    ui::whenModal([&](QWidget* w) {
        inDialog = typeInto(w, {{"txt代號", "ab-1.", "AB-1."}, {"txt有效日期2", "x0991-1.", "0991-1"}, {"txt客戶代號", "yp", "yp"}});
        party = ui::find<QLineEdit>(w, S("txt客戶代號"))->text() + S(" ") + ui::find<QLabel>(w, S("lbl客戶簡稱"))->text();
        ui::click(ui::find<QPushButton>(w, S("scmd取消")));
    });
    ui::click(button(S("複製")));
    ui::settle();
    EXPECT_EQ(inDialog, QStringList());
    EXPECT_EQ(party, S("C02 乙印刷"));

    press(Qt::Key_F1);
    EXPECT_EQ(typeInto(form, {{"txt有效日期1", "x0991-1.", "0991-1"}, {"txt客戶代號", "yp", "yp"}}), QStringList());
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C02"));
    EXPECT_EQ(label(S("lbl客戶簡稱"))->text(), S("乙印刷"));
}

// The copy dialog and the find prompt are left by 取 消 or their close box: Esc keeps them open
// with what was typed.
TEST_F(CustomerWindowTest, EscLeavesTheCopyDialogAndTheFindPromptOpen)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1200}}));
    open();
    const struct Case {
        const char* box;
        std::function<void()> opens;
    } cases[] = {
        {"txt有效日期1", [this] { ui::click(button(S("複製"))); }},
        {"txt紙品名稱", [this] { tool("明細查詢")->click(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.box);
        bool open = false;
        QString kept;
        ui::whenModal([&](QWidget* w) {
            auto* box = ui::find<QLineEdit>(w, S(k.box));
            ui::retype(box, S("0991201"));
            ui::key(box, Qt::Key_Escape);
            ui::settle();
            open = w->isVisible();
            kept = box->text();
            ui::click(ui::find<QPushButton>(w, S("scmd取消")));
        });
        k.opens();
        ui::settle();
        EXPECT_TRUE(open);
        EXPECT_EQ(kept, S("0991201"));
    }
    EXPECT_EQ(storedLines(c(), p, S("0991123002")), QStringList());
}

// Pictures only (ZELVORA_SHOTS_DIR, --gtest_also_run_disabled_tests): nothing is asserted.
TEST_F(CustomerWindowTest, DISABLED_ScreenShots)
{
    const QString dir = qEnvironmentVariable("ZELVORA_SHOTS_DIR");
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1200}, {"P02", 33.5}}));
    for (int width : {1024, 1366}) {
        screen::SetWidthFunction([width] { return width; });
        open();
        auto shot = [&](QWidget* w, const QString& what) {
            ui::settle();
            if (!dir.isEmpty()) w->grab().save(QDir(dir).filePath(S("%1-%2.png").arg(what).arg(width)));
        };
        shot(form, S("frm客戶價格資料-record"));
        ui::whenModal([&](QWidget* w) {
            shot(w, S("frm複製價格資料"));
            ui::click(ui::find<QPushButton>(w, S("scmd取消")));
        });
        ui::click(button(S("複製")));
        ui::whenModal([&](QWidget* w) {
            shot(w, S("frm明細查詢"));
            ui::click(ui::find<QPushButton>(w, S("scmd取消")));
        });
        tool("明細查詢")->click();
        press(Qt::Key_F2);
        shot(form, S("frm客戶價格資料-query"));
        tool("print")->click();
        shot(form, S("frm客戶價格資料-print"));
        rec.clear();
    }
}

} // namespace

// A listed agreement deleted meanwhile: the message, 修改 with the record page emptied and locked,
// the line keys and the copy off, and the line find offered as after the edit key with nothing on show.
TEST_F(CustomerWindowTest, AListedAgreementDeletedMeanwhileLeavesNothingOnShow)
{
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991101"), S("0991130"), {{"P01", 1}, {"P02", 2}}));
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C02"), S("乙印刷"), S("0991101"), S("0991130"), {{"P03", 3}}));
    open();
    press(Qt::Key_F2);
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    ASSERT_EQ(listedKeys().value(1), S("0991123001"));
    c().exec(S("DELETE FROM 客戶價格明細 WHERE 流水單號 = '0991123001'"));
    c().exec(S("DELETE FROM 客戶價格資料 WHERE 流水單號 = '0991123001'"));
    list->setRow(2);
    rec.clear();
    ui::key(list, Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("依流水單號顯示資料發生錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(af()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(af()->recordPage()->isVisible());
    EXPECT_EQ(edit("txt流水單號")->text(), QString());
    EXPECT_EQ(label(S("lbl客戶簡稱"))->text(), QString());
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_FALSE(grid()->isEnabled());
    for (const char* name : {"scmd輔助", "scmd刪除", "複製"}) EXPECT_FALSE(button(S(name))->isEnabled()) << name;
    EXPECT_TRUE(tool("明細查詢")->isEnabled());
}

// A fill refused by its checks leaves the sheet empty on one row and counts no line, whatever the
// fill before it listed; the agreement is then saved without lines.
TEST_F(CustomerWindowTest, ARefusedFillCountsNoLineOfTheFillBefore)
{
    open();
    startAgreement(S("C01"), S("0991101"), S("0991130"));
    ASSERT_EQ(grid()->lineCount(), 3);
    ASSERT_EQ(rf()->panelText(2), S("3"));
    ui::retype(edit("txt有效日期2"), S(""));
    rec.clear();
    ui::click(button(S("scmd顯示資料")));
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("「有效日期」欄位不可為空白!")});
    EXPECT_EQ(QApplication::focusWidget(), edit("txt有效日期1"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(rf()->panelText(2), S("0"));
    EXPECT_FALSE(button(S("scmd刪除"))->isEnabled());
    // So does one refused for a period that overlaps another agreement of the party.
    ui::retype(edit("txt有效日期2"), S("0991130"));
    ui::click(button(S("scmd顯示資料")));
    ui::settle();
    ASSERT_EQ(grid()->lineCount(), 3);
    const auto& p = CustomerAgreements();
    SaveDocument(c(), AgreementTypeOf(p), agreement(p, S("C01"), S("甲書局"), S("0991120"), S("0991231"), {{"P01", 1}}));
    rec.clear();
    ui::click(button(S("scmd顯示資料")));
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("「有效日期」有重疊!")});
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(rf()->panelText(2), S("0"));
    c().exec(S("DELETE FROM 客戶價格明細"));
    c().exec(S("DELETE FROM 客戶價格資料"));
    rec.clear();
    press(Qt::Key_F8);
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(count("客戶價格資料"), 1);
    EXPECT_EQ(count("客戶價格明細"), 0);
}
