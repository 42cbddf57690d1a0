#pragma once
// An editable combo box without its drop-down list built ahead.
//
// QComboBox::setEditable(true) builds the drop-down list's container at once, which made editable
// combo boxes the largest single cost of opening a window. MakeComboEditable gives the box the same
// line edit (the box's palette, no frame, the case-insensitive inline completer over the box's
// items), focus policy and size, and leaves the list to be built when it is first shown:
//   auto* cbo倉別 = new QComboBox(page);
//   MakeComboEditable(cbo倉別);
#include <QComboBox>
#include <QLineEdit>

inline void MakeComboEditable(QComboBox* box)
{
    if (box->isEditable()) return;
    auto* edit = new QLineEdit(box);
    edit->setPalette(box->palette());
    box->setLineEdit(edit);
    if (!box->testAttribute(Qt::WA_Resized)) box->adjustSize();
}
