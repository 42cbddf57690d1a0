#pragma once
// Price agreements: a numbered agreement of one customer (客戶價格資料 / 客戶價格明細) or one vendor
// (廠商價格資料 / 廠商價格明細) with a validity period 有效日期1 to 有效日期2 (both days included) and
// one 價格 per 紙品代號. The number is today's daily serial (RocDate + "001"), whatever the period.
// The periods of one party never overlap; the save refuses one that would, reading the party's
// agreements inside its own transaction.
#include "common/core/Document.h"
#include "report/PrintRequest.h"
#include <optional>

struct AgreementParty {
    bool customer = true;
    QString headerTable, lineTable;     // 客戶價格資料, 客戶價格明細
    QString codeColumn, nameColumn;     // 客戶代號, 客戶簡稱
    QString master;                     // 客戶資料
    QString word;                       // 客戶
    QString listPriceColumn;            // the product's list price a fill takes: 銷貨牌價 / 進貨牌價
    QString lookupForm;                 // frm客戶輔助視窗
    QString missingMessage() const { return QStringLiteral("「%1」欄位不可為空白!").arg(word); }
};

const AgreementParty& CustomerAgreements();
const AgreementParty& VendorAgreements();

// Which header field a refusal points at.
enum class AgreementField { None, Party, Date1, Date2 };

struct AgreementProblem {
    QString text;
    AgreementField field = AgreementField::None;
};

// The header checks in order: the party (its short name), both dates given, then each a real day.
// Dates are the 7-character RocDate texts. Messages under "錯誤".
std::optional<AgreementProblem> CheckAgreementHeader(const AgreementParty& party, const QString& partyName,
                                                      const QString& date1, const QString& date2);

// Whether another agreement of the party (not `exceptNumber`) shares a day with date1..date2.
bool AgreementOverlaps(db::Connection& c, const AgreementParty& party, const QString& partyCode, const QString& date1,
                       const QString& date2, const QString& exceptNumber);

class AgreementType : public DocumentType {
public:
    explicit AgreementType(const AgreementParty& party);
    const AgreementParty& party() const { return m_party; }

    // Header checks and the overlap rule, in the save's transaction.
    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    // Numbers the lines 1 to n in window order.
    void post(db::Connection& c, const DocumentModel& doc, const QString& number) const override;

private:
    const AgreementParty& m_party;
};

const AgreementType& AgreementTypeOf(const AgreementParty& party);

// A new agreement from the lines of `source` (their products and prices, in order) for the party
// and period given; number empty: today's next. Checked and saved as any new agreement; returns the number.
QString CopyAgreement(db::Connection& c, const AgreementParty& party, const DocumentModel& source, const QString& number,
                      const QString& partyCode, const QString& partyName, const QString& date1, const QString& date2);

// The party whose code, short name or 索引簡碼 equals `key` (not empty), when exactly one does: code, short name.
std::optional<db::Row> FindAgreementParty(db::Connection& c, const AgreementParty& party, const QString& key);

// Every product for a new agreement at its list price: 紙品代號, 紙品名稱, 長, 寬, 基重, 價格, 計價單位 and,
// for customers, 近期交貨日 (latest delivered first, undated after, then by code).
db::Rows ReadAgreementFill(db::Connection& c, const AgreementParty& party);

// The delivery dates of the products, for the customer lines shown: 紙品代號 -> 近期交貨日.
QMap<QString, QString> ReadLatestDeliveries(db::Connection& c);

// Product columns of stored lines: 紙品代號 -> 紙品名稱, 長, 寬, 基重, 計價單位.
db::Rows ReadAgreementProducts(db::Connection& c, const AgreementParty& party, const QString& number);

struct AgreementStatement {
    QString sql;
    db::Params params;
};

// The query page: option 0 number, 1 party code or short name, 2 紙品代號, 3 紙品名稱 (contains; empty
// matches every value present), and a period beginning or ending within from..to.
AgreementStatement AgreementQueryStatement(const AgreementParty& party, int option, const QString& text,
                                           const QString& from, const QString& to);

// The agreements of a print range with their lines (left joined), by number and 序.
AgreementStatement AgreementPrintStatement(const AgreementParty& party, const PrintRequest& request);
