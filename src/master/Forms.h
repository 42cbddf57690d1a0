#pragma once
// Registers the reference-data windows by name (frm片語基本資料, frm銀行基本資料, frm人員管理系統), the
// lookups (frm客戶輔助視窗 ...), the copy dialog frm複製資料, the quick-code dialog frm速查 and the
// product and classification windows (registerProductForms).
void registerMasterForms();
