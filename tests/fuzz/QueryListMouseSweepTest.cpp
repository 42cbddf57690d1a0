// The mouse on every record window's query list, as a user uses it: the right button over another
// row and below the last row, a double click on a row, on the heading and below the last row, a
// click on the heading, and Enter, with the list's last row highlighted. Enter and the right button
// open the highlighted row's record in edit mode; the rest only move the highlight (a click on the
// heading to row 1) and leave the list open.
#include "SweepShell.h"
#include "app/AppTestSupport.h"
#include "FuzzDocuments.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "app/CheckUser.h"
#include "common/DocumentForm.h"
#include "common/FormRegistry.h"
#include "common/core/Record.h"
#include "common/core/Text.h"
#include "common/core/RocDate.h"
#include "db/Table.h"
#include "common/RecordForm.h"
#include "common/RecordMode.h"
#include "common/ResultGrid.h"
#include <QAbstractButton>
#include <QDialog>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QSet>
#include <optional>
#include <string>

namespace query_list_mouse_sweep_test {
namespace {

class QueryListMouseSweepTest : public fuzzsweep::SweepShell {
protected:
    void SetUp() override
    {
        startSweep(QStringLiteral("querylistmouse"), 2, [](db::Connection& db) {
            // The masters the generic store cannot fill.
            for (const char* sql : {"INSERT INTO 摘要資料 (代號, 摘要說明) VALUES ('01', '貨款')",
                                    "INSERT INTO 科目分類資料 (分類代號, 分類說明) VALUES ('1', '資產')",
                                    "INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('A01', '銅版')",
                                    "INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 張價, 不調整) VALUES ('A01', 1, '25*35', 80, 2000, 4, '')"})
                db.exec(QString::fromUtf8(sql));
        });
        // This month's income/expense book and price agreements valid today, which the pages list first.
        const QString day = RocDateOf(RocToday());
        c().exec(QStringLiteral("INSERT INTO 收支管理資料 (年月, 收入合計, 支出合計, 餘額) VALUES (?, 100, 0, 100)"), {day.left(5)});
        c().exec(QStringLiteral("INSERT INTO 收支管理明細 (年月, 序, 日期, 收入對象, 收入金額, 支出對象, 支出金額, 說明) "
                                "VALUES (?, 1, ?, '大同', 100, '', 0, '貨款')"),
                 {day.left(5), day});
        for (const char* table : {"客戶價格資料", "廠商價格資料"})
            c().exec(QStringLiteral("UPDATE %1 SET 有效日期1 = ?, 有效日期2 = ?").arg(QString::fromUtf8(table)), {day, day});
        beginSweep();
    }
    RecordForm* open(const QString& name) { return openRecordWindow(name); }
    // The query page with its list, the last row highlighted; the list's row count.
    int toQuery(RecordForm* rf)
    {
        QToolButton* b = rf->toolButton(QStringLiteral("search"));
        if (!b || !b->isEnabled() || !b->isVisible()) return -1;
        ui::click(b);
        ui::settle();
        if (rf->currentMode() != RecordMode::Query || !rf->pagesBuilt() || !rf->queryGrid()) return -1;
        ResultGrid* g = rf->queryGrid();
        // A page that lists nothing before a condition: each condition tried with an empty text.
        for (int option = 0; g->dataRows() == 0 && option < 10; ++option) {
            if (auto* frame = rf->findChild<QAbstractButton*>(QStringLiteral("scmd查詢條件")); frame && frame->isVisible() && frame->isEnabled()) {
                ui::click(frame);
                ui::settle();
            }
            auto* opt = rf->findChild<QAbstractButton*>(QStringLiteral("sopt查詢條件(%1)").arg(option));
            if (!opt || !opt->isVisible() || !opt->isEnabled()) continue;
            ui::click(opt);
            ui::settle();
            if (auto* ok = rf->findChild<QPushButton*>(QStringLiteral("scmd確定")); ok && ok->isVisible() && ok->isEnabled()) {
                ui::click(ok);
                ui::settle();
            }
        }
        if (g->dataRows() > 0) {
            g->setRow(g->dataRows());
            g->setFocus();
        }
        return g->dataRows();
    }
};

QString today() { return RocDateOf(RocToday()); }
// A day of the seeds (December 113), put on today, which the pages' first date ranges hold.
bool isSeedDay(const QVariant& v)
{
    const QString t = v.toString();
    return t.size() == 7 && t.startsWith(QStringLiteral("11312"));
}

// Three records for the window's list: documents as the fuzz seeds make them, a master table's rows
// from the generic store.
void seedRecords(db::Connection& c, RecordForm* w)
{
    if (auto* d = dynamic_cast<DocumentForm*>(w)) {
        // Dated today: a page that lists the last weeks' documents before any condition lists them.
        const DocumentType& type = d->documentType();
        if (const fuzzdocs::Seed* seed = fuzzdocs::SeedOf(type))
            for (int i = 2; i < 5; ++i) {
                DocumentModel m = seed->make(c, i);
                for (auto it = m.header.begin(); it != m.header.end(); ++it)
                    if (isSeedDay(it.value())) it.value() = today();
                    else if (it.value().toString() == QStringLiteral("11312")) it.value() = today().left(5);
                seed->save(c, m);
            }
        // The pricing lines list with the sale they price: the seeds' priced lines name none.
        c.exec(QStringLiteral("UPDATE 銷貨出庫明細 SET 銷貨單號 = (SELECT MIN(銷貨單號) FROM 銷貨明細), 銷貨序 = 1 "
                              "WHERE COALESCE(銷貨單號, '') = ''"));
        return;
    }
    const db::Table* t = w->table();
    if (!t || c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::sqlName(t->qname()))).toInt() > 0) return;
    for (int i = 1; i <= 3; ++i) {
        Record r;
        for (const db::Column& col : t->columns) {
            if (col.kind == db::Kind::Date) r.set(col.qname(), col.bytes == 5 ? today().left(5) : today());
            else if (col.isText()) r.set(col.qname(), LeftBytes(QStringLiteral("S%1").arg(i), col.bytes ? col.bytes : 10));
            else if (col.isNumber()) r.set(col.qname(), double(i));
        }
        r.set(KeyColumn(*t), QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')));
        try {
            WriteRecord(c, *t, r);
        } catch (const std::exception&) {
            return;   // a table whose rows need more than the generic store gives
        }
    }
}

int firstVisibleColumn(ResultGrid* g)
{
    for (int col = 0; col < g->model()->columnCount(); ++col)
        if (!g->isColumnHidden(col) && g->columnWidth(col) > 0) return col;
    return 0;
}

enum class Act { RightOnRow1, RightBelow, DoubleClickRow1, DoubleClickHeading, DoubleClickBelow, ClickHeading, Enter };

// The windows whose list the sweep's database fills; every other record window with a list is swept
// as well when its list shows a row.
constexpr const char* kListed[] = {
    "frm人員管理系統", "frm付款銷帳作業", "frm客戶管理系統", "frm客訴作業系統", "frm寄庫庫存管理", "frm廠商管理系統",
    "frm指送客戶系統", "frm收款銷帳作業", "frm會計科目資料", "frm片語基本資料", "frm票據代收作業", "frm紙品基本資料",
    "frm紙品廠牌設定", "frm紙類名稱設定", "frm補填發票號碼", "frm進貨作業系統", "frm進貨作業系統1", "frm進項折讓作業",
    "frm運費價格資料", "frm銀行基本資料", "frm銷貨作業系統", "frm銷貨作業系統1", "frm銷項折讓作業",
    "frm備忘錄", "frm傳票輸入作業", "frm入庫調整作業", "frm出庫調整作業", "frm同業借入作業", "frm同業借入歸還作業",
    "frm同業借出作業", "frm同業借出歸還作業", "frm客戶發票登錄", "frm寄庫入庫作業", "frm寄庫出庫作業", "frm廠商發票登錄",
    "frm月過帳作業", "frm現金支出傳票", "frm現金收入傳票", "frm發票列印作業", "frm紙品撥入撥出", "frm進料入庫作業",
    "frm進料入庫作業1", "frm進項發票作業", "frm運送作業系統", "frm銷貨出庫作業", "frm銷貨出庫作業1", "frm銷項發票作業",
    "frm摘要基本資料", "frm科目分類資料", "frm紙品類別設定", "frm紙類價格設定", "frm收支管理作業", "frm客戶價格資料", "frm廠商價格資料",
};

TEST_F(QueryListMouseSweepTest, EnterAndTheRightButtonOpenTheHighlightedRowAndNothingElseDoes)
{
    // What the act leaves: "edit" (the highlighted row's record in edit mode) or "list@n" (the list
    // open, row n highlighted; 0: the row highlighted before).
    const struct {
        Act act;
        const char* what;
        const char* expected;
    } acts[] = {
        {Act::RightOnRow1, "the right button over row 1", "edit"},
        {Act::RightBelow, "the right button below the last row", "edit"},
        {Act::DoubleClickRow1, "a double click on row 1", "list@1"},
        {Act::DoubleClickHeading, "a double click on the heading row", "list@1"},
        {Act::DoubleClickBelow, "a double click below the last row", "list@0"},
        {Act::ClickHeading, "a click on the heading row", "list@1"},
        {Act::Enter, "Enter", "edit"},
    };
    QSet<QString> swept;
    for (const QString& name : registeredFormNames()) {
        RecordForm* rf = open(name);
        if (!rf) continue;
        seedRecords(c(), rf);
        SCOPED_TRACE(name.toStdString());
        for (const auto& a : acts) {
            if (!window || !window->isVisible()) rf = open(name);
            const int rows = toQuery(rf);
            if (rows <= 0) break;
            swept.insert(name);
            ResultGrid* g = rf->queryGrid();
            const int highlighted = g->row();
            const QString key = g->textMatrix(highlighted, g->cols() - 1).trimmed();
            const QModelIndex cell = g->model()->index(0, firstVisibleColumn(g));
            const QPoint below(20, g->viewport()->height() - 5);
            QWidget* heading = g->horizontalHeader()->viewport();
            rec.clear();
            switch (a.act) {
            case Act::RightOnRow1: ui::click(g->viewport(), Qt::RightButton, g->visualRect(cell).center()); break;
            case Act::RightBelow: ui::click(g->viewport(), Qt::RightButton, below); break;
            case Act::DoubleClickRow1: ui::doubleClickCell(g, cell); break;
            case Act::DoubleClickHeading:
                ui::click(heading, Qt::LeftButton, QPoint(20, 5));
                ui::doubleClick(heading, QPoint(20, 5));
                break;
            case Act::DoubleClickBelow:
                ui::click(g->viewport(), Qt::LeftButton, below);
                ui::doubleClick(g->viewport(), below);
                break;
            case Act::ClickHeading: ui::click(heading, Qt::LeftButton, QPoint(20, 5)); break;
            case Act::Enter: ui::key(g, Qt::Key_Return); break;
            }
            ui::settle();
            ASSERT_TRUE(window && window->isVisible()) << a.what << " closed the window";
            const std::string expected = a.expected;
            if (expected == "edit") {
                EXPECT_EQ(rf->currentMode(), RecordMode::Edit) << a.what;
                EXPECT_EQ(rf->currentKey().trimmed(), key) << a.what;
            } else {
                const int row = std::stoi(expected.substr(5));
                EXPECT_EQ(rf->currentMode(), RecordMode::Query) << a.what;
                EXPECT_EQ(g->row(), row ? row : highlighted) << a.what;
            }
            EXPECT_TRUE(rec.empty()) << a.what << ": " << rec.lastText().toStdString();
        }
    }
    for (const char* name : kListed) EXPECT_TRUE(swept.contains(QString::fromUtf8(name))) << name << " listed no row";
}

// A spot of the page that no control covers, nullopt when there is none.
std::optional<QPoint> freeSpot(QWidget* page)
{
    for (int y = page->height() - 4; y > 0; y -= 6)
        for (int x = page->width() - 4; x > 0; x -= 6)
            if (!page->childAt(QPoint(x, y))) return QPoint(x, y);
    return std::nullopt;
}

// A click on the page itself, beside the list: the product master runs its query again (a product
// stored meanwhile is listed); every other page stays as it was.
TEST_F(QueryListMouseSweepTest, AClickBesideTheListRunsTheQueryOnlyWhereThePageSaysSo)
{
    int clicked = 0;
    bool rerun = false;
    for (const QString& name : registeredFormNames()) {
        RecordForm* rf = open(name);
        if (!rf) continue;
        seedRecords(c(), rf);
        const int rows = toQuery(rf);
        if (rows <= 0) continue;
        SCOPED_TRACE(name.toStdString());
        QWidget* page = rf->queryPage();
        const auto spot = freeSpot(page);
        if (!spot) continue;
        const bool reruns = name == QStringLiteral("frm紙品基本資料");
        if (reruns) c().exec(QStringLiteral("INSERT INTO 紙品資料 (紙品代號, 紙品名稱) VALUES ('P99', '新紙')"));
        rec.clear();
        QTest::mouseClick(page, Qt::LeftButton, {}, *spot);
        ui::settle();
        ++clicked;
        rerun = rerun || reruns;
        ASSERT_TRUE(window && window->isVisible());
        EXPECT_EQ(rf->currentMode(), RecordMode::Query);
        EXPECT_EQ(rf->queryGrid()->dataRows(), reruns ? rows + 1 : rows);
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    }
    EXPECT_GT(clicked, 10);
    EXPECT_TRUE(rerun) << "the product master's page was not clicked";
}

} // namespace
} // namespace query_list_mouse_sweep_test
