#include "common/PlainTextBox.h"
#include "common/TextProcs.h"
#include <QMimeData>

void PlainTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) return;
    textCursor().insertText(WithoutControlCharacters(source->text(), true));
    ensureCursorVisible();
}
