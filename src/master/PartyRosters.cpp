/*
 * Lays out two printed rosters over rows chosen by a RosterQuery: a landscape list with one line
 * per party and a total, and a portrait roster with one card per party. The constructors only
 * place controls and bind them to columns; values that are not plain columns are filled in by the
 * onFormat handlers while printing. reportStart sets the paper and, for the list, resets the
 * counters those handlers use. The query must therefore deliver the columns named here, in the
 * spec or in the cells.
 */
#include "master/PartyRosters.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

QString RosterDateText(const QString& rocDate)
{
    // Cuts a seven-digit date into three, two and two digits and drops leading zeros by going
    // through a number: "1151231" gives "115 年 12 月 31 日", and "0990105" gives "99 年 1 月 5 日".
    auto part = [&](int from, int n) { return QString::number(qlonglong(db::jetVal(rocDate.mid(from, n)))); };
    return part(0, 3) + QStringLiteral(" 年 ") + part(3, 2) + QStringLiteral(" 月 ") + part(5, 2) + QStringLiteral(" 日");
}

// ------------------------------------------------------------------------------ short roster

PartyShortRoster::PartyShortRoster(const ShortRosterSpec& spec, const RosterQuery& rows) : report::Layout(spec.name, spec.title)
{
    setQuery(rows.sql, rows.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 10;
    pageHeader().height = 0;
    pageFooter().height = 0;

    // The heading of every page: a group without a key, printed again at the top of each page.
    report::Section& h = addGroupHeader();
    // Having no key, the group spans the whole report: its header comes back on each page, while
    // its footer with the total prints once, after the last row.
    h.repeatOnEveryPage = true;
    h.height = 2085;
    const report::PageHeading heading{.company = {90, 0, 14670, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), 5850, 600, 3150, 420},
                                      .titleText = spec.title,
                                      .titleSize = 18,
                                      .dateCaption = {QStringLiteral("lbl列表日期"), 90, 1440, 990, 240},
                                      .date = {QStringLiteral("txt列表日期"), 1080, 1440, 1500, 240},
                                      .pageCaption = {QStringLiteral("lbl頁次"), 12960, 1440, 1080, 240},
                                      .page = {QStringLiteral("txt頁次"), 14040, 1440, 720, 240},
                                      .rule = {QStringLiteral("lin表頭"), 90, 1710, 14760}};
    report::addPageHeading(h, heading);
    struct Col {
        QString caption, field, column;
        int left, width;
        Qt::Alignment align;
    };
    const std::vector<Col> cols = {
        {spec.codeCaption, QStringLiteral("txt") + spec.codeColumn, spec.codeColumn, 90, 990, Qt::AlignLeft},
        {spec.nameCaption, QStringLiteral("txt") + spec.nameColumn, spec.nameColumn, 1080, 3780, Qt::AlignLeft},
        {QStringLiteral("聯  絡  電  話"), QStringLiteral("txt電話1"), QStringLiteral("電話1"), 4905, 1440, Qt::AlignLeft},
        {QStringLiteral("傳  真  號  碼"), QStringLiteral("txt傳真號碼"), QStringLiteral("傳真號碼"), 6390, 1440, Qt::AlignLeft},
        {QStringLiteral("統一編號"), QStringLiteral("txt統一編號"), QStringLiteral("統一編號"), 7875, 900, Qt::AlignHCenter},
        {QStringLiteral("聯 絡 人"), QStringLiteral("txt聯絡人"), QStringLiteral("聯絡人"), 8820, 1035, Qt::AlignLeft},
        {QStringLiteral("通　　　　訊　　　　地　　　　址"), QStringLiteral("txt通訊地址"), QStringLiteral("通訊地址"), 9900, 4860,
         Qt::AlignLeft},
    };
    int i = 0;
    for (const Col& c : cols) {
        // The code heading is 45 narrower than its field so that its underline stops short of the
        // next one: 90 + 945 = 1035, and the name starts at 1080. The other columns have that gap
        // of 45 in their own widths, as in 1080 + 3780 = 4860 before 4905.
        const int width = i == 0 ? 945 : c.width;
        // mid(3) takes off the "txt" prefix, so "txt電話1" gives the names "lbl電話1" and "lin電話1".
        h.addLabel(QStringLiteral("lbl") + c.field.mid(3), c.left, 1785, width, 240, c.caption).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(QStringLiteral("lin") + c.field.mid(3), c.left, 2070, c.left + width, 2070, 1);
        ++i;
    }
    // `heading` is captured by value, because the local is gone when the pages are printed. The
    // page number is counted here, one per printed heading.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page); };

    report::Section& d = detail();
    d.height = 375;
    // Fields start at the same left edge as their headings, so moving a column in `cols` moves
    // both.
    for (const Col& c : cols) d.addField(c.field, c.left, 60, c.width, 255, c.column).setAlign(c.align | Qt::AlignTop);
    d.addLine(QStringLiteral("lin明細"), 90, 360, 14760, 360, 1);
    d.onFormat = [this] { m_lines += 1; };

    report::Section& f = groupFooter(1);
    f.height = 435;
    // The total's text runs from 120 to 360, so 405 puts the rule below it and 30 above it; both
    // fit the footer's height of 435.
    const int ruleTop = spec.ruleUnderTotal ? 405 : 30;
    f.addLine(QStringLiteral("lin合計"), 90, ruleTop, 14760, ruleTop, 2);
    f.addLabel(QStringLiteral("lbl合計"), 90, 120, 990, 240, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1080, 120, 900, 240).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    f.addLabel(QStringLiteral("lbl筆"), 1980, 120, 400, 240, QStringLiteral("筆"));
    // txt筆數 has no column behind it. Its text is set when the footer is formatted, by which time
    // the detail handler has counted the rows.
    f.onFormat = [this] { control(QStringLiteral("txt筆數")).text = QString::number(qlonglong(m_lines)); };
}

void PartyShortRoster::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Landscape;
    pageSetup().setMargins(500, 400, 500, 400);
    // Reset here and not just at construction, so that printing the same object again starts at
    // page 1 with a count of zero.
    m_page = 0;
    m_lines = 0;
}

// ------------------------------------------------------------------------------ full roster

PartyCardRoster::PartyCardRoster(const QString& name, const QString& title, const RosterQuery& rows,
                                 const std::vector<CardCell>& cells)
    : report::Layout(name, title)
{
    setQuery(rows.sql, rows.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 11;

    report::Section& h = pageHeader();
    h.height = 1650;
    const report::PageHeading heading{.company = {270, 0, 10440, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), 3960, 540, 3060, 420},
                                      .titleText = title,
                                      .titleSize = 18,
                                      .dateCaption = {QStringLiteral("lbl列表日期"), 270, 1350, 1170, 270},
                                      .date = {QStringLiteral("txt列表日期"), 1440, 1350, 1500, 270},
                                      .pageCaption = {QStringLiteral("lbl頁次"), 7740, 1350, 1170, 270},
                                      .page = {QStringLiteral("txt頁次"), 8910, 1350, 900, 270},
                                      .enginePageNumber = true};
    report::addPageHeading(h, heading);
    // The engine numbers these pages (enginePageNumber above), so 0 is passed and no counter is
    // kept.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, 0); };

    report::Section& d = detail();
    d.height = 3195;
    // Each card keeps its height of 3195 however long a text is, which holds the closing rule at
    // 3150 in place below the cells.
    d.canGrow = false;
    d.addLine(QStringLiteral("lin上"), 180, 0, 10710, 0, 1);
    // The third column has room for a date written out ("115 年 12 月 31 日").
    const int captionLeft[3] = {270, 3780, 7600};
    // A caption is 1170 wide and its field follows directly: 270 + 1170 = 1440. `room` is the
    // width up to the next column, or to the end of the rules in the last: 8770 + 1940 = 10710. A
    // cell's column indexes all three arrays, so it must be 0, 1 or 2.
    const int fieldLeft[3] = {1440, 4950, 8770};
    const int room[3] = {2250, 2600, 1940};
    for (const CardCell& c : cells) {
        const QString field = QString::fromUtf8(c.field);
        // A null or empty caption gives no label, but the field keeps its usual place.
        if (c.caption && *c.caption)
            d.addLabel(QStringLiteral("lbl") + field, captionLeft[c.column], c.top, 1170, 270, QString::fromUtf8(c.caption));
        // Width 0 means the whole room of the column. A cell with a suffix needs a smaller width
        // of its own: in the first column the full 2250 would put the suffix at 1440 + 2250 + 30 =
        // 3720, running into the next caption at 3780.
        const int width = c.width ? c.width : room[c.column];
        report::Control& f = d.addField(QStringLiteral("txt") + field, fieldLeft[c.column], c.top, width, 270, field);
        if (c.centred) f.setAlign(Qt::AlignHCenter | Qt::AlignTop);
        if (c.suffix)
            d.addLabel(QStringLiteral("lbl") + field + QStringLiteral("單位"), fieldLeft[c.column] + width + 30, c.top, 300, 270,
                       QString::fromUtf8(c.suffix));
    }
    d.addLine(QStringLiteral("lin下"), 180, 3150, 10710, 3150, 1);
    d.onFormat = [this] {
        // This control comes from the loop above, so the cells passed in must include 建檔日期. Its
        // stored digits are replaced by the written-out date for each card.
        report::Control& date = control(QStringLiteral("txt建檔日期"));
        date.text = RosterDateText(record().text(QStringLiteral("建檔日期")).trimmed());
    };
    pageFooter().height = 0;
}

void PartyCardRoster::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 300, 400, 300);
}
