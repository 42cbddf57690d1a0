// Every registered window, opened offscreen and fed random text in every input and grid cell, then
// its keys pressed and its buttons clicked: nothing may crash or throw out of the window, every
// message goes through the message seam (no dialog of Qt's own), modal windows it opens are
// closed by a watchdog, and no document is left half-written (also when a commit fails).
//
// A fixed seed; ZELVORA_FUZZ_SEED and ZELVORA_FUZZ_ROUNDS vary it locally.
#include "app/AppTestSupport.h"
#include "DocumentTemplates.h"
#include "FuzzDocuments.h"
#include "Invariants.h"
#include "ReportCapture.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "app/CheckUser.h"
#include "common/DocumentForm.h"
#include "common/FormRegistry.h"
#include "common/SheetGrid.h"
#include "common/core/Document.h"
#include "db/CommitFault.h"
#include "stock/StockAdjustment.h"
#include "stock/WarehouseTransfer.h"
#include <QTemporaryDir>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <map>
#include <random>

namespace {

QStringList fuzzedWindows()
{
    registerAllForms();
    return registeredFormNames();
}

quint64 fnv(const QString& s)
{
    quint64 h = 1469598103934665603ULL;
    for (QChar ch : s) h = (h ^ ch.unicode()) * 1099511628211ULL;
    return h;
}

class Fuzz {
public:
    explicit Fuzz(quint64 seed) : m_rng(seed) {}

    int below(int n) { return n <= 0 ? 0 : int(m_rng() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[size_t(below(int(v.size())))]; }

    // Text of one of the kinds users and pasted data bring.
    QString text()
    {
        switch (below(10)) {
        case 0: return {};
        case 1: {   // CJK
            QString s;
            for (int i = 0, n = 1 + below(20); i < n; ++i) s += QChar(char16_t(0x4E00 + below(0x51A0)));
            return s;
        }
        case 2: {   // control characters among text
            QString s;
            for (int i = 0, n = 1 + below(12); i < n; ++i)
                s += chance(50) ? QChar(char16_t(below(32))) : QChar(char16_t('a' + below(26)));
            if (chance(30)) s += QChar(char16_t(0x7f));
            return s;
        }
        case 3: {   // very long
            QString unit = chance(50) ? QStringLiteral("紙") : QStringLiteral("9");
            return unit.repeated(200 + below(3000));
        }
        case 4: {   // numbers with letters
            static const std::vector<QString> k = {"12a3", "1e308", "-0.0001", "99999999999999999999", "1,234.5", "0x1F",
                                                   "--5", "3.14159265358979", "NaN", "-inf", "１２３", "5令3張", "+", "."};
            return pick(k);
        }
        case 5: {   // impossible dates
            static const std::vector<QString> k = {"1131345", "0000000", "9999999", "113/02/30", "1130230", "1131232",
                                                   "-010101", "113", "11302", "2024-02-30", "1130229x", "000/00/00"};
            return pick(k);
        }
        case 6: {   // quotes, wildcards and SQL-looking text
            static const std::vector<QString> k = {"'", "''; DROP TABLE 紙品資料; --", "%", "_", "\\", "\"", "' OR 1=1 --",
                                                   "a%b_c", "[A-Z]*", "?", "$1"};
            return pick(k);
        }
        case 7: {   // codes and amounts as stored, near them
            static const std::vector<QString> k = {"P01", "p01", " P01 ", "A", "B", "C", "F01", "C01", "1131201", "1",
                                                   "0", "-1", "11312", "1101", "4101", "100", "250"};
            return pick(k);
        }
        case 8: return QStringLiteral("😀🀄︎") + QString(QChar(char16_t(0xD800)));   // astral and a lone surrogate
        default: {
            QString s;
            for (int i = 0, n = 1 + below(10); i < n; ++i) s += QChar(char16_t(0x20 + below(95)));
            return s;
        }
        }
    }

    // A key a user presses on a window.
    std::pair<Qt::Key, Qt::KeyboardModifiers> key()
    {
        static const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> k = {
            {Qt::Key_F1, {}},     {Qt::Key_F2, {}},       {Qt::Key_F3, {}},      {Qt::Key_F4, {}},
            {Qt::Key_F5, {}},     {Qt::Key_F6, {}},       {Qt::Key_F7, {}},      {Qt::Key_F8, {}},
            {Qt::Key_F9, {}},     {Qt::Key_F10, {}},      {Qt::Key_F11, {}},     {Qt::Key_F12, {}},
            {Qt::Key_Return, {}}, {Qt::Key_Enter, {}},    {Qt::Key_Escape, {}},  {Qt::Key_Tab, {}},
            {Qt::Key_Backtab, Qt::ShiftModifier},         {Qt::Key_PageUp, {}},  {Qt::Key_PageDown, {}},
            {Qt::Key_Home, Qt::ControlModifier},          {Qt::Key_End, Qt::ControlModifier},
            {Qt::Key_Delete, {}}, {Qt::Key_Insert, {}},   {Qt::Key_Down, {}},    {Qt::Key_Up, {}},
            {Qt::Key_Down, Qt::AltModifier},              {Qt::Key_S, Qt::ControlModifier},
        };
        return pick(k);
    }

private:
    std::mt19937_64 m_rng;
};

// Key presses carrying each character of `text`, as a keyboard or an input method sends them
// (QTest's typing knows only the keys of an ASCII keyboard).
void typeKeys(QWidget* w, const QString& text)
{
    QPointer<QWidget> target(w);
    for (QChar ch : text) {
        if (!target || !target->isVisible()) return;
        const char16_t u = ch.unicode();
        const int k = u >= 'a' && u <= 'z' ? u - 'a' + 'A' : (u > 32 && u < 127 ? u : 0);
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        if (!target) return;
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
    QApplication::processEvents();
}

// Puts text into an input as a user would: short text typed key by key, long text pasted.
void enter(QWidget* w, const QString& text)
{
    if (text.size() <= 24) {
        ui::focus(w);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        if (text.isEmpty()) ui::key(w, Qt::Key_Delete);
        else typeKeys(w, text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        ui::focus(e);
        e->selectAll();
        e->insert(text);
    }
}

bool usable(QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// The children of type T that a user can reach, each null once it is gone: typing into one of them
// may rebuild the others (a grid's editor, a page built on first use).
template <class T>
std::vector<QPointer<T>> reachable(QWidget* root)
{
    std::vector<QPointer<T>> out;
    for (T* w : root->findChildren<T*>())
        if (usable(w)) out.push_back(w);
    return out;
}

// One step on a window: inputs, grid cells, then a key or a click.
void step(Fuzz& f, QWidget* w)
{
    for (const QPointer<QLineEdit>& e : reachable<QLineEdit>(w)) {
        if (!w->isVisible()) return;
        if (!usable(e) || e->isReadOnly() || !f.chance(60)) continue;
        // Combo and spin box editors are fed through their owner below.
        if (qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QAbstractSpinBox*>(e->parentWidget())) continue;
        enter(e, f.text());
    }
    if (!w->isVisible()) return;
    for (const QPointer<QComboBox>& b : reachable<QComboBox>(w)) {
        if (!usable(b) || !f.chance(50)) continue;
        if (b->isEditable() && f.chance(60)) {
            enter(b->lineEdit(), f.text());
        } else if (b->count() > 0) {
            b->setCurrentIndex(f.below(b->count()));
        }
        if (!w->isVisible()) return;
    }
    for (const QPointer<QAbstractSpinBox>& s : reachable<QAbstractSpinBox>(w))
        if (usable(s) && f.chance(50)) {
            ui::focus(s);
            typeKeys(s, f.text().left(12));
        }
    for (const QPointer<QPlainTextEdit>& t : reachable<QPlainTextEdit>(w))
        if (usable(t) && !t->isReadOnly() && f.chance(50)) t->setPlainText(f.text());
    for (const QPointer<QTextEdit>& t : reachable<QTextEdit>(w))
        if (usable(t) && !t->isReadOnly() && f.chance(50)) t->setPlainText(f.text());
    if (!w->isVisible()) return;
    for (const QPointer<SheetGrid>& g : reachable<SheetGrid>(w)) {
        for (int i = 0; i < 4 && usable(g); ++i) {
            if (g->rows() < 1 || g->cols() < 1) break;
            g->setActiveCell(1 + f.below(std::min(g->rows(), 6)), 1 + f.below(g->cols()));
            ui::settle();
            if (!usable(g)) break;
            ui::focus(g);
            typeKeys(g, f.text().left(24));
            if (usable(g)) ui::key(g, f.chance(70) ? Qt::Key_Return : Qt::Key_Tab);
        }
        if (!w->isVisible()) return;
    }
    if (!w->isVisible()) return;
    for (int i = 0, n = 1 + f.below(3); i < n && w->isVisible(); ++i) {
        QWidget* target = QApplication::focusWidget();
        if (!target || !w->isAncestorOf(target)) target = w;
        if (f.chance(70)) {
            const auto [k, mods] = f.key();
            ui::key(target, k, mods);
        } else if (auto buttons = reachable<QAbstractButton>(w); !buttons.empty()) {
            if (QAbstractButton* b = f.pick(buttons); usable(b)) b->click();
        }
        ui::settle();
    }
}

// Closes every modal window but the one fuzzed, after feeding it a little; notes Qt's own dialogs,
// which would mean a message that bypassed the seam.
class ModalWatchdog {
public:
    ModalWatchdog(Fuzz& f) : m_fuzz(f)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(15);
    }
    void setWindow(QWidget* w) { m_window = w; }
    QStringList bypassed;
    int closed = 0;

private:
    void tick()
    {
        // A menu popped up by a button: chosen from or dismissed as a user would.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QPointer<QWidget> p(popup);
            QMetaObject::invokeMethod(popup, [this, p] {
                if (!p) return;
                ui::key(p, m_fuzz.chance(50) ? Qt::Key_Down : Qt::Key_Escape);
                if (p && p->isVisible()) ui::key(p, m_fuzz.chance(50) ? Qt::Key_Return : Qt::Key_Escape);
                if (p && p->isVisible()) p->close();
            }, Qt::QueuedConnection);
            return;
        }
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m == m_window) return;
        QPointer<QWidget> modal(m);
        if (qobject_cast<QMessageBox*>(m) || qobject_cast<QFileDialog*>(m) || qobject_cast<QInputDialog*>(m)) {
            const QString what = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(m->metaObject()->className()), m->windowTitle());
            if (!bypassed.contains(what)) bypassed << what;
        }
        // A window made modal by show() rather than exec() (a master opened over the window) is
        // only hidden: closing it from a timer could delete it inside its own loading, where the
        // user's input never reaches it.
        if (!qobject_cast<QDialog*>(m)) {
            ++closed;
            QMetaObject::invokeMethod(m, [modal] {
                if (modal) modal->hide();
            }, Qt::QueuedConnection);
            return;
        }
        int& seen = m_seen[m];
        ++seen;
        // Actions run queued, outside this tick, so that the timer serves the modal windows they open.
        if (seen <= 2) {
            QMetaObject::invokeMethod(m, [this, modal] {
                if (!modal || !modal->isVisible()) return;
                auto edits = reachable<QLineEdit>(modal);
                if (!edits.empty() && m_fuzz.chance(70))
                    if (QLineEdit* e = m_fuzz.pick(edits); usable(e)) enter(e, m_fuzz.text().left(20));
                if (modal && modal->isVisible())
                    ui::key(QApplication::focusWidget() ? QApplication::focusWidget() : modal.data(),
                            m_fuzz.chance(50) ? Qt::Key_Return : Qt::Key_Escape);
            }, Qt::QueuedConnection);
        } else {
            ++closed;
            QMetaObject::invokeMethod(m, [modal] {
                if (auto* d = qobject_cast<QDialog*>(modal.data())) d->reject();
                if (modal && modal->isVisible()) modal->hide();
            }, Qt::QueuedConnection);
        }
    }

    Fuzz& m_fuzz;
    QTimer m_timer;
    QPointer<QWidget> m_window;
    std::map<QWidget*, int> m_seen;
};

class WindowFuzz : public apptest::ShellTest, public ::testing::WithParamInterface<QString> {
protected:
    std::unique_ptr<QTemporaryDir> m_home;
    void TearDown() override
    {
        ShellTest::TearDown();
        qunsetenv("ZELVORA_HOME");
        m_home.reset();
    }
    void SetUp() override
    {
        ShellTest::SetUp();
        // Files a window writes beside the program (a backup, an export) go to a folder of the test's own.
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("ZELVORA_HOME", m_home->path().toUtf8());
        registerAllForms();
        // The records are written once; each window starts from a copy of them.
        static LoginSettings signedIn;
        startFromSnapshot(QStringLiteral("fuzz"), [this] {
            db::Connection& db = c();
            apptest::addUser(db, {.code = "A01", .password = "pw", .name = "陳主任", .admin = "Y"});
            ASSERT_EQ(CheckUser("A01", "pw"), 0);
            signedIn = login();
            // A few records for the windows to show, step through and edit.
            fuzzdocs::InsertMasters(db);
            for (int n = 0; n < 2; ++n) {
                DocumentModel in;
                in.header[S("入庫日期")] = S("1131201");
                in.header[S("倉別")] = S("A");
                in.header[S("單別")] = S("入庫");
                in.addLine({{S("紙品代號"), S("P01")}, {S("數量"), 10 + n}});
                in.addLine({{S("紙品代號"), S("P02")}, {S("數量"), 3}});
                SaveDocument(db, AdjustmentDocument(AdjustmentKind::In), in);
                DocumentModel t;
                t.header[S("日期")] = S("1131202");
                t.addLine({{S("紙品代號"), S("P01")}, {S("令"), 2}, {S("張"), 0}, {S("撥出倉別"), S("A")}, {S("撥入倉別"), S("B")},
                           {S("令數"), 2}});
                SaveDocument(db, TransferDocument(), t);
            }
        });
        setLogin(signedIn);
    }
};

struct FuzzOutcome {
    int opened = 0, messages = 0, modalsClosed = 0, reports = 0;
    qint64 ms = 0;
    QStringList bypassed;   // Qt's own dialogs shown: messages that went around the seam
};

// Opens the window `make` gives and fuzzes it for `rounds` steps, opening it again whenever it
// closed; messages are answered at random among the buttons offered (a retry once at most).
FuzzOutcome fuzzWindow(const std::function<QWidget*()>& make, quint64 seed, int rounds, MessageRecorder& rec)
{
    FuzzOutcome out;
    Fuzz f(seed);
    ReportCapture reports;
    ModalWatchdog watchdog(f);
    int retries = 0;
    rec.onMessage = [&](const RecordedMessage& m) {
        ++out.messages;
        switch (m.buttons) {
        case msg::Buttons::YesNo: rec.answer(f.chance(50) ? msg::Answer::Yes : msg::Answer::No); break;
        case msg::Buttons::YesNoCancel: rec.answer(f.pick(std::vector<msg::Answer>{msg::Answer::Yes, msg::Answer::No, msg::Answer::Cancel})); break;
        case msg::Buttons::OkCancel: rec.answer(f.chance(50) ? msg::Answer::Ok : msg::Answer::Cancel); break;
        case msg::Buttons::RetryCancel: rec.answer(retries++ < 1 ? msg::Answer::Retry : msg::Answer::Cancel); break;
        default: rec.answer(msg::Answer::Ok);
        }
    };
    // One commit in five fails, as a lost connection would: a save must then leave nothing of itself.
    std::mt19937_64 faults(seed);
    db::setCommitFault([&faults] {
        if (faults() % 5 == 0) throw db::Error(QStringLiteral("connection lost (injected)"));
    });
    struct NoFaults {
        ~NoFaults() { db::setCommitFault({}); }
    } noFaults;
    QElapsedTimer spent;
    spent.start();
    QPointer<QWidget> w;
    for (int r = 0; r < rounds; ++r) {
        if (!w || !w->isVisible()) {
            if (w) delete w.data();
            w = make();
            if (!w) throw std::runtime_error("no window");
            ++out.opened;
            watchdog.setWindow(w);
            w->show();
            ui::settle();
        }
        if (r % 2 == 0) rec.answerInput(f.text().left(20));
        step(f, w);
        rec.clear();
        ui::settle();
    }
    if (w) {
        w->close();
        ui::settle();
        if (w) delete w.data();
    }
    ui::settle();
    rec.onMessage = {};
    out.ms = spent.elapsed();
    out.modalsClosed = watchdog.closed;
    out.reports = reports.count();
    out.bypassed = watchdog.bypassed;
    return out;
}

// ---- document windows: valid documents varied one field at a time ---------------------------------

// The window's own ShowDocument, to put a document pasted as a whole into its fields.
struct ShownDocument : DocumentForm {
    using DocumentForm::ShowDocument;
};
void showDocument(DocumentForm* w)
{
    void (DocumentForm::*show)() = &ShownDocument::ShowDocument;
    (w->*show)();
}

// Values a field or cell of a valid document is set to, one at a time.
QString edgeValue(Fuzz& f)
{
    static const std::vector<QString> k = {
        {}, QStringLiteral("紙").repeated(60), QStringLiteral("9").repeated(300), QStringLiteral("-5"), QStringLiteral("-0.5"),
        QStringLiteral("0"), QStringLiteral("99999999999"), QStringLiteral("1e308"), QStringLiteral("1131345"), QStringLiteral("1130230"),
        QStringLiteral("ZZ999"), QStringLiteral("'"), QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("a'%_b")};
    return f.chance(85) ? f.pick(k) : f.text();
}

// What the window shows: its header fields' texts by name, and its grid's cells.
struct Shown {
    std::map<QString, QString> fields;
    std::map<std::pair<int, int>, QString> cells;
};

std::vector<QWidget*> headerFields(DocumentForm* w)
{
    std::vector<QWidget*> out;
    for (QWidget* x : reachable<QWidget>(w->recordPage())) {
        if (!x || x->objectName().isEmpty() || w->lineGrid()->isAncestorOf(x)) continue;
        if (auto* e = qobject_cast<QLineEdit*>(x)) {
            if (!e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget())) out.push_back(e);
        } else if (qobject_cast<QComboBox*>(x)) {
            out.push_back(x);
        }
    }
    return out;
}

QString fieldText(QWidget* x)
{
    if (auto* e = qobject_cast<QLineEdit*>(x)) return e->text();
    if (auto* b = qobject_cast<QComboBox*>(x)) return b->currentText();
    return {};
}

Shown shown(DocumentForm* w)
{
    Shown out;
    for (QWidget* x : headerFields(w)) out.fields[x->objectName()] = fieldText(x);
    SheetGrid* g = w->lineGrid();
    for (int r = 1; r <= g->lineCount(); ++r)
        for (int col = 1; col <= g->cols(); ++col) out.cells[{r, col}] = g->textRC(r, col);
    return out;
}

// Sets one header field or one line cell of the shown document as a user would; says which and to what.
QString varyOneValue(Fuzz& f, DocumentForm* w, const Shown& other)
{
    SheetGrid* g = w->lineGrid();
    std::vector<std::pair<int, int>> cells;
    for (int r = 1; r <= g->lineCount(); ++r)
        for (int col = 1; col <= g->cols(); ++col)
            if (!g->isColHidden(col) && !g->isCellLocked(r, col) && g->colWidthTwips(col) > 0) cells.push_back({r, col});
    const std::vector<QWidget*> fields = headerFields(w);
    if (fields.empty() && cells.empty()) return QStringLiteral("nothing to vary");
    const bool inGrid = !cells.empty() && (fields.empty() || f.chance(40));
    if (!inGrid) {
        QWidget* x = f.pick(fields);
        const auto it = other.fields.find(x->objectName());
        const QString value = it != other.fields.end() && f.chance(35) ? it->second : edgeValue(f);
        if (auto* b = qobject_cast<QComboBox*>(x); b && !b->isEditable()) {
            const int i = b->findText(value);
            b->setCurrentIndex(i >= 0 ? i : f.below(b->count() + 1) - 1);
            return QStringLiteral("%1 = \"%2\"").arg(x->objectName(), b->currentText());
        }
        QLineEdit* e = qobject_cast<QComboBox*>(x) ? qobject_cast<QComboBox*>(x)->lineEdit() : qobject_cast<QLineEdit*>(x);
        if (!e) return QStringLiteral("nothing to vary");
        enter(e, value);
        if (value.size() > 24 && !qobject_cast<QLineEdit*>(x)) enter(e, value.left(24));
        return QStringLiteral("%1 = \"%2\"").arg(x->objectName(), value.left(40));
    }
    const auto [row, col] = f.pick(cells);
    const auto it = other.cells.find({row, col});
    const QString value = it != other.cells.end() && f.chance(35) ? it->second : edgeValue(f);
    g->setActiveCell(row, col);
    ui::settle();
    if (!usable(g)) return QStringLiteral("grid gone");
    ui::focus(g);
    if (value.isEmpty()) {
        ui::key(g, Qt::Key_Delete);
    } else if (value.size() <= 24) {
        typeKeys(g, value);
    } else if (g->beginEdit() && g->editor()) {
        g->editor()->insert(value);
    }
    if (usable(g)) ui::key(g, Qt::Key_Return);
    return QStringLiteral("%1 line %2 = \"%3\"").arg(g->heading(col)).arg(row).arg(value.left(40));
}

// The kill test's checks as damaged rows, without what the rows hold.
QSet<QString> damagedRows(db::Connection& c)
{
    QSet<QString> out;
    for (const QString& v : test::CheckInvariants(c, test::AllInvariants())) out.insert(test::DamagedRow(v));
    return out;
}

// Two valid documents of the window's kind are stored; for `rounds` rounds the first (or a new one
// when it is gone) is shown and then saved after one value was changed, entered again as a new
// document with one value changed, or deleted, one commit in five failing. After each the
// invariants must hold: what is wrong is returned (empty when nothing is), with the round's steps.
QString fuzzDocumentWindow(const QString& name, const fuzzdocs::Seed& seed, quint64 rngSeed, int rounds, MessageRecorder& rec, int& done)
{
    Fuzz f(rngSeed);
    ReportCapture reports;
    ModalWatchdog watchdog(f);
    db::Connection& c = db::conn();
    int made = 0;
    const auto store = [&] { return seed.save(c, seed.make(c, made++)); };
    QString stored = store();
    const QString other = store();
    const QSet<QString> before = damagedRows(c);
    rec.onMessage = [&](const RecordedMessage& m) {
        if (m.text.endsWith(QStringLiteral("完畢!"))) ++done;
        switch (m.buttons) {
        case msg::Buttons::YesNo: rec.answer(f.chance(85) ? msg::Answer::Yes : msg::Answer::No); break;
        case msg::Buttons::YesNoCancel: rec.answer(f.chance(85) ? msg::Answer::Yes : msg::Answer::Cancel); break;
        case msg::Buttons::OkCancel: rec.answer(f.chance(85) ? msg::Answer::Ok : msg::Answer::Cancel); break;
        case msg::Buttons::RetryCancel: rec.answer(msg::Answer::Cancel); break;
        default: rec.answer(msg::Answer::Ok);
        }
    };
    std::mt19937_64 faults(rngSeed);
    bool faulty = false;
    db::setCommitFault([&] {
        if (faulty && faults() % 5 == 0) throw db::Error(QStringLiteral("connection lost (injected)"));
    });
    struct Restore {
        MessageRecorder& rec;
        ~Restore()
        {
            db::setCommitFault({});
            rec.onMessage = {};
        }
    } restore{rec};
    QPointer<DocumentForm> w;
    const auto open = [&] {
        if (w) delete w.data();
        w = dynamic_cast<DocumentForm*>(createForm(name));
        if (!w) throw std::runtime_error("no document window");
        watchdog.setWindow(w);
        w->show();
        ui::settle();
    };
    open();
    w->OpenRecordForEdit(other);
    ui::settle();
    const Shown otherShown = shown(w);
    QString failure;
    const auto brokenNow = [&] {
        QStringList broken;
        for (const QString& v : test::CheckInvariants(c, test::AllInvariants()))
            if (!before.contains(test::DamagedRow(v))) broken << v;
        return broken;
    };
    for (int r = 0; r < rounds && failure.isEmpty(); ++r) {
        if (!StoredHeader(c, *seed.type, stored)) {
            stored = store();
            if (const QStringList broken = brokenNow(); !broken.isEmpty()) {
                failure = QStringLiteral("round %1: a new document saved to start from:\n%2").arg(r).arg(broken.join('\n'));
                break;
            }
        }
        if (!w || !w->isVisible()) open();
        w->OpenRecordForEdit(stored);
        ui::settle();
        QString steps;
        const int action = f.below(100);
        if (action < 20) {
            steps = QStringLiteral("delete %1").arg(stored);
        } else {
            if (action < 45) {
                // Entered again as a new document: the stored one pasted, its number kept or left to the save.
                std::optional<DocumentModel> doc = LoadDocument(c, *seed.type, stored);
                if (!doc) continue;
                const bool keepNumber = f.chance(50);
                ui::key(w, Qt::Key_F1);
                ui::settle();
                if (!w || w->currentMode() != RecordMode::Add) continue;
                w->model() = test::AsNewDocument(*doc);
                if (!keepNumber) w->model().header.remove(seed.type->numberColumn);
                showDocument(w);
                ui::settle();
                steps = QStringLiteral("%1 entered again as new (%2), ").arg(stored, keepNumber ? QStringLiteral("number kept") : QStringLiteral("no number"));
            } else {
                steps = QStringLiteral("%1 edited, ").arg(stored);
            }
            if (!w || !w->isVisible()) continue;
            steps += varyOneValue(f, w, otherShown);
        }
        if (!w || !w->isVisible()) continue;
        QWidget* target = QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : w.data();
        faulty = true;
        ui::key(target, action < 20 ? Qt::Key_F3 : Qt::Key_F8);
        ui::settle();
        faulty = false;
        rec.clear();
        if (c.inTransaction()) {
            failure = QStringLiteral("round %1: %2, then %3: a transaction left open").arg(r).arg(steps, action < 20 ? "F3" : "F8");
            break;
        }
        if (const QStringList broken = brokenNow(); !broken.isEmpty())
            failure = QStringLiteral("round %1: %2, then %3:\n%4").arg(r).arg(steps, action < 20 ? "F3" : "F8", broken.join('\n'));
    }
    if (w) {
        w->close();
        ui::settle();
        if (w) delete w.data();
    }
    ui::settle();
    return failure;
}

quint64 fuzzSeed()
{
    return qEnvironmentVariableIsSet("ZELVORA_FUZZ_SEED") ? qEnvironmentVariable("ZELVORA_FUZZ_SEED").toULongLong() : 19;
}

TEST_P(WindowFuzz, SurvivesRandomInput)
{
    const QString name = GetParam();
    SCOPED_TRACE(name.toStdString());
    const int rounds = qEnvironmentVariableIsSet("ZELVORA_FUZZ_ROUNDS") ? qEnvironmentVariableIntValue("ZELVORA_FUZZ_ROUNDS") : 10;
    const FuzzOutcome o = fuzzWindow([&] { return createForm(name); }, fuzzSeed() ^ fnv(name), rounds, rec);
    std::printf("[fuzz] %s: %d openings, %d messages, %d modal windows closed, %d reports, %lld ms\n", qPrintable(name),
                o.opened, o.messages, o.modalsClosed, o.reports, o.ms);
    EXPECT_TRUE(o.bypassed.isEmpty()) << "shown without the message seam: " << o.bypassed.join(", ").toStdString();
    // Reading the database after the window is gone: no transaction may be left open.
    EXPECT_FALSE(c().inTransaction());
    // The kill test's checks, every one of them; a window whose work is correcting balances by hand
    // leaves them apart from the movements (until the product's next recount, which the marks
    // still check).
    test::InvariantChecks checks = test::AllInvariants();
    if (name == QStringLiteral("frm紙品倉別")) checks.stock = false;
    const QStringList broken = test::CheckInvariants(c(), checks);
    EXPECT_TRUE(broken.isEmpty()) << broken.join("\n").toStdString();
    // No bound on the time: a round takes what the machine gives it, and a window that hangs is
    // ended by the test's own timeout.

    // A document window: valid documents of its kind, varied one value at a time and saved.
    std::unique_ptr<QWidget> probe(createForm(name));
    auto* document = dynamic_cast<DocumentForm*>(probe.get());
    if (!document) return;
    const fuzzdocs::Seed* seed = fuzzdocs::SeedOf(document->documentType());
    probe.reset();
    ASSERT_TRUE(seed) << "no valid document to start from for " << name.toStdString();
    const int documentRounds = qEnvironmentVariableIsSet("ZELVORA_FUZZ_ROUNDS") ? 2 * rounds : 16;
    QElapsedTimer spent;
    spent.start();
    int done = 0;
    const QString failure = fuzzDocumentWindow(name, *seed, fuzzSeed() ^ fnv(name) ^ 0x5eed, documentRounds, rec, done);
    std::printf("[fuzz] %s: %d document rounds, %d saved or deleted, %lld ms\n", qPrintable(name), documentRounds, done, spent.elapsed());
    EXPECT_TRUE(failure.isEmpty()) << "seed " << fuzzSeed() << " (ZELVORA_FUZZ_SEED), " << name.toStdString() << ", "
                                   << failure.toStdString();
}

// The harness itself: a window that shows Qt's message box directly is caught, and its modal
// boxes do not hang the run.
TEST_F(WindowFuzz, NoticesAMessageShownBesideTheSeam)
{
    auto make = [] {
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        auto* edit = new QLineEdit(w);
        edit->setObjectName("txt代號");
        auto* button = new QPushButton(QStringLiteral("確定"), w);
        button->move(0, 40);
        QObject::connect(edit, &QLineEdit::returnPressed, w, [w] { QMessageBox::warning(w, "警告", "代號錯誤"); });
        QObject::connect(button, &QPushButton::clicked, w, [w] { QMessageBox::information(w, "訊息", "已儲存"); });
        return w;
    };
    const FuzzOutcome o = fuzzWindow(make, 7, 40, rec);
    ASSERT_FALSE(o.bypassed.isEmpty());
    EXPECT_TRUE(o.bypassed.front().startsWith("QMessageBox")) << o.bypassed.front().toStdString();
}

std::string windowTestName(const ::testing::TestParamInfo<QString>& info)
{
    // Test names must be ASCII: the index and the window name's Latin letters, if any.
    std::string latin;
    for (QChar ch : info.param)
        if (ch.unicode() < 128 && ch.isLetterOrNumber()) latin += char(ch.unicode());
    return "w" + std::to_string(info.index) + "_" + latin;
}

INSTANTIATE_TEST_SUITE_P(Registered, WindowFuzz, ::testing::ValuesIn(fuzzedWindows()), windowTestName);

} // namespace
