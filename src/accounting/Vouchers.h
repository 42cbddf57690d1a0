#pragma once
// Vouchers: transfer vouchers (轉帳傳票作業 / 轉帳傳票作業明細), whose lines carry a debit and a
// credit side next to each other, and cash payment and cash receipt vouchers (現金支出資料 /
// 現金收入資料 with their lines), whose lines stand on one side against cash 1101 for the voucher's
// 合計. Every voucher balances: debits = credits, and a cash voucher's 合計 = the sum of its lines.
//
// Business documents keep their automatic transfer voucher through WriteAutomaticVoucher and
// RemoveAutomaticVoucher, inside their own save or delete:
//
//   AutomaticVoucher v{kVoucherTagSales, 出庫單號, storedNumber, 出庫日期, {}};
//   v.lines.push_back({{"1201", "應收帳款", total, "銷貨" + 出庫單號, text}, {"4101", "銷貨收入", net, ...}});
//   v.lines.push_back({{}, {"2301", "銷項稅額", tax, "銷貨" + 出庫單號, text}});
//   WriteAutomaticVoucher(c, v);          // joins the caller's open transaction
//
// Callers skip both when the switch 不要自動產生會計傳票 (login().switches.noAutoVoucher "1") is on.
#include "common/core/Document.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db { class Connection; }

// ---- automatic transfer vouchers ------------------------------------------------------------------

// The source tags: 單號 of an automatic voucher = tag + the source document's number.
inline const QString kVoucherTagSales = QStringLiteral("銷貨");          // 銷貨出庫資料.出庫單號
inline const QString kVoucherTagIntake = QStringLiteral("進料");         // 進料入庫資料.入庫單號
inline const QString kVoucherTagReceipt = QStringLiteral("收款");        // 收款銷帳資料.銷帳單號
inline const QString kVoucherTagPayment = QStringLiteral("付款");        // 付款銷帳資料.付款單號
inline const QString kVoucherTagReceiptCashed = QStringLiteral("收兌");  // 收款銷帳資料.銷帳單號
inline const QString kVoucherTagPaymentCashed = QStringLiteral("付兌");  // 付款銷帳資料.付款單號

// One side of a transfer voucher line. A side without an account and without an amount is empty.
struct TransferSide {
    QString account;     // 會計科目 of 會計科目資料
    QString name;        // 科目名稱; empty: the account's name in 會計科目資料
    double amount = 0;
    QString reference;   // 借方單號 / 貸方單號 (the voucher's 單號 for automatic vouchers)
    QString text;        // 說明 / 貸方說明
};

struct TransferLine {
    TransferSide debit, credit;
    int line = 0;   // the voucher line it was read from (a refusal's cursor goes there); 0: none
};

struct AutomaticVoucher {
    QString tag;            // one of the kVoucherTag... values
    QString number;         // the source document's number
    QString storedNumber;   // the document's number before this save when the save renumbers it; "" = number
    QString date;           // the voucher's DATE; a new voucher is numbered by this day (today when "")
    std::vector<TransferLine> lines;
};

// Replaces the voucher of a source document, in the caller's transaction (or its own when none is
// open), numbered under the write lock:
//   1. checks the lines before anything is written (RuleViolation, nothing written):
//        debits = credits                           "借貸不合不能儲存!"
//        a side with an account and amount 0         "金額不可為零!"
//        a side with an amount and no account        "科目不可為空白!"
//        an account that 會計科目資料 does not hold  "會計科目「<code>」不存在!"
//   2. the vouchers with 單號 = tag + storedNumber (or + number) are removed with their lines;
//   3. with lines: the voucher is written again under the ID of the first one removed (a voucher
//      keeps its number), or else under the next VoucherNumber of `date`; DATE = date, 單號 = tag +
//      number, not approved; lines NO 1, 2, ... as given. Without lines nothing is written.
//      A voucher kept under its ID is left where it already holds what steps 2 and 3 would write:
//      only its differing header, lines and surplus lines are written.
// Returns the voucher's ID, "" when no voucher was written. Throws RuleViolation, db::Error.
QString WriteAutomaticVoucher(db::Connection& c, const AutomaticVoucher& v);
// On a server, the months (會計科目月計) of vouchers dated `dates` and of those `storedDates` (a SELECT
// of their dates) gives, locked to the transaction's end: the month sums' triggers write a voucher's
// months a line at a time, so writers of one month's vouchers take their turn. After the vouchers'
// number series, before writing any voucher line or header.
void LockVoucherMonths(db::Connection& c, const QStringList& dates, const std::optional<db::Command>& storedDates = std::nullopt);

// The same for many vouchers in a few statements, as if each were written in turn (a new voucher is
// numbered after those before it); their IDs in order. Step 1 checks them all first.
// `ahead`: its reads, made before with a caller's others (below).
struct VoucherReadsAhead;
std::vector<QString> WriteAutomaticVouchers(db::Connection& c, const std::vector<AutomaticVoucher>& vouchers,
                                            const VoucherReadsAhead* ahead = nullptr);

// What WriteAutomaticVouchers reads before it writes, read ahead in the caller's round trip: the
// stored vouchers of the vouchers' sources (their tag, number and storedNumber), the accounts
// expected in their lines and the voucher series of the day expected to number the first. Only in
// the caller's transaction, under the write lock, with nothing written in between that they read.
// The writer takes them when they cover what it needs, and otherwise reads everything itself.
struct VoucherReadsAhead {
    // On a server it locks the vouchers' sources and series, ahead of `commands`.
    VoucherReadsAhead(db::Connection& c, const std::vector<AutomaticVoucher>& vouchers, const QStringList& accounts, const QString& seriesDate);
    std::vector<db::Command> commands;   // to send
    void take(std::vector<db::Rows> rows);   // what `commands` gave, in order

    QStringList sources, accounts;
    QString seriesDate;
    size_t storedReads = 0, accountReads = 0;
    std::vector<db::Rows> rows;
};

// The automatic vouchers of priced documents (billing, intake) rebuilt from their headers, which
// `headers` reads for the numbers put in its "IN (%1)": number, date, party name, 借方會計科目,
// 借方科目名稱, 貸方會計科目, 貸方科目名稱, 總計, 稅額, 稅後金額. The party's side takes 稅後金額, the
// other side 稅後金額 less 稅額 (a rounding difference of the lines stays there, so the voucher
// balances; left empty when that is 0) and `tax` 稅額 on the same side as the other; an empty
// account takes its default. A document that is gone or whose 稅後金額 is 0 has no voucher. `storedNumber`: see AutomaticVoucher.
// `alongside`: the caller's reads, sent with the headers' read; their rows are returned. `expected`:
// the date and accounts the caller expects the one header to give; the voucher's reads are then
// sent with the header's too (VoucherReadsAhead).
struct PricedVoucherExpected {
    QString date;
    QStringList accounts;
};
struct PricedVoucherRule {
    QString tag, headers;
    bool partyOnDebit = true;
    TransferSide debit, credit, tax;   // the default accounts and the tax account (account and name)
};
std::vector<db::Rows> WritePricedVouchers(db::Connection& c, const PricedVoucherRule& rule, const QStringList& numbers,
                                          const QString& storedNumber = {}, const std::vector<db::Command>& alongside = {},
                                          const std::optional<PricedVoucherExpected>& expected = std::nullopt);

// The vouchers of priced documents once their totals are settled: rebuilt by WritePricedVouchers;
// with the switch 不要自動產生會計傳票 on, left as they were, but those of the documents gone (a header
// deleted with its last line) go with them, as a document's own delete takes its voucher.
void SettlePricedVouchers(db::Connection& c, const PricedVoucherRule& rule, const QStringList& numbers);

// Removes the vouchers with 單號 = tag + number and their lines (the caller's transaction, or its own).
void RemoveAutomaticVoucher(db::Connection& c, const QString& tag, const QString& number);

// The write that moves the vouchers with 單號 = tag + from to tag + to, for a renumbered document
// whose voucher is not rebuilt, to send with the document's other writes.
db::Command RenumberAutomaticVoucher(const QString& tag, const QString& from, const QString& to);

// The ID of the voucher with 單號 = tag + number (the lowest when several carry it); "" when none.
QString FindAutomaticVoucher(db::Connection& c, const QString& tag, const QString& number);
// The same as a read to send with others, and the ID from its rows.
db::Command AutomaticVoucherRead(db::Engine e, const QString& tag, const QString& number);
QString AutomaticVoucherOf(const db::Rows& rows);

// The checks of step 1 above on a voucher's lines; throws RuleViolation.
void CheckTransferLines(db::Connection& c, const std::vector<TransferLine>& lines);

// ---- transfer vouchers as documents ---------------------------------------------------------------

// 轉帳傳票作業 / 轉帳傳票作業明細: number ID (RocDate + 4-digit serial of the voucher's DATE, today
// when DATE is empty), date DATE, lines by NO. The window writes DATE and 審單; 單號 stays as stored.
// The save refuses a DATE that is not empty and not a day ("「日期」日期輸入錯誤!") and what
// CheckTransferLines refuses.
const DocumentType& TransferVoucherType();

// The lines of a transfer voucher document.
std::vector<TransferLine> TransferLinesOf(const DocumentModel& doc);

// The pre-save check of a transfer voucher document (what the save would refuse), read-only.
void CheckTransferVoucher(db::Connection& c, const DocumentModel& doc);

// Deletes the voucher with its lines in one transaction; a voucher tagged 收兌 or 付兌 gives its
// cheque back to the next cashing run (已兌現 "N" on the receipt or payment named in its 單號).
// RuleViolation when the voucher no longer exists.
void RemoveTransferVoucher(db::Connection& c, const QString& id);

// ---- cash vouchers ---------------------------------------------------------------------------------

enum class CashVoucherKind { Payment, Receipt };

// 現金支出資料 / 現金支出明細 or 現金收入資料 / 現金收入明細: number 傳票單號 (the same form as a
// transfer voucher's ID, its own series per table), date 異動日期, lines by 序. The save refuses a
// date that is not empty and not a day ("「日期」輸入錯誤!"), a line of amount 0 ("金額不可為零!"),
// a line without an account ("科目不可為空白!"), an account 會計科目資料 does not hold
// ("會計科目「<code>」不存在!") and a 合計 other than the sum of the lines ("借貸不合不能儲存!").
const DocumentType& CashVoucherType(CashVoucherKind kind);

// The pre-save check of a cash voucher document, read-only.
void CheckCashVoucher(db::Connection& c, const DocumentModel& doc);

// ---- approval ----------------------------------------------------------------------------------------

// The refusal of a voucher approved (審單 "V"): it is neither saved nor deleted.
inline const QString kApprovedVoucherText = QStringLiteral("此筆資料已審單, 故無法「修改」或「刪除」!");
// A document choice of a voucher window's save: the 審單 shown ("V" or ""). A stored voucher shown
// unapproved and approved since (by the batch approval) is then refused by the save
// (kApprovedVoucherText, "錯誤"); a save without the choice is not asked.
inline const QString kApprovalShownChoice = QStringLiteral("審單_顯示");
// The same for a delete, inside the caller's transaction: refuses the stored voucher `number` of
// `type` when it is approved and was not shown so.
void RefuseApprovedSinceShown(db::Connection& c, const DocumentType& type, const QString& number, bool approvedWhenShown);

// Sets 審單 "V" on every transfer, cash receipt and cash payment voucher whose month (the first five
// characters of its date) lies between the two RocMonths, both included; one transaction.
// RuleViolation "「年月」日期輸入錯誤！" when a month is no month.
void ApproveVouchers(db::Connection& c, const QString& fromMonth, const QString& toMonth);
