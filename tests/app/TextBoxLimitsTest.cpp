// The text boxes take what their windows' designs give them: a length in characters, Chinese ones
// included, or in bytes of the workstation code page where the design counts bytes. A text of
// that length committed by the input method stays whole; one more character is refused.
#include "AppTestSupport.h"
#include "MessageRecorder.h"
#include "TestText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/core/Text.h"
#include <QLineEdit>
#include <QToolButton>

using namespace apptest;

namespace text_box_limits_test {

// Opens windows by name and drives text boxes through two routes that must behave differently.
// Text arriving as a user's input (ui::commitText, ui::type, ui::retype) is held to the box's
// limit, while text the program sets or loads from a record keeps its full length. The tests walk
// tables of window and box names, and each case shows its window, lets events settle and destroys
// it before the next. Forms are registered in SetUp, ahead of the first window. The last test adds
// the database: it seeds a row, edits and saves it in its window, then reads the columns back.
class TextBoxLimits : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }
};

TEST_F(TextBoxLimits, EachBoxTakesItsLengthInItsOwnUnit)
{
    // The unit of length depends on bytes, so equal numbers can mean different texts: 20 is twenty
    // 紙 for txt客戶簡稱 in frm指送客戶系統, but ten in frm客戶管理系統.
    const struct {
        const char *window, *box;
        int length;
        bool bytes;
    } cases[] = {
        {"frm紙品廠牌設定", "txt名稱", 6, false},         {"frm人員管理系統", "txt姓名", 8, false},
        {"frm人員管理系統", "txt通訊地址", 80, false},     {"frm銀行基本資料", "txt銀行名稱", 50, false},
        {"frm片語基本資料", "txt內容", 50, false},         {"frm紙品基本資料", "txt紙品名稱", 16, false},
        {"frm紙類名稱設定", "txt類別", 14, false},         {"frm指送客戶系統", "txt客戶簡稱", 20, false},
        {"frm客訴作業系統", "txt客訴情形(0)", 100, false}, {"frm客訴作業系統", "txt客訴地址", 80, false},
        {"frm備忘錄", "txt對象", 100, false},              {"frm客戶發票登錄", "txt說明", 250, false},
        {"frm寄庫庫存管理", "txt紙品名稱", 16, false},     {"frm使用者設定", "txt使用者名稱", 20, false},
        {"frm公司基本資料", "txt公司名稱", 50, false},     {"frm銷貨作業系統", "txt備註1", 100, false},
        {"frm運送作業系統", "txt備註1", 100, false},       {"frm運送備註", "txt備註1", 100, false},
        {"frm入庫調整作業", "txt備註", 50, false},         {"frm紙品撥入撥出", "txt備註", 50, false},
        {"frm同業借入作業", "txt備註", 50, false},         {"frm寄庫入庫作業", "txt備註", 30, false},
        {"frm進料入庫作業", "txt備註", 80, false},
        {"frm銀行基本資料", "txt戶名", 20, false},         {"frm銀行基本資料", "txt帳號", 20, false},
        {"frm銀行基本資料", "txt聯絡電話", 20, false},     {"frm銀行基本資料", "txt傳真號碼", 20, false},
        {"frm銀行基本資料", "txt通訊地址", 100, false},    {"frm同業借出作業", "txt備註", 50, false},
        {"frm入庫調整作業", "txt入庫單號", 9, false},      {"frm進項折讓作業", "txt廠商代號", 10, false},
        {"frm進貨紙品入庫存", "txt說明", 50, false},      {"frm銷貨紙品扣庫存", "txt說明", 50, false},
        {"frm銷貨備註", "txt備註1", 100, false},           {"frm銷貨議價", "txt議價說明", 20, false},
        {"frm銷貨紙品特性", "txt特性1", 255, false},       {"frm銷貨紙品扣庫存", "txt紙品名稱", 16, false},
        {"frm進貨紙品入庫存", "txt紙品名稱", 16, false},   {"frm紙品特性", "txt特性1", 255, false},
        {"frm請款備註預設", "txt備註(0)", 250, false},     {"frm科目分類資料", "txt分類說明", 50, false},
        {"frm摘要基本資料", "txt摘要說明", 50, false},     {"frm摘要基本資料", "txt備註", 50, false},
        {"frm會計科目資料", "txt科目名稱", 50, false},     {"frm公司基本資料", "txt公司地址", 100, false},
        // Document header boxes.
        {"frm銷貨作業系統", "txt下單號碼", 20, false},     {"frm銷貨作業系統", "txt送貨電話", 20, false},
        {"frm銷貨作業系統1", "txt備註5", 100, false},      {"frm銷貨出庫作業", "txt備註", 80, false},
        {"frm銷貨出庫作業1", "txt備註", 80, false},        {"frm收款銷帳作業", "txt備註", 30, false},
        {"frm收款銷帳作業", "txt發票人帳號", 20, false},   {"frm付款銷帳作業", "txt備註", 10, false},
        {"frm發票列印作業", "txt備註1", 50, false},        {"frm銷項發票作業", "txt備註", 50, false},
        {"frm進項發票作業", "txt備註", 50, false},         {"frm補填發票號碼", "txt客戶代號", 10, false},
        {"frm票據代收作業", "txt帳號", 20, false},         {"frm寄庫出庫作業", "txt送貨地址", 80, false},
        {"frm出庫調整作業", "txt備註", 50, false},         {"frm同業借入歸還作業", "txt備註", 50, false},
        {"frm同業借出歸還作業", "Txt原單號", 15, false},   {"frm進料入庫作業1", "txt備註", 80, false},
        {"frm銷項折讓作業", "txt客戶代號", 10, false},     {"frm客戶價格資料", "txt客戶代號", 10, false},
        {"frm廠商價格資料", "txt廠商代號", 10, false},
        // Designs that count bytes.
        {"frm廠商管理系統", "txt廠商簡稱", 15, true},      {"frm客戶管理系統", "txt客戶簡稱", 20, true},
        {"frm進貨作業系統", "txt客戶", 20, true},          {"frm客戶徵信", "txt員工人數", 20, true},
        {"frm進貨作業系統", "txt備註1", 100, true},        {"frm進貨作業系統1", "txt送貨地址", 80, true},
    };
    const QChar paper(0x7D19);   // 紙, two bytes
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.box);
        std::unique_ptr<QWidget> w(createForm(QString::fromUtf8(k.window)));
        ASSERT_TRUE(w);
        w->show();
        ui::settle();
        // Record windows get their pages built before the search, so that a box standing on one of
        // them exists when ui::find looks for it. For other windows the cast gives null and the
        // step is skipped.
        if (auto* r = dynamic_cast<RecordForm*>(w.get())) r->buildPages();
        auto* box = ui::find<QLineEdit>(w.get(), QString::fromUtf8(k.box));
        ASSERT_TRUE(box);
        // A read-only QLineEdit ignores input method text, so a box its window opens locked has to
        // be unlocked before its length can be tried.
        box->setReadOnly(false);
        // Integer division gives the longest run of two-byte characters that fits: 15 bytes give 7
        // characters (14 bytes), and an eighth would need 16.
        const QString whole(k.bytes ? k.length / 2 : k.length, paper);
        ui::commitText(box, whole);
        EXPECT_EQ(box->text(), whole);
        // The box already holds the whole text, so the expected result is the same whether the
        // surplus character is cut off or the longer commit is turned away altogether.
        ui::commitText(box, whole + paper);
        EXPECT_EQ(box->text(), whole) << "one character more";
        // At most, not exactly: with an odd limit such as 15 the seven characters fill 14 bytes
        // and one byte stays free.
        if (k.bytes) EXPECT_LE(LenBytes(box->text()), k.length);
        w.reset();
        ui::settle();
    }
}

// The date boxes of the document headers take the digits of a date and no more.
TEST_F(TextBoxLimits, ADocumentsDateBoxTakesADatesDigits)
{
    // typed is one digit longer than kept. A full date has seven digits, three for the year and
    // two each for month and day, so 11312311 stops at 1131231; a year and month has five, so
    // 113121 stops at 11312.
    const struct {
        const char *window, *box, *typed, *kept;
    } cases[] = {
        {"frm傳票輸入作業", "txt日期", "11312311", "1131231"},   {"frm現金支出傳票", "txt日期", "11312311", "1131231"},
        {"frm月過帳作業", "txt日期", "11312311", "1131231"},     {"frm銷貨作業系統", "txt銷貨日期", "11312311", "1131231"},
        {"frm銷貨作業系統", "txt請款年月", "113121", "11312"},   {"frm進貨作業系統", "txt預定日期", "11312311", "1131231"},
        {"frm收款銷帳作業", "txt到期日", "11312311", "1131231"}, {"frm紙品撥入撥出", "txt日期", "11312311", "1131231"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.box);
        std::unique_ptr<QWidget> w(createForm(QString::fromUtf8(k.window)));
        ASSERT_TRUE(w);
        w->show();
        ui::settle();
        auto* box = ui::find<QLineEdit>(w.get(), QString::fromUtf8(k.box));
        box->setReadOnly(false);
        // A date the window filled in on opening would use up the box's length, and the typed
        // digits would then be refused too early.
        box->clear();
        ui::type(box, QString::fromUtf8(k.typed));
        EXPECT_EQ(box->text(), QString::fromUtf8(k.kept));
        w.reset();
        ui::settle();
    }
}

// A longer text the program puts into such a box (a remark stored by an older version, or on the
// embedded engine, which keeps a text longer than its column) is shown whole, so that 確定 (or a
// document's save) writes back what was read.
TEST_F(TextBoxLimits, ALongerTextTheProgramSetsStaysWhole)
{
    // length is in characters here, for the byte-counting windows too. It need not equal the box's
    // limit, since the text built from it only has to be longer than the box lets a user enter.
    const struct {
        const char *window, *box;
        int length;
    } cases[] = {
        {"frm運送備註", "txt備註1", 100}, {"frm進貨備註", "txt備註1", 100},
        {"frm客訴作業系統", "txt客訴情形(0)", 100}, {"frm備忘錄", "txt對象", 100},
        // Document header boxes, one window's or more each.
        {"frm銷貨作業系統", "txt備註1", 100}, {"frm銷貨作業系統", "txt電話", 20}, {"frm銷貨作業系統1", "txt備註5", 100},
        {"frm銷貨出庫作業", "txt備註", 80}, {"frm銷貨出庫作業1", "txt備註", 80}, {"frm收款銷帳作業", "txt備註", 30},
        {"frm付款銷帳作業", "txt備註", 10}, {"frm發票列印作業", "txt備註1", 50}, {"frm銷項發票作業", "txt備註", 50},
        {"frm進項發票作業", "txt備註", 50}, {"frm補填發票號碼", "txt客戶代號", 10}, {"frm銷項折讓作業", "txt客戶代號", 10},
        {"frm票據代收作業", "txt帳號", 20}, {"frm進貨作業系統", "txt備註1", 100}, {"frm進貨作業系統1", "txt客戶", 20},
        {"frm進料入庫作業", "txt備註", 80}, {"frm進料入庫作業1", "txt備註", 80}, {"frm入庫調整作業", "txt備註", 50},
        {"frm出庫調整作業", "txt備註", 50}, {"frm紙品撥入撥出", "txt備註", 50}, {"frm寄庫入庫作業", "txt備註", 30},
        {"frm寄庫出庫作業", "txt送貨地址", 80}, {"frm同業借出作業", "txt備註", 50}, {"frm同業借入歸還作業", "txt備註", 50},
        {"frm運送作業系統", "txt備註1", 100}, {"frm客戶價格資料", "txt客戶代號", 10}, {"frm月過帳作業", "txt日期", 7},
        {"frm傳票輸入作業", "txt日期", 7},
        // Boxes a line, a stored record or a calculation fills.
        {"frm銷貨備註", "txt備註1", 100}, {"frm銷貨議價", "txt議價", 10}, {"frm銷貨議價", "txt議價說明", 20},
        {"frm銷貨紙品特性", "txt特性1", 255}, {"frm銷貨紙品扣庫存", "txt紙品名稱", 16}, {"frm銷貨紙品扣庫存", "txt基重", 8},
        {"frm進貨紙品入庫存", "txt紙品名稱", 16}, {"frm進貨紙品入庫存", "txt令重", 8}, {"frm紙品特性", "txt特性1", 255},
        {"frm計算令價", "txt令價", 10}, {"frm請款備註預設", "txt備註(0)", 250}, {"frm科目分類資料", "txt分類說明", 50},
        {"frm摘要基本資料", "txt摘要說明", 50}, {"frm摘要基本資料", "txt備註", 50}, {"frm會計科目資料", "txt科目名稱", 50},
        {"frm會計科目資料", "txt分類代號", 10}, {"frm公司基本資料", "txt公司地址", 100}, {"frm公司基本資料", "txt系統設定", 50},
        {"frm收款銷帳作業", "txt現金折扣", 6},
        {"frm客訴作業系統", "txt上游賠錢", 10}, {"frm客訴作業系統", "txt下游賠錢", 10},
        // Record windows that count bytes.
        {"frm客戶管理系統", "txt客戶簡稱", 10}, {"frm客戶管理系統", "txt客戶全銜", 40}, {"frm廠商管理系統", "txt廠商簡稱", 8},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.box);
        std::unique_ptr<QWidget> w(createForm(QString::fromUtf8(k.window)));
        ASSERT_TRUE(w);
        w->show();
        ui::settle();
        if (auto* r = dynamic_cast<RecordForm*>(w.get())) r->buildPages();
        auto* box = ui::find<QLineEdit>(w.get(), QString::fromUtf8(k.box));
        ASSERT_TRUE(box);
        // Twenty characters beyond length: for a length of 10 the text is 30 characters, or 60
        // bytes where bytes count.
        const QString stored(k.length + 20, QChar(0x7D19));
        // QLineEdit cuts the text given to setText at its maxLength, so a box limited by that
        // property alone would fail here. Date and price boxes receive 紙 as well, so a filter on
        // typed characters must not touch program text either. The box is not unlocked first,
        // because read-only does not stop setText.
        box->setText(stored);
        EXPECT_EQ(box->text(), stored);
        w.reset();
        ui::settle();
    }
}

// A code box that also takes a name to look up holds typing to its own length; a stored code
// longer than that (an older program's, or one the embedded engine kept past its column) is shown
// whole and saved back whole, never cut into another code.
TEST_F(TextBoxLimits, ALongerStoredCodeInALookupBoxIsShownAndSavedWhole)
{
    // seed inserts the row that key finds in table through keyColumn. edited is a box other than
    // the codes under test, changed to editedText so that the save has something to write. The
    // seeded codes are one character over what typing takes: S00001 has six against 5, C0000000001
    // eleven against 10.
    const struct {
        const char *window, *seed, *key, *table, *keyColumn, *edited, *editedText;
        std::vector<std::pair<const char*, int>> boxes;   // box (its column without "txt"), length typing takes
    } cases[] = {
        {"frm客戶管理系統",
         "INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶全銜, 業務員代號, 業務員名稱) VALUES ('C001', '甲', '甲公司', 'S00001', '王大明')", "C001",
         "客戶資料", "客戶代號", "txt客戶簡稱", "甲二", {{"txt業務員代號", 5}}},
        {"frm指送客戶系統",
         "INSERT INTO 指送客戶資料 (客戶代號, 客戶簡稱, 客戶全銜, 業務員代號, 業務員名稱) VALUES ('D01', '甲', '甲公司', 'S00001', '王大明')", "D01",
         "指送客戶資料", "客戶代號", "txt客戶簡稱", "甲二", {{"txt業務員代號", 5}}},
        {"frm客訴作業系統",
         "INSERT INTO 客訴資料 (單號, 日期, 鍵機人員代號, 鍵機人員, 客戶代號, 客戶簡稱, 廠商代號, 廠商簡稱) VALUES "
         "('000000001', '1131201', 'S00001', '王大明', 'C0000000001', '甲', 'V0000000001', '乙')",
         "000000001", "客訴資料", "單號", "txt批號", "B1", {{"txt鍵機人員代號", 5}, {"txt客戶代號", 10}, {"txt廠商代號", 10}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        c().exec(S(k.seed));
        // Declared before the window, so that it is destroyed after it, also when a failed ASSERT
        // leaves the test early.
        MessageRecorder rec;
        std::unique_ptr<RecordForm> w(showRecordForm(S(k.window)));
        ASSERT_TRUE(w);
        w->OpenRecordForEdit(S(k.key));
        ui::settle();
        // Reads a column straight from the table, so a check does not depend on what the window
        // shows. Names of tables and columns cannot be bound as parameters and are put into the
        // text; the key is bound.
        const auto storedOf = [&](const QString& column) {
            return c().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, S(k.table), S(k.keyColumn)), {S(k.key)})
                .toString();
        };
        QStringList stored;
        for (const auto& [name, length] : k.boxes) {
            // The value is read back from the table instead of being taken from the seed, so the
            // comparisons hold for whatever the engine kept. Dropping the first three characters
            // turns txt業務員代號 into its column 業務員代號. The list follows the order of k.boxes, which
            // the loop after the save relies on.
            stored << storedOf(S(name).mid(3));
            EXPECT_EQ(ui::find<QLineEdit>(w.get(), S(name))->text(), stored.back()) << name;
        }
        ui::find<QLineEdit>(w.get(), S(k.edited))->setText(S(k.editedText));
        // The reply has to be in place before the click, because a question raised by the save is
        // answered while the click is still running.
        rec.answer(msg::Answer::Yes);
        ui::click(ui::find<QToolButton>(w.get(), S("save")));
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!")) << rec.texts().join(S(" | ")).toStdString();
        // Shows that the save really wrote the row; without this, unchanged codes below could just
        // mean that nothing was saved.
        EXPECT_EQ(storedOf(S(k.edited).mid(3)), S(k.editedText));
        for (size_t i = 0; i < k.boxes.size(); ++i) {
            const auto& [name, length] = k.boxes[i];
            EXPECT_EQ(storedOf(S(name).mid(3)), stored[int(i)]) << name;
            // Typing is still held to the box's length.
            auto* box = ui::find<QLineEdit>(w.get(), S(name));
            // Fourteen letters exceed both limits in the table: a box of 5 keeps ABCDE, one of 10
            // keeps ABCDEFGHIJ. The stored codes were compared before this, and the typed text is
            // dropped with the window.
            ui::retype(box, S("ABCDEFGHIJKLMN"));
            EXPECT_EQ(box->text(), S("ABCDEFGHIJKLMN").left(length)) << name;
        }
        w.reset();
        ui::settle();
    }
}

} // namespace text_box_limits_test
