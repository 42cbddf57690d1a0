#pragma once
// The six characteristic notes of the product it is opened on: 確定 saves them into the product
// and closes; the opener shows notes() on its page.
#include "common/FormRegistry.h"
#include <QDialog>
#include <QStringList>

class QLineEdit;

class frm紙品特性 : public QDialog, public OpensOnRecord {
public:
    explicit frm紙品特性(QWidget* parent = nullptr);
    // 0 saved, 9 failed (reported under "儲存錯誤").
    int SaveRecord();
    // The notes as saved (trimmed).
    QStringList notes() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ShowRecord();
    QLineEdit* m_notes[6] = {};
    bool m_firstActivation = true;
};
