/*
 * Builds the SQL and the page layouts of three listings: vendor payables in detail, bulk mail, and
 * monthly payments by vendor. Each constructor sets the query, places labels and fields in a group
 * header, detail and group footer, and attaches handlers that fill in computed text while pages
 * are formatted. The headings sit in a group header repeated on every page, so the ordinary page
 * header and footer have no height. Page and row counters are members advanced by those handlers,
 * and reportStart resets them for a new run. Sort orders and groups belong together: a group's
 * rows must arrive next to one another.
 */
#include "finance/PayableListings.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "db/Table.h"
#include "finance/BillingStatement.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {

// One column of the payables listing, used for both its heading and its detail field. heading,
// rule and field are control names, caption is the printed text, and column is the query column
// the field is bound to. Date and Auto are applied to the text while a line is formatted; Amount
// is a fixed number format.
struct PayableColumn {
    const char *heading, *rule, *field, *caption, *column;
    int left, width;
    Qt::Alignment align;
    enum Look { Plain, Date, Auto, Amount } look;
};

// The right edge shared by the rules and the last column: 13530 + 1065 = 14595. Widening a column
// means moving its followers and this edge with it.
constexpr int kPayableRight = 14595;
// Listed from left to right with a small gap between columns: the first ends at 90 + 930 = 1020
// and the second starts at 1035. The field names are looked up again when a line is formatted, so
// they must stay unique within the report.
const PayableColumn kPayableColumns[] = {
    {"Label44", "Line28", "txt進貨日期", "入庫日期", "入庫日期", 90, 930, Qt::AlignHCenter, PayableColumn::Date},
    {"Label31", "Line18", "txt進貨單號", "入庫單號", "入庫單號", 1035, 1155, Qt::AlignHCenter, PayableColumn::Plain},
    {"Label47", "Line31", "Field2", "單別", "單別", 2205, 495, Qt::AlignHCenter, PayableColumn::Plain},
    {"Label46", "Line30", "Field3", "序", "進貨序", 2715, 285, Qt::AlignHCenter, PayableColumn::Plain},
    {"Label40", "Line24", "txt紙品代號", "紙  品  代  號", "紙品代號", 3015, 2145, Qt::AlignLeft, PayableColumn::Plain},
    {"Label4", "Line10", "txt紙品名稱", "紙　品　名　稱", "紙品名稱", 5175, 2025, Qt::AlignLeft, PayableColumn::Plain},
    {"Label48", "Line32", "txt基重", "基 重", "基重", 7230, 615, Qt::AlignRight, PayableColumn::Auto},
    {"Label3", "Line14", "txt數量", "令  數", "令數", 7860, 840, Qt::AlignRight, PayableColumn::Auto},
    {"Label9", "Line16", "txt單價", "單   價", "單價", 8730, 810, Qt::AlignRight, PayableColumn::Auto},
    {"Label37", "Line22", "txt金額", "小    計", "小計", 9555, 915, Qt::AlignRight, PayableColumn::Amount},
    {"Label49", "Line33", "Field4", "稅    額", "稅額", 10485, 915, Qt::AlignRight, PayableColumn::Amount},
    {"Label50", "Line34", "Field5", "稅後金額", "合計", 11430, 915, Qt::AlignRight, PayableColumn::Amount},
    {"Label51", "Line35", "Field1", "發票號碼", "發票號碼", 12360, 1155, Qt::AlignHCenter, PayableColumn::Plain},
    {"Label45", "Line29", "Field6", "說     明", "說明", 13530, 1065, Qt::AlignLeft, PayableColumn::Plain},
};

} // namespace

// Placeholders and parameters are added in step: the two months first, then the vendor pattern
// once for the code and once for the short name. A condition inserted elsewhere must put its
// parameter at the same place.
PartyListingStatement VendorPayablesStatement(const PayablesFilter& f, bool printed)
{
    PartyListingStatement st;
    st.sql = Utf8("SELECT * FROM 廠商應付明細 WHERE 付款年月 BETWEEN ? AND ?");
    // Months are five characters, such as 11305 for May of year 113. An empty start sorts before
    // them and an empty end becomes 99999, which sorts after them, so a blank box leaves that side
    // open.
    st.params = {f.from.trimmed(), f.to.trimmed().isEmpty() ? Utf8("99999") : f.to.trimmed()};
    if (!f.vendor.trimmed().isEmpty()) {
        st.sql += Utf8(" AND (廠商代號 LIKE ? ESCAPE '!' OR 廠商簡稱 LIKE ? ESCAPE '!')");
        // The vendor text is escaped before the wildcards go round it, so a percent sign typed by
        // the user is searched for as a character. ESCAPE '!' in the SQL must match the escape
        // character LikeEscaped writes.
        const QString pattern = Utf8("%") + LikeEscaped(f.vendor.trimmed()) + Utf8("%");
        st.params.push_back(pattern);
        st.params.push_back(pattern);
    }
    // BETWEEN already drops null months, but with an open start an empty month would pass, hence
    // the extra condition.
    if (printed) st.sql += Utf8(" AND 付款年月 <> ''");
    // Vendor and month lead the order because the report starts a section for each pair; the
    // remaining columns order the lines inside a section.
    st.sql += Utf8(" ORDER BY ") + db::nullsAsEmbedded({Utf8("廠商代號"), Utf8("付款年月"), Utf8("入庫日期")}) + Utf8(", 入庫單號, 序");
    return st;
}

// Lays the report out from kPayableColumns in one pass: each entry gives a heading and a rule in
// the group header and a bound field in the detail. The handlers set here run later, during
// formatting, and find their controls by name.
rpt廠商應付明細::rpt廠商應付明細(const PayablesFilter& f) : report::Layout(Utf8("rpt廠商應付明細"), Utf8("廠商應付明細表"))
{
    const PartyListingStatement st = VendorPayablesStatement(f, true);
    setQuery(st.sql, st.params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 11;
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader(Utf8("PKEY"));
    h.repeatOnEveryPage = true;
    h.height = 2055;
    const report::PageHeading heading{.company = {90, 0, 14505, 540},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {Utf8("Label1"), 5865, 600, 2955, 480},
                                      .titleText = Utf8("廠商應付明細表"),
                                      .titleSize = 18,
                                      .pageCaption = {Utf8("Label29"), 12225, 1095, 1170, 270},
                                      .page = {Utf8("fld頁次"), 13395, 1095, 1200, 270}};
    report::addPageHeading(h, heading);
    h.addBox(Utf8("Shape1"), 5865, 540, 2955, 540);
    h.addLabel(Utf8("Label10"), 90, 1365, 1170, 270, Utf8("廠商名稱："));
    h.addField(Utf8("txt廠商名稱"), 1215, 1320, 6930, 315).font.size = 12;
    h.addLabel(Utf8("Label6"), 12225, 1365, 1170, 270, Utf8("付款年月："));
    h.addField(Utf8("fld請款年月"), 13395, 1365, 1200, 270);
    h.addLine(Utf8("Line5"), 90, 1680, kPayableRight, 1680);
    report::Section& d = detail();
    d.height = 375;
    for (const PayableColumn& k : kPayableColumns) {
        h.addLabel(Utf8(k.heading), k.left, 1755, k.width, 270, Utf8(k.caption)).setAlign(Qt::AlignHCenter);
        h.addLine(Utf8(k.rule), k.left, 2040, k.left + k.width, 2040);
        report::Control& c = d.addField(Utf8(k.field), k.left, 45, k.width, 270, Utf8(k.column)).setAlign(k.align);
        if (k.look == PayableColumn::Amount) c.setFormat(Utf8("#,##0"));
    }
    d.addLine(Utf8("Line2"), 90, 360, kPayableRight, 360);
    // Runs for each page the header appears on, so the page number rises here. heading is captured
    // by value because it is gone once the constructor ends. The month is cut by position: 11305
    // gives 113 and 05, and turning them into numbers drops the zero, so 113 年 5 月 is printed.
    h.onFormat = [this, heading] {
        report::fillPageHeading(*this, heading, ++m_page);
        const db::Row& r = record();
        const QString month = r.text(Utf8("付款年月")).trimmed();
        control(Utf8("fld請款年月")).text =
            Utf8("%1 年 %2 月").arg(qlonglong(db::jetVal(month.left(3)))).arg(qlonglong(db::jetVal(month.mid(3, 2))));
        control(Utf8("txt廠商名稱")).text = r.text(Utf8("廠商代號")).trimmed() + Utf8("　") + r.text(Utf8("廠商全銜")).trimmed();
    };
    // The bound values are reformatted here in place, column by column, because dates and the
    // automatic number style are not expressed by a format pattern as the amounts are.
    d.onFormat = [this] {
        for (const PayableColumn& k : kPayableColumns) {
            report::Control& c = control(Utf8(k.field));
            if (k.look == PayableColumn::Auto) c.text = FormatAmountAuto(c.text.trimmed());
            if (k.look == PayableColumn::Date) c.text = RocDateDisplay(c.text.trimmed());
        }
    };
    report::Section& end = groupFooter(1);
    end.height = 510;
    // The page break after the footer makes the next vendor and month begin on a fresh page.
    end.newPage = report::NewPage::After;
    end.addLabel(Utf8("Label19"), 90, 75, 1260, 270, Utf8("合　　計："));
    // Control name, summed column and left edge. The edges repeat those of the same columns in
    // kPayableColumns, so each total stands under its column; move them together.
    const char* const sums[][3] = {{"txt合計", "小計", "9555"}, {"txt稅額", "稅額", "10485"}, {"txt總計", "合計", "11430"}};
    for (const auto& s : sums)
        end.addField(Utf8(s[0]), QString::fromLatin1(s[2]).toInt(), 45, 915, 360, Utf8(s[1]))
            .setAlign(Qt::AlignRight)
            .setFormat(Utf8("#,##0"))
            .setSummary(report::SummaryFunc::Sum);
    end.addLine(Utf8("Line6"), 90, 450, kPayableRight, 450);
    // Once the footer's page is known: sums carried onto a page of their own are headed with the
    // section's next page number.
    end.onBeforePrint = [this] { m_page = 0; };
}

// Page numbers are raised before they are printed, so a start of 0 prints 1 first.
void rpt廠商應付明細::reportStart()
{
    pageSetup().orientation = report::Orientation::Landscape;
    pageSetup().setMargins(400, 400, 400, 400);
    m_page = 0;
}

// Prints one continuous list with running numbers. The query supplies only the addressees; the
// sender's details, page, row number and count are written by the handlers.
rpt大宗郵件明細::rpt大宗郵件明細() : report::Layout(Utf8("rpt大宗郵件明細"), Utf8("大宗郵件明細"))
{
    QString sql = Utf8("SELECT 客戶代號, 客戶全銜, 客戶簡稱, 電話, 地址, 聯絡人 FROM 大宗郵件");
    db::Params params;
    // Where the work table is shared between sessions, the rows are limited to this one; the
    // condition and its key must be added together. Otherwise the whole table is printed.
    if (db::table(Utf8("大宗郵件")).perSession) {
        sql += Utf8(" WHERE ") + WorkRowsCondition();
        params.push_back(WorkSessionKey());
    }
    setQuery(sql + Utf8(" ORDER BY 序"), params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 11;
    pageHeader().height = 0;
    pageFooter().height = 0;
    // A group without a field spans the whole report, so its header can repeat on each page while
    // its footer appears once, at the end.
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2370;
    h.addBox(Utf8("Shape1"), 4455, 90, 2610, 540);
    h.addLabel(Utf8("Label1"), 4455, 150, 2610, 480, Utf8("大宗郵件明細")).setFont(Utf8("標楷體"), 18).setAlign(Qt::AlignHCenter);
    struct Item {
        const char *label, *caption, *field;
        int labelLeft, fieldLeft, top, fieldWidth;
    };
    // An entry without a field name gets its caption only, so its zero field position and width
    // are never used.
    const Item items[] = {{"Label16", "種　　類：", nullptr, 90, 0, 975, 0},
                          {"Label14", "頁　　次：", "txt頁次", 8280, 9450, 975, 1080},
                          {"Label15", "寄  件  人：", "txt公司名稱", 90, 1260, 1290, 6840},
                          {"Label6", "寄件日期：", "txt印表日期", 8280, 9450, 1290, 1080},
                          {"Label17", "詳細地址：", "txt公司地址", 90, 1260, 1620, 6825},
                          {"Label18", "電話號碼：", "txt電話", 8280, 9450, 1620, 1980}};
    for (const Item& i : items) {
        h.addLabel(Utf8(i.label), i.labelLeft, i.top, 1170, 330, Utf8(i.caption)).setAlign(Qt::AlignHCenter);
        if (i.field) h.addField(Utf8(i.field), i.fieldLeft, i.top, i.fieldWidth, 330);
    }
    h.addLine(Utf8("Line4"), 90, 1950, 11430, 1950);
    // The rule under a heading runs from ruleFrom to ruleTo, not always its heading's width.
    struct Column {
        const char *label, *caption, *field, *rule;
        int left, width, ruleFrom, ruleTo;
    };
    // These entries create headings and rules only. The field name serves just to recognise the
    // address column, whose heading is left aligned; the detail fields are placed separately
    // below, so moving a column means changing both. Columns without a field name have a heading
    // and nothing beneath it.
    const Column columns[] = {{"Label2", "序號", "txt序號", "Line3", 75, 555, 75, 645},
                              {"Label10", "掛號號碼", nullptr, "Line10", 720, 900, 735, 1620},
                              {"Label3", "收件人姓名", "txt客戶簡稱", "Line8", 1710, 1170, 1710, 2880},
                              {"Label13", "寄　達　地　址", "txt送貨地址", "Line13", 2970, 5130, 2970, 8100},
                              {"Label11", "回執", nullptr, "Line11", 8190, 570, 8190, 8760},
                              {"Label12", "船空", nullptr, "Line12", 8835, 480, 8835, 9330},
                              {"Label19", "印刷物", nullptr, "Line14", 9405, 810, 9405, 10215},
                              {"Label20", "重量", nullptr, "Line15", 10290, 480, 10290, 10785},
                              {"Label21", "郵資", nullptr, "Line16", 10860, 570, 10860, 11430}};
    report::Section& d = detail();
    d.height = 420;
    for (const Column& k : columns) {
        const bool address = QString::fromUtf8(k.field ? k.field : "") == Utf8("txt送貨地址");
        h.addLabel(Utf8(k.label), k.left, 2025, k.width, 330, Utf8(k.caption))
            .setAlign(address ? Qt::AlignLeft : Qt::AlignHCenter);
        h.addLine(Utf8(k.rule), k.ruleFrom, 2355, k.ruleTo, 2355);
    }
    d.addField(Utf8("txt序號"), 90, 75, 540, 330).setAlign(Qt::AlignHCenter);
    d.addField(Utf8("txt客戶簡稱"), 1710, 75, 1170, 330, Utf8("客戶簡稱"));
    d.addField(Utf8("txt送貨地址"), 2970, 75, 5130, 330, Utf8("地址"));
    d.addLine(Utf8("Line2"), 90, 405, 11430, 405);
    // The sender's details are read again each time the header is formatted, which means a
    // database read for every page.
    h.onFormat = [this, &h] {
        const StatementSheet sheet = ReadStatementSheet(db::conn());
        h.control(Utf8("txt公司名稱")).text = sheet.companyName;
        h.control(Utf8("txt公司地址")).text = sheet.companyAddress;
        h.control(Utf8("txt電話")).text = sheet.companyPhone;
        h.control(Utf8("txt印表日期")).text = TodayRocDateSlashed();
        h.control(Utf8("txt頁次")).text = QString::number(++m_page);
    };
    // The count relies on each line being formatted once. With three addressees the lines show 1,
    // 2 and 3, and the footer, formatted after them, finds 3 in m_row.
    d.onFormat = [this, &d] { d.control(Utf8("txt序號")).text = QString::number(++m_row); };
    report::Section& end = groupFooter(1);
    end.height = 510;
    end.addLabel(Utf8("Label22"), 75, 60, 1185, 330, Utf8("合　　計：")).setAlign(Qt::AlignHCenter);
    end.addField(Utf8("txt筆數"), 1260, 60, 630, 330).setAlign(Qt::AlignHCenter);
    end.addLabel(Utf8("Label23"), 1890, 60, 285, 330, Utf8("筆")).setAlign(Qt::AlignHCenter);
    end.addLine(Utf8("Line5"), 90, 450, 11430, 450);
    end.onFormat = [this, &end] { end.control(Utf8("txt筆數")).text = QString::number(m_row); };
}

// Both counters must return to 0 here, or a second run of the same report would go on from the
// last page and row.
void rpt大宗郵件明細::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setPaper(report::Paper::Letter);
    pageSetup().setMargins(300, 500, 200, 1000);
    m_page = m_row = 0;
}

// Built in the same way as VendorPayablesStatement, with the parameters in the order of their
// placeholders. An open end becomes 9999999, which as text also sorts after a five-character month
// such as 11312.
PartyListingStatement MonthlyPaymentsStatement(const PayablesFilter& f, bool byVendor)
{
    PartyListingStatement st;
    st.sql = Utf8("SELECT * FROM 每月付款 WHERE 付款年月 BETWEEN ? AND ?");
    st.params = {f.from.trimmed(), f.to.trimmed().isEmpty() ? Utf8("9999999") : f.to.trimmed()};
    if (!f.vendor.trimmed().isEmpty()) {
        st.sql += Utf8(" AND (廠商代號 LIKE ? ESCAPE '!' OR 廠商簡稱 LIKE ? ESCAPE '!')");
        const QString pattern = Utf8("%") + LikeEscaped(f.vendor.trimmed()) + Utf8("%");
        st.params.push_back(pattern);
        st.params.push_back(pattern);
    }
    // Only the order depends on byVendor; the rows selected are the same. The layout grouped by
    // vendor needs the vendor first, or one vendor would be split into several sections.
    st.sql += Utf8(" ORDER BY ") + db::nullsAsEmbedded(byVendor ? QStringList{Utf8("廠商代號"), Utf8("付款年月")}
                                                                : QStringList{Utf8("付款年月"), Utf8("廠商代號")});
    return st;
}

// Each vendor forms a group with its own heading, month lines and totals. One loop over the
// columns places heading, rule, detail field and total, so the four stay aligned.
rpt每月付款總表1::rpt每月付款總表1(const PayablesFilter& f) : report::Layout(Utf8("rpt每月付款總表1"), Utf8("每月付款總表"))
{
    const PartyListingStatement st = MonthlyPaymentsStatement(f, true);
    setQuery(st.sql, st.params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 12;
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader(Utf8("廠商代號"));
    h.repeatOnEveryPage = true;
    h.height = 2280;
    const report::PageHeading heading{.company = {90, 0, 10620, 540},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {Utf8("Label1"), 4050, 540, 2700, 540},
                                      .titleText = Utf8("每月付款總表"),
                                      .titleSize = 18,
                                      .dateCaption = {Utf8("Label18"), 8280, 1425, 1260, 360},
                                      .date = {Utf8("txt印表日期"), 9540, 1425, 1170, 360},
                                      .pageCaption = {Utf8("Label19"), 8280, 1080, 1260, 360},
                                      .page = {Utf8("txt頁次"), 9540, 1080, 1170, 360},
                                      .rule = {Utf8("Line4"), 90, 1815, 10710}};
    report::addPageHeading(h, heading);
    h.addLabel(Utf8("Label22"), 90, 1425, 1290, 360, Utf8("廠　　商："));
    h.addField(Utf8("txt廠商代號"), 1380, 1425, 1170, 360, Utf8("廠商代號"));
    h.addField(Utf8("txt廠商簡稱"), 2550, 1425, 2295, 360, Utf8("廠商簡稱"));
    struct Column {
        const char *heading, *rule, *caption, *field, *column;
        int left;
    };
    const Column columns[] = {{"Label10", "Line8", "付款年月", "txt付款年月", "付款年月", 90},
                              {"Label5", "Line11", "合　　計", "txt合計", "合計", 1665},
                              {"Label12", "Line12", "稅　　額", "txt稅額", "稅額", 3225},
                              {"Label13", "Line13", "總　　計", "txt總計", "總計", 4785},
                              {"Label20", "Line14", "折　　讓", "txt折讓", "折讓", 6345},
                              {"Label23", "Line15", "折讓稅額", "txt折讓稅額", "折讓稅額", 7890},
                              {"Label21", "Line16", "實付金額", "txt實付金額", "實付金額", 9435}};
    // Names of the total fields, matched to columns by index. The first is null because the
    // payment month is not summed, and the loop never reads it; a new column needs an entry at the
    // same position here.
    const char* const sums[] = {nullptr, "Field2", "Field1", "txt總金額", "Field3", "Field5", "Field4"};
    report::Section& d = detail();
    d.height = 465;
    report::Section& end = groupFooter(1);
    end.height = 585;
    end.newPage = report::NewPage::After;
    end.addLabel(Utf8("Label14"), 90, 90, 1260, 360, Utf8("合　　計："));
    int i = 0;
    for (const Column& k : columns) {
        // The month column is slightly narrower than the amounts. The last amount column ends at
        // 9435 + 1275 = 10710, where the horizontal rules end too.
        const int width = i == 0 ? 1260 : 1275;
        h.addLabel(Utf8(k.heading), k.left, 1905, width, 360, Utf8(k.caption)).setAlign(Qt::AlignHCenter);
        h.addLine(Utf8(k.rule), k.left, 2265, k.left + width, 2265);
        report::Control& c = d.addField(Utf8(k.field), k.left, 45, width, 360, Utf8(k.column));
        if (i == 0) c.setAlign(Qt::AlignHCenter);
        else {
            c.setAlign(Qt::AlignRight).setFormat(Utf8("#,##0"));
            // 合計 and 稅額 sum through the wider pattern; 合計's sum stands a little lower.
            end.addField(Utf8(sums[i]), k.left, i == 1 ? 90 : 75, width, 360, Utf8(k.column))
                .setAlign(Qt::AlignRight)
                .setFormat(i <= 2 ? Utf8("###,###,##0") : Utf8("#,##0"))
                .setSummary(report::SummaryFunc::Sum);
        }
        ++i;
    }
    d.addLine(Utf8("Line2"), 90, 450, 10710, 450);
    end.addLine(Utf8("Line7"), 90, 540, 10710, 540);
    d.onFormat = [this] { control(Utf8("txt付款年月")).text = ListingPeriodText(record().text(Utf8("付款年月")), false); };
    // Pages count per vendor.
    h.onFormat = [this, heading] {
        // A vendor of two pages prints 1 and 2, and the next vendor starts again at 1. The trimmed
        // code is compared, so trailing blanks do not count as a change. A blank first vendor
        // equals the cleared m_vendor, yet still prints 1 because m_page begins at 0.
        const QString vendor = record().text(Utf8("廠商代號")).trimmed();
        if (vendor != m_vendor) {
            m_vendor = vendor;
            m_page = 0;
        }
        report::fillPageHeading(*this, heading, ++m_page);
    };
}

// The remembered vendor is cleared together with the counter, so that a new run does not take its
// first vendor for a continuation of the last one.
void rpt每月付款總表1::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setPaper(report::Paper::Letter);
    pageSetup().setMargins(400, 300, 400, 1000);
    m_vendor.clear();
    m_page = 0;
}
