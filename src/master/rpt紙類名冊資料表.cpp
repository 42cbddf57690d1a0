/*
 * Describes the paper category roster to RosterReport: table 紙品類別資料, key column 代號, and two
 * columns, the second printing 類別 under the caption 紙類.
 */
#include "master/rpt紙類名冊資料表.h"

rpt紙類名冊資料表::rpt紙類名冊資料表(const PrintRequest& request)
    : RosterReport({QStringLiteral("rpt紙類名冊資料表"), QStringLiteral("紙類名冊資料表"), QStringLiteral("紙品類別資料"),
                    QStringLiteral("代號"), QStringLiteral("印表日期："), QStringLiteral("txt印表日期"), true, 10710,
                    {{QStringLiteral("代號"), QStringLiteral("txt代號"), QStringLiteral("代號"), 1200},
                     {QStringLiteral("紙　　類"), QStringLiteral("txt類別"), QStringLiteral("類別"), 3600}}}, request)
{
}
