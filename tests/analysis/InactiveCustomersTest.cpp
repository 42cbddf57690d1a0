// Customers without a sale for more than a number of days: the threshold, the customer text, the
// listing and its window.
#include "FormTest.h"
#include "ReportCapture.h"
#include "analysis/frm長時未交易客戶.h"
#include "analysis/rpt長時未交易客戶.h"
#include "support/EditLogin.h"
#include <QDate>
#include <QPushButton>

namespace {

QString rocDaysAgo(int days)
{
    const QDate d = QDate::currentDate().addDays(-days);
    return QStringLiteral("%1%2%3").arg(d.year() - 1911, 3, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0'));
}

class InactiveCustomers : public test::FormTest<frm長時未交易客戶> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        report::installFontSubstitutions();
        c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
        const std::tuple<const char*, const char*, int> customers[] = {{"C1", "東信", 90}, {"C2", "大同", 91}, {"C3", "新光", 3}, {"C4", "東光", 400}};
        int n = 0;
        for (const auto& [code, name, days] : customers) {
            c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 聯絡人, 業務員名稱) VALUES (?, ?, '王先生', '李四')"), {S(code), S(name)});
            c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES (?, ?, ?, '銷貨')"),
                     {QStringLiteral("S%1").arg(++n), rocDaysAgo(days), S(code)});
        }
    }
    QStringList listed(const char* customer, const char* days)
    {
        const InactiveCustomersStatement st = InactiveCustomersStatementOf({S(customer), S(days)});
        QStringList out;
        for (const db::Row& r : c().query(st.sql, st.params)) out << r.text(0);
        return out;
    }
};

TEST_F(InactiveCustomers, MoreDaysThanTheThreshold)
{
    struct Case {
        const char *customer, *days;
        QStringList codes;
    };
    for (const Case& k : {Case{"", "90", {S("C2"), S("C4")}}, Case{"", "", {S("C1"), S("C2"), S("C3"), S("C4")}},
                          Case{"", "9-", {S("C1"), S("C2"), S("C4")}}, Case{"", "-5", {S("C1"), S("C2"), S("C3"), S("C4")}},
                          Case{"東", "90", {S("C4")}}, Case{"C2", "0", {S("C2")}}, Case{"%", "0", {}}})
        EXPECT_EQ(listed(k.customer, k.days), k.codes) << k.customer << " " << k.days;
}

TEST_F(InactiveCustomers, TheWindowPreviewsTheListingWithItsCount)
{
    open();
    EXPECT_EQ(edit("txt未交易天數")->text(), S("90"));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.texts(S("txt客戶代號")), QStringList({S("C2"), S("C4")}));
    EXPECT_EQ(d.texts(S("txt")), QStringList({S("91"), S("400")}));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("2")});
    EXPECT_EQ(d.pages[0].text(S("txt天數")), S("90"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    ui::retype(edit("txt未交易天數"), S("500"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
}

} // namespace
