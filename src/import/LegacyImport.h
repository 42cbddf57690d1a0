#pragma once
// The import of the legacy dBase master files: brands (B13.dbf), paper types (B17.dbf), products
// (B01.dbf), customers (C01.dbf) and vendors (D01.dbf).
//
// The whole file is read and checked first (its fields, the decoding of every field, the width of
// every value in its column); a file that fails the check changes nothing and every problem is
// reported. Then one transaction adds the rows: a row whose code is already stored, or met earlier
// in the file, is a duplicate and is listed, not added; a row without a code takes the next code
// of the table. Any failure of the transaction leaves the database as it was.
#include "db/Database.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

enum class LegacyFile { Brands, PaperTypes, Products, Customers, Vendors };

struct LegacyFileInfo {
    LegacyFile kind;
    QString form;              // frm紙品廠牌設定_轉檔 …
    QString caption;           // 匯入「紙品廠牌資料」
    QString fileName;          // B13.dbf
    QString table;             // 紙品廠牌資料
    QString codeColumn;        // 代號
    QString listedColumn;      // the column a duplicate is listed by (code, or the full name)
    QString pathMessage;       // 紙品廠牌檔路徑錯誤!
    QString formatMessage;     // 紙品廠牌檔格式錯誤!
    QString duplicatesCaption; // 重複明細
    QString duplicatesList;    // lst重複明細 / lst重複客戶名稱
    QStringList fields;        // the fields read, F01 first
};

const LegacyFileInfo& LegacyFileOf(LegacyFile kind);
const std::vector<LegacyFile>& LegacyFiles();

// One row as it is written: (column, value) in the order the columns are set.
using LegacyRow = std::vector<std::pair<QString, QVariant>>;

// The columns an import writes, in the order it sets them.
QStringList LegacyColumns(LegacyFile kind);

struct LegacyImportResult {
    int total = 0;             // records read (deleted records left out)
    int imported = 0;
    int deleted = 0;           // records marked deleted in the file, not read
    QStringList duplicates;    // one line per duplicate, in file order
};

struct LegacyImportOptions {
    bool deleteBrandsFirst = false;   // brands: every stored brand deleted in the same transaction
    QString today;                    // 建檔日期 of new parties; when empty, TodayRocDate() as each is written
};

// One step of an import: reported once the file is read (done 0, no row) and after each row.
struct LegacyStep {
    int done = 0;
    int total = 0;
    int imported = 0;
    bool duplicated = false;         // this step's row was a duplicate
    QString duplicate;               // its listed value then (which may be empty)
    const LegacyRow* row = nullptr;  // the row of this step
};
using LegacyProgress = std::function<void(const LegacyStep&)>;

// Imports the file `sourcePath` of `kind` into the database of `c`. Throws RuleViolation (title
// "轉檔錯誤") when the file cannot be read or fails the check, and db::Error when the database
// refuses; nothing is changed then.
LegacyImportResult ImportLegacyFile(db::Connection& c, LegacyFile kind, const QString& sourcePath,
                                    const LegacyImportOptions& options = {}, const LegacyProgress& progress = {});
