/*
 * Lets the user enter an invoice period and print or preview its register. Both buttons lead to
 * the same method, which fills the register for the period, reads it back as an array and hands
 * that array to the report, along with the company's details and the usage figures the fill
 * returned. The fill has to come before the read, and the run ends with a message when either of
 * them yields nothing.
 */
#include "invoicing/frm統一發票明細.h"
#include "common/DatePanel.h"
#include "common/PrintWindow.h"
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
    const PrintWindow pw = BuildPrintWindow(*this, QStringLiteral("frm統一發票明細"), QStringLiteral("統一發票明細"),
                                            {{"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "離　　開"}});
    QGroupBox* frame = pw.frame;
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("發票月份:"), frame));
    txt發票月份 = new QLineEdit(frame);
    txt發票月份->setObjectName(QStringLiteral("txt發票月份"));
    txt發票月份->setMaxLength(7);
    InstallDateField(txt發票月份);
    row->addWidget(txt發票月份);
    row->addStretch(1);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    auto* today = new QLabel(status);
    today->setObjectName(QStringLiteral("lbl系統日期"));
    KeepShowingToday(today);
    status->addWidget(today);
    layout()->addWidget(status);
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintRegister(false); });
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintRegister(true); });
    FinishPrintWindow(*this, {420, 180});
    txt發票月份->setText(CurrentInvoicePeriod());
}

void frm統一發票明細::PrintRegister(bool preview)
{
    // A click that arrives while this window is still busy with a run is dropped instead of
    // starting a second fill.
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    ZeroPadControl(txt發票月份, 0);
    const QString period = txt發票月份->text().trimmed();
    std::vector<RangeUsage> ranges;
    try {
        // The pointer object lives inside the try block, so on an exception it is destroyed before
        // the handler opens its message.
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
        // The array is held column first: the front element is the first column, and if that is
        // empty there are no rows.
        if (rows.front().empty()) {
            msg::show(QStringLiteral("查無任何符合資料!"), QStringLiteral("注意"), msg::Icon::None, msg::Buttons::Ok, msg::Answer::Ok, this);
            return;
        }
        rpt統一發票明細 report(company, ranges);
        // The rows must be handed over before preview or print, because the layout takes its lines
        // from them.
        report.取得欲列印陣列資料(rows);
        if (preview) report.preview(this);
        else report.print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("錯誤"), e, this);
    }
}
