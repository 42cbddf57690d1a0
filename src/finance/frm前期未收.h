#pragma once
// The open months of one party, read-only: the customer's billing months with an open amount
// (mode "前期未收", 每月請款) or the vendor's payment months (mode "前期未付", 每月付款), with their
// total. Opened on the party's code (key) and the mode.
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"

class QLabel;

class frm前期未收 : public LookupWindow {
public:
    explicit frm前期未收(const OpenRequest& request = {}, QWidget* parent = nullptr);

    QLabel* totalLabel() const { return lbl合計; }

protected:
    void LoadLookupList(const QString& key) override;

private:
    bool m_payables;
    QLabel* lbl合計 = nullptr;
};
