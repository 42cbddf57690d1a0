#pragma once
// The common ground of the stock adjustment windows (frm入庫調整作業, frm出庫調整作業) and the
// warehouse transfer window (frm紙品撥入撥出): a document window (DocumentForm) whose line grid
// takes a product by its code, its name or the product lookup (frm紙品輔助視窗1, F9 or 輔助(F9)),
// a search page with one condition and a date range, and a print page of filters that prints
// every line passing them (no print range). The function keys are F1 F2 F3 F4 F8 and Esc only.
//
// A derived window, in its constructor: its header fields with addHeaderRow(), the grid's columns
// with setStockLineColumns() and setProductFill(), the search options (addQueryOption) and
// searchColumns(), the print page's captions with buildPrintPage(); it implements
// SearchStatement(), ListingStatement() and CreateReport().
#include "common/DocumentForm.h"
#include "stock/StockStatement.h"
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;

// One column of the line grid.
struct StockLineColumn {
    enum Kind {
        Code,     // the product: typed (upper case), completed from the product master
        Fixed,    // filled from the product; nothing can be typed
        Number,   // typed; the entry is rounded by `format`
        Pick,     // chosen from the warehouse list shown over the cell
        Hidden,   // kept by the program (time, ream count)
    };
    QString heading;
    QString column;             // line column it holds ("" none)
    Kind kind = Fixed;
    int maxBytes = 0;           // typed entries longer than this are cut
    QString format;             // Number: "0.000", "0.00", "0"
    int keyMode = 0;            // Number: FilterKeyAscii mode of typed characters
    bool keepFormatted = false; // Number: the formatted text stays ("250.000"); an emptied cell stays empty
    bool deleteClears = false;  // Delete empties the cell
    double widthChars = 8;
};

class AdjustTransferForm : public DocumentForm {
public:
    explicit AdjustTransferForm(const DocumentType& type, QWidget* parent = nullptr);

    // The line grid's product lookup for the active cell, as F9 there does.
    void LookupProductForActiveCell();

protected:
    // ---- set-up --------------------------------------------------------------------------------
    // A labelled header field at (row, column pair) of the header area.
    void addHeaderRow(int row, int col, const QString& caption, QWidget* field);
    QGridLayout* headerGrid() const { return m_header; }
    // The button "紙品撥入撥出" at the right of the header (the adjustment windows).
    void addTransferButton();
    void setStockLineColumns(const std::vector<StockLineColumn>& columns);
    // Product fields into grid columns: {grid column, product field (0 紙品代號 ... 8 基重)}; the unit
    // column shows "令" for "磅" when `poundAsReam`. `alsoCleared`: what Delete in the code column empties.
    void setProductFill(const QList<QPair<int, int>>& fill, bool poundAsReam, const QList<int>& alsoCleared);
    // The search list's column widths (twips) and its right-aligned columns (from 0).
    void setSearchColumns(const QList<int>& widths, const QList<int>& rightAligned);
    // The print page: the date caption, a warehouse filter, the three range options (which only
    // show the choice).
    void buildPrintPage(const QString& dateCaption, bool warehouseFilter, bool rangeOptions);
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;

    // ---- supplied by the window ------------------------------------------------------------------
    virtual StockStatement SearchStatement(int option, const QString& text, const QString& from, const QString& to) = 0;
    // The listing's statement of the print page's request.
    virtual StockStatement ListingStatement(const PrintRequest& request) = 0;
    // A row changed by an edit of `col` to `text`, a product fill or a Delete (col 0).
    virtual void LineEdited(int row, int col, const QString& text) { Q_UNUSED(row); Q_UNUSED(col); Q_UNUSED(text); }
    // A character typed into a cell (after the grid's column rules); 0 drops it.
    virtual int LineKeyPress(int row, int col, int key) { Q_UNUSED(row); Q_UNUSED(col); return key; }

    // ---- the pattern ------------------------------------------------------------------------------
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    void EnterPrintMode() override;
    void PrintRecords(bool preview) override;
    PrintRequest ReadPrintRequest() override;

    int columnOf(const QString& heading) const;
    QString cell(int row, const QString& heading) const;
    void setCell(int row, const QString& heading, const QString& text);

private:
    void endEdit(int row, int col, QString& text, bool& cancel);
    void keyDown(int& key);
    void fillProduct(int row, const QStringList& product);
    bool fetchProduct(const QString& text, QStringList& product);
    void chooseRangeOption(int option);

    QGridLayout* m_header = nullptr;
    QPushButton* m_lookupButton = nullptr;
    std::vector<StockLineColumn> m_cols;
    QList<QPair<int, int>> m_fill;
    QList<int> m_codeClears;
    bool m_poundAsReam = false;
    QList<int> m_searchWidths, m_rightAligned;
    struct PrintPageArgs {
        QString dateCaption;
        bool warehouseFilter = false, rangeOptions = false;
    };
    std::optional<PrintPageArgs> m_printPageArgs;   // the print page's captions, built on first use

    // search page: the date range and what the last search used
    QLabel* m_dateCaption[2] = {};
    QLineEdit* m_dates[2] = {};

    // print page
    QLineEdit* m_range[5] = {};
    QComboBox* m_printWarehouse = nullptr;
    QRadioButton* m_rangeOptions[3] = {};
    QLabel* m_single = nullptr;
};
