#pragma once
// Registers the maintenance windows by name: backup and compaction, data clearing.
void registerMaintenanceForms();
