#include "finance/Forms.h"
#include "common/FormRegistry.h"

void registerFinanceForms()
{
}
