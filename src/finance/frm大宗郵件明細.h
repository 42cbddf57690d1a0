#pragma once
// The bulk-mail list: fills the grid with the customers that have an open receivable in a billing
// month, adds customers (F9) or vendors (F12) by lookup, marks lines Y or N, and on each print
// button stores the marked lines as this workstation's list (大宗郵件) and previews the list or
// one of the two label layouts over it.
#include <QWidget>
#include <vector>

class QLineEdit;
class QPushButton;
class SheetGrid;
struct BulkMailLine;

class frm大宗郵件明細 : public QWidget {
public:
    explicit frm大宗郵件明細(QWidget* parent = nullptr);

    SheetGrid* grid() const { return fml明細; }

private:
    void FillFromBillingMonth();
    bool SaveBulkMailList();
    void PrintBulkMail(const QString& kind);
    void lookUp(bool vendor, const QString& key);
    void fillLine(int row, const QStringList& values);

    QLineEdit* txt請款年月 = nullptr;
    SheetGrid* fml明細 = nullptr;
    QPushButton *cmd輔助 = nullptr, *cmd輔助1 = nullptr, *cmd刪除 = nullptr;
};
