/*
 * Writes the invoice listing as a workbook through libxlsxwriter, and holds the digit grouping
 * that the hand-laid statements use too. WriteInvoiceListByHand makes its formats, sets blocks of
 * title, headings and up to 35 rows one below the other on a single sheet, and adds up the amounts
 * as it goes, with the totals after the last row. The workbook is built under a temporary name and
 * takes the final one only after it has closed without an error.
 */
#include "HandWorkbook.h"
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <xlsxwriter.h>

namespace bench {

// Shows up to 15 significant digits, with decimals only where the value has them: 1234567.5 gives
// 1,234,567.5.
std::string GroupedDigits(double v)
{
    char s[64];
    std::snprintf(s, sizeof s, "%.15g", v);
    // %g turns to an exponent for very large and very small values, which can't be grouped. 1e15
    // is printed again as 1000000000000000, and -0.00001 as -0, which the last test makes 0.
    if (std::strchr(s, 'e')) std::snprintf(s, sizeof s, "%.0f", v);
    const char* p = s;
    std::string out;
    if (*p == '-') out += *p++;
    const char* dot = std::strchr(p, '.');
    const size_t digits = dot ? size_t(dot - p) : std::strlen(p);
    for (size_t i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0) out += ',';
        out += p[i];
    }
    if (dot) out += dot;
    if (out == "-0") out = "0";
    return out;
}

namespace {

void check(lxw_error e)
{
    if (e != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(e));
}

} // namespace

int WriteInvoiceListByHand(const RawDb::Cells& rows, const HandListing& l, const QString& path)
{
    // Without rows no workbook is made and the path is left as it was.
    if (rows.empty()) return 0;
    const QFileInfo info(path);
    // The temporary file lies in the target's own directory, so the rename stays within one file
    // system.
    const QByteArray temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.hand.tmp"));
    lxw_workbook* book = workbook_new(temp.constData());
    if (!book) throw std::runtime_error("cannot create the workbook");
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    auto format = [&](int size) {
        lxw_format* f = workbook_add_format(book);
        format_set_font_size(f, size);
        // A format keeps vertical and horizontal alignment apart, so the later left, centre and
        // right settings don't undo this one.
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        return f;
    };
    lxw_format* plain = format(11);
    lxw_format* left = format(11);
    format_set_align(left, LXW_ALIGN_LEFT);
    lxw_format* big[2] = {format(20), format(18)};
    for (lxw_format* f : big) {
        format_set_font_name(f, "標楷體");
        format_set_bold(f);
        format_set_align(f, LXW_ALIGN_CENTER);
    }
    lxw_format* heading = format(11);
    format_set_align(heading, LXW_ALIGN_CENTER);
    format_set_top(heading, LXW_BORDER_MEDIUM);
    format_set_bottom(heading, LXW_BORDER_THIN);
    lxw_format* line[3] = {format(11), format(11), format(11)};   // general, centred, right
    format_set_align(line[1], LXW_ALIGN_CENTER);
    format_set_align(line[2], LXW_ALIGN_RIGHT);
    for (lxw_format* f : line) format_set_bottom(f, LXW_BORDER_THIN);
    lxw_format* total = format(11);
    format_set_bottom(total, LXW_BORDER_MEDIUM);
    lxw_format* totalLabel = format(11);
    format_set_bottom(totalLabel, LXW_BORDER_MEDIUM);
    format_set_align(totalLabel, LXW_ALIGN_LEFT);
    lxw_format* totalAmount = format(11);
    format_set_bottom(totalAmount, LXW_BORDER_MEDIUM);
    format_set_align(totalAmount, LXW_ALIGN_RIGHT);

    // Sheet columns: the row's cell, its width, its alignment (0 general, 1 centred, 2 right), summed.
    struct Col {
        // The position in the incoming row, which differs from the sheet's order: sheet column 0
        // shows cell 3.
        int cell;
        double width;
        int align;
        bool amount;
    };
    const Col cols[] = {{3, 12, 0, false}, {9, 8, 0, false}, {0, 11, 0, false}, {1, 8, 1, false}, {2, 8, 1, false},
                        {4, 10, 2, true},  {5, 10, 2, true}, {6, 10, 2, true},  {7, 6, 1, false}, {8, 4, 1, false}};
    const char* headings[] = {"客　　戶", "統一編號", "發 票 號 碼", "建檔日期", "發票月份", "合　　計", "稅　  額", "總　　計", "課稅別", "作廢"};
    worksheet_set_default_row(sheet, 20, LXW_FALSE);
    for (int i = 0; i < 10; ++i) check(worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i), cols[i].width, plain));
    const std::string company = l.company.toStdString(), range = ("客　　戶：" + l.from + " ～ " + l.to).toStdString(),
                      dates = ("建檔日期：" + l.dateFrom + " ～ " + l.dateTo).toStdString(),
                      printed = ("印表日期：" + l.printDate).toStdString();
    int page = 0;
    // Fills five rows from top, with the headings on top + 4; the first line goes right below
    // them.
    auto title = [&](lxw_row_t top) {
        ++page;
        check(worksheet_merge_range(sheet, top, 0, top, 9, company.c_str(), big[0]));
        check(worksheet_set_row(sheet, top, 23, nullptr));
        check(worksheet_merge_range(sheet, top + 1, 0, top + 1, 9, "依客戶排發票明細", big[1]));
        check(worksheet_merge_range(sheet, top + 2, 0, top + 2, 3, range.c_str(), left));
        check(worksheet_merge_range(sheet, top + 2, 7, top + 2, 9, ("頁　　次：" + std::to_string(page)).c_str(), left));
        check(worksheet_merge_range(sheet, top + 3, 0, top + 3, 3, dates.c_str(), left));
        check(worksheet_merge_range(sheet, top + 3, 7, top + 3, 9, printed.c_str(), left));
        for (int i = 0; i < 10; ++i) check(worksheet_write_string(sheet, top + 4, lxw_col_t(i), headings[i], heading));
    };
    double sums[10] = {};
    lxw_row_t top = 0, row = 4;
    int lines = 0;
    title(top);
    for (const auto& r : rows) {
        // Testing before a row is written keeps exactly 35 rows from opening an empty second
        // block. A block takes 41 sheet rows: 5 for title and headings, 35 lines, and one for the
        // total if the last block is full. The 36th line lands on row 41 + 5 = 46, counted from 0.
        if (lines == 35) {
            top += 41;
            title(top);
            row = top + 4;
            lines = 0;
        }
        ++row;
        ++lines;
        // A row with Y in cell 8 is still listed, but its amounts stay out of the totals.
        const bool counted = r[8].toString().trimmed() != QLatin1String("Y");
        for (int i = 0; i < 10; ++i) {
            const Col& c = cols[i];
            if (c.amount) {
                const double v = r[size_t(c.cell)].toDouble();
                if (counted) sums[i] += v;
                // Amounts go in as grouped text, not as numeric cells; the sums add the values
                // themselves.
                check(worksheet_write_string(sheet, row, lxw_col_t(i), GroupedDigits(v).c_str(), line[c.align]));
            } else {
                check(worksheet_write_string(sheet, row, lxw_col_t(i), r[size_t(c.cell)].toString().trimmed().toUtf8().constData(),
                                             line[c.align]));
            }
        }
    }
    ++row;
    check(worksheet_merge_range(sheet, row, 0, row, 2, "合　　計：", totalLabel));
    // The blanks carry the bottom border across the total row; libxlsxwriter ignores a blank cell
    // that has no format.
    for (int i = 3; i < 10; ++i)
        check(cols[i].amount ? worksheet_write_string(sheet, row, lxw_col_t(i), GroupedDigits(sums[i]).c_str(), totalAmount)
                             : worksheet_write_blank(sheet, row, lxw_col_t(i), total));
    worksheet_set_portrait(sheet);
    // Margins are given in inches, and 1 / 2.54 = 0.3937 is one centimetre.
    const double cm = 0.393700787401575;
    worksheet_set_margins(sheet, cm, cm, cm, cm);
    sheet->margin_header = 0;
    sheet->margin_footer = 0;
    // Closing writes the file and frees the book, so it must come before the rename, and neither
    // book nor sheet may be used afterwards.
    check(workbook_close(book));
    if (std::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) throw std::runtime_error("rename failed");
    return int(rows.size());
}

} // namespace bench
