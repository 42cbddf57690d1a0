#pragma once
// The window of a consignment intake or outbound document (frm寄庫入庫作業, frm寄庫出庫作業): one
// customer, one item and its quantity (令 and 張; for an item priced neither by 令 nor by 磅 the
// whole quantity in 張, 令 read-only). Customer and item are fixed once the document is stored.
// Opened on a sales line (OpenRequest key = 銷貨單號, arg = 銷貨序) it shows the line's document,
// or a new one filled from the stored line, keeping the link.
#include "common/DocumentForm.h"
#include "stock/ConsignmentPosting.h"
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ConsignmentDocumentForm : public DocumentForm {
public:
    ConsignmentDocumentForm(ConsignmentDirection direction, QWidget* parent = nullptr);

    void ReadDocument() override;
    // The item's pricing unit decides the quantity boxes: "令"/"磅" 令 and 張, else 張 alone.
    void ApplyUnit(const QString& unit);

protected:
    bool CheckInput() override;
    void ShowDocument() override;
    void AddDefaults() override;
    void EnterOpeningMode() override;
    // The query lists the documents of a date range (from the first of the month 60 days ago to
    // the end of this month when an option is chosen) whose chosen column contains the text,
    // highest number first.
    void BuildQuerySql() override;
    void BuildQueryPageControls() override;
    void ApplyQueryOption(int index) override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;
    // Outbound documents: rptOption1 the report chosen (0 套表1, 1 送貨單, 2 the listing, 3 套表2),
    // rptFilter1 "1/3" for the 送貨單 on 1/3 Letter.
    PrintRequest ReadPrintRequest() override;
    // The listing counts what its filters select; the notes what their number range does.
    PrintStatement PrintSelection(const PrintRequest& request) override;
    // The listing's filters start from this month, every product and customer.
    void EnterPrintMode() override;

    void BuildPrintPageControls() override;
    void AfterModeChange(RecordMode mode) override;
    // Outbound: a move that stops at either end, or fails, leaves the boxes the display locked
    // locked (the window unlocks the page only to show the document it moved to).
    std::optional<QString> NeighbourKey(db::Connection& c, db::KeyStep step) override;

private:
    void resolveCustomer(bool typed);
    void resolveItem(bool typed);
    void resolveShipTo(bool typed);
    void openSalesLine(const QString& salesNumber, int line, const QStringList& shown);
    void setItem(const QString& code, const QString& name, const QString& unit);
    void lockSalesLink();
    // Outbound: the print page offers the plain delivery note and the listing after 列印, the two
    // pre-printed forms after 套表 or F4; each choice shows the controls it reads.
    void showPrintKind();
    void showReportChoice();

    const ConsignmentDirection m_direction;
    QLineEdit *txt單號, *txt日期, *txt客戶代號, *txt紙品代號, *txt紙品名稱, *txt令, *txt張, *txt備註, *txt銷貨單號,
        *txt銷貨序, *txt單位;
    QLineEdit *txt廠商代號 = nullptr, *txt廠商簡稱 = nullptr, *txt送貨地址 = nullptr, *txt送貨電話 = nullptr;
    QLabel *lbl客戶簡稱, *lbl單位;
    QPushButton *scmd客戶代號, *scmd紙品;
    QList<QRadioButton*> m_reports;
    QRadioButton* m_thirdLetter = nullptr;
    QWidget *m_filters = nullptr, *m_paper = nullptr;
    QString m_printKind;   // "列印", "套表" or none yet
    QueryBoxes* m_queryDates = nullptr;
    QLineEdit *txt日期_起, *txt日期_末, *txt紙品代號_起, *txt紙品代號_末, *txt紙品名稱條件, *txt客戶條件;
};
