/*
 * Drives the allowance window for one trading side, with a record page, a query page and a print
 * page, plus the picker that supplies invoice lines to the sheet. An edit in the sheet passes
 * through gridEndEdit, which loads an invoice's lines or recomputes the row, and the sheet's
 * change signals then bring the header sums up to date. On the way to a save, CheckInput tidies
 * and tests the boxes, and ReadDocument forms the header sums again from the lines in the model.
 * The query and print pages address their options and boxes by number, so the order in which these
 * are set up is part of the code's contract. The side decides tables, column names, captions and
 * which columns are hidden.
 */
#include "invoicing/AllowanceForm.h"
#include "common/core/Text.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "invoicing/Allowances.h"
#include "common/ReportDialog.h"
#include "invoicing/InvoiceListings.h"
#include "invoicing/QueryTests.h"
#include "invoicing/UniformInvoice.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QLineEdit* allowanceBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

// The record page must be built before the grid is set up, because setUpGrid hands the delete and
// pick buttons made there to the sheet.
AllowanceForm::AllowanceForm(const PartySide& side) : DocumentForm(AllowanceType(side)), m_side(side)
{
    setObjectName(QStringLiteral("frm") + side.prefix() + QStringLiteral("折讓作業"));
    setFailedStepSaysEnd(true);
    setViewTakesBlankKey(true);
    setWindowTitle(side.prefix() + QStringLiteral("折讓作業"));
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    m_party.side = side;
    buildRecordPage();
    setUpGrid();

    // The position of each option is its index in ApplyQueryOption and BuildQuerySql: 0 is the
    // invoice number, 1 the invoice month, 2 the party, 3 the product code, 4 the product name, 5
    // the serial number. Moving one here means changing both methods.
    addQueryOption(QStringLiteral("發票號碼"), "", 10, QStringLiteral("發票號碼:"));
    addQueryOption(QStringLiteral("發票月份"), "", 7, QStringLiteral("發票年月:"));
    addQueryOption(side.word() + QStringLiteral("名稱"), "", 20, side.word() + QStringLiteral("名稱:"));
    addQueryOption(QStringLiteral("代       號"), "", 17, QStringLiteral("代        號:"));
    addQueryOption(QStringLiteral("品       名"), "", 50, QStringLiteral("品        名:"));
    addQueryOption(QStringLiteral("流水單號"), "", 10, QStringLiteral("流水單號:"));
    setQueryFrameName(QStringLiteral("span查詢條件"));
    useOwnPrintPage();
    setShowSavedAgain(true);
    // F4 opens nothing here: the print key's tip names no key.
    setToolKeyText(QStringLiteral("print"), QStringLiteral("列印"), QStringLiteral("列印"));
    resize(900, 600);
    WidenToShowAllColumns(*this, *lineGrid());
}

void AllowanceForm::BuildQueryPageControls()
{
    // Letters typed into the condition become upper case; the names are matched in any case.
    InstallUpperCase(queryText());
    // These two boxes are numbered 1 and 2, the start and the end of the date range that
    // BuildQuerySql reads.
    m_queryDates = addQueryBoxes(1, 2, {.maxLength = 7, .oneRow = true});
    for (int i = 1; i <= 2; ++i) InstallDateField(m_queryDates->box(i), 7);
}

void AllowanceForm::BuildPrintPageControls()
{
    const PartySide& side = m_side;
    // The first number of each entry is the box number used by EnterPrintMode and PrintRecords: 0
    // and 1 hold the dates, 2 and 3 the product codes, 4 the name, 5 the party. The rows stand in
    // display order, which is why 5 comes before 2.
    m_print.build(printPage(), side,
                  {{QStringLiteral("發票日期:"), {{0, 7, 1}, {1, 7, 1}}},
                   {side.word() + QStringLiteral(":"), {{5, 10, 0}}},
                   {QStringLiteral("代       號:"), {{2, 16, -1}, {3, 16, -1}}},
                   {QStringLiteral("名       稱:"), {{4, 50, 0}}}});
    // Both allowance windows caption their kind options as the purchase side does; the listing
    // reads none of them.
    m_print.kinds[0]->setText(QStringLiteral("進貨"));
    m_print.kinds[1]->setText(QStringLiteral("進貨折讓"));
    connect(m_print.preview, &QPushButton::clicked, this, [this] { PrintRecords(true); });
    connect(m_print.print, &QPushButton::clicked, this, [this] { PrintRecords(false); });
    connect(m_print.back, &QPushButton::clicked, this, [this] { ReturnToPreviousMode(); });
    // A choice puts the party's name, not its code, into box 5 and moves on to the first product
    // code; closing the lookup without a choice leaves the box as it was.
    connect(m_print.partyButton, &QPushButton::clicked, this, [this] {
        const auto chosen = RunLookup(m_side.lookupForm(), QString(), this);
        if (!chosen) return;
        m_print.box(5)->setText(chosen->name());
        m_print.box(2)->setFocus(Qt::OtherFocusReason);
    });
}

// Columns are found by their heading, so a heading passed here has to be spelled exactly as in
// setUpGrid; the source text is UTF-8.
int AllowanceForm::col(const char* heading) const { return lineGrid()->colOf(Utf8(heading)); }

void AllowanceForm::buildRecordPage()
{
    QWidget* page = recordPage();
    auto* grid = new QGridLayout;
    m_number = allowanceBox(page, QStringLiteral("txt單號"), 10);
    m_date = allowanceBox(page, QStringLiteral("txt作業日期"), 7);
    InstallDateField(m_date, 7);
    m_net = allowanceBox(page, QStringLiteral("txt合計"), 10);
    m_tax = allowanceBox(page, QStringLiteral("txt稅額"), 10);
    m_total = allowanceBox(page, QStringLiteral("txt總計"), 10);
    for (QLineEdit* e : {m_net, m_tax, m_total}) {
        e->setAlignment(Qt::AlignRight);
        InstallKeyFilter(e, 1);
        e->setMaximumWidth(130);
    }
    for (QLineEdit* e : {m_number, m_date}) e->setMaximumWidth(130);
    grid->addWidget(new QLabel(QStringLiteral("流水單號:"), page), 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("作業日期:"), page), 1, 0);
    grid->addWidget(m_date, 1, 1);
    m_party.build(page, grid, 0, 2);
    grid->setColumnStretch(3, 1);

    m_deleteLine = new QPushButton(QStringLiteral("明細刪除"), page);
    m_deleteLine->setObjectName(QStringLiteral("cmd刪除"));
    m_pick = new QPushButton(QStringLiteral("輔助(F9)"), page);
    m_pick->setObjectName(QStringLiteral("cmd輔助"));
    for (QPushButton* b : {m_deleteLine, m_pick}) b->setAutoDefault(false);
    // A click leaves an invoice number being typed open, so that the picker searches the typed number
    // once, as F9 does, instead of the typing ending into a load of its own.
    m_pick->setFocusPolicy(Qt::NoFocus);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_deleteLine);
    buttons->addWidget(m_pick);
    buttons->addStretch();
    const char* captions[] = {"合　計:", "稅　額:", "總　計:"};
    QLineEdit* amounts[] = {m_net, m_tax, m_total};
    for (int i = 0; i < 3; ++i) {
        buttons->addWidget(new QLabel(Utf8(captions[i]), page));
        buttons->addWidget(amounts[i]);
    }
    auto* outer = new QVBoxLayout(page);
    outer->addLayout(grid);
    outer->addWidget(lineGrid(), 1);
    outer->addLayout(buttons);

    // The header fields registered below pair a column of the document with its box. The party's
    // name is not among them, so ShowDocument and ReadDocument carry it themselves.
    setNumberBox(m_number);
    setKeyFieldLookInAddMode(false);
    setKeyName(QStringLiteral("單號"));
    setKeyChangeQuestion(QStringLiteral("確定修改流水單號?"));
    addHeaderField(QStringLiteral("作業日期"), m_date);
    addHeaderField(m_side.codeColumn(), m_party.code);
    addHeaderField(QStringLiteral("合計"), m_net);
    addHeaderField(QStringLiteral("稅額"), m_tax);
    addHeaderField(QStringLiteral("總計"), m_total);
    connect(m_party.button, &QPushButton::clicked, this, [this] {
        m_party.chooseByLookup(this, m_date);
        keepLinesOfParty();
    });
}

// A new allowance holds lines against the invoices of one party (dropLinesOfOtherParty).
void AllowanceForm::keepLinesOfParty()
{
    // The sums are formed again only when the call reports that it changed the sheet.
    if (dropLinesOfOtherParty(m_linesParty, m_party.code->text().trimmed())) UpdateHeaderTotals();
}

void AllowanceForm::setUpGrid()
{
    // Each pair is the sheet's heading and the column of the line table; they differ for 代號
    // (產品代號), 品名 (產品名稱) and 營業總計 (營業金額). The first five must stay in the order in which
    // AllowanceInvoiceLinesQuery selects them, because the picker and the loader copy result
    // column c into sheet column c + 1.
    setLineColumns({{QStringLiteral("發票號碼"), QStringLiteral("發票號碼")},
                    {QStringLiteral("發票年月"), QStringLiteral("發票年月")},
                    {QStringLiteral("發票日期"), QStringLiteral("發票日期")},
                    {QStringLiteral("代號"), QStringLiteral("產品代號")},
                    {QStringLiteral("品名"), QStringLiteral("產品名稱")},
                    {QStringLiteral("數量"), QStringLiteral("數量")},
                    {QStringLiteral("單價"), QStringLiteral("單價")},
                    {QStringLiteral("折讓金額"), QStringLiteral("折讓金額")},
                    {QStringLiteral("營業稅額"), QStringLiteral("營業稅額")},
                    {QStringLiteral("營業總計"), QStringLiteral("營業金額")}});
    setDeleteLineButton(m_deleteLine);
    SheetGrid* g = lineGrid();
    // On any row: the pick itself does nothing below an empty row.
    g->setLookupButton(m_pick, {QStringLiteral("發票號碼")}, {}, SheetGrid::LookupRows::Any);
    g->setColUpperCase(col("發票號碼"), true);
    // These cells are filled by the code, from the chosen invoice or by recomputeLine, and are not
    // typed.
    for (const char* h : {"發票年月", "發票日期", "代號", "品名", "營業總計"}) g->setColLocked(col(h), true);
    g->setColKeyFilter(col("數量"), 3);
    g->setColKeyFilter(col("單價"), 3);
    g->setColKeyFilter(col("折讓金額"), 1);
    g->setColKeyFilter(col("營業稅額"), 1);
    g->setColFormat(col("數量"), QStringLiteral("0.000"));
    g->setColFormat(col("單價"), QStringLiteral("0.000"));
    for (const char* h : {"折讓金額", "營業稅額", "營業總計"}) g->setColFormat(col(h), QStringLiteral("0"));
    for (const char* h : {"發票號碼", "發票年月", "發票日期"}) g->setColAlignment(col(h), Qt::AlignHCenter | Qt::AlignVCenter);
    // One width per column in the order of setLineColumns; sheet columns count from 1, the array
    // from 0.
    const int widths[] = {1300, 900, 1000, 2400, 2900, 1100, 1000, 1000, 1000, 1000};
    for (int c = 1; c <= 10; ++c) g->setColWidthTwips(c, widths[c - 1]);
    // The purchase side hides these two columns but keeps them in the sheet, so recomputeLine
    // still fills 營業總計 and the header total can still be summed from it.
    if (!m_side.customer) {
        g->setColHidden(col("代號"), true);
        g->setColHidden(col("營業總計"), true);
    }
    connect(g, &SheetGrid::sheetEndEdit, this, [this](int r, int c, QString& text, bool& cancel) { gridEndEdit(r, c, text, cancel); });
    connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) { gridKeyDown(key); });
    // Summing writes to the header boxes and not to the sheet, so it does not set off another
    // change of the sheet.
    connect(g, &SheetGrid::sheetChanged, this, [this] { UpdateHeaderTotals(); });
    connect(g, &SheetGrid::lineCountChanged, this, [this](int) { UpdateHeaderTotals(); });
    // The button takes no focus itself, so the sheet is given it first; the click then runs the
    // same path as F9, with the same tests of row and column.
    connect(m_pick, &QPushButton::clicked, this, [this] {
        lineGrid()->setFocus(Qt::OtherFocusReason);
        int key = Qt::Key_F9;
        gridKeyDown(key);
    });
}

// ---- modes and display --------------------------------------------------------------------------------

void AllowanceForm::EnterAddMode()
{
    // The rate and the party of the allowance shown before must not carry over into the new one.
    m_party.rate = 0;
    m_linesParty.clear();
    DocumentForm::EnterAddMode();
}

void AllowanceForm::AddDefaults()
{
    // The next number of this month is offered; the save keeps it, or a number typed over it.
    try {
        BusyPointer busy;
        // If the number cannot be read the error is reported and the mode goes on, with the
        // remaining defaults still set.
        m_number->setText(documentType().newNumber(db::conn(), model()));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得單號流水號錯誤"), e, this);
    }
    m_date->setText(TodayRocDate());
    for (QLineEdit* e : {m_net, m_tax, m_total}) SetReadOnlyLook(*e);
    // With no lines in the sheet the loop adds nothing and the three boxes show zero.
    UpdateHeaderTotals();
    setEnabled(true);
    m_party.code->setFocus(Qt::OtherFocusReason);
}

void AllowanceForm::ShowDocument()
{
    // Reset before anything is read, so that a party missing from its table leaves the rate at 0
    // instead of the previous document's rate.
    m_party.rate = 0;
    DocumentForm::ShowDocument();
    DocumentModel& d = model();
    m_party.name->setText(d.text(m_side.nameColumn()));
    // The stored sums are shown here, put in after the base class has done its part; CheckInput
    // later replaces them with sums of the lines.
    m_net->setText(NumberToText(d.amount(QStringLiteral("合計"))));
    m_tax->setText(NumberToText(d.amount(QStringLiteral("稅額"))));
    m_total->setText(NumberToText(d.amount(QStringLiteral("總計"))));
    const db::Rows party = db::conn().query(
        QStringLiteral("SELECT 發票稅率 FROM %1 WHERE %2 = ?").arg(m_side.partyTable(), m_side.codeColumn()), {d.text(m_side.codeColumn())});
    if (!party.empty()) m_party.rate = party[0].number(0);
}

int AllowanceForm::ShowRecord(const QString& key)
{
    const int status = DocumentForm::ShowRecord(key);
    // Done before the status is looked at, so the sums get the read-only look even when the record
    // could not be shown.
    for (QLineEdit* e : {m_net, m_tax, m_total}) SetReadOnlyLook(*e);
    // A status other than 0 goes back to the caller unchanged, and the focus stays where it is.
    if (status != 0) return status;
    m_date->setFocus(Qt::OtherFocusReason);
    m_date->selectAll();
    return 0;
}

bool AllowanceForm::CheckInput()
{
    // A blank number is refused only while editing; in add mode it passes this test.
    if (currentMode() == RecordMode::Edit && m_number->text().trimmed().isEmpty()) {
        msg::error(QStringLiteral("「單號」欄位不可為空白!"), msg::kError, this);
        m_number->setFocus(Qt::OtherFocusReason);
        return false;
    }
    UpdateHeaderTotals();
    // Padding has to come before the check, since CheckAllowance refuses a date that is not seven
    // characters long: 990205 passes once it reads 0990205. A blank date is accepted there.
    ZeroPadControl(m_date, 7);
    // A code that has no name beside it is dropped, and the allowance goes on without a party;
    // AllowanceDocument::check looks a party up only when its code is not empty.
    if (m_party.name->text().trimmed().isEmpty()) m_party.code->clear();
    // CheckAllowance reads nothing but 作業日期, so a model holding that one field is enough to test
    // the date before the document is read.
    DocumentModel probe;
    probe.header[QStringLiteral("作業日期")] = m_date->text().trimmed();
    try {
        CheckAllowance(probe);
    } catch (const RuleViolation& e) {
        msg::warning(e.text(), e.title(), this);
        m_date->setFocus(Qt::OtherFocusReason);
        m_date->selectAll();
        return false;
    }
    return true;
}

void AllowanceForm::ReadDocument()
{
    DocumentForm::ReadDocument();
    DocumentModel& d = model();
    d.header[m_side.nameColumn()] = m_party.name->text().trimmed();
    // The header sums come from the lines of the model, overriding what the base class read from
    // the boxes; this must follow the base call, which comes first to fill the model.
    CompleteAllowance(d);
}

// Enter does its work for the focused box and then still goes on to the base class, which handles
// the key as in other document windows.
bool AllowanceForm::FormKeyDown(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QWidget* focused = QApplication::focusWidget();
    if (enter) {
        if (focused == m_party.code) {
            // The typed code has to be resolved first, because keepLinesOfParty compares the code
            // then standing in the box with the party of the lines.
            m_party.resolveTyped(this);
            keepLinesOfParty();
        } else if (focused == m_net) {
            // For a net amount of 1000 this gives a tax of 50 and a total of 1050. The figures are
            // for display: CheckInput and ReadDocument form the sums from the lines again.
            const AllowanceAmounts a = AllowanceFromAmount(db::jetVal(m_net->text()));
            m_tax->setText(NumberToText(a.tax));
            m_total->setText(NumberToText(db::jetVal(m_net->text()) + a.tax));
        } else if (focused == m_tax) {
            m_total->setText(NumberToText(db::jetVal(m_net->text()) + db::jetVal(m_tax->text())));
        }
    }
    // The print page opens from the toolbar only; no keys for moving between allowances.
    if (e->key() == Qt::Key_F4 || e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) return e->key() == Qt::Key_F4;
    // Ctrl+Home and Ctrl+End return here without reaching the base class; without Ctrl the two
    // keys are passed on.
    if ((e->key() == Qt::Key_Home || e->key() == Qt::Key_End) && (e->modifiers() & Qt::ControlModifier)) return false;
    return DocumentForm::FormKeyDown(e);
}

// ---- the line sheet -------------------------------------------------------------------------------------

void AllowanceForm::gridKeyDown(int& key)
{
    // Setting key to 0 tells the sheet, through the reference, that the key is used up. F2 is
    // swallowed outright; F9 below an empty row is left untouched.
    SheetGrid* g = lineGrid();
    if (key == Qt::Key_F2) {
        key = 0;
        return;
    }
    if (key != Qt::Key_F9 || !FmlPrevRowHasData(*g)) return;
    // Cleared before the column test, so F9 in another column is used up as well but opens
    // nothing.
    key = 0;
    if (g->activeCol() != col("發票號碼")) return;
    const int row = g->activeRow();
    // The picker searches with the number in the cell, being typed or there already.
    const QString typed = g->typedOrTextRC(row, col("發票號碼"));
    // The window is asked for by name, which must equal the object name that AllowanceLinePicker
    // gives itself. The party code travels in the request and narrows the list there.
    const auto chosen = RunLookup(QStringLiteral("frm") + m_side.prefix() + QStringLiteral("折讓作業輔助視窗"),
                                  {.key = typed, .partyCode = m_party.code->text().trimmed()}, this);
    if (!chosen) return;
    // Only the invoice number, month, date, product code and product name are taken over. The
    // invoice's own amounts, columns 5 to 7 of the choice, are not copied, since the allowance
    // amount is entered separately.
    for (int c = 0; c < 5; ++c) g->setTextRC(row, c + 1, chosen->text(c));
    g->noteActiveRowWritten();
    g->setActiveCell(row, col("發票號碼") + 1);
}

// Matches the whole number, unlike the picker, which matches its beginning. With an empty party
// code the party condition becomes a bare wildcard, so lines of any party come in; a number that
// finds nothing adds no rows. All rows are read before the first is written, so a failed read
// leaves the sheet unchanged.
void AllowanceForm::LoadAllowanceInvoiceLines(const QString& number)
{
    SheetGrid* g = lineGrid();
    try {
        BusyPointer busy;
        const db::Rows rows = AllowanceInvoiceLines(db::conn(), m_side, number, false, m_party.code->text());
        for (const db::Row& r : rows) {
            // Rows are appended after the last counted line: with 12 lines present, three invoice
            // lines go to rows 13, 14 and 15. If the number was typed in row 13, the first of them
            // fills that row.
            const int row = g->lineCount() + 1;
            // Grows with 50 rows to spare, so that a long invoice does not resize the sheet for
            // every line.
            if (row > g->rows()) g->setRows(row + 50);
            for (int c = 0; c < 5; ++c) g->setTextRC(row, c + 1, r.text(c).trimmed());
            // Counted only once its cells are filled, as a change of the count leads to a new
            // summing of the rows.
            g->setLineCount(row);
        }
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依發票號碼取得資料錯誤"), e, this);
    }
}

// Works forward from the edited column. Quantity 3 at price 33.4 gives 100.2, so amount 100, tax
// 5, total 105. An amount typed as 1234 gives tax 62 (61.7 rounded) and total 1296, leaving
// quantity and price alone. A typed tax is kept and only the total follows: amount 100 with tax 6
// makes 106.
void AllowanceForm::recomputeLine(int row, int fromColumn, const QString& text)
{
    SheetGrid* g = lineGrid();
    // While an edit is ending the cell does not yet hold the new value, so the edited column is
    // read from text and the others from the sheet.
    auto value = [&](int c) { return db::jetVal(c == fromColumn ? text : g->textRC(row, c)); };
    AllowanceAmounts a;
    if (fromColumn == col("數量") || fromColumn == col("單價")) {
        a = AllowanceFromQuantity(value(col("數量")), value(col("單價")));
    } else if (fromColumn == col("折讓金額")) {
        a = AllowanceFromAmount(value(col("折讓金額")));
    } else {
        a.amount = value(col("折讓金額"));
        a.tax = value(col("營業稅額"));
        a.total = a.amount + a.tax;
    }
    // The edited cell is not written here; its value returns to the sheet through gridEndEdit's
    // text reference.
    if (fromColumn != col("折讓金額") && fromColumn != col("營業稅額")) g->setTextRC(row, col("折讓金額"), NumberToText(a.amount));
    if (fromColumn != col("營業稅額")) g->setTextRC(row, col("營業稅額"), NumberToText(a.tax));
    g->setTextRC(row, col("營業總計"), NumberToText(a.total));
}

void AllowanceForm::gridEndEdit(int row, int c, QString& text, bool& cancel)
{
    SheetGrid* g = lineGrid();
    const QString h = g->heading(c);
    // Lengths are counted in bytes, so one Chinese character uses up more than one of the places
    // allowed.
    const int bytes = LenBytes(text);
    if (h == QStringLiteral("發票號碼")) {
        if (bytes > 10) {
            // The cut text is put into the open editor too, and cancel keeps the edit open, so
            // nothing is loaded for a number that was too long.
            text = LeftBytes(text, 10);
            if (QLineEdit* ed = g->editor()) ed->setText(text);
            msg::warning(QStringLiteral("最多只可輸入10個字元!"), msg::kInfo, this);
            cancel = true;
            return;
        }
        LoadAllowanceInvoiceLines(text);
        return;
    }
    const bool quantity = h == QStringLiteral("數量") || h == QStringLiteral("單價");
    const bool amount = h == QStringLiteral("折讓金額") || h == QStringLiteral("營業稅額");
    if (!quantity && !amount) return;
    // The limit is tested on the text as typed, but the cut is applied to the rounded value. A
    // quantity of 2.34567 is within 12 and becomes 2.346; eleven digits in 折讓金額 are cut to the
    // first ten. Unlike the invoice number, an entry that is too long is only warned about and the
    // edit still ends.
    const int limit = quantity ? 12 : 10;
    QString value = NumberToText(RoundTo(db::jetVal(text), quantity ? 3 : 0));
    if (bytes > limit) {
        value = LeftBytes(value, limit);
        msg::warning(QStringLiteral("最多只可輸入%1個字!").arg(limit), msg::kInfo, this);
    }
    text = value;
    // Runs after the rounding, so the row is computed from the value the cell will show.
    recomputeLine(row, c, text);
}

// Adds up the rounded figures of the lines and does not take 5 percent of the net sum. Three lines
// of 11 carry a tax of 1 each (0.55 rounded), so the header shows 33, 3 and 36, where 5 percent of
// 33 would round to 2.
void AllowanceForm::UpdateHeaderTotals()
{
    SheetGrid* g = lineGrid();
    double sums[3] = {};
    const int cols[3] = {col("折讓金額"), col("營業稅額"), col("營業總計")};
    for (int r = 1; r <= g->lineCount(); ++r)
        for (int i = 0; i < 3; ++i) sums[i] += db::jetVal(g->textRC(r, cols[i]));
    m_net->setText(NumberToText(sums[0]));
    m_tax->setText(NumberToText(sums[1]));
    m_total->setText(NumberToText(sums[2]));
}

// ---- query page --------------------------------------------------------------------------------------

void AllowanceForm::ApplyQueryOption(int index)
{
    RecordForm::ApplyQueryOption(index);
    m_queryDates->caption(1)->setText(QStringLiteral("起始日期:"));
    m_queryDates->caption(2)->setText(QStringLiteral("結束日期:"));
    // The first five characters of a seven-digit date are year and month, so 1130217 gives
    // 1130201: the range starts on the first day of the month that lay 60 days back.
    m_queryDates->box(1)->setText(RocDateDaysAgo60().left(5) + QStringLiteral("01"));
    m_queryDates->box(2)->setText(MonthEndRocDate());
    // Options 0 and 1 search without dates in BuildQuerySql, so the date boxes are hidden for
    // them.
    const bool dates = index >= 2;
    for (int i = 1; i <= 2; ++i) {
        m_queryDates->box(i)->setVisible(dates);
        m_queryDates->caption(i)->setVisible(dates);
    }
    if (index == 1) queryText()->setText(CurrentInvoicePeriod());
    FocusQueryCondition(queryText());
}

void AllowanceForm::RunQuery()
{
    DocumentForm::RunQuery();
    // Counted from 0 in the SELECT of BuildQuerySql, these are 數量, 單價, 折讓金額, 營業稅額 and 營業金額; a
    // column added before them shifts the range.
    for (int c = 8; c <= 12; ++c) {
        queryGrid()->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        queryGrid()->setHeadingAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void AllowanceForm::BuildQuerySql()
{
    // The left join keeps allowances that have no lines; their line columns are null. Table and
    // column names come from the side, while search values go in as parameters.
    QString sql = QStringLiteral("SELECT h.單號 AS 流水單號, h.作業日期, h.%1 AS %2, d.發票號碼, d.發票年月, d.發票日期, d.產品代號 AS 代號, "
                                 "d.產品名稱 AS 品名, d.數量, d.單價, d.折讓金額, d.營業稅額, d.營業金額, h.單號 AS \"H單號\" "
                                 "FROM %3 h LEFT JOIN %4 d ON d.單號 = h.單號")
                      .arg(m_side.nameColumn(), m_side.word(), m_side.allowanceTable(), m_side.allowanceLineTable());
    const QString from = m_queryDates->text(1), to = m_queryDates->text(2);
    QueryTests q(queryText()->text().trimmed());
    // Called after the option's own condition, so that the parameters stand in the order of their
    // question marks.
    const auto dated = [&] { q.dated(QStringLiteral("h.作業日期"), from, to); };
    const int option = queryOption();
    switch (option) {
    case 0: q.contains(QStringLiteral("d.發票號碼 LIKE ? ESCAPE '!'"), 1, true); break;
    case 1: q.contains(QStringLiteral("d.發票年月 LIKE ? ESCAPE '!'"), 1, true); break;
    case 2:
        // The same text is looked for in code and name; the 2 matches the two placeholders, each
        // of which needs its own parameter.
        q.contains(QStringLiteral("(h.%1 LIKE ? ESCAPE '!' OR h.%2 LIKE ? ESCAPE '!')").arg(m_side.codeColumn(), m_side.nameColumn()), 2);
        dated();
        break;
    case 3: q.contains(QStringLiteral("d.產品代號 LIKE ? ESCAPE '!'"), 1, true); dated(); break;
    case 4: q.contains(QStringLiteral("d.產品名稱 LIKE ? ESCAPE '!'"), 1, true); dated(); break;
    case 5: q.contains(QStringLiteral("h.單號 LIKE ? ESCAPE '!'"), 1); dated(); break;
    default: break;
    }
    if (option >= 0 && option <= 5)
        // An allowance without lines comes after the lines on either engine, the newest first.
        sql += q.whereClause() + QStringLiteral(" ORDER BY ") +
               db::nullsAsEmbedded({QStringLiteral("d.發票年月 DESC"), QStringLiteral("d.發票日期 DESC"), QStringLiteral("d.發票號碼 DESC"),
                                    QStringLiteral("d.序")}) +
               QStringLiteral(", h.單號 DESC");
    setQuerySql(sql);
    QueryParams = q.params;
    // One width for each of the fourteen selected columns, in order; 營業金額 and H單號 get 0.
    QueryColumnWidths = {1000, 900, 1000, 1200, 900, 900, 2100, 2000, 900, 900, 900, 900, 0, 0};
    // The purchase allowances show the key column H單號 at the grid's own width.
    if (!m_side.customer) QueryColumnWidths.removeLast();
}

// ---- print page --------------------------------------------------------------------------------------

void AllowanceForm::EnterPrintMode()
{
    DocumentForm::EnterPrintMode();
    // The list of boxes can hold empty places, hence the test before unlocking.
    for (QLineEdit* e : m_print.boxes)
        if (e) UnlockControl(*e);
    // Offers the allowance last shown as the single one to print, while the choices below preset
    // the range for the current month.
    m_print.single->setText(currentKey());
    m_print.kinds[2]->setChecked(true);
    m_print.box(0)->setText(TodayRocDate().left(5) + QStringLiteral("01"));
    m_print.box(1)->setText(MonthEndRocDate());
    m_print.box(2)->clear();
    // Sixteen z, the full length of the box, serve as the upper end of the code range, and the
    // lower end is left blank.
    m_print.box(3)->setText(QString(16, QLatin1Char('z')));
    m_print.box(4)->clear();
    m_print.box(0)->setFocus(Qt::OtherFocusReason);
}

void AllowanceForm::PrintRecords(bool preview)
{
    // The print page's own buttons run it: what is pressed meanwhile prints or closes nothing.
    OperationGuard guard(this);
    // The boxes read below belong to the print page, so the pages have to exist first.
    buildPages();
    for (int i : {0, 1})
        if (!CheckDateBox(m_print.box(i), QStringLiteral("「發票日期」日期輸入錯誤!"), this)) return;
    auto text = [this](int i) { return m_print.box(i)->text().trimmed(); };
    AllowanceListingFilter f;
    // A single allowance is a range whose two ends are the same number; otherwise the range runs
    // from blank to ten z. The date, code, name and party fields are filled in both cases.
    if (m_print.ranges[0]->isChecked()) {
        f.numberFrom = f.numberTo = m_print.single->text().trimmed();
    } else {
        f.numberTo = QString(10, QLatin1Char('z'));
    }
    f.dateFrom = text(0);
    // A blank end date becomes the highest seven-digit text, leaving the range open at the end.
    f.dateTo = text(1).isEmpty() ? QStringLiteral("9999999") : text(1);
    f.codeFrom = text(2);
    // Filled up with z to 16 characters, so that codes beginning with the typed end are included:
    // AB12 becomes AB12 followed by twelve z, which takes in AB12-3 as well.
    f.codeTo = m_print.box(3)->text() + QString(qMax(0, 16 - int(m_print.box(3)->text().size())), QLatin1Char('z'));
    f.name = text(4);
    f.party = text(5);
    try {
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            const ListingStatement st = AllowanceListingStatement(m_side, f);
            // The statement is run once beforehand so that an empty result gives a message and no
            // blank listing. The pointer is restored before the message, which would otherwise
            // wait under the busy pointer.
            if (c.query(st.sql, st.params).empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        // Built outside the inner block, so the busy pointer has ended before the preview or the
        // print starts.
        AllowanceListing layout(m_side, f);
        if (preview) layout.preview(this);
        else layout.print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}

// ---- the picker --------------------------------------------------------------------------------------------

AllowanceLinePicker::AllowanceLinePicker(const PartySide& side) : m_side(side)
{
    // gridKeyDown asks for the window under this name, so the two spellings must stay the same.
    setObjectName(QStringLiteral("frm") + side.prefix() + QStringLiteral("折讓作業輔助視窗"));
    setWindowTitle(QStringLiteral("輔助視窗"));
    setErrorTitle(QStringLiteral("取得所有資料錯誤"));
    setDesignSizeTwips(9600, 6000);
    setChooseByDoubleClick(false);   // Enter and the right button choose
    if (side.customer) setRightAligned({5, 6, 7});   // 合計, 稅額, 總計
    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 6, 6, 6);
    row->addWidget(new QLabel(QStringLiteral("篩選發票號碼："), this));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("txt篩選"));
    InstallSelectAllOnFocus(m_filter);
    row->addWidget(m_filter, 1);
    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    ok->setAutoDefault(false);
    row->addWidget(ok);
    // Places the filter row above what the base class laid out; this relies on the base window
    // having a QVBoxLayout, since the cast gives null for any other kind.
    qobject_cast<QVBoxLayout*>(layout())->insertLayout(0, row);
    connect(ok, &QPushButton::clicked, this, [this] { LoadLookupList(m_filter->text()); });
    connect(m_filter, &QLineEdit::returnPressed, this, [this] { LoadLookupList(m_filter->text()); });
}

void AllowanceLinePicker::LoadLookupList(const QString& key)
{
    QStatusBar* status = findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    // Set only when it differs, because setText moves the cursor to the end and clears the undo
    // history, which would disturb someone filtering repeatedly in this box.
    if (m_filter->text() != key) m_filter->setText(key);
    if (status) status->showMessage(QStringLiteral("篩選資料中, 請稍等..."));
    try {
        BusyPointer busy;
        // The key matches the beginning of the number: AB12 finds every invoice number starting
        // so, and an empty key lists the lines of all numbers for the party. The widths follow the
        // eight selected columns, the three amounts having 0.
        bindList(AllowanceInvoiceLinesQuery(m_side, key, true, request().partyCode), {1300, 1000, 1000, 2500, 2700, 0, 0, 0});
    } catch (const std::exception& e) {
        ReportLoadError(e);
    }
    // Shown after a failed load too, replacing the message that the list is being filtered.
    if (status) status->showMessage(QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!"));
}
