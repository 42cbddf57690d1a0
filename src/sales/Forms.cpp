#include "sales/Forms.h"
#include "common/FormRegistry.h"

void registerSalesForms()
{
}
