#pragma once
// Registers the windows of this area by name: price data, price lists by pricing unit, bulk price adjustment.
void registerPricingForms();
