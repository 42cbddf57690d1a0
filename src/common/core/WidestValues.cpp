/*
 * Matches a heading, blanks removed, against known words and returns a sample value for the first
 * rule that fits. The order of the rules therefore matters, and IsNameHeading consults them before
 * its own words.
 */
#include "common/core/WidestValues.h"

#include <initializer_list>

namespace {

bool hasAny(const QString& text, std::initializer_list<const char16_t*> parts)
{
    for (const char16_t* p : parts)
        if (text.contains(QStringView(p))) return true;
    return false;
}

} // namespace

QString WidestValueOf(const QString& heading)
{
    QString h = heading;
    h.remove(QLatin1Char(' ')).remove(QChar(0x3000));
    if (h.startsWith(QLatin1Char('H'))) return {};   // a hidden key column
    // Must stand before the plain 單號 rule, which would match as well and give the shorter sample.
    if (h.contains(u"傳票") && hasAny(h, {u"單號", u"號碼"})) return QStringLiteral("11512310001");
    if (h.contains(u"單號")) return QStringLiteral("1151231001");
    if (h.endsWith(u"號碼")) return QStringLiteral("AB12345678");
    if (h.endsWith(u"帳號")) return QStringLiteral("12345678901234");
    if (hasAny(h, {u"年月", u"月份"})) return QStringLiteral("11512");
    // The length test keeps a heading of 日 alone out.
    if (h.contains(u"日期") || (h.endsWith(u"日") && h.size() > 1)) return QStringLiteral("1151231");
    if (h.endsWith(u"代號")) {
        if (hasAny(h, {u"紙品", u"產品", u"品名"})) return QStringLiteral("AB12345678901234567");
        if (hasAny(h, {u"人員", u"業務"})) return QStringLiteral("AB123");
        return QStringLiteral("AB12345678");
    }
    if (h == u"序") return QStringLiteral("999");
    return {};
}

bool IsNameHeading(const QString& heading)
{
    QString h = heading;
    h.remove(QLatin1Char(' ')).remove(QChar(0x3000));
    // A heading such as 品名代號 contains 名 but is a code, so it must not count as a name.
    if (!WidestValueOf(h).isEmpty()) return false;
    return h == u"客戶" || h == u"廠商" ||
           hasAny(h, {u"名", u"說明", u"備註", u"地址", u"對象", u"聯絡人", u"全銜", u"科目", u"銀行", u"地區", u"地點",
                      u"同業", u"紙類", u"包裝", u"特性", u"狀況", u"內容", u"摘要"});
}
