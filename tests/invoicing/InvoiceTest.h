#pragma once
// Shared set-up of the invoice tests: customers, products, booklet ranges and sales documents on a
// fresh database, the invoice windows opened as the main window opens them, and scripted stand-ins
// for the lookup windows of other areas (a test answers a lookup by queueing the row it picks).
#include "DbFixture.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/SheetGrid.h"
#include "common/core/Document.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <deque>
#include <functional>

namespace it {

// ---- rows ----------------------------------------------------------------------------------------

inline void addCustomer(db::Connection& c, const QString& code, const QString& name, const QString& taxMode = S("外稅"),
                        const QString& indexCode = {}, const QString& fullName = {}, const QString& taxId = {})
{
    c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶全銜, 統一編號, 稅率別, 發票稅率, 索引簡碼, 客戶, 廠商) "
             "VALUES (?, ?, ?, ?, ?, 5, ?, 1, 0)"),
           {code, name, fullName.isEmpty() ? name + S("股份有限公司") : fullName, taxId.isEmpty() ? S("12345678") : taxId, taxMode,
            indexCode});
}

inline void addVendor(db::Connection& c, const QString& code, const QString& name, const QString& indexCode = {})
{
    c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 廠商全銜, 發票稅率, 索引簡碼) VALUES (?, ?, ?, 5, ?)"),
           {code, name, name + S("公司"), indexCode});
}

inline void addProduct(db::Connection& c, const QString& code, const QString& name, double stock, const QString& unit = S("令"),
                       double price = 100)
{
    c.exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 庫存數量, 計價單位, 銷貨牌價, 進貨牌價, 令重, 基重, 長, 寬) "
             "VALUES (?, ?, ?, ?, ?, ?, 45.5, 80, 31, 43)"),
           {code, name, stock, unit, price, price * 0.8});
}

inline void addBooklet(db::Connection& c, const QString& period, const QString& first)
{
    c.exec(S("INSERT INTO 發票月份資料 (發票月份, 發票號碼) VALUES (?, ?)"), {period, first});
}

inline void addSale(db::Connection& c, const QString& number, const QString& customer, const QString& invoice = {})
{
    c.exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 發票號碼) VALUES (?, '1131201', ?, ?)"), {number, customer, invoice});
}

inline void setCompany(db::Connection& c, const QString& name)
{
    c.exec(S("DELETE FROM 公司基本資料"));
    c.exec(S("INSERT INTO 公司基本資料 (公司名稱, 公司地址, 電話, 傳真, 統一編號) VALUES (?, '台北市中山路1號', '02-1234567', "
             "'02-7654321', '87654321')"),
           {name});
}

inline QString scalarText(db::Connection& c, const char* sql, const db::Params& params = {})
{
    return c.scalar(S(sql), params).toString();
}

// An invoice of customer C01 in period 1131112 with lines (description, quantity, price); the
// number empty = the next of the period.
DocumentModel invoiceModel(const std::vector<std::tuple<QString, double, double>>& lines, const QString& number = {},
                           const QString& taxKind = S("應稅"), bool taxIncluded = false);

// ---- scripted lookups ------------------------------------------------------------------------------

// Stands in for a lookup window: shown modally, it records the search text and hands back the next
// queued row (an empty row = closed without a choice).
class ScriptedLookups {
public:
    ScriptedLookups();    // registers the stand-ins for the customer, vendor and product lookups
    ~ScriptedLookups();
    void answer(const QString& form, const std::vector<QString>& row) { m_answers[form].push_back(row); }
    // The search texts the lookups were shown with, per form.
    QStringList shown(const QString& form) const { return m_shown.value(form); }
    // Whether each showing was asked for by invoice issuing, per form.
    QList<bool> forInvoice(const QString& form) const { return m_forInvoice.value(form); }
    int shownCount() const;

private:
    friend class ScriptedLookupDialog;
    QMap<QString, std::deque<std::vector<QString>>> m_answers;
    QMap<QString, QStringList> m_shown;
    QMap<QString, QList<bool>> m_forInvoice;
};

// The customer lookup's row of a customer as it returns it (elements 0..17).
std::vector<QString> customerLookupRow(db::Connection& c, const QString& code);
// The product lookup's row (elements 0..31).
std::vector<QString> productLookupRow(db::Connection& c, const QString& code);
// The vendor lookup's row.
std::vector<QString> vendorLookupRow(db::Connection& c, const QString& code);

// ---- windows --------------------------------------------------------------------------------------

template <class Form>
class FormTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 11, 15));   // 1131115, period 1131112
    }
    void TearDown() override
    {
        delete form.data();
        ui::settle();
        today.reset();
        test::DbTest::TearDown();
    }
    Form* open()
    {
        form = new Form;
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ui::settle();
        return static_cast<Form*>(form.data());
    }
    Form* f() { return static_cast<Form*>(form.data()); }
    QLineEdit* edit(const char* name) { return ui::find<QLineEdit>(form, S(name)); }
    QComboBox* combo(const char* name) { return ui::find<QComboBox>(form, S(name)); }
    QToolButton* tool(const char* key) { return ui::find<QToolButton>(form, S(key)); }
    RecordForm* rf() { return dynamic_cast<RecordForm*>(form.data()); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* w = QApplication::focusWidget();
        ui::key(w && form->isAncestorOf(w) ? w : form.data(), k, mods);
    }
    int count(const char* table) { return c().scalar(S("SELECT COUNT(*) FROM %1").arg(S(table))).toInt(); }

    // A figure typed into line 1 of `g` after `setLine` has made the line's amount (column
    // `amountCol`) 200: the text the cell keeps, the message it shows ("" for none, else under
    // "訊息") and the amount it leaves, which `total` shows too.
    struct FigureCase {
        int col;
        const char *typed, *cell, *message, *amount;
    };
    void expectFiguresOnLine1(SheetGrid* g, const std::vector<FigureCase>& cases, const std::function<void()>& setLine,
                              const std::function<void(int, const QString&)>& type, int amountCol,
                              const std::function<QString()>& total)
    {
        for (const FigureCase& k : cases) {
            SCOPED_TRACE(k.typed);
            setLine();
            ASSERT_EQ(g->textRC(1, amountCol), S("200"));
            rec.clear();
            type(k.col, S(k.typed));
            EXPECT_EQ(g->textRC(1, k.col), S(k.cell));
            EXPECT_EQ(rec.texts(), *k.message ? QStringList{S(k.message)} : QStringList{});
            if (*k.message) EXPECT_EQ(rec.lastTitle(), S("訊息"));
            EXPECT_EQ(g->textRC(1, amountCol), S(k.amount));
            EXPECT_EQ(total(), S(k.amount));
        }
    }

    QPointer<QWidget> form;
    ScriptedLookups lookups;
    std::unique_ptr<ScopedToday> today;
};

} // namespace it
