#pragma once
// The two statement print dialogs (frm損益表, frm資產負債表): a span of months txt年月 ~ txt年月1,
// the option boxes behind chk選 "選項" (chk間距 "縮小間距" picks the compact layout; the income
// dialog's chk折讓 "退回及折讓要負數顯示" the class sign in schedules 41 and 51), the balance
// sheet's form sopt報表格式 ("報告式" / "帳戶式"), ssc列印, ssc預覽列印 and ssc回前畫面_列印.
// Printing checks the months ("「年月」輸入錯誤!"), names the fixed accounts whose entries of the
// period no statement counts (UncountedFixedAccounts), refuses a span without entries of the
// statement's classes ("查無任何資料!"), reads the company and previews or prints the chosen
// layout ("印表錯誤" for any failure).
#include <QWidget>
#include <memory>

class FirstActivation;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QHBoxLayout;
namespace db { class Connection; }
namespace report { class Layout; }
struct StatementPeriod;

class StatementDialog : public QWidget {
public:
    QLineEdit* monthBox(int i) const { return m_month[i]; }
    // The month check, then the print.
    void CheckAndPrint(bool preview);

protected:
    // `incomeStatement`: the income dialog (its sign option, the span of this month alone).
    StatementDialog(const QString& name, const QString& caption, bool incomeStatement);
    virtual bool HasEntries(db::Connection& c, const StatementPeriod& p) const = 0;
    virtual std::unique_ptr<report::Layout> CreateLayout(const StatementPeriod& p) const = 0;
    QHBoxLayout* optionRow() const { return m_options; }
    QCheckBox* spacingBox() const { return m_spacing; }

    bool event(QEvent* e) override;

private:
    void PrintStatement(bool preview);
    void firstActivation();

    bool m_income;
    FirstActivation* m_activation = nullptr;
    QLineEdit* m_month[2] = {};
    QCheckBox *m_choose = nullptr, *m_spacing = nullptr;
    QHBoxLayout* m_options = nullptr;
};

class frm損益表 : public StatementDialog {
public:
    frm損益表();

protected:
    bool HasEntries(db::Connection& c, const StatementPeriod& p) const override;
    std::unique_ptr<report::Layout> CreateLayout(const StatementPeriod& p) const override;

private:
    QCheckBox* m_negative = nullptr;
};

class frm資產負債表 : public StatementDialog {
public:
    frm資產負債表();
    void ChooseForm(int i);

protected:
    bool HasEntries(db::Connection& c, const StatementPeriod& p) const override;
    std::unique_ptr<report::Layout> CreateLayout(const StatementPeriod& p) const override;

private:
    QRadioButton* m_form[2] = {};
};
