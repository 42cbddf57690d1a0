#pragma once
// The import chooser: the five legacy imports, the chart-of-accounts reset and the price-list
// rebuild; a hidden spot leads through the service passcode to the database conversion.
#include <QDialog>
#include <map>

class QRadioButton;

class frm資料匯入 : public QDialog {
public:
    explicit frm資料匯入(QWidget* parent = nullptr);

private:
    void Run();
    void ResetChart();
    void RebuildPriceLists();
    void OpenConversion();

    std::map<int, QRadioButton*> opt匯入資料;
};
