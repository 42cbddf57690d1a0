#include "stock/ConsignmentMovement.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"

namespace {

QString mv(const char* s) { return QString::fromUtf8(s); }
QString movementPattern(const QString& t) { return mv("%") + LikeEscaped(t.trimmed()) + mv("%"); }
QString lastDate(const QString& to) { return to.trimmed().isEmpty() ? mv("9999999") : to.trimmed(); }

} // namespace

ConsignmentMovementStatement ConsignmentMovementRows(const ConsignmentMovementFilter& f)
{
    // Read from the documents: each movement of the dates signed (intake +, outbound -), and one
    // opening row per item (per customer and item when a customer text is given) carrying the
    // consigned quantity; each row with its item's size and units.
    ConsignmentMovementStatement st;
    st.params.push_back(WorkSessionKey());   // 工作站, first in the text
    const QString customer = f.customer.trimmed();
    const QString customerCondition =
        customer.isEmpty() ? QString() : mv(" AND (客戶代號 LIKE ? ESCAPE '!' OR 客戶簡稱 LIKE ? ESCAPE '!')");
    const QString row = mv("SELECT CAST(紙品代號 AS TEXT) AS 紙品代號, CAST(紙品名稱 AS TEXT) AS 紙品名稱, "
                           "CAST(%1 AS DOUBLE PRECISION) AS 庫存, CAST(%2 AS TEXT) AS 單號, CAST(? AS TEXT) AS 單別, "
                           "CAST(%3 AS TEXT) AS 日期, CAST(%4 AS DOUBLE PRECISION) AS 數量, CAST(%5 AS TEXT) AS 客戶代號, "
                           "CAST(%6 AS TEXT) AS 客戶簡稱, CAST(%7 AS TEXT) AS 備註, CAST(%8 AS TEXT) AS 廠商代號, "
                           "CAST(%9 AS TEXT) AS 廠商簡稱 FROM ");
    QStringList arms;
    for (const auto& [view, kind, sign] : {std::tuple{"盤點記錄表_寄庫入庫", "入庫", ""}, std::tuple{"盤點記錄表_寄庫出庫", "出庫", "0 - "}}) {
        arms << row.arg(mv("庫存數量"), mv("單號"), mv("日期"), mv(sign) + mv("COALESCE(數量, 0)"), mv("COALESCE(客戶代號, '')"),
                        mv("COALESCE(客戶簡稱, '')"), mv("COALESCE(備註, '')"), mv("COALESCE(廠商代號, '')"),
                        mv("COALESCE(廠商簡稱, '')")) +
                    mv(view) + mv(" WHERE 日期 BETWEEN ? AND ?") + customerCondition;
        st.params.insert(st.params.end(), {mv(kind), f.dateFrom.trimmed(), lastDate(f.dateTo)});
        if (!customer.isEmpty()) st.params.insert(st.params.end(), {movementPattern(customer), movementPattern(customer)});
    }
    const QString none = mv("''");
    if (customer.isEmpty()) {
        arms << row.arg(mv("庫存"), none, none, mv("0"), none, none, none, none, none) + mv("寄庫異動明細5") +
                    (f.skipZeroOpening ? mv(" WHERE 庫存 <> 0") : QString());
        st.params.push_back(mv("起初"));
    } else {
        arms << row.arg(mv("令數"), none, none, mv("0"), mv("客戶代號"), mv("客戶簡稱"), none, none, none) + mv("寄庫異動明細2") +
                    mv(" WHERE (客戶代號 LIKE ? ESCAPE '!' OR 客戶簡稱 LIKE ? ESCAPE '!')") +
                    (f.skipZeroOpening ? mv(" AND 令數 <> 0") : QString());
        st.params.insert(st.params.end(), {mv("起初"), movementPattern(customer), movementPattern(customer)});
    }
    st.sql = mv("SELECT l.紙品代號, l.紙品名稱, i.長, i.寬, i.規格單位, i.計價單位, l.庫存, l.單別, l.單號, l.日期, l.數量, l.備註, "
                "l.廠商簡稱, l.客戶代號, l.客戶簡稱, l.廠商代號, CAST(? AS TEXT) AS 工作站\n"
                "FROM (%1) l\nLEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = l.紙品代號\n"
                "WHERE l.紙品代號 LIKE ? ESCAPE '!' AND COALESCE(l.紙品名稱, '') LIKE ? ESCAPE '!'")
                 .arg(arms.join(mv("\nUNION ALL\n")));
    st.params.insert(st.params.end(), {movementPattern(f.product), movementPattern(f.productName)});
    if (!customer.isEmpty()) {
        st.sql += mv(" AND (l.客戶代號 LIKE ? ESCAPE '!' OR l.客戶簡稱 LIKE ? ESCAPE '!')");
        st.params.insert(st.params.end(), {movementPattern(customer), movementPattern(customer)});
    }
    st.sql += mv(" ORDER BY l.紙品代號, l.日期, l.單別, l.單號");
    return st;
}
