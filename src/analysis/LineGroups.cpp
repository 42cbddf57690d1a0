/*
 * Turns database cells into keys that can be compared. One form is a text key for hashing a line's
 * leading cells, another is a byte string that sorts as the values do, and the third is a small
 * number per distinct cell. All three sort cells into null, number or text by the same type test,
 * and ranks() builds sort keys over the numbered values to put them in order.
 */
#include "analysis/LineGroups.h"
#include <algorithm>
#include <bit>

namespace {

bool numeric(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::ULongLong || t == QMetaType::Float;
}

} // namespace

void LineGroupKey(const db::Row& row, int count, QString& key)
{
    // Each cell is a tag (1 null, 2 number, 3 text), its content and a closing 0, so a null
    // followed by "A" gives 1 0 3 A 0.
    key.resize(0);
    for (int i = 0; i < count; ++i) {
        const QVariant& v = row[i];
        if (v.isNull()) {
            key += QChar(1);
        } else if (numeric(v)) {
            double d = v.toDouble();
            if (d == 0) d = 0;   // -0 is 0
            key += QChar(2);
            // The double's eight bytes go in as four characters, in the machine's byte order: good
            // for equality, not for sorting.
            key.append(reinterpret_cast<const QChar*>(&d), sizeof d / sizeof(QChar));
        } else {
            key += QChar(3);
            if (v.typeId() == QMetaType::QString) key += *static_cast<const QString*>(v.constData());
            else key += v.toString();
        }
        key += QChar(0);
    }
}

namespace {

// The bytes of a number that compare as the numbers do.
quint64 orderedBits(double d)
{
    if (d == 0) d = 0;
    const quint64 bits = std::bit_cast<quint64>(d);
    // Setting the sign bit of positives lifts them over negatives, whose bits are all flipped
    // because a larger magnitude must sort lower. So -1 becomes 400F…, 0 becomes 8000… and 1
    // becomes BFF0….
    return bits & (quint64(1) << 63) ? ~bits : bits | (quint64(1) << 63);
}

void appendBits(QByteArray& key, quint64 bits)
{
    // Highest byte first, so that a bytewise comparison meets the most significant part first.
    for (int shift = 56; shift >= 0; shift -= 8) key += char((bits >> shift) & 0xff);
}

} // namespace

void AppendSortKey(QByteArray& key, const QVariant& v)
{
    if (v.isNull()) {
        key += char(0);
    } else if (numeric(v)) {
        key += char(1);
        appendBits(key, orderedBits(v.toDouble()));
    } else {
        key += char(2);
        key += v.toString().toUtf8();
        // The closing 0 keeps "A" before "AB" when further cells follow in the key.
        key += char(0);
    }
}

void AppendSortKeyDescending(QByteArray& key, double v)
{
    appendBits(key, ~orderedBits(v));
}

quint32 CellNumbers::of(const QVariant& v)
{
    const quint32 next = size();
    if (v.isNull()) {
        if (m_null < 0) {
            m_null = next;
            m_values.emplace_back();
        }
        return quint32(m_null);
    }
    if (numeric(v)) {
        double d = v.toDouble();
        if (d == 0) d = 0;   // -0 is 0
        const auto found = m_numbers.constFind(std::bit_cast<quint64>(d));
        if (found != m_numbers.constEnd()) return *found;
        m_numbers.insert(std::bit_cast<quint64>(d), next);
    } else {
        const QString text = v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : v.toString();
        ShortText key;
        if (shortText(text, key)) {
            const auto found = m_shortTexts.constFind(key);
            if (found != m_shortTexts.constEnd()) return *found;
            m_shortTexts.insert(key, next);
        } else {
            const auto found = m_texts.constFind(text);
            if (found != m_texts.constEnd()) return *found;
            m_texts.insert(text, next);
        }
    }
    // Reached only for a cell not met before; the tables already hold `next`, which must be its
    // index here.
    m_values.push_back(v);
    return next;
}

qint64 CellNumbers::find(const QString& text) const
{
    ShortText key;
    if (shortText(text, key)) {
        const auto found = m_shortTexts.constFind(key);
        return found != m_shortTexts.constEnd() ? qint64(*found) : -1;
    }
    const auto found = m_texts.constFind(text);
    return found != m_texts.constEnd() ? qint64(*found) : -1;
}

bool CellNumbers::shortText(const QString& text, ShortText& key)
{
    const qsizetype n = text.size();
    if (n > 15) return false;
    // "AB" gives low 0x4241 and high 2 << 56; at 15 characters the last seven fill the bytes under
    // the length.
    quint64 low = 0, high = quint64(n) << 56;   // the length tells "A" from "A\0"
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = text[i].unicode();
        if (ch >= 0x80) return false;
        if (i < 8) low |= quint64(ch) << (8 * i);
        else high |= quint64(ch) << (8 * (i - 8));
    }
    key = {low, high};
    return true;
}

std::vector<quint32> CellNumbers::ranks() const
{
    std::vector<std::pair<QByteArray, quint32>> keyed(m_values.size());
    for (quint32 n = 0; n < size(); ++n) {
        AppendSortKey(keyed[n].first, m_values[n]);
        keyed[n].second = n;
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<quint32> rank(m_values.size());
    // Values met as "B", null, 5 get ranks 2, 0, 1. A value added later can shift them.
    for (quint32 i = 0; i < size(); ++i) rank[keyed[i].second] = i;
    return rank;
}
