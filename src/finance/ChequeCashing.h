#pragma once
// The cheque cashing run: every received cheque (收款銷帳資料) and issued cheque (付款銷帳資料)
// with an amount, a due date on or before the cut-off and not yet cashed gets one transfer voucher
// dated the workstation's today, tagged "收兌" / "付兌" + its document number (1202 應收票據 to the
// receipt's account, 2203 應付票據 from the payment's account; 1102 when none), and is marked
// 已兌現 = "Y". The whole run is one transaction under the write lock: two workstations running at
// once never cash a cheque twice, and a failure leaves nothing cashed.
#include "db/Database.h"
#include <QString>

struct ChequeCashingResult {
    int cashed = 0;      // cheques cashed by this run
    int remaining = 0;   // cheques with an amount still not cashed (due later, or no due date)
};

// Refuses (RuleViolation) an empty cut-off ("請輸入「到期日」！"), one that is no date
// ("「到期日」日期輸入錯誤!") and one after the server's today ("「到期日」不可晚於今天!").
// A 6-digit date is read with a leading zero. Throws RuleViolation, db::Error.
ChequeCashingResult CashDueCheques(db::Connection& c, const QString& cutOff);

// The result message: "處理完畢，共 n 張支票兌現，剩餘 m 張支票未兌現!!".
QString ChequeCashingMessage(const ChequeCashingResult& r);
