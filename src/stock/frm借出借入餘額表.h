#pragma once
// The print dialog of the lent and borrowed balance listing (rpt借出借入餘額表): a date range,
// parts of a product code, a product name and a peer, and one warehouse or all. Printing reads the
// four kinds of peer documents (PeerBalanceStatement).
#include <QWidget>

class FirstActivation;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolBar;

class frm借出借入餘額表 : public QWidget {
public:
    frm借出借入餘額表();

    // Checks the dates, then prints (false) or previews (true) the listing.
    void PrintBalanceListing(bool preview);

protected:
    bool event(QEvent* e) override;

private:
    void firstActivation();
    void chooseProduct();
    void choosePeer();

    FirstActivation* m_activation = nullptr;
    QLineEdit *m_dateFrom = nullptr, *m_dateTo = nullptr, *m_product = nullptr, *m_productName = nullptr, *m_peer = nullptr;
    QComboBox* m_warehouse = nullptr;
    QPushButton *m_productButton = nullptr, *m_peerButton = nullptr, *m_print = nullptr, *m_preview = nullptr, *m_back = nullptr;
    QToolBar* m_toolbar = nullptr;
};
