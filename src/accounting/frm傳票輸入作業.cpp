/*
 * Runs a voucher window with a debit and a credit side on top of VoucherForm: the constructor
 * builds the boxes and the line grid and tells the base which document field stands behind which
 * column. Cell changes come from typing, which endEdit settles, or from LookUpCell, and the grid's
 * signals then bring RecalcTotals to renew both sums. Checking, removing and copying work on the
 * document or number handed to them, not on the widgets. The query page puts together one SQL text
 * and a parameter list whose order must follow the question marks in it.
 */
#include "accounting/frm傳票輸入作業.h"
#include "accounting/VoucherPrint.h"
#include "accounting/Vouchers.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/core/globals.h"
#include "common/core/NumberSearch.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Grid columns: debit side 1-5, credit side 6-10 (4 and 9 hidden, the references).
enum : int { DebitCode = 1, DebitName = 2, DebitAmount = 3, DebitText = 5, CreditCode = 6, CreditName = 7, CreditAmount = 8, CreditText = 10 };

// Both sides have the same layout five columns apart: the name stands one column after its code
// and the amount two after it. endEdit and LookUpCell count on these distances instead of asking
// for the side, so code 6 leads to name 7 and amount 8. Moving a column means checking that
// arithmetic too.
bool isCodeColumn(int c) { return c == DebitCode || c == CreditCode; }
bool isNameColumn(int c) { return c == DebitName || c == CreditName; }
bool isAmountColumn(int c) { return c == DebitAmount || c == CreditAmount; }
bool isTextColumn(int c) { return c == DebitText || c == CreditText; }

// Takes digits with an optional minus, an optional decimal part and blanks around them: "12",
// "-3." and " 4.50 " pass, while "1,200", ".5", "1e3" and an empty text do not. endEdit and
// BuildQuerySql ask it before they convert, so that other text is not turned into a number by
// jetVal.
bool isPlainNumber(const QString& t)
{
    // Static, so the pattern is built on the first call and reused by the later ones.
    static const QRegularExpression number(QStringLiteral("^\\s*-?\\d+(\\.\\d*)?\\s*$"));
    return number.match(t).hasMatch();
}

} // namespace

frm傳票輸入作業::frm傳票輸入作業(QWidget* parent)
    : VoucherForm(TransferVoucherType(), {QStringLiteral("單號"), QStringLiteral("「日期」日期輸入錯誤!"), false}, parent)
{
    setObjectName(QStringLiteral("frm傳票輸入作業"));
    setWindowTitle(QStringLiteral("傳票輸入作業"));
    setCancelEnablesView(true);
    setQueryFocusesList(false);   // the list takes the focus from a click or 確 定

    auto* number = new QLineEdit(recordPage());
    number->setObjectName(QStringLiteral("txt單號"));
    number->setMaxLength(11);
    auto* date = new QLineEdit(recordPage());
    date->setObjectName(QStringLiteral("txt日期"));
    // This box shows the header's 單號. It is not bound through addHeaderField, so ShowDocument and
    // AddDefaults have to set and clear it by hand.
    m_source = new QLineEdit(recordPage());
    m_source->setObjectName(QStringLiteral("txt單號1"));
    SetControlTag(m_source, kTagKeep);
    SetReadOnlyLook(*m_source);
    auto* approval = new QCheckBox(QStringLiteral("審單"), recordPage());
    approval->setObjectName(QStringLiteral("chk審單"));
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("傳票單號:"), recordPage()));
    head->addWidget(number);
    head->addSpacing(16);
    head->addWidget(new QLabel(QStringLiteral("日期:"), recordPage()));
    head->addWidget(date);
    head->addSpacing(16);
    head->addWidget(m_source);
    head->addWidget(approval);
    head->addStretch();

    auto* remove = new QPushButton(QStringLiteral("明細刪除"), recordPage());
    remove->setObjectName(QStringLiteral("scmd刪除"));
    m_lookup = new QPushButton(QStringLiteral("輔助(F9)"), recordPage());
    m_lookup->setObjectName(QStringLiteral("scmd輔助"));
    m_debitTotal = new QLineEdit(recordPage());
    m_debitTotal->setObjectName(QStringLiteral("txt借方金額"));
    m_creditTotal = new QLineEdit(recordPage());
    m_creditTotal->setObjectName(QStringLiteral("txt貸方金額"));
    for (QLineEdit* t : {m_debitTotal, m_creditTotal}) {
        SetControlTag(t, kTagKeep);
        SetReadOnlyLook(*t);
        t->setAlignment(Qt::AlignRight);
        t->setMaximumWidth(140);
    }
    auto* foot = new QHBoxLayout;
    // The buttons take no focus when clicked, so the grid keeps its active cell, which is the one
    // LookUpCell works on. With autoDefault off, Enter in a dialog does not press them.
    for (QPushButton* b : {remove, m_lookup}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        foot->addWidget(b);
    }
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("借方合計:"), recordPage()));
    foot->addWidget(m_debitTotal);
    foot->addWidget(new QLabel(QStringLiteral("貸方合計:"), recordPage()));
    foot->addWidget(m_creditTotal);

    auto* page = new QVBoxLayout(recordPage());
    page->addLayout(head);
    page->addWidget(lineGrid(), 1);
    page->addLayout(foot);

    setNumberBox(number);
    setDateBox(date);
    setVoucherBoxes(number, date);
    addHeaderField(QStringLiteral("DATE"), date);
    setApprovalBox(approval);
    setKeptBoxes({m_debitTotal, m_creditTotal, m_source});
    // Each pair is a heading and the document field behind it; the headings 代號, 金額 and 單號 occur on
    // both sides, the fields once. The order of the pairs gives the column numbers of the enum,
    // starting from 1. The debit description is stored as plain 說明, although its heading is 借方說明.
    setLineColumns({{QStringLiteral("代號"), QStringLiteral("借方代號")},
                    {QStringLiteral("借方科目"), QStringLiteral("借方科目")},
                    {QStringLiteral("金額"), QStringLiteral("借方金額")},
                    {QStringLiteral("單號"), QStringLiteral("借方單號")},
                    {QStringLiteral("借方說明"), QStringLiteral("說明")},
                    {QStringLiteral("代號"), QStringLiteral("貸方代號")},
                    {QStringLiteral("貸方科目"), QStringLiteral("貸方科目")},
                    {QStringLiteral("金額"), QStringLiteral("貸方金額")},
                    {QStringLiteral("單號"), QStringLiteral("貸方單號")},
                    {QStringLiteral("貸方說明"), QStringLiteral("貸方說明")}});
    setDeleteLineButton(remove);

    SheetGrid* g = lineGrid();
    // The array counts from 0 and the grid from 1, so entry c - 1 belongs to column c. The hidden
    // columns 4 and 9 need their entries too, or the widths after them would shift.
    const double widths[10] = {8, 20, 10, 10, 21.8, 8, 20, 10, 10, 21.8};
    for (int c = 1; c <= 10; ++c) g->setColWidthChars(c, widths[c - 1]);
    g->setColHidden(4, true);
    g->setColHidden(9, true);
    for (int c : {DebitCode, DebitName, DebitText, CreditCode, CreditName, CreditText})
        g->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c : {DebitCode, CreditCode}) g->setColUpperCase(c, true);
    // Names are locked against typing because they are written together with their code; a name
    // typed by hand could disagree with the account.
    for (int c : {DebitName, CreditName}) g->setColLocked(c, true);
    for (int c : {DebitAmount, CreditAmount}) {
        g->setColKeyFilter(c, 1);
        g->setColFormat(c, QStringLiteral("0"));
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int c : {DebitText, CreditText}) {
        g->setColMaxBytes(c, 50);
        g->setColTypingAmends(c, true);   // a description is extended, not replaced
    }
    // The button goes by headings, so the single entry 代號 serves both code columns. The amount
    // columns are left out, and LookUpCell has no branch for them either.
    g->setLookupButton(m_lookup, {QStringLiteral("代號"), QStringLiteral("借方科目"), QStringLiteral("貸方科目"),
                                  QStringLiteral("借方說明"), QStringLiteral("貸方說明")});
    QObject::connect(g, &SheetGrid::sheetEndEdit, this, [this](int r, int c, QString& text, bool& cancel) { endEdit(r, c, text, cancel); });
    QObject::connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers mods) { gridKeyDown(key, mods); });
    // RecalcTotals adds the lines up to lineCount, so the sums can change when a line joins or
    // leaves as well as when a cell changes. Both signals are needed.
    QObject::connect(g, &SheetGrid::sheetChanged, this, [this] { RecalcTotals(); });
    QObject::connect(g, &SheetGrid::lineCountChanged, this, [this](int) { RecalcTotals(); });
    QObject::connect(m_lookup, &QPushButton::clicked, this, [this] {
        lineGrid()->setFocus(Qt::OtherFocusReason);
        LookUpCell();
    });

    // The order of these calls fixes the option numbers BuildQuerySql switches on: account is 1,
    // description 2 and amount 3, while the voucher number, 0, falls to the default branch.
    addQueryOption(QStringLiteral("傳票單號"), "", 11, QStringLiteral("傳票單號:"));
    addQueryOption(QStringLiteral("科       目"), "", 30, QStringLiteral("科　　目:"));
    addQueryOption(QStringLiteral("說       明"), "", 50, QStringLiteral("說　　明:"));
    addQueryOption(QStringLiteral("金       額"), "", 10, QStringLiteral("金　　額:"));
    setReportChoices({QStringLiteral("傳票格式1"), QStringLiteral("傳票格式2")}, true);
    resize(1000, 600);
    // Comes after the column widths and the resize, since it works from the first and the second
    // would undo its widening.
    WidenToShowAllColumns(*this, *lineGrid());
}

// ---- record page -------------------------------------------------------------------------------------------

void frm傳票輸入作業::EnterOpeningMode()
{
    // Both sources are trimmed, so a key of blanks counts as none and the next source is tried.
    // The request's key wins over gOpenVoucherId, which is read here but not reset.
    QString voucher = openRequest().key.trimmed();
    if (voucher.isEmpty()) voucher = gOpenVoucherId.trimmed();
    if (!voucher.isEmpty()) OpenRecordForEdit(voucher);
    else EnterEditMode();
}

void frm傳票輸入作業::ReadDocument()
{
    // The base has to fill the model before the loop can correct it. A line with 500 on the debit
    // side and an empty credit cell keeps its 借方金額 and gets a null variant as 貸方金額.
    VoucherForm::ReadDocument();
    // An amount cell left empty is stored without a value, not as 0.
    for (const DocumentLine& l : model().lines())
        for (const QString& amount : {QStringLiteral("借方金額"), QStringLiteral("貸方金額")})
            if (l.text(amount).isEmpty()) model().line(l.number)->values[amount] = QVariant();
}

void frm傳票輸入作業::ShowDocument()
{
    VoucherForm::ShowDocument();
    m_source->setText(model().text(QStringLiteral("單號")));
}

void frm傳票輸入作業::AddDefaults()
{
    m_source->clear();
    VoucherForm::AddDefaults();
}

void frm傳票輸入作業::RecalcTotals()
{
    // The sums are taken from the grid's text and not from the model, so they follow the typing
    // before anything is saved. The two sides are added separately, and nothing here asks them to
    // be equal.
    const SheetGrid* g = lineGrid();
    double debits = 0, credits = 0;
    for (int r = 1; r <= g->lineCount(); ++r) {
        debits += CellAmount(g->textRC(r, DebitAmount));
        credits += CellAmount(g->textRC(r, CreditAmount));
    }
    // Adding doubles can leave a residue, as 0.1 + 0.2 gives 0.30000000000000004, so the finished
    // sums pass through SumWithoutNoise before they become text.
    m_debitTotal->setText(NumberToText(SumWithoutNoise(debits)));
    m_creditTotal->setText(NumberToText(SumWithoutNoise(credits)));
}

void frm傳票輸入作業::CheckVoucher(db::Connection& c, const DocumentModel& doc)
{
    // ReadDocument may have left an amount without a value, so the check gets the document that
    // WithCellAmounts makes for the two amount fields; doc itself is const and stays as it is.
    CheckTransferVoucher(c, WithCellAmounts(doc, {QStringLiteral("借方金額"), QStringLiteral("貸方金額")}));
}

void frm傳票輸入作業::RemoveVoucher(db::Connection& c, const QString& number) { RemoveTransferVoucher(c, number); }

DocumentModel frm傳票輸入作業::CopyOf(const DocumentModel& doc, const QString& number, const QString& date) const
{
    // The base makes the copy under the new number and date; what follows cuts its ties to other
    // records. The header loses its 單號 entry, and the two hidden reference columns are emptied on
    // every line, where the user could not see leftovers.
    DocumentModel copy = VoucherForm::CopyOf(doc, number, date);
    copy.header.remove(QStringLiteral("單號"));
    for (const DocumentLine& l : copy.lines()) {
        DocumentLine* line = copy.line(l.number);
        line->values[QStringLiteral("借方單號")] = QString();
        line->values[QStringLiteral("貸方單號")] = QString();
    }
    return copy;
}

// ---- line grid ---------------------------------------------------------------------------------------------

void frm傳票輸入作業::endEdit(int row, int col, QString& text, bool& cancel)
{
    if (isCodeColumn(col)) {
        // text and cancel go on by reference, so takeAccountCode can rewrite the entry or refuse
        // it. Without an account, neither the name nor the active cell is touched here.
        const auto account = takeAccountCode(text, cancel);
        if (!account) return;
        lineGrid()->setTextRC(row, col + 1, account->name());
        // The grid is still ending this edit, so the move is left for later. It skips the locked
        // name: from code 1 to amount 3, from code 6 to amount 8.
        moveActiveCellLater(row, col + 2);
    } else if (isAmountColumn(col)) {
        // A plain number is first brought to whole form, so "12.0" becomes "12". Other text
        // reaches fitAmount as typed rather than as a number made from it.
        fitAmount(text, isPlainNumber(text) ? db::jetFormat(db::jetVal(text), QStringLiteral("0")) : text);
    }
}

// Amounts and descriptions can be cleared; codes and names only change through an account.
bool frm傳票輸入作業::IsClearableColumn(int col) const { return isAmountColumn(col) || isTextColumn(col); }

void frm傳票輸入作業::LookUpCell()
{
    SheetGrid* g = lineGrid();
    if (!FmlPrevRowHasData(*g)) return;
    // Noted before the lookup window opens, so that the choice is written to the cell it was asked
    // for.
    const int row = g->activeRow(), col = g->activeCol();
    if (isCodeColumn(col) || isNameColumn(col)) {
        // A code being typed is the one looked up, and its typing ends here, so that leaving the cell
        // looks nothing up again.
        const QString typed = g->typedOrTextRC(row, col);
        g->cancelEdit();
        const auto account = lookUp(QStringLiteral("frm會計科目輔助視窗"), typed.trimmed());
        if (!account) return;
        // Asked from a name column, the code lies one to the left: from column 7 the code goes to
        // 6, the name to 7, and the active cell ends on amount 8.
        const int code = isCodeColumn(col) ? col : col - 1;
        g->setTextRC(row, code, account->code());
        g->setTextRC(row, code + 1, account->name());
        g->noteActiveRowWritten();
        g->setActiveCell(row, code + 2);
    } else if (isTextColumn(col)) {
        const auto summary = lookUpSummary();
        if (!summary) return;
        g->setTextRC(row, col, summary->name());
        // Has to come before the move below, which may make the next row the active one.
        g->noteActiveRowWritten();
        // The typing order goes on across the line: the debit description leads to the credit
        // code, the credit description to the first cell of the next line.
        if (col == DebitText) g->setActiveCell(row, CreditCode);
        else g->setActiveCell(row + 1, DebitCode);
    }
}

// ---- query page --------------------------------------------------------------------------------------------

void frm傳票輸入作業::BuildQuerySql()
{
    const QString t = queryCondition();
    // LikeEscaped belongs with the ESCAPE '!' in the tests: a % or _ in the typed text is to be
    // matched as a character, and only the two outer % are wildcards.
    const QString like = QStringLiteral("%") + LikeEscaped(t) + QStringLiteral("%");
    QString condition;
    db::Params params;
    // Nothing typed adds no condition on the line's columns, but still asks for a line.
    const auto onLines = [&](const QString& test, int times) {
        if (t.isEmpty()) {
            // d.ID is null where the LEFT JOIN found no line, so this leaves out vouchers without
            // lines.
            condition = QStringLiteral("d.ID IS NOT NULL");
            return;
        }
        condition = test;
        // One copy of the pattern for each question mark in the test. A wrong count would shift
        // the date parameters added further down.
        params = db::Params(size_t(times), like);
    };
    switch (queryOption()) {
    case 1:
        onLines(QStringLiteral("(d.借方代號 LIKE ? ESCAPE '!' OR d.借方科目 LIKE ? ESCAPE '!' OR d.貸方代號 LIKE ? ESCAPE '!' OR d.貸方科目 LIKE ? ESCAPE '!')"), 4);
        break;
    case 2: onLines(QStringLiteral("(d.說明 LIKE ? ESCAPE '!' OR d.貸方說明 LIKE ? ESCAPE '!')"), 2); break;
    case 3:
        if (t.isEmpty()) {
            // Called for its empty branch alone, so the blank test and the count of 0 are not
            // used.
            onLines({}, 0);
        } else if (isPlainNumber(t)) {
            // An amount is compared as a whole, unlike the texts: 1200 finds lines with 1200 on
            // either side, but not 12000.
            condition = QStringLiteral("(d.借方金額 = ? OR d.貸方金額 = ?)");
            params = {db::jetVal(t), db::jetVal(t)};
        } else {
            // Text that is no number can equal no amount, so the list comes out empty instead of
            // the query failing on a conversion.
            condition = QStringLiteral("1 = 0");
        }
        break;
    default: {
        // This condition concerns the header, so a voucher without lines can still be listed, with
        // its line columns empty.
        const NumberCondition n = NumberContains(QStringLiteral("h.ID"), QStringLiteral("轉帳傳票作業"), QStringLiteral("ID"), t);
        condition = n.sql;
        params = n.params;
        break;
    }
    }
    // The dates are added last because their question marks stand after %1 in the SQL. Both ends
    // of the range are included.
    params.push_back(queryBox(2)->text().trimmed());
    params.push_back(queryBox(3)->text().trimmed());
    setQuerySql(QStringLiteral("SELECT h.ID AS 傳票單號, h.DATE AS 日期, d.借方代號, d.借方科目, d.借方金額, d.說明 AS 借方說明, "
                              "d.貸方代號, d.貸方科目, d.貸方金額, d.貸方說明, h.ID AS \"H傳票單號\" "
                              "FROM 轉帳傳票作業 h LEFT JOIN 轉帳傳票作業明細 d ON d.ID = h.ID "
                              "WHERE %1 AND h.DATE >= ? AND h.DATE <= ? ORDER BY h.DATE DESC, h.ID DESC, d.NO")
                   .arg(condition));
    QueryParams = params;
    // One width for each selected column, in the same order. The date and the repeated number at
    // the end get 0.
    QueryColumnWidths = {1200, 0, 900, 1500, 850, 3000, 900, 1500, 850, 3000, 0};
}

void frm傳票輸入作業::RunQuery()
{
    VoucherForm::RunQuery();
    ResultGrid* grid = queryGrid();
    // Result columns count from 0, unlike those of the line grid: 4 and 8 are the amounts, 2 and 6
    // the codes. A change to the SELECT list must be followed here.
    for (int c : {4, 8}) {
        grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        grid->setHeadingAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int c : {2, 6}) {
        grid->setColAlignment(c, Qt::AlignCenter);
        grid->setHeadingAlignment(c, Qt::AlignCenter);
    }
}

// ---- print page ------------------------------------------------------------------------------------------

void frm傳票輸入作業::PrintRecords(bool preview)
{
    // Preview and printing share this call; the report choice is reduced to a flag that is true
    // for choice 1 alone.
    printVoucherForms(VoucherPrintKind::Transfer, QStringLiteral("轉帳傳票"), reportChoice() == 1, preview);
}
