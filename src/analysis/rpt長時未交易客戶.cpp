#include "analysis/rpt長時未交易客戶.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "db/DayCounts.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"
#include <algorithm>
#include <cmath>

namespace {

// The RocDate `days` (as jet_val reads it) before today: a last sale before it is more than `days`
// old. Past the dates a RocDate can hold, a text before or after every one.
QString inactiveCutOff(double days, QDate today)
{
    if (std::isnan(days)) return {};
    const QDate day = today.addDays(-qint64(std::floor(std::clamp(days, -1e6, 1e6))));
    const int year = day.year() - 1911;
    if (year > 999) return QStringLiteral("A");
    if (year < 0) return {};
    return RocDateOf(day);
}

} // namespace

InactiveCustomersStatement InactiveCustomersStatementOf(const InactiveCustomersRequest& r, db::Engine engine, QDate today)
{
    // 長時未交易明細's rows read from its tables, its days counted alike but from today's day number
    // worked out here, and its threshold turned into a cut-off day. Each customer's last sale day is
    // one descending seek in 銷貨資料_客戶_單別_日期. The derived tables are kept apart from the outer
    // query and from each other (a LIMIT on SQLite, OFFSET 0 on PostgreSQL), so that the seek and the
    // reading of the date's parts run once per customer, not once per use.
    const QString apart = engine == db::Engine::Postgres ? QStringLiteral("OFFSET 0") : QStringLiteral("LIMIT -1");
    InactiveCustomersStatement s;
    s.params = {db::DayNumberOf(today)};
    QString customer;
    if (!r.customer.isEmpty()) {
        const QString pattern = QLatin1Char('%') + LikeEscaped(r.customer) + QLatin1Char('%');
        customer = QStringLiteral(" WHERE k.客戶代號 LIKE ? ESCAPE '!' OR k.客戶簡稱 LIKE ? ESCAPE '!'");
        s.params.push_back(pattern);
        s.params.push_back(pattern);
    }
    s.params.push_back(inactiveCutOff(db::jetVal(r.days), today));   // the typed text's leading number ("9-" is 9)
    s.sql = QStringLiteral("SELECT x.客戶代號 AS 客戶代號, x.客戶簡稱 AS 客戶簡稱, x.聯絡人 AS 聯絡人, x.電話1 AS 電話1, (SELECT MAX(s.銷貨單號) "
                           "FROM 銷貨資料 s WHERE s.客戶代號 = x.客戶代號 AND s.單別 = '銷貨' AND s.銷貨日期 = x.d) AS 銷貨單號, "
                           "x.業務員名稱 AS 業務員名稱, CAST(? AS INTEGER) - %1 AS 天數 "
                           "FROM (SELECT l.客戶代號, l.客戶簡稱, l.聯絡人, l.電話1, l.業務員名稱, l.d, %2 AS y, %3 AS m, %4 AS dd "
                           "FROM (SELECT k.客戶代號, k.客戶簡稱, k.聯絡人, k.電話1, k.業務員名稱, (SELECT s.銷貨日期 FROM 銷貨資料 s "
                           "WHERE s.客戶代號 = k.客戶代號 AND s.單別 = '銷貨' AND LENGTH(s.銷貨日期) = 7 ORDER BY s.銷貨日期 DESC LIMIT 1) AS d "
                           "FROM 客戶資料 k%5 %6) l %6) x WHERE x.d < ? ORDER BY x.客戶代號")
                .arg(db::DayNumberSql(QStringLiteral("x.y"), QStringLiteral("x.m"), QStringLiteral("x.dd")),
                     db::RocDatePartSql(QStringLiteral("l.d"), 1), db::RocDatePartSql(QStringLiteral("l.d"), 2),
                     db::RocDatePartSql(QStringLiteral("l.d"), 3), customer, apart);
    return s;
}

rpt長時未交易客戶::rpt長時未交易客戶(const InactiveCustomersRequest& request)
    : report::Layout(QStringLiteral("rpt長時未交易客戶"), QStringLiteral("長時未交易客戶"))
{
    db::Connection& c = db::conn();
    const InactiveCustomersStatement st = InactiveCustomersStatementOf(request, c.engine(), c.serverToday());
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 12;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int L = 180, R = 10710;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2280;
    const report::PageHeading heading{.company = {L, 0, 10530, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), 3870, 540, 3150, 420},
                                      .titleText = QStringLiteral("長時未交易客戶"),
                                      .titleSize = 18,
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 8370, 1425, 1260, 300},
                                      .date = {QStringLiteral("txt印表日期"), 9630, 1425, 1080, 300},
                                      .rule = {QStringLiteral("lin表頭"), L, 1815, R}};
    report::addPageHeading(h, heading);
    h.addLabel(QStringLiteral("lbl天數"), L, 1425, 1530, 300, QStringLiteral("未交易天數："));
    h.addField(QStringLiteral("txt天數"), 1710, 1425, 1440, 300).text = request.days;
    const std::tuple<const char*, const char*, int, int> cols[] = {
        {"客戶代號", "客戶代號", 180, 1080},     {"客 戶 名 稱", "客戶簡稱", 1305, 1620}, {"聯   絡   人", "聯絡人", 2970, 2070},
        {"聯  絡  電  話", "電話1", 5085, 2160}, {"銷貨單號", "銷貨單號", 7290, 1260},   {"業務人員", "業務員名稱", 8595, 1080},
        {"天   數", "天數", 9720, 990}};
    report::Section& d = detail();
    d.height = 420;
    for (const auto& [caption, column, left, width] : cols) {
        const QString name = QString::fromUtf8(column);
        h.addLabel(QStringLiteral("lbl欄") + name, left, 1905, width, 300, QString::fromUtf8(caption)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(QStringLiteral("lin欄") + name, left, 2265, left + width, 2265);
        report::Control& f = d.addField(name == QStringLiteral("天數") ? QStringLiteral("txt") : QStringLiteral("txt") + name, left, 45, width, 300, name);
        if (name == QStringLiteral("天數")) f.setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    d.addLine(QStringLiteral("lin明細"), L, 405, R, 405);
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, 0); };
    d.onFormat = [this] { ++m_count; };
    report::Section& f = groupFooter(1);
    f.height = 570;
    f.addLabel(QStringLiteral("lbl合計"), L, 120, 1260, 330, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1440, 120, 810, 330).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLabel(QStringLiteral("lbl筆"), 2250, 120, 300, 330, QStringLiteral("筆"));
    f.addLine(QStringLiteral("lin合計"), L, 540, R, 540);
    f.onFormat = [this] { control(QStringLiteral("txt筆數")).text = QString::number(m_count); };
}

void rpt長時未交易客戶::reportStart()
{
    m_count = 0;
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 200, 1000);
}
