#pragma once
// Chinese literals in the tests: S("紙品資料").
#include "QtPrinters.h"
#include <QString>

inline QString S(const char* s) { return QString::fromUtf8(s); }
