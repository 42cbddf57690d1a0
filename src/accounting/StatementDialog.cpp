/*
 * Builds the month boxes, option row and buttons that both statement dialogs share, while the
 * derived dialogs decide only whether a period has entries and which layout prints it. A press on
 * print or preview goes through CheckAndPrint, which pads and checks the months, to
 * PrintStatement, which queries the period and then hands it to the layout from CreateLayout. The
 * inputs are cleared at the first show and the default months are filled in on first activation.
 * The option boxes hold their state in the widgets, and CreateLayout reads it at the moment of
 * printing.
 */
#include "accounting/StatementDialog.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Statements.h"
#include "accounting/rpt損益表.h"
#include "accounting/rpt資產負債表.h"
#include "common/DatePanel.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include <QAction>
#include <QCheckBox>
#include <QFrame>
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

StatementDialog::StatementDialog(const QString& name, const QString& caption, bool incomeStatement)
    : QWidget(nullptr, Qt::Window), m_income(incomeStatement)
{
    // The default months are set from this callback and not here, because event() clears the
    // inputs when the window is first shown.
    m_activation = new FirstActivation(this, [this] { firstActivation(); });
    // The window deletes itself on closing, so it has to be created with new, and a pointer to it
    // is dead once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(name);
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* exit = toolbar->addAction(QStringLiteral("   離開   "));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開"));
    if (QWidget* w = toolbar->widgetForAction(exit)) w->setObjectName(QStringLiteral("exit"));
    QObject::connect(exit, &QAction::triggered, this, [this] { close(); });
    outer->addWidget(toolbar);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    auto* heading = new QLabel(QStringLiteral("條件設定"), frame);
    heading->setObjectName(QStringLiteral("Label21"));
    grid->addWidget(heading, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("年　　月:"), frame), 1, 0);
    auto* months = new QHBoxLayout;
    // Index 0 is the first month of the span and 1 the last; five characters hold YYYMM, as in
    // 11301.
    for (int i = 0; i < 2; ++i) {
        m_month[i] = new QLineEdit(frame);
        m_month[i]->setObjectName(i == 0 ? QStringLiteral("txt年月") : QStringLiteral("txt年月1"));
        m_month[i]->setMaxLength(5);
        m_month[i]->setMinimumWidth(90);
        InstallKeyFilter(m_month[i], 1);
        InstallSelectAllOnFocus(m_month[i]);
        if (i == 1) months->addWidget(new QLabel(QStringLiteral("～"), frame));
        months->addWidget(m_month[i]);
    }
    months->addStretch(1);
    grid->addLayout(months, 1, 1);
    // Row 2 of the grid stays free between the months and the options; the balance sheet dialog
    // puts its form choice there.
    m_options = new QHBoxLayout;
    grid->addLayout(m_options, 3, 1);
    grid->setRowStretch(4, 1);   // the rows stay together at the top of the frame
    m_choose = new QCheckBox(QStringLiteral("選項"), frame);
    m_choose->setObjectName(QStringLiteral("chk選"));
    m_spacing = new QCheckBox(QStringLiteral("縮小間距"), frame);
    m_spacing->setObjectName(QStringLiteral("chk間距"));
    m_spacing->setVisible(false);
    m_options->addWidget(m_choose);
    m_options->addWidget(m_spacing);
    // The boxes are looked up at each click, so one that a derived constructor adds later is shown
    // and hidden too without being registered. Hiding a box keeps its tick, and CreateLayout reads
    // the tick, so unticking this box does not undo an option already chosen.
    QObject::connect(m_choose, &QCheckBox::clicked, this, [this] {
        for (QCheckBox* b : findChildren<QCheckBox*>())
            if (b != m_choose) b->setVisible(m_choose->isChecked());
    });

    auto* buttons = new QVBoxLayout;
    auto button = [&](const char* objectName, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromUtf8(objectName));
        b->setAutoDefault(false);
        b->setMinimumHeight(34);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* print = button("ssc列印", QStringLiteral("列印"));
    QPushButton* preview = button("ssc預覽列印", QStringLiteral("預覽列印"));
    QPushButton* back = button("ssc回前畫面_列印", QStringLiteral("離　　開"));
    buttons->addStretch(1);
    // While a listing is made, what is pressed meanwhile prints or closes nothing.
    QObject::connect(print, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        CheckAndPrint(false);
    });
    QObject::connect(preview, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        CheckAndPrint(true);
    });
    QObject::connect(back, &QPushButton::clicked, this, [this] { close(); });
    auto* body = new QHBoxLayout;
    body->addWidget(frame, 1);
    body->addLayout(buttons);
    outer->addLayout(body, 1);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->addWidget(MakeDatePanel(status));
    outer->addWidget(status);
    resize(520, 260);
    // Esc closes; Enter in a month box moves on as Tab before the box sees it.
    new DialogKeys(this, [this](QWidget* target, QKeyEvent* k) {
        // Returning false leaves the key to its usual handling, so Enter is taken over in the two
        // month boxes alone.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (target != m_month[0] && target != m_month[1]))
            return false;
        FocusNextControl(this);
        return true;
    });
}

bool StatementDialog::event(QEvent* e)
{
    // Clearing is tied to the pending first activation: a later show, such as after minimising,
    // must not wipe the months the user has typed.
    if (e->type() == QEvent::Show && m_activation->pending()) {
        CenterForm(this);
        ClearFormInputs(*this);
    }
    return QWidget::event(e);
}

// With today as 1130512 the income statement starts as 11305 to 11305, this month alone, and the
// balance sheet as 11301 to 11305, from January on.
void StatementDialog::firstActivation()
{
    const QString today = TodayRocDate();
    m_month[0]->setText(m_income ? today.left(5) : today.left(3) + QStringLiteral("01"));
    m_month[1]->setText(today.left(5));
    m_month[0]->setFocus(Qt::OtherFocusReason);
    m_month[0]->selectAll();
}

void StatementDialog::CheckAndPrint(bool preview)
{
    // Both months are padded before either is checked.
    for (QLineEdit* m : m_month) ZeroPadControl(m, 5);
    // A month is checked as the first day of that month: 11313 becomes 1131301, and the result 9
    // refuses it. An empty box passes and goes on as an empty bound. The first refused box gets
    // the focus and ends the check, so one message appears at a time.
    for (QLineEdit* m : m_month) {
        const QString t = m->text().trimmed();
        if (!t.isEmpty() && CheckRocDate(t + QStringLiteral("01")) == 9) {
            msg::warning(QStringLiteral("「年月」輸入錯誤!"), msg::kError, this);
            m->setFocus(Qt::OtherFocusReason);
            m->selectAll();
            return;
        }
    }
    PrintStatement(preview);
}

void StatementDialog::PrintStatement(bool preview)
{
    const StatementPeriod period{m_month[0]->text().trimmed(), m_month[1]->text().trimmed()};
    try {
        QString uncounted;
        bool any = false;
        {
            // The busy pointer lasts only for this block, so it is gone before a message box
            // opens; both results are declared outside because they are used after it.
            BusyPointer busy;
            db::Connection& c = db::conn();
            uncounted = UncountedAccountsText(UncountedFixedAccounts(c, period));
            any = HasEntries(c, period);
            // This has to come before CreateLayout, since the layout's constructor takes the
            // company name from the login data for its heading.
            if (any) RefreshCompanyName(c);
        }
        // A fixed account whose entries no statement counts is named, whether or not anything prints.
        if (!uncounted.isEmpty()) msg::warning(uncounted, msg::kWarning, this);
        if (!any) {
            msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
            return;
        }
        // The layout is owned here and destroyed as soon as preview or print returns. Building it
        // inside the try block lets a failure in its constructor be reported like a printing
        // failure.
        std::unique_ptr<report::Layout> layout = CreateLayout(period);
        if (preview) layout->preview(this);
        else layout->print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}

// ---- 損益表 ----

frm損益表::frm損益表() : StatementDialog(QStringLiteral("frm損益表"), QStringLiteral("損益表"), true)
{
    // Hidden until the option box is ticked, but its state goes to the layout either way.
    m_negative = new QCheckBox(QStringLiteral("退回及折讓要負數顯示"), this);
    m_negative->setObjectName(QStringLiteral("chk折讓"));
    m_negative->setChecked(true);
    m_negative->setVisible(false);
    optionRow()->addWidget(m_negative);
    optionRow()->addStretch(1);
}

bool frm損益表::HasEntries(db::Connection& c, const StatementPeriod& p) const { return HasIncomeEntries(c, p); }

std::unique_ptr<report::Layout> frm損益表::CreateLayout(const StatementPeriod& p) const
{
    // The sign and the spacing are independent: both layouts receive the sign, and the spacing
    // only picks the class.
    const bool classSign = m_negative->isChecked();
    if (spacingBox()->isChecked()) return std::make_unique<rpt損益表1>(p, classSign);
    return std::make_unique<rpt損益表>(p, classSign);
}

// ---- 資產負債表 ----

frm資產負債表::frm資產負債表() : StatementDialog(QStringLiteral("frm資產負債表"), QStringLiteral("資產負債表"), false)
{
    optionRow()->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("報表格式:"), this));
    for (int i = 0; i < 2; ++i) {
        m_form[i] = new QRadioButton(i == 0 ? QStringLiteral("報告式") : QStringLiteral("帳戶式"), this);
        m_form[i]->setObjectName(QStringLiteral("sopt報表格式(%1)").arg(i));
        row->addWidget(m_form[i]);
        QObject::connect(m_form[i], &QRadioButton::clicked, this, [this, i] { ChooseForm(i); });
    }
    row->addStretch(1);
    // The base class keeps no pointer to its grid, so it is found by type; adding the row also
    // gives the parentless layout its owner.
    if (auto* grid = findChild<QGridLayout*>()) grid->addLayout(row, 2, 1);
    // Radio buttons with the same parent exclude each other, so one is ticked from here on and
    // CreateLayout needs to test only the first.
    m_form[0]->setChecked(true);
}

void frm資產負債表::ChooseForm(int i) { m_form[i]->setChecked(true); }
bool frm資產負債表::HasEntries(db::Connection& c, const StatementPeriod& p) const { return HasBalanceEntries(c, p); }

std::unique_ptr<report::Layout> frm資產負債表::CreateLayout(const StatementPeriod& p) const
{
    // Form and spacing give four layouts; the second form with the spacing box ticked, for
    // instance, gives rpt資產負債表_帳戶式1.
    const bool compact = spacingBox()->isChecked();
    if (m_form[0]->isChecked()) {
        if (compact) return std::make_unique<rpt資產負債表_報告式1>(p);
        return std::make_unique<rpt資產負債表_報告式>(p);
    }
    if (compact) return std::make_unique<rpt資產負債表_帳戶式1>(p);
    return std::make_unique<rpt資產負債表_帳戶式>(p);
}
