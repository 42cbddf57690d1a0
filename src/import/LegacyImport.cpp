/*
 * Copies one legacy dBase master into its database table, with a description per kind of file
 * saying which fields to read, which table to fill and which messages to show. ImportLegacyFile
 * reads the file through ReadDbfTable, turns each record into a row of named columns with RowOf,
 * and checks the rows before it opens its transaction. The write loop then settles codes, product
 * categories and unit phrases, skips codes the table already has, and commits once at the end.
 * LegacyColumns builds its list from the same RowOf, so the column names have one source. Refusals
 * reach the caller as RuleViolation.
 */
#include "import/LegacyImport.h"
#include "import/DbfTable.h"
#include "common/core/Numbering.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Table.h"
#include "master/Phrases.h"
#include <algorithm>

namespace {

// Passed with each RuleViolation thrown here, whatever the cause.
const QString kImportError = QStringLiteral("轉檔錯誤");
// The phrase category that EnsurePricingUnitPhrase looks in, numbers within and inserts under.
const QString kUnitCategory = QStringLiteral("01-計價單位");

// Splits on single spaces and keeps empty parts, so a doubled space in a list would yield an empty
// field name. The order of the names becomes the order of DbfRecord::values.
QStringList FieldList(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '));
}

// The returned values are positional and must follow the member order of LegacyFileInfo. The two
// error messages are built from the subject: 客戶 gives 客戶檔路徑錯誤! and 客戶檔格式錯誤!.
LegacyFileInfo Info(LegacyFile kind, const char* form, const char* caption, const char* file, const char* table,
                    const char* code, const char* listed, const char* subject, const char* dupCaption,
                    const char* dupList, const char* fields)
{
    const QString s = QString::fromUtf8(subject);
    return {kind,
            QString::fromUtf8(form),
            QString::fromUtf8(caption),
            QString::fromUtf8(file),
            QString::fromUtf8(table),
            QString::fromUtf8(code),
            QString::fromUtf8(listed),
            s + QStringLiteral("檔路徑錯誤!"),
            s + QStringLiteral("檔格式錯誤!"),
            QString::fromUtf8(dupCaption),
            QString::fromUtf8(dupList),
            FieldList(fields)};
}

// Spaces at both ends removed (the space alone, as the legacy files pad with it).
QString TrimmedSpaces(const QString& s)
{
    // The kept text is the half-open range from..to. For " A1 " it ends as 1..3; for a text of
    // spaces alone the first loop stops at from == to, and the result is empty.
    qsizetype from = 0, to = s.size();
    while (from < to && s[from] == QLatin1Char(' ')) ++from;
    while (to > from && s[to - 1] == QLatin1Char(' ')) --to;
    return s.mid(from, to - from);
}

// The values of one record by field name.
class Fields {
public:
    // Holds references to both arguments, so it must not outlive the description or the record.
    Fields(const LegacyFileInfo& info, const DbfRecord& r) : m_info(info), m_r(r) {}
    // The position of the name in info.fields is also its position in the record's values. A name
    // missing from that list reads as empty and raises no error, so a field newly used in a row
    // must be added to the list in LegacyFileOf as well.
    QString text(const char* field) const
    {
        const qsizetype i = m_info.fields.indexOf(QString::fromLatin1(field));
        return i < 0 ? QString() : TrimmedSpaces(m_r.values[size_t(i)]);
    }
    double number(const char* field) const { return db::jetVal(text(field)); }

private:
    const LegacyFileInfo& m_info;
    const DbfRecord& m_r;
};

// Columns the legacy file has no field for get fixed values. The stock quantity starts at 0, and
// the category name stays empty until ResolveCategory fills it from the code in F06.
LegacyRow ProductRow(const Fields& f)
{
    // The one unit that is renamed; another unit passes through as read.
    const QString sizeUnit = f.text("F03") == QStringLiteral("吋") ? QStringLiteral("英吋") : f.text("F03");
    // Each price goes into two columns, the list price and the price before discount. With the
    // discount set to 100 the two agree.
    const double buy = f.number("F18"), sell = f.number("F20");
    const QString empty;
    return {{"紙品代號", f.text("F01")}, {"紙品名稱", f.text("F29")}, {"長", f.number("F30")}, {"寬", f.number("F31")},
            {"廠牌", f.text("F13")},    {"規格單位", sizeUnit},      {"計價單位", f.text("F04")}, {"基重", f.number("F17")},
            {"令重", f.number("F05")},  {"重量", f.number("F32")},   {"安全庫存", f.number("F08")}, {"庫存數量", 0.0},
            {"包裝方式", empty},        {"進貨牌價", buy},           {"銷貨牌價", sell},           {"每磅加價", 0.0},
            {"絲向", empty},            {"條碼", empty},             {"類別代號", f.text("F06")},  {"類別", empty},
            {"認定類別", empty},        {"倉別", empty},             {"批號", empty},              {"特性1", empty},
            {"特性2", empty},           {"特性3", empty},            {"特性4", empty},             {"特性5", empty},
            {"特性6", empty},           {"捲筒", 0},                 {"每磅進價", 0.0},            {"每磅售價", 0.0},
            {"折扣前進貨牌價", buy},    {"進貨牌價折扣", 100.0},     {"折扣前銷貨牌價", sell},     {"銷貨牌價折扣", 100.0},
            {"條束", QVariant()}};
}

// Here F04 is the full name and F05 the short one. The creation date passed in may be replaced by
// ImportLegacyFile just before the row is written.
LegacyRow CustomerRow(const Fields& f, const QString& today)
{
    QString closing = f.text("F14");
    // A missing closing day, blank or "00", becomes "31"; "25" stays "25".
    if (closing.isEmpty() || closing == QStringLiteral("00")) closing = QStringLiteral("31");
    const QString f22 = f.text("F22");
    // The discount is cut from F22 by position: up to six characters starting at the eighth.
    // "ABCDEFG 95" gives " 95", trimmed to "95"; a text of seven characters or fewer has none.
    // Positions count from the first character that is not a space, because text() has already
    // trimmed the field.
    const QString discount = f22.size() < 8 ? QString() : TrimmedSpaces(f22.mid(7, 6));
    const QString empty;
    return {{"客戶代號", f.text("F01")}, {"客戶簡稱", f.text("F05")}, {"客戶全銜", f.text("F04")}, {"建檔日期", today},
            {"收款方式", empty},         {"負責人", f.text("F09")},   {"聯絡人", f.text("F10")},   {"發票稅率", 5.0},
            {"電話1", f.text("F11")},    {"電話2", empty},            {"稅率別", QStringLiteral("外稅")},
            {"傳真號碼", f.text("F12")}, {"統一編號", f.text("F08")}, {"結帳日", closing},         {"業務員代號", empty},
            {"業務員名稱", empty},       {"行動電話", empty},         {"索引簡碼", f.text("F02")}, {"授信額度", 0.0},
            {"單筆上限", 0.0},           {"等級", empty},             {"收款日期", empty},         {"月數", empty},
            {"區域", empty},             {"通訊地址", f.text("F06")}, {"送貨地址1", f.text("F07")},
            {"送貨地址2", f.text("F16")}, {"送貨地址3", empty},       {"EMAIL", empty},            {"備註", f.text("F17")},
            {"經驗傳承", empty},         {"客戶性質", QVariant()},    {"客戶", 0},                 {"廠商", 0},
            {"員工人數", QVariant()},    {"創立年份", QVariant()},    {"資本額", QVariant()},      {"現金折扣", discount},
            {"發票抬頭", f.text("F16")}};
}

// The field numbers do not carry over from CustomerRow: here F03 is the full name and F04 the
// short one.
LegacyRow VendorRow(const Fields& f, const QString& today)
{
    const QString empty;
    return {{"廠商代號", f.text("F01")}, {"廠商簡稱", f.text("F04")}, {"廠商全銜", f.text("F03")}, {"建檔日期", today},
            {"負責人", f.text("F07")},   {"聯絡人", f.text("F08")},   {"發票稅率", 5.0},           {"電話1", f.text("F09")},
            {"電話2", empty},            {"行動電話", f.text("F18")}, {"傳真號碼", f.text("F10")}, {"統一編號", f.text("F06")},
            {"通訊地址", f.text("F05")}, {"送貨地址1", f.text("F16")}, {"送貨地址2", empty},       {"送貨地址3", empty},
            {"EMAIL", empty},            {"備註", f.text("F17")},     {"付款天數", f.text("F13")}, {"索引簡碼", f.text("F02")},
            {"品質等級", f.text("F11")}, {"廠商性質", empty}};
}

// Must also work on a record whose values are all empty, since LegacyColumns calls it with one
// just to learn the column names.
LegacyRow RowOf(const LegacyFileInfo& info, const DbfRecord& r, const QString& today)
{
    const Fields f(info, r);
    switch (info.kind) {
    case LegacyFile::Brands: return {{"代號", f.text("F01")}, {"名稱", f.text("F02")}};
    case LegacyFile::PaperTypes: return {{"代號", f.text("F01")}, {"類別", f.text("F02")}};
    case LegacyFile::Products: return ProductRow(f);
    case LegacyFile::Customers: return CustomerRow(f, today);
    case LegacyFile::Vendors: return VendorRow(f, today);
    }
    // Reached only by a kind with no case above; ValueOf would then throw on the empty row.
    return {};
}

// The reference points into the row, so assigning through it changes what InsertRow writes. A
// missing column is a mistake in the program and not in the data, hence logic_error and not
// RuleViolation.
QVariant& ValueOf(LegacyRow& row, const QString& column)
{
    for (auto& [name, value] : row)
        if (name == column) return value;
    throw std::logic_error("legacy import: no such column");
}

// The problem of a value too wide for its column; "" when it fits. The width counts as the table's
// record window counts it: bytes in the customer and vendor windows, characters in the others.
QString WidthProblem(LegacyFile kind, const db::Table& t, const LegacyRow& row, int record)
{
    const bool bytes = kind == LegacyFile::Customers || kind == LegacyFile::Vendors;
    QStringList out;
    for (const auto& [name, value] : row) {
        const db::Column* col = t.column(name);
        // Columns unknown to the table description, columns that are not text, those without a
        // positive width and null values have no width to check.
        if (!col || !col->isText() || col->bytes <= 0 || value.isNull()) continue;
        const QString text = value.toString();
        // The limit is col->bytes in both ways of counting. With a limit of 10, a product text of
        // 10 characters fits and one of 11 is reported.
        if ((bytes ? LenBytes(text) : text.size()) > col->bytes)
            out << QStringLiteral("第 %1 筆「%2」超過 %3 個%4: %5")
                       .arg(record)
                       .arg(name)
                       .arg(col->bytes)
                       .arg(bytes ? QStringLiteral("位元組") : QStringLiteral("字"), text);
    }
    // Several wide columns of one record become one text of several lines, which Refuse counts as
    // a single item.
    return out.join(QLatin1Char('\n'));
}

// Ends the import with a message: the first line, then the details if there are any.
[[noreturn]] void Refuse(const QString& first, const QStringList& details)
{
    QStringList shown = details.mid(0, 20);
    // The figure is the whole number of items, not the rest: 25 problems show 20 lines and then "…
    // 共 25 項".
    if (details.size() > 20) shown << QStringLiteral("… 共 %1 項").arg(details.size());
    QString text = first;
    if (!shown.isEmpty()) text += QStringLiteral("\n未匯入任何資料:\n") + shown.join(QLatin1Char('\n'));
    throw RuleViolation(text, kImportError);
}

void InsertRow(db::Connection& c, const QString& table, const LegacyRow& row)
{
    // The masters a legacy file fills.
    static const db::WrittenTables kImported{"紙品廠牌資料", "紙品類別資料", "紙品資料", "客戶資料", "廠商資料"};
    // Names, marks and params grow together in one loop, so the nth mark stands for the nth column
    // and receives its value. Values are bound and never put into the SQL text.
    QStringList names, marks;
    db::Params params;
    for (const auto& [name, value] : row) {
        names << db::sqlName(name);
        marks << QStringLiteral("?");
        params.push_back(value);
    }
    c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(kImported(table), names.join(QStringLiteral(", ")),
                                                                   marks.join(QStringLiteral(", "))),
           params);
}

// The product's category name from its code; the code is dropped when no category has it.
void ResolveCategory(db::Connection& c, LegacyRow& row)
{
    // A reference into the row: emptying it below drops the code from the row that will be
    // inserted.
    QVariant& code = ValueOf(row, QStringLiteral("類別代號"));
    if (code.toString().isEmpty()) return;
    const db::Rows rows = c.query(QStringLiteral("SELECT 類別 FROM 紙品類別資料 WHERE 代號 = ?"), {code});
    if (rows.empty()) code = QString();
    else ValueOf(row, QStringLiteral("類別")) = rows.front().text(0).trimmed();
}

// The pricing unit as a phrase of 01-計價單位, added when missing.
void EnsurePricingUnitPhrase(db::Connection& c, const QString& unit)
{
    // Looked up for each product, so a unit shared by many products is added once, by the first
    // that needs it.
    if (c.scalar(QStringLiteral("SELECT count(*) FROM 片語資料 WHERE 類別 = ? AND 內容 = ?"), {kUnitCategory, unit}).toInt() > 0)
        return;
    const QString code = ProposePhraseCode(c, kUnitCategory);
    // The proposed code may have outgrown its column. Throwing here leaves ImportLegacyFile before
    // its commit.
    if (LenBytes(code) > db::table(QStringLiteral("片語資料")).column(QStringLiteral("代號"))->bytes)
        throw RuleViolation(QStringLiteral("計價單位「%1」無法加入片語資料: 代號已用完").arg(unit), kImportError);
    c.exec(QStringLiteral("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, ?, ?, ?)"),
           {code, kUnitCategory, unit, QVariant()});
}

} // namespace

const LegacyFileInfo& LegacyFileOf(LegacyFile kind)
{
    // Indexed by the enum value, so the entries must stand in the order of LegacyFile. The field
    // order matters too: ImportLegacyFile sorts by the first field, which is the code, and takes
    // the second field of PaperTypes as the name.
    static const std::vector<LegacyFileInfo> all = {
        Info(LegacyFile::Brands, "frm紙品廠牌設定_轉檔", "匯入「紙品廠牌資料」", "B13.dbf", "紙品廠牌資料", "代號", "代號",
             "紙品廠牌", "重複明細", "lst重複明細", "F01 F02"),
        Info(LegacyFile::PaperTypes, "frm紙品類別設定_轉檔", "匯入「紙品紙類資料」", "B17.dbf", "紙品類別資料", "代號", "代號",
             "紙品類別", "重複明細", "lst重複明細", "F01 F02"),
        Info(LegacyFile::Products, "frm紙品基本資料_轉檔", "匯入「紙品基本資料」", "B01.dbf", "紙品資料", "紙品代號",
             "紙品代號", "紙品", "重複明細", "lst重複明細",
             "F01 F03 F04 F05 F06 F08 F13 F17 F18 F20 F29 F30 F31 F32"),
        Info(LegacyFile::Customers, "frm客戶管理系統_轉檔", "匯入「客戶基本資料」", "C01.dbf", "客戶資料", "客戶代號",
             "客戶全銜", "客戶", "重複客戶名稱", "lst重複客戶名稱",
             "F01 F02 F04 F05 F06 F07 F08 F09 F10 F11 F12 F14 F16 F17 F22"),
        Info(LegacyFile::Vendors, "frm廠商管理系統_轉檔", "匯入「廠商基本資料」", "D01.dbf", "廠商資料", "廠商代號",
             "廠商全銜", "廠商", "重複廠商名稱", "lst重複客戶名稱",
             "F01 F02 F03 F04 F05 F06 F07 F08 F09 F10 F11 F13 F16 F17 F18"),
    };
    // at() throws for a kind beyond the table. The reference stays valid, because the table is
    // static.
    return all.at(size_t(kind));
}

const std::vector<LegacyFile>& LegacyFiles()
{
    // registerImportForms registers a window for each kind listed here, so a new kind needs an
    // entry here as well as in LegacyFileOf.
    static const std::vector<LegacyFile> all = {LegacyFile::Brands, LegacyFile::PaperTypes, LegacyFile::Products,
                                                LegacyFile::Customers, LegacyFile::Vendors};
    return all;
}

QStringList LegacyColumns(LegacyFile kind)
{
    const LegacyFileInfo& info = LegacyFileOf(kind);
    DbfRecord none;
    // One empty value per field, because Fields::text indexes the values by field position without
    // checking their number.
    none.values.resize(size_t(info.fields.size()));
    QStringList out;
    for (const auto& [column, value] : RowOf(info, none, QString())) out << column;
    return out;
}

// Checks run first and collect their problems, so one refusal can name many records. Writing
// starts after that, in a single transaction.
LegacyImportResult ImportLegacyFile(db::Connection& c, LegacyFile kind, const QString& sourcePath,
                                    const LegacyImportOptions& options, const LegacyProgress& progress)
{
    const LegacyFileInfo& info = LegacyFileOf(kind);
    const db::Table& table = db::table(info.table);

    // Read and check the whole file before anything is written.
    DbfTable file;
    try {
        file = ReadDbfTable(sourcePath, info.fields);
    } catch (const DbfOpenError& e) {
        // Turns the reader's reasons into messages for the user. Where the detail is a field name
        // it is shown; for a wrong folder or file the path is not repeated.
        switch (e.kind) {
        case DbfOpenError::Kind::Folder: throw RuleViolation(QStringLiteral("資料庫路徑錯誤!"), kImportError);
        case DbfOpenError::Kind::File: throw RuleViolation(info.pathMessage, kImportError);
        case DbfOpenError::Kind::MissingField:
            throw RuleViolation(info.formatMessage + QStringLiteral("\n缺少欄位 ") + e.detail, kImportError);
        case DbfOpenError::Kind::MemoField:
            throw RuleViolation(info.formatMessage + QStringLiteral("\n欄位 ") + e.detail + QStringLiteral(" 是備註欄, 無法讀取"),
                                kImportError);
        case DbfOpenError::Kind::Truncated:
            throw RuleViolation(info.formatMessage + QStringLiteral("\n檔案不完整"), kImportError);
        }
    }
    std::vector<DbfRecord>& records = file.records;
    if (kind == LegacyFile::PaperTypes) {
        // A name that could not be decoded is no empty name: its record is read and refuses the file.
        std::vector<int> undecoded;
        // fields[1] is F02, the name of the paper type.
        for (const DbfProblem& p : file.problems)
            if (p.field == info.fields[1]) undecoded.push_back(p.record);
        // Paper types without a name are left out of the import and of its total. A name that
        // failed to decode also arrives empty, which is why the undecoded list is consulted.
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [&](const DbfRecord& r) {
                                         return TrimmedSpaces(r.values[1]).isEmpty() &&
                                                std::find(undecoded.begin(), undecoded.end(), r.number) == undecoded.end();
                                     }),
                      records.end());
    }
    // Only the records taken can refuse the file.
    std::vector<int> taken;
    // The numbers are ascending, since the reader numbers records in file order and the removal
    // above keeps that order. The binary search below relies on this, so the list must be built
    // before the records are sorted by code.
    for (const DbfRecord& r : records) taken.push_back(r.number);
    QStringList problems;
    for (const DbfProblem& p : file.problems)
        if (std::binary_search(taken.begin(), taken.end(), p.record))
            problems << QStringLiteral("第 %1 筆「%2」%3").arg(p.record).arg(p.field, LegacyTextProblemText(p.problem));
    if (!problems.isEmpty()) Refuse(info.formatMessage, problems);
    // Codes compare as text, so "10" comes before "9". The sort is stable: of two records with the
    // same code the one earlier in the file is written, and the later one is counted as a
    // duplicate.
    std::stable_sort(records.begin(), records.end(),
                     [](const DbfRecord& a, const DbfRecord& b) { return a.values[0] < b.values[0]; });

    const QString today = options.today.isEmpty() ? TodayRocDate() : options.today;
    std::vector<LegacyRow> rows;
    for (const DbfRecord& r : records) {
        LegacyRow row = RowOf(info, r, today);
        // A product must bring its own code; the other kinds can be given one in the write loop.
        if (kind == LegacyFile::Products && ValueOf(row, info.codeColumn).toString().isEmpty())
            problems << QStringLiteral("第 %1 筆沒有紙品代號").arg(r.number);
        // An empty code passes this check, so a code made up later has its width checked
        // separately.
        const QString wide = WidthProblem(kind, table, row, r.number);
        if (!wide.isEmpty()) problems << wide;
        rows.push_back(std::move(row));
    }
    if (!problems.isEmpty()) Refuse(info.formatMessage, problems);

    LegacyImportResult result;
    // Counts the rows to be written or skipped. Records marked deleted are reported apart, and at
    // the end imported plus the duplicates add up to this total.
    result.total = int(rows.size());
    result.deleted = file.deleted;
    // The first code for a vendor table that is still empty. For the other kinds there is no
    // starting code, and a record without one is refused when the table has none to continue from.
    const QString whenEmpty = kind == LegacyFile::Vendors ? QStringLiteral("0001") : QString();
    const QString existsSql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                                  .arg(db::sqlName(info.table), db::sqlName(info.codeColumn));
    // A first report with nothing done and no row, so the caller knows the total before the
    // writing starts.
    if (progress) progress({0, result.total, 0, false, {}, nullptr});
    db::Transaction tx(c);
    // Runs after the checks and inside the transaction, so a file refused by those checks has not
    // cost the existing brands.
    if (kind == LegacyFile::Brands && options.deleteBrandsFirst) c.exec(QStringLiteral("DELETE FROM 紙品廠牌資料"));
    for (size_t i = 0; i < rows.size(); ++i) {
        LegacyRow& row = rows[i];
        // The reference lets a newly made code reach the duplicate check, the insert and the
        // progress report alike.
        QVariant& code = ValueOf(row, info.codeColumn);
        if (code.toString().isEmpty()) {
            bool found = false;
            // Asked again for each record without a code, because the rows inserted so far may
            // have raised the highest one.
            const QString highest = HighestKey(c, db::sqlName(info.table), db::sqlName(info.codeColumn), &found);
            code = found ? NextMasterCode(highest) : whenEmpty;
            // rows and records run in parallel, both in sorted order, so index i still leads back
            // to the record's number in the file.
            const QString wide = WidthProblem(kind, table, {{info.codeColumn, code}}, records[i].number);
            if (code.toString().isEmpty() || !wide.isEmpty())
                Refuse(info.formatMessage, {QStringLiteral("第 %1 筆沒有代號, 也無法編出新的代號").arg(records[i].number)});
        }
        // Comes before the duplicate check, so the unit phrase of a product that is then skipped
        // is added too.
        if (kind == LegacyFile::Products) {
            EnsurePricingUnitPhrase(c, ValueOf(row, QStringLiteral("計價單位")).toString());
            ResolveCategory(c, row);
        }
        QString duplicate;
        // The query runs on the connection that does the inserts, so it finds codes written
        // earlier in this run as well as those that were in the table before.
        const bool duplicated = c.scalar(existsSql, {code}).toInt() > 0;
        if (duplicated) {
            // The list shows the column a user recognises: the full name for customers and
            // vendors, the code for the others.
            duplicate = ValueOf(row, info.listedColumn).toString();
            result.duplicates << duplicate;
        } else {
            // A new party is dated the day it is written: a run past midnight dates the later ones anew.
            if (options.today.isEmpty() && (kind == LegacyFile::Customers || kind == LegacyFile::Vendors))
                ValueOf(row, QStringLiteral("建檔日期")) = TodayRocDate();
            InsertRow(c, info.table, row);
            ++result.imported;
        }
        // Reported for skipped rows too. The row pointer refers to a local vector, so it must not
        // be kept after the import returns.
        if (progress) progress({int(i) + 1, result.total, result.imported, duplicated, duplicate, &row});
    }
    // The single commit: an exception thrown in the loop, also one from the progress callback,
    // leaves before it.
    tx.commit();
    return result;
}
