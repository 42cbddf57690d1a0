#pragma once
// Priced sales lines and intake batches for the margin analyses: rows written straight into the
// tables the saved queries 銷貨業績統計1 / 2 / 3 and 進料入庫 read.
#include "DbFixture.h"
#include <map>

namespace sl {

class SalesLines : public test::DbTest {
protected:
    using Values = std::vector<std::pair<QString, QVariant>>;
    void insert(const QString& table, const Values& values) { test::InsertRow(c(), table, values); }
    // Numbers of other areas' tables go in as text, which their columns take whatever their kind.
    static QVariant n(double v) { return QString::number(v); }

    void batch(const char* no, const char* date, const char* code, double reams, double amount, const char* purchase = "")
    {
        insert("進料入庫資料", {{"入庫單號", no}, {"入庫日期", date}});
        insert("進料入庫明細", {{"入庫單號", no}, {"序", 1}, {"單別", "進貨"}, {"紙品代號", code}, {"令數", n(reams)},
                                {"小計", n(amount)}, {"單價", n(1)}, {"進貨單號", purchase}});
    }
    void sale(const char* no, const char* date, const char* customer, const char* salesman, const char* salesmanName = "")
    {
        insert("銷貨資料", {{"銷貨單號", no}, {"銷貨日期", date}, {"客戶代號", customer}, {"業務員代號", salesman}, {"業務員名稱", salesmanName}});
    }
    // A priced line of `sale` on outbound document `outbound`, sold at 200 a ream unless `amount` is given.
    void line(const char* sale, int seq, const char* code, double reams, const char* outbound = "O1", double amount = -1)
    {
        insert("銷貨出庫明細", {{"出庫單號", outbound}, {"序", seq}, {"銷貨單號", sale}, {"銷貨序", seq}, {"單別", "銷貨"},
                                {"紙品代號", code}, {"令數", n(reams)}, {"小計", n(amount < 0 ? reams * 200 : amount)}});
    }
};

} // namespace sl
