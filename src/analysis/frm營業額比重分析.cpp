/*
 * One dialog serves two reports on turnover by billing month, and the flag passed by the derived
 * class decides which. The flag settles the caption, whether a customer filter exists, which
 * reader runs and which layout receives the result. PrintOrPreview checks the months, and print
 * then takes the conditions from request(), reads the shares and shows them through the common
 * report base.
 */
#include "analysis/frm營業額比重分析.h"
#include "analysis/TurnoverShareLayouts.h"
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
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

TurnoverShareDialog::TurnoverShareDialog(bool perSalesman, QWidget* parent) : QWidget(parent, Qt::Window), m_perSalesman(perSalesman)
{
    // Both boxes start with the same month, the first five characters of today's date: 1130515
    // gives 11305.
    new FirstActivation(this, [this] {
        txt日期_起->setText(TodayRocDate().left(5));
        txt日期_末->setText(TodayRocDate().left(5));
        txt日期_起->setFocus(Qt::OtherFocusReason);
        txt日期_起->selectAll();
    });
    // The caption is also the tail of the object name, so rewording it renames the window: 營業額比重分析
    // gives frm營業額比重分析.
    const QString caption = perSalesman ? QStringLiteral("業績統計長條圖") : QStringLiteral("營業額比重分析");
    const PrintWindow pw = BuildPrintWindow(*this, QStringLiteral("frm") + caption, caption,
                                            {{"ssc預覽列印", "預覽列印"}, {"ssc列印", "列印"}, {"ssc回前畫面_列印", "離　　開"}});
    QGroupBox* frame = pw.frame;
    auto* grid = new QGridLayout(frame);
    AddDateRange(grid, 0, QStringLiteral("請款年月:"), txt日期_起, txt日期_末, 5);
    // A short month keeps what was typed until it is printed.
    for (QLineEdit* box : {txt日期_起, txt日期_末}) InstallZeroPad(box, -1);
    // Per salesman this box is never created and txt客戶代號 stays null, so code using it has to test
    // the pointer first. Grid row 1 is then simply empty.
    if (!perSalesman) {
        txt客戶代號 = AddLookupFilter(grid, 1, QStringLiteral("客戶名稱:"), QStringLiteral("txt客戶代號"), 20, QStringLiteral("scmd客戶代號"),
                                      QStringLiteral("..."), QStringLiteral("frm客戶輔助視窗"));
        InstallUpperCase(txt客戶代號);
    }
    txt業務人員 = AddLookupFilter(grid, 2, QStringLiteral("業務人員:"), QStringLiteral("txt業務人員"), 10, QStringLiteral("scmd業務人員"),
                                  QStringLiteral("..."), QStringLiteral("frm人員輔助視窗"));
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintOrPreview(true); });
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintOrPreview(false); });
    FinishPrintWindow(*this, {460, 220});
}

TurnoverShareRequest TurnoverShareDialog::request() const
{
    TurnoverShareRequest r;
    r.monthFrom = txt日期_起->text().trimmed();
    r.monthTo = txt日期_末->text().trimmed();
    // Without a customer box the request keeps its default customer.
    if (txt客戶代號) r.customer = txt客戶代號->text().trimmed();
    r.salesman = txt業務人員->text().trimmed();
    return r;
}

void TurnoverShareDialog::PrintOrPreview(bool preview)
{
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    const QString refused = QStringLiteral("「請款年月」日期輸入錯誤!");
    // The request is read after this check, so print works on the month texts as the check left
    // them.
    if (!CheckDateRange(txt日期_起, txt日期_末, refused, this, 5, true)) return;
    print(preview);
}

void TurnoverShareDialog::print(bool preview)
{
    const TurnoverShareRequest r = request();
    try {
        TurnoverShares shares;
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            // The same flag picks the layout below; reader and layout have to change together, as
            // both sets of shares have the same type.
            shares = m_perSalesman ? ReadSalesmanTurnoverShares(c, r) : ReadCustomerTurnoverShares(c, r);
            if (shares.lines.empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        // Held through the base class so that the preview and print calls are shared by both
        // layouts.
        std::unique_ptr<report::Layout> report;
        if (m_perSalesman) report = std::make_unique<rpt業績統計長條圖>(r, shares);
        else report = std::make_unique<rpt營業額比重分析>(r, shares);
        if (preview) report->preview(this);
        else report->print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
