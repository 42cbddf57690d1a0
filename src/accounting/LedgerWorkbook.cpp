/*
 * Turns the subsidiary ledger query into a sheet of fixed-height page blocks. ExportLedgerWorkbook
 * hands the rows to a Writer, which must get start once, add for every row including the first,
 * then finish. The Writer tracks its place in the sheet together with the account's running
 * balance and totals. It closes an account when the code changes, so the rows must arrive grouped
 * by account, as the query sorts them.
 */
#include "accounting/LedgerWorkbook.h"
#include "accounting/LedgerFormat.h"
#include "common/core/Text.h"
#include "xls/Workbook.h"

namespace ledger_workbook {

using xls::CellFormat;
using Border = xls::CellFormat::Border;

CellFormat plain(Border b = Border::None)
{
    CellFormat f;
    f.bottom = b;
    return f;
}

CellFormat centred(Border b = Border::None)
{
    CellFormat f = plain(b);
    f.centre = true;
    return f;
}

CellFormat heading(double size)
{
    CellFormat f = centred();
    f.fontName = QStringLiteral("標楷體");
    f.fontSize = size;
    f.bold = true;
    return f;
}

// The export of one run: the sheet rows as the spreadsheet counts them (from 1).
class Writer {
public:
    Writer(xls::Workbook& book, const LedgerRange& r, const QString& company) : m_book(book), m_range(r), m_company(company) {}

    // Reads only the account and its opening balance from the first row; the entry itself is
    // written when add receives the same row.
    void start(const db::Row& first)
    {
        m_book.setColumns(0, 0, 12, plain());
        m_book.setColumns(1, 1, 9, plain());
        m_book.setColumns(2, 2, 35, plain());
        m_book.setColumns(3, 5, 10, plain());
        m_book.setDefaultRowHeight(20);
        takeAccount(first);
        writeHeading();
        m_current = 5;
        m_inBlock = 5;
    }

    void add(const db::Row& r)
    {
        if (m_inBlock == kLedgerBlockRows) newBlock();
        if (r.text(QStringLiteral("會計科目")).trimmed() != m_code) {
            // With 39 rows used the total goes on row 40. With 40 used a new block is opened,
            // still under the old account's name, and the total stands on its sixth row.
            if (m_inBlock + 2 > kLedgerBlockRows) newBlock();
            // The total must be written before takeAccount replaces the sums and the balance.
            writeTotal(m_current + 1);
            m_top += kLedgerBlockRows;
            takeAccount(r);
            writeHeading();
            // Skips the rest of the block and the next heading: after 15 rows of the first block,
            // 15 + 41 - 15 + 5 = 46, so the next entry goes on sheet row 47.
            m_current = m_current + kLedgerBlockRows - m_inBlock + 5;
            m_inBlock = 5;
        }
        ++m_current;
        ++m_inBlock;
        const double debit = r.number(QStringLiteral("借方金額")), credit = r.number(QStringLiteral("貸方金額"));
        const QString kind = r.text(QStringLiteral("類別")).trimmed();
        QString note;
        // Cash vouchers and debit entries show the first description, other credit entries the
        // credit one. When neither amount is above zero on another kind of voucher, the cell stays
        // blank.
        if (kind == QStringLiteral("1.現收") || kind == QStringLiteral("2.現支") || debit > 0) note = r.text(QStringLiteral("說明"));
        else if (credit > 0) note = r.text(QStringLiteral("貸方說明"));
        const int row = m_current - 1;
        m_book.writeText(row, 0, r.text(QStringLiteral("傳票單號")).trimmed(), plain(Border::Thin));
        m_book.writeText(row, 1, r.text(QStringLiteral("日期")).trimmed(), plain(Border::Thin));
        if (note.isEmpty()) m_book.writeBlank(row, 2, plain(Border::Thin));
        else m_book.writeText(row, 2, note, plain(Border::Thin));
        m_book.writeNumber(row, 3, debit, plain(Border::Thin));
        m_book.writeNumber(row, 4, credit, plain(Border::Thin));
        // From 1,000, a debit of 200 gives 1,200 on a 借方 account and 800 on any other. Rounding
        // noise is removed at each step so that it does not build up down the column.
        m_balance = SumWithoutNoise(m_balance + LedgerMovement(r.text(QStringLiteral("借貸")), debit, credit));
        m_book.writeNumber(row, 5, m_balance, plain(Border::Thin));
        m_debit = SumWithoutNoise(m_debit + debit);
        m_credit = SumWithoutNoise(m_credit + credit);
    }

    void finish()
    {
        // The last account has no following row to close it, so its total is written here, under
        // the same room rule as in add.
        if (m_inBlock + 2 > kLedgerBlockRows) newBlock();
        writeTotal(m_current + 1);
        // One centimetre in inches.
        const double cm = 0.393700787401575;
        m_book.setMargins(cm, cm, cm, cm);
        m_book.setHeaderFooterMargins(0, 0);
        m_book.fitToPagesWide(1);
    }

private:
    // Every row of an account repeats its opening balance, so it is taken only here, at the
    // account's first row. Page 1 makes the next writeHeading print it.
    void takeAccount(const db::Row& r)
    {
        m_code = r.text(QStringLiteral("會計科目")).trimmed();
        m_name = r.text(QStringLiteral("科目名稱")).trimmed();
        m_page = 1;
        m_balance = r.number(QStringLiteral("期初餘額"));
        m_debit = m_credit = 0;
    }

    // Continues the same account in the next block; balance and totals run on untouched.
    void newBlock()
    {
        m_top += kLedgerBlockRows;
        ++m_page;
        writeHeading();
        m_current = m_current + kLedgerBlockRows - m_inBlock + 5;
        m_inBlock = 5;
    }

    // The five heading rows of the block starting at sheet row m_top.
    void writeHeading()
    {
        const int r1 = m_top - 1;   // zero-based
        m_book.mergeRange(r1, 0, r1, 5, m_company, heading(20));
        m_book.setRowHeight(r1, 23);
        m_book.mergeRange(r1 + 1, 0, r1 + 1, 5, QStringLiteral("明細分類帳"), heading(18));
        m_book.setRowHeight(r1 + 1, 21);
        const int r3 = r1 + 2, r4 = r1 + 3, r5 = r1 + 4;
        // Rules the full width first; the two texts then go over columns 0 and 3.
        for (int col = 0; col < 6; ++col) m_book.writeBlank(r3, col, plain(Border::Medium));
        m_book.writeText(r3, 0, QStringLiteral("傳票日期:") + m_range.dateFrom + QStringLiteral("～") + m_range.dateTo, plain(Border::Medium));
        m_book.writeText(r3, 3, QStringLiteral("會計科目:") + m_name, plain(Border::Medium));
        const char* const captions[] = {"傳票號碼", "傳票日期", "摘　　要", "借方金額", "貸方金額", "餘　 額"};
        for (int col = 0; col < 6; ++col) m_book.writeText(r4, col, QString::fromUtf8(captions[col]), centred(Border::Thin));
        if (m_page == 1) {
            m_book.mergeRange(r5, 0, r5, 1, QStringLiteral("期　　　初"), centred(Border::Thin));
            for (int col = 2; col < 5; ++col) m_book.writeBlank(r5, col, plain(Border::Thin));
            m_book.writeNumber(r5, 5, m_balance, plain(Border::Thin));
        } else {
            for (int col = 0; col < 6; ++col) m_book.writeBlank(r5, col, plain(Border::Thin));
        }
    }

    // Takes a row counted from 1 and clears the sums afterwards, so a second call would write
    // zeros.
    void writeTotal(int sheetRow)
    {
        const int row = sheetRow - 1;
        m_book.writeText(row, 0, QStringLiteral("合　　計： "), plain(Border::Medium));
        m_book.writeBlank(row, 1, plain(Border::Medium));
        m_book.writeBlank(row, 2, plain(Border::Medium));
        m_book.writeNumber(row, 3, m_debit, plain(Border::Medium));
        m_book.writeNumber(row, 4, m_credit, plain(Border::Medium));
        m_book.writeNumber(row, 5, m_balance, plain(Border::Medium));
        m_balance = m_debit = m_credit = 0;
    }

    xls::Workbook& m_book;
    const LedgerRange& m_range;
    QString m_company, m_code, m_name;
    // m_top is the block's first sheet row (1, 42, 83), m_current the last row used and m_inBlock
    // the rows used in the block; m_current = m_top + m_inBlock - 1 must hold between entries.
    int m_top = 1, m_current = 5, m_inBlock = 5, m_page = 1;
    double m_balance = 0, m_debit = 0, m_credit = 0;
};

} // namespace ledger_workbook

int ExportLedgerWorkbook(db::Connection& c, const LedgerRange& r, const QString& company, const QString& path)
{
    const LedgerStatement st = SubsidiaryLedgerStatement(r, c.engine());
    const db::Rows rows = c.query(st.sql, st.params);
    if (rows.empty()) return 0;
    xls::Workbook book(path);
    ledger_workbook::Writer w(book, r, company);
    w.start(rows.front());
    for (const db::Row& row : rows) w.add(row);
    w.finish();
    book.save();
    return rows.size();
}
