#include "stock/rpt寄庫入庫明細表.h"
#include "stock/rpt寄庫出庫明細表.h"

namespace {

// The documents of a print range of 單號 from a listing view.
QString rangeSql(const char* view, const PrintRequest& r)
{
    QString sql = QStringLiteral("SELECT * FROM %1").arg(QString::fromUtf8(view));
    if (r.singleRecord()) sql += QStringLiteral(" WHERE 單號 = ?");
    else if (!r.allRecords() && !r.rptFrom.isEmpty()) sql += QStringLiteral(" WHERE 單號 BETWEEN ? AND ?");
    return sql + QStringLiteral(" ORDER BY 單號");
}

db::Params rangeParams(const PrintRequest& r)
{
    if (r.singleRecord()) return {r.rptTo.trimmed()};
    if (!r.allRecords() && !r.rptFrom.isEmpty()) return {r.rptFrom.trimmed(), r.rptTo.trimmed()};
    return {};
}

} // namespace

rpt寄庫入庫明細表::rpt寄庫入庫明細表(const PrintRequest& request)
    : ConsignmentListing(QStringLiteral("rpt寄庫入庫明細表"), QStringLiteral("寄庫入庫明細表"), rangeSql("寄庫入庫明細表", request),
                         rangeParams(request),
                         {{"單號", "單  號", 90, 1100},
                          {"日期", "日  期", 1220, 1000, false, true},
                          {"客戶簡稱", "客  戶", 2250, 1300},
                          {"紙品代號", "紙  品  代  號", 3580, 2100},
                          {"紙品名稱", "紙  品  名  稱", 5710, 1800},
                          {"令", "令", 7540, 700, true},
                          {"張", "張", 8270, 700, true},
                          {"備註", "備  註", 9000, 1800}})
{
}

rpt寄庫出庫明細表::rpt寄庫出庫明細表(const PrintRequest& request)
    : ConsignmentListing(QStringLiteral("rpt寄庫出庫明細表"), QStringLiteral("寄庫出庫明細表"), rangeSql("寄庫出庫明細表", request),
                         rangeParams(request),
                         {{"單號", "單  號", 90, 1100},
                          {"日期", "日  期", 1220, 1000, false, true},
                          {"客戶簡稱", "客  戶", 2250, 1300},
                          {"紙品代號", "紙  品  代  號", 3580, 2100},
                          {"紙品名稱", "紙  品  名  稱", 5710, 1800},
                          {"令", "令", 7540, 700, true},
                          {"張", "張", 8270, 700, true},
                          {"廠商簡稱", "送  貨", 9000, 1300},
                          {"送貨地址", "送  貨  地  址", 10330, 3200},
                          {"總噸數", "噸  數", 13560, 900, true},
                          {"備註", "備  註", 14490, 900}},
                         true)
{
}
