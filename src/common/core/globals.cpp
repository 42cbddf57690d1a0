#include "common/core/globals.h"

void resetGlobals()
{
    gLoginOk = false;
    gDbPassword.clear();
    gReamWeightFormat = QStringLiteral("0.00");
    gSessionId.clear();
    gConnectionString.clear();
    for (QString* s : {&gGridBackColorBkg, &gGridBackColor, &gGridBackColorFixed, &gGridForeColorFixed,
                       &gGridBackColorSel, &gGridForeColorSel, &gGridLineColor, &gUserCode, &gUserName,
                       &gIsAdmin, &gPermSales, &gPermPurchase, &gPermPaper, &gPermBasic, &gPermPerformance,
                       &gPermReceivable, &gPermPayable, &gPermDispatch, &gPermInvoice, &gPermSalesAnalysis,
                       &gPermComplaints, &gPermEInvoice, &gPermAccounting, &gPermMaintenance,
                       &gPermProduction, &gDetailSales, &gDetailPurchase, &gDetailPaper, &gDetailBasic,
                       &gDetailPerformance, &gDetailReceivable, &gDetailPayable, &gDetailDispatch,
                       &gDetailInvoice, &gDetailSalesAnalysis, &gDetailComplaints, &gDetailEInvoice,
                       &gDetailAccounting, &gDetailMaintenance, &gDetailProduction, &gOptCustPriceWriteBack,
                       &gOptVendPriceWriteBack, &gOptBillTotalByMultiply, &gOptNoAutoVoucher,
                       &gOptDesignatedCustSeparate, &gOptAutoPricing, &gOptAutoPricingAccumulate,
                       &gOptMonthlySalesSerial, &gOptNoShipWithoutStock, &gCopyKind, &gSelectedNo,
                       &gCopyDate, &gProductFilterCode, &gOpenArg,
                       &gCompanyName, &gCompanyAddress,
                       &gCompanyPhone, &gCompanyFax, &gCompanyTaxId, &gShowProductCode,
                       &gShowMasterCode, &gOpenKey, &gPriceKind, &gSourceDocNo, &gOpenVoucherId,
                       &gOpenMode})
        s->clear();
    gCopyConfirmed = 0;
    gDialogOk = 0;
    gPartnerTaxRate = 0;
    for (QPointer<QWidget>* w : {&gSalesEntryForm, &gSalesPricingForm, &gPurchaseEntryForm, &gIntakePricingForm, &gBulkAdjustForm})
        w->clear();
}
