/*
 * Two ways in lead to one print routine. The window takes sale dates and a salesman text from the
 * user; the dialog takes them from its OpenRequest and runs the report as soon as it is executed,
 * without showing itself. Both hand a SalesmanReconciliationRequest to
 * PrintSalesmanReconciliation, which looks for rows first and builds the report only when there
 * are some. Errors end there in a message, so neither caller learns whether anything was printed.
 */
#include "finance/frm業務對帳明細.h"
#include "common/DatePanel.h"
#include "common/FirstActivation.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/PrintWindow.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "finance/ListingChecks.h"
#include "finance/rpt業務員對帳明細.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

void PrintSalesmanReconciliation(const SalesmanReconciliationRequest& request, bool preview, QWidget* parent, msg::Icon errorIcon)
{
    // The row check, the building of the report and its output share this block, so an exception
    // from any of them becomes one message and does not escape through the button's slot.
    try {
        if (!ListingHasRows(SalesmanReconciliationStatement(request), parent)) return;
        rpt業務員對帳明細 report(request);
        if (preview) report.preview(parent);
        else report.print(parent);
    } catch (const std::exception& e) {
        msg::show(msg::errorText(e), Utf8("印表錯誤"), errorIcon, msg::Buttons::Ok, msg::Answer::Ok, parent);
    }
}

frm業務對帳明細::frm業務對帳明細(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The boxes are still null at this point; the lambda may use them only because it runs later,
    // once the constructor has created them.
    new FirstActivation(this, [this] {
        // The first five characters are year and month, so 1130715 gives the range 1130701 to
        // 1130715.
        txt日期_起->setText(TodayRocDate().left(5) + Utf8("01"));
        txt日期_末->setText(TodayRocDate());
        txt日期_起->setFocus(Qt::OtherFocusReason);
        txt日期_起->selectAll();
    });
    const PrintWindow pw = BuildPrintWindow(*this, Utf8("frm業務對帳明細"), Utf8("業務對帳明細"),
                                            {{"ssc預覽列印", "預覽列印"}, {"ssc列印", "列印"}, {"ssc回前畫面_列印", "離　　開"}});
    auto* grid = new QGridLayout(pw.frame);
    AddDateRange(grid, 0, Utf8("銷貨日期:"), txt日期_起, txt日期_末, 7);
    txt業務員 = AddLookupFilter(grid, 1, Utf8("業  務  員:"), Utf8("txt業務員"), 10, Utf8("scmd業務員"), Utf8("..."),
                                Utf8("frm人員輔助視窗"));
    InstallUpperCase(txt業務員);
    // The staff lookup offers every salesman still employed, whatever the box holds.
    QPushButton* salesButton = findChild<QPushButton*>(Utf8("scmd業務員"));
    // Drops whatever is already connected to the button, so that a click opens one lookup. It has
    // to stand before the connect below, which it would otherwise undo.
    salesButton->disconnect();
    connect(salesButton, &QPushButton::clicked, this, [this] {
        // The box receives the name, not the code. A lookup closed without a choice, or a choice
        // with an empty code, leaves the text alone; the focus returns to the box either way.
        if (const auto r = RunLookup(Utf8("frm人員輔助視窗"), QString(), this); r && !r->code().isEmpty()) txt業務員->setText(r->name());
        txt業務員->setFocus(Qt::OtherFocusReason);
    });
    auto* status = new QStatusBar(this);
    status->setObjectName(Utf8("StatusBar1"));
    status->addWidget(MakeDatePanel(status));
    if (auto* v = qobject_cast<QVBoxLayout*>(layout())) v->addWidget(status);
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintReconciliation(true); });
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintReconciliation(false); });
    FinishPrintWindow(*this, {460, 220});
    CaptionExitButton(*this, QStringLiteral("離開(ESC)"));
}

void frm業務對帳明細::PrintReconciliation(bool preview)
{
    // A second click while a report is still running is dropped. The test must come before the
    // guard is made, and the guard ends with this function, also when the dates are refused.
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    if (!CheckDateBoxes(txt日期_起, txt日期_末, 0, true, Utf8("「銷貨日期」輸入錯誤!"), this)) return;
    PrintSalesmanReconciliation({txt日期_起->text().trimmed(), txt日期_末->text().trimmed(), txt業務員->text().trimmed()}, preview,
                                this);
}

SalesmanReconciliationPreview::SalesmanReconciliationPreview(const OpenRequest& request, QWidget* parent)
    : QDialog(parent), m_request{request.key, request.mode, request.arg}, m_toPrinter(request.toPrinter)
{
    setObjectName(Utf8("rpt業務員對帳明細"));
}

int SalesmanReconciliationPreview::exec()
{
    // Messages and preview get the parent window, because this dialog is never on screen itself.
    PrintSalesmanReconciliation(m_request, !m_toPrinter, parentWidget(), msg::Icon::Information);
    // The result is the same after a report, an empty listing or an error.
    return QDialog::Accepted;
}
