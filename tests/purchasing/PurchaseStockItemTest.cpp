// The stock item of a purchase line, driven with the keys a clerk uses.
#include "DbFixture.h"
#include "PurchaseTestSupport.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/LineDialog.h"
#include "purchasing/Forms.h"
#include <QApplication>
#include <QDialog>

namespace {

class PurchaseStockItemTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        pt::prepare(c());
        if (!hasForm(S("frm進貨紙品入庫存"))) registerPurchasingForms();
    }
    void TearDown() override
    {
        ui::dropPendingModals();
        ui::settle();
        test::DbTest::TearDown();
    }
};

// Tab walks the fields in their rows: the code with its lookup button, the name, brand and basis
// weight, length, width and ream weight, the remark, the unit, then the two buttons.
TEST_F(PurchaseStockItemTest, TabWalksEveryFieldInRowOrder)
{
    const QStringList expected{S("scmd紙品代號"), S("txt紙品名稱"), S("cbo廠牌"), S("txt基重"), S("txt長"), S("txt寬"),
                               S("txt令重"),     S("txt說明"),     S("cbo單位"), S("scmd確定"), S("scmd取消"), S("txt紙品代號")};
    std::unique_ptr<QWidget> w(createForm(S("frm進貨紙品入庫存")));
    auto* d = dynamic_cast<LineDialog*>(w.get());
    ASSERT_TRUE(d);
    d->setLine({{S("紙品代號1"), S("P01")}, {S("紙品名稱1"), S("道林紙")}, {S("單位1"), S("令")}, {S("進貨單號"), S("")}});
    QStringList walked;
    QString opening;
    ui::whenModal([&](QWidget* m) {
        ui::settle();
        opening = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QWidget* f = QApplication::focusWidget();
            if (!f || f->window() != m) break;
            ui::key(f, Qt::Key_Tab);
            ui::settle();
            walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        static_cast<QDialog*>(m)->reject();
    });
    d->exec();
    EXPECT_EQ(opening, S("txt紙品代號"));
    EXPECT_EQ(walked, expected);
}

} // namespace
