/*
 * Describes the bank roster to RosterReport: table 銀行資料, keyed by 銀行代號 where the phrase, brand and
 * category rosters use 代號. Five columns each give caption, control name, source column and width,
 * and the request picks the rows.
 */
#include "master/rpt銀行名冊資料表.h"

rpt銀行名冊資料表::rpt銀行名冊資料表(const PrintRequest& request)
    : RosterReport({QStringLiteral("rpt銀行名冊資料表"), QStringLiteral("銀行名冊資料表"), QStringLiteral("銀行資料"),
                    QStringLiteral("銀行代號"), QStringLiteral("印表日期："), QStringLiteral("txt印表日期"), false, 10725,
                    {{QStringLiteral("銀行代號"), QStringLiteral("txt銀行代號"), QStringLiteral("銀行代號"), 1125},
                     {QStringLiteral("銀　行　名　稱"), QStringLiteral("txt銀行名稱"), QStringLiteral("銀行名稱"), 2745},
                     {QStringLiteral("戶　　　名"), QStringLiteral("tx戶名"), QStringLiteral("戶名"), 2565},
                     {QStringLiteral("帳　　　號"), QStringLiteral("txt帳號"), QStringLiteral("帳號"), 2295},
                     {QStringLiteral("聯  絡  電  話"), QStringLiteral("txt聯絡電話"), QStringLiteral("聯絡電話"), 1710}}}, request)
{
}
