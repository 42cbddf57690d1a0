#pragma once
// Products, warehouses, documents and a product lookup for the tests of stock adjustments,
// transfers, the stock query and the movement listing.
#include "DbFixture.h"
#include "LookupAnswer.h"
#include "DocumentTemplates.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "master/StockRebuild.h"
#include "stock/StockAdjustment.h"
#include "stock/WarehouseTransfer.h"
#include <QApplication>

namespace sk {

// P01 道林紙 (令), P02 銅版紙 (磅), P03 牛皮紙 (張), P04 模造紙 (令); warehouses A, B, C.
inline void prepare(db::Connection& c)
{
    struct Product {
        const char* code;
        const char* name;
        const char* unit;
        double length, width, basis;
        const char* brand;
        const char* category;
        double price;
    };
    static const Product kProducts[] = {
        {"P01", "道林紙", "令", 31, 43, 80, "正隆", "道林", 1200},
        {"P02", "銅版紙", "磅", 25, 35, 100, "永豐", "銅版", 30},
        {"P03", "牛皮紙", "張", 31, 43, 120, "正隆", "牛皮", 2.5},
        {"P04", "模造紙", "令", 25, 35, 80, "永豐", "道林", 0},
    };
    for (const Product& p : kProducts)
        c.exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 長, 寬, 基重, 令重, 廠牌, 類別, 性質, 規格單位, 批號, "
                 "進貨牌價, 庫存數量) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, '', '台尺', '', ?, 0)"),
               {S(p.code), S(p.name), S(p.unit), p.length, p.width, p.basis, S(p.brand), S(p.category), p.price});
    int i = 0;
    for (const char* w : {"A", "B", "C"})
        c.exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, '03-倉別', ?, '')"),
               {S("03-00%1").arg(++i), S(w)});
}

// A stock-in or stock-out adjustment dated 1131201 in `warehouse`.
inline DocumentModel adjustment(AdjustmentKind kind, const std::vector<std::pair<QString, QVariant>>& lines,
                                const QString& warehouse = S("A"))
{
    DocumentModel d;
    d.header[AdjustmentNamesOf(kind).date] = S("1131201");
    d.header[S("倉別")] = warehouse;
    d.header[S("單別")] = AdjustmentNamesOf(kind).kinds.front();
    d.header[S("備註")] = S("測試");
    for (const auto& [product, quantity] : lines) d.addLine({{S("紙品代號"), product}, {S("數量"), quantity}});
    return d;
}

struct TransferLine {
    QString product, from, to;
    double reams;
};

inline DocumentModel transfer(const std::vector<TransferLine>& lines)
{
    DocumentModel d;
    d.header[S("日期")] = S("1131201");
    d.header[S("備註")] = S("撥");
    for (const TransferLine& l : lines)
        d.addLine({{S("紙品代號"), l.product}, {S("令"), l.reams}, {S("張"), 0}, {S("撥出倉別"), l.from},
                   {S("撥入倉別"), l.to}, {S("令數"), l.reams}});
    return d;
}

// Stock moved by the adjustment and transfer documents, straight from their tables: rows
// 紙品代號, 倉別, 數量.
inline QString documentMovementsSql()
{
    return S("SELECT d.紙品代號, h.倉別, d.數量 FROM 入庫資料 h JOIN 入庫明細 d ON d.入庫單號 = h.入庫單號 "
             "UNION ALL SELECT d.紙品代號, h.倉別, 0 - d.數量 FROM 出庫資料 h JOIN 出庫明細 d ON d.出庫單號 = h.出庫單號 "
             "UNION ALL SELECT d.紙品代號, d.撥出倉別, 0 - d.令數 FROM 紙品撥入撥出資料 h JOIN 紙品撥入撥出明細 d ON d.單號 = h.單號 "
             "UNION ALL SELECT d.紙品代號, d.撥入倉別, d.令數 FROM 紙品撥入撥出資料 h JOIN 紙品撥入撥出明細 d ON d.單號 = h.單號");
}

// "" when rebuilding every product's stock from its movements leaves every balance as it was.
inline QString RebuildChangesNothing(db::Connection& c)
{
    const test::Balances before = test::StockBalances(c);
    StockRebuild every;
    every.everyMovement = true;
    RebuildStockFromMovements(c, every);
    const test::Balances after = test::StockBalances(c);
    if (before == after) return {};
    QStringList out;
    for (const auto& [name, value] : before)
        if (!after.count(name) || after.at(name) != value) out << S("%1: %2 -> %3").arg(name).arg(value).arg(after.count(name) ? after.at(name) : 0);
    for (const auto& [name, value] : after)
        if (!before.count(name)) out << S("%1: - -> %2").arg(name).arg(value);
    return S("the rebuild moved ") + out.join(S("; "));
}

inline std::vector<std::function<QString(db::Connection&)>> stockInvariants()
{
    return {[](db::Connection& c) { return test::StockMatchesMovements(c, documentMovementsSql()); }, RebuildChangesNothing};
}

// A stand-in for the product lookup when the product master's is not built into this binary:
// the products whose code or name contains the search text, in the hand-over order.
class StandInProductLookup : public LookupWindow {
public:
    StandInProductLookup()
    {
        setObjectName(S("frm紙品輔助視窗1"));
        setWindowTitle(S("紙品輔助視窗"));
        setErrorTitle(S("取得所有紙品資料錯誤"));
    }

protected:
    void LoadLookupList(const QString& key) override
    {
        try {
            bindList(db::conn().query(S("SELECT 紙品代號, 性質, 紙品名稱, 長, 寬, 廠牌, 規格單位, 計價單位, 基重 FROM 紙品資料 "
                                        "WHERE 紙品代號 LIKE ? OR 紙品名稱 LIKE ? ORDER BY 紙品代號"),
                                      {S("%") + key + S("%"), S("%") + key + S("%")}),
                     {1500, 0, 2000, 600, 600, 0, 0, 600, 600});
        } catch (const std::exception& e) {
            ReportLoadError(e);
        }
    }
};

inline void registerProductLookup()
{
    if (!hasForm(S("frm紙品輔助視窗1"))) registerForm(S("frm紙品輔助視窗1"), [] { return new StandInProductLookup; });
}

// Answers the next lookup: picks the row whose first column is `code`, or closes it with Esc ("").
inline void chooseInLookup(const QString& code, QString* shownKey = nullptr)
{
    ui::whenModal([code, shownKey](QWidget* w) {
        if (shownKey) *shownKey = test::lookupKey(w);
        auto* grid = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        for (int r = 1; r <= grid->dataRows() && !code.isEmpty(); ++r)
            if (grid->textMatrix(r, 0) == code) {
                grid->setRow(r);
                ui::key(grid, Qt::Key_Return);
                return;
            }
        ui::key(grid, Qt::Key_Escape);
    });
}

} // namespace sk
