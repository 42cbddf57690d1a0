#include "invoicing/Forms.h"
#include "common/FormRegistry.h"

void registerInvoicingForms()
{
}
