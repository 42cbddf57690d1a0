#pragma once
// 銷項發票作業: the register of the uniform invoices the company issues to its customers.
#include "invoicing/InvoiceRegisterForm.h"

class frm銷項發票作業 : public InvoiceRegisterForm {
public:
    frm銷項發票作業() : InvoiceRegisterForm(kCustomerSide) {}
};
