#pragma once
// SheetGrid's headers: each heading's size measured once in the process, and the row numbers'
// width taken from the last rows.
#include <QHash>
#include <QHeaderView>
#include <QSize>

// A header that measures each heading text once in the process: the view asks for its size at
// every change of columns, shown rows and size, and laying out Chinese text is most of that.
class MeasuredOnceHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool event(QEvent* e) override;

private:
    struct Sizes {
        const QStyle* style;
        Qt::Orientation orientation;
        QFont font;
        QHash<QString, QSize> byText;
    };

    static QHash<QString, QSize>& sizesFor(const QStyle* style, Qt::Orientation o, const QFont& font);

    mutable QHash<QString, QSize>* m_sizes = nullptr;
};

// The row number column. Its width comes from the last rows (their numbers are the longest), not
// from measuring the first and last hundred numbers as the stock header does at every change.
class RowNumberHeader : public MeasuredOnceHeader {
public:
    explicit RowNumberHeader(QWidget* parent) : MeasuredOnceHeader(Qt::Vertical, parent)
    {
        setSectionsClickable(true);   // as the view's own header
        setHighlightSections(true);
    }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* e) override;

private:
    mutable QSize m_hint;
    mutable int m_hintCount = -1;
};
