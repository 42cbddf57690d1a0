#pragma once
// The product picks of the price lists (frm紙品輔助視窗_牌價) and of the price agreements
// (frm紙品輔助視窗_價格), caption "紙品輔助視窗": the products of the request's unit (kind) that are
// not in its exclude, and for the price lists also without a row yet in the list of the request's
// party (partyCode; partyKind "客戶" or "廠商"). A pick returns the product's 26 columns.
// The filter box queries again with its text (on Enter and 確定; the agreements' pick also on
// every change). The agreements' pick offers every unit when no unit is given.
#include "common/LookupWindow.h"

class frm紙品輔助視窗_牌價 : public LookupWindow {
public:
    enum class Mode { PriceList, Agreement };
    explicit frm紙品輔助視窗_牌價(Mode mode = Mode::PriceList, QWidget* parent = nullptr);

    void FillProductList(const QString& search);

protected:
    void LoadLookupList(const QString& key) override { FillProductList(key); }

private:
    Mode m_mode;
};
