/*
 * Builds and keeps the monthly transfer voucher: the user gives a ROC year and month,
 * ProposePostingLines works out lines for it, and the voucher is corrected in a grid, then saved,
 * searched and printed through DocumentForm. The grid holds the debit side in columns 1 to 3 and
 * the credit side in 4 to 6, each as code, name and amount, and the handlers reach neighbouring
 * cells by that offset. Changes in the grid end in SumPostingLines, which refreshes both totals.
 * SaveRecord finishes the open cell and checks month and date before ReadDocument renumbers the
 * lines for SaveDocument.
 */
#include "accounting/frm月過帳作業.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Accounts.h"
#include "accounting/Ledgers.h"
#include "accounting/MonthPosting.h"
#include "accounting/rpt傳票.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/core/RuleViolation.h"
#include <utility>
#include "common/core/globals.h"
#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace posting_window {

// 代號 and 金額 stand twice, once for each side. The handlers ask the heading what kind of cell they
// are in and use the column number to reach its neighbours, so a renamed heading must be changed
// in them too.
const QStringList kHeadings = {QStringLiteral("代號"), QStringLiteral("借方科目"), QStringLiteral("金額"),
                               QStringLiteral("代號"), QStringLiteral("貸方科目"), QStringLiteral("金額")};

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace posting_window

frm月過帳作業::frm月過帳作業() : DocumentForm(PostingVoucherType())
{
    setObjectName(QStringLiteral("frm月過帳作業"));
    setFailedStepSaysEnd(true);
    setViewTakesBlankKey(true);
    setQueryFocusesList(false);   // the list takes the focus from a click or 確 定
    setWindowTitle(QStringLiteral("月過帳作業"));
    setQueryFrameName(QStringLiteral("pic查詢條件"));
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    auto* page = new QVBoxLayout(recordPage());
    auto* head = new QHBoxLayout;
    auto* form = new QFormLayout;
    m_month = new QLineEdit(recordPage());
    m_month->setObjectName(QStringLiteral("txt過帳年月"));
    m_month->setMaxLength(5);
    InstallUpperCase(m_month);
    InstallSelectAllOnFocus(m_month);
    m_date = new QLineEdit(recordPage());
    setShownDocumentFocus(m_date);   // a shown voucher is taken up at its date
    m_date->setObjectName(QStringLiteral("txt日期"));
    form->addRow(QStringLiteral("過帳年月:"), m_month);
    form->addRow(QStringLiteral("日期:"), m_date);
    head->addLayout(form);
    m_propose = posting_window::button(recordPage(), "scmd顯示資料", "確 定");
    head->addWidget(m_propose, 0, Qt::AlignBottom);
    head->addStretch(1);
    page->addLayout(head);
    page->addWidget(lineGrid(), 1);
    auto* foot = new QHBoxLayout;
    m_lookup = posting_window::button(recordPage(), "scmd輔助", "輔助(F9)");
    m_delete = posting_window::button(recordPage(), "scmd刪除", "明細刪除");
    foot->addWidget(m_lookup);
    foot->addWidget(m_delete);
    foot->addStretch(1);
    m_debit = new QLineEdit(recordPage());
    m_debit->setObjectName(QStringLiteral("txt借方金額"));
    m_credit = new QLineEdit(recordPage());
    m_credit->setObjectName(QStringLiteral("txt貸方金額"));
    for (QLineEdit* t : {m_debit, m_credit}) {
        t->setAlignment(Qt::AlignRight);
        t->setMaximumWidth(160);
        SetControlTag(t, kTagKeep);
        SetReadOnlyLook(*t);
    }
    foot->addWidget(new QLabel(QStringLiteral("借方合計:"), recordPage()));
    foot->addWidget(m_debit);
    foot->addWidget(new QLabel(QStringLiteral("貸方合計:"), recordPage()));
    foot->addWidget(m_credit);
    page->addLayout(foot);

    setNumberBox(m_month);
    setKeyFieldLookInAddMode(false);
    setKeyName(QStringLiteral("過帳年月"));
    setKeyChangeable(false);   // a stored voucher keeps its month
    setDuplicateKeyText(QStringLiteral("過帳年月重複!"));
    // Any character is taken, upper-cased: the save and the proposal refuse what is no month.
    InstallZeroPad(m_month, 5);
    setDateBox(m_date);
    addHeaderField(QStringLiteral("日期"), m_date);
    setLineColumns({{posting_window::kHeadings[0], QStringLiteral("借方代號")},
                    {posting_window::kHeadings[1], QStringLiteral("借方科目")},
                    {posting_window::kHeadings[2], QStringLiteral("借方金額")},
                    {posting_window::kHeadings[3], QStringLiteral("貸方代號")},
                    {posting_window::kHeadings[4], QStringLiteral("貸方科目")},
                    {posting_window::kHeadings[5], QStringLiteral("貸方金額")}});
    SheetGrid* grid = lineGrid();
    grid->setColWidthTwips(1, 1000);
    grid->setColWidthTwips(2, 2200);
    grid->setColWidthTwips(3, 1400);
    grid->setColWidthTwips(4, 1000);
    grid->setColWidthTwips(5, 2200);
    grid->setColWidthTwips(6, 1400);
    grid->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColAlignment(4, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColFormat(3, QStringLiteral("0"));
    grid->setColFormat(6, QStringLiteral("0"));
    setDeleteLineButton(m_delete);
    grid->setLookupButton(m_lookup, {QStringLiteral("代號"), QStringLiteral("借方科目"), QStringLiteral("貸方科目")});
    // The handlers get the key, text and cancel flag by reference: setting key to 0 swallows it,
    // and what gridEndEdit leaves in text is what the cell takes.
    QObject::connect(grid, &SheetGrid::sheetKeyPress, this, [this](int& key) { gridKeyPress(key); });
    QObject::connect(grid, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers mods) { gridKeyDown(key, mods); });
    QObject::connect(grid, &SheetGrid::sheetEndEdit, this,
                     [this](int row, int col, QString& text, bool& cancel) { gridEndEdit(row, col, text, cancel); });
    // Two signals are needed for the totals: an edited cell leaves the number of lines alone, and
    // a removed line need not count as an edited cell.
    QObject::connect(grid, &SheetGrid::sheetChanged, this, [this] { SumPostingLines(); });
    QObject::connect(grid, &SheetGrid::lineCountChanged, this, [this](int) { SumPostingLines(); });
    QObject::connect(m_lookup, &QPushButton::clicked, this, [this] {
        lineGrid()->setFocus(Qt::OtherFocusReason);
        lookupAccount();
    });
    QObject::connect(m_propose, &QPushButton::clicked, this, [this] { ProposePostingLines(); });
    // Another month typed: the lines of the one before go.
    QObject::connect(m_month, &QLineEdit::textEdited, this, [this] {
        lineGrid()->clearLines();
        fitRowsToLines();
        SumPostingLines();
    });
    fitRowsToLines();

    // Option 0 searches by month and option 1 by account; ApplyQueryOption, EnterQueryMode and the
    // call of PostingQueryStatement go by these numbers.
    addQueryOption(QStringLiteral("傳票單號"), "過帳年月", 11);
    addQueryOption(QStringLiteral("科       目"), "借方代號", 30);
    buildQueryDates();
    buildPrintOptions();
    setPrintRangeLength(11);
    reportDialog()->chooseOption(ReportDialog::Single);
    resize(900, 600);
}

void frm月過帳作業::buildQueryDates()
{
    InstallUpperCase(queryText());
    // The dates of the last search come back with the query page (EnterQueryMode).
    const QueryBoxes* dates = addQueryBoxes(2, 3, {.maxLength = 7, .captions = {QStringLiteral("起始日期:"), QStringLiteral("結束日期:")},
                                                   .kept = true, .oneRow = true});
    for (int i = 0; i < 2; ++i) {
        m_queryDate[i] = dates->box(i + 2);
        InstallDateField(m_queryDate[i], 7);
        SetControlTag(m_queryDate[i], kTagKeep);
    }
    // The search starts on the first day of the month that lay 60 days back: 1130417 keeps 11304
    // and becomes 1130401. ApplyQueryOption sets the same range, so a change belongs in both.
    m_queryDate[0]->setText(RocDateDaysAgo60().left(5) + QStringLiteral("01"));
    m_queryDate[1]->setText(MonthEndRocDate());
}

void frm月過帳作業::buildPrintOptions()
{
    auto* box = new QGroupBox(QStringLiteral("選擇報表"), printPage());
    auto* line = new QHBoxLayout(box);
    const char* const layouts[] = {"傳票格式1", "傳票格式2"};
    const char* const printers[] = {"點陣", "噴墨、雷射"};
    for (int i = 0; i < 2; ++i) {
        m_layout[i] = new QRadioButton(QString::fromUtf8(layouts[i]), box);
        m_layout[i]->setObjectName(QStringLiteral("sopt選擇報表(%1)").arg(i));
        line->addWidget(m_layout[i]);
    }
    line->addSpacing(30);
    auto* printerBox = new QWidget(box);
    printerBox->setObjectName(QStringLiteral("pic印表機"));
    auto* printerLine = new QHBoxLayout(printerBox);
    for (int i = 0; i < 2; ++i) {
        m_printer[i] = new QRadioButton(QString::fromUtf8(printers[i]), printerBox);
        m_printer[i]->setObjectName(QStringLiteral("sopt印表機(%1)").arg(i));
        printerLine->addWidget(m_printer[i]);
    }
    line->addWidget(printerBox);
    line->addStretch(1);
    // The layouts exclude each other only: without a group of their own the printer options under
    // the same box would count with them, and a click on the chosen layout would clear it.
    auto* layoutGroup = new QButtonGroup(box);
    for (int i = 0; i < 2; ++i) layoutGroup->addButton(m_layout[i], i);
    auto colour = [this] {
        for (int k = 0; k < 2; ++k) SetForeColor(m_layout[k], m_layout[k]->isChecked() ? QColor(0, 0, 255) : QColor(128, 128, 128));
    };
    for (int i = 0; i < 2; ++i) QObject::connect(m_layout[i], &QRadioButton::toggled, this, colour);
    m_layout[0]->setChecked(true);
    m_printer[1]->setChecked(true);
    colour();
    // The options go on top of the print page when its layout is a box layout; with no such layout
    // the box is put at a fixed spot instead.
    if (auto* v = qobject_cast<QBoxLayout*>(printPage()->layout())) v->insertWidget(0, box);
    else box->move(10, 10);
}

void frm月過帳作業::AddDefaults()
{
    const QString today = TodayRocDate();
    m_date->setText(today);
    // The month proposed is the current one, taken from the first five places of the seven-place
    // date: 1130520 gives 11305.
    m_month->setText(today.left(5));
    fitRowsToLines();
    SumPostingLines();
    // Comes before the focus call, because a disabled widget does not accept the focus.
    setEnabled(true);
    m_month->setFocus(Qt::OtherFocusReason);
    m_month->selectAll();
}

void frm月過帳作業::ShowDocument()
{
    DocumentForm::ShowDocument();
    fitRowsToLines();
}

// With lines, the grid has exactly as many rows as lines, so 12 lines give 12 rows; with none it
// offers 100 blank rows to type in. It has to run again after lines are cleared or a voucher is
// shown.
void frm月過帳作業::fitRowsToLines()
{
    const int lines = lineGrid()->lineCount();
    lineGrid()->setRows(lines > 0 ? lines : 100);
}

void frm月過帳作業::SumPostingLines()
{
    SheetGrid* grid = lineGrid();
    double debit = 0, credit = 0;
    for (int row = 1; row <= grid->lineCount(); ++row) {
        debit += grid->numberRC(row, 3);
        credit += grid->numberRC(row, 6);
    }
    // Adding doubles can leave a tiny binary remainder, so each sum goes through SumWithoutNoise
    // before it becomes text.
    m_debit->setText(NumberToText(SumWithoutNoise(debit)));
    m_credit->setText(NumberToText(SumWithoutNoise(credit)));
}

void frm月過帳作業::ReadDocument()
{
    DocumentForm::ReadDocument();
    // The lines are numbered 1..n in the grid's order at every save.
    DocumentModel renumbered;
    renumbered.header = model().header;
    for (const DocumentLine& l : model().lines()) renumbered.addLine(l.values);
    // A fresh model counts as new. The stored number has to be carried over, or the update of an
    // existing voucher would be saved as a second one.
    if (!model().isNew()) renumbered.markStored(model().storedNumber());
    model() = renumbered;
}

// Replaces whatever lines the grid holds with the proposal for the month; nothing is stored until
// SaveRecord.
void frm月過帳作業::ProposePostingLines()
{
    ZeroPadControl(m_month, 5);
    if (!IsPostingMonth(m_month->text())) {
        msg::warning(QStringLiteral("「過帳年月」輸入錯誤!"), msg::kError, this);
        m_month->setFocus(Qt::OtherFocusReason);
        m_month->selectAll();
        return;
    }
    SheetGrid* grid = lineGrid();
    // The old lines go before the read, so that an error or a month without data cannot leave
    // lines of another proposal under this month.
    grid->clearLines();
    fitRowsToLines();
    std::vector<PostingLine> lines;
    try {
        BusyPointer busy;
        // The leading :: reaches the free function; without it the name would find this method.
        lines = ::ProposePostingLines(db::conn(), m_month->text());
    } catch (const RuleViolation& v) {
        msg::show(v, this);
        return;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("顯示資料錯誤"), e, this);
        SumPostingLines();
        return;
    }
    if (lines.empty()) {
        SumPostingLines();
        msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
        return;
    }
    // RecordArray is laid out by field, then by line: the credit amount of the second line lies in
    // records[5][1]. Six of the seven fields are filled here and the last stays null.
    RecordArray records(7, std::vector<QVariant>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        const PostingLine& l = lines[i];
        const QString values[] = {l.debitCode, l.debitName, l.debitAmount, l.creditCode, l.creditName, l.creditAmount};
        for (int k = 0; k < 6; ++k) records[size_t(k)][i] = values[k];
    }
    grid->setRows(int(lines.size()));
    grid->loadLines(records);
    SumPostingLines();
}

// Own save: a posting month checks its month and date and returns to add mode after a new one;
// an update leaves the voucher on screen as it stands.
void frm月過帳作業::SaveRecord()
{
    // An open cell has to be closed first, or its last typing would miss the save; gridEndEdit may
    // refuse the value, and then the save stops.
    if (!lineGrid()->endEdit()) return;
    ZeroPadControl(m_month, 5);
    ZeroPadControl(m_date, 7);
    SumPostingLines();
    if (currentMode() == RecordMode::Edit && m_month->text().trimmed().isEmpty()) {
        msg::error(QStringLiteral("「過帳年月」欄位不可為空白!"), msg::kError, this);
        return;
    }
    // A year and month alone pass the date check but name no day.
    const QString date = m_date->text().trimmed();
    // A date of five places such as 11305 is stopped by its length. The length test passes over an
    // empty date, so a blank one is judged by CheckRocDate alone.
    if (CheckRocDate(date) == 9 || (!date.isEmpty() && date.size() != 7)) {
        RefuseDateBox(m_date, QStringLiteral("「日期」輸入錯誤!"), this);
        return;
    }
    if (!IsPostingMonth(m_month->text())) {
        msg::warning(QStringLiteral("「過帳年月」輸入錯誤!"), msg::kError, this);
        m_month->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The question comes after the checks, and the model is read only once it is answered, so a
    // declined save leaves the model as it was.
    if (!ConfirmUpdate()) return;
    ReadDocument();
    const bool adding = currentMode() == RecordMode::Add;
    QString number;
    try {
        BusyPointer busy;
        number = SaveDocument(db::conn(), documentType(), model());
    } catch (const RuleViolation& v) {
        if (v.title().isEmpty()) msg::reportError(adding ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤"), v.text(), this);
        else msg::show(v, this);
        return;
    } catch (const std::exception& e) {
        ReportSaveError(e, QStringLiteral("過帳年月重複!"));
        return;
    }
    if (adding) {
        msg::info(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        TakeHighestKey();
        EnterAddMode();
    } else {
        msg::info(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
        model().markStored(number);
    }
}

void frm月過帳作業::gridKeyPress(int& key)
{
    if (key == 13) return;
    if (!FmlPrevRowHasData(*lineGrid())) {
        key = 0;
        msg::warning(QStringLiteral("前一列資料尚未輸入!"), msg::kWarning, this);
        return;
    }
    key = 0;
}

void frm月過帳作業::gridKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    // Lines must be filled from the top without gaps. While the row above is empty the key is
    // dropped, and whether it types a character is asked first because the test needs the key
    // before it is set to 0.
    if (!FmlPrevRowHasData(*lineGrid())) {
        // A character typed there is still refused with its message, as the key press would.
        const bool typed = SheetKeyTypesCharacter(key, mods);
        key = 0;
        if (typed) msg::warning(QStringLiteral("前一列資料尚未輸入!"), msg::kWarning, this);
        return;
    }
    if (key == Qt::Key_F9) {
        key = 0;
        lookupAccount();
        return;
    }
    // F2 and Delete go no further: a line is removed with the 明細刪除 button.
    if (key == Qt::Key_F2 || key == Qt::Key_Delete) key = 0;
}

// Works on the active cell and is shared by F9 and the button. A name cell finds its code in the
// column before it, so 2 gives 1 and 5 gives 4; in an amount cell nothing happens.
void frm月過帳作業::lookupAccount()
{
    SheetGrid* grid = lineGrid();
    if (!FmlPrevRowHasData(*grid)) return;
    const int row = grid->activeRow(), col = grid->activeCol();
    const QString heading = grid->heading(col);
    int codeCol = 0;
    if (heading == QStringLiteral("代號")) codeCol = col;
    else if (heading == QStringLiteral("借方科目") || heading == QStringLiteral("貸方科目")) codeCol = col - 1;
    else return;
    const auto account = RunLookup(QStringLiteral("frm會計科目輔助視窗"), grid->textRC(row, col).trimmed(), this);
    if (!account) return;
    grid->setTextRC(row, codeCol, account->code());
    grid->setTextRC(row, codeCol + 1, account->name());
    grid->noteActiveRowWritten();
    grid->setActiveCell(row, col + 2);
    SumPostingLines();
}

void frm月過帳作業::gridEndEdit(int row, int col, QString& text, bool& cancel)
{
    SheetGrid* grid = lineGrid();
    const QString heading = grid->heading(col);
    if (heading == QStringLiteral("代號")) {
        if (LenBytes(text) > 10) {
            text = LeftBytes(text, 10);
            msg::warning(QStringLiteral("最多只可輸入10個字元!"), msg::kInfo, this);
            return;
        }
        QStringList account;
        try {
            // A code that is found is taken without a window. Not found or not readable, the
            // account list opens with the typed text, and closing it without a choice cancels the
            // edit.
            if (const std::optional<AccountRecord> a = ReadAccount(db::conn(), text)) account = {a->code, a->name};
        } catch (const std::exception& e) {
            msg::reportError(QStringLiteral("依會計科目取得科目名稱錯誤"), e, this);
        }
        if (account.isEmpty()) {
            const auto chosen = RunLookup(QStringLiteral("frm會計科目輔助視窗"), text, this);
            if (!chosen) {
                cancel = true;
                return;
            }
            account = {chosen->code(), chosen->name()};
        }
        text = account.value(0);
        grid->setTextRC(row, col + 1, account.value(1));
        // To the amount of the same side, once the key that ended the edit has moved on.
        QMetaObject::invokeMethod(this, [grid, row, col] { grid->setActiveCell(row, col + 2); }, Qt::QueuedConnection);
    } else if (heading == QStringLiteral("金額")) {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        const QString formatted = ok ? db::jetFormat(v, QStringLiteral("0")) : text;
        // The length is measured on what was typed, but the cut is made from the formatted number:
        // 1234567.891 has 11 characters, so the message appears and the cell gets 1234568.
        if (LenBytes(text) > 10) {
            text = LeftBytes(formatted, 10);
            msg::warning(QStringLiteral("最多只可輸入10個字元!"), msg::kInfo, this);
        } else {
            text = formatted;
        }
    }
}

bool frm月過帳作業::FormKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4) return true;
    return DocumentForm::FormKeyDown(e);
}

void frm月過帳作業::BuildQuerySql()
{
    const PostingQuery q = PostingQueryStatement(queryOption(), queryText()->text(), m_queryDate[0]->text(), m_queryDate[1]->text());
    setQuerySql(q.sql);
    QueryParams = q.params;
    // Nine columns, with the second and the last at width 0. RunQuery aligns by the same positions
    // counted from 0: 2 and 5 are the codes, 4 and 7 the amounts.
    QueryColumnWidths = {1200, 0, 900, 1500, 850, 900, 1500, 850, 0};
}

void frm月過帳作業::BuildQueryPageControls()
{
    queryFrame()->findChild<QPushButton*>(QStringLiteral("scmd確定"))->setText(QStringLiteral("確 定"));
    queryFrame()->findChild<QPushButton*>(QStringLiteral("scmd取消"))->setText(QStringLiteral("取 消"));
}

// Only the first entry starts from the first option: later ones, after add and edit too, take
// back the texts of the last search, and the account option starts again from its own defaults.
void frm月過帳作業::EnterQueryMode()
{
    if (m_queryEntered) setQueryResetPending(false);
    m_queryEntered = true;
    // Remembers that the account option was in force on entry. The next RunQuery uses the flag up
    // and applies the option once more, which puts the caption, length and dates back to their
    // defaults.
    m_accountOptionAfresh = queryOption() == 1;
    DocumentForm::EnterQueryMode();
}

void frm月過帳作業::RunQuery()
{
    if (std::exchange(m_accountOptionAfresh, false)) ApplyQueryOption(1);
    RecordForm::RunQuery();
    // The codes centred, the amounts to the right, their headings alike.
    for (const auto& [col, align] : {std::pair{2, Qt::AlignHCenter}, {5, Qt::AlignHCenter}, {4, Qt::AlignRight}, {7, Qt::AlignRight}}) {
        queryGrid()->setColAlignment(col, align | Qt::AlignVCenter);
        queryGrid()->setHeadingAlignment(col, align | Qt::AlignVCenter);
    }
}

void frm月過帳作業::ApplyQueryOption(int index)
{
    // Options are added in the constructor before buildQueryDates makes the date boxes, so a call
    // from there finds them still null and stops after the caption and length.
    DocumentForm::ApplyQueryOption(index);
    queryCaption()->setText(index == 0 ? QStringLiteral("過帳年月:") : QStringLiteral("科　　目:"));
    queryText()->setMaxLength(index == 0 ? 11 : 30);
    // Either option starts from the dates of the last two months.
    if (!m_queryDate[0]) return;
    m_queryDate[0]->setText(RocDateDaysAgo60().left(5) + QStringLiteral("01"));
    m_queryDate[1]->setText(MonthEndRocDate());
}

void frm月過帳作業::EnterPrintMode()
{
    DocumentForm::EnterPrintMode();
    reportDialog()->singleLabel()->setText(currentKey());
    reportDialog()->setRangeStart(currentKey());
    // Eleven z sort after any digits as text, so the range runs from the current voucher to the
    // end until the user narrows it.
    reportDialog()->rangeBox(1)->setText(QString(11, QLatin1Char('z')));
}

void frm月過帳作業::PrintRecords(bool preview)
{
    PostingPrintSelection s;
    switch (reportDialog()->option()) {
    case ReportDialog::Single:
        s.kind = PostingPrintSelection::Single;
        s.month = reportDialog()->singleLabel()->text();
        break;
    case ReportDialog::All: s.kind = PostingPrintSelection::All; break;
    default:
        s.kind = PostingPrintSelection::Range;
        s.from = reportDialog()->rangeBox(0)->text();
        s.to = reportDialog()->rangeBox(1)->text();
        break;
    }
    // The second layout has 12 lines to a page and the first 7. The same number goes to
    // PreparePostingVoucherPrint, so the rows are prepared for the layout that prints them.
    const VoucherPrint print{QStringLiteral("轉帳傳票"), m_layout[1]->isChecked() ? 12 : 7, m_printer[0]->isChecked()};
    try {
        db::Rows rows;
        {
            // The pointer is busy only inside this block; it is put back before a message, the
            // preview or the printer waits for the user.
            BusyPointer busy;
            db::Connection& c = db::conn();
            rows = PreparePostingVoucherPrint(c, s, print.linesPerPage);
            if (rows.empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        std::unique_ptr<report::Layout> layout;
        if (m_layout[1]->isChecked()) layout = std::make_unique<rpt傳票1>(print);
        else layout = std::make_unique<rpt傳票>(print);
        layout->取得欲列印陣列資料(ToRecordArray(rows));
        if (preview) layout->preview(this);
        else layout->print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
