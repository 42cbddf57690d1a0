#pragma once
// The customer or vendor table as a text file: one line per row, every column in the table's
// order, values trimmed of spaces, separated by ",", CR LF after every line; text in CP950 (Big5)
// without a byte-order mark. A value holding ",", a quote or a line break is quoted (RFC 4180).
// A character CP950 cannot hold is written as "?" and reported. The file is written beside its
// target and renamed into place, so a failed export leaves an existing file as it was.
#include "common/WorkerProgress.h"
#include <QString>
#include <QStringList>

enum class PartyTable { Customers, Vendors };

struct PartyExportResult {
    int rows = 0;
    // "<key> <column>: <characters>" for each value that lost characters.
    QStringList unencodable;
};

// The bytes of one line (without CR LF) and the characters it could not encode.
QByteArray PartyExportLine(const QStringList& values, QString* lost = nullptr);

PartyExportResult ExportPartyTable(db::Connection& c, PartyTable table, const QString& path,
                                   const WorkProgress& progress = {});
