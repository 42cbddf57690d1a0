#pragma once
// The cheque collection slips: the slip's date and bank, and the cheques on it marked "V" in 代收
// among the candidate cheques (a click on the cell marks or unmarks one, 全選 marks them all).
#include "common/DocumentForm.h"

class QLabel;
class QLineEdit;

class frm票據代收作業 : public DocumentForm {
public:
    explicit frm票據代收作業(QWidget* parent = nullptr);

    void ReadDocument() override;
    // Appends the candidate cheques, unmarked, below the slip's lines.
    void LoadCandidateCheques();
    void MarkAll();

protected:
    bool CheckInput() override;
    void ShowDocument() override;
    void AddDefaults() override;
    void BuildQuerySql() override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;

private:
    int col(const char* heading) const;

    QLineEdit *txt代收單號, *txt代收日期, *txt銀行代號, *txt銀行名稱, *txt帳號, *txt會計科目代號;
};
