#pragma once
// Opening the sales dialogs as their callers do, and the rows their tests start from.
#include "../master/LookupFixture.h"
#include "DbFixture.h"
#include "LookupAnswer.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/LineDialog.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "master/Forms.h"
#include "sales/Forms.h"
#include "common/SheetGrid.h"
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

namespace sdt {

class DialogTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerMasterForms();
        registerSalesForms();
    }
    void TearDown() override
    {
        ui::dropPendingModals();
        ui::settle();
        DbTest::TearDown();
    }

    // A line dialog opened by name on `values` as a document window opens it; `act` runs on the
    // shown dialog and must close it. Returns line() and whether the dialog was accepted.
    std::pair<QVariantMap, bool> runLine(const char* name, const QVariantMap& values,
                                         const std::function<void(QWidget*)>& act)
    {
        std::unique_ptr<QWidget> w(createForm(S(name)));
        auto* d = dynamic_cast<LineDialog*>(w.get());
        if (!d) throw std::runtime_error("no line dialog");
        d->setLine(values);
        ui::whenModal([act](QWidget* m) {
            ui::settle();
            act(m);
        });
        const bool ok = d->exec() == QDialog::Accepted;
        return {d->line(), ok};
    }

    // A window opened modally by name on `request`; `act` runs on it and must close it.
    std::unique_ptr<QWidget> runModal(const char* name, const OpenRequest& request, const std::function<void(QWidget*)>& act)
    {
        std::unique_ptr<QWidget> w(createForm(S(name), request));
        if (!w) throw std::runtime_error("no window");
        ui::whenModal([act](QWidget* m) {
            ui::settle();
            act(m);
        });
        static_cast<QDialog*>(w.get())->exec();
        return w;
    }

    // A lookup opened by name on `request`; `act` runs once its list is loaded.
    std::optional<LookupChoice> runLookup(const char* name, const LookupRequest& request,
                                          const std::function<void(QWidget*)>& act)
    {
        ui::whenModal([act](QWidget* m) {
            ui::settle();
            act(m);
        });
        return RunLookup(S(name), request);
    }

    void click(QWidget* w, const char* button) { ui::click(ui::find<QPushButton>(w, S(button))); }
    QLineEdit* edit(QWidget* w, const char* name) { return ui::find<QLineEdit>(w, S(name)); }
};

using lk::gridOf;
using lk::listed;

// Chooses the listed row whose first column is `code` with Enter; Esc when none is.
inline void chooseCode(QWidget* lookup, const QString& code)
{
    ResultGrid* g = gridOf(lookup);
    for (int r = 1; r <= g->dataRows(); ++r)
        if (g->textMatrix(r, 0).trimmed() == code) {
            g->setRow(r);
            ui::key(g, Qt::Key_Return);
            return;
        }
    ui::key(g, Qt::Key_Escape);
}

// A click on a grid cell as the mouse gives it.
inline void clickCell(SheetGrid* g, int row, int col)
{
    const QRect r = g->visualRect(g->model()->index(row - 1, col - 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    ui::settle();
}
// Types ASCII into a grid cell key by key and ends the entry with Enter.
inline void typeCell(SheetGrid* g, int row, int col, const QString& text)
{
    ui::focus(g);
    g->setActiveCell(row, col);
    ui::settle();
    for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
}

inline void addPhrase(db::Connection& c, const QString& code, const QString& category, const QString& content)
{
    c.exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, ?, ?, '')"), {code, category, content});
}

inline void addSale(db::Connection& c, const QString& number, const QString& customer, const QString& date,
                    const QString& kind = S("銷貨"), const QString& month = {})
{
    // Marked as the sales save marks a sale with nothing priced yet.
    c.exec(S("INSERT INTO 銷貨資料 (銷貨單號, 客戶代號, 銷貨日期, 單別, 請款年月, 倉別, 已批價) VALUES (?, ?, ?, ?, ?, '總倉', 0)"),
           {number, customer, date, kind, month.isEmpty() ? date.left(5) : month});
}

inline void addSaleLine(db::Connection& c, const QString& number, int line, const QString& product, double reams,
                        const QString& priced = S("N"), double price = 0)
{
    c.exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 紙品名稱, 紙品代號1, 令, 張, 令數, 單位, 單價, 小計, 批價) "
             "VALUES (?, ?, ?, ?, ?, ?, 0, ?, '令', ?, ?, ?)"),
           {number, line, product, product + S("名"), product, reams, reams, price, reams * price, priced});
}

} // namespace sdt
