// Pictures of the invoice windows with a stored document on each page, at both screen widths, to
// look at by eye (not run by CI):
//   ZELVORA_SHOT_DIR=/tmp/shots xvfb-run -s "-screen 0 1366x768x24" build/tests/test_invoicing \
//       --gtest_also_run_disabled_tests --gtest_filter='InvoiceLook.DISABLED_*'
#include "InvoiceTest.h"
#include "common/WideScreen.h"
#include "invoicing/Allowances.h"
#include "invoicing/InvoiceListings.h"
#include "common/ReportDialog.h"
#include "invoicing/InvoicePrinting.h"
#include "invoicing/rpt發票列印作業_xp.h"
#include "invoicing/InvoiceRegister.h"
#include "invoicing/UniformInvoice.h"
#include "invoicing/frm發票列印作業.h"
#include <QDialog>
#include <QDir>

namespace it {
namespace {

// Fills the test database with one printed invoice plus a register entry and an allowance for each
// of the customer and vendor sides, then opens every listed window on that data and saves
// screenshots. The record windows are driven through their toolbar buttons, so each gives three
// pictures per width; other windows give one. Two reports are exported as PDF into the same folder
// at the end. Assertions cover only window creation and the count of invoices to print, so layout
// is left to the eye.
class InvoiceLook : public FormTest<frm發票列印作業> {};

TEST_F(InvoiceLook, DISABLED_EveryInvoiceWindowWithADocumentAtBothWidths)
{
    addCustomer(c(), S("C01"), S("大同"));
    addVendor(c(), S("V01"), S("永豐"));
    addBooklet(c(), S("1131112"), S("AB00000000"));
    SaveInvoice(c(), invoiceModel({{S("道林紙  45.5  80g  31*43"), 12, 1250}, {S("運費"), 1, 300}}));
    for (const PartySide& side : {kCustomerSide, kVendorSide}) {
        DocumentModel d;
        d.header[S("發票號碼")] = S("AB12345678");
        d.header[S("單別")] = side.saleKind();
        d.header[S("發票日期")] = S("1131105");
        d.header[S("發票月份")] = S("1131112");
        d.header[side.codeColumn()] = side.customer ? S("C01") : S("V01");
        // The amount is stored as given and has to agree with the line: 12.5 * 1250 = 15625.
        d.addLine({{S("產品代號"), S("A1234567890123456789")}, {S("產品名稱"), S("道林紙")}, {S("數量"), 12.5}, {S("單位"), S("令")},
                   {S("單價"), 1250}, {S("金額"), 15625}});
        SaveRegisterEntry(c(), side, d);
        DocumentModel a;
        a.header[S("作業日期")] = S("1131115");
        // The allowance names the same party and invoice number as the register entry above, so
        // the two documents belong together.
        a.header[side.codeColumn()] = d.header[side.codeColumn()];
        const AllowanceAmounts amounts = AllowanceFromQuantity(2, 1250);
        a.addLine({{S("發票號碼"), S("AB12345678")}, {S("發票年月"), S("1131112")}, {S("發票日期"), S("1131105")},
                   {S("產品代號"), S("A1234567890123456789")}, {S("產品名稱"), S("道林紙")}, {S("數量"), 2}, {S("單價"), 1250},
                   {S("折讓金額"), amounts.amount}, {S("營業稅額"), amounts.tax}, {S("營業金額"), amounts.total}});
        SaveAllowance(c(), side, a);
    }
    const QString dir = qEnvironmentVariable("ZELVORA_SHOT_DIR", S("/tmp/zelvora-shots"));
    QDir().mkpath(dir);
    for (const char* name : {"frm發票列印作業", "frm銷項發票作業", "frm進項發票作業", "frm銷項折讓作業", "frm進項折讓作業", "frm發票月份資料",
                             "frm發票列印作業_邊界設定", "frm統一發票明細", "frm依客戶排發票明細", "frm依單號排發票明細", "frm發票營業額總表",
                             "frm依客戶排發票明細轉Excel", "frm依單號排發票明細轉Excel", "frm發票營業額總表轉Excel"}) {
        for (int width : {1024, 1366}) {
            // Set before the form is created, so that sizing done while it is built already sees
            // this screen. The height is 768 - 40 = 728, the same limit as in the resize below.
            screen::SetWorkAreaFunction([width] { return QRect(0, 0, width, 768 - 40); });
            QPointer<QWidget> w(createForm(S(name)));
            ASSERT_TRUE(w);
            if (auto* d = dynamic_cast<QDialog*>(w.data())) d->setModal(false);
            // Qt sets WA_Resized once a widget has been given an explicit size; only forms without
            // one are fitted to their contents.
            if (!w->testAttribute(Qt::WA_Resized)) w->adjustSize();
            // Shrinks but never enlarges: a form 1200 wide becomes 1024 in the first pass and
            // stays 1200 in the second.
            w->resize(qMin(w->width(), width), qMin(w->height(), 728));
            w->show();
            QApplication::setActiveWindow(w);
            ui::settle(50);
            auto shot = [&](const char* page) {
                ui::settle(50);
                // The three-string arg() fills %1 to %3 in one pass, leaving %4 for the width.
                w->grab().save(S("%1/%2_%3_%4.png").arg(dir, S(name), S(page)).arg(width));
            };
            if (dynamic_cast<RecordForm*>(w.data())) {
                ui::click(ui::find<QToolButton>(w, S("edit")));
                shot("record");
                ui::click(ui::find<QToolButton>(w, S("search")));
                shot("query");
                ui::click(ui::find<QToolButton>(w, S("print")));
                shot("print");
            } else {
                shot("window");
            }
            // A QPointer turns null if the form has already been destroyed, and deleting null does
            // nothing.
            delete w.data();
            ui::settle();
        }
    }
    screen::SetWorkAreaFunction(ui::testWorkArea);
    // The uniform invoice form and the output listing as PDF files.
    setCompany(c(), S("好紙股份有限公司"));
    RefreshCompanyTexts(c(), true);
    // Just one invoice went through SaveInvoice; the register entries do not add to this count.
    ASSERT_EQ(PrepareInvoicePrint(c(), InvoicePrintChoice::All, QString()), 1);
    RecordArray rows = ToRecordArray(InvoicePrintRows(c()));
    rows.resize(size_t(kInvoicePrintColumns));
    rpt發票列印作業_xp form(ReadInvoiceOffsets(c()));
    form.取得欲列印陣列資料(rows);
    form.exportPdf(S("%1/rpt發票列印作業_xp.pdf").arg(dir));
    // Open-ended range: seven-digit date strings such as 1131105 fall between these bounds.
    PrintRequest all{.rptDateFrom = S("0000000"), .rptDateTo = S("9999999")};
    all.rptTo = QString(19, QLatin1Char('z'));
    all.rptFilter4 = QString(10, QLatin1Char('z'));
    rpt銷項發票明細表 listing(all);
    listing.exportPdf(S("%1/rpt銷項發票明細表.pdf").arg(dir));
}

} // namespace
} // namespace it
