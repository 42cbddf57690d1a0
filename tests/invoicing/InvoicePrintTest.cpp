// Printing uniform invoices on their pre-printed forms (page model, offsets, layouts), the offsets
// dialog, the unpaid invoice list and the booklet window.
#include "InvoiceTest.h"
#include "FailingConnection.h"
#include "invoicing/InvoiceNumbers.h"
#include "ReportCapture.h"
#include "invoicing/rpt未銷帳明細表.h"
#include "common/FormInput.h"
#include "common/SheetGrid.h"
#include "invoicing/InvoicePrinting.h"
#include "invoicing/UniformInvoice.h"
#include "invoicing/frm發票列印作業.h"
#include "invoicing/frm發票列印作業_邊界設定.h"
#include "invoicing/frm發票月份資料.h"
#include "invoicing/rpt發票列印作業.h"
#include "invoicing/rpt發票列印作業_xp.h"
#include "report/LayoutRegistry.h"
#include "db/Batch.h"
#include <functional>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

namespace it {
namespace {

class InvoicePrintTest : public FormTest<frm發票列印作業> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        addCustomer(c(), S("C01"), S("大同"), S("外稅"), {}, S("大同資訊股份有限公司"), S("11223344"));
        addCustomer(c(), S("C02"), S("中華"), S("外稅"), {}, S("中華電信股份有限公司台北營運處"), S("55667788"));
        addBooklet(c(), S("1131112"), S("AB00000000"));
        setCompany(c(), S("好紙股份有限公司"));
    }
    // An invoice with `lines` lines of 100 x (i + 1); tax kind and customer as given.
    QString invoice(int lines, const QString& kind = S("應稅"), const QString& customer = S("C01"))
    {
        std::vector<std::tuple<QString, double, double>> l;
        for (int i = 0; i < lines; ++i) l.emplace_back(S("品名%1").arg(i + 1), 1, 100.0 * (i + 1));
        DocumentModel d = invoiceModel(l, {}, kind);
        d.header[S("客戶代號")] = customer;
        d.header[S("備註1")] = S("備註一");
        return SaveInvoice(c(), d);
    }
    void showInvoice(const QString& number)
    {
        open();
        rf()->OpenRecordForEdit(number);
        ui::settle();
    }
};

const report::Item* item(const report::Page& p, const char* name)
{
    const auto found = p.find(S(name));
    return found.empty() ? nullptr : found.front();
}

TEST_F(InvoicePrintTest, AFormHoldsSixLinesAndMovesWithTheOffsets)
{
    // Seven lines: an invoice of older data (the window takes six at most).
    const QString seven = invoice(6);
    c().exec(S("INSERT INTO 發票明細 (品名代號, 發票品名, 數量, 單位, 單價, 金額, 序, 發票號碼) VALUES ('', '品名7', 1, '', 700, 700, 7, ?)"),
             {seven});
    c().exec(S("UPDATE 發票列印作業 SET 合計 = 2800, 稅額 = 140, 總計 = 2940 WHERE 發票號碼 = ?"), {seven});
    const QString six = invoice(6, S("零稅率"), S("C02"));
    const QString voided = invoice(1);
    c().exec(S("UPDATE 發票列印作業 SET 作廢 = 'Y' WHERE 發票號碼 = ?"), {voided});
    ReportCapture cap;
    showInvoice(seven);
    key(Qt::Key_F4);
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl列印單筆"))->text(), seven);
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), seven);
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzzzzzzzz"));
    EXPECT_TRUE(edit("txt列印範圍(0)")->isReadOnly());
    EXPECT_FALSE(ui::find<QRadioButton>(form, S("sopt條件設定(1)"))->isVisible());
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    EXPECT_FALSE(edit("txt列印範圍(0)")->isReadOnly());
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt發票列印作業_xp"));
    EXPECT_EQ(doc.paperSize(), QSizeF(12240, 7920));
    // Seven lines make two forms, six one; the void invoice is left out.
    ASSERT_EQ(doc.pageCount(), 3);
    const report::Page& first = doc.pages[0];
    // Default offsets 600 (top) and 200 (left) move every field.
    const report::Item* company = item(first, "fld公司名稱");
    ASSERT_TRUE(company);
    EXPECT_EQ(company->rect.topLeft(), QPointF(290, 1095));
    EXPECT_EQ(company->text, S("好紙股份有限公司"));
    EXPECT_EQ(first.text(S("fld統一編號")), S("87654321"));
    EXPECT_EQ(first.text(S("fld客戶全銜")), S("大同資訊股份有限公司"));
    EXPECT_EQ(first.text(S("fld客戶統一編號")), S("11223344"));
    EXPECT_EQ(first.text(S("fld建檔日期")), S("113-11-15"));
    EXPECT_EQ(first.texts(S("fld發票品名")), QStringList({S("品名1"), S("品名2"), S("品名3"), S("品名4"), S("品名5"), S("品名6")}));
    EXPECT_EQ(first.texts(S("lblTXTZ")).first(), S("TX"));
    EXPECT_EQ(first.texts(S("fld金額"))[5], S("$ 600"));
    // The sixth line carries the remarks and the whole invoice's totals.
    EXPECT_EQ(first.text(S("fld備註1")), S("備註一"));
    EXPECT_EQ(first.text(S("fld總計")), S("$ 2,940"));
    const report::Page& second = doc.pages[1];
    EXPECT_EQ(second.texts(S("fld發票品名")).first(), S("品名7"));
    // Blank rows print no quantity sign, amount or mark.
    EXPECT_EQ(second.texts(S("lbl數量")).size(), 1);
    EXPECT_EQ(second.texts(S("fld金額")).size(), 1);
    EXPECT_EQ(second.text(S("fld總計")), S("$ 2,940"));
    const report::Page& third = doc.pages[2];
    EXPECT_EQ(third.text(S("fld客戶全銜")), S("中華電信股份有限公司台北營運處"));
    EXPECT_EQ(third.texts(S("lblTXTZ")).first(), S("TZ"));
    EXPECT_EQ(third.text(S("fld稅額")), S("$ 0"));
    // Printing marks the invoices and turns the shown header read-only.
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 發票列印作業 WHERE 列印 = 'Y'")).toInt(), 2);
    EXPECT_EQ(scalarText(c(), "SELECT 列印 FROM 發票列印作業 WHERE 發票號碼 = ?", {voided}), S("N"));
    EXPECT_FALSE(f()->isEditable());

    // Other offsets move the print.
    WriteInvoiceOffsets(c(), S("700"), S("-100"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(item(cap.last().doc.pages[0], "fld公司名稱")->rect.topLeft(), QPointF(-10, 1195));
    EXPECT_EQ(item(cap.last().doc.pages[0], "fld發票品名")->rect.top(), 700 + 2175);
}

TEST_F(InvoicePrintTest, TheOlderLayoutReadsThePrintRunItselfOneInvoiceToAPage)
{
    const QString first = invoice(2);
    const QString second = invoice(1, S("零稅率"), S("C02"));
    const QString third = invoice(1);
    ASSERT_EQ(PrepareInvoicePrint(c(), InvoicePrintChoice::All, {}), 3);
    c().exec(S("UPDATE 發票列印作業 SET 作廢 = 'Y' WHERE 發票號碼 = ?"), {third});   // voided since
    c().exec(S("UPDATE 發票明細報表 SET 數量 = 1234.5 WHERE 發票號碼 = ? AND 序 = 1"), {first});

    const std::unique_ptr<report::Layout> layout = report::createLayout(S("rpt發票列印作業"));
    ASSERT_TRUE(layout);
    const report::Document doc = layout->run();
    EXPECT_EQ(doc.name, S("rpt發票列印作業"));
    EXPECT_EQ(doc.paperSize(), QSizeF(12240, 7920));
    ASSERT_EQ(doc.pageCount(), 2);
    const report::Page& p1 = doc.pages[0];
    EXPECT_EQ(p1.text(S("公司名稱")), S("好紙股份有限公司"));
    EXPECT_EQ(p1.text(S("發票號碼")), first);
    EXPECT_EQ(p1.text(S("客戶全銜")), S("大同資訊股份有限公司"));
    EXPECT_EQ(p1.texts(S("發票品名")).mid(0, 2), QStringList({S("品名1"), S("品名2")}));
    EXPECT_EQ(p1.texts(S("數量")).mid(0, 2), QStringList({S("1,234.5"), S("1")}));
    EXPECT_EQ(p1.texts(S("單價")).mid(0, 2), QStringList({S("100"), S("200")}));
    EXPECT_EQ(p1.text(S("備註1")), S("備註一"));
    EXPECT_EQ(p1.text(S("合計")), S("$ 300"));
    EXPECT_EQ(p1.text(S("稅額")), S("$ 15"));
    EXPECT_EQ(p1.text(S("總計")), S("$ 315"));
    const report::Page& p2 = doc.pages[1];
    EXPECT_EQ(p2.text(S("發票號碼")), second);
    EXPECT_EQ(p2.text(S("課稅別")), S("零稅率"));
    EXPECT_EQ(p2.text(S("總計")), S("$ 100"));
    EXPECT_FALSE(p2.containsText(first));

    // "-8": the invoice `to` alone; a range in text order.
    const report::Document one = rpt發票列印作業(S("-8"), second).run();
    ASSERT_EQ(one.pageCount(), 1);
    EXPECT_EQ(one.pages[0].text(S("發票號碼")), second);
    const report::Document range = rpt發票列印作業(first, first).run();
    ASSERT_EQ(range.pageCount(), 1);
    EXPECT_EQ(range.pages[0].text(S("發票號碼")), first);
}

TEST_F(InvoicePrintTest, NothingSelectedAndTheLongCompanyName)
{
    const QString one = invoice(1, S("應稅"), S("C02"));
    ReportCapture cap;
    showInvoice(one);
    key(Qt::Key_F4);
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    ui::retype(edit("txt列印範圍(0)"), S("AB00000009"));
    ui::retype(edit("txt列印範圍(1)"), S("AB00000001"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_TRUE(cap.empty());
    EXPECT_EQ(scalarText(c(), "SELECT 列印 FROM 發票列印作業"), S("N"));

    // Seventeen characters: the two-line layout, a blank after the sixteenth.
    setCompany(c(), S("一二三四五六七八九十一二三四五六七"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(0)")));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt發票列印作業1_xp"));
    EXPECT_EQ(doc.pages[0].text(S("fld公司名稱")), S("一二三四五六七八九十一二三四五六 七"));
    // A customer name of fifteen characters runs over two lines.
    EXPECT_EQ(doc.pages[0].text(S("fld客戶全銜")), S("中華電信股份有限公司台北營運"));
    EXPECT_EQ(doc.pages[0].text(S("fld客戶全銜1")), S("處"));
    // An invoice printed as one PDF to look at.
    const QString pdf = test::tempFolder() + S("/invoice.pdf");
    report::writePdf(doc, pdf);
    EXPECT_GT(QFile(pdf).size(), 1000);
}

// The invoices of a run count as printed once they have been shown or have come out; a cancelled
// printer dialog or a failed print leaves them unprinted and their header open, and a reprint
// keeps the mark. Void invoices are never marked.
TEST_F(InvoicePrintTest, InvoicesAreMarkedPrintedOnlyWhenTheRunCameOut)
{
    const QString one = invoice(1), two = invoice(2, S("應稅"), S("C02")), voided = invoice(1);
    c().exec(S("UPDATE 發票列印作業 SET 作廢 = 'Y' WHERE 發票號碼 = ?"), {voided});
    enum class Out { Preview, Printed, Cancelled, Failed };
    const struct {
        Out out;
        bool printedBefore;
        const char* marked;
    } cases[] = {
        {Out::Preview, false, "Y"},   {Out::Printed, false, "Y"}, {Out::Cancelled, false, "N"},
        {Out::Failed, false, "N"},    {Out::Cancelled, true, "Y"}, {Out::Printed, true, "Y"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(int(t.out));
        SCOPED_TRACE(t.printedBefore);
        c().exec(S("UPDATE 發票列印作業 SET 列印 = ?"), {t.printedBefore ? S("Y") : S("N")});
        int shown = 0;
        const report::OutputHook previous = report::setOutputHook([&](const report::Document&, report::Output o) {
            ++shown;
            if (t.out == Out::Failed) throw std::runtime_error("無法列印到 P1");
            return o == report::Output::Preview || t.out == Out::Printed;
        });
        showInvoice(one);
        const bool editableBefore = f()->isEditable();
        key(Qt::Key_F4);
        ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));   // from the invoice shown on
        ui::click(ui::find<QPushButton>(form, t.out == Out::Preview ? S("ssc預覽列印") : S("ssc列印")));
        report::setOutputHook(previous);
        EXPECT_EQ(shown, 1);
        for (const QString& n : {one, two})
            EXPECT_EQ(scalarText(c(), "SELECT 列印 FROM 發票列印作業 WHERE 發票號碼 = ?", {n}), S(t.marked)) << n.toStdString();
        EXPECT_EQ(scalarText(c(), "SELECT 列印 FROM 發票列印作業 WHERE 發票號碼 = ?", {voided}), S(t.printedBefore ? "Y" : "N"));
        if (t.out == Out::Failed) EXPECT_EQ(rec.lastText(), S("無法列印到 P1"));
        EXPECT_EQ(f()->isEditable(), *t.marked == 'Y' && !t.printedBefore ? false : editableBefore);
        delete form.data();
        ui::settle();
    }
}

// An invoice whose void flag is missing (older or converted data) is a valid one: the single and
// range runs print it and mark it printed, as the run of every invoice and the older layout take
// it; the void one beside it is still left out.
TEST_F(InvoicePrintTest, AnInvoiceWithoutItsVoidFlagIsPrintedAndMarked)
{
    const QString valid = invoice(1), unflagged = invoice(2, S("應稅"), S("C02")), voided = invoice(1);
    c().exec(S("UPDATE 發票列印作業 SET 作廢 = NULL WHERE 發票號碼 = ?"), {unflagged});
    c().exec(S("UPDATE 發票列印作業 SET 作廢 = 'Y' WHERE 發票號碼 = ?"), {voided});
    const struct {
        const char* option;
        QString shown;
        QStringList buyers, totals;
    } cases[] = {
        {"sopt條件設定(0)", unflagged, {S("中華電信股份有限公司台北營運處")}, {S("$ 315")}},
        {"sopt條件設定(2)", valid, {S("大同資訊股份有限公司"), S("中華電信股份有限公司台北營運處")}, {S("$ 105"), S("$ 315")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        c().exec(S("UPDATE 發票列印作業 SET 列印 = 'N'"));
        ReportCapture cap;
        showInvoice(k.shown);
        key(Qt::Key_F4);
        ui::click(ui::find<QRadioButton>(form, S(k.option)));
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ASSERT_EQ(cap.count(), 1);
        QStringList buyers, totals;
        for (const report::Page& p : cap.last().doc.pages) {
            buyers << p.text(S("fld客戶全銜"));
            totals << p.text(S("fld總計"));
        }
        EXPECT_EQ(buyers, k.buyers);
        EXPECT_EQ(totals, k.totals);
        EXPECT_EQ(scalarText(c(), "SELECT 列印 FROM 發票列印作業 WHERE 發票號碼 = ?", {unflagged}), S("Y"));
        EXPECT_EQ(scalarText(c(), "SELECT 列印 FROM 發票列印作業 WHERE 發票號碼 = ?", {voided}), S("N"));
        delete form.data();
        ui::settle();
    }
    EXPECT_EQ(PrepareInvoicePrint(c(), InvoicePrintChoice::All, {}), 2);
    EXPECT_EQ(report::createLayout(S("rpt發票列印作業"))->run().pageCount(), 2);
}

// The line boxes stand where the form has them, in both layouts; an amount too wide for its box
// prints smaller in that place, and the next line's amount is back at the box's own size.
TEST_F(InvoicePrintTest, TheLineBoxesKeepTheirPlacesOnTheFormAndALongAmountPrintsSmaller)
{
    const QVariant cells[18] = {S("AB00000001"), S("113-11-15"), S("10:00"), {}, S("大同資訊股份有限公司"), S("11223344"),
                                S("應稅"), S("雪銅紙"), 12, S("令"), 102880.5, 1234566, S("備註"), {}, {}, 1234566, 61728, 1296294};
    report::Array2D rows(18);
    for (int col = 0; col < 18; ++col) rows[size_t(col)].assign(6, cells[col]);
    rows[11][1] = 99;
    for (const bool two : {false, true}) {
        SCOPED_TRACE(two);
        std::unique_ptr<rpt發票列印作業_xp> form = two ? std::make_unique<rpt發票列印作業1_xp>(InvoiceOffsets{600, 200})
                                                      : std::make_unique<rpt發票列印作業_xp>(InvoiceOffsets{600, 200});
        form->取得欲列印陣列資料(rows);
        const report::Document doc = form->run();
        ASSERT_EQ(doc.pageCount(), 1);
        const report::Page& p = doc.pages[0];
        const QPointF firstLine(200, 600 + (two ? 2180 : 2175));
        ExpectPlaced(p, firstLine,
                     {{"fld發票品名", 300, 0, 9, 3075},
                      {"fld數量", 210, 195, 9, 855},
                      {"lbl數量", 1050, 195, 9, 180},
                      {"fld單價", 1230, 195, 9, 855},
                      {"lblTXTZ", 2085, 195, 9, 285},
                      {"lbl金額", 2370, 195, 9, 180}});
        const std::vector<const report::Item*> amounts = p.find(S("fld金額"));
        ASSERT_EQ(amounts.size(), 6u);
        EXPECT_EQ(amounts[0]->text, S("$ 1,234,566"));
        EXPECT_DOUBLE_EQ(amounts[0]->rect.left() - firstLine.x(), 2550);
        EXPECT_DOUBLE_EQ(amounts[0]->rect.right() - firstLine.x(), 3375);
        EXPECT_LT(amounts[0]->font.size, 9);
        EXPECT_EQ(amounts[1]->text, S("$ 99"));
        EXPECT_EQ(amounts[1]->font.size, 9);
        EXPECT_DOUBLE_EQ(amounts[1]->rect.top() - firstLine.y(), 420 + 195);
        EXPECT_EQ(p.texts(S("fld單價")).value(0), S("102,880.5"));
        const int left = two ? 1560 : 1545;
        ExpectPlaced(p, firstLine + QPointF(0, 5 * 420),
                     {{"Label8", 300, 600, 9}, {"fld備註1", 780, 600, 9}, {"fld合計", left, 1365, 9, 1530},
                      {"fld稅額", left, 1575, 9, 1530}, {"fld總計", left, 1785, 9, 1530},
                      {"Label9", two ? 3090 : 3075, 1365, 9}, {"Label11", two ? 3090 : 3075, 1785, 9}});
        ExpectPdfExport(*form, two ? S("rpt發票列印作業1_xp") : S("rpt發票列印作業_xp"));
    }
}

// 列印範圍 opens both range boxes with the cursor in the first; 列印單筆 locks them again.
TEST_F(InvoicePrintTest, TheRangeOptionOpensTheBoxesAndTheSingleOptionLocksThem)
{
    const QString one = invoice(1);
    showInvoice(one);
    key(Qt::Key_F4);
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    for (const char* box : {"txt列印範圍(0)", "txt列印範圍(1)"}) EXPECT_FALSE(edit(box)->isReadOnly()) << box;
    EXPECT_EQ(QApplication::focusWidget(), edit("txt列印範圍(0)"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(0)")));
    for (const char* box : {"txt列印範圍(0)", "txt列印範圍(1)"}) EXPECT_TRUE(edit(box)->isReadOnly()) << box;
}

// A company name of sixteen characters prints whole on the one-line form; of seventeen on the
// two-line form, split after the sixteenth. There a customer name of fourteen characters keeps to
// its first line. An amount with decimals prints them, thousands grouped.
TEST_F(InvoicePrintTest, TheFormFollowsTheLengthsOfTheNames)
{
    addCustomer(c(), S("C03"), S("十四"), S("外稅"), {}, S("一二三四五六七八九十一二三四"), S("99887766"));
    std::vector<std::tuple<QString, double, double>> lines{{S("紙"), 1, 1234}};
    DocumentModel d = invoiceModel(lines, {}, S("零稅率"));
    d.header[S("客戶代號")] = S("C03");
    const QString number = SaveInvoice(c(), d);
    // An amount of older data with decimals.
    c().exec(S("UPDATE 發票明細 SET 金額 = 1234.56 WHERE 發票號碼 = ?"), {number});
    c().exec(S("UPDATE 發票列印作業 SET 合計 = 1234.56, 總計 = 1234.56 WHERE 發票號碼 = ?"), {number});
    ReportCapture cap;
    for (const char* company : {"一二三四五六七八九十一二三四五六", "一二三四五六七八九十一二三四五六七"}) {
        SCOPED_TRACE(company);
        setCompany(c(), S(company));
        showInvoice(number);
        key(Qt::Key_F4);
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ASSERT_FALSE(cap.empty());
        const report::Document& doc = cap.last().doc;
        const bool two = S(company).size() > 16;
        EXPECT_EQ(doc.name, two ? S("rpt發票列印作業1_xp") : S("rpt發票列印作業_xp"));
        EXPECT_EQ(doc.pages[0].text(S("fld公司名稱")), two ? S("一二三四五六七八九十一二三四五六 七") : S(company));
        EXPECT_EQ(doc.pages[0].text(S("fld客戶全銜")), S("一二三四五六七八九十一二三四"));
        if (two) EXPECT_EQ(doc.pages[0].text(S("fld客戶全銜1")), S(""));
        EXPECT_EQ(doc.pages[0].texts(S("fld金額")).value(0), S("$ 1,234.56"));
        EXPECT_EQ(doc.pages[0].text(S("fld總計")), S("$ 1,234.56"));
        delete form.data();
        ui::settle();
        cap.clear();
    }
}

// The longest company name (50 characters) prints whole in the two lines the form has for it, in a
// smaller size, and never reaches the tax-id row under it; a long company address and a customer
// name of 25 characters print whole too; a short name on the next run is back at the form's size.
TEST_F(InvoicePrintTest, TheLongestCompanyNameAndAddressPrintWholeInTheirPlaces)
{
    const QString name = S("大華紙業股份有限公司台北市中山區南京東路三段一百號十二樓之三大華紙業股份有限公司收發室轉交歐陽先生大");
    const QString address = (S("台北市中山區南京東路三段一百號十二樓之三") + name).left(70);
    ASSERT_EQ(name.size(), 50);
    ASSERT_EQ(address.size(), 70);
    addCustomer(c(), S("C03"), S("長名"), S("外稅"), {}, name.left(25), S("99887766"));
    std::vector<std::tuple<QString, double, double>> lines{{S("紙"), 1, 1234}};
    DocumentModel d = invoiceModel(lines);
    d.header[S("客戶代號")] = S("C03");
    const QString number = SaveInvoice(c(), d);
    ReportCapture cap;
    for (const bool longNames : {true, false}) {
        SCOPED_TRACE(longNames);
        setCompany(c(), longNames ? name : S("一二三四五六七八九十一二三四五六七"));
        if (longNames) c().exec(S("UPDATE 公司基本資料 SET 公司地址 = ?"), {address});
        showInvoice(number);
        key(Qt::Key_F4);
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ASSERT_FALSE(cap.empty());
        const report::Document& doc = cap.last().doc;
        ASSERT_EQ(doc.name, S("rpt發票列印作業1_xp"));
        const report::Page& p = doc.pages[0];
        EXPECT_TRUE(doc.cutTexts().isEmpty()) << doc.cutTexts().join('\n').toStdString();
        EXPECT_TRUE(doc.touchingTexts().isEmpty()) << doc.touchingTexts().join('\n').toStdString();
        const report::Item* company = item(p, "fld公司名稱");
        ASSERT_NE(company, nullptr);
        EXPECT_EQ(company->rect, QRectF(200 + 90, 600 + 495, 3600, 435));
        if (longNames) {
            EXPECT_EQ(QString(company->text).remove(QLatin1Char(' ')), name);
            EXPECT_LT(company->font.size, 9);
            EXPECT_GE(company->font.size, 7);
            EXPECT_EQ(p.text(S("fld公司地址")), address);
            EXPECT_EQ(p.text(S("fld客戶全銜")) + p.text(S("fld客戶全銜1")), name.left(25));
        } else {
            EXPECT_EQ(company->font.size, 9);
            EXPECT_EQ(item(p, "fld公司地址")->font.size, 9);
        }
        delete form.data();
        ui::settle();
        cap.clear();
    }
}

// The print page opens its range boxes locked on the invoice shown and every later number, also
// when 列印範圍 is still chosen from the last visit: what was typed there then prints no more.
TEST_F(InvoicePrintTest, TheRangeBoxesOpenLockedOnThePresetRangeWithTheRangeStillChosen)
{
    const QString first = invoice(1), second = invoice(1);
    ReportCapture cap;
    showInvoice(first);
    ui::click(tool("print"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    ui::retype(edit("txt列印範圍(1)"), first);
    ui::click(ui::find<QPushButton>(form, S("ssc回前畫面_列印")));
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    key(Qt::Key_F4);
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt條件設定(2)"))->isChecked());
    for (const char* box : {"txt列印範圍(0)", "txt列印範圍(1)"}) EXPECT_TRUE(edit(box)->isReadOnly()) << box;
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), first);
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzzzzzzzz"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.pageCount(), 2);
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    EXPECT_FALSE(edit("txt列印範圍(0)")->isReadOnly());
}

TEST_F(InvoicePrintTest, TheSavedInvoiceCanBePrintedAtOnce)
{
    invoice(2);
    ReportCapture cap;
    open();
    ui::retype(edit("txt客戶代號"), S("C01"));
    key(Qt::Key_Return);
    SheetGrid* g = ui::find<SheetGrid>(form, S("fml明細"));
    auto typeCell = [g](int col, const char* text) {
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(1, col);
        QTest::keyClicks(QApplication::focusWidget(), S(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    };
    typeCell(2, "x");
    typeCell(3, "2");
    typeCell(5, "9");
    rec.answer(msg::Answer::Ok);
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.pageCount(), 1);
    EXPECT_EQ(cap.last().doc.pages[0].text(S("fld發票品名")), S("x"));
    EXPECT_EQ(scalarText(c(), "SELECT 列印 FROM 發票列印作業 WHERE 發票號碼 = 'AB00000001'"), S("Y"));
    EXPECT_EQ(scalarText(c(), "SELECT 列印 FROM 發票列印作業 WHERE 發票號碼 = 'AB00000000'"), S("N"));
    // And the window starts the next one.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000002"));
}

TEST_F(InvoicePrintTest, TheUnpaidList)
{
    ReportCapture cap;
    open();
    ui::click(tool("未銷表"));
    EXPECT_EQ(rec.lastText(), S("資料庫中沒有符合條件的資料!"));
    EXPECT_TRUE(cap.empty());
    const QString paid = invoice(1);
    const QString open1 = invoice(2);
    const QString voided = invoice(3);
    c().exec(S("UPDATE 發票列印作業 SET 銷帳 = 1 WHERE 發票號碼 = ?"), {paid});
    c().exec(S("UPDATE 發票列印作業 SET 作廢 = 'Y', 銷帳 = NULL, 建檔日期 = '113-11-20' WHERE 發票號碼 = ?"), {voided});
    ui::click(tool("未銷表"));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt未銷帳明細表"));
    EXPECT_EQ(doc.texts(S("txt發票號碼")), QStringList({voided, open1}));
    EXPECT_EQ(doc.texts(S("txt作廢")), QStringList({S("Y"), S("N")}));
    EXPECT_EQ(doc.texts(S("txt總計")), QStringList({S("630"), S("315")}));
    EXPECT_EQ(doc.pages[0].text(S("txt公司名稱")), S("好紙股份有限公司"));
    // The count and the sums close the list once, the void invoice counted with the others.
    EXPECT_EQ(doc.texts(S("txt件數")), QStringList{S("2")});
    EXPECT_EQ(doc.texts(S("lbl件")), QStringList{S("件")});
    EXPECT_EQ(doc.texts(S("txt總計合計")), QStringList{S("945")});
    EXPECT_EQ(doc.pages[0].text(S("lbl客戶簡稱")), S("客                 戶"));
    EXPECT_EQ(doc.pages[0].text(S("lbl合計")), S("合       計"));
    rpt未銷帳明細表 pdf;
    ExpectPdfExport(pdf, S("rpt未銷帳明細表"));

    // An invoice of older data without a date comes last, on either engine.
    c().exec(S("UPDATE 發票列印作業 SET 建檔日期 = NULL WHERE 發票號碼 = ?"), {voided});
    cap.clear();
    ui::click(tool("未銷表"));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt發票號碼")), QStringList({open1, voided}));
}

// A list of several pages: the heading with its page number on every page, the count and sums
// once, on the last page.
TEST_F(InvoicePrintTest, ALongUnpaidListRepeatsItsHeadingAndClosesOnce)
{
    for (int i = 0; i < 70; ++i) invoice(1);
    const report::Document d = rpt未銷帳明細表().run();
    ASSERT_GE(d.pageCount(), 3);
    int lines = 0;
    for (const report::Page& p : d.pages) {
        SCOPED_TRACE(p.number);
        EXPECT_EQ(p.text(S("txt頁次")), QString::number(p.number));
        EXPECT_EQ(p.text(S("lbl客戶簡稱")), S("客                 戶"));
        EXPECT_EQ(p.texts(S("txt件數")).size(), p.number == d.pageCount() ? 1 : 0);
        lines += p.texts(S("txt發票號碼")).size();
    }
    EXPECT_EQ(lines, 70);
    EXPECT_EQ(d.pages.back().text(S("txt件數")), S("70"));
}

// The newest creation date first, the invoices of one day by descending number, on either engine; a
// write-off mark of 0 or none keeps an invoice in the list, any other value takes it out of the
// list, the count and the sums.
TEST_F(InvoicePrintTest, TheUnpaidListPutsOneDaysInvoicesByDescendingNumber)
{
    const struct {
        const char* date;
        QVariant mark;
        bool listed;
    } invoices[] = {{"113-11-20", QVariant(), true}, {"113-11-21", 0, true}, {"113-11-20", 0, true},
                    {"113-11-21", QVariant(), true}, {"113-11-22", 2, false}, {"113-11-19", -1, false}};
    QStringList numbers;
    for (const auto& k : invoices) {
        numbers << invoice(1);
        c().exec(S("UPDATE 發票列印作業 SET 建檔日期 = ?, 銷帳 = ? WHERE 發票號碼 = ?"), {S(k.date), k.mark, numbers.back()});
    }
    const report::Document d = rpt未銷帳明細表().run();
    EXPECT_EQ(d.texts(S("txt發票號碼")), QStringList({numbers[3], numbers[1], numbers[2], numbers[0]}));
    EXPECT_EQ(d.texts(S("txt建檔日期")), QStringList({S("113-11-21"), S("113-11-21"), S("113-11-20"), S("113-11-20")}));
    EXPECT_EQ(d.texts(S("txt件數")), QStringList{S("4")});
    EXPECT_EQ(d.texts(S("txt總計合計")), QStringList{S("420")});
}

// An invoice whose customer has gone from the master is neither counted nor listed: with only such
// invoices open there is no list at all.
TEST_F(InvoicePrintTest, TheUnpaidListLeavesOutAnInvoiceWhoseCustomerHasGone)
{
    ReportCapture cap;
    const QString kept = invoice(1);
    invoice(2, S("應稅"), S("C02"));
    c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C02'"));
    open();
    ui::click(tool("未銷表"));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt發票號碼")), QStringList{kept});
    EXPECT_EQ(cap.last().doc.texts(S("txt件數")), QStringList{S("1")});
    c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C01'"));
    cap.clear();
    rec.clear();
    ui::click(tool("未銷表"));
    EXPECT_EQ(rec.texts(), QStringList{S("資料庫中沒有符合條件的資料!")});
    EXPECT_TRUE(cap.empty());
}

// ---- the offsets dialog ----------------------------------------------------------------------------------

class OffsetsDialogTest : public test::DbTest {};

TEST_F(OffsetsDialogTest, DefaultsStoreAndCancel)
{
    {
        frm發票列印作業_邊界設定 d;
        EXPECT_EQ(ui::find<QLineEdit>(&d, S("txt上"))->text(), S("600"));
        EXPECT_EQ(ui::find<QLineEdit>(&d, S("txt左"))->text(), S("200"));
        ui::click(ui::find<QPushButton>(&d, S("scmd確定")));
    }
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 發票邊界設定")).toInt(), 1);
    {
        frm發票列印作業_邊界設定 d;
        d.show();
        QLineEdit* top = ui::find<QLineEdit>(&d, S("txt上"));
        ui::retype(top, S("-3x5"));   // letters are not taken
        EXPECT_EQ(top->text(), S("-35"));
        ui::retype(ui::find<QLineEdit>(&d, S("txt左")), S(""));
        ui::click(ui::find<QPushButton>(&d, S("scmd取消")));
    }
    EXPECT_EQ(ReadInvoiceOffsets(c()).top, 600);
    {
        frm發票列印作業_邊界設定 d;
        d.show();
        ui::retype(ui::find<QLineEdit>(&d, S("txt上")), S("-35"));
        ui::retype(ui::find<QLineEdit>(&d, S("txt左")), S(""));
        ui::click(ui::find<QPushButton>(&d, S("scmd確定")));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 發票邊界設定")).toInt(), 1);
    EXPECT_EQ(ReadInvoiceOffsets(c()).top, -35);
    EXPECT_EQ(ReadInvoiceOffsets(c()).left, 200);   // an empty value prints with its default
    frm發票列印作業_邊界設定 d;
    EXPECT_EQ(ui::find<QLineEdit>(&d, S("txt左"))->text(), S("200"));
    // A text that is no whole number is refused and nothing changes.
    d.show();
    ui::find<QLineEdit>(&d, S("txt上"))->setText(S("1-2"));
    ui::focus(ui::find<QLineEdit>(&d, S("txt左")));
    ui::click(ui::find<QPushButton>(&d, S("scmd確定")));
    EXPECT_EQ(rec.lastText(), S("「上」欄位輸入錯誤!"));
    EXPECT_EQ(ReadInvoiceOffsets(c()).top, -35);
    // The refused offset takes the cursor.
    EXPECT_EQ(QApplication::focusWidget(), ui::find<QLineEdit>(&d, S("txt上")));
}

// ---- the booklet window ------------------------------------------------------------------------------------

class BookletWindowTest : public FormTest<frm發票月份資料> {
protected:
    SheetGrid* grid() { return f()->grid(); }
    void typeCell(int row, int col, const QString& text)
    {
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, col);
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    QStringList stored()
    {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 發票月份, 發票號碼 FROM 發票月份資料 ORDER BY 發票月份, 發票號碼")))
            out << r.text(0) + S(" ") + r.text(1);
        return out;
    }
};

// Booklets that could not be read are not replaced: the save key and F8 write nothing.
TEST_F(BookletWindowTest, BookletsThatFailedToLoadAreNotReplaced)
{
    addBooklet(c(), S("1131112"), S("AB00000250"));
    c().execScript(S("ALTER TABLE 發票月份資料 RENAME TO 發票月份資料_away"));
    open();
    c().execScript(S("ALTER TABLE 發票月份資料_away RENAME TO 發票月份資料"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(grid()->lineCount(), 0);
    typeCell(1, 1, S("1140102"));
    typeCell(1, 2, S("EF12345678"));
    rec.clear();
    key(Qt::Key_F8);
    ui::click(tool("save"));
    EXPECT_TRUE(rec.empty()) << rec.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), QStringList{S("1131112 AB00000250")});
}

TEST_F(BookletWindowTest, LinesAreKeptAndSavedWhole)
{
    addBooklet(c(), S("1131112"), S("CD00000500"));
    addBooklet(c(), S("1130910"), S("AB00000000"));
    addBooklet(c(), S("1131112"), S("AB00000250"));
    open();
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->textRC(1, 1), S("1130910"));
    EXPECT_EQ(grid()->textRC(2, 2), S("AB00000250"));
    EXPECT_EQ(grid()->activeRow(), 4);   // on the first free line
    EXPECT_EQ(grid()->activeCol(), 1);
    // A period of six digits gains its zero; letters are dropped there and upper-cased in the number.
    typeCell(4, 1, S("99a0102"));
    EXPECT_EQ(grid()->textRC(4, 1), S("0990102"));
    typeCell(4, 2, S("ef12345678"));
    EXPECT_EQ(grid()->textRC(4, 2), S("EF12345678"));
    typeCell(5, 1, S("11311123"));
    EXPECT_EQ(rec.lastText(), S("最多只可輸入7個字!"));
    EXPECT_EQ(grid()->textRC(5, 1), S("1131112"));
    // A line without its number is refused and the table stays.
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("第5筆資料輸入錯誤: 「發票月份」須為年份加兩個月份(例如1131112), 「發票號碼」須為兩個大寫英文字母加八位數字!"));
    EXPECT_EQ(stored().size(), 3);
    grid()->setActiveCell(5, 1);
    ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
    grid()->setActiveCell(1, 1);
    ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
    rec.clear();
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(stored(), QStringList({S("0990102 EF12345678"), S("1131112 AB00000250"), S("1131112 CD00000500")}));
    // Delete empties the cell under the cursor; the line stays a line.
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(2, 2);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(grid()->textRC(2, 2), QString());
    EXPECT_EQ(grid()->textRC(2, 1), S("1131112"));
    EXPECT_EQ(grid()->lineCount(), 3);
    // Typing below an empty line is refused, Backspace and Enter as any character: the cursor stays.
    grid()->setActiveCell(6, 1);
    for (Qt::Key k : {Qt::Key_1, Qt::Key_Backspace, Qt::Key_Return}) {
        rec.clear();
        QTest::keyClick(grid(), k);
        ASSERT_EQ(rec.count(), 1) << k;
        EXPECT_EQ(rec.lastText(), S("前一列資料尚未輸入!"));
        EXPECT_EQ(rec.lastTitle(), S("警告"));
    }
    EXPECT_EQ(grid()->activeRow(), 6);
    EXPECT_EQ(grid()->activeCol(), 1);
    EXPECT_EQ(grid()->lineCount(), 3);
}

// F8 again, the save key, Esc and the close box waiting while the booklets are saved: one save, the
// window still open after it.
TEST_F(BookletWindowTest, WhatIsPressedWhileTheBookletsAreSavedSavesOnceAndKeepsTheWindow)
{
    const struct {
        const char* name;
        std::function<void()> queue;
    } cases[] = {
        {"F8 again", [this] { ui::queueKey(grid(), Qt::Key_F8); }},
        {"the save key", [this] { ui::queueClick(tool("save")); }},
        {"離開", [this] { ui::queueClick(tool("exit")); }},
        {"Esc", [this] { ui::queueKey(grid(), Qt::Key_Escape); }},
        {"the close box", [this] { ui::queueSystemClose(form); }},
    };
    addBooklet(c(), S("1131112"), S("AB00000250"));
    open();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(form->isVisible());
        int saves = 0;
        db::setStatementLog(c(), [&saves](const QString& sql) { saves += sql.startsWith(S("DELETE FROM 發票月份資料")); });
        rec.clear();
        k.queue();
        key(Qt::Key_F8);
        ui::settle(20);
        db::setStatementLog(c(), {});
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(stored(), QStringList{S("1131112 AB00000250")});
    }
}

// The booklets are the clerk's list: a range typed again, one that overlaps a stored range and one
// typed in lower case are saved beside the others as typed (letters upper-cased), nothing refused.
TEST_F(BookletWindowTest, ARangeTypedAgainOrOverlappingAnotherIsSavedBesideIt)
{
    addBooklet(c(), S("1131112"), S("AB00000250"));
    open();
    ASSERT_EQ(grid()->lineCount(), 1);
    typeCell(2, 1, S("1131112"));
    typeCell(2, 2, S("ab00000250"));
    typeCell(3, 1, S("1131112"));
    typeCell(3, 2, S("AB00000300"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(stored(), QStringList({S("1131112 AB00000250"), S("1131112 AB00000250"), S("1131112 AB00000300")}));
}

// A converted range without its period is the first line on both engines, and the save names it so.
TEST_F(BookletWindowTest, ARangeWithoutItsPeriodIsTheFirstLine)
{
    addBooklet(c(), S("1131112"), S("AB00000250"));
    c().exec(S("INSERT INTO 發票月份資料 (發票月份, 發票號碼) VALUES (NULL, 'CD00000500')"));
    open();
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->textRC(1, 1), QString());
    EXPECT_EQ(grid()->textRC(1, 2), S("CD00000500"));
    EXPECT_EQ(grid()->textRC(2, 1), S("1131112"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_TRUE(rec.lastText().startsWith(S("第1筆資料輸入錯誤"))) << rec.lastText().toStdString();
}

// An empty table: the cursor on the first cell, the delete button off; a sheet saved without lines
// empties the table and says it is saved.
TEST_F(BookletWindowTest, AnEmptySheetOpensOnItsFirstCellAndSavesAnEmptyTable)
{
    open();
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), 1);
    EXPECT_FALSE(ui::find<QPushButton>(form, S("cmd刪除"))->isEnabled());
    delete form.data();
    ui::settle();

    addBooklet(c(), S("1131112"), S("AB00000000"));
    open();
    ASSERT_EQ(grid()->lineCount(), 1);
    grid()->setActiveCell(1, 1);
    ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 0);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(rec.lastTitle(), S("資料儲存"));
    EXPECT_TRUE(stored().isEmpty());
}

// A number of eleven characters is cut to ten with its message; a line deleted and the window
// closed without a save leave the table as it was.
TEST_F(BookletWindowTest, ALongNumberIsCutAndAnUnsavedDeleteChangesNothing)
{
    addBooklet(c(), S("1131112"), S("AB00000000"));
    addBooklet(c(), S("1131112"), S("AB00000250"));
    open();
    rec.clear();
    typeCell(3, 1, S("1131112"));
    typeCell(3, 2, S("cd123456789"));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入10個字!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(grid()->textRC(3, 2), S("CD12345678"));
    grid()->setActiveCell(1, 1);
    ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
    EXPECT_EQ(grid()->lineCount(), 2);
    key(Qt::Key_Escape);
    ui::settle();
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    EXPECT_EQ(stored(), QStringList({S("1131112 AB00000000"), S("1131112 AB00000250")}));
}

// A save that fails at any statement leaves the table as it was.
TEST_F(BookletWindowTest, AFailedSaveLeavesTheTableAsItWas)
{
    addBooklet(c(), S("1131112"), S("AB00000000"));
    addBooklet(c(), S("1130910"), S("CD00000000"));
    const std::vector<BookletRow> rows{{S("1131112"), S("EF00000000")}, {S("1131112"), S("EF00000250")}};
    const QString before = test::DumpDatabase(c());
    for (int n = 1;; ++n) {
        test::FailingConnection f(c(), n);
        try {
            WriteBooklets(f, rows);
        } catch (const db::Error&) {
        }
        if (!f.failed()) break;
        ASSERT_FALSE(c().inTransaction());
        ASSERT_EQ(test::DumpDatabase(c()), before) << "failure at statement " << n;
    }
    EXPECT_EQ(stored(), QStringList({S("1131112 EF00000000"), S("1131112 EF00000250")}));
}

// Typing into a filled cell goes on after its text.
TEST_F(BookletWindowTest, TypingAmendsACell)
{
    open();
    typeCell(1, 1, S("1131112"));
    typeCell(1, 2, S("ab1234"));
    typeCell(1, 2, S("5678"));
    EXPECT_EQ(grid()->textRC(1, 1), S("1131112"));
    EXPECT_EQ(grid()->textRC(1, 2), S("AB12345678"));
    ui::click(tool("save"));
    EXPECT_EQ(stored(), QStringList{S("1131112 AB12345678")});
}

} // namespace
} // namespace it
