/*
 * Builds the SQL and the printed layouts for the invoice, tax and allowance listings. A PartySide
 * supplies the view, column and table names and the caption words, so the same code serves
 * customers and suppliers. Each layout's constructor takes its statement from the matching
 * function, sets it as the query, places the controls and hangs lambdas on the sections; nothing
 * is printed there. While printing, the detail handlers format the current record and, in most
 * layouts, add to member sums, which the footer handlers then write out. The heading handlers
 * count their own calls to get the page number. reportStart sets the paper and clears those
 * members, so it has to run before the first section is formatted.
 */
#include "invoicing/InvoiceListings.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"
#include <functional>
#include <span>

namespace {

// Gives the pattern for a contains test. The user's text is escaped first, so a % or _ typed into
// a filter is looked for as itself. The statements that bind the result say ESCAPE '!', so
// LikeEscaped and that clause have to keep to the same escape character.
QString like(const QString& text) { return QStringLiteral("%") + LikeEscaped(text) + QStringLiteral("%"); }

// One column of a landscape listing, from which both the caption in the heading and the field in
// the detail line are made.
struct ListingColumn {
    const char* caption;
    // Name of the detail control. It has to begin with a three-letter prefix, because the
    // caption's name is made by cutting three characters and putting "lbl" in front: "txt單價" gives
    // "lbl單價".
    const char* field;
    // Name of the query column the field is bound to. The isNumber tests may also use it to choose
    // the alignment.
    const char* column;
    int left, width;
    bool entryLevel;
};

// The heading of the landscape listings: the company, the title and 頁次; each listing places its
// print date (and dates asked for).
report::PageHeading listingHeading(int width, const QString& title)
{
    // The page number hangs on the right edge: for a width of 15400 its caption runs from 12800 to
    // 13900 and the number from there to 15400. The rule's top is 0 for now, so a caller must set
    // it below its own heading lines before handing the heading to addPageHeading.
    return {.company = {0, 0, width, 450},
            .companyName = login().company.name,
            .companySize = 20,
            .title = {QStringLiteral("Label1"), 0, 480, width, 420},
            .titleText = title,
            .titleSize = 18,
            .pageCaption = {QStringLiteral("lbl頁次"), width - 2600, 960, 1100, 260},
            .page = {QStringLiteral("txt頁次"), width - 1500, 960, 1500, 260},
            .rule = {QStringLiteral("lin表頭"), 0, 0, width}};
}

// Each column's caption in the heading at `captionTop` and its field in the detail line; the
// numbers (`isNumber`) right-aligned.
void addListingColumns(report::Section& h, int captionTop, report::Section& d, std::span<const ListingColumn> cols,
                       const std::function<bool(const ListingColumn&)>& isNumber)
{
    // Caption and field share left and width, so a column stays in line when its entry in the
    // table is changed. The texts are UTF-8 literals and need fromUtf8 to become QStrings.
    for (const ListingColumn& c : cols) {
        report::Control& cap = h.addLabel(QStringLiteral("lbl") + QString::fromUtf8(c.field).mid(3), c.left, captionTop, c.width, 300,
                                          QString::fromUtf8(c.caption));
        report::Control& f = d.addField(QString::fromUtf8(c.field), c.left, 30, c.width, 270, QString::fromUtf8(c.column));
        if (isNumber(c)) {
            cap.setAlign(Qt::AlignRight | Qt::AlignTop);
            f.setAlign(Qt::AlignRight | Qt::AlignTop);
        }
    }
}

// A rule under the lines of each document (group on 單號).
void addDocumentRule(report::Layout& layout, int width)
{
    // The header has no height and prints nothing; it is there so that a change of 單號 closes a
    // group. The caller must already have added exactly one group, the one around the whole
    // report, since the footer is fetched as number 2. Called any earlier, the rule would land in
    // another group's footer.
    layout.addGroupHeader(QStringLiteral("單號")).height = 0;
    report::Section& end = layout.groupFooter(2);
    end.height = 15;
    end.addLine(QStringLiteral("lin單號"), 0, 0, width, 0, 1);
}

void setLandscapeListingPage(report::PageSetup& setup)
{
    // Called from reportStart of the two landscape listings. Their column positions are worked out
    // for this width, so another paper or orientation needs new positions as well.
    setup.setPaper(report::Paper::A4);
    setup.orientation = report::Orientation::Landscape;
    setup.setMargins(400, 400, 400, 500);
}

} // namespace

// Selects the lines of the detail listing. The optional tests are appended one by one, and each
// pushes its values at the same moment, because the placeholders are matched by position. With
// every filter filled there are ten: four for date and product code, one for the name, two for the
// party, two for the invoice number, one for 單別.
ListingStatement RegisterListingStatement(const PartySide& side, const PrintRequest& r)
{
    // A contains test of an empty text holds for every row (COALESCE): left out.
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE 發票日期 >= ? AND 發票日期 <= ? AND 產品代號 >= ? AND 產品代號 <= ?")
                      .arg(side.taxView());
    db::Params params{r.rptDateFrom, r.rptDateTo, r.rptFrom, r.rptTo};
    if (!r.rptFilter1.isEmpty()) {
        sql += QStringLiteral(" AND COALESCE(產品名稱, '') LIKE ? ESCAPE '!'");
        params.push_back(like(r.rptFilter1));
    }
    // The same text is sought in the party's code and in its name, so it is bound twice. The
    // brackets keep the OR from loosening the tests before it.
    if (!r.rptText5.isEmpty()) {
        sql += QStringLiteral(" AND (COALESCE(%1, '') LIKE ? ESCAPE '!' OR COALESCE(%2, '') LIKE ? ESCAPE '!')").arg(side.codeColumn(), side.nameColumn());
        params.insert(params.end(), {like(r.rptText5), like(r.rptText5)});
    }
    // The invoice-number bounds as handed over (the print page gives typed ones in capitals).
    sql += QStringLiteral(" AND 發票號碼 >= ? AND 發票號碼 <= ?");
    params.insert(params.end(), {r.rptFilter3, r.rptFilter4});
    // 單別 is compared for equality, not by a contains test, so an empty filter must leave the test
    // out; bound as an empty text it would drop the rows that have a kind.
    if (!r.rptFilter2.isEmpty()) {
        sql += QStringLiteral(" AND 單別 = ?");
        params.push_back(r.rptFilter2);
    }
    // A converted entry without its month or kind first, as the embedded engine sorts it.
    sql += QStringLiteral(" ORDER BY %1, 發票日期, 發票號碼, %2, 單號, 序")
               .arg(db::nullsAsEmbedded({QStringLiteral("發票月份")}), db::nullsAsEmbedded({QStringLiteral("單別")}));
    // The order ends with 單號 and 序, which keeps the lines of a document next to each other.
    // InvoiceDetailListing::formatLine depends on that, as it finds a document's first line by
    // comparing with the line before.
    return {sql, params};
}

ListingStatement OutputTaxRegisterStatement(const PrintRequest& r) { return TaxRegisterStatement(kCustomerSide, r); }

// Reads the view whose name is the line view's with "1" added. Beside the dates it takes one
// filter, and rptFilter2 means the party here, whereas in RegisterListingStatement the same member
// holds the 單別.
ListingStatement TaxRegisterStatement(const PartySide& side, const PrintRequest& r)
{
    ListingStatement st{QStringLiteral("SELECT * FROM %1 WHERE 發票日期 >= ? AND 發票日期 <= ?").arg(side.taxView() + QStringLiteral("1")),
                        {r.rptDateFrom, r.rptDateTo}};
    // As in RegisterListingStatement, an empty filter adds neither test nor values, so the
    // statement has two placeholders without it and four with it.
    if (!r.rptFilter2.isEmpty()) {
        st.sql += QStringLiteral(" AND (COALESCE(%1, '') LIKE ? ESCAPE '!' OR COALESCE(%2, '') LIKE ? ESCAPE '!')")
                      .arg(side.codeColumn(), side.nameColumn());
        st.params.insert(st.params.end(), {like(r.rptFilter2), like(r.rptFilter2)});
    }
    // An invoice's sale before its allowance; entries alike on those (converted) by what they print.
    st.sql += QStringLiteral(" ORDER BY ") +
              db::nullsAsEmbedded({QStringLiteral("發票月份"), QStringLiteral("發票號碼"), side.codeColumn(), QStringLiteral("發票日期"),
                                   QStringLiteral("單別"), side.nameColumn(), QStringLiteral("合計"), QStringLiteral("稅額"), QStringLiteral("總計")});
    return st;
}

// Selects the lines behind the line register, with a fixed set of seven placeholders. Missing
// codes and names are read as empty texts, so with empty filters such lines still come through.
// Sorting by the party's code first keeps a party's lines together, which TaxRegisterLineListing
// needs for its groups and totals.
ListingStatement TaxRegisterLineStatement(const PartySide& side, const PrintRequest& r)
{
    // An empty upper bound means "no limit" here. Bound as it stands it would let through nothing
    // but empty codes, so a run of z's takes its place; the end date below gets "9999999" for the
    // same reason.
    const QString to = r.rptTo.isEmpty() ? QString(19, QLatin1Char('z')) : r.rptTo;
    ListingStatement st{QStringLiteral("SELECT * FROM %1 WHERE 發票日期 >= ? AND 發票日期 <= ? AND COALESCE(產品代號, '') >= ? "
                                       "AND COALESCE(產品代號, '') <= ? AND COALESCE(產品名稱, '') LIKE ? ESCAPE '!' "
                                       "AND (COALESCE(%2, '') LIKE ? ESCAPE '!' OR COALESCE(%3, '') LIKE ? ESCAPE '!') "
                                       "ORDER BY %4, 發票日期, %5, 序, 單號")
                            .arg(side.taxView(), side.codeColumn(), side.nameColumn(),
                                 db::nullsAsEmbedded({side.codeColumn(), QStringLiteral("發票月份")}),
                                 // A converted entry without its number first, as the embedded engine sorts it.
                                 db::nullsAsEmbedded({QStringLiteral("發票號碼")})),
                        {r.rptDateFrom, r.rptDateTo.isEmpty() ? QStringLiteral("9999999") : r.rptDateTo, r.rptFrom, to, like(r.rptFilter1),
                         like(r.rptFilter2), like(r.rptFilter2)}};
    return st;
}

// ---- the detail listing ----------------------------------------------------------------------------

InvoiceDetailListing::InvoiceDetailListing(const PartySide& side, const PrintRequest& request)
    : report::Layout(side.customer ? QStringLiteral("rpt銷項發票明細表") : QStringLiteral("rpt進項發票明細表"),
                     side.prefix() + QStringLiteral("發票明細表")),
      m_side(side), m_request(request)
{
    // Both the query and the column texts depend on the side, while the positions are the same for
    // customers and suppliers.
    const ListingStatement st = RegisterListingStatement(side, request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 10;
    // Room for a full date, a 19-character code and amounts to "-9,999,999"; everything within the rules.
    const int W = 15400;
    // Each column starts 45 after the end of the one before, and the last ends at 14325 + 1000 =
    // 15325, inside the width of 15400. The footer picks columns by their index in this table, so
    // an entry added or moved means changing the indices 7, 8, 11, 12 and 13 below.
    const ListingColumn cols[] = {
        {"發票月份", "txt發票月份", "發票月份", 90, 855, true},       {"發票日期", "txt發票日期", "發票日期", 990, 960, true},
        {"發 票 號 碼", "txt發票號碼", "發票號碼", 1995, 1170, true}, {side.customer ? "單  別" : "單別", "txt單別", "單別", 3210, 855, true},
        {side.customer ? "客　戶" : "廠　商", "txt簡稱", side.customer ? "客戶簡稱" : "廠商簡稱", 4110, 855, true},
        {"代         號", "txt產品代號", "產品代號", 5010, 1935, false}, {side.customer ? "名        稱" : "名         稱", "txt產品名稱", "產品名稱", 6990, 2160, false},
        {"數  量", "txt數量", "數量", 9195, 675, false},              {"單位", "txt單位", "單位", 9915, 450, false},
        {"單  價", "txt單價", "單價", 10410, 735, false},            {"金   額", "txt金額", "金額", 11190, 1000, false},
        {"合   計", "txt合計", "合計", 12235, 1000, true},           {"稅   額", "txt稅額", "稅額", 13280, 1000, true},
        {"總   計", "txt總計", "總計", 14325, 1000, true}};
    // Right edge of a column, used to line the totals up with the numbers above them. For 數量 it is
    // 9195 + 675 = 9870.
    const auto rightOf = [&cols](int i) { return cols[i].left + cols[i].width; };

    pageHeader().height = 0;
    pageFooter().height = 0;
    // A group without a field spans the whole report. Its header carries the page heading, which
    // is why the page header and footer are given no height, and its footer carries the grand
    // totals.
    report::Section& h = addGroupHeader();
    h.height = 1995;
    h.repeatOnEveryPage = true;
    report::PageHeading heading = listingHeading(W, title);
    heading.periodCaption = {QStringLiteral("lbl發票日期"), 90, 1240, 1100, 260};
    heading.periodCaptionText = QStringLiteral("發票日期：");
    heading.periodFrom = {QStringLiteral("txt代號1"), 1190, 1240, 1000, 260};
    heading.periodTilde = {QStringLiteral("lbl至"), 2190, 1240, 300, 260};
    heading.periodTo = {QStringLiteral("txt代號2"), 2490, 1240, 1000, 260};
    heading.dateCaption = {QStringLiteral("lbl印表日期"), W - 2600, 1240, 1100, 260};
    heading.date = {QStringLiteral("txt列表日期"), W - 1500, 1240, 1500, 260};
    heading.rule.top = 1560;
    report::addPageHeading(h, heading);
    report::Section& d = detail();
    d.height = 330;
    // The numbers are told by their column name, not by position. The name is wrapped in a
    // QByteArray so that == compares the characters rather than two pointers.
    addListingColumns(h, 1640, d, cols, [](const ListingColumn& c) {
        const QByteArray column(c.column);
        return column == "數量" || column == "單價" || column == "金額" || column == "合計" || column == "稅額" || column == "總計";
    });
    d.onFormat = [this] { formatLine(); };
    addDocumentRule(*this, W);

    report::Section& f = groupFooter(1);
    f.height = 495;
    f.addLabel(QStringLiteral("lbl合計"), 90, 90, 1100, 280, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1190, 90, 800, 280).setAlign(Qt::AlignRight | Qt::AlignTop).setSummary(report::SummaryFunc::Count,
                                                                                                              report::SummaryRange::Report);
    f.addLabel(QStringLiteral("lbl筆"), 2030, 90, 300, 280, QStringLiteral("筆"));
    // The totals are wider than their columns and grow to the left, so that larger sums fit while
    // the right edges still agree: the quantity total runs from 9870 - 1075 = 8795 to 9870. These
    // fields have no column bound; the handler below fills them.
    f.addField(QStringLiteral("txt數量_S"), rightOf(7) - 1075, 90, 1075, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addField(QStringLiteral("Field1"), cols[8].left, 90, cols[8].width, 280);
    f.addField(QStringLiteral("txt合計_S"), rightOf(11) - 1225, 90, 1225, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addField(QStringLiteral("txt稅額_S"), rightOf(12) - 1080, 90, 1080, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addField(QStringLiteral("txt總計_S"), rightOf(13) - 1185, 90, 1185, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLine(QStringLiteral("lin合計"), 0, 460, W, 460, 2);
    // Writes the sums that formatLine has gathered, so it is right only after the last line has
    // been formatted. The quantities are added as doubles and pass through SumWithoutNoise before
    // they become text.
    f.onFormat = [this] {
        control(QStringLiteral("txt數量_S")).text = FormatAmountAuto(NumberToText(SumWithoutNoise(m_quantity)));
        control(QStringLiteral("Field1")).text = record().text(QStringLiteral("單位")).trimmed();
        control(QStringLiteral("txt合計_S")).text = db::jetFormat(m_net, QStringLiteral("###,###,##0"));
        control(QStringLiteral("txt稅額_S")).text = db::jetFormat(m_tax, QStringLiteral("###,###,##0"));
        control(QStringLiteral("txt總計_S")).text = db::jetFormat(m_total, QStringLiteral("###,###,##0"));
    };
    // The heading is captured by value, because the local one is gone when the constructor returns
    // and this runs later, during printing. It is called for every heading printed, one to a page,
    // so counting the calls gives the page number.
    h.onFormat = [this, heading] {
        report::fillPageHeading(*this, heading, ++m_titles, RocDateDisplay(m_request.rptDateFrom), RocDateDisplay(m_request.rptDateTo));
    };
}

// Puts the counters and sums back to their start. Without it, printing the same object a second
// time would go on from the first run's page number and totals.
void InvoiceDetailListing::reportStart()
{
    setLandscapeListingPage(pageSetup());
    m_entry.clear();
    m_lineOfEntry = 0;
    m_titles = 0;
    m_quantity = m_net = m_tax = m_total = 0;
}

// Formats one line and adds it to the report's sums. The view repeats a document's 合計, 稅額 and 總計
// on each of its lines, so they are shown and added on the first line alone: a document of three
// lines with a 合計 of 1,000 adds 1,000, not 3,000. Because it adds, it must run once for each line
// and in query order.
void InvoiceDetailListing::formatLine()
{
    const db::Row& r = record();
    const QString key = r.text(QStringLiteral("單號")).trimmed();
    // The test for 0 makes the report's first line a first line even if its 單號 is blank, when the
    // key would equal the cleared m_entry.
    const bool first = key != m_entry || m_lineOfEntry == 0;
    if (first) {
        m_entry = key;
        m_lineOfEntry = 1;
    } else {
        ++m_lineOfEntry;
    }
    // An allowance lowers the turnover, so its amounts and quantities are turned negative here: a
    // 合計 of 200 prints as -200 and takes 200 off the total. The unit price keeps its sign.
    const bool allowance = r.text(QStringLiteral("單別")).trimmed() == m_side.allowanceKind();
    // Visibility is set on every line, to true as well as to false, since the same controls serve
    // all lines and a hidden one would otherwise stay hidden for the next document.
    for (const char* f : {"txt發票月份", "txt發票日期", "txt發票號碼", "txt單別", "txt簡稱", "txt合計", "txt稅額", "txt總計"})
        control(QString::fromUtf8(f)).visible = first;
    control(QStringLiteral("txt發票日期")).text = RocDateDisplay(r.text(QStringLiteral("發票日期")).trimmed());
    if (first) {
        double amounts[3];
        const char* names[] = {"合計", "稅額", "總計"};
        for (int i = 0; i < 3; ++i) {
            amounts[i] = r.number(QString::fromUtf8(names[i])) * (allowance ? -1 : 1);
            control(QStringLiteral("txt") + QString::fromUtf8(names[i])).text = db::jetFormat(amounts[i], QStringLiteral("#,##0"));
        }
        m_net += amounts[0];
        m_tax += amounts[1];
        m_total += amounts[2];
    }
    // Quantity, price and 金額 belong to the line itself, so unlike the document's amounts they are
    // worked out for every line.
    const double quantity = r.number(QStringLiteral("數量")) * (allowance ? -1 : 1);
    m_quantity += quantity;
    control(QStringLiteral("txt數量")).text = FormatAmountAuto(NumberToText(quantity));
    control(QStringLiteral("txt單價")).text = FormatAmountAuto(r.text(QStringLiteral("單價")).trimmed());
    control(QStringLiteral("txt金額")).text =
        db::jetFormat(r.number(QStringLiteral("金額")) * (allowance ? -1 : 1), QStringLiteral("#,##0"));
}

// ---- the output tax register -------------------------------------------------------------------------------

TaxRegisterListing::TaxRegisterListing(const PartySide& side, const PrintRequest& request)
    : report::Layout(QStringLiteral("rpt%1稅額表").arg(side.prefix()), side.prefix() + QStringLiteral("稅額表")), m_side(side),
      m_request(request)
{
    // Unlike the detail listing, this one has a row for each entry and leaves the adding to the
    // report's own summaries. Its handlers only tidy texts and number the pages.
    const ListingStatement st = TaxRegisterStatement(side, request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 12;
    const int W = 10800;
    struct Col {
        const char* caption;
        const char* field;
        const char* column;
        int left, width;
        bool amount;
    };
    // The last column takes what is left of the width, 10800 - 9525 = 1275, so it ends at the
    // rule's right end. The flag at the end marks the amounts, which are set to the right and get
    // a total.
    const Col cols[] = {{"發票月份", "txt發票月份", "發票月份", 90, 1300, false},     {"發票日期", "txt發票日期", "發票日期", 1455, 1380, false},
                        {"發 票 號 碼", "txt發票號碼", "發票號碼", 2895, 1900, false}, {"單  別", "txt單別", "單別", 4860, 1500, false},
                        {"合      計", "txt合計", "合計", 6435, 1500, true},          {"稅      額", "txt稅額", "稅額", 8010, 1450, true},
                        {"總      計", "txt總計", "總計", 9525, W - 9525, true}};
    pageHeader().height = 0;
    pageFooter().height = 0;
    // Grouped on the party's code, so the heading can name the party and the footer can total it.
    report::Section& h = addGroupHeader(side.codeColumn());
    h.repeatOnEveryPage = true;
    h.height = 2115;
    const report::PageHeading heading{.company = {90, 0, W - 90, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), 4230, 540, 2700, 420},
                                      .titleText = side.prefix() + QStringLiteral("稅額表"),
                                      .titleSize = 18,
                                      .titleAlign = Qt::AlignLeft | Qt::AlignTop,
                                      .periodCaption = {QStringLiteral("lbl發票日期"), 90, 1065, 1245, 300},
                                      .periodCaptionText = QStringLiteral("發票日期："),
                                      .periodFrom = {QStringLiteral("txt日期1"), 1335, 1065, 1065, 300},
                                      .periodTilde = {QStringLiteral("lbl至"), 2400, 1065, 300, 300},
                                      .periodTo = {QStringLiteral("txt日期2"), 2700, 1065, 1100, 300},
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 8460, 1380, 1260, 300},
                                      .date = {QStringLiteral("txt印表日期"), 9720, 1380, W - 9720, 300},
                                      .pageCaption = {QStringLiteral("lbl頁次"), 8460, 1065, 1260, 300},
                                      .page = {QStringLiteral("txt頁次"), 9720, 1065, W - 9720, 300},
                                      .rule = {QStringLiteral("lin表頭"), 90, 1710, W}};
    report::addPageHeading(h, heading);
    h.addLabel(QStringLiteral("lbl%1名稱").arg(side.word()), 90, 1380, 1245, 300, side.word() + QStringLiteral("名稱："));
    // Filled by the heading's handler with code and name together, so no column is bound.
    h.addField(QStringLiteral("txt") + side.word(), 1335, 1380, 4410, 300);
    report::Section& d = detail();
    d.height = 435;
    d.addLine(QStringLiteral("lin明細"), 90, 415, W, 415);
    report::Section& f = groupFooter(1);
    f.height = 480;
    f.newPage = report::NewPage::After;   // every party on pages of its own
    f.addLabel(QStringLiteral("lbl合計"), 90, 80, 1260, 300, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1350, 80, 800, 300, QStringLiteral("發票號碼"))
        .setAlign(Qt::AlignRight | Qt::AlignTop)
        .setSummary(report::SummaryFunc::Count);
    f.addLabel(QStringLiteral("lbl筆"), 2205, 80, 300, 300, QStringLiteral("筆"));
    f.addLine(QStringLiteral("lin合計"), 90, 440, W, 440, 1);
    for (const Col& c : cols) {
        const QString field = QString::fromUtf8(c.field);
        report::Control& cap = h.addLabel(QStringLiteral("lbl") + field.mid(3), c.left, 1770, c.width, 300, QString::fromUtf8(c.caption));
        // Underlines the caption. Stopping 60 short of the column's width leaves a gap between
        // neighbouring underlines, which shows where one column ends.
        h.addLine(QStringLiteral("lin") + field.mid(3), c.left, 2100, c.left + c.width - 60, 2100);
        report::Control& value = d.addField(field, c.left, 60, c.width, 300, QString::fromUtf8(c.column));
        if (c.amount) {
            cap.setAlign(Qt::AlignRight | Qt::AlignTop);
            value.setAlign(Qt::AlignRight | Qt::AlignTop);
            // The total is bound to the same column as the field above it and carries "_S" after
            // its name; the footer's handler finds it by that name. No sign is changed for
            // allowances here: the amounts are printed and added as the view gives them.
            f.addField(field + QStringLiteral("_S"), c.left, 80, c.width, 300, QString::fromUtf8(c.column))
                .setAlign(Qt::AlignRight | Qt::AlignTop)
                .setSummary(report::SummaryFunc::Sum);
        }
    }
    // The text is made anew from the control's value. Replacing the text leaves the value as it
    // was.
    d.onFormat = [this] {
        for (const char* name : {"txt合計", "txt稅額", "txt總計"}) {
            report::Control& c = control(QString::fromUtf8(name));
            c.text = FormatAmountAuto(VariantText(c.value).trimmed());
        }
        control(QStringLiteral("txt發票日期")).text = RocDateDisplay(record().text(QStringLiteral("發票日期")).trimmed());
    };
    // By now the controls hold the finished sums as their values, and these are given the same
    // format as the single amounts.
    f.onFormat = [this] {
        for (const char* name : {"txt合計_S", "txt稅額_S", "txt總計_S"}) {
            report::Control& c = control(QString::fromUtf8(name));
            c.text = FormatAmountAuto(VariantText(c.value).trimmed());
        }
    };
    // Numbers the pages by party, starting again at 1 when the code differs from the one in the
    // heading before. A party that fills two pages gets 1 and 2, and the next begins with 1.
    h.onFormat = [this, heading] {
        const QString customer = record().text(m_side.codeColumn()).trimmed();
        // The test for 0 covers a first party without a code, which would equal the cleared
        // m_customer and so look like a continuation.
        if (customer != m_customer || m_titles == 0) {
            m_customer = customer;
            m_titles = 1;
        } else {
            ++m_titles;
        }
        report::fillPageHeading(*this, heading, m_titles, RocDateDisplay(m_request.rptDateFrom), RocDateDisplay(m_request.rptDateTo));
        control(QStringLiteral("txt") + m_side.word()).text = customer + QStringLiteral("　") + record().text(m_side.nameColumn()).trimmed();
    };
}

// With the remembered party cleared and the count at 0, the first heading printed is number 1.
void TaxRegisterListing::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 500, 400, 500);
    m_customer.clear();
    m_titles = 0;
}

// ---- the line register -----------------------------------------------------------------------------------------

TaxRegisterLineListing::TaxRegisterLineListing(const PartySide& side, const PrintRequest& request)
    : report::Layout(QStringLiteral("rpt%1稅額表1").arg(side.prefix()), side.prefix() + QStringLiteral("稅額表")), m_side(side),
      m_request(request)
{
    // This layout does its own counting and adding, since allowance lines have to be turned
    // negative before they go into the party's total.
    const ListingStatement st = TaxRegisterLineStatement(side, request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 10;
    const int W = 10800;
    struct Col {
        const char *caption, *field, *column;
        int left, width;
        bool right;
    };
    // A column with an empty third text is not bound to the query. The detail handler writes its
    // text, because the value needs a date format, a sign or a blank for null.
    const Col cols[] = {{"發票月份", "txt發票月份", "發票月份", 90, 855, false},   {"發票日期", "txt發票日期", "", 990, 855, false},
                        {"發 票 號 碼", "txt發票號碼", "發票號碼", 1890, 1170, false}, {"單  別", "txt單別", "單別", 3105, 855, false},
                        {"代         號", "txt產品代號", "產品代號", 4005, 2160, false}, {"名        稱", "txt產品名稱", "產品名稱", 6210, 1755, false},
                        {"數  量", "txt數量", "", 8010, 720, true},                  {"單位", "txt單位", "單位", 8775, 450, false},
                        {"單  價", "txt單價", "", 9270, 720, true},                  {"金  額", "txt金額", "", 10035, 765, true}};
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader(side.codeColumn());
    h.repeatOnEveryPage = true;
    h.height = 2085;
    const report::PageHeading heading{.company = {90, 0, W - 90, 540},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), 4230, 540, 2430, 480},
                                      .titleText = side.prefix() + QStringLiteral("稅額表"),
                                      .titleSize = 18,
                                      .periodCaption = {QStringLiteral("lbl發票日期"), 4000, 1370, 1100, 280},
                                      .periodCaptionText = QStringLiteral("發票日期："),
                                      .periodFrom = {QStringLiteral("txt代號1"), 5100, 1370, 950, 280},
                                      .periodTilde = {QStringLiteral("lbl至"), 6050, 1370, 250, 280},
                                      .periodTo = {QStringLiteral("txt代號2"), 6300, 1370, 950, 280},
                                      .dateCaption = {QStringLiteral("lbl列表日期"), 8100, 1370, 1100, 280},
                                      .date = {QStringLiteral("txt列表日期"), 9200, 1370, 1600, 280},
                                      .pageCaption = {QStringLiteral("lbl頁次"), 8100, 1125, 1100, 240},
                                      .page = {QStringLiteral("txt頁次"), 9200, 1125, 1600, 240},
                                      .rule = {QStringLiteral("lin表頭"), 90, 1710, W}};
    report::addPageHeading(h, heading);
    h.addLabel(QStringLiteral("lbl%1名稱").arg(side.word()), 90, 1370, 1100, 280, side.word() + QStringLiteral("名稱："));
    h.addField(QStringLiteral("txt") + side.word(), 1190, 1370, 2750, 280);
    report::Section& d = detail();
    d.height = 420;
    d.addLine(QStringLiteral("lin明細"), 90, 400, W, 400);
    for (const Col& c : cols) {
        report::Control& cap = h.addLabel(QStringLiteral("lbl") + QString::fromUtf8(c.field).mid(3), c.left, 1770, c.width, 280,
                                          QString::fromUtf8(c.caption));
        h.addLine(QStringLiteral("lin") + QString::fromUtf8(c.field).mid(3), c.left, 2070, c.left + c.width, 2070);
        report::Control& f = d.addField(QString::fromUtf8(c.field), c.left, 60, c.width, 280, QString::fromUtf8(c.column));
        if (c.right) {
            cap.setAlign(Qt::AlignRight | Qt::AlignTop);
            f.setAlign(Qt::AlignRight | Qt::AlignTop);
        }
    }
    report::Section& f = groupFooter(1);
    f.height = 480;
    // The next party begins on a new page, under a heading of its own.
    f.newPage = report::NewPage::After;
    f.addLabel(QStringLiteral("lbl合計"), 90, 80, 1100, 280, QStringLiteral("合　　計："));
    // Count and total are plain fields without a summary; the footer's handler fills them from
    // m_lines and m_total. The total ends at 7020 + 3780 = 10800, the same edge as the 金額 column.
    f.addField(QStringLiteral("txt筆數"), 1190, 80, 700, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLabel(QStringLiteral("lbl筆"), 1950, 80, 300, 280, QStringLiteral("筆"));
    f.addField(QStringLiteral("txt合計"), 7020, 80, 3780, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLine(QStringLiteral("lin合計"), 90, 450, W, 450);
    // Besides filling the heading, this starts the party's count and total, so it must run before
    // the party's first line is formatted.
    h.onFormat = [this, heading] {
        const QString party = record().text(m_side.codeColumn()).trimmed();
        // Count and total are cleared on a change of party alone. The heading also repeats when a
        // party runs on to another page, and clearing them there would lose the lines of the pages
        // before.
        if (party != m_party || m_pages == 0) {
            m_party = party;
            m_pages = 1;
            m_lines = 0;
            m_total = 0;
        } else {
            ++m_pages;
        }
        report::fillPageHeading(*this, heading, m_pages, RocDateDisplay(m_request.rptDateFrom), RocDateDisplay(m_request.rptDateTo));
        control(QStringLiteral("txt") + m_side.word()).text = party + QStringLiteral("　") + record().text(m_side.nameColumn()).trimmed();
    };
    d.onFormat = [this] {
        const db::Row& r = record();
        // The factor for quantity and amount: lines of 1,000 and 300 with an allowance line of 200
        // give a party total of 1,100.
        const double sign = r.text(QStringLiteral("單別")).trimmed() == m_side.allowanceKind() ? -1 : 1;
        const QString invoice = r.text(QStringLiteral("發票號碼")).trimmed();
        // The invoice's values on the first of a run of its lines only, the report's first line
        // always; runs go on across parties.
        const bool first = !m_seen || invoice != m_invoice;
        m_seen = true;
        m_invoice = invoice;
        control(QStringLiteral("txt發票日期")).text = first ? RocDateDisplay(r.text(QStringLiteral("發票日期")).trimmed()) : QString();
        // Month, number and kind are bound to their columns, so a repeat has to have its text
        // cleared. The date is not bound and was already set to an empty text above.
        for (const char* name : {"txt發票月份", "txt發票號碼", "txt單別"})
            if (!first) control(QString::fromUtf8(name)).text.clear();
        // A value never entered prints blank.
        auto shown = [&r](const char* column, double factor, const std::function<QString(double)>& format) {
            const QString name = QString::fromUtf8(column);
            return r.isNull(name) ? QString() : format(factor * r.number(name));
        };
        const auto automatic = [](double v) { return FormatAmountAuto(NumberToText(v)); };
        control(QStringLiteral("txt數量")).text = shown("數量", sign, automatic);
        // The factor 1 keeps the price positive on an allowance line; the minus sits on quantity
        // and amount, so their product still agrees.
        control(QStringLiteral("txt單價")).text = shown("單價", 1, automatic);
        const double amount = sign * r.number(QStringLiteral("金額"));
        control(QStringLiteral("txt金額")).text = shown("金額", sign, [](double v) { return FormatGrouped(v, 0); });
        // Added here for the footer, whether or not the line begins an invoice, as 金額 belongs to
        // the single line.
        m_total += amount;
        ++m_lines;
    };
    f.onFormat = [this] {
        control(QStringLiteral("txt筆數")).text = QString::number(m_lines);
        control(QStringLiteral("txt合計")).text = FormatGrouped(m_total, 0);
    };
}

// m_pages at 0 makes the first heading open a party, and m_seen at false makes the first line show
// its invoice. The two depend on this reset, not on what the last run left behind.
void TaxRegisterLineListing::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 500, 400, 1000);
    m_party.clear();
    m_invoice.clear();
    m_seen = false;
    m_pages = m_lines = 0;
    m_total = 0;
}

// ---- the allowance listing ---------------------------------------------------------------------------------

ListingStatement AllowanceListingStatement(const PartySide& side, const AllowanceListingFilter& f)
{
    // The party's name is returned as 簡稱 for both sides, so the layout can bind one column name.
    // The inner join leaves out a document that has no lines. Missing dates, codes and names are
    // read as empty texts and so pass an empty lower bound, but the upper bounds must be filled in
    // by the caller. Sorting by 單號 and 序 keeps a document's lines together for the layout.
    return {QStringLiteral("SELECT h.單號, h.作業日期, h.%1 AS 簡稱, d.發票號碼, d.發票日期, d.產品代號, d.產品名稱, d.數量, d.單價, "
                           "d.折讓金額, d.營業稅額, d.營業金額 FROM %2 h JOIN %3 d ON d.單號 = h.單號 "
                           "WHERE h.單號 >= ? AND h.單號 <= ? AND COALESCE(d.發票日期, '') >= ? AND COALESCE(d.發票日期, '') <= ? "
                           "AND COALESCE(d.產品代號, '') >= ? AND COALESCE(d.產品代號, '') <= ? AND COALESCE(d.產品名稱, '') LIKE ? ESCAPE '!' "
                           "AND (COALESCE(h.%4, '') LIKE ? ESCAPE '!' OR COALESCE(h.%1, '') LIKE ? ESCAPE '!') ORDER BY h.單號, d.序")
                .arg(side.nameColumn(), side.allowanceTable(), side.allowanceLineTable(), side.codeColumn()),
            {f.numberFrom, f.numberTo, f.dateFrom, f.dateTo, f.codeFrom, f.codeTo, like(f.name), like(f.party), like(f.party)}};
}

AllowanceListing::AllowanceListing(const PartySide& side, const AllowanceListingFilter& filter)
    : report::Layout(side.customer ? QStringLiteral("rpt銷項折讓明細表") : QStringLiteral("rpt進項折讓明細表"),
                     side.prefix() + QStringLiteral("折讓明細表"))
{
    // The names of the columns used below are the same for both sides, as the statement already
    // hides the difference.
    const ListingStatement st = AllowanceListingStatement(side, filter);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 10;
    const int W = 14700;
    // The last column ends at 13750 + 950 = 14700, the full width. From 數量, at 9950, to the right
    // there are numbers only, and the alignment further down relies on it.
    const ListingColumn cols[] = {
        {"流水單號", "txt單號", "單號", 0, 1100, true},      {"作業日期", "txt作業日期", "作業日期", 1150, 950, true},
        {side.customer ? "客　戶" : "廠　商", "txt簡稱", "簡稱", 2150, 1200, true},
        {"發 票 號 碼", "txt發票號碼", "發票號碼", 3400, 1200, false}, {"發票日期", "txt發票日期", "發票日期", 4650, 950, false},
        {"代         號", "txt產品代號", "產品代號", 5650, 1900, false}, {"品         名", "txt產品名稱", "產品名稱", 7600, 2300, false},
        {"數  量", "txt數量", "數量", 9950, 800, false},             {"單  價", "txt單價", "單價", 10800, 900, false},
        {"折讓金額", "txt折讓金額", "折讓金額", 11750, 950, false},   {"營業稅額", "txt營業稅額", "營業稅額", 12750, 950, false},
        {"營業總計", "txt營業金額", "營業金額", 13750, 950, false}};
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader();
    h.height = 1700;
    h.repeatOnEveryPage = true;
    report::PageHeading heading = listingHeading(W, title);
    // The print date stands on the left, level with the page number on the right. No period is
    // set, since this heading does not show the dates asked for.
    heading.dateCaption = {QStringLiteral("lbl印表日期"), 0, 960, 1100, 260};
    heading.date = {QStringLiteral("txt列表日期"), 1100, 960, 1500, 260};
    heading.rule.top = 1280;
    report::addPageHeading(h, heading);
    report::Section& d = detail();
    d.height = 330;
    // Numbers are told by position here, so a text column put at 9950 or beyond would be set to
    // the right, and this limit has to move along with the 數量 column.
    addListingColumns(h, 1360, d, cols, [](const ListingColumn& c) { return c.left >= 9950; });
    addDocumentRule(*this, W);
    report::Section& f = groupFooter(1);
    f.height = 495;
    f.addLabel(QStringLiteral("lbl合計"), 0, 90, 1100, 280, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1100, 90, 800, 280).setAlign(Qt::AlignRight | Qt::AlignTop).setSummary(report::SummaryFunc::Count,
                                                                                                              report::SummaryRange::Report);
    f.addLabel(QStringLiteral("lbl筆"), 1950, 90, 300, 280, QStringLiteral("筆"));
    // These repeat the positions of the last three columns and have to be changed together with
    // them. Each total begins 300 further left but keeps the right edge: for 折讓金額 it runs from
    // 11450 to 12700.
    const int sumLeft[3] = {11750, 12750, 13750}, sumWidth[3] = {950, 950, 950};
    const char* sumNames[3] = {"txt折讓金額_S", "txt營業稅額_S", "txt營業金額_S"};
    for (int i = 0; i < 3; ++i)
        f.addField(QString::fromUtf8(sumNames[i]), sumLeft[i] - 300, 90, sumWidth[i] + 300, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLine(QStringLiteral("lin合計"), 0, 460, W, 460, 2);

    // Filled without a period, matching the heading set up above. The count of headings printed is
    // the page number.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_titles); };
    d.onFormat = [this] {
        const db::Row& r = record();
        // A document's first line is found by looking at the row before in the result, so no
        // member has to remember the last 單號. Index 0 is tested first, because there is no row
        // before it to read.
        const bool first = recordIndex() == 0 || rows()[recordIndex() - 1].text(QStringLiteral("單號")) != r.text(QStringLiteral("單號"));
        for (const char* name : {"txt單號", "txt作業日期", "txt簡稱"}) control(QString::fromUtf8(name)).visible = first;
        control(QStringLiteral("txt作業日期")).text = RocDateDisplay(r.text(QStringLiteral("作業日期")).trimmed());
        control(QStringLiteral("txt發票日期")).text = RocDateDisplay(r.text(QStringLiteral("發票日期")).trimmed());
        control(QStringLiteral("txt數量")).text = FormatAmountAuto(r.text(QStringLiteral("數量")).trimmed());
        control(QStringLiteral("txt單價")).text = FormatAmountAuto(r.text(QStringLiteral("單價")).trimmed());
        const char* amounts[3] = {"折讓金額", "營業稅額", "營業金額"};
        // These amounts belong to the single line, so every line is added, in contrast to the
        // document amounts in InvoiceDetailListing. Their signs stay as stored, as the listing
        // holds nothing but allowances. The order of the names must match that in the footer's
        // handler, which reads m_sums by the same index.
        for (int i = 0; i < 3; ++i) {
            const double v = r.number(QString::fromUtf8(amounts[i]));
            m_sums[i] += v;
            control(QStringLiteral("txt") + QString::fromUtf8(amounts[i])).text = db::jetFormat(v, QStringLiteral("#,##0"));
        }
    };
    f.onFormat = [this] {
        const char* names[3] = {"txt折讓金額_S", "txt營業稅額_S", "txt營業金額_S"};
        for (int i = 0; i < 3; ++i) control(QString::fromUtf8(names[i])).text = db::jetFormat(m_sums[i], QStringLiteral("###,###,##0"));
    };
}

// Clears the page count and the three sums, which the handlers only ever add to.
void AllowanceListing::reportStart()
{
    setLandscapeListingPage(pageSetup());
    m_titles = 0;
    for (double& s : m_sums) s = 0;
}
