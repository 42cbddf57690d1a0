/*
 * Fills a test database with what a delivery note is printed from, and builds the print request.
 * The product and customer codes that addSale writes by default are the ones prepare inserts, so a
 * test normally calls prepare once, then addSale for each document. The result of lines can go
 * straight into addSale, and request describes which documents to print. Nothing is kept between
 * calls except the rows on the connection.
 */
#pragma once
// Sales documents for the delivery-note tests: two products (P01 long grain in 英吋, P02 in 台尺),
// customer C01 甲紙行股份有限公司 (甲紙行), the company 好紙股份有限公司, and documents of n lines.
#include "DbFixture.h"
#include "sales/DeliveryNotes.h"

namespace dn {

using Values = std::vector<std::pair<const char*, QVariant>>;

inline void prepare(db::Connection& c)
{
    test::InsertRow(c, S("紙品資料"), Values{{"紙品代號", S("P01")}, {"紙品名稱", S("道林紙")}, {"絲向", S("長絲")}, {"規格單位", S("英吋")}});
    // P02 leaves 絲向 out, unlike P01, so both a filled and an unset value are present.
    test::InsertRow(c, S("紙品資料"), Values{{"紙品代號", S("P02")}, {"紙品名稱", S("銅版紙")}, {"規格單位", S("台尺")}});
    test::InsertRow(c, S("客戶資料"), Values{{"客戶代號", S("C01")}, {"客戶簡稱", S("甲紙行")}, {"客戶全銜", S("甲紙行股份有限公司")}});
    test::InsertRow(c, S("公司基本資料"), Values{{"公司名稱", S("好紙股份有限公司")}});
}

struct NoteLine {
    QString item = S("P01"), delivered = S("P01");
    double reams = 1, sheets = 0;
    QString unit = S("令");
    QString remark;
    QVariant reamSurcharge;   // none entered: null, as the sales window stores it
};

// A document of the given lines; line i (from 1) is i reams of P01 unless told otherwise.
inline void addSale(db::Connection& c, const QString& number, const QString& kind, const std::vector<NoteLine>& lines,
                    const QString& warehouse = S("A"))
{
    // The header is the same whatever the lines hold: 總噸數 stays 1.25 and is not summed from them.
    test::InsertRow(c, S("銷貨資料"), Values{{"銷貨單號", number}, {"銷貨日期", S("1131202")}, {"請款年月", S("11312")}, {"單別", kind},
                                       {"客戶代號", S("C01")}, {"倉別", warehouse}, {"廠商簡稱", S("乙印刷")},
                                       {"送貨地址", S("台北市")}, {"送貨電話", S("02-1234")}, {"備註1", S("備一")},
                                       {"備註2", S("備二")}, {"備註3", S("備三")}, {"總噸數", 1.25}, {"業務員代號", S("E01")}});
    int i = 0;
    for (const NoteLine& l : lines) {
        ++i;
        // Differing codes switch the whole delivered side to a second fixed set of values. With 2
        // reams, 令1 is 2 and 張1 is 500 * 2 = 1000, in unit 張.
        const bool other = l.delivered != l.item;
        // 令數 counts 500 sheets to a ream: 1 ream and 250 sheets give 1.5.
        test::InsertRow(c, S("銷貨明細"), Values{{"銷貨單號", number}, {"序", i}, {"紙品代號", l.item}, {"紙品名稱", S("道林紙")}, {"廠牌", S("正隆")},
                         {"基重", 80}, {"長", 31}, {"寬", 43}, {"令重", 20}, {"單位", l.unit}, {"令", l.reams}, {"張", l.sheets},
                         {"令數", l.reams + l.sheets / 500}, {"單價", 100}, {"小計", 100 * l.reams}, {"重量", 0.02},
                         {"包裝方式", S("棧板")}, {"說明", l.remark}, {"紙品代號1", l.delivered},
                         {"紙品名稱1", other ? S("銅版紙") : S("道林紙")}, {"廠牌1", other ? S("永豐") : S("正隆")},
                         {"基重1", other ? 100 : 80}, {"長1", other ? 25 : 31}, {"寬1", other ? 35 : 43},
                         {"令重1", other ? 30 : 20}, {"單位1", other ? S("張") : l.unit}, {"令1", l.reams},
                         {"張1", other ? 500 * l.reams : l.sheets}, {"令價加價", l.reamSurcharge}, {"磅價加價", QVariant()}});
    }
}

inline std::vector<NoteLine> lines(int n)
{
    std::vector<NoteLine> out(static_cast<size_t>(n));
    // Each line gets its own quantity, so lines can be told apart: lines(3) holds 1, 2 and 3
    // reams.
    for (int i = 0; i < n; ++i) out[size_t(i)].reams = i + 1;
    return out;
}

inline sales::DeliveryNotePrint request(int layout, sales::NoteRange range = sales::NoteRange::All, const QString& from = {},
                                        const QString& to = {})
{
    sales::DeliveryNotePrint r;
    r.layout = layout;
    r.range = range;
    // The same argument fills single and from, so callers pass one number whichever range they
    // choose.
    r.single = from;
    r.from = from;
    r.to = to;
    r.preview = true;
    return r;
}

} // namespace dn
