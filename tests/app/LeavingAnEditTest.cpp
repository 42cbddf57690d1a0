// Every record window on three stored records, each with two lines where it has lines, its middle
// record edited in every open box and in the first line: 還原 answered No keeps the edits, answered
// Yes it puts back the page as stored (boxes, labels, lists, checks and lines) and writes nothing,
// as the edit key leaving an add or an edit typed into does; a step past the first or the last
// record keeps the edits on the page; a save the database refuses writes nothing and leaves the
// typed values and the mode, edit or add.
#include "AppTestSupport.h"
#include "DocumentTemplates.h"
#include "MessageRecorder.h"
#include "TestText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/DocumentForm.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/SheetGrid.h"
#include "common/core/Record.h"
#include "common/core/Text.h"
#include "db/Table.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <memory>

using namespace apptest;

namespace leaving_an_edit_test {

struct Window {
    const char *window, *table, *key;
    std::vector<std::pair<const char*, const char*>> columns = {};
};

const std::vector<std::pair<const char*, const char*>> kLent = {{"借入借出", "借出"}, {"借還", "借"}},
                                                       kLentBack = {{"借入借出", "借出"}, {"借還", "還"}},
                                                       kBorrowed = {{"借入借出", "借入"}, {"借還", "借"}},
                                                       kBorrowedBack = {{"借入借出", "借入"}, {"借還", "還"}};

const Window kWindows[] = {
    {"frm片語基本資料", "片語資料", "代號"}, {"frm銀行基本資料", "銀行資料", "銀行代號"}, {"frm人員管理系統", "人員資料", "人員代號"},
    {"frm客戶管理系統", "客戶資料", "客戶代號"}, {"frm廠商管理系統", "廠商資料", "廠商代號"}, {"frm指送客戶系統", "指送客戶資料", "客戶代號"},
    {"frm紙類名稱設定", "紙品類別資料", "代號"}, {"frm紙品類別設定", "紙品類別資料", "代號"}, {"frm紙品基本資料", "紙品資料", "紙品代號"},
    {"frm紙品廠牌設定", "紙品廠牌資料", "代號"}, {"frm紙類價格設定", "紙品類別明細", "代號", {{"序", "1"}}},
    {"frm客戶價格資料", "客戶價格資料", "流水單號"}, {"frm廠商價格資料", "廠商價格資料", "流水單號"},
    {"frm運費價格資料", "運費價格資料", "代號"}, {"frm會計科目資料", "會計科目資料", "會計科目"},
    {"frm科目分類資料", "科目分類資料", "分類代號"}, {"frm摘要基本資料", "摘要資料", "代號"}, {"frm備忘錄", "備忘錄", "代號"},
    {"frm寄庫庫存管理", "寄庫庫存資料", "紙品代號"}, {"frm客訴作業系統", "客訴資料", "單號"}, {"frm月過帳作業", "過帳資料", "過帳年月"},
    {"frm收支管理作業", "收支管理資料", "年月"}, {"frm傳票輸入作業", "轉帳傳票作業", "ID"}, {"frm現金收入傳票", "現金收入資料", "傳票單號"},
    {"frm現金支出傳票", "現金支出資料", "傳票單號"}, {"frm收款銷帳作業", "收款銷帳資料", "銷帳單號", {{"代收單號", ""}}},
    {"frm付款銷帳作業", "付款銷帳資料", "付款單號"}, {"frm寄庫入庫作業", "寄庫入庫資料", "單號"}, {"frm寄庫出庫作業", "寄庫出庫資料", "單號"},
    {"frm同業借出作業", "紙品借入借出資料", "單號", kLent}, {"frm同業借出歸還作業", "紙品借入借出資料", "單號", kLentBack},
    {"frm同業借入作業", "紙品借入借出資料", "單號", kBorrowed}, {"frm同業借入歸還作業", "紙品借入借出資料", "單號", kBorrowedBack},
    {"frm銷貨作業系統", "銷貨資料", "銷貨單號"}, {"frm銷貨作業系統1", "銷貨資料", "銷貨單號"}, {"frm進貨作業系統", "進貨資料", "進貨單號"},
    {"frm進貨作業系統1", "進貨資料", "進貨單號"}, {"frm客戶發票登錄", "客戶發票登錄資料", "發票號碼"},
    {"frm廠商發票登錄", "廠商發票登錄資料", "發票號碼"}, {"frm銷貨出庫作業", "銷貨出庫資料", "出庫單號"},
    {"frm銷貨出庫作業1", "銷貨出庫資料", "出庫單號"}, {"frm進料入庫作業", "進料入庫資料", "入庫單號"},
    {"frm進料入庫作業1", "進料入庫資料", "入庫單號"}, {"frm入庫調整作業", "入庫資料", "入庫單號"}, {"frm出庫調整作業", "出庫資料", "出庫單號"},
    {"frm紙品撥入撥出", "紙品撥入撥出資料", "單號"}, {"frm發票列印作業", "發票列印作業", "發票號碼"},
    {"frm銷項發票作業", "銷項發票資料", "單號"}, {"frm進項發票作業", "進項發票資料", "單號"}, {"frm銷項折讓作業", "銷項折讓資料", "單號"},
    {"frm進項折讓作業", "進項折讓資料", "單號"}, {"frm補填發票號碼", "補填發票資料", "單號"}, {"frm運送作業系統", "運送資料", "運送單號"},
    {"frm票據代收作業", "票據代收資料", "代收單號"}};

// What a save empties when it was typed and never taken: a code with no name beside it, the cheque
// collection's bank name with no bank code; the save goes on or refuses the empty box.
const QStringList kEmptiedUntaken = {"txt客戶代號", "txt廠商代號", "txt業務員代號", "txt鍵機人員代號", "txt類別代號", "txt銀行名稱"};

class LeavingAnEdit : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
        // A lookup a typed code or cell opens is left without a choice.
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m) return;
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->hide();
        });
        watchdog.start(20);
    }
    static QString keyOf(int i) { return S("K%1").arg(i, 2, 10, QLatin1Char('0')); }
    static Record sample(const db::Table& t, int i) { return SampleRow(t, i); }
    void insert(const db::Table& t, const Record& r) { InsertSampleRow(c(), t, r); }
    // Three parties of each kind, K01..K03 in the window's table and, for a document with lines,
    // lines 1 and 2 of each.
    void seed(const Window& k)
    {
        const db::Table* lines = nullptr;
        QString number, lineNumber;
        {
            std::unique_ptr<QWidget> probe(createForm(S(k.window)));
            if (auto* d = dynamic_cast<DocumentForm*>(probe.get()); d && d->documentType().hasLines()) {
                lines = &d->documentType().lineTable;
                number = d->documentType().numberColumn;
                lineNumber = d->documentType().lineNumberColumn;
            }
        }
        for (const char* party : {"客戶資料", "廠商資料", "人員資料", "紙品資料", "紙品類別資料"}) {
            const db::Table& t = db::table(S(party));
            c().execScript(S("DELETE FROM ") + db::sqlName(t.name));
            for (int i = 1; i <= 3; ++i) insert(t, sample(t, i));
        }
        // The price lines show under their category: K01..K03.
        if (S(k.table) == S("紙品類別明細")) {
            const db::Table& categories = db::table(S("紙品類別資料"));
            c().execScript(S("DELETE FROM 紙品類別資料"));
            for (int i = 1; i <= 3; ++i) {
                Record r = sample(categories, i);
                r.set(S("代號"), keyOf(i));
                insert(categories, r);
            }
        }
        const db::Table& t = db::table(S(k.table));
        c().execScript(S("DELETE FROM ") + db::sqlName(t.name));
        for (int i = 1; i <= 3; ++i) {
            Record r = sample(t, i);
            r.set(S(k.key), keyOf(i));
            for (const auto& [column, value] : k.columns) r.set(S(column), S(value));
            insert(t, r);
        }
        if (!lines || lines == &t || !lines->column(lineNumber)) return;
        c().execScript(S("DELETE FROM ") + db::sqlName(lines->name));
        for (int i = 1; i <= 3; ++i)
            for (int n = 1; n <= 2; ++n) {
                Record r = sample(*lines, i);
                r.set(number, keyOf(i));
                r.set(lineNumber, double(n));
                for (const auto& [column, value] : k.columns)
                    if (lines->column(S(column))) r.set(S(column), S(value));
                insert(*lines, r);
            }
    }
    // Every write to `table` refused by the database.
    void refuseWrites(const QString& table)
    {
        if (test::engineUnderTest() == db::Engine::SQLite) {
            for (const char* op : {"INSERT", "UPDATE", "DELETE"})
                c().execScript(S("CREATE TRIGGER zt_refuse_%1 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused by test'); END")
                                   .arg(S(op), db::sqlName(table)));
        } else {
            c().execScript(S("CREATE FUNCTION zt_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                             "'refused by test'; END $$; CREATE TRIGGER zt_refuse BEFORE INSERT OR UPDATE OR DELETE ON %1 "
                             "FOR EACH ROW EXECUTE FUNCTION zt_refuse()")
                               .arg(db::sqlName(table)));
        }
    }
    void allowWrites(const QString& table)
    {
        if (test::engineUnderTest() == db::Engine::SQLite) {
            for (const char* op : {"INSERT", "UPDATE", "DELETE"}) c().execScript(S("DROP TRIGGER zt_refuse_%1").arg(S(op)));
        } else {
            c().execScript(S("DROP TRIGGER zt_refuse ON %1; DROP FUNCTION zt_refuse()").arg(db::sqlName(table)));
        }
    }
    QTimer watchdog;
};

// What the record page shows, by control: boxes, labels, lists, checks and the first lines.
std::map<QString, QString> page(const RecordForm& w)
{
    std::map<QString, QString> s;
    const QWidget* p = w.recordPage();
    for (QLineEdit* e : p->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parent()) && e->isVisibleTo(&w)) s[e->objectName()] = e->text();
    for (QLabel* e : p->findChildren<QLabel*>())
        if (e->isVisibleTo(&w) && !e->objectName().isEmpty()) s[e->objectName()] = e->text();
    for (QComboBox* e : p->findChildren<QComboBox*>())
        if (e->isVisibleTo(&w)) s[e->objectName()] = e->currentText();
    for (QCheckBox* e : p->findChildren<QCheckBox*>())
        if (e->isVisibleTo(&w)) s[e->objectName()] = e->isChecked() ? S("1") : S("0");
    for (SheetGrid* g : p->findChildren<SheetGrid*>()) {
        if (!g->isVisibleTo(&w)) continue;
        s[g->objectName() + S(" lines")] = QString::number(g->lineCount());
        for (int r = 1; r <= 3 && r < g->rows(); ++r)
            for (int col = 1; col <= g->cols(); ++col) s[S("%1(%2,%3)").arg(g->objectName()).arg(r).arg(col)] = g->textRC(r, col);
    }
    return s;
}

// The page as a toolbar click leaves the edits on it: any click closes the sales entry's customer
// notes.
std::map<QString, QString> editsKept(const RecordForm& w)
{
    std::map<QString, QString> s = page(w);
    s.erase(S("txt交代"));
    return s;
}

QStringList differences(const std::map<QString, QString>& expected, const std::map<QString, QString>& actual)
{
    QStringList out;
    for (const auto& [name, text] : expected) {
        const auto it = actual.find(name);
        if (it == actual.end()) out << name + S(" gone");
        else if (it->second != text) out << S("%1: \"%2\" became \"%3\"").arg(name, text, it->second);
    }
    return out;
}

// A value of the kind the box holds, other than its own: a date, a month or a number.
QString otherThan(const QString& t)
{
    static const QRegularExpression day(S("^\\d{7}$")), month(S("^\\d{5}$"));
    if (day.match(t).hasMatch()) return t == S("1130202") ? S("1130303") : S("1130202");
    if (month.match(t).hasMatch()) return t == S("11302") ? S("11303") : S("11302");
    return t == S("7") ? S("8") : S("7");
}

// A toolbar key of `w`, which must be there and enabled.
void clickToolKey(RecordForm& w, const char* key)
{
    QToolButton* b = w.toolButton(S(key));
    ASSERT_TRUE(b && b->isEnabled()) << key;
    ui::click(b);
    ui::settle();
}

TEST_F(LeavingAnEdit, ReloadStepAndRefusedSaveLeaveThePageAsTheyShould)
{
    for (const Window& k : kWindows) {
        SCOPED_TRACE(k.window);
        seed(k);
        MessageRecorder rec;
        std::unique_ptr<RecordForm> w(showRecordForm(S(k.window)));
        ASSERT_TRUE(w);
        auto click = [&](const char* key) { clickToolKey(*w, key); };
        // Every open box but the key, and the first line's first open cell; what each took.
        auto typeEverywhere = [&] {
            std::map<QString, QString> typed;
            for (QLineEdit* e : w->recordPage()->findChildren<QLineEdit*>()) {
                if (qobject_cast<QComboBox*>(e->parent()) || e == w->keyBox()) continue;
                if (!e->isVisible() || !e->isEnabled() || e->isReadOnly()) continue;
                const QString text = otherThan(e->text());
                ui::retype(e, text);
                if (e->text() == text) typed[e->objectName()] = text;
            }
            // As they stand once everything is typed (a name typed empties the address beside it).
            for (auto& [name, text] : typed) text = ui::find<QLineEdit>(w.get(), name)->text();
            for (SheetGrid* g : w->recordPage()->findChildren<SheetGrid*>()) {
                if (!g->isVisible() || g->lineCount() < 1) continue;
                for (int col = 1; col <= g->cols(); ++col) {
                    if (g->isColHidden(col) || g->isCellLocked(1, col)) continue;
                    g->setFocus(Qt::OtherFocusReason);
                    g->setActiveCell(1, col);
                    ui::settle();
                    if (g->beginEdit() && g->editor()) {
                        g->editor()->setText(otherThan(g->textRC(1, col)));
                        g->endEdit();
                        ui::settle();
                        // A code the lookup found nothing for stays in its editor: given up.
                        if (g->isEditing()) g->cancelEdit();
                    }
                    break;
                }
            }
            return typed;
        };
        click("edit");
        const QString dump = test::DumpDatabase(c());
        const std::map<QString, QString> opened = page(*w);
        const QString openedKey = w->currentKey();
        {
            // An add typed into and left by the edit key: the record edit mode opens on, as stored.
            SCOPED_TRACE("an add left");
            const QString key = openedKey;
            click("add");
            typeEverywhere();
            click("edit");
            EXPECT_EQ(w->currentKey(), key);
            EXPECT_EQ(differences(opened, page(*w)), QStringList());
            EXPECT_EQ(test::DumpDatabase(c()), dump);
        }
        click("first");
        click("next");
        ASSERT_EQ(w->currentKey(), S("K02"));
        const std::map<QString, QString> stored = page(*w);

        {
            // Another party taken in each party box: its name and what the party brings with it go.
            SCOPED_TRACE("parties taken");
            for (const QString& name : {S("txt客戶代號"), S("txt廠商代號"), S("txt業務員代號"), S("txt鍵機人員代號")}) {
                auto* box = w->recordPage()->findChild<QLineEdit*>(name);
                if (!box || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
                ui::retype(box, S("S1"));
                ui::key(box, Qt::Key_Return);
                ui::settle();
            }
            click("reload");
            EXPECT_EQ(differences(stored, page(*w)), QStringList());
            EXPECT_EQ(test::DumpDatabase(c()), dump);
        }
        typeEverywhere();
        {
            SCOPED_TRACE("還原 answered No");
            const std::map<QString, QString> edited = editsKept(*w);
            rec.answer(msg::Answer::No);
            click("reload");
            EXPECT_EQ(differences(edited, page(*w)), QStringList());
        }
        rec.clear();
        click("reload");
        EXPECT_EQ(rec.texts(), QStringList{S("確定要還原此筆資料?")});
        EXPECT_EQ(differences(stored, page(*w)), QStringList()) << "after 還原";
        EXPECT_EQ(w->currentMode(), RecordMode::Edit);
        EXPECT_EQ(w->currentKey(), S("K02"));
        EXPECT_EQ(test::DumpDatabase(c()), dump) << "after 還原";
        {
            // The edit key on an edited record: the record it opens on, as stored, without a question.
            SCOPED_TRACE("an edit left by the edit key");
            typeEverywhere();
            rec.clear();
            click("edit");
            EXPECT_EQ(rec.texts(), QStringList());
            EXPECT_EQ(w->currentKey(), openedKey);
            EXPECT_EQ(differences(opened, page(*w)), QStringList());
            EXPECT_EQ(test::DumpDatabase(c()), dump);
        }

        // Past either end: the notice, and the edits stay on the page.
        for (auto [end, step] : {std::pair{"first", "previous"}, std::pair{"last", "next"}}) {
            SCOPED_TRACE(step);
            click(end);
            typeEverywhere();
            const std::map<QString, QString> edited = editsKept(*w);
            click(step);
            const std::map<QString, QString> now = page(*w);
            EXPECT_EQ(differences(edited, now), QStringList());
        }
        EXPECT_EQ(test::DumpDatabase(c()), dump) << "after the steps";

        click("first");
        click("next");
        ASSERT_EQ(w->currentKey(), S("K02"));
        const std::map<QString, QString> typed = typeEverywhere();
        refuseWrites(S(k.table));
        rec.clear();
        click("save");
        allowWrites(S(k.table));
        EXPECT_FALSE(rec.empty()) << "a refused save says so";
        EXPECT_EQ(w->currentMode(), RecordMode::Edit);
        EXPECT_EQ(w->currentKey(), S("K02"));
        EXPECT_EQ(test::DumpDatabase(c()), dump) << "after the refused save";
        for (const auto& [name, text] : typed) {
            auto* box = ui::find<QLineEdit>(w.get(), name);
            if (!box->isVisible()) continue;
            if (kEmptiedUntaken.contains(name) && box->text().isEmpty()) continue;
            EXPECT_EQ(box->text(), text) << name.toStdString();
        }

        // The same in an add: still adding, the typed values kept, nothing written.
        click("add");
        const QString adding = w->currentKey();
        const std::map<QString, QString> typedNew = typeEverywhere();
        refuseWrites(S(k.table));
        rec.clear();
        click("save");
        allowWrites(S(k.table));
        EXPECT_FALSE(rec.empty()) << "a refused new record says so";
        EXPECT_EQ(w->currentMode(), RecordMode::Add);
        EXPECT_EQ(w->currentKey(), adding);
        EXPECT_EQ(test::DumpDatabase(c()), dump) << "after the refused new record";
        for (const auto& [name, text] : typedNew) {
            auto* box = ui::find<QLineEdit>(w.get(), name);
            if (!box->isVisible()) continue;
            if (kEmptiedUntaken.contains(name) && box->text().isEmpty()) continue;
            EXPECT_EQ(box->text(), text) << name.toStdString() << " in the add";
        }
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w.reset();
        ui::settle();
    }
}

// A delete the database refuses: one message under 刪除錯誤 and no completion notice, nothing
// deleted, and the window still on the record it showed, in edit mode, its page and keys as they were.
TEST_F(LeavingAnEdit, ARefusedDeleteLeavesTheRecordShownAndDeletesNothing)
{
    for (const Window& k : kWindows) {
        // The category window's delete takes the category's prices alone and keeps the category.
        if (S(k.window) == S("frm紙品類別設定")) continue;
        SCOPED_TRACE(k.window);
        seed(k);
        MessageRecorder rec;
        std::unique_ptr<RecordForm> w(showRecordForm(S(k.window)));
        ASSERT_TRUE(w);
        auto click = [&](const char* key) { clickToolKey(*w, key); };
        click("edit");
        click("first");
        click("next");
        ASSERT_EQ(w->currentKey(), S("K02"));
        const QString dump = test::DumpDatabase(c());
        const std::map<QString, QString> stored = editsKept(*w);
        const QString deleted = S(k.table);
        refuseWrites(deleted);
        rec.clear();
        rec.answer(msg::Answer::Yes);
        click("del");
        allowWrites(deleted);
        EXPECT_FALSE(rec.texts().contains(S("資料刪除完畢!")));
        ASSERT_FALSE(rec.empty());
        // A window that refuses the delete itself (a document in use) says so in its own words.
        if (rec.last().title == S("刪除錯誤")) EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(w->currentMode(), RecordMode::Edit);
        EXPECT_EQ(w->currentKey(), S("K02"));
        EXPECT_EQ(test::DumpDatabase(c()), dump);
        EXPECT_EQ(differences(stored, editsKept(*w)), QStringList());
        for (const char* key : {"save", "del", "reload", "first", "previous", "next", "last"})
            EXPECT_TRUE(w->toolButton(S(key)) && w->toolButton(S(key))->isEnabled()) << key;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w.reset();
        ui::settle();
    }
}

} // namespace leaving_an_edit_test
