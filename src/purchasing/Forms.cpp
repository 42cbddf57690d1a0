#include "purchasing/Forms.h"
#include "common/FormRegistry.h"

void registerPurchasingForms()
{
}
