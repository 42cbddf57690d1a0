#pragma once
// Paper lent to and borrowed from other paper traders (peers: vendors of 廠商資料) and its return.
// Four kinds of document share 紙品借入借出資料 and 紙品借入借出明細, told apart by 借入借出 and 借還;
// each kind numbers its documents in a monthly series of its own (today's month).
//
//   kind         document                        a saved line's stock      window
//   借入 / 借    borrowed from a peer            + q into its warehouse     frm同業借入作業
//   借入 / 還    borrowed paper given back       - q                        frm同業借入歸還作業
//   借出 / 借    lent to a peer                  - q                        frm同業借出作業
//   借出 / 還    lent paper got back             + q                        frm同業借出歸還作業
//
// A line keeps its quantity in reams (令數 = 令 + 張 / 500) whatever the product's unit; q is that
// quantity in the unit the product's stock is kept in (PeerLineStockQuantity).
//
// A save or delete is one SaveDocument / RemoveDocument: the stored lines are taken back out of
// stock and the new lines posted (master/StockPosting.h), inside the one transaction. What is still
// out of a lending or borrowing is read per peer, product and warehouse (同業借出歸還查詢,
// 同業借入歸還查詢); a return of lent paper may not bring back more than is still out there.
#include "common/core/Document.h"
#include "common/core/ListQuery.h"
#include <optional>
#include <vector>

struct PeerKind {
    QString direction;   // 借入借出: "借入" or "借出"
    QString action;      // 借還: "借" or "還"

    bool isReturn() const { return action == QStringLiteral("還"); }
    // +1 when a saved line adds its 令數 to its warehouse, -1 when it takes it out.
    int stockSign() const { return (direction == QStringLiteral("借入")) == (action == QStringLiteral("借")) ? 1 : -1; }
    bool operator==(const PeerKind&) const = default;
};

const PeerKind& PeerBorrowing();         // 借入 / 借
const PeerKind& PeerBorrowingReturn();   // 借入 / 還
const PeerKind& PeerLending();           // 借出 / 借
const PeerKind& PeerLendingReturn();     // 借出 / 還

// The document type of a kind: 單號 in the kind's monthly series (today's month), the lines' 令數
// posted to stock with the kind's sign. Its check refuses the lines the save's checks refuse
// (CheckPeerLines) and, for the return of lent paper, more than is still out (see CheckLentReturn).
class PeerDocumentType : public DocumentType {
public:
    explicit PeerDocumentType(const PeerKind& kind);
    const PeerKind& peerKind() const { return m_kind; }

    // A lending or borrowing that paper came back against keeps its number and is not deleted; an
    // edit keeps at least what came back of each product, warehouse and peer (the returns stay
    // keyed against it).
    void deleteGuard(db::Connection& c, const QString& number) const override;
    void reverse(db::Connection& c, const QString& number) const override;
    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void post(db::Connection& c, const DocumentModel& doc, const QString& number) const override;

private:
    void checkReturnedKept(db::Connection& c, const DocumentModel& doc, const QString& number) const;

    PeerKind m_kind;
};

// A peer line's quantity in its product's stock unit: its 令數 for a product priced by the ream or
// the pound (or without a unit), else its sheets (令 x 500 + 張), as the other documents count
// such a product's stock.
double PeerLineStockQuantity(double reams, double sheets, double reamCount, const QString& pricingUnit);

// The one type of each kind.
const PeerDocumentType& PeerType(const PeerKind& kind);

// A line refused by the save's checks, in line order: 令數 of 0 first, then a missing peer name
// (同業名稱) or warehouse (倉別). `line` counts the lines from 1 in window order.
struct PeerLineProblem {
    int line = 0;
    QString text, title;
};
std::optional<PeerLineProblem> CheckPeerLines(const PeerKind& kind, const std::vector<DocumentLine>& lines);

// The return of lent paper: the lines of each peer, product and warehouse may bring back at most
// what is still out there, read in the save's transaction: lent less returned, the stored lines of
// the return being saved (storedNumber, "" for a new one) not counted. Throws RuleViolation
// "序「n」不可大於借出數量「cap」令!" (錯誤) at the first line above what is left for it.
void CheckLentReturn(db::Connection& c, const DocumentModel& doc, const QString& storedNumber);

// What is still out per peer, product and warehouse (lent or borrowed less returned) for one peer
// of a direction ("借出": 同業借出歸還查詢, "借入": 同業借入歸還查詢), ordered by 紙品代號. Columns
// 同業代號, 同業名稱, 紙品代號, 紙品名稱, 倉別, 令數. Throws db::Error.
db::Rows ReadOutstandingPeerLines(db::Connection& c, const QString& direction, const QString& peer);
// The same for every peer and position of a direction, ordered by 同業代號, 紙品代號, 倉別.
db::Rows ReadAllOutstandingPeerLines(db::Connection& c, const QString& direction);

// The lines of the lending or borrowing documents of a direction that still have something to
// return, newest document first, whose 單號 contains `search`: 原借入單號, 借入日期, 令, 張, 同業名稱,
// 倉別, 應入令數, 已入令數, 未入令數 (the last two as text). Throws db::Error.
db::Rows ReadOpenPeerLines(db::Connection& c, const QString& direction, const QString& search);
// The same as a statement for the lookup, which shows its first rows at once and reads on as the
// user scrolls, never every line still out before it shows any.
ListQuery OpenPeerLinesQuery(db::Engine engine, const QString& direction, const QString& search);

// The vendor whose 廠商代號, 廠商簡稱 or 索引簡碼 equals `key` (not empty), when exactly one does: 廠商代號,
// 廠商簡稱, 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 通訊地址, 送貨地址1, 送貨地址2, 送貨地址3.
std::optional<db::Row> FindPeerVendor(db::Connection& c, const QString& key);
// The first product whose 紙品代號 or 紙品名稱 equals `text` (not empty), the code before the name: 紙品代號, 性質, 紙品名稱, 長, 寬, 廠牌,
// 規格單位, 計價單位, 基重.
std::optional<db::Row> FindPeerProduct(db::Connection& c, const QString& text);
// The 內容 of the warehouse phrases (片語資料, 03-倉別) in 代號 order.
QStringList ReadWarehouseNames(db::Connection& c);

// 令數 of a line is ReamCount(reams, sheets) (master/PaperUnits.h), whatever the product's pricing unit.
// An outstanding 令數 as the whole reams and the sheets left over (2.25 -> 2 and 125).
void SplitPeerReams(double reamCount, double& reams, double& sheets);

// ---- query page and detail listing ---------------------------------------------------------------

// The query page's list of a kind: one row per line (a document without lines gives one row with
// empty line columns) of the documents whose 日期 lies between dateFrom and dateTo and that meet
// the option's condition on `text`: 0 單號, 1 同業代號 or 同業名稱, 2 紙品代號, 3 紙品名稱, 4 倉別
// (contains, any case). Columns 單號, 日期, 紙品代號, 紙品名稱, 令, 張, 同業名稱, <warehouseHeading>,
// H單號; newest number first, then line order.
struct PeerStatement {
    QString sql;
    db::Params params;
};
PeerStatement PeerQueryStatement(const PeerKind& kind, int option, const QString& text, const QString& dateFrom,
                                 const QString& dateTo, const QString& warehouseHeading);

// What the detail listing prints: the lines of the kind's documents with 日期 between dateFrom and
// dateTo, 紙品代號 between codeFrom and codeTo, 單號 between numberFrom and numberTo (text order,
// ends included), 紙品名稱 containing namePart and 同業代號 or 同業名稱 containing peerPart.
struct PeerListingFilter {
    PeerKind kind;
    QString dateFrom, dateTo, codeFrom, codeTo, namePart, peerPart, numberFrom, numberTo;
};
// Columns 單號, 日期, 紙品代號, 紙品名稱, 令, 張, 同業名稱, 倉別, 備註, ordered by 單號 and line.
PeerStatement PeerListingStatement(const PeerListingFilter& f);

// ---- balance listing -----------------------------------------------------------------------------

// The balance listing's selection: lines dated from dateFrom to dateTo whose 紙品代號 contains
// productPart, 紙品名稱 contains namePart, 同業代號 or 同業名稱 contains peerPart and, when
// `warehouse` is not empty, whose 倉別 is it.
struct PeerBalanceFilter {
    QString dateFrom, dateTo, productPart, namePart, peerPart, warehouse;
};
// The listing's rows, read from the documents: every selected line of the four kinds with its peer,
// its product's 紙品名稱, 長, 寬, 基重, its 種類 ("1-借入", "2-借入歸還", "3-借出", "4-借出歸還") and its
// 令數 signed by kind (+ borrowed and lent paper got back, - given back and lent), ordered by
// 同業代號, 紙品代號, 日期, 種類, 單號, 倉別, 序.
PeerStatement PeerBalanceStatement(const PeerBalanceFilter& f);
