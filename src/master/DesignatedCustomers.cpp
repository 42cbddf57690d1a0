/*
 * Checks, saves and searches the parties in 指送客戶資料, a table with its own codes.
 * WriteDesignatedCustomer does not run the check itself, so a caller must call
 * CheckDesignatedCustomer first. HasDesignatedCustomerLookalike only answers a question and
 * refuses nothing.
 */
#include "master/DesignatedCustomers.h"
#include "common/core/Text.h"
#include "common/core/Numbering.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Table.h"
#include "master/PartyRules.h"
#include "master/Phrases.h"
#include <utility>

namespace {

const QString kDesignatedTable = QStringLiteral("指送客戶資料");
const QString kDesignatedKey = QStringLiteral("客戶代號");

} // namespace

QString ProposeDesignatedCustomerCode(db::Connection& c)
{
    bool found = false;
    // `found` tells an empty table from one with a highest code; only the latter has a code to
    // count on from.
    const QString highest = HighestKey(c, kDesignatedTable, kDesignatedKey, &found);
    return found ? NextMasterCode(highest) : QString();
}

void CheckDesignatedCustomer(Record& r)
{
    const QString date = r.text(QStringLiteral("建檔日期")).trimmed();
    // "991231" becomes "0991231"; a date of another length is left as it is for the check below.
    if (date.size() == 6) r.set(QStringLiteral("建檔日期"), QStringLiteral("0") + date);
    // Done before the checks, so the dropped code stays dropped in `r` even when one of them
    // throws.
    if (r.text(QStringLiteral("業務員名稱")).trimmed().isEmpty()) r.set(QStringLiteral("業務員代號"), QString());
    CheckRequired(db::table(kDesignatedTable), r, {kDesignatedKey, QStringLiteral("客戶簡稱"), QStringLiteral("客戶全銜")});
    if (CheckRocDate(r.text(QStringLiteral("建檔日期")).trimmed()) != 0)
        throw FieldRuleViolation(QStringLiteral("「建檔日期」日期輸入錯誤!"), QStringLiteral("建檔日期"), QStringLiteral("錯誤"),
                                 RuleViolation::Icon::Exclamation);
}

bool HasDesignatedCustomerLookalike(db::Connection& c, const Record& r)
{
    const char* const columns[] = {"客戶簡稱", "電話1", "電話2", "傳真號碼", "統一編號"};
    // One query for each column, ending at the first match, so a shared phone number alone is
    // enough for true.
    for (const char* column : columns) {
        const QString name = QString::fromUtf8(column);
        const QString value = r.text(name).trimmed();
        // The short name is always compared (the save has refused a blank one).
        if (value.isEmpty() && name != QStringLiteral("客戶簡稱")) continue;
        if (!c.query(QStringLiteral("SELECT 1 FROM 指送客戶資料 WHERE %1 = ? LIMIT 1").arg(db::sqlName(name)), {value}).empty())
            return true;
    }
    return false;
}

void WriteDesignatedCustomer(db::Connection& c, const Record& r, const QString& oldCode)
{
    WriteExistingRecord(c, db::table(kDesignatedTable), r, oldCode);
}

QString FindDesignatedCustomer(db::Connection& c, const QString& shortName, const QString& code)
{
    return FindPartyExactly(c, QStringLiteral("指送客戶資料"), QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), shortName, code);
}

QStringList DesignatedCustomerGrades(db::Connection& c) { return PhraseTexts(c, QStringLiteral("08-客戶等級")); }

// Returns the statement and its parameters for the caller to run; the two belong together, as the
// parameters fill the placeholders in order.
DesignatedCustomerSelection DesignatedCustomerRoster(const QString& from, const QString& to, const QString& salesman)
{
    // As the customer roster: an empty salesman filter passes every party, one without a salesman too.
    RosterQuery q = PartyRosterQuery(kDesignatedTable, kDesignatedKey, from, to,
                                     {QStringLiteral("業務員代號"), QStringLiteral("業務員名稱")}, salesman.trimmed());
    return {std::move(q.sql), std::move(q.params)};
}
