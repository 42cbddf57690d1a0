#include "analysis/frm長時未交易客戶.h"
#include "analysis/rpt長時未交易客戶.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

frm長時未交易客戶::frm長時未交易客戶(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frm長時未交易客戶"));
    setWindowTitle(QStringLiteral("長時未交易客戶"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* exit = toolbar->addAction(QStringLiteral("離開"));
    exit->setObjectName(QStringLiteral("exit"));
    if (QWidget* w = toolbar->widgetForAction(exit)) w->setObjectName(QStringLiteral("exit"));
    outer->addWidget(toolbar);
    auto* frame = new QGroupBox(QStringLiteral("條件設定"), this);
    frame->setObjectName(QStringLiteral("frame條件設定"));
    auto* grid = new QGridLayout(frame);
    txt客戶代號 = new QLineEdit(frame);
    txt客戶代號->setObjectName(QStringLiteral("txt客戶代號"));
    txt客戶代號->setMaxLength(10);
    InstallUpperCase(txt客戶代號);
    InstallSelectAllOnFocus(txt客戶代號);
    auto* lookup = new QPushButton(QStringLiteral("..."), frame);
    lookup->setObjectName(QStringLiteral("scmd客戶代號"));
    lookup->setAutoDefault(false);
    txt未交易天數 = new QLineEdit(frame);
    txt未交易天數->setObjectName(QStringLiteral("txt未交易天數"));
    txt未交易天數->setMaxLength(5);
    InstallKeyFilter(txt未交易天數, 1);
    InstallSelectAllOnFocus(txt未交易天數);
    grid->addWidget(new QLabel(QStringLiteral("客戶名稱:"), frame), 0, 0);
    grid->addWidget(txt客戶代號, 0, 1);
    grid->addWidget(lookup, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("未交易天數:"), frame), 1, 0);
    grid->addWidget(txt未交易天數, 1, 1);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::pair<const char*, const char*> names[] = {{"ssc預覽列印", "預覽列印"}, {"ssc列印", "列印"}, {"ssc回前畫面_列印", "離　　開"}};
    for (const auto& [object, text] : names) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(object));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    body->addLayout(buttons);
    body->addStretch(1);
    outer->addLayout(body);
    connect(lookup, &QPushButton::clicked, this, [this] {
        if (const auto chosen = RunLookup(QStringLiteral("frm客戶輔助視窗"), txt客戶代號->text().trimmed(), this)) {
            txt客戶代號->setText(chosen->text(1));
            txt未交易天數->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), &QPushButton::clicked, this, [this] { PrintInactiveCustomers(true); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc列印")), &QPushButton::clicked, this, [this] { PrintInactiveCustomers(false); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印")), &QPushButton::clicked, this, [this] { close(); });
    connect(exit, &QAction::triggered, this, [this] { close(); });
    resize(420, 200);
    new DialogKeys(this);
    ClearFormInputs(*this);
    CenterForm(this);
}

bool frm長時未交易客戶::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && m_firstActivation) {
        m_firstActivation = false;
        txt未交易天數->setText(QStringLiteral("90"));
    }
    return QWidget::event(e);
}

void frm長時未交易客戶::PrintInactiveCustomers(bool preview)
{
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    const InactiveCustomersRequest r{txt客戶代號->text().trimmed(), txt未交易天數->text().trimmed()};
    try {
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            const InactiveCustomersStatement st = InactiveCustomersStatementOf(r);
            if (c.query(st.sql + QStringLiteral(" LIMIT 1"), st.params).empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        rpt長時未交易客戶 report(r);
        if (preview) report.preview(this);
        else report.print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
