#pragma once
// Registers the reference-data windows by name (frm片語基本資料, frm銀行基本資料, frm人員管理系統) and
// the product and classification windows (registerProductForms).
void registerMasterForms();
