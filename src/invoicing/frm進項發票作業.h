#pragma once
// 進項發票作業: the register of the uniform invoices the company receives from its vendors.
#include "invoicing/InvoiceRegisterForm.h"

class frm進項發票作業 : public InvoiceRegisterForm {
public:
    frm進項發票作業() : InvoiceRegisterForm(kVendorSide) {}
};
