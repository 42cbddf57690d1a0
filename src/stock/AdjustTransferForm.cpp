/*
 * Builds the record, search and print pages of a stock document window whose lines each hold a
 * paper product, on top of DocumentForm. A column table given to setStockLineColumns drives the
 * grid: endEdit, keyDown and LookupProductForActiveCell find a cell's kind and limits in m_cols by
 * its column number. A product code, typed or picked, becomes a list of product fields that
 * fillProduct spreads over the row by the pairs in m_fill, after which LineEdited is told of the
 * change. Searching and printing read their boxes into a StockStatement, obtained from
 * SearchStatement and ListingStatement. The print page exists only after buildPrintPage has stored
 * its arguments, and its boxes must be built before they are read.
 */
#include "stock/AdjustTransferForm.h"
#include "common/core/Text.h"
#include "common/EditableCombo.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/SpacedCaption.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "report/Report.h"
#include "stock/StockLineProduct.h"
#include "stock/frm紙品撥入撥出.h"
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kAdjTransferProductLookup = QStringLiteral("frm紙品輔助視窗1");
const QString kAdjTransferTimeHeading = QStringLiteral("時間");
// Serves both as the length limit of the two code boxes on the print page and as the width to
// which ReadPrintRequest pads the upper code, so the two cannot drift apart.
constexpr int kAdjTransferCodeRange = 19;

// A typed number as the line keeps it: rounded by the format; "0" for no number, or, when the
// formatted text is kept, the formatted text and "" for an empty entry.
QString adjTransferNumberText(const QString& typed, const StockLineColumn& c)
{
    if (c.keepFormatted) return typed.trimmed().isEmpty() ? QString() : db::jetFormat(db::jetVal(typed), c.format);
    // The formatted text is read back as a number, so the format decides the rounding but its look
    // does not stay in the cell.
    return NumberToText(db::jetVal(db::jetFormat(db::jetVal(typed), c.format)));
}

QLabel* adjTransferCaption(const QString& text, QWidget* parent)
{
    auto* l = new SpacedCaption(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

AdjustTransferForm::AdjustTransferForm(const DocumentType& type, QWidget* parent) : DocumentForm(type, parent)
{
    setKeysBrowse(false);   // these windows bind no key to browsing
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    for (QAction* a : toolbar()->actions())
        if (a->objectName() == QLatin1String("print")) a->setToolTip(QStringLiteral("列印"));

    // ---- record page: header, transfer button, lines, line buttons
    auto* page = new QVBoxLayout(recordPage());
    // This row must stay the first item of the page layout and a QHBoxLayout: addTransferButton
    // finds it as item 0. The stretch behind the header pushes that button to the right edge.
    auto* top = new QHBoxLayout;
    auto* header = new QWidget(recordPage());
    header->setObjectName(QStringLiteral("header"));
    m_header = new QGridLayout(header);
    m_header->setContentsMargins(0, 0, 0, 0);
    m_header->setHorizontalSpacing(8);
    top->addWidget(header);
    top->addStretch();
    page->addLayout(top);

    auto* frame = new QFrame(recordPage());
    frame->setObjectName(QStringLiteral("SSFrame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* fl = new QVBoxLayout(frame);
    fl->setContentsMargins(2, 2, 2, 2);
    fl->addWidget(lineGrid());
    page->addWidget(frame, 1);

    auto* buttons = new QHBoxLayout;
    auto* remove = new QPushButton(QStringLiteral("明細刪除"), recordPage());
    remove->setObjectName(QStringLiteral("cmd刪除"));
    m_lookupButton = new QPushButton(QStringLiteral("輔助(F9)"), recordPage());
    m_lookupButton->setObjectName(QStringLiteral("cmd輔助"));
    // Without a focus policy a click leaves the keyboard focus where it was, and without
    // autoDefault Enter in a dialog does not press these buttons.
    for (QPushButton* b : {remove, m_lookupButton}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    page->addLayout(buttons);
    setDeleteLineButton(remove);
    QObject::connect(m_lookupButton, &QPushButton::clicked, this, [this] {
        lineGrid()->setFocus(Qt::OtherFocusReason);
        LookupProductForActiveCell();
    });

    SheetGrid* grid = lineGrid();
    // text and cancel are references into the grid's own call, so endEdit answers by changing
    // them. The same holds for key in the two connections below.
    QObject::connect(grid, &SheetGrid::sheetEndEdit, this,
                     [this](int row, int col, QString& text, bool& cancel) { endEdit(row, col, text, cancel); });
    QObject::connect(grid, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) { keyDown(key); });
    QObject::connect(grid, &SheetGrid::sheetKeyPress, this, [this](int& key) {
        key = LineKeyPress(lineGrid()->activeRow(), lineGrid()->activeCol(), key);
    });
}

void AdjustTransferForm::BuildQueryPageControls()
{
    // The date range under the condition.
    const QueryBoxes* dates = addQueryBoxes(1, 2, {.maxLength = 7, .oneRow = true});
    // The query boxes are counted from 1, the arrays from 0: box 1 becomes m_dates[0], the start
    // date, and box 2 becomes m_dates[1], the end date.
    for (int i = 0; i < 2; ++i) {
        m_dateCaption[i] = dates->caption(i + 1);
        m_dates[i] = dates->box(i + 1);
        InstallDateField(m_dates[i], 0);
    }
    InstallUpperCase(queryText());
}

// ---- set-up ----------------------------------------------------------------------------------------

void AdjustTransferForm::addHeaderRow(int row, int col, const QString& caption, QWidget* field)
{
    // Each header column takes two columns of the layout, caption then field: col 1 puts its
    // caption in 2 and its field in 3. Without a caption the even cell stays empty and the field
    // still lines up with those above it.
    if (!caption.isEmpty()) m_header->addWidget(adjTransferCaption(caption, recordPage()), row, col * 2);
    m_header->addWidget(field, row, col * 2 + 1);
}

void AdjustTransferForm::addTransferButton()
{
    auto* b = new QPushButton(QStringLiteral("紙品撥入撥出"), recordPage());
    b->setObjectName(QStringLiteral("scmd紙品撥入撥出"));
    b->setAutoDefault(false);
    // If the page layout does not have the expected shape, the button still exists as a child of
    // the record page but is placed in no layout.
    if (auto* page = qobject_cast<QVBoxLayout*>(recordPage()->layout()))
        if (auto* top = qobject_cast<QHBoxLayout*>(page->itemAt(0)->layout())) top->addWidget(b, 0, Qt::AlignTop);
    QObject::connect(b, &QPushButton::clicked, this, [] { ShowWarehouseTransferWindow(); });
}

void AdjustTransferForm::setStockLineColumns(const std::vector<StockLineColumn>& columns)
{
    // m_cols[col - 1] describes grid column col everywhere below, so this order must be the one
    // handed to setLineColumns. Call this before anything that relies on a heading or on a
    // column's kind.
    m_cols = columns;
    QList<QPair<QString, QString>> map;
    for (const StockLineColumn& c : columns) map.append({c.heading, c.column});
    setLineColumns(map);
    SheetGrid* g = lineGrid();
    // The warehouse lists leave the lookup button as it was.
    QStringList picks;
    // Collects the headings of all Pick columns first, because the loop below passes the complete
    // list along with the code column.
    for (const StockLineColumn& c : columns)
        if (c.kind == StockLineColumn::Pick) picks << c.heading;
    for (int i = 0; i < int(columns.size()); ++i) {
        const StockLineColumn& c = columns[size_t(i)];
        const int col = i + 1;
        g->setColWidthChars(col, c.widthChars);
        g->setColHidden(col, c.kind == StockLineColumn::Hidden);
        // Fixed, Pick and Hidden columns are locked against typing; Code and Number columns stay
        // open.
        g->setColLocked(col, c.kind == StockLineColumn::Fixed || c.kind == StockLineColumn::Pick ||
                                 c.kind == StockLineColumn::Hidden);
        g->setColUpperCase(col, c.kind == StockLineColumn::Code);
        // A product code typed into is amended, not replaced.
        g->setColTypingAmends(col, c.kind == StockLineColumn::Code);
        g->setColKeyFilter(col, c.kind == StockLineColumn::Number ? c.keyMode : 0);
        if (c.kind == StockLineColumn::Number) g->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        // On any row: the lookup itself does nothing below an empty row.
        if (c.kind == StockLineColumn::Code) g->setLookupButton(m_lookupButton, {c.heading}, picks, SheetGrid::LookupRows::Any);
    }
}

void AdjustTransferForm::setProductFill(const QList<QPair<int, int>>& fill, bool poundAsReam, const QList<int>& alsoCleared)
{
    // Each pair is (grid column, index into the product's fields). Field 7 is the unit, which
    // poundAsReam turns from 磅 into 令. alsoCleared lists the grid columns emptied together with
    // the code when Delete is pressed on it.
    m_fill = fill;
    m_poundAsReam = poundAsReam;
    m_codeClears = alsoCleared;
}

void AdjustTransferForm::setSearchColumns(const QList<int>& widths, const QList<int>& rightAligned)
{
    m_searchWidths = widths;
    m_rightAligned = rightAligned;
}

int AdjustTransferForm::columnOf(const QString& heading) const { return lineGrid()->colOf(heading); }

QString AdjustTransferForm::cell(int row, const QString& heading) const
{
    // Column 0 means that the grid has no such heading. Reading then gives an empty text and
    // setCell does nothing, so shared code may name a column that a given window lacks, as endEdit
    // does with the time.
    const int col = columnOf(heading);
    return col ? lineGrid()->textRC(row, col) : QString();
}

void AdjustTransferForm::setCell(int row, const QString& heading, const QString& text)
{
    if (const int col = columnOf(heading)) lineGrid()->setTextRC(row, col, text);
}

// ---- the line grid ---------------------------------------------------------------------------------

bool AdjustTransferForm::fetchProduct(const QString& text, QStringList& product)
{
    // Tries the text as a code first and opens the lookup window, started with the same text, when
    // that finds nothing. A database error is reported and then treated like an unknown code, so
    // the user can still choose. False means only that the lookup was left without a choice.
    product.clear();
    try {
        // The busy pointer ends with the try block, so the error message and the lookup window
        // appear with the normal one.
        BusyPointer busy;
        product = FetchStockLineProduct(db::conn(), text);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依紙品代號取得紙品資料錯誤"), e, this);
        product.clear();
    }
    if (!product.isEmpty()) return true;
    const auto chosen = RunLookup(kAdjTransferProductLookup, text, this);
    if (!chosen) return false;
    // These nine fields must stand in the same order as those of FetchStockLineProduct, since
    // fillProduct reads both lists by the same index.
    for (int i = 0; i <= 8; ++i) product << chosen->text(i);
    return true;
}

void AdjustTransferForm::fillProduct(int row, const QStringList& product)
{
    SheetGrid* g = lineGrid();
    for (const auto& [col, field] : std::as_const(m_fill)) {
        // A field beyond the end of the list empties its cell instead of leaving the previous
        // product's value there.
        QString value = field < product.size() ? product[field].trimmed() : QString();
        // A product priced by the pound is counted in reams.
        if (field == 7 && m_poundAsReam && value == QStringLiteral("磅")) value = QStringLiteral("令");
        g->setTextRC(row, col, value);
    }
}

void AdjustTransferForm::endEdit(int row, int col, QString& text, bool& cancel)
{
    if (col < 1 || col > int(m_cols.size())) return;
    const StockLineColumn& c = m_cols[size_t(col - 1)];
    switch (c.kind) {
    case StockLineColumn::Code: {
        // The limit counts bytes, not characters. A code that is too long is cut both in text and
        // in the open editor, and cancelling keeps the shortened code from being accepted before
        // the user has seen it.
        if (c.maxBytes > 0 && LenBytes(text) > c.maxBytes) {
            text = LeftBytes(text, c.maxBytes);
            if (QLineEdit* editor = lineGrid()->editor()) editor->setText(text);
            msg::warning(QStringLiteral("最多只可輸入%1個字元!").arg(c.maxBytes), msg::kInfo, this);
            cancel = true;
            break;
        }
        QStringList product;
        if (!fetchProduct(text, product)) {
            // No product chosen: the cell goes back to what it held, and no line is added.
            cancel = true;
            // Run from the event loop, after this handler has returned, so that the grid is not
            // made to drop its edit while it is still ending it. With the grid as context the call
            // lapses if the grid is destroyed first.
            QTimer::singleShot(0, lineGrid(), [grid = lineGrid()] { grid->cancelEdit(); });
            break;
        }
        fillProduct(row, product);
        // The cell takes the product's own code, field 0, whatever was typed to find it.
        text = product.value(0);
        break;
    }
    case StockLineColumn::Number: {
        // The length is measured on what was typed, before formatting, while the cut is made on
        // the formatted value. Unlike a code, a number that is too long is warned about but
        // accepted: cancel is left alone.
        const bool tooLong = c.maxBytes > 0 && LenBytes(text) > c.maxBytes;
        QString value = adjTransferNumberText(text, c);
        if (tooLong) {
            value = LeftBytes(value, c.maxBytes);
            msg::warning(QStringLiteral("最多只可輸入%1個字!").arg(c.maxBytes), msg::kInfo, this);
        }
        text = value;
        break;
    }
    case StockLineColumn::Fixed:
    case StockLineColumn::Pick:
        if (c.maxBytes > 0 && LenBytes(text) > c.maxBytes) {
            text = LeftBytes(text, c.maxBytes);
            msg::warning(QStringLiteral("最多只可輸入%1個字!").arg(c.maxBytes), msg::kInfo, this);
        }
        break;
    case StockLineColumn::Hidden: break;
    }
    // Whatever became of the code, the line counts a pound-priced product in reams.
    if (c.kind == StockLineColumn::Code && m_poundAsReam)
        for (const auto& [unitCol, field] : std::as_const(m_fill))
            if (field == 7 && lineGrid()->textRC(row, unitCol).trimmed() == QStringLiteral("磅")) lineGrid()->setTextRC(row, unitCol, QStringLiteral("令"));
    // A line keyed into a new document carries the time of its last edit, a cancelled one included.
    if (currentMode() != RecordMode::Edit) setCell(row, kAdjTransferTimeHeading, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    if (!cancel) LineEdited(row, col, text);
}

void AdjustTransferForm::keyDown(int& key)
{
    SheetGrid* g = lineGrid();
    const int row = g->activeRow(), col = g->activeCol();
    if (col < 1 || col > int(m_cols.size())) return;
    const StockLineColumn& c = m_cols[size_t(col - 1)];
    if (key == Qt::Key_F9) {
        // With no data in the row before, F9 is neither acted on nor consumed. Otherwise it is
        // consumed on every column, though only a code column opens the lookup.
        if (!FmlPrevRowHasData(*g)) return;
        key = 0;
        if (c.kind == StockLineColumn::Code) LookupProductForActiveCell();
        return;
    }
    // While a cell is being edited, Delete belongs to the editor and removes characters there.
    // Outside an edit it is consumed here even on a column that may not be cleared.
    if (key != Qt::Key_Delete || g->isEditing()) return;
    key = 0;
    if (c.kind == StockLineColumn::Code) {
        g->setTextRC(row, col, QString());
        for (int other : std::as_const(m_codeClears)) g->setTextRC(row, other, QString());
    } else if (c.deleteClears) {
        g->setTextRC(row, col, QString());
    } else {
        return;
    }
    // Column 0 with an empty text tells LineEdited that the row changed without a cell edit, as
    // the lookup below does too.
    LineEdited(row, 0, QString());
}

void AdjustTransferForm::LookupProductForActiveCell()
{
    SheetGrid* g = lineGrid();
    const int row = g->activeRow(), col = g->activeCol();
    if (row < 1 || col < 1 || col > int(m_cols.size()) || m_cols[size_t(col - 1)].kind != StockLineColumn::Code) return;
    if (!FmlPrevRowHasData(*g)) return;
    // The typed text must be read before cancelEdit drops it; it becomes the lookup's starting
    // text. If the lookup is then closed without a choice, the cell shows what it held before the
    // edit.
    const QString key = g->typedOrTextRC(row, col);
    g->cancelEdit();
    const auto chosen = RunLookup(kAdjTransferProductLookup, key, this);
    if (!chosen) {
        g->setFocus(Qt::OtherFocusReason);
        return;
    }
    QStringList product;
    for (int i = 0; i <= 8; ++i) product << chosen->text(i);
    fillProduct(row, product);
    // The code is written separately because m_fill need not contain the code column.
    g->setTextRC(row, col, product.value(0));
    // The cells were set from code and not by an edit, so the grid has to be told that the active
    // row now has content.
    g->noteActiveRowWritten();
    LineEdited(row, 0, QString());
    g->setFocus(Qt::OtherFocusReason);
    g->setActiveCell(row, col + 1);
}

// ---- search page -------------------------------------------------------------------------------------

void AdjustTransferForm::ApplyQueryOption(int index)
{
    // The base runs first so that the captions, dates and focus set here are the ones that remain.
    DocumentForm::ApplyQueryOption(index);
    m_dateCaption[0]->setText(QStringLiteral("起始日期:"));
    m_dateCaption[1]->setText(QStringLiteral("結束日期:"));
    // Of a seven-digit date the first five digits are year and month, so adding "01" gives the
    // first day of the month that lay 60 days back. The default range thus covers whole months.
    m_dates[0]->setText(RocDateDaysAgo60().left(5) + QStringLiteral("01"));
    m_dates[1]->setText(MonthEndRocDate());
    queryText()->setFocus(Qt::OtherFocusReason);
}

void AdjustTransferForm::BuildQuerySql()
{
    const StockStatement st = SearchStatement(queryOption(), queryCondition(), m_dates[0]->text().trimmed(),
                                              m_dates[1]->text().trimmed());
    // Statement and parameters come from the same StockStatement and must be replaced together, or
    // the placeholders would be filled with an earlier search's values.
    setQuerySql(st.sql);
    QueryParams = st.params;
    QueryColumnWidths = m_searchWidths;
    QueryRightAligned = m_rightAligned;
}

// ---- print page --------------------------------------------------------------------------------------

void AdjustTransferForm::buildPrintPage(const QString& dateCaption, bool warehouseFilter, bool rangeOptions)
{
    useOwnPrintPage();
    m_printPageArgs = PrintPageArgs{dateCaption, warehouseFilter, rangeOptions};
    // If the pages already stand, the controls are made now; otherwise the stored arguments wait
    // until the pages are built.
    if (pagesBuilt()) BuildPrintPageControls();
}

void AdjustTransferForm::BuildPrintPageControls()
{
    // Without stored arguments the page stays empty, so that a later buildPrintPage can still fill
    // it. Once filled it must not be built again: a widget that has a layout does not take a
    // second one.
    if (!m_printPageArgs) return;
    const auto [dateCaption, warehouseFilter, rangeOptions] = *m_printPageArgs;
    auto* outer = new QHBoxLayout(printPage());
    auto* box = new QGroupBox(QStringLiteral("條件設定"), printPage());
    box->setObjectName(QStringLiteral("frame條件設定"));
    auto* grid = new QGridLayout(box);
    int row = 0;
    if (rangeOptions) {
        static const char* const captions[] = {"列印單筆", "列印全部", "列印範圍"};
        auto* options = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            m_rangeOptions[i] = new QRadioButton(QString::fromUtf8(captions[i]), box);
            m_rangeOptions[i]->setObjectName(QStringLiteral("sopt條件設定(%1)").arg(i));
            QObject::connect(m_rangeOptions[i], &QRadioButton::clicked, this, [this, i] { chooseRangeOption(i); });
            options->addWidget(m_rangeOptions[i]);
            if (i == 0) {
                m_single = new QLabel(box);
                m_single->setObjectName(QStringLiteral("lbl列印單筆"));
                m_single->setAutoFillBackground(true);
                options->addWidget(m_single);
            }
        }
        options->addStretch();
        grid->addLayout(options, row++, 0, 1, 2);
    }
    // Boxes 0 and 1 are the dates from and to, 2 and 3 the product codes from and to, and 4 the
    // product name; EnterPrintMode and ReadPrintRequest rely on these numbers. All five are
    // created before the warehouse list, which is why the tab order has to be set by hand below.
    for (int i = 0; i < 5; ++i) {
        m_range[i] = new QLineEdit(box);
        m_range[i]->setObjectName(QStringLiteral("txt列印範圍(%1)").arg(i));
        InstallSelectAllOnFocus(m_range[i]);
    }
    for (int i : {0, 1}) {
        m_range[i]->setMaxLength(7);
        InstallDateField(m_range[i], 0);
    }
    for (int i : {2, 3}) {
        m_range[i]->setMaxLength(kAdjTransferCodeRange);
        InstallUpperCase(m_range[i]);
    }
    m_range[4]->setMaxLength(50);
    const auto pair = [box](QLineEdit* from, QLineEdit* to) {
        auto* l = new QHBoxLayout;
        l->addWidget(from);
        l->addWidget(new QLabel(QStringLiteral("～"), box));
        l->addWidget(to);
        l->addStretch();
        return l;
    };
    for (int i : {0, 1}) m_range[i]->setFixedWidth(110);
    for (int i : {2, 3}) m_range[i]->setFixedWidth(220);
    m_range[4]->setMinimumWidth(460);
    grid->addWidget(adjTransferCaption(dateCaption, box), row, 0);
    grid->addLayout(pair(m_range[0], m_range[1]), row++, 1);
    if (warehouseFilter) {
        m_printWarehouse = new QComboBox(box);
        m_printWarehouse->setObjectName(QStringLiteral("cbo倉別列印"));
        MakeComboEditable(m_printWarehouse);
        // A typed warehouse is used as it stands and is not added to the list on Enter.
        m_printWarehouse->setInsertPolicy(QComboBox::NoInsert);
        m_printWarehouse->setFixedWidth(160);
        grid->addWidget(adjTransferCaption(QStringLiteral("倉　　別:"), box), row, 0);
        grid->addWidget(m_printWarehouse, row++, 1, Qt::AlignLeft);
        // Tab reads the boxes top to bottom: the warehouse between the dates and the codes.
        setTabOrder(m_range[1], m_printWarehouse);
        setTabOrder(m_printWarehouse, m_range[2]);
    }
    grid->addWidget(adjTransferCaption(QStringLiteral("紙品代號:"), box), row, 0);
    grid->addLayout(pair(m_range[2], m_range[3]), row++, 1);
    grid->addWidget(adjTransferCaption(QStringLiteral("紙品名稱:"), box), row, 0);
    grid->addWidget(m_range[4], row++, 1);
    grid->setRowStretch(row, 1);
    outer->addWidget(box);

    auto* buttons = new QVBoxLayout;
    static const std::pair<const char*, const char*> kButtons[] = {
        {"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "回前畫面"}};
    for (const auto& [name, caption] : kButtons) {
        auto* b = new QPushButton(QString::fromUtf8(caption), printPage());
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        const QString n = QString::fromUtf8(name);
        // While a listing is made, what is pressed meanwhile prints or closes nothing.
        QObject::connect(b, &QPushButton::clicked, this, [this, n] {
            // Going back takes no OperationGuard, since it starts no listing.
            if (n == QStringLiteral("ssc回前畫面_列印")) {
                ReturnToPreviousMode();
                return;
            }
            OperationGuard guard(this);
            PrintRecords(n == QStringLiteral("ssc預覽列印"));
        });
    }
    buttons->addStretch();
    outer->addLayout(buttons);
    outer->addStretch();
}

void AdjustTransferForm::chooseRangeOption(int option)
{
    // Marks the chosen option in blue and greys the others; the single record's key turns red only
    // with option 0. All three buttons are used without a test, so the page must have been built
    // with rangeOptions.
    for (int i = 0; i < 3; ++i)
        SetForeColor(m_rangeOptions[i], i == option ? QColor(0, 0, 255) : QColor(128, 128, 128));
    if (m_single) SetForeColor(m_single, option == 0 ? QColor(255, 0, 0) : QColor(128, 128, 128));
    if (option == 2) m_range[0]->setFocus(Qt::OtherFocusReason);
}

void AdjustTransferForm::EnterPrintMode()
{
    // The range boxes are used without a null test from here on, so the pages have to exist first.
    buildPages();
    setCurrentMode(RecordMode::Print);
    ShowModePage(RecordMode::Print);
    SetRecordKeysEnabled(false);
    for (QLineEdit* b : m_range) UnlockControl(*b);
    if (m_single) m_single->setText(currentKey());
    if (m_printWarehouse) {
        UnlockControl(*m_printWarehouse);
        m_printWarehouse->clear();
        // If the names cannot be read, the error is reported and the page still opens with an
        // empty list, into which a warehouse can be typed.
        try {
            BusyPointer busy;
            m_printWarehouse->addItems(StockWarehouseNames(db::conn()));
        } catch (const std::exception& e) {
            msg::reportError(QStringLiteral("依類別取得片語資料錯誤"), e, this);
        }
        // Adding entries to an empty combo box selects the first one. Without clearing index and
        // text, that warehouse would be passed on as a filter nobody chose.
        m_printWarehouse->setCurrentIndex(-1);
        m_printWarehouse->clearEditText();
    }
    m_range[0]->setText(TodayRocDate().left(5) + QStringLiteral("01"));
    m_range[1]->setText(MonthEndRocDate());
    m_range[2]->clear();
    // In character order "z" follows the digits and capital letters, so an empty start and an end
    // made of 19 of them span the codes from first to last.
    m_range[3]->setText(QString(kAdjTransferCodeRange, QLatin1Char('z')));
    m_range[4]->clear();
    m_range[0]->setFocus(Qt::OtherFocusReason);
}

PrintRequest AdjustTransferForm::ReadPrintRequest()
{
    buildPages();
    PrintRequest r;
    r.rptDateFrom = m_range[0]->text().trimmed();
    r.rptDateTo = m_range[1]->text().trimmed();
    // An empty end date becomes the highest seven-digit text, leaving the range open at the end.
    // An empty start needs no such step, as an empty text sorts before any date.
    if (r.rptDateTo.isEmpty()) r.rptDateTo = QStringLiteral("9999999");
    r.rptFrom = m_range[2]->text().trimmed();
    // A typed start of a code covers every longer code that begins with it.
    const QString to = m_range[3]->text();
    // "AB1" has 3 characters and gets 16 times "z", so "AB1" and "AB1205" both fall within the
    // range. An emptied box becomes 19 times "z", which is no upper limit.
    r.rptTo = to + QString(std::max(0, kAdjTransferCodeRange - int(to.size())), QLatin1Char('z'));
    r.rptFilter1 = m_range[4]->text().trimmed();
    // A page built without the warehouse list passes an empty filter.
    r.rptFilter2 = m_printWarehouse ? m_printWarehouse->currentText().trimmed() : QString();
    return r;
}

void AdjustTransferForm::PrintRecords(bool preview)
{
    buildPages();
    // A date that fails the check ends the call before anything is read from the database.
    for (int i : {0, 1})
        if (!CheckDateBox(m_range[i], QStringLiteral("「日期」日期輸入錯誤!"), this)) return;
    try {
        const PrintRequest request = ReadPrintRequest();
        {
            BusyPointer busy;
            const StockStatement st = ListingStatement(request);
            db::Connection& c = db::conn();
            // Wrapping the listing and asking for one row tells whether there is anything to print
            // without fetching all of it. The listing's SQL must therefore be valid as a subquery,
            // for example without a closing semicolon.
            if (c.query(QStringLiteral("SELECT * FROM (%1) q LIMIT 1").arg(st.sql), st.params).empty()) {
                // The busy pointer would otherwise last until the end of the block and lie over
                // the message box.
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        // Created only once the listing is known to have rows, and after the company name has been
        // read again. A null layout ends the call without a message.
        std::unique_ptr<report::Layout> layout = CreateReport(request);
        if (!layout) return;
        if (preview) layout->preview(this);
        else layout->print(this);
    } catch (const std::exception& e) {
        // Failures of the query, of creating the layout and of previewing or printing all end here
        // as one message, so no exception leaves the button's handler.
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
