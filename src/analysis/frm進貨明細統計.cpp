/*
 * Prints or previews purchase statistics for a date range, with vendor and category filters, a
 * choice of paging by vendor and one of two table forms. The constructor builds the controls and
 * ties both print buttons to one routine. That routine validates the dates, freezes the filters in
 * a request, tests its statement and hands the request to the report. The table form is not part
 * of the request; it goes to the report as a separate argument.
 */
#include "analysis/frm進貨明細統計.h"
#include "analysis/AnalysisWindow.h"
#include "analysis/rpt進貨明細統計.h"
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
#include <QRadioButton>
#include <QStatusBar>

frm進貨明細統計::frm進貨明細統計(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Runs after the constructor, when the combo box and the date boxes exist; the members it uses
    // are still null here.
    new FirstActivation(this, [this] {
        FillCategoryList(cbo類別);
        PresetCurrentMonth(txt日期_起, txt日期_末);
    });
    // The first string of a pair is the name by which pw.button finds the button further down, so
    // the names in both places must stay equal.
    const PrintWindow pw = BuildPrintWindow(*this, QStringLiteral("frm進貨明細統計"), QStringLiteral("採購明細統計"),
                                            {{"ssc預覽列印", "預覽列印"}, {"ssc列印", "列印"}, {"ssc回前畫面_列印", "離　　開"}});
    QGroupBox* frame = pw.frame;
    auto* grid = new QGridLayout(frame);
    AddDateRange(grid, 0, QStringLiteral("採購日期:"), txt日期_起, txt日期_末, 7);
    txt廠商代號 = AddLookupFilter(grid, 1, QStringLiteral("廠商名稱:"), QStringLiteral("txt廠商代號"), 20, QStringLiteral("scmd廠商代號"),
                                  QStringLiteral("..."), QStringLiteral("frm廠商輔助視窗"));
    InstallUpperCase(txt廠商代號);
    grid->addWidget(new QLabel(QStringLiteral("紙　　類:"), frame), 2, 0);
    cbo類別 = new QComboBox(frame);
    cbo類別->setObjectName(QStringLiteral("cbo類別"));
    grid->addWidget(cbo類別, 2, 1, 1, 3);
    schk廠商 = new QCheckBox(QStringLiteral("依廠商分頁"), frame);
    schk廠商->setObjectName(QStringLiteral("schk廠商"));
    grid->addWidget(schk廠商, 3, 1, 1, 3);
    sopt選擇報表 = AddReportChoice(grid, 4, {QStringLiteral("表1"), QStringLiteral("表2")});
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintPurchaseStatistics(false); });
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintPurchaseStatistics(true); });
    CaptionExitButton(*this, QStringLiteral("離開(ESC)"), QStringLiteral("離開"));
    // The window's status bar stays empty: the print writes nothing into it.
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // Uses the layout that BuildPrintWindow has put on the window, so the status bar can only be
    // added after that call; it lands below what is already there.
    layout()->addWidget(status);
    FinishPrintWindow(*this, {480, 300});
}

PurchaseStatisticsRequest frm進貨明細統計::request() const
{
    PurchaseStatisticsRequest r;
    r.dateFrom = txt日期_起->text().trimmed();
    r.dateTo = txt日期_末->text().trimmed();
    // An empty end becomes the highest seven-digit text, so 1130501 and later dates still fall
    // before it.
    if (r.dateTo.isEmpty()) r.dateTo = QStringLiteral("9999999");
    r.vendor = txt廠商代號->text().trimmed();
    r.category = cbo類別->currentText().trimmed();
    r.byVendor = schk廠商->isChecked();
    return r;
}

void frm進貨明細統計::PrintPurchaseStatistics(bool preview)
{
    // Tested before the guard below is created, as that guard marks this same window as busy; a
    // second click during a running print is dropped without a message.
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    const QString refused = QStringLiteral("「採購日期」輸入錯誤!");
    // A five-character month passes and is compared as text: a start takes in that month, an end leaves it out.
    if (!CheckDateRange(txt日期_起, txt日期_末, refused, this, 7, false, true)) return;
    const PurchaseStatisticsRequest r = request();
    try {
        if (!ReadyToPrint(PurchaseStatisticsStatementOf(r), this)) return;
        // The choice counts from 0 in the order given to AddReportChoice, so 1 is 表2 and turns the
        // flag on; 表1 leaves it off.
        rpt進貨明細統計 report(r, ChosenOption(sopt選擇報表) == 1);
        ShowLayout(report, preview, this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
