// The engines side by side. One data set (the generator's, with names and codes that tell the
// engines apart: letters of both cases, full-width letters, "%", "_", "!", "[", blanks before and
// after, the full-width blank, codes that read as numbers, a missing name) is written into an
// embedded file and into a server database in a Taiwanese collation; every record window's first
// and last records and the steps from them, its new record's code boxes given codes and Enter,
// the code cells of a stored and a new document's line and the first record's other boxes given
// codes and Enter, every query page (each of its search options), lookup (opened on a text, and its filter box) and
// listing window then runs on each engine with the same table of inputs, and what each shows (the
// list's rows, the report's pages, the messages, a lookup a typed code opened) is written down.
// Both must show the same rows in the same order.
//
// Planted differences (a server whose LIKE compares the case of letters again, the customers' codes
// on the server in the database's own collation) must be found as well, or the test would pass on
// anything.
#include "EngineDiff.h"
#include "BenchData.h"
#include "QuietMessages.h"
#include "ReportCapture.h"
#include "app/AppForms.h"
#include "app/CheckUser.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "common/RecordForm.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "Ui.h"
#include "db/Schema.h"
#include "db/Table.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

namespace bench {

namespace {

// What one window showed for one input: its list's heading and rows, a report's texts, the
// messages it gave.
struct Shown {
    QString probe;
    QStringList lines;
};
using Transcript = std::vector<Shown>;

// A text longer than any column.
const QString kLongTyped = QString(120, QChar(0x7D19)) + QString(200, QLatin1Char('A'));
// The texts typed into every search box.
const QStringList kTyped = {
    QString(),      S("p00"),  S("P00"),   S("c000"), S("C000"), S("v00"),      S("%"),     S("_"),      S("!"),
    S("0%"),        S("a_b"),  S("紙"),    S("道林"), S("abc"),  S("ABC"),      S("80g"),   S("80G"),    S("Ａ４"),
    S("ａ４"),      S("é"),    S(" P000"), S("c00 "), S("113"),  S("11312"),    S("空白 "), S(" 前空白"),
    S("'"),         S("\""),  S("\\"),  S("o'n"),  S("Ｐ００"), S("ｃ０"),      S("É"),     S("\\斜"),
    S("１１３"),    S("ＡＢＣ"), S("%_"),  S("1131216 "), S(" 0991231"), S("A1"),  S("a1"),   S("A 1"),  S("Ａ1"),
    S("01"),        S("1"),    S("A "),   S("甲"),  S("　"), S("　紙"), S("Ａ４　"), S(" "), S("["), S("[a]"), S("[%]"),
    S("001"),       S("1e3"),  S("0x1"),  S("-1"),  S("1.0"),  S("％"),   S("＿"),   S("113/12/16"), S("113-12-16"), S("1131216"),
    S("113/12"),    kLongTyped};
// The fewer texts typed into each box of a listing (a report is dearer than a list).
const QStringList kListingTyped = {S("p00"), S("P00"), S("c0"), S("%"), S("_"), S("紙"), S("a4"), S(" C0 "), S("'"), S("\\"),
                                   S("A1"), S("01"), S("Ａ1"), S("A "), S("　"), S(" "), S("["), S("\""), S("001"), S("1e3"),
                                   S("0x1"), S("113/12/16"), S("1131216"), kLongTyped};
// The codes typed into a new document's or record's code, number and short-name boxes, each ended
// with Enter: stored codes in lower case, with a blank after them, with a full-width digit, a prefix
// of many codes, the codes alike but for case, full width or a leading zero, names alike but for
// case or full width, and nothing.
const QStringList kHeaderTyped = {S("c00002"), S("C00002 "), S("C0000２"), S("C0000"), S("p000002"), S("P00000２"), S("v0002"),
                                  S("V0002 "), S("s01"), S("a1"), S("A1 "), S("Ａ1"), S("01"), S("1"), S("1130"), S("abc印刷"),
                                  S("ABC印刷 "), S("ａ４企業"), S("　"), S(" "), S("001"), S("1e3"), S("0x1"), S("["), S("'"),
                                  kLongTyped, QString()};
// The codes typed into a line's code, number and account cells: those of the header boxes, a
// prefix of many products, an account, and wildcards.
const QStringList kCellTyped = kHeaderTyped + QStringList{S("p0000"), S("1101"), S("%"), S("_")};
// Date ranges: every date, and one across the turn of a year.
const std::pair<QString, QString> kEveryDate{S("0900101"), S("1991231")};
const std::pair<QString, QString> kAcrossAYear{S("1131216"), S("1140115")};

// A difference found while a reference is given: the run stops there.
struct Differs {
    QString probe;
};

QString cellText(const QVariant& v)
{
    if (v.isNull()) return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QStringList gridLines(ResultGrid* g)
{
    QStringList out;
    if (!g) return out;
    g->fetchAll();
    QStringList heads;
    for (int c = 0; c < g->cols(); ++c) heads << g->heading(c);
    out << heads.join(QLatin1Char('\t'));
    for (int r = 1; r <= g->dataRows(); ++r) out << g->rowTexts(r).join(QLatin1Char('\t'));
    return out;
}

// A time of day in a text (the run's own moment) left out.
QString withoutTimes(QString text)
{
    static const QRegularExpression time(S("\\b\\d{1,2}:\\d{2}(:\\d{2})?\\b"));
    return text.replace(time, S("hh:mm"));
}

// A report's texts page by page, without the print's time of day.
QStringList reportLines(const ReportCapture& cap)
{
    QStringList out;
    for (const CapturedReport& r : cap.all()) {
        out << QStringLiteral("report %1, %2 pages").arg(r.doc.name).arg(r.doc.pageCount());
        for (const report::Page& p : r.doc.pages)
            for (const report::Item& i : p.items)
                if (i.kind == report::Item::Kind::Text) out << QStringLiteral("%1 %2: %3").arg(p.number).arg(i.name, withoutTimes(i.text));
    }
    return out;
}

// The rows of every entry grid of a window, its empty rows at the end left out.
QStringList sheetLines(QWidget* w)
{
    QStringList out;
    for (SheetGrid* g : w->findChildren<SheetGrid*>()) {
        out << QStringLiteral("grid %1: %2").arg(g->objectName(), g->headings().join(QLatin1Char('\t')));
        qsizetype filled = out.size();
        for (int r = 0; r < g->rows(); ++r) {
            QStringList cells;
            bool any = false;
            for (int col = 0; col < g->cols(); ++col) {
                cells << g->textRC(r, col);
                any = any || !cells.back().isEmpty();
            }
            out << cells.join(QLatin1Char('\t'));
            if (any) filled = out.size();
        }
        out.resize(filled);
    }
    for (ResultGrid* g : w->findChildren<ResultGrid*>()) out << QStringLiteral("list %1").arg(g->objectName()) << gridLines(g);
    return out;
}

bool usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// The box's text replaced by `text` typed key by key, a character beyond ASCII as a key of its text.
void typeOver(QLineEdit* e, const QString& text)
{
    ui::focus(e);
    e->selectAll();
    if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(e, ch.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &press);
        QApplication::sendEvent(e, &release);
    }
    QApplication::processEvents();
}

// The windows without a print preview whose 確定 (or 查詢) lists rows rather than writing them.
const QStringList kListingWindows = {S("frm已採購未到貨"), S("frm庫存查詢作業"), S("frm進貨批價作業"), S("frm銷貨批價作業"), S("frm紙品進銷分析")};

const QRegularExpression& dateText()
{
    static const QRegularExpression re(S("^\\d{7}$|^\\d{3}([/-])\\d{2}\\1\\d{2}$"));
    return re;
}

// A date in the box's own form: 1130101, 113/01/01 or 113-01-01.
QString inFormOf(const QLineEdit* e, const QString& date)
{
    const QString t = e->text();
    return t.size() == 7 ? date : date.left(3) + t[3] + date.mid(3, 2) + t[3] + date.right(2);
}

// The date boxes of a window (holding a date as it opens a page) and its month boxes, which a clerk
// looking for older documents empties; the date boxes get `range`.
QList<QLineEdit*> widenDates(QWidget* w, const std::pair<QString, QString>& range, const QLineEdit* except = nullptr, bool otherForm = false)
{
    static const QRegularExpression month(S("^\\d{5}$"));
    QList<QLineEdit*> dates;
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
        if (e == except || e->isReadOnly()) continue;
        const QString name = e->objectName(), text = e->text().trimmed();
        const bool reachable = e->isVisible() || name.startsWith(S("txt查詢"));
        if (!reachable) continue;
        if (dateText().match(text).hasMatch()) dates << e;
        else if (month.match(text).hasMatch() && text == TodayRocDate().left(5)) e->clear();
    }
    if (dates.size() >= 2) {
        // In the other form: a seven-digit box given slashes, a dashed or slashed one seven digits.
        auto other = [](const QLineEdit* e, const QString& date) {
            return e->text().size() == 7 ? date.left(3) + S("/") + date.mid(3, 2) + S("/") + date.right(2) : date;
        };
        dates.front()->setText(otherForm ? other(dates.front(), range.first) : inFormOf(dates.front(), range.first));
        dates.back()->setText(otherForm ? other(dates.back(), range.second) : inFormOf(dates.back(), range.second));
    }
    return dates;
}

class Prober {
public:
    // With a reference, the run stops at the first showing that differs from it, but those of `known`.
    Prober(const QString& only, const Transcript* reference, const QSet<QString>& known = {})
        : m_only(only), m_reference(reference), m_known(known) {}

    Transcript run()
    {
        // Modal windows a window opens on its own (an options dialog, a lookup a typed code opens) are
        // closed at once, but the lookup looked at.
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            if (QWidget* m = QApplication::activeModalWidget())
                if (auto* d = qobject_cast<QDialog*>(m); d && d != m_looked && d != m_rejected) {
                    // While a code is typed, a window it opened is written down, a lookup with what it lists.
                    auto* lookup = dynamic_cast<LookupWindow*>(d);
                    if (m_watchingModals && lookup)
                        m_modals << QStringLiteral("lookup %1 '%2'").arg(lookup->objectName(), lookup->request().key) << gridLines(lookup->grid());
                    else if (m_watchingModals) m_modals << QStringLiteral("dialog %1").arg(d->objectName());
                    m_rejected = d;
                    QMetaObject::invokeMethod(d, [this, d = QPointer<QDialog>(d)] {
                        if (d) d->reject();
                        m_rejected = nullptr;
                    }, Qt::QueuedConnection);
                }
            if (QWidget* p = QApplication::activePopupWidget()) p->close();
        });
        watchdog.start(20);
        for (const QString& name : registeredFormNames()) {
            if (!m_only.isEmpty() && !name.contains(QRegularExpression(m_only))) continue;
            window(name);
        }
        return std::move(m_out);
    }

private:
    void note(const QString& probe, QStringList lines)
    {
        lines << m_messages.take();
        lines << m_modals;
        m_modals.clear();
        if (m_reference) {
            const size_t at = m_out.size();
            if (at >= m_reference->size() || (*m_reference)[at].probe != probe) throw Differs{probe};
            if ((*m_reference)[at].lines != lines && !m_known.contains(probe)) throw Differs{probe};
        }
        m_out.push_back({probe, std::move(lines)});
    }

    void window(const QString& name)
    {
        QPointer<QWidget> w(createForm(name));
        if (!w) return;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        if (auto* lookup = dynamic_cast<LookupWindow*>(w.data())) {
            delete w.data();
            lookups(name);
            return;
        }
        auto closed = [&] {
            if (w) {
                w->close();
                delete w.data();
            }
            QApplication::processEvents();
        };
        try {
            w->show();
            QApplication::processEvents();
            m_messages.take();   // what opening said is no search's
            if (auto* form = qobject_cast<RecordForm*>(w.data())) {
                steps(name, form);
                queryPages(name, form);
                printPage(name, form);
                headers(name, form);
                cells(name, form, false);
                cells(name, form, true);
                pageBoxes(name, form);
            }
            else listing(name, w);
        } catch (...) {
            closed();
            throw;
        }
        closed();
    }

    // The record keys: the first record and the next ones, the last and the ones before it, each
    // with what the record page shows (the codes that tell the engines apart stand at either end).
    void steps(const QString& name, RecordForm* form)
    {
        if (!form->isVisible()) return;
        auto shown = [&](const QString& step) {
            QApplication::processEvents();
            QStringList lines{QStringLiteral("key '%1'").arg(form->currentKey())};
            QStringList boxes;
            for (QLineEdit* e : form->findChildren<QLineEdit*>())
                if (e->isVisible() && !e->text().isEmpty()) boxes << QStringLiteral("%1=%2").arg(e->objectName(), e->text());
            boxes.sort();
            // The grids at either end only: read at every step they would take longer than the rest.
            note(QStringLiteral("%1 %2").arg(name, step), lines + boxes + (step == S("first") || step == S("last") ? sheetLines(form) : QStringList()));
        };
        constexpr int kSteps = 10;
        form->GoFirst();
        shown(S("first"));
        for (int i = 1; i <= kSteps && form->isVisible(); ++i) {
            form->GoNext();
            shown(QStringLiteral("next %1").arg(i));
        }
        if (!form->isVisible()) return;
        form->GoLast();
        shown(S("last"));
        for (int i = 1; i <= kSteps && form->isVisible(); ++i) {
            form->GoPrevious();
            shown(QStringLiteral("previous %1").arg(i));
        }
    }

    // Each search option of the query page with each input over every date, and with none over the
    // turn of a year.
    void queryPages(const QString& name, RecordForm* form)
    {
        if (!form->isVisible()) return;
        form->EnterQueryMode();
        QApplication::processEvents();
        // The options and boxes stand in the condition frame, shown on a click of its own.
        QWidget* frame = form->queryFrame();
        for (int option = 0; form->queryOptionButton(option); ++option) {
            if (!form->queryOptionButton(option)->isVisibleTo(frame) || !form->queryOptionButton(option)->isEnabled()) continue;
            form->SetQueryOption(option);
            QApplication::processEvents();
            const QString page = QStringLiteral("%1 query option %2").arg(name).arg(option);
            auto search = [&](const QString& probe) {
                form->RunQuery();
                QApplication::processEvents();
                note(probe, gridLines(form->queryGrid()));
            };
            if (!form->queryText()->isVisibleTo(frame) && form->queryList()->isVisibleTo(frame)) {
                QComboBox* list = form->queryList();
                widenDates(form, kEveryDate);
                for (int i = 0; i < std::min(list->count(), 6); ++i) {
                    list->setCurrentIndex(i);
                    search(QStringLiteral("%1 list '%2'").arg(page, list->currentText()));
                }
                continue;
            }
            for (const QString& typed : kTyped) {
                widenDates(form, kEveryDate, form->queryText());
                form->queryText()->setText(typed);
                search(QStringLiteral("%1 '%2'").arg(page, typed));
            }
            // The option's further text boxes (a code, a name beside the first box), each in turn.
            QList<QLineEdit*> further;
            for (QLineEdit* e : form->findChildren<QLineEdit*>())
                if (e != form->queryText() && e->objectName().startsWith(S("txt查詢內容")) && e->isVisibleTo(frame) && e->isEnabled() &&
                    !e->isReadOnly() && !dateText().match(e->text().trimmed()).hasMatch())
                    further << e;
            for (QLineEdit* box : further) {
                QHash<QLineEdit*, QString> initial;
                for (QLineEdit* e : further) initial[e] = e->text();
                for (const QString& typed : kListingTyped) {
                    widenDates(form, kEveryDate, form->queryText());
                    form->queryText()->clear();
                    for (QLineEdit* e : further) e->setText(initial[e]);
                    box->setText(typed);
                    search(QStringLiteral("%1 %2 '%3'").arg(page, box->objectName(), typed));
                }
                box->setText(initial[box]);
            }
            if (const QList<QLineEdit*> dates = widenDates(form, kAcrossAYear, form->queryText()); dates.size() >= 2) {
                form->queryText()->clear();
                search(QStringLiteral("%1 across a year").arg(page));
                const QString from = dates.front()->text(), to = dates.back()->text();
                widenDates(form, kAcrossAYear, form->queryText(), true);
                search(QStringLiteral("%1 across a year typed otherwise").arg(page));
                dates.front()->setText(from);
                dates.back()->setText(to);
            }
        }
    }

    // The boxes of `form` that take typing now, the query page's and the lists' own left out, that
    // `take` chooses.
    QStringList typeableBoxes(RecordForm* form, const std::function<bool(const QLineEdit*)>& take)
    {
        QStringList names;
        for (QLineEdit* e : form->findChildren<QLineEdit*>())
            if (usable(e) && !e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget()) &&
                !e->objectName().startsWith(S("txt查詢")) && take(e))
                names << e->objectName();
        names.removeDuplicates();
        return names;
    }

    // `typed` and Enter in `box` after `reset`: the boxes and names the window then shows, sorted;
    // nothing when the box takes no typing after the reset.
    std::optional<QStringList> shownAfterEnter(RecordForm* form, const QString& box, const QString& typed,
                                               const std::function<void()>& reset)
    {
        reset();
        QApplication::processEvents();
        m_messages.take();
        m_modals.clear();
        auto* e = form->findChild<QLineEdit*>(box);
        if (!e || !usable(e) || e->isReadOnly()) return std::nullopt;
        m_watchingModals = true;
        typeOver(e, typed);
        if (usable(e)) ui::key(e, Qt::Key_Return);
        QApplication::processEvents();
        m_watchingModals = false;
        QStringList shown;
        for (QLineEdit* b : form->findChildren<QLineEdit*>())
            if (b->isVisible() && !b->text().isEmpty() && !b->objectName().startsWith(S("txt查詢")))
                shown << QStringLiteral("%1=%2").arg(b->objectName(), b->text());
        for (QLabel* l : form->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty() && l->objectName().startsWith(S("lbl")))
                shown << QStringLiteral("%1=%2").arg(l->objectName(), withoutTimes(l->text()));
        shown.sort();
        return shown;
    }

    // A new record's code and number boxes, each given each code and Enter: what the window then
    // shows in its boxes and names, and any lookup it opened with its rows.
    void headers(const QString& name, RecordForm* form)
    {
        if (!form->isVisible()) return;
        form->EnterAddMode();
        QApplication::processEvents();
        if (form->currentMode() != RecordMode::Add) return;
        const QStringList boxNames = typeableBoxes(form, [](const QLineEdit* e) {
            const QString box = e->objectName();
            return box.endsWith(S("代號")) || box.endsWith(S("單號")) || box.endsWith(S("簡稱"));
        });
        for (const QString& box : boxNames)
            for (const QString& typed : kHeaderTyped) {
                if (!form->isVisible()) return;
                if (const auto shown = shownAfterEnter(form, box, typed, [form] { form->EnterAddMode(); }))
                    note(QStringLiteral("%1 header %2 '%3'").arg(name, box, typed), *shown);
            }
    }

    // A line's code cells (a product, customer, account, summary or document number), each given each
    // code and Enter in the first empty line of the first stored document (`add` false) or of a new
    // one: the line then, where the cursor went, the boxes, and any lookup the cell opened.
    void cells(const QString& name, RecordForm* form, bool add)
    {
        if (!form->isVisible()) return;
        auto start = [&] {
            if (add) form->EnterAddMode();
            else form->GoFirst();
            QApplication::processEvents();
        };
        start();
        if (add && form->currentMode() != RecordMode::Add) return;
        static const QStringList codeWords = {S("代號"), S("帳號"), S("科目"), S("單號"), S("編號")};
        std::vector<std::pair<QString, int>> targets;
        for (SheetGrid* g : form->findChildren<SheetGrid*>()) {
            if (!usable(g)) continue;
            for (int col = 1; col <= g->cols(); ++col)
                if (!g->isColHidden(col) && !g->isColLocked(col) &&
                    std::any_of(codeWords.cbegin(), codeWords.cend(), [&](const QString& w) { return g->heading(col).contains(w); }))
                    targets.emplace_back(g->objectName(), col);
        }
        for (const auto& [grid, col] : targets)
            for (const QString& typed : kCellTyped) {
                if (!form->isVisible()) return;
                start();
                m_messages.take();
                m_modals.clear();
                SheetGrid* g = nullptr;
                for (SheetGrid* x : form->findChildren<SheetGrid*>())
                    if (x->objectName() == grid && usable(x)) g = x;
                if (!g) continue;
                const int row = std::min(g->lineCount() + 1, g->rows());
                const QString heading = g->heading(col);
                m_watchingModals = true;
                form->activateWindow();
                QApplication::setActiveWindow(form);
                g->setFocus(Qt::MouseFocusReason);
                g->setActiveCell(row, col);
                QApplication::processEvents();
                for (const QChar ch : typed) {
                    QWidget* f = QApplication::focusWidget();
                    if (!f) break;
                    if (ch.unicode() < 0x80) {
                        QTest::keyClick(f, ch.toLatin1());
                        continue;
                    }
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                    QApplication::sendEvent(f, &press);
                    QApplication::sendEvent(f, &release);
                }
                if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Return);
                QApplication::processEvents();
                m_watchingModals = false;
                QStringList shown;
                if (g) {
                    QStringList line;
                    for (int c = 1; c <= g->cols(); ++c) line << g->textRC(row, c);
                    shown << QStringLiteral("line %1: %2").arg(row).arg(withoutTimes(line.join(QLatin1Char('\t'))))
                          << QStringLiteral("cursor %1, %2").arg(g->activeRow()).arg(g->activeCol());
                }
                QStringList boxes;
                for (QLineEdit* b : form->findChildren<QLineEdit*>())
                    if (b->isVisible() && !b->text().isEmpty() && !b->objectName().startsWith(S("txt查詢")))
                        boxes << QStringLiteral("%1=%2").arg(b->objectName(), b->text());
                boxes.sort();
                note(QStringLiteral("%1 %2 cell %3 %4 (%5) '%6'").arg(name, add ? S("new") : S("stored"), grid, heading).arg(col).arg(typed),
                     shown + boxes);
            }
    }

    // The first record's page: each box but the query page's (a quick find, a code, a name) given
    // each code and Enter: what the page shows then (or the query list it went to), and any lookup.
    void pageBoxes(const QString& name, RecordForm* form)
    {
        if (!form->isVisible()) return;
        form->GoFirst();
        QApplication::processEvents();
        const QStringList boxNames = typeableBoxes(form, [](const QLineEdit* e) {
            return !e->objectName().isEmpty() && !dateText().match(e->text().trimmed()).hasMatch();
        });
        for (const QString& box : boxNames)
            for (const QString& typed : kHeaderTyped) {
                if (!form->isVisible()) return;
                auto shown = shownAfterEnter(form, box, typed, [form] { form->GoFirst(); });
                if (!shown) continue;
                shown->prepend(QStringLiteral("key '%1', %2").arg(form->currentKey(), RecordModeText(form->currentMode())));
                if (form->currentMode() == RecordMode::Query) *shown << gridLines(form->queryGrid());
                note(QStringLiteral("%1 page box %2 '%3'").arg(name, box, typed), *shown);
            }
    }

    // The print page's preview of every record, and of a range of keys given in lower case.
    void printPage(const QString& name, RecordForm* form)
    {
        if (!form->isVisible()) return;
        form->EnterPrintMode();
        QApplication::processEvents();
        ReportDialog* page = form->reportDialog();
        if (!page || !usable(page->previewButton())) return;
        // A range in lower case, one with blanks around codes of either case, one whose end is
        // shorter than the codes it reaches, one without an end, and ranges of full-width letters,
        // wildcards, codes that read as numbers, brackets, full-width blanks and nothing.
        const std::pair<QString, QString> ranges[] = {{S("a"), S("zz")}, {S(" c0"), S("P9 ")}, {S("0"), S("A1")}, {S("A"), QString()},
                                                      {S("Ａ"), S("ｚ")}, {S("%"), S("_")}, {S("001"), S("1e3")}, {S("["), S("]")},
                                                      {S("　"), S("　")}, {QString(), QString()}, {QString(), S("C")}};
        for (const int option : {int(ReportDialog::All), int(ReportDialog::Range)}) {
            if (!usable(page->optionButton(option))) continue;
            page->chooseOption(option);
            for (const auto& [from, to] : ranges) {
                if (option == ReportDialog::Range) {
                    page->rangeBox(0)->setText(from);
                    page->rangeBox(1)->setText(to);
                }
                ReportCapture cap;
                page->previewButton()->click();
                QApplication::processEvents();
                note(QStringLiteral("%1 print %2").arg(name, option == ReportDialog::All ? S("all") : QStringLiteral("range %1-%2").arg(from, to)),
                     reportLines(cap));
                if (option == ReportDialog::All) break;
            }
        }
    }

    // The lookup opened on each input.
    void lookups(const QString& name)
    {
        for (const QString& typed : kTyped) {
            std::unique_ptr<QWidget> w(createForm(name));
            auto* lookup = dynamic_cast<LookupWindow*>(w.get());
            if (!lookup) return;
            lookup->setRequest(LookupRequest{.key = typed});
            m_looked = lookup;
            lookup->show();
            QApplication::processEvents();
            QApplication::processEvents();
            note(QStringLiteral("%1 lookup '%2'").arg(name, typed), gridLines(lookup->grid()));
            lookup->hide();
        }
        // Its filter box, over the list opened on nothing, given each input and Enter.
        std::unique_ptr<QWidget> w(createForm(name));
        auto* lookup = dynamic_cast<LookupWindow*>(w.get());
        if (!lookup || !lookup->filterBox()) return;
        lookup->setRequest(LookupRequest{});
        m_looked = lookup;
        lookup->show();
        QApplication::processEvents();
        QApplication::processEvents();
        m_messages.take();
        for (const QString& typed : kTyped) {
            if (!lookup->isVisible() || !usable(lookup->filterBox())) break;
            if (typed.size() > 40) lookup->filterBox()->setText(typed);
            else typeOver(lookup->filterBox(), typed);
            ui::key(lookup->filterBox(), Qt::Key_Return);
            QApplication::processEvents();
            note(QStringLiteral("%1 filter '%2'").arg(name, typed), gridLines(lookup->grid()));
        }
        lookup->hide();
    }

    // A listing window's preview (or its list): as it opens over every date, over the turn of a year,
    // then with each of its other boxes holding each input.
    void listing(const QString& name, QPointer<QWidget> w)
    {
        QAbstractButton* preview = nullptr;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (usable(b) && b->text().contains(S("預覽"))) preview = b;
        const bool lists = !preview && kListingWindows.contains(name);
        if (lists)
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
                const QString text = b->text().remove(QLatin1Char(' '));
                if (usable(b) && (text == S("確定") || text.contains(S("查詢")))) preview = b;
            }
        if (!preview) return;
        QList<QPointer<QLineEdit>> boxes;
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (usable(e) && !e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget()) && !dateText().match(e->text().trimmed()).hasMatch())
                boxes << e;
        QHash<QLineEdit*, QString> initial;
        for (QLineEdit* e : boxes) initial[e] = e->text();
        auto print = [&](const QString& probe) {
            ReportCapture cap;
            if (!w || !usable(preview)) return;
            preview->click();
            QApplication::processEvents();
            note(probe, lists && w ? sheetLines(w) : reportLines(cap));
        };
        const QList<QLineEdit*> dates = widenDates(w, kEveryDate);
        print(QStringLiteral("%1 listing").arg(name));
        if (dates.size() >= 2 && w) {
            widenDates(w, kAcrossAYear);
            print(QStringLiteral("%1 listing across a year").arg(name));
            if (!w) return;
            const QString from = dates.front()->text(), to = dates.back()->text();
            widenDates(w, kAcrossAYear, nullptr, true);
            print(QStringLiteral("%1 listing across a year typed otherwise").arg(name));
            if (!w) return;
            dates.front()->setText(from);
            dates.back()->setText(to);
            widenDates(w, kEveryDate);
        }
        for (const QPointer<QLineEdit>& box : boxes)
            for (const QString& typed : kListingTyped) {
                if (!w || !box) return;
                for (QLineEdit* e : boxes)
                    if (e) e->setText(initial[e]);
                box->setText(typed);
                print(QStringLiteral("%1 listing %2 '%3'").arg(name, box->objectName(), typed));
            }
    }

    QString m_only;
    const Transcript* m_reference;
    QSet<QString> m_known;
    QPointer<QWidget> m_looked;
    QPointer<QDialog> m_rejected;   // asked to close
    QStringList m_modals;           // what windows opened on their own showed
    bool m_watchingModals = false;  // while a code is typed
    Transcript m_out;
    QuietMessages m_messages;   // written down with what the window showed
};

// ---- the data ------------------------------------------------------------------------------------

// Names and codes that the engines might tell apart, written alike into both: the generated
// customers', vendors' and products' names (their documents name them), copied into every line
// that carries them, and a few more masters with codes of their own.
void addTellingRows(db::Connection& c)
{
    db::Transaction tx(c);
    const QStringList customers = {S("abc印刷"), S("ABC印刷"), S("100%紙業"), S("a_b文具"), S("Ａ４企業"),
                                   S("ａ４企業"), S(" 前空白"),  S("後空白 "),  S("é彩色"),   QString(),
                                   S("O'Neil紙行"), S("反\\斜線"), S("É彩色"), S("\"引號\"企業"), S("全形　空白"),
                                   S("[方括]紙行"), S("１２３全形"), S("　前全形空白")};
    for (int i = 0; i < customers.size(); ++i)
        c.exec(S("UPDATE 客戶資料 SET 客戶簡稱 = ? WHERE 客戶代號 = ?"),
               {customers[i].isNull() ? QVariant() : QVariant(customers[i]), customerCode(i + 1)});
    const QStringList vendors = {S("abc紙業"), S("ABC紙業"), S("50%紙業"), S("x_y紙業"), S("ａ４紙業")};
    for (int i = 0; i < vendors.size(); ++i) c.exec(S("UPDATE 廠商資料 SET 廠商簡稱 = ? WHERE 廠商代號 = ?"), {vendors[i], vendorCode(i + 1)});
    const QStringList products = {S("道林紙A4"),  S("道林紙a4"),  S("100%模造紙"), S("x_y紙"), S("Ａ４影印紙"),
                                  S("ａ４影印紙"), S(" 前空白紙"), S("後空白紙 "),   S("紙!一"), QString(),
                                  S("紙\\斜線"), S("O'Neil紙"), S("紙[A4]"), S("全形　紙"), S("１２３紙")};
    for (int i = 0; i < products.size(); ++i)
        c.exec(S("UPDATE 紙品資料 SET 紙品名稱 = ? WHERE 紙品代號 = ?"), {products[i], productCode(i + 1)});
    // Missing values among those the lists sort by.
    c.exec(S("UPDATE 客戶資料 SET 業務員代號 = NULL, 業務員名稱 = NULL, 索引簡碼 = NULL WHERE 客戶代號 = ?"), {customerCode(11)});
    c.exec(S("UPDATE 紙品資料 SET 廠牌 = NULL, 類別 = NULL WHERE 紙品代號 = ?"), {productCode(11)});
    c.exec(S("UPDATE 廠商資料 SET 廠商簡稱 = NULL WHERE 廠商代號 = ?"), {vendorCode(6)});
    c.exec(S("UPDATE 收款銷帳資料 SET 入帳銀行 = NULL WHERE 銷帳單號 = (SELECT MIN(銷帳單號) FROM 收款銷帳資料 WHERE 支票金額 > 0)"));
    c.exec(S("UPDATE 收款銷帳資料 SET 入帳銀行 = '' WHERE 銷帳單號 = (SELECT MAX(銷帳單號) FROM 收款銷帳資料 WHERE 支票金額 > 0)"));
    // Codes typed before codes were upper-cased, or brought in by a conversion.
    for (const QString& code : {S("c9001"), S("C_901"), S("C%902"), S("C9003 ")})
        c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 業務員代號, 索引簡碼) VALUES (?, ?, ?, ?)"), {code, S("新客戶") + code, S("s01"), S("k9")});
    // Codes alike but for case, a blank, full width or a leading zero, and one in Chinese: their
    // order is the order of their codes' characters on both engines.
    const QStringList alike = {S("A1"), S("a1"), S("A 1"), S("Ａ1"), S("甲1"), S("01"), S("1"), S("A10"), S("A9")};
    for (const QString& code : alike) {
        c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 業務員代號, 索引簡碼) VALUES (?, ?, ?, ?)"), {code, S("相似") + code, S("s01"), code});
        c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES (?, ?)"), {code, S("相似") + code});
        c.exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 廠牌, 類別, 倉別, 庫存數量) VALUES (?, ?, ?, ?, ?, 0)"),
               {code, S("相似") + code, code, S("道林紙"), warehouseName(0)});
    }
    // Codes that read as numbers.
    for (const QString& code : {S("001"), S("1E3"), S("0X1"), S("1e3")}) {
        c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 業務員代號, 索引簡碼) VALUES (?, ?, ?, ?)"), {code, S("數字") + code, S("s01"), code});
        c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES (?, ?)"), {code, S("數字") + code});
        c.exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 廠牌, 類別, 倉別, 庫存數量) VALUES (?, ?, ?, ?, ?, 0)"),
               {code, S("數字") + code, code, S("道林紙"), warehouseName(0)});
    }
    for (const QString& code : {S("v9001"), S("V_901")})
        c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES (?, ?)"), {code, S("新廠商") + code});
    for (const QString& code : {S("p9001"), S("P_901"), S("P%902"), S("P9003 ")})
        c.exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 廠牌, 類別, 倉別, 庫存數量) VALUES (?, ?, ?, ?, ?, 0)"),
               {code, S("新紙品") + code, S("a"), S("道林紙"), warehouseName(0)});
    // Cheques paid on one due day to banks named alike but for case, to none and to the same bank
    // twice (the payable notes listing sorts by due day and bank).
    const std::tuple<const char*, int, const char*, QVariant> cheques[] = {
        {"X9001", 2, "甲-9001", S("ABC銀行")}, {"X9002", 1, "甲-9002", S("abc銀行")}, {"X9003", 3, "甲-9003", S("")},
        {"X9004", 1, "甲-9004", QVariant()},    {"X9005", 2, "甲-9005", S("台灣銀行")}, {"X9006", 1, "甲-9006", S("台灣銀行")},
        {"X9007", 3, "甲-9007", S("台灣銀行")}};
    for (const auto& [number, vendor, cheque, bank] : cheques)
        c.exec(S("INSERT INTO 付款銷帳資料 (付款單號, 日期, 廠商代號, 請款年月, 現金, 支票金額, 支票號碼, 到期日, 入帳銀行, 合計, 收款未銷) "
                 "VALUES (?, '1131210', ?, '11312', 0, 1000, ?, '1131231', ?, 1000, 0)"),
               {S(number), vendorCode(vendor), S(cheque), bank});
    // The copies of the names in the documents' lines and headers.
    for (const db::Table* t : db::allTables()) {
        if (t->perSession) continue;
        const QString table = db::sqlName(QString::fromUtf8(t->name));
        for (const auto& [code, name, master] : {std::tuple{S("紙品代號"), S("紙品名稱"), S("紙品資料")},
                                                 std::tuple{S("客戶代號"), S("客戶簡稱"), S("客戶資料")},
                                                 std::tuple{S("廠商代號"), S("廠商簡稱"), S("廠商資料")}}) {
            if (table == master || !t->column(code) || !t->column(name)) continue;
            c.exec(QStringLiteral("UPDATE %1 SET %3 = (SELECT m.%3 FROM %4 m WHERE m.%2 = %1.%2) "
                                  "WHERE %2 IN (SELECT %2 FROM %4)")
                       .arg(table, code, name, master));
        }
    }
    // A customer whose lines add up to nearly nothing: 0.1 and 0.2 sold, 0.3 taken back (in binary
    // just above 0); its other lines are 0.
    for (const auto& [table, key] : {std::pair{S("銷貨明細"), S("銷貨單號")}, std::pair{S("銷貨出庫明細"), S("出庫單號")}}) {
        const db::Rows lines = c.query(QStringLiteral("SELECT d.%2, d.序, h.單別 FROM %1 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號 "
                                                      "WHERE h.客戶代號 = ? ORDER BY d.%2, d.序")
                                           .arg(table, key),
                                       {customerCode(3)});
        int sold = 0, returned = 0;
        for (const db::Row& l : lines) {
            double amount = 0;
            if (l.text(2) == S("銷退"))
                amount = returned++ == 0 ? 0.3 : 0;
            else if (sold < 2)
                amount = ++sold == 1 ? 0.1 : 0.2;
            c.exec(QStringLiteral("UPDATE %1 SET 小計 = ? WHERE %2 = ? AND 序 = ?").arg(table, key), {QVariant(amount), l[0], l[1]});
        }
    }
    // Half a sheet lent and borrowed: 2 reams and 0.5 sheets, 2.001 reams.
    for (const QString& kind : {S("借出"), S("借入")})
        c.exec(S("UPDATE 紙品借入借出明細 SET 令 = 2, 張 = 0.5, 令數 = 2.001 WHERE 序 = 1 AND 單號 = (SELECT MIN(單號) FROM 紙品借入借出明細 "
                 "WHERE 借入借出 = ? AND 借還 = '借') AND 借入借出 = ?"),
               {kind, kind});
    // What a conversion brings: optional texts and dates missing (null) where the old database left
    // them empty, and in the first and last document of each table every one of them at once, the
    // dates but for the first (the listings read a period). Links to other documents stay.
    for (const db::Table* t : db::allTables()) {
        const QString table = db::sqlName(QString::fromUtf8(t->name));
        if (t->perSession || table == S("資料異動") || table.startsWith(S("使用者資料")) || table == S("系統資料") ||
            table == S("公司基本資料") || table == S("部門資料"))
            continue;
        const QStringList key = t->keyNames();
        QStringList missing, undated;
        for (const db::Column& col : t->columns) {
            if (!col.isText() || col.required || key.contains(col.qname()) || col.qname().endsWith(S("單號"))) continue;
            const QString name = db::sqlName(col.qname());
            c.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ''").arg(table, name));
            missing << name + S(" = NULL");
            if (col.kind != db::Kind::Date) undated << missing.back();
        }
        if (key.isEmpty() || missing.isEmpty()) continue;
        const QString k = db::sqlName(key[0]);
        c.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = (SELECT MAX(%3) FROM %1)").arg(table, missing.join(S(", ")), k));
        if (!undated.isEmpty())
            c.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = (SELECT MIN(%3) FROM %1)").arg(table, undated.join(S(", ")), k));
    }
    // The server's triggers mark a statement that changed nothing of the consignment balances.
    c.exec(S("DELETE FROM 寄庫庫存待核"));
    tx.commit();
}

// Every stored table's rows, sorted, as text: the same data on both engines before any window runs.
// Left out: the marks of the tables' changes (a random number each) and the password's hash (a
// random salt each).
Transcript tablesOf(db::Connection& c)
{
    Transcript out;
    for (const db::Table* t : db::allTables()) {
        const QString table = db::sqlName(QString::fromUtf8(t->name));
        if (t->perSession || table == S("資料異動")) continue;
        QStringList lines;
        db::Cursor cur(c, QStringLiteral("SELECT * FROM %1").arg(table));
        while (cur.next()) {
            QStringList cells;
            for (int i = 0; i < cur.row().size(); ++i)
                cells << (table == S("使用者資料") && cur.columns()[i] == S("密碼") ? QString() : cellText(cur.row()[i]));
            lines << cells.join(QLatin1Char('\t'));
        }
        std::sort(lines.begin(), lines.end());
        out.push_back({QStringLiteral("table %1").arg(table), lines});
    }
    return out;
}

// The first of two transcripts' differences, as lines to print (none when they agree).
QStringList differences(const Transcript& a, const Transcript& b, int& count, QSet<QString>* differing = nullptr)
{
    QStringList out;
    std::map<QString, const QStringList*> other;
    for (const Shown& s : b) other[s.probe] = &s.lines;
    for (const Shown& s : a) {
        const auto it = other.find(s.probe);
        if (it == other.end()) {
            ++count;
            out << QStringLiteral("%1: on the embedded engine only").arg(s.probe);
            continue;
        }
        const QStringList& l = *it->second;
        if (l == s.lines) continue;
        ++count;
        if (differing) differing->insert(s.probe);
        int i = 0;
        while (i < s.lines.size() && i < l.size() && s.lines[i] == l[i]) ++i;
        out << QStringLiteral("%1: %2 lines embedded, %3 on the server; line %4 differs:\n    embedded: %5\n    server:   %6")
                   .arg(s.probe)
                   .arg(s.lines.size())
                   .arg(l.size())
                   .arg(i + 1)
                   .arg(s.lines.value(i, S("(none)")), l.value(i, S("(none)")));
    }
    return out;
}

QString engineName(const db::ConnectionInfo& i) { return i.engine == db::Engine::Postgres ? S("server") : S("embedded"); }

// Every window on one engine; with a reference, up to its first difference from it (then
// `differs` names it).
Transcript probe(const db::ConnectionInfo& info, const QString& only, const Transcript* reference = nullptr, QString* differs = nullptr,
                 const QSet<QString>& known = {})
{
    db::closeCached();
    db::configure(info);
    gSessionId = QStringLiteral("BENCH\\differ");
    if (CheckUser(kBenchUser, kBenchPassword) != 0) throw std::runtime_error("the bench user cannot log in");
    QElapsedTimer t;
    t.start();
    Transcript out;
    try {
        out = Prober(only, reference, known).run();
        std::printf("  %s: %lld windows' showings in %.1f s\n", qPrintable(engineName(info)), qlonglong(out.size()), t.elapsed() / 1000.0);
    } catch (const Differs& d) {
        if (differs) *differs = d.probe;
        std::printf("  %s: a difference after %.1f s\n", qPrintable(engineName(info)), t.elapsed() / 1000.0);
    }
    db::closeCached();
    std::fflush(stdout);
    return out;
}

// ---- planted differences -------------------------------------------------------------------------

struct Plant {
    QString name;
    std::function<void(db::Connection&)> plant, undo;
};

// The server's views set aside while `change` alters their tables, then made again in the order
// they were first made (a view is always newer than those it reads).
void keepingViews(db::Connection& c, const std::function<void()>& change)
{
    const db::Rows views = c.query(S("SELECT quote_ident(relname), pg_get_viewdef(oid) FROM pg_class WHERE relkind = 'v' "
                                     "AND relnamespace = current_schema()::regnamespace ORDER BY oid"));
    for (int i = views.size() - 1; i >= 0; --i) c.execScript(QStringLiteral("DROP VIEW %1").arg(views[i].text(0)));
    change();
    for (const db::Row& v : views) c.execScript(QStringLiteral("CREATE VIEW %1 AS %2").arg(v.text(0), v.text(1)));
}

std::vector<Plant> plants(const QString& database)
{
    return {
        {S("the server's LIKE compares the case of letters"),
         [database](db::Connection& c) {
             c.execScript(S("CREATE OPERATOR public.~~* (FUNCTION = textlike, LEFTARG = text, RIGHTARG = text)"));
             c.execScript(QStringLiteral("ALTER DATABASE %1 SET search_path = public, pg_catalog").arg(database));
         },
         [database](db::Connection& c) {
             c.execScript(QStringLiteral("ALTER DATABASE %1 RESET search_path").arg(database));
             c.execScript(S("DROP OPERATOR public.~~* (text, text)"));
         }},
        {S("the server sorts customer codes in its own collation"),
         [](db::Connection& c) {
             db::Transaction tx(c);
             keepingViews(c, [&] { c.execScript(S("ALTER TABLE 客戶資料 ALTER COLUMN 客戶代號 TYPE TEXT COLLATE \"default\"")); });
             tx.commit();
         },
         [](db::Connection& c) { db::collateTextColumns(c); }},
    };
}

} // namespace

int engineDifferences(const DiffOptions& o)
{
    registerAllForms();
    for (const db::ConnectionInfo& info : {o.embedded, o.server}) {
        auto c = db::open(info);
        db::migrate(*c);
        generate(*c, dataSize(S("crash")), 11);
        addTellingRows(*c);
    }
    int found = 0;
    {
        auto lite = db::open(o.embedded), pg = db::open(o.server);
        for (const QString& line : differences(tablesOf(*lite), tablesOf(*pg), found)) std::printf("data: %s\n", qPrintable(line));
    }
    const Transcript embedded = probe(o.embedded, o.only);
    const Transcript server = probe(o.server, o.only);
    if (!o.dump.isEmpty()) {
        QFile f(o.dump);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream out(&f);
            for (const Shown& s : embedded) out << s.probe << "\n    " << s.lines.join(S("\n    ")) << "\n";
        }
    }
    QSet<QString> differing;
    for (const QString& line : differences(embedded, server, found, &differing)) std::printf("%s\n", qPrintable(line));
    int missed = 0;
    if (o.plants) {
        for (const Plant& p : plants(o.server.database)) {
            {
                auto c = db::open(o.server);
                p.plant(*c);
            }
            QString differs;
            probe(o.server, o.only, &embedded, &differs, differing);
            {
                auto c = db::open(o.server);
                p.undo(*c);
            }
            if (differs.isEmpty()) {
                std::printf("planted difference not found: %s\n", qPrintable(p.name));
                ++missed;
            } else {
                std::printf("planted difference found: %s (%s)\n", qPrintable(p.name), qPrintable(differs));
            }
        }
    }
    std::printf("engines: %lld showings compared, %d differ, %d planted differences missed\n", qlonglong(embedded.size()), found, missed);
    return found + missed;
}

} // namespace bench
