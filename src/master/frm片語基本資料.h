#pragma once
// The phrase master: keeps 片語資料, the value lists of the whole system, one phrase at a time.
#include "common/RecordForm.h"

class QComboBox;
class QLineEdit;

class frm片語基本資料 : public RecordForm {
public:
    explicit frm片語基本資料(QWidget* parent = nullptr);

    // The proposed code of a new phrase of `category`; "" when the proposal failed.
    QString NextPhraseCode(const QString& category);
    int ShowPhrase(const QString& code);
    int LastPhraseCode();
    void SavePhrase();
    void DeletePhrase(const QString& code);
    void BuildPhraseQuery();

protected:
    int ShowRecord(const QString& key) override { return ShowPhrase(key); }
    int TakeHighestKey() override { return LastPhraseCode(); }
    void SaveRecord() override { SavePhrase(); }
    void DeleteRecord(const QString& key) override { DeletePhrase(key); }
    void BuildQuerySql() override { BuildPhraseQuery(); }
    void AddDefaults() override;
    void FillQueryLists() override;
    std::unique_ptr<report::Layout> CreateReport() override;

private:
    void categoryChosen();

    QComboBox* cbo類別;
    QLineEdit* txt代號;
    QLineEdit* txt內容;
    QLineEdit* txt備註;
    QString m_lastCategory;   // category of the last saved phrase
};
