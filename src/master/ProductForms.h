#pragma once
// Registers the windows of the paper products and their classification by name.
void registerProductForms();
