/*
 * Turns sorted statement lines into pages of positioned texts, rules and boxes, keeping one
 * running vertical position instead of measuring anything. LayStatementsByHand first indexes the
 * open amounts and the invoices, then walks the lines group by group, summing each group while it
 * draws. Small helpers turn cells into texts and numbers; Pages holds the finished pages and the
 * position y that the bands share. Lines, document rules and footers ask for room before they are
 * drawn, and y moves on only after a band's items are placed.
 */
#include "HandStatements.h"
#include "HandWorkbook.h"
#include <algorithm>
#include <charconv>
#include <cmath>

namespace bench {

namespace {

// The columns of the hand-written side's lines.
enum Col {
    // Zero-based positions in a line's row, so they must follow the column order of the rows
    // passed in. Positions 0 and 1 are not read here; a row has to reach at least position 36.
    kMonth = 2, kCustomer = 3, kFullName = 4, kSalesDate = 5, kSalesNumber = 6, kKind = 7, kProduct = 8, kBrand = 9, kBasis = 10,
    kLength = 11, kWidth = 12, kReamWeight = 13, kReams = 14, kSheets = 15, kUnit = 16, kPricingUnit = 17, kListPrice = 18,
    kPrice = 19, kPoundPrice = 20, kDiscount = 21, kReamSurcharge = 22, kPoundSurcharge = 23, kGrain = 24, kNet = 25, kTax = 26,
    kGross = 27, kRemark = 28, kWarehouse = 29, kSalesman = 30, kAddress = 31, kPhone = 32, kFax = 33, kContact = 34, kTaxId = 35,
    kPayment = 36
};

// A cell's text (a number by its shortest text), trimmed.
QString text(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) return static_cast<const QString*>(v.constData())->trimmed();
    if (v.isNull()) return {};
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 comes out as 0.3, and 250.0
    // as 250.
    return QString::number(v.toDouble(), 'g', 15);
}

// Whether two cells hold the same text (both stored texts, as a statement's keys are).
bool same(const QVariant& a, const QVariant& b)
{
    // Comparing views trims without allocating, which counts because the grouping loop comes here
    // for every line. Mixed types fall through to their texts, so the string "12" equals the
    // number 12.0.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return QStringView(*static_cast<const QString*>(a.constData())).trimmed() ==
               QStringView(*static_cast<const QString*>(b.constData())).trimmed();
    return text(a) == text(b);
}

// A cell as a number, with null counted as 0, so that the sums can add it without a test of their
// own.
double number(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double) return *static_cast<const double*>(v.constData());
    return v.isNull() ? 0 : v.toDouble();
}

// The number with `decimals` decimals, its whole digits grouped by three when `grouping`.
QString digits(double d, int decimals, bool grouping)
{
    // The largest double has 309 whole digits, so s holds it with a sign, a point and the few
    // decimals asked for here, and out has space for its 102 commas as well. A text that doesn't
    // fit s is returned ungrouped.
    char s[400], out[560];
    const auto r = std::to_chars(s, s + sizeof s, d, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return QString::number(d, 'f', decimals);
    const char* p = s;
    char* o = out;
    if (*p == '-') *o++ = *p++;
    // With 0 decimals there is no point and find returns the end, so all digits count as whole and
    // the copy after the loop adds nothing.
    const char* const dot = std::find(p, static_cast<const char*>(r.ptr), '.');
    const auto whole = dot - p;
    for (auto i = 0; i < whole; ++i) {
        // A comma goes before a digit when a multiple of three digits is left: 1234567 has whole =
        // 7, so commas come at i = 1 and i = 4 and give 1,234,567. Testing i > 0 keeps 123456 from
        // starting with one.
        if (grouping && i > 0 && (whole - i) % 3 == 0) *o++ = ',';
        *o++ = p[i];
    }
    o = std::copy(dot, static_cast<const char*>(r.ptr), o);
    return QString::fromLatin1(out, o - out);
}

QString fixed(double d, int decimals) { return digits(d, decimals, false); }
QString grouped(double d, int decimals) { return digits(d, decimals, true); }
// Unlike grouped, this shows as many decimals as the value has: 1250.5 gives 1,250.5 and 1250
// gives 1,250.
QString amount(double d) { return QString::fromStdString(GroupedDigits(d)); }

// Twips of the letter page, its margins, and the heights of the statement's bands.
constexpr double kLeft = 400, kTop = 400, kBottom = 15840 - 1400, kHeading = 2955, kLine = 285, kRule = 15;

// One fixed text box of the page heading, in twips from the left margin and the heading's top.
struct Place {
    const char* name;
    int left, top, width, height;
};

// One column of the statement's lines: the item names of its cell, its caption and the short rule
// below the caption, then the caption's text and its place. The order of kColumns is also the
// order of texts[] in LayStatementsByHand, so the two must change together.
struct LineColumn {
    const char *field, *label, *rule, *heading;
    int left, width;
    Qt::Alignment align;
};
constexpr Qt::Alignment kL = Qt::AlignLeft | Qt::AlignTop, kC = Qt::AlignHCenter | Qt::AlignTop, kR = Qt::AlignRight | Qt::AlignTop;
// Each column ends 15 or 30 twips before the next begins, as 90 + 450 = 540 and then 555, and the
// last ends at 11250, where the long rules end. Widening one means moving those to its right.
const LineColumn kColumns[] = {
    {"txt銷貨日期", "lbl銷貨日期", "ln銷貨日期", "日期", 90, 450, kC},
    {"txt銷貨單號", "lbl銷貨單號", "ln銷貨單號", "銷  貨  單", 555, 945, kL},
    {"Field2", "lblld2", "lnld2", "廠 牌", 1515, 645, kC},
    {"txt紙品名稱", "lbl紙品名稱", "ln紙品名稱", "紙 品 名 稱", 2175, 1230, kL},
    {"txt基重", "lbl基重", "ln基重", "基 重", 3420, 570, kR},
    {"txt規格", "lbl規格", "ln規格", "規        格", 4005, 975, kC},
    {"txt數量", "lbl數量", "ln數量", "數        量", 4995, 1020, kR},
    {"txt單價", "lbl單價", "ln單價", "單   價", 6030, 795, kR},
    {"txt金額", "lbl金額", "ln金額", "金  額", 6840, 660, kR},
    {"txt令重1", "lbl令重1", "ln令重1", "令重/牌", 7515, 720, kR},
    {"txt磅_折", "lbl磅_折", "ln磅_折", "磅/折", 8250, 570, kR},
    {"txt銷貨說明", "lbl銷貨說明", "ln銷貨說明", "說            明", 8850, 1680, kL},
    {"Field3", "lblld3", "lnld3", "送貨地", 10560, 690, kL},
};

// The names and captions of the line columns, made once.
struct ColumnTexts {
    QString field, label, rule, heading;
};
const std::vector<ColumnTexts>& columnTexts()
{
    // Decoded from UTF-8 on the first call and then kept, so drawing a cell needs no conversion.
    // The entries are read with the same index as kColumns.
    static const std::vector<ColumnTexts> texts = [] {
        std::vector<ColumnTexts> t;
        for (const LineColumn& c : kColumns)
            t.push_back({QString::fromUtf8(c.field), QString::fromUtf8(c.label), QString::fromUtf8(c.rule), QString::fromUtf8(c.heading)});
        return t;
    }();
    return texts;
}

// The pages being built and the writing position. Callers give offsets within a band, which are
// added to kLeft and y. Both methods add to the last page, so one must exist before either is
// called.
class Pages {
public:
    std::vector<report::Page> pages;
    double y = 0;   // where the next band begins

    void text(const QString& name, const QString& section, double left, double top, int width, int height, const QString& t,
              const report::Font& font, Qt::Alignment align = kL)
    {
        if (t.isEmpty()) return;
        pages.back().items.emplace_back(report::Item::Kind::Text, name, section, QRectF(kLeft + left, y + top, width, height), QLineF(), t,
                                        font, align, false, QColor(Qt::black), QColor());
    }
    void rule(const QString& name, const QString& section, double x1, double top, double x2, double weight)
    {
        const QLineF l(kLeft + x1, y + top, kLeft + x2, y + top);
        // The weight is scaled by 15, so 3 becomes 45; the box in the heading passes its 15.0
        // directly.
        pages.back().items.emplace_back(report::Item::Kind::Line, name, section, QRectF(l.p1(), l.p2()).normalized(), l, QString(),
                                        report::Font(), Qt::Alignment(), false, QColor(Qt::black), QColor(), weight * 15);
    }
};

} // namespace

// The lines of one customer and month must come in one unbroken run, since a statement ends where
// either key changes; a run split in two would print as two statements. No lines give no pages.
std::vector<report::Page> LayStatementsByHand(const RawDb::Cells& lines, const HandStatementSheet& sheet, const RawDb::Cells& prior,
                                              const RawDb::Cells& invoices)
{
    // Each customer's open amounts by month; each customer and month's first invoice.
    std::map<QString, std::vector<std::pair<QString, double>>> open;
    for (const auto& r : prior) open[text(r[0])].emplace_back(text(r[1]), number(r[2]));
    std::map<std::pair<QString, QString>, QString> invoiceText;
    // try_emplace leaves an existing key alone, so the first row in the given order wins and
    // further invoices of that customer and month are dropped.
    for (const auto& r : invoices) invoiceText.try_emplace({text(r[0]), text(r[1])}, text(r[2]) + QStringLiteral("  ") + text(r[3]));

    const QString heading = QStringLiteral("GroupHeader3"), detail = QStringLiteral("Detail"), footer = QStringLiteral("GroupFooter2"),
                  documentFooter = QStringLiteral("GroupFooter3");
    const report::Font plain{QStringLiteral("新細明體"), 10}, small{QStringLiteral("新細明體"), 8}, line{QStringLiteral("新細明體"), 9},
        amountFont{QStringLiteral("新細明體"), 7}, eleven{QStringLiteral("新細明體"), 11}, twelve{QStringLiteral("新細明體"), 12},
        bold{QStringLiteral("新細明體"), 12, true}, nine{QStringLiteral("新細明體"), 9}, fourteen{QStringLiteral("新細明體"), 14};
    const std::vector<ColumnTexts>& names = columnTexts();
    const QString address = sheet.address + QStringLiteral("　TEL：") + sheet.phone + QStringLiteral("　FAX：") + sheet.fax;
    Pages out;
    int page = 0;
    // A page of the statement whose line is `r`: the heading with the customer's block and the columns' captions.
    const auto newPage = [&](const std::vector<QVariant>& r) {
        out.pages.emplace_back();
        out.pages.back().number = int(out.pages.size());
        out.pages.back().items.reserve(200);
        out.y = kTop;
        // This count restarts with each statement and is what the heading prints, while the page's
        // own number runs on over all statements.
        ++page;
        out.text(QStringLiteral("txt公司名稱"), heading, 90, 0, 11160, 570, sheet.company, {QStringLiteral("標楷體"), 22}, kC);
        out.text(QStringLiteral("txt公司地址"), heading, 90, 570, 11160, 285, address, plain, kC);
        out.pages.back().items.emplace_back(report::Item::Kind::Box, QStringLiteral("Shape1"), heading, QRectF(kLeft + 4500, out.y + 900, 2340, 540),
                                            QLineF(), QString(), report::Font(), Qt::Alignment(), false, QColor(Qt::black), QColor(), 15.0);
        out.text(QStringLiteral("Label1"), heading, 4500, 900, 2340, 540, QStringLiteral("請款明細表"), {QStringLiteral("標楷體"), 18}, kC);
        const QString month = text(r[kMonth]);
        // These entries match places below by index, so one added here needs its partner there.
        // The month is cut into three digits of year and two of month, and toInt() drops leading
        // zeros: 11305 prints as 113年5月.
        const QString fields[] = {QStringLiteral("客戶名稱："), text(r[kCustomer]), QStringLiteral("["), text(r[kFullName]), QStringLiteral("]"),
                                  QStringLiteral("請款年月："),
                                  QStringLiteral("%1年%2月").arg(month.left(3).toInt()).arg(month.mid(3, 2).toInt()),
                                  QStringLiteral("通訊地址："), text(r[kAddress]), QStringLiteral("統一編號："), text(r[kTaxId]),
                                  QStringLiteral("頁　　次："), QString::number(page), QStringLiteral("聯  絡  人："), text(r[kContact]),
                                  QStringLiteral("聯絡電話："), text(r[kPhone]), QStringLiteral("傳真號碼："), text(r[kFax]),
                                  QStringLiteral("業務人員："), text(r[kSalesman])};
        static const Place places[] = {
            {"Label10", 90, 1650, 1170, 270},       {"txt客戶代號", 1170, 1650, 915, 270},  {"Label17", 2115, 1650, 180, 270},
            {"txt客戶全銜", 2340, 1620, 6120, 345}, {"Label18", 8460, 1650, 180, 270},       {"lbl請款年月", 8985, 1650, 1170, 285},
            {"txt請款月", 10050, 1650, 1200, 285},  {"Label14", 90, 1965, 1170, 270},        {"txt通訊地址", 1170, 1965, 4950, 270},
            {"Label23", 6120, 1965, 1170, 270},      {"txt統一編號", 7200, 1965, 1800, 270}, {"Label29", 8985, 1965, 1170, 285},
            {"txt頁次", 10050, 1965, 1200, 285},     {"Label33", 90, 2280, 1170, 270},        {"txt聯絡人", 1170, 2280, 1800, 270},
            {"Label15", 2970, 2280, 1170, 270},      {"txt電話1", 4050, 2280, 2070, 270},     {"Label16", 6120, 2280, 1170, 270},
            {"txt傳真號碼", 7200, 2280, 1800, 270}, {"Label49", 8985, 2280, 1170, 285},      {"txt業務員名稱", 10050, 2280, 1200, 285}};
        static const std::vector<QString> placeNames = [] {
            std::vector<QString> n;
            for (const Place& p : places) n.push_back(QString::fromUtf8(p.name));
            return n;
        }();
        for (size_t i = 0; i < std::size(places); ++i) {
            const Place& p = places[i];
            out.text(placeNames[i], heading, p.left, p.top, p.width, p.height, fields[i], i == 3 ? fourteen : i == 1 ? nine : eleven);
        }
        out.rule(QStringLiteral("Line23"), heading, 90, 2610, 11250, 3);
        for (size_t k = 0; k < std::size(kColumns); ++k) {
            const LineColumn& c = kColumns[k];
            out.text(names[k].label, heading, c.left, 2655, c.width, 285, names[k].heading, small, kC);
            out.rule(names[k].rule, heading, c.left, 2940, c.left + c.width, 1);
        }
        // Moved last, because the items above are placed from the page's top. Lines then start at
        // 400 + 2955 = 3355.
        out.y += kHeading;
    };
    // Starts a page when a band of this height would cross the bottom at 14440. Lines of 285 alone
    // fit 38 times: the 38th ends at 14185, and a 39th would end at 14470. A band that ends
    // exactly at the bottom still fits.
    const auto room = [&](double height, const std::vector<QVariant>& r) {
        if (out.y + height > kBottom) newPage(r);
    };

    for (size_t first = 0; first < lines.size();) {
        // One statement: the lines of one customer and billing month.
        size_t end = first + 1;
        while (end < lines.size() && same(lines[end][kCustomer], lines[first][kCustomer]) && same(lines[end][kMonth], lines[first][kMonth]))
            ++end;
        page = 0;
        newPage(lines[first]);
        double net = 0, tax = 0, gross = 0;
        for (size_t i = first; i < end; ++i) {
            const std::vector<QVariant>& r = lines[i];
            room(kLine, r);
            // Testing i == first before the rest keeps lines[i - 1] inside the statement. A
            // document that runs over a page break doesn't get its date and number again.
            const bool startsDocument = i == first || !same(r[kSalesNumber], lines[i - 1][kSalesNumber]);
            const bool isReturn = text(r[kKind]) == QStringLiteral("銷退");
            const double sign = isReturn ? -1 : 1;
            // A return counts against the sums: a sale of 1000 and a return of 200 leave 800. The
            // cells are added unrounded, not as printed.
            net += sign * number(r[kNet]);
            tax += sign * number(r[kTax]);
            gross += sign * number(r[kGross]);
            QString texts[13];
            if (startsDocument) {
                const QString date = text(r[kSalesDate]), no = text(r[kSalesNumber]);
                // The last four characters of the date are month and day, so 1130507 gives 05/07.
                texts[0] = date.mid(date.size() - 4, 2) + QLatin1Char('/') + date.right(2);
                // Only the first and last three characters of the number are shown: 113050012
                // gives 113-012.
                texts[1] = no.left(3) + QLatin1Char('-') + no.right(3) + (isReturn ? QStringLiteral(" 退") : QStringLiteral(" 銷"));
            }
            texts[2] = text(r[kBrand]);
            texts[3] = text(r[kProduct]);
            texts[4] = fixed(number(r[kBasis]), 2);
            texts[5] = fixed(number(r[kLength]), 2) + QLatin1Char('*') + fixed(number(r[kWidth]), 2);
            const QString unit = text(r[kUnit]);
            // With 0 reams only the sheets are shown, 1250 as 1,250張; 2 reams and 250 sheets give
            // 2令250張. Other units follow the sheets cell. A return puts no minus here, only on the
            // price and the net amount.
            texts[6] = unit == QStringLiteral("令") || unit == QStringLiteral("張")
                           ? (number(r[kReams]) == 0 ? amount(number(r[kSheets])) + QStringLiteral("張")
                                                     : text(r[kReams]) + QStringLiteral("令") + text(r[kSheets]) + QStringLiteral("張"))
                           : amount(number(r[kSheets])) + unit;
            const QString minus = isReturn ? QStringLiteral("-") : QString();
            // A null price leaves the cell blank, while a stored 0 on a sale prints as 0.0.
            texts[7] = r[kPrice].isNull() ? QString() : minus + grouped(number(r[kPrice]), 1);
            texts[8] = minus + amount(number(r[kNet]));
            const QString pricing = text(r[kPricingUnit]);
            // Columns 9 and 10 depend on the pricing unit: ream weight and pound price for 磅, list
            // price and discount for 令 and 張, blank for other units.
            if (pricing == QStringLiteral("磅")) {
                // The test rounds to the two decimals that get printed, so 0.004 leaves the cell
                // blank instead of showing 0.00.
                if (const double w = number(r[kReamWeight]); std::round(w * 100) != 0) texts[9] = fixed(w, 2);
                if (const double p = number(r[kPoundPrice]); p != 0) texts[10] = amount(p);
            } else if (pricing == QStringLiteral("令") || pricing == QStringLiteral("張")) {
                if (const double l = number(r[kListPrice]); l != 0) texts[9] = fixed(l, 2);
                if (const double d = number(r[kDiscount]); d != 0) texts[10] = text(r[kDiscount]) + QStringLiteral(" ％");
            }
            QString mark = text(r[kGrain]).left(1);
            if (!text(r[kReamSurcharge]).isEmpty() || !text(r[kPoundSurcharge]).isEmpty()) mark += QStringLiteral("裁");
            // The grain's first character and 裁 share one pair of brackets before the remark; with
            // neither, the remark stands alone.
            texts[11] = mark.isEmpty() ? text(r[kRemark]) : QStringLiteral("(") + mark + QStringLiteral(")") + text(r[kRemark]);
            texts[12] = text(r[kWarehouse]);
            for (size_t k = 0; k < std::size(kColumns); ++k) {
                const LineColumn& c = kColumns[k];
                out.text(names[k].field, detail, c.left, 0, c.width, 285, texts[k], k == 8 ? amountFont : line, c.align);
            }
            out.y += kLine;
            // The rule under a sales document's lines.
            if (i + 1 == end || !same(lines[i + 1][kSalesNumber], r[kSalesNumber])) {
                room(kRule, r);
                out.rule(QStringLiteral("Line24"), documentFooter, 90, 0, 11250, 1);
                out.y += kRule;
            }
        }
        // The footer: the lines' sums, the earlier open amount, the invoice and the remarks.
        const std::vector<QVariant>& r = lines[end - 1];
        const QString customer = text(r[kCustomer]), month = text(r[kMonth]);
        // Months are compared as texts, which follows time as long as they have the same width, as
        // in 11212 < 11301. The statement's own month and later ones stay out.
        double before = 0;
        if (const auto it = open.find(customer); it != open.end())
            for (const auto& [m, owed] : it->second)
                if (m < month) before += owed;
        double height = 2415 - 360;
        // Only empty remarks at the end shorten the footer, each by 270: with just the first
        // filled the height is 2055 - 540 = 1515. An empty one before a filled one keeps its
        // space, since the remarks are placed by index.
        for (int k = 2; k >= 0 && sheet.remarks[k].isEmpty(); --k) height -= 270;
        // The footer is kept whole; if it doesn't fit, it moves to a further page of the same
        // statement.
        room(height, r);
        out.rule(QStringLiteral("Line8"), footer, 90, 0, 11250, 2);
        out.text(QStringLiteral("Label19"), footer, 90, 75, 1140, 285, QStringLiteral("銷貨合計："), eleven);
        out.text(QStringLiteral("txt合計"), footer, 1215, 60, 1365, 315, grouped(net, 0), twelve, kR);
        out.text(QStringLiteral("lbl稅額"), footer, 4455, 75, 1140, 285, QStringLiteral("稅　　額："), eleven);
        out.text(QStringLiteral("txt稅額"), footer, 5595, 60, 1365, 315, grouped(tax, 0), twelve, kR);
        out.text(QStringLiteral("lbl總計"), footer, 8565, 75, 1140, 285, QStringLiteral("本期合計："), eleven);
        // Each sum is rounded on its own, so the printed figures may not add up: 100.4 and 5.4
        // print as 100 and 5, their total 105.8 as 106.
        out.text(QStringLiteral("txt總計"), footer, 9690, 60, 1365, 315, grouped(gross, 0), bold, kR);
        out.text(QStringLiteral("lbl收款方式"), footer, 90, 450, 1140, 270, QStringLiteral("收款方式："), eleven);
        out.text(QStringLiteral("txt收款方式"), footer, 1215, 450, 2250, 270, text(r[kPayment]), eleven);
        out.text(QStringLiteral("lbl前期未收"), footer, 4455, 435, 1140, 285, QStringLiteral("前期未收："), eleven);
        out.text(QStringLiteral("Txt前期未收"), footer, 5595, 420, 1365, 315, grouped(before, 0), twelve, kR);
        out.text(QStringLiteral("lbl應收總計"), footer, 8565, 435, 1140, 285, QStringLiteral("應收總計："), eleven);
        out.text(QStringLiteral("Txt應收總計"), footer, 9690, 420, 1365, 315, grouped(before + gross, 0), bold, kR);
        out.rule(QStringLiteral("lne底線"), footer, 90, 825, 11250, 3);
        out.text(QStringLiteral("lbl發票號碼"), footer, 90, 900, 1260, 270, QStringLiteral("發　　票："), eleven);
        const auto invoice = invoiceText.find({customer, month});
        out.text(QStringLiteral("txt發票號碼"), footer, 1170, 900, 9885, 270, invoice == invoiceText.end() ? QString() : invoice->second, eleven);
        static const QString remarkNames[3] = {QStringLiteral("txt表尾1"), QStringLiteral("txt表尾2"), QStringLiteral("txt表尾3")};
        for (int k = 0; k < 3; ++k)
            out.text(remarkNames[k], footer, 90, 1230 + 270 * k, 10965, 270, sheet.remarks[k], eleven);
        out.y += height;
        first = end;
    }
    // pages is a member of out, so a plain return would copy it; the move hands the vector over.
    return std::move(out.pages);
}

} // namespace bench
