/*
 * Builds the common window of the listing dialogs and carries a print run from button to paper.
 * The base constructor makes the frame and wires the buttons; a derived constructor then adds its
 * boxes to the condition grid, and its defaults are set at the first activation. A click on a
 * print button reaches the derived print(), which can hand a row test and a layout factory to
 * runReport. The payables dialog adds a month range and a vendor box, whose values are read
 * through filter().
 */
#include "finance/ListingDialog.h"
#include "common/DatePanel.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "db/Database.h"
#include "finance/PayableListings.h"
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

ListingDialog::ListingDialog(const QString& name, const QString& caption, DialogKeys::Handler keys)
    : QWidget(nullptr, Qt::Window)
{
    // The callback reaches a pure virtual method, so it must not run before the derived
    // constructor has finished and the boxes it fills exist. It is therefore tied to the window's
    // activation and not called here.
    m_activation = new FirstActivation(this, [this] { firstActivation(); });
    // The window deletes itself when closed, so it has to be created with new and no pointer to it
    // may be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(name);
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    QAction* exit = toolbar->addAction(QStringLiteral("   離開   "));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開(ESC)"));
    connect(exit, &QAction::triggered, this, [this] { close(); });
    outer->addWidget(toolbar);
    auto* panel = new QGroupBox(QStringLiteral("條件設定"), this);
    m_conditions = new QGridLayout(panel);
    m_conditions->setColumnStretch(1, 1);
    auto* buttons = new QVBoxLayout;
    const std::pair<const char*, const char*> captions[] = {
        {"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "離　　開"}};
    // The object names set here are the keys by which the connections below and previewFirstAfter
    // find the buttons. A name changed in one place makes findChild return null in the others.
    for (const auto& [button, text] : captions) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(button));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(panel, 1);
    body->addLayout(buttons);
    outer->addLayout(body);
    outer->addStretch(1);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    m_today = new QLabel(this);
    m_today->setObjectName(QStringLiteral("lbl系統日期"));
    status->addWidget(m_today);
    KeepShowingToday(m_today);
    outer->addWidget(status);
    const auto button = [this](const char* n) { return findChild<QPushButton*>(QString::fromUtf8(n)); };
    // While a listing is made, what is pressed meanwhile prints or closes nothing.
    connect(button("ssc列印"), &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        print(false);
    });
    connect(button("ssc預覽列印"), &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        print(true);
    });
    connect(button("ssc回前畫面_列印"), &QPushButton::clicked, this, [this] { close(); });
    if (keys) new DialogKeys(this, std::move(keys));
    else new DialogKeys(this);
    resize(560, 240);
}

QLineEdit* ListingDialog::addBox(const char* name, int maxLength, bool upper, int dateWidth)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromUtf8(name));
    box->setMaxLength(maxLength);
    // A box gets either the date behaviour or select-all on focus, not both; maxLength is set
    // separately and still limits what can be typed into a date box.
    if (dateWidth > 0) InstallDateField(box, dateWidth);
    else InstallSelectAllOnFocus(box);
    if (upper) InstallUpperCase(box);
    return box;
}

QPushButton* ListingDialog::addButton(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    b->setFixedWidth(32);
    return b;
}

void ListingDialog::addRange(int row, QLineEdit* from, QLineEdit* to)
{
    auto* line = new QHBoxLayout;
    line->addWidget(from);
    line->addWidget(new QLabel(QStringLiteral("～"), this));
    line->addWidget(to);
    line->addStretch(1);
    m_conditions->addLayout(line, row, 1);
}

void ListingDialog::addPartyBox(int row, QLineEdit* box, const char* button, const QString& lookup)
{
    QPushButton* b = addButton(button, QStringLiteral("..."));
    auto* line = new QHBoxLayout;
    line->addWidget(box, 1);
    line->addWidget(b);
    m_conditions->addLayout(line, row, 1);
    // The lambda outlives this call, so it holds the box pointer and a copy of the lookup name.
    // When the lookup returns no choice, the typed text and the focus stay as they are.
    connect(b, &QPushButton::clicked, this, [this, box, lookup] {
        if (const auto chosen = RunLookup(lookup, box->text().trimmed(), this)) {
            box->setText(chosen->name().trimmed());
            box->setFocus(Qt::OtherFocusReason);
        }
    });
}

QWidget* ListingDialog::previewFirstAfter(QWidget* after)
{
    // Each goes right after `after`, last one first: moving a widget after the chain's last one
    // leaves the chain as it was.
    QWidget* last = nullptr;
    // With A as `after`, the chain grows from A, 離開 to A, 列印, 離開 and then A, 預覽列印, 列印, 離開. The
    // first button handled thus ends up last and is the one returned, ready for the caller to
    // continue the chain from.
    for (const char* name : {"ssc回前畫面_列印", "ssc列印", "ssc預覽列印"}) {
        QWidget* button = findChild<QPushButton*>(QString::fromUtf8(name));
        setTabOrder(after, button);
        if (!last) last = button;
    }
    return last;
}

bool ListingDialog::checkRange(QLineEdit* from, QLineEdit* to, int width, const QString& message)
{
    // Both boxes are padded before either is tested, so the second is in its full form even when
    // the first one fails.
    ZeroPadControl(from, width);
    ZeroPadControl(to, width);
    for (QLineEdit* box : {from, to}) {
        // Result 9 alone stops the run here, whereas CheckDateBox accepts nothing but 0. A month
        // of five digits is passed as it stands, without a day added.
        if (CheckRocDate(box->text().trimmed()) == 9) {
            msg::warning(message, msg::kError, this);
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            return false;
        }
    }
    return true;
}

void ListingDialog::runReport(bool preview, const std::function<bool(db::Connection&)>& hasRows,
                              const std::function<std::unique_ptr<report::Layout>()>& make)
{
    try {
        {
            // The busy pointer covers just the database work: this block ends before the layout is
            // made and shown, and restore() brings the normal pointer back before the message
            // opens.
            BusyPointer busy;
            db::Connection& c = db::conn();
            if (!hasRows(c)) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            // This must come before make(): the layouts copy the company name into their heading
            // while they are being constructed.
            RefreshCompanyName(c);
        }
        const std::unique_ptr<report::Layout> report = make();
        if (!report) return;
        // The layout is owned by this function and destroyed when the block is left, so nothing
        // may keep a pointer to it after preview or print returns.
        if (preview) report->preview(this);
        else report->print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}

bool ListingDialog::event(QEvent* e)
{
    // Centring is limited to a show that comes before the first activation, so a window hidden and
    // shown again later stays where the user moved it.
    if (e->type() == QEvent::Show && m_activation->pending()) {
        CenterForm(this);
    }
    return QWidget::event(e);
}

PayablesDialog::PayablesDialog(const QString& name, const QString& caption) : ListingDialog(name, caption)
{
    txt年月_起 = addBox("txt年月_起", 5, false, 7);
    txt年月_末 = addBox("txt年月_末", 5, false, 7);
    txt廠商代號 = addBox("txt廠商代號", 20, true);
    conditions()->addWidget(new QLabel(QStringLiteral("付款年月:"), this), 0, 0);
    addRange(0, txt年月_起, txt年月_末);
    conditions()->addWidget(new QLabel(QStringLiteral("廠商名稱:"), this), 1, 0);
    addPartyBox(1, txt廠商代號, "scmd廠商代號", QStringLiteral("frm廠商輔助視窗_有帳"));
    setTabOrder(txt年月_起, txt年月_末);
    setTabOrder(txt年月_末, txt廠商代號);
}

PayablesFilter PayablesDialog::filter() const
{
    // The texts are trimmed but not checked, so checkMonths should have passed before the filter
    // is used for a query.
    return {txt年月_起->text().trimmed(), txt年月_末->text().trimmed(), txt廠商代號->text().trimmed()};
}

void PayablesDialog::firstActivation()
{
    // The first five digits of a date are its year and month: 1130105 gives 11301.
    txt年月_起->setText(TodayRocDate().left(5));
    txt年月_末->setText(txt年月_起->text());
    txt廠商代號->clear();
    txt年月_起->setFocus(Qt::OtherFocusReason);
    txt年月_起->selectAll();
}

bool PayablesDialog::checkMonths()
{
    return checkRange(txt年月_起, txt年月_末, 5, QStringLiteral("「付款年月」輸入錯誤!"));
}
