#pragma once
// The price-list editor: one party's price list of one pricing family in a line grid, with the
// product-code and category filters, the product pick (F9), line deletion, the save that replaces
// the filtered rows, the print of the party's whole list and the quick find of a product line.
// The party is the code it is opened on, read at every load, save and print. Each family's window
// (frm客戶牌價_磅, frm客戶牌價_令, frm客戶牌價_其它) supplies its grid columns, the end of an edit in
// its price columns and what a picked product fills; each serves customers and vendors alike.
#include "common/LookupWindow.h"
#include "pricing/PriceLists.h"
#include "common/FormRegistry.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SheetGrid;

class PriceListEditor : public QDialog, public OpensOnRecord {
public:
    PriceListEditor(pricing::Party party, pricing::PriceFamily family, QWidget* parent = nullptr);

    pricing::Party party() const { return m_party; }
    pricing::PriceFamily family() const { return m_family; }
    SheetGrid* grid() const { return m_grid; }
    int lineCount() const { return m_lineCount; }
    int deletedCount() const { return m_deleted; }

    // The window's operations.
    void LoadPriceLines();
    void ClearPriceLines();
    void SavePriceLines();
    void PrintPriceList();
    void PickProduct();
    void DeleteActiveLine();
    void FindProductLine(const QString& code);

protected:
    struct GridColumn {
        QString heading;
        double widthChars;
        QString format;        // display pattern ("0.00"), "" for text
        bool hidden = false;
    };
    // Sets up the grid: every column locked but the price columns and 日期.
    void setColumns(const std::vector<GridColumn>& columns, const QStringList& priceHeadings);
    // The end of an edit in a price column (heading given) of an entry within the column's bytes
    // (a longer one is refused before, the cell kept); may change the row's other cells.
    virtual void endPriceEdit(int row, const QString& heading, QString& text) = 0;
    // Fills grid row `row` from the chosen product.
    virtual void fillPickedLine(int row, const LookupChoice& product) = 0;
    // The chosen product's description into columns 1 to 7 of row `row`: code, name, brand,
    // length, width, basis weight, ream weight.
    void fillProductCells(int row, const LookupChoice& product);
    // The grid column of each price in table order.
    virtual std::vector<int> priceGridColumns() const = 0;

    void showEvent(QShowEvent* e) override;

private:
    void buildWindow();
    void categoryEntered();
    void categoryLookup();
    void setCategoryName(const QString& name);
    void endEdit(int row, int col, QString& text, bool& cancel);
    void endDateEdit(int row, int col, QString& text);
    void keyPress(int& key);
    void keyDown(int& key);
    void refreshButtons();
    pricing::PriceListFilter filter() const;
    int dateColumn() const;

    pricing::Party m_party;
    pricing::PriceFamily m_family;
    QStringList m_priceHeadings;
    int m_lineCount = 0;
    int m_deleted = 0;
    QStringList m_shown;   // the products of the lines as loaded or last saved
    bool m_loaded = false;       // the grid holds the lines the filters select
    bool m_firstActivation = true;

    QLineEdit* txt紙品代號 = nullptr;
    QLineEdit* txt紙類代號 = nullptr;
    QLabel* lbl紙類 = nullptr;
    SheetGrid* m_grid = nullptr;
    QPushButton* scmd刪除 = nullptr;
    QPushButton* scmd確定 = nullptr;
};
