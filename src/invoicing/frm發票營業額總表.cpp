#include "invoicing/frm發票營業額總表.h"
#include "common/FirstActivation.h"
#include "common/ModalChild.h"
#include "common/PrintWindow.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "invoicing/InvoiceListLayouts.h"
#include "invoicing/PagedExcelExportWindow.h"
#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

frm發票營業額總表::frm發票營業額總表(QWidget* parent) : QWidget(parent, Qt::Window)
{
    new FirstActivation(this, [this] {
        txt建檔日期_起->setText(DashedRocDate(TodayRocDate().left(5) + QStringLiteral("01")));
        txt建檔日期_末->setText(DashedRocDate(MonthEndRocDate()));
        txt建檔日期_起->setFocus(Qt::OtherFocusReason);
    });
    const PrintWindow pw = BuildPrintWindow(*this, QStringLiteral("frm發票營業額總表"), QStringLiteral("發票營業額總表"),
                                            {{"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc轉Excel檔", "轉Excel檔"}, {"ssc回前畫面_列印", "離　　開"}});
    QGroupBox* frame = pw.frame;
    auto* grid = new QGridLayout(frame);
    txt建檔日期_起 = new QLineEdit(frame);
    txt建檔日期_起->setObjectName(QStringLiteral("txt建檔日期_起"));
    txt建檔日期_末 = new QLineEdit(frame);
    txt建檔日期_末->setObjectName(QStringLiteral("txt建檔日期_末"));
    for (QLineEdit* d : {txt建檔日期_起, txt建檔日期_末}) {
        d->setMaxLength(9);
        InstallSelectAllOnFocus(d);
    }
    grid->addWidget(new QLabel(QStringLiteral("建檔日期:"), frame), 0, 0);
    grid->addWidget(txt建檔日期_起, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("～"), frame), 0, 2);
    grid->addWidget(txt建檔日期_末, 0, 3);
    chk客戶合併 = new QCheckBox(QStringLiteral("客戶合併"), frame);
    chk客戶合併->setObjectName(QStringLiteral("chk客戶合併"));
    chk依發票月份印表 = new QCheckBox(QStringLiteral("依發票月份印表"), frame);
    chk依發票月份印表->setObjectName(QStringLiteral("chk依發票月份印表"));
    grid->addWidget(chk客戶合併, 1, 1);
    grid->addWidget(chk依發票月份印表, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("排序方式:"), frame), 2, 0);
    const char* orders[] = {"客戶", "金額"};
    for (int i = 0; i < 2; ++i) {
        opt排序方式[i] = new QRadioButton(QString::fromUtf8(orders[i]), frame);
        opt排序方式[i]->setObjectName(QStringLiteral("opt排序方式(%1)").arg(i));
        grid->addWidget(opt排序方式[i], 2, 1 + 2 * i);
    }
    opt排序方式[0]->setChecked(true);
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintTurnoverSummary(Action::Print); });
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintTurnoverSummary(Action::Preview); });
    connect(pw.button("ssc轉Excel檔"), &QPushButton::clicked, this, [this] { PrintTurnoverSummary(Action::Excel); });
    FinishPrintWindow(*this, {480, 220});
}

TurnoverRequest frm發票營業額總表::request() const
{
    TurnoverRequest r;
    r.dateFrom = TypedRangeDate(txt建檔日期_起->text());
    r.dateTo = TypedRangeDate(txt建檔日期_末->text());
    r.byAmount = !opt排序方式[0]->isChecked();
    r.byPeriod = chk依發票月份印表->isChecked();
    r.mergeBranches = chk客戶合併->isChecked();
    return r;
}

void frm發票營業額總表::PrintTurnoverSummary(Action action)
{
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    const TurnoverRequest r = request();
    try {
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            FillTurnoverWorkTable(c, r);
            const InvoiceListStatement st = TurnoverSummaryStatement(r);
            if (c.query(st.sql + QStringLiteral(" LIMIT 1"), st.params).empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        if (action == Action::Excel) {
            ModalChild w(new frm發票營業額總表轉Excel(r, this));
            w.exec();
            return;
        }
        std::unique_ptr<TurnoverLayout> report;
        if (r.byPeriod) report = std::make_unique<rpt發票營業額總表1>(r);
        else report = std::make_unique<rpt發票營業額總表>(r);
        if (action == Action::Preview) report->preview(this);
        else report->print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
