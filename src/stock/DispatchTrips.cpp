#include "stock/DispatchTrips.h"
#include "common/core/Numbering.h"
#include "common/core/Record.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "db/Batch.h"
#include "db/Table.h"
#include "report/PrintRequest.h"
#include "stock/ConsignmentPosting.h"
#include <QMap>
#include <cmath>

namespace {

bool isConsignmentLine(const QString& source) { return source.trimmed() == Utf8("寄庫"); }

// The flag of every document the lines (銷貨單號, 來源) name, a statement per table and 400 documents.
std::vector<db::Command> flagDocuments(const std::vector<std::pair<QString, QString>>& lines, const char* flag)
{
    QStringList sales, consigned;
    for (const auto& [number, source] : lines) {
        QStringList& to = isConsignmentLine(source) ? consigned : sales;
        if (!to.contains(number.trimmed())) to << number.trimmed();
    }
    std::vector<db::Command> out = db::commandsIn(Utf8("UPDATE 銷貨資料 SET 運送 = ? WHERE 銷貨單號 IN (%1)"), sales, {Utf8(flag)});
    for (db::Command& c : db::commandsIn(Utf8("UPDATE 寄庫出庫資料 SET 運送 = ? WHERE 單號 IN (%1)"), consigned, {Utf8(flag)}))
        out.push_back(std::move(c));
    return out;
}

} // namespace

DispatchTripType::DispatchTripType() : DocumentType(db::table(Utf8("運送資料")), db::table(Utf8("運送明細")))
{
    numberColumn = Utf8("運送單號");
    dateColumn = Utf8("日期");
    series = kMonthlySerial;
    dateMessage = Utf8("「日期」日期輸入錯誤!");
    numberedByDayOfSave = true;
}

void DispatchTripType::reverse(db::Connection& c, const QString& number) const
{
    std::vector<std::pair<QString, QString>> lines;
    for (const db::Row& l : StoredLines(c, *this, number)) lines.emplace_back(l.text(Utf8("銷貨單號")), l.text(Utf8("來源")));
    c.execAll(flagDocuments(lines, "N"));
}

void DispatchTripType::check(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    // A new trip needs a confirmed line; a stored trip may be left without any.
    if (doc.lines().empty() && doc.storedNumber().isEmpty())
        throw RuleViolation(Utf8("至少要有一筆確認明細資料才可儲存!"), Utf8("警告"), RuleViolation::Icon::Exclamation);
    const auto sourceOf = [](const DocumentLine& l) { return isConsignmentLine(l.text(Utf8("來源"))) ? Utf8("寄庫") : QString(); };
    // The other trips' lines of the documents named, read at once: (來源, 銷貨單號) -> trip, a
    // stored 來源 read as its line's document is (any text but 寄庫 names a sale).
    QStringList documents;
    for (const DocumentLine& l : doc.lines())
        if (!documents.contains(l.text(Utf8("銷貨單號")))) documents << l.text(Utf8("銷貨單號"));
    QMap<QString, QString> others;
    for (const db::Row& r : db::queryIn(c, Utf8("SELECT CASE WHEN %2 THEN '寄庫' ELSE '' END, 銷貨單號, 運送單號 "
                                              "FROM 運送明細 WHERE 銷貨單號 IN (%1) "
                                              "AND 運送單號 <> ? AND 運送單號 <> ? ORDER BY 運送單號")
                                             .arg(QStringLiteral("%1"), ConsignedDispatchLine()),
                                        documents, {}, {number, doc.storedNumber()}))
        if (!others.contains(r.text(0) + QChar(0) + r.text(1))) others.insert(r.text(0) + QChar(0) + r.text(1), r.text(2));
    QSet<QString> seen;
    for (const DocumentLine& l : doc.lines()) {
        const QString document = l.text(Utf8("銷貨單號")), source = sourceOf(l);
        // At the line's document number.
        if (seen.contains(source + document))
            throw LineRuleViolation(Utf8("單號「%1」在此派車單中重複!").arg(document), l.number, Utf8("銷貨單號"), Utf8("警告"),
                                    RuleViolation::Icon::Exclamation);
        seen.insert(source + document);
        const auto other = others.constFind(source + QChar(0) + document);
        if (other != others.cend())
            throw LineRuleViolation(Utf8("單號「%1」已在派車單「%2」中!").arg(document, other->trimmed()), l.number, Utf8("銷貨單號"),
                                    Utf8("警告"), RuleViolation::Icon::Exclamation);
    }
}

void DispatchTripType::post(db::Connection& c, const DocumentModel& doc, const QString&) const
{
    std::vector<std::pair<QString, QString>> lines;
    for (const DocumentLine& l : doc.lines()) lines.emplace_back(l.text(Utf8("銷貨單號")), l.text(Utf8("來源")));
    c.execAll(flagDocuments(lines, "Y"));
}

const DispatchTripType& DispatchTrip()
{
    static const DispatchTripType type;
    return type;
}

QString ConsignedDispatchLine(const QString& alias) { return Utf8("(TRIM(COALESCE(%1來源, '')) = '寄庫')").arg(alias); }

db::Command DispatchedDocumentRead(DispatchedDocument kind, const QString& number)
{
    const QString consigned = ConsignedDispatchLine();
    // Each part read through the trip lines' index on 銷貨單號: the sale's own lines, then those of
    // the consignment outbound documents made from its lines (found by their index on the sale).
    if (kind == DispatchedDocument::Sale)
        return {Utf8("SELECT 1 FROM 運送明細 WHERE 銷貨單號 = ? AND NOT %1 UNION ALL "
                     "SELECT 1 FROM 運送明細 WHERE 銷貨單號 IN (SELECT 單號 FROM 寄庫出庫資料 WHERE %2) AND %1 LIMIT 1")
                    .arg(consigned, ConsignmentOfSale()),
                {number, number, number}};
    return {Utf8("SELECT 1 FROM 運送明細 WHERE 銷貨單號 = ? AND %1 LIMIT 1").arg(consigned), {number}};
}

void RefuseDeletingDispatched(const db::Rows& read)
{
    if (!read.empty())
        throw RuleViolation(Utf8("『派車作業系統』中\r\n包含此筆相關資料, 故無法刪除資料!"), Utf8("刪除警告"),
                            RuleViolation::Icon::Exclamation);
}

void RefuseDeletingDispatched(db::Connection& c, DispatchedDocument kind, const QString& number)
{
    const db::Command read = DispatchedDocumentRead(kind, number);
    RefuseDeletingDispatched(c.query(read.sql, read.params));
}

db::Command DispatchedConsignmentOfSaleRead(const QString& number)
{
    return {Utf8("SELECT d.銷貨序, d.單號 FROM 寄庫出庫資料 d WHERE %1 AND EXISTS (SELECT 1 FROM 運送明細 t "
                 "WHERE t.銷貨單號 = d.單號 AND %2) ORDER BY d.銷貨序, d.單號")
                .arg(ConsignmentOfSale(Utf8("d.")), ConsignedDispatchLine(Utf8("t."))),
            {number, number}};
}

void RefuseRemovingDispatched(int place, const QString& document)
{
    throw RuleViolation(Utf8("『派車作業系統』中\r\n包含明細第 %1 筆的寄庫出庫單「%2」, 故無法儲存!").arg(place).arg(document.trimmed()),
                        Utf8("儲存錯誤"), RuleViolation::Icon::Exclamation);
}

std::optional<double> LookUpFreightRate(db::Connection& c, const QString& vehicle, const QString& area)
{
    const db::Rows r = c.query(Utf8("SELECT 金額 FROM 運費價格資料 WHERE 車別 = ? AND 地區 = ? ORDER BY 代號 LIMIT 1"),
                               {vehicle.trimmed(), area.trimmed()});
    if (r.empty()) return std::nullopt;
    return r.front().number(0);
}

QString ProposeFreightCode(db::Connection& c)
{
    // The highest code's leading number plus one, at least four digits: a code that begins with a
    // letter counts as 0, so the letters keep no series of their own.
    const QString highest = HighestKey(c, Utf8("運費價格資料"), Utf8("代號"));
    const qlonglong next = highest.isEmpty() ? 1 : qlonglong(std::floor(db::jetVal(highest))) + 1;
    return next < 0 ? Utf8("-") + QString::number(-next).rightJustified(4, QLatin1Char('0'))
                    : QString::number(next).rightJustified(4, QLatin1Char('0'));
}

void CheckFreightPrice(Record& rate)
{
    for (const char* column : {"車別", "地區"})
        if (rate.text(Utf8(column)).trimmed().isEmpty())
            throw FieldRuleViolation(Utf8("「類別」、「地區」欄位不可為空白!"), Utf8(column), Utf8("錯誤"));
}

double FreightAmount(double tons, double rate) { return RoundTo(tons * rate, 0); }

double DispatchTripTotal(const DocumentModel& doc)
{
    double total = 0;
    for (const DocumentLine& l : doc.lines()) total += l.amount(Utf8("合計"));
    return FreightAmount(total, 1);
}

db::Rows ReadDispatchCandidates(db::Connection& c, bool consignment, const QString& text, const QStringList& exclude)
{
    const QString pattern = Utf8("%") + LikeEscaped(text.trimmed()) + Utf8("%");
    db::Params params{pattern, pattern};
    QString notIn;
    for (const QString& e : exclude)
        if (!e.trimmed().isEmpty()) {
            notIn += notIn.isEmpty() ? Utf8("?") : Utf8(", ?");
            params.push_back(e.trimmed());
        }
    if (consignment) {
        const QString sql = Utf8("SELECT 單號 AS 出庫單號, 日期 AS 出庫日期, 客戶代號, 客戶簡稱, 廠商代號, 廠商簡稱, 送貨地址, 總噸數 AS 公噸 "
                               "FROM 寄庫出庫明細表 WHERE (單號 LIKE ? ESCAPE '!' OR 送貨地址 LIKE ? ESCAPE '!') "
                               "AND COALESCE(運送, '') IN ('', 'N') AND COALESCE(廠商簡稱, '') <> ''%1 ORDER BY 單號 LIMIT 16384")
                                .arg(notIn.isEmpty() ? QString() : Utf8(" AND 單號 NOT IN (%1)").arg(notIn));
        return c.query(sql, params);
    }
    const QString sql = Utf8("SELECT s.銷貨單號, s.銷貨日期, s.客戶代號, k.客戶簡稱, s.廠商代號, s.廠商簡稱, s.送貨地址, "
                           "s.總噸數 AS 公噸 FROM 銷貨資料 s JOIN 客戶資料 k ON k.客戶代號 = s.客戶代號 "
                           "WHERE (s.銷貨單號 LIKE ? ESCAPE '!' OR s.送貨地址 LIKE ? ESCAPE '!') AND COALESCE(s.運送, '') IN ('', 'N') "
                           "AND COALESCE(s.廠商簡稱, '') <> ''%1 ORDER BY s.銷貨單號 LIMIT 16384")
                            .arg(notIn.isEmpty() ? QString() : Utf8(" AND s.銷貨單號 NOT IN (%1)").arg(notIn));
    return c.query(sql, params);
}

db::Rows ReadUndeliveredSales(db::Connection& c, DispatchCandidateOrder order)
{
    // The cap counts only the documents a trip can take, those with a delivery address.
    QString by = Utf8("s.銷貨單號");
    if (order == DispatchCandidateOrder::Weight) by = db::nullsAsEmbedded({Utf8("s.總噸數")}, c.engine()) + Utf8(", s.銷貨單號");
    else if (order == DispatchCandidateOrder::Customer) by = Utf8("s.客戶代號, s.銷貨單號");
    return c.query(Utf8("SELECT s.銷貨單號, s.客戶代號, k.客戶簡稱, s.廠商代號, s.廠商簡稱, s.送貨地址, s.總噸數 AS 公噸 "
                        "FROM 銷貨資料 s JOIN 客戶資料 k ON k.客戶代號 = s.客戶代號 WHERE COALESCE(s.運送, '') IN ('', 'N') "
                        "AND COALESCE(s.廠商簡稱, '') <> '' AND COALESCE(s.送貨地址, '') <> '' ORDER BY ") +
                       by + Utf8(" LIMIT 16384"));
}

DispatchStatement FreightCostStatement(bool summary, const QString& driver, const QString& dateFrom, const QString& dateTo,
                                       db::Engine engine)
{
    const db::Params params{Utf8("%") + LikeEscaped(driver.trimmed()) + Utf8("%"), dateFrom.trimmed(),
                            dateTo.trimmed().isEmpty() ? Utf8("99999999") : dateTo.trimmed()};
    // The trips' condition; a trip without a driver (converted data) comes first.
    const QString byDriver = db::nullsAsEmbedded({Utf8("業務員代號")}, engine);
    const QString where = Utf8(" WHERE COALESCE(業務員代號, '') LIKE ? ESCAPE '!' AND 日期 BETWEEN ? AND ?");
    if (summary)
        return {Utf8("SELECT 業務員代號, 業務員名稱, SUM(COALESCE(金額, 0)) AS 運費 FROM 運送資料") + where +
                    Utf8(" GROUP BY 業務員代號, 業務員名稱 ORDER BY ") + byDriver + Utf8(", ") +
                    db::nullsAsEmbedded({Utf8("業務員名稱")}, engine),   // a driver saved under two names: by name
                params};
    const QString order = Utf8(" ORDER BY ") + byDriver + Utf8(", 日期, 運送單號, 序");
    if (engine != db::Engine::Postgres) return {Utf8("SELECT * FROM 運送報表") + where + order, params};
    // On the server the dates' trips are sorted alone, and each then reads its lines through their
    // own index (kept apart by OFFSET 0), where it would otherwise hash every line of every year to
    // meet them: only each trip's lines are left to sort by 序, however many years the table holds.
    // The columns of 運送報表 with the sort keys leading, since the server's sort reads a key after a
    // text column by walking the columns before it, at every comparison.
    return {Utf8("SELECT h.業務員代號, h.日期, h.運送單號, d.序, h.業務員名稱, d.銷貨單號, d.運送地點, d.公斤, d.車別, d.地區, d.合計, d.金額, "
               "d.客戶代號, d.客戶簡稱, d.廠商簡稱, d.來源 "
               "FROM (SELECT 業務員代號, 日期, 運送單號, 業務員名稱 FROM 運送資料") +
                where +
                Utf8(" ORDER BY ") + byDriver + Utf8(", 日期, 運送單號 OFFSET 0) h "
                   "CROSS JOIN LATERAL (SELECT * FROM 運送明細 d WHERE d.運送單號 = h.運送單號 OFFSET 0) d "
                   "ORDER BY ") + db::nullsAsEmbedded({Utf8("h.業務員代號")}, engine) + Utf8(", h.日期, h.運送單號, d.序"),
            params};
}

void FillDispatchNote(db::Connection& c, const PrintRequest& request)
{
    db::Transaction tx(c, db::Writes::WorkTables);
    const QString work = Utf8("運送明細報表");
    ClearWorkTable(c, work);
    QString sql = Utf8("SELECT 運送單號 FROM 運送資料");
    db::Params params;
    if (request.singleRecord()) {
        sql += Utf8(" WHERE 運送單號 = ?");
        params = {request.rptTo.trimmed()};
    } else if (!request.allRecords()) {
        sql += Utf8(" WHERE 運送單號 BETWEEN ? AND ?");
        params = {request.rptFrom.trimmed(), request.rptTo.trimmed()};
    }
    static const char* const kCopied[] = {"銷貨單號", "客戶代號", "客戶簡稱", "廠商代號", "廠商簡稱", "運送地點",
                                          "確認", "車別", "地區", "來源"};
    for (const db::Row& t : c.query(sql, params)) {
        const QString number = t.text(0).trimmed();
        int row = 0;
        for (const db::Row& l : c.query(Utf8("SELECT * FROM 運送明細 WHERE 運送單號 = ? ORDER BY 序"), {number})) {
            std::vector<std::pair<QString, QVariant>> values{{Utf8("運送單號"), number}, {Utf8("序"), ++row}};
            for (const char* name : kCopied) values.push_back({Utf8(name), l.text(Utf8(name)).trimmed()});
            for (const char* name : {"公斤", "金額", "合計"}) values.push_back({Utf8(name), l.value(Utf8(name))});
            InsertWorkRow(c, work, values);
        }
        const int rows = row == 0 ? kDispatchNoteRowsPerPage
                                  : (row + kDispatchNoteRowsPerPage - 1) / kDispatchNoteRowsPerPage * kDispatchNoteRowsPerPage;
        while (row < rows) InsertWorkRow(c, work, {{Utf8("運送單號"), number}, {Utf8("序"), ++row}});
    }
    tx.commit();
}

db::Rows DispatchNoteRows(db::Connection& c)
{
    return c.query(Utf8("SELECT v.* FROM 運送單 v WHERE %1 ORDER BY v.運送單號, v.序")
                       .arg(WorkRowsCondition(Utf8("v"))),
                   {WorkSessionKey()});
}
