#include "accounting/rpt資產負債表.h"
#include "accounting/LedgerFormat.h"
#include "common/core/globals.h"
#include <algorithm>

namespace balance_layout {

StatementColumns reportForm()
{
    StatementColumns c{};
    c.classCode[0] = 180, c.classCode[1] = 1890;
    c.className[0] = 2160, c.className[1] = 5220;
    c.code[0] = 630, c.code[1] = 1440;
    c.name[0] = 2640, c.name[1] = 4680;
    c.amount[0] = 7470, c.amount[1] = 3060;
    c.totalCaption[0] = 2160, c.totalCaption[1] = 5220;
    c.totalAmount[0] = 7470, c.totalAmount[1] = 3060;
    c.ruleFrom = 180, c.ruleTo = 10530;
    c.amountBold = true;
    c.totalBold = true;
    return c;
}

// The account form's half starting at `offset`.
StatementColumns accountForm(int offset, bool right)
{
    StatementColumns c{};
    const int in = right ? 90 : 0;
    c.classCode[0] = offset + in, c.classCode[1] = 1440;
    c.className[0] = offset + 1500 + in, c.className[1] = 3780;
    c.code[0] = offset + 270 + in, c.code[1] = 1170;
    c.name[0] = offset + 1740, c.name[1] = right ? 3645 : 3555;
    c.amount[0] = offset + 5340 + in, c.amount[1] = 1800;
    c.totalCaption[0] = offset + 1500 + in, c.totalCaption[1] = 3780;
    c.totalAmount[0] = offset + 5340 + in, c.totalAmount[1] = 1800;
    // The left half's rules (those across the page) meet the right half's.
    c.ruleFrom = offset, c.ruleTo = offset + (right ? 7230 : 7380);
    // The equity schedule's account names stand 90 right of the liabilities', ending with them.
    if (right) c.equityName[0] = offset + 1830, c.equityName[1] = 3555;
    return c;
}

using K = StatementLine::Kind;

// Schedule lines under their class lines; a schedule without accounts gives its class lines alone.
// `classField`: the class fields' height, 0 for the line's own.
void appendSchedule(std::vector<StatementLine>& out, const std::vector<ScheduleLine>& lines, bool equity = false, int classField = 0)
{
    QString currentClass;
    bool first = true;
    for (const ScheduleLine& s : lines) {
        if (first || s.classCode != currentClass) {
            out.push_back({K::Class, s.classCode, s.className});
            out.back().fieldHeight = classField;
            currentClass = s.classCode;
            first = false;
        }
        if (s.hasAmount) {
            out.push_back({K::Account, s.code, s.name, s.amount, true});
            out.back().equity = equity;
        }
    }
}

// A total line; `shortRule` the length of the rule under its amount, 0 for none.
StatementLine total(const char* caption, double amount, const char* field, int shortRule = 1350)
{
    StatementLine l{K::Total, QString(), QString::fromUtf8(caption), amount, true, QString::fromUtf8(field), shortRule > 0};
    if (shortRule > 0) l.shortRuleLength = shortRule;
    return l;
}

StatementLine rule(double weight, int to = 0)
{
    StatementLine l{K::Rule};
    l.weight = weight;
    l.ruleTo = to;
    return l;
}

// Where the account form's rules across the page end.
constexpr int kAccountFormRight = 14775;

} // namespace balance_layout

BalanceSheetLayout::BalanceSheetLayout(const QString& name, bool accountForm, bool compact, const StatementPeriod& period)
    : StatementLayout(name, QStringLiteral("資產負債表"), QStringLiteral("資產負債表"),
                      accountForm ? HeadingPlace{180, 14595, 6210, 2520, 12435, 14775, 2355}
                                  : HeadingPlace{180, 10350, 4140, 2430, 8190, 10530, 2355},
                      accountForm ? std::vector<Caption>{{"科目代號", 180, 1440},      {"會　計　科　目", 1680, 3780},
                                                         {"本 期 金 額", 5520, 1800},  {"科目代號", 7650, 1440},
                                                         {"會　計　科　目", 9150, 3780}, {"本 期 金 額", 12990, 1785}}
                                  : std::vector<Caption>{{"科 目 代 號", 180, 1890}, {"會　計　科　目", 2160, 5220},
                                                         {"本　期　金　額", 7470, 3060}},
                      compact, period, accountForm ? 270 : 90),
      m_accountForm(accountForm), m_compact(compact)
{
    const QStringList fields = {QStringLiteral("txt資產總額"), QStringLiteral("txt負債總額"), QStringLiteral("txt股東權益總額"), QStringLiteral("txt負債股東總額")};
    if (accountForm) {
        setColumns({balance_layout::accountForm(180, false), balance_layout::accountForm(7560, true)}, fields);
        // The grand total ends with the rules around it, left of the panel's totals.
        report::Control& grand = detail().control(QStringLiteral("txt負債股東總額_右"));
        grand.left = 12885;
        grand.width = balance_layout::kAccountFormRight - grand.left;
        // The compact layout's last heading rule runs on to 14790.
        if (compact) pageHeader().control(QStringLiteral("本 期 金 額_右_底線")).width = 14790 - 12990;
    } else {
        StatementColumns c = balance_layout::reportForm();
        // The compact schedules' amounts stand 5 twips shorter than their codes and names.
        if (compact) c.amountHeight = 315;
        setColumns({c}, fields);
    }
}

rpt資產負債表_報告式::rpt資產負債表_報告式(const StatementPeriod& p) : BalanceSheetLayout(QStringLiteral("rpt資產負債表_報告式"), false, false, p) {}
rpt資產負債表_報告式1::rpt資產負債表_報告式1(const StatementPeriod& p) : BalanceSheetLayout(QStringLiteral("rpt資產負債表_報告式1"), false, true, p) {}
rpt資產負債表_帳戶式::rpt資產負債表_帳戶式(const StatementPeriod& p) : BalanceSheetLayout(QStringLiteral("rpt資產負債表_帳戶式"), true, false, p) {}
rpt資產負債表_帳戶式1::rpt資產負債表_帳戶式1(const StatementPeriod& p) : BalanceSheetLayout(QStringLiteral("rpt資產負債表_帳戶式1"), true, true, p) {}

void BalanceSheetLayout::reportStart()
{
    using balance_layout::rule;
    using balance_layout::total;
    pageSetup().orientation = m_accountForm ? report::Orientation::Landscape : report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 200, 1000);
    const StatementPeriod& p = period();
    m_result = PeriodResult{};
    m_totals = BalanceTotals{};
    try {
        m_result = ComputePeriodResult(db::conn(), p, [this](const std::exception& e) { reportQueryError(e); });
    } catch (const std::exception& e) {
        reportQueryError(e);
    }
    // A schedule that cannot be read ends the run: the statement never prints without its accounts.
    db::Connection& c = db::conn();
    const std::vector<ScheduleLine> assets = BalanceSchedule(c, QLatin1Char('1'), p);
    const std::vector<ScheduleLine> liabilities = BalanceSchedule(c, QLatin1Char('2'), p);
    const std::vector<ScheduleLine> equity = EquitySchedule(c, p, m_result);
    // A failed sum leaves the totals after it at 0.
    try {
        ComputeBalanceTotals(db::conn(), p, m_result, m_totals);
    } catch (const std::exception& e) {
        reportQueryError(e);
    }
    using K = StatementLine::Kind;
    // The band as the form's layout stands it, in the normal or the compact spacing: each schedule
    // in a place 390 high (330 compact) that grows with its lines and moves what stands below it
    // down by what it takes beyond; the rules and totals at their distances from it.
    const bool compact = m_compact;
    auto pick = [compact](int normal, int small) { return compact ? small : normal; };
    auto space = [](std::vector<StatementLine>& out, int height) {
        if (height > 0) out.push_back({.kind = K::Space, .height = height});
    };
    // How far lines run down: the schedules' class and account lines at their kinds' pitch, the
    // others as this band sets them.
    auto extent = [this](const std::vector<StatementLine>& out, size_t from = 0) {
        int taken = 0;
        for (size_t i = from; i < out.size(); ++i)
            taken += out[i].height > 0 ? out[i].height : out[i].kind == K::Class ? heights().classLine : heights().accountLine;
        return taken;
    };
    // A schedule and the room after its place (negative: the next row stands that far inside it).
    auto schedule = [&](std::vector<StatementLine>& out, const std::vector<ScheduleLine>& lines, bool isEquity, int after) {
        const size_t first = out.size();
        balance_layout::appendSchedule(out, lines, isEquity, pick(0, 330));
        const int room = std::max(0, pick(390, 330) - extent(out, first)) + after;
        if (room >= 0) return space(out, room);
        StatementLine& last = out.back();
        last.height = (last.kind == K::Class ? heights().classLine : heights().accountLine) + room;
    };
    auto ruleLine = [](std::vector<StatementLine>& out, int height, double weight = 1, int to = 0) {
        StatementLine l = rule(weight, to);
        l.height = height;
        l.ruleTop = 0;
        out.push_back(l);
    };
    auto totalLine = [](std::vector<StatementLine>& out, const char* caption, double amount, const char* field, int height,
                        int shortRuleTop = 0, int shortRule = 0) {
        StatementLine l = total(caption, amount, field, shortRule);
        l.height = height;
        l.ruleTop = shortRuleTop;
        out.push_back(l);
    };
    std::vector<StatementLine> left, right;
    if (m_accountForm) {
        // The assets on the left; on the right the panel of the liabilities, their total under a rule
        // with the short rule under it, the equity and its total under a rule.
        space(left, pick(90, 60));
        schedule(left, assets, false, 0);
        space(right, pick(90, 60));
        schedule(right, liabilities, false, pick(15, 0));
        ruleLine(right, pick(60, 45), 2);
        totalLine(right, "負債總額：", m_totals.liabilities, "txt負債總額", pick(705, 615), 360, 1800);
        schedule(right, equity, true, pick(15, 0));
        ruleLine(right, pick(60, 45), 2);
        totalLine(right, "股東權益總額：", m_totals.equity, "txt股東權益總額", pick(390, 345));
        // Below the longer side, the two sides' totals between heavy rules across the page.
        const int leftEnd = extent(left), rightEnd = extent(right);
        space(left, std::max(leftEnd, rightEnd) - leftEnd + 60);
        space(right, std::max(leftEnd, rightEnd) - rightEnd + 60);
        ruleLine(left, 75, 3);
        ruleLine(right, 75, 3, balance_layout::kAccountFormRight);
        totalLine(left, "資產總額：", m_totals.assets, "txt資產總額", 420);
        totalLine(right, "負債及股東權益總額：", m_totals.liabilitiesAndEquity(), "txt負債股東總額", 420);
        right.back().captionWidth = 3690;   // ends short of the grand total, which stands out to its left
        ruleLine(left, 45, 3);
        ruleLine(right, 45, 3, balance_layout::kAccountFormRight);
        setLines({left, right});
        return;
    }
    // The report form: each schedule with its rule and total below it, the short rule under the
    // amount, the room down to the next.
    space(left, 90);
    schedule(left, assets, false, pick(15, 0));
    ruleLine(left, pick(120, 105));
    totalLine(left, "資產總額：", m_totals.assets, "txt資產總額", pick(870, 690), 360, 1350);
    schedule(left, liabilities, false, pick(15, -15));
    ruleLine(left, 75);
    totalLine(left, "負債總額：", m_totals.liabilities, "txt負債總額", pick(735, 555), 360, 1350);
    schedule(left, equity, true, pick(15, 75));
    ruleLine(left, 60);
    totalLine(left, "股東權益總額：", m_totals.equity, "txt股東權益總額", 435, 345, 1350);
    ruleLine(left, 75);
    totalLine(left, "負債及股東權益總額：", m_totals.liabilitiesAndEquity(), "txt負債股東總額", 465, 360, 1530);
    ruleLine(left, pick(105, 90));
    setLines({left});
}
