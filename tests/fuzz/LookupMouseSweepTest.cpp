// The mouse on every registered lookup's list, as a user uses it: a double click on a data row, the
// right button, a double click on the heading row and below the last row. A double click chooses the
// row only in the lookups that take one; the right button chooses the highlighted row in every one;
// the heading and the room below the rows choose nothing.
#include "SweepShell.h"
#include "app/AppTestSupport.h"
#include "FuzzDocuments.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "app/CheckUser.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "common/core/RocDate.h"
#include "sales/frm銷貨輔助視窗_銷貨.h"
#include <QHeaderView>
#include <QTemporaryDir>
#include <QSet>

namespace lookup_mouse_sweep_test {
namespace {

class LookupMouseSweepTest : public fuzzsweep::SweepShell {
protected:
    void SetUp() override
    {
        startSweep(QStringLiteral("lookupmouse"), 1, [](db::Connection& db) {
            // A row for each master list the seeds leave empty.
            for (const char* sql : {"INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號) VALUES ('B01', '台銀', '001')",
                                    "INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('A', '永豐')",
                                    "INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('001', '道林')",
                                    "INSERT INTO 科目分類資料 (分類代號, 分類說明) VALUES ('1', '資產')",
                                    "INSERT INTO 摘要資料 (代號, 摘要說明) VALUES ('01', '貨款')",
                                    "INSERT INTO 客戶銀行明細 (客戶代號, 序, 銀行, 帳號) VALUES ('C01', 1, '台銀', '002')",
                                    "INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C02', '送貨點')",
                                    "INSERT INTO 客戶送貨地點 (客戶代號, 代號, 簡稱) VALUES ('C01', 'C02', '送貨點')",
                                    "INSERT INTO 指送客戶資料 (客戶代號, 客戶簡稱) VALUES ('S01', '指送')",
                                    // The vendor's delivery point, a receipt's cheque to collect, intake lines
                                    // of a purchase for the input-invoice picker, sales with a carrier to dispatch.
                                    "INSERT INTO 廠商送貨地點 (廠商代號, 代號, 簡稱) VALUES ('F01', 'C01', '大同')",
                                    "UPDATE 收款銷帳資料 SET 支票金額 = 1200, 支票號碼 = 'CK1', 到期日 = '1131231', 已兌現 = 'N', 代收單號 = ''",
                                    "UPDATE 進料入庫明細 SET 進貨單號 = 'X0000001', 確認 = 'N' WHERE 進貨單號 IS NULL OR 進貨單號 = ''",
                                    "UPDATE 銷貨資料 SET 廠商簡稱 = '正隆紙業', 送貨地址 = '台北市', 運送 = 'N'"})
                db.exec(QString::fromUtf8(sql));
        });
        // The histories list the purchases and sales of the last months: the seeds' documents dated today.
        const QString today = RocDateOf(RocToday());
        c().exec(QStringLiteral("UPDATE 進貨資料 SET 進貨日期 = ?"), {today});
        c().exec(QStringLiteral("UPDATE 銷貨資料 SET 銷貨日期 = ?"), {today});
        beginSweep(false);
    }
};

QStringList lookupNames()
{
    QStringList names;
    for (const QString& n : registeredFormNames()) {
        QWidget* w = createForm(n);
        if (dynamic_cast<LookupWindow*>(w)) names << n;
        delete w;
    }
    return names;
}

int firstVisibleColumn(ResultGrid* g)
{
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c) && g->columnWidth(c) > 0) return c;
    return 0;
}

// The request a lookup is opened with in the sweep: the party its list belongs to.
LookupRequest requestFor(const QString& name)
{
    if (name == QStringLiteral("frm前期未收")) return LookupRequest{.key = QStringLiteral("C01")};
    if (name == QStringLiteral("frm客戶輔助視窗5")) return LookupRequest{.partyCode = QStringLiteral("F01")};
    if (name == QStringLiteral("frm同業歸還輔助視窗")) return LookupRequest{.kind = QStringLiteral("借出")};
    if (name == QStringLiteral("frm紙品輔助視窗_牌價"))
        return LookupRequest{.partyCode = QStringLiteral("C01"), .partyKind = QStringLiteral("客戶"), .kind = QStringLiteral("令")};
    const bool vendor = name.contains(QStringLiteral("廠商")) || name.contains(QStringLiteral("進")) ;
    return LookupRequest{.partyCode = vendor ? QStringLiteral("F01") : QStringLiteral("C01")};
}

enum class Act { DoubleClickRow, RightButtonOnRow, DoubleClickHeading, DoubleClickBelow, Enter };

// What the act did: "chose" (the highlighted row: the last one, for the right button and Enter),
// "chose another row", "stays", "closed".
std::string outcome(const QString& name, Act act, int* rows)
{
    bool open = false;
    QString highlighted;
    ui::whenModal([&](QWidget* w) {
        auto* g = static_cast<LookupWindow*>(w)->grid();
        ui::settle();
        *rows = g->dataRows();
        if (*rows > 0) {
            // The right button and Enter take the highlighted row, not the one under the pointer.
            g->setRow(act == Act::RightButtonOnRow || act == Act::Enter ? *rows : 1);
            g->setFocus();
            const QModelIndex cell = g->model()->index(0, firstVisibleColumn(g));
            const QPoint below(20, g->viewport()->height() - 5);
            QWidget* heading = g->horizontalHeader()->viewport();
            switch (act) {
            case Act::DoubleClickRow: ui::doubleClickCell(g, cell); break;
            case Act::RightButtonOnRow: ui::click(g->viewport(), Qt::RightButton, g->visualRect(cell).center()); break;
            case Act::DoubleClickHeading:
                ui::click(heading, Qt::LeftButton, QPoint(20, 5));
                ui::doubleClick(heading, QPoint(20, 5));
                break;
            case Act::DoubleClickBelow:
                ui::click(g->viewport(), Qt::LeftButton, below);
                ui::doubleClick(g->viewport(), below);
                break;
            case Act::Enter: ui::key(g, Qt::Key_Return); break;
            }
            highlighted = g->textMatrix(g->row(), firstVisibleColumn(g));
            ui::settle();
        }
        open = w->isVisible();
        if (open) static_cast<QDialog*>(w)->reject();
    });
    const auto chosen = RunLookup(name, requestFor(name));
    if (open) return "stays";
    if (!chosen) return "closed";
    return chosen->values.contains(highlighted) ? "chose" : "chose another row";
}

struct LookupRule {
    const char* window;
    bool doubleClickChooses;
    bool listsInFixture;   // the sweep's database gives it a row to act on
};

// Every registered lookup with a list. The right button and Enter choose in all of them; a double click
// on a row only where the window takes one.
constexpr LookupRule kLookups[] = {
    {"frm人員輔助視窗", true, true},
    {"frm分類輔助視窗", true, true},
    {"frm前期未收", false, true},
    {"frm同業歸還輔助視窗", false, true},
    {"frm客戶輔助視窗", true, true},
    {"frm客戶輔助視窗1", true, true},
    {"frm客戶輔助視窗2", true, true},
    {"frm客戶輔助視窗3", true, true},
    {"frm客戶輔助視窗4", true, true},
    {"frm客戶輔助視窗5", true, true},
    {"frm客戶輔助視窗6", true, true},
    {"frm客戶輔助視窗7", true, true},
    {"frm客戶輔助視窗_帳款", true, true},
    {"frm客戶輔助視窗_有帳", true, true},
    {"frm客戶輔助視窗_補填發票", false, true},
    {"frm廠商輔助視窗", true, true},
    {"frm廠商輔助視窗_帳款", true, true},
    {"frm廠商輔助視窗_有帳", true, true},
    {"frm摘要輔助視窗", true, true},
    {"frm會計科目輔助視窗", true, true},
    {"frm會計輔助視窗", false, true},
    {"frm未入庫查詢", true, true},
    {"frm未批價查詢", true, true},
    {"frm片語輔助視窗", true, true},
    {"frm票據代收作業_新增輔助視窗", false, true},
    {"frm紙品廠牌輔助視窗", true, true},
    {"frm紙品輔助視窗", false, true},
    {"frm紙品輔助視窗1", false, true},
    {"frm紙品輔助視窗_價格", false, true},
    {"frm紙品輔助視窗_寄庫", false, true},
    {"frm紙品輔助視窗_牌價", false, true},
    {"frm紙品輔助視窗_進料入庫", false, true},
    {"frm紙品輔助視窗_進貨", false, true},
    {"frm紙品輔助視窗_銷貨", false, true},
    {"frm紙類輔助視窗", true, true},
    {"frm進貨輔助視窗_進料", false, true},
    {"frm進貨輔助視窗_進項", false, true},
    {"frm進項折讓作業輔助視窗", false, true},
    {"frm運送輔助視窗", false, true},
    {"frm銀行輔助視窗", false, true},
    {"frm銀行輔助視窗_客戶", true, true},
    {"frm銷貨輔助視窗_檢驗", false, true},
    {"frm銷貨輔助視窗_補填發票", false, true},
    {"frm銷貨輔助視窗_銷貨", false, false},
    {"frm銷貨輔助視窗_銷項", false, true},
    {"frm銷項折讓作業輔助視窗", false, true},
};

TEST_F(LookupMouseSweepTest, EachLookupChoosesByTheMouseAsItsRuleSays)
{
    QSet<QString> tabled;
    for (const LookupRule& r : kLookups) {
        const QString name = QString::fromUtf8(r.window);
        tabled.insert(name);
        SCOPED_TRACE(r.window);
        const struct {
            Act act;
            const char* what;
            std::string expected;
        } acts[] = {
            {Act::DoubleClickRow, "a double click on a row", r.doubleClickChooses ? "chose" : "stays"},
            {Act::RightButtonOnRow, "the right button on a row", "chose"},
            {Act::DoubleClickHeading, "a double click on the heading row", "stays"},
            {Act::DoubleClickBelow, "a double click below the last row", "stays"},
            {Act::Enter, "Enter", "chose"},
        };
        for (const auto& a : acts) {
            int rows = -1;
            const std::string got = outcome(name, a.act, &rows);
            if (!r.listsInFixture) break;
            if (rows <= 0) {
                ADD_FAILURE() << "nothing listed";
                break;
            }
            EXPECT_EQ(got, a.expected) << a.what;
            EXPECT_TRUE(rec.empty()) << a.what << ": " << rec.lastText().toStdString();
            rec.clear();
        }
    }
    // The quick find has a box in place of a list.
    tabled.insert(QStringLiteral("frm速查_單號"));
    for (const QString& name : lookupNames()) EXPECT_TRUE(tabled.contains(name)) << name.toStdString() << " is not in the table";
}


// The unpriced sales lines of the billing window take several rows: a press of the left button on a
// row marks it or takes its mark away (a double click marks once), Enter does the same to the
// highlighted row, the heading row and the room below the rows mark nothing, and the right button
// confirms the marked rows (with none marked it refuses and the window stays).
TEST_F(LookupMouseSweepTest, TheSalesLinePickerMarksByTheLeftButtonAndConfirmsByTheRight)
{
    enum class Pick { ClickRow, DoubleClickRow, Enter, DoubleClickHeading, DoubleClickBelow };
    const struct {
        Pick act;
        const char* what;
        QStringList marks;   // the mark column afterwards, row by row
    } cases[] = {
        {Pick::ClickRow, "a click on row 1", {QStringLiteral("Ⅴ"), QString()}},
        {Pick::DoubleClickRow, "a double click on row 1", {QStringLiteral("Ⅴ"), QString()}},
        {Pick::Enter, "Enter on row 2", {QString(), QStringLiteral("Ⅴ")}},
        {Pick::DoubleClickHeading, "a double click on the heading row", {QString(), QString()}},
        {Pick::DoubleClickBelow, "a double click below the last row", {QString(), QString()}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        frm銷貨輔助視窗_銷貨 w;
        w.setLinesOf(QStringLiteral("C01"), QStringLiteral("11312"), QString(), {});
        w.setModal(false);
        w.show();
        w.activateWindow();
        ui::settle();
        ResultGrid* g = w.grid();
        ASSERT_GE(g->dataRows(), 2) << "nothing listed";
        g->setRow(k.act == Pick::Enter ? 2 : 1);
        g->setFocus();
        const QModelIndex cell = g->model()->index(0, 1);
        const QPoint below(20, g->viewport()->height() - 5);
        QWidget* heading = g->horizontalHeader()->viewport();
        rec.clear();
        switch (k.act) {
        case Pick::ClickRow: ui::click(g->viewport(), Qt::LeftButton, g->visualRect(cell).center()); break;
        case Pick::DoubleClickRow: ui::doubleClickCell(g, cell); break;
        case Pick::Enter: ui::key(g, Qt::Key_Return); break;
        case Pick::DoubleClickHeading:
            ui::click(heading, Qt::LeftButton, QPoint(20, 5));
            ui::doubleClick(heading, QPoint(20, 5));
            break;
        case Pick::DoubleClickBelow:
            ui::click(g->viewport(), Qt::LeftButton, below);
            ui::doubleClick(g->viewport(), below);
            break;
        }
        ui::settle();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ((QStringList{g->textMatrix(1, 0), g->textMatrix(2, 0)}), k.marks);
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        // The right button confirms what is marked, wherever the pointer is.
        rec.clear();
        ui::click(g->viewport(), Qt::RightButton, below);
        ui::settle();
        const bool marked = !k.marks.join(QString()).isEmpty();
        EXPECT_EQ(w.isVisible(), !marked);
        EXPECT_EQ(w.picked().size(), marked ? 1u : 0u);
        EXPECT_EQ(rec.texts(), marked ? QStringList() : QStringList{QStringLiteral("至少要點選一筆明細！")});
    }
}

} // namespace
} // namespace lookup_mouse_sweep_test
