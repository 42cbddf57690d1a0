#pragma once
// The delivery-note layouts of the sales window's nine print choices and the two that no window
// opens (rpt送貨單, rpt送貨單_出庫): DeliveryNoteLayouts on one table of descriptions, the plain notes
// by their header boxes, ruled column grid and note-end block, the pre-printed forms by their boxes.
#include "sales/DeliveryNoteLayout.h"
#include <memory>

#define ZELVORA_DELIVERY_NOTE(cls)                                                                    \
    class cls : public sales::DeliveryNoteLayout {                                                    \
    public:                                                                                           \
        explicit cls(const sales::DeliveryNoteOptions& options = {});                                 \
    };
ZELVORA_DELIVERY_NOTE(rpt送貨單_xp)        // 送貨單1: plain paper
ZELVORA_DELIVERY_NOTE(rpt送貨單1_xp)       // 送貨單2: plain paper, no warehouse, tons or packing
ZELVORA_DELIVERY_NOTE(rpt送貨單_出庫_xp)   // 實際出庫單: the stock item that left the warehouse
ZELVORA_DELIVERY_NOTE(rpt送貨單_出庫1_xp)  // 實際出庫單2
ZELVORA_DELIVERY_NOTE(rpt送貨單_套表_xp)   // pre-printed forms 套表1 to 套表5
ZELVORA_DELIVERY_NOTE(rpt送貨單_套表1_xp)
ZELVORA_DELIVERY_NOTE(rpt送貨單_套表2_xp)
ZELVORA_DELIVERY_NOTE(rpt送貨單_套表3_xp)
ZELVORA_DELIVERY_NOTE(rpt送貨單_套表4_xp)
ZELVORA_DELIVERY_NOTE(rpt送貨單)           // older plain note: size without unit or cut, right margin 400
ZELVORA_DELIVERY_NOTE(rpt送貨單_出庫)      // older actual-outbound note
#undef ZELVORA_DELIVERY_NOTE

namespace sales {

// The layout of print choice 0..8 of the sales window (0 套表1, 1 送貨單1, 2 實際出庫單,
// 3 實際出庫單2, 4..7 套表2..套表5, 8 送貨單2); nullptr for any other.
std::unique_ptr<DeliveryNoteLayout> CreateDeliveryNoteLayout(int choice, const DeliveryNoteOptions& options);
// Every delivery-note layout by name (report/LayoutRegistry), the two without a caller included.
void RegisterDeliveryNoteLayouts();

} // namespace sales
