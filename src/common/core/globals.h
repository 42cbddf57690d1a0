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

// Report option of a print page (the product roster's stock choice: 1 <> 0, 2 < 0, 3 all)
inline int gRptOption1 = 0;

// Company name for report headings, refreshed by a print procedure before each report
inline QString gCompanyName;

// Opening a window on a record: the product master takes gShowProductCode, a master window
// gShowMasterCode, at its first activation (and empties it); a child window reads gOpenKey.
inline QString gShowProductCode, gShowMasterCode, gOpenKey;
// The price kind the product price pop-up edits ("進貨" or "銷貨").
inline QString gPriceKind;
// Set by a small modal dialog's OK (nonzero), read by its opener.
inline int gDialogOk = 0;

// Open windows other windows write into
inline QPointer<QWidget> gSalesEntryForm, gSalesPricingForm, gPurchaseEntryForm, gIntakePricingForm,
    gBulkAdjustForm;

// Resets every variable above to its start value.
void resetGlobals();
