#pragma once
// The window that writes a listing to an Excel workbook (see PagedExcelExport.h): the path field
// txt存放Excel檔路徑 (proposed in the home folder as <name>-<today>.xlsx), the browse button
// cmd開啟舊資料庫檔案, scmd開始 "開始轉檔", scmd離開 "回前畫面" and the status line. Shown modally
// by the listing's dialog with its selection; each run reads the rows afresh.
#include "invoicing/InvoiceLists.h"
#include "invoicing/PagedExcelExport.h"
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class PagedExcelExportWindow : public QDialog {
public:
    QLineEdit* pathBox() const { return m_path; }
    void Browse();
    void StartExport();

protected:
    // `name`: the listing's name, for caption, texts and the proposed file; `statement`: the rows.
    PagedExcelExportWindow(const QString& name, std::function<InvoiceListStatement()> statement, PagedSheet sheet,
                           QWidget* parent);

private:
    QString m_name;
    std::function<InvoiceListStatement()> m_statement;
    PagedSheet m_sheet;
    QLineEdit* m_path = nullptr;
    QPushButton *m_browse = nullptr, *m_start = nullptr, *m_leave = nullptr;
    QLabel* m_status = nullptr;
};

class frm依客戶排發票明細轉Excel : public PagedExcelExportWindow {
public:
    explicit frm依客戶排發票明細轉Excel(const InvoiceListRequest& r = {}, QWidget* parent = nullptr);
};

class frm依單號排發票明細轉Excel : public PagedExcelExportWindow {
public:
    explicit frm依單號排發票明細轉Excel(const InvoiceListRequest& r = {}, QWidget* parent = nullptr);
};

// Writes the summary the dialog left in this workstation's 發票列印作業_tmp.
class frm發票營業額總表轉Excel : public PagedExcelExportWindow {
public:
    explicit frm發票營業額總表轉Excel(const TurnoverRequest& r = {}, QWidget* parent = nullptr);
};
