#pragma once
// The experience notes of the customer it is opened on (客戶資料.經驗傳承): one free text. 確定 stores it
// and hands it to the customer window's hidden field, which shows the mark lne經驗傳承.
#include "master/PartyNoteDialog.h"

class frm客戶經驗傳承 : public PartyNoteDialog {
public:
    explicit frm客戶經驗傳承(QWidget* owner = nullptr);

protected:
    std::optional<QString> Load() override;
    void Save(const QString& text) override;
    void HandBack(const QString& text) override;
};
