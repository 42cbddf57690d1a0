#pragma once
// Delivery notes of sales documents: the lines of the chosen documents copied for this workstation,
// padded to whole notes, printed or previewed on one of the nine layouts of the sales window.
#include <QString>

class QWidget;

namespace sales {

enum class NoteRange { Single, All, Range };  // 列印單筆, 列印全部, 列印範圍

struct DeliveryNotePrint {
    int layout = 1;  // index of the layout choice, 0..8
    NoteRange range = NoteRange::Single;
    QString single;     // the shown document
    QString from, to;   // first and last document of the range
    bool thirdLetter = false;  // 1/3 Letter instead of 中一刀
    bool companyHeading = false;
    bool customerShortName = false;
    bool salesmanCode = false;
    bool preview = false;
};

// Shows its own message when there is nothing to print or printing fails.
void PrintDeliveryNotes(const DeliveryNotePrint& request, QWidget* parent);

}  // namespace sales
