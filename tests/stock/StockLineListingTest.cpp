// The listings of the stock documents (adjustments in and out, transfers) over more than a page:
// the heading on every page with its page number, a document's number on its first line only,
// the line count once at the end, and each listing's paper.
#include "ReportCapture.h"
#include "StockTestSupport.h"
#include "common/ReportDialog.h"
#include "report/PrintRequest.h"
#include "stock/rpt紙品入庫明細表.h"
#include "stock/rpt紙品出庫明細表.h"
#include "stock/rpt紙品撥入撥出明細表.h"

namespace {

class StockLineListingTest : public test::DbTest {
protected:
    // The company row must be in place before RefreshCompanyName reads it, or the heading checked
    // on each page would lack the name.
    void SetUp() override
    {
        DbTest::SetUp();
        sk::prepare(c());
        c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('大華紙業')"));
        RefreshCompanyName(c());   // as the print pages do before they print
    }
};

TEST_F(StockLineListingTest, LongListingsRepeatTheirHeadingAndCountEveryLineOnce)
{
    // Enough lines to push a listing onto a second page; the second document adds two more, for 42
    // lines in all.
    constexpr int kFirstLines = 40;
    const QStringList products = {S("P01"), S("P02"), S("P03"), S("P04")};
    // Stores a 40-line document, cycling through the four products with quantities 1 to 40, and
    // then a short one in warehouse B. The braced list is evaluated from left to right, so the
    // numbers come back in the order of saving, which is the order the listing must show.
    const auto adjustments = [&](db::Connection& c, AdjustmentKind kind) {
        std::vector<std::pair<QString, QVariant>> many;
        for (int i = 0; i < kFirstLines; ++i) many.push_back({products[i % 4], i + 1});
        return QStringList{SaveDocument(c, AdjustmentDocument(kind), sk::adjustment(kind, many)),
                           SaveDocument(c, AdjustmentDocument(kind), sk::adjustment(kind, {{S("P01"), 1}, {S("P02"), 2}}, S("B")))};
    };
    const struct {
        const char* what;
        std::function<QStringList(db::Connection&)> store;   // the numbers of the two documents
        // A factory and not a finished layout, because each case needs two: one to run and one for
        // the PDF export.
        std::function<std::unique_ptr<report::Layout>(const PrintRequest&)> make;
        const char* numberField;
        const char* firstLineOnly;   // a further column printed on a document's first line only
        const char* title;
        report::Paper paper;
        int marginTop, marginBottom;
    } cases[] = {
        {"stock-in",
         [&](db::Connection& c) { return adjustments(c, AdjustmentKind::In); },
         [](const PrintRequest& r) { return std::make_unique<rpt紙品入庫明細表>(r); }, "txt入庫單號", nullptr, "紙品入庫明細表",
         report::Paper::Letter, 300, 1000},
        {"stock-out",
         [&](db::Connection& c) { return adjustments(c, AdjustmentKind::Out); },
         [](const PrintRequest& r) { return std::make_unique<rpt紙品出庫明細表>(r); }, "txt出庫單號", nullptr, "紙品出庫明細表",
         report::Paper::Letter, 300, 1000},
        {"transfer",
         [&](db::Connection& c) {
             std::vector<sk::TransferLine> many;
             // Targets alternate, C for even and B for odd lines, so a target printed on further
             // lines would show up. The first lines of the two documents go to C and to A, which
             // are the two texts expected below.
             for (int i = 0; i < kFirstLines; ++i) many.push_back({products[i % 4], S("A"), i % 2 ? S("B") : S("C"), double(i + 1)});
             return QStringList{SaveDocument(c, TransferDocument(), sk::transfer(many)),
                                SaveDocument(c, TransferDocument(), sk::transfer({{S("P01"), S("B"), S("A"), 1}, {S("P02"), S("B"), S("C"), 2}}))};
         },
         [](const PrintRequest& r) { return std::make_unique<rpt紙品撥入撥出明細表>(r); }, "txt單號", "txt撥入倉別", "紙品撥入撥出明細表",
         report::Paper::A4, 400, 400},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Documents of earlier cases stay in the database, so each listing must also pick out the
        // two of its own type.
        const QStringList numbers = k.store(c());
        PrintRequest r;
        // December 2024 from first to last day, in Republic of China dates.
        r.rptDateFrom = S("1131201");
        r.rptDateTo = S("1131231");
        // An upper bound for the number that sorts after one made of digits, so it cuts nothing
        // off.
        r.rptTo = QString(19, QLatin1Char('z'));
        const std::unique_ptr<report::Layout> layout = k.make(r);
        const report::Document doc = layout->run();
        ExpectPdfExport(*k.make(r), S(k.what));
        // Must stop here on a single page: front() and back() would be the same page, and the two
        // checks on the total line would contradict each other.
        ASSERT_GE(doc.pageCount(), 2);
        for (int p = 0; p < doc.pageCount(); ++p) {
            EXPECT_EQ(doc.pages[size_t(p)].text(S("txt頁次")), QString::number(p + 1)) << p;
            EXPECT_EQ(doc.pages[size_t(p)].text(S("lbl標題")), S(k.title)) << p;
            EXPECT_EQ(doc.pages[size_t(p)].text(S("txt公司名稱")), S("大華紙業")) << p;
        }
        // texts() gathers the field over the whole document, so a number repeated on a later line
        // or page would add an entry and break the equality.
        EXPECT_EQ(doc.texts(S(k.numberField)), numbers) << "on a document's first line only, again on the next document";
        if (k.firstLineOnly) EXPECT_EQ(doc.texts(S(k.firstLineOnly)), QStringList({S("C"), S("A")}));
        // Each line appears once even though the heading repeats: 40 + 2 = 42, the same figure the
        // printed count must show.
        EXPECT_EQ(doc.texts(S("txt紙品代號")).size(), kFirstLines + 2);
        EXPECT_EQ(doc.texts(S("txt筆數")), QStringList({QString::number(kFirstLines + 2)}));
        EXPECT_TRUE(doc.pages.back().containsText(S("合　　計：")));
        EXPECT_FALSE(doc.pages.front().containsText(S("合　　計："))) << "the count comes once, at the end";
        EXPECT_EQ(doc.setup.paper, k.paper);
        EXPECT_EQ(doc.setup.orientation, report::Orientation::Portrait);
        EXPECT_EQ(doc.setup.marginLeft, 400);
        EXPECT_EQ(doc.setup.marginRight, 400);
        EXPECT_EQ(doc.setup.marginTop, k.marginTop);
        EXPECT_EQ(doc.setup.marginBottom, k.marginBottom);
    }
}

} // namespace
