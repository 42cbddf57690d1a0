/*
 * Keeps one party's prices in a grid between a read and a whole-list write. LoadPriceLines fills
 * the grid, the edit handlers change price and date cells in place, and SavePriceLines hands the
 * rows to ReplacePriceListLines. m_lineCount, not the grid's own row count, tells how many rows
 * are data; m_loaded, m_deleted and m_shown decide whether a save is possible and which stored
 * products it removes. A changed product prefix or category name empties the lines and blocks
 * saving until the next load. A derived window has to call setColumns before the load that the
 * first show queues.
 */
#include "pricing/PriceListEditor.h"
#include "common/DialogKeys.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/SheetGrid.h"
#include "common/SpacedCaption.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/WideScreen.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "pricing/PriceListReport.h"
#include "pricing/PriceLists.h"
#include "pricing/PricingUi.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace pricing;

// Reads no data and gives the grid no columns. The pure virtual members cannot be called from
// here, because the derived window does not exist yet while this constructor runs.
PriceListEditor::PriceListEditor(Party party, PriceFamily family, QWidget* parent)
    : QDialog(parent), m_party(party), m_family(family)
{
    buildWindow();
}

void PriceListEditor::buildWindow()
{
    auto* root = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    filters->addWidget(MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("紙品代號:")));
    txt紙品代號 = new QLineEdit(this);
    txt紙品代號->setObjectName(QStringLiteral("txt紙品代號"));
    txt紙品代號->setMaxLength(19);
    filters->addWidget(txt紙品代號);
    filters->addSpacing(12);
    auto* categoryCaption = new SpacedCaption(QStringLiteral("紙　　類:"), this);
    categoryCaption->setObjectName(QStringLiteral("Label10"));
    filters->addWidget(categoryCaption);
    txt紙類代號 = new QLineEdit(this);
    txt紙類代號->setObjectName(QStringLiteral("txt紙類代號"));
    txt紙類代號->setMaxLength(3);
    txt紙類代號->setMaximumWidth(60);
    filters->addWidget(txt紙類代號);
    QPushButton* scmd紙類 = MakeButton(this, QStringLiteral("scmd紙類"), QStringLiteral("…"));
    // Without focus of its own the button leaves the caret where it was when clicked, and Tab
    // passes over it.
    scmd紙類->setFocusPolicy(Qt::NoFocus);
    scmd紙類->setMaximumWidth(28);
    filters->addWidget(scmd紙類);
    lbl紙類 = MakeLabel(this, QStringLiteral("lbl紙類"), QString());
    lbl紙類->setMinimumWidth(120);
    filters->addWidget(lbl紙類);
    QPushButton* scmd篩選 = MakeButton(this, QStringLiteral("scmd篩選"), QStringLiteral("篩選"));
    filters->addWidget(scmd篩選);
    filters->addStretch(1);
    root->addLayout(filters);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* frameLay = new QVBoxLayout(frame);
    m_grid = new SheetGrid(QStringList{}, 1, frame);
    m_grid->setObjectName(QStringLiteral("fml明細"));
    frameLay->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* scmd輔助 = MakeButton(frame, QStringLiteral("scmd輔助"), QStringLiteral("新增(F9)"));
    scmd刪除 = MakeButton(frame, QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"));
    QPushButton* scmd速查 = MakeButton(frame, QStringLiteral("scmd速查"), QStringLiteral("速查(F12)"));
    scmd確定 = MakeButton(frame, QStringLiteral("scmd確定"), QStringLiteral(" 確 定 "));
    QPushButton* scmd列印 = MakeButton(frame, QStringLiteral("scmd列印"), QStringLiteral(" 列 印 "));
    QPushButton* scmd取消 = MakeButton(frame, QStringLiteral("scmd取消"), QStringLiteral(" 離 開 "));
    for (QPushButton* b : {scmd輔助, scmd刪除, scmd速查}) buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton* b : {scmd確定, scmd列印, scmd取消}) buttons->addWidget(b);
    frameLay->addLayout(buttons);
    root->addWidget(frame, 1);
    resize(qMin(1100, screen::WidthPixels() - 16), 560);   // no wider than the screen
    WidenToShowAllColumns(*this, *m_grid);

    // The lines go at the first changed character, because filter() would from then on describe
    // other rows than those in the grid.
    connect(txt紙品代號, &QLineEdit::textChanged, this, [this] { ClearPriceLines(); });
    // filter() takes the category from the label, so a typed code selects nothing until Enter or
    // the lookup turns it into a name. While the label is already blank, setCategoryName returns
    // at once and the lines stay.
    connect(txt紙類代號, &QLineEdit::textChanged, this, [this] { setCategoryName(QString()); });
    InstallSelectAllOnFocus(txt紙品代號);
    InstallSelectAllOnFocus(txt紙類代號);
    connect(scmd紙類, &QPushButton::clicked, this, [this] { categoryLookup(); });
    connect(scmd篩選, &QPushButton::clicked, this, [this] { LoadPriceLines(); });
    // The button works under the same condition as F9 in keyDown, so both ways of adding a line
    // refuse in the same state.
    connect(scmd輔助, &QPushButton::clicked, this, [this] {
        m_grid->setFocus();
        if (FmlPrevRowHasData(*m_grid)) PickProduct();
    });
    connect(scmd刪除, &QPushButton::clicked, this, [this] { DeleteActiveLine(); });
    connect(scmd速查, &QPushButton::clicked, this, [this] {
        m_grid->setFocus();
        QString code;
        if (msg::input(QStringLiteral("紙品代號:"), QStringLiteral("明細查詢"), QString(), code, this))
            FindProductLine(code.trimmed());
    });
    // While the list is saved or printed, what is pressed meanwhile saves, prints or closes nothing.
    connect(scmd確定, &QPushButton::clicked, this, [this] {
        // The guard lives to the end of the lambda and so also covers the message boxes that the
        // save shows.
        OperationGuard guard(this);
        SavePriceLines();
    });
    connect(scmd列印, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintPriceList();
    });
    connect(scmd取消, &QPushButton::clicked, this, [this] { reject(); });

    connect(m_grid, &SheetGrid::sheetEndEdit, this,
            [this](int row, int col, QString& text, bool& cancel) { endEdit(row, col, text, cancel); });
    // Rows past m_lineCount carry no product. An empty list still shows one blank row, and with
    // m_lineCount at 0 an edit in row 1 is refused here.
    connect(m_grid, &SheetGrid::sheetStartEdit, this, [this](int row, int, QString&, bool& cancel) {
        if (row > m_lineCount) cancel = true;
    });
    connect(m_grid, &SheetGrid::sheetKeyPress, this, [this](int& key) { keyPress(key); });
    connect(m_grid, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) { keyDown(key); });
    connect(m_grid, &SheetGrid::sheetSelChange, this, [this](int, int) { refreshButtons(); });
    connect(m_grid, &SheetGrid::sheetChanged, this, [this] { refreshButtons(); });

    // Esc closes nothing: the cancel button and the close box leave the window.
    DialogKeys::Options keys = DialogKeys::escapeIgnored();
    // Enter in the category field resolves the code and reloads before the focus moves on. Other
    // keys return false and keep their usual handling.
    keys.handler = [this](QWidget* target, QKeyEvent* e) {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && target == txt紙類代號) {
            categoryEntered();
            FocusNextControl(this);
            return true;
        }
        return false;
    };
    new DialogKeys(this, keys);
    scmd確定->setEnabled(false);
    scmd刪除->setEnabled(false);
}

// Grid columns count from 1 and `columns` from 0, so entry 0 becomes column 1. Price columns are
// recognised by heading text: an entry of priceHeadings that differs from its column's heading
// leaves that column locked, and endEdit would not treat it as a price.
void PriceListEditor::setColumns(const std::vector<GridColumn>& columns, const QStringList& priceHeadings)
{
    QStringList headings;
    for (const GridColumn& c : columns) headings << c.heading;
    m_grid->setHeadings(headings);
    m_grid->setRows(1);
    FmlSetupSheetRows(SheetGrid::kDefaultRowTwips, *m_grid);
    m_priceHeadings = priceHeadings;
    for (int i = 0; i < int(columns.size()); ++i) {
        const GridColumn& c = columns[size_t(i)];
        const int col = i + 1;
        m_grid->setColWidthChars(col, c.widthChars);
        if (!c.format.isEmpty()) m_grid->setColFormat(col, c.format);
        if (c.hidden) m_grid->setColHidden(col, true);
        const bool price = priceHeadings.contains(c.heading);
        const bool date = c.heading == QStringLiteral("日期");
        m_grid->setColLocked(col, !price && !date);
        if (price) m_grid->setColKeyFilter(col, 3);
        if (date) {
            m_grid->setColKeyFilter(col, 1);
            m_grid->setColAlignment(col, Qt::AlignCenter);
        }
    }
    FmlClearSheet(*m_grid);
}

// Found by heading at each call, so a derived window may place the date at any position.
int PriceListEditor::dateColumn() const { return m_grid->colOf(QStringLiteral("日期")); }

// The category is the name shown in the label, not the typed code, because ReadPriceListLines
// compares it with p.類別.
PriceListFilter PriceListEditor::filter() const { return {txt紙品代號->text().trimmed(), lbl紙類->text().trimmed()}; }

void PriceListEditor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A later show, after the window was hidden, keeps its position and the lines with their
    // unsaved edits.
    if (!m_firstActivation) return;
    m_firstActivation = false;
    CenterForm(this);
    // Centred across, its top 1900 twips below the top of the screen where it fits there.
    const QRect area = screen::WorkArea();
    // 15 twips make a pixel, so 1900 / 15 gives 126 pixels in integer division.
    const int top = area.top() + 1900 / 15;
    // QRect::bottom() is one less than top plus height, hence the + 1. On a work area of 1040
    // pixels starting at 0, a window up to 914 high is moved (126 + 914 = 1040); a higher one
    // stays centred.
    if (top + frameGeometry().height() <= area.bottom() + 1) move(x(), top);
    // Queued, so the load starts after this event has been handled and the window can appear
    // before the database is read.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Input is off while pending events run and the lines are read, so a click cannot
            // start a second operation. The focus is set after enabling, since a disabled window's
            // grid cannot take it.
            setEnabled(false);
            LetEventsRun();
            LoadPriceLines();
            setEnabled(true);
            m_grid->setFocus();
        },
        Qt::QueuedConnection);
}

// ---- load, clear, save, print --------------------------------------------------------------------

void PriceListEditor::LoadPriceLines()
{
    BusyPointer busy;
    // The state is reset before the read. If the read fails, the grid is left empty and unloaded
    // with the save button off; edits not yet saved are dropped without a question.
    m_lineCount = 0;
    m_deleted = 0;
    m_loaded = false;
    m_shown.clear();
    FmlClearSheet(*m_grid);
    try {
        const db::Rows rows = ReadPriceListLines(db::conn(), m_party, m_family, openRequest().key, filter());
        if (rows.empty()) {
            // One blank row stays to show the grid; m_lineCount remains 0, so keyPress and
            // sheetStartEdit keep entries out of it.
            m_grid->setRows(1);
        } else {
            FmlWriteArrayToSheet(*m_grid, ToRecordArray(rows));
            m_lineCount = rows.size();
            // Remembers which products came from the database. A save deletes by this list, so a
            // product that someone else added after this load keeps its stored row.
            for (int r = 1; r <= m_lineCount; ++r) m_shown << m_grid->textRC(r, 1).trimmed();
            m_grid->setRows(m_lineCount);
        }
        m_grid->setActiveCell(1, 1);
        // Set after everything that can throw, and for an empty result too: otherwise the first
        // product picked into an empty list could not be saved.
        m_loaded = true;
    } catch (const std::exception& ex) {
        // The normal pointer has to be back before the message box waits for the user.
        busy.restore();
        msg::reportError(QStringLiteral("顯示資料錯誤"), ex, this);
    }
    refreshButtons();
}

// Puts the window into the unloaded state. Even if products are picked afterwards, the save button
// stays off until LoadPriceLines has succeeded again.
void PriceListEditor::ClearPriceLines()
{
    m_lineCount = 0;
    m_deleted = 0;
    m_loaded = false;
    m_shown.clear();
    // The cells are emptied; the rows stay until the next load.
    FmlClearSheet(*m_grid);
    refreshButtons();
}

void PriceListEditor::SavePriceLines()
{
    // The button's state is the test for permission to save, so a direct call of this public
    // method obeys the same rule as a click.
    if (!scmd確定->isEnabled()) return;
    // Closes an open cell editor first, so that the loop below reads the value just typed.
    m_grid->endEdit();
    const std::vector<int> cols = priceGridColumns();
    std::vector<PriceListLine> lines;
    for (int r = 1; r <= m_lineCount; ++r) {
        PriceListLine l;
        l.product = m_grid->textRC(r, 1).trimmed();
        // The prices are bound by position later, so priceGridColumns must give them in the order
        // of PriceColumns(family).
        for (int col : cols) l.prices.push_back(db::jetVal(m_grid->textRC(r, col)));
        l.date = m_grid->textRC(r, dateColumn()).trimmed();
        lines.push_back(l);
    }
    try {
        BusyPointer busy;
        ReplacePriceListLines(db::conn(), m_party, m_family, openRequest().key, filter(), lines, &m_shown);
    } catch (const std::exception& ex) {
        // The pointer object has ended with the try block. Counters and m_shown are untouched, so
        // the user can press save again with the same lines.
        msg::reportError(QStringLiteral("儲存錯誤"), ex, this);
        return;
    }
    // The saved products become the new starting point. Without this, a product picked and saved
    // now, then deleted from the grid, would be unknown to the next save and its row would remain.
    m_deleted = 0;
    m_shown.clear();
    for (const PriceListLine& l : lines) m_shown << l.product;
    refreshButtons();
    if (m_lineCount > 0) msg::info(QStringLiteral("資料儲存完畢!"), msg::kInfo, this);
}

// Prints what is stored, not what the grid shows: unsaved edits and the filters have no effect.
// The rows are read once here to test for an empty list and again by the report's constructor.
void PriceListEditor::PrintPriceList()
{
    try {
        BusyPointer busy;
        if (ReadPriceListReportRows(db::conn(), m_party, m_family, openRequest().key).empty()) {
            busy.restore();
            msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
            return;
        }
        // Must come before the report is made, because its constructor takes the company name into
        // the page heading.
        RefreshCompanyName(db::conn());
        std::unique_ptr<report::Layout> r = MakePriceListReport(m_family, m_party, openRequest().key);
        busy.restore();
        r->preview(this);
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("印表錯誤"), ex, this);
    }
}

// ---- lines ---------------------------------------------------------------------------------------

void PriceListEditor::PickProduct()
{
    m_grid->endEdit();
    LookupRequest listed;
    // Products picked but not yet saved are known to the grid alone. Excluding them here keeps one
    // product from getting two lines.
    for (int r = 1; r <= m_lineCount; ++r) listed.exclude << m_grid->textRC(r, 1).trimmed();
    // The lookup offers the family's products not yet in this party's list.
    listed.partyCode = openRequest().key;
    listed.partyKind = PartyKindText(m_party);
    listed.kind = UnitOfFamily(m_family);
    const auto chosen = RunLookup(QStringLiteral("frm紙品輔助視窗_牌價"), listed, this);
    if (!chosen) return;
    // The count and the grid grow first because fillPickedLine writes into the new last row. A
    // cancelled lookup has returned above and changes neither.
    ++m_lineCount;
    m_grid->setRows(m_lineCount);
    fillPickedLine(m_lineCount, *chosen);
    refreshButtons();
    PressEnter(m_grid);
}

void PriceListEditor::DeleteActiveLine()
{
    const int row = m_grid->activeRow();
    if (row < 1 || row > m_lineCount) return;
    m_grid->endEdit();
    // The count serves refreshButtons; which stored row to remove follows from m_shown, where the
    // product stays listed until the save.
    ++m_deleted;
    FmlDeleteRow(*m_grid, 0);
    --m_lineCount;
    if (m_lineCount > 0) {
        m_grid->setRows(m_lineCount);
        // After the last of 5 lines is deleted, active row 5 no longer exists and the cursor goes
        // to row 4. When no line is left, the row count is not changed.
        if (m_grid->activeRow() > m_lineCount) m_grid->setActiveCell(m_lineCount, m_grid->activeCol());
    }
    refreshButtons();
    m_grid->setFocus();
}

void PriceListEditor::FindProductLine(const QString& code)
{
    m_grid->setFocus();
    int found = 0;
    if (m_lineCount > 0 && m_grid->findText(code, 1, 1, m_lineCount, found)) {
        m_grid->setActiveCell(found, 1);
        return;
    }
    msg::warning(QStringLiteral("找不到紙品代號： ") + code, QStringLiteral("明細查詢"), this);
}

// Derives both buttons from the current state. A loaded list whose 3 lines were all deleted has
// m_lineCount 0 and m_deleted 3, and has to remain savable or the deletion could not be stored.
void PriceListEditor::refreshButtons()
{
    FmlEnableOnDataRow(m_lineCount, *m_grid, scmd刪除);
    // A save replaces the rows the filters select: only after they were loaded.
    scmd確定->setEnabled(m_loaded && (m_lineCount > 0 || m_deleted > 0));
}

// ---- category filter -----------------------------------------------------------------------------

void PriceListEditor::setCategoryName(const QString& name)
{
    // An unchanged name keeps the lines and their unsaved edits.
    if (lbl紙類->text() == name) return;
    lbl紙類->setText(name);
    ClearPriceLines();
}

void PriceListEditor::fillProductCells(int row, const LookupChoice& product)
{
    // The positions agree with ProductPickColumns counted from 0: grid column 3, the brand, takes
    // position 5 (廠牌). A change of that order has to be followed here.
    static const int picked[7] = {0, 2, 5, 3, 4, 8, 9};
    for (int col = 1; col <= 7; ++col) m_grid->setTextRC(row, col, product.text(picked[col - 1]));
}

void PriceListEditor::categoryEntered()
{
    const QString text = txt紙類代號->text().trimmed();
    // A text that resolves to no category becomes an empty choice: code and name go blank and the
    // reload runs without a category condition.
    const LookupChoice category = TakeTypedCategory(text, this).value_or(LookupChoice{});
    // The code goes in before the name. Its textChanged signal blanks the label, so the reverse
    // order would wipe the name just set.
    txt紙類代號->setText(category.code());
    setCategoryName(category.name());
    LoadPriceLines();
}

void PriceListEditor::categoryLookup()
{
    const auto category = RunLookup(QStringLiteral("frm紙類輔助視窗"), txt紙類代號->text().trimmed(), this);
    // A cancelled lookup leaves the code, the name and the loaded lines as they are.
    if (!category) return;
    txt紙類代號->setText(category->code());
    setCategoryName(category->name());
    LoadPriceLines();
}

// ---- grid keys and entries -----------------------------------------------------------------------

void PriceListEditor::keyPress(int& key)
{
    // With no lines the key is swallowed without a message, since there is no previous row to
    // complain about.
    if (m_lineCount == 0) {
        key = 0;
        return;
    }
    if (!FmlPrevRowHasData(*m_grid)) {
        key = 0;
        msg::warning(QStringLiteral("前一列資料尚未輸入!"), msg::kWarning, this);
    }
}

void PriceListEditor::keyDown(int& key)
{
    if (!FmlPrevRowHasData(*m_grid)) return;
    switch (key) {
    case Qt::Key_F9:
        key = 0;
        PickProduct();
        break;
    case Qt::Key_F2:
    case Qt::Key_F12:
        key = 0;
        break;
    // Delete empties a date cell of a data row. In other columns the key is swallowed and the cell
    // keeps its value.
    case Qt::Key_Delete: {
        key = 0;
        const int row = m_grid->activeRow();
        if (m_grid->activeCol() == dateColumn() && row >= 1 && row <= m_lineCount) m_grid->setTextRC(row, dateColumn(), {});
        break;
    }
    default: break;
    }
}

// An edit is not cancelled here; the answer goes back through `text`. An over-long price and an
// edit in any other column both reach the last branch, which puts the cell's present content back.
// The length test comes second in its condition, so it runs for price columns alone.
void PriceListEditor::endEdit(int row, int col, QString& text, bool& cancel)
{
    Q_UNUSED(cancel);
    const QString heading = m_grid->heading(col);
    if (heading == QStringLiteral("日期"))
        endDateEdit(row, col, text);
    else if (m_priceHeadings.contains(heading) && !RefuseOverLongPrice(heading, text, this))
        endPriceEdit(row, heading, text);
    else
        text = m_grid->textRC(row, col);
}

void PriceListEditor::endDateEdit(int row, int col, QString& text)
{
    bool refused = false;
    // An entry over 7 bytes is refused even if its first 7 form a valid date. The shortened text
    // still goes through the check below, so a second message can follow.
    if (LenBytes(text) > 7) {
        text = LeftBytes(text, 7);
        ShowTooLong(7, this);
        refused = true;
    }
    // Padding comes before the check, and an accepted date is kept in its padded form.
    ZeroPadString(text, 0);
    if (CheckRocDate(text) != 0) {
        msg::warning(QStringLiteral("日期輸入錯誤!"), msg::kError, this);
        refused = true;
    }
    // A refused date leaves the cell as it was.
    if (refused) text = m_grid->textRC(row, col);
}
