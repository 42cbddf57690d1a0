/*
 * Keeps a book of income and expenses by month, where the key is a five-figure month and the lines
 * are typed in a grid. ShowRecord loads a month into the boxes and the grid; typed cells pass
 * through endEdit, and the grid's signals bring RecalcMonthTotals to renew the totals. SaveRecord
 * ends the open edit, checks the month and hands it over with its lines in one call. The query
 * lists single lines within a date range, and the print page is built by this class itself.
 */
#include "accounting/frm收支管理作業.h"
#include "accounting/Look.h"
#include "accounting/IncomeBook.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/core/Numbering.h"
#include "common/core/RocDate.h"
#include <algorithm>
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Grid columns count from 1, while the arrays in ShowRecord and SaveRecord count from 0: column c
// is found at index c - 1 there.
enum : int { DateCol = 1, IncomeParty = 2, Income = 3, ExpenseParty = 4, Expense = 5, TextCol = 6 };

} // namespace

frm收支管理作業::frm收支管理作業(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm收支管理作業"));
    setViewTakesBlankKey(true);
    setWindowTitle(QStringLiteral("收支管理作業"));

    m_month = new QLineEdit(recordPage());
    m_month->setObjectName(QStringLiteral("txt年月"));
    m_month->setMaxLength(5);
    m_month->setMaximumWidth(90);
    InstallDateField(m_month, 5);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("年　月:"), recordPage()));
    head->addWidget(m_month);
    const QString captions[3] = {QStringLiteral("收入:"), QStringLiteral("支出:"), QStringLiteral("餘額:")};
    const QString names[3] = {QStringLiteral("txt收入合計"), QStringLiteral("txt支出合計"), QStringLiteral("txt餘額")};
    // Holds the addresses of the member pointers, so the loop can store the box it creates in the
    // right member. Captions, names and totals must keep the same order.
    QLineEdit** totals[3] = {&m_income, &m_expense, &m_balance};
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLineEdit(recordPage());
        t->setObjectName(names[i]);
        // Ten characters typed at most; a longer total is shown whole (a maximum length would cut it).
        HoldTypingOnly(*t, 10);
        t->setMaximumWidth(130);
        t->setAlignment(Qt::AlignRight);
        SetControlTag(t, kTagKeep);
        SetReadOnlyLook(*t);
        head->addSpacing(12);
        head->addWidget(new QLabel(captions[i], recordPage()));
        head->addWidget(t);
        *totals[i] = t;
    }
    head->addStretch();

    m_grid = new SheetGrid(QStringList{QStringLiteral("日期"), QStringLiteral("收入對象"), QStringLiteral("收入金額"),
                                       QStringLiteral("支出對象"), QStringLiteral("支出金額"), QStringLiteral("說明")},
                           SheetGrid::kDefaultRows, recordPage());
    m_grid->setObjectName(QStringLiteral("fml明細"));
    FmlSetupSheetRows(SheetGrid::kDefaultRowTwips, *m_grid);
    FmlClearSheet(*m_grid);
    m_grid->setLineProtocol(true);
    // Entry c - 1 belongs to column c, as the grid counts its columns from 1.
    const double widths[6] = {11, 22, 13, 22, 13, 40};
    for (int c = 1; c <= 6; ++c) m_grid->setColWidthChars(c, widths[c - 1]);
    for (int c : {IncomeParty, ExpenseParty}) m_grid->setColMaxBytes(c, 20, QStringLiteral("個字"));
    for (int c : {Income, Expense}) {
        m_grid->setColKeyFilter(c, 1);
        m_grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_grid->setColKeyFilter(DateCol, 1);
    m_grid->setColMaxBytes(TextCol, 100, QStringLiteral("個字"));
    // A party or remark is extended, not replaced, by what is typed.
    for (int c : {IncomeParty, ExpenseParty, TextCol}) m_grid->setColTypingAmends(c, true);
    // The book binds no Delete of its own: the key empties the cell in every column.
    for (int c = 1; c <= 6; ++c) m_grid->setColDeleteClears(c, true);
    m_remove = new QPushButton(QStringLiteral("明細刪除"), recordPage());
    m_remove->setObjectName(QStringLiteral("cmd刪除"));
    m_lookup = new QPushButton(QStringLiteral("輔助(F9)"), recordPage());
    m_lookup->setObjectName(QStringLiteral("cmd輔助"));
    m_grid->setDeleteButton(m_remove);
    m_grid->setLookupButton(m_lookup, {});   // the book has no lookup: the button stays off
    auto* foot = new QHBoxLayout;
    // The buttons take no focus when clicked, so the cell being worked on stays the active one.
    for (QPushButton* b : {m_remove, m_lookup}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        foot->addWidget(b);
    }
    foot->addStretch();
    auto* page = new QVBoxLayout(recordPage());
    page->addLayout(head);
    page->addWidget(m_grid, 1);
    page->addLayout(foot);

    // The same table and column in which TakeHighestKey looks for the latest month; a change to
    // one needs the other.
    setKeyBox(m_month, QStringLiteral("收支管理資料"), QStringLiteral("年月"));
    setKeyName(QStringLiteral("年月"));
    setKeyChangeQuestion(QStringLiteral("確定修改年月?"));
    setQueryFrameName(QStringLiteral("span查詢條件"));
    // The order of these two calls gives the option numbers used by BuildQuerySql: 0 for the
    // party, 1 for the remark.
    addQueryOption(QStringLiteral("對　　象"), "", 20, QStringLiteral("對　　象:"));
    addQueryOption(QStringLiteral("說　　明"), "", 50, QStringLiteral("說　　明:"));

    // The print page: its options only; the book has no listing (BuildPrintPageControls).
    useOwnPrintPage();

    QObject::connect(m_grid, &SheetGrid::sheetEndEdit, this, [this](int r, int c, QString& text, bool& cancel) { endEdit(r, c, text, cancel); });
    QObject::connect(m_grid, &SheetGrid::sheetClick, this, [this](int r, int c) {
        // A click fills in today's date only where the date cell is empty, so an entered date is
        // not overwritten. The row just below the last line counts too, which lets a click begin a
        // new line: with 3 lines, rows 1 to 4 qualify, and a row further down does not.
        if (c == DateCol && r <= m_grid->lineCount() + 1 && m_grid->textRC(r, c).isEmpty() && FmlPrevRowHasData(*m_grid)) {
            m_grid->setTextRC(r, c, TodayRocDate());
            // The date was set by code and not typed, so the grid is told that the row has been
            // written.
            m_grid->noteActiveRowWritten();
        }
    });
    // The totals run over the lines up to lineCount, so a change in the number of lines must renew
    // them as well as a change in a cell.
    QObject::connect(m_grid, &SheetGrid::sheetChanged, this, [this] { RecalcMonthTotals(); });
    QObject::connect(m_grid, &SheetGrid::lineCountChanged, this, [this](int) { RecalcMonthTotals(); });
    QObject::connect(m_lookup, &QPushButton::clicked, this, [this] { m_grid->setFocus(Qt::OtherFocusReason); });
    QObject::connect(m_month, &QLineEdit::returnPressed, this, [this] {
        m_grid->setFocus(Qt::TabFocusReason);
        m_grid->setActiveCell(1, 1);
    });
    setLeaveQuestion(QStringLiteral("確定離開收支管理作業嗎？"));
    setExitKeyLeavesUnasked(true);
    resize(980, 580);
    WidenToShowAllColumns(*this, *m_grid);
}

void frm收支管理作業::BuildQueryPageControls()
{
    InstallUpperCase(queryText());
    // Boxes 1 and 2 hold the start and end of the date range. They are hidden until
    // ApplyQueryOption shows them with their labels and first values, and BuildQuerySql reads them
    // under the same numbers.
    m_queryDates = addQueryBoxes(1, 2, {.maxLength = 7});
    for (int i = 1; i < 3; ++i) InstallDateField(m_queryDates->box(i));
    m_queryDates->hideAll();
}

void frm收支管理作業::BuildPrintPageControls()
{
    auto* pl = new QVBoxLayout(printPage());
    // The two sets of radio buttons need a group box each: Qt makes the buttons under one parent
    // exclude each other, so with a common parent choosing a range would undo the choice of
    // report.
    auto* reports = new QGroupBox(QStringLiteral("選擇報表"), printPage());
    auto* rl = new QHBoxLayout(reports);
    std::vector<QRadioButton*> reportButtons;
    const QString reportCaptions[2] = {QStringLiteral("明細表"), QStringLiteral("彙總表")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(reportCaptions[i], reports);
        // EnterPrintMode finds the first button of either set by this name and passes over one it
        // does not find, so a changed name would quietly end the preselection.
        b->setObjectName(QStringLiteral("sopt選擇報表(%1)").arg(i));
        rl->addWidget(b);
        reportButtons.push_back(b);
    }
    // The vector is captured by value, because the local one is gone by the time a click arrives.
    // The buttons it points to live on as children of the group box.
    for (int i = 0; i < 2; ++i)
        QObject::connect(reportButtons[size_t(i)], &QRadioButton::clicked, this, [reportButtons, i] {
            for (int j = 0; j < 2; ++j) SetForeColor(reportButtons[size_t(j)], j == i ? QColor(Qt::blue) : kOptionGrey);
        });
    auto* range = new QGroupBox(QStringLiteral("條件設定"), printPage());
    auto* gl = new QGridLayout(range);
    std::vector<QRadioButton*> options;
    const QString optionCaptions[3] = {QStringLiteral("列印單筆"), QStringLiteral("列印全部"), QStringLiteral("列印範圍")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(optionCaptions[i], range);
        b->setObjectName(QStringLiteral("sopt條件設定(%1)").arg(i));
        gl->addWidget(b, i, 0);
        options.push_back(b);
    }
    m_printSingle = new QLabel(range);
    m_printSingle->setObjectName(QStringLiteral("lbl列印單筆"));
    // Without this the label would not paint the Window colour that the range buttons set in its
    // palette.
    m_printSingle->setAutoFillBackground(true);
    gl->addWidget(m_printSingle, 0, 1, 1, 2);
    // The limits go by box number: 0 and 1 are dates, 2 and 3 a range in upper case, and 4 a
    // longer text.
    const int limits[5] = {7, 7, 15, 15, 50};
    for (int i = 0; i < 5; ++i) {
        m_printBoxes[i] = new QLineEdit(range);
        m_printBoxes[i]->setObjectName(QStringLiteral("txt列印範圍(%1)").arg(i));
        m_printBoxes[i]->setMaxLength(limits[i]);
        if (i < 2) InstallDateField(m_printBoxes[i]);
        else InstallSelectAllOnFocus(m_printBoxes[i]);
        if (i == 2 || i == 3) InstallUpperCase(m_printBoxes[i]);
        // Two boxes to a row, beginning at row 3 and column 1: box 0 goes to (3, 1), box 1 to (3,
        // 2), box 3 to (4, 2), and box 4 stands alone at (5, 1).
        gl->addWidget(m_printBoxes[i], 3 + i / 2, 1 + i % 2);
    }
    for (int i = 0; i < 3; ++i)
        QObject::connect(options[size_t(i)], &QRadioButton::clicked, this, [this, options, i] {
            // The clicked signal comes for the chosen button alone, so its handler recolours the
            // whole set; otherwise the earlier choice would stay blue.
            for (int j = 0; j < 3; ++j) SetForeColor(options[size_t(j)], j == i ? QColor(Qt::blue) : kOptionGrey);
            QPalette p = m_printSingle->palette();
            p.setColor(QPalette::Window, ButtonFaceColor());
            p.setColor(QPalette::WindowText, i == 0 ? QColor(Qt::red) : kOptionGrey);
            m_printSingle->setPalette(p);
            if (i == 2) m_printBoxes[0]->setFocus(Qt::OtherFocusReason);
        });
    auto* buttons = new QHBoxLayout;
    const QString buttonNames[3] = {QStringLiteral("ssc預覽列印"), QStringLiteral("ssc列印"), QStringLiteral("ssc回前畫面_列印")};
    const QString buttonCaptions[3] = {QStringLiteral("預覽列印"), QStringLiteral("列印"), QStringLiteral("回前畫面")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(buttonCaptions[i], printPage());
        b->setObjectName(buttonNames[i]);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        if (i == 2) QObject::connect(b, &QPushButton::clicked, this, [this] { ReturnToPreviousMode(); });
    }
    buttons->addStretch();
    pl->addWidget(reports);
    pl->addWidget(range);
    pl->addLayout(buttons);
    pl->addStretch();
}

// ---- record page -------------------------------------------------------------------------------------------

void frm收支管理作業::RecalcMonthTotals()
{
    double income = 0, expense = 0;
    for (int r = 1; r <= m_grid->lineCount(); ++r) {
        income += m_grid->numberRC(r, Income);
        expense += m_grid->numberRC(r, Expense);
    }
    m_income->setText(NumberToText(income));
    m_expense->setText(NumberToText(expense));
    // Both boxes must be filled before this call, as updateBalance reads their text back instead
    // of being given the sums. An income of 500 and an expense of 620 show a balance of -120.
    updateBalance();
}

void frm收支管理作業::updateBalance()
{
    m_balance->setText(NumberToText(db::jetVal(m_income->text()) - db::jetVal(m_expense->text())));
}

void frm收支管理作業::endEdit(int, int col, QString& text, bool& cancel)
{
    // Bad entries are not refused through cancel: the text is put back or cut instead, and the
    // edit still ends.
    Q_UNUSED(cancel);
    if (col == DateCol) {
        QString entry = text.trimmed();
        // Padding comes before the check, so the check judges the same text that the cell receives
        // when it passes.
        ZeroPadString(entry, 7);
        // A month (five figures) passes the date check but is no day of a line: refused too.
        if (CheckRocDate(entry) != 0 || (!entry.isEmpty() && entry.size() != 7)) {
            msg::warning(QStringLiteral("確認日期輸入錯誤!"), QStringLiteral("日期輸入錯誤"), this);
            // The cell keeps what it held.
            text = m_grid->textRC(m_grid->activeRow(), DateCol);
            return;
        }
        text = entry;
    } else if (col == Income || col == Expense) {
        // Measured in bytes and before any conversion: "123456789012" is cut to "1234567890", the
        // user is told, and the number format below is skipped for this entry.
        if (LenBytes(text) > 10) {
            text = LeftBytes(text, 10);
            msg::show(QStringLiteral("最多只可輸入10個字!"), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
            return;
        }
        // Only text that NumberOf accepts is reformatted, so "12.0" becomes "12" and any other
        // entry stays as typed.
        if (NumberOf(text)) text = db::jetFormat(db::jetVal(text), QStringLiteral("0"));
    }
}

// Returns 0 when the month is shown and 9 when it does not exist or reading failed, without
// reporting the exception. On 9 the closing steps at the end are left out.
int frm收支管理作業::ShowRecord(const QString& key)
{
    try {
        BusyPointer busy;
        BeginShowRecord();
        m_grid->clearLines();
        // Cleared after the grid, since emptying the lines may signal a new line count, upon which
        // RecalcMonthTotals writes into these boxes. Clearing before the read also keeps the
        // earlier month's totals from standing there when none is found.
        for (QLineEdit* t : {m_income, m_expense, m_balance}) t->clear();
        const std::optional<IncomeBookMonth> m = ReadIncomeBookMonth(db::conn(), key);
        if (!m) return 9;
        m_month->setText(m->month);
        m_income->setText(NumberToText(m->incomeTotal));
        m_expense->setText(NumberToText(m->expenseTotal));
        m_balance->setText(NumberToText(m->balance));
        if (!m->lines.empty()) {
            // Indexed by field first and line second: six columns with one slot for each line, in
            // the order of the grid's columns.
            RecordArray records(6, std::vector<QVariant>(m->lines.size()));
            for (size_t i = 0; i < m->lines.size(); ++i) {
                const IncomeBookLine& l = m->lines[i];
                records[0][i] = l.date;
                records[1][i] = l.incomeParty;
                records[2][i] = NumberToText(l.income);
                records[3][i] = l.expenseParty;
                records[4][i] = NumberToText(l.expense);
                records[5][i] = l.text;
            }
            // With its events on, loading could set off RecalcMonthTotals and replace the stored
            // totals shown above. The earlier state is put back, rather than events simply being
            // turned on, in case they were already off.
            const bool events = m_grid->eventsEnabled();
            m_grid->setEventsEnabled(false);
            m_grid->loadLines(records);
            m_grid->setEventsEnabled(events);
        }
    } catch (const std::exception&) {
        return 9;
    }
    EndShowRecord(m_grid);
    // Puts the user on the row after the last line, ready for a new entry: with 12 lines that is
    // row 13.
    m_grid->setActiveCell(m_grid->lineCount() + 1, 1);
    return 0;
}

// Returns 0 with the latest month as current key, 1 for an empty book and 9 after a reported
// error. In the last two cases the current key stays as it was.
int frm收支管理作業::TakeHighestKey()
{
    try {
        BusyPointer busy;
        bool found = false;
        const QString key = HighestKey(db::conn(), QStringLiteral("收支管理資料"), QStringLiteral("年月"), &found);
        if (!found) {
            // The empty book shows no totals, as a month that cannot be shown.
            for (QLineEdit* t : {m_income, m_expense, m_balance}) t->clear();
            return 1;
        }
        setCurrentKey(key);
        return 0;
    } catch (const std::exception& e) {
        for (QLineEdit* t : {m_income, m_expense, m_balance}) t->clear();
        msg::reportError(QStringLiteral("取得所有年月錯誤"), e, this);
        return 9;
    }
}

void frm收支管理作業::EnterAddMode()
{
    // AddDefaults clears the totals but not the grid, so without this the lines of the month shown
    // before would be saved into the new one.
    m_grid->clearLines();
    RecordForm::EnterAddMode();
}

void frm收支管理作業::EnterEditMode()
{
    // Cleared before the base goes on, so no old lines are left should no month be loaded after
    // this.
    m_grid->clearLines();
    RecordForm::EnterEditMode();
}

void frm收支管理作業::AddDefaults()
{
    for (QLineEdit* t : {m_income, m_expense, m_balance}) t->clear();
    // The first five figures of a date are its month: 1130507 gives 11305.
    m_month->setText(TodayRocDate().left(5));
    // Has to come before setFocus, as a box in a disabled window cannot take the focus.
    setEnabled(true);
    m_month->setFocus(Qt::OtherFocusReason);
    m_month->selectAll();
}

// Own save: a month of grid lines, not a described record.
void frm收支管理作業::SaveRecord()
{
    // A cell still being typed in is not yet among the grid's lines, so its edit is ended first.
    // If the grid does not let it end, nothing is saved.
    if (!m_grid->endEdit()) return;
    RecalcMonthTotals();
    // The month is padded in the box itself before it is read, so the user sees the form that is
    // checked and stored.
    ZeroPadControl(m_month, 5);
    const QString month = m_month->text().trimmed();
    if (month.isEmpty()) {
        msg::error(QStringLiteral("「年月」欄位不可為空白!"), msg::kError, this);
        m_month->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A month that is none ("1", "99999") is refused as impossible dates are.
    try {
        CheckIncomeBookMonth(month);
    } catch (const RuleViolation& v) {
        RefuseDateBox(m_month, v.text(), this);
        return;
    }
    if (!ConfirmUpdate()) return;
    IncomeBookMonth m;
    m.month = month;
    for (const auto& row : m_grid->lines()) {
        // A row may hold fewer than six cells; those beyond its end are read as empty instead of
        // past the vector.
        auto cell = [&row](int c) { return c - 1 < int(row.size()) ? row[size_t(c - 1)].trimmed() : QString(); };
        m.lines.push_back({cell(DateCol), cell(IncomeParty), db::jetVal(cell(Income)), cell(ExpenseParty), db::jetVal(cell(Expense)),
                           cell(TextCol)});
    }
    // Noted before writing, because the old key, the error title and the step after saving depend
    // on it.
    const bool adding = currentMode() == RecordMode::Add;
    try {
        BusyPointer busy;
        // An empty old key stands for a new month. When editing, the key the month was opened
        // under goes along, since the user may have changed the month in the box.
        WriteIncomeBookMonth(db::conn(), m, adding ? QString() : currentKey());
    } catch (const RuleViolation& e) {
        // A rule violation brings its own wording and is shown as it is; other failures go to
        // ReportSaveError with the text for a month that already exists.
        msg::reportError(adding ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤"), e.text(), this);
        return;
    } catch (const std::exception& e) {
        ReportSaveError(e, QStringLiteral("年月重複!"));
        return;
    }
    ReportSaved();
    if (adding) {
        // Makes the latest month the current one, which need not be the month just added: after
        // 11303 is added to a book that has 11305, the key is 11305.
        TakeHighestKey();
        EnterEditMode();
    } else {
        // Opens by the month just written, not by currentKey(), which may still be the key from
        // before the change.
        OpenRecordForEdit(month);
    }
}

void frm收支管理作業::DeleteRecord(const QString& key)
{
    if (!ConfirmDelete()) return;
    try {
        BusyPointer busy;
        RemoveIncomeBookMonth(db::conn(), key);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("刪除錯誤"), e, this);
        // Leaves before the success message and the change of mode, so after a failed delete the
        // month stays on screen.
        return;
    }
    ReportDeleted();
    EnterEditMode();
}

// ---- query page --------------------------------------------------------------------------------------------

void frm收支管理作業::ApplyQueryOption(int index)
{
    RecordForm::ApplyQueryOption(index);
    // The range starts on the first day of the month that held the date 60 days ago: if that date
    // is 1130321, left(5) and "01" make 1130301. The values are set anew whenever an option is
    // applied, so dates typed before are replaced.
    m_queryDates->show(1, QStringLiteral("起始日期:"), RocDateDaysAgo60().left(5) + QStringLiteral("01"));
    m_queryDates->show(2, QStringLiteral("結束日期:"), MonthEndRocDate());
    queryText()->setFocus(Qt::OtherFocusReason);
}

void frm收支管理作業::RunQuery()
{
    RecordForm::RunQuery();
    // Result columns count from 0, so 3 and 5 are the two amounts of the SELECT list in
    // BuildQuerySql.
    for (int c : {3, 5}) {
        queryGrid()->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        queryGrid()->setHeadingAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frm收支管理作業::BuildQuerySql()
{
    const QString text = queryCondition().trimmed();
    const QString like = QStringLiteral("%") + LikeEscaped(text) + QStringLiteral("%");
    // Nothing typed adds no condition: a line without the party or text is listed too (the line's
    // dates still ask for a line).
    QString condition = QStringLiteral("1 = 1");
    QueryParams.clear();
    if (!text.isEmpty()) {
        condition = queryOption() == 1 ? QStringLiteral("d.說明 LIKE ? ESCAPE '!'")
                                       : QStringLiteral("(d.收入對象 LIKE ? ESCAPE '!' OR d.支出對象 LIKE ? ESCAPE '!')");
        // The remark test has one question mark and the party test two, so the pattern is passed
        // once or twice to match.
        QueryParams = queryOption() == 1 ? db::Params{like} : db::Params{like, like};
    }
    // The dates go in after the pattern because their question marks follow %1 in the SQL.
    QueryParams.push_back(m_queryDates->text(1));
    QueryParams.push_back(m_queryDates->text(2));
    // A month without lines has a null d.日期 from the LEFT JOIN, and a comparison with null is not
    // true, so such a month drops out. The month is selected again at the end as H年月, with a width
    // of 0.
    setQuerySql(QStringLiteral("SELECT h.年月, d.日期, d.收入對象, d.收入金額, d.支出對象, d.支出金額, d.說明, h.年月 AS \"H年月\" "
                              "FROM 收支管理資料 h LEFT JOIN 收支管理明細 d ON d.年月 = h.年月 "
                              "WHERE %1 AND d.日期 >= ? AND d.日期 <= ? ORDER BY h.年月 DESC, d.日期 DESC, d.序 DESC")
                   .arg(condition));
    QueryColumnWidths = {600, 800, 1300, 900, 1300, 900, 4100, 0};
}

// ---- print page --------------------------------------------------------------------------------------------

void frm收支管理作業::EnterPrintMode()
{
    // The base's EnterPrintMode is not called, so the mode, the page and the record keys are set
    // here one by one.
    setCurrentMode(RecordMode::Print);
    ShowModePage(RecordMode::Print);
    SetRecordKeysEnabled(false);
    for (QLineEdit* box : m_printBoxes) UnlockControl(*box);
    m_printSingle->setText(currentKey());
    m_printBoxes[0]->setText(TodayRocDate().left(5) + QStringLiteral("01"));
    m_printBoxes[1]->setText(MonthEndRocDate());
    m_printBoxes[2]->clear();
    // An empty lower end and an upper end filled with z make a wide starting range. Fifteen is the
    // most this box holds.
    m_printBoxes[3]->setText(QString(15, QLatin1Char('z')));
    m_printBoxes[4]->clear();
    // The first report and the first range come chosen, with their colours, until the user chooses
    // others: those stay while the window is open.
    for (const char* first : {"sopt選擇報表(0)", "sopt條件設定(0)"}) {
        auto* b = printPage()->findChild<QRadioButton*>(QString::fromUtf8(first));
        if (!b) continue;
        const auto group = b->parentWidget()->findChildren<QRadioButton*>();
        // click() is used because it sends the clicked signal, whose handler sets the colours;
        // setChecked would not send it. The test over the whole group leaves a choice made on an
        // earlier visit alone.
        if (std::none_of(group.begin(), group.end(), [](QRadioButton* o) { return o->isChecked(); })) b->click();
    }
    m_printBoxes[0]->setFocus(Qt::OtherFocusReason);
}

// ---- keys --------------------------------------------------------------------------------------------------

bool frm收支管理作業::FormKeyDown(QKeyEvent* e)
{
    // Returning true ends F4 here, so RecordForm does not get to act on it; other keys are passed
    // on.
    if (e->key() == Qt::Key_F4) return true;   // no listing
    return RecordForm::FormKeyDown(e);
}
