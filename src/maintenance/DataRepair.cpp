/*
 * Brings stored data up to date by SQL statements and small recounts, under the control of
 * ReorganizeData. It first commits the fixed repairs, then reads from the company row how many
 * numbered steps are done and runs the rest in ascending order. stepWork maps a number to its
 * helper, and RunFixupStep puts that work and the new marker into one transaction. The helpers
 * open no transaction themselves and rely on their caller for it. Several depend on what an
 * earlier step wrote, so the order of the steps is part of their meaning.
 */
#include "maintenance/DataRepair.h"
#include "master/PaperUnits.h"
#include "db/OpenLines.h"
#include "db/Table.h"
#include "master/Products.h"
#include "master/StockRebuild.h"
#include <QMap>
#include <cmath>
#include <stdexcept>

namespace {

// Returns a reference, so that SetFixupStepHook assigns the very object RunFixupStep reads. It
// starts empty and has to be tested before a call.
std::function<void(int)>& repairStepHook()
{
    static std::function<void(int)> hook;
    return hook;
}

// A line table and the column of its document's number.
struct NumberedLines {
    const char* table;
    const char* number;
};

// A party's category discounts, the parties and their code column.
struct PartyDiscounts {
    const char* table;
    const char* parties;
    const char* code;
};

// One fixed repair: the column takes the value where it is empty (text: null or blank; a number:
// null), or where it is null only (`nullOnly`: a blank text stays as it is). A text value on a
// numeric column has nothing to fill: a number left null stays null.
struct FixedDefault {
    const char* table;
    const char* column;
    const char* value;
    bool nullOnly = false;
};
constexpr bool kNullOnly = true;

// Each table and column pair stands here once, so the order of the entries does not matter. Values
// are written as text and converted by the type of the column: "0" is bound as the number 0 on a
// numeric column and as the text '0' on a text column.
const db::WrittenTables<FixedDefault> kFixedDefaults = {
    {"銷貨出庫資料", "借方會計科目", "1201"}, {"銷貨出庫資料", "借方科目名稱", "應收帳款"},
    {"銷貨出庫資料", "貸方會計科目", "4101"}, {"銷貨出庫資料", "貸方科目名稱", "銷貨收入"},
    {"進料入庫資料", "借方會計科目", "5201"}, {"進料入庫資料", "借方科目名稱", "進貨"},
    {"進料入庫資料", "貸方會計科目", "2201"}, {"進料入庫資料", "貸方科目名稱", "應付帳款"},
    {"收款銷帳資料", "支票會計科目", "1202"}, {"收款銷帳資料", "支票科目名稱", "應收票據"},
    {"收款銷帳資料", "現金會計科目", "1101"}, {"收款銷帳資料", "現金科目名稱", "現金"},
    {"收款銷帳資料", "折讓會計科目", "4102"}, {"收款銷帳資料", "折讓科目名稱", "銷貨退回折讓"},
    {"收款銷帳資料", "貸方會計科目", "1201"}, {"收款銷帳資料", "貸方科目名稱", "應收帳款"},
    {"付款銷帳資料", "借方會計科目", "2201"}, {"付款銷帳資料", "借方科目名稱", "應付帳款"},
    {"付款銷帳資料", "支票會計科目", "2203"}, {"付款銷帳資料", "支票科目名稱", "應付票據"},
    {"付款銷帳資料", "現金會計科目", "1101"}, {"付款銷帳資料", "現金科目名稱", "現金"},
    {"付款銷帳資料", "折讓會計科目", "5202"}, {"付款銷帳資料", "折讓科目名稱", "進貨退出折讓"},
    {"銷貨出庫明細", "小計", "0"}, {"銷貨出庫明細", "稅額", "0"}, {"銷貨出庫明細", "合計", "0"},
    {"銷貨出庫明細", "已收金額", "0"},
    {"進料入庫明細", "小計", "0"}, {"進料入庫明細", "稅額", "0"}, {"進料入庫明細", "合計", "0"},
    {"進料入庫明細", "已付金額", "0"},
    {"入庫資料", "單別", "入庫", kNullOnly}, {"出庫資料", "單別", "出庫", kNullOnly},
    {"寄庫出庫資料", "運送", "N"},
    {"客戶資料", "客戶", "0"}, {"客戶資料", "廠商", "0"}, {"客戶資料", "索引簡碼", "", kNullOnly}, {"客戶資料", "等級", "", kNullOnly},
    {"運送明細", "來源", "", kNullOnly},
    {"銷貨明細", "令價加價", "", kNullOnly}, {"銷貨明細", "磅價加價", "", kNullOnly},
    {"銷貨出庫明細", "令價加價", "", kNullOnly}, {"銷貨出庫明細", "磅價加價", "", kNullOnly},
    {"收款銷帳資料", "外埠", "0"},
    {"進貨明細", "議價", "", kNullOnly}, {"進貨明細", "議價說明", "", kNullOnly},
    {"進料入庫明細", "議價", "", kNullOnly}, {"進料入庫明細", "議價說明", "", kNullOnly},
};

// Only builds the commands. A column missing from the table definitions therefore throws before
// the first repair has been executed.
std::vector<db::Command> fixedDefaultCommands()
{
    std::vector<db::Command> out;
    for (const FixedDefault& f : kFixedDefaults) {
        const db::Column* col = db::table(QString::fromUtf8(f.table)).column(QString::fromUtf8(f.column));
        if (!col) throw std::logic_error(std::string("no column ") + f.table + "." + f.column);
        const QString t = kFixedDefaults(f.table), name = db::sqlName(f.column), value = QString::fromUtf8(f.value);
        // The column type is tested before nullOnly, which makes no difference to a number: it can
        // be null but not blank.
        if (col->isNumber()) {
            // An empty string would convert to 0 and turn each null of the column into a zero.
            if (value.isEmpty()) continue;
            out.push_back({QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL").arg(t, name), {value.toDouble()}});
        } else if (f.nullOnly) {
            out.push_back({QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL").arg(t, name), {value}});
        } else {
            out.push_back({QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL OR TRIM(%2) = ''").arg(t, name), {value}});
        }
    }
    return out;
}

// Trimmed, as the sign-in reads it.
const QString kAdminUsers = QStringLiteral("SELECT 代號 FROM 使用者資料 WHERE TRIM(管理者) = 'Y'");

// These run on each reorganisation, so each must bear repeating. The two administrator updates do
// not look at the present values: a right taken from an administrator comes back with the next
// run. The last statement drops deduction records whose sale line is gone.
std::vector<db::Command> fixedRepairCommands()
{
    std::vector<db::Command> out = fixedDefaultCommands();
    // "1111111111", bound to both detail columns.
    const QString tenOnes = QString(10, QLatin1Char('1'));
    const std::vector<db::Command> more = {
        // A null unit stays null; only a blank one becomes inches.
        {QStringLiteral("UPDATE 紙品資料 SET 規格單位 = '英吋' WHERE TRIM(規格單位) = ''"), {}},
        {QStringLiteral("UPDATE 寄庫庫存資料 SET 規格單位 = '英吋' WHERE TRIM(規格單位) = ''"), {}},
        {QStringLiteral("DELETE FROM 片語資料 WHERE 類別 = '02-規格單位'"), {}},
        {QStringLiteral("UPDATE 使用者資料 SET 會計權限 = '1', 生產權限 = '1' WHERE TRIM(管理者) = 'Y'"), {}},
        {QStringLiteral("UPDATE 使用者資料明細 SET 會計 = '1', 會計細部 = ?, 生產 = '1', 生產細部 = ? WHERE 代號 IN (%1)").arg(kAdminUsers),
         {tenOnes, tenOnes}},
        {QStringLiteral("DELETE FROM 銷貨扣庫存記錄 WHERE NOT EXISTS (SELECT 1 FROM 銷貨明細 d "
                        "WHERE d.銷貨單號 = 銷貨扣庫存記錄.銷貨單號 AND d.序 = 銷貨扣庫存記錄.銷貨序)"),
         {}},
    };
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// The marker is replaced, not advanced, and in all company rows. Running step 3 alone on a
// database marked up to step 10 sets it back to "222", and the next reorganisation starts at step
// 4. Without a company row nothing is stored, so the chain starts at step 1 each time.
void setMarker(db::Connection& c, int step)
{
    c.exec(QStringLiteral("UPDATE 公司基本資料 SET 選項 = ?"), {FixupMarker(step)});
}

// Sets a column of a line table from the product (trimmed pricing unit) where the product exists.
QString fromProduct(const QString& table, const QString& column)
{
    static const db::WrittenTables kUnitLines{"進貨明細", "進料入庫明細", "銷貨出庫明細", "紙品撥入撥出明細"};
    // Without the EXISTS test a line whose product is gone would get the empty subquery's NULL and
    // lose the unit it has. A product found with a null unit gives ''.
    return QStringLiteral("UPDATE %1 SET %2 = (SELECT TRIM(COALESCE(p.計價單位, '')) FROM 紙品資料 p WHERE p.紙品代號 = TRIM(%1.紙品代號)) "
                          "WHERE EXISTS (SELECT 1 FROM 紙品資料 p WHERE p.紙品代號 = TRIM(%1.紙品代號))")
        .arg(kUnitLines(table), column);
}

void recomputeReceivedQuantities(db::Connection& c)
{
    // Zero first: the next statement touches just the lines 進料修正2 lists, and a line without a row
    // there has to end at 0 instead of keeping an old quantity.
    c.exec(QStringLiteral("UPDATE 進貨明細 SET 已入數量 = 0"));
    c.exec(QStringLiteral(
        "UPDATE 進貨明細 SET 已入數量 = (SELECT q.令數 FROM 進料修正2 q WHERE TRIM(q.進貨單號) = 進貨明細.進貨單號 AND q.序 = 進貨明細.序) "
        "WHERE EXISTS (SELECT 1 FROM 進料修正2 q WHERE TRIM(q.進貨單號) = 進貨明細.進貨單號 AND q.序 = 進貨明細.序)"));
    c.exec(QStringLiteral("UPDATE 進貨資料 SET 已入庫 = %1").arg(db::PurchaseReceivedInFull(QStringLiteral("進貨資料"))));
}

// 令 = whole reams of 令數 (toward zero), 張 = the rest in sheets; 令重 from the product.
void recomputeLineReamsAndSheets(db::Connection& c)
{
    static const db::WrittenTables<NumberedLines> kPricedLines = {{"銷貨出庫明細", "出庫單號"}, {"進料入庫明細", "入庫單號"}};
    for (const NumberedLines& lines : kPricedLines) {
        const QString t = kPricedLines(lines.table), number = QString::fromUtf8(lines.number);
        std::vector<db::Command> updates;
        const db::Rows rows = c.query(QStringLiteral("SELECT d.%2, d.序, d.令數, p.令重, p.紙品代號 FROM %1 d "
                                                     "LEFT JOIN 紙品資料 p ON p.紙品代號 = TRIM(d.紙品代號) ORDER BY d.序")
                                          .arg(t, number));
        for (const db::Row& r : rows) {
            // The joined product code tells whether a product was found. The ream weight cannot,
            // since an existing product may have none.
            const bool hasProduct = !r.isNull(4);
            if (r.isNull(2)) {
                // No quantity to split: only the ream weight is taken over.
                if (hasProduct)
                    updates.push_back({QStringLiteral("UPDATE %1 SET 令重 = ? WHERE %2 = ? AND 序 = ?").arg(t, number),
                                       {r.number(3), r[0], r[1]}});
                continue;
            }
            const double reams = r.number(2);
            // 2.75 gives 令 2 and leaves 0.75 ream for the sheets; -2.75 gives -2, where floor
            // would give -3.
            const double whole = std::trunc(reams);
            const double sheets = SheetsBeyondReams(reams, whole);
            if (hasProduct)
                updates.push_back({QStringLiteral("UPDATE %1 SET 令重 = ?, 令 = ?, 張 = ? WHERE %2 = ? AND 序 = ?").arg(t, number),
                                   {r.number(3), whole, sheets, r[0], r[1]}});
            else
                updates.push_back({QStringLiteral("UPDATE %1 SET 令 = ?, 張 = ? WHERE %2 = ? AND 序 = ?").arg(t, number),
                                   {whole, sheets, r[0], r[1]}});
        }
        c.execAll(updates);
    }
}

// The order matters throughout. For a product priced in 磅 the order line ends with 計價單位 令, the
// receipt line with 計價單位 磅 and 單位 令, because 單位 is taken from the order line after its
// replacement.
void repairLineUnits(db::Connection& c)
{
    // Saves the old 單位 before it is overwritten below. A second run would copy the pricing unit
    // written there instead, so this step cannot be repeated without loss.
    c.exec(QStringLiteral("UPDATE 進料入庫明細 SET 規格單位 = 單位"));
    c.exec(fromProduct(QStringLiteral("進貨明細"), QStringLiteral("計價單位")));
    c.exec(QStringLiteral("UPDATE 進貨明細 SET 計價單位 = '令' WHERE 計價單位 = '磅'"));
    c.exec(fromProduct(QStringLiteral("進料入庫明細"), QStringLiteral("計價單位")));
    c.exec(QStringLiteral(
        "UPDATE 進料入庫明細 SET 單位 = (SELECT m.計價單位 FROM 進貨明細 m WHERE m.進貨單號 = 進料入庫明細.進貨單號 AND m.序 = 進料入庫明細.進貨序) "
        "WHERE EXISTS (SELECT 1 FROM 進貨明細 m WHERE m.進貨單號 = 進料入庫明細.進貨單號 AND m.序 = 進料入庫明細.進貨序)"));
    c.exec(fromProduct(QStringLiteral("銷貨出庫明細"), QStringLiteral("計價單位")));
}

void resetPricingUnitPhrases(db::Connection& c)
{
    // Phrases users added to this category go too. The codes are numbered anew in the order of the
    // list, 令 as 01-001 to KM as 01-009, so they cannot collide with old ones.
    c.exec(QStringLiteral("DELETE FROM 片語資料 WHERE 類別 = '01-計價單位'"));
    const char* units[] = {"令", "磅", "張", "噸", "包", "束", "支", "公斤", "KM"};
    std::vector<db::Command> inserts;
    int n = 0;
    for (const char* u : units)
        inserts.push_back({QStringLiteral("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, '01-計價單位', ?, '')"),
                           {QStringLiteral("01-%1").arg(++n, 3, 10, QLatin1Char('0')), QString::fromUtf8(u)}});
    c.execAll(inserts);
}

// Stock and the deductions of sale and return lines, recounted from the movements.
void rebuildStock(db::Connection& c) { RebuildStockFromMovements(c, StockRebuild{.everyMovement = true}); }

// The repair's recount: a product that no movement names has no stock, unlike the recount a product
// display runs, which keeps the total it finds.
void rebuildStockFromNothing(db::Connection& c)
{
    rebuildStock(c);
    // Runs after the recount, which settles what 紙品倉別 holds. The separate null test is needed
    // because NULL <> 0 is not true in SQL.
    c.exec(QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = 0 WHERE (庫存數量 IS NULL OR 庫存數量 <> 0) "
                          "AND NOT EXISTS (SELECT 1 FROM 紙品倉別 b WHERE b.紙品代號 = 紙品資料.紙品代號)"));
}

// Fills 單位 here, not 計價單位 as on the purchase and sale lines.
void repairTransferLineUnits(db::Connection& c) { c.exec(fromProduct(QStringLiteral("紙品撥入撥出明細"), QStringLiteral("單位"))); }

// Each product's list prices from its last priced line; the per-pound price from its last line priced by the pound.
void refreshProductPrices(db::Connection& c)
{
    struct Side {
        const char* table;
        const char* number;
        const char* listPrice;
        const char* poundPrice;
    };
    for (const Side& s : {Side{"進料入庫明細", "入庫單號", "進貨牌價", "每磅進價"}, Side{"銷貨出庫明細", "出庫單號", "銷貨牌價", "每磅售價"}}) {
        // Rows come in order of document number and line, so a later one overwrites an earlier
        // one. A line in 磅 with 磅價 12 and 單價 300, followed by one in 令 with 單價 320, leaves list
        // price 320 and pound price 12.
        QMap<QString, double> list, pound;
        for (const db::Row& r : c.query(QStringLiteral("SELECT TRIM(紙品代號), TRIM(計價單位), 磅價, 單價 FROM %1 ORDER BY %2, 序")
                                            .arg(QString::fromUtf8(s.table), QString::fromUtf8(s.number)))) {
            list[r.text(0)] = r.number(3);
            if (r.text(1) == QStringLiteral("磅")) pound[r.text(0)] = r.number(2);
        }
        // Walking `list` is enough: each product in `pound` was entered there from the same row.
        for (auto it = list.cbegin(); it != list.cend(); ++it) {
            QStringList columns{QString::fromUtf8(s.listPrice)};
            std::vector<double> values{it.value()};
            // A product never priced by the pound keeps its stored pound price, as the column is
            // then not named in the write. Columns and values must stay parallel.
            if (pound.contains(it.key())) {
                columns << QString::fromUtf8(s.poundPrice);
                values.push_back(pound.value(it.key()));
            }
            WriteProductPrices(c, it.key(), columns, values);
        }
    }
}

// Each consigned balance = in - out by the saved totals; rounded to three decimals when asked.
void recountConsignmentBalances(db::Connection& c, bool round3)
{
    std::vector<db::Command> updates;
    // LIMIT 1 keeps each subquery to a single value. The keys are trimmed for the lookup only; the
    // update uses them as stored, so that it finds the same row again.
    for (const db::Row& r : c.query(QStringLiteral(
             "SELECT b.客戶代號, b.紙品代號, "
             "(SELECT i.令數 FROM 寄庫入庫數量 i WHERE i.客戶代號 = TRIM(b.客戶代號) AND i.紙品代號 = TRIM(b.紙品代號) LIMIT 1), "
             "(SELECT o.令數 FROM 寄庫出庫數量 o WHERE o.客戶代號 = TRIM(b.客戶代號) AND o.紙品代號 = TRIM(b.紙品代號) LIMIT 1) "
             "FROM 寄庫客戶庫存明細 b ORDER BY b.客戶代號, b.紙品代號"))) {
        double balance = r.number(2) - r.number(3);
        // Binary subtraction leaves tails: 0.3 - 0.1 gives 0.19999999999999998, which is stored as
        // 0.2 after rounding.
        if (round3) balance = RoundTo(balance, 3);
        updates.push_back({QStringLiteral("UPDATE 寄庫客戶庫存明細 SET 令數 = ? WHERE 客戶代號 = ? AND 紙品代號 = ?"), {balance, r[0], r[1]}});
    }
    c.execAll(updates);
}

void relinkProductCategories(db::Connection& c)
{
    // A null category matches nothing either, so such a product loses its category code as well.
    c.exec(QStringLiteral("UPDATE 紙品資料 SET 類別代號 = NULL, 類別 = NULL "
                          "WHERE NOT EXISTS (SELECT 1 FROM 紙品類別資料 k WHERE k.類別 = TRIM(紙品資料.類別))"));
    // After the first statement a category that is not null is known to exist, so the subquery
    // finds a code. Of two categories with the same name the lowest code is taken.
    c.exec(QStringLiteral("UPDATE 紙品資料 SET 類別代號 = (SELECT TRIM(k.代號) FROM 紙品類別資料 k WHERE k.類別 = TRIM(紙品資料.類別) "
                          "ORDER BY k.代號 LIMIT 1) WHERE 類別 IS NOT NULL"));
}

void importLegacyDepartments(db::Connection& c)
{
    // One phrase of this category is enough to skip the import, which keeps existing entries and
    // avoids using 17-001 and its successors twice.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM 片語資料 WHERE 類別 = '17-部門'")).toLongLong() > 0) return;
    std::vector<db::Command> inserts;
    int n = 0;
    for (const db::Row& r : c.query(QStringLiteral("SELECT 部門 FROM 部門資料 ORDER BY 代號")))
        inserts.push_back({QStringLiteral("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES (?, '17-部門', ?)"),
                           {QStringLiteral("17-%1").arg(++n, 3, 10, QLatin1Char('0')), r.text(0).trimmed()}});
    c.execAll(inserts);
}

void blankNullCustomerFields(db::Connection& c)
{
    const char* columns[] = {"收款方式", "負責人", "聯絡人", "電話1", "電話2", "傳真號碼", "統一編號", "業務員代號", "業務員名稱",
                             "行動電話", "收款日期", "月數", "區域", "通訊地址", "送貨地址1", "送貨地址2", "送貨地址3", "EMAIL",
                             "備註", "經驗傳承", "客戶性質", "員工人數", "創立年份", "資本額", "現金折扣"};
    const db::Table& t = db::table(QStringLiteral("客戶資料"));
    std::vector<db::Command> updates;
    for (const char* col : columns) {
        const db::Column* d = t.column(QString::fromUtf8(col));
        // Unlike the fixed defaults, an unknown column is passed over here without an error. A
        // numeric one is skipped because '' is no number.
        if (!d || !d->isText()) continue;
        updates.push_back({QStringLiteral("UPDATE 客戶資料 SET %1 = '' WHERE %1 IS NULL").arg(db::sqlName(col)), {}});
    }
    c.execAll(updates);
}

// A neutral discount (100, 100) for every party and category that has none yet.
void seedCategoryDiscounts(db::Connection& c)
{
    static const db::WrittenTables<PartyDiscounts> kDiscounts = {{"客戶紙類折扣", "客戶資料", "客戶代號"}, {"廠商紙類折扣", "廠商資料", "廠商代號"}};
    // The comma join pairs each party with each category: 3 parties and 4 categories without
    // discounts give 12 rows. Existing pairs keep their discounts, so a repeat adds nothing.
    for (const auto& [discounts, parties, code] : kDiscounts)
        c.exec(QStringLiteral("INSERT INTO %1 (%3, 代號, 令折扣, 張折扣) SELECT p.%3, TRIM(k.代號), 100, 100 FROM %2 p, 紙品類別資料 k "
                              "WHERE NOT EXISTS (SELECT 1 FROM %1 d WHERE d.%3 = p.%3 AND d.代號 = TRIM(k.代號))")
                   .arg(kDiscounts(discounts), QString::fromUtf8(parties), QString::fromUtf8(code)));
}

void fillPurchaseStockItemFields(db::Connection& c)
{
    // Target first, source second. Each column is filled on its own, so a line that has some of
    // the targets set gets just its null ones.
    const std::pair<const char*, const char*> pairs[] = {{"紙品代號1", "紙品代號"}, {"紙品名稱1", "紙品名稱"}, {"廠牌1", "廠牌"},
                                                         {"基重1", "基重"},         {"長1", "長"},           {"寬1", "寬"},
                                                         {"單位1", "計價單位"},     {"令1", "令"},           {"張1", "張"},
                                                         {"令數1", "令數"}};
    std::vector<db::Command> updates;
    for (const auto& [target, source] : pairs)
        updates.push_back({QStringLiteral("UPDATE 進貨明細 SET %1 = %2 WHERE %1 IS NULL").arg(QString::fromUtf8(target), QString::fromUtf8(source)), {}});
    c.execAll(updates);
}

// The marker stores only how many steps are done, so a number must keep its place. A new step goes
// at the end, and one with no work left, like 7, keeps its case and is still marked as done.
void stepWork(db::Connection& c, int step)
{
    switch (step) {
    case 1: recomputeReceivedQuantities(c); break;
    case 2: recomputeLineReamsAndSheets(c); break;
    case 3: repairLineUnits(c); break;
    case 4: resetPricingUnitPhrases(c); break;
    case 5: rebuildStockFromNothing(c); break;
    // The deductions of sale and return lines are repaired by the recount; consignment lines move no
    // warehouse stock and get none.
    case 6: rebuildStock(c); break;
    // Once the deletion of consignment items without a product, for one company only; this program
    // deletes no consignment item here.
    case 7: break;
    case 8: repairTransferLineUnits(c); break;
    // Relies on step 3, which set the 計價單位 that decides which lines count as priced by the pound.
    case 9: refreshProductPrices(c); break;
    case 10: recountConsignmentBalances(c, false); break;
    case 11: c.exec(QStringLiteral("UPDATE 系統資料 SET 請款單合計用乘算 = 1")); break;
    // Same recount as step 10, so a chain running both ends with rounded balances.
    case 12: recountConsignmentBalances(c, true); break;
    case 13: relinkProductCategories(c); break;
    case 14: c.exec(QStringLiteral("UPDATE 系統資料 SET 令重小數位數 = 2")); break;
    case 15: importLegacyDepartments(c); break;
    case 16: blankNullCustomerFields(c); break;
    case 17: seedCategoryDiscounts(c); break;
    case 18: c.exec(QStringLiteral("UPDATE 系統資料 SET 客戶單價回填 = 1, 廠商單價回填 = 1")); break;
    case 19: c.exec(QStringLiteral("DELETE FROM 片語資料 WHERE 類別 = '09-品質等級'")); break;
    case 20: c.exec(QStringLiteral("DELETE FROM 片語資料 WHERE 類別 = '07-廠商性質'")); break;
    case 21: fillPurchaseStockItemFields(c); break;
    default: throw std::out_of_range("fix-up step " + std::to_string(step));
    }
}

} // namespace

QString FixupStepTitle(int step) { return QStringLiteral("修正資料%1錯誤").arg(step); }

// Counts characters without looking at which they are, apart from "1": "2222" means four steps
// done, an empty marker none.
int FixupStepsDone(db::Connection& c)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT 選項 FROM 公司基本資料 LIMIT 1"));
    if (rows.empty()) return 0;
    const QString marker = rows[0].text(0).trimmed();
    if (marker.contains(QLatin1Char('1'))) return 0;
    return int(marker.size());
}

void RunFixedRepairs(db::Connection& c)
{
    // The repairs and the clearing of an invalid marker commit together. The LIKE pattern there
    // tests the same condition as FixupStepsDone.
    db::Transaction tx(c);
    c.execAll(fixedRepairCommands());
    // A marker with a "1" in it counts as none: cleared, so the whole chain runs again.
    c.exec(QStringLiteral("UPDATE 公司基本資料 SET 選項 = '' WHERE 選項 LIKE '%1%'"));
    tx.commit();
}

void RunFixupStep(db::Connection& c, int step)
{
    db::Transaction tx(c);
    stepWork(c, step);
    // A hook that throws leaves the transaction uncommitted, so the work is undone and the marker
    // stays at the step before.
    if (repairStepHook()) repairStepHook()(step);
    setMarker(c, step);
    tx.commit();
}

ReorganizeOutcome ReorganizeData(db::Connection& c, const MaintenanceProgress& progress)
{
    ReorganizeOutcome out;
    if (progress) progress(0, QStringLiteral("檢核工單資料"));
    RunFixedRepairs(c);
    // Read only after the fixed repairs, which may have cleared the marker.
    const int done = FixupStepsDone(c);
    for (int step = done + 1; step <= kFixupStepCount; ++step) {
        if (!out.firstStep) out.firstStep = step;
        // Integer percent of the steps before this one: with 21 steps, step 1 shows 0 and step 11
        // shows 47. The call stands outside the try, so an exception from the callback leaves this
        // function instead of being recorded as a failed step; steps already committed stay.
        if (progress) progress(100 * (step - 1) / kFixupStepCount, QStringLiteral("修正資料%1").arg(step));
        try {
            RunFixupStep(c, step);
        } catch (const std::exception& e) {
            out.failedStep = step;
            out.error = QString::fromUtf8(e.what());
            // Going on would let a later step's marker cover the failed one, which would then not
            // be tried again.
            break;
        }
    }
    // Also reported after a failed step: the caller learns of the failure from failedStep, not
    // from an exception or the progress.
    if (progress) progress(100, QStringLiteral("完成"));
    return out;
}

// An empty function removes the hook.
void SetFixupStepHook(std::function<void(int)> hook) { repairStepHook() = std::move(hook); }
