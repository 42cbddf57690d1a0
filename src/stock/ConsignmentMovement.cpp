#include "stock/ConsignmentMovement.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "stock/ConsignmentItems.h"

namespace {

QString mv(const char* s) { return QString::fromUtf8(s); }
QString movementPattern(const QString& t) { return mv("%") + LikeEscaped(t.trimmed()) + mv("%"); }
QString lastDate(const QString& to) { return to.trimmed().isEmpty() ? mv("9999999") : to.trimmed(); }

} // namespace

void RebuildConsignmentLedger(db::Connection& c, const ConsignmentMovementFilter& f)
{
    RepairConsignmentBalances(c);
    db::Transaction tx(c);
    ClearWorkTable(c, mv("盤點記錄表1"));
    const QString session = WorkSessionKey();
    const QString customer = f.customer.trimmed();
    const QString customerCondition =
        customer.isEmpty() ? QString() : mv(" AND (客戶代號 LIKE ? ESCAPE '!' OR 客戶簡稱 LIKE ? ESCAPE '!')");
    for (const auto& [view, kind, sign] : {std::tuple{"盤點記錄表_寄庫入庫", "入庫", ""}, std::tuple{"盤點記錄表_寄庫出庫", "出庫", "0 - "}}) {
        db::Params params{session, mv(kind), f.dateFrom.trimmed(), lastDate(f.dateTo)};
        if (!customer.isEmpty()) params.insert(params.end(), {movementPattern(customer), movementPattern(customer)});
        c.exec(mv("INSERT INTO 盤點記錄表1 (工作站, 紙品代號, 紙品名稱, 庫存, 單號, 單別, 日期, 數量, 客戶代號, 客戶簡稱, 備註, 廠商代號, 廠商簡稱) "
                  "SELECT ?, 紙品代號, 紙品名稱, 庫存數量, 單號, ?, 日期, %1COALESCE(數量, 0), COALESCE(客戶代號, ''), COALESCE(客戶簡稱, ''), "
                  "COALESCE(備註, ''), COALESCE(廠商代號, ''), COALESCE(廠商簡稱, '') FROM %2 WHERE 日期 BETWEEN ? AND ?%3")
                   .arg(mv(sign), mv(view), customerCondition),
               params);
    }
    if (customer.isEmpty()) {
        c.exec(mv("INSERT INTO 盤點記錄表1 (工作站, 紙品代號, 紙品名稱, 庫存, 單號, 單別, 日期, 數量, 客戶代號, 客戶簡稱, 備註, 廠商代號, 廠商簡稱) "
                  "SELECT ?, 紙品代號, 紙品名稱, 庫存, '', '起初', '', 0, '', '', '', '', '' FROM 寄庫異動明細5%1")
                   .arg(f.skipZeroOpening ? mv(" WHERE 庫存 <> 0") : QString()),
               {session});
    } else {
        c.exec(mv("INSERT INTO 盤點記錄表1 (工作站, 紙品代號, 紙品名稱, 庫存, 單號, 單別, 日期, 數量, 客戶代號, 客戶簡稱, 備註, 廠商代號, 廠商簡稱) "
                  "SELECT ?, 紙品代號, 紙品名稱, 令數, '', '起初', '', 0, 客戶代號, 客戶簡稱, '', '', '' FROM 寄庫異動明細2 "
                  "WHERE (客戶代號 LIKE ? ESCAPE '!' OR 客戶簡稱 LIKE ? ESCAPE '!')%1")
                   .arg(f.skipZeroOpening ? mv(" AND 令數 <> 0") : QString()),
               {session, movementPattern(customer), movementPattern(customer)});
    }
    tx.commit();
}

ConsignmentMovementStatement ConsignmentMovementRows(const ConsignmentMovementFilter& f)
{
    ConsignmentMovementStatement st;
    const QString customer = f.customer.trimmed();
    st.sql = mv("SELECT * FROM %1 WHERE %2 AND 紙品代號 LIKE ? ESCAPE '!' AND COALESCE(紙品名稱, '') LIKE ? ESCAPE '!'")
                 .arg(customer.isEmpty() ? mv("寄庫異動明細6") : mv("寄庫異動明細3"), WorkRowsCondition());
    st.params = {WorkSessionKey(), movementPattern(f.product), movementPattern(f.productName)};
    if (!customer.isEmpty()) {
        st.sql += mv(" AND (客戶代號 LIKE ? ESCAPE '!' OR 客戶簡稱 LIKE ? ESCAPE '!')");
        st.params.insert(st.params.end(), {movementPattern(customer), movementPattern(customer)});
    }
    st.sql += mv(" ORDER BY 紙品代號, 日期, 單別, 單號");
    return st;
}
