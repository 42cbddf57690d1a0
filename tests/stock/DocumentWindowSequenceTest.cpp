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
#include "common/LineDialog.h"
#include "master/frm紙品輔助視窗1.h"
#include "purchasing/Forms.h"
#include "purchasing/frm進貨作業系統.h"
#include "purchasing/PurchaseTestSupport.h"
#include "StockFormTest.h"
#include "stock/frm入庫調整作業.h"
#include "stock/frm出庫調整作業.h"
#include "stock/frm紙品撥入撥出.h"
#include "ConsignmentTestSupport.h"
#include "stock/Forms.h"
#include "stock/frm寄庫入庫作業.h"
#include "stock/frm寄庫出庫作業.h"
#include "LendingWindows.h"
#include "stock/frm同業借入作業.h"
#include "stock/frm同業借出作業.h"
#include "stock/frm同業借入歸還作業.h"
#include "stock/frm同業借出歸還作業.h"
#include <QAction>
#include <QToolBar>
#include <QPushButton>
#include <QTest>
#include <random>

namespace {
namespace winseq {

// A line as typed: its product and the reams and sheets keyed.
struct TypedLine {
    QString product;
    double reams = 0, sheets = 0;
    // A sales line's warehouse split as saved in its dialog (warehouse, quantity), and its marks for
    // a movement into or out of the customer's consigned stock.
    std::vector<std::pair<QString, double>> split;
    // Both marks can stand on one line, since markLine sets them separately. shortLine then adds
    // the line's intake to the balance before it takes the withdrawal off.
    bool consignIn = false, consignOut = false;
};

// The tests' own record of a saved document, against which the database is compared. The number is
// unknown until the window has saved, so a document joins `stored` only after that. The purchase
// tests leave warehouse and customer blank.
struct TypedDocument {
    QString number, kind;
    // Kept in grid order: element i is grid row i + 1 and the i-th stored row by 序. A line removed
    // or added in the window must be removed or added at the same place here.
    std::vector<TypedLine> lines;
    QString warehouse, customer;
};

// P03 is the one product counted in sheets; the others count in reams with 500 sheets to the ream.
// The test data must agree with this, because the typed cells, the expected count and the split
// steps depend on it.
bool bySheet(const QString& product) { return product == S("P03"); }

// Three decimals, halves away from zero. 3 reams and 250 sheets give 3 + 0.5 = 3.5; 100 sheets
// alone give 0.2. Rounding matters because the stored and typed figures are compared as text,
// where a trailing binary fraction could show as a difference.
double round3(double v) { return std::round(v * 1000) / 1000; }
// A line's 令數 as the window computes it from what was typed.
double countOf(const TypedLine& l) { return bySheet(l.product) ? l.sheets : round3(l.reams + l.sheets / 500.0); }

// One line of text per document, for example "P01 3 250 3.5; P03 0 750 750": product, reams,
// sheets, count. storedAgainstTyped builds the database side in the same pattern, so a change of
// format here has to be made there too.
QString typedRows(const std::vector<TypedLine>& lines)
{
    QStringList out;
    for (const TypedLine& l : lines) {
        out << S("%1 %2 %3 %4").arg(l.product).arg(l.reams).arg(l.sheets).arg(countOf(l));
    }
    return out.join(S("; "));
}

// Every document's stored lines (`lines` of the document numbered by `key`) as typed, and no other document.
QString storedAgainstTyped(db::Connection& c, const std::vector<TypedDocument>& stored, const QString& headers, const QString& lines,
                           const QString& key)
{
    // One entry per difference, so an empty result means that the documents agree. Taking the
    // table and key names as arguments lets the sales and the purchase tests share it.
    QStringList out;
    for (const TypedDocument& d : stored) {
        QStringList rows;
        // Names of tables and columns cannot be bound as parameters, so they are put into the
        // text, while the document number is bound. ORDER BY 序 is what lines the rows up with the
        // typed lines; without it the order of the rows would be undefined.
        for (const db::Row& r : c.query(S("SELECT 紙品代號, 令, 張, 令數 FROM %1 WHERE %2 = ? ORDER BY 序").arg(lines, key), {d.number}))
            rows << S("%1 %2 %3 %4").arg(r.text(0).trimmed()).arg(r.number(1)).arg(r.number(2)).arg(r.number(3));
        if (rows.join(S("; ")) != typedRows(d.lines)) out << S("%1: stored %2, typed %3").arg(d.number, rows.join(S("; ")), typedRows(d.lines));
        // The lines alone would not show a document saved under the wrong 單別, so the header is
        // looked up as well. A header that is gone gives an empty text, which also differs from
        // the kind.
        if (c.scalar(S("SELECT 單別 FROM %1 WHERE %2 = ?").arg(headers, key), {d.number}).toString().trimmed() != d.kind)
            out << d.number + S(": another kind");
    }
    // The loop looks only at documents the test knows of. The header count catches the rest: one
    // stored by a save that reported a refusal, or one still there after its deletion was
    // reported.
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM %1").arg(headers))) != double(stored.size())) out << S("documents not typed");
    return out.join(S("\n"));
}

// The last 12 steps: with 30 done, mid(18) gives steps 19 to 30. The max keeps the start at 0
// while fewer than 12 have been made.
QString trace(const QStringList& steps) { return steps.mid(std::max(0, int(steps.size()) - 12)).join(S("\n")); }

} // namespace winseq

using namespace winseq;
using SalesWindow = frm銷貨作業系統;

// Drives the sales window and keeps `stored` in step with what it typed. The step methods share
// one contract: they describe the step in `what` and return an empty string when it went as
// expected, otherwise a text that fails the test. The bool parameter goes to the window's
// constructor, so the same scenarios run for both of its values. A step that finds nothing to work
// on turns into create, so it still does something.
class SalesWindowSequenceTest : public test::FormTest<SalesWindow>, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        test::FormTest<SalesWindow>::SetUp();
        // The fixed day makes a run independent of the machine's clock. It is set before the test
        // data is prepared and before the window opens, and TearDown gives it up last.
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 2));
        registerMasterForms();
        registerSalesForms();
        st::prepare(c());
    }
    void TearDown() override
    {
        test::FormTest<SalesWindow>::TearDown();
        // Released after the base TearDown, so the fixed day still holds while that runs.
        today.reset();
    }

    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    // Key events reach the widget with the focus, which Qt reports only for an active window. When
    // the form is active already nothing is done, so a press in the middle of an edit does not
    // disturb the cell being typed.
    void activate()
    {
        if (QApplication::activeWindow() == form) return;
        form->activateWindow();
        // Makes Qt treat the form as active even where the window system does not grant
        // activation, as on a platform without a real display.
        QApplication::setActiveWindow(form);
        ui::settle();
    }
    void press(Qt::Key k)
    {
        activate();
        key(k);
        ui::settle();
    }
    // The order counts: the window is activated, then the grid takes the focus, then the cell is
    // chosen, so that the keys that follow land in that cell. Rows count from 1.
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
        // The focus widget is asked for again at each character, because the first one may open an
        // editor in the cell that takes over the focus.
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    // A cell's text typed over: all of it selected once the edit has begun.
    void retypeCell(int row, int col, const QString& text)
    {
        goTo(row, col);
        // The first character only begins the edit; Ctrl+A then selects what is there and the
        // whole text replaces it. For "250" the cell goes from "2" to "250"; without the selection
        // it would read "2250". The text must not be empty, or no edit is begun.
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
    // Besides naming a new document after its save, this tells the steps whether OpenRecordForEdit
    // really brought up the document they asked for, before they change or delete it.
    QString number() { return edit("txt銷貨單號")->text().trimmed(); }

    // A number from 0 to n - 1; n must be above 0, since the remainder by 0 is undefined. The
    // output of mt19937 is fixed by the standard while that of the library's distributions is not,
    // so a seed gives the same steps on other platforms. Each call moves the sequence on: one pick
    // more or less changes the steps after it.
    int pick(int n) { return int(rng() % unsigned(n)); }
    QString anyProduct() { return S("P0%1").arg(1 + pick(3)); }
    TypedLine anyLine(const QString& product)
    {
        // Sheets from 250 to 1500 in steps of 250 for the product counted in sheets. The others
        // get 1 to 9 reams, and 250 sheets besides in one case of three, so half reams occur too.
        if (bySheet(product)) return {product, 0, 250.0 * (1 + pick(6))};
        // A braced list is evaluated from left to right, so the pick for the reams comes before
        // the one for the sheets. In a plain function call that order would be open, and a seed
        // could replay differently.
        return {product, double(1 + pick(9)), pick(3) == 0 ? 250.0 : 0};
    }

    // Keys a line's product into `row` (typed, or part of it with F9 and the lookup's choice) and its quantity.
    void keyLine(int row, const TypedLine& l, QString& what)
    {
        // One line in three goes through the lookup. Only the beginning of the code is typed
        // there, so the product has to come from the lookup's choice.
        if (pick(3) == 0) {
            goTo(row, SalesWindow::kCode);
            QTest::keyClicks(QApplication::focusWidget(), S("P0"));
            // The answer is set up before F9 is pressed, because the lookup appears while the key
            // is being handled and the test's own code does not go on until it is closed.
            ui::whenModal([&](QWidget* w) { test::answerLookup(w, {l.product}); });
            press(Qt::Key_F9);
            ui::dropPendingModals();
            what += S(" F9");
        } else
            typeCell(row, SalesWindow::kCode, l.product.toLower());
        // The quantity comes after the product: keyQuantity chooses the cells by the product's
        // unit, and the quantity belongs to a line that has its product.
        keyQuantity(row, l);
        what += S(" [%1 %2 %3]").arg(l.product).arg(l.reams).arg(l.sheets);
    }
    void keyQuantity(int row, const TypedLine& l)
    {
        // The reams of a product counted in sheets are not typed. For every product the sheets
        // are, even when they are 0: a line going from 2 reams 250 sheets to 3 reams would
        // otherwise keep its old 250.
        if (!bySheet(l.product)) retypeCell(row, SalesWindow::kReams, S("%1").arg(l.reams));
        retypeCell(row, SalesWindow::kSheets, l.sheets == 0 ? S("0") : S("%1").arg(l.sheets));
    }
    // F8 with the question answered yes; the notice shown last.
    QString save()
    {
        // Clearing first makes sure that the text returned comes from this save and not from an
        // earlier step. The answer has to be ready before F8, as the question is asked while the
        // key is handled.
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F8);
        return rec.lastText();
    }

    QString create(QString& what)
    {
        // Weights by repetition: three documents in four are sales, one is a consignment intake
        // (寄入). The intakes give the customers the consigned stock that deliveryOf and the marked
        // withdrawals later draw on.
        static const char* const kinds[] = {"銷貨", "銷貨", "銷貨", "寄入"};
        TypedDocument d;
        d.kind = S(kinds[pick(4)]);
        const QString customer = pick(2) ? S("C01") : S("C02"), warehouse = pick(2) ? S("A") : S("B");
        d.customer = customer, d.warehouse = warehouse;
        press(Qt::Key_F1);
        combo("cbo單別")->setCurrentText(d.kind);
        ui::pick(combo("cbo倉別"), warehouse);
        enterField("txt客戶代號", customer);
        what = S("new %1 %2 %3").arg(d.kind, customer, warehouse);
        // One to three lines, keyed from row 1. The same product can come up twice in a document,
        // which the checks allow for because they compare line by line.
        for (int n = 1 + pick(3), row = 1; n > 0; --n, ++row) {
            d.lines.push_back(anyLine(anyProduct()));
            keyLine(row, d.lines.back(), what);
        }
        const QString notice = save();
        // A refused document is not added to `stored`. All messages of the save go into the
        // failure text, not just the last, so the trace shows the reason.
        if (notice != S("資料儲存完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
        d.number = number();
        what += S(" -> ") + d.number;
        stored.push_back(d);
        return {};
    }

    // A return taken over from a stored sale (`anyKind`: or from a document of any kind, as the window
    // takes any over): its lines at their full quantities.
    QString returnOf(QString& what, bool anyKind = false)
    {
        // Pointers into `stored` are good only while it does not grow. The chosen document is
        // copied before the new one is pushed, and the pointers are not used after that.
        std::vector<const TypedDocument*> sales;
        for (const TypedDocument& d : stored)
            if (anyKind || d.kind == S("銷貨")) sales.push_back(&d);
        if (sales.empty()) return create(what);
        TypedDocument d = *sales[size_t(pick(int(sales.size())))];
        what = S("return of %1").arg(d.number);
        press(Qt::Key_F1);
        combo("cbo單別")->setCurrentText(S("銷退"));
        // The kind is set first, then the original's number is entered, which brings its lines
        // into the window. Up to the save d.number is still the original's number; afterwards it
        // becomes that of the return.
        enterField("txt原銷貨單號", d.number);
        d.kind = S("銷退");
        // The original's warehouse comes over with its lines (a delivery's is the one it was saved in).
        d.warehouse = c().scalar(S("SELECT 倉別 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {d.number}).toString().trimmed();
        // The warehouse was read from the stored header because a document made by deliveryOf has
        // none in the tests' record. It must be right here: splitsAndMarksAsTyped expects an
        // unsplit line to be deducted from this warehouse.
        if (combo("cbo倉別")->currentText().trimmed() != d.warehouse) return what + S(": shows warehouse ") + combo("cbo倉別")->currentText();
        // The lines come over as typed: no split, no consignment.
        for (TypedLine& l : d.lines) l.split.clear(), l.consignIn = l.consignOut = false;
        const QString notice = save();
        if (notice != S("資料儲存完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
        d.number = number();
        what += S(" -> ") + d.number;
        stored.push_back(d);
        return {};
    }

    // A consignment delivery: the customer's consigned products fill the lines, the first one
    // perhaps taken in part.
    QString deliveryOf(QString& what)
    {
        // Only a customer holding consigned stock is found for a delivery.
        QStringList holders;
        // Sorted, so that the same pick finds the same customer in each run.
        for (const db::Row& r : c().query(S("SELECT 客戶代號 FROM 客戶寄庫 ORDER BY 客戶代號"))) holders << r.text(0).trimmed();
        if (holders.isEmpty()) return create(what);
        // No warehouse is recorded, since none is typed for a delivery. When such a document is
        // taken over as a return, returnOf reads the warehouse from the database.
        TypedDocument d;
        d.kind = S("寄出");
        const QString customer = holders.value(pick(int(holders.size())));
        d.customer = customer;
        what = S("delivery to %1").arg(customer);
        press(Qt::Key_F1);
        combo("cbo單別")->setCurrentText(d.kind);
        // Entered after the kind, because for this kind the customer's code fills the grid. The
        // lines are read from the grid right afterwards.
        enterField("txt客戶代號", customer);
        // Here the window chooses the lines, so the record is taken from what it shows. The later
        // comparison then proves that the lines shown were the lines stored.
        for (int row = 1; row <= grid()->lineCount(); ++row)
            d.lines.push_back({grid()->textRC(row, SalesWindow::kCode).trimmed(), grid()->numberRC(row, SalesWindow::kReams),
                               grid()->numberRC(row, SalesWindow::kSheets)});
        if (d.lines.empty()) return create(what);
        if (pick(2) == 0) {
            TypedLine& l = d.lines.front();
            // Takes one step off the first line, never below 0: 750 sheets become 500, and 1 ream
            // 250 sheets become 0 reams 250 sheets. Taking less cannot go beyond what the window
            // offered.
            if (bySheet(l.product)) l.sheets = std::max(0.0, l.sheets - 250);
            else l.reams = std::max(0.0, l.reams - 1);
            keyQuantity(1, l);
            what += S(" in part");
        }
        for (const TypedLine& l : d.lines) what += S(" [%1 %2 %3]").arg(l.product).arg(l.reams).arg(l.sheets);
        const QString notice = save();
        if (notice != S("資料儲存完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
        d.number = number();
        what += S(" -> ") + d.number;
        stored.push_back(d);
        return {};
    }

    QString change(QString& what)
    {
        // A reference, so the record changes together with the window. After an unexpected refusal
        // the two no longer agree, but the test stops at that step.
        TypedDocument& d = stored[size_t(pick(int(stored.size())))];
        rf()->OpenRecordForEdit(d.number);
        what = S("edit %1").arg(d.number);
        if (number() != d.number) return what + S(": not shown");
        // A delivery takes no more than the customer has consigned: it loses a line or some of one.
        const bool delivery = d.kind == S("寄出");
        // Taken before anything is changed. When the save is rightly refused for want of consigned
        // stock, saveShortOrNot puts this copy back.
        const TypedDocument before = d;
        std::vector<TypedLine> kept = d.lines;   // each line's stored quantity, line for line
        // A delivery of several lines loses one (0); a delivery of one line has its quantity cut
        // (2); other documents get 0, 1 or 2 at random. A 0 for a document of one line ends in the
        // second branch and adds a line, so no document is left without lines.
        const int roll = delivery && d.lines.size() > 1 ? 0 : delivery ? 2 : pick(3);
        if (roll == 0 && d.lines.size() > 1) {
            const int row = 1 + pick(int(d.lines.size()));
            // The delete button works on the current line, so the cell is chosen first. The answer
            // to its question is set before the click.
            goTo(row, SalesWindow::kCode);
            rec.answer(msg::Answer::Yes);
            ui::click(ui::find<QWidget>(form, S("cmd刪除")));
            ui::settle();
            d.lines.erase(d.lines.begin() + (row - 1));
            // `kept` loses the same line as the document. Otherwise shortLine would compare the
            // lines after it with the stored quantity of their neighbour.
            kept.erase(kept.begin() + (row - 1));
            what += S(" line %1 removed").arg(row);
        } else if (roll <= 1) {
            // The row after the last line. `kept` gets no entry for it, and shortLine takes that
            // to mean that nothing was stored for this line before.
            const int row = int(d.lines.size()) + 1;
            d.lines.push_back(anyLine(anyProduct()));
            what += S(" line added");
            keyLine(row, d.lines.back(), what);
        } else {
            const int row = 1 + pick(int(d.lines.size()));
            TypedLine& l = d.lines[size_t(row - 1)];
            const TypedLine was = l;
            if (!delivery) {
                // This replaces the whole line, split and marks included, which is why `was` was
                // copied first and what must survive is put back.
                l = anyLine(l.product);
                // The consignment follows the line; its split stays while it adds up to the line.
                l.consignIn = was.consignIn, l.consignOut = was.consignOut;
                if (recount::near(countOf(l), countOf(was))) l.split = was.split;
            } else if (bySheet(l.product)) l.sheets = std::max(0.0, l.sheets - 250);
            else l.reams = std::max(0.0, l.reams - 1);
            keyQuantity(row, l);
            what += S(" line %1 quantity %2 %3").arg(row).arg(l.reams).arg(l.sheets);
        }
        // Three outcomes: "-" means that no line is short and the ordinary save follows; an empty
        // string means that the window refused as it should, and the step is over; any other text
        // is a failure.
        if (const QString refused = saveShortOrNot(d, kept, before, what); refused != S("-")) return refused;
        const QString notice = save();
        if (notice != S("資料更新完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
        return {};
    }

    QString remove(QString& what)
    {
        const size_t i = size_t(pick(int(stored.size())));
        // F3 deletes the document shown, so it is opened and its number checked first. Without the
        // check a failed opening could delete another one.
        rf()->OpenRecordForEdit(stored[i].number);
        what = S("delete %1").arg(stored[i].number);
        if (number() != stored[i].number) return what + S(": not shown");
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F3);
        // Looked for among all the messages, so that it does not matter whether another one
        // follows it. The document leaves the record only once its deletion is confirmed.
        if (!rec.texts().contains(S("資料刪除完畢!"))) return what + S(" refused: ") + rec.texts().join(S(" | "));
        stored.erase(stored.begin() + long(i));
        return {};
    }

    // Each line that withdraws takes its change out of the customer's balance (after what the
    // lines before it took in or out), which may not end below 0: once an intake it drew on is
    // deleted, even a line kept as it was is refused. `kept`: the stored lines, line for line (none
    // for a line added). The first line refused, or 0.
    int shortLine(const TypedDocument& d, const std::vector<TypedLine>& kept)
    {
        // Left unrounded, unlike countOf; the tolerance in the comparison below absorbs the
        // difference.
        const auto consigned = [](const TypedLine& t) { return bySheet(t.product) ? t.sheets : t.reams + t.sheets / 500.0; };
        // A line counts as an intake by the document's kind or by its own mark, and likewise as a
        // withdrawal in the next line. A line that is neither gives 0 and leaves the balance
        // alone.
        const auto in = [&](const TypedLine& t) { return d.kind == S("寄入") || t.consignIn ? consigned(t) : 0.0; };
        const auto out = [&](const TypedLine& t) { return d.kind == S("寄出") || t.consignOut ? consigned(t) : 0.0; };
        // A product without a balance row starts at 0, because looking it up in the map creates
        // the entry with that value.
        std::map<QString, double> left;
        for (const db::Row& r : c().query(S("SELECT 紙品代號, 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = ?"), {d.customer}))
            left[r.text(0).trimmed()] = r.number(1);
        for (size_t i = 0; i < d.lines.size(); ++i) {
            // Stands in for a line that was added: the product with no quantity and no marks, so
            // that its whole amount counts as the change.
            const TypedLine none{d.lines[i].product};
            const TypedLine& was = i < kept.size() ? kept[i] : none;
            double& balance = left[d.lines[i].product];
            // Only the change is applied, because the stored quantities are in the balance
            // already. With 2 reams left, a withdrawal raised from 3 to 6 gives 2 - (6 - 3) = -1
            // and is refused; raised to 5 it gives 0 and passes. The balance runs on from line to
            // line, so two lines of one product share it.
            balance += in(d.lines[i]) - in(was);
            balance -= out(d.lines[i]) - out(was);
            // A withdrawing line is held to the balance it leaves, even at no quantity.
            if ((d.kind == S("寄出") || d.lines[i].consignOut) && balance < -0.0005) return int(i) + 1;
        }
        // 0 can stand for "none" because the lines are reported from 1, as the window's message
        // numbers them.
        return 0;
    }
    // The save of `d` when a line of it is short of consigned stock: refused, nothing moved and `d`
    // as `before`; "-" when no line is short.
    QString saveShortOrNot(TypedDocument& d, const std::vector<TypedLine>& kept, const TypedDocument& before, QString& what)
    {
        const int line = shortLine(d, kept);
        if (line == 0) return S("-");
        // The figures are read before the save, so that the refusal can be shown to have changed
        // nothing in the database.
        const QString figures = recount::keptFigures(c());
        const QString notice = save();
        what += S(" (line %1 below 0)").arg(line);
        // The message must name the very line that shortLine worked out, so a refusal for another
        // line fails the test too.
        if (notice != S("明細第 %1 筆寄庫庫存不足, 無法儲存!").arg(line)) return what + S(" not refused: ") + rec.texts().join(S(" | "));
        if (recount::keptFigures(c()) != figures) return what + S(": refused, yet the figures moved");
        d = before;
        return {};
    }

    // A stored sale or return, one of its lines, opened in the window: its index, or -1.
    int openSaleLine(QString& what, size_t& doc)
    {
        // Indexes into `stored`, not pointers, so the caller can take its own reference.
        // Consignment intakes and deliveries are left out: splits and marks are exercised on sales
        // and returns.
        std::vector<size_t> moving;
        for (size_t i = 0; i < stored.size(); ++i)
            if (stored[i].kind == S("銷貨") || stored[i].kind == S("銷退")) moving.push_back(i);
        if (moving.empty()) return -1;
        doc = moving[size_t(pick(int(moving.size())))];
        rf()->OpenRecordForEdit(stored[doc].number);
        // Counted from 0, whereas the grid's rows start at 1; callers add 1 when they click a
        // cell. With -1 nothing has been opened and `doc` is untouched.
        return pick(int(stored[doc].lines.size()));
    }

    // The line's warehouse split, in the dialog the 出庫 cell opens: spread over both warehouses,
    // its last row moved to the other one, or emptied (the line back in the document's warehouse);
    // now and then a total that does not add up, refused, then mended. Then the document saved.
    QString splitLine(QString& what)
    {
        size_t di = 0;
        const int i = openSaleLine(what, di);
        if (i < 0) return create(what);
        TypedDocument& d = stored[di];
        TypedLine& l = d.lines[size_t(i)];
        what = S("split %1 line %2").arg(d.number).arg(i + 1);
        if (number() != d.number) return what + S(": not shown");
        const double q = countOf(l);
        const QString other = d.warehouse == S("A") ? S("B") : S("A");
        const auto otherOf = [](const QString& w) { return w == S("A") ? S("B") : S("A"); };
        // A line without a split is expected to appear in the dialog as one row: its whole
        // quantity in the document's warehouse. Taking that as the starting split lets the cases
        // below treat both situations alike.
        std::vector<std::pair<QString, double>> split = l.split.empty() ? std::vector<std::pair<QString, double>>{{d.warehouse, q}} : l.split;
        const int how = pick(4);
        // The dialog is worked in a callback that cannot return a result to the step, so a failure
        // is noted here and reported once the dialog is closed.
        QString failed;
        // Handed over before the cell is clicked further down, since the dialog opens during that
        // click. It refers to this method's variables, which are still alive at that time.
        ui::whenModal([&](QWidget* w) {
            auto* g = ui::find<SheetGrid>(w, S("fml明細"));
            const auto typeIn = [&](int row, int col, const QString& text) {
                ui::focus(g);
                g->setActiveCell(row, col);
                ui::settle();
                for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                ui::settle();
            };
            const auto clickDate = [&](int row) {
                ui::focus(g);
                // The model counts rows from 0, the grid's own calls from 1. The click goes to the
                // viewport, because that is the widget whose coordinates visualRect gives.
                const QRect r = g->visualRect(g->model()->index(row - 1, 0));
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
                ui::settle();
            };
            const auto pickWarehouse = [&](int row, const QString& warehouse) {
                ui::focus(g);
                g->setActiveCell(row, 7);
                ui::settle();
                // An id of 0 means that no list is shown over the cell. The row then keeps its
                // warehouse, and the comparison with the deduction rows shows the difference after
                // the save.
                const int id = g->protocolDropDownId();
                if (!id) return;
                g->dropDownPick(id, int(g->dropDownItems(id).lastIndexOf(warehouse)));
                ui::settle();
            };
            const auto emptyAll = [&] {
                // Takes off the first row until none is left. The guard ends the loop after 50
                // rounds, so a delete button that did nothing would fail the test instead of
                // hanging it.
                for (int guard = 0; g->lineCount() > 0 && guard < 50; ++guard) {
                    ui::focus(g);
                    g->setActiveCell(1, 4);
                    ui::settle();
                    ui::click(ui::find<QPushButton>(w, S("scmd刪除")));
                    ui::settle();
                }
            };
            QStringList shown;
            // Before anything is touched, the dialog must show the split as the last save left it:
            // warehouse from column 7, quantity from column 6. A difference is noted, but the work
            // goes on, so that the dialog is still confirmed and closed.
            for (int r = 1; r <= g->lineCount(); ++r) shown << S("%1 %2").arg(g->textRC(r, 7), QString::number(round3(g->numberRC(r, 6))));
            QStringList held;
            for (const auto& [wh, n] : split) held << S("%1 %2").arg(wh, QString::number(round3(n)));
            if (shown != held) failed = S(": the dialog shows %1, the line holds %2").arg(shown.join(S("; ")), held.join(S("; ")));
            // A line counted in sheets splits its sheets, the others their reams.
            const bool sheets = bySheet(l.product);
            // Two rows need something each: at least 500 sheets, or 2 whole reams. A smaller line
            // drawn for spreading falls through to the last case and has a row moved instead.
            if (how == 0 && (sheets ? q >= 500 : std::trunc(q) >= 2)) {
                emptyAll();
                clickDate(1);
                double first = 0;
                if (sheets) {
                    // At least 250 sheets and at least 250 fewer than the line. For 1000 sheets,
                    // pick(3) gives 250, 500 or 750, so the second row is never empty.
                    first = 250.0 * (1 + pick(int(q / 250) - 1));
                    typeIn(1, 5, S("%1").arg(first));
                } else {
                    // From 1 to one less than the whole reams. A line of 5.5 gives pick(4), that
                    // is 1 to 4 reams.
                    const double reams = double(1 + pick(int(std::trunc(q)) - 1));
                    typeIn(1, 4, S("%1").arg(reams));
                    // The sheets that the first row shows are counted with the reams typed. If a
                    // line of 5.5 has 2 typed and its 250 sheets stay in that row, the first part
                    // is 2.5 and 3 remains for the other warehouse.
                    first = round3(reams + g->numberRC(1, 5) / 500.0);
                }
                // No quantity is typed into the second row: it is expected to hold what the first
                // left over, which the record states as q - first.
                clickDate(2);
                pickWarehouse(2, other);
                split = {{d.warehouse, first}, {other, round3(q - first)}};
                what += S(" spread %1 + %2").arg(first).arg(round3(q - first));
            } else if (how == 1) {
                emptyAll();
                // An empty split stands for the whole line in the document's warehouse, and that
                // is how splitsAndMarksAsTyped will look for it.
                split.clear();
                what += S(" emptied");
            } else if (how == 2) {
                // Its first row a ream (or 250 sheets) more: refused, then as it was.
                const int col = sheets ? 5 : 4;
                // Holds the text of whichever column is changed, sheets for P03 and reams for the
                // others, so that exactly the old value can be typed back.
                const QString reams = g->textRC(1, col);
                typeIn(1, col, S("%1").arg(g->numberRC(1, col) + (sheets ? 250 : 1)));
                rec.clear();
                ui::click(ui::find<QPushButton>(w, S("scmd確定")));
                // Refusing takes both the message and a dialog that stays open. If it closed, the
                // surplus would have been accepted.
                if (!rec.lastText().contains(S("無法儲存")) || !w->isVisible()) failed = S(": a split beyond the line not refused: ") + rec.texts().join(S(" | "));
                typeIn(1, col, reams);
                what += S(" refused beyond, then kept");
            } else {
                const int row = g->lineCount();
                // Turning the last row round may put two rows in the same warehouse: A 2, B 3
                // becomes A 2, A 3. They are recorded as two rows, and the deduction records must
                // then show two as well.
                split.back().first = otherOf(split.back().first);
                pickWarehouse(row, split.back().first);
                what += S(" row %1 to %2").arg(row).arg(split.back().first);
            }
            ui::click(ui::find<QPushButton>(w, S("scmd確定")));
            ui::settle();
        });
        // The click on the 出庫 cell is sent as the grid's signal. The whole work in the dialog
        // happens before this statement returns.
        emit grid()->sheetClick(1 + i, SalesWindow::kOut);
        ui::settle();
        ui::dropPendingModals();
        if (!failed.isEmpty()) return what + failed;
        // The dialog's changes reach the database with the document, so the split is checked only
        // after this save.
        const QString notice = save();
        if (notice != S("資料更新完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
        // One row in the document's warehouse is no split.
        if (split.size() == 1 && split.front().first == d.warehouse) split.clear();
        l.split = split;
        return {};
    }

    // A consignment movement marked on a line in the dialog of its 代 cell, in or out of the
    // customer's consigned stock, posted by the save; a line marked already is told so.
    QString markLine(QString& what)
    {
        size_t di = 0;
        const int i = openSaleLine(what, di);
        if (i < 0) return create(what);
        TypedDocument& d = stored[di];
        const bool intake = pick(2) == 0;
        what = S("mark %1 line %2 %3").arg(d.number).arg(i + 1).arg(intake ? S("in") : S("out"));
        if (number() != d.number) return what + S(": not shown");
        // Read before the dialog opens, because it decides both the message expected and the
        // button that closes the dialog.
        const bool already = intake ? d.lines[size_t(i)].consignIn : d.lines[size_t(i)].consignOut;
        QStringList told;
        ui::whenModal([&](QWidget* w) {
            rec.clear();
            ui::click(ui::find<QPushButton>(w, S(intake ? "scmd寄庫入庫" : "scmd寄庫出庫")));
            ui::settle();
            // Copied straight after the mark is clicked, before the dialog is closed, so that
            // messages from closing it do not mix in.
            told = rec.texts();
            ui::click(ui::find<QPushButton>(w, S(already ? "scmd取消" : "scmd確定")));
            ui::settle();
        });
        emit grid()->sheetClick(1 + i, SalesWindow::kDai);
        ui::settle();
        ui::dropPendingModals();
        // A repeated mark changes nothing: the dialog was cancelled, so there is no save to make
        // and the record stays as it is.
        if (already) {
            if (told != QStringList{intake ? S("已做過寄庫入庫動作!") : S("已做過寄庫出庫動作!")}) return what + S(": marked again: ") + told.join(S(" | "));
            return {};
        }
        if (told != QStringList{intake ? S("寄庫入庫將於銷貨單儲存時過帳!") : S("寄庫出庫將於銷貨單儲存時過帳!")}) return what + S(": told ") + told.join(S(" | "));
        // The copy is made before the mark is set. Passed on as the stored lines, it makes
        // shortLine count the whole quantity of a newly marked withdrawal: marking 3 reams with 2
        // in the balance gives -1, and a refusal is expected.
        const TypedDocument before = d;
        (intake ? d.lines[size_t(i)].consignIn : d.lines[size_t(i)].consignOut) = true;
        if (const QString refused = saveShortOrNot(d, before.lines, before, what); refused != S("-")) return refused;
        const QString notice = save();
        if (notice != S("資料更新完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
        return {};
    }

    // Each sale or return line's deduction rows as its split has them (or one in the document's
    // warehouse), and its consignment documents as marked, of its customer, item and quantity.
    QString splitsAndMarksAsTyped()
    {
        QStringList out;
        for (const TypedDocument& d : stored) {
            if (d.kind != S("銷貨") && d.kind != S("銷退")) continue;
            // The deduction and consignment records refer to a line by its 序, which need not equal
            // its place in the document. The i-th row in that order supplies the number for the
            // i-th typed line.
            const db::Rows lines = c().query(S("SELECT 序 FROM 銷貨明細 WHERE 銷貨單號 = ? ORDER BY 序"), {d.number});
            // Stops at the shorter of the two. A differing number of lines is reported by
            // storedAgainstTyped, which the tests call just before.
            for (size_t i = 0; i < lines.size() && i < d.lines.size(); ++i) {
                const TypedLine& l = d.lines[i];
                const QVariant seq = lines[i][0];
                QStringList rows, typed;
                for (const db::Row& r : c().query(S("SELECT 倉別, 數量 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? AND 銷貨序 = ? ORDER BY 序"), {d.number, seq}))
                    rows << S("%1 %2").arg(r.text(0).trimmed(), QString::number(round3(r.number(1))));
                for (const auto& [w, n] : l.split.empty() ? std::vector<std::pair<QString, double>>{{d.warehouse, countOf(l)}} : l.split)
                    typed << S("%1 %2").arg(w, QString::number(round3(n)));
                // Compared in order and row by row, so a split saved with its rows exchanged
                // counts as a difference even though the totals agree.
                if (rows != typed) out << S("%1/%2: deducted %3, split %4").arg(d.number).arg(i + 1).arg(rows.join(S("; ")), typed.join(S("; ")));
                for (const auto& [marked, table] : {std::pair{l.consignIn, "寄庫入庫資料"}, std::pair{l.consignOut, "寄庫出庫資料"}}) {
                    // Two counts tell the cases apart: `all` takes any consignment document of
                    // this line, `alike` only those with the right customer, item and quantity. A
                    // document left at an old quantity gives 1 and 0, a doubled one 2 and 2; both
                    // are reported.
                    const double all = db::jetVal(c().scalar(S("SELECT COUNT(*) FROM %1 WHERE 銷貨單號 = ? AND 銷貨序 = ?").arg(S(table)), {d.number, seq}));
                    const double alike = db::jetVal(c().scalar(S("SELECT COUNT(*) FROM %1 WHERE 銷貨單號 = ? AND 銷貨序 = ? AND 客戶代號 = ? "
                                                                 "AND 紙品代號 = ? AND 令 = ? AND 張 = ?").arg(S(table)),
                                                               {d.number, seq, d.customer, l.product, l.reams, l.sheets}));
                    if (all != (marked ? 1 : 0) || alike != all) out << S("%1/%2: %3 of %4 in %5").arg(d.number).arg(i + 1).arg(alike).arg(all).arg(S(table));
                }
            }
        }
        return out.join(S("\n"));
    }

    QString storedAgainstTyped() { return winseq::storedAgainstTyped(c(), stored, S("銷貨資料"), S("銷貨明細"), S("銷貨單號")); }

    std::unique_ptr<ScopedToday> today;
    // The starting value does not matter, as the tests seed it themselves before their first step.
    std::mt19937 rng{1};
    std::vector<TypedDocument> stored;
};

// Of 100 rolls 36 create, 6 make returns, 6 deliveries, 37 edit and 15 delete, so the number of
// documents tends to grow while deletions still occur.
TEST_P(SalesWindowSequenceTest, EachStepKeepsTheStockEqualToTheRecountAndTheLinesAsTyped)
{
    rng.seed(GetParam() ? 11 : 12);
    open(new SalesWindow(GetParam()));
    QStringList steps;
    for (int n = 1; n <= 100; ++n) {
        QString what;
        const int roll = pick(100);
        // `stored.empty()` comes first for a reason: change and remove pick from the stored
        // documents, and picking from none would divide by 0.
        const QString refused = stored.empty() || roll < 36 ? create(what) : roll < 42 ? returnOf(what) : roll < 48 ? deliveryOf(what) : roll < 85 ? change(what) : remove(what);
        // Noted before the checks, so the failing step itself is the last one in the trace.
        steps << S("%1: ").arg(n) + what;
        ASSERT_EQ(refused, QString()) << trace(steps).toStdString();
        const QString found = recount::drift(c());
        ASSERT_EQ(found, QString()) << trace(steps).toStdString();
        ASSERT_EQ(storedAgainstTyped(), QString()) << trace(steps).toStdString();
    }
    // The checks so far compare after each step; this one asks at the end that running the recount
    // leaves the figures as they are.
    ASSERT_EQ(test::RecountChangesNothing(c()), QString());
}

// Lines spread over warehouses, moved, emptied, and marked into or out of consigned stock, amid
// sales, returns, deliveries, edits and deletes.
TEST_P(SalesWindowSequenceTest, SplitsAndConsignmentMarksAmidTheSalesKeepTheStockEqualToTheRecount)
{
    rng.seed(GetParam() ? 13 : 14);
    open(new SalesWindow(GetParam()));
    QStringList steps;
    // Counted because a step can turn into create when there is no sale to work on. The minimums
    // at the end keep the test from passing without having tried what it is for.
    int splits = 0, marks = 0;
    for (int n = 1; n <= 90; ++n) {
        QString what;
        const int roll = pick(100);
        const QString refused = stored.empty() || roll < 25 ? create(what) : roll < 31 ? returnOf(what) : roll < 38 ? deliveryOf(what)
                                : roll < 60 ? splitLine(what) : roll < 72 ? markLine(what) : roll < 90 ? change(what) : remove(what);
        // The description tells what was really done: a split that became a new document starts
        // with "new".
        if (what.startsWith(S("split"))) ++splits;
        if (what.startsWith(S("mark"))) ++marks;
        steps << S("%1: ").arg(n) + what;
        ASSERT_EQ(refused, QString()) << trace(steps).toStdString();
        ASSERT_EQ(recount::drift(c()), QString()) << trace(steps).toStdString();
        ASSERT_EQ(storedAgainstTyped(), QString()) << trace(steps).toStdString();
        ASSERT_EQ(splitsAndMarksAsTyped(), QString()) << trace(steps).toStdString();
    }
    EXPECT_GE(splits, 10);
    EXPECT_GE(marks, 5);
    ASSERT_EQ(test::RecountChangesNothing(c()), QString());
}

// Returns taken over from documents of every kind (consignment intakes and deliveries, returns)
// amid splits edited and emptied, consignment marks, deliveries, edits and deletes.
TEST_P(SalesWindowSequenceTest, ReturnsOfEveryKindAmidSplitsAndConsignmentsKeepTheStockEqualToTheRecount)
{
    rng.seed(GetParam() ? 15 : 16);
    open(new SalesWindow(GetParam()));
    QStringList steps;
    int returns = 0;
    for (int n = 1; n <= 80; ++n) {
        QString what;
        const int roll = pick(100);
        // With `true`, intakes, deliveries and returns can themselves be taken over as returns,
        // not only sales.
        const QString refused = stored.empty() || roll < 22 ? create(what) : roll < 40 ? returnOf(what, true) : roll < 48 ? deliveryOf(what)
                                : roll < 62 ? splitLine(what) : roll < 70 ? markLine(what) : roll < 88 ? change(what) : remove(what);
        // A return that became a new document does not count, nor does one without a number from a
        // save.
        if (what.startsWith(S("return of")) && what.contains(S(" -> "))) ++returns;
        steps << S("%1: ").arg(n) + what;
        ASSERT_EQ(refused, QString()) << trace(steps).toStdString();
        ASSERT_EQ(recount::drift(c()), QString()) << trace(steps).toStdString();
        ASSERT_EQ(storedAgainstTyped(), QString()) << trace(steps).toStdString();
        ASSERT_EQ(splitsAndMarksAsTyped(), QString()) << trace(steps).toStdString();
    }
    EXPECT_GE(returns, 8);
    ASSERT_EQ(test::RecountChangesNothing(c()), QString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, SalesWindowSequenceTest, ::testing::Bool());

using PurchaseWindow = frm進貨作業系統;

// The same scheme as for sales, for the purchase window: its toolbar's actions take the place of
// the function keys, and columns are found by their headings. The put-away steps leave `stored`
// alone, because they change where a line's stock lies and not the line.
class PurchaseWindowSequenceTest : public test::FormTest<PurchaseWindow>, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        test::FormTest<PurchaseWindow>::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 2));
        pt::prepare(c());
        // Registered only where still missing, because the registry may have been filled by
        // another test in the same process.
        if (!hasForm(S("frm進貨作業系統"))) registerPurchasingForms();
        if (!hasForm(S("frm紙品輔助視窗1"))) registerForm(S("frm紙品輔助視窗1"), [] { return new frm紙品輔助視窗1; });
    }
    void TearDown() override
    {
        test::FormTest<PurchaseWindow>::TearDown();
        today.reset();
    }

    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    // A heading that changes in the window has to change in the tests too, whereas a column that
    // merely moves does not matter.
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
        // A failed ASSERT leaves only this helper, not the step that called it. The test is marked
        // as failed all the same, and the missing action is named.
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
        // The columns stand in the order in which the lookup hands them over, so neither the query
        // nor the loop over 11 fields can be changed alone. The product must exist, since front()
        // on an empty result is undefined.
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
            // The row is read before the lookup opens and captured by value, so the callback does
            // not depend on this block's variable.
            ui::whenModal([chosen](QWidget* w) { test::answerLookup(w, chosen); });
            ui::key(grid(), Qt::Key_F9);
            ui::settle();
            ui::dropPendingModals();
            what += S(" F9");
        } else
            typeCell(row, "紙品代號", l.product.toLower());
        // The code was typed in small letters while the record has capitals; the comparison after
        // the save passes only if the window stored the product's own code.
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
        // Half of the documents are purchases (進貨), a quarter each returns (退貨) and deposits (寄存).
        // Taking over a return needs a purchase, which is why those are the most frequent.
        static const char* const kinds[] = {"進貨", "進貨", "退貨", "寄存"};
        TypedDocument d;
        d.kind = S(kinds[pick(4)]);
        // Typed but not recorded: the comparison for purchases covers kind and lines, and putAway
        // reads the warehouse from the stored header when it needs it.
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
        // A copy, so that changing its kind and number leaves the original's record alone. Its
        // lines are then expected unchanged in the return.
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
        // A document of one line that draws 0 goes on to the next branch and gets a line added, so
        // the last line is never removed here.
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

    // A stored purchase or return line put away over warehouses in its put-away dialog (of an intake
    // document): spread over both warehouses, or its last row moved to the other one. The put-away
    // stands in place of the line's own stock row until the purchase is saved again.
    QString putAway(QString& what, bool emptying = false)
    {
        std::vector<size_t> moving;
        for (size_t i = 0; i < stored.size(); ++i)
            if (stored[i].kind == S("進貨") || stored[i].kind == S("退貨")) moving.push_back(i);
        if (moving.empty()) return create(what);
        // Points into `stored`, which this method does not change, so it stays good to the end.
        // Further down it may be turned to another document together with `i`.
        const TypedDocument* chosen = &stored[moving[size_t(pick(int(moving.size())))]];
        int i = pick(int(chosen->lines.size()));
        // Now and then a line put away already, to be emptied or moved again.
        if (emptying && pick(2) == 0) {
            // Records that carry an 入庫單號 come from a put-away. DISTINCT gives a line spread over
            // two warehouses once, and the sorting keeps the choice the same in each run.
            const db::Rows put = c().query(S("SELECT DISTINCT 進貨單號, 進貨序 FROM 進貨加庫存記錄 WHERE COALESCE(入庫單號, '') <> '' ORDER BY 進貨單號, 進貨序"));
            if (!put.empty()) {
                const db::Row& r = put[size_t(pick(int(put.size())))];
                for (const TypedDocument& x : stored)
                    if (x.number == r.text(0).trimmed()) {
                        const db::Rows seqs = c().query(S("SELECT 序 FROM 進貨明細 WHERE 進貨單號 = ? ORDER BY 序"), {x.number});
                        // The put-away names its line by 序, so its place in the document is looked
                        // up. If the document or line is not found, the line chosen at random
                        // above stays.
                        for (size_t k = 0; k < seqs.size(); ++k)
                            if (int(seqs[k].number(0)) == int(r.number(1))) chosen = &x, i = int(k);
                    }
            }
        }
        const TypedDocument& d = *chosen;
        const db::Rows lines = c().query(S("SELECT 序, 紙品代號1, 紙品代號, 令數, 單位 FROM 進貨明細 WHERE 進貨單號 = ? ORDER BY 序"), {d.number});
        const db::Row header = c().query(S("SELECT 倉別, 單別 FROM 進貨資料 WHERE 進貨單號 = ?"), {d.number}).front();
        const db::Row& l = lines[size_t(i)];
        // 紙品代號1 is the item if it is filled, otherwise 紙品代號.
        const QString item = l.text(1).trimmed().isEmpty() ? l.text(2).trimmed() : l.text(1).trimmed();
        const QString warehouse = header.text(0).trimmed(), other = warehouse == S("A") ? S("B") : S("A");
        what = S("put-away of %1 line %2").arg(d.number).arg(i + 1);
        if (!hasForm(S("frm紙品入庫明細"))) registerPurchasingForms();
        // The dialog is made and filled directly, without the window of an intake document. It is
        // shown without blocking, so the steps follow it in plain sequence, and the pointer
        // deletes it on every way out.
        std::unique_ptr<QWidget> w(createForm(S("frm紙品入庫明細")));
        auto* dialog = dynamic_cast<LineDialog*>(w.get());
        if (!dialog) return what + S(": no dialog");
        // An intake number made of "X" and the purchase's own, so put-aways of the same purchase
        // share it and those of different purchases differ.
        dialog->setLine({{S("入庫單號"), S("X") + d.number}, {S("單別"), header.text(1).trimmed()}, {S("紙品代號"), item},
                         {S("紙品名稱"), QString()}, {S("進貨單號"), d.number}, {S("進貨序"), l[0]}, {S("倉別"), warehouse},
                         {S("單位"), l.text(4).trimmed()}, {S("令數"), l.number(3)}});
        dialog->show();
        ui::settle();
        auto* g = ui::find<SheetGrid>(dialog, S("fml明細"));
        const auto clickDate = [&](int row) {
            ui::click(g->viewport(), Qt::LeftButton, g->visualRect(g->model()->index(row - 1, 0)).center());
            ui::settle();
        };
        const auto pickWarehouse = [&](int row, const QString& to) {
            ui::focus(g);
            g->setActiveCell(row, 7);
            ui::settle();
            if (const int id = g->protocolDropDownId()) g->dropDownPick(id, int(g->dropDownItems(id).lastIndexOf(to)));
            ui::settle();
        };
        // No rows yet means that the line has not been put away. The click on the first row's date
        // fills in a quantity, which is read back to see whether it can be divided.
        if (g->lineCount() == 0) {
            clickDate(1);
            const double reams = g->numberRC(1, 4);
            if (reams >= 2) {
                // From 1 to one less than the reams shown: with 4 reams pick(3) gives 1, 2 or 3,
                // so something remains for the second row.
                const double part = double(1 + pick(int(reams) - 1));
                ui::focus(g);
                g->setActiveCell(1, 4);
                ui::settle();
                QTest::keyClicks(QApplication::focusWidget(), S("%1").arg(part));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                ui::settle();
                clickDate(2);
                pickWarehouse(2, other);
                what += S(" spread");
            } else {
                // Fewer than 2 whole reams, as for a line held in sheets, cannot be spread by this
                // rule. The whole line then goes to the other warehouse.
                pickWarehouse(1, other);
                what += S(" to ") + other;
            }
        } else if (emptying && pick(2) == 0) {
            // Every row taken off: the line is back to its own stock row.
            for (int guard = 0; g->lineCount() > 0 && guard < 20; ++guard) {
                ui::focus(g);
                g->setActiveCell(1, 4);
                ui::settle();
                ui::click(ui::find<QPushButton>(dialog, S("scmd刪除")));
                ui::settle();
            }
            what += S(" emptied");
        } else {
            const int row = g->lineCount();
            // The present warehouse is read from the grid, because the tests keep no record of
            // put-aways.
            pickWarehouse(row, g->textRC(row, 7).trimmed() == S("A") ? S("B") : S("A"));
            what += S(" row %1 moved").arg(row);
        }
        rec.clear();
        ui::click(ui::find<QPushButton>(dialog, S("scmd確定")));
        ui::settle();
        // The dialog saves by itself. The purchase must not be saved afterwards in this step, as
        // that would end the put-away again.
        if (rec.lastText() != S("資料儲存完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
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
        // 40 of 100 rolls create, 8 make returns, 37 edit and 15 delete.
        const QString refused = stored.empty() || roll < 40 ? create(what) : roll < 48 ? returnOf(what) : roll < 85 ? change(what) : remove(what);
        steps << S("%1: ").arg(n) + what;
        ASSERT_EQ(refused, QString()) << trace(steps).toStdString();
        ASSERT_EQ(recount::drift(c()), QString()) << trace(steps).toStdString();
        ASSERT_EQ(winseq::storedAgainstTyped(c(), stored, S("進貨資料"), S("進貨明細"), S("進貨單號")), QString()) << trace(steps).toStdString();
    }
    ASSERT_EQ(test::RecountChangesNothing(c()), QString());
}

// Lines put away over warehouses amid purchases, returns, edits and deletes: a line counts once,
// by its put-away while it stands, by its own row once the purchase is saved again.
TEST_P(PurchaseWindowSequenceTest, PutAwaysAmidThePurchasesKeepTheStockEqualToTheRecount)
{
    rng.seed(GetParam() ? 23 : 24);
    open(new PurchaseWindow(GetParam()));
    QStringList steps;
    int putAways = 0;
    for (int n = 1; n <= 80; ++n) {
        QString what;
        const int roll = pick(100);
        const QString refused = stored.empty() || roll < 30 ? create(what) : roll < 38 ? returnOf(what) : roll < 65 ? putAway(what)
                                : roll < 88 ? change(what) : remove(what);
        // Counted when a line was really taken up; with no purchase or return at hand the step
        // creates a document and its text starts with "new".
        if (what.startsWith(S("put-away"))) ++putAways;
        steps << S("%1: ").arg(n) + what;
        ASSERT_EQ(refused, QString()) << trace(steps).toStdString();
        ASSERT_EQ(recount::drift(c()), QString()) << trace(steps).toStdString();
        ASSERT_EQ(winseq::storedAgainstTyped(c(), stored, S("進貨資料"), S("進貨明細"), S("進貨單號")), QString()) << trace(steps).toStdString();
    }
    EXPECT_GE(putAways, 10);
    ASSERT_EQ(test::RecountChangesNothing(c()), QString());
}

// Put-aways spread, moved and emptied again amid the purchases, returns, edits and deletes.
TEST_P(PurchaseWindowSequenceTest, PutAwaysEmptiedAmidThePurchasesKeepTheStockEqualToTheRecount)
{
    rng.seed(GetParam() ? 25 : 26);
    open(new PurchaseWindow(GetParam()));
    QStringList steps;
    int emptied = 0;
    for (int n = 1; n <= 80; ++n) {
        QString what;
        const int roll = pick(100);
        const QString refused = stored.empty() || roll < 28 ? create(what) : roll < 34 ? returnOf(what) : roll < 70 ? putAway(what, true)
                                : roll < 90 ? change(what) : remove(what);
        // Emptying needs a line that is put away already, so it comes up far less often than the
        // step itself; hence the low minimum of 3.
        if (what.endsWith(S(" emptied"))) ++emptied;
        steps << S("%1: ").arg(n) + what;
        ASSERT_EQ(refused, QString()) << trace(steps).toStdString();
        ASSERT_EQ(recount::drift(c()), QString()) << trace(steps).toStdString();
        ASSERT_EQ(winseq::storedAgainstTyped(c(), stored, S("進貨資料"), S("進貨明細"), S("進貨單號")), QString()) << trace(steps).toStdString();
    }
    EXPECT_GE(emptied, 3);
    ASSERT_EQ(test::RecountChangesNothing(c()), QString());
}

INSTANTIATE_TEST_SUITE_P(Layouts, PurchaseWindowSequenceTest, ::testing::Bool());

// ---- the stock windows: transfers and stock adjustments ----------------------------------------------

// A transfer line as typed (reams, sheets, from and to), or an adjustment line (its quantity in `reams`).
struct StockLine {
    QString product;
    double reams = 0, sheets = 0;
    QString from, to;
};

// The warehouse belongs to the whole document in an adjustment and stays blank for a transfer,
// whose lines carry their own from and to.
struct StockDocument {
    QString number;
    QString warehouse;
    std::vector<StockLine> lines;
};

// The steps shared by the transfer window and the two adjustment windows. The subclasses name the
// tables and the number box, and transfers() decides which cells are typed and compared. Inherited
// members need `this->`, because the base class depends on the template's argument.
template <class Form>
class StockWindowSequence : public StockFormTest<Form> {
protected:
    // The window's number box, its tables and whether its lines move between warehouses.
    virtual const char* numberBox() const = 0;
    virtual QString headerTable() const = 0;
    virtual QString lineTable() const = 0;
    virtual QString keyColumn() const = 0;
    virtual bool transfers() const = 0;

    int pick(int n) { return int(rng() % unsigned(n)); }
    QString anyWarehouse() { return S(pick(2) ? "A" : "B"); }
    StockLine anyLine(const QString& product)
    {
        StockLine l{product};
        // An adjustment has a single quantity, 1 to 9 with a half added in one case of three. It
        // is put in `reams` whatever the product's unit.
        if (!transfers()) l.reams = double(1 + pick(9)) + (pick(3) == 0 ? 0.5 : 0);
        else if (bySheet(product)) l.sheets = 250.0 * (1 + pick(6));
        else l.reams = double(1 + pick(9)), l.sheets = pick(3) == 0 ? 250.0 : 0;
        if (transfers()) {
            l.from = anyWarehouse();
            // The other of the two warehouses, so a line never moves stock within one.
            l.to = l.from == S("A") ? S("B") : S("A");
        }
        return l;
    }
    void retypeCell(int row, int col, const QString& text)
    {
        this->goTo(row, col);
        QTest::keyClicks(QApplication::focusWidget(), text.left(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    // Picks `warehouse` from the list shown over the cell, as a click on it does.
    void pickIn(int row, const char* heading, const QString& warehouse)
    {
        this->goTo(row, this->grid()->colOf(S(heading)));
        const int id = this->grid()->protocolDropDownId();
        // Leaves this helper only, with the test marked as failed. Checking id, visibility and
        // index before the pick gives a clear message instead of a wrong warehouse turning up
        // later.
        ASSERT_TRUE(id && this->grid()->dropDownVisible(id)) << heading;
        const int index = int(this->grid()->dropDownItems(id).lastIndexOf(warehouse));
        ASSERT_GE(index, 0);
        this->grid()->dropDownPick(id, index);
        ui::settle();
    }
    void keyLine(int row, const StockLine& l, QString& what)
    {
        if (pick(3) == 0) {
            // Set up first, because typing part of a code and leaving the cell with Return is what
            // opens the lookup here; no F9 is pressed.
            sk::chooseInLookup(l.product);
            this->typeCell(row, 1, S("P0"));
            ui::dropPendingModals();
            what += S(" lookup");
        } else
            this->typeCell(row, 1, l.product.toLower());
        keyQuantity(row, l);
        what += S(" [%1 %2 %3 %4%5]").arg(l.product).arg(l.reams).arg(l.sheets).arg(l.from, l.to);
    }
    void keyQuantity(int row, const StockLine& l)
    {
        if (!transfers()) {
            retypeCell(row, 6, S("%1").arg(l.reams));
            return;
        }
        if (!bySheet(l.product)) retypeCell(row, 3, S("%1").arg(l.reams));
        retypeCell(row, 4, S("%1").arg(l.sheets));
        // The warehouses come after the quantities and are picked in each call, so a line whose
        // quantity alone was changed gets the same two picked again.
        pickIn(row, "撥出倉別", l.from);
        pickIn(row, "撥入倉別", l.to);
    }
    QString save()
    {
        this->rec.clear();
        this->rec.answer(msg::Answer::Yes);
        this->key(Qt::Key_F8);
        ui::settle();
        return this->rec.lastText();
    }
    QString number() { return this->edit(numberBox())->text().trimmed(); }

    QString create(QString& what)
    {
        StockDocument d;
        this->key(Qt::Key_F1);
        ui::settle();
        what = S("new");
        if (!transfers()) {
            d.warehouse = anyWarehouse();
            ui::pick(this->combo("cbo倉別"), d.warehouse);
            what += S(" in ") + d.warehouse;
        }
        for (int n = 1 + pick(3), row = 1; n > 0; --n, ++row) {
            d.lines.push_back(anyLine(S("P0%1").arg(1 + pick(3))));
            keyLine(row, d.lines.back(), what);
        }
        if (save() != S("資料儲存完畢!")) return what + S(" refused: ") + this->rec.texts().join(S(" | "));
        d.number = number();
        what += S(" -> ") + d.number;
        stored.push_back(d);
        return {};
    }

    QString change(QString& what)
    {
        StockDocument& d = stored[size_t(pick(int(stored.size())))];
        this->rf()->OpenRecordForEdit(d.number);
        what = S("edit %1").arg(d.number);
        if (number() != d.number) return what + S(": not shown");
        // Of 5 equal rolls, 0 removes a line and 1 adds one, 2 changes the product, 3 turns a
        // transfer round, 4 changes the quantity. An adjustment has no direction, so its 3 also
        // goes to the quantity.
        const int roll = pick(5);
        const int row = 1 + pick(int(d.lines.size()));
        // Adding a line may move the vector's elements, so this reference must not be used after
        // the push_back below; that branch works with `back()` instead.
        StockLine& l = d.lines[size_t(row - 1)];
        if (roll == 0 && d.lines.size() > 1) {
            this->goTo(row, 2);
            ui::click(ui::find<QWidget>(this->form, S("cmd刪除")));
            ui::settle();
            d.lines.erase(d.lines.begin() + (row - 1));
            what += S(" line %1 removed").arg(row);
        } else if (roll <= 1) {
            const int added = int(d.lines.size()) + 1;
            d.lines.push_back(anyLine(S("P0%1").arg(1 + pick(3))));
            what += S(" line added");
            keyLine(added, d.lines.back(), what);
        } else if (roll == 2) {
            // Another product on the line, its quantity keyed again.
            // A transfer line taking a product counted in sheets keeps the reams it had: they can no
            // longer be typed and play no part in its ream count.
            const StockLine fresh = anyLine(S("P0%1").arg(1 + pick(3)));
            // Saved before the line is overwritten. A transfer line of 4 reams of P01 that becomes
            // P03 with 500 sheets is expected to be stored with 令 4, 張 500 and a count of 500.
            const double reams = l.reams;
            l.product = fresh.product, l.reams = fresh.reams, l.sheets = fresh.sheets;
            retypeCell(row, 1, l.product);
            if (transfers() && bySheet(l.product)) l.reams = reams;
            keyQuantity(row, l);
            what += S(" line %1 product [%2 %3 %4]").arg(row).arg(l.product).arg(l.reams).arg(l.sheets);
        } else if (roll == 3 && transfers()) {
            // The two ends are picked one after the other, so for a moment the line has the same
            // warehouse on both sides; the window must accept that until the save.
            std::swap(l.from, l.to);
            pickIn(row, "撥出倉別", l.from);
            pickIn(row, "撥入倉別", l.to);
            what += S(" line %1 from %2 to %3").arg(row).arg(l.from, l.to);
        } else {
            const StockLine fresh = anyLine(l.product);
            // A transfer line in sheets keeps the reams on record, which may be left over from an
            // earlier product. keyQuantity does not type them, so a new value here would not be in
            // the window.
            if (!transfers() || !bySheet(l.product)) l.reams = fresh.reams;
            l.sheets = fresh.sheets;
            keyQuantity(row, l);
            what += S(" line %1 quantity %2 %3").arg(row).arg(l.reams).arg(l.sheets);
        }
        if (save() != S("資料更新完畢!")) return what + S(" refused: ") + this->rec.texts().join(S(" | "));
        return {};
    }

    QString remove(QString& what)
    {
        const size_t i = size_t(pick(int(stored.size())));
        this->rf()->OpenRecordForEdit(stored[i].number);
        what = S("delete %1").arg(stored[i].number);
        if (number() != stored[i].number) return what + S(": not shown");
        this->rec.clear();
        this->rec.answer(msg::Answer::Yes);
        this->key(Qt::Key_F3);
        ui::settle();
        if (!this->rec.texts().contains(S("資料刪除完畢!"))) return what + S(" refused: ") + this->rec.texts().join(S(" | "));
        stored.erase(stored.begin() + long(i));
        return {};
    }

    QString typedRows(const StockDocument& d)
    {
        QStringList out;
        for (const StockLine& l : d.lines)
            if (transfers()) {
                // The same rule as countOf, written out because a stock line is of another type: 2
                // reams 250 sheets give 2.5, while 750 sheets of P03 stay 750.
                const double count = bySheet(l.product) ? l.sheets : std::round((l.reams + l.sheets / 500.0) * 1000) / 1000;
                out << S("%1 %2 %3 %4 %5 %6").arg(l.product).arg(l.reams).arg(l.sheets).arg(count).arg(l.from, l.to);
            } else
                out << S("%1 %2").arg(l.product).arg(l.reams);
        return out.join(S("; "));
    }
    QString storedAgainstTyped()
    {
        QStringList out;
        const QString columns = transfers() ? S("紙品代號, 令, 張, 令數, 撥出倉別, 撥入倉別") : S("紙品代號, 數量");
        for (const StockDocument& d : stored) {
            QStringList rows;
            for (const db::Row& r : this->c().query(S("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY 序").arg(columns, lineTable(), keyColumn()), {d.number})) {
                QStringList cells;
                // The first column and those from the fifth on are texts (product, warehouses);
                // between them are numbers. For an adjustment's two columns this gives text and
                // number.
                for (int i = 0; i < r.size(); ++i) cells << (i == 0 || i >= 4 ? r.text(i).trimmed() : QString::number(r.number(i)));
                rows << cells.join(S(" "));
            }
            if (rows.join(S("; ")) != typedRows(d)) out << S("%1: stored %2, typed %3").arg(d.number, rows.join(S("; ")), typedRows(d));
            if (!transfers() &&
                this->c().scalar(S("SELECT 倉別 FROM %1 WHERE %2 = ?").arg(headerTable(), keyColumn()), {d.number}).toString().trimmed() != d.warehouse)
                out << d.number + S(": another warehouse");
        }
        if (db::jetVal(this->c().scalar(S("SELECT COUNT(*) FROM %1").arg(headerTable()))) != double(stored.size())) out << S("documents not typed");
        return out.join(S("\n"));
    }

    // Holds the whole test for the three windows. A failed ASSERT returns from here only, which is
    // enough as long as the tests do nothing after calling it.
    void run(unsigned seed, int steps)
    {
        rng.seed(seed);
        this->open();
        QStringList done;
        for (int n = 1; n <= steps; ++n) {
            QString what;
            const int roll = pick(100);
            // The first step always creates, since edits and deletes need a stored document to
            // pick from.
            const QString refused = stored.empty() || roll < 40 ? create(what) : roll < 85 ? change(what) : remove(what);
            done << S("%1: ").arg(n) + what;
            ASSERT_EQ(refused, QString()) << trace(done).toStdString();
            ASSERT_EQ(recount::drift(this->c()), QString()) << trace(done).toStdString();
            ASSERT_EQ(storedAgainstTyped(), QString()) << trace(done).toStdString();
        }
        ASSERT_EQ(test::RecountChangesNothing(this->c()), QString());
    }

    std::mt19937 rng{1};
    std::vector<StockDocument> stored;
};

// The only one of the three whose lines move between warehouses, so reams, sheets and both
// warehouses are typed and compared.
class TransferWindowSequenceTest : public StockWindowSequence<frm紙品撥入撥出> {
protected:
    const char* numberBox() const override { return "txt單號"; }
    QString headerTable() const override { return S("紙品撥入撥出資料"); }
    QString lineTable() const override { return S("紙品撥入撥出明細"); }
    QString keyColumn() const override { return S("單號"); }
    bool transfers() const override { return true; }
};

TEST_F(TransferWindowSequenceTest, EachStepKeepsTheStockEqualToTheRecountAndTheLinesAsTyped) { run(31, 80); }

// One quantity per line and one warehouse per document, which storedAgainstTyped checks in the
// header.
class StockOutWindowSequenceTest : public StockWindowSequence<frm出庫調整作業> {
protected:
    const char* numberBox() const override { return "txt出庫單號"; }
    QString headerTable() const override { return S("出庫資料"); }
    QString lineTable() const override { return S("出庫明細"); }
    QString keyColumn() const override { return S("出庫單號"); }
    bool transfers() const override { return false; }
};

TEST_F(StockOutWindowSequenceTest, EachStepKeepsTheStockEqualToTheRecountAndTheLinesAsTyped) { run(41, 80); }

class StockInWindowSequenceTest : public StockWindowSequence<frm入庫調整作業> {
protected:
    const char* numberBox() const override { return "txt入庫單號"; }
    QString headerTable() const override { return S("入庫資料"); }
    QString lineTable() const override { return S("入庫明細"); }
    QString keyColumn() const override { return S("入庫單號"); }
    bool transfers() const override { return false; }
};

TEST_F(StockInWindowSequenceTest, EachStepKeepsTheStockEqualToTheRecountAndTheLinesAsTyped) { run(42, 60); }

// ---- the consignment windows: intakes and withdrawals of a customer's consigned items --------------

struct ConsignmentEntry {
    // Chooses the window and the table, and serves as the index of the counters in
    // storedAgainstTyped. A consignment document has one item, so there is no list of lines.
    bool intake;
    QString number, customer, product;
    double reams = 0, sheets = 0;
};

// Works two windows on the same balances: intakes raise them, withdrawals lower them. `form`
// always names the one in front, since the inherited helpers work on it; a step therefore calls
// use() before it touches a box or a key.
class ConsignmentWindowSequenceTest : public test::FormTest<frm寄庫入庫作業> {
protected:
    void SetUp() override
    {
        test::FormTest<frm寄庫入庫作業>::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 5));
        cs::prepare(c());
        if (!hasForm(S("frm客戶輔助視窗"))) registerMasterForms();
        if (!hasForm(S("frm寄庫入庫作業"))) registerStockForms();
        // Each customer's own items, found by their codes.
        c().exec(S("UPDATE 寄庫庫存資料 SET 客戶代號 = 'C01', 客戶簡稱 = '大同' WHERE 紙品代號 IN ('P01', 'P03')"));
        c().exec(S("UPDATE 寄庫庫存資料 SET 客戶代號 = 'C02', 客戶簡稱 = '中華' WHERE 紙品代號 = 'P02'"));
    }
    void TearDown() override
    {
        // The window that is not `form` is deleted here; the other one is left to the base
        // TearDown. The pointers turn null when their window is destroyed, so nothing is deleted
        // twice.
        for (ConsignmentDocumentForm* w : {intakes.data(), withdrawals.data()})
            if (w && w != form.data()) delete w;
        test::FormTest<frm寄庫入庫作業>::TearDown();
        today.reset();
    }

    // The window of `intake` in front, as a clerk who goes over to it.
    void use(bool intake)
    {
        form = intake ? intakes.data() : withdrawals.data();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ui::settle();
    }
    void enter(const char* box, const QString& text)
    {
        ui::retype(edit(box), text);
        ui::key(edit(box), Qt::Key_Return);
        ui::settle();
    }
    void keyQuantity(const ConsignmentEntry& e)
    {
        if (!bySheet(e.product)) ui::retype(edit("txt令"), S("%1").arg(e.reams));
        // No sheets are typed as an emptied box, yet 0 is expected in the table. Emptying also
        // clears what the document had before.
        ui::retype(edit("txt張"), e.sheets == 0 ? QString() : S("%1").arg(e.sheets));
    }
    QString save()
    {
        rec.clear();
        rec.answer(msg::Answer::Yes);
        key(Qt::Key_F8);
        ui::settle();
        return rec.lastText();
    }
    int pick(int n) { return int(rng() % unsigned(n)); }
    void anyQuantity(ConsignmentEntry& e)
    {
        // Reams may come out as 0, so that quantities of sheets alone occur. If both are 0, one
        // ream is taken, because a document needs a quantity.
        e.reams = bySheet(e.product) ? 0 : double(pick(6));
        e.sheets = bySheet(e.product) ? 100.0 * (1 + pick(8)) : pick(3) == 0 ? 250.0 : 0;
        if (e.reams == 0 && e.sheets == 0) e.reams = 1;
    }
    // In the balance's unit: sheets for P03, otherwise reams with the share of the sheets rounded
    // to three decimals, as 250 / 500 = 0.5.
    static double quantity(const ConsignmentEntry& e) { return bySheet(e.product) ? e.sheets : e.reams + std::round(e.sheets / 500.0 * 1000) / 1000; }
    // The customer's balance of the item, or nothing when it has no balance row.
    std::optional<double> balance(const QString& customer, const QString& product)
    {
        const db::Rows r = c().query(S("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = ? AND 紙品代號 = ?"), {customer, product});
        // No row and a balance of 0 are kept apart here, although create treats a withdrawal as
        // beyond the balance in both cases.
        if (r.empty()) return std::nullopt;
        return r.front().number(0);
    }

    QString create(QString& what)
    {
        ConsignmentEntry e;
        e.intake = pick(2) == 0;
        e.customer = pick(2) ? S("C01") : S("C02");
        // Follows the owners set in SetUp: C02 has P02, C01 has P01 and P03. An item of another
        // customer would not be found by its code.
        e.product = e.customer == S("C02") ? S("P02") : pick(2) ? S("P01") : S("P03");
        anyQuantity(e);
        use(e.intake);
        ui::click(tool("add"));
        enter("txt客戶代號", e.customer.toLower());
        enter("txt紙品代號", e.product);
        keyQuantity(e);
        what = S("new %1 %2 %3 %4 %5").arg(e.intake ? S("intake") : S("withdrawal"), e.customer, e.product).arg(e.reams).arg(e.sheets);
        // A withdrawal may not take more than the customer's balance.
        const std::optional<double> left = balance(e.customer, e.product);
        // With 1.5 reams left, a withdrawal of 2 gives -0.5 and must be refused, one of 1.5 gives
        // 0 and must be saved. The small tolerance keeps rounding from deciding a withdrawal of
        // exactly the balance.
        const bool beyond = !e.intake && (!left || *left - quantity(e) < -0.0005);
        const QString before = recount::keptFigures(c());
        const QString notice = save();
        // A rightful refusal is a successful step: the figures must not have moved, and no
        // document is recorded.
        if (beyond) {
            what += S(" (beyond the balance)");
            if (notice != S("庫存不足,無法儲存!")) return what + S(" not refused: ") + rec.texts().join(S(" | "));
            if (recount::keptFigures(c()) != before) return what + S(": refused, yet the figures moved");
            return {};
        }
        if (notice != S("資料儲存完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
        e.number = edit("txt單號")->text().trimmed();
        what += S(" -> ") + e.number;
        stored.push_back(e);
        return {};
    }
    QString change(QString& what)
    {
        ConsignmentEntry& e = stored[size_t(pick(int(stored.size())))];
        use(e.intake);
        rf()->OpenRecordForEdit(e.number);
        what = S("edit %1 %2").arg(e.intake ? S("intake") : S("withdrawal"), e.number);
        if (edit("txt單號")->text().trimmed() != e.number) return what + S(": not shown");
        anyQuantity(e);
        keyQuantity(e);
        what += S(" quantity %1 %2").arg(e.reams).arg(e.sheets);
        // An edit is expected to be saved at any quantity, for withdrawals too; no refusal is
        // worked out beforehand as in create.
        if (save() != S("資料更新完畢!")) return what + S(" refused: ") + rec.texts().join(S(" | "));
        return {};
    }
    QString remove(QString& what)
    {
        const size_t i = size_t(pick(int(stored.size())));
        use(stored[i].intake);
        rf()->OpenRecordForEdit(stored[i].number);
        what = S("delete %1 %2").arg(stored[i].intake ? S("intake") : S("withdrawal"), stored[i].number);
        if (edit("txt單號")->text().trimmed() != stored[i].number) return what + S(": not shown");
        rec.clear();
        rec.answer(msg::Answer::Yes);
        key(Qt::Key_F3);
        ui::settle();
        if (!rec.texts().contains(S("資料刪除完畢!"))) return what + S(" refused: ") + rec.texts().join(S(" | "));
        stored.erase(stored.begin() + long(i));
        return {};
    }
    QString storedAgainstTyped()
    {
        QStringList out;
        // Indexed by the bool: counted[0] are withdrawals, counted[1] intakes. Each is compared
        // with the number of rows in its own table.
        int counted[2] = {0, 0};
        for (const ConsignmentEntry& e : stored) {
            ++counted[e.intake];
            const db::Rows r = c().query(S("SELECT 客戶代號, 紙品代號, 令, 張 FROM %1 WHERE 單號 = ?").arg(e.intake ? S("寄庫入庫資料") : S("寄庫出庫資料")), {e.number});
            const QString typed = S("%1 %2 %3 %4").arg(e.customer, e.product).arg(e.reams).arg(e.sheets);
            const QString kept = r.empty() ? S("nothing") : S("%1 %2 %3 %4").arg(r[0].text(0).trimmed(), r[0].text(1).trimmed()).arg(r[0].number(2)).arg(r[0].number(3));
            if (kept != typed) out << S("%1: stored %2, typed %3").arg(e.number, kept, typed);
        }
        if (db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 寄庫入庫資料"))) != counted[1] ||
            db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 寄庫出庫資料"))) != counted[0])
            out << S("documents not typed");
        return out.join(S("\n"));
    }

    std::unique_ptr<ScopedToday> today;
    // Guarded pointers, which become null when a window is destroyed; TearDown relies on that.
    QPointer<ConsignmentDocumentForm> intakes, withdrawals;
    std::mt19937 rng{1};
    std::vector<ConsignmentEntry> stored;
};

TEST_F(ConsignmentWindowSequenceTest, EachStepKeepsTheBalancesEqualToTheDocumentsAndTheEntriesAsTyped)
{
    rng.seed(61);
    // Both windows stay open for the whole run, as the steps go back and forth between them. The
    // intake window is opened last through open(), and use() sets `form` from then on.
    withdrawals = new frm寄庫出庫作業;
    withdrawals->show();
    intakes = open(new frm寄庫入庫作業);
    QStringList done;
    for (int n = 1; n <= 80; ++n) {
        QString what;
        const int roll = pick(100);
        const QString refused = stored.empty() || roll < 50 ? create(what) : roll < 85 ? change(what) : remove(what);
        done << S("%1: ").arg(n) + what;
        ASSERT_EQ(refused, QString()) << trace(done).toStdString();
        ASSERT_EQ(recount::drift(c()), QString()) << trace(done).toStdString();
        ASSERT_EQ(storedAgainstTyped(), QString()) << trace(done).toStdString();
    }
}

// ---- the peer windows: lending to and borrowing from peers ----------------------------------------

struct PeerLine {
    // Peer and warehouse belong to the line, so one document can deal with several peers and draw
    // on both warehouses.
    QString product;
    double reams = 0, sheets = 0;
    QString peer, warehouse;
};

struct PeerDocument {
    QString number;
    std::vector<PeerLine> lines;
};

// Lending and borrowing differ only in their two windows and in direction(), so the steps are
// written once. Only the lendings are recorded in `stored`; returns are read from the window or
// the database when needed and checked through the recount.
template <class Form, class ReturnForm>
class PeerWindowSequence : public lw::WindowTest<Form> {
protected:
    void SetUp() override
    {
        lw::WindowTest<Form>::SetUp();
        // One product whose stock is kept in sheets.
        this->c().exec(S("UPDATE 紙品資料 SET 計價單位 = '張' WHERE 紙品代號 = 'P03'"));
    }
    void TearDown() override
    {
        // The return window is deleted here and `form` is set back to the first window, so that
        // the base TearDown deals with the window it opened, whichever was in front at the end.
        if (returns && returns != lendings) delete returns.data();
        if (lendings) this->form = lendings;
        lw::WindowTest<Form>::TearDown();
    }
    // The lending window or the return window in front, as a clerk who goes over to it.
    void use(bool giveBack)
    {
        this->form = giveBack ? returns.data() : lendings.data();
        this->form->activateWindow();
        QApplication::setActiveWindow(this->form);
        ui::settle();
    }
    virtual QString direction() const = 0;   // 借出 or 借入

    int pick(int n) { return int(rng() % unsigned(n)); }
    PeerLine anyLine()
    {
        PeerLine l{S("P0%1").arg(1 + pick(3))};
        // Reams and sheets are typed for P03 as well, unlike in the other windows: here a line's
        // count is in reams for every product.
        l.reams = double(1 + pick(6));
        l.sheets = pick(3) == 0 ? 250.0 : 0;
        l.peer = pick(2) ? S("V01") : S("V02");
        l.warehouse = pick(2) ? S("A") : S("B");
        return l;
    }
    void retypeCell(int row, int col, const QString& text)
    {
        this->activate();
        this->grid()->setFocus(Qt::MouseFocusReason);
        this->grid()->setActiveCell(row, col);
        QTest::keyClicks(QApplication::focusWidget(), text.left(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    void keyQuantity(int row, const PeerLine& l)
    {
        retypeCell(row, PeerLendingForm::kReams, S("%1").arg(l.reams));
        retypeCell(row, PeerLendingForm::kSheets, S("%1").arg(l.sheets));
    }
    void keyLine(int row, const PeerLine& l, QString& what)
    {
        this->typeCell(row, PeerLendingForm::kCode, l.product.toLower());
        keyQuantity(row, l);
        // The peer's code is typed in the name column, and the stored 同業代號 is compared with it, so
        // the window has to find the peer from it.
        this->typeCell(row, PeerLendingForm::kPeerName, l.peer);
        this->pickWarehouse(row, l.warehouse);
        what += S(" [%1 %2 %3 %4 %5]").arg(l.product).arg(l.reams).arg(l.sheets).arg(l.peer, l.warehouse);
    }
    QString save()
    {
        this->rec.clear();
        this->rec.answer(msg::Answer::Yes);
        this->press(Qt::Key_F8);
        ui::settle();
        return this->rec.lastText();
    }
    QString number() { return this->shownNumber().trimmed(); }

    QString create(QString& what)
    {
        PeerDocument d;
        this->press(Qt::Key_F1);
        ui::settle();
        what = S("new");
        for (int n = 1 + pick(3), row = 1; n > 0; --n, ++row) {
            d.lines.push_back(anyLine());
            keyLine(row, d.lines.back(), what);
        }
        if (save() != S("資料儲存完畢!")) return what + S(" refused: ") + this->rec.texts().join(S(" | "));
        d.number = number();
        what += S(" -> ") + d.number;
        stored.push_back(d);
        return {};
    }
    QString change(QString& what)
    {
        PeerDocument& d = stored[size_t(pick(int(stored.size())))];
        this->rf()->OpenRecordForEdit(d.number);
        what = S("edit %1").arg(d.number);
        if (number() != d.number) return what + S(": not shown");
        const int row = 1 + pick(int(d.lines.size()));
        PeerLine& l = d.lines[size_t(row - 1)];
        // Of 6 equal rolls, 0 removes a line, 1 adds one, 2 changes warehouse and peer, 3 the
        // product, 4 and 5 the quantity. The row and its reference are chosen first; the adding
        // branch must not use the reference after its push_back.
        const int roll = pick(6);
        if (roll == 0 && d.lines.size() > 1) {
            this->activate();
            this->grid()->setFocus(Qt::MouseFocusReason);
            this->grid()->setActiveCell(row, PeerLendingForm::kName);
            ui::settle();
            ui::click(this->button("cmd刪除"));
            ui::settle();
            d.lines.erase(d.lines.begin() + (row - 1));
            what += S(" line %1 removed").arg(row);
        } else if (roll <= 1) {
            const int added = int(d.lines.size()) + 1;
            d.lines.push_back(anyLine());
            what += S(" line added");
            keyLine(added, d.lines.back(), what);
        } else if (roll == 2) {
            // A whole line is drawn though only its peer is used. Drawing less would shift the
            // random sequence and with it the steps that follow.
            const PeerLine fresh = anyLine();
            l.warehouse = l.warehouse == S("A") ? S("B") : S("A");
            this->pickWarehouse(row, l.warehouse);
            l.peer = fresh.peer;
            this->typeCell(row, PeerLendingForm::kPeerName, l.peer);
            what += S(" line %1 to %2 of %3").arg(row).arg(l.warehouse, l.peer);
        } else if (roll == 3) {
            // Only the product changes, and the stored reams and sheets must stay as they were.
            // The same product can be drawn again, which must then leave the line as it is.
            l.product = anyLine().product;
            retypeCell(row, PeerLendingForm::kCode, l.product);
            what += S(" line %1 product %2").arg(row).arg(l.product);
        } else {
            const PeerLine fresh = anyLine();
            l.reams = fresh.reams, l.sheets = fresh.sheets;
            keyQuantity(row, l);
            what += S(" line %1 quantity %2 %3").arg(row).arg(l.reams).arg(l.sheets);
        }
        if (save() != S("資料更新完畢!")) return what + S(" refused: ") + this->rec.texts().join(S(" | "));
        return {};
    }
    QString remove(QString& what)
    {
        const size_t i = size_t(pick(int(stored.size())));
        this->rf()->OpenRecordForEdit(stored[i].number);
        what = S("delete %1").arg(stored[i].number);
        if (number() != stored[i].number) return what + S(": not shown");
        this->rec.clear();
        this->rec.answer(msg::Answer::Yes);
        this->press(Qt::Key_F3);
        ui::settle();
        if (!this->rec.texts().contains(S("資料刪除完畢!"))) return what + S(" refused: ") + this->rec.texts().join(S(" | "));
        stored.erase(stored.begin() + long(i));
        return {};
    }
    // A return of what is out with a peer, in the return window: the lines it loads given back
    // wholly, or the first in part, or without the last; later a return given back less or deleted.
    QString giveBack(QString& what)
    {
        use(true);
        const QString peer = pick(2) ? S("V01") : S("V02");
        this->press(Qt::Key_F1);
        // The peer's code followed by Return loads what is still out with that peer, so the number
        // of lines can be read right after it.
        ui::retype(this->edit("txt客戶代號"), peer.toLower());
        this->press(Qt::Key_Return);
        ui::settle();
        what = S("return to %1 of %2 lines").arg(peer).arg(this->grid()->lineCount());
        // With nothing out there is nothing to return. The step passes without a save, and its
        // text has no " -> ", so run does not count it.
        if (this->grid()->lineCount() == 0) return {};
        const int how = pick(3);
        if (how == 1) what += lessOn(1);
        else if (how == 2 && this->grid()->lineCount() > 1) what += keepOut(this->grid()->lineCount());
        if (save() != S("資料儲存完畢!")) return what + S(" refused: ") + this->rec.texts().join(S(" | "));
        what += S(" -> ") + number();
        return {};
    }
    // Half the reams of the line given back (a line never comes to nothing), or the line left out.
    QString lessOn(int row)
    {
        // Rounded down: 5 reams become 2, and 1 ream 250 sheets become 0 reams 250 sheets. One
        // ream without sheets would become nothing, so that line is left out instead, or left as
        // it is when it is the only one.
        const double reams = this->grid()->numberRC(row, PeerLendingForm::kReams);
        if (reams >= 2 || this->grid()->numberRC(row, PeerLendingForm::kSheets) != 0) {
            retypeCell(row, PeerLendingForm::kReams, S("%1").arg(std::floor(reams / 2)));
            return S(", line %1 in part").arg(row);
        }
        return this->grid()->lineCount() > 1 ? keepOut(row) : QString();
    }
    QString keepOut(int row)
    {
        this->activate();
        this->grid()->setFocus(Qt::MouseFocusReason);
        this->grid()->setActiveCell(row, PeerLendingForm::kName);
        ui::settle();
        ui::click(this->button("cmd刪除"));
        ui::settle();
        return S(", line %1 left out").arg(row);
    }
    QString changeReturn(QString& what)
    {
        QStringList numbers;
        // The returns are not in `stored`, so their numbers come from the database, limited to
        // this direction and to 還, in a fixed order for the sake of replaying.
        for (const db::Row& r : this->c().query(S("SELECT 單號 FROM 紙品借入借出資料 WHERE 借入借出 = ? AND 借還 = '還' ORDER BY 單號"), {direction()}))
            numbers << r.text(0).trimmed();
        if (numbers.isEmpty()) return giveBack(what);
        use(true);
        const QString n = numbers[pick(int(numbers.size()))];
        this->rf()->OpenRecordForEdit(n);
        what = S("return %1").arg(n);
        if (number() != n) return what + S(": not shown");
        if (pick(3) == 0) {
            this->rec.clear();
            this->rec.answer(msg::Answer::Yes);
            this->press(Qt::Key_F3);
            ui::settle();
            what += S(" deleted");
            if (!this->rec.texts().contains(S("資料刪除完畢!"))) return what + S(" refused: ") + this->rec.texts().join(S(" | "));
            return {};
        }
        // The line may stay unchanged, when it is the only one and cannot be halved. The save is
        // expected to succeed in that case too.
        what += lessOn(1 + pick(this->grid()->lineCount()));
        if (save() != S("資料更新完畢!")) return what + S(" refused: ") + this->rec.texts().join(S(" | "));
        return {};
    }

    QString storedAgainstTyped()
    {
        QStringList out;
        for (const PeerDocument& d : stored) {
            QStringList rows, typed;
            // Restricted to this direction and to 借, because lendings, borrowings and their
            // returns share these tables. Without the conditions a return's lines would be taken
            // for the document's own.
            for (const db::Row& r : this->c().query(S("SELECT 紙品代號, 令, 張, 令數, 同業代號, 倉別 FROM 紙品借入借出明細 "
                                                      "WHERE 單號 = ? AND 借入借出 = ? AND 借還 = '借' ORDER BY 序"),
                                                    {d.number, direction()}))
                rows << S("%1 %2 %3 %4 %5 %6").arg(r.text(0).trimmed()).arg(r.number(1)).arg(r.number(2)).arg(r.number(3)).arg(r.text(4).trimmed(), r.text(5).trimmed());
            for (const PeerLine& l : d.lines)
                typed << S("%1 %2 %3 %4 %5 %6").arg(l.product).arg(l.reams).arg(l.sheets).arg(std::round((l.reams + l.sheets / 500.0) * 1000) / 1000).arg(l.peer, l.warehouse);
            if (rows != typed) out << S("%1: stored %2, typed %3").arg(d.number, rows.join(S("; ")), typed.join(S("; ")));
        }
        if (db::jetVal(this->c().scalar(S("SELECT COUNT(*) FROM 紙品借入借出資料 WHERE 借入借出 = ? AND 借還 = '借'"), {direction()})) != double(stored.size()))
            out << S("documents not typed");
        return out.join(S("\n"));
    }

    // `withReturns`: now and then a step in the return window, given back against the lendings.
    void run(unsigned seed, int steps, bool withReturns = false)
    {
        // The seed comes first, then the windows. The return window is shown second, so use(false)
        // brings the first one back to the front before the steps begin.
        rng.seed(seed);
        lendings = this->open();
        if (withReturns) {
            returns = new ReturnForm;
            returns->show();
            use(false);
        }
        QStringList done;
        int returned = 0;
        for (int n = 1; n <= steps; ++n) {
            QString what;
            const int roll = pick(100);
            QString refused;
            // About a quarter of the rolls, the multiples of 4, go to the return window: those
            // below 50 give something back, the others change or delete a return. Nothing is
            // returned while no lending is stored.
            if (withReturns && !stored.empty() && roll % 4 == 0) {
                refused = roll < 50 ? giveBack(what) : changeReturn(what);
                if (what.startsWith(S("return to")) && what.contains(S(" -> "))) ++returned;
            } else {
                // The step before may have left the return window in front; without this the
                // document would be keyed there.
                if (withReturns) use(false);
                refused = stored.empty() || roll < 40 ? create(what) : roll < 85 ? change(what) : remove(what);
            }
            done << S("%1: ").arg(n) + what;
            ASSERT_EQ(refused, QString()) << trace(done).toStdString();
            ASSERT_EQ(recount::drift(this->c()), QString()) << trace(done).toStdString();
            ASSERT_EQ(storedAgainstTyped(), QString()) << trace(done).toStdString();
        }
        // A return step that finds nothing out makes no document, so the number really saved is
        // checked.
        if (withReturns) EXPECT_GE(returned, 3);
        ASSERT_EQ(test::RecountChangesNothing(this->c()), QString());
    }

    std::mt19937 rng{1};
    std::vector<PeerDocument> stored;
    QPointer<QWidget> lendings, returns;
};

// The direction selects the rows in the shared tables and must match the two windows named here,
// or the comparison would read the other side's documents.
class LendingWindowSequenceTest : public PeerWindowSequence<frm同業借出作業, frm同業借出歸還作業> {
protected:
    QString direction() const override { return S("借出"); }
};
class BorrowingWindowSequenceTest : public PeerWindowSequence<frm同業借入作業, frm同業借入歸還作業> {
protected:
    QString direction() const override { return S("借入"); }
};

TEST_F(LendingWindowSequenceTest, EachStepKeepsTheStockEqualToTheRecountAndTheLinesAsTyped) { run(71, 60); }
TEST_F(BorrowingWindowSequenceTest, EachStepKeepsTheStockEqualToTheRecountAndTheLinesAsTyped) { run(81, 60); }
TEST_F(LendingWindowSequenceTest, ReturnsWhollyAndInPartAmidTheLendingsKeepTheStockEqualToTheRecount) { run(72, 80, true); }
TEST_F(BorrowingWindowSequenceTest, ReturnsWhollyAndInPartAmidTheBorrowingsKeepTheStockEqualToTheRecount) { run(82, 80, true); }

} // namespace
