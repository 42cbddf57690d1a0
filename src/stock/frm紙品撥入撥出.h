#pragma once
// Warehouse transfers: each line moves a quantity of one product from its 撥出倉別 to its 撥入倉別.
// Opened from the adjustment windows' button "紙品撥入撥出" (one window, modeless).
#include "stock/AdjustTransferForm.h"

class frm紙品撥入撥出 : public AdjustTransferForm {
public:
    explicit frm紙品撥入撥出(QWidget* parent = nullptr);

protected:
    void OnFirstActivation() override;
    void AddDefaults() override;
    bool CheckInput() override;
    StockStatement SearchStatement(int option, const QString& text, const QString& from, const QString& to) override;
    StockStatement ListingStatement(const PrintRequest& request) override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;
    void LineEdited(int row, int col, const QString& text) override;
    int LineKeyPress(int row, int col, int key) override;

private:
    QLineEdit* m_date = nullptr;
};

// Shows the one transfer window (made when none is open) and brings it to the front.
void ShowWarehouseTransferWindow();
