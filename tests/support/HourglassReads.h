#pragma once
// Notes, for each statement run on a connection, whether the hourglass was up as it ran:
// `HourglassReads reads(c()); ...; EXPECT_EQ(reads.bare("FROM 紙品資料"), QStringList{});`
#include "db/Batch.h"
#include <QApplication>
#include <QCursor>
#include <QStringList>
#include <QTimer>
#include <utility>
#include <vector>

class HourglassReads {
public:
    explicit HourglassReads(db::Connection& c) : m_c(c)
    {
        db::setStatementLog(c, [this](const QString& sql) {
            const QCursor* pointer = QApplication::overrideCursor();
            m_seen.emplace_back(sql, pointer && pointer->shape() == Qt::WaitCursor);
        });
    }
    ~HourglassReads() { db::setStatementLog(m_c, {}); }
    HourglassReads(const HourglassReads&) = delete;
    HourglassReads& operator=(const HourglassReads&) = delete;

    // The statements holding `part`.
    int count(const QString& part) const
    {
        int n = 0;
        for (const auto& [sql, busy] : m_seen) n += sql.contains(part);
        return n;
    }
    // The statements holding `part` that ran with no hourglass.
    QStringList bare(const QString& part) const
    {
        QStringList out;
        for (const auto& [sql, busy] : m_seen)
            if (!busy && sql.contains(part)) out << sql.simplified().left(120);
        return out;
    }
    void clear() { m_seen.clear(); }

private:
    db::Connection& m_c;
    std::vector<std::pair<QString, bool>> m_seen;
};

// Notes, for each write on a connection, whether the events pending when it was set up had run by
// then: the hourglass a save takes (BusyPointer) runs them, so the pointer is drawn before the work;
// one set without (WaitCursor) shows only once the work is over.
//   PendingEventsBeforeWrites w(c()); ui::click(save); EXPECT_EQ(w.early, 0); EXPECT_GT(w.writes, 0);
class PendingEventsBeforeWrites {
public:
    explicit PendingEventsBeforeWrites(db::Connection& c) : m_c(c)
    {
        QTimer::singleShot(0, &m_probe, [this] { m_ran = true; });
        db::setStatementLog(c, [this](const QString& sql) {
            const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
            if (verb != QLatin1String("INSERT") && verb != QLatin1String("UPDATE") && verb != QLatin1String("DELETE")) return;
            ++writes;
            early += !m_ran;
        });
    }
    ~PendingEventsBeforeWrites() { db::setStatementLog(m_c, {}); }
    PendingEventsBeforeWrites(const PendingEventsBeforeWrites&) = delete;
    PendingEventsBeforeWrites& operator=(const PendingEventsBeforeWrites&) = delete;

    int writes = 0;
    int early = 0;

private:
    db::Connection& m_c;
    QObject m_probe;
    bool m_ran = false;
};
