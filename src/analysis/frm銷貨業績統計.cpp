/*
 * Prints or previews a cost and margin analysis of sales, laid out by date, salesman or customer.
 * The constructor assembles the filters and the cost options; the first activation fills the
 * categories, the stored cost source and the month. A print checks the dates, takes a request,
 * builds moving-average costs if that source is chosen, and then tests and prints the statement.
 * Closing the window stores the cost source for the next opening, so that choice outlives the
 * window while the other filters start afresh.
 */
#include "analysis/frm銷貨業績統計.h"
#include "analysis/AnalysisWindow.h"
#include "analysis/rpt銷貨業績統計.h"
#include "analysis/PurchaseCost.h"
#include "common/EditableCombo.h"
#include "common/FirstActivation.h"
#include "common/MessageConvention.h"
#include "common/PrintWindow.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frm銷貨業績統計::frm銷貨業績統計(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Deferred because the combo box, the cost options and the date boxes do not exist yet;
    // indexing opt成本結轉 now would read an empty vector.
    new FirstActivation(this, [this] {
        FillCategoryList(cbo類別);
        LoadCostSourceDefault(opt成本結轉[1]);
        PresetCurrentMonth(txt日期_起, txt日期_末);
    });
    const PrintWindow pw = BuildPrintWindow(*this, QStringLiteral("frm銷貨業績統計"), QStringLiteral("成本分析(含異常)"),
                                            {{"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "離　　開"}});
    QGroupBox* frame = pw.frame;
    auto* grid = new QGridLayout(frame);
    AddDateRange(grid, 0, QStringLiteral("銷貨日期:"), txt日期_起, txt日期_末, 7);
    grid->addWidget(new QLabel(QStringLiteral("毛利:"), frame), 1, 0);
    txt百分比 = new QLineEdit(frame);
    txt百分比->setObjectName(QStringLiteral("txt百分比"));
    txt百分比->setMaxLength(10);
    InstallKeyFilter(txt百分比, 3);
    InstallSelectAllOnFocus(txt百分比);
    grid->addWidget(txt百分比, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("％以下"), frame), 1, 2);
    txt業務員 = AddLookupFilter(grid, 3, QStringLiteral("業 務 員 :"), QStringLiteral("txt業務員"), 10, QStringLiteral("scmd業務員"),
                                QStringLiteral("..."), QStringLiteral("frm人員輔助視窗"));
    txt客戶代號 = AddLookupFilter(grid, 2, QStringLiteral("客戶名稱:"), QStringLiteral("txt客戶代號"), 20, QStringLiteral("scmd客戶代號"),
                                  QStringLiteral("客戶視窗"), QStringLiteral("frm客戶輔助視窗"), txt業務員);
    ListEveryStaffOnLookup(txt業務員, QStringLiteral("scmd業務員"), txt業務員);
    InstallUpperCase(txt客戶代號);
    // Built salesman first (the customer's lookup hands on to it); Tab runs customer, then salesman,
    // each box followed by its button.
    auto* customerButton = frame->findChild<QPushButton*>(QStringLiteral("scmd客戶代號"));
    auto* salesmanButton = frame->findChild<QPushButton*>(QStringLiteral("scmd業務員"));
    // Each call places its second widget directly after its first, so the chain has to be set link
    // by link from front to back.
    setTabOrder(txt百分比, txt客戶代號);
    setTabOrder(txt客戶代號, customerButton);
    setTabOrder(customerButton, txt業務員);
    setTabOrder(txt業務員, salesmanButton);
    grid->addWidget(new QLabel(QStringLiteral("紙　　類:"), frame), 4, 0);
    cbo類別 = new QComboBox(frame);
    cbo類別->setObjectName(QStringLiteral("cbo類別"));
    // The user may type a category that is not in the list, which is why request() reads the
    // current text and not an index.
    MakeComboEditable(cbo類別);
    grid->addWidget(cbo類別, 4, 1, 1, 3);
    // The helper creates these controls together; they are kept as members because request() reads
    // the kinds and the cost source, and closeEvent reads the cost source again.
    const CostOptions costOptions = AddCostOptions(grid, 5);
    schk選項 = costOptions.box;
    pic選項 = costOptions.panel;
    opt成本結轉 = costOptions.costSource;
    sopt來源 = costOptions.kinds;
    sopt選擇報表 = AddReportChoice(grid, 6, {QStringLiteral("依日期"), QStringLiteral("依業務"), QStringLiteral("依客戶")});
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintCostAnalysis(false); });
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintCostAnalysis(true); });
    FinishPrintWindow(*this, {560, 400});
}

void frm銷貨業績統計::closeEvent(QCloseEvent* e)
{
    // Saved on closing, whether or not anything was printed. Button 1 is the one stored, the same
    // one LoadCostSourceDefault receives at the first activation.
    SaveCostSourceDefault(opt成本結轉[1]->isChecked(), this);
    QWidget::closeEvent(e);
}

CostAnalysisRequest frm銷貨業績統計::request() const
{
    CostAnalysisRequest r;
    r.dateFrom = txt日期_起->text().trimmed();
    r.dateTo = txt日期_末->text().trimmed();
    if (r.dateTo.isEmpty()) r.dateTo = QStringLiteral("9999999");
    r.customer = txt客戶代號->text().trimmed();
    r.category = cbo類別->currentText().trimmed();
    r.salesman = txt業務員->text().trimmed();
    r.threshold = txt百分比->text().trimmed();
    const int source = ChosenOption(sopt來源);
    r.source = source == 0 ? SalesSource::Sales : source == 1 ? SalesSource::Returns : SalesSource::All;
    // The cast relies on the captions 依日期, 依業務, 依客戶 standing in the same order as the CostGrouping
    // values. A negative position, meaning no choice, is raised to 0 and gives the first layout.
    r.grouping = CostGrouping(std::max(0, ChosenOption(sopt選擇報表)));
    // Button 0 of the cost source stands for moving averages, so the stored button 1 is the
    // alternative to it.
    r.movingAverage = opt成本結轉[0]->isChecked();
    return r;
}

void frm銷貨業績統計::PrintCostAnalysis(bool preview)
{
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    const QString refused = QStringLiteral("「銷貨日期」輸入錯誤!");
    // A five-character month passes and is compared as text: a start takes in that month, an end leaves it out.
    if (!CheckDateRange(txt日期_起, txt日期_末, refused, this, 7, false, true)) return;
    const CostAnalysisRequest r = request();
    // Must finish before the statement below is tested and printed, since the report relies on the
    // costs built here. With the other source the && skips the build entirely.
    if (r.movingAverage && !BuildCostsForReport(CostFilterOf(r), BatchOrder::DateAndNumber, this)) return;
    // Errors from the test, the layout or the printing end in a message here, as an exception must
    // not escape from a slot into Qt's event loop.
    try {
        if (!ReadyToPrint(CostAnalysisStatementOf(r), this)) return;
        rpt銷貨業績統計 report(r);
        ShowLayout(report, preview, this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
