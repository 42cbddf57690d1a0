/*
 * Fills a pre-printed invoice form from an array in which six consecutive rows make up one form.
 * The row counter m_row links the parts: the page header looks at the row it points to without
 * moving it, and each formatted line prints that row and then advances it. A header must therefore
 * be formatted before the lines of its form, and a line just once. The one-line and two-line
 * variants share all this code and differ in box positions and in how long names are split. Texts
 * too long for their place are shrunk after filling.
 */
#include "invoicing/rpt發票列印作業_xp.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "report/NoteBoxes.h"

namespace {

// Five ordinary bands and one tall one make 5 * 420 + 2025 = 4125. With a heading of 2175 or 2180
// that comes to at most 6305 of the form's 7920, which leaves 1615 for the top offset.
constexpr int kLineBand = 420;      // an ordinary line
constexpr int kLastLineBand = 2025; // the sixth line with the remarks and totals
constexpr int kFormWidth = 12240, kFormHeight = 7920;

QString money(const QString& text) { return QStringLiteral("$ ") + FormatAmountAuto(text); }

// A line band's boxes where the form has them; the sixth line's band also shows the remarks and
// totals. The two-line layout sets its totals 15 twips further right.
std::vector<report::NoteBox> detailBoxes(bool two)
{
    const int totals = two ? 1560 : 1545, unit = two ? 3090 : 3075;
    // Boxes from 600 downwards lie below an ordinary band of 420 and have room just in the tall
    // one, where the lowest ends at 1785 + 225 = 2010 of 2025.
    return {
        {"fld發票品名", 300, 0, 3075, 225, 9},
        {"fld數量", 210, 195, 855, 225, 9},
        {"lbl數量", 1050, 195, 180, 225, 9, report::kNoteCentred, "X"},
        {"fld單價", 1230, 195, 855, 225, 9},
        {"lblTXTZ", 2085, 195, 285, 225, 9, report::kNoteCentred, ""},
        {"lbl金額", 2370, 195, 180, 225, 9, report::kNoteCentred, "="},
        {"fld金額", 2550, 195, 825, 225, 9},
        {"Label8", 300, 600, 630, 225, 9, 0, "備註:"},
        {"fld備註1", 780, 600, 2595, 225, 9},
        {"fld備註2", 780, 810, 2595, 225, 9},
        {"fld備註3", 780, 1020, 2595, 225, 9},
        {"fld合計", totals, 1365, 1530, 225, 9},
        {"fld稅額", totals, 1575, 1530, 225, 9},
        {"fld總計", totals, 1785, 1530, 225, 9},
        {"Label9", unit, 1365, 285, 225, 9, 0, "元"},
        {"Label10", unit, 1575, 285, 225, 9, 0, "元"},
        {"Label11", unit, 1785, 285, 225, 9, 0, "元"},
        {"fld單位", 150, 1395, 900, 210, 9, report::kNoteHidden},
    };
}

} // namespace

rpt發票列印作業_xp::rpt發票列印作業_xp(const InvoiceOffsets& offsets, bool twoLineNames)
    : report::Layout(twoLineNames ? QStringLiteral("rpt發票列印作業1_xp") : QStringLiteral("rpt發票列印作業_xp"),
                     QStringLiteral("發票列印作業")),
      m_offsets(offsets), m_twoLines(twoLineNames)
{
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 9;
    const bool two = twoLineNames;

    report::Section& h = pageHeader();
    h.height = two ? 2180 : 2175;
    // The two-line variant wraps the company name in a taller box, so the boxes beneath it sit
    // lower than in the other variant.
    h.addField(QStringLiteral("fld公司名稱"), 90, 495, 3600, two ? 435 : 255).setGrow(false).wordWrap = two;
    h.addLabel(QStringLiteral("Label1"), 630, two ? 915 : 750, 720, 225, QStringLiteral("統編:"));
    h.addField(QStringLiteral("fld統一編號"), 1080, two ? 915 : 750, 900, 225);
    h.addLabel(QStringLiteral("Label2"), 1875, two ? 915 : 750, 630, 225, QStringLiteral("TEL:"));
    h.addField(QStringLiteral("fld電話"), 2295, two ? 915 : 750, 1395, 225);
    h.addField(QStringLiteral("fld公司地址"), 90, two ? 1140 : 960, 3600, 255);
    h.addField(QStringLiteral("fld建檔日期"), 630, two ? 1365 : 1170, 855, 225).setFont(QStringLiteral("新細明體"), 8);
    h.addField(QStringLiteral("fld建檔時間"), two ? 1395 : 1440, two ? 1365 : 1170, 480, 225);
    if (two) {
        h.addLabel(QStringLiteral("Label3"), 1845, 1365, 570, 225, QStringLiteral("統號:"));
        h.addField(QStringLiteral("fld客戶統一編號"), 2295, 1365, 810, 225);
        h.addField(QStringLiteral("fld課稅別"), 3045, 1365, 615, 225);
    } else {
        h.addLabel(QStringLiteral("Label3"), 630, 1360, 900, 225, QStringLiteral("統一編號:"));
        h.addField(QStringLiteral("fld客戶統一編號"), 1440, 1360, 900, 225);
        h.addField(QStringLiteral("fld課稅別"), 2340, 1360, 870, 225);
    }
    h.addField(QStringLiteral("fld客戶全銜"), 630, 1575, 3045, 225);
    if (two) h.addField(QStringLiteral("fld客戶全銜1"), 630, 1800, 3045, 225);
    // The form has no room to give in its heading either: a long company name, address or customer
    // name prints smaller in its place, each form from the boxes' own size and place.
    struct Kept {
        QString name;
        double size;
        int top, height;
    };
    // Remembers the designed font size and place of the heading's controls. It has to be taken
    // after the last control has been added, or that control would not be restored between forms.
    std::vector<Kept> kept;
    for (const report::Control& c : h.controls()) kept.push_back({c.name, c.font.size, c.top, c.height});
    // The order matters: fill the texts, put the designed sizes back, then shrink what is too
    // long. Without the middle step a short name would keep the small print of a long one on the
    // form before.
    h.onFormat = [this, kept] {
        fillHeader();
        for (const Kept& k : kept) {
            report::Control& c = pageHeader().control(k.name);
            c.font.size = k.size;
            c.top = k.top;
            c.height = k.height;
        }
        ShrinkNoteTexts(pageHeader());
    };

    report::Section& d = detail();
    d.height = kLineBand;
    d.canGrow = false;
    AddNoteBoxes(d, detailBoxes(two));
    for (const char* name : {"fld數量", "fld單價", "fld金額", "fld合計", "fld稅額", "fld總計"})
        d.control(QString::fromUtf8(name)).setAlign(Qt::AlignRight | Qt::AlignTop);
    // Same order as in the heading: fill, restore, shrink. The boxes are asked for again with the
    // variant's flag so that the restored places are those of this layout.
    d.onFormat = [this] {
        fillLine();
        // The form has no room to widen a box: a long amount prints smaller in its place.
        RestoreNoteSizes(detail(), detailBoxes(m_twoLines));
        ShrinkNoteTexts(detail());
    };

    pageFooter().height = 0;
}

void rpt發票列印作業_xp::reportStart()
{
    // Starts again at the first row, so the same object can print its array more than once.
    m_row = 0;
    report::PageSetup& ps = pageSetup();
    ps.orientation = report::Orientation::Portrait;
    ps.setCustomPaper(kFormWidth, kFormHeight);
    ps.setMargins(m_offsets.left, m_offsets.top, 0, 0);
}

// Returns the trimmed text at a position, or an empty text when the column or row is outside the
// array, -1 included. Callers can thus ask for a cell without checking first.
QString rpt發票列印作業_xp::cell(int column, int row) const
{
    const report::Array2D& a = array();
    if (column < 0 || column >= int(a.size()) || row < 0 || row >= int(a[size_t(column)].size())) return {};
    return VariantText(a[size_t(column)][size_t(row)]).trimmed();
}

void rpt發票列印作業_xp::fillHeader()
{
    const QString& company = login().company.name;
    // The space gives the word wrap a place to break. A name of 20 characters becomes 16, a space
    // and the last 4; one of 16 or fewer is left as it is.
    control(QStringLiteral("fld公司名稱")).text =
        m_twoLines && company.size() > 16 ? company.left(16) + QLatin1Char(' ') + company.mid(16) : company;
    control(QStringLiteral("fld公司地址")).text = login().company.address;
    control(QStringLiteral("fld電話")).text = login().company.phone;
    control(QStringLiteral("fld統一編號")).text = login().company.taxId;
    // The invoice whose six rows this form holds.
    const int rows = array().empty() ? 0 : int(array()[0].size());
    // The counter already points at the form's first row: 6 for the second form, which holds rows
    // 6 to 11. The minimum keeps it on the last row if the counter has run past the end, and gives
    // -1 for an empty array, for which the cells come back empty.
    const int r = std::min(m_row, rows - 1);
    control(QStringLiteral("fld建檔日期")).text = cell(1, r);
    control(QStringLiteral("fld建檔時間")).text = cell(2, r);
    control(QStringLiteral("fld客戶統一編號")).text = cell(5, r);
    control(QStringLiteral("fld課稅別")).text = cell(6, r);
    const QString name = cell(4, r);
    // A name of 18 characters is split into 14 and 4. In the other branch the second line must be
    // cleared, or it would still show the rest of the previous customer's name.
    if (m_twoLines && name.size() > 14) {
        control(QStringLiteral("fld客戶全銜")).text = name.left(14);
        control(QStringLiteral("fld客戶全銜1")).text = name.mid(14);
    } else {
        control(QStringLiteral("fld客戶全銜")).text = name;
        if (m_twoLines) control(QStringLiteral("fld客戶全銜1")).text.clear();
    }
}

// Prints the row under m_row and moves on. Formatting the same line twice would skip a row and
// shift the form boundaries.
void rpt發票列印作業_xp::fillLine()
{
    report::Section& d = detail();
    const int rows = array().empty() ? 0 : int(array()[0].size());
    const int r = m_row;
    // Rows count from 0, so the tall bands are rows 5, 11, 17 and so on. With 12 rows the page
    // breaks after row 5 but not after row 11, the last.
    const bool sixth = (r + 1) % 6 == 0;
    d.height = sixth ? kLastLineBand : kLineBand;
    // A form ends after its sixth line; no empty page after the last.
    d.newPage = sixth && r < rows - 1 ? report::NewPage::After : report::NewPage::None;
    // Column 17 is the highest one read below, hence the need for 18 columns. Leaving here does
    // not advance the counter.
    if (array().size() < 18 || r >= rows) return;

    const QString description = cell(7, r);
    control(QStringLiteral("fld發票品名")).text = description;
    control(QStringLiteral("fld數量")).text = FormatAmountAuto(cell(8, r));
    control(QStringLiteral("fld單位")).text = cell(9, r);
    control(QStringLiteral("fld單價")).text = FormatAmountAuto(cell(10, r));
    control(QStringLiteral("fld金額")).text = money(cell(11, r));
    control(QStringLiteral("fld備註1")).text = cell(12, r);
    control(QStringLiteral("fld備註2")).text = cell(13, r);
    control(QStringLiteral("fld備註3")).text = cell(14, r);
    // A row without a description is a filler line. Its signs are hidden, and the amount with
    // them, because money() puts a dollar sign even before an empty value.
    const bool blank = description.isEmpty();
    for (const char* name : {"lbl數量", "lbl金額", "fld金額"}) control(QString::fromUtf8(name)).visible = !blank;
    // Whatever is not 應稅 prints TZ, so zero-rated and exempt invoices look the same here.
    control(QStringLiteral("lblTXTZ")).text =
        blank ? QString() : (cell(6, r) == QStringLiteral("應稅") ? QStringLiteral("TX") : QStringLiteral("TZ"));
    // The totals are taken from the row being printed, so the values seen on a form are those of
    // its sixth row.
    control(QStringLiteral("fld合計")).text = money(cell(15, r));
    control(QStringLiteral("fld稅額")).text = money(cell(16, r));
    control(QStringLiteral("fld總計")).text = money(cell(17, r));
    ++m_row;
}
