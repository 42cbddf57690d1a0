// The page model's check that every text fits the box it prints in.
#include "TestData.h"
#include "report/Report.h"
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

TEST(ReportTextFit, TextsWiderThanTheirBoxOrPastThePaperAreReported)
{
    installFontSubstitutions();
    struct Case {
        const char* what;
        int left, width, height;
        const char* text;
        Qt::Alignment align;
        bool wrap, cut;
    } cases[] = {
        {"a full date in a wide box", 0, 1400, 300, "115/12/31", Qt::AlignLeft, false, false},
        {"a full date loses its last digit", 0, 900, 300, "115/12/31", Qt::AlignLeft, false, true},
        {"a right-aligned amount loses its first digits", 0, 900, 300, "99,999,999", Qt::AlignRight, false, true},
        {"a centred caption cut at both sides", 0, 500, 300, "頁　　次：", Qt::AlignHCenter, false, true},
        {"a single line taller box is fine", 0, 3000, 100, "總計", Qt::AlignLeft, false, false},
        {"wrapped text that needs three lines in a one-line box", 0, 1300, 300, "說明 說明 說明 說明 說明 說明", Qt::AlignLeft, true, true},
        {"wrapped text with room to wrap", 0, 1300, 1200, "說明 說明 說明 說明 說明 說明", Qt::AlignLeft, true, false},
        {"a box reaching past the paper's printable width", 10000, 1400, 300, "115/12/31", Qt::AlignRight, false, true},
        {"a wide box whose short text stays on the page", 9000, 3000, 300, "115/12/31", Qt::AlignLeft, false, false},
    };
    for (const Case& c : cases) {
        const Document doc = onePage(c.left, c.width, c.height, S(c.text), c.align | Qt::AlignTop, c.wrap);
        const QStringList cut = doc.cutTexts();
        EXPECT_EQ(!cut.isEmpty(), c.cut) << c.what << ": " << cut.join(S("; ")).toStdString();
        if (c.cut && !cut.isEmpty()) EXPECT_TRUE(cut.first().contains(S("txt欄"))) << cut.first().toStdString();
    }
}

} // namespace
