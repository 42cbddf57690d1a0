// The real windows behind the main window's tiles and menus: each built one is registered under the
// name its tile or menu entry opens, and a user with every right opens it by a click.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "app/PictureBox.h"
#include "app/Tiles.h"
#include "app/frm主畫面.h"
#include "common/FormRegistry.h"
#include <QAction>
#include <set>

using namespace apptest;

namespace {

// The windows of the subsystems built so far that a tile or a menu entry opens.
const char* const kBuilt[] = {
    "frm紙品基本資料", "frm庫存查詢作業", "frm入庫調整作業", "frm出庫調整作業", "frm紙類名稱設定", "frm紙品廠牌設定",
    "frm紙類價格設定", "frm裁工加價設定", "frm客戶管理系統", "frm廠商管理系統", "frm人員管理系統", "frm片語基本資料",
    "frm銀行基本資料", "frm進項發票作業", "frm銷項發票作業", "frm進項折讓作業", "frm銷項折讓作業", "frm收支管理作業",
    "frm同業借入作業", "frm同業借入歸還作業", "frm同業借出作業", "frm同業借出歸還作業", "frm借出借入餘額表",
    "frm紙品異動明細", "frm客訴作業系統", "frm客訴比重分析", "frm發票列印作業", "frm發票月份資料", "frm傳票輸入作業",
    "frm現金收入傳票", "frm現金支出傳票", "frm整批審單作業", "frm普通日記帳", "frm明細分類帳", "frm總分類帳",
    "frm現金帳", "frm資產負債表", "frm損益表", "frm試算表", "frm會計科目資料", "frm科目分類資料", "frm摘要基本資料",
    "frm指送客戶系統", "frm系統權限管理", "frm公司基本資料",
    // Consignment, dispatch, notes and cheques.
    "frm寄庫庫存管理", "frm寄庫入庫作業", "frm寄庫出庫作業", "frm寄庫異動明細", "frm運送作業系統", "frm運費價格資料",
    "frm運費成本明細", "frm運費成本總表", "frm應收票據明細", "frm應付票據明細", "frm票據代收作業", "frm票據兌現作業",
    // Sales, purchase, product in/out and category analyses.
    "frm銷貨日報明細", "frm銷貨業績統計", "frm分類統計分析", "frm進貨日報明細", "frm紙品進銷分析",
    // Bulk adjustment of the party price lists.
    "frm整批磅價調整作業", "frm整批令價調整作業", "frm整批張價調整作業", "frm整批其它調整作業", "frm整批令價調整作業_厚紙",
    // Billing statements and the receivable and payable listings.
    "frm請款明細表", "frm未收款明細表", "frm廠商應付明細", "frm每月付款總表", "frm應付帳齡分析", "frm大宗郵件明細",
    "frm每月請款總表", "frm應收帳齡分析", "frm應付帳款排行榜",
};

class BuiltWindowsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }

    // Every window name the tiles and the menus open.
    static std::set<QString> offeredNames()
    {
        std::set<QString> out;
        for (const app::GroupDef& g : app::tileGroups())
            for (const app::TileDef& t : g.tiles)
                if (!t.hidden() && !t.form.isEmpty()) out.insert(t.form);
        std::function<void(const std::vector<app::MenuEntry>&)> walk = [&](const std::vector<app::MenuEntry>& entries) {
            for (const app::MenuEntry& e : entries) {
                if (!e.form.isEmpty()) out.insert(e.form);
                walk(e.children);
            }
        };
        for (const app::TopMenuDef& m : app::topMenus()) walk(m.entries);
        return out;
    }

    static QWidget* shown(const QString& name)
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == name && t->isVisible()) return t;
        return nullptr;
    }
};

TEST_F(BuiltWindowsTest, EveryBuiltWindowIsRegisteredUnderTheNameItsEntryOpens)
{
    const std::set<QString> offered = offeredNames();
    for (const char* name : kBuilt) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(offered.count(QString::fromUtf8(name))) << "no tile or menu entry opens it";
        ASSERT_TRUE(hasForm(QString::fromUtf8(name)));
        std::unique_ptr<QWidget> w(createForm(QString::fromUtf8(name)));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), QString::fromUtf8(name));
    }
}

TEST_F(BuiltWindowsTest, EachBuiltTileOpensItsWindowByAClick)
{
    screenWidth = 1023;
    frm主畫面 main;
    main.show();
    ui::settle();
    int opened = 0;
    for (const app::GroupDef& g : app::tileGroups()) {
        ui::click(ui::find(&main, g.button));
        for (int k = 0; k < app::kTileCount; ++k) {
            const app::TileDef& t = g.tiles[size_t(k)];
            if (t.hidden() || t.form.isEmpty() || !hasForm(t.form)) continue;
            SCOPED_TRACE(t.form.toStdString());
            rec.clear();
            ui::click(ui::find<app::PictureBox>(&main, QStringLiteral("Img功能(%1)").arg(k)));
            ui::settle();
            QWidget* form = shown(t.form);
            ASSERT_NE(form, nullptr) << rec.lastText().toStdString();
            ++opened;
            form->close();
            ui::settle();
        }
    }
    EXPECT_GE(opened, 18);
    EXPECT_FALSE(QApplication::overrideCursor());
}

} // namespace
