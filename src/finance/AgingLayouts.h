#pragma once
// The aging listings over the rows their dialog selected (each layout prints exactly the rows it is
// handed): receivables from 每月請款 by month (rpt應收帳齡分析) or by customer (rpt應收帳齡分析1),
// payables from 每月付款 by month (rpt應付帳齡分析) or by vendor (rpt應付帳齡分析1). The by-party
// layouts print the party's code, name and phone on its first row only and its running open total
// on its last row, with a rule under each party.
#include "db/Database.h"
#include "report/Report.h"

class AgingLayout : public report::Layout {
public:
    struct Kind {
        bool payables = false;
        bool byParty = false;
    };
    // monthFrom / monthTo: the range printed in the heading.
    AgingLayout(const QString& name, Kind kind, const db::Rows& rows, const QString& monthFrom, const QString& monthTo);

protected:
    void reportStart() override;

private:
    Kind m_kind;
    int m_page = 0;
    double m_running = 0;
};

class rpt應收帳齡分析 : public AgingLayout {
public:
    rpt應收帳齡分析(const db::Rows& rows, const QString& monthFrom, const QString& monthTo)
        : AgingLayout(QStringLiteral("rpt應收帳齡分析"), {false, false}, rows, monthFrom, monthTo) {}
};
class rpt應收帳齡分析1 : public AgingLayout {
public:
    rpt應收帳齡分析1(const db::Rows& rows, const QString& monthFrom, const QString& monthTo)
        : AgingLayout(QStringLiteral("rpt應收帳齡分析1"), {false, true}, rows, monthFrom, monthTo) {}
};
class rpt應付帳齡分析 : public AgingLayout {
public:
    rpt應付帳齡分析(const db::Rows& rows, const QString& monthFrom, const QString& monthTo)
        : AgingLayout(QStringLiteral("rpt應付帳齡分析"), {true, false}, rows, monthFrom, monthTo) {}
};
class rpt應付帳齡分析1 : public AgingLayout {
public:
    rpt應付帳齡分析1(const db::Rows& rows, const QString& monthFrom, const QString& monthTo)
        : AgingLayout(QStringLiteral("rpt應付帳齡分析1"), {true, true}, rows, monthFrom, monthTo) {}
};
