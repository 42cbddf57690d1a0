/*
 * Loads, numbers, saves and deletes a document made of one header row and its numbered lines, with
 * a DocumentType supplying the tables, the columns and the hooks. LoadDocument fills a
 * DocumentModel from one batch of reads. SaveDocument derives the lines on a copy, then locks,
 * reverses the old posting, checks, numbers, writes and posts in one transaction; RemoveDocument
 * reverses and deletes in another. The model's stored number decides between insert and update.
 * Writes queued with execLater travel with a later statement or the commit, so their errors can
 * surface after the call that queued them.
 */
#include "common/core/Document.h"
#include "common/core/DuplicateRows.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Batch.h"
#include "db/Locks.h"
#include "common/core/globals.h"
#include "db/Table.h"
#include <QSet>
#include <algorithm>
#include <cmath>
#include <stdexcept>

// ---- the model ----------------------------------------------------------------------------------

QString DocumentLine::text(const QString& column) const { return values.value(column).toString().trimmed(); }
double DocumentLine::amount(const QString& column) const { return db::jetVal(values.value(column)); }

QString DocumentModel::text(const QString& column) const { return header.value(column).toString().trimmed(); }
double DocumentModel::amount(const QString& column) const { return db::jetVal(header.value(column)); }

DocumentLine* DocumentModel::line(int number)
{
    for (DocumentLine& l : m_lines)
        if (l.number == number) return &l;
    return nullptr;
}

const DocumentLine* DocumentModel::line(int number) const
{
    for (const DocumentLine& l : m_lines)
        if (l.number == number) return &l;
    return nullptr;
}

int DocumentModel::placeOf(int number) const
{
    int p = 1;
    for (const DocumentLine& l : m_lines) {
        if (l.number == number) return p;
        ++p;
    }
    return p;
}

// Numbers count up from the highest one given out, and removing a line does not give its number
// back: after 1, 2, 3 and the removal of 3 the next line is 4. The returned reference points into
// the vector, so it holds only until lines are next added, removed or replaced.
DocumentLine& DocumentModel::addLine(const DocumentValues& values)
{
    DocumentLine l;
    l.number = ++m_highest;
    l.values = values;
    m_lines.push_back(std::move(l));
    return m_lines.back();
}

bool DocumentModel::removeLine(int number)
{
    const auto it = std::find_if(m_lines.begin(), m_lines.end(), [number](const DocumentLine& l) { return l.number == number; });
    if (it == m_lines.end()) return false;
    m_lines.erase(it);
    return true;
}

// The lines take the order of `numbers` and keep their own numbers; those not named are dropped.
// An unknown number throws before m_lines is replaced, so the model is then unchanged. A number
// named twice would give two lines with the same number, which writeLines refuses.
void DocumentModel::keepLines(const std::vector<int>& numbers)
{
    std::vector<DocumentLine> kept;
    kept.reserve(numbers.size());
    for (int n : numbers) {
        DocumentLine* l = line(n);
        if (!l) throw std::logic_error("keepLines: no line " + std::to_string(n));
        kept.push_back(*l);
    }
    m_lines = std::move(kept);
}

void DocumentModel::clearLines()
{
    m_lines.clear();
    m_highest = 0;
    // Counting resumes after the loaded lines, not at 1, so a new line cannot take the number of a
    // stored one. With 1 to 3 loaded and 4 added, the next line after clearing is 4 again; the
    // save then deletes 1 to 3 and inserts 4.
    for (const DocumentLine& l : m_loaded) m_highest = std::max(m_highest, l.number);
}

void DocumentModel::numberNewLinesInOrder()
{
    if (!isNew() || !m_loaded.empty()) return;
    int n = 0;
    for (DocumentLine& l : m_lines) l.number = ++n;
    m_highest = n;
}

void DocumentModel::reset()
{
    header.clear();
    choices.clear();
    m_storedNumber.clear();
    m_lines.clear();
    m_loaded.clear();
    m_highest = 0;
}

// Takes the present lines as the loaded ones. From here on a save with this model updates the
// document under `number` instead of inserting it.
void DocumentModel::markStored(const QString& number)
{
    m_storedNumber = number;
    m_loaded = m_lines;
}

void DocumentModel::setStoredLines(std::vector<DocumentLine> lines)
{
    m_lines = std::move(lines);
    m_loaded = m_lines;
    // The highest number is only raised here: lines stored as 1, 2 and 6 make the next new one 7,
    // and the gap is not filled.
    for (const DocumentLine& l : m_lines) m_highest = std::max(m_highest, l.number);
}

// ---- the type -----------------------------------------------------------------------------------

QString CheckDocumentDate(const DocumentType& type, const DocumentModel& doc)
{
    const QString date = type.dateColumn.isEmpty() ? QString() : doc.text(type.dateColumn).trimmed();
    // An empty result is no failure: the type has no date column, or it lets the date stay blank.
    // numberDate then takes today's date. In the other cases a blank date is refused like an
    // invalid one.
    if (type.dateColumn.isEmpty() || (date.isEmpty() && type.undatedTakesToday)) return date;
    if (date.isEmpty() || CheckRocDate(date) == 9)
        throw FieldRuleViolation(type.dateMessage, type.dateColumn, type.dateTitle, RuleViolation::Icon::Exclamation);
    return date;
}

// The count yields a row even when no entry matches, so the first entry gets 1 and one after two
// others gets 3. `number` is bound twice, once as the new row's value and once for the condition
// that counts.
void WriteEditLog(db::Connection& c, const QString& table, const QString& numberColumn, const QString& number)
{
    // 序 counted by the insert itself: one statement, sent with the commit (a duplicate met there is
    // refused by the type's duplicateRowsText).
    db::execLater(c, {{QStringLiteral("INSERT INTO %1 (%2, 序, 人員, 時間) SELECT ?, COUNT(*) + 1, ?, ? FROM %1 WHERE %2 = ?").arg(table, numberColumn),
                       {number, login().user.name, TodayRocDate() + QStringLiteral("-") + db::localNow().time().toString(QStringLiteral("HH:mm:ss")),
                        number}}});
}

QString DocumentType::numberDate(const DocumentModel& doc) const
{
    // The date is checked before the choice of day, so a type numbered by the day of the save
    // still refuses an invalid date.
    const QString date = CheckDocumentDate(*this, doc);
    if (numberedByDayOfSave || date.isEmpty()) return TodayRocDate();
    // A year and month alone pass the date check but name no day to number by.
    if (date.size() != 7) throw FieldRuleViolation(dateMessage, dateColumn, dateTitle, RuleViolation::Icon::Exclamation);
    return date;
}

QString DocumentType::newNumber(db::Connection& c, const DocumentModel& doc) const
{
    // The kind goes along with the series and the date, for types that share one header table.
    return NextSerialNumber(c, headerTable.qname(), numberColumn, numberSeries(), numberDate(doc), kind);
}

void DocumentType::lockShared(db::Connection&, const DocumentModel&, const QString&) const {}
void DocumentType::deleteGuard(db::Connection&, const QString&) const {}
void DocumentType::reverse(db::Connection&, const QString&) const {}
// An edit undoes the old posting as a delete would, unless the type has its own way for edits.
void DocumentType::reverseForEdit(db::Connection& c, const QString& number) const { reverse(c, number); }
void DocumentType::removeOwned(db::Connection&, const QString&) const {}
void DocumentType::check(db::Connection&, const DocumentModel&, const QString&) const {}
void DocumentType::post(db::Connection&, const DocumentModel&, const QString&) const {}
// saveDocument calls the forms that take SaveReads; these pass on to the plain ones, so a type may
// implement either. One SaveReads object goes through check, newNumber and post within a save,
// which lets a later step use what an earlier one read.
QString DocumentType::newNumber(db::Connection& c, const DocumentModel& doc, SaveReads&) const { return newNumber(c, doc); }
void DocumentType::check(db::Connection& c, const DocumentModel& doc, const QString& number, SaveReads&) const { check(c, doc, number); }
void DocumentType::post(db::Connection& c, const DocumentModel& doc, const QString& number, const SaveReads&) const { post(c, doc, number); }
void DocumentType::deriveLine(const DocumentModel&, DocumentValues&) const {}
void DocumentType::completeLine(const DocumentModel&, DocumentValues&) const {}
QString DocumentType::duplicateRowsText(const QString& number, const db::Error&) const
{
    return QStringLiteral("%1「%2」的明細或過帳資料重複, 無法儲存!").arg(numberCaption(), number);
}
void DocumentType::loadChoices(db::Connection&, DocumentModel&, const QString&) const {}
std::vector<db::Command> DocumentType::choiceReads(const QString&) const { return {}; }
void DocumentType::loadChoicesFrom(DocumentModel&, const std::vector<db::Rows>&) const {}

namespace {

// Leaves out the columns the database numbers by itself, besides those in `except`; names are
// compared without regard to case.
QStringList describedExcept(const db::Table& t, const QStringList& except)
{
    QStringList out;
    for (const db::Column& c : t.columns)
        if (c.kind != db::Kind::AutoId && !except.contains(c.qname(), Qt::CaseInsensitive)) out << c.qname();
    return out;
}

// Only described columns reach a statement: their names are never taken from input.
QStringList describedColumns(const db::Table& t, const QStringList& columns)
{
    for (const QString& c : columns)
        if (!t.column(c)) throw std::logic_error("no column " + c.toStdString() + " in " + std::string(t.name));
    return columns;
}

} // namespace

QStringList DocumentType::writtenHeaderColumns() const
{
    // The number and the kind are left out because writeHeader places them itself; listed here as
    // well, they would appear twice in the statement. An empty headerColumns stands for every
    // described column that remains.
    const QStringList keys = QStringList{numberColumn} + kind.keys();
    if (headerColumns.isEmpty()) return describedExcept(headerTable, keys);
    QStringList out = describedColumns(headerTable, headerColumns);
    for (const QString& k : keys) out.removeAll(k);
    return out;
}

QStringList DocumentType::writtenLineColumns() const
{
    // As for the header, with the line number as a further key: writeLines puts these values in by
    // hand, in an order that must match its column lists.
    const QStringList keys = QStringList{numberColumn, lineNumberColumn} + kind.keys();
    if (lineColumns.isEmpty()) return describedExcept(lineTable, keys);
    QStringList out = describedColumns(lineTable, lineColumns);
    for (const QString& k : keys) out.removeAll(k);
    return out;
}

// The text begins with AND, so it must follow a condition that is already there. The values are
// appended to `params` in the order of their marks, so the caller must have pushed the values of
// all earlier marks before the call and push later ones after it. A type without a kind gives an
// empty text and leaves `params` alone.
QString DocumentKindCondition(const DocumentType& type, db::Params& params, const QString& alias)
{
    QString out;
    for (auto it = type.kind.begin(); it != type.kind.end(); ++it) {
        if (!type.headerTable.column(it.key()) || !type.lineTable.column(it.key()))
            throw std::logic_error("no kind column " + it.key().toStdString());
        out += QStringLiteral(" AND %1%2 = ?").arg(alias.isEmpty() ? QString() : alias + QLatin1Char('.'), db::sqlName(it.key()));
        params.push_back(it.value());
    }
    return out;
}

// ---- reading ------------------------------------------------------------------------------------

namespace {

QString quotedName(const QString& column) { return db::sqlName(column); }
QString quotedName(const db::Table& t) { return db::sqlName(t.name); }

// A model value as the column stores it: texts trimmed, numbers by their leading number (an empty
// one null where the column keeps it blank).
QVariant storedValue(const db::Table& t, const QString& column, const QVariant& v)
{
    if (v.isNull()) return QVariant();
    // The column must be one the table describes, since the result is used without a test; the
    // column lists of the save are checked for that beforehand.
    const db::Column* c = t.column(column);
    if (c->keepsBlank && v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return QVariant();
    switch (c->kind) {
    case db::Kind::Text:
    case db::Kind::Date: return v.toString().trimmed();
    // Halves round away from zero: 2.5 is stored as 3 and -2.5 as -3.
    case db::Kind::Integer: return qlonglong(std::llround(db::jetVal(v)));
    case db::Kind::Real:
    case db::Kind::Money: return db::jetVal(v);
    default: return v;
    }
}

// Where a table's columns stand in a result, found once for all its rows (they share their columns).
struct ColumnPlaces {
    QStringList names;
    std::vector<int> at;
};

ColumnPlaces placesOf(const db::Table& t, const db::Row& r, const QStringList& except)
{
    ColumnPlaces out;
    for (const db::Column& c : t.columns) {
        const QString name = c.qname();
        if (except.contains(name, Qt::CaseInsensitive)) continue;
        const int i = r.indexOf(name);
        // A described column that the result lacks is passed over. The model then has no entry for
        // it, and text() gives an empty string.
        if (i >= 0) {
            out.names << name;
            out.at.push_back(i);
        }
    }
    return out;
}

DocumentValues valuesOf(const ColumnPlaces& places, const db::Row& r)
{
    DocumentValues out;
    // The places fit only rows of the result they were found in, as the values are taken by
    // position and not by name.
    for (size_t i = 0; i < places.at.size(); ++i) out.insert(places.names[qsizetype(i)], r[places.at[i]]);
    return out;
}

} // namespace

namespace {

db::Command headerRead(const DocumentType& type, const QString& number, const QString& columns = QStringLiteral("*"))
{
    db::Params params{number};
    const QString kind = DocumentKindCondition(type, params);
    return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4").arg(columns, quotedName(type.headerTable), quotedName(type.numberColumn), kind),
            params};
}

// A line table whose line number may be missing (a collection slip's, no key) puts such a line
// first on both engines, as the embedded engine sorts it; lines of one number by the columns after it.
QString lineOrder(const DocumentType& type)
{
    const QString number = quotedName(type.lineNumberColumn);
    const db::Column* column = type.lineTable.column(type.lineNumberColumn);
    // A required column holds no nulls, so its plain name already sorts alike on both engines.
    QString order = column && column->required ? number : db::nullsAsEmbedded({number});
    if (!type.lineOrderAfter.isEmpty()) {
        QStringList after;
        for (const QString& c : type.lineOrderAfter) after << quotedName(c);
        order += QStringLiteral(", ") + db::nullsAsEmbedded(after);
    }
    return order;
}

db::Command linesRead(const DocumentType& type, const QString& number, const QString& columns = QStringLiteral("*"))
{
    db::Params params{number};
    const QString kind = DocumentKindCondition(type, params);
    return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4 ORDER BY %5")
                .arg(columns, quotedName(type.lineTable), quotedName(type.numberColumn), kind, lineOrder(type)),
            params};
}

// The table's columns by name (a statement the server keeps prepared, unlike SELECT *), with `also`
// where the description lacks them.
QString namedColumns(const db::Table& t, const QStringList& also = {})
{
    QStringList names;
    for (const db::Column& col : t.columns) names << col.qname();
    // The number columns are needed to place and number the lines even if the description omits
    // them; one that is described is not named a second time.
    for (const QString& a : also)
        if (!a.isEmpty() && !names.contains(a, Qt::CaseInsensitive)) names << a;
    for (QString& n : names) n = quotedName(n);
    return names.join(QStringLiteral(", "));
}

} // namespace

std::optional<db::Row> StoredHeader(db::Connection& c, const DocumentType& type, const QString& number)
{
    const db::Command read = headerRead(type, number);
    const db::Rows rows = c.query(read.sql, read.params);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

db::Rows StoredLines(db::Connection& c, const DocumentType& type, const QString& number)
{
    if (!type.hasLines()) return {};
    const db::Command read = linesRead(type, number);
    return c.query(read.sql, read.params);
}

// Gives the command without running it, so that it can join a batch such as LoadDocument's
// `alongside`. A document without a number has no stored lines, hence no command. The rows come in
// no set order.
std::optional<db::Command> StoredLineColumn(const DocumentType& type, const QString& number, const QString& column)
{
    if (number.isEmpty()) return std::nullopt;
    db::Params params{number};
    const QString kind = DocumentKindCondition(type, params);
    return db::Command{QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4")
                           .arg(quotedName(column), quotedName(type.lineTable), quotedName(type.numberColumn), kind),
                       params};
}

QStringList DocumentNumbers(db::Connection& c, const DocumentType& type)
{
    db::Params params;
    const QString kind = DocumentKindCondition(type, params);
    QStringList out;
    // The condition 1 = 1 gives the kind's leading AND something to follow; without a kind all the
    // table's numbers are listed.
    for (const db::Row& r : c.query(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 1%3 ORDER BY %1")
                                        .arg(quotedName(type.numberColumn), quotedName(type.headerTable), kind),
                                    params))
        out << r.text(0).trimmed();
    return out;
}

// Highest means last in the database's own sorting of the number column. `found` tells an empty
// table from a document whose number is blank, since both return an empty string.
QString HighestDocumentNumber(db::Connection& c, const DocumentType& type, bool* found)
{
    db::Params params;
    const QString kind = DocumentKindCondition(type, params);
    const db::Rows rows = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 1%3 ORDER BY %1 DESC LIMIT 1")
                                      .arg(quotedName(type.numberColumn), quotedName(type.headerTable), kind),
                                  params);
    if (found) *found = !rows.empty();
    return rows.empty() ? QString() : rows.front().text(0).trimmed();
}

std::optional<DocumentModel> LoadDocument(db::Connection& c, const DocumentType& type, const QString& number,
                                          const std::vector<db::Command>& alongside, std::vector<db::Rows>* alongsideRows)
{
    // The header, the lines, what the choices need and the caller's own reads, at once.
    std::vector<db::Command> reads{headerRead(type, number, namedColumns(type.headerTable))};
    if (type.hasLines()) reads.push_back(linesRead(type, number, namedColumns(type.lineTable, {type.numberColumn, type.lineNumberColumn})));
    // The results come back in the order of the reads, so these offsets are the only way to tell
    // them apart. With lines, two choice reads and one read of the caller's, choicesAt is 2 and
    // alongsideAt is 4; without lines both are one less. A read added to the batch must keep the
    // offsets in step.
    const size_t choicesAt = reads.size();
    const std::vector<db::Command> choiceReads = type.choiceReads(number);
    reads.insert(reads.end(), choiceReads.begin(), choiceReads.end());
    const size_t alongsideAt = reads.size();
    reads.insert(reads.end(), alongside.begin(), alongside.end());
    std::vector<db::Rows> got = c.queryAll(reads);
    // The caller's rows are handed over before the header is looked at, so they arrive even when
    // the document does not exist.
    if (alongsideRows) alongsideRows->assign(std::make_move_iterator(got.begin() + qsizetype(alongsideAt)), std::make_move_iterator(got.end()));
    if (got[0].empty()) return std::nullopt;
    DocumentModel doc;
    doc.header = valuesOf(placesOf(type.headerTable, got[0].front(), {}), got[0].front());
    std::vector<DocumentLine> lines;
    if (type.hasLines() && !got[1].empty()) {
        // The two numbers stay out of the line's values: the line keeps its own in `number`, and
        // the save writes both as keys.
        const ColumnPlaces places = placesOf(type.lineTable, got[1].front(), {type.numberColumn, type.lineNumberColumn});
        const int numberAt = got[1].front().indexOf(type.lineNumberColumn);
        for (const db::Row& r : got[1]) {
            DocumentLine l;
            l.number = int(qlonglong(numberAt >= 0 ? r.number(numberAt) : r.number(type.lineNumberColumn)));
            l.values = valuesOf(places, r);
            lines.push_back(std::move(l));
        }
    }
    doc.setStoredLines(std::move(lines));
    // A type that names its choice reads gets their rows from the batch; one that names none
    // queries for itself now, once the header and lines are in the model.
    if (choiceReads.empty()) type.loadChoices(c, doc, number);
    else type.loadChoicesFrom(doc, std::vector<db::Rows>(got.begin() + qsizetype(choicesAt), got.begin() + qsizetype(alongsideAt)));
    // Last, so that the loaded copy includes whatever the choices changed in the lines.
    doc.markStored(number);
    return doc;
}

// ---- writing ------------------------------------------------------------------------------------

namespace {

// Whether the header is stored (a statement kept prepared, unlike StoredHeader's SELECT *); on a
// server the row is locked, so that a save or delete of the document elsewhere waits for this one.
bool headerStored(db::Connection& c, const DocumentType& type, const QString& number)
{
    db::Params params{number};
    const QString kind = DocumentKindCondition(type, params);
    const QString lock = c.engine() == db::Engine::Postgres ? QStringLiteral(" FOR UPDATE") : QString();
    return !c.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?%3%4")
                        .arg(quotedName(type.headerTable), quotedName(type.numberColumn), kind, lock),
                    params)
                .empty();
}

db::Writes writesOf(const DocumentType& type) { return type.locksShared ? db::Writes::Declared : db::Writes::Any; }

// Writes the header, sent with the save's next statement; returns the statement's text.
QString writeHeader(db::Connection& c, const DocumentType& t, const DocumentModel& doc, const QString& storedNumber,
                    const QString& number)
{
    const QStringList columns = t.writtenHeaderColumns();
    db::Params values{number};
    for (const QString& col : columns) values.push_back(storedValue(t.headerTable, col, doc.header.value(col)));
    // Without a stored number this is an insert, and the values must follow the names: number,
    // columns, kind.
    if (storedNumber.isEmpty()) {
        QStringList names{quotedName(t.numberColumn)}, marks{QStringLiteral("?")};
        for (const QString& col : columns) {
            names << quotedName(col);
            marks << QStringLiteral("?");
        }
        for (auto it = t.kind.begin(); it != t.kind.end(); ++it) {
            names << quotedName(it.key());
            marks << QStringLiteral("?");
            values.push_back(it.value());
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(quotedName(t.headerTable), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        db::execLater(c, {{sql, values}});
        // saveDocument compares this text with that of a failed statement to recognize an error of
        // the header.
        return sql;
    }
    // An update keeps the columns that others write (approval, paid amounts).
    QStringList sets{quotedName(t.numberColumn) + QStringLiteral(" = ?")};
    for (const QString& col : columns) sets << quotedName(col) + QStringLiteral(" = ?");
    // The order follows the marks: the new number, the columns, then the stored number and the
    // kind for the condition. The row is found by its old number and given the new one in the same
    // statement, so a document can be renumbered.
    values.push_back(storedNumber);
    const QString kind = DocumentKindCondition(t, values);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                            .arg(quotedName(t.headerTable), sets.join(QStringLiteral(", ")), quotedName(t.numberColumn), kind);
    db::execLater(c, {{sql, values}});
    return sql;
}

void writeLines(db::Connection& c, const DocumentType& t, const DocumentModel& doc, const QString& storedNumber,
                const QString& number)
{
    const QString table = quotedName(t.lineTable), key = quotedName(t.numberColumn), seq = quotedName(t.lineNumberColumn);
    db::Params kindValues;
    const QString kind = DocumentKindCondition(t, kindValues);
    // Works on a copy and puts the kind values last, where the kind's marks stand in the
    // statements below.
    auto withKind = [&kindValues](db::Params p) {
        p.insert(p.end(), kindValues.begin(), kindValues.end());
        return p;
    };
    // A renumbered document's lines move to the new number first, because the read of present
    // lines and the statements after it look only under that number.
    if (!storedNumber.isEmpty() && storedNumber != number)
        db::execLater(c, {{QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?%3").arg(table, key, kind), withKind({number, storedNumber})}});

    // What the database holds decides between update, insert and delete, not the loaded copy. A new
    // document's number is free (its lines go in; one met there is a duplicate, reported as such).
    QSet<int> present;
    if (!storedNumber.isEmpty())
        for (const db::Row& r : c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4").arg(seq, table, key, kind), withKind({number})))
            present.insert(int(r.number(0)));

    const QStringList columns = t.writtenLineColumns();
    const QStringList keys = QStringList{t.numberColumn, t.lineNumberColumn} + t.kind.keys();
    // These values go in with new lines only; an update leaves the columns as they are. A column
    // also written from the document would stand twice in the insert, so that is refused.
    const QStringList added = describedColumns(t.lineTable, t.addedLineValues.keys());
    for (const QString& col : added)
        if (columns.contains(col, Qt::CaseInsensitive) || keys.contains(col, Qt::CaseInsensitive))
            throw std::logic_error("addedLineValues: " + col.toStdString() + " is written from the document");
    // Lines updated, added and deleted in few statements, sent together (one round trip on a server).
    std::vector<db::Params> updates, inserts;
    QSet<int> kept;
    for (const DocumentLine& l : doc.lines()) {
        // The line number is part of the row's key, so two lines sharing one would aim at the same
        // row.
        if (l.number <= 0 || kept.contains(l.number)) throw std::logic_error("document line without a number of its own");
        kept.insert(l.number);
        DocumentValues line;
        for (const QString& col : columns) line.insert(col, storedValue(t.lineTable, col, l.values.value(col)));
        // The type may change the values of the written columns here but not add a column: a
        // further one would never reach the statement, and the size test catches it.
        t.completeLine(doc, line);
        if (line.size() != columns.size()) throw std::logic_error("completeLine: a column the save does not write");
        db::Params values;
        for (const QString& col : columns) values.push_back(line.value(col));
        // For an update the values run columns, number, line number, kind, matching `columns`
        // followed by `keys` in the call below. A stored line with no columns to write needs no
        // statement and takes neither branch.
        if (present.contains(l.number) && !columns.isEmpty()) {
            values.push_back(number);
            values.push_back(l.number);
            updates.push_back(withKind(values));
        } else if (!present.contains(l.number)) {
            // For an insert the two numbers come first, then the columns, the kind and the added
            // values, just as the insert's column list is put together below. Changing one order
            // means changing the other.
            values.insert(values.begin(), {number, l.number});
            values = withKind(values);
            for (const QString& col : added) values.push_back(storedValue(t.lineTable, col, t.addedLineValues.value(col)));
            inserts.push_back(std::move(values));
        }
    }
    std::vector<db::Command> commands = db::updateRowsAtOnce(c, t.lineTable.qname(), columns, keys, updates);
    for (db::Command& insert : db::insertRows(c, t.lineTable.qname(), keys.mid(0, 2) + columns + t.kind.keys() + added, inserts))
        commands.push_back(std::move(insert));
    // Lines stored but no longer in the document. With 1, 2 and 3 stored and 1, 3 and 4 in the
    // document, 1 and 3 are updated, 4 is inserted and 2 is deleted.
    QList<int> gone;
    for (int n : present)
        if (!kept.contains(n)) gone << n;
    // A set has no fixed order; sorting makes the same removal bind its values the same way each
    // time.
    std::sort(gone.begin(), gone.end());
    if (!gone.isEmpty()) {
        db::Params values{number};
        for (int n : gone) values.push_back(n);
        commands.push_back({QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 IN (%4)%5")
                                .arg(table, key, seq, QStringList(gone.size(), QStringLiteral("?")).join(QStringLiteral(", ")), kind),
                            withKind(values)});
    }
    db::execLater(c, commands);
}

} // namespace

namespace {

// One attempt at the save, which the caller may repeat as a whole. The hooks run in a fixed order
// that types rely on: an edit locks and reverses first, a new document locks before or after its
// check and its numbering as the type's flags say, and posting comes after the header and lines
// are written or queued.
QString saveDocument(db::Connection& c, const DocumentType& type, const DocumentModel& doc)
{
    db::Transaction tx(c, writesOf(type));
    const QString storedNumber = doc.storedNumber();
    if (!storedNumber.isEmpty()) {
        // An update of a missing row would change nothing and raise no error, so the header is
        // looked for first.
        if (!headerStored(c, type, storedNumber))
            throw RuleViolation(QStringLiteral("%1「%2」的資料已不存在(可能已被其他工作站刪除), 無法更新!")
                                    .arg(type.numberCaption(), storedNumber));
        type.lockShared(c, doc, storedNumber);
        // The old posting is undone before the check, so the new figures are checked and posted as
        // if the document had not been posted yet.
        type.reverseForEdit(c, storedNumber);
    }
    SaveReads reads;
    QString number = doc.text(type.numberColumn);
    // Only new documents can be checked ahead of the shared lock; an edit has taken it already.
    const bool checkedFirst = storedNumber.isEmpty() && type.locksSharedAfterCheck;
    if (checkedFirst) {
        // Its date refused first, as numbering it would.
        if (number.isEmpty()) CheckDocumentDate(type, doc);
        // The number may still be empty here, so a type with locksSharedAfterCheck must not depend
        // on it in its check.
        type.check(c, doc, number, reads);
    }
    // The lock is taken once per save: here, after numbering, or for an edit further up. The empty
    // number tells the type that the document is new.
    if (storedNumber.isEmpty() && type.locksSharedBeforeNumber) type.lockShared(c, doc, {});
    if (number.isEmpty()) {
        // A stored document whose number was blanked is refused rather than numbered anew.
        if (!storedNumber.isEmpty()) throw RuleViolation(QStringLiteral("「%1」欄位不可為空白!").arg(type.numberCaption()));
        number = type.newNumber(c, doc, reads);
    }
    if (storedNumber.isEmpty() && !type.locksSharedBeforeNumber) type.lockShared(c, doc, {});
    if (!checkedFirst) type.check(c, doc, number, reads);
    // Writes go with the statement after them; the commit sends the last ones.
    const QString header = writeHeader(c, type, doc, storedNumber, number);
    // The header is only queued so far, so its error comes up inside this block, with the first
    // statement that carries it. Its text then tells a document number already taken, which is
    // thrown on unchanged, from a repeated line or posting row, which becomes DuplicateRows.
    try {
        if (type.hasLines()) writeLines(c, type, doc, storedNumber, number);
        type.post(c, doc, number, reads);
        tx.commit();
    } catch (const db::Error& e) {
        // Past the header the number is in place: a duplicate here is one of the lines or the posting.
        if (!e.isUniqueViolation() || e.sql() == header) throw;
        throw DuplicateRows(type.duplicateRowsText(number, e));
    }
    return number;
}

void removeDocument(db::Connection& c, const DocumentType& type, const QString& number)
{
    db::Transaction tx(c, writesOf(type));
    if (!headerStored(c, type, number))
        throw RuleViolation(QStringLiteral("%1「%2」的資料已不存在(可能已被其他工作站刪除)!").arg(type.numberCaption(), number));
    // The model passed is empty: for a delete the type has to find what to lock from the number
    // alone.
    type.lockShared(c, DocumentModel(), number);
    // The guard comes before the reversal, so it still sees the document as posted.
    type.deleteGuard(c, number);
    type.reverse(c, number);
    type.removeOwned(c, number);
    db::Params params{number};
    const QString kind = DocumentKindCondition(type, params);
    std::vector<db::Command> deletes;
    if (type.hasLines())
        deletes.push_back({QStringLiteral("DELETE FROM %1 WHERE %2 = ?%3").arg(quotedName(type.lineTable), quotedName(type.numberColumn), kind),
                           params});
    // The header goes after its lines, so no line is left without one between the two statements.
    // Both use the same values because their marks are the same.
    deletes.push_back({QStringLiteral("DELETE FROM %1 WHERE %2 = ?%3").arg(quotedName(type.headerTable), quotedName(type.numberColumn), kind),
                       params});
    db::execLater(c, deletes);   // sent with the commit
    tx.commit();
}

} // namespace

QString SaveDocument(db::Connection& c, const DocumentType& type, const DocumentModel& doc)
{
    DocumentModel derived = doc;
    // Each line is derived from the caller's document and written to the copy, so no line sees
    // another's derived values and their order does not matter. The caller's model stays as it
    // was.
    for (const DocumentLine& l : doc.lines())
        if (DocumentLine* line = derived.line(l.number)) type.deriveLine(doc, line->values);
    QString number;
    // The attempt may run more than once, so the deriving stays outside it and the number is that
    // of the last run. The caller's model is not marked stored here; until markStored is called
    // with the returned number, a new document would be inserted again.
    db::retryingConflicts(c, [&] { number = saveDocument(c, type, derived); });
    return number;
}

void RemoveDocument(db::Connection& c, const DocumentType& type, const QString& number)
{
    // A repeated attempt starts over with the header check, so a document deleted elsewhere in
    // between is reported as gone.
    db::retryingConflicts(c, [&] { removeDocument(c, type, number); });
}
