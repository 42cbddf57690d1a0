#pragma once
// The bank master: the company's own bank accounts (銀行資料).
#include "common/RecordForm.h"
#include <QMap>

class QLineEdit;
class QLabel;
class QPushButton;

class frm銀行基本資料 : public RecordForm {
public:
    explicit frm銀行基本資料(QWidget* parent = nullptr);

    // The code proposed for a new bank; "" after a failure (reported).
    QString NextBankCode();

protected:
    int ShowRecord(const QString& key) override;
    int TakeHighestKey() override;
    void SaveRecord() override;
    void DeleteRecord(const QString& key) override;
    void BuildQuerySql() override;
    void AddDefaults() override;
    std::unique_ptr<report::Layout> CreateReport() override;

private:
    QMap<QString, QLineEdit*> m_boxes;   // column -> box, the hidden account box included
};
