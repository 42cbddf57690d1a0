/*
 * Builds the purchase-order page in code and fills it record by record. The constructor settles
 * line count and row heights, then buildHeader and buildDetail place the controls, which the
 * format hooks find again by name. The header is a group on the document number, repeated on every
 * page. The detail prints one row and, on a page's last line, grows to hold the remarks box.
 */
#include "purchasing/rpt採購單.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"

namespace {

// Letter paper in twips, 1440 to the inch: 8.5 in is 12240 and 11 in is 15840.
constexpr int kLetterWidth = 12240, kLetterHeight = 15840;
constexpr int kWidth = kLetterWidth - 800;   // between the 400 margins
constexpr int kRow = 300;

// Positions of 採購單.
enum Pos {
    // Cells are read by number, so a change in the column order of the rows would print wrong
    // values without an error.
    kNumber = 0, kDate = 1, kKind = 2, kVendor = 3, kVendorName = 5, kTaxId = 6, kPhone = 7, kFax = 8, kClerk = 9,
    kContact = 10, kCode = 11, kName = 13, kBasis = 14, kLength = 15, kWidthPos = 16, kUnit = 17, kReams = 18,
    kSheets = 19, kRemark = 25, kLine = 27, kRemark1 = 28, kShipTo = 33, kAddress = 34, kBrand = 35
};

// One column of the line table. Width 0 takes what is left up to kWidth, so such a column must
// come last.
struct LineColumn {
    const char* name;
    const char* heading;
    int position;
    int width;
    bool number;
};

} // namespace

PurchaseOrderLayout::PurchaseOrderLayout(Variant variant, int option, const QString& name)
    : Layout(name, Utf8("採購單")), m_variant(variant), m_option(option)
{
    // All of this is set before the builders run: buildDetail reads the heights, and each control
    // copies defaultFont when it is added. A full page is m_lines - 1 short rows and a tall one,
    // for Brand 4 × 440 + 2160 = 3920 twips.
    const bool brand = variant == Variant::Brand;
    m_lines = brand || option != 1 ? 5 : 10;
    m_short = brand ? 440 : 312;
    m_full = brand ? 2160 : 1185;
    defaultFont = report::Font{Utf8("新細明體"), brand ? 12.0 : 11.0};
    buildHeader();
    buildDetail();
}

QString PurchaseOrderLayout::cell(int position) const
{
    const db::Row& r = record();
    // With no current record, or a row too short for the position, the text is empty.
    return position < r.size() ? VariantText(r[position]).trimmed() : QString();
}

void PurchaseOrderLayout::buildHeader()
{
    report::Section& h = addGroupHeader();
    h.groupKey = [](const db::Row& r) { return r[kNumber]; };
    h.repeatOnEveryPage = true;
    h.newPage = report::NewPage::Before;
    int y = 0;
    const bool company = m_variant != Variant::Third;
    if (company) {
        h.addField(Utf8("fld公司名稱"), 0, y, kWidth, 450).setFont(Utf8("標楷體"), 20).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        y += 450;
    }
    h.addLabel(Utf8("lbl單別"), 0, y, kWidth, 400, {}).setFont(Utf8("標楷體"), 18).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    y += 400;
    const int half = kWidth / 2, third = kWidth / 3;
    // A caption 1250 wide, then the field in the rest of the width. The label takes the field's
    // name with lbl in place of fld; size 0 keeps the default font.
    const auto pair = [&h](const char* label, const char* field, int left, int top, int width, double size = 0) {
        h.addLabel(Utf8("lbl") + Utf8(field).mid(3), left, top, 1250, kRow, Utf8(label));
        report::Control& f = h.addField(Utf8(field), left + 1250, top, width - 1250, kRow);
        if (size > 0) f.setFont(Utf8("新細明體"), size);
        return &f;
    };
    if (m_variant == Variant::Brand) {
        pair("採購日期：", "fld進貨日期", 0, y, half, 14);
        pair("頁　　次：", "fld頁次", half + 2000, y, half - 2000);
        y += kRow + 60;
        pair("採購單號：", "fld進貨單號", 0, y, half, 14);
        pair("鍵機人員：", "fld鍵機人員", half + 2000, y, half - 2000);
        y += kRow + 60;
    } else {
        pair("頁　　次：", "fld頁次", half + 2000, y, half - 2000);
        y += kRow;
        pair("採購日期：", "fld進貨日期", 0, y, half, 14);
        pair("採購單號：", "fld進貨單號", half + 2000, y, half - 2000, 14);
        y += kRow + 60;
    }
    // Kept for the side lines, whose length is known only after the variant's address rows are
    // placed.
    const int frameTop = y;
    h.addLine(Utf8("lin框上"), 0, y, kWidth, y);
    y += 40;
    pair("廠商名稱：", "fld廠商代號", 0, y, 2550);
    h.addLabel(Utf8("lbl左括"), 2550, y, 150, kRow, Utf8("[")).setFont(Utf8("新細明體"), 10);
    h.addField(Utf8("fld廠商全銜"), 2700, y, 4000, kRow).setFont(Utf8("新細明體"), 14);
    h.addLabel(Utf8("lbl右括"), 6700, y, 150, kRow, Utf8("]")).setFont(Utf8("新細明體"), 10);
    if (m_variant == Variant::Brand) pair("聯絡電話：", "fld聯絡電話", half + 2000, y, half - 2000);
    else pair("統一編號：", "fld統一編號", half + 2000, y, half - 2000);
    y += kRow + 20;
    switch (m_variant) {
    case Variant::Third:
        pair("送貨地址：", "fld送貨地址", 0, y, half + 2000);
        pair("聯絡電話：", "fld聯絡電話", half + 2000, y, half - 2000);
        y += kRow;
        pair("聯  絡  人：", "fld聯絡人", 0, y, third);
        pair("傳真電話：", "fld傳真電話", third, y, third);
        pair("鍵機人員：", "fld鍵機人員", half + 2000, y, half - 2000);
        break;
    case Variant::Company:
        pair("送貨地址：", "fld送貨地址", 0, y, 5900);
        pair("聯絡電話：", "fld聯絡電話", 5900, y, 3300);
        pair("鍵機人員：", "fld鍵機人員", 9200, y, kWidth - 9200);
        break;
    case Variant::Brand:
        pair("送貨地址：", "fld送貨地址", 0, y, half + 2000);
        pair("傳真電話：", "fld傳真電話", half + 2000, y, half - 2000);
        break;
    }
    y += kRow + 20;
    h.addLine(Utf8("lin框左"), 0, frameTop, 0, y);
    h.addLine(Utf8("lin框右"), kWidth, frameTop, kWidth, y);
    h.addLine(Utf8("lin標題上"), 0, y, kWidth, y);
    const bool brand = m_variant == Variant::Brand;
    // Order and widths must match the table in buildDetail, or headings and cells part. With the
    // product code the fixed widths add up to 9200, leaving 11440 - 9200 = 2240 for the remark;
    // with the brand 8200, leaving 3240.
    const LineColumn columns[] = {
        brand ? LineColumn{"廠牌", "廠  牌", kBrand, 1000, false} : LineColumn{"紙品代號", "紙   品   代   號", kCode, 2200, false},
        {"紙品名稱", brand ? "紙      品      名      稱" : "紙   品   名   稱", kName, brand ? 2600 : 2400, false},
        {"基重", "基  重", kBasis, 700, true},
        {"長", "長", kLength, 700, true},
        {"寬", "寬", kWidthPos, 700, true},
        {"單位", "單位", kUnit, 600, false},
        {"令", "令", kReams, 900, true},
        {"張", "張", kSheets, 1000, true},
        {"說明", brand ? "說　　                    明" : "說　　明", kRemark, 0, false},
    };
    int x = 0;
    for (const LineColumn& c : columns) {
        const int w = c.width ? c.width : kWidth - x;
        report::Control& l = h.addLabel(Utf8("lbl") + Utf8(c.name), x, y + 30, w, kRow - 40, Utf8(c.heading));
        l.setAlign(Qt::AlignHCenter | Qt::AlignTop);
        if (x > 0) h.addLine(Utf8("lin標題") + Utf8(c.name), x, y, x, y + kRow);
        x += w;
    }
    h.addLine(Utf8("lin標題左"), 0, y, 0, y + kRow);
    h.addLine(Utf8("lin標題右"), kWidth, y, kWidth, y + kRow);
    h.addLine(Utf8("lin標題下"), 0, y + kRow, kWidth, y + kRow);
    h.height = y + kRow;
    h.onFormat = [this] { formatHeader(); };
}

void PurchaseOrderLayout::buildDetail()
{
    report::Section& d = detail();
    const bool brand = m_variant == Variant::Brand;
    const int lineHeight = m_short;
    const LineColumn columns[] = {
        brand ? LineColumn{"廠牌", "", kBrand, 1000, false} : LineColumn{"紙品代號", "", kCode, 2200, false},
        {"紙品名稱", "", kName, brand ? 2600 : 2400, false},
        {"基重", "", kBasis, 700, true},
        {"長", "", kLength, 700, true},
        {"寬", "", kWidthPos, 700, true},
        {"單位", "", kUnit, 600, false},
        {"令", "", kReams, 900, true},
        {"張", "", kSheets, 1000, true},
        {"說明", "", kRemark, 0, false},
    };
    int x = 0;
    for (const LineColumn& c : columns) {
        const int w = c.width ? c.width : kWidth - x;
        report::Control& f = d.addField(Utf8("fld") + Utf8(c.name), x + 40, 40, w - 80, lineHeight - 60);
        f.setAlign(c.number ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        if (x > 0) d.addLine(Utf8("lin") + Utf8(c.name), x, 0, x, lineHeight);
        x += w;
        // Remembered so that formatDetail can fill each field from its position.
        m_fields.push_back({Utf8("fld") + Utf8(c.name), c.position, c.number});
    }
    d.addLine(Utf8("lin左"), 0, 0, 0, lineHeight);
    d.addLine(Utf8("lin右"), kWidth, 0, kWidth, lineHeight);
    d.addLine(Utf8("lin下"), 0, lineHeight - 10, kWidth, lineHeight - 10);
    // The remarks box under the page's last line.
    const int top = lineHeight, bottom = m_full - 20;
    // The box begins at m_short, just below the ordinary row; only the height m_full, set in
    // formatDetail, takes it in.
    d.addBox(Utf8("box備註"), 0, top, kWidth, bottom - top);
    d.addLabel(Utf8("lbl備"), 40, top + 40, 300, kRow, Utf8("備")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addLabel(Utf8("lbl註"), 40, top + 40 + kRow, 300, kRow, Utf8("註")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addLine(Utf8("lin備註"), 380, top, 380, bottom);
    // Brand stacks five remarks, (2140 - 440 - 40) / 5 = 332 each. The others set three on the
    // left and two on the right, (1165 - 312 - 40) / 3 = 271 each.
    const int rowHeight = brand ? (bottom - top - 40) / 5 : (bottom - top - 40) / 3;
    for (int i = 0; i < 5; ++i) {
        const bool right = !brand && i >= 3;
        const int left = right ? kWidth / 2 + 200 : 440;
        const int width = brand ? kWidth - 480 : kWidth / 2 - 480;
        const int row = brand ? i : (right ? i - 3 : i);
        d.addField(Utf8("fld備註%1").arg(i + 1), left, top + 20 + row * rowHeight, width, rowHeight);
    }
    d.height = m_short;
    d.onFormat = [this] { formatDetail(); };
}

void PurchaseOrderLayout::reportStart()
{
    // Half Letter is 7920 twips high, a third 5280. The constructor picks the line count from the
    // same variant and option, so the two choices must change together.
    pageSetup().setCustomPaper(kLetterWidth, m_variant == Variant::Brand || m_option == 1 ? kLetterHeight / 2 : kLetterHeight / 3);
    if (m_variant == Variant::Brand || m_option == 1) pageSetup().setMargins(400, 600, 400, 400);
    else pageSetup().setMargins(400, 100, 400, 0);
}

void PurchaseOrderLayout::formatHeader()
{
    const QString kind = cell(kKind);
    control(Utf8("lbl單別")).text = kind == Utf8("退貨") ? Utf8("進貨退回單") : Utf8("採 購 單");
    // Layout::control throws for a name that was not built, so the conditions here must mirror
    // those in buildHeader.
    if (m_variant != Variant::Third) control(Utf8("fld公司名稱")).text = login().company.name;
    control(Utf8("fld進貨日期")).text = RocDateDisplay(cell(kDate));
    control(Utf8("fld進貨單號")).text = cell(kNumber);
    control(Utf8("fld廠商代號")).text = cell(kVendor);
    control(Utf8("fld廠商全銜")).text = cell(kVendorName);
    control(Utf8("fld聯絡電話")).text = cell(kPhone);
    control(Utf8("fld鍵機人員")).text = cell(kClerk);
    if (m_variant != Variant::Brand) control(Utf8("fld統一編號")).text = cell(kTaxId);
    if (m_variant != Variant::Company) control(Utf8("fld傳真電話")).text = cell(kFax);
    if (m_variant == Variant::Third) control(Utf8("fld聯絡人")).text = cell(kContact);
    const QString shipTo = cell(kShipTo), address = cell(kAddress);
    control(Utf8("fld送貨地址")).text = m_variant == Variant::Third ? address : shipTo + Utf8(" - ") + address;
    const int line = int(db::jetVal(cell(kLine)));
    control(Utf8("fld頁次")).text = QString::number(line > 0 ? (line - 1) / m_lines + 1 : 1);
}

void PurchaseOrderLayout::formatDetail()
{
    for (const DetailField& f : m_fields) {
        const QString text = cell(f.position);
        // An empty number is not formatted, so a padding row keeps blank cells.
        control(f.name).text = f.number && !text.isEmpty() ? FormatAmountAuto(text) : text;
    }
    // The remarks come from the current record, so the row that ends a page must carry them even
    // when it is padding.
    for (int i = 0; i < 5; ++i) control(Utf8("fld備註%1").arg(i + 1)).text = cell(kRemark1 + i);
    // With 5 lines a page, records 5, 10 and 15 end one. The count runs on across documents, so
    // one that is not padded to whole pages would shift the remarks box of those after it. n is
    // also the index of the next record.
    const int n = recordIndex() + 1;
    const bool pageEnd = n % m_lines == 0;
    // Height and page break are set for every record, because the section keeps what the record
    // before left.
    detail().height = pageEnd ? m_full : m_short;
    // The next document starts its own page through its heading.
    const bool sameDocument = n < int(rows().size()) && VariantText(rows()[n][kNumber]).trimmed() == cell(kNumber);
    detail().newPage = pageEnd && sameDocument ? report::NewPage::After : report::NewPage::None;
}
