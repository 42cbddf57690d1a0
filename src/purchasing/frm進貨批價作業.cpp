/*
 * Lists purchase lines for a date range and vendor, lets their prices and amounts be edited and
 * confirmed in a grid, and saves them together. Loading fills m_lines and shows line i in grid row
 * i + 1; saving copies the editable cells back by that same position, so the two must keep the
 * same order and be emptied together. Edits, clicks and the confirm-all action touch the grid only
 * and mark the row as changed; the database sees them when SavePricingLines runs. m_priced selects
 * which list is read and is passed on again with the save.
 */
#include "purchasing/frm進貨批價作業.h"
#include "common/DatePanel.h"
#include "common/ModalChild.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/NamedForms.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "master/PaperUnits.h"
#include "purchasing/PurchaseEntry.h"
#include "purchasing/frm進貨批價作業_選.h"
#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Grid columns count from 1 and follow the order of the headings, of the widths in the constructor
// and of the values array in LoadPricingLines. A new column has to go into all four places, and
// the literal 14 has to change with it.
enum PricingColumn { colNumber = 1, colCode, colName, colQuantity, colBasis, colLength, colWidth, colUnit, colPrice, colAmount, colConfirm, colChanged, colVendor, colLine };

} // namespace

frm進貨批價作業::frm進貨批價作業(QWidget* parent) : QWidget(parent)
{
    setObjectName(Utf8("frm進貨批價作業"));
    setWindowTitle(Utf8("進貨批價作業"));
    // The window deletes itself when closed, so it must be created with new and no pointer to it
    // may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(Utf8("Toolbar1"));
    const auto key = [bar](const char* name, const char* caption, const char* tip) {
        QAction* a = bar->addAction(Utf8(caption));
        a->setObjectName(Utf8(name));
        a->setToolTip(Utf8(tip));
        return a;
    };
    QAction* save = key("save", "儲存", "儲存(F8)");
    QAction* options = key("選項", "選項", "選項");
    QAction* confirmAll = key("整批確認", "整批確認", "整批確認");
    QAction* exit = key("exit", "離開", "離開(ESC)");
    outer->addWidget(bar);

    auto* g = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        m_dates[i] = new QLineEdit(this);
        m_dates[i]->setObjectName(QStringLiteral("txt日期(%1)").arg(i));
        m_dates[i]->setMaxLength(7);
        InstallDateField(m_dates[i], 0);
    }
    m_vendor = new QLineEdit(this);
    m_vendor->setObjectName(Utf8("txt廠商代號"));
    m_vendor->setMaxLength(10);   // letters stay as typed
    InstallSelectAllOnFocus(m_vendor);
    m_vendorName = new QLabel(this);
    m_vendorName->setObjectName(Utf8("lbl廠商簡稱"));
    auto* lookup = new QPushButton(Utf8("..."), this);
    lookup->setObjectName(Utf8("scmd廠商代號"));
    auto* run = new QPushButton(Utf8("確 定"), this);
    run->setObjectName(Utf8("scmd顯示資料"));
    auto* history = new QPushButton(Utf8("查單價"), this);
    history->setObjectName(Utf8("scmd查單價"));
    for (QPushButton* b : {lookup, run, history}) b->setAutoDefault(false);
    g->addWidget(new QLabel(Utf8("進貨日期:"), this), 0, 0);
    g->addWidget(m_dates[0], 0, 1);
    // Its column is as wide as the lookup button below it: centred between the two dates.
    auto* tilde = new QLabel(Utf8("～"), this);
    tilde->setAlignment(Qt::AlignCenter);
    g->addWidget(tilde, 0, 2);
    g->addWidget(m_dates[1], 0, 3);
    g->addWidget(new QLabel(Utf8("廠商名稱:"), this), 1, 0);
    g->addWidget(m_vendor, 1, 1);
    g->addWidget(lookup, 1, 2);
    g->addWidget(m_vendorName, 1, 3);
    g->addWidget(run, 0, 4);
    g->addWidget(history, 1, 4);
    g->setColumnStretch(5, 1);
    outer->addLayout(g);

    m_grid = new SheetGrid({Utf8("進貨單號"), Utf8("紙品代號"), Utf8("紙品名稱"), Utf8("令數"), Utf8("基重"), Utf8("長"), Utf8("寬"), Utf8("單位"),
                            Utf8("進價"), Utf8("小計"), Utf8("確認"), Utf8("更改過"), Utf8("廠商代號"), Utf8("序")},
                           SheetGrid::kDefaultRows, this);
    m_grid->setObjectName(Utf8("fml明細"));
    FmlSetupSheetRows(SheetGrid::kDefaultRowTwips, *m_grid);
    FmlClearSheet(*m_grid);
    m_grid->setLineProtocol(true);
    // The last three columns get width 0: the changed mark, the vendor and the line number travel
    // with the row without being shown.
    const double widths[] = {10, 14, 14, 7, 6, 6, 6, 5, 8, 9, 4, 0, 0, 0};
    for (int c = 1; c <= 14; ++c) {
        m_grid->setColWidthChars(c, widths[c - 1]);
        // Only price and amount take typing. The confirm column is locked as well and is changed
        // by the click handler below or by ConfirmAll().
        m_grid->setColLocked(c, c != colPrice && c != colAmount);
    }
    for (int c : {colQuantity, colBasis, colLength, colWidth}) m_grid->setColFormat(c, Utf8("0.00"));
    m_grid->setColFormat(colPrice, Utf8("0.000"));
    m_grid->setColFormat(colAmount, Utf8("0.00"));
    for (int c : {colQuantity, colBasis, colLength, colWidth, colPrice, colAmount}) m_grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {colNumber, colConfirm}) m_grid->setColAlignment(c, Qt::AlignHCenter | Qt::AlignVCenter);
    for (int c : {colCode, colName, colUnit}) m_grid->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c : {colPrice, colAmount}) m_grid->setColKeyFilter(c, 3);
    outer->addWidget(m_grid, 1);
    auto* status = new QStatusBar(this);
    status->setObjectName(Utf8("StatusBar1"));
    status->addWidget(new QLabel(Utf8("總筆數"), status));
    m_count = new QLabel(Utf8("0"), status);
    status->addWidget(m_count);
    status->addPermanentWidget(MakeDatePanel(status));
    outer->addWidget(status);
    resize(1000, 600);
    CenterForm(this);

    new DialogKeys(this, [this](QWidget* target, QKeyEvent* e) {
        if (target == m_vendor && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) resolveVendor();
        return false;
    });
    // A name on display belongs to the code beside it: any change of the code wipes the name.
    // LoadPricingLines() relies on this and takes an empty name as a code that was not resolved.
    QObject::connect(m_vendor, &QLineEdit::textChanged, this, [this] { m_vendorName->clear(); });
    QObject::connect(lookup, &QPushButton::clicked, this, [this] {
        const auto r = RunLookup(Utf8("frm廠商輔助視窗"), LookupRequest{}, this);
        if (!r || r->code().isEmpty()) return;
        // The code goes in first, because setting it fires textChanged, which would wipe a name
        // set before it.
        m_vendor->setText(r->code());
        m_vendorName->setText(r->name());
    });
    QObject::connect(run, &QPushButton::clicked, this, [this] { LoadPricingLines(); });
    QObject::connect(history, &QPushButton::clicked, this, [this] {
        const int row = m_grid->activeRow();
        // Without an active row there is no product to show prices for.
        if (row < 1) return;
        ShowNamedFormModal(Utf8("frm單價輔助視窗_進貨"), this,
                           OpenRequest{.key = m_grid->textRC(row, colCode).trimmed(), .mode = m_grid->textRC(row, colVendor).trimmed(),
                                       .arg = m_grid->textRC(row, colName).trimmed()});
    });
    QObject::connect(save, &QAction::triggered, this, [this] { SavePricingLines(); });
    QObject::connect(confirmAll, &QAction::triggered, this, [this] { ConfirmAll(); });
    QObject::connect(exit, &QAction::triggered, this, [this] { close(); });
    QObject::connect(options, &QAction::triggered, this, [this] {
        ModalChild dialog(new frm進貨批價作業_選(m_priced, this));
        // Cancelling keeps the current list and its edits. Accepting reloads even when the choice
        // is the same, which replaces the grid and drops edits not saved yet.
        if (dialog.exec() != QDialog::Accepted) return;
        m_priced = dialog->priced();
        LoadPricingLines();
    });
    QObject::connect(m_grid, &SheetGrid::sheetEndEdit, this,
                     [this](int row, int col, QString& text, bool& cancel) { endEdit(row, col, text, cancel); });
    // A price is changed by typing over it only.
    QObject::connect(m_grid, &SheetGrid::sheetKeyDown, this, [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2 || key == Qt::Key_Delete) key = 0;
    });
    QObject::connect(m_grid, &SheetGrid::sheetClick, this, [this](int row, int col) {
        // Clicks in other columns, on the heading or below the loaded lines must not create a
        // confirmation mark.
        if (col != colConfirm || row < 1 || row > m_grid->lineCount()) return;
        // Anything other than Y turns into Y, so an empty cell and N both become confirmed, and Y
        // becomes N. The row counts as changed even if a second click restores the first state.
        m_grid->setTextRC(row, colConfirm, m_grid->textRC(row, colConfirm).trimmed() == Utf8("Y") ? Utf8("N") : Utf8("Y"));
        m_grid->setTextRC(row, colChanged, Utf8("Y"));
    });
}

void frm進貨批價作業::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only the first show presets the range, from 90 days ago to today, and loads it. Later shows
    // keep the user's dates and unsaved edits.
    if (!m_firstActivation) return;
    m_firstActivation = false;
    m_dates[0]->setText(RocDateDaysAgo90());
    m_dates[1]->setText(TodayRocDate());
    LoadPricingLines();
}

// Tries the typed code as a key first, and opens the vendor lookup with that code when nothing is
// found or the read fails. Leaving the lookup without a choice changes neither box. Both ways
// deliver the code at position 0 and the name at position 1.
void frm進貨批價作業::resolveVendor()
{
    QStringList v;
    try {
        BusyPointer busy;
        v = FindVendorByKey(db::conn(), m_vendor->text());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依廠商代號取得廠商資料錯誤"), e, this);
    }
    if (v.isEmpty()) {
        const auto r = RunLookup(Utf8("frm廠商輔助視窗"), LookupRequest{m_vendor->text().trimmed()}, this);
        if (!r || r->code().isEmpty()) return;
        v = r->values;
    }
    m_vendor->setText(v.value(0).trimmed());
    m_vendorName->setText(v.value(1).trimmed());
}

void frm進貨批價作業::LoadPricingLines()
{
    // The old lines go before anything is checked, so a bad date or a failed read leaves an empty
    // list rather than lines that do not match the criteria on screen.
    m_lines.clear();
    m_grid->clearLines();
    // Padding comes before the check, so the check and the query both get the padded dates.
    for (QLineEdit* d : m_dates) ZeroPadControl(d, 7);
    // A code without a name was typed but never resolved; it is dropped here so that it cannot
    // filter the list.
    if (m_vendorName->text().trimmed().isEmpty()) m_vendor->clear();
    for (QLineEdit* d : m_dates)
        if (CheckRocDate(d->text().trimmed()) == 9) {
            msg::warning(Utf8("「進貨日期」日期輸入錯誤!"), msg::kError, this);
            d->setFocus(Qt::OtherFocusReason);
            return;
        }
    try {
        BusyPointer busy;
        m_lines = ReadAgreementPricingLines(db::conn(), m_dates[0]->text(), m_dates[1]->text(), m_vendor->text(), m_priced,
                                            TodayRocDate());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得批價資料錯誤"), e, this);
        return;
    }
    // Stored by column, then by line: records[8][0] is the price of the first line, shown in grid
    // column 9 (colPrice), row 1.
    RecordArray records(14, std::vector<QVariant>(m_lines.size()));
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const AgreementPricingLine& l = m_lines[i];
        // Must follow the order of PricingColumn. The empty string is the changed mark, so a line
        // just loaded counts as untouched.
        const QVariant values[] = {l.number, l.product, l.name, l.quantity, l.basis, l.length, l.width,
                                   l.unit,   l.price,   l.amount, l.priced, QString(), l.vendor, l.line};
        for (size_t c = 0; c < 14; ++c) records[c][i] = VariantText(values[c]);
    }
    // No row beyond the fetched lines can be reached; one empty row when none came.
    m_grid->setRows(std::max(1, int(m_lines.size())));
    if (!m_lines.empty()) m_grid->loadLines(records);
    m_count->setText(QString::number(m_lines.size()));
}

// Rewrites the typed text of a price or amount in place and marks the row as changed. A price is
// rounded to 3 decimals and an amount to 2: 12.3456 becomes 12.346 as a price and 12.35 as an
// amount.
void frm進貨批價作業::endEdit(int row, int col, QString& text, bool& cancel)
{
    Q_UNUSED(cancel);
    if (col != colPrice && col != colAmount) return;
    // Measured on the text as typed, before rounding: 0000000012.5 has 12 bytes and brings the
    // warning although its value is short.
    const bool tooLong = LenBytes(text) > 10;
    const double v = RoundTo(db::jetVal(text.trimmed()), col == colPrice ? 3 : 2);
    text = NumberToText(v);
    if (tooLong) {
        text = LeftBytes(text, 10);
        msg::warning(Utf8("最多只可輸入10個字!"), msg::kInfo, this);
    }
    // Uses the text after rounding and cutting, so the amount agrees with the price left in the
    // cell. It works one way only: a typed amount leaves the price as it is and stands until the
    // price is edited again.
    if (col == colPrice)
        m_grid->setTextRC(row, colAmount, NumberToText(LineAmount(db::jetVal(text), m_grid->numberRC(row, colQuantity))));
    m_grid->setTextRC(row, colChanged, Utf8("Y"));
}

// Marks every row as changed, including those already confirmed, so the save receives all of them
// as edited. Nothing is stored until then.
void frm進貨批價作業::ConfirmAll()
{
    for (int row = 1; row <= m_grid->lineCount(); ++row) {
        m_grid->setTextRC(row, colConfirm, Utf8("Y"));
        m_grid->setTextRC(row, colChanged, Utf8("Y"));
    }
}

void frm進貨批價作業::SavePricingLines()
{
    // No second save from a key pressed while this one runs.
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    // Closes a cell still being edited, so that its value is in the grid before the loop reads it.
    m_grid->endEdit();
    // Grid row 1 belongs to m_lines[0]. The double bound keeps the index inside m_lines when the
    // grid has more rows than were loaded, as after a save, when m_lines is empty.
    for (int row = 1; row <= m_grid->lineCount() && row <= int(m_lines.size()); ++row) {
        AgreementPricingLine& l = m_lines[size_t(row - 1)];
        l.price = m_grid->numberRC(row, colPrice);
        // Taken from the cell and not recalculated, so an amount corrected by hand survives.
        l.amount = m_grid->numberRC(row, colAmount);
        l.priced = m_grid->textRC(row, colConfirm).trimmed();
        l.changed = m_grid->textRC(row, colChanged).trimmed() == Utf8("Y");
    }
    try {
        BusyPointer busy;
        SaveAgreementPricing(db::conn(), m_lines, m_priced, TodayRocDate());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("儲存錯誤"), e, this);
        // The grid and its marks stay as they are, so the user can save again without retyping.
        return;
    }
    msg::info(Utf8("資料儲存完畢!"), Utf8("資料儲存"), this);
    // Lines and grid rows are paired by position, so both are emptied; the next load starts from
    // the database.
    m_lines.clear();
    m_grid->clearLines();
    m_grid->setRows(50);
}
