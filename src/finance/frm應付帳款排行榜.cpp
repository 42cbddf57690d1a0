/*
 * Prints vendors ranked by their payables over a range of payment months. The window fills its
 * boxes with the current month at first activation; a print button then checks the months, tests
 * whether the query has rows and builds the layout from the same three texts. The layout carries
 * its own copy of the query, so test and printout agree only while both pass the same arguments.
 * Page number and vendor count live in the layout and are stepped by its format handlers.
 */
#include "finance/frm應付帳款排行榜.h"
#include "common/FirstActivation.h"
#include "common/MessageConvention.h"
#include "common/PrintWindow.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "finance/ListingChecks.h"
#include "finance/Receivables.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

rpt應付帳款排行榜::rpt應付帳款排行榜(const QString& monthFrom, const QString& monthTo, const QString& vendor)
    : report::Layout(Utf8("rpt應付帳款排行榜"), Utf8("應付帳款排行榜"))
{
    // The statement is built for the engine of the current connection, so db::conn() is needed as
    // soon as a layout is made, not just when it prints.
    const ReceivableStatement st = PayablesRankingStatement(db::conn().engine(), monthFrom, monthTo, vendor);
    setQuery(st.sql, st.params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 12;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int L = 180, R = 10710;
    // Page header and footer have no height; the heading sits in a group header that repeats on
    // every page, which lets its format handler count pages.
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2280;
    const report::PageHeading heading{.company = {L, 0, R - L, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {Utf8("lbl標題"), 3960, 540, 2970, 420},
                                      .titleText = Utf8("應付帳款排行榜"),
                                      .titleSize = 18,
                                      .periodCaption = {Utf8("lbl付款年月"), L, 1425, 1245, 300},
                                      .periodCaptionText = Utf8("付款年月："),
                                      .periodFrom = {Utf8("txt請款年月_起"), 1425, 1425, 825, 300},
                                      .periodTilde = {Utf8("lbl至"), 2250, 1425, 360, 300},
                                      .periodTo = {Utf8("txt請款年月_末"), 2610, 1425, 825, 300},
                                      .dateCaption = {Utf8("lbl印表日期"), 8370, 1425, 1260, 300},
                                      .date = {Utf8("txt印表日期"), 9630, 1425, 1080, 300},
                                      .pageCaption = {Utf8("lbl頁次"), 8370, 1080, 1260, 300},
                                      .page = {Utf8("txt頁次"), 9630, 1080, 1080, 300},
                                      .rule = {Utf8("lin表頭"), L, 1815, R}};
    report::addPageHeading(h, heading);
    // The two month boxes are looked up by name and exist only once addPageHeading has made them,
    // so the alignment has to follow that call.
    for (const char* f : {"txt請款年月_起", "txt請款年月_末"}) h.control(Utf8(f)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    const QString from = RocMonthDisplay(monthFrom.trimmed()), to = RocMonthDisplay(monthTo.trimmed());
    // heading, from and to are copied into the handler because it runs after the constructor's
    // locals are gone. The counter steps before use, so the first page is 1.
    h.onFormat = [this, heading, from, to] { report::fillPageHeading(*this, heading, ++m_page, from, to); };
    // Caption, column, left edge and width. The column also names the controls; the empty one gets
    // a heading and underline called 備註 but no detail field.
    const std::tuple<const char*, const char*, int, int> cols[] = {{"廠商代號", "廠商代號", 180, 1260},
                                                                   {"廠商簡稱", "廠商簡稱", 1800, 1710},
                                                                   {"聯  絡  電  話", "電話1", 3870, 2070},
                                                                   {"總  金  額", "合計", 6300, 1620},
                                                                   {"備                 註", "", 8280, 2430}};
    report::Section& d = detail();
    d.height = 465;
    for (const auto& [caption, column, left, width] : cols) {
        const QString name = QString::fromUtf8(column);
        report::Control& heading = h.addLabel(Utf8("lbl") + (name.isEmpty() ? Utf8("備註") : name), left, 1905, width, 300, Utf8(caption));
        heading.setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(Utf8("lin") + (name.isEmpty() ? Utf8("備註") : name), left, 2265, left + width, 2265);
        if (name.isEmpty()) continue;
        report::Control& f = d.addField(Utf8("txt") + name, left, 60, width, 330, name);
        if (name == Utf8("合計")) f.setFormat(Utf8("#,##0")).setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    d.addLine(Utf8("lin明細"), L, 450, R, 450);
    // Counts vendors as their lines are formatted; the footer shows the result, so it relies on
    // being formatted after the last line.
    d.onFormat = [this] { ++m_rows; };
    report::Section& f = groupFooter(1);
    f.height = 615;
    f.addLabel(Utf8("lbl合計"), L, 120, 1245, 330, Utf8("合　　計："));
    f.addField(Utf8("txt筆數"), 1425, 120, 825, 330).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    f.addLabel(Utf8("lbl件"), 2250, 120, 360, 330, Utf8("件"));
    // Left 5900 plus width 2020 ends at 7920, the same right edge as the 合計 column (6300 plus
    // 1620), so the larger total still lines up beneath it.
    f.addField(Utf8("txt合計1"), 5900, 90, 2020, 360, Utf8("合計"))
        .setFormat(Utf8("#,##0"))
        .setAlign(Qt::AlignRight | Qt::AlignTop)
        .setSummary(report::SummaryFunc::Sum)
        .font.size = 14;
    f.addLine(Utf8("lin合計"), L, 540, R, 540);
    // Set at format time, since m_rows is still 0 while the constructor runs.
    f.onFormat = [this] { control(Utf8("txt筆數")).text = QString::number(m_rows); };
}

// Without this reset a second run of the same layout would go on from the page and vendor counts
// of the first.
void rpt應付帳款排行榜::reportStart()
{
    m_page = 0;
    m_rows = 0;
    // The paper stays the printer's.
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 200, 1000);
}

frm應付帳款排行榜::frm應付帳款排行榜(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The lambda reads the box pointers when it runs, not here, where they are still null. If
    // today is 1130615, left(5) puts 11306 in both boxes.
    new FirstActivation(this, [this] {
        txt年月_起->setText(TodayRocDate().left(5));
        txt年月_末->setText(TodayRocDate().left(5));
        txt年月_起->setFocus(Qt::OtherFocusReason);
        txt年月_起->selectAll();
    });
    const PrintWindow pw = BuildPrintWindow(*this, Utf8("frm應付帳款排行榜"), Utf8("應付帳款排行榜"),
                                            {{"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "離　　開"}});
    auto* grid = new QGridLayout(pw.frame);
    AddDateRange(grid, 0, Utf8("付款年月:"), txt年月_起, txt年月_末, 5);
    // A short month keeps what was typed until it is printed.
    for (QLineEdit* box : {txt年月_起, txt年月_末}) InstallZeroPad(box, -1);
    txt年月_起->setObjectName(Utf8("txt年月_起"));
    txt年月_末->setObjectName(Utf8("txt年月_末"));
    txt廠商代號 = AddLookupFilter(grid, 1, Utf8("廠商名稱:"), Utf8("txt廠商代號"), 20, Utf8("scmd廠商代號"), Utf8("廠商視窗"),
                                  Utf8("frm廠商輔助視窗_有帳"));
    InstallUpperCase(txt廠商代號);
    setTabOrder(txt年月_起, txt年月_末);
    setTabOrder(txt年月_末, txt廠商代號);
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintPayablesRanking(true); });
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintPayablesRanking(false); });
    FinishPrintWindow(*this, {460, 200});
    CaptionExitButton(*this, QStringLiteral("離開(ESC)"));
}

void frm應付帳款排行榜::PrintPayablesRanking(bool preview)
{
    // A click that arrives while this window is still printing ends here; the test has to come
    // before the window's own guard is set up.
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    if (!CheckDateBoxes(txt年月_起, txt年月_末, 5, false, Utf8("「付款年月」輸入錯誤!"), this)) return;
    const QString from = txt年月_起->text().trimmed(), to = txt年月_末->text().trimmed(), vendor = txt廠商代號->text().trimmed();
    try {
        if (!ListingHasRows(PayablesRankingStatement(db::conn().engine(), from, to, vendor), this)) return;
        // A local object, so preview or print must have finished with it before returning.
        rpt應付帳款排行榜 report(from, to, vendor);
        if (preview) report.preview(this);
        else report.print(this);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("印表錯誤"), e, this);
    }
}
