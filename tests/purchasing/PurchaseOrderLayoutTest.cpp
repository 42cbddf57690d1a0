// The purchase-order layouts on rows filled as the purchase window fills them: pages per document,
// page numbers, the title of a return, the remarks box under each page's last line, and a PDF of
// each layout.
#include "PurchaseTestSupport.h"
#include "ReportCapture.h"
#include "common/core/RuleViolation.h"
#include "purchasing/PurchaseOrders.h"
#include "purchasing/rpt採購單.h"

namespace {

// Stores purchases in the test database, fills the print rows from them and checks the pages that
// three layouts build. Documents go in through SaveDocument, so the rows start from what a save
// leaves behind. The filling step is given the page size of the layout that will print its rows,
// because both must agree on it for pages to come out full. Where a test needs particular stored
// values, it updates the tables by SQL after the save and then fills again, since the layouts
// print filled rows and not the document model.
class PurchaseOrderLayoutTest : public test::DbTest {
protected:
    void SetUp() override
    {
        // The base goes first: pt::prepare needs the connection that c() hands out.
        test::DbTest::SetUp();
        pt::prepare(c());
    }
    QString store(const char* kind, int lines)
    {
        std::vector<pt::Line> l;
        for (int i = 0; i < lines; ++i) l.push_back({i % 2 ? "P03" : "P01", double(i % 2 ? 0 : i + 0.5), double(i % 2 ? 1250 : 0)});
        DocumentModel d = pt::purchase(kind, l);
        d.header[S("備註1")] = S("請於週五前送達");
        d.header[S("備註5")] = S("第五行");
        d.header[S("客戶簡稱")] = S("大華印刷");
        d.header[S("送貨地址")] = S("台北市中山路1號");
        return SaveDocument(c(), PurchaseDocument(), d);
    }
    report::Document run(PurchaseOrderLayout& layout, PurchaseOrderRange range, const QString& single = {})
    {
        // The two empty fields are the bounds used with PurchaseOrderRange::Range, which run
        // leaves unset.
        layout.setRows(FillPurchaseOrders(c(), {range, single, {}, {}, layout.linesPerPage()}));
        return layout.run();
    }
};

TEST_F(PurchaseOrderLayoutTest, EachDocumentFillsWholePagesOfItsOwn)
{
    const QString twelve = store("進貨", 12), three = store("退貨", 3);
    // Twelve lines and then three: at 10 a page that is 2 + 1 pages, at 5 a page 3 + 1. The
    // numbering starts over at 1 with the second document. make is a function because a case needs
    // two layouts of its kind, one to inspect and one to export.
    const struct {
        std::function<std::unique_ptr<PurchaseOrderLayout>()> make;
        int lines;
        QStringList pages;
    } cases[] = {
        {[] { return std::make_unique<rpt採購單1>(1); }, 10, {S("1"), S("2"), S("1")}},
        {[] { return std::make_unique<rpt採購單>(2); }, 5, {S("1"), S("2"), S("3"), S("1")}},
        {[] { return std::make_unique<rpt採購單2>(); }, 5, {S("1"), S("2"), S("3"), S("1")}},
    };
    for (const auto& k : cases) {
        auto layout = k.make();
        SCOPED_TRACE(layout->name().toStdString());
        EXPECT_EQ(layout->linesPerPage(), k.lines);
        const report::Document doc = run(*layout, PurchaseOrderRange::All);
        ASSERT_EQ(doc.pageCount(), k.pages.size());
        EXPECT_EQ(doc.texts(S("fld頁次")), k.pages);
        for (const report::Page& p : doc.pages) {
            // Holds on a document's last page too: the 3-line return still prints 5 or 10 of
            // these, the rest being filled up with empty lines.
            EXPECT_EQ(p.find(S("lin下")).size(), size_t(k.lines)) << "a full page of lines";
            EXPECT_EQ(p.find(S("box備註")).size(), 1u) << "the remarks box closes each page";
            EXPECT_EQ(p.text(S("fld備註1")), S("請於週五前送達"));
        }
        // The return was stored second and prints last, so the back page is its page and the front
        // page belongs to the purchase.
        EXPECT_EQ(doc.pages.back().text(S("lbl單別")), S("進貨退回單"));
        EXPECT_EQ(doc.pages.front().text(S("lbl單別")), S("採 購 單"));
        EXPECT_EQ(doc.pages.front().text(S("fld進貨日期")), S("113/12/02"));
        EXPECT_TRUE(doc.texts(S("fld張")).contains(S("1,250")));
        EXPECT_TRUE(doc.texts(S("fld令")).contains(S("0.5")));
        const QString address = doc.pages.front().text(S("fld送貨地址"));
        EXPECT_EQ(address, layout->name() == S("rpt採購單") ? S("台北市中山路1號") : S("大華印刷 - 台北市中山路1號"));
        const QStringList cut = doc.cutTexts();
        EXPECT_TRUE(cut.isEmpty()) << cut.join(S("\n")).toStdString();
        // The export gets a layout of its own with freshly filled rows, not the one that has
        // already run.
        auto pdf = k.make();
        pdf->setRows(FillPurchaseOrders(c(), {PurchaseOrderRange::All, {}, {}, {}, pdf->linesPerPage()}));
        ExpectPdfExport(*pdf, layout->name());
    }
    Q_UNUSED(twelve);
    Q_UNUSED(three);
}

TEST_F(PurchaseOrderLayoutTest, TheDatePrintsWithoutTheYearsLeadingZero)
{
    const QString number = store("進貨", 1);
    // Dates are stored as a three-digit year, then month and day. The year loses all its leading
    // zeros, so 0010203 prints as 1/02/03, while month and day keep theirs.
    const struct {
        const char* stored;
        const char* printed;
    } cases[] = {{"0991123", "99/11/23"}, {"1000105", "100/01/05"}, {"0010203", "1/02/03"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        // Changing the stored date directly lets one document serve all the cases; run fills the
        // rows again and so picks up the new value.
        c().exec(S("UPDATE 進貨資料 SET 進貨日期 = ? WHERE 進貨單號 = ?"), {S(k.stored), number});
        rpt採購單 third(2);
        rpt採購單1 company(1);
        rpt採購單2 brand;
        // The casts give the braced list a single element type, without which the loop could not
        // deduce one.
        for (PurchaseOrderLayout* layout : {static_cast<PurchaseOrderLayout*>(&third), static_cast<PurchaseOrderLayout*>(&company),
                                            static_cast<PurchaseOrderLayout*>(&brand)}) {
            const report::Document doc = run(*layout, PurchaseOrderRange::Single, number);
            EXPECT_EQ(doc.pages.front().text(S("fld進貨日期")), S(k.printed)) << layout->name().toStdString();
        }
    }
}

// The two layouts with a letterhead print the ship-to name, " - " and the address, the name or the
// address empty as well; the third layout prints the address alone.
TEST_F(PurchaseOrderLayoutTest, TheAddressFollowsTheShipToNameAndItsDash)
{
    const QString number = store("進貨", 1);
    const struct {
        const char* name;
        const char* address;
        const char* withName;
    } cases[] = {{"大華印刷", "台北市中山路1號", "大華印刷 - 台北市中山路1號"},
                 {"", "台北市中山路1號", " - 台北市中山路1號"},
                 {"大華印刷", "", "大華印刷 - "},
                 {"", "", " - "}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.withName);
        // Both columns are set in every round, so nothing is carried over from the case before.
        c().exec(S("UPDATE 進貨資料 SET 客戶簡稱 = ?, 送貨地址 = ? WHERE 進貨單號 = ?"), {S(k.name), S(k.address), number});
        rpt採購單 third(2);
        rpt採購單1 company(1);
        rpt採購單2 brand;
        EXPECT_EQ(run(third, PurchaseOrderRange::Single, number).pages.front().text(S("fld送貨地址")), S(k.address));
        EXPECT_EQ(run(company, PurchaseOrderRange::Single, number).pages.front().text(S("fld送貨地址")), S(k.withName));
        EXPECT_EQ(run(brand, PurchaseOrderRange::Single, number).pages.front().text(S("fld送貨地址")), S(k.withName));
    }
}

// A line's texts go into the work table without their blanks, a missing one as empty text.
TEST_F(PurchaseOrderLayoutTest, TheWorkRowsTakeTheLinesTextsTrimmedAndAMissingOneEmpty)
{
    const QString number = store("進貨", 1);
    c().exec(S("UPDATE 進貨明細 SET 說明 = '  急件  ', 紙品名稱 = ' 模造紙 ', 性質 = NULL, 批價 = NULL WHERE 進貨單號 = ?"), {number});
    // Called for the rows it writes to 進貨明細報表; the returned rows are not needed here.
    FillPurchaseOrders(c(), {PurchaseOrderRange::Single, number, {}, {}, 5});
    const db::Row r = c().query(S("SELECT 說明, 紙品名稱, 性質, 批價, 序 FROM 進貨明細報表 WHERE 進貨單號 = ? AND 序 = 1"), {number})[0];
    EXPECT_EQ(r[0].toString(), S("急件"));
    EXPECT_EQ(r[1].toString(), S("模造紙"));
    // Columns 2 and 3 are 性質 and 批價, set to NULL above. The null check is needed beside the
    // comparison, because a null QString equals an empty one and would pass it.
    for (int i : {2, 3}) {
        EXPECT_FALSE(r[i].isNull()) << i;
        EXPECT_EQ(r[i].toString(), QString()) << i;
    }
}

TEST_F(PurchaseOrderLayoutTest, ADocumentWithoutLinesPrintsOneEmptyPageAndNothingChosenPrintsNothing)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {}));
    rpt採購單1 layout(1);
    // The first purchase dated 1131202 gets this number.
    const report::Document doc = run(layout, PurchaseOrderRange::Single, S("1131202001"));
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages.front().find(S("lin下")).size(), 10u);
    // A single print without a number, and a range whose lower bound 2 lies above its upper bound
    // 1. A document is in store, so the refusal comes from the choice and not from an empty table.
    for (const PurchaseOrderSelection& s : {PurchaseOrderSelection{PurchaseOrderRange::Single, {}, {}, {}, 10},
                                            PurchaseOrderSelection{PurchaseOrderRange::Range, {}, S("2"), S("1"), 10}}) {
        try {
            FillPurchaseOrders(c(), s);
            // Without this a call that returns normally would let the test pass.
            ADD_FAILURE() << "an empty choice was printed";
        } catch (const RuleViolation& v) {
            EXPECT_EQ(v.text(), S("資料庫中沒有符合條件的資料!"));
        }
    }
}

} // namespace
