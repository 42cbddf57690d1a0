#pragma once
// The boxes and rules of a section given as a table (the delivery notes and the pre-printed forms):
// fields and labels at their twips, in 新細明體 or 標楷體, and their texts shrunk (down to 7 points)
// to fit their boxes rather than cut: a note's boxes keep the places its stationery has for them,
// so a long name or remark prints smaller where no wider box can take it.
//
//   AddNoteBoxes(detail(), boxes);                     // once, when the layout is made
//   detail().onFormat = [this] { ...texts...; RestoreNoteSizes(detail(), boxes); ShrinkNoteTexts(detail()); };
#include "report/Report.h"
#include <vector>

namespace report {

enum NoteBoxStyle { kNoteKai = 1, kNoteCentred = 2, kNoteHidden = 4 };

// A field (caption null) or a label; twips, points.
struct NoteBox {
    const char* name;
    int left, top, width, height;
    double size = 11;
    int style = 0;   // NoteBoxStyle
    const char* caption = nullptr;
};
struct NoteRule {
    int x1, y1, x2, y2;
};

void AddNoteBoxes(Section& s, const std::vector<NoteBox>& boxes);
void AddNoteRules(Section& s, const std::vector<NoteRule>& rules);
// The boxes' own font sizes again, before the texts of the next band are shrunk.
void RestoreNoteSizes(Section& s, const std::vector<NoteBox>& boxes);
void ShrinkNoteTexts(Section& s);

} // namespace report
