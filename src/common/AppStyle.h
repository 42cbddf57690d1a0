#pragma once
#include <QFont>

// The program's look: the platform's own style, with the rows of drop-down lists tall enough
// for Chinese text (the CJK faces draw above and below the height their metrics give); it also
// gives every text box, as it is first shown, the cleaning of what users put in (CleanInsertedText),
// and every toolbar key's button its action's caption with the blanks around it.
// Installed once at start-up, before the first window.
void InstallAppStyle();

// The program's face for every window: 新細明體 10 points. Its text is laid out glyph by glyph
// from the font's own tables, without the shaping that only joined and combining scripts need:
// the same glyphs and widths for Chinese, digits and Latin in the ming and kai faces, drawn in a
// fraction of the time (a grid's cells, the fitting of its columns).
QFont ProgramFont();
