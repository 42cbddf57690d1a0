#pragma once
// Rows the lookup tests write, and a lookup opened from a field as a caller opens it.
#include "DbFixture.h"
#include "LookupAnswer.h"
#include "Ui.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "common/core/globals.h"
#include "master/Forms.h"
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <functional>

namespace lk {

// A party of 客戶資料; the role flags null when not given.
inline void addCustomer(db::Connection& c, const QString& code, const QString& name, const QString& index = {},
                        const QVariant& customer = 1, const QVariant& vendor = 0)
{
    c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 索引簡碼, 客戶, 廠商, 電話1, 發票稅率, 結帳日, 月數, 送貨地址1, 客戶全銜) "
             "VALUES (?, ?, ?, ?, ?, ?, 0.05, '25', '1', ?, ?)"),
           {code, name, index, customer, vendor, S("02-") + code, S("台北市") + name, name + S("股份有限公司")});
}

inline void addVendor(db::Connection& c, const QString& code, const QString& name, const QString& index = {})
{
    c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 索引簡碼, 付款天數, 廠商全銜) VALUES (?, ?, ?, '30', ?)"),
           {code, name, index, name + S("公司")});
}

inline void addStaff(db::Connection& c, const QString& code, const QString& name, const QString& dept = {},
                     const QVariant& left = QVariant())
{
    c.exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 部門, 離職日期) VALUES (?, ?, ?, ?)"), {code, name, dept, left});
}

inline void addProduct(db::Connection& c, const QString& code, const QString& name, double stock = 0)
{
    c.exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 庫存數量, 長, 寬, 廠牌, 計價單位, 基重, 令重, 重量, 倉別, 特性1, 條束) "
             "VALUES (?, ?, ?, 31, 43, '正隆', '令', 80, 25.5, 1000, '總倉', ?, 4)"),
           {code, name, stock, name + S("特性")});
}

inline void addWarehouseStock(db::Connection& c, const QString& code, const QString& warehouse, double quantity)
{
    c.exec(S("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES (?, ?, ?)"), {code, warehouse, quantity});
}

inline void addConsigned(db::Connection& c, const QString& customer, const QString& code, double reams)
{
    c.exec(S("INSERT INTO 寄庫客戶庫存明細 (客戶代號, 紙品代號, 令數) VALUES (?, ?, ?)"), {customer, code, reams});
}

// The chart of accounts' table with its five columns, made here while its own schema is not in.
inline void ensureAccountTable(db::Connection& c)
{
    if (!c.hasTable(S("會計科目資料")))
        c.execScript(S("CREATE TABLE 會計科目資料 (會計科目 TEXT NOT NULL, 科目名稱 TEXT, 分類代號 TEXT, 科目分類 TEXT, 借貸 TEXT)"));
}

inline void addAccount(db::Connection& c, const QString& code, const QString& name)
{
    ensureAccountTable(c);
    c.exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱, 分類代號, 科目分類, 借貸) VALUES (?, ?, '11', '流動資產', '借方')"),
           {code, name});
}

// Types text key by key as a user would; Chinese characters arrive as input method commits.
inline void typeText(QWidget* w, const QString& text)
{
    ui::focus(w);
    for (QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClicks(w, QString(ch));
        } else {
            QInputMethodEvent e;
            e.setCommitString(QString(ch));
            QApplication::sendEvent(w, &e);
        }
        QApplication::processEvents();
    }
}

// Column `col` of every row.
inline QStringList column(const db::Rows& rows, int col = 0)
{
    QStringList out;
    for (const db::Row& r : rows) out << r.text(col);
    return out;
}

// Column `col` of every listed row of a lookup's grid.
inline QStringList listed(QWidget* lookup, int col = 0)
{
    auto* grid = ui::find<ResultGrid>(lookup, S("MSHFlexGrid1"));
    QStringList out;
    for (int r = 1; r <= grid->dataRows(); ++r) out << grid->textMatrix(r, col);
    return out;
}

inline ResultGrid* gridOf(QWidget* lookup) { return ui::find<ResultGrid>(lookup, S("MSHFlexGrid1")); }

class LookupTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerMasterForms();
        field = new QLineEdit;
        field->setObjectName(S("txt代號"));
        field->show();
    }
    void TearDown() override
    {
        delete field;
        ui::settle();
        DbTest::TearDown();
    }

    // The caller's field opens the lookup `name` with its trimmed text and the filters of `request`;
    // `act` runs on the shown lookup once its list is loaded. A choice goes into `picked` and its
    // code into the field; true when there was one.
    bool openFrom(const QString& name, const std::function<void(QWidget*)>& act)
    {
        ui::whenModal([act](QWidget* w) {
            ui::settle();
            act(w);
        });
        LookupRequest r = request;
        r.key = field->text().trimmed();
        const std::optional<LookupChoice> chosen = RunLookup(name, r, field);
        picked = chosen.value_or(LookupChoice{});
        if (chosen) field->setText(chosen->values.value(0));
        return bool(chosen);
    }
    // Value i of the row chosen last, as listed; empty when nothing was chosen.
    QString got(int i) const { return picked.values.value(i); }
    // Opens the lookup with `text` in the field and chooses the `row`th listed row with Enter.
    bool choose(const QString& name, const QString& text, int row = 1)
    {
        field->setText(text);
        return openFrom(name, [row](QWidget* w) {
            gridOf(w)->setRow(row);
            ui::key(gridOf(w), Qt::Key_Return);
        });
    }
    // The rows listed for `text`, closed with Esc.
    QStringList listFor(const QString& name, const QString& text, int col = 0)
    {
        QStringList out;
        field->setText(text);
        EXPECT_FALSE(openFrom(name, [&](QWidget* w) {
            out = listed(w, col);
            ui::key(gridOf(w), Qt::Key_Escape);
        }));
        return out;
    }

    QLineEdit* field = nullptr;
    LookupRequest request;   // the filters the next openFrom passes
    LookupChoice picked;
};

} // namespace lk
