#pragma once
// The mode of a RecordForm. The four standard modes have their page and their key of the standard
// toolbar; the further modes of some windows show the query page (RecordForm::PageModeOf).
#include <QString>
#include <iosfwd>

enum class RecordMode {
    None,        // before the first activation
    Add,         // 新增
    Edit,        // 修改: browsing and editing at once
    Query,       // 查詢
    Print,       // 列印
    Query1,      // 查詢1: the query page in the window's second order (its key is captioned 查詢2)
    QueryToday,  // 查當日: the query page on today's documents
    Anomaly,     // 異常查詢: the query page listing the products whose figures do not agree
};

// The mode's name as the user knows it ("新增", "修改", "查詢", "列印", "查詢1", "查當日",
// "異常查詢"); "" for None.
QString RecordModeText(RecordMode mode);
// Logs and test failures name the mode by that name.
std::ostream& operator<<(std::ostream& os, RecordMode mode);
