/*
 * Cashes the cheques due by a cut-off date, received and issued alike, and reports how many were
 * cashed and how many stay open. CashDueCheques checks the date first, then runs cashSide for each
 * of the two cheque tables, which writes one voucher per cheque and then marks it. ChequeSide
 * describes what differs between the tables, so both go through the same code. Everything happens
 * in one transaction, committed only after both sides and the final count have succeeded.
 */
#include "db/Table.h"
#include "finance/ChequeCashing.h"
#include "accounting/Vouchers.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"

namespace {

// One cheque table and how to read it. The names go into the SQL as text, so they must be
// constants of the program and never input. `party` is the join column and has to carry the same
// name in the cheque table and in `partyTable`.
struct ChequeSide {
    const char* table;
    const char* number;
    const char* party;
    const char* partyTable;
    const char* partyName;
    QString tag;
    // True when the cheque was received from a customer, false when issued to a vendor; it decides
    // which account is debited.
    bool received;
};

RuleViolation cutOffRefusal(const char* text, const char* title)
{
    return RuleViolation(Utf8(text), Utf8(title), RuleViolation::Icon::Exclamation);
}

// Due dates are compared as text, which follows the calendar only when the widths are equal.
// "990131" therefore becomes "0990131"; unpadded, it would sort after "1130510".
QString normalCutOff(const QString& typed)
{
    QString cut = typed.trimmed();
    if (cut.isEmpty()) throw cutOffRefusal("請輸入「到期日」！", "訊息");
    if (cut.size() == 6) cut.prepend(QLatin1Char('0'));
    // Compared with the stored 7-character due dates: a full date only.
    if (cut.size() != 7 || CheckRocDate(cut) == 9) throw cutOffRefusal("「到期日」日期輸入錯誤!", "錯誤");
    return cut;
}

int cashSide(db::Connection& c, const db::WrittenTables<ChequeSide>& sides, const ChequeSide& s, const QString& cutOff,
             const QString& today)
{
    // The LEFT JOIN keeps a cheque whose party has no master row; its voucher text then simply
    // lacks the name. The join must find at most one party row, since each row returned is posted
    // as a cheque of its own.
    const db::Rows due = c.query(Utf8("SELECT t.%1, t.支票金額, t.支票號碼, t.會計科目代號, p.%4 FROM %2 t "
                                    "LEFT JOIN %3 p ON p.%5 = t.%5 "
                                    "WHERE COALESCE(t.支票金額, 0) <> 0 AND TRIM(COALESCE(t.到期日, '')) <> '' AND TRIM(t.到期日) <= ? "
                                    "AND TRIM(COALESCE(t.已兌現, '')) <> 'Y' ORDER BY t.%1")
                                     .arg(Utf8(s.number), Utf8(s.table), Utf8(s.partyTable), Utf8(s.partyName), Utf8(s.party)),
                                 {cutOff});
    for (const db::Row& r : due) {
        const QString number = r.text(0).trimmed();
        const double amount = r.number(1);
        const QString account = r.text(3).trimmed().isEmpty() ? Utf8("1102") : r.text(3).trimmed();
        const QString text = r.text(4).trimmed() + Utf8("兌現 ( ") + r.text(2).trimmed() + Utf8(" ) ");
        const QString reference = s.tag + number;
        // Cashing clears the note against the cash account. A received cheque of 5000 debits the
        // account and credits 1202 with 5000; an issued one debits 2203 and credits the account.
        TransferLine line;
        if (s.received) {
            line.debit = {account, {}, amount, reference, text};
            line.credit = {Utf8("1202"), Utf8("應收票據"), amount, reference, text};
        } else {
            line.debit = {Utf8("2203"), Utf8("應付票據"), amount, reference, text};
            line.credit = {account, {}, amount, reference, text};
        }
        try {
            WriteAutomaticVoucher(c, AutomaticVoucher{s.tag, number, {}, today, {line}});
        } catch (const RuleViolation& v) {
            // Adds which cheque failed, keeping title and icon. The exception goes on to leave
            // CashDueCheques before its commit, so one refused voucher undoes the whole run.
            throw RuleViolation(Utf8("%1「%2」: %3").arg(Utf8(s.number), number, v.text()), v.title(), v.icon());
        }
        c.exec(Utf8("UPDATE %1 SET 已兌現 = 'Y' WHERE %2 = ?").arg(sides(s.table), Utf8(s.number)), {number});
    }
    return int(due.size());
}

int uncashed(db::Connection& c, const char* table)
{
    return int(db::jetVal(c.scalar(
        Utf8("SELECT COUNT(*) FROM %1 WHERE COALESCE(支票金額, 0) <> 0 AND TRIM(COALESCE(已兌現, '')) <> 'Y'").arg(Utf8(table)))));
}

} // namespace

ChequeCashingResult CashDueCheques(db::Connection& c, const QString& typed)
{
    const QString cutOff = normalCutOff(typed);
    // A plain text comparison, valid because normalCutOff has padded the date to seven characters.
    if (cutOff > RocDateOf(c.serverToday())) throw cutOffRefusal("「到期日」不可晚於今天!", "錯誤");
    // The vouchers are dated and numbered by the day of the run as this workstation has it.
    const QString today = TodayRocDate();
    const db::WrittenTables<ChequeSide> sides = {
        {"收款銷帳資料", "銷帳單號", "客戶代號", "客戶資料", "客戶簡稱", kVoucherTagReceiptCashed, true},
        {"付款銷帳資料", "付款單號", "廠商代號", "廠商資料", "廠商簡稱", kVoucherTagPaymentCashed, false},
    };
    ChequeCashingResult result;
    db::Transaction tx(c);
    for (const ChequeSide& s : sides) result.cashed += cashSide(c, sides, s, cutOff, today);
    // Counted after the marking and inside the same transaction, so the cheques just cashed are no
    // longer included: 10 open before and 4 cashed give 6.
    result.remaining = uncashed(c, "收款銷帳資料") + uncashed(c, "付款銷帳資料");
    tx.commit();
    return result;
}

QString ChequeCashingMessage(const ChequeCashingResult& r)
{
    return Utf8("處理完畢，共 %1 張支票兌現，剩餘 %2 張支票未兌現!!").arg(r.cashed).arg(r.remaining);
}
