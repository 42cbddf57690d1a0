#pragma once
// Registers the windows of this area by name: receivables, payables, notes and cheques, billing statements, listings and aging.
void registerFinanceForms();
