// The statements' earlier open amounts against 每月請款 (billed less allowances, their tax and what
// was received), over documents saved as the windows save them: a return, a partial receipt with an
// allowance, a month paid in full, a month with no receipt.
#include "DbFixture.h"
#include "ReceivablesFixture.h"
#include "finance/BillingStatement.h"

namespace statement_prior_test {
using namespace bt;

namespace {

class StatementPrior : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        prepareReceivables(c());
    }
};

TEST_F(StatementPrior, EarlierOpenAmountsAreTheOpenMonthsOfTheMonthlyBilling)
{
    const db::Rows months = c().query(S("SELECT 客戶代號, 請款年月, 未收金額 FROM 每月請款"));
    const auto openBefore = [&](const QString& customer, const QString& month) {
        double sum = 0;
        for (const db::Row& r : months)
            if (r.text(0).trimmed() == customer && r.text(1).trimmed() < month) sum += r.number(2);
        return sum;
    };
    ASSERT_NEAR(openBefore(S("C01"), S("11312")), 995, 1e-6) << "the partly received month stays open";
    ASSERT_NEAR(openBefore(S("C02"), S("11401")), 1600, 1e-6);
    const struct {
        const char *name, *customerFrom, *customerTo, *from, *before;
    } runs[] = {
        {"a month's run over every customer", "C01", "C03", "11312", "11312"},
        {"one customer over a year", "C01", "C01", "11301", "11312"},
        {"the months before the run summed as one", "C02", "C02", "11311", "11312"},
        {"a run after every month", "C01", "C03", "11401", "11401"},
        {"a range without the first customer", "C02", "C03", "11310", "11401"},
    };
    const QString customers[] = {S("C01"), S("C02"), S("C03")};
    const QString asked[] = {S("11310"), S("11311"), S("11312"), S("11401")};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        const PriorUnpaidAmounts prior = PriorUnpaidAmounts::Read(c(), S(run.customerFrom), S(run.customerTo), S(run.before), S(run.from));
        for (const QString& customer : customers) {
            if (customer < S(run.customerFrom) || customer > S(run.customerTo)) {
                EXPECT_EQ(prior.before(customer, S(run.before)), 0) << customer.toStdString() << " is outside the run";
                continue;
            }
            for (const QString& month : asked)
                if (month >= S(run.from) && month <= S(run.before))
                    EXPECT_NEAR(prior.before(customer, month), openBefore(customer, month), 1e-6)
                        << customer.toStdString() << " before " << month.toStdString();
        }
    }
}

// The read has a form where one customer's documents lead and one where the open lines lead; any
// range gets the same amounts from both, over a customer with nothing open, a return open on its
// own, a line owing less than half a cent, lines without a total and a document without a customer.
TEST_F(StatementPrior, BothFormsOfTheReadGiveTheSameAmounts)
{
    using Line = std::tuple<const char*, QVariant, QVariant>;   // 單別, 合計, 已收金額
    using Values = std::vector<std::pair<const char*, QVariant>>;
    const auto billing = [&](const char* number, const QVariant& customer, const char* month, const std::vector<Line>& lines) {
        test::InsertRow(c(), S("銷貨出庫資料"), Values{{"出庫單號", S(number)}, {"客戶代號", customer}, {"請款年月", S(month)}});
        int seq = 0;
        for (const auto& [kind, total, received] : lines)
            test::InsertRow(c(), S("銷貨出庫明細"), Values{{"出庫單號", S(number)}, {"序", ++seq}, {"單別", S(kind)}, {"合計", total},
                                                     {"已收金額", received}});
    };
    const QVariant none;
    billing("X1", S("C04"), "11311", {{"銷貨", 1050.0, 1050.0}});
    billing("X2", S("C05"), "11311", {{"銷退", 525.0, 0.0}, {"銷貨", 1000.0, 999.996}});
    billing("X3", S("C05"), "11312", {{"銷貨", none, none}, {"銷貨", 200.0, none}});
    billing("X4", none, "11311", {{"銷貨", 1000.0, 0.0}});
    const auto read = [&](bool oneCustomer, const char* from, const char* to, const char* before) {
        QStringList out;
        for (const db::Row& r : c().query(PriorUnpaidStatement(oneCustomer), {S(from), S(to), S(before)}))
            out << r.text(0).trimmed() + S("|") + r.text(1).trimmed() + S("|") + QString::number(r.number(2), 'f', 3);
        out.sort();
        return out;
    };
    const struct {
        const char *from, *to, *before;
        QStringList expected;   // customer|month|open amount
    } ranges[] = {
        {"", "zzz", "11401",
         {S("C01|11311|995.000"), S("C02|11310|1050.000"), S("C02|11312|550.000"), S("C03|11312|1050.000"), S("C05|11311|-525.000"),
          S("C05|11312|200.000")}},
        {"C04", "C05", "11401", {S("C05|11311|-525.000"), S("C05|11312|200.000")}},
        {"C04", "C04", "11401", {}},
        {"C05", "C05", "11312", {S("C05|11311|-525.000")}},
        {"C01", "C01", "11401", {S("C01|11311|995.000")}},
        {"C02", "C03", "11312", {S("C02|11310|1050.000")}},
        {"C01", "C05", "11310", {}},
    };
    for (const auto& k : ranges) {
        SCOPED_TRACE(std::string(k.from) + ".." + k.to + " before " + k.before);
        EXPECT_EQ(read(true, k.from, k.to, k.before), k.expected);
        EXPECT_EQ(read(false, k.from, k.to, k.before), k.expected);
    }
}

} // namespace
} // namespace statement_prior_test
