/*
 * Prints or previews the customers without a sale for a given number of days, optionally narrowed
 * by a customer text. The constructor builds the two boxes, and the first activation presets the
 * days and puts the cursor on the customer. The print routine has no date range to check; it
 * probes the database itself for a first row, and either reports that there is none or runs the
 * report with the same request.
 */
#include "analysis/frm長時未交易客戶.h"
#include "analysis/rpt長時未交易客戶.h"
#include "common/FirstActivation.h"
#include "common/PrintWindow.h"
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
    new FirstActivation(this, [this] {
        txt未交易天數->setText(QStringLiteral("90"));
        txt客戶代號->setFocus(Qt::OtherFocusReason);
    });
    const PrintWindow pw = BuildPrintWindow(*this, QStringLiteral("frm長時未交易客戶"), QStringLiteral("長時未交易客戶"),
                                            {{"ssc預覽列印", "預覽列印"}, {"ssc列印", "列印"}, {"ssc回前畫面_列印", "離　　開"}});
    QGroupBox* frame = pw.frame;
    auto* grid = new QGridLayout(frame);
    // Created ahead of the customer row because AddLookupFilter takes it as its last argument; it
    // enters the grid only below.
    txt未交易天數 = new QLineEdit(frame);
    txt未交易天數->setObjectName(QStringLiteral("txt未交易天數"));
    txt未交易天數->setMaxLength(5);
    InstallKeyFilter(txt未交易天數, 1);
    InstallSelectAllOnFocus(txt未交易天數);
    txt客戶代號 = AddLookupFilter(grid, 0, QStringLiteral("客戶名稱:"), QStringLiteral("txt客戶代號"), 10, QStringLiteral("scmd客戶代號"),
                                  QStringLiteral("..."), QStringLiteral("frm客戶輔助視窗"), txt未交易天數);
    InstallUpperCase(txt客戶代號);
    // Needed because the days box is created first and would otherwise come first in Qt's default
    // tab order, which follows creation.
    setTabOrder(txt客戶代號, txt未交易天數);
    grid->addWidget(new QLabel(QStringLiteral("未交易天數:"), frame), 1, 0);
    grid->addWidget(txt未交易天數, 1, 1);
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintInactiveCustomers(true); });
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintInactiveCustomers(false); });
    FinishPrintWindow(*this, {420, 200});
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
            // The day count runs back from the server's date, so a wrong clock on the workstation
            // does not shift the result.
            const InactiveCustomersStatement st = InactiveCustomersStatementOf(r, c.engine(), c.serverToday());
            // One row is enough to know that there is something to print. The text is appended
            // directly, so the statement must not end in a semicolon or a LIMIT of its own.
            if (c.query(st.sql + QStringLiteral(" LIMIT 1"), st.params).empty()) {
                // Restored by hand because the message below waits for the user while busy is
                // still in scope.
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
