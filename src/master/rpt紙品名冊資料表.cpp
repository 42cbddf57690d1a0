/*
 * Turns a print request into a product query and lays its result out as a portrait list.
 * ProductRosterStatement assembles the SQL and its values from the code range and the optional
 * filters; the constructor hands them to the layout and creates heading, columns and total. While
 * printing, callbacks repeat the chosen range and filters in the heading, format the numeric
 * columns and count the products for the footer. The request fields for dates carry sizes here, in
 * the query and in the heading alike.
 */
#include "master/rpt紙品名冊資料表.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {
// The right edge of the print area, not a width: the company box starts at 90 and is 10800 - 90
// wide, and the last column is 9900 + 900, so both end here.
constexpr int kWidth = 10800;
} // namespace

PrintStatement ProductRosterStatement(const PrintRequest& r)
{
    // The placeholders are positional, so each value below must be pushed in the same order in
    // which its ? is appended.
    QString sql = QStringLiteral("SELECT * FROM 紙品資料 WHERE ");
    db::Params params;
    if (r.rptFrom == QLatin1String("-8")) {
        sql += QStringLiteral("紙品代號 = ?");
        params.push_back(r.rptTo);
    } else if (r.rptFrom == QLatin1String("-9")) {
        // A condition that holds for each row keeps the WHERE valid, so the filters below can
        // start with AND whichever branch ran.
        sql += QStringLiteral("1 = 1");
    } else {
        sql += QStringLiteral("紙品代號 >= ? AND 紙品代號 <= ?");
        params.push_back(r.rptFrom.trimmed());
        params.push_back(r.rptTo);
    }
    // A blank filter adds no condition. The escape character ! named in the SQL has to agree with
    // the one LikeEscaped puts before wildcards, otherwise a typed % would match anything.
    if (!r.rptFilter1.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND 紙品名稱 LIKE ? ESCAPE '!'");
        params.push_back(QStringLiteral("%") + LikeEscaped(r.rptFilter1.trimmed()) + QStringLiteral("%"));
    }
    // Despite the field's name this is the length, compared for equality with the text jet_mid
    // gives from position 1; it is no lower bound.
    if (!r.rptDateFrom.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND jet_mid(長, 1) = ?");
        params.push_back(r.rptDateFrom.trimmed());
    }
    if (!r.rptDateTo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND jet_mid(寬, 1) = ?");
        params.push_back(r.rptDateTo.trimmed());
    }
    // A missing stock counts as 0 and so fails both tests. A stock of -5 passes either one, a
    // stock of 5 only the first; other option values add no condition.
    if (r.rptOption1 == 1) sql += QStringLiteral(" AND COALESCE(庫存數量, 0) <> 0");
    else if (r.rptOption1 == 2) sql += QStringLiteral(" AND COALESCE(庫存數量, 0) < 0");
    // The sort has to come last, after the optional conditions.
    sql += QStringLiteral(" ORDER BY 紙品代號");
    return {sql, params};
}

rpt紙品名冊資料表::rpt紙品名冊資料表(const PrintRequest& request)
    : report::Layout(QStringLiteral("rpt紙品名冊資料表"), QStringLiteral("紙品名冊資料表")), m_request(request)
{
    const PrintStatement st = ProductRosterStatement(request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 11;
    pageHeader().height = 0;
    pageFooter().height = 0;

    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2460;
    // The code range stands where other headings have their period.
    const report::PageHeading heading{.company = {90, 0, kWidth - 90, 480},
                                      .companyName = login().company.name,
                                      .companyBold = true,
                                      .title = {QStringLiteral("lbl標題"), 3960, 540, 3000, 420},
                                      .titleText = QStringLiteral("紙品名冊資料表"),
                                      .periodCaption = {QStringLiteral("lbl紙品代號"), 90, 1245, 1260, 300},
                                      .periodCaptionText = QStringLiteral("紙品代號："),
                                      .periodFrom = {QStringLiteral("fld紙品代號1"), 1350, 1245, 2250, 300},
                                      .periodTilde = {QStringLiteral("lbl至"), 3600, 1245, 360, 300},
                                      .periodTo = {QStringLiteral("fld紙品代號2"), 3960, 1245, 4400, 300},
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 8460, 1605, 1260, 300},
                                      .date = {QStringLiteral("txt印表日期"), 9720, 1605, 1080, 300},
                                      .pageCaption = {QStringLiteral("lbl頁次"), 8460, 1245, 1260, 300},
                                      .page = {QStringLiteral("txt頁次"), 9720, 1245, 1080, 300},
                                      .rule = {QStringLiteral("lin表頭"), 90, 1995, kWidth}};
    report::addPageHeading(h, heading);
    h.addLabel(QStringLiteral("lbl紙品名稱"), 90, 1605, 1260, 300, QStringLiteral("紙品名稱："));
    h.addField(QStringLiteral("fld紙品名稱"), 1350, 1605, 2900, 300);
    h.addLabel(QStringLiteral("lbl長度寬度"), 4320, 1605, 1260, 300, QStringLiteral("長度寬度："));
    h.addField(QStringLiteral("fld長"), 5580, 1605, 810, 300);
    h.addLabel(QStringLiteral("lbl乘"), 6390, 1605, 360, 300, QStringLiteral("＊"));
    h.addField(QStringLiteral("fld寬"), 6750, 1605, 1000, 300);

    struct Col {
        const char* caption;
        const char* field;
        const char* column;
        int left, width;
        Qt::Alignment align;
    };
    // Columns stand 45 or 60 apart so that the rules under the captions stay separate: the first
    // ends at 90 + 2565 = 2655 and the next starts at 2700.
    const Col cols[] = {
        {"紙    品    代    號", "txt紙品代號", "紙品代號", 90, 2565, Qt::AlignLeft},
        {"紙　品　名　稱", "txt紙品名稱", "紙品名稱", 2700, 2430, Qt::AlignLeft},
        {"基  重", "txt基重", "基重", 5175, 720, Qt::AlignHCenter},
        {"長", "txt長", "長", 5955, 675, Qt::AlignHCenter},
        {"寬", "txt寬", "寬", 6690, 675, Qt::AlignHCenter},
        {"令  重", "txt令重", "令重", 7425, 720, Qt::AlignHCenter},
        {"庫    存", "txt庫存數量", "庫存數量", 8190, 1080, Qt::AlignRight},
        {"單位", "txt計價單位", "計價單位", 9315, 540, Qt::AlignHCenter},
        {"廠  牌", "txt廠牌", "廠牌", 9900, 900, Qt::AlignHCenter},
    };
    report::Section& d = detail();
    d.height = 465;
    for (const Col& c : cols) {
        const QString field = QString::fromUtf8(c.field);
        // Dropping the three letters txt gives the stem for the caption and its rule: txt基重 leads
        // to lbl基重 and lin基重.
        report::Control& cap = h.addLabel(QStringLiteral("lbl") + field.mid(3), c.left, 2085, c.width, 300, QString::fromUtf8(c.caption));
        cap.setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(QStringLiteral("lin") + field.mid(3), c.left, 2445, c.left + c.width, 2445, 1);
        d.addField(field, c.left, 60, c.width, 330, QString::fromUtf8(c.column)).setAlign(c.align | Qt::AlignTop);
    }
    d.addLine(QStringLiteral("lin明細"), 90, 450, kWidth, 450, 1);

    // This runs after the constructor has returned, so it reads the object's own copy of the
    // request and a captured copy of the heading.
    h.onFormat = [this, heading] {
        // The range as chosen: one product, every product (no bounds) or the two boxes.
        const PrintRequest& r = m_request;
        const bool single = r.singleRecord(), all = r.allRecords();
        // For a single product its code goes into both boxes, because rptFrom then holds the
        // marker -8 instead of a code. For all products both stay empty, which keeps -9 off the
        // page.
        report::fillPageHeading(*this, heading, ++m_page, single ? r.rptTo.trimmed() : all ? QString() : r.rptFrom.trimmed(),
                                all ? QString() : r.rptTo.trimmed());
        control(QStringLiteral("fld紙品名稱")).text = r.rptFilter1.trimmed();
        control(QStringLiteral("fld長")).text = r.rptDateFrom.trimmed();
        control(QStringLiteral("fld寬")).text = r.rptDateTo.trimmed();
    };
    // 長 and 寬 print as stored: a size never entered stays empty.
    d.onFormat = [this] {
        ++m_count;
        // These fields are bound to columns, but their text is replaced for each record by the
        // formatted amount. The lookup relies on controls being named txt plus the column.
        for (const char* name : {"基重", "令重", "庫存數量"}) {
            const QString column = QString::fromUtf8(name);
            control(QStringLiteral("txt") + column).text = FormatAmountAuto(NumberToText(record().number(column)));
        }
    };

    report::Section& f = groupFooter(1);
    f.height = 600;
    f.addLabel(QStringLiteral("lbl合計"), 90, 120, 1260, 300, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1350, 120, 630, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLabel(QStringLiteral("lbl筆"), 1980, 120, 400, 300, QStringLiteral("筆"));
    f.addLine(QStringLiteral("lin合計"), 90, 540, kWidth, 540, 2);
    // The field has no column of its own; it takes the count gathered by the detail callback, so
    // it must be filled after the last product.
    f.onFormat = [this] { control(QStringLiteral("txt筆數")).text = QString::number(m_count); };
}

void rpt紙品名冊資料表::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(500, 400, 500, 400);
    // Both counters live in the object, so a repeated run would continue the page numbers and the
    // total if they were not cleared here.
    m_page = 0;
    m_count = 0;
}
