// Customers without a sale for more than a number of days: the threshold, the customer text, the
// listing and its window.
#include "FormTest.h"
#include "ReportCapture.h"
#include "analysis/frm長時未交易客戶.h"
#include "analysis/rpt長時未交易客戶.h"
#include "common/core/Text.h"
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
        const InactiveCustomersStatement st = InactiveCustomersStatementOf({S(customer), S(days)}, c().engine(), c().serverToday());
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

// The listing's rows against those of the saved query it reads its tables in place of, cell by
// cell and in order, at the edges: a last sale exactly on the cut-off day and a day either side of
// it, two sales on the last day, a return on it or later, a later consignment, a sale dated by six
// characters (none of them counts), returns only, no sale, a sale to come, fields left empty or null.
TEST_F(InactiveCustomers, SameRowsAsTheSavedQuery)
{
    const struct {
        const char *code, *name, *contact;
    } customers[] = {{"D1", "東方", "林"}, {"D2", "西方", ""}, {"D3", "南方", nullptr}, {"D4", "北方", "陳"}, {"D5", "中央", "吳"},
                     {"D6", "%_方", "趙"},  {"D7", "未來", "錢"}, {"D8", "短日", "孫"}};
    for (const auto& k : customers)
        test::InsertRow(c(), "客戶資料", std::vector<std::pair<QString, QVariant>>{
                                             {S("客戶代號"), S(k.code)}, {S("客戶簡稱"), S(k.name)},
                                             {S("聯絡人"), k.contact ? QVariant(S(k.contact)) : QVariant()}, {S("電話1"), S("02-1234")}});
    const struct {
        const char *no, *customer, *kind;
        int daysAgo;
    } sales[] = {{"T01", "D1", "銷貨", 30}, {"T02", "D1", "銷貨", 30},  {"T03", "D1", "銷貨", 200}, {"T04", "D1", "銷退", 2},
                 {"T05", "D2", "銷貨", 29}, {"T06", "D3", "銷貨", 31},  {"T07", "D4", "銷退", 300}, {"T08", "D6", "銷貨", 1000},
                 {"T09", "D6", "銷貨", 1000}, {"T10", "D7", "銷貨", -3}, {"T11", "D8", "銷貨", 400}, {"T12", "D1", "寄出", 1},
                 {"T14", "D2", "銷退", 29}};
    for (const auto& v : sales)
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES (?, ?, ?, ?)"), {S(v.no), rocDaysAgo(v.daysAgo), S(v.customer), S(v.kind)});
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES ('T13', '991231', 'D8', '銷貨')"));
    c().execScript(S("ANALYZE"));
    struct Case {
        const char *customer, *days;
        int rows;
    } cases[] = {{"", "30", 6},   {"", "29", 7},  {"", "31", 5},    {"", "90", 4},    {"", "0", 9},    {"", "-5", 10},
                 {"", "29.5", 7}, {"", "-2.5", 9}, {"", "abc", 9}, {"", "1e9", 0}, {"", "-1e9", 10}, {"方", "0", 4},
                 {"%", "0", 1},   {"D1", "0", 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.customer) + " / " + k.days);
        QString old = S("SELECT 客戶代號, 客戶簡稱, 聯絡人, 電話1, 銷貨單號, 業務員名稱, 天數 FROM 長時未交易明細 WHERE 天數 > ?");
        db::Params params{db::jetVal(S(k.days))};
        if (*k.customer) {
            old += S(" AND (客戶代號 LIKE ? ESCAPE '!' OR 客戶簡稱 LIKE ? ESCAPE '!')");
            params.push_back(S("%") + LikeEscaped(S(k.customer)) + S("%"));
            params.push_back(params.back());
        }
        const db::Rows want = c().query(old + S(" ORDER BY 客戶代號"), params);
        const InactiveCustomersStatement st = InactiveCustomersStatementOf({S(k.customer), S(k.days)}, c().engine(), c().serverToday());
        const db::Rows got = c().query(st.sql, st.params);
        EXPECT_EQ(want.size(), k.rows);
        EXPECT_EQ(got.columns(), want.columns());
        ASSERT_EQ(got.size(), want.size());
        for (int i = 0; i < want.size(); ++i)
            for (int j = 0; j < want[i].size(); ++j) {
                SCOPED_TRACE(want.columns()[j].toStdString() + " of row " + std::to_string(i + 1));
                EXPECT_EQ(got[i].isNull(j), want[i].isNull(j));
                EXPECT_EQ(got[i][j].typeId(), want[i][j].typeId());
                EXPECT_EQ(got[i][j], want[i][j]);
            }
    }
}

// A converted last sale dated with points counts its parts' figures before a point, as a date
// without that month and day would: the same days in the listing and the saved query on both
// engines.
TEST_F(InactiveCustomers, DatePartsWithAPointCountTheirFiguresBeforeIt)
{
    int n = 0;
    for (const auto& [code, date] : {std::pair{"E1", "113.9.9"}, {"E2", "1130000"}, {"E3", "11309.9"}, {"E4", "1130900"}}) {
        c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES (?, ?)"), {S(code), S(code)});
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES (?, ?, ?, '銷貨')"),
                 {QStringLiteral("E%1").arg(++n), S(date), S(code)});
    }
    const InactiveCustomersStatement st = InactiveCustomersStatementOf({S("E"), S("0")}, c().engine(), c().serverToday());
    std::map<QString, double> listed, saved;
    for (const db::Row& r : c().query(st.sql, st.params)) listed[r.text(0)] = r.number(6);
    for (const db::Row& r : c().query(S("SELECT 客戶代號, 天數 FROM 長時未交易明細 WHERE 客戶代號 LIKE 'E%'"))) saved[r.text(0)] = r.number(1);
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[S("E1")], listed[S("E2")]);
    EXPECT_EQ(listed[S("E3")], listed[S("E4")]);
    EXPECT_EQ(saved, listed);
}

// A last sale whose year reads as a figure with an exponent ("1e7") is a day to come: the listing
// and the saved query pass over it and list the other customers, on the server as well.
TEST_F(InactiveCustomers, AYearReadWithAnExponentIsADayToComeOnEitherEngine)
{
    int n = 0;
    for (const auto& [code, date] : {std::pair{"E1", "1e70101"}, {"E2", "9e90101"}, {"E3", "1130101"}}) {
        c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES (?, ?)"), {S(code), S(code)});
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES (?, ?, ?, '銷貨')"),
                 {QStringLiteral("E%1").arg(++n), S(date), S(code)});
    }
    EXPECT_EQ(listed("E", "0"), QStringList{S("E3")});
    QStringList saved;
    for (const db::Row& r : c().query(S("SELECT 客戶代號 FROM 長時未交易明細 WHERE 客戶代號 LIKE 'E%' AND 天數 > 0 ORDER BY 客戶代號")))
        saved << r.text(0);
    EXPECT_EQ(saved, QStringList{S("E3")});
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
