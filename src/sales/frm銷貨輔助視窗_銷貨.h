#pragma once
// The multi-select lookup of a customer's unpriced sales lines (frm銷貨輔助視窗_銷貨, caption
// "銷貨輔助視窗"), opened from the billing window's grid. Enter or a left click marks a row ("Ⅴ")
// or takes the mark away (over an empty list Enter does nothing); the right button confirms:
// picked() are the marked rows in list order, each with the fields of UnpricedLineFields().
// Confirming with no row marked is refused and the window stays open; Esc closes with nothing picked.
#include "common/LookupWindow.h"
#include "db/Database.h"
#include <QSet>

class frm銷貨輔助視窗_銷貨 : public LookupWindow {
public:
    explicit frm銷貨輔助視窗_銷貨(QWidget* parent = nullptr);

    // Before the window is shown: the customer, the billing month (a part of one), the part of a
    // sales number typed in the cell, and the lines on the caller's sheet (SalesLineKey).
    void setLinesOf(const QString& customer, const QString& month, const QString& numberPart, const QSet<QString>& onSheet);
    // The marked rows once the window was confirmed; empty after Esc or with nothing marked.
    const std::vector<db::Row>& picked() const { return m_picked; }

    void ToggleMark();
    void ConfirmMarks();

protected:
    void LoadLookupList(const QString& key) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString m_customer, m_month;
    QSet<QString> m_onSheet;
    std::vector<db::Row> m_lines, m_picked;
};
