/*
 * Places a form's texts and rules from tables and shrinks texts to fit their boxes. Shrinking
 * changes the controls themselves, so RestoreNoteSizes must put the table's values back before new
 * texts are fitted.
 */
#include "report/NoteBoxes.h"
#include <QFontMetricsF>

namespace report {

void AddNoteBoxes(Section& s, const std::vector<NoteBox>& boxes)
{
    for (const NoteBox& b : boxes) {
        const QString name = QString::fromUtf8(b.name);
        // A null caption makes a field; an empty one still makes a label.
        Control& c = b.caption ? s.addLabel(name, b.left, b.top, b.width, b.height, QString::fromUtf8(b.caption))
                               : s.addField(name, b.left, b.top, b.width, b.height);
        c.setFont((b.style & kNoteKai) ? QStringLiteral("標楷體") : QStringLiteral("新細明體"), b.size);
        if (b.style & kNoteCentred) c.setAlign(Qt::AlignHCenter | Qt::AlignTop);
        if (b.style & kNoteHidden) c.visible = false;
    }
}

void AddNoteRules(Section& s, const std::vector<NoteRule>& rules)
{
    int i = 0;
    for (const NoteRule& r : rules) s.addLine(QStringLiteral("Line%1").arg(++i), r.x1, r.y1, r.x2, r.y2);
}

void RestoreNoteSizes(Section& s, const std::vector<NoteBox>& boxes)
{
    for (const NoteBox& b : boxes)
        if (Control* c = s.find(QString::fromUtf8(b.name))) {
            c->font.size = b.size;
            c->top = b.top;
            c->height = b.height;
        }
}

void ShrinkNoteTexts(Section& s)
{
    for (Control& c : s.controls()) {
        if (c.kind != ControlKind::Field && c.kind != ControlKind::Label) continue;
        if (c.text.isEmpty() || !c.visible) continue;
        Item it;
        it.text = c.text;
        it.font = c.font;
        it.align = c.align;
        it.rect = QRectF(c.left, c.top, c.width, c.height);
        // Tried on a scratch item, half a point smaller each time, until the text fits without
        // narrowing or the size is 7 or less.
        for (TextFit fit = measureText(it); (!fit.fits || fit.narrowed < 1) && it.font.size > 7; fit = measureText(it))
            it.font.size -= 0.5;
        if (it.font.size == c.font.size) continue;
        // Smaller, it stands on the line its neighbours stand on: lowered by what its ascent lost.
        const int drop = qRound(QFontMetricsF(qtFont(c.font)).ascent() - QFontMetricsF(qtFont(it.font)).ascent());
        c.font.size = it.font.size;
        // Wrapped, multi-line, vertically centred or bottom-aligned text keeps its box; only a
        // single top-aligned line is lowered.
        if (c.wordWrap || c.text.contains(QLatin1Char('\n')) || (c.align & (Qt::AlignVCenter | Qt::AlignBottom))) continue;
        c.top += drop;
        // The height loses what the top gains, so the bottom edge stays put unless the height
        // reaches 0.
        c.height = std::max(c.height - drop, 0);
    }
}

} // namespace report
