#pragma once
// The product master's list-price window (caption "牌價"): the purchase (gPriceKind "進貨") or
// sales (any other value) list price before discount, discount and net price, read from the
// product master's boxes and written back into them on 確定; Enter in the first two recomputes
// the net price. The master's save stores them.
#include <QDialog>
#include <QPointer>

class QGroupBox;
class QLineEdit;

class frm紙品牌價 : public QDialog {
public:
    // `master` is the product master window (frm紙品基本資料); without one, the open one is used.
    explicit frm紙品牌價(QWidget* master = nullptr, QWidget* parent = nullptr);

    void ComputeNetListPrice();

private:
    void confirm();
    QWidget* masterBox(const QString& name) const;
    QString masterText(const QString& name) const;

    QPointer<QWidget> m_master;
    bool m_purchase = false;
    QLineEdit* txt折扣前牌價 = nullptr;
    QLineEdit* txt折扣 = nullptr;
    QLineEdit* txt折扣後牌價 = nullptr;
};
