// The query and print pages of the peer windows, the detail listing and the lent and borrowed
// balance listing, checked on their page model against one fixture of all four kinds.
#include "LendingWindows.h"
#include "stock/frm借出借入餘額表.h"
#include "stock/frm同業借出作業.h"
#include "stock/frm同業借出歸還作業.h"
#include "stock/frm同業借入作業.h"
#include "stock/frm同業借入歸還作業.h"
#include "common/WideScreen.h"
#include "stock/rpt紙品借入借出明細表.h"
#include <QDir>
#include <QAbstractButton>
#include <functional>
#include <type_traits>

namespace {

// Lendings, a return of lent paper, a borrowing and its return; one lending in November.
struct ListingFixture {
    QString lending, novemberLending;

    void save(db::Connection& c)
    {
        lending = SaveDocument(c, PeerType(PeerLending()),
                               lf::document(PeerLending(), {{"P01", "A", "V01", 3, 250}, {"P02", "B", "V01", 2, 0}, {"P01", "A", "V02", 1234, 0}}));
        DocumentModel november = lf::document(PeerLending(), {{"P03", "A", "V02", 0, 100}});
        november.header[S("日期")] = S("1131115");
        novemberLending = SaveDocument(c, PeerType(PeerLending()), november);
        SaveDocument(c, PeerType(PeerLendingReturn()), lf::document(PeerLendingReturn(), {{"P01", "A", "V01", 1, 250}}));
        SaveDocument(c, PeerType(PeerBorrowing()), lf::document(PeerBorrowing(), {{"P01", "A", "V02", 10, 0}}));
        SaveDocument(c, PeerType(PeerBorrowingReturn()), lf::document(PeerBorrowingReturn(), {{"P01", "A", "V02", 4, 0}}));
    }
};

class LendingPagesTest : public lw::WindowTest<frm同業借出作業> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        fixture.save(c());
    }
    ListingFixture fixture;
};

TEST_F(LendingPagesTest, TheQueryPageListsTheLinesOfItsKindAndOpensOne)
{
    open();
    rec.clear();
    press(Qt::Key_F2);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    // From the first of the month 60 days ago to the end of this month.
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢內容(1)"))->text(), S("1131001"));
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢內容(2)"))->text(), S("1131231"));
    ASSERT_EQ(list()->dataRows(), 4);
    for (int col = 0; col < 9; ++col)
        EXPECT_EQ(list()->heading(col), QStringList({S("單號"), S("日期"), S("紙品代號"), S("紙品名稱"), S("令"), S("張"), S("同業名稱"),
                                                     S("借出倉別"), S("H單號")})[col]);
    EXPECT_EQ(list()->rowTexts(1), QStringList({fixture.novemberLending, S("1131115"), S("P03"), S("模造紙"), S("0"), S("100"), S("乙紙業"), S("A"),
                                                fixture.novemberLending}));
    EXPECT_EQ(list()->textMatrix(2, 0), fixture.lending);
    EXPECT_EQ(list()->textMatrix(4, 4), S("1234"));
    EXPECT_EQ(rf()->panelText(1), S("查詢筆數"));
    EXPECT_EQ(rf()->panelText(2), S("4"));

    // A peer's name in part, then a product code typed in lower case; nothing typed lists every
    // line, one without a name or warehouse (a converted line) too.
    c().exec(S("UPDATE 紙品借入借出明細 SET 紙品名稱 = NULL, 倉別 = NULL WHERE 單號 = ?"), {fixture.novemberLending});
    const struct {
        int option;
        const char* text;
        int rows;
    } conditions[] = {{1, "甲", 2}, {1, "v02", 2}, {2, "p0", 4}, {3, "銅版", 1}, {4, "B", 1}, {3, "", 4}, {4, "", 4}, {0, "0002", 1}};
    for (const auto& k : conditions) {
        ui::click(button("scmd查詢條件"));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(k.option)));
        QLineEdit* text = ui::find<QLineEdit>(form, S("txt查詢內容(0)"));
        if (!*k.text || QChar(S(k.text)[0]).unicode() < 128) ui::retype(text, S(k.text));
        else text->setText(S(k.text));
        ui::click(button("scmd確定"));
        EXPECT_EQ(list()->dataRows(), k.rows) << k.option << " " << k.text;
    }
    // The dates a condition runs with: November alone.
    ui::click(button("scmd查詢條件"));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(0)")));
    ui::retype(ui::find<QLineEdit>(form, S("txt查詢內容(2)")), S("1131130"));
    ui::click(button("scmd確定"));
    ASSERT_EQ(list()->dataRows(), 1);

    // Enter on a row opens its document in 修改.
    list()->setFocus();
    list()->setRow(1);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(shownNumber(), fixture.novemberLending);
    EXPECT_EQ(grid()->textRC(1, PeerLendingForm::kCode), S("P03"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();

    // Back on the query page the last conditions are run again.
    press(Qt::Key_F2);
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢內容(2)"))->text(), S("1131130"));
    EXPECT_EQ(list()->dataRows(), 1);
}

// Pictures of the record, query and print pages and a PDF of the listing, to look at by eye (not
// run by CI):
//   ZELVORA_SHOT_DIR=/tmp/shots xvfb-run -a build/tests/test_stock --gtest_also_run_disabled_tests \
//       --gtest_filter='LendingPagesTest.DISABLED_*'
TEST_F(LendingPagesTest, DISABLED_PicturesOfThePagesAndTheListing)
{
    const QString dir = qEnvironmentVariable("ZELVORA_SHOT_DIR", S("/tmp/zelvora-shots"));
    QDir().mkpath(dir);
    for (int width : {1024, 1366}) {
        screen::SetWidthFunction([width] { return width; });
        open();
        form->resize(qMin(form->width(), width - 16), qMin(form->height(), 740));
        ui::click(tool("first"));
        ui::settle(50);
        form->grab().save(S("%1/peer_%2_record.png").arg(dir).arg(width));
        press(Qt::Key_F2);
        ui::settle(50);
        form->grab().save(S("%1/peer_%2_query.png").arg(dir).arg(width));
        ui::click(tool("print"));
        ui::settle(50);
        form->grab().save(S("%1/peer_%2_print.png").arg(dir).arg(width));
        delete form.data();
        screen::SetWidthFunction({});
    }
    PeerListingFilter f{PeerLending(), S("1131101"), S("1131231"), {}, QString(19, QLatin1Char('z')), {}, {}, {}, QString(9, QLatin1Char('z'))};
    rpt紙品借入借出明細表 listing(f);
    qputenv("ZELVORA_ROSTER_PDF_DIR", dir.toUtf8());
    ExpectPdfExport(listing, S("rpt紙品借入借出明細表"));
}

TEST_F(LendingPagesTest, TheDetailListingPrintsEachDocumentOnPagesOfItsOwn)
{
    open();
    press(Qt::Key_F4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_EQ(printBox(0)->text(), S("1131201"));
    EXPECT_EQ(printBox(1)->text(), S("1131231"));
    EXPECT_EQ(printBox(3)->text(), QString(19, QLatin1Char('z')));
    EXPECT_EQ(printBox(7)->text(), QString(9, QLatin1Char('z')));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl列印單筆"))->text(), fixture.novemberLending);
    // The first option comes chosen, as on the other print pages.
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt條件設定(0)"))->isChecked());
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl列印單筆"))->palette().color(QPalette::WindowText), QColor(Qt::red));

    ReportCapture cap;
    ui::retype(printBox(0), S("1131101"));
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt紙品借入借出明細表"));
    ASSERT_EQ(doc.pageCount(), 2);
    const report::Page& first = doc.pages[0];
    EXPECT_EQ(first.text(S("txt公司名稱")), S("甲乙紙業股份有限公司"));
    EXPECT_EQ(first.text(S("Lbl表名")), S("紙品借出明細表"));
    EXPECT_EQ(first.text(S("Lbl同業")), S("借出同業："));
    EXPECT_EQ(first.text(S("Lbl倉別")), S("借出倉別："));
    EXPECT_EQ(first.text(S("txt入庫單號")), fixture.lending);
    EXPECT_EQ(first.text(S("Field2")), S("甲紙行"));
    EXPECT_EQ(first.text(S("txt倉別")), S("A"));
    EXPECT_EQ(first.text(S("txt頁次")), S("1"));
    EXPECT_EQ(first.text(S("txt印表日期")), S("113/12/01"));
    EXPECT_EQ(first.texts(S("txt產品代號")), QStringList({S("P01"), S("P02"), S("P01")}));
    EXPECT_EQ(first.texts(S("Txt令")), QStringList({S("3"), S("2"), S("1,234")}));
    EXPECT_EQ(first.texts(S("Txt張")), QStringList({S("250"), S("0"), S("0")}));
    EXPECT_EQ(first.text(S("txt筆數")), S("3"));
    const report::Page& second = doc.pages[1];
    EXPECT_EQ(second.text(S("txt入庫單號")), fixture.novemberLending);
    EXPECT_EQ(second.text(S("txt頁次")), S("2"));
    EXPECT_EQ(second.texts(S("txt產品代號")), QStringList({S("P03")}));
    EXPECT_EQ(second.text(S("txt筆數")), S("4"));   // the listing's lines so far, not its own one

    // A peer's name in part, a product code's beginning: the lines that match.
    cap.clear();
    lw::chooseInLookup(2);
    ui::click(button("scmd客戶"));
    activate();
    EXPECT_EQ(printBox(5)->text(), S("乙紙業"));
    printBox(5)->setText(S("乙"));
    ui::retype(printBox(3), S("P01"));
    ui::click(button("ssc列印"));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().output, report::Output::Print);
    ASSERT_EQ(cap.last().doc.pageCount(), 1);
    EXPECT_EQ(cap.last().doc.pages[0].texts(S("Txt令")), QStringList({S("1,234")}));
    EXPECT_EQ(cap.last().doc.pages[0].text(S("Field2")), S("乙紙業"));

    // Nothing in the ranges: the message and no report.
    cap.clear();
    rec.clear();
    ui::retype(printBox(6), S("113129000"));
    ui::click(button("ssc預覽列印"));
    EXPECT_TRUE(cap.empty());
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));

    // Back to the mode the print page was opened from.
    ui::click(button("ssc回前畫面_列印"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(shownNumber(), fixture.novemberLending);
}

// A lending of three lines, one of one line, one whose 50 lines run onto a second page and one of
// one line without its remark last: each under its own heading (again on its second page), a new page for each, the pages
// numbered on over the listing, the lines printed so far under each document's last line only.
TEST_F(LendingPagesTest, TheDetailListingRunsALongDocumentOverItsPagesAndCountsOn)
{
    std::vector<lf::Line> many(50, {"P01", "A", "V01", 1, 0});
    const QString longOne = SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), many));
    const QString last = SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {{"P02", "B", "V02", 0, 100}}));
    c().exec(S("UPDATE 紙品借入借出明細 SET 備註 = NULL WHERE 單號 = ?"), {last});
    PeerListingFilter f{PeerLending(), S("1131101"), S("1131231"), {}, QString(19, QLatin1Char('z')), {}, {}, {}, QString(9, QLatin1Char('z'))};
    const report::Document doc = rpt紙品借入借出明細表(f).run();
    ASSERT_EQ(doc.pageCount(), 5);
    QStringList numbers, pages, counts;
    for (const report::Page& p : doc.pages) {
        numbers << p.text(S("txt入庫單號"));
        pages << p.text(S("txt頁次"));
        counts << p.texts(S("txt筆數")).join(S(","));
    }
    EXPECT_EQ(numbers, (QStringList{fixture.lending, fixture.novemberLending, longOne, longOne, last}));
    EXPECT_EQ(pages, QStringList({S("1"), S("2"), S("3"), S("4"), S("5")}));
    EXPECT_EQ(counts, QStringList({S("3"), S("4"), S(""), S("54"), S("55")}));
    EXPECT_EQ(doc.pages[2].texts(S("txt產品代號")).size() + doc.pages[3].texts(S("txt產品代號")).size(), 50);
    EXPECT_EQ(doc.pages[4].texts(S("Txt張")), QStringList{S("100")});
    EXPECT_TRUE(doc.cutTexts().isEmpty()) << doc.cutTexts().join('\n').toStdString();
}

// What is pressed while the print page's listing is made (預覽列印 again, 列印, 回前畫面, 離開, Esc, the
// close box) is dropped: one listing, and the window stays open on its print page.
TEST_F(LendingPagesTest, InputQueuedWhileTheDetailListingIsMadeIsDropped)
{
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    auto pressed = [](QWidget* f, const char* name) { return ui::find<QAbstractButton>(f, S(name)); };
    const Case cases[] = {
        {"預覽列印 again", [&](QWidget* f) { ui::queueClick(pressed(f, "ssc預覽列印")); }},
        {"列印", [&](QWidget* f) { ui::queueClick(pressed(f, "ssc列印")); }},
        {"回前畫面", [&](QWidget* f) { ui::queueClick(pressed(f, "ssc回前畫面_列印")); }},
        {"離開", [&](QWidget* f) { ui::queueClick(pressed(f, "exit")); }},
        {"Esc", [&](QWidget* f) { ui::queueKey(pressed(f, "ssc預覽列印"), Qt::Key_Escape); }},
        {"the close box", [](QWidget* f) { ui::queueSystemClose(f); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open();
        press(Qt::Key_F4);
        ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
        ReportCapture cap;
        rec.clear();
        k.queue(form);
        ui::click(button("ssc預覽列印"));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(cap.count(), 1) << rec.lastText().toStdString();
        EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
        rec.answer(msg::Answer::Yes);
        delete form.data();
        ui::settle();
    }
}

// The two return windows: their listing and query keep to returns, under their own title.
template <class Window>
class ReturnPagesTest : public lw::WindowTest<Window> {
protected:
    void SetUp() override
    {
        lw::WindowTest<Window>::SetUp();
        fixture.save(this->c());
    }
    void expectPages(const char* title, const char* peerCaption, bool rangeOptions, const char* reams, const char* sheets)
    {
        this->open();
        this->press(Qt::Key_F2);
        ASSERT_EQ(this->list()->dataRows(), 1);
        EXPECT_EQ(this->list()->heading(7), S("歸還倉別"));
        EXPECT_EQ(ui::find<QRadioButton>(this->form, S("sopt查詢條件(0)"))->text(), S("流水單號"));
        EXPECT_EQ(this->form->template findChild<QRadioButton*>(S("sopt條件設定(0)")) != nullptr, rangeOptions);
        ReportCapture cap;
        this->press(Qt::Key_F4);
        ui::click(this->button("ssc預覽列印"));
        ASSERT_EQ(cap.count(), 1);
        const report::Page& page = cap.last().doc.pages[0];
        EXPECT_EQ(page.text(S("Lbl表名")), S(title));
        EXPECT_EQ(page.text(S("Lbl同業")), S(peerCaption));
        EXPECT_EQ(page.text(S("Lbl倉別")), S("歸還倉別："));
        EXPECT_EQ(page.texts(S("Txt令")), QStringList({S(reams)}));
        EXPECT_EQ(page.texts(S("Txt張")), QStringList({S(sheets)}));
    }
    ListingFixture fixture;
};
using LentReturnPagesTest = ReturnPagesTest<frm同業借出歸還作業>;
using BorrowedReturnPagesTest = ReturnPagesTest<frm同業借入歸還作業>;

TEST_F(LentReturnPagesTest, ItsListingAndQueryKeepToReturnsUnderTheirOwnTitle)
{
    expectPages("紙品借出歸還明細", "借出同業：", false, "1", "250");
}

TEST_F(BorrowedReturnPagesTest, ItsListingAndQueryKeepToReturnsUnderTheirOwnTitle)
{
    expectPages("紙品借入歸還明細", "借入同業：", true, "4", "0");
}

class BorrowingPagesTest : public lw::WindowTest<frm同業借入作業> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        fixture.save(c());
    }
    ListingFixture fixture;
};

// Entering the print page again keeps the range option last clicked, in its colours; only the boxes
// are set afresh.
TEST_F(BorrowingPagesTest, ThePrintPageKeepsTheRangeOptionBetweenVisits)
{
    open();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    ui::click(tool("print"));
    auto option = [this](int i) { return ui::find<QRadioButton>(form, S("sopt條件設定(%1)").arg(i)); };
    auto* single = ui::find<QLabel>(form, S("lbl列印單筆"));
    EXPECT_TRUE(option(0)->isChecked());
    ui::click(option(2));
    printBox(4)->setText(S("模造"));
    ui::click(button("ssc回前畫面_列印"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    ui::click(tool("print"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_TRUE(option(2)->isChecked());
    EXPECT_EQ(option(2)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(option(0)->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_EQ(single->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_EQ(printBox(4)->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), printBox(0));
}

// The listing reads every box whichever range option is chosen, so no option locks a box: after
// 列印單筆 and 列印全部 the clerk still types the product name, and the listing keeps to it.
TEST_F(BorrowingPagesTest, TheRangeOptionsLockNoBox)
{
    open();
    ui::click(tool("print"));
    for (int option : {1, 0, 2, 0}) {
        SCOPED_TRACE(option);
        ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(%1)").arg(option)));
        for (int i = 0; i < 8; ++i) EXPECT_FALSE(printBox(i)->isReadOnly()) << i;
    }
    ui::focus(printBox(0));
    printBox(0)->clear();
    QTest::keyClicks(printBox(0), S("1130101"));
    EXPECT_EQ(printBox(0)->text(), S("1130101"));
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    rec.clear();
    ui::focus(printBox(4));
    QTest::keyClicks(printBox(4), S("XYZ"));
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(cap.count(), 1);
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
}

// The return of lent paper presets its upper number with the nineteen "z" of the product code, kept
// whole; what the clerk types there stays within nine characters.
TEST_F(LentReturnPagesTest, TheUpperNumberComesAsNineteenZAndTakesNineTyped)
{
    open();
    press(Qt::Key_F4);
    EXPECT_EQ(printBox(7)->text(), QString(19, QLatin1Char('z')));
    EXPECT_EQ(printBox(3)->text(), QString(19, QLatin1Char('z')));
    ui::focus(printBox(7));
    printBox(7)->clear();
    QTest::keyClicks(printBox(7), S("11312000123"));
    EXPECT_EQ(printBox(7)->text(), S("113120001"));
    ReportCapture cap;
    printBox(7)->setText(QString(19, QLatin1Char('z')));
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.pages[0].texts(S("Txt令")), QStringList({S("1")}));
}

// ---- the balance listing ----------------------------------------------------------------------------------

class BalanceListingTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 1));
        lw::registerLookups();
        lf::addMasters(c());
        c().exec(S("UPDATE 紙品資料 SET 長 = 31, 寬 = 43, 基重 = 80 WHERE 紙品代號 = 'P01'"));
        c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('甲乙紙業股份有限公司')"));
        fixture.save(c());
        form = new frm借出借入餘額表;
        form->show();
        QApplication::setActiveWindow(form);
        ui::settle();
    }
    void TearDown() override
    {
        delete form.data();
        ui::settle();
        DbTest::TearDown();
        today.reset();
    }
    QLineEdit* box(const char* name) { return ui::find<QLineEdit>(form, S(name)); }
    void preview()
    {
        QApplication::setActiveWindow(form);
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    }

    ListingFixture fixture;
    QPointer<QWidget> form;
    std::unique_ptr<ScopedToday> today;
};

// A peer whose lines fill three pages and more: its heading and its own page numbers 1, 2, 3 … on every
// page, its total on its last page only; the next peer on a new page at 1.
TEST_F(BalanceListingTest, APeerOverSeveralPagesNumbersItsOwnPages)
{
    std::vector<lf::Line> many;
    for (int i = 0; i < 100; ++i) many.push_back({"P02", "A", "V01", 1, 0});
    SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), many));
    ReportCapture cap;
    ui::retype(box("txt日期_起"), S("1131101"));
    preview();
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document doc = cap.last().doc;
    ASSERT_GE(doc.pageCount(), 4);
    const int v01 = doc.pageCount() - 1;
    for (const report::Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        const bool first = page.number <= v01;
        EXPECT_EQ(page.text(S("txt頁次")), QString::number(first ? page.number : 1));
        EXPECT_EQ(page.text(S("txt同業")), first ? S("V01 甲紙行") : S("V02 乙紙業"));
        EXPECT_EQ(page.text(S("lbl表名")), S("借出借入餘額表"));
        EXPECT_EQ(page.find(S("txt合計令數")).size(), page.number >= v01 ? 1u : 0u);
    }
}

// However many lines a peer's first product has, a product's line stands on the page of its first
// line: never alone at the foot of a page with its lines on the next.
TEST_F(BalanceListingTest, AProductsLineIsNeverLeftAloneAtAPagesFoot)
{
    std::vector<lf::Line> lines;
    std::vector<QByteArray> codes;
    for (int n = 1; n <= 30; ++n) {
        codes.push_back(S("Q%1").arg(n, 2, 10, QLatin1Char('0')).toUtf8());
        st::addProduct(c(), S(codes.back().constData()), S("紙"));
    }
    for (const QByteArray& code : codes) lines.push_back({code.constData(), "A", "V01", 1, 0});
    SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), lines));
    st::addProduct(c(), S("N00"), S("紙"));
    ui::retype(box("txt日期_起"), S("1131101"));
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {{"N00", "A", "V01", 1, 0}}));
        ReportCapture cap;
        preview();
        ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
        const report::Document& doc = cap.last().doc;
        ASSERT_GE(doc.pageCount(), 3);
        for (const report::Page& page : doc.pages) {
            SCOPED_TRACE(page.number);
            double lastProduct = -1, lastLine = -1;
            for (const report::Item* i : page.find(S("txt紙品代號"))) lastProduct = std::max(lastProduct, i->rect.top());
            for (const report::Item* i : page.find(S("txt單號"))) lastLine = std::max(lastLine, i->rect.top());
            if (lastProduct >= 0) EXPECT_LT(lastProduct, lastLine) << "the page's last product has a line under it";
        }
    }
}

// The detail listing numbers its pages over the whole printout: a document running over three pages
// has its heading on each, its line count on its last; the next document begins a new page, counting on.
TEST_F(LendingPagesTest, TheDetailListingNumbersItsPagesOverThePrintout)
{
    std::vector<lf::Line> many;
    for (int i = 0; i < 100; ++i) many.push_back({"P02", "A", "V01", 1, 0});
    DocumentModel big = lf::document(PeerLending(), many);
    big.header[S("日期")] = S("1131202");
    const QString number = SaveDocument(c(), PeerType(PeerLending()), big);
    PeerListingFilter f{.kind = PeerLending(), .dateFrom = S("1131201"), .dateTo = S("1131231")};
    f.codeTo = QString(19, QLatin1Char('z'));
    f.numberTo = QString(9, QLatin1Char('z'));
    const report::Document doc = rpt紙品借入借出明細表(f).run();
    ASSERT_GE(doc.pageCount(), 4);
    QStringList documents;
    for (const report::Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        EXPECT_EQ(page.text(S("txt頁次")), QString::number(page.number));
        documents << page.text(S("txt入庫單號"));
        EXPECT_EQ(page.text(S("Lbl表名")), S("紙品借出明細表"));
    }
    EXPECT_EQ(documents.front(), fixture.lending);
    EXPECT_EQ(documents.mid(1), QStringList(doc.pageCount() - 1, number));
    EXPECT_EQ(doc.texts(S("txt筆數")), (QStringList{S("3"), S("103")}));
    EXPECT_EQ(doc.pages.back().find(S("txt筆數")).size(), 1u);
    EXPECT_EQ(doc.pages[doc.pages.size() - 2].find(S("txt筆數")).size(), 0u);
}

// What is pressed while the balances are listed (預覽列印 again, 回前畫面) is dropped: one report, and
// the window stays open.
TEST_F(BalanceListingTest, InputQueuedWhileTheListingIsMadeIsDropped)
{
    ui::retype(box("txt日期_起"), S("1131101"));
    for (const char* pressed : {"ssc預覽列印", "ssc回前畫面_列印"}) {
        SCOPED_TRACE(pressed);
        ReportCapture cap;
        ui::queueClick(ui::find<QPushButton>(form, S(pressed)));
        preview();
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(cap.count(), 1);
    }
}

TEST_F(BalanceListingTest, EveryPeersLinesSignedByKindAndTheirNetSum)
{
    EXPECT_EQ(box("txt日期_起")->text(), S("1131201"));
    EXPECT_EQ(box("txt日期_末")->text(), S("1131231"));
    EXPECT_EQ(QApplication::focusWidget(), box("txt產品代號"));
    EXPECT_EQ(ui::find<QComboBox>(form, S("cbo倉別"))->count(), 3);   // all, A, B
    // Another workstation's rows of the work table are neither printed nor removed.
    c().exec(S("INSERT INTO 紙品借出借入_暫存 (單號, 日期, 同業代號, 同業名稱, 倉別, 紙品代號, 種類, 令數, 序, 工作站) "
               "VALUES ('X', '1131201', 'V01', '甲紙行', 'A', 'P01', '1-借入', 99, 1, 'OTHERPC')"));

    ReportCapture cap;
    ui::retype(box("txt日期_起"), S("1131101"));
    preview();
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt借出借入餘額表"));
    ASSERT_EQ(doc.pageCount(), 2);
    const report::Page& v01 = doc.pages[0];
    EXPECT_EQ(v01.text(S("txt公司名稱")), S("甲乙紙業股份有限公司"));
    EXPECT_EQ(v01.text(S("lbl表名")), S("借出借入餘額表"));
    EXPECT_EQ(v01.text(S("txt同業")), S("V01 甲紙行"));
    EXPECT_EQ(v01.text(S("txt日期起迄")), S("113/11/01～113/12/31"));
    EXPECT_EQ(v01.text(S("txt頁次")), S("1"));
    EXPECT_EQ(v01.texts(S("txt紙品代號")), QStringList({S("P01"), S("P02")}));
    EXPECT_EQ(v01.texts(S("txt長")), QStringList({S("31")}));   // P02 has no length
    for (const auto& [name, width] : {std::pair{"txt紙品代號", 1890}, {"txt紙品名稱", 2340}})
        EXPECT_EQ(v01.find(S(name)).front()->rect.width(), width) << name;
    EXPECT_EQ(v01.texts(S("txt種類")), QStringList({S("借出"), S("借出歸還"), S("借出")}));
    EXPECT_EQ(v01.texts(S("txt令數")), QStringList({S("-3.5"), S("1.5"), S("-2")}));
    EXPECT_EQ(v01.texts(S("txt日期")), QStringList({S("113/12/01"), S("113/12/01"), S("113/12/01")}));
    EXPECT_EQ(v01.text(S("txt件數")), S("3"));
    EXPECT_EQ(v01.text(S("txt合計令數")), S("-4"));
    const report::Page& v02 = doc.pages[1];
    EXPECT_EQ(v02.text(S("txt同業")), S("V02 乙紙業"));
    EXPECT_EQ(v02.text(S("txt頁次")), S("1"));   // each peer's pages count from 1
    EXPECT_EQ(v02.texts(S("txt紙品代號")), QStringList({S("P01"), S("P03")}));
    // On one date and product: borrowed, given back, lent.
    EXPECT_EQ(v02.texts(S("txt種類")), QStringList({S("借入"), S("借入歸還"), S("借出"), S("借出")}));
    EXPECT_EQ(v02.texts(S("txt令數")), QStringList({S("10"), S("-4"), S("-1,234"), S("-0.2")}));
    EXPECT_EQ(v02.text(S("txt件數")), S("7"));   // the first peer's three lines and its own four
    EXPECT_EQ(v02.text(S("txt合計令數")), S("-1228.2"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品借出借入_暫存 WHERE 工作站 = 'OTHERPC'")).toInt(), 1);

    // One warehouse, a peer's name in part, an open end date.
    const struct {
        const char* warehouse;
        const char* peer;
        const char* product;
        int lines;
    } filters[] = {{"B", "", "", 1}, {"", "乙", "", 4}, {"", "", "P03", 1}, {"A", "V01", "P01", 2}};
    for (const auto& k : filters) {
        cap.clear();
        ui::find<QComboBox>(form, S("cbo倉別"))->setCurrentText(S(k.warehouse));
        box("txt廠商代號")->setText(S(k.peer));
        box("txt產品代號")->setText(S(k.product));
        box("txt日期_末")->clear();
        preview();
        ASSERT_EQ(cap.count(), 1) << k.warehouse << k.peer << k.product;
        EXPECT_EQ(cap.last().doc.texts(S("txt種類")).size(), k.lines) << k.warehouse << k.peer << k.product;
        EXPECT_TRUE(cap.last().doc.pages[0].text(S("txt日期起迄")).endsWith(S("999/99/99")));
    }
}

TEST_F(BalanceListingTest, TheLookupsFillTheProductAndThePeer)
{
    lw::chooseInLookup(2);
    ui::click(ui::find<QPushButton>(form, S("scmd產品代號")));
    EXPECT_EQ(box("txt產品代號")->text(), S("P02"));
    EXPECT_EQ(box("txt產品名稱")->text(), S("銅版紙"));
    lw::chooseInLookup(1);
    ui::click(ui::find<QPushButton>(form, S("scmd廠商代號")));
    EXPECT_EQ(box("txt廠商代號")->text(), S("甲紙行"));
    ReportCapture cap;
    preview();
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt令數")), QStringList({S("-2")}));
}

TEST_F(BalanceListingTest, ABadDateOrNothingToListPrintsNothing)
{
    ReportCapture cap;
    ui::retype(box("txt日期_末"), S("1131232"));
    preview();
    EXPECT_EQ(rec.lastText(), S("「日期」日期輸入錯誤!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(QApplication::focusWidget(), box("txt日期_末"));
    ui::retype(box("txt日期_末"), S("1131231"));
    box("txt廠商代號")->setText(S("丙"));
    preview();
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_TRUE(cap.empty());
    // A six-digit date gets its leading zero.
    ui::retype(box("txt日期_起"), S("991101"));
    box("txt廠商代號")->clear();
    preview();
    EXPECT_EQ(box("txt日期_起")->text(), S("0991101"));
    EXPECT_EQ(cap.count(), 1);
}

// The dates as typed (keys, then Tab), previewed: the lines' dates (in any order) and the heading's
// range, or the message; open ends, a start after the end, a year end, one day, a year-99 date, a
// month as the start.
TEST_F(BalanceListingTest, PreviewsTheTypedDatesWithTheirLinesAndHeading)
{
    for (const char* date : {"0991231", "1140105"}) {
        DocumentModel d = lf::document(PeerLending(), {{"P02", "B", "V01", 1, 0}});
        d.header[S("日期")] = S(date);
        SaveDocument(c(), PeerType(PeerLending()), d);
    }
    const QStringList december(6, S("113/12/01"));
    const struct {
        const char *from, *to;
        QStringList dates;   // sorted; none: nothing to list
        const char* shown;
    } cases[] = {
        {"1131201", "", december + QStringList{S("114/01/05")}, "113/12/01～999/99/99"},
        {"", "1131115", {S("113/11/15"), S("99/12/31")}, "～113/11/15"},
        {"", "", QStringList{S("113/11/15")} + december + QStringList{S("114/01/05"), S("99/12/31")}, "～999/99/99"},
        {"1131202", "1131201", {}, ""},
        {"1131225", "1140105", {S("114/01/05")}, "113/12/25～114/01/05"},
        {"1131115", "1131115", {S("113/11/15")}, "113/11/15～113/11/15"},
        {"991231", "1131115", {S("113/11/15"), S("99/12/31")}, "99/12/31～113/11/15"},
        {"11312", "1131231", december, "1/13/12～113/12/31"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "～" + k.to);
        ui::retype(box("txt日期_起"), S(k.from));
        ui::key(box("txt日期_起"), Qt::Key_Tab);
        ui::retype(box("txt日期_末"), S(k.to));
        ui::key(box("txt日期_末"), Qt::Key_Tab);
        ReportCapture cap;
        rec.clear();
        preview();
        if (k.dates.isEmpty()) {
            EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
            EXPECT_TRUE(cap.empty());
            continue;
        }
        EXPECT_EQ(rec.texts(), QStringList());
        ASSERT_EQ(cap.count(), 1);
        QStringList dates = cap.last().doc.texts(S("txt日期"));
        dates.sort();
        EXPECT_EQ(dates, k.dates);
        EXPECT_EQ(cap.last().doc.pages[0].text(S("txt日期起迄")), S(k.shown));
    }
}

// The listing's 令數 on a line: its stored 令數 rounded to three places as the stock documents round
// their quantities (RoundTo, on both engines: a double just below a half at the fourth place goes up
// by its 15 digits), then signed by its kind; nothing and -0 print as 0.
class BalanceStatementTest : public test::DbTest {};

TEST_F(BalanceStatementTest, EachLinesReamsRoundedToThreePlacesThenSignedByKind)
{
    db::Connection& c = this->c();
    lf::addMasters(c);
    const std::vector<QVariant> stored = {QVariant(), 0.0, -0.0, 7.0, -7.0, 2.5, 0.0004, 2.0004, 1.0005, 0.0005,
                                          999999999999999.0, 1234567890123456.0, -1234567890123456.0, 1e20,
                                          1.000499999999999, -2.674499999999999, 0.285 * 3 / 10};
    const std::vector<lf::Line> lines(stored.size(), lf::Line{"P01", "A", "V01", 1, 0});
    for (const PeerKind& kind : {PeerLending(), PeerBorrowing()}) {
        const QString number = SaveDocument(c, PeerType(kind), lf::document(kind, lines));
        const db::Rows seqs = c.query(S("SELECT 序 FROM 紙品借入借出明細 WHERE 單號 = ? AND 借入借出 = ? AND 借還 = ? ORDER BY 序"),
                                      {number, kind.direction, kind.action});
        ASSERT_EQ(seqs.size(), stored.size());
        for (size_t i = 0; i < stored.size(); ++i)
            c.exec(S("UPDATE 紙品借入借出明細 SET 令數 = ? WHERE 單號 = ? AND 借入借出 = ? AND 借還 = ? AND 序 = ?"),
                   {stored[i], number, kind.direction, kind.action, seqs[i].value(S("序"))});
    }
    // What the program's rounding of each stored value gives, by kind and line.
    std::map<std::pair<QString, qint64>, double> rounded;
    for (const db::Row& r : c.query(S("SELECT 借入借出, 序, 令數 FROM 紙品借入借出明細")))
        rounded[{r.text(S("借入借出")), r.value(S("序")).toLongLong()}] = RoundTo(r.number(S("令數")), 3);

    PeerBalanceFilter f;
    f.dateFrom = S("1131201");
    f.dateTo = S("1131231");
    const PeerStatement st = PeerBalanceStatement(f);
    const db::Rows rows = c.query(st.sql, st.params);
    ASSERT_EQ(rows.size(), 2 * stored.size());
    std::map<QString, std::vector<double>> byKind;
    for (const db::Row& r : rows) {
        const QString kind = r.text(S("種類"));
        const bool borrowed = kind == S("1-借入");
        const double want = rounded.at({borrowed ? S("借入") : S("借出"), r.value(S("序")).toLongLong()});
        const double got = r.value(S("令數")).toDouble();
        const std::string line = (kind + S(" ") + r.text(S("序"))).toStdString();
        EXPECT_EQ(got, borrowed ? want : 0.0 - want) << line;
        EXPECT_FALSE(std::signbit(got) && got == 0) << line;
        byKind[kind].push_back(got);
    }
    // The kinds' signs and the rounding itself, whatever the engine.
    ASSERT_EQ(byKind[S("1-借入")].size(), stored.size());
    ASSERT_EQ(byKind[S("3-借出")].size(), stored.size());
    EXPECT_EQ(std::vector<double>(byKind[S("1-借入")].begin(), byKind[S("1-借入")].begin() + 8), (std::vector<double>{0, 0, 0, 7, -7, 2.5, 0, 2}));
    EXPECT_EQ(std::vector<double>(byKind[S("3-借出")].begin(), byKind[S("3-借出")].begin() + 8), (std::vector<double>{0, 0, 0, -7, 7, -2.5, 0, -2}));
    EXPECT_EQ(std::vector<double>(byKind[S("1-借入")].end() - 3, byKind[S("1-借入")].end()), (std::vector<double>{1.001, -2.675, 0.086}));
}

// Lines of one document, peer and product: a line converted without its warehouse comes first on
// either engine, as the embedded one sorts a null.
TEST_F(BalanceStatementTest, ALineWithoutItsWarehouseSortsFirstOnBothEngines)
{
    db::Connection& c = this->c();
    lf::addMasters(c);
    const QString number = SaveDocument(c, PeerType(PeerLending()), lf::document(PeerLending(), {{"P01", "A", "V01", 1, 0}, {"P01", "B", "V01", 2, 0}}));
    c.exec(S("UPDATE 紙品借入借出明細 SET 倉別 = NULL WHERE 單號 = ? AND 序 = 2"), {number});
    PeerBalanceFilter b;
    b.dateFrom = S("0000000");
    b.dateTo = S("9999999");
    const PeerStatement balance = PeerBalanceStatement(b);
    QStringList order;
    for (const db::Row& r : c.query(balance.sql, balance.params)) order << r.text(S("序"));
    EXPECT_EQ(order, (QStringList{S("2"), S("1")}));
}

// A filter box left empty adds no condition: a line stored without a product name or a peer name
// is listed with the rest, in the balance listing and in the documents' listing alike; a typed
// text still keeps the lines holding it.
TEST_F(BalanceStatementTest, AnEmptyFilterListsTheLinesWithoutTheFilteredValue)
{
    db::Connection& c = this->c();
    lf::addMasters(c);
    const QString number = SaveDocument(c, PeerType(PeerLending()), lf::document(PeerLending(), {{"P01", "A", "V01", 1, 0}, {"P01", "A", "V01", 2, 0}}));
    c.exec(S("UPDATE 紙品借入借出明細 SET 紙品名稱 = NULL, 同業名稱 = NULL WHERE 單號 = ? AND 序 = 2"), {number});
    const QString name = c.scalar(S("SELECT 紙品名稱 FROM 紙品借入借出明細 WHERE 單號 = ? AND 序 = 1"), {number}).toString().trimmed();
    const struct Case {
        const char* what;
        QString namePart, peerPart;
        int balanceRows, listingRows;
    } cases[] = {
        {"nothing typed", QString(), QString(), 2, 2},
        {"the name typed", name, QString(), 1, 1},
        {"the peer's code typed", QString(), S("V0"), 2, 2},
        {"a name nobody has", S("無此紙"), QString(), 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PeerBalanceFilter b;
        b.dateFrom = S("0000000");
        b.dateTo = S("9999999");
        b.namePart = k.namePart;
        b.peerPart = k.peerPart;
        const PeerStatement balance = PeerBalanceStatement(b);
        EXPECT_EQ(int(c.query(balance.sql, balance.params).size()), k.balanceRows);
        PeerListingFilter l;
        l.kind = PeerLending();
        l.dateFrom = l.codeFrom = l.numberFrom = S("");
        l.dateTo = l.codeTo = l.numberTo = S("zzzzzzzzzzzzzzzzzzz");
        l.namePart = k.namePart;
        l.peerPart = k.peerPart;
        const PeerStatement listing = PeerListingStatement(l);
        EXPECT_EQ(int(c.query(listing.sql, listing.params).size()), k.listingRows);
    }
    // A line without a peer code sorts first on either engine, as the embedded one sorts a null.
    c.exec(S("UPDATE 紙品借入借出明細 SET 同業代號 = NULL WHERE 單號 = ? AND 序 = 2"), {number});
    PeerBalanceFilter b;
    b.dateFrom = S("0000000");
    b.dateTo = S("9999999");
    const PeerStatement balance = PeerBalanceStatement(b);
    QStringList order;
    for (const db::Row& r : c.query(balance.sql, balance.params)) order << r.text(S("序"));
    EXPECT_EQ(order, (QStringList{S("2"), S("1")}));
}

} // namespace

namespace {

// Each peer window's boxes as a clerk meets them: every header box, condition box and print box
// selects its text when clicked or tabbed into, so what is typed replaces it; the dates take digits
// and "-" and a six-digit date gets its leading zero when the box is left.
template <class Form>
class PeerBoxesTest : public lw::WindowTest<Form> {
protected:
    QLineEdit* box(const QString& name) { return ui::find<QLineEdit>(this->form, name); }
    // What a box holds after "ab" in it is replaced by typing "1c-", by a click and by Tab.
    void expectTyping(const QString& name, QWidget* elsewhere, const char* kept)
    {
        EXPECT_EQ(ui::clickInAndType(box(name), elsewhere, S("ab"), S("1c-")), S(kept)) << name.toStdString();
        EXPECT_EQ(ui::tabInAndType(box(name), elsewhere, S("ab"), S("1c-")), S(kept)) << name.toStdString() << " by Tab";
    }
    // A six-digit date left for `elsewhere` gets its leading zero; another box keeps six digits.
    void expectLeavingPads(const QString& name, QWidget* elsewhere, bool pads)
    {
        box(name)->setText(S("991101"));
        ui::focus(box(name));
        ui::focus(elsewhere);
        EXPECT_EQ(box(name)->text(), pads ? S("0991101") : S("991101")) << name.toStdString();
    }
    void run()
    {
        ListingFixture fx;
        fx.save(this->c());
        this->open();
        this->press(Qt::Key_F1);
        const bool ret = this->form->template findChild<QLineEdit*>(S("txt客戶代號")) != nullptr;
        QWidget* number = box(S("txt單號"));
        expectTyping(S("txt單號"), box(S("txt日期")), "1C-");
        expectTyping(S("txt日期"), number, "1-");
        if (ret) expectTyping(S("txt客戶代號"), number, "1C-");
        if (box(S("txt備註"))->isVisible()) expectTyping(S("txt備註"), number, "1c-");
        // Left by Tab for the next box, as the clerk leaves it.
        box(S("txt日期"))->setText(S("991101"));
        ui::focus(box(S("txt日期")));
        ui::key(box(S("txt日期")), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), box(S("txt日期")));
        EXPECT_EQ(box(S("txt日期"))->text(), S("0991101"));

        this->press(Qt::Key_F2);
        const auto query = [](int i) { return S("txt查詢內容(%1)").arg(i); };
        expectTyping(query(0), box(query(1)), "1C-");
        for (int i : {1, 2}) {
            expectTyping(query(i), box(query(0)), "1-");
            expectLeavingPads(query(i), box(query(0)), true);
        }
        expectLeavingPads(query(0), box(query(1)), false);

        this->press(Qt::Key_F4);
        // The number range holds a 單號 of nine; only the return of lent paper's upper box takes
        // its longer preset whole.
        const bool longPreset = std::is_same_v<Form, frm同業借出歸還作業>;
        EXPECT_EQ(this->printBox(6)->maxLength(), 9);
        EXPECT_EQ(this->printBox(7)->maxLength(), longPreset ? 32767 : 9);
        EXPECT_EQ(this->printBox(7)->text(), QString(longPreset ? 19 : 9, QLatin1Char('z')));
        const char* const typed[] = {"1-", "1-", "1C-", "1C-", "1c-", "1c-", "1c-", "1c-"};
        for (int i = 0; i < 8; ++i) {
            QWidget* other = this->printBox(i == 0 ? 1 : 0);
            expectTyping(S("txt列印範圍(%1)").arg(i), other, typed[i]);
            expectLeavingPads(S("txt列印範圍(%1)").arg(i), other, i < 2);
        }
    }
};
using PeerWindows = ::testing::Types<frm同業借出作業, frm同業借入作業, frm同業借出歸還作業, frm同業借入歸還作業>;
TYPED_TEST_SUITE(PeerBoxesTest, PeerWindows);

TYPED_TEST(PeerBoxesTest, EveryBoxSelectsItsTextAndADateIsPaddedWhenLeft) { this->run(); }

} // namespace
