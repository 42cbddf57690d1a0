#pragma once
// The session register SYSUSER: one row per logged-in workstation (gSessionId).
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

// register = true: records this workstation as logged in under login().user.name (the first login of a
// day, by the database's clock, empties the table first); false: removes this workstation's row.
// 0 when done; 9 when it failed (shown under "處理登入人數錯誤").
int RegisterSession(bool registerSession);

namespace app {

// The time of day as stored in ITIME: the 12-hour clock with "AM"/"PM" first ("AM 08:05:09",
// "PM 12:30:00").
QString SessionTimeText(const QTime& time);

// The clock RegisterSession reads (tests replace it); an empty function restores the real clock,
// the database's (db::Connection::serverNow): every workstation dates its row by one clock, so a
// workstation whose own clock is wrong does not take today for a new day and empty the table.
void SetSessionClock(std::function<QDateTime()> clock);
QDateTime SessionNow();

struct SessionRow {
    QString date, time, user, id;   // IDATE, ITIME, USER, ID, trimmed
};
// Every row of SYSUSER ordered by IDATE, then ITIME, both as text, then ID. Throws db::Error.
std::vector<SessionRow> ReadSessions();

} // namespace app
