/*
 * Builds the condition window the ledger print dialogs derive from and carries a print from the
 * typed range to the layout. Its buttons go through CheckAndPrint, which checks the dates and
 * calls Print; Print takes the range once, lets the derived dialog rebuild its table, looks for
 * rows, refreshes the company name and calls Output. Derived dialogs supply the selection and the
 * layout, and may replace the other virtual steps. The account boxes exist only when the
 * constructor is asked for them, so code that reaches them has to allow for null.
 */
#include "accounting/LedgerPrintDialog.h"
#include "accounting/Accounts.h"
#include "accounting/LedgerFormat.h"
#include "common/DatePanel.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include "report/Report.h"
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

LedgerPrintDialog::LedgerPrintDialog(const QString& name, const QString& caption, bool accounts) : QWidget(nullptr, Qt::Window)
{
    m_activation = new FirstActivation(this, [this] { firstActivation(); });
    // Closing the window deletes it, so it has to be created with new, and no pointer to it may be
    // used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(name);
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* exit = m_toolbar->addAction(QStringLiteral("   離開   "));
    exit->setObjectName(QStringLiteral("exit"));
    if (QWidget* w = m_toolbar->widgetForAction(exit)) w->setObjectName(QStringLiteral("exit"));
    QObject::connect(exit, &QAction::triggered, this, [this] { close(); });
    outer->addWidget(m_toolbar);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    auto* heading = new QLabel(QStringLiteral("條件設定"), frame);
    heading->setObjectName(QStringLiteral("Label21"));
    grid->addWidget(heading, 0, 0, 1, 4);
    // Fills one grid row with a caption and two boxes joined by ～, and hands the boxes back
    // through the array.
    auto row = [&](int r, const QString& caption, QLineEdit** boxes, int maxLength) {
        grid->addWidget(new QLabel(caption, frame), r, 0);
        auto* line = new QHBoxLayout;
        for (int i = 0; i < 2; ++i) {
            boxes[i] = new QLineEdit(frame);
            boxes[i]->setMaxLength(maxLength);
            boxes[i]->setMinimumWidth(110);
            if (i == 1) line->addWidget(new QLabel(QStringLiteral("～"), frame));
            line->addWidget(boxes[i]);
        }
        line->addStretch(1);
        grid->addLayout(line, r, 1, 1, 3);
    };
    row(1, QStringLiteral("傳票日期:"), m_date, 7);
    for (int i = 0; i < 2; ++i) {
        m_date[i]->setObjectName(QStringLiteral("txt傳票日期(%1)").arg(i));
        InstallDateField(m_date[i], 7);
    }
    // Without the account range the account arrays stay null, which PrintRange and the key handler
    // test for.
    if (accounts) {
        grid->addWidget(new QLabel(QStringLiteral("科目代號:"), frame), 2, 0);
        for (int i = 0; i < 2; ++i) {
            auto* line = new QHBoxLayout;
            m_account[i] = new QLineEdit(frame);
            m_account[i]->setObjectName(QStringLiteral("txt科目代號(%1)").arg(i));
            m_account[i]->setMaxLength(10);
            m_account[i]->setMinimumWidth(110);
            InstallUpperCase(m_account[i]);
            InstallSelectAllOnFocus(m_account[i]);
            m_lookup[i] = new QPushButton(QStringLiteral("..."), frame);
            m_lookup[i]->setObjectName(QStringLiteral("scmd科目代號(%1)").arg(i));
            m_lookup[i]->setToolTip(QStringLiteral("科目視窗"));
            m_lookup[i]->setAutoDefault(false);
            // Without focus of its own the button is passed over by Tab, and a click on it does
            // not take the focus from the box being filled.
            m_lookup[i]->setFocusPolicy(Qt::NoFocus);
            m_label[i] = new QLabel(frame);
            m_label[i]->setObjectName(QStringLiteral("lbl科目(%1)").arg(i));
            m_label[i]->setMinimumWidth(160);
            line->addWidget(m_account[i]);
            line->addWidget(m_lookup[i]);
            line->addWidget(m_label[i], 1);
            grid->addWidget(new QLabel(i == 0 ? QStringLiteral("") : QStringLiteral("～"), frame), 2 + i, 0, Qt::AlignRight);
            grid->addLayout(line, 2 + i, 1, 1, 3);
            // A changed code drops the name beside it at once, so a name cannot stay next to a
            // code it does not belong to. Code that sets both must therefore set the code first
            // and the name after it.
            QObject::connect(m_account[i], &QLineEdit::textChanged, this, [this, i] { m_label[i]->clear(); });
            QObject::connect(m_lookup[i], &QPushButton::clicked, this, [this, i] { ChooseAccount(i); });
        }
    }
    // The frame's spare width after the boxes, not between a caption and its box.
    grid->setColumnStretch(3, 1);
    m_extra = new QVBoxLayout;
    // This column must exist before the first addButton call, which appends to it.
    m_buttons = new QVBoxLayout;
    m_print = addButton("ssc列印", QStringLiteral("列印"));
    m_preview = addButton("ssc預覽列印", QStringLiteral("預覽列印"));
    m_back = addButton("ssc回前畫面_列印", QStringLiteral("離　　開"));
    // While a listing is made, what is pressed meanwhile prints or closes nothing.
    QObject::connect(m_print, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        CheckAndPrint(false);
    });
    QObject::connect(m_preview, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        CheckAndPrint(true);
    });
    QObject::connect(m_back, &QPushButton::clicked, this, [this] { close(); });

    auto* left = new QVBoxLayout;
    left->addWidget(frame);
    left->addLayout(m_extra);
    left->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    auto* column = new QVBoxLayout;
    column->addLayout(m_buttons);
    column->addStretch(1);
    body->addLayout(column);
    outer->addLayout(body, 1);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    m_status->addWidget(new QLabel(QStringLiteral("系統日期"), m_status));
    auto* today = new QLabel(m_status);
    today->setObjectName(QStringLiteral("lbl系統日期"));
    KeepShowingToday(today);
    m_status->addWidget(today);
    outer->addWidget(m_status);
    resize(560, accounts ? 300 : 240);
    // Esc closes; Enter in a box moves on as Tab before the box sees it, after the account entry
    // in an account box.
    new DialogKeys(this, [this](QWidget* target, QKeyEvent* k) {
        // False leaves the key to its usual handling, so Enter on anything but these boxes is not
        // swallowed here.
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        bool box = false;
        for (int i = 0; i < 2; ++i) {
            if (target == m_date[i]) box = true;
            // The second test keeps a null target from matching an account box that was not
            // created.
            if (target == m_account[i] && m_account[i]) {
                box = true;
                EnterAccount(i);
            }
        }
        if (box) FocusNextControl(this);
        return box;
    });
}

QPushButton* LedgerPrintDialog::addButton(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    b->setMinimumHeight(34);
    m_buttons->addWidget(b);
    return b;
}

// On a show before the first activation the window is centred and its inputs are emptied. The
// proposed dates are set later, by firstActivation, so the clearing does not remove them; once the
// activation is no longer pending, showing the window again leaves the entries alone.
bool LedgerPrintDialog::event(QEvent* e)
{
    if (e->type() == QEvent::Show && m_activation->pending()) {
        CenterForm(this);
        ClearFormInputs(*this);
    }
    return QWidget::event(e);
}

void LedgerPrintDialog::firstActivation()
{
    BusyPointer busy;
    // The first five characters are the ROC year and month: on 1130615 the range starts at
    // 1130601.
    m_date[0]->setText(TodayRocDate().left(5) + QStringLiteral("01"));
    m_date[1]->setText(MonthEndRocDate());
    m_date[0]->setFocus(Qt::OtherFocusReason);
    m_date[0]->selectAll();
}

// Tries the typed text as an exact code and opens the lookup with it when no account comes back. A
// failed read is reported and then also leads to the lookup, because the list is still empty.
// Leaving the lookup without a choice blanks both the code and the name.
void LedgerPrintDialog::EnterAccount(int i)
{
    QStringList account;
    try {
        BusyPointer busy;
        if (const std::optional<AccountRecord> a = ReadAccount(db::conn(), m_account[i]->text())) account = {a->code, a->name};
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依會計科目取得科目名稱錯誤"), e, this);
    }
    if (account.isEmpty()) {
        if (const auto chosen = RunLookup(QStringLiteral("frm會計科目輔助視窗"), m_account[i]->text().trimmed(), this))
            account = {chosen->code(), chosen->name()};
        else account = {QString(), QString()};
    }
    // Code before name: a change of the code clears the label through textChanged.
    m_account[i]->setText(account.value(0));
    m_label[i]->setText(account.value(1));
}

// Opens the lookup with no search text, whatever the box holds. Unlike EnterAccount, cancelling
// keeps the present code and name.
void LedgerPrintDialog::ChooseAccount(int i)
{
    const auto chosen = RunLookup(QStringLiteral("frm會計科目輔助視窗"), QString(), this);
    if (!chosen) return;
    m_account[i]->setText(chosen->code());
    m_label[i]->setText(chosen->name());
    m_account[i]->setFocus(Qt::OtherFocusReason);
}

void LedgerPrintDialog::CheckAndPrint(bool preview)
{
    // The ledger code compares dates as text, so they need equal length: 990105 would sort after
    // 1000101, while 0990105 sorts before it. Both boxes are padded before either is checked.
    for (QLineEdit* d : m_date) ZeroPadControl(d, 7);
    for (QLineEdit* d : m_date) {
        if (CheckRocDate(d->text().trimmed()) == 9) {
            msg::warning(QStringLiteral("「傳票日期」日期輸入錯誤!"), msg::kError, this);
            d->setFocus(Qt::OtherFocusReason);
            d->selectAll();
            return;
        }
    }
    Print(preview);
}

// A missing account box counts as an empty one. MakeLedgerRange turns an empty upper account or
// end date into its end value, so a dialog without accounts covers the whole span.
LedgerRange LedgerPrintDialog::PrintRange() const
{
    return MakeLedgerRange(m_date[0]->text(), m_date[1]->text(), m_account[0] ? m_account[0]->text() : QString(),
                           m_account[1] ? m_account[1]->text() : QString());
}

void LedgerPrintDialog::RebuildWorkTable(db::Connection&, const LedgerRange&) {}

void LedgerPrintDialog::Print(bool preview, const QString& target)
{
    // Taken once, so the work table, the row check and the layout's request all use the same range
    // even if a box changes meanwhile.
    const LedgerRange r = PrintRange();
    try {
        BusyPointer busy;
        // Has to run before the row check, since a dialog's Selection may read the table rebuilt
        // here.
        RebuildWorkTable(db::conn(), r);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("處理資料錯誤"), e, this);
        return;
    }
    try {
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            if (!HasRows(c, Selection(r))) {
                // The normal pointer comes back before the message waits for an answer; on the
                // other path the block's end does the same before Output.
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            // Done before the layout is created, because AddLedgerHeading copies the company name
            // while the layout is being built.
            RefreshCompanyName(c);
        }
        Output(preview, target, LedgerPrintRequest(r));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}

// Makes a fresh layout for each run and destroys it on return. The target is ignored here, so a
// dialog with another destination has to override this.
void LedgerPrintDialog::Output(bool preview, const QString&, const PrintRequest& request)
{
    std::unique_ptr<report::Layout> layout = CreateLayout(request);
    if (preview) layout->preview(this);
    else layout->print(this);
}
