#pragma once
// Module variables of the invoice windows: a customer or vendor filter of the allowance line
// pickers. Tests reset them with resetInvoiceGlobals().
#include "common/core/globals.h"   // gRptText5: the party filter of the allowance line pickers
#include <QString>

inline void resetInvoiceGlobals()
{
    gRptText5.clear();
}
