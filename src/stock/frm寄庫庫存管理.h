#pragma once
// The consignment items and each customer's balance of them (fml明細: 客戶代號, 客戶, 庫存). An
// item with intake or outbound documents can be neither changed nor deleted; the balances typed
// here serve items that have not moved yet. The first activation repairs the balances from the
// documents; 紙品轉入 adds the products that are no item yet. Its prints (預覽列印 of the query page,
// and the print page the query page's 回前畫面 leads to) are the listing of the last search.
#include "common/RecordForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SheetGrid;

class frm寄庫庫存管理 : public RecordForm {
public:
    explicit frm寄庫庫存管理(QWidget* parent = nullptr);

    SheetGrid* grid() const { return fml明細; }
    // 令重 and 重量 from the size, basis weight, units and the roll box.
    void ComputeReamWeight();
    // txt庫存數量 := the sum of the balances.
    void SumConsignedStock();
    void ImportProductsAsItems();

protected:
    int ShowRecord(const QString& key) override;
    Record CollectRecord() const override;
    void SaveRecord() override;
    void ShowRecordFields(const Record& r) override;
    void AddDefaults() override;
    int TakeHighestKey() override;
    void ForgetShownChoices() override;
    void OnFirstActivation() override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    void BuildQueryPageControls() override;
    void RunQuery() override;
    void EnterPrintMode() override;
    PrintStatement PrintSelection(const PrintRequest& request) override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;

private:
    void chooseLineCustomer(const QString& key);
    void resolveCustomer();

    QLineEdit *txt紙品代號, *txt紙品名稱, *txt長, *txt寬, *txt基重, *txt令重, *txt重量, *txt庫存數量, *txt客戶代號;
    QComboBox *cbo廠牌, *cbo規格單位, *cbo計價單位;
    QCheckBox* chk捲筒;
    QLabel* lbl客戶簡稱;
    SheetGrid* fml明細;
    QCheckBox* chk庫存 = nullptr;    // with the query page
    QComboBox* cbo廠牌查詢 = nullptr;
    QPushButton* scmd預覽列印 = nullptr;
    bool m_hasMovements = false;
    bool m_brandRequested = false;
    // txt查詢內容(1), (2) with lbl查詢名稱(1), (2): the size, basis weight or ream weight of the name options.
    QueryBoxes* m_queryTexts = nullptr;
};
