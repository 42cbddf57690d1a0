#pragma once
// The window of one legacy dBase import (brands, paper types, products, customers, vendors): the
// source file, the counters, the duplicates list and the last row added.
#include "import/LegacyImport.h"
#include <QDialog>
#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class DbfImportWindow : public QDialog {
public:
    explicit DbfImportWindow(LegacyFile kind, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void BrowseSource();
    void Start();
    void ShowRow(const LegacyRow& row);

    LegacyFile m_kind;
    QLineEdit* txt舊資料庫路徑 = nullptr;
    QLineEdit* txt新資料庫路徑 = nullptr;
    QPushButton* cmd開始 = nullptr;
    QPushButton* cmd離開 = nullptr;
    QLabel* lbl資料總筆數 = nullptr;
    QLabel* lbl已轉檔筆數 = nullptr;
    QLabel* lbl重複筆數 = nullptr;
    QLabel* lbl開始時間 = nullptr;
    QLabel* lbl結束時間 = nullptr;
    QListWidget* m_duplicates = nullptr;
    QCheckBox* chk刪除資料 = nullptr;
    std::map<QString, QWidget*> m_panel;   // column -> its display field
    bool m_running = false;
};
