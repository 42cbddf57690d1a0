// The account dialogs of automatic vouchers, opened over a pricing window or the payment window
// that holds the fields they read and write by name.
#include "DocumentTemplates.h"
#include "AccountingFixture.h"
#include "accounting/Accounts.h"
#include "accounting/frm會計科目.h"
#include "common/NamedFields.h"
#include "common/FormRegistry.h"
#include "common/NamedForms.h"
#include <map>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

using namespace at;

// A stand-in for the caller: its account fields by their names, as the pricing and payment windows have them.
QWidget* callerWindow(const QString& name, int accounts, bool ownAccount)
{
    auto* w = new QWidget;
    w->setObjectName(name);
    for (int i = 0; i < accounts; ++i) {
        (new QLineEdit(w))->setObjectName(S("txt會計科目(%1)").arg(i));
        (new QLabel(w))->setObjectName(S("lbl科目名稱(%1)").arg(i));
    }
    if (ownAccount) (new QLineEdit(w))->setObjectName(S("txt會計科目代號"));
    return w;
}

QLineEdit* field(QWidget* w, const QString& name) { return ui::find<QLineEdit>(w, name); }
QLabel* label(QWidget* w, const QString& name) { return ui::find<QLabel>(w, name); }

class VoucherAccountDialogTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        seedChart(c());
    }
    void TearDown() override
    {
        delete caller;
        WindowTest::TearDown();
    }
    // Shows the dialog modally over the caller, opened on `document` by a window of `callerKind`;
    // `act` drives it and must close it.
    void runDialog(const char* name, const QString& document, std::function<void(QWidget*)> act,
                   const QString& callerKind = {})
    {
        ui::whenModal([act](QWidget* d) {
            ui::settle();
            act(d);
        });
        NamedFields fields(caller);
        std::unique_ptr<QWidget> d(createForm(S(name), {document, callerKind, {}, &fields}));
        dynamic_cast<QDialog*>(d.get())->exec();
        ui::settle();
    }
    void enterCode(QWidget* d, int row, const QString& code)
    {
        QLineEdit* box = field(d, S("txt會計科目(%1)").arg(row));
        box->setFocus();
        box->setText(code);
        QTest::keyClick(box, Qt::Key_Return);
        ui::settle();
    }
    QWidget* caller = nullptr;
};

TEST_F(VoucherAccountDialogTest, PricingDialogShowsTheVoucherAndWritesTheAccountsBack)
{
    caller = callerWindow(S("frm銷貨出庫作業"), 2, false);
    field(caller, S("txt會計科目(0)"))->setText(S("1201"));
    label(caller, S("lbl科目名稱(0)"))->setText(S("應收帳款"));
    field(caller, S("txt會計科目(1)"))->setText(S("4101"));
    label(caller, S("lbl科目名稱(1)"))->setText(S("銷貨收入"));
    const QString id = WriteAutomaticVoucher(c(), {kVoucherTagSales, S("113120001"), {}, S("1131205"),
                                                   {{{S("1201"), {}, 10}, {S("4101"), {}, 10}}}});
    const QString before = dump();

    QString searched;
    runDialog("frm會計科目", S("113120001 "), [&](QWidget* d) {
        EXPECT_EQ(label(d, S("lbl傳票單號"))->text(), id);
        EXPECT_EQ(field(d, S("txt會計科目(1)"))->text(), S("4101"));
        EXPECT_EQ(label(d, S("lbl科目名稱(1)"))->text(), S("銷貨收入"));
        enterCode(d, 0, S("1102"));   // in the chart: resolved at once
        EXPECT_EQ(label(d, S("lbl科目名稱(0)"))->text(), S("銀行存款"));
        chooseInLookup(S("2301"), &searched);
        enterCode(d, 1, S("23"));     // not in the chart: the lookup, filtered by the text
        EXPECT_EQ(field(d, S("txt會計科目(1)"))->text(), S("2301"));
        ui::click(ui::find<QPushButton>(d, S("scmd確定")));
    }, kVoucherTagSales);
    EXPECT_EQ(searched, S("23"));
    EXPECT_EQ(field(caller, S("txt會計科目(0)"))->text(), S("1102"));
    EXPECT_EQ(label(caller, S("lbl科目名稱(0)"))->text(), S("銀行存款"));
    EXPECT_EQ(field(caller, S("txt會計科目(1)"))->text(), S("2301"));
    EXPECT_EQ(label(caller, S("lbl科目名稱(1)"))->text(), S("銷項稅額"));
    EXPECT_EQ(dump(), before);   // the document and its voucher change when the caller saves

    // A code typed over and not resolved is dropped, and the dialog refuses to close.
    runDialog("frm會計科目", S("113120001 "), [&](QWidget* d) {
        field(d, S("txt會計科目(1)"))->setText(S("9"));
        rec.clear();
        ui::click(ui::find<QPushButton>(d, S("scmd確定")));
        EXPECT_EQ(rec.lastText(), S("「會計科目」欄位不可為空白!"));
        EXPECT_EQ(field(d, S("txt會計科目(1)"))->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), field(d, S("txt會計科目(0)")));
        ui::click(ui::find<QPushButton>(d, S("scmd取消")));
    }, kVoucherTagSales);
    EXPECT_EQ(field(caller, S("txt會計科目(1)"))->text(), S("2301"));
}

// A document without a voucher shows no voucher number; a code the chart lacks, its lookup closed
// without a choice, leaves its row empty; "傳 票" writes nothing back to the caller.
TEST_F(VoucherAccountDialogTest, AnUnresolvedCodeEmptiesItsRowAndTheVoucherKeyWritesNothingBack)
{
    caller = callerWindow(S("frm銷貨出庫作業"), 2, false);
    caller->show();
    field(caller, S("txt會計科目(0)"))->setText(S("1201"));
    label(caller, S("lbl科目名稱(0)"))->setText(S("應收帳款"));
    field(caller, S("txt會計科目(1)"))->setText(S("4101"));
    label(caller, S("lbl科目名稱(1)"))->setText(S("銷貨收入"));
    QString searched;
    runDialog("frm會計科目", S("113120009"), [&](QWidget* d) {
        EXPECT_TRUE(label(d, S("lbl傳票單號"))->text().isEmpty());
        chooseInLookup({}, &searched);
        enterCode(d, 0, S("zz"));
        EXPECT_TRUE(field(d, S("txt會計科目(0)"))->text().isEmpty());
        EXPECT_TRUE(label(d, S("lbl科目名稱(0)"))->text().isEmpty());
        enterCode(d, 1, S("1102"));
        ASSERT_EQ(label(d, S("lbl科目名稱(1)"))->text(), S("銀行存款"));
        ui::click(ui::find<QPushButton>(d, S("scmd傳票查詢")));
    }, kVoucherTagSales);
    EXPECT_EQ(searched, S("zz"));
    EXPECT_EQ(field(caller, S("txt會計科目(0)"))->text(), S("1201"));
    EXPECT_EQ(label(caller, S("lbl科目名稱(0)"))->text(), S("應收帳款"));
    EXPECT_EQ(field(caller, S("txt會計科目(1)"))->text(), S("4101"));
    EXPECT_EQ(label(caller, S("lbl科目名稱(1)"))->text(), S("銷貨收入"));
    // The voucher window it opened goes, so that the next test opens its own.
    QList<QPointer<QWidget>> opened;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == S("frm傳票輸入作業")) opened << w;
    for (const QPointer<QWidget>& w : opened)
        if (w) w->close();
    ui::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& w : opened) delete w.data();
}

TEST_F(VoucherAccountDialogTest, PaymentDialogHasAnOptionalOwnAccountAndOpensTheVoucher)
{
    caller = callerWindow(S("frm付款銷帳作業"), 4, true);
    caller->show();
    const char* codes[4] = {"2203", "1102", "1101", "1201"};
    for (int i = 0; i < 4; ++i) {
        field(caller, S("txt會計科目(%1)").arg(i))->setText(S(codes[i]));
        label(caller, S("lbl科目名稱(%1)").arg(i))->setText(ReadAccount(c(), S(codes[i]))->name);
    }
    field(caller, S("txt會計科目代號"))->setText(S("9999"));   // not in the chart
    const QString payment = WriteAutomaticVoucher(c(), {kVoucherTagPayment, S("P001"), {}, S("1131205"),
                                                        {{{S("2203"), {}, 10}, {S("1101"), {}, 10}}}});
    const QString cashed = WriteAutomaticVoucher(c(), {kVoucherTagPaymentCashed, S("P001"), {}, S("1131206"),
                                                       {{{S("2203"), {}, 10}, {S("1102"), {}, 10}}}});
    runDialog("frm會計科目_付款", S("P001"), [&](QWidget* d) {
        EXPECT_EQ(label(d, S("lbl傳票單號"))->text(), payment);
        EXPECT_EQ(label(d, S("lbl傳票單號2"))->text(), cashed);
        EXPECT_EQ(field(d, S("txt會計科目(4)"))->text(), S("9999"));
        EXPECT_EQ(label(d, S("lbl科目名稱(4)"))->text(), QString());
        ui::click(ui::find<QPushButton>(d, S("scmd確定")));   // row 4 is never refused
    });
    EXPECT_EQ(field(caller, S("txt會計科目代號"))->text(), S("9999"));

    // "傳 票" opens the payment voucher in the voucher window.
    runDialog("frm會計科目_付款", S("P001"), [&](QWidget* d) { ui::click(ui::find<QPushButton>(d, S("scmd傳票查詢"))); });
    QWidget* voucherWindow = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == S("frm傳票輸入作業") && w->isVisible()) voucherWindow = w;
    ASSERT_TRUE(voucherWindow);
    form = voucherWindow;
    QApplication::setActiveWindow(voucherWindow);
    ui::settle();
    EXPECT_EQ(edit("txt單號")->text(), payment);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
}

// The receipt's dialog asks for the four codes: a row that carries a name without its code is refused,
// while a blank name beside a code passes; the payment's dialog asks for the names.
TEST_F(VoucherAccountDialogTest, TheReceiptDialogRequiresTheCodesThePaymentDialogTheNames)
{
    struct Case {
        const char* dialog;
        const char* caller;
        const char* code;   // row 2 of the caller
        const char* name;
        bool refused;
    };
    const Case cases[] = {
        {"frm會計科目_銷帳", "frm收款銷帳作業", "", "銷貨退回折讓", true},
        {"frm會計科目_銷帳", "frm收款銷帳作業", "4101", " ", false},
        {"frm會計科目_付款", "frm付款銷帳作業", "4101", " ", true},
        {"frm會計科目_付款", "frm付款銷帳作業", "", "銷貨收入", false},
    };
    // The sales area registers the receipt's dialog; this binary has only the accounting windows.
    registerFormOn(S("frm會計科目_銷帳"),
                   [](const OpenRequest& r) { return new frm會計科目(frm會計科目::Kind::Receipt, r); });
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.dialog) + " [" + k.code + "] [" + k.name + "]");
        delete caller;
        caller = callerWindow(S(k.caller), 4, true);
        const char* codes[4] = {"1202", "1101", "", "1201"};
        for (int i = 0; i < 4; ++i) {
            field(caller, S("txt會計科目(%1)").arg(i))->setText(i == 2 ? S(k.code) : S(codes[i]));
            label(caller, S("lbl科目名稱(%1)").arg(i))->setText(i == 2 ? S(k.name) : ReadAccount(c(), S(codes[i]))->name);
        }
        bool stayed = false;
        runDialog(k.dialog, S("R001"), [&](QWidget* d) {
            rec.clear();
            ui::click(ui::find<QPushButton>(d, S("scmd確定")));
            stayed = d->isVisible();
            if (stayed) {
                EXPECT_EQ(rec.lastText(), S("「會計科目」欄位不可為空白!"));
                EXPECT_EQ(rec.lastTitle(), S("錯誤"));
                EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
                EXPECT_EQ(QApplication::focusWidget(), field(d, S("txt會計科目(0)"))) << "the debit code, whichever row is empty";
                ui::click(ui::find<QPushButton>(d, S("scmd取消")));
            }
        });
        EXPECT_EQ(stayed, k.refused);
        if (!k.refused) EXPECT_EQ(field(caller, S("txt會計科目(2)"))->text(), S(k.code));
    }
}

// Every code retyped and resolved, then 取消 or the close box: the caller's accounts as they were,
// nothing stored.
TEST_F(VoucherAccountDialogTest, LeavingTheDialogHandsNothingBack)
{
    registerFormOn(S("frm會計科目_銷帳"),
                   [](const OpenRequest& r) { return new frm會計科目(frm會計科目::Kind::Receipt, r); });
    struct Case {
        const char *dialog, *caller;
        int accounts;
        bool own;
    };
    const Case cases[] = {{"frm會計科目", "frm銷貨出庫作業", 2, false},
                          {"frm會計科目_付款", "frm付款銷帳作業", 4, true},
                          {"frm會計科目_銷帳", "frm收款銷帳作業", 4, true}};
    for (const Case& k : cases)
        for (const char* how : {"取消", "close box"}) {
            SCOPED_TRACE(std::string(k.dialog) + " by " + how);
            delete caller;
            caller = callerWindow(S(k.caller), k.accounts, k.own);
            const char* codes[4] = {"1202", "1101", "1201", "4101"};
            for (int i = 0; i < k.accounts; ++i) {
                field(caller, S("txt會計科目(%1)").arg(i))->setText(S(codes[i]));
                label(caller, S("lbl科目名稱(%1)").arg(i))->setText(ReadAccount(c(), S(codes[i]))->name);
            }
            if (k.own) field(caller, S("txt會計科目代號"))->setText(S("1101"));
            std::map<QString, QString> before;
            for (QLineEdit* e : caller->findChildren<QLineEdit*>()) before[e->objectName()] = e->text();
            for (QLabel* e : caller->findChildren<QLabel*>()) before[e->objectName()] = e->text();
            const QString dump = test::DumpDatabase(c());
            runDialog(k.dialog, S("R001"), [&](QWidget* d) {
                for (int i = 0; i < 5; ++i)
                    if (auto* box = d->findChild<QLineEdit*>(S("txt會計科目(%1)").arg(i)); box && box->isVisible() && box->isEnabled())
                        enterCode(d, i, S("1102"));
                rec.clear();
                if (S(how) == S("取消")) ui::click(ui::find<QPushButton>(d, S("scmd取消")));
                else d->close();
                ui::settle();
                EXPECT_FALSE(d->isVisible());
                EXPECT_TRUE(rec.empty());
            }, k.dialog == std::string("frm會計科目") ? kVoucherTagSales : QString());
            std::map<QString, QString> after;
            for (QLineEdit* e : caller->findChildren<QLineEdit*>()) after[e->objectName()] = e->text();
            for (QLabel* e : caller->findChildren<QLabel*>()) after[e->objectName()] = e->text();
            EXPECT_EQ(after, before);
            EXPECT_EQ(test::DumpDatabase(c()), dump);
        }
}

// The voucher window remembers the voucher an account dialog last opened it on: opened from the menu
// later, it shows that voucher again, also when the dialog only brought the open window to the front.
TEST_F(VoucherAccountDialogTest, TheVoucherWindowOpensFromTheMenuOnTheVoucherLastHandedOver)
{
    caller = callerWindow(S("frm付款銷帳作業"), 4, true);
    caller->show();
    auto voucherOf = [&](const char* payment, const char* date) {
        return WriteAutomaticVoucher(c(), {kVoucherTagPayment, S(payment), {}, S(date), {{{S("2203"), {}, 10}, {S("1101"), {}, 10}}}});
    };
    const QString first = voucherOf("P001", "1131205"), second = voucherOf("P002", "1131206"),
                  highest = voucherOf("P003", "1131207");
    auto voucherWindow = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == S("frm傳票輸入作業") && w->isVisible()) return w;
        return static_cast<QWidget*>(nullptr);
    };
    auto shown = [&] {
        form = voucherWindow();
        if (!form) return S("(no window)");
        QApplication::setActiveWindow(form);
        ui::settle();
        return edit("txt單號")->text();
    };
    auto fromTheMenu = [&] {
        ShowNamedForm(S("frm傳票輸入作業"), nullptr, {});
        ui::settle();
    };
    auto fromTheDialog = [&](const char* payment) {
        runDialog("frm會計科目_付款", S(payment), [](QWidget* d) { ui::click(ui::find<QPushButton>(d, S("scmd傳票查詢"))); });
    };
    auto closeIt = [&] {
        form->close();
        ui::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(voucherWindow());
    };

    fromTheMenu();
    EXPECT_EQ(shown(), highest);
    closeIt();
    fromTheDialog("P001");
    EXPECT_EQ(shown(), first);
    fromTheDialog("P002");   // the open window comes to the front as it is
    EXPECT_EQ(shown(), first);
    closeIt();
    fromTheMenu();
    EXPECT_EQ(shown(), second);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    closeIt();
    fromTheMenu();
    EXPECT_EQ(shown(), second);
    closeIt();
    // A document without a voucher hands over none: the window is back on the highest number.
    fromTheDialog("P009");
    EXPECT_EQ(shown(), highest);
    closeIt();
    fromTheMenu();
    EXPECT_EQ(shown(), highest);
    closeIt();
}

} // namespace
