/*
 * Describes a staff roster as data and leaves the work to RosterReport. The braces give the
 * report's names, its table 人員資料 and key 人員代號, then one entry per printed column: heading, control
 * name, field and width. The entries stand in printing order, so a new column goes in at its
 * place.
 */
#include "master/rpt人員名冊資料表.h"

rpt人員名冊資料表::rpt人員名冊資料表(const PrintRequest& request)
    : RosterReport({QStringLiteral("rpt人員名冊資料表"), QStringLiteral("人員名冊資料表"), QStringLiteral("人員資料"),
                    QStringLiteral("人員代號"), QStringLiteral("列表日期："), QStringLiteral("txt列表日期"), true, 10770,
                    {{QStringLiteral("人員代號"), QStringLiteral("txt人員代號"), QStringLiteral("人員代號"), 900},
                     {QStringLiteral("姓　名"), QStringLiteral("txt姓名"), QStringLiteral("姓名"), 1080},
                     {QStringLiteral("身份證字號"), QStringLiteral("txt身份證字號"), QStringLiteral("身份證字號"), 1170},
                     {QStringLiteral("聯  絡  電  話"), QStringLiteral("txt電話1"), QStringLiteral("電話1"), 1440},
                     {QStringLiteral("行 動 電 話"), QStringLiteral("txt行動電話"), QStringLiteral("行動電話"), 1215},
                     {QStringLiteral("通　　　　訊　　　　地　　　　址"), QStringLiteral("txt通訊地址"),
                      QStringLiteral("通訊地址"), 4590}},
                    9}, request)
{
}
