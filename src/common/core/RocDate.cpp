/*
 * Converts between QDate and ROC dates held as text, and derives month ends, billing months and
 * invoice periods from them. The current day comes through RocToday, which asks a replaceable
 * function kept in one static, so a replacement reaches every procedure that needs today.
 * DateOfRocDate and RocDateOf are the two directions of the conversion, shifting the year by 1911.
 * Functions that check their input answer unreadable text with an empty string, an invalid QDate,
 * the code 9 or the text itself, not with an exception.
 */
#include "common/core/RocDate.h"

#include <cstdlib>

namespace {

std::function<QDate()>& todayFunction()
{
    static std::function<QDate()> f;
    return f;
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int monthLength(int y, int m)
{
    static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The 0 also serves as the sign of an impossible month, which MonthEndRocDateOf tests for.
    if (m < 1 || m > 12) return 0;
    return m == 2 && isLeap(y) ? 29 : len[m - 1];
}

bool allDigits(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// An integer with an optional sign and nothing else.
bool readInteger(const QString& s, int& out)
{
    int i = 0;
    // The sign lets a year part lie before 1911: "-01" is read as -1, the year 1910.
    if (!s.isEmpty() && (s[0] == u'-' || s[0] == u'+')) i = 1;
    if (!allDigits(s.mid(i))) return false;
    out = s.toInt();
    return true;
}

// The number that the leading digits of a text form (leading spaces skipped); 0 when none.
int leadingDigits(const QString& s)
{
    // Trailing text is ignored: "25x" gives 25, and "x25" gives 0.
    int i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    qint64 v = 0;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
        v = v * 10 + (s[i].unicode() - u'0');
        if (v > 1000000000) break;
    }
    return int(v);
}

QString pad(int n, int width) { return QString::number(n).rightJustified(width, u'0'); }

// Writes a whole number into a numeric display pattern such as "###/##/##": digits fill the '#'
// from the right, extra digits go to the leftmost group, literals always show.
QString digitsIntoPattern(qint64 n, const QString& pattern)
{
    const bool negative = n < 0;
    // 991123 in "###/##/##" fills 23, then 11, then 99; the unused '#' leaves nothing, giving
    // "99/11/23". Zero has no digits to place, so just the slashes remain.
    QString digits = QString::number(negative ? -n : n);
    if (digits == u"0") digits.clear();   // '#' shows no leading zero
    QString out;
    int di = digits.size() - 1;
    for (int pi = pattern.size() - 1; pi >= 0; --pi) {
        if (pattern[pi] == u'#') {
            if (di >= 0) out.prepend(digits[di--]);
        } else {
            out.prepend(pattern[pi]);
        }
    }
    const int firstHash = pattern.indexOf(u'#');
    // Digits left over go before the first '#': 12345678 gives "1234/56/78".
    if (di >= 0) out.insert(firstHash < 0 ? 0 : firstHash, digits.left(di + 1));
    return negative ? QStringLiteral("-") + out : out;
}

QString daysAgo(int days) { return RocDateOf(RocToday().addDays(-days)); }

QString periodOf(const QString& year, int m)
{
    if (m < 1 || m > 12) return {};
    // A period starts on an odd month, so 7 and 8 both give "0708".
    const int first = m % 2 == 1 ? m : m - 1;
    return year + pad(first, 2) + pad(first + 1, 2);
}

} // namespace

void SetTodayFunction(std::function<QDate()> today) { todayFunction() = std::move(today); }

QDate RocToday()
{
    const auto& f = todayFunction();
    return f ? f() : QDate::currentDate();
}

ScopedToday::ScopedToday(QDate day)
{
    SetTodayFunction([day] { return day; });
}

// This restores the system clock, not a replacement set before the object was made.
ScopedToday::~ScopedToday() { SetTodayFunction({}); }

QString RocDateOf(QDate day)
{
    if (!day.isValid()) return {};
    // Year, month and day are packed into one number: 2010-11-23 gives 99 * 10000 + 1100 + 23 =
    // 991123, padded to "0991123".
    const qint64 n = qint64(day.year() - 1911) * 10000 + day.month() * 100 + day.day();
    return n < 0 ? QStringLiteral("-") + QString::number(-n).rightJustified(7, u'0')
                 : QString::number(n).rightJustified(7, u'0');
}

QString RocMonthOf(QDate day) { return RocDateOf(day).left(5); }

QDate DateOfRocDate(const QString& text)
{
    // The length alone decides the form. Five characters carry no day, so the preset "01" stands.
    QString y, m, d = QStringLiteral("01");
    switch (text.size()) {
    case 5: y = text.left(3); m = text.mid(3, 2); break;
    case 6: y = text.left(2); m = text.mid(2, 2); d = text.mid(4, 2); break;
    case 7: y = text.left(3); m = text.mid(3, 2); d = text.mid(5, 2); break;
    default: return {};
    }
    int year = 0;
    if (!readInteger(y, year) || !allDigits(m) || !allDigits(d)) return {};
    year += 1911;
    const int month = m.toInt(), day = d.toInt();
    if (month < 1 || month > 12 || day < 1 || day > monthLength(year, month)) return {};
    return QDate(year, month, day);
}

QString RocDateDisplay(const QString& rocDate)
{
    const QString t = rocDate.trimmed();
    // Empty or non-digit text is returned as it came, untrimmed.
    if (!allDigits(t)) return rocDate;
    return digitsIntoPattern(t.toLongLong(), QStringLiteral("###/##/##"));
}

QString RocMonthDisplay(const QString& rocMonth)
{
    const QString t = rocMonth.trimmed();
    if (!allDigits(t)) return rocMonth;
    return digitsIntoPattern(t.toLongLong(), QStringLiteral("###/##"));
}

QString TodayRocDate() { return RocDateOf(RocToday()); }
QString RocDateDaysAgo30() { return daysAgo(30); }
QString RocDateDaysAgo60() { return daysAgo(60); }
QString RocDateDaysAgo90() { return daysAgo(90); }
QString RocDateDaysAgo180() { return daysAgo(180); }

QString TodayRocDateSlashed()
{
    const QString t = TodayRocDate();
    // Going through an integer drops the year's leading zero, "099" to "99".
    return QString::number(t.left(3).toInt()) + u'/' + t.mid(3, 2) + u'/' + t.mid(5, 2);
}

int CheckRocDate(const QString& text)
{
    if (text.isEmpty()) return 0;
    return DateOfRocDate(text).isValid() ? 0 : 9;
}

QString MonthEndRocDate()
{
    // The day is read once, so year, month and length belong together even if midnight passes.
    const QDate t = RocToday();
    return pad(t.year() - 1911, 3) + pad(t.month(), 2) + pad(monthLength(t.year(), t.month()), 2);
}

QString MonthEndRocDateOf(const QString& gregorianDate)
{
    int year = 0;
    // Month and year are cut by position and the separators are not checked: "2010/02/10" gives
    // "0990228".
    const QString month = gregorianDate.mid(5, 2);
    if (!readInteger(gregorianDate.left(4), year) || !allDigits(month)) return {};
    const int len = monthLength(year, month.toInt());
    if (len == 0) return {};
    return pad(year - 1911, 3) + month + pad(len, 2);
}

QString BillingMonthForClosingDay(const QString& closingDay, const QString& saleDate)
{
    QString year, month;
    int day = 0;
    if (saleDate.isEmpty()) {
        const QDate t = RocToday();
        year = pad(t.year() - 1911, 3);
        month = pad(t.month(), 2);
        day = t.day();
    } else {
        year = saleDate.left(3);
        month = saleDate.mid(3, 2);
        day = leadingDigits(saleDate.right(2));
    }
    const int closing = leadingDigits(closingDay);
    // A sale on the closing day itself stays in its month, and a blank or 0 closing day moves
    // nothing. With closing day 25, "0991226" has 26 > 25, month 13 wraps to "01" and the year
    // becomes 100, giving "10001".
    if (closing > 0 && day > closing) {
        const int next = leadingDigits(month) + 1;
        if (next > 12) {
            month = QStringLiteral("01");
            year = pad(leadingDigits(year) + 1, 3);
        } else {
            month = pad(next, 2);
        }
    }
    return year + month;
}

QString BillingMonthAfterMonthCount(const QString& billingMonth, int monthCount)
{
    if (monthCount == 0) return billingMonth;
    const QDate first = DateOfRocDate(billingMonth.left(5));
    if (!first.isValid()) return billingMonth;
    // Starting from day 10 keeps short counts in the expected month: "09901" plus 1 reaches 9
    // February, "09902". The steps are 30 days, not calendar months, so 24 of them from "09901"
    // reach 31 December 2011, "10012".
    return RocMonthOf(QDate(first.year(), first.month(), 10).addDays(qint64(30) * monthCount));
}

QString CurrentInvoicePeriod()
{
    return periodOf(TodayRocDate().left(3), RocToday().month());
}

QString InvoicePeriodOfDate(const QString& rocDate)
{
    // The day is not looked at, and a month outside 1 to 12 gives "" through periodOf.
    const QString m = rocDate.mid(3, 2);
    if (!allDigits(m)) return {};
    return periodOf(rocDate.left(3), m.toInt());
}
