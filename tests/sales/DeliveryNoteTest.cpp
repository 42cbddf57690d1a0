// Delivery notes: the rows a print run copies and pads for its workstation, what each layout
// prints of them, and the print offsets of the pre-printed forms.
#include "DeliveryNoteTestSupport.h"
#include "ReportCapture.h"
#include "support/EditLogin.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "common/core/globals.h"
#include "report/LayoutRegistry.h"
#include "sales/DeliveryNoteData.h"
#include "sales/Forms.h"
#include "sales/rpt送貨單.h"
#include <QProcessEnvironment>

namespace {

using sales::NoteRange;

// Stores sales documents with the dn helpers and follows them to paper: first the rows a run
// leaves in the work table 銷貨明細報表, then the pages a layout makes of them. Some tests go the whole
// way through print(), which captures the report as a preview. Others take the steps themselves,
// in the order PrepareDeliveryNotes, DeliveryNoteRows, layout. A new run replaces the
// workstation's rows, so the rows of one run have to be read before the next is prepared. The
// stored offsets, the login and the messages in rec are state that the tests set or check around a
// run.
class DeliveryNoteTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Done before any layout runs, since some tests depend on how wide a text measures in its
        // font.
        report::installFontSubstitutions();
        registerSalesForms();
        dn::prepare(c());
    }
    // This workstation's rows of the work table, by document and row.
    db::Rows workRows()
    {
        return c().query(S("SELECT * FROM 銷貨明細報表 WHERE ") + WorkRowsCondition() + S(" ORDER BY 銷貨單號, 序"),
                         {WorkSessionKey()});
    }
    // Prints `request` as a preview and returns what the layout laid out.
    report::Document print(const sales::DeliveryNotePrint& request)
    {
        // The capture has to exist before the run starts, as it is what receives the finished
        // report.
        ReportCapture cap;
        sales::PrintDeliveryNotes(request, nullptr);
        EXPECT_EQ(cap.count(), 1) << rec.lastText().toStdString();
        // The EXPECT above does not stop the test, so a run that printed nothing gives back an
        // empty document instead of reaching for a last report that is not there.
        return cap.empty() ? report::Document{} : cap.last().doc;
    }
};

// ------------------------------------------------------------------ the rows of a run

TEST_F(DeliveryNoteTest, EachDocumentIsPaddedToWholeNotesOfItsLayout)
{
    struct Case {
        int layout;
        bool thirdLetter;
        int lines;
        int rows;
    };
    // Lines are rounded up to whole notes: ten rows on ordinary paper, five on 1/3 Letter or on a
    // pre-printed form. So 12 lines on layout 1 become 20 rows, and 7 lines on form 0 become 10. A
    // document without lines still gets one blank note, 10 rows or 5.
    const Case cases[] = {
        {1, false, 7, 10}, {1, false, 10, 10}, {1, false, 12, 20}, {1, true, 7, 10}, {1, true, 10, 10},
        {1, false, 0, 10}, {8, true, 0, 5},    {2, false, 11, 20}, {0, false, 7, 10}, {0, false, 0, 5},
        {7, false, 5, 5},  {4, false, 6, 10},  {8, false, 7, 10}, {8, false, 11, 20}, {0, true, 7, 10},
    };
    int k = 0;
    for (const Case& t : cases) {
        // The trace counts from 0 because k is raised only on the next line: trace 0 belongs to
        // document S001.
        SCOPED_TRACE(k);
        const QString number = S("S%1").arg(++k, 3, 10, QLatin1Char('0'));
        dn::addSale(c(), number, S("銷貨"), dn::lines(t.lines));
        sales::DeliveryNotePrint r = dn::request(t.layout, NoteRange::Single, number);
        r.thirdLetter = t.thirdLetter;
        // Stays 1 whether the document gets 5, 10 or 20 rows, so it is not a count of rows.
        EXPECT_EQ(sales::PrepareDeliveryNotes(c(), r), 1);
        const db::Rows rows = workRows();
        // The documents of earlier cases are still on file, so this exact count also shows that
        // their rows were replaced. The loop below indexes the rows, hence ASSERT.
        ASSERT_EQ(rows.size(), t.rows);
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].text(S("銷貨單號")), number);
            // The numbering runs on through the filler: with 7 lines, rows 8 to 10 are blank but
            // still numbered, which keeps them behind the lines when sorted.
            EXPECT_EQ(rows[i].integer(S("序")), i + 1);
            // Lines first, then blank rows naming no product.
            EXPECT_EQ(rows[i].isNull(S("紙品代號")), i >= t.lines);
            EXPECT_EQ(rows[i].isNull(S("令數")), i >= t.lines);
        }
    }
}

// The same line is prepared twice, for the actual outbound layout 2 and for the plain layout 1, to
// show which product fills the row in each. It sells P01 but P02 was delivered.
TEST_F(DeliveryNoteTest, ActualOutboundRowsCarryTheStockItemThatLeftTheWarehouse)
{
    dn::NoteLine l;
    l.delivered = S("P02");
    l.reams = 3.5;
    l.remark = S("急件");
    l.reamSurcharge = 5;
    dn::addSale(c(), S("S001"), S("銷貨"), {l});

    sales::PrepareDeliveryNotes(c(), dn::request(2));
    db::Rows rows = workRows();
    ASSERT_EQ(rows.size(), 10);
    const db::Row& r = rows[0];
    EXPECT_EQ(r.text(S("紙品代號")), S("P02"));
    EXPECT_EQ(r.text(S("紙品名稱")), S("銅版紙"));
    EXPECT_EQ(r.text(S("廠牌")), S("永豐"));
    EXPECT_EQ(r.number(S("長")), 25);
    EXPECT_EQ(r.text(S("單位")), S("張"));
    // P02 is counted in sheets, so the 3.5 reams appear as 3.5 × 500 = 1750, while 令數 below keeps
    // the reams.
    EXPECT_EQ(r.number(S("張")), 1750);
    EXPECT_EQ(r.number(S("令數")), 3.5);
    EXPECT_EQ(r.text(S("說明")), S("急件"));
    EXPECT_EQ(r.number(S("令價加價")), 5);
    // Prices, weights and packing belong to the item sold and stay NULL in an outbound run, as
    // does the second product code.
    for (const char* empty : {"單價", "小計", "重量", "噸數", "包裝方式", "紙品代號1"}) EXPECT_TRUE(r.isNull(S(empty))) << empty;

    // The sold item's run: the item sold, its weight in tons rounded to four places.
    sales::PrepareDeliveryNotes(c(), dn::request(1));
    rows = workRows();
    EXPECT_EQ(rows[0].text(S("紙品代號")), S("P01"));
    // The delivered item is kept beside the one sold; a note needs both codes to mark a
    // substituted brand.
    EXPECT_EQ(rows[0].text(S("紙品代號1")), S("P02"));
    // 3.5 reams at 0.02 t a ream.
    EXPECT_DOUBLE_EQ(rows[0].number(S("噸數")), 0.07);
    EXPECT_EQ(rows[0].text(S("包裝方式")), S("棧板"));
}

// A line counted in sheets weighs its sheets / 500 reams; other units count their count as reams.
TEST_F(DeliveryNoteTest, ASheetLineWeighsItsSheetsInReams)
{
    dn::NoteLine sheets, other;
    sheets.unit = S("張");
    sheets.reams = 0;
    sheets.sheets = 500;
    other.unit = S("包");
    other.reams = 0;
    other.sheets = 3;
    dn::addSale(c(), S("S001"), S("銷貨"), {sheets, other});
    c().exec(S("UPDATE 銷貨明細 SET 令數 = 張 WHERE 銷貨單號 = 'S001'"));   // a count in its own unit
    sales::PrepareDeliveryNotes(c(), dn::request(1, NoteRange::Single, S("S001")));
    const db::Rows rows = workRows();
    // The two lines are padded to a whole note, so at least two rows is all this needs; sorting by
    // 序 puts the sheet line first.
    ASSERT_GE(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows[0].number(S("噸數")), 0.02);   // 500 sheets of a 0.02 t ream
    // Three 包 are taken as three reams: 3 × 0.02 = 0.06, with no division by 500.
    EXPECT_DOUBLE_EQ(rows[1].number(S("噸數")), 0.06);
}

TEST_F(DeliveryNoteTest, TheRangeChoosesTheDocumentsAndNothingToPrintSaysSo)
{
    for (const char* number : {"S001", "S002", "S003"}) dn::addSale(c(), S(number), S("銷貨"), dn::lines(2));
    struct Case {
        NoteRange range;
        const char* from;
        const char* to;
        QStringList numbers;
    };
    // A reversed range is not turned round, an empty number does not mean all documents, and the %
    // in "S00%" is compared literally rather than matching S001 to S003.
    const Case cases[] = {
        {NoteRange::All, "", "", {S("S001"), S("S002"), S("S003")}},
        {NoteRange::Range, "S002", "S003", {S("S002"), S("S003")}},
        {NoteRange::Single, "S002", "", {S("S002")}},
        {NoteRange::Range, "S003", "S001", {}},
        {NoteRange::Single, "", "", {}},
        {NoteRange::Single, "S00%", "", {}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.from);
        rec.clear();
        // Declared inside the loop so that a case which prints nothing cannot pick up the report
        // of the case before it.
        ReportCapture cap;
        sales::PrintDeliveryNotes(dn::request(1, t.range, S(t.from), S(t.to)), nullptr);
        QStringList printed;
        // Two lines fit on one note, so there is one page to a document and the page numbers read
        // off here are the list of documents.
        if (!cap.empty())
            for (const report::Page& p : cap.last().doc.pages) printed << p.text(S("fld銷貨單號"));
        EXPECT_EQ(printed, t.numbers);
        if (t.numbers.isEmpty()) {
            EXPECT_EQ(rec.lastText(), S("資料庫中沒有符合條件的資料!"));
            EXPECT_EQ(rec.lastTitle(), S("訊息"));
            // The first three cases leave rows behind, so finding none here means a run without
            // matches has cleared the workstation's old rows. A run that fails with an error keeps
            // them instead.
            EXPECT_EQ(workRows().size(), 0);
        } else {
            EXPECT_TRUE(rec.empty());
        }
    }
}

TEST_F(DeliveryNoteTest, TwoWorkstationsPrintingAtOnceGetOnlyTheirOwnRows)
{
    // Document S00i has i lines, from 1 to 6, which gives the two workstations different row
    // totals.
    for (int i = 1; i <= 6; ++i) dn::addSale(c(), S("S%1").arg(i, 3, 10, QLatin1Char('0')), S("銷貨"), dn::lines(i));
    const std::vector<int> status = test::RunWorkstations(2, [](db::Connection& c, int w) {
        // Set before any row is prepared: rows in the shared work table are told apart by
        // workstation, so the two workers must not go by the same name.
        gSessionId = S("PC%1\\clerk").arg(w);
        // Workstation 0 prints S001..S003 on 中一刀, workstation 1 S004..S006 on 1/3 Letter.
        sales::DeliveryNotePrint r = w == 0 ? dn::request(1, NoteRange::Range, S("S001"), S("S003"))
                                            : dn::request(1, NoteRange::Range, S("S004"), S("S006"));
        r.thirdLetter = w == 1;
        // S001 to S003 have 1, 2 and 3 lines and fill a ten-row note each. On five-row notes S004
        // and S005, with 4 and 5 lines, take 5 rows each, and S006, with 6 lines, takes 10.
        const int expected = w == 0 ? 30 : 20;   // 10 + 10 + 10, 5 + 5 + 10
        // Repeated so that the preparing and reading of both workers have many chances to overlap;
        // a single round could pass by luck.
        for (int round = 0; round < 20; ++round) {
            sales::PrepareDeliveryNotes(c, r);
            const db::Rows rows = sales::DeliveryNoteRows(c, r);
            if (rows.size() != expected) return 1;
            for (const db::Row& row : rows) {
                const QString n = row.text(0);
                // Comparing as text works because the numbers are padded to the same width. A
                // foreign row ends the worker with 1, which the expected pair of zeros outside
                // turns into a failure.
                if (w == 0 ? n > S("S003") : n < S("S004")) return 1;
            }
        }
        return 0;
    });
    EXPECT_EQ(status, (std::vector<int>{0, 0}));
}

TEST_F(DeliveryNoteTest, AFailedRunKeepsTheWorkstationsRowsAndSaysWhy)
{
    dn::addSale(c(), S("S001"), S("銷貨"), dn::lines(3));
    sales::PrepareDeliveryNotes(c(), dn::request(1));
    // The first run has already left ten rows, three lines and seven blanks. Removing the view
    // makes the second run fail, and the final count shows that the earlier rows were not lost on
    // the way.
    c().exec(S("DROP VIEW 送貨單"));
    ReportCapture cap;
    sales::PrintDeliveryNotes(dn::request(1), nullptr);
    EXPECT_TRUE(cap.empty());
    EXPECT_EQ(rec.lastTitle(), S("印表錯誤"));
    EXPECT_EQ(workRows().size(), 10);
}

// ------------------------------------------------------------------ the plain notes

TEST_F(DeliveryNoteTest, PlainNotesHoldTenOrFiveRowsAndTheNoteEndUnderTheLast)
{
    // Eleven lines are one more than a full ten-row note; the second document has no lines at all
    // and must still print a blank note.
    dn::addSale(c(), S("S001"), S("銷貨"), dn::lines(11));
    dn::addSale(c(), S("S002"), S("銷退"), {});
    for (bool third : {false, true}) {
        SCOPED_TRACE(third);
        sales::DeliveryNotePrint r = dn::request(1);
        r.thirdLetter = third;
        const report::Document doc = print(r);
        const int perNote = third ? 5 : 10;
        EXPECT_EQ(doc.name, S("rpt送貨單_xp"));
        EXPECT_EQ(doc.setup.customHeight, third ? 5280 : 7920);
        EXPECT_EQ(doc.setup.marginTop, third ? 100 : 600);
        // 11 lines need two notes of ten or three of five, and the empty return adds one more.
        ASSERT_EQ(doc.pageCount(), (third ? 3 : 2) + 1);
        for (int p = 0; p < doc.pageCount(); ++p) {
            const report::Page& page = doc.pages[size_t(p)];
            // Documents come in order of number, so the last page is the return S002 and the pages
            // before it belong to S001.
            const bool sale = p < doc.pageCount() - 1;
            EXPECT_EQ(page.text(S("fld銷貨單號")), sale ? S("S001") : S("S002"));
            // Rows of one note and the note-end block once, under the last row position.
            const int lineRows = sale ? std::min(perNote, 11 - p * perNote) : 0;
            EXPECT_EQ(page.texts(S("fld數量")).size(), lineRows);
            ASSERT_EQ(page.find(S("fld送貨地址")).size(), 1u);
            // The address lies 465 below the top of the last row position, so subtracting that
            // gives the row's own top.
            const double rowTop = page.find(S("fld送貨地址"))[0]->rect.top() - 465;
            const double headerBottom = (third ? 100 : 600) + 1575;
            // The block stays under the last row position however few lines are filled: 600 + 1575
            // + 9 × 410 = 5865 on ten-row notes, 100 + 1575 + 4 × 410 = 3315 on five-row notes.
            EXPECT_DOUBLE_EQ(rowTop, headerBottom + (perNote - 1) * 410);
        }
        EXPECT_EQ(doc.pages.back().text(S("lbl單別")), S("銷 退 單"));
        EXPECT_EQ(doc.pages.front().text(S("lbl單別")), S("送 貨 單"));
        EXPECT_EQ(doc.pages.front().text(S("txt公司名稱")), QString());
    }
    // Printing hands the printer the same notes as the preview.
    ReportCapture cap;
    sales::DeliveryNotePrint r = dn::request(1);
    // Only the destination may change; the three pages are again two notes of S001 and one of
    // S002.
    r.preview = false;
    sales::PrintDeliveryNotes(r, nullptr);
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().output, report::Output::Print);
    EXPECT_EQ(cap.last().doc.pageCount(), 3);
}

// A run of a document of twelve lines and one of a single line on every layout: each note on a page
// of its own holds its document's header and its rows, the note-end block once under its last row
// position (on plain paper); the note counter runs 1, 2, 3 through a document and starts again at 1 with the next.
TEST_F(DeliveryNoteTest, EveryLayoutPrintsEachDocumentOnNotesOfItsOwnCountedFromOne)
{
    dn::addSale(c(), S("S001"), S("銷貨"), dn::lines(12));
    dn::addSale(c(), S("S002"), S("銷貨"), dn::lines(1));
    for (int layout = 0; layout <= 8; ++layout) {
        for (bool third : {false, true}) {
            SCOPED_TRACE(layout * 10 + third);
            sales::DeliveryNotePrint r = dn::request(layout);
            r.thirdLetter = third;
            const report::Document doc = print(r);
            // Decided from the name of the printed report, so the pre-printed forms count as
            // five-row notes even in the round that asks for the larger paper.
            const bool five = third || doc.name.contains(S("套表"));
            // Twelve lines take three notes of five or two of ten; the single line of S002 takes
            // one either way.
            const QStringList numbers = five ? QStringList{S("S001"), S("S001"), S("S001"), S("S002")}
                                             : QStringList{S("S001"), S("S001"), S("S002")};
            ASSERT_EQ(doc.pageCount(), numbers.size()) << doc.name.toStdString();
            for (int p = 0; p < doc.pageCount(); ++p) {
                const report::Page& page = doc.pages[size_t(p)];
                const bool second = p == doc.pageCount() - 1;
                // Form 5 prints the number with the kind only.
                const QString number = page.find(S("fld銷貨單號")).empty() ? page.text(S("fld單別")).left(4) : page.text(S("fld銷貨單號"));
                EXPECT_EQ(number, numbers[p]) << p;
                // The lines left for page p: 5, 5 and 2 on five-row notes, 10 and 2 on ten-row
                // notes, then 1 for S002.
                const int lines = second ? 1 : std::min(five ? 5 : 10, 12 - p * (five ? 5 : 10));
                EXPECT_EQ(page.texts(S("fld數量")).size(), lines) << p;
                if (!doc.name.contains(S("套表"))) EXPECT_EQ(page.find(S("fld送貨地址")).size(), 1u) << p;
                // Checked on the one form whose counter is read here: 1, 2, 3 for S001, then 1
                // again for S002.
                if (doc.name == S("rpt送貨單_套表1_xp"))
                    EXPECT_EQ(page.text(S("fld頁次")), QString::number(second ? 1 : p + 1)) << p;
            }
            // Leaves the paper loop only; the next layout follows.
            if (doc.name.contains(S("套表"))) break;   // the forms take no paper choice
        }
    }
    // The older plain notes, handed the same rows.
    sales::PrepareDeliveryNotes(c(), dn::request(1));
    // These rows are padded for ten-row notes, 20 for S001 and 10 for S002, which is why three
    // pages are expected from both older layouts.
    const RecordArray rows = ToRecordArray(sales::DeliveryNoteRows(c(), dn::request(1)));
    for (const char* name : {"rpt送貨單", "rpt送貨單_出庫"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<report::Layout> layout = report::createLayout(S(name));
        ASSERT_TRUE(layout);
        // The rows have to be handed over before run(), which lays out what the layout was given.
        layout->取得欲列印陣列資料(rows);
        const report::Document doc = layout->run();
        ASSERT_EQ(doc.pageCount(), 3);
        EXPECT_EQ(doc.texts(S("fld銷貨單號")), QStringList({S("S001"), S("S001"), S("S002")}));
        EXPECT_TRUE(doc.texts(S("fld頁次")).isEmpty()) << "the counter is kept, not printed";
        for (const report::Page& page : doc.pages) EXPECT_EQ(page.find(S("fld送貨地址")).size(), 1u) << page.number;
    }
}

// With no company on file a run prints no company's name, also when the login or an earlier run had one.
TEST_F(DeliveryNoteTest, WithoutACompanyOnFileTheHeadingNamesNone)
{
    dn::addSale(c(), S("S001"), S("銷貨"), dn::lines(1));
    c().exec(S("DELETE FROM 公司基本資料"));
    // Plants an old name in the login after the company record is gone, so a heading that fell
    // back on the login would show 舊公司.
    EditLogin([](LoginSettings& s) { s.company.name = S("舊公司"); });
    sales::DeliveryNotePrint r = dn::request(1);
    r.companyHeading = true;
    const report::Document doc = print(r);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_FALSE(doc.pages[0].text(S("txt公司名稱")).contains(S("舊公司"))) << doc.pages[0].text(S("txt公司名稱")).toStdString();
    // The run also has to empty the name kept in the login, not merely avoid printing it.
    EXPECT_EQ(login().company.name, QString());
}

TEST_F(DeliveryNoteTest, PlainNoteFieldRules)
{
    // Five lines, each changing one thing from the default NoteLine, so that position i in the
    // lists below shows the effect of line i alone. They fit on one note.
    std::vector<dn::NoteLine> l(5);
    l[0].reams = 5;                              // 5 令
    l[1].reams = 0, l[1].sheets = 250;           // 250 張
    // The line keeps its default ream count, yet only the sheets may print for this unit.
    l[2].unit = S("張"), l[2].sheets = 1000;     // 1,000 張
    l[3].delivered = S("P02"), l[3].reamSurcharge = 3;   // substituted item, cut surcharge
    l[4].reams = 2, l[4].reamSurcharge = 0.0;    // a surcharge entered as 0 marks the cut too
    dn::addSale(c(), S("S001"), S("寄出"), l);

    sales::DeliveryNotePrint r = dn::request(1);
    r.companyHeading = true;
    r.customerShortName = true;
    r.salesmanCode = true;
    const report::Document doc = print(r);
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& p = doc.pages[0];
    // With the company heading the title moves into the letterhead, so the separate title label
    // must be gone. The kind 寄出 is titled as an ordinary delivery and shows up beside the
    // warehouse instead.
    EXPECT_EQ(p.text(S("txt公司名稱")), S("好紙股份有限公司-送貨單"));
    EXPECT_TRUE(p.find(S("lbl單別")).empty());
    EXPECT_EQ(p.text(S("fld客戶名稱")), S("C01　甲紙行 - E01"));
    EXPECT_EQ(p.text(S("fld倉別")), S("A  ( 寄出 )"));
    // Only the date is compared, because the time of day printed behind it is not fixed by the
    // test.
    EXPECT_TRUE(p.text(S("fld銷貨日期")).startsWith(S("113/12/02  ")));
    EXPECT_EQ(p.text(S("fld總噸數")), S("1.25"));
    EXPECT_EQ(p.texts(S("fld數量")), (QStringList{S("5 令"), S("250 張"), S("1,000 張"), S("1 令"), S("2 令")}));
    // Only the fourth line delivered another item; it keeps the brand of the item sold and gets
    // the mark.
    EXPECT_EQ(p.texts(S("fld廠牌")), (QStringList{S("正隆"), S("正隆"), S("正隆"), S("* 正隆"), S("正隆")}));
    // The last two lines carry the cut mark, for a surcharge of 3 and for one of 0.0; the others
    // have no surcharge and show the grain alone.
    EXPECT_EQ(p.texts(S("fld規格")), (QStringList{S("31*43 英吋(長)"), S("31*43 英吋(長)"), S("31*43 英吋(長)"),
                                                 S("31*43 英吋(長裁)"), S("31*43 英吋(長裁)")}));
    EXPECT_EQ(p.text(S("fld送貨地址")), S("台北市"));
    EXPECT_EQ(p.text(S("fld備註3")), S("備三"));
    EXPECT_TRUE(p.find(S("fld令")).empty());   // scratch fields print nothing

    // 送貨單2: no warehouse, tons or packing; the full name without the salesman.
    const report::Document two = print(dn::request(8));
    EXPECT_EQ(two.name, S("rpt送貨單1_xp"));
    const report::Page& q = two.pages[0];
    EXPECT_EQ(q.text(S("fld客戶名稱")), S("C01　甲紙行股份有限公司"));
    EXPECT_EQ(q.text(S("lbl單別")), S("送 貨 單"));
    // The title starts at its label's left edge; the company's letterhead is centred.
    ASSERT_EQ(q.find(S("lbl單別")).size(), 1);
    EXPECT_EQ(q.find(S("lbl單別"))[0]->align & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(p.find(S("txt公司名稱"))[0]->align & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    for (const char* absent : {"fld倉別", "fld總噸數", "fld包裝方式"}) EXPECT_TRUE(q.find(S(absent)).empty()) << absent;
    EXPECT_EQ(q.texts(S("fld規格")).size(), 5);
}

TEST_F(DeliveryNoteTest, ATextWiderThanItsBoxPrintsSmallerAndTheNextRowAtItsOwnSize)
{
    std::vector<dn::NoteLine> l(2);
    // Fitting 13 characters where 9.5 fit at 11 points takes about 11 × 9.5 / 13 = 8 points,
    // inside the limits of 7 and 11 tested below.
    l[0].remark = S("急件請於上午送達並當面點收");   // 13 characters in a box of 9.5 at 11 points
    l[1].remark = S("急件");
    dn::addSale(c(), S("S001"), S("銷貨"), l);
    const report::Document doc = print(dn::request(1));
    const std::vector<const report::Item*> remarks = doc.pages.at(0).find(S("fld說明"));
    ASSERT_EQ(remarks.size(), 2u);
    EXPECT_EQ(remarks[0]->text, l[0].remark);   // the whole text, in a smaller size
    EXPECT_LT(remarks[0]->font.size, 11);
    EXPECT_GE(remarks[0]->font.size, 7);
    EXPECT_TRUE(report::measureText(*remarks[0]).fits);
    // The smaller size must not carry over: the short remark in the second row is back at 11.
    EXPECT_EQ(remarks[1]->font.size, 11);
    EXPECT_TRUE(doc.cutTexts().isEmpty()) << doc.cutTexts().join(S("\n")).toStdString();
}

// ------------------------------------------------------------------ actual outbound

TEST_F(DeliveryNoteTest, ActualOutboundNotesPrintTheMovedItemWithoutTheMark)
{
    dn::NoteLine l;
    l.delivered = S("P02");
    // The first line moved P02 in place of P01, the second moved what was sold, so the lists below
    // show both cases side by side.
    dn::addSale(c(), S("S001"), S("銷退"), {l, dn::NoteLine{}});
    dn::addSale(c(), S("S002"), S("寄出"), {dn::NoteLine{}});
    struct Case {
        int layout;
        const char* name;
        int top5;
        const char* movedSize;
        const char* warehouse;   // on S002's first page
    };
    // Both outbound layouts get the same documents; they differ in the top margin on 1/3 Letter
    // and in whether the size names its unit.
    const Case cases[] = {
        {2, "rpt送貨單_出庫_xp", 300, "25*35 台尺", "A"},
        {3, "rpt送貨單_出庫1_xp", 100, "25*35", "A"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        sales::DeliveryNotePrint r = dn::request(t.layout);
        r.thirdLetter = true;
        const report::Document doc = print(r);
        EXPECT_EQ(doc.name, S(t.name));
        EXPECT_EQ(doc.setup.marginTop, t.top5);
        ASSERT_EQ(doc.pageCount(), 2);
        const report::Page& p = doc.pages[0];
        EXPECT_EQ(p.text(S("lbl單別")), S("實際出庫銷退單"));
        // The brand is that of the item moved, 永豐, and has no asterisk although it is not the item
        // sold.
        EXPECT_EQ(p.texts(S("fld廠牌")), (QStringList{S("永豐"), S("正隆")}));
        EXPECT_EQ(p.texts(S("fld紙品名稱")), (QStringList{S("銅版紙"), S("道林紙")}));
        EXPECT_EQ(p.texts(S("fld規格")).value(0), S(t.movedSize));
        // One ream of an item counted in sheets: 1 × 500.
        EXPECT_EQ(p.texts(S("fld數量")).value(0), S("500 張"));
        EXPECT_TRUE(p.find(S("fld包裝方式")).empty());
        // The warehouse alone, never the kind; on 實際出庫單 only beside real rows.
        const report::Page& q = doc.pages[1];
        EXPECT_EQ(q.text(S("lbl單別")), S("實際出庫單"));
        // The note has five rows but one line, so a single warehouse text means the four filler
        // rows print none.
        EXPECT_EQ(q.texts(S("fld倉別")), QStringList{S(t.warehouse)});
    }
    // Printed once more without asking for 1/3 Letter, where the top margin is 600 instead of 300.
    const report::Document doc = print(dn::request(2));
    EXPECT_EQ(doc.pages[0].text(S("fld請款年月")), S("113/12"));
    EXPECT_EQ(doc.setup.marginTop, 600);
}

// ------------------------------------------------------------------ pre-printed forms

TEST_F(DeliveryNoteTest, PrePrintedFormsTakeFiveRowsAndTheStoredOffsets)
{
    dn::addSale(c(), S("S001"), S("銷貨"), dn::lines(7));
    dn::addSale(c(), S("S002"), S("銷貨"), dn::lines(1));
    // With no stored row: 300 and 200; form 1's number 390 below the top and 1460 from the left.
    report::Document doc = print(dn::request(0));
    EXPECT_EQ(doc.setup.marginTop, 300);
    EXPECT_EQ(doc.setup.marginLeft, 200);
    EXPECT_EQ(doc.setup.customHeight, 5280);
    ASSERT_EQ(doc.pageCount(), 3);
    const report::Item* number = doc.pages[0].find(S("fld銷貨單號")).at(0);
    // The form's own place for the number is 90 from the top and 1260 from the left; the offsets
    // come on top, 300 + 90 = 390 and 200 + 1260 = 1460.
    EXPECT_DOUBLE_EQ(number->rect.top(), 390);
    EXPECT_DOUBLE_EQ(number->rect.left(), 1460);

    // A stored 0 is an offset like any other and must not bring back the defaults: the number then
    // sits at its bare 90 and 1260.
    sales::WriteDeliveryNoteOffsets(c(), S("0"), S("0"));
    sales::DeliveryNotePrint r = dn::request(0);
    r.thirdLetter = false;   // pre-printed forms hold five rows whatever the paper
    doc = print(r);
    EXPECT_EQ(doc.pages[0].find(S("fld銷貨單號")).at(0)->rect.top(), 90);
    EXPECT_EQ(doc.pages[0].find(S("fld銷貨單號")).at(0)->rect.left(), 1260);
    EXPECT_EQ(doc.pages[1].texts(S("fld數量")), (QStringList{S("6 令"), S("7 令")}));
    // Filler rows print no warehouse; rows with a line do.
    EXPECT_EQ(doc.pages[1].texts(S("fld倉別")).size(), 2);
    EXPECT_EQ(doc.pages[0].text(S("fld規格")), S("31*43(長)"));
    EXPECT_EQ(doc.pages[0].text(S("fld請款年月")), S("113/12"));
    EXPECT_EQ(doc.pages[0].text(S("fld客戶名稱")), S("C01　甲紙行股份有限公司"));
    EXPECT_TRUE(doc.pages[0].find(S("lbl單別")).empty());
    EXPECT_TRUE(doc.pages[0].find(S("txt公司名稱")).empty());

    // A negative offset moves the print up and left of the form's corner.
    sales::WriteDeliveryNoteOffsets(c(), S("-45"), S("-60"));
    // Form 5 has the number at 180 and 1080 of its own, so -45 and -60 bring it to 135 and 1020.
    doc = print(dn::request(5));
    EXPECT_EQ(doc.pages[0].find(S("fld銷貨單號")).at(0)->rect.top(), 135);
    EXPECT_EQ(doc.pages[0].find(S("fld銷貨單號")).at(0)->rect.left(), 1020);
}

TEST_F(DeliveryNoteTest, EachPrePrintedFormPrintsItsOwnFields)
{
    dn::NoteLine l;
    l.delivered = S("P02");
    // Seven lines spill onto a second five-row note, which is needed to see a counter reach 2.
    // Only the first line delivered a different item.
    dn::addSale(c(), S("S001"), S("銷退"), {l, dn::NoteLine{}, dn::NoteLine{}, dn::NoteLine{}, dn::NoteLine{}, dn::NoteLine{}, dn::NoteLine{}});
    struct Case {
        int layout;
        const char* name;
        std::vector<std::pair<const char*, const char*>> first;   // page 1: field, text ("" = not printed)
        const char* secondPageCounter;
    };
    // With the same options set, the forms still differ: 套表 and 套表4 keep the code in front of the
    // customer's name, the others drop it, and 套表1 and 套表3 give it a field of its own. 套表2 and 套表3
    // join the telephone to the address. 套表1 prints the code of the item delivered, P02, and is
    // the only one here with a page counter.
    const Case cases[] = {
        {0, "rpt送貨單_套表_xp",
         {{"fld客戶名稱", "C01　甲紙行 - E01"}, {"fld廠牌", "* 正隆"}, {"fld送貨電話", "02-1234"}, {"fld備註1", "備一"},
          {"fld客戶代號", ""}, {"fld頁次", ""}, {"fld送貨地址", "台北市"}},
         ""},
        {4, "rpt送貨單_套表1_xp",
         {{"fld客戶名稱", "甲紙行 - E01"}, {"fld客戶代號", "C01"}, {"fld紙品代號", "P02"}, {"fld頁次", "1"},
          {"fld銷貨日期", ""}, {"fld廠牌", ""}, {"fld送貨電話", ""}},
         "2"},
        {5, "rpt送貨單_套表2_xp",
         {{"fld客戶名稱", "甲紙行 - E01"}, {"fld送貨地址", "台北市  02-1234"}, {"fld總噸數", "1.25"}, {"fld備註1", "備一"},
          {"fld客戶代號", ""}, {"fld令重", ""}, {"fld請款年月", ""}},
         ""},
        {6, "rpt送貨單_套表3_xp",
         {{"fld客戶代號", "C01"}, {"fld客戶名稱", "甲紙行 - E01"}, {"txt年", "113"}, {"txt月", "12"}, {"txt日", "02"},
          {"fld廠牌", "* 正隆"}, {"fld送貨地址", "台北市  02-1234"}, {"fld銷貨日期", ""}, {"Label12", "總噸數："},
          {"fld倉別", ""}},
         ""},
        {7, "rpt送貨單_套表4_xp",
         {{"fld客戶名稱", "C01　甲紙行 - E01"}, {"fld單別", "S001 ( 銷退 )"}, {"fld單位", "英吋"}, {"fld重量", "0.02"},
          {"fld備註2", "備二"}, {"fld送貨地址", "台北市"}, {"fld送貨電話", ""}, {"fld說明", ""}},
         ""},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        sales::DeliveryNotePrint r = dn::request(t.layout);
        r.customerShortName = true;
        r.salesmanCode = true;
        const report::Document doc = print(r);
        EXPECT_EQ(doc.name, S(t.name));
        ASSERT_EQ(doc.pageCount(), 2);
        for (const auto& [field, text] : t.first) EXPECT_EQ(doc.pages[0].text(S(field)), S(text)) << field;
        // For forms without a counter this compares with an empty text, so a counter appearing on
        // them would fail too.
        EXPECT_EQ(doc.pages[1].text(S("fld頁次")), S(t.secondPageCounter));
    }
}

TEST_F(DeliveryNoteTest, TheLayoutsWithoutACallerAreReachableByName)
{
    dn::NoteLine l;
    l.reamSurcharge = 2;
    dn::addSale(c(), S("S001"), S("寄出"), {l});
    // Prepared as for the plain note, since these two layouts are created by name and given their
    // rows directly instead of being chosen by a request.
    sales::PrepareDeliveryNotes(c(), dn::request(1));
    const db::Rows rows = sales::DeliveryNoteRows(c(), dn::request(1));
    for (const char* name : {"rpt送貨單", "rpt送貨單_出庫"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<report::Layout> layout = report::createLayout(S(name));
        ASSERT_TRUE(layout);
        layout->取得欲列印陣列資料(ToRecordArray(rows));
        const report::Document doc = layout->run();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.setup.marginRight, 400);
        const report::Page& p = doc.pages[0];
        // Size without unit or cut mark, warehouse without the kind.
        EXPECT_EQ(p.text(S("fld規格")), S("31*43"));
        EXPECT_EQ(p.text(S("fld倉別")), S("A"));
        EXPECT_EQ(p.texts(S("fld數量")), QStringList{S("1 令")});
    }
    // Looks the names up in the registry without creating the layouts.
    for (const QString& name : {S("rpt送貨單_xp"), S("rpt送貨單_套表4_xp"), S("rpt送貨單_出庫1_xp")})
        EXPECT_TRUE(report::registeredLayoutNames().contains(name)) << name.toStdString();
}

// One note of each layout as a PDF (ZELVORA_ROSTER_PDF_DIR keeps the files to look at).
TEST_F(DeliveryNoteTest, EveryLayoutRendersToPdf)
{
    dn::NoteLine l;
    l.delivered = S("P02");
    l.reamSurcharge = 2;
    l.remark = S("急件");
    dn::addSale(c(), S("S001"), S("銷貨"), {l, dn::NoteLine{}, dn::NoteLine{}});
    sales::WriteDeliveryNoteOffsets(c(), S("300"), S("200"));
    // One note: ten rows on plain paper, five on the pre-printed forms.
    sales::PrepareDeliveryNotes(c(), dn::request(1));
    // Read out before the next run is prepared, because that run replaces these ten rows with the
    // five of a pre-printed form.
    const RecordArray plain = ToRecordArray(sales::DeliveryNoteRows(c(), dn::request(1)));
    sales::PrepareDeliveryNotes(c(), dn::request(0));
    const RecordArray form = ToRecordArray(sales::DeliveryNoteRows(c(), dn::request(0)));
    for (const char* name : {"rpt送貨單_xp", "rpt送貨單1_xp", "rpt送貨單_出庫_xp", "rpt送貨單_出庫1_xp", "rpt送貨單_套表_xp",
                             "rpt送貨單_套表1_xp", "rpt送貨單_套表2_xp", "rpt送貨單_套表3_xp", "rpt送貨單_套表4_xp", "rpt送貨單",
                             "rpt送貨單_出庫"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<report::Layout> layout = report::createLayout(S(name));
        ASSERT_TRUE(layout);
        // The array has to match the layout's rows per note for the single page expected next:
        // five rows for the 套表 forms, ten for the rest.
        layout->取得欲列印陣列資料(S(name).contains(S("套表")) ? form : plain);
        EXPECT_EQ(layout->run().pageCount(), 1);
        ExpectPdfExport(*layout, S(name));
    }
}

} // namespace
