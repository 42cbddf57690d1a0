#pragma once
// Documents (stock adjustments and transfers, vouchers, lending, invoices, sales, purchases,
// billing, receipts, payments): one header row and its line rows, saved and deleted each in ONE
// transaction, which holds the write lock (on the server, for a type of locksShared, the locks of
// what the document shares with other saves: db/Locks.h).
//
//   DocumentModel   what a document window holds, without widgets: the header values by column,
//                   the lines (each with a stable line number), the lines as loaded, and what the
//                   dialogs of the unsaved document chose. Nothing of it reaches the database
//                   before SaveDocument.
//   DocumentType    the tables and columns of one kind of document and its hooks.
//   SaveDocument    reverse the stored document (read from the database), hand out the number,
//                   check against the database, write header and lines, post the new lines.
//   RemoveDocument  the same transaction with nothing posted again.
//
// A new kind of document derives from DocumentType and supplies its hooks; its window derives from
// DocumentForm (docs/conventions.md, "Adding a document window", shows both).
#include "common/core/Numbering.h"
#include "db/Database.h"
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace db { struct Table; }

// Column -> value; keys are the column names as described.
using DocumentValues = QMap<QString, QVariant>;

struct DocumentLine {
    int number = 0;            // the line number: kept for the life of the line
    DocumentValues values;     // line-table columns
    DocumentValues choices;    // what dialogs chose for this line; the type's post() writes it

    QString text(const QString& column) const;     // trimmed; "" when absent
    double amount(const QString& column) const;    // the leading number of the value; 0 when none
};

class DocumentModel {
public:
    DocumentValues header;     // header-table columns
    DocumentValues choices;    // what dialogs chose for the whole document

    QString text(const QString& column) const;     // header value, trimmed
    double amount(const QString& column) const;

    // The number under which the document is stored; "" for a new document.
    QString storedNumber() const { return m_storedNumber; }
    bool isNew() const { return m_storedNumber.isEmpty(); }

    const std::vector<DocumentLine>& lines() const { return m_lines; }
    // The lines as they were loaded or last saved (empty for a new document).
    const std::vector<DocumentLine>& loadedLines() const { return m_loaded; }
    DocumentLine* line(int number);
    const DocumentLine* line(int number) const;
    // The place of line `number` among the lines, counted from 1 (one past the last when it has none):
    // the "明細第 n 筆" of a message.
    int placeOf(int number) const;

    // Appends a line under the next line number.
    DocumentLine& addLine(const DocumentValues& values = {});
    // Removes a line (with its choices); false when there is none with that number.
    bool removeLine(int number);
    // The window's order: the lines of `numbers` in that order; every other line is removed.
    void keepLines(const std::vector<int>& numbers);
    // Every line removed and the numbering started again above the stored lines only: a grid filled
    // afresh numbers its rows as a new one would.
    void clearLines();
    // A new document's lines numbered 1..n in their order: nothing stored holds their numbers yet, so
    // a line typed and removed before the first save leaves no gap. No change to a stored document.
    void numberNewLinesInOrder();
    // One more than the highest line number this document has used since it was loaded: a line
    // removed in an edit never lends its number to a line added in the same edit.
    int nextLineNumber() const { return m_highest + 1; }

    // A new, empty document.
    void reset();
    // The document as stored under `number`: the current lines become the loaded ones.
    void markStored(const QString& number);
    // Sets the lines as read from the database (LoadDocument).
    void setStoredLines(std::vector<DocumentLine> lines);

private:
    QString m_storedNumber;
    std::vector<DocumentLine> m_lines, m_loaded;
    int m_highest = 0;
};

// What one save's hooks read and hand on to the later ones (newNumber, check, post). They run in one
// transaction with only the save's own writes between them, so a row read by one of them stands for
// the next unless the save wrote it since (on the server, a row the save has locked: lockShared).
// Each save starts with none.
struct SaveReads {
    std::vector<db::Rows> rows;
    bool stockMoved = false;   // the lines' stock is moved already (sent before the number)
};

// The tables and hooks of one kind of document. Every hook runs inside the transaction of the
// save or delete, reads what decides from the database (never from the window), and refuses with
// RuleViolation; any exception rolls the whole operation back.
class DocumentType {
public:
    DocumentType(const db::Table& header, const db::Table& lines) : headerTable(header), lineTable(lines) {}
    virtual ~DocumentType() = default;

    const db::Table& headerTable;
    const db::Table& lineTable;
    // A document of one row (a consignment movement) names its header table as its line table too:
    // it has no lines, and nothing reads or writes any.
    bool hasLines() const { return &lineTable != &headerTable; }
    QString numberColumn;                          // header key, and the link of every line
    // The number's name in the save's and the delete's messages, where the column's own name reads
    // as none to a clerk (a transfer voucher's ID); empty: numberColumn.
    QString numberName;
    QString numberCaption() const { return numberName.isEmpty() ? numberColumn : numberName; }
    QString lineNumberColumn = QStringLiteral("序");
    // Where line numbers repeat (a collection slip's), the columns after it that single out a line,
    // so that lines of one number come in one order on both engines.
    QStringList lineOrderAfter;
    QString dateColumn;                            // the date whose series numbers the document
    // The refusal of a document date that is empty or no day (CheckDocumentDate), for a type whose
    // number comes from its date, unless the type numbers an undated document by today's date (the
    // vouchers do).
    QString dateMessage = QStringLiteral("「日期」日期輸入錯誤!");
    QString dateTitle = QStringLiteral("錯誤");
    bool undatedTakesToday = false;
    // Numbered in the series of the day of the save, whatever day the document names (its date is
    // still checked): the consignment documents, the dispatch trips.
    bool numberedByDayOfSave = false;
    NumberSeries series = kDailySerial;
    // The columns the window owns and the save writes (besides the number and the line number);
    // empty: every described column. Columns others write (paid amounts, approval) stay out.
    QStringList headerColumns, lineColumns;
    // Columns others write (received or paid amounts) with the value a line added by the save
    // starts with; without, such a column of a new line is null.
    DocumentValues addedLineValues;
    // The kind, where several kinds of document share the two tables: key columns that every
    // document of the type holds with one value ({"借入借出": "借出", "借還": "借"}). Every read,
    // write and delete and the number series keep to them, and every row written carries them, so
    // a number may stand once for each kind.
    DocumentValues kind;

    // On a server the saves and deletes of a type whose hooks lock what they share with other saves
    // (lockShared, and the shared procedures they call) run beside other such saves (db::Writes::
    // Declared); those of any other type have the database to themselves (db::Writes::Any).
    bool locksShared = false;
    // A new document locks what it shares before its number, so that a series every save of the day
    // shares is held only by saves that hold the rest already. A type whose shared locks come after
    // the number series in the locks' order (the vouchers' month sums) locks them after its number.
    bool locksSharedBeforeNumber = true;
    // A new document of a type whose check() reads nothing the shared locks guard (nor its number,
    // handed out after it: check() sees "" then, or the number typed) is checked before it takes
    // them and its number: what other saves wait for is held for the save's last round trips, not
    // while it is checked. A check that reads what they guard (a sale's stock) locks them itself.
    bool locksSharedAfterCheck = false;

    // The series a new number comes from; default `series`. A type whose series follows a switch
    // (sales under the monthly serial switch: kDailyNumberMonthlySerial) chooses it here.
    virtual NumberSeries numberSeries() const { return series; }
    // The number of a new document saved without one, handed out under the save's write lock.
    // Default: the next of numberSeries() for the document date (CheckDocumentDate first; with
    // undatedTakesToday an empty date gives today's). A type numbered otherwise (uniform invoices
    // from their booklet ranges) supplies its own.
    virtual QString newNumber(db::Connection& c, const DocumentModel& doc) const;
    // The day whose series numbers a new document: its checked date, or today's (above).
    QString numberDate(const DocumentModel& doc) const;
    // A type of locksShared: locks (db/Locks.h) what a save or delete of the document shares with
    // other saves beyond the stored document itself (locked first) and its new number: the parties
    // and stock items of the stored document (`storedNumber`, "" for a new one, read by the locks'
    // statements) and of `doc` (empty for a delete), in the locks' order. Called before the hooks
    // below, on an edit before reverseForEdit, on a new document before its number (after it for a type
    // without locksSharedBeforeNumber).
    virtual void lockShared(db::Connection& c, const DocumentModel& doc, const QString& storedNumber) const;
    // Delete only, first: refuses while other records depend on the stored document.
    virtual void deleteGuard(db::Connection& c, const QString& number) const;
    // Edit and delete: takes back everything the stored document posted or wrote beside its two
    // tables, reading its stored rows (StoredHeader, StoredLines).
    virtual void reverse(db::Connection& c, const QString& number) const;
    // Edit only, in place of reverse(): a type whose post() takes back the stored postings itself,
    // moving each balance once by the difference (a line changed in place, not taken back and posted
    // again), takes back here the rest. Default: reverse().
    virtual void reverseForEdit(db::Connection& c, const QString& number) const;
    // Delete only, after reverse() and before the lines and header go: removes the rows that belong
    // to the document beside its two tables (its logs, documents made for its lines).
    virtual void removeOwned(db::Connection& c, const QString& number) const;
    // Save, after the reversal and before anything is written: re-reads whatever decides (stock,
    // outstanding quantities, paid amounts of the stored lines, guards on removed lines).
    virtual void check(db::Connection& c, const DocumentModel& doc, const QString& number) const;
    // Save, after header and lines are written: posts the new lines through the shared procedures
    // (stock, vouchers) and writes what the dialogs chose (DocumentLine::choices, choices).
    virtual void post(db::Connection& c, const DocumentModel& doc, const QString& number) const;
    // The same three given the save's reads, for a type whose hooks share them (SaveDocument calls
    // these); by default each calls the plain one.
    virtual QString newNumber(db::Connection& c, const DocumentModel& doc, SaveReads& reads) const;
    virtual void check(db::Connection& c, const DocumentModel& doc, const QString& number, SaveReads& reads) const;
    virtual void post(db::Connection& c, const DocumentModel& doc, const QString& number, const SaveReads& reads) const;
    // The values a line derives from what was entered (令數 from 令, 張 and the unit, amounts from the
    // price and the tax rate), set before any other hook sees the document: whatever a writer hands
    // over (a window, an import, a copy), the save stores and posts the line's own figures. Default:
    // nothing derived.
    virtual void deriveLine(const DocumentModel& doc, DocumentValues& line) const;
    // The written columns of a line as the save writes it (each value as its column stores it):
    // a type whose lines hold columns derived from others (a mark, copies of the quantities, as the
    // document's kind decides) sets them here, so that each line is written once.
    virtual void completeLine(const DocumentModel& doc, DocumentValues& line) const;
    // LoadDocument: reads back into the model's choices what post() wrote for them, so that a
    // stored document saved again unchanged posts exactly what it posted before.
    virtual void loadChoices(db::Connection& c, DocumentModel& doc, const QString& number) const;
    // The same from reads sent with the header's and the lines' (one round trip): a type that has
    // them returns them from choiceReads and takes their rows, in that order, in loadChoicesFrom.
    virtual std::vector<db::Command> choiceReads(const QString& number) const;
    virtual void loadChoicesFrom(DocumentModel& doc, const std::vector<db::Rows>& read) const;

    // The refusal (DuplicateRows) of a duplicate key met past the header (a line, a posting, a log
    // row), wherever the save meets it: in post() or at the commit, which sends the last writes.
    virtual QString duplicateRowsText(const QString& number, const db::Error& e) const;

    QStringList writtenHeaderColumns() const;
    QStringList writtenLineColumns() const;
};

// Saves the document in one transaction and returns its number:
//   0. each line's derived values set (deriveLine) on a copy of the model, which the steps below see;
//   1. edit: the stored header must still exist (RuleViolation otherwise; on a server it is locked);
//      lockShared; reverseForEdit(stored number);
//   2. the number: the header's number column as typed, or else the type's newNumber() (the next
//      of its series for the document date) - handed out under the write lock;
//   3. a new document: lockShared; check() (for a type of locksSharedAfterCheck check() comes
//      before step 2, with the number typed or "");
//   4. header written (an edit updates the stored row, renaming it when the number changed, so
//      columns the window does not own stay); lines by line number: updated, added, and the stored
//      lines the document no longer has deleted;
//   5. post().
// The caller's model is not changed: after success the caller marks it stored (markStored) or loads
// it again. A transaction the server broke off for meeting another save is run again (a few times:
// db::retryingConflicts). Throws RuleViolation, db::Error (a number in use: isUniqueViolation),
// std::exception.
QString SaveDocument(db::Connection& c, const DocumentType& type, const DocumentModel& doc);

// Deletes the stored document in one transaction: the header locked, lockShared(), deleteGuard(),
// reverse(), removeOwned(), lines, header (run again as SaveDocument is).
// RuleViolation when it no longer exists.
void RemoveDocument(db::Connection& c, const DocumentType& type, const QString& number);

// The stored document, lines in line-number order, with its choices (loadChoices); nullopt when
// there is none. Reads of the caller's own that depend on the number alone go in `alongside`, sent
// with the document's (one round trip); their rows come in `alongsideRows`, found or not. Throws
// db::Error.
std::optional<DocumentModel> LoadDocument(db::Connection& c, const DocumentType& type, const QString& number,
                                          const std::vector<db::Command>& alongside = {}, std::vector<db::Rows>* alongsideRows = nullptr);

// With the type's dateMessage: refuses (RuleViolation, dateMessage under dateTitle) a document
// date that is empty or no day, and returns it. Without: returns the date as it is.
QString CheckDocumentDate(const DocumentType& type, const DocumentModel& doc);

// Appends a row to a document's edit log (記錄_銷貨, 記錄_進貨; `table` and `numberColumn` are the
// caller's own names): 序 = the rows the number has + 1, 人員 = login().user.name, 時間 = today's RocDate,
// "-" and the time hh:mm:ss.
void WriteEditLog(db::Connection& c, const QString& table, const QString& numberColumn, const QString& number);

// For the hooks: the stored header row and lines (in line-number order) as the database holds them.
std::optional<db::Row> StoredHeader(db::Connection& c, const DocumentType& type, const QString& number);
db::Rows StoredLines(db::Connection& c, const DocumentType& type, const QString& number);

// The read of one column of the stored document's lines (its header's for a type without lines):
// for a lock of what they name (lockShared); none for a new document (`number` "").
std::optional<db::Command> StoredLineColumn(const DocumentType& type, const QString& number, const QString& column);

// " AND <column> = ?" for each column of the type's kind (as "<alias>.<column>" with an alias), its
// values appended to `params`; "" for a type without a kind.
QString DocumentKindCondition(const DocumentType& type, db::Params& params, const QString& alias = {});
// The numbers of the type's stored documents in text order, trimmed. Throws db::Error.
QStringList DocumentNumbers(db::Connection& c, const DocumentType& type);
// The highest of them; "" and found = false when there is none. Throws db::Error.
QString HighestDocumentNumber(db::Connection& c, const DocumentType& type, bool* found = nullptr);
