/*
 * Builds a delivery note from a layout spec and fills it row by row from the array handed over.
 * The constructor places the controls and installs the format handlers; reportStart needs the
 * array already in place, since it sets the paper and numbers the notes from the rows. While the
 * report runs, both handlers call fillRow for the current row and then fit the texts into their
 * boxes. Page breaks and note numbers are worked out from the row index alone, so each document
 * must arrive padded to a multiple of linesPerNote.
 */
#include "sales/DeliveryNoteLayout.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"

namespace sales {

namespace {

// Letter size in twips, 8.5 by 11 inches at 1440 an inch. Half a sheet is 7920 high, a third 5280.
constexpr int kNoteLetterWidth = 12240, kNoteLetterHeight = 15840;

} // namespace

// The spec is kept by reference and read again on every row, so it must outlive the layout; the
// options are copied.
DeliveryNoteLayout::DeliveryNoteLayout(const NoteLayoutSpec& spec, const DeliveryNoteOptions& options)
    : report::Layout(QString::fromUtf8(spec.name),
                     spec.titles == NoteTitles::ActualOutbound ? QStringLiteral("實際出庫單") : QStringLiteral("送貨單")),
      m_spec(spec), m_options(options)
{
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 11;

    report::Section& h = pageHeader();
    h.height = spec.headerHeight;
    h.canGrow = false;
    AddNoteBoxes(h, spec.header);
    AddNoteRules(h, spec.headerRules);
    h.onFormat = [this] {
        // A negative record index is taken as row 0, so the header can still be filled from the
        // first row.
        fillRow(std::max(0, recordIndex()));
        // Sizes go back to those of the spec before shrinking, so that a long text in one row does
        // not leave the next row's text small.
        RestoreNoteSizes(pageHeader(), m_spec.header);
        ShrinkNoteTexts(pageHeader());
    };

    report::Section& d = detail();
    d.canGrow = false;
    // The two marker labels carry the heights of an ordinary row and of the last row of a note.
    d.addLabel(QStringLiteral("lbl_D"), 0, 0, 90, spec.rowHeight, QString()).visible = false;
    d.addLabel(QStringLiteral("lbl_PF"), 0, 0, 90, spec.lastRowHeight, QString()).visible = false;
    AddNoteBoxes(d, spec.detail);
    AddNoteRules(d, spec.detailRules);
    d.height = spec.rowHeight;
    d.onFormat = [this] {
        const int r = recordIndex();
        const int n = linesPerNote();
        // With five rows a note, rows 4, 9, 14 and so on end a note.
        const bool noteEnds = (r + 1) % n == 0;
        report::Section& band = detail();
        // The same band serves every row, so its height is set each time; the taller or shorter
        // value of the previous row would otherwise stay.
        band.height = control(noteEnds ? QStringLiteral("lbl_PF") : QStringLiteral("lbl_D")).height;
        // A note ends on its own page; nothing follows the last row.
        band.newPage = noteEnds && r < rowCount() - 1 ? report::NewPage::After : report::NewPage::None;
        fillRow(r);
        RestoreNoteSizes(detail(), m_spec.detail);
        ShrinkNoteTexts(detail());
    };

    pageFooter().height = 0;
}

int DeliveryNoteLayout::linesPerNote() const
{
    return m_spec.paper == NotePaper::PrePrinted || m_options.thirdLetter ? 5 : 10;
}

// The array is indexed by column first, so the length of the first column is the number of rows.
int DeliveryNoteLayout::rowCount() const { return array().empty() ? 0 : int(array().front().size()); }

QString DeliveryNoteLayout::cell(int column, int row) const
{
    // Each column is checked against its own length, so a short column or a missing trailing one
    // reads as blank.
    const report::Array2D& a = array();
    if (column < 0 || column >= int(a.size()) || row < 0 || row >= int(a[size_t(column)].size())) return {};
    return VariantText(a[size_t(column)][size_t(row)]).trimmed();
}

void DeliveryNoteLayout::reportStart()
{
    report::PageSetup& ps = pageSetup();
    ps.orientation = report::Orientation::Portrait;
    const int n = linesPerNote();
    ps.setCustomPaper(kNoteLetterWidth, n == 10 ? kNoteLetterHeight / 2 : kNoteLetterHeight / 3);
    // The stored offsets move the whole page on pre-printed forms only; plain paper uses fixed
    // left and top margins.
    if (m_spec.paper == NotePaper::PrePrinted)
        ps.setMargins(m_options.offsets.left, m_options.offsets.top, m_spec.rightMargin, 0);
    else if (n == 10)
        ps.setMargins(400, 600, m_spec.rightMargin, 400);
    else
        ps.setMargins(400, m_spec.thirdLetterTop, m_spec.rightMargin, 0);

    // The note counter: 1 on a document's first row, one more after each note of it.
    const int rows = rowCount();
    // Starting every entry at 1 also covers row 0, which the loop skips.
    m_notes.assign(size_t(rows), 1);
    for (int r = 1; r < rows; ++r) {
        const bool sameDocument = cell(note::kNumber, r) == cell(note::kNumber, r - 1);
        // With n = 5 and a document of 15 rows, rows 0 to 4 get 1, rows 5 to 9 get 2 and rows 10
        // to 14 get 3; row 15 starts the next document at 1. Testing the absolute index works
        // because padding makes every document begin on a multiple of n.
        m_notes[size_t(r)] = !sameDocument ? 1 : m_notes[size_t(r - 1)] + (r % n == 0 ? 1 : 0);
    }
}

void DeliveryNoteLayout::set(const char* field, const QString& text)
{
    const QString name = QString::fromUtf8(field);
    // The header is searched before the detail band. A name found in neither is ignored, which
    // lets fillRow set every field whichever boxes the spec has.
    report::Control* c = pageHeader().find(name);
    if (!c) c = detail().find(name);
    if (c) c->text = text;
}

// Fills header and detail fields together, whichever section is being formatted.
void DeliveryNoteLayout::fillRow(int r)
{
    // No array (a single column) or past the last row: nothing to fill.
    if (array().size() <= 1 || r >= rowCount()) return;
    using namespace note;
    const auto at = [&](int column) { return cell(column, r); };
    const QString kind = at(kKind);

    // The two title controls are fetched directly, not through set, so a spec with titles has to
    // supply both. Exactly one of them is visible.
    if (m_spec.titles != NoteTitles::None) {
        const bool outbound = m_spec.titles == NoteTitles::ActualOutbound;
        report::Control& title = control(QStringLiteral("lbl單別"));
        report::Control& letterhead = control(QStringLiteral("txt公司名稱"));
        title.visible = !m_options.companyHeading;
        letterhead.visible = m_options.companyHeading;
        if (m_options.companyHeading) letterhead.text = NoteLetterhead(login().company.name, kind, outbound);
        else title.text = NoteTitle(kind, outbound);
    }

    set("fld銷貨單號", at(kNumber));
    set("fld銷貨日期", NoteDateAndTime(at(kDate), m_options.printed));
    // The pre-printed year, month and day are cut by position: "1130507" gives 113, 05 and 07. A
    // text shorter than seven characters leaves the day blank.
    const QString date = at(kDate);
    set("txt年", date.left(3));
    set("txt月", date.mid(3, 2));
    set("txt日", date.size() >= 7 ? date.right(2) : QString());
    set("fld單別", at(kNumber) + QStringLiteral(" ( ") + kind + QStringLiteral(" )"));
    set("fld客戶代號", at(kCustomer));
    set("fld客戶名稱", NoteCustomerName({at(kCustomer), at(kFullName), at(kShortName), at(kSalesman)},
                                        m_options.customerShortName, m_options.salesmanCode, m_spec.customerCode));
    set("fld總噸數", FormatAmountAuto(at(kTotalTons)));
    set("fld請款年月", RocMonthDisplay(at(kMonth)));
    set("fld頁次", QString::number(m_notes.empty() ? 1 : m_notes[size_t(r)]));

    // The sold and the delivered item are compared only when the spec wants the mark; without it
    // brandChars has no effect either.
    const QString brand = m_spec.brandMark ? NoteBrand(at(kBrand), at(kItem), at(kDelivered), m_spec.brandChars)
                                           : at(kBrand);
    const QString size = NoteSizeText({at(kLength), at(kWidth), at(kSizeUnit), at(kGrain), at(kReamSurcharge),
                                       at(kPoundSurcharge)},
                                      m_spec.size);
    const QString quantity = NoteQuantityText(at(kUnit), at(kReams), at(kSheets));
    // The formatted texts are collected because the filler test below judges a row by what it
    // would print, not by the raw cells.
    const QString lineTexts[] = {brand, at(kItemName), FormatAmountAuto(at(kBasisWeight)), size,
                                 FormatAmountAuto(at(kReamWeight)), quantity, at(kRemark)};
    set("fld廠牌", brand);
    set("fld紙品名稱", lineTexts[1]);
    set("fld基重", lineTexts[2]);
    set("fld規格", size);
    set("fld令重", lineTexts[4]);
    set("fld令", at(kReams));
    set("fld張", at(kSheets));
    set("fld數量", quantity);
    set("fld說明", at(kRemark));
    set("fld包裝方式", at(kPacking));
    set("fld紙品代號", at(kDelivered));
    set("fld重量", at(kTons));
    set("fld單位", at(kSizeUnit));

    QString warehouse = at(kWarehouse);
    // A warehouse A1 on a 寄出 document prints as "A1  ( 寄出 )"; other kinds show the warehouse
    // alone.
    if (m_spec.warehouse == WarehouseStyle::WithKind && (kind == QStringLiteral("寄入") || kind == QStringLiteral("寄出")))
        warehouse += QStringLiteral("  ( ") + kind + QStringLiteral(" )");
    if (m_spec.warehouse == WarehouseStyle::EmptyOnFiller) {
        bool filler = true;
        // A single non-empty text is enough to keep the warehouse.
        for (const QString& t : lineTexts) filler = filler && t.isEmpty();
        if (filler) warehouse.clear();
    }
    set("fld倉別", warehouse);

    set("fld廠商", at(kShipTo));
    // The telephone is joined to the address only when there is one, so no trailing blanks appear.
    const QString phone = at(kPhone);
    set("fld送貨地址", m_spec.addressWithPhone && !phone.isEmpty() ? at(kAddress) + QStringLiteral("  ") + phone : at(kAddress));
    set("fld送貨電話", phone);
    set("fld備註1", at(kRemark1));
    set("fld備註2", at(kRemark2));
    set("fld備註3", at(kRemark3));
}

} // namespace sales
