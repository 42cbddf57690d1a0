#include "analysis/Forms.h"
#include "common/FormRegistry.h"

void registerAnalysisForms()
{
}
