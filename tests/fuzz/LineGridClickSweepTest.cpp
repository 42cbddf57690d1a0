// A click on each cell of a record window's line grid, as the mouse gives it: on the first stored line
// and on the row below the last line, in edit mode on a stored document. A click only moves the
// active cell, except in the columns whose window acts on a click (a dialog, a toggled mark, a row
// filled in), as the table says.
#include "app/AppTestSupport.h"
#include "FuzzDocuments.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "app/CheckUser.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/SheetGrid.h"
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QSet>
#include <string>

namespace line_grid_click_sweep_test {
namespace {

class LineGridClickSweepTest : public apptest::ShellTest {
protected:
    std::unique_ptr<QTemporaryDir> m_home;
    QTimer watchdog;
    QPointer<QWidget> window;
    QStringList modals;
    void SetUp() override
    {
        ShellTest::SetUp();
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("ZELVORA_HOME", m_home->path().toUtf8());
        registerAllForms();
        static LoginSettings signedIn;
        startFromSnapshot(QStringLiteral("keyfilters"), [this] {
            db::Connection& db = c();
            apptest::addUser(db, {.code = "A01", .password = "pw", .name = "陳主任", .admin = "Y"});
            ASSERT_EQ(CheckUser("A01", "pw"), 0);
            signedIn = login();
            fuzzdocs::InsertMasters(db);
            for (const fuzzdocs::Seed& s : fuzzdocs::Seeds()) s.save(db, s.make(db, 0));
        });
        // The intake's second line unpaid, for the clicks a paid line refuses.
        c().exec(QStringLiteral("UPDATE 進料入庫明細 SET 已付金額 = 0 WHERE 序 = 2"));
        setLogin(signedIn);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == window) return;
            modals << m->objectName();
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->hide();
        });
        watchdog.start(20);
        rec.onMessage = [this](const RecordedMessage&) { rec.answer(msg::Answer::No); };
    }
    void TearDown() override
    {
        watchdog.stop();
        closeWindow();
        rec.onMessage = {};
        ShellTest::TearDown();
        qunsetenv("ZELVORA_HOME");
    }
    void closeWindow()
    {
        if (!window) return;
        window->hide();
        delete window.data();
        ui::settle();
    }
    SheetGrid* open(const QString& name, const char* mode = "edit")
    {
        closeWindow();
        window = createForm(name);
        auto* rf = dynamic_cast<RecordForm*>(window.data());
        auto* g = rf ? rf->findChild<SheetGrid*>(QStringLiteral("fml明細")) : nullptr;
        if (!g) {
            closeWindow();
            return nullptr;
        }
        if (auto* d = dynamic_cast<QDialog*>(window.data())) d->setModal(false);
        window->show();
        ui::settle();
        if (auto* b = rf->findChild<QToolButton*>(QString::fromLatin1(mode)); b && b->isEnabled()) {
            ui::click(b);
            ui::settle();
        }
        return g;
    }
};

// The row's shown cells (a line selected may refresh what it carries hidden from its product).
QStringList rowTexts(SheetGrid* g, int row)
{
    QStringList t;
    for (int c = 1; c <= g->cols(); ++c)
        if (!g->isColumnHidden(c - 1) && g->columnWidth(c - 1) > 0) t << g->textRC(row, c);
    return t;
}

// A cell whose click does something: the window, the column's heading and what the click on a stored
// line does ("modal <name>": that dialog opens; "row": the line's cells change). A click on any other
// shown cell, and on any cell of the row below the last line, only moves the active cell. Lines that
// are paid or received take no click in the windows that say so (the seeds' first intake line is).
struct ClickRule {
    const char* window;
    const char* heading;
    const char* effect;
    int line = 0;   // 0: every stored line; else only that one
    bool freeRow = false;   // the row below the last line too
};

constexpr ClickRule kClicks[] = {
    {"frm付款銷帳作業", "本次付款", "row", 0, true},
    {"frm收支管理作業", "日期", "row", 0, true},
    {"frm收款銷帳作業", "本次沖帳", "row"},
    {"frm票據代收作業", "代收", "row"},
    {"frm運送作業系統", "確認", "row"},
    {"frm進貨作業系統", "議價", "modal frm銷貨議價"},
    {"frm進貨作業系統", "代", "modal frm進貨紙品入庫存"},
    {"frm進貨作業系統1", "議價", "modal frm銷貨議價"},
    {"frm進貨作業系統1", "代", "modal frm進貨紙品入庫存"},
    {"frm銷貨作業系統", "代", "modal frm銷貨紙品扣庫存"},
    {"frm銷貨作業系統", "議價", "modal frm銷貨議價"},
    {"frm銷貨作業系統", "裁", "modal frm裁工加價"},
    {"frm銷貨作業系統1", "代", "modal frm銷貨紙品扣庫存"},
    {"frm銷貨作業系統1", "議價", "modal frm銷貨議價"},
    {"frm銷貨作業系統1", "裁", "modal frm裁工加價"},
    {"frm銷貨出庫作業", "▼", "modal frm銷貨出庫作業_紙品牌價"},
    {"frm銷貨出庫作業", "議價", "modal frm銷貨議價"},
    {"frm銷貨出庫作業", "裁", "modal frm裁工加價"},
    {"frm銷貨出庫作業1", "▼", "modal frm銷貨出庫作業_紙品牌價"},
    {"frm銷貨出庫作業1", "議價", "modal frm銷貨議價"},
    {"frm銷貨出庫作業1", "裁", "modal frm裁工加價"},
    {"frm進料入庫作業", "▼", "modal frm進料入庫作業_紙品牌價", 2},
    {"frm進料入庫作業", "議價", "modal frm銷貨議價", 2},
    {"frm進料入庫作業1", "▼", "modal frm進料入庫作業_紙品牌價", 2},
    {"frm進料入庫作業1", "議價", "modal frm銷貨議價", 2},
};

TEST_F(LineGridClickSweepTest, AClickOnALineCellDoesWhatItsColumnSaysAndNothingElse)
{
    QSet<QString> met;
    int swept = 0;
    for (const QString& name : registeredFormNames()) {
        SheetGrid* g = open(name);
        if (!g) continue;
        const int lines = g->lineCount();
        for (int row = 1; row <= lines + 1 && row <= g->model()->rowCount(); ++row) {
            for (int col = 1; g && col <= g->cols(); ++col) {
                if (!window || !window->isVisible()) g = open(name);
                if (!g) break;
                if (g->isEditing()) g->cancelEdit();
                if (g->isColumnHidden(col - 1) || g->columnWidth(col - 1) <= 0) continue;
                const QString heading = g->heading(col).trimmed();
                SCOPED_TRACE(QStringLiteral("%1 row %2 %3").arg(name).arg(row).arg(heading).toStdString());
                std::string expected;
                for (const ClickRule& r : kClicks)
                    if (name == QString::fromUtf8(r.window) && heading == QString::fromUtf8(r.heading) && (row <= lines || r.freeRow) &&
                        (r.line == 0 || r.line == row)) {
                        expected = r.effect;
                        met.insert(name + u' ' + heading);
                    }
                const QModelIndex at = g->model()->index(row - 1, col - 1);
                g->scrollTo(at);
                ui::settle();
                const QStringList before = rowTexts(g, row);
                modals.clear();
                rec.clear();
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
                ui::settle();
                ++swept;
                ASSERT_TRUE(window && window->isVisible()) << "the click closed the window";
                std::string got;
                if (!modals.isEmpty()) got = "modal " + modals.join(u',').toStdString();
                else if (rowTexts(g, row) != before) got = "row";
                EXPECT_EQ(got, expected) << before.join(u'|').toStdString() << "\n -> " << rowTexts(g, row).join(u'|').toStdString();
                EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
                EXPECT_EQ(g->activeRow(), row);
                EXPECT_EQ(g->activeCol(), col);
                if (g->isEditing()) g->cancelEdit();
            }
        }
    }
    EXPECT_GT(swept, 0);
    // In add mode, before any line is entered, only the cells that act on the row below the last
    // line do anything.
    QSet<QString> metAdd;
    for (const QString& name : registeredFormNames()) {
        SheetGrid* g = open(name, "add");
        if (!g || g->lineCount() != 0 || g->model()->rowCount() < 1) continue;
        for (int col = 1; g && col <= g->cols(); ++col) {
            if (!window || !window->isVisible()) g = open(name, "add");
            if (!g) break;
            if (g->isEditing()) g->cancelEdit();
            if (g->isColumnHidden(col - 1) || g->columnWidth(col - 1) <= 0) continue;
            const QString heading = g->heading(col).trimmed();
            SCOPED_TRACE(QStringLiteral("%1 add mode %2").arg(name, heading).toStdString());
            std::string expected;
            for (const ClickRule& r : kClicks)
                if (r.freeRow && name == QString::fromUtf8(r.window) && heading == QString::fromUtf8(r.heading)) {
                    expected = r.effect;
                    metAdd.insert(name);
                }
            const QModelIndex at = g->model()->index(0, col - 1);
            g->scrollTo(at);
            ui::settle();
            const QStringList before = rowTexts(g, 1);
            modals.clear();
            rec.clear();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
            ui::settle();
            ASSERT_TRUE(window && window->isVisible()) << "the click closed the window";
            std::string got;
            if (!modals.isEmpty()) got = "modal " + modals.join(u',').toStdString();
            else if (rowTexts(g, 1) != before) got = "row";
            EXPECT_EQ(got, expected);
            EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
            if (g->isEditing()) g->cancelEdit();
        }
    }
    EXPECT_TRUE(metAdd.contains(QStringLiteral("frm收支管理作業")));
    // The right button on a cell that acts on a click is no click of it.
    int rightClicked = 0;
    for (const ClickRule& r : kClicks) {
        const QString name = QString::fromUtf8(r.window);
        SCOPED_TRACE(std::string(r.window) + " right button on " + r.heading);
        SheetGrid* g = open(name);
        ASSERT_TRUE(g);
        const int col = g->colOf(QString::fromUtf8(r.heading));
        const int row = r.line ? r.line : 1;
        if (col < 1 || row > g->lineCount()) continue;
        const QModelIndex at = g->model()->index(row - 1, col - 1);
        g->scrollTo(at);
        ui::settle();
        const QStringList before = rowTexts(g, row);
        modals.clear();
        rec.clear();
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, g->visualRect(at).center());
        ui::settle();
        ++rightClicked;
        ASSERT_TRUE(window && window->isVisible());
        EXPECT_TRUE(modals.isEmpty()) << modals.join(u',').toStdString();
        EXPECT_EQ(rowTexts(g, row), before);
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    }
    EXPECT_GT(rightClicked, 10);
    for (const ClickRule& r : kClicks)
        EXPECT_TRUE(met.contains(QString::fromUtf8(r.window) + u' ' + QString::fromUtf8(r.heading)))
            << r.window << " " << r.heading << " was not clicked on a line";
}

} // namespace
} // namespace line_grid_click_sweep_test
