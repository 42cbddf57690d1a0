#pragma once
// Registers the windows of this area by name: stock adjustments, transfers, stock query, consignment, peer lending and borrowing, dispatch.
void registerStockForms();
