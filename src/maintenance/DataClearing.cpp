/*
 * Empties a chosen part of the database after making a backup of it. ClearDatabaseData checks the
 * scope and the other workstations, runs the backup, then opens a transaction, repeats the
 * workstation check and hands over to clearScope, whose changes are committed together. The scope
 * number ties everything here together: it is the index into the captions and the case in the
 * switch. Scopes 0, 1 and 5 walk the database's catalogue and spare listed tables, while the
 * others name the tables they empty.
 */
#include "maintenance/DataClearing.h"
#include "common/core/RocDate.h"
#include "db/OpenBillings.h"
#include "master/StockRebuild.h"
#include "common/core/RuleViolation.h"
#include <QDir>
#include <QSet>
#include <stdexcept>

namespace {

// Doubles inner quotes, so a name a"b becomes "a""b" and stays one identifier in the statement.
QString clearingQuoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QStringList clearingNames(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names) out << QString::fromUtf8(n);
    return out;
}

// Every ordinary table of the database, as its catalogue lists them.
QStringList catalogueTables(db::Connection& c)
{
    const db::Rows rows = c.engine() == db::Engine::SQLite
                              ? c.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))
                              : c.query(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                       "WHERE table_type = 'BASE TABLE' AND table_schema = current_schema()"));
    QStringList out;
    for (const db::Row& r : rows) out << r.text(0).trimmed();
    return out;
}

void emptyTable(db::Connection& c, const QString& table) { c.exec(QStringLiteral("DELETE FROM %1").arg(clearingQuoted(table))); }

void emptyTables(db::Connection& c, const QStringList& tables)
{
    for (const QString& t : tables) emptyTable(c, t);
}

// Works by exclusion: a table not named here is emptied, so a newly added table is cleared by
// scopes 0, 1 and 5 unless it is put on one of these lists.
void clearWholeDatabase(db::Connection& c, int scope)
{
    const QSet<QString> untouched{QStringLiteral("系統資料"), QStringLiteral("檢驗資料指導書"), QStringLiteral("會計科目預設值"),
                                  QStringLiteral("科目分類預設值"), QStringLiteral("SYSUSER"), QStringLiteral("schema_migrations"),
                                  QStringLiteral("資料異動")};
    const QStringList reference = clearingNames({"會計科目資料", "科目分類資料", "片語資料", "部門資料", "紙品廠牌資料"});
    const QStringList products = clearingNames({"紙品資料", "紙品搜尋片段", "紙品類別資料", "紙品類別明細"});
    for (const QString& t : catalogueTables(c)) {
        // The second test catches the name in whatever letter case the catalogue reports it.
        if (untouched.contains(t) || t.compare(QStringLiteral("sysuser"), Qt::CaseInsensitive) == 0) continue;
        // Scope 0 clears the reference tables as well; 1 and 5 keep them, and 5 also keeps the
        // product tables.
        if (reference.contains(t) && scope != 0) continue;
        if (products.contains(t) && scope == 5) continue;
        // Details go before their users, because the subquery finds them through the user rows
        // that the second statement deletes.
        if (t == QStringLiteral("使用者資料")) {
            // Administrators stay; a user whose 管理者 holds nothing is left as well. Trimmed, as the
            // sign-in reads it: a converted "Y " is still an administrator.
            c.exec(QStringLiteral("DELETE FROM 使用者資料明細 WHERE 代號 IN (SELECT 代號 FROM 使用者資料 WHERE TRIM(管理者) <> 'Y')"));
            c.exec(QStringLiteral("DELETE FROM 使用者資料 WHERE TRIM(管理者) <> 'Y'"));
        } else if (t == QStringLiteral("使用者資料明細")) {
            // Emptying it here would also take the details of the administrators who stay.
            continue;   // with 使用者資料
        } else if (t == QStringLiteral("人員資料")) {
            c.exec(QStringLiteral("DELETE FROM 人員資料 WHERE TRIM(管理者) <> 'Y'"));
            // Each administrator left gets the same name.
            c.exec(QStringLiteral("UPDATE 人員資料 SET 姓名 = 'admin' WHERE TRIM(管理者) = 'Y'"));
        } else if (t == QStringLiteral("公司基本資料")) {
            // The row itself stays, with its texts blank and the image removed.
            c.exec(QStringLiteral("UPDATE 公司基本資料 SET 公司名稱 = '', 請款名稱 = '', 公司地址 = '', 傳真 = '', 電話 = '', "
                                  "統一編號 = '', 稅籍號碼 = '', IMAGE = NULL"));
        } else {
            emptyTable(c, t);
        }
    }
}

// Stock back to what the remaining movements post: totals and balances zeroed, then recounted.
void recountStockAfterClearing(db::Connection& c)
{
    // Zeroed first so that a product or warehouse with no movement left ends at 0 even if the
    // recount posts nothing for it.
    c.exec(QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = 0"));
    c.exec(QStringLiteral("UPDATE 紙品倉別 SET 庫存數量 = 0"));
    RebuildStockFromMovements(c, StockRebuild{.everyMovement = true});
}

void clearScope(db::Connection& c, int scope)
{
    switch (scope) {
    case 0:
    case 1:
    case 5: clearWholeDatabase(c, scope); break;
    // Sales and purchase documents stay; only their stock records 銷貨扣庫存記錄 and 進貨加庫存記錄 go, along
    // with the other stock movements listed.
    case 2:
        c.exec(QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = 0"));
        // The transfers go too: stock left in a warehouse by a transfer would not be zero.
        emptyTables(c, clearingNames({"紙品倉別", "銷貨扣庫存記錄", "進貨加庫存記錄", "入庫資料", "入庫明細", "出庫資料", "出庫明細",
                                      "紙品借入借出資料", "紙品借入借出明細", "紙品撥入撥出資料", "紙品撥入撥出明細"}));
        recountStockAfterClearing(c);
        break;
    // With the settlements deleted, the received and paid amounts on the detail lines must return
    // to 0 too, or they would show money with no settlement behind it.
    case 3:
        emptyTables(c, clearingNames({"收款銷帳資料", "收款銷帳明細"}));
        db::WithOpenBillingsRewritten(c, [&] { c.exec(QStringLiteral("UPDATE 銷貨出庫明細 SET 已收金額 = 0")); });
        emptyTables(c, clearingNames({"付款銷帳資料", "付款銷帳明細"}));
        c.exec(QStringLiteral("UPDATE 進料入庫明細 SET 已付金額 = 0"));
        break;
    // Vouchers and cash entries go, headers and details alike; the account tables 會計科目資料 and
    // 科目分類資料 are not touched.
    case 4:
        emptyTables(c, clearingNames({"轉帳傳票作業", "轉帳傳票作業明細", "現金收入資料", "現金收入明細", "現金支出資料", "現金支出明細"}));
        break;
    // Products go together with the price lists and the documents listed here. The recount comes
    // last, when those movement tables are already empty.
    case 6:
        emptyTables(c, clearingNames({"紙品資料", "紙品倉別", "客戶牌價明細", "客戶牌價明細_令", "客戶牌價明細_張", "客戶牌價明細_其它",
                                      "廠商牌價明細", "廠商牌價明細_令", "廠商牌價明細_張", "廠商牌價明細_其它", "銷貨資料", "銷貨明細",
                                      "記錄_銷貨", "銷貨扣庫存記錄", "寄庫入庫資料", "寄庫出庫資料", "銷貨出庫資料", "銷貨出庫明細",
                                      "進貨資料", "進貨明細", "記錄_進貨", "進料入庫資料", "進料入庫明細", "進貨加庫存記錄", "入庫資料",
                                      "入庫明細", "出庫資料", "出庫明細", "進項發票資料", "進項發票明細", "銷項發票資料", "銷項發票明細",
                                      "進項折讓資料", "進項折讓明細", "銷項折讓資料", "銷項折讓明細", "運送資料", "運送明細",
                                      "寄庫庫存資料", "寄庫客戶庫存明細", "紙品借入借出資料", "紙品借入借出明細", "收款銷帳資料",
                                      "收款銷帳明細", "票據代收資料", "票據代收明細", "付款銷帳資料", "付款銷帳明細", "轉帳傳票作業",
                                      "轉帳傳票作業明細", "紙品撥入撥出資料", "紙品撥入撥出明細"}));
        recountStockAfterClearing(c);
        break;
    // Keeps the products and their price lists, unlike scope 6, and empties the sales and purchase
    // tables with their stock records before recounting.
    case 7:
        emptyTables(c, clearingNames({"銷貨資料", "銷貨明細", "記錄_銷貨", "銷貨扣庫存記錄", "銷貨出庫資料", "銷貨出庫明細", "進貨資料",
                                      "進貨明細", "記錄_進貨", "進料入庫資料", "進料入庫明細", "進貨加庫存記錄"}));
        // The stock left is what the adjustments, transfers and lending still post.
        recountStockAfterClearing(c);
        // Only vouchers whose 單號 begins with 銷貨 or 進料 go; vouchers with other numbers stay.
        c.exec(QStringLiteral("DELETE FROM 轉帳傳票作業 WHERE 單號 LIKE '銷貨%'"));
        c.exec(QStringLiteral("DELETE FROM 轉帳傳票作業 WHERE 單號 LIKE '進料%'"));
        // Has to follow the two header deletions: it removes details whose ID no longer has a
        // header. If header 12 was deleted above, the lines with ID 12 go now.
        c.exec(QStringLiteral("DELETE FROM 轉帳傳票作業明細 WHERE NOT EXISTS (SELECT 1 FROM 轉帳傳票作業 h WHERE h.ID = 轉帳傳票作業明細.ID)"));
        emptyTables(c, clearingNames({"寄庫入庫資料", "寄庫出庫資料", "寄庫客戶庫存明細"}));
        // These rows are kept with a zero quantity, whereas scope 6 deletes them.
        c.exec(QStringLiteral("UPDATE 寄庫庫存資料 SET 庫存數量 = 0"));
        break;
    // A scope without a case throws, so the caller never reaches its commit.
    default: throw std::out_of_range("clearing scope " + std::to_string(scope));
    }
}

} // namespace

// The position is the scope number: index 2, 紙品庫存歸零, runs case 2 of clearScope. Reordering the
// texts would make a caption start a different clearing.
const QStringList& ClearScopeCaptions()
{
    static const QStringList captions{QStringLiteral("清除所有資料"),
                                      QStringLiteral("清除所有資料 (保留預設片語資料)"),
                                      QStringLiteral("紙品庫存歸零"),
                                      QStringLiteral("清所有除收(付)款銷帳資料"),
                                      QStringLiteral("清除會計資料"),
                                      QStringLiteral("清除所有資料 (保留預設片語、紙品資料)"),
                                      QStringLiteral("清除所有紙品資料 (含所有交易資料)"),
                                      QStringLiteral("清除所有交易資料(銷貨、進貨、批價)")};
    return captions;
}

// The time is written to the second, so 14:03:09 gives 140309; two calls within one second give
// the same path. Only the ending depends on the engine.
QString ClearingBackupPath(const QString& folder, const QDateTime& now, db::Engine engine)
{
    return QDir(folder).filePath(QStringLiteral("清除前備份-%1-%2%3")
                                     .arg(RocDateOf(now.date()), now.toString(QStringLiteral("HHmmss")),
                                          engine == db::Engine::SQLite ? QStringLiteral(".db") : QStringLiteral(".dump")));
}

void ClearDatabaseData(db::Connection& c, const db::ConnectionInfo& info, int scope, const QString& backup,
                       const MaintenanceProgress& progress)
{
    // Tested before the backup, so a wrong number costs no work and changes nothing.
    if (scope < 0 || scope >= kClearScopeCount) throw std::out_of_range("clearing scope " + std::to_string(scope));
    RefuseOtherWorkstations(c);
    // Runs before the transaction, so an exception from the backup leaves the data as it was. Its
    // percentages are squeezed into the first 80: 50 is reported as 40, and 99 as 79.
    BackupDatabase(c, info, backup, [&](int p, const QString& s) {
        if (progress) progress(p * 8 / 10, s);
    });
    if (progress) progress(80, QStringLiteral("清除資料"));
    db::Transaction tx(c);
    // Under the write lock: nobody has signed in since the backup began.
    RefuseOtherWorkstations(c);
    clearScope(c, scope);
    // Until this commit nothing of the clearing is final, so an exception in the middle of a scope
    // does not leave half of it committed.
    tx.commit();
    ReportFinished(progress);
}
