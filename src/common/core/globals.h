#pragma once
// Module variables shared by every window (start-up, session, rights, switches,
// Module variables shared by every window (start-up, session, rights, switches).
// Tests reset them with resetGlobals().
#include <QString>
#include <array>
#include <vector>

// Start-up
inline bool gLoginOk = false;
inline QString gDbPassword;
inline QString gReamWeightFormat = QStringLiteral("0.00");
inline QString gSessionId;
inline QString gConnectionString;
inline QString gGridBackColorBkg, gGridBackColor, gGridBackColorFixed, gGridForeColorFixed,
    gGridBackColorSel, gGridForeColorSel, gGridLineColor;

// Session identity
inline QString gUserCode, gUserName, gIsAdmin;

// Module rights ("0" none, "1" all, "2" some) and feature strings
inline QString gPermSales, gPermPurchase, gPermPaper, gPermBasic, gPermPerformance, gPermReceivable,
    gPermPayable, gPermDispatch, gPermInvoice, gPermSalesAnalysis, gPermComplaints, gPermEInvoice,
    gPermAccounting, gPermMaintenance, gPermProduction;
inline QString gDetailSales, gDetailPurchase, gDetailPaper, gDetailBasic, gDetailPerformance,
    gDetailReceivable, gDetailPayable, gDetailDispatch, gDetailInvoice, gDetailSalesAnalysis,
    gDetailComplaints, gDetailEInvoice, gDetailAccounting, gDetailMaintenance, gDetailProduction;

// System switches loaded at login
inline QString gOptCustPriceWriteBack, gOptVendPriceWriteBack, gOptBillTotalByMultiply, gOptNoAutoVoucher,
    gOptDesignatedCustSeparate, gOptAutoPricing, gOptAutoPricingAccumulate, gOptMonthlySalesSerial,
    gOptNoShipWithoutStock;


// Company data for report headings, refreshed by a print procedure before each report
inline QString gCompanyName, gCompanyAddress, gCompanyPhone, gCompanyFax, gCompanyTaxId;

// Resets every variable above to its start value.
void resetGlobals();
