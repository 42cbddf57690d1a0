#pragma once
// The store of SheetGrid's cells (common/SheetGrid.h): every cell's text as written and its style,
// every column's heading and rules, and what the column fitting measured of them. Rows and columns
// count from 0 here.
#include "common/SheetGrid.h"

#include <QAbstractTableModel>

#include <optional>
#include <utility>
#include <vector>

// The digits' width of the design's font (新細明體 of 9 points): 6 pixels.
constexpr double kDesignDigitTwips = 90;

class SheetModel : public QAbstractTableModel {
public:
    struct CellStyle {
        std::optional<QColor> fill;
        std::optional<QFont> font;
        std::optional<QColor> color;
        std::optional<SheetBorder> top, bottom, left, right;
        std::optional<bool> locked;
    };

    struct RowData {
        std::vector<QString> text;
        std::vector<CellStyle> style;
    };

    struct ColInfo {
        QString heading;
        bool codeHeading = false;   // the heading names a code: its digits stay at the left
        QString format;
        std::optional<Qt::Alignment> align;
        bool locked = false;
        int maxBytes = 0;
        QString unit;
        int keyMode = 0;
        bool upper = false;
        bool deleteClears = false;
        bool typingAmends = false;
        bool listSpan = false;
        int designed = -1;   // pixels as designed; -1: the view's own width
        double designedDigits = 0;   // the same width in digits of the design's font; 0 unknown
        bool twoLines = false;   // the heading shows in two lines (the grid is short of room)
    };

    explicit SheetModel(QObject* parent) : QAbstractTableModel(parent) {}

    std::vector<RowData> rows;
    std::vector<ColInfo> cols;
    mutable int lastData = 0;   // the last row holding text (from 1), 0 for none; -1: not known
    // Per column, the room its widest shown text needs: measured whole after the texts moved or
    // were removed (presentAll), and for the cells written since otherwise (it only grows then).
    std::vector<int> present;
    // Per name column, the room its widest text needs of those the designed width shows whole in
    // the design's font.
    std::vector<int> wholeNames;
    bool presentAll = true;
    std::vector<std::pair<int, int>> presentCells;

    bool presentStale() const { return presentAll || !presentCells.empty(); }
    void textsChanged()
    {
        lastData = -1;
        presentAll = true;
    }
    void cellWritten(int r, int c)
    {
        if (presentAll) return;
        if (presentCells.size() >= 4096) presentAll = true;   // a whole load: measured once in full
        else presentCells.emplace_back(r, c);
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(cols.size()); }

    const QString& text(int r, int c) const
    {
        static const QString empty;
        const auto& t = rows[size_t(r)].text;
        return size_t(c) < t.size() ? t[size_t(c)] : empty;
    }

    void setText(int r, int c, const QString& value)
    {
        auto& t = rows[size_t(r)].text;
        if (size_t(c) >= t.size()) {
            if (value.isEmpty()) return;
            t.resize(cols.size());
        }
        t[size_t(c)] = value;
        lastData = -1;
        cellWritten(r, c);
    }

    const CellStyle* style(int r, int c) const
    {
        const auto& s = rows[size_t(r)].style;
        return size_t(c) < s.size() ? &s[size_t(c)] : nullptr;
    }

    CellStyle& styleRef(int r, int c)
    {
        auto& s = rows[size_t(r)].style;
        if (size_t(c) >= s.size()) s.resize(cols.size());
        return s[size_t(c)];
    }

    bool locked(int r, int c) const
    {
        if (const CellStyle* s = style(r, c); s && s->locked) return *s->locked;
        return cols[size_t(c)].locked;
    }

    int lastDataRow() const;
    // A cell's text with its column's number pattern applied.
    QString display(int r, int c) const;
    // The column's own alignment; else codes (by their heading) left even when they are digits,
    // formatted numbers right, and other cells by their text.
    Qt::Alignment alignment(int r, int c) const;

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setHeading(int c, const QString& heading);
    void changed(int r1, int c1, int r2, int c2);
    void setRowCount(int n);
    void setColCount(int n);
    void headingsChanged(int first, int last) { emit headerDataChanged(Qt::Horizontal, first, last); }
    void insertEmptyRows(int first, int count);
};
