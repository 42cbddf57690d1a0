#pragma once
// Registers the windows of this area by name: complaints and the sales, purchase and product analyses.
void registerAnalysisForms();
