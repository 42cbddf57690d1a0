#pragma once
// The memo of the vendor it is opened on (廠商資料.備註), captioned "特別注意". 確定 stores it and shows
// the vendor window's mark lneMEMO while it holds more than blanks.
#include "master/PartyNoteDialog.h"

class frm廠商MEMO : public PartyNoteDialog {
public:
    explicit frm廠商MEMO(QWidget* owner = nullptr);

protected:
    std::optional<QString> Load() override;
    void Save(const QString& text) override;
    void HandBack(const QString& text) override;
};
