#pragma once
// Registers the windows of this area by name: sales entry, sales pricing, sales dialogs, delivery notes.
void registerSalesForms();
