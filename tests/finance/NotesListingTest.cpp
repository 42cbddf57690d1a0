// The notes receivable and payable listings: which cheques, their order, the totals per bank or in
// all, and the print dialog.
#include "DbFixture.h"
#include "FormTest.h"
#include "ReportCapture.h"
#include "Ui.h"
#include "common/DatePanel.h"
#include "common/core/RocDate.h"
#include "finance/NotesListing.h"
#include "finance/NotesListingDialog.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include "LookupAnswer.h"
#include "master/Forms.h"
#include <QRadioButton>

namespace {

void prepareNotes(db::Connection& c)
{
    c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C01', '大同'), ('C02', '中華')"));
    c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES ('V01', '正隆')"));
    c.exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號) VALUES ('01', '台灣銀行', '123-456')"));
    const struct {
        const char *number, *date, *customer, *due, *bank;
        double amount;
    } receipts[] = {{"R1", "1131201", "C01", "1131220", "台灣銀行", 1000},  {"R2", "1131203", "C02", "1131210", "台灣銀行", 2500},
                    {"R3", "1131205", "C01", "1131215", "第一銀行", 300},   {"R4", "1131206", "C01", "1131216", "第一銀行", 0},
                    {"R5", "1131207", "C01", "1131217", "第一銀行", -50},   {"R6", "1131208", "C01", "1131218", nullptr, 70},
                    {"R7", "1131209", "C09", "1131219", "台灣銀行", 80},   {"R8", "1131110", "C02", "1131205", "台灣銀行", 40}};
    for (const auto& r : receipts)
        c.exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 票據銀行, 入帳銀行) VALUES (?, ?, ?, ?, ?, ?, '合庫', ?)"),
               {S(r.number), S(r.date), S(r.customer), r.amount, S("NO") + S(r.number), S(r.due), r.bank ? QVariant(S(r.bank)) : QVariant()});
    c.exec(S("INSERT INTO 付款銷帳資料 (付款單號, 日期, 廠商代號, 支票金額, 支票號碼, 到期日, 入帳銀行) VALUES "
             "('P1', '1131202', 'V01', 1500, 'X1', '1131225', '台灣銀行'), ('P2', '1131204', 'V01', 700, 'X2', '1131212', '土地銀行')"));
}

class NotesListingTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        prepareNotes(c());
    }
    // The cheque numbers the listing's statement gives, in its order.
    QStringList chequeNumbers(const NotesListingFilter& filter)
    {
        const NotesStatement st = NotesListingStatement(filter);
        QStringList got;
        for (const db::Row& r : c().query(st.sql, st.params)) got << r.text(S("支票號碼")).trimmed();
        return got;
    }
};

TEST_F(NotesListingTest, ListsTheChequesOfTheRangeAndBank)
{
    const struct {
        const char* name;
        NotesListingFilter filter;
        QStringList numbers;
    } cases[] = {
        {"receipts of December by receipt date", {false, false, S("1131201"), S("1131231"), {}}, {S("NOR1"), S("NOR2"), S("NOR3")}},
        {"receipts due in December", {false, true, S("1131201"), S("1131231"), {}}, {S("NOR8"), S("NOR2"), S("NOR1"), S("NOR3")}},
        {"a bank by the end of its name", {false, true, S("1131201"), S("1131231"), S("灣銀行")}, {S("NOR8"), S("NOR2"), S("NOR1")}},
        {"no end date lists nothing", {false, true, S("1131201"), QString(), {}}, {}},
        {"payments due in December", {true, true, S("1131201"), S("1131231"), {}}, {S("X2"), S("X1")}},
    };
    for (const auto& k : cases) EXPECT_EQ(chequeNumbers(k.filter), k.numbers) << k.name;
}

// Listed by their dates, cheques without a due date (converted) come first where the due date
// sorts, as the embedded engine sorts it, on either engine.
TEST_F(NotesListingTest, ChequesWithoutADueDateComeFirstByTheirDates)
{
    c().exec(S("UPDATE 付款銷帳資料 SET 到期日 = NULL WHERE 付款單號 = 'P1'"));
    c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 票據銀行, 入帳銀行) "
               "VALUES ('R9', '1131201', 'C02', 10, 'NOR9', '合庫', '台灣銀行')"));
    EXPECT_EQ(chequeNumbers({true, false, S("1131201"), S("1131231"), {}}), (QStringList{S("X1"), S("X2")}));
    EXPECT_EQ(chequeNumbers({false, false, S("1131201"), S("1131231"), {}}), (QStringList{S("NOR9"), S("NOR1"), S("NOR2"), S("NOR3")}));
}

// Cheques alike in every sorted column come in the order of their documents' numbers on both
// engines, however they were written.
TEST_F(NotesListingTest, ChequesOfOneDayAndBankComeInTheOrderOfTheirDocuments)
{
    for (const char* number : {"P9", "P4", "P7"})
        c().exec(S("INSERT INTO 付款銷帳資料 (付款單號, 日期, 廠商代號, 支票金額, 支票號碼, 到期日, 入帳銀行) "
                   "VALUES (?, '1131202', 'V01', 100, ?, '1131225', '台灣銀行')"),
                 {S(number), S("Y") + S(number)});
    for (const char* number : {"R99", "R94", "R97"})
        c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 票據銀行, 入帳銀行) "
                   "VALUES (?, '1131201', 'C01', 100, ?, '1131220', '合庫', '台灣銀行')"),
                 {S(number), S("NO") + S(number)});
    const struct {
        const char* name;
        NotesListingFilter filter;
        QStringList numbers;
    } cases[] = {
        {"payments due on one day", {true, true, S("1131225"), S("1131225"), {}}, {S("X1"), S("YP4"), S("YP7"), S("YP9")}},
        {"receipts due on one day", {false, true, S("1131220"), S("1131220"), {}}, {S("NOR1"), S("NOR94"), S("NOR97"), S("NOR99")}},
        {"receipts of one day", {false, false, S("1131201"), S("1131201"), {}}, {S("NOR1"), S("NOR94"), S("NOR97"), S("NOR99")}},
    };
    for (const auto& k : cases) EXPECT_EQ(chequeNumbers(k.filter), k.numbers) << k.name;
}

// A cheque without a due date, listed by its document's date, comes first among its bank's cheques
// of the day on both engines, as the embedded engine sorts a missing value.
TEST_F(NotesListingTest, AChequeWithoutADueDateComesFirstOnBothEngines)
{
    c().exec(S("INSERT INTO 付款銷帳資料 (付款單號, 日期, 廠商代號, 支票金額, 支票號碼, 到期日, 入帳銀行) "
               "VALUES ('P5', '1131203', 'V01', 100, 'X5', NULL, '台灣銀行')"));
    c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 票據銀行, 入帳銀行) "
               "VALUES ('R50', '1131201', 'C01', 100, 'NOR50', NULL, '合庫', '台灣銀行')"));
    const struct {
        const char* name;
        NotesListingFilter filter;
        QStringList numbers;
    } cases[] = {
        {"payments of December", {true, false, S("1131201"), S("1131231"), {}}, {S("X5"), S("X2"), S("X1")}},
        {"receipts of December", {false, false, S("1131201"), S("1131231"), {}}, {S("NOR50"), S("NOR1"), S("NOR2"), S("NOR3")}},
    };
    for (const auto& k : cases) EXPECT_EQ(chequeNumbers(k.filter), k.numbers) << k.name;
}

TEST_F(NotesListingTest, ReceivablesTotalPerBankAndPayablesInAll)
{
    rpt應收票據明細 due({false, true, S("1131201"), S("1131231"), {}});
    const report::Document d = due.run();
    EXPECT_EQ(d.texts(S("lbl標題")).value(0), S("支票到期明細表"));
    EXPECT_EQ(d.texts(S("txt入帳銀行")), (QStringList{S("台灣銀行"), S("第一銀行")}));
    EXPECT_EQ(d.texts(S("txt支票金額合計")), (QStringList{S("3,540"), S("300")}));
    EXPECT_EQ(d.texts(S("txt頁次")), (QStringList{S("1"), S("1")})) << "each bank's pages count from 1";
    EXPECT_EQ(d.texts(S("txt到期日")).value(1), S("113/12/10"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
    ExpectPdfExport(due, S("rpt應收票據明細"));

    rpt應收票據明細1 received({false, false, S("1131201"), S("1131231"), {}});
    EXPECT_EQ(received.run().texts(S("lbl標題")).value(0), S("收款票據明細表"));
    EXPECT_EQ(received.run().texts(S("txt日期")), (QStringList{S("113/12/01"), S("113/12/03"), S("113/12/05")}));

    rpt應付票據明細 payable({true, true, S("1131201"), S("1131231"), {}});
    const report::Document p = payable.run();
    EXPECT_EQ(p.texts(S("txt帳號")), QStringList{S("123-456")}) << "土地銀行 has no bank record";
    EXPECT_EQ(p.texts(S("txt支票金額合計")), QStringList{S("2,200")});
    EXPECT_EQ(p.texts(S("txt到期日_起")).value(0), S("113 年 12 月 1 日"));
    EXPECT_TRUE(p.cutTexts().isEmpty()) << p.cutTexts().join(S("\n")).toStdString();
}

// Over several pages: each bank of the receivables under its heading on every page, numbered from 1,
// its total on its last page only; the payables numbered 1, 2, 3 … over the listing, the total once.
TEST_F(NotesListingTest, LongListingsHeadAndNumberEveryPage)
{
    for (int i = 1; i <= 100; ++i) {
        const QString n = S("M%1").arg(i, 3, 10, QLatin1Char('0'));
        c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 票據銀行, 入帳銀行) "
                   "VALUES (?, '1131211', 'C01', 10, ?, '1131221', '合庫', '台灣銀行')"),
               {n, S("NO") + n});
        c().exec(S("INSERT INTO 付款銷帳資料 (付款單號, 日期, 廠商代號, 支票金額, 支票號碼, 到期日, 入帳銀行) "
                   "VALUES (?, '1131211', 'V01', 10, ?, '1131221', '台灣銀行')"),
                 {n, S("X") + n});
    }
    const report::Document d = rpt應收票據明細({false, true, S("1131201"), S("1131231"), {}}).run();
    ASSERT_GE(d.pageCount(), 4);
    const int taiwan = d.pageCount() - 1;   // 第一銀行's one cheque on the last page
    for (const report::Page& page : d.pages) {
        SCOPED_TRACE(page.number);
        const bool mine = page.number <= taiwan;
        EXPECT_EQ(page.text(S("txt頁次")), QString::number(mine ? page.number : 1));
        EXPECT_EQ(page.text(S("txt入帳銀行")), mine ? S("台灣銀行") : S("第一銀行"));
        EXPECT_EQ(page.text(S("lbl標題")), S("支票到期明細表"));
        EXPECT_EQ(page.find(S("txt支票金額合計")).size(), page.number >= taiwan ? 1u : 0u);
    }
    EXPECT_EQ(d.texts(S("txt支票金額合計")), (QStringList{S("4,540"), S("300")}));

    const report::Document p = rpt應付票據明細({true, true, S("1131201"), S("1131231"), {}}).run();
    ASSERT_GE(p.pageCount(), 3);
    for (const report::Page& page : p.pages) {
        EXPECT_EQ(page.text(S("txt頁次")), QString::number(page.number));
        EXPECT_EQ(page.find(S("txt支票金額合計")).size(), page.number == p.pageCount() ? 1u : 0u) << page.number;
    }
    EXPECT_EQ(p.texts(S("txt支票金額合計")), QStringList{S("3,200")});
}

// However many cheques the payables list, the page their total falls on is headed and numbered as
// every other page: the total never stands alone on a page without its heading.
TEST_F(NotesListingTest, ThePayablesTotalIsHeadedOnWhateverPageItFallsOn)
{
    int spilled = 0;
    for (int i = 1; i <= 60; ++i) {
        const QString n = S("M%1").arg(i, 3, 10, QLatin1Char('0'));
        c().exec(S("INSERT INTO 付款銷帳資料 (付款單號, 日期, 廠商代號, 支票金額, 支票號碼, 到期日, 入帳銀行) "
                   "VALUES (?, '1131211', 'V01', 10, ?, '1131221', '台灣銀行')"),
                 {n, S("X") + n});
        rpt應付票據明細 listing({true, true, S("1131201"), S("1131231"), {}});
        const report::Document p = listing.run();
        const report::Page& last = p.pages.back();
        SCOPED_TRACE(i);
        EXPECT_EQ(last.text(S("txt頁次")), QString::number(p.pageCount()));
        EXPECT_EQ(last.text(S("lbl標題")), S("應付票據明細表"));
        ASSERT_EQ(last.find(S("txt支票金額合計")).size(), 1u);
        if (last.find(S("txt支票號碼")).empty() && !spilled++) ExpectPdfExport(listing, S("rpt應付票據明細_合計頁"));
    }
    EXPECT_GT(spilled, 0) << "some count puts the total on a page of its own";
}

// However many cheques a bank has, its pages are numbered 1, 2, 3 … to the page its total falls on,
// also when the total falls on a page of its own.
TEST_F(NotesListingTest, ABanksTotalOnAPageOfItsOwnKeepsTheBanksPageNumber)
{
    int spilled = 0;
    for (int i = 1; i <= 60; ++i) {
        const QString n = S("M%1").arg(i, 3, 10, QLatin1Char('0'));
        c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 票據銀行, 入帳銀行) "
                   "VALUES (?, '1131211', 'C01', 10, ?, '1131221', '合庫', '台灣銀行')"),
                 {n, S("NO") + n});
        rpt應收票據明細 listing({false, true, S("1131201"), S("1131231"), {}});
        const report::Document d = listing.run();
        SCOPED_TRACE(i);
        QStringList pages, expected;
        for (const report::Page& page : d.pages)
            if (page.text(S("txt入帳銀行")) == S("台灣銀行")) {
                pages << page.text(S("txt頁次"));
                expected << QString::number(expected.size() + 1);
                if (!page.find(S("txt支票金額合計")).empty() && page.find(S("txt支票號碼")).empty() && !spilled++)
                    ExpectPdfExport(listing, S("rpt應收票據明細_合計頁"));
            }
        EXPECT_EQ(pages, expected);
    }
    EXPECT_GT(spilled, 0) << "some count puts the total on a page of its own";
}

// The receivable listings print their lines in 11 points, the payable one in 12, the dates
// among them; the total in 14.
TEST_F(NotesListingTest, EachListingPrintsItsLinesDatesAndTotalInItsSize)
{
    rpt應收票據明細 due({false, true, S("1131201"), S("1131231"), {}});
    rpt應收票據明細1 received({false, false, S("1131201"), S("1131231"), {}});
    rpt應付票據明細 payable({true, true, S("1131201"), S("1131231"), {}});
    const struct {
        report::Layout* layout;
        std::vector<std::pair<const char*, double>> sizes;
    } cases[] = {
        {&due, {{"lbl到期日", 11}, {"txt客戶簡稱", 11}, {"txt到期日", 11}, {"txt支票金額", 11}, {"txt支票金額合計", 14}}},
        {&received, {{"txt到期日", 11}, {"txt日期", 11}}},
        {&payable, {{"lbl到期日", 12}, {"txt付款銀行", 12}, {"txt到期日", 12}, {"txt支票金額", 12}, {"txt支票金額合計", 14}}},
    };
    for (const auto& k : cases) {
        const report::Document doc = k.layout->run();
        SCOPED_TRACE(doc.name.toStdString());
        ASSERT_FALSE(doc.pages.empty());
        for (const auto& [name, size] : k.sizes) {
            SCOPED_TRACE(name);
            const auto items = doc.pages.front().find(S(name));
            ASSERT_FALSE(items.empty());
            EXPECT_EQ(items.front()->font.size, size);
        }
    }
}

using NotesDialogTest = test::FormTest<NotesListingDialog>;

TEST_F(NotesDialogTest, PreviewsTheChosenBasisAndSaysWhenNothingMatches)
{
    prepareNotes(c());
    ScopedToday today(QDate(2024, 12, 9));
    open(new NotesListingDialog(false));
    EXPECT_EQ(edit("txt日期_起")->text(), S("1131201"));
    auto* status = ui::find<QWidget>(form, S("StatusBar1"));
    EXPECT_EQ(ui::find<QLabel>(status, S("lbl系統日期"))->text(), StatusBarDate());
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")));
    ReportCapture capture;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.last().doc.name, S("rpt應收票據明細"));
    edit("txt入帳銀行")->setText(S("郵局"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    edit("txt日期_末")->setText(S("1131232"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.lastText(), S("「日期」輸入錯誤!"));
    EXPECT_EQ(capture.count(), 1);
}


// Both dates are padded before either is checked: a refused start date leaves the end date padded
// too, and the focus on the start date.
TEST_F(NotesDialogTest, BothDatesArePaddedBeforeEitherIsChecked)
{
    prepareNotes(c());
    ScopedToday today(QDate(2024, 12, 9));
    for (bool payable : {false, true}) {
        SCOPED_TRACE(payable ? "payable" : "receivable");
        open(new NotesListingDialog(payable));
        edit("txt日期_起")->setText(S("1131299"));
        edit("txt日期_末")->setText(S("991130"));
        ui::focus(edit("txt日期_起"));
        rec.clear();
        ReportCapture capture;
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        EXPECT_EQ(rec.texts(), QStringList{S("「日期」輸入錯誤!")});
        EXPECT_EQ(edit("txt日期_末")->text(), S("0991130"));
        EXPECT_EQ(QApplication::focusWidget(), edit("txt日期_起"));
        EXPECT_EQ(capture.count(), 0);
        delete form.data();
        ui::settle();
    }
}


// The bank and the dates typed so that one cheque is left, a cheque with nothing but its receipt's
// date, customer, amount and bank: one page of its bank, numbered 1, its line with the receipt date
// and no due date, and its total once.
TEST_F(NotesDialogTest, ABankAndDatesLeavingOneBareChequePrintOnePageOfItsBank)
{
    prepareNotes(c());
    c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 入帳銀行) VALUES ('R9', '1131230', 'C02', 1234, '中華郵政')"));
    ScopedToday today(QDate(2024, 12, 9));
    open(new NotesListingDialog(false));
    ui::retype(edit("txt日期_起"), S("1131230"));
    ui::retype(edit("txt日期_末"), S("1131231"));
    edit("txt入帳銀行")->setText(S("郵政"));
    ReportCapture capture;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(capture.count(), 1) << rec.texts().join(S("|")).toStdString();
    const report::Document& d = capture.last().doc;
    EXPECT_EQ(d.name, S("rpt應收票據明細1"));
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.texts(S("txt入帳銀行")), QStringList{S("中華郵政")});
    EXPECT_EQ(d.texts(S("txt頁次")), QStringList{S("1")});
    EXPECT_EQ(d.texts(S("txt客戶簡稱")), QStringList{S("中華")});
    EXPECT_EQ(d.texts(S("txt日期")), QStringList{S("113/12/30")});
    EXPECT_TRUE(d.texts(S("txt到期日")).isEmpty());
    EXPECT_TRUE(d.texts(S("txt支票號碼")).isEmpty());
    EXPECT_EQ(d.texts(S("txt支票金額")), QStringList{S("1,234")});
    EXPECT_EQ(d.texts(S("txt支票金額合計")), QStringList{S("1,234")});
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
    // On the due-date basis the cheque without a due date is in no range.
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(capture.count(), 1);
}

// What is pressed while the listing is made (預覽列印 again, 離開) is dropped: one report, and the
// dialog stays open.
TEST_F(NotesDialogTest, InputQueuedWhileTheListingIsMadeIsDropped)
{
    prepareNotes(c());
    ScopedToday today(QDate(2024, 12, 9));
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    const Case cases[] = {
        {"預覽列印 again", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("ssc預覽列印"))); }},
        {"離開", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("ssc回前畫面_列印"))); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open(new NotesListingDialog(false));
        ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")));
        ReportCapture capture;
        k.queue(form);
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the dialog stays open";
        EXPECT_EQ(capture.count(), 1);
        delete form.data();
        ui::settle();
    }
}

// The payable dialog: its own captions, the bank from the lookup with the focus left on it, one
// layout for both bases, the due-date range printed in words.
TEST_F(NotesDialogTest, ThePayableDialogPrintsTheChosenBanksCheques)
{
    prepareNotes(c());
    if (!hasForm(S("frm銀行輔助視窗"))) registerMasterForms();
    ScopedToday today(QDate(2024, 12, 9));
    open(new NotesListingDialog(true));
    EXPECT_EQ(form->windowTitle(), S("應付票據明細"));
    EXPECT_EQ(ui::find<QRadioButton>(form, S("sopt條件設定(0)"))->text(), S("付款日"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl銷帳日(0)"))->text(), S("付 款 日:"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl銷帳日(0)"))->text(), S("到 期 日:"));
    ui::whenModal([](QWidget* lookup) { test::answerLookup(lookup, {S("01"), S("台灣銀行"), S("123-456"), QString()}); });
    ui::click(ui::find<QPushButton>(form, S("scmd入帳銀行")));
    EXPECT_EQ(edit("txt入帳銀行")->text(), S("台灣銀行"));
    EXPECT_EQ(form->focusWidget(), edit("txt入帳銀行"));
    ReportCapture capture;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(capture.count(), 1) << rec.texts().join(S("|")).toStdString();
    const report::Document& d = capture.last().doc;
    EXPECT_EQ(d.name, S("rpt應付票據明細"));
    EXPECT_EQ(d.texts(S("txt支票號碼")), QStringList{S("X1")});
    EXPECT_EQ(d.pages[0].text(S("lbl日期")), S("到期日起迄："));
    EXPECT_EQ(d.pages[0].text(S("txt到期日_起")), S("113 年 12 月 1 日"));
}

// A bank name picked longer than the box of 20 stays whole, so the cheques on that bank are listed.
TEST_F(NotesDialogTest, ABankNameLongerThanItsBoxPickedListsItsCheques)
{
    prepareNotes(c());
    if (!hasForm(S("frm銀行輔助視窗"))) registerMasterForms();
    const QString bank = S("第一商業銀行股份有限公司台北市信義分行營業部");
    ASSERT_GT(bank.size(), 20);
    c().exec(S("UPDATE 付款銷帳資料 SET 入帳銀行 = ?"), {bank});
    ScopedToday today(QDate(2024, 12, 9));
    open(new NotesListingDialog(true));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")));
    ReportCapture capture;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(capture.count(), 1) << rec.texts().join(S("|")).toStdString();
    const QStringList every = capture.last().doc.texts(S("txt支票號碼"));
    ASSERT_FALSE(every.isEmpty());
    ui::whenModal([&](QWidget* lookup) { test::answerLookup(lookup, {S("07"), bank, S("123-456"), QString()}); });
    ui::click(ui::find<QPushButton>(form, S("scmd入帳銀行")));
    EXPECT_EQ(edit("txt入帳銀行")->text(), bank);
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(capture.count(), 2) << rec.texts().join(S("|")).toStdString();
    EXPECT_EQ(capture.last().doc.texts(S("txt支票號碼")), every);
}

// Two bank records may carry one name (two accounts at one bank): a payable cheque drawn on that
// name prints once, with the first record's account, on either basis, and the listing totals what
// the payments' cheques add up to.
TEST_F(NotesDialogTest, APayableChequeOnABankNameOfTwoRecordsPrintsOnce)
{
    prepareNotes(c());
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號) VALUES ('00', '台灣銀行', '999-000'), ('02', '台灣銀行', '789-000')"));
    ScopedToday today(QDate(2024, 12, 9));
    open(new NotesListingDialog(true));
    ui::retype(edit("txt日期_起"), S("1131201"));
    ui::retype(edit("txt日期_末"), S("1131231"));
    const double paid = db::jetVal(c().scalar(S("SELECT SUM(支票金額) FROM 付款銷帳資料 WHERE 支票金額 > 0")));
    ReportCapture capture;
    for (int basis : {0, 1}) {
        SCOPED_TRACE(basis == 0 ? "付款日" : "到期日");
        ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(%1)").arg(basis)));
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ASSERT_EQ(capture.count(), basis + 1) << rec.texts().join(S("|")).toStdString();
        const report::Document& d = capture.last().doc;
        EXPECT_EQ(d.texts(S("txt支票號碼")), (QStringList{S("X2"), S("X1")}));
        EXPECT_EQ(d.texts(S("txt帳號")), QStringList{S("999-000")}) << "土地銀行 has no bank record";
        EXPECT_EQ(d.texts(S("txt支票金額合計")), QStringList{db::jetFormat(paid, S("#,##0"))});
        EXPECT_EQ(d.texts(S("txt支票金額合計")), QStringList{S("2,200")});
    }
}

} // namespace
