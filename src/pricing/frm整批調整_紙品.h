#pragma once
// The chooser of the five bulk adjustments of product list prices (caption "單價調整"), opened
// from the product master: each button opens its window modally, in the wide layout on a screen
// 1024 pixels wide or more.
// With `partyLists` it is the chooser of the party price-list adjustments (frm整批調整), opened from
// the billing and intake windows: four families, each after the 績效 feature check; a window of
// the family already open on its own is brought to the front instead.
#include <QDialog>

class frm整批調整_紙品 : public QDialog {
public:
    explicit frm整批調整_紙品(QWidget* parent = nullptr) : frm整批調整_紙品(false, parent) {}
    explicit frm整批調整_紙品(bool partyLists, QWidget* parent = nullptr);

private:
    void open(const QString& normal, const QString& wide, int feature);
    bool m_partyLists;
};
