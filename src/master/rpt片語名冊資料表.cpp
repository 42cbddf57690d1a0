/*
 * Describes the phrase roster to RosterReport as data: table 片語資料, key column 代號, and four columns
 * that each give caption, control name, source column and width. The class adds no behaviour to
 * its base.
 */
#include "master/rpt片語名冊資料表.h"

rpt片語名冊資料表::rpt片語名冊資料表(const PrintRequest& request)
    : RosterReport({QStringLiteral("rpt片語名冊資料表"), QStringLiteral("片語名冊資料表"), QStringLiteral("片語資料"),
                    QStringLiteral("代號"), QStringLiteral("印表日期："), QStringLiteral("txt印表日期"), true, 10710,
                    {{QStringLiteral("類　　別"), QStringLiteral("txt類別"), QStringLiteral("類別"), 1755},
                     {QStringLiteral("代　號"), QStringLiteral("txt代號"), QStringLiteral("代號"), 1440},
                     {QStringLiteral("內　　　　　　　　容"), QStringLiteral("txt內容"), QStringLiteral("內容"), 4680},
                     {QStringLiteral("備　　　　註"), QStringLiteral("txt備註"), QStringLiteral("備註"), 2610}}}, request)
{
}
