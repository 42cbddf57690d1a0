// The statements' earlier open amounts against 每月請款 (billed less allowances, their tax and what
// was received), over documents saved as the windows save them: a return, a partial receipt with an
// allowance, a month paid in full, a month with no receipt.
#include "DbFixture.h"
#include "ReceivablesFixture.h"
#include "finance/BillingStatement.h"

using st::u;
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
    const db::Rows months = c().query(u("SELECT 客戶代號, 請款年月, 未收金額 FROM 每月請款"));
    const auto openBefore = [&](const QString& customer, const QString& month) {
        double sum = 0;
        for (const db::Row& r : months)
            if (r.text(0).trimmed() == customer && r.text(1).trimmed() < month) sum += r.number(2);
        return sum;
    };
    ASSERT_NEAR(openBefore(u("C01"), u("11312")), 995, 1e-6) << "the partly received month stays open";
    ASSERT_NEAR(openBefore(u("C02"), u("11401")), 1600, 1e-6);
    const struct {
        const char *name, *customerFrom, *customerTo, *from, *before;
    } runs[] = {
        {"a month's run over every customer", "C01", "C03", "11312", "11312"},
        {"one customer over a year", "C01", "C01", "11301", "11312"},
        {"the months before the run summed as one", "C02", "C02", "11311", "11312"},
        {"a run after every month", "C01", "C03", "11401", "11401"},
        {"a range without the first customer", "C02", "C03", "11310", "11401"},
    };
    const QString customers[] = {u("C01"), u("C02"), u("C03")};
    const QString asked[] = {u("11310"), u("11311"), u("11312"), u("11401")};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        const PriorUnpaidAmounts prior = PriorUnpaidAmounts::Read(c(), u(run.customerFrom), u(run.customerTo), u(run.before), u(run.from));
        for (const QString& customer : customers) {
            if (customer < u(run.customerFrom) || customer > u(run.customerTo)) {
                EXPECT_EQ(prior.before(customer, u(run.before)), 0) << customer.toStdString() << " is outside the run";
                continue;
            }
            for (const QString& month : asked)
                if (month >= u(run.from) && month <= u(run.before))
                    EXPECT_NEAR(prior.before(customer, month), openBefore(customer, month), 1e-6)
                        << customer.toStdString() << " before " << month.toStdString();
        }
    }
}

} // namespace
} // namespace statement_prior_test
