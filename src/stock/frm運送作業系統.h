#pragma once
// The dispatch trips: a driver, a date and the documents of the run, each line with its ship-to
// party, tons, vehicle type, area, freight rate (運費價格資料) and freight; only confirmed lines
// (確認 "Y") belong to the trip. F9 picks a sales document, F12 a consignment outbound document; in
// add mode an order option loads every undelivered sales document as unconfirmed lines. Toolbar2's
// 備註 opens the remarks dialog (frm運送備註); its 金額 does nothing.
#include "common/DocumentForm.h"
#include <memory>

class QLabel;
class QLineEdit;
class QRadioButton;
class QComboBox;
class QToolBar;

class frm運送作業系統 : public DocumentForm {
public:
    explicit frm運送作業系統(QWidget* parent = nullptr);

    void ReadDocument() override;
    // The candidate lookup for the active row: sales documents, or consignment documents.
    void PickDocument(bool consignment);
    // 金額 of the row from 運費價格資料 by its 車別 and 地區, then 合計; says so when none is filed.
    void PriceLine(int row);
    void LoadUndeliveredSales();
    // The dispatch note of the print range: this workstation's rows refilled, then printed or previewed.
    void PrintRecords(bool preview) override;

protected:
    void ShowDocument() override;
    int ShowRecord(const QString& key) override;
    int TakeHighestKey() override;
    bool FormKeyDown(QKeyEvent* e) override;
    void AddDefaults() override;
    void OnFirstActivation() override;
    void BuildQuerySql() override;
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void ApplyQueryOption(int index) override;
    void FillQueryLists() override;

private:
    void recomputeLine(int row);
    void recomputeTotal();
    void clearTripFigures();
    int col(const char* heading) const;

    QLineEdit *txt運送單號, *txt日期, *txt業務員代號, *txt金額;
    QLabel* lbl業務員名稱;
    QComboBox *cbo車別, *cbo地區;
    QList<QRadioButton*> sopt排序;
    QWidget* pic排序 = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QueryBoxes* m_queryDates = nullptr;
    bool m_deletingLine = false;
};
