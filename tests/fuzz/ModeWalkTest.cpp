// Every registered record window walked at random through its toolbar's own keys and clicks (add,
// edit, delete answered yes or no, save with the page as it stands or with a field spoiled, reload,
// the query page with its condition frame, the record keys, the print page opened and left), and
// after each step held to the mode table every record window shares: the page shown and the mode
// key pressed, which record keys are enabled, the key box's look, the status bar's caption, the key
// shown and its boxes against the stored row, the window left as it was by a question answered No,
// and nothing written by a step that writes nothing (a cancelled question, a refused save, a move,
// a page change); and to each window's own rows: which boxes and lists of the record page take
// typing in add mode and with a stored record shown, and 看此資料 after 取消 over an empty list.
// A window's own difference of the table is named where it is modelled.
//
// A fixed seed; ZELVORA_WALK_SEED and ZELVORA_WALK_STEPS vary it locally, ZELVORA_WALK_WINDOW
// walks one window only, ZELVORA_WALK_EVERY_DIGEST compares the stored data around every step
// (by default only around the steps that commit).
#include "app/AppTestSupport.h"
#include "FuzzDocuments.h"
#include "ReportCapture.h"
#include "TestText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "app/CheckUser.h"
#include "DocumentTemplates.h"
#include "common/DocumentForm.h"
#include "common/FormInput.h"
#include "common/core/Record.h"
#include "common/core/Text.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/SheetGrid.h"
#include "common/ResultGrid.h"
#include "common/core/Document.h"
#include "db/CommitFault.h"
#include "db/Table.h"
#include "stock/StockAdjustment.h"
#include "stock/WarehouseTransfer.h"
#include <QDialog>
#include <QElapsedTimer>
#include <QSet>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QAction>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string_view>

namespace modewalk {

quint64 fnv(const QString& s)
{
    quint64 h = 1469598103934665603ULL;
    for (QChar ch : s) h = (h ^ ch.unicode()) * 1099511628211ULL;
    return h;
}

QStringList walkedWindows()
{
    registerAllForms();
    const QString only = qEnvironmentVariable("ZELVORA_WALK_WINDOW");
    return only.isEmpty() ? registeredFormNames() : QStringList{only};
}

// Closes any modal window but the walked one (a side dialog a key opened).
class ModalCloser {
public:
    ModalCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == window) return;
            QPointer<QWidget> modal(m);
            if (!closing.contains(m)) {
                closing << m;
                ++closed;
            }
            QMetaObject::invokeMethod(m, [this, modal] {
                closing.removeAll(modal.data());
                if (auto* d = qobject_cast<QDialog*>(modal.data())) d->reject();
                if (modal && modal->isVisible()) modal->hide();
            }, Qt::QueuedConnection);
        });
        m_timer.start(20);
    }
    QPointer<QWidget> window;
    // How many modal windows it closed (a lookup opened by a key or a click).
    int closed = 0;

private:
    QList<QWidget*> closing;
    QTimer m_timer;
};

const QStringList kRecordKeys = {QStringLiteral("reload"), QStringLiteral("del"), QStringLiteral("first"), QStringLiteral("previous"),
                                 QStringLiteral("next"), QStringLiteral("last")};

class ModeWalk : public apptest::ShellTest, public ::testing::WithParamInterface<QString> {
protected:
    std::unique_ptr<QTemporaryDir> m_home;
    bool m_up = false;
    // The registered windows that are record windows, found once (a window is made for it).
    static std::optional<QSet<QString>>& recordWindowNames()
    {
        static std::optional<QSet<QString>> names;
        return names;
    }
    void TearDown() override
    {
        if (!m_up) return;
        db::setCommitFault({});
        ShellTest::TearDown();
        qunsetenv("ZELVORA_HOME");
        m_home.reset();
    }
    void SetUp() override
    {
        registerAllForms();
        // Other windows are passed over before a database is made for them.
        if (recordWindowNames() && !recordWindowNames()->contains(GetParam())) GTEST_SKIP() << "not a record window";
        m_up = true;
        ShellTest::SetUp();
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("ZELVORA_HOME", m_home->path().toUtf8());
        static LoginSettings signedIn;
        startFromSnapshot(QStringLiteral("modewalk"), [this] {
            db::Connection& db = c();
            apptest::addUser(db, {.code = "A01", .password = "pw", .name = "陳主任", .admin = "Y"});
            ASSERT_EQ(CheckUser("A01", "pw"), 0);
            signedIn = login();
            fuzzdocs::InsertMasters(db);
            for (int n = 0; n < 2; ++n) {
                DocumentModel in;
                in.header[S("入庫日期")] = S("1131201");
                in.header[S("倉別")] = S("A");
                in.header[S("單別")] = S("入庫");
                in.addLine({{S("紙品代號"), S("P01")}, {S("數量"), 10 + n}});
                SaveDocument(db, AdjustmentDocument(AdjustmentKind::In), in);
                DocumentModel t;
                t.header[S("日期")] = S("1131202");
                t.addLine({{S("紙品代號"), S("P01")}, {S("令"), 2}, {S("張"), 0}, {S("撥出倉別"), S("A")}, {S("撥入倉別"), S("B")},
                           {S("令數"), 2}});
                SaveDocument(db, TransferDocument(), t);
            }
        });
        setLogin(signedIn);
        if (!recordWindowNames()) {
            QSet<QString> names;
            for (const QString& name : registeredFormNames()) {
                std::unique_ptr<QWidget> w(createForm(name));
                if (dynamic_cast<RecordForm*>(w.get())) names.insert(name);
            }
            recordWindowNames() = names;
        }
        if (!recordWindowNames()->contains(GetParam())) GTEST_SKIP() << "not a record window";
    }

    // What the stored tables hold, but the work tables of a session: each table's rows as texts.
    std::map<QString, QString> digest()
    {
        std::map<QString, QString> out;
        std::vector<db::Command> reads;
        std::vector<const db::Table*> tables;
        for (const db::Table* t : db::allTables()) {
            if (t->perSession) continue;
            tables.push_back(t);
            reads.push_back({QStringLiteral("SELECT * FROM %1").arg(db::sqlName(t->qname())), {}});
        }
        // One round trip on the server (its reads inside a transaction).
        std::vector<db::Rows> all;
        {
            db::Transaction t(c());
            all = c().queryAll(reads);
            t.commit();
        }
        for (size_t i = 0; i < tables.size(); ++i) {
            const db::Table* t = tables[i];
            const db::Rows& rows = all[i];
            QStringList texts;
            for (const auto& row : rows) {
                QString s;
                for (int i = 0; i < row.size(); ++i) s += row[i].toString() + QChar('|');
                texts << s;
            }
            texts.sort();
            out[t->qname()] = texts.join(QChar('\n'));
        }
        return out;
    }
    static QStringList changedTables(const std::map<QString, QString>& a, const std::map<QString, QString>& b)
    {
        QStringList out;
        for (const auto& [table, rows] : b)
            if (auto it = a.find(table); it == a.end() || it->second != rows) out << table;
        return out;
    }
};

struct Walker {
    RecordForm* w;
    std::mt19937_64 rng;
    int below(int n) { return n <= 0 ? 0 : int(rng() % quint64(n)); }
    bool chance(int p) { return below(100) < p; }
};

QWidget* pageShown(RecordForm* w)
{
    auto* stack = qobject_cast<QStackedWidget*>(w->recordPage()->parentWidget());
    return stack ? stack->currentWidget() : nullptr;
}

// What is wrong with the window's state against the shared mode table; empty when nothing is.
QStringList modelFaults(RecordForm* w)
{
    QStringList out;
    const RecordMode mode = w->currentMode();
    const auto on = [w](const QString& k) { return w->toolButton(k) && w->toolButton(k)->isEnabled(); };
    const auto pressed = [w](const QString& k) { return w->toolButton(k) && w->toolButton(k)->isChecked(); };
    QWidget* page = pageShown(w);
    const bool record = mode == RecordMode::Add || mode == RecordMode::Edit;
    const bool query = mode == RecordMode::Query || mode == RecordMode::Query1 || mode == RecordMode::QueryToday || mode == RecordMode::Anomaly;
    if (record && page != w->recordPage()) out << QStringLiteral("record mode off the record page");
    if (query && page != w->queryPage()) out << QStringLiteral("query mode off the query page");
    if (mode == RecordMode::Print && page != w->printPage()) out << QStringLiteral("print mode off the print page");
    if (pressed(QStringLiteral("add")) != (mode == RecordMode::Add)) out << QStringLiteral("add key pressed wrongly");
    if (pressed(QStringLiteral("edit")) != (mode == RecordMode::Edit)) out << QStringLiteral("edit key pressed wrongly");
    // A window printing pre-printed forms presses 套表 or 列印, as the print page was opened.
    const auto printPressed = [&] {
        QAction* print1 = w->toolbar()->findChild<QAction*>(QStringLiteral("print1"));
        return pressed(QStringLiteral("print")) || (print1 && print1->isChecked());
    };
    if (printPressed() != (mode == RecordMode::Print)) out << QStringLiteral("print key pressed wrongly");
    if (mode == RecordMode::Query && !pressed(QStringLiteral("search"))) out << QStringLiteral("search key not pressed");
    if (!query && pressed(QStringLiteral("search"))) out << QStringLiteral("search key pressed outside the query page");
    if (mode == RecordMode::Add) {
        if (!on(QStringLiteral("save"))) out << QStringLiteral("add mode without save");
        for (const QString& k : kRecordKeys)
            if (on(k)) out << QStringLiteral("add mode with %1").arg(k);
    }
    if (query || mode == RecordMode::Print) {
        for (const QString& k : kRecordKeys + QStringList{QStringLiteral("save")})
            if (on(k)) out << QStringLiteral("%1 page with %2").arg(RecordModeText(mode), k);
    }
    if (query && w->panelText(1) != QStringLiteral("查詢筆數")) out << QStringLiteral("query page's panel 1 \"%1\"").arg(w->panelText(1));
    if (query && w->queryGrid() && !w->queryFrame()->isVisible() && !w->panelText(2).isEmpty() &&
        w->panelText(2) != QString::number(w->queryGrid()->dataRows()))
        out << QStringLiteral("query page's count %1 for %2 rows").arg(w->panelText(2)).arg(w->queryGrid()->dataRows());
    if (mode == RecordMode::Print && !w->panelText(1).isEmpty()) out << QStringLiteral("print page's panel 1 \"%1\"").arg(w->panelText(1));
    if (record && w->panelText(1) == QStringLiteral("查詢筆數")) out << QStringLiteral("record page with the query page's panel 1");
    if (mode == RecordMode::Edit && w->keyBox() && w->keyBox()->isVisible() && !w->currentKey().isEmpty() && on(QStringLiteral("del")) &&
        !(w->keyBox()->text().isEmpty() && IsLocked(w->keyBox()))) {
        if (w->keyBox()->text().trimmed() != w->currentKey().trimmed() && !w->codeEditConfirmed())
            out << QStringLiteral("key box \"%1\" for the record %2").arg(w->keyBox()->text(), w->currentKey());
    }
    return out;
}


// Which boxes and lists of the record page take no typing in a mode: those read-only in add mode,
// those read-only while a stored record is shown (the key box is held above), and those whose state
// follows the record's data (a priced sale's date, a paid document's month, a used product's unit),
// held to neither. Every other box and list shown on the record page takes typing in both.
struct InputLocks {
    QStringList add;
    QStringList shown;
    QStringList varies;
};

// The record page's buttons and check boxes that are off in add mode and off with a stored record
// shown, those whose state follows the record or the grid's active line (held to neither), and every
// other one shown on in both. The line grids' own buttons follow the active line in every window.
struct ButtonsOff {
    QStringList add;
    QStringList shown;
    QStringList varies;
};

const std::map<QString, ButtonsOff>& buttonsOff()
{
    static const std::map<QString, ButtonsOff> table = [] {
        std::map<QString, ButtonsOff> t;
        const auto L = [](const char* list) { return QString::fromUtf8(list).split(QLatin1Char(' '), Qt::SkipEmptyParts); };
        const auto set = [&](const char* window, const char* add, const char* shown, const char* varies = "") {
            t[QString::fromUtf8(window)] = {L(add), L(shown), L(varies)};
        };
        for (const char* w : {"frm銷貨作業系統", "frm銷貨作業系統1"}) set(w, "scmd備註 scmd複製 scmd轉採購", "", "scmd客戶代號 scmd轉採購");
        for (const char* w : {"frm進貨作業系統", "frm進貨作業系統1"}) set(w, "scmd備註 scmd複製", "", "scmd廠商代號");
        for (const char* w : {"frm銷貨出庫作業", "frm銷貨出庫作業1"}) set(w, "", "scmd客戶代號 scmd未批價查詢");
        for (const char* w : {"frm進料入庫作業", "frm進料入庫作業1"}) set(w, "", "scmd廠商代號");
        set("frm收款銷帳作業", "", "scmd客戶代號 scmd確定請款年月");
        set("frm付款銷帳作業", "", "scmd廠商代號 scmd確定請款年月");
        set("frm寄庫入庫作業", "", "scmd客戶代號 scmd紙品");
        set("frm寄庫出庫作業", "", "scmd客戶代號 scmd紙品");
        set("frm同業借入歸還作業", "", "scmd客戶代號");
        set("frm同業借出歸還作業", "", "scmd客戶代號");
        set("frm客戶價格資料", "複製", "scmd客戶代號 scmd顯示資料");
        set("frm廠商價格資料", "複製", "scmd廠商代號 scmd顯示資料");
        set("frm票據代收作業", "", "scmd銀行代號");
        set("frm補填發票號碼", "", "scmd客戶代號");
        set("frm發票列印作業", "", "", "scmd客戶代號 scmd確定請款年月 chk內稅");
        set("frm銷項發票作業", "scmd發票", "");
        set("frm紙品基本資料", "scmd倉別 scmd特性", "");
        for (const char* w : {"frm紙品類別設定", "frm紙類價格設定"}) set(w, "", "", "scmd同基重整批調整");
        return t;
    }();
    return table;
}

const std::map<QString, InputLocks>& inputLocks()
{
    static const std::map<QString, InputLocks> table = [] {
        std::map<QString, InputLocks> t;
        const auto L = [](const char* list) { return QString::fromUtf8(list).split(QLatin1Char(' '), Qt::SkipEmptyParts); };
        const auto set = [&](const char* window, const char* add, const char* shown, const char* varies = "") {
            t[QString::fromUtf8(window)] = {L(add), L(shown), L(varies)};
        };
        for (const char* w : {"frm銷貨作業系統", "frm銷貨作業系統1"})
            set(w, "txt已收金額 txt總噸數 txt交代", "cbo倉別 cbo單別 txt已收金額 txt總噸數 txt原銷貨單號 txt採購單號 txt交代",
                "txt銷貨日期 txt請款年月 txt客戶代號");
        for (const char* w : {"frm銷貨出庫作業", "frm銷貨出庫作業1"})
            set(w, "txt已收金額 txt稅後金額 txt稅額 txt總計", "txt客戶代號 txt已收金額 txt稅後金額 txt稅額 txt總計", "txt請款年月 txt出庫日期");
        for (const char* w : {"frm進貨作業系統", "frm進貨作業系統1"})
            set(w, "", "cbo倉別 cbo單別 txt原進貨單號", "txt進貨日期 txt廠商代號 txt付款年月");
        for (const char* w : {"frm進料入庫作業", "frm進料入庫作業1"})
            set(w, "txt稅後金額 txt稅額 txt總計", "txt廠商代號 txt稅後金額 txt稅額 txt總計", "txt付款年月 txt入庫日期");
        set("frm收款銷帳作業", "", "txt客戶代號 txt請款年月");
        set("frm付款銷帳作業", "", "txt廠商代號 txt請款年月");
        set("frm入庫調整作業", "", "cbo倉別 cbo單別");
        set("frm出庫調整作業", "", "cbo倉別 cbo單別");
        set("frm紙品撥入撥出", "", "");
        set("frm發票列印作業", "", "", "txt建檔日期 txt發票月份 txt客戶代號 cbo課稅別 txt備註1 txt備註2 txt備註3 txt請款年月");
        set("frm銷項發票作業", "txt合計 txt總計", "txt發票號碼 txt合計 txt總計");
        set("frm進項發票作業", "txt合計 txt總計", "txt發票號碼 txt合計 txt總計");
        set("frm銷項折讓作業", "txt合計 txt稅額 txt總計", "txt合計 txt稅額 txt總計");
        set("frm進項折讓作業", "txt合計 txt稅額 txt總計", "txt合計 txt稅額 txt總計");
        set("frm補填發票號碼", "txt統一編號 txt請款年月", "txt客戶代號 txt統一編號 txt請款年月");
        set("frm客戶發票登錄", "", "");
        set("frm廠商發票登錄", "", "");
        set("frm傳票輸入作業", "txt借方金額 txt貸方金額 txt單號1", "txt借方金額 txt貸方金額 txt單號1");
        set("frm現金支出傳票", "txt合計", "txt合計");
        set("frm現金收入傳票", "txt合計", "txt合計");
        set("frm月過帳作業", "txt借方金額 txt貸方金額", "txt借方金額 txt貸方金額");
        set("frm收支管理作業", "txt支出合計 txt收入合計 txt餘額", "txt支出合計 txt收入合計 txt餘額");
        set("frm票據代收作業", "txt帳號", "txt帳號 txt銀行名稱");
        set("frm運送作業系統", "txt金額", "txt金額");
        set("frm寄庫庫存管理", "txt庫存數量", "txt庫存數量", "cbo計價單位");
        set("frm寄庫入庫作業", "txt銷貨單號 txt銷貨序", "txt客戶代號 txt紙品代號 txt紙品名稱 txt銷貨單號 txt銷貨序", "txt令");
        set("frm寄庫出庫作業", "txt銷貨單號 txt銷貨序", "txt客戶代號 txt紙品代號 txt紙品名稱 txt銷貨單號 txt銷貨序", "txt令");
        set("frm同業借入作業", "", "");
        set("frm同業借出作業", "", "");
        set("frm同業借入歸還作業", "", "txt客戶代號");
        set("frm同業借出歸還作業", "", "txt客戶代號");
        set("frm客戶價格資料", "", "txt客戶代號");
        set("frm廠商價格資料", "", "txt廠商代號");
        set("frm紙品基本資料", "txt庫存數量", "txt庫存數量", "cbo計價單位");
        set("frm片語基本資料", "", "cbo類別");
        for (const char* w : {"frm人員管理系統", "frm備忘錄", "frm客戶管理系統", "frm廠商管理系統", "frm指送客戶系統", "frm客訴作業系統",
                              "frm摘要基本資料", "frm會計科目資料", "frm科目分類資料", "frm紙品廠牌設定", "frm紙品類別設定",
                              "frm紙類價格設定", "frm紙類名稱設定", "frm運費價格資料", "frm銀行基本資料"})
            set(w, "", "");
        return t;
    }();
    return table;
}

// The record page's boxes and lists (a line grid's own editors and a list's edit box are theirs).
std::vector<QWidget*> pageInputs(RecordForm* w)
{
    std::vector<QWidget*> out;
    for (QWidget* x : w->recordPage()->findChildren<QWidget*>()) {
        if (x->objectName().isEmpty() || !x->isVisible()) continue;
        if (!qobject_cast<QLineEdit*>(x) && !qobject_cast<QComboBox*>(x)) continue;
        bool inner = false;
        for (QWidget* p = x->parentWidget(); p && p != w->recordPage(); p = p->parentWidget())
            inner = inner || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p);
        if (!inner) out.push_back(x);
    }
    return out;
}

// The record page's buttons, but those of a line grid (beside it, following its active line).
// The record page's buttons and check boxes, but the buttons of a line grid (beside it, following
// its active line).
std::vector<QAbstractButton*> pageButtons(RecordForm* w)
{
    static const QStringList gridButtons = {"cmd刪除", "cmd輔助", "scmd刪除", "scmd輔助"};
    std::vector<QAbstractButton*> out;
    for (QAbstractButton* b : w->recordPage()->findChildren<QAbstractButton*>())
        if ((qobject_cast<QPushButton*>(b) || qobject_cast<QCheckBox*>(b)) && !b->objectName().isEmpty() && b->isVisible() &&
            !gridButtons.contains(b->objectName()))
            out.push_back(b);
    return out;
}

// What differs from the window's row of the table in add mode (`add`) or with a stored record shown.
QStringList inputLockFaults(RecordForm* w, const QString& name, bool add)
{
    const auto it = inputLocks().find(name);
    if (it == inputLocks().end()) return {QStringLiteral("no row of the input table")};
    const InputLocks& row = it->second;
    QStringList out;
    for (QWidget* x : pageInputs(w)) {
        if (x == w->keyBox() || row.varies.contains(x->objectName())) continue;
        const bool readOnly = IsLocked(x) || !x->isEnabled();
        const bool expected = (add ? row.add : row.shown).contains(x->objectName());
        if (readOnly != expected)
            out << QStringLiteral("%1 %2 in %3").arg(x->objectName(), readOnly ? QStringLiteral("read-only") : QStringLiteral("open"),
                                                     add ? QStringLiteral("add mode") : QStringLiteral("a shown record"));
    }
    const auto b = buttonsOff().find(name);
    const ButtonsOff none;
    const ButtonsOff& off = b == buttonsOff().end() ? none : b->second;
    for (QAbstractButton* x : pageButtons(w)) {
        if (off.varies.contains(x->objectName())) continue;
        const bool expected = !(add ? off.add : off.shown).contains(x->objectName());
        if (x->isEnabled() != expected)
            out << QStringLiteral("%1 %2 in %3").arg(x->objectName(), x->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"),
                                                     add ? QStringLiteral("add mode") : QStringLiteral("a shown record"));
    }
    return out;
}

// The window's own ShowDocument, to put a stored document pasted as a whole into its fields.
struct ShownDocument : DocumentForm {
    using DocumentForm::ShowDocument;
};

// Three records for the window to step through: documents of its kind saved as its own save does,
// or rows of its table where it has fewer than `least`.
void seedRecords(db::Connection& c, RecordForm* w, int least = 1)
{
    if (auto* d = dynamic_cast<DocumentForm*>(w)) {
        if (const fuzzdocs::Seed* seed = fuzzdocs::SeedOf(d->documentType()))
            for (int i = 0; i < 3; ++i) seed->save(c, seed->make(c, i));
        return;
    }
    const db::Table* t = w->table();
    if (!t || c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::sqlName(t->qname()))).toInt() >= least) return;
    for (int i = 1; i <= 3; ++i) {
        Record r;
        for (const db::Column& col : t->columns) {
            if (col.kind == db::Kind::Date) r.set(col.qname(), col.bytes == 5 ? QStringLiteral("11301") : QStringLiteral("1130101"));
            else if (col.isText()) r.set(col.qname(), LeftBytes(QStringLiteral("S%1").arg(i), col.bytes ? col.bytes : 10));
            else if (col.isNumber()) r.set(col.qname(), double(i));
        }
        r.set(KeyColumn(*t), QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')));
        try {
            WriteRecord(c, *t, r);
        } catch (const std::exception&) {
            return;   // a table whose rows need more than the generic store gives
        }
    }
}

// A new record as a user would enter it: a stored document pasted as a new one, or the page's
// empty boxes filled (numbers 5) and a key of its own.
bool enterNewRecord(db::Connection& c, RecordForm* w, int n)
{
    if (w->currentMode() != RecordMode::Add) return false;
    if (auto* d = dynamic_cast<DocumentForm*>(w)) {
        const fuzzdocs::Seed* seed = fuzzdocs::SeedOf(d->documentType());
        if (!seed) return false;
        d->model() = test::AsNewDocument(seed->make(c, 10 + n));
        d->model().header.remove(seed->type->numberColumn);
        void (DocumentForm::*show)() = &ShownDocument::ShowDocument;
        (d->*show)();
        ui::settle();
        return true;
    }
    const db::Table* t = w->table();
    for (QLineEdit* box : w->recordPage()->findChildren<QLineEdit*>()) {
        if (box->isReadOnly() || !box->isVisible() || !box->isEnabled() || qobject_cast<QComboBox*>(box->parentWidget())) continue;
        if (box == w->keyBox()) {
            if (box->text().trimmed().isEmpty()) box->setText(QStringLiteral("N%1").arg(n % 100, 2, 10, QLatin1Char('0')));
            continue;
        }
        if (!box->text().trimmed().isEmpty()) continue;
        const db::Column* col = t ? t->column(box->objectName().mid(3)) : nullptr;
        box->setText(col && col->isNumber() ? QStringLiteral("5") : col && col->kind == db::Kind::Date ? QStringLiteral("1130105") : QStringLiteral("W"));
    }
    return true;
}

// A shown or stored value as compared: blanks around it gone, a number by its value, a date or
// amount without its separators.
QString comparable(QString v)
{
    v = v.trimmed();
    bool number = false;
    const double d = QString(v).remove(QLatin1Char(',')).toDouble(&number);
    if (number) return QString::number(d, 'f', 4);
    return v.remove(QLatin1Char('/'));
}

// The record page's boxes that differ from the stored row of the record shown; empty when they
// agree (or the window keeps no row under the key).
std::optional<db::Row> storedRow(db::Connection& c, RecordForm* w)
{
    if (auto* d = dynamic_cast<DocumentForm*>(w)) return StoredHeader(c, d->documentType(), w->currentKey());
    if (const db::Table* t = w->table())
        if (const db::Rows rows = c.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(db::sqlName(t->qname()), db::sqlName(KeyColumn(*t))),
                                          {w->currentKey()});
            !rows.empty())
            return rows.front();
    return std::nullopt;
}

// `typedOnly`: after a save, the boxes a user types into, a number box's letters being stored as 0.
QStringList shownAgainstStored(db::Connection& c, RecordForm* w, bool typedOnly = false)
{
    const std::optional<db::Row> row = storedRow(c, w);
    if (!row) return {};
    QStringList out;
    if (auto* d = dynamic_cast<DocumentForm*>(w); d && d->documentType().hasLines() && !typedOnly) {
        const int stored = StoredLines(c, d->documentType(), w->currentKey()).size();
        if (d->lineGrid()->lineCount() != stored) out << QStringLiteral("%1 lines shown, %2 stored").arg(d->lineGrid()->lineCount()).arg(stored);
    }
    for (int i = 0; i < row->size(); ++i) {
        const QString column = row->columns()[i];
        QString shown;
        bool found = false;
        if (auto* e = w->recordPage()->findChild<QLineEdit*>(QStringLiteral("txt") + column); e && !qobject_cast<QComboBox*>(e->parentWidget())) {
            shown = e->text();
            found = e->isVisible() && !(typedOnly && (e->isReadOnly() || IsLocked(e)));
        } else if (auto* b = w->recordPage()->findChild<QComboBox*>(QStringLiteral("cbo") + column)) {
            shown = b->currentText();
            found = b->isVisible();
        }
        if (!found) continue;
        const QString stored = row->text(i);
        // A number stored empty may be shown as 0, and the reverse; a column stored empty is the window's to show.
        if (stored.trimmed().isEmpty() || (comparable(shown) == QStringLiteral("0.0000") && shown.trimmed().isEmpty())) continue;
        if (comparable(stored) == QStringLiteral("0.0000") && shown.trimmed().isEmpty()) continue;
        bool shownNumber = false;
        QString(shown).remove(QLatin1Char(',')).trimmed().toDouble(&shownNumber);
        if (typedOnly && comparable(stored) == QStringLiteral("0.0000") && !shownNumber) continue;
        if (comparable(shown) != comparable(stored)) out << QStringLiteral("%1 shows \"%2\", stored \"%3\"").arg(column, shown, stored);
    }
    return out;
}

// Windows whose new record takes its number from the save: the key box stays locked in add mode.
const QStringList kNumberedAtTheSave = {QStringLiteral("frm備忘錄"), QStringLiteral("frm客戶價格資料"), QStringLiteral("frm廠商價格資料")};


// 看此資料 after 取消 of the condition frame, where the list is empty: the windows that turn it on
// and open the blank key (whose display says it failed), those that turn it on and open nothing
// with it; every other window leaves it off there.
const QStringList kViewOpensTheBlankKey = {
    "frm付款銷帳作業", "frm備忘錄", "frm入庫調整作業", "frm出庫調整作業", "frm同業借入作業", "frm同業借入歸還作業", "frm同業借出作業",
    "frm同業借出歸還作業", "frm客戶價格資料", "frm客戶管理系統", "frm寄庫入庫作業", "frm寄庫出庫作業", "frm寄庫庫存管理", "frm廠商價格資料",
    "frm廠商管理系統", "frm收支管理作業", "frm收款銷帳作業", "frm會計科目資料", "frm月過帳作業", "frm現金收入傳票", "frm發票列印作業",
    "frm票據代收作業", "frm科目分類資料", "frm紙品基本資料", "frm紙品廠牌設定", "frm紙品類別設定", "frm紙類價格設定", "frm紙類名稱設定",
    "frm補填發票號碼", "frm進料入庫作業", "frm進料入庫作業1", "frm進貨作業系統", "frm進貨作業系統1", "frm進項折讓作業", "frm進項發票作業",
    "frm運送作業系統", "frm銷貨作業系統", "frm銷貨作業系統1", "frm銷貨出庫作業", "frm銷貨出庫作業1", "frm銷項折讓作業", "frm銷項發票作業"};
const QStringList kViewOnOpeningNothing = {"frm傳票輸入作業", "frm客戶發票登錄", "frm廠商發票登錄", "frm客訴作業系統", "frm指送客戶系統",
                                           "frm現金支出傳票", "frm紙品撥入撥出"};

// The captions of the toolbar's keys.
QStringList toolCaptions(RecordForm* w)
{
    QStringList out;
    for (QAction* a : w->toolbar()->actions()) out << a->text();
    return out;
}

// What the record page's boxes, lists and grid show.
QStringList pageTexts(RecordForm* w)
{
    QStringList out;
    for (QLineEdit* e : w->recordPage()->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget())) out << e->objectName() + QLatin1Char('=') + e->text();
    for (QComboBox* b : w->recordPage()->findChildren<QComboBox*>()) out << b->objectName() + QLatin1Char('=') + b->currentText();
    if (auto* d = dynamic_cast<DocumentForm*>(w)) {
        SheetGrid* g = d->lineGrid();
        for (int r = 1; r <= g->lineCount(); ++r)
            for (int col = 1; col <= g->cols(); ++col) out << QStringLiteral("(%1,%2)=").arg(r).arg(col) + g->textRC(r, col);
    }
    return out;
}

TEST_P(ModeWalk, HoldsTheModeTable)
{
    const QString name = GetParam();
    const quint64 seed = (qEnvironmentVariableIsSet("ZELVORA_WALK_SEED") ? qEnvironmentVariable("ZELVORA_WALK_SEED").toULongLong() : 5) ^ fnv(name);
    const int steps = qEnvironmentVariableIsSet("ZELVORA_WALK_STEPS") ? qEnvironmentVariableIntValue("ZELVORA_WALK_STEPS") : 200;
    ReportCapture reports;
    ModalCloser closer;
    Walker k{nullptr, std::mt19937_64(seed)};
    bool yes = true;
    QStringList said;
    bool refused = false;
    int saved = 0, deleted = 0, offs = 0, messages = 0;
    rec.onMessage = [&](const RecordedMessage& m) {
        ++messages;
        if (m.text.startsWith(QStringLiteral("資料儲存完畢")) || m.text.startsWith(QStringLiteral("資料更新完畢"))) ++saved;
        if (m.text.startsWith(QStringLiteral("資料刪除完畢"))) ++deleted;
        said << m.title + QStringLiteral(": ") + m.text;
        if (m.icon == msg::Icon::Critical || m.icon == msg::Icon::Warning) refused = true;
        switch (m.buttons) {
        case msg::Buttons::YesNo: rec.answer(yes ? msg::Answer::Yes : msg::Answer::No); break;
        case msg::Buttons::YesNoCancel: rec.answer(yes ? msg::Answer::Yes : msg::Answer::Cancel); break;
        case msg::Buttons::OkCancel: rec.answer(yes ? msg::Answer::Ok : msg::Answer::Cancel); break;
        case msg::Buttons::RetryCancel: rec.answer(msg::Answer::Cancel); break;
        default: rec.answer(msg::Answer::Ok);
        }
    };
    int commits = 0;
    db::setCommitFault([&] { ++commits; });
    QElapsedTimer spent;
    spent.start();
    QPointer<RecordForm> w;
    const auto open = [&] {
        QWidget* made = createForm(name);
        w = dynamic_cast<RecordForm*>(made);
        if (!w) {
            delete made;
            return;
        }
        closer.window = w.data();
        w->show();
        ui::settle();
    };
    {
        std::unique_ptr<QWidget> probe(createForm(name));
        seedRecords(c(), dynamic_cast<RecordForm*>(probe.get()));
    }
    open();
    ASSERT_TRUE(w) << "no record window";
    const QStringList captions = toolCaptions(w);
    QStringList trail;
    std::map<QString, QString> before = digest();
    int faults = 0;
    for (int s = 0; s < steps && faults < 3; ++s) {
        if (!w || !w->isVisible()) {
            if (w) delete w.data();
            trail << QStringLiteral("(reopened)");
            open();
            if (!w) break;
            before = digest();
        }
        k.w = w;
        const QStringList pageBefore = pageTexts(w);
        // The list's chosen row and count, for 看此資料 and 取消.
        const int listRows = w->pagesBuilt() ? w->queryGrid()->dataRows() : -1;
        const QString listCount = w->panelText(2);
        const QString listKey = w->pagesBuilt() && w->queryGrid()->row() > 0
                                    ? w->queryGrid()->textMatrix(w->queryGrid()->row(), w->queryGrid()->cols() - 1)
                                    : QString();
        const RecordMode modeBefore = w->currentMode();
        // Every step is held to what it writes: the stored data as the step begins.
        if (qEnvironmentVariableIsSet("ZELVORA_WALK_EVERY_DIGEST")) before = digest();
        yes = k.chance(50);
        said.clear();
        refused = false;
        commits = 0;
        QString what;
        bool mayWrite = false;
        const int pick = k.below(100);
        static const QStringList tools = {"add", "edit", "search", "print", "reload", "del", "first", "previous", "next", "last", "save"};
        if (pick < 55) {
            QStringList enabled;
            for (const QString& t : tools)
                if (w->toolButton(t) && w->toolButton(t)->isEnabled()) enabled << t;
            const QString key = !enabled.isEmpty() && k.chance(85) ? enabled[k.below(int(enabled.size()))] : tools[k.below(int(tools.size()))];
            QToolButton* b = w->toolButton(key);
            what = QStringLiteral("click %1").arg(key);
            mayWrite = key == QLatin1String("save") || key == QLatin1String("del");
            if (b && b->isEnabled() && b->isVisible()) b->click();
            else what += QStringLiteral(" (off)");
        } else if (pick < 75) {
            static const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
                {Qt::Key_F1, {}}, {Qt::Key_F2, {}}, {Qt::Key_F3, {}}, {Qt::Key_F4, {}}, {Qt::Key_F8, {}},
                {Qt::Key_PageUp, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier}};
            const auto [key, mods] = keys[size_t(k.below(int(keys.size())))];
            what = QStringLiteral("key %1").arg(QKeySequence(int(key) | int(mods)).toString());
            mayWrite = key == Qt::Key_F3 || key == Qt::Key_F8;
            QWidget* target = QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : w.data();
            ui::key(target, key, mods);
        } else if (pick < 82) {
            // A new record entered and saved.
            if (enterNewRecord(c(), w, s)) {
                what = QStringLiteral("new record entered, click save");
                mayWrite = true;
                // What the document's making wrote first (the sales a receipt writes off) is not the save's.
                before = digest();
                commits = 0;
                w->toolButton(QStringLiteral("save"))->click();
            } else {
                what = QStringLiteral("new record (not in add mode)");
            }
        } else if (pick < 90) {
            static const QStringList buttons = {"scmd查詢條件", "scmd確定", "scmd取消", "scmd看此資料", "scmd回前畫面_查詢"};
            QStringList shown;
            for (const QString& b : buttons)
                if (auto* p = w->pagesBuilt() ? w->findChild<QPushButton*>(b) : nullptr; p && p->isVisible() && p->isEnabled()) shown << b;
            const QString b = !shown.isEmpty() && k.chance(85) ? shown[k.below(int(shown.size()))] : buttons[k.below(int(buttons.size()))];
            what = QStringLiteral("button %1").arg(b);
            auto* p = w->pagesBuilt() ? w->findChild<QPushButton*>(b) : nullptr;
            if (p && p->isVisible() && p->isEnabled()) p->click();
            else what += QStringLiteral(" (off)");
        } else if (pick < 93) {
            what = QStringLiteral("print page's back");
            auto* p = w->pagesBuilt() ? w->findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印")) : nullptr;
            if (p && p->isVisible() && p->isEnabled()) p->click();
            else what += QStringLiteral(" (off)");
        } else {
            // A box of the record page emptied or given letters, then (or not) the save.
            std::vector<QLineEdit*> boxes;
            for (QLineEdit* e : w->recordPage()->findChildren<QLineEdit*>())
                if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget())) boxes.push_back(e);
            if (!boxes.empty() && w->isToolKeyEnabled(QStringLiteral("save"))) {
                QLineEdit* e = boxes[size_t(k.below(int(boxes.size())))];
                const QString text = k.chance(50) ? QString() : QStringLiteral("x");
                // Typed and left on the page half the time, for the steps after it to keep or show again.
                const bool save = k.chance(50);
                what = QStringLiteral("%1 := \"%2\"%3").arg(e->objectName(), text, save ? QStringLiteral(", click save") : QString());
                ui::retype(e, text);
                mayWrite = save;
                if (save) w->toolButton(QStringLiteral("save"))->click();
            } else {
                what = QStringLiteral("spoil (nothing to spoil)");
            }
        }
        ui::settle();
        what += yes ? QStringLiteral(" [yes]") : QStringLiteral(" [no]");
        if (what.contains(QStringLiteral("(off)"))) ++offs;
        trail << what;
        if (!w || !w->isVisible()) continue;
        QStringList wrong = modelFaults(w);
        // What a save or a delete leaves: a delete the edit page on a stored record (or none left, the
        // record keys off); a saved record the add page afresh or the saved record shown as stored.
        const QString allSaid = said.join(QString());
        if (allSaid.contains(QStringLiteral("資料刪除完畢")) && !allSaid.contains(QStringLiteral("顯示資料發生錯誤"))) {
            if (w->currentMode() != RecordMode::Edit) wrong << QStringLiteral("a delete left mode %1").arg(RecordModeText(w->currentMode()));
            else if (w->isToolKeyEnabled(QStringLiteral("del")) && (w->table() || dynamic_cast<DocumentForm*>(w.data())) && !storedRow(c(), w))
                wrong << QStringLiteral("a delete left the record keys on over %1, which is not stored").arg(w->currentKey());
        }
        if ((allSaid.contains(QStringLiteral("資料儲存完畢")) || allSaid.contains(QStringLiteral("資料更新完畢"))) &&
            !allSaid.contains(QStringLiteral("顯示資料發生錯誤")) && w->currentMode() == RecordMode::Edit && storedRow(c(), w))
            wrong << shownAgainstStored(c(), w, true);
        if (allSaid.contains(QStringLiteral("資料更新完畢")) && w->currentMode() != RecordMode::Edit)
            wrong << QStringLiteral("an update left mode %1").arg(RecordModeText(w->currentMode()));
        // 看此資料 opens the chosen row's record; 取消 of the condition frame leaves the list as it was.
        if (what.startsWith(QStringLiteral("button scmd看此資料 [")) && w->currentMode() == RecordMode::Edit && !listKey.trimmed().isEmpty() &&
            w->currentKey().trimmed() != listKey.trimmed())
            wrong << QStringLiteral("看此資料 on %1 opened %2").arg(listKey, w->currentKey());
        if (what.startsWith(QStringLiteral("button scmd取消 [")) &&
            (w->queryGrid()->dataRows() != listRows || w->panelText(2) != listCount))
            wrong << QStringLiteral("取消 changed the list from %1 rows (%2) to %3 (%4)")
                         .arg(listRows).arg(listCount).arg(w->queryGrid()->dataRows()).arg(w->panelText(2));
        if (what.startsWith(QStringLiteral("button scmd取消 [")) && w->pagesBuilt()) {
            const bool on = w->findChild<QPushButton*>(QStringLiteral("scmd看此資料"))->isEnabled();
            const bool expected = listRows > 0 || kViewOpensTheBlankKey.contains(name) || kViewOnOpeningNothing.contains(name);
            if (on != expected) wrong << QStringLiteral("取消 over %1 rows left 看此資料 %2").arg(listRows).arg(on ? QStringLiteral("on") : QStringLiteral("off"));
        }
        if (what.startsWith(QStringLiteral("button scmd看此資料 [")) && listKey.trimmed().isEmpty()) {
            const bool failed = said.join(QString()).contains(QStringLiteral("顯示資料發生錯誤"));
            if (kViewOpensTheBlankKey.contains(name) && (!failed || w->currentMode() != RecordMode::Edit))
                wrong << QStringLiteral("看此資料 on a blank key did not open it (mode %1)").arg(RecordModeText(w->currentMode()));
            if (!kViewOpensTheBlankKey.contains(name) && (pageShown(w) != w->queryPage() || !said.isEmpty()))
                wrong << QStringLiteral("看此資料 on a blank key opened something (mode %1)").arg(RecordModeText(w->currentMode()));
        }
        // A delete, reload or update answered No leaves the window as it was.
        if (!yes && said.size() == 1 && said.front().endsWith(QLatin1Char('?')) &&
            (what.startsWith(QStringLiteral("click del")) || what.startsWith(QStringLiteral("click reload")) || what.startsWith(QStringLiteral("key F3")))) {
            if (w->currentMode() != modeBefore) wrong << QStringLiteral("answered No, the mode went from %1").arg(RecordModeText(modeBefore));
            const QStringList pageAfter = pageTexts(w);
            for (int i = 0; i < std::min(pageAfter.size(), pageBefore.size()); ++i)
                if (pageAfter[i] != pageBefore[i]) wrong << QStringLiteral("answered No, %1 became %2").arg(pageBefore[i], pageAfter[i]);
            if (pageAfter.size() != pageBefore.size()) wrong << QStringLiteral("answered No, the page changed its lines");
        }
        if (toolCaptions(w) != captions) wrong << QStringLiteral("toolbar captions %1").arg(toolCaptions(w).join(','));
        // Add mode entered afresh: the page empty and open, the key box too unless the save numbers the record.
        const bool enteredAdd = what.startsWith(QStringLiteral("click add [")) || what.startsWith(QStringLiteral("key F1 ["));
        if (enteredAdd && w->currentMode() == RecordMode::Add && w->keyBox() && w->keyBox()->isVisible() &&
            IsLocked(w->keyBox()) != kNumberedAtTheSave.contains(name))
            wrong << QStringLiteral("add mode with the key box %1").arg(IsLocked(w->keyBox()) ? QStringLiteral("locked") : QStringLiteral("open"));
        if (enteredAdd && w->currentMode() == RecordMode::Add) wrong << inputLockFaults(w, name, true);
        // A step that shows a record shows it as stored.
        // (The record keys' function keys browse in some windows only: they are held to the table above.)
        static const QStringList showing = {"click first", "click previous", "click next", "click last", "click edit", "看此資料"};
        bool shows = false;
        for (const QString& x : showing) shows = shows || what.startsWith(x + QStringLiteral(" [")) || what.startsWith(QStringLiteral("button scmd") + x + QStringLiteral(" ["));
        shows = shows || (what.startsWith(QStringLiteral("click reload")) && yes);
        if (shows && !what.contains(QStringLiteral("(off)")) && !refused && w->currentMode() == RecordMode::Edit && !w->currentKey().isEmpty() &&
            !said.join(QString()).contains(QStringLiteral("目前的資料錄位置")) && storedRow(c(), w)) {
            wrong << shownAgainstStored(c(), w);
            // A record shown: its keys on, its key box read-only until a change of the key is agreed.
            for (const QString& key : kRecordKeys + QStringList{QStringLiteral("save")})
                if (w->toolButton(key) && !w->toolButton(key)->isEnabled()) wrong << QStringLiteral("record shown with %1 off").arg(key);
            if (w->keyBox() && w->keyBox()->isVisible() && !IsLocked(w->keyBox()) && !w->codeEditConfirmed())
                wrong << QStringLiteral("record shown with its key box open");
            wrong << inputLockFaults(w, name, false);
        }
        const bool written = commits > 0;
        // What a step writes it commits (ZELVORA_WALK_EVERY_DIGEST compares every step whole).
        if (written || qEnvironmentVariableIsSet("ZELVORA_WALK_EVERY_DIGEST")) {
            const std::map<QString, QString> now = digest();
            if (now != before && (!mayWrite || refused))
                wrong << QStringLiteral("%1 written by a step that %2")
                             .arg(changedTables(before, now).join(", "), mayWrite ? QStringLiteral("was refused") : QStringLiteral("writes nothing"));
            before = now;
        }
        if (!wrong.isEmpty()) {
            ++faults;
            ADD_FAILURE() << name.toStdString() << " after step " << s << " (mode " << RecordModeText(w->currentMode()).toStdString()
                          << "): " << wrong.join("; ").toStdString() << "\n  steps: " << trail.mid(std::max(0, int(trail.size()) - 12)).join(" → ").toStdString()
                          << "\n  messages: " << said.join(" | ").toStdString();
        }
    }
    if (w) {
        w->close();
        ui::settle();
        if (w) delete w.data();
    }
    rec.onMessage = {};
    std::printf("[walk] %s: %d steps (%d on keys that were off), %d messages, %d saved, %d deleted, %lld ms\n", qPrintable(name), steps,
                offs, messages, saved, deleted, spent.elapsed());
}

std::string walkTestName(const ::testing::TestParamInfo<QString>& info)
{
    std::string latin;
    for (QChar ch : info.param)
        if (ch.unicode() < 128 && ch.isLetterOrNumber()) latin += char(ch.unicode());
    return "w" + std::to_string(info.index) + "_" + latin;
}

INSTANTIATE_TEST_SUITE_P(Registered, ModeWalk, ::testing::ValuesIn(walkedWindows()), walkTestName);

// Add, then edit (the last toolbar click noting add mode), then F2 and the query page's back: where
// the window's keys note nothing the back returns to add mode, and then to an add page afresh, never
// to add mode over the record shown, whose save would write that record again as a new one.
void backToAddOverTheRecordShown(RecordForm* w, const QString& name)
{
    ui::click(w->toolButton(QStringLiteral("add")));
    ui::click(w->toolButton(QStringLiteral("edit")));
    const QString shown = w->currentKey();
    if (shown.isEmpty()) return;
    QWidget* focus = QApplication::focusWidget();
    ui::key(focus && w->isAncestorOf(focus) ? focus : w, Qt::Key_F2);
    if (pageShown(w) != w->queryPage()) return;   // F2 binds nothing
    ui::click(w->findChild<QPushButton*>(QStringLiteral("scmd回前畫面_查詢")));
    ASSERT_EQ(pageShown(w), w->recordPage());
    if (w->currentMode() != RecordMode::Add) return;   // the key noted edit mode
    EXPECT_EQ(inputLockFaults(w, name, true), QStringList()) << "back into add mode";
    if (w->keyBox() && w->keyBox()->isVisible()) EXPECT_NE(w->keyBox()->text().trimmed(), shown.trimmed()) << "back into add mode";
}

// Every record window: back into add mode over a record shown (above); then a display failed and the
// page locked (the record shown removed by another workstation, then reloaded): the next record
// shown and the next add page are as the window's rows of the tables above say, as in a window that
// never failed; the lists that keep their texts through the page's clearing take typing again too.
class AfterAFailedDisplay : public ModeWalk {};

TEST_P(AfterAFailedDisplay, TheNextRecordAndTheAddPageTakeTypingAsEver)
{
    const QString name = GetParam();
    QStringList said;
    rec.onMessage = [&](const RecordedMessage& m) {
        said << m.text;
        rec.answer(m.buttons == msg::Buttons::YesNo ? msg::Answer::Yes : msg::Answer::Ok);
    };
    {
        std::unique_ptr<QWidget> probe(createForm(name));
        seedRecords(c(), dynamic_cast<RecordForm*>(probe.get()), 2);
    }
    std::unique_ptr<RecordForm> w(dynamic_cast<RecordForm*>(createForm(name)));
    ASSERT_TRUE(w);
    w->show();
    ui::settle();
    if (w->currentMode() != RecordMode::Edit) ui::click(w->toolButton(QStringLiteral("edit")));
    if (!storedRow(c(), w.get())) GTEST_SKIP() << "no record to show";
    backToAddOverTheRecordShown(w.get(), name);
    if (w->currentMode() != RecordMode::Edit) ui::click(w->toolButton(QStringLiteral("edit")));
    ASSERT_TRUE(storedRow(c(), w.get()));
    // Another workstation removes the record shown; its reload fails and locks the page.
    auto* d = dynamic_cast<DocumentForm*>(w.get());
    const db::Table& t = d ? d->documentType().headerTable : *w->table();
    c().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db::sqlName(t.qname()), db::sqlName(d ? d->documentType().numberColumn : KeyColumn(t))),
             {w->currentKey()});
    said.clear();
    ui::click(w->toolButton(QStringLiteral("reload")));
    ASSERT_TRUE(said.join(QString()).contains(QStringLiteral("顯示資料發生錯誤"))) << said.join(" | ").toStdString();
    ui::click(w->toolButton(QStringLiteral("first")));
    ASSERT_TRUE(storedRow(c(), w.get())) << "no record shown";
    EXPECT_EQ(inputLockFaults(w.get(), name, false), QStringList());
    ui::click(w->toolButton(QStringLiteral("add")));
    EXPECT_EQ(inputLockFaults(w.get(), name, true), QStringList());
    rec.onMessage = {};
}

INSTANTIATE_TEST_SUITE_P(Registered, AfterAFailedDisplay, ::testing::ValuesIn(walkedWindows()), walkTestName);


// Which shown columns of the line grid take a typed character on its first row: in add mode (a new
// line), with the newest stored document shown (a stored line), and where the window locks a line
// paid or received, with that line so marked in the stored data (`paidBy`, ? the document's number)
// and the document reloaded; before that, where the unit decides, with the stored lines counted in
// another unit (`unitBy`), and then brought in from a purchase (`purchasedBy`). Headings are
// separated by '|'.
// Where a row says so, also which columns act on F9, on a click and on a digit typed and Enter
// (`addActs` in add mode, `shownActs` with the stored record shown): F9 and the click where a lookup
// opens or the cell changes (a mark), Enter where a lookup opens. A window keeping a record's rows
// in its grid (no document) gets its records and their rows by `seedBy` before it opens. A
// window whose grid stays hidden in every mode says `hidden`; `nothingShown` is what takes typing in
// edit mode while the window has no record to show.
struct CellActs {
    const char* f9 = "";
    const char* click = "";
    const char* enter = "";
    // Where the lookup button beside the grid is on, where that is not where F9 acts.
    const char* helper = nullptr;
};

struct GridColumns {
    const char* add;
    const char* shown;
    const char* paidBy = nullptr;
    const char* paid = "";
    const char* unitBy = nullptr;
    const char* unit = "";
    const char* purchasedBy = nullptr;
    const char* purchased = "";
    std::optional<CellActs> addActs = {};
    std::optional<CellActs> shownActs = {};
    std::vector<const char*> seedBy = {};
    bool hidden = false;
    // Edit mode over a table holding none of the window's records, before any is seeded.
    const char* nothingShown = nullptr;
};

const std::map<QString, GridColumns>& gridColumns()
{
    static const std::map<QString, GridColumns> table = [] {
        std::map<QString, GridColumns> t;
        const auto set = [&](const char* window, GridColumns row) { t[QString::fromUtf8(window)] = row; };
        // A stored line keeps its product; reams are typed on a line counted in reams only.
        for (const char* w : {"frm銷貨作業系統", "frm銷貨作業系統1"})
            set(w, {.add = "紙品代號|紙品名稱|張 . .|包裝方式|說明", .shown = "紙品名稱|令|張 . .|包裝方式|說明",
                    .paidBy = "INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 已收金額) "
                              "SELECT 'Z9', 1, 銷貨單號, MIN(序), 100 FROM 銷貨明細 WHERE 銷貨單號 = ? GROUP BY 銷貨單號",
                    .paid = "", .unitBy = "UPDATE 銷貨明細 SET 單位 = '張' WHERE 銷貨單號 = ?", .unit = "紙品名稱|張 . .|包裝方式|說明",
                    .addActs = CellActs{"紙品代號|包裝方式", "", "紙品代號"},
                    .shownActs = CellActs{std::string_view(w).ends_with("1") ? "包裝方式" : "", "代|議價|裁", "", "包裝方式"}});
        for (const char* w : {"frm進貨作業系統", "frm進貨作業系統1"})
            set(w, {"紙品代號|廠牌|張 . .|說明", "廠牌|令|張 . .|說明",
                    "INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 已付金額) "
                    "SELECT 'Z9', 1, 進貨單號, MIN(序), 100 FROM 進貨明細 WHERE 進貨單號 = ? GROUP BY 進貨單號",
                    "", "UPDATE 進貨明細 SET 計價單位 = '張' WHERE 進貨單號 = ?", "廠牌|張 . .|說明"});
        for (const char* w : {"frm進料入庫作業", "frm進料入庫作業1"})
            set(w, {"採購單號|紙品代號|張 . .|單價|小計|稅額|發票號碼", "令|張 . .|磅價|單價|小計|稅額|發票號碼",
                    "UPDATE 進料入庫明細 SET 已付金額 = 100 WHERE 入庫單號 = ?", "",
                    "UPDATE 進料入庫明細 SET 單位 = '張', 計價單位 = '包' WHERE 入庫單號 = ?", "張 . .|單價|小計|稅額|發票號碼",
                    // A line from a purchase keeps its product and quantities; its pound price goes with its pricing unit.
                    "UPDATE 進料入庫明細 SET 進貨單號 = 'P0001', 計價單位 = '令' WHERE 入庫單號 = ?", "磅價|單價|小計|稅額|發票號碼"});
        // A pound price is typed on a line priced by the pound or the ream, in the wide layout by the sheet too.
        for (const char* w : {"frm銷貨出庫作業", "frm銷貨出庫作業1"})
            set(w, {"銷貨單號|單價|小計|稅額|發票號碼|說明", "磅價|單價|小計|稅額|發票號碼|說明",
                    "UPDATE 銷貨出庫明細 SET 已收金額 = 100 WHERE 出庫單號 = ?", "",
                    "UPDATE 銷貨出庫明細 SET 計價單位 = '張' WHERE 出庫單號 = ?",
                    std::string_view(w).ends_with("1") ? "磅價|單價|小計|稅額|發票號碼|說明" : "單價|小計|稅額|發票號碼|說明"});
        // The write-off lines come from the open items only: nothing is typed on a free row.
        set("frm收款銷帳作業", {.add = "", .shown = "折讓金額|折讓稅額|本次沖帳|備註", .addActs = CellActs{}, .shownActs = CellActs{"", "本次沖帳", ""}});
        set("frm付款銷帳作業", {"", "折讓金額|折讓稅額|本次付款|備註"});
        for (const char* w : {"frm入庫調整作業", "frm出庫調整作業"}) set(w, {"紙品代號|數量", "紙品代號|數量"});
        set("frm紙品撥入撥出", {"紙品代號|張 . .", "紙品代號|令|張 . ."});
        set("frm傳票輸入作業", {"代號|金額|借方說明|代號|金額|貸方說明", "代號|金額|借方說明|代號|金額|貸方說明"});
        for (const char* w : {"frm銷項發票作業", "frm進項發票作業"}) set(w, {"代號|數量|單位|單價|金額", "代號|數量|單位|單價|金額"});
        for (const char* w : {"frm銷項折讓作業", "frm進項折讓作業"})
            set(w, {"發票號碼|數量|單價|折讓金額|營業稅額", "發票號碼|數量|單價|折讓金額|營業稅額"});
        // A printed invoice keeps its lines.
        set("frm發票列印作業", {.add = "品名代號|發票品名|數量|單位|單價|金額", .shown = "品名代號|發票品名|數量|單位|單價|金額",
                               .paidBy = "UPDATE 發票列印作業 SET 列印 = 'Y' WHERE 發票號碼 = ?", .addActs = CellActs{"品名代號", "", "品名代號"},
                               .shownActs = CellActs{"品名代號", "", "品名代號"}});
        // A pricing number is typed on an empty line only; the posting's lines come from its proposal.
        set("frm補填發票號碼", {.add = "批價單號|單價|小計|稅額|稅後金額|備註", .shown = "單價|小計|稅額|稅後金額|備註",
                               .addActs = CellActs{"批價單號", "", "批價單號"}, .shownActs = CellActs{"批價單號", "", "", ""}});
        set("frm月過帳作業", {"", ""});
        // A price agreement's grid takes input once its products are filled in (a stored one shows them).
        set("frm運送作業系統", {"銷貨單號|車別|地區|金額", "銷貨單號|車別|地區|金額"});
        for (const char* w : {"frm寄庫入庫作業", "frm寄庫出庫作業"}) set(w, {.add = "", .shown = "", .hidden = true});
        // A stock item's balance lines take a customer (F9 or typed, its lookup always opening) and a balance.
        set("frm寄庫庫存管理", {.add = "客戶代號|客戶|庫存", .shown = "客戶代號|客戶|庫存", .addActs = CellActs{"客戶代號", "", "客戶代號|客戶"},
                                .shownActs = CellActs{"客戶代號", "", "客戶代號|客戶"},
                                .seedBy = {"INSERT INTO 寄庫客戶庫存明細 (紙品代號, 客戶代號, 客戶簡稱, 令數) SELECT 紙品代號, 'C01', '大同紙行', 3 FROM 寄庫庫存資料"},
                                .nothingShown = "客戶代號|客戶|庫存"});
        // A slip's cheques take no typing: a click marks one, F9 picks its deposit bank; a new slip lists the cheques
        // on no slip.
        set("frm票據代收作業", {.add = "", .shown = "", .addActs = CellActs{"入帳銀行", "代收", ""}, .shownActs = CellActs{"入帳銀行", "代收", ""},
                                .seedBy = {"INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 票據銀行, 已兌現) "
                                           "VALUES ('R000000001', '1131201', 'C01', 500, 'CK9', '1131231', '台灣銀行', 'N')"},
                                .nothingShown = ""});
        // The grid of a new agreement stays off until its fill; a stored one takes prices, F9 on the product picks another.
        for (const char* w : {"frm客戶價格資料", "frm廠商價格資料"})
            set(w, {.add = "", .shown = "價格", .addActs = CellActs{}, .shownActs = CellActs{"紙品代號|紙品名稱", "", ""}, .nothingShown = ""});
        // A stored price line keeps its size and basis weight; a click marks 不按比例調整 on a line of no standard sheet.
        for (const char* w : {"frm紙品類別設定", "frm紙類價格設定"})
            set(w, {.add = "尺寸|基重|令價|張價|不按比例調整", .shown = "令價|張價|不按比例調整", .addActs = CellActs{},
                    .shownActs = CellActs{"", "不按比例調整", ""},
                    .seedBy = {"INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('K1', '銅版'), ('K2', '模造')",
                               "INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 張價) SELECT 代號, 1, '25*35', 80, 1000, 2 FROM 紙品類別資料"},
                    .nothingShown = "尺寸|基重|令價|張價|不按比例調整"});
        set("frm收支管理作業", {.add = "日期|收入對象|收入金額|支出對象|支出金額|說明", .shown = "日期|收入對象|收入金額|支出對象|支出金額|說明",
                                .addActs = CellActs{"", "日期", ""}, .shownActs = CellActs{},
                                .seedBy = {"INSERT INTO 收支管理資料 (年月, 收入合計, 支出合計, 餘額) VALUES ('11301', 100, 0, 100)",
                                           "INSERT INTO 收支管理明細 (年月, 序, 日期, 收入對象, 收入金額, 支出對象, 支出金額, 說明) "
                                           "VALUES ('11301', 1, '1130105', 'A', 100, '', 0, 'X')"},
                                .nothingShown = "日期|收入對象|收入金額|支出對象|支出金額|說明"});
        // F9 looks up an account or a summary; an account code no account has opens the account lookup.
        for (const char* w : {"frm現金支出傳票", "frm現金收入傳票"})
            set(w, {.add = "代號|金額|說明", .shown = "代號|金額|說明", .addActs = CellActs{"代號|說明", "", "代號"}, .shownActs = CellActs{"代號|說明", "", "代號"},
                    .nothingShown = "代號|金額|說明"});
        set("frm同業借入作業", {"紙品代號|令|張|借入同業|備註", "紙品代號|令|張|借入同業|備註"});
        set("frm同業借出作業", {"紙品代號|令|張|借出同業|備註", "紙品代號|令|張|借出同業|備註"});
        for (const char* w : {"frm同業借入歸還作業", "frm同業借出歸還作業"}) set(w, {"令|張|備註", "令|張|備註"});
        return t;
    }();
    return table;
}

// The headings of the shown columns whose cell on `row` takes a typed digit (the entry then dropped).
QStringList typedColumns(SheetGrid* g, int row)
{
    QStringList out;
    for (int col = 1; col <= g->cols(); ++col) {
        if (g->isColHidden(col) || g->colWidthTwips(col) == 0) continue;
        QApplication::setActiveWindow(g->window());
        g->setFocus(Qt::OtherFocusReason);
        g->setActiveCell(row, col);
        ui::settle();
        const QString before = g->textRC(row, col);
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : g, QStringLiteral("7"));
        ui::settle();
        const bool took = (g->isEditing() && g->editor()->text().contains(QLatin1Char('7'))) || g->textRC(row, col) != before;
        g->cancelEdit();
        if (g->textRC(row, col) != before) g->setTextRC(row, col, before);
        ui::settle();
        if (took) out << g->heading(col);
    }
    return out;
}

// The record page's line grid: a document's lines, or the grid of a window keeping a record's rows.
SheetGrid* recordGrid(RecordForm* w)
{
    if (auto* d = dynamic_cast<DocumentForm*>(w)) return d->lineGrid();
    return w->recordPage()->findChild<SheetGrid*>(QStringLiteral("fml明細"));
}

// The headings of the shown columns whose cell on `row` acts on F9, on a click and on a digit typed
// and Enter (the cell then put back as it was), and where the lookup button beside it is on.
struct ActedColumns {
    QStringList f9, click, enter;
    QStringList helper;   // where the lookup button beside the grid is on
};

ActedColumns actedColumns(SheetGrid* g, int row, const ModalCloser& closer)
{
    ActedColumns out;
    if (!g->isEnabled()) return out;   // keys and clicks would reach the window's other boxes
    const auto shownCols = [g] {
        QList<int> cols;
        for (int col = 1; col <= g->cols(); ++col)
            if (!g->isColHidden(col) && g->colWidthTwips(col) > 0) cols << col;
        return cols;
    }();
    const auto target = [g] { return QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(g); };
    const auto onCell = [&](int col) {
        QApplication::setActiveWindow(g->window());
        g->setFocus(Qt::OtherFocusReason);
        g->setActiveCell(row, col);
        ui::settle();
    };
    const auto putBack = [&](int col, const QString& before) {
        if (g->isEditing()) g->cancelEdit();
        if (g->textRC(row, col) != before) g->setTextRC(row, col, before);
        ui::settle();
    };
    QAbstractButton* helper = nullptr;
    for (const char* name : {"cmd輔助", "scmd輔助"})
        if (auto* b = g->window()->findChild<QAbstractButton*>(QString::fromUtf8(name)); b && b->isVisible()) helper = b;
    for (int col : shownCols) {
        const QString before = g->textRC(row, col);
        onCell(col);
        if (helper && helper->isEnabled()) out.helper << g->heading(col);
        int opened = closer.closed;
        ui::key(target(), Qt::Key_F9);
        ui::settle();
        if (closer.closed != opened || g->textRC(row, col) != before) out.f9 << g->heading(col);
        putBack(col, before);
        onCell(col);
        const QModelIndex index = g->model()->index(row - 1, col - 1);
        g->scrollTo(index);
        opened = closer.closed;
        ui::click(g->viewport(), Qt::LeftButton, g->visualRect(index).center());
        ui::settle();
        if (closer.closed != opened || g->textRC(row, col) != before) out.click << g->heading(col);
        putBack(col, before);
    }
    for (int col : shownCols) {
        const QString before = g->textRC(row, col);
        onCell(col);
        const int opened = closer.closed;
        QTest::keyClicks(target(), QStringLiteral("7"));
        ui::key(target(), Qt::Key_Return);
        ui::settle();
        if (closer.closed != opened) out.enter << g->heading(col);
        putBack(col, before);
    }
    return out;
}

class LineGridColumns : public ModeWalk {};

TEST_P(LineGridColumns, TakeTypingAsTheWindowSays)
{
    const QString name = GetParam();
    const auto it = gridColumns().find(name);
    if (it == gridColumns().end()) GTEST_SKIP() << "no row of the grid table";
    const GridColumns& row = it->second;
    const auto L = [](const char* list) { return QString::fromUtf8(list).split(QLatin1Char('|'), Qt::SkipEmptyParts); };
    rec.onMessage = [&](const RecordedMessage& m) { rec.answer(m.buttons == msg::Buttons::YesNo ? msg::Answer::Yes : msg::Answer::Ok); };
    if (row.nothingShown) {
        std::unique_ptr<RecordForm> empty(dynamic_cast<RecordForm*>(createForm(name)));
        ASSERT_TRUE(empty);
        empty->show();
        ui::settle();
        ui::click(empty->toolButton(QStringLiteral("edit")));
        ASSERT_EQ(empty->currentMode(), RecordMode::Edit);
        ASSERT_FALSE(storedRow(c(), empty.get())) << "a record shown";
        EXPECT_EQ(typedColumns(recordGrid(empty.get()), 1), L(row.nothingShown)) << "edit mode with nothing to show";
    }
    {
        std::unique_ptr<QWidget> probe(createForm(name));
        seedRecords(c(), dynamic_cast<RecordForm*>(probe.get()), 2);
    }
    for (const char* sql : row.seedBy) c().exec(QString::fromUtf8(sql));
    std::unique_ptr<RecordForm> w(dynamic_cast<RecordForm*>(createForm(name)));
    ASSERT_TRUE(w);
    ModalCloser closer;
    closer.window = w.get();
    w->show();
    ui::settle();
    SheetGrid* g = recordGrid(w.get());
    ASSERT_TRUE(g) << "no line grid";
    const auto holdActs = [&](const std::optional<CellActs>& acts, const char* where) {
        if (!acts) return;
        const ActedColumns got = actedColumns(g, 1, closer);
        EXPECT_EQ(got.f9, L(acts->f9)) << where << ": F9";
        EXPECT_EQ(got.click, L(acts->click)) << where << ": a click";
        EXPECT_EQ(got.enter, L(acts->enter)) << where << ": a digit and Enter";
        // 輔助(F9) is on where F9 acts, unless the row says where.
        EXPECT_EQ(got.helper, acts->helper ? L(acts->helper) : got.f9) << where << ": the lookup button";
    };
    ui::click(w->toolButton(QStringLiteral("add")));
    if (row.hidden) {
        EXPECT_FALSE(g->isVisible()) << "add mode";
        ui::click(w->toolButton(QStringLiteral("edit")));
        ASSERT_EQ(w->currentMode(), RecordMode::Edit);
        EXPECT_FALSE(g->isVisible()) << "a stored record shown";
        return;
    }
    EXPECT_EQ(typedColumns(g, 1), L(row.add)) << "add mode";
    holdActs(row.addActs, "add mode");
    ui::click(w->toolButton(QStringLiteral("edit")));
    ASSERT_EQ(w->currentMode(), RecordMode::Edit);
    ASSERT_GT(g->lineCount(), 0) << "no stored document shown";
    EXPECT_EQ(typedColumns(g, 1), L(row.shown)) << "a stored document " << w->currentKey().toStdString();
    holdActs(row.shownActs, "a stored record shown");
    if (row.unitBy) {
        c().exec(QString::fromUtf8(row.unitBy), {w->currentKey()});
        ui::click(w->toolButton(QStringLiteral("reload")));
        ASSERT_EQ(w->currentMode(), RecordMode::Edit);
        EXPECT_EQ(typedColumns(g, 1), L(row.unit)) << "its lines counted in another unit";
    }
    if (row.purchasedBy) {
        c().exec(QString::fromUtf8(row.purchasedBy), {w->currentKey()});
        ui::click(w->toolButton(QStringLiteral("reload")));
        ASSERT_EQ(w->currentMode(), RecordMode::Edit);
        EXPECT_EQ(typedColumns(g, 1), L(row.purchased)) << "its lines brought in from a purchase";
    }
    if (row.paidBy) {
        c().exec(QString::fromUtf8(row.paidBy), {w->currentKey()});
        ui::click(w->toolButton(QStringLiteral("reload")));
        ASSERT_EQ(w->currentMode(), RecordMode::Edit);
        EXPECT_EQ(typedColumns(g, 1), L(row.paid)) << "its first line paid";
        for (const char* button : {"cmd刪除", "scmd刪除"})
            if (auto* b = w->recordPage()->findChild<QPushButton*>(QString::fromUtf8(button)))
                EXPECT_FALSE(b->isEnabled()) << button << " on a paid line";
        // The document before it, as stored, shows its lines open again.
        const QString paidKey = w->currentKey();
        ui::click(w->toolButton(QStringLiteral("previous")));
        EXPECT_NE(w->currentKey(), paidKey) << "no document before the paid one";
        EXPECT_EQ(typedColumns(g, 1), L(row.shown)) << "the document before a paid one";
        // A new document after it starts with open lines.
        ui::click(w->toolButton(QStringLiteral("add")));
        EXPECT_EQ(typedColumns(g, 1), L(row.add)) << "add mode after a paid line was shown";
    }
    rec.onMessage = {};
}

INSTANTIATE_TEST_SUITE_P(Registered, LineGridColumns, ::testing::ValuesIn(walkedWindows()), walkTestName);

// The print page's range boxes `txt列印範圍`(0) and (1): which are locked as the page opens (from
// add mode, and again after 列印單筆 was chosen and the page left), and whether 列印單筆 and 列印全部
// lock them and 列印範圍 opens them (`optionsLock`) or the options leave them as they are.
struct PrintRanges {
    bool lockedOnEntry;
    bool optionsLock;
};

const std::map<QString, PrintRanges>& printRanges()
{
    static const std::map<QString, PrintRanges> table = [] {
        std::map<QString, PrintRanges> t;
        const auto set = [&](const char* window, PrintRanges row) { t[QString::fromUtf8(window)] = row; };
        for (const char* w : {"frm銷貨作業系統", "frm銷貨作業系統1", "frm進貨作業系統", "frm進貨作業系統1", "frm進料入庫作業", "frm進料入庫作業1",
                              "frm銷貨出庫作業", "frm銷貨出庫作業1", "frm傳票輸入作業", "frm現金支出傳票", "frm現金收入傳票", "frm運送作業系統",
                              "frm客戶管理系統", "frm紙品基本資料", "frm人員管理系統", "frm銀行基本資料", "frm片語基本資料"})
            set(w, {false, true});
        // The receipt check list and listing read the boxes alone; the stock listings have no such choice.
        for (const char* w : {"frm收款銷帳作業", "frm付款銷帳作業", "frm出庫調整作業", "frm入庫調整作業", "frm紙品撥入撥出"}) set(w, {false, false});
        // The invoice and allowance listings and the peer and book pages read every box whichever option is chosen.
        for (const char* w : {"frm銷項發票作業", "frm進項發票作業", "frm銷項折讓作業", "frm進項折讓作業", "frm寄庫入庫作業", "frm同業借入作業",
                              "frm同業借出作業", "frm同業借入歸還作業", "frm同業借出歸還作業", "frm收支管理作業"})
            set(w, {false, false});
        for (const char* w : {"frm廠商管理系統", "frm發票列印作業", "frm客戶發票登錄", "frm廠商發票登錄", "frm摘要基本資料"}) set(w, {true, true});
        for (const char* w : {"frm備忘錄", "frm客訴作業系統", "frm廠商價格資料", "frm客戶價格資料", "frm指送客戶系統", "frm票據代收作業", "frm月過帳作業",
                              "frm科目分類資料", "frm紙品廠牌設定", "frm紙品類別設定", "frm紙類價格設定", "frm紙類名稱設定", "frm運費價格資料"})
            set(w, {false, true});
        // The consignment outbound listing reads every box; the chart of accounts prints by its prefix boxes, with no options.
        for (const char* w : {"frm寄庫出庫作業", "frm會計科目資料"}) set(w, {false, false});
        // The consignment stock items and the invoice backfill open their print page from the query page only: their print key does nothing.
        return t;
    }();
    return table;
}

QStringList rangeLocks(RecordForm* w)
{
    QStringList out;
    for (int i = 0; i < 2; ++i) {
        auto* box = w->printPage()->findChild<QLineEdit*>(QStringLiteral("txt列印範圍(%1)").arg(i));
        out << (!box ? QStringLiteral("none") : IsLocked(box) || !box->isEnabled() ? QStringLiteral("locked") : QStringLiteral("open"));
    }
    return out;
}

class PrintRangeBoxes : public ModeWalk {};

TEST_P(PrintRangeBoxes, FollowTheOptionChosen)
{
    const QString name = GetParam();
    const auto it = printRanges().find(name);
    if (it == printRanges().end()) GTEST_SKIP() << "no row of the print table";
    const PrintRanges& row = it->second;
    rec.onMessage = [&](const RecordedMessage& m) { rec.answer(m.buttons == msg::Buttons::YesNo ? msg::Answer::Yes : msg::Answer::Ok); };
    {
        std::unique_ptr<QWidget> probe(createForm(name));
        seedRecords(c(), dynamic_cast<RecordForm*>(probe.get()), 2);
    }
    std::unique_ptr<RecordForm> w(dynamic_cast<RecordForm*>(createForm(name)));
    ASSERT_TRUE(w);
    ModalCloser closer;
    closer.window = w.get();
    w->show();
    ui::settle();
    const auto enterPrint = [&] {
        QAction* print1 = w->toolbar()->findChild<QAction*>(QStringLiteral("print1"));
        if (w->toolButton(QStringLiteral("print")) && w->toolButton(QStringLiteral("print"))->isVisible()) ui::click(w->toolButton(QStringLiteral("print")));
        else if (print1) print1->trigger();
        ui::settle();
        ASSERT_EQ(w->currentMode(), RecordMode::Print);
    };
    const auto option = [&](int i) { return w->printPage()->findChild<QRadioButton*>(QStringLiteral("sopt條件設定(%1)").arg(i)); };
    const QStringList entry = row.lockedOnEntry ? QStringList{"locked", "locked"} : QStringList{"open", "open"};
    ui::click(w->toolButton(QStringLiteral("add")));
    enterPrint();
    EXPECT_EQ(rangeLocks(w.get()), entry) << "the print page opened from add mode";
    for (int i = 0; i < 3; ++i) {
        QRadioButton* o = option(i);
        if (!o || !o->isVisible()) continue;
        ui::click(o);
        const QString open = row.optionsLock ? (i == 2 ? QStringLiteral("open") : QStringLiteral("locked")) : entry.front();
            EXPECT_EQ(rangeLocks(w.get()), QStringList({open, open})) << o->text().toStdString() << " chosen";
    }
    if (QRadioButton* single = option(0); single && single->isVisible()) ui::click(single);
    ui::click(w->toolButton(QStringLiteral("edit")));
    if (w->currentMode() == RecordMode::Print) ui::click(w->findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印")));
    enterPrint();
    EXPECT_EQ(rangeLocks(w.get()), entry) << "the print page opened again after 列印單筆";
    rec.onMessage = {};
}

INSTANTIATE_TEST_SUITE_P(Registered, PrintRangeBoxes, ::testing::ValuesIn(walkedWindows()), walkTestName);

} // namespace modewalk

