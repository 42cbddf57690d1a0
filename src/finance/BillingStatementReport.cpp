/*
 * Lays out and fills the printed billing statements, one statement per customer and billing month.
 * The constructor takes the sorted lines, finds their columns, numbers the statements, reads
 * earlier open amounts and invoice texts for the whole run, and then builds the sections. While
 * the report prints, handlers set on those sections fill the heading, each line and the footer
 * from the current record. They share the column positions, the statement numbers and cached
 * control pointers, so the rows must keep their order and the sections their controls once the
 * constructor is done.
 */
#include "finance/BillingStatementReport.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace {

// A name or caption written here: its text stays where the compiler put it, so the many page
// items carrying it copy and free it without counting.
QString lit(const char16_t* s)
{
    // fromRawData neither copies nor owns the characters, so the argument must be a string literal
    // or other storage that outlives every QString made from it. A pointer into a temporary buffer
    // would leave the controls with dangling text.
    return QString::fromRawData(reinterpret_cast<const QChar*>(s), qsizetype(std::char_traits<char16_t>::length(s)));
}

// One printed column: the detail control's name, its caption, its place and its alignment. Heading
// and detail are both built from this list, which keeps captions above their values.
struct LineColumn {
    const char16_t* field;
    const char16_t* heading;
    int left, width;
    Qt::Alignment align;
};

constexpr Qt::Alignment kL = Qt::AlignLeft | Qt::AlignTop, kC = Qt::AlignHCenter | Qt::AlignTop,
                        kR = Qt::AlignRight | Qt::AlignTop;

// The columns of a family's line, base layout; the larger description changes the last two.
std::vector<LineColumn> lineColumns(int family, bool wide)
{
    std::vector<LineColumn> cols = {{u"txt銷貨日期", u"日期", 90, 450, kC},
                                    {u"txt銷貨單號", u"銷  貨  單", 555, 945, kL},
                                    {u"Field2", u"廠 牌", 1515, 645, kC}};
    // Only this family has both price-detail columns, so the control txt令重1 exists in no other
    // family. Code that touches it has to test for family 2 first.
    if (family == 2) {
        cols.insert(cols.end(), {{u"txt紙品名稱", u"紙 品 名 稱", 2175, 1230, kL},
                                 {u"txt基重", u"基 重", 3420, 570, kR},
                                 {u"txt規格", u"規        格", 4005, 975, kC},
                                 {u"txt數量", u"數        量", 4995, 1020, kR},
                                 {u"txt單價", u"單   價", 6030, 795, kR},
                                 {u"txt金額", u"金  額", 6840, wide ? 660 : 675, kR},
                                 {u"txt令重1", u"令重/牌", wide ? 7515 : 7530, wide ? 720 : 735, kR},
                                 {u"txt磅_折", u"磅/折", wide ? 8250 : 8280, 570, kR},
                                 {u"txt銷貨說明", u"說            明", wide ? 8850 : 8880, wide ? 1680 : 1485, kL},
                                 {u"Field3", wide ? u"送貨地" : u"送貨地址", wide ? 10560 : 10395, wide ? 690 : 855, kL}});
        return cols;
    }
    cols.insert(cols.end(), {{u"txt紙品名稱", u"紙  品  名  稱", 2175, 1455, kL},
                             {u"txt基重", u"基 重", 3645, 570, kR},
                             {u"txt規格", u"規        格", 4230, 975, kC},
                             {u"txt數量", u"數        量", 5220, 1020, kR},
                             {u"txt單價", u"單   價", 6255, 795, kR},
                             {u"txt金額", u"金     額", 7065, 795, kR}});
    if (family == 1) {
        // The control keeps the name txt磅_折 although this family prints ream weight or list price
        // in it; formatLine chooses the content by family, not by control name.
        cols.push_back({u"txt磅_折", u"令重/牌價", 7875, 900, kR});
        cols.push_back({u"txt銷貨說明", u"說           明", 8790, wide ? 1740 : 1395, kL});
    } else {
        cols.push_back({u"txt磅_折", u"磅／折", 7875, 735, kR});
        cols.push_back({u"txt銷貨說明", u"說            明", 8625, wide ? 1905 : 1560, kL});
    }
    cols.push_back({u"Field3", wide ? u"送貨地" : u"送貨地址", wide ? 10560 : 10200, wide ? 690 : 855, kL});
    return cols;
}

// Footer controls that move up when the statement has no cash-discount row.
const char16_t* const kFooterBelowFirstRow[] = {
    u"lbl稅額",     u"txt稅額",     u"lbl總計",     u"txt總計",     u"lbl收款方式", u"txt收款方式", u"lbl前期未收", u"Txt前期未收",
    u"lbl應收總計", u"Txt應收總計", u"lne底線",     u"lbl發票號碼", u"txt發票號碼", u"txt表尾1",    u"txt表尾2",    u"txt表尾3"};

// The order matches remark1, remark2 and remark3; buildFooter places the fields and formatFooter
// fills them by the same index.
const char16_t* const kRemarkNames[3] = {u"txt表尾1", u"txt表尾2", u"txt表尾3"};

// The names of a line column's heading and of the rule under it: the first family's ("lbl" and "ln"
// for the field's "txt"), and the 令重 families' own.
struct HeadingNames {
    const char16_t *field, *label, *line, *weightLabel, *weightLine;
};
const HeadingNames& headingNames(const char16_t* field)
{
    static const HeadingNames kNames[] = {
        {u"txt銷貨日期", u"lbl銷貨日期", u"ln銷貨日期", u"Label44", u"Line25"},
        {u"txt銷貨單號", u"lbl銷貨單號", u"ln銷貨單號", u"Label7", u"Line9"},
        {u"Field2", u"lblld2", u"lnld2", u"Label42", u"Line11"},
        {u"txt紙品名稱", u"lbl紙品名稱", u"ln紙品名稱", u"Label5", u"Line22"},
        {u"txt基重", u"lbl基重", u"ln基重", u"Label45", u"Line26"},
        {u"txt規格", u"lbl規格", u"ln規格", u"Label46", u"Line27"},
        {u"txt數量", u"lbl數量", u"ln數量", u"Label3", u"Line20"},
        {u"txt單價", u"lbl單價", u"ln單價", u"Label8", u"Line15"},
        {u"txt金額", u"lbl金額", u"ln金額", u"Label35", u"Line16"},
        {u"txt令重1", u"lbl令重1", u"ln令重1", u"Label53", u"Line31"},
        {u"txt磅_折", u"lbl磅_折", u"ln磅_折", u"Label52", u"Line30"},
        {u"txt銷貨說明", u"lbl銷貨說明", u"ln銷貨說明", u"Label48", u"Line29"},
        {u"Field3", u"lblld3", u"lnld3", u"Label54", u"Line32"},
    };
    // The texts are compared, not the pointers, because equal literals in two tables need not
    // share one address.
    for (const HeadingNames& n : kNames)
        if (std::u16string_view(n.field) == field) return n;
    // A column added to lineColumns without an entry in this table ends here while the constructor
    // builds the header, before anything prints.
    throw std::logic_error("請款明細表: a line column without heading names");
}

QString amountText(double v) { return FormatGrouped(v, 0); }

// A cell's text (db::Row::text), trimmed; a stored text is not copied, any other value's text is
// kept in `keep`.
QStringView trimmedText(const db::Row& r, int column, QString& keep)
{
    const QVariant& v = r[column];
    // The view points into the row's own value, or into `keep` on the other path, so both the row
    // and `keep` must outlive it.
    if (v.typeId() == QMetaType::QString) return QStringView(*static_cast<const QString*>(v.constData())).trimmed();
    keep = r.text(column);
    return QStringView(keep).trimmed();
}

// A cell's text (db::Row::text), a stored text taken without conversion.
QString cellText(const db::Row& r, int column)
{
    const QVariant& v = r[column];
    if (v.typeId() == QMetaType::QString) return *static_cast<const QString*>(v.constData());
    return r.text(column);
}

// A line is a return only when its 單別, trimmed, is exactly 銷退; any other text counts as a sale.
// The answer sets the sign both in the printed line and in the footer sums, so the two agree.
bool isReturnLine(const db::Row& r, int kindColumn)
{
    QString keep;
    return trimmedText(r, kindColumn, keep) == u"銷退";
}

// Whether two lines have the same text in a column, both trimmed.
bool sameText(const db::Row& a, const db::Row& b, int column)
{
    // Two buffers are needed because both views are alive during the comparison; with one, the
    // second conversion would overwrite the text the first view points to.
    QString keepA, keepB;
    return trimmedText(a, column, keepA) == trimmedText(b, column, keepB);
}

} // namespace

// Needs the lines in the order of BillingStatementSelection: statements and documents are
// recognised by comparing neighbours, and the customer range is read off the first and last line.
// It also queries the database, for amounts and invoices, when there are lines.
BillingStatementReport::BillingStatementReport(const BillingStatementOptions& options, db::Rows lines)
    : report::Layout(StatementLayoutName(options.family, options.wide, options.compact), lit(u"請款明細表")),
      m_options(options)
{
    // The layout's own rows are the lines: kept once.
    setRows(std::move(lines));
    // `lines` has been moved from, so everything below reads the layout's own rows. With no lines,
    // the column search and both database reads are skipped.
    const db::Rows& rows = this->rows();
    if (!rows.empty()) {
        Columns& k = m_col;
        k.customer = col("客戶代號");
        k.month = col("請款年月");
        k.date = col("銷貨日期");
        k.number = col("銷貨單號");
        k.kind = col("單別");
        k.brand = col("廠牌");
        k.product = col("紙品名稱");
        k.basis = col("基重");
        k.length = col("長");
        k.width = col("寬");
        k.unit = col("單位");
        k.reams = col("令");
        k.sheets = col("張");
        k.price = col("單價");
        k.net = col("小計");
        k.tax = col("稅額");
        k.gross = col("合計");
        k.pricingUnit = col("計價單位");
        k.reamWeight = col("令重");
        k.listPrice = col("折扣前單價");
        k.poundPrice = col("磅價");
        k.discount = col("折扣");
        k.grain = col("絲向");
        k.reamSurcharge = col("令價加價");
        k.poundSurcharge = col("磅價加價");
        k.remark = col("銷貨說明");
        k.warehouse = col("廠商簡稱");
        k.cashDiscount = col("現金折扣");
        k.taxKind = col("稅率別");
        k.taxRate = col("發票稅率");
    }
    // Each line's statement (customer and billing month), numbered in the lines' order, and whether it
    // is the first of a run of one sales document within its statement.
    m_statement.reserve(size_t(rows.size()));
    m_startsDocument.reserve(size_t(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        // The first line has no neighbour and never counts as the same. Lines of customer A for
        // 09911, 09911 and 09912 get the numbers 0, 0, 1; a following line of customer B for 09912
        // gets 2, because both customer and month must match.
        const bool same = i > 0 && sameText(rows[i], rows[i - 1], m_col.customer) && sameText(rows[i], rows[i - 1], m_col.month);
        m_statement.push_back(i == 0 ? 0 : m_statement.back() + (same ? 0 : 1));
        // A new statement starts a document even when the number repeats. Within one statement the
        // numbers 001, 001, 002 give true, false, true.
        m_startsDocument.push_back(!same || !sameText(rows[i], rows[i - 1], m_col.number));
    }
    if (!rows.empty()) {
        // The lines are sorted by customer before month, so the earliest and latest month can
        // stand anywhere and all lines are scanned. Comparing as text works because a month is
        // five digits with the year first: 09912 sorts before 10001.
        QString first = rows.front().text(m_col.month).trimmed(), last;
        for (const db::Row& r : rows) {
            const QString month = r.text(m_col.month).trimmed();
            first = std::min(first, month);
            last = std::max(last, month);
        }
        const QString customerFrom = rows.front().text(m_col.customer), customerTo = rows[rows.size() - 1].text(m_col.customer);
        // The amounts are needed for months from `first` to `last`, each asking for what lies
        // before it. For a run from 09911 to 10001 the read therefore stops before 10001, and
        // everything before 09911 can be held as one sum.
        m_prior = PriorUnpaidAmounts::Read(db::conn(), customerFrom, customerTo, last, first);
        m_invoices = StatementInvoices::Read(db::conn(), customerFrom.trimmed(), customerTo.trimmed(), first, last);
    }
    defaultFont.family = lit(u"新細明體");
    defaultFont.size = 10;
    // This is where the last column of lineColumns ends: 10200 + 855 = 11055 in the base layouts,
    // 10560 + 690 or 10395 + 855 = 11250 in the others. Changing a last column means changing this
    // too, or the rules no longer end with the columns.
    const int rightEdge = (options.family == 2 || options.wide) ? 11250 : 11055;
    pageHeader().height = 0;
    pageFooter().height = 0;
    // The order in which groups are added gives them their numbers: 客戶代號 is 1, 請款年月, added by
    // buildHeader, is 2, and 銷貨單號 is 3. The groupFooter calls rely on these numbers, so the calls
    // here cannot change places.
    addGroupHeader(lit(u"客戶代號")).height = 0;
    buildHeader(rightEdge);
    addGroupHeader(lit(u"銷貨單號")).height = 0;
    buildLines(rightEdge);
    // Closes each sales document with a thin rule across the page.
    groupFooter(3).height = 15;
    groupFooter(3).addLine(lit(u"Line24"), 90, 0, rightEdge, 0);
    // The 令重／牌價 family keeps its footer's rules at the base width in every variant.
    buildFooter(options.family == 1 ? 11055 : rightEdge);
    groupFooter(1).height = 0;
}

// Clears what the header handlers remember. Without it a second run of the same layout could take
// the page count of its first statement from the run before.
void BillingStatementReport::reportStart()
{
    report::PageSetup& ps = pageSetup();
    ps.orientation = report::Orientation::Portrait;
    // 12240 by 7920 is the width of a Letter sheet and half its height, counted at 1440 units to
    // the inch.
    if (m_options.halfSheet) ps.setCustomPaper(12240, 7920);
    else ps.setPaper(report::Paper::Letter);
    ps.setMargins(400, 400, 400, 1400);
    m_customer.clear();
    m_month.clear();
    m_headedMonth.clear();
    m_firstPage = 0;
}

// Gives a column's position by name and throws when the selection lacks it. The constructor
// resolves every position once, so a missing column shows up before printing and the line handlers
// work with plain indexes.
int BillingStatementReport::col(const char* name) const
{
    const int i = int(rows().columns().indexOf(Utf8(name)));
    if (i < 0) throw db::Error(Utf8("請款明細 has no column %1").arg(Utf8(name)));
    return i;
}

report::Control& BillingStatementReport::footer(const char16_t* name)
{
    // Controls live as long as their section: each is looked up by name once.
    auto [it, added] = m_footerControls.try_emplace(name, nullptr);
    if (added) it->second = &groupFooter(2).control(lit(name));
    return *it->second;
}

// Compares the numbers assigned in the constructor, so the footer can step back through a long
// statement without comparing customer and month texts again.
bool BillingStatementReport::sameStatement(int a, int b) const
{
    return m_statement[size_t(a)] == m_statement[size_t(b)];
}

// Builds the heading of a statement, which starts a new page and is repeated on its following
// pages. Positions depend on the family and on `wide`; texts that change while printing are set by
// the two handlers at the end.
void BillingStatementReport::buildHeader(int rightEdge)
{
    const bool wide = m_options.wide;
    report::Section& h = addGroupHeader(lit(u"請款年月"));
    h.height = 2955;
    h.repeatOnEveryPage = true;
    h.newPage = report::NewPage::Before;
    const int family = m_options.family;
    // Keeps the company lines centred between the left edge and the right end of the rules: 90 +
    // 11160 = 11250 and 90 + 10965 = 11055.
    const int companyWidth = rightEdge == 11250 ? 11160 : 10965;
    h.addField(lit(u"txt公司名稱"), 90, 0, companyWidth, 570).setFont(lit(u"標楷體"), 22).setAlign(kC);
    h.addField(lit(u"txt公司地址"), 90, 570, companyWidth, 285).setAlign(kC);
    // The 令重／磅價 family's base header stands its right and middle columns a little further right.
    const bool shifted = family == 2 && !wide;
    const int titleLeft = wide ? 4500 : shifted ? 4455 : 4350, titleWidth = wide ? 2340 : 2430;
    // Only the first family boxes its title.
    if (family == 0) h.addBox(lit(u"Shape1"), titleLeft, 900, titleWidth, 540);
    h.addLabel(lit(u"Label1"), titleLeft, 900, titleWidth, 540, lit(u"請款明細表"))
        .setFont(lit(u"標楷體"), 18)
        .setAlign(kC);
    // Left and width are chosen together so that the right column ends at the page's right edge:
    // 10050 + 1200 and 9975 + 1275 both give 11250, and 9780 + 1275 gives 11055.
    const int rightLabel = wide ? 8985 : shifted ? 8910 : 8715, rightField = wide ? 10050 : shifted ? 9975 : 9780,
              rightWidth = wide ? 1200 : 1275;
    const int midLabel = wide ? 6120 : shifted ? 6015 : 5850, midField = wide ? 7200 : shifted ? 7095 : 6930,
              midWidth = wide ? 1800 : 1710;
    // The 令重／牌價 family's variants narrow the captions of the middle and right columns.
    const int sideCaption = family == 1 && (wide || m_options.compact) ? 1110 : 1170;
    const int addressWidth = wide && !(family == 1 && m_options.compact) ? 4950 : 4680;
    struct Item {
        const char16_t *name, *caption, *field;
        int left, top, width, height;
    };
    const Item items[] = {
        {u"Label10", u"客戶名稱：", nullptr, 90, 1650, 1170, 270},
        {u"txt客戶代號", nullptr, u"客戶代號", 1170, 1650, 915, 270},
        {u"Label17", u"[", nullptr, 2115, 1650, 180, 270},
        {u"txt客戶全銜", nullptr, u"客戶全銜", 2340, 1620, wide ? 6120 : 5820, 345},
        {u"Label18", u"]", nullptr, wide ? 8460 : 8175, 1650, 180, 270},
        {u"lbl請款年月", u"請款年月：", nullptr, rightLabel, 1650, sideCaption, 285},
        {u"txt請款月", nullptr, nullptr, rightField, 1650, rightWidth, 285},
        {u"Label14", u"通訊地址：", nullptr, 90, 1965, 1170, 270},
        {u"txt通訊地址", nullptr, u"通訊地址", 1170, 1965, addressWidth, 270},
        {u"Label23", u"統一編號：", nullptr, midLabel, 1965, sideCaption, 270},
        {u"txt統一編號", nullptr, u"統一編號", midField, 1965, midWidth, 270},
        {u"Label29", u"頁　　次：", nullptr, rightLabel, 1965, sideCaption, 285},
        {u"txt頁次", nullptr, nullptr, rightField, 1965, rightWidth, 285},
        {u"Label33", u"聯  絡  人：", nullptr, 90, 2280, 1170, 270},
        {u"txt聯絡人", nullptr, u"聯絡人", 1170, 2280, wide ? 1800 : 1530, 270},
        {u"Label15", u"聯絡電話：", nullptr, wide ? 2970 : 2700, 2280, sideCaption, 270},
        {u"txt電話1", nullptr, u"電話1", wide ? 4050 : 3780, 2280, 2070, 270},
        {u"Label16", u"傳真號碼：", nullptr, midLabel, 2280, sideCaption, 270},
        {u"txt傳真號碼", nullptr, u"傳真號碼", midField, 2280, midWidth, 270},
        {u"Label49", u"業務人員：", nullptr, rightLabel, 2280, sideCaption, 285},
        {u"txt業務員名稱", nullptr, u"業務員名稱", rightField, 2280, rightWidth, 285},
    };
    for (const Item& i : items) {
        // An entry with a caption becomes a label, any other a field. The fields without a source
        // column, txt請款月 and txt頁次, get their text from the handlers below.
        report::Control& c = i.caption ? h.addLabel(lit(i.name), i.left, i.top, i.width, i.height, lit(i.caption))
                                       : h.addField(lit(i.name), i.left, i.top, i.width, i.height,
                                                    i.field ? lit(i.field) : QString());
        c.font.size = c.name == u"txt客戶全銜" ? 14 : 11;
    }
    h.addLine(lit(u"Line23"), 90, 2610, rightEdge, 2610, 3);
    for (const LineColumn& col : lineColumns(m_options.family, wide)) {
        const HeadingNames& names = headingNames(col.field);
        h.addLabel(lit(family == 0 ? names.label : names.weightLabel), col.left, 2655, col.width, 285, lit(col.heading))
            .setAlign(kC)
            .font.size = family == 0 ? 10 : 8;
        h.addLine(lit(family == 0 ? names.line : names.weightLine), col.left, 2940, col.left + col.width, 2940);
    }
    // The header prints on every page: its controls are looked up once, the company's texts set once.
    h.control(lit(u"txt公司名稱")).text = m_options.sheet.companyName;
    h.control(lit(u"txt公司地址")).text = m_options.sheet.companyAddress + lit(u"　TEL：") + m_options.sheet.companyPhone +
                                       lit(u"　FAX：") + m_options.sheet.companyFax;
    // With a sales-date range the billing month is not what the run was chosen by, so caption and
    // month are both left out.
    h.control(lit(u"lbl請款年月")).visible = !m_options.bySalesDate;
    report::Control& monthText = h.control(lit(u"txt請款月"));
    monthText.visible = !m_options.bySalesDate;
    h.onFormat = [this, &monthText] {
        // Written again only when the month changes: the heading prints on every page.
        const QString month = record().text(m_col.month).trimmed();
        if (month == m_headedMonth && !monthText.text.isEmpty()) return;
        m_headedMonth = month;
        // The first three digits are the year and the next two the month; converting them to
        // numbers drops leading zeros, so 09901 prints as 99年1月.
        monthText.text = lit(u"%1年%2月").arg(int(db::jetVal(month.left(3)))).arg(int(db::jetVal(month.mid(3, 2))));
    };
    // Pages count per statement; the page is known only when the header is placed.
    h.onBeforePrint = [this, &page = h.control(lit(u"txt頁次"))] {
        const db::Row& r = record();
        const QString customer = r.text(m_col.customer).trimmed(), month = r.text(m_col.month).trimmed();
        // A change of customer or month marks the first page of a statement; the zero left by
        // reportStart covers the first heading of a run. A statement starting on page 4 keeps 4,
        // so its next page prints 5 - 4 + 1 = 2.
        if (customer != m_customer || month != m_month || m_firstPage == 0) {
            m_customer = customer;
            m_month = month;
            m_firstPage = pageNumber();
        }
        page.text = QString::number(pageNumber() - m_firstPage + 1);
    };
}

void BillingStatementReport::buildLines(int)
{
    report::Section& d = detail();
    // Reduced spacing makes the row exactly as high as its 285 high fields; otherwise 45 is left
    // above them and 30 below.
    const int top = m_options.compact ? 0 : 45;
    d.height = m_options.compact ? 285 : 360;
    for (const LineColumn& col : lineColumns(m_options.family, m_options.wide))
        d.addField(lit(col.field), col.left, top, col.width, 285).setAlign(col.align).font.size = m_options.family == 0 ? 10 : 9;
    // The other families' largest amounts fit their column only a size smaller (two sizes in the narrow one of family 2).
    if (m_options.family != 0) d.control(lit(u"txt金額")).font.size = m_options.family == 2 ? 7 : 8;
    // A full short name fits the narrowed last column of the wide layouts only a size smaller.
    if (m_options.family == 0 && m_options.wide) d.control(lit(u"Field3")).font.size = 9;
    // The pointers are taken after all fields have been added and save formatLine a search by name
    // for every cell.
    LineControls& t = m_lineText;
    t.date = &d.control(lit(u"txt銷貨日期"));
    t.number = &d.control(lit(u"txt銷貨單號"));
    t.brand = &d.control(lit(u"Field2"));
    t.product = &d.control(lit(u"txt紙品名稱"));
    t.basis = &d.control(lit(u"txt基重"));
    t.size = &d.control(lit(u"txt規格"));
    t.quantity = &d.control(lit(u"txt數量"));
    t.price = &d.control(lit(u"txt單價"));
    t.amount = &d.control(lit(u"txt金額"));
    // Stays unset in the other families; formatLine uses it only in its own family 2 branch, and
    // the two conditions must stay alike.
    if (m_options.family == 2) t.weightOrList = &d.control(lit(u"txt令重1"));
    t.poundOrDiscount = &d.control(lit(u"txt磅_折"));
    t.remark = &d.control(lit(u"txt銷貨說明"));
    t.warehouse = &d.control(lit(u"Field3"));
    d.onFormat = [this] { formatLine(); };
}

// Fills the detail controls from the current record. The same controls serve every line, so each
// visible text has to be written again each time or it would show the previous line's value.
void BillingStatementReport::formatLine()
{
    const int i = recordIndex();
    const db::Row& r = record();
    const Columns& k = m_col;
    const LineControls& t = m_lineText;
    // Number and date only on the first line of a run of one sales document within a statement.
    const bool first = m_startsDocument[size_t(i)];
    t.number->visible = first;
    t.date->visible = first;
    const bool isReturn = isReturnLine(r, k.kind);
    // The minus goes in front of the finished text, after rounding and grouping: a return of 1,200
    // prints as -1,200. Price and amount get it, the quantity does not.
    const auto withSign = [isReturn](QString text) {
        if (isReturn) text.prepend(u'-');
        return text;
    };
    if (first) {
        t.date->text = StatementDateText(cellText(r, k.date));
        t.number->text = StatementDocumentLabel(cellText(r, k.number), isReturn);
    }
    t.brand->text = cellText(r, k.brand);
    t.product->text = cellText(r, k.product);
    t.basis->text = StatementFixedText(r[k.basis], 2);
    t.size->text = StatementSizeText(r[k.length], r[k.width]);
    t.quantity->text = StatementQuantityText(cellText(r, k.unit), r[k.reams], r[k.sheets], m_options.inReams);
    t.price->text = withSign(StatementPriceText(r[k.price]));
    t.amount->text = withSign(StatementAmountText(r[k.net]));
    const QString unit = cellText(r, k.pricingUnit);
    if (m_options.family == 2) {
        t.weightOrList->text = StatementWeightOrListPrice(unit, r[k.reamWeight], r[k.listPrice], gReamWeightFormat);
        t.poundOrDiscount->text = StatementPoundOrDiscount(unit, r[k.poundPrice], r[k.discount]);
    } else if (m_options.family == 1) {
        t.poundOrDiscount->text = StatementWeightOrListPrice(unit, r[k.reamWeight], r[k.listPrice], gReamWeightFormat);
    } else {
        t.poundOrDiscount->text = StatementPoundOrDiscount(unit, r[k.poundPrice], r[k.discount]);
    }
    t.remark->text = StatementRemarkText(cellText(r, k.grain), cellText(r, k.reamSurcharge), cellText(r, k.poundSurcharge), cellText(r, k.remark));
    t.warehouse->text = cellText(r, k.warehouse);
}

// Places the statement's footer at full height, with the discount row and all three remarks;
// formatFooter takes away what a statement does not use. `rightEdge` moves only the two rules.
void BillingStatementReport::buildFooter(int rightEdge)
{
    report::Section& f = groupFooter(2);
    f.height = 2415;
    auto label = [&f](const char16_t* name, const char16_t* caption, int left, int top, int width, int height) {
        f.addLabel(lit(name), left, top, width, height, lit(caption)).font.size = 11;
    };
    auto amount = [&f](const char16_t* name, int left, int top, int width, bool bold = false) {
        f.addField(lit(name), left, top, width, 315).setFont(lit(u"新細明體"), 12, bold).setAlign(kR);
    };
    f.addLine(lit(u"Line8"), 90, 0, rightEdge, 0, 2);
    label(u"Label19", u"銷貨合計：", 90, 75, 1140, 285);
    amount(u"txt合計", 1215, 60, 1365);
    label(u"lbl現金折扣", u"現金折扣：", 4455, 75, 1140, 285);
    amount(u"txt現金折扣1", 5595, 60, 1185);
    f.addField(lit(u"txt現金折扣2"), 6840, 60, 1200, 315).setFont(lit(u"新細明體"), 12);
    label(u"lbl稅前總額", u"稅前總額：", 8565, 75, 1140, 285);
    amount(u"txt合計1", 9690, 60, 1365);
    label(u"lbl稅額", u"稅　　額：", 4455, 435, 1140, 285);
    amount(u"txt稅額", 5595, 420, 1365);
    label(u"lbl總計", u"本期合計：", 8565, 435, 1140, 285);
    amount(u"txt總計", 9690, 420, 1365, true);
    label(u"lbl收款方式", u"收款方式：", 90, 810, 1140, 270);
    // This field is bound to its column; the other value fields of the footer have no source and
    // are written by formatFooter.
    f.addField(lit(u"txt收款方式"), 1215, 810, 2250, 270, lit(u"收款方式")).font.size = 11;
    label(u"lbl前期未收", u"前期未收：", 4455, 795, 1140, 285);
    amount(u"Txt前期未收", 5595, 780, 1365);
    label(u"lbl應收總計", u"應收總計：", 8565, 795, 1140, 285);
    amount(u"Txt應收總計", 9690, 780, 1365, true);
    f.addLine(lit(u"lne底線"), 90, 1185, rightEdge, 1185, 3);
    label(u"lbl發票號碼", u"發　　票：", 90, 1260, 1260, 270);
    f.addField(lit(u"txt發票號碼"), 1170, 1260, 9885, 270).font.size = 11;
    // The remarks stand 270 apart at 1590, 1860 and 2130, the same step by which formatFooter
    // shortens the footer for each unused one at the end.
    for (int k = 0; k < 3; ++k) f.addField(lit(kRemarkNames[k]), 90, 1590 + 270 * k, 10965, 270).font.size = 11;
    // Must follow the last control added: formatFooter reads these tops by control index, and a
    // control added later would have no entry.
    for (const report::Control& c : f.controls()) m_designTop.push_back(c.top);
    f.onFormat = [this] { formatFooter(); };
}

void BillingStatementReport::formatFooter()
{
    report::Section& f = groupFooter(2);
    // The same controls serve every statement, so the changes made for the previous one are undone
    // first. Otherwise each statement without a discount row would push the lower controls up by
    // another 360.
    for (size_t i = 0; i < f.controls().size(); ++i) {
        f.controls()[i].top = m_designTop[i];
        f.controls()[i].visible = true;
    }
    const int last = recordIndex();
    // The search only goes backwards, so it relies on the current record being the statement's
    // last line when the footer is formatted.
    int first = last;
    while (first > 0 && sameStatement(first - 1, last)) --first;
    double net = 0, tax = 0, gross = 0;
    const Columns& k = m_col;
    for (int i = first; i <= last; ++i) {
        const db::Row& r = rows()[i];
        // Returns are subtracted from all three sums: a sale of 1000 and a return of 200 leave
        // 800.
        const double sign = isReturnLine(r, k.kind) ? -1 : 1;
        net += sign * r.number(k.net);
        tax += sign * r.number(k.tax);
        gross += sign * r.number(k.gross);
    }
    const db::Row& r = rows()[last];
    // Cash discount, tax kind and tax rate are taken from the statement's last line and applied to
    // the sums as a whole.
    const StatementTotals t = ComputeStatementTotals(net, tax, gross, r.text(k.cashDiscount), r.text(k.taxKind),
                                                     r.text(k.taxRate), m_options.byMultiply);
    auto set = [this](const char16_t* name, const QString& text) { footer(name).text = text; };
    int height = 2415;
    set(u"txt合計", amountText(t.sales));
    if (t.discountShown) {
        set(u"txt現金折扣1", amountText(t.discount));
        set(u"txt現金折扣2", t.discountRate);
    } else {
        for (const char16_t* hidden : {u"lbl現金折扣", u"txt現金折扣1", u"txt現金折扣2", u"lbl稅前總額", u"txt合計1"})
            footer(hidden).visible = false;
        // 360 is the distance between the first two rows: the tax caption moves from 435 to 75,
        // level with 銷貨合計, and 本期合計 takes the place of the hidden 稅前總額.
        for (const char16_t* moved : kFooterBelowFirstRow) footer(moved).top -= 360;
        height -= 360;
    }
    set(u"txt合計1", amountText(t.net));
    set(u"txt稅額", amountText(t.tax));
    set(u"txt總計", amountText(t.gross));
    const QString customer = r.text(k.customer).trimmed(), month = r.text(k.month).trimmed();
    const double prior = m_prior.before(customer, month);
    set(u"Txt前期未收", amountText(prior));
    set(u"Txt應收總計", amountText(prior + t.gross));
    // The amounts are written either way and only hidden when the option is off; the row keeps its
    // space, so the height does not change.
    for (const char16_t* hidden : {u"lbl前期未收", u"Txt前期未收", u"lbl應收總計", u"Txt應收總計"})
        footer(hidden).visible = m_options.priorUnpaid;
    set(u"txt發票號碼", m_invoices.text(customer, month));
    const QString remarks[3] = {m_options.sheet.remark1, m_options.sheet.remark2, m_options.sheet.remark3};
    for (int k = 0; k < 3; ++k) footer(kRemarkNames[k]).text = remarks[k];
    // Only blank remarks at the end shorten the footer; a blank one above a filled one keeps its
    // space. With no discount row and just the first remark, the height is 2415 - 360 - 2 * 270 =
    // 1515.
    for (int k = 2; k >= 0 && remarks[k].trimmed().isEmpty(); --k) height -= 270;
    f.height = height;
}
