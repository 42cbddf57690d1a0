/*
 * Configures PartyShortRoster for vendors: titles, code and name columns, and a query narrowed by
 * the code range alone.
 */
#include "master/rpt廠商名冊資料表_簡表.h"
#include "master/Vendors.h"

rpt廠商名冊資料表_簡表::rpt廠商名冊資料表_簡表(const PrintRequest& r)
    : PartyShortRoster({QStringLiteral("rpt廠商名冊資料表_簡表"), QStringLiteral("廠商名冊資料表"), QStringLiteral("廠商代號"),
                        QStringLiteral("廠商全銜"), QStringLiteral("廠商代號"), QStringLiteral("廠　　商　　名　　稱"), true},
                       VendorRosterQuery(r.rptFrom, r.rptTo))
{
}
