#pragma once
// Module variables of the invoice windows: the hand-over from the output invoice register to
// invoice issuing, the print offsets of the pre-printed invoice forms, a customer or vendor filter
// of the allowance line pickers. Tests reset them with resetInvoiceGlobals().
#include <QString>

// The uniform invoice number the register hands over, and -1 while the hand-over is pending.
inline QString gOpenDocNo;
inline int gInvoiceHandOver = 0;
// Top and left offsets of the pre-printed invoice forms, twips as text.
inline QString gPrintTopMargin, gPrintLeftMargin;
// The party (code) whose invoice lines the allowance line picker offers; "" every party.
inline QString gAllowancePickerParty;

inline void resetInvoiceGlobals()
{
    gOpenDocNo.clear();
    gInvoiceHandOver = 0;
    gAllowancePickerParty.clear();
    gPrintTopMargin.clear();
    gPrintLeftMargin.clear();
}
