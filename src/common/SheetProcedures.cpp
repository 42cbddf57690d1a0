// The grid procedures of the line windows: rows' height, blocks of cells read and written as
// arrays, clearing, deleting a row, the active row highlighted.
#include "common/SheetGrid.h"

void FmlSetupSheetRows(int twips, SheetGrid& grid)
{
    grid.setDefaultRowHeightTwips(twips);
    grid.setRowHeightTwips(1, grid.rows(), twips);
}

void FmlReadSheetToArray(SheetGrid& grid, SheetArray& arr)
{
    const int last = grid.lastDataRow();
    if (last == 0) {
        arr.assign(1, std::vector<QString>(1));
        return;
    }
    arr = grid.readRange(1, 1, last, grid.cols());
}

namespace {

SheetArray recordsToSheet(const RecordArray& records, bool trim)
{
    const size_t fields = records.size();
    const size_t count = fields ? records[0].size() : 0;
    SheetArray out(count, std::vector<QString>(fields));
    for (size_t f = 0; f < fields; ++f)
        for (size_t r = 0; r < count && r < records[f].size(); ++r) {
            const QString t = VariantText(records[f][r]);
            out[r][f] = trim ? t.trimmed() : t;
        }
    return out;
}

} // namespace

void FmlWriteArrayToSheet(SheetGrid& grid, const RecordArray& records)
{
    grid.writeRange(1, 1, recordsToSheet(records, true));
}

void FmlAppendArrayToSheet(SheetGrid& grid, const RecordArray& records)
{
    grid.writeRange(std::max(grid.rows(), 1), 1, recordsToSheet(records, false));
}

void FmlClearSheet(SheetGrid& grid)
{
    grid.setDrawing(false);
    grid.clearRange(1, 1, grid.rows(), grid.cols());
    grid.setActiveCell(1, 1);
    grid.setTopRow(1);
    grid.setLeftCol(1);
    grid.setDrawing(true);
}

void FmlDeleteRow(SheetGrid& grid, int row)
{
    if (row <= 0) row = grid.activeRow();
    if (row >= 1) grid.deleteRows(row, row);
}

void FmlHighlightActiveRow(int previous, SheetGrid& grid)
{
    if (previous == 0) previous = 1;
    const int row = grid.activeRow();
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    grid.setDrawing(false);

    SheetFormat plain;
    plain.fill = QColor();
    plain.font = font;
    plain.textColor = QColor(Qt::black);
    const SheetBorder hair{SheetBorder::Hair, QColor(Qt::black)};
    plain.top = plain.bottom = plain.left = plain.right = hair;
    grid.formatRange(previous, 1, previous, grid.cols(), plain);

    if (row >= 1) {
        SheetFormat lit;
        lit.fill = QColor(255, 255, 192);
        lit.font = font;
        lit.textColor = QColor(Qt::black);
        const SheetBorder magenta{SheetBorder::Hair, QColor(255, 0, 255)};
        lit.top = lit.bottom = magenta;
        grid.formatRange(row, 1, row, grid.cols(), lit);
        grid.setActiveCell(row, std::min(2, grid.cols()));
    }
    grid.setDrawing(true);
}
