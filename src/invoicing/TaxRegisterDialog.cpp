/*
 * Provides a print window with a date range and print, preview and leave buttons, and builds the
 * VAT register window on it. The base class fills in the dates when first shown and sends both
 * print buttons to PrintReport, which TaxRegisterDialog carries out. That method pads and checks
 * the dates, gathers them with the party into a PrintRequest, makes sure the statement yields
 * rows, and gives the same request to the listing. The PartySide chosen at construction settles
 * the captions, object names, lookup window and statement, so one class serves both customers and
 * vendors.
 */
#include "invoicing/TaxRegisterDialog.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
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

// Digits and "-"; padded to seven digits as it is left only where `padOnLeaving`.
QLineEdit* dateBox(QWidget* parent, const QString& name, bool padOnLeaving)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(7);
    e->setMaximumWidth(120);
    InstallSelectAllOnFocus(e);
    // Without padOnLeaving only the keys are filtered, so a short date stays as typed and whoever
    // reads the box must pad it first, as TaxRegisterDialog::PrintReport does.
    if (padOnLeaving) InstallDateField(e, 7);
    else InstallKeyFilter(e, 1);
    return e;
}

} // namespace

InvoicePrintDialog::InvoicePrintDialog(const QString& name, const QString& title, const QString& dateCaption, const QString& fromName,
                                       const QString& toName, bool padOnLeaving, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    // Qt deletes the window once it is closed, so it must be created with new, and a pointer kept
    // to it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(Utf8("Toolbar1"));
    QAction* exit = bar->addAction(Utf8("   離開   "));
    exit->setObjectName(Utf8("exit"));
    exit->setToolTip(Utf8("離開(ESC)"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    outer->addWidget(bar);
    auto* body = new QHBoxLayout;
    auto* panel = new QGroupBox(Utf8("條件設定"), this);
    // Kept as a member so that a derived window can add its own conditions. Row 0 holds the dates;
    // TaxRegisterDialog continues at row 1.
    m_grid = new QGridLayout(panel);
    m_from = dateBox(panel, fromName, padOnLeaving);
    m_to = dateBox(panel, toName, padOnLeaving);
    m_grid->addWidget(new QLabel(dateCaption, panel), 0, 0);
    m_grid->addWidget(m_from, 0, 1);
    m_grid->addWidget(new QLabel(Utf8("～"), panel), 0, 2);
    m_grid->addWidget(m_to, 0, 3);
    // Column 5 stays empty and takes the spare width, keeping the fields in columns 0 to 4
    // together at the left.
    m_grid->setColumnStretch(5, 1);
    body->addWidget(panel, 1);
    auto* buttons = new QVBoxLayout;
    // The two arrays run in parallel, and the connections below go by index: 0 prints, 1 previews,
    // 2 closes. Reordering the names means reordering the captions and the connections too.
    const char* names[] = {"ssc列印", "ssc預覽列印", "ssc回前畫面_列印"};
    const char* captions[] = {"列印", "預覽列印", "離　　開"};
    QPushButton* made[3];
    for (int i = 0; i < 3; ++i) {
        made[i] = new QPushButton(Utf8(captions[i]), this);
        made[i]->setObjectName(Utf8(names[i]));
        made[i]->setAutoDefault(false);
        buttons->addWidget(made[i]);
    }
    buttons->addStretch();
    body->addLayout(buttons);
    outer->addLayout(body);
    // While a listing is made, what is pressed meanwhile prints or closes nothing.
    connect(made[0], &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintReport(false);
    });
    connect(made[1], &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintReport(true);
    });
    connect(made[2], &QPushButton::clicked, this, &QWidget::close);
}

void InvoicePrintDialog::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Qt sends a show event each time the window is shown again. The flag limits the presets to
    // the first one, so dates typed since then are not overwritten.
    if (!m_firstActivation) return;
    m_firstActivation = false;
    CenterForm(this);
    // The first five characters are year and month: 1130517 gives 11305 and, with "01" added,
    // 1130501, the first day of the month.
    m_from->setText(TodayRocDate().left(5) + Utf8("01"));
    m_to->setText(MonthEndRocDate());
    m_from->setFocus(Qt::OtherFocusReason);
    m_from->selectAll();
}

// Gets the keys that the focused child does not accept; a line edit passes on both Escape and
// Enter.
void InvoicePrintDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter moves on as Tab does, so the tab order also decides where Enter leads; hidden
        // widgets are skipped.
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---- the tax registers -------------------------------------------------------------------------------

TaxRegisterDialog::TaxRegisterDialog(const PartySide& side, QWidget* parent)
    : InvoicePrintDialog(Utf8("frm") + side.prefix() + Utf8("稅額表"), side.prefix() + Utf8("稅額表"), Utf8("發票日期:"), Utf8("txt日期_起"),
                         Utf8("txt日期_末"), false, parent),
      m_side(side)
{
    // The group box the base class made. The party's widgets need it as parent because they go
    // into its grid.
    QWidget* panel = m_from->parentWidget();
    m_party = new QLineEdit(panel);
    m_party->setObjectName(Utf8("txt") + side.codeColumn());
    m_party->setMaxLength(20);
    InstallSelectAllOnFocus(m_party);
    InstallUpperCase(m_party);
    auto* lookup = new QPushButton(Utf8("..."), panel);
    lookup->setObjectName(Utf8("scmd") + side.codeColumn());
    lookup->setMaximumWidth(32);
    lookup->setAutoDefault(false);
    // A code range and a name in the tab order before the party, never shown and never read.
    const struct {
        const char *name, *caption;
        int length;
        bool code;
        QString preset;
    } unused[] = {{"txt代號_起", "代       號:", 19, true, {}},
                  {"txt代號_末", "～", 19, true, QString(19, QLatin1Char('z'))},
                  {"txt名稱", "名       稱:", 50, false, {}}};
    // The chain starts at the end date and moves on one box per pass, giving: end date, the three
    // hidden boxes, party, lookup button. Each call relies on the one before it, so they must stay
    // in this order.
    QWidget* previous = m_to;
    for (const auto& u : unused) {
        auto* box = new QLineEdit(u.preset, panel);
        box->setObjectName(Utf8(u.name));
        box->setMaxLength(u.length);
        InstallSelectAllOnFocus(box);
        if (u.code) InstallUpperCase(box);
        // Hidden explicitly because a child created before its parent is shown would otherwise
        // appear with it. Neither box nor label is put into the grid, so they take no space.
        box->hide();
        (new QLabel(Utf8(u.caption), panel))->hide();
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, m_party);
    setTabOrder(m_party, lookup);   // the lookup beside the party's box, before the print buttons
    conditions()->addWidget(new QLabel(side.word() + Utf8("名稱:"), panel), 1, 0);
    // Spans columns 1 to 3, the width of both date boxes and the "～" between them; the lookup
    // button follows in column 4.
    conditions()->addWidget(m_party, 1, 1, 1, 3);
    conditions()->addWidget(lookup, 1, 4);
    conditions()->setRowStretch(2, 1);
    connect(lookup, &QPushButton::clicked, this, [this] {
        // The typed text is handed to the lookup. If nothing is chosen, the box keeps what it had.
        const auto chosen = RunLookup(m_side.lookupForm(), m_party->text().trimmed(), this);
        if (!chosen) return;
        // The box takes the name of the chosen party, in line with its label, although its object
        // name is built from the code column.
        m_party->setText(chosen->name());
        m_party->setFocus(Qt::OtherFocusReason);
    });
    resize(560, 220);
}

void TaxRegisterDialog::PrintReport(bool preview)
{
    // The boxes pad only here: both before either is checked.
    for (QLineEdit* box : {m_from, m_to}) ZeroPadControl(box, 7);
    // A result of 9 is treated as an invalid date. The loop stops at the first one and puts the
    // focus there, so with two wrong dates the start date is reported first.
    for (QLineEdit* box : {m_from, m_to}) {
        if (CheckRocDate(box->text().trimmed()) == 9) {
            msg::warning(Utf8("「發票日期」輸入錯誤!"), msg::kError, this);
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    PrintRequest r;
    r.rptDateFrom = m_from->text().trimmed();
    // An end date still blank becomes 9999999, the highest seven-digit value, which leaves the
    // range open at the top.
    r.rptDateTo = m_to->text().trimmed().isEmpty() ? Utf8("9999999") : m_to->text().trimmed();
    r.rptFilter2 = m_party->text().trimmed();
    try {
        {
            // The inner block ends the busy pointer before the preview or print begins. On the
            // early return it is restored by hand, ahead of the message.
            BusyPointer busy;
            db::Connection& c = db::conn();
            const ListingStatement st = TaxRegisterStatement(m_side, r);
            // Run only to see whether there is anything to print; the rows are dropped, and the
            // listing below is given just the side and the request.
            if (c.query(st.sql, st.params).empty()) {
                busy.restore();
                msg::warning(Utf8("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        TaxRegisterListing layout(m_side, r);
        if (preview) layout.preview(this);
        else layout.print(this);
    } catch (const std::exception& e) {
        // Preview and print lie inside the try as well, so their exceptions end here along with
        // those of the query, and the window stays open with its conditions.
        msg::reportError(Utf8("印表錯誤"), e, this);
    }
}
