#pragma once
// What the listing dialogs of the receivables and payables share: the check of a date or month box
// and the test for rows before a layout is made.
#include "finance/Receivables.h"

class QLineEdit;
class QWidget;

// Pads the box to `width` digits (0: a date of 7) and checks it: digits only, a real date or month,
// and `width` digits long (an empty box passes when `emptyPasses`; a month is checked as its first
// day). On a fault shows `message` (title 錯誤), puts the focus on the box and returns false.
bool CheckDateBox(QLineEdit* box, int width, bool emptyPasses, const QString& message, QWidget* window);
// A range: both boxes padded first, then each checked as CheckDateBox does, `from` first.
bool CheckDateBoxes(QLineEdit* from, QLineEdit* to, int width, bool emptyPasses, const QString& message, QWidget* window);

// Whether the selection has a row; when not, says "查無任何資料!". With rows, reads the company name
// for the heading. Database errors propagate.
bool ListingHasRows(const ReceivableStatement& selection, QWidget* window);
