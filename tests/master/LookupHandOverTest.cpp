// Every lookup opened from a field: found by code and by a part of the name, the choice handed
// back, Esc hands back nothing, a failed load reported under the window's own title.
#include "LookupFixture.h"
#include <gtest/gtest.h>

namespace lookup_hand_over_test {
using namespace lk;

namespace {

// Opens the lookup windows from a text field, drives each with the keyboard and checks what
// reaches the field and the caller. SetUp writes a few rows for every lookup, and the tests walk
// tables of window names, so a new window needs both rows and cases. The lambda given to openFrom
// runs while the window is modal and must close it with Enter or Esc, or the call doesn't return.
// What it sees is copied into locals and checked after the window has closed.
class LookupHandOver : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        // Both role flags are 0, and the three customer lookups are still expected to list these
        // parties.
        addCustomer(c(), S("C001"), S("大同紙業"), S("DT"), 0, 0);
        addCustomer(c(), S("C002"), S("永豐餘"), S("YFY"), 0, 0);
        addVendor(c(), S("V01"), S("正隆紙業"));
        // 永豐 also occurs in customer C002 and in the brand below, so a lookup that read the wrong
        // table would hand back another code.
        addVendor(c(), S("V02"), S("永豐"));
        addStaff(c(), S("S01"), S("王小明"));
        addStaff(c(), S("S02"), S("李大華"));
        addProduct(c(), S("A100"), S("銅版紙"), 10);
        addProduct(c(), S("B200"), S("道林紙"), 10);
        c().exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('001', '銅版紙'), ('002', '模造紙')"));
        addAccount(c(), S("1101"), S("現金"));
        addAccount(c(), S("4101"), S("銷貨收入"));
        // The account code 1101 is the fourth value the bank lookup hands back, checked below as
        // got(3).
        c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號, 會計科目代號) VALUES ('0001', '台灣銀行', '111', '1101')"));
        // The phrase lookup is searched by this category, not by code: the text 03-倉別 has to find
        // P1.
        c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES ('P1', '03-倉別', '總倉')"));
        c().exec(S("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('A', '永豐')"));
    }
};

TEST_F(LookupHandOver, FoundByCodeAndByNameAndHandedBackToTheField)
{
    struct Case {
        const char* window;
        const char* text;
        QStringList listed;   // codes listed for the text; the first is chosen
    };
    // Texts are whole codes, parts of codes or parts of names, and a part may sit inside the name,
    // as 同紙 in 大同紙業. For 現金 the first account lookup finds no code and lists all accounts, so 1101
    // is chosen as the first row and not as a match.
    for (const Case& k : {Case{"frm客戶輔助視窗", "C001", {S("C001")}}, Case{"frm客戶輔助視窗", "大同", {S("C001")}},
                          Case{"frm客戶輔助視窗1", "C002", {S("C002")}}, Case{"frm客戶輔助視窗1", "永豐", {S("C002")}},
                          Case{"frm客戶輔助視窗2", "C001", {S("C001")}}, Case{"frm客戶輔助視窗2", "同紙", {S("C001")}},
                          Case{"frm廠商輔助視窗", "V02", {S("V02")}}, Case{"frm廠商輔助視窗", "正隆", {S("V01")}},
                          Case{"frm人員輔助視窗", "S02", {S("S02")}}, Case{"frm人員輔助視窗", "小明", {S("S01")}},
                          Case{"frm紙品輔助視窗", "B200", {S("B200")}}, Case{"frm紙品輔助視窗", "銅版", {S("A100")}},
                          Case{"frm紙品輔助視窗1", "A100", {S("A100")}}, Case{"frm紙品輔助視窗1", "道林", {S("B200")}},
                          Case{"frm紙類輔助視窗", "002", {S("002")}}, Case{"frm紙類輔助視窗", "銅版", {S("001")}},
                          Case{"frm會計科目輔助視窗", "41", {S("4101")}},
                          Case{"frm會計科目輔助視窗", "現金", {S("1101"), S("4101")}},   // names are not searched
                          Case{"frm會計輔助視窗", "1101", {S("1101")}}, Case{"frm會計輔助視窗", "銷貨", {S("4101")}},
                          Case{"frm片語輔助視窗", "03-倉別", {S("P1")}}}) {
        QStringList shown;
        field->setText(S(k.text));
        const bool chosen = openFrom(S(k.window), [&](QWidget* w) {
            shown = listed(w);
            // No row is set before Enter, so this also requires the window to open with its first
            // row current.
            ui::key(gridOf(w), Qt::Key_Return);
        });
        EXPECT_EQ(shown, k.listed) << k.window << " " << k.text;
        EXPECT_TRUE(chosen) << k.window << " " << k.text;
        EXPECT_EQ(field->text(), k.listed.value(0)) << k.window << " " << k.text;
    }
    // The bank lookup shows name and account number, and hands back the hidden code.
    EXPECT_TRUE(choose(S("frm銀行輔助視窗"), S("")));
    // openFrom puts value 0 of the choice into the field, here a code the grid doesn't show.
    EXPECT_EQ(field->text(), S("0001"));
    EXPECT_EQ(got(3), S("1101"));
    // The brand lookup hands back the name: products store their brand by name.
    field->clear();
    // The text matches no brand, yet a row must be there to choose: this lookup doesn't narrow its
    // list to the field's text.
    EXPECT_TRUE(choose(S("frm紙品廠牌輔助視窗"), S("whatever")));
    EXPECT_EQ(field->text(), S("永豐"));
}

TEST_F(LookupHandOver, EscHandsBackNothingAndLeavesTheFieldAlone)
{
    for (const char* window : {"frm客戶輔助視窗", "frm客戶輔助視窗1", "frm客戶輔助視窗2", "frm廠商輔助視窗", "frm人員輔助視窗",
                               "frm銀行輔助視窗", "frm片語輔助視窗", "frm紙品輔助視窗", "frm紙品輔助視窗1", "frm紙類輔助視窗",
                               "frm紙品廠牌輔助視窗", "frm會計科目輔助視窗", "frm會計輔助視窗"}) {
        field->setText(S(""));
        int rows = 0;
        const bool chosen = openFrom(S(window), [&](QWidget* w) {
            rows = gridOf(w)->dataRows();
            ui::key(gridOf(w), Qt::Key_Escape);
        });
        EXPECT_FALSE(chosen) << window;
        // Without a listed row Esc would prove little, as there would be nothing to hand back
        // anyway.
        EXPECT_GT(rows, 0) << window;
        EXPECT_TRUE(field->text().isEmpty()) << window;
        // openFrom overwrites the last choice even when there is none, so nothing from the window
        // before can linger here.
        EXPECT_TRUE(picked.values.isEmpty()) << window;
    }
}

// Renaming the table away makes the window's query fail while the rest of the database stays
// usable. The window must then show an empty list and still take the Esc that closes it.
TEST_F(LookupHandOver, AFailedLoadIsReportedUnderTheWindowsTitleAndTheWindowStaysOpen)
{
    struct Case {
        const char* window;
        const char* table;
        const char* title;
    };
    for (const Case& k : {Case{"frm客戶輔助視窗", "客戶資料", "取得所有客戶資料錯誤"},
                          Case{"frm客戶輔助視窗1", "客戶資料", "取得所有客戶資料錯誤"},
                          Case{"frm客戶輔助視窗2", "客戶資料", "取得所有客戶資料錯誤"},
                          Case{"frm廠商輔助視窗", "廠商資料", "取得所有廠商資料錯誤"},
                          Case{"frm人員輔助視窗", "人員資料", "取得所有人員資料錯誤"},
                          Case{"frm銀行輔助視窗", "銀行資料", "取得所有銀行資料錯誤"},
                          Case{"frm片語輔助視窗", "片語資料", "取得所有片語資料錯誤"},
                          Case{"frm紙品輔助視窗", "紙品資料", "取得所有紙品資料錯誤"},
                          Case{"frm紙品輔助視窗1", "紙品資料", "取得所有紙品資料錯誤"},
                          Case{"frm紙類輔助視窗", "紙品類別資料", "取得所有紙類料錯誤"},
                          Case{"frm紙品廠牌輔助視窗", "紙品廠牌資料", "取得所有廠牌資料錯誤"},
                          Case{"frm會計科目輔助視窗", "會計科目資料", "取得所有會計目科資料錯誤"},
                          Case{"frm會計輔助視窗", "會計科目資料", "取得所有會計科目資料錯誤"}}) {
        const QString table = S(k.table), gone = table + S("_gone");
        c().execScript(S("ALTER TABLE %1 RENAME TO %2").arg(table, gone));
        // Drops the messages of earlier windows, so that the count of 1 below belongs to this one.
        rec.clear();
        bool open = false;
        // Starts at -1 so that an empty list, 0, can be told from a lambda that never ran.
        int rows = -1;
        const bool chosen = openFrom(S(k.window), [&](QWidget* w) {
            open = w->isVisible() && w->isEnabled();
            rows = gridOf(w)->dataRows();
            ui::key(gridOf(w), Qt::Key_Escape);
        });
        // The table gets its name back before any check: the ASSERT below may leave the test, and
        // the next case may need the same table, as the three customer lookups do.
        c().execScript(S("ALTER TABLE %1 RENAME TO %2").arg(gone, table));
        EXPECT_FALSE(chosen) << k.window;
        EXPECT_TRUE(open) << k.window;
        EXPECT_EQ(rows, 0) << k.window;
        // Fatal, because rec.last() below needs a recorded message.
        ASSERT_EQ(rec.count(), 1) << k.window;
        EXPECT_EQ(rec.last().title, S(k.title));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical) << k.window;
    }
}

// The number of columns counts hidden ones too, since their values are handed over with the
// choice. The bank lookup has 4 columns and shows 2; the product lookup with stock has 34 and
// shows 11.
TEST_F(LookupHandOver, EachLookupShowsItsCaptionAndColumns)
{
    struct Case {
        const char* window;
        const char* caption;
        const char* text;
        int columns;
        QStringList shown;
    };
    // The nine headings both product lookups begin with; one adds stock and consigned quantity,
    // the other stock alone.
    const QStringList product{S("紙品代號"), S("紙品名稱"), S("長"), S("寬"), S("廠牌"), S("單位"), S("基重"), S("令重"), S("重量")};
    for (const Case& k :
         {Case{"frm客戶輔助視窗", "客戶輔助視窗", "", 18, {S("客戶代號"), S("客戶簡稱"), S("聯絡電話")}},
          Case{"frm客戶輔助視窗1", "客戶輔助視窗", "", 11, {S("客戶代號"), S("客戶簡稱"), S("聯絡電話"), S("聯絡人"), S("送貨地址")}},
          Case{"frm客戶輔助視窗2", "客戶輔助視窗", "", 17, {S("客戶代號"), S("客戶簡稱"), S("聯絡電話")}},
          Case{"frm廠商輔助視窗", "廠商輔助視窗", "", 13, {S("廠商代號"), S("廠商簡稱")}},
          Case{"frm人員輔助視窗", "人員輔助視窗", "", 2, {S("人員代號"), S("姓名")}},
          Case{"frm銀行輔助視窗", "銀行輔助視窗", "", 4, {S("銀行名稱"), S("帳號")}},
          Case{"frm片語輔助視窗", "片語輔助視窗", "03-倉別", 3, {S("代號"), S("內容"), S("備註")}},
          Case{"frm紙品輔助視窗", "紙品輔助視窗", "", 34, product + QStringList{S("目前庫存"), S("寄庫數量")}},
          Case{"frm紙品輔助視窗1", "紙品輔助視窗", "", 32, product + QStringList{S("庫存")}},
          Case{"frm紙類輔助視窗", "紙類輔助視窗", "", 2, {S("代號"), S("類別")}},
          Case{"frm紙品廠牌輔助視窗", "紙品廠牌輔助視窗", "", 1, {S("名稱")}},
          Case{"frm會計科目輔助視窗", "會計科目輔助視窗", "", 5, {S("會計科目"), S("科目名稱")}},
          Case{"frm會計輔助視窗", "會計輔助視窗", "", 2, {S("會計科目"), S("科目名稱")}}}) {
        QString caption, status;
        int columns = 0;
        QStringList shown;
        field->setText(S(k.text));
        openFrom(S(k.window), [&](QWidget* w) {
            caption = w->windowTitle();
            // Read inside the lambda, while the window is still open.
            status = ui::find<QStatusBar>(w, S("StatusBar1"))->currentMessage();
            ResultGrid* g = gridOf(w);
            columns = g->cols();
            // A column of zero width counts as not shown, just like a hidden one. Headings are
            // gathered from left to right, so the comparison checks their order as well.
            for (int col = 0; col < g->cols(); ++col)
                if (!g->isColumnHidden(col) && g->columnWidth(col) > 0) shown << g->heading(col);
            ui::key(g, Qt::Key_Escape);
        });
        EXPECT_EQ(caption, S(k.caption)) << k.window;
        EXPECT_EQ(status, S("選取時請按[ENTER]或滑鼠右鍵一下!!")) << k.window;
        EXPECT_EQ(columns, k.columns) << k.window;
        EXPECT_EQ(shown, k.shown) << k.window;
    }
}

} // namespace

} // namespace lookup_hand_over_test
