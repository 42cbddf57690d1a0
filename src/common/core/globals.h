#pragma once
// Module variables shared by every window (start-up, session, rights, switches,
// dialog hand-over). Tests reset them with resetGlobals().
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

// Copy dialog hand-over
inline QString gCopyKind;          // what is copied: "客戶", "廠商", "銷貨" or "進貨"
inline QString gSelectedNo;        // in: the proposed new code or number; out: the one confirmed
inline QString gCopyDate;          // out: the new record's date (RocDate)
inline int gCopyConfirmed = 0;     // out: -1 when the user confirmed the copy, else 0
// Product quick-code dialog hand-over
inline int gDialogOk = 0;          // a small modal dialog: -1 when the user confirmed, else 0
inline QString gProductFilterCode; // the product code typed
// A second argument for the window, lookup or report shown next (the kind of document a lookup
// offers, a customer filter, ...)
inline QString gOpenArg;

// Company data for report headings, refreshed by a print procedure before each report
inline QString gCompanyName, gCompanyAddress, gCompanyPhone, gCompanyFax, gCompanyTaxId;

// The invoice tax rate in percent of the partner chosen on the document on screen
inline double gPartnerTaxRate = 0;

// A product code left for the stock query window, which takes it at its first activation
inline QString gShowProductCode;

// Opening a window on a record: a master window takes gShowMasterCode at its first activation (and
// empties it); a child window reads gOpenKey (the party or product code it serves) and gOpenMode.
inline QString gShowMasterCode, gOpenKey, gOpenMode;
// The price kind a price window works on: the unit family ("磅", "令", "張", "其它") of a price
// list, or "進貨" / "銷貨" for the product's list-price pop-up.
inline QString gPriceKind;

// Account dialogs of automatic vouchers and the transfer voucher window
inline QString gSourceDocNo;     // the document whose voucher accounts a dialog shows
inline QString gOpenVoucherId;   // the voucher frm傳票輸入作業 shows at its first activation ("" = none)

// Open windows other windows write into
inline QPointer<QWidget> gSalesEntryForm, gSalesPricingForm, gPurchaseEntryForm, gIntakePricingForm,
    gBulkAdjustForm;

// Resets every variable above to its start value.
void resetGlobals();
