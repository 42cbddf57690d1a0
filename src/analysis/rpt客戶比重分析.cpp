#include "analysis/rpt客戶比重分析.h"
#include "analysis/AnalysisListings.h"
#include "analysis/LineGroups.h"
#include "analysis/SalesLineFilter.h"
#include "analysis/TurnoverShares.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"
#include <array>

namespace {

// A line as read (or a group the server summed): the numbers of its customer, category and basis
// weight, then their places in the layout's order.
struct ShareLine {
    std::array<quint32, 3> keys;
    double reams, amount;
    bool hasReams, hasAmount;
};

struct ShareLines {
    CellNumbers customers, categories, weights;
    std::vector<ShareLine> lines;
    void add(const QVariant& customer, quint32 category, const db::Row& row, int weight)
    {
        lines.push_back({{customers.of(customer), category, weights.of(row[weight])}, row[weight + 1].toDouble(), row[weight + 2].toDouble(),
                         !row.isNull(weight + 1), !row.isNull(weight + 2)});
    }
};

// The category the layout shows (the customer shares show 類別 whichever category the filter reads).
QString shownCategory(const CustomerShareRequest& r, ShareLayout layout)
{
    return layout == ShareLayout::Product && r.recognised ? QStringLiteral("p.認定類別") : QStringLiteral("p.類別");
}

// The category the filter reads.
QString chosenCategory(const CustomerShareRequest& r)
{
    return r.recognised ? QStringLiteral("p.認定類別") : QStringLiteral("p.類別");
}

// The selected lines with their sales (and their products when `withProducts`), and the customer
// and basis weight filters.
QString lineSelection(const CustomerShareRequest& r, bool withProducts, db::Params& params)
{
    QString sql = QStringLiteral(" FROM 銷貨資料 h JOIN 銷貨明細 d ON d.銷貨單號 = h.銷貨單號");
    if (!r.customer.isEmpty()) sql += QStringLiteral(" LEFT JOIN 客戶資料 k ON k.客戶代號 = h.客戶代號");
    if (withProducts) sql += QStringLiteral(" LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號");
    sql += QStringLiteral(" WHERE h.銷貨日期 BETWEEN ? AND ?");
    params.insert(params.end(), {r.dateFrom, r.dateTo});
    sql += ContainsCondition(r.customer, {QStringLiteral("h.客戶代號"), QStringLiteral("k.客戶簡稱")}, params);
    // The basis weight as its figures read (80, 157.5) on both engines; a cast gives "80.0" on one.
    sql += ContainsCondition(r.basisWeight, {QStringLiteral("jet_mid(d.基重, 1)")}, params);
    return sql;
}

// The embedded engine's lines, read from the indexes alone; each product's category looked up
// here once (joined to every line, the products cost more than the rest of the read). Its
// GROUP BY would sort every line.
void readLines(db::Connection& c, const CustomerShareRequest& r, ShareLayout layout, ShareLines& out)
{
    const quint32 noCategory = out.categories.of(QVariant());
    // With a category filter, only the products it selects.
    CellNumbers codes;
    std::vector<quint32> categoryOf;
    {
        db::Params params;
        const QString sql = QStringLiteral("SELECT p.紙品代號, %1 FROM 紙品資料 p WHERE p.紙品代號 IS NOT NULL").arg(shownCategory(r, layout)) +
                            ContainsCondition(r.category, {chosenCategory(r)}, params);
        db::Cursor products(c, sql, params);
        while (products.next())
            if (codes.of(products.row()[0]) == categoryOf.size()) categoryOf.push_back(out.categories.of(products.row()[1]));
    }
    const bool byCategory = !r.category.isEmpty();
    db::Params params;
    const QString sql = QStringLiteral("SELECT h.客戶代號, d.紙品代號, d.基重, d.令數, d.小計") + lineSelection(r, false, params);
    const QVariant noCustomer;
    db::Cursor read(c, sql, params);
    while (read.next()) {
        const db::Row& l = read.row();
        const qint64 found = l.isNull(1) ? -1 : codes.find(l.text(1));
        if (found < 0 && byCategory) continue;
        out.add(layout == ShareLayout::Product ? noCustomer : l[0], found < 0 ? noCategory : categoryOf[size_t(found)], l, 2);
    }
}

// The server's groups: it sums the lines itself (in parallel workers), but unordered and without
// the customer's name, for its sort of the groups on keys of few values costs more than the sum.
// Planned for the range each time: a plan for any range reads the products one by one.
void readServerGroups(db::Connection& c, const CustomerShareRequest& r, ShareLayout layout, ShareLines& out)
{
    const bool product = layout == ShareLayout::Product;
    const QString keys = (product ? QString() : QStringLiteral("h.客戶代號, ")) + shownCategory(r, layout) + QStringLiteral(", d.基重");
    db::Params params;
    QString sql = QStringLiteral("SELECT ") + keys + QStringLiteral(", SUM(d.令數), SUM(d.小計)") + lineSelection(r, true, params);
    sql += ContainsCondition(r.category, {chosenCategory(r)}, params);
    sql += QStringLiteral(" GROUP BY ") + keys + QStringLiteral(" HAVING SUM(d.小計) <> 0");
    const int first = product ? 0 : 1;
    const QVariant noCustomer;
    for (const db::Row& g : c.queryPlannedEachRun(sql, params)) out.add(product ? noCustomer : g[0], out.categories.of(g[first]), g, first + 1);
}

// The groups in the layout's order (the embedded engine's null and text order, on both): the lines sorted by the
// places of their values, so that a group's lines lie together and are summed in the order read.
CustomerShares orderedShares(db::Connection& c, ShareLayout layout, ShareLines& in)
{
    const bool product = layout == ShareLayout::Product, categoryFirst = layout == ShareLayout::CategoryFirst;
    const std::vector<quint32> customerPlace = in.customers.ranks(), categoryPlace = in.categories.ranks(), weightPlace = in.weights.ranks();
    // The values by their places.
    auto byPlace = [](const CellNumbers& numbers, const std::vector<quint32>& place) {
        std::vector<QVariant> values(place.size());
        for (quint32 n = 0; n < numbers.size(); ++n) values[place[n]] = numbers.value(n);
        return values;
    };
    const std::vector<QVariant> customerAt = byPlace(in.customers, customerPlace), categoryAt = byPlace(in.categories, categoryPlace),
                                weightAt = byPlace(in.weights, weightPlace);
    std::vector<ShareLine>& lines = in.lines;
    for (ShareLine& l : lines) {
        const quint32 customer = customerPlace[l.keys[0]], category = categoryPlace[l.keys[1]], weight = weightPlace[l.keys[2]];
        l.keys = categoryFirst ? std::array{category, weight, customer} : std::array{customer, category, weight};
    }
    std::stable_sort(lines.begin(), lines.end(), [](const ShareLine& x, const ShareLine& y) { return x.keys < y.keys; });
    struct Group {
        std::array<quint32, 3> keys;
        NullableSum reams, amount;
    };
    std::vector<Group> groups;
    for (size_t i = 0; i < lines.size();) {
        Group g{lines[i].keys, {}, {}};
        for (; i < lines.size() && lines[i].keys == g.keys; ++i) {
            g.reams.add(lines[i].reams, lines[i].hasReams);
            g.amount.add(lines[i].amount, lines[i].hasAmount);
        }
        // The sums as they do not depend on the order the lines were added in (the server's is its
        // own). Groups netting to 0 (or without an amount) are left out.
        g.amount.value = SumWithoutNoise(g.amount.value);
        g.reams.value = SumWithoutNoise(g.reams.value);
        if (g.amount.any && g.amount.value != 0) groups.push_back(g);
    }
    CustomerShares s;
    if (product) {
        // The largest amount first.
        std::sort(groups.begin(), groups.end(),
                  [](const Group& x, const Group& y) { return x.amount.value != y.amount.value ? x.amount.value > y.amount.value : x.keys < y.keys; });
        db::RowsBuilder out({QStringLiteral("類別"), QStringLiteral("基重"), QStringLiteral("令數"), QStringLiteral("小計")});
        for (const Group& g : groups) {
            out.add({categoryAt[g.keys[1]], weightAt[g.keys[2]], g.reams.result(), g.amount.value});
            s.total += g.amount.value;
        }
        s.total = SumWithoutNoise(s.total);
        s.rows = out.take();
        return s;
    }
    QHash<QString, QVariant> nameOf;
    for (const db::Row& k : c.query(QStringLiteral("SELECT 客戶代號, 客戶簡稱 FROM 客戶資料 WHERE 客戶代號 IS NOT NULL"))) nameOf.insert(k.text(0), k[1]);
    std::vector<QVariant> nameAt(customerAt.size());
    for (size_t n = 0; n < customerAt.size(); ++n)
        if (!customerAt[n].isNull()) nameAt[n] = nameOf.value(customerAt[n].toString());
    db::RowsBuilder out({QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("類別"), QStringLiteral("基重"), QStringLiteral("令數"),
                         QStringLiteral("小計")});
    // A group's keys are its own, so the keys' order is the layout's (the amount last).
    for (const Group& g : groups) {
        const quint32 customer = categoryFirst ? g.keys[2] : g.keys[0], category = categoryFirst ? g.keys[0] : g.keys[1],
                      weight = categoryFirst ? g.keys[1] : g.keys[2];
        out.add({customerAt[customer], nameAt[customer], categoryAt[category], weightAt[weight], g.reams.result(), g.amount.value});
        s.total += g.amount.value;
    }
    // Groups cancelling out total 0, not the noise their decimals leave (which every share divides by).
    s.total = SumWithoutNoise(s.total);
    s.rows = out.take();
    return s;
}

} // namespace

CustomerShares ReadCustomerShares(db::Connection& c, const CustomerShareRequest& r, ShareLayout layout)
{
    ShareLines lines;
    if (c.engine() == db::Engine::SQLite) readLines(c, r, layout, lines);
    else readServerGroups(c, r, layout, lines);
    return orderedShares(c, layout, lines);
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
                                      .companyName = login().company.name,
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
        h.addLabel(field == QStringLiteral("txt類別") ? QStringLiteral("lbl類別") : QStringLiteral("lbl欄") + field, c.left, 1695, c.width, 300, QString::fromUtf8(c.caption))
            .setAlign(Qt::AlignHCenter | Qt::AlignTop);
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
    const QString from = HeadingDateText(request.dateFrom), to = HeadingDateText(request.dateTo);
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
