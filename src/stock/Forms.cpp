#include "stock/Forms.h"
#include "common/FormRegistry.h"

void registerStockForms()
{
}
