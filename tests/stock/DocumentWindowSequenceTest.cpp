// Random sequences driven through the document windows as a clerk drives them: new documents keyed
// line by line (codes typed or found with F9), lines added, removed and their quantities retyped in
// stored documents, documents deleted. After each step the stock equals the recount from the
// documents, and the document's stored lines are what was typed. Fixed seeds: a failure names its
// seed and step, and the steps up to it replay alike.
#include "FormTest.h"
#include "LookupAnswer.h"
#include "MessageRecorder.h"
#include "StockRecount.h"
#include "sales/SalesTestSupport.h"
#include "common/SheetGrid.h"
#include "common/core/globals.h"
#include "master/Forms.h"
#include "sales/Forms.h"
#include "sales/frm銷貨作業系統.h"
#include "common/FormRegistry.h"
#include "master/frm紙品輔助視窗1.h"
#include "purchasing/Forms.h"
#include "purchasing/frm進貨作業系統.h"
#include "purchasing/PurchaseTestSupport.h"
#include <QAction>
#include <QToolBar>
#include <QTest>
#include <random>

namespace {
namespace winseq {

// A line as typed: its product and the reams and sheets keyed.
struct TypedLine {
    QString product;
    double reams = 0, sheets = 0;
};

struct TypedDocument {
    QString number, kind;
    std::vector<TypedLine> lines;
};

bool bySheet(const QString& product) { return product == S("P03"); }

QString typedRows(const std::vector<TypedLine>& lines)
{
    QStringList out;
    for (const TypedLine& l : lines) {
        const double count = bySheet(l.product) ? l.sheets : std::round((l.reams + l.sheets / 500.0) * 1000) / 1000;
        out << S("%1 %2 %3 %4").arg(l.product).arg(l.reams).arg(l.sheets).arg(count);
    }
    return out.join(S("; "));
}

// Every document's stored lines (`lines` of the document numbered by `key`) as typed, and no other document.
QString storedAgainstTyped(db::Connection& c, const std::vector<TypedDocument>& stored, const QString& headers, const QString& lines,
                           const QString& key)
{
    QStringList out;
    for (const TypedDocument& d : stored) {
        QStringList rows;
        for (const db::Row& r : c.query(S("SELECT 紙品代號, 令, 張, 令數 FROM %1 WHERE %2 = ? ORDER BY 序").arg(lines, key), {d.number}))
            rows << S("%1 %2 %3 %4").arg(r.text(0).trimmed()).arg(r.number(1)).arg(r.number(2)).arg(r.number(3));
        if (rows.join(S("; ")) != typedRows(d.lines)) out << S("%1: stored %2, typed %3").arg(d.number, rows.join(S("; ")), typedRows(d.lines));
        if (c.scalar(S("SELECT 單別 FROM %1 WHERE %2 = ?").arg(headers, key), {d.number}).toString().trimmed() != d.kind)
            out << d.number + S(": another kind");
    }
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM %1").arg(headers))) != double(stored.size())) out << S("documents not typed");
    return out.join(S("\n"));
}

QString trace(const QStringList& steps) { return steps.mid(std::max(0, int(steps.size()) - 12)).join(S("\n")); }

} // namespace winseq

using namespace winseq;
using SalesWindow = frm銷貨作業系統;

class SalesWindowSequenceTest : public test::FormTest<SalesWindow>, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        test::FormTest<SalesWindow>::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 2));
        registerMasterForms();
        registerSalesForms();
        st::prepare(c());
    }
    void TearDown() override
    {
        test::FormTest<SalesWindow>::TearDown();
        today.reset();
    }

    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    void activate()
    {
        if (QApplication::activeWindow() == form) return;
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ui::settle();
    }
    void press(Qt::Key k)
    {
        activate();
        key(k);
        ui::settle();
    }
    void goTo(int row, int col)
    {
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, col);
        ui::settle();
    }
    void typeCell(int row, int col, const QString& text)
    {
        goTo(row, col);
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    // A cell's text typed over: all of it selected once the edit has begun.
    void retypeCell(int row, int col, const QString& text)
    {
        goTo(row, col);
        QTest::keyClicks(QApplication::focusWidget(), text.left(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    void enterField(const char* name, const QString& text)
    {
        activate();
        ui::retype(edit(name), text);
        ui::key(edit(name), Qt::Key_Return);
        ui::settle();
    }
    QString number() { return edit("txt銷貨單號")->text().trimmed(); }

    int pick(int n) { return int(rng() % unsigned(n)); }
    QString anyProduct() { return S("P0%1").arg(1 + pick(3)); }
    TypedLine anyLine(const QString& product)
    {
        if (bySheet(product)) return {product, 0, 250.0 * (1 + pick(6))};
        return {product, double(1 + pick(9)), pick(3) == 0 ? 250.0 : 0};
    }

    // Keys a line's product into `row` (typed, or part of it with F9 and the lookup's choice) and its quantity.
    void keyLine(int row, const TypedLine& l, QString& what)
    {
        if (pick(3) == 0) {
            goTo(row, SalesWindow::kCode);
            QTest::keyClicks(QApplication::focusWidget(), S("P0"));
            ui::whenModal([&](QWidget* w) { test::answerLookup(w, {l.product}); });
            press(Qt::Key_F9);
            ui::dropPendingModals();
            what += S(" F9");
        } else
            typeCell(row, SalesWindow::kCode, l.product.toLower());
        keyQuantity(row, l);
        what += S(" [%1 %2 %3]").arg(l.product).arg(l.reams).arg(l.sheets);
    }
    void keyQuantity(int row, const TypedLine& l)
    {
        if (!bySheet(l.product)) retypeCell(row, SalesWindow::kReams, S("%1").arg(l.reams));
        retypeCell(row, SalesWindow::kSheets, l.sheets == 0 ? S("0") : S("%1").arg(l.sheets));
    }
    // F8 with the question answered yes; the notice shown last.
    QString save()
    {
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F8);
        return rec.lastText();
    }

    QString create(QString& what)
    {
        static const char* const kinds[] = {"銷貨", "銷貨", "銷貨", "寄入"};
        TypedDocument d;
        d.kind = S(kinds[pick(4)]);
        const QString customer = pick(2) ? S("C01") : S("C02"), warehouse = pick(2) ? S("A") : S("B");
        press(Qt::Key_F1);
        combo("cbo單別")->setCurrentText(d.kind);
        ui::pick(combo("cbo倉別"), warehouse);
        enterField("txt客戶代號", customer);
        what = S("new %1 %2 %3").arg(d.kind, customer, warehouse);
        for (int n = 1 + pick(3), row = 1; n > 0; --n, ++row) {
            d.lines.push_back(anyLine(anyProduct()));
            keyLine(row, d.lines.back(), what);
        }
        const QString notice = save();
        if (notice != S("資料儲存完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
        d.number = number();
        what += S(" -> ") + d.number;
        stored.push_back(d);
        return {};
    }

    // A return taken over from a stored sale: its lines at their full quantities.
    QString returnOf(QString& what)
    {
        std::vector<const TypedDocument*> sales;
        for (const TypedDocument& d : stored)
            if (d.kind == S("銷貨")) sales.push_back(&d);
        if (sales.empty()) return create(what);
        TypedDocument d = *sales[size_t(pick(int(sales.size())))];
        what = S("return of %1").arg(d.number);
        press(Qt::Key_F1);
        combo("cbo單別")->setCurrentText(S("銷退"));
        enterField("txt原銷貨單號", d.number);
        d.kind = S("銷退");
        const QString notice = save();
        if (notice != S("資料儲存完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
        d.number = number();
        what += S(" -> ") + d.number;
        stored.push_back(d);
        return {};
    }

    QString change(QString& what)
    {
        TypedDocument& d = stored[size_t(pick(int(stored.size())))];
        rf()->OpenRecordForEdit(d.number);
        what = S("edit %1").arg(d.number);
        if (number() != d.number) return what + S(": not shown");
        const int roll = pick(3);
        if (roll == 0 && d.lines.size() > 1) {
            const int row = 1 + pick(int(d.lines.size()));
            goTo(row, SalesWindow::kCode);
            rec.answer(msg::Answer::Yes);
            ui::click(ui::find<QWidget>(form, S("cmd刪除")));
            ui::settle();
            d.lines.erase(d.lines.begin() + (row - 1));
            what += S(" line %1 removed").arg(row);
        } else if (roll <= 1) {
            const int row = int(d.lines.size()) + 1;
            d.lines.push_back(anyLine(anyProduct()));
            what += S(" line added");
            keyLine(row, d.lines.back(), what);
        } else {
            const int row = 1 + pick(int(d.lines.size()));
            TypedLine& l = d.lines[size_t(row - 1)];
            l = anyLine(l.product);
            keyQuantity(row, l);
            what += S(" line %1 quantity %2 %3").arg(row).arg(l.reams).arg(l.sheets);
        }
        const QString notice = save();
        if (notice != S("資料更新完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
        return {};
    }

    QString remove(QString& what)
    {
        const size_t i = size_t(pick(int(stored.size())));
        rf()->OpenRecordForEdit(stored[i].number);
        what = S("delete %1").arg(stored[i].number);
        if (number() != stored[i].number) return what + S(": not shown");
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F3);
        if (!rec.texts().contains(S("資料刪除完畢!"))) return what + S(" refused: ") + rec.texts().join(S(" | "));
        stored.erase(stored.begin() + long(i));
        return {};
    }

    QString storedAgainstTyped() { return winseq::storedAgainstTyped(c(), stored, S("銷貨資料"), S("銷貨明細"), S("銷貨單號")); }

    std::unique_ptr<ScopedToday> today;
    std::mt19937 rng{1};
    std::vector<TypedDocument> stored;
};

TEST_P(SalesWindowSequenceTest, EachStepKeepsTheStockEqualToTheRecountAndTheLinesAsTyped)
{
    rng.seed(GetParam() ? 11 : 12);
    open(new SalesWindow(GetParam()));
    QStringList steps;
    for (int n = 1; n <= 100; ++n) {
        QString what;
        const int roll = pick(100);
        const QString refused = stored.empty() || roll < 40 ? create(what) : roll < 48 ? returnOf(what) : roll < 85 ? change(what) : remove(what);
        steps << S("%1: ").arg(n) + what;
        ASSERT_EQ(refused, QString()) << trace(steps).toStdString();
        const QString found = recount::drift(c());
        ASSERT_EQ(found, QString()) << trace(steps).toStdString();
        ASSERT_EQ(storedAgainstTyped(), QString()) << trace(steps).toStdString();
    }
    ASSERT_EQ(test::RecountChangesNothing(c()), QString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, SalesWindowSequenceTest, ::testing::Bool());

using PurchaseWindow = frm進貨作業系統;

class PurchaseWindowSequenceTest : public test::FormTest<PurchaseWindow>, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        test::FormTest<PurchaseWindow>::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 2));
        pt::prepare(c());
        if (!hasForm(S("frm進貨作業系統"))) registerPurchasingForms();
        if (!hasForm(S("frm紙品輔助視窗1"))) registerForm(S("frm紙品輔助視窗1"), [] { return new frm紙品輔助視窗1; });
    }
    void TearDown() override
    {
        test::FormTest<PurchaseWindow>::TearDown();
        today.reset();
    }

    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    int col(const char* heading) { return grid()->colOf(S(heading)); }
    void goTo(int row, const char* heading)
    {
        ui::focus(grid());
        grid()->setActiveCell(row, col(heading));
        ui::settle();
    }
    void typeCell(int row, const char* heading, const QString& typed)
    {
        goTo(row, heading);
        for (QChar ch : typed) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    void retypeCell(int row, const char* heading, const QString& typed)
    {
        goTo(row, heading);
        QTest::keyClicks(QApplication::focusWidget(), typed.left(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    void enterIn(const char* box, const QString& typed)
    {
        ui::retype(edit(box), typed);
        ui::key(edit(box), Qt::Key_Return);
        ui::settle();
    }
    void toolKey(const char* key)
    {
        QAction* a = static_cast<PurchaseWindow*>(form.data())->toolbar()->findChild<QAction*>(S(key));
        ASSERT_TRUE(a) << key;
        a->trigger();
        ui::settle();
    }
    QString number() { return edit("txt進貨單號")->text().trimmed(); }
    QString save()
    {
        rec.clear();
        rec.answer(msg::Answer::Yes);
        toolKey("save");
        return rec.lastText();
    }

    int pick(int n) { return int(rng() % unsigned(n)); }
    QString anyProduct() { return S("P0%1").arg(1 + pick(3)); }
    TypedLine anyLine(const QString& product)
    {
        if (bySheet(product)) return {product, 0, 250.0 * (1 + pick(6))};
        return {product, double(1 + pick(9)), pick(3) == 0 ? 250.0 : 0};
    }
    // The product's row as the lookup hands it to the grid.
    QStringList productRow(const QString& code)
    {
        QStringList out;
        const db::Row r = c().query(S("SELECT 紙品代號, 性質, 紙品名稱, 長, 寬, 廠牌, 規格單位, 計價單位, 基重, 令重, 重量 FROM 紙品資料 WHERE 紙品代號 = ?"),
                                    {code}).front();
        for (int i = 0; i < 11; ++i) out << VariantText(r[i]).trimmed();
        return out;
    }
    void keyLine(int row, const TypedLine& l, QString& what)
    {
        if (pick(3) == 0) {
            goTo(row, "紙品代號");
            const QStringList chosen = productRow(l.product);
            ui::whenModal([chosen](QWidget* w) { test::answerLookup(w, chosen); });
            ui::key(grid(), Qt::Key_F9);
            ui::settle();
            ui::dropPendingModals();
            what += S(" F9");
        } else
            typeCell(row, "紙品代號", l.product.toLower());
        keyQuantity(row, l);
        what += S(" [%1 %2 %3]").arg(l.product).arg(l.reams).arg(l.sheets);
    }
    void keyQuantity(int row, const TypedLine& l)
    {
        if (!bySheet(l.product)) retypeCell(row, "令", S("%1").arg(l.reams));
        retypeCell(row, "張 . .", S("%1").arg(l.sheets));
    }

    QString create(QString& what)
    {
        static const char* const kinds[] = {"進貨", "進貨", "退貨", "寄存"};
        TypedDocument d;
        d.kind = S(kinds[pick(4)]);
        const QString vendor = pick(2) ? S("V01") : S("V02"), warehouse = pick(2) ? S("A") : S("B");
        toolKey("add");
        combo("cbo單別")->setEditText(d.kind);
        enterIn("txt廠商代號", vendor.toLower());
        ui::pick(combo("cbo倉別"), warehouse);
        what = S("new %1 %2 %3").arg(d.kind, vendor, warehouse);
        for (int n = 1 + pick(3), row = 1; n > 0; --n, ++row) {
            d.lines.push_back(anyLine(anyProduct()));
            keyLine(row, d.lines.back(), what);
        }
        if (save() != S("資料儲存完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
        d.number = number();
        what += S(" -> ") + d.number;
        stored.push_back(d);
        return {};
    }

    // A return taken over from a stored purchase: its lines at their full quantities.
    QString returnOf(QString& what)
    {
        std::vector<const TypedDocument*> purchases;
        for (const TypedDocument& d : stored)
            if (d.kind == S("進貨")) purchases.push_back(&d);
        if (purchases.empty()) return create(what);
        TypedDocument d = *purchases[size_t(pick(int(purchases.size())))];
        what = S("return of %1").arg(d.number);
        toolKey("add");
        combo("cbo單別")->setEditText(S("退貨"));
        enterIn("txt原進貨單號", d.number);
        d.kind = S("退貨");
        if (save() != S("資料儲存完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
        d.number = number();
        what += S(" -> ") + d.number;
        stored.push_back(d);
        return {};
    }

    QString change(QString& what)
    {
        TypedDocument& d = stored[size_t(pick(int(stored.size())))];
        rf()->OpenRecordForEdit(d.number);
        what = S("edit %1").arg(d.number);
        if (number() != d.number) return what + S(": not shown");
        const int roll = pick(3);
        if (roll == 0 && d.lines.size() > 1) {
            const int row = 1 + pick(int(d.lines.size()));
            goTo(row, "說明");
            rec.answer(msg::Answer::Yes);
            ui::click(ui::find<QWidget>(form, S("cmd刪除")));
            ui::settle();
            d.lines.erase(d.lines.begin() + (row - 1));
            what += S(" line %1 removed").arg(row);
        } else if (roll <= 1) {
            const int row = int(d.lines.size()) + 1;
            d.lines.push_back(anyLine(anyProduct()));
            what += S(" line added");
            keyLine(row, d.lines.back(), what);
        } else {
            const int row = 1 + pick(int(d.lines.size()));
            TypedLine& l = d.lines[size_t(row - 1)];
            l = anyLine(l.product);
            keyQuantity(row, l);
            what += S(" line %1 quantity %2 %3").arg(row).arg(l.reams).arg(l.sheets);
        }
        if (save() != S("資料更新完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
        return {};
    }

    QString remove(QString& what)
    {
        const size_t i = size_t(pick(int(stored.size())));
        rf()->OpenRecordForEdit(stored[i].number);
        what = S("delete %1").arg(stored[i].number);
        if (number() != stored[i].number) return what + S(": not shown");
        rec.clear();
        rec.answer(msg::Answer::Yes);
        toolKey("del");
        if (!rec.texts().contains(S("資料刪除完畢!"))) return what + S(" refused: ") + rec.texts().join(S(" | "));
        stored.erase(stored.begin() + long(i));
        return {};
    }

    std::unique_ptr<ScopedToday> today;
    std::mt19937 rng{1};
    std::vector<TypedDocument> stored;
};

TEST_P(PurchaseWindowSequenceTest, EachStepKeepsTheStockEqualToTheRecountAndTheLinesAsTyped)
{
    rng.seed(GetParam() ? 21 : 22);
    open(new PurchaseWindow(GetParam()));
    QStringList steps;
    for (int n = 1; n <= 100; ++n) {
        QString what;
        const int roll = pick(100);
        const QString refused = stored.empty() || roll < 40 ? create(what) : roll < 48 ? returnOf(what) : roll < 85 ? change(what) : remove(what);
        steps << S("%1: ").arg(n) + what;
        ASSERT_EQ(refused, QString()) << trace(steps).toStdString();
        ASSERT_EQ(recount::drift(c()), QString()) << trace(steps).toStdString();
        ASSERT_EQ(winseq::storedAgainstTyped(c(), stored, S("進貨資料"), S("進貨明細"), S("進貨單號")), QString()) << trace(steps).toStdString();
    }
    ASSERT_EQ(test::RecountChangesNothing(c()), QString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, PurchaseWindowSequenceTest, ::testing::Bool());

} // namespace
