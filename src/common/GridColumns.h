#pragma once
// What a grid column needs to show a text whole: in its cells (the grid's font, the item margins
// and the grid line) and in its heading (the header's font and margins; a heading of two lines
// needs its wider line).
#include <QString>

class QAbstractItemView;
class QHeaderView;

int CellRoom(const QAbstractItemView& grid, const QString& text);
int HeadingRoom(const QHeaderView& header, const QString& heading);
// The heading broken into two lines near its middle, at a space when it has one.
QString TwoLineHeading(const QString& heading);
