/*
 * Lays out two printed listings of turnover shares from lines already ranked and computed. Each
 * constructor turns the lines into columns of cells, hands them over under field names, and places
 * controls that refer to those names. Handlers stored on the sections then run during formatting
 * to fill the heading, and in the chart report to colour a cell per row. The first report counts
 * its pages in a member that reportStart resets, while the second draws its whole chart in the
 * page header.
 */
#include "analysis/TurnoverShareLayouts.h"
#include "report/BarChart.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {

constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;

// The month goes through a number so the pattern can set a slash before its last two digits: 11305
// prints as 113/05. A leading zero is lost on the way, so 09912 becomes 9912 and prints as 99/12.
QString month(const QString& m) { return db::jetFormat(m.toDouble(), QStringLiteral("###/##")); }

// Column captions at `top`, each underlined at `underline`.
void addCaptions(report::Section& h, int top, int underline, const std::vector<std::tuple<const char*, int, int>>& captions)
{
    for (const auto& [text, left, width] : captions) {
        const QString t = QString::fromUtf8(text);
        h.addLabel(QStringLiteral("lbl欄") + t.simplified().remove(QLatin1Char(' ')), left, top, width, 300, t).setAlign(kCentre);
        h.addLine(QStringLiteral("lin") + t.simplified().remove(QLatin1Char(' ')), left, underline, left + width, underline);
    }
}

} // namespace

rpt營業額比重分析::rpt營業額比重分析(const TurnoverShareRequest& request, const TurnoverShares& shares)
    : report::Layout(QStringLiteral("rpt營業額比重分析"), QStringLiteral("營業額比重分析"))
{
    // The data is held by column: the first index is the field and the second the line. Each line
    // adds one cell to each of the seven columns, so they stay equally long.
    report::Array2D data(7);
    for (const TurnoverShareLine& l : shares.lines) {
        const QVariant cells[7] = {l.rank, l.customerCode, l.customerName, l.phone, l.amount, l.share, l.salesmanName};
        for (int i = 0; i < 7; ++i) data[size_t(i)].push_back(cells[i]);
    }
    // The names stand in the order of `cells` above. A field added or moved in one list must be
    // changed in the other too, or values print under the wrong caption.
    取得欲列印陣列資料(data, {QStringLiteral("名次"), QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("電話1"),
                            QStringLiteral("合計"), QStringLiteral("比重"), QStringLiteral("業務員名稱")});
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 12;
    pageHeader().height = 0;
    pageFooter().height = 0;
    // W is the right edge of the full-width lines, and equals the end of the last column: 9720 +
    // 1080 = 10800.
    const int W = 10800;
    // The heading sits in a group header repeated on each page, and the page header itself has no
    // height.
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2280;
    // The same description serves twice: addPageHeading places the controls from it now, and
    // fillPageHeading receives it again when the header is formatted.
    const report::PageHeading heading{.company = {90, 0, 10710, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), 3960, 540, 2970, 420},
                                      .titleText = QStringLiteral("營業額比重分析"),
                                      .titleSize = 18,
                                      .periodCaption = {QStringLiteral("lbl請款年月"), 90, 1425, 1260, 300},
                                      .periodCaptionText = QStringLiteral("請款年月："),
                                      .periodFrom = {QStringLiteral("txt日期_起"), 1350, 1425, 810, 300},
                                      .periodTilde = {QStringLiteral("lbl至"), 2160, 1425, 360, 300},
                                      .periodTo = {QStringLiteral("txt日期_末"), 2520, 1425, 810, 300},
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 8460, 1425, 1260, 300},
                                      .date = {QStringLiteral("txt印表日期"), 9720, 1425, 1080, 300},
                                      .pageCaption = {QStringLiteral("lbl頁次"), 8460, 1080, 1260, 300},
                                      .page = {QStringLiteral("txt頁次"), 9720, 1080, 1080, 300},
                                      .rule = {QStringLiteral("lin表頭"), 90, 1815, W}};
    report::addPageHeading(h, heading);
    addCaptions(h, 1905, 2265, {{"名次", 90, 810}, {"客戶代號", 945, 1170}, {"客  戶  簡  稱", 2160, 1980}, {"聯  絡  電  話", 4185, 2520},
                                {"營  業  額", 6750, 1620}, {"比　重", 8415, 1170}, {"業務員", 9720, 1080}});
    const QString from = month(request.monthFrom), to = month(request.monthTo);
    // The handler runs after this constructor has returned, so heading and months are captured by
    // value. It also holds `this`, so the layout must stay at its address. m_page rises before it
    // is passed: the first header formatted gets 1, the next 2.
    h.onFormat = [this, heading, from, to] { report::fillPageHeading(*this, heading, ++m_page, from, to); };

    report::Section& d = detail();
    d.height = 420;
    d.addField(QStringLiteral("txt名次"), 90, 45, 810, 300, QStringLiteral("名次")).setAlign(kCentre);
    d.addField(QStringLiteral("txt客戶代號"), 945, 45, 1170, 300, QStringLiteral("客戶代號"));
    d.addField(QStringLiteral("txt客戶簡稱"), 2160, 45, 1980, 300, QStringLiteral("客戶簡稱"));
    d.addField(QStringLiteral("txt電話1"), 4185, 45, 2520, 300, QStringLiteral("電話1"));
    d.addField(QStringLiteral("txt合計"), 6750, 45, 1620, 300, QStringLiteral("合計")).setAlign(kRight).setFormat(QStringLiteral("#,##0"));
    // The share arrives as finished text, so it takes no number format. The field is narrower than
    // its caption, 855 against 1170, and ends at 9270 to leave room for the percent sign at 9315.
    d.addField(QStringLiteral("txt比重"), 8415, 45, 855, 300, QStringLiteral("比重")).setAlign(kRight);
    d.addLabel(QStringLiteral("lbl百分比"), 9315, 45, 360, 300, QStringLiteral("％"));
    d.addField(QStringLiteral("txt業務員名稱"), 9720, 45, 1080, 300, QStringLiteral("業務員名稱"));
    d.addLine(QStringLiteral("lin明細"), 90, 405, W, 405);

    report::Section& f = groupFooter(1);
    f.height = 630;
    f.addLabel(QStringLiteral("lbl合計"), 90, 120, 1260, 330, QStringLiteral("合　　計："));
    // The count is fixed text taken from the lines at construction, unlike the amount beside it,
    // which the report sums from the rows.
    f.addField(QStringLiteral("txt筆數"), 1350, 120, 600, 330).text = QString::number(shares.lines.size());
    f.addLabel(QStringLiteral("lbl件"), 1980, 120, 300, 330, QStringLiteral("件"));
    // The field is bound to the same column as the detail amount, and the summary turns it into a
    // sum. The customers left out of the lines net to 0, so the sum still stands for the whole
    // selection.
    f.addField(QStringLiteral("txt合計1"), 6030, 90, 2340, 380, QStringLiteral("合計"))
        .setAlign(kRight)
        .setFormat(QStringLiteral("#,##0"))
        .setSummary(report::SummaryFunc::Sum)
        .font.size = 14;
    f.addLine(QStringLiteral("lin合計"), 90, 540, W, 540);
}

void rpt營業額比重分析::reportStart()
{
    // The count goes back to 0 at each start, so running the same layout again numbers its pages
    // from 1.
    m_page = 0;
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 200, 1000);
}

rpt業績統計長條圖::rpt業績統計長條圖(const TurnoverShareRequest& request, const TurnoverShares& shares)
    : report::Layout(QStringLiteral("rpt業績統計長條圖"), QStringLiteral("業績統計長條圖"))
{
    report::Array2D data(6);
    std::vector<report::BarSeries> bars;
    for (const TurnoverShareLine& l : shares.lines) {
        // The last cell is the number of bars so far, read before this line's bar is added. The
        // first line gets 0 and the second 1, which makes 序 the index of the line's own bar in
        // `bars`.
        const QVariant cells[6] = {l.salesmanCode, l.salesmanName, l.amount, l.share, l.rank, int(bars.size())};
        for (int i = 0; i < 6; ++i) data[size_t(i)].push_back(cells[i]);
        bars.push_back({l.salesmanName, l.amount});
    }
    取得欲列印陣列資料(data, {QStringLiteral("業務員代號"), QStringLiteral("業務員名稱"), QStringLiteral("合計"), QStringLiteral("比重"),
                            QStringLiteral("名次"), QStringLiteral("序")});
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 12;
    const int W = 10710;
    report::Section& p = pageHeader();
    // The height is that of the heading and chart together: the chart starts at 1800 and is 6030
    // high, which ends at 7830. Moving or enlarging the chart means changing this as well.
    p.height = 7830;
    const report::PageHeading heading{.company = {90, 0, 10620, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), 3870, 540, 3060, 420},
                                      .titleText = QStringLiteral("業績統計長條圖"),
                                      .titleSize = 18,
                                      .periodCaption = {QStringLiteral("lbl請款年月"), 90, 1350, 1260, 300},
                                      .periodCaptionText = QStringLiteral("請款年月："),
                                      .periodFrom = {QStringLiteral("txt日期_起"), 1350, 1350, 810, 300},
                                      .periodTilde = {QStringLiteral("lbl至"), 2160, 1350, 360, 300},
                                      .periodTo = {QStringLiteral("txt日期_末"), 2520, 1350, 810, 300},
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 8100, 1350, 1260, 300},
                                      .date = {QStringLiteral("txt印表日期"), 9360, 1350, 1350, 300}};
    report::addPageHeading(p, heading);
    // Every bar is drawn before the lines are formatted: the chart takes the whole listing.
    report::addBarChart(p, QStringLiteral("MSChart1"), QRect(90, 1800, 10620, 6030), QStringLiteral("營    業    額"), bars);
    const QString from = month(request.monthFrom), to = month(request.monthTo);
    // This heading describes no page number controls, so a constant 0 is passed and no counter is
    // kept.
    p.onFormat = [this, heading, from, to] { report::fillPageHeading(*this, heading, 0, from, to); };

    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 465;
    h.addLine(QStringLiteral("lin欄名"), 90, 0, W, 0);
    addCaptions(h, 90, 450, {{"顏色", 90, 810}, {"業務代號", 1350, 1350}, {"業務人員", 3150, 1350}, {"營  業  額", 4950, 2250},
                             {"比　重", 7650, 1350}, {"名次", 9900, 810}});
    report::Section& d = detail();
    d.height = 465;
    // An empty label serves as the colour cell; its background is set row by row in onFormat
    // below.
    d.addLabel(QStringLiteral("lbl顏色"), 90, 60, 810, 330, QString());
    d.addField(QStringLiteral("txt業務員代號"), 1350, 60, 1350, 300, QStringLiteral("業務員代號"));
    d.addField(QStringLiteral("txt業務員名稱"), 3150, 60, 1350, 300, QStringLiteral("業務員名稱"));
    d.addField(QStringLiteral("txt合計"), 4950, 60, 2250, 300, QStringLiteral("合計")).setAlign(kRight).setFormat(QStringLiteral("#,##0"));
    d.addField(QStringLiteral("txt比重"), 7650, 60, 1350, 300, QStringLiteral("比重")).setAlign(kRight);
    d.addLabel(QStringLiteral("lbl百分比"), 9090, 60, 360, 300, QStringLiteral("％"));
    d.addField(QStringLiteral("txt名次"), 9900, 60, 810, 300, QStringLiteral("名次")).setAlign(kCentre);
    d.addLine(QStringLiteral("lin明細"), 90, 450, W, 450);
    // The colour is looked up by 序 and not by rank, since 序 starts at 0 and follows the order of
    // the bars. It is set anew for each row because the one label is reused for them all.
    d.onFormat = [this] { control(QStringLiteral("lbl顏色")).backColor = report::BarColor(record().value(QStringLiteral("序")).toInt()); };

    report::Section& f = groupFooter(1);
    f.height = 600;
    f.addLabel(QStringLiteral("lbl合計"), 90, 120, 1260, 330, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt營業額_S"), 4950, 120, 2250, 330, QStringLiteral("合計"))
        .setAlign(kRight)
        .setFormat(QStringLiteral("#,##0"))
        .setSummary(report::SummaryFunc::Sum);
    f.addLine(QStringLiteral("lin合計"), 90, 540, W, 540);
}

void rpt業績統計長條圖::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 200, 1000);
}
