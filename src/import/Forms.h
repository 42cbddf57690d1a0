#pragma once
// The windows of legacy data import and conversion.
void registerImportForms();
