// The customer and vendor invoice logs driven as a clerk drives them, their listing and the
// priced-line picker of invoice backfill.
#include "HourglassReads.h"
#include "InvoiceTest.h"
#include "FormTest.h"
#include "DocumentTemplates.h"
#include "ReportCapture.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/core/RuleViolation.h"
#include "db/OpenLines.h"
#include "invoicing/Forms.h"
#include "invoicing/InvoiceLog.h"
#include "invoicing/InvoiceLogForm.h"
#include "invoicing/InvoiceRegister.h"
#include "invoicing/TaxRegisterDialog.h"
#include "invoicing/frm發票庫存表.h"
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace it {
namespace {

template <class Form>
class LogTest : public FormTest<Form> {
protected:
    void SetUp() override
    {
        FormTest<Form>::SetUp();
        addCustomer(this->c(), S("C01"), S("大同"), S("外稅"), S("DT"));
        addCustomer(this->c(), S("C02"), S("台大"), S("外稅"), S("TD"));
        this->c().exec(S("UPDATE 客戶資料 SET 發票稅率 = 0 WHERE 客戶代號 = 'C02'"));
        addVendor(this->c(), S("V01"), S("永豐"), S("YF"));
        addVendor(this->c(), S("V02"), S("台永"), S("TY"));
        setCompany(this->c(), S("甲公司"));
    }
    QLabel* label(const char* name) { return ui::find<QLabel>(this->form, S(name)); }
    void enterIn(QLineEdit* box, const QString& text)
    {
        ui::retype(box, text);
        this->key(Qt::Key_Return);
    }
    db::Row stored(const char* table, const char* number)
    {
        return this->c().query(S("SELECT 發票日期, 入帳日期, %1, %2, 金額, 稅額, 總額, 說明 FROM %3 WHERE 發票號碼 = ?")
                                   .arg(this->f()->side().codeColumn(), this->f()->side().nameColumn(), S(table)),
                               {S(number)})[0];
    }
    // Tab from the invoice number of a new record walks the record page: the party with its lookup
    // button stands between the posting date and the amount.
    void expectTabOrderOfANewRecord()
    {
        this->open();
        this->key(Qt::Key_F1);
        ASSERT_EQ(QApplication::focusWidget(), this->edit("txt發票號碼"));
        const QString party = this->f()->side().customer ? S("客戶代號") : S("廠商代號");
        EXPECT_EQ(walk(Qt::Key_Tab, 9), QStringList({S("txt發票日期"), S("txt入帳日期"), S("txt") + party, S("scmd") + party,
                                                      S("txt金額"), S("txt發票稅額"), S("txt發票總額"), S("txt說明"), S("txt發票號碼")}));
        // Enter moves on as Tab does.
        this->edit("txt入帳日期")->setFocus();
        EXPECT_EQ(walk(Qt::Key_Return, 1), QStringList{S("txt") + party});
    }
    // An edit of an invoice another workstation deleted or renumbered while it was shown here is
    // refused under 更新錯誤 and adds nothing; one still stored takes the edit.
    void expectAnEditOfAnInvoiceGoneElsewhereRefused()
    {
        const QString table = InvoiceLogTable(Form().side());
        const struct {
            const char* meanwhile;
            const char* message;
            const char* title;
            const char* stored;   // numbers and remarks afterwards
        } cases[] = {
            {"DELETE FROM %1 WHERE 發票號碼 = 'AA00000002'", "此筆資料已不存在, 無法更新!", "更新錯誤", "AA00000001|"},
            {"UPDATE %1 SET 發票號碼 = 'AA00000003' WHERE 發票號碼 = 'AA00000002'", "此筆資料已不存在, 無法更新!", "更新錯誤",
             "AA00000001|;AA00000003|"},
            {"UPDATE %1 SET 說明 = '別處' WHERE 發票號碼 = 'AA00000001'", "資料更新完畢!", "資料更新", "AA00000001|別處;AA00000002|改過"},
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(k.meanwhile);
            this->c().exec(S("DELETE FROM %1").arg(table));
            for (const char* number : {"AA00000001", "AA00000002"})
                this->c().exec(S("INSERT INTO %1 (發票號碼, 發票日期, 金額, 稅額, 總額) VALUES (?, '1131115', 100, 5, 105)").arg(table),
                               {S(number)});
            this->open();
            this->key(Qt::Key_PageDown);
            ASSERT_EQ(this->edit("txt發票號碼")->text(), S("AA00000002"));
            this->c().exec(S(k.meanwhile).arg(table));
            this->edit("txt說明")->setText(S("改過"));
            this->rec.clear();
            this->key(Qt::Key_F8);
            EXPECT_EQ(this->rec.texts(), QStringList({S("確定更新此筆資料?"), S(k.message)}));
            EXPECT_EQ(this->rec.lastTitle(), S(k.title));
            EXPECT_EQ(test::RowTexts(this->c().query(S("SELECT 發票號碼, 說明 FROM %1 ORDER BY 發票號碼").arg(table))).join(u';'), S(k.stored));
            EXPECT_EQ(this->edit("txt說明")->text(), S("改過"));
            delete this->form.data();
            ui::settle();
        }
    }
    // A party code no name was found for leaves the page at every save, refused or done, as it
    // leaves the record; a date that is no day takes the cursor into the date, nothing written.
    void expectAnUnresolvedPartyLeavesThePageAndABadDateTakesTheCursor()
    {
        const QString table = InvoiceLogTable(Form().side());
        this->open();
        QLineEdit* party = this->edit(Form().side().customer ? "txt客戶代號" : "txt廠商代號");
        this->key(Qt::Key_F1);
        ui::type(this->edit("txt發票號碼"), S("AB00000001"));
        const struct {
            const char* date;
            msg::Answer answer;
            const char* message;
            QLineEdit* focus;
        } cases[] = {
            {"1130230", msg::Answer::Yes, "「發票日期」日期輸入錯誤!", this->edit("txt發票日期")},
            {"0000000", msg::Answer::Yes, "「發票日期」日期輸入錯誤!", this->edit("txt發票日期")},
            {"1131120", msg::Answer::Yes, "資料儲存完畢!", nullptr},
            {"1131121", msg::Answer::Yes, "資料更新完畢!", nullptr},
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(k.date);
            ui::retype(this->edit("txt發票日期"), S(k.date));
            ui::retype(party, S("ZZ"));
            this->edit("txt說明")->setFocus();
            const QString before = test::DumpDatabase(this->c());
            this->rec.clear();
            this->rec.answer(k.answer);
            this->key(Qt::Key_F8);
            EXPECT_EQ(this->rec.lastText(), S(k.message));
            EXPECT_EQ(party->text(), S(""));
            if (k.focus) {
                EXPECT_EQ(QApplication::focusWidget(), k.focus);
                EXPECT_EQ(test::DumpDatabase(this->c()), before);
            }
        }
        EXPECT_EQ(test::RowTexts(this->c().query(S("SELECT 發票號碼, 發票日期, %1 FROM %2").arg(Form().side().codeColumn(), table))),
                  QStringList{S("AB00000001|1131121|")});
    }
    // A new invoice without its number or its date is refused under 錯誤 with the cursor in the
    // field left blank (the number first), nothing written.
    void expectABlankNumberOrDateTakesTheCursor()
    {
        this->open();
        const struct {
            const char* number;
            const char* date;
            const char* focus;
        } cases[] = {
            {"", "1131120", "txt發票號碼"},
            {"AB00000001", "", "txt發票日期"},
            {"", "", "txt發票號碼"},
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(k.number) + "/" + k.date);
            this->key(Qt::Key_F1);
            ui::retype(this->edit("txt發票號碼"), S(k.number));
            ui::retype(this->edit("txt發票日期"), S(k.date));
            this->edit("txt說明")->setFocus();
            this->rec.clear();
            this->key(Qt::Key_F8);
            ASSERT_EQ(this->rec.texts(), QStringList{S("「發票號碼」、「發票日期」欄位不可為空白!")});
            EXPECT_EQ(this->rec.lastTitle(), S("錯誤"));
            EXPECT_EQ(this->rec.last().icon, msg::Icon::Critical);
            EXPECT_EQ(QApplication::focusWidget(), this->edit(k.focus));
            EXPECT_EQ(this->f()->currentMode(), RecordMode::Add);
        }
        EXPECT_EQ(this->count(InvoiceLogTable(Form().side()).toUtf8().constData()), 0);
    }
    // An invoice whose party's rate cannot be read is not shown: the message of a failed display, and
    // nothing left on the page of it or of the invoice before; the next invoice shown is taxed at
    // its own party's rate.
    void expectAFailedRateReadLeavesNothingShown()
    {
        this->open();
        const PartySide& side = this->f()->side();
        const QString table = InvoiceLogTable(side), party = side.customer ? S("C01") : S("V01");
        for (const char* number : {"AA00000001", "AA00000002"})
            this->c().exec(S("INSERT INTO %1 (發票號碼, 發票日期, %2, %3, 金額, 稅額, 總額, 說明) "
                             "VALUES (?, '1131115', ?, '甲', 100, 5, 105, '備')")
                               .arg(table, side.codeColumn(), side.nameColumn()),
                           {S(number), party});
        this->f()->OpenRecordForEdit(S("AA00000001"));
        ASSERT_EQ(this->edit("txt發票號碼")->text(), S("AA00000001"));
        this->c().execScript(S("ALTER TABLE %1 RENAME TO %1_away").arg(side.partyTable()));
        this->rec.clear();
        this->f()->OpenRecordForEdit(S("AA00000002"));
        ui::settle();
        this->c().execScript(S("ALTER TABLE %1_away RENAME TO %1").arg(side.partyTable()));
        EXPECT_EQ(this->rec.texts(), QStringList({S("依發票號碼顯示資料發生錯誤!")}));
        for (const char* box : {"txt發票號碼", "txt發票日期", "txt金額", "txt發票稅額", "txt發票總額", "txt說明"})
            EXPECT_TRUE(this->edit(box)->text().isEmpty()) << box;
        EXPECT_TRUE(this->edit((S("txt") + side.codeColumn()).toUtf8().constData())->text().isEmpty());
        EXPECT_TRUE(label((S("lbl") + side.nameColumn()).toUtf8().constData())->text().isEmpty());
        EXPECT_FALSE(this->edit("txt金額")->isEnabled() && !this->edit("txt金額")->isReadOnly());
        this->f()->OpenRecordForEdit(S("AA00000001"));
        ASSERT_EQ(this->edit("txt發票號碼")->text(), S("AA00000001"));
        EXPECT_EQ(this->edit("txt金額")->text(), S("100"));
    }
    // The print page's range boxes take what is typed, letters in either case.
    void expectRangeBoxesTakeKeysAsTyped()
    {
        this->open();
        this->key(Qt::Key_F4);
        ui::click(ui::find<QRadioButton>(this->form, S("sopt條件設定(2)")));
        QLineEdit* to = this->edit("txt列印範圍(1)");
        EXPECT_EQ(ui::clickInAndType(this->edit("txt列印範圍(0)"), to, QString(), S("ab01")), S("ab01"));
        EXPECT_EQ(ui::clickInAndType(to, this->edit("txt列印範圍(0)"), QString(), S("Zz9")), S("Zz9"));
    }
    // The report chosen shows blue, the others grey, from the first entry of the print page on.
    void expectTheChosenReportInBlue()
    {
        this->open();
        this->key(Qt::Key_F4);
        ui::settle();
        const auto colours = [this] {
            QList<QColor> out;
            for (int i = 0; i < 3; ++i)
                out << ui::find<QRadioButton>(this->form, S("sopt選擇報表(%1)").arg(i))->palette().color(QPalette::WindowText);
            return out;
        };
        const QColor blue(Qt::blue), grey(0x80, 0x80, 0x80);
        EXPECT_EQ(colours(), (QList<QColor>{blue, grey, grey}));
        for (int chosen : {2, 1, 0}) {
            SCOPED_TRACE(chosen);
            ui::click(ui::find<QRadioButton>(this->form, S("sopt選擇報表(%1)").arg(chosen)), Qt::LeftButton, QPoint(8, 8));
            QList<QColor> expected{grey, grey, grey};
            expected[chosen] = blue;
            EXPECT_EQ(colours(), expected);
        }
    }
    QStringList walk(Qt::Key k, int presses)
    {
        QStringList names;
        for (int i = 0; i < presses; ++i) {
            this->key(k);
            ui::settle();
            QWidget* f = QApplication::focusWidget();
            names << (f ? f->objectName() : QString());
        }
        return names;
    }
    QStringList listedKeys()
    {
        auto* grid = ui::find<ResultGrid>(this->form, S("MSHFlexGrid1"));
        QStringList keys;
        for (int r = 1; r <= grid->dataRows(); ++r) keys << grid->textMatrix(r, grid->cols() - 1);
        return keys;
    }
};

using CustomerLogTest = LogTest<frm客戶發票登錄>;
using VendorLogTest = LogTest<frm廠商發票登錄>;

TEST_F(CustomerLogTest, InvoicesTypedSavedRenamedAndListed)
{
    open();
    EXPECT_EQ(form->windowTitle(), S("客戶發票登錄"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));

    key(Qt::Key_F1);
    EXPECT_EQ(edit("txt發票日期")->text(), S("1131115"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt發票號碼"));
    ui::type(edit("txt發票號碼"), S("ab12345678"));
    enterIn(edit("txt客戶代號"), S("dt"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("大同"));
    // The tax at the customer's rate, halves away from zero; a typed tax stays.
    enterIn(edit("txt金額"), S("950"));
    EXPECT_EQ(edit("txt發票稅額")->text(), S("48"));
    EXPECT_EQ(edit("txt發票總額")->text(), S("998"));
    enterIn(edit("txt發票稅額"), S("40"));
    EXPECT_EQ(edit("txt發票總額")->text(), S("990"));
    edit("txt說明")->setText(S("十一月"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rf()->currentKey(), S("AB12345678"));
    db::Row r = stored("客戶發票登錄資料", "AB12345678");
    EXPECT_EQ(r.text(0), S("1131115"));
    EXPECT_EQ(r.text(2), S("C01"));
    EXPECT_EQ(r.text(3), S("大同"));
    EXPECT_EQ(r.number(4), 950);
    EXPECT_EQ(r.number(5), 40);
    EXPECT_EQ(r.number(6), 990);
    EXPECT_EQ(r.text(7), S("十一月"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt入帳日期"));

    // A number in use; a customer code never resolved is not stored; a date that is no day.
    key(Qt::Key_F1);
    ui::type(edit("txt發票號碼"), S("AB12345678"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("發票號碼重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    ui::retype(edit("txt發票號碼"), S("AB12345679"));
    ui::retype(edit("txt發票日期"), S("1130230"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("「發票日期」日期輸入錯誤!"));
    ui::retype(edit("txt發票日期"), S(""));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("「發票號碼」、「發票日期」欄位不可為空白!"));
    ui::retype(edit("txt發票日期"), S("1131120"));
    ui::retype(edit("txt客戶代號"), S("ZZ"));
    enterIn(edit("txt金額"), S("100"));   // at 5 % until a customer is chosen
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    r = stored("客戶發票登錄資料", "AB12345679");
    EXPECT_EQ(r.text(2), S(""));
    EXPECT_EQ(r.text(3), S(""));
    EXPECT_EQ(count("客戶發票登錄資料"), 2);

    // The window opens on the lowest number; the query by name finds the part anywhere.
    key(Qt::Key_F2);
    rf()->SetQueryOption(1);
    edit("txt查詢內容(0)")->setText(S("同"));
    rf()->RunQuery();
    EXPECT_EQ(listedKeys(), QStringList({S("AB12345678")}));

    ReportCapture cap;
    key(Qt::Key_F4);
    ui::find<QRadioButton>(form, S("sopt選擇報表(1)"))->click();
    rf()->reportDialog()->chooseOption(ReportDialog::Range);
    rf()->reportDialog()->rangeBox(0)->setText(S("1131101"));
    rf()->reportDialog()->rangeBox(1)->setText(S("1131130"));
    ui::click(rf()->reportDialog()->previewButton());
    ASSERT_EQ(cap.count(), 1);
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt客戶發票明細表"));
    EXPECT_EQ(doc.texts(S("txt發票號碼")), QStringList({S("AB12345678"), S("AB12345679")}));
    EXPECT_EQ(doc.texts(S("txt發票日期")), QStringList({S("113/11/15"), S("113/11/20")}));
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList({S("2")}));
    EXPECT_EQ(doc.texts(S("txt總額_S")), QStringList({S("1,095")}));
    {
        // The sums' boxes, measured from the invoice number's left edge at 75.
        const report::Page& p = doc.pages.back();
        const double origin = doc.pages.front().find(S("txt發票號碼")).front()->rect.left() - 75;
        const std::tuple<const char*, int, int> sums[] = {{"txt金額_S", 5085, 1260}, {"txt稅額_S", 6405, 960}, {"txt總額_S", 7515, 1260}};
        for (const auto& [name, left, width] : sums) {
            ASSERT_EQ(p.find(S(name)).size(), 1u) << name;
            const QRectF r = p.find(S(name)).front()->rect;
            EXPECT_EQ(r.left() - origin, left) << name;
            EXPECT_EQ(r.width(), width) << name;
        }
    }
    EXPECT_TRUE(doc.cutTexts().isEmpty()) << doc.cutTexts().join(S("\n")).toStdString();
    rf()->reportDialog()->rangeBox(0)->setText(S("1131201"));
    rf()->reportDialog()->rangeBox(1)->setText(S("1131231"));
    ui::click(rf()->reportDialog()->previewButton());
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(cap.count(), 1);

    // Entering the print page again presets the range of the date choice and locks its boxes,
    // the range option still chosen; a click on it opens them.
    ui::click(rf()->reportDialog()->backButton());
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->reportDialog()->option(), int(ReportDialog::Range));
    EXPECT_EQ(rf()->reportDialog()->rangeBox(0)->text(), S("1131101"));
    EXPECT_EQ(rf()->reportDialog()->rangeBox(1)->text(), S("1131130"));
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(rf()->reportDialog()->rangeBox(i)->isReadOnly()) << i;
    ui::click(rf()->reportDialog()->optionButton(ReportDialog::Range));
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(rf()->reportDialog()->rangeBox(i)->isReadOnly()) << i;

    // Esc asks before the window goes; 離開 closes it at once.
    rec.clear();
    ::test::ExpectEachWayOutAsks(this->rec, this->form, {{"Esc", [&] { key(Qt::Key_Escape); }}, {"close box", [&] { form->close(); }}},
                               S("確定離開客戶發票系統嗎？"));
    rec.clear();
    tool("exit")->click();
    ui::settle();
    EXPECT_TRUE(rec.all().empty());
    EXPECT_TRUE(!form || !form->isVisible());
}

// A shown invoice renamed to a number in use is refused under the update's title and nothing
// changes; renamed to a free number it is shown under it, and the steps go on from there.
// An amount of the ten digits the box takes makes a total of eleven: shown and saved whole, where
// the box's length cut it to a tenth; a stored total of twelve digits shows whole too.
TEST_F(CustomerLogTest, ATotalLongerThanItsBoxIsShownAndSavedWhole)
{
    open();
    key(Qt::Key_F1);
    ui::type(edit("txt發票號碼"), S("AB12345678"));
    enterIn(edit("txt客戶代號"), S("dt"));
    ASSERT_EQ(edit("txt客戶代號")->text(), S("C01"));
    enterIn(edit("txt金額"), S("9999999999"));
    EXPECT_EQ(edit("txt發票稅額")->text(), S("500000000"));
    EXPECT_EQ(edit("txt發票總額")->text(), S("10499999999"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    db::Row r = stored("客戶發票登錄資料", "AB12345678");
    EXPECT_EQ(r.number(4), 9999999999.0);
    EXPECT_EQ(r.number(6), 10499999999.0);
    c().exec(S("UPDATE 客戶發票登錄資料 SET 稅額 = 49999999999, 總額 = 999999999999 WHERE 發票號碼 = 'AB12345678'"));
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    EXPECT_EQ(edit("txt發票稅額")->text(), S("49999999999"));
    EXPECT_EQ(edit("txt發票總額")->text(), S("999999999999"));
    // Typing is still held to ten characters.
    ui::focus(edit("txt發票稅額"));
    edit("txt發票稅額")->clear();
    ui::type(edit("txt發票稅額"), S("123456789012"));
    EXPECT_EQ(edit("txt發票稅額")->text(), S("1234567890"));
}

TEST_F(CustomerLogTest, ARenameToANumberInUseIsRefusedAndToAFreeOneShowsItThere)
{
    for (const char* number : {"AA00000001", "AA00000003"})
        c().exec(S("INSERT INTO 客戶發票登錄資料 (發票號碼, 發票日期, 客戶代號, 客戶簡稱, 金額, 稅額, 總額) "
                   "VALUES (?, '1131115', 'C01', '大同', 100, 5, 105)"),
                 {S(number)});
    open();
    ASSERT_EQ(edit("txt發票號碼")->text(), S("AA00000001"));
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt發票號碼"), Qt::LeftButton);
    ui::settle();
    ASSERT_EQ(rec.lastText(), S("確定修改發票號碼?"));
    ui::retype(edit("txt發票號碼"), S("AA00000003"));
    const QString before = test::DumpDatabase(c());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("發票號碼重複!")}));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(rf()->currentKey(), S("AA00000001"));

    ui::retype(edit("txt發票號碼"), S("AA00000002"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rf()->currentKey(), S("AA00000002"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AA00000002"));
    EXPECT_EQ(test::RowTexts(c().query(S("SELECT 發票號碼 FROM 客戶發票登錄資料 ORDER BY 發票號碼"))),
              QStringList({S("AA00000002"), S("AA00000003")}));
    ui::click(tool("next"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AA00000003"));
    rec.clear();
    ui::click(tool("previous"));
    ui::click(tool("previous"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AA00000002"));
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在第一筆!")});
}

// A typed code the lookup is left on without a choice stays as typed with no name; a party whose
// rate is below zero taxes nothing.
TEST_F(CustomerLogTest, ALookupLeftAloneKeepsTheTypedCodeAndARateBelowZeroTaxesNothing)
{
    this->c().exec(S("UPDATE 客戶資料 SET 發票稅率 = -5 WHERE 客戶代號 = 'C02'"));
    open();
    key(Qt::Key_F1);
    enterIn(edit("txt客戶代號"), S("zz"));   // the lookup is left without a choice
    EXPECT_EQ(lookups.shown(S("frm客戶輔助視窗")), QStringList({S("ZZ")}));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("ZZ"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), QString());
    enterIn(edit("txt客戶代號"), S("TD"));   // by its index code
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C02"));
    enterIn(edit("txt金額"), S("1000"));
    EXPECT_EQ(edit("txt發票稅額")->text(), S("0"));
    EXPECT_EQ(edit("txt發票總額")->text(), S("1000"));
}

// A shown invoice's amount is taxed at its customer's rate as the master holds it now: a rate of 0
// or below taxes nothing, and a customer gone from the master taxes at 5 %, whatever the invoice
// shown before it was taxed at.
TEST_F(CustomerLogTest, AShownInvoiceIsTaxedAtItsCustomersRateOrFivePercentWithoutIt)
{
    c().exec(S("UPDATE 客戶資料 SET 發票稅率 = 10 WHERE 客戶代號 = 'C01'"));
    c().exec(S("UPDATE 客戶資料 SET 發票稅率 = -5 WHERE 客戶代號 = 'C02'"));
    const struct {
        const char* number;
        const char* customer;
        const char* tax;   // of an amount of 1000
    } cases[] = {{"AA00000001", "C01", "100"}, {"AA00000002", "C09", "50"}, {"AA00000003", "C01", "100"}, {"AA00000004", "C02", "0"}};
    for (const auto& k : cases)
        c().exec(S("INSERT INTO 客戶發票登錄資料 (發票號碼, 發票日期, 客戶代號, 客戶簡稱, 金額, 稅額, 總額) VALUES (?, '1131115', ?, '', 0, 0, 0)"),
                 {S(k.number), S(k.customer)});
    open();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.number);
        rf()->OpenRecordForEdit(S(k.number));
        ASSERT_EQ(edit("txt發票號碼")->text(), S(k.number));
        enterIn(edit("txt金額"), S("1000"));
        EXPECT_EQ(edit("txt發票稅額")->text(), S(k.tax));
    }
}

// The customer button looks up every customer, whatever the box holds; the customer chosen fills
// code and name, taxes at its rate and leaves the cursor in the amount. Left without a choice, it
// changes nothing.
TEST_F(CustomerLogTest, TheCustomerButtonTakesTheChosenCustomerAndMovesToTheAmount)
{
    open();
    key(Qt::Key_F1);
    ui::retype(edit("txt客戶代號"), S("DT"));
    edit("txt說明")->setFocus();
    lookups.answer(S("frm客戶輔助視窗"), {});
    ui::click(ui::find<QPushButton>(form, S("scmd客戶代號")));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("DT"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt說明"));
    c().exec(S("UPDATE 客戶資料 SET 發票稅率 = 10 WHERE 客戶代號 = 'C02'"));
    lookups.answer(S("frm客戶輔助視窗"), {S("C02"), S("台大"), S(""), S(""), S(""), S("10")});
    ui::click(ui::find<QPushButton>(form, S("scmd客戶代號")));
    EXPECT_EQ(lookups.shown(S("frm客戶輔助視窗")), QStringList({S(""), S("")}));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C02"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("台大"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt金額"));
    enterIn(edit("txt金額"), S("1000"));
    EXPECT_EQ(edit("txt發票稅額")->text(), S("100"));
}

// After the shown invoice was removed elsewhere, previous lands on the last invoice and next stays
// with the last-record notice.
TEST_F(CustomerLogTest, AMoveFromAnInvoiceRemovedElsewhereStartsFromTheEnd)
{
    for (const char* number : {"AA00000001", "AA00000002", "AA00000003"})
        c().exec(S("INSERT INTO 客戶發票登錄資料 (發票號碼, 發票日期, 客戶代號, 客戶簡稱, 金額, 稅額, 總額) "
                   "VALUES (?, '1131115', 'C01', '大同', 100, 5, 105)"),
                 {S(number)});
    open();
    ui::click(tool("next"));
    ASSERT_EQ(edit("txt發票號碼")->text(), S("AA00000002"));
    c().exec(S("DELETE FROM 客戶發票登錄資料 WHERE 發票號碼 = 'AA00000002'"));
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AA00000003"));
    EXPECT_TRUE(rec.empty());
    ui::click(tool("first"));
    c().exec(S("DELETE FROM 客戶發票登錄資料 WHERE 發票號碼 = 'AA00000001'"));
    ui::click(tool("next"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AA00000001"));
    EXPECT_EQ(rec.texts(), QStringList({S("目前的資料錄位置在最後一筆!")}));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
}

// Over an empty query list 看此資料 is off until 取消 turns it on; the blank key then opens nothing.
TEST_F(CustomerLogTest, TheViewButtonAfterCancelOverAnEmptyListOpensNothing)
{
    open();
    ui::click(tool("search"));
    test::ExpectViewOverAnEmptyListOpensTheBlankNumber(rf(), rec, {}, {});
}

TEST_F(CustomerLogTest, AnEditOfAnInvoiceGoneElsewhereIsRefusedAndAddsNothing) { expectAnEditOfAnInvoiceGoneElsewhereRefused(); }
TEST_F(VendorLogTest, AnEditOfAnInvoiceGoneElsewhereIsRefusedAndAddsNothing) { expectAnEditOfAnInvoiceGoneElsewhereRefused(); }

TEST_F(CustomerLogTest, AFailedRateReadLeavesNothingShown) { expectAFailedRateReadLeavesNothingShown(); }
TEST_F(VendorLogTest, AFailedRateReadLeavesNothingShown) { expectAFailedRateReadLeavesNothingShown(); }

TEST_F(CustomerLogTest, AnUnresolvedCustomerLeavesThePageAndABadDateTakesTheCursor)
{
    expectAnUnresolvedPartyLeavesThePageAndABadDateTakesTheCursor();
}
TEST_F(VendorLogTest, AnUnresolvedVendorLeavesThePageAndABadDateTakesTheCursor)
{
    expectAnUnresolvedPartyLeavesThePageAndABadDateTakesTheCursor();
}

TEST_F(CustomerLogTest, ABlankNumberOrDateTakesTheCursor) { expectABlankNumberOrDateTakesTheCursor(); }
TEST_F(VendorLogTest, ABlankNumberOrDateTakesTheCursor) { expectABlankNumberOrDateTakesTheCursor(); }

TEST_F(CustomerLogTest, TabWalksTheFieldsWithTheCustomerAfterThePostingDate) { expectTabOrderOfANewRecord(); }
TEST_F(VendorLogTest, TabWalksTheFieldsWithTheVendorAfterThePostingDate) { expectTabOrderOfANewRecord(); }

TEST_F(CustomerLogTest, ThePrintRangeTakesKeysAsTyped) { expectRangeBoxesTakeKeysAsTyped(); }
TEST_F(CustomerLogTest, TheChosenReportShowsInBlue) { expectTheChosenReportInBlue(); }
TEST_F(VendorLogTest, TheChosenReportShowsInBlue) { expectTheChosenReportInBlue(); }
TEST_F(VendorLogTest, ThePrintRangeTakesKeysAsTyped) { expectRangeBoxesTakeKeysAsTyped(); }

TEST_F(VendorLogTest, VendorRateNameQueryAndListing)
{
    this->c().exec(S("UPDATE 廠商資料 SET 發票稅率 = 0 WHERE 廠商代號 = 'V02'"));
    open();
    EXPECT_EQ(form->windowTitle(), S("廠商發票登錄"));
    key(Qt::Key_F1);
    ui::type(edit("txt發票號碼"), S("CD00000001"));
    enterIn(edit("txt廠商代號"), S("V02"));
    EXPECT_EQ(label("lbl廠商簡稱")->text(), S("台永"));
    enterIn(edit("txt金額"), S("1000"));
    EXPECT_EQ(edit("txt發票稅額")->text(), S("0"));
    EXPECT_EQ(edit("txt發票總額")->text(), S("1000"));
    {
        // The saved invoice is shown again, its vendor's rate read under the hourglass.
        HourglassReads reads(c());
        key(Qt::Key_F8);
        EXPECT_EQ(reads.count(S("SELECT 發票稅率 FROM 廠商資料")), 1);
        EXPECT_EQ(reads.bare(S("SELECT 發票稅率 FROM 廠商資料")), QStringList{});
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    key(Qt::Key_F1);
    ui::type(edit("txt發票號碼"), S("CD00000002"));
    enterIn(edit("txt廠商代號"), S("V01"));
    key(Qt::Key_F8);
    // Vendors are found by the beginning of their name.
    key(Qt::Key_F2);
    rf()->SetQueryOption(1);
    edit("txt查詢內容(0)")->setText(S("永"));
    rf()->RunQuery();
    EXPECT_EQ(listedKeys(), QStringList({S("CD00000002")}));
    edit("txt查詢內容(0)")->setText(S("台"));
    rf()->RunQuery();
    EXPECT_EQ(listedKeys(), QStringList({S("CD00000001")}));
    // A renamed invoice is shown under its new number.
    rf()->OpenRecordForEdit(S("CD00000001"));
    ui::click(edit("txt發票號碼"));
    EXPECT_EQ(rec.lastText(), S("確定修改發票號碼?"));
    ui::retype(edit("txt發票號碼"), S("CD00000009"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(count("廠商發票登錄資料"), 2);
    EXPECT_EQ(scalarText(c(), "SELECT 廠商簡稱 FROM 廠商發票登錄資料 WHERE 發票號碼 = 'CD00000009'"), S("台永"));

    ReportCapture cap;
    key(Qt::Key_F4);
    ui::click(rf()->reportDialog()->previewButton());
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt廠商發票明細表"));
    EXPECT_EQ(cap.last().doc.texts(S("txt廠商簡稱")), QStringList({S("永豐"), S("台永")}));
    EXPECT_EQ(cap.last().doc.texts(S("lbl入帳日期")), QStringList({S("出帳日期")}));
    ::test::ExpectEachWayOutAsks(this->rec, this->form, {{"Esc", [&] { key(Qt::Key_Escape); }}, {"close box", [&] { form->close(); }}},
                               S("確定離開廠商發票系統嗎？"));
}

// The vendor invoices list by vendor, those without a vendor first, a row converted without one
// (NULL) among them on either engine; within a vendor the newest date first, one date by number.
// The listing of every entry by date puts a converted entry without its date first, as the
// embedded engine sorts a missing date, on either engine.
TEST_F(CustomerLogTest, TheListingByDateTakesAnEntryWithoutItsDateFirst)
{
    for (const auto& [number, date] : {std::pair{"AB00000001", "1131105"}, {"AB00000002", "1131101"}, {"AB00000003", "1131103"}})
        c().exec(S("INSERT INTO 客戶發票登錄資料 (發票號碼, 發票日期) VALUES (?, ?)"), {S(number), S(date)});
    c().exec(S("UPDATE 客戶發票登錄資料 SET 發票日期 = NULL WHERE 發票號碼 = 'AB00000003'"));
    PrintRequest r;
    r.rptFrom = S("-9");
    const InvoiceLogStatement st = InvoiceLogListingStatement(kCustomerSide, 2, r);
    QStringList numbers;
    for (const db::Row& row : c().query(st.sql, st.params)) numbers << row.text(S("發票號碼"));
    EXPECT_EQ(numbers, (QStringList{S("AB00000003"), S("AB00000002"), S("AB00000001")}));
}

// A listing of many invoices runs over pages, each headed with the company, the print date and the
// column headings; the count and sums under the last invoice only.
TEST_F(CustomerLogTest, ALongListingHeadsEveryPageAndTotalsOnTheLast)
{
    for (int i = 1; i <= 100; ++i)
        c().exec(S("INSERT INTO 客戶發票登錄資料 (發票號碼, 發票日期, 金額, 稅額, 總額) VALUES (?, '1131105', 100, 5, 105)"),
                 {S("AB%1").arg(i, 8, 10, QLatin1Char('0'))});
    PrintRequest r;
    r.rptFrom = S("-9");
    const report::Document doc = InvoiceLogListing(kCustomerSide, 0, r).run();
    ASSERT_GE(doc.pageCount(), 3);
    for (const report::Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        EXPECT_EQ(page.text(S("lbl標題")), S("發票明細表"));
        EXPECT_EQ(page.text(S("txt印表日期")), TodayRocDateSlashed());
        EXPECT_FALSE(page.find(S("lbl發票號碼")).empty());
        EXPECT_FALSE(page.texts(S("txt發票號碼")).isEmpty());
        EXPECT_EQ(page.find(S("txt筆數")).size(), page.number == doc.pageCount() ? 1u : 0u);
    }
    EXPECT_EQ(doc.texts(S("txt發票號碼")).size(), 100);
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList{S("100")});
    EXPECT_EQ(doc.texts(S("txt總額_S")), QStringList{S("10,500")});
}

// One invoice alone, without its posting date, party or remark, on each side's listing: one page, its
// figures and a count of 1 under it, the empty columns blank; it exports as printed.
TEST_F(CustomerLogTest, AListingOfOneInvoiceWithoutItsOptionalColumns)
{
    for (const PartySide* side : {&kCustomerSide, &kVendorSide}) {
        SCOPED_TRACE(side->word().toStdString());
        c().exec(S("INSERT INTO %1 (發票號碼, 發票日期, 金額, 稅額, 總額) VALUES ('AB00000001', '1131105', 1000, 50, 1050)").arg(InvoiceLogTable(*side)));
        InvoiceLogListing listing(*side, 0, PrintRequest{.rptFrom = S("-8"), .rptTo = S("AB00000001")});
        const report::Document doc = listing.run();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.texts(S("txt發票號碼")), QStringList{S("AB00000001")});
        EXPECT_EQ(doc.texts(S("txt發票日期")), QStringList{S("113/11/05")});
        for (const char* blank : {"txt入帳日期", "txt說明", "txt客戶簡稱", "txt廠商簡稱"})
            for (const QString& t : doc.texts(S(blank))) EXPECT_TRUE(t.trimmed().isEmpty()) << blank;
        EXPECT_EQ(doc.texts(S("txt筆數")), QStringList{S("1")});
        EXPECT_EQ(doc.texts(S("txt總額_S")), QStringList{S("1,050")});
        EXPECT_EQ(doc.pages[0].find(S("lin明細")).size(), 1u);
        ExpectPdfExport(listing, S("rpt") + side->word() + S("發票明細表"));
    }
}

TEST_F(VendorLogTest, InvoicesWithoutAVendorListFirst)
{
    open();
    const struct {
        const char *number, *vendor, *date;
    } typed[] = {{"CD00000001", "V01", "1131201"}, {"CD00000002", "V01", "1131215"}, {"CD00000003", "", "1131201"},
                 {"CD00000004", "", "1131210"}, {"CD00000005", "V02", "1131201"}};
    for (const auto& t : typed) {
        key(Qt::Key_F1);
        ui::type(edit("txt發票號碼"), S(t.number));
        ui::retype(edit("txt發票日期"), S(t.date));
        if (*t.vendor) enterIn(edit("txt廠商代號"), S(t.vendor));
        key(Qt::Key_F8);
        ASSERT_EQ(rec.lastText(), S("資料儲存完畢!")) << t.number;
    }
    c().exec(S("UPDATE 廠商發票登錄資料 SET 廠商代號 = NULL, 廠商簡稱 = NULL WHERE 發票號碼 = 'CD00000003'"));
    key(Qt::Key_F2);
    rf()->SetQueryOption(0);
    ui::retype(edit("txt查詢內容(0)"), S(""));
    ui::retype(edit("txt查詢內容(2)"), S("1131201"));
    ui::retype(edit("txt查詢內容(3)"), S("1131231"));
    rf()->RunQuery();
    EXPECT_EQ(listedKeys(), QStringList({S("CD00000004"), S("CD00000003"), S("CD00000002"), S("CD00000001"), S("CD00000005")}));
    // By name with nothing typed: no condition, the invoice without a vendor listed too.
    rf()->SetQueryOption(1);
    ui::retype(edit("txt查詢內容(0)"), S(""));
    ui::retype(edit("txt查詢內容(2)"), S("1131201"));
    ui::retype(edit("txt查詢內容(3)"), S("1131231"));
    rf()->RunQuery();
    EXPECT_EQ(listedKeys(), QStringList({S("CD00000004"), S("CD00000003"), S("CD00000002"), S("CD00000001"), S("CD00000005")}));
}

TEST(InvoiceLogRules, ListingSelectionsAndTheirOrder)
{
    const struct {
        int choice;
        const char* from;
        const char* to;
        const char* where;
        const char* order;
    } cases[] = {
        {1, "-8", "AB1", " WHERE 發票號碼 = ?", "發票號碼, 發票日期"},
        {2, "-9", "", "", nullptr},
        {3, "1131101", "1131130", " WHERE 入帳日期 >= ? AND 入帳日期 <= ?", "發票號碼, 發票日期"},
    };
    for (const auto& k : cases) {
        PrintRequest r;
        r.rptFrom = S(k.from);
        r.rptTo = S(k.to);
        const InvoiceLogStatement st = InvoiceLogListingStatement(kCustomerSide, k.choice, r);
        const QString order = k.order ? S(k.order) : db::nullsAsEmbedded({S("發票日期")}) + S(", 發票號碼");
        EXPECT_EQ(st.sql, S("SELECT * FROM 客戶發票登錄資料") + S(k.where) + S(" ORDER BY ") + order);
    }
    EXPECT_EQ(InvoiceLogTax(950, 5), 48);
    EXPECT_EQ(InvoiceLogTax(950, 0), 0);
}

using InvoiceStockDialogTest = FormTest<frm發票庫存表>;

// The invoice stock dialog's conditions come one after the other in Tab and Enter, the print
// buttons after them.
TEST_F(InvoiceStockDialogTest, TabAndEnterWalkTheConditionsInOrder)
{
    open();
    const QStringList conditions{S("txt年月_末"), S("txt產品代號"), S("txt產品名稱"), S("txt發票號碼"), S("chk未異動不印"), S("chk庫存不印")};
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(k == Qt::Key_Tab ? "Tab" : "Enter");
        edit("txt年月_起")->setFocus();
        QStringList walked;
        for (qsizetype i = 0; i < conditions.size(); ++i) {
            key(k);
            ui::settle();
            walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        EXPECT_EQ(walked, conditions);
    }
}

using InputTaxDialogTest = FormTest<frm進項稅額表>;

// The input tax register's dialog: the month preset, nothing found said, the register previewed.
TEST_F(InputTaxDialogTest, PreviewsTheRegisterOfTheDates)
{
    addVendor(c(), S("V01"), S("永豐"));
    open();
    EXPECT_EQ(edit("txt日期_起")->text(), S("1131101"));
    EXPECT_EQ(edit("txt日期_末")->text(), S("1131130"));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    DocumentModel d;
    d.header[S("發票號碼")] = S("CD00000001");
    d.header[S("單別")] = S("進貨");
    d.header[S("發票日期")] = S("1131105");
    d.header[S("發票月份")] = S("1131112");
    d.header[S("廠商代號")] = S("V01");
    d.header[S("廠商簡稱")] = S("永豐");
    d.header[S("稅額")] = 50.0;
    d.addLine({{S("產品代號"), S("P01")}, {S("產品名稱"), S("紙")}, {S("數量"), 1.0}, {S("單位"), S("令")}, {S("單價"), 1000.0}, {S("金額"), 1000.0}});
    SaveRegisterEntry(c(), kVendorSide, d);
    ui::retype(edit("txt日期_末"), S("1131332"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("「發票日期」輸入錯誤!"));
    ui::retype(edit("txt日期_末"), S("1131130"));
    edit("txt廠商代號")->setText(S("永"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt進項稅額表"));
    EXPECT_EQ(cap.last().doc.texts(S("txt合計_S")), QStringList({S("1,000")}));
}

class UninvoicedLinesTest : public test::DbTest {};

// The picker offers the customer's priced lines without an invoice and without money received,
// leaving out the lines the backfill already holds.
TEST_F(UninvoicedLinesTest, OnlyOpenUninvoicedLinesOfTheCustomer)
{
    addCustomer(c(), S("C01"), S("大同"));
    addCustomer(c(), S("C02"), S("台大"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號) VALUES ('B1', '1131201', 'C01'), ('B2', '1131202', 'C01'), "
               "('B3', '1131203', 'C02')"));
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 合計, 已收金額, 發票號碼) VALUES "
               "('B1', 1, 'S1', 1, '銷貨', 'P', 100, 0, ''), ('B1', 2, 'S1', 2, '銷貨', 'P', 100, NULL, NULL), "
               "('B1', 3, 'S1', 3, '銷貨', 'P', 100, 10, ''), ('B1', 4, 'S1', 4, '銷貨', 'P', 100, 0, 'AB00000001'), "
               "('B2', 1, 'S2', 1, '銷貨', 'P', 100, 0, ''), ('B3', 1, 'S3', 1, '銷貨', 'P', 100, 0, '')"));
    auto keys = [&](const QString& filter, const QStringList& held) {
        QStringList out;
        for (const db::Row& r : ReadUninvoicedLines(c(), S("C01"), filter, held)) out << r.text(0) + S("/") + r.text(1) + S("/") + r.text(2);
        return out;
    };
    EXPECT_EQ(keys(S(""), {}), QStringList({S("B1/S1/1"), S("B1/S1/2"), S("B2/S2/1")}));
    EXPECT_EQ(keys(S("2"), {}), QStringList({S("B2/S2/1")}));
    EXPECT_EQ(keys(S(""), {S("B1|S1|2")}), QStringList({S("B1/S1/1"), S("B2/S2/1")}));
    EXPECT_EQ(ReadUninvoicedLines(c(), S("C01"), S(""), {}).front().size(), 16);
    // The customers offered: those with such a line; the exact search wants one customer's code.
    auto customers = [&](const QString& text) {
        QStringList out;
        for (const db::Row& r : ReadUninvoicedCustomers(c(), text)) out << r.text(0);
        return out;
    };
    EXPECT_EQ(customers(S("")), QStringList({S("C01"), S("C02")}));
    EXPECT_EQ(customers(S("大")), QStringList({S("C01"), S("C02")}));
    EXPECT_EQ(FindCustomerWithUninvoicedLines(c(), S("C0")).size(), 0);
    EXPECT_EQ(FindCustomerWithUninvoicedLines(c(), S("C01")).size(), 1);
    // The output register's picker: unconfirmed lines of the customer, amounts to whole units.
    c().exec(S("UPDATE 銷貨出庫明細 SET 小計 = 1234.5, 確認 = CASE WHEN 序 = 3 THEN 'Y' ELSE '' END WHERE 出庫單號 = 'B1'"));
    auto offered = [&](const QString& filter, const QStringList& held) {
        QStringList out;
        for (const db::Row& r : ReadInvoiceableLines(c(), kCustomerSide, S("C01"), filter, held))
            out << r.text(10) + S("/") + r.text(0) + S("/") + r.text(11) + S(" ") + r.text(7);
        return out;
    };
    EXPECT_EQ(offered(S(""), {}), QStringList({S("B1/S1/1 1235"), S("B1/S1/2 1235"), S("B2/S2/1 0")}));
    EXPECT_EQ(offered(S("2"), {}), QStringList({S("B2/S2/1 0")}));
    EXPECT_EQ(offered(S(""), {S("B1S11"), S("B2S21")}), QStringList({S("B1/S1/2 1235")}));
    c().exec(S("UPDATE 銷貨出庫明細 SET 發票號碼 = 'AB00000002' WHERE 出庫單號 = 'B3'"));
    EXPECT_EQ(customers(S("")), QStringList({S("C01")}));
    EXPECT_EQ(FindCustomerWithUninvoicedLines(c(), S("C02")).size(), 0);
}

// A priced line whose key cannot be formed (no sales or purchase document, no line number) is
// never offered, whether or not the caller holds lines already.
TEST_F(UninvoicedLinesTest, ALineWithoutAKeyIsNeverOffered)
{
    addCustomer(c(), S("C01"), S("大同"));
    addVendor(c(), S("V01"), S("永豐"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號) VALUES ('B1', '1131203', 'C01')"));
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 小計, 確認, 發票號碼) VALUES "
               "('B1', 1, 'S001', 1, '銷貨', 'P01', 100, NULL, ''), ('B1', 2, NULL, 2, '銷貨', 'P02', 100, NULL, ''), "
               "('B1', 3, 'S001', NULL, '銷貨', 'P03', 100, NULL, '')"));
    c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期, 廠商代號) VALUES ('R1', '1131105', 'V01')"));
    c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 紙品代號, 小計, 確認, 發票號碼) VALUES "
               "('R1', 1, 'Q001', 1, 'P01', 100, NULL, ''), ('R1', 2, NULL, 2, 'P02', 100, NULL, ''), "
               "('R1', 3, 'Q001', NULL, 'P03', 100, NULL, '')"));
    const struct {
        const PartySide& side;
        const char* party;
        QStringList held;
    } cases[] = {{kCustomerSide, "C01", {}}, {kCustomerSide, "C01", {S("X")}}, {kVendorSide, "V01", {}}, {kVendorSide, "V01", {S("X")}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 held %2").arg(S(k.party)).arg(k.held.size()).toStdString());
        QStringList products;
        for (const db::Row& r : ReadInvoiceableLines(c(), k.side, S(k.party), {}, k.held)) products << r.text(2);
        EXPECT_EQ(products, QStringList({S("P01")}));
    }
}

// A document line priced on two documents is offered once for each, by the pricing document.
TEST_F(UninvoicedLinesTest, ALinePricedTwiceIsOfferedInItsPricingDocumentsOrder)
{
    addCustomer(c(), S("C01"), S("大同"));
    addVendor(c(), S("V01"), S("永豐"));
    for (const char* doc : {"B2", "B1"}) {
        c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號) VALUES (?, '1131203', 'C01')"), {S(doc)});
        c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 小計, 發票號碼) VALUES (?, 1, 'S001', 1, '銷貨', 'P01', 100, '')"),
                 {S(doc)});
        const QString intake = S("R") + S(doc).mid(1);
        c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期, 廠商代號) VALUES (?, '1131105', 'V01')"), {intake});
        c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 紙品代號, 小計, 發票號碼) VALUES (?, 1, 'Q001', 1, 'P01', 100, '')"),
                 {intake});
    }
    for (const bool customers : {true, false}) {
        QStringList documents;
        for (const db::Row& r : ReadInvoiceableLines(c(), customers ? kCustomerSide : kVendorSide, customers ? S("C01") : S("V01"), {}, {}))
            documents << r.text(10);
        EXPECT_EQ(documents, customers ? QStringList({S("B1"), S("B2")}) : QStringList({S("R1"), S("R2")}));
    }
}

// Two lines of one pricing document priced from one document line are offered by product and amount,
// also after the first was rewritten (to the end of the server's table).
TEST_F(UninvoicedLinesTest, TwoLinesOfOnePricingDocumentForOneLineAreOfferedByProduct)
{
    addCustomer(c(), S("C01"), S("大同"));
    addVendor(c(), S("V01"), S("永豐"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號) VALUES ('B1', '1131203', 'C01')"));
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 小計, 發票號碼) VALUES "
               "('B1', 1, 'S001', 1, '銷貨', 'P02', 200, ''), ('B1', 2, 'S001', 1, '銷貨', 'P01', 100, '')"));
    c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期, 廠商代號) VALUES ('R1', '1131105', 'V01')"));
    c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 紙品代號, 小計, 發票號碼) VALUES "
               "('R1', 1, 'Q001', 1, 'P02', 200, ''), ('R1', 2, 'Q001', 1, 'P01', 100, '')"));
    for (const char* code : {"Q", "P02"}) {
        c().exec(S("UPDATE 銷貨出庫明細 SET 紙品代號 = ? WHERE 序 = 1"), {S(code)});
        c().exec(S("UPDATE 進料入庫明細 SET 紙品代號 = ? WHERE 序 = 1"), {S(code)});
    }
    for (const bool customers : {true, false}) {
        QStringList products;
        for (const db::Row& r : ReadInvoiceableLines(c(), customers ? kCustomerSide : kVendorSide, customers ? S("C01") : S("V01"), {}, {}))
            products << r.text(2);
        EXPECT_EQ(products, QStringList({S("P01"), S("P02")})) << customers;
    }
}

// The customers offered are probed newest document first; they are those the probe in document
// order found: open lines only in the oldest document, in a document without a billing month,
// behind paid or invoiced ones, or none at all.
TEST_F(UninvoicedLinesTest, CustomersOfferedAreThoseWithAnOpenLineWhereverItIs)
{
    for (const char* code : {"C01", "C02", "C03", "C04", "C05"}) addCustomer(c(), S(code), S("客") + S(code));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 請款年月, 客戶代號) VALUES "
               "('B1', '1120101', '11201', 'C01'), ('B2', '1131201', '11312', 'C01'), ('B3', '1131202', '11312', 'C01'), "
               "('B4', '1130101', NULL, 'C02'), ('B5', '1131201', '11312', 'C02'), "
               "('B6', '1120101', '11201', 'C03'), ('B7', '1131201', '11312', 'C03'), "
               "('B8', '1131201', '11312', 'C04'), ('B9', '1131201', '11312', NULL)"));
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 合計, 已收金額, 發票號碼) VALUES "
               "('B1', 1, 'S1', 1, '銷貨', 'P', 100, 0, ''), ('B2', 1, 'S2', 1, '銷貨', 'P', 100, 0, 'AB00000001'), "
               "('B3', 1, 'S3', 1, '銷貨', 'P', 100, 100, ''), ('B4', 1, 'S4', 1, '銷貨', 'P', 100, NULL, NULL), "
               "('B5', 1, 'S5', 1, '銷貨', 'P', 100, 0, 'AB00000002'), ('B6', 1, 'S6', 1, '銷貨', 'P', 100, 5, NULL), "
               "('B7', 1, 'S7', 1, '銷貨', 'P', 100, 0, 'AB00000003'), ('B9', 1, 'S9', 1, '銷貨', 'P', 100, 0, '')"));
    const QString before = S("SELECT k.客戶代號 FROM 客戶資料 k WHERE (SELECT 1 FROM 銷貨出庫資料 h WHERE h.客戶代號 = k.客戶代號 "
                             "AND (SELECT 1 FROM 銷貨出庫明細 d WHERE d.出庫單號 = h.出庫單號 AND ") +
                           db::SalesLineUninvoiced(S("d.")) + S(" LIMIT 1) IS NOT NULL LIMIT 1) IS NOT NULL ORDER BY k.客戶代號");
    QStringList expected;
    for (const db::Row& r : c().query(before)) expected << r.text(0);
    EXPECT_EQ(expected, QStringList({S("C01"), S("C02")}));
    QStringList offered;
    for (const db::Row& r : ReadUninvoicedCustomers(c(), S(""))) offered << r.text(0);
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(FindCustomerWithUninvoicedLines(c(), S("C02")).size(), 1);
    EXPECT_EQ(FindCustomerWithUninvoicedLines(c(), S("C03")).size(), 0);
}

// The customers offered read in pages, the first page of each size from one row to all of them:
// each page goes on after the last customer of the one before, passing the customers with nothing to
// invoice, whatever the search.
TEST_F(UninvoicedLinesTest, EachPageOfCustomersGoesOnAfterTheOneBefore)
{
    for (const char* code : {"C01", "C02", "C03", "C04", "C05", "C06"}) addCustomer(c(), S(code), S("客") + S(code));
    c().exec(S("UPDATE 客戶資料 SET 客戶簡稱 = '大' || 客戶簡稱 WHERE 客戶代號 IN ('C03', 'C06')"));
    // C02 and C05 have nothing left to invoice.
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 請款年月, 客戶代號) VALUES ('B1', '1131201', '11312', 'C01'), "
               "('B2', '1131201', '11312', 'C02'), ('B3', '1131201', '11312', 'C03'), ('B4', '1131201', '11312', 'C04'), "
               "('B5', '1131201', '11312', 'C05'), ('B6', '1131201', '11312', 'C06')"));
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 合計, 已收金額, 發票號碼) VALUES "
               "('B1', 1, 'S1', 1, '銷貨', 'P', 100, 0, ''), ('B2', 1, 'S2', 1, '銷貨', 'P', 100, 0, 'AB00000001'), "
               "('B3', 1, 'S3', 1, '銷貨', 'P', 100, NULL, NULL), ('B4', 1, 'S4', 1, '銷貨', 'P', 100, 0, ''), "
               "('B5', 1, 'S5', 1, '銷貨', 'P', 100, 100, ''), ('B6', 1, 'S6', 1, '銷貨', 'P', 100, 0, '')"));
    const struct {
        const char* text;
        QStringList offered;
    } searches[] = {{"", {S("C01"), S("C03"), S("C04"), S("C06")}}, {"大", {S("C03"), S("C06")}}, {"C0", {S("C01"), S("C03"), S("C04"), S("C06")}}};
    for (const auto& s : searches) {
        for (int first = 1; first <= int(s.offered.size()) + 1; ++first) {
            ListCursor cur(c(), UninvoicedCustomersQuery(S(s.text)), first);
            QStringList read;
            while (cur.next()) read << cur.row().text(0) + S(" ") + cur.row().text(1);
            QStringList expected;
            for (const db::Row& r : ReadUninvoicedCustomers(c(), S(s.text))) expected << r.text(0) + S(" ") + r.text(1);
            EXPECT_EQ(read, expected) << "'" << s.text << "' first page " << first;
            QStringList codes;
            for (const QString& t : read) codes << t.section(QLatin1Char(' '), 0, 0);
            EXPECT_EQ(codes, s.offered) << "'" << s.text << "' first page " << first;
        }
    }
}

// The invoice-line pickers, opened as a caller opens them: the party's unconfirmed lines without an
// invoice, the held lines left out, the filter typed into its box, a line chosen with Enter; the
// output side rounds its amounts, the input side hands them over as stored.
TEST_F(UninvoicedLinesTest, TheInvoiceLinePickersOfferAPartysLinesAndHandOneOver)
{
    registerInvoicingForms();
    addCustomer(c(), S("C01"), S("大同"));
    addVendor(c(), S("V01"), S("永豐"));
    addVendor(c(), S("V02"), S("台永"));
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號) VALUES ('S001', '1131201', 'C01'), ('S002', '1131202', 'C01')"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號) VALUES ('B1', '1131203', 'C01')"));
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 紙品名稱, 小計, 稅額, 合計, 確認, 發票號碼) VALUES "
               "('B1', 1, 'S001', 1, '銷貨', 'P01', '道林', 1234.5, 61.7, 1296.2, NULL, ''), "
               "('B1', 2, 'S001', 2, '銷貨', 'P02', '模造', 100, 5, 105, 'Y', ''), "
               "('B1', 3, 'S002', 1, '銷貨', 'P03', '銅版', 200, 10, 210, '', NULL), "
               "('B1', 4, 'S002', 2, '銷貨', 'P04', '牛皮', 300, 15, 315, '', 'AB00000001')"));
    c().exec(S("INSERT INTO 進貨資料 (進貨單號, 進貨日期, 廠商代號) VALUES ('Q001', '1131101', 'V01'), ('Q002', '1131102', 'V01')"));
    c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期, 廠商代號) VALUES ('R1', '1131105', 'V01'), ('R2', '1131106', 'V02')"));
    c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 紙品代號, 紙品名稱, 小計, 稅額, 合計, 確認, 發票號碼) VALUES "
               "('R1', 1, 'Q001', 1, 'P01', '道林', 1234.5, 61.7, 1296.2, NULL, ''), "
               "('R1', 2, 'Q001', 2, 'P02', '模造', 100, 5, 105, 'N', ''), "
               "('R1', 3, 'Q002', 1, 'P03', '銅版', 200, 10, 210, NULL, ''), ('R1', 4, 'Q002', 2, 'P04', '牛皮', 300, 15, 315, 'Y', ''), "
               "('R2', 1, 'Q009', 1, 'P01', '道林', 50, 2.5, 52.5, '', '')"));
    struct Case {
        const char *picker, *title, *party, *held;
        QStringList offered, afterFilter;   // document number / its date
        const char *filter, *amount, *total, *pricing;
    };
    const Case cases[] = {
        {"frm銷貨輔助視窗_銷項", "銷項輔助視窗", "C01", "B1S0021", {S("S001/1131201")}, {}, "2", "1235", "1296", "B1"},
        {"frm進貨輔助視窗_進項", "輔助視窗", "V01", "R1Q0011", {S("Q001/1131101"), S("Q002/1131102")}, {S("Q001/1131101")}, "1", "100",
         "105", "R1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.picker);
        QStringList offered, filtered;
        ui::whenModal([&](QWidget* w) {
            ui::settle();
            auto* grid = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
            EXPECT_EQ(w->objectName(), S(k.picker));
            EXPECT_EQ(w->windowTitle(), S(k.title));
            for (int r = 1; r <= grid->dataRows(); ++r) offered << grid->textMatrix(r, 0) + S("/") + grid->textMatrix(r, 1);
            auto* box = ui::find<QLineEdit>(w, S("txt篩選"));
            EXPECT_EQ(box->maxLength(), 9);
            ui::retype(box, S(k.filter));
            ui::key(box, Qt::Key_Return);
            for (int r = 1; r <= grid->dataRows(); ++r) filtered << grid->textMatrix(r, 0) + S("/") + grid->textMatrix(r, 1);
            // Back to everything offered, the first line chosen.
            ui::retype(box, S(""));
            ui::key(box, Qt::Key_Return);
            ui::key(grid, Qt::Key_Return);
        });
        const auto chosen = RunLookup(S(k.picker), LookupRequest{.exclude = {S(k.held)}, .partyCode = S(k.party)});
        // Without held lines and with a filter the first list shows: the held line is left out.
        EXPECT_EQ(offered, k.offered);
        EXPECT_EQ(filtered, k.afterFilter);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->text(0), k.offered.front().section(S("/"), 0, 0));
        EXPECT_EQ(chosen->text(7), S(k.amount));
        EXPECT_EQ(chosen->text(9), S(k.total));
        EXPECT_EQ(chosen->text(10), S(k.pricing));
    }
    // The input side's rows: the vendor's unconfirmed lines, amounts as stored, by number and line.
    QStringList rows;
    for (const db::Row& r : ReadInvoiceableLines(c(), kVendorSide, S("V01"), {}, {}))
        rows << r.text(0) + S("/") + r.text(1) + S("/") + r.text(10) + S("/") + r.text(11) + S(" ") + r.text(7);
    EXPECT_EQ(rows, QStringList({S("Q001/1131101/R1/1 1234.5"), S("Q001/1131101/R1/2 100"), S("Q002/1131102/R1/1 200")}));
}


} // namespace
} // namespace it
