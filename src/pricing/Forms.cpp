#include "pricing/Forms.h"
#include "common/FormRegistry.h"

void registerPricingForms()
{
}
