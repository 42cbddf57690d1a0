#include "sales/ReceiptDocument.h"
#include "accounting/Vouchers.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "db/Table.h"
#include <cmath>

namespace {

QString rd(const char* s) { return QString::fromUtf8(s); }

void refuseReceipt(const QString& text, const QString& title = rd("錯誤"), RuleViolation::Icon icon = RuleViolation::Icon::Exclamation)
{
    throw RuleViolation(text, title, icon);
}

QString checkedReceiptDate(const DocumentModel& doc)
{
    const QString date = doc.text(rd("日期"));
    if (date.isEmpty()) refuseReceipt(rd("「客戶」、「日期」欄位不可為空白!"), rd("錯誤"), RuleViolation::Icon::Stop);
    if (CheckRocDate(date) == 9) refuseReceipt(rd("「日期」日期輸入錯誤!"));
    return date;
}

// A cheque on a collection document or cashed belongs to those documents now.
void refuseLocked(db::Connection& c, const QString& number)
{
    const db::Rows rows = c.query(rd("SELECT 代收單號, 已兌現 FROM 收款銷帳資料 WHERE 銷帳單號 = ?"), {number});
    if (rows.empty()) return;
    if (!rows.front().text(0).trimmed().isEmpty())
        refuseReceipt(rd("此筆資料已代收，故無法「修改」或「刪除」!"), rd("警告"));
    if (rows.front().text(1).trimmed() == rd("Y")) refuseReceipt(rd("此筆資料已兌現, 故無法「修改」或「刪除」!"), rd("警告"));
}

// Adds (sign 1) or takes back (-1) what the receipt's stored lines wrote off on their priced lines.
void moveReceived(db::Connection& c, const QString& number, int sign)
{
    const QString match = rd("FROM 收款銷帳明細 r WHERE r.銷帳單號 = ? AND r.單號 = 銷貨出庫明細.銷貨單號 "
                             "AND r.出庫單號 = 銷貨出庫明細.出庫單號 AND r.銷貨序 = 銷貨出庫明細.銷貨序");
    c.exec(rd("UPDATE 銷貨出庫明細 SET 已收金額 = COALESCE(已收金額, 0) + ? * (SELECT COALESCE(SUM(COALESCE(r.原本次沖帳, 0) + "
              "COALESCE(r.原折讓金額, 0) + COALESCE(r.原折讓稅額, 0)), 0) %1) WHERE EXISTS (SELECT 1 %1)")
               .arg(match),
           {sign, number, number});
}

void rememberBank(db::Connection& c, const DocumentModel& doc)
{
    const QString bank = doc.text(rd("票據銀行")), account = doc.text(rd("發票人帳號")), customer = doc.text(rd("客戶代號"));
    if (bank.isEmpty() && account.isEmpty()) return;
    if (!c.query(rd("SELECT 1 FROM 客戶銀行明細 WHERE 客戶代號 = ? AND COALESCE(銀行, '') = ? AND COALESCE(帳號, '') = ?"),
                 {customer, bank, account})
             .empty())
        return;
    const int next = int(db::jetVal(c.scalar(rd("SELECT COALESCE(MAX(序), 0) FROM 客戶銀行明細 WHERE 客戶代號 = ?"), {customer}))) + 1;
    c.exec(rd("INSERT INTO 客戶銀行明細 (客戶代號, 序, 銀行, 帳號, 往來狀況) VALUES (?, ?, ?, ?, '')"), {customer, next, bank, account});
}

void writeReceiptVoucher(db::Connection& c, const DocumentModel& doc, const QString& number)
{
    const db::Row h = c.query(rd("SELECT COALESCE(現金, 0), COALESCE(支票金額, 0), 支票會計科目, 支票科目名稱, 現金會計科目, 現金科目名稱, "
                                 "折讓會計科目, 折讓科目名稱, 貸方會計科目, 貸方科目名稱, 日期, "
                                 "(SELECT COALESCE(SUM(COALESCE(折讓金額, 0)), 0) FROM 收款銷帳明細 WHERE 銷帳單號 = ?), "
                                 "(SELECT COALESCE(SUM(COALESCE(折讓稅額, 0)), 0) FROM 收款銷帳明細 WHERE 銷帳單號 = ?), "
                                 "(SELECT k.客戶簡稱 FROM 客戶資料 k WHERE k.客戶代號 = 收款銷帳資料.客戶代號) "
                                 "FROM 收款銷帳資料 WHERE 銷帳單號 = ?"),
                              {number, number, number})
                          .front();
    const QString reference = kVoucherTagReceipt + number;
    const QString text = h.text(13).trimmed() + rd(",") + number;
    std::vector<TransferSide> debits;
    auto debit = [&](double amount, const QString& account, const QString& name) {
        if (amount != 0) debits.push_back({account.trimmed(), name.trimmed(), amount, reference, text});
    };
    debit(h.number(0), h.text(4), h.text(5));
    debit(h.number(1), h.text(2), h.text(3));
    debit(h.number(11), h.text(6), h.text(7));
    debit(h.number(12), rd("2301"), rd("銷項稅額"));
    double credit = 0;
    for (const TransferSide& d : debits) credit += d.amount;
    AutomaticVoucher v{kVoucherTagReceipt, number, doc.storedNumber(), h.text(10).trimmed(), {}};
    if (credit != 0)
        for (const TransferSide& d : debits)
            v.lines.push_back({d, v.lines.empty() ? TransferSide{h.text(8).trimmed(), h.text(9).trimmed(), credit, reference, text}
                                                  : TransferSide{}});
    WriteAutomaticVoucher(c, v);
}

} // namespace

ReceiptDocumentType::ReceiptDocumentType() : DocumentType(db::table(rd("收款銷帳資料")), db::table(rd("收款銷帳明細")))
{
    numberColumn = rd("銷帳單號");
    dateColumn = rd("日期");
    series = kDailySerial;
    for (const db::Column& col : headerTable.columns)
        if (col.qname() != rd("已兌現") && col.qname() != rd("代收單號")) headerColumns << col.qname();
    for (const db::Column& col : lineTable.columns)
        if (!col.qname().startsWith(rd("原"))) lineColumns << col.qname();
}

QString ReceiptDocumentType::newNumber(db::Connection& c, const DocumentModel& doc) const
{
    return NextSerialNumber(c, headerTable.qname(), numberColumn, series, checkedReceiptDate(doc));
}

void ReceiptDocumentType::deleteGuard(db::Connection& c, const QString& number) const { refuseLocked(c, number); }

void ReceiptDocumentType::reverse(db::Connection& c, const QString& number) const { moveReceived(c, number, -1); }

void ReceiptDocumentType::removeOwned(db::Connection& c, const QString& number) const
{
    RemoveAutomaticVoucher(c, kVoucherTagReceipt, number);
}

void ReceiptDocumentType::check(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    if (!doc.isNew()) refuseLocked(c, doc.storedNumber());
    const QString customer = doc.text(rd("客戶代號"));
    if (customer.isEmpty() || c.query(rd("SELECT 1 FROM 客戶資料 WHERE 客戶代號 = ?"), {customer}).empty())
        refuseReceipt(rd("「客戶」、「日期」欄位不可為空白!"), rd("錯誤"), RuleViolation::Icon::Stop);
    checkedReceiptDate(doc);
    if (CheckRocDate(doc.text(rd("到期日"))) == 9) refuseReceipt(rd("「到期日」日期輸入錯誤!"));
    double booked = 0;
    for (const DocumentLine& l : doc.lines()) booked += l.amount(rd("本次沖帳")) + l.amount(rd("折讓金額")) + l.amount(rd("折讓稅額"));
    if (std::fabs(booked) < 0.005) refuseReceipt(rd("至少要有一筆銷帳資料才可儲存!"), rd("警告"));
    if (number != doc.storedNumber() && StoredHeader(c, *this, number))
        refuseReceipt(rd("銷帳單號重複!"), rd("錯誤"), RuleViolation::Icon::Stop);
}

void ReceiptDocumentType::post(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    c.exec(rd("UPDATE 收款銷帳資料 SET 合計 = COALESCE(現金, 0) + COALESCE(支票金額, 0) WHERE 銷帳單號 = ?"), {number});
    if (doc.isNew()) c.exec(rd("UPDATE 收款銷帳資料 SET 已兌現 = 'N', 代收單號 = '' WHERE 銷帳單號 = ?"), {number});
    c.exec(rd("UPDATE 收款銷帳明細 SET 原資料 = 'Y', 原本次沖帳 = COALESCE(本次沖帳, 0), 原折讓金額 = COALESCE(折讓金額, 0), "
              "原折讓稅額 = COALESCE(折讓稅額, 0) WHERE 銷帳單號 = ?"),
           {number});
    moveReceived(c, number, 1);
    rememberBank(c, doc);
    if (login().switches.noAutoVoucher.trimmed() != rd("1")) writeReceiptVoucher(c, doc, number);
}

const ReceiptDocumentType& ReceiptDocument()
{
    static const ReceiptDocumentType type;
    return type;
}
