/*
 * Fills the form registry with a name and a factory for each window, so a window object is made
 * only when its factory is called. The shell's own two windows are registered here and the other
 * areas add theirs through their own functions.
 */
#include "app/AppForms.h"
#include "admin/Forms.h"
#include "maintenance/Forms.h"
#include "master/Forms.h"
#include "pricing/Forms.h"
#include "accounting/Forms.h"
#include "stock/Forms.h"
#include "invoicing/Forms.h"
#include "sales/Forms.h"
#include "purchasing/Forms.h"
#include "finance/Forms.h"
#include "analysis/Forms.h"
#include "import/Forms.h"
#include "app/WindowRights.h"
#include "app/frm登入人數.h"
#include "app/frm關於系統.h"
#include "common/FormRegistry.h"

void registerAppForms()
{
    // The check lets this function run again without registering a name twice.
    if (!hasForm(QStringLiteral("frm關於系統")))
        registerForm(QStringLiteral("frm關於系統"), [] { return new frm關於系統; });
    if (!hasForm(QStringLiteral("frm登入人數")))
        registerForm(QStringLiteral("frm登入人數"), [] { return new frm登入人數; });
}

void registerAllForms()
{
    registerAppForms();
    registerAdminForms();
    registerMasterForms();
    registerMaintenanceForms();
    registerPricingForms();
    registerAccountingForms();
    registerStockForms();
    registerInvoicingForms();
    registerSalesForms();
    registerPurchasingForms();
    registerFinanceForms();
    registerAnalysisForms();
    registerImportForms();
    // Runs after the registrations above, so that it finds their windows in the registry.
    app::GuardWindowsByTheirRights();
}
