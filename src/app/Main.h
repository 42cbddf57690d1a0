#pragma once
// Start-up: settings, workstation key, single instance, login, main window.
int zelvoraMain(int argc, char** argv);
