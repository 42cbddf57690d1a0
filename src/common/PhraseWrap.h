#pragma once
// Message texts broken into lines between phrases, never inside a word.
#include <QString>

class QFontMetrics;

namespace msg {

// The text in lines at most `limit` pixels wide in `fm`, broken only between phrases: after
// punctuation or a space, at its own line ends. A phrase wider than the limit keeps a line of its own.
QString WrapAtPhrases(const QString& text, const QFontMetrics& fm, int limit);

} // namespace msg
