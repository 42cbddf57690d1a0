#pragma once
// Accounts, classes, summaries and vouchers for the accounting tests.
#include "DbFixture.h"
#include "LookupAnswer.h"
#include "DocumentTemplates.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "common/RecordForm.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include "accounting/Forms.h"
#include "accounting/Vouchers.h"
#include "db/Database.h"
#include <map>
#include "QtPrinters.h"
#include <ostream>


namespace at {

inline void addAccount(db::Connection& c, const QString& code, const QString& name, const QString& classCode = S("11"),
                       const QString& className = S("流動資產"), const QString& side = S("借方"))
{
    c.exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱, 分類代號, 科目分類, 借貸) VALUES (?, ?, ?, ?, ?)"),
           {code, name, classCode, className, side});
}

inline void addClass(db::Connection& c, const QString& code, const QString& description)
{
    c.exec(S("INSERT INTO 科目分類資料 (分類代號, 分類說明) VALUES (?, ?)"), {code, description});
}

inline void addSummary(db::Connection& c, const QString& code, const QString& text, const QString& remark = {})
{
    c.exec(S("INSERT INTO 摘要資料 (代號, 摘要說明, 備註) VALUES (?, ?, ?)"), {code, text, remark});
}

inline void addCompany(db::Connection& c, const QString& name = S("大華紙業股份有限公司"))
{
    c.exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES (?)"), {name});
}

// The accounts the voucher tests use.
inline void seedChart(db::Connection& c)
{
    addAccount(c, S("1101"), S("現金"));
    addAccount(c, S("1102"), S("銀行存款"));
    addAccount(c, S("1201"), S("應收帳款"));
    addAccount(c, S("1202"), S("應收票據"));
    addAccount(c, S("2203"), S("應付票據"), S("22"), S("流動負債"), S("貸方"));
    addAccount(c, S("2301"), S("銷項稅額"), S("23"), S("其他負債"), S("貸方"));
    addAccount(c, S("4101"), S("銷貨收入"), S("41"), S("營業收入"), S("貸方"));
    addAccount(c, S("5201"), S("進貨"), S("51"), S("銷貨成本"));
    addAccount(c, S("6105"), S("文具用品"), S("61"), S("營業費用"));
}

// A transfer voucher line: debit code/amount, credit code/amount; names from the chart when empty.
inline DocumentValues transferLine(const QString& debit, double debitAmount, const QString& credit, double creditAmount,
                                   const QString& text = {})
{
    DocumentValues v;
    auto side = [&v](const char* code, const char* name, const char* amount, const QString& account, double value) {
        v[S(code)] = account;
        v[S(name)] = QString();
        v[S(amount)] = account.isEmpty() && value == 0 ? QVariant() : QVariant(value);
    };
    side("借方代號", "借方科目", "借方金額", debit, debitAmount);
    side("貸方代號", "貸方科目", "貸方金額", credit, creditAmount);
    v[S("說明")] = text;
    v[S("貸方說明")] = text;
    return v;
}

// A cash voucher line.
inline DocumentValues cashLine(const QString& account, double amount, const QString& text = {})
{
    return {{S("會計科目"), account}, {S("金額"), amount}, {S("說明"), text}};
}

// Sets a cash voucher's 合計 to the sum of its lines, as the window does.
inline void totalUp(DocumentModel& d)
{
    double sum = 0;
    for (const DocumentLine& l : d.lines()) sum += l.amount(S("金額"));
    d.header[S("合計")] = sum;
}

// Net debit per account over every transfer voucher line ("借 <code>" = debits - credits).
inline std::map<QString, double> transferBalances(db::Connection& c)
{
    std::map<QString, double> out;
    for (const db::Row& r : c.query(S("SELECT 借方代號, 借方金額, 貸方代號, 貸方金額 FROM 轉帳傳票作業明細"))) {
        if (!r.text(0).isEmpty()) out[S("借 ") + r.text(0)] += r.number(1);
        if (!r.text(2).isEmpty()) out[S("借 ") + r.text(2)] -= r.number(3);
    }
    return out;
}

// "" when every transfer voucher's debits equal its credits.
inline QString transferVouchersBalance(db::Connection& c)
{
    QStringList broken;
    for (const db::Row& r : c.query(S("SELECT ID, SUM(COALESCE(借方金額, 0)), SUM(COALESCE(貸方金額, 0)) FROM 轉帳傳票作業明細 "
                                      "GROUP BY ID")))
        if (std::abs(r.number(1) - r.number(2)) > 1e-6) broken << r.text(0);
    for (const db::Row& r : c.query(S("SELECT d.ID FROM 轉帳傳票作業明細 d LEFT JOIN 轉帳傳票作業 h ON h.ID = d.ID "
                                      "WHERE h.ID IS NULL")))
        broken << S("orphan ") + r.text(0);
    return broken.join(S(", "));
}

// The account lookup as the voucher grids and dialogs rely on it: accounts whose code contains the
// search text (all when none does). The real window belongs to the shared lookups; this one stands
// in when the binary does not hold it.
class TestAccountLookup : public LookupWindow {
public:
    TestAccountLookup()
    {
        setObjectName(S("frm會計科目輔助視窗"));
        setErrorTitle(S("取得所有會計目科資料錯誤"));
    }

protected:
    void LoadLookupList(const QString& key) override
    {
        const QString select = S("SELECT 會計科目, 科目名稱, 分類代號, 科目分類, 借貸 FROM 會計科目資料");
        db::Rows rows = db::conn().query(select + S(" WHERE 會計科目 LIKE ? ORDER BY 會計科目"), {S("%") + key.trimmed() + S("%")});
        if (rows.empty()) rows = db::conn().query(select + S(" ORDER BY 會計科目"));
        bindList(rows, {1000, 2000, 600, 1200, 600});
    }
};

inline void ensureAccountLookup()
{
    if (!hasForm(S("frm會計科目輔助視窗"))) registerForm(S("frm會計科目輔助視窗"), [] { return new TestAccountLookup; });
}

// Answers the next lookup: the row whose first column is `code`, or Esc when code is empty.
inline void chooseInLookup(const QString& code, QString* searchedWith = nullptr)
{
    ui::whenModal([code, searchedWith](QWidget* w) {
        if (searchedWith) *searchedWith = test::lookupKey(w);
        auto* lookup = dynamic_cast<LookupWindow*>(w);
        ui::settle();
        if (!lookup || code.isEmpty()) {
            QTest::keyClick(w, Qt::Key_Escape);
            return;
        }
        ResultGrid* g = lookup->grid();
        for (int r = 1; r <= g->dataRows(); ++r)
            if (g->textMatrix(r, 0) == code) {
                g->setRow(r);
                lookup->TakeLookupRow();
                return;
            }
        QTest::keyClick(w, Qt::Key_Escape);
    });
}

// A window of this area shown and activated as the main window opens it.
class WindowTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 5));
        if (!hasForm(S("frm傳票輸入作業"))) registerAccountingForms();
        ensureAccountLookup();
    }
    void TearDown() override
    {
        delete form.data();
        ui::settle();
        today.reset();
        DbTest::TearDown();
    }
    template <class T = QWidget>
    T* open(const char* name)
    {
        form = createForm(S(name));
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ui::settle();
        return dynamic_cast<T*>(form.data());
    }
    template <class T = QWidget>
    T* child(const QString& name) { return ui::find<T>(form, name); }
    QLineEdit* edit(const char* name) { return ui::find<QLineEdit>(form, S(name)); }
    QToolButton* tool(const char* key) { return ui::find<QToolButton>(form, S(key)); }
    RecordForm* rf() { return dynamic_cast<RecordForm*>(form.data()); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* w = QApplication::focusWidget();
        ui::key(w && form->isAncestorOf(w) ? w : form.data(), k, mods);
    }
    int count(const char* table) { return c().scalar(S("SELECT COUNT(*) FROM %1").arg(S(table))).toInt(); }
    QString dump() { return test::DumpDatabase(c()); }

    // Types into a grid cell key by key and ends the entry with Enter.
    void typeCell(SheetGrid* g, int row, int col, const QString& text)
    {
        // Back to the window after a modal lookup.
        QApplication::setActiveWindow(form);
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(row, col);
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }

    QPointer<QWidget> form;
    std::unique_ptr<ScopedToday> today;
};

} // namespace at
