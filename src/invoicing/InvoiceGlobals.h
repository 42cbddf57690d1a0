#pragma once
// Module variables of the invoice windows: the hand-over from the output invoice register to
// invoice issuing and the print offsets of the pre-printed invoice forms. Tests reset them with
// resetInvoiceGlobals().
#include <QString>

// The uniform invoice number the register hands over, and -1 while the hand-over is pending.
inline QString gOpenDocNo;
inline int gInvoiceHandOver = 0;
// Top and left offsets of the pre-printed invoice forms, twips as text.
inline QString gPrintTopMargin, gPrintLeftMargin;

inline void resetInvoiceGlobals()
{
    gOpenDocNo.clear();
    gInvoiceHandOver = 0;
    gPrintTopMargin.clear();
    gPrintLeftMargin.clear();
}
