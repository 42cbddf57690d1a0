/*
 * Rebuilds stored data from other tables of the same database, and makes the backup that is to
 * precede it. Both resets follow one pattern: open a transaction, delete the old rows, refill with
 * INSERT ... SELECT, commit last. The resets do not call BackupBeforeChange themselves, so the
 * caller must run it first.
 */
#include "import/Resets.h"
#include "maintenance/Maintenance.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Settings.h"

void ResetChartOfAccounts(db::Connection& c)
{
    db::Transaction tx(c);
    // Checked before the deletes: with an empty default table the refill would insert nothing and
    // the chart would end up empty.
    if (c.scalar(QStringLiteral("SELECT count(*) FROM 會計科目預設值")).toInt() == 0 ||
        c.scalar(QStringLiteral("SELECT count(*) FROM 科目分類預設值")).toInt() == 0)
        throw RuleViolation(QStringLiteral("預設的會計科目或科目分類是空的, 無法重設會計科目!"),
                            QStringLiteral("匯入會計科目錯誤"));
    c.exec(QStringLiteral("DELETE FROM 會計科目資料"));
    c.exec(QStringLiteral("DELETE FROM 科目分類資料"));
    c.exec(QStringLiteral("INSERT INTO 會計科目資料 (會計科目, 科目名稱, 分類代號, 科目分類, 借貸) "
                          "SELECT 會計科目, 科目名稱, 分類代號, 科目分類, 借貸 FROM 會計科目預設值"));
    c.exec(QStringLiteral("INSERT INTO 科目分類資料 (分類代號, 分類說明) SELECT 分類代號, 分類說明 FROM 科目分類預設值"));
    tx.commit();
}

void RebuildPartyPriceLists(db::Connection& c, const QString& today)
{
    // The SQL fragments of one price list. `columns` and `values` must name the same number of
    // items in the same order, since they are paired by position in the INSERT.
    struct List {
        const char* table;
        const char* columns;   // after 紙品代號, before 日期
        const char* values;
        const char* unit;      // the unit condition on p.計價單位
    };
    // {customer list, vendor list}: the customer's prices come from the sales list prices, the vendor's
    // from the purchase ones.
    const db::WrittenTables<List> lists = {
        {"客戶牌價明細", "磅價, 令價", "p.每磅售價, p.銷貨牌價", "p.計價單位 = '磅'"},
        {"客戶牌價明細_令", "折扣前令價, 折扣, 折扣後令價", "p.折扣前銷貨牌價, p.銷貨牌價折扣, p.銷貨牌價", "p.計價單位 = '令'"},
        {"客戶牌價明細_張", "折扣前張價, 折扣, 折扣後張價", "p.折扣前銷貨牌價, p.銷貨牌價折扣, p.銷貨牌價", "p.計價單位 = '張'"},
        {"客戶牌價明細_其它", "單價", "p.銷貨牌價", "p.計價單位 NOT IN ('磅', '令', '張')"},
        {"廠商牌價明細", "磅價, 令價", "p.每磅進價, p.進貨牌價", "p.計價單位 = '磅'"},
        {"廠商牌價明細_令", "折扣前令價, 折扣, 折扣後令價", "p.折扣前進貨牌價, p.進貨牌價折扣, p.進貨牌價", "p.計價單位 = '令'"},
        {"廠商牌價明細_張", "折扣前張價, 折扣, 折扣後張價", "p.折扣前進貨牌價, p.進貨牌價折扣, p.進貨牌價", "p.計價單位 = '張'"},
        {"廠商牌價明細_其它", "單價", "p.進貨牌價", "p.計價單位 NOT IN ('磅', '令', '張')"},
    };
    db::Transaction tx(c);
    for (const List& l : lists) c.exec(QStringLiteral("DELETE FROM %1").arg(lists(l.table)));
    // The four unit conditions of a side exclude one another, so a product lands in at most one
    // customer list and one vendor list; a product whose unit is NULL matches none of them.
    for (const List& l : lists) {
        const QString table = lists(l.table);
        // The side is read from the table name's prefix, so a list added above must start with 客戶
        // to be filled per customer; any other name is filled per vendor.
        const bool customer = table.startsWith(QStringLiteral("客戶"));
        const QString party = customer ? QStringLiteral("客戶代號") : QStringLiteral("廠商代號");
        const QString parties = customer ? QStringLiteral("客戶資料") : QStringLiteral("廠商資料");
        // The FROM has no join condition, so each product of the unit is paired with each party:
        // 200 products sold by 令 and 30 customers give 6000 rows in 客戶牌價明細_令. %3 is used twice, as
        // the target column and as the party's code. The date is bound rather than pasted in, and
        // the cast gives the bare parameter a type.
        c.exec(QStringLiteral("INSERT INTO %1 (紙品代號, %2, 日期, %3) SELECT p.紙品代號, %4, CAST(? AS TEXT), q.%3 "
                              "FROM 紙品資料 p, %5 q WHERE %6")
                   .arg(table, QString::fromUtf8(l.columns), party, QString::fromUtf8(l.values), parties,
                        QString::fromUtf8(l.unit)),
               {today});
    }
    tx.commit();
}

QString BackupBeforeChange(db::Connection& c, const db::ConnectionInfo& info,
                           const std::function<void(int percent, const QString& step)>& progress)
{
    const QString company = c.scalar(QStringLiteral("SELECT 公司名稱 FROM 公司基本資料")).toString().trimmed();
    // The path is returned only after BackupDatabase comes back without throwing, so a caller
    // holding it has a finished backup.
    const QString target = DefaultBackupPath(db::programFolder(), company, TodayRocDate(), info.engine);
    BackupDatabase(c, info, target, progress);
    return target;
}
