#pragma once
// Lines read once and summed per group here rather than by the engine: a hash groups a year's
// lines in a fraction of the time the embedded engine takes to sort them for a GROUP BY.
#include "db/Database.h"
#include <QHash>
#include <QString>
#include <utility>
#include <vector>

// The group of a line by its first `count` cells, written over `key` (whose storage is reused); a
// null cell differs from an empty text, and a number is one group whatever its type (80 and 80.0).
void LineGroupKey(const db::Row& row, int count, QString& key);

// The groups of lines by their first `count` cells, in the order first met.
template <class Group>
class LineGroups {
public:
    explicit LineGroups(int count) : m_count(count) {}
    // The line's group; `first(line)` makes it when the line is the first of its group.
    template <class First>
    Group& of(const db::Row& line, First first)
    {
        return m_groups[indexOf(line, first)];
    }
    // The number of the line's group, in the order first met.
    template <class First>
    size_t indexOf(const db::Row& line, First first)
    {
        LineGroupKey(line, m_count, m_key);
        auto found = m_index.constFind(m_key);
        if (found == m_index.constEnd()) {
            found = m_index.insert(QString(m_key.constData(), m_key.size()), m_groups.size());
            m_groups.push_back(first(line));
        }
        return *found;
    }
    std::vector<Group>& groups() { return m_groups; }

private:
    int m_count;
    std::vector<Group> m_groups;
    QHash<QString, size_t> m_index;
    QString m_key;   // the last line's
};

// Distinct cells numbered in the order met, so that lines are grouped by small numbers rather than
// by their cells: a null differs from an empty text, and a number is one value whatever its type.
class CellNumbers {
public:
    quint32 of(const QVariant& v);
    // The number of a text met, -1 when none was.
    qint64 find(const QString& text) const;
    const QVariant& value(quint32 n) const { return m_values[n]; }
    quint32 size() const { return quint32(m_values.size()); }
    // Each number's place in the order of the values (as AppendSortKey orders them).
    std::vector<quint32> ranks() const;

private:
    std::vector<QVariant> m_values;
    // A text of up to 15 ASCII characters (most codes) by its characters packed into the key, so
    // that finding it reads no string out of the table.
    using ShortText = std::pair<quint64, quint64>;
    static bool shortText(const QString& text, ShortText& key);
    QHash<ShortText, quint32> m_shortTexts;
    QHash<QString, quint32> m_texts;
    QHash<quint64, quint32> m_numbers;
    qint64 m_null = -1;
};

// Appends a cell to a sort key whose bytes compare (memcmp) as the embedded engine orders the cells,
// on both engines: a null first, numbers by value before texts, texts by their UTF-8 bytes.
void AppendSortKey(QByteArray& key, const QVariant& v);
// Appends a number to a sort key, the larger first.
void AppendSortKeyDescending(QByteArray& key, double v);

// A sum as SQL's SUM takes it: null until a line brings a value.
struct NullableSum {
    double value = 0;
    bool any = false;
    void add(const QVariant& v)
    {
        if (v.isNull()) return;
        value += v.toDouble();
        any = true;
    }
    void add(double v, bool present)
    {
        if (!present) return;
        value += v;
        any = true;
    }
    QVariant result() const { return any ? QVariant(value) : QVariant(); }
};
