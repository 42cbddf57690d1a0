#pragma once
// An editable combo box without its drop-down list or its completer built ahead.
//
// QComboBox::setEditable(true) builds the drop-down list's container at once, which made editable
// combo boxes the largest single cost of opening a window, and its line edit builds an inline
// completer over the box's items. MakeComboEditable gives the box the same line edit (the box's
// palette, no frame), focus policy and size, and leaves the list to be built when it is first
// shown. It makes no completer: the box holds what was typed until an item is picked from the list
// (a typed beginning is not completed into an item the clerk did not choose), and Enter adds no item:
//   auto* cbo倉別 = new QComboBox(page);
//   MakeComboEditable(cbo倉別);
#include <QComboBox>
#include <functional>

void MakeComboEditable(QComboBox* box);

// What a box's "change or click" runs: `handler` runs whenever the box's text changes (typed, picked
// or set by the program) and whenever the user picks an item, the one shown included (a pick of the
// shown item changes nothing, yet is a click). A pick that changes the text runs it twice, so the
// handler is one that computes from what the window shows.
void OnComboChangeOrPick(QComboBox* box, QObject* context, const std::function<void()>& handler);
