// The prior-period open amounts window, opened by name as sales and purchase entry open it: the
// party's open months and their total, choosing a row, and a failed read said, never shown as 0.
#include "DbFixture.h"
#include "MessageRecorder.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/ResultGrid.h"
#include "finance/Forms.h"
#include "finance/frm前期未收.h"
#include <QLabel>
#include <QScreen>
#include <memory>

namespace {

class PriorOpenAmounts : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (!hasForm(S("frm前期未收"))) registerFinanceForms();
        c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES ('V1', '永豐'), ('V2', '正隆')"));
        c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C1', '甲紙行')"));
        struct Doc {
            const char *table, *number, *partyColumn, *party, *monthColumn, *month;
            double total;
        };
        for (const Doc& d : {Doc{"進料入庫資料", "I1", "廠商代號", "V1", "付款年月", "11302", 2500.5},
                             Doc{"進料入庫資料", "I2", "廠商代號", "V1", "付款年月", "11301", 5000},
                             Doc{"進料入庫資料", "I3", "廠商代號", "V1", "付款年月", "11303", 0},
                             Doc{"進料入庫資料", "I4", "廠商代號", "V2", "付款年月", "11301", 700},
                             Doc{"銷貨出庫資料", "B1", "客戶代號", "C1", "請款年月", "11301", 1200},
                             Doc{"銷貨出庫資料", "B2", "客戶代號", "C1", "請款年月", "11302", -800}})
            c().exec(S("INSERT INTO %1 (%2, %3, %4, 總計, 稅額, 稅後金額) VALUES (?, ?, ?, ?, 0, ?)")
                         .arg(S(d.table), d.table == std::string("進料入庫資料") ? S("入庫單號") : S("出庫單號"), S(d.partyColumn),
                              S(d.monthColumn)),
                     {S(d.number), S(d.party), S(d.month), d.total, d.total});
    }
    std::unique_ptr<frm前期未收> show(const char* mode, const char* party)
    {
        std::unique_ptr<frm前期未收> w(dynamic_cast<frm前期未收*>(createForm(S("frm前期未收"), OpenRequest{.key = S(party), .mode = S(mode)})));
        EXPECT_TRUE(w);
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        ui::settle();
        return w;
    }
    QStringList listed(frm前期未收& w)
    {
        QStringList out{w.grid()->heading(0) + S(" ") + w.grid()->heading(1)};
        for (int r = 1; r <= w.grid()->dataRows(); ++r) out << w.grid()->rowTexts(r).join(S(" "));
        return out;
    }
    MessageRecorder rec;
};

TEST_F(PriorOpenAmounts, ListsTheOpenMonthsOfEachModeWithTheirTotal)
{
    struct Case {
        const char *mode, *party;
        QStringList rows;
        const char* total;
    };
    for (const Case& k : {Case{"前期未付", "V1", {S("付款年月 未付金額"), S("11301 5000"), S("11302 2500.5")}, "7500.5"},
                          Case{"前期未收", "C1", {S("請款年月 未收金額"), S("11301 1200"), S("11302 -800")}, "400"},
                          Case{"前期未收", "C9", {S("請款年月 未收金額")}, "0"}}) {
        SCOPED_TRACE(k.party);
        auto w = show(k.mode, k.party);
        EXPECT_EQ(w->windowTitle(), S(k.mode));
        EXPECT_EQ(listed(*w), k.rows);
        EXPECT_EQ(w->totalLabel()->text(), S(k.total));
    }
    EXPECT_TRUE(rec.empty());
}

// A month whose documents cancel out is not listed, whatever the binary noise of their sum; a month
// of fractions lists the amount as its figures add up, and a cent left open still counts.
TEST_F(PriorOpenAmounts, AMonthWhoseDocumentsCancelOutIsNotListed)
{
    c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 廠商代號, 付款年月, 單別, 總計, 稅額, 稅後金額) VALUES "
               "('J1', 'V2', '11304', '進貨', 0.1, 0, 0.1), ('J2', 'V2', '11304', '進貨', 0.2, 0, 0.2), "
               "('J3', 'V2', '11304', '退貨', -0.3, 0, -0.3), "
               "('J4', 'V2', '11305', '進貨', 0.1, 0, 0.1), ('J5', 'V2', '11305', '進貨', 0.2, 0, 0.2), "
               "('J6', 'V2', '11306', '進貨', 0.1, 0, 0.1), ('J7', 'V2', '11306', '進貨', 0.2, 0, 0.2), "
               "('J8', 'V2', '11306', '退貨', -0.29, 0, -0.29)"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月, 總計, 稅額, 稅後金額) VALUES "
               "('B3', 'C1', '11303', 0.7, 0, 0.7), ('B4', 'C1', '11303', 0.1, 0, 0.1), ('B5', 'C1', '11303', -0.8, 0, -0.8)"));
    ASSERT_NE(db::jetVal(c().scalar(S("SELECT 未付金額 FROM 每月付款 WHERE 廠商代號 = 'V2' AND 付款年月 = '11304'"))), 0.0);
    ASSERT_NE(db::jetVal(c().scalar(S("SELECT 未收金額 FROM 每月請款 WHERE 客戶代號 = 'C1' AND 請款年月 = '11303'"))), 0.0);
    auto w = show("前期未付", "V2");
    EXPECT_EQ(listed(*w), (QStringList{S("付款年月 未付金額"), S("11301 700"), S("11305 0.3"), S("11306 0.01")}));
    EXPECT_EQ(w->totalLabel()->text(), S("700.31"));
    auto k = show("前期未收", "C1");
    EXPECT_EQ(listed(*k), (QStringList{S("請款年月 未收金額"), S("11301 1200"), S("11302 -800")}));
    EXPECT_EQ(k->totalLabel()->text(), S("400"));
    EXPECT_TRUE(rec.empty());
}

// A total of sixteen digits is written out in its digits, as every plain figure of the program.
TEST_F(PriorOpenAmounts, ALargeTotalIsWrittenInItsDigits)
{
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月, 總計, 稅額, 稅後金額) VALUES "
               "('B6', 'C1', '11304', 9999999999999000, 0, 9999999999999000)"));
    auto w = show("前期未收", "C1");
    EXPECT_EQ(w->totalLabel()->text(), S("9999999999999400"));   // 9 999 999 999 999 000 + 1200 - 800
    EXPECT_TRUE(rec.empty());
}

TEST_F(PriorOpenAmounts, EnterChoosesTheCurrentMonthAndCloses)
{
    auto w = show("前期未付", "V1");
    w->grid()->setRow(2);
    ui::key(w->grid(), Qt::Key_Return);
    ASSERT_TRUE(w->choice());
    EXPECT_EQ(w->choice()->values, QStringList({S("11302"), S("2500.5")}));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(PriorOpenAmounts, AFailedReadIsSaidUnderTheModesTitle)
{
    c().exec(S("DROP VIEW 每月付款"));
    auto w = show("前期未付", "V1");
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("依廠商代號取得未付金額錯誤"));
    EXPECT_EQ(w->totalLabel()->text(), QString());
    EXPECT_TRUE(w->isVisible());
}

} // namespace

namespace {

// Alone it opens centred; beside the entry window that opens it, its right edge stands 11858
// twips from the screen's left and its top 1150 twips down, whatever the screen's width.
TEST_F(PriorOpenAmounts, BesideAnotherWindowItStandsAtItsOwnPlace)
{
    QWidget entry;
    entry.resize(300, 200);
    entry.show();
    ui::settle();
    auto w = show("前期未收", "C1");
    const QPoint origin = w->screen()->geometry().topLeft();
    EXPECT_EQ(w->frameGeometry().right() + 1 - origin.x(), 11858 / 15);
    EXPECT_EQ(w->frameGeometry().top() - origin.y(), 1150 / 15);
}

} // namespace
