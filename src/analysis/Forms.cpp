#include "analysis/Forms.h"
#include "analysis/frm客訴作業系統.h"
#include "analysis/frm客訴比重分析.h"
#include "analysis/frm營業額比重分析.h"
#include "analysis/frm長時未交易客戶.h"
#include "analysis/frm業務客戶分析.h"
#include "analysis/frm客戶比重分析.h"
#include "common/FormRegistry.h"
// Cost and gross margin analyses, sales and purchase detail lists and statistics, paper in/out,
// category statistics.
#include "analysis/frm銷貨業績統計.h"
#include "analysis/frm銷貨日報明細.h"
#include "analysis/frm進貨日報明細.h"
#include "analysis/frm紙品進銷分析.h"
#include "analysis/frm分類統計分析.h"
#include "analysis/frm進貨明細統計.h"
#include "analysis/frm銷貨毛利分析.h"
#include "analysis/rpt銷貨日報明細.h"

void registerAnalysisForms()
{
    registerForm(QStringLiteral("frm客訴作業系統"), [] { return new frm客訴作業系統; });
    registerForm(QStringLiteral("frm客訴比重分析"), [] { return new frm客訴比重分析; });
    // Turnover shares.
    registerForm(QStringLiteral("frm營業額比重分析"), [] { return new frm營業額比重分析; });
    registerForm(QStringLiteral("frm業績統計長條圖"), [] { return new frm業績統計長條圖; });
    registerForm(QStringLiteral("frm長時未交易客戶"), [] { return new frm長時未交易客戶; });
    registerForm(QStringLiteral("frm業務客戶分析"), [] { return new frm業務客戶分析; });
    // Nothing opens them; they stay reachable by name.
    registerForm(QStringLiteral("frm客戶比重分析"), [] { return new frm客戶比重分析; });
    registerForm(QStringLiteral("frm紙品比重分析"), [] { return new frm紙品比重分析; });
    // Cost analysis, sales and purchase detail lists.
    registerForm(QStringLiteral("frm銷貨業績統計"), [] { return new frm銷貨業績統計; });
    registerForm(QStringLiteral("frm銷貨日報明細"), [] { return new frm銷貨日報明細; });
    registerForm(QStringLiteral("frm進貨日報明細"), [] { return new frm進貨日報明細; });
    registerForm(QStringLiteral("frm紙品進銷分析"), [] { return new frm紙品進銷分析; });
    registerForm(QStringLiteral("frm分類統計分析"), [] { return new frm分類統計分析; });
    registerForm(QStringLiteral("frm進貨明細統計"), [] { return new frm進貨明細統計; });   // no tile opens it
    registerForm(QStringLiteral("frm銷貨毛利分析"), [] { return new frm銷貨毛利分析; });   // no tile opens it
    RegisterSalesDetailLayouts();
}
