// Every document window's query page on a fixed day (114/02/14): the date range it opens with, and
// a query run on those defaults lists the documents dated on both ends of the range and none dated
// the day before or the day after, on either engine.
#include "app/AppTestSupport.h"
#include "FuzzDocuments.h"
#include "SeededShell.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/DocumentForm.h"
#include "common/FormRegistry.h"
#include "common/ResultGrid.h"
#include "common/core/RocDate.h"
#include "sales/SalesDocument.h"
#include <QAbstractButton>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

namespace query_date_defaults_test {

const QDate kToday(2025, 2, 14);

struct DefaultsCase {
    const char* window;
    const char* key;                     // the toolbar key that opens the page ("search", "查當日")
    const char *fromBox, *toBox;
    const char *from, *to;               // as the boxes show them
    std::vector<const char*> columns;    // the document's date columns ({} when its query is not dated
                                         // by default: every document is listed)
    const char *before, *after;          // the days either side of the range, as stored
    std::vector<std::pair<const char*, const char*>> also = {};   // further default conditions met
    // What the query joins the document to, stored for it.
    std::function<void(db::Connection&, DocumentModel&)> joined = {};
};

// A billing document's lines are listed with the sale lines they price.
void PricingStoredSales(db::Connection& c, DocumentModel& billing)
{
    const fuzzdocs::Seed& sales = *fuzzdocs::SeedOf(SalesDocument());
    static int made = 0;
    const QString sale = sales.save(c, sales.make(c, 100 + made++));
    for (const DocumentLine& l : billing.lines()) {
        DocumentLine* priced = billing.line(l.number);
        priced->values[S("銷貨單號")] = sale;
        priced->values[S("銷貨序")] = 1;
    }
}

// The billing and payment months are conditions of their own, the month of today by default.
// From the first of the month 60 days back, from that day itself, from the first of the month 30
// days back, or the first of this month a year back; to the end of this month, or today.
const DefaultsCase kCases[] = {
    {"frm銷貨作業系統", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1131201", "1140228", {"銷貨日期"}, "1131130", "1140301"},
    {"frm銷貨作業系統", "search1", "txt查詢內容(2)", "txt查詢內容(3)", "1131201", "1140228", {"銷貨日期"}, "1131130", "1140301"},
    {"frm銷貨作業系統", "查當日", "txt查詢內容(2)", "txt查詢內容(3)", "1140214", "1140214", {"銷貨日期"}, "1140213", "1140215"},
    {"frm銷貨作業系統1", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1131201", "1140228", {"銷貨日期"}, "1131130", "1140301"},
    {"frm銷貨出庫作業", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1140101", "1140228", {"出庫日期"}, "1131231", "1140301", {{"請款年月", "11402"}}, PricingStoredSales},
    {"frm銷貨出庫作業", "search1", "txt查詢內容(2)", "txt查詢內容(3)", "1140101", "1140228", {"出庫日期"}, "1131231", "1140301", {{"請款年月", "11402"}}, PricingStoredSales},
    {"frm銷貨出庫作業", "查當日", "txt查詢內容(2)", "txt查詢內容(3)", "1140214", "1140214", {"出庫日期"}, "1140213", "1140215", {{"請款年月", "11402"}}, PricingStoredSales},
    {"frm銷貨出庫作業1", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1140101", "1140228", {"出庫日期"}, "1131231", "1140301", {{"請款年月", "11402"}}, PricingStoredSales},
    {"frm進貨作業系統", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1131201", "1140228", {"進貨日期"}, "1131130", "1140301"},
    {"frm進貨作業系統", "search1", "txt查詢內容(2)", "txt查詢內容(3)", "1131201", "1140228", {"進貨日期"}, "1131130", "1140301"},
    {"frm進貨作業系統", "查當日", "txt查詢內容(2)", "txt查詢內容(3)", "1140214", "1140214", {"進貨日期"}, "1140213", "1140215"},
    {"frm進貨作業系統1", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1131201", "1140228", {"進貨日期"}, "1131130", "1140301"},
    {"frm進料入庫作業", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1140101", "1140228", {"入庫日期"}, "1131231", "1140301", {{"付款年月", "11402"}}},
    {"frm進料入庫作業", "search1", "txt查詢內容(2)", "txt查詢內容(3)", "1140101", "1140228", {"入庫日期"}, "1131231", "1140301", {{"付款年月", "11402"}}},
    {"frm進料入庫作業", "查當日", "txt查詢內容(2)", "txt查詢內容(3)", "1140214", "1140214", {"入庫日期"}, "1140213", "1140215", {{"付款年月", "11402"}}},
    {"frm進料入庫作業1", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1140101", "1140228", {"入庫日期"}, "1131231", "1140301", {{"付款年月", "11402"}}},
    {"frm收款銷帳作業", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1131216", "1140228", {"日期"}, "1131215", "1140301"},
    {"frm付款銷帳作業", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1131216", "1140228", {"日期"}, "1131215", "1140301"},
    {"frm入庫調整作業", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1131201", "1140228", {"入庫日期"}, "1131130", "1140301"},
    {"frm出庫調整作業", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1131201", "1140228", {"出庫日期"}, "1131130", "1140301"},
    {"frm紙品撥入撥出", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1131201", "1140228", {"日期"}, "1131130", "1140301"},
    {"frm同業借出作業", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1131201", "1140228", {"日期"}, "1131130", "1140301"},
    {"frm同業借入作業", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1131201", "1140228", {"日期"}, "1131130", "1140301"},
    {"frm同業借出歸還作業", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1131201", "1140228", {"日期"}, "1131130", "1140301"},
    {"frm同業借入歸還作業", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1131201", "1140228", {"日期"}, "1131130", "1140301"},
    {"frm寄庫入庫作業", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1131201", "1140228", {"日期"}, "1131130", "1140301"},
    {"frm寄庫出庫作業", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1131201", "1140228", {"日期"}, "1131130", "1140301"},
    {"frm運送作業系統", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1131201", "1140228", {"日期"}, "1131130", "1140301"},
    {"frm票據代收作業", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1131201", "1140228", {"代收日期"}, "1131130", "1140301"},
    {"frm發票列印作業", "search", "txt查詢內容(2)", "txt查詢內容(3)", "113-12-01", "114-02-28", {"建檔日期"}, "1131130", "1140301"},
    {"frm銷項發票作業", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1131201", "1140228", {"發票日期"}, "1131130", "1140301"},
    {"frm進項發票作業", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1131201", "1140228", {"發票日期"}, "1131130", "1140301"},
    // The number option the page opens on is not dated.
    {"frm銷項折讓作業", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1131201", "1140228", {}, "1131130", "1140301"},
    {"frm進項折讓作業", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1131201", "1140228", {}, "1131130", "1140301"},
    {"frm傳票輸入作業", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1131201", "1140228", {"DATE"}, "1131130", "1140301"},
    {"frm現金收入傳票", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1131201", "1140228", {"異動日期"}, "1131130", "1140301"},
    {"frm現金支出傳票", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1131201", "1140228", {"異動日期"}, "1131130", "1140301"},
    {"frm月過帳作業", "search", "txt查詢內容(2)", "txt查詢內容(3)", "1131201", "1140228", {"日期"}, "1131130", "1140301"},
    {"frm客戶價格資料", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1130201", "1140228", {"有效日期1", "有效日期2"}, "1130131", "1140301"},
    {"frm廠商價格資料", "search", "txt查詢內容(1)", "txt查詢內容(2)", "1130201", "1140228", {"有效日期1", "有效日期2"}, "1130131", "1140301"},
};

void PrintTo(const DefaultsCase& k, std::ostream* os) { *os << k.window << " " << k.key; }

class QueryDateDefaults : public fuzzdocs::SeededShell, public ::testing::WithParamInterface<DefaultsCase> {
protected:
    static QString dashless(const char* date) { return S(date).remove(QLatin1Char('-')); }
};

TEST_P(QueryDateDefaults, OpensOnItsRangeAndListsWhatItHolds)
{
    const DefaultsCase& k = GetParam();
    const ScopedToday today(kToday);
    const fuzzdocs::Seed* seed = nullptr;
    {
        std::unique_ptr<DocumentForm> probe(dynamic_cast<DocumentForm*>(apptest::showRecordForm(S(k.window))));
        ASSERT_TRUE(probe);
        seed = fuzzdocs::SeedOf(probe->documentType());
    }
    ui::settle();
    ASSERT_TRUE(seed);
    // Dated the day before the range, its first day, its last day, the day after.
    const QString dates[] = {S(k.before), dashless(k.from), dashless(k.to), S(k.after)};
    QString numbers[4];
    for (int i = 0; i < 4; ++i) {
        DocumentModel d = seed->make(c(), i);
        for (const char* column : k.columns) d.header[S(column)] = dates[i];
        for (const auto& [column, value] : k.also) d.header[S(column)] = S(value);
        if (k.joined) k.joined(c(), d);
        numbers[i] = seed->save(c(), d);
    }

    std::unique_ptr<RecordForm> w(apptest::showRecordForm(S(k.window)));
    ASSERT_TRUE(w);
    ui::click(ui::find<QToolButton>(w.get(), S(k.key)));
    ASSERT_NE(w->currentMode(), RecordMode::Edit);
    EXPECT_EQ(ui::find<QLineEdit>(w.get(), S(k.fromBox))->text(), S(k.from));
    EXPECT_EQ(ui::find<QLineEdit>(w.get(), S(k.toBox))->text(), S(k.to));
    // The query run again on the conditions as they stand.
    ui::click(ui::find<QAbstractButton>(w.get(), S("scmd查詢條件")));
    ui::click(ui::find<QAbstractButton>(w.get(), S("scmd確定")));
    ResultGrid* grid = w->queryGrid();
    grid->fetchAll();
    const auto listed = [&](const QString& number) {
        for (int r = 1; r <= grid->dataRows(); ++r)
            if (grid->rowTexts(r).contains(number)) return true;
        return false;
    };
    const bool dated = !k.columns.empty();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(listed(numbers[i]), !dated || i == 1 || i == 2) << "dated " << dates[i].toStdString() << ", number " << numbers[i].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, QueryDateDefaults, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DefaultsCase>& i) { return "w" + std::to_string(i.index); });

} // namespace query_date_defaults_test
