// Pagination of the banded report engine: sections, groups, summaries, breaks, growth.
#include "TestData.h"
#include "report/Report.h"
#include <gtest/gtest.h>
#include <set>

using namespace report;
using rtest::catRows;
using rtest::hundredRows;

namespace {


// A4 portrait (11906 × 16838), margins 720: the body runs from 720 to 16838 − 720 − 300 (page footer).
class Listing : public Layout {
public:
    // The layout many tests here run: page header 600, group header 400 for each 類別, lines of 300,
    // group footer 400, page footer 300, report footer 400, all in twips. The positions and page
    // breaks expected below follow from these heights, so changing one shifts them. Under the page
    // header, groups and lines have 15818 - 1320 = 14498 to fill.
    Listing() : Layout(S("rpt測試清單"), S("測試清單"))
    {
        pageSetup().setMargins(720, 720, 720, 720);
        Section& ph = pageHeader();
        ph.height = 600;
        ph.addLabel(S("lbl標題"), 0, 0, 10000, 400, S("測試清單")).setFont(S("標楷體"), 18, true).setAlign(Qt::AlignHCenter);

        Section& gh = addGroupHeader(S("類別"));
        gh.height = 400;
        // Printed again at the top of a page on which a group goes on, which takes another 400
        // from the lines there.
        gh.repeatOnEveryPage = true;
        gh.addField(S("txt類別"), 0, 0, 2000, 300, S("類別"));
        // Counts the formattings, to be compared with the number of headers printed.
        gh.onFormat = [this] { ++headerFormats; };

        Section& d = detail();
        d.height = 300;
        d.addField(S("txt代號"), 0, 0, 1500, 300, S("代號"));
        d.addField(S("txt金額"), 2000, 0, 1500, 300, S("金額")).setFormat(S("#,##0")).setAlign(Qt::AlignRight);
        // The last argument makes this and the next field running counts: a line shows the number
        // reached so far in its group, or on its page, not the final count.
        d.addField(S("txt序"), 4000, 0, 800, 300).setSummary(SummaryFunc::Count, SummaryRange::Group, true);
        d.addField(S("txt頁序"), 5000, 0, 800, 300).setSummary(SummaryFunc::Count, SummaryRange::Page, true);

        Section& gf = groupFooter(1);
        gf.height = 400;
        // No range is given: in a group footer the summary then covers the group being closed.
        gf.addField(S("txt小計"), 2000, 0, 1500, 300, S("金額")).setFormat(S("#,##0")).setSummary(SummaryFunc::Sum);
        gf.addField(S("txt筆數"), 4000, 0, 800, 300).setSummary(SummaryFunc::Count);

        Section& pf = pageFooter();
        pf.height = 300;
        pf.addField(S("txt頁次"), 4000, 0, 2000, 300).setSummary(SummaryFunc::PageNumber);
        pf.addField(S("txt本頁合計"), 6000, 0, 2000, 300, S("金額")).setSummary(SummaryFunc::Sum, SummaryRange::Page);

        Section& rf = reportFooter();
        rf.height = 400;
        rf.addField(S("txt總計"), 2000, 0, 1500, 300, S("金額"))
            .setFormat(S("#,##0"))
            .setSummary(SummaryFunc::Sum, SummaryRange::Report);
    }
    int headerFormats = 0;
};

// 15818, the top of the page footer and the lowest edge a body control may reach. The 720 and 300
// repeat Listing's bottom margin and footer height and must change with them.
double bodyBottom() { return 16838 - 720 - 300; }

class ReportPagination : public ::testing::Test {
protected:
    void SetUp() override { installFontSubstitutions(); }
};

TEST_F(ReportPagination, PageHeaderAndPageNumberOnEveryPageAndEachRecordOnce)
{
    Listing r;
    r.setRows(hundredRows());
    const Document doc = r.run();

    ASSERT_GE(doc.pageCount(), 3);
    QStringList expected;
    // The codes are padded to three digits, R001 to R100. A record lost, doubled or moved at a
    // page break would change the list.
    for (int i = 1; i <= 100; ++i) expected << QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(doc.texts(S("txt代號")), expected);

    double pageSums = 0;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const Page& p = doc.pages[size_t(i)];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(p.number, i + 1);
        ASSERT_EQ(p.find(S("lbl標題")).size(), 1u);
        EXPECT_EQ(p.find(S("lbl標題"))[0]->rect.top(), 720);
        EXPECT_EQ(p.find(S("lbl標題"))[0]->rect.left(), 720);
        EXPECT_EQ(p.text(S("txt頁次")), QString::number(i + 1));
        EXPECT_EQ(p.find(S("txt頁次"))[0]->rect.top(), bodyBottom());
        // The page footer's sum is the sum of this page's lines.
        double sum = 0;
        // In these rows the amount equals the number in the code (R007 has 7), so the codes
        // printed on a page give the sum its footer must show.
        for (const Item* it : p.find(S("txt代號"))) sum += it->text.mid(1).toInt();
        EXPECT_EQ(p.text(S("txt本頁合計")).toDouble(), sum);
        pageSums += sum;
        QStringList lineNumbers;
        // The running page count starts at 1 on each page, even where groups begin and end in
        // between.
        for (int k = 1; k <= int(p.find(S("txt代號")).size()); ++k) lineNumbers << QString::number(k);
        EXPECT_EQ(p.texts(S("txt頁序")), lineNumbers);
        // The page footer begins at the body's lower edge, so its items are left out of the check.
        for (const Item& it : p.items)
            if (it.section != S("PageFooter")) {
                EXPECT_LE(it.rect.bottom(), bodyBottom()) << it.name.toStdString();
            }
    }
    // 1 + 2 + ... + 100. No amount is counted on two pages or lost between them.
    EXPECT_EQ(pageSums, 5050);
    // Pages are filled: the first page holds as many lines as fit.
    EXPECT_GE(doc.pages[0].find(S("txt代號")).size(), 40u);
}

TEST_F(ReportPagination, GroupFootersSumAndCountTheirGroupAndReportFooterTheWhole)
{
    Listing r;
    r.setRows(hundredRows());
    const Document doc = r.run();

    // A holds 1 to 30, B 31 to 75 and C 76 to 100: 30 × 31 / 2 = 465, 45 × 53 = 2,385 and 25 × 88
    // = 2,200. B and C both run over a page end, so a group's sum must carry on across the break.
    EXPECT_EQ(doc.texts(S("txt小計")), QStringList({S("465"), S("2,385"), S("2,200")}));
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList({S("30"), S("45"), S("25")}));
    EXPECT_EQ(doc.texts(S("txt總計")), QStringList({S("5,050")}));
    EXPECT_EQ(doc.pages.back().text(S("txt總計")), S("5,050"));

    // The running count restarts with every group.
    QStringList seq;
    for (int n : {30, 45, 25})
        for (int i = 1; i <= n; ++i) seq << QString::number(i);
    EXPECT_EQ(doc.texts(S("txt序")), seq);
    EXPECT_EQ(doc.texts(S("txt金額"))[99], S("100"));
}

TEST_F(ReportPagination, ASumOfManyDecimalLinesPrintsAsTheLinesAddUp)
{
    // 1,005 lines of 2.3 are 2,311.5; added in binary they fall just below, which "#,##0" would
    // print as 2,311. Half-way rounds away from zero, as every figure of the system does.
    Listing r;
    // All records share one key, so the subtotal and the total add the same 1,005 lines and must
    // round alike.
    std::vector<std::pair<QString, double>> cats(1005, {S("A"), 2.3});
    r.setRows(catRows(cats));
    const Document doc = r.run();
    EXPECT_EQ(doc.texts(S("txt小計")), QStringList({S("2,312")}));
    EXPECT_EQ(doc.texts(S("txt總計")), QStringList({S("2,312")}));
}

TEST_F(ReportPagination, GroupHeaderIsReprintedAndFormattedOnEachPageOfItsGroup)
{
    Listing r;
    r.setRows(hundredRows());
    const Document doc = r.run();

    // Each page starts (after the page header) with the header of the group its first line belongs to.
    for (const Page& p : doc.pages) {
        SCOPED_TRACE(p.number);
        const auto codes = p.find(S("txt代號"));
        ASSERT_FALSE(codes.empty());
        const int first = codes.front()->text.mid(1).toInt();
        // The group follows from the first line's number: up to 30 is A, up to 75 is B, above that
        // C.
        const QString cat = first <= 30 ? S("A") : first <= 75 ? S("B") : S("C");
        const auto headers = p.find(S("txt類別"));
        ASSERT_FALSE(headers.empty());
        EXPECT_EQ(headers.front()->text, cat);
        // Directly under the page header of 600, whether the group starts here or goes on from the
        // page before.
        EXPECT_EQ(headers.front()->rect.top(), 720 + 600);
    }
    // Three would be one header for each group; the groups that run over a page end add their
    // reprints.
    EXPECT_GT(doc.texts(S("txt類別")).size(), 3);
    // One formatting for each header printed, reprints included. A header formatted once to be
    // measured and again to be printed would make the count too high.
    EXPECT_EQ(r.headerFormats, doc.texts(S("txt類別")).size());
}

TEST_F(ReportPagination, GroupsBreakOnEveryKeyChangeWithoutSorting)
{
    Listing r;
    // A group ends where the key differs from that of the record before, so the last A does not
    // join the first two and its 8 forms a third group.
    r.setRows(catRows({{S("A"), 1}, {S("A"), 2}, {S("B"), 4}, {S("A"), 8}}));
    const Document doc = r.run();
    EXPECT_EQ(doc.texts(S("txt類別")), QStringList({S("A"), S("B"), S("A")}));
    EXPECT_EQ(doc.texts(S("txt小計")), QStringList({S("3"), S("4"), S("8")}));
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList({S("2"), S("1"), S("1")}));
}

TEST_F(ReportPagination, GroupKeyMayBeAnExpression)
{
    Listing r;
    // A function stands in for the column as the key. The amounts 1, 2 | 10, 20 | 3 give 小, 大, 小
    // and the sums 3, 30, 3, whatever 類別 holds.
    r.groupHeader(1).groupKey = [](const db::Row& row) { return row.number(S("金額")) >= 10 ? S("大") : S("小"); };
    // Unbound, so that the text printed is the one the header's onFormat writes. In that event
    // record() belongs to the group being opened, not to the one just closed.
    r.control(S("txt類別")).dataField.clear();
    r.groupHeader(1).onFormat = [&r] { r.control(S("txt類別")).text = r.record().number(S("金額")) >= 10 ? S("大") : S("小"); };
    r.setRows(catRows({{S("A"), 1}, {S("B"), 2}, {S("A"), 10}, {S("C"), 20}, {S("A"), 3}}));
    const Document doc = r.run();
    EXPECT_EQ(doc.texts(S("txt類別")), QStringList({S("小"), S("大"), S("小")}));
    EXPECT_EQ(doc.texts(S("txt小計")), QStringList({S("3"), S("30"), S("3")}));
}

// Page 1 ends with room for B's header (400) but not for its first line as well (700).
TEST_F(ReportPagination, KeepTogetherMovesAGroupHeaderWithItsFirstLine)
{
    // A takes 400 + 44 × 300 + 400 = 14000 of the 14498 and leaves 498, which lies between the 400
    // and the 700.
    std::vector<std::pair<QString, double>> recs(44, {S("A"), 1});
    recs.insert(recs.end(), 3, {S("B"), 2});
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Listing r;
        r.groupHeader(1).keepTogether = keep;
        r.setRows(catRows(recs));
        const Document doc = r.run();
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(doc.pages[0].texts(S("txt小計")), QStringList({S("44")}));
        // Without keepTogether, B's header stands alone at the foot of page 1 and is reprinted on
        // page 2; with it, the header appears on page 2 only.
        EXPECT_EQ(doc.pages[0].texts(S("txt類別")), keep ? QStringList({S("A")}) : QStringList({S("A"), S("B")}));
        EXPECT_EQ(doc.pages[1].texts(S("txt類別")), QStringList({S("B")}));
        EXPECT_EQ(doc.pages[1].texts(S("txt代號")).size(), 3);
    }
}

// Three nested levels: header and footer order, and each footer's sum over its own group.
TEST_F(ReportPagination, ThreeGroupLevelsNestAndCloseInnermostFirst)
{
    Layout r(S("rpt三層"));
    const QStringList keys{S("客戶"), S("年月"), S("單號")};
    // Level 1 is the outermost group. The control names carry kind and level (h2, f3), so the item
    // names in print order spell out the nesting.
    for (int l = 1; l <= 3; ++l) {
        Section& h = r.addGroupHeader(keys[l - 1]);
        h.height = 300;
        h.addField(QStringLiteral("h%1").arg(l), 0, 0, 1000, 300, keys[l - 1]);
        Section& f = r.groupFooter(l);
        f.height = 300;
        f.addField(QStringLiteral("f%1").arg(l), 0, 0, 1000, 300, S("金額")).setSummary(SummaryFunc::Sum);
    }
    r.detail().height = 300;
    r.detail().addField(S("d"), 0, 0, 1000, 300, S("金額"));
    r.setRows(rtest::makeRows({S("客戶"), S("年月"), S("單號"), S("金額")},
                              {{S("C1"), S("2301"), S("S1"), 10},
                               {S("C1"), S("2301"), S("S1"), 20},
                               {S("C1"), S("2301"), S("S2"), 5},
                               {S("C1"), S("2302"), S("S3"), 7},
                               {S("C2"), S("2301"), S("S4"), 1}}));
    const Document doc = r.run();
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList order;
    for (const Item& it : doc.pages[0].items) order << it.name;
    // When a key changes, footers close from level 3 out to the level that changed, then headers
    // open from that level inwards. After S2 the 年月 changes, giving f3 f2 h2 h3; after S3 the 客戶
    // changes, giving f3 f2 f1 h1 h2 h3.
    EXPECT_EQ(order.join(' '), S("h1 h2 h3 d d f3 h3 d f3 f2 h2 h3 d f3 f2 f1 h1 h2 h3 d f3 f2 f1"));
    EXPECT_EQ(doc.texts(S("f3")), QStringList({S("30"), S("5"), S("7"), S("1")}));
    EXPECT_EQ(doc.texts(S("f2")), QStringList({S("35"), S("7"), S("1")}));
    // C1 adds up its two level 2 groups, 35 + 7 = 42.
    EXPECT_EQ(doc.texts(S("f1")), QStringList({S("42"), S("1")}));
    // The layout has three levels and has been run by now; a further group header is refused.
    EXPECT_THROW(r.addGroupHeader(S("金額")), std::logic_error);
}

TEST_F(ReportPagination, NewPageAfterGroupFooterStartsEachGroupOnItsOwnPage)
{
    Listing r;
    r.groupFooter(1).newPage = NewPage::After;
    // With the report footer hidden nothing is left to print after C's footer, so the break that
    // footer asks for must not produce a fourth page.
    r.reportFooter().visible = false;
    r.setRows(catRows({{S("A"), 1}, {S("A"), 2}, {S("B"), 3}, {S("B"), 4}, {S("C"), 5}}));
    const Document doc = r.run();
    ASSERT_EQ(doc.pageCount(), 3);   // no empty page after the last group
    EXPECT_EQ(doc.pages[0].texts(S("txt代號")), QStringList({S("R1"), S("R2")}));
    EXPECT_EQ(doc.pages[1].texts(S("txt代號")), QStringList({S("R3"), S("R4")}));
    EXPECT_EQ(doc.pages[2].texts(S("txt代號")), QStringList({S("R5")}));
    for (const Page& p : doc.pages) EXPECT_EQ(p.texts(S("txt類別")).size(), 1) << p.number;
    EXPECT_EQ(doc.pages[2].text(S("txt頁次")), S("3"));
}

TEST_F(ReportPagination, NewPageBeforeIsHonouredWhenSetAtRunTimeAndIgnoredOnAFreshPage)
{
    Listing r;
    // Only the group after A starts a new page; before the first group the page is still empty.
    r.groupHeader(1).newPage = NewPage::Before;
    // In a footer record() is still a record of the group being closed, and the event runs before
    // the next header is placed. So A's footer turns the break on for B, and B's footer turns it
    // off for C, which stays on page 2.
    r.groupFooter(1).onFormat = [&r] {
        r.groupHeader(1).newPage = r.record().text(S("類別")) == S("A") ? NewPage::Before : NewPage::None;
    };
    r.setRows(catRows({{S("A"), 1}, {S("A"), 2}, {S("B"), 3}, {S("C"), 4}}));
    const Document doc = r.run();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].texts(S("txt類別")), QStringList({S("A")}));
    EXPECT_EQ(doc.pages[1].texts(S("txt類別")), QStringList({S("B"), S("C")}));
}

// Delivery-note style: a break after chosen lines, decided per line once its page is known;
// the next page's header is formatted before that page's lines.
TEST_F(ReportPagination, BreakAfterDetailFromBeforePrintAndHeaderFormattedBeforeItsLines)
{
    Layout r(S("rpt送貨測試"));
    int noteCounter = 0;
    std::vector<std::pair<int, int>> lineOnNote;   // (record, note counter when the line was formatted)
    r.pageHeader().height = 300;
    r.pageHeader().addField(S("txt張次"), 0, 0, 1000, 300);
    r.pageHeader().onFormat = [&] { r.control(S("txt張次")).text = QString::number(++noteCounter); };
    r.detail().height = 300;
    r.detail().addField(S("txt代號"), 0, 0, 1000, 300, S("代號"));
    // Notes the counter at the moment the line is formatted. Were a line formatted before the
    // header of its page, its counter would lag one behind.
    r.detail().onFormat = [&] { lineOnNote.emplace_back(r.recordIndex(), noteCounter); };
    r.detail().onBeforePrint = [&] {
        const int i = r.recordIndex();
        // Breaks after the indexes 3 and 7, which gives pages of 4, 4 and 2 lines. The second
        // condition keeps the last record from asking for a page with nothing to put on it. The
        // else branch takes the break back for the lines that follow.
        r.detail().newPage = (i % 4 == 3 && i + 1 < r.rows().size()) ? NewPage::After : NewPage::None;
    };
    std::vector<std::pair<QString, double>> recs;
    for (int i = 0; i < 10; ++i) recs.push_back({S("A"), i});
    r.setRows(catRows(recs));
    const Document doc = r.run();

    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.pages[0].texts(S("txt代號")).size(), 4);
    EXPECT_EQ(doc.pages[1].texts(S("txt代號")).size(), 4);
    EXPECT_EQ(doc.pages[2].texts(S("txt代號")), QStringList({S("R9"), S("R10")}));
    for (const Page& p : doc.pages) EXPECT_EQ(p.text(S("txt張次")), QString::number(p.number));
    // Ten entries for ten records: the format event runs once for a line, also around a page
    // break.
    ASSERT_EQ(lineOnNote.size(), 10u);
    for (const auto& [rec, note] : lineOnNote) EXPECT_EQ(note, rec / 4 + 1) << rec;
}

TEST_F(ReportPagination, HiddenSectionsAndFieldsTakeNoSpace)
{
    Listing r;
    r.groupHeader(1).height = 0;   // a zero-height header prints nothing
    // The indexes 0, 2 and 4 print, that is R1, R3 and R5.
    r.detail().onFormat = [&r] { r.detail().visible = r.recordIndex() % 2 == 0; };
    r.setRows(catRows({{S("A"), 1}, {S("A"), 2}, {S("A"), 3}, {S("A"), 4}, {S("A"), 5}}));
    const Document doc = r.run();
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& p = doc.pages[0];
    EXPECT_TRUE(p.find(S("txt類別")).empty());
    const auto lines = p.find(S("txt代號"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->text, S("R1"));
    EXPECT_EQ(lines[2]->text, S("R5"));
    // The lines shown close up: they stand at 1320, 1620 and 1920 with the group footer at 2220,
    // and neither the hidden lines nor the group header leaves a gap.
    EXPECT_EQ(lines[0]->rect.top(), 720 + 600);
    EXPECT_EQ(lines[1]->rect.top(), 720 + 600 + 300);
    EXPECT_EQ(lines[2]->rect.top(), 720 + 600 + 600);
    EXPECT_EQ(p.find(S("txt小計"))[0]->rect.top(), 720 + 600 + 900);
    // Summaries still count every record, shown or not.
    EXPECT_EQ(p.text(S("txt筆數")), S("5"));

    // A hidden field prints nothing; a hidden footer leaves the report footer in its place.
    Listing r2;
    r2.control(S("txt金額")).visible = false;
    r2.groupFooter(1).visible = false;
    r2.setRows(catRows({{S("A"), 1}}));
    const Document d2 = r2.run();
    EXPECT_TRUE(d2.pages[0].find(S("txt金額")).empty());
    EXPECT_TRUE(d2.pages[0].find(S("txt小計")).empty());
    // Page header, group header and one line stand above it; the 400 of the hidden group footer is
    // not in the sum.
    EXPECT_EQ(d2.pages[0].find(S("txt總計"))[0]->rect.top(), 720 + 600 + 400 + 300);
}

// Marker-label style: the band is tall only on the last line; fields below the height don't print.
TEST_F(ReportPagination, FieldsBelowTheCurrentBandHeightDoNotPrint)
{
    Layout r(S("rpt高度"));
    r.detail().addField(S("txt代號"), 0, 0, 1000, 300, S("代號"));
    r.detail().addLabel(S("lbl合計"), 0, 300, 1000, 300, S("合計"));
    // The height is set in the format event, before the band is laid out. At 300 the label, whose
    // top is also 300, falls outside and is left out; at 600 it fits.
    r.detail().onFormat = [&r] { r.detail().height = r.recordIndex() + 1 == r.rows().size() ? 600 : 300; };
    r.setRows(catRows({{S("A"), 1}, {S("A"), 2}, {S("A"), 3}}));
    const Document doc = r.run();
    const Page& p = doc.pages[0];
    ASSERT_EQ(p.find(S("lbl合計")).size(), 1u);
    // 1440 is the top margin of a layout that sets none. Two bands of 300 come before the last
    // one, and the label lies 300 down in it.
    EXPECT_EQ(p.find(S("lbl合計"))[0]->rect.top(), 1440 + 600 + 300);
}

// A remark that wraps to three lines or more in a field 2000 wide.
QString longRemark()
{
    return S("這是一段很長的備註文字，用來確認可以自動換行並且把下面的欄位往下推。"
             "第二句也一樣長，確保至少折成三行以上。");
}

TEST_F(ReportPagination, CanGrowTextPushesTheControlsBelowAndTheNextSection)
{
    const QString longText = longRemark();
    Layout r(S("rpt長文"));
    Section& d = r.detail();
    d.height = 600;
    d.addField(S("txt內容"), 0, 0, 2000, 300, S("內容")).setGrow();
    d.addField(S("txt固定"), 2500, 0, 2000, 300, S("內容"));   // no growth: stays one line high
    d.addField(S("txt下"), 0, 300, 2000, 300, S("代號"));
    d.addField(S("txt旁"), 2500, 300, 2000, 300, S("代號"));   // below a control that does not grow
    d.addLine(S("lin直線"), 5000, 0, 5000, 600);
    r.setRows(rtest::makeRows({S("代號"), S("內容")}, {{S("R1"), longText}, {S("R2"), S("短")}}));
    const Document doc = r.run();
    const Page& p = doc.pages[0];

    const auto content = p.find(S("txt內容"));
    ASSERT_EQ(content.size(), 2u);
    const double grown = content[0]->rect.height();
    EXPECT_GE(grown, 900);                         // at least three lines of 12 pt
    EXPECT_EQ(content[1]->rect.height(), 300);     // the short text keeps its height
    EXPECT_EQ(p.find(S("txt固定"))[0]->rect.height(), 300);

    const auto below = p.find(S("txt下"));
    // A control starting at or below the growing field's designed lower edge moves by the growth:
    // 300 + (grown - 300) = grown. With 900, for example, this field goes from 300 to 900 and the
    // band from 600 to 1200, which puts the second record at 1440 + 1200.
    EXPECT_EQ(below[0]->rect.top(), 1440 + grown);
    EXPECT_EQ(p.find(S("txt旁"))[0]->rect.top(), 1440 + grown);   // pushed too: it lies below the grown field
    const double firstHeight = 600 + grown - 300;
    EXPECT_EQ(content[1]->rect.top(), 1440 + firstHeight);
    // The rule down the band's full height stretches with it.
    const auto lines = p.find(S("lin直線"));
    EXPECT_EQ(lines[0]->line.y2() - lines[0]->line.y1(), firstHeight);
    EXPECT_EQ(lines[1]->line.y2() - lines[1]->line.y1(), 600);
}

// A section is placed where it fits as it prints: one whose text grows past the page's foot starts the
// next page, with a before-print event or without, and what that event writes is what prints.
TEST_F(ReportPagination, ASectionGrownPastThePageFootStartsTheNextPage)
{
    const struct {
        bool grows, beforePrint;
        // The long text is record 51 of 52. So 50 means that it moved to page 2 with the record
        // after it, and 51 that it stayed and only the last record moved.
        int onFirstPage;
    } cases[] = {{true, false, 50}, {true, true, 50}, {false, true, 51}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "grows " << k.grows << ", before print " << k.beforePrint);
        Layout r(S("rpt換頁"));
        r.pageSetup().setMargins(720, 720, 720, 720);
        // With no page header or footer the body is all that lies between the margins, 16838 -
        // 1440 = 15398.
        r.pageHeader().height = 0;
        r.pageFooter().height = 0;
        Section& d = r.detail();
        d.height = 300;
        Control& text = d.addField(S("txt內容"), 0, 0, 2000, 300, S("內容"));
        if (k.grows) text.setGrow();
        d.addField(S("txt頁"), 3000, 0, 1000, 300);
        // The event runs once the section's page is settled, so pageNumber() has to give 2 for the
        // record that moved.
        if (k.beforePrint)
            d.onBeforePrint = [&r] { r.control(S("txt頁")).text = S("第%1頁").arg(r.pageNumber()); };
        // Fifty lines of 300 leave 398 of the body (16838 - 2 * 720): room for one more line as it was
        // made, not for one grown to three lines.
        std::vector<std::vector<QVariant>> records;
        for (int i = 0; i < 50; ++i) records.push_back({S("R%1").arg(i), S("短")});
        records.push_back({S("長"), longRemark()});
        records.push_back({S("後"), S("短")});
        r.setRows(rtest::makeRows({S("代號"), S("內容")}, records));
        const Document doc = r.run();
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(doc.pages[0].texts(S("txt內容")).size(), k.onFirstPage);
        const auto moved = doc.pages[1].find(S("txt內容"));
        ASSERT_EQ(int(moved.size()), 52 - k.onFirstPage);
        if (k.grows) {
            EXPECT_EQ(moved[0]->text, longRemark());
            EXPECT_EQ(moved[0]->rect.top(), 720);
            EXPECT_GE(moved[0]->rect.height(), 900);
        }
        // A line names the page it stands on. Without the event the field has no text, and texts()
        // then returns no entry for it.
        for (const Page& p : doc.pages)
            EXPECT_EQ(p.texts(S("txt頁")), k.beforePrint ? QStringList(p.texts(S("txt內容")).size(), S("第%1頁").arg(p.number))
                                                         : QStringList());
    }
}

// Controls print top to bottom, those level with each other in the order they were added (a rule
// drawn upwards counts from its upper end), in a small section and in one of many controls.
TEST_F(ReportPagination, ControlsPrintFromTopToBottomAndLevelOnesAsAdded)
{
    // An unstable sort can leave ties in order among a few items and mix them among hundreds, so
    // both sizes are tried.
    for (const int count : {7, 300}) {
        SCOPED_TRACE(count);
        Layout r(S("rpt順序"));
        r.pageHeader().height = 0;
        r.pageFooter().height = 0;
        Section& d = r.detail();
        d.height = 1000;
        std::vector<std::pair<int, QString>> expected;   // (top, name)
        for (int i = 0; i < count; ++i) {
            const QString name = S("c%1").arg(i);
            const int top = (i * 7) % 5 * 100;   // 0, 200, 400, 100, 300, 0, ...
            if (i % 3 == 2) {
                // The control c5, for example, runs from 150 up to 0. It counts as 0 and prints
                // right after c0; counted from its starting point it would come after c3, which
                // stands at 100.
                d.addLine(name, 0, top + 150, 500, top);   // drawn upwards to `top`
            } else {
                d.addLabel(name, 0, top, 500, 100, name);
            }
            expected.emplace_back(top, name);
        }
        r.setRows(rtest::makeRows({S("代號")}, {{S("R1")}}));
        const Document doc = r.run();
        ASSERT_EQ(doc.pageCount(), 1);
        QStringList printed;
        for (const Item& it : doc.pages[0].items) printed << it.name;
        QStringList wanted;
        // Gathers the names one height at a time, keeping the order of adding within each. For 7
        // controls this gives c0 c5 c3 c1 c6 c4 c2.
        for (int top = 0; top <= 400; top += 100)
            for (const auto& [t, name] : expected)
                if (t == top) wanted << name;
        EXPECT_EQ(printed, wanted);
    }
}

// Controls placed in any order: the one that grows pushes every control below it, whichever was added first.
TEST_F(ReportPagination, AGrowingTextPushesControlsAddedBeforeIt)
{
    Layout r(S("rpt長文"));
    r.detail().height = 600;
    r.detail().addField(S("txt下"), 0, 300, 2000, 300, S("代號"));
    r.detail().addField(S("txt內容"), 0, 0, 2000, 300, S("內容")).setGrow();
    r.setRows(rtest::makeRows({S("代號"), S("內容")}, {{S("R1"), longRemark()}, {S("R2"), S("短")}}));
    const Document doc = r.run();
    const Page& p = doc.pages[0];
    const auto content = p.find(S("txt內容")), below = p.find(S("txt下"));
    ASSERT_EQ(content.size(), 2u);
    ASSERT_EQ(below.size(), 2u);
    const double grown = content[0]->rect.height();
    EXPECT_GE(grown, 900);
    // The moved field was added first, so the growth has to be known before any position in the
    // band is fixed.
    EXPECT_EQ(below[0]->rect.top(), 1440 + grown);
    EXPECT_EQ(below[1]->rect.top(), content[1]->rect.top() + 300) << "the next record's controls as designed";
}

// A bound field reads each record's own column, also where the records come from results whose
// columns lie in another order.
TEST_F(ReportPagination, BoundFieldsReadEachRecordsColumnsByName)
{
    const db::Rows first = rtest::makeRows({S("代號"), S("金額")}, {{S("R1"), 1.0}, {S("R2"), 2.0}});
    const db::Rows second = rtest::makeRows({S("金額"), S("備註"), S("代號")}, {{3.0, S("x"), S("R3")}});
    std::vector<db::Row> rows(first.begin(), first.end());
    // The record with the other column order goes between records of the first result. A column
    // position found once and reused would print 3 as the 代號 of this record, and a position
    // changed for it but not changed back would spoil the record after it.
    rows.push_back(second[0]);
    rows.push_back(first[0]);
    Layout r(S("rpt混合"));
    r.detail().height = 300;
    r.detail().addField(S("txt代號"), 0, 0, 1500, 300, S("代號"));
    r.detail().addField(S("txt金額"), 2000, 0, 1500, 300, S("金額"));
    // The column list handed over is that of the first result; the row taken from the second is
    // still read by its own columns.
    r.setRows(db::Rows(std::make_shared<QStringList>(first.columns()), rows));
    const Document doc = r.run();
    EXPECT_EQ(doc.texts(S("txt代號")), (QStringList{S("R1"), S("R2"), S("R3"), S("R1")}));
    EXPECT_EQ(doc.texts(S("txt金額")), (QStringList{S("1"), S("2"), S("3"), S("1")}));
}

TEST_F(ReportPagination, ArrayHandedOverPrintsOneLinePerRecord)
{
    Layout r(S("rpt陣列"));
    r.detail().height = 300;
    r.detail().addField(S("txt品名"), 0, 0, 2000, 300, S("品名"));
    r.detail().addField(S("txt數量"), 2000, 0, 1000, 300, S("數量")).setFormat(S("#,##0"));
    // Field index first, record index second.
    r.取得欲列印陣列資料(Array2D{{S("紙A"), S("紙B"), S("紙C")}, {1200, 5, QVariant()}}, {S("品名"), S("數量")});
    // The array keeps the shape it was handed over in: two fields of three records each, although
    // it prints as three lines.
    EXPECT_EQ(r.array().size(), 2u);
    EXPECT_EQ(r.array()[0].size(), 3u);
    const Document doc = r.run();
    EXPECT_EQ(doc.texts(S("txt品名")), QStringList({S("紙A"), S("紙B"), S("紙C")}));
    EXPECT_EQ(doc.texts(S("txt數量")), QStringList({S("1,200"), S("5")}));   // null prints nothing

    // Without names the fields are called by their index.
    Layout r2(S("rpt陣列2"));
    r2.detail().height = 300;
    r2.detail().addField(S("txt1"), 0, 0, 2000, 300, S("1"));
    // The index starts at 0, so field 1 is the second inner list.
    r2.取得欲列印陣列資料(std::vector<std::vector<QString>>{{S("x"), S("y")}, {S("甲"), S("乙")}});
    EXPECT_EQ(r2.run().texts(S("txt1")), QStringList({S("甲"), S("乙")}));
}

TEST_F(ReportPagination, WithoutDataTheDetailPrintsOnceAndWithEmptyDataNever)
{
    Layout r(S("rpt無資料"));
    r.detail().height = 300;
    r.detail().addLabel(S("lbl內容"), 0, 0, 2000, 300, S("本期損益"));
    // setRows() was not called at all, so a form made of labels still prints. An empty set of
    // rows, as below, gives no detail line.
    EXPECT_EQ(r.run().texts(S("lbl內容")).size(), 1);

    Listing empty;
    empty.setRows(rtest::makeRows({S("類別"), S("代號"), S("金額")}, {}));
    const Document doc = empty.run();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.texts(S("txt代號")).isEmpty());
    EXPECT_EQ(doc.pages[0].text(S("lbl標題")), S("測試清單"));
    // The page header and the report footer print even so, and a sum over no records is 0, not
    // blank.
    EXPECT_EQ(doc.pages[0].text(S("txt總計")), S("0"));
}

// One sheet to try. customW and customH are used with Paper::Custom only and are 0 otherwise;
// width and height are the sheet expected once the orientation is applied, in twips.
struct PaperCase {
    Paper paper;
    Orientation orientation;
    int customW, customH;
    double width, height;
};

class ReportPaper : public ::testing::TestWithParam<PaperCase> {};

TEST_P(ReportPaper, PaperSizeAndMarginsPlaceEverything)
{
    const PaperCase pc = GetParam();
    Layout r(S("rpt紙張"));
    r.pageSetup().paper = pc.paper;
    r.pageSetup().orientation = pc.orientation;
    if (pc.paper == Paper::Custom) r.pageSetup().setCustomPaper(pc.customW, pc.customH);
    // The order is left, top, right, bottom. Four different values would show any two of them
    // being mixed up.
    r.pageSetup().setMargins(400, 500, 200, 600);
    r.pageHeader().height = 300;
    r.pageHeader().addLabel(S("lbl"), 100, 50, 1000, 250, S("標題"));
    r.detail().height = 300;
    r.detail().addField(S("txt"), 0, 0, 1000, 300, S("代號"));
    std::vector<std::pair<QString, double>> recs(200, {S("A"), 0});
    r.setRows(catRows(recs));
    const Document doc = r.run();

    EXPECT_EQ(doc.paperSize(), QSizeF(pc.width, pc.height));
    const Page& p = doc.pages[0];
    // Left margin 400 + 100, top margin 500 + 50.
    EXPECT_EQ(p.find(S("lbl"))[0]->rect.topLeft(), QPointF(500, 550));
    // Lines per page follow the paper's height.
    const int perPage = int((pc.height - 500 - 600 - 300) / 300);
    EXPECT_EQ(p.find(S("txt")).size(), size_t(perPage));
    EXPECT_EQ(doc.pageCount(), (200 + perPage - 1) / perPage);
}

// Landscape swaps the two sides of A4, while a custom sheet wider than long stays portrait and
// keeps its sides as given.
INSTANTIATE_TEST_SUITE_P(
    Papers, ReportPaper,
    ::testing::Values(PaperCase{Paper::A4, Orientation::Portrait, 0, 0, 11906, 16838},
                      PaperCase{Paper::A4, Orientation::Landscape, 0, 0, 16838, 11906},
                      PaperCase{Paper::Letter, Orientation::Portrait, 0, 0, 12240, 15840},
                      PaperCase{Paper::Custom, Orientation::Portrait, 12240, 7920, 12240, 7920},   // half Letter
                      PaperCase{Paper::Custom, Orientation::Portrait, 12240, 5280, 12240, 5280}));

TEST_F(ReportPagination, ErrorsOfEventsAndUnknownFieldsReachTheCaller)
{
    Listing r;
    r.setRows(hundredRows());
    // Fails midway, with fifty records already handled: run() has to pass the exception on and not
    // return a partial document.
    r.detail().onFormat = [&r] {
        if (r.recordIndex() == 50) throw std::runtime_error("boom");
    };
    EXPECT_THROW(r.run(), std::runtime_error);

    Listing typo;
    // The rows have no column of this name. That must be an error, not a field that silently
    // prints empty.
    typo.control(S("txt代號")).dataField = S("代碼");
    typo.setRows(hundredRows());
    EXPECT_THROW(typo.run(), db::Error);
}

// A sub-report control runs its own layout in place and pushes what lies below it.
TEST_F(ReportPagination, SubReportGrowsWithItsRows)
{
    auto sub = std::make_shared<Layout>(S("rpt明細"));
    sub->detail().height = 250;
    sub->detail().addField(S("txt科目"), 0, 0, 2000, 250, S("代號"));
    sub->reportFooter().height = 250;
    // The report range covers the sub-report's own records, 1 + 2 + 3 + 4 = 10.
    sub->reportFooter().addField(S("txt小計"), 0, 0, 2000, 250, S("金額")).setSummary(SummaryFunc::Sum, SummaryRange::Report);
    sub->setRows(catRows({{S("A"), 1}, {S("A"), 2}, {S("A"), 3}, {S("A"), 4}}));

    Layout r(S("rpt主表"));
    r.detail().height = 600;
    // The control is designed 200 high, but the sub-layout needs 4 × 250 for its rows and 250 for
    // its footer, 1250 in all. The main layout has no rows set, so its detail, and the sub-report
    // with it, prints once.
    r.detail().addSubReport(S("srpt明細"), 1000, 100, 3000, 200).subReport = sub;
    r.detail().addLabel(S("lbl下"), 0, 400, 1000, 200, S("以下空白"));
    const Document doc = r.run();
    const Page& p = doc.pages[0];
    const auto rows = p.find(S("txt科目"));
    ASSERT_EQ(rows.size(), 4u);
    // The sub-layout's own margins do not count: its corner is the main band's origin plus the
    // control's 1000 and 100.
    EXPECT_EQ(rows[0]->rect.topLeft(), QPointF(1440 + 1000, 1440 + 100));
    EXPECT_EQ(rows[3]->rect.top(), 1440 + 100 + 750);
    EXPECT_EQ(p.text(S("txt小計")), S("10"));
    // The label's top of 400 lies below the control's designed lower edge of 300, so it moves by
    // the growth, 1250 - 200 = 1050.
    EXPECT_EQ(p.find(S("lbl下"))[0]->rect.top(), 1440 + 400 + (1250 - 200));
}

} // namespace
