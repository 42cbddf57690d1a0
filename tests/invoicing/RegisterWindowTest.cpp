// The register windows and the allowance windows driven as a clerk drives them.
#include "InvoiceTest.h"
#include "support/EditLogin.h"
#include "LookupAnswer.h"
#include "ReportCapture.h"
#include "common/FormInput.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "invoicing/AllowanceForm.h"
#include "invoicing/Allowances.h"
#include "invoicing/InvoiceListings.h"
#include "invoicing/InvoiceRegister.h"
#include "invoicing/frm發票列印作業.h"
#include "invoicing/frm進項發票作業.h"
#include "invoicing/frm銷項發票作業.h"
#include "common/FormRegistry.h"
#include "master/frm紙品輔助視窗1.h"
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <array>

namespace it {
namespace {

// Typing into the line sheet of any of these windows.
struct SheetTyping {
    static void cell(SheetGrid* g, int row, int col, const QString& text)
    {
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(row, col);
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
};

// A register entry of the side, each product a line of one at `price`; saved, and returned as saved.
DocumentModel saveEntry(db::Connection& c, const PartySide& side, const char* number, const char* kind, const char* party,
                        const std::vector<const char*>& products, double price, const char* date = "1131105",
                        const QString& partyName = {})
{
    DocumentModel d;
    d.header[S("發票號碼")] = S(number);
    d.header[S("單別")] = S(kind);
    d.header[S("發票日期")] = S(date);
    d.header[S("發票月份")] = S("1131112");
    d.header[side.codeColumn()] = S(party);
    if (!partyName.isEmpty()) d.header[side.nameColumn()] = partyName;
    for (const char* p : products)
        d.addLine({{S("產品代號"), S(p)}, {S("產品名稱"), S("品") + S(p)}, {S("數量"), 1}, {S("單價"), price}, {S("金額"), price}});
    SaveRegisterEntry(c, side, d);
    return d;
}

template <class Form>
class WindowTest : public FormTest<Form> {
protected:
    void SetUp() override
    {
        FormTest<Form>::SetUp();
        addCustomer(this->c(), S("C01"), S("大同"), S("外稅"), S("DT"));
        addVendor(this->c(), S("V01"), S("永豐"), S("YF"));
        addProduct(this->c(), S("P01"), S("道林紙"), 10, S("令"), 1250);
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(this->form, S("fml明細")); }
    QLabel* label(const QString& name) { return ui::find<QLabel>(this->form, name); }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(this->form, S(name)); }
    void typeCell(int row, int col, const QString& text) { SheetTyping::cell(grid(), row, col, text); }
    // Columns 1 to `last` of the line sheet's row.
    QStringList cells(int row, int last)
    {
        QStringList out;
        for (int c = 1; c <= last; ++c) out << grid()->textRC(row, c);
        return out;
    }
    void enterIn(QLineEdit* box, const QString& text)
    {
        ui::retype(box, text);
        this->key(Qt::Key_Return);
    }

    // F9 on a keyed line's code, with the real product lookup: the line's code searches; the chosen
    // product's code, name, unit (令 for the pound) and the side's list price replace the line's, its
    // quantity and amount staying, and the cell moves on to the name. Esc leaves the line as it was.
    void expectF9OnAFilledLinePicksAnotherProduct(const PartySide& side)
    {
        // The real lookup in place of the fixture's stand-in, for this test.
        registerForm(S("frm紙品輔助視窗1"), [] { return new frm紙品輔助視窗1; });
        addProduct(this->c(), S("P01B"), S("道林紙特"), 10, S("磅"), 3000);
        this->open();
        SheetGrid* g = grid();
        typeCell(1, 1, S("P01"));
        typeCell(1, 3, S("2"));
        const auto line1 = [&] { return cells(1, 6); };
        const QStringList before = line1();
        test::LookupOpenings seen;
        const auto f9 = [&](const QString& code) {
            test::pickInList(seen, code);
            ui::focus(g);
            g->setActiveCell(1, 1);
            QTest::keyClick(g, Qt::Key_F9);
            ui::settle();
        };
        f9(S("P01B"));
        EXPECT_EQ(seen.keys, QStringList({S("P01")}));
        EXPECT_EQ(line1(), QStringList({S("P01B"), S("道林紙特"), S("2"), S("令"), side.customer ? S("3000") : S("2400"), before.value(5)}));
        EXPECT_EQ(g->activeCol(), 2);
        EXPECT_EQ(g->lineCount(), 1);
        const QStringList picked = line1();
        f9({});
        EXPECT_EQ(seen.keys, QStringList({S("P01"), S("P01B")}));
        EXPECT_EQ(line1(), picked);
    }

    // The print page's invoice-number bounds keep what is typed, lower case included, and bound the
    // listing whatever the case of the letters. An end left empty, and the query's end as the page
    // gives it, reach numbers an import kept beginning with a lowercase letter or one of [\]^_`.
    void expectTheInvoiceNumberBoundsTakeLettersAsTyped(const PartySide& side, const char* kind, const char* party)
    {
        for (const char* number : {"AB00000001", "AB00000002", "AB00000003", "AB00000008", "AB00000009"})
            saveEntry(this->c(), side, number, kind, party, {"P01"}, 100);
        this->c().exec(S("UPDATE %1 SET 發票號碼 = CASE 發票號碼 WHEN 'AB00000008' THEN '_b00000008' ELSE 'ab00000009' END "
                         "WHERE 發票號碼 IN ('AB00000008', 'AB00000009')")
                           .arg(side.registerTable()));
        this->open();
        this->key(Qt::Key_F2);
        EXPECT_EQ(this->edit("txt查詢內容(3)")->text(), S("zzzzzzzzzz"));
        EXPECT_EQ(this->rf()->queryGrid()->dataRows(), 5);
        ui::click(this->tool("edit"));
        ReportCapture cap;
        this->key(Qt::Key_F4);
        const struct {
            const char *from, *to;
            QStringList listed;
        } cases[] = {{"ab00000002", "", {S("AB00000002"), S("AB00000003"), S("_b00000008"), S("ab00000009")}},
                     {"", "ab00000002", {S("AB00000001"), S("AB00000002")}},
                     {"aB00000002", "Ab00000002", {S("AB00000002")}},
                     {"", "", {S("AB00000001"), S("AB00000002"), S("AB00000003"), S("_b00000008"), S("ab00000009")}}};
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 ~ %2").arg(S(c.from), S(c.to)).toStdString());
            ui::retype(this->edit("txt列印範圍(6)"), S(c.from));
            ui::retype(this->edit("txt列印範圍(7)"), S(c.to));
            EXPECT_EQ(this->edit("txt列印範圍(6)")->text(), S(c.from));
            EXPECT_EQ(this->edit("txt列印範圍(7)")->text(), S(c.to));
            ui::click(ui::find<QPushButton>(this->form, S("ssc預覽列印")));
            ASSERT_FALSE(cap.empty());
            EXPECT_EQ(cap.last().doc.texts(S("txt發票號碼")), c.listed);
            cap.clear();
        }
    }

    // Lines typed before the party: the party taken afterwards, by Enter or by its button, reckons
    // their tax at its rate, and the entry is saved so; one of the same rate leaves a tax typed by
    // hand; none at all (a code no party has, its lookup left without a choice) reckons no tax.
    void expectAPartyTakenAfterTheLinesTaxesThemAtItsRate(const PartySide& side, const char* box, const char* button,
                                                         const char* lookup, const char* other)
    {
        const QString table = side.customer ? S("客戶資料") : S("廠商資料");
        const QString code = side.customer ? S("客戶代號") : S("廠商代號");
        this->c().exec(S("UPDATE %1 SET 發票稅率 = 10 WHERE %2 = ?").arg(table, code), {S(other)});
        this->open();
        ui::retype(this->edit("txt發票號碼"), S("AB00000001"));
        typeCell(1, 1, S("P01"));
        typeCell(1, 3, S("2"));
        const double net = db::jetVal(this->edit("txt合計")->text());
        ASSERT_GT(net, 0);
        EXPECT_EQ(this->edit("txt稅額")->text(), S("0")) << "no party yet";
        auto lookupRow = [&](const char* party) {
            return side.customer ? customerLookupRow(this->c(), S(party)) : vendorLookupRow(this->c(), S(party));
        };
        const char* first = side.customer ? "C01" : "V01";
        struct Step {
            bool byButton;
            const char* party;     // "ZZZ" no such party: its lookup is left without a choice
            const char* typedTax;  // "" none typed before
            double rate;           // -1 the typed tax stays
        } const steps[] = {{false, first, "", 5}, {true, other, "", 10}, {true, other, "7", -1}, {false, first, "", 5},
                           {false, "ZZZ", "", 0}};
        for (const Step& k : steps) {
            SCOPED_TRACE(std::string(k.party) + (k.byButton ? " by its button" : " by Enter"));
            if (*k.typedTax) ui::retype(this->edit("txt稅額"), S(k.typedTax));
            if (k.byButton) {
                this->lookups.answer(S(lookup), lookupRow(k.party));
                ui::click(this->button(button));
            } else {
                if (S(k.party) == S("ZZZ")) this->lookups.answer(S(lookup), {});
                enterIn(this->edit(box), S(k.party));
            }
            const double tax = k.rate < 0 ? db::jetVal(S(k.typedTax)) : std::round(net * k.rate / 100);
            EXPECT_EQ(this->edit("txt稅額")->text(), NumberToText(tax));
            EXPECT_EQ(this->edit("txt總計")->text(), NumberToText(net + tax));
        }
        enterIn(this->edit(box), S(other));
        this->key(Qt::Key_F8);
        EXPECT_EQ(this->rec.lastText(), S("資料儲存完畢!"));
        const db::Row h = this->c().query(S("SELECT %1, 合計, 稅額, 總計 FROM %2").arg(code, S(side.customer ? "銷項發票資料" : "進項發票資料")))[0];
        EXPECT_EQ(h.text(0), S(other));
        EXPECT_EQ(h.number(1), net);
        EXPECT_EQ(h.number(2), std::round(net / 10));
        EXPECT_EQ(h.number(3), net + std::round(net / 10));
    }

    // Enter through the header: from the period to the party's code, which takes the party, and
    // on by its button to the remark.
    void expectEnterReachesTheParty(const char* partyBox, const char* partyButton, const char* typed, const char* code)
    {
        this->open();
        ui::focus(this->edit("txt發票月份"));
        this->key(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), this->edit(partyBox));
        enterIn(this->edit(partyBox), S(typed));
        EXPECT_EQ(this->edit(partyBox)->text(), S(code));
        EXPECT_EQ(QApplication::focusWidget(), button(partyButton));
        this->key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), this->edit("txt備註"));
    }

    // A quantity or price typed too long is cut with its message and leaves the amount as it was;
    // one within its length reckons the amount again.
    void expectAnOverLongFigureLeavesTheAmount(const char* partyBox, const char* partyCode)
    {
        this->open();
        enterIn(this->edit(partyBox), S(partyCode));
        typeCell(1, 1, S("P01"));
        this->expectFiguresOnLine1(grid(),
                                   {{3, "1234567890123", "123456789012", "最多只可輸入12個字!", "200"},
                                    {5, "12345678901", "1234567890", "最多只可輸入10個字!", "200"},
                                    {3, "3", "3", "", "300"},
                                    {5, "150", "150", "", "300"}},
                                   [&] {
                                       typeCell(1, 3, S("2"));
                                       typeCell(1, 5, S("100"));
                                   },
                                   [&](int col, const QString& t) { typeCell(1, col, t); }, 6, [&] { return this->edit("txt合計")->text(); });
    }

    // 輔助(F9) is enabled in the product code column; the unit list leaves it as it was, and the
    // other columns disable it.
    void expectTheUnitColumnKeepsTheLookupButtonAsItWas()
    {
        this->open();
        typeCell(1, 1, S("P01"));
        const struct {
            int col;
            bool enabled;
        } moves[] = {{1, true}, {4, true}, {3, false}, {4, false}, {2, false}, {1, true}};
        for (const auto& m : moves) {
            ui::focus(grid());
            grid()->setActiveCell(1, m.col);
            ui::settle();
            EXPECT_EQ(button("cmd輔助")->isEnabled(), m.enabled) << grid()->heading(m.col).toStdString();
        }
    }

    // The unit column's list: the cell's unit first, then every pricing unit in code order, the
    // cell's own among them; a pick and a typed unit alike are what the line stores.
    void expectTheUnitListOffersTheCellsUnitThenEveryUnit(const char* partyBox, const char* party, const char* lineTable)
    {
        for (const char* u : {"03|令", "01|張", "02|磅"}) {
            const QStringList f = S(u).split(QLatin1Char('|'));
            this->c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, '01-計價單位', ?, '')"), {f[0], f[1]});
        }
        this->open();
        ui::retype(this->edit("txt發票號碼"), S("AB12345678"));
        enterIn(this->edit(partyBox), S(party));
        typeCell(1, 1, S("P01"));
        typeCell(1, 3, S("2"));
        ASSERT_EQ(grid()->textRC(1, 4), S("令"));
        grid()->setActiveCell(1, 4);
        ui::settle();
        int id = grid()->protocolDropDownId();
        ASSERT_TRUE(id && grid()->dropDownVisible(id));
        EXPECT_EQ(grid()->dropDownItems(id), QStringList({S("令"), S("張"), S("磅"), S("令")}));
        EXPECT_EQ(grid()->dropDownSelected(id), 3);
        grid()->dropDownPick(id, 2);
        ui::settle();
        EXPECT_EQ(grid()->textRC(1, 4), S("磅"));
        typeCell(2, 1, S("P01"));
        typeCell(2, 4, S("kg"));
        EXPECT_EQ(grid()->textRC(2, 4), S("kg"));
        grid()->setActiveCell(2, 3);
        grid()->setActiveCell(3, 4);
        ui::settle();
        id = grid()->protocolDropDownId();
        ASSERT_TRUE(id && grid()->dropDownVisible(id));
        EXPECT_EQ(grid()->dropDownItems(id), QStringList({S(""), S("張"), S("磅"), S("令")}));
        EXPECT_EQ(grid()->dropDownSelected(id), -1);
        this->rec.clear();
        this->key(Qt::Key_F8);
        EXPECT_EQ(this->rec.lastText(), S("資料儲存完畢!"));
        QStringList units;
        for (const db::Row& r : this->c().query(S("SELECT 單位 FROM %1 ORDER BY 序").arg(S(lineTable)))) units << r.text(0);
        EXPECT_EQ(units, QStringList({S("磅"), S("kg")}));
    }

    // The line sheet's keys column by column: a code one byte over the limit is cut with its
    // message and looks nothing up, one at the limit is looked up; Delete empties no cell, the
    // name takes no character, the unit is cut at four bytes, the amount takes digits and "-";
    // the product's price is the side's list price;
    // F9 looks up only from a code cell that may start a line, and fills the row after the last
    // line as a new line with the cursor on its name.
    void expectTheLineSheetKeys(int codeLimit, const char* price, const char* amount)
    {
        this->open();
        SheetGrid* g = grid();
        // Chinese characters count two bytes: the code is cut to the whole characters that fit.
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(1, 1);
        g->beginEdit();
        g->editor()->setText(QString(codeLimit / 2 + 1, QChar(0x7D19)));
        EXPECT_FALSE(g->endEdit());
        EXPECT_EQ(this->rec.texts(), QStringList{S("最多只可輸入%1個字元!").arg(codeLimit)});
        EXPECT_EQ(g->editor()->text(), QString(codeLimit / 2, QChar(0x7D19)));
        g->cancelEdit();
        EXPECT_EQ(this->lookups.shownCount(), 0);
        EXPECT_EQ(g->lineCount(), 0);
        this->rec.clear();
        const QString overLong = S("P") + QString(codeLimit, u'1');
        typeCell(1, 1, overLong);
        EXPECT_EQ(this->rec.texts(), QStringList{S("最多只可輸入%1個字元!").arg(codeLimit)});
        EXPECT_EQ(this->rec.lastTitle(), S("訊息"));
        ASSERT_NE(g->editor(), nullptr);
        EXPECT_EQ(g->editor()->text(), overLong.left(codeLimit));
        g->cancelEdit();
        EXPECT_EQ(this->lookups.shownCount(), 0);
        EXPECT_EQ(g->lineCount(), 0);
        this->lookups.answer(S("frm紙品輔助視窗1"), {});
        typeCell(1, 1, overLong.left(codeLimit));
        EXPECT_EQ(this->lookups.shown(S("frm紙品輔助視窗1")), QStringList{overLong.left(codeLimit)});
        if (g->isEditing()) g->cancelEdit();
        EXPECT_EQ(g->lineCount(), 0);

        typeCell(1, 1, S("P01"));
        typeCell(1, 3, S("2"));
        const auto line1 = [&] { return cells(1, 6); };
        const QStringList filled = line1();
        ASSERT_EQ(filled, QStringList({S("P01"), S("道林紙"), S("2"), S("令"), S(price), S(amount)}));
        for (int c = 1; c <= 6; ++c) {
            g->setActiveCell(1, c);
            QTest::keyClick(g, Qt::Key_Delete);
        }
        g->setActiveCell(1, 2);
        QTest::keyClicks(g, S("x1"));
        ui::settle();
        EXPECT_FALSE(g->isEditing());
        EXPECT_EQ(line1(), filled);

        this->rec.clear();
        typeCell(1, 4, S("abcde"));
        EXPECT_EQ(g->textRC(1, 4), S("abcd"));
        EXPECT_EQ(this->rec.texts(), QStringList{S("最多只可輸入4個字!")});
        EXPECT_EQ(this->rec.lastTitle(), S("訊息"));
        typeCell(1, 6, S("12.5a-"));
        EXPECT_EQ(g->textRC(1, 6), S("125"));

        for (const auto& [row, col] : {std::pair{1, 3}, std::pair{3, 1}}) {
            g->setActiveCell(row, col);
            QTest::keyClick(g, Qt::Key_F9);
            ui::settle();
        }
        EXPECT_EQ(this->lookups.shownCount(), 1);
        this->lookups.answer(S("frm紙品輔助視窗1"), productLookupRow(this->c(), S("P01")));
        g->setActiveCell(2, 1);
        QTest::keyClick(g, Qt::Key_F9);
        ui::settle();
        EXPECT_EQ(this->lookups.shown(S("frm紙品輔助視窗1")), QStringList({overLong.left(codeLimit), QString()}));
        EXPECT_EQ(g->textRC(2, 1), S("P01"));
        EXPECT_EQ(g->textRC(2, 2), S("道林紙"));
        EXPECT_EQ(g->lineCount(), 2);
        EXPECT_EQ(g->activeRow(), 2);
        EXPECT_EQ(g->activeCol(), 2);
        EXPECT_TRUE(button("cmd刪除")->isEnabled());

        // F9 on a code being typed searches with what is typed, and the choice stands.
        g->setActiveCell(3, 1);
        QTest::keyClicks(g, S("p0"));
        ASSERT_TRUE(g->isEditing());
        this->lookups.answer(S("frm紙品輔助視窗1"), productLookupRow(this->c(), S("P01")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        ui::settle();
        EXPECT_EQ(this->lookups.shown(S("frm紙品輔助視窗1")).value(2), S("P0"));
        QTest::keyClick(g, Qt::Key_Tab);
        ui::settle();
        EXPECT_EQ(this->lookups.shownCount(), 3);
        EXPECT_EQ(g->textRC(3, 1) + S("/") + g->textRC(3, 2), S("P01/道林紙"));
        EXPECT_EQ(g->lineCount(), 3);
        // So does 輔助(F9): one lookup, with what is typed.
        g->setActiveCell(4, 1);
        QTest::keyClicks(g, S("p0"));
        ASSERT_TRUE(g->isEditing());
        this->lookups.answer(S("frm紙品輔助視窗1"), productLookupRow(this->c(), S("P01")));
        ui::click(button("cmd輔助"));
        ui::settle();
        QTest::keyClick(g, Qt::Key_Tab);
        ui::settle();
        EXPECT_EQ(this->lookups.shown(S("frm紙品輔助視窗1")).mid(3), QStringList{S("P0")});
        EXPECT_EQ(g->textRC(4, 1) + S("/") + g->textRC(4, 2), S("P01/道林紙"));
        EXPECT_EQ(g->lineCount(), 4);
    }

    // A number opened for changing closes again when a step finds nothing further that way: the
    // box goes read-only with the agreement, and the next press asks again.
    // With no entry shown, the one gone meanwhile or none left, the kind reads as on a register opened
    // empty, not the kind of the entry shown before.
    void expectNoEntryShownTakesTheFirstKind(const PartySide& side, const char* party)
    {
        const auto showAllowanceEntry = [&] {
            saveEntry(this->c(), side, "AB12345678", side.customer ? "銷貨折讓" : "進貨折讓", party, {"P01"}, 10);
            ui::click(this->tool("edit"));
            ASSERT_EQ(this->combo("cbo單別")->currentText(), side.allowanceKind());
        };
        const auto removeEveryEntry = [&] {
            this->c().exec(S("DELETE FROM %1").arg(side.registerLineTable()));
            this->c().exec(S("DELETE FROM %1").arg(side.registerTable()));
        };
        this->open();
        showAllowanceEntry();
        removeEveryEntry();
        this->rec.answer(msg::Answer::Yes);
        this->rec.clear();
        ui::click(this->tool("reload"));
        ASSERT_EQ(this->rec.lastText(), S("依單號顯示資料發生錯誤!"));
        EXPECT_EQ(this->combo("cbo單別")->currentText(), side.saleKind()) << "the entry gone";
        showAllowanceEntry();
        removeEveryEntry();
        ui::click(this->tool("edit"));
        ASSERT_EQ(this->rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
        EXPECT_EQ(this->combo("cbo單別")->currentText(), side.saleKind()) << "none left";
    }

    void expectAStepAtAnEndClosesTheOpenedNumber(const char* numberBox, const char* question)
    {
        ui::click(this->tool("edit"));
        for (const char* step : {"previous", "next"}) {
            SCOPED_TRACE(step);
            this->rec.clear();
            this->rec.answer(msg::Answer::Yes);
            QTest::mousePress(this->edit(numberBox), Qt::LeftButton);
            ui::settle();
            ASSERT_EQ(this->rec.lastText(), S(question));
            ASSERT_FALSE(IsLocked(this->edit(numberBox)));
            this->rec.clear();
            ui::click(this->tool(step));
            EXPECT_EQ(this->rec.lastText(), QString::fromUtf8(*step == 'p' ? "目前的資料錄位置在第一筆!" : "目前的資料錄位置在最後一筆!"));
            EXPECT_TRUE(IsLocked(this->edit(numberBox)));
        }
    }

    // A new entry typed with a stored entry's number in lower case is that entry's number: refused
    // with "單號重複!" under "儲存錯誤", nothing written, the window still adding; typed past the
    // column's ten characters, the box keeps the first ten, so that the same number is met.
    void expectATakenNumberTypedInAnotherFormIsRefused(const PartySide& side, const char* kind, const char* party)
    {
        saveEntry(this->c(), side, "AB12345678", kind, party, {"P01"}, 100);
        this->open();
        ASSERT_EQ(this->rf()->currentMode(), RecordMode::Add);
        const QString before = test::DumpDatabase(this->c());
        for (const char* typed : {"ab12345678", "AB123456789", "aB12345678x"}) {
            SCOPED_TRACE(typed);
            ui::retype(this->edit("txt發票號碼"), S(typed));
            EXPECT_EQ(this->edit("txt發票號碼")->text(), S("AB12345678"));
            this->edit("txt發票日期")->setText(S("1131115"));
            this->edit("txt發票月份")->setText(S("1131112"));
            this->rec.clear();
            this->key(Qt::Key_F8);
            EXPECT_EQ(this->rec.texts(), QStringList{S("單號重複!")});
            EXPECT_EQ(this->rec.lastTitle(), S("儲存錯誤"));
            EXPECT_EQ(this->rec.last().icon, msg::Icon::Critical);
            EXPECT_EQ(test::DumpDatabase(this->c()), before);
            EXPECT_EQ(this->rf()->currentMode(), RecordMode::Add);
        }
    }

    // The save's refusals in their order, and the forms it takes: a number or a period of another
    // form, a six-digit date taking its leading zero.
    void expectTheSaveRefusals(const QString& head, const QString& lines)
    {
        const struct {
            const char* what;
            const char* number;
            const char* date;
            const char* period;
            const char* message;
            const char* storedDate = nullptr;   // none: the date as typed
        } cases[] = {
            {"no number", "", "1131115", "1131112", "「發票號碼」欄位不可為空白!"},
            {"no date", "AB12345678", "", "1131112", "「發票日期」欄位不可為空白!"},
            {"no period", "AB12345678", "1131115", "", "「發票月份」欄位不可為空白!"},
            {"no day", "AB12345678", "1131131", "1131112", "「發票日期」日期輸入錯誤!"},
            {"day 32", "AB12345678", "1131232", "1131112", "「發票日期」日期輸入錯誤!"},
            {"month 13", "AB12345678", "1131315", "1131112", "「發票日期」日期輸入錯誤!"},
            // The forms of the number and the period are not checked: these save.
            {"a number of another form", "AB123456", "1131115", "1131112", nullptr},
            {"a period that is none", "AB12345678", "1131115", "1131211", nullptr},
            {"a two-digit year", "AB12345678", "991115", "0991112", nullptr, "0991115"},
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(k.what);
            this->open();
            this->edit("txt發票號碼")->setText(S(k.number));
            this->edit("txt發票日期")->setText(S(k.date));
            this->edit("txt發票月份")->setText(S(k.period));
            this->rec.clear();
            this->key(Qt::Key_F8);
            ASSERT_FALSE(this->rec.empty());
            if (!k.message) {
                EXPECT_EQ(this->rec.lastText(), S("資料儲存完畢!"));
                EXPECT_EQ(this->c().query(S("SELECT 發票號碼, 發票月份 FROM %1").arg(head)).size(), 1u);
                EXPECT_EQ(this->c().scalar(S("SELECT 發票號碼 || 發票月份 FROM %1").arg(head)).toString(), S(k.number) + S(k.period));
                EXPECT_EQ(this->c().scalar(S("SELECT 發票日期 FROM %1").arg(head)).toString(), S(k.storedDate ? k.storedDate : k.date));
                this->c().exec(S("DELETE FROM %1").arg(lines));
                this->c().exec(S("DELETE FROM %1").arg(head));
                delete this->form.data();
                ui::settle();
                continue;
            }
            EXPECT_EQ(this->rec.lastText(), S(k.message));
            EXPECT_EQ(this->rec.lastTitle(), S("錯誤"));
            EXPECT_EQ(this->rec.last().icon, msg::Icon::Warning);
            EXPECT_EQ(this->c().scalar(S("SELECT COUNT(*) FROM %1").arg(head)).toInt(), 0);
            delete this->form.data();
            ui::settle();
        }
}

    // Enter in the net box taxes it at five percent, halves away from zero, and totals it.
    void expectEnterInTheNetTaxesIt(const std::vector<std::array<const char*, 3>>& cases)
    {
        this->open();
        for (const auto& [net, tax, total] : cases) {
            SCOPED_TRACE(net);
            this->edit("txt合計")->setText(S(net));
            ui::focus(this->edit("txt合計"));
            this->key(Qt::Key_Return);
            EXPECT_EQ(this->edit("txt稅額")->text(), S(tax));
            EXPECT_EQ(this->edit("txt總計")->text(), S(total));
        }
    }

    // Below an empty row typing is refused with the warning and F9 does nothing, silently; F9 in
    // the quantity column does nothing either.
    void expectNothingGoesBelowAnEmptyRow()
    {
        this->open();
        SheetGrid* g = grid();
        for (Qt::Key k : {Qt::Key_1, Qt::Key_Return, Qt::Key_Backspace}) {
            SCOPED_TRACE(k);
            this->rec.clear();
            ui::focus(g);
            g->setActiveCell(3, 6);
            QTest::keyClick(g, k);
            ui::settle();
            EXPECT_EQ(this->rec.texts(), QStringList{S("前一列資料尚未輸入!")});
            EXPECT_EQ(this->rec.lastTitle(), S("警告"));
            EXPECT_FALSE(g->isEditing());
        }
        this->rec.clear();
        for (const auto& [row, col] : {std::pair{3, 1}, std::pair{1, 6}}) {
            g->setActiveCell(row, col);
            QTest::keyClick(g, Qt::Key_F9);
            ui::settle();
        }
        EXPECT_TRUE(this->rec.empty()) << this->rec.lastText().toStdString();
        EXPECT_EQ(this->lookups.shownCount(), 0);
        EXPECT_EQ(g->lineCount(), 0);
    }

    // Delete empties no cell of a loaded line, and the columns of the invoice's own figures take
    // no typing.
    void expectALoadedLineKeepsItsCells(const char* partyBox, const char* party, const std::vector<int>& lockedColumns)
    {
        this->open();
        enterIn(this->edit(partyBox), S(party));
        typeCell(1, 1, S("AB12340001"));
        SheetGrid* g = grid();
        ASSERT_GE(g->lineCount(), 1);
        typeCell(1, 6, S("2"));
        typeCell(1, 7, S("100"));
        const auto line1 = [&] {
            QStringList cells;
            for (int c = 1; c <= 10; ++c) cells << g->textRC(1, c);
            return cells;
        };
        const QStringList filled = line1();
        ui::focus(g);
        for (int c = 1; c <= 10; ++c) {
            if (g->isColHidden(c)) continue;
            g->setActiveCell(1, c);
            QTest::keyClick(g, Qt::Key_Delete);
            ui::settle();
        }
        for (int c : lockedColumns) {
            g->setActiveCell(1, c);
            QTest::keyClicks(g, S("9x"));
            ui::settle();
            EXPECT_FALSE(g->isEditing()) << c;
        }
        EXPECT_EQ(line1(), filled);
    }

    // A new allowance holds lines against the invoices of one party: the same party taken again, by
    // Enter or its button, or none taken (a code no party has, its lookup left without a choice)
    // keeps them; another party taken drops them and the totals with them, so that what is saved
    // under that party is against its own invoices only.
    void expectAnotherPartyTakenDropsTheLines(const PartySide& side, const char* first, const char* other)
    {
        const char* box = side.customer ? "txt客戶代號" : "txt廠商代號";
        const char* button = side.customer ? "scmd客戶代號" : "scmd廠商代號";
        const QString lookup = side.customer ? S("frm客戶輔助視窗") : S("frm廠商輔助視窗");
        auto lookupRow = [&](const char* party) {
            return side.customer ? customerLookupRow(this->c(), S(party)) : vendorLookupRow(this->c(), S(party));
        };
        this->open();
        enterIn(this->edit(box), S(first));
        typeCell(1, 1, S("AB12340001"));
        SheetGrid* g = grid();
        const int lines = g->lineCount();
        ASSERT_GE(lines, 2);
        typeCell(1, 8, S("100"));
        ASSERT_EQ(this->edit("txt合計")->text(), S("100"));
        const struct {
            bool byButton;
            const char* party;   // "ZZZ" no such party: its lookup is left without a choice
            int lines;
            const char* net;
        } steps[] = {{false, first, lines, "100"}, {true, first, lines, "100"}, {false, "ZZZ", lines, "100"}, {false, other, 0, "0"}};
        for (const auto& k : steps) {
            SCOPED_TRACE(std::string(k.party) + (k.byButton ? " by its button" : " by Enter"));
            if (k.byButton) {
                this->lookups.answer(lookup, lookupRow(k.party));
                ui::click(this->button(button));
            } else {
                if (S(k.party) == S("ZZZ")) this->lookups.answer(lookup, {});
                enterIn(this->edit(box), S(k.party));
            }
            EXPECT_EQ(g->lineCount(), k.lines);
            EXPECT_EQ(this->edit("txt合計")->text(), S(k.net));
        }
        EXPECT_EQ(g->textRC(1, 1), S(""));
        typeCell(1, 1, S("AB12340002"));
        ASSERT_EQ(g->lineCount(), 1);
        typeCell(1, 8, S("200"));
        this->rec.clear();
        this->key(Qt::Key_F8);
        EXPECT_EQ(this->rec.lastText(), S("資料儲存完畢!"));
        const QString code = side.customer ? S("客戶代號") : S("廠商代號");
        const QString header = side.customer ? S("銷項折讓資料") : S("進項折讓資料");
        const QString lineTable = side.customer ? S("銷項折讓明細") : S("進項折讓明細");
        const db::Row h = this->c().query(S("SELECT %1, 合計 FROM %2").arg(code, header))[0];
        EXPECT_EQ(h.text(0), S(other));
        EXPECT_EQ(h.number(1), 200);
        EXPECT_EQ(this->c().scalar(S("SELECT COUNT(*) FROM %1").arg(lineTable)).toInt(), 1);
        EXPECT_EQ(this->c().scalar(S("SELECT COUNT(*) FROM %1 WHERE 發票號碼 <> 'AB12340002'").arg(lineTable)).toInt(), 0);
    }

    // An allowance line's figures: the quantity and price to three decimals, halves away from zero,
    // the amounts from them; a quantity of thirteen digits cut to twelve with its message, the
    // amounts following the cut figure. An invoice number of six Chinese characters is cut to five
    // and fetches nothing.
    void expectAllowanceLineFigures(const char* partyBox, const char* party)
    {
        this->open();
        enterIn(this->edit(partyBox), S(party));
        typeCell(1, 1, S("AB12340001"));
        SheetGrid* g = grid();
        ASSERT_GE(g->lineCount(), 1);
        const int lines = g->lineCount();
        const struct {
            const char *quantity, *price;
            QStringList shown;   // 數量, 單價, 折讓金額, 營業稅額
            const char* message;
        } cases[] = {
            {"12.50", "2", {S("12.5"), S("2"), S("25"), S("1")}, nullptr},
            {"1.23456", "2", {S("1.235"), S("2"), S("2"), S("0")}, nullptr},
            {"2.5", "3", {S("2.5"), S("3"), S("8"), S("0")}, nullptr},
            {"10", "25", {S("10"), S("25"), S("250"), S("13")}, nullptr},
            {"1234567890123", "1", {S("123456789012"), S("1"), S("123456789012"), S("6172839451")}, "最多只可輸入12個字!"},
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(k.quantity);
            typeCell(1, 7, S(k.price));
            this->rec.clear();
            typeCell(1, 6, S(k.quantity));
            EXPECT_EQ(this->rec.texts(), k.message ? QStringList{S(k.message)} : QStringList());
            EXPECT_EQ(QStringList({g->textRC(1, 6), g->textRC(1, 7), g->textRC(1, 8), g->textRC(1, 9)}), k.shown);
        }
        this->rec.clear();
        g->setActiveCell(lines + 1, 1);
        g->beginEdit();
        g->editor()->setText(S("一二三四五六"));
        EXPECT_FALSE(g->endEdit());
        EXPECT_EQ(this->rec.texts(), QStringList{S("最多只可輸入10個字元!")});
        EXPECT_EQ(g->editor()->text(), S("一二三四五"));
        g->cancelEdit();
        EXPECT_EQ(g->lineCount(), lines);
    }

    // An entry whose party has gone from the master shows the code and name stored with it and
    // taxes a change of its lines at no rate; its save asks for a party on file, with the cursor in
    // the party's box, and changes nothing, where emptying a code shown without a name would drop the party from the entry.
    void expectAnEntryWhosePartyHasGoneKeepsItsParty(const PartySide& side, const char* party)
    {
        saveEntry(this->c(), side, "XY00000001", side.customer ? "銷貨" : "進貨", party, {"P01"}, 100, "1131105", S("舊名"));
        this->c().exec(S("DELETE FROM %1 WHERE %2 = ?").arg(side.partyTable(), side.codeColumn()), {S(party)});
        this->open();
        ui::click(this->tool("edit"));
        EXPECT_EQ(this->edit(qPrintable(S("txt") + side.codeColumn()))->text(), S(party));
        EXPECT_EQ(label(S("lbl") + side.nameColumn())->text(), S("舊名"));
        typeCell(1, 3, S("2"));
        EXPECT_EQ(this->edit("txt合計")->text(), S("200"));
        EXPECT_EQ(this->edit("txt稅額")->text(), S("0"));
        this->rec.clear();
        this->key(Qt::Key_F8);
        EXPECT_EQ(this->rec.lastText(), S("%1「%2」不存在, 請重新選擇%3!").arg(side.codeColumn(), S(party), side.word()));
        EXPECT_EQ(this->rec.lastTitle(), S("錯誤"));
        const db::Row h = this->c().query(S("SELECT %1, %2, 合計 FROM %3").arg(side.codeColumn(), side.nameColumn(), side.registerTable()))[0];
        EXPECT_EQ(h.text(0), S(party));
        EXPECT_EQ(h.text(1), S("舊名"));
        EXPECT_EQ(h.number(2), 100);
        EXPECT_EQ(this->edit(qPrintable(S("txt") + side.codeColumn()))->text(), S(party));
        EXPECT_EQ(QApplication::focusWidget(), this->edit(qPrintable(S("txt") + side.codeColumn()))) << "the party to choose again";
    }

    // A stored kind the list lacks shows as stored: a save of another change is refused with the
    // kind's message, the cursor in the kind, and keeps the entry as stored; the list offers the
    // kind no longer once the entry is left. Blanks after a listed kind are no kind of their own.
    void expectAStoredKindTheListLacksShowsAsStored(const PartySide& side, const char* party)
    {
        saveEntry(this->c(), side, "XY00000001", qPrintable(side.saleKind()), party, {"P01"}, 100);
        this->open();
        const struct {
            QVariant stored;
            QString shown;
            bool refused;
        } cases[] = {{S("退貨"), S("退貨"), true}, {QVariant(), S(""), true}, {side.allowanceKind() + S("  "), side.allowanceKind(), false}};
        for (const auto& k : cases) {
            SCOPED_TRACE(k.stored.toString().toStdString());
            this->c().exec(S("UPDATE %1 SET 單別 = ?, 備註 = NULL").arg(side.registerTable()), {k.stored});
            ui::click(this->tool("edit"));
            ASSERT_EQ(this->edit("txt發票號碼")->text(), S("XY00000001"));
            EXPECT_EQ(this->combo("cbo單別")->currentText(), k.shown);
            ui::retype(this->edit("txt備註"), S("x1"));
            this->rec.clear();
            this->key(Qt::Key_F8);
            const db::Row h = this->c().query(S("SELECT 單別, COALESCE(備註, '') FROM %1").arg(side.registerTable()))[0];
            if (k.refused) {
                EXPECT_EQ(this->rec.lastText(), S("「單別」輸入錯誤!"));
                EXPECT_EQ(this->rec.lastTitle(), S("錯誤"));
                EXPECT_EQ(QApplication::focusWidget(), this->combo("cbo單別")) << "the kind refused takes the cursor";
                EXPECT_EQ(h.isNull(0), k.stored.isNull());
                EXPECT_EQ(h.text(0), k.stored.toString());
                EXPECT_EQ(h.text(1), S(""));
            } else {
                EXPECT_EQ(this->rec.lastText(), S("資料更新完畢!"));
                EXPECT_EQ(h.text(0).trimmed(), k.shown);
                EXPECT_EQ(h.text(1), S("x1"));
            }
            ui::click(this->tool("add"));
            EXPECT_EQ(ComboItems(*this->combo("cbo單別")), QStringList({side.saleKind(), side.allowanceKind()}));
        }
    }

    // A stored allowance is saved against the invoice register and the party as they are at the
    // save: an invoice reduced below it since is refused, one gone from the register is no longer
    // checked; a party gone from the master keeps the code and name stored with it on the page, its
    // save asks for a party on file, with the cursor in the party's box, and writes nothing, and the allowance may still be deleted.
    void expectAStoredAllowanceMeetsItsInvoiceAndPartyAsTheyAreNow(const PartySide& side, const char* party)
    {
        DocumentModel a;
        a.header[S("作業日期")] = S("1131115");
        a.header[side.codeColumn()] = S(party);
        a.header[side.nameColumn()] = S("舊名");
        const AllowanceAmounts m = AllowanceFromAmount(900);
        a.addLine({{S("發票號碼"), S("AB12340001")}, {S("發票年月"), S("1131112")}, {S("發票日期"), S("1131105")}, {S("產品代號"), S("P01")},
                   {S("產品名稱"), S("品P01")}, {S("數量"), 1}, {S("單價"), 900}, {S("折讓金額"), m.amount}, {S("營業稅額"), m.tax},
                   {S("營業金額"), m.total}});
        const QString number = SaveAllowance(this->c(), side, a);
        const QString entry = S("AB12340001") + side.saleKind();
        this->open();
        ui::click(this->tool("edit"));
        ASSERT_EQ(this->rf()->currentKey(), number);
        auto save = [&] {
            this->rec.clear();
            this->rec.answer(msg::Answer::Yes);
            this->key(Qt::Key_F8);
            return this->rec.lastText();
        };

        this->c().exec(S("UPDATE %1 SET 合計 = 500 WHERE 單號 = ?").arg(side.registerTable()), {entry});
        QString before = test::DumpDatabase(this->c());
        ui::focus(this->edit("txt作業日期"));
        EXPECT_EQ(save(), S("發票「AB12340001」的折讓金額 900 超過該發票尚可折讓的金額 500 (發票金額 500, 已折讓 0)!"));
        EXPECT_EQ(this->rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(this->rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(test::DumpDatabase(this->c()), before);
        EXPECT_EQ(this->rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(grid()->lineCount(), 1);
        EXPECT_EQ(QApplication::focusWidget(), grid()) << "the invoice's line to correct";
        EXPECT_EQ(grid()->activeRow(), 1);
        EXPECT_EQ(grid()->activeCol(), grid()->colOf(S("折讓金額")));

        this->c().exec(S("DELETE FROM %1 WHERE 單號 = ?").arg(side.registerLineTable()), {entry});
        this->c().exec(S("DELETE FROM %1 WHERE 單號 = ?").arg(side.registerTable()), {entry});
        EXPECT_EQ(save(), S("資料更新完畢!"));

        this->c().exec(S("DELETE FROM %1 WHERE %2 = ?").arg(side.partyTable(), side.codeColumn()), {S(party)});
        this->rec.answer(msg::Answer::Yes);
        ui::click(this->tool("reload"));
        ASSERT_EQ(this->rf()->currentKey(), number);
        EXPECT_EQ(this->edit(qPrintable(S("txt") + side.codeColumn()))->text(), S(party));
        EXPECT_EQ(label(S("lbl") + side.nameColumn())->text(), S("舊名"));
        before = test::DumpDatabase(this->c());
        EXPECT_EQ(save(), S("%1「%2」不存在, 請重新選擇%3!").arg(side.codeColumn(), S(party), side.word()));
        EXPECT_EQ(this->rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(test::DumpDatabase(this->c()), before);
        EXPECT_EQ(this->edit(qPrintable(S("txt") + side.codeColumn()))->text(), S(party));
        EXPECT_EQ(QApplication::focusWidget(), this->edit(qPrintable(S("txt") + side.codeColumn()))) << "the party to choose again";
        this->rec.clear();
        this->rec.answer(msg::Answer::Yes);
        this->key(Qt::Key_F3);
        EXPECT_TRUE(this->rec.contains(S("資料刪除完畢!")));
        EXPECT_EQ(this->c().scalar(S("SELECT COUNT(*) FROM %1").arg(side.allowanceLineTable())).toInt(), 0);
    }
};

using OutputRegisterTest = WindowTest<frm銷項發票作業>;
using InputRegisterTest = WindowTest<frm進項發票作業>;

TEST_F(OutputRegisterTest, AnEntryTypedAndSaved)
{
    open();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(form->windowTitle(), S("銷項發票作業"));
    EXPECT_EQ(combo("cbo單別")->currentText(), S("銷貨"));
    EXPECT_EQ(edit("txt發票日期")->text(), S("1131115"));
    EXPECT_EQ(edit("txt發票月份")->text(), S("1131112"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S(""));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt發票號碼"));
    EXPECT_FALSE(button("scmd發票")->isEnabled());
    EXPECT_TRUE(edit("txt合計")->isReadOnly());

    ui::retype(edit("txt發票號碼"), S("ab12345678"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB12345678"));
    // The date decides the period.
    enterIn(edit("txt發票日期"), S("1131231"));
    EXPECT_EQ(edit("txt發票月份")->text(), S("1131112"));
    enterIn(edit("txt發票日期"), S("1130230"));
    EXPECT_EQ(rec.lastText(), S("「發票日期」日期輸入錯誤!"));
    EXPECT_EQ(edit("txt發票月份")->text(), S("1131112"));
    enterIn(edit("txt發票日期"), S("1130701"));
    EXPECT_EQ(edit("txt發票月份")->text(), S("1130708"));
    enterIn(edit("txt客戶代號"), S("dt"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(label(S("lbl客戶簡稱"))->text(), S("大同"));
    // A product code fills the line with the sales list price; the amount follows the quantity.
    typeCell(1, 1, S("p01"));
    EXPECT_EQ(grid()->textRC(1, 2), S("道林紙"));
    EXPECT_EQ(grid()->textRC(1, 4), S("令"));
    EXPECT_EQ(grid()->textRC(1, 5), S("1250"));
    typeCell(1, 3, S("1.23456"));
    EXPECT_EQ(grid()->textRC(1, 3), S("1.235"));
    EXPECT_EQ(grid()->textRC(1, 6), S("1544"));
    typeCell(1, 3, S("2"));
    EXPECT_EQ(edit("txt合計")->text(), S("2500"));
    EXPECT_EQ(edit("txt稅額")->text(), S("125"));
    EXPECT_EQ(edit("txt總計")->text(), S("2625"));
    // An unknown code opens the lookup; Esc there refuses the entry.
    lookups.answer(S("frm紙品輔助視窗1"), {});
    grid()->setActiveCell(2, 1);
    QTest::keyClicks(grid(), S("X"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(lookups.shown(S("frm紙品輔助視窗1")), QStringList({S("X")}));
    EXPECT_EQ(lookups.forInvoice(S("frm紙品輔助視窗1")), QList<bool>({false}));
    EXPECT_TRUE(grid()->isEditing());
    grid()->cancelEdit();
    // The tax typed by hand and Enter in the net.
    ui::retype(edit("txt稅額"), S("120"));
    EXPECT_EQ(edit("txt總計")->text(), S("2620"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rf()->currentKey(), S("AB12345678銷貨"));
    EXPECT_TRUE(button("scmd發票")->isEnabled());
    const db::Row h = c().query(S("SELECT 發票日期, 發票月份, 客戶代號, 客戶簡稱, 合計, 稅額, 總計 FROM 銷項發票資料"))[0];
    EXPECT_EQ(h.text(0), S("1130701"));
    EXPECT_EQ(h.text(1), S("1130708"));
    EXPECT_EQ(h.text(3), S("大同"));
    EXPECT_EQ(h.number(4), 2500);
    EXPECT_EQ(h.number(5), 120);
    EXPECT_EQ(h.number(6), 2620);
    EXPECT_EQ(scalarText(c(), "SELECT 銷項數量 FROM 銷項發票明細"), S("2"));

    // The same number again as an allowance is a second entry; as a sale it is refused.
    key(Qt::Key_F1);
    EXPECT_EQ(edit("txt發票號碼")->text(), S(""));   // another period than the entry's
    ui::retype(edit("txt發票號碼"), S("AB12345678"));
    combo("cbo單別")->setCurrentIndex(1);
    key(Qt::Key_F8);
    EXPECT_EQ(rf()->currentKey(), S("AB12345678銷貨折讓"));
    key(Qt::Key_F1);
    ui::retype(edit("txt發票號碼"), S("AB12345678"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(count("銷項發票資料"), 2);
}

// A stored entry given the number, or the kind, that makes it another entry's is refused with
// "單號重複!" under "更新錯誤" and nothing is written; both entries stay as they were.
// A customer code typed but never resolved to a customer (its name still blank) is not kept: the
// entry is saved without a customer.
TEST_F(OutputRegisterTest, ACustomerCodeNeverResolvedIsSavedAsNone)
{
    open();
    ui::retype(edit("txt發票號碼"), S("AB12345678"));
    ui::retype(edit("txt客戶代號"), S("ZZ"));
    ASSERT_EQ(label(S("lbl客戶簡稱"))->text(), QString());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(test::RowTexts(c().query(S("SELECT 單號, COALESCE(客戶代號, ''), COALESCE(客戶簡稱, '') FROM 銷項發票資料"))),
              QStringList{S("AB12345678銷貨||")});
    EXPECT_EQ(edit("txt客戶代號")->text(), QString());
}

TEST_F(OutputRegisterTest, AnEntryChangedOntoAnotherEntrysNumberAndKindIsRefused)
{
    saveEntry(c(), kCustomerSide, "AB00000001", "銷貨", "C01", {"P01"}, 100, "1131101");
    saveEntry(c(), kCustomerSide, "AB00000001", "銷貨折讓", "C01", {"P01"}, 100, "1131102");
    saveEntry(c(), kCustomerSide, "AB00000002", "銷貨", "C01", {"P01"}, 100, "1131103");
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentKey(), S("AB00000002銷貨"));
    const QString before = test::DumpDatabase(c());
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt發票號碼"), Qt::LeftButton);
    ui::settle();
    ui::retype(edit("txt發票號碼"), S("ab00000001"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(rf()->currentKey(), S("AB00000002銷貨"));

    // The allowance of AB00000001 turned into its sale.
    ui::click(tool("previous"));
    ASSERT_EQ(rf()->currentKey(), S("AB00000001銷貨折讓"));
    combo("cbo單別")->setCurrentIndex(combo("cbo單別")->findText(S("銷貨")));
    ASSERT_EQ(combo("cbo單別")->currentText(), S("銷貨"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// A tax typed by hand stays when the party is taken again, by Enter in its box or by its button:
// only a change of the lines reckons the amounts anew.
TEST_F(OutputRegisterTest, TakingThePartyLeavesATaxTypedByHand)
{
    open();
    enterIn(edit("txt客戶代號"), S("C01"));
    typeCell(1, 1, S("P01"));
    typeCell(1, 3, S("2"));
    EXPECT_EQ(edit("txt稅額")->text(), S("125"));
    ui::retype(edit("txt稅額"), S("120"));
    EXPECT_EQ(edit("txt總計")->text(), S("2620"));
    enterIn(edit("txt客戶代號"), S("C01"));
    EXPECT_EQ(label(S("lbl客戶簡稱"))->text(), S("大同"));
    EXPECT_EQ(edit("txt稅額")->text(), S("120"));
    EXPECT_EQ(edit("txt總計")->text(), S("2620"));
    lookups.answer(S("frm客戶輔助視窗"), customerLookupRow(c(), S("C01")));
    ui::click(button("scmd客戶代號"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(edit("txt稅額")->text(), S("120"));
    EXPECT_EQ(edit("txt總計")->text(), S("2620"));
    // A change of the lines reckons them again with the party's rate.
    typeCell(1, 3, S("4"));
    EXPECT_EQ(edit("txt合計")->text(), S("5000"));
    EXPECT_EQ(edit("txt稅額")->text(), S("250"));
}

// A typed quantity is rounded to three decimals by its decimal form, halves away from zero, also
// where its binary value lies below the half, and the amount and the entry are saved from it.
TEST_F(OutputRegisterTest, AHalfWayQuantityRoundsAwayFromZeroAndIsSavedSo)
{
    open();
    ui::retype(edit("txt發票號碼"), S("ab12345678"));
    enterIn(edit("txt發票日期"), S("1130701"));
    enterIn(edit("txt客戶代號"), S("dt"));
    typeCell(1, 1, S("p01"));   // 1250 a ream
    typeCell(1, 3, S("33227.5635"));
    EXPECT_EQ(grid()->textRC(1, 3), S("33227.564"));
    EXPECT_EQ(grid()->textRC(1, 6), S("41534455"));
    EXPECT_EQ(edit("txt稅額")->text(), S("2076723"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(scalarText(c(), "SELECT 銷項數量 FROM 銷項發票明細"), S("33227.564"));
    const db::Row h = c().query(S("SELECT 合計, 稅額, 總計 FROM 銷項發票資料"))[0];
    EXPECT_EQ(h.number(0), 41534455);
    EXPECT_EQ(h.number(1), 2076723);
    EXPECT_EQ(h.number(2), 43611178);
}

// A product priced by the pound has its list price per ream: its line counts in reams, as invoice
// issuing enters it, in both registers.
TEST_F(OutputRegisterTest, APoundPricedProductIsEnteredInReamsAtItsReamPrice)
{
    addProduct(c(), S("P02"), S("銅版紙"), 10, S("磅"), 2578.56);
    open();
    ui::retype(edit("txt發票號碼"), S("AB12345679"));
    enterIn(edit("txt客戶代號"), S("C01"));
    typeCell(1, 1, S("P02"));
    EXPECT_EQ(grid()->textRC(1, 4), S("令"));
    EXPECT_EQ(grid()->textRC(1, 5), S("2578.56"));
    typeCell(1, 3, S("10"));
    EXPECT_EQ(grid()->textRC(1, 6), S("25786"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(scalarText(c(), "SELECT 單位 FROM 銷項發票明細"), S("令"));
    EXPECT_EQ(scalarText(c(), "SELECT 單價 FROM 銷項發票明細"), S("2578.56"));
}

// Typing into a filled code cell goes on after the code; a quantity is replaced.
TEST_F(InputRegisterTest, TypingAmendsTheProductCodeAndReplacesAQuantity)
{
    addProduct(c(), S("Q1"), S("模造紙"), 10, S("令"), 100);
    addProduct(c(), S("Q12"), S("牛皮紙"), 10, S("令"), 200);
    open();
    typeCell(1, 1, S("Q1"));
    typeCell(1, 3, S("5"));
    typeCell(1, 1, S("2"));
    typeCell(1, 3, S("3"));
    EXPECT_EQ(grid()->textRC(1, 1) + S("/") + grid()->textRC(1, 2) + S("/") + grid()->textRC(1, 3), S("Q12/牛皮紙/3"));
}

TEST_F(InputRegisterTest, APoundPricedProductIsEnteredInReamsAtItsReamPrice)
{
    addProduct(c(), S("P02"), S("銅版紙"), 10, S("磅"), 2500);
    open();
    ui::retype(edit("txt發票號碼"), S("XY00000002"));
    enterIn(edit("txt廠商代號"), S("V01"));
    typeCell(1, 1, S("P02"));
    EXPECT_EQ(grid()->textRC(1, 4), S("令"));
    EXPECT_EQ(grid()->textRC(1, 5), S("2000"));
    typeCell(1, 3, S("2"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(scalarText(c(), "SELECT 單位 FROM 進項發票明細"), S("令"));
}

TEST_F(OutputRegisterTest, EnterInTheNetTaxesItAtFivePercent)
{
    expectEnterInTheNetTaxesIt({{"1000", "50", "1050"}, {"10", "1", "11"}, {"-1000", "-50", "-1050"}, {"1010", "51", "1061"},
                                {"1009", "50", "1059"}, {"-1010", "-51", "-1061"}, {"", "0", "0"}});
}
TEST_F(InputRegisterTest, EnterInTheNetTaxesItAtFivePercent)
{
    // A new net whose tax is the tax that stands is totalled all the same.
    expectEnterInTheNetTaxesIt({{"1000", "50", "1050"}, {"1009", "50", "1059"}, {"10", "1", "11"}, {"-1000", "-50", "-1050"},
                                {"", "0", "0"}, {"5", "0", "5"}});
}

// Enter in the invoice date pads it and gives its period; a date that is none (a year and month
// alone too) says so, leaves the period and keeps the cursor in the date; an empty date does nothing.
TEST_F(InputRegisterTest, EnterInTheDateGivesItsPeriod)
{
    open();
    QLineEdit* date = edit("txt發票日期");
    QLineEdit* period = edit("txt發票月份");
    const struct {
        const char *typed, *shown, *period, *message;
    } cases[] = {{"991123", "0991123", "0991112", ""},   {"1131231", "1131231", "1131112", ""},
                 {"1130701", "1130701", "1130708", ""},  {"1130115", "1130115", "1130102", ""},
                 {"1130230", "1130230", "1130102", "「發票日期」日期輸入錯誤!"},
                 {"11311", "11311", "1130102", "「發票日期」日期輸入錯誤!"},
                 {"", "", "1130102", ""}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        rec.clear();
        enterIn(date, S(k.typed));
        EXPECT_EQ(date->text(), S(k.shown));
        EXPECT_EQ(period->text(), S(k.period));
        EXPECT_EQ(rec.texts(), *k.message ? QStringList{S(k.message)} : QStringList{});
        if (*k.message) {
            EXPECT_EQ(rec.lastTitle(), S("錯誤"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
            EXPECT_EQ(QApplication::focusWidget(), date);
            EXPECT_EQ(date->selectedText(), date->text());
        }
    }
}

// The vendor by its code, short name or index code when it is the only one; otherwise the lookup
// with the text, whose Esc empties code, name and rate; the button's lookup left without a choice
// keeps them; an edited code drops the name.
TEST_F(InputRegisterTest, TheVendorByTextOrLookup)
{
    addVendor(c(), S("V02"), S("華紙"), S("HZ"));
    addVendor(c(), S("V03"), S("HZ"), S("XX"));
    open();
    const QString form = S("frm廠商輔助視窗");
    QLineEdit* code = edit("txt廠商代號");
    QLabel* name = label("lbl廠商簡稱");
    for (const char* typed : {"V01", "永豐", "yf"}) {
        SCOPED_TRACE(typed);
        // Chinese is set, not typed (key events of it do not reach a box offscreen).
        if (S(typed).front().unicode() < 128) ui::retype(code, S(typed));
        else code->setText(S(typed));
        ui::focus(code);
        key(Qt::Key_Return);
        EXPECT_EQ(lookups.shownCount(), 0);
        EXPECT_EQ(code->text(), S("V01"));
        EXPECT_EQ(name->text(), S("永豐"));
    }
    // Two vendors answer HZ (an index code and a short name); a part of an index code answers none.
    for (const char* typed : {"HZ", "Y"}) {
        SCOPED_TRACE(typed);
        enterIn(code, S("V01"));
        lookups.answer(form, {});
        enterIn(code, S(typed));
        EXPECT_EQ(lookups.shown(form).value(lookups.shown(form).size() - 1), S(typed));
        EXPECT_EQ(code->text(), S(""));
        EXPECT_EQ(name->text(), S(""));
    }
    enterIn(code, S("V01"));
    ui::focus(code);
    QTest::keyClick(code, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), S(""));
    enterIn(code, S("V01"));
    ui::focus(edit("txt發票日期"));
    lookups.answer(form, {});
    button("scmd廠商代號")->click();
    ui::settle();
    EXPECT_EQ(lookups.shown(form).value(lookups.shown(form).size() - 1), S(""));
    EXPECT_EQ(code->text(), S("V01"));
    EXPECT_EQ(name->text(), S("永豐"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt發票日期"));
    lookups.answer(form, vendorLookupRow(c(), S("V02")));
    button("scmd廠商代號")->click();
    ui::settle();
    EXPECT_EQ(code->text(), S("V02"));
    EXPECT_EQ(name->text(), S("華紙"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt備註"));
}

TEST_F(OutputRegisterTest, RefusalsOfTheSave) { expectTheSaveRefusals(S("銷項發票資料"), S("銷項發票明細")); }
TEST_F(InputRegisterTest, RefusalsOfTheSave) { expectTheSaveRefusals(S("進項發票資料"), S("進項發票明細")); }
TEST_F(OutputRegisterTest, ATakenNumberTypedInLowerCaseOrTooLongIsRefused)
{
    expectATakenNumberTypedInAnotherFormIsRefused(kCustomerSide, "銷貨", "C01");
}
TEST_F(InputRegisterTest, ATakenNumberTypedInLowerCaseOrTooLongIsRefused)
{
    expectATakenNumberTypedInAnotherFormIsRefused(kVendorSide, "進貨", "V01");
}

TEST_F(OutputRegisterTest, AProposalPastTheLastSerialIsLeftToTheClerkNotCutToTheBox)
{
    for (const char* number : {"AB99999998", "AB99999999"}) {
        DocumentModel d;
        d.header[S("發票號碼")] = S(number);
        d.header[S("單別")] = S("銷貨");
        d.header[S("發票日期")] = S("1131105");
        d.header[S("發票月份")] = S("1131112");
        d.header[S("客戶代號")] = S("C01");
        d.addLine({{S("產品代號"), S("P01")}, {S("產品名稱"), S("道林紙")}, {S("數量"), 1}, {S("單價"), 100}, {S("金額"), 100}});
        SaveRegisterEntry(c(), kCustomerSide, d);
        open();
        EXPECT_EQ(edit("txt發票號碼")->text(), number == QLatin1String("AB99999998") ? S("AB99999999") : S("")) << number;
        EXPECT_NE(edit("txt發票號碼")->text(), S("AB10000000"));
        delete form.data();
        ui::settle();
    }
}

TEST_F(OutputRegisterTest, EditRenumberQueryAndDelete)
{
    DocumentModel d;
    d.header[S("發票號碼")] = S("AB00000001");
    d.header[S("單別")] = S("銷貨");
    d.header[S("發票日期")] = S("1131105");
    d.header[S("發票月份")] = S("1131112");
    d.header[S("客戶代號")] = S("C01");
    d.header[S("客戶簡稱")] = S("舊名");
    d.addLine({{S("產品代號"), S("P01")}, {S("產品名稱"), S("道林紙")}, {S("數量"), 1}, {S("單價"), 100}, {S("金額"), 100}});
    SaveRegisterEntry(c(), kCustomerSide, d);
    d.header[S("發票號碼")] = S("AB00000002");
    d.header[S("發票日期")] = S("1131101");
    SaveRegisterEntry(c(), kCustomerSide, d);
    open();
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000003"));   // the proposal of the period
    ui::click(tool("edit"));
    // The newest in the register's order: the later invoice date.
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000001"));
    EXPECT_EQ(label(S("lbl客戶簡稱"))->text(), S("大同"));
    EXPECT_TRUE(edit("txt發票號碼")->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt發票日期"));
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000002"));
    ui::click(tool("previous"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在第一筆!"));
    // Renumbering after the question.
    rec.clear();
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt發票號碼"), Qt::LeftButton);
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("確定修改發票號碼?"));
    ui::retype(edit("txt發票號碼"), S("AB00000009"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rf()->currentKey(), S("AB00000009銷貨"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷項發票明細 WHERE 單號 = 'AB00000009銷貨'")).toInt(), 1);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷項發票明細 WHERE 單號 = 'AB00000002銷貨'")).toInt(), 0);
    // The query page: option 0 lists the date range's entries, one row per line.
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    ASSERT_EQ(g->dataRows(), 2);
    EXPECT_EQ(g->textMatrix(1, 0), S("AB00000001"));
    EXPECT_EQ(g->heading(11), S("H單號"));
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(2)")));
    rf()->queryText()->setText(S("大"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_EQ(g->dataRows(), 1);   // the entry saved from the window carries the current name, the other 舊名
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(3)")));
    rf()->queryText()->setText(S("p0"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    ASSERT_EQ(g->dataRows(), 2);
    ui::click(ui::find<QPushButton>(form, S("scmd看此資料")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    // Delete.
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("資料刪除完畢!"));
    EXPECT_EQ(count("銷項發票資料"), 1);
}

TEST_F(OutputRegisterTest, TheQueryBoxesBoundNumbersAndDatesAndComeBackAfterAShow)
{
    saveEntry(c(), kCustomerSide, "AB00000001", "銷貨", "C01", {"P01"}, 100, "1131105");
    saveEntry(c(), kCustomerSide, "AB00000002", "銷貨", "C01", {"P01"}, 100, "1131101");
    saveEntry(c(), kCustomerSide, "AB00000003", "銷貨", "C01", {"P01"}, 100, "1131102");
    open();
    ui::click(tool("edit"));
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    EXPECT_EQ(edit("txt查詢內容(3)")->text(), S("zzzzzzzzzz"));
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("1130901"));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1131130"));
    // Option 0: the numbers from box 0 to box 3, the invoice dates from box 1 to box 2; the upper
    // number stays as typed and bounds whatever the case of its letters.
    ui::click(button("scmd查詢條件"));
    edit("txt查詢內容(0)")->clear();
    ui::retype(edit("txt查詢內容(3)"), S("ab00000002"));
    EXPECT_EQ(edit("txt查詢內容(3)")->text(), S("ab00000002"));
    ui::click(button("scmd確定"));
    QStringList listed;
    for (int r = 1; r <= g->dataRows(); ++r) listed << g->textMatrix(r, 0);
    EXPECT_EQ(listed, (QStringList{S("AB00000001"), S("AB00000002")}));
    ui::click(button("scmd查詢條件"));
    edit("txt查詢內容(0)")->setText(S("AB00000001"));
    ui::retype(edit("txt查詢內容(3)"), S("AB00000002"));
    ui::retype(edit("txt查詢內容(1)"), S("1131101"));
    ui::retype(edit("txt查詢內容(2)"), S("1131104"));
    ui::click(button("scmd確定"));
    ASSERT_EQ(g->dataRows(), 1);
    EXPECT_EQ(g->textMatrix(1, 0), S("AB00000002"));
    // Shown and back: the boxes and the list as they were.
    ui::click(button("scmd看此資料"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000002"));
    key(Qt::Key_F2);
    EXPECT_EQ(edit("txt查詢內容(3)")->text(), S("AB00000002"));
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("1131101"));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1131104"));
    ASSERT_EQ(g->dataRows(), 1);
    // The month option hides the date and number boxes.
    ui::click(button("scmd查詢條件"));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(1)")));
    for (const char* box : {"txt查詢內容(1)", "txt查詢內容(2)", "txt查詢內容(3)"}) EXPECT_FALSE(edit(box)->isVisibleTo(form)) << box;
    ui::click(button("scmd確定"));
    // After edit mode the page starts afresh.
    ui::click(tool("edit"));
    key(Qt::Key_F2);
    EXPECT_EQ(edit("txt查詢內容(3)")->text(), S("zzzzzzzzzz"));
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("1130901"));
    EXPECT_EQ(g->dataRows(), 3);
}

// An entry kept without its month (an old import) comes after the months on either engine.
TEST_F(OutputRegisterTest, AnEntryWithoutAMonthIsListedLastOnEitherEngine)
{
    saveEntry(c(), kCustomerSide, "AB00000001", "銷貨", "C01", {"P01"}, 100, "1131105");
    saveEntry(c(), kCustomerSide, "AB00000002", "銷貨", "C01", {"P01"}, 100, "1131101");
    c().exec(S("UPDATE 銷項發票資料 SET 發票月份 = NULL WHERE 發票號碼 = 'AB00000001'"));
    open();
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    QStringList listed;
    for (int r = 1; r <= g->dataRows(); ++r) listed << g->textMatrix(r, 0);
    EXPECT_EQ(listed, (QStringList{S("AB00000002"), S("AB00000001")}));
}

// A converted entry of an invoice number and kind entered again lists its lines apart from the new
// entry's, by the entry, also after its line was rewritten (to the end of the server's table).
TEST_F(OutputRegisterTest, TwoEntriesOfOneInvoiceNumberAndKindListByTheEntry)
{
    saveEntry(c(), kCustomerSide, "AB00000001", "銷貨", "C01", {"P01"}, 100);
    test::InsertRow(c(), S("銷項發票資料"), {S("單號"), S("發票號碼"), S("單別"), S("發票日期"), S("發票月份"), S("客戶代號")},
                    {S("AB00000001"), S("AB00000001"), S("銷貨"), S("1131105"), S("1131112"), S("C01")});
    test::InsertRow(c(), S("銷項發票明細"), {S("單號"), S("序"), S("產品代號")}, {S("AB00000001"), 1, S("P02")});
    for (const char* code : {"Q", "P02"})
        c().exec(S("UPDATE 銷項發票明細 SET 產品代號 = ? WHERE 單號 = 'AB00000001'"), {S(code)});
    open();
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    QStringList listed;
    for (int r = 1; r <= g->dataRows(); ++r) listed << g->textMatrix(r, 5);
    EXPECT_EQ(listed, (QStringList{S("P02"), S("P01")}));
}

// Nothing typed adds no condition: the header options list an entry without lines, the product
// options every line, one without a name too; a typed text finds the entries whose line holds it.
TEST_F(OutputRegisterTest, AnEmptyQueryTextListsEntriesWithoutLinesUnderTheHeaderOptions)
{
    saveEntry(c(), kCustomerSide, "AB00000001", "銷貨", "C01", {"P01"}, 100, "1131105");
    saveEntry(c(), kCustomerSide, "AB00000002", "銷貨", "C01", {"P01"}, 100, "1131102");
    c().exec(S("DELETE FROM %1 WHERE 單號 IN (SELECT 單號 FROM %2 WHERE 發票號碼 = 'AB00000002')")
                 .arg(kCustomerSide.registerLineTable(), kCustomerSide.registerTable()));
    c().exec(S("UPDATE %1 SET 產品名稱 = NULL").arg(kCustomerSide.registerLineTable()));
    open();
    ui::click(tool("edit"));
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    const QStringList both{S("AB00000001"), S("AB00000002")};
    const struct {
        int option;
        const char* typed;
        QStringList listed;
    } cases[] = {{3, "", {S("AB00000001")}}, {4, "", {S("AB00000001")}}, {1, "", both}, {2, "", both}, {3, "P01", {S("AB00000001")}}, {4, "ZZZ", {}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.option) + " " + k.typed);
        ui::click(button("scmd查詢條件"));
        ui::click(ui::find<QRadioButton>(form, QStringLiteral("sopt查詢條件(%1)").arg(k.option)));
        ui::retype(edit("txt查詢內容(0)"), S(k.typed));
        ui::click(button("scmd確定"));
        QStringList listed;
        for (int r = 1; r <= g->dataRows(); ++r) listed << g->textMatrix(r, 0);
        EXPECT_EQ(listed, k.listed);
    }
}

TEST_F(OutputRegisterTest, HandOverToInvoiceIssuing)
{
    addBooklet(c(), S("1131112"), S("AB12345600"));
    DocumentModel d;
    d.header[S("發票號碼")] = S("AB12345678");
    d.header[S("單別")] = S("銷貨");
    d.header[S("發票日期")] = S("1131105");
    d.header[S("發票月份")] = S("1131112");
    d.header[S("客戶代號")] = S("C01");
    for (int i = 1; i <= 8; ++i)
        d.addLine({{S("產品代號"), S("P%1").arg(i)}, {S("產品名稱"), S("品%1").arg(i)}, {S("數量"), i}, {S("單位"), S("令")}, {S("單價"), 10},
                   {S("金額"), 10 * i}});
    SaveRegisterEntry(c(), kCustomerSide, d);
    open();
    ui::click(tool("edit"));
    EditLogin([&](LoginSettings& s) { s.rights.eInvoice = S("2"); });
    ui::click(button("scmd發票"));
    EXPECT_EQ(rec.lastText(), S("你的權限無法使用該項功能!"));
    EditLogin([&](LoginSettings& s) { s.rights.eInvoice = S("1"); });
    rec.clear();
    ui::click(button("scmd發票"));
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("只能將前六筆銷項明細資料轉入發票列印作業!"));
    frm發票列印作業* issuing = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<frm發票列印作業*>(w)) issuing = f;
    ASSERT_TRUE(issuing);
    QApplication::setActiveWindow(issuing);
    ui::settle();
    EXPECT_EQ(ui::find<QLineEdit>(issuing, S("txt發票號碼"))->text(), S("AB12345678"));
    EXPECT_EQ(ui::find<QLineEdit>(issuing, S("txt客戶代號"))->text(), S("C01"));
    SheetGrid* lines = ui::find<SheetGrid>(issuing, S("fml明細"));
    EXPECT_EQ(lines->lineCount(), 6);
    EXPECT_EQ(lines->textRC(6, 2), S("品6"));
    EXPECT_EQ(ui::find<QLabel>(issuing, S("lbl合計"))->text(), S("210"));
    // Saved there, it is issued: a second hand-over shows the issued invoice.
    rec.clear();
    rec.answer(msg::Answer::Ok);
    rec.answer(msg::Answer::No);
    QApplication::setActiveWindow(issuing);
    ui::key(issuing, Qt::Key_F8);
    EXPECT_EQ(scalarText(c(), "SELECT 總計 FROM 發票列印作業 WHERE 發票號碼 = 'AB12345678'"), S("221"));
    rec.clear();
    ui::click(button("scmd發票"));
    ui::settle();
    EXPECT_FALSE(rec.contains(S("只能將前六筆銷項明細資料轉入發票列印作業!")));
    EXPECT_EQ(issuing->currentMode(), RecordMode::Edit);
    EXPECT_EQ(issuing->currentKey(), S("AB12345678"));
    delete issuing;
}

// A number typed by hand in the register comes over as typed and is saved under that number or not
// at all: the period's next number, taken by another workstation meanwhile, is refused as a
// duplicate (never saved under the number after it); one outside every booklet, or one of another
// period's booklet, is refused as outside the period the invoice is given, and that other period
// typed in takes it.
TEST_F(OutputRegisterTest, AHandedOverNumberIsSavedAsTypedOrRefused)
{
    addBooklet(c(), S("1131112"), S("AB12345600"));
    addBooklet(c(), S("1130910"), S("CD00000000"));
    const struct {
        const char* number;
        bool takenMeanwhile;
        const char* refusal;
        const char* period;   // typed in after the refusal; nullptr: none
    } cases[] = {
        {"AB12345600", true, "發票號碼重複!", nullptr},
        {"ZZ00000001", false, "發票號碼「ZZ00000001」不在發票月份「1131112」的發票號碼範圍內!", nullptr},
        {"CD00000010", false, "發票號碼「CD00000010」不在發票月份「1131112」的發票號碼範圍內!", "1130910"},
    };
    for (const auto& k : cases) saveEntry(c(), kCustomerSide, k.number, "銷貨", "C01", {"P01"}, 100);
    EditLogin([&](LoginSettings& s) { s.rights.eInvoice = S("1"); });
    open();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.number);
        ui::click(tool("edit"));
        const QString key = scalarText(c(), "SELECT 單號 FROM 銷項發票資料 WHERE 發票號碼 = ?", {S(k.number)});
        rf()->OpenRecordForEdit(key);
        ui::settle();
        ASSERT_EQ(edit("txt發票號碼")->text(), S(k.number));
        rec.clear();
        ui::click(button("scmd發票"));
        ui::settle();
        frm發票列印作業* issuing = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<frm發票列印作業*>(w)) issuing = f;
        ASSERT_TRUE(issuing);
        QApplication::setActiveWindow(issuing);
        ui::settle();
        ASSERT_EQ(issuing->currentMode(), RecordMode::Add);
        ASSERT_EQ(ui::find<QLineEdit>(issuing, S("txt發票號碼"))->text(), S(k.number));
        if (k.takenMeanwhile) SaveInvoice(c(), invoiceModel({{S("品名"), 1, 100}}, S(k.number)));
        const QString before = test::DumpDatabase(c());
        rec.clear();
        rec.answer(msg::Answer::Ok);
        rec.answer(msg::Answer::No);   // no print, were it saved
        ui::key(issuing, Qt::Key_F8);
        EXPECT_TRUE(rec.contains(S(k.refusal))) << rec.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(test::DumpDatabase(c()), before);
        EXPECT_EQ(issuing->currentMode(), RecordMode::Add);
        if (k.period) {
            ui::retype(ui::find<QLineEdit>(issuing, S("txt發票月份")), S(k.period));
            rec.clear();
            rec.answer(msg::Answer::Ok);
            rec.answer(msg::Answer::Ok);
            rec.answer(msg::Answer::No);   // no print
            ui::key(issuing, Qt::Key_F8);
            EXPECT_TRUE(rec.contains(S("資料儲存完畢!"))) << rec.texts().join(S(" | ")).toStdString();
            EXPECT_EQ(scalarText(c(), "SELECT 發票月份 FROM 發票列印作業 WHERE 發票號碼 = ?", {S(k.number)}), S(k.period));
        }
        EXPECT_EQ(scalarText(c(), "SELECT COUNT(*) FROM 發票列印作業 WHERE 發票號碼 = ?", {S(k.number)}), k.takenMeanwhile || k.period ? S("1") : S("0"));
        delete issuing;
        QApplication::setActiveWindow(form);
        ui::settle();
    }
    EXPECT_EQ(scalarText(c(), "SELECT COUNT(*) FROM 發票列印作業"), S("2"));
}

// The hand-over is offered while an entry is shown: not once the last entry is deleted and the
// register is empty, nor over the locked page of an entry deleted at another workstation.
TEST_F(OutputRegisterTest, TheHandOverIsOfferedOnlyWhileAnEntryIsShown)
{
    saveEntry(c(), kCustomerSide, "AB12345678", "銷貨", "C01", {"P01"}, 10);
    open();
    ui::click(tool("edit"));
    ASSERT_TRUE(button("scmd發票")->isEnabled());
    rec.clear();
    ui::click(tool("del"));
    ui::settle();
    ASSERT_EQ(scalarText(c(), "SELECT COUNT(*) FROM 銷項發票資料"), S("0"));
    EXPECT_TRUE(rec.contains(S("資料庫無任何資料, 請先新增資料!")));
    EXPECT_FALSE(button("scmd發票")->isEnabled());

    saveEntry(c(), kCustomerSide, "AB12345679", "銷貨", "C01", {"P01"}, 10);
    ui::click(tool("edit"));
    ASSERT_TRUE(button("scmd發票")->isEnabled());
    c().exec(S("DELETE FROM 銷項發票明細"));
    c().exec(S("DELETE FROM 銷項發票資料"));
    rec.clear();
    ui::click(tool("reload"));
    ui::settle();
    EXPECT_TRUE(rec.contains(S("依單號顯示資料發生錯誤!")));
    EXPECT_FALSE(button("scmd發票")->isEnabled());
}

// An entry deleted at another workstation while it is shown: the hand-over shows it again, which
// fails and says so, and opens no issuing window.
TEST_F(OutputRegisterTest, TheHandOverOfAnEntryDeletedMeanwhileOpensNoIssuingWindow)
{
    saveEntry(c(), kCustomerSide, "AB12345679", "銷貨", "C01", {"P01"}, 10);
    EditLogin([&](LoginSettings& s) { s.rights.eInvoice = S("1"); });
    open();
    ui::click(tool("edit"));
    ASSERT_TRUE(button("scmd發票")->isEnabled());
    c().exec(S("DELETE FROM 銷項發票明細"));
    c().exec(S("DELETE FROM 銷項發票資料"));
    rec.clear();
    ui::click(button("scmd發票"));
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("依單號顯示資料發生錯誤!")});
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(dynamic_cast<frm發票列印作業*>(w)) << "an issuing window was opened";
        if (auto* f = dynamic_cast<frm發票列印作業*>(w)) delete f;
    }
    EXPECT_FALSE(button("scmd發票")->isEnabled());
}

// What is pressed while the listing is made (預覽列印 again, 離開) is dropped: one report, and the
// window stays open on its print page.
TEST_F(InputRegisterTest, InputQueuedWhileTheListingIsMadeIsDropped)
{
    open();
    ui::retype(edit("txt發票號碼"), S("XY00000001"));
    enterIn(edit("txt廠商代號"), S("V01"));
    typeCell(1, 1, S("P01"));
    typeCell(1, 3, S("3"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    const Case cases[] = {
        {"預覽列印 again", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("ssc預覽列印"))); }},
        {"離開", [](QWidget* f) { ui::queueClick(ui::find<QToolButton>(f, S("exit"))); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (!form) open();
        ReportCapture cap;
        key(Qt::Key_F4);
        k.queue(form);
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(cap.count(), 1);
        key(Qt::Key_Escape);
        ui::settle();
    }
}

TEST_F(InputRegisterTest, VendorSideAndTheListing)
{
    open();
    EXPECT_EQ(form->windowTitle(), S("進項發票作業"));
    EXPECT_EQ(combo("cbo單別")->currentText(), S("進貨"));
    ui::retype(edit("txt發票號碼"), S("XY00000001"));
    enterIn(edit("txt廠商代號"), S("YF"));
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
    typeCell(1, 1, S("P01"));
    EXPECT_EQ(grid()->textRC(1, 5), S("1000"));   // the purchase list price
    typeCell(1, 3, S("3"));
    EXPECT_EQ(edit("txt總計")->text(), S("3150"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    key(Qt::Key_F1);
    ui::retype(edit("txt發票號碼"), S("XY00000001"));
    combo("cbo單別")->setCurrentIndex(1);
    enterIn(edit("txt廠商代號"), S("V01"));
    typeCell(1, 1, S("P01"));
    typeCell(1, 3, S("1"));
    key(Qt::Key_F8);
    EXPECT_EQ(scalarText(c(), "SELECT 進項數量 FROM 進項發票明細 WHERE 單號 = 'XY00000001進貨折讓'"), S("-1"));
    // The listing of the print page: the allowance negative, the totals those of the register.
    setCompany(c(), S("好紙"));
    ReportCapture cap;
    key(Qt::Key_F4);
    EXPECT_EQ(edit("txt列印範圍(3)")->text(), QString(19, QLatin1Char('z')));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt進項發票明細表"));
    EXPECT_EQ(doc.texts(S("txt合計")), QStringList({S("3,000"), S("-1,000")}));
    EXPECT_EQ(doc.texts(S("txt總計_S")), QStringList({S("2,100")}));
    EXPECT_EQ(doc.pages[0].text(S("txt公司名稱")), S("好紙"));
    // Purchases only, and a selection without rows.
    ui::click(ui::find<QRadioButton>(form, S("sopt單別(0)")));
    ASSERT_TRUE(ui::find<QRadioButton>(form, S("sopt單別(0)"))->isChecked());
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(cap.last().doc.texts(S("txt總計_S")), QStringList({S("3,150")}));
    // An empty end date lists every later invoice and heads the listing with 999/99/99; the unit
    // beside the quantity total is the last line's.
    edit("txt列印範圍(1)")->clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 3);
    EXPECT_EQ(cap.last().doc.pages[0].text(S("txt代號2")), S("999/99/99"));
    EXPECT_EQ(cap.last().doc.texts(S("Field1")), QStringList{S("令")});
    ui::retype(edit("txt列印範圍(5)"), S("V99"));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(cap.count(), 3);
}

// An input invoice shows in the window the figures the registers print for it: its net, its tax
// typed by hand (not the net's 5 %) and its total, also with a line lacking its price; the
// allowance of the same number likewise. The per-invoice register adds the allowance as stored,
// the line register and the listing take it off.
TEST_F(InputRegisterTest, AnEntryShowsTheFiguresTheRegistersPrintForIt)
{
    saveEntry(c(), kVendorSide, "XY00000001", "進貨", "V01", {"P01", "P01"}, 1000);
    c().exec(S("UPDATE 進項發票明細 SET 單價 = NULL, 金額 = 3 WHERE 單號 = 'XY00000001進貨' AND 序 = 2"));
    c().exec(S("UPDATE 進項發票資料 SET 合計 = 1003, 稅額 = 49, 總計 = 1052 WHERE 單號 = 'XY00000001進貨'"));
    saveEntry(c(), kVendorSide, "XY00000001", "進貨折讓", "V01", {"P01"}, 100, "1131120");
    c().exec(S("UPDATE 進項發票資料 SET 合計 = 100, 稅額 = 5, 總計 = 105 WHERE 單號 = 'XY00000001進貨折讓'"));
    open();
    ui::click(tool("edit"));
    const std::pair<const char*, QStringList> shown[] = {{"進貨折讓", {S("100"), S("5"), S("105")}},
                                                         {"進貨", {S("1003"), S("49"), S("1052")}}};
    for (const auto& [kind, figures] : shown) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(combo("cbo單別")->currentText(), S(kind));
        EXPECT_EQ((QStringList{edit("txt合計")->text(), edit("txt稅額")->text(), edit("txt總計")->text()}), figures);
        ui::click(tool("previous"));
    }
    PrintRequest november{.rptDateFrom = S("1131101"), .rptDateTo = S("1131130")};
    const report::Document perInvoice = rpt進項稅額表(november).run();
    EXPECT_EQ(perInvoice.texts(S("txt合計")), QStringList({S("1,003"), S("100")}));
    EXPECT_EQ(perInvoice.texts(S("txt稅額")), QStringList({S("49"), S("5")}));
    EXPECT_EQ(perInvoice.texts(S("txt總計")), QStringList({S("1,052"), S("105")}));
    EXPECT_EQ(perInvoice.texts(S("txt筆數")), QStringList{S("2")});
    EXPECT_EQ(perInvoice.texts(S("txt合計_S")), QStringList{S("1,103")});
    const report::Document lines = rpt進項稅額表1(november).run();
    EXPECT_EQ(lines.texts(S("txt金額")), QStringList({S("1,000"), S("3"), S("-100")}));
    EXPECT_EQ(lines.texts(S("txt合計")), QStringList{S("903")});
    EXPECT_EQ(lines.texts(S("txt筆數")), QStringList{S("3")});
    november.rptTo = S("zzzzzzzzzzzzzzzzzzz");
    november.rptFilter4 = S("zzzzzzzzzz");
    const report::Document listing = rpt進項發票明細表(november).run();
    EXPECT_EQ(listing.texts(S("txt合計")), QStringList({S("1,003"), S("-100")}));
    EXPECT_EQ(listing.texts(S("txt稅額")), QStringList({S("49"), S("-5")}));
    EXPECT_EQ(listing.texts(S("txt合計_S")), QStringList{S("903")});
    EXPECT_EQ(listing.texts(S("txt稅額_S")), QStringList{S("44")});
    EXPECT_EQ(listing.texts(S("txt總計_S")), QStringList{S("947")});
}

TEST_F(InputRegisterTest, EditNavigateQueryAndDeleteShowTheStoredVendorName)
{
    saveEntry(c(), kVendorSide, "XY00000001", "進貨", "V01", {"P01"}, 100, "1131105", S("舊名"));
    saveEntry(c(), kVendorSide, "XY00000002", "進貨", "V01", {"P01"}, 100, "1131101", S("舊名"));
    open();
    ui::click(tool("edit"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("XY00000001"));
    // The name stored with the entry, not the vendor master's 永豐.
    EXPECT_EQ(label(S("lbl廠商簡稱"))->text(), S("舊名"));
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("XY00000002"));
    ui::click(tool("previous"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在第一筆!"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("XY00000002"));
    ui::click(tool("next"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("XY00000001"));
    // An edit keeping its number is shown again as stored, the cursor in the invoice date.
    ui::commitText(edit("txt備註"), S("補"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt發票日期"));
    EXPECT_EQ(edit("txt備註")->text(), S("補"));
    EXPECT_EQ(scalarText(c(), "SELECT 備註 FROM 進項發票資料 WHERE 單號 = 'XY00000001進貨'"), S("補"));
    EXPECT_EQ(label(S("lbl廠商簡稱"))->text(), S("舊名"));
    // The query page: letters typed into the condition become upper case.
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    EXPECT_EQ(g->dataRows(), 2);
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(2)")));
    QTest::keyClicks(rf()->queryText(), S("v0"));
    EXPECT_EQ(rf()->queryText()->text(), S("V0"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    ASSERT_EQ(g->dataRows(), 2);
    EXPECT_EQ(g->textMatrix(1, 4), S("舊名"));
    g->setRow(2);
    ui::click(ui::find<QPushButton>(form, S("scmd看此資料")));
    EXPECT_EQ(rf()->currentKey(), S("XY00000002進貨"));
    // The print page starts from every kind each time; 列印單筆 is chosen.
    ui::click(tool("print"));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt條件設定(0)"))->isChecked());
    ui::click(ui::find<QRadioButton>(form, S("sopt單別(1)")));
    ui::click(ui::find<QPushButton>(form, S("ssc回前畫面_列印")));
    ui::click(tool("print"));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt單別(2)"))->isChecked());
    ui::click(tool("edit"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("資料刪除完畢!"));
    EXPECT_EQ(count("進項發票資料"), 1);
    EXPECT_EQ(count("進項發票明細"), 1);
}

TEST_F(OutputRegisterTest, AnEntryWhoseCustomerHasGoneKeepsItsCustomer) { expectAnEntryWhosePartyHasGoneKeepsItsParty(kCustomerSide, "C01"); }
TEST_F(InputRegisterTest, AnEntryWhoseVendorHasGoneKeepsItsVendor) { expectAnEntryWhosePartyHasGoneKeepsItsParty(kVendorSide, "V01"); }


TEST_F(OutputRegisterTest, AStoredKindTheListLacksShowsAsStored) { expectAStoredKindTheListLacksShowsAsStored(kCustomerSide, "C01"); }
TEST_F(InputRegisterTest, AStoredKindTheListLacksShowsAsStored) { expectAStoredKindTheListLacksShowsAsStored(kVendorSide, "V01"); }

TEST_F(OutputRegisterTest, NoEntryShownTakesTheFirstKind) { expectNoEntryShownTakesTheFirstKind(kCustomerSide, "C01"); }
TEST_F(InputRegisterTest, NoEntryShownTakesTheFirstKind) { expectNoEntryShownTakesTheFirstKind(kVendorSide, "V01"); }

TEST_F(OutputRegisterTest, AStepAtAnEndClosesTheOpenedNumber)
{
    saveEntry(c(), kCustomerSide, "AB12345678", "銷貨", "C01", {"P01"}, 10);
    open();
    expectAStepAtAnEndClosesTheOpenedNumber("txt發票號碼", "確定修改發票號碼?");
}
TEST_F(InputRegisterTest, AStepAtAnEndClosesTheOpenedNumber)
{
    saveEntry(c(), kVendorSide, "AB12345678", "進貨", "V01", {"P01"}, 10);
    open();
    expectAStepAtAnEndClosesTheOpenedNumber("txt發票號碼", "確定修改發票號碼?");
}

TEST_F(OutputRegisterTest, TheUnitColumnKeepsTheLookupButtonAsItWas) { expectTheUnitColumnKeepsTheLookupButtonAsItWas(); }
TEST_F(OutputRegisterTest, TheUnitListOffersTheCellsUnitThenEveryUnit)
{
    expectTheUnitListOffersTheCellsUnitThenEveryUnit("txt客戶代號", "C01", "銷項發票明細");
}
TEST_F(InputRegisterTest, TheUnitListOffersTheCellsUnitThenEveryUnit)
{
    expectTheUnitListOffersTheCellsUnitThenEveryUnit("txt廠商代號", "V01", "進項發票明細");
}
TEST_F(InputRegisterTest, TheUnitColumnKeepsTheLookupButtonAsItWas) { expectTheUnitColumnKeepsTheLookupButtonAsItWas(); }
TEST_F(OutputRegisterTest, ACustomerTakenAfterTheLinesTaxesThemAtItsRate)
{
    addCustomer(c(), S("C02"), S("中華"), S("外稅"), S("ZH"));
    expectAPartyTakenAfterTheLinesTaxesThemAtItsRate(kCustomerSide, "txt客戶代號", "scmd客戶代號", "frm客戶輔助視窗", "C02");
}
TEST_F(InputRegisterTest, AVendorTakenAfterTheLinesTaxesThemAtItsRate)
{
    addVendor(c(), S("V02"), S("華紙"), S("HZ"));
    expectAPartyTakenAfterTheLinesTaxesThemAtItsRate(kVendorSide, "txt廠商代號", "scmd廠商代號", "frm廠商輔助視窗", "V02");
}
TEST_F(OutputRegisterTest, F9OnAFilledLinePicksAnotherProduct) { expectF9OnAFilledLinePicksAnotherProduct(kCustomerSide); }
TEST_F(InputRegisterTest, F9OnAFilledLinePicksAnotherProduct) { expectF9OnAFilledLinePicksAnotherProduct(kVendorSide); }
TEST_F(OutputRegisterTest, EnterReachesTheCustomer) { expectEnterReachesTheParty("txt客戶代號", "scmd客戶代號", "dt", "C01"); }
TEST_F(InputRegisterTest, EnterReachesTheVendor) { expectEnterReachesTheParty("txt廠商代號", "scmd廠商代號", "yf", "V01"); }
TEST_F(OutputRegisterTest, AnOverLongQuantityOrPriceLeavesTheAmount) { expectAnOverLongFigureLeavesTheAmount("txt客戶代號", "C01"); }
TEST_F(InputRegisterTest, AnOverLongQuantityOrPriceLeavesTheAmount) { expectAnOverLongFigureLeavesTheAmount("txt廠商代號", "V01"); }

TEST_F(OutputRegisterTest, TheLineSheetTakesEachKeyAsItsColumnHasIt) { expectTheLineSheetKeys(19, "1250", "2500"); }
TEST_F(InputRegisterTest, TheLineSheetTakesEachKeyAsItsColumnHasIt) { expectTheLineSheetKeys(20, "1000", "2000"); }

// The print key's tip names no key in either register, although F4 opens the print page.
TEST_F(OutputRegisterTest, ThePrintKeysTipNamesNoKey)
{
    open();
    EXPECT_EQ(tool("print")->toolTip(), S("列印"));
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
}

TEST_F(InputRegisterTest, ThePrintKeysTipNamesNoKey)
{
    open();
    EXPECT_EQ(tool("print")->toolTip(), S("列印"));
}

// The output register writes 新增 and 修改 without the blanks the input register puts around
// them; both put them around 第一筆.
TEST_F(OutputRegisterTest, TheToolbarKeysReadAsEachRegisterWritesThem)
{
    open();
    frm進項發票作業 input;
    input.show();
    ui::settle();
    const struct {
        const char *key, *output, *input, *tip;
    } keys[] = {{"add", "新增", "新增  ", "新增(F1)"},
                {"edit", "修改", "修改  ", "修改"},
                {"first", "  第一筆  ", "  第一筆  ", "第一筆(Ctrl-Home)"},
                {"last", "最末筆", "最末筆", "最末筆(Ctrl-End)"}};
    for (const auto& k : keys) {
        EXPECT_EQ(tool(k.key)->text(), S(k.output)) << k.key;
        EXPECT_EQ(tool(k.key)->toolTip(), S(k.tip)) << k.key;
        auto* other = ui::find<QToolButton>(&input, S(k.key));
        EXPECT_EQ(other->text(), S(k.input)) << k.key;
        EXPECT_EQ(other->toolTip(), S(k.tip)) << k.key;
    }
}

TEST_F(OutputRegisterTest, ThePrintPageInvoiceNumberBoundsTakeLettersAsTyped)
{
    expectTheInvoiceNumberBoundsTakeLettersAsTyped(kCustomerSide, "銷貨", "C01");
}
TEST_F(InputRegisterTest, ThePrintPageInvoiceNumberBoundsTakeLettersAsTyped)
{
    expectTheInvoiceNumberBoundsTakeLettersAsTyped(kVendorSide, "進貨", "V01");
}

// The listing of the print page takes both ends of each range and nothing beside them: an empty
// end date, end code or end number reaches every later one; the name and the customer's code or
// short name are found anywhere in them, and the kind takes its own entries alone.
TEST_F(OutputRegisterTest, TheListingTakesBothEndsOfEachRange)
{
    saveEntry(c(), kCustomerSide, "AB00000001", "銷貨", "C01", {"P01"}, 100, "1131031", S("大同"));
    saveEntry(c(), kCustomerSide, "AB00000002", "銷貨", "C01", {"P02", "P05"}, 100, "1131101", S("大同"));
    saveEntry(c(), kCustomerSide, "AB00000003", "銷貨折讓", "C01", {"P03"}, 100, "1131130", S("大同"));
    saveEntry(c(), kCustomerSide, "AB00000004", "銷貨", "C01", {"P04"}, 100, "1131201", S("大同"));
    open();
    key(Qt::Key_F4);
    const struct {
        const char* boxes[8];   // 日期 from, to, 代號 from, to, 名稱, 客戶, 發票號碼 from, to
        int kind;               // 0 銷貨, 1 銷貨折讓, 2 全部
        QStringList products;   // none: nothing to print
    } cases[] = {
        {{"1131101", "1131130", "", "", "", "", "", ""}, 2, {S("P02"), S("P05"), S("P03")}},
        {{"1131101", "", "", "", "", "", "", ""}, 2, {S("P02"), S("P05"), S("P03"), S("P04")}},
        {{"", "1131101", "", "", "", "", "", ""}, 2, {S("P01"), S("P02"), S("P05")}},
        {{"", "", "P02", "P02", "", "", "", ""}, 2, {S("P02")}},
        {{"", "", "P03", "", "", "", "", ""}, 2, {S("P05"), S("P03"), S("P04")}},
        {{"", "", "", "", "P03", "", "", ""}, 2, {S("P03")}},
        {{"", "", "", "", "", "", "AB00000002", "AB00000003"}, 2, {S("P02"), S("P05"), S("P03")}},
        {{"", "", "", "", "", "", "AB00000003", ""}, 2, {S("P03"), S("P04")}},
        {{"", "", "", "", "", "", "", ""}, 1, {S("P03")}},
        {{"", "", "", "", "", "C0", "", ""}, 1, {S("P03")}},
        {{"", "", "", "", "", "大同", "", ""}, 0, {S("P01"), S("P02"), S("P05"), S("P04")}},
        {{"", "", "", "", "", "C02", "", ""}, 2, {}},
    };
    ReportCapture cap;
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.boxes[0]) + "～" + k.boxes[1] + " " + k.boxes[2] + "～" + k.boxes[3] + " " + k.boxes[6] + "～" + k.boxes[7]);
        for (int i = 0; i < 8; ++i) ui::find<QLineEdit>(form, QStringLiteral("txt列印範圍(%1)").arg(i))->setText(S(k.boxes[i]));
        ui::click(ui::find<QRadioButton>(form, QStringLiteral("sopt單別(%1)").arg(k.kind)));
        cap.clear();
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        if (k.products.isEmpty()) {
            EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
            EXPECT_TRUE(cap.empty());
            continue;
        }
        ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
        EXPECT_EQ(cap.last().doc.texts(S("txt產品代號")), k.products);
    }
}

TEST_F(OutputRegisterTest, ThePrintPageChoosesNoRangeAndKeepsItsKind)
{
    open();
    key(Qt::Key_F4);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ui::find<QRadioButton>(form, S("sopt條件設定(%1)").arg(i))->isChecked()) << i;
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt單別(2)"))->isChecked());
    ui::click(ui::find<QRadioButton>(form, S("sopt單別(1)")));
    ui::commitText(edit("txt列印範圍(4)"), S("紙"));
    ui::click(ui::find<QPushButton>(form, S("ssc回前畫面_列印")));
    ui::click(tool("print"));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt單別(1)"))->isChecked());
    EXPECT_EQ(edit("txt列印範圍(4)")->text(), S(""));
    EXPECT_EQ(edit("txt列印範圍(3)")->text(), QString(19, QLatin1Char('z')));
}

// ---- allowances ------------------------------------------------------------------------------------------

class AllowanceWindowTest : public WindowTest<frm進項折讓作業> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        addVendor(c(), S("V10"), S("華紙"));
        // Invoices large enough for the allowances made against them.
        saveEntry(c(), kVendorSide, "AB12340001", "進貨", "V01", {"P01", "P02", "P03"}, 1000);
        saveEntry(c(), kVendorSide, "AB12340001", "進貨折讓", "V01", {"P09"}, 1000);
        saveEntry(c(), kVendorSide, "AB12340002", "進貨", "V10", {"P04"}, 1000);
    }
};

TEST_F(AllowanceWindowTest, LinesFromTheInvoicesAmountsAndTheSave)
{
    open();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt單號")->text(), S("113110001"));   // offered as add mode starts
    EXPECT_EQ(edit("txt作業日期")->text(), S("1131115"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt廠商代號"));
    enterIn(edit("txt廠商代號"), S("V01"));
    // A typed invoice number brings the invoice's lines (the allowance entry of that number left out).
    typeCell(1, 1, S("ab12340001"));
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->textRC(1, 1), S("AB12340001"));
    EXPECT_EQ(grid()->textRC(3, 4), S("P03"));
    EXPECT_EQ(grid()->textRC(2, 2), S("1131112"));
    typeCell(1, 6, S("3"));
    typeCell(1, 7, S("333.5"));
    EXPECT_EQ(grid()->textRC(1, 8), S("1001"));
    EXPECT_EQ(grid()->textRC(1, 9), S("50"));
    EXPECT_EQ(grid()->textRC(1, 10), S("1051"));
    typeCell(2, 8, S("1000"));
    typeCell(2, 9, S("49"));
    EXPECT_EQ(grid()->textRC(2, 10), S("1049"));
    EXPECT_EQ(edit("txt合計")->text(), S("2001"));
    EXPECT_EQ(edit("txt稅額")->text(), S("99"));
    EXPECT_EQ(edit("txt總計")->text(), S("2100"));
    // An invoice number of another vendor brings nothing; eleven characters are refused.
    typeCell(4, 1, S("AB12340002"));
    EXPECT_EQ(grid()->lineCount(), 4);
    EXPECT_EQ(grid()->textRC(5, 1), S(""));
    grid()->setActiveCell(5, 1);
    grid()->beginEdit();
    grid()->editor()->setText(S("AB123400011"));
    EXPECT_FALSE(grid()->endEdit());
    EXPECT_EQ(rec.lastText(), S("最多只可輸入10個字元!"));
    grid()->cancelEdit();
    grid()->setActiveCell(4, 1);
    ui::click(button("cmd刪除"));
    grid()->setActiveCell(3, 1);
    ui::click(button("cmd刪除"));
    EXPECT_EQ(grid()->lineCount(), 2);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt單號")->text(), S("113110001"));
    const db::Row h = c().query(S("SELECT 廠商代號, 廠商簡稱, 合計, 稅額, 總計 FROM 進項折讓資料"))[0];
    EXPECT_EQ(h.text(1), S("永豐"));
    EXPECT_EQ(h.number(2), 2001);
    EXPECT_EQ(h.number(4), 2100);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進項折讓明細 WHERE 單號 = '113110001'")).toInt(), 2);

    // A date that is no day is refused; an edit renumbers after the question.
    ui::retype(edit("txt作業日期"), S("1131301"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("「作業日期」日期輸入錯誤!"));
    ui::retype(edit("txt作業日期"), S("1131120"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt單號"), Qt::LeftButton);
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("確定修改流水單號?"));
    ui::retype(edit("txt單號"), S("113110005"));
    key(Qt::Key_F8);
    EXPECT_EQ(rf()->currentKey(), S("113110005"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進項折讓明細 WHERE 單號 = '113110005'")).toInt(), 2);
    // No to the update's question writes nothing.
    ui::retype(edit("txt作業日期"), S("1131125"));
    grid()->setActiveCell(1, 1);
    ui::click(button("cmd刪除"));
    const QString kept = test::DumpDatabase(c());
    rec.clear();
    rec.answer(msg::Answer::No);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("確定更新此筆資料?")});
    EXPECT_EQ(rec.lastTitle(), S("詢問"));
    EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
    EXPECT_EQ(test::DumpDatabase(c()), kept);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    key(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_EQ(count("進項折讓資料"), 0);
    EXPECT_EQ(count("進項折讓明細"), 0);
}

// The save's and the delete's own messages; a vendor code never confirmed and an empty date are
// saved empty; an emptied number is drawn at the save.
TEST_F(AllowanceWindowTest, TheSaveAndDeleteMessagesAndWhatIsSavedEmpty)
{
    open();
    edit("txt廠商代號")->setText(S("V01"));   // never confirmed: no name beside it
    edit("txt作業日期")->clear();
    edit("txt單號")->clear();
    typeCell(1, 6, S("2"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    const db::Row h = c().query(S("SELECT 單號, 作業日期, 廠商代號, 廠商簡稱 FROM 進項折讓資料"))[0];
    EXPECT_FALSE(h.text(0).trimmed().isEmpty());
    EXPECT_EQ(h.text(1) + h.text(2) + h.text(3), S(""));
    EXPECT_EQ(c().scalar(S("SELECT 單價 FROM 進項折讓明細")).toDouble(), 0.0);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    ASSERT_GE(rec.texts().size(), 2);
    EXPECT_EQ(rec.texts()[0], S("確定要刪除此筆資料?"));
    EXPECT_EQ(rec.all()[0].title, S("刪除詢問"));
    EXPECT_EQ(rec.all()[0].buttons, msg::Buttons::YesNo);
    EXPECT_EQ(rec.texts()[1], S("資料刪除完畢!"));
    EXPECT_EQ(rec.all()[1].title, S("資料刪除"));
    EXPECT_EQ(rec.all()[1].icon, msg::Icon::Information);
    EXPECT_EQ(count("進項折讓資料"), 0);
    EXPECT_EQ(count("進項折讓明細"), 0);
}

// A stored allowance whose number was unlocked and emptied is refused: the save would store it
// under no number, where neither the window nor a listing finds it again.
TEST_F(AllowanceWindowTest, AnEmptiedNumberOfAStoredAllowanceIsRefused)
{
    open();
    enterIn(edit("txt廠商代號"), S("V01"));
    typeCell(1, 1, S("AB12340001"));
    key(Qt::Key_F8);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt單號"), Qt::LeftButton);
    ui::settle();
    ui::retype(edit("txt單號"), S(""));
    const QString kept = test::DumpDatabase(c());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("「單號」欄位不可為空白!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt單號"));
    EXPECT_EQ(test::DumpDatabase(c()), kept);
}

TEST_F(AllowanceWindowTest, EnterInTheNetTaxesItAtFivePercent)
{
    expectEnterInTheNetTaxesIt({{"1234", "62", "1296"}, {"30", "2", "32"}, {"-100", "-5", "-105"}, {"", "0", "0"}});
}

// The header's amounts are the sums of the lines; Enter in the net taxes the net itself until a
// line changes or the allowance is saved, which bring back the sums of the lines.
TEST_F(AllowanceWindowTest, TheNetsOwnTaxLastsUntilTheLinesAreSummedAgain)
{
    open();
    enterIn(edit("txt廠商代號"), S("V01"));
    typeCell(1, 1, S("AB12340001"));
    ASSERT_EQ(grid()->lineCount(), 3);
    grid()->setActiveCell(3, 1);
    ui::click(button("cmd刪除"));
    typeCell(1, 8, S("10"));
    typeCell(2, 8, S("10"));
    const auto header = [&] { return QStringList({edit("txt合計")->text(), edit("txt稅額")->text(), edit("txt總計")->text()}); };
    EXPECT_EQ(header(), QStringList({S("20"), S("2"), S("22")}));
    ui::focus(edit("txt合計"));
    key(Qt::Key_Return);
    EXPECT_EQ(header(), QStringList({S("20"), S("1"), S("21")}));
    typeCell(2, 8, S("10"));
    EXPECT_EQ(header(), QStringList({S("20"), S("2"), S("22")}));
    ui::focus(edit("txt合計"));
    key(Qt::Key_Return);
    ASSERT_EQ(header(), QStringList({S("20"), S("1"), S("21")}));
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(header(), QStringList({S("20"), S("2"), S("22")}));
    const db::Row h = c().query(S("SELECT 合計, 稅額, 總計 FROM 進項折讓資料"))[0];
    EXPECT_EQ(QStringList({h.text(0), h.text(1), h.text(2)}), QStringList({S("20"), S("2"), S("22")}));
}

// A number changed to that of another allowance is refused under the update's title, and both
// allowances stay as they were.
TEST_F(AllowanceWindowTest, ANumberChangedToOneInUseIsRefusedUnderTheUpdatesTitle)
{
    for (const char* number : {"113110001", "113110002"}) {
        DocumentModel a;
        a.header[S("單號")] = S(number);
        a.header[S("作業日期")] = S("1131115");
        a.header[S("廠商代號")] = S("V01");
        a.addLine({{S("發票號碼"), S("AB12340001")}, {S("發票年月"), S("1131112")}, {S("產品代號"), S("P01")}, {S("折讓金額"), 10},
                   {S("營業稅額"), 1}, {S("營業金額"), 11}});
        SaveAllowance(c(), kVendorSide, a);
    }
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentKey(), S("113110002"));
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt單號"), Qt::LeftButton);
    ui::settle();
    ui::retype(edit("txt單號"), S("113110001"));
    const QString before = test::DumpDatabase(c());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(rf()->currentKey(), S("113110002"));
}

// What is pressed while the allowances are printed (預覽列印 again, 離開) is dropped: one report, and
// the window stays open on its print page.
TEST_F(AllowanceWindowTest, InputQueuedWhileTheListingIsMadeIsDropped)
{
    DocumentModel a;
    a.header[S("單號")] = S("113110001");
    a.header[S("作業日期")] = S("1131115");
    a.header[S("廠商代號")] = S("V01");
    a.addLine({{S("發票號碼"), S("AB12340001")}, {S("發票年月"), S("1131112")}, {S("產品代號"), S("P01")}, {S("折讓金額"), 10},
               {S("營業稅額"), 1}, {S("營業金額"), 11}});
    SaveAllowance(c(), kVendorSide, a);
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    const Case cases[] = {
        {"預覽列印 again", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("ssc預覽列印"))); }},
        {"離開", [](QWidget* f) { ui::queueClick(ui::find<QToolButton>(f, S("exit"))); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (!form) open();
        ReportCapture cap;
        key(Qt::Key_F4);
        ui::retype(edit("txt列印範圍(0)"), S("1131101"));
        ui::retype(edit("txt列印範圍(1)"), S("1131130"));
        rec.clear();
        k.queue(form);
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(cap.count() + rec.count(), 1) << rec.texts().join(S("|")).toStdString();
        key(Qt::Key_Escape);
        ui::settle();
    }
}

TEST_F(AllowanceWindowTest, NothingGoesBelowAnEmptyRow) { expectNothingGoesBelowAnEmptyRow(); }

TEST_F(AllowanceWindowTest, ALoadedLineKeepsItsCells) { expectALoadedLineKeepsItsCells("txt廠商代號", "V01", {2, 3, 5}); }

TEST_F(AllowanceWindowTest, TheLinesFiguresRoundAndCut) { expectAllowanceLineFigures("txt廠商代號", "V01"); }

TEST_F(AllowanceWindowTest, AnotherVendorTakenDropsTheLines) { expectAnotherPartyTakenDropsTheLines(kVendorSide, "V01", "V10"); }

TEST_F(AllowanceWindowTest, AStepAtAnEndClosesTheOpenedNumber)
{
    DocumentModel a;
    a.header[S("作業日期")] = S("1131115");
    a.header[S("廠商代號")] = S("V01");
    SaveAllowance(c(), kVendorSide, a);
    open();
    expectAStepAtAnEndClosesTheOpenedNumber("txt單號", "確定修改流水單號?");
}

// Add mode offers the next number of the month of today, whatever the months before hold; the
// save keeps the offered number, and one emptied is drawn from the month of the save, not from a
// back-dated 作業日期.
TEST_F(AllowanceWindowTest, AddModeOffersTheNextNumberOfTheMonth)
{
    auto allowance = [this](const char* number, const char* date) {
        DocumentModel a;
        a.header[S("單號")] = S(number);
        a.header[S("作業日期")] = S(date);
        a.header[S("廠商代號")] = S("V01");
        a.addLine({{S("發票號碼"), S("AB12340001")}, {S("發票年月"), S("1131112")}, {S("產品代號"), S("P01")}, {S("折讓金額"), 10},
                   {S("營業稅額"), 1}, {S("營業金額"), 11}});
        return SaveAllowance(c(), kVendorSide, a);
    };
    allowance("113100009", "1131020");
    open();
    EXPECT_EQ(edit("txt單號")->text(), S("113110001")) << "the first of the month, an earlier month's serials aside";
    allowance("113110004", "1131101");
    key(Qt::Key_F1);
    EXPECT_EQ(edit("txt單號")->text(), S("113110005"));
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{nullptr, "113110005"}, {"", "113110006"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        key(Qt::Key_F1);
        if (k.typed) ui::retype(edit("txt單號"), S(k.typed));
        ui::retype(edit("txt作業日期"), S("1131010"));
        enterIn(edit("txt廠商代號"), S("V01"));
        typeCell(1, 1, S("ab12340001"));
        typeCell(1, 8, S("100"));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
        EXPECT_EQ(rf()->currentKey(), S(k.stored));
        EXPECT_EQ(c().scalar(S("SELECT 作業日期 FROM 進項折讓資料 WHERE 單號 = ?"), {S(k.stored)}).toString(), S("1131010"));
    }
}

TEST_F(AllowanceWindowTest, ThePickerOffersTheVendorsInvoiceLines)
{
    open();
    enterIn(edit("txt廠商代號"), S("V01"));
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(1, 1);
    QStringList offered;
    ui::whenModal([&](QWidget* w) {
        auto* picker = dynamic_cast<AllowanceLinePicker*>(w);
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->request().partyCode, S("V01"));
        ResultGrid* list = picker->grid();
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) offered << list->textMatrix(r, 3);
        // Filtering by the beginning of the number, then choosing the second row with Enter.
        ui::retype(picker->filterBox(), S("AB1234"));
        QTest::keyClick(picker->filterBox(), Qt::Key_Return);
        list->setRow(2);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
    });
    key(Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(offered, QStringList({S("P01"), S("P02"), S("P03")}));
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(grid()->textRC(1, 4), S("P02"));
    EXPECT_EQ(grid()->textRC(1, 5), S("品P02"));
    EXPECT_EQ(grid()->activeCol(), 2);
    // The allowance shown is printed only once it is stored.
    ReportCapture cap;
    ui::click(tool("print"));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_TRUE(cap.empty());
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
}

// In the invoice-line pickers of both allowance windows a double click chooses nothing.
TEST_F(AllowanceWindowTest, ADoubleClickInThePickerChoosesNothing)
{
    open();
    enterIn(edit("txt廠商代號"), S("V01"));
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(1, 1);
    bool openAfter = false;
    ui::whenModal([&](QWidget* w) {
        auto* picker = dynamic_cast<AllowanceLinePicker*>(w);
        ASSERT_TRUE(picker);
        ResultGrid* list = picker->grid();
        ui::settle();
        ASSERT_GE(list->dataRows(), 1);
        const QRect cell = list->visualRect(list->model()->index(0, 0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        ui::settle();
        openAfter = picker->isVisible();
        picker->reject();
    });
    key(Qt::Key_F9);
    ui::settle();
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(grid()->textRC(1, 1), QString());
}

// F9 or 輔助(F9) on an invoice number being typed opens the picker on the typed number; closed
// without a choice, the number stays being typed and no line is made; a choice makes the one line.
TEST_F(AllowanceWindowTest, F9OnANumberBeingTypedOpensThePickerOnIt)
{
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "輔助(F9)" : "F9");
        delete form.data();
        open();
        rec.clear();
        const auto lookUp = [&] {
            if (byButton) ui::click(button("cmd輔助"));
            else QTest::keyClick(grid()->editor(), Qt::Key_F9);
        };
        enterIn(edit("txt廠商代號"), S("V01"));
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(1, 1);
        QTest::keyClicks(grid(), S("ab12"));
        ASSERT_TRUE(grid()->isEditing());
        QString searched = S("-");
        ui::whenModal([&](QWidget* w) {
            searched = test::lookupKey(w);
            test::answerLookup(w, {});
        });
        lookUp();
        ui::settle();
        ui::dropPendingModals();
        EXPECT_EQ(searched, S("AB12"));
        ASSERT_TRUE(grid()->isEditing());
        EXPECT_EQ(grid()->editor()->text(), S("AB12"));
        grid()->cancelEdit();
        EXPECT_EQ(grid()->lineCount(), 0);
        // A choice fills the line, and nothing more is looked up or loaded when the cell is left.
        QTest::keyClicks(grid(), S("ab12"));
        int shown = 0;
        ui::whenModal([&](QWidget* w) {
            ++shown;
            test::answerLookup(w, {S("AB12345678"), S("11311"), S("1131105"), S("P02"), S("品P02")});
        });
        ui::whenModal([&](QWidget* w) {
            ++shown;
            test::answerLookup(w, {});
        }, 1000);
        ASSERT_TRUE(grid()->isEditing());
        lookUp();
        ui::settle();
        QTest::keyClick(grid(), Qt::Key_Tab);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(grid()->lineCount(), 1);
        EXPECT_EQ(grid()->textRC(1, 1) + S("/") + grid()->textRC(1, 4), S("AB12345678/P02"));
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    }
}

TEST_F(AllowanceWindowTest, TheListingOfThePrintPage)
{
    ScopedToday today(QDate(2024, 11, 15));
    auto line = [](const char* number, const char* product, double quantity, double price) {
        const AllowanceAmounts a = AllowanceFromQuantity(quantity, price);
        return DocumentValues{{S("發票號碼"), S(number)}, {S("發票年月"), S("1131112")}, {S("發票日期"), S("1131105")},
                              {S("產品代號"), S(product)}, {S("產品名稱"), S("品") + S(product)}, {S("數量"), quantity},
                              {S("單價"), price}, {S("折讓金額"), a.amount}, {S("營業稅額"), a.tax}, {S("營業金額"), a.total}};
    };
    DocumentModel a;
    a.header[S("作業日期")] = S("1131115");
    a.header[S("廠商代號")] = S("V01");
    a.header[S("廠商簡稱")] = S("永豐");
    a.addLine(line("AB12340001", "P01", 3, 333.5));
    a.addLine(line("AB12340001", "P02", 1, 1000));
    const QString first = SaveAllowance(c(), kVendorSide, a);
    DocumentModel b;
    b.header[S("作業日期")] = S("1131116");
    b.header[S("廠商代號")] = S("V10");
    b.header[S("廠商簡稱")] = S("華紙");
    b.addLine(line("AB12340002", "P04", 2, 100));
    SaveAllowance(c(), kVendorSide, b);
    setCompany(c(), S("好紙"));
    open();
    ui::click(tool("edit"));
    ReportCapture cap;
    ui::click(tool("print"));
    EXPECT_EQ(edit("txt列印範圍(3)")->text(), QString(16, QLatin1Char('z')));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));   // the allowance shown: the highest number
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt進項折讓明細表"));
    EXPECT_EQ(cap.last().doc.texts(S("txt產品代號")), QStringList({S("P04")}));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    const report::Document& all = cap.last().doc;
    EXPECT_EQ(all.texts(S("txt單號")), QStringList({first, S("113110002")}));   // once per allowance
    EXPECT_EQ(all.texts(S("txt折讓金額_S")), QStringList({S("2,201")}));
    EXPECT_EQ(all.texts(S("txt營業稅額_S")), QStringList({S("110")}));
    EXPECT_EQ(all.texts(S("txt營業金額_S")), QStringList({S("2,311")}));
    ui::retype(edit("txt列印範圍(5)"), S("V1"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(cap.last().doc.texts(S("txt營業金額_S")), QStringList({S("210")}));
}

class SalesAllowanceWindowTest : public WindowTest<frm銷項折讓作業> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        addCustomer(c(), S("C02"), S("中華"));
        saveEntry(c(), kCustomerSide, "AB12340001", "銷貨", "C01", {"P01", "P02"}, 5000);
        saveEntry(c(), kCustomerSide, "AB12340001", "銷貨折讓", "C01", {"P09"}, 5000);
        saveEntry(c(), kCustomerSide, "AB12340002", "銷貨", "C02", {"P04"}, 5000);
    }
    QRadioButton* option(const QString& name) { return ui::find<QRadioButton>(form, name); }
};

// Another workstation saves an allowance while this one is in add mode: the number offered when add
// mode began is then refused with "單號重複!" and nothing is written; an emptied number box takes the
// next free number at the save, never the other's; a typed number another saved is refused likewise,
// and another number typed then goes through.
TEST_F(SalesAllowanceWindowTest, ANumberAnotherWorkstationSavedFirstIsNeverTakenTwice)
{
    const auto typeAnAllowance = [&] {
        key(Qt::Key_F1);
        enterIn(edit("txt客戶代號"), S("dt"));
        typeCell(1, 1, S("ab12340001"));
        ASSERT_EQ(grid()->lineCount(), 2);
    };
    const auto elsewhere = [&](const char* number) {
        c().exec(S("INSERT INTO 銷項折讓資料 (單號, 作業日期, 客戶代號, 客戶簡稱) VALUES (?, '1131115', 'C02', '中華')"), {S(number)});
    };
    open();
    typeAnAllowance();
    EXPECT_EQ(edit("txt單號")->text(), S("113110001"));
    elsewhere("113110001");
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("單號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(scalarText(c(), "SELECT COUNT(*) FROM 銷項折讓明細 WHERE 單號 = '113110001'"), S("0"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    ui::retype(edit("txt單號"), QString());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(rf()->currentKey(), S("113110002"));
    EXPECT_EQ(scalarText(c(), "SELECT 客戶代號 FROM 銷項折讓資料 WHERE 單號 = '113110001'"), S("C02"));

    typeAnAllowance();
    ui::retype(edit("txt單號"), S("113110003"));
    elsewhere("113110003");
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("單號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(scalarText(c(), "SELECT COUNT(*) FROM 銷項折讓明細 WHERE 單號 = '113110003'"), S("0"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(grid()->lineCount(), 2);
    // Typed with blanks around it, or a hand-typed number's letters in lower case, it is the same number.
    elsewhere("A11311001");
    const QString before = test::DumpDatabase(c());
    for (const char* typed : {" 113110003", "113110003 ", "a11311001", " a11311001"}) {
        SCOPED_TRACE(typed);
        ui::retype(edit("txt單號"), S(typed));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{S("單號重複!")});
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
        EXPECT_EQ(test::DumpDatabase(c()), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    }
    ui::retype(edit("txt單號"), S("113110009"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(scalarText(c(), "SELECT 客戶代號 FROM 銷項折讓資料 WHERE 單號 = '113110009'"), S("C01"));
    EXPECT_EQ(count("銷項折讓資料"), 5);
}

// The query lists an allowance without lines after those with lines, and two without lines newest
// first, on either engine. Nothing typed adds no condition: the allowances without lines are listed
// by the options on the header, not by those on the lines; a typed text finds the line that holds it.
TEST_F(SalesAllowanceWindowTest, TheQueryListsAllowancesWithoutLinesLastOnEitherEngine)
{
    for (const char* number : {"113110001", "113110002", "113110003"})
        c().exec(S("INSERT INTO 銷項折讓資料 (單號, 作業日期, 客戶代號, 客戶簡稱) VALUES (?, '1131115', 'C01', '大同')"), {S(number)});
    c().exec(S("INSERT INTO 銷項折讓明細 (單號, 序, 發票號碼, 發票年月, 發票日期, 產品代號, 產品名稱) "
               "VALUES ('113110002', 1, 'AB12340001', '1131112', '1131105', 'P01', '品P01')"));
    open();
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    const QStringList all{S("113110002"), S("113110003"), S("113110001")};
    const struct {
        int option;
        const char* typed;
        QStringList listed;
    } cases[] = {
        {5, "", all}, {2, "", all}, {0, "", {S("113110002")}}, {1, "", {S("113110002")}}, {3, "", {S("113110002")}}, {4, "", {S("113110002")}},
        {3, "P01", {S("113110002")}}, {0, "AB1234", {S("113110002")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.option) + " " + k.typed);
        ui::click(button("scmd查詢條件"));
        ui::click(option(QStringLiteral("sopt查詢條件(%1)").arg(k.option)));
        ui::retype(edit("txt查詢內容(0)"), S(k.typed));
        ui::click(button("scmd確定"));
        QStringList listed;
        for (int r = 1; r <= g->dataRows(); ++r) listed << g->textMatrix(r, 0);
        EXPECT_EQ(listed, k.listed);
    }
}

TEST_F(SalesAllowanceWindowTest, AddEditBrowseQueryPrintAndDelete)
{
    open();
    EXPECT_EQ(form->windowTitle(), S("銷項折讓作業"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt作業日期")->text(), S("1131115"));
    EXPECT_EQ(edit("txt單號")->text(), S("113110001"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt客戶代號"));
    enterIn(edit("txt客戶代號"), S("dt"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(label(S("lbl客戶簡稱"))->text(), S("大同"));
    // The invoice's sale lines come with the number; its allowance entry stays out.
    typeCell(1, 1, S("ab12340001"));
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->textRC(2, 4), S("P02"));
    typeCell(1, 6, S("3"));
    typeCell(1, 7, S("333.5"));
    EXPECT_EQ(grid()->textRC(1, 8), S("1001"));
    EXPECT_EQ(grid()->textRC(1, 9), S("50"));
    EXPECT_EQ(grid()->textRC(1, 10), S("1051"));
    typeCell(2, 8, S("1000"));
    EXPECT_EQ(grid()->textRC(2, 10), S("1050"));
    EXPECT_EQ(edit("txt合計")->text(), S("2001"));
    EXPECT_EQ(edit("txt稅額")->text(), S("100"));
    EXPECT_EQ(edit("txt總計")->text(), S("2101"));
    // F9 on the next free row offers the customer's sale lines only.
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(3, 1);
    QStringList offered;
    ui::whenModal([&](QWidget* w) {
        auto* picker = dynamic_cast<AllowanceLinePicker*>(w);
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->objectName(), S("frm銷項折讓作業輔助視窗"));
        ResultGrid* list = picker->grid();
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) offered << list->textMatrix(r, 0) + S(" ") + list->textMatrix(r, 3);
        list->setRow(2);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
    });
    key(Qt::Key_F9);
    ui::settle();
    QApplication::setActiveWindow(form);   // back from the modal picker
    EXPECT_EQ(offered, QStringList({S("AB12340001 P01"), S("AB12340001 P02")}));
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->textRC(3, 4), S("P02"));
    EXPECT_EQ(grid()->activeCol(), 2);
    grid()->setActiveCell(3, 2);
    ui::click(button("cmd刪除"));
    EXPECT_EQ(grid()->lineCount(), 2);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt單號")->text(), S("113110001"));
    const db::Row h = c().query(S("SELECT 客戶代號, 客戶簡稱, 合計, 稅額, 總計 FROM 銷項折讓資料"))[0];
    EXPECT_EQ(h.text(0), S("C01"));
    EXPECT_EQ(h.text(1), S("大同"));
    EXPECT_EQ(h.number(2), 2001);
    EXPECT_EQ(h.number(4), 2101);
    // An edit is shown again as stored, the cursor in the date.
    typeCell(2, 8, S("500"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt作業日期"));
    EXPECT_EQ(edit("txt合計")->text(), S("1501"));
    EXPECT_EQ(c().scalar(S("SELECT 合計 FROM 銷項折讓資料 WHERE 單號 = '113110001'")).toDouble(), 1501);
    // A second allowance, then browsing by number.
    key(Qt::Key_F1);
    enterIn(edit("txt客戶代號"), S("C02"));
    typeCell(1, 1, S("AB12340002"));
    typeCell(1, 8, S("10"));
    key(Qt::Key_F8);
    EXPECT_EQ(rf()->currentKey(), S("113110002"));
    ui::click(tool("first"));
    EXPECT_EQ(edit("txt單號")->text(), S("113110001"));
    EXPECT_EQ(label(S("lbl客戶簡稱"))->text(), S("大同"));
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在第一筆!"));
    ui::click(tool("next"));
    EXPECT_EQ(edit("txt單號")->text(), S("113110002"));
    ui::click(tool("next"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在最後一筆!"));
    // The query page: every line at first, the amount with tax and the key hidden; by number.
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    EXPECT_EQ(g->dataRows(), 3);
    EXPECT_EQ(g->heading(13), S("H單號"));
    EXPECT_EQ(g->colWidthTwips(12), 0);
    EXPECT_EQ(g->colWidthTwips(13), 0);
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(option(S("sopt查詢條件(5)")));
    QTest::keyClicks(rf()->queryText(), S("0001"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    ASSERT_EQ(g->dataRows(), 2);
    EXPECT_EQ(g->textMatrix(1, 0), S("113110001"));
    ui::click(ui::find<QPushButton>(form, S("scmd看此資料")));
    EXPECT_EQ(rf()->currentKey(), S("113110001"));
    // The print page: the customer button fills the name and moves on to the code range.
    setCompany(c(), S("好紙"));
    ui::click(tool("print"));
    EXPECT_TRUE(option(S("sopt單別(2)"))->isChecked());
    EXPECT_EQ(option(S("sopt單別(0)"))->text(), S("進貨"));
    EXPECT_EQ(option(S("sopt單別(1)"))->text(), S("進貨折讓"));
    EXPECT_EQ(edit("txt列印範圍(3)")->text(), QString(16, QLatin1Char('z')));
    lookups.answer(S("frm客戶輔助視窗"), customerLookupRow(c(), S("C01")));
    ui::click(button("scmd客戶"));
    EXPECT_EQ(edit("txt列印範圍(5)")->text(), S("大同"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt列印範圍(2)"));
    ReportCapture cap;
    ui::click(option(S("sopt條件設定(1)")));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt銷項折讓明細表"));
    EXPECT_EQ(cap.last().doc.texts(S("txt營業金額_S")), QStringList({S("1,576")}));
    // Delete, back in edit mode on the one left.
    ui::click(tool("edit"));
    EXPECT_EQ(rf()->currentKey(), S("113110002"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("資料刪除完畢!"));
    EXPECT_EQ(rf()->currentKey(), S("113110001"));
    EXPECT_EQ(count("銷項折讓資料"), 1);
    EXPECT_EQ(count("銷項折讓明細"), 2);
}

// In edit mode a press on the number asks first: No leaves it read-only and asks again at the next
TEST_F(SalesAllowanceWindowTest, NothingGoesBelowAnEmptyRow) { expectNothingGoesBelowAnEmptyRow(); }

TEST_F(SalesAllowanceWindowTest, ALoadedLineKeepsItsCells) { expectALoadedLineKeepsItsCells("txt客戶代號", "C01", {2, 3, 4, 5, 10}); }

TEST_F(SalesAllowanceWindowTest, TheLinesFiguresRoundAndCut) { expectAllowanceLineFigures("txt客戶代號", "C01"); }

TEST_F(SalesAllowanceWindowTest, AnotherCustomerTakenDropsTheLines) { expectAnotherPartyTakenDropsTheLines(kCustomerSide, "C01", "C02"); }

TEST_F(SalesAllowanceWindowTest, EnterInTheNetTaxesItAtFivePercent)
{
    expectEnterInTheNetTaxesIt({{"1010", "51", "1061"}, {"-1010", "-51", "-1061"}, {"1000", "50", "1050"}, {"", "0", "0"}});
}

// Enter in the tax totals the net and the tax as it stands (the box is locked, its handler runs);
// a tax changed without Enter totals nothing.
TEST_F(SalesAllowanceWindowTest, EnterInTheTaxTotalsTheNetAndTheTaxAsItStands)
{
    open();
    edit("txt合計")->setText(S("1000"));
    ui::focus(edit("txt合計"));
    key(Qt::Key_Return);
    edit("txt稅額")->setText(S("60"));
    EXPECT_EQ(edit("txt總計")->text(), S("1050"));
    ui::focus(edit("txt稅額"));
    key(Qt::Key_Return);
    EXPECT_EQ(edit("txt稅額")->text(), S("60"));
    EXPECT_EQ(edit("txt總計")->text(), S("1060"));
}

// press; Yes opens it, the cursor in it, and the save renumbers the allowance with its lines.
TEST_F(SalesAllowanceWindowTest, TheNumberOpensOnlyAfterItsQuestion)
{
    DocumentModel a;
    a.header[S("作業日期")] = S("1131115");
    a.header[S("客戶代號")] = S("C01");
    a.header[S("客戶簡稱")] = S("大同");
    a.addLine({{S("發票號碼"), S("AB12340001")}, {S("產品代號"), S("P01")}, {S("數量"), 1}, {S("單價"), 100}, {S("折讓金額"), 100}});
    const QString number = SaveAllowance(c(), kCustomerSide, a);
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentKey(), number);
    QLineEdit* box = edit("txt單號");
    const QString before = test::DumpDatabase(c());
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        rec.clear();
        rec.answer(msg::Answer::No);
        QTest::mouseClick(box, Qt::LeftButton);
        ui::settle();
        EXPECT_EQ(rec.texts(), QStringList{S("確定修改流水單號?")});
        EXPECT_EQ(rec.lastTitle(), S("詢問"));
        if (!rec.empty()) {
            EXPECT_EQ(rec.last().icon, msg::Icon::Question);
            EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
        }
        EXPECT_TRUE(box->isReadOnly());
    }
    rec.clear();
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(box, Qt::LeftButton);
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改流水單號?")});
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), box);
    rec.clear();
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_EQ(test::DumpDatabase(c()), before);
    ui::retype(box, S("113110009"));
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rf()->currentKey(), S("113110009"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷項折讓資料 WHERE 單號 = ?"), {number}).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷項折讓明細 WHERE 單號 = '113110009'")).toInt(), 1);
}

// F4 opens no print page in the allowance windows, and the print key's tip names none.
TEST_F(AllowanceWindowTest, F4OpensNoPrintPageAndTheTipNamesNoKey)
{
    open();
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(tool("print")->toolTip(), S("列印"));
}

TEST_F(SalesAllowanceWindowTest, F4OpensNoPrintPageAndTheTipNamesNoKey)
{
    open();
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(tool("print")->toolTip(), S("列印"));
}

TEST_F(AllowanceWindowTest, TheQueryShowsTheKeyColumn)
{
    DocumentModel a;
    a.header[S("作業日期")] = S("1131115");
    a.header[S("廠商代號")] = S("V01");
    a.addLine({{S("發票號碼"), S("AB12340001")}, {S("發票年月"), S("1131112")}, {S("產品代號"), S("P01")}, {S("折讓金額"), 10},
               {S("營業稅額"), 1}, {S("營業金額"), 11}});
    const QString number = SaveAllowance(c(), kVendorSide, a);
    open();
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    ASSERT_EQ(g->dataRows(), 1);
    EXPECT_EQ(g->colWidthTwips(12), 0);     // 營業金額 hidden
    EXPECT_GT(g->colWidthTwips(13), 0);     // H單號 shown
    EXPECT_EQ(g->textMatrix(1, 13), number);
}

TEST_F(AllowanceWindowTest, TheDateBoxesBoundTheQueryAndComeBackAfterAShow)
{
    auto allowance = [this](const char* date) {
        DocumentModel a;
        a.header[S("作業日期")] = S(date);
        a.header[S("廠商代號")] = S("V01");
        a.addLine({{S("發票號碼"), S("AB12340001")}, {S("發票年月"), S("1131112")}, {S("產品代號"), S("P01")}, {S("折讓金額"), 10},
                   {S("營業稅額"), 1}, {S("營業金額"), 11}});
        return SaveAllowance(c(), kVendorSide, a);
    };
    allowance("1131001");
    const QString late = allowance("1131110");
    auto listedKeys = [this] {
        ResultGrid* g = rf()->queryGrid();
        QStringList keys;
        for (int r = 1; r <= g->dataRows(); ++r) keys << g->textMatrix(r, g->cols() - 1);
        return keys;
    };
    open();
    key(Qt::Key_F2);
    EXPECT_FALSE(edit("txt查詢內容(1)")->isVisibleTo(form));   // the invoice number alone
    ui::click(button("scmd查詢條件"));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(2)")));
    ASSERT_TRUE(edit("txt查詢內容(1)")->isVisibleTo(form));
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("1130901"));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1131130"));
    edit("txt查詢內容(0)")->setText(S("V01"));
    ui::retype(edit("txt查詢內容(1)"), S("1131101"));
    ui::click(button("scmd確定"));
    EXPECT_EQ(listedKeys(), QStringList{late});
    ui::click(button("scmd看此資料"));
    key(Qt::Key_F2);
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("1131101"));
    EXPECT_EQ(listedKeys(), QStringList{late});
}


// The options on the vendor, the product and the number take the allowances of both end dates and
// none of the days beside them; the invoice number and period options take every date.
TEST_F(AllowanceWindowTest, TheDateOptionsTakeBothEndDatesAndTheInvoiceOptionsEveryDate)
{
    auto allowance = [this](const char* date) {
        DocumentModel a;
        a.header[S("作業日期")] = S(date);
        a.header[S("廠商代號")] = S("V01");
        a.addLine({{S("發票號碼"), S("AB12340001")}, {S("發票年月"), S("1131112")}, {S("產品代號"), S("P01")}, {S("折讓金額"), 10},
                   {S("營業稅額"), 1}, {S("營業金額"), 11}});
        return SaveAllowance(c(), kVendorSide, a);
    };
    const QString before = allowance("1131031"), first = allowance("1131101"), last = allowance("1131130"), after = allowance("1131201");
    const QStringList inside{first, last}, every{before, first, last, after};
    open();
    key(Qt::Key_F2);
    const struct {
        int option;
        QString typed;
        QStringList listed;
    } cases[] = {{2, S("V0"), inside}, {3, S("P01"), inside}, {4, QString(), inside}, {5, QString(), inside},
                 {5, last, {last}},    {0, S("1234"), every}, {1, S("11311"), every}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.option) + " " + k.typed.toStdString());
        ui::click(button("scmd查詢條件"));
        ui::click(ui::find<QRadioButton>(form, QStringLiteral("sopt查詢條件(%1)").arg(k.option)));
        edit("txt查詢內容(0)")->setText(k.typed);
        if (edit("txt查詢內容(1)")->isVisibleTo(form)) {
            ui::retype(edit("txt查詢內容(1)"), S("1131101"));
            ui::retype(edit("txt查詢內容(2)"), S("1131130"));
        }
        ui::click(button("scmd確定"));
        ResultGrid* g = rf()->queryGrid();
        QStringList keys;
        for (int r = 1; r <= g->dataRows(); ++r) keys << g->textMatrix(r, g->cols() - 1);
        keys.sort();
        QStringList expected = k.listed;
        expected.sort();
        EXPECT_EQ(keys, expected);
    }
}

TEST_F(SalesAllowanceWindowTest, AStoredAllowanceMeetsItsInvoiceAndCustomerAsTheyAreNow)
{
    expectAStoredAllowanceMeetsItsInvoiceAndPartyAsTheyAreNow(kCustomerSide, "C01");
}
TEST_F(AllowanceWindowTest, AStoredAllowanceMeetsItsInvoiceAndVendorAsTheyAreNow)
{
    expectAStoredAllowanceMeetsItsInvoiceAndPartyAsTheyAreNow(kVendorSide, "V01");
}

} // namespace
} // namespace it
