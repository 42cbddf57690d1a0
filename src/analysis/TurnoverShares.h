#pragma once
// The billed turnover (每月請款.合計) of a range of billing months, per customer (with its salesman)
// or per salesman, largest first, with each line's share of the total and its rank.
#include "db/Database.h"
#include <QString>
#include <vector>

struct TurnoverShareRequest {
    QString monthFrom, monthTo;   // 請款年月, both included
    QString customer;             // 客戶代號 or 客戶簡稱 contains; "" no filter
    QString salesman;             // 業務員代號 or 業務員名稱 contains (per salesman: begins with); "" no filter
};

struct TurnoverShareLine {
    QString customerCode, customerName, phone;   // per customer
    QString salesmanCode, salesmanName;
    double amount = 0;
    int rank = 0;
    QString share;   // percent of the total, "0.00"; "0" when the total is 0
};

struct TurnoverShares {
    double total = 0;   // over every selected row, lines of 0 included
    std::vector<TurnoverShareLine> lines;
};

// Per customer and salesman; lines of the same amount share a rank (1, 2, 2, 3).
TurnoverShares ReadCustomerTurnoverShares(db::Connection& c, const TurnoverShareRequest& r);
// Per salesman; ranks are the line numbers (1, 2, 3).
TurnoverShares ReadSalesmanTurnoverShares(db::Connection& c, const TurnoverShareRequest& r);

QString TurnoverShareText(double amount, double total);
