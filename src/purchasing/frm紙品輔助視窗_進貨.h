#pragma once
// The vendor's purchase history (紙品輔助視窗): the products on the vendor's 進貨 documents between
// two dates, newest first, with each product's current master data; the filter is a prefix of the
// code or a part of the name, and a filter that matches nothing lists the whole history of the range.
// request().partyCode: the vendor; request().key: the first filter.
#include "common/LookupWindow.h"
#include "db/Database.h"

class frm紙品輔助視窗_進貨 : public LookupWindow {
public:
    explicit frm紙品輔助視窗_進貨(QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;

private:
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
};

// The history rows (33 columns in hand-over order, 採購日期 first) for the vendor, dates and filter.
db::Rows ReadPurchaseHistory(db::Connection& c, const QString& vendor, const QString& from, const QString& to,
                             const QString& filter);
