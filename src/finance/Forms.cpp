#include "finance/Forms.h"
#include "common/FormRegistry.h"
#include "finance/frm票據兌現作業.h"

void registerFinanceForms()
{
    // Notes and cheques.
    registerForm(QStringLiteral("frm票據兌現作業"), [] { return new frm票據兌現作業; });
}
