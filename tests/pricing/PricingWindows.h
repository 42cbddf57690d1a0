#pragma once
// Opening the pricing windows as the program does, typing into their grids, and stand-ins for
// the lookups of other areas that the windows open by name.
#include "FormTest.h"
#include "PricingFixture.h"
#include "ReportCapture.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "pricing/Forms.h"
#include <QApplication>
#include <algorithm>
#include <functional>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace pt {

// The captions of a bulk window's selection panel as a user reads them, row by row and left to
// right, each required field's red "*" joined to its caption; rows are told apart by their height.
// Where the run buttons and the stamp stand: "(1) at the right of row 1, (2) at the right of row n"
// when the listing button is level with the first row's caption and the apply button with the last
// row's, both right of every caption and field, and "stamp in the toolbar" when the stamp is shown in
// Toolbar1.
inline QString RunButtonPlaces(QWidget* form)
{
    auto* panel = form->findChild<QWidget*>(S("pic基本資料"));
    auto* list = form->findChild<QWidget*>(S("scmd篩選資料"));
    auto* apply = form->findChild<QWidget*>(S("scmd整批調整令價"));
    const auto middle = [panel](QWidget* w) { return w->mapTo(panel, QPoint(0, w->height() / 2)).y(); };
    std::vector<int> rows;   // the captions' heights, one a row
    int right = 0;
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (!w->isVisible() || w == list || w == apply || w->parentWidget() != panel) continue;
        right = std::max(right, w->mapTo(panel, QPoint(w->width(), 0)).x());
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && l->text() != S("*") && l->text() != S("～") &&
                                                   l->objectName() != S("lbl紙類") && l->objectName() != S("lbl客戶廠商簡稱")) {
            const int y = middle(l);
            if (std::none_of(rows.begin(), rows.end(), [y](int r) { return std::abs(r - y) <= 6; })) rows.push_back(y);
        }
    }
    std::sort(rows.begin(), rows.end());
    const auto rowOf = [&](QWidget* b) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (std::abs(rows[i] - middle(b)) <= 6) return int(i) + 1;
        return 0;
    };
    QString out = S("(1) %1 row %2, (2) %3 row %4")
                      .arg(list->mapTo(panel, QPoint(0, 0)).x() >= right ? S("at the right of") : S("beside"))
                      .arg(rowOf(list))
                      .arg(apply->mapTo(panel, QPoint(0, 0)).x() >= right ? S("at the right of") : S("beside"))
                      .arg(rowOf(apply) == int(rows.size()) ? S("n") : QString::number(rowOf(apply)));
    QWidget* stamp = form->findChild<QWidget*>(S("lbl上次調整日期"));
    QWidget* toolbar = form->findChild<QWidget*>(S("Toolbar1"));
    if (stamp && toolbar && toolbar->isAncestorOf(stamp) && stamp->isVisible()) out += S(", stamp in the toolbar");
    return out;
}

inline QStringList PanelCaptions(QWidget* form)
{
    auto* panel = form->findChild<QWidget*>(S("pic基本資料"));
    std::vector<std::pair<QPoint, QString>> seen;
    for (QLabel* l : panel->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty() || l->text() == S("～")) continue;
        if (l->objectName() == S("lbl紙類") || l->objectName() == S("lbl客戶廠商簡稱")) continue;
        seen.push_back({l->mapTo(panel, QPoint(0, l->height() / 2)), l->text()});
    }
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.first.y() - b.first.y()) > 6) return a.first.y() < b.first.y();
        return a.first.x() < b.first.x();
    });
    QStringList out;
    bool star = false;
    for (const auto& [at, text] : seen) {
        if (text == S("*")) {
            star = true;
            continue;
        }
        out << (star ? S("*") : QString()) + text;
        star = false;
    }
    return out;
}

// A lookup over one query, standing in for another area's lookup window.
class StandInLookup : public LookupWindow {
public:
    using Query = std::function<db::Rows(const QString& key, const LookupRequest& request)>;
    StandInLookup(const QString& name, Query query) : m_query(std::move(query)) { setObjectName(name); }

protected:
    void LoadLookupList(const QString& key) override { bindList(m_query(key, request()), {1200, 2000}); }

private:
    Query m_query;
};

// The program's pricing windows, and stand-ins for the category and customer lookups when their
// own windows are not built into this binary.
inline void registerWindows()
{
    if (!hasForm(S("frm客戶牌價_磅"))) registerPricingForms();
    if (!hasForm(S("frm紙類輔助視窗")))
        registerForm(S("frm紙類輔助視窗"), [] {
            return new StandInLookup(S("frm紙類輔助視窗"), [](const QString& key, const LookupRequest&) {
                return db::conn().query(S("SELECT 代號, 類別 FROM 紙品類別資料 WHERE 代號 LIKE ? OR 類別 LIKE ? ORDER BY 代號"),
                                        {S("%") + key + S("%"), S("%") + key + S("%")});
            });
        });
    if (!hasForm(S("frm客戶輔助視窗2")))
        registerForm(S("frm客戶輔助視窗2"), [] {
            return new StandInLookup(S("frm客戶輔助視窗2"), [](const QString& key, const LookupRequest& request) {
                db::RowsBuilder out({S("客戶代號"), S("客戶簡稱")});
                for (const db::Row& r : db::conn().query(
                         S("SELECT 客戶代號, 客戶簡稱 FROM 客戶資料 WHERE 客戶代號 LIKE ? OR 客戶簡稱 LIKE ? ORDER BY 客戶代號"),
                         {S("%") + key + S("%"), S("%") + key + S("%")}))
                    if (!request.exclude.contains(r.text(0)))
                        out.add(r);
                return out.take();
            });
        });
}

// Types ASCII text where the user's keys go (the cell editor once it is open).
inline void typeKeys(const QString& text)
{
    for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QApplication::processEvents();
}

inline void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
    QApplication::processEvents();
}

// Types an entry into cell (row, col) and ends it with Enter.
inline void enterCell(SheetGrid* g, int row, int col, const QString& text)
{
    g->window()->activateWindow();
    QApplication::setActiveWindow(g->window());
    g->setFocus();
    g->setActiveCell(row, col);
    typeKeys(text);
    press(Qt::Key_Return);
}

// Runs `action` on the next modal window once it takes input (a window that loads at its first
// activation is disabled meanwhile); the action must close it.
inline void whenModalReady(std::function<void(QWidget*)> action, int timeoutMs = 5000)
{
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action, waited, timeoutMs] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m->isEnabled() && m->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(m);
        } else if ((*waited += 10) > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            if (m) m->close();
        }
    });
    timer->start();
}

// Picks row `row` of the lookup shown next, as a user does with the arrow keys and Enter.
inline void pickInNextLookup(int row)
{
    ui::whenModal([row](QWidget* w) {
        auto* grid = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        grid->setRow(row);
        ui::key(grid, Qt::Key_Return);
    });
}

// Closes the lookup shown next with Esc.
inline void escapeNextLookup()
{
    ui::whenModal([](QWidget* w) { ui::key(w, Qt::Key_Escape); });
}

} // namespace pt
