/*
 * Prints an aging list of receivables for a range of billing months, laid out by month or by
 * customer. The window turns its boxes and buttons into a ReceivableAgingRequest, runs that query
 * once and hands the rows to the chosen layout together with the two months. Whether there is
 * anything to print is therefore decided on the very rows that get printed, with no separate test
 * query.
 */
#include "finance/frm應收帳齡分析.h"
#include "common/FirstActivation.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/PrintWindow.h"
#include "finance/ListingChecks.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "finance/AgingLayouts.h"
#include "finance/Receivables.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frm應收帳齡分析::frm應收帳齡分析(QWidget* parent) : QWidget(parent, Qt::Window)
{
    new FirstActivation(this, [this] {
        const QString today = TodayRocDate();
        // The range opens at January of the current year: if today is 1130615, the boxes get 11301
        // and 11306.
        txt日期_起->setText(today.left(3) + Utf8("01"));
        txt日期_末->setText(today.left(5));
        txt日期_起->setFocus(Qt::OtherFocusReason);
        txt日期_起->selectAll();
    });
    const PrintWindow pw = BuildPrintWindow(*this, Utf8("frm應收帳齡分析"), Utf8("應收帳齡分析"),
                                            {{"ssc預覽列印", "預覽列印"}, {"ssc列印", "列印"}, {"ssc回前畫面_列印", "離　　開"}});
    auto* grid = new QGridLayout(pw.frame);
    AddDateRange(grid, 0, Utf8("請款年月:"), txt日期_起, txt日期_末, 5);
    // Built ahead of the customer box because the AddLookupFilter call for that box takes txt業務員
    // as an argument; the panel still goes into row 2, below the customer.
    auto* salesPanel = new QWidget(pw.frame);
    salesPanel->setObjectName(Utf8("pic業務員"));
    auto* salesGrid = new QGridLayout(salesPanel);
    salesGrid->setContentsMargins(0, 0, 0, 0);
    txt業務員 = AddLookupFilter(salesGrid, 0, Utf8("業 務 員 :"), Utf8("txt業務員"), 10, Utf8("scmd業務員"), Utf8("..."),
                                Utf8("frm人員輔助視窗"));
    txt客戶代號 = AddLookupFilter(grid, 1, Utf8("客      戶:"), Utf8("txt客戶代號"), 10, Utf8("scmd客戶代號"), Utf8("..."),
                                  Utf8("frm客戶輔助視窗_有帳"), txt業務員, true);
    grid->addWidget(salesPanel, 2, 0, 1, 5);
    // The staff lookup lists every salesman still employed, whatever the box holds.
    QPushButton* salesButton = salesPanel->findChild<QPushButton*>(Utf8("scmd業務員"));
    // Drops whatever AddLookupFilter connected to the button, so that one click does not run two
    // handlers. The button is found by the object name passed above; changing only one of the two
    // names would give a null pointer here.
    salesButton->disconnect();
    connect(salesButton, &QPushButton::clicked, this, [this] {
        // No result or an empty code leaves the typed text alone; otherwise the box takes the
        // name, not the code. Focus moves to the order buttons either way.
        if (const auto r = RunLookup(Utf8("frm人員輔助視窗"), QString(), this); r && !r->code().isEmpty()) txt業務員->setText(r->name());
        sopt選擇[0]->setFocus(Qt::OtherFocusReason);
    });

    auto* order = new QWidget(pw.frame);
    auto* orderRow = new QHBoxLayout(order);
    orderRow->setContentsMargins(0, 0, 0, 0);
    orderRow->addWidget(new QLabel(Utf8("排序方式:"), order));
    // Order and kind each have their own button group, so a choice in one does not clear the
    // other.
    auto* orderGroup = new QButtonGroup(this);
    const char* orders[2] = {"依年月排序", "依客戶排序"};
    for (int i = 0; i < 2; ++i) {
        sopt選擇[i] = new QRadioButton(Utf8(orders[i]), order);
        sopt選擇[i]->setObjectName(Utf8("sopt選擇(%1)").arg(i));
        orderGroup->addButton(sopt選擇[i]);
        orderRow->addWidget(sopt選擇[i]);
    }
    orderRow->addStretch(1);
    sopt選擇[1]->setChecked(true);
    grid->addWidget(order, 3, 0, 1, 5);
    auto* kinds = new QWidget(pw.frame);
    auto* kindRow = new QHBoxLayout(kinds);
    kindRow->setContentsMargins(0, 0, 0, 0);
    auto* kindGroup = new QButtonGroup(this);
    const char* kindCaptions[3] = {"未收", "已收", "全部"};
    for (int i = 0; i < 3; ++i) {
        sopt選擇1[i] = new QRadioButton(Utf8(kindCaptions[i]), kinds);
        sopt選擇1[i]->setObjectName(Utf8("sopt選擇1(%1)").arg(i));
        kindGroup->addButton(sopt選擇1[i]);
        kindRow->addWidget(sopt選擇1[i]);
    }
    sopt選擇1[0]->setChecked(true);
    chk列印折讓表 = new QCheckBox(Utf8("列印折讓表"), kinds);
    chk列印折讓表->setObjectName(Utf8("chk列印折讓表"));
    kindRow->addWidget(chk列印折讓表);
    kindRow->addStretch(1);
    grid->addWidget(kinds, 4, 0, 1, 5);
    // Tabbing must be set explicitly, because the salesman box was created before the customer box
    // that stands above it.
    setTabOrder(txt日期_起, txt日期_末);
    setTabOrder(txt日期_末, txt客戶代號);
    setTabOrder(txt客戶代號, txt業務員);
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintReceivableAging(true); });
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintReceivableAging(false); });
    FinishPrintWindow(*this, {480, 300});
    CaptionExitButton(*this, QStringLiteral("離開"));
}

void frm應收帳齡分析::PrintReceivableAging(bool preview)
{
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    ReceivableAgingRequest r;
    r.customer = txt客戶代號->text().trimmed();
    r.monthFrom = txt日期_起->text().trimmed();
    r.monthTo = txt日期_末->text().trimmed();
    r.salesman = txt業務員->text().trimmed();
    r.allowancesOnly = chk列印折讓表->isChecked();
    // 1 stands for open, 2 for received and 3 for all rows.
    r.rowsKind = sopt選擇1[0]->isChecked() ? 1 : sopt選擇1[1]->isChecked() ? 2 : 3;
    r.byCustomer = !sopt選擇[0]->isChecked();
    // An empty end month stays empty in the request, while the layout is given 99999, the highest
    // five-digit text.
    const QString monthTo = r.monthTo.isEmpty() ? Utf8("99999") : r.monthTo;
    try {
        db::Rows rows;
        {
            // The inner block ends busy before the preview or printout begins; restore() does so
            // earlier when the message is shown. rows is declared outside because the layout still
            // needs it.
            BusyPointer busy;
            db::Connection& c = db::conn();
            const ReceivableStatement st = ReceivableAgingStatement(r);
            rows = c.query(st.sql, st.params);
            if (rows.empty()) {
                busy.restore();
                msg::warning(Utf8("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        std::unique_ptr<AgingLayout> layout;
        if (r.byCustomer) layout = std::make_unique<rpt應收帳齡分析1>(rows, r.monthFrom, monthTo);
        else layout = std::make_unique<rpt應收帳齡分析>(rows, r.monthFrom, monthTo);
        if (preview) layout->preview(this);
        else layout->print(this);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("印表錯誤"), e, this);
    }
}
