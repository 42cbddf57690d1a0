#include "stock/frm寄庫異動明細.h"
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
#include "stock/ConsignmentItems.h"
#include "stock/ConsignmentMovement.h"
#include "stock/rpt寄庫異動明細.h"
#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QLineEdit* movementBox(QWidget* parent, const char* name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setMaxLength(maxLength);
    InstallSelectAllOnFocus(box);
    return box;
}

QPushButton* movementButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

frm寄庫異動明細::frm寄庫異動明細() : QWidget(nullptr, Qt::Window)
{
    m_activation = new FirstActivation(this, [this] {
        m_dateFrom->setText(TodayRocDate().left(5) + QStringLiteral("01"));
        m_dateTo->setText(MonthEndRocDate());
        m_product->setFocus(Qt::OtherFocusReason);
        m_product->selectAll();
    });
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frm寄庫異動明細"));
    setWindowTitle(QStringLiteral("寄庫異動明細"));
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

    m_product = movementBox(this, "txt產品代號", 19);
    m_productName = movementBox(this, "txt產品名稱", 40);
    m_dateFrom = movementBox(this, "txt日期_起", 7);
    m_dateTo = movementBox(this, "txt日期_末", 7);
    for (QLineEdit* d : {m_dateFrom, m_dateTo}) InstallDateField(d, 7);
    m_customer = movementBox(this, "txt客戶代號", 20);
    InstallUpperCase(m_customer);
    auto* productButton = movementButton(this, "scmd產品代號", QStringLiteral("..."));
    auto* customerButton = movementButton(this, "scmd客戶代號", QStringLiteral("..."));
    m_skipZero = new QCheckBox(QStringLiteral("不印未異動庫存=0"), this);
    m_skipZero->setObjectName(QStringLiteral("chk不印未異動庫存為零"));

    auto* grid = new QGridLayout;
    auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    grid->addWidget(new QLabel(QStringLiteral("條件設定"), this), 0, 0, 1, 3);
    grid->addWidget(label(QStringLiteral("紙品代號:")), 1, 0);
    grid->addWidget(m_product, 1, 1);
    grid->addWidget(productButton, 1, 2);
    grid->addWidget(label(QStringLiteral("紙品名稱:")), 2, 0);
    grid->addWidget(m_productName, 2, 1);
    grid->addWidget(label(QStringLiteral("日　　期:")), 3, 0);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_dateFrom);
    dates->addWidget(new QLabel(QStringLiteral("～"), this));
    dates->addWidget(m_dateTo);
    dates->addStretch(1);
    grid->addLayout(dates, 3, 1);
    grid->addWidget(label(QStringLiteral("客　　戶:")), 4, 0);
    grid->addWidget(m_customer, 4, 1);
    grid->addWidget(customerButton, 4, 2);
    grid->addWidget(m_skipZero, 5, 1);
    grid->setColumnStretch(1, 1);

    auto* print = movementButton(this, "ssc列印", QStringLiteral("列印"));
    auto* preview = movementButton(this, "ssc預覽列印", QStringLiteral("預覽列印"));
    auto* back = movementButton(this, "ssc回前畫面_列印", QStringLiteral("離　　開"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {print, preview, back}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(grid, 1);
    body->addLayout(buttons);
    outer->addLayout(body);
    outer->addStretch(1);

    // While a listing is made, what is pressed meanwhile prints or closes nothing.
    QObject::connect(print, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintMovementReport(false);
    });
    QObject::connect(preview, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintMovementReport(true);
    });
    QObject::connect(back, &QPushButton::clicked, this, [this] { close(); });
    QObject::connect(productButton, &QPushButton::clicked, this, [this] {
        if (const auto chosen = RunLookup(QStringLiteral("frm紙品輔助視窗_寄庫"), m_product->text().trimmed(), this)) {
            m_product->setText(chosen->code());
            m_productName->setText(chosen->name());
        }
        m_productName->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(customerButton, &QPushButton::clicked, this, [this] {
        const auto chosen = RunLookup(QStringLiteral("frm客戶輔助視窗"), m_customer->text().trimmed(), this);
        if (!chosen) return;
        m_customer->setText(chosen->name());
        m_customer->setFocus(Qt::OtherFocusReason);
    });
    const QList<QWidget*> boxes{m_product, m_productName, m_dateFrom, m_dateTo, m_customer, m_skipZero};
    new DialogKeys(this, [this, boxes](QWidget* target, QKeyEvent* k) {
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || !boxes.contains(target)) return false;
        FocusNextControl(this);
        return true;
    });
    resize(620, 300);
}

bool frm寄庫異動明細::event(QEvent* e)
{
    if (e->type() == QEvent::Show && m_activation->pending()) {
        CenterForm(this);
        ClearFormInputs(*this);
    }
    return QWidget::event(e);
}

void frm寄庫異動明細::PrintMovementReport(bool preview)
{
    // Both dates are padded before either is checked.
    for (QLineEdit* d : {m_dateFrom, m_dateTo}) ZeroPadControl(d, 7);
    for (QLineEdit* d : {m_dateFrom, m_dateTo}) {
        if (CheckRocDate(d->text().trimmed()) == 9) {
            msg::warning(QStringLiteral("「日期」日期輸入錯誤!"), msg::kError, this);
            d->setFocus(Qt::OtherFocusReason);
            d->selectAll();
            return;
        }
    }
    ConsignmentMovementFilter f;
    f.dateFrom = m_dateFrom->text().trimmed();
    f.dateTo = m_dateTo->text().trimmed();
    f.product = m_product->text().trimmed();
    f.productName = m_productName->text().trimmed();
    f.customer = m_customer->text().trimmed();
    f.skipZeroOpening = m_skipZero->isChecked();
    try {
        BusyPointer busy;
        RepairConsignmentBalances(db::conn());
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("處理資料錯誤"), e, this);
    }
    try {
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            const ConsignmentMovementStatement st = ConsignmentMovementRows(f);
            if (c.query(st.sql + QStringLiteral(" LIMIT 1"), st.params).empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        rpt寄庫異動明細 report(f);
        if (preview) report.preview(this);
        else report.print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
