#pragma once
// The window all bulk adjustments of product list prices share, in its normal or its wide layout
// (the same controls and behaviour; the wide one is opened on screens 1024 pixels wide or more):
// the side (銷貨 / 進貨) and the selection (brand, paper category, name fragment, and per family
// basis weight and size), the price fields, "(1)篩選資料" listing the products with their new
// prices in the grid, single cells corrected there, and "(2)整批調整" (or the toolbar's 整批調整)
// writing the listed prices and the family's stamp in one transaction. Each family's window
// (frm紙品整批令價調整作業, frm紙品整批磅價調整作業, frm紙品整批令價調整作業_厚紙) supplies its columns,
// its listing and its grid entries.
// The same windows adjust the customers' or vendors' price lists instead (Fields::party): one party,
// a customer grade (frm等級) or all, and a date range whose open priced lines the apply reprices
// and whose documents it settles, with the progress of rows, lines and documents.
#include "pricing/BulkAdjust.h"
#include <QDialog>
#include <optional>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class SheetGrid;

class ProductBulkAdjustForm : public QDialog {
public:
    ~ProductBulkAdjustForm() override;

    pricing::BulkKind kind() const { return m_kind; }
    bool wideLayout() const { return m_wide; }
    SheetGrid* grid() const { return m_grid; }
    int LoadedRowCount() const { return m_count; }
    // Adjusts the customers' or vendors' price lists (and their open lines) rather than the products'.
    bool partyLists() const { return m_party.has_value(); }

    // The window's operations.
    void ListProductsForAdjustment();
    void SaveAdjustedListPrices();
    void ResetAdjustmentResult();

    struct Fields {
        bool basisWeight = false;          // cbo基重
        bool size = true;                  // cbo尺寸
        QString priceBox;                  // "txt折扣前令價", ... ("" none)
        QString priceLabel;                // its caption (label lbl每磅單價)
        bool discount = false;             // txt折扣
        bool heavyButton = false;          // scmd紙類價格設定
        int progressLabels = 3;            // lbl進度 0..2 and three bars, or one of each
        // The party price lists instead of the products' (the party, grade and date fields); the
        // documents the apply reprices are settled through it.
        const pricing::DocumentSettlers* party = nullptr;
    };
    struct GridColumn {
        QString heading;
        double widthChars;
        QString format;
        bool hidden = false;
    };

protected:
    ProductBulkAdjustForm(pricing::BulkKind kind, bool wide, const QString& name, const QString& caption,
                          const Fields& fields, QWidget* parent);
    // Sets up the grid; `editable` are the headings of the price columns the user may type into.
    void setColumns(const std::vector<GridColumn>& columns, const QStringList& editable);

    // The family's checks before a listing: the first failing one's message, "" when all pass.
    virtual QString checkSelection() const = 0;
    // Fills grid rows 1..LoadedRowCount with the listed rows and their new prices; may throw.
    virtual void fillListing(const db::Rows& rows) = 0;
    // The end of an edit in an editable price column; may change the row's other cells.
    virtual void endPriceEdit(int row, const QString& heading, QString& text) = 0;
    // The grid columns of the prices the apply writes, in the order of pricing::BulkPriceColumns.
    virtual std::vector<int> priceGridColumns() const = 0;
    // The family's error title of a failed listing.
    virtual QString listingErrorTitle() const = 0;

    pricing::BulkSelection selection() const;
    QString priceText() const;
    QString discountText() const;
    // The progress panel: one bar with a caption, or the two bars of an outer and inner count.
    void showProgress(const QString& caption, int value, int maximum);
    void showTwoBarProgress(int outer, int outerMax, int inner, int innerMax);
    void hideProgress();
    void setCount(int count);

    QComboBox* cbo收付選擇 = nullptr;
    QComboBox* cbo廠牌 = nullptr;
    QComboBox* cbo基重 = nullptr;
    QComboBox* cbo尺寸 = nullptr;
    QComboBox* cbo小類 = nullptr;
    QLineEdit* txt紙類代號 = nullptr;
    QLabel* lbl紙類 = nullptr;
    QLineEdit* m_priceBox = nullptr;
    QLineEdit* txt折扣 = nullptr;
    QLabel* lbl上次調整日期 = nullptr;
    QComboBox* cbo等級 = nullptr;
    QLineEdit* txt客戶廠商代號 = nullptr;
    QLabel* lbl客戶廠商簡稱 = nullptr;
    QLineEdit* txt日期[2] = {};

    void showEvent(QShowEvent* e) override;

private:
    void buildWindow(const Fields& f);
    void firstActivation();
    void LoadAdjustmentChoices();
    void categoryEntered();
    void categoryLookup();
    void endEdit(int row, int col, QString& text, bool& cancel);
    void keyPress(int& key);
    void setSaveEnabled(bool on);
    QString stampColumn() const;
    // The party fields.
    QLayout* buildPartyFields();
    QLayout* buildDateFields();
    void sideChosen();
    void partyEntered();
    void partyLookup();
    void chooseGrade();
    void applyToParties(const std::vector<pricing::AdjustedProduct>& lines, const QString& stamp);

    pricing::BulkKind m_kind;
    bool m_wide;
    int m_count = 0;
    bool m_firstActivation = true;
    QStringList m_editable;
    SheetGrid* m_grid = nullptr;
    QFrame* pic基本資料 = nullptr;
    QFrame* spn進度 = nullptr;
    QLabel* m_progressLabels[3] = {};
    QProgressBar* m_bars[3] = {};
    QPushButton* scmd篩選資料 = nullptr;
    QPushButton* scmd整批調整令價 = nullptr;
    QToolButton* m_saveTool = nullptr;
    QLabel* m_countPanel = nullptr;
    std::optional<pricing::DocumentSettlers> m_party;
    QLabel* lbl客戶廠商 = nullptr;
    QLabel* lbl日期 = nullptr;
    QPushButton* scmd等級 = nullptr;
};
