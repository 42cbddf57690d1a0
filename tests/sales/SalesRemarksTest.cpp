// Remarks and their defaults, the keying clerk, the no-pricing flag and the form help: what each
// stores and what it hands back to the sales window.
#include "QueuedWhileSaving.h"
#include "SalesDialogTestSupport.h"
#include "sales/SalesDialogs.h"
#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>
#include <map>

using namespace sdt;

namespace {

// The sales window's fields as the dialogs see them.
class FieldsHost : public FormHost {
public:
    // A field that was never set reads as empty text and is not added to the map, so a test cannot
    // tell it from one that was cleared. Tests that need the difference put a value such as x in
    // first.
    QString fieldText(const QString& name) const override
    {
        const auto it = fields.find(name);
        return it == fields.end() ? QString() : it->second;
    }
    void setFieldText(const QString& name, const QString& text) override { fields[name] = text; }
    // Public so that a test can replace or empty the whole set between cases.
    std::map<QString, QString> fields;
};

class SalesSideWindows : public DialogTest {
protected:
    QStringList storedRemarks(const char* number)
    {
        // A document that does not exist gives the single text none, which differs from the five
        // empty texts of a document without remarks. Stored blanks around a remark are gone in
        // what is read: ' 舊一 ' comes back as 舊一.
        const auto r = ReadDocumentRemarks(c(), S(number));
        return r ? *r : QStringList{S("none")};
    }
    QStringList hostRemarks()
    {
        QStringList out;
        for (int i = 1; i <= 5; ++i) out << host.fieldText(S("txt備註%1").arg(i));
        return out;
    }
    FieldsHost host;
};

TEST_F(SalesSideWindows, RemarksAreStoredAtOnceOnAStoredDocumentAndCopiedIntoTheWindow)
{
    addSale(c(), S("0991123001"), S("C01"), S("0991123"));
    c().exec(S("UPDATE 銷貨資料 SET 備註1 = ' 舊一 ', 備註3 = '舊三' WHERE 銷貨單號 = '0991123001'"));
    struct Case {
        const char* number;
        bool cancel;
        QStringList shown, stored, copied;
    };
    // One remark for each kind of blank: around the text, nothing at all, only spaces, none, and
    // at the end. Both the table and the sales window are to get the trimmed texts in clean.
    const QStringList typed{S(" 新一 "), S(""), S("  "), S("新四"), S("新五 ")};
    const QStringList clean{S("新一"), S(""), S(""), S("新四"), S("新五")};
    const Case cases[] = {
        {"0991123001", true, {S("舊一"), S(""), S("舊三"), S(""), S("")}, {S("舊一"), S(""), S("舊三"), S(""), S("")}, {S("x"), S("x"), S("x"), S("x"), S("x")}},
        {"0991123001", false, {S("舊一"), S(""), S("舊三"), S(""), S("")}, clean, clean},
        {"", false, {S(""), S(""), S(""), S(""), S("")}, clean, clean},            // not saved yet: only the window
        {"0991199999", false, {S(""), S(""), S(""), S(""), S("")}, {S("none")}, clean},   // deleted elsewhere
    };
    for (const Case& k : cases) {
        // Each case starts from the same stored remarks, since the case before may have saved its
        // own. The NULLs must be shown as empty boxes.
        c().exec(S("UPDATE 銷貨資料 SET 備註1 = ' 舊一 ', 備註2 = NULL, 備註3 = '舊三', 備註4 = NULL, 備註5 = NULL"));
        // The x marks show whether the window's fields were written: 取消 leaves all five, and 確定
        // replaces all five, also with empty text.
        for (int i = 1; i <= 5; ++i) host.setFieldText(S("txt備註%1").arg(i), S("x"));
        QStringList shown;
        runModal("frm銷貨備註", OpenRequest{.key = S(k.number), .host = &host}, [&](QWidget* w) {
            for (int i = 1; i <= 5; ++i) shown << edit(w, QString(S("txt備註%1").arg(i)).toUtf8().constData())->text();
            // Runs only after all five boxes have been read, so that shown holds what was loaded
            // and not what this case types.
            for (int i = 1; i <= 5; ++i) edit(w, QString(S("txt備註%1").arg(i)).toUtf8().constData())->setText(typed[i - 1]);
            click(w, k.cancel ? "scmd取消" : "scmd確定");
        });
        EXPECT_EQ(shown, k.shown) << k.number;
        if (*k.number && S(k.number) != S("0991199999")) EXPECT_EQ(storedRemarks(k.number), k.stored) << k.number;
        EXPECT_EQ(hostRemarks(), k.copied) << k.number;
    }
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 記錄_銷貨")).toInt(), 0) << "no edit-log entry";
    // Saving remarks under the number of a deleted document updates nothing and must not create a
    // document, so the one sale is still alone.
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨資料")).toInt(), 1);
}

// A stored remark longer than its box of 100 is shown and stored back whole; typing is held to 100.
TEST_F(SalesSideWindows, ARemarkLongerThanItsBoxIsStoredBackWhole)
{
    addSale(c(), S("0991123001"), S("C01"), S("0991123"));
    // Set by code, text longer than a line edit's maximum length is cut by Qt. A plain limit of
    // 100 would therefore lose the last 4 characters on loading, and 確定 would store the shortened
    // remark.
    const QString longer(104, QLatin1Char('r'));
    c().exec(S("UPDATE 銷貨資料 SET 備註2 = ? WHERE 銷貨單號 = '0991123001'"), {longer});
    QString shown;
    runModal("frm銷貨備註", OpenRequest{.key = S("0991123001"), .host = &host}, [&](QWidget* w) {
        shown = edit(w, "txt備註2")->text();
        // Typed key by key, unlike the loaded text, so the limit applies: of 103 characters 100
        // are kept.
        ui::retype(edit(w, "txt備註4"), QString(103, QLatin1Char('t')));
        click(w, "scmd確定");
    });
    EXPECT_EQ(shown, longer);
    EXPECT_EQ(storedRemarks("0991123001"), (QStringList{S(""), longer, S(""), QString(100, QLatin1Char('t')), S("")}));
    EXPECT_EQ(host.fieldText(S("txt備註2")), longer);
}

TEST_F(SalesSideWindows, DefaultsAreReplacedByExactlyOneRowAndLeaveTheOpenRemarksAlone)
{
    // An empty table gives no defaults at all, not five empty ones.
    EXPECT_FALSE(ReadRemarkDefaults(c()));
    // Two rows, to show that the dialog takes the first and that saving leaves exactly one,
    // whatever number was there before.
    c().exec(S("INSERT INTO 銷貨備註預設值 (備註1) VALUES ('第一列'), ('第二列')"));
    QStringList shownDefaults, remarksAfter;
    runModal("frm銷貨備註", OpenRequest{.host = &host}, [&](QWidget* w) {
        edit(w, "txt備註2")->setText(S("我的"));
        // Set up before the button is clicked, because the click opens the defaults as a modal
        // dialog and comes back only when that is closed. The remarks read after the click thus
        // show the state after the new defaults were saved.
        ui::whenModal([&](QWidget* d) {
            ui::settle();
            shownDefaults << edit(d, "txt備註1")->text();
            edit(d, "txt備註1")->setText(S(" 貨到付款 "));
            edit(d, "txt備註5")->setText(S("謝謝"));
            click(d, "scmd確定");
        });
        click(w, "scmd預設值");
        for (int i = 1; i <= 5; ++i) remarksAfter << edit(w, QString(S("txt備註%1").arg(i)).toUtf8().constData())->text();
        click(w, "scmd取消");
    });
    EXPECT_EQ(shownDefaults, QStringList{S("第一列")});
    // The box typed into keeps its text and the empty ones stay empty: new defaults are not filled
    // into remarks that are already open.
    EXPECT_EQ(remarksAfter, (QStringList{S(""), S("我的"), S(""), S(""), S("")}));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨備註預設值")).toInt(), 1);
    EXPECT_EQ(ReadRemarkDefaults(c()), (QStringList{S("貨到付款"), S(""), S(""), S(""), S("謝謝")}));
    // 離開 changes nothing.
    runModal("frm銷貨備註_預設值", {}, [&](QWidget* d) {
        edit(d, "txt備註1")->setText(S("改"));
        click(d, "scmd取消");
    });
    EXPECT_EQ(ReadRemarkDefaults(c())->value(0), S("貨到付款"));
}

// What waited while the remarks, their defaults or the no-pricing flag were saved (確定 again,
// 取消, Esc, the close box) neither saves again nor closes the dialog under the save: the table
// holds what one save writes, and the sales window gets it.
TEST_F(SalesSideWindows, WhatIsPressedDuringTheSaveSavesOnceAndClosesOnce)
{
    addSale(c(), S("0991123001"), S("C01"), S("0991123"));
    // One row for each dialog that saves: saveMark is the beginning of the statement by which its
    // save is recognised, type makes the change to be saved, and expectStored checks the table
    // and, where there is one, the sales window.
    struct Window {
        const char* name;
        OpenRequest request;
        const char* saveMark;
        std::function<void(QWidget*)> type;
        std::function<void()> expectStored;
    };
    const Window windows[] = {
        {"frm銷貨備註", OpenRequest{.key = S("0991123001"), .host = &host}, "UPDATE 銷貨資料 SET 備註1",
         [&](QWidget* w) { edit(w, "txt備註1")->setText(S("新一")); },
         [&] {
             EXPECT_EQ(storedRemarks("0991123001").value(0), S("新一"));
             EXPECT_EQ(host.fieldText(S("txt備註1")), S("新一"));
         }},
        {"frm銷貨備註_預設值", {}, "DELETE FROM 銷貨備註預設值", [&](QWidget* w) { edit(w, "txt備註1")->setText(S("貨到付款")); },
         [&] {
             EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨備註預設值")).toInt(), 1);
             EXPECT_EQ(ReadRemarkDefaults(c())->value(0), S("貨到付款"));
         }},
        {"frm銷貨作業不批價", OpenRequest{.key = S("0991123001"), .arg = S("0"), .host = &host}, "UPDATE 銷貨資料 SET 不批價",
         [](QWidget* w) { ui::clickBox(ui::find<QCheckBox>(w, S("schk不批價"))); },
         [&] {
             EXPECT_EQ(c().scalar(S("SELECT 不批價 FROM 銷貨資料")).toInt(), 1);
             EXPECT_EQ(host.fieldText(S("schk不批價")), S("1"));
         }},
    };
    for (const Window& win : windows)
        for (const test::QueuedWhileSaving& k : test::inputQueuedWhileSaving()) {
            SCOPED_TRACE(std::string(win.name) + ", " + k.name);
            // Puts back the old values before each combination, so that expectStored cannot pass
            // on what the last one left. The flag must be 0 again, because the click on the box
            // toggles it and would otherwise untick it.
            c().exec(S("UPDATE 銷貨資料 SET 備註1 = '舊一', 不批價 = 0"));
            c().exec(S("DELETE FROM 銷貨備註預設值"));
            host.fields.clear();
            test::SavingSeen seen;
            runModal(win.name, win.request, [&](QWidget* w) {
                auto* d = static_cast<QDialog*>(w);
                win.type(w);
                seen = test::pressSaving(c(), d, S(win.saveMark), k);
                // A dialog still open after the save is closed here, so that runModal can return
                // and the checks below can report it.
                if (d->isVisible()) d->reject();
            });
            // One save, no write after the dialog was hidden, and a single end, accepted: a queued
            // 取消 or Esc must not turn the result into a rejection or end the dialog a second time.
            EXPECT_EQ(seen.saves, 1);
            EXPECT_EQ(seen.hiddenWrites, 0);
            EXPECT_EQ(seen.ends, QList<int>{QDialog::Accepted});
            win.expectStored();
        }
}

// Remarks or defaults that could not be read are not stored over: 確定 stays off, and neither the
// table nor the sales window gets the empty boxes.
TEST_F(SalesSideWindows, RemarksThatFailedToLoadAreNotStoredOver)
{
    addSale(c(), S("0991123001"), S("C01"), S("0991123"));
    c().exec(S("UPDATE 銷貨資料 SET 備註1 = '舊一' WHERE 銷貨單號 = '0991123001'"));
    c().exec(S("INSERT INTO 銷貨備註預設值 (備註1) VALUES ('預設')"));
    struct Case {
        const char* form;
        const char* table;
        QString number;
    };
    const Case cases[] = {{"frm銷貨備註", "銷貨資料", S("0991123001")}, {"frm銷貨備註_預設值", "銷貨備註預設值", {}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.form);
        for (int i = 1; i <= 5; ++i) host.setFieldText(S("txt備註%1").arg(i), S("x"));
        // The table is renamed before the dialog opens, so that its load fails. Both %1 are
        // replaced by the same name.
        c().execScript(S("ALTER TABLE %1 RENAME TO %1_away").arg(S(k.table)));
        rec.clear();
        // Both start as the opposite of what is expected, so the checks fail if the callback never
        // runs.
        bool okEnabled = true, visibleAfter = false;
        QStringList after;
        runModal(k.form, OpenRequest{.key = k.number, .host = &host}, [&](QWidget* w) {
            // The table is back before 確定 is tried. A save would now succeed, so the stored
            // remarks stay as they were only because the button is off, and typing into a box does
            // not turn it on.
            c().execScript(S("ALTER TABLE %1_away RENAME TO %1").arg(S(k.table)));
            after = rec.texts();
            edit(w, "txt備註2")->setText(S("新"));
            okEnabled = ui::find<QPushButton>(w, S("scmd確定"))->isEnabled();
            click(w, "scmd確定");
            visibleAfter = w->isVisible();
            click(w, "scmd取消");
        });
        EXPECT_EQ(after.size(), 1);
        EXPECT_EQ(rec.lastTitle(), S("顯示資料錯誤"));
        EXPECT_FALSE(okEnabled);
        EXPECT_TRUE(visibleAfter);
    }
    // Checked after both dialogs have run: the old remark and the old default are still there, and
    // the x marks show that nothing was copied to the sales window.
    EXPECT_EQ(storedRemarks("0991123001"), (QStringList{S("舊一"), S(""), S(""), S(""), S("")}));
    EXPECT_EQ(hostRemarks(), (QStringList{S("x"), S("x"), S("x"), S("x"), S("x")}));
    EXPECT_EQ(ReadRemarkDefaults(c())->value(0), S("預設"));
}

TEST_F(SalesSideWindows, TheKeyingClerkIsFoundByCodeOrNameOrPickedAndHandedToTheWindow)
{
    lk::addStaff(c(), S("E01"), S("王小明"));
    lk::addStaff(c(), S("E02"), S("林美"), {}, S("1120101"));   // departed: still found by Enter
    lk::addStaff(c(), S("E03"), S("陳大"));
    struct Case {
        const char* typed;
        bool enter;
        const char* picked;   // chosen in the staff lookup when it opens; nullptr: closed without a choice
        const char *code, *name;
        bool lookupOpened;
    };
    // Lower-case e01 finds E01. E9 is unknown, so Enter opens the staff lookup: a pick fills in
    // code and name, while closing it without one clears both. Without Enter the typed code is
    // kept but the old name is dropped, so that the name of E01 never stands beside E03.
    const Case cases[] = {
        {"e01", true, nullptr, "E01", "王小明", false},
        {"E02", true, nullptr, "E02", "林美", false},
        {"E9", true, "E03", "E03", "陳大", true},
        {"E9", true, nullptr, "", "", true},
        {"E03", false, nullptr, "E03", "", false},   // typed without Enter: no name
    };
    for (const Case& k : cases) {
        // The window starts with a clerk, so that cleared fields can be told from fields that were
        // not written.
        host.fields = {{S("txt鍵機人員代號"), S("E01")}, {S("lbl鍵機人員"), S("王小明")}};
        bool opened = false;
        // Starts true because only cases with Enter set it; the others must pass the check below.
        bool focusMovedOn = true;
        QString startCode;
        runModal("frm銷貨鍵機人員", OpenRequest{.host = &host}, [&](QWidget* w) {
            startCode = edit(w, "txt鍵機人員代號")->text();
            // The wait for the lookup is set up only around Enter (which opens it there and then),
            // so that it never takes this dialog for the lookup while the events of typing or
            // closing run.
            ui::retype(edit(w, "txt鍵機人員代號"), S(k.typed));
            if (k.enter) {
                ui::whenModal([&](QWidget* lookup) {
                    ui::settle();
                    opened = true;
                    if (k.picked) chooseCode(lookup, S(k.picked));
                    else ui::key(gridOf(lookup), Qt::Key_Escape);
                });
                ui::key(edit(w, "txt鍵機人員代號"), Qt::Key_Return);
                // If Enter found the clerk at once, no lookup opened and the wait is still
                // pending. It is dropped here, or it would take the next modal window for the
                // lookup.
                ui::dropPendingModals();
                ui::settle();
                focusMovedOn = QApplication::focusWidget() != edit(w, "txt鍵機人員代號");
            }
            click(w, "scmd確定");
        });
        ui::dropPendingModals();
        EXPECT_EQ(startCode, S("E01"));
        EXPECT_EQ(opened, k.lookupOpened) << k.typed;
        EXPECT_TRUE(focusMovedOn) << k.typed << ": Enter moves on after the lookup";
        EXPECT_EQ(host.fieldText(S("txt鍵機人員代號")), S(k.code)) << k.typed;
        EXPECT_EQ(host.fieldText(S("lbl鍵機人員")), S(k.name)) << k.typed;
    }
}

TEST_F(SalesSideWindows, TheNoPricingFlagIsStoredAtOnceForAStoredDocumentOnly)
{
    addSale(c(), S("0991123001"), S("C01"), S("0991123"));
    // Reads without a condition, which works because the test stores a single document. It also
    // shows that the cases with another number left that document alone.
    const auto flag = [&] { return c().scalar(S("SELECT 不批價 FROM 銷貨資料")).toInt(); };
    struct Case {
        const char *number, *windowFlag;
        bool tick, cancel;
        bool shown;
        int stored;
        const char* hostAfter;
    };
    // The cases run in order on the same row, with no reset between them. The first stores 1, the
    // second therefore shows a tick and takes it back to 0, and the later ones expect that 0.
    // Moving or inserting a case changes what the following ones must expect.
    const Case cases[] = {
        {"0991123001", "0", true, false, false, 1, "1"},
        {"0991123001", "0", true, false, true, 0, "0"},     // shows the stored flag, not the window's
        {"0991123001", "1", false, true, false, 0, "x"},    // 取消: nothing
        {"", "1", false, false, true, 0, "1"},              // unsaved: the window's flag, nothing stored
        {"0991199999", "1", true, false, false, 0, "1"},    // deleted elsewhere: shows unticked, stores nothing
    };
    for (const Case& k : cases) {
        // x is neither flag value, so it remains only if the dialog wrote nothing to the window.
        host.fields = {{S("schk不批價"), S("x")}};
        bool shown = false;
        runModal("frm銷貨作業不批價", OpenRequest{.key = S(k.number), .arg = S(k.windowFlag), .host = &host}, [&](QWidget* w) {
            auto* box = ui::find<QCheckBox>(w, S("schk不批價"));
            shown = box->isChecked();
            if (k.tick) ui::clickBox(box);
            if (k.cancel) ui::key(box, Qt::Key_Escape);
            else click(w, "scmd確定");
        });
        EXPECT_EQ(shown, k.shown) << k.number << k.windowFlag;
        EXPECT_EQ(flag(), k.stored) << k.number << k.windowFlag;
        EXPECT_EQ(host.fieldText(S("schk不批價")), S(k.hostAfter)) << k.number;
    }
}

// A flag that could not be read is not stored over: 確定 stays off.
TEST_F(SalesSideWindows, ANoPricingFlagThatFailedToLoadIsNotStoredOver)
{
    addSale(c(), S("0991123001"), S("C01"), S("0991123"));
    // Stored as 1, so that an unticked box saved over it would show as 0.
    c().exec(S("UPDATE 銷貨資料 SET 不批價 = 1"));
    host.fields = {{S("schk不批價"), S("x")}};
    c().execScript(S("ALTER TABLE 銷貨資料 RENAME TO 銷貨資料_away"));
    rec.clear();
    bool okEnabled = true;
    QString title;
    runModal("frm銷貨作業不批價", OpenRequest{.key = S("0991123001"), .arg = S("1"), .host = &host}, [&](QWidget* w) {
        // Renamed back once the load has failed, so that only the disabled button stands between
        // the click and a successful save.
        c().execScript(S("ALTER TABLE 銷貨資料_away RENAME TO 銷貨資料"));
        title = rec.lastTitle();
        okEnabled = ui::find<QPushButton>(w, S("scmd確定"))->isEnabled();
        click(w, "scmd確定");
        click(w, "scmd取消");
    });
    EXPECT_EQ(title, S("錯誤"));
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(c().scalar(S("SELECT 不批價 FROM 銷貨資料")).toInt(), 1);
    EXPECT_EQ(host.fieldText(S("schk不批價")), S("x"));
}

TEST_F(SalesSideWindows, TheFormHelpListsTheFiveLayouts)
{
    QStringList numbers;
    // Opened with an empty request: the help needs neither a document nor the sales window's
    // fields.
    runModal("frm銷貨作業套表說明", {}, [&](QWidget* w) {
        auto* t = ui::find<QTableWidget>(w, S("tbl說明"));
        EXPECT_EQ(t->horizontalHeaderItem(0)->text(), S("套表"));
        EXPECT_EQ(t->horizontalHeaderItem(1)->text(), S("說明"));
        for (int r = 0; r < t->rowCount(); ++r) numbers << t->item(r, 0)->text();
        click(w, "scmd確定");
    });
    EXPECT_EQ(numbers, (QStringList{S("1"), S("2"), S("3"), S("4"), S("5")}));
}

} // namespace
