/*
 * Builds the window that asks for the dates and filters of the lent and borrowed balance listing,
 * then prints or previews it. The constructor only lays out and connects the controls; the default
 * dates and the warehouse names arrive with the first activation, after the first show has cleared
 * the inputs. PrintBalanceListing reads the boxes into one filter, uses it to see whether there is
 * any row at all, and hands the same filter to the report. Failures in reading the warehouses or
 * in printing end in a message, and the window stays open.
 */
#include "stock/frm借出借入餘額表.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "stock/PeerLending.h"
#include "stock/rpt借出借入餘額表.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The parent owns the box. Entering it selects its text, so typing replaces the old value.
QLineEdit* balanceBox(QWidget* parent, const char* name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setMaxLength(maxLength);
    InstallSelectAllOnFocus(box);
    return box;
}

QPushButton* balanceButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

frm借出借入餘額表::frm借出借入餘額表() : QWidget(nullptr, Qt::Window)
{
    // event() asks this object whether the first activation is still to come, so it must exist
    // before the window is shown.
    m_activation = new FirstActivation(this, [this] { firstActivation(); });
    // Without a parent, closing is what frees the window. It therefore has to be created with new,
    // and a pointer to it must not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frm借出借入餘額表"));
    setWindowTitle(QStringLiteral("借出借入餘額表"));
    auto* outer = new QVBoxLayout(this);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* exit = m_toolbar->addAction(QStringLiteral("離開"));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開(ESC)"));
    // The toolbar makes its own button for the action; giving it the same object name lets either
    // be found by that name.
    if (QWidget* w = m_toolbar->widgetForAction(exit)) w->setObjectName(QStringLiteral("exit"));
    QObject::connect(exit, &QAction::triggered, this, [this] { close(); });
    outer->addWidget(m_toolbar);

    m_dateFrom = balanceBox(this, "txt日期_起", 7);
    m_dateTo = balanceBox(this, "txt日期_末", 7);
    for (QLineEdit* d : {m_dateFrom, m_dateTo}) InstallDateField(d, 7);
    m_product = balanceBox(this, "txt產品代號", 19);
    m_productName = balanceBox(this, "txt產品名稱", 40);
    m_peer = balanceBox(this, "txt廠商代號", 20);
    InstallUpperCase(m_peer);
    m_warehouse = new QComboBox(this);
    m_warehouse->setObjectName(QStringLiteral("cbo倉別"));
    m_productButton = balanceButton(this, "scmd產品代號", QStringLiteral("..."));
    m_peerButton = balanceButton(this, "scmd廠商代號", QStringLiteral("..."));

    // Captions stand in column 0, inputs in column 1 and the lookup buttons in column 2; only the
    // inputs take up extra width.
    auto* grid = new QGridLayout;
    auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    grid->addWidget(label(QStringLiteral("日　　期:")), 0, 0);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_dateFrom);
    dates->addWidget(new QLabel(QStringLiteral("～"), this));
    dates->addWidget(m_dateTo);
    dates->addStretch(1);
    grid->addLayout(dates, 0, 1);
    grid->addWidget(label(QStringLiteral("紙品代號:")), 1, 0);
    grid->addWidget(m_product, 1, 1);
    grid->addWidget(m_productButton, 1, 2);
    grid->addWidget(label(QStringLiteral("紙品名稱:")), 2, 0);
    grid->addWidget(m_productName, 2, 1);
    grid->addWidget(label(QStringLiteral("同業名稱:")), 3, 0);
    grid->addWidget(m_peer, 3, 1);
    grid->addWidget(m_peerButton, 3, 2);
    grid->addWidget(label(QStringLiteral("倉　　別:")), 4, 0);
    grid->addWidget(m_warehouse, 4, 1);
    grid->setColumnStretch(1, 1);

    m_print = balanceButton(this, "ssc列印", QStringLiteral("列印"));
    m_preview = balanceButton(this, "ssc預覽列印", QStringLiteral("預覽列印"));
    m_back = balanceButton(this, "ssc回前畫面_列印", QStringLiteral("回前畫面"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_print, m_preview, m_back}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(grid, 1);
    body->addLayout(buttons);
    outer->addLayout(body);
    outer->addStretch(1);

    // While the balances are listed, what is pressed meanwhile prints or closes nothing.
    QObject::connect(m_print, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintBalanceListing(false);
    });
    QObject::connect(m_preview, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintBalanceListing(true);
    });
    QObject::connect(m_back, &QPushButton::clicked, this, [this] { close(); });
    QObject::connect(m_productButton, &QPushButton::clicked, this, [this] { chooseProduct(); });
    QObject::connect(m_peerButton, &QPushButton::clicked, this, [this] { choosePeer(); });
    // Enter in a box moves on as Tab before the box sees it; Esc closes.
    const QList<QWidget*> boxes{m_dateFrom, m_dateTo, m_product, m_productName, m_peer, m_warehouse};
    // The list of boxes is copied into the handler, which goes on running after the constructor's
    // local is gone.
    new DialogKeys(this, [this, boxes](QWidget* target, QKeyEvent* k) {
        // False leaves the key to its usual handling, so Enter on a button or on any control
        // outside the list does not move the focus here.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || !boxes.contains(target)) return false;
        FocusNextControl(this);
        return true;
    });
    resize(620, 300);
}

// Only a show before the first activation centres and clears. A later show keeps the position and
// what was typed, and the clearing must not come after firstActivation, whose default dates it
// would wipe out.
bool frm借出借入餘額表::event(QEvent* e)
{
    if (e->type() == QEvent::Show && m_activation->pending()) {
        CenterForm(this);
        ClearFormInputs(*this);
    }
    return QWidget::event(e);
}

void frm借出借入餘額表::firstActivation()
{
    BusyPointer busy;
    // The first five digits of a ROC date are year and month: 1130517 gives 11305, and with "01"
    // added the first of that month, 1130501.
    m_dateFrom->setText(TodayRocDate().left(5) + QStringLiteral("01"));
    m_dateTo->setText(MonthEndRocDate());
    m_warehouse->clear();
    try {
        // The blank entry stands for all warehouses. It is added before the names are read, so if
        // the reading fails the list still has an entry for index 0 and the window remains usable.
        m_warehouse->addItem(QString());
        m_warehouse->addItems(ReadWarehouseNames(db::conn()));
    } catch (const std::exception& e) {
        // The normal pointer is put back first; otherwise the wait pointer would stay while the
        // message waits for an answer.
        busy.restore();
        msg::reportError(QStringLiteral("依類別取得片語資料錯誤"), e, this);
    }
    m_warehouse->setCurrentIndex(0);
    m_product->setFocus(Qt::OtherFocusReason);
    m_product->selectAll();
}

// A choice fills both boxes, so the listing is then narrowed by the code and the name together. A
// cancelled lookup leaves both as they were, but the focus moves on to the name either way.
void frm借出借入餘額表::chooseProduct()
{
    if (const auto chosen = RunLookup(QStringLiteral("frm紙品輔助視窗1"), m_product->text().trimmed(), this)) {
        m_product->setText(chosen->code());
        m_productName->setText(chosen->text(2));
    }
    m_productName->setFocus(Qt::OtherFocusReason);
}

// The box receives the peer's name, not its code, and that text becomes peerPart of the filter.
// When nothing is chosen, neither the text nor the focus is touched.
void frm借出借入餘額表::choosePeer()
{
    const auto chosen = RunLookup(QStringLiteral("frm廠商輔助視窗"), m_peer->text().trimmed(), this);
    if (!chosen) return;
    m_peer->setText(chosen->name());
    m_peer->setFocus(Qt::OtherFocusReason);
}

void frm借出借入餘額表::PrintBalanceListing(bool preview)
{
    // Both dates are padded before either is checked.
    for (QLineEdit* d : {m_dateFrom, m_dateTo}) ZeroPadControl(d, 7);
    // Only the result 9 refuses a date. The first box refused gets the focus with its text
    // selected, and nothing is read or printed.
    for (QLineEdit* d : {m_dateFrom, m_dateTo}) {
        if (CheckRocDate(d->text().trimmed()) == 9) {
            msg::warning(QStringLiteral("「日期」日期輸入錯誤!"), msg::kError, this);
            d->setFocus(Qt::OtherFocusReason);
            d->selectAll();
            return;
        }
    }
    PeerBalanceFilter f;
    f.dateFrom = m_dateFrom->text().trimmed();
    f.dateTo = m_dateTo->text().trimmed();
    // No seven-digit date is greater than 9999999, so an empty end date leaves the range open.
    if (f.dateTo.isEmpty()) f.dateTo = QStringLiteral("9999999");
    f.productPart = m_product->text().trimmed();
    f.namePart = m_productName->text().trimmed();
    f.peerPart = m_peer->text().trimmed();
    f.warehouse = m_warehouse->currentText().trimmed();
    try {
        {
            // The inner block ends the wait pointer before the report opens, so that it does not
            // last through a preview or the printing.
            BusyPointer busy;
            db::Connection& c = db::conn();
            const PeerStatement st = PeerBalanceStatement(f);
            // One row is enough to know there is something to print. The limit is appended to the
            // finished text, so PeerBalanceStatement must not end in a LIMIT or a semicolon of its
            // own.
            if (c.query(st.sql + QStringLiteral(" LIMIT 1"), st.params).empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        // The report is a local object, so preview and print must be done with it by the time they
        // return.
        rpt借出借入餘額表 report(f);
        if (preview) report.preview(this);
        else report.print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
