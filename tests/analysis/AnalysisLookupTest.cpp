// The analysis windows' salesman lookups, layout choice and 離開 tool button, as a user meets them:
// what the lookup opens on, what it puts in the box, where the focus goes, how the chosen layout
// is marked, and how the tool button is captioned and tipped.
#include "HourglassReads.h"
#include "FormTest.h"
#include "LookupAnswer.h"
#include "Ui.h"
#include "analysis/frm分類統計分析.h"
#include "analysis/frm客戶比重分析.h"
#include "analysis/frm紙品進銷分析.h"
#include "analysis/frm進貨日報明細.h"
#include "analysis/frm進貨明細統計.h"
#include "analysis/frm銷貨日報明細.h"
#include "analysis/frm業務客戶分析.h"
#include "analysis/frm營業額比重分析.h"
#include "analysis/frm銷貨毛利分析.h"
#include "analysis/frm銷貨業績統計.h"
#include "analysis/frm長時未交易客戶.h"
#include "common/FormRegistry.h"
#include "master/Forms.h"
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

struct StaffLookupCase {
    const char* window;
    std::function<QWidget*()> make;
    const char* focusAfter;   // the box that takes the focus after the lookup, chosen or not
};

class AnalysisStaffLookup : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (!hasForm(S("frm人員輔助視窗"))) registerMasterForms();
    }
    std::unique_ptr<QWidget> open(const StaffLookupCase& k)
    {
        std::unique_ptr<QWidget> w(k.make());
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        ui::settle();
        return w;
    }
};

// These windows open the staff lookup on every employed person whatever the box holds, and move
// the focus on whether or not a person was chosen.
TEST_F(AnalysisStaffLookup, OpensOnTheWholeListAndMovesTheFocusEitherWay)
{
    const StaffLookupCase cases[] = {
        {"frm銷貨業績統計", [] { return new frm銷貨業績統計; }, "txt業務員"},
        {"frm銷貨日報明細", [] { return new frm銷貨日報明細; }, "txt業務員"},
        {"frm分類統計分析", [] { return new frm分類統計分析; }, "txt紙品代號"},
    };
    for (const StaffLookupCase& k : cases) {
        SCOPED_TRACE(k.window);
        const std::unique_ptr<QWidget> w = open(k);
        auto* box = ui::find<QLineEdit>(w.get(), S("txt業務員"));
        auto* after = ui::find<QLineEdit>(w.get(), S(k.focusAfter));
        box->setText(S("王"));
        ui::find<QLineEdit>(w.get(), S("txt日期_起"))->setFocus();
        QString key = S("unset");
        ui::whenModal([&](QWidget* l) {
            key = test::lookupKey(l);
            test::answerLookup(l, {S("E7"), S("林小美")});
        });
        ui::click(ui::find<QPushButton>(w.get(), S("scmd業務員")));
        EXPECT_EQ(key, QString());
        EXPECT_EQ(box->text(), S("林小美"));
        EXPECT_EQ(w->focusWidget(), after);

        ui::find<QLineEdit>(w.get(), S("txt日期_起"))->setFocus();
        ui::whenModal([](QWidget* l) { test::answerLookup(l, {}); });
        ui::click(ui::find<QPushButton>(w.get(), S("scmd業務員")));
        EXPECT_EQ(box->text(), S("林小美"));
        EXPECT_EQ(w->focusWidget(), after);
    }
}

// A party lookup opens on what its box holds, trimmed; a choice puts the chosen row's name (not its
// code) into the box and moves the focus as the window says; a lookup left without a choice leaves
// the box as it was.
TEST_F(AnalysisStaffLookup, APartyLookupOpensOnTheBoxAndTakesTheChosenName)
{
    struct PartyCase {
        const char* window;
        std::function<QWidget*()> make;
        const char *button, *box, *focusAfter;
    };
    const PartyCase cases[] = {
        {"frm銷貨業績統計", [] { return new frm銷貨業績統計; }, "scmd客戶代號", "txt客戶代號", "txt業務員"},
        {"frm銷貨日報明細", [] { return new frm銷貨日報明細; }, "scmd客戶代號", "txt客戶代號", "txt客戶代號"},
        {"frm業務客戶分析", [] { return new frm業務客戶分析; }, "scmd客戶代號", "txt客戶代號", "txt客戶代號"},
        {"frm業務客戶分析", [] { return new frm業務客戶分析; }, "scmd業務人員", "txt業務人員", "txt客戶代號"},
        {"frm營業額比重分析", [] { return new frm營業額比重分析; }, "scmd客戶代號", "txt客戶代號", "txt客戶代號"},
        {"frm營業額比重分析", [] { return new frm營業額比重分析; }, "scmd業務人員", "txt業務人員", "txt業務人員"},
        {"frm業績統計長條圖", [] { return new frm業績統計長條圖; }, "scmd業務人員", "txt業務人員", "txt業務人員"},
        {"frm長時未交易客戶", [] { return new frm長時未交易客戶; }, "scmd客戶代號", "txt客戶代號", "txt未交易天數"},
        {"frm銷貨毛利分析", [] { return new frm銷貨毛利分析; }, "scmd客戶代號", "txt客戶代號", "txt客戶代號"},
        {"frm客戶比重分析", [] { return new frm客戶比重分析; }, "scmd客戶代號", "txt客戶代號", "txt客戶代號"},
        {"frm分類統計分析", [] { return new frm分類統計分析; }, "scmd客戶代號", "txt客戶代號", "txt業務員"},
        {"frm進貨日報明細", [] { return new frm進貨日報明細; }, "scmd廠商代號", "txt廠商代號", "txt廠商代號"},
        {"frm進貨明細統計", [] { return new frm進貨明細統計; }, "scmd廠商代號", "txt廠商代號", "txt廠商代號"},
        {"frm紙品進銷分析", [] { return new frm紙品進銷分析; }, "scmd客戶代號", "txt客戶代號", "txt客戶代號"},
        {"frm紙品進銷分析", [] { return new frm紙品進銷分析; }, "scmd廠商代號", "txt廠商代號", "txt廠商代號"},
    };
    for (const PartyCase& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.button);
        const std::unique_ptr<QWidget> w = open({k.window, k.make, k.focusAfter});
        auto* box = ui::find<QLineEdit>(w.get(), S(k.box));
        QWidget* start = w->findChild<QPushButton*>(S("ssc預覽列印"));   // where the focus stands before the click
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (e != box && e->objectName() != S(k.focusAfter) && e->isVisible()) start = e;
        ASSERT_TRUE(start);
        box->setText(S(" 東 "));
        start->setFocus();
        QString key = S("unset");
        ui::whenModal([&](QWidget* l) {
            key = test::lookupKey(l);
            test::answerLookup(l, {S("C9"), S("東信 ")});
        });
        ui::click(ui::find<QPushButton>(w.get(), S(k.button)));
        EXPECT_EQ(key, S("東"));
        EXPECT_EQ(box->text(), S("東信"));
        EXPECT_EQ(w->focusWidget(), ui::find<QWidget>(w.get(), S(k.focusAfter)));

        start->setFocus();
        ui::whenModal([](QWidget* l) { test::answerLookup(l, {}); });
        ui::click(ui::find<QPushButton>(w.get(), S(k.button)));
        EXPECT_EQ(box->text(), S("東信"));
        auto* after = ui::find<QWidget>(w.get(), S(k.focusAfter));
        if (after != box) EXPECT_NE(w->focusWidget(), after) << "nothing chosen: the focus does not move on";
    }
}

// The keys each filter box takes as typed: dates digits and "-", thresholds and weights digits, "-"
// and ".", codes in capitals, names and (where the window says so) salesmen as typed; and their lengths.
TEST_F(AnalysisStaffLookup, EachFilterBoxTakesItsKeys)
{
    struct KeyCase {
        const char* window;
        std::function<QWidget*()> make;
        const char *box, *typed, *shown;
        int length;
    };
    const KeyCase cases[] = {
        {"frm銷貨業績統計", [] { return new frm銷貨業績統計; }, "txt百分比", "1a2.5-", "12.5-", 10},
        {"frm銷貨業績統計", [] { return new frm銷貨業績統計; }, "txt客戶代號", "ab1", "AB1", 20},
        {"frm銷貨業績統計", [] { return new frm銷貨業績統計; }, "txt業務員", "ab1", "ab1", 10},
        {"frm銷貨日報明細", [] { return new frm銷貨日報明細; }, "txt日期_起", "1a2-.", "12-", 7},
        {"frm銷貨日報明細", [] { return new frm銷貨日報明細; }, "txt業務員", "ab1", "AB1", 10},
        {"frm銷貨日報明細", [] { return new frm銷貨日報明細; }, "txt紙品名稱", "ab1", "ab1", 20},
        {"frm業務客戶分析", [] { return new frm業務客戶分析; }, "txt業務人員", "ab1", "ab1", 10},
        {"frm業務客戶分析", [] { return new frm業務客戶分析; }, "txt客戶代號", "ab1", "AB1", 20},
        {"frm長時未交易客戶", [] { return new frm長時未交易客戶; }, "txt未交易天數", "1a.5-", "15-", 5},
        {"frm長時未交易客戶", [] { return new frm長時未交易客戶; }, "txt客戶代號", "ab1", "AB1", 10},
        {"frm分類統計分析", [] { return new frm分類統計分析; }, "txt紙品代號", "ab1", "AB1", 19},
        {"frm分類統計分析", [] { return new frm分類統計分析; }, "txt紙品名稱", "ab1", "ab1", 20},
        {"frm分類統計分析", [] { return new frm分類統計分析; }, "txt業務員", "ab1", "ab1", 10},
        {"frm客戶比重分析", [] { return new frm客戶比重分析; }, "txt基重", "8a.5-", "8.5-", 8},
        {"frm進貨日報明細", [] { return new frm進貨日報明細; }, "txt廠商代號", "ab1", "AB1", 20},
    };
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.box);
        const std::unique_ptr<QWidget> w = open({k.window, k.make, ""});
        auto* box = ui::find<QLineEdit>(w.get(), S(k.box));
        ui::retype(box, S(k.typed));
        EXPECT_EQ(box->text(), S(k.shown));
        // Typing stops at the box's length.
        ui::retype(box, QString(k.length + 1, QLatin1Char('1')));
        EXPECT_EQ(box->text(), QString(k.length, QLatin1Char('1')));
    }
}

// The sales detail list marks the chosen layout blue and the other grey; the cost analysis leaves
// its layout choice in the ordinary colour.
TEST_F(AnalysisStaffLookup, OnlyTheSalesDetailListColoursItsLayoutChoice)
{
    const auto colour = [](QRadioButton* o) { return o->palette().color(QPalette::WindowText); };
    {
        const std::unique_ptr<QWidget> w = open({"frm銷貨日報明細", [] { return new frm銷貨日報明細; }, ""});
        auto* portrait = ui::find<QRadioButton>(w.get(), S("sopt選擇報表(0)"));
        auto* landscape = ui::find<QRadioButton>(w.get(), S("sopt選擇報表(1)"));
        EXPECT_EQ(colour(portrait), QColor(Qt::blue));
        ui::click(landscape);
        EXPECT_EQ(colour(landscape), QColor(Qt::blue));
        EXPECT_EQ(colour(portrait), QColor(0x80, 0x80, 0x80));
    }
    const std::unique_ptr<QWidget> w = open({"frm銷貨業績統計", [] { return new frm銷貨業績統計; }, ""});
    auto* byDate = ui::find<QRadioButton>(w.get(), S("sopt選擇報表(0)"));
    auto* bySalesman = ui::find<QRadioButton>(w.get(), S("sopt選擇報表(1)"));
    const QColor plain = colour(bySalesman);
    ui::click(bySalesman);
    EXPECT_EQ(colour(bySalesman), plain);
    EXPECT_EQ(colour(byDate), plain);
    EXPECT_NE(plain, QColor(Qt::blue));
}

// The windows whose tool button is captioned as designed carry its tool tip; two pad the caption.
class AnalysisExitButton : public test::DbTest {};

TEST_F(AnalysisExitButton, IsCaptionedAndTippedAsDesigned)
{
    const std::tuple<const char*, std::function<QWidget*()>, const char*> cases[] = {
        {"frm銷貨日報明細", [] { return new frm銷貨日報明細; }, "   離開   "},
        {"frm紙品進銷分析", [] { return new frm紙品進銷分析; }, "   離開   "},
        {"frm進貨明細統計", [] { return new frm進貨明細統計; }, "離開"},
    };
    for (const auto& [name, make, caption] : cases) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QWidget> w(make());
        auto* exit = w->findChild<QAction*>(S("exit"));
        ASSERT_TRUE(exit);
        EXPECT_EQ(exit->text(), S(caption));
        EXPECT_EQ(exit->toolTip(), S("離開(ESC)"));
    }
}

// The cost-source choice is written whenever a window that offers it closes, by any way and with
// the choice untouched: a stored 2 or none opens on "移動加權平均" and is stored as 0.
TEST_F(AnalysisExitButton, EveryWayOfClosingStoresTheCostSource)
{
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"frm銷貨業績統計", [] { return new frm銷貨業績統計; }},
        {"frm業務客戶分析", [] { return new frm業務客戶分析; }},
        {"frm分類統計分析", [] { return new frm分類統計分析; }},
    };
    const std::pair<const char*, std::function<void(QWidget*)>> ways[] = {
        {"Esc", [](QWidget* w) { ui::key(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape); }},
        {"離　　開", [](QWidget* w) { ui::click(ui::find<QPushButton>(w, S("ssc回前畫面_列印"))); }},
        {"toolbar", [](QWidget* w) { w->findChild<QAction*>(S("exit"))->trigger(); }},
        {"title bar", [](QWidget* w) { w->close(); }},
    };
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    int n = 0;
    for (const auto& [name, make] : windows)
        for (const auto& [way, close] : ways) {
            SCOPED_TRACE(std::string(name) + " " + way);
            c().exec(++n % 2 ? S("UPDATE 公司基本資料 SET 結轉成本 = 2") : S("UPDATE 公司基本資料 SET 結轉成本 = NULL"));
            QPointer<QWidget> w = make();
            w->show();
            w->activateWindow();
            QApplication::setActiveWindow(w);
            ui::settle();
            ASSERT_TRUE(ui::find<QRadioButton>(w, S("opt成本結轉(0)"))->isChecked());
            HourglassReads writes(c());
            close(w);
            ui::settle();
            EXPECT_TRUE(w.isNull()) << "closed";
            delete w.data();
            // Stored under the hourglass.
            EXPECT_EQ(writes.count(S("SET 結轉成本")), 1);
            EXPECT_EQ(writes.bare(S("SET 結轉成本")), QStringList{});
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            const QVariant stored = c().scalar(S("SELECT 結轉成本 FROM 公司基本資料"));
            EXPECT_FALSE(stored.isNull());
            EXPECT_EQ(stored.toInt(), 0);
        }
}

// Tab from the last date box runs through the filter boxes in the window's order, each lookup
// box followed by its button, whatever order the boxes were built in.
TEST_F(AnalysisStaffLookup, TabRunsThroughTheFiltersInTheirOrder)
{
    struct TabCase {
        const char* window;
        std::function<QWidget*()> make;
        QStringList chain;
    };
    const TabCase cases[] = {
        {"frm銷貨業績統計", [] { return new frm銷貨業績統計; },
         {S("txt百分比"), S("txt客戶代號"), S("scmd客戶代號"), S("txt業務員"), S("scmd業務員"), S("cbo類別")}},
        {"frm業務客戶分析", [] { return new frm業務客戶分析; },
         {S("txt業務人員"), S("scmd業務人員"), S("txt客戶代號"), S("scmd客戶代號"), S("schk選項")}},
    };
    for (const TabCase& k : cases) {
        SCOPED_TRACE(k.window);
        const std::unique_ptr<QWidget> w(k.make());
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        ui::settle();
        ui::focus(ui::find<QLineEdit>(w.get(), S("txt日期_末")));
        QStringList visited;
        for (qsizetype i = 0; i < k.chain.size(); ++i) {
            ui::key(QApplication::focusWidget(), Qt::Key_Tab);
            visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : S("no focus"));
        }
        EXPECT_EQ(visited, k.chain);
    }
}

} // namespace
