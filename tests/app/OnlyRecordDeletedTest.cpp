// Every record window of a described table, its one record deleted: the page shows what the window
// shows on the empty table (its edit key pressed with no record): nothing of the deleted record is
// left in a box, a list or a label, and the record keys are off.
#include "AppTestSupport.h"
#include "PageText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/DocumentForm.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include <QToolButton>
#include <QAbstractButton>
#include <functional>
#include <memory>

using namespace apptest;

namespace only_record_deleted_test {

// A window and its one record; no seed: a sample row of the window's table under the key K01.
struct OnlyRecordCase {
    const char* window;
    std::function<void(db::Connection&)> seed;
};

// The heavy-paper prices: a category with one line of sizes and prices.
void seedCategory(db::Connection& c)
{
    c.exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('K01', '道林')"));
    c.exec(S("INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 張價, 不調整) VALUES ('K01', 1, '31*43', 80, 1200, 2.4, '')"));
}

// The accounting masters and the income/expense book, one row each (an account no program fixes).
void seedAccount(db::Connection& c)
{
    c.exec(S("INSERT INTO 科目分類資料 (分類代號, 分類說明) VALUES ('91', '其他')"));
    c.exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱, 分類代號, 科目分類, 借貸) VALUES ('9101', '雜項', '91', '其他', '借方')"));
}
void seedAccountClass(db::Connection& c) { c.exec(S("INSERT INTO 科目分類資料 (分類代號, 分類說明) VALUES ('91', '其他')")); }
void seedSummary(db::Connection& c) { c.exec(S("INSERT INTO 摘要資料 (代號, 摘要說明, 備註) VALUES ('00001', '運費', '月結')")); }
void seedBookMonth(db::Connection& c)
{
    c.exec(S("INSERT INTO 收支管理資料 (年月, 收入合計, 支出合計, 餘額) VALUES ('11312', 500, 200, 300)"));
    c.exec(S("INSERT INTO 收支管理明細 (年月, 序, 日期, 收入對象, 收入金額, 支出對象, 支出金額, 說明) "
             "VALUES ('11312', 1, '1131205', '大同紙行', 500, '正隆紙業', 200, '貨款')"));
}

class OnlyRecordDeleted : public RecordWindowsTest, public ::testing::WithParamInterface<OnlyRecordCase> {
protected:
    // The window opened and its edit key pressed: the record with the highest key, or the empty page.
    std::unique_ptr<RecordForm> openInEditMode(const QString& name)
    {
        std::unique_ptr<RecordForm> w(showRecordForm(name));
        if (w) {
            ui::click(w->toolButton(S("edit")));
            ui::settle();
        }
        return w;
    }
    // The case's one record: its seed, or a sample row of the window's table under the key K01.
    void storeTheOneRecord(const OnlyRecordCase& k, const db::Table* table)
    {
        if (k.seed) {
            k.seed(c());
            return;
        }
        Record r = SampleRow(*table, 1);
        r.set(KeyColumn(*table), S("K01"));
        InsertSampleRow(c(), *table, r);
    }
    // The record page's buttons shown, each with whether it is on.
    static QStringList pageButtons(RecordForm* w)
    {
        QStringList out;
        for (QAbstractButton* b : w->recordPage()->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(w->recordPage()) && !b->objectName().isEmpty()) out << S("%1=%2").arg(b->objectName()).arg(b->isEnabled());
        out.sort();
        return out;
    }
};

TEST_P(OnlyRecordDeleted, LeavesThePageOfTheEmptyTable)
{
    const OnlyRecordCase& k = GetParam();
    const QString name = S(k.window);
    SCOPED_TRACE(k.window);
    QStringList empty;
    const db::Table* table = nullptr;
    {
        std::unique_ptr<RecordForm> w = openInEditMode(name);
        ASSERT_TRUE(w);
        ASSERT_FALSE(dynamic_cast<DocumentForm*>(w.get()));
        ASSERT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
        empty = test::ShownOnPage(w.get());
        table = w->table();
        ASSERT_TRUE(table || k.seed);
    }
    ui::settle();
    storeTheOneRecord(k, table);

    std::unique_ptr<RecordForm> w = openInEditMode(name);
    ASSERT_FALSE(w->keyBox()->text().isEmpty());
    ASSERT_NE(test::ShownOnPage(w.get()), empty);
    test::ExpectDeletingTheOnlyRecordLeaves(w.get(), rec, empty);
}

// The record shown removed by another workstation and reloaded: the failed display leaves nothing of
// it on the page either, as the empty table's page, and the page's buttons that serve the record
// shown (a sub-record bar, a product's sub-windows) as they are there.
TEST_P(OnlyRecordDeleted, AFailedDisplayLeavesThePageOfTheEmptyTable)
{
    const OnlyRecordCase& k = GetParam();
    const QString name = S(k.window);
    SCOPED_TRACE(k.window);
    QStringList empty, emptyButtons;
    const db::Table* table = nullptr;
    {
        std::unique_ptr<RecordForm> w = openInEditMode(name);
        ASSERT_TRUE(w);
        empty = test::ShownOnPage(w.get());
        emptyButtons = pageButtons(w.get());
        table = w->table();
    }
    ui::settle();
    if (!table) GTEST_SKIP() << "no table of its own";
    storeTheOneRecord(k, table);
    std::unique_ptr<RecordForm> w = openInEditMode(name);
    ASSERT_NE(test::ShownOnPage(w.get()), empty);
    c().exec(S("DELETE FROM %1 WHERE %2 = ?").arg(db::sqlName(table->qname()), db::sqlName(KeyColumn(*table))), {w->currentKey()});
    rec.clear();
    ui::click(w->toolButton(S("reload")));
    ui::settle();
    ASSERT_EQ(rec.texts().size(), 2) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_TRUE(rec.lastText().contains(S("顯示資料發生錯誤"))) << rec.lastText().toStdString();
    EXPECT_EQ(test::ShownOnPage(w.get()), empty);
    EXPECT_EQ(pageButtons(w.get()), emptyButtons);
}

const OnlyRecordCase kCases[] = {
    {"frm人員管理系統", {}}, {"frm銀行基本資料", {}}, {"frm片語基本資料", {}}, {"frm客戶管理系統", {}}, {"frm廠商管理系統", {}},
    {"frm指送客戶系統", {}}, {"frm紙品基本資料", {}}, {"frm紙品廠牌設定", {}}, {"frm紙類名稱設定", {}}, {"frm客戶發票登錄", {}},
    {"frm廠商發票登錄", {}}, {"frm客訴作業系統", {}}, {"frm寄庫庫存管理", {}}, {"frm運費價格資料", {}}, {"frm備忘錄", {}},
    // (frm紙品類別設定 deletes a category's price lines and keeps the category: the table is not left empty.)
    {"frm紙類價格設定", seedCategory}, {"frm會計科目資料", seedAccount}, {"frm科目分類資料", seedAccountClass},
    {"frm摘要基本資料", seedSummary}, {"frm收支管理作業", seedBookMonth},
};

INSTANTIATE_TEST_SUITE_P(Windows, OnlyRecordDeleted, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OnlyRecordCase>& i) { return "w" + std::to_string(i.index); });

} // namespace only_record_deleted_test
