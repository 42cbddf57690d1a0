/*
 * Gives each record mode the text its user reads and lets a stream write that text as UTF-8.
 */
#include "common/RecordMode.h"

#include <ostream>

QString RecordModeText(RecordMode mode)
{
    switch (mode) {
    case RecordMode::None: return {};
    case RecordMode::Add: return QStringLiteral("新增");
    case RecordMode::Edit: return QStringLiteral("修改");
    case RecordMode::Query: return QStringLiteral("查詢");
    case RecordMode::Print: return QStringLiteral("列印");
    case RecordMode::Query1: return QStringLiteral("查詢1");
    case RecordMode::QueryToday: return QStringLiteral("查當日");
    case RecordMode::Anomaly: return QStringLiteral("異常查詢");
    }
    // Reached only by a value that is no enumerator: the switch has no default and returns for
    // each one.
    return {};
}

std::ostream& operator<<(std::ostream& os, RecordMode mode)
{
    return os << RecordModeText(mode).toStdString();
}
