#include "analysis/rpt長時未交易客戶.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"

InactiveCustomersStatement InactiveCustomersStatementOf(const InactiveCustomersRequest& r)
{
    InactiveCustomersStatement s;
    s.sql = QStringLiteral("SELECT 客戶代號, 客戶簡稱, 聯絡人, 電話1, 銷貨單號, 業務員名稱, 天數 FROM 長時未交易明細 WHERE 天數 > ?");
    // The leading number of the typed text ("9-" is 9, "" is 0).
    s.params.push_back(db::jetVal(r.days));
    if (!r.customer.isEmpty()) {
        const QString pattern = QLatin1Char('%') + LikeEscaped(r.customer) + QLatin1Char('%');
        s.sql += QStringLiteral(" AND (客戶代號 LIKE ? ESCAPE '!' OR 客戶簡稱 LIKE ? ESCAPE '!')");
        s.params.push_back(pattern);
        s.params.push_back(pattern);
    }
    s.sql += QStringLiteral(" ORDER BY 客戶代號");
    return s;
}

rpt長時未交易客戶::rpt長時未交易客戶(const InactiveCustomersRequest& request)
    : report::Layout(QStringLiteral("rpt長時未交易客戶"), QStringLiteral("長時未交易客戶"))
{
    const InactiveCustomersStatement st = InactiveCustomersStatementOf(request);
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
        if (name == QStringLiteral("客戶代號") || name == QStringLiteral("銷貨單號")) f.font.size = 10;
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
