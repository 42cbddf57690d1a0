#pragma once
// The voucher summaries (摘要資料): the standard descriptions of voucher lines under short codes,
// with a proposed code for a new one and the summary listing (rpt摘要說明資料表).
#include "common/RecordForm.h"

class QLineEdit;

class frm摘要基本資料 : public RecordForm {
public:
    explicit frm摘要基本資料(QWidget* parent = nullptr);

protected:
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    int ShowRecord(const QString& key) override;
    void SaveRecord() override;
    void BuildQuerySql() override;
    void EnterPrintMode() override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;

private:
    QLineEdit *m_code = nullptr, *m_text = nullptr, *m_remark = nullptr;
};
