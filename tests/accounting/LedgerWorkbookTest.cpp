// The subsidiary ledger workbook opened by LibreOffice: converted headless to CSV and compared cell
// by cell with the sheet layout (page blocks of 41 rows, five heading rows, lines, total rows).
#include "BooksFixture.h"
#include "BrowseChecks.h"
#include "support/EditLogin.h"
#include "FormTest.h"
#include "OfficeSheet.h"
#include "accounting/LedgerWorkbook.h"
#include "accounting/frm明細分類帳.h"
#include "accounting/frm明細分類帳轉Excel.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QLineEdit>
#include <functional>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace ledger_workbook_test {
using namespace books;

namespace {

using test::Sheet;
using test::cellOf;
using test::office;
using test::readBack;

class LedgerWorkbookTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_FALSE(office().isEmpty());
        writeChart(c());
    }
    // One voucher dated 0991105 with `n` lines: 1201 debited 100 each, 4101 credited as much.
    void voucherWithLines(int n)
    {
        std::vector<books::TransferLine> lines(size_t(n), books::TransferLine{"1201", 100, "4101", 100});
        transfer(c(), entries, S("09911050001"), S("0991105"), lines);
    }
    QString exportRange(const LedgerRange& r)
    {
        EditLogin([&](LoginSettings& s) { s.company.name = S("測試紙業股份有限公司"); });
        BuildOpeningBalances(c(), r);
        const QString path = test::tempFolder() + S("/ledger-%1.xlsx").arg(++m_files);
        EXPECT_GT(ExportLedgerWorkbook(c(), r, login().company.name, path), 0);
        return path;
    }
    std::vector<Entry> entries;
    int m_files = 0;
};

TEST_F(LedgerWorkbookTest, AccountsRunInBlocksOfFortyOneRowsWithTheirTotalsWhereTheyFit)
{
    // An opening balance from the year before for 1201.
    transfer(c(), entries, S("09812010001"), S("0981201"), {{"1201", 5000, "4101", 5000}});
    const struct {
        int lines;
        int totalRow;       // the first account's total row
        int secondBlock;    // first row of the second account's block
    } cases[] = {{34, 40, 42}, {35, 47, 83}, {36, 47, 83}, {37, 48, 83}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.lines);
        c().exec(S("DELETE FROM 轉帳傳票作業明細 WHERE ID = '09911050001'"));
        c().exec(S("DELETE FROM 轉帳傳票作業 WHERE ID = '09911050001'"));
        voucherWithLines(k.lines);
        const Sheet s = readBack(exportRange(MakeLedgerRange(S("0991101"), S(""), S("1201"), S("4101"))));
        ASSERT_FALSE(s.empty());
        // The heading of the first block.
        EXPECT_EQ(cellOf(s, 1, 'A'), S("測試紙業股份有限公司"));
        EXPECT_EQ(cellOf(s, 2, 'A'), S("明細分類帳"));
        EXPECT_EQ(cellOf(s, 3, 'A'), S("傳票日期:0991101～9999999"));
        EXPECT_EQ(cellOf(s, 3, 'D'), S("會計科目:應收帳款"));
        EXPECT_EQ(s[3], QStringList({S("傳票號碼"), S("傳票日期"), S("摘　　要"), S("借方金額"), S("貸方金額"), S("餘　 額")}));
        EXPECT_EQ(cellOf(s, 5, 'A'), S("期　　　初"));
        EXPECT_EQ(cellOf(s, 5, 'F'), S("5000"));
        // The lines: texts keep their leading zeros, the balance runs on from the opening balance.
        for (int i = 1; i <= k.lines; ++i) {
            const int row = i <= 36 ? 5 + i : 41 + 5 + (i - 36);
            SCOPED_TRACE(i);
            EXPECT_EQ(cellOf(s, row, 'A'), S("09911050001"));
            EXPECT_EQ(cellOf(s, row, 'B'), S("0991105"));
            EXPECT_EQ(cellOf(s, row, 'C'), S("借方說明"));
            EXPECT_EQ(cellOf(s, row, 'D'), S("100"));
            EXPECT_EQ(cellOf(s, row, 'E'), S("0"));
            EXPECT_EQ(cellOf(s, row, 'F'), QString::number(5000 + 100 * i));
        }
        if (k.totalRow > 41) {
            // A second block of the same account: its heading again, without the opening line.
            EXPECT_EQ(cellOf(s, 42, 'A'), S("測試紙業股份有限公司"));
            EXPECT_EQ(cellOf(s, 44, 'D'), S("會計科目:應收帳款"));
            EXPECT_EQ(cellOf(s, 46, 'A'), QString());
            EXPECT_EQ(cellOf(s, 46, 'F'), QString());
        }
        EXPECT_EQ(cellOf(s, k.totalRow, 'A'), S("合　　計： "));
        EXPECT_EQ(cellOf(s, k.totalRow, 'D'), QString::number(100 * k.lines));
        EXPECT_EQ(cellOf(s, k.totalRow, 'E'), S("0"));
        EXPECT_EQ(cellOf(s, k.totalRow, 'F'), QString::number(5000 + 100 * k.lines));
        // The next account on a block of its own: credits raise the credit-side account's balance.
        const int b = k.secondBlock;
        EXPECT_EQ(cellOf(s, b, 'A'), S("測試紙業股份有限公司"));
        EXPECT_EQ(cellOf(s, b + 2, 'D'), S("會計科目:銷貨收入"));
        EXPECT_EQ(cellOf(s, b + 4, 'F'), S("0"));   // income opens the year at nothing
        EXPECT_EQ(cellOf(s, b + 5, 'C'), S("貸方說明"));
        EXPECT_EQ(cellOf(s, b + 5, 'E'), S("100"));
        EXPECT_EQ(cellOf(s, b + 5, 'F'), S("100"));
    }
}

// The balance runs on as the figures give it: 0.1 and 0.2 debited and 0.3 credited leave nothing,
// not the 5.55E-17 of binary sums, in the cells and the totals.
TEST_F(LedgerWorkbookTest, TheBalanceAndTotalsAreTheSumsOfTheirFigures)
{
    transfer(c(), entries, S("09911050001"), S("0991105"), {{"1201", 0.1, "4101", 0.1}, {"1201", 0.2, "4101", 0.2}});
    transfer(c(), entries, S("09911060001"), S("0991106"), {{"4101", 0.3, "1201", 0.3}});
    const Sheet s = readBack(exportRange(MakeLedgerRange(S("0991101"), S(""), S("1201"), S("1201"))));
    ASSERT_FALSE(s.empty());
    QStringList balances;
    for (int row = 6; row <= 8; ++row) balances << cellOf(s, row, 'F');
    EXPECT_EQ(balances, QStringList({S("0.1"), S("0.3"), S("0")}));
    EXPECT_EQ(cellOf(s, 9, 'A'), S("合　　計： "));
    EXPECT_EQ(cellOf(s, 9, 'D'), S("0.3"));
    EXPECT_EQ(cellOf(s, 9, 'E'), S("0.3"));
    EXPECT_EQ(cellOf(s, 9, 'F'), S("0"));
}

TEST_F(LedgerWorkbookTest, TheDialogsExcelButtonWritesTheRangeToTheChosenFile)
{
    voucherWithLines(3);
    QPointer<frm明細分類帳> dialog = new frm明細分類帳;
    dialog->show();
    ui::settle();
    ui::retype(ui::find<QLineEdit>(dialog, S("txt傳票日期(0)")), S("0991101"));
    ui::retype(ui::find<QLineEdit>(dialog, S("txt傳票日期(1)")), S("0991130"));
    ui::retype(ui::find<QLineEdit>(dialog, S("txt科目代號(0)")), S("4101"));
    const QString path = test::tempFolder() + S("/dialog.xlsx");
    QFile::remove(path);
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("an older file");
    stale.close();
    bool shown = false;
    ui::whenModal([&](QWidget* w) {
        shown = w->objectName() == S("frm明細分類帳轉Excel");
        EXPECT_TRUE(ui::find<QLineEdit>(w, S("txt存放Excel檔路徑"))->text().endsWith(S("/明細分類帳-") + TodayRocDate() + S(".xlsx")));
        ui::find<QLineEdit>(w, S("txt存放Excel檔路徑"))->setText(path);
        ui::click(ui::find<QPushButton>(w, S("scmd開始")));
        ui::click(ui::find<QPushButton>(w, S("scmd離開")));
    });
    ui::click(ui::find<QPushButton>(dialog, S("ssc轉Excel檔")));
    EXPECT_TRUE(shown);
    EXPECT_EQ(rec.lastText(), S("檔案存放在：") + path);
    EXPECT_EQ(rec.lastTitle(), S("轉Excel成功"));
    const Sheet s = readBack(path);
    EXPECT_EQ(cellOf(s, 3, 'A'), S("傳票日期:0991101～0991130"));
    EXPECT_EQ(cellOf(s, 3, 'D'), S("會計科目:銷貨收入"));
    EXPECT_EQ(cellOf(s, 9, 'F'), S("300"));
    EXPECT_EQ(cellOf(s, 9, 'A'), S("合　　計： "));
    delete dialog.data();
}

// The export window's messages: a blank path is refused, a range without lines touches nothing, a
// folder that does not exist fails under the export's error title naming the file; the buttons and
// the prompt come back after each run.
TEST_F(LedgerWorkbookTest, TheExcelWindowsMessagesForABlankPathNoLinesAndAMissingFolder)
{
    voucherWithLines(1);
    EditLogin([&](LoginSettings& s) { s.company.name = S("測試紙業股份有限公司"); });
    const QString missing = test::tempFolder() + S("/no-such-folder/ledger.xlsx");
    const struct {
        const char* from;
        QString path;
        QString text;
        const char* title;
        msg::Icon icon;
    } cases[] = {
        {"0991101", S("  "), S("請先選擇轉好之Excel檔存放路徑及檔名!"), "訊息", msg::Icon::Critical},
        {"0991201", missing, S("資料庫中沒有符合條件的資料!"), "訊息", msg::Icon::Information},
        {"0991101", missing, S("無法寫入檔案 ") + QDir::toNativeSeparators(missing) + S(": ") + QString::fromLocal8Bit(std::strerror(ENOENT)),
         "轉Excel錯誤", msg::Icon::Critical},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        const LedgerRange r = MakeLedgerRange(S(k.from), S(""));
        BuildOpeningBalances(c(), r);
        frm明細分類帳轉Excel w(r);
        w.setModal(false);
        w.show();
        ui::settle();
        ui::retype(ui::find<QLineEdit>(&w, S("txt存放Excel檔路徑")), k.path);
        rec.clear();
        ui::click(ui::find<QPushButton>(&w, S("scmd開始")));
        ASSERT_EQ(rec.texts().size(), 1);
        EXPECT_EQ(rec.lastText(), k.text);
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(rec.last().icon, k.icon);
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(missing).absolutePath()));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(ui::find<QLabel>(&w, S("Panel1"))->text(), S("請輸入Excel檔存放路徑及檔名!!"));
        EXPECT_TRUE(ui::find<QPushButton>(&w, S("scmd開始"))->isEnabled());
        EXPECT_TRUE(ui::find<QPushButton>(&w, S("scmd離開"))->isEnabled());
    }
}

// What is pressed while the workbook is written (開始轉檔 again, 回前畫面, the close box) is dropped:
// one workbook, one message, and the window stays open.
TEST_F(LedgerWorkbookTest, InputQueuedWhileTheWorkbookIsWrittenIsDropped)
{
    voucherWithLines(1);
    EditLogin([&](LoginSettings& s) { s.company.name = S("測試紙業股份有限公司"); });
    struct Case {
        const char* name;
        std::function<void(QWidget* w)> queue;
    };
    auto button = [](QWidget* w, const char* name) { return ui::find<QPushButton>(w, S(name)); };
    const Case cases[] = {
        {"開始轉檔 again", [&](QWidget* w) { ui::queueSystemClick(button(w, "scmd開始")); }},
        {"回前畫面", [&](QWidget* w) { ui::queueSystemClick(button(w, "scmd離開")); }},
        {"the close box", [](QWidget* w) { ui::queueSystemClose(w); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString file = test::tempFolder() + S("/queued-") + QString::number(&k - cases) + S(".xlsx");
        const LedgerRange r = MakeLedgerRange(S("0991101"), S(""));
        BuildOpeningBalances(c(), r);
        frm明細分類帳轉Excel w(r);
        w.setModal(false);
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        ui::settle();
        ui::retype(ui::find<QLineEdit>(&w, S("txt存放Excel檔路徑")), file);
        rec.clear();
        k.queue(&w);
        ui::click(button(&w, "scmd開始"));
        ui::settle(20);
        EXPECT_TRUE(w.isVisible()) << "the window stays open";
        ASSERT_EQ(rec.texts().size(), 1) << rec.texts().join(S("|")).toStdString();
        EXPECT_TRUE(QFileInfo::exists(file));
    }
}

// Only 回前畫面 or the close box leave the export window: Esc and Enter in the path box leave it
// open with the path as typed.
TEST_F(LedgerWorkbookTest, EscAndEnterLeaveTheExcelWindowOpen)
{
    QPointer<frm明細分類帳轉Excel> w = new frm明細分類帳轉Excel(LedgerRange{S("0991101"), S("0991130"), {}, kLedgerAccountEnd});
    w->setModal(false);
    w->show();
    ui::settle();
    auto* path = ui::find<QLineEdit>(w, S("txt存放Excel檔路徑"));
    ui::retype(path, S("/tmp/x.xlsx"));
    for (Qt::Key k : {Qt::Key_Escape, Qt::Key_Return}) {
        ui::key(path, k);
        ui::settle();
        ASSERT_TRUE(w && w->isVisible()) << k;
        EXPECT_EQ(w->result(), 0);
    }
    EXPECT_EQ(path->text(), S("/tmp/x.xlsx"));
    EXPECT_TRUE(rec.texts().isEmpty());
    ui::click(ui::find<QPushButton>(w, S("scmd離開")));
    EXPECT_FALSE(w->isVisible());
    delete w.data();
}

// The browse button offers the workbooks under the window's own filter text: a chosen name
// replaces the path, a cancelled dialog leaves it as typed.
TEST_F(LedgerWorkbookTest, TheBrowseButtonReplacesThePathWithTheChosenFileAndCancelKeepsIt)
{
    frm明細分類帳轉Excel w(LedgerRange{S("0991101"), S("0991130"), {}, kLedgerAccountEnd});
    w.setModal(false);
    w.show();
    ui::settle();
    test::ExpectBrowseKeepsOrReplacesThePath(&w, rec, S("Microsoft Excel 資料庫(*.xlsx)"));
    EXPECT_TRUE(rec.messages().empty());
}

// The sheet's page setup as Excel stores it, read from the workbook file.
QString sheetXml(const QString& workbook) { return test::workbookXml(workbook, {S("xl/worksheets/sheet1.xml")}); }

TEST_F(LedgerWorkbookTest, PagesHaveOneCentimetreMarginsNoHeaderOrFooterRoomAndAreOnePageWide)
{
    voucherWithLines(3);
    const QString xml = sheetXml(exportRange(MakeLedgerRange(S("0991101"), S(""), S("1201"), S("4101"))));
    const QRegularExpression margins(S("<pageMargins ([^/]*)/>"));
    const QRegularExpressionMatch m = margins.match(xml);
    ASSERT_TRUE(m.hasMatch()) << xml.left(400).toStdString();
    auto margin = [&](const char* edge) {
        const QRegularExpressionMatch v = QRegularExpression(S("\\b%1=\"([0-9.]+)\"").arg(S(edge))).match(m.captured(1));
        return v.hasMatch() ? v.captured(1).toDouble() : -1.0;
    };
    for (const char* edge : {"left", "right", "top", "bottom"}) EXPECT_NEAR(margin(edge), 0.3937, 0.0001) << edge;
    for (const char* edge : {"header", "footer"}) EXPECT_EQ(margin(edge), 0.0) << edge;
    EXPECT_TRUE(xml.contains(S("fitToPage=\"1\""))) << "the sheet is not fitted to pages";
    EXPECT_TRUE(QRegularExpression(S("<pageSetup[^>]*fitToHeight=\"0\"")).match(xml).hasMatch()) << "not one page wide, any height";
}

TEST_F(LedgerWorkbookTest, NothingInTheRangeLeavesAnExistingFileAlone)
{
    voucherWithLines(1);
    const QString path = test::tempFolder() + S("/untouched.xlsx");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kept");
    f.close();
    const LedgerRange r = MakeLedgerRange(S("0991201"), S("0991231"));
    BuildOpeningBalances(c(), r);
    EXPECT_EQ(ExportLedgerWorkbook(c(), r, S("公司"), path), 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("kept"));
}

} // namespace

} // namespace ledger_workbook_test
