#pragma once
// Registers the windows of this area by name: uniform invoices, VAT registers, invoice registration and listings.
void registerInvoicingForms();
