#pragma once
// The list-price window of a pricing line priced per ream or sheet (frm銷貨出庫作業_紙品牌價 of
// sales pricing, frm進料入庫作業_紙品牌價 of intake pricing, caption "牌價"): shows the line's
// list price (gResult 0), discount (1) and net price (2), recomputes the net price from the
// discount on Enter, and on 確定 hands the three back as numbers and is accepted. Opened with
// arg "令" it has the ream captions, else the sheet captions.
#include "common/FormRegistry.h"
#include <QDialog>

class QLabel;
class QLineEdit;

class frm銷貨出庫作業_紙品牌價 : public QDialog {
public:
    explicit frm銷貨出庫作業_紙品牌價(const QString& name = QStringLiteral("frm銷貨出庫作業_紙品牌價"),
                                      const OpenRequest& request = {}, QWidget* parent = nullptr);

    void RecalcDiscountedPrice();

private:
    void confirm();

    QLineEdit* txt折扣前牌價 = nullptr;
    QLineEdit* txt折扣 = nullptr;
    QLineEdit* txt折扣後牌價 = nullptr;
};
