// The page model's check that every text fits the box it prints in.
#include "TestData.h"
#include "report/Report.h"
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

} // namespace
