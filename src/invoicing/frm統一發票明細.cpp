#include "invoicing/frm統一發票明細.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "invoicing/PeriodRegister.h"
#include "invoicing/rpt統一發票明細.h"
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

frm統一發票明細::frm統一發票明細(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frm統一發票明細"));
    setWindowTitle(QStringLiteral("統一發票明細"));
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
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("發票月份:"), frame));
    txt發票月份 = new QLineEdit(frame);
    txt發票月份->setObjectName(QStringLiteral("txt發票月份"));
    txt發票月份->setMaxLength(7);
    InstallDateField(txt發票月份);
    row->addWidget(txt發票月份);
    row->addStretch(1);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::pair<const char*, const char*> names[] = {{"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "離　　開"}};
    for (const auto& [object, text] : names) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(object));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    body->addLayout(buttons);
    outer->addLayout(body);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->addWidget(new QLabel(TodayRocDateSlashed(), status));
    outer->addWidget(status);
    connect(findChild<QPushButton*>(QStringLiteral("ssc列印")), &QPushButton::clicked, this, [this] { PrintRegister(false); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), &QPushButton::clicked, this, [this] { PrintRegister(true); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印")), &QPushButton::clicked, this, [this] { close(); });
    connect(exit, &QAction::triggered, this, [this] { close(); });
    resize(420, 180);
    new DialogKeys(this);
    ClearFormInputs(*this);
    CenterForm(this);
    txt發票月份->setText(CurrentInvoicePeriod());
}

void frm統一發票明細::PrintRegister(bool preview)
{
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    ZeroPadControl(txt發票月份, 0);
    const QString period = txt發票月份->text().trimmed();
    std::vector<RangeUsage> ranges;
    try {
        BusyPointer busy;
        ranges = FillPeriodRegister(db::conn(), period);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("查詢錯誤"), e, this);
        return;
    }
    if (ranges.empty()) {
        msg::info(QStringLiteral("查無任何符合資料!"), msg::kInfo, this);
        return;
    }
    try {
        report::Array2D rows;
        RegisterCompany company;
        {
            BusyPointer busy;
            company = ReadRegisterCompany(db::conn());
            rows = ReadPeriodRegister(db::conn(), period);
        }
        if (rows.front().empty()) {
            msg::show(QStringLiteral("查無任何符合資料!"), QStringLiteral("注意"), msg::Icon::None, msg::Buttons::Ok, msg::Answer::Ok, this);
            return;
        }
        rpt統一發票明細 report(company, ranges);
        report.取得欲列印陣列資料(rows);
        if (preview) report.preview(this);
        else report.print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("錯誤"), e, this);
    }
}
