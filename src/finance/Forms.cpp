#include "finance/Forms.h"
#include "common/FormRegistry.h"
#include "finance/NotesListingDialog.h"
#include "finance/frm票據代收作業.h"
#include "finance/frm票據兌現作業.h"

void registerFinanceForms()
{
    // Notes and cheques.
    registerForm(QStringLiteral("frm票據兌現作業"), [] { return new frm票據兌現作業; });
    registerForm(QStringLiteral("frm票據代收作業"), [] { return new frm票據代收作業; });
    registerForm(QStringLiteral("frm應收票據明細"), [] { return new NotesListingDialog(false); });
    registerForm(QStringLiteral("frm應付票據明細"), [] { return new NotesListingDialog(true); });
}
