#pragma once
// The delivery-note layouts: one detail band per row of the note array the caller hands over
// (取得欲列印陣列資料, columns of the saved query 送貨單 by position), every note a page of
// `linesPerNote` rows of one document, the note-end block (address, remarks, signature) under the
// last row of each note only. A layout is data: its boxes, rules, band heights and which variant of
// each field rule it takes (NoteLayoutSpec); the walk and the rules are here once.
//
//   DeliveryNoteLayout note(spec, options);   // or a named layout: rpt送貨單_xp note(options);
//   note.取得欲列印陣列資料(array);            // the rows, each document padded to whole notes
//   note.preview(parent);
#include "report/NoteBoxes.h"
#include "report/Report.h"
#include "sales/DeliveryNoteRules.h"
#include <QTime>
#include <vector>

namespace sales {

// Positions of the note array's columns (the saved query 送貨單).
namespace note {
enum Column : int {
    kNumber = 0, kDate = 1, kKind = 2, kCustomer = 3, kFullName = 4, kShipTo = 7, kAddress = 8, kPhone = 9,
    kItem = 13, kItemName = 14, kBrand = 15, kBasisWeight = 16, kLength = 17, kWidth = 18, kReamWeight = 19,
    kUnit = 20, kReams = 21, kSheets = 22, kTons = 27, kRemark = 28, kRemark1 = 29, kRemark2 = 30, kRemark3 = 31,
    kTotalTons = 34, kPacking = 35, kDelivered = 36, kWarehouse = 37, kShortName = 38, kMonth = 39, kGrain = 40,
    kReamSurcharge = 41, kPoundSurcharge = 42, kSizeUnit = 43, kSalesman = 44,
};
inline constexpr int kColumns = 45;
} // namespace note

// The boxes and rules of a note's sections (report/NoteBoxes.h).
using report::AddNoteBoxes;
using report::AddNoteRules;
using report::NoteBox;
using report::NoteRule;
using report::RestoreNoteSizes;
using report::ShrinkNoteTexts;
enum NoteBoxStyle { kKai = report::kNoteKai, kCentred = report::kNoteCentred, kHidden = report::kNoteHidden };

enum class NotePaper { Plain, PrePrinted };
enum class NoteTitles { None, Delivery, ActualOutbound };
enum class WarehouseStyle {
    WithKind,        // the warehouse, "  ( 寄出 )" for consignment documents
    Plain,           // the warehouse alone
    EmptyOnFiller,   // the warehouse alone, nothing on a blank filler row
};

struct NoteLayoutSpec {
    const char* name;
    NotePaper paper = NotePaper::Plain;
    int headerHeight = 0, rowHeight = 0, lastRowHeight = 0;
    int rightMargin = 200;
    int thirdLetterTop = 100;   // plain paper, five rows a note: the top margin
    NoteTitles titles = NoteTitles::Delivery;
    SizeStyle size = SizeStyle::UnitAndCut;
    WarehouseStyle warehouse = WarehouseStyle::WithKind;
    bool brandMark = true;          // "* " before the brand of a substituted item
    int brandChars = 0;             // > 0: only so many characters of the brand
    bool customerCode = true;       // the customer's code before the name in fld客戶名稱
    bool addressWithPhone = false;  // fld送貨地址 = address, two blanks, telephone
    std::vector<NoteBox> header, detail;
    std::vector<NoteRule> headerRules, detailRules;
};

// The print panel's choices a layout reads, and the pre-printed forms' offsets.
struct DeliveryNoteOptions {
    bool thirdLetter = false;        // five rows a note on a third of a Letter sheet (plain paper)
    bool companyHeading = false;     // the company's letterhead in place of the title
    bool customerShortName = false;
    bool salesmanCode = false;
    NoteOffsets offsets;             // pre-printed forms
    QTime printed = QTime::currentTime();
};

class DeliveryNoteLayout : public report::Layout {
public:
    DeliveryNoteLayout(const NoteLayoutSpec& spec, const DeliveryNoteOptions& options);

    // 10 rows a note on half a Letter sheet; 5 on a third, and always on pre-printed forms.
    int linesPerNote() const;
    // The text of a cell of the handed-over array, trimmed; "" outside it.
    QString cell(int column, int row) const;

protected:
    void reportStart() override;

private:
    void fillRow(int r);
    void set(const char* field, const QString& text);
    int rowCount() const;

    const NoteLayoutSpec& m_spec;
    DeliveryNoteOptions m_options;
    std::vector<int> m_notes;   // the note counter of each row within its document
};

} // namespace sales
