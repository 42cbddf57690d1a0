#pragma once
// Registers the windows of users, rights, system settings and the company record by name.
void registerAdminForms();
