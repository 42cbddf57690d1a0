// The stock item of a purchase line, driven with the keys a clerk uses.
#include "DbFixture.h"
#include "PurchaseTestSupport.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/LineDialog.h"
#include "purchasing/Forms.h"
#include "LookupAnswer.h"
#include "master/frm紙品輔助視窗1.h"
#include "common/ResultGrid.h"
#include "common/core/Text.h"
#include "common/FormInput.h"
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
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

// A new line's empty stock item shows its numbers as 0 and hands back empty texts and zeros; the
// number boxes refuse letters; a product priced per pound chosen in the lookup takes the unit 令,
// one priced per sheet 張.
TEST_F(PurchaseStockItemTest, ANewLinesStockItemTakesNumbersAndThePickedProductsUnit)
{
    if (!hasForm(S("frm紙品輔助視窗1"))) registerForm(S("frm紙品輔助視窗1"), [] { return new frm紙品輔助視窗1; });
    const auto run = [](const std::function<void(QWidget*)>& act) {
        std::unique_ptr<QWidget> w(createForm(S("frm進貨紙品入庫存")));
        auto* d = dynamic_cast<LineDialog*>(w.get());
        d->setLine({{S("進貨單號"), S("")}});
        QVariantMap out;
        ui::whenModal([&](QWidget* m) {
            ui::settle();
            act(m);
            ui::click(ui::find<QPushButton>(m, S("scmd確定")));
        });
        if (d->exec() == QDialog::Accepted) out = d->line();
        return out;
    };
    QVariantMap line = run([](QWidget* m) {
        for (const char* box : {"txt基重", "txt長", "txt寬", "txt令重"}) EXPECT_EQ(ui::find<QLineEdit>(m, S(box))->text(), S("0")) << box;
    });
    for (const char* text : {"紙品代號1", "紙品名稱1", "廠牌1", "單位1", "說明1"}) EXPECT_EQ(line.value(S(text)).toString(), QString()) << text;
    for (const char* number : {"基重1", "長1", "寬1", "令重1"}) EXPECT_EQ(line.value(S(number)).toDouble(), 0.0) << number;
    for (const auto& [code, unit] : {std::pair{"P02", "令"}, std::pair{"P03", "張"}}) {
        line = run([&](QWidget* m) {
            ui::retype(ui::find<QLineEdit>(m, S("txt長")), S("a12.5b"));
            EXPECT_EQ(ui::find<QLineEdit>(m, S("txt長"))->text(), S("12.5"));
            ui::whenModal([&](QWidget* lookup) {
                QStringList row;
                for (const db::Row& r : db::conn().query(S("SELECT 紙品代號, 性質, 紙品名稱, 長, 寬, 廠牌, 規格單位, 計價單位, 基重, 令重, 重量 "
                                                          "FROM 紙品資料 WHERE 紙品代號 = ?"), {S(code)}))
                    for (int i = 0; i < 11; ++i) row << VariantText(r[i]).trimmed();
                test::answerLookup(lookup, row);
            });
            ui::click(ui::find<QPushButton>(m, S("scmd紙品代號")));
            ui::settle();
        });
        EXPECT_EQ(line.value(S("紙品代號1")).toString(), S(code));
        EXPECT_EQ(line.value(S("單位1")).toString(), S(unit)) << code;
        EXPECT_EQ(line.value(S("長1")).toDouble(), 31.0) << "the product's length";
    }
}

// A line's name or number longer than its box is shown whole and handed back as it was by 確定;
// typing is held to the box's length.
TEST_F(PurchaseStockItemTest, ALineValueLongerThanItsBoxComesBackWhole)
{
    std::unique_ptr<QWidget> w(createForm(S("frm進貨紙品入庫存")));
    auto* d = dynamic_cast<LineDialog*>(w.get());
    ASSERT_TRUE(d);
    const QString name = S("特級雪白銅版紙雙面塗佈加厚型號二十");
    ASSERT_GT(name.size(), 16);
    d->setLine({{S("紙品代號1"), S("P01")}, {S("紙品名稱1"), name}, {S("基重1"), 123.456789}, {S("長1"), S("31")},
                {S("進貨單號"), S("")}});
    QString shownName, shownBasis;
    ui::whenModal([&](QWidget* m) {
        ui::settle();
        shownName = ui::find<QLineEdit>(m, S("txt紙品名稱"))->text();
        shownBasis = ui::find<QLineEdit>(m, S("txt基重"))->text();
        ui::retype(ui::find<QLineEdit>(m, S("txt長")), S("123456789012"));
        EXPECT_EQ(ui::find<QLineEdit>(m, S("txt長"))->text(), S("1234567890"));
        ui::click(ui::find<QPushButton>(m, S("scmd確定")));
    });
    ASSERT_EQ(d->exec(), QDialog::Accepted);
    EXPECT_EQ(shownName, name);
    EXPECT_EQ(shownBasis, S("123.456789"));
    const QVariantMap line = d->line();
    EXPECT_EQ(line.value(S("紙品名稱1")).toString(), name);
    EXPECT_DOUBLE_EQ(line.value(S("基重1")).toDouble(), 123.456789);
    EXPECT_DOUBLE_EQ(line.value(S("長1")).toDouble(), 1234567890.0);
}

// A stored line shows its stock item grey and locked with the lookup off; only the remark changes,
// and 確定 hands the block back with it.
TEST_F(PurchaseStockItemTest, AStoredLineChangesOnlyItsRemark)
{
    std::unique_ptr<QWidget> w(createForm(S("frm進貨紙品入庫存")));
    auto* d = dynamic_cast<LineDialog*>(w.get());
    ASSERT_TRUE(d);
    d->setLine({{S("紙品代號1"), S("P01")}, {S("紙品名稱1"), S("道林紙")}, {S("基重1"), S("80")}, {S("長1"), S("31")},
                {S("單位1"), S("令")}, {S("說明1"), S("舊")}, {S("進貨單號"), S("1131202001")}});
    ui::whenModal([&](QWidget* m) {
        ui::settle();
        for (const char* name : {"txt紙品代號", "txt紙品名稱", "cbo廠牌", "txt基重", "txt長", "txt寬", "txt令重", "cbo單位"}) {
            auto* f = ui::find<QWidget>(m, S(name));
            EXPECT_TRUE(IsLocked(f)) << name;
            EXPECT_EQ(BackColor(f), ButtonFaceColor()) << name;
        }
        EXPECT_FALSE(ui::find<QPushButton>(m, S("scmd紙品代號"))->isEnabled());
        // Tab passes over the locked fields: the remark and the two buttons only.
        ui::focus(ui::find<QLineEdit>(m, S("txt說明")));
        QStringList walked;
        for (int i = 0; i < 3; ++i) {
            ui::key(QApplication::focusWidget(), Qt::Key_Tab);
            ui::settle();
            walked << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(walked, (QStringList{S("scmd確定"), S("scmd取消"), S("txt說明")}));
        ui::retype(ui::find<QLineEdit>(m, S("txt長")), S("99"));
        EXPECT_EQ(ui::find<QLineEdit>(m, S("txt長"))->text(), S("31"));
        ui::retype(ui::find<QLineEdit>(m, S("txt說明")), S("new"));
        ui::click(ui::find<QPushButton>(m, S("scmd確定")));
    });
    ASSERT_EQ(d->exec(), QDialog::Accepted);
    const QVariantMap line = d->line();
    EXPECT_EQ(line.value(S("說明1")).toString(), S("new"));
    EXPECT_EQ(line.value(S("紙品代號1")).toString(), S("P01"));
    EXPECT_EQ(line.value(S("長1")).toDouble(), 31.0);
    EXPECT_EQ(line.value(S("單位1")).toString(), S("令"));
}

// A lookup closed without a choice leaves every field as it was, and 12.5 typed comes back as 12.5;
// a lookup answered and then 離開 leaves the line's stock item to the opener unchanged.
TEST_F(PurchaseStockItemTest, ALookupWithoutAChoiceKeepsTheFieldsAndLeavingKeepsTheLine)
{
    if (!hasForm(S("frm紙品輔助視窗1"))) registerForm(S("frm紙品輔助視窗1"), [] { return new frm紙品輔助視窗1; });
    std::unique_ptr<QWidget> w(createForm(S("frm進貨紙品入庫存")));
    auto* d = dynamic_cast<LineDialog*>(w.get());
    ASSERT_TRUE(d);
    const QVariantMap in{{S("紙品代號1"), S("P01")}, {S("紙品名稱1"), S("道林紙")}, {S("長1"), S("31")}, {S("單位1"), S("令")},
                         {S("進貨單號"), S("")}};
    d->setLine(in);
    QStringList before, after;
    ui::whenModal([&](QWidget* m) {
        ui::settle();
        ui::retype(ui::find<QLineEdit>(m, S("txt長")), S("12.5"));
        const auto texts = [m] {
            QStringList t;
            for (const char* name : {"txt紙品代號", "txt紙品名稱", "cbo廠牌", "txt基重", "txt長", "txt寬", "txt令重", "cbo單位", "txt說明"})
                t << ControlText(ui::find<QWidget>(m, S(name)));
            return t;
        };
        before = texts();
        ui::whenModal([](QWidget* lookup) { test::answerLookup(lookup, {}); });
        ui::click(ui::find<QPushButton>(m, S("scmd紙品代號")));
        ui::settle();
        after = texts();
        ui::click(ui::find<QPushButton>(m, S("scmd確定")));
    });
    ASSERT_EQ(d->exec(), QDialog::Accepted);
    EXPECT_EQ(after, before);
    EXPECT_EQ(d->line().value(S("長1")), QVariant(12.5));
    EXPECT_EQ(d->line().value(S("紙品代號1")).toString(), S("P01"));

    std::unique_ptr<QWidget> w2(createForm(S("frm進貨紙品入庫存")));
    auto* d2 = dynamic_cast<LineDialog*>(w2.get());
    d2->setLine(in);
    ui::whenModal([&](QWidget* m) {
        ui::settle();
        ui::whenModal([](QWidget* lookup) {
            QStringList row;
            for (const db::Row& r : db::conn().query(S("SELECT 紙品代號, 性質, 紙品名稱, 長, 寬, 廠牌, 規格單位, 計價單位, 基重, 令重, 重量 "
                                                      "FROM 紙品資料 WHERE 紙品代號 = 'P03'")))
                for (int i = 0; i < 11; ++i) row << VariantText(r[i]).trimmed();
            test::answerLookup(lookup, row);
        });
        ui::click(ui::find<QPushButton>(m, S("scmd紙品代號")));
        ui::settle();
        EXPECT_EQ(ui::find<QLineEdit>(m, S("txt紙品代號"))->text(), S("P03"));
        ui::click(ui::find<QPushButton>(m, S("scmd取消")));
    });
    EXPECT_EQ(d2->exec(), QDialog::Rejected);
    EXPECT_EQ(d2->line().value(S("紙品代號1")).toString(), S("P01"));
}

} // namespace


namespace {

// The real product lookup behind the stock item: the typed code searches; the chosen product's
// code, name, brand, sizes, basis and ream weight and unit (令 for the pound) fill the fields and the
// name takes the focus; Esc leaves them as they were. Each click opens the lookup once.
TEST_F(PurchaseStockItemTest, TheProductLookupFillsEveryStockItemField)
{
    if (!hasForm(S("frm紙品輔助視窗1"))) registerForm(S("frm紙品輔助視窗1"), [] { return new frm紙品輔助視窗1; });
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 長, 寬, 基重, 令重, 廠牌) "
               "VALUES ('P9X', '特級紙', '磅', 25, 35, 100, 18.5, '永豐')"));
    std::unique_ptr<QWidget> w(createForm(S("frm進貨紙品入庫存")));
    auto* d = dynamic_cast<LineDialog*>(w.get());
    ASSERT_TRUE(d);
    d->setLine({{S("進貨單號"), S("")}});
    test::LookupOpenings seen;
    QStringList picked, escaped;
    QString focusAfterPick;
    const char* const boxes[] = {"txt紙品代號", "txt紙品名稱", "txt基重", "txt長", "txt寬", "txt令重"};
    auto fields = [&](QWidget* m) {
        QStringList out;
        for (const char* b : boxes) out << ui::find<QLineEdit>(m, S(b))->text();
        out << ui::find<QComboBox>(m, S("cbo廠牌"))->currentText() << ui::find<QComboBox>(m, S("cbo單位"))->currentText();
        return out;
    };
    ui::whenModal([&](QWidget* m) {
        ui::settle();
        ui::retype(ui::find<QLineEdit>(m, S("txt紙品代號")), S("p9"));
        test::pickInList(seen, S("P9X"));
        ui::click(ui::find<QPushButton>(m, S("scmd紙品代號")));
        ui::settle();
        picked = fields(m);
        focusAfterPick = m->focusWidget() ? m->focusWidget()->objectName() : QString();
        test::pickInList(seen, {});
        ui::click(ui::find<QPushButton>(m, S("scmd紙品代號")));
        ui::settle();
        escaped = fields(m);
        ui::click(ui::find<QPushButton>(m, S("scmd確定")));
    });
    ASSERT_EQ(d->exec(), QDialog::Accepted);
    EXPECT_EQ(seen.keys, QStringList({S("P9"), S("P9X")}));
    EXPECT_EQ(picked, QStringList({S("P9X"), S("特級紙"), S("100"), S("25"), S("35"), S("18.5"), S("永豐"), S("令")}));
    EXPECT_EQ(focusAfterPick, S("txt紙品名稱"));
    EXPECT_EQ(escaped, picked);
    const QVariantMap line = d->line();
    EXPECT_EQ(line.value(S("紙品代號1")).toString(), S("P9X"));
    EXPECT_EQ(line.value(S("廠牌1")).toString(), S("永豐"));
    EXPECT_EQ(line.value(S("令重1")).toDouble(), 18.5);
    EXPECT_EQ(line.value(S("單位1")).toString(), S("令"));
}

} // namespace
