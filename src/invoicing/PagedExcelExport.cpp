/*
 * Writes query rows to a worksheet as a series of equal blocks, each with its own title, page
 * number and column headings. A PagedSheet describes the columns, title cells and totals;
 * InvoiceListSheet and TurnoverSheet build such descriptions, and WritePagedSheet runs one through
 * a SheetWriter in a single pass over the rows. The writer neither sorts nor groups, so rows split
 * by period have to arrive ordered by it.
 */
#include "invoicing/PagedExcelExport.h"
#include "common/core/Text.h"
#include <algorithm>
#include <vector>
#include "common/core/RocDate.h"
#include "xls/Workbook.h"

namespace {

// A full block uses its rows exactly: four for the titles, one for the headings, 35 lines and one
// for the totals make 41. Changing one of the two constants or the title height means changing the
// others.
constexpr int kBlockRows = 41;
constexpr int kLinesPerBlock = 35;

using Border = xls::CellFormat::Border;
using Align = SheetColumn::Align;

// Serves one write: page number, sums and layout build up in the members and are not cleared for a
// second run. The sheet is held by reference and has to outlive the writer.
class SheetWriter {
public:
    SheetWriter(const PagedSheet& s, const QString& path) : m_s(s), m_book(path), m_last(int(s.columns.size()) - 1) {}

    // Needs at least one row, because field positions and the first period are read from the front
    // row; WritePagedSheet sees to that.
    PagedSheetLayout write(const db::Rows& rows)
    {
        for (const SheetColumn& c : m_s.columns) m_fields.push_back(rows.front().indexOf(c.field));
        m_sums.assign(m_s.columns.size(), 0);
        setupColumns();
        int top = 0;   // first row of the current block
        QString period = m_s.periodField.isEmpty() ? QString() : rows.front().text(m_s.periodField).trimmed();
        writeTitle(top, period);
        int lineRow = top + 4;   // row of the last line written
        int lines = 0;           // lines in the current block
        for (const db::Row& r : rows) {
            // Tested before a line is written, so exactly 35 rows do not open an empty second
            // block. A 36th row starts a block at row 41 and lands on row 46. No totals are
            // written here: the sums run on into the next block.
            if (lines == kLinesPerBlock) {
                top += kBlockRows;
                writeTitle(top, period);
                lineRow = top + 4;
                lines = 0;
            }
            // A new period closes the old one with its totals directly below the last line and
            // starts a fresh block, even if the current one has room left.
            if (!m_s.periodField.isEmpty() && r.text(m_s.periodField).trimmed() != period) {
                writeTotals(lineRow + 1);
                top += kBlockRows;
                period = r.text(m_s.periodField).trimmed();
                // writeTitle counts up before it prints, so each period begins with page 1.
                m_page = 0;
                writeTitle(top, period);
                lineRow = top + 4;
                lines = 0;
            }
            ++lineRow;
            ++lines;
            writeLine(lineRow, r);
        }
        writeTotals(lineRow + 1);
        m_book.setPortrait();
        // One centimetre in inches (1 / 2.54), used for all four margins.
        const double cm = 0.393700787401575;
        m_book.setMargins(cm, cm, cm, cm);
        m_book.setHeaderFooterMargins(0, 0);
        m_book.save();
        return m_layout;
    }

private:
    // The base for every other format, so the sheet's font size reaches all cells; only the two
    // title lines replace it.
    xls::CellFormat plain() const
    {
        xls::CellFormat f;
        f.fontSize = m_s.fontSize;
        return f;
    }

    void setupColumns()
    {
        m_book.setDefaultRowHeight(20);
        for (int i = 0; i <= m_last; ++i) m_book.setColumns(i, i, m_s.columns[size_t(i)].width, plain());
    }

    // Fills the first five rows of a block, counted from zero at top: company, title, two rows of
    // title cells and the column headings.
    void writeTitle(int top, const QString& period)
    {
        ++m_page;
        m_layout.titleRows.push_back(top);
        xls::CellFormat big = plain();
        big.fontName = QStringLiteral("標楷體");
        big.bold = true;
        big.centre = true;
        big.fontSize = 20;
        // The format is passed at size 20 here and then changed to 18 for the title below, so the
        // order of these statements matters.
        m_book.mergeRange(top, 0, top, m_last, m_s.company, big);
        m_book.setRowHeight(top, 23);
        big.fontSize = 18;
        m_book.mergeRange(top + 1, 0, top + 1, m_last, m_s.title, big);
        xls::CellFormat left = plain();
        left.left = true;
        for (const TitleCell& c : m_s.titleCells(m_page, period)) {
            // Title cells count their rows from 1 within the block but their columns from 0: row 3
            // in the block starting at 41 is sheet row 43.
            const int row = top + c.row - 1;
            // Merging takes at least two cells, so a title cell of one column is written directly.
            if (c.first == c.last) m_book.writeText(row, c.first, c.text, plain());
            else m_book.mergeRange(row, c.first, row, c.last, c.text, left);
        }
        xls::CellFormat heading = plain();
        heading.centre = true;
        heading.top = Border::Medium;
        heading.bottom = Border::Thin;
        for (int i = 0; i <= m_last; ++i) m_book.writeText(top + 4, i, m_s.columns[size_t(i)].heading, heading);
    }

    // Amounts enter the sheet as formatted text, not as numbers, which is why the totals are added
    // up here and not by a formula.
    static QString amountText(double v) { return FormatAmountAuto(NumberToText(v)); }

    void writeLine(int row, const db::Row& r)
    {
        // A void line is still printed but adds nothing to the sums: with 100, a void 200 and 300
        // the sheet shows three lines and a total of 400. Without a void field every line counts.
        const bool counted = m_s.voidField.isEmpty() || r.text(m_s.voidField).trimmed() != QLatin1String("Y");
        for (int i = 0; i <= m_last; ++i) {
            const SheetColumn& c = m_s.columns[size_t(i)];
            const int field = m_fields[size_t(i)];
            xls::CellFormat f = plain();
            f.bottom = Border::Thin;
            f.centre = c.align == Align::Centre;
            f.right = c.align == Align::Right;
            if (c.amount) {
                // The position found once in write saves a search by name for each cell; the name
                // is used only when no position was found.
                const double v = field >= 0 ? r.number(field) : r.number(c.field);
                if (counted) m_sums[size_t(i)] += v;
                m_book.writeText(row, i, amountText(v), f);
            } else {
                m_book.writeText(row, i, (field >= 0 ? r.text(field) : r.text(c.field)).trimmed(), f);
            }
        }
    }

    // Closes a period or the whole sheet. The row is also recorded in the layout, so the caller
    // learns where the totals ended up.
    void writeTotals(int row)
    {
        m_layout.totalsRows.push_back(row);
        xls::CellFormat f = plain();
        f.bottom = Border::Medium;
        xls::CellFormat label = f;
        label.left = true;
        const QString caption = QStringLiteral("合　　計：");
        if (m_s.totalsLabelFirst == m_s.totalsLabelLast) m_book.writeText(row, m_s.totalsLabelFirst, caption, f);
        else m_book.mergeRange(row, m_s.totalsLabelFirst, row, m_s.totalsLabelLast, caption, label);
        for (int i = 0; i <= m_last; ++i) {
            // Columns under the caption are skipped, as writing to them would disturb the merged
            // cell.
            if (i >= m_s.totalsLabelFirst && i <= m_s.totalsLabelLast) continue;
            const SheetColumn& c = m_s.columns[size_t(i)];
            if (c.amount) {
                xls::CellFormat a = f;
                a.right = true;
                m_book.writeText(row, i, amountText(m_sums[size_t(i)]), a);
            } else {
                // An empty cell is still written for its format, so the closing rule runs unbroken
                // across the sheet.
                m_book.writeBlank(row, i, f);
            }
        }
        // The next period has to start from zero; this is the only place where the sums are reset
        // after the start.
        std::fill(m_sums.begin(), m_sums.end(), 0.0);
    }

    const PagedSheet& m_s;
    xls::Workbook m_book;
    int m_last;
    int m_page = 0;
    std::vector<double> m_sums;    // per column, of the block's counted lines
    std::vector<int> m_fields;     // per column, its field's position in the rows (-1: looked up by name)
    PagedSheetLayout m_layout;
};

} // namespace

// Without rows it returns an empty layout before a workbook is created, so nothing is saved under
// the path.
PagedSheetLayout WritePagedSheet(const db::Rows& rows, const PagedSheet& sheet, const QString& path)
{
    if (rows.empty()) return {};
    SheetWriter w(sheet, path);
    return w.write(rows);
}

PagedSheet InvoiceListSheet(const InvoiceListRequest& r, const QString& company)
{
    const bool byCustomer = r.by == InvoiceListRequest::By::Customer;
    PagedSheet s;
    s.company = company;
    s.title = byCustomer ? QStringLiteral("依客戶排發票明細") : QStringLiteral("依單號排發票明細");
    const SheetColumn party{QStringLiteral("客　　戶"), 12, QStringLiteral("客戶簡稱")},
        taxId{QStringLiteral("統一編號"), 8, QStringLiteral("統一編號")},
        number{QStringLiteral("發 票 號 碼"), 11, QStringLiteral("發票號碼")},
        date{QStringLiteral("建檔日期"), 8, QStringLiteral("建檔日期"), Align::Centre},
        period{QStringLiteral("發票月份"), 8, QStringLiteral("發票月份"), Align::Centre};
    // Both arrangements put the same five text columns first, so the amounts are at 5 to 7 either
    // way and the fixed column numbers for title cells and totals caption fit both.
    s.columns = byCustomer ? std::vector<SheetColumn>{party, taxId, number, date, period}
                           : std::vector<SheetColumn>{number, date, period, party, taxId};
    s.columns.push_back({QStringLiteral("合　　計"), 10, QStringLiteral("合計"), Align::Right, true});
    s.columns.push_back({QStringLiteral("稅　  額"), 10, QStringLiteral("稅額"), Align::Right, true});
    s.columns.push_back({QStringLiteral("總　　計"), 10, QStringLiteral("總計"), Align::Right, true});
    s.columns.push_back({QStringLiteral("課稅別"), 6, QStringLiteral("課稅別"), Align::Centre});
    s.columns.push_back({QStringLiteral("作廢"), 4, QStringLiteral("作廢"), Align::Centre});
    const QString range = (byCustomer ? QStringLiteral("客　　戶：") : QStringLiteral("發票號碼：")) + r.from +
                          QStringLiteral(" ～ ") + r.to;
    const QString dates = QStringLiteral("建檔日期：") + r.dateFrom + QStringLiteral(" ～ ") + r.dateTo;
    // Captures copies, because the function is called while the sheet is written, after this one
    // has returned. The period is ignored since this list sets no period field.
    s.titleCells = [range, dates](int page, const QString&) {
        return std::vector<TitleCell>{{3, 0, 3, range},
                                      {3, 7, 9, QStringLiteral("頁　　次：") + QString::number(page)},
                                      {4, 0, 3, dates},
                                      {4, 7, 9, QStringLiteral("印表日期：") + TodayRocDateSlashed()}};
    };
    // The caption covers columns 0 to 2; columns 3 and 4 stay blank before the first sum.
    s.totalsLabelFirst = 0;
    s.totalsLabelLast = 2;
    s.voidField = QStringLiteral("作廢");
    return s;
}

// No void field is set, so each row counts in the totals.
PagedSheet TurnoverSheet(const TurnoverRequest& r, const QString& company)
{
    PagedSheet s;
    s.company = company;
    s.title = QStringLiteral("發票營業額總表");
    s.fontSize = 12;
    s.columns = {{QStringLiteral("客戶代號"), 10, QStringLiteral("客戶代號")},
                 {QStringLiteral("客 戶 簡 稱"), 14, QStringLiteral("客戶簡稱")},
                 {QStringLiteral("統一編號"), 10, QStringLiteral("統一編號")},
                 {QStringLiteral("聯 絡 電 話"), 18, QStringLiteral("電話1")},
                 {QStringLiteral("合     計"), 12, QStringLiteral("合計"), Align::Right, true},
                 {QStringLiteral("稅     額"), 12, QStringLiteral("稅額"), Align::Right, true},
                 {QStringLiteral("總　　　計"), 12, QStringLiteral("總計"), Align::Right, true}};
    const QString dates = r.dateFrom + QStringLiteral("～") + r.dateTo;
    const bool byPeriod = r.byPeriod;
    // The page number and today's date are worked out at each call, once per block. The period
    // cells appear only when the list is split, and share row 3 with the page number.
    s.titleCells = [dates, byPeriod](int page, const QString& period) {
        std::vector<TitleCell> cells;
        if (byPeriod) {
            cells.push_back({3, 0, 0, QStringLiteral("發票月份：")});
            cells.push_back({3, 1, 2, period});
        }
        cells.push_back({3, 5, 6, QStringLiteral("頁　　次：") + QString::number(page)});
        cells.push_back({4, 0, 0, QStringLiteral("建檔日期：")});
        cells.push_back({4, 1, 2, dates});
        cells.push_back({4, 5, 6, QStringLiteral("印表日期：") + TodayRocDateSlashed()});
        return cells;
    };
    // Setting the field is what switches the splitting on. Rows in the period order A, B, A would
    // give three separate blocks with three totals, so the query has to sort by 發票月份 first. Left
    // empty, all rows run on to one total at the end.
    if (byPeriod) s.periodField = QStringLiteral("發票月份");
    return s;
}
