// The payment prints: the check list's pages of 25 rows with the count at each foot (and two
// workstations' lists apart), the listing's selection and totals, the sign-back form's sheets,
// each looked at as a page model and written as a PDF; the print page of the window.
#include "FormTest.h"
#include "PaymentTestSupport.h"
#include "ReportCapture.h"
#include "common/core/globals.h"
#include "finance/PaymentForm.h"
#include "finance/PaymentReports.h"
#include <QBuffer>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>

namespace payment_print_test {
using paytest::kFirst;
using paytest::kSecond;

namespace {

class PaymentPrintTest : public test::FormTest<PaymentForm> {
protected:
    void SetUp() override
    {
        test::FormTest<PaymentForm>::SetUp();
        paytest::prepare(c());
        // A fourth intake document of V01 with 30 lines of 1 x 10.
        std::vector<it::Line> many(30, it::Line{"P04", 1, 10});
        many30 = SaveDocument(c(), IntakeDocument(), it::intake(many));
        QImage logo(40, 30, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        c().exec(S("INSERT INTO 公司基本資料 (公司名稱, 電話, 傳真, IMAGE) VALUES ('紙業公司', '02-2345', '02-6789', ?)"), {png});
        small = paytest::save(c(), paytest::payment(500, 1000, {{kFirst, 1, 1000, 50, 3}, {kSecond, 1, 447}, {kSecond, 2, -63}}));
        std::vector<paytest::Line> lines;
        for (int i = 1; i <= 30; ++i) lines.push_back({many30, i, 10});
        DocumentModel d = paytest::payment(300, 0, lines);
        d.header[S("入帳銀行")] = S("台灣銀行");
        big = paytest::save(c(), d);
        // Each line names the purchase it pays, as the lines the window picks do.
        c().exec(S("UPDATE 付款銷帳明細 SET 單號 = 'P' || 入庫單號"));
    }
    PrintRequest byNumber(const QString& from, const QString& to)
    {
        PrintRequest r;
        r.rptOption1 = 2;
        r.rptFrom = from;
        r.rptTo = to;
        return r;
    }
    QString many30, small, big;
};

TEST_F(PaymentPrintTest, TheCheckListPrintsPagesOf25WithTheCountAtEachFoot)
{
    FillPaymentCheckList(c(), byNumber(small, big));
    rpt付款銷帳核對單 layout(PaymentCheckListRows(c()), ReadCompanyHeading(c()));
    const report::Document doc = layout.run();
    ASSERT_EQ(doc.pageCount(), 3);
    // The count at the foot of each page: 3 lines, then 25 and 30 of the big payment.
    EXPECT_EQ(doc.texts(S("txt筆數")), (QStringList{S("3"), S("25"), S("30")}));
    EXPECT_EQ(doc.texts(S("txt付款單號")), (QStringList{small, big, big}));
    const QStringList paid = doc.texts(S("txt欄17"));
    // The filler rows print nothing.
    ASSERT_EQ(paid.size(), 3 + 30);
    EXPECT_EQ(paid.mid(0, 4), (QStringList{S("1,000"), S("447"), S("-63"), S("10")}));
    EXPECT_EQ(doc.texts(S("txt發票折讓")).front(), S("0"));
    EXPECT_EQ(doc.texts(S("lbl到期日")).front(), S("到  期  日:"));
    EXPECT_EQ(doc.texts(S("lbl現金")).front(), S("現        金:"));
    EXPECT_EQ(doc.texts(S("lbl合計")).front(), S("合        計:"));
    EXPECT_EQ(doc.texts(S("lbl筆數")).front(), S("合        計:"));
    EXPECT_TRUE(doc.cutTexts().isEmpty()) << doc.cutTexts().join(S("\n")).toStdString();
    ExpectPdfExport(layout, S("rpt付款銷帳核對單"));
}

// The check list's line headings stand at their places, each value in its heading's box; measured
// from the purchase number's left edge at 135.
TEST_F(PaymentPrintTest, TheCheckListsLineHeadingsAndValuesStandInTheirBoxes)
{
    FillPaymentCheckList(c(), byNumber(small, big));
    const report::Document doc = rpt付款銷帳核對單(PaymentCheckListRows(c()), ReadCompanyHeading(c())).run();
    ASSERT_FALSE(doc.pages.empty());
    const report::Page& p = doc.pages.front();
    const double origin = p.find(S("lbl欄13")).front()->rect.left() - 135;
    const std::tuple<int, int, int> columns[] = {{13, 135, 1170}, {12, 1350, 615},  {14, 2040, 1005}, {15, 3120, 1005}, {16, 4200, 1005},
                                                 {18, 5265, 1005}, {23, 6345, 1005}, {17, 7425, 1005}, {19, 8520, 2220}};
    for (const auto& [field, x, width] : columns) {
        SCOPED_TRACE(field);
        ASSERT_FALSE(p.find(S("lbl欄%1").arg(field)).empty());
        for (const QString& name : {S("lbl欄%1").arg(field), S("txt欄%1").arg(field)}) {
            if (p.find(name).empty()) continue;   // an empty value prints nothing
            const QRectF r = p.find(name).front()->rect;
            EXPECT_EQ(r.left() - origin, x) << name.toStdString();
            EXPECT_EQ(r.width(), width) << name.toStdString();
        }
    }
}

// The count at a page's foot counts the lines that name a purchase: a line of older data without
// its 原資料 mark counts, a line whose purchase number is blank does not.
TEST_F(PaymentPrintTest, TheCheckListCountsTheLinesThatNameAPurchase)
{
    const auto count = [this] {
        FillPaymentCheckList(c(), byNumber(small, small));
        return rpt付款銷帳核對單(PaymentCheckListRows(c()), ReadCompanyHeading(c())).run().texts(S("txt筆數"));
    };
    c().exec(S("UPDATE 付款銷帳明細 SET 原資料 = NULL WHERE 付款單號 = ? AND 序 = 1"), {small});
    EXPECT_EQ(count(), QStringList{S("3")});
    c().exec(S("UPDATE 付款銷帳明細 SET 單號 = '' WHERE 付款單號 = ? AND 序 = 2"), {small});
    EXPECT_EQ(count(), QStringList{S("2")});
}

// The payment block's captions and values stand in their three columns, the payment's number,
// date and vendor in 14 points, the rest in 12.
TEST_F(PaymentPrintTest, TheCheckListsPaymentBlockStandsInItsColumns)
{
    FillPaymentCheckList(c(), byNumber(small, small));
    const report::Document doc = rpt付款銷帳核對單(PaymentCheckListRows(c()), ReadCompanyHeading(c())).run();
    ASSERT_EQ(doc.pageCount(), 1);
    ExpectPlaced(doc.pages[0], QPointF(600, 400),
                 {{"lbl付款單號", 270, 1350, 12}, {"txt付款單號", 1395, 1350, 14}, {"lbl日期", 8325, 1350, 12},
                  {"txt日期", 9435, 1350, 14}, {"txt廠商簡稱", 1395, 1890, 14}, {"lbl支票號碼", 4080, 1890, 12}, {"lbl入帳銀行", 4080, 2340, 12},
                  {"txt支票金額", 9435, 1890, 12, 1365}, {"txt到期日", 1395, 2340, 12}, {"txt現金", 9435, 2340, 12, 1365},
                  {"lbl發票號碼", 4080, 2790, 12}, {"txt發票合計", 1395, 3240, 12}, {"txt付款未銷", 9435, 3240, 12, 1365}});
}

// The table's sides run unbroken from the rule over the payment block down through the headings
// and rows to the foot of every page, the next payment's pages too.
TEST_F(PaymentPrintTest, TheCheckListsFrameRunsUnbrokenDownEachPage)
{
    FillPaymentCheckList(c(), byNumber(small, big));
    rpt付款銷帳核對單 layout(PaymentCheckListRows(c()), ReadCompanyHeading(c()));
    const report::Document doc = layout.run();
    ASSERT_EQ(doc.pageCount(), 3);
    for (const report::Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        const auto ruleY = [&page](const char* name) {
            const auto found = page.find(S(name));
            return found.empty() ? -1.0 : found.front()->line.y1();
        };
        const double top = ruleY("lin表頭上"), foot = ruleY("lin簽下");
        ASSERT_GT(top, 0);
        ASSERT_GT(foot, top);
        const double left = page.find(S("lin表頭上")).front()->line.x1(), right = page.find(S("lin表頭上")).front()->line.x2();
        for (const double x : {left, right}) {
            SCOPED_TRACE(x);
            std::vector<std::pair<double, double>> spans;
            for (const report::Item& i : page.items)
                if (i.kind == report::Item::Kind::Line && std::abs(i.line.x1() - x) < 1 && std::abs(i.line.x2() - x) < 1)
                    spans.push_back(std::minmax(i.line.y1(), i.line.y2()));
            std::sort(spans.begin(), spans.end());
            double reached = top;
            for (const auto& [from, to] : spans) {
                if (to < reached) continue;
                EXPECT_LE(from, reached + 1) << "the side breaks off between " << reached << " and " << from;
                reached = std::max(reached, to);
            }
            EXPECT_GE(reached, foot - 1);
        }
    }
}

// Each workstation prints its own selection: a second workstation's list leaves the first's alone.
TEST_F(PaymentPrintTest, TwoWorkstationsCheckListsDoNotMix)
{
    const QString first = gSessionId;
    FillPaymentCheckList(c(), byNumber(small, small));
    gSessionId = first + S("-B");
    FillPaymentCheckList(c(), byNumber(big, big));
    const db::Rows b = PaymentCheckListRows(c());
    gSessionId = first;
    const db::Rows a = PaymentCheckListRows(c());
    ASSERT_EQ(a.size(), 25u);
    ASSERT_EQ(b.size(), 50u);
    for (const db::Row& r : a) EXPECT_EQ(r.text(0).trimmed(), small);
    for (const db::Row& r : b) EXPECT_EQ(r.text(0).trimmed(), big);
}

TEST_F(PaymentPrintTest, TheListingSelectsFiltersAndTotals)
{
    struct Case {
        const char* what;
        std::function<void(PrintRequest&)> change;
        QStringList numbers;
    };
    const Case cases[] = {
        {"by number", [](PrintRequest&) {}, {}},
        {"bank filter", [](PrintRequest& r) { r.rptFilter4 = S("台灣"); }, {}},
        {"vendor filter", [](PrintRequest& r) { r.rptFilter3 = S("乙"); }, {}},
        {"by date", [](PrintRequest& r) {
             r.rptOption1 = 1;
             r.rptDateFrom = pt::kDate;
             r.rptDateTo = pt::kDate;
         }, {}},
        // The pattern characters of a filter are plain characters.
        {"vendor filter of a wildcard", [](PrintRequest& r) { r.rptFilter3 = S("%"); }, {}},
        {"bank filter of a wildcard", [](PrintRequest& r) { r.rptFilter4 = S("_"); }, {}},
    };
    const QStringList expected[] = {{small, big}, {big}, {}, {small, big}, {}, {}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        PrintRequest r = byNumber(small, big);
        cases[i].change(r);
        rpt付款銷帳明細表 layout(r, ReadCompanyHeading(c()));
        const report::Document doc = layout.run();
        EXPECT_EQ(doc.texts(S("txt付款單號")), expected[i]);
        if (i == 0) {
            EXPECT_EQ(doc.texts(S("sum合計")), QStringList{S("1,800")});
            EXPECT_EQ(doc.texts(S("sum支票金額")), QStringList{S("1,000")});
            EXPECT_EQ(doc.texts(S("txt日期")).front(), S("113/12/02"));
            EXPECT_TRUE(doc.cutTexts().isEmpty()) << doc.cutTexts().join(S("\n")).toStdString();
            ExpectPdfExport(layout, S("rpt付款銷帳明細表"));
        }
    }
}

// A listing of several pages: the heading and the column captions on every page, the totals once,
// after the last payment on the last page.
TEST_F(PaymentPrintTest, ALongListingRepeatsItsHeadingAndTotalsOnce)
{
    for (int i = 0; i < 60; ++i) paytest::save(c(), paytest::payment(0, 100, {{kSecond, 1, 1}}));
    const report::Document d = rpt付款銷帳明細表(byNumber(QString(), S("zzzzzzzzzz")), ReadCompanyHeading(c())).run();
    ASSERT_GE(d.pageCount(), 3);
    int lines = 0;
    for (const report::Page& p : d.pages) {
        SCOPED_TRACE(p.number);
        EXPECT_EQ(p.text(S("lbl標題")), S("付款銷帳明細表"));
        EXPECT_EQ(p.text(S("lbl付款單號")), S("付 款 單 號"));
        EXPECT_EQ(p.texts(S("sum支票金額")).size(), p.number == d.pageCount() ? 1 : 0);
        lines += p.texts(S("txt付款單號")).size();
    }
    EXPECT_EQ(lines, 62);
    EXPECT_EQ(d.pages.back().text(S("sum支票金額")), S("7,000"));
}

// Each total ends where the amounts of its column end.
TEST_F(PaymentPrintTest, TheListingsTotalsStandUnderTheirColumns)
{
    const report::Document doc = rpt付款銷帳明細表(byNumber(small, big), ReadCompanyHeading(c())).run();
    ASSERT_FALSE(doc.pages.empty());
    for (const char* column : {"支票金額", "現金", "合計", "付款未銷"}) {
        SCOPED_TRACE(column);
        const auto amounts = doc.pages.front().find(S("txt") + S(column));
        const auto total = doc.pages.back().find(S("sum") + S(column));
        ASSERT_FALSE(amounts.empty());
        ASSERT_EQ(total.size(), 1u);
        EXPECT_DOUBLE_EQ(total.front()->rect.right(), amounts.front()->rect.right());
    }
}

// The listing's page heading, column headings and rows print in 12 points, amounts too.
TEST_F(PaymentPrintTest, TheListingPrintsItsTextsInTheirFonts)
{
    const report::Document doc = rpt付款銷帳明細表(byNumber(small, big), ReadCompanyHeading(c())).run();
    ASSERT_FALSE(doc.pages.empty());
    struct Case {
        const char* name;
        const char* family;
        double size;
        Qt::Alignment align;
    };
    const Case cases[] = {
        {"lbl公司名稱", "標楷體", 20, Qt::AlignHCenter}, {"lbl標題", "標楷體", 18, Qt::AlignHCenter},
        {"lbl日期起迄", "新細明體", 12, Qt::AlignLeft}, {"txt印表日期", "新細明體", 12, Qt::AlignLeft},
        {"lbl付款單號", "新細明體", 12, Qt::AlignHCenter}, {"lbl支票金額", "新細明體", 12, Qt::AlignHCenter},
        {"txt付款單號", "新細明體", 12, Qt::AlignLeft}, {"txt日期", "新細明體", 12, Qt::AlignHCenter},
        {"txt支票金額", "新細明體", 12, Qt::AlignRight}, {"txt現金", "新細明體", 12, Qt::AlignRight},
        {"txt合計", "新細明體", 12, Qt::AlignRight}, {"txt付款未銷", "新細明體", 12, Qt::AlignRight},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto items = doc.pages.front().find(S(k.name));
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front()->font.family, S(k.family));
        EXPECT_EQ(items.front()->font.size, k.size);
        EXPECT_EQ(items.front()->align & Qt::AlignHorizontal_Mask, k.align);
    }
}

TEST_F(PaymentPrintTest, TheSignBackFormPrintsOneSheetPerPayment)
{
    rpt應付帳款簽回條 layout(byNumber(small, big), ReadCompanyHeading(c()));
    const report::Document doc = layout.run();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.texts(S("txt付款單號")), (QStringList{small, big}));
    EXPECT_EQ(doc.texts(S("txtTEL")), (QStringList{S("02-2345"), S("02-2345")}));
    EXPECT_EQ(doc.texts(S("txt支票金額")).front(), S("1,000"));
    EXPECT_EQ(doc.texts(S("lbl公司名稱")).front(), S("紙業公司"));
    EXPECT_EQ(doc.texts(S("lbl現金")).front(), S("現        金"));
    EXPECT_EQ(doc.texts(S("lbl到期日")).front(), S("到  期  日"));
    int images = 0;
    for (const report::Page& p : doc.pages)
        for (const report::Item& i : p.items)
            if (i.kind == report::Item::Kind::Image && !i.image.isNull()) ++images;
    EXPECT_EQ(images, 2);
    EXPECT_NEAR(doc.paperSize().height(), 7920, 1);
    EXPECT_TRUE(doc.cutTexts().isEmpty()) << doc.cutTexts().join(S("\n")).toStdString();
    ExpectPdfExport(layout, S("rpt應付帳款簽回條"));
}

// What is pressed while the check list is made (預覽列印 again, 離開) is dropped: one report, and the
// window stays open on its print page.
TEST_F(PaymentPrintTest, InputQueuedWhileTheCheckListIsMadeIsDropped)
{
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    const Case cases[] = {
        {"預覽列印 again", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("ssc預覽列印"))); }},
        {"離開", [](QWidget* f) { ui::queueClick(ui::find<QToolButton>(f, S("exit"))); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ReportCapture cap;
        open();
        ui::click(tool("print"));
        ASSERT_EQ(edit("txt列印範圍(2)")->text(), big);
        k.queue(form);
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(cap.count(), 1);
        rec.answer(msg::Answer::Yes);
        delete form.data();
        ui::settle();
    }
}

// The print page: the shown payment preset, each report previewed, nothing found reported.
TEST_F(PaymentPrintTest, ThePrintPagePreviewsTheChosenReport)
{
    ReportCapture cap;
    open();
    EXPECT_EQ(rf()->currentKey(), big);
    EXPECT_EQ(tool("print")->text(), S("報表"));
    EXPECT_EQ(tool("print")->toolTip(), S("報表(F4)"));
    ui::click(tool("print"));
    EXPECT_EQ(edit("txt列印範圍(2)")->text(), big);
    EXPECT_EQ(edit("txt列印範圍(3)")->text(), big);
    // The chosen report's caption in blue, the others in grey: the check list before any click.
    const auto expectColours = [this](int chosen) {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ui::find<QRadioButton>(form, S("sopt選擇報表(%1)").arg(i))->palette().color(QPalette::ButtonText),
                      i == chosen ? QColor(0, 0, 255) : QColor(128, 128, 128))
                << chosen << " " << i;
    };
    expectColours(0);
    const char* names[] = {"rpt付款銷帳核對單", "rpt付款銷帳明細表", "rpt應付帳款簽回條"};
    for (int k = 0; k < 3; ++k) {
        ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(%1)").arg(k)));
        EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt選擇報表(%1)").arg(k))->isChecked());
        expectColours(k);
        EXPECT_TRUE(ui::find<QRadioButton>(form, S("opt選擇(1)"))->isChecked()) << "the range stays chosen by number";
        if (k == 1) {
            ui::retype(edit("txt列印範圍(2)"), big);
            ui::retype(edit("txt列印範圍(3)"), big);
        }
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ASSERT_EQ(cap.count(), k + 1);
        EXPECT_EQ(cap.last().doc.name, S(names[k]));
        EXPECT_EQ(cap.last().doc.texts(S("txt付款單號")).front(), big);
    }
    ui::retype(edit("txt列印範圍(2)"), S("X"));
    ui::retype(edit("txt列印範圍(3)"), S("X"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("資料庫中沒有符合條件的資料!"));
    EXPECT_EQ(cap.count(), 3);
    // A failing print is told under this window's own title, as information.
    c().exec(S("DROP VIEW 付款銷帳核對單"));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(0)")));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("錯誤印表"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(cap.count(), 3);
}

// The listing's payment dates as typed on the print page (keys, then Tab), previewed: the payments
// listed, or the message; open ends, a start after the end, one day, a six-digit year-99 date.
TEST_F(PaymentPrintTest, TheListingTakesTheTypedPaymentDates)
{
    DocumentModel early = paytest::payment(7, 0, {{kFirst, 1, 7}});
    early.header[S("日期")] = S("0991231");
    const QString old = paytest::save(c(), early);
    ReportCapture cap;
    open();
    ui::click(tool("print"));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(1)")));
    ui::click(ui::find<QRadioButton>(form, S("opt選擇(0)")));
    QStringList december{small, big};
    december.sort();
    const struct {
        const char *from, *to;
        QStringList payments;   // sorted; none: nothing to print
    } cases[] = {
        {"1131202", "", december},
        {"", "1131201", {old}},
        {"1131203", "1131202", {}},
        {"1131202", "1131202", december},
        {"991231", "991231", {old}},
        {"991231", "1131202", QStringList{old} + december},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "～" + k.to);
        ui::retype(edit("txt列印範圍(0)"), S(k.from));
        ui::key(edit("txt列印範圍(0)"), Qt::Key_Tab);
        ui::retype(edit("txt列印範圍(1)"), S(k.to));
        ui::key(edit("txt列印範圍(1)"), Qt::Key_Tab);
        cap.clear();
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        if (k.payments.isEmpty()) {
            EXPECT_EQ(rec.texts(), QStringList{S("資料庫中沒有符合條件的資料!")});
            EXPECT_TRUE(cap.empty());
            continue;
        }
        EXPECT_EQ(rec.texts(), QStringList());
        ASSERT_EQ(cap.count(), 1);
        QStringList payments = cap.last().doc.texts(S("txt付款單號"));
        payments.sort();
        EXPECT_EQ(payments, k.payments);
    }
}

} // namespace

} // namespace payment_print_test
