// The analysis windows' date ranges as a user types them: a five-character month passes as typed,
// a month or date that is none is refused with the window's message and the focus in that box.
#include "DbFixture.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

struct DateRangeCase {
    const char* window;
    std::function<QWidget*()> make;
    const char *from, *to, *button, *refused;
    const char* product = nullptr;   // a window that asks for a product first
};

class AnalysisDateRange : public test::DbTest {};

TEST_F(AnalysisDateRange, AFiveCharacterMonthPassesAsTypedAndNoMonthIsRefused)
{
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    const DateRangeCase cases[] = {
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
    for (const DateRangeCase& k : cases) {
        SCOPED_TRACE(k.window);
        std::unique_ptr<QWidget> w(k.make());
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        ui::settle();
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

} // namespace
