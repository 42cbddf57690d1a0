#include "stock/rpt寄庫入庫明細表.h"
#include "stock/rpt寄庫出庫明細表.h"
#include "common/core/Text.h"
#include "db/Database.h"

namespace {

// The documents of the print page's filters, by customer and number: 日期 from..to ("" to is
// "9999999"), 紙品代號 from..to (to filled up with "z" to the box's length, so that a typed prefix
// covers longer codes), a part of 紙品名稱 and a part of the customer's code or short name; a
// document without its customer first, as the embedded engine sorts it.
QString filterSql(const char* view)
{
    return QStringLiteral("SELECT * FROM %1 WHERE COALESCE(日期, '') BETWEEN ? AND ? AND 紙品代號 BETWEEN ? AND ? "
                          "AND COALESCE(紙品名稱, '') LIKE ? ESCAPE '!' "
                          "AND (COALESCE(客戶代號, '') LIKE ? ESCAPE '!' OR COALESCE(客戶簡稱, '') LIKE ? ESCAPE '!') "
                          "ORDER BY %2, 單號")
        .arg(QString::fromUtf8(view), db::nullsAsEmbedded({QStringLiteral("客戶代號")}));
}

db::Params filterParams(const PrintRequest& r, int productLength)
{
    const QString to = r.rptDateTo.trimmed().isEmpty() ? QStringLiteral("9999999") : r.rptDateTo.trimmed();
    const QString productTo = r.rptFilter3.leftJustified(productLength, QLatin1Char('z'));
    const QString name = QStringLiteral("%") + LikeEscaped(r.rptFilter4.trimmed()) + QStringLiteral("%");
    const QString customer = QStringLiteral("%") + LikeEscaped(r.rptFilter5.trimmed()) + QStringLiteral("%");
    return {r.rptDateFrom.trimmed(), to, r.rptFilter2.trimmed(), productTo, name, customer, customer};
}

// The columns both listings print, under their number and date headings.
std::vector<ConsignmentListingColumn> documentColumns(const char* number, const char* date)
{
    return {{"Label20", number, 90, 1245, "txt入庫單號", "單號", Qt::AlignHCenter},
            {"Label21", date, 1365, 1065, "Field3", "日期", Qt::AlignHCenter, ListingValue::Date},
            {"Label11", "紙      品      代      號", 2460, 2580, "txt產品代號", "紙品代號"},
            {"Label15", "紙     品     名     稱", 5070, 2640, "txt產品名稱", "紙品名稱"},
            {"Label22", "長", 7740, 600, "Field4", "長", Qt::AlignHCenter},
            {"Label23", "寬", 8370, 600, "Field5", "寬", Qt::AlignHCenter},
            {"Label24", "單位", 9000, 600, "Field6", "規格單位", Qt::AlignHCenter},
            {"Label10", "令", 9630, 600, "Txt令", "令", Qt::AlignRight, ListingValue::AmountOrEmpty},
            {"Label17", "張", 10260, 600, "Txt張", "張", Qt::AlignRight, ListingValue::AmountOrEmpty}};
}

} // namespace

rpt寄庫入庫明細表::rpt寄庫入庫明細表(const PrintRequest& request)
    : ConsignmentListing(QStringLiteral("rpt寄庫入庫明細表"), QStringLiteral("寄庫入庫明細"),
                         ConsignmentDocumentListingSelection(ConsignmentDirection::Intake, request).sql,
                         ConsignmentDocumentListingSelection(ConsignmentDirection::Intake, request).params,
                         documentColumns("入庫單號", "入庫日期"), true)
{
}

rpt寄庫出庫明細表::rpt寄庫出庫明細表(const PrintRequest& request)
    : ConsignmentListing(QStringLiteral("rpt寄庫出庫明細表"), QStringLiteral("寄庫出庫明細"),
                         ConsignmentDocumentListingSelection(ConsignmentDirection::Withdrawal, request).sql,
                         ConsignmentDocumentListingSelection(ConsignmentDirection::Withdrawal, request).params,
                         documentColumns("出庫單號", "出庫日期"), true)
{
}

db::Command ConsignmentDocumentListingSelection(ConsignmentDirection direction, const PrintRequest& request)
{
    const bool in = direction == ConsignmentDirection::Intake;
    return {filterSql(in ? "寄庫入庫明細表" : "寄庫出庫明細表"), filterParams(request, in ? 19 : 17)};
}
