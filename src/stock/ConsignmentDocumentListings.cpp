#include "stock/rpt寄庫入庫明細表.h"
#include "stock/rpt寄庫出庫明細表.h"
#include "common/core/Text.h"

namespace {

// The documents of the print page's filters, by customer and number: 日期 from..to ("" to is
// "9999999"), 紙品代號 from..to (to filled up with "z", so a typed prefix covers longer codes),
// a part of 紙品名稱 and a part of the customer's code or short name.
QString filterSql(const char* view)
{
    return QStringLiteral("SELECT * FROM %1 WHERE COALESCE(日期, '') BETWEEN ? AND ? AND 紙品代號 BETWEEN ? AND ? "
                          "AND COALESCE(紙品名稱, '') LIKE ? ESCAPE '!' "
                          "AND (COALESCE(客戶代號, '') LIKE ? ESCAPE '!' OR COALESCE(客戶簡稱, '') LIKE ? ESCAPE '!') "
                          "ORDER BY 客戶代號, 單號")
        .arg(QString::fromUtf8(view));
}

db::Params filterParams(const PrintRequest& r)
{
    const QString to = r.rptDateTo.trimmed().isEmpty() ? QStringLiteral("9999999") : r.rptDateTo.trimmed();
    const QString productTo = r.rptFilter3.leftJustified(19, QLatin1Char('z'));
    const QString name = QStringLiteral("%") + LikeEscaped(r.rptFilter4.trimmed()) + QStringLiteral("%");
    const QString customer = QStringLiteral("%") + LikeEscaped(r.rptFilter5.trimmed()) + QStringLiteral("%");
    return {r.rptDateFrom.trimmed(), to, r.rptFilter2.trimmed(), productTo, name, customer, customer};
}

} // namespace

rpt寄庫入庫明細表::rpt寄庫入庫明細表(const PrintRequest& request)
    : ConsignmentListing(QStringLiteral("rpt寄庫入庫明細表"), QStringLiteral("寄庫入庫明細表"), filterSql("寄庫入庫明細表"), filterParams(request),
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
    : ConsignmentListing(QStringLiteral("rpt寄庫出庫明細表"), QStringLiteral("寄庫出庫明細表"), filterSql("寄庫出庫明細表"), filterParams(request),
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
