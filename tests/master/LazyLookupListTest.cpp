// The product lookups show the first rows of a long list at once and read on as the user scrolls:
// what they show and hand over stays what the whole read gives.
#include "LookupFixture.h"
#include "master/Lookups.h"
#include <QScrollBar>
#include <gtest/gtest.h>

namespace lazy_lookup_list_test {
using namespace lk;

namespace {

class LazyLookupList : public LookupTest {
protected:
    static constexpr int kProducts = 1000;   // several reads beyond the first screenfuls

    void SetUp() override
    {
        LookupTest::SetUp();
        db::Transaction tx(c());
        c().exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 庫存數量, 長, 寬, 計價單位, 倉別) "
                   "SELECT 'A' || CAST(1000 + i AS TEXT), CASE i % 3 WHEN 0 THEN '銅版紙' WHEN 1 THEN '道林紙' "
                   "ELSE '牛皮紙' END || CAST(i AS TEXT), i % 7 - 2, 31, 43, '令', '總倉' FROM n"),
                 {kProducts - 1});
        c().exec(S("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) SELECT 紙品代號, '二倉', 庫存數量 + 1 FROM 紙品資料"));
        c().exec(S("INSERT INTO 寄庫客戶庫存明細 (客戶代號, 紙品代號, 令數) SELECT 'C001', 紙品代號, 2.5 FROM 紙品資料 "
                   "WHERE 紙品代號 LIKE '%7'"));
        tx.commit();
        request.partyCode = S("C001");
        request.warehouse = S("二倉");
    }

    // Code and stock of every row of the whole read, as the window shows them.
    static QStringList expected(const db::Rows& rows)
    {
        QStringList out;
        for (const db::Row& r : rows) out << r.text(0) + S("|") + StockText(r.number(20));
        return out;
    }
    static QStringList shown(QWidget* w)
    {
        QStringList out;
        const QStringList codes = listed(w, 0), stock = listed(w, 20);
        for (int i = 0; i < codes.size(); ++i) out << codes[i] + S("|") + stock[i];
        return out;
    }
    db::Rows wholeRead(const QString& window, const QString& key)
    {
        if (window == S("frm紙品輔助視窗")) return ReadProductStockLookup(c(), key, {request.partyCode, request.warehouse});
        return ReadProductLookup(c(), key);
    }
};

TEST_F(LazyLookupList, ScrolledToTheEndTheListIsTheWholeRead)
{
    // Every product, a search matching many, and one matching none (the general list then shows all).
    for (const char* window : {"frm紙品輔助視窗", "frm紙品輔助視窗1"}) {
        for (const char* key : {"", "紙", "無此"}) {
            const db::Rows whole = wholeRead(S(window), S(key));
            bool partial = false;
            int rowAtEnd = 0;
            QStringList all;
            field->setText(S(key));
            openFrom(S(window), [&](QWidget* w) {
                partial = gridOf(w)->dataRows() < whole.size();
                ui::key(gridOf(w), Qt::Key_End, Qt::ControlModifier);
                rowAtEnd = gridOf(w)->row();
                all = shown(w);
                ui::key(gridOf(w), Qt::Key_Escape);
            });
            const std::string at = std::string(window) + " '" + key + "'";
            if (whole.size() > 200) EXPECT_TRUE(partial) << at;
            EXPECT_EQ(all, expected(whole)) << at;
            EXPECT_EQ(rowAtEnd, whole.size()) << at;
        }
    }
}

TEST_F(LazyLookupList, ScrollingDownReadsOnInOrder)
{
    const db::Rows whole = wholeRead(S("frm紙品輔助視窗"), {});
    QStringList seen;
    int shownBefore = 0, shownAfter = 0;
    openFrom(S("frm紙品輔助視窗"), [&](QWidget* w) {
        ResultGrid* g = gridOf(w);
        shownBefore = g->dataRows();
        // Page by page, as far as the first read and beyond.
        for (int i = 0; i < 40 && g->row() < shownBefore + 50; ++i) ui::key(g, Qt::Key_PageDown);
        for (int i = 0; i < 10; ++i) ui::key(g, Qt::Key_Down);
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
        ui::settle();
        shownAfter = g->dataRows();
        seen = shown(w);
        ui::key(g, Qt::Key_Escape);
    });
    EXPECT_GT(shownAfter, shownBefore);
    ASSERT_LE(seen.size(), whole.size());
    EXPECT_EQ(seen, expected(whole).mid(0, seen.size()));
}

TEST_F(LazyLookupList, ARowBeyondTheFirstReadIsHandedOverWhole)
{
    const db::Rows whole = ReadProductStockLookup(c(), {}, {request.partyCode, request.warehouse});
    // A row in the second read (more rows still to come when it is chosen), and the last one.
    for (int row : {150, kProducts}) {
        field->clear();
        const bool chosen = openFrom(S("frm紙品輔助視窗"), [&](QWidget* w) {
            if (row == kProducts) ui::key(gridOf(w), Qt::Key_End, Qt::ControlModifier);
            else gridOf(w)->setRow(row);
            ui::key(gridOf(w), Qt::Key_Return);
        });
        ASSERT_TRUE(chosen) << row;
        const db::Row& r = whole[row - 1];
        EXPECT_EQ(field->text(), r.text(0)) << row;
        EXPECT_EQ(got(2), r.text(2)) << row;
        EXPECT_EQ(got(20), StockText(r.number(20))) << row;
        EXPECT_EQ(got(22), r.text(22)) << row;   // a hidden column, read with the choice
        EXPECT_EQ(got(33), StockText(r.number(33))) << row;
    }
}

TEST_F(LazyLookupList, FilteringReadsAgainFromTheStart)
{
    // A list read in part, then searched, then shown whole again; a row chosen at last.
    QStringList afterSearch, afterClear;
    int rowAfterSearch = 0;
    const bool chosen = openFrom(S("frm紙品輔助視窗"), [&](QWidget* w) {
        auto* filter = ui::find<QLineEdit>(w, S("txt篩選"));
        gridOf(w)->setRow(150);
        typeText(filter, S("A12"));
        afterSearch = shown(w);
        rowAfterSearch = gridOf(w)->row();
        filter->selectAll();
        QTest::keyClick(filter, Qt::Key_Backspace);
        ui::key(gridOf(w), Qt::Key_End, Qt::ControlModifier);
        afterClear = shown(w);
        gridOf(w)->setRow(400);
        ui::key(gridOf(w), Qt::Key_Return);
    });
    EXPECT_EQ(afterSearch, expected(ReadProductStockLookup(c(), S("A12"), {request.partyCode, request.warehouse})));
    EXPECT_EQ(rowAfterSearch, 100) << "the row kept, else the last row";
    EXPECT_EQ(afterClear, expected(ReadProductStockLookup(c(), {}, {request.partyCode, request.warehouse})));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(field->text(), S("A1399"));
}

} // namespace

} // namespace lazy_lookup_list_test
