#pragma once
// The frame of the statement and listing dialogs: a tool bar with 離開, the condition panel
// "條件設定", the buttons 列印, 預覽列印 and 離開 at the right, a status bar with the system date;
// Enter moves on, Esc closes.
// A dialog fills the panel, its defaults at the first activation and its print run.
#include "common/DialogKeys.h"
#include "report/Report.h"
#include <QWidget>
#include <functional>
#include <memory>

class FirstActivation;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class ListingDialog : public QWidget {
public:
    // `keys` sees every key first (see DialogKeys); without one Enter moves on and Esc closes.
    ListingDialog(const QString& name, const QString& caption, DialogKeys::Handler keys = {});

protected:
    QGridLayout* conditions() const { return m_conditions; }
    // A text box of the panel; `upper` raises typed letters, `dateWidth` > 0 makes it a date box.
    QLineEdit* addBox(const char* name, int maxLength, bool upper = false, int dateWidth = 0);
    QPushButton* addButton(const char* name, const QString& caption);
    // `from` ～ `to` in the panel's second column of `row`.
    void addRange(int row, QLineEdit* from, QLineEdit* to);
    // `box` with the lookup button `button` in the second column of `row`: the lookup `lookup`
    // opens on the box's text and puts the chosen party's short name into it.
    void addPartyBox(int row, QLineEdit* box, const char* button, const QString& lookup);
    // Puts 預覽列印, 列印 and 離開 after `after` in the tab order, in that order; returns 離開.
    QWidget* previewFirstAfter(QWidget* after);
    // Pads both boxes to `width` and checks them; false (after `message`, focus in the box) when one fails.
    bool checkRange(QLineEdit* from, QLineEdit* to, int width, const QString& message);
    // The print run: "查無任何資料!" when `hasRows` finds none, else the layout `make` gives is
    // previewed or printed (none: `make` has said why); an error is shown under 印表錯誤.
    void runReport(bool preview, const std::function<bool(db::Connection&)>& hasRows,
                   const std::function<std::unique_ptr<report::Layout>()>& make);

    virtual void firstActivation() = 0;
    virtual void print(bool preview) = 0;
    bool event(QEvent* e) override;

private:
    QGridLayout* m_conditions;
    QLabel* m_today;
    FirstActivation* m_activation = nullptr;
};

struct PayablesFilter;

// The payables dialogs: a payment-month range ("付款年月:", today's month at both ends) and a vendor
// text that the vendor lookup fills with a short name.
class PayablesDialog : public ListingDialog {
public:
    PayablesDialog(const QString& name, const QString& caption);
    PayablesFilter filter() const;

protected:
    void firstActivation() override;
    // The months padded and checked ("「付款年月」輸入錯誤!").
    bool checkMonths();

    QLineEdit *txt年月_起, *txt年月_末, *txt廠商代號;
};
