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

QString LineGroupKey(const db::Row& row, int count)
{
    QString key;
    for (int i = 0; i < count; ++i) {
        const QVariant& v = row[i];
        if (v.isNull()) {
            key += QChar(1);
        } else if (numeric(v)) {
            double d = v.toDouble();
            if (d == 0) d = 0;   // -0 is 0
            key += QChar(2);
            key.append(reinterpret_cast<const QChar*>(&d), sizeof d / sizeof(QChar));
        } else {
            key += QChar(3) + v.toString();
        }
        key += QChar(0);
    }
    return key;
}

namespace {

// The bytes of a number that compare as the numbers do.
quint64 orderedBits(double d)
{
    if (d == 0) d = 0;
    const quint64 bits = std::bit_cast<quint64>(d);
    return bits & (quint64(1) << 63) ? ~bits : bits | (quint64(1) << 63);
}

void appendBits(QByteArray& key, quint64 bits)
{
    for (int shift = 56; shift >= 0; shift -= 8) key += char((bits >> shift) & 0xff);
}

} // namespace

void AppendSortKey(QByteArray& key, const QVariant& v, bool nullsFirst)
{
    if (v.isNull()) {
        key += char(nullsFirst ? 0 : 3);
    } else if (numeric(v)) {
        key += char(1);
        appendBits(key, orderedBits(v.toDouble()));
    } else {
        key += char(2);
        key += v.toString().toUtf8();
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
        const auto found = m_texts.constFind(text);
        if (found != m_texts.constEnd()) return *found;
        m_texts.insert(text, next);
    }
    m_values.push_back(v);
    return next;
}

std::vector<quint32> CellNumbers::ranks(bool nullsFirst) const
{
    std::vector<std::pair<QByteArray, quint32>> keyed(m_values.size());
    for (quint32 n = 0; n < size(); ++n) {
        AppendSortKey(keyed[n].first, m_values[n], nullsFirst);
        keyed[n].second = n;
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<quint32> rank(m_values.size());
    for (quint32 i = 0; i < size(); ++i) rank[keyed[i].second] = i;
    return rank;
}
