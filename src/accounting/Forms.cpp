/*
 * Gives the form registry a name and a factory for each accounting window, so code that opens a
 * window needs the name and not the class. Each run of a factory creates a fresh window and hands
 * back a raw pointer. Two classes stand behind two names each, told apart by a constructor
 * argument. One report layout goes to the separate layout registry.
 */
#include "accounting/Forms.h"
#include "accounting/frm會計科目.h"
#include "accounting/frm會計科目資料.h"
#include "accounting/frm傳票輸入作業.h"
#include "accounting/frm分類輔助視窗.h"
#include "accounting/frm摘要基本資料.h"
#include "accounting/frm摘要輔助視窗.h"
#include "accounting/frm收支管理作業.h"
#include "accounting/frm整批審單作業.h"
#include "accounting/frm現金支出傳票.h"
#include "accounting/frm科目分類資料.h"
#include "accounting/frm複製資料1.h"
#include "accounting/StatementDialog.h"
#include "accounting/frm明細分類帳.h"
#include "accounting/frm月過帳作業.h"
#include "accounting/frm普通日記帳.h"
#include "accounting/frm現金帳.h"
#include "accounting/frm總分類帳.h"
#include "accounting/frm試算表.h"
#include "accounting/rpt現金帳.h"
#include "common/FormRegistry.h"
#include "report/LayoutRegistry.h"

void registerAccountingForms()
{
    registerForm(QStringLiteral("frm會計科目資料"), [] { return new frm會計科目資料; });
    registerForm(QStringLiteral("frm科目分類資料"), [] { return new frm科目分類資料; });
    registerForm(QStringLiteral("frm分類輔助視窗"), [] { return new frm分類輔助視窗; });
    registerForm(QStringLiteral("frm摘要基本資料"), [] { return new frm摘要基本資料; });
    registerForm(QStringLiteral("frm摘要輔助視窗"), [] { return new frm摘要輔助視窗; });
    // These two factories take the OpenRequest and pass it to the constructor, which the plain
    // registerForm factories cannot do. Both names build the same class; the flag is true only for
    // the 付款 name.
    registerFormOn(QStringLiteral("frm會計科目"), [](const OpenRequest& r) { return new frm會計科目(false, r); });
    registerFormOn(QStringLiteral("frm會計科目_付款"), [](const OpenRequest& r) { return new frm會計科目(true, r); });
    registerForm(QStringLiteral("frm傳票輸入作業"), [] { return new frm傳票輸入作業; });
    // Payment and receipt vouchers share one window class, so a change to frm現金支出傳票 affects both
    // names; the kind passed here is the only difference between the two registrations.
    registerForm(QStringLiteral("frm現金支出傳票"), [] { return new frm現金支出傳票(CashVoucherKind::Payment); });
    registerForm(QStringLiteral("frm現金收入傳票"), [] { return new frm現金支出傳票(CashVoucherKind::Receipt); });
    registerForm(QStringLiteral("frm複製資料1"), [] { return new frm複製資料1; });
    registerForm(QStringLiteral("frm整批審單作業"), [] { return new frm整批審單作業; });
    registerForm(QStringLiteral("frm收支管理作業"), [] { return new frm收支管理作業; });
    registerForm(QStringLiteral("frm普通日記帳"), [] { return new frm普通日記帳; });
    registerForm(QStringLiteral("frm明細分類帳"), [] { return new frm明細分類帳; });
    registerForm(QStringLiteral("frm總分類帳"), [] { return new frm總分類帳; });
    registerForm(QStringLiteral("frm現金帳"), [] { return new frm現金帳; });
    registerForm(QStringLiteral("frm試算表"), [] { return new frm試算表; });
    registerForm(QStringLiteral("frm月過帳作業"), [] { return new frm月過帳作業; });
    registerForm(QStringLiteral("frm損益表"), [] { return new frm損益表; });
    registerForm(QStringLiteral("frm資產負債表"), [] { return new frm資產負債表; });
    // The cash book seen from the counter-accounts: nothing opens it; it stays reachable by name
    // (every date).
    report::registerLayout(QStringLiteral("rpt現金帳"), [] { return std::make_unique<rpt現金帳>(PrintRequest{}); });
}
