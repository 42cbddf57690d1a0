#include "invoicing/frm發票庫存表.h"
#include "common/DatePanel.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/PrintWindow.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "invoicing/InvoiceStock.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QLineEdit* stockBox(QWidget* parent, const char* name, int maxLength, bool selectsOnFocus = true)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(Utf8(name));
    e->setMaxLength(maxLength);
    if (selectsOnFocus) InstallSelectAllOnFocus(e);
    return e;
}

} // namespace

frm發票庫存表::frm發票庫存表(QWidget* parent)
    : InvoicePrintDialog(Utf8("frm發票庫存表"), Utf8("發票庫存表"), Utf8("日      期:"), Utf8("txt年月_起"), Utf8("txt年月_末"), true, parent)
{
    CaptionExitButton(*this, Utf8("離開(ESC)"), Utf8("離開"));
    QWidget* panel = m_from->parentWidget();
    QGridLayout* grid = conditions();
    m_code = stockBox(panel, "txt產品代號", 19);
    m_name = stockBox(panel, "txt產品名稱", 50);
    m_invoice = stockBox(panel, "txt發票號碼", 10, false);   // a click leaves the cursor where it lands
    auto* pick = new QPushButton(Utf8("..."), panel);
    pick->setObjectName(Utf8("scmd產品代號"));
    pick->setMaximumWidth(32);
    pick->setAutoDefault(false);
    grid->addWidget(new QLabel(Utf8("紙品代號:"), panel), 1, 0);
    grid->addWidget(m_code, 1, 1, 1, 3);
    grid->addWidget(pick, 1, 4);
    grid->addWidget(new QLabel(Utf8("紙品名稱:"), panel), 2, 0);
    grid->addWidget(m_name, 2, 1, 1, 3);
    grid->addWidget(new QLabel(Utf8("發票號碼:"), panel), 3, 0);
    grid->addWidget(m_invoice, 3, 1);
    m_unmoved = new QCheckBox(Utf8("未異動不印"), panel);
    m_unmoved->setObjectName(Utf8("chk未異動不印"));
    m_noStock = new QCheckBox(Utf8("庫存 <= 0 不印"), panel);
    m_noStock->setObjectName(Utf8("chk庫存不印"));
    m_noStock->setChecked(true);
    grid->addWidget(m_unmoved, 4, 1);
    grid->addWidget(m_noStock, 4, 3);
    // The conditions come first in Tab, the lookup and the print buttons after them.
    QWidget* const order[] = {m_to, m_code, m_name, m_invoice, m_unmoved, m_noStock, pick};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    connect(pick, &QPushButton::clicked, this, [this] {
        if (const auto chosen = RunLookup(Utf8("frm紙品輔助視窗1"), m_code->text().trimmed(), this)) {
            m_code->setText(chosen->text(0));
            m_name->setText(chosen->text(2));
        }
        m_name->setFocus(Qt::OtherFocusReason);
    });
    auto* status = new QStatusBar(this);
    status->setObjectName(Utf8("StatusBar1"));
    status->addWidget(MakeDatePanel(status));
    if (auto* v = qobject_cast<QVBoxLayout*>(layout())) v->addWidget(status);
    resize(600, 280);
}

void frm發票庫存表::PrintReport(bool preview)
{
    InvoiceStockFilter f;
    f.dateFrom = m_from->text().trimmed();
    if (!m_to->text().trimmed().isEmpty()) f.dateTo = m_to->text().trimmed();
    f.code = m_code->text().trimmed();
    f.name = m_name->text().trimmed();
    f.invoice = m_invoice->text().trimmed();
    f.skipBeforeStart = m_unmoved->isChecked();
    f.skipNoStock = m_noStock->isChecked();
    try {
        BusyPointer busy;
        RebuildInvoiceStock(db::conn(), f.dateTo);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("處理資料錯誤"), e, this);
    }
    try {
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            const InvoiceStockStatement st = InvoiceStockRows(f);
            if (c.query(st.sql, st.params).empty()) {
                busy.restore();
                msg::warning(Utf8("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        rpt發票庫存表 layout(f);
        if (preview) layout.preview(this);
        else layout.print(this);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("印表錯誤"), e, this);
    }
}
