// The system date in a status bar reads the same in every window: as the main window and the record
// windows show it ("2026/12/30"), never as an ROC date.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/DatePanel.h"
#include "common/FormRegistry.h"
#include "common/core/RocDate.h"
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <memory>

using namespace apptest;

namespace {

class StatusBarDateTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }
};

TEST_F(StatusBarDateTest, PrintAndQueryWindowsShowTodayAsTheStatusBarDoes)
{
    const char* const names[] = {
        "frm總分類帳",   "frm試算表",     "frm明細分類帳",   "frm現金帳",       "frm普通日記帳", "frm資產負債表",
        "frm損益表",     "frm未收款明細表", "frm廠商應付明細", "frm請款明細表",   "frm應付帳齡分析", "frm每月付款總表",
        "frm業務對帳明細", "frm統一發票明細", "frm已採購未到貨", "frm進貨批價作業", "frm庫存查詢作業",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> w(createForm(QString::fromUtf8(name)));
        ASSERT_NE(w, nullptr);
        w->show();
        ui::settle();
        QWidget* bar = w->findChild<QWidget*>(QStringLiteral("StatusBar1"));
        ASSERT_NE(bar, nullptr);
        QStringList texts;
        for (QLabel* l : bar->findChildren<QLabel*>()) texts << l->text();
        EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(StatusBarDate())) << texts.join(QLatin1Char('|')).toStdString();
        for (const QString& t : texts) EXPECT_FALSE(t.contains(RocDateDisplay(TodayRocDate()))) << t.toStdString();
    }
}

// A window left open over midnight shows the new day: every status bar keeps its date current, the
// bulk adjustments and the purchase query and pricing windows as the record and print windows do.
TEST_F(StatusBarDateTest, StatusBarsShowTheNewDayAfterMidnight)
{
    const char* const names[] = {
        "frm已採購未到貨",   "frm進貨批價作業", "frm整批令價調整作業", "frm整批磅價調整作業1",
        "frm紙品整批張價調整作業", "frm整批令價調整作業_厚紙", "frm總分類帳", "frm銀行基本資料",
    };
    QDate day(2026, 12, 31);
    SetTodayFunction([&day] { return day; });
    struct Restore {
        ~Restore() { SetTodayFunction({}); }
    } restore;
    const auto dates = [](QWidget* bar) {
        QStringList out;
        for (QLabel* l : bar->findChildren<QLabel*>())
            if (l->text().contains(QLatin1Char('/'))) out << l->text();
        return out;
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        day = QDate(2026, 12, 31);
        std::unique_ptr<QWidget> w(createForm(QString::fromUtf8(name)));
        ASSERT_NE(w, nullptr);
        w->show();
        ui::settle();
        QWidget* bar = w->findChild<QWidget*>(QStringLiteral("StatusBar1"));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(dates(bar), QStringList{QStringLiteral("2026/12/31")});
        day = QDate(2027, 1, 1);
        // The date's minute check, due now.
        for (QTimer* t : bar->findChildren<QTimer*>()) t->start(0);
        ui::settle();
        EXPECT_EQ(dates(bar), QStringList{QStringLiteral("2027/01/01")});
        w->close();
    }
}

} // namespace
