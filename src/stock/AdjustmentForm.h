#pragma once
// The stock adjustment window of one direction: header (number, date, warehouse, kind, remark) and
// lines of products and quantities booked into or out of the header's warehouse. frm入庫調整作業 and
// frm出庫調整作業 are this window with their direction.
#include "stock/AdjustTransferForm.h"
#include "stock/StockAdjustment.h"

class QComboBox;
class QLineEdit;

class AdjustmentForm : public AdjustTransferForm {
public:
    explicit AdjustmentForm(AdjustmentKind kind, QWidget* parent = nullptr);

protected:
    void OnFirstActivation() override;
    void AddDefaults() override;
    int TakeHighestKey() override;
    int ShowRecord(const QString& key) override;
    bool CheckConfirmedInput() override;
    StockStatement SearchStatement(int option, const QString& text, const QString& from, const QString& to) override;
    StockStatement ListingStatement(const PrintRequest& request) override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;

private:
    void clearChoices();

    AdjustmentKind m_kind;
    QComboBox* m_warehouse = nullptr;
    QComboBox* m_docKind = nullptr;
};
