// The small windows purchase and sales entry share: the edit log, the two quick finds and the line
// dialogs of negotiated price, characteristics and unit quantity.
#include "DocumentTemplates.h"
#include "SalesDialogTestSupport.h"
#include "common/SheetGrid.h"
#include "common/WideScreen.h"
#include "sales/frm速查_批價.h"
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

using namespace sdt;

namespace {

class EditLogTest : public DialogTest {
protected:
    // The log shown for (kind, number): the rows' texts and the active cell.
    std::pair<QStringList, QPoint> shown(const QString& kind, const QString& number)
    {
        // Both results are filled while the log is open and handed back as plain values, so
        // nothing a test compares refers to a window that has already been closed.
        QStringList rows;
        QPoint active;
        runModal("frm記錄", OpenRequest{.key = number, .arg = kind}, [&](QWidget* w) {
            auto* grid = ui::find<SheetGrid>(w, S("fml明細"));
            // Grid rows count from 1, and the loop includes rows() itself. Column 1 holds the
            // person and column 2 the time, joined by a bar as in "王小明|0991123-09:00:00".
            for (int r = 1; r <= grid->rows(); ++r) rows << grid->textRC(r, 1) + S("|") + grid->textRC(r, 2);
            // The point is column first, row second: QPoint(1, 3) in the test below means column 1
            // of row 3.
            active = QPoint(grid->activeCol(), grid->activeRow());
            click(w, "scmd取消");
        });
        return {rows, active};
    }
};

TEST_F(EditLogTest, ListsTheDocumentsSavesByTimeThenSerialAndEndsOnTheNewest)
{
    // Serial 3 goes in before serial 2 with the same time, so insertion order cannot produce the
    // expected list; only the serial breaks the tie. The entry of 0991123002 has the earliest time
    // of all and would head the list if the log ignored the document number.
    for (auto [no, seq, who, when] : {std::tuple{"0991123001", 1, "王小明", "0991123-09:00:00"},
                                      std::tuple{"0991123001", 3, "林美", "0991124-08:00:00"},
                                      std::tuple{"0991123001", 2, "陳大", "0991124-08:00:00"},
                                      std::tuple{"0991123002", 1, "別人", "0991123-07:00:00"}})
        c().exec(S("INSERT INTO 記錄_銷貨 (銷貨單號, 序, 人員, 時間) VALUES (?, ?, ?, ?)"), {S(no), seq, S(who), S(when)});
    // The purchase entry carries the same number as the sales document, so only the kind keeps the
    // two logs apart.
    c().exec(S("INSERT INTO 記錄_進貨 (進貨單號, 序, 人員, 時間) VALUES ('0991123001', 1, '採購員', '0991125-10:00:00')"));

    const auto [sales, salesRow] = shown(S("銷貨"), S("0991123001"));
    EXPECT_EQ(sales, (QStringList{S("王小明|0991123-09:00:00"), S("陳大|0991124-08:00:00"), S("林美|0991124-08:00:00")}));
    EXPECT_EQ(salesRow, QPoint(1, 3)) << "one Enter on from the time of the entry before the newest";
    const auto [purchase, purchaseRow] = shown(S("進貨"), S("0991123001"));
    EXPECT_EQ(purchase, QStringList{S("採購員|0991125-10:00:00")});
    EXPECT_EQ(purchaseRow, QPoint(1, 1));
    // Four sales entries exist at this point, so an empty number must match none of them rather
    // than list them all. The grid still has one row, which reads as two empty texts around the
    // bar.
    const auto [none, noneRow] = shown(S("銷貨"), QString());
    EXPECT_EQ(none, QStringList{S("|")}) << "one empty line";
    EXPECT_EQ(noneRow, QPoint(1, 1));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 記錄_銷貨")).toInt(), 4) << "the log only reads";
    // A converted entry without its time comes first, as the embedded engine sorts it, on either engine.
    c().exec(S("INSERT INTO 記錄_銷貨 (銷貨單號, 序, 人員) VALUES ('0991123001', 4, '舊資料')"));
    // The entry without a time has the highest serial, 4, yet stands first: time outranks serial.
    // value(0) gives an empty string on an empty list, so a log without rows fails the comparison
    // instead of crashing.
    EXPECT_EQ(shown(S("銷貨"), S("0991123001")).first.value(0), S("舊資料|"));
}

class QuickFindTest : public DialogTest {};

TEST_F(QuickFindTest, TheDocumentNumberComesBackUpperCasedAndTrimmedUnderTheKindsLabel)
{
    // An empty optional in got means the find returned no result at all, which is different from a
    // result with an empty code.
    struct Case {
        const char *kind, *label, *typed;
        bool byEnter, cancel;
        std::optional<QString> got;
    };
    // Confirming an empty box counts the same as 取消: neither returns a result. The last case types
    // a usable number first, to show that 取消 discards it.
    const Case cases[] = {
        {"銷貨", "銷貨單號:", " a991123 ", false, false, S("A991123")},
        {"進貨", "採購單號:", "p0991123", true, false, S("P0991123")},
        {"估價", "估單單號:", "x1", false, false, S("X1")},
        {"銷貨", "銷貨單號:", "", false, false, std::nullopt},
        {"銷貨", "銷貨單號:", "0991123001", false, true, std::nullopt},
    };
    for (const Case& k : cases) {
        QString label;
        const auto r = runLookup("frm速查_單號", LookupRequest{.kind = S(k.kind)}, [&](QWidget* w) {
            label = ui::find<QLabel>(w, S("lbl代號"))->text();
            // Checked before anything is typed, so it is the focus the window opens with that is
            // tested.
            EXPECT_EQ(QApplication::focusWidget(), edit(w, "txt工單單號")) << "the number is typed at once";
            ui::type(edit(w, "txt工單單號"), S(k.typed));
            if (k.cancel) click(w, "scmd取消");
            else if (k.byEnter) ui::key(edit(w, "txt工單單號"), Qt::Key_Return);
            else click(w, "scmd確定");
        });
        EXPECT_EQ(label, S(k.label)) << k.kind;
        EXPECT_EQ(r ? std::optional<QString>(r->code()) : std::nullopt, k.got) << k.typed;
    }
}

TEST_F(QuickFindTest, APricingQuickFindTakesEitherNumberOrBoth)
{
    // In got the pricing number comes first and the sales number second. A box left blank gives an
    // empty string in its place; only both blank, or 取消, gives no result.
    struct Case {
        const char *kind, *first, *second;
        bool cancel;
        std::optional<std::pair<QString, QString>> got;
    };
    // The first text has 11 characters, so its last 1 is lost and B099112300 remains. The second,
    // " s0991123 ", is ten characters with its blanks, so its shortening to S0991123 comes from
    // trimming.
    const Case cases[] = {
        {"銷貨批價", "b0991123001", "", false, std::pair{S("B099112300"), QString()}},   // 10 characters at most
        {"銷貨批價", "", " s0991123 ", false, std::pair{QString(), S("S0991123")}},
        {"銷貨批價", "1", "2", false, std::pair{S("1"), S("2")}},
        {"銷貨批價", "", "", false, std::nullopt},
        {"銷貨批價", "1", "2", true, std::nullopt},
    };
    for (const Case& k : cases) {
        // The handler has to be in place before AskPricingQuickFind is called, because that call
        // returns only once the window has been closed, and the handler is what closes it.
        ui::whenModal([&](QWidget* w) {
            ui::settle();
            // Enter in the first box moves on; Enter in the second confirms.
            ui::type(edit(w, "txt批價單號"), S(k.first));
            ui::key(edit(w, "txt批價單號"), Qt::Key_Return);
            // This runs for each case, also where the first box is blank, so Enter moves on
            // without demanding a pricing number.
            EXPECT_EQ(QApplication::focusWidget(), edit(w, "txt銷貨單號"));
            ui::type(edit(w, "txt銷貨單號"), S(k.second));
            if (k.cancel) click(w, "scmd取消");
            else ui::key(edit(w, "txt銷貨單號"), Qt::Key_Return);
        });
        const auto r = AskPricingQuickFind(nullptr, S(k.kind));
        EXPECT_EQ(r ? std::optional(std::pair{r->pricingNumber, r->salesNumber}) : std::nullopt, k.got) << k.first << k.second;
    }
    // The kind changes both captions, not just the first. The window is cancelled each time, so
    // the returned value is of no interest here.
    for (auto [kind, first, second] : {std::tuple{"銷貨批價", "批價單號:", "銷貨單號:"},
                                       std::tuple{"進貨批價", "入庫單號:", "採購單號:"}}) {
        QString a, b;
        ui::whenModal([&](QWidget* w) {
            a = ui::find<QLabel>(w, S("lbl單號"))->text();
            b = ui::find<QLabel>(w, S("lbl代號"))->text();
            click(w, "scmd取消");
        });
        AskPricingQuickFind(nullptr, S(kind));
        EXPECT_EQ(a, S(first));
        EXPECT_EQ(b, S(second));
    }
}

// The pricing quick find's boxes leave a click's cursor where it lands: clicked into after typing,
// the box keeps its text unselected, so that what is typed next goes where the click put it.
TEST_F(QuickFindTest, AClickIntoAPricingQuickFindBoxSelectsNothing)
{
    // Both flags start as true, so the test fails if the handler never runs.
    bool selected[2] = {true, true};
    QString typed;
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        ui::type(edit(w, "txt批價單號"), S("B1"));
        ui::type(edit(w, "txt銷貨單號"), S("S2"));
        // Two pixels from the left edge puts the cursor in front of the first character, at mid
        // height of the box.
        ui::click(edit(w, "txt批價單號"), Qt::LeftButton, QPoint(2, edit(w, "txt批價單號")->height() / 2));
        selected[0] = edit(w, "txt批價單號")->hasSelectedText();
        ui::click(edit(w, "txt銷貨單號"), Qt::LeftButton, QPoint(2, edit(w, "txt銷貨單號")->height() / 2));
        selected[1] = edit(w, "txt銷貨單號")->hasSelectedText();
        // The keys go straight to the box, leaving the cursor where the click put it. With S2 in
        // the box, "a" in front gives AS2; a selected text would have been replaced, leaving A,
        // and a cursor at the end would give S2A. The text is read before the window closes, so
        // the upper case is already there during entry.
        QTest::keyClicks(edit(w, "txt銷貨單號"), S("a"));
        typed = edit(w, "txt銷貨單號")->text();
        click(w, "scmd取消");
    });
    AskPricingQuickFind(nullptr, S("銷貨批價"));
    EXPECT_FALSE(selected[0]);
    EXPECT_FALSE(selected[1]);
    EXPECT_EQ(typed, S("AS2"));
}

class LineDialogTest : public DialogTest {};

TEST_F(LineDialogTest, NegotiatedPriceIsTrimmedAndAReasonCanBePicked)
{
    addPhrase(c(), S("001"), S("20-議價說明"), S("老客戶優惠"));
    // The blanks around 120 tell the two ways out apart: 確定 returns "120", 取消 returns " 120 ".
    const QVariantMap given{{S("議價"), S(" 120 ")}, {S("議價說明"), S("舊說明")}, {S("紙品代號"), S("A")}};

    auto [shown, ok] = runLine("frm銷貨議價", given, [&](QWidget* w) {
        // The price is already trimmed when shown, not only when confirmed.
        EXPECT_EQ(edit(w, "txt議價")->text(), S("120"));
        click(w, "scmd確定");
    });
    EXPECT_TRUE(ok);
    // The whole map is compared, so 紙品代號, which was in the given line, must not appear in the
    // confirmed result.
    EXPECT_EQ(shown, (QVariantMap{{S("議價"), S("120")}, {S("議價說明"), S("舊說明")}}));

    // A reason picked, then 取消: the line keeps its own values.
    auto [cancelled, cancelOk] = runLine("frm銷貨議價", given, [&](QWidget* w) {
        // The inner handler is set before the click on scmd說明, since that click opens the lookup
        // and the next check needs it closed again. Enter takes the phrase added at the top of the
        // test.
        ui::whenModal([](QWidget* lookup) {
            ui::settle();
            ui::key(gridOf(lookup), Qt::Key_Return);
        });
        click(w, "scmd說明");
        EXPECT_EQ(edit(w, "txt議價說明")->text(), S("老客戶優惠"));
        click(w, "scmd取消");
    });
    EXPECT_FALSE(cancelOk);
    EXPECT_EQ(cancelled.value(S("議價")).toString(), S(" 120 "));
    EXPECT_EQ(cancelled.value(S("議價說明")).toString(), S("舊說明"));

    // A reason picked then confirmed; the lookup closed without a choice keeps what was typed.
    auto [picked, pickedOk] = runLine("frm銷貨議價", given, [&](QWidget* w) {
        ui::whenModal([](QWidget* lookup) { ui::key(gridOf(lookup), Qt::Key_Escape); });
        click(w, "scmd說明");
        EXPECT_EQ(edit(w, "txt議價說明")->text(), S("舊說明"));
        // Characters are filtered one by one without regard to position: the "a" is dropped and
        // the trailing "-" stays, so the result is 12.5- and need not be a valid number.
        ui::retype(edit(w, "txt議價"), S("1a2.5-"));
        click(w, "scmd確定");
    });
    EXPECT_TRUE(pickedOk);
    EXPECT_EQ(picked.value(S("議價")).toString(), S("12.5-")) << "digits, '-' and '.' only";
    EXPECT_EQ(picked.value(S("議價說明")).toString(), S("舊說明"));

    auto [empty, emptyOk] = runLine("frm銷貨議價", {}, [&](QWidget* w) { click(w, "scmd確定"); });
    EXPECT_EQ(empty.value(S("議價")).toString(), QString()) << "an empty price stays empty";
}

TEST_F(LineDialogTest, CharacteristicsComeBackTrimmedAndCancelLeavesThem)
{
    QVariantMap given;
    for (int i = 1; i <= 6; ++i) given[S("特性%1").arg(i)] = S("  注意%1  ").arg(i);
    auto [confirmed, ok] = runLine("frm銷貨紙品特性", given, [&](QWidget* w) {
        // This text is set after the window has loaded its values, so trimming must cover edited
        // boxes as well as the five left untouched.
        edit(w, "txt特性3")->setText(S(" 防潮 "));
        click(w, "scmd確定");
    });
    EXPECT_TRUE(ok);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(confirmed.value(S("特性%1").arg(i)).toString(), i == 3 ? S("防潮") : S("注意%1").arg(i)) << i;
    auto [cancelled, cancelOk] = runLine("frm銷貨紙品特性", given, [&](QWidget* w) {
        edit(w, "txt特性1")->setText(S("改"));
        click(w, "scmd取消");
    });
    EXPECT_FALSE(cancelOk);
    // Comparing the whole map shows that the padding of all six values survives 取消 as well.
    EXPECT_EQ(cancelled, given);
}

// A line's value longer than its box is shown whole and handed back as it was by 確定; typing is
// held to the box's length.
TEST_F(LineDialogTest, ALineValueLongerThanItsBoxComesBackWhole)
{
    struct Case {
        const char* form;
        const char* field;
        QString stored;
        int limit;
    };
    // Each stored value exceeds its limit: 12 characters against 10, 22 against 20, and 260
    // against 255. None has blanks at its ends, so trimming cannot account for a difference.
    const Case cases[] = {
        {"frm銷貨議價", "議價", S("12345678.905"), 10},
        {"frm銷貨議價", "議價說明", S("老客戶長期合作特別優惠價格說明超過二十字以上"), 20},
        {"frm銷貨紙品特性", "特性2", QString(260, QLatin1Char('x')), 255},
    };
    for (const Case& k : cases) {
        const QString box = S("txt") + S(k.field);
        QString shown;
        auto [back, ok] = runLine(k.form, {{S(k.field), k.stored}}, [&](QWidget* w) {
            shown = edit(w, box.toUtf8().constData())->text();
            click(w, "scmd確定");
        });
        EXPECT_TRUE(ok) << k.field;
        EXPECT_EQ(shown, k.stored) << k.field;
        EXPECT_EQ(back.value(S(k.field)).toString(), k.stored) << k.field;
        auto [typed, typedOk] = runLine(k.form, {}, [&](QWidget* w) {
            // The line starts empty, so no long loaded value is involved. Three characters too
            // many are typed, 13 for the price, and 10 must come back. The digit 7 also passes the
            // price box's character filter.
            ui::retype(edit(w, box.toUtf8().constData()), QString(k.limit + 3, QLatin1Char('7')));
            click(w, "scmd確定");
        });
        EXPECT_EQ(typed.value(S(k.field)).toString(), QString(k.limit, QLatin1Char('7'))) << k.field;
    }
}

TEST_F(LineDialogTest, AUnitQuantityKeepsItsBlanksAndEscLeavesIt)
{
    const QVariantMap given{{S("單位"), S("令")}, {S("數量"), S("3")}};
    auto [typed, ok] = runLine("frm單位數量", given, [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), S("令"));
        EXPECT_EQ(ui::find<QLabel>(w, S("lbl計價單位"))->text(), S("令"));
        // Unlike the price and the characteristics, the quantity is returned with its blanks.
        edit(w, "txt數量")->setText(S(" 4.5 "));
        click(w, "scmd確定");
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(typed.value(S("數量")).toString(), S(" 4.5 "));
    auto [escaped, escOk] = runLine("frm單位數量", given, [&](QWidget* w) {
        ui::retype(edit(w, "txt數量"), S("9"));
        ui::key(edit(w, "txt數量"), Qt::Key_Escape);
    });
    EXPECT_FALSE(escOk);
    EXPECT_EQ(escaped.value(S("數量")).toString(), S("3"));
}

// Every box retyped, then the close box: not accepted, nothing stored.
TEST_F(LineDialogTest, TheCloseBoxLeavesEveryLineDialogUnaccepted)
{
    // One map carries the fields of all three dialogs, so the same line can be given to each.
    QVariantMap given{{S("議價"), S("120")}, {S("議價說明"), S("舊說明")}, {S("紙品代號"), S("A")},
                      {S("單位"), S("令")}, {S("數量"), S("3")}};
    for (int i = 1; i <= 6; ++i) given[S("特性%1").arg(i)] = S("注意%1").arg(i);
    for (const char* name : {"frm銷貨議價", "frm銷貨紙品特性", "frm單位數量"}) {
        SCOPED_TRACE(name);
        const QString dump = test::DumpDatabase(c());
        auto [left, ok] = runLine(name, given, [&](QWidget* w) {
            // Only boxes a user could type into are changed. "9" is a character the price box
            // accepts too.
            for (QLineEdit* e : w->findChildren<QLineEdit*>())
                if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) ui::retype(e, S("9"));
            // Cleared after the retyping, so the check below covers only what closing the window
            // records.
            rec.clear();
            w->close();
            ui::settle();
            EXPECT_TRUE(rec.empty());
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(test::DumpDatabase(c()), dump);
    }
}

// Over the main window and the sales window, the split and the price history stand at the right edge
// of the screen; opened alone they stand in the middle.
TEST_F(LineDialogTest, TheSplitAndThePriceHistoryDockAtTheRightOverTwoOpenWindows)
{
    const QVariantMap line{{S("紙品代號"), S("P01")}, {S("令數"), 1}, {S("單位"), S("令")}};
    const QRect screen = screen::WorkArea();
    for (int others : {0, 2}) {
        SCOPED_TRACE(others);
        // Declared inside the loop, so the extra windows are destroyed at the end of each round
        // and cannot count towards the next.
        std::vector<std::unique_ptr<QWidget>> open;
        for (int i = 0; i < others; ++i) {
            open.push_back(std::make_unique<QWidget>());
            open.back()->resize(200, 100);
            open.back()->show();
        }
        ui::settle();
        std::vector<QRect> placed;
        runLine("frm紙品出庫明細", line, [&](QWidget* w) {
            // The position is copied while the dialog is still open, frame included, because it is
            // measured against the screen's work area.
            placed.push_back(w->frameGeometry());
            click(w, "scmd取消");
        });
        runModal("frm單價輔助視窗_銷貨", {.key = S("P01"), .mode = S("C01")}, [&](QWidget* w) {
            placed.push_back(w->frameGeometry());
            static_cast<QDialog*>(w)->reject();
        });
        // Stops here if either dialog did not report its position, since the loop below would
        // otherwise pass with fewer windows checked.
        ASSERT_EQ(placed.size(), 2u);
        for (const QRect& r : placed) {
            if (others == 0) {
                EXPECT_NEAR(r.center().x(), screen.center().x(), 2);
            } else {
                // The divisions are whole-number ones, giving 10 and 76 pixels. QRect::right() is
                // left + width - 1, so the two sides are counted differently: on a work area from
                // 0 to 1919, left + width must be 1909, which makes 1908 the dialog's last pixel
                // column.
                EXPECT_EQ(r.left() + r.width(), screen.right() - 160 / 15);
                EXPECT_EQ(r.top(), screen.top() + 1150 / 15);
            }
        }
    }
}

} // namespace
