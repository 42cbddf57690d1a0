#pragma once
// The chooser of a party's four price lists (frm客戶牌價 "客戶牌價", frm廠商牌價 "廠商牌價"): each
// button shows that family's editor modally for the party the chooser is opened on.
#include "pricing/PriceLookup.h"
#include "common/FormRegistry.h"
#include <QDialog>

class frm客戶牌價 : public QDialog, public OpensOnRecord {
public:
    explicit frm客戶牌價(pricing::Party party = pricing::Party::Customer, QWidget* parent = nullptr);
};
