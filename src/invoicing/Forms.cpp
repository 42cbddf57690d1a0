/*
 * Fills two registries that find things by name: windows go through registerForm, printed layouts
 * through report::registerLayout. Each entry pairs a name with a small factory that captures
 * nothing and builds a new object each time it is called. Registering therefore constructs no
 * window and no layout by itself. The form factories hand back a bare pointer, the layout
 * factories a unique_ptr, so the caller owns a layout from the start.
 */
#include "invoicing/Forms.h"
#include "common/FormRegistry.h"
#include "invoicing/AllowanceForm.h"
#include "invoicing/InvoiceListings.h"
#include "invoicing/InvoiceLogForm.h"
#include "invoicing/PagedExcelExportWindow.h"
#include "invoicing/TaxRegisterDialog.h"
#include "invoicing/frm依客戶排發票明細.h"
#include "invoicing/frm發票列印作業.h"
#include "invoicing/frm發票列印作業_邊界設定.h"
#include "invoicing/frm發票庫存表.h"
#include "invoicing/frm發票月份資料.h"
#include "invoicing/frm發票營業額總表.h"
#include "invoicing/frm統一發票明細.h"
#include "invoicing/frm進項發票作業.h"
#include "invoicing/frm銷項發票作業.h"
#include "invoicing/rpt發票列印作業.h"
#include "report/LayoutRegistry.h"

void registerInvoicingForms()
{
    // The text is the key under which the window is found and repeats the class name by convention
    // only. The compiler does not compare the two, so renaming a class means changing its key and
    // each place that uses the key as well.
    registerForm(QStringLiteral("frm發票列印作業"), [] { return new frm發票列印作業; });
    registerForm(QStringLiteral("frm發票列印作業_邊界設定"), [] { return new frm發票列印作業_邊界設定; });
    registerForm(QStringLiteral("frm發票月份資料"), [] { return new frm發票月份資料; });
    registerForm(QStringLiteral("frm銷項發票作業"), [] { return new frm銷項發票作業; });
    registerForm(QStringLiteral("frm進項發票作業"), [] { return new frm進項發票作業; });
    registerForm(QStringLiteral("frm銷項折讓作業"), [] { return new frm銷項折讓作業; });
    registerForm(QStringLiteral("frm進項折讓作業"), [] { return new frm進項折讓作業; });
    // The lookup windows have entries of their own, apart from the windows they assist, so they
    // too can be created by name.
    registerForm(QStringLiteral("frm銷項折讓作業輔助視窗"), [] { return new frm銷項折讓作業輔助視窗; });
    registerForm(QStringLiteral("frm進項折讓作業輔助視窗"), [] { return new frm進項折讓作業輔助視窗; });
    // invoice logs
    registerForm(QStringLiteral("frm客戶發票登錄"), [] { return new frm客戶發票登錄; });
    registerForm(QStringLiteral("frm廠商發票登錄"), [] { return new frm廠商發票登錄; });
    registerForm(QStringLiteral("frm銷貨輔助視窗_補填發票"), [] { return new frm銷貨輔助視窗_補填發票; });
    registerForm(QStringLiteral("frm客戶輔助視窗_補填發票"), [] { return new frm客戶輔助視窗_補填發票; });
    registerForm(QStringLiteral("frm進貨輔助視窗_進項"), [] { return new frm進貨輔助視窗_進項; });
    registerForm(QStringLiteral("frm銷貨輔助視窗_銷項"), [] { return new frm銷貨輔助視窗_銷項; });
    registerForm(QStringLiteral("frm發票庫存表"), [] { return new frm發票庫存表; });
    // Nothing opens the tax register dialogs and the line registers; they stay reachable by name.
    registerForm(QStringLiteral("frm銷項稅額表"), [] { return new frm銷項稅額表; });
    registerForm(QStringLiteral("frm進項稅額表"), [] { return new frm進項稅額表; });
    // The constructor needs a PrintRequest, and a default-constructed one is passed here. A layout
    // created by name thus starts without the choices made in a dialog.
    report::registerLayout(QStringLiteral("rpt銷項稅額表1"), [] { return std::make_unique<rpt銷項稅額表1>(PrintRequest{}); });
    report::registerLayout(QStringLiteral("rpt進項稅額表1"), [] { return std::make_unique<rpt進項稅額表1>(PrintRequest{}); });
    // Nothing opens it; it stays reachable by name.
    report::registerLayout(QStringLiteral("rpt發票列印作業"), [] { return std::make_unique<rpt發票列印作業>(); });
    // Invoice listings, the turnover summary and their Excel exports.
    registerForm(QStringLiteral("frm依客戶排發票明細"), [] { return new frm依客戶排發票明細; });
    registerForm(QStringLiteral("frm依單號排發票明細"), [] { return new frm依單號排發票明細; });
    registerForm(QStringLiteral("frm發票營業額總表"), [] { return new frm發票營業額總表; });
    registerForm(QStringLiteral("frm統一發票明細"), [] { return new frm統一發票明細; });
    // The Excel exports are windows too and go into the form registry, not the layout registry,
    // each under the name of its listing with 轉Excel added.
    registerForm(QStringLiteral("frm依客戶排發票明細轉Excel"), [] { return new frm依客戶排發票明細轉Excel; });
    registerForm(QStringLiteral("frm依單號排發票明細轉Excel"), [] { return new frm依單號排發票明細轉Excel; });
    registerForm(QStringLiteral("frm發票營業額總表轉Excel"), [] { return new frm發票營業額總表轉Excel; });
}
