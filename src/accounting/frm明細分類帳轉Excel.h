#pragma once
// Writes the subsidiary ledger of the range it is given (with login().company.name and this workstation's
// rebuilt opening balances) into an Excel workbook whose path the
// user gives: txt存放Excel檔路徑 (proposed in the home folder as 明細分類帳-<today>.xlsx), the
// browse button cmd開啟舊資料庫檔案, scmd開始 "開始轉檔" and scmd離開 "回前畫面".
#include "accounting/Ledgers.h"
#include <QDialog>

class QLineEdit;
class QPushButton;
class QStatusBar;
class QLabel;

class frm明細分類帳轉Excel : public QDialog {
public:
    explicit frm明細分類帳轉Excel(const LedgerRange& range, QWidget* parent = nullptr);

    QLineEdit* pathBox() const { return m_path; }
    void Browse();
    void StartExport();

private:
    LedgerRange m_range;
    QLineEdit* m_path = nullptr;
    QPushButton *m_browse = nullptr, *m_start = nullptr, *m_leave = nullptr;
    QLabel* m_prompt = nullptr;
};
