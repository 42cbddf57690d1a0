#include "analysis/rpt業務客戶分析.h"
#include "analysis/TurnoverShares.h"
#include "common/core/WorkTable.h"
#include "report/PageHeading.h"

SalesLineFilter CostFilterOf(const SalesmanCustomerRequest& r)
{
    SalesLineFilter f;
    f.dateFrom = r.dateFrom;
    f.dateTo = r.dateTo;
    f.salesman = r.salesman;
    f.customer = r.customer;
    return f;
}

namespace {

QString selection(const SalesmanCustomerRequest& r, db::Params& params)
{
    params = {r.movingAverage ? WorkSessionKey() : QString()};
    return QStringLiteral(" FROM 銷貨業績統計2 WHERE 工作站 = ?") + SalesLineConditions(CostFilterOf(r), params);
}

} // namespace

SalesmanCustomerStatement SalesmanCustomerStatementOf(const SalesmanCustomerRequest& r)
{
    SalesmanCustomerStatement s;
    const QString keys = QStringLiteral("業務員代號, 業務員名稱, 客戶代號, 客戶簡稱");
    s.sql = QStringLiteral("SELECT ") + keys + QStringLiteral(", SUM(小計) AS 合計, SUM(成本) AS 成本, SUM(毛利) AS 毛利") +
            selection(r, s.params) + QStringLiteral(" GROUP BY ") + keys + QStringLiteral(" ORDER BY 業務員代號, 客戶代號");
    return s;
}

double SalesmanCustomerTotal(db::Connection& c, const SalesmanCustomerRequest& r)
{
    db::Params params;
    const QString from = selection(r, params);
    return c.scalar(QStringLiteral("SELECT SUM(小計)") + from, params).toDouble();
}

rpt業務客戶分析::rpt業務客戶分析(const SalesmanCustomerRequest& request, double grandTotal)
    : report::Layout(QStringLiteral("rpt業務客戶分析"), QStringLiteral("業務客戶分析"))
{
    const SalesmanCustomerStatement st = SalesmanCustomerStatementOf(request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 12;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int L = 90, R = 10800;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2280;
    const report::PageHeading heading{.company = {L, 0, 10710, 480},
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), 4140, 540, 2610, 420},
                                      .titleText = QStringLiteral("業務客戶分析"),
                                      .titleSize = 18,
                                      .periodCaption = {QStringLiteral("lbl銷貨日期"), L, 1425, 1260, 300},
                                      .periodCaptionText = QStringLiteral("銷貨日期："),
                                      .periodFrom = {QStringLiteral("txt日期_起"), 1350, 1425, 990, 300},
                                      .periodTilde = {QStringLiteral("lbl至"), 2340, 1425, 360, 300},
                                      .periodTo = {QStringLiteral("txt日期_末"), 2700, 1425, 1100, 300},
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 8460, 1425, 1260, 300},
                                      .date = {QStringLiteral("txt印表日期"), 9720, 1425, 1080, 300},
                                      .pageCaption = {QStringLiteral("lbl頁次"), 8460, 1080, 1260, 300},
                                      .page = {QStringLiteral("txt頁次"), 9720, 1080, 1080, 300},
                                      .rule = {QStringLiteral("lin表頭"), L, 1815, R}};
    report::addPageHeading(h, heading);
    for (const char* date : {"txt日期_起", "txt日期_末"}) control(QString::fromUtf8(date)).font.size = 11;   // a ten-digit date fills its box
    const std::tuple<const char*, const char*, int, int, bool> cols[] = {
        {"業務人員", "業務員名稱", 90, 1170, false}, {"客戶代號", "客戶代號", 1305, 1170, false}, {"客  戶  簡  稱", "客戶簡稱", 2520, 2250, false},
        {"營  業  額", "合計", 4815, 1530, true},    {"銷貨成本", "成本", 6390, 1530, true},       {"銷貨毛利", "毛利", 7965, 1530, true}};
    report::Section& d = detail();
    d.height = 405;
    for (const auto& [caption, column, left, width, amount] : cols) {
        const QString name = QString::fromUtf8(column);
        h.addLabel(QStringLiteral("lbl欄") + name, left, 1905, width, 300, QString::fromUtf8(caption)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(QStringLiteral("lin欄") + name, left, 2265, left + width, 2265);
        report::Control& f = d.addField(QStringLiteral("txt") + name, left, 45, width, 300, name);
        if (amount) f.setAlign(Qt::AlignRight | Qt::AlignTop).setFormat(QStringLiteral("#,##0"));
    }
    control(QStringLiteral("txt客戶代號")).font.size = 11;
    h.addLabel(QStringLiteral("lbl欄比重"), 9540, 1905, 1260, 300, QStringLiteral("比　重")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLine(QStringLiteral("lin欄比重"), 9540, 2265, R, 2265);
    d.addField(QStringLiteral("txt比重"), 9540, 45, 855, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addLabel(QStringLiteral("lbl百分比"), 10440, 45, 360, 300, QStringLiteral("％"));
    const QString from = db::jetFormat(request.dateFrom.toDouble(), QStringLiteral("###/##/##"));
    const QString to = db::jetFormat(request.dateTo.toDouble(), QStringLiteral("###/##/##"));
    h.onFormat = [this, heading, from, to] { report::fillPageHeading(*this, heading, ++m_page, from, to); };
    d.onFormat = [this, grandTotal] {
        // The salesman's name on the first line of his block only.
        const QString salesman = record().text(QStringLiteral("業務員代號")).trimmed();
        control(QStringLiteral("txt業務員名稱")).visible = recordIndex() == 0 || salesman != m_salesman;
        m_salesman = salesman;
        control(QStringLiteral("txt比重")).text = TurnoverShareText(record().number(QStringLiteral("合計")), grandTotal);
        ++m_count;
    };
    addGroupHeader(QStringLiteral("業務員代號")).height = 0;
    report::Section& block = groupFooter(2);
    block.height = 15;
    block.addLine(QStringLiteral("lin業務員"), L, 0, R, 0);
    report::Section& f = groupFooter(1);
    f.height = 570;
    f.addLabel(QStringLiteral("lbl合計"), L, 120, 1260, 330, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1350, 120, 630, 330).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLabel(QStringLiteral("lbl件"), 1980, 120, 300, 330, QStringLiteral("件"));
    const std::pair<const char*, std::pair<int, int>> sums[] = {{"合計", {4005, 2340}}, {"成本", {6390, 1530}}, {"毛利", {7965, 1530}}};
    for (const auto& [column, pos] : sums)
        f.addField(QStringLiteral("txt") + QString::fromUtf8(column) + QStringLiteral("1"), pos.first, 90, pos.second, 380, QString::fromUtf8(column))
            .setAlign(Qt::AlignRight | Qt::AlignTop)
            .setFormat(QStringLiteral("#,##0"))
            .setSummary(report::SummaryFunc::Sum)
            .font.size = 14;
    f.addLine(QStringLiteral("lin合計"), L, 540, R, 540);
    f.onFormat = [this] { control(QStringLiteral("txt筆數")).text = QString::number(m_count); };
}

void rpt業務客戶分析::reportStart()
{
    m_page = 0;
    m_count = 0;
    m_salesman.clear();
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 200, 1000);
}
