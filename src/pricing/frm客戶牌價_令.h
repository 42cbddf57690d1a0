#pragma once
// The per-ream or per-sheet price list of a customer or a vendor (frm客戶牌價_令 "客戶牌價(令)",
// frm客戶牌價_張, frm廠商牌價_令, frm廠商牌價_張): list price before discount, discount (percent
// charged) and net price per product; an entered list price or discount sets the net price.
#include "pricing/PriceListEditor.h"

class frm客戶牌價_令 : public PriceListEditor {
public:
    // `family` is the ream or the sheet family.
    explicit frm客戶牌價_令(pricing::Party party = pricing::Party::Customer,
                            pricing::PriceFamily family = pricing::PriceFamily::Ream, QWidget* parent = nullptr);

protected:
    void endPriceEdit(int row, const QString& heading, QString& text) override;
    void fillPickedLine(int row, const LookupChoice& product) override;
    std::vector<int> priceGridColumns() const override { return {8, 9, 10}; }

private:
    QString m_listHeading, m_netHeading;
};
