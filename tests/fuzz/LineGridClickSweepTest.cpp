// A click on each cell of a record window's line grid, as the mouse gives it: on the first stored line
// and on the row below the last line, in edit mode on a stored document. A click only moves the
// active cell, except in the columns whose window acts on a click (a dialog, a toggled mark, a row
// filled in), as the table says.
#include "SweepShell.h"
#include "app/AppTestSupport.h"
#include "FuzzDocuments.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "app/CheckUser.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "purchasing/frm紙品入庫明細.h"
#include "sales/frm紙品出庫明細.h"
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QSet>
#include <string>

namespace line_grid_click_sweep_test {
namespace {

class LineGridClickSweepTest : public fuzzsweep::SweepShell {
protected:
    QStringList modals;
    void SetUp() override
    {
        startSweep(QStringLiteral("keyfilters"));
        // The intake's second line unpaid, for the clicks a paid line refuses.
        c().exec(QStringLiteral("UPDATE 進料入庫明細 SET 已付金額 = 0 WHERE 序 = 2"));
        // A category of an odd size and a standard sheet, for the category windows' 不調整 mark.
        c().exec(QStringLiteral("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('A01', '銅版')"));
        c().exec(QStringLiteral("INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 張價, 不調整) VALUES "
                                "('A01', 1, '25*35', 80, 2000, 4, ''), ('A01', 2, '31*43', 80, 2000, 4, '')"));
        onModal = [this](QWidget* m) { modals << m->objectName(); };
        beginSweep();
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
    bool freeRow = false;   // the row below the last line too (with `line`, that row: not in add mode)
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
    // Not on the standard sheet (line 2); on the row below the last line too, once the grid holds a line.
    {"frm紙品類別設定", "不按比例調整", "row", 1},
    {"frm紙品類別設定", "不按比例調整", "row", 3, true},
    {"frm紙類價格設定", "不按比例調整", "row", 1},
    {"frm紙類價格設定", "不按比例調整", "row", 3, true},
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
                if (r.freeRow && r.line == 0 && name == QString::fromUtf8(r.window) && heading == QString::fromUtf8(r.heading)) {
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


// The line grids of the side dialogs, each opened on stored lines as its caller opens it: a click on
// a cell acts only in the columns the table names (on the stored lines, on the row below the last
// line), and moves the active cell everywhere.
struct SideDialogRule {
    const char* dialog;
    const char* heading;
    bool onLines;     // a click on a stored line changes it
    bool onFreeRow;   // a click on the row below the last line fills or marks it
};

constexpr SideDialogRule kSideDialogClicks[] = {
    {"frm紙品出庫明細", "出庫日期", false, true},   // the stored lines hold their date; the next row takes what is left
    {"frm紙品入庫明細", "入庫日期", false, true},
    {"frm客戶發票資料", "請款年月", false, true},   // an empty month only: this month
    {"frm銷貨批價作業", "確認", true, false},
    {"frm進貨批價作業", "確認", true, false},
};

TEST_F(LineGridClickSweepTest, AClickOnASideDialogLineCellDoesWhatItsColumnSaysAndNothingElse)
{
    db::Connection& db = c();
    // Within the batch windows' first date ranges; a stored put-away and invoice note; a split of 2 of 5 reams.
    db.exec(QStringLiteral("UPDATE 銷貨資料 SET 銷貨日期 = ?"), {RocDateOf(RocToday())});
    db.exec(QStringLiteral("UPDATE 進貨資料 SET 進貨日期 = ?"), {RocDateOf(RocToday())});
    db.exec(QStringLiteral("INSERT INTO 進貨加庫存記錄 (入庫單號, 進貨單號, 進貨序, 紙品代號, 紙品名稱, 單別, 日期, 單位, 倉別, 時間, 序, 令, 張, 數量) "
                           "VALUES ('I0000001', 'T0000001', 1, 'P01', '道林紙', '進貨', '1131201', '令', 'A', '10:00:00', 1, 2, 0, 2)"));
    db.exec(QStringLiteral("INSERT INTO 客戶發票資料 (客戶代號, 請款年月, 發票號碼, 說明) VALUES ('C01', '11311', 'AB12345678', '月結')"));
    const QVariantList split{QVariantMap{{QStringLiteral("倉別"), QStringLiteral("A")}, {QStringLiteral("日期"), QStringLiteral("1131201")},
                                         {QStringLiteral("令"), 2.0}, {QStringLiteral("張"), 0.0}, {QStringLiteral("數量"), 2.0},
                                         {QStringLiteral("時間"), QStringLiteral("10:00:00")}}};
    const auto openDialog = [&](const QString& name) -> SheetGrid* {
        closeWindow();
        if (name == QStringLiteral("frm紙品出庫明細")) {
            auto* d = new frm紙品出庫明細;
            d->setLine({{QStringLiteral("紙品代號1"), QStringLiteral("P01")}, {QStringLiteral("銷貨序"), 1}, {QStringLiteral("單位"), QStringLiteral("令")},
                        {QStringLiteral("令數"), 5.0}, {QStringLiteral("銷貨單號"), QStringLiteral("S0000001")}, {QStringLiteral("單別"), QStringLiteral("銷貨")},
                        {QStringLiteral("倉別"), QStringLiteral("A")}, {QStringLiteral("銷貨日期"), QStringLiteral("1131201")},
                        {QStringLiteral("扣庫存"), split}});
            window = d;
        } else if (name == QStringLiteral("frm紙品入庫明細")) {
            auto* d = new frm紙品入庫明細;
            d->setLine({{QStringLiteral("入庫單號"), QStringLiteral("I0000001")}, {QStringLiteral("進貨單號"), QStringLiteral("T0000001")},
                        {QStringLiteral("進貨序"), 1}, {QStringLiteral("紙品代號"), QStringLiteral("P01")}, {QStringLiteral("紙品名稱"), QStringLiteral("道林紙")},
                        {QStringLiteral("單別"), QStringLiteral("進貨")}, {QStringLiteral("倉別"), QStringLiteral("A")}, {QStringLiteral("單位"), QStringLiteral("令")},
                        {QStringLiteral("令數"), 5.0}});
            window = d;
        } else {
            window = createForm(name, {QStringLiteral("C01")});
        }
        if (!window) return nullptr;
        if (auto* d = qobject_cast<QDialog*>(window.data())) d->setModal(false);
        window->show();
        window->activateWindow();
        ui::settle();
        return window->findChild<SheetGrid*>();
    };
    for (const SideDialogRule& r : kSideDialogClicks) {
        const QString name = QString::fromUtf8(r.dialog);
        SheetGrid* g = openDialog(name);
        ASSERT_TRUE(g) << r.dialog;
        // The batch windows list their lines without a line count: the rows with a number.
        int lines = g->lineCount();
        if (lines == 0)
            while (lines < g->model()->rowCount() && !g->textRC(lines + 1, 1).trimmed().isEmpty()) ++lines;
        ASSERT_GT(lines, 0) << r.dialog << " listed no line";
        const int heads = g->colOf(QString::fromUtf8(r.heading));
        ASSERT_GT(heads, 0) << r.dialog << " has no column " << r.heading;
        for (int row = 1; row <= lines + 1 && row <= g->model()->rowCount(); ++row) {
            for (int col = 1; col <= g->cols(); ++col) {
                if (!window || !window->isVisible() || !g) g = openDialog(name);
                if (g->isEditing()) g->cancelEdit();
                if (g->isColumnHidden(col - 1) || g->columnWidth(col - 1) <= 0) continue;
                const QString heading = g->heading(col).trimmed();
                SCOPED_TRACE(QStringLiteral("%1 row %2 %3").arg(name).arg(row).arg(heading).toStdString());
                const bool acts = col == heads && (row <= lines ? r.onLines : r.onFreeRow);
                const QModelIndex at = g->model()->index(row - 1, col - 1);
                g->scrollTo(at);
                ui::settle();
                const QStringList before = rowTexts(g, row);
                modals.clear();
                rec.clear();
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
                ui::settle();
                ASSERT_TRUE(window && window->isVisible()) << "the click closed the window";
                EXPECT_EQ(rowTexts(g, row) != before, acts) << before.join(u'|').toStdString() << "\n -> " << rowTexts(g, row).join(u'|').toStdString();
                EXPECT_TRUE(modals.isEmpty()) << modals.join(u',').toStdString();
                EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
                EXPECT_EQ(g->activeRow(), row);
                EXPECT_EQ(g->activeCol(), col);
                if (g->isEditing()) g->cancelEdit();
                if (acts) g = openDialog(name);
            }
        }
        // The right button on the cell that acts is no click of it.
        g = openDialog(name);
        const int row = r.onLines ? 1 : lines + 1;
        const QModelIndex at = g->model()->index(row - 1, heads - 1);
        g->scrollTo(at);
        ui::settle();
        const QStringList before = rowTexts(g, row);
        modals.clear();
        rec.clear();
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, g->visualRect(at).center());
        ui::settle();
        SCOPED_TRACE(std::string(r.dialog) + " right button on " + r.heading);
        ASSERT_TRUE(window && window->isVisible());
        EXPECT_EQ(rowTexts(g, row), before);
        EXPECT_TRUE(modals.isEmpty()) << modals.join(u',').toStdString();
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    }
}

} // namespace
} // namespace line_grid_click_sweep_test
