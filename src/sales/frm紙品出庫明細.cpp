/*
 * Splits the quantity of one sales line over grid rows, each with a date, reams, sheets and a
 * warehouse. setLine has to come before the window is shown, because load builds the rows from
 * m_given at the first show or activation. Edits run through endEdit and updateQuantities, which
 * keep the hidden quantity column in step with reams and sheets, and FillNewRow uses that column
 * to propose what is left of m_target. save checks the rows against the same target and puts them
 * in m_line, which line() returns.
 */
#include "sales/frm紙品出庫明細.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "master/PaperUnits.h"
#include "master/Phrases.h"
#include "sales/SalesDialogUi.h"
#include "sales/SalesDialogs.h"
#include <QKeyEvent>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Grid columns count from 1, in the order of the headings given to SheetGrid. The rows that
// lines() returns count from 0, hence the "- 1" in save.
enum SplitCol { kDate = 1, kItem, kUnit, kReams, kSheets, kQuantity, kWarehouse, kTime };

// The presence of this key matters, not just its content: with an empty list under it, load shows
// no rows and does not read the stored ones.
const QString kSplitKey = QStringLiteral("扣庫存");

// Quantities are written with this one format, so updateQuantities can compare cell texts to see
// whether a value changed.
QString quantityText(double q) { return db::jetFormat(q, QStringLiteral("0.000")); }

} // namespace

frm紙品出庫明細::frm紙品出庫明細(QWidget* parent) : LineDialog(parent)
{
    m_activation = new FirstActivation(this, [this] { load(); });
    setObjectName(QStringLiteral("frm紙品出庫明細"));
    setWindowTitle(QStringLiteral("紙品扣庫存"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    fml明細 = new SheetGrid({Utf8("出庫日期"), Utf8("紙品代號"), Utf8("單位"), Utf8("令"),
                               Utf8("張"), Utf8("數量"), Utf8("倉別"), Utf8("時間")},
                              200, this);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    // Hidden columns still hold data: rowsTotal sums the quantity, and save passes on the time.
    for (int col : {kItem, kUnit, kQuantity, kTime}) fml明細->setColHidden(col, true);
    for (int col : {kItem, kUnit, kQuantity, kWarehouse, kTime}) fml明細->setColLocked(col, true);
    for (int col : {kDate, kReams, kSheets}) fml明細->setColKeyFilter(col, 1);
    fml明細->setColWidthChars(kDate, 10);
    fml明細->setColWidthChars(kReams, 8);
    fml明細->setColWidthChars(kSheets, 8);
    fml明細->setColWidthChars(kWarehouse, 14);
    FmlSetupSheetRows(400, *fml明細);
    fml明細->setLineProtocol(true);
    root->addWidget(fml明細, 1);
    scmd輔助 = MakeDialogButton(this, QStringLiteral("scmd輔助"), QStringLiteral("新增(F9)"));
    scmd刪除 = MakeDialogButton(this, QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"));
    QPushButton* ok = MakeDialogButton(this, QStringLiteral("scmd確定"), QStringLiteral("儲 存"));
    QPushButton* cancel = MakeDialogButton(this, QStringLiteral("scmd取消"), QStringLiteral("離 開"));
    AddButtonRow(root, {scmd輔助, scmd刪除, ok, cancel});
    fml明細->setDeleteButton(scmd刪除);

    // Each click on a date may call this: FillNewRow itself turns away a filled cell or a row that
    // does not follow a filled one.
    connect(fml明細, &SheetGrid::sheetClick, this, [this](int, int col) {
        if (col == kDate) FillNewRow();
    });
    connect(fml明細, &SheetGrid::sheetEndEdit, this,
            [this](int row, int col, QString& text, bool& cancel) { endEdit(row, col, text, cancel); });
    connect(fml明細, &SheetGrid::sheetChanged, this, [this] { updateQuantities(); });
    connect(fml明細, &SheetGrid::sheetSelChange, this, [this] { updateButtons(); });
    connect(fml明細, &SheetGrid::lineCountChanged, this, [this] { updateButtons(); });
    connect(scmd輔助, &QPushButton::clicked, this, [this] {
        fml明細->setFocus();
        FillNewRow();
    });
    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Esc closes nothing: the cancel button and the close box leave the window.
    DialogKeys::Options keys = DialogKeys::escapeIgnored();
    // F9 goes through the button, so it obeys the enabling that updateButtons decides; with the
    // button disabled nothing is proposed.
    keys.handler = [this](QWidget*, QKeyEvent* e) {
        if (e->key() != Qt::Key_F9) return false;
        if (scmd輔助->isEnabled()) scmd輔助->click();
        return true;
    };
    new DialogKeys(this, keys);
    resize(520, 320);
    CenterForm(this);
}

void frm紙品出庫明細::setLine(const QVariantMap& values)
{
    m_given = values;
    m_line.clear();
    // Leaving without saving must hand back the split as it was given, so it is copied now; save
    // replaces it later.
    if (values.contains(kSplitKey)) m_line[kSplitKey] = values.value(kSplitKey);
    // The target is in the unit countOf returns: reams with a fraction, or sheets.
    m_target = db::jetVal(values.value(Utf8("令數")));
    // A line counted in sheets (its 單位 neither 令 nor 磅, as its 令數 is counted) splits its sheets.
    const QString unit = values.value(Utf8("單位")).toString().trimmed();
    // A blank 單位 also counts as sheets.
    m_bySheets = unit != Utf8("令") && unit != Utf8("磅");
}

// For a line in reams, 2 reams and 250 sheets count as 2.5; for a line in sheets the same row
// counts as 250, its reams ignored.
double frm紙品出庫明細::countOf(double reams, double sheets) const { return m_bySheets ? sheets : ReamCount(reams, sheets); }

QVariantMap frm紙品出庫明細::line() const { return m_line; }

bool frm紙品出庫明細::event(QEvent* e)
{
    // Placed at the first show only, so a later show does not move the window again.
    if (e->type() == QEvent::Show && !m_placed) {
        m_placed = true;
        CenterOrDockRight(this);
    }
    // Loaded at its first show, once placed, or at its first activation.
    if (e->type() == QEvent::Show) m_activation->run();
    return LineDialog::event(e);
}

void frm紙品出庫明細::load()
{
    BusyPointer busy;
    // A failed read of the warehouses is reported but does not stop the load: the rows still
    // appear, only without choices in the drop-down.
    try {
        m_warehouses = ToRecordArray(PhraseRows(db::conn(), Utf8("03-倉別")));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得所有倉別資料錯誤"), e, this);
    }
    fml明細->setColDropDown(Utf8("倉別"), Utf8("單位"), m_warehouses);
    // 紙品代號1 wins over 紙品代號 unless it is blank. FillNewRow and endEdit make the same choice, so
    // that rows of one split name the same item.
    const QString item = m_given.value(Utf8("紙品代號1")).toString().trimmed().isEmpty()
                             ? m_given.value(Utf8("紙品代號")).toString().trimmed()
                             : m_given.value(Utf8("紙品代號1")).toString().trimmed();
    const QString unit = m_given.value(Utf8("單位")).toString().trimmed();
    // Stored by column: eight vectors, one per grid column. add appends one value to each, which
    // keeps them equally long; a missing cell becomes an empty string.
    RecordArray rows(8);
    auto add = [&](const QStringList& cells) {
        for (int c = 0; c < 8; ++c) rows[size_t(c)].push_back(cells.value(c));
    };
    if (m_given.contains(kSplitKey)) {
        // The split the line holds already (chosen earlier, or as the stored document reads it back).
        for (const QVariant& v : m_given.value(kSplitKey).toList()) {
            const QVariantMap m = v.toMap();
            const double q = db::jetVal(m.value(Utf8("數量")));
            // Without recorded reams and sheets they are derived from the quantity: 2.5 gives 2
            // reams and the sheets of the remaining 0.5, 250 at 500 a ream.
            double reams = m_bySheets ? 0 : std::trunc(q), sheets = m_bySheets ? q : SheetsBeyondReams(q, reams);
            // Recorded reams and sheets take precedence, since deriving them would regroup the
            // entry: 0 reams and 600 sheets is 1.2, which would come back as 1 ream and 100
            // sheets.
            if (m.contains(Utf8("令"))) {
                reams = db::jetVal(m.value(Utf8("令")));
                sheets = db::jetVal(m.value(Utf8("張")));
            }
            QString date = m.value(Utf8("日期")).toString().trimmed();
            if (date.isEmpty()) date = m_given.value(Utf8("銷貨日期")).toString().trimmed();
            add({date, item, unit, NumberToText(reams), NumberToText(sheets), quantityText(q),
                 m.value(Utf8("倉別")).toString().trimmed(), m.value(Utf8("時間")).toString().trimmed()});
        }
    } else {
        try {
            const db::Rows stored =
                ReadSplitRows(db::conn(), m_given.value(Utf8("銷貨單號")).toString().trimmed(), item,
                              int(db::jetVal(m_given.value(Utf8("銷貨序")))));
            for (const db::Row& r : stored)
                add({r.text(0), r.text(1), r.text(2), NumberToText(r.number(3)), NumberToText(r.number(4)),
                     quantityText(r.number(5)), r.text(6), r.text(7)});
        } catch (const std::exception& e) {
            // 確定 hands the rows back for the document's save to store: from rows never read it
            // would replace the stored split unseen.
            findChild<QPushButton*>(Utf8("scmd確定"))->setEnabled(false);
            msg::reportError(Utf8("顯示資料錯誤"), e, this);
        }
    }
    fml明細->loadLines(rows);
    // The cursor starts in the date column, the only one from which FillNewRow and its button
    // work.
    fml明細->setActiveCell(1, kDate);
    fml明細->setFocus(Qt::OtherFocusReason);
    updateButtons();
}

// Relies on the hidden quantity column being current, so code that writes reams or sheets has to
// write the quantity as well.
double frm紙品出庫明細::rowsTotal() const
{
    double sum = 0;
    for (int r = 1; r <= fml明細->lineCount(); ++r) sum += fml明細->numberRC(r, kQuantity);
    return sum;
}

void frm紙品出庫明細::FillNewRow()
{
    const int row = fml明細->activeRow();
    if (fml明細->activeCol() != kDate || !FmlPrevRowHasData(*fml明細) || !fml明細->textRC(row, kDate).trimmed().isEmpty())
        return;
    // Rounding keeps a tiny floating-point residue from being proposed as a row. With a target of
    // 5.5 and rows totalling 3, 2.5 remains and becomes 2 reams and 250 sheets; a split that is
    // complete or over the target proposes nothing.
    const double remaining = RoundTo(m_target - rowsTotal(), 3);
    if (remaining <= 0) return;
    const double reams = m_bySheets ? 0 : std::trunc(remaining);
    const double sheets = m_bySheets ? RoundTo(remaining, 0) : SheetsBeyondReams(remaining, reams);
    QString date = m_given.value(Utf8("銷貨日期")).toString().trimmed();
    if (date.isEmpty()) date = TodayRocDate();
    const QString item = m_given.value(Utf8("紙品代號1")).toString().trimmed().isEmpty()
                             ? m_given.value(Utf8("紙品代號")).toString().trimmed()
                             : m_given.value(Utf8("紙品代號1")).toString().trimmed();
    // Keeps updateQuantities out while the row is half written, when its reams are in but its
    // sheets are not.
    m_updating = true;
    fml明細->setTextRC(row, kDate, date);
    fml明細->setTextRC(row, kItem, item);
    fml明細->setTextRC(row, kUnit, m_given.value(Utf8("單位")).toString().trimmed());
    fml明細->setTextRC(row, kReams, NumberToText(reams));
    fml明細->setTextRC(row, kSheets, NumberToText(sheets));
    // Computed from the reams and sheets just written rather than from the remainder, so it
    // matches what updateQuantities would work out for the row.
    fml明細->setTextRC(row, kQuantity, quantityText(countOf(reams, sheets)));
    fml明細->setTextRC(row, kWarehouse, m_given.value(Utf8("倉別")).toString().trimmed());
    fml明細->setTextRC(row, kTime, db::localNow().time().toString(QStringLiteral("HH:mm:ss")));
    m_updating = false;
    fml明細->noteActiveRowWritten();
    updateButtons();
}

void frm紙品出庫明細::endEdit(int row, int col, QString& text, bool& cancel)
{
    if (col == kDate) {
        // A date that is no day, or a year and month alone, is refused: the cell keeps what it held.
        const QString typed = text.trimmed();
        if (CheckRocDate(typed) == 9 || (!typed.isEmpty() && typed.size() < 6)) {
            msg::show(Utf8("[出庫日期] 輸入錯誤!"), msg::kError, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
            cancel = true;
            return;
        }
        // Six digits passed the check above, so a two-digit year is filled up here: 990501 becomes
        // 0990501.
        ZeroPadString(text, 7);
    } else if (col == kReams || col == kSheets) {
        // An overlong entry is not refused: it is rounded to a whole number, cut to 20 bytes and
        // kept, and the message follows.
        if (LenBytes(text) > 20) {
            text = LeftBytes(NumberToText(RoundTo(db::jetVal(text), 0)), 20);
            msg::show(Utf8("最多只可輸入20個字!"), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
        } else {
            text = NumberToText(RoundTo(db::jetVal(text), 0));
        }
        // The grid does not hold the edited value yet, so that one comes from text and its partner
        // from the row. Reading both from the grid would give the quantity from before the edit.
        const double reams = col == kReams ? db::jetVal(text) : fml明細->numberRC(row, kReams);
        const double sheets = col == kSheets ? db::jetVal(text) : fml明細->numberRC(row, kSheets);
        m_updating = true;
        fml明細->setTextRC(row, kQuantity, quantityText(countOf(reams, sheets)));
        if (fml明細->textRC(row, kItem).isEmpty()) {
            // A row begun by typing carries the line's stock item like a proposed one.
            const QString item = m_given.value(Utf8("紙品代號1")).toString().trimmed();
            fml明細->setTextRC(row, kItem, item.isEmpty() ? m_given.value(Utf8("紙品代號")).toString().trimmed() : item);
            fml明細->setTextRC(row, kUnit, m_given.value(Utf8("單位")).toString().trimmed());
        }
        m_updating = false;
    }
}

// Brings the quantities of all lines up to date after any change of the sheet, including changes
// that do not pass through endEdit.
void frm紙品出庫明細::updateQuantities()
{
    // Writing a quantity can signal another change of the sheet; the flag stops this method from
    // calling itself again.
    if (m_updating) return;
    m_updating = true;
    for (int r = 1; r <= fml明細->lineCount(); ++r) {
        const QString q = quantityText(countOf(fml明細->numberRC(r, kReams), fml明細->numberRC(r, kSheets)));
        if (fml明細->textRC(r, kQuantity) != q) fml明細->setTextRC(r, kQuantity, q);
    }
    m_updating = false;
}

void frm紙品出庫明細::updateButtons()
{
    // Enabled only in the date column of the row after the last line, below a filled row, which is
    // where a new row can begin.
    scmd輔助->setEnabled(fml明細->activeCol() == kDate && FmlPrevRowHasData(*fml明細) &&
                         fml明細->activeRow() > fml明細->lineCount());
}

// Both checks come before m_line is touched, so a refused save leaves the dialog open and the
// earlier split in place.
void frm紙品出庫明細::save()
{
    const SheetArray rows = fml明細->lines();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i][kWarehouse - 1].trimmed().isEmpty()) {
            msg::show(Utf8("第 %1 筆尚未選擇倉別!").arg(i + 1), msg::kWarning, msg::Icon::Warning,
                      msg::Buttons::Ok, msg::Answer::Ok, this);
            return;
        }
    QList<double> quantities;
    QVariantList split;
    for (const auto& r : rows) {
        // Counted again from reams and sheets, so the checked total and the handed-back quantity
        // rest on what the row shows, not on the hidden column.
        const double q = countOf(db::jetVal(r[kReams - 1]), db::jetVal(r[kSheets - 1]));
        quantities << q;
        split << QVariantMap{{Utf8("倉別"), r[kWarehouse - 1].trimmed()}, {Utf8("日期"), r[kDate - 1].trimmed()},
                             {Utf8("令"), db::jetVal(r[kReams - 1])}, {Utf8("張"), db::jetVal(r[kSheets - 1])},
                             {Utf8("數量"), q}, {Utf8("時間"), r[kTime - 1].trimmed()}};
    }
    // An empty split skips the total check, which it could not pass against a target above 0.
    // Against a target of 5.5, rows of 3 and 2.5 pass while 3 and 2 are refused.
    if (!split.isEmpty()) {
        try {
            CheckSplitTotal(quantities, m_target);
        } catch (const RuleViolation& v) {
            msg::show(v, this);
            return;
        }
    }
    // Set even when the list is empty, so that load, given this line again, does not fall back to
    // the stored rows.
    m_line[kSplitKey] = split;
    accept();
}
