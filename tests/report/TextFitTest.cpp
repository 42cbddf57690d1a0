// The page model's check that every text fits the box it prints in.
#include "TestData.h"
#include "report/NoteBoxes.h"
#include "report/Report.h"
#include <QFontMetricsF>
#include <array>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace report;

namespace {

// One detail line holding one field of the given box, text, alignment and wrapping.
Document onePage(int left, int width, int height, const QString& text, Qt::Alignment align, bool wrap = false)
{
    Layout l(S("rpt測試"));
    l.pageSetup().setMargins(720, 720, 720, 720);
    l.detail().height = std::max(height, 300);
    l.detail().addField(S("txt欄"), left, 0, width, height, S("欄")).setFont(S("新細明體"), 12).setAlign(align).wordWrap = wrap;
    l.setRows(rtest::makeRows({S("欄")}, {{text}}));
    return l.run();
}

// A single line somewhat wider than its box prints narrowed to the box, whole; one far wider, and
// wrapped text, are cut.
TEST(ReportTextFit, TextsWiderThanTheirBoxOrPastThePaperAreReported)
{
    installFontSubstitutions();
    struct Case {
        const char* what;
        int left, width, height;
        const char* text;
        Qt::Alignment align;
        bool wrap, cut, narrowed;
    } cases[] = {
        {"a full date in a wide box", 0, 1400, 300, "115/12/31", Qt::AlignLeft, false, false, false},
        {"a full date narrowed to its box", 0, 900, 300, "115/12/31", Qt::AlignLeft, false, false, true},
        {"a full date in a third of its width loses its last digits", 0, 300, 300, "115/12/31", Qt::AlignLeft, false, true, false},
        {"a right-aligned amount narrowed to its box", 0, 900, 300, "99,999,999", Qt::AlignRight, false, false, true},
        {"a right-aligned amount loses its first digits", 0, 350, 300, "99,999,999", Qt::AlignRight, false, true, false},
        {"a ten-character name narrowed to a box of four", 0, 1000, 300, "大華紙業股份有限公司", Qt::AlignLeft, false, false, true},
        {"a centred caption cut at both sides", 0, 250, 300, "頁　　次：", Qt::AlignHCenter, false, true, false},
        {"a single line taller box is fine", 0, 3000, 100, "總計", Qt::AlignLeft, false, false, false},
        {"wrapped text that needs three lines in a one-line box", 0, 1300, 300, "說明 說明 說明 說明 說明 說明", Qt::AlignLeft, true, true, false},
        {"wrapped text with room to wrap", 0, 1300, 1200, "說明 說明 說明 說明 說明 說明", Qt::AlignLeft, true, false, false},
        {"a box reaching past the paper's printable width", 10000, 1400, 300, "115/12/31", Qt::AlignRight, false, true, false},
        {"a wide box whose short text stays on the page", 9000, 3000, 300, "115/12/31", Qt::AlignLeft, false, false, false},
    };
    for (const Case& c : cases) {
        const Document doc = onePage(c.left, c.width, c.height, S(c.text), c.align | Qt::AlignTop, c.wrap);
        const QStringList cut = doc.cutTexts();
        EXPECT_EQ(!cut.isEmpty(), c.cut) << c.what << ": " << cut.join(S("; ")).toStdString();
        if (c.cut && !cut.isEmpty()) EXPECT_TRUE(cut.first().contains(S("txt欄"))) << cut.first().toStdString();
        const std::vector<const Item*> items = doc.pages.at(0).find(S("txt欄"));
        ASSERT_EQ(items.size(), 1u) << c.what;
        const TextFit fit = measureText(*items[0]);
        EXPECT_EQ(fit.narrowed < 1, c.narrowed) << c.what << ": " << fit.narrowed;
        // Narrowed, it lies inside its box.
        if (c.narrowed) EXPECT_LE(fit.needed.right(), items[0]->rect.right() + 1) << c.what;
    }
}

// A line narrowed to its box is painted inside it, across its width, whatever its alignment.
TEST(ReportTextFit, ANarrowedLineIsPaintedWholeInsideItsBox)
{
    installFontSubstitutions();
    for (const Qt::Alignment align : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter}) {
        const Document doc = onePage(1000, 1000, 300, S("大華紙業股份有限公司"), align | Qt::AlignTop);
        const QRectF box = doc.pages.at(0).find(S("txt欄")).at(0)->rect;
        // One pixel per five twips, the box's line at the top.
        QImage image(1000, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(0.2, 0.2);
        p.translate(0, -box.top() + 100);
        paintPage(p, doc.pages.at(0));
        p.end();
        int first = image.width(), last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        SCOPED_TRACE(int(align));
        EXPECT_GE(first, box.left() / 5 - 2);
        EXPECT_LE(last, box.right() / 5 + 2);
        EXPECT_GT(last - first, box.width() / 5 * 0.9);
    }
}

// A note's text too long for its box prints smaller on the line its neighbours stand on (their
// baselines equal), and the next row's short text takes its box's own size and place again.
TEST(ReportTextFit, AShrunkNoteTextKeepsItsNeighboursBaseline)
{
    installFontSubstitutions();
    const std::vector<NoteBox> boxes = {{"fld廠牌", 0, 0, 1000, 300, 12}, {"fld規格", 1000, 0, 900, 300, 12}};
    Layout l(S("rpt測試"));
    l.pageSetup().setMargins(720, 720, 720, 720);
    l.detail().height = 400;
    AddNoteBoxes(l.detail(), boxes);
    l.setRows(rtest::makeRows({S("廠牌"), S("規格")}, {{S("永豐"), S("31.25*43.75(長裁)")}, {S("永豐"), S("31*43")}}));
    l.detail().onFormat = [&] {
        l.detail().find(S("fld廠牌"))->text = l.record().text(0);
        l.detail().find(S("fld規格"))->text = l.record().text(1);
        RestoreNoteSizes(l.detail(), boxes);
        ShrinkNoteTexts(l.detail());
    };
    const Document doc = l.run();
    const std::vector<const Item*> brands = doc.pages.at(0).find(S("fld廠牌"));
    const std::vector<const Item*> sizes = doc.pages.at(0).find(S("fld規格"));
    ASSERT_EQ(sizes.size(), 2u);
    const auto baseline = [](const Item& it) { return it.rect.top() + QFontMetricsF(qtFont(it.font)).ascent(); };
    EXPECT_LT(sizes[0]->font.size, 12);
    EXPECT_NEAR(baseline(*sizes[0]), baseline(*brands[0]), 1);
    EXPECT_EQ(sizes[1]->font.size, 12);
    EXPECT_EQ(sizes[1]->rect.top() - brands[1]->rect.top(), 0);
    EXPECT_EQ(sizes[1]->rect.height(), 300);
}

// A rule crossing a text, or closer to its ink than a sixteenth of its size, touches it; the rule
// of the box's own side does not (the text keeps an eighth of its size inside its box).
TEST(ReportTextFit, ARuleCrossingOrHuggingATextTouchesIt)
{
    installFontSubstitutions();
    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        bool touches;
    } cases[] = {
        {"the box's left side", 1000, 0, 1000, 300, false},
        {"a little inside the box", 1020, 0, 1020, 300, true},
        {"through the text", 1200, 0, 1200, 300, true},
        {"the box's right side, beyond the text", 2000, 0, 2000, 300, false},
        {"a rule along the text's foot", 900, 250, 2100, 250, true},
        {"a rule below the box", 900, 330, 2100, 330, false},
    };
    for (const Case& c : cases) {
        Layout l(S("rpt測試"));
        l.pageSetup().setMargins(720, 720, 720, 720);
        l.detail().height = 400;
        l.detail().addField(S("txt欄"), 1000, 0, 1000, 300, S("欄")).setFont(S("新細明體"), 12);
        l.detail().addLine(S("lin線"), c.x1, c.y1, c.x2, c.y2);
        l.setRows(rtest::makeRows({S("欄")}, {{S("大華紙業")}}));
        const QStringList touching = l.run().touchingTexts();
        EXPECT_EQ(!touching.isEmpty(), c.touches) << c.what << ": " << touching.join(S("; ")).toStdString();
    }
}

} // namespace

namespace {

struct Box {
    int left, width;
    Qt::Alignment align;
    int top = 0, height = 300;
};

// One detail band of three single-line fields at the given boxes; the boxes they print in.
std::vector<QRectF> placedBoxes(const std::array<Box, 3>& boxes)
{
    Layout l(S("rpt測試"));
    l.pageSetup().setMargins(0, 720, 720, 720);
    l.detail().height = 1500;
    const QStringList names = {S("txt甲"), S("txt乙"), S("txt丙")};
    for (int i = 0; i < 3; ++i) {
        const Box& b = boxes[size_t(i)];
        l.detail().addField(names[i], b.left, b.top, b.width, b.height, names[i]).setAlign(b.align | Qt::AlignTop);
    }
    l.setRows(rtest::makeRows(names, {{S("12"), S("34"), S("56")}}));
    const Document doc = l.run();
    std::vector<QRectF> out;
    for (const QString& n : names) {
        const std::vector<const Item*> items = doc.pages.at(0).find(n);
        out.push_back(items.size() == 1 ? items[0]->rect : QRectF());
    }
    return out;
}

} // namespace

// A box reaching over a neighbour's begins ends where the neighbour begins (aligned right: begins
// where it ends); boxes standing in columns, or touching, print as they were made, however many.
TEST(ReportTextFit, ABoxReachingOverItsNeighbourEndsWhereTheNeighbourBegins)
{
    installFontSubstitutions();
    const Qt::Alignment L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;
    struct Case {
        const char* what;
        std::array<Box, 3> boxes;
        std::array<std::pair<int, int>, 3> placed;   // left, right
    } cases[] = {
        {"columns apart", {{{0, 900, L}, {1000, 900, R}, {2000, 900, L}}}, {{{0, 900}, {1000, 1900}, {2000, 2900}}}},
        {"columns touching", {{{0, 1000, L}, {1000, 1000, R}, {2000, 1000, C}}}, {{{0, 1000}, {1000, 2000}, {2000, 3000}}}},
        {"a left-aligned box over the next", {{{0, 3000, L}, {2000, 900, L}, {4000, 900, L}}}, {{{0, 2000}, {2000, 2900}, {4000, 4900}}}},
        {"a right-aligned box over the one before", {{{0, 1500, R}, {1000, 3000, R}, {5000, 900, L}}}, {{{0, 1500}, {1500, 4000}, {5000, 5900}}}},
        {"a box over two that begin inside it", {{{1000, 900, L}, {0, 2400, L}, {500, 400, C}}}, {{{1000, 1900}, {0, 500}, {500, 900}}}},
        {"a box over one beyond its neighbour", {{{0, 4000, L}, {1000, 200, C}, {3000, 900, L}}}, {{{0, 3000}, {1000, 1200}, {3000, 3900}}}},
        {"a neighbour within the box's first third", {{{0, 3000, L}, {900, 900, C}, {5000, 900, L}}}, {{{0, 3000}, {900, 1800}, {5000, 5900}}}},
    };
    for (const Case& c : cases) {
        const std::vector<QRectF> got = placedBoxes(c.boxes);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(got[i].left(), c.placed[i].first) << c.what << ", box " << i;
            EXPECT_EQ(got[i].right(), c.placed[i].second) << c.what << ", box " << i;
        }
    }
}

// Only boxes side by side reach over each other: one overlapping its neighbour by half the lower
// one's height, whichever starts higher or is taller; one further below or above keeps its width.
TEST(ReportTextFit, OnlyABoxBesideItsNeighbourEndsWhereTheNeighbourBegins)
{
    installFontSubstitutions();
    const Qt::Alignment L = Qt::AlignLeft, R = Qt::AlignRight;
    struct Case {
        const char* what;
        std::array<Box, 3> boxes;
        std::array<std::pair<int, int>, 3> placed;   // left, right
    } cases[] = {
        {"a neighbour half a line lower", {{{0, 3000, L}, {2000, 900, L, 150}, {5000, 900, L}}}, {{{0, 2000}, {2000, 2900}, {5000, 5900}}}},
        {"a neighbour more than half a line lower", {{{0, 3000, L}, {2000, 900, L, 160}, {5000, 900, L}}}, {{{0, 3000}, {2000, 2900}, {5000, 5900}}}},
        {"a neighbour on the line below", {{{0, 3000, L}, {2000, 900, L, 600}, {5000, 900, L}}}, {{{0, 3000}, {2000, 2900}, {5000, 5900}}}},
        {"a tall box beside a line at its foot", {{{0, 3000, L, 0, 900}, {2000, 900, L, 600}, {5000, 900, L}}}, {{{0, 2000}, {2000, 2900}, {5000, 5900}}}},
        {"a line beside a tall box begun above it", {{{2000, 900, L, 600}, {0, 3000, L, 0, 900}, {2500, 900, L, 1200}}}, {{{2000, 2900}, {0, 2000}, {2500, 3400}}}},
        // The higher box is placed first and ends where the lower one begins; the lower one then
        // has nothing to its left to end at.
        {"a right-aligned box half a line below the one it reaches over", {{{1000, 3000, R, 300}, {0, 1500, L, 150}, {5000, 900, L}}},
         {{{1000, 4000}, {0, 1000}, {5000, 5900}}}},
        {"the line below keeps its width", {{{0, 3000, L}, {2000, 900, L}, {0, 3000, L, 300}}}, {{{0, 2000}, {2000, 2900}, {0, 3000}}}},
    };
    for (const Case& c : cases) {
        const std::vector<QRectF> got = placedBoxes(c.boxes);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(got[i].left(), c.placed[i].first) << c.what << ", box " << i;
            EXPECT_EQ(got[i].right(), c.placed[i].second) << c.what << ", box " << i;
        }
    }
}
