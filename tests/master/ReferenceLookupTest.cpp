// The staff, bank and phrase lookups driven from a field.
#include "LookupFixture.h"
#include <gtest/gtest.h>

namespace reference_lookup_test {
using namespace lk;

namespace {

// Drives the staff, bank and phrase lookup windows and checks what they list and what they hand
// back. Each test inserts its rows, then reads a window's list through listFor or picks from it
// through choose; the bank test opens the window itself to control the mouse. A picked staff or
// bank code lands in field, and further values are read through got.
class ReferenceLookup : public LookupTest {};

TEST_F(ReferenceLookup, TheDepartmentNarrowsBothStaffLists)
{
    addStaff(c(), S("S01"), S("王小明"), S("業務"));
    addStaff(c(), S("S02"), S("李大華"), S("運送部"));
    addStaff(c(), S("S03"), S("陳運"), S("運送"), S("1100101"));
    addStaff(c(), S("S04"), S("林司機"), S("運送"));
    // 運送 also takes in S02's 運送部, so the department matches by part, not by equality.
    request.dept = S("運送");
    EXPECT_EQ(listFor(S("frm人員輔助視窗"), S("王")), (QStringList{S("S02"), S("S04")})) << "nobody matches: the department";
    EXPECT_EQ(listFor(S("frm人員輔助視窗"), S("司機")), QStringList{S("S04")});
    request.dept.clear();
    EXPECT_EQ(listFor(S("frm人員輔助視窗"), S("王")), QStringList{S("S01")});
    // 陳 fits only S03, who has left, so the search finds nobody and falls back to everyone still
    // listed.
    EXPECT_EQ(listFor(S("frm人員輔助視窗"), S("陳")), (QStringList{S("S01"), S("S02"), S("S04")}))
        << "who has left is never listed";
    ASSERT_TRUE(choose(S("frm人員輔助視窗"), S("李"), 1));
    EXPECT_EQ(field->text(), S("S02"));
    EXPECT_EQ(got(1), S("李大華"));
    EXPECT_TRUE(got(2).isEmpty());
}

TEST_F(ReferenceLookup, BanksAreChosenByEnterOrTheRightButtonNotByADoubleClick)
{
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號, 會計科目代號) VALUES ('0001', '台灣銀行', '111', '1101')"));
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號, 會計科目代號) VALUES ('0002', '土地銀行', '222', '1102')"));
    bool openAfterDoubleClick = false;
    field->setText(S("土地"));   // ignored: every bank is listed
    const bool chosen = openFrom(S("frm銀行輔助視窗"), [&](QWidget* w) {
        ResultGrid* g = gridOf(w);
        EXPECT_EQ(listed(w, 1), (QStringList{S("台灣銀行"), S("土地銀行")}));
        const QPoint second = g->visualRect(g->model()->index(1, 1)).center();
        // Aimed at the same bank as the right button below, so only the visibility read next tells
        // which of the two chose it.
        ui::doubleClickCell(g, g->model()->index(1, 1));
        openAfterDoubleClick = w->isVisible();
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, second);
    });
    EXPECT_TRUE(openAfterDoubleClick);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(field->text(), S("0002"));
    EXPECT_EQ(got(1), S("土地銀行"));
    EXPECT_EQ(got(2), S("222"));
    EXPECT_EQ(got(3), S("1102"));
}

TEST_F(ReferenceLookup, PhrasesOfTheCategoryInTheSearchText)
{
    // W2 goes in before W1, so the list expected below proves code order, not insertion order.
    for (const auto& [code, category, content] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"W2", "03-倉別", "二倉"}, {"W1", "03-倉別", "總倉"}, {"K1", "04-包裝方式", "令包"}})
        c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, ?, ?, '常用')"), {S(code), S(category), S(content)});
    EXPECT_EQ(listFor(S("frm片語輔助視窗"), S("03-倉別"), 1), (QStringList{S("總倉"), S("二倉")}));
    // Unlike the staff list, an unmatched category has no fallback.
    EXPECT_TRUE(listFor(S("frm片語輔助視窗"), S("05-無此類別")).isEmpty());
    ASSERT_TRUE(choose(S("frm片語輔助視窗"), S("04-包裝方式")));
    EXPECT_EQ(got(1), S("令包"));
    EXPECT_EQ(got(2), S("常用"));
}

} // namespace

} // namespace reference_lookup_test
