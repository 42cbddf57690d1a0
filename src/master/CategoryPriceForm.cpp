/*
 * Loads one category's price lines into a grid, applies the entry rules as cells are edited and
 * writes the grid's lines back on save. ShowRecord fills the grid, lineState keeps the buttons in
 * step with the active line, and SaveRecord collects the lines again. The query page works apart
 * from the grid: RunQuery fills the category list and LoadDetailGrid the lines under it, with
 * mLastListRow sparing a second read of the same row. The two kinds share all of this and differ
 * in their key table, their name field and the writer called.
 */
#include "master/CategoryPriceForm.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/SpacedCaption.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/ListCache.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "master/CategoryEntry.h"
#include "master/PaperCategories.h"
#include "master/PaperUnits.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These headings also identify the columns: the edit handlers compare them with heading(col), and
// the drop-down lists are attached by them. A column must therefore be renamed here and not at one
// of its uses.
const QString kSize = QStringLiteral("尺寸");
const QString kBasis = QStringLiteral("基重");
const QString kReam = QStringLiteral("令價");
const QString kSheet = QStringLiteral("張價");
const QString kFixed = QStringLiteral("不按比例調整");

QPushButton* pageButton(const char* name, const char* text, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    // Inside a dialog an auto-default button could be pressed by Enter typed in a field.
    b->setAutoDefault(false);
    return b;
}

void cellMessage(const QString& text, QWidget* parent)
{
    msg::show(text, msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, parent);
}

} // namespace

CategoryPriceForm::CategoryPriceForm(Kind kind, QWidget* parent) : RecordForm(parent), m_kind(kind)
{
    const bool prices = kind == Kind::Prices;
    setObjectName(prices ? QStringLiteral("frm紙類價格設定") : QStringLiteral("frm紙品類別設定"));
    setFailedStepSaysEnd(true);
    setViewTakesBlankKey(true);
    setWindowTitle(prices ? QStringLiteral("厚紙價格設定") : QStringLiteral("紙品類別設定"));
    setKeysBrowse(false);
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    setQueryFocusesList(false);
    // The page comes first because the key box, the focus field and wireGrid below use the widgets
    // it creates; until then those pointers are null.
    buildPage();
    // The price window takes its keys from the line table, so a category without price lines is no
    // record there, though it is one in the combined window.
    setKeyBox(txt代號, prices ? QStringLiteral("紙品類別明細") : QStringLiteral("紙品類別資料"), QStringLiteral("代號"));
    txt代號->setMaxLength(3);
    setPrintRangeLength(3);
    if (!prices) {
        setKeyProposal(ProposeCategoryCode);
        setFocusField(txt類別);
        addQueryOption(QStringLiteral("代  號"), "代號", 3);
        addQueryOption(QStringLiteral("類  別"), "類別", 14);
    } else {
        // A price group keeps the code of its category.
        setKeyChangeable(false);
        addQueryOption(QStringLiteral("代　　號"), "代號", 3);
        addQueryOption(QStringLiteral("類　　別"), "類別", 14);
    }
    wireGrid();
    resize(760, 560);
}

void CategoryPriceForm::buildPage()
{
    QWidget* page = recordPage();
    auto* outer = new QVBoxLayout(page);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("代號:"), page));
    txt代號 = new QLineEdit(page);
    txt代號->setObjectName(QStringLiteral("txt代號"));
    txt代號->setMaximumWidth(80);
    head->addWidget(txt代號);
    if (m_kind == Kind::Prices) {
        scmd類別 = pageButton("scmd類別", "…", page);
        // Clicking the button leaves the focus where it was; ChooseCategory moves it to the code
        // box after a choice.
        scmd類別->setFocusPolicy(Qt::NoFocus);
        scmd類別->setMaximumWidth(32);
        head->addWidget(scmd類別);
        auto* label = new SpacedCaption(QStringLiteral("紙　　類:"), page);
        label->setObjectName(QStringLiteral("Label10"));
        head->addWidget(label);
        Lbl類別 = new QLabel(page);
        Lbl類別->setObjectName(QStringLiteral("Lbl類別"));
        Lbl類別->setMinimumWidth(160);
        Lbl類別->setFrameShape(QFrame::Panel);
        Lbl類別->setFrameShadow(QFrame::Sunken);
        head->addWidget(Lbl類別);
        // A changed code drops the old name at once, so the label cannot show the name of another
        // category. Code that sets both must therefore set the box first and the label second, as
        // ShowRecord does.
        connect(txt代號, &QLineEdit::textChanged, this, [this] { Lbl類別->clear(); });
        InstallKeyPressHandler(txt代號, [this](int key) {
            // Enter confirms the code while it can still be typed; on a record already shown the
            // box may be read-only and nothing is looked up.
            if (key == 13 && !txt代號->isReadOnly()) categoryEntry();
            return key;
        });
        connect(scmd類別, &QPushButton::clicked, this, [this] { categoryLookup(); });
    } else {
        head->addWidget(new QLabel(QStringLiteral("類別:"), page));
        txt類別 = new QLineEdit(page);
        txt類別->setObjectName(QStringLiteral("txt類別"));
        InstallCharacterLimit(*txt類別, 14);   // a longer stored name is saved back whole
        head->addWidget(txt類別);
    }
    head->addStretch();
    outer->addLayout(head);

    // The headings stand in the order of the columns that ShowRecord selects. Grid columns count
    // from 1 while the cells of a line count from 0, so 令價 is column 3 here and index 2 in a line.
    fml明細 = new SheetGrid({kSize, kBasis, kReam, kSheet, kFixed, QStringLiteral("序"), QStringLiteral("代號")}, 2000, page);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    FmlSetupSheetRows(400, *fml明細);
    fml明細->setColWidthChars(1, 16);
    for (int c = 2; c <= 4; ++c) {
        fml明細->setColWidthChars(c, 11);
        fml明細->setColKeyFilter(c, 3);
        fml明細->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    fml明細->setColFormat(4, QStringLiteral("0.00"));
    fml明細->setColWidthChars(5, 12);
    fml明細->setColAlignment(5, Qt::AlignCenter);
    // 序 stays in the grid though hidden, because storedLine reads it.
    fml明細->setColHidden(6, true);
    fml明細->setColHidden(7, true);
    outer->addWidget(fml明細, 1);
    auto* buttons = new QHBoxLayout;
    cmd刪除 = pageButton("cmd刪除", "明細刪除", page);
    cmd輔助 = pageButton("cmd輔助", "輔助(F9)", page);
    scmd同基重整批調整 = pageButton("scmd同基重整批調整", "同基重整批調整", page);
    buttons->addWidget(cmd刪除);
    buttons->addWidget(cmd輔助);
    buttons->addWidget(scmd同基重整批調整);
    buttons->addStretch();
    outer->addLayout(buttons);
}

// The range boxes keep what is typed, as the condition box does.
void CategoryPriceForm::BuildPrintPageControls() { reportDialog()->setRangeUpperCase(false); }

void CategoryPriceForm::BuildQueryPageControls()
{
    // The query page's second list: the price lines of the category chosen in the first.
    MSHFlexGrid2 = new ResultGrid(queryPage());
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    // The cast holds only while the query page is laid out by a QVBoxLayout. Index 1 puts the
    // second list directly after the layout's first item.
    static_cast<QVBoxLayout*>(queryPage()->layout())->insertWidget(1, MSHFlexGrid2);
    setTabOrder(queryGrid(), MSHFlexGrid2);   // Tab goes from the list to the lines under it, then to the buttons
    connect(queryGrid(), &ResultGrid::rowChanged, this, [this](int row) {
        // Row numbers are compared, not codes. After a new query the same number can stand for
        // another category, which is why RunQuery loads the lines itself instead of relying on
        // this signal.
        if (row < 1 || row == mLastListRow) return;
        mLastListRow = row;
        LoadDetailGrid(queryGrid()->textMatrix(row, 0));
    });
    if (m_kind == Kind::Prices) {
        auto open = [this] {
            const QString code = MSHFlexGrid2->hiddenKey();
            if (MSHFlexGrid2->row() > 0 && !code.trimmed().isEmpty()) OpenRecordForEdit(code.trimmed());
        };
        connect(MSHFlexGrid2, &ResultGrid::enterPressed, this, open);
        connect(MSHFlexGrid2, &ResultGrid::mouseDown, this, [open](int, int, Qt::MouseButton b) {
            if (b == Qt::RightButton) open();
        });
    }
}

bool CategoryPriceForm::storedLine(int row) const
{
    // A filled 序 marks a line that came from the table. ShowRecord loads it, and the entry rules
    // of this form do not fill it in for a typed line.
    return row >= 1 && !fml明細->textRC(row, 6).trimmed().isEmpty();
}

void CategoryPriceForm::wireGrid()
{
    fml明細->setLineProtocol(true);
    fml明細->setDeleteButton(cmd刪除);
    // The drop-down lists offer sizes and basis weights on typed lines only.
    fml明細->setLineLockedRule([this](int row) { return storedLine(row); }, SheetGrid::LockedLineWithholds::Lists);
    connect(fml明細, &SheetGrid::sheetSelChange, this, [this](int, int) { lineState(); });
    connect(fml明細, &SheetGrid::sheetKeyPress, this, [this](int& key) {
        const QString h = fml明細->heading(fml明細->activeCol());
        // The size and basis weight of a stored line are not retyped.
        if (storedLine(fml明細->activeRow()) && (h == kSize || h == kBasis) && key != 13) key = 0;
    });
    connect(fml明細, &SheetGrid::sheetEndEdit, this, [this](int row, int col, QString& text, bool& cancel) {
        const QString h = fml明細->heading(col);
        if (h == kSize) {
            if (LenBytes(text) > 20) {
                // The cut text is also put into the open editor because the edit is refused with
                // `cancel`, leaving the user to confirm the shorter size. Numbers that are too
                // long are cut and accepted instead.
                text = LeftBytes(text, 20);
                if (QLineEdit* e = fml明細->editor()) e->setText(text);
                cellMessage(QStringLiteral("最多只可輸入20個字元!"), this);
                cancel = true;
            }
            return;
        }
        if (h != kBasis && h != kReam && h != kSheet) return;
        // Measured before rounding: 1234567.899 has 11 characters and brings the message, although
        // its rounded value 1234567.9 would fit.
        const bool tooLong = LenBytes(text) > 10;
        const double value = RoundTo(db::jetVal(text), 2);
        text = NumberToText(value);
        if (tooLong) {
            text = LeftBytes(text, 10);
            cellMessage(QStringLiteral("最多只可輸入10個字!"), this);
        }
        // The sheet price follows from the ream price as finally rounded and cut, and replaces
        // whatever stood in column 4. Editing 張價 does not change 令價, so a sheet price that departs
        // from the division has to be typed after the ream price.
        if (h == kReam) fml明細->setTextRC(row, 4, db::jetFormat(db::jetVal(text) / kSheetsPerReam, QStringLiteral("0.00")));
    });
    connect(fml明細, &SheetGrid::sheetClick, this, [this](int row, int col) {
        if (fml明細->lineCount() <= 0 || row <= 0 || col <= 0) return;
        // The mark can be changed only while the adjustment button is disabled, which lineState
        // arranges when the active line is not of a standard sheet size.
        if (fml明細->heading(fml明細->activeCol()) != kFixed || scmd同基重整批調整->isEnabled()) return;
        // Each click flips the cell between Y and blank.
        fml明細->setTextRC(row, col, fml明細->textRC(row, col).trimmed().isEmpty() ? QStringLiteral("Y") : QString());
    });
    connect(cmd輔助, &QPushButton::clicked, this, [this] { fml明細->setFocus(Qt::OtherFocusReason); });
    connect(scmd同基重整批調整, &QPushButton::clicked, this, [this] { AdjustSameBasisWeight(); });
}

// Sets the line buttons from the active line. It runs on a selection change, and has to be called
// by hand after lines are cleared or loaded with the grid's events off, or the buttons would
// describe a line that is gone.
void CategoryPriceForm::lineState()
{
    const int row = fml明細->activeRow();
    double first = 0, second = 0;
    ParseSizeText(fml明細->textRC(row, 1).trimmed(), first, second);
    // A size such as 31*43 gives 31 and 43, and the pair decides whether this line can serve as
    // the reference for the adjustment.
    scmd同基重整批調整->setEnabled(row >= 1 && IsStandardSheet(first, second));
    cmd輔助->setEnabled(false);
    // The delete button is only ever switched off here; the grid itself was given the button in
    // wireGrid.
    if (!FmlPrevRowHasData(*fml明細)) cmd刪除->setEnabled(false);
}

void CategoryPriceForm::AdjustSameBasisWeight()
{
    SheetArray lines = fml明細->lines();
    const int reference = fml明細->activeRow() - 1;
    // The leading :: selects the free function; without it the name would mean this method. The
    // refusal matters even though the button is disabled for other sizes, because the method is
    // public and can be called without it.
    if (!::AdjustSameBasisWeight(lines, reference)) {
        msg::show(QStringLiteral("尺寸必須是「31*43」或「2.6*3.6」"), msg::kWarning, msg::Icon::Warning, msg::Buttons::Ok,
                  msg::Answer::Ok, this);
    } else {
        // Only the two price columns are written back, so sizes, basis weights and marks stay as
        // typed. A line too short to hold a price gets a blank cell.
        for (size_t i = 0; i < lines.size(); ++i) {
            fml明細->setTextRC(int(i) + 1, 3, lines[i].size() > 2 ? lines[i][2] : QString());
            fml明細->setTextRC(int(i) + 1, 4, lines[i].size() > 3 ? lines[i][3] : QString());
        }
        msg::info(QStringLiteral("同基重整批調整完畢！"), msg::kInfo, this);
    }
    fml明細->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------------------ category entry

void CategoryPriceForm::categoryEntry() { EnterCategoryCode(*txt代號, *Lbl類別, this); }

void CategoryPriceForm::categoryLookup() { ChooseCategory(*txt代號, *Lbl類別, this); }

// ------------------------------------------------------------------------------ the pattern

void CategoryPriceForm::OnFirstActivation()
{
    // A failed read is reported and the window still opens; the drop-down lists are then attached
    // with no phrases from this read.
    try {
        BusyPointer busy;
        mPhraseList = ToRecordArray(KeptRows(
            db::conn(), QStringLiteral("片語資料"),
            QStringLiteral("SELECT 代號, 類別, 內容, 備註 FROM 片語資料 WHERE 類別 IN ('15-尺寸', '16-基重') ORDER BY 代號")));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得片語資料錯誤"), e, this);
    }
    // One list serves both columns, and the 類別 given here picks the phrases for each. The two
    // values must match those in the query above.
    fml明細->setColDropDown(kSize, QStringLiteral("15-尺寸"), mPhraseList);
    fml明細->setColDropDown(kBasis, QStringLiteral("16-基重"), mPhraseList);
}

bool CategoryPriceForm::FormKeyDown(QKeyEvent* e)
{
    // Returning here keeps F4 from reaching the key handling of RecordForm.
    if (e->key() == Qt::Key_F4) return true;
    return RecordForm::FormKeyDown(e);
}

// Returns 0 when the category is shown and 9 when it is missing or cannot be read. No message is
// given here for either failure, so the caller has to act on the 9.
int CategoryPriceForm::ShowRecord(const QString& key)
{
    const QString code = key.trimmed();
    BusyPointer busy;
    BeginShowRecord();
    // The old lines go before the read, so a code that is not found does not leave another
    // category's prices on screen.
    fml明細->clearLines();
    if (scmd類別) scmd類別->setEnabled(false);
    try {
        db::Connection& c = db::conn();
        // A category with five price lines joins to five rows, which GROUP BY reduces to one. The
        // inner join also leaves out a code that has lines but no category.
        const db::Rows head =
            m_kind == Kind::Prices
                ? c.query(QStringLiteral("SELECT d.代號, k.類別 FROM 紙品類別明細 d JOIN 紙品類別資料 k ON k.代號 = d.代號 "
                                         "WHERE d.代號 = ? GROUP BY d.代號, k.類別"),
                          {code})
                : c.query(QStringLiteral("SELECT 代號, 類別 FROM 紙品類別資料 WHERE 代號 = ?"), {code});
        if (head.empty()) return 9;
        SetKeyText(head.front().text(0).trimmed());
        if (Lbl類別) Lbl類別->setText(head.front().text(1).trimmed());
        if (txt類別) txt類別->setText(head.front().text(1).trimmed());
        const db::Rows lines = c.query(
            QStringLiteral("SELECT 尺寸, 基重, 令價, 張價, 不調整, 序, 代號 FROM 紙品類別明細 WHERE 代號 = ? ORDER BY 序"), {code});
        // With events off, filling the grid does not set off the selection and edit handlers. Both
        // the normal path and the catch must switch them on again, and the lineState call below
        // makes up for the selection changes that were not reported.
        fml明細->setEventsEnabled(false);
        fml明細->loadLines(ToRecordArray(lines));
        fml明細->setEventsEnabled(true);
    } catch (const std::exception&) {
        // A category whose lines cannot be read is not shown: nor its code and name.
        fml明細->setEventsEnabled(true);
        fml明細->clearLines();
        ClearFormInputs(*this);
        if (Lbl類別) Lbl類別->clear();
        return 9;
    }
    setEnabled(true);
    lineState();
    // The price window goes straight to the lines, since its code cannot be changed; the combined
    // window starts on the name.
    if (m_kind == Kind::Prices) fml明細->setFocus(Qt::OtherFocusReason);
    else EndShowRecord(txt類別);
    return 0;
}

void CategoryPriceForm::AddDefaults()
{
    fml明細->clearLines();
    // A new record needs a category to be picked, so the button that ShowRecord disables comes
    // back here.
    if (scmd類別) scmd類別->setEnabled(true);
    lineState();
    RecordForm::AddDefaults();
}

void CategoryPriceForm::EnterEditMode()
{
    // Clearing has to come before the base call: done afterwards, it would wipe the lines of a
    // record shown by that call.
    fml明細->clearLines();
    RecordForm::EnterEditMode();
    // No category shown (none left with prices): the buttons of a line go with the lines.
    lineState();
}

// A category that cannot be shown again leaves no line for the line's buttons.
void CategoryPriceForm::ForgetShownChoices() { lineState(); }

// Own save: what it writes are the grid's lines, not bound fields.
void CategoryPriceForm::SaveRecord()
{
    // The lines are taken before the confirmation, so what is written is the grid as it stood when
    // the save began.
    const SheetArray rows = fml明細->lines();
    const QString code = txt代號->text().trimmed();
    if (code.isEmpty()) {
        ReportViolation(FieldRuleViolation(QStringLiteral("「代號」欄位不可為空白!"), QStringLiteral("代號"), msg::kError));
        return;
    }
    if (!ConfirmUpdate()) return;
    std::vector<CategoryPriceLine> lines;
    for (const auto& r : rows) {
        // A row may hold fewer cells than there are columns; a missing one reads as empty. Only
        // the first five cells are passed on, so the writer receives no 序 and has the order of the
        // lines instead.
        auto cell = [&r](size_t i) { return i < r.size() ? r[i] : QString(); };
        lines.push_back({cell(0).trimmed(), db::jetVal(cell(1)), db::jetVal(cell(2)), db::jetVal(cell(3)), cell(4).trimmed()});
    }
    const bool adding = currentMode() == RecordMode::Add;
    try {
        BusyPointer busy;
        // An empty old key tells the writer that the record is new. When editing it is the code
        // the record was opened under, which in the combined window can differ from the code now
        // in the box.
        const QString oldKey = adding ? QString() : currentKey();
        if (m_kind == Kind::Prices) WriteCategoryPrices(db::conn(), code, lines, oldKey);
        else WriteCategoryWithPrices(db::conn(), code, txt類別->text(), lines, oldKey);
    } catch (const std::exception& e) {
        ReportSaveError(e, QStringLiteral("代號重複!"));
        // The typed lines stay in the grid after a failure, so they can be corrected and saved
        // again.
        return;
    }
    ReportSaved();
    // After an add or a confirmed change of code the form still stands on its earlier key, so the
    // record is opened again under the saved one. The code test is limited to the combined window
    // because the price window does not let a code change.
    if (adding || (m_kind == Kind::Combined && codeEditConfirmed())) {
        TakeHighestKey();
        OpenRecordForEdit(code);
    }
}

void CategoryPriceForm::DeleteRecord(const QString& key)
{
    if (!ConfirmDelete()) return;
    try {
        BusyPointer busy;
        RemoveCategoryPrices(db::conn(), key);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("刪除錯誤"), e, this);
        // Leaving here keeps the record on screen when nothing could be deleted; EnterEditMode
        // would clear its lines.
        return;
    }
    ReportDeleted();
    EnterEditMode();
}

// ------------------------------------------------------------------------------ query and print

void CategoryPriceForm::BuildQuerySql()
{
    // Options count from 0 in the order the constructor adds them, so 1 is the name and 0 the
    // code.
    const bool byName = queryOption() == 1;
    const QString text = queryCondition();
    QueryParams.clear();
    QString where, sql;
    if (m_kind == Kind::Prices) {
        // The code is selected a second time as H代號, the third column, which gets width 0 below.
        sql = QStringLiteral("SELECT d.代號 AS 代號, k.類別 AS 紙類, d.代號 AS \"H代號\" FROM 紙品類別明細 d "
                                  "JOIN 紙品類別資料 k ON k.代號 = d.代號");
        where = byName ? QStringLiteral("k.類別") : QStringLiteral("d.代號");
    } else {
        sql = QStringLiteral("SELECT 代號, 類別, 代號 AS \"H代號\" FROM 紙品類別資料");
        where = byName ? QStringLiteral("類別") : QStringLiteral("代號");
    }
    // Nothing typed adds no condition: a category without a name is listed too.
    if (!text.isEmpty()) {
        sql += QStringLiteral(" WHERE %1 LIKE ? ESCAPE '!'").arg(where);
        // The text is matched anywhere in the column: 10 becomes %10%. It travels as a parameter
        // and not as part of the SQL, and `!` is the escape character that LikeEscaped has to
        // agree with.
        QueryParams.push_back(QStringLiteral("%") + LikeEscaped(text) + QStringLiteral("%"));
    }
    // Grouping and order are appended last because SQL wants them after WHERE. Grouping lists a
    // category once, however many price lines it has.
    if (m_kind == Kind::Prices) sql += QStringLiteral(" GROUP BY d.代號, k.類別 ORDER BY d.代號");
    else sql += QStringLiteral(" ORDER BY 代號");
    setQuerySql(sql);
    QueryColumnWidths = {1200, 2500, 0};
}

void CategoryPriceForm::RunQuery()
{
    RecordForm::RunQuery();
    const int row = queryGrid()->row();
    // Remembering the row keeps a later signal for it from reading the same lines again.
    if (row > 0) mLastListRow = row;
    // With an empty list a blank code is passed, so the lines of the previous result do not stay
    // under it.
    LoadDetailGrid(row > 0 ? queryGrid()->textMatrix(row, 0) : QString());
}

void CategoryPriceForm::LoadDetailGrid(const QString& code)
{
    // The form takes no input during the read. The catch below does not leave the method, so the
    // form is enabled again after a failure too.
    setEnabled(false);
    try {
        BusyPointer busy;
        // The price window needs the code in its lines to open the record from there; it becomes
        // the sixth column, for which the last width of 0 is meant.
        const QString codeColumn = m_kind == Kind::Prices ? QStringLiteral(", 代號") : QString();
        const db::Rows rows = db::conn().query(
            QStringLiteral("SELECT 尺寸, 基重, 令價, 張價, 不調整%1 FROM 紙品類別明細 WHERE 代號 = ? ORDER BY 序").arg(codeColumn),
            {code.trimmed()});
        // The price window starts each category's lines on the first; the combined window keeps its place.
        if (m_kind == Kind::Prices) MSHFlexGrid2->resetRememberedRow();
        MSHFlexGrid2->bindRows(rows, {1600, 1000, 1200, 1200, 900, 0});
        // This list counts columns from 0, so 1 to 3 are 基重, 令價 and 張價, which are columns 2 to 4
        // in fml明細.
        for (int c = 1; c <= 3; ++c) {
            MSHFlexGrid2->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            MSHFlexGrid2->setHeadingAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        MSHFlexGrid2->setColAlignment(4, Qt::AlignCenter);
        MSHFlexGrid2->setHeadingAlignment(4, Qt::AlignCenter);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依代號取得明細資料錯誤"), e, this);
    }
    setEnabled(true);
}

// No listing belongs to these windows: the print page chooses a range but prints nothing.
void CategoryPriceForm::PrintRecords(bool) {}
