#pragma once
// The program's look: the platform's own style, with the rows of drop-down lists tall enough
// for Chinese text (the CJK faces draw above and below the height their metrics give); it also
// gives every text box, as it is first shown, the cleaning of what users put in (CleanInsertedText).
// Installed once at start-up, before the first window.
void InstallAppStyle();
