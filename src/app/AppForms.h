#pragma once
// Registers the windows the main window opens by name.

// The shell's own windows (frm關於系統, frm登入人數).
void registerAppForms();
// Every area's windows; called once at start-up.
void registerAllForms();
