#pragma once
// Module variables shared by every window (start-up values and the settings read at login).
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

// The voucher an account dialog last opened the voucher window on (possibly none): the window opens
// on it when nothing else is asked, from the menu too, for the rest of the run.
inline QString gOpenVoucherId;

// The sales line handed to the consignment windows (an empty number: none) with the line's values as
// the sales window showed them: the consignment window that opens next takes it and clears the
// number, also when it is opened from the menu after the hand-over found one of them already open.
inline QString gConsignSalesNo;
inline int gConsignSalesLine = 0;
inline std::vector<QString> gConsignLineValues;

// Settings read at login: who is logged in, the rights, the switches, and the company data that
// report headings print (read again by a print procedure before each report). Code reads them
// through login(); they change only whole, through setLogin().
struct LoginSettings {
    struct User {
        QString code, name, isAdmin;
    };
    // One text for each module.
    struct Modules {
        QString sales, purchase, paper, basic, performance, receivable, payable, dispatch, invoice, salesAnalysis,
            complaints, eInvoice, accounting, maintenance, production;
    };
    struct Switches {
        QString custPriceWriteBack, vendPriceWriteBack, billTotalByMultiply, noAutoVoucher, designatedCustSeparate,
            autoPricing, autoPricingAccumulate, monthlySalesSerial, noShipWithoutStock;
    };
    struct Company {
        QString name, address, phone, fax, taxId;
    };
    User user;
    Modules rights;     // "0" none, "1" all, "2" some
    Modules features;   // feature strings
    Switches switches;  // system switches, the text of their number
    Company company;
};

const LoginSettings& login();
void setLogin(LoginSettings settings);

// Resets every variable above to its start value.
void resetGlobals();
