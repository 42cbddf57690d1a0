#include "analysis/frm營業額比重分析.h"
#include "analysis/TurnoverShareLayouts.h"
#include "common/DialogKeys.h"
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
    setAttribute(Qt::WA_DeleteOnClose);
    const QString caption = perSalesman ? QStringLiteral("業績統計長條圖") : QStringLiteral("營業額比重分析");
    setObjectName(QStringLiteral("frm") + caption);
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* exit = toolbar->addAction(QStringLiteral("離開"));
    exit->setObjectName(QStringLiteral("exit"));
    if (QWidget* w = toolbar->widgetForAction(exit)) w->setObjectName(QStringLiteral("exit"));
    outer->addWidget(toolbar);
    auto* frame = new QGroupBox(QStringLiteral("條件設定"), this);
    frame->setObjectName(QStringLiteral("frame條件設定"));
    auto* grid = new QGridLayout(frame);
    txt日期_起 = new QLineEdit(frame);
    txt日期_起->setObjectName(QStringLiteral("txt日期_起"));
    txt日期_末 = new QLineEdit(frame);
    txt日期_末->setObjectName(QStringLiteral("txt日期_末"));
    for (QLineEdit* m : {txt日期_起, txt日期_末}) {
        m->setMaxLength(5);
        InstallDateField(m, 5);
    }
    grid->addWidget(new QLabel(QStringLiteral("請款年月:"), frame), 0, 0);
    grid->addWidget(txt日期_起, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("～"), frame), 0, 2);
    grid->addWidget(txt日期_末, 0, 3);
    int row = 1;
    auto lookupRow = [&](const QString& label, QLineEdit*& box, const QString& boxName, int length, const QString& button,
                         const QString& lookup) {
        box = new QLineEdit(frame);
        box->setObjectName(boxName);
        box->setMaxLength(length);
        InstallSelectAllOnFocus(box);
        auto* b = new QPushButton(QStringLiteral("..."), frame);
        b->setObjectName(button);
        b->setAutoDefault(false);
        grid->addWidget(new QLabel(label, frame), row, 0);
        grid->addWidget(box, row, 1, 1, 3);
        grid->addWidget(b, row, 4);
        ++row;
        QLineEdit* target = box;
        connect(b, &QPushButton::clicked, this, [this, target, lookup] {
            if (const auto chosen = RunLookup(lookup, target->text().trimmed(), this)) {
                target->setText(chosen->text(1));
                target->setFocus(Qt::OtherFocusReason);
            }
        });
    };
    if (!perSalesman) {
        lookupRow(QStringLiteral("客戶名稱:"), txt客戶代號, QStringLiteral("txt客戶代號"), 20, QStringLiteral("scmd客戶代號"),
                  QStringLiteral("frm客戶輔助視窗"));
        InstallUpperCase(txt客戶代號);
    }
    lookupRow(QStringLiteral("業務人員:"), txt業務人員, QStringLiteral("txt業務人員"), 10, QStringLiteral("scmd業務人員"),
              QStringLiteral("frm人員輔助視窗"));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::pair<const char*, const char*> names[] = {{"ssc預覽列印", "預覽列印"}, {"ssc列印", "列印"}, {"ssc回前畫面_列印", "離　　開"}};
    for (const auto& [object, text] : names) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(object));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    body->addLayout(buttons);
    body->addStretch(1);
    outer->addLayout(body);
    connect(findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), &QPushButton::clicked, this, [this] { PrintOrPreview(true); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc列印")), &QPushButton::clicked, this, [this] { PrintOrPreview(false); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印")), &QPushButton::clicked, this, [this] { close(); });
    connect(exit, &QAction::triggered, this, [this] { close(); });
    resize(460, 220);
    new DialogKeys(this);
    ClearFormInputs(*this);
    CenterForm(this);
}

bool TurnoverShareDialog::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && m_firstActivation) {
        m_firstActivation = false;
        txt日期_起->setText(TodayRocDate().left(5));
        txt日期_末->setText(TodayRocDate().left(5));
        txt日期_起->setFocus(Qt::OtherFocusReason);
        txt日期_起->selectAll();
    }
    return QWidget::event(e);
}

TurnoverShareRequest TurnoverShareDialog::request() const
{
    TurnoverShareRequest r;
    r.monthFrom = txt日期_起->text().trimmed();
    r.monthTo = txt日期_末->text().trimmed();
    if (txt客戶代號) r.customer = txt客戶代號->text().trimmed();
    r.salesman = txt業務人員->text().trimmed();
    return r;
}

void TurnoverShareDialog::PrintOrPreview(bool preview)
{
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    for (QLineEdit* m : {txt日期_起, txt日期_末}) {
        ZeroPadControl(m, 5);
        if (CheckRocDate(m->text().trimmed() + QStringLiteral("01")) != 0) {
            msg::warning(QStringLiteral("「請款年月」日期輸入錯誤!"), msg::kError, this);
            m->setFocus(Qt::OtherFocusReason);
            m->selectAll();
            return;
        }
    }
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
            shares = m_perSalesman ? ReadSalesmanTurnoverShares(c, r) : ReadCustomerTurnoverShares(c, r);
            if (shares.lines.empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        std::unique_ptr<report::Layout> report;
        if (m_perSalesman) report = std::make_unique<rpt業績統計長條圖>(r, shares);
        else report = std::make_unique<rpt營業額比重分析>(r, shares);
        if (preview) report->preview(this);
        else report->print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
