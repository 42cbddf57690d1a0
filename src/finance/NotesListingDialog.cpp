/*
 * Builds the window that asks for a date range, the kind of date and a bank, then prints or
 * previews the matching notes. One flag fixed at construction switches captions, object names and
 * the layout used between payable and receivable notes. The constructor wires the controls, the
 * first showing clears them, and the first activation fills in the default dates. Both print
 * buttons end in PrintNotes, which checks the dates, copies the controls into a filter, probes the
 * database for a row and only then builds a report from that same filter.
 */
#include "finance/NotesListingDialog.h"
#include "common/DatePanel.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "db/Database.h"
#include "finance/NotesListing.h"
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

NotesListingDialog::NotesListingDialog(bool payable) : QWidget(nullptr, Qt::Window), m_payable(payable)
{
    // The callback runs on activation, not here, so it may use fields that are created further
    // down. The range starts on the first of the current month: a today of 1130515 keeps 11305 and
    // becomes 1130501.
    m_activation = new FirstActivation(this, [this] {
        m_dateFrom->setText(TodayRocDate().left(5) + QStringLiteral("01"));
        m_dateTo->setText(MonthEndRocDate());
        m_dateFrom->setFocus(Qt::OtherFocusReason);
        m_dateFrom->selectAll();
    });
    // Closing the window deletes it, so it must be created with new and not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(payable ? QStringLiteral("frm應付票據明細") : QStringLiteral("frm應收票據明細"));
    setWindowTitle(payable ? QStringLiteral("應付票據明細") : QStringLiteral("應收票據明細"));
    auto* outer = new QVBoxLayout(this);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    QAction* exit = toolbar->addAction(QStringLiteral("離開"));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開(ESC)"));
    connect(exit, &QAction::triggered, this, [this] { close(); });
    outer->addWidget(toolbar);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("條件設定"), this), 0, 0);
    m_byDocument = new QRadioButton(payable ? QStringLiteral("付款日") : QStringLiteral("收款日"), this);
    m_byDocument->setObjectName(QStringLiteral("sopt條件設定(0)"));
    m_byDue = new QRadioButton(QStringLiteral("到期日"), this);
    m_byDue->setObjectName(QStringLiteral("sopt條件設定(1)"));
    m_byDocument->setChecked(true);
    auto* options = new QHBoxLayout;
    options->addWidget(m_byDocument);
    options->addWidget(m_byDue);
    options->addStretch(1);
    grid->addLayout(options, 0, 1);
    const QString documentCaption = payable ? QStringLiteral("付 款 日:") : QStringLiteral("收 款 日:");
    m_dateLabel = new QLabel(documentCaption, this);
    m_dateLabel->setObjectName(QStringLiteral("lbl銷帳日(0)"));
    grid->addWidget(m_dateLabel, 1, 0);
    m_dateFrom = new QLineEdit(this);
    m_dateFrom->setObjectName(QStringLiteral("txt日期_起"));
    m_dateTo = new QLineEdit(this);
    m_dateTo->setObjectName(QStringLiteral("txt日期_末"));
    // Seven characters hold a date as three digits of year, two of month and two of day.
    for (QLineEdit* d : {m_dateFrom, m_dateTo}) {
        d->setMaxLength(7);
        InstallDateField(d, 7);
        InstallSelectAllOnFocus(d);
    }
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_dateFrom);
    dates->addWidget(new QLabel(QStringLiteral("～"), this));
    dates->addWidget(m_dateTo);
    dates->addStretch(1);
    grid->addLayout(dates, 1, 1);
    auto* bankLabel = new QLabel(QStringLiteral("入帳銀行:"), this);
    bankLabel->setObjectName(QStringLiteral("lbl銷帳日(1)"));
    grid->addWidget(bankLabel, 2, 0);
    m_bank = new QLineEdit(this);
    m_bank->setObjectName(QStringLiteral("txt入帳銀行"));
    InstallCharacterLimit(*m_bank, 20);   // a longer bank name picked stays whole, or its end would match nothing
    InstallSelectAllOnFocus(m_bank);
    auto* bankButton = new QPushButton(QStringLiteral("..."), this);
    bankButton->setObjectName(QStringLiteral("scmd入帳銀行"));
    bankButton->setAutoDefault(false);
    auto* bankRow = new QHBoxLayout;
    bankRow->addWidget(m_bank);
    bankRow->addWidget(bankButton);
    grid->addLayout(bankRow, 2, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QVBoxLayout;
    const std::pair<const char*, const char*> captions[] = {{"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "離　　開"}};
    // The buttons are kept in the order of captions: made[0] prints, made[1] previews, made[2]
    // closes. Reordering captions changes what each button does, and a further entry needs a
    // larger array.
    QPushButton* made[3];
    int i = 0;
    for (const auto& [name, caption] : captions) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        made[i++] = b;
    }
    buttons->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(grid, 1);
    body->addLayout(buttons);
    outer->addLayout(body);
    outer->addStretch(1);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->addWidget(MakeDatePanel(status));
    outer->addWidget(status);

    // While a listing is made, what is pressed meanwhile prints or closes nothing.
    connect(made[0], &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintNotes(false);
    });
    connect(made[1], &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintNotes(true);
    });
    connect(made[2], &QPushButton::clicked, this, [this] { close(); });
    // Watching one radio button is enough, since the two exclude each other: when this one goes
    // off, the due date is chosen. The caption is captured by value because it is a local of the
    // constructor.
    connect(m_byDocument, &QRadioButton::toggled, this, [this, documentCaption](bool on) {
        m_dateLabel->setText(on ? documentCaption : QStringLiteral("到 期 日:"));
    });
    connect(bankButton, &QPushButton::clicked, this, [this] {
        // A lookup left without a choice returns nothing, and the bank typed before stays.
        if (const auto chosen = RunLookup(QStringLiteral("frm銀行輔助視窗"), QString(), this)) {
            m_bank->setText(chosen->name());
            if (m_payable) m_bank->setFocus(Qt::OtherFocusReason);
        }
    });
    const QList<QWidget*> boxes{m_dateFrom, m_dateTo, m_bank};
    // Enter moves on to the next control only from the three text boxes. Returning false leaves
    // other keys, and Enter on a button, to their usual handling.
    new DialogKeys(this, [this, boxes](QWidget* target, QKeyEvent* k) {
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || !boxes.contains(target)) return false;
        FocusNextControl(this);
        return true;
    });
    resize(560, 260);
}

// Centring and clearing are tied to the pending first activation, so showing the window again
// later keeps what was entered.
bool NotesListingDialog::event(QEvent* e)
{
    if (e->type() == QEvent::Show && m_activation->pending()) {
        CenterForm(this);
        ClearFormInputs(*this);
    }
    return QWidget::event(e);
}

void NotesListingDialog::PrintNotes(bool preview)
{
    // Both dates are padded before either is checked.
    for (QLineEdit* d : {m_dateFrom, m_dateTo}) ZeroPadControl(d, 7);
    // A result of 9 marks a bad date. The start is checked first, so with two bad dates the user
    // is sent to the start and told once.
    for (QLineEdit* d : {m_dateFrom, m_dateTo}) {
        if (CheckRocDate(d->text().trimmed()) == 9) {
            msg::warning(QStringLiteral("「日期」輸入錯誤!"), msg::kError, this);
            d->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    NotesListingFilter f;
    f.payable = m_payable;
    f.byDueDate = m_byDue->isChecked();
    f.dateFrom = m_dateFrom->text().trimmed();
    f.dateTo = m_dateTo->text().trimmed();
    f.bank = m_bank->text().trimmed();
    try {
        {
            // The inner block ends the busy pointer before the report is built and shown.
            BusyPointer busy;
            db::Connection& c = db::conn();
            const NotesStatement st = NotesListingStatement(f);
            // One row is enough to know that there is something to print. The pointer is restored
            // before the message, which otherwise would wait for the user under a busy pointer.
            if (c.query(st.sql + QStringLiteral(" LIMIT 1"), st.params).empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        std::unique_ptr<NotesReport> report;
        // Payable notes use one layout for both kinds of date, which reads the choice from the
        // filter; receivable notes have a layout for each kind.
        if (m_payable) report = std::make_unique<rpt應付票據明細>(f);
        else if (f.byDueDate) report = std::make_unique<rpt應收票據明細>(f);
        else report = std::make_unique<rpt應收票據明細1>(f);
        if (preview) report->preview(this);
        else report->print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
