#include "accounting/rpt損益表.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Statements.h"
#include "common/core/globals.h"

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
      m_classSign(classSign)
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
    try {
        for (int i = 0; i < 5; ++i) schedules[size_t(i)] = IncomeSchedule(db::conn(), kIncomeClasses[i], p, m_classSign);
    } catch (const std::exception& e) {
        reportQueryError(e);
    }
    std::vector<StatementLine> lines;
    auto space = [&] { lines.push_back({K::Space}); };
    auto rule = [&] { lines.push_back({K::Rule}); };
    auto classLine = [&](int i) {
        const auto& k = income_layout::kClasses[i];
        space();
        lines.push_back({K::Class, QString::fromUtf8(k.code), QString::fromUtf8(k.caption), f.classAmount(QString::fromUtf8(k.code)), true, QString::fromUtf8(k.field)});
        for (const ScheduleLine& s : schedules[size_t(i)]) lines.push_back({K::Account, s.code, s.name, s.amount, true});
    };
    auto total = [&](const char* code, const char* caption, double amount, const char* field, int shortRule = 1350) {
        lines.push_back({K::Total, QString::fromUtf8(code), QString::fromUtf8(caption), amount, true, QString::fromUtf8(field), true, shortRule});
    };
    classLine(0);
    classLine(1);
    rule();
    total("", "銷貨毛利", f.grossProfit, "txt銷貨毛利");
    classLine(2);
    rule();
    total("", "營業利益", f.operatingIncome, "txt營業利益");
    classLine(3);
    classLine(4);
    rule();
    total("3213", "本期損益", f.netIncome, "txt本期損益", 1530);
    rule();
    setLines({lines});
}
