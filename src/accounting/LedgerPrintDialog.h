#pragma once
// The window pattern of the five ledger print dialogs (frm總分類帳, frm試算表, frm明細分類帳,
// frm現金帳, frm普通日記帳): a voucher-date range txt傳票日期(0..1) and, where the dialog has one,
// an account range txt科目代號(0..1) with the account names lbl科目(0..1) and the lookup buttons
// scmd科目代號(0..1); ssc列印, ssc預覽列印, ssc回前畫面_列印, the toolbar's exit key and the
// status bar with the system date. The first activation proposes the current month. Printing checks
// the dates, hands the range to the layout as its print request, rebuilds the dialog's work table ("處理資料錯誤"
// when that fails, and nothing prints: the table's last figures are not this range's), refuses an
// empty range ("查無任何資料!"), reads the company
// name and previews or prints the dialog's layout ("印表錯誤" for any failure).
#include "accounting/Ledgers.h"
#include <QWidget>
#include <memory>

class FirstActivation;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolBar;
class QVBoxLayout;
namespace report { class Layout; }

class LedgerPrintDialog : public QWidget {
public:
    // `accounts`: the dialog has the account range.
    LedgerPrintDialog(const QString& name, const QString& caption, bool accounts);

    QLineEdit* dateBox(int i) const { return m_date[i]; }
    QLineEdit* accountBox(int i) const { return m_account[i]; }   // nullptr without the range
    QLabel* accountLabel(int i) const { return m_label[i]; }

    // The date check, then the print (preview or printer).
    void CheckAndPrint(bool preview);
    // Enter in an account box: the account of that code, or the lookup searching for the text.
    void EnterAccount(int i);
    // The lookup button of an account box.
    void ChooseAccount(int i);

protected:
    // The range of the print; the cash book fixes the account.
    virtual LedgerRange PrintRange() const;
    // Rebuilds the dialog's work table (nothing by default).
    virtual void RebuildWorkTable(db::Connection& c, const LedgerRange& r);
    // The rows the print counts before it goes on.
    virtual LedgerStatement Selection(const LedgerRange& r) const = 0;
    virtual std::unique_ptr<report::Layout> CreateLayout(const PrintRequest& request) = 0;
    // The print after the checks; `target` is "" for a layout (the subsidiary ledger's Excel button
    // passes "轉Excel").
    virtual void Print(bool preview, const QString& target = {});
    // Where a layout goes once the data is there and the company read; the default previews or prints.
    virtual void Output(bool preview, const QString& target, const PrintRequest& request);

    QVBoxLayout* extraArea() const { return m_extra; }   // below the condition frame
    QVBoxLayout* buttonColumn() const { return m_buttons; }
    QPushButton* addButton(const char* name, const QString& caption);

    bool event(QEvent* e) override;

private:
    void firstActivation();

    QLineEdit* m_date[2] = {};
    QLineEdit* m_account[2] = {};
    QLabel* m_label[2] = {};
    QPushButton* m_lookup[2] = {};
    QPushButton *m_print = nullptr, *m_preview = nullptr, *m_back = nullptr;
    QToolBar* m_toolbar = nullptr;
    QStatusBar* m_status = nullptr;
    QVBoxLayout *m_extra = nullptr, *m_buttons = nullptr;
    FirstActivation* m_activation = nullptr;
};
