#include "invoicing/TaxRegisterDialog.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "db/Database.h"
#include "invoicing/InvoiceListings.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString T8(const char* s) { return QString::fromUtf8(s); }

QLineEdit* registerBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setMaximumWidth(maxLength > 10 ? 220 : 120);
    InstallSelectAllOnFocus(e);
    return e;
}

} // namespace

TaxRegisterDialog::TaxRegisterDialog(const PartySide& side, QWidget* parent) : QWidget(parent), m_side(side)
{
    setObjectName(T8("frm") + side.prefix() + T8("稅額表"));
    setWindowTitle(side.prefix() + T8("稅額表"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(T8("Toolbar1"));
    QAction* exit = bar->addAction(T8("   離開   "));
    exit->setObjectName(T8("exit"));
    exit->setToolTip(T8("離開(ESC)"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    outer->addWidget(bar);
    auto* body = new QHBoxLayout;
    auto* panel = new QGroupBox(T8("條件設定"), this);
    auto* grid = new QGridLayout(panel);
    m_from = registerBox(panel, T8("txt日期_起"), 7);
    m_to = registerBox(panel, T8("txt日期_末"), 7);
    for (QLineEdit* e : {m_from, m_to}) InstallKeyFilter(e, 1);
    grid->addWidget(new QLabel(T8("發票日期:"), panel), 0, 0);
    grid->addWidget(m_from, 0, 1);
    grid->addWidget(new QLabel(T8("～"), panel), 0, 2);
    grid->addWidget(m_to, 0, 3);
    m_party = registerBox(panel, T8("txt") + side.codeColumn(), 20);
    InstallUpperCase(m_party);
    auto* lookup = new QPushButton(T8("..."), panel);
    lookup->setObjectName(T8("scmd") + side.codeColumn());
    lookup->setMaximumWidth(32);
    lookup->setAutoDefault(false);
    grid->addWidget(new QLabel(side.word() + T8("名稱:"), panel), 1, 0);
    grid->addWidget(m_party, 1, 1, 1, 3);
    grid->addWidget(lookup, 1, 4);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(2, 1);
    body->addWidget(panel, 1);
    auto* buttons = new QVBoxLayout;
    const char* names[] = {"ssc列印", "ssc預覽列印", "ssc回前畫面_列印"};
    const char* captions[] = {"列印", "預覽列印", "離　　開"};
    QPushButton* made[3];
    for (int i = 0; i < 3; ++i) {
        made[i] = new QPushButton(T8(captions[i]), this);
        made[i]->setObjectName(T8(names[i]));
        made[i]->setAutoDefault(false);
        buttons->addWidget(made[i]);
    }
    buttons->addStretch();
    body->addLayout(buttons);
    outer->addLayout(body);
    connect(made[0], &QPushButton::clicked, this, [this] { PrintRegister(false); });
    connect(made[1], &QPushButton::clicked, this, [this] { PrintRegister(true); });
    connect(made[2], &QPushButton::clicked, this, &QWidget::close);
    connect(lookup, &QPushButton::clicked, this, [this] {
        const auto chosen = RunLookup(m_side.lookupForm(), QString(), this);
        if (!chosen) return;
        m_party->setText(chosen->name());
        m_party->setFocus(Qt::OtherFocusReason);
    });
    resize(560, 220);
}

void TaxRegisterDialog::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_firstActivation) return;
    m_firstActivation = false;
    CenterForm(this);
    m_from->setText(TodayRocDate().left(5) + T8("01"));
    m_to->setText(MonthEndRocDate());
    m_from->setFocus(Qt::OtherFocusReason);
    m_from->selectAll();
}

void TaxRegisterDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TaxRegisterDialog::PrintRegister(bool preview)
{
    for (QLineEdit* box : {m_from, m_to}) {
        ZeroPadControl(box, 7);
        if (CheckRocDate(box->text().trimmed()) == 9) {
            msg::warning(T8("「發票日期」輸入錯誤!"), msg::kError, this);
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    PrintRequest r;
    r.rptDateFrom = m_from->text().trimmed();
    r.rptDateTo = m_to->text().trimmed().isEmpty() ? T8("9999999") : m_to->text().trimmed();
    r.rptFilter2 = m_party->text().trimmed();
    try {
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            const ListingStatement st = TaxRegisterStatement(m_side, r);
            if (c.query(st.sql, st.params).empty()) {
                busy.restore();
                msg::warning(T8("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        TaxRegisterListing layout(m_side, r);
        if (preview) layout.preview(this);
        else layout.print(this);
    } catch (const std::exception& e) {
        msg::reportError(T8("印表錯誤"), e, this);
    }
}
