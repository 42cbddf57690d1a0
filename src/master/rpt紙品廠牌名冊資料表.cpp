/*
 * Describes the brand roster to RosterReport: table 紙品廠牌資料, key column 代號, and two columns for
 * code and name; the request picks the rows.
 */
#include "master/rpt紙品廠牌名冊資料表.h"

rpt紙品廠牌名冊資料表::rpt紙品廠牌名冊資料表(const PrintRequest& request)
    : RosterReport({QStringLiteral("rpt紙品廠牌名冊資料表"), QStringLiteral("紙品廠牌名冊資料表"), QStringLiteral("紙品廠牌資料"),
                    QStringLiteral("代號"), QStringLiteral("印表日期："), QStringLiteral("txt印表日期"), true, 10710,
                    {{QStringLiteral("代號"), QStringLiteral("txt代號"), QStringLiteral("代號"), 1200},
                     {QStringLiteral("名　　稱"), QStringLiteral("txt名稱"), QStringLiteral("名稱"), 3000}}}, request)
{
}
