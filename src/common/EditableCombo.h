#pragma once
// An editable combo box without its drop-down list or its completer built ahead.
//
// QComboBox::setEditable(true) builds the drop-down list's container at once, which made editable
// combo boxes the largest single cost of opening a window, and its line edit builds the inline
// completer over the box's items. MakeComboEditable gives the box the same line edit (the box's
// palette, no frame), focus policy and size, and leaves the list to be built when it is first
// shown and the completer (case-insensitive, inline, over the box's model and column as they are
// then) when the box first takes the focus, a key or typed input:
//   auto* cbo倉別 = new QComboBox(page);
//   MakeComboEditable(cbo倉別);
#include <QComboBox>

void MakeComboEditable(QComboBox* box);
