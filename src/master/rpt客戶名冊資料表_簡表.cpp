/*
 * Configures PartyShortRoster for customers: titles, code and name columns, and a query narrowed
 * by code range and rptFilter1.
 */
#include "master/rpt客戶名冊資料表_簡表.h"
#include "master/Customers.h"

rpt客戶名冊資料表_簡表::rpt客戶名冊資料表_簡表(const PrintRequest& r)
    : PartyShortRoster({QStringLiteral("rpt客戶名冊資料表_簡表"), QStringLiteral("客戶名冊資料表"), QStringLiteral("客戶代號"),
                        QStringLiteral("客戶全銜"), QStringLiteral("客戶代號"), QStringLiteral("客　　戶　　名　　稱")},
                       CustomerRosterQuery(r.rptFrom, r.rptTo, r.rptFilter1))
{
}
