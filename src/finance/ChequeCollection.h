#pragma once
// Cheque collection slips (票據代收資料 / 票據代收明細): customers' cheques (one per receipt of
// 收款銷帳資料, by 銷帳單號) handed to one of the company's banks. A saved slip links each of its
// receipts (收款銷帳資料.代收單號) and sets their deposit bank (入帳銀行) to the slip's bank; an edit
// first unlinks the stored ones, a delete unlinks them. A cheque stands on one slip at most.
#include "common/core/Document.h"
#include "common/core/ListQuery.h"
#include <optional>

class CollectionSlipType : public DocumentType {
public:
    CollectionSlipType();
    void reverse(db::Connection& c, const QString& number) const override;
    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void post(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
};
const CollectionSlipType& CollectionSlip();

// The cheques that can go on a slip (票據代收查詢): on no slip, an amount above 0, a due date, not
// cashed; by deposit bank, due date, receipt. Columns 銷帳單號, 客戶代號, 客戶簡稱, 票據銀行, 支票金額,
// 支票號碼, 到期日, 天數, 入帳銀行. Throws db::Error.
db::Rows ReadCandidateCheques(db::Connection& c);
// The same cheques a page at a time: at most `count`, those after the cheque `after` (a row of an
// earlier page) in that order, or from the first when none. Reading on until a page comes short
// gives ReadCandidateCheques's rows. Throws db::Error.
db::Rows ReadCandidateCheques(db::Connection& c, int count, const std::optional<db::Row>& after = std::nullopt);
// Its statement, for a read sent with others.
db::Command CandidateChequesRead(int count, const std::optional<db::Row>& after = std::nullopt);
// The same cheques for the picker, the receipts of `exclude` left out: 銷帳單號, 客戶, 票據銀行,
// 支票金額, 支票號碼, 到期日, 入帳銀行. Throws db::Error.
db::Rows ReadPickableCheques(db::Connection& c, const QStringList& exclude);
// The same as a statement: the picker shows the first rows at once and reads on as the user scrolls.
ListQuery PickableChequeList(const QStringList& exclude);
// The company bank a slip's text names: 銀行代號 or 銀行名稱 equal to it, the lowest code first;
// 銀行代號, 銀行名稱, 帳號, 會計科目代號 trimmed. Throws db::Error.
std::optional<QStringList> FindSlipBank(db::Connection& c, const QString& text);
// The account whose 會計科目 or 科目名稱 equals `text`, the lowest code first: {code, name} trimmed.
// Throws db::Error.
std::optional<std::pair<QString, QString>> FindSlipAccount(db::Connection& c, const QString& text);
// Its statement, for a read sent with others, and the account its rows give.
db::Command SlipAccountRead(const QString& text);
std::optional<std::pair<QString, QString>> SlipAccountOf(const db::Rows& rows);
// One receipt's cheque as ReadCandidateCheques gives it, on a slip or not; none when it has no
// amount or due date any more, or was cashed. Throws db::Error.
std::optional<db::Row> ReadChequeOfReceipt(db::Connection& c, const QString& receipt);
