#include "invoicing/InvoiceRegisterForm.h"
#include "common/core/Text.h"
#include "common/LoadPointer.h"
#include "common/FormInput.h"
#include "common/NamedForms.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "invoicing/InvoiceListings.h"
#include "invoicing/InvoiceRegister.h"
#include "invoicing/QueryTests.h"
#include "invoicing/InvoiceSources.h"
#include "invoicing/UniformInvoice.h"
#include "invoicing/frm發票列印作業.h"
#include "master/Phrases.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The query's upper invoice number until one is typed.
const QString kQueryNumberEnd = QStringLiteral("zzzzzzzzzz");

QLineEdit* registerBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

InvoiceRegisterForm::InvoiceRegisterForm(const PartySide& side) : DocumentForm(RegisterType(side)), m_side(side)
{
    setObjectName(QStringLiteral("frm") + side.prefix() + QStringLiteral("發票作業"));
    setFailedStepSaysEnd(true);
    setViewTakesBlankKey(true);
    setWindowTitle(side.prefix() + QStringLiteral("發票作業"));
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    m_party.side = side;
    buildRecordPage();
    setUpGrid();

    addQueryOption(QStringLiteral("發票號碼"), "", 10, QStringLiteral("發票號碼:"));
    addQueryOption(QStringLiteral("發票月份"), "", 7, QStringLiteral("發票月份:"));
    addQueryOption(side.word() + QStringLiteral("名稱"), "", 20, side.word() + QStringLiteral("名稱:"));
    addQueryOption(QStringLiteral("代       號"), "", 19, QStringLiteral("代        號:"));
    addQueryOption(QStringLiteral("名       稱"), "", 50, QStringLiteral("名        稱:"));
    setQueryFrameName(QStringLiteral("span查詢條件"));
    useOwnPrintPage();
    setShowSavedAgain(true);
    // The print key's tip names no key, although F4 opens the print page too.
    setToolKeyText(QStringLiteral("print"), QStringLiteral("列印"), QStringLiteral("列印"));
    // The output register's 新增 and 修改 carry no blanks around their captions; 第一筆 keeps its own.
    if (side.customer) {
        setToolKeyText(QStringLiteral("add"), QStringLiteral("新增"), QStringLiteral("新增(F1)"));
        setToolKeyText(QStringLiteral("edit"), QStringLiteral("修改"), QStringLiteral("修改"));
    }
    resize(860, 600);
}

void InvoiceRegisterForm::BuildQueryPageControls()
{
    buildQueryBoxes();
    InstallUpperCase(queryText());
}

void InvoiceRegisterForm::BuildPrintPageControls()
{
    const PartySide& side = m_side;
    m_print.build(printPage(), side,
                  {{QStringLiteral("發票日期:"), {{0, 7, 1}, {1, 7, 1}}},
                   {side.word() + QStringLiteral(":"), {{5, 10, 0}}},
                   {QStringLiteral("發票號碼:"), {{6, 10, 0}, {7, 10, 0}}},
                   {QStringLiteral("代       號:"), {{2, 19, -1}, {3, 19, -1}}},
                   {QStringLiteral("名       稱:"), {{4, 50, 0}}}},
                  !side.customer);   // the output window opens with no PrintRange option chosen
    connect(m_print.preview, &QPushButton::clicked, this, [this] { PrintInvoiceDetailReport(true); });
    connect(m_print.print, &QPushButton::clicked, this, [this] { PrintInvoiceDetailReport(false); });
    connect(m_print.back, &QPushButton::clicked, this, [this] { ReturnToPreviousMode(); });
    connect(m_print.partyButton, &QPushButton::clicked, this, [this] {
        const auto chosen = RunLookup(m_side.lookupForm(), QString(), this);
        if (!chosen) return;
        m_print.box(5)->setText(chosen->name());
        m_print.box(6)->setFocus(Qt::OtherFocusReason);
    });
}

int InvoiceRegisterForm::col(const char* heading) const { return lineGrid()->colOf(Utf8(heading)); }

// ---- building -----------------------------------------------------------------------------------------

void InvoiceRegisterForm::buildRecordPage()
{
    QWidget* page = recordPage();
    auto* grid = new QGridLayout;
    m_key = registerBox(page, QStringLiteral("txt單號"), 20);
    m_key->hide();
    m_number = registerBox(page, QStringLiteral("txt發票號碼"), 10);
    InstallUpperCase(m_number);
    m_kind = new QComboBox(page);
    m_kind->setObjectName(QStringLiteral("cbo單別"));
    m_kind->addItems({m_side.saleKind(), m_side.allowanceKind()});
    SetControlTag(m_kind, kTagKeep);
    m_date = registerBox(page, QStringLiteral("txt發票日期"), 7);
    InstallDateField(m_date, 7);
    m_period = registerBox(page, QStringLiteral("txt發票月份"), 7);
    InstallKeyFilter(m_period, 1);
    m_remark = registerBox(page, QStringLiteral("txt備註"), 50);
    m_net = registerBox(page, QStringLiteral("txt合計"), 10);
    m_tax = registerBox(page, QStringLiteral("txt稅額"), 10);
    m_total = registerBox(page, QStringLiteral("txt總計"), 10);
    for (QLineEdit* e : {m_net, m_tax, m_total}) {
        e->setAlignment(Qt::AlignRight);
        InstallKeyFilter(e, 1);
        e->setMaximumWidth(130);
    }
    for (QLineEdit* e : {m_number, m_date, m_period}) e->setMaximumWidth(130);
    m_remark->setMaximumWidth(520);

    grid->addWidget(new QLabel(QStringLiteral("發票號碼:"), page), 0, 0);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(m_number);
    numberRow->addWidget(m_kind);
    numberRow->addStretch();
    grid->addLayout(numberRow, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("發票日期:"), page), 1, 0);
    grid->addWidget(m_date, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("發票月份:"), page), 2, 0);
    grid->addWidget(m_period, 2, 1);
    m_party.build(page, grid, 0, 2);
    // Enter goes from the period to the party and on to the remark, as the header reads.
    QWidget::setTabOrder(m_period, m_party.code);
    QWidget::setTabOrder(m_party.code, m_party.button);
    QWidget::setTabOrder(m_party.button, m_remark);
    grid->addWidget(new QLabel(QStringLiteral("備　　註:"), page), 3, 0);
    grid->addWidget(m_remark, 3, 1, 1, 3);
    grid->setColumnStretch(3, 1);

    m_deleteLine = new QPushButton(QStringLiteral("明細刪除"), page);
    m_deleteLine->setObjectName(QStringLiteral("cmd刪除"));
    m_pick = new QPushButton(QStringLiteral("輔助(F9)"), page);
    m_pick->setObjectName(QStringLiteral("cmd輔助"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_deleteLine);
    buttons->addWidget(m_pick);
    if (m_side.customer) {
        m_handOver = new QPushButton(QStringLiteral("發票"), page);
        m_handOver->setObjectName(QStringLiteral("scmd發票"));
        buttons->addWidget(m_handOver);
        connect(m_handOver, &QPushButton::clicked, this, [this] { HandOverToInvoiceIssuing(); });
    }
    buttons->addStretch();
    const char* captions[] = {"合　計:", "稅　額:", "總　計:"};
    QLineEdit* amounts[] = {m_net, m_tax, m_total};
    for (int i = 0; i < 3; ++i) {
        buttons->addWidget(new QLabel(Utf8(captions[i]), page));
        buttons->addWidget(amounts[i]);
    }
    for (QPushButton* b : {m_deleteLine, m_pick}) b->setAutoDefault(false);
    // A click leaves a product code being typed open, so that the lookup searches the typed code once,
    // as F9 does, instead of the typing ending into a lookup of its own.
    m_pick->setFocusPolicy(Qt::NoFocus);

    auto* outer = new QVBoxLayout(page);
    outer->addLayout(grid);
    outer->addWidget(lineGrid(), 1);
    outer->addLayout(buttons);
    outer->addWidget(m_key);

    setNumberBox(m_key);
    // The invoice number stands for the hidden key: read-only again whenever the agreement to change it lapses.
    setFixedFields({m_number});
    setKeyName(QStringLiteral("單號"));
    addHeaderField(QStringLiteral("發票號碼"), m_number);
    addHeaderField(QStringLiteral("單別"), m_kind);
    addHeaderField(QStringLiteral("發票日期"), m_date);
    addHeaderField(QStringLiteral("發票月份"), m_period);
    addHeaderField(m_side.codeColumn(), m_party.code);
    addHeaderField(QStringLiteral("備註"), m_remark);
    addHeaderField(QStringLiteral("合計"), m_net);
    addHeaderField(QStringLiteral("稅額"), m_tax);
    addHeaderField(QStringLiteral("總計"), m_total);
    setLastHeaderField(m_remark);

    connect(m_party.button, &QPushButton::clicked, this, [this] {
        const double rate = m_party.rate;
        m_party.chooseByLookup(this, m_remark);
        partyTaken(rate);
    });
    connect(m_tax, &QLineEdit::textChanged, this,
            [this] { m_total->setText(NumberToText(db::jetVal(m_net->text()) + db::jetVal(m_tax->text()))); });
}

void InvoiceRegisterForm::setUpGrid()
{
    setLineColumns({{QStringLiteral("代號"), QStringLiteral("產品代號")},
                    {QStringLiteral("名稱"), QStringLiteral("產品名稱")},
                    {QStringLiteral("數量"), QStringLiteral("數量")},
                    {QStringLiteral("單位"), QStringLiteral("單位")},
                    {QStringLiteral("單價"), QStringLiteral("單價")},
                    {QStringLiteral("金額"), QStringLiteral("金額")}});
    setDeleteLineButton(m_deleteLine);
    SheetGrid* g = lineGrid();
    // On any row (the lookup itself does nothing below an empty row); the unit list leaves it as it was.
    g->setLookupButton(m_pick, {QStringLiteral("代號")}, {QStringLiteral("單位")}, SheetGrid::LookupRows::Any);
    g->setColUpperCase(col("代號"), true);
    g->setColLocked(col("名稱"), true);   // the product's name, never typed
    g->setColKeyFilter(col("數量"), 3);
    g->setColKeyFilter(col("單價"), 3);
    g->setColKeyFilter(col("金額"), 1);
    g->setColFormat(col("數量"), QStringLiteral("0.000"));
    g->setColFormat(col("單價"), QStringLiteral("0.000"));
    g->setColFormat(col("金額"), QStringLiteral("0"));
    const int widths[] = {2700, 2700, 1000, 700, 1100, 1100};   // 代號: 19 characters whole
    for (int c = 1; c <= 6; ++c) g->setColWidthTwips(c, widths[c - 1]);
    // A product code is amended by what is typed, not replaced.
    g->setColTypingAmends(col("代號"), true);
    connect(g, &SheetGrid::sheetEndEdit, this, [this](int r, int c, QString& text, bool& cancel) { gridEndEdit(r, c, text, cancel); });
    connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) { gridKeyDown(key); });
    connect(g, &SheetGrid::sheetChanged, this, [this] { RecomputeTotals(); });
    connect(m_pick, &QPushButton::clicked, this, [this] {
        lineGrid()->setFocus(Qt::OtherFocusReason);
        int key = Qt::Key_F9;
        gridKeyDown(key);
    });
}

void InvoiceRegisterForm::buildQueryBoxes()
{
    // Rows 0, 3, 1, 2 from the top: the number range first, then the dates.
    m_queryDates = addQueryBoxes(1, 2, {.maxLength = 7, .oneRow = true});
    for (int i = 1; i <= 2; ++i) InstallDateField(m_queryDates->box(i), 7);
    m_queryNumber = addQueryBoxes(3, 3, {.maxLength = 10, .captions = {QStringLiteral("發票號碼:")}, .oneRow = true});
}

// ---- modes and display --------------------------------------------------------------------------------

void InvoiceRegisterForm::EnterAddMode()
{
    m_party.rate = 0;
    DocumentForm::EnterAddMode();
}

void InvoiceRegisterForm::OnFirstActivation()
{
    try {
        LoadPointer busy(*this);
        m_units = ToRecordArray(PhraseRows(db::conn(), QStringLiteral("01-計價單位")));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有單位資料錯誤"), e, this);
    }
    lineGrid()->setColDropDown(QStringLiteral("單位"), QStringLiteral("單位"), m_units);
}

void InvoiceRegisterForm::AddDefaults()
{
    SetLocked(m_kind, false);
    m_kind->setCurrentIndex(0);
    m_date->setText(TodayRocDate());
    m_period->setText(CurrentInvoicePeriod());
    try {
        BusyPointer busy;
        m_number->setText(ProposeRegisterNumber(db::conn(), m_side, m_period->text()));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得發票號碼流水號錯誤"), e, this);
    }
    SetEditableLook(*m_number);
    SetReadOnlyLook(*m_net);
    SetReadOnlyLook(*m_total);
    if (m_handOver) m_handOver->setEnabled(false);
    RecomputeTotals();
    setEnabled(true);
    m_number->setFocus(Qt::OtherFocusReason);
    m_number->selectAll();
}

void InvoiceRegisterForm::ShowDocument()
{
    m_party.rate = 0;
    DocumentForm::ShowDocument();
    DocumentModel& d = model();
    // The stored amounts, not those the loaded lines give at today's rate.
    m_net->setText(NumberToText(d.amount(QStringLiteral("合計"))));
    m_tax->setText(NumberToText(d.amount(QStringLiteral("稅額"))));
    m_total->setText(NumberToText(d.amount(QStringLiteral("總計"))));
    // The input register shows the vendor's name as stored with the entry; the output register the
    // customer's as the master holds it now (the stored one when the customer has gone).
    m_party.name->setText(d.text(m_side.nameColumn()));
    const db::Rows party = db::conn().query(QStringLiteral("SELECT %1, 發票稅率 FROM %2 WHERE %3 = ?")
                                                .arg(m_side.nameColumn(), m_side.partyTable(), m_side.codeColumn()),
                                            {d.text(m_side.codeColumn())});
    if (!party.empty()) {
        if (m_side.customer) m_party.name->setText(party[0].text(0).trimmed());
        m_party.rate = party[0].number(1);
    }
}

int InvoiceRegisterForm::ShowRecord(const QString& key)
{
    const int status = DocumentForm::ShowRecord(key);
    // The hand-over takes the entry shown: none on a failed display.
    if (m_handOver) m_handOver->setEnabled(status == 0);
    SetReadOnlyLook(*m_number);
    SetReadOnlyLook(*m_net);
    SetReadOnlyLook(*m_total);
    SetLocked(m_kind, false);
    if (status != 0) {
        showNoEntryKind();
        return status;
    }
    m_date->setFocus(Qt::OtherFocusReason);
    m_date->selectAll();
    return 0;
}

void InvoiceRegisterForm::EnterEditMode()
{
    // An empty register shows no entry to hand over; a shown one enables it again.
    if (m_handOver) m_handOver->setEnabled(false);
    DocumentForm::EnterEditMode();
}

int InvoiceRegisterForm::TakeHighestKey()
{
    try {
        BusyPointer busy;
        bool found = false;
        const QString key = LatestRegisterKey(db::conn(), m_side, &found);
        if (!found) {
            showNoEntryKind();
            return 1;
        }
        setCurrentKey(key);
        return 0;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有單號錯誤"), e, this);
        return 9;
    }
}

// No entry shown (none left, or gone meanwhile): the kind, which the inputs' clearing passes by,
// reads as on a window opened on an empty register, not the kind of the entry shown before.
void InvoiceRegisterForm::showNoEntryKind() { m_kind->setCurrentIndex(0); }

db::KeyRange InvoiceRegisterForm::NavigationRange() const { return RegisterNavigation(); }

// ---- saving --------------------------------------------------------------------------------------------

bool InvoiceRegisterForm::CheckInput()
{
    ZeroPadControl(m_date, 7);
    if (m_party.name->text().trimmed().isEmpty()) m_party.code->clear();
    DocumentModel probe;
    probe.header[QStringLiteral("發票號碼")] = m_number->text().trimmed();
    probe.header[QStringLiteral("單別")] = m_kind->currentText();
    probe.header[QStringLiteral("發票日期")] = m_date->text().trimmed();
    probe.header[QStringLiteral("發票月份")] = m_period->text().trimmed();
    try {
        CheckRegisterEntry(m_side, probe);
    } catch (const RuleViolation& e) {
        msg::warning(e.text(), e.title(), this);
        // The field the refusal names takes the cursor.
        const auto* refused = dynamic_cast<const FieldRuleViolation*>(&e);
        const QString column = refused ? refused->column() : QString();
        QWidget* field = column == QStringLiteral("發票日期")   ? m_date
                         : column == QStringLiteral("發票月份") ? m_period
                         : column == QStringLiteral("單別")     ? static_cast<QWidget*>(m_kind)
                                                                : static_cast<QWidget*>(m_number);
        field->setFocus(Qt::OtherFocusReason);
        SelectAllText(field);
        return false;
    }
    return true;
}

void InvoiceRegisterForm::ReadDocument()
{
    m_key->setText(m_number->text().trimmed() + m_kind->currentText().trimmed());
    DocumentForm::ReadDocument();
    DocumentModel& d = model();
    d.header[m_side.nameColumn()] = m_party.name->text().trimmed();
    CompleteRegisterEntry(m_side, d);
}

// ---- keys and fields ---------------------------------------------------------------------------------

bool InvoiceRegisterForm::dateEntered()
{
    if (m_date->text().trimmed().isEmpty()) return true;
    ZeroPadControl(m_date, 7);
    const QString date = m_date->text().trimmed();
    if (date.size() != 7 || CheckRocDate(date) != 0) {
        msg::warning(QStringLiteral("「發票日期」日期輸入錯誤!"), msg::kError, this);
        m_date->selectAll();
        return false;
    }
    m_period->setText(InvoicePeriodOfDate(date));
    return true;
}

bool InvoiceRegisterForm::FormKeyDown(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QWidget* focused = QApplication::focusWidget();
    if (enter) {
        if (focused == m_party.code) {
            const double rate = m_party.rate;
            m_party.resolveTyped(this);
            partyTaken(rate);
        } else if (focused == m_date) {
            if (!dateEntered()) return true;   // stay in the date
        } else if (focused == m_net) {
            m_tax->setText(db::jetFormat(db::jetVal(m_net->text()) * 0.05, QStringLiteral("0")));
            // Totalled here too: a tax that comes out as it stood changes no text to total it.
            m_total->setText(NumberToText(db::jetVal(m_net->text()) + db::jetVal(m_tax->text())));
        } else if (focused == m_tax) {
            m_total->setText(NumberToText(db::jetVal(m_net->text()) + db::jetVal(m_tax->text())));
        }
    }
    // No keys of their own for first, previous, next and last.
    if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) return false;
    if ((e->key() == Qt::Key_Home || e->key() == Qt::Key_End) && (e->modifiers() & Qt::ControlModifier)) return false;
    return DocumentForm::FormKeyDown(e);
}

bool InvoiceRegisterForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_number && e->type() == QEvent::MouseButtonPress && currentMode() == RecordMode::Edit && !codeEditConfirmed()) {
        if (msg::ask(QStringLiteral("確定修改發票號碼?"), msg::kQuestion, this)) {
            setCodeEditConfirmed(true);
            SetEditableLook(*m_number);
            m_number->setFocus(Qt::MouseFocusReason);
        }
        return false;
    }
    return DocumentForm::eventFilter(watched, e);
}

// ---- the line sheet -------------------------------------------------------------------------------------

void InvoiceRegisterForm::gridKeyDown(int& key)
{
    SheetGrid* g = lineGrid();
    if (key == Qt::Key_F2) {
        key = 0;
        return;
    }
    if (key != Qt::Key_F9) return;
    if (!FmlPrevRowHasData(*g)) return;
    key = 0;
    if (g->activeCol() == col("代號")) pickProduct(g->activeRow());
}

void InvoiceRegisterForm::pickProduct(int row)
{
    SheetGrid* g = lineGrid();
    // The lookup searches with the code in the cell, being typed or there already.
    const QString key = g->typedOrTextRC(row, col("代號"));
    const auto chosen = RunLookup(QStringLiteral("frm紙品輔助視窗1"), key, this);
    if (!chosen) return;
    fillLineFromProduct(row, *chosen);
    g->noteActiveRowWritten();
    g->setActiveCell(row, col("代號") + 1);
}

void InvoiceRegisterForm::fillLineFromProduct(int row, const LookupChoice& product)
{
    SheetGrid* g = lineGrid();
    g->setTextRC(row, col("代號"), product.code());
    g->setTextRC(row, col("名稱"), product.text(2));
    g->setTextRC(row, col("單位"), ListPriceUnit(product.text(7)));
    g->setTextRC(row, col("單價"), NumberToText(db::jetVal(product.text(m_side.customer ? 15 : 14))));
}

void InvoiceRegisterForm::gridEndEdit(int row, int c, QString& text, bool& cancel)
{
    SheetGrid* g = lineGrid();
    const QString h = g->heading(c);
    const int bytes = LenBytes(text);
    if (h == QStringLiteral("代號")) {
        const int limit = m_side.customer ? 19 : 20;
        if (bytes > limit) {
            text = LeftBytes(text, limit);
            if (QLineEdit* ed = g->editor()) ed->setText(text);
            msg::warning(QStringLiteral("最多只可輸入%1個字元!").arg(limit), msg::kInfo, this);
            cancel = true;
            return;
        }
        std::vector<QString> product;
        try {
            BusyPointer busy;
            product = FetchProductRow(db::conn(), text, false, true);
        } catch (const std::exception& e) {
            msg::reportError(QStringLiteral("依紙品代號取得紙品資料錯誤"), e, this);
        }
        std::optional<LookupChoice> chosen;
        if (!product.empty()) chosen = LookupChoice{QStringList(product.begin(), product.end())};
        else chosen = RunLookup(QStringLiteral("frm紙品輔助視窗1"), text.trimmed(), this);
        if (!chosen) {
            cancel = true;
            return;
        }
        fillLineFromProduct(row, *chosen);
        text = chosen->code();
        return;
    }
    if (h == QStringLiteral("名稱") || h == QStringLiteral("單位")) {
        const int limit = h == QStringLiteral("名稱") ? 100 : 4;
        if (bytes > limit) {
            text = LeftBytes(text, limit);
            msg::warning(QStringLiteral("最多只可輸入%1個字!").arg(limit), msg::kInfo, this);
        }
        return;
    }
    const bool amount = h == QStringLiteral("金額");
    const int limit = h == QStringLiteral("數量") ? 12 : 10;
    // A number rounded to three decimals (the amount to a whole unit), without trailing zeros.
    QString value = NumberToText(RoundTo(db::jetVal(text), amount ? 0 : 3));
    if (bytes > limit) {
        value = LeftBytes(value, limit);
        msg::warning(QStringLiteral("最多只可輸入%1個字!").arg(limit), msg::kInfo, this);
    }
    text = value;
    // Only an entry within its length reckons the amount again; a cut one leaves it as it was.
    if (!amount && bytes <= limit) {
        const double quantity = db::jetVal(h == QStringLiteral("數量") ? text : g->textRC(row, col("數量")));
        const double price = db::jetVal(h == QStringLiteral("單價") ? text : g->textRC(row, col("單價")));
        g->setTextRC(row, col("金額"), NumberToText(RoundTo(quantity * price, 0)));
    }
}

// A party taken at the rate the lines were reckoned with leaves the amounts as they stand (a tax
// typed by hand included); one of another rate reckons the lines' tax with its own.
void InvoiceRegisterForm::partyTaken(double rateBefore)
{
    if (m_party.rate != rateBefore && lineGrid()->lineCount() > 0) RecomputeTotals();
}

void InvoiceRegisterForm::RecomputeTotals()
{
    SheetGrid* g = lineGrid();
    double sum = 0;
    for (int r = 1; r <= g->lineCount(); ++r) sum += db::jetVal(g->textRC(r, col("金額")));
    const double net = RoundTo(sum, 0);
    const double tax = RoundTo(net * m_party.rate / 100, 0);
    m_net->setText(NumberToText(net));
    m_tax->setText(NumberToText(tax));
    m_total->setText(NumberToText(net + tax));
}

// ---- query page --------------------------------------------------------------------------------------

void InvoiceRegisterForm::ApplyQueryOption(int index)
{
    RecordForm::ApplyQueryOption(index);
    const QString from = RocDateDaysAgo60().left(5) + QStringLiteral("01"), to = MonthEndRocDate();
    m_queryDates->caption(1)->setText(QStringLiteral("起始日期:"));
    m_queryDates->caption(2)->setText(QStringLiteral("結束日期:"));
    m_queryDates->box(1)->setText(from);
    m_queryDates->box(2)->setText(to);
    const bool dates = index != 1;
    for (int i = 1; i <= 2; ++i) m_queryDates->setShown(i, dates);
    m_queryNumber->setShown(3, index == 0);
    m_queryNumber->box(3)->setText(index == 0 ? kQueryNumberEnd : QString());
    if (index == 1) queryText()->setText(CurrentInvoicePeriod());
    FocusQueryCondition(queryText());
}

void InvoiceRegisterForm::RunQuery()
{
    DocumentForm::RunQuery();
    for (int c : {7, 9, 10}) {
        queryGrid()->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        queryGrid()->setHeadingAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void InvoiceRegisterForm::BuildQuerySql()
{
    const QString h = m_side.registerTable(), d = m_side.registerLineTable();
    QString sql = QStringLiteral("SELECT h.發票號碼, h.單別, h.發票日期, h.發票月份, h.%1 AS %2, d.產品代號 AS 代號, d.產品名稱 AS 名稱, "
                                 "d.數量, d.單位, d.單價, d.金額, h.單號 AS \"H單號\" FROM %3 h LEFT JOIN %4 d ON d.單號 = h.單號")
                      .arg(m_side.nameColumn(), m_side.word(), h, d);
    const QString text = queryText()->text().trimmed();
    const QString from = m_queryDates->text(1), to = m_queryDates->text(2);
    QueryTests q(text);
    const auto dated = [&] { q.dated(QStringLiteral("h.發票日期"), from, to); };
    const int option = queryOption();
    switch (option) {
    case 0:
        // The upper number is kept as typed and compared in capitals, as the numbers are stored;
        // the end the box is given stays as it is, above every stored number.
        q.where << QStringLiteral("h.發票號碼 >= ? AND h.發票號碼 <= ?");
        q.params = {text, m_queryNumber->text(3) == kQueryNumberEnd ? kQueryNumberEnd : UpperAscii(m_queryNumber->text(3))};
        dated();
        break;
    case 1: q.contains(QStringLiteral("h.發票月份 LIKE ? ESCAPE '!'"), 1); break;
    case 2:
        q.contains(QStringLiteral("(h.%1 LIKE ? ESCAPE '!' OR h.%2 LIKE ? ESCAPE '!')").arg(m_side.codeColumn(), m_side.nameColumn()), 2);
        dated();
        break;
    case 3:
        q.contains(QStringLiteral("d.產品代號 LIKE ? ESCAPE '!'"), 1, true);
        dated();
        break;
    case 4:
        q.contains(QStringLiteral("d.產品名稱 LIKE ? ESCAPE '!'"), 1, true);
        dated();
        break;
    default: break;
    }
    // A converted entry of a number and kind entered again keeps its lines apart, by the entry.
    if (option >= 0 && option <= 4)
        sql += q.whereClause() + QStringLiteral(" ORDER BY ") +
               db::nullsAsEmbedded({QStringLiteral("h.發票月份 DESC"), QStringLiteral("h.發票日期 DESC"), QStringLiteral("h.發票號碼 DESC"),
                                    QStringLiteral("h.單別"), QStringLiteral("h.單號"), QStringLiteral("d.序")});
    setQuerySql(sql);
    QueryParams = q.params;
    QueryColumnWidths = {1300, 0, 1000, 1000, 1000, 2300, 2300, 0, 0, 0, 1000, 0};
}

// ---- print page --------------------------------------------------------------------------------------

void InvoiceRegisterForm::EnterPrintMode()
{
    DocumentForm::EnterPrintMode();
    for (QLineEdit* e : m_print.boxes)
        if (e) UnlockControl(*e);
    m_print.single->setText(currentKey());
    // The input window starts from every kind; the output window keeps the user's last choice.
    if (!m_side.customer) m_print.kinds[2]->setChecked(true);
    m_print.box(0)->setText(TodayRocDate().left(5) + QStringLiteral("01"));
    m_print.box(1)->setText(MonthEndRocDate());
    m_print.box(6)->clear();
    m_print.box(7)->setText(QString(10, QLatin1Char('z')));
    m_print.box(2)->clear();
    m_print.box(3)->setText(QString(19, QLatin1Char('z')));
    m_print.box(4)->clear();
    m_print.box(0)->setFocus(Qt::OtherFocusReason);
}

void InvoiceRegisterForm::PrintRecords(bool preview) { PrintInvoiceDetailReport(preview); }

PrintRequest InvoiceRegisterForm::ReadPrintRequest()
{
    buildPages();
    auto text = [this](int i) { return m_print.box(i)->text().trimmed(); };
    PrintRequest r;
    r.rptDateFrom = text(0);
    r.rptDateTo = text(1).isEmpty() ? QStringLiteral("9999999") : text(1);
    r.rptFrom = text(2);
    r.rptTo = m_print.box(3)->text() + QString(qMax(0, 19 - int(m_print.box(3)->text().size())), QLatin1Char('z'));
    r.rptFilter1 = text(4);
    r.rptText5 = text(5);
    // The invoice numbers are stored in capitals: typed bounds compare so, while the default end
    // stays above every stored number, one of a lowercase letter or [\]^_` too.
    r.rptFilter3 = UpperAscii(text(6));
    r.rptFilter4 = text(7).isEmpty() ? QString(10, QLatin1Char('z')) : UpperAscii(text(7));
    r.rptFilter2 = m_print.kindFilter(m_side);
    return r;
}

void InvoiceRegisterForm::PrintInvoiceDetailReport(bool preview)
{
    // The print page's own buttons run it: what is pressed meanwhile prints or closes nothing.
    OperationGuard guard(this);
    buildPages();
    for (int i : {0, 1})
        if (!CheckDateBox(m_print.box(i), QStringLiteral("「發票日期」日期輸入錯誤!"), this)) return;
    const PrintRequest request = ReadPrintRequest();
    try {
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            const ListingStatement st = RegisterListingStatement(m_side, request);
            if (c.query(st.sql + QStringLiteral(" LIMIT 1"), st.params).empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        InvoiceDetailListing layout(m_side, request);
        if (preview) layout.preview(this);
        else layout.print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}

// ---- hand-over to invoice issuing -------------------------------------------------------------------------

void InvoiceRegisterForm::HandOverToInvoiceIssuing()
{
    if (login().rights.eInvoice != QLatin1String("1")) {
        msg::warning(QStringLiteral("你的權限無法使用該項功能!"), msg::kInfo, this);
        return;
    }
    try {
        OpenRecordForEdit(currentKey());
        // An entry gone meanwhile, once reported, has nothing to hand over.
        if (!m_handOver->isEnabled()) return;
        const QString number = m_number->text().trimmed();
        bool issued = false;
        {
            BusyPointer busy;
            issued = InvoiceIssued(db::conn(), number);
        }
        if (!issued && lineGrid()->lineCount() > kInvoiceMaxLines)
            msg::info(QStringLiteral("只能將前六筆銷項明細資料轉入發票列印作業!"), msg::kInfo, this);
        // The issuing window takes the invoice at once when it is open, at its first activation otherwise.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* issuing = dynamic_cast<frm發票列印作業*>(w); issuing && issuing->isVisible() && issuing->activated()) {
                issuing->raise();
                issuing->activateWindow();
                issuing->TakeOverRegisterInvoice(number);
                return;
            }
        ShowNamedForm(QStringLiteral("frm發票列印作業"), this, {number});
    } catch (const std::exception& e) {
        msg::reportError(msg::kError, e, this);
    }
}
