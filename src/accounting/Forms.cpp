#include "accounting/Forms.h"
#include "accounting/StatementDialog.h"
#include "accounting/frm明細分類帳.h"
#include "accounting/frm月過帳作業.h"
#include "accounting/frm普通日記帳.h"
#include "accounting/frm現金帳.h"
#include "accounting/frm總分類帳.h"
#include "accounting/frm試算表.h"
#include "common/FormRegistry.h"

void registerAccountingForms()
{
    registerForm(QStringLiteral("frm普通日記帳"), [] { return new frm普通日記帳; });
    registerForm(QStringLiteral("frm明細分類帳"), [] { return new frm明細分類帳; });
    registerForm(QStringLiteral("frm總分類帳"), [] { return new frm總分類帳; });
    registerForm(QStringLiteral("frm現金帳"), [] { return new frm現金帳; });
    registerForm(QStringLiteral("frm試算表"), [] { return new frm試算表; });
    registerForm(QStringLiteral("frm月過帳作業"), [] { return new frm月過帳作業; });
    registerForm(QStringLiteral("frm損益表"), [] { return new frm損益表; });
    registerForm(QStringLiteral("frm資產負債表"), [] { return new frm資產負債表; });
}
