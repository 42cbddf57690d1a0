/*
 * Builds one print dialog in two variants, listing invoices by a range of customers or by a range
 * of invoice numbers; byCustomer() decides on fields, object names, export window and report. The
 * customer variant loads the customers when it is first activated, and that list then serves
 * findCustomer for Enter and for every action. The three buttons all lead to PrintListing, which
 * settles the customer fields, takes the selection from request(), tests it for at least one row
 * and then exports, previews or prints. The selection is thus fixed before any output window
 * opens.
 */
#include "invoicing/frm依客戶排發票明細.h"
#include "common/FirstActivation.h"
#include "common/ModalChild.h"
#include "common/PrintWindow.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

InvoiceListDialog::InvoiceListDialog(InvoiceListRequest::By by, const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window), m_by(by), m_title(caption)
{
    // The customers are read when the window is first activated, not while it is being built. The
    // number variant needs no such read and gets its dates at the end of the constructor.
    new FirstActivation(this, [this] { if (byCustomer()) firstActivation(); });
    const PrintWindow pw = BuildPrintWindow(*this, name, caption,
                                            {{"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc轉Excel檔", "轉Excel檔"}, {"ssc回前畫面_列印", "離　　開"}});
    QGroupBox* frame = pw.frame;
    auto* grid = new QGridLayout(frame);
    const QString field = byCustomer() ? QStringLiteral("txt客戶代號") : QStringLiteral("txt發票號碼");
    m_from = new QLineEdit(frame);
    m_to = new QLineEdit(frame);
    grid->addWidget(new QLabel(byCustomer() ? QStringLiteral("客　　戶:") : QStringLiteral("發票號碼:"), frame), 0, 0);
    // Index 0 is the lower and index 1 the upper end of the range, as in the object names "(0)"
    // and "(1)" and in m_names.
    for (int i = 0; i < 2; ++i) {
        QLineEdit* e = i == 0 ? m_from : m_to;
        e->setObjectName(field + QStringLiteral("(%1)").arg(i));
        e->setMaxLength(10);
        InstallUpperCase(e);
        InstallSelectAllOnFocus(e);
        grid->addWidget(e, i, 1);
        if (byCustomer()) {
            m_names[i] = new QLabel(frame);
            m_names[i]->setObjectName(QStringLiteral("lbl客戶簡稱(%1)").arg(i));
            m_names[i]->setMinimumWidth(120);
            grid->addWidget(m_names[i], i, 2);
            // textEdited reports typing but not setText, so a name label goes blank when the user
            // changes the code and stays when the code fills it in.
            connect(e, &QLineEdit::textEdited, this, [this, i] { m_names[i]->clear(); });
            connect(e, &QLineEdit::returnPressed, this, [this, i] { resolveOnEnter(i); });
        }
    }
    grid->addWidget(new QLabel(QStringLiteral("～"), frame), 1, 0, Qt::AlignRight);
    m_dateFrom = new QLineEdit(frame);
    m_dateTo = new QLineEdit(frame);
    // The two variants name their date boxes differently: 起 and 末 after an underscore for
    // customers, "(0)" and "(1)" for numbers.
    const QString dateField = byCustomer() ? QStringLiteral("txt建檔日期_") : QStringLiteral("txt建檔日期");
    m_dateFrom->setObjectName(byCustomer() ? dateField + QStringLiteral("起") : dateField + QStringLiteral("(0)"));
    m_dateTo->setObjectName(byCustomer() ? dateField + QStringLiteral("末") : dateField + QStringLiteral("(1)"));
    grid->addWidget(new QLabel(QStringLiteral("建檔日期:"), frame), 2, 0);
    grid->addWidget(m_dateFrom, 2, 1);
    auto* to = new QHBoxLayout;
    to->addWidget(new QLabel(QStringLiteral("～"), frame));
    to->addWidget(m_dateTo, 1);
    grid->addLayout(to, 2, 2);
    for (QLineEdit* d : {m_dateFrom, m_dateTo}) {
        // Nine characters hold a full YYY-MM-DD.
        d->setMaxLength(9);
        InstallSelectAllOnFocus(d);
    }
    chk未銷帳 = new QCheckBox(QStringLiteral("只印未銷帳"), frame);
    chk未銷帳->setObjectName(QStringLiteral("chk未銷帳"));
    grid->addWidget(chk未銷帳, 3, 1);
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintListing(Action::Print); });
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintListing(Action::Preview); });
    connect(pw.button("ssc轉Excel檔"), &QPushButton::clicked, this, [this] { PrintListing(Action::Excel); });
    FinishPrintWindow(*this, {520, 240});
    // The dialog opens on the first field, not on the buttons built before the fields.
    m_from->setFocus(Qt::OtherFocusReason);
    if (!byCustomer()) {
        // The first five digits are year and month: 1130517 becomes 1130501, shown as 113-05-01.
        m_dateFrom->setText(DashedRocDate(TodayRocDate().left(5) + QStringLiteral("01")));
        m_dateTo->setText(DashedRocDate(MonthEndRocDate()));
    }
}

// Presets the widest customer range and the current month. When the read fails or there are no
// customers, the fields stay empty after the message.
void InvoiceListDialog::firstActivation()
{
    BusyPointer busy;
    try {
        m_customers = db::conn().query(QStringLiteral("SELECT 客戶代號, 客戶簡稱 FROM 客戶資料 ORDER BY 客戶代號"));
    } catch (const std::exception& e) {
        busy.restore();
        msg::reportError(QStringLiteral("取得所有客戶資料錯誤"), e, this);
        return;
    }
    if (m_customers.empty()) {
        busy.restore();
        msg::info(QStringLiteral("請先新增「客戶資料」!"), msg::kInfo, this);
        return;
    }
    m_dateFrom->setText(DashedRocDate(TodayRocDate().left(5) + QStringLiteral("01")));
    m_dateTo->setText(DashedRocDate(MonthEndRocDate()));
    // The rows come ordered by code, so the first and the last are the ends of the full range;
    // with a single customer both point to the same row.
    const db::Row* ends[2] = {&m_customers.front(), &m_customers[m_customers.size() - 1]};
    for (int i = 0; i < 2; ++i) {
        (i == 0 ? m_from : m_to)->setText(ends[i]->text(0).trimmed());
        m_names[i]->setText(ends[i]->text(1).trimmed());
    }
    m_from->setFocus(Qt::OtherFocusReason);
}

// Compares whole text, code or short name, and returns the first match in code order. The pointer
// leads into m_customers and holds only until that list is read again.
const db::Row* InvoiceListDialog::findCustomer(const QString& text) const
{
    for (const db::Row& r : m_customers)
        if (r.text(0).trimmed() == text || r.text(1).trimmed() == text) return &r;
    return nullptr;
}

// A match in the loaded list is taken directly; anything else opens the customer lookup with the
// typed text.
void InvoiceListDialog::resolveOnEnter(int i)
{
    QLineEdit* e = i == 0 ? m_from : m_to;
    const QString text = e->text().trimmed();
    if (const db::Row* r = findCustomer(text)) {
        e->setText(r->text(0).trimmed());
        m_names[i]->setText(r->text(1).trimmed());
        return;
    }
    if (const auto chosen = RunLookup(QStringLiteral("frm客戶輔助視窗"), text, this)) {
        e->setText(chosen->code());
        m_names[i]->setText(chosen->name());
    } else if (m_names[i]->text().isEmpty()) {
        e->clear();
    }
}

// Reads the boxes as they stand; PrintListing resolves customer names to codes before it calls
// this.
InvoiceListRequest InvoiceListDialog::request() const
{
    InvoiceListRequest r;
    r.by = m_by;
    r.dateFrom = TypedRangeDate(m_dateFrom->text());
    r.dateTo = TypedRangeDate(m_dateTo->text());
    r.from = m_from->text().trimmed();
    r.to = m_to->text().trimmed();
    // A blank upper number is replaced by ten z, the full length of the field, to serve as a high
    // upper bound instead of an empty one.
    if (!byCustomer() && r.to.isEmpty()) r.to = QStringLiteral("zzzzzzzzzz");
    r.onlyOpen = chk未銷帳->isChecked();
    return r;
}

void InvoiceListDialog::PrintListing(Action action)
{
    // An action started while another is still running in this dialog is dropped; the guard below
    // holds until this method returns.
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    if (byCustomer()) {
        // A short name typed into a field becomes the customer's code; no match empties it.
        for (int i = 0; i < 2; ++i) {
            QLineEdit* e = i == 0 ? m_from : m_to;
            // Unlike Enter in a field, this opens no lookup: text that matches no customer is
            // emptied together with its name.
            const db::Row* r = findCustomer(e->text().trimmed());
            e->setText(r ? r->text(0).trimmed() : QString());
            m_names[i]->setText(r ? r->text(1).trimmed() : QString());
        }
    }
    const InvoiceListRequest r = request();
    try {
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            const InvoiceListStatement st = InvoiceListStatementOf(r);
            // With LIMIT 1 added, the listing's own statement answers cheaply whether there is
            // anything to show, so no empty report or export opens.
            if (c.query(st.sql + QStringLiteral(" LIMIT 1"), st.params).empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            // Done inside the block, so the company name is fresh for the report and the busy
            // pointer is gone before a window opens.
            RefreshCompanyName(c);
        }
        if (action == Action::Excel) {
            // The cast gives both branches of the conditional the common base type that ModalChild
            // takes.
            ModalChild<PagedExcelExportWindow> w(byCustomer() ? static_cast<PagedExcelExportWindow*>(new frm依客戶排發票明細轉Excel(r, this))
                                                              : new frm依單號排發票明細轉Excel(r, this));
            w.exec();
            return;
        }
        // Both reports are driven through their common base, so preview and print are written once
        // for the two variants.
        std::unique_ptr<InvoiceListLayout> report;
        if (byCustomer()) report = std::make_unique<rpt依客戶排發票明細>(r);
        else report = std::make_unique<rpt依單號排發票明細>(r);
        if (action == Action::Preview) report->preview(this);
        else report->print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}

frm依客戶排發票明細::frm依客戶排發票明細(QWidget* parent)
    : InvoiceListDialog(InvoiceListRequest::By::Customer, QStringLiteral("frm依客戶排發票明細"), QStringLiteral("依客戶排發票明細"), parent)
{
}

frm依單號排發票明細::frm依單號排發票明細(QWidget* parent)
    : InvoiceListDialog(InvoiceListRequest::By::Number, QStringLiteral("frm依單號排發票明細"), QStringLiteral("依單號排發票明細"), parent)
{
}
