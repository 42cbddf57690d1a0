#include "BenchData.h"
#include "db/AccountMonths.h"
#include <functional>
#include <cmath>
#include <map>
#include "admin/Permissions.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "db/OpenLines.h"
#include <cmath>
#include <QDate>
#include <QElapsedTimer>
#include <exception>
#include <numeric>
#include <random>
#include <vector>

namespace bench {

namespace {

// Rows written many to a statement, in the transaction the caller holds.
class Bulk {
public:
    Bulk(db::Connection& c, const QString& table, const QStringList& columns, qlonglong& counter)
        : m_c(c), m_table(table), m_columns(columns), m_counter(counter)
    {
        // SQLite binds at most 999 values a statement in the builds we meet; PostgreSQL 65535.
        const int limit = c.engine() == db::Engine::SQLite ? 999 : 20000;
        m_perStatement = std::max(1, std::min(500, limit / int(columns.size())));
    }
    // The rest is written at the end of the block (not while an exception leaves it).
    ~Bulk() noexcept(false)
    {
        if (std::uncaught_exceptions() == 0) flush();
    }

    void add(std::initializer_list<QVariant> row)
    {
        for (const QVariant& v : row) m_values.push_back(v);
        if (++m_rows == m_perStatement) flush();
    }
    void flush()
    {
        if (m_rows == 0) return;
        const QString one = QStringLiteral("(") + QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                            QStringLiteral(")");
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(m_table, m_columns.join(QLatin1Char(','))) +
                            QStringList(m_rows, one).join(QLatin1Char(','));
        m_c.exec(sql, m_values);
        m_counter += m_rows;
        m_values.clear();
        m_rows = 0;
        // The whole data set is written in one transaction, and the server keeps the plans of the
        // triggers' statements from when the tables were empty: seeking a key by scanning a table
        // that grows makes a long load quadratic. Fresh statistics now and then have them planned
        // again for the tables as they are.
        if (m_c.engine() == db::Engine::Postgres && ++m_statements % 100 == 0) {
            m_c.execScript(QStringLiteral("ANALYZE %1").arg(m_table));
            for (const char* kept : {"紙品最近進價", "紙品搜尋片段", "會計科目月計"})
                if (m_c.hasTable(QString::fromUtf8(kept))) m_c.execScript(QStringLiteral("ANALYZE %1").arg(QString::fromUtf8(kept)));
        }
    }

private:
    db::Connection& m_c;
    QString m_table;
    QStringList m_columns;
    qlonglong& m_counter;
    int m_perStatement = 1;
    db::Params m_values;
    int m_rows = 0;
    int m_statements = 0;
};

struct Product {
    QString code, name, unit, brand;
    double length, width, basis, reamWeight, price;
};

const double kHalfCents[] = {0, 0.05, 0.15, 0.35, 0.45, 0.25};
const double kHalfReams[] = {0, 0.285, 0.005, 0.675, 0.125, 0.5, 0.1, 0.2};
const char* const kPaperKinds[] = {"道林紙", "銅版紙", "模造紙", "牛皮紙", "再生紙", "雪銅紙", "書面紙", "象牙紙"};
const char* const kBrands[] = {"正隆", "永豐", "華紙", "榮成", "中興", "士紙"};
const char* const kUnits[] = {"令", "令", "令", "磅", "張"};
const char* const kCustomerWords[] = {"大同", "福利", "宏達", "新興", "永安", "長春", "建國", "光明", "和平", "中正"};
const char* const kTrades[] = {"印刷", "紙業", "文具", "彩色", "企業", "出版"};

// Days of the generated years, oldest first, as RocDate text.
std::vector<QString> businessDays(int years)
{
    std::vector<QString> days;
    const QDate last(2024, 12, 31);
    for (QDate d(last.year() - years + 1, 1, 1); d <= last; d = d.addDays(1))
        if (d.dayOfWeek() != Qt::Sunday) days.push_back(RocDateOf(d));
    return days;
}

class Generator {
public:
    Generator(db::Connection& c, const DataSize& s, quint64 seed, const std::function<void(const QString&)>& progress)
        : m_c(c), m_s(s), m_rng(seed), m_progress(progress), m_days(businessDays(s.years)),
          m_stock(size_t(s.products) * size_t(s.warehouses), 0.0), m_touched(m_stock.size(), 0)
    {
        m_timer.start();
    }

    GeneratedCounts run()
    {
        masters();
        sales();
        billing();
        purchases();
        adjustments();
        transfers();
        lending();
        consignment();
        chequeReceipts();
        dispatchTrips();
        vouchers();
        invoices();
        settled();
        priceLists();
        balances();
        cashVouchers();
        return m_n;
    }

private:
    int below(int n) { return int(m_rng() % quint64(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // Products sell unevenly: a quarter of them make most of the lines.
    int someProduct() { return below(4) ? below(std::max(1, m_s.products / 4)) : below(m_s.products); }
    int someWarehouse() { return below(3) ? 0 : below(m_s.warehouses); }
    // Days spread evenly over the documents in their order, so numbers grow with dates.
    const QString& dayOf(int i, int count) { return m_days[size_t(qlonglong(i) * qlonglong(m_days.size()) / count)]; }
    void move(int product, int warehouse, double quantity)
    {
        const size_t at = size_t(product) * size_t(m_s.warehouses) + size_t(warehouse);
        m_stock[at] += quantity;
        m_touched[at] = 1;
    }
    void note(const QString& what)
    {
        if (m_progress) m_progress(QStringLiteral("%1 (%2 rows, %3 s)").arg(what).arg(m_n.rows).arg(m_timer.elapsed() / 1000.0, 0, 'f', 1));
    }
    // A serial number after its date part: RocDate + n digits or RocMonth + n digits.
    static QString serial(const QString& prefix, int n, int digits) { return prefix + QString::number(n).rightJustified(digits, QLatin1Char('0')); }

    void masters()
    {
        db::Transaction tx(m_c);
        // The generated company keeps a chart and warehouses of its own in place of the shipped ones.
        m_c.exec(S("DELETE FROM 會計科目資料"));
        m_c.exec(S("DELETE FROM 片語資料 WHERE 類別 = '03-倉別'"));
        {
            Bulk b(m_c, S("片語資料"), {S("代號"), S("類別"), S("內容"), S("備註")}, m_n.rows);
            for (int w = 0; w < m_s.warehouses; ++w) b.add({serial(S("03-"), w + 1, 3), S("03-倉別"), warehouseName(w), QString()});
        }
        {
            Bulk b(m_c, S("人員資料"), {S("人員代號"), S("姓名")}, m_n.rows);
            for (int i = 0; i < 12; ++i) b.add({serial(S("S"), i + 1, 2), S("業務") + QString::number(i + 1)});
        }
        {
            Bulk b(m_c, S("紙品廠牌資料"), {S("代號"), S("名稱")}, m_n.rows);
            for (int i = 0; i < 6; ++i) b.add({QString(QChar('A' + i)), S(kBrands[i])});
        }
        {
            Bulk b(m_c, S("紙品資料"),
                   {S("紙品代號"), S("紙品名稱"), S("長"), S("寬"), S("廠牌"), S("規格單位"), S("計價單位"), S("基重"), S("令重"),
                    S("重量"), S("進貨牌價"), S("銷貨牌價"), S("類別"), S("倉別"), S("庫存數量"), S("特性1")},
                   m_n.rows);
            m_products.reserve(size_t(m_s.products));
            for (int i = 0; i < m_s.products; ++i) {
                const double sizes[][2] = {{31, 43}, {25, 35}, {24, 35}, {36, 48}};
                const auto& sz = sizes[below(4)];
                const double basis = 60 + 10 * below(15);
                Product p{productCode(i), S(kPaperKinds[i % 8]) + QString::number(int(basis)) + QStringLiteral("g") + QString::number(i),
                          S(kUnits[below(5)]), S(kBrands[below(6)]), sz[0], sz[1], basis, RoundTo(basis * sz[0] * sz[1] / 3100.0, 1),
                          double(500 + below(3000)) + kHalfCents[below(6)]};
                b.add({p.code, p.name, p.length, p.width, p.brand, S("台尺"), p.unit, p.basis, p.reamWeight, 1000.0, p.price,
                       p.price * 1.2, S(kPaperKinds[i % 8]), warehouseName(0), 0.0, S("特性說明")});
                m_products.push_back(std::move(p));
            }
        }
        {
            Bulk b(m_c, S("客戶資料"),
                   {S("客戶代號"), S("客戶簡稱"), S("客戶全銜"), S("建檔日期"), S("統一編號"), S("電話1"), S("業務員代號"),
                    S("業務員名稱"), S("索引簡碼"), S("發票稅率")},
                   m_n.rows);
            for (int i = 0; i < m_s.customers; ++i) {
                const QString name = S(kCustomerWords[i % 10]) + S(kTrades[(i / 10) % 6]) + QString::number(i);
                b.add({customerCode(i), name.left(20), name + S("股份有限公司"), m_days.front(),
                       QString::number(10000000 + i * 7), S("02-2") + QString::number(1000000 + i), serial(S("S"), 1 + i % 12, 2),
                       S("業務") + QString::number(1 + i % 12), QStringLiteral("K%1").arg(i % 10000), 0.05});
            }
        }
        {
            Bulk b(m_c, S("廠商資料"), {S("廠商代號"), S("廠商簡稱"), S("廠商全銜"), S("統一編號")}, m_n.rows);
            for (int i = 0; i < m_s.vendors; ++i) {
                const QString name = S(kBrands[i % 6]) + S("紙業") + QString::number(i);
                b.add({vendorCode(i), name.left(15), name + S("股份有限公司"), QString::number(20000000 + i * 11)});
            }
        }
        {
            Bulk b(m_c, S("會計科目資料"), {S("會計科目"), S("科目名稱"), S("分類代號"), S("科目分類"), S("借貸")}, m_n.rows);
            for (int i = 0; i < kAccounts; ++i)
                b.add({accountCode(i), S("科目") + QString::number(i), QString::number(1 + i / 40), S("分類") + QString::number(1 + i / 40),
                       i % 2 ? S("貸方") : S("借方")});
        }
        benchUser();
        tx.commit();
        note(QStringLiteral("masters"));
    }

    // The user the benchmark logs in as: every right.
    void benchUser()
    {
        QStringList cols{S("管理者"), S("代號"), S("姓名"), S("密碼")};
        db::Params p{S("Y"), kBenchUser, S("測試員"), HashPassword(kBenchPassword)};
        QStringList dcols{S("代號")};
        db::Params dp{kBenchUser};
        for (const ModuleInfo& m : permissionModules()) {
            cols << m.rightColumn();
            p.push_back(S("1"));
            dcols << m.featureColumn();
            dp.push_back(S("1111111111"));
        }
        auto marks = [](qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); };
        m_c.exec(QStringLiteral("INSERT INTO 使用者資料 (%1) VALUES (%2)").arg(cols.join(", "), marks(cols.size())), p);
        m_c.exec(QStringLiteral("INSERT INTO 使用者資料明細 (%1) VALUES (%2)").arg(dcols.join(", "), marks(dcols.size())), dp);
        m_c.exec(QStringLiteral("INSERT INTO 人員資料 (人員代號, 姓名) VALUES (?, ?)"), {kBenchUser, S("測試員")});
        m_n.rows += 3;
    }

    static constexpr int kAccounts = 200;
    static QString accountCode(int i) { return QString::number(1101 + i * 7); }

    // Sales (5% returns): header, lines, and the stock deduction of each line.
    void sales()
    {
        db::Transaction tx(m_c);
        Bulk h(m_c, S("銷貨資料"),
               {S("銷貨單號"), S("銷貨日期"), S("請款年月"), S("已收金額"), S("運送"), S("單別"), S("客戶代號"), S("倉別"),
                S("業務員代號"), S("業務員名稱"), S("鍵機人員代號"), S("備註1"), S("總噸數")},
               m_n.rows);
        Bulk d(m_c, S("銷貨明細"),
               {S("紙品代號"), S("紙品名稱"), S("廠牌"), S("基重"), S("長"), S("寬"), S("令重"), S("單位"), S("令"), S("張"),
                S("令數"), S("單價"), S("小計"), S("重量"), S("紙品代號1"), S("紙品名稱1"), S("數量"), S("序"), S("銷貨單號")},
               m_n.rows);
        Bulk k(m_c, S("銷貨扣庫存記錄"),
               {S("銷貨單號"), S("銷貨序"), S("序"), S("單別"), S("日期"), S("時間"), S("紙品代號"), S("單位"), S("倉別"), S("令"),
                S("張"), S("數量")},
               m_n.rows);
        // A sale's 1..9 lines with their deductions; returns their total.
        auto addLines = [&](const QString& number, const QString& date, const QString& kind, int w) {
            double total = 0;
            const int lines = between(1, 9);
            for (int l = 1; l <= lines; ++l) {
                const int pi = someProduct();
                const Product& p = m_products[size_t(pi)];
                const double whole = between(1, 40), part = kHalfReams[below(8)], reams = RoundTo(whole + part, 3);
                const double amount = RoundTo(reams * p.price, 2);
                total += amount;
                d.add({p.code, p.name, p.brand, p.basis, p.length, p.width, p.reamWeight, p.unit, whole, RoundTo(part * 500, 3), reams, p.price, amount,
                       reams * p.reamWeight, p.code, p.name, reams, l, number});
                k.add({number, l, l, kind, date, S("10:00:00"), p.code, p.unit, warehouseName(w), reams, 0.0, reams});
                move(pi, w, kind == S("銷退") ? reams : -reams);
                ++m_n.salesLines;
            }
            return total;
        };
        QString day;
        int perDay = 0;
        for (int i = 0; i < m_s.sales; ++i) {
            const QString& date = dayOf(i, m_s.sales);
            perDay = date == day ? perDay + 1 : 1;
            day = date;
            const QString number = serial(date, perDay, 3);
            const bool ret = below(20) == 0;
            const QString kind = ret ? S("銷退") : S("銷貨");
            const int w = someWarehouse();
            const int customer = below(m_s.customers);
            const double total = addLines(number, date, kind, w);
            h.add({number, date, date.left(5), below(3) ? total : 0.0, S("N"), kind, customerCode(customer), warehouseName(w),
                   serial(S("S"), 1 + customer % 12, 2), S("業務") + QString::number(1 + customer % 12), kBenchUser, QString(), 0.0});
            if (i % 100000 == 99999) note(QStringLiteral("sales %1").arg(i + 1));
        }
        // A large customer's last month: many sales of the first customer on the last day, left
        // unpriced with the rest of that month (the billing window's bulk add).
        for (int i = 0; i < m_s.sales / 2000; ++i) {
            const QString number = serial(day, ++perDay, 3);
            const int w = someWarehouse();
            addLines(number, day, S("銷貨"), w);
            h.add({number, day, day.left(5), 0.0, S("N"), S("銷貨"), customerCode(0), warehouseName(w), S("S01"), S("業務1"),
                   kBenchUser, QString(), 0.0});
        }
        h.flush();
        d.flush();
        k.flush();
        tx.commit();
        note(QStringLiteral("sales"));
    }

    // Billing documents: every customer's sales lines of a billing month priced into one document,
    // numbered on the first days of that month; the last month stays unpriced. The lines keep the
    // sales price, tax 5 %, and the headers their signed totals (returns subtract).
    void billing()
    {
        db::Transaction tx(m_c);
        const QString last = m_days.back().left(5);
        m_c.exec(S("CREATE TEMPORARY TABLE bench_billing (客戶代號 TEXT, 請款年月 TEXT, 出庫單號 TEXT)"));
        {
            Bulk m(m_c, S("bench_billing"), {S("客戶代號"), S("請款年月"), S("出庫單號")}, m_n.rows);
            Bulk h(m_c, S("銷貨出庫資料"),
                   {S("出庫單號"), S("出庫日期"), S("客戶代號"), S("客戶簡稱"), S("請款年月"), S("借方會計科目"), S("借方科目名稱"),
                    S("貸方會計科目"), S("貸方科目名稱"), S("審核"), S("已收金額")},
                   m_n.rows);
            QString month;
            int n = 0;
            for (const db::Row& r : m_c.query(S("SELECT DISTINCT 請款年月, 客戶代號 FROM 銷貨資料 WHERE 請款年月 < ? ORDER BY 請款年月, 客戶代號"),
                                              {last})) {
                n = r.text(0) == month ? n + 1 : 0;
                month = r.text(0);
                const QString number = serial(serial(month, 1 + n / 900, 2), 1 + n % 900, 3);
                m.add({r.text(1), month, number});
                h.add({number, number.left(7), r.text(1), QString(), month, S("1201"), S("應收帳款"), S("4101"), S("銷貨收入"), 0, 0.0});
            }
        }
        // A line's number in its document: the sale's day, serial and line. The tax is rounded half
        // away from zero as a decimal (a server's ROUND of a double rounds half to even).
        m_c.exec(S("INSERT INTO 銷貨出庫明細 (銷貨單號, 銷貨序, 單別, 紙品代號, 紙品名稱, 基重, 長, 寬, 令重, 令, 張, 令數, 單價, 單位, 計價單位, "
                   "小計, 稅額, 合計, 已收金額, 序, 出庫單號) "
                   "SELECT d.銷貨單號, d.序, h.單別, d.紙品代號, d.紙品名稱, d.基重, d.長, d.寬, d.令重, d.令, d.張, d.令數, d.單價, d.單位, "
                   "d.單位, d.小計, jet_val(jet_format(d.小計 * 0.05, '0')), jet_val(jet_format(d.小計 * 1.05, '0')), 0, "
                   "CAST(substr(d.銷貨單號, 6, 2) AS INTEGER) * 10000 + CAST(substr(d.銷貨單號, 8, 3) AS INTEGER) * 10 + d.序, b.出庫單號 "
                   "FROM 銷貨明細 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號 "
                   "JOIN bench_billing b ON b.客戶代號 = h.客戶代號 AND b.請款年月 = h.請款年月"));
        m_c.exec(S("UPDATE 銷貨出庫資料 SET "
                   "總計 = (SELECT SUM(CASE WHEN l.單別 = '銷退' THEN -l.小計 ELSE l.小計 END) FROM 銷貨出庫明細 l WHERE l.出庫單號 = 銷貨出庫資料.出庫單號), "
                   "稅額 = (SELECT SUM(CASE WHEN l.單別 = '銷退' THEN -l.稅額 ELSE l.稅額 END) FROM 銷貨出庫明細 l WHERE l.出庫單號 = 銷貨出庫資料.出庫單號), "
                   "稅後金額 = (SELECT SUM(CASE WHEN l.單別 = '銷退' THEN -l.合計 ELSE l.合計 END) FROM 銷貨出庫明細 l WHERE l.出庫單號 = 銷貨出庫資料.出庫單號)"));
        m_n.rows += qlonglong(db::jetVal(m_c.scalar(S("SELECT COUNT(*) FROM 銷貨出庫明細"))));
        // The sales whose every line is priced, as the saves mark them.
        // Correlated, so that each sale reads its own lines: the server cannot hash ten years of lines
        // for an IN under its default memory and would scan them again for every sale.
        m_c.exec(S("UPDATE 銷貨資料 SET 已批價 = CASE WHEN EXISTS (SELECT 1 FROM 銷貨明細 d WHERE d.銷貨單號 = 銷貨資料.銷貨單號 AND NOT EXISTS "
                   "(SELECT 1 FROM 銷貨出庫明細 x WHERE x.銷貨單號 = d.銷貨單號 AND x.銷貨序 = d.序)) THEN 0 ELSE 1 END"));
        m_c.exec(S("DROP TABLE bench_billing"));
        tx.commit();
        note(QStringLiteral("billing"));
    }

    // Purchases (3% returns to the vendor), with their stock log.
    void purchases()
    {
        db::Transaction tx(m_c);
        Bulk h(m_c, S("進貨資料"),
               {S("進貨單號"), S("進貨日期"), S("付款年月"), S("已付金額"), S("單別"), S("廠商代號"), S("廠商簡稱"), S("倉別"),
                S("鍵機人員代號")},
               m_n.rows);
        Bulk d(m_c, S("進貨明細"),
               {S("紙品代號"), S("紙品名稱"), S("廠牌"), S("基重"), S("長"), S("寬"), S("單位"), S("令"), S("張"), S("令數"),
                S("計價單位"), S("單價"), S("小計"), S("紙品代號1"), S("紙品名稱1"), S("已入數量"), S("序"), S("進貨單號")},
               m_n.rows);
        Bulk k(m_c, S("進貨加庫存記錄"),
               {S("進貨單號"), S("紙品代號"), S("進貨序"), S("日期"), S("單位"), S("倉別"), S("時間"), S("單別"), S("序"), S("令"),
                S("張"), S("數量"), S("紙品名稱")},
               m_n.rows);
        // Each purchase priced in an intake document of the same number (vendor tax 5 %); all but the
        // last tenth paid in full by a payment of the same number.
        Bulk ih(m_c, S("進料入庫資料"),
                {S("入庫單號"), S("入庫日期"), S("廠商代號"), S("廠商簡稱"), S("倉別"), S("付款年月"), S("總計"), S("稅額"), S("稅後金額"),
                 S("單別"), S("借方會計科目"), S("借方科目名稱"), S("貸方會計科目"), S("貸方科目名稱"), S("審核")},
                m_n.rows);
        Bulk idl(m_c, S("進料入庫明細"),
                 {S("入庫單號"), S("序"), S("進貨單號"), S("進貨序"), S("單別"), S("紙品代號"), S("紙品名稱"), S("令"), S("張"), S("令數"),
                  S("單價"), S("單位"), S("計價單位"), S("小計"), S("稅額"), S("合計"), S("確認"), S("已付金額"), S("紙品代號1")},
                 m_n.rows);
        Bulk ph(m_c, S("付款銷帳資料"),
                {S("付款單號"), S("日期"), S("廠商代號"), S("請款年月"), S("現金"), S("支票金額"), S("合計"), S("收款未銷"), S("已兌現"),
                 S("借方會計科目"), S("現金會計科目"), S("支票會計科目"), S("折讓會計科目")},
                m_n.rows);
        Bulk pl(m_c, S("付款銷帳明細"),
                {S("付款單號"), S("序"), S("請款年月"), S("單號"), S("入庫單號"), S("進貨序"), S("紙品代號"), S("應收金額"), S("已收金額"),
                 S("未收金額"), S("折讓金額"), S("折讓稅額"), S("本次沖帳"), S("原資料"), S("原本次沖帳"), S("原折讓金額"), S("原折讓稅額")},
                m_n.rows);
        QString day;
        int perDay = 0;
        for (int i = 0; i < m_s.purchases; ++i) {
            const QString& date = dayOf(i, m_s.purchases);
            perDay = date == day ? perDay + 1 : 1;
            day = date;
            const QString number = serial(date, perDay, 3);
            const bool ret = below(33) == 0;
            const QString kind = ret ? S("退貨") : S("進貨");
            const int w = someWarehouse();
            const int vendor = below(m_s.vendors);
            const int lines = between(1, 9);
            double total = 0, intakeSub = 0, intakeTax = 0;
            for (int l = 1; l <= lines; ++l) {
                const int pi = someProduct();
                const Product& p = m_products[size_t(pi)];
                // Purchases come in larger lots: about what the sales take out.
                const double reams = RoundTo(between(5, 200) + kHalfReams[below(8)], 3);
                total += reams * p.price;
                d.add({p.code, p.name, p.brand, p.basis, p.length, p.width, p.unit, reams, 0.0, reams, p.unit, p.price, reams * p.price,
                       p.code, p.name, reams, l, number});
                const double sub = RoundTo(reams * p.price, 0), tax = RoundTo(sub * 0.05, 0), sign = ret ? -1 : 1;
                const bool paid = i < m_s.purchases - m_s.purchases / 10;
                idl.add({number, l, number, l, kind, p.code, p.name, reams, 0.0, reams, p.price, p.unit, p.unit, sub, tax, sub + tax, S("Y"),
                         paid ? sign * (sub + tax) : 0.0, p.code});
                if (paid)
                    pl.add({number, l, date.left(5), number, number, l, p.code, sign * (sub + tax), 0.0, sign * (sub + tax), 0.0, 0.0,
                            sign * (sub + tax), S("Y"), sign * (sub + tax), 0.0, 0.0});
                intakeSub += sign * sub;
                intakeTax += sign * tax;
                k.add({number, p.code, l, date, p.unit, warehouseName(w), S("09:00:00"), kind, l, reams, 0.0, reams, p.name});
                move(pi, w, ret ? -reams : reams);
                ++m_n.purchaseLines;
            }
            h.add({number, date, date.left(5), total, kind, vendorCode(vendor), S(kBrands[vendor % 6]) + S("紙業") + QString::number(vendor),
                   warehouseName(w), kBenchUser});
            const QString vendorName = S(kBrands[vendor % 6]) + S("紙業") + QString::number(vendor);
            ih.add({number, date, vendorCode(vendor), vendorName, warehouseName(w), date.left(5), intakeSub, intakeTax, intakeSub + intakeTax,
                    kind, S("5201"), S("進貨"), S("2201"), S("應付帳款"), 0});
            if (i < m_s.purchases - m_s.purchases / 10)
                ph.add({number, date, vendorCode(vendor), date.left(5), intakeSub + intakeTax, 0.0, intakeSub + intakeTax, 0.0, S("N"),
                        S("2201"), S("1101"), S("2203"), S("5202")});
        }
        h.flush();
        d.flush();
        k.flush();
        ih.flush();
        idl.flush();
        ph.flush();
        pl.flush();
        tx.commit();
        note(QStringLiteral("purchases"));
    }

    // Stock-in and stock-out adjustments, monthly numbers.
    void adjustments()
    {
        db::Transaction tx(m_c);
        for (int side = 0; side < 2; ++side) {
            const QString pre = side == 0 ? S("入庫") : S("出庫");
            Bulk h(m_c, pre + S("資料"), {pre + S("單號"), pre + S("日期"), S("倉別"), S("備註"), S("單別")}, m_n.rows);
            Bulk d(m_c, pre + S("明細"),
                   {S("紙品代號"), S("紙品名稱"), S("長"), S("寬"), S("基重"), S("數量"), S("單位"), S("時間"), S("序"), pre + S("單號")},
                   m_n.rows);
            QString month;
            int perMonth = 0;
            for (int i = 0; i < m_s.adjustments; ++i) {
                const QString& date = dayOf(i, m_s.adjustments);
                perMonth = date.left(5) == month ? perMonth + 1 : 1;
                month = date.left(5);
                const QString number = serial(month, perMonth, 4);
                const int w = someWarehouse();
                const int lines = between(1, 5);
                for (int l = 1; l <= lines; ++l) {
                    const int pi = someProduct();
                    const Product& p = m_products[size_t(pi)];
                    const double q = RoundTo(between(1, 20) + kHalfReams[below(8)], 3);
                    d.add({p.code, p.name.left(16), p.length, p.width, p.basis, q, p.unit, S("11:00:00"), l, number});
                    move(pi, w, side == 0 ? q : -q);
                }
                h.add({number, date, warehouseName(w), S("盤點調整"), side == 0 ? (below(4) ? S("入庫") : S("盈虧"))
                                                                              : (below(4) ? S("出庫") : S("盤損"))});
            }
        }
        tx.commit();
        note(QStringLiteral("adjustments"));
    }

    void transfers()
    {
        db::Transaction tx(m_c);
        Bulk h(m_c, S("紙品撥入撥出資料"), {S("單號"), S("日期"), S("備註")}, m_n.rows);
        Bulk d(m_c, S("紙品撥入撥出明細"),
               {S("紙品代號"), S("紙品名稱"), S("令"), S("張"), S("單位"), S("撥出倉別"), S("撥入倉別"), S("令數"), S("時間"), S("序"),
                S("單號")},
               m_n.rows);
        QString month;
        int perMonth = 0;
        for (int i = 0; i < m_s.transfers; ++i) {
            const QString& date = dayOf(i, m_s.transfers);
            perMonth = date.left(5) == month ? perMonth + 1 : 1;
            month = date.left(5);
            const QString number = serial(month, perMonth, 4);
            for (int l = 1, lines = between(1, 5); l <= lines; ++l) {
                const int pi = someProduct();
                const Product& p = m_products[size_t(pi)];
                const int from = someWarehouse();
                const int to = (from + 1 + below(m_s.warehouses - 1)) % m_s.warehouses;
                const double q = RoundTo(between(1, 30) + kHalfReams[below(8)], 3);
                d.add({p.code, p.name, q, 0.0, p.unit, warehouseName(from), warehouseName(to), q, S("12:00:00"), l, number});
                move(pi, from, -q);
                move(pi, to, q);
            }
            h.add({number, date, S("調撥")});
        }
        h.flush();
        d.flush();
        tx.commit();
        note(QStringLiteral("transfers"));
    }

    // Peer lending and borrowing of the four kinds; each kind numbered by month on its own.
    void lending()
    {
        db::Transaction tx(m_c);
        Bulk h(m_c, S("紙品借入借出資料"), {S("單號"), S("借入借出"), S("借還"), S("日期"), S("備註"), S("原單號"), S("同業代號"), S("同業名稱")},
               m_n.rows);
        Bulk d(m_c, S("紙品借入借出明細"),
               {S("紙品代號"), S("紙品名稱"), S("令"), S("張"), S("同業代號"), S("同業名稱"), S("倉別"), S("令數"), S("時間"), S("序"),
                S("單號"), S("借入借出"), S("借還")},
               m_n.rows);
        const char* const kinds[][2] = {{"借出", "借"}, {"借入", "借"}, {"借出", "還"}, {"借入", "還"}};
        QString month[4];
        int perMonth[4] = {0, 0, 0, 0};
        for (int i = 0; i < m_s.lendings; ++i) {
            const int kind = below(4);
            const QString& date = dayOf(i, m_s.lendings);
            perMonth[kind] = date.left(5) == month[kind] ? perMonth[kind] + 1 : 1;
            month[kind] = date.left(5);
            const QString number = serial(month[kind], perMonth[kind], 4);
            const QString direction = S(kinds[kind][0]), action = S(kinds[kind][1]);
            // Into the warehouse: borrowing, and lent paper coming back.
            const double sign = (kind == 1 || kind == 2) ? 1 : -1;
            const int peer = below(m_s.vendors);
            const QString peerName = S(kBrands[peer % 6]) + S("紙業") + QString::number(peer);
            const int w = someWarehouse();
            for (int l = 1, lines = between(1, 3); l <= lines; ++l) {
                const int pi = someProduct();
                const Product& p = m_products[size_t(pi)];
                const double q = RoundTo(between(1, 10) + kHalfReams[below(8)], 3);
                if (p.unit == S("張")) {
                    // A product counted in sheets: whole reams and sheets, its stock moving by the sheets.
                    const double reams = std::floor(q), sheets = std::round((q - reams) * 500);
                    d.add({p.code, p.name, reams, sheets, vendorCode(peer), peerName, warehouseName(w), RoundTo(reams + sheets / 500, 3),
                           S("13:00:00"), l, number, direction, action});
                    move(pi, w, sign * (reams * 500 + sheets));
                    continue;
                }
                d.add({p.code, p.name, q, 0.0, vendorCode(peer), peerName, warehouseName(w), q, S("13:00:00"), l, number, direction, action});
                move(pi, w, sign * q);
            }
            h.add({number, direction, action, date, QString(), QString(), vendorCode(peer), peerName});
        }
        h.flush();
        d.flush();
        tx.commit();
        note(QStringLiteral("lending"));
    }

    // Consignment: the first products as consignment items, intake and outbound documents (four
    // times as many as peer lending documents) of a few hundred customers, an outbound one only within its
    // customer's balance, and the balances the documents give. No warehouse stock moves.
    void consignment()
    {
        db::Transaction tx(m_c);
        const int items = std::min(400, m_s.products), customers = std::min(200, m_s.customers);
        {
            Bulk b(m_c, S("寄庫庫存資料"),
                   {S("紙品代號"), S("紙品名稱"), S("長"), S("寬"), S("廠牌"), S("規格單位"), S("計價單位"), S("基重"), S("令重"),
                    S("重量"), S("庫存數量"), S("捲筒")},
                   m_n.rows);
            for (int i = 0; i < items; ++i) {
                const Product& p = m_products[size_t(i)];
                b.add({p.code, p.name, p.length, p.width, p.brand, S("英吋"), p.unit, p.basis, p.reamWeight, p.reamWeight / 2204.62, 0.0, 0});
            }
        }
        Bulk in(m_c, S("寄庫入庫資料"), {S("單號"), S("日期"), S("客戶代號"), S("客戶簡稱"), S("紙品代號"), S("紙品名稱"), S("令"), S("張"), S("備註"), S("銷貨單號"), S("銷貨序")},
                m_n.rows);
        Bulk out(m_c, S("寄庫出庫資料"),
                 {S("單號"), S("日期"), S("客戶代號"), S("客戶簡稱"), S("紙品代號"), S("紙品名稱"), S("令"), S("張"), S("備註"), S("廠商簡稱"),
                  S("送貨地址"), S("銷貨單號"), S("銷貨序"), S("運送")},
                 m_n.rows);
        std::map<std::pair<int, int>, double> held;
        QString month[2];
        int perMonth[2] = {0, 0};
        const int documents = 4 * m_s.lendings;
        for (int i = 0; i < documents; ++i) {
            const QString& date = dayOf(i, documents);
            const int customer = below(customers), pi = below(items);
            const Product& p = m_products[size_t(pi)];
            const double q = RoundTo(between(1, 10) + kHalfReams[below(8)], 3);
            double& balance = held[{customer, pi}];
            const int kind = below(3) == 0 && balance >= q ? 1 : 0;
            perMonth[kind] = date.left(5) == month[kind] ? perMonth[kind] + 1 : 1;
            month[kind] = date.left(5);
            const QString number = serial(month[kind], perMonth[kind], 4);
            const QString name = S("寄庫客戶") + QString::number(customer);
            if (kind == 0) {
                in.add({number, date, customerCode(customer), name, p.code, p.name, q, 0.0, S("寄入"), QString(), 0});
                balance += q;
            } else {
                out.add({number, date, customerCode(customer), name, p.code, p.name, q, 0.0, S("寄出"), S("印刷廠"), S("台北市"), QString(), 0, S("N")});
                balance -= q;
            }
        }
        in.flush();
        out.flush();
        Bulk b(m_c, S("寄庫客戶庫存明細"), {S("客戶代號"), S("客戶簡稱"), S("令數"), S("紙品代號")}, m_n.rows);
        for (const auto& [key, balance] : held)
            b.add({customerCode(key.first), S("寄庫客戶") + QString::number(key.first), balance, m_products[size_t(key.second)].code});
        b.flush();
        tx.commit();
        note(QStringLiteral("consignment"));
    }

    // Receipts paid by cheque (one for every five sales), due 30 to 120 days later, deposited in one
    // of three banks; the cheques due before the last year are cashed.
    void chequeReceipts()
    {
        db::Transaction tx(m_c);
        Bulk r(m_c, S("收款銷帳資料"),
               {S("銷帳單號"), S("日期"), S("客戶代號"), S("支票金額"), S("支票號碼"), S("到期日"), S("票據銀行"), S("入帳銀行"), S("已兌現")},
               m_n.rows);
        // Each with one line: an advance payment written off against nothing yet.
        Bulk l(m_c, S("收款銷帳明細"), {S("銷帳單號"), S("序"), S("本次沖帳"), S("備註")}, m_n.rows);
        const char* const banks[] = {"台灣銀行", "第一銀行", "合作金庫"};
        const int count = std::max(1, m_s.sales / 5);
        const QString lastYear = m_days.back().left(3) + S("0101");
        QString month;
        int perMonth = 0;
        for (int i = 0; i < count; ++i) {
            const QString& date = dayOf(i, count);
            perMonth = date.left(5) == month ? perMonth + 1 : 1;
            month = date.left(5);
            const size_t at = std::min(m_days.size() - 1, size_t(qlonglong(i) * qlonglong(m_days.size()) / count) + size_t(between(20, 80)));
            const QString due = m_days[at];
            const QString number = serial(month, perMonth, 5);
            const double amount = between(1, 500) * 100;
            l.add({number, 1, amount, S("預收")});
            r.add({number, date, customerCode(below(m_s.customers)), amount,
                   QStringLiteral("CK%1").arg(i, 8, 10, QLatin1Char('0')), due, S("華南銀行"), S(banks[below(3)]),
                   due < lastYear ? S("Y") : S("N")});
        }
        r.flush();
        l.flush();
        tx.commit();
        note(QStringLiteral("cheque receipts"));
    }

    // Dispatch trips: one sales document in four on a trip of its day (up to five per trip), twenty
    // drivers, two vehicle types; the documents on a trip flagged 運送 = "Y".
    void dispatchTrips()
    {
        db::Transaction tx(m_c);
        Bulk h(m_c, S("運送資料"), {S("運送單號"), S("日期"), S("業務員代號"), S("業務員名稱"), S("排序"), S("車別"), S("地區"), S("金額")},
               m_n.rows);
        Bulk l(m_c, S("運送明細"),
               {S("運送單號"), S("序"), S("銷貨單號"), S("客戶代號"), S("廠商簡稱"), S("運送地點"), S("公斤"), S("車別"), S("地區"), S("金額"),
                S("合計"), S("確認"), S("來源")},
               m_n.rows);
        const db::Rows sales = m_c.query(S("SELECT 銷貨單號, 銷貨日期, 客戶代號, 送貨地址 FROM 銷貨資料 ORDER BY 銷貨日期, 銷貨單號"));
        QString month, day, number;
        int perMonth = 0, line = 0;
        double total = 0;
        QString driver;
        auto close = [&] {
            if (number.isEmpty()) return;
            h.add({number, day, driver, S("司機") + driver, S("單號"), S("小貨車"), S("台北"), total});
        };
        for (size_t i = 0; i < sales.size(); i += 4) {
            const db::Row& s = sales[int(i)];
            const QString date = s.text(1);
            if (date != day || line == 5) {
                close();
                perMonth = date.left(5) == month ? perMonth + 1 : 1;
                month = date.left(5);
                day = date;
                number = serial(month, perMonth, 4);
                driver = QStringLiteral("D%1").arg(below(20), 2, 10, QLatin1Char('0'));
                line = 0;
                total = 0;
            }
            const double tons = between(1, 40) / 10.0, rate = below(2) ? 1000 : 800, freight = std::floor(tons * rate + 0.5);
            l.add({number, ++line, s.text(0), s.text(2), S("印刷廠"), s.text(3), tons, rate == 1000 ? S("小貨車") : S("大貨車"), S("台北"), rate,
                   freight, S("Y"), QString()});
            total += freight;
        }
        close();
        h.flush();
        l.flush();
        m_c.exec(S("UPDATE 銷貨資料 SET 運送 = 'Y' WHERE 銷貨單號 IN (SELECT 銷貨單號 FROM 運送明細 WHERE COALESCE(來源, '') = '')"));
        tx.commit();
        note(QStringLiteral("dispatch trips"));
    }

    // On the server a step loading vouchers in bulk has the month sums' triggers off and sums the
    // months afresh at its end: a month's row updated thousands of times in one transaction keeps
    // every version, which each further update walks (an hour for ten years' vouchers).
    void loadingVouchers(const QStringList& tables, const std::function<void()>& load)
    {
        const bool server = m_c.engine() == db::Engine::Postgres;
        if (server)
            for (const QString& t : tables) m_c.execScript(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(t));
        load();
        if (!server) return;
        for (const QString& t : tables) m_c.execScript(QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER USER").arg(t));
        m_c.exec(S("DELETE FROM 會計科目月計"));
        m_c.exec(S("INSERT INTO 會計科目月計 (會計科目, 年月, 借方金額, 貸方金額, 筆數) ") + db::AccountMonthsOfEntries());
    }

    // Transfer vouchers: each line's debit and credit differ, the voucher balances only as a whole
    // (its last line's credit takes up the difference), so a lost line shows.
    void vouchers()
    {
        db::Transaction tx(m_c);
        loadingVouchers({S("轉帳傳票作業"), S("轉帳傳票作業明細")}, [&] { transferVouchers(); });
        tx.commit();
        note(QStringLiteral("vouchers"));
    }
    void transferVouchers()
    {
        Bulk h(m_c, S("轉帳傳票作業"), {S("ID"), S("DATE"), S("單號"), S("審單")}, m_n.rows);
        Bulk d(m_c, S("轉帳傳票作業明細"),
               {S("借方代號"), S("借方科目"), S("借方金額"), S("說明"), S("貸方代號"), S("貸方科目"), S("貸方金額"), S("ID"), S("NO")},
               m_n.rows);
        const int vouchers = std::max(1, m_s.voucherLines / 5);
        QString day;
        int perDay = 0;
        for (int i = 0; i < vouchers && m_n.voucherLines < m_s.voucherLines; ++i) {
            const QString& date = dayOf(i, vouchers);
            perDay = date == day ? perDay + 1 : 1;
            day = date;
            const QString id = serial(date, perDay, 4);
            const int lines = std::min(between(2, 8), int(m_s.voucherLines - m_n.voucherLines));
            double debits = 0, credits = 0;
            for (int l = 1; l <= lines; ++l) {
                const int debit = below(kAccounts), credit = below(kAccounts);
                double dr = between(1, 50000) * 10.0, cr = l < lines ? between(1, 50000) * 10.0 : 0;
                if (l == lines) {
                    cr = debits + dr - credits;
                    if (cr <= 0) {
                        dr += 10 - cr;
                        cr = 10;
                    }
                }
                debits += dr;
                credits += cr;
                d.add({accountCode(debit), S("科目") + QString::number(debit), dr, S("摘要"), accountCode(credit),
                       S("科目") + QString::number(credit), cr, id, l});
                ++m_n.voucherLines;
            }
            h.add({id, date, QString(), S("Y")});
        }
        h.flush();
        d.flush();
    }

    // Cash payment and receipt vouchers, one for every eight transfer vouchers of each kind: 1..5
    // lines of different amounts, the header's total their sum.
    void cashVouchers()
    {
        db::Transaction tx(m_c);
        loadingVouchers({S("現金支出資料"), S("現金支出明細"), S("現金收入資料"), S("現金收入明細")}, [&] { cashVoucherRows(); });
        tx.commit();
        note(QStringLiteral("cash vouchers"));
    }
    void cashVoucherRows()
    {
        for (const char* kind : {"支出", "收入"}) {
            Bulk h(m_c, S("現金") + S(kind) + S("資料"), {S("傳票單號"), S("異動日期"), S("合計"), S("審單")}, m_n.rows);
            Bulk d(m_c, S("現金") + S(kind) + S("明細"), {S("傳票單號"), S("序"), S("會計科目"), S("科目名稱"), S("金額"), S("說明")},
                   m_n.rows);
            const int vouchers = std::max(1, m_s.voucherLines / 40);
            QString day;
            int perDay = 0;
            for (int i = 0; i < vouchers; ++i) {
                const QString& date = dayOf(i, vouchers);
                perDay = date == day ? perDay + 1 : 1;
                day = date;
                const QString id = serial(date, perDay, 4);
                double total = 0;
                for (int l = 1, lines = between(1, 5); l <= lines; ++l) {
                    const int account = below(kAccounts);
                    const double amount = between(1, 9000) * 10.0;
                    total += amount;
                    d.add({id, l, accountCode(account), S("科目") + QString::number(account), amount, S("零用金")});
                }
                h.add({id, date, total, S("Y")});
            }
            h.flush();
            d.flush();
        }
    }

    // Issued uniform invoices with their lines, and entries of both VAT registers.
    void invoices()
    {
        db::Transaction tx(m_c);
        Bulk h(m_c, S("發票列印作業"),
               {S("發票號碼"), S("建檔日期"), S("建檔時間"), S("發票月份"), S("客戶代號"), S("課稅別"), S("作廢"), S("合計"), S("稅額"), S("總計"),
                S("列印"), S("內稅"), S("銷帳")},
               m_n.rows);
        Bulk d(m_c, S("發票明細"), {S("品名代號"), S("發票品名"), S("數量"), S("單位"), S("單價"), S("金額"), S("序"), S("發票號碼")}, m_n.rows);
        for (int side = 0; side < 2; ++side) {
            const QString pre = side == 0 ? S("銷項") : S("進項");
            const QString party = side == 0 ? S("客戶") : S("廠商");
            Bulk rh(m_c, pre + S("發票資料"),
                    {S("單號"), S("發票號碼"), S("單別"), S("發票日期"), S("發票月份"), party + S("代號"), party + S("簡稱"), S("合計"), S("稅額"),
                     S("總計")},
                    m_n.rows);
            Bulk rd(m_c, pre + S("發票明細"),
                    {S("產品代號"), S("產品名稱"), S("數量"), S("單位"), S("單價"), S("金額"), S("單號"), S("序"), pre + S("數量")}, m_n.rows);
            const QString letters = side == 0 ? S("AB") : S("XY");
            for (int i = 0; i < m_s.invoices; ++i) {
                const QString& date = dayOf(i, m_s.invoices);
                const int month = date.mid(3, 2).toInt();
                const int first = month % 2 ? month : month - 1;
                const QString period = date.left(3) + QString::number(first).rightJustified(2, QLatin1Char('0')) +
                                       QString::number(first + 1).rightJustified(2, QLatin1Char('0'));
                const QString number = letters + QString::number(10000000 + i).rightJustified(8, QLatin1Char('0'));
                const int who = side == 0 ? below(m_s.customers) : below(m_s.vendors);
                double total = 0;
                const int lines = between(1, 4);
                for (int l = 1; l <= lines; ++l) {
                    const Product& p = m_products[size_t(someProduct())];
                    const double q = between(1, 20) + kHalfReams[below(8)], amount = RoundTo(q * p.price, 0);
                    total += amount;
                    if (side == 0) d.add({p.code, p.name, q, p.unit, p.price, amount, l, number});
                    rd.add({p.code, p.name, q, p.unit, p.price, amount, number + S(side == 0 ? "銷貨" : "進貨"), l, q});
                }
                const double tax = RoundTo(total * 0.05, 0);
                if (side == 0)
                    h.add({number, date.left(3) + S("-") + date.mid(3, 2) + S("-") + date.right(2), S("10:00"), period,
                           customerCode(who), S("應稅"), S("N"), total, tax, total + tax, S("Y"), 0, 0});
                rh.add({number + S(side == 0 ? "銷貨" : "進貨"), number, S(side == 0 ? "銷貨" : "進貨"), date, period,
                        side == 0 ? customerCode(who) : vendorCode(who), side == 0 ? S("客戶") + QString::number(who) : S("廠商") + QString::number(who),
                        total, tax, total + tax});
            }
        }
        // Booklets for the invoices issued by the benchmark and the kill test (track UV, the year 113).
        Bulk booklets(m_c, S("發票月份資料"), {S("發票月份"), S("發票號碼")}, m_n.rows);
        for (int period = 0; period < 6; ++period)
            for (int b = 0; b < 40; ++b)
                booklets.add({S("113") + QString::number(2 * period + 1).rightJustified(2, QLatin1Char('0')) +
                                  QString::number(2 * period + 2).rightJustified(2, QLatin1Char('0')),
                              S("UV") + QString::number(period * 10000 + b * 250).rightJustified(8, QLatin1Char('0'))});
        booklets.flush();
        h.flush();
        d.flush();
        tx.commit();
        note(QStringLiteral("invoices"));
    }

    // Invoices and receipts reach the billing lines.
    void settled()
    {
        db::Transaction tx(m_c);
        const qlonglong advances = qlonglong(db::jetVal(m_c.scalar(S("SELECT COUNT(*) FROM 收款銷帳明細"))));
        settle(m_c);
        m_n.rows += qlonglong(db::jetVal(m_c.scalar(S("SELECT COUNT(*) FROM 收款銷帳明細")))) - advances;
        tx.commit();
        note(QStringLiteral("receipts and invoices applied"));
    }

    // Price lists per ream: each customer's agreed prices on some products, each vendor's too.
    void priceLists()
    {
        db::Transaction tx(m_c);
        for (int side = 0; side < 2; ++side) {
            const QString party = side == 0 ? S("客戶代號") : S("廠商代號");
            Bulk b(m_c, side == 0 ? S("客戶牌價明細_令") : S("廠商牌價明細_令"),
                   {party, S("紙品代號"), S("折扣前令價"), S("折扣"), S("折扣後令價"), S("日期")}, m_n.rows);
            const int parties = side == 0 ? m_s.customers : m_s.vendors;
            for (int i = 0; i < parties; ++i) {
                // Distinct products: a stride through the list from a random start.
                const int count = std::min(m_s.priceLines, m_s.products), start = below(m_s.products);
                int stride = 1 + below(97);
                while (std::gcd(stride, m_s.products) != 1) ++stride;
                for (int j = 0; j < count; ++j) {
                    const Product& p = m_products[size_t((start + qlonglong(j) * stride) % m_s.products)];
                    const double discount = 0.7 + below(30) / 100.0;
                    b.add({side == 0 ? customerCode(i) : vendorCode(i), p.code, p.price, discount, RoundTo(p.price * discount, 0),
                           m_days[size_t(below(int(m_days.size())))]});
                }
            }
        }
        tx.commit();
        note(QStringLiteral("price lists"));
    }

    // Stock per warehouse as the movements left it, and each product's total.
    void balances()
    {
        db::Transaction tx(m_c);
        {
            Bulk b(m_c, S("紙品倉別"), {S("紙品代號"), S("倉別"), S("庫存數量")}, m_n.rows);
            for (int p = 0; p < m_s.products; ++p)
                for (int w = 0; w < m_s.warehouses; ++w) {
                    const double q = m_stock[size_t(p) * size_t(m_s.warehouses) + size_t(w)];
                    // A product that moved in a warehouse keeps its row there, even at zero.
                    if (q != 0 || touched(p, w)) b.add({m_products[size_t(p)].code, warehouseName(w), q});
                }
        }
        m_c.exec(S("UPDATE 紙品資料 SET 庫存數量 = COALESCE((SELECT SUM(w.庫存數量) FROM 紙品倉別 w WHERE w.紙品代號 = 紙品資料.紙品代號), 0)"));
        tx.commit();
        if (m_c.engine() == db::Engine::Postgres) m_c.execScript(S("VACUUM ANALYZE"));
        else m_c.execScript(S("ANALYZE"));
        note(QStringLiteral("balances"));
    }
    bool touched(int p, int w) const { return m_touched[size_t(p) * size_t(m_s.warehouses) + size_t(w)] != 0; }

    db::Connection& m_c;
    const DataSize& m_s;
    std::mt19937_64 m_rng;
    std::function<void(const QString&)> m_progress;
    std::vector<QString> m_days;
    std::vector<double> m_stock;
    std::vector<char> m_touched;
    std::vector<Product> m_products;
    GeneratedCounts m_n;
    QElapsedTimer m_timer;
};

} // namespace

SettledCounts settle(db::Connection& c)
{
    SettledCounts n;
    if (!c.query(S("SELECT 1 FROM 收款銷帳明細 WHERE COALESCE(出庫單號, '') <> '' LIMIT 1")).empty()) {
        n.alreadySettled = true;
        return n;
    }
    const bool pg = c.engine() == db::Engine::Postgres;
    // Text compares as the schema's own columns do (byte order on the server), so that a scratch
    // table's key serves lookups by them.
    auto scratch = [&](const QString& name, QString columns) {
        if (pg) columns.replace(S(" TEXT"), S(" TEXT COLLATE \"C\""));
        c.execScript(S("DROP TABLE IF EXISTS %1").arg(name));
        c.exec(S("CREATE TEMPORARY TABLE %1 (%2)").arg(name, columns));
    };
    // The server plans with a filled scratch table's statistics (it gathers none for them by
    // itself, and takes them for a few rows).
    auto filled = [&](const char* name) {
        if (pg) c.execScript(S("ANALYZE %1").arg(S(name)));
    };

    // An invoice numbers its customer's billing document of the month it was made in (建檔日期
    // "yyy-mm-dd"); the lowest number where a month has several.
    scratch(S("bench_invoiced"), S("出庫單號 TEXT PRIMARY KEY, 發票號碼 TEXT"));
    c.exec(S("INSERT INTO bench_invoiced (出庫單號, 發票號碼) "
             "SELECT h.出庫單號, MIN(i.發票號碼) FROM 發票列印作業 i JOIN 銷貨出庫資料 h ON h.客戶代號 = i.客戶代號 "
             "AND h.請款年月 = substr(i.建檔日期, 1, 3) || substr(i.建檔日期, 5, 2) "
             "WHERE COALESCE(i.作廢, '') <> 'Y' GROUP BY h.出庫單號"));
    filled("bench_invoiced");
    n.invoicedLines = c.exec(S("UPDATE 銷貨出庫明細 SET 發票號碼 = (SELECT b.發票號碼 FROM bench_invoiced b WHERE b.出庫單號 = 銷貨出庫明細.出庫單號) "
                               "WHERE COALESCE(發票號碼, '') = '' AND 出庫單號 IN (SELECT 出庫單號 FROM bench_invoiced)"));

    // The receipt paying a billing document: its customer's first after the document's month.
    scratch(S("bench_paying"), S("出庫單號 TEXT PRIMARY KEY, 銷帳單號 TEXT"));
    c.exec(S("INSERT INTO bench_paying (出庫單號, 銷帳單號) SELECT 出庫單號, 銷帳單號 FROM (SELECT h.出庫單號, "
             "(SELECT r.銷帳單號 FROM 收款銷帳資料 r WHERE r.客戶代號 = h.客戶代號 AND r.日期 > h.請款年月 || '31' "
             "ORDER BY r.日期, r.銷帳單號 LIMIT 1) AS 銷帳單號 FROM 銷貨出庫資料 h) p WHERE 銷帳單號 IS NOT NULL"));
    filled("bench_paying");

    // Its write-off lines in the order the receipt window lists open items, numbered in a row
    // per receipt from the first of its lines.
    scratch(S("bench_writeoff"), (pg ? S("n BIGSERIAL PRIMARY KEY") : S("n INTEGER PRIMARY KEY")) +
                                     S(", 銷帳單號 TEXT, 請款年月 TEXT, 單號 TEXT, 出庫單號 TEXT, 銷貨序 INTEGER, 紙品代號 TEXT, "
                                       "紙品名稱 TEXT, 基重 TEXT, 應收金額 NUMERIC, 已收金額 NUMERIC, 發票號碼 TEXT"));
    const QString due = S("CASE WHEN TRIM(d.單別) = '銷退' THEN -COALESCE(d.合計, 0) ELSE COALESCE(d.合計, 0) END");
    n.writeOffLines = c.exec(S("INSERT INTO bench_writeoff (銷帳單號, 請款年月, 單號, 出庫單號, 銷貨序, 紙品代號, 紙品名稱, 基重, 應收金額, "
                               "已收金額, 發票號碼) "
                               "SELECT p.銷帳單號, h.請款年月, d.銷貨單號, d.出庫單號, d.銷貨序, d.紙品代號, d.紙品名稱, "
                               "CAST(CAST(d.基重 AS INTEGER) AS TEXT), %1, COALESCE(d.已收金額, 0), d.發票號碼 "
                               "FROM bench_paying p JOIN 銷貨出庫資料 h ON h.出庫單號 = p.出庫單號 "
                               "JOIN 銷貨出庫明細 d ON d.出庫單號 = p.出庫單號 WHERE ABS(%1 - COALESCE(d.已收金額, 0)) >= 0.005 "
                               "ORDER BY p.銷帳單號, h.請款年月, d.銷貨單號, d.銷貨序, d.出庫單號")
                                 .arg(due));
    filled("bench_writeoff");
    scratch(S("bench_receipt"), S("銷帳單號 TEXT PRIMARY KEY, n BIGINT, 金額 NUMERIC, 請款年月 TEXT"));
    n.payingReceipts = c.exec(S("INSERT INTO bench_receipt (銷帳單號, n, 金額, 請款年月) SELECT 銷帳單號, MIN(n), "
                                "SUM(應收金額 - 已收金額), MAX(請款年月) FROM bench_writeoff GROUP BY 銷帳單號"));
    filled("bench_receipt");
    n.paidDocuments = qlonglong(db::jetVal(c.scalar(S("SELECT COUNT(DISTINCT 出庫單號) FROM bench_writeoff"))));

    // The paying receipts' advance lines give way to their write-offs.
    c.exec(S("DELETE FROM 收款銷帳明細 WHERE 銷帳單號 IN (SELECT 銷帳單號 FROM bench_receipt)"));
    c.exec(S("INSERT INTO 收款銷帳明細 (請款年月, 單號, 出庫單號, 銷貨序, 紙品代號, 紙品名稱, 基重, 應收金額, 已收金額, 未收金額, 折讓金額, "
             "折讓稅額, 本次沖帳, 發票號碼, 備註, 原資料, 原本次沖帳, 原折讓金額, 原折讓稅額, 序, 銷帳單號) "
             "SELECT w.請款年月, w.單號, w.出庫單號, w.銷貨序, w.紙品代號, w.紙品名稱, w.基重, w.應收金額, w.已收金額, "
             "w.應收金額 - w.已收金額, 0, 0, w.應收金額 - w.已收金額, w.發票號碼, '', 'Y', w.應收金額 - w.已收金額, 0, 0, "
             "w.n - r.n + 1, w.銷帳單號 FROM bench_writeoff w JOIN bench_receipt r ON r.銷帳單號 = w.銷帳單號"));
    // What the priced lines received: all they bill.
    c.exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = CASE WHEN TRIM(單別) = '銷退' THEN -COALESCE(合計, 0) ELSE COALESCE(合計, 0) END "
             "WHERE 出庫單號 IN (SELECT 出庫單號 FROM bench_paying)"));
    // The cheque pays what its lines write off; every receipt's totals as its save leaves them.
    c.exec(S("UPDATE 收款銷帳資料 SET 支票金額 = (SELECT r.金額 FROM bench_receipt r WHERE r.銷帳單號 = 收款銷帳資料.銷帳單號), "
             "請款年月 = (SELECT r.請款年月 FROM bench_receipt r WHERE r.銷帳單號 = 收款銷帳資料.銷帳單號) "
             "WHERE 銷帳單號 IN (SELECT 銷帳單號 FROM bench_receipt)"));
    c.exec(S("UPDATE 收款銷帳明細 SET 原資料 = 'Y', 原本次沖帳 = COALESCE(本次沖帳, 0), 原折讓金額 = COALESCE(折讓金額, 0), "
             "原折讓稅額 = COALESCE(折讓稅額, 0) WHERE 原資料 IS NULL"));
    c.exec(S("UPDATE 收款銷帳資料 SET 合計 = COALESCE(現金, 0) + COALESCE(支票金額, 0), 收款未銷 = COALESCE(現金, 0) + "
             "COALESCE(支票金額, 0) - (SELECT COALESCE(SUM(COALESCE(d.本次沖帳, 0)), 0) FROM 收款銷帳明細 d WHERE d.銷帳單號 = 收款銷帳資料.銷帳單號)"));
    for (const char* t : {"bench_invoiced", "bench_paying", "bench_writeoff", "bench_receipt"}) c.execScript(S("DROP TABLE %1").arg(S(t)));

    // Intake documents before the last three months are paid in full, as the generator pays the
    // older ones: a payment of the same number on the intake's day, one line per intake line.
    const QString last = c.scalar(S("SELECT MAX(入庫日期) FROM 進料入庫資料")).toString();
    if (last.size() >= 5) {
        int year = last.left(3).toInt(), month = last.mid(3, 2).toInt() - 2;
        if (month < 1) {
            month += 12;
            --year;
        }
        const QString cutoff = QString::number(year).rightJustified(3, QLatin1Char('0')) +
                               QString::number(month).rightJustified(2, QLatin1Char('0')) + S("01");
        scratch(S("bench_unpaid"), S("入庫單號 TEXT PRIMARY KEY"));
        n.paidIntakes = c.exec(S("INSERT INTO bench_unpaid (入庫單號) SELECT h.入庫單號 FROM 進料入庫資料 h WHERE h.入庫日期 < ? "
                                 "AND NOT EXISTS (SELECT 1 FROM 付款銷帳資料 p WHERE p.付款單號 = h.入庫單號) "
                                 "AND NOT EXISTS (SELECT 1 FROM 付款銷帳明細 l WHERE l.入庫單號 = h.入庫單號)"),
                               {cutoff});
        filled("bench_unpaid");
        const QString owed = S("CASE WHEN TRIM(d.單別) = '退貨' THEN -1 ELSE 1 END * COALESCE(d.合計, 0)");
        c.exec(S("INSERT INTO 付款銷帳資料 (付款單號, 日期, 廠商代號, 請款年月, 現金, 支票金額, 合計, 收款未銷, 已兌現, 借方會計科目, "
                 "現金會計科目, 支票會計科目, 折讓會計科目) "
                 "SELECT h.入庫單號, h.入庫日期, h.廠商代號, substr(h.入庫日期, 1, 5), s.金額, 0, s.金額, 0, 'N', '2201', '1101', '2203', '5202' "
                 "FROM bench_unpaid u JOIN 進料入庫資料 h ON h.入庫單號 = u.入庫單號 "
                 "JOIN (SELECT d.入庫單號, SUM(%1) AS 金額 FROM 進料入庫明細 d JOIN bench_unpaid x ON x.入庫單號 = d.入庫單號 "
                 "GROUP BY d.入庫單號) s ON s.入庫單號 = u.入庫單號")
                   .arg(owed));
        c.exec(S("INSERT INTO 付款銷帳明細 (付款單號, 序, 請款年月, 單號, 入庫單號, 進貨序, 紙品代號, 應收金額, 已收金額, 未收金額, 折讓金額, "
                 "折讓稅額, 本次沖帳, 原資料, 原本次沖帳, 原折讓金額, 原折讓稅額) "
                 "SELECT d.入庫單號, d.序, substr(h.入庫日期, 1, 5), d.進貨單號, d.入庫單號, d.進貨序, d.紙品代號, %1, COALESCE(d.已付金額, 0), "
                 "%1 - COALESCE(d.已付金額, 0), 0, 0, %1 - COALESCE(d.已付金額, 0), 'Y', %1 - COALESCE(d.已付金額, 0), 0, 0 "
                 "FROM bench_unpaid u JOIN 進料入庫資料 h ON h.入庫單號 = u.入庫單號 JOIN 進料入庫明細 d ON d.入庫單號 = u.入庫單號")
                   .arg(owed));
        c.exec(S("UPDATE 進料入庫明細 SET 已付金額 = CASE WHEN TRIM(單別) = '退貨' THEN -1 ELSE 1 END * COALESCE(合計, 0) "
                 "WHERE 入庫單號 IN (SELECT 入庫單號 FROM bench_unpaid)"));
        c.execScript(S("DROP TABLE bench_unpaid"));
    }
    return n;
}

void addVoucherAccounts(db::Connection& c)
{
    for (const auto& [code, name] : {std::pair{"1102", "銀行存款"}, std::pair{"1201", "應收帳款"}, std::pair{"1202", "應收票據"},
                                     std::pair{"1301", "進項稅額"}, std::pair{"2201", "應付帳款"}, std::pair{"2203", "應付票據"},
                                     std::pair{"2301", "銷項稅額"}, std::pair{"4101", "銷貨收入"},
                                     std::pair{"5201", "進貨"}, std::pair{"5202", "進貨折讓"}})
        if (c.query(S("SELECT 1 FROM 會計科目資料 WHERE 會計科目 = ?"), {S(code)}).empty())
            c.exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES (?, ?)"), {S(code), S(name)});
}

DataSize dataSize(const QString& name)
{
    DataSize s;
    if (name == QLatin1String("small")) {
        s = {name, 1, 600, 160, 10000, 20, 20000, 4000, 100000, 1000, 1000, 500, 10000, 30};
    } else if (name == QLatin1String("crash")) {
        // Few products and warehouses, so that concurrent documents meet on the same balances.
        s = {name, 1, 20, 20, 50, 4, 100, 50, 200, 20, 20, 20, 20, 5};
    } else if (name == QLatin1String("medium")) {
        // Three years, each busier than the small one's: to see a step's cost follow the rows it reads.
        s = {name, 3, 1500, 400, 30000, 20, 120000, 30000, 300000, 3000, 3000, 1500, 30000, 35};
    } else if (name == QLatin1String("full")) {
        s = {name, 10, 3000, 800, 100000, 20, 500000, 100000, 1000000, 10000, 10000, 5000, 100000, 40};
    }
    return s;
}

GeneratedCounts generate(db::Connection& c, const DataSize& size, quint64 seed, const std::function<void(const QString&)>& progress)
{
    // Rows go in product order into the indexes of the stock logs: a cache that holds them keeps
    // the load linear (about 1 GB at the full size).
    if (c.engine() == db::Engine::SQLite) c.execScript(QStringLiteral("PRAGMA cache_size=-1000000"));
    Generator g(c, size, seed, progress);
    const GeneratedCounts n = g.run();
    completeData(c);
    // The statistics taken with the balances counted every purchase in the indexes of those still to
    // take in; the marks just set leave them nearly empty, as on a clerk's database.
    c.execScript(QStringLiteral("ANALYZE 進貨資料"));
    return n;
}

void completeData(db::Connection& c)
{
    db::Transaction tx(c);
    addVoucherAccounts(c);
    // The sales voucher of each billing document that owes something, as its settling writes it:
    // numbered after the day's vouchers, the customer owing the total, the revenue and the tax
    // taking it.
    std::map<QString, int> last;
    for (const db::Row& r : c.query(S("SELECT DATE, MAX(ID) FROM 轉帳傳票作業 WHERE length(ID) = 11 AND substr(ID, 1, 7) = DATE GROUP BY DATE")))
        last[r.text(0).trimmed()] = r.text(1).mid(7).toInt();
    const db::Rows documents = c.query(
        S("SELECT TRIM(h.出庫單號), TRIM(h.出庫日期), TRIM(COALESCE(k.客戶簡稱, h.客戶簡稱, '')), TRIM(COALESCE(h.借方會計科目, '')), "
          "TRIM(COALESCE(h.借方科目名稱, '')), TRIM(COALESCE(h.貸方會計科目, '')), TRIM(COALESCE(h.貸方科目名稱, '')), COALESCE(h.稅額, 0), h.稅後金額 "
          "FROM 銷貨出庫資料 h LEFT JOIN 客戶資料 k ON k.客戶代號 = h.客戶代號 WHERE COALESCE(h.稅後金額, 0) <> 0 AND h.出庫日期 IS NOT NULL "
          "AND NOT EXISTS (SELECT 1 FROM 轉帳傳票作業 v WHERE v.單號 = '銷貨' || TRIM(h.出庫單號)) ORDER BY h.出庫單號"));
    qlonglong written = 0;
    {
        Bulk h(c, S("轉帳傳票作業"), {S("ID"), S("DATE"), S("單號")}, written);
        Bulk d(c, S("轉帳傳票作業明細"),
               {S("借方代號"), S("借方科目"), S("借方金額"), S("借方單號"), S("說明"), S("貸方代號"), S("貸方科目"), S("貸方金額"), S("貸方單號"),
                S("貸方說明"), S("ID"), S("NO")},
               written);
        for (const db::Row& r : documents) {
            const QString number = r.text(0), date = r.text(1), reference = S("銷貨") + number, text = number + S(",") + r.text(2);
            const QString id = date + QString::number(++last[date]).rightJustified(4, QLatin1Char('0'));
            const bool ownDebit = !r.text(3).isEmpty(), ownCredit = !r.text(5).isEmpty();
            const double tax = r.number(7), total = r.number(8);
            h.add({id, date, reference});
            d.add({ownDebit ? r.text(3) : S("1201"), ownDebit ? r.text(4) : S("應收帳款"), total, reference, text, ownCredit ? r.text(5) : S("4101"),
                   ownCredit ? r.text(6) : S("銷貨收入"), total - tax, reference, text, id, 1});
            if (tax != 0) d.add({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), S("2301"), S("銷項稅額"), tax, reference, text, id, 2});
        }
    }
    // The generated balances are the movements' sums: nothing is left to recount.
    for (const char* marks : {"紙品庫存待核", "銷貨扣庫存待核", "紙品庫存全部待核", "寄庫庫存待核"})
        c.exec(QStringLiteral("DELETE FROM %1").arg(S(marks)));
    // The purchases marked as the saves and the conversion mark them (taken in whole or not): the
    // lookups of what is left to take in walk only those that may still have a line.
    c.exec(S("UPDATE 進貨資料 SET 已入庫 = %1 WHERE 已入庫 IS NULL").arg(db::PurchaseReceivedInFull(S("進貨資料"))));
    tx.commit();
}

QString productCode(int i) { return QStringLiteral("P%1").arg(i + 1, 6, 10, QLatin1Char('0')); }
QString customerCode(int i) { return QStringLiteral("C%1").arg(i + 1, 5, 10, QLatin1Char('0')); }
QString vendorCode(int i) { return QStringLiteral("V%1").arg(i + 1, 4, 10, QLatin1Char('0')); }
QString warehouseName(int i) { return QStringLiteral("倉%1").arg(i + 1, 2, 10, QLatin1Char('0')); }

} // namespace bench
