#include "invoicing/frm發票營業額總表.h"
#include "common/DialogKeys.h"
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
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frm發票營業額總表"));
    setWindowTitle(QStringLiteral("發票營業額總表"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* exit = toolbar->addAction(QStringLiteral("離開"));
    exit->setObjectName(QStringLiteral("exit"));
    if (QWidget* w = toolbar->widgetForAction(exit)) w->setObjectName(QStringLiteral("exit"));
    outer->addWidget(toolbar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    auto* frame = new QGroupBox(QStringLiteral("條件設定"), this);
    frame->setObjectName(QStringLiteral("frame條件設定"));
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
    body->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::pair<const char*, const char*> names[] = {
        {"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc轉Excel檔", "轉Excel檔"}, {"ssc回前畫面_列印", "離　　開"}};
    for (const auto& [object, text] : names) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(object));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    body->addLayout(buttons);
    body->addStretch(1);
    outer->addLayout(body);
    connect(findChild<QPushButton*>(QStringLiteral("ssc列印")), &QPushButton::clicked, this, [this] { PrintTurnoverSummary(Action::Print); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), &QPushButton::clicked, this,
            [this] { PrintTurnoverSummary(Action::Preview); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc轉Excel檔")), &QPushButton::clicked, this,
            [this] { PrintTurnoverSummary(Action::Excel); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印")), &QPushButton::clicked, this, [this] { close(); });
    connect(exit, &QAction::triggered, this, [this] { close(); });

    resize(480, 220);
    new DialogKeys(this);
    ClearFormInputs(*this);
    CenterForm(this);
}

bool frm發票營業額總表::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && m_firstActivation) {
        m_firstActivation = false;
        const QString today = TodayRocDate(), end = MonthEndRocDate();
        txt建檔日期_起->setText(today.left(3) + QLatin1Char('-') + today.mid(3, 2) + QStringLiteral("-01"));
        txt建檔日期_末->setText(end.left(3) + QLatin1Char('-') + end.mid(3, 2) + QLatin1Char('-') + end.right(2));
        txt建檔日期_起->setFocus(Qt::OtherFocusReason);
    }
    return QWidget::event(e);
}

TurnoverRequest frm發票營業額總表::request() const
{
    TurnoverRequest r;
    r.dateFrom = txt建檔日期_起->text().trimmed();
    r.dateTo = txt建檔日期_末->text().trimmed();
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
            frm發票營業額總表轉Excel w(r, this);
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
