/*
 * Collects a sales date range, a salesman, a customer and a cost source, and prints or previews
 * the analysis for them. PrintOrPreview checks the dates, then print takes one request() snapshot
 * and uses it for the cost build, the reading and the report, so all three work on the same
 * conditions. With moving averages chosen, the costs have to be built before the rows are read.
 * The cost source outlives the window: it is loaded on first activation and saved in closeEvent.
 */
#include "analysis/frm業務客戶分析.h"
#include "analysis/AnalysisWindow.h"
#include "analysis/PurchaseCost.h"
#include "common/FirstActivation.h"
#include "common/PrintWindow.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

frm業務客戶分析::frm業務客戶分析(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Runs after construction, when the radio buttons and date boxes exist. The stored cost source
    // is loaded through the second radio button, the same one whose state closeEvent saves; the
    // two must stay paired.
    new FirstActivation(this, [this] {
        LoadCostSourceDefault(opt成本結轉[1]);
        txt日期_起->setText(TodayRocDate().left(5) + QStringLiteral("01"));
        txt日期_末->setText(MonthEndRocDate());
        txt日期_起->setFocus(Qt::OtherFocusReason);
        txt日期_起->selectAll();
    });
    const PrintWindow pw = BuildPrintWindow(*this, QStringLiteral("frm業務客戶分析"), QStringLiteral("業務客戶分析"),
                                            {{"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "離　　開"}});
    QGroupBox* frame = pw.frame;
    auto* grid = new QGridLayout(frame);
    AddDateRange(grid, 0, QStringLiteral("銷貨日期:"), txt日期_起, txt日期_末, 7);
    txt客戶代號 = AddLookupFilter(grid, 2, QStringLiteral("客戶名稱:"), QStringLiteral("txt客戶代號"), 20, QStringLiteral("scmd客戶代號"),
                                  QStringLiteral("客戶視窗"), QStringLiteral("frm客戶輔助視窗"));
    txt業務人員 = AddLookupFilter(grid, 1, QStringLiteral("業務人員:"), QStringLiteral("txt業務人員"), 10, QStringLiteral("scmd業務人員"),
                                  QStringLiteral("..."), QStringLiteral("frm人員輔助視窗"), txt客戶代號);
    // Built customer first (the salesman's lookup hands on to it); Tab runs salesman, then customer,
    // each box followed by its button.
    auto* salesmanButton = frame->findChild<QPushButton*>(QStringLiteral("scmd業務人員"));
    // Both buttons are found by the object names given to AddLookupFilter above, so a name changed
    // there must be changed here too.
    auto* customerButton = frame->findChild<QPushButton*>(QStringLiteral("scmd客戶代號"));
    // Each call places its second widget right after its first, so the calls form a chain and have
    // to run in this order.
    setTabOrder(txt日期_末, txt業務人員);
    setTabOrder(txt業務人員, salesmanButton);
    setTabOrder(salesmanButton, txt客戶代號);
    setTabOrder(txt客戶代號, customerButton);
    InstallUpperCase(txt客戶代號);
    schk選項 = new QCheckBox(QStringLiteral("選項:"), frame);
    schk選項->setObjectName(QStringLiteral("schk選項"));
    grid->addWidget(schk選項, 3, 0);
    pic選項 = new QWidget(frame);
    pic選項->setObjectName(QStringLiteral("pic選項"));
    auto* options = new QHBoxLayout(pic選項);
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(new QLabel(QStringLiteral("成本來源:"), pic選項));
    // The index carries meaning: request() reads button 0 as moving average and closeEvent saves
    // button 1, so the captions cannot be swapped on their own.
    const char* captions[2] = {"移動加權平均", "最後交易成本"};
    for (int i = 0; i < 2; ++i) {
        opt成本結轉[i] = new QRadioButton(QString::fromUtf8(captions[i]), pic選項);
        opt成本結轉[i]->setObjectName(QStringLiteral("opt成本結轉(%1)").arg(i));
        options->addWidget(opt成本結轉[i]);
    }
    // Gives the pair a definite choice before the stored one is loaded. Both buttons share a
    // parent, so checking one unchecks the other.
    opt成本結轉[0]->setChecked(true);
    grid->addWidget(pic選項, 3, 1, 1, 4);
    // Hiding affects the display only: request() reads the cost source whether or not 選項 is
    // ticked.
    pic選項->hide();
    connect(schk選項, &QCheckBox::toggled, pic選項, &QWidget::setVisible);
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintOrPreview(false); });
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintOrPreview(true); });
    FinishPrintWindow(*this, {500, 260});
}

void frm業務客戶分析::closeEvent(QCloseEvent* e)
{
    // Saved on every close event, even if nothing was printed, and while the radio buttons still
    // exist.
    SaveCostSourceDefault(opt成本結轉[1]->isChecked(), this);
    QWidget::closeEvent(e);
}

// An empty end date becomes 9999999, which sorts after any seven-digit date and so leaves the
// range open at the top. An empty start stays empty and sorts before them all. Salesman and
// customer are passed on trimmed, blank or not.
SalesmanCustomerRequest frm業務客戶分析::request() const
{
    SalesmanCustomerRequest r;
    r.dateFrom = txt日期_起->text().trimmed();
    r.dateTo = txt日期_末->text().trimmed();
    if (r.dateTo.isEmpty()) r.dateTo = QStringLiteral("9999999");
    r.salesman = txt業務人員->text().trimmed();
    r.customer = txt客戶代號->text().trimmed();
    r.movingAverage = opt成本結轉[0]->isChecked();
    return r;
}

void frm業務客戶分析::PrintOrPreview(bool preview)
{
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    const QString refused = QStringLiteral("「銷貨日期」日期輸入錯誤!");
    // A five-character month passes and is compared as text: a start takes in that month, an end leaves it out.
    if (!CheckDateRange(txt日期_起, txt日期_末, refused, this, 7, false, true)) return;
    print(preview);
}

void frm業務客戶分析::print(bool preview)
{
    const SalesmanCustomerRequest r = request();
    // The build is skipped for the last transaction cost, since && stops at the first false. When
    // it returns false nothing is read or printed, and no further message is given here.
    if (r.movingAverage && !BuildCostsForReport(CostFilterOf(r), BatchOrder::DateNumberAndPurchase, this)) return;
    try {
        SalesmanCustomerAnalysis analysis;
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            analysis = ReadSalesmanCustomerAnalysis(c, r);
            if (analysis.rows.empty()) {
                // Restored before the message, which would otherwise be shown with the busy
                // pointer still on.
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        // Built outside the block above, so the busy pointer is gone before a preview or printer
        // dialog can open.
        rpt業務客戶分析 report(r, analysis);
        if (preview) report.preview(this);
        else report.print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
