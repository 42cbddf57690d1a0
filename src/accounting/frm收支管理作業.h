#pragma once
// The income/expense book: one month per record, its lines (date, from whom, income, to whom,
// expense, description) with the month's income and expense totals and balance. The query lists
// lines by party or description within a date range; the print page has no listing behind it.
#include "common/RecordForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class SheetGrid;

class frm收支管理作業 : public RecordForm {
public:
    explicit frm收支管理作業(QWidget* parent = nullptr);

    SheetGrid* lineGrid() const { return m_grid; }   // fml明細
    void RecalcMonthTotals();

protected:
    int ShowRecord(const QString& key) override;
    int TakeHighestKey() override;
    void SaveRecord() override;
    void DeleteRecord(const QString& key) override;
    void BuildQuerySql() override;
    void AddDefaults() override;
    void EnterAddMode() override;
    void EnterEditMode() override;
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void ApplyQueryOption(int index) override;
    void RunQuery() override;
    void EnterPrintMode() override;
    void PrintRecords(bool) override {}
    bool FormKeyDown(QKeyEvent* e) override;

private:
    void endEdit(int row, int col, QString& text, bool& cancel);
    void updateBalance();

    QLineEdit *m_month = nullptr, *m_income = nullptr, *m_expense = nullptr, *m_balance = nullptr;
    SheetGrid* m_grid = nullptr;
    QPushButton *m_remove = nullptr, *m_lookup = nullptr;
    QueryBoxes* m_queryDates = nullptr;   // txt查詢內容(1), (2)
    QLineEdit* m_printBoxes[5] = {};
    QLabel* m_printSingle = nullptr;
};
