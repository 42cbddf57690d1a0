/*
 * Builds a filter form over a locked result sheet. A query gathers the boxes into one
 * StockQueryFilter, recounts the stock of the products it covers, then reads the rows into the
 * sheet; brand and stock sign join the filter from the option dialog through m_brand and m_sign.
 * The printed listing starts from the same filter but has its own statement. m_rowCount ties the
 * parts together: it decides whether printing is enabled and which rows the reams-and-sheets panel
 * accepts.
 */
#include "stock/frm庫存查詢作業.h"
#include "common/DatePanel.h"
#include "common/FirstActivation.h"
#include "common/ModalChild.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/SheetGrid.h"
#include "common/SpacedCaption.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "master/Phrases.h"
#include "stock/frm庫存查詢作業_選.h"
#include "stock/rpt紙品庫存明細表.h"
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The order gives the sheet's column numbers, counted from 1: 庫存 is 7 and 單位 is 8, the two
// showReamsAndSheets reads. A heading added or moved here also shifts the widths, the
// right-aligned columns and those two reads.
const QStringList& stockQueryHeadings()
{
    static const QStringList h{QStringLiteral("紙品代號"), QStringLiteral("紙品名稱"), QStringLiteral("基重"),
                               QStringLiteral("長"),       QStringLiteral("寬"),       QStringLiteral("令重"),
                               QStringLiteral("庫存"),     QStringLiteral("單位"),     QStringLiteral("廠牌"),
                               QStringLiteral("倉別"),     QStringLiteral("倉別庫存"), QStringLiteral("批號")};
    return h;
}

QLabel* stockQueryCaption(const QString& text, QWidget* parent)
{
    auto* l = new SpacedCaption(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

frm庫存查詢作業::frm庫存查詢作業(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The lists and the requested product code are filled in on first activation, so a request set
    // after construction still counts.
    new FirstActivation(this, [this] { firstActivation(); });
    // Closing destroys the window, so code that runs a nested dialog must check that the window
    // still exists before touching members.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frm庫存查詢作業"));
    setWindowTitle(QStringLiteral("庫存查詢作業"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    static const std::pair<const char*, const char*> kKeys[] = {{"選項", "選項"}, {"print", "列印"}, {"exit", "離開"}};
    for (const auto& [key, caption] : kKeys) {
        QAction* a = m_toolbar->addAction(QString::fromUtf8(caption));
        // The key doubles as object name: QueryStock and the end of this constructor find the
        // print action by the name "print".
        a->setObjectName(QString::fromUtf8(key));
        if (QWidget* w = m_toolbar->widgetForAction(a)) w->setObjectName(QString::fromUtf8(key));
        // The lambda outlives the loop and, before C++20, cannot capture a structured binding, so
        // it takes this string by value.
        const QString k = QString::fromUtf8(key);
        connect(a, &QAction::triggered, this, [this, k] {
            // The toolbar stays off while an action runs, so a second press cannot start another
            // one inside it. The exit branch leaves it off because the window is going away.
            m_toolbar->setEnabled(false);
            if (k == QLatin1String("exit")) {
                close();
                return;
            }
            // Printing and the option dialog run their own event loops, in which this window may
            // be closed and deleted. standing() is asked before m_toolbar is used again; without
            // it the pointer could be dangling.
            const CallerGuard self(this);
            if (k == QLatin1String("print")) PrintStockListing();
            else ChooseOptions();
            if (self.standing()) m_toolbar->setEnabled(true);
        });
    }
    outer->addWidget(m_toolbar);

    auto* filters = new QWidget(this);
    auto* fg = new QGridLayout(filters);
    fg->setContentsMargins(8, 4, 8, 4);
    // Each box made here sends its keys through this window's eventFilter, which is what lets
    // Enter move to the next field.
    const auto box = [this](const char* name, int limit) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(name));
        e->setMaxLength(limit);
        InstallSelectAllOnFocus(e);
        e->installEventFilter(this);
        return e;
    };
    m_code = box("txt紙品代號", 19);
    m_name = box("txt紙品名稱", 16);
    m_length = box("txt長", 10);
    m_width = box("txt寬", 10);
    for (QLineEdit* e : {m_length, m_width}) {
        InstallKeyFilter(e, 3);
        e->setMaximumWidth(90);
    }
    m_category = box("txt紙類", 20);
    m_basisWeight = new QComboBox(this);
    m_basisWeight->setObjectName(QStringLiteral("cbo基重"));
    m_warehouse = new QComboBox(this);
    m_warehouse->setObjectName(QStringLiteral("cbo倉別"));
    for (QComboBox* cb : {m_basisWeight, m_warehouse}) {
        cb->setMinimumWidth(110);
        cb->installEventFilter(this);
    }
    auto* categoryButton = new QPushButton(QStringLiteral("..."), this);
    categoryButton->setObjectName(QStringLiteral("scmd紙類"));
    categoryButton->setMaximumWidth(32);
    categoryButton->setAutoDefault(false);
    connect(categoryButton, &QPushButton::clicked, this, [this] { lookupCategory(); });

    auto* size = new QHBoxLayout;
    size->addWidget(m_length);
    size->addWidget(new QLabel(QStringLiteral("＊"), this));
    size->addWidget(m_width);
    size->addStretch();
    auto* category = new QHBoxLayout;
    category->addWidget(m_category);
    category->addWidget(categoryButton);

    fg->addWidget(stockQueryCaption(QStringLiteral("紙品代號:"), this), 0, 0);
    fg->addWidget(m_code, 0, 1);
    fg->addWidget(stockQueryCaption(QStringLiteral("紙品名稱:"), this), 0, 2);
    fg->addWidget(m_name, 0, 3);
    fg->addWidget(stockQueryCaption(QStringLiteral("長度寬度:"), this), 1, 0);
    fg->addLayout(size, 1, 1);
    fg->addWidget(stockQueryCaption(QStringLiteral("基        重:"), this), 1, 2);
    fg->addWidget(m_basisWeight, 1, 3);
    fg->addWidget(stockQueryCaption(QStringLiteral("類別:"), this), 2, 0);
    fg->addLayout(category, 2, 1);
    fg->addWidget(stockQueryCaption(QStringLiteral("倉別:"), this), 2, 2);
    fg->addWidget(m_warehouse, 2, 3);

    auto* options = new QPushButton(QStringLiteral("選..."), this);
    options->setObjectName(QStringLiteral("scmd選"));
    auto* show = new QPushButton(QStringLiteral("確 定"), this);
    show->setObjectName(QStringLiteral("scmd顯示資料"));
    for (QPushButton* b : {options, show}) b->setAutoDefault(false);
    // Enter on a focused button moves on as well and presses nothing.
    for (QPushButton* b : {categoryButton, options, show}) b->installEventFilter(this);
    connect(options, &QPushButton::clicked, this, [this] { ChooseOptions(); });
    connect(show, &QPushButton::clicked, this, [this] { QueryStock(); });
    fg->addWidget(options, 0, 4);
    fg->addWidget(show, 2, 4);
    // Tab reads the filters row by row, the category's lookup beside its box, then the two buttons.
    QWidget* const order[] = {m_code, m_name, m_length, m_width, m_basisWeight, m_category, categoryButton, m_warehouse, options, show};
    // setTabOrder links two neighbours, so the ten widgets take nine calls, from m_code and m_name
    // to options and show. Enter follows the same chain, since eventFilter calls focusNextChild.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    m_priceBox = new QFrame(this);
    m_priceBox->setObjectName(QStringLiteral("pic價格視窗"));
    m_priceBox->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QHBoxLayout(m_priceBox);
    pl->addWidget(new QLabel(QStringLiteral("庫存:"), m_priceBox));
    m_quantity = new QLabel(m_priceBox);
    m_quantity->setObjectName(QStringLiteral("lbl數量"));
    m_quantity->setMinimumWidth(140);
    pl->addWidget(m_quantity);
    // Hidden until a row counted in 令 is selected; showReamsAndSheets decides.
    m_priceBox->hide();
    fg->addWidget(m_priceBox, 1, 4, Qt::AlignLeft);
    fg->setColumnStretch(1, 1);
    fg->setColumnStretch(3, 1);
    outer->addWidget(filters);

    m_grid = new SheetGrid(stockQueryHeadings(), 1, this);
    m_grid->setObjectName(QStringLiteral("fml明細"));
    FmlSetupSheetRows(SheetGrid::kDefaultRowTwips, *m_grid);
    // One width per heading, taken as kWidths[col - 1]: column 1 gets 21 and column 7 (庫存) gets 9.
    // The array must keep twelve entries, as the loop below reads that many.
    static const double kWidths[] = {21, 20, 6, 6, 6, 6, 9, 5, 7, 9, 9, 10};   // codes of 19 characters whole
    for (int col = 1; col <= 12; ++col) {
        m_grid->setColLocked(col, true);
        m_grid->setColWidthChars(col, kWidths[col - 1]);
    }
    // The figures are right-aligned: 基重, 長, 寬, 令重, 庫存 and 倉別庫存.
    for (int col : {3, 4, 5, 6, 7, 11}) m_grid->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setLineProtocol(true);
    // The key comes by reference, so writing 0 hands the sheet nothing in place of F2 or Delete.
    // Together with the locked columns this keeps the result from being edited.
    connect(m_grid, &SheetGrid::sheetKeyDown, this, [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2 || key == Qt::Key_Delete) key = 0;
    });
    // Enter (13) is the one character let through; typing anything else has no effect on the
    // sheet.
    connect(m_grid, &SheetGrid::sheetKeyPress, this, [](int& key) {
        if (key != 13) key = 0;
    });
    connect(m_grid, &SheetGrid::sheetSelChange, this, [this](int row, int) { showReamsAndSheets(row); });
    outer->addWidget(m_grid, 1);

    auto* status = new QFrame(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    auto* sl = new QHBoxLayout(status);
    sl->setContentsMargins(4, 2, 4, 2);
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(status);
        m_panels[i]->setObjectName(QStringLiteral("StatusBar1.Panel%1").arg(i + 1));
        m_panels[i]->setMinimumWidth(80);
        // The third panel alone gets a stretch factor and takes the spare width; the first two
        // keep to their own size.
        sl->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
    m_panels[0]->setText(QStringLiteral("總筆數"));
    m_panels[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    KeepShowingToday(m_panels[2]);
    outer->addWidget(status);

    // There is nothing to print yet. QueryStock turns the action on once a query has found rows.
    for (QAction* a : m_toolbar->actions())
        if (a->objectName() == QLatin1String("print")) a->setEnabled(false);
    resize(980, 600);
}

// Serves the filter boxes, the two combos and the three buttons that installed it. Returning true
// swallows the key, so the focused widget doesn't handle it as well. Both the main Enter key and
// the keypad's are covered.
bool frm庫存查詢作業::eventFilter(QObject* watched, QEvent* e)
{
    // Enter moves on as Tab does.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// The window is disabled while the lists load, so input can't reach half-filled filters. A
// requested code is put into its box but no query is run; the clerk still presses 確 定.
void frm庫存查詢作業::firstActivation()
{
    setEnabled(false);
    CenterForm(this);
    m_quantity->clear();
    loadFilterLists();
    if (!openRequest().key.isEmpty()) m_code->setText(openRequest().key);
    setEnabled(true);
}

// Fills the warehouse list first, then the basis weights. If reading the first fails, the second
// is not tried, and the window stays usable with its text boxes.
void frm庫存查詢作業::loadFilterLists()
{
    WaitCursor wait;
    try {
        db::Connection& c = db::conn();
        const auto fill = [&](QComboBox* cb, const QString& category) {
            cb->clear();
            // The phrases only; nothing is chosen until the clerk picks one.
            cb->addItems(PhraseTexts(c, category));
            // Qt selects the first item when items are added to an empty combo; without this reset
            // the query would be narrowed by a value nobody chose.
            cb->setCurrentIndex(-1);
        };
        fill(m_warehouse, QStringLiteral("03-倉別"));
        fill(m_basisWeight, QStringLiteral("16-基重"));
    } catch (const std::exception& e) {
        // The normal pointer comes back before the message box opens, or the clerk would answer it
        // under the wait pointer.
        wait.restore();
        msg::reportError(QStringLiteral("取得所有片語資料錯誤"), e, this);
    }
}

// Takes a snapshot of the filters as they stand now, with outer spaces removed. A combo with
// nothing chosen gives empty text. Brand and sign have no box here and come from the values the
// option dialog last stored.
StockQueryFilter frm庫存查詢作業::currentFilter() const
{
    StockQueryFilter f;
    f.code = m_code->text().trimmed();
    f.name = m_name->text().trimmed();
    f.length = m_length->text().trimmed();
    f.width = m_width->text().trimmed();
    f.basisWeight = m_basisWeight->currentText().trimmed();
    f.category = m_category->text().trimmed();
    f.warehouse = m_warehouse->currentText().trimmed();
    f.brand = m_brand.trimmed();
    f.sign = m_sign;
    return f;
}

// Clears the old result, recounts, reads, then updates the print action and the panel. The recount
// must come before the read, or the sheet would show the stock from before it. The window is
// disabled throughout so that a second query can't start in the middle.
void frm庫存查詢作業::QueryStock()
{
    setEnabled(false);
    m_quantity->clear();
    m_priceBox->hide();
    // Set to zero before the sheet is cleared, so a selection change during the clearing finds no
    // valid row and keeps the panel hidden.
    m_rowCount = 0;
    m_grid->clearLines();
    m_grid->setRows(1);
    const StockQueryFilter f = currentFilter();
    // Stays without a value when the recount throws, which differs from a recount that returned an
    // empty list. The failure is reported and the read still goes ahead, with the statement told
    // that there is no recount.
    std::optional<QStringList> recounted;
    try {
        BusyPointer busy;
        recounted = RecountStockQueryProducts(db::conn(), f);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("處理資料錯誤"), e, this);
    }
    bool read = false;
    try {
        BusyPointer busy;
        const StockStatement st = StockQueryStatement(f, recounted);
        const db::Rows rows = db::conn().query(st.sql, st.params);
        m_rowCount = rows.size();
        if (!rows.empty()) {
            m_grid->setRows(rows.size());
            // Events are off while the rows are written, so the selection and key handlers don't
            // run against a partly filled sheet. The rows are made first because the array needs
            // room.
            m_grid->setEventsEnabled(false);
            FmlWriteArrayToSheet(*m_grid, ToRecordArray(rows));
            m_grid->setEventsEnabled(true);
            m_grid->setLineCount(rows.size());
        }
        m_panels[1]->setText(QString::number(m_rowCount));
        read = true;
    } catch (const std::exception& e) {
        // The throw may have skipped the line that turns events back on, so it is repeated here.
        // The window is enabled before the message box opens over it.
        m_grid->setEventsEnabled(true);
        setEnabled(true);
        msg::reportError(QStringLiteral("取得紙品庫存資料錯誤"), e, this);
    }
    // After a completed read the print action follows the row count: off for 0 rows, on for 1 or
    // more.
    if (read)
        for (QAction* a : m_toolbar->actions())
            if (a->objectName() == QLatin1String("print")) a->setEnabled(m_rowCount != 0);
    setEnabled(true);
    m_grid->setActiveCell(1, 1);
    // Called directly as well, so the panel is right even if cell (1, 1) was already active and no
    // change is signalled. With no rows, 1 > 0 holds and the panel stays hidden.
    showReamsAndSheets(1);
}

// Rows count from 1 to m_rowCount: with 5 rows read, row 6 hides the panel. This also covers the
// blank row left by an empty result.
void frm庫存查詢作業::showReamsAndSheets(int row)
{
    if (row < 1 || row > m_rowCount) {
        m_priceBox->hide();
        return;
    }
    // The split into reams and sheets is shown for stock counted in 令; for other units the label
    // is set but its frame stays hidden.
    m_priceBox->setVisible(m_grid->textRC(row, 8).trimmed() == QStringLiteral("令"));
    m_quantity->setText(StockReamsSheetsCaption(m_grid->numberRC(row, 7)));
}

// The text already typed goes along to the lookup. The chosen name, not its code, lands in the
// box, since the filter takes the box's text as the category. Without a choice, box and focus stay
// as they were.
void frm庫存查詢作業::lookupCategory()
{
    if (const auto chosen = RunLookup(QStringLiteral("frm紙類輔助視窗"), m_category->text().trimmed(), this)) {
        m_category->setText(chosen->name());
        m_category->setFocus(Qt::OtherFocusReason);
    }
}

// The dialog stores brand and sign in this window before it is accepted, so the query started here
// already uses them. A cancelled dialog runs no query and leaves the sheet alone.
void frm庫存查詢作業::ChooseOptions()
{
    ModalChild dialog(new frm庫存查詢作業_選(this, this));
    if (dialog.exec() == QDialog::Accepted) QueryStock();
}

void frm庫存查詢作業::PrintStockListing()
{
    try {
        // The filter is read afresh, so the listing follows the boxes as they stand now, even if
        // they changed since the last query.
        const StockQueryFilter f = currentFilter();
        {
            BusyPointer busy;
            const StockStatement st = StockListingStatement(f);
            db::Connection& c = db::conn();
            // Asks for a single row, enough to tell whether there is anything to print without
            // fetching the whole listing. The alias q is needed because some databases refuse a
            // derived table without a name.
            if (c.query(QStringLiteral("SELECT * FROM (%1) q LIMIT 1").arg(st.sql), st.params).empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            // The company name is refreshed before the report object is built. The busy pointer
            // ends with this block, so the preview opens with the normal one.
            RefreshCompanyName(c);
        }
        rpt紙品庫存明細表 report(StockListingRequest(f));
        report.preview(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
