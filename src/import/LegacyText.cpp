/*
 * Turns the bytes of one Big5 field into a QString, or into a reason why that fails. Callers strip
 * the padding with TrimSpaces, pass the rest to DecodeCp950, and can word the reported problem
 * through LegacyTextProblemText. The iconv converter is opened once per thread and reset before
 * each field, so a failed field leaves no state for the next.
 */
#include "import/LegacyText.h"
#include <cerrno>
#include <iconv.h>

namespace {

// Lead bytes of the Big5 areas left for user-defined characters.
bool IsUserDefinedPair(unsigned char lead, unsigned char trail)
{
    if ((lead >= 0x81 && lead <= 0xA0) || (lead >= 0xFA && lead <= 0xFE)) return true;
    // Lead byte C6 is split: C640 is an ordinary character, while C6A1 and above is user-defined.
    if (lead == 0xC6 && trail >= 0xA1) return true;
    return lead == 0xC7 || lead == 0xC8;
}

} // namespace

QByteArray TrimSpaces(const QByteArray& bytes)
{
    qsizetype from = 0, to = bytes.size();
    while (from < to && bytes[from] == ' ') ++from;
    while (to > from && bytes[to - 1] == ' ') --to;
    return bytes.mid(from, to - from);
}

QString DecodeCp950(const QByteArray& bytes, LegacyTextProblem* problem)
{
    if (problem) *problem = LegacyTextProblem::None;
    if (bytes.isEmpty()) return {};
    thread_local iconv_t cd = iconv_open("UTF-8", "CP950");
    if (cd == iconv_t(-1)) {
        if (problem) *problem = LegacyTextProblem::Unknown;
        return {};
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A CP950 character of one or two bytes takes at most three in UTF-8, so four per input byte
    // means the conversion cannot run out of room.
    QByteArray out(bytes.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* outp = out.data();
    size_t outLeft = size_t(out.size());
    if (iconv(cd, &in, &inLeft, &outp, &outLeft) == size_t(-1)) {
        LegacyTextProblem why = LegacyTextProblem::Unknown;
        const auto* at = reinterpret_cast<const unsigned char*>(in);
        // iconv leaves `in` at the character that failed, so at[0] and at[1] are its bytes. EINVAL
        // means the input ended inside a character; a single byte left over counts as cut as well,
        // which also keeps at[1] from being read past the end.
        if (errno == EINVAL || inLeft == 1) why = LegacyTextProblem::CutCharacter;
        else if (inLeft >= 2 && IsUserDefinedPair(at[0], at[1])) why = LegacyTextProblem::UserDefined;
        if (problem) *problem = why;
        return {};
    }
    out.truncate(out.size() - qsizetype(outLeft));
    const QString text = QString::fromUtf8(out);
    // The code page gives some user-defined areas (C6A1 to C8FE) private characters that no font shows.
    for (const QChar ch : text)
        if (ch.unicode() >= 0xE000 && ch.unicode() <= 0xF8FF) {
            if (problem) *problem = LegacyTextProblem::UserDefined;
            return {};
        }
    return text;
}

QString LegacyTextProblemText(LegacyTextProblem problem)
{
    switch (problem) {
    case LegacyTextProblem::None: return {};
    case LegacyTextProblem::UserDefined: return QStringLiteral("含有造字");
    case LegacyTextProblem::CutCharacter: return QStringLiteral("最後一個字被截斷");
    case LegacyTextProblem::Unknown: break;
    }
    return QStringLiteral("含有無法辨識的字元");
}
