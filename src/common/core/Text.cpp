/*
 * Turns numbers into texts and typed texts into numbers, filters keys, and measures texts in CP950
 * bytes. Number output rests on two private writers into character buffers: shortestChars for a
 * number's own digits and fixedChars for a fixed count of decimals. Both try WholeNumberChars
 * first and report what they cannot write, so that their callers fall back on Qt. FormatAmountAuto
 * only chooses the decimals; FormatGrouped then rounds, drops the sign of a zero and sets the
 * commas. LenBytes and LeftBytes share charBytes, whose cache and converter belong to the calling
 * thread.
 */
#include "common/core/Text.h"
#include "db/Database.h"
#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <iconv.h>

RecordArray ToRecordArray(const db::Rows& rows)
{
    // The field count comes from the columns, not from the first row, so a result without records
    // still gives one empty list per field. Where a row is shorter than that, its remaining cells
    // stay invalid QVariants.
    const int fields = int(rows.columns().size());
    RecordArray out(size_t(fields), std::vector<QVariant>(size_t(rows.size())));
    for (int r = 0; r < rows.size(); ++r)
        for (int f = 0; f < fields && f < rows[r].size(); ++f) out[size_t(f)][size_t(r)] = rows[r][f];
    return out;
}

int FilterKeyAscii(int key, int mode)
{
    if (mode < 1 || mode > 7) return key;
    if (key == 8 || key == 13) return key;
    const bool digit = key >= '0' && key <= '9';
    switch (mode) {
    case 1: return digit || key == '-' ? key : 0;
    case 2: {
        // Upper-casing comes before the range test: 'a' (97) becomes 65 and passes, while an
        // accented letter stays outside A to Z and gives 0.
        const int up = UpperKeyAscii(key);
        return up >= 'A' && up <= 'Z' ? up : 0;
    }
    case 3:
    case 6: return digit || key == '-' || key == '.' ? key : 0;
    case 4: return digit || key == '.' || key == '*' ? key : 0;
    case 5: return digit || key == '.' || key == '+' ? key : 0;
    // Compared as typed: a lower-case "y" gives 0 unless the caller has passed the key through
    // UpperKeyAscii first.
    case 7: return key == 'Y' || key == 'N' || key == '.' || key == '*' ? key : 0;
    }
    return key;
}

int UpperKeyAscii(int key)
{
    // A negative key would turn into a huge code point in the cast below, so it goes back
    // untouched, as does 0.
    if (key <= 0) return key;
    const char32_t up = QChar::toUpper(char32_t(key));
    return int(up);
}

std::optional<double> NumberOf(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

void ZeroPadString(QString& text, int width)
{
    if (width <= 0) width = 7;
    // The length is taken before trimming, so blanks, a sign and a point count towards it. A text
    // already at full width, or shorter by two or more, stays as it is.
    if (text.size() != width - 1) return;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // "inf" and "nan" parse as numbers, but llround has no defined result for them.
    if (!ok || !std::isfinite(v)) return;
    const qint64 n = qint64(std::llround(v));
    // Only the digits are padded, and the sign goes in front of them: "-12" with width 4 becomes
    // "-0012", five characters. A fraction is rounded: "12.5" with width 5 becomes "00013".
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(width, u'0');
    text = n < 0 ? QStringLiteral("-") + digits : digits;
}

QString ZeroPadded(QString text, int width)
{
    ZeroPadString(text, width);
    return text;
}

namespace {

// Bytes of one character in CP950; characters CP950 cannot hold count 2.
int charBytes(char32_t c)
{
    if (c < 0x80) return 1;
    // One cache and one converter per thread, because an iconv descriptor carries conversion state
    // and must not be used by two threads at once. The cache spares a conversion for characters
    // seen before.
    thread_local QHash<char32_t, int> cache;
    if (auto it = cache.constFind(c); it != cache.constEnd()) return *it;
    thread_local iconv_t cd = iconv_open("CP950", "UTF-8");
    int bytes = 2;
    // Without a CP950 converter, every character beyond ASCII counts 2.
    if (cd != iconv_t(-1)) {
        QByteArray in = QString::fromUcs4(&c, 1).toUtf8();
        char out[8];
        char* inp = in.data();
        char* outp = out;
        size_t inLeft = size_t(in.size()), outLeft = sizeof out;
        // Back to the initial state, so that nothing left by an earlier, possibly failed,
        // conversion affects this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && inLeft == 0) {
            iconv(cd, nullptr, nullptr, &outp, &outLeft);   // flush shift state
            bytes = int(sizeof out - outLeft);
            if (bytes <= 0) bytes = 2;
        }
    }
    cache.insert(c, bytes);
    return bytes;
}

} // namespace


int LenBytes(const QString& text)
{
    int n = 0;
    // toUcs4 joins surrogate pairs, so a character stored as two QChars is measured once.
    for (char32_t c : text.toUcs4()) n += charBytes(c);
    return n;
}

QString LeftBytes(const QString& text, int maxBytes)
{
    if (maxBytes <= 0) return {};
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype next = i + 1;
        char32_t c = text[i].unicode();
        // A surrogate pair is measured and kept as one character, so the cut cannot fall between
        // its halves.
        if (text[i].isHighSurrogate() && next < text.size() && text[next].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[next]);
            ++next;
        }
        bytes += charBytes(c);
        // With "A銷B" the sums run 1, 3, 4: a limit of 3 returns "A銷" here, and a limit of 2 is
        // passed at the second character, so the next line returns "A".
        if (bytes == maxBytes) return text.left(next);
        if (bytes > maxBytes) return text.left(i);
        i = next;
    }
    return text;
}

int WholeNumberChars(double value, int decimals, char* out)
{
    // The comparison is negated so that NaN, which fails every comparison, is turned away too. The
    // limits bound the text to a sign, 16 digits, a point and 20 zeros, 38 characters in all.
    if (!(std::abs(value) < 9007199254740992.0) || value == 0 || value != std::trunc(value) || decimals > 20) return 0;
    char* o = std::to_chars(out, out + 24, static_cast<long long>(value)).ptr;
    if (decimals > 0) {
        *o++ = '.';
        o = std::fill_n(o, decimals, '0');
    }
    return int(o - out);
}

namespace {

// The value's shortest exact text when it has at most 15 digits and needs no exponent (then it is
// QString::number(value, 'g', 15): the 15-digit rounding, no tie), written into `out` (32
// characters); returns its length, 0 for any other value.
int shortestChars(double value, char* out)
{
    // Below 1e15 a whole number has at most 15 digits, so its integer text is already the answer.
    // Zero and fractions return 0 here and go on.
    if (std::abs(value) < 1e15)
        if (const int n = WholeNumberChars(value, 0, out)) return n;
    if (!std::isfinite(value)) return 0;
    char sci[32];
    // Without a precision, to_chars gives the fewest digits that read back as the same double.
    const auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    if (r.ec != std::errc()) return 0;
    const char* const e = std::find(static_cast<const char*>(sci), static_cast<const char*>(r.ptr), 'e');
    const bool negative = sci[0] == '-';
    char digits[24];
    int count = 0;
    for (const char* c = sci + (negative ? 1 : 0); c < e; ++c)
        if (*c != '.') {
            // A sixteenth digit means that rounding is needed: 0.1 + 0.2 has the digits
            // 30000000000000004 and is left to Qt, which gives "0.3".
            if (count == 15) return 0;
            digits[count++] = *c;
        }
    int exponent = 0;
    // from_chars does not accept a leading plus sign, so it is skipped; a minus sign is left for
    // it to read.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exponent);
    // Outside this range the 'g' format with 15 digits writes an exponent.
    if (exponent < -4 || exponent >= 15) return 0;
    char* o = out;
    if (negative) *o++ = '-';
    if (exponent < 0) {
        *o++ = '0';
        *o++ = '.';
        // 0.00125 arrives as 1.25e-03: the digits 125 with exponent -3 get two zeros after the
        // point.
        o = std::fill_n(o, -exponent - 1, '0');
        o = std::copy_n(digits, count, o);
    } else if (const int whole = exponent + 1; count <= whole) {
        // Other whole numbers have returned above, so only zero gets here, as "0" or "-0".
        o = std::copy_n(digits, count, o);
        o = std::fill_n(o, whole - count, '0');
    } else {
        // 12.5 arrives as 1.25e+01: the digits 125 with two whole places are split into "12" and
        // "5".
        o = std::copy_n(digits, whole, o);
        *o++ = '.';
        o = std::copy_n(digits + whole, count - whole, o);
    }
    return int(o - out);
}

// QString::number(value, 'g', 15) without the locale machinery where shortestChars gives it.
QString text15(double value)
{
    char buf[32];
    const int n = shortestChars(value, buf);
    return n ? QString::fromLatin1(buf, n) : QString::number(value, 'g', 15);
}

// Room for any finite double with up to 20 decimals, a sign and a carried digit.
constexpr size_t kFixedRoom = 400;

// The text of QString::number(value, 'f', decimals), which rounds an exact tie away from zero,
// written into `buf` (kFixedRoom characters); empty where that text must come from Qt itself
// (infinities, NaN, more than 20 decimals).
std::string_view fixedChars(double value, int decimals, char* buf)
{
    if (!std::isfinite(value) || decimals > 20) return {};
    if (const int n = WholeNumberChars(value, decimals, buf + 1)) return {buf + 1, size_t(n)};
    // A tie has exactly decimals + 1 decimals, the last a 5: value * 2^(decimals + 1) is an odd integer.
    const double scaled = std::ldexp(value, decimals + 1);
    // 0.125 with 2 decimals scales to 1, which is odd and so a tie; 1.005 scales to about 8.04 and
    // is none. From 2^53 up every double is an even integer, so the limit misses no tie.
    const bool tie = std::abs(scaled) < 9007199254740992.0 && scaled == std::trunc(scaled) && std::fmod(scaled, 2.0) != 0;
    char* const begin = buf + 1;   // room for a carried digit in front
    // A tie is written with one decimal more, which is its exact text, so that the rounding away
    // from zero can be done by hand below. The last character of the buffer is held back for the
    // shift a carry may need.
    const auto r = std::to_chars(begin, buf + kFixedRoom - 1, value, std::chars_format::fixed, decimals + (tie ? 1 : 0));
    if (r.ec != std::errc()) return {};
    char* end = r.ptr;
    if (tie) {
        // The exact text ends in the 5: drop it and count the digits before it up by one.
        --end;
        if (decimals == 0) --end;   // the point
        char* i = end - 1;
        // 0.125 has become "0.12" here and ends as "0.13". Nines turn into zeros and pass the
        // carry on to the left. The text starts one past the buffer's start, so stepping in front
        // of it still gives a valid pointer.
        for (; i >= begin; --i) {
            if (*i == '.') continue;
            if (*i == '-') break;
            if (*i != '9') {
                ++*i;
                break;
            }
            *i = '0';
        }
        // The carry ran through every digit: "9.5" has become "0", is shifted right by one and
        // gets its leading 1, giving "10". With a minus sign the 1 goes in after the sign.
        if (i < begin || *i == '-') {
            std::copy_backward(i + 1, end, end + 1);
            i[1] = '1';
            ++end;
        }
    }
    return {begin, size_t(end - begin)};
}

QString fixedText(double value, int decimals)
{
    char buf[kFixedRoom];
    const std::string_view t = fixedChars(value, decimals, buf);
    // A null data pointer is the mark for a text that fixedChars did not write.
    return t.data() ? QString::fromLatin1(t.data(), qsizetype(t.size())) : QString::number(value, 'f', decimals);
}

} // namespace

QString NumberToText(double value)
{
    if (!std::isfinite(value)) return QStringLiteral("0");
    QString s = text15(value);
    const int e = int(s.indexOf(u'e'));
    if (e >= 0) {
        const int exponent = s.mid(e + 1).toInt();
        const double rounded = s.toDouble();
        if (exponent >= 0) {
            // The fifteen digits, then zeros: past 2^53 the double's own digits are noise.
            const bool negative = s.startsWith(u'-');
            QString digits = s.left(e).remove(u'-').remove(u'.');
            // 1.5e+20 has the digits "15", filled up with zeros to 21 places.
            digits = digits.leftJustified(exponent + 1, u'0');
            s = negative ? QStringLiteral("-") + digits : digits;
        } else {
            // 14 - exponent decimals hold all fifteen significant digits: 1.25e-07 is printed with
            // 21 decimals, and the loop below cuts it to "0.000000125".
            s = QString::number(rounded, 'f', std::min(14 - exponent, 330));
            while (s.endsWith(u'0')) s.chop(1);
            if (s.endsWith(u'.')) s.chop(1);
        }
    }
    if (s == u"-0") s = QStringLiteral("0");
    return s;
}

QString VariantText(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return NumberToText(v.toDouble());
    // toString would give "true" or "false" here.
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return v.toString();
    }
}

QString FormatGrouped(double value, int decimals)
{
    decimals = std::max(decimals, 0);
    // Rounded by the decimal form first, because fixedChars rounds the binary value: 1.005 lies
    // just below the half and would come out as 1.00 instead of 1.01.
    value = RoundTo(value, decimals);
    char buf[kFixedRoom];
    std::string_view s = fixedChars(value, decimals, buf);
    // Declared outside the block because s may point into it until the end of the function.
    QByteArray qt;
    if (!s.data()) {
        qt = QString::number(value, 'f', decimals).toLatin1();
        s = std::string_view(qt.constData(), size_t(qt.size()));
    }
    if (s.empty()) return {};
    bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    // "-0.00" is printed without its sign.
    if (negative) negative = std::any_of(s.begin(), s.end(), [](char c) { return c >= '1' && c <= '9'; });
    // Without a point, find returns npos and the whole text counts as integer digits.
    const size_t whole = std::min(s.find('.'), s.size());
    QString out(qsizetype(s.size() + whole / 3 + 1), Qt::Uninitialized);
    QChar* const begin = out.data();
    QChar* o = begin;
    if (negative) *o++ = u'-';
    for (size_t i = 0; i < whole; ++i) {
        // A comma goes in wherever a multiple of three digits remains: with 1234567 before the
        // second and the fifth digit, giving "1,234,567".
        if (i > 0 && (whole - i) % 3 == 0) *o++ = u',';
        *o++ = QLatin1Char(s[i]);
    }
    for (size_t i = whole; i < s.size(); ++i) *o++ = QLatin1Char(s[i]);
    out.truncate(o - begin);
    return out;
}

namespace {

// The number grouped with the decimals (at most 6) of its text as shortestChars wrote it.
QString groupedAsShortest(double v, const char* shortest, int n)
{
    const char* const dot = std::find(shortest, shortest + n, '.');
    return FormatGrouped(v, std::min(dot == shortest + n ? 0 : int(shortest + n - dot - 1), 6));
}

// The number grouped with the decimals of its shortest text (at most 6; 6 for a small number
// written with an exponent, none for a large one).
QString groupedOwnDecimals(double v)
{
    char buf[32];
    if (const int n = shortestChars(v, buf)) return groupedAsShortest(v, buf, n);
    int decimals = 0;
    // Reached by values shortestChars refused; the decimals are counted after Qt's rounding, so
    // 0.1 + 0.2 counts one.
    const QString shortest = QString::number(v, 'g', 15);
    if (const qsizetype e = shortest.indexOf(u'e'); e >= 0) {
        decimals = shortest.mid(e + 1).toInt() < 0 ? 6 : 0;
    } else if (const qsizetype dot = shortest.indexOf(u'.'); dot >= 0) {
        decimals = int(shortest.size() - dot - 1);
    }
    return FormatGrouped(v, std::min(decimals, 6));
}

} // namespace

QString FormatAmountAuto(const QString& text)
{
    if (text.isEmpty()) return {};
    QString t = text.trimmed();
    // Lets an amount that is already grouped be read again: "1,234.5" is 1234.5.
    t.remove(u',');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return text;
    return groupedOwnDecimals(v);
}

QString FormatAmountAuto(double v)
{
    // A number whose shortest text has at most 15 digits and no exponent is that text read back.
    char buf[32];
    // NaN and infinity get length 0 and take the long way, where NumberToText makes "0" of them.
    if (const int n = v != 0 ? shortestChars(v, buf) : 0) return groupedAsShortest(v, buf, n);
    return FormatAmountAuto(NumberToText(v));
}

void ParseSizeText(const QString& text, double& first, double& second)
{
    QString a, b;
    bool separator = false;
    for (QChar c : text) {
        if (c == u'*' || c == QChar(0x00D7) || c == QChar(0xFF0A)) {
            separator = true;
        } else if ((c >= u'0' && c <= u'9') || c == u'.') {
            (separator ? b : a) += c;
        } else if (separator) {
            break;
        } else {
            // Another character before the separator discards the digits so far, so in "A4-31*43"
            // the 4 is dropped and 31 and 43 remain. After the separator it ends the reading.
            a.clear();
            b.clear();
        }
    }
    auto leading = [](const QString& s) {
        qsizetype end = 0;
        bool dot = false;
        // Stops at a second point: "1.2.3" reads as 1.2.
        while (end < s.size() && (s[end] != u'.' || !dot)) {
            if (s[end] == u'.') dot = true;
            ++end;
        }
        return s.left(end).toDouble();   // "" and "." give 0
    };
    first = leading(a);
    second = leading(b);
}

QString LikeEscaped(const QString& text)
{
    QString s;
    s.reserve(text.size() + 4);
    for (QChar ch : text) {
        // The escape character needs escaping as well: "5%!" becomes "5!%!!".
        if (ch == u'%' || ch == u'_' || ch == u'!') s += u'!';
        s += ch;
    }
    return s;
}

QString UpperAscii(QString text)
{
    for (QChar& ch : text)
        if (ch >= u'a' && ch <= u'z') ch = QChar(ch.unicode() - 'a' + 'A');
    return text;
}

QString EncodeOptionChar(int option)
{
    if (option == -1) return QStringLiteral("-");
    if (option <= 9) return QString::number(option);
    // 10 + 55 is 65, "A", and 35 gives 90, "Z". DecodeOptionChar reverses this for -1 to 35 only.
    return QString(QChar(char16_t(option + 55)));
}

int DecodeOptionChar(const QString& text)
{
    if (text.isEmpty() || text == u"-") return -1;
    const QChar c = text[0];
    // Only the first character decides for a letter. Anything else is read as a whole number, so
    // "12" gives 12, and a lower-case letter gives -1.
    if (c >= u'A' && c <= u'Z') return c.unicode() - 55;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : -1;
}

void RaiseJetMaxLocks() {}
