#pragma once
// The product master's list-price window (caption "牌價"): the purchase (opened with arg "進貨") or
// sales (any other arg) list price before discount, discount and net price, read from its host's
// boxes (the product master's) and written back into them on 確定; Enter in the first two
// recomputes the net price. The master's save stores them.
#include "common/FormRegistry.h"
#include <QDialog>

class QGroupBox;
class QLineEdit;

class frm紙品牌價 : public QDialog {
public:
    explicit frm紙品牌價(const OpenRequest& request = {}, QWidget* parent = nullptr);

    void ComputeNetListPrice();

private:
    void confirm();
    QString masterText(const QString& name) const;

    FormHost* m_master = nullptr;
    bool m_purchase = false;
    QLineEdit* txt折扣前牌價 = nullptr;
    QLineEdit* txt折扣 = nullptr;
    QLineEdit* txt折扣後牌價 = nullptr;
};
