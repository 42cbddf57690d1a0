/*
 * Keeps three code-keyed tables through read, write and remove functions that work on the caller's
 * connection and hold no state between calls. Reads return nullopt for an unknown code; writes and
 * removes open their own transaction, so a throw before the commit leaves the tables as they were.
 * Accounts carry more rules than classes and summaries: other tables store copies of an account's
 * code and name, so an edit is carried into them and a removal first looks for voucher lines.
 * Proposed codes come from the highest stored key and are not reserved, so the later insert still
 * decides who gets a code.
 */
#include "accounting/Accounts.h"
#include "common/core/Numbering.h"
#include "common/core/RuleViolation.h"
#include "db/Database.h"
#include <stdexcept>

const QStringList& FixedAccountCodes()
{
    // Built once, at the first call; callers share a reference to this one list for the life of
    // the program.
    static const QStringList codes = {QStringLiteral("1101"), QStringLiteral("4101"), QStringLiteral("3211"),
                                      QStringLiteral("3213"), QStringLiteral("4102"), QStringLiteral("5201"),
                                      QStringLiteral("5202"), QStringLiteral("5203")};
    return codes;
}

// Compared as whole text after trimming: " 1101 " is fixed, "11011" is not.
bool IsFixedAccount(const QString& code) { return FixedAccountCodes().contains(code.trimmed()); }

// ---- accounts -------------------------------------------------------------------------------------

namespace {
// One entry for each code column, so a table with a debit and a credit side appears twice and a
// row changes only on the side that names the account. A column left out here would keep the old
// code after an account is renumbered.
const db::WrittenTables<AccountColumn> kAccountColumns = {
    {"轉帳傳票作業明細", "借方代號", "借方科目"},   {"轉帳傳票作業明細", "貸方代號", "貸方科目"},
    {"現金收入明細", "會計科目", "科目名稱"},       {"現金支出明細", "會計科目", "科目名稱"},
    {"銷貨出庫資料", "借方會計科目", "借方科目名稱"}, {"銷貨出庫資料", "貸方會計科目", "貸方科目名稱"},
    {"進料入庫資料", "借方會計科目", "借方科目名稱"}, {"進料入庫資料", "貸方會計科目", "貸方科目名稱"},
    {"收款銷帳資料", "會計科目代號", nullptr},       {"收款銷帳資料", "支票會計科目", "支票科目名稱"},
    {"收款銷帳資料", "現金會計科目", "現金科目名稱"}, {"收款銷帳資料", "折讓會計科目", "折讓科目名稱"},
    {"收款銷帳資料", "貸方會計科目", "貸方科目名稱"}, {"付款銷帳資料", "會計科目代號", nullptr},
    {"付款銷帳資料", "借方會計科目", "借方科目名稱"}, {"付款銷帳資料", "支票會計科目", "支票科目名稱"},
    {"付款銷帳資料", "現金會計科目", "現金科目名稱"}, {"付款銷帳資料", "折讓會計科目", "折讓科目名稱"},
    {"票據代收資料", "會計科目代號", nullptr},       {"銀行資料", "會計科目代號", nullptr},
};
} // namespace

const db::WrittenTables<AccountColumn>& AccountColumns() { return kAccountColumns; }

std::optional<AccountRecord> ReadAccount(db::Connection& c, const QString& code)
{
    // The column order of this SELECT is what text(0) to text(4) rely on below.
    const db::Rows rows = c.query(QStringLiteral("SELECT 會計科目, 科目名稱, 分類代號, 科目分類, 借貸 FROM 會計科目資料 "
                                                 "WHERE 會計科目 = ?"),
                                  {code.trimmed()});
    if (rows.empty()) return std::nullopt;
    const db::Row& r = rows.front();
    return AccountRecord{r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed(), r.text(3).trimmed(),
                         r.text(4).trimmed()};
}

// Renumbering 1105 to 1106 moves the references first, then the account's own row. If 1106 is
// already taken, that last update fails on the unique key, and only the missing commit keeps the
// entries of the two accounts from being merged.
void WriteAccount(db::Connection& c, const AccountRecord& r, const QString& oldCode)
{
    // Trimmed before the test below, so an old code of blanks alone also means a new account.
    const QString code = r.code.trimmed(), name = r.name.trimmed(), old = oldCode.trimmed();
    const db::Params values{code, name, r.classCode.trimmed(), r.className.trimmed(), r.side.trimmed()};
    db::Transaction tx(c);
    if (old.isEmpty()) {
        c.exec(QStringLiteral("INSERT INTO 會計科目資料 (會計科目, 科目名稱, 分類代號, 科目分類, 借貸) VALUES (?, ?, ?, ?, ?)"),
               values);
    } else {
        if (IsFixedAccount(old)) throw RuleViolation(QStringLiteral("固定科目不可修改!"), QStringLiteral("錯誤"));
        // Runs even when the code stays the same, since a changed name has to reach the stored
        // copies too.
        for (const AccountColumn& a : kAccountColumns) {
            const QString table = kAccountColumns(a.table);
            if (a.nameColumn)
                c.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ?")
                           .arg(table, QString::fromUtf8(a.codeColumn), QString::fromUtf8(a.nameColumn)),
                       {code, name, old});
            else
                c.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, QString::fromUtf8(a.codeColumn)),
                       {code, old});
        }
        // The five new values fill the SET list in order; the old code becomes the sixth value,
        // for the WHERE.
        db::Params update = values;
        update.push_back(old);
        // An account another workstation deleted meanwhile: nothing is renamed and nothing stored.
        if (c.exec(QStringLiteral("UPDATE 會計科目資料 SET 會計科目 = ?, 科目名稱 = ?, 分類代號 = ?, 科目分類 = ?, 借貸 = ? "
                                  "WHERE 會計科目 = ?"),
                   update) == 0)
            throw std::runtime_error(QStringLiteral("會計科目「%1」的資料已不存在(可能已被其他工作站刪除), 無法更新!").arg(old).toStdString());
    }
    tx.commit();
}

void RemoveAccount(db::Connection& c, const QString& code)
{
    if (IsFixedAccount(code)) throw RuleViolation(QStringLiteral("固定科目不可刪除!"), QStringLiteral("錯誤"));
    // The voucher lines whose entries the ledgers and statements sum by the account: an account
    // they name stays, or its balance would drop out of the statements.
    static const struct {
        const char* table;
        const char* column;
        const char* feature;
    } kEntries[] = {
        {"轉帳傳票作業明細", "借方代號", "『傳票輸入作業』"}, {"轉帳傳票作業明細", "貸方代號", "『傳票輸入作業』"},
        {"現金收入明細", "會計科目", "『現金收入傳票』"},     {"現金支出明細", "會計科目", "『現金支出傳票』"},
    };
    const QString key = code.trimmed();
    db::Transaction tx(c);
    // The first column with a hit ends the removal and puts its feature into the message; one row
    // is enough to know, hence LIMIT 1.
    for (const auto& e : kEntries)
        if (!c.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(QString::fromUtf8(e.table), QString::fromUtf8(e.column)), {key})
                 .empty())
            throw RuleViolation(QString::fromUtf8(e.feature) + QStringLiteral("中\r\n包含此筆相關資料, 故無法刪除資料!"),
                                QStringLiteral("刪除警告"), RuleViolation::Icon::Exclamation);
    c.exec(QStringLiteral("DELETE FROM 會計科目資料 WHERE 會計科目 = ?"), {key});
    tx.commit();
}

QString ProposeAccountCode(db::Connection& c)
{
    // Separates an empty chart from a stored key, so the starting code is proposed only when there
    // are no rows.
    bool found = false;
    const QString highest = HighestKey(c, QStringLiteral("會計科目資料"), QStringLiteral("會計科目"), &found);
    return found ? NextMasterCode(highest) : QStringLiteral("0001");
}

// ---- account classes ----------------------------------------------------------------------------

std::optional<AccountClassRecord> ReadAccountClass(db::Connection& c, const QString& code)
{
    const db::Rows rows =
        c.query(QStringLiteral("SELECT 分類代號, 分類說明 FROM 科目分類資料 WHERE 分類代號 = ?"), {code.trimmed()});
    if (rows.empty()) return std::nullopt;
    return AccountClassRecord{rows.front().text(0).trimmed(), rows.front().text(1).trimmed()};
}

// Replaces the row instead of updating it. The count of deleted rows is not looked at, so a class
// that has vanished meanwhile is simply inserted again, unlike an account, whose edit then fails.
void WriteAccountClass(db::Connection& c, const AccountClassRecord& r, const QString& oldCode)
{
    db::Transaction tx(c);
    // Has to come before the insert: a class saved under its unchanged code would otherwise
    // collide with the row it replaces.
    if (!oldCode.trimmed().isEmpty())
        c.exec(QStringLiteral("DELETE FROM 科目分類資料 WHERE 分類代號 = ?"), {oldCode.trimmed()});
    c.exec(QStringLiteral("INSERT INTO 科目分類資料 (分類代號, 分類說明) VALUES (?, ?)"),
           {r.code.trimmed(), r.description.trimmed()});
    tx.commit();
}

void RemoveAccountClass(db::Connection& c, const QString& code)
{
    db::Transaction tx(c);
    c.exec(QStringLiteral("DELETE FROM 科目分類資料 WHERE 分類代號 = ?"), {code.trimmed()});
    tx.commit();
}

// ---- voucher summaries --------------------------------------------------------------------------

std::optional<SummaryRecord> ReadSummary(db::Connection& c, const QString& code)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT 代號, 摘要說明, 備註 FROM 摘要資料 WHERE 代號 = ?"), {code.trimmed()});
    if (rows.empty()) return std::nullopt;
    const db::Row& r = rows.front();
    return SummaryRecord{r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed()};
}

void WriteSummary(db::Connection& c, const SummaryRecord& r, const QString& oldCode)
{
    db::Transaction tx(c);
    // If the new code belongs to another summary, the insert below throws and this delete is never
    // committed, so the edited row survives.
    if (!oldCode.trimmed().isEmpty()) c.exec(QStringLiteral("DELETE FROM 摘要資料 WHERE 代號 = ?"), {oldCode.trimmed()});
    c.exec(QStringLiteral("INSERT INTO 摘要資料 (代號, 摘要說明, 備註) VALUES (?, ?, ?)"),
           {r.code.trimmed(), r.text.trimmed(), r.remark.trimmed()});
    tx.commit();
}

void RemoveSummary(db::Connection& c, const QString& code)
{
    db::Transaction tx(c);
    c.exec(QStringLiteral("DELETE FROM 摘要資料 WHERE 代號 = ?"), {code.trimmed()});
    tx.commit();
}

QString ProposeSummaryCode(db::Connection& c)
{
    bool found = false;
    const QString highest = HighestKey(c, QStringLiteral("摘要資料"), QStringLiteral("代號"), &found);
    return found ? NextMasterCode(highest) : QStringLiteral("00001");
}
