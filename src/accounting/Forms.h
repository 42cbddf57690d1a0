#pragma once
// Registers the windows of this area by name: chart of accounts, vouchers, posting, ledgers, statements.
void registerAccountingForms();
