/*
 * Prints or previews a gross margin analysis of sales for a date range, customer and category,
 * optionally paged by salesman or by customer. The constructor sets up the filters and keeps the
 * two paging boxes from being ticked together. The print routine behind both buttons checks the
 * dates, turns the controls into a request, tests the statement made for the current database
 * engine, and passes the same request to the report.
 */
#include "analysis/frm銷貨毛利分析.h"
#include "analysis/AnalysisWindow.h"
#include "analysis/rpt銷貨毛利分析.h"
#include "common/EditableCombo.h"
#include "common/FirstActivation.h"
#include "common/MessageConvention.h"
#include "common/PrintWindow.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frm銷貨毛利分析::frm銷貨毛利分析(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The categories and dates are filled in at activation; the controls they go into are created
    // only further down.
    new FirstActivation(this, [this] {
        FillCategoryList(cbo類別);
        PresetCurrentMonth(txt日期_起, txt日期_末);
    });
    const PrintWindow pw = BuildPrintWindow(*this, QStringLiteral("frm銷貨毛利分析"), QStringLiteral("銷貨毛利分析"),
                                            {{"ssc預覽列印", "預覽列印"}, {"ssc列印", "列印"}, {"ssc回前畫面_列印", "離　　開"}});
    QGroupBox* frame = pw.frame;
    auto* grid = new QGridLayout(frame);
    AddDateRange(grid, 0, QStringLiteral("銷貨日期:"), txt日期_起, txt日期_末, 7);
    txt客戶代號 = AddLookupFilter(grid, 1, QStringLiteral("客戶名稱:"), QStringLiteral("txt客戶代號"), 20, QStringLiteral("scmd客戶代號"),
                                  QStringLiteral("..."), QStringLiteral("frm客戶輔助視窗"));
    InstallUpperCase(txt客戶代號);
    grid->addWidget(new QLabel(QStringLiteral("紙　　類:"), frame), 2, 0);
    cbo類別 = new QComboBox(frame);
    cbo類別->setObjectName(QStringLiteral("cbo類別"));
    // Free text is allowed besides the listed categories; request() takes whatever stands in the
    // box, trimmed.
    MakeComboEditable(cbo類別);
    grid->addWidget(cbo類別, 2, 1, 1, 3);
    schk業務 = new QCheckBox(QStringLiteral("依業務分頁"), frame);
    schk業務->setObjectName(QStringLiteral("schk業務"));
    schk客戶 = new QCheckBox(QStringLiteral("依客戶分頁"), frame);
    schk客戶->setObjectName(QStringLiteral("schk客戶"));
    grid->addWidget(schk業務, 3, 1);
    grid->addWidget(schk客戶, 3, 3);
    // One at a time.
    connect(schk業務, &QCheckBox::clicked, schk客戶, [this] { schk客戶->setChecked(false); });
    connect(schk客戶, &QCheckBox::clicked, schk業務, [this] { schk業務->setChecked(false); });
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintGrossMarginAnalysis(false); });
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintGrossMarginAnalysis(true); });
    FinishPrintWindow(*this, {480, 260});
}

GrossMarginRequest frm銷貨毛利分析::request() const
{
    GrossMarginRequest r;
    r.dateFrom = txt日期_起->text().trimmed();
    r.dateTo = txt日期_末->text().trimmed();
    // An empty end date is replaced by the top seven-digit value, which leaves the range open
    // upwards in the text comparison.
    if (r.dateTo.isEmpty()) r.dateTo = QStringLiteral("9999999");
    r.customer = txt客戶代號->text().trimmed();
    r.category = cbo類別->currentText().trimmed();
    // Neither box ticked is a valid state and gives None. The salesman is asked first, so it would
    // win if both were ever set.
    r.grouping = schk業務->isChecked() ? MarginGrouping::BySalesman : schk客戶->isChecked() ? MarginGrouping::ByCustomer : MarginGrouping::None;
    return r;
}

void frm銷貨毛利分析::PrintGrossMarginAnalysis(bool preview)
{
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    const QString refused = QStringLiteral("「銷貨日期」輸入錯誤!");
    // A five-character month passes and is compared as text: a start takes in that month, an end leaves it out.
    if (!CheckDateRange(txt日期_起, txt日期_末, refused, this, 7, false, true)) return;
    // A snapshot: the statement tested and the report built below get equal filters, whatever
    // happens to the controls meanwhile.
    const GrossMarginRequest r = request();
    try {
        // The statement depends on the engine behind the connection, so the engine is passed in;
        // asking for the connection may fail and therefore stands inside the try block.
        if (!ReadyToPrint(GrossMarginStatementOf(r, db::conn().engine()), this)) return;
        rpt銷貨毛利分析 report(r);
        ShowLayout(report, preview, this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
