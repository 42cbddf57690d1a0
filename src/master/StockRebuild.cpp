// The stock recount's entry point: which recount a call gets (each in a file of its own,
// master/StockRecount.h).
#include "master/StockRebuild.h"
#include "common/core/WorkTable.h"
#include "db/Database.h"
#include "db/Locks.h"
#include "db/StockMarks.h"
#include "master/StockPosting.h"
#include "master/StockRecount.h"
#include "master/StockRecountLedger.h"

namespace {

// Beyond this many marked products (or sales) the recount sums every movement instead: reading
// each one's movements through its indexes then costs more than reading them all in order.
constexpr qint64 kMarkedRecountLimit = 20000;

} // namespace

void RebuildStockFromMovements(db::Connection& c, const StockRebuild& what)
{
    using namespace stock_recount;
    if (what.products) {
        // Beside the saves: the products locked, in code order, before anything is read.
        db::Transaction tx(c, db::Writes::Declared);
        LockStock(c, *what.products);
        if (what.ledger) ClearWorkTable(c, QStringLiteral("盤點記錄表"));
        rebuildListed(c, what, *what.products);
        tx.commit();
        return;
    }
    const auto whole = [&](db::Connection& on) {
        const db::Row marks = on.query(QStringLiteral("SELECT (SELECT COUNT(*) FROM 紙品庫存全部待核), (SELECT COUNT(*) FROM 紙品庫存待核), "
                                                      "(SELECT COUNT(*) FROM 銷貨扣庫存待核)"))
                                  .front();
        return what.everyMovement || marks.number(0) != 0 || qint64(marks.number(1)) > kMarkedRecountLimit ||
               qint64(marks.number(2)) > kMarkedRecountLimit;
    };
    if (c.inTransaction()) {
        // Inside the caller's transaction (a repair, a clearing): all at once, as the caller asked.
        db::Transaction tx(c);
        if (what.ledger) ClearWorkTable(c, QStringLiteral("盤點記錄表"));
        if (whole(c)) rebuildRecountAllAtOnce(c);
        else rebuildRecountMarked(c);
        if (what.ledger) {
            const db::Command ledger = rebuildLedgerCommand(c.engine(), what);
            c.exec(ledger.sql, ledger.params);
        }
        tx.commit();
        return;
    }
    {
        // One recount of every product at a time: each reads the marks of what moved while it works.
        db::JobLock one(c, QStringLiteral("庫存重算"));
        if (whole(c)) rebuildRecountAllBeside(c);
        else rebuildRecountMarkedBeside(c);
    }
    if (what.ledger) {
        db::Transaction tx(c, db::Writes::WorkTables);
        ClearWorkTable(c, QStringLiteral("盤點記錄表"));
        const db::Command ledger = rebuildLedgerCommand(c.engine(), what);
        c.exec(ledger.sql, ledger.params);
        tx.commit();
    }
}

void SetWholeRecountAfterReads(std::function<void()> hook) { stock_recount::wholeRecountAfterReads() = std::move(hook); }
void SetAfreshRecountAfterReads(std::function<void()> hook) { stock_recount::afreshRecountAfterReads() = std::move(hook); }

void MarkStockForWholeRecount(db::Connection& c) { c.exec(db::MarkEveryProductSql()); }

void RecountProductStock(db::Connection& c, const QString& product, bool ledger)
{
    StockRebuild what;
    what.products = QStringList{product.trimmed()};
    what.ledger = ledger;
    RebuildStockFromMovements(c, what);
}

std::vector<db::Command> ProductRecountDueReads(db::Engine e, const QString& product)
{
    const QString code = product.trimmed();
    return {{QStringLiteral("SELECT 1 FROM 紙品庫存待核 WHERE 紙品代號 = ? UNION ALL SELECT 1 FROM 紙品庫存全部待核 LIMIT 1"), {code}},
            stock_recount::rebuildLackingOne(e, code)};
}
