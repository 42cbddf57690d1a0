/*
 * Asks for a date range, a product code and name and a warehouse, and previews or prints the stock
 * movements that match. A button leads to print(), which pads and checks the dates and sets
 * PrintMode; PrintMovementListing then packs the boxes into a PrintRequest, rebuilds the movement
 * ledger, checks that there are rows and runs the report. PrintMode carries the choice between
 * preview and paper from one method to the other, so it has to be set first.
 */
#include "stock/frm紙品異動明細.h"
#include "common/EditableCombo.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "stock/ProductMovement.h"
#include "stock/StockLineProduct.h"
#include "stock/rpt紙品異動明細.h"
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

frm紙品異動明細::frm紙品異動明細(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The default dates and the warehouse list wait for the first activation, when firstActivation
    // also centres the window.
    new FirstActivation(this, [this] { firstActivation(); });
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frm紙品異動明細"));
    setWindowTitle(QStringLiteral("紙品異動明細"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* exit = toolbar->addAction(QStringLiteral("   離開   "));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開"));
    if (QWidget* w = toolbar->widgetForAction(exit)) w->setObjectName(QStringLiteral("exit"));
    connect(exit, &QAction::triggered, this, [this] { close(); });
    outer->addWidget(toolbar);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    auto* box = new QGroupBox(QStringLiteral("條件設定"), this);
    auto* g = new QGridLayout(box);
    const auto edit = [this, box](const char* name, int limit) {
        auto* e = new QLineEdit(box);
        e->setObjectName(QString::fromUtf8(name));
        e->setMaxLength(limit);
        InstallSelectAllOnFocus(e);
        return e;
    };
    m_from = edit("txt日期_起", 7);
    m_to = edit("txt日期_末", 7);
    for (QLineEdit* e : {m_from, m_to}) InstallDateField(e, 0);
    m_code = edit("txt產品代號", 19);
    m_name = edit("txt產品名稱", 16);
    m_warehouse = new QComboBox(box);
    m_warehouse->setObjectName(QStringLiteral("cbo倉別"));
    MakeComboEditable(m_warehouse);
    // A warehouse may be typed as well as picked; NoInsert keeps typed text from being added to
    // the list.
    m_warehouse->setInsertPolicy(QComboBox::NoInsert);
    auto* lookup = new QPushButton(QStringLiteral("..."), box);
    lookup->setObjectName(QStringLiteral("scmd產品代號"));
    lookup->setMaximumWidth(32);
    lookup->setAutoDefault(false);
    connect(lookup, &QPushButton::clicked, this, [this] { lookupProduct(); });
    setTabOrder(m_code, lookup);   // Tab reaches the lookup beside the code box, then the name
    const auto caption = [box](const QString& text) {
        auto* l = new QLabel(text, box);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    g->addWidget(caption(QStringLiteral("日　　期:")), 0, 0);
    g->addWidget(m_from, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("～"), box), 0, 2);
    g->addWidget(m_to, 0, 3);
    g->addWidget(caption(QStringLiteral("紙品代號:")), 1, 0);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code);
    codeRow->addWidget(lookup);
    g->addLayout(codeRow, 1, 1, 1, 3);
    g->addWidget(caption(QStringLiteral("紙品名稱:")), 2, 0);
    g->addWidget(m_name, 2, 1, 1, 3);
    g->addWidget(caption(QStringLiteral("倉　　別:")), 3, 0);
    g->addWidget(m_warehouse, 3, 1);
    g->setRowStretch(4, 1);
    body->addWidget(box, 1);

    auto* buttons = new QVBoxLayout;
    // The first text of each pair is the object name and also what the click handler compares, so
    // renaming a button here means changing the handler too.
    static const std::pair<const char*, const char*> kButtons[] = {
        {"ssc預覽列印", "預覽列印"}, {"ssc列印", "列印"}, {"ssc回前畫面_列印", "離　　開"}};
    for (const auto& [name, text] : kButtons) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        const QString n = QString::fromUtf8(name);
        // The name is copied into the lambda because the handler runs long after the loop. Leaving
        // is dealt with before the guard is made, since closing needs none.
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (n == QStringLiteral("ssc回前畫面_列印")) {
                close();
                return;
            }
            // While the ledger is made, what is pressed meanwhile prints or closes nothing.
            OperationGuard guard(this);
            print(n == QStringLiteral("ssc預覽列印"));
        });
    }
    buttons->addStretch();
    body->addLayout(buttons);
    outer->addLayout(body, 1);
    resize(560, 300);
    new DialogKeys(this);   // Esc closes; Enter moves on, from the buttons too
}

// The range starts as the current month: a today of 1130515 gives 11305 plus 01, so 1130501, up to
// the month's last day. The window is disabled until the warehouses are loaded. If that fails, the
// list stays empty but a name can still be typed.
void frm紙品異動明細::firstActivation()
{
    setEnabled(false);
    CenterForm(this);
    m_from->setText(TodayRocDate().left(5) + QStringLiteral("01"));
    m_to->setText(MonthEndRocDate());
    m_warehouse->clear();
    try {
        WaitCursor wait;
        m_warehouse->addItems(StockWarehouseNames(db::conn()));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依類別取得片語資料錯誤"), e, this);
    }
    // Filling an empty combo selects its first item. Index and text are both cleared so that the
    // listing isn't narrowed to a warehouse nobody chose.
    m_warehouse->setCurrentIndex(-1);
    m_warehouse->clearEditText();
    setEnabled(true);
    m_code->setFocus(Qt::OtherFocusReason);
    m_code->selectAll();
}

// A choice replaces both code and name, so the two boxes describe the same product. Without one
// they keep their text. The focus goes on to the name box in either case.
void frm紙品異動明細::lookupProduct()
{
    if (const auto chosen = RunLookup(QStringLiteral("frm紙品輔助視窗1"), m_code->text().trimmed(), this)) {
        m_code->setText(chosen->code());
        m_name->setText(chosen->text(2));
    }
    m_name->setFocus(Qt::OtherFocusReason);
}

// The dates are padded to seven digits before the check, so 990101 is tested as 0990101. The first
// one refused gets the focus with its text selected, and nothing is rebuilt or printed.
void frm紙品異動明細::print(bool preview)
{
    ZeroPadControl(m_from, 7);
    ZeroPadControl(m_to, 7);
    for (QLineEdit* date : {m_from, m_to}) {
        if (CheckRocDate(date->text().trimmed()) == 9) {
            msg::warning(QStringLiteral("「日期」日期輸入錯誤!"), msg::kError, this);
            date->setFocus(Qt::OtherFocusReason);
            date->selectAll();
            return;
        }
    }
    // Must come before the call below, which has no parameter and reads the choice from PrintMode.
    PrintMode = preview ? QStringLiteral("預覽列印") : QStringLiteral("列印");
    PrintMovementListing();
}

void frm紙品異動明細::PrintMovementListing()
{
    try {
        PrintRequest request;
        request.rptDateFrom = m_from->text().trimmed();
        request.rptDateTo = m_to->text().trimmed();
        // An open end becomes the highest seven-digit value, so a date such as 1130531 still falls
        // below it. An empty start is passed on as it is.
        if (request.rptDateTo.isEmpty()) request.rptDateTo = QStringLiteral("9999999");
        // Here rptFrom and rptTo are not the ends of a range: they carry the product code and the
        // product name, and rptText5 the warehouse. The same request feeds both the ledger filter
        // and the report, so the two work on the same conditions.
        request.rptFrom = m_code->text().trimmed();
        request.rptTo = m_name->text().trimmed();
        request.rptText5 = m_warehouse->currentText().trimmed();
        {
            BusyPointer busy;
            const MovementListingFilter f = MovementListingFilterOf(request);
            db::Connection& c = db::conn();
            // This inner try separates a failed rebuild from a failed print. The error is reported
            // and the method goes on to the listing instead of leaving. The pointer is restored
            // first so that the message box doesn't show under the busy one.
            try {
                RebuildMovementLedger(c, f);
            } catch (const std::exception& e) {
                busy.restore();
                msg::reportError(QStringLiteral("處理資料錯誤"), e, this);
            }
            const StockStatement st = MovementListingStatement(f);
            // Fetches one row at most, enough to know whether the listing is empty, and this
            // happens after the rebuild so that the answer reflects the new ledger. An empty
            // listing ends with a message and no report is made.
            if (c.query(QStringLiteral("SELECT * FROM (%1) q LIMIT 1").arg(st.sql), st.params).empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        // Built after the block above, so the busy pointer is gone when the preview or print
        // starts.
        rpt紙品異動明細 report(request);
        if (PrintMode == QStringLiteral("預覽列印")) report.preview(this);
        else report.print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
