// A mouse press on each record window's locked key box, as a user changing a record's code or
// number: in edit mode on a stored record the window asks before it opens the box; in add and query
// mode nothing is asked.
#include "SweepShell.h"
#include "app/AppTestSupport.h"
#include "FuzzDocuments.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "app/CheckUser.h"
#include "common/DocumentForm.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/RecordMode.h"
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace key_box_press_sweep_test {
namespace {

class KeyBoxPressSweepTest : public fuzzsweep::SweepShell {
protected:
    void SetUp() override
    {
        // The seeds, and a voucher summary for its window to show.
        startSweep(QStringLiteral("keyboxes"), 1, [](db::Connection& db) {
            db.exec(QStringLiteral("INSERT INTO 摘要資料 (代號, 摘要說明, 備註) VALUES ('00001', '付款', '')"));
        });
        beginSweep();
    }
    RecordForm* open(const QString& name, const char* mode)
    {
        RecordForm* rf = openRecordWindow(name);
        if (rf) pressModeKey(rf, mode);
        return rf;
    }
};

// The question a press on the locked key box asks in edit mode; nullptr: the box asks nothing.
struct KeyBoxRule {
    const char* window;
    const char* question;
    const char* focus = nullptr;   // where a Yes puts the cursor, when not into the box
    const char* box = nullptr;     // the number box, when the key is kept out of sight
};

constexpr KeyBoxRule kKeyBoxes[] = {
    {"frm人員管理系統", "確定修改人員代號?"},   {"frm付款銷帳作業", "確定修改付款單號?"},
    {"frm備忘錄", "確定修改代號?"},             {"frm傳票輸入作業", "確定修改單號?"},
    {"frm入庫調整作業", "確定修改入庫單號?"},   {"frm出庫調整作業", "確定修改出庫單號?"},
    {"frm同業借入作業", "確定修改單號?"},       {"frm同業借入歸還作業", "確定修改單號?"},
    {"frm同業借出作業", "確定修改單號?"},       {"frm同業借出歸還作業", "確定修改單號?"},
    {"frm客戶價格資料", "確定修改流水單號?"},   {"frm客戶發票登錄", "確定修改發票號碼?"},
    {"frm客戶管理系統", "確定修改客戶代號?"},   {"frm客訴作業系統", "確定修改流水單號?"},
    {"frm寄庫入庫作業", "確定修改單號?"},       {"frm寄庫出庫作業", "確定修改單號?"},
    {"frm寄庫庫存管理", "確定修改紙品編號?"},   {"frm廠商價格資料", "確定修改流水單號?"},
    {"frm廠商發票登錄", "確定修改發票號碼?"},   {"frm廠商管理系統", "確定修改廠商代號?"},
    {"frm指送客戶系統", "確定修改客戶代號?"},   {"frm收支管理作業", "確定修改年月?"},
    {"frm收款銷帳作業", "確定修改銷帳單號?"},   {"frm會計科目資料", "確定修改會計科目?"},
    {"frm月過帳作業", nullptr},                 {"frm片語基本資料", "確定修改代號?"},
    {"frm現金支出傳票", "確定修改傳票單號?"},   {"frm現金收入傳票", "確定修改傳票單號?"},
    {"frm發票列印作業", "確定修改發票號碼?", "cbo課稅別"},   {"frm票據代收作業", "確定修改代收單號?"},
    {"frm科目分類資料", "確定修改分類代號?"},   {"frm紙品基本資料", "確定修改紙品編號?"},
    {"frm紙品廠牌設定", "確定修改代號?"},       {"frm紙品撥入撥出", "確定修改單號?"},
    {"frm紙品類別設定", "確定修改代號?"},       {"frm紙類價格設定", nullptr},
    {"frm紙類名稱設定", "確定修改代號?"},       {"frm補填發票號碼", "確定修改單號?"},
    {"frm進料入庫作業", "確定修改入庫單號?"},   {"frm進料入庫作業1", "確定修改入庫單號?"},
    {"frm進貨作業系統", "確定修改進貨單號?"},   {"frm進貨作業系統1", "確定修改進貨單號?"},
    {"frm進項折讓作業", "確定修改流水單號?"},   {"frm運費價格資料", "確定修改代號?"},
    {"frm運送作業系統", "確定修改運送單號?"},   {"frm銀行基本資料", "確定修改銀行代號?"},
    {"frm銷貨作業系統", "確定修改銷貨單號?"},   {"frm銷貨作業系統1", "確定修改銷貨單號?"},
    {"frm銷貨出庫作業", "確定修改出庫單號?"},   {"frm銷貨出庫作業1", "確定修改出庫單號?"},
    {"frm銷項折讓作業", "確定修改流水單號?"},
    {"frm摘要基本資料", "確定修改代號?"},
    // The entry's key (number and kind) is derived: the invoice number is the box asked about.
    {"frm銷項發票作業", "確定修改發票號碼?", nullptr, "txt發票號碼"},
    {"frm進項發票作業", "確定修改發票號碼?", nullptr, "txt發票號碼"},
};

void press(QLineEdit* box)
{
    QTest::mousePress(box, Qt::LeftButton, {}, box->rect().center());
    ui::settle();
    if (box->isVisible()) QTest::mouseRelease(box, Qt::LeftButton, {}, box->rect().center());
    ui::settle();
}

// A No leaves the box locked and asks again at the next press; a Yes opens it and puts the cursor in
// it, and further presses ask nothing. A double click asks no more than its press does. In add mode
// a press asks nothing.
TEST_F(KeyBoxPressSweepTest, APressOnTheLockedKeyBoxAsksAsTheWindowSays)
{
    for (const KeyBoxRule& r : kKeyBoxes) {
        const QString name = QString::fromUtf8(r.window);
        SCOPED_TRACE(r.window);
        RecordForm* rf = open(name, "edit");
        ASSERT_TRUE(rf);
        ASSERT_EQ(rf->currentMode(), RecordMode::Edit) << "no stored record";
        QLineEdit* box = r.box ? ui::find<QLineEdit>(window, QString::fromUtf8(r.box)) : rf->keyBox();
        ASSERT_TRUE(box && box->isVisible());
        ASSERT_TRUE(box->isReadOnly());
        rec.clear();
        press(box);
        if (!r.question) {
            EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
            EXPECT_TRUE(box->isReadOnly());
        } else {
            EXPECT_EQ(rec.texts(), QStringList{QString::fromUtf8(r.question)});
            EXPECT_TRUE(box->isReadOnly()) << "No";
            rec.clear();
            rec.onMessage = [this](const RecordedMessage&) { rec.answer(msg::Answer::Yes); };
            press(box);
            rec.onMessage = [this](const RecordedMessage&) { rec.answer(msg::Answer::No); };
            EXPECT_EQ(rec.texts(), QStringList{QString::fromUtf8(r.question)}) << "asked again";
            EXPECT_FALSE(box->isReadOnly()) << "Yes";
            QWidget* focus = r.focus ? ui::find<QWidget>(window, QString::fromUtf8(r.focus)) : box;
            EXPECT_EQ(QApplication::focusWidget(), focus) << "Yes";
            rec.clear();
            press(box);
            ui::doubleClick(box, box->rect().center());
            ui::settle();
            EXPECT_TRUE(rec.empty()) << "after Yes: " << rec.lastText().toStdString();
        }
        rf = open(name, "add");
        ASSERT_TRUE(rf);
        rec.clear();
        QLineEdit* added = r.box ? ui::find<QLineEdit>(window, QString::fromUtf8(r.box)) : rf->keyBox();
        if (added->isVisible()) press(added);
        EXPECT_TRUE(rec.empty()) << "add mode: " << rec.lastText().toStdString();
    }
}

} // namespace
} // namespace key_box_press_sweep_test
