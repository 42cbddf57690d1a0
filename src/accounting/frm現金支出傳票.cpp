/*
 * Runs one voucher window for either cash payments or cash receipts; the kind passed to the
 * constructor picks the captions, the query tables and the print form. The constructor registers
 * boxes, line columns, search options and report choices with VoucherForm, then connects the line
 * grid, so that a finished cell passes through endEdit and a change of cells or line count
 * recomputes the total. That total is taken from the grid, shown in m_total and copied into the
 * document's header by ReadDocument. Several lists depend on their order: line columns, search
 * options and report choices are all addressed by number further down.
 */
#include "accounting/frm現金支出傳票.h"
#include "accounting/VoucherPrint.h"
#include "accounting/rpt現金支出明細表.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/core/globals.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Grid columns.
enum : int { Code = 1, Name = 2, Amount = 3, ClassCode = 4, ClassName = 5, Text = 6 };

// Report choices of the print page.
enum : int { ByNumber = 0, ByDate = 1, VoucherForms = 2 };

// Separates text that reads as a number from text that doesn't: endEdit formats the first kind and
// hands the second to fitAmount just as it was typed.
bool isCashAmount(const QString& t)
{
    return NumberOf(t).has_value();
}

} // namespace

frm現金支出傳票::frm現金支出傳票(CashVoucherKind kind, QWidget* parent)
    : VoucherForm(CashVoucherType(kind), {QStringLiteral("傳票單號"), QStringLiteral("「日期」輸入錯誤!"), true}, parent),
      m_kind(kind)
{
    const bool receipt = kind == CashVoucherKind::Receipt;
    setObjectName(receipt ? QStringLiteral("frm現金收入傳票") : QStringLiteral("frm現金支出傳票"));
    setWindowTitle(receipt ? QStringLiteral("現金收入傳票") : QStringLiteral("現金支出傳票"));
    // The cash windows' keys carry no blanks around their captions.
    setToolKeyText(QStringLiteral("add"), QStringLiteral("新增"), QStringLiteral("新增(F1)"));
    setToolKeyText(QStringLiteral("edit"), QStringLiteral("修改"), QStringLiteral("修改"));
    setToolKeyText(QStringLiteral("first"), QStringLiteral("第一筆"), QStringLiteral("第一筆(Ctrl-Home)"));
    // 取消 turns 看此資料 on over an empty list; the receipt's then opens the blank number as well.
    if (receipt) setViewTakesBlankKey(true);
    else setCancelEnablesView(true);
    setQueryFocusesList(false);   // the list takes the focus from a click or 確 定

    auto* number = new QLineEdit(recordPage());
    number->setObjectName(QStringLiteral("txt傳票單號"));
    number->setMaxLength(11);
    auto* date = new QLineEdit(recordPage());
    date->setObjectName(QStringLiteral("txt日期"));
    m_total = new QLineEdit(recordPage());
    m_total->setObjectName(QStringLiteral("txt合計"));
    // Eleven characters typed at most; a longer total is shown and saved whole (a maximum length
    // would cut it).
    HoldTypingOnly(*m_total, 11);
    m_total->setAlignment(Qt::AlignRight);
    m_total->setMaximumWidth(140);
    SetControlTag(m_total, kTagKeep);
    // The box is output only: RecalcTotals fills it from the lines, and ShowDocument fills it for
    // a stored voucher without lines.
    SetReadOnlyLook(*m_total);
    auto* approval = new QCheckBox(QStringLiteral("審單"), recordPage());
    approval->setObjectName(QStringLiteral("chk審單"));
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("傳票單號:"), recordPage()));
    head->addWidget(number);
    head->addSpacing(16);
    head->addWidget(new QLabel(QStringLiteral("日期:"), recordPage()));
    head->addWidget(date);
    head->addSpacing(16);
    head->addWidget(new QLabel(QStringLiteral("合計:"), recordPage()));
    head->addWidget(m_total);
    head->addWidget(approval);
    head->addStretch();

    auto* remove = new QPushButton(QStringLiteral("明細刪除"), recordPage());
    remove->setObjectName(QStringLiteral("scmd刪除"));
    m_lookup = new QPushButton(QStringLiteral("輔助(F9)"), recordPage());
    m_lookup->setObjectName(QStringLiteral("scmd輔助"));
    auto* foot = new QHBoxLayout;
    for (QPushButton* b : {remove, m_lookup}) {
        b->setAutoDefault(false);
        // A click on either key leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        foot->addWidget(b);
    }
    foot->addStretch();
    auto* page = new QVBoxLayout(recordPage());
    page->addLayout(head);
    page->addWidget(lineGrid(), 1);
    page->addLayout(foot);

    setNumberBox(number);
    setDateBox(date);
    setVoucherBoxes(number, date);
    addHeaderField(QStringLiteral("異動日期"), date);
    setApprovalBox(approval);
    setKeptBoxes({m_total});
    // The order must match the column enum at the top, which counts from 1: 代號 is Code = 1 and 說明
    // is Text = 6. Each pair gives the grid's name for the column first and the table's column
    // second, as the query's aliases also show (d.會計科目 AS 代號).
    setLineColumns({{QStringLiteral("代號"), QStringLiteral("會計科目")},
                    {QStringLiteral("科目"), QStringLiteral("科目名稱")},
                    {QStringLiteral("金額"), QStringLiteral("金額")},
                    {QStringLiteral("分類代號"), QStringLiteral("分類代號")},
                    {QStringLiteral("分類"), QStringLiteral("科目分類")},
                    {QStringLiteral("說明"), QStringLiteral("說明")}});
    setDeleteLineButton(remove);

    SheetGrid* g = lineGrid();
    const double widths[6] = {10, 28.5, 10, 8, 11, 29};
    // Grid columns count from 1 and the array from 0, hence c - 1: Name, column 2, gets 28.5.
    for (int c = 1; c <= 6; ++c) g->setColWidthChars(c, widths[c - 1]);
    // The class code is hidden from the user but fillAccount still writes it, so it stays with the
    // line beside the class name.
    g->setColHidden(ClassCode, true);
    for (int c : {Code, Name, ClassName, Text}) g->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    g->setColUpperCase(Code, true);
    // These two come from the chosen account. Typing in them would let the name or class disagree
    // with the code.
    for (int c : {Name, ClassName}) g->setColLocked(c, true);
    g->setColKeyFilter(Amount, 1);
    g->setColFormat(Amount, QStringLiteral("0"));
    g->setColAlignment(Amount, Qt::AlignRight | Qt::AlignVCenter);
    g->setColMaxBytes(Text, 50);
    g->setColTypingAmends(Text, true);   // a description is extended, not replaced
    g->setLookupButton(m_lookup, {QStringLiteral("代號"), QStringLiteral("說明")});
    QObject::connect(g, &SheetGrid::sheetEndEdit, this, [this](int r, int c, QString& text, bool& cancel) { endEdit(r, c, text, cancel); });
    QObject::connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers mods) { gridKeyDown(key, mods); });
    // The total depends on the amounts in the cells and on how many lines count, so this signal
    // and the next one both recompute it.
    QObject::connect(g, &SheetGrid::sheetChanged, this, [this] { RecalcTotals(); });
    QObject::connect(g, &SheetGrid::lineCountChanged, this, [this](int) { RecalcTotals(); });
    QObject::connect(m_lookup, &QPushButton::clicked, this, [this] {
        // The lookup works on the grid's active cell and may move it, so the grid gets the focus
        // before the lookup starts.
        lineGrid()->setFocus(Qt::OtherFocusReason);
        LookUpCell();
    });

    // The order gives the option numbers that BuildQuerySql uses as an index into its column
    // array, from 0 for the voucher number to 3 for the description. A new option needs its column
    // at the same place there.
    addQueryOption(QStringLiteral("單　號"), "", 11, QStringLiteral("傳票單號:"));
    addQueryOption(QStringLiteral("代　號"), "", 10, QStringLiteral("代　　號:"));
    addQueryOption(QStringLiteral("科　目"), "", 50, QStringLiteral("科　　目:"));
    addQueryOption(QStringLiteral("說　明"), "", 50, QStringLiteral("說　　明:"));
    // Same order as ByNumber, ByDate and VoucherForms; PrintRecords and ReportChosen compare the
    // choice with those values.
    setReportChoices({QStringLiteral("單號"), QStringLiteral("日期"), QStringLiteral("傳票")}, false);
    resize(960, 600);
}

// ---- record page -------------------------------------------------------------------------------------------

void frm現金支出傳票::RecalcTotals()
{
    // Lines run from 1 to lineCount. Adding doubles can leave a residue, as 0.1 + 0.2 gives
    // 0.30000000000000004, so the sum passes through SumWithoutNoise before it becomes text.
    const SheetGrid* g = lineGrid();
    double sum = 0;
    for (int r = 1; r <= g->lineCount(); ++r) sum += CellAmount(g->textRC(r, Amount));
    // Without lines the total is 0, so that a voucher whose lines were all removed balances.
    m_total->setText(NumberToText(SumWithoutNoise(sum)));
}

void frm現金支出傳票::ShowDocument()
{
    // The base comes first because the test below reads the line count of the voucher now shown.
    // With no lines a computed total would be 0, so the header's 合計 replaces it; with lines the
    // computed total stands.
    VoucherForm::ShowDocument();
    // A stored voucher without lines shows the total it was stored with.
    if (lineGrid()->lineCount() == 0) m_total->setText(NumberToText(db::jetVal(model().text(QStringLiteral("合計")))));
}

void frm現金支出傳票::ReadDocument()
{
    VoucherForm::ReadDocument();
    // The total is saved as the box shows it, not summed again here, so RecalcTotals must have run
    // after the last change to the lines.
    model().header[QStringLiteral("合計")] = db::jetVal(m_total->text());
}

void frm現金支出傳票::CheckVoucher(db::Connection& c, const DocumentModel& doc)
{
    // doc is const and stays as it was read; the check gets the result of WithCellAmounts for the
    // 金額 column instead.
    CheckCashVoucher(c, WithCellAmounts(doc, {QStringLiteral("金額")}));
}

void frm現金支出傳票::RemoveVoucher(db::Connection& c, const QString& number)
{
    RemoveDocument(c, documentType(), number);
}

// ---- line grid ---------------------------------------------------------------------------------------------

void frm現金支出傳票::fillAccount(int row, const LookupChoice& account)
{
    // Writes what follows from an account, but not its code: endEdit leaves that to the edited
    // text and LookUpCell writes it beforehand. Texts 2 and 3 of the choice are the class code,
    // for the hidden column, and the class name.
    SheetGrid* g = lineGrid();
    g->setTextRC(row, Name, account.name());
    g->setTextRC(row, ClassCode, account.text(2));
    g->setTextRC(row, ClassName, account.text(3));
}

// Called as the edit of a cell ends; text is a reference, so what is put into it goes back to the
// grid. When a code yields no account, the name and class already in the row are left untouched.
void frm現金支出傳票::endEdit(int row, int col, QString& text, bool& cancel)
{
    if (col == Code) {
        const auto account = takeAccountCode(text, cancel);
        if (!account) return;
        fillAccount(row, *account);
        // The edit is still ending while this slot runs, so the step to the amount is put off
        // rather than made here.
        moveActiveCellLater(row, Amount);
    } else if (col == Amount) {
        // A numeric amount is formatted with "0" and so loses its decimals: 12.3 becomes 12. When
        // fitAmount returns false, the active cell is sent back to this amount.
        if (!fitAmount(text, isCashAmount(text) ? db::jetFormat(db::jetVal(text), QStringLiteral("0")) : text))
            moveActiveCellLater(row, Amount);
    }
}

// Code, name and class describe one account together. Clearing one of them alone would leave the
// line's account half described, so just the amount and the description qualify.
bool frm現金支出傳票::IsClearableColumn(int col) const { return col == Amount || col == Text; }

void frm現金支出傳票::LookUpCell()
{
    SheetGrid* g = lineGrid();
    if (!FmlPrevRowHasData(*g)) return;
    // The active column decides what opens: the account window for a code, the summary choice for
    // a description. In the other columns nothing happens.
    const int row = g->activeRow(), col = g->activeCol();
    if (col == Code) {
        // A code being typed is the one looked up, and its typing ends here, so that leaving the cell
        // looks nothing up again.
        const QString typed = g->typedOrTextRC(row, col);
        g->cancelEdit();
        const auto account = lookUp(QStringLiteral("frm會計科目輔助視窗"), typed.trimmed());
        // Leaving the window without a choice ends here, before the code, name or class of the row
        // is written.
        if (!account) return;
        g->setTextRC(row, Code, account->code());
        fillAccount(row, *account);
        g->noteActiveRowWritten();
        // Unlike in endEdit the cell can be moved at once, as cancelEdit has already ended the
        // typing.
        g->setActiveCell(row, Amount);
    } else if (col == Text) {
        const auto summary = lookUpSummary();
        if (!summary) return;
        g->setTextRC(row, Text, summary->name());
        g->noteActiveRowWritten();
    }
}

// ---- query page --------------------------------------------------------------------------------------------

void frm現金支出傳票::BuildQuerySql()
{
    const CashVoucherKind k = m_kind;
    const QString head = k == CashVoucherKind::Payment ? QStringLiteral("現金支出資料") : QStringLiteral("現金收入資料");
    const QString lines = k == CashVoucherKind::Payment ? QStringLiteral("現金支出明細") : QStringLiteral("現金收入明細");
    static const char* const columns[] = {"h.傳票單號", "d.會計科目", "d.科目名稱", "d.說明"};
    // The option indexes the array above, so it is held to 0 to 3; a value of -1, for instance,
    // searches by voucher number instead of reading outside the array.
    const int option = qBound(0, queryOption(), 3);
    const QString column = QString::fromUtf8(columns[option]);
    // Nothing typed adds no condition: a line without the searched value is listed; the options on
    // the lines still need a line.
    const QString text = queryCondition();
    // With option 1 and "11" typed the condition is d.會計科目 LIKE ?, which drops vouchers without
    // lines, since their d columns are NULL. With option 1 and nothing typed, IS NOT NULL drops
    // them too. Option 0 with nothing typed adds no text, and the LEFT JOIN keeps them in the
    // list.
    const QString contains = !text.isEmpty() ? QStringLiteral("%1 LIKE ? ESCAPE '!' AND ").arg(column)
                             : option > 0   ? QStringLiteral("d.傳票單號 IS NOT NULL AND ")
                                            : QString();
    // Table and column names come from the fixed strings above, while typed text enters as
    // parameters. A voucher appears once per line, newest date first, its lines in the order of 序.
    // The voucher number is selected a second time as the last column.
    setQuerySql(QStringLiteral("SELECT h.傳票單號, h.異動日期 AS 日期, d.會計科目 AS 代號, d.科目名稱 AS 科目, d.金額, "
                              "d.科目分類 AS 分類, d.說明, h.審單 AS 審, h.傳票單號 AS \"H傳票單號\" "
                              "FROM %1 h LEFT JOIN %2 d ON d.傳票單號 = h.傳票單號 "
                              "WHERE %3h.異動日期 >= ? AND h.異動日期 <= ? "
                              "ORDER BY h.異動日期 DESC, h.傳票單號 DESC, d.序")
                   .arg(head, lines, contains));
    // The parameters must follow the order of the question marks: the search pattern, if there is
    // one, then the first and last date. The test on text has to agree with the one that built the
    // condition, or the dates would land on the wrong marks.
    QueryParams.clear();
    // LikeEscaped belongs with ESCAPE '!' in the statement. The percent signs on both sides find
    // the text anywhere in the column.
    if (!text.isEmpty()) QueryParams.push_back(QStringLiteral("%") + LikeEscaped(text) + QStringLiteral("%"));
    QueryParams.push_back(queryBox(2)->text().trimmed());
    QueryParams.push_back(queryBox(3)->text().trimmed());
    // One width per selected column, in the order of the SELECT. The date and the repeated voucher
    // number get 0.
    QueryColumnWidths = {1200, 0, 1000, 3000, 800, 1200, 2400, 300, 0};
}

void frm現金支出傳票::RunQuery()
{
    VoucherForm::RunQuery();
    // Columns of the result grid count from 0 here, in the order of the SELECT: 4 is the amount
    // and 7 the approval mark.
    queryGrid()->setColAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    queryGrid()->setColAlignment(7, Qt::AlignCenter);
}

// ---- print page --------------------------------------------------------------------------------------------

void frm現金支出傳票::ReportChosen(int index)
{
    ReportDialog* d = reportDialog();
    if (index == ByDate) {
        const QString date = dateBox()->text().trimmed();
        d->singleLabel()->setText(date);
        // The first five characters are year and month: 1130715 gives 11307 and, with 01 added,
        // 1130701, so the range runs from 1130701 to 1130715.
        d->rangeBox(0)->setText(date.left(5) + QStringLiteral("01"));
        d->rangeBox(1)->setText(date);
    } else {
        d->singleLabel()->setText(currentKey());
        d->setRangeStart(currentKey());
        // Eleven characters is the length of the number box, and z sorts after digits and the
        // other Latin letters, so the range runs from the current voucher on with no practical
        // upper end.
        d->rangeBox(1)->setText(QString(11, QLatin1Char('z')));
    }
}

void frm現金支出傳票::EnterPrintMode()
{
    VoucherForm::EnterPrintMode();
    // The page opens on the listing by date: the current voucher's month up to its date.
    chooseReport(ByDate);
    // Called directly so that the boxes hold the current voucher's dates each time the page opens.
    ReportChosen(ByDate);
    reportDialog()->optionButton(0)->setFocus(Qt::OtherFocusReason);
}

// Voucher forms are handed over and the method returns. For a listing the query runs once
// beforehand just to see whether there are rows; the report then gets the same kind, order and
// range, so the two must be kept in step.
void frm現金支出傳票::PrintRecords(bool preview)
{
    const bool receipt = m_kind == CashVoucherKind::Receipt;
    if (reportChoice() == VoucherForms) {
        printVoucherForms(receipt ? VoucherPrintKind::CashReceipt : VoucherPrintKind::CashPayment,
                          receipt ? QStringLiteral("現收傳票") : QStringLiteral("現支傳票"), false, preview);
        return;
    }
    try {
        // Reading the request lies inside the try, so an exception from it ends in the same
        // message as one from the database or the report.
        const PrintRequest request = ReadPrintRequest();
        const bool byDate = reportChoice() == ByDate;
        {
            // The inner block ends the busy pointer before the preview or the printing begins. The
            // message for an empty result appears while the block is still open, which is why the
            // pointer is restored by hand there.
            BusyPointer busy;
            db::Connection& c = db::conn();
            const CashListingQuery q = CashListing(receipt, byDate, request.rptFrom, request.rptTo);
            if (c.query(q.sql, q.params).empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        rpt現金支出明細表 listing(receipt, byDate, request.rptFrom, request.rptTo);
        if (preview) listing.preview(this);
        else listing.print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
