#include "stock/ConsignmentMovement.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "db/ConsignedQuantity.h"
#include "db/Database.h"
#include <tuple>

namespace {

QString movementPattern(const QString& t) { return Utf8("%") + LikeEscaped(t.trimmed()) + Utf8("%"); }
QString lastDate(const QString& to) { return to.trimmed().isEmpty() ? Utf8("9999999") : to.trimmed(); }

} // namespace

ConsignmentMovementStatement ConsignmentMovementRows(const ConsignmentMovementFilter& f)
{
    // Read from the documents: each movement of the dates signed (intake +, outbound -), and one
    // opening row per item (per customer and item when a customer text is given); each row with its
    // item's size and units. 庫存 is the item's consigned quantity, summed once for every row (the
    // movements do not ask their views for it), or the customer's own balance on his opening rows.
    ConsignmentMovementStatement st;
    st.params.push_back(WorkSessionKey());   // 工作站, first in the text
    const QString customer = f.customer.trimmed();
    const QString row = Utf8("SELECT CAST(%11 AS TEXT) AS 紙品代號, CAST(%1 AS TEXT) AS 紙品名稱, "
                           "CAST(%2 AS DOUBLE PRECISION) AS 自有, CAST(%3 AS TEXT) AS 單號, CAST(? AS TEXT) AS 單別, "
                           "CAST(%4 AS TEXT) AS 日期, CAST(%5 AS DOUBLE PRECISION) AS 數量, CAST(%6 AS TEXT) AS 客戶代號, "
                           "CAST(%7 AS TEXT) AS 客戶簡稱, CAST(%8 AS TEXT) AS 備註, CAST(%9 AS TEXT) AS 廠商代號, "
                           "CAST(%10 AS TEXT) AS 廠商簡稱 FROM ");
    // The movements from the documents themselves: through the consignment views each would also
    // work out every item's consigned total, which the outer read takes once.
    QStringList arms;
    const QString quantity = db::ConsignedQuantitySql(db::conn().engine(), Utf8("d.令"), Utf8("d.張"), Utf8("i.計價單位"));
    for (const auto& [table, kind, sign, vendor] :
         {std::tuple{"寄庫入庫資料", "入庫", "", false}, std::tuple{"寄庫出庫資料", "出庫", "0 - ", true}}) {
        arms << row.arg(Utf8("d.紙品名稱"), Utf8("NULL"), Utf8("d.單號"), Utf8("d.日期"), Utf8(sign) + Utf8("COALESCE(%1, 0)").arg(quantity),
                        Utf8("COALESCE(d.客戶代號, '')"), Utf8("COALESCE(d.客戶簡稱, '')"), Utf8("COALESCE(d.備註, '')"),
                        vendor ? Utf8("COALESCE(d.廠商代號, '')") : Utf8("''"))
                        .arg(vendor ? Utf8("COALESCE(d.廠商簡稱, '')") : Utf8("''"), Utf8("d.紙品代號")) +
                    Utf8(table) + Utf8(" d LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = d.紙品代號 WHERE d.日期 BETWEEN ? AND ?") +
                    (customer.isEmpty() ? QString() : Utf8(" AND (d.客戶代號 LIKE ? ESCAPE '!' OR d.客戶簡稱 LIKE ? ESCAPE '!')"));
        st.params.insert(st.params.end(), {Utf8(kind), f.dateFrom.trimmed(), lastDate(f.dateTo)});
        if (!customer.isEmpty()) st.params.insert(st.params.end(), {movementPattern(customer), movementPattern(customer)});
    }
    const QString none = Utf8("''");
    st.params.push_back(Utf8("起初"));
    if (customer.isEmpty()) {
        arms << row.arg(Utf8("COALESCE(紙品名稱, '')"), Utf8("NULL"), none, none, Utf8("0"), none, none, none, none).arg(none, Utf8("紙品代號")) +
                    Utf8("寄庫庫存資料");
    } else {
        arms << row.arg(Utf8("紙品名稱"), Utf8("令數"), none, none, Utf8("0"), Utf8("客戶代號"), Utf8("客戶簡稱"), none, none).arg(none, Utf8("紙品代號")) +
                    Utf8("寄庫異動明細2 WHERE (客戶代號 LIKE ? ESCAPE '!' OR 客戶簡稱 LIKE ? ESCAPE '!')") +
                    (f.skipZeroOpening ? Utf8(" AND 令數 <> 0") : QString());
        st.params.insert(st.params.end(), {movementPattern(customer), movementPattern(customer)});
    }
    st.sql = Utf8("SELECT l.紙品代號, l.紙品名稱, i.長, i.寬, i.規格單位, i.計價單位, "
                "CAST(COALESCE(l.自有, s.庫存數量, 0) AS DOUBLE PRECISION) AS 庫存, l.單別, l.單號, l.日期, l.數量, l.備註, "
                "l.廠商簡稱, l.客戶代號, l.客戶簡稱, l.廠商代號, CAST(? AS TEXT) AS 工作站\n"
                "FROM (%1) l\nLEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = l.紙品代號\nLEFT JOIN 寄庫紙品庫存 s ON s.紙品代號 = l.紙品代號\n"
                "WHERE l.紙品代號 LIKE ? ESCAPE '!' AND COALESCE(l.紙品名稱, '') LIKE ? ESCAPE '!'")
                 .arg(arms.join(Utf8("\nUNION ALL\n")));
    st.params.insert(st.params.end(), {movementPattern(f.product), movementPattern(f.productName)});
    if (!customer.isEmpty()) {
        st.sql += Utf8(" AND (l.客戶代號 LIKE ? ESCAPE '!' OR l.客戶簡稱 LIKE ? ESCAPE '!')");
        st.params.insert(st.params.end(), {movementPattern(customer), movementPattern(customer)});
    } else if (f.skipZeroOpening) {
        st.sql += Utf8(" AND (l.單別 <> '起初' OR COALESCE(s.庫存數量, 0) <> 0)");
    }
    // The customers' opening rows of an item by their code.
    st.sql += Utf8(" ORDER BY l.紙品代號, l.日期, l.單別, l.單號, l.客戶代號");
    return st;
}

ConsignmentMovementStatement ConsignmentHistoryRows(const ConsignmentMovementFilter& f)
{
    ConsignmentMovementStatement st;
    st.sql = Utf8("SELECT * FROM 寄庫異動明細 WHERE COALESCE(日期, '') <= ? AND 紙品代號 LIKE ? ESCAPE '!' "
                "AND COALESCE(紙品名稱, '') LIKE ? ESCAPE '!'");
    st.params = {lastDate(f.dateTo), movementPattern(f.product), movementPattern(f.productName)};
    if (const QString customer = f.customer.trimmed(); !customer.isEmpty()) {
        st.sql += Utf8(" AND (客戶代號 LIKE ? ESCAPE '!' OR 客戶簡稱 LIKE ? ESCAPE '!')");
        st.params.insert(st.params.end(), {movementPattern(customer), movementPattern(customer)});
    }
    // An undated document (converted) first in its item, as the embedded engine sorts it.
    st.sql += Utf8(" ORDER BY 紙品代號, ") + db::nullsAsEmbedded({Utf8("日期")}) + Utf8(", 單別, 單號");
    return st;
}
