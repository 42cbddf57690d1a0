// The printed complaint detail and the complaint share analysis with its dialog, on their page
// model, and as PDF files (ZELVORA_ROSTER_PDF_DIR keeps them to look at).
#include "ComplaintFixture.h"
#include "support/EditLogin.h"
#include "FormTest.h"
#include "ReportCapture.h"
#include "analysis/Complaints.h"
#include "analysis/frm客訴比重分析.h"
#include "analysis/rpt客訴明細表.h"
#include "analysis/rpt客訴比重分析.h"
#include "common/core/RocDate.h"
#include <gtest/gtest.h>

using namespace ct;

namespace {

class ComplaintDetailReport : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        // The company name checked on each page comes from this login, not from a row in a table
        // as in the dialog tests below.
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業股份有限公司"); });
    }
    // Fixes today, so that the list date is predictable: 2010-11-23 is year 99 of the ROC calendar
    // (2010 - 1911) and prints as 99/11/23.
    ScopedToday today{QDate(2010, 11, 23)};
};

TEST_F(ComplaintDetailReport, PrintsEachComplaintOnItsOwnNumberedPage)
{
    // The rows differ in what the address line is made of: site and address, address alone with
    // leading blanks, site alone. The fourth has a number of the next month and must stay out of
    // the range.
    addComplaint(c(), {"099110001", "0991102", "破損", "C01", "東信", "東信", "台北市南京東路"});
    addComplaint(c(), {"099110002", "0991103", "受潮", "C02", "大同", "", "  高雄市"});
    addComplaint(c(), {"099110003", "", "", "", "", "新光", ""});
    addComplaint(c(), {"099120001"});
    // The bounds are complaint numbers. 099120001 sorts after 099119999, which leaves three
    // complaints and so three pages.
    rpt客訴明細表 r(PrintRequest{.rptFrom = S("099110001"), .rptTo = S("099119999")});
    const report::Document d = r.run();
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(d.setup.orientation, report::Orientation::Portrait);
    EXPECT_EQ(d.setup.marginLeft, 400);
    EXPECT_EQ(d.setup.marginBottom, 400);
    const QStringList numbers{S("099110001"), S("099110002"), S("099110003")};
    for (int i = 0; i < 3; ++i) {
        const report::Page& p = d.pages[size_t(i)];
        EXPECT_EQ(p.texts(S("txt單號")), QStringList{numbers[i]});
        EXPECT_EQ(p.text(S("txt頁次")), QString::number(i + 1));
        EXPECT_EQ(p.text(S("txt公司名稱")), S("中興紙業股份有限公司"));
        EXPECT_EQ(p.text(S("txt列表日期")), S("99/11/23"));
        // The captions as the form has them: some spread by eight blanks, others by two ideographic spaces.
        for (const char* t : {"客訴明細表", "列表日期：", "頁　　次：", "流水單號：", "鍵機人員：", "日        期：", "送貨單號：",
                              "客        戶：", "分        類：", "批　　號：", "紙        廠：", "客訴地址：", "客訴情形：",
                              "我方判斷：", "處理方式：", "上游賠錢：", "理賠日期：", "下游賠錢："})
            EXPECT_TRUE(p.containsText(S(t))) << t;
        EXPECT_TRUE(p.find(S("txt客訴客戶")).empty());   // hidden, only part of the address line
    }
    // A site is put in brackets with two blanks before the address, even if the address is empty.
    // Without a site the stored address prints untouched, its leading blanks included.
    EXPECT_EQ(d.texts(S("txt客訴地址")),
              QStringList({S("[ 東信 ]  台北市南京東路"), S("  高雄市"), S("[ 新光 ]  ")}));   // alone, as stored
    EXPECT_EQ(d.texts(S("txt日期")), QStringList({S("99/11/02"), S("99/11/03")}));   // an empty date prints nothing
    EXPECT_EQ(d.texts(S("txt上游理賠日期")).front(), S("99/11/20"));
    EXPECT_EQ(d.texts(S("txt上游賠錢")).front(), S("1500"));
    EXPECT_EQ(d.texts(S("txt客訴情形2")).front(), S("邊角受潮"));
    EXPECT_EQ(d.pages[0].find(S("txt公司名稱")).front()->font.family, S("標楷體"));
    EXPECT_EQ(d.pages[0].find(S("txt批號")).front()->font.size, 12);

    // With -8 as the start, the end names the one complaint to print. Read as an ordinary text
    // range it would give two pages, since both 099110001 and 099110002 lie between -8 and the
    // end.
    rpt客訴明細表 one(PrintRequest{.rptFrom = S("-8"), .rptTo = S("099110002")});
    EXPECT_EQ(one.run().texts(S("txt頁次")), QStringList{S("1")});
    rpt客訴明細表 all(PrintRequest{.rptFrom = S("-9")});
    ExpectPdfExport(all, S("rpt客訴明細表"));
}

class ComplaintShareDialog : public test::FormTest<frm客訴比重分析> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        report::installFontSubstitutions();
        // Stored with blanks around the name; the report is expected to print it without them.
        c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES (' 中興紙業 ')"));
    }
    void addCategoryComplaints(const char* category, int n, const char* date = "0991110")
    {
        // The serial goes on across calls, so numbers stay unique within a test: C001 to C003,
        // then C004 onward. The temporary byte array behind constData lives to the end of the full
        // expression, long enough for addComplaint.
        for (int i = 0; i < n; ++i) addComplaint(c(), {QString::asprintf("C%03d", ++m_serial).toUtf8().constData(), date, category});
    }
    int m_serial = 0;
    ScopedToday today{QDate(2010, 11, 23)};
};

TEST_F(ComplaintShareDialog, OpensOnTheCurrentMonthAndPrintsCategoriesLargestFirst)
{
    // November holds 3 + 5 = 8 complaints, giving 5/8 = 62.50 and 3/8 = 37.50. The two of December
    // count only once the end date is moved.
    addCategoryComplaints("受潮", 3);
    addCategoryComplaints("破損", 5);
    addCategoryComplaints("破損", 2, "0991201");
    open();
    EXPECT_EQ(edit("txt日期_起")->text(), S("0991101"));
    EXPECT_EQ(edit("txt日期_末")->text(), S("0991130"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期_起"));
    ReportCapture cap;
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(cap.last().output, report::Output::Preview);
    EXPECT_EQ(d.name, S("rpt客訴比重分析"));
    EXPECT_EQ(d.texts(S("txt分類")), QStringList({S("破損"), S("受潮")}));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList({S("5"), S("3")}));
    EXPECT_EQ(d.texts(S("txt比重")), QStringList({S("62.50 ％"), S("37.50 ％")}));
    EXPECT_EQ(d.texts(S("txt合計_S")), QStringList{S("8")});
    EXPECT_EQ(d.texts(S("txt公司名稱")), QStringList{S("中興紙業")});
    EXPECT_EQ(d.texts(S("txt印表日期")), QStringList{S("99/11/23")});
    for (const char* t : {"客訴比重分析", "印表日期：", "分          類", "筆      數", "比     重", "合　　計："})
        EXPECT_TRUE(d.pages[0].containsText(S(t))) << t;
    // The dialog stays, keeping its dates; print goes to the printer.
    ui::retype(edit("txt日期_末"), S(""));
    // With the end date emptied and the start still 0991101 nothing is found: the user gets a
    // message and no report is produced, which the count of 2 further down confirms.
    ui::click(ui::find<QWidget>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    // An empty start sets no lower limit, unlike an empty end. The end typed with six digits is
    // padded to 0991231, so December comes in and 破損 rises from 5 to 5 + 2 = 7.
    ui::retype(edit("txt日期_起"), S(""));
    ui::retype(edit("txt日期_末"), S("991231"));
    ui::click(ui::find<QWidget>(form, S("ssc列印")));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().output, report::Output::Print);
    EXPECT_EQ(cap.last().doc.texts(S("txt筆數")), QStringList({S("7"), S("3")}));
    EXPECT_EQ(edit("txt日期_末")->text(), S("0991231"));
    // Built from the shares directly, without the dialog, because the PDF check needs a report
    // object of its own.
    rpt客訴比重分析 pdf(ReadComplaintShares(c(), S("0991101"), S("0991231")));
    ExpectPdfExport(pdf, S("rpt客訴比重分析"));
}

TEST_F(ComplaintShareDialog, ABadDateIsRefusedWithTheFocusOnItsBox)
{
    addCategoryComplaints("受潮", 1);
    open();
    ReportCapture cap;
    struct Case {
        const char *from, *to;
        const char* focus;
    };
    // One date is wrong in each case and the other valid, so the focus shows which box was blamed:
    // month 13, a 31st of November, and a date too short to have a day.
    for (const Case& k : {Case{"0991301", "0991130", "txt日期_起"}, Case{"0991101", "0991131", "txt日期_末"},
                          Case{"9911", "0991130", "txt日期_起"}}) {
        ui::retype(edit("txt日期_起"), S(k.from));
        ui::retype(edit("txt日期_末"), S(k.to));
        rec.clear();
        ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
        EXPECT_EQ(rec.texts(), QStringList{S("「日期」輸入錯誤!")}) << k.from << " " << k.to;
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(QApplication::focusWidget(), edit(k.focus));
    }
    EXPECT_TRUE(cap.empty());
    // Letters do not get into a date box; Esc closes the dialog.
    ui::retype(edit("txt日期_起"), S("99a1101"));
    EXPECT_EQ(edit("txt日期_起")->text(), S("991101"));
    ui::key(edit("txt日期_起"), Qt::Key_Escape);
    ui::settle();
    // The window may be deleted on closing or merely hidden, so the guarded pointer is tested
    // before it is used.
    EXPECT_TRUE(form.isNull() || !form->isVisible());
}

TEST(ComplaintShareReport, AZeroTotalShowsZeroShares)
{
    // Made by hand, because a total of 0 beside a line counting 2 does not come from reading rows.
    // The share must come out as a plain 0 without decimals, not as the result of dividing by
    // zero.
    ComplaintShares s;
    s.total = 0;
    s.lines.push_back({S("破損"), 2, ComplaintShareText(2, 0)});
    rpt客訴比重分析 r(s);
    const report::Document d = r.run();
    EXPECT_EQ(d.texts(S("txt比重")), QStringList{S("0 ％")});
}

} // namespace
