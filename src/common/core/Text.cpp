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
        const int up = UpperKeyAscii(key);
        return up >= 'A' && up <= 'Z' ? up : 0;
    }
    case 3:
    case 6: return digit || key == '-' || key == '.' ? key : 0;
    case 4: return digit || key == '.' || key == '*' ? key : 0;
    case 5: return digit || key == '.' || key == '+' ? key : 0;
    case 7: return key == 'Y' || key == 'N' || key == '.' || key == '*' ? key : 0;
    }
    return key;
}

int UpperKeyAscii(int key)
{
    if (key <= 0) return key;
    const char32_t up = QChar::toUpper(char32_t(key));
    return int(up);
}

void ZeroPadString(QString& text, int width)
{
    if (width <= 0) width = 7;
    if (text.size() != width - 1) return;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return;
    const qint64 n = qint64(std::llround(v));
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(width, u'0');
    text = n < 0 ? QStringLiteral("-") + digits : digits;
}

namespace {

// Bytes of one character in CP950; characters CP950 cannot hold count 2.
int charBytes(char32_t c)
{
    if (c < 0x80) return 1;
    thread_local QHash<char32_t, int> cache;
    if (auto it = cache.constFind(c); it != cache.constEnd()) return *it;
    thread_local iconv_t cd = iconv_open("CP950", "UTF-8");
    int bytes = 2;
    if (cd != iconv_t(-1)) {
        QByteArray in = QString::fromUcs4(&c, 1).toUtf8();
        char out[8];
        char* inp = in.data();
        char* outp = out;
        size_t inLeft = size_t(in.size()), outLeft = sizeof out;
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
        if (text[i].isHighSurrogate() && next < text.size() && text[next].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[next]);
            ++next;
        }
        bytes += charBytes(c);
        if (bytes == maxBytes) return text.left(next);
        if (bytes > maxBytes) return text.left(i);
        i = next;
    }
    return text;
}

namespace {

// QString::number(value, 'g', 15) without the locale machinery when the value's shortest exact
// text has at most 15 digits and needs no exponent (then it is the 15-digit rounding, no tie).
QString text15(double value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (r.ec != std::errc()) return QString::number(value, 'g', 15);
    const std::string_view sci(buf, size_t(r.ptr - buf));
    const size_t e = sci.find('e');
    const bool negative = sci.front() == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    int exponent = 0;
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    if (digits.size() > 15 || exponent < -4 || exponent >= 15) return QString::number(value, 'g', 15);
    std::string out = negative ? "-" : "";
    if (exponent < 0) {
        out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else {
        const size_t whole = size_t(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + '.' + digits.substr(whole);
        }
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// QString::number(value, 'f', decimals), which rounds an exact tie away from zero.
QString fixedText(double value, int decimals)
{
    if (!std::isfinite(value) || decimals > 20) return QString::number(value, 'f', decimals);
    // A tie has exactly decimals + 1 decimals, the last a 5: value * 2^(decimals + 1) is an odd integer.
    const double scaled = std::ldexp(value, decimals + 1);
    const bool tie = std::abs(scaled) < 9007199254740992.0 && scaled == std::trunc(scaled) && std::fmod(scaled, 2.0) != 0;
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals + (tie ? 1 : 0));
    if (r.ec != std::errc()) return QString::number(value, 'f', decimals);
    std::string out(buf, r.ptr);
    if (tie) {
        // The exact text ends in the 5: drop it and count the digits before it up by one.
        out.pop_back();
        if (decimals == 0) out.pop_back();   // the point
        qsizetype i = qsizetype(out.size()) - 1;
        for (; i >= 0; --i) {
            if (out[size_t(i)] == '.') continue;
            if (out[size_t(i)] == '-') break;
            if (out[size_t(i)] != '9') {
                ++out[size_t(i)];
                break;
            }
            out[size_t(i)] = '0';
        }
        if (i < 0 || out[size_t(i)] == '-') out.insert(size_t(i + 1), 1, '1');
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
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
            s = QString::number(rounded, 'f', 0);
        } else {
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
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return v.toString();
    }
}

QString FormatGrouped(double value, int decimals)
{
    QString s = fixedText(value, std::max(decimals, 0));
    bool negative = s.startsWith(u'-');
    if (negative) s.remove(0, 1);
    const qsizetype dot = s.indexOf(u'.');
    QString intPart = dot < 0 ? s : s.left(dot);
    const QString frac = dot < 0 ? QString() : s.mid(dot);
    for (qsizetype i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, u',');
    if (negative) {
        bool allZero = true;
        for (QChar c : s)
            if (c >= u'1' && c <= u'9') allZero = false;
        negative = !allZero;
    }
    return (negative ? QStringLiteral("-") : QString()) + intPart + frac;
}

QString FormatAmountAuto(const QString& text)
{
    if (text.isEmpty()) return {};
    QString t = text.trimmed();
    t.remove(u',');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return text;
    const QString shortest = text15(v);
    int decimals = 0;
    if (const qsizetype e = shortest.indexOf(u'e'); e >= 0) {
        decimals = shortest.mid(e + 1).toInt() < 0 ? 6 : 0;
    } else if (const qsizetype dot = shortest.indexOf(u'.'); dot >= 0) {
        decimals = int(shortest.size() - dot - 1);
    }
    return FormatGrouped(v, std::min(decimals, 6));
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
            a.clear();
            b.clear();
        }
    }
    auto leading = [](const QString& s) {
        qsizetype end = 0;
        bool dot = false;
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
        if (ch == u'%' || ch == u'_' || ch == u'!') s += u'!';
        s += ch;
    }
    return s;
}

QString EncodeOptionChar(int option)
{
    if (option == -1) return QStringLiteral("-");
    if (option <= 9) return QString::number(option);
    return QString(QChar(char16_t(option + 55)));
}

int DecodeOptionChar(const QString& text)
{
    if (text.isEmpty() || text == u"-") return -1;
    const QChar c = text[0];
    if (c >= u'A' && c <= u'Z') return c.unicode() - 55;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : -1;
}

void RaiseJetMaxLocks() {}
