/*
 * Shows the account codes a host document carries, lets the user change them and writes them back
 * on confirmation. On first show, load copies codes and names from the host and findVouchers looks
 * up the vouchers belonging to the document. Each row pairs a code with a name, and changing the
 * code blanks the name, so a filled name marks a code that was resolved. Enter goes through
 * resolve and the row button through pick, while confirm checks the required rows before anything
 * reaches the host. Cancelling or opening the voucher leaves the host untouched.
 */
#include "accounting/frm會計科目.h"
#include "accounting/Accounts.h"
#include "accounting/Vouchers.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/NamedForms.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// This constructor yields only the payment or pricing variant; the receipt variant needs the one
// taking a Kind.
frm會計科目::frm會計科目(bool payment, const OpenRequest& request, QWidget* parent)
    : frm會計科目(payment ? Kind::Payment : Kind::Pricing, request, parent)
{
}

// For a receipt both m_payment and m_receipt are true. m_payment therefore means the five-row
// layout, and code that must tell the two apart has to test m_receipt first.
frm會計科目::frm會計科目(Kind kind, const OpenRequest& request, QWidget* parent)
    : QDialog(parent), m_payment(kind != Kind::Pricing), m_receipt(kind == Kind::Receipt), m_host(request.host),
      m_document(request.key), m_callerKind(request.mode)
{
    const bool payment = m_payment;
    setObjectName(m_receipt ? QStringLiteral("frm會計科目_銷帳")
                            : payment ? QStringLiteral("frm會計科目_付款") : QStringLiteral("frm會計科目"));
    setWindowTitle(QStringLiteral("會計科目"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    int line = 0;
    // Each call takes the next grid line and advances it, so the account rows start below however
    // many voucher labels were added.
    auto addVoucherLabel = [&](const QString& name, const QString& caption) {
        auto* label = new QLabel(caption, frame);
        auto* value = new QLabel(frame);
        value->setObjectName(name);
        value->setFrameShape(QFrame::StyledPanel);
        value->setMinimumWidth(140);
        grid->addWidget(label, line, 0);
        grid->addWidget(value, line, 1, 1, 2);
        ++line;
        return value;
    };
    m_voucher = addVoucherLabel(QStringLiteral("lbl傳票單號"), QStringLiteral("傳票單號:"));
    if (payment) m_cashedVoucher = addVoucherLabel(QStringLiteral("lbl傳票單號2"), QStringLiteral("兌現傳票:"));
    // The position in this list is the row index used everywhere else: it numbers the control
    // names and selects the host field. Row 0 is the cheque account for a receipt but the debit
    // account for a payment, so reordering captions would swap the accounts stored.
    const QStringList captions = m_receipt ? QStringList{QStringLiteral("支票科目:"), QStringLiteral("現金科目:"),
                                                         QStringLiteral("折讓科目:"), QStringLiteral("貸方科目:"),
                                                         QStringLiteral("會計科目:")}
                               : payment ? QStringList{QStringLiteral("借方科目:"), QStringLiteral("支票科目:"),
                                                       QStringLiteral("現金科目:"), QStringLiteral("折讓科目:"),
                                                       QStringLiteral("會計科目:")}
                                         : QStringList{QStringLiteral("借方科目:"), QStringLiteral("貸方科目:")};
    QWidget* previous = nullptr;
    for (int i = 0; i < captions.size(); ++i) {
        Row r;
        r.code = new QLineEdit(frame);
        r.code->setObjectName(QStringLiteral("txt會計科目(%1)").arg(i));
        r.code->setMaxLength(10);
        r.code->setMaximumWidth(110);
        InstallUpperCase(r.code);
        InstallSelectAllOnFocus(r.code);
        auto* button = new QPushButton(QStringLiteral("..."), frame);
        button->setObjectName(QStringLiteral("scmd會計科目(%1)").arg(i));
        // Without focus the button stays out of the Tab and Enter path, which runs from one code
        // box straight to the next.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        button->setMaximumWidth(32);
        r.name = new QLabel(frame);
        r.name->setObjectName(QStringLiteral("lbl科目名稱(%1)").arg(i));
        r.name->setMinimumWidth(180);
        r.name->setFrameShape(QFrame::StyledPanel);
        grid->addWidget(new QLabel(captions[i], frame), line, 0);
        grid->addWidget(r.code, line, 1);
        grid->addWidget(button, line, 2);
        grid->addWidget(r.name, line, 3);
        ++line;
        QLabel* name = r.name;
        // Any change of the code, by typing or by setText, blanks the name. Code that fills a row
        // must set the code first and the name second. The label pointer is captured by value
        // because r is a local that ends with this pass of the loop.
        QObject::connect(r.code, &QLineEdit::textChanged, this, [name] { name->clear(); });
        QObject::connect(button, &QPushButton::clicked, this, [this, i] { pick(i); });
        if (previous) setTabOrder(previous, r.code);
        previous = r.code;
        m_rows.push_back(r);
    }
    // The voucher numbers stand as tall as the boxes below them, empty or not.
    for (QLabel* value : {m_voucher, m_cashedVoucher})
        if (value) value->setMinimumHeight(m_rows.front().code->sizeHint().height());
    outer->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    auto* voucherButton = new QPushButton(QStringLiteral("傳 票"), this);
    voucherButton->setObjectName(QStringLiteral("scmd傳票查詢"));
    auto* ok = new QPushButton(QStringLiteral("確 定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral("取 消"), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    for (QPushButton* b : {voucherButton, ok, cancel}) b->setAutoDefault(false);
    voucherButton->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(voucherButton);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    setTabOrder(previous, ok);
    setTabOrder(ok, cancel);
    QObject::connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    QObject::connect(voucherButton, &QPushButton::clicked, this, [this] { openVoucher(); });
    // Enter in an account box resolves the code typed before moving on.
    DialogKeys::Options keys = DialogKeys::escapeIgnored();
    // Returning true reports the key as handled here; false leaves it to the usual DialogKeys
    // treatment, as for Enter on a button.
    keys.handler = [this](QWidget* target, QKeyEvent* k) {
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (target == m_rows[i].code) {
                resolve(int(i));
                FocusNextControl(this);
                return true;
            }
        return false;
    };
    new DialogKeys(this, keys);
}

// The receipt test comes first because m_payment is true for receipts too. Only the pricing
// variant uses the tag its caller passed in request.mode.
QString frm會計科目::callerTag() const
{
    if (m_receipt) return kVoucherTagReceipt;
    return m_payment ? kVoucherTagPayment : m_callerKind;
}

void frm會計科目::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Loading happens on the first show only; showing the dialog again must not overwrite codes
    // the user has edited.
    if (m_loaded) return;
    m_loaded = true;
    CenterForm(this);
    load();
}

void frm會計科目::load()
{
    for (const Row& r : m_rows) r.code->clear();
    m_voucher->clear();
    if (m_cashedVoucher) m_cashedVoucher->clear();
    if (m_host) {
        // Four rows, or two for pricing, map by index to host fields. The fifth row is filled
        // separately because its code comes from a differently named field.
        const int accounts = m_payment ? 4 : 2;
        for (int i = 0; i < accounts; ++i) {
            // The text first: setting it blanks the name.
            m_rows[size_t(i)].code->setText(m_host->fieldText(QStringLiteral("txt會計科目(%1)").arg(i)));
            m_rows[size_t(i)].name->setText(m_host->fieldText(QStringLiteral("lbl科目名稱(%1)").arg(i)));
        }
        if (m_payment) {
            const QString own = m_host->fieldText(QStringLiteral("txt會計科目代號"));
            m_rows[4].code->setText(own);
            // Only the code is read from the host for this row, so its name is looked up; an
            // unknown code leaves the name blank.
            if (const auto a = ReadAccountByCode(own.trimmed())) m_rows[4].name->setText(a->name());
        }
    }
    findVouchers();
    m_rows[0].code->setFocus(Qt::OtherFocusReason);
    m_rows[0].code->selectAll();
}

// Returns nothing both for an unknown code and for a database error, the latter after reporting
// it. Callers cannot tell the two apart and treat both as not found.
std::optional<LookupChoice> frm會計科目::ReadAccountByCode(const QString& code)
{
    try {
        WaitCursor wait;   // no events run while a modal window loads
        if (const std::optional<AccountRecord> a = ReadAccount(db::conn(), code); a && !a->code.trimmed().isEmpty())
            return LookupChoice{{a->code, a->name, a->classCode, a->className, a->side}};
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依會計科目取得科目名稱錯誤"), e, this);
    }
    return std::nullopt;
}

void frm會計科目::findVouchers()
{
    try {
        WaitCursor wait;   // no events run while a modal window loads
        db::Connection& c = db::conn();
        m_voucher->setText(FindAutomaticVoucher(c, callerTag(), m_document));
        // The second label exists only in the five-row variants. If this lookup throws, the first
        // voucher number is already set and stays visible.
        if (m_cashedVoucher) m_cashedVoucher->setText(FindAutomaticVoucher(c, m_receipt ? kVoucherTagReceiptCashed : kVoucherTagPaymentCashed, m_document));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得傳票號碼錯誤"), e, this);
    }
}

// Tries the typed text as an exact code and opens the lookup window, started with that text, only
// when no account matches. The reference r stays valid while that window is open because m_rows no
// longer grows after the constructor.
void frm會計科目::resolve(int row)
{
    Row& r = m_rows[size_t(row)];
    const QString typed = r.code->text().trimmed();
    std::optional<LookupChoice> account = ReadAccountByCode(typed);
    if (!account) account = RunLookup(QStringLiteral("frm會計科目輔助視窗"), typed, this);
    // A lookup left without a choice leaves the row empty.
    r.code->setText(account ? account->code() : QString());
    // Has to come after the code, whose change would blank the name again.
    r.name->setText(account ? account->name() : QString());
}

void frm會計科目::pick(int row)
{
    const auto account = RunLookup(QStringLiteral("frm會計科目輔助視窗"), QString(), this);
    // Unlike resolve, leaving the lookup without a choice keeps the row as it was.
    if (!account) return;
    Row& r = m_rows[size_t(row)];
    r.code->setText(account->code());
    r.name->setText(account->name());
    // The button takes no focus itself, so the cursor is placed in the row that was just filled.
    r.code->setFocus(Qt::OtherFocusReason);
}

void frm會計科目::confirm()
{
    // Rows 0 to 3, or 0 and 1 for pricing, must be filled; the fifth account is optional.
    const int required = m_payment ? 4 : 2;
    bool missing = false;
    for (int i = 0; i < required; ++i) {
        Row& r = m_rows[size_t(i)];
        // With 1101 typed but no name beside it, the code is erased and the row counts as missing.
        // The loop runs on after a gap, so every unresolved required row is cleared before the
        // message.
        if (r.name->text().isEmpty()) r.code->clear();   // a typed code never resolved is dropped
        // The receipt's dialog asks for the codes, the others for the names.
        if ((m_receipt ? r.code->text() : r.name->text()).trimmed().isEmpty()) missing = true;
    }
    if (missing) {
        msg::error(QStringLiteral("「會計科目」欄位不可為空白!"), msg::kError, this);
        m_rows[0].code->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Without a host the dialog still accepts, but nothing is written. The writes come only after
    // all required rows have passed, so the host never receives a partly checked set.
    if (m_host) {
        for (int i = 0; i < required; ++i) {
            m_host->setFieldText(QStringLiteral("txt會計科目(%1)").arg(i), m_rows[size_t(i)].code->text());
            m_host->setFieldText(QStringLiteral("lbl科目名稱(%1)").arg(i), m_rows[size_t(i)].name->text());
        }
        if (m_payment) m_host->setFieldText(QStringLiteral("txt會計科目代號"), m_rows[4].code->text());
    }
    accept();
}

void frm會計科目::openVoucher()
{
    // The number is copied before the dialog closes, and an empty label is passed on as an empty
    // number.
    const QString voucher = m_voucher->text();
    gOpenVoucherId = voucher;
    // This dialog is modal and would block input to the voucher window, so it closes first. It
    // closes as rejected, and edits made in the rows do not reach the host.
    reject();
    // One voucher window: an open one comes to the front as it is, and opens on this voucher next time.
    ShowNamedForm(QStringLiteral("frm傳票輸入作業"), this, {voucher});
}
