#include "accounting/Forms.h"
#include "common/FormRegistry.h"

void registerAccountingForms()
{
}
