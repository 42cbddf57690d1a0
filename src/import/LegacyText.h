#pragma once
// Text of legacy files in the Big5 code page (CP950), decoded field by field.
#include <QByteArray>
#include <QString>

enum class LegacyTextProblem { None, UserDefined, CutCharacter, Unknown };

// Decodes one field's bytes (spaces at both ends already removed). `problem` tells why a field
// could not be decoded: a user-defined character (造字, which CP950 has no character for), a
// last character cut in half by the field's width, or bytes that are no Big5 text; the result
// is then empty.
QString DecodeCp950(const QByteArray& bytes, LegacyTextProblem* problem);

// The field's bytes with the spaces at both ends removed (a space is never part of a Big5 character).
QByteArray TrimSpaces(const QByteArray& bytes);

// What the user reads about a problem: "含有造字", "最後一個字被截斷", "含有無法辨識的字元".
QString LegacyTextProblemText(LegacyTextProblem problem);
