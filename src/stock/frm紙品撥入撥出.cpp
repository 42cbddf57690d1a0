/*
 * Sets up the warehouse transfer form on top of AdjustTransferForm. The constructor hands the base
 * the header boxes, line columns, query options and print page, and the overrides add what is
 * particular to transfers. The clerk types 令 and 張; LineEdited turns them and the unit into the
 * hidden 令數, which CheckInput later tests together with the two warehouses. Searching, listing and
 * printing are passed on to the transfer statements and the report class.
 */
#include "stock/frm紙品撥入撥出.h"
#include "master/PaperUnits.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/core/globals.h"
#include "master/Phrases.h"
#include "report/Report.h"
#include "stock/WarehouseTransfer.h"
#include "stock/rpt紙品撥入撥出明細表.h"
#include <QLineEdit>
#include <QPointer>

namespace {
const QString kTransferReams = QStringLiteral("令");
// This key differs from the plain 張 given beside it in the column list. cell() and columnOf() are
// called with the key, so use the constant for lookups.
const QString kTransferSheets = QStringLiteral("張 . .");
const QString kTransferUnit = QStringLiteral("單位");
const QString kTransferCount = QStringLiteral("令數");

// Products in 磅 are treated as counted in reams too. Outer spaces are ignored, and any other unit,
// including an empty one, gives false.
bool countedInReams(const QString& unit)
{
    const QString u = unit.trimmed();
    return u == QStringLiteral("令") || u == QStringLiteral("磅");
}
} // namespace

frm紙品撥入撥出::frm紙品撥入撥出(QWidget* parent) : AdjustTransferForm(TransferDocument(), parent)
{
    setObjectName(QStringLiteral("frm紙品撥入撥出"));
    setFailedStepSaysEnd(true);
    setCancelEnablesView(true);
    setWindowTitle(QStringLiteral("紙品撥入撥出"));

    auto* number = new QLineEdit(recordPage());
    number->setObjectName(QStringLiteral("txt單號"));
    number->setMaxLength(9);
    m_date = new QLineEdit(recordPage());
    m_date->setObjectName(QStringLiteral("txt日期"));
    auto* remark = new QLineEdit(recordPage());
    remark->setObjectName(QStringLiteral("txt備註"));
    remark->setMaxLength(50);
    for (QLineEdit* e : {number, m_date}) e->setMaximumWidth(130);
    remark->setMinimumWidth(420);
    addHeaderRow(0, 0, QStringLiteral("流水單號:"), number);
    addHeaderRow(1, 0, QStringLiteral("日        期:"), m_date);
    addHeaderRow(2, 0, QStringLiteral("備　　註:"), remark);

    setNumberBox(number);
    setDateBox(m_date);
    addHeaderField(QStringLiteral("日期"), m_date);
    addHeaderField(QStringLiteral("備註"), remark);
    setLastHeaderField(remark);

    using C = StockLineColumn;
    // 令數 and 時間 are hidden columns. 令數 is not typed but calculated by LineEdited, and it sits in
    // the line so that CheckInput can read it back.
    setStockLineColumns({
        {QStringLiteral("紙品代號"), QStringLiteral("紙品代號"), C::Code, 17, {}, 0, false, false, 22.3},
        {QStringLiteral("紙品名稱"), QStringLiteral("紙品名稱"), C::Fixed, 40, {}, 0, false, false, 21.5},
        {kTransferReams, QStringLiteral("令"), C::Number, 10, QStringLiteral("0"), 0, false, true, 5.5},
        {kTransferSheets, QStringLiteral("張"), C::Number, 10, QStringLiteral("0.000"), 3, true, true, 7.8},
        {kTransferUnit, QStringLiteral("單位"), C::Fixed, 4, {}, 0, false, true, 6.1},
        {QStringLiteral("撥出倉別"), QStringLiteral("撥出倉別"), C::Pick, 20, {}, 0, false, true, 11.9},
        {QStringLiteral("撥入倉別"), QStringLiteral("撥入倉別"), C::Pick, 20, {}, 0, false, true, 11.6},
        {kTransferCount, QStringLiteral("令數"), C::Hidden, 0, {}, 0, false, false, 0},
        {QStringLiteral("時間"), QStringLiteral("時間"), C::Hidden, 0, {}, 0, false, false, 0},
    });
    // The numbers 1, 2 and 5 are column positions in the list above: 紙品代號, 紙品名稱 and 單位. Moving one
    // of these columns means changing this call as well.
    setProductFill({{1, 0}, {2, 2}, {5, 7}}, false, {2, 5});

    addQueryOption(QStringLiteral("流水單號"), "", 10, QStringLiteral("流水單號:"));
    addQueryOption(QStringLiteral("撥出倉別"), "", 20, QStringLiteral("撥出倉別:"));
    addQueryOption(QStringLiteral("紙品代號"), "", 19, QStringLiteral("紙品代號:"));
    addQueryOption(QStringLiteral("紙品名稱"), "", 16, QStringLiteral("紙品名稱:"));
    addQueryOption(QStringLiteral("撥入倉別"), "", 15, QStringLiteral("撥入倉別:"));
    setSearchColumns({950, 700, 2100, 1700, 700, 800, 700, 1200, 1200, 0}, {4, 5});
    buildPrintPage(QStringLiteral("日      期:"), false, false);
    resize(860, 560);
}

// The warehouse phrases are read once and shared by both warehouse columns. If the read fails, the
// error is reported and both drop-downs get an empty list.
void frm紙品撥入撥出::OnFirstActivation()
{
    RecordArray phrases;
    try {
        BusyPointer busy;
        phrases = ToRecordArray(PhraseRows(db::conn(), QStringLiteral("03-倉別")));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依類別取得片語資料錯誤"), e, this);
    }
    for (const char* heading : {"撥出倉別", "撥入倉別"})
        lineGrid()->setColDropDown(QString::fromUtf8(heading), QStringLiteral("單位"), phrases);
}

// The base goes first, so the focus ends on the date box wherever the base may have put it.
void frm紙品撥入撥出::AddDefaults()
{
    AdjustTransferForm::AddDefaults();
    m_date->setFocus(Qt::OtherFocusReason);
}

// The base's checks come first, and a failure there ends the check. The lines are then tested from
// row 1, stopping at the first bad one, so the clerk sees one message at a time. With no lines the
// loop accepts the record.
bool frm紙品撥入撥出::CheckInput()
{
    if (!AdjustTransferForm::CheckInput()) return false;
    SheetGrid* g = lineGrid();
    // Closes the cell still being edited, so that its text is in the sheet before the lines are
    // read.
    g->endEdit();
    for (int row = 1; row <= g->lineCount(); ++row) {
        // Testing 令數 covers 令 and 張 together: a line with sheets but no reams passes as long as
        // the calculated count is not zero.
        if (db::jetVal(cell(row, kTransferCount)) == 0) {
            msg::warning(QStringLiteral("第 [ %1 ] 行明細的數量不能為零!").arg(row), QStringLiteral("揭示"), this);
            return false;
        }
        // Both warehouses are required, and one made up of spaces counts as empty.
        if (cell(row, QStringLiteral("撥出倉別")).trimmed().isEmpty() || cell(row, QStringLiteral("撥入倉別")).trimmed().isEmpty()) {
            msg::warning(QStringLiteral("第 [ %1 ] 行明細的撥出倉別或撥入倉別不能為空!").arg(row), QStringLiteral("揭示"), this);
            return false;
        }
    }
    return true;
}

// The new text may not be in its cell yet, so value() takes it from the argument for the edited
// column and from the sheet for the others. If 令 changes from 2 to 3, the count is worked out from
// 3 and the 張 and unit already in the row.
void frm紙品撥入撥出::LineEdited(int row, int col, const QString& text)
{
    // 令數 follows 令, 張 and the unit whatever changed them.
    const auto value = [&](const QString& heading) { return columnOf(heading) == col ? text : cell(row, heading); };
    const double count = ReamCount(db::jetVal(value(kTransferReams)), db::jetVal(value(kTransferSheets)),
                                           value(kTransferUnit));
    setCell(row, kTransferCount, NumberToText(count));
}

// Returning 0 drops the key. Columns other than 令 let their keys through unchanged, so sheets can
// be typed whatever the unit.
int frm紙品撥入撥出::LineKeyPress(int row, int col, int key)
{
    if (col != columnOf(kTransferReams)) return key;
    // Reams are typed only for products counted in reams.
    if (countedInReams(cell(row, kTransferUnit))) return FilterKeyAscii(key, 1);
    // For other units Enter (13) still passes, so the clerk can move on from the cell while digits
    // are dropped.
    return key == 13 ? key : 0;
}

StockStatement frm紙品撥入撥出::SearchStatement(int option, const QString& text, const QString& from, const QString& to)
{
    return TransferSearchStatement(option, text, from, to);
}

// The open connection's engine goes along so that the SQL can suit that database.
StockStatement frm紙品撥入撥出::ListingStatement(const PrintRequest& r)
{
    return TransferListingStatement(r.rptDateFrom, r.rptDateTo, r.rptFrom, r.rptTo, r.rptFilter1, db::conn().engine());
}

std::unique_ptr<report::Layout> frm紙品撥入撥出::CreateReport(const PrintRequest& request)
{
    return std::make_unique<rpt紙品撥入撥出明細表>(request);
}

// The QPointer turns null by itself when the window is deleted, so the next call makes a new one
// instead of using a dead pointer. A minimised window needs showNormal(), because show() would
// leave it minimised; raise() and activateWindow() then bring it forward and give it the keyboard.
void ShowWarehouseTransferWindow()
{
    static QPointer<frm紙品撥入撥出> window;
    if (!window) window = new frm紙品撥入撥出;
    if (window->isMinimized()) window->showNormal();
    else window->show();
    window->raise();
    window->activateWindow();
}
