#include "accounting/rpt損益表.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Statements.h"
#include "common/core/globals.h"
#include <algorithm>

namespace income_layout {

// The page header across the portrait page.
constexpr StatementLayout::HeadingPlace kHeading{90, 10530, 4050, 2610, 8280, 10620, 2370};

StatementColumns columns()
{
    StatementColumns c{};
    c.classCode[0] = 90, c.classCode[1] = 1350;
    c.className[0] = 1440, c.className[1] = 3870;
    c.code[0] = 630, c.code[1] = 1350;
    c.name[0] = 1980, c.name[1] = 3420;
    c.amount[0] = 6840, c.amount[1] = 3780;
    c.totalCaption[0] = 1440, c.totalCaption[1] = 3870;
    c.totalAmount[0] = 5400, c.totalAmount[1] = 3495;
    c.ruleFrom = 90, c.ruleTo = 10620;
    c.totalBold = true;
    return c;
}

struct ClassLine {
    const char* code;
    const char* caption;
    const char* field;
};
const ClassLine kClasses[] = {{"41", "營業收入", "txt營業收入"},       {"51", "銷貨成本", "txt銷貨成本"},
                              {"61", "營業費用合計", "txt營業費用合計"}, {"71", "營業外收益", "txt營業外收益總額"},
                              {"81", "營業外費用", "txt營業外費用總額"}};

} // namespace income_layout

rpt損益表::rpt損益表(const StatementPeriod& period, bool classSign) : rpt損益表(QStringLiteral("rpt損益表"), false, period, classSign) {}
rpt損益表1::rpt損益表1(const StatementPeriod& period, bool classSign) : rpt損益表(QStringLiteral("rpt損益表1"), true, period, classSign) {}

rpt損益表::rpt損益表(const QString& name, bool compact, const StatementPeriod& period, bool classSign)
    : StatementLayout(name, QStringLiteral("損益表"), QStringLiteral("每月損益表"), income_layout::kHeading,
                      {{"會　　計　　科　　目", 90, 5220}, {"金　　　　　額", 5400, 5220}}, compact, period),
      m_compact(compact), m_classSign(classSign)
{
    QStringList fields;
    for (const auto& c : income_layout::kClasses) fields << QString::fromUtf8(c.field);
    fields << QStringLiteral("txt銷貨毛利") << QStringLiteral("txt營業利益") << QStringLiteral("txt本期損益");
    StatementColumns c = income_layout::columns();
    setColumns({c}, fields);
    // The revenue amount's box is narrower than the others', ending 75 twips to their left.
    detail().control(QStringLiteral("txt營業收入")).width = 3420;
}

void rpt損益表::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 200, 1000);
    using K = StatementLine::Kind;
    const StatementPeriod& p = period();
    IncomeFigures f;
    std::vector<std::vector<ScheduleLine>> schedules(5);
    // A failed sum leaves the classes after it at 0; the schedules are read all the same.
    try {
        ComputeIncomeStatement(db::conn(), p, f);
    } catch (const std::exception& e) {
        reportQueryError(e);
    }
    // A schedule that cannot be read ends the run: the statement never prints without its accounts.
    for (int i = 0; i < 5; ++i) schedules[size_t(i)] = IncomeSchedule(db::conn(), kIncomeClasses[i], p, m_classSign);
    // The band as the layout stands it: each class row over its schedule (an empty schedule closes
    // up), the gap below the schedule, the rules and the results with their short rules, in the
    // normal or the compact spacing.
    const bool compact = m_compact;
    auto pick = [compact](int normal, int small) { return compact ? small : normal; };
    std::vector<StatementLine> lines;
    auto space = [&](int height) { lines.push_back({.kind = K::Space, .height = height}); };
    auto rule = [&](int height) { lines.push_back({.kind = K::Rule, .height = height, .ruleTop = 0}); };
    auto classLine = [&](int i, int pitch) {
        const auto& k = income_layout::kClasses[i];
        lines.push_back({.kind = K::Class, .code = QString::fromUtf8(k.code), .name = QString::fromUtf8(k.caption),
                         .amount = f.classAmount(QString::fromUtf8(k.code)), .hasAmount = true, .field = QString::fromUtf8(k.field),
                         .height = pitch, .fieldHeight = std::min(pitch, pick(360, 330))});
        for (const ScheduleLine& s : schedules[size_t(i)]) lines.push_back({K::Account, s.code, s.name, s.amount, true});
    };
    // A result row, 360 high, its short rule under it and the room down to what follows.
    auto total = [&](const char* code, const char* caption, double amount, const char* field, int pitch, int shortRule = 1350) {
        lines.push_back({.kind = K::Total, .code = QString::fromUtf8(code), .name = QString::fromUtf8(caption), .amount = amount,
                         .hasAmount = true, .field = QString::fromUtf8(field), .shortRule = true, .shortRuleLength = shortRule,
                         .height = pitch, .ruleTop = 360});
    };
    space(pick(180, 90));
    classLine(0, pick(360, 330));
    space(pick(330, 150));
    classLine(1, pick(360, 315));
    space(pick(60, 75));
    rule(90);
    total("", "銷貨毛利", f.grossProfit, "txt銷貨毛利", pick(720, 540));
    classLine(2, pick(360, 330));
    space(60);
    rule(90);
    total("", "營業利益", f.operatingIncome, "txt營業利益", pick(720, 540));
    classLine(3, pick(360, 330));
    space(pick(330, 150));
    classLine(4, pick(360, 330));
    space(60);
    rule(pick(180, 90));
    total("3213", "本期損益", f.netIncome, "txt本期損益", 450, 1530);
    rule(pick(90, 60));
    setLines({lines});
}
