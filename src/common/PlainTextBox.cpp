/*
 * Takes over the insertion of pasted and dropped text, so that only cleaned plain text reaches the
 * document at the cursor.
 */
#include "common/PlainTextBox.h"
#include "common/TextProcs.h"
#include <QMimeData>

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) { setTabChangesFocus(true); }

void PlainTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) return;
    textCursor().insertText(WithoutControlCharacters(source->text(), true));
    ensureCursorVisible();
}
