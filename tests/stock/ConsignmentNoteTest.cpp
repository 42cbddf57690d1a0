// The six delivery notes of consignment outbound documents: each by its name, its paper and
// margins, one note per document, and the texts its boxes print.
#include "ConsignmentTestSupport.h"
#include "ReportCapture.h"
#include "common/core/globals.h"
#include "report/LayoutRegistry.h"
#include "stock/Forms.h"
#include "stock/rpt送貨單_寄庫出庫_xp.h"
#include "EditLogin.h"

namespace {

class ConsignmentNoteTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        cs::prepare(c());
        if (!report::createLayout(S("rpt送貨單_寄庫出庫"))) registerStockForms();
        EditLogin([](LoginSettings& s) { s.company.name = S("大華紙業"); });
        c().exec(S("UPDATE 紙品資料 SET 絲向 = '直絲', 每束張數 = 250 WHERE 紙品代號 = 'P01'"));
        c().exec(S("UPDATE 寄庫庫存資料 SET 重量 = 0.0455 WHERE 紙品代號 = 'P01'"));
        c().exec(S("UPDATE 客戶資料 SET 客戶全銜 = '大同紙品股份有限公司' WHERE 客戶代號 = 'C01'"));
        SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 10, 0));
        SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P03"), 0, 5000));
        for (auto [product, reams, sheets] : {std::tuple{"P01", 3, 250}, std::tuple{"P03", 0, 1200}}) {
            DocumentModel out = cs::document(c(), S("C01"), S(product), reams, sheets);
            out.header[S("廠商簡稱")] = S("印刷廠");
            out.header[S("送貨地址")] = S("台北市中山路1號");
            out.header[S("送貨電話")] = S("02-2345-6789");
            out.header[S("備註")] = S("請點收");
            numbers << SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Withdrawal), out);
        }
    }
    QStringList numbers;
};

TEST_F(ConsignmentNoteTest, EachNotePrintsEveryDocumentOnItsPaperWithItsBoxes)
{
    c().exec(S("INSERT INTO 送貨單設定 (上邊界, 左邊界) VALUES (500, 350)"));
    const QString customer = S("C01") + QChar(0x3000) + S("大同紙品股份有限公司");
    const struct {
        const char* name;
        double paperHeight;   // of a Letter sheet
        int top, bottom, left, right;
        const char *number, *customer, *size, *quantity, *packing, *address;
        QString customerText;
    } cases[] = {
        {"rpt送貨單_寄庫出庫_套表_xp", 1.0 / 3, 500, 0, 350, 200, "fld銷貨單號", "fld客戶名稱", "fld規格", "fld數量", "fld包裝方式", "fld送貨地址", customer},
        {"rpt送貨單_寄庫出庫_套表1_xp", 1.0 / 3, 500, 0, 350, 200, "fld銷貨單號", "fld客戶名稱", "fld規格", "fld數量", "fld包裝方式", "fld送貨地址", S("大同紙品股份有限公司")},
        {"rpt送貨單_寄庫出庫_xp", 1.0 / 2, 400, 400, 400, 200, "txt銷貨單號", "txt客戶", "txt規格", "txt數量", nullptr, "txt送貨地址", customer},
        {"rpt送貨單_寄庫出庫1_xp", 1.0 / 3, 400, 0, 400, 200, "txt銷貨單號", "txt客戶", "txt規格", "txt數量", nullptr, "txt送貨地址", customer},
        {"rpt送貨單_寄庫出庫", 1.0 / 2, 600, 400, 400, 400, "txt銷貨單號", "txt客戶", "txt規格", "txt數量", nullptr, "txt送貨地址", customer},
        {"rpt送貨單_寄庫出庫1", 1.0 / 3, 100, 0, 400, 400, "txt銷貨單號", "txt客戶", "txt規格", "txt數量", nullptr, "txt送貨地址", customer},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Registered by name, of every document.
        std::unique_ptr<report::Layout> note = report::createLayout(S(k.name));
        ASSERT_TRUE(note);
        const report::Document all = note->run();
        EXPECT_EQ(all.pageCount(), 2);
        EXPECT_EQ(all.name, S(k.name));
        EXPECT_EQ(all.texts(S(k.number)), numbers) << "one note per document, by number";
        EXPECT_DOUBLE_EQ(all.paperSize().height(), 15840 * k.paperHeight);
        EXPECT_EQ(all.setup.marginTop, k.top);
        EXPECT_EQ(all.setup.marginBottom, k.bottom);
        EXPECT_EQ(all.setup.marginLeft, k.left);
        EXPECT_EQ(all.setup.marginRight, k.right);
        EXPECT_EQ(all.texts(S(k.customer)).value(0), k.customerText);
        EXPECT_EQ(all.texts(S(k.quantity)), (QStringList{S("3 令 250 張"), S("1,200 張")}));
        // The pre-printed forms and the older half-Letter note print the grain with the size.
        const bool grain = QString::fromUtf8(k.name).contains(S("套表")) || QString::fromUtf8(k.name) == S("rpt送貨單_寄庫出庫");
        EXPECT_EQ(all.texts(S(k.size)).value(0), grain ? S("31*43(直)") : S("31*43"));
        if (k.packing) EXPECT_EQ(all.texts(S(k.packing)).value(0), S("7束0張"));
        EXPECT_EQ(all.texts(S(k.address)).value(0), S("台北市中山路1號"));
        EXPECT_TRUE(all.cutTexts().isEmpty()) << all.cutTexts().join(S("\n")).toStdString();
    }
    // A single document, and a range of numbers.
    rpt送貨單_寄庫出庫1 one(PrintRequest{.rptFrom = S("-8"), .rptTo = numbers.value(1)});
    EXPECT_EQ(one.run().texts(S("txt銷貨單號")), QStringList{numbers.value(1)});
    rpt送貨單_寄庫出庫 range(PrintRequest{.rptFrom = numbers.value(0), .rptTo = numbers.value(0)});
    EXPECT_EQ(range.run().texts(S("txt銷貨單號")), QStringList{numbers.value(0)});
    ExpectPdfExport(range, S("rpt送貨單_寄庫出庫"));
    // A range with an empty first number runs from the first note up to its last number.
    rpt送貨單_寄庫出庫_xp upTo(PrintRequest{.rptFrom = QString(), .rptTo = numbers.value(0)});
    EXPECT_EQ(upTo.run().texts(S("txt銷貨單號")), QStringList{numbers.value(0)});
}

// The pre-printed forms take each offset the margin dialog shows: the stored one, its default (300 at
// the top, 200 at the left) when there is none, as the sales delivery notes print them.
TEST_F(ConsignmentNoteTest, APreprintedFormTakesTheDefaultOfAnOffsetNotStored)
{
    const struct {
        const char* row;   // the values of 送貨單設定's one row; none: no row
        int top, left;
    } cases[] = {{nullptr, 300, 200}, {"NULL, 150", 300, 150}, {"450, NULL", 450, 200}, {"NULL, NULL", 300, 200}, {"0, 0", 0, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.row ? k.row : "no row");
        c().exec(S("DELETE FROM 送貨單設定"));
        if (k.row) c().exec(S("INSERT INTO 送貨單設定 (上邊界, 左邊界) VALUES (%1)").arg(S(k.row)));
        for (const char* name : {"rpt送貨單_寄庫出庫_套表_xp", "rpt送貨單_寄庫出庫_套表1_xp"}) {
            SCOPED_TRACE(name);
            const report::Document d = report::createLayout(S(name))->run();
            EXPECT_EQ(d.setup.marginTop, k.top);
            EXPECT_EQ(d.setup.marginLeft, k.left);
        }
    }
}

TEST_F(ConsignmentNoteTest, TheHeadersPrintTheCompanyTitleDateTimeAndWeight)
{
    rpt送貨單_寄庫出庫_xp plain(PrintRequest{.rptFrom = S("-9")});
    const report::Document p = plain.run();
    EXPECT_EQ(p.texts(S("txt公司名稱")).value(0), S("大華紙業-銷貨單(寄)"));
    EXPECT_EQ(p.texts(S("txt日期")).value(0), S("113/12/05"));
    EXPECT_EQ(p.texts(S("txt總噸數")).value(0), S("0.1593")) << "(250 / 500 + 3) x 0.0455";
    EXPECT_EQ(p.texts(S("txt備註")).value(0), S("請點收"));
    rpt送貨單_寄庫出庫_套表_xp form1(PrintRequest{.rptFrom = S("-9")});
    const report::Document f1 = form1.run();
    EXPECT_TRUE(f1.texts(S("fld銷貨日期")).value(0).startsWith(S("113/12/05  "))) << "the date, two blanks and the time";
    EXPECT_EQ(f1.texts(S("fld銷貨日期")).value(0).size(), 16);
    EXPECT_TRUE(f1.texts(S("txt公司名稱")).isEmpty()) << "the form carries its own letterhead";
    rpt送貨單_寄庫出庫_套表1_xp form2(PrintRequest{.rptFrom = S("-9")});
    const report::Document f2 = form2.run();
    EXPECT_EQ(f2.texts(S("fld頁次")), (QStringList{S("1"), S("1")}));
    EXPECT_EQ(f2.texts(S("fld紙品代號")).value(1), S("P03"));
    EXPECT_TRUE(f2.texts(S("fld總噸數")).isEmpty());
}

// The plain notes' column headings: each caption from its left edge, the name's and the remark's 15
// twips inside their rules, and the heading's rules from 1350 down to 1785, past the band's 1710.
TEST_F(ConsignmentNoteTest, ThePlainNotesHeadTheirTableWhereTheFormHasIt)
{
    for (const char* name : {"rpt送貨單_寄庫出庫_xp", "rpt送貨單_寄庫出庫1_xp"}) {
        SCOPED_TRACE(name);
        const report::Document d = report::createLayout(S(name))->run();
        ASSERT_GE(d.pageCount(), 1);
        const report::Page& page = d.pages.front();
        const std::vector<const report::Item*> first = page.find(S("lbl欄0"));
        ASSERT_EQ(first.size(), 1u);
        // The band's own corner on the paper: the first heading stands at 90, 1425.
        const QPointF band = first.front()->rect.topLeft() - QPointF(90, 1425);
        QList<int> lefts;
        for (int i = 0; i < 7; ++i) {
            const std::vector<const report::Item*> heading = page.find(S("lbl欄%1").arg(i));
            ASSERT_EQ(heading.size(), 1u) << i;
            lefts << qRound(heading.front()->rect.left() - band.x());
        }
        EXPECT_EQ(lefts, (QList<int>{90, 1170, 3675, 4350, 6255, 6975, 8805}));
        QList<int> across;
        for (const report::Item& it : page.items) {
            if (it.kind != report::Item::Kind::Line || it.section != first.front()->section) continue;
            const QLineF l = it.line.translated(-band);
            if (qRound(l.x1()) != qRound(l.x2())) continue;
            across << qRound(l.x1());
            EXPECT_EQ(qRound(std::min(l.y1(), l.y2())), 1350) << l.x1();
            EXPECT_EQ(qRound(std::max(l.y1(), l.y2())), 1785) << l.x1();
        }
        EXPECT_EQ(across, (QList<int>{90, 1155, 3675, 4350, 6255, 6975, 8790, 10995}));
    }
}

// The tons by the item's unit: reams for paper counted in 令, 磅 or 張, whatever 重量 of one ream;
// a roll counted by the kilogram weighs its kilograms at 重量 of one. The note and the dispatch
// candidates (寄庫出庫明細表) alike.
TEST_F(ConsignmentNoteTest, TheWeightCountsTheItemsOwnUnit)
{
    const struct {
        const char* unit;
        double weight;
        const char* tons;   // of 1200 in 張
    } cases[] = {{"張", 0.0455, "0.1092"}, {"令", 0.0455, "0.1092"}, {" 公斤 ", 0.001, "1.2000"}, {"件", 0.0455, "54.6000"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.unit);
        c().exec(S("UPDATE 寄庫庫存資料 SET 計價單位 = ?, 重量 = ? WHERE 紙品代號 = 'P03'"), {S(k.unit), k.weight});
        rpt送貨單_寄庫出庫_xp note(PrintRequest{.rptFrom = S("-8"), .rptTo = numbers.value(1)});
        EXPECT_EQ(note.run().texts(S("txt總噸數")).value(0), S(k.tons));
        EXPECT_EQ(db::jetVal(c().scalar(S("SELECT 總噸數 FROM 寄庫出庫明細表 WHERE 單號 = ?"), {numbers.value(1)})), db::jetVal(S(k.tons)));
    }
}

// The tons of a half-way product round away from zero, though the product's binary value is below
// the half.
TEST_F(ConsignmentNoteTest, TheWeightRoundsHalfWayTonsUp)
{
    for (auto [weight, tons] : {std::pair{"0.0301", "0.1054"}, std::pair{"0.0317", "0.1110"}, std::pair{"0.0455", "0.1593"}}) {
        c().exec(S("UPDATE 寄庫庫存資料 SET 重量 = ? WHERE 紙品代號 = 'P01'"), {db::jetVal(S(weight))});
        rpt送貨單_寄庫出庫_xp plain(PrintRequest{.rptFrom = S("-9")});
        EXPECT_EQ(plain.run().texts(S("txt總噸數")).value(0), S(tons)) << "(250 / 500 + 3) x " << weight;
    }
}

} // namespace
