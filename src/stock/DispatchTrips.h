#pragma once
// Dispatch trips (運送資料 / 運送明細): one driver's run on one date with the freight of each
// document it carries, a sales document (銷貨資料) or, with 來源 "寄庫", a consignment outbound
// document (寄庫出庫資料). A document on a trip has 運送 = "Y"; saving a trip sets the flag of its
// lines' documents, an edit first resets the flags of the stored lines, a delete resets them. These
// flags are written here only. A document stands on one trip at most.
#include "common/core/Document.h"
#include <optional>

struct PrintRequest;

class DispatchTripType : public DocumentType {
public:
    DispatchTripType();
    void reverse(db::Connection& c, const QString& number) const override;
    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void post(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
};
const DispatchTripType& DispatchTrip();

// The condition of a stored trip line that carries a consignment outbound document: 來源 "寄庫",
// blanks around it read away as the window reads them; every other line carries a sale. `alias`
// prefixes the column ("t.").
QString ConsignedDispatchLine(const QString& alias = {});

// A document a trip line names is not deleted, or a later document given its number would be taken
// for one on that trip: refused under "刪除警告" ("『派車作業系統』中\r\n包含此筆相關資料, 故無法刪除資料!")
// while a line names the sale `number` or a consignment outbound document made from its lines, which
// its delete removes (Sale), or the consignment outbound document `number` (ConsignmentOutbound).
enum class DispatchedDocument { Sale, ConsignmentOutbound };
void RefuseDeletingDispatched(db::Connection& c, DispatchedDocument kind, const QString& number);
// The same as a read to send with others, and the refusal from its rows.
db::Command DispatchedDocumentRead(DispatchedDocument kind, const QString& number);
void RefuseDeletingDispatched(const db::Rows& read);
// The same for an edit of the sale `number` that would remove the consignment outbound documents
// made from its lines: the read of those a trip line names (rows 銷貨序, 單號), and the refusal of
// the one at line `place` of the document as the user sees it, under "儲存錯誤" ("『派車作業系統』中
// \r\n包含明細第 <place> 筆的寄庫出庫單「<document>」, 故無法儲存!").
db::Command DispatchedConsignmentOfSaleRead(const QString& number);
[[noreturn]] void RefuseRemovingDispatched(int place, const QString& document);

// The freight rate per ton of a vehicle type and area (運費價格資料, the lowest 代號 when several
// rows carry the pair); nullopt when no rate is filed. Throws db::Error.
std::optional<double> LookUpFreightRate(db::Connection& c, const QString& vehicle, const QString& area);
// The freight rate master: the next code (the highest code's number + 1 in four digits or more,
// "0001" on an empty table or after a code of letters), and the check of a rate (車別 and 地區
// required: "「類別」、「地區」欄位不可為空白!").
QString ProposeFreightCode(db::Connection& c);
class Record;
void CheckFreightPrice(Record& rate);

// 公噸 x rate to a whole unit, halves away from zero.
double FreightAmount(double tons, double rate);
// The trip total: the sum of the lines' 合計.
double DispatchTripTotal(const DocumentModel& doc);

// The documents not on a trip that have a ship-to party, whose number or address contains `text`:
// 銷貨單號 (出庫單號), date, 客戶代號, 客戶簡稱, 廠商代號, 廠商簡稱, 送貨地址, 公噸; sales documents, or
// consignment outbound documents when `consignment`; the numbers of `exclude` left out.
db::Rows ReadDispatchCandidates(db::Connection& c, bool consignment, const QString& text, const QStringList& exclude = {});

// The orders of the undelivered sales a new trip loads: 區域 and 單號 by number, 重量 by 總噸數 and
// 客戶 by customer, each then by number.
enum class DispatchCandidateOrder { Area, Number, Weight, Customer };
// The first 16384 sales documents on no trip with a ship-to party and a delivery address, in
// `order`: 銷貨單號, 客戶代號, 客戶簡稱, 廠商代號, 廠商簡稱, 送貨地址, 公噸 (null when the sale has none).
db::Rows ReadUndeliveredSales(db::Connection& c, DispatchCandidateOrder order);

// The freight cost reports of trips dated from..to (to "" is "99999999") whose driver code
// contains `driver`: the detail, every line of 運送報表 by driver, date, trip and line; the summary,
// per driver (業務員代號, 業務員名稱) the sum of the trips' 金額 as 運費. Written for `engine` (the
// detail's columns in another order on the server).
struct DispatchStatement {
    QString sql;
    db::Params params;
};
DispatchStatement FreightCostStatement(bool summary, const QString& driver, const QString& dateFrom, const QString& dateTo,
                                       db::Engine engine);

// The dispatch note's rows in this workstation's 運送明細報表: each trip of the print range (one
// number, every trip, or a number range) with its lines in 序 order, then empty rows up to whole
// pages, so every trip starts a page and a trip without lines prints one page of empty rows. One
// transaction. Throws db::Error.
inline constexpr int kDispatchNoteRowsPerPage = 23;
void FillDispatchNote(db::Connection& c, const PrintRequest& request);
// Those rows through the saved query 運送單 (header, line, contact), by trip and 序.
db::Rows DispatchNoteRows(db::Connection& c);
