#pragma once
// The invoice listing dialogs: a range of customers (frm依客戶排發票明細) or of invoice numbers
// (frm依單號排發票明細), a range of creation dates (dashed ROC text, presets the current month) and
// 只印未銷帳; then 列印, 預覽列印 or 轉Excel檔 of the listing.
#include "invoicing/InvoiceLists.h"
#include "db/Database.h"
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class InvoiceListDialog : public QWidget {
public:
    enum class Action { Print, Preview, Excel };
    // The selection of the action about to run (customer fields resolved first).
    InvoiceListRequest request() const;
    void PrintListing(Action action);

protected:
    InvoiceListDialog(InvoiceListRequest::By by, const QString& name, const QString& caption, QWidget* parent);

private:
    bool byCustomer() const { return m_by == InvoiceListRequest::By::Customer; }
    void firstActivation();
    void resolveOnEnter(int i);
    // The first customer whose code or short name is `text`, or none.
    const db::Row* findCustomer(const QString& text) const;

    InvoiceListRequest::By m_by;
    QString m_title;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QLabel* m_names[2] = {};
    QLineEdit* m_dateFrom = nullptr;
    QLineEdit* m_dateTo = nullptr;
    QCheckBox* chk未銷帳 = nullptr;
    db::Rows m_customers;
};

class frm依客戶排發票明細 : public InvoiceListDialog {
public:
    explicit frm依客戶排發票明細(QWidget* parent = nullptr);
};

class frm依單號排發票明細 : public InvoiceListDialog {
public:
    explicit frm依單號排發票明細(QWidget* parent = nullptr);
};
