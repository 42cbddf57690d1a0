// Every record window of a described table, its one record deleted: the page shows what the window
// shows on the empty table (its edit key pressed with no record): nothing of the deleted record is
// left in a box, a list or a label, and the record keys are off. And a save the database refuses
// leaves the window and every table as they were.
#include "AppTestSupport.h"
#include "PageText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/DocumentForm.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/SheetGrid.h"
#include "common/FormInput.h"
#include "DocumentTemplates.h"
#include "db/CommitFault.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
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
    // The box a failed save's test types in; none: the first box after the key that takes typing.
    const char* typeIn = nullptr;
    // The tables its save writes, when the window has no table of its own (separated by blanks).
    const char* writes = nullptr;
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

// The database refuses every write of the window's table (as a full disk or a lost server would).
void refuseWrites(db::Connection& c, const QStringList& tables)
{
    if (c.engine() == db::Engine::Postgres)
        c.execScript(S("CREATE OR REPLACE FUNCTION zt_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
    for (int i = 0; i < tables.size(); ++i) {
        const QString table = db::sqlName(tables[i]);
        if (c.engine() == db::Engine::Postgres) {
            c.execScript(S("CREATE TRIGGER zt_refuse BEFORE INSERT OR UPDATE OR DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION zt_refuse()").arg(table));
            continue;
        }
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            c.execScript(S("CREATE TRIGGER zt_refuse_%1_%2 BEFORE %1 ON %3 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(S(op)).arg(i).arg(table));
    }
}
void allowWrites(db::Connection& c, const QStringList& tables)
{
    for (int i = 0; i < tables.size(); ++i) {
        if (c.engine() == db::Engine::Postgres) {
            c.execScript(S("DROP TRIGGER zt_refuse ON %1").arg(db::sqlName(tables[i])));
            continue;
        }
        for (const char* op : {"INSERT", "UPDATE", "DELETE"}) c.execScript(S("DROP TRIGGER zt_refuse_%1_%2").arg(S(op)).arg(i));
    }
}

// The toolbar keys that are on.
QStringList toolKeysOn(RecordForm* w)
{
    QStringList on;
    for (const char* key : {"add", "edit", "search", "print", "reload", "del", "first", "previous", "next", "last", "save", "exit"})
        if (w->isToolKeyEnabled(S(key))) on << S(key);
    return on;
}

// A save the database refuses, of an edit and of a new record, or whose commit is lost after every
// write: the error's words under the save's title, nothing written, and the window as it was: its mode, every text typed, its keys, the
// cursor in the box it was in.
TEST_P(OnlyRecordDeleted, ASaveTheDatabaseRefusesLeavesTheWindowAsItWas)
{
    const OnlyRecordCase& k = GetParam();
    const QString name = S(k.window);
    SCOPED_TRACE(k.window);
    const db::Table* table = nullptr;
    {
        std::unique_ptr<RecordForm> w = openInEditMode(name);
        ASSERT_TRUE(w);
        table = w->table();
    }
    ui::settle();
    if (!table && !k.writes) GTEST_SKIP() << "no table of its own";
    const QStringList writes = k.writes ? S(k.writes).split(QLatin1Char(' ')) : QStringList{table->qname()};
    storeTheOneRecord(k, table);
    std::unique_ptr<RecordForm> w = openInEditMode(name);
    QWidget* page = w->recordPage();
    QLineEdit* typed = nullptr;
    if (k.typeIn) typed = ui::find<QLineEdit>(w.get(), S(k.typeIn));
    else
        for (QLineEdit* e : page->findChildren<QLineEdit*>())
            if (e != w->keyBox() && e->isVisibleTo(page) && e->isEnabled() && !e->isReadOnly() &&
                !qobject_cast<QComboBox*>(e->parentWidget()) && e->maxLength() >= 2) {
                typed = e;
                break;
            }
    // A window of lines alone: its first line's first open cell, in an edit.
    SheetGrid* grid = nullptr;
    int col = 0;
    if (!typed)
        for (SheetGrid* g : page->findChildren<SheetGrid*>())
            if (g->isVisibleTo(page) && g->lineCount() >= 1)
                for (int i = 1; i <= g->cols() && !grid; ++i)
                    if (!g->isColHidden(i) && !g->isCellLocked(1, i)) grid = g, col = i;
    if (!typed && !grid) GTEST_SKIP() << "no box to type in";
    // The stored record's texts, for the new record: every box, list and name label the add page
    // leaves empty.
    std::vector<std::pair<QPointer<QLineEdit>, QString>> boxes;
    std::vector<std::pair<QPointer<QLabel>, QString>> labels;
    std::vector<std::pair<QPointer<QComboBox>, QString>> lists;
    for (QComboBox* b : page->findChildren<QComboBox*>()) lists.emplace_back(b, b->currentText());
    for (QLineEdit* e : page->findChildren<QLineEdit*>())
        if (e != w->keyBox() && !qobject_cast<QComboBox*>(e->parentWidget())) boxes.emplace_back(e, e->text());
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->objectName().startsWith(S("lbl"), Qt::CaseInsensitive)) labels.emplace_back(l, l->text());
    for (const RecordMode mode : {RecordMode::Edit, RecordMode::Add}) {
        SCOPED_TRACE(mode == RecordMode::Add ? "add" : "edit");
        if (grid && mode == RecordMode::Add) break;
        if (mode == RecordMode::Add) {
            ui::click(w->toolButton(S("add")));
            ui::settle();
            ui::retype(w->keyBox(), S("K09"));
            for (const auto& [e, text] : boxes)
                if (e && e->text().isEmpty() && e->isVisibleTo(page) && e->isEnabled() && !e->isReadOnly()) e->setText(text);
            for (const auto& [l, text] : labels)
                if (l && l->text().isEmpty()) l->setText(text);
            for (const auto& [b, text] : lists)
                if (b && b->currentText().isEmpty() && b->isVisibleTo(page) && b->isEnabled()) {
                    if (b->isEditable()) b->setCurrentText(text);
                    else b->setCurrentIndex(b->findText(text));
                }
        }
        ASSERT_EQ(w->currentMode(), mode);
        ASSERT_TRUE(w->isToolKeyEnabled(S("save")));
        QWidget* cursor = typed;
        QString text = S("99");
        if (typed) {
            ui::retype(typed, text);
            typed->setFocus(Qt::OtherFocusReason);
        } else {
            grid->setFocus(Qt::OtherFocusReason);
            grid->setActiveCell(1, col);
            ui::settle();
            ASSERT_TRUE(grid->beginEdit() && grid->editor());
            grid->editor()->setText(text);
            ASSERT_TRUE(grid->endEdit());
            text = grid->textRC(1, col);
            cursor = grid;
        }
        ui::settle();
        const QStringList shown = test::ShownOnPage(w.get());
        const QStringList keys = toolKeysOn(w.get());
        const QString key = w->currentKey();
        const QString before = test::DumpDatabase(c());
        // Refused at its first write, and lost at its commit once every write is done.
        struct NoCommitFault {
            ~NoCommitFault() { db::setCommitFault({}); }
        } noCommitFault;
        for (const bool atCommit : {false, true}) {
            SCOPED_TRACE(atCommit ? "commit lost" : "write refused");
            if (atCommit) db::setCommitFault([] { throw db::Error(S("connection lost")); });
            else refuseWrites(c(), writes);
            rec.clear();
            rec.onMessage = [&](const RecordedMessage& m) { rec.answer(m.buttons == msg::Buttons::YesNo ? msg::Answer::Yes : msg::Answer::Ok); };
            ui::click(w->toolButton(S("save")));
            ui::settle();
            rec.onMessage = {};
            if (atCommit) db::setCommitFault({});
            else allowWrites(c(), writes);
            ASSERT_FALSE(rec.empty());
            EXPECT_EQ(rec.lastTitle(), mode == RecordMode::Add ? S("儲存錯誤") : S("更新錯誤")) << rec.texts().join(S(" | ")).toStdString();
            EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
            EXPECT_TRUE(rec.lastText().contains(atCommit ? S("connection lost") : S("refused"))) << rec.texts().join(S(" | ")).toStdString();
            EXPECT_EQ(test::DumpDatabase(c()), before);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(w->currentMode(), mode);
            EXPECT_EQ(w->currentKey(), key);
            EXPECT_EQ(typed ? typed->text() : grid->textRC(1, col), text);
            EXPECT_EQ(test::ShownOnPage(w.get()), shown);
            EXPECT_EQ(toolKeysOn(w.get()), keys);
            if (typed) EXPECT_FALSE(IsLocked(typed));
            EXPECT_EQ(QApplication::focusWidget(), cursor);
        }
    }
}

// The invoice registers' first open box is their date, and the complaint's a staff code its save
// drops while no name confirms it: their failed saves are typed into a note.
const OnlyRecordCase kCases[] = {
    {"frm人員管理系統", {}}, {"frm銀行基本資料", {}}, {"frm片語基本資料", {}}, {"frm客戶管理系統", {}}, {"frm廠商管理系統", {}},
    {"frm指送客戶系統", {}}, {"frm紙品基本資料", {}}, {"frm紙品廠牌設定", {}}, {"frm紙類名稱設定", {}}, {"frm客戶發票登錄", {}, "txt說明"},
    {"frm廠商發票登錄", {}, "txt說明"}, {"frm客訴作業系統", {}, "txt客訴地址"}, {"frm寄庫庫存管理", {}}, {"frm運費價格資料", {}}, {"frm備忘錄", {}},
    // (frm紙品類別設定 deletes a category's price lines and keeps the category: the table is not left empty.)
    {"frm紙類價格設定", seedCategory, nullptr, "紙品類別資料 紙品類別明細"},
    {"frm會計科目資料", seedAccount, nullptr, "科目分類資料 會計科目資料"}, {"frm科目分類資料", seedAccountClass, nullptr, "科目分類資料"},
    {"frm摘要基本資料", seedSummary, nullptr, "摘要資料"}, {"frm收支管理作業", seedBookMonth, nullptr, "收支管理資料 收支管理明細"},
};

INSTANTIATE_TEST_SUITE_P(Windows, OnlyRecordDeleted, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OnlyRecordCase>& i) { return "w" + std::to_string(i.index); });

} // namespace only_record_deleted_test
