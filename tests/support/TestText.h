#pragma once
// Chinese literals in the tests: S("紙品資料").
#include <QString>
#include <ostream>

inline QString S(const char* s) { return QString::fromUtf8(s); }

// Failure messages show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
