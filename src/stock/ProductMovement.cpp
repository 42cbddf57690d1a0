#include "stock/ProductMovement.h"
#include "common/core/WorkTable.h"
#include "master/Products.h"
#include "master/StockRebuild.h"

namespace {
constexpr int kMovementScopeLimit = 300;
}

void RebuildMovementLedger(db::Connection& c, const MovementListingFilter& f)
{
    StockRebuild what;
    what.ledger = true;
    what.counterparties = true;
    what.endDate = f.dateTo;
    // Only the texts given are tested: an uncommon text reads the few products the lookups' search
    // fragments name, a common one the code's index.
    StockStatement find{QStringLiteral("SELECT 紙品代號 FROM 紙品資料 WHERE 紙品代號 IS NOT NULL"), {}};
    for (const auto& [column, text] : {std::pair{QStringLiteral("紙品代號"), f.code.trimmed()}, std::pair{QStringLiteral("紙品名稱"), f.name.trimmed()}}) {
        if (text.isEmpty()) continue;
        if (const QString found = ProductsContaining(c, text, QStringLiteral("紙品代號"), find.params); !found.isEmpty())
            find.sql += QStringLiteral(" AND ") + found;
        find.sql += QStringLiteral(" AND ") + StockContainsTest(column);
        find.params.push_back(StockContainsPattern(text));
    }
    QStringList products;
    for (const db::Row& r : c.query(find.sql + QStringLiteral(" ORDER BY 紙品代號"), find.params)) products << r.text(0);
    if (products.size() <= kMovementScopeLimit) what.products = products;
    RebuildStockFromMovements(c, what);
}

StockStatement MovementListingStatement(const MovementListingFilter& f)
{
    const bool oneWarehouse = !f.warehouse.trimmed().isEmpty();
    StockStatement st;
    st.sql = QStringLiteral("SELECT 紙品代號, 紙品名稱, 日期, 單別, 單號, 倉別, 數量, 庫存, 客戶簡稱 FROM %1 "
                            "WHERE %2 AND COALESCE(日期, '') <= ? AND 紙品代號 LIKE ? ESCAPE '!' "
                            "AND COALESCE(紙品名稱, '') LIKE ? ESCAPE '!'%3 "
                            "ORDER BY 紙品代號, %4")
                 .arg(oneWarehouse ? QStringLiteral("紙品異動明細1") : QStringLiteral("紙品異動明細"), WorkRowsCondition(),
                      oneWarehouse ? QStringLiteral(" AND 倉別 = ?") : QString(),
                      // An undated movement, or one without its number or warehouse (converted), first in
                      // its product, date or document, as the embedded engine sorts it; two lines of one
                      // document alike but for their party (a lending's peer) or name by those.
                      db::nullsAsEmbedded({QStringLiteral("日期"), QStringLiteral("單別"), QStringLiteral("單號"), QStringLiteral("倉別"),
                                           QStringLiteral("數量"), QStringLiteral("客戶簡稱"), QStringLiteral("紙品名稱")}));
    st.params = {WorkSessionKey(), f.dateTo, StockContainsPattern(f.code.trimmed()), StockContainsPattern(f.name.trimmed())};
    if (oneWarehouse) st.params.push_back(f.warehouse.trimmed());
    return st;
}
