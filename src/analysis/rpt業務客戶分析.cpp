#include "analysis/rpt業務客戶分析.h"
#include "analysis/AnalysisListings.h"
#include "analysis/LineGroups.h"
#include "analysis/SalesLineFilter.h"
#include "analysis/TurnoverShares.h"
#include "analysis/PurchaseCost.h"
#include "common/core/WorkTable.h"
#include "db/Batch.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"
#include <array>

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

// The priced lines of the request (dated as 銷貨業績統計1 dates them: by the sale, else by the
// shipment when the sale has no date or is not on file) in three branches, each read through an
// index on its own date: the dated sales, the undated ones, and the lines without their sale; each
// with the sale's salesman and the shipment's customer as they are, completed afterwards from the
// customer's record (once per customer). The embedded engine reads the lines themselves (紙品代號,
// 令數, 小計, the built cost), whose products are priced in code, once per product: joined to
// every line, and grouped by sorting every line, they cost more than the rest of the read. The
// server costs each line as 銷貨業績統計2 does and sums the lines per salesman and customer itself
// (小計, cost). `byShipment`: the shipment's number in place of its customer's cells, the dated
// sales' lines read without their shipments (a shipment's lines come many to one customer).
QString pricedLines(const SalesmanCustomerRequest& r, bool withBuiltCost, bool onServer, bool byShipment, db::Params& params)
{
    const bool filtered = !r.customer.isEmpty() || !r.salesman.isEmpty();
    QStringList branches;
    for (int branch = 0; branch < 3; ++branch) {
        const bool withSale = branch < 2;
        QString sql = withSale ? QStringLiteral("SELECT s.業務員代號 AS e, s.業務員名稱 AS en, ")
                               : QStringLiteral("SELECT CAST(NULL AS TEXT) AS e, CAST(NULL AS TEXT) AS en, ");
        sql += byShipment ? QStringLiteral("d.出庫單號 AS sh, ") : QStringLiteral("o.客戶代號 AS cu, o.客戶簡稱 AS cn, ");
        if (onServer)
            sql += QStringLiteral("d.小計 AS amount, d.令數 * COALESCE(%1n.進價, p.進貨牌價) AS cost ")
                       .arg(withBuiltCost ? QStringLiteral("t.進貨單價, ") : QString());
        else
            sql += QStringLiteral("d.紙品代號, d.令數, d.小計%1 ").arg(withBuiltCost ? QStringLiteral(", t.進貨單價") : QString());
        sql += withSale ? QStringLiteral("FROM 銷貨資料 s JOIN 銷貨出庫明細 d ON d.銷貨單號 = s.銷貨單號 ")
                        : QStringLiteral("FROM 銷貨出庫資料 o JOIN 銷貨出庫明細 d ON d.出庫單號 = o.出庫單號 ");
        if (withSale && !(byShipment && branch == 0)) sql += QStringLiteral("JOIN 銷貨出庫資料 o ON o.出庫單號 = d.出庫單號 ");
        if (filtered) sql += QStringLiteral("LEFT JOIN 客戶資料 k ON k.客戶代號 = o.客戶代號 ");
        if (onServer) sql += QStringLiteral("LEFT JOIN 紙品最近進價 n ON n.紙品代號 = d.紙品代號 LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 ");
        if (withBuiltCost) {
            sql += QStringLiteral("LEFT JOIN 紙品進貨單價_tmp t ON t.工作站 = ? AND t.銷貨單號 = d.銷貨單號 AND t.序 = d.銷貨序 ");
            params.push_back(WorkSessionKey());
        }
        sql += branch == 0   ? QStringLiteral("WHERE s.銷貨日期 BETWEEN ? AND ?")
               : branch == 1 ? QStringLiteral("WHERE s.銷貨日期 IS NULL AND o.出庫日期 BETWEEN ? AND ?")
                             : QStringLiteral("WHERE o.出庫日期 BETWEEN ? AND ? AND NOT EXISTS (SELECT 1 FROM 銷貨資料 s WHERE s.銷貨單號 = d.銷貨單號)");
        params.push_back(r.dateFrom);
        params.push_back(r.dateTo);
        sql += ContainsCondition(r.customer, {QStringLiteral("o.客戶代號"), QStringLiteral("COALESCE(k.客戶簡稱, o.客戶簡稱)")}, params);
        const QString code = withSale ? QStringLiteral("COALESCE(s.業務員代號, k.業務員代號)") : QStringLiteral("k.業務員代號");
        const QString name = withSale ? QStringLiteral("COALESCE(s.業務員名稱, k.業務員名稱)") : QStringLiteral("k.業務員名稱");
        sql += ContainsCondition(r.salesman, {code, name}, params);
        branches << sql;
    }
    const QString lines = branches.join(QStringLiteral(" UNION ALL "));
    if (!onServer) return lines;
    return QStringLiteral("SELECT e, en, cu, cn, SUM(amount), SUM(cost) FROM (") + lines + QStringLiteral(") x GROUP BY e, en, cu, cn");
}

struct Group {
    QVariant keys[4];
    double amount = 0, cost = 0;
};

// A line as read (on the server, a group of them): its group by the sale's and the shipment's own
// cells, its product (0: none; on the server none needed), and the cost built for it.
struct Line {
    size_t rawGroup, product;
    double reams, amount, built;
    bool hasBuilt;
};

QVariant coalesce(const QVariant& first, const QVariant& second) { return first.isNull() ? second : first; }

} // namespace

SalesmanCustomerAnalysis ReadSalesmanCustomerAnalysis(db::Connection& c, const SalesmanCustomerRequest& r)
{
    SalesmanCustomerAnalysis a;
    const QStringList columns = {QStringLiteral("業務員代號"), QStringLiteral("業務員名稱"), QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"),
                                 QStringLiteral("合計"),       QStringLiteral("成本"),       QStringLiteral("毛利")};
    db::RowsBuilder out(columns);
    // Moving averages are read only after this workstation has built its costs.
    if (r.movingAverage && c.query(QStringLiteral("SELECT 1 FROM 紙品進貨單價_tmp WHERE 工作站 = ? LIMIT 1"), {WorkSessionKey()}).empty()) {
        a.rows = out.take();
        return a;
    }
    const bool onServer = c.engine() == db::Engine::Postgres;
    const bool byShipment = !onServer && r.customer.isEmpty() && r.salesman.isEmpty();
    const int cells = byShipment ? 3 : 4;   // the group's cells read; the product's follows
    db::Params params;
    const QString sql = pricedLines(r, r.movingAverage, onServer, byShipment, params);
    // The lines grouped by the cells read (the sale's salesman, the shipment's customer), their
    // products numbered.
    struct RawGroup {
        QVariant keys[4];
    };
    LineGroups<RawGroup> byCells(cells);
    CellNumbers products;
    std::vector<Line> lines;
    {
        // A shipment's lines come together: a line of the cells of the one before is of its group.
        QVariant previous[4];
        size_t previousGroup = 0;
        bool any = false;
        auto sameAsPrevious = [&previous, cells](const db::Row& l) {
            for (int k = 0; k < cells; ++k) {
                const QVariant& v = l[k];
                if (v.typeId() != previous[k].typeId()) return false;
                if (v.typeId() == QMetaType::QString) {
                    // A text as the row before has it is still that row's string.
                    const QString& text = *static_cast<const QString*>(v.constData());
                    const QString& before = *static_cast<const QString*>(previous[k].constData());
                    if ((text.constData() != before.constData() || text.size() != before.size()) && text != before) return false;
                } else if (v.isNull() != previous[k].isNull() || v != previous[k]) {
                    return false;
                }
            }
            return true;
        };
        db::Cursor read(c, sql, params);
        while (read.next()) {
            const db::Row& l = read.row();
            if (!any || !sameAsPrevious(l)) {
                previousGroup = byCells.indexOf(l, [cells](const db::Row& first) {
                    RawGroup g;
                    for (int k = 0; k < cells; ++k) g.keys[k] = first[k];
                    return g;
                });
                for (int k = 0; k < cells; ++k) previous[k] = l[k];
                any = true;
            }
            const size_t rawGroup = previousGroup;
            if (onServer) {
                lines.push_back({rawGroup, 0, 1, l.number(4), l.number(5), true});
                continue;
            }
            const size_t product = products.of(l[cells]);
            const bool hasBuilt = r.movingAverage && !l.isNull(cells + 3);
            lines.push_back({rawGroup, product, l.number(cells + 1), l.number(cells + 2), hasBuilt ? l.number(cells + 3) : 0, hasBuilt});
        }
    }
    // Each product's price: its newest batch's, else its list price (0 without a product record or
    // without a product).
    std::vector<double> price(products.size(), 0);
    if (products.size() > 0) {
        // The kept batches matched to the products sold as they are read, not held apart.
        std::vector<bool> batched(products.size(), false);
        ReadNewestBatchPrices(c, [&](const QString& product, double kept) {
            const qint64 n = products.find(product);
            if (n < 0) return;
            price[size_t(n)] = kept;
            batched[size_t(n)] = true;
        });
        QStringList listed;
        for (quint32 n = 0; n < products.size(); ++n)
            if (!batched[n] && !products.value(n).isNull()) listed << products.value(n).toString();
        for (const db::Row& p : db::queryIn(c, QStringLiteral("SELECT 紙品代號, 進貨牌價 FROM 紙品資料 WHERE 紙品代號 IN (%1)"), listed))
            if (const qint64 n = products.find(p.text(0)); n >= 0) price[size_t(n)] = p.number(1);
    }
    // Read by shipment: each one's customer (客戶代號, 客戶簡稱) in its group's cells; the lines of a
    // shipment not on file are none, as the join leaves them out. The shipments of the dates are
    // read through their index on the date, the few others one by one.
    std::vector<bool> dropped(byCells.groups().size(), false);
    if (byShipment) {
        std::vector<RawGroup>& raws = byCells.groups();
        CellNumbers shipments;   // the groups' shipments
        std::vector<quint32> shipmentOf(raws.size());
        for (size_t i = 0; i < raws.size(); ++i)
            if (!raws[i].keys[2].isNull()) shipmentOf[i] = shipments.of(raws[i].keys[2].toString());
        std::vector<std::pair<QVariant, QVariant>> customerOf(shipments.size());
        std::vector<bool> onFile(shipments.size(), false);
        auto take = [&](const db::Row& o) {
            const qint64 n = shipments.find(o.text(0));
            if (n < 0) return;
            customerOf[size_t(n)] = {o[1], o[2]};
            onFile[size_t(n)] = true;
        };
        db::Cursor dated(c, QStringLiteral("SELECT 出庫單號, 客戶代號, 客戶簡稱 FROM 銷貨出庫資料 WHERE 出庫日期 BETWEEN ? AND ?"), {r.dateFrom, r.dateTo});
        while (dated.next()) take(dated.row());
        QStringList others;
        for (quint32 n = 0; n < shipments.size(); ++n)
            if (!onFile[n]) others << shipments.value(n).toString();
        for (const db::Row& o : db::queryIn(c, QStringLiteral("SELECT 出庫單號, 客戶代號, 客戶簡稱 FROM 銷貨出庫資料 WHERE 出庫單號 IN (%1)"), others)) take(o);
        for (size_t i = 0; i < raws.size(); ++i) {
            if (raws[i].keys[2].isNull() || !onFile[shipmentOf[i]]) {
                dropped[i] = true;
                continue;
            }
            raws[i].keys[2] = customerOf[shipmentOf[i]].first;
            raws[i].keys[3] = customerOf[shipmentOf[i]].second;
        }
    }
    // The groups shown: the salesman and the customer's name completed from the customer's
    // record, as the priced lines take them.
    QHash<QString, std::array<QVariant, 3>> customers;   // 業務員代號, 業務員名稱, 客戶簡稱
    for (const db::Row& k : c.query(QStringLiteral("SELECT 客戶代號, 業務員代號, 業務員名稱, 客戶簡稱 FROM 客戶資料")))
        customers.insert(k.text(0), {k[1], k[2], k[3]});
    const auto shared = std::make_shared<const QStringList>(columns);
    LineGroups<Group> byKeys(4);
    std::vector<size_t> groupOf;
    for (size_t i = 0; i < byCells.groups().size(); ++i) {
        const RawGroup& raw = byCells.groups()[i];
        if (dropped[i]) {
            groupOf.push_back(0);   // its lines are skipped
            continue;
        }
        std::array<QVariant, 3> k;
        if (!raw.keys[2].isNull()) k = customers.value(raw.keys[2].toString());
        const db::Row keys(shared, {coalesce(raw.keys[0], k[0]), coalesce(raw.keys[1], k[1]), raw.keys[2], coalesce(k[2], raw.keys[3])});
        groupOf.push_back(byKeys.indexOf(keys, [](const db::Row& first) { return Group{{first[0], first[1], first[2], first[3]}}; }));
    }
    // Summed line by line in the order read.
    std::vector<Group>& groups = byKeys.groups();
    for (const Line& l : lines) {
        if (dropped[l.rawGroup]) continue;
        Group& g = groups[groupOf[l.rawGroup]];
        g.amount += l.amount;
        g.cost += (l.hasBuilt ? l.built : price[l.product]) * l.reams;
        a.total += l.amount;
    }
    for (Group& g : groups) {
        g.amount = SumWithoutNoise(g.amount);
        g.cost = SumWithoutNoise(g.cost);
    }
    a.total = SumWithoutNoise(a.total);
    // By salesman and customer, a missing one first (as the embedded engine sorts it, on both).
    std::vector<std::pair<QByteArray, size_t>> order;
    order.reserve(groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        QByteArray key;
        for (int k : {0, 2, 1, 3}) AppendSortKey(key, groups[i].keys[k]);
        order.push_back({key, i});
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [sortKeys, i] : order) {
        const Group& g = groups[i];
        out.add(db::Row(shared, {g.keys[0], g.keys[1], g.keys[2], g.keys[3], g.amount, g.cost, g.amount - g.cost}));
    }
    a.rows = out.take();
    return a;
}

rpt業務客戶分析::rpt業務客戶分析(const SalesmanCustomerRequest& request, const SalesmanCustomerAnalysis& analysis)
    : report::Layout(QStringLiteral("rpt業務客戶分析"), QStringLiteral("業務客戶分析"))
{
    setRows(analysis.rows);
    const double grandTotal = analysis.total;
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 12;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int L = 90, R = 10800;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2280;
    const report::PageHeading heading{.company = {L, 0, 10710, 480},
                                      .companyName = login().company.name,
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
    h.addLabel(QStringLiteral("lbl欄比重"), 9540, 1905, 1260, 300, QStringLiteral("比　重")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLine(QStringLiteral("lin欄比重"), 9540, 2265, R, 2265);
    d.addField(QStringLiteral("txt比重"), 9540, 45, 855, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addLabel(QStringLiteral("lbl百分比"), 10440, 45, 360, 300, QStringLiteral("％"));
    const QString from = HeadingDateText(request.dateFrom), to = HeadingDateText(request.dateTo);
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
