#pragma once
// Pieces the listing layouts of the analyses share: a column (its heading, the rule under it and
// its detail field) and the document columns that print on a document's first line only.
#include "report/Report.h"
#include <vector>

namespace listing {

struct Column {
    const char* heading;
    const char* field;    // the detail field's name without "txt"
    const char* column;   // the bound column; "" a field the layout fills
    int left, width;
    Qt::Alignment align = Qt::AlignLeft;
};

// The headings at `top` with their rules at `ruleTop` in `h` (in `headingSize` points when given),
// the fields in `d` at `fieldTop`.
void addColumns(report::Section& h, report::Section& d, const std::vector<Column>& columns, int top, int ruleTop,
                int fieldTop, int height = 270, double headingSize = 0);
// Hidden detail fields bound to the same-named columns.
void addHiddenFields(report::Section& d, const QStringList& columns);

// Shows the named fields on the first line of each document (key column `keyColumn`) only.
class FirstLineOfDocument {
public:
    FirstLineOfDocument(QString keyColumn, QStringList fields) : m_key(std::move(keyColumn)), m_fields(std::move(fields)) {}
    void reset() { m_last.clear(); m_line = 0; }
    void format(report::Layout& layout);

private:
    QString m_key;
    QStringList m_fields;
    QString m_last;
    int m_line = 0;
};

} // namespace listing

#include "report/PageHeading.h"

namespace listing {

// The heading of a detail list in `h` (repeated on every page), `width` twips wide: wide (landscape)
// with the title alone on top and the company name filled but not printed, else the company name
// over the title. The range caption and its two dates txt日期1 ～ txt日期2, the print date after
// "列表日期：" and the page number. The column headings go at headingTop(wide); `shift` moves the
// lines under the title down (a block's line above them).
report::PageHeading addListHeading(report::Layout& layout, report::Section& h, const QString& title, const QString& periodCaption,
                                   int width, bool wide, int shift = 0);
inline int headingTop(bool wide) { return wide ? 1050 : 1590; }
// Moves a control of the layout to `left`, `width` wide.
void place(report::Layout& layout, const char* name, int left, int width);
// A list whose heading has a place of its own: the title's left and width, the dates 900 wide at
// 1170 and 2340 about "～" at 2070, the page number and print date captions at `rightCaption` and
// their values at `rightValue`, `valueWidth` wide.
void placeHeading(report::Layout& layout, int titleLeft, int titleWidth, int rightCaption, int rightValue, int valueWidth);

// Valued lines: each line's txt小計, txt成本 and txt銷貨毛利 (amount, value, amount less value,
// "#,##0"), and at a block's end the totals txt小計1, txt成本1, txt銷貨毛利1 and the count txt筆數,
// which then start again.
class MarginColumns {
public:
    void line(report::Layout& layout, double amount, double value);
    // `countName` empty: the count is a summary of the report's own.
    void totals(report::Layout& layout, const QString& countName = QStringLiteral("txt筆數"));
    void reset() { m_count = 0, m_amount = m_value = 0; }

private:
    int m_count = 0;
    double m_amount = 0, m_value = 0;
};

// Page numbers that start again at 1 with each block (key) of a layout.
class BlockPages {
public:
    int next(const QString& key)
    {
        m_page = key == m_key ? m_page + 1 : 1;
        m_key = key;
        return m_page;
    }
    void reset() { m_key.clear(), m_page = 0; }

private:
    QString m_key;
    int m_page = 0;
};
// The list's end: "合        計：", txt筆數 and "筆", and a rule across.
report::Control& addCountFooter(report::Section& f, int width, const QString& countName = QStringLiteral("txt筆數"));

} // namespace listing
