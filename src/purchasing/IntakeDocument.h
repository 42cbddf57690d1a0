#pragma once
// Intake documents (進料入庫資料 with their priced lines 進料入庫明細) as the intake pricing window
// saves and deletes them, each in one transaction (SaveDocument, RemoveDocument):
//
//   check        date (its daily serial numbers the document), payment month, at least one line,
//                the number not taken, a purchase line once per document; a stored line that
//                payments name kept with its amounts, and the vendor kept once paid; a purchase
//                line the document takes up anew not priced in full by other documents (read
//                inside the transaction)
//   post         a renumbered document's payment lines and voucher follow it; each line's 已付金額
//                re-summed from the payment lines against it; the header re-totalled and its 進料
//                voucher rebuilt from its own accounts and date; the prices written back
//   deleteGuard  no line with money paid, read inside the transaction
//   reverse/post the received quantity (進貨明細.已入數量) of the purchase lines the stored and the
//                saved lines price: taken back without the stored lines, then kept with the saved ones
//
// Price write-back: with the switch 廠商單價回填 each line's prices go into the vendor's list of its
// pricing unit (WriteBackPartyPrice: a row dated after the intake date stays); the stock item's
// 進貨牌價 (and 每磅進價 for lines priced per pound) follow unless that list row is newer.
//
// 已付金額 is the payments' and stays out of the save; the header totals are the re-total's.
#include "common/core/Document.h"
#include <functional>
#include <map>
#include <optional>

class IntakeDocumentType : public DocumentType {
public:
    IntakeDocumentType();

    void deleteGuard(db::Connection& c, const QString& number) const override;
    void reverse(db::Connection& c, const QString& number) const override;
    void removeOwned(db::Connection& c, const QString& number) const override;
    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void post(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void deriveLine(const DocumentModel& doc, DocumentValues& line) const override;
    void completeLine(const DocumentModel& doc, DocumentValues& line) const override;
};

const IntakeDocumentType& IntakeDocument();

// The accounts of a new intake document: those of the latest one (by date, then number), else
// 5201 進貨 / 2201 應付帳款. {借方會計科目, 借方科目名稱, 貸方會計科目, 貸方科目名稱}.
QStringList LastIntakeAccounts(db::Connection& c);

// The vendors with open purchase lines (進貨批價查詢: 令數 ≠ 已入數量) whose 廠商代號, 廠商簡稱 or
// 索引簡碼 is `key`, one row per vendor and payment month: 廠商代號, 廠商簡稱, 付款年月, 電話1,
// 發票稅率, 付款天數.
db::Rows FindOpenVendors(db::Connection& c, const QString& key);

// The vendor's open purchase lines of the kind ("進貨", "退貨"; "" both) that `taken` (進貨單號 +
// 序) does not hold, by purchase number and line, each as the values of an intake line for its open
// quantity, priced from the vendor's list of the line's unit (else the purchase line's own prices).
// A line counted in sheets is charged for its open sheets only. `only` (進貨單號 + 序), when given:
// that line alone. `listReadFailed`, when given, hears a price list that cannot be read, and the line
// then takes the purchase line's own prices; without it the failure is thrown.
using ListReadFailed = std::function<void(const std::exception&)>;
std::vector<DocumentValues> OpenPurchaseLinesForIntake(db::Connection& c, const QString& vendor, const QString& kind,
                                                       double taxRate, const QStringList& taken, const QString& only = {},
                                                       const ListReadFailed& listReadFailed = {});

// How a product line priced per pound takes its prices: with the product's 每磅加價 added to the
// pound price and the unit price 令重 x 磅價 (a product picked with F9, or typed in the normal
// layout), or as the vendor lists them, its 磅價 and its 令價 (a code typed in the wide layout).
enum class PoundLinePrice { WithSurcharge, AsListed };

// A product entered into a line without a purchase line: its data as intake line values, priced
// from the vendor's list of its pricing unit (else the product's own prices). The code is matched
// as given; nullopt when no product has it. `listReadFailed` as for OpenPurchaseLinesForIntake (the
// line then takes the product's own prices).
std::optional<DocumentValues> ProductLineForIntake(db::Connection& c, const QString& vendor, const QString& code,
                                                   PoundLinePrice pound, const ListReadFailed& listReadFailed = {});

// The intake window opens on the newest document of the first vendor of the newest payment month
// and moves by payment month (newest first), vendor, date and number.
std::optional<QString> InitialIntakeDocument(db::Connection& c, const std::optional<db::Rows>& read = std::nullopt);
// Its first read, to send with others (its rows then go to InitialIntakeDocument).
db::Command InitialIntakeDocumentRead();
// The neighbour of `current` in that order; when `current` is gone, the previous is the last
// document and there is no next.
std::optional<QString> NeighbourIntakeDocument(db::Connection& c, const QString& current, db::KeyStep step);

// The remark (說明) of the purchase line each line of the document prices, by the line's 序 (empty
// for a line without its purchase line): the read, and the remarks from its rows.
db::Command IntakeLineRemarksRead(const QString& number);
std::map<int, QString> IntakeLineRemarksOf(const db::Rows& rows);

struct IntakeQuery {
    QString sql;
    db::Params params;
    // Where only the documents' own columns are searched and the list runs in an order of theirs:
    // its first 100 rows (of its first 100 documents), read with the same `params`. Else empty.
    QString firstSql;
};
// The listing of the query page: one row per priced line, 入庫單號 last (the key). Options: 0 入庫單號,
// 1 採購單號, 2 廠商 (code or short name; `paper` the product code or name), 3 紙品代號, 4 紙品名稱 - each
// containing `text` and with the intake date in [from, to] (dates compared as text: an empty start
// has no lower bound, an empty end finds no dated document); 5 發票號碼, without the dates.
// The query page's filters, joined with AND: documents not approved (審核 0 or empty), lines with a
// negotiated price or note, lines without an invoice number, lines not yet billed (no payment month,
// or a zero or empty total); a vendor whose code or short name contains `vendor`, a payment month
// containing `month` (each only when not blank).
struct IntakeListFilters {
    bool unapproved = false, negotiated = false, noInvoice = false, unbilled = false;
    QString vendor, month;
    // 0: by vendor within the payment months (newest first), then intake number (newest first);
    // 1: intake number, newest first; 2: purchase number, newest first. Then the line.
    int order = 2;
};
IntakeQuery IntakeListingQuery(int option, const QString& text, const QString& paper, const QString& from, const QString& to,
                               const IntakeListFilters& filters = {});
