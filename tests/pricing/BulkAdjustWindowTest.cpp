// The bulk adjustment windows of the party price lists driven as a user drives them, in the normal
// and the wide layout; their chooser and the grade picker.
#include "BulkAdjustFixture.h"
#include "DocumentTemplates.h"
#include "EditLogin.h"
#include "LookupAnswer.h"
#include "PricingWindows.h"
#include "admin/Permissions.h"
#include "admin/SystemSettings.h"
#include "common/NamedForms.h"
#include "common/WideScreen.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "pricing/ProductBulkAdjustForm.h"
#include "pricing/frm紙品整批令價調整作業.h"
#include "master/ProductForms.h"
#include <QApplication>
#include <QTest>
#include <QLineEdit>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <cmath>
#include <QComboBox>
#include <QToolButton>

using namespace pt;

namespace {

void registerPartyLookups()
{
    for (const char* name : {"frm客戶輔助視窗", "frm廠商輔助視窗"}) {
        const bool customers = name == std::string("frm客戶輔助視窗");
        if (hasForm(S(name))) continue;
        registerForm(S(name), [name, customers] {
            return new StandInLookup(S(name), [customers](const QString& key, const LookupRequest&) {
                const QString t = customers ? S("客戶") : S("廠商");
                return db::conn().query(S("SELECT %1代號, %1簡稱 FROM %1資料 WHERE %1代號 LIKE ? ORDER BY %1代號").arg(t),
                                        {S("%") + key + S("%")});
            });
        });
    }
}

class PartyBulkWindowTest : public test::FormTest<QDialog> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        registerWindows();
        if (!hasForm(S("frm整批令價調整作業"))) pricing::RegisterPartyBulkForms(RealSettlers());
        registerPartyLookups();
        seed();
    }
    void TearDown() override
    {
        screen::SetWidthFunction({});
        FormTest::TearDown();
    }
    void seed()
    {
        SeedBulkDocuments(c());
        addPhrase(c(), S("16-001"), S("16-基重"), S("150"));
        addPhrase(c(), S("15-001"), S("15-尺寸"), S("31*43"));
        addPhrase(c(), S("08-001"), S("08-客戶等級"), S("A"));
        addPhrase(c(), S("08-002"), S("08-客戶等級"), S("B"));
    }
    // A database of its own for the next run.
    void freshDatabase()
    {
        delete form.data();
        ui::settle();
        test::DbTest::TearDown();
        test::DbTest::SetUp();
        seed();
    }

    // The pound product P1 and the other-unit product O1 of 銅版 on the lists of C1, C2 and V1 (and
    // O1 of a second vendor V2), each on an open line of B1, B2 and I1; S1 also on C2's list; the
    // category's heavy-paper reference 31*43 at 150: 2000.
    void seedOtherFamilies()
    {
        addVendor(c(), S("V2"), S("二廠"));
        c().exec(S("UPDATE 廠商資料 SET 發票稅率 = '5'"));
        const struct {
            const char* code;
            const char* unit;
        } products[] = {{"P1", "磅"}, {"O1", "支"}};
        for (const auto& p : products)
            addProduct(c(), S(p.code), {{"紙品名稱", S("雪銅")}, {"廠牌", S("正隆")}, {"類別", S("銅版")}, {"計價單位", S(p.unit)},
                                        {"長", 31.0}, {"寬", 43.0}, {"基重", 150.0}, {"令重", 20.0}, {"規格單位", S("英吋")},
                                        {"銷貨牌價", 40.0}, {"進貨牌價", 30.0}, {"每磅售價", 2.0}, {"每磅進價", 1.5}});
        for (const char* party : {"C1", "C2", "X9"}) addPrice(c(), "客戶牌價明細", S(party), S("P1"), {2, 40}, S("1120101"));
        addPrice(c(), "廠商牌價明細", S("V1"), S("P1"), {1.5, 30}, S("1120101"));
        for (const char* party : {"C1", "C2"}) addPrice(c(), "客戶牌價明細_其它", S(party), S("O1"), {5}, S("1120101"));
        for (const char* party : {"V1", "V2"}) addPrice(c(), "廠商牌價明細_其它", S(party), S("O1"), {5}, S("1120101"));
        addPrice(c(), "客戶牌價明細_張", S("C2"), S("S1"), {5, 100, 5}, S("1120101"));
        c().exec(S("INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 不調整) VALUES ('A01', 1, '31*43', 150, 2000, '')"));
        c().exec(S("INSERT INTO 進貨資料 (進貨單號, 進貨日期, 廠商代號) VALUES ('PA2', '1121105', 'V2')"));
        c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期, 廠商代號, 廠商簡稱, 付款年月, 總計, 稅額, 稅後金額, 單別, 審核) "
                   "VALUES ('I2', '1121130', 'V2', '二廠', '11211', 0, 0, 0, '進貨', 0)"));
        c().exec(S("UPDATE 進料入庫資料 SET 借方會計科目 = '5201', 借方科目名稱 = '進貨', 貸方會計科目 = '2201', 貸方科目名稱 = '應付帳款'"));
        const SeedLine lines[] = {
            {"B1", 8, "SA1", "銷貨", "P1", "磅", 2},   {"B2", 2, "SA3", "銷貨", "P1", "磅", 2},
            {"I1", 3, "PA1", "進貨", "P1", "磅", 2},   {"B1", 9, "SA1", "銷貨", "O1", "支", 3},
            {"B2", 3, "SA3", "銷貨", "O1", "支", 3},   {"I1", 4, "PA1", "進貨", "O1", "支", 3.5},
            {"I2", 1, "PA2", "進貨", "O1", "支", 3},
        };
        for (const SeedLine& l : lines) InsertSeedLine(c(), l);
        SettleBillingDocuments(c(), {S("B1"), S("B2")});
        SettleIntakeDocuments(c(), {S("I1"), S("I2")});
    }

    ProductBulkAdjustForm* openWindow(const QString& name)
    {
        delete form.data();
        open(static_cast<QDialog*>(createForm(name)));
        ui::settle();
        return window();
    }
    ProductBulkAdjustForm* window() { return static_cast<ProductBulkAdjustForm*>(form.data()); }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(form, S(name)); }
    QLabel* label(const char* name) { return ui::find<QLabel>(form, S(name)); }
    QString cell(int row, int col) { return grid()->textRC(row, col); }
    void enter(const char* box, const QString& text)
    {
        edit(box)->setText(text);
        ui::key(edit(box), Qt::Key_Return);
    }
    void fillReamCriteria(const QString& price, const QString& discount)
    {
        enter("txt紙類代號", S("A01"));
        ui::retype(combo("cbo基重"), S("150"));
        ui::retype(combo("cbo尺寸"), S("31*43"));
        ui::retype(edit("txt折扣前令價"), price);
        ui::retype(edit("txt折扣"), discount);
    }
    double linePrice(const char* doc, int no)
    {
        const QString key = S(doc).startsWith(S("B")) ? S("銷貨出庫明細 WHERE 出庫單號") : S("進料入庫明細 WHERE 入庫單號");
        return c().scalar(S("SELECT 單價 FROM %1 = ? AND 序 = ?").arg(key), {S(doc), no}).toDouble();
    }
};

// One adjustment of the customers' ream lists with its repricing, as the user makes it; the same
// in either layout, down to every row of the database.
TEST_F(PartyBulkWindowTest, BothLayoutsAdjustTheListsAndRepriceTheSameRows)
{
    QString dumps[2];
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "normal");
        if (wide) freshDatabase();
        WriteSystemStamp(c(), S("整批令價調整時間"), S("2023/11/01 08:00:00"));
        openWindow(wide ? S("frm整批令價調整作業1") : S("frm整批令價調整作業"));
        EXPECT_EQ(form->windowTitle(), S("整批令價調整"));
        EXPECT_EQ(window()->wideLayout(), wide);
        EXPECT_EQ(label("lbl上次調整日期")->text(), S("2023/11/01 08:00:00"));
        EXPECT_EQ(label("lbl客戶廠商")->text(), S("客戶名稱:"));
        EXPECT_EQ(label("lbl日期")->text(), S("銷貨日期:"));
        EXPECT_TRUE(button("scmd等級")->isVisible());

        // The customer by its short name: the box shows the code.
        enter("txt客戶廠商代號", S("乙商"));
        EXPECT_EQ(edit("txt客戶廠商代號")->text(), S("C2"));
        EXPECT_EQ(label("lbl客戶廠商簡稱")->text(), S("乙商"));
        fillReamCriteria(S("130"), S("92.69"));
        ui::retype(edit("txt日期(0)"), S("1121101"));
        ui::retype(edit("txt日期(1)"), S("1121130"));
        ui::click(button("scmd篩選資料"));
        ASSERT_EQ(window()->LoadedRowCount(), 1);
        EXPECT_EQ(cell(1, 1), S("R1"));
        EXPECT_EQ(cell(1, 11), S("120.5"));
        ui::click(button("scmd整批調整令價"));
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));

        EXPECT_DOUBLE_EQ(linePrice("B2", 1), 120.5);
        EXPECT_DOUBLE_EQ(linePrice("B1", 1), 100);   // another customer's
        EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 折扣後令價 FROM 客戶牌價明細_令 WHERE 客戶代號 = 'C2'")).toDouble(), 120.5);
        EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 折扣後令價 FROM 客戶牌價明細_令 WHERE 客戶代號 = 'C1'")).toDouble(), 100);
        const QString stamp = ReadSystemStamp(c(), S("整批令價調整時間"));
        EXPECT_NE(stamp, S("2023/11/01 08:00:00"));
        EXPECT_EQ(label("lbl上次調整日期")->text(), stamp);
        EXPECT_EQ(CheckSettledDocuments(c()), QStringList());
        WriteSystemStamp(c(), S("整批令價調整時間"), S("-"));   // the time of day is not compared
        dumps[wide] = test::DumpDatabase(c());
    }
    EXPECT_EQ(dumps[0], dumps[1]);
}

// The apply's progress: the overall and the item bars, captioned by lbl進度(1) and (2) above and
// below the middle row, while the products are written; the middle bar, captioned by lbl進度(0),
// while the documents are settled.
TEST_F(PartyBulkWindowTest, TheApplyShowsItsProgressInTheThreeRowsOfItsPanel)
{
    openWindow(S("frm整批令價調整作業1"));
    auto* panel = form->findChild<QFrame*>(S("spn進度"));
    ASSERT_NE(panel, nullptr);
    auto* layout = qobject_cast<QGridLayout*>(panel->layout());
    ASSERT_NE(layout, nullptr);
    const struct {
        const char *label, *bar;
        int row;
    } rows[] = {{"lbl進度(1)", "ProgressBar2", 0}, {"lbl進度(0)", "ProgressBar1", 1}, {"lbl進度(2)", "ProgressBar3", 2}};
    for (const auto& k : rows) {
        QLabel* caption = label(k.label);
        auto* bar = ui::find<QProgressBar>(form, S(k.bar));
        int row = -1, col = 0, span = 0;
        layout->getItemPosition(layout->indexOf(caption), &row, &col, &span, &span);
        EXPECT_EQ(row, k.row) << k.label;
        layout->getItemPosition(layout->indexOf(bar), &row, &col, &span, &span);
        EXPECT_EQ(row, k.row) << k.bar;
    }
    fillReamCriteria(S("130"), S("92.69"));
    ui::retype(edit("txt日期(0)"), S("1121101"));
    ui::retype(edit("txt日期(1)"), S("1121130"));
    ui::click(button("scmd篩選資料"));
    ASSERT_GT(window()->LoadedRowCount(), 0);
    QStringList shown;
    for (const char* name : {"ProgressBar1", "ProgressBar2", "ProgressBar3"}) {
        auto* bar = ui::find<QProgressBar>(form, S(name));
        QObject::connect(bar, &QProgressBar::valueChanged, form, [&, name](int) {
            shown << S("%1 %2|%3|%4").arg(S(name), label("lbl進度(0)")->text(), label("lbl進度(1)")->text(), label("lbl進度(2)")->text());
        });
    }
    ui::click(button("scmd整批調整令價"));
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.contains(S("ProgressBar2 |總進度:|分項進度:"))) << shown.join(S(" / ")).toStdString();
    EXPECT_EQ(shown.last(), S("ProgressBar1 儲存進度:||"));
}

// The progress labels lbl進度(0) to (2): an apply that reprices nothing leaves them as the row loop
// set them (the total and the item bar), one that settles documents as the re-total set them.
TEST_F(PartyBulkWindowTest, TheProgressLabelsShowTheLastStageOfTheApply)
{
    openWindow(S("frm整批令價調整作業"));
    enter("txt客戶廠商代號", S("乙商"));
    fillReamCriteria(S("130"), S("92.69"));
    const struct {
        const char* to;
        QStringList labels;
    } cases[] = {{"", {S(""), S("總進度:"), S("分項進度:")}}, {"1121130", {S("儲存進度:"), S(""), S("")}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.to);
        ui::retype(edit("txt日期(0)"), S("1121101"));
        ui::retype(edit("txt日期(1)"), S(k.to));
        ui::click(button("scmd篩選資料"));
        ASSERT_EQ(window()->LoadedRowCount(), 1);
        ui::click(button("scmd整批調整令價"));
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
        QStringList shown;
        for (int i = 0; i < 3; ++i) shown << label(QString(S("lbl進度(%1)")).arg(i).toUtf8().constData())->text();
        EXPECT_EQ(shown, k.labels);
    }
}

// The discount the ream and sheet windows list is the typed one to the cent, in the grid, the
// customers' lists and the repriced lines alike, whatever discount is typed after the listing.
TEST_F(PartyBulkWindowTest, TheListedDiscountIsRoundedToTheCent)
{
    for (const char* name : {"frm整批令價調整作業", "frm整批令價調整作業1"}) {
        SCOPED_TRACE(name);
        freshDatabase();
        openWindow(S(name));
        enter("txt客戶廠商代號", S("C2"));
        fillReamCriteria(S("1000"), S("85.555"));
        ui::retype(edit("txt日期(0)"), S("1121101"));
        ui::retype(edit("txt日期(1)"), S("1121130"));
        ui::click(button("scmd篩選資料"));
        ASSERT_EQ(window()->LoadedRowCount(), 1);
        EXPECT_EQ(cell(1, 9), S("1000"));
        EXPECT_EQ(cell(1, 10), S("85.56"));
        EXPECT_EQ(cell(1, 11), S("855.6"));
        // A discount typed after the listing changes neither the grid nor what is written.
        ui::retype(edit("txt折扣"), S("50"));
        EXPECT_EQ(cell(1, 10), S("85.56"));
        EXPECT_EQ(cell(1, 11), S("855.6"));
        ui::click(button("scmd整批調整令價"));
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
        const db::Row r = c().query(S("SELECT 折扣, 折扣後令價 FROM 客戶牌價明細_令 WHERE 客戶代號 = 'C2'"))[0];
        EXPECT_DOUBLE_EQ(r.number(0), 85.56);
        EXPECT_DOUBLE_EQ(r.number(1), 855.6);
        EXPECT_DOUBLE_EQ(linePrice("B2", 1), 855.6);
    }
}

// Every other family's window, normal and wide, driven through one adjustment: the side and the
// party, the criteria, the listing, one row corrected, the apply; the party lists it writes, the open
// lines it reprices at the corrected prices, and what it leaves alone.
TEST_F(PartyBulkWindowTest, EachFamilyWindowWritesItsListsAndRepricesItsOpenLines)
{
    struct Line {
        const char* document;
        int line;
    };
    struct Case {
        const char* window;
        const char* title;
        bool vendors;
        const char* party;        // typed into the party box; "" every party of the side
        const char* priceBox;     // "" none
        const char* price;
        const char* discount;     // "" as the window has it
        bool weightAndSize;       // 150 and 31*43 chosen
        const char* product;      // the one product listed
        int col;                  // the cell corrected in its row
        const char* typed;
        std::vector<double> prices;   // the row's prices after the correction, written as they are
        const char* table;
        const char* lineColumns;      // the line columns that take the same prices
        std::vector<const char*> written, kept;   // the side's price lists of the product
        std::vector<Line> repriced, unchanged;
    } const cases[] = {
        {"frm整批磅價調整作業", "整批磅價調整", false, "", "txt每磅單價", "2.5", "", false, "P1", 8, "3", {3, 60},
         "客戶牌價明細", "磅價, 單價", {"C1", "C2"}, {"X9"}, {{"B1", 8}, {"B2", 2}}, {{"I1", 3}}},
        {"frm整批磅價調整作業1", "整批磅價調整", true, "", "txt每磅單價", "1.75", "", false, "P1", 9, "36", {1.75, 36},
         "廠商牌價明細", "磅價, 單價", {"V1"}, {}, {{"I1", 3}}, {{"B1", 8}, {"B2", 2}}},
        {"frm整批其它調整作業", "整批其它調整", true, "V1", "txt單價", "8.5", "", false, "O1", 8, "9.25", {9.25},
         "廠商牌價明細_其它", "單價", {"V1"}, {"V2"}, {{"I1", 4}}, {{"B1", 9}, {"B2", 3}, {"I2", 1}}},
        {"frm整批其它調整作業1", "整批其它調整", false, "乙商", "txt單價", "6", "", false, "O1", 8, "6.5", {6.5},
         "客戶牌價明細_其它", "單價", {"C2"}, {"C1"}, {{"B2", 3}}, {{"B1", 9}, {"I1", 4}}},
        {"frm整批張價調整作業1", "整批張價調整", false, "", "txt折扣前張價", "6", "90", true, "S1", 9, "8", {8, 90, 7.2},
         "客戶牌價明細_張", "折扣前單價, 折扣, 單價", {"C1", "C2"}, {}, {{"B1", 6}}, {}},
        // The heavy-paper prices come from the category's reference (31*43 at 150: 2000), at the
        // product's own discount.
        {"frm整批令價調整作業_厚紙", "厚紙整批調整", false, "C1", "", "", "", false, "R1", 10, "95", {2000, 95, 1900},
         "客戶牌價明細_令", "折扣前單價, 折扣, 單價", {"C1"}, {"C2", "X9"}, {{"B1", 1}, {"B1", 5}},
         {{"B1", 2}, {"B1", 3}, {"B1", 4}, {"B1", 7}, {"B2", 1}, {"I1", 1}}},
        {"frm整批令價調整作業1_厚紙", "厚紙整批調整", true, "紙廠", "", "", "", false, "R1", 11, "1999", {2000, 100, 1999},
         "廠商牌價明細_令", "折扣前單價, 折扣, 單價", {"V1"}, {}, {{"I1", 1}, {"I1", 2}}, {{"B1", 1}, {"B2", 1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        freshDatabase();
        seedOtherFamilies();
        openWindow(S(k.window));
        EXPECT_EQ(form->windowTitle(), S(k.title));
        EXPECT_EQ(window()->wideLayout(), S(k.window).contains(S("1")));
        if (k.vendors) {
            combo("cbo收付選擇")->setFocus();
            ui::key(combo("cbo收付選擇"), Qt::Key_Down);
        }
        EXPECT_EQ(label("lbl客戶廠商")->text(), k.vendors ? S("廠商名稱:") : S("客戶名稱:"));
        if (*k.party) enter("txt客戶廠商代號", S(k.party));
        enter("txt紙類代號", S("A01"));
        if (k.weightAndSize) {
            ui::retype(combo("cbo基重"), S("150"));
            ui::retype(combo("cbo尺寸"), S("31*43"));
        }
        if (*k.priceBox) ui::retype(edit(k.priceBox), S(k.price));
        if (*k.discount) ui::retype(edit("txt折扣"), S(k.discount));
        ui::retype(edit("txt日期(0)"), S("1121101"));
        ui::retype(edit("txt日期(1)"), S("1121130"));
        ui::click(button("scmd篩選資料"));
        ASSERT_EQ(window()->LoadedRowCount(), 1);
        EXPECT_EQ(cell(1, 1), S(k.product));
        enterCell(grid(), 1, k.col, S(k.typed));
        const int first = k.prices.size() == 3 ? 9 : 8;   // the grid's first price column
        for (int i = 0; i < int(k.prices.size()); ++i) EXPECT_DOUBLE_EQ(grid()->numberRC(1, first + i), k.prices[size_t(i)]) << i;
        ui::click(button("scmd整批調整令價"));
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
        EXPECT_EQ(rec.lastTitle(), S("訊息"));

        const QString partyColumn = k.vendors ? S("廠商代號") : S("客戶代號");
        const QStringList listColumns = pricing::PartyPriceListColumns(window()->kind());
        for (const char* party : k.written) {
            const db::Rows r = c().query(S("SELECT %1, 日期 FROM %2 WHERE %3 = ? AND 紙品代號 = ?")
                                             .arg(listColumns.join(S(", ")), S(k.table), partyColumn),
                                         {S(party), S(k.product)});
            ASSERT_EQ(r.size(), 1) << party;
            for (int i = 0; i < listColumns.size(); ++i) EXPECT_DOUBLE_EQ(r[0].number(i), k.prices[size_t(i)]) << party << " " << i;
            EXPECT_EQ(r[0].text(listColumns.size()), TodayRocDate()) << party;
        }
        for (const char* party : k.kept)
            EXPECT_EQ(c().scalar(S("SELECT 日期 FROM %1 WHERE %2 = ? AND 紙品代號 = ?").arg(S(k.table), partyColumn),
                                 {S(party), S(k.product)}).toString(), S("1120101")) << party;
        const QStringList lineColumns = S(k.lineColumns).split(S(", "));
        for (const Line& l : k.repriced) {
            const QString table = l.document[0] == 'B' ? S("銷貨出庫明細 WHERE 出庫單號") : S("進料入庫明細 WHERE 入庫單號");
            const db::Row r = c().query(S("SELECT %1, 令數, 小計 FROM %2 = ? AND 序 = ?").arg(lineColumns.join(S(", ")), table),
                                        {S(l.document), l.line})[0];
            for (int i = 0; i < lineColumns.size(); ++i)
                EXPECT_DOUBLE_EQ(r.number(i), k.prices[size_t(i)]) << l.document << l.line << " " << i;
            EXPECT_DOUBLE_EQ(r.number(lineColumns.size() + 1), std::round(k.prices.back() * r.number(lineColumns.size())))
                << l.document << l.line;
        }
        for (const Line& l : k.unchanged) EXPECT_DOUBLE_EQ(linePrice(l.document, l.line), 100) << l.document << l.line;
        EXPECT_FALSE(ReadSystemStamp(c(), pricing::PartyBulkStampColumn(window()->kind())).isEmpty());
        EXPECT_EQ(CheckSettledDocuments(c()), QStringList());
    }
}

// Each window's selection panel, in its layout: the captions in their rows and order, the required
// fields marked, the boxes a window holds without showing them, the prices' decimals in the grid.
TEST_F(PartyBulkWindowTest, EachWindowShowsItsOwnCaptionsInItsOwnRows)
{
    const QString discountRows = S("種　　類:|客戶名稱:|*紙　　類:|*基　　重:|銷貨日期:|紙　　名:|廠　　牌:|*尺        寸:|*%1:|*折扣:");
    struct Case {
        const char* window;
        QString captions;
        const char* hidden;   // a box the window holds but does not show; "" none
    } const cases[] = {
        {"frm整批令價調整作業", discountRows.arg(S("折前令價")), ""},
        {"frm整批張價調整作業1", discountRows.arg(S("折前張價")), ""},
        {"frm整批磅價調整作業", S("種類:|客戶名稱:|廠牌:|*紙類:|尺寸:|銷貨日期:|*磅價:|紙名:"), ""},
        {"frm整批磅價調整作業1", S("種　　類:|客戶名稱:|廠牌:|*紙類:|尺        寸:|銷貨日期:|*磅價:|紙名:"), ""},
        {"frm整批其它調整作業", S("種類:|客戶名稱:|廠牌:|*紙類:|尺寸:|銷貨日期:|*單價:|紙名:"), ""},
        {"frm整批其它調整作業1", S("種　　類:|客戶名稱:|廠牌:|*紙類:|尺        寸:|銷貨日期:|*單價:|紙名:"), ""},
        {"frm整批令價調整作業_厚紙", S("種類:|客戶名稱:|*紙　　類:|廠牌:|銷貨日期:|紙　　名:|*折扣:"), "cbo基重"},
        {"frm整批令價調整作業1_厚紙", S("種　　類:|客戶名稱:|*紙　　類:|廠　　牌:|銷貨日期:|紙　　名:|*折扣:"), "txt折扣前令價"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        openWindow(S(k.window));
        const QStringList captions = PanelCaptions(form);
        EXPECT_EQ(captions.join(S("|")), k.captions);
        EXPECT_EQ(RunButtonPlaces(form), S("(1) at the right of row 1, (2) at the right of row n, stamp in the toolbar"));
        const bool spaced = S(k.window).contains(S("1")) || S(k.window).contains(S("磅")) || S(k.window).contains(S("其它"));
        EXPECT_EQ(button("scmd篩選資料")->text(), spaced ? S("(1) 篩選資料") : S("(1)篩選資料"));
        EXPECT_EQ(button("scmd整批調整令價")->text(), spaced ? S("(2) 整批調整") : S("(2)整批調整"));
        if (*k.hidden) {
            QWidget* box = form->findChild<QWidget*>(S(k.hidden));
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->isVisible());
        }
        // The party windows show their prices to two decimals in either layout.
        const int priceCol = S(k.window).contains(S("其它")) ? 8 : 9;
        grid()->setTextRC(1, priceCol, S("12.5"));
        EXPECT_EQ(grid()->displayTextRC(1, priceCol), S("12.50"));
    }
}

// Every window of both families, party and product price lists, opens with the focus in its first
// field, the side: the first activation disables the window while it reads its lists, which takes
// the focus away.
TEST_F(PartyBulkWindowTest, EachWindowOpensAtItsSide)
{
    for (const char* name : {"frm整批令價調整作業", "frm整批張價調整作業1", "frm整批磅價調整作業", "frm整批其它調整作業1",
                             "frm整批令價調整作業_厚紙", "frm紙品整批令價調整作業", "frm紙品整批磅價調整作業1",
                             "frm紙品整批其它調整作業", "frm紙品整批令價調整作業1_厚紙"}) {
        SCOPED_TRACE(name);
        openWindow(S(name));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), S("cbo收付選擇"));
        ui::key(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(combo("cbo收付選擇")->currentText(), S("進貨"));
    }
}

// Tab (and Enter) runs through the selection fields to the grid; in the wide layouts the lookup
// buttons are no stops, and in every layout the grade and date buttons come after the grid.
TEST_F(PartyBulkWindowTest, TabRunsThroughTheFieldsInEachLayoutsOrder)
{
    const QString ream = S("cbo收付選擇|txt客戶廠商代號|%1txt紙類代號|%2cbo基重|txt日期(0)|txt日期(1)|%3cbo小類|cbo廠牌|cbo尺寸|txt折扣前%4價|txt折扣|"
                           "scmd篩選資料|scmd整批調整令價|fml明細%5");
    const QString wideTail = S("|scmd等級|cmd日期");
    struct Case {
        const char* window;
        QString order;
    } const cases[] = {
        {"frm整批令價調整作業", ream.arg(S("scmd客戶廠商代號|"), S("scmd紙類|"), QString(), S("令"), wideTail)},
        {"frm整批張價調整作業", ream.arg(S("scmd客戶廠商代號|"), S("scmd紙類|"), QString(), S("張"), wideTail)},
        {"frm整批磅價調整作業", S("cbo收付選擇|txt客戶廠商代號|scmd客戶廠商代號|cbo廠牌|txt紙類代號|scmd紙類|cbo尺寸|txt日期(0)|txt日期(1)|"
                                "txt每磅單價|cbo小類|scmd篩選資料|scmd整批調整令價|fml明細") + wideTail},
        {"frm整批令價調整作業1", ream.arg(QString(), QString(), QString(), S("令"), wideTail)},
        {"frm整批張價調整作業1", ream.arg(QString(), QString(), QString(), S("張"), wideTail)},
        {"frm整批令價調整作業_厚紙", S("cbo收付選擇|txt客戶廠商代號|scmd客戶廠商代號|txt紙類代號|scmd紙類|txt日期(0)|txt日期(1)|cbo小類|"
                                     "txt折扣|scmd篩選資料|scmd整批調整令價|cbo廠牌|fml明細") + wideTail},
        {"frm整批磅價調整作業1", S("cbo收付選擇|txt客戶廠商代號|cbo廠牌|txt紙類代號|cbo尺寸|txt日期(0)|txt日期(1)|txt每磅單價|cbo小類|"
                                 "scmd篩選資料|scmd整批調整令價|fml明細") + wideTail},
    };
    const auto named = [](QWidget* w) {
        while (w && w->objectName().isEmpty()) w = w->parentWidget();
        return w ? w->objectName() : QString();
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        openWindow(S(k.window));
        // The apply button takes part once a listing has enabled it.
        button("scmd整批調整令價")->setEnabled(true);
        ui::focus(combo("cbo收付選擇"));
        QStringList order{named(QApplication::focusWidget())};
        while (order.size() < 30 && order.back() != S("fml明細")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ui::settle();
            order << named(QApplication::focusWidget());
        }
        // After the grid: the selection panel's stops that follow it in the chain.
        QWidget* grid = form->findChild<QWidget*>(S("fml明細"));
        QWidget* panel = form->findChild<QWidget*>(S("pic基本資料"));
        for (QWidget* w = grid->nextInFocusChain(); w && w != grid && order.size() < 40; w = w->nextInFocusChain()) {
            if (!panel->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible()) continue;
            if (named(w) == S("cbo收付選擇")) break;
            order << named(w);
        }
        EXPECT_EQ(order.join(S("|")), k.order);
    }
}

// A listing that finds nothing after one that found rows: the count reads 0 again, but the
// other-unit windows keep the last count; the apply controls keep their state (the name fragment
// withdraws no listing).
TEST_F(PartyBulkWindowTest, AListingThatFindsNothingCountsNoRows)
{
    seedOtherFamilies();
    const struct {
        const char* name;
        const char* priceBox;   // none: the ream criteria
        const char* countAfter;
    } cases[] = {{"frm整批令價調整作業", nullptr, "0"},
                 {"frm整批磅價調整作業1", "txt每磅單價", "0"},
                 {"frm整批其它調整作業", "txt單價", "1"},
                 {"frm整批其它調整作業1", "txt單價", "1"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        openWindow(S(k.name));
        enter("txt紙類代號", S("A01"));
        if (k.priceBox)
            ui::retype(edit(k.priceBox), S("3"));
        else
            fillReamCriteria(S("130"), S("100"));
        ui::click(button("scmd篩選資料"));
        ASSERT_EQ(window()->LoadedRowCount(), 1);
        EXPECT_EQ(label("StatusBar1_2")->text(), S("1"));
        combo("cbo小類")->setEditText(S("不存在"));
        rec.clear();
        ui::click(button("scmd篩選資料"));
        EXPECT_EQ(rec.lastText(), S("查無任何符合資料!"));
        EXPECT_EQ(window()->LoadedRowCount(), 0);
        EXPECT_EQ(label("StatusBar1_2")->text(), S(k.countAfter));
        EXPECT_TRUE(button("scmd整批調整令價")->isEnabled());
        rec.clear();
        ui::click(button("scmd整批調整令價"));
        EXPECT_EQ(rec.lastText(), S("無任何資料!"));
        EXPECT_EQ(ReadSystemStamp(c(), pricing::PartyBulkStampColumn(window()->kind())), QString());
    }
}

// The selection lists take what is typed as typed, in either layout: no item of the list completes
// the typing and Enter adds none to the list, so a size of one number lists the sizes of that number and none, not the listed size
// that begins with it.
TEST_F(PartyBulkWindowTest, TheSelectionListsKeepWhatIsTypedAsTyped)
{
    seedOtherFamilies();
    addBrand(c(), S("2"), S("AB紙"));
    addPhrase(c(), S("19-001"), S("19-小類"), S("K2"));
    addProduct(c(), S("O2"), {{"紙品名稱", S("雪銅")}, {"廠牌", S("正隆")}, {"類別", S("銅版")}, {"計價單位", S("支")},
                              {"長", 0.0}, {"寬", 31.0}, {"基重", 150.0}});
    const std::pair<const char*, const char*> typed[] = {{"cbo廠牌", "A"}, {"cbo尺寸", "31"}, {"cbo基重", "15"}, {"cbo小類", "K"}};
    for (const char* name : {"frm整批其它調整作業", "frm整批其它調整作業1", "frm整批令價調整作業1", "frm整批磅價調整作業1",
                             "frm整批令價調整作業1_厚紙"}) {
        SCOPED_TRACE(name);
        openWindow(S(name));
        for (const auto& [box, text] : typed) {
            QComboBox* list = form->findChild<QComboBox*>(S(box));
            if (!list || !list->isVisible()) continue;
            const int items = list->count();
            ASSERT_GT(items, 0) << box;
            ui::retype(list, S(text));
            EXPECT_EQ(list->currentText(), S(text)) << box;
            // Enter moves on and adds nothing to the list.
            ui::key(list, Qt::Key_Return);
            EXPECT_EQ(list->count(), items) << box;
            EXPECT_EQ(list->currentText(), S(text)) << box;
        }
        if (S(name).startsWith(S("frm整批其它"))) {
            enter("txt紙類代號", S("A01"));
            ui::retype(combo("cbo廠牌"), QString());
            ui::retype(combo("cbo小類"), QString());
            ui::retype(combo("cbo尺寸"), S("31"));
            ui::retype(edit("txt單價"), S("6"));
            ui::click(button("scmd篩選資料"));
            ASSERT_EQ(window()->LoadedRowCount(), 1);
            EXPECT_EQ(cell(1, 1), S("O2"));
        }
    }
}

// The window shell as a user meets it in the ream window: the stamp "-" with none stored, the keys
// the date, price and discount boxes take and their lengths, a date padded when left, the date
// button's month (February of a leap year), which boxes withdraw a listing when typed into, and Esc
// closing a filled window without writing anything.
TEST_F(PartyBulkWindowTest, TheShellsStampKeysDatesResetsAndEsc)
{
    ScopedToday today{QDate(2012, 2, 10)};
    openWindow(S("frm整批令價調整作業"));
    EXPECT_EQ(label("lbl上次調整日期")->text(), S("-"));   // no stamp row
    WriteSystemStamp(c(), S("整批令價調整時間"), S(" "));
    openWindow(S("frm整批令價調整作業"));
    EXPECT_EQ(label("lbl上次調整日期")->text(), S("-"));   // an empty stamp

    ui::click(button("cmd日期"));
    EXPECT_EQ(edit("txt日期(0)")->text(), S("1010201"));
    EXPECT_EQ(edit("txt日期(1)")->text(), S("1010229"));
    const struct {
        const char *box, *typed, *shown;
        bool leave = false;
    } keys[] = {
        {"txt日期(0)", "1a0-1", "10-1"},         {"txt日期(0)", "991101", "0991101", true}, {"txt日期(0)", "99111", "99111", true},
        {"txt日期(1)", "1010229", "1010229", true}, {"txt折扣前令價", "1a2.5-x", "12.5-"}, {"txt折扣前令價", "123456789", "12345678"},
        {"txt折扣", "9b5.5", "95.5"},             {"txt折扣", "1234567", "123456"},
    };
    for (const auto& k : keys) {
        ui::retype(edit(k.box), S(k.typed));
        if (k.leave) ui::key(edit(k.box), Qt::Key_Tab);
        EXPECT_EQ(edit(k.box)->text(), S(k.shown)) << k.box << " " << k.typed;
    }

    // One character typed into a box after a listing: the brand, weight, size and price withdraw it,
    // the paper name, the dates and the discount leave it.
    const struct {
        const char* box;
        bool withdraws;
    } boxes[] = {{"cbo廠牌", true}, {"cbo基重", true}, {"cbo尺寸", true}, {"txt折扣前令價", true},
                 {"cbo小類", false}, {"txt日期(0)", false}, {"txt日期(1)", false}, {"txt折扣", false}};
    for (const auto& k : boxes) {
        SCOPED_TRACE(k.box);
        fillReamCriteria(S("130"), S("100"));
        for (const char* d : {"txt日期(0)", "txt日期(1)"}) edit(d)->clear();
        for (const char* b : {"cbo廠牌", "cbo小類"}) combo(b)->setEditText(QString());
        ui::click(button("scmd篩選資料"));
        ASSERT_GT(window()->LoadedRowCount(), 0);
        ASSERT_TRUE(button("scmd整批調整令價")->isEnabled());
        QWidget* box = QString::fromUtf8(k.box).startsWith(S("cbo")) ? static_cast<QWidget*>(combo(k.box)) : edit(k.box);
        ui::focus(box);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_1);
        ui::settle();
        EXPECT_EQ(cell(1, 1).isEmpty(), k.withdraws);
        EXPECT_EQ(button("scmd整批調整令價")->isEnabled(), !k.withdraws);
        EXPECT_EQ(tool("save")->isEnabled(), !k.withdraws);
    }

    fillReamCriteria(S("130"), S("100"));
    ui::click(button("scmd篩選資料"));
    ASSERT_GT(window()->LoadedRowCount(), 0);
    const QString before = test::DumpDatabase(c());
    QPointer<QWidget> shown = form.data();
    ui::key(edit("txt折扣"), Qt::Key_Escape);
    ui::settle();
    EXPECT_TRUE(shown.isNull() || !shown->isVisible()) << "Esc closes";
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// Enter in the party box takes a whole code, short name or index code (the lowest code of several
// rows), the blanks around it aside, and shows the stored code; anything else asks the side's lookup
// with the typed text, whose choice fills box and name and whose Esc empties both. Letters are
// upper-cased as typed. An empty paper type asks its lookup on the whole list.
TEST_F(PartyBulkWindowTest, EnterInThePartyBoxResolvesAWholeEntryElseAsksTheLookup)
{
    c().exec(S("UPDATE 客戶資料 SET 索引簡碼 = 'JS' WHERE 客戶代號 = 'C1'"));
    addCustomer(c(), S("C3"), S("C2"));     // its short name is another's code
    addCustomer(c(), S("C4"), S("乙商"));   // the short name of C2 as well
    openWindow(S("frm整批令價調整作業"));
    const struct {
        const char* side;
        const char* typed;
        const char* lookup;   // the lookup asked, nullptr none
        QStringList answer;   // its choice, none: Esc
        const char *box, *name;
    } cases[] = {
        {"銷貨", "c1", nullptr, {}, "C1", "甲商"},
        {"銷貨", " js ", nullptr, {}, "C1", "甲商"},
        {"銷貨", "乙商", nullptr, {}, "C2", "乙商"},
        {"銷貨", "C2", nullptr, {}, "C2", "乙商"},
        {"銷貨", "C", "frm客戶輔助視窗", {S("C4"), S("乙商")}, "C4", "乙商"},
        {"銷貨", "XYZ", "frm客戶輔助視窗", {}, "", ""},
        {"銷貨", "", "frm客戶輔助視窗", {}, "", ""},
        {"進貨", "v1", nullptr, {}, "V1", ""},
        {"進貨", "C1", "frm廠商輔助視窗", {}, "", ""},
    };
    const QString vendorName = c().scalar(S("SELECT 廠商簡稱 FROM 廠商資料 WHERE 廠商代號 = 'V1'")).toString().trimmed();
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.side) + " [" + k.typed + "]");
        QComboBox* side = combo("cbo收付選擇");
        if (side->currentText() != S(k.side)) {
            side->setFocus();
            ui::key(side, side->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(side->currentText(), S(k.side));
        if (S(k.typed).toLatin1() == QByteArray(k.typed))
            ui::retype(edit("txt客戶廠商代號"), S(k.typed));
        else
            edit("txt客戶廠商代號")->setText(S(k.typed));   // Chinese comes from the input method
        EXPECT_EQ(edit("txt客戶廠商代號")->text(), UpperAscii(S(k.typed)));
        QString asked = S("none"), key = S("unset");
        if (k.lookup)
            ui::whenModal([&](QWidget* w) {
                asked = w->objectName();
                key = test::lookupKey(w);
                test::answerLookup(w, k.answer);
            });
        ui::key(edit("txt客戶廠商代號"), Qt::Key_Return);
        if (k.lookup) {
            EXPECT_EQ(asked, S(k.lookup));
            EXPECT_EQ(key, UpperAscii(S(k.typed)).trimmed());
        }
        EXPECT_EQ(edit("txt客戶廠商代號")->text(), S(k.box));
        EXPECT_EQ(label("lbl客戶廠商簡稱")->text(), QString::fromUtf8(k.name).isEmpty() && S(k.box) == S("V1") ? vendorName : S(k.name));
    }
    ui::dropPendingModals();

    QString asked, key = S("unset");
    ui::whenModal([&](QWidget* w) {
        asked = w->objectName();
        key = test::lookupKey(w);
        test::answerLookup(w, {});
    });
    ui::retype(edit("txt紙類代號"), QString());
    ui::key(edit("txt紙類代號"), Qt::Key_Return);
    EXPECT_EQ(asked, S("frm紙類輔助視窗"));
    EXPECT_EQ(key, QString());
}

// The grid takes nothing before a listing; after it only its price columns take keys, and those
// numeric ones: an edited price before discount or discount recomputes the row's net price to the
// cent, an edited net price stands alone, other columns keep their text.
TEST_F(PartyBulkWindowTest, TheGridTakesPricesOnlyAndRecomputesTheNetPrice)
{
    openWindow(S("frm整批令價調整作業"));
    enterCell(grid(), 1, 9, S("5"));
    EXPECT_EQ(cell(1, 9), QString()) << "nothing listed yet";
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    fillReamCriteria(S("1234.3"), S("92"));
    ui::click(button("scmd篩選資料"));
    ASSERT_GT(window()->LoadedRowCount(), 0);
    const QString code = cell(1, 1), name = cell(1, 2);
    EXPECT_EQ(cell(1, 11), S("1135.56"));
    const struct {
        int col;
        const char* typed;
        const char *list, *discount, *net;
    } cases[] = {
        {1, "9", "1234.3", "92", "1135.56"},   // the product code takes no key; listed prices as numbers
        {2, "X", "1234.3", "92", "1135.56"},
        {10, "87a.5", "1234.3", "87.50", "1080.01"},   // 1080.0125
        {9, "12.5", "12.50", "87.50", "10.94"},
        {10, "92", "12.50", "92.00", "11.5"},
        {11, "1500", "12.50", "92.00", "1500.00"},
        {10, "80", "12.50", "80.00", "10"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.typed) + " in column " + std::to_string(k.col));
        rec.clear();
        enterCell(grid(), 1, k.col, S(k.typed));
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        EXPECT_EQ(cell(1, 1), code);
        EXPECT_EQ(cell(1, 2), name);
        EXPECT_EQ(cell(1, 9), S(k.list));
        EXPECT_EQ(cell(1, 10), S(k.discount));
        EXPECT_EQ(cell(1, 11), S(k.net));
    }
}

// The other-unit window's price column takes digits, a minus and a point only, shown to the cent;
// the other columns take no key.
TEST_F(PartyBulkWindowTest, TheOtherUnitPriceColumnTakesNumbersOnly)
{
    seedOtherFamilies();
    openWindow(S("frm整批其它調整作業1"));
    enter("txt紙類代號", S("A01"));
    ui::retype(edit("txt單價"), S("6"));
    ui::click(button("scmd篩選資料"));
    ASSERT_EQ(window()->LoadedRowCount(), 1);
    const QString brand = cell(1, 3);
    const struct {
        int col;
        const char *typed, *price;
    } cases[] = {{8, "12a", "12.00"}, {8, "-3", "-3.00"}, {3, "9x", "-3.00"}, {1, "Z", "-3.00"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.typed) + " in column " + std::to_string(k.col));
        enterCell(grid(), 1, k.col, S(k.typed));
        EXPECT_EQ(cell(1, 8), S(k.price));
        EXPECT_EQ(cell(1, 3), brand);
        EXPECT_EQ(cell(1, 1), S("O1"));
    }
}

// An empty brand and name match every brand and name there is: the other-unit window leaves out a
// product stored without a brand or without a name, which the ream window lists.
TEST_F(PartyBulkWindowTest, TheOtherUnitWindowListsOnlyProductsWithABrandAndAName)
{
    seedOtherFamilies();
    addProduct(c(), S("O2"), {{"紙品名稱", S("雪銅")}, {"類別", S("銅版")}, {"計價單位", S("支")}, {"銷貨牌價", 40.0}});
    addProduct(c(), S("O3"), {{"廠牌", S("正隆")}, {"類別", S("銅版")}, {"計價單位", S("支")}, {"銷貨牌價", 40.0}});
    addProduct(c(), S("R9"), {{"紙品名稱", S("雪銅")}, {"類別", S("銅版")}, {"計價單位", S("令")}, {"長", 31.0}, {"寬", 43.0},
                              {"基重", 150.0}, {"折扣前銷貨牌價", 900.0}, {"銷貨牌價折扣", 100.0}, {"銷貨牌價", 900.0}});
    for (const char* name : {"frm整批其它調整作業", "frm整批其它調整作業1"}) {
        SCOPED_TRACE(name);
        openWindow(S(name));
        enter("txt紙類代號", S("A01"));
        ui::retype(edit("txt單價"), S("6"));
        ui::click(button("scmd篩選資料"));
        ASSERT_EQ(window()->LoadedRowCount(), 1);
        EXPECT_EQ(cell(1, 1), S("O1"));
    }
    openWindow(S("frm整批令價調整作業"));
    fillReamCriteria(S("1000"), S("100"));
    ui::click(button("scmd篩選資料"));
    QStringList listed;
    for (int r = 1; r <= int(window()->LoadedRowCount()); ++r) listed << cell(r, 1);
    EXPECT_TRUE(listed.contains(S("R9"))) << listed.join(S(",")).toStdString();
}

TEST_F(PartyBulkWindowTest, TheVendorSideHidesTheGradeAndRepricesIntakeLines)
{
    openWindow(S("frm整批張價調整作業"));
    EXPECT_EQ(form->windowTitle(), S("整批張價調整"));
    enter("txt客戶廠商代號", S("C1"));
    EXPECT_EQ(label("lbl客戶廠商簡稱")->text(), S("甲商"));
    combo("cbo收付選擇")->setFocus();
    ui::key(combo("cbo收付選擇"), Qt::Key_Down);
    EXPECT_EQ(combo("cbo收付選擇")->currentText(), S("進貨"));
    EXPECT_FALSE(button("scmd等級")->isVisible());
    EXPECT_EQ(label("lbl客戶廠商")->text(), S("廠商名稱:"));
    EXPECT_EQ(label("lbl日期")->text(), S("採購日期:"));
    EXPECT_EQ(edit("txt客戶廠商代號")->text(), QString());
    EXPECT_EQ(label("lbl客戶廠商簡稱")->text(), QString());

    // The 令 window on the vendor side: the date button fills this month, which holds no purchase.
    openWindow(S("frm整批令價調整作業"));
    ui::key(combo("cbo收付選擇"), Qt::Key_Down);
    ui::click(button("cmd日期"));
    EXPECT_TRUE(edit("txt日期(0)")->text().endsWith(S("01")));
    EXPECT_EQ(edit("txt日期(1)")->text().size(), 7);
    ui::retype(edit("txt日期(0)"), S("1121101"));
    ui::retype(edit("txt日期(1)"), S("1121130"));
    fillReamCriteria(S("110"), S("100"));
    ui::click(button("scmd篩選資料"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(linePrice("I1", 1), 110);
    EXPECT_DOUBLE_EQ(linePrice("I1", 2), 110);
    EXPECT_DOUBLE_EQ(linePrice("B1", 1), 100);
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 總計 FROM 進料入庫資料 WHERE 入庫單號 = 'I1'")).toDouble(), 220);
    EXPECT_EQ(CheckSettledDocuments(c()), QStringList());
}

TEST_F(PartyBulkWindowTest, TheGradePickerRestrictsTheCustomersOfItsWindow)
{
    openWindow(S("frm整批令價調整作業"));
    // Cancel leaves the grade; 確定 writes the trimmed text into this window.
    ui::whenModal([](QWidget* w) { ui::click(ui::find<QPushButton>(w, S("scmd取消"))); });
    ui::click(button("scmd等級"));
    EXPECT_EQ(combo("cbo等級")->currentText(), QString());
    QStringList listed;
    ui::whenModal([&listed](QWidget* w) {
        auto* box = ui::find<QComboBox>(w, S("cbo等級"));
        for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
        box->setEditText(S(" A "));
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    });
    ui::click(button("scmd等級"));
    EXPECT_EQ(listed, (QStringList{S("A"), S("B")}));
    EXPECT_EQ(combo("cbo等級")->currentText(), S("A"));
    fillReamCriteria(S("200"), S("100"));
    ui::retype(edit("txt日期(1)"), S("1121130"));
    ui::click(button("scmd篩選資料"));
    ui::click(button("scmd整批調整令價"));
    EXPECT_DOUBLE_EQ(linePrice("B1", 1), 200);
    EXPECT_DOUBLE_EQ(linePrice("B2", 1), 100);   // grade B
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 折扣後令價 FROM 客戶牌價明細_令 WHERE 客戶代號 = 'C2'")).toDouble(), 100);
}

// One picker serves every price-list window in both layouts: the grade goes into the window whose
// button opened it, also while another price-list window stands open beside it.
TEST_F(PartyBulkWindowTest, TheGradePickerWritesIntoTheWindowThatOpenedIt)
{
    const auto pickGrade = [](QWidget* window, const char* grade) {
        ui::whenModal([grade](QWidget* w) {
            EXPECT_EQ(w->objectName(), S("frm等級"));
            ui::find<QComboBox>(w, S("cbo等級"))->setEditText(S(grade));
            ui::click(ui::find<QPushButton>(w, S("scmd確定")));
        });
        ui::click(ui::find<QPushButton>(window, S("scmd等級")));
        ui::settle();
    };
    for (const char* name : {"frm整批磅價調整作業", "frm整批令價調整作業", "frm整批張價調整作業", "frm整批其它調整作業", "frm整批令價調整作業_厚紙",
                             "frm整批磅價調整作業1", "frm整批令價調整作業1", "frm整批張價調整作業1", "frm整批其它調整作業1",
                             "frm整批令價調整作業1_厚紙"}) {
        SCOPED_TRACE(name);
        openWindow(S(name));
        pickGrade(form, "B");
        EXPECT_EQ(combo("cbo等級")->currentText(), S("B"));
    }
    openWindow(S("frm整批令價調整作業"));
    std::unique_ptr<QWidget> beside(createForm(S("frm整批張價調整作業")));
    beside->show();
    ui::settle();
    pickGrade(form, "A");
    EXPECT_EQ(combo("cbo等級")->currentText(), S("A"));
    EXPECT_EQ(ui::find<QComboBox>(beside.get(), S("cbo等級"))->currentText(), QString());
    pickGrade(beside.get(), "B");
    EXPECT_EQ(ui::find<QComboBox>(beside.get(), S("cbo等級"))->currentText(), S("B"));
    EXPECT_EQ(combo("cbo等級")->currentText(), S("A"));
}

TEST_F(PartyBulkWindowTest, GridEntriesTooLongAreRefusedAndATypedZeroKeepsTheProductsOwnPrice)
{
    // A product sized in 台尺 listed with the typed price 0 keeps its own price.
    addProduct(c(), S("R5"), {{"紙品名稱", S("雪銅")}, {"類別", S("銅版")}, {"計價單位", S("令")},
                              {"長", 2.6}, {"寬", 3.6}, {"基重", 150.0}, {"規格單位", S("台尺")},
                              {"折扣前銷貨牌價", 900.0}, {"銷貨牌價折扣", 100.0}, {"銷貨牌價", 900.0}});
    openWindow(S("frm整批令價調整作業"));
    enter("txt紙類代號", S("A01"));
    ui::retype(combo("cbo基重"), S("150"));
    ui::retype(combo("cbo尺寸"), S("2.6*3.6"));
    ui::retype(edit("txt折扣前令價"), S("0"));
    ui::retype(edit("txt折扣"), S("95"));
    ui::retype(edit("txt日期(0)"), S("991101"));
    ui::click(button("scmd篩選資料"));
    EXPECT_EQ(edit("txt日期(0)")->text(), S("0991101"));
    ASSERT_EQ(window()->LoadedRowCount(), 1);   // without a brand, listed: an empty brand filters nothing
    EXPECT_EQ(cell(1, 9), S("900"));
    EXPECT_EQ(cell(1, 11), S("855"));

    struct Case {
        int col;
        const char* typed;
        const char* message;   // "" accepted
        const char* after;
        const char* net;
    } const cases[] = {
        {9, "12345678901", "最多只可輸入10個字元!", "900", "855"},   // refused, not cut to 1234567890
        {9, "1234567890", "", "1234567890.00", "1172839495.5"},   // ten bytes typed: taken whole
        {10, "1234567", "最多只可輸入6個字元!", "95", "1172839495.5"},
        {10, "80", "", "80.00", "987654312"},
        {11, "99999999999", "最多只可輸入10個字元!", "987654312", "987654312"},
        // 1234.5 x 90 / 100 is held as 1111.04999999999995: the net price is the decimal one's.
        {10, "90", "", "90.00", "1111111101"},
        {9, "1234.5", "", "1234.50", "1111.05"},
        {10, "85", "", "85.00", "1049.33"},
    };
    for (const Case& k : cases) {
        rec.clear();
        enterCell(grid(), 1, k.col, S(k.typed));
        EXPECT_EQ(rec.lastText(), S(k.message)) << k.typed;
        EXPECT_EQ(cell(1, k.col), S(k.after)) << k.typed;
        EXPECT_EQ(cell(1, 11), S(k.net)) << k.typed;
    }
}

// The pound and other-unit lists refuse a long price the same way: the length is the typed text's,
// the cell and the ream price worked from it stay as they were.
TEST_F(PartyBulkWindowTest, APoundOrOtherUnitPriceTooLongIsRefused)
{
    seedOtherFamilies();
    struct Case {
        const char* window;
        const char* priceBox;
        int col;
        const char* typed;
        const char* message;   // "" accepted
        const char* after;       // nullptr: as it was
        const char* reamPrice;   // column 9 of the pound windows; "" none; nullptr: as it was
    } const cases[] = {
        {"frm整批磅價調整作業1", "txt每磅單價", 8, "123456789012", "最多只可輸入10個字元!", nullptr, nullptr},
        {"frm整批磅價調整作業", "txt每磅單價", 8, "12345678.9", "", "12345678.90", "246913578"},   // x 令重 20
        {"frm整批磅價調整作業1", "txt每磅單價", 9, "12345678901", "最多只可輸入10個字元!", nullptr, nullptr},
        {"frm整批其它調整作業1", "txt單價", 8, "123456789.5", "最多只可輸入10個字元!", nullptr, nullptr},
        {"frm整批其它調整作業", "txt單價", 8, "12345678.9", "", "12345678.90", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        openWindow(S(k.window));
        enter("txt紙類代號", S("A01"));
        ui::retype(edit(k.priceBox), S("2"));
        ui::click(button("scmd篩選資料"));
        ASSERT_EQ(window()->LoadedRowCount(), 1);
        const QString before = cell(1, k.col), reamBefore = cell(1, 9);
        rec.clear();
        enterCell(grid(), 1, k.col, S(k.typed));
        EXPECT_EQ(rec.lastText(), S(k.message)) << k.typed;
        EXPECT_EQ(cell(1, k.col), k.after ? S(k.after) : before) << k.typed;
        if (!k.reamPrice) EXPECT_EQ(cell(1, 9), reamBefore) << k.typed;
        else if (*k.reamPrice) EXPECT_EQ(cell(1, 9), S(k.reamPrice)) << k.typed;
    }
}

TEST_F(PartyBulkWindowTest, AFailedApplyReportsItAndLeavesListsLinesAndStampAsTheyWere)
{
    WriteSystemStamp(c(), S("整批令價調整時間"), S("2023/11/01 08:00:00"));
    const QString before = test::DumpDatabase(c());
    pricing::DocumentSettlers failing = RealSettlers();
    failing.billing = [](db::Connection&, const std::set<QString>&) { throw std::runtime_error("磁碟已滿"); };
    delete form.data();
    open(new frm紙品整批令價調整作業(pricing::BulkKind::Ream, false, failing));
    ui::settle();
    fillReamCriteria(S("130"), S("100"));
    ui::retype(edit("txt日期(1)"), S("1121130"));
    ui::click(button("scmd篩選資料"));
    ui::click(button("scmd整批調整令價"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_TRUE(rec.lastText().contains(S("磁碟已滿")));
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(label("lbl上次調整日期")->text(), S("2023/11/01 08:00:00"));
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(ui::find<QFrame>(form, S("spn進度"))->isVisible());
    EXPECT_TRUE(button("scmd整批調整令價")->isEnabled());   // the grid stays and may be applied again
}

TEST_F(PartyBulkWindowTest, TheChooserChecksTheFeatureAndChoosesTheLayoutByTheScreen)
{
    struct Case {
        const char* features;
        int width;
        const char* button;
        const char* opened;   // "" refused
    } const cases[] = {
        {"", 1023, "scmd整批磅價調整", "frm整批磅價調整作業"},   // an empty string admits every family
        {"", 1024, "scmd整批其它調整", "frm整批其它調整作業1"},
        {"1", 1023, "scmd整批磅價調整", "frm整批磅價調整作業"},
        {"1", 1024, "scmd整批其它調整", "frm整批其它調整作業1"},
        {"0", 1280, "scmd整批磅價調整", ""},
        {"0", 1280, "scmd整批其它調整", ""},
        {"0", 1280, "scmd整批令價調整", ""},
        {"0", 1280, "scmd整批張價調整", ""},
        {"1011", 800, "scmd整批令價調整", ""},
        {"1011", 800, "scmd整批張價調整", "frm整批張價調整作業"},
        {"1011", 1024, "scmd整批其它調整", "frm整批其它調整作業1"},
        {"11", 1024, "scmd整批張價調整", "frm整批張價調整作業1"},
        {"11", 1000, "scmd整批令價調整", "frm整批令價調整作業"},
    };
    open(static_cast<QDialog*>(createForm(S("frm整批調整"))));
    EXPECT_EQ(form->windowTitle(), S("單價調整"));
    EXPECT_EQ(form->findChild<QPushButton*>(S("scmd厚紙整批調整")), nullptr);
    for (const Case& k : cases) {
        EditLogin([&](LoginSettings& s) { featureStringIn(s, PermissionModule::績效) = S(k.features); });
        screen::SetWidthFunction([w = k.width] { return w; });
        QString opened;
        rec.clear();
        if (*k.opened)
            ui::whenModal([&](QWidget* w) {
                opened = w->objectName();
                ui::key(w, Qt::Key_Escape);
            });
        ui::click(ui::find<QPushButton>(form, S(k.button)));
        EXPECT_EQ(opened, S(k.opened)) << k.features << " " << k.button;
        EXPECT_EQ(rec.lastText(), *k.opened ? QString() : S("你的權限無法使用該項功能!")) << k.features << " " << k.button;
        if (!*k.opened) {
            EXPECT_EQ(rec.lastTitle(), S("訊息"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        }
    }
    // The family's window already open on its own comes to the front; the chooser closes.
    screen::SetWidthFunction([] { return 800; });
    EditLogin([](LoginSettings& s) { featureStringIn(s, PermissionModule::績效) = S("1111"); });
    QWidget* own = ShowNamedForm(S("frm整批令價調整作業"), nullptr);
    ASSERT_NE(own, nullptr);
    ui::settle();
    ui::click(ui::find<QPushButton>(form, S("scmd整批令價調整")));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(own->isVisible());
    delete own;
}

// The heavy-paper window's 厚紙價格設定 opens the category price window over itself, on its first
// category; one already open from the main window comes to the front and is not opened twice.
TEST_F(PartyBulkWindowTest, TheHeavyPaperPriceButtonOpensTheCategoryPricesOnce)
{
    if (!hasForm(S("frm紙類價格設定"))) registerProductForms();
    c().exec(S("INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 不調整) VALUES ('A01', 1, '31*43', 150, 2000, '')"));
    openWindow(S("frm整批令價調整作業_厚紙"));
    EXPECT_EQ(edit("txt折扣")->text(), S("100"));
    const auto countOpen = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == S("frm紙類價格設定") && w->isVisible()) ++n;
        return n;
    };
    QString shown;
    int openMeanwhile = -1;
    ui::whenModal([&](QWidget* w) {
        // The window takes its first category once it is first activated.
        QLineEdit* code = ui::find<QLineEdit>(w, S("txt代號"));
        QTest::qWaitFor([code] { return !code->text().isEmpty(); }, 2000);
        shown = w->objectName() + S(" ") + code->text();
        openMeanwhile = countOpen();
        w->close();
    });
    ui::click(button("scmd紙類價格設定"));
    ui::settle();
    EXPECT_EQ(shown, S("frm紙類價格設定 A01"));
    EXPECT_EQ(openMeanwhile, 1);

    QWidget* own = ShowNamedForm(S("frm紙類價格設定"), nullptr);
    ASSERT_NE(own, nullptr);
    ui::settle();
    bool modal = false;
    ui::whenModal(
        [&](QWidget* w) {
            modal = true;
            w->close();
        },
        1500);
    ui::click(button("scmd紙類價格設定"));
    ui::settle();
    EXPECT_FALSE(modal);
    EXPECT_EQ(countOpen(), 1);
    EXPECT_TRUE(own->isVisible());
    delete own;
    ui::dropPendingModals();
}

// Pictures only (ZELVORA_SHOTS_DIR, --gtest_also_run_disabled_tests): nothing is asserted.
TEST_F(PartyBulkWindowTest, DISABLED_ScreenShots)
{
    const QString dir = qEnvironmentVariable("ZELVORA_SHOTS_DIR");
    seedOtherFamilies();
    for (int width : {1024, 1366})
        for (const char* base : {"frm整批磅價調整作業", "frm整批令價調整作業", "frm整批張價調整作業", "frm整批其它調整作業",
                                 "frm整批令價調整作業_厚紙"})
            for (bool wide : {false, true}) {
                screen::SetWidthFunction([width] { return width; });
                QString name = S(base);
                if (wide) name.contains(S("_厚紙")) ? name.insert(name.indexOf(S("_厚紙")), S("1")) : name.append(S("1"));
                openWindow(name);
                enter("txt紙類代號", S("A01"));
                for (const char* box : {"cbo基重", "cbo尺寸"})
                    if (auto* b = form->findChild<QComboBox*>(S(box)); b && b->isVisible()) ui::retype(b, S(box) == S("cbo基重") ? S("150") : S("31*43"));
                for (const char* box : {"txt每磅單價", "txt單價", "txt折扣前令價", "txt折扣前張價", "txt折扣"})
                    if (auto* b = form->findChild<QLineEdit*>(S(box)); b && b->isVisible()) ui::retype(b, S("100"));
                ui::click(button("scmd篩選資料"));
                rec.clear();
                if (!dir.isEmpty()) form->grab().save(QDir(dir).filePath(S("%1-%2.png").arg(name).arg(width)));
            }
}

} // namespace

// The paper-type button asks its lookup with what the box holds and hands back the code chosen in
// the box, selected whole so that typing replaces it, in every party window and layout (also where
// the button takes no focus); the party button asks on the whole list and goes on to the brand.
TEST_F(PartyBulkWindowTest, TheLookupButtonsHandBackTheChoiceWhereTheClerkGoesOn)
{
    // Clicks the lookup button, answers its lookup with `row`; the key it was asked with.
    const auto choose = [&](const char* lookupButton, const QStringList& row) {
        QString key = S("unset");
        ui::whenModal([&](QWidget* w) {
            key = test::lookupKey(w);
            test::answerLookup(w, row);
        });
        ui::click(button(lookupButton));
        form->activateWindow();
        ui::settle();
        return key;
    };
    for (const char* name : {"frm整批令價調整作業", "frm整批張價調整作業", "frm整批磅價調整作業", "frm整批令價調整作業_厚紙",
                             "frm整批令價調整作業1", "frm整批張價調整作業1", "frm整批磅價調整作業1", "frm整批令價調整作業1_厚紙"}) {
        SCOPED_TRACE(name);
        openWindow(S(name));
        ui::retype(edit("txt紙類代號"), S("A0"));
        EXPECT_EQ(choose("scmd紙類", {S("A01"), S("銅版")}), S("A0"));
        EXPECT_EQ(edit("txt紙類代號")->text(), S("A01"));
        EXPECT_EQ(label("lbl紙類")->text(), S("銅版"));
        EXPECT_EQ(form->focusWidget(), edit("txt紙類代號"));
        EXPECT_EQ(edit("txt紙類代號")->selectedText(), S("A01"));

        ui::retype(edit("txt客戶廠商代號"), S("C"));
        EXPECT_EQ(choose("scmd客戶廠商代號", {S("C1"), S("甲商")}), QString());
        EXPECT_EQ(edit("txt客戶廠商代號")->text(), S("C1"));
        EXPECT_EQ(label("lbl客戶廠商簡稱")->text(), S("甲商"));
        EXPECT_EQ(form->focusWidget(), combo("cbo廠牌"));
    }
}

// A party stored without a code matched by its short name resolves nothing: the lookup is asked
// with the text, and left without a choice both the box and the name end empty.
TEST_F(PartyBulkWindowTest, APartyStoredWithoutACodeIsAskedForInTheLookup)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶, 廠商) VALUES ('', '無代號', 1, 0)"));
    openWindow(S("frm整批令價調整作業"));
    edit("txt客戶廠商代號")->setText(S("無代號"));
    QString asked, key;
    ui::whenModal([&](QWidget* w) {
        asked = w->objectName();
        key = test::lookupKey(w);
        test::answerLookup(w, {});
    });
    ui::key(edit("txt客戶廠商代號"), Qt::Key_Return);
    ui::dropPendingModals();
    EXPECT_EQ(asked, S("frm客戶輔助視窗"));
    EXPECT_EQ(key, S("無代號"));
    EXPECT_EQ(edit("txt客戶廠商代號")->text(), QString());
    EXPECT_EQ(label("lbl客戶廠商簡稱")->text(), QString());
}
