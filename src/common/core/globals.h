#pragma once
// Module variables shared by every window (start-up, session, rights, switches,
// lookup and report hand-over). Tests reset them with resetGlobals().
#include <QPointer>
#include <QString>
#include <array>
#include <vector>

class QWidget;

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

// Lookup hand-over: element 0 the code, 1 the name; empty element 0 = nothing chosen
inline std::array<QString, 51> gResult;
inline QString gLookupKey, gLookupDept;
// Keys the caller already holds (elements 1..; element 0 unused), read by lookups that leave them out
inline std::vector<QString> gCodeList;

// Report hand-over (print panel -> layout)
inline QString gRptFrom, gRptTo, gRptDateFrom, gRptDateTo, gRptFilter1, gRptFilter2, gRptFilter3,
    gRptFilter4, gRptFilter5;

// Child-window hand-over: the record a window serves (a party or product code), a second
// argument and a mode for the window or report opened next, the price kind a price window works
// on ("磅", "令", "張", "其它"; "進貨" / "銷貨"), and a small dialog's confirmation (-1 after 確定)
inline QString gOpenKey, gOpenArg, gOpenMode, gPriceKind;
inline int gDialogOk = 0;

// Company name for report headings, refreshed by a print procedure before each report
inline QString gCompanyName;

// Open windows other windows write into
inline QPointer<QWidget> gSalesEntryForm, gSalesPricingForm, gPurchaseEntryForm, gIntakePricingForm,
    gBulkAdjustForm;

// Resets every variable above to its start value.
void resetGlobals();
