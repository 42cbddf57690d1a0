#include "import/Conversion.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/OpenLines.h"
#include "db/SheetLineTons.h"
#include "db/Table.h"
#include "master/StockRebuild.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mdbtools.h>

namespace {

// 紙品搜尋片段, 紙品最近進價, 銷貨出庫未結 and 會計科目月計 follow the products, intake documents,
// billing documents and vouchers copied (their triggers keep them); an older database has none of them. The stock marks stay too: the
// conversion marks every product and sale for the next recount. SYSUSER holds only the running
// session's row then (the conversion runs alone); emptying it would sign this workstation out.
const char* const kKept[] = {"檢驗資料指導書", "會計科目預設值", "科目分類預設值", "SYSUSER", "資料異動", "紙品搜尋片段", "紙品最近進價",
                             "銷貨出庫未結", "會計科目月計", "紙品庫存待核", "銷貨扣庫存待核", "紙品庫存全部待核"};
const char* const kEmptied[] = {
    "付款銷帳明細_P", "收款銷帳明細_P", "科目餘額表_tmp", "發票列印作業報表", "發票庫存表_暫存", "銷貨明細報表",
    "發票明細報表", "發票列印作業_tmp", "寄庫客戶庫存明細_tmp", "試算表_tmp", "過帳資料_暫存", "總分類帳_tmp",
    "紙品進貨單價_tmp", "單號_tmp", "客戶牌價明細_tmp", "客戶牌價明細_令_tmp", "客戶牌價明細_張_tmp",
    "客戶牌價明細_其它_tmp", "廠商牌價明細_tmp", "廠商牌價明細_令_tmp", "廠商牌價明細_張_tmp", "廠商牌價明細_其它_tmp",
    "紙品牌價明細_令_tmp", "紙品牌價明細_張_tmp"};

// The spaces at both ends removed; other white space (a full-width indent, a line break) is text.
QString EndSpacesTrimmed(const QString& s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && s[from] == QLatin1Char(' ')) ++from;
    while (to > from && s[to - 1] == QLatin1Char(' ')) --to;
    return s.mid(from, to - from);
}

// A source value as the target column stores it.
QVariant TargetValue(const db::Column& col, const QVariant& v)
{
    switch (col.kind) {
    case db::Kind::Integer:
    case db::Kind::AutoId:
        if (v.isNull()) return col.required ? QVariant(0) : QVariant();
        // Rounded half to even, as the engine stores a number in a whole-number column.
        return qlonglong(std::nearbyint(std::clamp(db::jetVal(v), -9.0e18, 9.0e18)));
    case db::Kind::Real:
    case db::Kind::Money:
        if (v.isNull() || (col.keepsBlank && v.toString().trimmed().isEmpty())) return QVariant();
        return db::jetVal(v);
    case db::Kind::Blob:
        return v.isNull() ? QVariant() : QVariant(v.toByteArray());
    case db::Kind::Date: {
        if (v.isNull()) return QVariant();
        const QString s = EndSpacesTrimmed(v.toString());
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);   // a date column of the older engine
        return d.isValid() && s.size() >= 10 && s[4] == QLatin1Char('-') ? RocDateOf(d) : s;
    }
    case db::Kind::Text:
        return v.isNull() ? QVariant() : QVariant(EndSpacesTrimmed(v.toString()));
    }
    return v;
}

// The constant of a column the older table lacks.
QVariant MissingValue(const db::Column& col)
{
    if (col.keepsBlank) return QVariant();
    if (col.isNumber()) return 0;
    if (col.isText()) return QString();
    return QVariant();
}

void Savepoint(db::Connection& c, const char* command, const char* name)
{
    c.execScript(QStringLiteral("%1 %2").arg(QString::fromLatin1(command), QString::fromLatin1(name)));
}

// Copies one replaced table; returns false when a row was refused (rolled back to the table's start).
void CopyTable(db::Connection& c, ConversionSource& source, const db::Table& t, ConvertedTable& out)
{
    const std::optional<QStringList> sourceColumns = source.columns(t.qname());
    out.inSource = sourceColumns.has_value();
    // Target column -> source position (-1: missing, a constant). A missing identity is left to the engine.
    std::vector<std::pair<const db::Column*, int>> plan;
    QStringList names, marks;
    for (const db::Column& col : t.columns) {
        const int at = sourceColumns ? int(sourceColumns->indexOf(col.qname())) : -1;
        if (at < 0 && col.kind == db::Kind::AutoId) continue;
        plan.push_back({&col, at});
        names << db::sqlName(col.qname());
        marks << QStringLiteral("?");
    }
    if (t.qname() == QStringLiteral("公司基本資料")) {
        // The company record stays when the older database holds none, its fix-up marker emptied.
        int rows = 0;
        if (sourceColumns) source.readRows(t.qname(), [&](const std::vector<QVariant>&) { ++rows; });
        if (rows == 0) {
            c.exec(QStringLiteral("UPDATE 公司基本資料 SET 選項 = ''"));
            return;
        }
    }
    c.exec(QStringLiteral("DELETE FROM %1").arg(db::sqlName(t.qname())));
    if (!sourceColumns) return;
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(db::sqlName(t.qname()), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // A required text the older row lacks is the empty text; a row without its key stays refused.
    const QStringList key = t.keyNames();
    auto params = [&](const std::vector<QVariant>& row) {
        db::Params p;
        for (const auto& [col, at] : plan) {
            QVariant v = at < 0 ? MissingValue(*col) : TargetValue(*col, at < int(row.size()) ? row[size_t(at)] : QVariant());
            if (v.isNull() && col->required && col->isText() && !key.contains(col->qname())) v = QString();
            p.push_back(v);
        }
        return p;
    };
    // In batches of statements (one round trip each on a server); after the first refusal again,
    // each row on a savepoint of its own, to count every refused row (a failed statement ends a
    // PostgreSQL transaction).
    Savepoint(c, "SAVEPOINT", "conversion_table");
    bool refused = false;
    try {
        std::vector<db::Command> batch;
        auto flush = [&] {
            c.execAll(batch);
            out.written += int(batch.size());
            batch.clear();
        };
        source.readRows(t.qname(), [&](const std::vector<QVariant>& row) {
            ++out.read;
            batch.push_back({insert, params(row)});
            if (batch.size() >= 500) flush();
        });
        flush();
    } catch (const db::Error&) {
        refused = true;
    }
    if (!refused) {
        Savepoint(c, "RELEASE SAVEPOINT", "conversion_table");
    } else {
        Savepoint(c, "ROLLBACK TO SAVEPOINT", "conversion_table");
        out.read = out.written = 0;
        source.readRows(t.qname(), [&](const std::vector<QVariant>& row) {
            ++out.read;
            Savepoint(c, "SAVEPOINT", "conversion_row");
            try {
                c.exec(insert, params(row));
                Savepoint(c, "RELEASE SAVEPOINT", "conversion_row");
                ++out.written;
            } catch (const db::Error& e) {
                Savepoint(c, "ROLLBACK TO SAVEPOINT", "conversion_row");
                Savepoint(c, "RELEASE SAVEPOINT", "conversion_row");
                if (out.refused++ == 0) out.firstRefusal = e.message();
            }
        });
        Savepoint(c, "RELEASE SAVEPOINT", "conversion_table");
    }
    // Identities handed out after the carried-over ones.
    if (c.engine() == db::Engine::Postgres)
        for (const auto& [col, at] : plan)
            if (col->kind == db::Kind::AutoId)
                c.query(QStringLiteral("SELECT setval(pg_get_serial_sequence(CAST(? AS TEXT), CAST(? AS TEXT)), "
                                       "(SELECT COALESCE(MAX(%1), 0) + 1 FROM %2), false)")
                            .arg(db::sqlName(col->qname()), db::sqlName(t.qname())),
                        {t.qname(), col->qname()});
}

// libmdb over one file.
class MdbSource : public ConversionSource {
public:
    explicit MdbSource(MdbHandle* mdb) : m_mdb(mdb) {}
    ~MdbSource() override { mdb_close(m_mdb); }

    std::optional<QStringList> columns(const QString& table) override
    {
        MdbTableDef* t = open(table);
        if (!t) return std::nullopt;
        QStringList names;
        for (unsigned i = 0; i < t->num_cols; ++i)
            names << QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i))->name);
        mdb_free_tabledef(t);
        return names;
    }

    void readRows(const QString& table, const std::function<void(const std::vector<QVariant>&)>& row) override
    {
        MdbTableDef* t = open(table);
        if (!t) return;
        const unsigned n = t->num_cols;
        std::vector<QByteArray> bound(n, QByteArray(int(MDB_BIND_SIZE), '\0'));
        std::vector<int> lens(n, 0);
        for (unsigned i = 0; i < n; ++i) mdb_bind_column(t, int(i) + 1, bound[i].data(), &lens[i]);
        mdb_rewind_table(t);
        std::vector<QVariant> values(n);
        try {
            while (mdb_fetch_row(t)) {
                for (unsigned i = 0; i < n; ++i) {
                    auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
                    if (col->col_type == MDB_OLE) {
                        size_t size = 0;
                        void* data = lens[i] ? mdb_ole_read_full(m_mdb, col, &size) : nullptr;
                        values[i] = data ? QVariant(QByteArray(static_cast<const char*>(data), qsizetype(size))) : QVariant();
                        g_free(data);
                    } else if (lens[i] == 0 && col->col_type != MDB_BOOL) {
                        values[i] = QVariant();
                    } else if (col->col_type == MDB_MEMO && lens[i] >= int(MDB_BIND_SIZE) - 4) {
                        // libmdb cuts a memo at its fixed buffer without a word (the last few
                        // bytes short of it when a character does not fit): such a text is refused
                        // rather than carried over shortened.
                        throw RuleViolation(QStringLiteral("來源檔 %1 的 %2 有一筆文字過長，無法完整轉入。")
                                                .arg(table, QString::fromUtf8(col->name)),
                                            QStringLiteral("資料庫轉檔錯誤"));
                    } else {
                        values[i] = QString::fromUtf8(bound[i].constData(), lens[i]);
                    }
                }
                row(values);
            }
        } catch (...) {
            mdb_free_tabledef(t);
            throw;
        }
        mdb_free_tabledef(t);
    }

private:
    MdbTableDef* open(const QString& table)
    {
        const QByteArray name = table.toUtf8();
        for (unsigned i = 0; i < m_mdb->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (e->object_type != MDB_TABLE || name != e->object_name) continue;
            MdbTableDef* t = mdb_read_table(e);
            if (t) mdb_read_columns(t);
            return t;
        }
        return nullptr;
    }
    MdbHandle* m_mdb;
};

} // namespace

int ConversionReport::refused() const
{
    int n = 0;
    for (const ConvertedTable& t : tables) n += t.refused;
    return n;
}

QStringList ConversionReport::lines() const
{
    QStringList out;
    for (const ConvertedTable& t : tables) {
        if (t.read == 0 && t.refused == 0) continue;
        QString line = QStringLiteral("%1: 讀取 %2 筆, 寫入 %3 筆, 拒絕 %4 筆").arg(t.table).arg(t.read).arg(t.written).arg(t.refused);
        if (!t.firstRefusal.isEmpty()) line += QStringLiteral(" (") + t.firstRefusal + QStringLiteral(")");
        out << line;
    }
    return out;
}

ConvertedTable::Class ConversionClassOf(const QString& table)
{
    for (const char* k : kKept)
        if (table == QString::fromUtf8(k)) return ConvertedTable::Class::Kept;
    for (const char* e : kEmptied)
        if (table == QString::fromUtf8(e)) return ConvertedTable::Class::Emptied;
    const db::Table* t = db::findTable(table);
    if (t && t->perSession) return ConvertedTable::Class::Emptied;
    return ConvertedTable::Class::Replaced;
}

std::unique_ptr<ConversionSource> OpenMdbSource(const QString& path)
{
    if (!QFileInfo(path).isFile()) throw RuleViolation(QStringLiteral("找不到來源檔: ") + path, QStringLiteral("資料庫轉檔錯誤"));
    ::setenv("MDB_JET3_CHARSET", "CP950", 0);   // the text of the older (Jet 3) files is Big5
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb || !mdb_read_catalog(mdb, MDB_TABLE)) {
        if (mdb) mdb_close(mdb);
        throw RuleViolation(QStringLiteral("來源檔不是可以轉換的資料庫: ") + path, QStringLiteral("資料庫轉檔錯誤"));
    }
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb);   // yes/no as 1 and 0, as the program stores its flags
    return std::make_unique<MdbSource>(mdb);
}

ConversionReport ConvertDatabase(db::Connection& c, ConversionSource& source, const ConversionProgress& progress)
{
    ConversionReport report;
    const std::vector<const db::Table*>& tables = db::allTables();
    db::Transaction tx(c);
    int k = 0;
    for (const db::Table* t : tables) {
        if (!c.hasTable(t->qname())) continue;
        ++k;
        if (progress) progress(k, int(tables.size()), t->qname());
        ConvertedTable out;
        out.table = t->qname();
        out.kind = ConversionClassOf(out.table);
        if (out.kind == ConvertedTable::Class::Emptied) c.exec(QStringLiteral("DELETE FROM %1").arg(db::sqlName(out.table)));
        else if (out.kind == ConvertedTable::Class::Replaced) CopyTable(c, source, *t, out);
        report.tables.push_back(std::move(out));
    }
    if (report.refused() > 0) {
        tx.rollback();
        return report;
    }
    // The older data's lines in sheets weigh as many reams; dispatch would charge freight on that.
    c.execScript(db::CorrectSheetLineTonsSql());
    c.execScript(db::CorrectPurchaseSheetLineWeightsSql());
    // The purchases taken in whole marked, so that the vendors' lookup walks past them.
    c.exec(QStringLiteral("UPDATE 進貨資料 SET 已入庫 = %1").arg(db::PurchaseReceivedInFull(QStringLiteral("進貨資料"))));
    MarkStockForWholeRecount(c);
    tx.commit();
    report.committed = true;
    return report;
}

namespace {
std::function<std::unique_ptr<ConversionSource>(const QString&)>& SourceOpener()
{
    static std::function<std::unique_ptr<ConversionSource>(const QString&)> opener;
    return opener;
}
} // namespace

void SetConversionSourceOpener(std::function<std::unique_ptr<ConversionSource>(const QString& path)> opener)
{
    SourceOpener() = std::move(opener);
}

std::unique_ptr<ConversionSource> OpenConversionSource(const QString& path)
{
    return SourceOpener() ? SourceOpener()(path) : OpenMdbSource(path);
}
