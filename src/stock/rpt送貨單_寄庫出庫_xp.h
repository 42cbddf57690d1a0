#pragma once
// The delivery notes of consignment outbound documents (送貨單_寄庫出庫), one note per document and
// page, on one table of descriptions (their boxes, rules, bands and paper) with the field rules
// once: on the pre-printed forms 套表1 (rpt送貨單_寄庫出庫_套表_xp) and 套表2
// (rpt送貨單_寄庫出庫_套表1_xp), shifted by the offsets of 送貨單設定, or whole on plain paper,
// half Letter (中一刀, rpt送貨單_寄庫出庫_xp) or a third of it (rpt送貨單_寄庫出庫1_xp); and the two
// older plain notes no window opens (rpt送貨單_寄庫出庫, rpt送貨單_寄庫出庫1).
//
//   rpt送貨單_寄庫出庫_xp note(request);   // rptFrom "-8" the document rptTo, "-9" every one, else from..to
//   note.preview(parent);
#include "report/NoteBoxes.h"
#include "report/PrintRequest.h"
#include "report/Report.h"

struct ConsignmentNoteSpec;
struct ConsignmentNoteBox;

class ConsignmentDeliveryNote : public report::Layout {
public:
    ConsignmentDeliveryNote(const char* name, const PrintRequest& request);

protected:
    void reportStart() override;

private:
    void fill(report::Section& s, const std::vector<ConsignmentNoteBox>& described, const std::vector<report::NoteBox>& boxes);

    const ConsignmentNoteSpec& m_spec;
    std::vector<report::NoteBox> m_header, m_detail;
    int m_top = 300, m_left = 200;   // the pre-printed forms' offsets (送貨單設定)
};

#define ZELVORA_CONSIGNMENT_NOTE(cls, name)                                                              \
    class cls : public ConsignmentDeliveryNote {                                                          \
    public:                                                                                               \
        explicit cls(const PrintRequest& request) : ConsignmentDeliveryNote(name, request) {}             \
    };
ZELVORA_CONSIGNMENT_NOTE(rpt送貨單_寄庫出庫_套表_xp, "rpt送貨單_寄庫出庫_套表_xp")   // 套表1
ZELVORA_CONSIGNMENT_NOTE(rpt送貨單_寄庫出庫_套表1_xp, "rpt送貨單_寄庫出庫_套表1_xp")   // 套表2
ZELVORA_CONSIGNMENT_NOTE(rpt送貨單_寄庫出庫_xp, "rpt送貨單_寄庫出庫_xp")   // 送貨單 on 中一刀
ZELVORA_CONSIGNMENT_NOTE(rpt送貨單_寄庫出庫1_xp, "rpt送貨單_寄庫出庫1_xp")   // 送貨單 on 1/3 Letter
ZELVORA_CONSIGNMENT_NOTE(rpt送貨單_寄庫出庫, "rpt送貨單_寄庫出庫")   // older, half Letter, the size with its grain
ZELVORA_CONSIGNMENT_NOTE(rpt送貨單_寄庫出庫1, "rpt送貨單_寄庫出庫1")   // older, a third of Letter
#undef ZELVORA_CONSIGNMENT_NOTE

// Every consignment note by name (report/LayoutRegistry), of every document.
void RegisterConsignmentNoteLayouts();

// The texts a note prints, shared by the forms.
QString ConsignmentNoteQuantity(double reams, double sheets, const QString& unit);
QString ConsignmentNoteSize(double length, double width, const QString& grain);   // grain "" leaves it out
// 總噸數: the reams (sheets / 500 + reams) times 重量, the weight of one ream, for an item counted in
// 令, 磅 or 張 (or none); for another unit (a roll by the kilogram) its units, reams + sheets as the
// consignment balance counts them, times 重量, the weight of one unit. Four decimals.
QString ConsignmentNoteTons(double reams, double sheets, double weight, const QString& unit);
QString ConsignmentNotePacking(double reams, double sheets, double perBundle);
