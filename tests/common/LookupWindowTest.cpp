// The lookup hand-over: a field's search text in, the chosen row out, Esc gives nothing.
#include "DbFixture.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "db/Database.h"
#include <QDialog>
#include <QHeaderView>

namespace {

// A lookup over a small table: rows whose code or name contains the key, all rows when none do.
class TestLookup : public LookupWindow {
public:
    TestLookup()
    {
        // The error title set below is the one AFailedLoadIsReportedAndTheWindowStaysUsable looks
        // for in the recorded message.
        setObjectName(QStringLiteral("frm測試輔助視窗"));
        setWindowTitle(QStringLiteral("測試輔助視窗"));
        setErrorTitle(QStringLiteral("取得所有測試資料錯誤"));
    }

protected:
    void LoadLookupList(const QString& key) override
    {
        try {
            // The %1 takes the WHERE clause or nothing, so both queries share columns and order.
            // The key itself is bound as a parameter and never becomes part of the SQL text.
            const QString sql = QStringLiteral("SELECT 代號, 名稱, 電話 FROM 查找測試 %1 ORDER BY 代號");
            // The key may stand anywhere in the code or name: "大" becomes "%大%" and finds C001 and
            // D010. An empty key becomes "%%", which matches all three rows.
            db::Rows rows = db::conn().query(sql.arg(QStringLiteral("WHERE 代號 LIKE ? OR 名稱 LIKE ?")),
                                             {"%" + key + "%", "%" + key + "%"});
            // A key that matches nothing lists the whole table. If the table is empty too, the
            // rows stay empty and the list shows its heading alone.
            if (rows.empty()) rows = db::conn().query(sql.arg(QString()));
            // One number for each column of the SELECT. The 0 does not take the telephone out of
            // the choice, which still carries three values.
            bindList(rows, {1200, 2000, 0});
        } catch (const std::exception& e) {
            // The exception ends here, so a failed query leaves an open window that Esc can close.
            ReportLoadError(e);
        }
    }
};

// The same list, a row chosen by Enter and the right button only.
class EnterOrRightButtonLookup : public TestLookup {
public:
    EnterOrRightButtonLookup() { setChooseByDoubleClick(false); }
};

// A lookup that leaves out the codes its caller hands over.
class ExcludingLookup : public LookupWindow {
public:
    ExcludingLookup() { setObjectName(QStringLiteral("frm測試輔助視窗2")); }

protected:
    // Returns the rows and leaves showing them to the base class, where TestLookup does its own
    // loading. Only the name is searched, and an unmatched key gives an empty list.
    db::Rows ReadList(const QString& key) override
    {
        QString sql = QStringLiteral("SELECT 代號, 名稱 FROM 查找測試 WHERE 名稱 LIKE ?");
        db::Params p{"%" + key + "%"};
        // Each code adds one condition and one parameter together, so placeholders and values stay
        // in step. Key "大" without C001 binds "%大%" and "C001", and leaves D010.
        for (const QString& code : request().exclude) {
            sql += QStringLiteral(" AND 代號 <> ?");
            p.emplace_back(code);
        }
        return db::conn().query(sql + QStringLiteral(" ORDER BY 代號"), p);
    }
};

// Each test opens a real modal lookup over a table of three rows. RunLookup returns when the
// window closes, so the user's part runs in a callback that has to end with the window closed.
class LookupWindowTest : public test::DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines after it already use the connection.
        DbTest::SetUp();
        c().execScript(QStringLiteral("CREATE TABLE 查找測試 (代號 TEXT, 名稱 TEXT, 電話 TEXT)"));
        // Two of the names contain "大" and C002's does not; the tests' row counts rest on this.
        // D010 has no telephone, which shows that an empty value keeps its place in the choice.
        for (const auto& [code, name, tel] : std::vector<std::tuple<QString, QString, QString>>{
                 {"C001", "大同紙業", "02-1111"}, {"C002", "永豐餘", "02-2222"}, {"D010", "大華印刷", ""}})
            c().exec(QStringLiteral("INSERT INTO 查找測試 VALUES (?, ?, ?)"), {code, name, tel});
        registerForm(QStringLiteral("frm測試輔助視窗"), [] { return new TestLookup; });
    }

    // Opens the lookup with `key`; `act` runs on the shown window.
    std::optional<LookupChoice> run(const QString& key, std::function<void(QWidget*)> act)
    {
        // The callback has to be in place before RunLookup, which does not return while the window
        // is open.
        ui::whenModal(std::move(act));
        return RunLookup(QStringLiteral("frm測試輔助視窗"), key);
    }
};

TEST_F(LookupWindowTest, EnterHandsBackEveryColumnOfTheChosenRow)
{
    int listed = -1;
    QString key;
    const auto chosen = run(QStringLiteral("大"), [&](QWidget* w) {
        key = static_cast<LookupWindow*>(w)->request().key;
        auto* grid = ui::find<ResultGrid>(w, QStringLiteral("MSHFlexGrid1"));
        ui::settle();
        listed = grid->dataRows();
        // Grid rows count from 1, model rows from 0. Row 2 of the matches C001 and D010 is D010.
        grid->setRow(2);
        ui::key(grid, Qt::Key_Return);
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(chosen->values, QStringList({"D010", "大華印刷", ""}));
    EXPECT_EQ(chosen->code(), QStringLiteral("D010"));
    EXPECT_EQ(chosen->name(), QStringLiteral("大華印刷"));
    EXPECT_EQ(chosen->text(QStringLiteral("名稱")), QStringLiteral("大華印刷"));
    // Asking for a heading the list does not have gives an empty text and no error.
    EXPECT_EQ(chosen->text(QStringLiteral("無此欄")), QString());
    EXPECT_EQ(key, QStringLiteral("大"));
}

// The unmatched key also shows that the full list comes from the second query: three rows, where a
// plain search would give none.
TEST_F(LookupWindowTest, EscHandsBackNothingAndAnUnmatchedKeyListsEveryRow)
{
    int listed = -1;
    const auto chosen = run(QStringLiteral("不存在"), [&](QWidget* w) {
        auto* grid = ui::find<ResultGrid>(w, QStringLiteral("MSHFlexGrid1"));
        ui::settle();
        listed = grid->dataRows();
        ui::key(grid, Qt::Key_Escape);
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(listed, 3);
}

// The right button chooses the highlighted row, whichever row, heading or empty room the pointer is over.
TEST_F(LookupWindowTest, RightButtonChoosesTheHighlightedRowWhereverThePointerIs)
{
    // The empty key lists C001, C002 and D010, and row 2 is highlighted before each press. The
    // first press lands on C001, so a choice by pointer would hand back the wrong code.
    const struct {
        const char* where;
        std::function<void(ResultGrid*)> press;
    } presses[] = {
        {"another row",
         [](ResultGrid* g) { QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->visualRect(g->model()->index(0, 0)).center()); }},
        {"below the rows", [](ResultGrid* g) { QTest::mousePress(g->viewport(), Qt::RightButton, {}, QPoint(20, g->viewport()->height() - 5)); }},
        {"the heading", [](ResultGrid* g) { QTest::mousePress(g->horizontalHeader()->viewport(), Qt::RightButton, {}, QPoint(20, 5)); }}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.where);
        const auto chosen = run(QString(), [&](QWidget* w) {
            auto* grid = ui::find<ResultGrid>(w, QStringLiteral("MSHFlexGrid1"));
            ui::settle();
            grid->setRow(2);
            p.press(grid);
            // If the press chose nothing, the window is closed here, so that the test fails at the
            // assertion below and does not wait on an open dialog.
            if (w->isVisible()) static_cast<QDialog*>(w)->reject();
        });
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->code(), QStringLiteral("C002"));
    }
}

// A left click selects the row under it and chooses nothing; clicks and double clicks where no row
// is (the room below the rows, the heading) choose nothing either; a lookup that takes no double
// click only moves to the row double-clicked.
TEST_F(LookupWindowTest, OnlyADoubleClickOnARowChoosesWithTheLeftButton)
{
    // This class differs from TestLookup in the double click alone and keeps its object name, so
    // the cases tell the two apart by the registered name.
    registerForm(QStringLiteral("frm測試輔助視窗3"), [] { return new EnterOrRightButtonLookup; });
    // Five pixels above the lower edge of the viewport; this is empty room as long as the three
    // rows do not fill the grid.
    const auto below = [](ResultGrid* g) { return QPoint(20, g->viewport()->height() - 5); };
    const auto row1 = [](ResultGrid* g) { return g->visualRect(g->model()->index(0, 1)).center(); };
    const struct {
        const char* what;
        const char* window;
        std::function<void(ResultGrid*)> act;
        int rowAfter;
    } cases[] = {
        {"a click on another row", "frm測試輔助視窗", [&](ResultGrid* g) { ui::click(g->viewport(), Qt::LeftButton, row1(g)); }, 1},
        {"a click below the rows", "frm測試輔助視窗", [&](ResultGrid* g) { ui::click(g->viewport(), Qt::LeftButton, below(g)); }, 3},
        {"a double click below the rows", "frm測試輔助視窗",
         [&](ResultGrid* g) {
             ui::click(g->viewport(), Qt::LeftButton, below(g));
             ui::doubleClick(g->viewport(), below(g));
         },
         3},
        {"a double click on the heading", "frm測試輔助視窗",
         [](ResultGrid* g) {
             ui::click(g->horizontalHeader()->viewport(), Qt::LeftButton, QPoint(20, 5));
             ui::doubleClick(g->horizontalHeader()->viewport(), QPoint(20, 5));
         },
         1},
        {"a double click on a row of a lookup without one", "frm測試輔助視窗3",
         [&](ResultGrid* g) { ui::doubleClickCell(g, g->model()->index(0, 1)); }, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        bool open = false;
        int rowAfter = -1;
        ui::whenModal([&](QWidget* w) {
            auto* grid = ui::find<ResultGrid>(w, QStringLiteral("MSHFlexGrid1"));
            ui::settle();
            // Starting on the last row makes both outcomes visible: a click on the first row moves
            // to 1, a click in the empty room stays at 3.
            grid->setRow(3);
            k.act(grid);
            ui::settle();
            // Read before Esc is sent. An empty result alone would not do, since a window that had
            // closed itself without a choice gives the same.
            open = w->isVisible();
            rowAfter = grid->row();
            if (open) ui::key(grid, Qt::Key_Escape);
        });
        EXPECT_FALSE(RunLookup(QString::fromUtf8(k.window), QString()));
        EXPECT_TRUE(open);
        EXPECT_EQ(rowAfter, k.rowAfter);
    }
}

TEST_F(LookupWindowTest, AFailedLoadIsReportedAndTheWindowStaysUsable)
{
    // The table goes after SetUp and before the window opens, so it is the lookup's own query that
    // fails.
    c().execScript(QStringLiteral("DROP TABLE 查找測試"));
    const auto chosen = run(QString(), [&](QWidget* w) {
        ui::settle();
        ui::key(ui::find<ResultGrid>(w, QStringLiteral("MSHFlexGrid1")), Qt::Key_Escape);
    });
    EXPECT_FALSE(chosen);
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.all().front().title, QStringLiteral("取得所有測試資料錯誤"));
}

TEST_F(LookupWindowTest, EnterOnAnEmptyListClosesWithNothingChosen)
{
    c().execScript(QStringLiteral("DELETE FROM 查找測試"));
    bool closed = false;
    const auto chosen = run(QString(), [&](QWidget* w) {
        auto* grid = ui::find<ResultGrid>(w, QStringLiteral("MSHFlexGrid1"));
        ui::settle();
        EXPECT_EQ(grid->dataRows(), 0);
        // The columns come from the query even when it returns no rows, so the three headings are
        // there.
        EXPECT_EQ(grid->cols(), 3) << "the heading alone";
        ui::key(grid, Qt::Key_Return);
        // Taken before the Esc below, which would also give an empty result; this way it is Enter
        // that has to close the window.
        closed = !w->isVisible();
        if (!closed) ui::key(grid, Qt::Key_Escape);
    });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(chosen);
}

TEST_F(LookupWindowTest, AReactivationLoadsNothingAndADoubleClickChooses)
{
    int before = -1, after = -1, rowAfter = -1;
    const auto chosen = run(QStringLiteral("大"), [&](QWidget* w) {
        auto* grid = ui::find<ResultGrid>(w, QStringLiteral("MSHFlexGrid1"));
        ui::settle();
        before = grid->dataRows();
        grid->setRow(2);
        // This row matches the key and sorts before C001. A reload would therefore show three rows
        // and put C000 where the double click lands.
        c().exec(QStringLiteral("INSERT INTO 查找測試 VALUES ('C000', '大新', '')"));
        // The user goes to another program and comes back.
        QEvent out(QEvent::WindowDeactivate), in(QEvent::WindowActivate);
        QApplication::sendEvent(w, &out);
        QApplication::sendEvent(w, &in);
        ui::settle();
        after = grid->dataRows();
        rowAfter = grid->row();
        // Row 2 is still the current one, so getting C001 back shows that a double click chooses
        // the row under the pointer.
        ui::doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center());
    });
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(rowAfter, 2);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->code(), QStringLiteral("C001"));
}

TEST_F(LookupWindowTest, TheRequestReachesTheLookupAndEachRunStartsWithoutAChoice)
{
    registerForm(QStringLiteral("frm測試輔助視窗2"), [] { return new ExcludingLookup; });
    QStringList listed;
    ui::whenModal([&](QWidget* w) {
        auto* grid = ui::find<ResultGrid>(w, QStringLiteral("MSHFlexGrid1"));
        ui::settle();
        for (int r = 1; r <= grid->dataRows(); ++r) listed << grid->textMatrix(r, 0);
        // No row is set first: Enter takes the row that is current once the list has loaded, here
        // the only one.
        ui::key(grid, Qt::Key_Return);
    });
    const auto chosen = RunLookup(QStringLiteral("frm測試輔助視窗2"), {.key = QStringLiteral("大"), .exclude = {"C001"}});
    EXPECT_EQ(listed, QStringList{"D010"});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->code(), QStringLiteral("D010"));

    // The next run of the same lookup, left with Esc, hands back nothing.
    ui::whenModal([](QWidget* w) {
        ui::settle();
        ui::key(ui::find<ResultGrid>(w, QStringLiteral("MSHFlexGrid1")), Qt::Key_Escape);
    });
    // This list holds D010 as well, so a choice kept from the run before would show up here as a
    // result.
    EXPECT_FALSE(RunLookup(QStringLiteral("frm測試輔助視窗2"), {.key = QStringLiteral("大")}));
}

TEST_F(LookupWindowTest, ARowWithoutACodeOrAWindowThatIsNoLookupGivesNothing)
{
    // The code is two blanks, and the key finds the row by its name. Enter on it hands back
    // nothing, as a code of blanks counts as none.
    c().exec(QStringLiteral("INSERT INTO 查找測試 VALUES ('  ', '空白代號', '')"));
    const auto chosen = run(QStringLiteral("空白"), [](QWidget* w) {
        auto* grid = ui::find<ResultGrid>(w, QStringLiteral("MSHFlexGrid1"));
        ui::settle();
        grid->setRow(1);
        ui::key(grid, Qt::Key_Return);
    });
    EXPECT_FALSE(chosen);

    // The name is registered, but its factory makes a plain dialog. RunLookup answers with a
    // message and an empty result.
    registerForm(QStringLiteral("frm非查詢視窗"), [] { return new QDialog; });
    EXPECT_FALSE(RunLookup(QStringLiteral("frm非查詢視窗"), QString()));
    // The messages were not cleared in between, so a count of one also shows that the row with the
    // blank code was turned down without a message.
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), QStringLiteral("此功能尚未提供"));
}

} // namespace
