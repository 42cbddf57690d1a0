#pragma once
// What a peer lending or borrowing line d (紙品借入借出明細) moves in the stock of its product p
// (紙品資料, joined by 紙品代號; none counts as reams), as SQL: its 令數 for a product priced by the
// ream or the pound, or without a unit; its sheets (令 x 500 + 張) for any other unit, as the other
// documents count such a product's stock. The C++ side is PeerLineStockQuantity (stock/PeerLending.h).
// A literal, so that the recount's constant tables can be put together from it.
#define ZELVORA_PEER_LINE_STOCK_SQL                                                                                    \
    "(CASE WHEN COALESCE(TRIM(p.計價單位), '') IN ('', '令', '磅') THEN COALESCE(d.令數, 0) "                          \
    "ELSE COALESCE(d.令, 0) * 500 + COALESCE(d.張, 0) END)"

namespace db {
inline constexpr char kPeerLineStockSql[] = ZELVORA_PEER_LINE_STOCK_SQL;
}
