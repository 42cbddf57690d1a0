#include "analysis/rpt客戶比重分析.h"
#include "analysis/AnalysisListings.h"
#include "analysis/LineGroups.h"
#include "analysis/TurnoverShares.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"

namespace {

// The selected lines, read from the tables themselves (not 銷貨批價查詢) so that each is read from an
// index alone.
QString selection(const CustomerShareRequest& r, const QString& category, db::Params& params)
{
    QString sql = QStringLiteral(" FROM 銷貨資料 h JOIN 銷貨明細 d ON d.銷貨單號 = h.銷貨單號 LEFT JOIN 客戶資料 k ON k.客戶代號 = h.客戶代號 "
                                 "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 WHERE h.銷貨日期 BETWEEN ? AND ?");
    params = {r.dateFrom, r.dateTo};
    sql += ContainsCondition(r.customer, {QStringLiteral("h.客戶代號"), QStringLiteral("k.客戶簡稱")}, params);
    sql += ContainsCondition(r.basisWeight, {QStringLiteral("CAST(d.基重 AS TEXT)")}, params);
    sql += ContainsCondition(r.category, {category}, params);
    return sql;
}

// The product share on the embedded engine: a few groups (categories and weights) summed here from
// the lines read once, faster than its sort for a GROUP BY (the server hashes them itself).
CustomerShares productShares(db::Connection& c, const CustomerShareRequest& r)
{
    const QString category = r.recognised ? QStringLiteral("p.認定類別") : QStringLiteral("p.類別");
    db::Params params;
    const QString sql = QStringLiteral("SELECT %1, d.基重, d.令數, d.小計").arg(category) + selection(r, category, params);
    struct Group {
        QVariant category, weight;
        NullableSum reams, amount;
        QByteArray order;
    };
    LineGroups<Group> byKeys(2);
    db::Cursor lines(c, sql, params);
    while (lines.next()) {
        Group& g = byKeys.of(lines.row(), [](const db::Row& l) { return Group{l[0], l[1]}; });
        g.reams.add(lines.row()[2]);
        g.amount.add(lines.row()[3]);
    }
    std::vector<Group>& groups = byKeys.groups();
    // Groups netting to 0 (or without an amount) left out; the largest amount first.
    std::erase_if(groups, [](const Group& g) { return !g.amount.any || g.amount.value == 0; });
    const bool nullsFirst = c.engine() == db::Engine::SQLite;
    for (Group& g : groups) {
        AppendSortKeyDescending(g.order, g.amount.value);
        AppendSortKey(g.order, g.category, nullsFirst);
        AppendSortKey(g.order, g.weight, nullsFirst);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Group& x, const Group& y) { return x.order < y.order; });
    const QStringList columns{QStringLiteral("類別"), QStringLiteral("基重"), QStringLiteral("令數"), QStringLiteral("小計")};
    const auto shared = std::make_shared<const QStringList>(columns);
    db::RowsBuilder out(columns);
    CustomerShares s;
    for (const Group& g : groups) {
        out.add(db::Row(shared, {g.category, g.weight, g.reams.result(), g.amount.value}));
        s.total += g.amount.value;
    }
    s.rows = out.take();
    return s;
}

} // namespace

CustomerShares ReadCustomerShares(db::Connection& c, const CustomerShareRequest& r, ShareLayout layout)
{
    const bool product = layout == ShareLayout::Product;
    if (product && c.engine() == db::Engine::SQLite) return productShares(c, r);
    // Nearly a group per line for a customer: the engine's grouping is the faster.
    const QString category = r.recognised ? QStringLiteral("p.認定類別") : QStringLiteral("p.類別");
    db::Params params;
    const QString from = selection(r, category, params);
    QString sql;
    if (product) {
        sql = QStringLiteral("SELECT %1 AS 類別, d.基重 AS 基重, SUM(d.令數) AS 令數, SUM(d.小計) AS 小計").arg(category) + from +
              QStringLiteral(" GROUP BY %1, d.基重 HAVING SUM(d.小計) <> 0 ORDER BY SUM(d.小計) DESC, %1, d.基重").arg(category);
    } else {
        sql = QStringLiteral("SELECT h.客戶代號 AS 客戶代號, k.客戶簡稱 AS 客戶簡稱, p.類別 AS 類別, d.基重 AS 基重, SUM(d.令數) AS 令數, "
                             "SUM(d.小計) AS 小計") +
              from + QStringLiteral(" GROUP BY h.客戶代號, k.客戶簡稱, p.類別, d.基重 HAVING SUM(d.小計) <> 0 ORDER BY ") +
              (layout == ShareLayout::CategoryFirst ? QStringLiteral("p.類別, d.基重, h.客戶代號") : QStringLiteral("h.客戶代號, p.類別, d.基重")) +
              QStringLiteral(", SUM(d.小計) DESC");
    }
    CustomerShares s{c.query(sql, params)};
    for (const db::Row& row : s.rows) s.total += row.number(QStringLiteral("小計"));
    return s;
}

CustomerShareLayout::CustomerShareLayout(const QString& name, const CustomerShareRequest& request, const CustomerShares& shares, ShareLayout layout)
    : report::Layout(name, layout == ShareLayout::Product ? QStringLiteral("紙品比重分析") : QStringLiteral("客戶比重分析"))
{
    const bool categoryFirst = layout == ShareLayout::CategoryFirst, product = layout == ShareLayout::Product;
    setRows(shares.rows);
    const double total = shares.total;
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 12;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int L = 180, R = 10680;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2040;
    const report::PageHeading heading{.company = {L, 0, R - L, 480},
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), L, 560, R - L, 420},
                                      .titleText = title,
                                      .titleSize = 18,
                                      .periodCaption = {QStringLiteral("lbl日期"), L, 1305, 1500, 300},
                                      .periodCaptionText = QStringLiteral("日        期："),
                                      .periodFrom = {QStringLiteral("txt日期_起"), 1680, 1305, 1040, 300},
                                      .periodTilde = {QStringLiteral("lbl至"), 2720, 1305, 300, 300},
                                      .periodTo = {QStringLiteral("txt日期_末"), 3020, 1305, 1100, 300},
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 7800, 1305, 1300, 300},
                                      .date = {QStringLiteral("txt印表日期"), 9100, 1305, 1580, 300},
                                      .rule = {QStringLiteral("lin表頭"), L, 1620, R}};
    report::addPageHeading(h, heading);
    for (const char* date : {"txt日期_起", "txt日期_末"}) control(QString::fromUtf8(date)).font.size = 11;
    h.addLine(QStringLiteral("lin表頭2"), L, 1665, R, 1665);
    struct Col {
        const char *caption, *field, *column;
        int left, width;
        bool right;
    };
    std::vector<Col> cols{{"客      戶", "Field1", "客戶簡稱", categoryFirst ? 4275 : 180, 1455, false},
                          {"類                 別", "txt類別", "類別", categoryFirst ? 180 : 1920, 2265, false},
                          {"基        重", "txt筆數", "基重", categoryFirst ? 2715 : 4455, 1140, false},
                          {"令        數", "txt令數", "令數", 6015, 1155, true},
                          {"金        額", "txt小計", "小計", 7545, 1215, true},
                          {"比       重", "txt比重", "", 9225, 1425, true}};
    if (product) {
        cols.erase(cols.begin());
        cols[0].caption = request.recognised ? "認     定     類     別" : "類                  別";
        const int places[4][2] = {{180, 2760}, {3345, 1230}, {5310, 1260}, {7260, 1305}};
        for (int i = 0; i < 4; ++i) cols[size_t(i)].left = places[i][0], cols[size_t(i)].width = places[i][1];
    }
    report::Section& d = detail();
    d.height = 390;
    report::Section& f = groupFooter(1);
    f.height = 480;
    for (const Col& c : cols) {
        const QString field = QString::fromUtf8(c.field), column = QString::fromUtf8(c.column);
        // The widely spaced captions a size smaller, so that they fit their columns.
        h.addLabel(field == QStringLiteral("txt類別") ? QStringLiteral("lbl類別") : QStringLiteral("lbl欄") + field, c.left, 1695, c.width, 300, QString::fromUtf8(c.caption))
            .setAlign(Qt::AlignHCenter | Qt::AlignTop)
            .font.size = 9;
        h.addLine(QStringLiteral("lin欄") + field, c.left, 2025, c.left + c.width, 2025);
        report::Control& x = d.addField(field, c.left, field == QStringLiteral("txt比重") ? 15 : 30, c.width, 300, column);
        if (c.right) x.setAlign(Qt::AlignRight | Qt::AlignTop);
        if (column == QStringLiteral("令數") || column == QStringLiteral("小計"))
            f.addField(field + QStringLiteral("_S"), c.left, 90, c.width, 300, column).setAlign(Qt::AlignRight | Qt::AlignTop).setSummary(report::SummaryFunc::Sum);
    }
    d.addLine(QStringLiteral("lin明細"), L, 375, R, 375);
    f.addLine(QStringLiteral("lin合計1"), L, 30, R, 30);
    f.addLine(QStringLiteral("lin合計2"), L, 435, R, 435);
    f.addLabel(QStringLiteral("lbl合計"), L, 90, 1260, 300, QStringLiteral("合　　計："));
    const QString from = db::jetFormat(request.dateFrom.toDouble(), QStringLiteral("###/##/##"));
    const QString to = db::jetFormat(request.dateTo.toDouble(), QStringLiteral("###/##/##"));
    h.onFormat = [this, heading, from, to] { report::fillPageHeading(*this, heading, 0, from, to); };
    d.onFormat = [this, total] {
        control(QStringLiteral("txt比重")).text = TurnoverShareText(record().number(QStringLiteral("小計")), total) + QStringLiteral(" ％");
    };
}

void CustomerShareLayout::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 500, 400, 400);
}
