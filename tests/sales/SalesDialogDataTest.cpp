// The writers behind the sales dialogs: a failure at any statement leaves everything as it was.
#include "SalesDialogTestSupport.h"
#include "FailingConnection.h"
#include "common/core/RocDate.h"
#include "sales/BatchPricing.h"
#include "sales/SalesDialogs.h"

using namespace sdt;

namespace {

class SalesDialogData : public DialogTest {};

TEST_F(SalesDialogData, DefaultRemarksAreReplacedWholeOrNotAtAll)
{
    SaveRemarkDefaults(c(), {S("舊一"), S("舊二")});
    // Each round fails one statement later than the last. The first round in which nothing failed
    // is the completed save, and it ends the loop.
    for (int failAt = 1;; ++failAt) {
        test::FailingConnection f(c(), failAt);
        try {
            SaveRemarkDefaults(f, {S("新一"), S("新二"), S("新三")});
        } catch (const db::Error&) {
        }
        if (!f.failed()) break;
        // Read through the plain connection, so the injected failure can't touch the check. Two
        // remarks were saved and five come back, the rest empty.
        EXPECT_EQ(ReadRemarkDefaults(c()), (QStringList{S("舊一"), S("舊二"), S(""), S(""), S("")})) << failAt;
        EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨備註預設值")).toInt(), 1) << failAt;
    }
    EXPECT_EQ(ReadRemarkDefaults(c())->value(2), S("新三"));
}

TEST_F(SalesDialogData, ABatchPricingSaveWritesEveryLineOrNone)
{
    // 2024-12-05 is 1131205 in the ROC calendar (2024 - 1911 = 113), inside the agreement's
    // 1130101 to 1131231.
    ScopedToday today(QDate(2024, 12, 5));
    lk::addCustomer(c(), S("C01"), S("甲"));
    lk::addProduct(c(), S("P1"), S("道林"));
    lk::addProduct(c(), S("P2"), S("銅版"));
    addSale(c(), S("S1"), S("C01"), S("1131201"));
    addSaleLine(c(), S("S1"), 1, S("P1"), 2);
    addSaleLine(c(), S("S1"), 2, S("P2"), 3);
    c().exec(S("INSERT INTO 客戶價格資料 (流水單號, 客戶代號, 有效日期1, 有效日期2) VALUES ('A1', 'C01', '1130101', '1131231')"));
    c().exec(S("INSERT INTO 客戶價格明細 (流水單號, 序, 紙品代號, 價格) VALUES ('A1', 1, 'P2', 70)"));
    auto rows = ReadBatchPricingLines(c(), {S("1131201"), S("1131231"), QString(), false, S("1131205")});
    ASSERT_EQ(rows.size(), 2u);
    // The column constants count from 1 and the list from 0, hence the - 1. Row 1 is the P2 line,
    // the one product with an agreement price.
    EXPECT_EQ(rows[1][kBatchPrice - 1], S("70")) << "the agreement price valid today";
    for (QStringList& r : rows) {
        r[kBatchPrice - 1] = S("90");
        r[kBatchSubtotal - 1] = S("180");
        r[kBatchConfirm - 1] = S("Y");
        r[kBatchChanged - 1] = S("Y");
    }
    // Folds all that the save writes into one number: line prices and subtotals, agreement prices,
    // list prices and the count of priced lines. One sale line written alone would already add 90
    // + 180 + 1.
    const auto state = [&] {
        return c().scalar(S("SELECT SUM(單價) + SUM(小計) FROM 銷貨明細")).toDouble() +
               c().scalar(S("SELECT SUM(價格) FROM 客戶價格明細")).toDouble() +
               c().scalar(S("SELECT SUM(COALESCE(銷貨牌價, 0)) FROM 紙品資料")).toDouble() +
               c().scalar(S("SELECT COUNT(*) FROM 銷貨明細 WHERE 批價 = 'Y'")).toDouble();
    };
    const double before = state();
    for (int failAt = 1;; ++failAt) {
        test::FailingConnection f(c(), failAt);
        try {
            SaveBatchPricing(f, rows, false, S("1131205"));
        } catch (const db::Error&) {
        }
        if (!f.failed()) break;
        EXPECT_DOUBLE_EQ(state(), before) << failAt;
    }
    // Two lines at 90 each; the list prices of the two products below add up the same way.
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT SUM(單價) FROM 銷貨明細")).toDouble(), 180);
    // The agreement's own row went from 70 to 90 along with the sale line.
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 價格 FROM 客戶價格明細")).toDouble(), 90);
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT SUM(銷貨牌價) FROM 紙品資料")).toDouble(), 180);
}

// No customer chosen lists every customer's lines, a sale without a customer among them; a chosen
// one takes the codes ending with it.
TEST_F(SalesDialogData, TheBatchPricingWithoutACustomerListsEveryLine)
{
    lk::addCustomer(c(), S("C01"), S("甲"));
    lk::addProduct(c(), S("P1"), S("道林"));
    addSale(c(), S("S1"), S("C01"), S("1131201"));
    addSaleLine(c(), S("S1"), 1, S("P1"), 2);
    addSale(c(), S("S2"), S("C01"), S("1131202"));
    addSaleLine(c(), S("S2"), 1, S("P1"), 3);
    // Set afterwards because addSale is given a customer code; NULL is the case an inner join or a
    // comparison on the customer would drop.
    c().exec(S("UPDATE 銷貨資料 SET 客戶代號 = NULL WHERE 銷貨單號 = 'S2'"));
    const auto listed = [&](const QString& customer) {
        QStringList out;
        for (const QStringList& r : ReadBatchPricingLines(c(), {S("1131201"), S("1131231"), customer, false, S("1131205")})) out << r[0];
        return out;
    };
    EXPECT_EQ(listed(QString()), (QStringList{S("S1"), S("S2")}));
    // "01" ends C01, so S1 is listed; the NULL customer of S2 ends with nothing.
    EXPECT_EQ(listed(S("01")), QStringList{S("S1")});
}

TEST_F(SalesDialogData, AFailedSaveOfTheDefaultsIsReportedAndTheWindowStaysOpen)
{
    bool open = false;
    runModal("frm銷貨備註_預設值", {}, [&](QWidget* w) {
        // Gone after the defaults were read: the save fails.
        c().execScript(S("ALTER TABLE 銷貨備註預設值 RENAME TO 銷貨備註預設值_gone"));
        edit(w, "txt備註1")->setText(S("新"));
        click(w, "scmd確定");
        // Read between the failed save and the cancel, which closes the window in any case.
        open = w->isVisible();
        // The modal loop in runModal returns only once the window is closed.
        click(w, "scmd取消");
    });
    // The table gets its name back before the checks, since a failing ASSERT leaves the test at
    // once.
    c().execScript(S("ALTER TABLE 銷貨備註預設值_gone RENAME TO 銷貨備註預設值"));
    EXPECT_TRUE(open);
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.last().title, S("儲存錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
}

} // namespace
