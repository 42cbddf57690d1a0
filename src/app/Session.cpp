#include "app/Session.h"
#include "app/Shell.h"
#include "common/MessageConvention.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include <algorithm>

namespace app {
namespace {
std::function<QDateTime()> g_clock;
}

QString SessionTimeText(const QTime& time)
{
    int hour12 = time.hour() % 12;
    if (hour12 == 0) hour12 = 12;
    return QStringLiteral("%1 %2:%3:%4")
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"))
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

void SetSessionClock(std::function<QDateTime()> clock) { g_clock = std::move(clock); }
QDateTime SessionNow() { return g_clock ? g_clock() : db::conn().serverNow(); }

std::vector<SessionRow> ReadSessions()
{
    const db::Rows rows = db::conn().query(QStringLiteral("SELECT ID, IDATE, ITIME, \"USER\" FROM SYSUSER"));
    std::vector<SessionRow> out;
    for (const db::Row& r : rows)
        out.push_back({r.text(1).trimmed(), r.text(2).trimmed(), r.text(3).trimmed(), r.text(0).trimmed()});
    // ordered by the stored texts themselves, whatever the server's collation
    std::stable_sort(out.begin(), out.end(), [](const SessionRow& a, const SessionRow& b) {
        if (a.date != b.date) return a.date < b.date;
        if (a.time != b.time) return a.time < b.time;
        return a.id < b.id;   // sessions begun in one second by workstation
    });
    return out;
}

} // namespace app

int RegisterSession(bool registerSession)
{
    WaitCursor wait;
    LetEventsRun();
    try {
        db::Connection& c = db::conn();
        if (!registerSession) {
            c.exec(QStringLiteral("DELETE FROM SYSUSER WHERE ID = ?"), {gSessionId});
            return 0;
        }
        const QDateTime now = app::SessionNow();
        const QString day = RocDateOf(now.date());
        const QString time = app::SessionTimeText(now.time());
        // One transaction holding the write lock: two workstations making the first login of a
        // day at the same moment are serialised, so the second sees the first one's row and
        // does not empty the table again.
        db::Transaction tx(c);
        if (c.query(QStringLiteral("SELECT ID FROM SYSUSER WHERE IDATE = ? LIMIT 1"), {day}).empty())
            c.exec(QStringLiteral("DELETE FROM SYSUSER"));
        c.exec(QStringLiteral("DELETE FROM SYSUSER WHERE ID = ?"), {gSessionId});
        c.exec(QStringLiteral("INSERT INTO SYSUSER (ID, IDATE, ITIME, \"USER\") VALUES (?, ?, ?, ?)"),
               {gSessionId, day, time, login().user.name});
        tx.commit();
        return 0;
    } catch (const std::exception& e) {
        wait.restore();
        msg::reportError(QStringLiteral("處理登入人數錯誤"), e);
        return 9;
    }
}
