/*
 * Spreads the quantity of one purchase line over put-away lines and stores them. setLine has to
 * run first: it fills m_key, m_total and the proposal values and loads the lines already stored. A
 * click on an empty date cell makes propose offer the remainder, endEdit normalises what was
 * typed, and recalculate derives the quantities again after a change. save_ turns the grid into
 * PutAwayLine values and passes them with m_key to SavePutAway; line() reports a save after that
 * call has succeeded.
 */
#include "purchasing/frm紙品入庫明細.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "master/PaperUnits.h"
#include "master/Phrases.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTime>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

namespace {

// Numbered from one, as the grid's columns are. The order has to match the headings given to
// SheetGrid and the values array in setLine, where the record index is the column less one.
enum PutAwayColumn { paDate = 1, paCode, paUnit, paReams, paSheets, paQuantity, paWarehouse, paTime };

} // namespace

frm紙品入庫明細::frm紙品入庫明細(QWidget* parent) : LineDialog(parent)
{
    setObjectName(Utf8("frm紙品入庫明細"));
    setWindowTitle(Utf8("紙品加庫存"));
    m_grid = new SheetGrid({Utf8("入庫日期"), Utf8("紙品代號"), Utf8("單位"), Utf8("令"), Utf8("張"), Utf8("數量"), Utf8("倉別"), Utf8("時間")},
                           400, this);
    m_grid->setObjectName(Utf8("fml明細"));
    FmlSetupSheetRows(SheetGrid::kDefaultRowTwips, *m_grid);
    FmlClearSheet(*m_grid);
    m_grid->setLineProtocol(true);
    const double widths[] = {9, 14, 5, 7, 7, 9, 10, 9};
    for (int c = 1; c <= 8; ++c) {
        m_grid->setColWidthChars(c, widths[c - 1]);
        // Date, reams and sheets are unlocked; the quantity is derived from the last two by
        // recalculate.
        m_grid->setColLocked(c, c != paDate && c != paReams && c != paSheets);
    }
    for (int c : {paDate, paReams, paSheets}) m_grid->setColKeyFilter(c, 1);
    for (int c : {paReams, paSheets, paQuantity}) m_grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setColFormat(paQuantity, Utf8("0.000"));
    try {
        // The list takes every warehouse after the cell's own text, that one too.
        m_grid->setColDropDown(Utf8("倉別"), Utf8("單位"), ToRecordArray(PhraseRows(db::conn(), Utf8("03-倉別"))));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得所有倉別資料錯誤"), e, this);
    }
    auto* save = m_save = new QPushButton(Utf8(" 儲 存 "), this);
    save->setObjectName(Utf8("scmd確定"));
    auto* leave = new QPushButton(Utf8(" 離 開 "), this);
    leave->setObjectName(Utf8("scmd取消"));
    auto* remove = new QPushButton(Utf8("明細刪除"), this);
    remove->setObjectName(Utf8("scmd刪除"));
    auto* add = new QPushButton(Utf8("新增(F9)"), this);
    add->setObjectName(Utf8("scmd輔助"));
    add->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, remove}) buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {save, leave}) buttons->addWidget(b);
    for (QPushButton* b : {save, leave, remove, add}) b->setAutoDefault(false);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_grid, 1);
    outer->addLayout(buttons);
    m_grid->setDeleteButton(remove);
    resize(700, 360);
    // Enter moves on as Tab does, from a button too; Esc closes nothing: the window's button and the close box leave it.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    // What is pressed while the put-away is saved neither saves it again nor closes the window under
    // the save.
    QObject::connect(save, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        OperationGuard guard(this);
        save_();
    });
    QObject::connect(leave, &QPushButton::clicked, this, [this] { reject(); });
    QObject::connect(m_grid, &SheetGrid::sheetClick, this, [this](int row, int col) { propose(row, col); });
    QObject::connect(m_grid, &SheetGrid::sheetEndEdit, this,
                     [this](int row, int col, QString& text, bool& cancel) { endEdit(row, col, text, cancel); });
    QObject::connect(m_grid, &SheetGrid::sheetChanged, this, [this] { recalculate(); });
    // 新增(F9) is offered on the date of a row that may take a line; a click on that cell proposes it.
    QObject::connect(m_grid, &SheetGrid::sheetSelChange, add, [this, add](int, int col) {
        add->setEnabled(col == paDate && FmlPrevRowHasData(*m_grid));
    });
}

void frm紙品入庫明細::showEvent(QShowEvent* e)
{
    LineDialog::showEvent(e);
    // exchange returns the old flag, so the window is placed at its first showing and keeps the
    // position the user gave it when shown again.
    if (std::exchange(m_placed, true)) return;
    CenterOrDockRight(this);
}

void frm紙品入庫明細::setLine(const QVariantMap& v)
{
    const auto text = [&v](const char* k) { return VariantText(v.value(Utf8(k))).trimmed(); };
    // The values are assigned by position, so their order has to follow the members of PutAwayKey.
    m_key = {text("入庫單號"), text("進貨單號"), int(db::jetVal(text("進貨序"))), text("紙品代號"), text("紙品名稱"), text("單別")};
    m_warehouse = text("倉別");
    m_unit = text("單位");
    m_date = text("日期");
    m_total = db::jetVal(text("令數"));
    m_save->setEnabled(true);
    try {
        BusyPointer busy;
        const std::vector<PutAwayLine> lines = ReadPutAway(db::conn(), m_key);
        RecordArray records(8, std::vector<QVariant>(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i) {
            const PutAwayLine& l = lines[i];
            const QVariant values[] = {l.date, l.product, l.unit, l.reams, l.sheets, l.quantity, l.warehouse, l.time};
            for (size_t c = 0; c < 8; ++c) records[c][i] = VariantText(values[c]);
        }
        if (!lines.empty()) m_grid->loadLines(records);
    } catch (const std::exception& e) {
        // The save replaces the stored rows and takes back their stock: from lines never read it
        // would drop them unseen.
        m_save->setEnabled(false);
        msg::reportError(Utf8("顯示資料錯誤"), e, this);
    }
}

void frm紙品入庫明細::propose(int row, int col)
{
    // A proposal needs a blank date cell and data in the row before it, so a filled line is not
    // overwritten and no gap arises between lines.
    if (col != paDate || row < 1 || !m_grid->textRC(row, paDate).trimmed().isEmpty() || !FmlPrevRowHasData(*m_grid)) return;
    double placed = 0;
    for (int r = 1; r <= m_grid->lineCount(); ++r) placed += m_grid->numberRC(r, paQuantity);
    // Rounding to three decimals drops floating-point residue: lines that add up to the total
    // leave 0, and no further line is proposed.
    const double left = RoundTo(m_total - placed, 3);
    if (left <= 0) return;
    // Whole reams go into one column and the fraction goes over as sheets: 2.5 left gives 2 reams,
    // and SheetsBeyondReams works out the sheets for the other 0.5.
    const double reams = std::floor(left);
    const double sheets = SheetsBeyondReams(left, reams);
    m_grid->setTextRC(row, paDate, m_date.isEmpty() ? TodayRocDate() : m_date);
    m_grid->setTextRC(row, paCode, m_key.product);
    m_grid->setTextRC(row, paUnit, m_unit);
    m_grid->setTextRC(row, paWarehouse, m_warehouse);
    m_grid->setTextRC(row, paReams, NumberToText(reams));
    m_grid->setTextRC(row, paSheets, NumberToText(sheets));
    // The time is that of the proposal, not that of the save.
    m_grid->setTextRC(row, paTime, QTime::currentTime().toString(Utf8("HH:mm:ss")));
    m_grid->noteActiveRowWritten();
    // Gives the new line its quantity at once, so the next proposal counts it as placed.
    recalculate();
}

void frm紙品入庫明細::endEdit(int row, int col, QString& text, bool& cancel)
{
    Q_UNUSED(row);
    if (col == paDate) {
        // A year and month alone passes the date check but names no day.
        const QString typed = text.trimmed();
        // Result 9 marks a bad date. An empty date passes this test.
        if (CheckRocDate(typed) == 9 || (!typed.isEmpty() && typed.size() < 6)) {
            msg::warning(Utf8("[入庫日期] 輸入錯誤!"), msg::kError, this);
            cancel = true;
            return;
        }
        text = text.trimmed();
        // A six-character date gets a leading zero: 990105 becomes 0990105, as long as a date of a
        // three-digit year.
        if (text.size() == 6) text.prepend(QLatin1Char('0'));
    } else if (col == paReams || col == paSheets) {
        // Measured before the text is rewritten as a whole number, so the warning refers to what
        // was typed.
        const bool tooLong = LenBytes(text) > 20;
        text = db::jetFormat(db::jetVal(text.trimmed()), Utf8("0"));
        if (tooLong) {
            text = LeftBytes(text, 20);
            msg::warning(Utf8("最多只可輸入20個字!"), msg::kInfo, this);
        }
    }
}

void frm紙品入庫明細::recalculate()
{
    // Writing a quantity can raise sheetChanged, which calls this method again, so events are off
    // during the loop. The former state is put back and not simply switched on, as a caller may
    // have turned events off itself.
    const bool events = m_grid->eventsEnabled();
    m_grid->setEventsEnabled(false);
    for (int r = 1; r <= m_grid->lineCount(); ++r)
        m_grid->setTextRC(r, paQuantity,
                          NumberToText(ReamCount(m_grid->numberRC(r, paReams), m_grid->numberRC(r, paSheets))));
    m_grid->setEventsEnabled(events);
}

void frm紙品入庫明細::save_()
{
    // Commits the cell still being edited; its text would otherwise be missing from the lines read
    // below.
    m_grid->endEdit();
    std::vector<PutAwayLine> lines;
    for (int r = 1; r <= m_grid->lineCount(); ++r)
        lines.push_back({m_grid->textRC(r, paDate).trimmed(), m_grid->textRC(r, paCode).trimmed(), m_grid->textRC(r, paUnit).trimmed(),
                         m_grid->numberRC(r, paReams), m_grid->numberRC(r, paSheets), m_grid->numberRC(r, paQuantity),
                         m_grid->textRC(r, paWarehouse).trimmed(), m_grid->textRC(r, paTime).trimmed()});
    try {
        BusyPointer busy;
        // Both failure branches return with the dialog open and the lines in place, so the user
        // can correct them and save again.
        SavePutAway(db::conn(), m_key, lines);
    } catch (const RuleViolation& v) {
        msg::show(v, this);
        return;
    } catch (const std::exception& e) {
        msg::reportError(Utf8("儲存錯誤"), e, this);
        return;
    }
    msg::info(Utf8("資料儲存完畢!"), Utf8("資料儲存"), this);
    // Set before the dialog closes, because line() gives the caller an empty map while this is
    // false.
    m_saved = true;
    accept();
}
