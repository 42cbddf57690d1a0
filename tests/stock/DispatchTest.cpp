// Dispatch trips: the three templates, the 運送 flags of the sales and consignment documents on a
// trip, a document on one trip only, the freight rates, the dispatch note and the window.
#include "DocumentTemplates.h"
#include "HourglassReads.h"
#include "ConsignmentTestSupport.h"
#include "EditLogin.h"
#include "LookupAnswer.h"
#include "ReportCapture.h"
#include "master/Forms.h"
#include "master/MasterTest.h"
#include "stock/DispatchTrips.h"
#include "stock/Forms.h"
#include "stock/frm運送作業系統.h"
#include "stock/rpt運送單.h"
#include "stock/FreightCostReports.h"
#include "common/FormInput.h"
#include "common/NamedFields.h"
#include "common/NamedForms.h"
#include "common/ReportDialog.h"
#include "common/SheetGrid.h"
#include "common/core/globals.h"
#include "report/PrintRequest.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QToolButton>
#include <QApplication>
#include <QDir>
#include "common/WideScreen.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"

namespace {

// Customers C01, C02; sales documents S001..S060 and T001..T060 with a ship-to party, a ton each;
// consignment outbound documents K... of C01; freight rates 小貨車/台北 1000 and 大貨車/台北 800.
void prepareDispatch(db::Connection& c)
{
    cs::prepare(c);
    for (int i = 1; i <= 60; ++i)
        for (const char* prefix : {"S", "T"})
            c.exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別, 廠商代號, 廠商簡稱, 送貨地址, 總噸數) "
                     "VALUES (?, '1131205', ?, '銷貨', 'C02', '印刷廠', ?, ?)"),
                   {S("%1%2").arg(S(prefix)).arg(i, 3, 10, QLatin1Char('0')), i % 2 ? S("C01") : S("C02"), S("台北市%1號").arg(i),
                    1.0 + i / 10.0});
    SaveDocument(c, ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c, S("C01"), S("P01"), 100, 0));
    for (int i = 0; i < 3; ++i) {
        DocumentModel out = cs::document(c, S("C01"), S("P01"), 2, 0);
        out.header[S("廠商簡稱")] = S("裝訂廠");
        out.header[S("送貨地址")] = S("新北市");
        SaveDocument(c, ConsignmentDocument(ConsignmentDirection::Withdrawal), out);
    }
    c.exec(S("INSERT INTO 運費價格資料 (代號, 車別, 地區, 金額) VALUES ('0001', '小貨車', '台北', 1000), ('0002', '大貨車', '台北', 800), "
             "('0003', '小貨車', '台北', 1)"));
}

DocumentValues tripLine(const QString& document, const QString& source = {}, double tons = 1.5, double rate = 1000)
{
    return {{S("銷貨單號"), document}, {S("客戶代號"), S("C01")}, {S("客戶簡稱"), S("大同")}, {S("廠商簡稱"), S("印刷廠")},
            {S("運送地點"), S("台北市")}, {S("公斤"), tons}, {S("車別"), S("小貨車")}, {S("地區"), S("台北")}, {S("金額"), rate},
            {S("合計"), FreightAmount(tons, rate)}, {S("確認"), S("Y")}, {S("來源"), source}};
}

DocumentModel trip(const std::vector<DocumentValues>& lines)
{
    DocumentModel d;
    d.header[S("日期")] = S("1131206");
    d.header[S("業務員名稱")] = S("司機");
    for (const DocumentValues& l : lines) d.addLine(l);
    d.header[S("金額")] = DispatchTripTotal(d);
    return d;
}

// "運送 <number>" = 1 for every document flagged as on a trip.
test::Balances flags(db::Connection& c)
{
    test::Balances out;
    for (const db::Row& r : c.query(S("SELECT 銷貨單號 FROM 銷貨資料 WHERE 運送 = 'Y' UNION ALL SELECT '寄' || 單號 FROM 寄庫出庫資料 WHERE 運送 = 'Y'")))
        out[S("運送 ") + r.text(0).trimmed()] = 1;
    return out;
}

// "" when the flagged documents are exactly those on the trips' lines.
QString flagsMatchTrips(db::Connection& c)
{
    test::Balances lines;
    for (const db::Row& r : c.query(S("SELECT CASE WHEN 來源 = '寄庫' THEN '寄' || 銷貨單號 ELSE 銷貨單號 END FROM 運送明細")))
        lines[S("運送 ") + r.text(0).trimmed()] = 1;
    return lines == flags(c) ? QString() : S("flags differ from the trips' lines");
}

test::DocumentCase dispatchCase()
{
    test::DocumentCase k;
    k.type = &DispatchTrip();
    k.prepare = prepareDispatch;
    k.newDocument = [](int i) {
        return trip({tripLine(S("S%1").arg(i + 1, 3, 10, QLatin1Char('0'))), tripLine(S("T%1").arg(i + 1, 3, 10, QLatin1Char('0')))});
    };
    k.edit = [](DocumentModel& d) {
        // The T document off the trip, the S document's rate changed.
        const QString first = d.lines().front().text(S("銷貨單號"));
        d.removeLine(d.lines().back().number);
        DocumentLine* l = d.line(d.lines().front().number);
        l->values[S("金額")] = 800;
        l->values[S("合計")] = FreightAmount(l->amount(S("公斤")), 800);
        d.header[S("備註1")] = S("改 ") + first;
    };
    k.balances = flags;
    k.invariants = {flagsMatchTrips};
    return k;
}

class DispatchTemplateTest : public test::DbTest {};

TEST_F(DispatchTemplateTest, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(dispatchCase()); }
TEST_F(DispatchTemplateTest, TenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(dispatchCase()); }
TEST_F(DispatchTemplateTest, EditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(dispatchCase()); }
TEST_F(DispatchTemplateTest, SavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(dispatchCase()); }

class DispatchTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 6));
        prepareDispatch(c());
    }
    void TearDown() override
    {
        test::DbTest::TearDown();
        today.reset();
    }
    std::unique_ptr<ScopedToday> today;
    QString consignmentNumber(int i)
    {
        const db::Rows rows = c().query(S("SELECT 單號 FROM 寄庫出庫資料 ORDER BY 單號"));
        return rows[size_t(i)].text(0).trimmed();
    }
};

TEST_F(DispatchTest, ATripOfDeliveryNotesKeepsItsFreightOffTheNoteAndItsDeleteClearsTheFlags)
{
    const QString k = consignmentNumber(0);
    const QString number = SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001"), {}, 1.5, 333), tripLine(S("S002"), {}, 2, 1000),
                                                                    tripLine(k, S("寄庫"), 0.25, 800)}));
    EXPECT_EQ(flags(c()), (test::Balances{{S("運送 S001"), 1}, {S("運送 S002"), 1}, {S("運送 寄") + k, 1}}));
    c().exec(S("UPDATE 客戶資料 SET 聯絡人 = '王先生', 電話1 = '02-1234' WHERE 客戶代號 = 'C01'"));
    EditLogin([](LoginSettings& s) {
        s.company.name = S("大華紙業");
        s.company.address = S("台北市");
        s.company.phone = S("02-1111");
        s.company.fax = S("02-2222");
    });
    FillDispatchNote(c(), PrintRequest{.rptFrom = S("-8"), .rptTo = number});
    rpt運送單 note(DispatchNoteRows(c()));
    const report::Document d = note.run();
    EXPECT_EQ(d.pages[0].text(S("fld公司名稱")), S("大華紙業"));
    EXPECT_EQ(d.pages[0].text(S("fld公司地址")), S("台北市　TEL：02-1111　FAX：02-2222"));
    // The trip's freight is kept (below), not printed for the driver.
    EXPECT_TRUE(d.texts(S("fld運費")).isEmpty());
    EXPECT_FALSE(d.pages[0].texts().contains(S("2,700")));
    EXPECT_EQ(d.texts(S("fld銷貨單號")).mid(0, 3), (QStringList{S("S001"), S("S002"), k}));
    EXPECT_EQ(d.texts(S("fld聯絡人")), QStringList(3, S("王先生"))) << "the customer's contact, without a ship-to party code";
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
    ExpectPdfExport(note, S("rpt運送單"));
    EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 金額 FROM 運送資料"))), 2700) << "1.5 t at 333 is 499.5, rounded up; 2,000; 200";

    RemoveDocument(c(), DispatchTrip(), number);
    EXPECT_TRUE(flags(c()).empty());
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 運送明細")).toInt(), 0);
}

// Every trip on whole pages of 23 rows, empty rows filling its last page; each page headed by its trip.
TEST_F(DispatchTest, TheDispatchNoteGivesEveryTripWholePagesOfItsOwn)
{
    auto lines = [](int n, const char* prefix) {
        std::vector<DocumentValues> out;
        for (int i = 1; i <= n; ++i) out.push_back(tripLine(S("%1%2").arg(S(prefix)).arg(i, 3, 10, QLatin1Char('0'))));
        return out;
    };
    DocumentModel dated = trip({tripLine(S("S030"))});
    dated.header[S("日期")] = S("1000105");
    dated.header[S("業務員代號")] = S("D1");
    dated.header[S("備註2")] = S("後門卸貨");
    const QString single = SaveDocument(c(), DispatchTrip(), dated);
    const QString full = SaveDocument(c(), DispatchTrip(), trip(lines(23, "S")));
    const QString over = SaveDocument(c(), DispatchTrip(), trip(lines(24, "T")));
    // A trip whose lines were all taken off: one page of empty rows.
    const QString empty = SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S031"))}));
    c().exec(S("DELETE FROM 運送明細 WHERE 運送單號 = ?"), {empty});
    const struct {
        const char* name;
        PrintRequest request;
        QStringList pageTrips;
        int filled;
    } cases[] = {
        {"23 lines, no filler", {.rptFrom = S("-8"), .rptTo = full}, {full}, 23},
        {"24 lines, 22 empty rows", {.rptFrom = S("-8"), .rptTo = over}, {over, over}, 24},
        {"no lines", {.rptFrom = S("-8"), .rptTo = empty}, {empty}, 0},
        {"every trip in number order", {.rptFrom = S("-9")}, {single, full, over, over, empty}, 48},
        {"a range", {.rptFrom = full, .rptTo = over}, {full, over, over}, 47},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        FillDispatchNote(c(), k.request);
        const db::Rows rows = DispatchNoteRows(c());
        EXPECT_EQ(int(rows.size()), 23 * k.pageTrips.size());
        rpt運送單 note(rows);
        const report::Document d = note.run();
        ASSERT_EQ(d.pageCount(), k.pageTrips.size());
        int filled = 0;
        for (int p = 0; p < d.pageCount(); ++p) {
            EXPECT_EQ(d.pages[size_t(p)].text(S("fld運送單號")), k.pageTrips[p]);
            EXPECT_EQ(d.pages[size_t(p)].find(S("lin底")).size(), 23u);
            EXPECT_EQ(d.pages[size_t(p)].text(S("fld頁次")), QString::number(p + 1));
            for (const QString& t : d.pages[size_t(p)].texts(S("fld銷貨單號"))) filled += !t.isEmpty();
        }
        EXPECT_EQ(filled, k.filled);
    }
    FillDispatchNote(c(), PrintRequest{.rptFrom = S("-8"), .rptTo = single});
    const report::Document d = rpt運送單(DispatchNoteRows(c())).run();
    EXPECT_EQ(d.pages[0].text(S("fld運送日期")), S("100/01/05"));
    EXPECT_EQ(d.pages[0].text(S("fld業務員名稱")), S("D1　司機"));
    EXPECT_EQ(d.pages[0].text(S("fld備註2")), S("後門卸貨"));
    FillDispatchNote(c(), PrintRequest{.rptFrom = S("-8"), .rptTo = QString()});
    EXPECT_TRUE(DispatchNoteRows(c()).empty()) << "no trip on show prints nothing";
}

// Each workstation prints from its own rows: another's print in between leaves them alone.
TEST_F(DispatchTest, TwoWorkstationsDispatchNotesDoNotMix)
{
    const QString a = SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001"))}));
    const QString b = SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S002"))}));
    const QString first = gSessionId;
    FillDispatchNote(c(), PrintRequest{.rptFrom = S("-8"), .rptTo = a});
    gSessionId = first + S("-B");
    FillDispatchNote(c(), PrintRequest{.rptFrom = S("-8"), .rptTo = b});
    const db::Rows other = DispatchNoteRows(c());
    gSessionId = first;
    const db::Rows mine = DispatchNoteRows(c());
    ASSERT_EQ(mine.size(), 23u);
    ASSERT_EQ(other.size(), 23u);
    EXPECT_EQ(mine.front().text(S("運送單號")).trimmed(), a);
    EXPECT_EQ(other.front().text(S("運送單號")).trimmed(), b);
}

TEST_F(DispatchTest, ADocumentRidesOnOneTripOnly)
{
    const QString first = SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001")), tripLine(S("S002"))}));
    const QString before = test::DumpDatabase(c());
    const struct {
        const char* name;
        DocumentModel doc;
        const char* refusal;
    } cases[] = {
        {"a document on another trip", trip({tripLine(S("S003")), tripLine(S("S002"))}), "單號「S002」已在派車單「113120001」中!"},
        {"one document twice", trip({tripLine(S("S004")), tripLine(S("S004"))}), "單號「S004」在此派車單中重複!"},
        {"no confirmed line", trip({}), "至少要有一筆確認明細資料才可儲存!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(test::RefusalOf([&] { SaveDocument(c(), DispatchTrip(), k.doc); }), S(k.refusal));
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
    // An older line whose 來源 holds another text (or none) still names its sale.
    for (const char* source : std::initializer_list<const char*>{"銷貨", nullptr}) {
        SCOPED_TRACE(source ? source : "null");
        c().exec(S("UPDATE 運送明細 SET 來源 = ? WHERE 銷貨單號 = 'S002'"), {source ? QVariant(S(source)) : QVariant()});
        const QString stored = test::DumpDatabase(c());
        EXPECT_EQ(test::RefusalOf([&] { SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S002"))})); }),
                  S("單號「S002」已在派車單「113120001」中!"));
        EXPECT_EQ(test::DumpDatabase(c()), stored);
    }
    c().exec(S("UPDATE 運送明細 SET 來源 = '' WHERE 銷貨單號 = 'S002'"));
    // The same number as a consignment document is another document.
    c().exec(S("UPDATE 寄庫出庫資料 SET 單號 = 'S002' WHERE 單號 = ?"), {consignmentNumber(0)});
    SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S002"), S("寄庫"))}));
    EXPECT_EQ(c().scalar(S("SELECT 運送 FROM 寄庫出庫資料 WHERE 單號 = 'S002'")).toString(), S("Y"));
    // An edit that drops a line gives its document back.
    DocumentModel d = *LoadDocument(c(), DispatchTrip(), first);
    d.removeLine(d.lines().back().number);
    SaveDocument(c(), DispatchTrip(), d);
    EXPECT_EQ(c().scalar(S("SELECT 運送 FROM 銷貨資料 WHERE 銷貨單號 = 'S002'")).toString(), S("N"));
    EXPECT_TRUE(flagsMatchTrips(c()).isEmpty());
}

// A delete asks whether a trip line names the sale, or a consignment outbound document made from
// its lines, or the consignment document itself, through the trip lines' index on the number: a
// sale's delete never reads every trip line of the years kept.
TEST_F(DispatchTest, ADeleteFindsTheTripLinesNamingItsDocumentByTheirIndex)
{
    SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001")), tripLine(consignmentNumber(0), S("寄庫"))}));
    c().exec(S("UPDATE 寄庫出庫資料 SET 銷貨單號 = 'S002', 銷貨序 = 1 WHERE 單號 = ?"), {consignmentNumber(1)});
    for (const DispatchedDocument kind : {DispatchedDocument::Sale, DispatchedDocument::ConsignmentOutbound}) {
        const QStringList sent = test::StatementsSent(c(), [&] { RefuseDeletingDispatched(c(), kind, S("S002")); });
        ASSERT_EQ(sent.size(), 1);
        const QString plan = test::QueryPlan(c(), sent[0], db::Params(size_t(sent[0].count(QLatin1Char('?'))), S("S002")));
        EXPECT_TRUE(plan.contains(S("運送明細_銷貨單號_來源"))) << plan.toStdString();
        // Every table searched by a key: no scan of a whole table or index.
        EXPECT_FALSE(plan.contains(S("SCAN ")) || plan.contains(S("Seq Scan"))) << plan.toStdString();
        EXPECT_EQ(plan.count(S("Index Cond:")), plan.count(S("Index Scan")) + plan.count(S("Index Only Scan"))) << plan.toStdString();
    }
}

TEST_F(DispatchTest, FreightRatesAndCandidates)
{
    EXPECT_EQ(LookUpFreightRate(c(), S("小貨車"), S("台北")), std::optional<double>(1000)) << "the lowest code of a pair";
    EXPECT_EQ(LookUpFreightRate(c(), S(" 大貨車 "), S("台北")), std::optional<double>(800));
    EXPECT_FALSE(LookUpFreightRate(c(), S("大貨車"), S("台中")));
    EXPECT_EQ(FreightAmount(0.0001, 4999), 0);
    EXPECT_EQ(FreightAmount(-1.5, 333), -500);
    SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001"))}));
    const db::Rows sales = ReadDispatchCandidates(c(), false, S("S00"), {S("S002")});
    QStringList numbers;
    for (const db::Row& r : sales) numbers << r.text(0).trimmed();
    EXPECT_EQ(numbers, (QStringList{S("S003"), S("S004"), S("S005"), S("S006"), S("S007"), S("S008"), S("S009")}));
    EXPECT_EQ(ReadDispatchCandidates(c(), true, QString()).size(), 3u);
    EXPECT_EQ(ReadDispatchCandidates(c(), false, S("台北市12號")).size(), 2u) << "by address: S012 and T012";
}

TEST_F(DispatchTest, FreightCostsPerDriverInDetailAndInSum)
{
    auto save = [&](const char* driver, const char* date, std::vector<DocumentValues> lines) {
        DocumentModel d = trip(lines);
        d.header[S("業務員代號")] = S(driver);
        d.header[S("業務員名稱")] = S("司機") + S(driver);
        d.header[S("日期")] = S(date);
        SaveDocument(c(), DispatchTrip(), d);
    };
    save("D1", "1131203", {tripLine(S("S001"), {}, 1, 1000), tripLine(S("S002"), {}, 2.5, 1000)});
    save("D2", "1131204", {tripLine(S("S003"), {}, 1, 800)});
    save("D1", "1131205", {tripLine(S("S004"), {}, 0.5, 1000)});
    save("D1", "1131130", {tripLine(S("S005"), {}, 9, 1000)});   // before the range
    rpt運費成本明細 detail(FreightCostFilter{QString(), S("1131201"), S("1131231")});
    const report::Document d = detail.run();
    EXPECT_EQ(d.texts(S("txt司機")), (QStringList{S("D1  司機D1"), S("D2  司機D2")}));
    EXPECT_EQ(d.texts(S("txt運送單號")), (QStringList{S("113120001"), S("113120003"), S("113120002")})) << "a trip's number on its first line";
    EXPECT_EQ(d.texts(S("txt銷貨單號")), (QStringList{S("S001"), S("S002"), S("S004"), S("S003")}));
    // One rule under each trip, after its last line.
    size_t rules = 0;
    for (const report::Page& p : d.pages) rules += p.find(S("lin派車")).size();
    EXPECT_EQ(rules, 3u);
    EXPECT_EQ(d.texts(S("txt運費總計")), (QStringList{S("4,000"), S("800")}));
    EXPECT_EQ(d.texts(S("txt公斤1")), (QStringList{S("4"), S("1")}));
    EXPECT_EQ(d.texts(S("txt頁次")), (QStringList{S("1"), S("1")}));
    EXPECT_EQ(d.pages.front().text(S("lbl車別")), S("車　　　　別"));
    EXPECT_EQ(d.pages.front().text(S("lbl地區")), S("地　　　　區"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
    rpt運費成本總表 summary(FreightCostFilter{S("D"), S("1131201"), QString()});
    const report::Document t = summary.run();
    EXPECT_EQ(t.texts(S("txt總運費")), (QStringList{S("4,000"), S("800")}));
    EXPECT_EQ(t.texts(S("txt運費總計")), QStringList{S("4,800")});
    ExpectPdfExport(summary, S("rpt運費成本總表"));
    ExpectPdfExport(detail, S("rpt運費成本明細"));
    rpt運費成本明細 one(FreightCostFilter{S("2"), S("1131201"), S("1131231")});
    EXPECT_EQ(one.run().texts(S("txt銷貨單號")), QStringList{S("S003")});
}

// A driver saved under two names is summed on a row for each, both under his code, by name on
// either engine.
TEST_F(DispatchTest, TheFreightSumListsADriversNamesInTheirOrder)
{
    const char* const names[] = {"王大明", "王小明", "王大明", "丁明"};
    for (int i = 0; i < 4; ++i) {
        DocumentModel d = trip({tripLine(S("S00%1").arg(i + 1), {}, 1, 100 * (i + 1))});
        d.header[S("業務員代號")] = S("D1");
        d.header[S("業務員名稱")] = S(names[i]);
        d.header[S("日期")] = S("1131203");
        SaveDocument(c(), DispatchTrip(), d);
    }
    const DispatchStatement st = FreightCostStatement(true, QString(), S("1131201"), S("1131231"), c().engine());
    QStringList rows;
    for (const db::Row& r : c().query(st.sql, st.params))
        rows << r.text(S("業務員代號")).trimmed() + S(" ") + r.text(S("業務員名稱")).trimmed() + S(" ") + NumberToText(r.number(S("運費")));
    EXPECT_EQ(rows, (QStringList{S("D1 丁明 400"), S("D1 王大明 400"), S("D1 王小明 200")}));
}

// A hundred trips of 0.1 tons at 0.7 each: the driver's sums are 10 tons and 70, though added up in
// binary they are 9.99999999999998 and 70.0000000000001, whose texts would print as nothing.
TEST_F(DispatchTest, FreightCostTotalsOfManyLinesPrintAsTheLinesAddUp)
{
    for (int i = 1; i <= 100; ++i) {
        const QString number = S("1131201%1").arg(i, 3, 10, QLatin1Char('0'));
        test::InsertRow(c(), "運送資料", std::vector<std::pair<QString, QVariant>>{
                                             {"運送單號", number}, {"日期", "1131210"}, {"業務員代號", "D9"}, {"業務員名稱", "司機D9"}, {"金額", 0.7}});
        test::InsertRow(c(), "運送明細", std::vector<std::pair<QString, QVariant>>{
                                             {"運送單號", number}, {"序", 1}, {"銷貨單號", S("X%1").arg(i)}, {"公斤", 0.1}, {"合計", 0.7}, {"金額", 0.7}});
    }
    const FreightCostFilter f{S("D9"), S("1131201"), S("1131231")};
    const report::Document d = rpt運費成本明細(f).run();
    EXPECT_EQ(d.texts(S("txt公斤1")), QStringList{S("10")});
    EXPECT_EQ(d.texts(S("txt運費總計")), QStringList{S("70")});
    const report::Document t = rpt運費成本總表(f).run();
    EXPECT_EQ(t.texts(S("txt總運費")), QStringList{S("70")});
    EXPECT_EQ(t.texts(S("txt運費總計")), QStringList{S("70")});
}

// A driver whose lines fill three pages and more numbers them 1, 2, 3 … under his heading on every
// page, his totals under his last line only; a trip running over a page break shows its number on
// its first line only; the next driver starts on a new page at 1 with totals of his own.
TEST_F(DispatchTest, EachDriversFreightCostPagesAreNumberedFromOne)
{
    auto add = [&](const QString& number, const char* driver, int lines) {
        test::InsertRow(c(), "運送資料", std::vector<std::pair<QString, QVariant>>{
                                             {"運送單號", number}, {"日期", "1131210"}, {"業務員代號", driver},
                                             {"業務員名稱", S("司機") + S(driver)}, {"金額", 10 * lines}});
        for (int i = 1; i <= lines; ++i)
            test::InsertRow(c(), "運送明細", std::vector<std::pair<QString, QVariant>>{
                                                 {"運送單號", number}, {"序", i}, {"銷貨單號", number + S("-%1").arg(i)}, {"公斤", 1}, {"合計", 10}, {"金額", 10}});
    };
    add(S("113121001"), "D1", 90);
    add(S("113121002"), "D1", 30);
    add(S("113121003"), "D2", 5);
    const report::Document d = rpt運費成本明細(FreightCostFilter{QString(), S("1131201"), S("1131231")}).run();
    ASSERT_GE(d.pageCount(), 4);
    QStringList pages, drivers;
    for (const report::Page& p : d.pages) {
        pages << p.text(S("txt頁次"));
        drivers << p.text(S("txt司機"));
        EXPECT_EQ(p.text(S("txt公司名稱")), login().company.name) << p.number;
    }
    const int firstRun = d.pageCount() - 1;
    QStringList expected, driverPages;
    for (int i = 1; i <= firstRun; ++i) {
        expected << QString::number(i);
        driverPages << S("D1  司機D1");
    }
    EXPECT_EQ(pages, expected + QStringList{S("1")});
    EXPECT_EQ(drivers, driverPages + QStringList{S("D2  司機D2")});
    for (int p = 0; p < d.pageCount(); ++p)
        EXPECT_EQ(d.pages[size_t(p)].find(S("txt運費總計")).size(), p == firstRun - 1 || p == firstRun ? 1u : 0u) << p;
    EXPECT_EQ(d.texts(S("txt運費總計")), (QStringList{S("1,200"), S("50")}));
    EXPECT_EQ(d.texts(S("txt筆數")), (QStringList{S("120"), S("5")}));
    EXPECT_EQ(d.texts(S("txt運送單號")), (QStringList{S("113121001"), S("113121002"), S("113121003")}));
    EXPECT_EQ(d.texts(S("txt銷貨單號")).size(), 125);
}

// However many drivers the freight summary lists, the page its total falls on is headed and numbered
// as every other page, counting on from the pages before it.
TEST_F(DispatchTest, TheFreightSummarysTotalIsHeadedOnWhateverPageItFallsOn)
{
    int spilled = 0;
    for (int i = 1; i <= 50; ++i) {
        const QString number = S("113121%1").arg(i, 3, 10, QLatin1Char('0'));
        test::InsertRow(c(), "運送資料", std::vector<std::pair<QString, QVariant>>{
                                             {"運送單號", number}, {"日期", "1131210"}, {"業務員代號", S("D%1").arg(i, 2, 10, QLatin1Char('0'))},
                                             {"業務員名稱", S("司機%1").arg(i)}, {"金額", 10}});
        test::InsertRow(c(), "運送明細", std::vector<std::pair<QString, QVariant>>{
                                             {"運送單號", number}, {"序", 1}, {"銷貨單號", S("X%1").arg(i)}, {"公斤", 1}, {"合計", 10}, {"金額", 10}});
        rpt運費成本總表 summary(FreightCostFilter{QString(), S("1131201"), S("1131231")});
        const report::Document t = summary.run();
        const report::Page& last = t.pages.back();
        SCOPED_TRACE(i);
        EXPECT_EQ(last.text(S("txt頁次")), QString::number(t.pageCount()));
        EXPECT_EQ(last.text(S("lbl標題")), S("派車成本總表"));
        ASSERT_EQ(last.texts(S("txt運費總計")), QStringList{QString::number(10 * i)});
        if (last.find(S("txt業務員代號")).empty() && !spilled++) ExpectPdfExport(summary, S("rpt運費成本總表_合計頁"));
    }
    EXPECT_GT(spilled, 0) << "some count puts the total on a page of its own";
}

// However many lines a driver has, his pages are numbered 1, 2, 3 … to the page his totals fall on,
// also when they fall on a page of their own.
TEST_F(DispatchTest, ADriversTotalsOnAPageOfTheirOwnKeepHisPageNumber)
{
    test::InsertRow(c(), "運送資料", std::vector<std::pair<QString, QVariant>>{
                                         {"運送單號", "113121001"}, {"日期", "1131210"}, {"業務員代號", "D1"}, {"業務員名稱", "司機D1"}, {"金額", 0}});
    int spilled = 0;
    for (int i = 1; i <= 70; ++i) {
        test::InsertRow(c(), "運送明細", std::vector<std::pair<QString, QVariant>>{
                                             {"運送單號", "113121001"}, {"序", i}, {"銷貨單號", S("X%1").arg(i)}, {"公斤", 1}, {"合計", 10}, {"金額", 10}});
        rpt運費成本明細 detail(FreightCostFilter{QString(), S("1131201"), S("1131231")});
        const report::Document d = detail.run();
        SCOPED_TRACE(i);
        QStringList pages, expected;
        for (const report::Page& page : d.pages) {
            pages << page.text(S("txt頁次"));
            expected << QString::number(page.number);
        }
        EXPECT_EQ(pages, expected);
        ASSERT_EQ(d.texts(S("txt運費總計")), QStringList{QString::number(10 * i)});
        if (d.pages.back().find(S("txt銷貨單號")).empty() && !spilled++) ExpectPdfExport(detail, S("rpt運費成本明細_合計頁"));
    }
    EXPECT_GT(spilled, 0) << "some count puts the totals on a page of their own";
}

class DispatchWindowTest : public mt::FormTest<frm運送作業系統> {
protected:
    void SetUp() override
    {
        mt::FormTest<frm運送作業系統>::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 6));
        prepareDispatch(c());
        if (!hasForm(S("frm客戶輔助視窗"))) registerMasterForms();
        if (!hasForm(S("frm運送輔助視窗"))) registerStockForms();
    }
    void TearDown() override
    {
        mt::FormTest<frm運送作業系統>::TearDown();
        today.reset();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    int col(const char* heading) { return grid()->colOf(S(heading)); }
    // A new trip of the open window, its first line picked from the undelivered sale S003.
    frm運送作業系統* addTripPickingASale()
    {
        rf()->EnterAddMode();
        ui::settle();
        auto* w = dynamic_cast<frm運送作業系統*>(form.data());
        ui::focus(grid());
        grid()->setActiveCell(1, col("銷貨單號"));
        ui::whenModal([](QWidget* lookup) {
            EXPECT_TRUE(test::lookupRequest(lookup).kind.isEmpty());
            test::answerLookup(lookup, {S("S003"), S("1131205"), S("C01"), S("大同"), S("C02"), S("印刷廠"), S("台北市3號"), S("1.3")});
        });
        w->PickDocument(false);
        return w;
    }
    std::unique_ptr<ScopedToday> today;
};

TEST_F(DispatchWindowTest, PicksDocumentsPricesThemAndSavesTheTrip)
{
    c().exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 部門, 管理者, 責任額) VALUES ('D1', '王司機', '運送部', 'N', 0)"));
    open();
    auto* w = addTripPickingASale();
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(grid()->textRC(1, col("確認")), S("Y"));
    grid()->setTextRC(1, col("車別"), S("大貨車"));
    grid()->setTextRC(1, col("地區"), S("台中"));
    rec.clear();
    w->PriceLine(1);
    EXPECT_EQ(rec.count(), 0) << "a pair without a rate is priced 0 without a message";
    EXPECT_EQ(grid()->textRC(1, col("金額")), S("0"));
    EXPECT_EQ(grid()->textRC(1, col("合計")), S("0"));
    grid()->setTextRC(1, col("地區"), S("台北"));
    w->PriceLine(1);
    EXPECT_EQ(grid()->textRC(1, col("金額")), S("800"));
    EXPECT_EQ(grid()->textRC(1, col("合計")), S("1040"));
    ui::retype(edit("txt業務員代號"), S("D1"));
    ui::key(edit("txt業務員代號"), Qt::Key_Return);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料儲存"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl業務員名稱"))->text(), S("王司機"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(c().scalar(S("SELECT 運送 FROM 銷貨資料 WHERE 銷貨單號 = 'S003'")).toString(), S("Y"));
    EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 金額 FROM 運送資料"))), 1040);
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_EQ(c().scalar(S("SELECT 運送 FROM 銷貨資料 WHERE 銷貨單號 = 'S003'")).toString(), S("N"));
    // The emptied page keeps no driver's name beside the emptied code.
    EXPECT_EQ(edit("txt業務員代號")->text(), QString());
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl業務員名稱"))->text(), QString());
}

// A rate that cannot be read is said under its own title; the line keeps the amount it had rather
// than taking 0 for a pair with no rate.
TEST_F(DispatchWindowTest, AFailedRateLookupSaysSoAndLeavesTheLinesAmount)
{
    open();
    auto* w = addTripPickingASale();
    grid()->setTextRC(1, col("車別"), S("大貨車"));
    grid()->setTextRC(1, col("地區"), S("台北"));
    w->PriceLine(1);
    ASSERT_EQ(grid()->textRC(1, col("金額")), S("800"));
    c().exec(S("ALTER TABLE 運費價格資料 RENAME TO 運費價格資料_舊"));
    rec.clear();
    w->PriceLine(1);
    c().exec(S("ALTER TABLE 運費價格資料_舊 RENAME TO 運費價格資料"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("取得運費價格資料錯誤"));
    EXPECT_EQ(grid()->textRC(1, col("金額")), S("800"));
    EXPECT_EQ(grid()->textRC(1, col("合計")), S("1040"));
}

// A new trip takes the next number of the month it is saved in, whatever month its date names.
TEST_F(DispatchWindowTest, ANewTripIsNumberedInTheMonthOfTheSave)
{
    DocumentModel before = trip({tripLine(S("S010"))});
    before.header[S("日期")] = S("1131115");
    EXPECT_EQ(SaveDocument(c(), DispatchTrip(), before), S("113120001"));
    open();
    auto* w = dynamic_cast<frm運送作業系統*>(form.data());
    for (const auto& [document, date, number] : {std::tuple{"S003", "1131130", "113120002"}, {"S004", "1140102", "113120003"}}) {
        SCOPED_TRACE(date);
        rf()->EnterAddMode();
        ui::settle();
        ui::focus(grid());
        grid()->setActiveCell(1, col("銷貨單號"));
        ui::whenModal([document = document](QWidget* lookup) {
            test::answerLookup(lookup, {S(document), S("1131205"), S("C01"), S("大同"), S("C02"), S("印刷廠"), S("台北市3號"), S("1.3")});
        });
        w->PickDocument(false);
        ASSERT_EQ(grid()->lineCount(), 1);
        ui::retype(edit("txt日期"), S(date));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
        EXPECT_EQ(rf()->currentKey(), S(number));
        EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 運送資料 WHERE 運送單號 = ?"), {S(number)}).toString(), S(date));
        EXPECT_EQ(c().scalar(S("SELECT 運送 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {S(document)}).toString(), S("Y"));
    }
}

// A new trip without a confirmed line, its grid empty or every line unconfirmed, is refused with a
// warning before anything is written.
TEST_F(DispatchWindowTest, ANewTripWithoutAConfirmedLineIsRefusedAndWritesNothing)
{
    const QString before = test::DumpDatabase(c());
    open();
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "every line unconfirmed" : "no line");
        rf()->EnterAddMode();
        ui::settle();
        if (loaded) ui::click(ui::find<QWidget>(form, S("sopt排序(1)")));
        ASSERT_EQ(grid()->lineCount() > 0, loaded);
        rec.clear();
        key(Qt::Key_F8);
        ASSERT_EQ(rec.texts(), QStringList{S("至少要有一筆確認明細資料才可儲存!")});
        EXPECT_EQ(rec.lastTitle(), S("警告"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
}

// A document twice on the trip, or on another trip, is refused with nothing written, the cursor
// then at the refused line's number, whichever field the clerk was in.
TEST_F(DispatchWindowTest, ARefusedDocumentPutsTheCursorOnItsLine)
{
    const struct {
        const char* name;
        const char* second, * third;
        bool onAnotherTrip;   // S005 saved on a trip before
        const char* text;
        int row;
    } cases[] = {
        {"one document twice", "S004", "S004", false, "單號「S004」在此派車單中重複!", 3},
        {"a document on another trip", "S005", "S004", true, "單號「S005」已在派車單「113120001」中!", 2},
    };
    open();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QString other;
        if (k.onAnotherTrip) other = SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S005"))}));
        auto* w = addTripPickingASale();
        for (const char* document : {k.second, k.third}) {
            grid()->setActiveCell(grid()->lineCount() + 1, col("銷貨單號"));
            ui::whenModal([document](QWidget* lookup) {
                test::answerLookup(lookup, {S(document), S("1131205"), S("C01"), S("大同"), S("C02"), S("印刷廠"), S("台北市"), S("1")});
            });
            w->PickDocument(false);
        }
        ASSERT_EQ(grid()->lineCount(), 3);
        ui::focus(edit("txt運送單號"));
        const QString before = test::DumpDatabase(c());
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{S(k.text)});
        EXPECT_EQ(rec.lastTitle(), S("警告"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(test::DumpDatabase(c()), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
        EXPECT_EQ(QApplication::focusWidget(), grid());
        EXPECT_EQ(grid()->activeRow(), k.row);
        EXPECT_EQ(grid()->activeCol(), col("銷貨單號"));
        if (!other.isEmpty()) RemoveDocument(c(), DispatchTrip(), other);
    }
}

// A line's 序 is its row when the trip is saved, the unconfirmed rows skipped: shown again, the
// trip's lines take the rows they now stand on.
TEST_F(DispatchWindowTest, ALinesNumberIsItsRowWhenTheTripIsSaved)
{
    open();
    auto* w = addTripPickingASale();
    for (const char* document : {"S004", "S005"}) {
        const int row = grid()->lineCount() + 1;
        grid()->setActiveCell(row, col("銷貨單號"));
        ui::whenModal([document](QWidget* lookup) {
            test::answerLookup(lookup, {S(document), S("1131205"), S("C01"), S("大同"), S("C02"), S("印刷廠"), S("台北市"), S("1")});
        });
        w->PickDocument(false);
    }
    ASSERT_EQ(grid()->lineCount(), 3);
    grid()->setActiveCell(2, col("確認"));
    ui::click(grid()->viewport(), Qt::LeftButton, grid()->visualRect(grid()->model()->index(1, col("確認") - 1)).center());
    ASSERT_EQ(grid()->textRC(2, col("確認")), S("N"));
    // A refused save first: the next one stores the same lines under the same rows.
    const QString taken = SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S010"))}));
    ui::retype(edit("txt運送單號"), taken);
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("運送單號重複!"));
    edit("txt運送單號")->clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const QString number = rf()->currentKey();
    const auto stored = [&] {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 序, 銷貨單號 FROM 運送明細 WHERE 運送單號 = ? ORDER BY 序"), {number}))
            out << S("%1 %2").arg(r.number(0)).arg(r.text(1).trimmed());
        return out;
    };
    EXPECT_EQ(stored(), (QStringList{S("1 S003"), S("3 S005")}));
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->textRC(2, col("銷貨單號")), S("S005"));
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(stored(), (QStringList{S("1 S003"), S("2 S005")}));
    EXPECT_EQ(c().scalar(S("SELECT 運送 FROM 銷貨資料 WHERE 銷貨單號 = 'S005'")).toString(), S("Y"));
    EXPECT_NE(c().scalar(S("SELECT 運送 FROM 銷貨資料 WHERE 銷貨單號 = 'S004'")).toString(), S("Y"));
}

// A shown trip's date is stored as it stands when it passes the date check: empty, or six digits
// padded to seven; a year and month alone (no day) is refused and nothing is written.
TEST_F(DispatchWindowTest, AShownTripsDateIsStoredAsItPassesTheCheck)
{
    const QString number = SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001"))}));
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentKey(), number);
    for (const auto& [typed, stored] : {std::pair{"", ""}, {"991231", "0991231"}}) {
        SCOPED_TRACE(typed);
        ui::retype(edit("txt日期"), S(typed));
        rec.clear();
        rec.answer(msg::Answer::Yes);
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
        EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 運送資料 WHERE 運送單號 = ?"), {number}).toString(), S(stored));
    }
    ui::retype(edit("txt日期"), S("11312"));
    const QString before = test::DumpDatabase(c());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("「日期」日期輸入錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
    ui::retype(edit("txt日期"), S("0991231"));
    // A driver code that named nobody (no name beside it) is stored empty, its name too.
    ui::retype(edit("txt業務員代號"), S("D9"));
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 業務員代號 || '/' || 業務員名稱 FROM 運送資料 WHERE 運送單號 = ?"), {number}).toString(), S("/"));
}

// previous at the first trip says so and takes back an unlocked number; an order chosen while
// editing leaves the grid, one chosen while adding replaces the picked lines; a trip added after a
// shown one keeps its vehicle and area.
TEST_F(DispatchWindowTest, TheOrderOptionsTheFirstTripAndAShownTripsVehicle)
{
    DocumentModel first = trip({tripLine(S("S001"))});
    first.header[S("車別")] = S("大貨車");
    first.header[S("地區")] = S("台中");
    const QString older = SaveDocument(c(), DispatchTrip(), first);
    SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S002"))}));
    open();
    ui::click(tool("edit"));
    ui::click(tool("first"));
    ASSERT_EQ(rf()->currentKey(), older);
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt運送單號"));
    ASSERT_FALSE(edit("txt運送單號")->isReadOnly());
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在第一筆!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(rf()->currentKey(), older);
    EXPECT_TRUE(edit("txt運送單號")->isReadOnly());

    ui::click(ui::find<QRadioButton>(form, S("sopt排序(2)")));
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(grid()->textRC(1, col("銷貨單號")), S("S001"));

    addTripPickingASale();
    EXPECT_EQ(combo("cbo車別")->currentText(), S("大貨車"));
    EXPECT_EQ(combo("cbo地區")->currentText(), S("台中"));
    ASSERT_EQ(grid()->lineCount(), 1);
    ui::click(ui::find<QRadioButton>(form, S("sopt排序(1)")));
    EXPECT_EQ(grid()->lineCount(), 118) << "every sale on no trip";
    EXPECT_EQ(grid()->textRC(1, col("銷貨單號")), S("S003"));
    EXPECT_EQ(grid()->textRC(1, col("確認")), S("N"));
    grid()->setActiveCell(1, col("確認"));
    ui::click(grid()->viewport(), Qt::LeftButton, grid()->visualRect(grid()->model()->index(0, col("確認") - 1)).center());
    ASSERT_EQ(grid()->textRC(1, col("確認")), S("Y"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 車別 || '/' || 地區 FROM 運送資料 WHERE 運送單號 = ?"), {rf()->currentKey()}).toString(),
              S("大貨車/台中"));
}

// A number another trip holds is refused under the save's own title, a new trip's as typed and a
// shown trip's changed one alike, and nothing of either save stays.
TEST_F(DispatchWindowTest, ATripNumberAnotherTripHoldsIsRefused)
{
    const QString taken = SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S010"))}));
    const QString shown = SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S011"))}));
    const QString before = test::DumpDatabase(c());
    open();
    auto* w = dynamic_cast<frm運送作業系統*>(form.data());
    rf()->EnterAddMode();
    ui::settle();
    ui::focus(grid());
    grid()->setActiveCell(1, col("銷貨單號"));
    ui::whenModal([](QWidget* lookup) {
        test::answerLookup(lookup, {S("S003"), S("1131205"), S("C01"), S("大同"), S("C02"), S("印刷廠"), S("台北市3號"), S("1.3")});
    });
    w->PickDocument(false);
    ui::retype(edit("txt運送單號"), taken);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("運送單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(test::DumpDatabase(c()), before);

    rf()->OpenRecordForEdit(shown);
    ui::settle();
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt運送單號"));
    ui::retype(edit("txt運送單號"), taken);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("運送單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(test::DumpDatabase(c()), before);

    // A free number renumbers the trip, its lines with it.
    ui::retype(edit("txt運送單號"), S("X1"));
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rf()->currentKey(), S("X1"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 運送資料 WHERE 運送單號 IN (?, 'X1')"), {shown}).toInt(), 1);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 運送明細 WHERE 運送單號 = ?"), {shown}).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT 銷貨單號 FROM 運送明細 WHERE 運送單號 = 'X1'")).toString().trimmed(), S("S011"));
    EXPECT_EQ(c().scalar(S("SELECT 運送 FROM 銷貨資料 WHERE 銷貨單號 = 'S011'")).toString(), S("Y"));
}

// The vehicle and area of a new trip are what the freight dialog or a trip shown last put there,
// never the first phrase of their lists: a trip saved without them stores them empty.
TEST_F(DispatchWindowTest, ANewTripTakesNoVehicleOrAreaNobodyChose)
{
    mt::addPhrase(c(), S("91"), S("10-車別"), S("小貨車"));
    mt::addPhrase(c(), S("92"), S("11-地區"), S("台北"));
    open();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(combo("cbo車別")->currentText(), QString());
    EXPECT_EQ(combo("cbo地區")->currentText(), QString());
    ui::focus(grid());
    grid()->setActiveCell(1, col("銷貨單號"));
    ui::whenModal([](QWidget* lookup) {
        test::answerLookup(lookup, {S("S003"), S("1131205"), S("C01"), S("大同"), S("C02"), S("印刷廠"), S("台北市3號"), S("1.3")});
    });
    dynamic_cast<frm運送作業系統*>(form.data())->PickDocument(false);
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const db::Rows rows = c().query(S("SELECT 車別, 地區 FROM 運送資料"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().text(0).trimmed(), QString());
    EXPECT_EQ(rows.front().text(1).trimmed(), QString());
}

// The header's vehicle and area offer no list, the phrases notwithstanding: what the clerk types
// there is what the trip stores, trimmed.
TEST_F(DispatchWindowTest, TheTripsVehicleAndAreaOfferNoListAndStoreWhatIsTyped)
{
    mt::addPhrase(c(), S("91"), S("10-車別"), S("小貨車"));
    mt::addPhrase(c(), S("92"), S("11-地區"), S("台北"));
    open();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    for (const char* name : {"cbo車別", "cbo地區"}) {
        EXPECT_EQ(combo(name)->count(), 0) << name;
        EXPECT_TRUE(combo(name)->isEditable()) << name;
    }
    combo("cbo車別")->setEditText(S(" 聯結車 "));
    combo("cbo地區")->setEditText(S("新竹 "));
    ui::focus(grid());
    grid()->setActiveCell(1, col("銷貨單號"));
    ui::whenModal([](QWidget* lookup) {
        test::answerLookup(lookup, {S("S003"), S("1131205"), S("C01"), S("大同"), S("C02"), S("印刷廠"), S("台北市3號"), S("1.3")});
    });
    dynamic_cast<frm運送作業系統*>(form.data())->PickDocument(false);
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 車別 || '/' || 地區 FROM 運送資料")).toString(), S("聯結車/新竹"));
    for (const char* name : {"cbo車別", "cbo地區"}) EXPECT_EQ(combo(name)->count(), 0) << name << " after the save";
}

// The vehicle and area lists, which keep their texts through the page's clearing, take typing in
// add mode however the page was left: also after edit mode found no trip and locked the page.
TEST_F(DispatchWindowTest, ANewTripsVehicleAndAreaTakeTypingAfterAnEmptyEditMode)
{
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    ASSERT_TRUE(IsLocked(combo("cbo車別")));
    ui::click(tool("add"));
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    ui::type(combo("cbo車別"), S("AB"));
    ui::type(combo("cbo地區"), S("CD"));
    EXPECT_EQ(combo("cbo車別")->currentText(), S("AB"));
    EXPECT_EQ(combo("cbo地區")->currentText(), S("CD"));
}

// A trip that cannot be shown (removed at another workstation) and edit mode on a table left
// empty show no total, driver, vehicle or area of the trip shown before: the vehicle and area,
// which the inputs' clearing passes by, go with it, and a new trip then starts without them. A
// trip that cannot be shown takes the order options away, as a shown trip does.
TEST_F(DispatchWindowTest, NoTripShownLeavesNoneOfTheTripShownBefore)
{
    DocumentModel shown = trip({tripLine(S("S001"))});
    shown.header[S("車別")] = S("大貨車");
    shown.header[S("地區")] = S("北區");
    open();
    const auto header = [this] {
        return QStringList{edit("txt金額")->text(), ui::find<QLabel>(form, S("lbl業務員名稱"))->text(), combo("cbo車別")->currentText(),
                           combo("cbo地區")->currentText()};
    };
    const struct {
        const char *step, *message;
    } cases[] = {{"first", "依運送單號顯示資料發生錯誤!"}, {"edit", "資料庫無任何資料, 請先新增資料!"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.step);
        // The trip shown, then removed at another workstation before the step.
        SaveDocument(c(), DispatchTrip(), shown);
        ui::click(tool("edit"));
        ASSERT_EQ(header(), QStringList({S("1500"), S("司機"), S("大貨車"), S("北區")}));
        for (const db::Row& r : c().query(S("SELECT 運送單號 FROM 運送資料"))) RemoveDocument(c(), DispatchTrip(), r.text(0));
        rec.clear();
        ui::click(tool(k.step));
        ASSERT_EQ(rec.lastText(), S(k.message));
        EXPECT_EQ(header(), QStringList({QString(), QString(), QString(), QString()}));
    }
    ui::click(tool("add"));
    EXPECT_EQ(header(), QStringList({S("0"), QString(), QString(), QString()}));

    // From a new trip, its order options shown, to a listed trip removed meanwhile: the options go.
    SaveDocument(c(), DispatchTrip(), shown);
    ASSERT_TRUE(ui::find<QWidget>(form, S("pic排序"))->isVisible());
    key(Qt::Key_F2);
    for (const db::Row& r : c().query(S("SELECT 運送單號 FROM 運送資料"))) RemoveDocument(c(), DispatchTrip(), r.text(0));
    rec.clear();
    ui::key(ui::find<ResultGrid>(form, S("MSHFlexGrid1")), Qt::Key_Return);
    ASSERT_EQ(rec.lastText(), S("依運送單號顯示資料發生錯誤!"));
    EXPECT_FALSE(ui::find<QWidget>(form, S("pic排序"))->isVisible());
}

// On a picked line only the vehicle type, the area and the rate take typing (the rate digits
// alone); the address and the tons stay as the document gave them.
TEST_F(DispatchWindowTest, OnlyTheVehicleAreaAndRateOfAPickedLineAreTyped)
{
    open();
    auto* w = dynamic_cast<frm運送作業系統*>(form.data());
    ui::focus(grid());
    grid()->setActiveCell(1, col("銷貨單號"));
    ui::whenModal([](QWidget* lookup) {
        test::answerLookup(lookup, {S("S003"), S("1131205"), S("C01"), S("大同"), S("C02"), S("印刷廠"), S("台北市3號"), S("1.3")});
    });
    w->PickDocument(false);
    ASSERT_EQ(grid()->lineCount(), 1);
    const struct {
        const char* column;
        const char* typed;
        const char* after;
    } cases[] = {
        {"運送地點", "x9", "台北市3號"}, {"公噸", "2.5", "1.3"}, {"車別", "K1", "K1"}, {"地區", "Z", "Z"}, {"金額", "7a0", "70"},
    };
    for (const auto& k : cases) {
        rec.clear();
        grid()->setActiveCell(1, col(k.column));
        ui::type(grid(), S(k.typed));
        ui::key(grid()->isEditing() ? static_cast<QWidget*>(grid()->editor()) : grid(), Qt::Key_Return);
        ui::settle();
        EXPECT_EQ(grid()->textRC(1, col(k.column)), S(k.after)) << k.column;
    }
}

// A document number over 10 bytes is cut and refused before any lookup opens; a rate is made a
// whole number before its length is tested.
TEST_F(DispatchWindowTest, TheGridTestsANumbersLengthBeforeItsLookupAndARatesAfterItsRounding)
{
    open();
    ui::focus(grid());
    grid()->setActiveCell(1, col("銷貨單號"));
    bool looked = false;
    ui::whenModal([&looked](QWidget* lookup) {
        looked = true;
        test::answerLookup(lookup, {});
    }, 2000);
    ui::type(grid(), S("s0012345678"));
    ui::key(grid()->editor(), Qt::Key_Return);
    ui::settle();
    EXPECT_FALSE(looked);
    ui::dropPendingModals();
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入10個字元!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    ASSERT_TRUE(grid()->isEditing()) << "the edit is refused";
    EXPECT_EQ(grid()->editor()->text(), S("S001234567"));
    EXPECT_EQ(grid()->lineCount(), 0);
    grid()->cancelEdit();

    ui::whenModal([](QWidget* lookup) {
        test::answerLookup(lookup, {S("S003"), S("1131205"), S("C01"), S("大同"), S("C02"), S("印刷廠"), S("台北市3號"), S("1.5")});
    });
    dynamic_cast<frm運送作業系統*>(form.data())->PickDocument(false);
    const struct {
        const char* typed;
        const char* rate;
        const char* total;
        const char* message;
    } cases[] = {
        {"333", "333", "500", ""},                   // 499.5 rounds up
        {"00000000002", "2", "3", ""},               // 11 typed, 1 byte once a whole number
        {"12345678901", "1234567890", "1851851835", "最多只可輸入10個字!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        rec.clear();
        grid()->setActiveCell(1, col("金額"));
        ui::type(grid(), S(k.typed));
        ui::key(grid()->editor(), Qt::Key_Return);
        ui::settle();
        EXPECT_EQ(grid()->textRC(1, col("金額")), S(k.rate));
        EXPECT_EQ(grid()->textRC(1, col("合計")), S(k.total));
        EXPECT_EQ(rec.texts(), *k.message ? QStringList{S(k.message)} : QStringList{});
    }
}

// A vehicle or area over its bytes keeps what fits, a Chinese character counting two, with the
// message in 個字; half a pair prices the line at 0, the pair at its rate; a line toggled off leaves
// the trip's total and comes back into it.
TEST_F(DispatchWindowTest, AVehicleAndAreaAreCutToTheirBytesAndPriceTheLineAsAPair)
{
    open();
    addTripPickingASale();
    const auto typeCell = [&](const char* column, const QString& text) {
        grid()->setActiveCell(1, col(column));
        ui::settle();
        rec.clear();
        grid()->beginEdit();
        grid()->editor()->setText(text);
        grid()->endEdit();
        ui::settle();
    };
    typeCell("車別", QString(11, QChar(0x8ECA)));
    EXPECT_EQ(grid()->textRC(1, col("車別")), QString(10, QChar(0x8ECA)));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入20個字!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    typeCell("地區", QString(16, QChar(0x5340)));
    EXPECT_EQ(grid()->textRC(1, col("地區")), QString(15, QChar(0x5340)));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入30個字!")});

    typeCell("地區", QString());
    typeCell("車別", S("小貨車"));
    EXPECT_EQ(grid()->textRC(1, col("金額")), S("0"));
    EXPECT_EQ(grid()->textRC(1, col("合計")), S("0"));
    typeCell("地區", S("台北"));
    EXPECT_EQ(grid()->textRC(1, col("金額")), S("1000"));
    EXPECT_EQ(grid()->textRC(1, col("合計")), S("1300"));
    EXPECT_EQ(edit("txt金額")->text(), S("1300"));
    const auto toggle = [&] {
        grid()->setActiveCell(1, col("確認"));
        ui::click(grid()->viewport(), Qt::LeftButton, grid()->visualRect(grid()->model()->index(0, col("確認") - 1)).center());
    };
    toggle();
    EXPECT_EQ(grid()->textRC(1, col("確認")), S("N"));
    EXPECT_EQ(edit("txt金額")->text(), S("0"));
    toggle();
    EXPECT_EQ(grid()->textRC(1, col("確認")), S("Y"));
    EXPECT_EQ(edit("txt金額")->text(), S("1300"));
}

// A line's amount half-way between two whole numbers goes up, though the binary product of the
// picked document's tons and the typed rate lies just below the half (0.0725 x 200 is
// 14.499999999999998), and the trip's total follows.
TEST_F(DispatchWindowTest, AHalfWayLineAmountRoundsAwayFromZero)
{
    const struct {
        const char *tons, *rate, *amount;
    } cases[] = {
        {"0.0725", "200", "15"},
        {"0.1025", "600", "62"},
        {"0.009", "1500", "14"},
        {"0.071", "1500", "107"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.tons);
        open();
        ui::focus(grid());
        grid()->setActiveCell(1, col("銷貨單號"));
        ui::whenModal([&k](QWidget* lookup) {
            test::answerLookup(lookup, {S("S003"), S("1131205"), S("C01"), S("大同"), S("C02"), S("印刷廠"), S("台北市3號"), S(k.tons)});
        });
        dynamic_cast<frm運送作業系統*>(form.data())->PickDocument(false);
        ASSERT_EQ(grid()->lineCount(), 1);
        grid()->setActiveCell(1, col("金額"));
        ui::type(grid(), S(k.rate));
        ui::key(grid()->editor(), Qt::Key_Return);
        ui::settle();
        EXPECT_EQ(grid()->textRC(1, col("公噸")), S(k.tons));
        EXPECT_EQ(grid()->textRC(1, col("合計")), S(k.amount));
        EXPECT_EQ(edit("txt金額")->text(), S(k.amount));
    }
}

// Another document picked onto a priced line, by F9 or by its number typed, brings its own weight
// and the line's amount follows it at the line's rate: nothing of the document picked before stays.
TEST_F(DispatchWindowTest, ADocumentPickedOntoAPricedLineAmountsToItsOwnWeight)
{
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "F9");
        open();
        auto* w = addTripPickingASale();
        grid()->setTextRC(1, col("車別"), S("小貨車"));
        grid()->setTextRC(1, col("地區"), S("台北"));
        w->PriceLine(1);
        ASSERT_EQ(grid()->textRC(1, col("合計")), S("1300"));
        ui::whenModal([](QWidget* lookup) {
            test::answerLookup(lookup, {S("S004"), S("1131205"), S("C01"), S("大同"), S("C02"), S("印刷廠"), S("台北市4號"), S("2")});
        });
        grid()->setActiveCell(1, col("銷貨單號"));
        ui::settle();
        if (typed) {
            grid()->beginEdit();
            grid()->editor()->setText(S("S004"));
            grid()->endEdit();
        } else {
            w->PickDocument(false);
        }
        ui::settle();
        EXPECT_EQ(grid()->textRC(1, col("銷貨單號")), S("S004"));
        EXPECT_EQ(grid()->textRC(1, col("公噸")), S("2"));
        EXPECT_EQ(grid()->textRC(1, col("金額")), S("1000"));
        EXPECT_EQ(grid()->textRC(1, col("合計")), S("2000"));
        EXPECT_EQ(edit("txt金額")->text(), S("2000"));
        form->close();
        ui::settle();
    }
}

// F9 and F12 on a number being typed look up the sales or consignment documents with the typed
// number; the choice fills the line, and no second lookup follows it.
TEST_F(DispatchWindowTest, F9AndF12OnANumberBeingTypedSearchWithIt)
{
    open();
    // The keys, and their buttons 輔助(F9) and 寄庫輔助.
    const struct {
        Qt::Key key;
        const char* button;
    } cases[] = {{Qt::Key_F9, nullptr}, {Qt::Key_F12, nullptr}, {Qt::Key_F9, "scmd輔助"}, {Qt::Key_F12, "scmd寄庫輔助"}};
    for (const auto& [k, pressed] : cases) {
        SCOPED_TRACE(pressed ? pressed : k == Qt::Key_F9 ? "F9" : "F12");
        rf()->EnterAddMode();
        ui::settle();
        ui::focus(grid());
        grid()->setActiveCell(1, col("銷貨單號"));
        ui::type(grid(), S("s00"));
        ui::settle();
        ASSERT_TRUE(grid()->isEditing());
        QString searched, kind = S("-");
        int shown = 0;
        ui::whenModal([&](QWidget* lookup) {
            ++shown;
            searched = test::lookupKey(lookup);
            kind = test::lookupRequest(lookup).kind;
            test::answerLookup(lookup, {S("S003"), S("1131205"), S("C01"), S("大同"), S("C02"), S("印刷廠"), S("台北市3號"), S("1.3")});
        });
        ui::whenModal([&](QWidget* lookup) {
            ++shown;
            test::answerLookup(lookup, {});
        }, 1000);
        if (pressed) ui::click(ui::find<QPushButton>(form, S(pressed)));
        else ui::key(QApplication::focusWidget(), k);
        ui::settle();
        ui::key(grid(), Qt::Key_Tab);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(searched, S("S00"));
        EXPECT_EQ(kind, k == Qt::Key_F12 ? S("寄庫") : QString());
        EXPECT_EQ(grid()->textRC(1, col("銷貨單號")), S("S003"));
        EXPECT_EQ(grid()->textRC(1, col("客戶")), S("大同"));
        EXPECT_EQ(grid()->lineCount(), 1);
    }
}

// Below an empty row F9 opens nothing and a typed character is refused with its warning.
TEST_F(DispatchWindowTest, BelowAnEmptyRowF9DoesNothingAndTypingIsRefused)
{
    open();
    ui::focus(grid());
    grid()->setActiveCell(2, col("銷貨單號"));
    ui::settle();
    EXPECT_FALSE(ui::find<QPushButton>(form, S("scmd輔助"))->isEnabled());
    bool looked = false;
    ui::whenModal([&looked](QWidget* lookup) {
        looked = true;
        test::answerLookup(lookup, {});
    }, 1000);
    rec.clear();
    ui::key(grid(), Qt::Key_F9);
    ui::settle();
    EXPECT_FALSE(looked);
    EXPECT_TRUE(rec.empty());
    ui::type(grid(), S("s"));
    ui::settle();
    ui::dropPendingModals();
    EXPECT_FALSE(looked);
    EXPECT_EQ(rec.texts(), QStringList{S("前一列資料尚未輸入!")});
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_FALSE(grid()->isEditing());
    EXPECT_EQ(grid()->lineCount(), 0);
}

TEST_F(DispatchWindowTest, AnOrderOptionLoadsTheUndeliveredSalesUnconfirmed)
{
    SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001"))}));
    open();
    rf()->EnterAddMode();
    ui::settle();
    ui::click(ui::find<QWidget>(form, S("sopt排序(1)")));
    EXPECT_EQ(grid()->lineCount(), 119);
    EXPECT_EQ(grid()->textRC(1, col("銷貨單號")), S("S002"));
    EXPECT_EQ(grid()->textRC(1, col("確認")), S("N"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("至少要有一筆確認明細資料才可儲存!"));
}

// Each order option loads the sales a trip can take, those with a delivery address, in its order; a
// sale without a weight shows none. The row cap counts only the sales loaded.
TEST_F(DispatchWindowTest, TheUndeliveredSalesComeInTheChosenOrderWithTheirWeightAsStored)
{
    SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001"))}));
    c().exec(S("UPDATE 銷貨資料 SET 總噸數 = NULL WHERE 銷貨單號 = 'S003'"));
    c().exec(S("UPDATE 銷貨資料 SET 送貨地址 = '' WHERE 銷貨單號 = 'S004'"));
    c().exec(S("UPDATE 銷貨資料 SET 送貨地址 = NULL, 總噸數 = 0 WHERE 銷貨單號 = 'T006'"));
    c().exec(S("UPDATE 銷貨資料 SET 總噸數 = -2.5 WHERE 銷貨單號 = 'T009'"));
    c().exec(S("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 16384) "
               "INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別, 廠商代號, 廠商簡稱, 送貨地址, 總噸數) "
               "SELECT 'A' || CAST(100000 + i AS TEXT), '1131205', 'C01', '銷貨', 'C02', '印刷廠', '', 1 FROM n"));
    open();
    rf()->EnterAddMode();
    ui::settle();
    const struct {
        int option;
        QStringList numbers, tons;  // of the first three lines
    } cases[] = {
        {0, {S("S002"), S("S003"), S("S005")}, {S("1.2"), QString(), S("1.5")}},
        {1, {S("S002"), S("S003"), S("S005")}, {S("1.2"), QString(), S("1.5")}},
        {2, {S("S003"), S("T009"), S("T001")}, {QString(), S("-2.5"), S("1.1")}},
        {3, {S("S003"), S("S005"), S("S007")}, {QString(), S("1.5"), S("1.7")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        ui::click(ui::find<QWidget>(form, S("sopt排序(%1)").arg(k.option)));
        EXPECT_EQ(grid()->lineCount(), 117) << "every sale but the one on the trip and the two without an address";
        QStringList numbers, tons;
        for (int r = 1; r <= 3; ++r) {
            numbers << grid()->textRC(r, col("銷貨單號"));
            tons << grid()->textRC(r, col("公噸"));
        }
        EXPECT_EQ(numbers, k.numbers);
        EXPECT_EQ(tons, k.tons);
    }
}

// The remarks dialog of Toolbar2 and the freight dialog write the window's header; 取消 leaves it
// as it was. Toolbar2's 金額 does nothing.
TEST_F(DispatchWindowTest, TheRemarksAndFreightDialogsFillTheHeader)
{
    c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES ('01', '10-車別', '小貨車'), ('02', '10-車別', '大貨車'), "
               "('03', '11-地區', '台北'), ('04', '11-地區', '台中')"));
    open();
    rf()->EnterAddMode();
    ui::settle();
    edit("txt備註1")->setText(S("原備註"));
    ui::whenModal([](QWidget* d) {
        ui::find<QLineEdit>(d, S("txt備註1"))->setText(S("改了"));
        ui::click(ui::find<QWidget>(d, S("scmd取消")));
    });
    ui::click(tool("備註"));
    EXPECT_EQ(edit("txt備註1")->text(), S("原備註"));
    ui::whenModal([](QWidget* d) {
        EXPECT_EQ(ui::find<QLineEdit>(d, S("txt備註1"))->text(), S("原備註"));
        ui::find<QLineEdit>(d, S("txt備註1"))->setText(S("  早上送  "));
        ui::find<QLineEdit>(d, S("txt備註3"))->setText(S(" 收現 "));
        ui::click(ui::find<QWidget>(d, S("scmd確定")));
    });
    ui::click(tool("備註"));
    EXPECT_EQ(edit("txt備註1")->text(), S("早上送"));
    EXPECT_EQ(edit("txt備註3")->text(), S("收現"));

    // Down in the area list chooses 台中: no rate for 小貨車/台中 shows 0; then 台北 finds 1000.
    QStringList amounts;
    ui::whenModal([&amounts](QWidget* d) {
        auto* area = ui::find<QComboBox>(d, S("cbo地區"));
        auto* amount = ui::find<QLineEdit>(d, S("txt金額"));
        ui::find<QComboBox>(d, S("cbo車別"))->setCurrentIndex(0);
        area->setCurrentIndex(0);
        ui::focus(area);
        ui::key(area, Qt::Key_Down);
        amounts << area->currentText() + S(" ") + amount->text();
        ui::key(area, Qt::Key_Up);
        amounts << area->currentText() + S(" ") + amount->text();
        ui::click(ui::find<QWidget>(d, S("scmd確定")));
    });
    const auto freight = [this] {
        NamedFields host(form.data());
        ShowNamedFormModal(S("frm運送金額"), form.data(), {.host = &host});
    };
    freight();
    EXPECT_EQ(amounts, (QStringList{S("台中 0"), S("台北 1000")}));
    EXPECT_EQ(combo("cbo車別")->currentText(), S("小貨車"));
    EXPECT_EQ(combo("cbo地區")->currentText(), S("台北"));
    EXPECT_EQ(edit("txt金額")->text(), S("1000"));
    ui::whenModal([](QWidget* d) {
        ui::find<QComboBox>(d, S("cbo車別"))->setCurrentIndex(1);
        ui::click(ui::find<QWidget>(d, S("scmd取消")));
    });
    freight();
    EXPECT_EQ(combo("cbo車別")->currentText(), S("小貨車"));
    bool opened = false;
    ui::whenModal([&opened](QWidget* d) {
        opened = true;
        d->close();
    });
    ui::click(tool("金額"));
    ui::settle();
    EXPECT_FALSE(opened) << "金額 opens nothing";
    for (const char* key : {"金額", "備註"}) EXPECT_EQ(tool(key)->text(), S("  %1  ").arg(S(key)));
    ui::dropPendingModals();
    EXPECT_EQ(edit("txt金額")->text(), S("1000"));
    // An amount longer than the dialog's box of ten is shown and handed back whole.
    edit("txt金額")->setText(S("123456789012"));
    QString shown;
    ui::whenModal([&shown](QWidget* d) {
        shown = ui::find<QLineEdit>(d, S("txt金額"))->text();
        ui::click(ui::find<QWidget>(d, S("scmd確定")));
    });
    freight();
    EXPECT_EQ(shown, S("123456789012"));
    EXPECT_EQ(edit("txt金額")->text(), S("123456789012"));
    edit("txt金額")->setText(S("1000"));

    // Saved with the remarks; the total is worked out again from the lines.
    ui::focus(grid());
    grid()->setActiveCell(1, col("銷貨單號"));
    ui::whenModal([](QWidget* lookup) {
        test::answerLookup(lookup, {S("S003"), S("1131205"), S("C01"), S("大同"), S("C02"), S("印刷廠"), S("台北市3號"), S("2")});
    });
    dynamic_cast<frm運送作業系統*>(form.data())->PickDocument(false);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const db::Rows stored = c().query(S("SELECT 備註1, 備註3, 車別, 地區, 金額 FROM 運送資料"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].text(0), S("早上送"));
    EXPECT_EQ(stored[0].text(1), S("收現"));
    EXPECT_EQ(stored[0].text(2), S("小貨車"));
    EXPECT_EQ(stored[0].text(3), S("台北"));
    EXPECT_DOUBLE_EQ(stored[0].number(4), 0);
}

// A new trip has no number until it is saved: the print page opened from add mode names no trip
// and prints none of those shown before.
TEST_F(DispatchWindowTest, ThePrintPageOfANewTripNamesNoTrip)
{
    SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001"))}));
    open();
    ui::click(tool("edit"));
    ASSERT_FALSE(rf()->currentKey().isEmpty());
    key(Qt::Key_F1);
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->reportDialog()->singleLabel()->text(), QString());
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), QString());
    ReportCapture cap;
    rec.clear();
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    EXPECT_EQ(cap.count(), 0);
    EXPECT_EQ(rec.texts(), QStringList{S("資料庫中沒有符合條件的資料!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
}

// A listing without rows shows its headings alone and opens nothing; a new trip taken to the print
// page and back is there as it was, with save the only record key on; the print page opens its
// range boxes, which 列印單筆 and 列印全部 lock and 列印範圍 unlocks.
TEST_F(DispatchWindowTest, AnEmptyListingAndTheWayBackFromThePrintPage)
{
    SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001"))}));
    open();
    key(Qt::Key_F2);
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::retype(edit("txt查詢內容(0)"), S("NONE"));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    EXPECT_EQ(list->dataRows(), 0);
    EXPECT_EQ(rf()->panelText(2), S("0"));
    EXPECT_FALSE(ui::find<QPushButton>(form, S("scmd看此資料"))->isEnabled());
    rec.clear();
    ui::key(list, Qt::Key_Return);
    ui::click(list->viewport(), Qt::RightButton, QPoint(20, 5));
    EXPECT_EQ(rec.count(), 0);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);

    addTripPickingASale();
    ui::commitText(edit("txt備註1"), S("未存"));
    ui::focus(edit("txt備註1"));
    ui::click(tool("print"));
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("ZZZZZZZZZZ").toLower());
    for (int i : {0, 1}) EXPECT_FALSE(edit(S("txt列印範圍(%1)").arg(i).toUtf8().constData())->isReadOnly()) << i;
    for (const auto& [option, locked] : {std::pair{1, true}, {2, false}, {0, true}}) {
        ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(%1)").arg(option)));
        for (int i : {0, 1}) EXPECT_EQ(edit(S("txt列印範圍(%1)").arg(i).toUtf8().constData())->isReadOnly(), locked) << option;
    }
    ui::click(rf()->reportDialog()->backButton());
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(grid()->textRC(1, col("銷貨單號")), S("S003"));
    EXPECT_EQ(edit("txt備註1")->text(), S("未存"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt備註1"));
    for (const char* k : {"reload", "del", "first", "previous", "next", "last"}) EXPECT_FALSE(tool(k)->isEnabled()) << k;
    EXPECT_TRUE(tool("save")->isEnabled());
}

TEST_F(DispatchWindowTest, PrintsTheTripOnShowFromItsPrintPage)
{
    const QString number = SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001")), tripLine(S("S002"))}));
    open();
    rf()->GoLast();
    ui::settle();
    // The company moved after this login: the note prints what the company window holds now.
    c().exec(S("DELETE FROM 公司基本資料"));
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱, 公司地址, 電話, 傳真) VALUES ('大華紙業', ' 新北市板橋區 ', '02-3333', NULL)"));
    ReportCapture cap;
    key(Qt::Key_F4);
    // The page starts on the trip shown, its range boxes open all the same.
    EXPECT_EQ(rf()->reportDialog()->option(), int(ReportDialog::Single));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt條件設定(0)"))->isChecked());
    EXPECT_EQ(rf()->reportDialog()->singleLabel()->text(), number);
    EXPECT_FALSE(edit("txt列印範圍(0)")->isReadOnly());
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.texts().join(S("|")).toStdString();
    EXPECT_EQ(cap.last().doc.pages[0].text(S("fld公司名稱")), S("大華紙業"));
    EXPECT_EQ(cap.last().doc.pages[0].text(S("fld公司地址")), S("新北市板橋區　TEL：02-3333　FAX："));
    EXPECT_EQ(cap.last().doc.pageCount(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("fld銷貨單號")), (QStringList{S("S001"), S("S002")}));
    EXPECT_EQ(cap.last().doc.pages[0].find(S("lin底")).size(), 23u);
    EXPECT_EQ(cap.last().doc.texts(S("fld運送單號")), QStringList{number});
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 運送明細報表")).toInt(), 23);
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    ui::retype(edit("txt列印範圍(0)"), S("9"));
    ui::retype(edit("txt列印範圍(1)"), S("9"));
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    EXPECT_EQ(cap.count(), 1);
    EXPECT_EQ(rec.lastText(), S("資料庫中沒有符合條件的資料!"));
    ui::click(rf()->reportDialog()->backButton());
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->reportDialog()->option(), int(ReportDialog::Range)) << "the choice stays as the clerk left it";
    // A failed print is told under 印表錯誤 as information, and nothing is shown.
    c().exec(S("DROP VIEW 運送單"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(0)")));
    rec.clear();
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("印表錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(cap.count(), 1);
}


// A click into a remark line puts the cursor where it lands, so that what is typed adds to the line;
// the date selects its text and what is typed replaces it.
TEST_F(DispatchWindowTest, AClickIntoARemarkLineAddsToIt)
{
    open();
    const std::pair<const char*, const char*> cases[] = {{"txt備註1", "AB1"}, {"txt備註3", "AB1"}, {"txt日期", "1"}};
    for (const auto& [box, typed] : cases)
        EXPECT_EQ(ui::clickInAndType(edit(box), edit("txt業務員代號"), S("AB"), QStringLiteral("1")), S(typed)) << box;
}

// The window opens adding: today's date, no number, the driver code focused, order 單號, of the
// seven record keys only save enabled. Enter in the driver box takes a driver's exact name at once;
// a name of someone outside the drivers opens the driver lookup with it.
TEST_F(DispatchWindowTest, OpensAddingAndTakesTheDriverByExactCodeOrName)
{
    c().exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 部門, 管理者, 責任額) VALUES ('D1', '王司機', '運送部', 'N', 0), "
               "('E1', '李會計', '會計', 'N', 0)"));
    open();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    // The record page's captions as designed: the date's and the driver's spread by eight blanks.
    QStringList captions;
    for (const QLabel* l : ui::find<QWidget>(form, S("pic基本資料"))->findChildren<QLabel*>())
        if (l->objectName().isEmpty()) captions << l->text();
    for (const char* t : {"派車單號:", "日        期:", "司        機:", "總金額:", "車別:", "地區:", "備註:", "排　　序:"})
        EXPECT_TRUE(captions.contains(S(t))) << t;
    EXPECT_EQ(edit("txt日期")->text(), S("1131206"));
    EXPECT_TRUE(edit("txt運送單號")->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt業務員代號"));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt排序(1)"))->isChecked());
    for (const char* k : {"reload", "del", "first", "previous", "next", "last"}) EXPECT_FALSE(tool(k)->isEnabled()) << k;
    EXPECT_TRUE(tool("save")->isEnabled());
    // The trip date box takes eight characters; the save refuses what is no date.
    ui::retype(edit("txt日期"), S("123456789"));
    EXPECT_EQ(edit("txt日期")->text(), S("12345678"));
    ui::retype(edit("txt日期"), S("1131206"));

    edit("txt業務員代號")->clear();
    ui::commitText(edit("txt業務員代號"), S("王司機"));
    ui::key(edit("txt業務員代號"), Qt::Key_Return);
    EXPECT_EQ(edit("txt業務員代號")->text(), S("D1"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl業務員名稱"))->text(), S("王司機"));
    QString asked;
    ui::whenModal([&asked](QWidget* lookup) {
        asked = test::lookupRequest(lookup).key + S("/") + test::lookupRequest(lookup).dept;
        test::answerLookup(lookup, {});
    });
    edit("txt業務員代號")->clear();
    ui::commitText(edit("txt業務員代號"), S("李會計"));
    ui::key(edit("txt業務員代號"), Qt::Key_Return);
    EXPECT_EQ(asked, S("李會計/運送"));
    EXPECT_TRUE(edit("txt業務員代號")->text().isEmpty());
    EXPECT_TRUE(ui::find<QLabel>(form, S("lbl業務員名稱"))->text().isEmpty());
}

// A stored trip whose lines are all unconfirmed is saved without lines and shown again so: its
// documents go back.
// Showing a trip shows its order (any other text as 客戶) and hides the order options.
TEST_F(DispatchWindowTest, AStoredTripMayLoseEveryLine)
{
    DocumentModel d = trip({tripLine(S("S001")), tripLine(S("S002"))});
    d.header[S("排序")] = S("路線");
    const QString number = SaveDocument(c(), DispatchTrip(), d);
    open();
    ui::click(tool("edit"));
    EXPECT_EQ(rf()->currentKey(), number);
    EXPECT_EQ(form->focusWidget(), edit("txt業務員代號"));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt排序(3)"))->isChecked());
    EXPECT_FALSE(ui::find<QWidget>(form, S("pic排序"))->isVisible());
    for (int r = 1; r <= 2; ++r) {
        grid()->setActiveCell(r, col("確認"));
        ui::click(grid()->viewport(), Qt::LeftButton, grid()->visualRect(grid()->model()->index(r - 1, col("確認") - 1)).center());
        EXPECT_EQ(grid()->textRC(r, col("確認")), S("N")) << r;
    }
    EXPECT_EQ(edit("txt金額")->text(), S("0"));
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    // The trip is shown again as stored: the lines left unconfirmed are gone from the grid too.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rf()->currentKey(), number);
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(form->focusWidget(), edit("txt業務員代號"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 運送明細")).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 運送資料 WHERE 運送單號 = ?"), {number}).toInt(), 1);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨資料 WHERE 運送 = 'Y'")).toInt(), 0);
    ui::click(tool("add"));
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic排序"))->isVisible());
}

// The total box follows the confirmed lines alone: a shown trip shows its stored total; nothing can
// be typed into it when adding, on a shown trip, or after previous found no trip before the first;
// a total shown goes when the table is emptied. Enter there goes into the grid's first cell; from
// the last remark it moves on as Tab does, over the lookup buttons into the grid where it stood.
TEST_F(DispatchWindowTest, TheTotalTakesNoTypingInAnyModeAndEnterThereEntersTheGrid)
{
    const QString first = SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001"))}));
    open();
    QLineEdit* total = edit("txt金額");
    auto typeIntoTotal = [&](const char* when) {
        const QString before = total->text();
        ui::type(total, S("9a.5"));
        EXPECT_TRUE(total->isReadOnly()) << when;
        EXPECT_EQ(total->text(), before) << when;
    };
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    typeIntoTotal("adding");
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentKey(), first);
    EXPECT_EQ(total->text(), S("1500"));
    typeIntoTotal("a trip shown");
    ui::click(tool("previous"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在第一筆!"));
    typeIntoTotal("previous at the first trip");

    grid()->setActiveCell(1, col("確認"));
    ui::focus(total);
    ui::key(total, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), 1);

    const auto walk = [&](Qt::Key key) {
        grid()->setActiveCell(1, col("確認"));
        ui::focus(edit("txt備註3"));
        QStringList walked;
        for (int i = 0; i < 6 && QApplication::focusWidget() != grid(); ++i) {
            QWidget* at = QApplication::focusWidget();
            walked << at->objectName();
            ui::key(at, key);
        }
        return walked;
    };
    const QStringList tabbed = walk(Qt::Key_Tab);
    ASSERT_GT(tabbed.size(), 1);   // a lookup button between the remark and the grid
    EXPECT_EQ(walk(Qt::Key_Return), tabbed);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(grid()->activeCol(), col("確認"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);

    rec.answer(msg::Answer::Yes);
    ui::click(tool("del"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 運送資料")).toInt(), 0);
    EXPECT_TRUE(total->text().isEmpty());
    EXPECT_TRUE(total->isReadOnly());
}

// One listing row per line of the trips dated in the range, newest trip first; each option's
// column contains the condition, and a line's column never lists a trip without lines.
TEST_F(DispatchWindowTest, TheListingShowsEveryLineOfTheTripsInTheDateRange)
{
    c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES ('01', '10-車別', '小貨車'), ('02', '10-車別', '大貨車'), "
               "('03', '11-地區', '台北')"));
    auto save = [&](const char* date, const char* driver, std::vector<DocumentValues> lines) {
        DocumentModel d = trip(lines);
        d.header[S("日期")] = S(date);
        d.header[S("業務員代號")] = S(driver);
        d.header[S("業務員名稱")] = S("司機") + S(driver);
        return SaveDocument(c(), DispatchTrip(), d);
    };
    DocumentValues big = tripLine(S("S003"), {}, 2.5, 800);
    big[S("車別")] = S("大貨車");
    big[S("運送地點")] = S("桃園市");
    const QString old = save("1130801", "D1", {tripLine(S("S004"))});   // before the default range
    const QString a = save("1131203", "D1", {tripLine(S("S001")), tripLine(S("S002"))});
    const QString b = save("1131205", "D2", {big});
    const QString empty = save("1131206", "D3", {tripLine(S("S005"))});
    c().exec(S("DELETE FROM 運送明細 WHERE 運送單號 = ?"), {empty});
    open();
    key(Qt::Key_F2);
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    auto rows = [list] {
        QStringList out;
        for (int r = 1; r <= list->dataRows(); ++r) out << list->textMatrix(r, 0) + S(" ") + list->textMatrix(r, 3);
        return out;
    };
    EXPECT_EQ(rows(), (QStringList{empty + S(" "), b + S(" S003"), a + S(" S001"), a + S(" S002")}));
    const QStringList headings{S("派車單號"), S("日期"), S("司機"), S("銷貨單號"), S("運送地點"), S("公噸"),
                               S("車別"), S("地區"), S("金額"), S("合計"), S("h運送單號")};
    for (int i = 0; i < headings.size(); ++i) EXPECT_EQ(list->heading(i), headings[i]);
    EXPECT_EQ(list->textMatrix(2, 5), S("2.5"));
    EXPECT_EQ(list->textMatrix(2, 9), S("2000"));
    EXPECT_EQ(list->colWidthTwips(10), 0);
    for (int c : {5, 8, 9})
        EXPECT_TRUE(qvariant_cast<Qt::Alignment>(list->model()->index(0, c).data(Qt::TextAlignmentRole)) & Qt::AlignRight) << c;
    c().exec(S("UPDATE 運送明細 SET 車別 = NULL, 運送地點 = NULL WHERE 運送單號 = ?"), {a});
    const struct {
        int option;
        const char* text;
        const char* from;
        QStringList trips;
    } cases[] = {
        {0, "", "1130801", {empty, b, a, a, old}},
        {1, "大貨車", "", {b}},
        {2, "台北", "", {b, a, a}},
        {3, "司機D1", "", {a, a}},
        {3, "d2", "", {b}},
        {4, "S00", "", {b, a, a}},
        {5, "桃園", "", {b}},
        // An empty condition: the trip without lines only where the condition is the trip's own;
        // a line without the value is listed (trip a's lines name no vehicle and no place).
        {0, "", "", {empty, b, a, a}},
        {1, "", "", {b, a, a}},
        {2, "", "", {b, a, a}},
        {3, "", "", {empty, b, a, a}},
        {4, "", "", {b, a, a}},
        {5, "", "", {b, a, a}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(k.option)));
        EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1131001")) << "the first of the month 60 days ago";
        EXPECT_EQ(edit("txt查詢內容(3)")->text(), S("1131231"));
        if (k.option == 1 || k.option == 2) {
            EXPECT_EQ(combo("cbo查詢類別")->count(), k.option == 1 ? 2 : 1);
            combo("cbo查詢類別")->setEditText(S(k.text));
        } else {
            edit("txt查詢內容(0)")->setText(S(k.text));
        }
        if (*k.from) edit("txt查詢內容(2)")->setText(S(k.from));
        ui::click(ui::find<QWidget>(form, S("scmd確定")));
        QStringList trips;
        for (int r = 1; r <= list->dataRows(); ++r) trips << list->textMatrix(r, 0);
        EXPECT_EQ(trips, k.trips);
    }
}

// A trip that cannot be shown leaves no driver's name or total of the trip shown before, nor the 0
// of the emptied grid: opened from the listing after another workstation removed it, stepped to when
// every trip was removed, or reloaded.
TEST_F(DispatchWindowTest, ATripThatCannotBeShownLeavesNoDriverOrTotalOfTheTripBefore)
{
    const QString older = SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001"))}));
    const QString newer = SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S002"))}));
    open();
    ui::click(tool("edit"));
    const auto figures = [&] { return QStringList({ui::find<QLabel>(form, S("lbl業務員名稱"))->text(), edit("txt金額")->text()}); };
    ASSERT_EQ(rf()->currentKey(), newer);
    ASSERT_EQ(figures(), QStringList({S("司機"), S("1500")}));
    const auto emptied = [&] {
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(grid()->lineCount(), 0);
        EXPECT_EQ(figures(), QStringList({QString(), QString()}));
    };

    key(Qt::Key_F2);
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    int row = 0;
    for (int r = 1; r <= list->dataRows(); ++r)
        if (list->textMatrix(r, 0) == older) row = r;
    ASSERT_GT(row, 0);
    RemoveDocument(c(), DispatchTrip(), older);
    list->setRow(row);
    rec.clear();
    ui::click(ui::find<QWidget>(form, S("scmd看此資料")));
    EXPECT_EQ(rec.texts(), QStringList{S("依運送單號顯示資料發生錯誤!")});
    emptied();

    rf()->OpenRecordForEdit(newer);
    ASSERT_EQ(figures(), QStringList({S("司機"), S("1500")}));
    test::ExpectTheStepAndReloadOfARemovedLastRecordFail(
        rec, rf(), S("依運送單號顯示資料發生錯誤!"), [&] { RemoveDocument(c(), DispatchTrip(), newer); }, emptied);
}

// A trip shown empties the vehicle or area condition with every other box: the listing page entered
// again after it lists every trip of the dates that has lines, its text conditions back; entered again
// without a trip shown, the condition stays as it was run.
TEST_F(DispatchWindowTest, ATripShownEmptiesTheListConditionOfTheListing)
{
    c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES ('01', '10-車別', '小貨車'), ('02', '10-車別', '大貨車')"));
    DocumentValues big = tripLine(S("S003"), {}, 2.5, 800);
    big[S("車別")] = S("大貨車");
    DocumentModel bigTrip = trip({big});
    bigTrip.header[S("日期")] = S("1131205");
    const QString b = SaveDocument(c(), DispatchTrip(), bigTrip);
    DocumentModel smallTrip = trip({tripLine(S("S001"))});
    smallTrip.header[S("日期")] = S("1131203");
    const QString a = SaveDocument(c(), DispatchTrip(), smallTrip);
    open();
    key(Qt::Key_F2);
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    const auto trips = [list] {
        QStringList out;
        for (int r = 1; r <= list->dataRows(); ++r) out << list->textMatrix(r, 0);
        return out;
    };
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(1)")));
    combo("cbo查詢類別")->setEditText(S("大貨車"));
    edit("txt查詢內容(2)")->setText(S("1131202"));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    ASSERT_EQ(trips(), QStringList{b});
    // Back without a trip shown: the condition as it was run.
    ui::click(ui::find<QWidget>(form, S("scmd回前畫面_查詢")));
    key(Qt::Key_F2);
    EXPECT_EQ(combo("cbo查詢類別")->currentText(), S("大貨車"));
    EXPECT_EQ(trips(), QStringList{b});
    list->setRow(1);
    ui::click(ui::find<QWidget>(form, S("scmd看此資料")));
    ASSERT_EQ(rf()->currentKey(), b);
    key(Qt::Key_F2);
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt查詢條件(1)"))->isChecked());
    EXPECT_EQ(combo("cbo查詢類別")->currentText(), QString());
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1131202"));
    EXPECT_EQ(trips(), (QStringList{a, b}));
}

// The document lookup offers the documents on no trip with a ship-to party whose number or address
// contains the filter, without those already on the trip; 寄庫 lists the consignment documents.
TEST_F(DispatchWindowTest, TheDocumentLookupOffersTheDocumentsOnNoTrip)
{
    SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001"))}));
    c().exec(S("UPDATE 銷貨資料 SET 廠商簡稱 = NULL WHERE 銷貨單號 = 'S003'"));
    c().exec(S("UPDATE 銷貨資料 SET 總噸數 = NULL WHERE 銷貨單號 = 'S012'"));
    const struct {
        const char* kind;
        const char* filter;
        QStringList exclude;
        const char* heading;
        int rows;
        const char* first;
        const char* tons;  // of the first row; nullptr: not checked
    } cases[] = {
        {"", "S00", {S("S002")}, "銷貨單號", 6, "S004", "1.4"},
        {"", "台北市12號", {}, "銷貨單號", 2, "S012", ""},
        {"寄庫", "", {}, "出庫單號", 3, "", nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.filter);
        QString title, heading, first, tons;
        int rows = -1, hidden = -1;
        ui::whenModal([&](QWidget* w) {
            title = w->windowTitle();
            auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
            heading = list->heading(0);
            rows = list->dataRows();
            first = list->textMatrix(1, 0);
            tons = list->textMatrix(1, 7);
            hidden = list->colWidthTwips(2);
            ui::key(list, Qt::Key_Return);
        });
        const auto chosen = RunLookup(S("frm運送輔助視窗"), LookupRequest{.key = S(k.filter), .exclude = k.exclude, .kind = S(k.kind)}, form);
        EXPECT_EQ(title, S("派車輔助視窗"));
        EXPECT_EQ(heading, S(k.heading));
        EXPECT_EQ(rows, k.rows);
        if (*k.first) EXPECT_EQ(first, S(k.first));
        EXPECT_EQ(hidden, 0);
        if (k.tons) EXPECT_EQ(tons, S(k.tons));
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->code(), first);
    }
}


// Typing in the document lookup's filter box leaves the list alone; Enter lists again by the box.
TEST_F(DispatchWindowTest, TheDocumentLookupFiltersOnEnterOnly)
{
    int before = -1, typed = -1, entered = -1;
    ui::whenModal([&](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        auto* box = ui::find<QLineEdit>(w, S("txt篩選"));
        before = list->dataRows();
        ui::type(box, S("S012"));
        typed = list->dataRows();
        ui::key(box, Qt::Key_Return);
        entered = list->dataRows();
        ui::key(list, Qt::Key_Escape);
    });
    RunLookup(S("frm運送輔助視窗"), LookupRequest{}, form);
    EXPECT_GT(before, 1);
    EXPECT_EQ(typed, before);
    EXPECT_EQ(entered, 1);
}

using FreightCostDialogTest = test::FormTest<FreightCostDialog>;

// The dialog opens on 60 days ago to today; a bad date is refused with the focus on it; Enter takes
// a driver's exact name at once; the pages are headed by the company's billing name; a driver
// without trips in the range prints nothing.
TEST_F(FreightCostDialogTest, PrintsTheDriversTripsOfTheRangeUnderTheBillingName)
{
    prepareDispatch(c());
    ScopedToday today(QDate(2024, 12, 9));
    c().exec(S("DELETE FROM 公司基本資料"));
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱, 請款名稱) VALUES ('大華', ' 大華紙業股份有限公司 ')"));
    c().exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 部門, 管理者, 責任額) VALUES ('D1', '王司機', '運送', 'N', 0)"));
    DocumentModel d = trip({tripLine(S("S001"), {}, 2, 1000)});
    d.header[S("業務員代號")] = S("D1");
    d.header[S("業務員名稱")] = S("王司機");
    d.header[S("日期")] = S("1131205");
    SaveDocument(c(), DispatchTrip(), d);
    for (const bool summary : {false, true}) {
        SCOPED_TRACE(summary);
        open(new FreightCostDialog(summary));
        EXPECT_EQ(ui::find<QToolButton>(form, S("exit"))->text(), S("   離開   "));
        EXPECT_EQ(edit("txt日期_起")->text(), S("1131010"));
        EXPECT_EQ(edit("txt日期_末")->text(), S("1131209"));
        edit("txt業務員代號")->clear();
        ui::commitText(edit("txt業務員代號"), S("王司機"));
        ui::key(edit("txt業務員代號"), Qt::Key_Return);
        EXPECT_EQ(edit("txt業務員代號")->text(), S("D1"));
        EXPECT_EQ(ui::find<QLabel>(form, S("lbl業務員名稱"))->text(), S("王司機"));
        ui::retype(edit("txt日期_末"), S("1131232"));
        ReportCapture cap;
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        EXPECT_EQ(rec.lastText(), S("「運送日期」日期輸入錯誤!"));
        EXPECT_EQ(QApplication::focusWidget(), edit("txt日期_末"));
        ui::retype(edit("txt日期_末"), S(""));
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ASSERT_EQ(cap.count(), 1);
        const report::Document& doc = cap.last().doc;
        EXPECT_EQ(doc.pages[0].text(S("txt公司名稱")), S("大華紙業股份有限公司"));
        EXPECT_EQ(doc.texts(summary ? S("txt總運費") : S("txt金額")), QStringList{S("2,000")});
        EXPECT_EQ(doc.pages[0].text(summary ? S("txt日期") : S("txt日期2")),
                  summary ? S("113/10/10 ～ 9999/99/99") : S("9999/99/99"));
        ui::retype(edit("txt日期_起"), S("1131206"));
        ui::click(ui::find<QPushButton>(form, S("ssc列印")));
        EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
        EXPECT_EQ(cap.count(), 1);
        delete form.data();
        ui::settle();
    }
}


// The trip dates as typed (keys, then Tab), previewed in detail and in sum: the driver's freight of the
// trips in the range and the heading's ends, or the message; open ends, a start after the end, a year
// end, one day, a year-99 date beside later ones.
TEST_F(FreightCostDialogTest, PreviewsTheTypedTripDates)
{
    prepareDispatch(c());
    ScopedToday today(QDate(2024, 12, 9));
    c().exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 部門, 管理者, 責任額) VALUES ('D1', '王司機', '運送', 'N', 0)"));
    const std::tuple<const char*, const char*, double> trips[] = {{"0991231", "S001", 1}, {"1131205", "S002", 2}, {"1140105", "S003", 3}};
    for (const auto& [date, note, tons] : trips) {
        DocumentModel d = trip({tripLine(S(note), {}, tons, 1000)});
        d.header[S("業務員代號")] = S("D1");
        d.header[S("業務員名稱")] = S("王司機");
        d.header[S("日期")] = S(date);
        SaveDocument(c(), DispatchTrip(), d);
    }
    const struct {
        const char *from, *to;
        QStringList amounts;   // the trips' freight in date order; none: nothing to print
        const char* total;
        const char *shownFrom, *shownTo;
    } cases[] = {
        {"1131205", "", {S("2,000"), S("3,000")}, "5,000", "113/12/05", "9999/99/99"},
        {"", "1131205", {S("1,000"), S("2,000")}, "3,000", "", "113/12/05"},
        {"", "", {S("1,000"), S("2,000"), S("3,000")}, "6,000", "", "9999/99/99"},
        {"1131206", "1131205", {}, "", "", ""},
        {"1131225", "1140105", {S("3,000")}, "3,000", "113/12/25", "114/01/05"},
        {"1131205", "1131205", {S("2,000")}, "2,000", "113/12/05", "113/12/05"},
        {"991231", "1131205", {S("1,000"), S("2,000")}, "3,000", "99/12/31", "113/12/05"},
    };
    for (const bool summary : {false, true}) {
        open(new FreightCostDialog(summary));
        ui::retype(edit("txt業務員代號"), S("D1"));
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(summary ? "sum " : "detail ") + k.from + "～" + k.to);
            ui::retype(edit("txt日期_起"), S(k.from));
            ui::key(edit("txt日期_起"), Qt::Key_Tab);
            ui::retype(edit("txt日期_末"), S(k.to));
            ui::key(edit("txt日期_末"), Qt::Key_Tab);
            ReportCapture cap;
            rec.clear();
            ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
            if (k.amounts.isEmpty()) {
                EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
                EXPECT_TRUE(cap.empty());
                continue;
            }
            EXPECT_EQ(rec.texts(), QStringList());
            ASSERT_EQ(cap.count(), 1);
            const report::Document& doc = cap.last().doc;
            if (summary) {
                EXPECT_EQ(doc.texts(S("txt總運費")), QStringList{S(k.total)});
                EXPECT_EQ(doc.pages[0].text(S("txt日期")), S(k.shownFrom) + S(" ～ ") + S(k.shownTo));
            } else {
                EXPECT_EQ(doc.texts(S("txt金額")), k.amounts);
                EXPECT_EQ((QStringList{doc.pages[0].text(S("txt日期1")), doc.pages[0].text(S("txt日期2"))}),
                          (QStringList{S(k.shownFrom), S(k.shownTo)}));
            }
        }
        delete form.data();
        ui::settle();
    }
}

// What is pressed while a report is made (預覽列印 again, 列印, 離開 on the page or the toolbar, Esc,
// the close box) is dropped: one report, and the dialog stays open.
TEST_F(FreightCostDialogTest, InputQueuedWhileAReportIsMadeIsDropped)
{
    prepareDispatch(c());
    ScopedToday today(QDate(2024, 12, 9));
    DocumentModel d = trip({tripLine(S("S001"), {}, 2, 1000)});
    d.header[S("日期")] = S("1131205");
    SaveDocument(c(), DispatchTrip(), d);
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    auto button = [](QWidget* f, const char* name) { return ui::find<QAbstractButton>(f, S(name)); };
    const Case cases[] = {
        {"預覽列印 again", [&](QWidget* f) { ui::queueClick(button(f, "ssc預覽列印")); }},
        {"列印", [&](QWidget* f) { ui::queueClick(button(f, "ssc列印")); }},
        {"離開", [&](QWidget* f) { ui::queueClick(button(f, "ssc回前畫面_列印")); }},
        {"the toolbar's 離開", [&](QWidget* f) { ui::queueClick(button(f, "exit")); }},
        {"Esc", [&](QWidget* f) { ui::queueKey(button(f, "ssc預覽列印"), Qt::Key_Escape); }},
        {"the close box", [](QWidget* f) { ui::queueSystemClose(f); }},
    };
    for (const bool summary : {false, true})
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(summary ? "sum, " : "detail, ") + k.name);
            open(new FreightCostDialog(summary));
            ReportCapture cap;
            k.queue(form);
            ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
            ui::settle(20);
            ASSERT_TRUE(form && form->isVisible()) << "the dialog stays open";
            EXPECT_EQ(cap.count(), 1) << rec.lastText().toStdString();
            delete form.data();
            ui::settle();
        }
}

// Pictures to look at by eye (not run by CI):
//   ZELVORA_SHOT_DIR=/tmp/shots xvfb-run -s "-screen 0 1366x768x24" build/tests/test_stock \
//       --gtest_also_run_disabled_tests --gtest_filter='DispatchWindowTest.DISABLED_*'
TEST_F(DispatchWindowTest, DISABLED_PicturesOfTheDispatchWindows)
{
    const QString dir = qEnvironmentVariable("ZELVORA_SHOT_DIR", S("/tmp/zelvora-shots"));
    QDir().mkpath(dir);
    SaveDocument(c(), DispatchTrip(), trip({tripLine(S("S001")), tripLine(S("S002"))}));
    for (int width : {1024, 1366}) {
        screen::SetWidthFunction([width] { return width; });
        open();
        form->resize(qMin(form->width(), width - 16), qMin(form->height(), 740));
        ui::click(ui::find<QRadioButton>(form, S("sopt排序(1)")));
        ui::settle(50);
        form->grab().save(S("%1/dispatch_%2.png").arg(dir).arg(width));
        key(Qt::Key_F2);
        ui::settle(50);
        form->grab().save(S("%1/dispatch_%2_query.png").arg(dir).arg(width));
        ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
        ui::settle(50);
        form->grab().save(S("%1/dispatch_%2_condition.png").arg(dir).arg(width));
        key(Qt::Key_F4);
        ui::settle(50);
        form->grab().save(S("%1/dispatch_%2_print.png").arg(dir).arg(width));
        delete form.data();
        ui::saveNamedWindowPictures({S("frm運費價格資料"), S("frm運費成本明細"), S("frm運費成本總表"), S("frm運送輔助視窗")}, dir, width);
        screen::SetWidthFunction({});
    }
}

} // namespace

// The line's vehicle and area lists: the cell's text first, then the phrases of the column's own
// category in code order but the one equal to it; a pick prices the line as a typed pair does,
// and is what the trip stores.
TEST_F(DispatchWindowTest, AVehicleOrAreaPickedFromItsListPricesTheLine)
{
    c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES ('01', '10-車別', '小貨車'), ('02', '11-地區', '台中'), "
               "('03', '10-車別', '大貨車'), ('04', '11-地區', '台北')"));
    open();
    addTripPickingASale();
    const auto pick = [&](int row, const char* column, const char* item) {
        grid()->setActiveCell(row, col(column));
        ui::settle();
        const int id = grid()->protocolDropDownId();
        ASSERT_TRUE(id && grid()->dropDownVisible(id)) << column;
        const int index = int(grid()->dropDownItems(id).lastIndexOf(S(item)));
        ASSERT_GT(index, 0) << item;
        grid()->dropDownPick(id, index);
        ui::settle();
    };
    grid()->setActiveCell(1, col("車別"));
    EXPECT_EQ(grid()->dropDownItems(grid()->protocolDropDownId()), QStringList({S(""), S("小貨車"), S("大貨車")}));
    HourglassReads reads(c());
    pick(1, "車別", "大貨車");
    pick(1, "地區", "台北");
    // The pair's rate is read under the hourglass.
    EXPECT_EQ(reads.count(S("FROM 運費價格資料")), 1);
    EXPECT_EQ(reads.bare(S("FROM 運費價格資料")), QStringList{});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(grid()->textRC(1, col("金額")), S("800"));
    EXPECT_EQ(grid()->textRC(1, col("合計")), S("1040"));
    EXPECT_EQ(edit("txt金額")->text(), S("1040"));
    grid()->setActiveCell(1, col("金額"));
    grid()->setActiveCell(1, col("地區"));
    EXPECT_EQ(grid()->dropDownItems(grid()->protocolDropDownId()), QStringList({S("台北"), S("台中")}));
    EXPECT_EQ(grid()->dropDownSelected(grid()->protocolDropDownId()), 0);
    pick(1, "車別", "小貨車");
    EXPECT_EQ(grid()->textRC(1, col("金額")), S("1000"));
    EXPECT_EQ(grid()->textRC(1, col("合計")), S("1300"));
    EXPECT_EQ(grid()->lineCount(), 1);
    // Below the last line a pick makes a line, priced as well.
    pick(2, "地區", "台北");
    EXPECT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->textRC(2, col("金額")), S("0"));
    EXPECT_EQ(grid()->textRC(2, col("合計")), S("0"));
    grid()->setActiveCell(2, col("車別"));
    grid()->deleteActiveLine();
    EXPECT_EQ(grid()->textRC(2, col("金額")), S(""));
    grid()->setActiveCell(2, col("車別"));
    grid()->beginEdit();
    grid()->editor()->setText(S("大貨車"));
    grid()->endEdit();
    ui::settle();
    EXPECT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->textRC(2, col("金額")), S("0"));
    grid()->deleteActiveLine();
    ui::settle();
    ASSERT_EQ(grid()->lineCount(), 1);
    c().exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 部門, 管理者, 責任額) VALUES ('D1', '王司機', '運送部', 'N', 0)"));
    ui::retype(edit("txt業務員代號"), S("D1"));
    ui::key(edit("txt業務員代號"), Qt::Key_Return);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const db::Row line = c().query(S("SELECT 車別, 地區, 金額, 合計 FROM 運送明細"))[0];
    EXPECT_EQ(line.text(S("車別")), S("小貨車"));
    EXPECT_EQ(line.text(S("地區")), S("台北"));
    EXPECT_DOUBLE_EQ(line.number(S("金額")), 1000);
    EXPECT_DOUBLE_EQ(line.number(S("合計")), 1300);
}

// Deleting a line moves the lines below it up as they stand: none is priced again, whichever
// column the cursor is in, so an amount typed over a line's rate stays.
TEST_F(DispatchWindowTest, ADeletedLineLeavesTheLinesBelowItAsTheyStood)
{
    open();
    const auto typeAt = [&](int row, const char* column, const QString& text) {
        grid()->setActiveCell(row, col(column));
        ui::settle();
        ASSERT_TRUE(grid()->beginEdit()) << column;
        grid()->editor()->setText(text);
        ASSERT_TRUE(grid()->endEdit()) << column;
        ui::settle();
    };
    for (const char* column : {"車別", "地區", "金額"}) {
        SCOPED_TRACE(column);
        addTripPickingASale();
        typeAt(2, "車別", S("小貨車"));
        typeAt(2, "地區", S("台北"));
        ASSERT_EQ(grid()->textRC(2, col("金額")), S("1000"));
        typeAt(2, "金額", S("700"));
        ASSERT_EQ(grid()->lineCount(), 2);
        grid()->setActiveCell(1, col(column));
        ui::settle();
        ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
        ui::settle();
        ASSERT_EQ(grid()->lineCount(), 1);
        EXPECT_EQ(grid()->textRC(1, col("車別")), S("小貨車"));
        EXPECT_EQ(grid()->textRC(1, col("金額")), S("700"));
    }
}

namespace {

// Where the cursor stands once a dispatch line's entry ends: F9 on a number goes on to the
// customer (past its hidden code), a number typed and picked moves on as its key says, the
// hidden codes passed over, as do a cut entry and the columns that take no typing.
TEST_F(DispatchWindowTest, TheKeyEndingAnEntryMovesTheCursorOn)
{
    open();
    rf()->EnterAddMode();
    ui::settle();
    auto answer = [](const char* number) {
        ui::whenModal([number](QWidget* lookup) {
            test::answerLookup(lookup, {S(number), S("1131205"), S("C01"), S("大同"), S("C02"), S("印刷廠"), S("台北市3號"), S("1.3")});
        });
    };
    ui::focus(grid());
    grid()->setActiveCell(1, col("銷貨單號"));
    answer("S003");
    ui::key(grid(), Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(1, col("客戶"))) << "F9 picks and goes on";
    const struct {
        int row;
        const char* column;
        const char* typed;
        Qt::Key key;
        int toRow;
        const char* toColumn;
        const char* message;
    } cases[] = {
        {2, "銷貨單號", "s00", Qt::Key_Return, 2, "客戶", ""},
        {2, "銷貨單號", "12345678901", Qt::Key_Tab, 2, "銷貨單號", "最多只可輸入10個字元!"},
        {1, "客戶", "x", Qt::Key_Return, 1, "送貨對象", ""},
        {1, "送貨對象", "", Qt::Key_Tab, 1, "運送地點", ""},
        {1, "公噸", "2", Qt::Key_Return, 1, "車別", ""},
        {1, "金額", "800", Qt::Key_Return, 1, "合計", ""},
        {1, "金額", "12345678901", Qt::Key_Tab, 1, "合計", "最多只可輸入10個字!"},
        {1, "合計", "", Qt::Key_Return, 1, "確認", ""},
        {1, "來源", "", Qt::Key_Return, 2, "銷貨單號", ""},
        {1, "公噸", "3", Qt::Key_Down, 2, "公噸", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 in %2 of row %3").arg(S(k.typed), S(k.column)).arg(k.row).toStdString());
        rec.clear();
        ui::focus(grid());
        grid()->setActiveCell(k.row, col(k.column));
        if (QString(S(k.column)) == S("銷貨單號") && QString(S(k.typed)).size() <= 10) answer("S004");
        for (QChar ch : S(k.typed)) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), k.key);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_EQ(rec.texts().join(S("|")), S(k.message));
        EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(k.toRow, col(k.toColumn)));
        if (grid()->isEditing()) grid()->cancelEdit();
    }
    EXPECT_EQ(grid()->textRC(2, col("客戶")), S("大同"));
    EXPECT_EQ(grid()->lineCount(), 2);
}

} // namespace
