// The analysis windows' date ranges as a user types them: a five-character month passes as typed,
// a month or date that is none is refused with the window's message and the focus in that box; an
// open range prints as it was left.
#include "DbFixture.h"
#include "ReportCapture.h"
#include "Ui.h"
#include "analysis/frm業務客戶分析.h"
#include "analysis/frm客戶比重分析.h"
#include "analysis/frm分類統計分析.h"
#include "analysis/frm紙品進銷分析.h"
#include "analysis/frm進貨日報明細.h"
#include "analysis/frm進貨明細統計.h"
#include "analysis/frm銷貨日報明細.h"
#include "analysis/frm銷貨毛利分析.h"
#include "analysis/frm銷貨業績統計.h"
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct DateRangeCase {
    const char* window;
    std::function<QWidget*()> make;
    const char *from, *to, *button, *refused;
    const char* product = nullptr;   // a window that asks for a product first
};

class AnalysisDateRange : public test::DbTest {};

// A new window of `make`, shown and active.
std::unique_ptr<QWidget> opened(const std::function<QWidget*()>& make)
{
    std::unique_ptr<QWidget> w(make());
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
    ui::settle();
    return w;
}

// The windows whose date boxes take a whole date, with the message each refuses a date with.
std::vector<DateRangeCase> dateWindows()
{
    return {
        {"frm銷貨業績統計", [] { return new frm銷貨業績統計; }, "txt日期_起", "txt日期_末", "ssc預覽列印", "「銷貨日期」輸入錯誤!"},
        {"frm銷貨毛利分析", [] { return new frm銷貨毛利分析; }, "txt日期_起", "txt日期_末", "ssc預覽列印", "「銷貨日期」輸入錯誤!"},
        {"frm客戶比重分析", [] { return new frm客戶比重分析; }, "txt日期_起", "txt日期_末", "ssc預覽列印", "「日期」日期輸入錯誤!"},
        {"frm紙品比重分析", [] { return new frm紙品比重分析; }, "txt日期_起", "txt日期_末", "ssc預覽列印", "「日期」日期輸入錯誤!"},
        {"frm分類統計分析", [] { return new frm分類統計分析; }, "txt日期_起", "txt日期_末", "ssc預覽列印", "「銷貨日期」輸入錯誤!"},
        {"frm進貨明細統計", [] { return new frm進貨明細統計; }, "txt日期_起", "txt日期_末", "ssc預覽列印", "「採購日期」輸入錯誤!"},
        {"frm紙品進銷分析", [] { return new frm紙品進銷分析; }, "txt異動日期_起", "txt異動日期_末", "cmd確定", "「日期」輸入錯誤!",
         "txt紙品代號"},
        {"frm銷貨日報明細", [] { return new frm銷貨日報明細; }, "txt日期_起", "txt日期_末", "ssc預覽列印", "「銷貨日期」輸入錯誤!"},
        {"frm進貨日報明細", [] { return new frm進貨日報明細; }, "txt日期_起", "txt日期_末", "ssc預覽列印", "「採購日期」輸入錯誤!"},
        {"frm業務客戶分析", [] { return new frm業務客戶分析; }, "txt日期_起", "txt日期_末", "ssc預覽列印", "「銷貨日期」日期輸入錯誤!"},
    };
}

TEST_F(AnalysisDateRange, AFiveCharacterMonthPassesAsTypedAndNoMonthIsRefused)
{
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    const std::vector<DateRangeCase> cases = dateWindows();
    for (const DateRangeCase& k : cases) {
        SCOPED_TRACE(k.window);
        const std::unique_ptr<QWidget> w = opened(k.make);
        if (k.product) ui::retype(ui::find<QLineEdit>(w.get(), S(k.product)), S("A"));
        auto* from = ui::find<QLineEdit>(w.get(), S(k.from));
        auto* to = ui::find<QLineEdit>(w.get(), S(k.to));
        const struct {
            const char *from, *to, *refusedIn;
        } ranges[] = {{"11311", "11312", nullptr}, {"1131101", "11311", nullptr}, {"11313", "1131130", k.from},
                      {"1131101", "11300", k.to}, {"1131101", "113111", k.to}};
        for (const auto& r : ranges) {
            SCOPED_TRACE(std::string(r.from) + "~" + r.to);
            ui::retype(from, S(r.from));
            ui::retype(to, S(r.to));
            rec.clear();
            ui::click(ui::find<QPushButton>(w.get(), S(k.button)));
            if (r.refusedIn) {
                EXPECT_EQ(rec.texts(), QStringList{S(k.refused)});
                EXPECT_EQ(QApplication::focusWidget(), ui::find<QLineEdit>(w.get(), S(r.refusedIn)));
            } else {
                EXPECT_FALSE(rec.texts().contains(S(k.refused))) << rec.texts().join('\n').toStdString();
                EXPECT_EQ(from->text(), S(r.from)) << "a month stays as typed";
                EXPECT_EQ(to->text(), S(r.to));
            }
        }
    }
}

// A six-digit date gains its leading zero when its box is left by Tab, and when it is set without
// being left, before it is checked: it passes and stays padded; both boxes are padded before either
// is checked.
TEST_F(AnalysisDateRange, ASixDigitDateIsPaddedWhenLeftAndBeforeTheCheck)
{
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    for (const DateRangeCase& k : dateWindows()) {
        SCOPED_TRACE(k.window);
        const std::unique_ptr<QWidget> w = opened(k.make);
        if (k.product) ui::retype(ui::find<QLineEdit>(w.get(), S(k.product)), S("A"));
        auto* from = ui::find<QLineEdit>(w.get(), S(k.from));
        auto* to = ui::find<QLineEdit>(w.get(), S(k.to));
        ui::retype(from, S("991101"));
        ui::key(from, Qt::Key_Tab);
        EXPECT_EQ(from->text(), S("0991101")) << "left by Tab";
        from->setText(S("991102"));
        to->setText(S("991130"));
        rec.clear();
        ui::click(ui::find<QPushButton>(w.get(), S(k.button)));
        EXPECT_FALSE(rec.texts().contains(S(k.refused))) << rec.texts().join('\n').toStdString();
        EXPECT_EQ(from->text(), S("0991102"));
        EXPECT_EQ(to->text(), S("0991130"));
        // Both are padded before either is checked: a refused start leaves the end padded too.
        from->setText(S("1131132"));
        to->setText(S("991129"));
        ui::focus(from);
        rec.clear();
        ui::click(ui::find<QPushButton>(w.get(), S(k.button)));
        EXPECT_EQ(rec.texts(), QStringList{S(k.refused)});
        EXPECT_EQ(to->text(), S("0991129"));
        EXPECT_EQ(QApplication::focusWidget(), from);
    }
}

// Both date boxes emptied: the heading shows no start date and the open end as 999/99/99, in every
// layout of the windows whose headings print the range.
TEST_F(AnalysisDateRange, AnOpenRangePrintsAnEmptyStartInTheHeading)
{
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱, 結轉成本) VALUES ('中興紙業', 1)"));
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 業務員代號, 業務員名稱) VALUES ('C1', '東信', 'E1', '王大明')"));
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 類別, 認定類別) VALUES ('A', '模造紙', '文化紙')"));
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 單別, 客戶代號, 業務員代號, 業務員名稱) VALUES ('S1', '1131105', '銷貨', 'C1', 'E1', '王大明')"));
    c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 基重, 令數, 小計) VALUES ('S1', 1, 'A', 80, 2, 400)"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號) VALUES ('O1', '1131130', 'C1')"));
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 令數, 小計) "
               "VALUES ('O1', 1, 'S1', 1, '銷貨', 'A', '2', '400')"));
    c().exec(S("INSERT INTO 進貨資料 (進貨單號, 進貨日期, 單別, 廠商代號, 廠商簡稱) VALUES ('P1', '1131104', '進貨', 'V1', '永豐')"));
    c().exec(S("INSERT INTO 進貨明細 (進貨單號, 序, 紙品代號, 紙品名稱, 單位, 令, 張, 令數, 單價, 小計) "
               "VALUES ('P1', 1, 'A', '道林', '令', '2', '0', '2', '100', '200')"));
    const struct {
        std::function<QWidget*()> make;
        const char* layoutOption;   // the layout chosen before the preview, if any
        const char* layout;
        const char *from = "txt日期_起", *to = "txt日期_末";   // the heading's fields
        const char* tick = nullptr;                              // a box ticked before the preview
    } cases[] = {
        {[] { return new frm業務客戶分析; }, nullptr, "rpt業務客戶分析"},
        {[] { return new frm客戶比重分析; }, nullptr, "rpt客戶比重分析"},
        {[] { return new frm客戶比重分析; }, "sopt選擇報表(1)", "rpt客戶比重分析1"},
        {[] { return new frm紙品比重分析; }, nullptr, "rpt紙品比重分析"},
        {[] { return new frm銷貨業績統計; }, nullptr, "rpt銷貨業績統計", "txt日期1", "txt日期2"},
        {[] { return new frm銷貨業績統計; }, "sopt選擇報表(1)", "rpt銷貨業績統計_業務", "txt日期1", "txt日期2"},
        {[] { return new frm銷貨業績統計; }, "sopt選擇報表(2)", "rpt銷貨業績統計_客戶", "txt日期1", "txt日期2"},
        {[] { return new frm分類統計分析; }, nullptr, "rpt分類統計分析", "txt日期1", "txt日期2"},
        {[] { return new frm分類統計分析; }, "sopt選擇報表(1)", "rpt分類統計分析1", "txt日期1", "txt日期2"},
        {[] { return new frm銷貨毛利分析; }, nullptr, "rpt銷貨毛利分析", "txt日期1", "txt日期2"},
        {[] { return new frm進貨日報明細; }, nullptr, "rpt進貨日報明細", "txt日期1", "txt日期2"},
        {[] { return new frm進貨明細統計; }, nullptr, "rpt進貨明細統計", "txt日期1", "txt日期2"},
        {[] { return new frm進貨明細統計; }, "sopt選擇報表(1)", "rpt進貨明細統計_廠商1", "txt日期1", "txt日期2", "schk廠商"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.layout);
        const std::unique_ptr<QWidget> w = opened(k.make);
        if (k.layoutOption) {
            auto* option = ui::find<QRadioButton>(w.get(), S(k.layoutOption));
            ui::click(option, Qt::LeftButton, QPoint(8, option->height() / 2));
        }
        if (k.tick) ui::clickBox(ui::find<QCheckBox>(w.get(), S(k.tick)));
        ui::retype(ui::find<QLineEdit>(w.get(), S("txt日期_起")), QString());
        ui::retype(ui::find<QLineEdit>(w.get(), S("txt日期_末")), QString());
        ReportCapture cap;
        rec.clear();
        ui::click(ui::find<QPushButton>(w.get(), S("ssc預覽列印")));
        ASSERT_EQ(cap.count(), 1) << rec.texts().join('\n').toStdString();
        const report::Document& d = cap.last().doc;
        EXPECT_EQ(d.name, S(k.layout));
        EXPECT_EQ(d.pages[0].text(S(k.from)), QString());
        EXPECT_EQ(d.pages[0].text(S(k.to)), S("999/99/99"));
    }
}

// The date ranges as typed (keys, then Tab) on every window whose heading prints them, previewed:
// the documents listed and the heading's ends, or the message. Open ends, a start after the end, a
// year end, one day, a year-99 date beside later ones, a five-character month passing as typed.
TEST_F(AnalysisDateRange, PreviewsTheTypedRangeWithItsDocumentsAndHeading)
{
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱, 結轉成本) VALUES ('中興紙業', 1)"));
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 業務員代號, 業務員名稱) VALUES ('C1', '東信', 'E1', '王大明')"));
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 類別, 認定類別) VALUES ('A', '模造紙', '文化紙')"));
    for (const auto& [number, date] : {std::pair{"S0", "0991231"}, {"S1", "1131105"}, {"S9", "1140105"}}) {
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 單別, 客戶代號, 業務員代號, 業務員名稱) VALUES (?, ?, '銷貨', 'C1', 'E1', '王大明')"),
                 {S(number), S(date)});
        c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 基重, 令數, 小計) VALUES (?, 1, 'A', 80, 2, 400)"), {S(number)});
        c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號) VALUES (?, ?, 'C1')"), {S(number) + S("O"), S(date)});
        c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 令數, 小計) VALUES (?, 1, ?, 1, '銷貨', 'A', '2', '400')"),
                 {S(number) + S("O"), S(number)});
    }
    for (const auto& [number, date] : {std::pair{"P0", "0991231"}, {"P1", "1131104"}, {"P9", "1140105"}}) {
        c().exec(S("INSERT INTO 進貨資料 (進貨單號, 進貨日期, 單別, 廠商代號, 廠商簡稱) VALUES (?, ?, '進貨', 'V1', '永豐')"), {S(number), S(date)});
        c().exec(S("INSERT INTO 進貨明細 (進貨單號, 序, 紙品代號, 紙品名稱, 單位, 令, 張, 令數, 單價, 小計) "
                   "VALUES (?, 1, 'A', '道林', '令', '2', '0', '2', '100', '200')"),
                 {S(number)});
    }
    // What a window lists of the documents 0 (099/12/31), 1 (113/11/05 or 113/11/04) and 9 (114/01/05).
    enum class Lists { Documents, Customer, Amount };
    const struct {
        const char* name;
        std::function<QWidget*()> make;
        bool purchases;
        Lists lists;
        const char* field;   // the field that shows what is listed
        const char* suffix = "";
        const char *from = "txt日期1", *to = "txt日期2";
    } windows[] = {
        {"frm銷貨業績統計", [] { return new frm銷貨業績統計; }, false, Lists::Documents, "txt銷貨單號", " (銷)"},
        {"frm分類統計分析", [] { return new frm分類統計分析; }, false, Lists::Documents, "txt銷貨單號", " (銷)"},
        {"frm銷貨毛利分析", [] { return new frm銷貨毛利分析; }, false, Lists::Documents, "txt銷貨單號"},
        {"frm銷貨日報明細", [] { return new frm銷貨日報明細; }, false, Lists::Documents, "txt銷貨單號", " (銷)"},
        {"frm進貨日報明細", [] { return new frm進貨日報明細; }, true, Lists::Documents, "txt進貨單號"},
        {"frm進貨明細統計", [] { return new frm進貨明細統計; }, true, Lists::Documents, "txt進貨單號"},
        {"frm業務客戶分析", [] { return new frm業務客戶分析; }, false, Lists::Customer, "txt客戶簡稱", "", "txt日期_起", "txt日期_末"},
        {"frm客戶比重分析", [] { return new frm客戶比重分析; }, false, Lists::Amount, "txt小計", "", "txt日期_起", "txt日期_末"},
    };
    // A five-character month passes as typed: a start month takes in its month, an end month leaves it
    // out; the heading prints it through the date's pattern.
    const struct {
        const char *from, *to;
        const char *sales, *purchases;   // the documents listed; both empty: nothing to print
        const char *shownFrom, *shownTo;
    } ranges[] = {{"1131105", "", "19", "9", "113/11/05", "999/99/99"},
                  {"", "1131105", "01", "01", "", "113/11/05"},
                  {"", "", "019", "019", "", "999/99/99"},
                  {"1131106", "1131105", "", "", "", ""},
                  {"1131225", "1140105", "9", "9", "113/12/25", "114/01/05"},
                  {"1131105", "1131105", "1", "", "113/11/05", "113/11/05"},
                  {"991231", "1131105", "01", "01", "99/12/31", "113/11/05"},
                  {"11401", "1140131", "9", "9", "1/14/01", "114/01/31"},
                  {"1131201", "11401", "", "", "", ""}};
    for (const auto& k : windows) {
        const std::unique_ptr<QWidget> w = opened(k.make);
        auto* from = ui::find<QLineEdit>(w.get(), S("txt日期_起"));
        auto* to = ui::find<QLineEdit>(w.get(), S("txt日期_末"));
        for (const auto& r : ranges) {
            SCOPED_TRACE(std::string(k.name) + " " + r.from + "～" + r.to);
            const QString listed = S(k.purchases ? r.purchases : r.sales);
            QStringList expected;
            if (k.lists == Lists::Documents)
                for (const QChar d : listed) expected << S(k.purchases ? "P" : "S") + d + S(k.suffix);
            if (k.lists == Lists::Customer && !listed.isEmpty()) expected << S("東信");
            if (k.lists == Lists::Amount && !listed.isEmpty()) expected << QString::number(400 * listed.size());
            ui::retype(from, S(r.from));
            ui::key(from, Qt::Key_Tab);
            ui::retype(to, S(r.to));
            ui::key(to, Qt::Key_Tab);
            ReportCapture cap;
            rec.clear();
            ui::click(ui::find<QPushButton>(w.get(), S("ssc預覽列印")));
            if (listed.isEmpty()) {
                EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
                EXPECT_TRUE(cap.empty());
                continue;
            }
            EXPECT_EQ(rec.texts(), QStringList());
            ASSERT_EQ(cap.count(), 1);
            const report::Document& d = cap.last().doc;
            EXPECT_EQ(d.texts(S(k.field)), expected);
            EXPECT_EQ((QStringList{d.pages[0].text(S(k.from)), d.pages[0].text(S(k.to))}), (QStringList{S(r.shownFrom), S(r.shownTo)}));
        }
    }
}

} // namespace
