#pragma once
// A legacy dBase III file read whole through shapelib: the fields asked for, every record not
// marked deleted, each field's bytes decoded from CP950 and trimmed, a numeric field's value as the
// number's plain decimal text.
#include "import/LegacyText.h"
#include <QString>
#include <QStringList>
#include <vector>

struct DbfRecord {
    int number = 0;               // the record's place in the file, from 1
    std::vector<QString> values;  // one per field asked for; a null field is ""
};

// A field that could not be decoded.
struct DbfProblem {
    int record = 0;
    QString field;
    LegacyTextProblem problem = LegacyTextProblem::None;
};

struct DbfTable {
    std::vector<DbfRecord> records;
    std::vector<DbfProblem> problems;
    int deleted = 0;              // records marked deleted, left out
};

// Why a file could not be read at all.
class DbfOpenError : public std::runtime_error {
public:
    enum class Kind { Folder, File, MissingField, MemoField, Truncated };
    DbfOpenError(Kind kind, const QString& detail)
        : std::runtime_error(detail.toStdString()), kind(kind), detail(detail) {}
    Kind kind;
    QString detail;   // the field in question, or the path
};

// The file `path`; when no file has that exact name, the one in its folder whose name differs only
// in letter case. Throws DbfOpenError: Folder when the folder does not exist, File when the file
// is missing or is no dBase file.
QString FindDbfFile(const QString& path);

// Reads `fields` (field names, any letter case) of every record of the file. Throws DbfOpenError:
// File as well for a header that does not hold together (version, terminator, field widths against
// the record length, a field read of no dBase type), MissingField names the first field the file
// lacks, MemoField one whose text is kept in another file, Truncated a file whose records do not
// fill it as its header says (count, length, end-of-file mark, a deletion flag neither ' ' nor '*').
// A read field whose bytes its type does not allow (an end-of-file mark or a NUL inside text, a
// number that is none) is a problem of its record (LegacyTextProblem::Unknown).
DbfTable ReadDbfTable(const QString& path, const QStringList& fields);
