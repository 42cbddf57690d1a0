#pragma once
// The windows over a category's heavy-paper price lines (紙品類別明細): the grid of sizes, basis
// weights, ream and sheet prices with its entry rules, the same-basis-weight adjustment, and a
// query page whose second list shows the price lines of the category chosen in the first.
//   Kind::Prices    frm紙類價格設定: a record is the price lines of one category code (those that
//                   have any); the category is picked, its name shown.
//   Kind::Combined  frm紙品類別設定: a record is a category of 紙品類別資料 with its name and lines;
//                   the save also writes the category and carries it into its products.
#include "common/RecordForm.h"
#include "common/core/Text.h"

class QLabel;
class QLineEdit;
class QPushButton;
class SheetGrid;

class CategoryPriceForm : public RecordForm {
public:
    enum class Kind { Prices, Combined };

    SheetGrid* grid() const { return fml明細; }
    ResultGrid* lineList() const { queryPage(); return MSHFlexGrid2; }
    // The price lines of `code` into the query page's second list.
    void LoadDetailGrid(const QString& code);
    // The same-basis-weight adjustment on the active line (the button's click).
    void AdjustSameBasisWeight();

protected:
    CategoryPriceForm(Kind kind, QWidget* parent);

    int ShowRecord(const QString& key) override;
    void SaveRecord() override;
    void DeleteRecord(const QString& key) override;
    void BuildQuerySql() override;
    void AddDefaults() override;
    void EnterEditMode() override;
    void ForgetShownChoices() override;
    void RunQuery() override;
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void PrintRecords(bool preview) override;
    void OnFirstActivation() override;
    bool FormKeyDown(QKeyEvent* e) override;

private:
    void buildPage();
    void wireGrid();
    void lineState();
    void categoryEntry();
    void categoryLookup();
    bool storedLine(int row) const;

    Kind m_kind;
    QLineEdit* txt代號 = nullptr;
    QLineEdit* txt類別 = nullptr;   // Combined only
    QLabel* Lbl類別 = nullptr;      // Prices only
    QPushButton* scmd類別 = nullptr;
    SheetGrid* fml明細 = nullptr;
    QPushButton *cmd刪除 = nullptr, *cmd輔助 = nullptr, *scmd同基重整批調整 = nullptr;
    ResultGrid* MSHFlexGrid2 = nullptr;
    int mLastListRow = 1;
    RecordArray mPhraseList;
};
