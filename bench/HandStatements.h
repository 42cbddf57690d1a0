#pragma once
// The billing statements laid out by hand: the lines as the hand-written side read them, cut into
// pages of positioned texts and rules (the program's page model) with no layout engine between,
// one statement per customer and billing month on pages of its own, as the program's default
// layout prints it (令重／磅價, larger description, reduced spacing): its heading on every page, its
// lines' texts, a rule under each sales document, its footer with the lines' sums, the earlier open
// amount and the invoice.
#include "RawDb.h"
#include "report/Report.h"
#include <map>
#include <vector>

namespace bench {

struct HandStatementSheet {
    QString remarks[3];                       // 請款備註預設
    QString company, address, phone, fax;     // 公司基本資料
};

// `lines`: the columns of the hand-written side's statement (出庫單號, 序, 請款年月, 客戶代號, 客戶全銜,
// 銷貨日期, 銷貨單號, 單別, 紙品名稱, 廠牌, 基重, 長, 寬, 令重, 令, 張, 單位, 計價單位, 折扣前單價, 單價, 磅價,
// 折扣, 令價加價, 磅價加價, 絲向, 小計, 稅額, 合計, 說明, 廠商簡稱, 業務員名稱, 通訊地址, 電話1, 傳真號碼, 聯絡人,
// 統一編號, 收款方式, 稅率別, 發票稅率, 現金折扣) in the statements' order; `prior`: 客戶代號, 請款年月 and the
// open amount; `invoices`: 客戶代號, 請款年月, 發票號碼, 說明 in that order. Returns the pages.
std::vector<report::Page> LayStatementsByHand(const RawDb::Cells& lines, const HandStatementSheet& sheet, const RawDb::Cells& prior,
                                              const RawDb::Cells& invoices);

} // namespace bench
