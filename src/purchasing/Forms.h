#pragma once
// Registers the windows of this area by name: purchase entry, intake pricing, purchase dialogs and orders.
void registerPurchasingForms();
