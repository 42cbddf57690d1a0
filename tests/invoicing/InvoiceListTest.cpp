// The invoice listings by customer and by number and the turnover summary: their selection, their
// printed pages, their paged workbooks (read back by LibreOffice) and their dialogs.
#include "BrowseChecks.h"
#include "InvoiceTest.h"
#include "OfficeSheet.h"
#include "MessageRecorder.h"
#include "ReportCapture.h"
#include "invoicing/InvoiceListLayouts.h"
#include "invoicing/InvoiceLists.h"
#include "invoicing/InvoiceSources.h"
#include "invoicing/PagedExcelExport.h"
#include "invoicing/PagedExcelExportWindow.h"
#include "invoicing/frm依客戶排發票明細.h"
#include "invoicing/frm發票營業額總表.h"
#include "common/core/Text.h"
#include "support/EditLogin.h"
#include <QApplication>
#include <QCheckBox>
#include <functional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QInputMethodEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>
#include <cstring>

using namespace it;

namespace {

struct Inv {
    const char* number;
    const char* date;      // as the issuing window stores it: 113-11-05
    const char* period;
    const char* customer;
    double net;
    const char* voided = "N";
    QVariant writtenOff = 0;
};

void addInvoice(db::Connection& c, const Inv& i)
{
    c.exec(S("INSERT INTO 發票列印作業 (發票號碼, 建檔日期, 發票月份, 客戶代號, 課稅別, 作廢, 合計, 稅額, 總計, 銷帳) "
             "VALUES (?, ?, ?, ?, '應稅', ?, ?, ?, ?, ?)"),
           {S(i.number), S(i.date), S(i.period), S(i.customer), S(i.voided), i.net, i.net * 0.05, i.net * 1.05, i.writtenOff});
}

void seedInvoices(db::Connection& db)
{
    addCustomer(db, S("C01"), S("東信"), S("外稅"), {}, {}, S("11111111"));
    addCustomer(db, S("C02"), S("大同"), S("外稅"), {}, {}, S("22222222"));
    addCustomer(db, S("C03"), S("新光"), S("外稅"), {}, {}, S("33333333"));
    for (const Inv& i : {Inv{"AB00000003", "113-11-05", "1131112", "C02", 2000},
                         Inv{"AB00000001", "113-11-01", "1131112", "C01", 1000},
                         Inv{"AB00000002", "113-11-30", "1131112", "C01", 12345, "N", 1},
                         Inv{"AB00000004", "113-11-10", "1131112", "C01", 500, "Y"},
                         Inv{"AA00000009", "113-11-12", "1131112", "C03", 300, "N", QVariant()},
                         Inv{"ZZ00000001", "113-11-12", "1130910", "C03", 700},
                         Inv{"AB00000005", "113-12-01", "1131112", "C01", 900},
                         Inv{"AB00000006", "113-11-12", "1131112", "X99", 800}})
        addInvoice(db, i);
}

class InvoiceListFixture : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業股份有限公司"); });
        seedInvoices(c());
    }
    ScopedToday today{QDate(2024, 11, 15)};
};

QStringList column(const db::Rows& rows, const char* name)
{
    QStringList out;
    for (const db::Row& r : rows) out << r.text(S(name));
    return out;
}

// The export window on its own: a blank path is refused before anything is read; a range without
// invoices leaves the file at the path as it was; a range with invoices replaces it, and both
// buttons come back after each run.
TEST_F(InvoiceListFixture, TheExportWindowRefusesABlankPathAndLeavesTheFileAloneWhenNothingMatches)
{
    MessageRecorder rec;
    const QString file = test::tempFolder() + S("/export-window.xlsx");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    struct Case {
        const char* path;   // nullptr: the file above
        QString from, to;
        const char *text, *title;
        msg::Icon icon;
        qint64 size;   // of the file afterwards; -1: a workbook was written
    };
    const Case cases[] = {
        {"   ", S("C01"), S("C03"), "請先選擇轉好之Excel檔存放路徑及檔名!", "訊息", msg::Icon::Critical, 3},
        {nullptr, S("X01"), S("X09"), "資料庫中沒有符合條件的資料!", "訊息", msg::Icon::Information, 3},
        {nullptr, S("C01"), S("C03"), nullptr, "轉Excel成功", msg::Icon::Warning, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text ? k.text : k.title);
        InvoiceListRequest r{InvoiceListRequest::By::Customer, k.from, k.to, S("113-11-01"), S("113-11-30")};
        frm依客戶排發票明細轉Excel w(r);
        w.show();
        ui::settle();
        EXPECT_TRUE(ui::find<QLineEdit>(&w, S("txt存放Excel檔路徑"))->text().endsWith(S("依客戶排發票明細-1131115.xlsx")));
        ui::retype(ui::find<QLineEdit>(&w, S("txt存放Excel檔路徑")), k.path ? S(k.path) : file);
        rec.clear();
        ui::click(ui::find<QPushButton>(&w, S("scmd開始")));
        ASSERT_EQ(rec.texts().size(), 1);
        EXPECT_EQ(rec.last().text, k.text ? S(k.text) : S("檔案存放在：") + file);
        EXPECT_EQ(rec.last().title, S(k.title));
        EXPECT_EQ(rec.last().icon, k.icon);
        if (k.size >= 0) EXPECT_EQ(QFileInfo(file).size(), k.size);
        else EXPECT_EQ(test::cellOf(test::readBack(file), 6, 'C'), S("AB00000001"));
        EXPECT_EQ(ui::find<QLabel>(&w, S("Panel1"))->text(), S("請輸入Excel檔存放路徑及檔名!!"));
        EXPECT_TRUE(ui::find<QPushButton>(&w, S("scmd開始"))->isEnabled());
        EXPECT_TRUE(ui::find<QPushButton>(&w, S("scmd離開"))->isEnabled());
    }
}

// A path into a folder that does not exist fails under the export's error title, naming the file
// as every export does; no file is made and the window stays usable, a second run into a good path
// writing the workbook.
TEST_F(InvoiceListFixture, AnExportIntoAMissingFolderIsReportedAndTheWindowStaysUsable)
{
    MessageRecorder rec;
    const QString missing = test::tempFolder() + S("/no-such-folder/export.xlsx");
    InvoiceListRequest r{InvoiceListRequest::By::Customer, S("C01"), S("C03"), S("113-11-01"), S("113-11-30")};
    frm依客戶排發票明細轉Excel w(r);
    w.show();
    ui::settle();
    ui::retype(ui::find<QLineEdit>(&w, S("txt存放Excel檔路徑")), missing);
    ui::click(ui::find<QPushButton>(&w, S("scmd開始")));
    ASSERT_EQ(rec.texts().size(), 1);
    EXPECT_EQ(rec.last().title, S("表一轉Excel錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(rec.last().text, S("無法寫入檔案 ") + QDir::toNativeSeparators(missing) + S(": ") + QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(ui::find<QPushButton>(&w, S("scmd開始"))->isEnabled());
    EXPECT_TRUE(ui::find<QPushButton>(&w, S("scmd離開"))->isEnabled());
    const QString good = test::tempFolder() + S("/export-after-failure.xlsx");
    ui::retype(ui::find<QLineEdit>(&w, S("txt存放Excel檔路徑")), good);
    rec.clear();
    ui::click(ui::find<QPushButton>(&w, S("scmd開始")));
    EXPECT_EQ(rec.texts(), QStringList{S("檔案存放在：") + good});
    EXPECT_TRUE(QFileInfo::exists(good));
}

// The browse button offers workbooks under the window's own filter text; a chosen file replaces the
// path, a cancelled dialog keeps it.
TEST_F(InvoiceListFixture, TheBrowseButtonOffersWorkbooksAndCancelKeepsThePath)
{
    MessageRecorder rec;
    InvoiceListRequest r{InvoiceListRequest::By::Customer, S("C01"), S("C03"), S("113-11-01"), S("113-11-30")};
    frm依客戶排發票明細轉Excel w(r);
    w.show();
    ui::settle();
    test::ExpectBrowseKeepsOrReplacesThePath(&w, rec, S("Microsoft Excel 資料庫(*.xlsx)"));
}

// What is pressed while the workbook is written (開始轉檔 again, 回前畫面, the close box, Esc) is
// dropped: one workbook, one message, and the window stays open.
TEST_F(InvoiceListFixture, InputQueuedWhileTheWorkbookIsWrittenIsDropped)
{
    MessageRecorder rec;
    struct Case {
        const char* name;
        std::function<void(QWidget* w)> queue;
    };
    auto button = [](QWidget* w, const char* name) { return ui::find<QPushButton>(w, S(name)); };
    const Case cases[] = {
        {"開始轉檔 again", [&](QWidget* w) { ui::queueSystemClick(button(w, "scmd開始")); }},
        {"回前畫面", [&](QWidget* w) { ui::queueSystemClick(button(w, "scmd離開")); }},
        {"the close box", [](QWidget* w) { ui::queueSystemClose(w); }},
        {"Esc", [&](QWidget* w) { ui::queueKey(button(w, "scmd開始"), Qt::Key_Escape); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString file = test::tempFolder() + S("/queued-") + QString::number(&k - cases) + S(".xlsx");
        InvoiceListRequest r{InvoiceListRequest::By::Customer, S("C01"), S("C03"), S("113-11-01"), S("113-11-30")};
        frm依客戶排發票明細轉Excel w(r);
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
        EXPECT_EQ(rec.texts(), QStringList{S("檔案存放在：") + file});
    }
}

TEST_F(InvoiceListFixture, SelectionsByCustomerAndByNumber)
{
    using By = InvoiceListRequest::By;
    struct Case {
        InvoiceListRequest r;
        QStringList numbers;
    };
    const QString from = S("113-11-01"), to = S("113-11-30");
    const Case cases[] = {
        // Void invoices and unknown customers are left out; ordered by customer, then number.
        {{By::Customer, S("C01"), S("C03"), from, to}, {S("AB00000001"), S("AB00000002"), S("AB00000003"), S("AA00000009"), S("ZZ00000001")}},
        {{By::Customer, S("C01"), S("C01"), from, to}, {S("AB00000001"), S("AB00000002")}},
        // Not written off: 銷帳 0 or empty.
        {{By::Customer, S("C01"), S("C03"), from, to, true}, {S("AB00000001"), S("AB00000003"), S("AA00000009"), S("ZZ00000001")}},
        // Both end days are in; the dashless form compares as text and selects nothing here.
        {{By::Customer, S("C01"), S("C03"), S("113-11-30"), S("113-12-01")}, {S("AB00000002"), S("AB00000005")}},
        {{By::Customer, S("C01"), S("C03"), S("1131101"), S("1131130")}, {}},
        // By number: void invoices listed, earlier periods first.
        {{By::Number, S(""), S("zzzzzzzzzz"), from, to},
         {S("ZZ00000001"), S("AA00000009"), S("AB00000001"), S("AB00000002"), S("AB00000003"), S("AB00000004")}},
        {{By::Number, S("AB00000002"), S("AB00000004"), from, to, true}, {S("AB00000003"), S("AB00000004")}},
    };
    for (const Case& k : cases) {
        const InvoiceListStatement st = InvoiceListStatementOf(k.r);
        EXPECT_EQ(column(c().query(st.sql, st.params), "發票號碼"), k.numbers) << k.r.from.toStdString() << " " << k.r.dateFrom.toStdString() << " " << k.r.onlyOpen;
    }
}

// A delivery note's invoice is its newest dated one on either engine; an undated one (converted)
// counts only when no other is dated.
TEST_F(InvoiceListFixture, ADeliveryNotesInvoiceIsItsNewestDatedOne)
{
    c().exec(S("UPDATE 發票列印作業 SET 送貨單號 = 'D1' WHERE 發票號碼 IN ('AB00000001', 'AB00000003')"));
    c().exec(S("UPDATE 發票列印作業 SET 建檔日期 = NULL WHERE 發票號碼 = 'AB00000003'"));
    EXPECT_EQ(InvoiceOfDeliveryNote(c(), S("D1")), S("AB00000001"));
    c().exec(S("UPDATE 發票列印作業 SET 建檔日期 = NULL WHERE 發票號碼 = 'AB00000001'"));
    EXPECT_EQ(InvoiceOfDeliveryNote(c(), S("D1")), S("AB00000003"));
}

// By number, an invoice without its period (converted) lists first, as the embedded engine sorts a
// missing period, on either engine.
TEST_F(InvoiceListFixture, ByNumberAnInvoiceWithoutItsPeriodListsFirst)
{
    c().exec(S("UPDATE 發票列印作業 SET 發票月份 = NULL WHERE 發票號碼 = 'AB00000003'"));
    const InvoiceListStatement st = InvoiceListStatementOf({InvoiceListRequest::By::Number, S(""), S("zzzzzzzzzz"), S("113-11-01"), S("113-11-30")});
    EXPECT_EQ(column(c().query(st.sql, st.params), "發票號碼"),
              (QStringList{S("AB00000003"), S("ZZ00000001"), S("AA00000009"), S("AB00000001"), S("AB00000002"), S("AB00000004")}));
}

// The range conditions against their COALESCE form, on the edge rows: an empty number and an
// empty customer code, a row without a customer, both ends of a range and a row just past it.
TEST_F(InvoiceListFixture, RangesSelectAsTheirCoalescedFormOnTheEdgeRows)
{
    using By = InvoiceListRequest::By;
    addCustomer(c(), S(""), S("無代號"));
    addInvoice(c(), {"", "113-11-03", "1131112", "C02", 50});
    addInvoice(c(), {"AB00000007", "113-11-20", "1131112", "", 60});
    addInvoice(c(), {"AB00000008", "113-11-21", "1131112", "C01", 70});
    c().exec(S("INSERT INTO 發票列印作業 (發票號碼, 建檔日期, 發票月份, 作廢, 合計) VALUES ('AB00000009', '113-11-22', '1131112', 'N', 80)"));
    const auto coalesced = [](const InvoiceListRequest& r) {
        const bool byCustomer = r.by == By::Customer;
        return S("SELECT h.發票號碼, h.建檔日期, h.發票月份, c.客戶簡稱, h.合計, h.稅額, h.總計, h.課稅別, h.作廢, c.統一編號 "
                 "FROM 發票列印作業 h INNER JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 WHERE h.建檔日期 BETWEEN ? AND ? ") +
               (byCustomer ? S("AND h.作廢 = 'N' AND COALESCE(h.客戶代號, '') BETWEEN ? AND ? ") : S("AND COALESCE(h.發票號碼, '') BETWEEN ? AND ? ")) +
               (r.onlyOpen ? S("AND COALESCE(h.銷帳, 0) = 0 ") : QString()) +
               (byCustomer ? S("ORDER BY h.客戶代號, h.發票號碼") : S("ORDER BY h.發票月份, h.發票號碼"));
    };
    const auto lines = [](const db::Rows& rows) {
        QStringList out;
        for (const db::Row& r : rows) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << r.text(i);
            out << cells.join(S("|"));
        }
        return out;
    };
    struct Case {
        InvoiceListRequest r;
        QStringList numbers;
    };
    const QString from = S("113-11-01"), to = S("113-11-30");
    const Case cases[] = {
        // The empty number first; the invoice without a customer has no line.
        {{By::Number, S(""), S("zzzzzzzzzz"), from, to},
         {S("ZZ00000001"), S(""), S("AA00000009"), S("AB00000001"), S("AB00000002"), S("AB00000003"), S("AB00000004"), S("AB00000007"),
          S("AB00000008")}},
        {{By::Number, S(""), S(""), from, to}, {S("")}},
        // Both ends in, the number just past the end out.
        {{By::Number, S("AB00000002"), S("AB00000007"), from, to}, {S("AB00000002"), S("AB00000003"), S("AB00000004"), S("AB00000007")}},
        {{By::Number, S("AB00000008"), S("AB00000008"), from, to}, {S("AB00000008")}},
        {{By::Number, S("AB00000003"), S("AB00000002"), from, to}, {}},
        {{By::Customer, S(""), S("zzzzzzzzzz"), from, to},
         {S("AB00000007"), S("AB00000001"), S("AB00000002"), S("AB00000008"), S(""), S("AB00000003"), S("AA00000009"), S("ZZ00000001")}},
        {{By::Customer, S(""), S(""), from, to}, {S("AB00000007")}},
        {{By::Customer, S("C01"), S("C02"), from, to}, {S("AB00000001"), S("AB00000002"), S("AB00000008"), S(""), S("AB00000003")}},
        {{By::Customer, S("C02"), S("C02"), from, to, true}, {S(""), S("AB00000003")}},
    };
    for (const Case& k : cases) {
        const InvoiceListStatement st = InvoiceListStatementOf(k.r);
        const db::Rows rows = c().query(st.sql, st.params);
        const std::string what = (k.r.by == By::Customer ? "customer " : "number ") + k.r.from.toStdString() + " ~ " + k.r.to.toStdString();
        EXPECT_EQ(column(rows, "發票號碼"), k.numbers) << what;
        EXPECT_EQ(lines(rows), lines(c().query(coalesced(k.r), st.params))) << what;
    }
}

TEST_F(InvoiceListFixture, ListingsPrintTheirLinesAndTotalsOnlyNonVoidInvoices)
{
    rpt依客戶排發票明細 byCustomer({InvoiceListRequest::By::Customer, S("C01"), S("C03"), S("113-11-01"), S("113-11-30")});
    const report::Document d = byCustomer.run();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.name, S("rpt依客戶排發票明細"));
    EXPECT_EQ(d.texts(S("txt客戶簡稱")), QStringList({S("東信"), S("東信"), S("大同"), S("新光"), S("新光")}));
    EXPECT_EQ(d.texts(S("txt統一編號")).front(), S("11111111"));
    EXPECT_EQ(d.texts(S("txt合計")), QStringList({S("1,000"), S("12,345"), S("2,000"), S("300"), S("700")}));
    EXPECT_EQ(d.texts(S("txt合計_S")), QStringList{S("16,345")});
    EXPECT_EQ(d.texts(S("txt稅額_S")), QStringList{S("817")});   // 817.25
    EXPECT_EQ(d.texts(S("txt總計_S")), QStringList{S("17,162")});
    const report::Page& p = d.pages[0];
    // The rows and the column captions print at 11 points, the totals line at 12, its sums as its
    // caption (the totals caption comes after the column caption of the same name).
    for (const char* name : {"lbl合計", "txt合計_S", "txt稅額_S", "txt總計_S"}) EXPECT_EQ(p.find(S(name)).back()->font.size, 12) << name;
    for (const char* name : {"lbl合計", "txt合計"}) EXPECT_EQ(p.find(S(name)).front()->font.size, 11) << name;
    EXPECT_EQ(p.text(S("txt公司名稱")), S("中興紙業股份有限公司"));
    EXPECT_EQ(p.text(S("lbl標題")), S("依客戶排發票明細"));
    EXPECT_EQ(p.text(S("txt範圍")), S("客　　戶：C01 ～ C03"));
    EXPECT_EQ(p.text(S("txt建檔日期範圍")), S("建檔日期：113-11-01～113-11-30"));
    EXPECT_EQ(p.text(S("txt印表日期")), S("113/11/15"));
    EXPECT_EQ(p.text(S("txt頁次")), S("1"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    EXPECT_EQ(d.setup.orientation, report::Orientation::Portrait);

    rpt依單號排發票明細 byNumber({InvoiceListRequest::By::Number, S("AB00000001"), S("zzzzzzzzzz"), S("113-11-01"), S("113-11-30")});
    const report::Document n = byNumber.run();
    EXPECT_EQ(n.texts(S("txt發票號碼")),
              QStringList({S("ZZ00000001"), S("AB00000001"), S("AB00000002"), S("AB00000003"), S("AB00000004")}));
    EXPECT_EQ(n.texts(S("txt作廢")), QStringList({S("N"), S("N"), S("N"), S("N"), S("Y")}));
    EXPECT_EQ(n.texts(S("txt合計_S")), QStringList{S("16,045")});   // the void 500 is listed, not added
    EXPECT_EQ(n.pages[0].text(S("txt範圍")), S("發票號碼：AB00000001 ～ zzzzzzzzzz"));
}

// An invoice whose void flag is missing (older or converted data) is a valid one: the listing by
// customer, the turnover summary (a head office it makes taking its branch), the listing by number
// and a delivery note's invoice take it and add it to their totals, as they leave the void one out.
TEST_F(InvoiceListFixture, AnInvoiceWithoutItsVoidFlagIsListedAndSummed)
{
    addCustomer(c(), S("C07"), S("七總"));
    addCustomer(c(), S("C07-1"), S("七分"));
    addInvoice(c(), {"NF00000001", "113-11-08", "1131112", "C07", 4000});
    addInvoice(c(), {"NF00000002", "113-11-09", "1131112", "C07-1", 10});
    addInvoice(c(), {"NF00000003", "113-11-09", "1131112", "C07", 90000, "Y"});
    c().exec(S("UPDATE 發票列印作業 SET 作廢 = NULL, 送貨單號 = 'D7' WHERE 發票號碼 = 'NF00000001'"));
    c().exec(S("UPDATE 發票列印作業 SET 送貨單號 = 'D7' WHERE 發票號碼 = 'NF00000003'"));
    using By = InvoiceListRequest::By;
    const QString from = S("113-11-01"), to = S("113-11-30");
    struct Case {
        const char* what;
        std::function<report::Document()> run;
        const char* column;
        QStringList lines;
        QString total;
    };
    const Case cases[] = {
        {"by customer", [&] { return rpt依客戶排發票明細({By::Customer, S("C07"), S("C07-1"), from, to}).run(); }, "txt發票號碼",
         {S("NF00000001"), S("NF00000002")}, S("4,211")},
        {"by number", [&] { return rpt依單號排發票明細({By::Number, S("NF00000001"), S("NF00000003"), from, to}).run(); }, "txt發票號碼",
         {S("NF00000001"), S("NF00000002"), S("NF00000003")}, S("4,211")},
        {"turnover", [&] { return rpt發票營業額總表({from, to}).run(); }, "txt客戶代號",
         {S("C01"), S("C02"), S("C03"), S("C07"), S("C07-1")}, S("21,373")},
        {"turnover merged", [&] {
             TurnoverRequest r{from, to};
             r.mergeBranches = true;
             FillTurnoverWorkTable(c(), r);
             return rpt發票營業額總表(r).run();
         }, "txt客戶代號", {S("C01"), S("C02"), S("C03"), S("C07")}, S("21,373")},
    };
    for (const Case& k : cases) {
        const report::Document d = k.run();
        EXPECT_EQ(d.texts(S(k.column)), k.lines) << k.what;
        EXPECT_EQ(d.texts(S("txt總計_S")), QStringList{k.total}) << k.what;
    }
    EXPECT_EQ(InvoiceOfDeliveryNote(c(), S("D7")), S("NF00000001"));
}

// The listing adds its totals itself: a tax of half a dollar prints rounded up, as its total does.
TEST_F(InvoiceListFixture, ListingTotalsRoundHalvesAwayFromZero)
{
    addInvoice(c(), {"AB00000007", "113-11-20", "1131112", "C02", 490});   // tax 24.5, total 514.5
    rpt依客戶排發票明細 r({InvoiceListRequest::By::Customer, S("C02"), S("C02"), S("113-11-01"), S("113-11-30")});
    const report::Document d = r.run();
    EXPECT_EQ(d.texts(S("txt稅額")), QStringList({S("100"), S("25")}));
    EXPECT_EQ(d.texts(S("txt合計_S")), QStringList{S("2,490")});
    EXPECT_EQ(d.texts(S("txt稅額_S")), QStringList{S("125")});
    EXPECT_EQ(d.texts(S("txt總計_S")), QStringList{S("2,615")});
}

TEST_F(InvoiceListFixture, ALongListingRepeatsItsHeadingAndTotalsOnce)
{
    for (int i = 0; i < 70; ++i)
        addInvoice(c(), {QString::asprintf("CC%08d", i).toUtf8().constData(), "113-11-20", "1131112", "C02", 100});
    rpt依客戶排發票明細 r({InvoiceListRequest::By::Customer, S("C02"), S("C02"), S("113-11-01"), S("113-11-30")});
    const report::Document d = r.run();
    ASSERT_GE(d.pageCount(), 2);
    for (int i = 0; i < d.pageCount(); ++i) {
        EXPECT_EQ(d.pages[size_t(i)].text(S("txt頁次")), QString::number(i + 1));
        EXPECT_EQ(d.pages[size_t(i)].text(S("lbl標題")), S("依客戶排發票明細"));
    }
    EXPECT_EQ(d.texts(S("txt客戶簡稱")).size(), 71);
    EXPECT_EQ(d.texts(S("txt合計_S")), QStringList{S("9,000")});
    EXPECT_FALSE(d.pages.back().text(S("txt合計_S")).isEmpty());
    ExpectPdfExport(r, S("rpt依客戶排發票明細"));
}

// ---- workbooks ------------------------------------------------------------------------------------

class PagedWorkbook : public InvoiceListFixture {
protected:
    QString path(const char* name) { return test::tempFolder() + S("/") + S(name); }
};

const QStringList kSummaryColumns{S("客戶代號"), S("客戶簡稱"), S("統一編號"), S("電話1"), S("合計"), S("稅額"), S("總計"), S("發票月份")};

db::Rows numberedRows(int n, const char* period = "1131112", int first = 0)
{
    db::RowsBuilder b(kSummaryColumns);
    const auto columns = std::make_shared<QStringList>(kSummaryColumns);
    for (int i = 0; i < n; ++i)
        b.add(db::Row(columns, {QString::asprintf("C%03d", first + i), S("客"), S("1"), S("2"), 1.0, 0.0, 1.0, S(period)}));
    return b.take();
}

TEST_F(PagedWorkbook, PagesOf41RowsWithTheTotalsAfterTheLastLine)
{
    struct Case {
        int lines;
        std::vector<int> titles, totals;   // sheet rows from 1
    };
    for (const Case& k : {Case{1, {1}, {7}}, Case{3, {1}, {9}}, Case{35, {1}, {41}}, Case{36, {1, 42}, {48}}, Case{70, {1, 42}, {82}},
                          Case{71, {1, 42, 83}, {89}}}) {
        const PagedSheetLayout l = WritePagedSheet(numberedRows(k.lines), TurnoverSheet({}, S("公司")), path("pages.xlsx"));
        std::vector<int> titles, totals;
        for (int r : l.titleRows) titles.push_back(r + 1);
        for (int r : l.totalsRows) totals.push_back(r + 1);
        EXPECT_EQ(titles, k.titles) << k.lines;
        EXPECT_EQ(totals, k.totals) << k.lines;
    }
    // A period of its own starts a block, numbered from 1; a full block pushes the subtotal on.
    TurnoverRequest byPeriod;
    byPeriod.byPeriod = true;
    struct PeriodCase {
        int first, second;
        std::vector<int> titles, totals;
    };
    for (const PeriodCase& k : {PeriodCase{3, 2, {1, 42}, {9, 49}}, PeriodCase{35, 1, {1, 42, 83}, {47, 89}}}) {
        db::RowsBuilder b(kSummaryColumns);
        for (const db::Row& r : numberedRows(k.first, "1130910")) b.add(r);
        for (const db::Row& r : numberedRows(k.second, "1131112", 100)) b.add(r);
        const PagedSheetLayout l = WritePagedSheet(b.take(), TurnoverSheet(byPeriod, S("公司")), path("periods.xlsx"));
        std::vector<int> titles, totals;
        for (int r : l.titleRows) titles.push_back(r + 1);
        for (int r : l.totalsRows) totals.push_back(r + 1);
        EXPECT_EQ(titles, k.titles) << k.first;
        EXPECT_EQ(totals, k.totals) << k.first;
    }
}

TEST_F(PagedWorkbook, HeadingsAndTotalsCarryTheirBordersAndAlignment)
{
    const QString file = path("styles.xlsx");
    WritePagedSheet(numberedRows(2), TurnoverSheet({}, S("公司")), file);
    const QString xml = test::workbookXml(file, {S("xl/styles.xml"), S("xl/worksheets/sheet1.xml")});
    ASSERT_FALSE(xml.isEmpty());
    // The heading row: a medium line above, a thin one below; amounts right-aligned; portrait, 1 cm margins.
    EXPECT_TRUE(xml.contains(QRegularExpression(S("<border><left/><right/><top style=\"medium\">.*</top><bottom style=\"thin\">"))));
    EXPECT_TRUE(xml.contains(S("horizontal=\"right\"")));
    EXPECT_TRUE(xml.contains(S("horizontal=\"left\"")));
    EXPECT_TRUE(xml.contains(S("orientation=\"portrait\"")));
    EXPECT_TRUE(xml.contains(S("left=\"0.393700787401575\"")) || xml.contains(S("left=\"0.3937")));
    EXPECT_TRUE(xml.contains(S("<mergeCell ref=\"A1:G1\"/>")));
    EXPECT_TRUE(xml.contains(S("<mergeCell ref=\"F3:G3\"/>")));
}

TEST_F(PagedWorkbook, AFailedExportLeavesTheExistingFileAsItWas)
{
    const QString target = path("kept.xlsx");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old workbook");
    }
    PagedSheet sheet = TurnoverSheet({}, S("公司"));
    int pages = 0;
    const auto cells = sheet.titleCells;
    sheet.titleCells = [&](int page, const QString& period) {
        if (++pages == 2) throw std::runtime_error("disk full");
        return cells(page, period);
    };
    EXPECT_THROW(WritePagedSheet(numberedRows(40), sheet, target), std::runtime_error);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old workbook"));
    EXPECT_EQ(QDir(test::tempFolder()).entryList({S(".kept.xlsx*")}, QDir::Hidden | QDir::Files), QStringList());
    // No rows: no file written, the old one stays.
    EXPECT_TRUE(WritePagedSheet(numberedRows(0), TurnoverSheet({}, S("公司")), target).titleRows.empty());
    EXPECT_EQ(QFileInfo(target).size(), 12);
}

TEST_F(PagedWorkbook, LibreOfficeReadsTheSameCellsAsTheListingPrints)
{
    ASSERT_FALSE(test::office().isEmpty());
    for (int i = 0; i < 36; ++i)
        addInvoice(c(), {QString::asprintf("CD%08d", i).toUtf8().constData(), "113-11-21", "1131112", "C02", 1000.0 + 20 * i});
    const InvoiceListRequest r{InvoiceListRequest::By::Number, S("AB00000001"), S("CZ"), S("113-11-01"), S("113-11-30")};
    const QString file = path("依單號排發票明細.xlsx");
    const InvoiceListStatement st = InvoiceListStatementOf(r);
    WritePagedSheet(c().query(st.sql, st.params), InvoiceListSheet(r, S("中興紙業股份有限公司")), file);
    rpt依單號排發票明細 printed(r);
    const report::Document d = printed.run();
    const test::Sheet s = test::readBack(file);
    ASSERT_GE(s.size(), size_t(48));
    EXPECT_EQ(test::cellOf(s, 1, 'A'), S("中興紙業股份有限公司"));
    EXPECT_EQ(test::cellOf(s, 2, 'A'), S("依單號排發票明細"));
    EXPECT_EQ(test::cellOf(s, 3, 'A'), S("發票號碼：AB00000001 ～ CZ"));
    EXPECT_EQ(test::cellOf(s, 3, 'H'), S("頁　　次：1"));
    EXPECT_EQ(test::cellOf(s, 4, 'A'), S("建檔日期：113-11-01 ～ 113-11-30"));
    EXPECT_EQ(test::cellOf(s, 4, 'H'), S("印表日期：113/11/15"));
    EXPECT_EQ(test::cellOf(s, 5, 'G'), S("稅　  額"));
    EXPECT_EQ(test::cellOf(s, 44, 'H'), S("頁　　次：2"));
    // Each printed line is the sheet line of the same place; the workbook keeps the decimals.
    const char* fields[] = {"txt發票號碼", "txt建檔日期", "txt發票月份", "txt客戶簡稱", "txt統一編號", "txt合計", "txt稅額", "txt總計",
                            "txt課稅別", "txt作廢"};
    const QStringList numbers = d.texts(S("txt發票號碼"));
    ASSERT_EQ(numbers.size(), 40);
    for (int i = 0; i < numbers.size(); ++i) {
        const int row = i < 35 ? 6 + i : 47 + (i - 35);
        for (int col = 0; col < 10; ++col) {
            QString printed = d.texts(S(fields[col]))[i];
            QString cell = test::cellOf(s, row, char('A' + col));
            if (col >= 5 && col <= 7) cell = FormatAmountAuto(QString::number(std::round(cell.remove(',').toDouble())));   // the page rounds
            EXPECT_EQ(cell, printed) << row << " " << col;
        }
    }
    EXPECT_EQ(test::cellOf(s, 52, 'A'), S("合　　計："));
    EXPECT_EQ(test::cellOf(s, 52, 'F'), d.texts(S("txt合計_S")).front());
    EXPECT_EQ(test::cellOf(s, 52, 'F'), S("63,945"));      // the void 500 left out
    EXPECT_EQ(test::cellOf(s, 52, 'H'), S("67,142.25"));
}

// A text that looks like the file's own escape of a character ("_x0041_" for "A") is stored so
// that a spreadsheet reads it as written, as every other text of the sheet: a company name, a
// customer's short name, a code.
TEST_F(PagedWorkbook, TextsShapedLikeTheFilesEscapesReadBackAsWritten)
{
    ASSERT_FALSE(test::office().isEmpty());
    addCustomer(c(), S("C_x0041_"), S("東_x005F_信"), S("外稅"), {}, {}, S("_x0031_2345678"));
    addInvoice(c(), {"XE00000001", "113-11-21", "1131112", "C_x0041_", 100});
    const InvoiceListRequest r{InvoiceListRequest::By::Customer, S("C_x0041_"), S("C_x0041_"), S("113-11-01"), S("113-11-30")};
    const QString file = path("escapes.xlsx");
    const InvoiceListStatement st = InvoiceListStatementOf(r);
    WritePagedSheet(c().query(st.sql, st.params), InvoiceListSheet(r, S("_x4E2D_興紙業")), file);
    const QString strings = test::workbookXml(file, {S("xl/sharedStrings.xml")});
    EXPECT_TRUE(strings.contains(S(">_x005F_x0031_2345678<"))) << strings.toStdString();
    EXPECT_TRUE(strings.contains(S(">_x005F_x4E2D_興紙業<"))) << strings.toStdString();
    const test::Sheet s = test::readBack(file);
    EXPECT_EQ(test::cellOf(s, 1, 'A'), S("_x4E2D_興紙業"));
    EXPECT_EQ(test::cellOf(s, 3, 'A'), S("客　　戶：C_x0041_ ～ C_x0041_"));
    EXPECT_EQ(test::cellOf(s, 6, 'A'), S("東_x005F_信"));
    EXPECT_EQ(test::cellOf(s, 6, 'B'), S("_x0031_2345678"));
}

// ---- dialogs

TEST_F(InvoiceListFixture, TurnoverMergesBranchesIntoHeadOfficesWithInvoices)
{
    addCustomer(c(), S("C001"), S("總公司"));
    addCustomer(c(), S("C001-1"), S("分公司"));
    addCustomer(c(), S("C002"), S("二總"));
    addCustomer(c(), S("C002-1"), S("二分"));
    addInvoice(c(), {"TT00000001", "113-10-02", "1131011", "C001", 1000});
    addInvoice(c(), {"TT00000002", "113-10-03", "1131011", "C001-1", 2000});
    addInvoice(c(), {"TT00000003", "113-10-04", "1131011", "C002-1", 300});
    addInvoice(c(), {"TT00000004", "113-10-04", "1131011", "C009-1", 400});   // no customer
    addInvoice(c(), {"TT00000005", "113-10-05", "1131011", "C001", 9000, "Y"});
    // A head office whose only invoice is void, or whose invoice is outside the range, takes no branch;
    // a branch of a branch joins the head office.
    addCustomer(c(), S("C003"), S("三總"));
    addCustomer(c(), S("C003-1"), S("三分"));
    addCustomer(c(), S("C004"), S("四總"));
    addCustomer(c(), S("C004-1-2"), S("四分"));
    addCustomer(c(), S("C005"), S("五總"));
    addCustomer(c(), S("C005-1"), S("五分"));
    addInvoice(c(), {"TT00000006", "113-10-06", "1131011", "C003", 100, "Y"});
    addInvoice(c(), {"TT00000007", "113-10-06", "1131011", "C003-1", 200});
    addInvoice(c(), {"TT00000008", "113-10-07", "1131011", "C004", 20});
    addInvoice(c(), {"TT00000009", "113-10-07", "1131011", "C004-1-2", 40});
    addInvoice(c(), {"TT00000010", "113-11-01", "1131112", "C005", 60});
    addInvoice(c(), {"TT00000011", "113-10-08", "1131011", "C005-1", 80});
    TurnoverRequest r{S("113-10-01"), S("113-10-31")};
    struct Case {
        bool merge;
        QStringList codes, totals;
    };
    for (const Case& k : {Case{true, {S("C001"), S("C002-1"), S("C003-1"), S("C004"), S("C005-1")},
                               {S("3,150"), S("315"), S("210"), S("63"), S("84")}},
                          Case{false, {S("C001"), S("C001-1"), S("C002-1"), S("C003-1"), S("C004"), S("C004-1-2"), S("C005-1")},
                               {S("1,050"), S("2,100"), S("315"), S("210"), S("21"), S("42"), S("84")}}}) {
        r.mergeBranches = k.merge;
        FillTurnoverWorkTable(c(), r);
        rpt發票營業額總表 report(r);
        const report::Document d = report.run();
        EXPECT_EQ(d.texts(S("txt客戶代號")), k.codes) << k.merge;
        EXPECT_EQ(d.texts(S("txt總計")), k.totals) << k.merge;
        EXPECT_EQ(d.texts(S("txt合計_S")), QStringList{S("3,640")});
        EXPECT_EQ(d.texts(S("txt總計_S")), QStringList{S("3,822")});
        EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    }
    // Another workstation's merged summary is its own.
    r.mergeBranches = true;
    FillTurnoverWorkTable(c(), r);
    const QString mine = gSessionId;
    gSessionId = S("OTHERPC\\clerk");
    TurnoverRequest november{S("113-11-01"), S("113-11-30")};
    november.mergeBranches = true;
    FillTurnoverWorkTable(c(), november);
    gSessionId = mine;
    EXPECT_EQ(column(c().query(TurnoverSummaryStatement(r).sql, TurnoverSummaryStatement(r).params), "客戶代號"),
              QStringList({S("C001"), S("C002-1"), S("C003-1"), S("C004"), S("C005-1")}));
}

// Customers whose invoices add up to the same amount tie, whatever the binary noise of one's sum,
// and go by code; their sums are listed as their figures add up.
TEST_F(InvoiceListFixture, TurnoverTiesOfAmountsAddedInDecimalsGoByCode)
{
    addCustomer(c(), S("C04"), S("永豐"), S("外稅"), {}, {}, S("44444444"));
    c().exec(S("INSERT INTO 發票列印作業 (發票號碼, 建檔日期, 發票月份, 客戶代號, 課稅別, 作廢, 合計, 稅額, 總計) VALUES "
               "('DD00000001', '113-10-02', '1130910', 'C01', '應稅', 'N', 0.3, 0, 0.3), "
               "('DD00000002', '113-10-03', '1130910', 'C04', '應稅', 'N', 0.1, 0, 0.1), "
               "('DD00000003', '113-10-04', '1130910', 'C04', '應稅', 'N', 0.2, 0, 0.2)"));
    TurnoverRequest r{S("113-10-01"), S("113-10-31")};
    r.byAmount = true;
    const InvoiceListStatement st = TurnoverSummaryStatement(r);
    const db::Rows rows = c().query(st.sql, st.params);
    EXPECT_EQ(column(rows, "客戶代號"), QStringList({S("C01"), S("C04")}));
    EXPECT_EQ(column(rows, "總計"), QStringList({S("0.3"), S("0.3")}));
    EXPECT_EQ(column(rows, "合計"), QStringList({S("0.3"), S("0.3")}));
}

// By period, a converted invoice without its month makes the first block on either engine.
TEST_F(InvoiceListFixture, TurnoverByPeriodPutsInvoicesWithoutAMonthFirst)
{
    addInvoice(c(), {"TT00000001", "113-11-02", "1131112", "C01", 2000});
    addInvoice(c(), {"TT00000002", "113-11-03", "1131112", "C03", 1700});
    c().exec(S("UPDATE 發票列印作業 SET 發票月份 = NULL WHERE 發票號碼 = 'TT00000002'"));
    TurnoverRequest r{S("113-11-01"), S("113-11-30")};
    r.byPeriod = true;
    for (const bool merge : {false, true}) {
        r.mergeBranches = merge;
        FillTurnoverWorkTable(c(), r);
        const InvoiceListStatement st = TurnoverSummaryStatement(r);
        QStringList listed;
        for (const db::Row& row : c().query(st.sql, st.params)) listed << row.text(S("發票月份")) + S("/") + row.text(S("客戶代號"));
        EXPECT_EQ(listed.value(0), S("/C03")) << merge;
        EXPECT_EQ(listed.size(), 5) << merge;
    }
}

TEST_F(InvoiceListFixture, TurnoverByAmountAndByPeriod)
{
    addInvoice(c(), {"TT00000001", "113-11-02", "1130910", "C01", 2000});
    addInvoice(c(), {"TT00000002", "113-11-02", "1131112", "C03", 1700});
    TurnoverRequest r{S("113-11-01"), S("113-11-30")};
    r.byAmount = true;
    FillTurnoverWorkTable(c(), r);
    // C01 15,345, C03 2,700, C02 2,000; in period 1131112 C02 and C03 have 2,000 each.
    rpt發票營業額總表 byAmount(r);
    EXPECT_EQ(byAmount.run().texts(S("txt客戶代號")), QStringList({S("C01"), S("C03"), S("C02")}));
    r.byPeriod = true;
    rpt發票營業額總表1 byPeriod(r);
    const report::Document d = byPeriod.run();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.texts(S("txt發票月份")), QStringList({S("1130910"), S("1131112")}));
    EXPECT_EQ(d.texts(S("txt頁次")), QStringList({S("1"), S("1")}));
    // Ties of the gross amount go by code; each period has its own order and totals.
    EXPECT_EQ(d.pages[0].texts(S("txt客戶代號")), QStringList({S("C01"), S("C03")}));
    EXPECT_EQ(d.pages[1].texts(S("txt客戶代號")), QStringList({S("C01"), S("C02"), S("C03")}));
    EXPECT_EQ(d.texts(S("txt合計_S")), QStringList({S("2,700"), S("17,345")}));
    EXPECT_EQ(d.pages[0].text(S("txt建檔日期_起")), S("113-11-01"));
    ExpectPdfExport(byPeriod, S("rpt發票營業額總表1"));
}

// A period over three pages numbers them 1, 2, 3 with its heading and month on each and its
// subtotals on its last page only; the next period starts a page of its own at 1.
TEST_F(InvoiceListFixture, TurnoverByPeriodNumbersEachPeriodsPagesFromOne)
{
    TurnoverRequest r{S("113-11-01"), S("113-11-30")};
    r.byPeriod = true;
    rpt發票營業額總表1 byPeriod(r);
    db::RowsBuilder b(kSummaryColumns);
    for (const db::Row& row : numberedRows(80, "1130910")) b.add(row);
    for (const db::Row& row : numberedRows(3, "1131112", 80)) b.add(row);
    byPeriod.setRows(b.take());
    const report::Document d = byPeriod.run();
    ASSERT_GE(d.pageCount(), 4);
    const int first = d.pageCount() - 1;
    QStringList pages, months, totals;
    for (int p = 1; p <= first; ++p) {
        pages << QString::number(p);
        months << S("1130910");
        totals << (p == first ? S("80") : QString());
    }
    pages << S("1");
    months << S("1131112");
    totals << S("3");
    QStringList printedPages, printedMonths, printedTotals;
    for (const report::Page& p : d.pages) {
        printedPages << p.texts(S("txt頁次")).join(S(","));
        printedMonths << p.texts(S("txt發票月份")).join(S(","));
        printedTotals << p.texts(S("txt合計_S")).join(S(","));
        EXPECT_EQ(p.text(S("lbl標題")), S("發票營業額總表")) << p.number;
    }
    EXPECT_EQ(printedPages, pages);
    EXPECT_EQ(printedMonths, months);
    EXPECT_EQ(printedTotals, totals);
    EXPECT_EQ(d.pages.back().texts(S("txt客戶代號")), QStringList({S("C080"), S("C081"), S("C082")}));
}

// However many rows a period has, its pages are numbered 1, 2, 3 … to the page its subtotals fall
// on, also when the subtotals are carried onto a page of their own.
TEST_F(InvoiceListFixture, TurnoverByPeriodSubtotalsOnAPageOfTheirOwnKeepThePeriodsPageNumber)
{
    TurnoverRequest r{S("113-11-01"), S("113-11-30")};
    r.byPeriod = true;
    int spilled = 0;
    for (int n = 1; n <= 60; ++n) {
        rpt發票營業額總表1 byPeriod(r);
        db::RowsBuilder b(kSummaryColumns);
        for (const db::Row& row : numberedRows(n, "1130910")) b.add(row);
        byPeriod.setRows(b.take());
        const report::Document d = byPeriod.run();
        SCOPED_TRACE(n);
        QStringList pages, expected;
        for (const report::Page& p : d.pages) {
            pages << p.text(S("txt頁次"));
            expected << QString::number(p.number);
        }
        EXPECT_EQ(pages, expected);
        ASSERT_FALSE(d.pages.empty());
        spilled += d.pages.back().find(S("txt客戶代號")).empty();
    }
    EXPECT_GT(spilled, 0) << "some count of rows puts the subtotals on a page of their own";
}

// ---- dialogs -------------------------------------------------------------------------------------

// Chinese text as an input method commits it, over the box's selected text.
void typeName(QLineEdit* box, const QString& text)
{
    ui::focus(box);
    box->selectAll();
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(box, &e);
    QApplication::processEvents();
}

template <class Form>
class ListDialog : public it::FormTest<Form> {
protected:
    void SetUp() override
    {
        it::FormTest<Form>::SetUp();
        report::installFontSubstitutions();
        seedInvoices(this->c());
        setCompany(this->c(), S(" 中興紙業 "));
    }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(this->form, S(name)); }
    // Runs the export window the next click opens: `path`, 開始轉檔, then 回前畫面.
    void exportTo(const QString& path)
    {
        ui::whenModal([path](QWidget* w) {
            auto* box = ui::find<QLineEdit>(w, S("txt存放Excel檔路徑"));
            EXPECT_TRUE(box->text().endsWith(S("-1131115.xlsx"))) << box->text().toStdString();
            ui::retype(box, path);
            ui::click(ui::find<QPushButton>(w, S("scmd開始")));
            EXPECT_TRUE(ui::find<QPushButton>(w, S("scmd離開"))->isEnabled());
            ui::click(ui::find<QPushButton>(w, S("scmd離開")));
        });
    }
};

using CustomerListDialog = ListDialog<frm依客戶排發票明細>;

TEST_F(CustomerListDialog, ResolvesShortNamesPrintsAndExports)
{
    open();
    EXPECT_EQ(edit("txt客戶代號(0)")->text(), S("C01"));
    EXPECT_EQ(edit("txt客戶代號(1)")->text(), S("C03"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl客戶簡稱(1)"))->text(), S("新光"));
    EXPECT_EQ(edit("txt建檔日期_起")->text(), S("113-11-01"));
    EXPECT_EQ(edit("txt建檔日期_末")->text(), S("113-11-30"));
    typeName(edit("txt客戶代號(0)"), S("大同"));
    EXPECT_TRUE(ui::find<QLabel>(form, S("lbl客戶簡稱(0)"))->text().isEmpty());
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(edit("txt客戶代號(0)")->text(), S("C02"));
    EXPECT_EQ(cap.last().doc.pages[0].text(S("txt範圍")), S("客　　戶：C02 ～ C03"));
    EXPECT_EQ(cap.last().doc.pages[0].text(S("txt公司名稱")), S("中興紙業"));
    EXPECT_EQ(cap.last().doc.texts(S("txt發票號碼")), QStringList({S("AB00000003"), S("AA00000009"), S("ZZ00000001")}));

    ui::clickBox(ui::find<QCheckBox>(form, S("chk未銷帳")));
    ui::click(button("ssc列印"));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().output, report::Output::Print);

    const QString file = test::tempFolder() + S("/by-customer.xlsx");
    exportTo(file);
    ui::click(button("ssc轉Excel檔"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(rec.texts().last(), S("檔案存放在：") + file);
    EXPECT_EQ(rec.lastTitle(), S("轉Excel成功"));
    // A folder that is not there: the error under its title, the window stays usable.
    exportTo(S("/nonexistent-folder/x.xlsx"));
    ui::click(button("ssc轉Excel檔"));
    EXPECT_EQ(rec.lastTitle(), S("表一轉Excel錯誤"));

    // A code that is no customer is emptied: nothing to list.
    ui::retype(edit("txt客戶代號(1)"), S("XX"));
    rec.clear();
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_TRUE(edit("txt客戶代號(1)")->text().isEmpty());
    EXPECT_EQ(cap.count(), 2);
}

TEST(TypedRangeDates, DigitsGetTheStoredDashesAndOtherTextStaysAsTyped)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1131101", "113-11-01"}, {" 1131130 ", "113-11-30"}, {"991101", "099-11-01"}, {"113-11-01", "113-11-01"},
        {"", ""}, {"11311", "11311"}, {"113110a", "113110a"}, {"11311011", "11311011"},
    };
    for (const auto& [typed, used] : cases) EXPECT_EQ(TypedRangeDate(S(typed)), S(used)) << typed;
}

// Dates typed without their dashes select the same invoices as the dashed dates the boxes open with.
TEST_F(CustomerListDialog, DatesTypedWithoutDashesSelectTheMonthsInvoices)
{
    open();
    ReportCapture cap;
    ui::retype(edit("txt建檔日期_起"), S("1131101"));
    ui::retype(edit("txt建檔日期_末"), S("1131130"));
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt發票號碼")),
              QStringList({S("AB00000001"), S("AB00000002"), S("AB00000003"), S("AA00000009"), S("ZZ00000001")}));
}

// The creation dates as typed (keys, then Tab), previewed: the invoices listed and the heading's
// dates, or the message. Six or seven digits take the stored dashes, other text is compared as typed:
// an empty end and a month select nothing; a start after the end, a year end, one day, a year-99
// date beside a later one.
TEST_F(CustomerListDialog, PreviewsTheTypedCreationDates)
{
    addInvoice(c(), Inv{"AB00000007", "099-12-31", "0991112", "C01", 100});
    addInvoice(c(), Inv{"AB00000008", "114-01-05", "1140102", "C01", 100});
    open();
    const struct {
        const char *from, *to;
        QStringList invoices;   // by customer, then number; none: nothing to print
        const char* heading = nullptr;
    } cases[] = {
        {"1131201", "", {}},
        {"", "1131105", {S("AB00000001"), S("AB00000007"), S("AB00000003")}, "建檔日期：～113-11-05"},
        {"", "", {}},
        {"1131130", "1131101", {}},
        {"1131225", "1140105", {S("AB00000008")}, "建檔日期：113-12-25～114-01-05"},
        {"1131105", "1131105", {S("AB00000003")}, "建檔日期：113-11-05～113-11-05"},
        {"991231", "1131101", {S("AB00000001"), S("AB00000007")}, "建檔日期：099-12-31～113-11-01"},
        {"11401", "1140131", {}},
        {"113-11-30", "1131201", {S("AB00000002"), S("AB00000005")}, "建檔日期：113-11-30～113-12-01"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "～" + k.to);
        ui::retype(edit("txt建檔日期_起"), S(k.from));
        ui::key(edit("txt建檔日期_起"), Qt::Key_Tab);
        ui::retype(edit("txt建檔日期_末"), S(k.to));
        ui::key(edit("txt建檔日期_末"), Qt::Key_Tab);
        ReportCapture cap;
        rec.clear();
        ui::click(button("ssc預覽列印"));
        if (k.invoices.isEmpty()) {
            EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
            EXPECT_TRUE(cap.empty());
            continue;
        }
        EXPECT_EQ(rec.texts(), QStringList());
        ASSERT_EQ(cap.count(), 1);
        EXPECT_EQ(cap.last().doc.texts(S("txt發票號碼")), k.invoices);
        EXPECT_EQ(cap.last().doc.pages[0].text(S("txt建檔日期範圍")), S(k.heading));
    }
}

TEST_F(CustomerListDialog, EnterOnAnUnknownCodeOpensTheLookup)
{
    ScriptedLookups lookups;
    lookups.answer(S("frm客戶輔助視窗"), customerLookupRow(c(), S("C02")));
    lookups.answer(S("frm客戶輔助視窗"), {});
    open();
    typeName(edit("txt客戶代號(0)"), S("大"));
    ui::key(edit("txt客戶代號(0)"), Qt::Key_Return);
    EXPECT_EQ(edit("txt客戶代號(0)")->text(), S("C02"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl客戶簡稱(0)"))->text(), S("大同"));
    ui::retype(edit("txt客戶代號(1)"), S("ZZ"));
    ui::key(edit("txt客戶代號(1)"), Qt::Key_Return);
    EXPECT_TRUE(edit("txt客戶代號(1)")->text().isEmpty());
    EXPECT_EQ(lookups.shown(S("frm客戶輔助視窗")), QStringList({S("大"), S("ZZ")}));
}

TEST_F(CustomerListDialog, AFailedCustomerListIsReportedNotTakenForEmpty)
{
    c().exec(S("ALTER TABLE 客戶資料 RENAME TO 客戶資料_舊"));
    open();
    EXPECT_EQ(rec.lastTitle(), S("取得所有客戶資料錯誤"));
    EXPECT_FALSE(rec.texts().contains(S("請先新增「客戶資料」!")));
    EXPECT_TRUE(edit("txt客戶代號(0)")->text().isEmpty());
    // The listing's own read fails the same way: reported, nothing printed.
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(rec.lastTitle(), S("印表錯誤"));
    EXPECT_TRUE(cap.empty());
}

// With no customer at all the dialog says so and stays open with every box empty, the dates too.
TEST_F(CustomerListDialog, WithoutCustomersItAsksForThemFirstAndFillsNothing)
{
    c().exec(S("DELETE FROM 發票列印作業"));
    c().exec(S("DELETE FROM 客戶資料"));
    open();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.last().text, S("請先新增「客戶資料」!"));
    EXPECT_EQ(rec.last().title, S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    for (const char* box : {"txt客戶代號(0)", "txt客戶代號(1)", "txt建檔日期_起", "txt建檔日期_末"})
        EXPECT_TRUE(edit(box)->text().isEmpty()) << box;
    EXPECT_TRUE(form->isVisible());
}

using NumberListDialog = ListDialog<frm依單號排發票明細>;

TEST_F(NumberListDialog, AnEmptyUpperNumberListsToTheEnd)
{
    open();
    EXPECT_EQ(edit("txt建檔日期(0)")->text(), S("113-11-01"));
    ui::retype(edit("txt發票號碼(0)"), S("ab00000002"));
    EXPECT_EQ(edit("txt發票號碼(0)")->text(), S("AB00000002"));
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt依單號排發票明細"));
    EXPECT_EQ(cap.last().doc.texts(S("txt發票號碼")), QStringList({S("ZZ00000001"), S("AB00000002"), S("AB00000003"), S("AB00000004")}));
    EXPECT_EQ(cap.last().doc.pages[0].text(S("txt範圍")), S("發票號碼：AB00000002 ～ zzzzzzzzzz"));
}

// The creation dates as typed (keys, then Tab), previewed: the invoices (sorted here) and the
// heading's dashed dates, or the message; an empty end and a month select nothing.
TEST_F(NumberListDialog, PreviewsTheTypedCreationDates)
{
    addInvoice(c(), Inv{"AB00000007", "099-12-31", "0991112", "C01", 100});
    addInvoice(c(), Inv{"AB00000008", "114-01-05", "1140102", "C01", 100});
    open();
    const struct {
        const char *from, *to;
        QStringList invoices;   // sorted; none: nothing to print
        const char* heading = nullptr;
    } cases[] = {
        {"1131201", "", {}},
        {"", "1131105", {S("AB00000001"), S("AB00000003"), S("AB00000007")}, "建檔日期：～113-11-05"},
        {"1131130", "1131101", {}},
        {"1131225", "1140105", {S("AB00000008")}, "建檔日期：113-12-25～114-01-05"},
        {"1131105", "1131105", {S("AB00000003")}, "建檔日期：113-11-05～113-11-05"},
        {"991231", "1131101", {S("AB00000001"), S("AB00000007")}, "建檔日期：099-12-31～113-11-01"},
        {"11401", "1140131", {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "～" + k.to);
        ui::retype(edit("txt建檔日期(0)"), S(k.from));
        ui::key(edit("txt建檔日期(0)"), Qt::Key_Tab);
        ui::retype(edit("txt建檔日期(1)"), S(k.to));
        ui::key(edit("txt建檔日期(1)"), Qt::Key_Tab);
        ReportCapture cap;
        rec.clear();
        ui::click(button("ssc預覽列印"));
        if (k.invoices.isEmpty()) {
            EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
            EXPECT_TRUE(cap.empty());
            continue;
        }
        EXPECT_EQ(rec.texts(), QStringList());
        ASSERT_EQ(cap.count(), 1);
        QStringList invoices = cap.last().doc.texts(S("txt發票號碼"));
        invoices.sort();
        EXPECT_EQ(invoices, k.invoices);
        EXPECT_EQ(cap.last().doc.pages[0].text(S("txt建檔日期範圍")), S(k.heading));
    }
}

// 轉Excel檔 of the listing by number opens its own export window, which writes the printed lines.
TEST_F(NumberListDialog, ExportsThroughItsOwnWindowTheLinesItPrints)
{
    open();
    ui::retype(edit("txt發票號碼(0)"), S("AB00000002"));
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    const QStringList printed = cap.last().doc.texts(S("txt發票號碼"));
    const QString file = test::tempFolder() + S("/by-number.xlsx");
    QString window, caption;
    ui::whenModal([&](QWidget* w) {
        window = w->objectName();
        caption = w->windowTitle();
        ui::retype(ui::find<QLineEdit>(w, S("txt存放Excel檔路徑")), file);
        ui::click(ui::find<QPushButton>(w, S("scmd開始")));
        ui::click(ui::find<QPushButton>(w, S("scmd離開")));
    });
    rec.clear();
    ui::click(button("ssc轉Excel檔"));
    EXPECT_EQ(window, S("frm依單號排發票明細轉Excel"));
    EXPECT_EQ(caption, S("依單號排發票明細轉Excel"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(rec.lastText(), S("檔案存放在：") + file);
    EXPECT_EQ(rec.lastTitle(), S("轉Excel成功"));
    const test::Sheet sheet = test::readBack(file);
    EXPECT_EQ(test::cellOf(sheet, 2, 'A'), S("依單號排發票明細"));
    EXPECT_EQ(test::cellOf(sheet, 3, 'A'), S("發票號碼：AB00000002 ～ zzzzzzzzzz"));
    for (int i = 0; i < printed.size(); ++i) EXPECT_EQ(test::cellOf(sheet, 6 + i, 'A'), printed[i]) << i;
}

using TurnoverDialog = ListDialog<frm發票營業額總表>;

TEST_F(TurnoverDialog, MergedSummaryPrintsAndExportsTheSameLines)
{
    addCustomer(c(), S("C01-1"), S("東信分"));
    addInvoice(c(), {"TT00000001", "113-11-02", "1131112", "C01-1", 100});
    open();
    EXPECT_EQ(edit("txt建檔日期_起")->text(), S("113-11-01"));
    EXPECT_EQ(edit("txt建檔日期_末")->text(), S("113-11-30"));
    ui::clickBox(ui::find<QCheckBox>(form, S("chk客戶合併")));
    ui::click(ui::find<QRadioButton>(form, S("opt排序方式(1)")));
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.texts(S("txt客戶代號")), QStringList({S("C01"), S("C02"), S("C03")}));
    EXPECT_EQ(d.texts(S("txt合計")), QStringList({S("13,445"), S("2,000"), S("1,000")}));
    const QString file = test::tempFolder() + S("/turnover.xlsx");
    exportTo(file);
    ui::click(button("ssc轉Excel檔"));
    ASSERT_TRUE(QFile::exists(file));
    {
        const test::Sheet s = test::readBack(file);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(test::cellOf(s, 6 + i, 'A'), d.texts(S("txt客戶代號"))[i]);
            EXPECT_EQ(test::cellOf(s, 6 + i, 'E'), d.texts(S("txt合計"))[i]);
        }
        EXPECT_EQ(test::cellOf(s, 9, 'E'), d.texts(S("txt合計_S")).front());
        EXPECT_EQ(test::cellOf(s, 4, 'B'), S("113-11-01～113-11-30"));
    }
    ui::retype(edit("txt建檔日期_末"), S(""));
    rec.clear();
    ui::click(button("ssc列印"));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
}

// The workbook sums the invoices as they stand when 開始轉檔 is pressed, the branches merged as
// chosen: an invoice voided and one issued after the dialog's check count as they are then.
TEST_F(TurnoverDialog, TheMergedWorkbookSumsTheInvoicesAsTheyStandWhenStarted)
{
    addCustomer(c(), S("C01-1"), S("東信分"));
    addInvoice(c(), {"TT00000001", "113-11-02", "1131112", "C01-1", 100});
    open();
    ui::clickBox(ui::find<QCheckBox>(form, S("chk客戶合併")));
    const QString file = test::tempFolder() + S("/turnover-later.xlsx");
    ui::whenModal([&](QWidget* w) {
        c().exec(S("UPDATE 發票列印作業 SET 作廢 = 'Y' WHERE 發票號碼 = 'AB00000003'"));   // C02's only invoice
        addInvoice(c(), {"TT00000002", "113-11-03", "1131112", "C01-1", 40});
        ui::retype(ui::find<QLineEdit>(w, S("txt存放Excel檔路徑")), file);
        ui::click(ui::find<QPushButton>(w, S("scmd開始")));
        ui::click(ui::find<QPushButton>(w, S("scmd離開")));
    });
    ui::click(button("ssc轉Excel檔"));
    ASSERT_TRUE(QFile::exists(file));
    const test::Sheet s = test::readBack(file);
    EXPECT_EQ(test::cellOf(s, 6, 'A'), S("C01"));
    EXPECT_EQ(test::cellOf(s, 6, 'E'), S("13,485"));
    EXPECT_EQ(test::cellOf(s, 7, 'A'), S("C03"));
    EXPECT_EQ(test::cellOf(s, 8, 'A'), S("合　　計："));
    EXPECT_EQ(test::cellOf(s, 8, 'E'), S("14,485"));
}

TEST_F(TurnoverDialog, DatesTypedWithoutDashesSumTheMonthsInvoices)
{
    open();
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    const QStringList dashed = cap.last().doc.texts(S("txt合計"));
    ASSERT_FALSE(dashed.isEmpty());
    ui::retype(edit("txt建檔日期_起"), S("1131101"));
    ui::retype(edit("txt建檔日期_末"), S("1131130"));
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().doc.texts(S("txt合計")), dashed);
}

// The creation dates as typed (keys, then Tab), previewed: the customers summed and the heading's
// dashed dates, or the message; an empty end and a month select nothing.
TEST_F(TurnoverDialog, PreviewsTheTypedCreationDates)
{
    addInvoice(c(), Inv{"AB00000007", "099-12-31", "0991112", "C01", 100});
    addInvoice(c(), Inv{"AB00000008", "114-01-05", "1140102", "C03", 100});
    open();
    const struct {
        const char *from, *to;
        int customers;   // 0: nothing to print
        const char *shownFrom, *shownTo;
    } cases[] = {
        {"1131201", "", 0, "", ""},
        {"", "1131105", 2, "", "113-11-05"},
        {"1131130", "1131101", 0, "", ""},
        {"1131225", "1140105", 1, "113-12-25", "114-01-05"},
        {"1131105", "1131105", 1, "113-11-05", "113-11-05"},
        {"991231", "991231", 1, "099-12-31", "099-12-31"},
        {"11401", "1140131", 0, "", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "～" + k.to);
        ui::retype(edit("txt建檔日期_起"), S(k.from));
        ui::key(edit("txt建檔日期_起"), Qt::Key_Tab);
        ui::retype(edit("txt建檔日期_末"), S(k.to));
        ui::key(edit("txt建檔日期_末"), Qt::Key_Tab);
        ReportCapture cap;
        rec.clear();
        ui::click(button("ssc預覽列印"));
        if (!k.customers) {
            EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
            EXPECT_TRUE(cap.empty());
            continue;
        }
        EXPECT_EQ(rec.texts(), QStringList());
        ASSERT_EQ(cap.count(), 1);
        EXPECT_EQ(cap.last().doc.texts(S("txt合計")).size(), k.customers);
        EXPECT_EQ((QStringList{cap.last().doc.pages[0].text(S("txt建檔日期_起")), cap.last().doc.pages[0].text(S("txt建檔日期_末"))}),
                  (QStringList{S(k.shownFrom), S(k.shownTo)}));
    }
}

} // namespace
