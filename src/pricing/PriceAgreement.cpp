/*
 * Checks, saves, copies, finds and prints price agreements for customers and vendors with one set
 * of code. An AgreementParty supplies table and column names for the SQL, while values go in as
 * bound parameters. AgreementType plugs the rules into the shared document save: check refuses a
 * bad header or an overlapping period, post puts the line numbers in order. CopyAgreement goes
 * through that same save, so copies meet the same rules. The two statement builders just return
 * text and parameters, which must stay in the order of the question marks.
 */
#include "pricing/PriceAgreement.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "db/Table.h"

namespace {

const QString kNumber = QStringLiteral("流水單號");
const QString kDate1 = QStringLiteral("有效日期1");
const QString kDate2 = QStringLiteral("有效日期2");
const QString kError = QStringLiteral("錯誤");

// Contains, whatever the case.
QString contains(const QString& column) { return QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(column); }
// A text such as A4 becomes %A4%, bound to the placeholder of contains(). LikeEscaped has to mark
// wildcards with the same ! that contains() declares, or a typed % would act as a wildcard.
QString pattern(const QString& text) { return QStringLiteral("%") + LikeEscaped(text) + QStringLiteral("%"); }

// The agreements' headers and lines of both sides.
const db::WrittenTables kAgreementTables{"客戶價格資料", "客戶價格明細", "廠商價格資料", "廠商價格明細"};

} // namespace

const AgreementParty& CustomerAgreements()
{
    static const AgreementParty p{true,
                                  QStringLiteral("客戶價格資料"),
                                  QStringLiteral("客戶價格明細"),
                                  QStringLiteral("客戶代號"),
                                  QStringLiteral("客戶簡稱"),
                                  QStringLiteral("客戶資料"),
                                  QStringLiteral("客戶"),
                                  QStringLiteral("銷貨牌價"),
                                  QStringLiteral("frm客戶輔助視窗")};
    return p;
}

const AgreementParty& VendorAgreements()
{
    static const AgreementParty p{false,
                                  QStringLiteral("廠商價格資料"),
                                  QStringLiteral("廠商價格明細"),
                                  QStringLiteral("廠商代號"),
                                  QStringLiteral("廠商簡稱"),
                                  QStringLiteral("廠商資料"),
                                  QStringLiteral("廠商"),
                                  QStringLiteral("進貨牌價"),
                                  QStringLiteral("frm廠商輔助視窗")};
    return p;
}

std::optional<AgreementProblem> CheckAgreementHeader(const AgreementParty& party, const QString& partyName,
                                                      const QString& date1, const QString& date2)
{
    // The short name is what is tested, since the windows empty it when the code is changed and
    // fill it when a party is found; the code may still be typed and unresolved.
    if (partyName.trimmed().isEmpty()) return AgreementProblem{party.missingMessage(), AgreementField::Party};
    if (date1.trimmed().isEmpty() || date2.trimmed().isEmpty())
        return AgreementProblem{QStringLiteral("「有效日期」欄位不可為空白!"), AgreementField::Date1};
    // A year and month alone pass the date check but name no day: stored, it would bound the period
    // apart from every other date.
    const auto noDay = [](const QString& d) { return d.trimmed().size() != 7 || CheckRocDate(d.trimmed()) == 9; };
    if (noDay(date1)) return AgreementProblem{QStringLiteral("「有效日期」日期輸入錯誤!"), AgreementField::Date1};
    if (noDay(date2)) return AgreementProblem{QStringLiteral("「有效日期」日期輸入錯誤!"), AgreementField::Date2};
    return std::nullopt;
}

// Three cases make an overlap: the new first day lies in a stored period, the new last day does,
// or a stored period lies within the new one. With 1130101 to 1130331 stored, a new 1130331 to
// 1130630 meets the first case, because both end days count, while 1130401 to 1130630 meets none.
// Seven-character dates compare as text in date order, so no conversion is needed.
bool AgreementOverlaps(db::Connection& c, const AgreementParty& party, const QString& partyCode, const QString& date1,
                       const QString& date2, const QString& exceptNumber)
{
    const QString d1 = date1.trimmed(), d2 = date2.trimmed();
    // exceptNumber keeps an agreement being edited from colliding with its own stored period.
    const db::Rows rows = c.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND 流水單號 <> ? AND ("
                                                 "(有效日期1 <= ? AND 有效日期2 >= ?) OR (有效日期1 <= ? AND 有效日期2 >= ?) "
                                                 "OR (有效日期1 >= ? AND 有效日期2 <= ?)) LIMIT 1")
                                      .arg(party.headerTable, party.codeColumn),
                                  {partyCode.trimmed(), exceptNumber.trimmed(), d1, d1, d2, d2, d1, d2});
    return !rows.empty();
}

// m_party is a reference, so the party passed in must outlive this object.
AgreementType::AgreementType(const AgreementParty& party)
    : DocumentType(db::table(kAgreementTables(party.headerTable)), db::table(kAgreementTables(party.lineTable))), m_party(party)
{
    numberColumn = kNumber;
    series = kDailySerial;   // no date column: numbered by the day of the save
    headerColumns = {party.codeColumn, party.nameColumn, kDate1, kDate2};
    lineColumns = {QStringLiteral("紙品代號"), QStringLiteral("價格")};
}

// Refuses by throwing RuleViolation. The window runs the header checks before its own save, but a
// copy comes by way of another dialog, so they are repeated here, ahead of the overlap query that
// needs usable dates.
void AgreementType::check(db::Connection& c, const DocumentModel& doc, const QString&) const
{
    if (const auto p = CheckAgreementHeader(m_party, doc.text(m_party.nameColumn), doc.text(kDate1), doc.text(kDate2)))
        throw RuleViolation(p->text, kError, RuleViolation::Icon::Exclamation);
    // The header check looks at the name alone; without this line a document with a name but no
    // code would search for overlaps under a blank code.
    if (doc.text(m_party.codeColumn).isEmpty()) throw RuleViolation(m_party.missingMessage(), kError, RuleViolation::Icon::Exclamation);
    if (AgreementOverlaps(c, m_party, doc.text(m_party.codeColumn), doc.text(kDate1), doc.text(kDate2), doc.storedNumber()))
        throw RuleViolation(QStringLiteral("「有效日期」有重疊!"), kError, RuleViolation::Icon::Exclamation);
}

// Lines may carry numbers out of order, as ShowDocument sorts them for display. With the numbers
// 3, 1, 2 in window order, the loop turns them into -1, -2, -3 and the last statement flips these
// to 1, 2, 3. Going straight from 3 to 1 would hit the line that still holds 1.
void AgreementType::post(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    const std::vector<DocumentLine>& lines = doc.lines();
    bool inOrder = true;
    for (size_t i = 0; i < lines.size(); ++i) inOrder = inOrder && lines[i].number == int(i) + 1;
    if (inOrder) return;
    // Through negative numbers, so that no step meets the key of a line not yet moved.
    const QString move = QStringLiteral("UPDATE %1 SET 序 = ? WHERE 流水單號 = ? AND 序 = ?").arg(kAgreementTables(m_party.lineTable));
    for (size_t i = 0; i < lines.size(); ++i) c.exec(move, {-(int(i) + 1), number, lines[i].number});
    c.exec(QStringLiteral("UPDATE %1 SET 序 = 0 - 序 WHERE 流水單號 = ? AND 序 < 0").arg(kAgreementTables(m_party.lineTable)), {number});
}

const AgreementType& AgreementTypeOf(const AgreementParty& party)
{
    static const AgreementType customer(CustomerAgreements()), vendor(VendorAgreements());
    return party.customer ? customer : vendor;
}

QString CopyAgreement(db::Connection& c, const AgreementParty& party, const DocumentModel& source, const QString& number,
                      const QString& partyCode, const QString& partyName, const QString& date1, const QString& date2)
{
    DocumentModel copy;
    copy.header = {{kNumber, number.trimmed()},
                   {party.codeColumn, partyCode.trimmed()},
                   {party.nameColumn, partyName.trimmed()},
                   {kDate1, date1.trimmed()},
                   {kDate2, date2.trimmed()}};
    // The price is passed on as the value held, not as text, so no formatting touches it.
    for (const DocumentLine& l : source.lines())
        copy.addLine({{QStringLiteral("紙品代號"), l.text(QStringLiteral("紙品代號"))}, {QStringLiteral("價格"), l.values.value(QStringLiteral("價格"))}});
    return SaveDocument(c, AgreementTypeOf(party), copy);
}

// Two rows are fetched at most, which is enough to tell one match from several. If A01 is the code
// of one party and the short name of another, the answer is empty and the callers open the lookup
// window for the user to choose.
std::optional<db::Row> FindAgreementParty(db::Connection& c, const AgreementParty& party, const QString& key)
{
    const QString k = key.trimmed();
    if (k.isEmpty()) return std::nullopt;
    const db::Rows rows = c.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ? OR %2 = ? OR 索引簡碼 = ? LIMIT 2")
                                      .arg(party.codeColumn, party.nameColumn, party.master),
                                  {k, k, k});
    if (rows.size() != 1) return std::nullopt;
    return rows.front();
}

db::Rows ReadAgreementFill(db::Connection& c, const AgreementParty& party)
{
    // The result is read by position: 價格 is at 5 and 計價單位 at 6 in both queries, and 近期交貨日 at 7
    // exists for customers alone. A changed order here must be followed in ShowProductLines.
    if (!party.customer)
        return c.query(QStringLiteral("SELECT 紙品代號, 紙品名稱, 長, 寬, 基重, 進貨牌價 AS 價格, 計價單位 FROM 紙品資料 ORDER BY 紙品代號"));
    return c.query(QStringLiteral("SELECT p.紙品代號, p.紙品名稱, p.長, p.寬, p.基重, p.銷貨牌價 AS 價格, p.計價單位, d.近期交貨日 "
                                  "FROM 紙品資料 p LEFT JOIN 紙品近期交貨日 d ON d.紙品代號 = p.紙品代號 "
                                  "ORDER BY CASE WHEN d.近期交貨日 IS NULL THEN 1 ELSE 0 END, d.近期交貨日 DESC, p.紙品代號"));
}

QMap<QString, QString> ReadLatestDeliveries(db::Connection& c)
{
    QMap<QString, QString> out;
    for (const db::Row& r : c.query(QStringLiteral("SELECT 紙品代號, 近期交貨日 FROM 紙品近期交貨日")))
        out.insert(r.text(0).trimmed(), r.text(1).trimmed());
    return out;
}

// The inner join leaves out lines whose product is no longer in 紙品資料; ShowDocument relies on that
// to tell which lines to drop. No order is set, because the rows go into a map by code.
db::Rows ReadAgreementProducts(db::Connection& c, const AgreementParty& party, const QString& number)
{
    return c.query(QStringLiteral("SELECT p.紙品代號, p.紙品名稱, p.長, p.寬, p.基重, p.計價單位 FROM %1 l "
                                  "JOIN 紙品資料 p ON p.紙品代號 = l.紙品代號 WHERE l.流水單號 = ?")
                       .arg(party.lineTable),
                   {number.trimmed()});
}

AgreementStatement AgreementQueryStatement(const AgreementParty& party, int option, const QString& text,
                                           const QString& from, const QString& to)
{
    AgreementStatement st;
    st.sql = QStringLiteral("SELECT p.紙品代號 AS 紙品代號, p.紙品名稱 AS 紙品名稱, p.長 AS 長度, p.寬 AS 寬度, p.基重 AS 基重, "
                            "l.價格 AS 價格, p.計價單位 AS 單位, '' AS 近期交貨日, h.流水單號 AS 流水單號, h.%1 AS %2, "
                            "COALESCE(h.有效日期1, '') || '～' || COALESCE(h.有效日期2, '') AS 有效日期, h.流水單號 AS \"H流水單號\" "
                            "FROM %3 l JOIN %4 h ON h.流水單號 = l.流水單號 LEFT JOIN 紙品資料 p ON p.紙品代號 = l.紙品代號 WHERE ")
                 .arg(party.nameColumn, party.word, party.lineTable, party.headerTable);
    const QString p = pattern(text.trimmed());
    if (option < 0 || option > 3) throw std::invalid_argument("no such query option");
    // An empty search text applies no condition: lines whose product is gone are listed too.
    if (text.trimmed().isEmpty()) {
        st.sql += QStringLiteral("1 = 1");
    } else if (option == 1) {
        st.sql += QStringLiteral("(%1 OR %2)").arg(contains(QStringLiteral("h.") + party.codeColumn), contains(QStringLiteral("h.") + party.nameColumn));
        st.params = {p, p};
    } else {
        // The second slot is a filler that keeps the indexes equal to the option numbers; option 1
        // was dealt with above.
        const char* columns[] = {"h.流水單號", "", "p.紙品代號", "p.紙品名稱"};
        st.sql += contains(QString::fromUtf8(columns[option]));
        st.params = {p};
    }
    // With 1130101 to 1131231 asked for, an agreement from 1121201 to 1130115 is listed by its
    // last day, one from 1131201 to 1140131 by its first.
    st.sql += QStringLiteral(" AND ((h.有效日期1 >= ? AND h.有效日期1 <= ?) OR (h.有效日期2 >= ? AND h.有效日期2 <= ?)) "
                             "ORDER BY h.流水單號 DESC, l.序");
    const QString f = from.trimmed(), t = to.trimmed();
    // The four dates follow the text parameters, as their question marks come later in the
    // statement.
    st.params.insert(st.params.end(), {f, t, f, t});
    return st;
}

AgreementStatement AgreementPrintStatement(const AgreementParty& party, const PrintRequest& request)
{
    AgreementStatement st;
    st.sql = QStringLiteral("SELECT h.流水單號 AS 流水單號, h.%1 AS 代號, h.%2 AS 簡稱, h.有效日期1 AS 有效日期1, h.有效日期2 AS 有效日期2, "
                            "l.序 AS 序, l.紙品代號 AS 紙品代號, p.紙品名稱 AS 紙品名稱, p.計價單位 AS 單位, l.價格 AS 價格 "
                            "FROM %3 h LEFT JOIN %4 l ON l.流水單號 = h.流水單號 LEFT JOIN 紙品資料 p ON p.紙品代號 = l.紙品代號")
                 .arg(party.codeColumn, party.nameColumn, party.headerTable, party.lineTable);
    // A single record is named by rptTo, a range includes both its ends, and for all records no
    // condition is added and params stays empty.
    if (request.singleRecord()) {
        st.sql += QStringLiteral(" WHERE h.流水單號 = ?");
        st.params = {request.rptTo.trimmed()};
    } else if (!request.allRecords()) {
        st.sql += QStringLiteral(" WHERE h.流水單號 >= ? AND h.流水單號 <= ?");
        st.params = {request.rptFrom.trimmed(), request.rptTo.trimmed()};
    }
    st.sql += QStringLiteral(" ORDER BY h.流水單號, l.序");
    return st;
}
