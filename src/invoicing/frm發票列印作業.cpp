/*
 * Runs the window in which invoices are entered, taken over from other documents, searched,
 * printed and deleted, on top of the general DocumentForm. The page's boxes and line grid are
 * copied into the model by ReadDocument and back by ShowDocument; SaveRecord checks that model and
 * passes it to SaveInvoice. Two members steer much of the behaviour: m_editable, which is off for
 * a printed invoice and blocks changes to header and lines, and m_proposed, the number offered for
 * a new invoice. Customer, product, billing month, delivery note and register all feed the same
 * grid, after which ComputeInvoiceTotals renews the three sums. Printing marks the invoices as
 * printed and locks the page.
 */
#include "invoicing/frm發票列印作業.h"
#include "common/PageFields.h"
#include "common/ModalChild.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/NumberSearch.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "invoicing/InvoiceLists.h"
#include "invoicing/InvoiceNumbers.h"
#include "invoicing/InvoicePrinting.h"
#include "invoicing/InvoiceSources.h"
#include "invoicing/UniformInvoice.h"
#include "invoicing/rpt未銷帳明細表.h"
#include "invoicing/rpt發票列印作業_xp.h"
#include "invoicing/frm發票列印作業_邊界設定.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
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
#include <QRegularExpression>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The order matters: applyTaxMode and AddDefaults select 應稅 as index 0 and 零稅率 as index 1.
const QStringList kTaxKinds{QStringLiteral("應稅"), QStringLiteral("零稅率"), QStringLiteral("免稅")};
const QStringList kVoidFlags{QStringLiteral("N"), QStringLiteral("Y")};

// Accepts "12", "12.", ".5" and "-3"; refuses an empty text, "1,000" and "1e3". gridEndEdit leaves
// what is refused here unformatted.
bool isNumberText(const QString& t)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return number.match(t.trimmed()).hasMatch();
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(Utf8(name));
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QLabel* caption(QWidget* parent, const char* text) { return new QLabel(Utf8(text), parent); }

// An invoice started from a delivery note takes the note's first four lines.
constexpr int kDeliveryNoteInvoiceLines = 4;

void warnLimit(QWidget* parent, int bytes)
{
    msg::warning(QStringLiteral("最多只可輸入%1個字!").arg(bytes), msg::kInfo, parent);
}

} // namespace

// The record page must be built before the grid is set up, because setUpGrid connects the delete
// and lookup buttons that buildRecordPage creates.
frm發票列印作業::frm發票列印作業() : DocumentForm(UniformInvoiceType())
{
    setObjectName(QStringLiteral("frm發票列印作業"));
    setFailedStepSaysEnd(true);
    setViewTakesBlankKey(true);
    setWindowTitle(QStringLiteral("電子發票作業"));
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    buildRecordPage();
    setUpGrid();
    buildToolbarExtras();

    // The order of these five calls gives the option indexes 0 to 4 on which ApplyQueryOption and
    // BuildQuerySql depend.
    addQueryOption(QStringLiteral("發票號碼"), "", 10, QStringLiteral("發票號碼:"));
    addQueryOption(QStringLiteral("客戶名稱"), "", 20, QStringLiteral("客戶名稱:"));
    addQueryOption(QStringLiteral("發票月份"), "", 7, QStringLiteral("發票月份:"));
    addQueryListOption(QStringLiteral("課  稅  別"), "", QStringLiteral("課  稅  別:"));
    addQueryListOption(QStringLiteral("作　　廢"), "", QStringLiteral("作        廢:"));
    setOptionClickFocus(OptionFocus::None);   // only the invoice month takes the cursor (ApplyQueryOption)
    setQueryFrameName(QStringLiteral("span查詢條件"));
    buildQueryExtras();

    // The print page offers the shown invoice or a range of numbers.
    reportDialog()->optionButton(ReportDialog::All)->hide();
    reportDialog()->chooseOption(ReportDialog::Single);
    // Wide enough for every key of the toolbar, 設定 and 未銷表 among them.
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    resize(std::max(820, toolbar()->sizeHint().width() + margins.left() + margins.right()), 600);
}

// ---- building ------------------------------------------------------------------------------------

void frm發票列印作業::buildRecordPage()
{
    QWidget* page = recordPage();
    auto* grid = new QGridLayout;
    m_number = lineEdit(page, "txt發票號碼", 10);
    m_customer = lineEdit(page, "txt客戶代號", 10);
    m_customerButton = MakeLookupButton(page, QStringLiteral("scmd客戶代號"));
    m_customerButton->setFixedWidth(28);
    m_customerName = new QLabel(page);
    m_customerName->setObjectName(QStringLiteral("lbl客戶簡稱"));
    m_customerName->setMinimumWidth(140);
    m_date = lineEdit(page, "txt建檔日期", 10);
    m_time = new QLabel(page);
    m_time->setObjectName(QStringLiteral("lbl建檔時間"));
    m_period = lineEdit(page, "txt發票月份", 7);
    m_taxKind = new QComboBox(page);
    m_taxKind->setObjectName(QStringLiteral("cbo課稅別"));
    m_taxIncluded = new QCheckBox(QStringLiteral("內稅"), page);
    m_taxIncluded->setObjectName(QStringLiteral("chk內稅"));
    m_void = new QComboBox(page);
    m_void->setObjectName(QStringLiteral("cbo作廢"));
    // The boxes are named from 1 while the array counts from 0. The temporary UTF-8 text lives
    // until the call has ended, so the pointer passed stays valid.
    for (int i = 0; i < 3; ++i) m_remark[i] = lineEdit(page, QStringLiteral("txt備註%1").arg(i + 1).toUtf8().constData(), 50);
    m_paid = new QCheckBox(QStringLiteral("銷帳"), page);
    m_paid->setObjectName(QStringLiteral("chk銷帳"));
    m_paidOn = lineEdit(page, "txt銷帳日期", 7);
    m_billingMonth = lineEdit(page, "txt請款年月", 5);
    m_billingButton = new QPushButton(QStringLiteral("確定"), page);
    m_billingButton->setObjectName(QStringLiteral("scmd確定請款年月"));
    // Hidden, yet registered as a header field below, so the delivery note an invoice was started
    // from is stored with it.
    m_deliveryNote = lineEdit(page, "txt送貨單號", 10);
    m_deliveryNote->hide();
    m_kind = lineEdit(page, "txt單別", 10);
    m_kind->hide();
    m_net = new QLabel(page);
    m_net->setObjectName(QStringLiteral("lbl合計"));
    m_tax = new QLabel(page);
    m_tax->setObjectName(QStringLiteral("lbl稅額"));
    m_total = new QLabel(page);
    m_total->setObjectName(QStringLiteral("lbl總計"));
    for (QLabel* l : {m_net, m_tax, m_total}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(110);
        l->setMinimumHeight(m_billingMonth->sizeHint().height());   // as tall as the boxes above
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    auto* customerRow = new QHBoxLayout;
    customerRow->addWidget(m_customer);
    customerRow->addWidget(m_customerButton);
    customerRow->addWidget(m_customerName, 1);
    auto* taxRow = new QHBoxLayout;
    taxRow->addWidget(m_taxKind);
    taxRow->addWidget(m_taxIncluded);
    taxRow->addStretch();
    auto* paidRow = new QHBoxLayout;
    paidRow->addWidget(m_paid);
    paidRow->addWidget(m_paidOn);
    paidRow->addStretch();
    auto* billingRow = new QHBoxLayout;
    billingRow->addWidget(m_billingMonth);
    billingRow->addWidget(m_billingButton);
    billingRow->addStretch();

    grid->addWidget(caption(page, "發票號碼:"), 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(caption(page, "客戶名稱:"), 0, 2);
    grid->addLayout(customerRow, 0, 3);
    grid->addWidget(caption(page, "建檔日期:"), 1, 0);
    grid->addWidget(m_date, 1, 1);
    grid->addWidget(caption(page, "建檔時間:"), 1, 2);
    grid->addWidget(m_time, 1, 3);
    grid->addWidget(caption(page, "發票月份:"), 2, 0);
    grid->addWidget(m_period, 2, 1);
    grid->addWidget(caption(page, "課  稅  別:"), 2, 2);
    grid->addLayout(taxRow, 2, 3);
    grid->addWidget(caption(page, "作　　廢:"), 3, 0);
    grid->addWidget(m_void, 3, 1);
    grid->addWidget(caption(page, "請款年月:"), 3, 2);
    grid->addLayout(billingRow, 3, 3);
    grid->addWidget(caption(page, "備　　註:"), 4, 0);
    grid->addWidget(m_remark[0], 4, 1, 1, 3);
    grid->addWidget(m_remark[1], 5, 1, 1, 3);
    grid->addWidget(m_remark[2], 6, 1, 1, 3);
    grid->addLayout(paidRow, 7, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    for (QLineEdit* e : {m_number, m_date, m_period, m_customer, m_billingMonth, m_paidOn}) e->setMaximumWidth(130);
    for (QLineEdit* e : m_remark) e->setMaximumWidth(520);

    m_deleteLine = new QPushButton(QStringLiteral("明細刪除"), page);
    m_deleteLine->setObjectName(QStringLiteral("scmd刪除"));
    m_pick = new QPushButton(QStringLiteral("輔助(F9)"), page);
    m_pick->setObjectName(QStringLiteral("scmd輔助"));
    for (QPushButton* b : {m_customerButton, m_billingButton, m_deleteLine, m_pick}) b->setAutoDefault(false);
    // A click leaves a product code being typed open, so that the lookup searches the typed code once,
    // as F9 does, instead of the typing ending into a lookup of its own.
    m_pick->setFocusPolicy(Qt::NoFocus);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_deleteLine);
    buttons->addWidget(m_pick);
    buttons->addStretch();
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(caption(page, "合計:"));
    totals->addWidget(m_net);
    totals->addWidget(caption(page, "稅額:"));
    totals->addWidget(m_tax);
    totals->addWidget(caption(page, "總計:"));
    totals->addWidget(m_total);

    auto* outer = new QVBoxLayout(page);
    outer->addLayout(grid);
    outer->addWidget(lineGrid(), 1);
    outer->addLayout(buttons);
    outer->addLayout(totals);
    outer->addWidget(m_deliveryNote);
    outer->addWidget(m_kind);

    setNumberBox(m_number);
    setKeyFieldLookInAddMode(false);
    setKeyChangeQuestion(QStringLiteral("確定修改發票號碼?"));
    setKeyChangeFocus(m_taxKind);
    // Registered boxes are tied to their column. The check boxes, the time and the totals are not
    // registered here, so ShowDocument fills those itself and ReadDocument collects the boxes and
    // the time.
    addHeaderField(QStringLiteral("建檔日期"), m_date);
    addHeaderField(QStringLiteral("發票月份"), m_period);
    addHeaderField(QStringLiteral("客戶代號"), m_customer);
    addHeaderField(QStringLiteral("課稅別"), m_taxKind);
    addHeaderField(QStringLiteral("作廢"), m_void);
    for (int i = 0; i < 3; ++i) addHeaderField(QStringLiteral("備註%1").arg(i + 1), m_remark[i]);
    addHeaderField(QStringLiteral("送貨單號"), m_deliveryNote);
    addHeaderField(QStringLiteral("銷帳日期"), m_paidOn);
    setLastHeaderField(m_remark[2]);
    // The fields that setEditable locks and opens. The void list and the two write-off boxes are
    // left out, since a printed invoice may still be voided or written off.
    m_headerFields = {m_date, m_period, m_customer, m_taxKind, m_remark[0], m_remark[1], m_remark[2], m_billingMonth};

    // Header field handlers.
    InstallUpperCase(m_customer);
    InstallKeyFilter(m_date, 1);
    // Leaving the box turns 1130517 into 113-05-17. A text that is no date stays as typed and is
    // refused at the save.
    connect(m_date, &QLineEdit::editingFinished, this, [this] {
        const QString d = InvoiceDateText(m_date->text());
        if (!d.isEmpty() && d != m_date->text()) m_date->setText(d);
    });
    // These two boxes take digits without dashes: seven for a full date, five for year and month.
    InstallDateField(m_paidOn, 7);
    InstallDateField(m_billingMonth, 5);
    // textChanged also reports setText, so writing the code by program clears the name too.
    // Whoever fills both must set the code first and the name second.
    connect(m_customer, &QLineEdit::textChanged, this, [this] { m_customerName->clear(); });
    connect(m_customerButton, &QPushButton::clicked, this, [this] { resolveCustomer(true); });
    // Selecting a kind by program triggers this as well, which is why fillLists blocks the list's
    // signals while it refills it.
    connect(m_taxKind, &QComboBox::currentIndexChanged, this, [this] { ComputeInvoiceTotals(); });
    // clicked reports the user's action but not setChecked, so code that ticks the box has to
    // renew the totals itself.
    connect(m_taxIncluded, &QCheckBox::clicked, this, [this] { ComputeInvoiceTotals(); });
    // Ticking the box enters today's date, and unticking it empties the date.
    connect(m_paid, &QCheckBox::clicked, this, [this](bool on) { m_paidOn->setText(on ? TodayRocDate() : QString()); });
    connect(m_billingButton, &QPushButton::clicked, this, [this] { LoadMonthlyBillingLine(); });
}

// Finds a column by its heading, so the handlers do not depend on column positions except where
// they count from 1 to 6.
int frm發票列印作業::col(const char* heading) const { return lineGrid()->colOf(Utf8(heading)); }

void frm發票列印作業::setUpGrid()
{
    // Heading and database column are the same text here. The order is relied on by the widths
    // below, by writeLines and by the jump of two columns in pickProduct.
    setLineColumns({{QStringLiteral("品名代號"), QStringLiteral("品名代號")},
                    {QStringLiteral("發票品名"), QStringLiteral("發票品名")},
                    {QStringLiteral("數量"), QStringLiteral("數量")},
                    {QStringLiteral("單位"), QStringLiteral("單位")},
                    {QStringLiteral("單價"), QStringLiteral("單價")},
                    {QStringLiteral("金額"), QStringLiteral("金額")}});
    setDeleteLineButton(m_deleteLine);
    SheetGrid* g = lineGrid();
    // The sheet has as many rows as an invoice may have lines, so a seventh line cannot be typed.
    g->setRows(kInvoiceMaxLines);
    g->setColUpperCase(col("品名代號"), true);
    g->setColKeyFilter(col("數量"), 3);
    g->setColKeyFilter(col("單價"), 3);
    g->setColKeyFilter(col("金額"), 1);
    // Delete goes on to the sheet, which empties the cell (the key down empties its partner first).
    for (int c = 1; c <= 6; ++c) g->setColDeleteClears(c, true);
    const int widths[] = {2700, 3300, 1100, 800, 1300, 1300};   // 品名代號: 19 characters whole
    for (int c = 1; c <= 6; ++c) g->setColWidthTwips(c, widths[c - 1]);
    for (const char* h : {"數量", "單價", "金額"}) g->setColAlignment(col(h), Qt::AlignRight | Qt::AlignVCenter);
    g->setColFormat(col("數量"), QStringLiteral("0.00"));
    g->setColFormat(col("單價"), QStringLiteral("0.0000"));
    g->setColFormat(col("金額"), QStringLiteral("0"));

    // The product code and the description are amended by what is typed, not replaced.
    for (const char* name : {"品名代號", "發票品名"}) g->setColTypingAmends(col(name), true);
    connect(g, &SheetGrid::sheetEndEdit, this, [this](int r, int c, QString& text, bool& cancel) { gridEndEdit(r, c, text, cancel); });
    connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers mods) { gridKeyDown(key, mods); });
    // Setting the key to 0 swallows it, so typing has no effect on the lines of a locked invoice.
    connect(g, &SheetGrid::sheetKeyPress, this, [this](int& key) {
        if (!m_editable) key = 0;
    });
    connect(g, &SheetGrid::sheetSelChange, this, [this](int r, int c) { gridSelChange(r, c); });
    // Renews the sums when the sheet reports a change. Methods that write cells themselves also
    // call ComputeInvoiceTotals at their end.
    connect(g, &SheetGrid::sheetChanged, this, [this] { ComputeInvoiceTotals(); });
    connect(m_pick, &QPushButton::clicked, this, [this] {
        // The button takes no focus of its own. Focus goes to the grid and the same handler runs
        // as for F9, so both ways act on the active cell.
        lineGrid()->setFocus(Qt::OtherFocusReason);
        int key = Qt::Key_F9;
        gridKeyDown(key, Qt::NoModifier);
    });
}

void frm發票列印作業::buildToolbarExtras()
{
    QToolBar* bar = toolbar();
    QAction* reload = nullptr;
    for (QAction* a : bar->actions())
        if (a->objectName() == QLatin1String("reload")) reload = a;
    // 設定 after 列印 (before the separator that follows it), 未銷表 after 還原.
    QAction* beforeSeparator = nullptr;
    // This copy of the action list is taken before anything is inserted, so the neighbour of
    // "reload" looked up further down is not shifted by 設定.
    const QList<QAction*> actions = bar->actions();
    // Without a "print" action, or with nothing after it, the pointer stays null, and inserting
    // before null appends at the end of the bar.
    for (int i = 0; i < actions.size(); ++i)
        if (actions[i]->objectName() == QLatin1String("print") && i + 1 < actions.size()) beforeSeparator = actions[i + 1];
    auto add = [&](const QString& key, const QString& text, QAction* before, std::function<void()> run) {
        auto* a = new QAction(text, bar);
        a->setObjectName(key);
        a->setToolTip(text);
        bar->insertAction(before, a);
        if (QWidget* w = bar->widgetForAction(a)) w->setObjectName(key);
        // The bar is disabled while the action runs, so a second click cannot start another. The
        // window may be closed meanwhile, hence the guarded pointer and the test before the bar is
        // enabled again.
        connect(a, &QAction::triggered, this, [bar = QPointer<QToolBar>(bar), run] {
            bar->setEnabled(false);
            run();
            if (bar) bar->setEnabled(true);
        });
    };
    add(QStringLiteral("設定"), QStringLiteral("設定"), beforeSeparator, [this] {
        ModalChild dialog(new frm發票列印作業_邊界設定(this));
        dialog.exec();
    });
    // indexOf gives -1 when there is no "reload" action, and the new key then goes to the end of
    // the bar.
    const int reloadIndex = int(actions.indexOf(reload));
    QAction* afterReload = reloadIndex >= 0 && reloadIndex + 1 < actions.size() ? actions[reloadIndex + 1] : nullptr;
    add(QStringLiteral("未銷表"), QStringLiteral("未銷表"), afterReload, [this] { ShowUnpaidInvoiceList(true); });
}

void frm發票列印作業::buildQueryExtras()
{
    QFrame* frame = queryFrame();
    // Both buttons are used without a test, so the base form has to have built them under these
    // names before this method runs.
    frame->findChild<QPushButton*>(QStringLiteral("scmd確定"))->setText(QStringLiteral(" 確 定 "));
    frame->findChild<QPushButton*>(QStringLiteral("scmd取消"))->setText(QStringLiteral(" 取 消 "));
    auto* layout = qobject_cast<QVBoxLayout*>(frame->layout());
    auto* lists = new QHBoxLayout;
    m_queryTaxKind = new QComboBox(frame);
    m_queryTaxKind->setObjectName(QStringLiteral("cbo查詢_課稅別"));
    m_queryVoid = new QComboBox(frame);
    m_queryVoid->setObjectName(QStringLiteral("cbo查詢_作廢"));
    lists->addWidget(m_queryTaxKind);
    lists->addWidget(m_queryVoid);
    lists->addStretch();
    // The two lists share one row at position 3, so the date boxes inserted next at position 4
    // come right under them.
    layout->insertLayout(3, lists);
    // Box 1 stays hidden and out of the layout.
    m_queryUnused = addQueryBoxes(1, 1, {.maxLength = 10, .captions = {QStringLiteral("結束發票號碼:")}, .selectAllOnFocus = false,
                                         .kept = false, .layoutIndex = -1});
    m_queryUnused->hide(1);
    // Box 2 is the start and box 3 the end of the date range; ApplyQueryOption gives them captions
    // and presets, BuildQuerySql reads them.
    m_queryDates = addQueryBoxes(2, 3, {.maxLength = 9, .oneRow = true, .layoutIndex = 4});   // dates taken as typed

    auto* sortBox = new QGroupBox(QStringLiteral("排序方式"), queryPage());
    sortBox->setObjectName(QStringLiteral("frame排序方式"));
    auto* sl = new QHBoxLayout(sortBox);
    // The index of each caption is also the index into the sort orders of BuildQuerySql, so both
    // lists must keep the same order.
    const char* captions[] = {"發票號碼", "建檔日期", "客        戶", "總        計"};
    for (int i = 0; i < 4; ++i) {
        m_sort[i] = new QRadioButton(Utf8(captions[i]), sortBox);
        m_sort[i]->setObjectName(QStringLiteral("opt排序(%1)").arg(i));
        sl->addWidget(m_sort[i]);
        // A sort option does what the condition frame's 確定 does.
        connect(m_sort[i], &QRadioButton::clicked, this, [this] { ConfirmQueryConditions(); });
    }
    // By creation date is the preset. setChecked does not send clicked, so no query runs while the
    // window is being built.
    m_sort[1]->setChecked(true);
    if (auto* pageLayout = qobject_cast<QVBoxLayout*>(queryPage()->layout())) pageLayout->insertWidget(1, sortBox);
    // Tab goes from the list to the sort order under it, then to the page's buttons.
    setTabOrder(queryGrid(), m_sort[0]);
    for (int i = 1; i < 4; ++i) setTabOrder(m_sort[i - 1], m_sort[i]);
}

// ---- lists, looks and modes ----------------------------------------------------------------------

void frm發票列印作業::fillLists()
{
    // Without the blocker, emptying and refilling the list would reckon the totals at each change
    // of its index.
    const QSignalBlocker block(m_taxKind);
    m_void->clear();
    m_void->addItems(kVoidFlags);
    m_void->setCurrentIndex(0);
    m_taxKind->clear();
    m_taxKind->addItems(kTaxKinds);
    // No tax kind is chosen yet: AddDefaults picks the first, and an invoice being shown brings
    // its own.
    m_taxKind->setCurrentIndex(-1);
}

// Opens or locks header fields, buttons and grid columns together. The number box is not covered,
// so callers set its look themselves after this call.
void frm發票列印作業::setEditable(bool on)
{
    // The grid handlers read this flag; they refuse keys and keep the lookup button off while it
    // is false.
    m_editable = on;
    for (QWidget* f : std::as_const(m_headerFields)) {
        if (on) SetEditableLook(*f);
        else SetReadOnlyLook(*f);
    }
    for (QWidget* b : {static_cast<QWidget*>(m_customerButton), static_cast<QWidget*>(m_billingButton),
                       static_cast<QWidget*>(m_taxIncluded)})
        b->setEnabled(on);
    SheetGrid* g = lineGrid();
    for (int c = 1; c <= 6; ++c) g->setColLocked(c, !on);
    // Shown again after a failed move, the header keeps the look of the shown invoice.
    setFixedFields(on ? QList<QWidget*>{} : m_headerFields);
    // Opening the page does not switch these two on. The lookup button follows the active column
    // in gridSelChange.
    if (!on) {
        m_deleteLine->setEnabled(false);
        m_pick->setEnabled(false);
    }
}

// Prepares a new invoice: today's date, the current time and period, an offered number, taxable,
// tax not included and not written off.
void frm發票列印作業::AddDefaults()
{
    fillLists();
    m_time->clear();
    setEditable(true);
    SetEditableLook(*m_number);
    const QString today = TodayRocDate();
    // The seven digits are split into year, month and day: 1130517 becomes 113-05-17.
    m_date->setText(today.left(3) + QLatin1Char('-') + today.mid(3, 2) + QLatin1Char('-') + today.right(2));
    m_time->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    m_period->setText(CurrentInvoicePeriod());
    // Emptied before the read, so that after a failure the number box is blank and no earlier
    // offer is taken for the current one.
    m_proposed.clear();
    try {
        BusyPointer busy;
        // The offer depends on the period, which therefore has to be in its box first. The number
        // is only proposed here; SaveRecord decides whether the save draws one.
        m_proposed = ProposeInvoiceNumber(db::conn(), m_period->text());
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得發票號碼流水號錯誤"), e, this);
    }
    m_number->setText(m_proposed);
    m_taxKind->setCurrentIndex(0);
    m_taxIncluded->setChecked(false);
    m_paid->setChecked(false);
    m_customerTaxRate = 0;
    // setChecked does not renew the totals, and the list may already have stood on its first
    // entry, so they are reckoned explicitly.
    ComputeInvoiceTotals();
    setEnabled(true);
    m_number->setFocus(Qt::OtherFocusReason);
    m_number->selectAll();
}

// A key passed by the opener leads to that invoice, or to a new one begun under its number; a
// blank key opens the page for a new invoice.
void frm發票列印作業::EnterOpeningMode()
{
    if (!openRequest().key.trimmed().isEmpty()) TakeOverRegisterInvoice(openRequest().key);
    else EnterAddMode();
}

// With no invoice stored, or none readable, there is nothing to pick a line's product for, and
// nothing of the invoice shown or begun before stays on the page.
void frm發票列印作業::EnterEditMode()
{
    // The base runs first, because the state of its "reload" key afterwards tells whether there is
    // an invoice to work on.
    DocumentForm::EnterEditMode();
    if (!isToolKeyEnabled(QStringLiteral("reload"))) {
        m_pick->setEnabled(false);
        for (QLabel* l : {m_customerName, m_time}) l->clear();
    }
}

// ---- showing and reading ---------------------------------------------------------------------------

void frm發票列印作業::ShowDocument()
{
    // The lists need their entries before the base fills the page, otherwise the stored tax kind
    // and void flag would find nothing to select.
    fillLists();
    m_customerName->clear();
    m_taxIncluded->setChecked(false);
    m_paid->setChecked(false);
    DocumentForm::ShowDocument();
    DocumentModel& d = model();
    m_time->setText(d.text(QStringLiteral("建檔時間")));
    m_taxIncluded->setChecked(d.amount(QStringLiteral("內稅")) != 0);
    m_paid->setChecked(d.amount(QStringLiteral("銷帳")) != 0);
    // The stored sums are shown, written after the base has filled the lines, so they replace
    // whatever filling the grid had reckoned.
    m_net->setText(NumberToText(d.amount(QStringLiteral("合計"))));
    m_tax->setText(NumberToText(d.amount(QStringLiteral("稅額"))));
    m_total->setText(NumberToText(d.amount(QStringLiteral("總計"))));
    // The customer as the master holds it now; an invoice whose customer has gone is not shown.
    const db::Rows customer = db::conn().query(QStringLiteral("SELECT 客戶簡稱, 發票稅率 FROM 客戶資料 WHERE 客戶代號 = ?"),
                                               {d.text(QStringLiteral("客戶代號"))});
    // Passes the result on to ShowRecord, which empties the page again when the customer no longer
    // exists.
    m_customerFound = !customer.empty();
    if (m_customerFound) {
        // Comes after the base has set the customer code, since setting the code clears this
        // label.
        m_customerName->setText(customer[0].text(0).trimmed());
        m_customerTaxRate = customer[0].number(1);
    }
    // The billing month only serves to fetch lines and is not part of the stored invoice, so it
    // does not carry over to the next one shown.
    m_billingMonth->clear();
    m_kind->clear();
}

// Returns 0 when the invoice is shown, the base's status when that is not 0, and 9 when the
// customer is missing.
int frm發票列印作業::ShowRecord(const QString& key)
{
    // The page is locked before anything is read, so a record that cannot be shown leaves nothing
    // open to changes.
    setEditable(false);
    m_customerFound = false;
    const int status = DocumentForm::ShowRecord(key);
    if (status != 0) return status;
    if (!m_customerFound) {
        // The base has already filled the page by now, so every part of it is emptied again, the
        // labels and check boxes included.
        ClearFormInputs(*this);
        fillLists();
        lineGrid()->clearLines();
        for (QLabel* l : {m_customerName, m_time, m_net, m_tax, m_total}) l->clear();
        m_taxIncluded->setChecked(false);
        m_paid->setChecked(false);
        return 9;
    }
    const bool printed = model().text(QStringLiteral("列印")) == QLatin1String("Y");
    // The stored print flag decides: a printed invoice opens locked, any other one open for
    // changes.
    setEditable(!printed);
    SetReadOnlyLook(*m_number);
    m_taxKind->setEnabled(true);
    // Enabled whatever the print flag says, so that a printed invoice can still be voided.
    m_void->setEnabled(true);
    // In edit mode both line buttons start switched off, until a cell is chosen or the base turns
    // them on.
    if (currentMode() == RecordMode::Edit) {
        m_pick->setEnabled(false);
        m_deleteLine->setEnabled(false);
    }
    // The cursor starts where work is possible: on the date, or on the void flag when the rest is
    // locked.
    if (m_editable) {
        m_date->setFocus(Qt::OtherFocusReason);
        m_date->selectAll();
    } else {
        m_void->setFocus(Qt::OtherFocusReason);
    }
    return 0;
}

// Adds the values that are not registered as header fields. The totals are not read back, because
// CompleteInvoice reckons them from the lines.
void frm發票列印作業::ReadDocument()
{
    DocumentForm::ReadDocument();
    DocumentModel& d = model();
    d.header[QStringLiteral("建檔時間")] = m_time->text().trimmed();
    d.header[QStringLiteral("內稅")] = m_taxIncluded->isChecked() ? 1 : 0;
    d.header[QStringLiteral("銷帳")] = m_paid->isChecked() ? 1 : 0;
}

// ---- customer ----------------------------------------------------------------------------------------

void frm發票列印作業::applyTaxMode(const QString& taxMode)
{
    // Turns the customer's tax mode into the two settings of the page: 外稅 is taxable with tax
    // added, 內稅 taxable with tax included, 零稅 zero-rated.
    const QString mode = taxMode.trimmed();
    if (mode == QStringLiteral("外稅")) {
        m_taxIncluded->setChecked(false);
        m_taxKind->setCurrentIndex(0);
    } else if (mode == QStringLiteral("內稅")) {
        m_taxIncluded->setChecked(true);
        m_taxKind->setCurrentIndex(0);
    } else if (mode == QStringLiteral("零稅")) {
        m_taxIncluded->setChecked(false);
        m_taxKind->setCurrentIndex(1);
    } else {
        // Any other text, an empty one included, leaves kind and check box as they are and reckons
        // nothing. Callers that have changed lines therefore renew the totals themselves.
        return;
    }
    ComputeInvoiceTotals();
}

void frm發票列印作業::applyCustomer(const QString& code, const QString& name, const QString& taxRate, const QString& taxMode)
{
    // The code comes first because setting it clears the name label. Empty arguments, as after a
    // cancelled lookup, empty the customer.
    m_customer->setText(code.trimmed());
    m_customerName->setText(name.trimmed());
    m_customerTaxRate = db::jetVal(taxRate);
    applyTaxMode(taxMode);
}

// The button opens the whole customer list, and cancelling it changes nothing. Enter in the box
// first tries the typed code and opens the lookup only when no row was found.
void frm發票列印作業::resolveCustomer(bool fromButton)
{
    if (fromButton) {
        const auto chosen = RunLookup(QStringLiteral("frm客戶輔助視窗"), QString(), this);
        if (!chosen) return;
        // Positions 5 and 14 are tax rate and tax mode, both in a chosen lookup row and in a row
        // from FetchCustomerRow.
        applyCustomer(chosen->code(), chosen->name(), chosen->text(5), chosen->text(14));
        m_date->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString typed = m_customer->text().trimmed();
    std::vector<QString> row;
    try {
        BusyPointer busy;
        row = FetchCustomerRow(db::conn(), typed);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依客戶代號取得客戶資料錯誤"), e, this);
    }
    // A failed read also leaves the row empty, so the lookup opens after its message too.
    if (row.empty()) {
        // Cancelling gives an empty choice, so a code that could not be resolved does not stay in
        // the box.
        const LookupChoice chosen = RunLookup(QStringLiteral("frm客戶輔助視窗"), typed, this).value_or(LookupChoice{});
        applyCustomer(chosen.code(), chosen.name(), chosen.text(5), chosen.text(14));
    } else {
        applyCustomer(row[0], row[1], row[5], row[14]);
    }
}

bool frm發票列印作業::FormKeyDown(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The code is resolved before Enter moves the focus, so name and tax mode are in place when
    // the next field is reached.
    if (enter && QApplication::focusWidget() == m_customer && !IsLocked(m_customer)) {
        resolveCustomer(false);
        return false;   // Enter then moves on
    }
    // No keys of their own for first, previous, next and last.
    if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) return false;
    if ((e->key() == Qt::Key_Home || e->key() == Qt::Key_End) && (e->modifiers() & Qt::ControlModifier)) return false;
    return DocumentForm::FormKeyDown(e);
}

// ---- the line grid --------------------------------------------------------------------------------

void frm發票列印作業::gridSelChange(int row, int c)
{
    Q_UNUSED(row);
    // The product lookup is offered in the product code column of an unlocked invoice only.
    m_pick->setEnabled(m_editable && c == col("品名代號"));
    if (!m_editable) m_deleteLine->setEnabled(false);
}

// `key` is passed by reference: setting it to 0 stops the sheet from acting on it, while leaving
// it lets the sheet go on as usual.
void frm發票列印作業::gridKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    Q_UNUSED(mods);
    if (!m_editable) {
        key = 0;
        return;
    }
    SheetGrid* g = lineGrid();
    const int r = g->activeRow(), c = g->activeCol();
    // Product code and description are emptied as a pair. This clears the partner and the sheet
    // clears the active cell, so no description of another product is left beside an emptied code.
    if (key == Qt::Key_Delete) {
        if (c == col("品名代號")) g->setTextRC(r, col("發票品名"), QString());
        else if (c == col("發票品名")) g->setTextRC(r, col("品名代號"), QString());
        else if (c == col("單位")) g->setTextRC(r, col("單位"), QString());
        return;
    }
    if (key == Qt::Key_F12) {
        key = 0;
        return;
    }
    if (key != Qt::Key_F9) return;
    // When FmlPrevRowHasData says no, nothing is picked and the key goes on to the sheet.
    if (!FmlPrevRowHasData(*g)) return;
    // F9 is used up in every column, though the lookup opens in the product code column only.
    key = 0;
    if (c == col("品名代號")) pickProduct(r);
}

// Runs the lookup for F9 and the button. Cancelling leaves the line untouched.
void frm發票列印作業::pickProduct(int row)
{
    SheetGrid* g = lineGrid();
    // The lookup searches with the code in the cell, being typed or there already.
    const QString key = g->typedOrTextRC(row, col("品名代號"));
    const auto chosen = RunLookup(QStringLiteral("frm紙品輔助視窗1"), {.key = key.trimmed(), .invoiceCaller = true}, this);
    if (!chosen) return;
    // The line takes the product's price before the amount is reckoned from it, and the totals
    // follow once the amount is in its cell.
    fillLineFromProduct(row, *chosen);
    recomputeLineAmount(row);
    g->noteActiveRowWritten();
    ComputeInvoiceTotals();
    // Two columns after the product code is the quantity, the next value to be typed.
    g->setActiveCell(row, col("品名代號") + 2);
}

// Works for a lookup choice and for a fetched product alike, since both deliver their fields in
// the same positions. Quantity and amount are left to the caller.
void frm發票列印作業::fillLineFromProduct(int row, const LookupChoice& product)
{
    SheetGrid* g = lineGrid();
    auto r = [&](int i) { return product.text(i); };
    g->setTextRC(row, col("品名代號"), r(0));
    // With "A" in field 2, "B" in 9, "80" in 8, "31" in 3 and "43" in 4 the description reads "A
    // B  80g  31*43".
    g->setTextRC(row, col("發票品名"),
                 r(2) + QStringLiteral("  ") + r(9) + QStringLiteral("  ") + r(8) + QStringLiteral("g  ") + r(3) + QLatin1Char('*') + r(4));
    g->setTextRC(row, col("單位"), ListPriceUnit(r(7)));
    g->setTextRC(row, col("單價"), NumberToText(db::jetVal(r(15))));
}

// Returns false when no product was chosen, upon which gridEndEdit cancels the end of the edit.
// Otherwise the line is filled and `text` holds the product's code.
bool frm發票列印作業::resolveProduct(int row, QString& text)
{
    std::vector<QString> product;
    try {
        BusyPointer busy;
        // A direct fetch saves the lookup when the code is found. An empty result, after a failed
        // read as well, opens the lookup with the typed text.
        product = FetchProductRow(db::conn(), text, login().switches.noShipWithoutStock == QLatin1String("1"));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依紙品代號取得紙品資料錯誤"), e, this);
    }
    std::optional<LookupChoice> chosen;
    if (!product.empty()) chosen = LookupChoice{QStringList(product.begin(), product.end())};
    else chosen = RunLookup(QStringLiteral("frm紙品輔助視窗1"), {.key = text.trimmed(), .invoiceCaller = true}, this);
    if (!chosen) return false;
    fillLineFromProduct(row, *chosen);
    // A line with a quantity is priced again at the product's price, as a pick by F9 prices it.
    if (!lineGrid()->textRC(row, col("數量")).trimmed().isEmpty()) recomputeLineAmount(row);
    // The cell takes `text` after the handler has ended, so the chosen code has to go back through
    // it; writing the cell alone would be overwritten.
    text = chosen->code();
    return true;
}

// Uses quantity and price as they stand in their cells, so a value still being edited is not seen.
// gridEndEdit therefore reckons with its own text.
void frm發票列印作業::recomputeLineAmount(int row)
{
    SheetGrid* g = lineGrid();
    g->setTextRC(row, col("金額"),
                 NumberToText(InvoiceLineAmount(db::jetVal(g->textRC(row, col("數量"))), db::jetVal(g->textRC(row, col("單價"))))));
}

// Called as a cell's edit ends: `text` is what the cell will take and may be changed here, and
// `cancel` keeps the edit open. Lengths are measured in bytes, not in characters.
void frm發票列印作業::gridEndEdit(int row, int c, QString& text, bool& cancel)
{
    SheetGrid* g = lineGrid();
    const QString h = g->heading(c);
    const int bytes = LenBytes(text);
    if (h == QStringLiteral("品名代號")) {
        if (bytes > 20) {
            text = LeftBytes(text, 20);
            // The edit stays open here, so the shortened code has to be put into the editor as
            // well as into `text`.
            if (QLineEdit* ed = g->editor()) ed->setText(text);
            warnLimit(this, 20);
            cancel = true;
            return;
        }
        // An emptied code is looked for too: the lookup opens on the whole product list.
        if (!resolveProduct(row, text)) cancel = true;
        return;
    }
    if (h == QStringLiteral("發票品名") || h == QStringLiteral("單位")) {
        const int limit = h == QStringLiteral("發票品名") ? 50 : 8;
        // Here an entry that is too long is shortened and accepted with a warning; the edit is not
        // cancelled.
        if (bytes > limit) {
            text = LeftBytes(text, limit);
            warnLimit(this, limit);
        }
        return;
    }
    // The price may have 15 bytes, quantity and amount 8 each.
    const int limit = h == QStringLiteral("單價") ? 15 : 8;
    const QString pattern = h == QStringLiteral("數量") ? QStringLiteral("0.00") : h == QStringLiteral("單價") ? QStringLiteral("0.0000") : QStringLiteral("0");
    // A typed 3 becomes "3.00" as a quantity, "3.0000" as a price and "3" as an amount. Text that
    // is no number goes through as typed.
    QString value = isNumberText(text) ? db::jetFormat(db::jetVal(text), pattern) : text;
    // The limit applies to what was typed, not to the formatted text: the seven digits of 1234567
    // pass, though the quantity then reads "1234567.00".
    if (bytes > limit) {
        value = LeftBytes(value, limit);
        warnLimit(this, limit);
    }
    text = value;
    // Only an entry within its length reckons the amount again; a cut one leaves it as it was.
    if ((h == QStringLiteral("數量") || h == QStringLiteral("單價")) && bytes <= limit) {
        // The cell takes `text` after this handler; the amount is computed from it now.
        const double quantity = db::jetVal(h == QStringLiteral("數量") ? text : g->textRC(row, col("數量")));
        const double price = db::jetVal(h == QStringLiteral("單價") ? text : g->textRC(row, col("單價")));
        // Replaces the amount, one typed by hand included, whenever quantity or price is finished.
        // An edit of the amount itself does not change the other two.
        g->setTextRC(row, col("金額"), NumberToText(InvoiceLineAmount(quantity, price)));
    }
}

// Only renews the three labels. The save reckons the stored sums again from the model's lines.
void frm發票列印作業::ComputeInvoiceTotals()
{
    SheetGrid* g = lineGrid();
    double sum = 0;
    const int amount = col("金額");
    // Grid rows count from 1, and rows without an amount are read along with the rest.
    for (int r = 1; r <= g->rows(); ++r) sum += db::jetVal(g->textRC(r, amount));
    // The leading :: is needed because this method has the same name as the free function and
    // hides it.
    const InvoiceTotals t = ::ComputeInvoiceTotals(sum, m_taxKind->currentText(), m_taxIncluded->isChecked());
    m_net->setText(NumberToText(t.net));
    m_tax->setText(NumberToText(t.tax));
    m_total->setText(NumberToText(t.total));
}

// Replaces all lines of the grid. Each inner list holds product code, description, quantity, unit,
// price and amount in that order.
void frm發票列印作業::writeLines(const std::vector<std::vector<QString>>& lines)
{
    // The array is indexed by field first and row second, so lines[1][2], the quantity of the
    // second line, goes to records[2][1]. The seventh field stays unset.
    RecordArray records(7, std::vector<QVariant>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t f = 0; f < 6 && f < lines[i].size(); ++f) records[f][i] = lines[i][f];
    lineGrid()->clearLines();
    // An empty list just clears the grid, which LoadMonthlyBillingLine makes use of.
    if (!lines.empty()) lineGrid()->loadLines(records);
}

// ---- lines from other documents -------------------------------------------------------------------------

void frm發票列印作業::TakeOverRegisterInvoice(const QString& registered)
{
    // Opens the invoice if the number has already been issued. If not, a new one is begun under
    // that number with the lines and the customer of the registered sale.
    const QString number = registered.trimmed();
    try {
        bool issued = false;
        {
            BusyPointer busy;
            issued = !db::conn().query(QStringLiteral("SELECT 發票號碼 FROM 發票列印作業 WHERE 發票號碼 = ?"), {number}).empty();
        }
        if (issued) {
            setQueryResetPending(true);
            OpenRecordForEdit(number);
            return;
        }
        // Add mode is entered first, so the register's number, lines and customer are written over
        // the defaults of a new invoice.
        EnterAddMode();
        m_number->setText(registered);
        // The register's number is saved as it stands, never handed out afresh in its place.
        m_proposed.clear();
        BusyPointer busy;
        std::vector<std::vector<QString>> lines;
        for (const RegisterLine& l : RegisterSaleLines(db::conn(), number)) {
            // Lines beyond the sixth are not taken, because neither the grid nor the save accepts
            // more.
            if (int(lines.size()) == kInvoiceMaxLines) break;
            lines.push_back({l.product, l.name, NumberToText(l.quantity), l.unit, NumberToText(l.price), NumberToText(l.amount)});
        }
        writeLines(lines);
        const std::vector<QString> customer = RegisterInvoiceCustomer(db::conn(), number);
        if (!customer.empty()) applyCustomer(customer[0], customer[1], customer[2], customer[3]);
        // Needed even after applyCustomer, which reckons nothing when there is no customer row or
        // the tax mode is not a known one.
        ComputeInvoiceTotals();
    } catch (const std::exception& e) {
        msg::reportError(msg::kError, e, this);
    }
}

void frm發票列印作業::StartInvoiceFromDeliveryNote(const QString& note)
{
    try {
        // A note that already has an invoice opens that invoice, so no second one is begun for it.
        QString issued;
        {
            BusyPointer busy;
            issued = InvoiceOfDeliveryNote(db::conn(), note);
        }
        if (!issued.isEmpty()) {
            setQueryResetPending(true);
            OpenRecordForEdit(issued);
            return;
        }
        EnterAddMode();
        BusyPointer busy;
        std::vector<std::vector<QString>> lines;
        for (const RegisterLine& l : DeliveryNoteLines(db::conn(), note)) {
            // Stops at four lines, fewer than the six the grid holds.
            if (int(lines.size()) == kDeliveryNoteInvoiceLines) break;
            lines.push_back({l.product, l.name, NumberToText(l.quantity), l.unit, NumberToText(l.price), NumberToText(l.amount)});
        }
        writeLines(lines);
        const std::vector<QString> customer = DeliveryNoteCustomer(db::conn(), note);
        if (!customer.empty()) applyCustomer(customer[0], customer[1], customer[2], customer[3]);
        // Kept in the hidden box, from which ReadDocument takes it into the invoice. The number
        // stays the one offered for a new invoice.
        m_deliveryNote->setText(note.trimmed());
        ComputeInvoiceTotals();
    } catch (const std::exception& e) {
        msg::reportError(msg::kError, e, this);
    }
}

// Fills the invoice with what was billed to the customer in one month, replacing the lines already
// there.
void frm發票列印作業::LoadMonthlyBillingLine()
{
    // Supplies the leading zero of the year: 9805 becomes 09805.
    ZeroPadControl(m_billingMonth, 5);
    const QString month = m_billingMonth->text().trimmed();
    if (month.isEmpty()) {
        msg::error(QStringLiteral("「請款年月」欄位不可為空白!"), msg::kError, this);
        m_billingMonth->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The first day is added to make a date that can be checked: 11305 is tested as 1130501.
    if (month.size() != 5 || CheckRocDate(month + QStringLiteral("01")) == 9) {
        RefuseDateBox(m_billingMonth, QStringLiteral("「請款年月」日期輸入錯誤!"), this);
        return;
    }
    // What is pressed while the month is read neither closes the window nor writes into it.
    OperationGuard guard(this);
    // Cleared before the read, so a month without billings or a failed read leaves no earlier
    // lines beside the new month.
    writeLines({});
    try {
        std::vector<double> nets;
        {
            BusyPointer busy;
            nets = MonthlyBillingNets(db::conn(), month, m_customer->text());
        }
        if (nets.empty()) {
            msg::info(QStringLiteral("查無任何資料!"), msg::kInfo, this);
        } else {
            std::vector<std::vector<QString>> lines;
            // Each net amount becomes a line of quantity 1 whose price and amount are equal: 1200
            // gives 1 x 1200 = 1200. The product code stays empty, so the stock check passes over
            // these lines.
            for (double net : nets)
                if (int(lines.size()) < kInvoiceMaxLines)
                    lines.push_back({QString(), QStringLiteral("印刷品"), QStringLiteral("1"), QString(), NumberToText(net), NumberToText(net)});
            writeLines(lines);
        }
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依客戶與請款年月取得批價金額錯誤"), e, this);
    }
    // Runs after success, after an empty result and after a failure, since the lines were cleared
    // in each case.
    ComputeInvoiceTotals();
}

// ---- saving and deleting --------------------------------------------------------------------------------

// Own save: an offered number is handed out by the save, and a new invoice is offered for printing.
void frm發票列印作業::SaveRecord()
{
    // The cell still being typed has to be accepted first; if its edit is refused, nothing is
    // saved.
    if (!lineGrid()->endEdit()) return;
    // Saving by key does not have to leave the date box, so the date is normalised here as well,
    // before ReadDocument copies it.
    const QString date = InvoiceDateText(m_date->text());
    if (!date.isEmpty()) m_date->setText(date);
    else if (m_editable) ZeroPadControl(m_date, 7);
    // A code without a name beside it was never resolved to a customer. Emptying it makes the
    // check for required fields refuse the save.
    if (m_customerName->text().trimmed().isEmpty()) m_customer->clear();
    ReadDocument();
    DocumentModel& doc = model();
    const bool adding = currentMode() == RecordMode::Add;
    // The number is required on the page, even though CheckInvoiceInput does not ask for it:
    // SaveInvoice may be handed an empty one, as happens below.
    if (m_number->text().trimmed().isEmpty() || m_customerName->text().trimmed().isEmpty() || doc.text(QStringLiteral("建檔日期")).isEmpty() ||
        doc.text(QStringLiteral("發票月份")).isEmpty() || doc.lines().empty()) {
        msg::warning(QStringLiteral("(1)「發票號碼」、「建檔日期」、「發票月份」、「客戶」欄位不可為空白!\n(2)「發票明細」需至少有一筆資料!"),
                     msg::kError, this);
        return;
    }
    try {
        BusyPointer busy;
        // Checked ahead of the confirmation, so the user is not asked to confirm an invoice that
        // would be refused. The save repeats the checks.
        CheckInvoiceInput(db::conn(), doc);
    } catch (const RuleViolation& e) {
        msg::warning(e.text(), e.title(), this);
        FocusRefusedField(e);
        return;
    } catch (const std::exception& e) {
        // The checks read the database only for the stock of the lines.
        msg::reportError(QStringLiteral("檢查明細中紙品庫存量錯誤"), e, this);
        return;
    }
    if (!ConfirmUpdate()) return;

    // An offered number left as it was is handed out by the save, under the write lock.
    DocumentModel toSave = doc;
    // If A was offered and the box still shows A, the save draws the next number, which may differ
    // from A when another invoice took it meanwhile. A number typed in its place is saved as
    // typed.
    if (adding && m_number->text().trimmed() == m_proposed) toSave.header[QStringLiteral("發票號碼")] = QString();
    QString number;
    try {
        BusyPointer busy;
        number = SaveInvoice(db::conn(), toSave);
    } catch (const std::exception& e) {
        const QString title = adding ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤");
        // A rule with a title of its own is shown as a warning under it; one without a title is
        // reported as a save or update error.
        if (const auto* rule = dynamic_cast<const RuleViolation*>(&e)) {
            if (rule->title().isEmpty()) msg::reportError(title, rule->text(), this);
            else msg::warning(rule->text(), rule->title(), this);
            // Puts the cursor on the field or line the rule names, as after the first check.
            FocusRefusedField(*rule);
        } else if (const auto* dbe = dynamic_cast<const db::Error*>(&e); dbe && dbe->isUniqueViolation()) {
            msg::reportError(title, QStringLiteral("發票號碼重複!"), this);
        } else {
            msg::reportError(title, e, this);
        }
        return;
    }
    if (adding) {
        msg::info(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        // Uses the number returned by the save, which need not be the one that was offered.
        // Agreeing opens the preview.
        if (msg::ask(QStringLiteral("確定要列印嗎?"), msg::kQuestion, this)) PrintInvoices(true, number);
        TakeHighestKey();
        EnterAddMode();
        return;
    }
    msg::info(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
    // Under a changed number the page's record key is out of date, so the invoice is opened anew.
    // Otherwise it is enough to note the model as stored.
    if (codeEditConfirmed() || number != currentKey()) {
        TakeHighestKey();
        OpenRecordForEdit(number);
    } else {
        doc.markStored(number);
        ComputeInvoiceTotals();
    }
}

// A refusal or a failed delete is reported and leaves the page as it was; only a successful delete
// goes on to edit mode.
void frm發票列印作業::DeleteRecord(const QString& key)
{
    if (!ConfirmDelete()) return;
    try {
        BusyPointer busy;
        DeleteInvoice(db::conn(), key.trimmed());
    } catch (const std::exception& e) {
        if (const auto* rule = dynamic_cast<const RuleViolation*>(&e)) msg::reportError(QStringLiteral("刪除錯誤"), rule->text(), this);
        else msg::reportError(QStringLiteral("刪除錯誤"), e, this);
        return;
    }
    ReportDeleted();
    EnterEditMode();
}

// ---- query page -----------------------------------------------------------------------------------------

void frm發票列印作業::ApplyQueryOption(int index)
{
    // Arranges the condition frame for one option: 0 to 2 use the text box, 3 the tax kind list
    // and 4 the void list.
    m_queryUnused->hide(1);
    queryList()->hide();
    // Both arrays are indexed by the option. A length of 0 marks the options that show a list
    // instead of the text box.
    static const char* captions[] = {"發票號碼:", "客戶名稱:", "發票月份:", "課  稅  別:", "作        廢:"};
    static const int lengths[] = {10, 20, 7, 0, 0};
    queryCaption()->setText(Utf8(captions[index]));
    QLineEdit* text = queryText();
    if (index <= 2) {
        text->show();
        text->setMaxLength(lengths[index]);
        // The invoice month starts with the current period; the other texts start empty.
        text->setText(index == 2 ? CurrentInvoicePeriod() : QString());
        if (index == 2) text->setFocus(Qt::OtherFocusReason);
    } else {
        text->hide();
    }
    m_queryTaxKind->setVisible(index == 3);
    m_queryVoid->setVisible(index == 4);
    // A search by invoice month takes no date range. BuildQuerySql makes the same exception, so
    // hidden dates do not narrow the result.
    const bool dates = index != 2;
    for (int i = 2; i <= 3; ++i) m_queryDates->setShown(i, dates);
    if (dates) {
        // The start is moved to the first of its month: 1130318 gives 113-03-01. The end is the
        // last day of the current month.
        const QString from = RocDateDaysAgo60(), to = MonthEndRocDate();
        m_queryDates->show(2, QStringLiteral("起始日期:"), from.left(3) + QLatin1Char('-') + from.mid(3, 2) + QStringLiteral("-01"));
        m_queryDates->show(3, QStringLiteral("結束日期:"), to.left(3) + QLatin1Char('-') + to.mid(3, 2) + QLatin1Char('-') + to.right(2));
    }
}

void frm發票列印作業::FillQueryLists()
{
    m_queryVoid->clear();
    m_queryVoid->addItems(kVoidFlags);
    m_queryVoid->setCurrentIndex(0);
    m_queryTaxKind->clear();
    m_queryTaxKind->addItems(kTaxKinds);
    m_queryTaxKind->setCurrentIndex(0);
}

void frm發票列印作業::RunQuery()
{
    // The alignments are set after the base has run the query and not before it.
    DocumentForm::RunQuery();
    queryGrid()->setColAlignment(4, Qt::AlignHCenter | Qt::AlignVCenter);
    queryGrid()->setHeadingAlignment(4, Qt::AlignHCenter | Qt::AlignVCenter);
}

// Builds the statement from the chosen option, the dates and the sort order. The inner join leaves
// out invoices whose customer is gone, which ShowRecord would not show either.
void frm發票列印作業::BuildQuerySql()
{
    QString sql = QStringLiteral(
        "SELECT h.發票號碼, h.建檔日期, c.客戶簡稱 AS 客戶, h.課稅別, h.作廢, h.合計, h.稅額, h.總計, h.發票月份, "
        "h.發票號碼 AS \"H發票號碼\" FROM 發票列印作業 h INNER JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號");
    const QString text = queryText()->text().trimmed();
    // A missing value counts as an empty text, so a blank search finds it too; without COALESCE
    // the comparison would leave such rows out.
    auto contains = [](const QString& column) { return QStringLiteral("COALESCE(%1, '') LIKE ? ESCAPE '!'").arg(column); };
    // LikeEscaped keeps a % or _ typed by the user from acting as a wildcard.
    auto pattern = [](const QString& t) { return QStringLiteral("%") + LikeEscaped(t) + QStringLiteral("%"); };
    QStringList where;
    // The question marks are filled by position, so each condition has to add its values in the
    // same order in which it joins `where`.
    db::Params params;
    const int option = queryOption();
    switch (option) {
    case 0:
        // A blank number gives the pattern "%%", which matches every invoice; only a typed number
        // goes through NumberContains.
        if (text.isEmpty()) {
            where << contains(QStringLiteral("h.發票號碼"));
            params.push_back(pattern(text));
        } else {
            const NumberCondition n = NumberContains(QStringLiteral("h.發票號碼"), QStringLiteral("發票列印作業"), QStringLiteral("發票號碼"),
                                                     text);
            where << n.sql;
            params.insert(params.end(), n.params.begin(), n.params.end());
        }
        break;
    case 1:
        where << QStringLiteral("(%1 OR %2)").arg(contains(QStringLiteral("h.客戶代號")), contains(QStringLiteral("c.客戶簡稱")));
        // The same pattern is passed twice, once for the code and once for the short name.
        params.push_back(pattern(text));
        params.push_back(pattern(text));
        break;
    case 2:
        where << contains(QStringLiteral("h.發票月份"));
        params.push_back(pattern(text));
        break;
    case 3:
        where << contains(QStringLiteral("h.課稅別"));
        params.push_back(pattern(m_queryTaxKind->currentText().trimmed()));
        break;
    case 4:
        where << contains(QStringLiteral("h.作廢"));
        params.push_back(pattern(m_queryVoid->currentText().trimmed()));
        break;
    default: break;
    }
    if (option >= 0 && option != 2) {
        // The dates are stored dashed: one typed as digits is compared with its dashes.
        where << QStringLiteral("h.建檔日期 >= ? AND h.建檔日期 <= ?");
        // The stored dates are texts of equal length, so comparing them as text follows the
        // calendar as long as the bounds are dashed as well.
        params.push_back(TypedRangeDate(m_queryDates->text(2)));
        params.push_back(TypedRangeDate(m_queryDates->text(3)));
    }
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // A missing date, customer or total sorts as the embedded engine puts it, on either engine.
    static const char* orders[] = {"h.發票號碼 DESC", "h.建檔日期 DESC", "h.客戶代號", "h.總計"};
    // Sorting by date applies unless another option is checked.
    int sort = 1;
    for (int i = 0; i < 4; ++i)
        if (m_sort[i]->isChecked()) sort = i;
    // Invoices with the same date, customer or total follow with the highest number first, so
    // their order is settled. The number itself needs no second key.
    setQuerySql(sql + QStringLiteral(" ORDER BY ") +
                (sort == 0 ? Utf8(orders[0]) : db::nullsAsEmbedded({Utf8(orders[sort])}) + QStringLiteral(", h.發票號碼 DESC")));
    QueryParams = params;
    // Within a range of dates no invoice lacks one: by date the list's first rows are those of the
    // plain order, which the server reads from the date's index instead of sorting the range.
    if (sort == 1 && option >= 0 && option != 2)
        setQueryFirstRows(sql + QStringLiteral(" ORDER BY h.建檔日期 DESC, h.發票號碼 DESC LIMIT 100"), params);
    // One width for each of the ten columns selected; the last two, the period and the second copy
    // of the number, get width 0.
    QueryColumnWidths = {1500, 1200, 1600, 1000, 700, 1300, 1300, 1300, 0, 0};
}

// ---- print page -----------------------------------------------------------------------------------------

void frm發票列印作業::EnterPrintMode()
{
    DocumentForm::EnterPrintMode();
    // The range boxes open locked on the preset range, whichever option is chosen; a click on
    // 列印範圍 opens them.
    for (int i = 0; i < 2; ++i) LockControl(*reportDialog()->rangeBox(i));
}

// An empty number tells PrintInvoices to follow the choice made on the print page.
void frm發票列印作業::PrintRecords(bool preview) { PrintInvoices(preview, QString()); }

// Prepares the selection, reads its rows, lays them out, shows or prints them and then marks the
// prepared invoices. A given number, as from SaveRecord, goes before the choice on the print page.
void frm發票列印作業::PrintInvoices(bool preview, const QString& number)
{
    try {
        db::Rows rows;
        InvoiceOffsets offsets;
        {
            // The database work has a block of its own, so the busy pointer is gone before a
            // preview or a printer dialog opens.
            BusyPointer busy;
            db::Connection& c = db::conn();
            RefreshCompanyTexts(c, true);
            offsets = ReadInvoiceOffsets(c);
            int selected = 0;
            if (!number.trimmed().isEmpty()) {
                selected = PrepareInvoicePrint(c, InvoicePrintChoice::Single, number, {}, false);
            } else {
                ReportDialog* page = reportDialog();
                if (page->option() == ReportDialog::Range)
                    selected = PrepareInvoicePrint(c, InvoicePrintChoice::Range, page->rangeBox(0)->text(), page->rangeBox(1)->text(),
                                                   false);
                else if (page->option() == ReportDialog::All)
                    selected = PrepareInvoicePrint(c, InvoicePrintChoice::All, QString(), {}, false);
                else
                    selected = PrepareInvoicePrint(c, InvoicePrintChoice::Single, page->singleLabel()->text(), {}, false);
            }
            if (selected == 0) {
                busy.restore();
                msg::info(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            rows = InvoicePrintRows(c);
        }
        if (rows.empty()) {
            msg::info(QStringLiteral("資料庫中沒有符合條件的資料!"), msg::kInfo, this);
            return;
        }
        std::unique_ptr<rpt發票列印作業_xp> layout;
        // A company name of more than 16 characters gets the other layout; both take the same
        // offsets and the same data.
        if (login().company.name.size() > 16) {
            layout = std::make_unique<rpt發票列印作業1_xp>(offsets);
        } else {
            layout = std::make_unique<rpt發票列印作業_xp>(offsets);
        }
        RecordArray data = ToRecordArray(rows);
        // The layout gets exactly this number of columns: missing ones are added empty, surplus
        // ones dropped.
        data.resize(size_t(kInvoicePrintColumns));
        layout->取得欲列印陣列資料(data);
        // The invoices count as printed once they have been shown or have come out: a cancelled
        // printer dialog or a print that failed leaves them unprinted and open to changes.
        if (preview) layout->preview(this);
        else if (!layout->print(this)) return;
        MarkPreparedInvoicesPrinted(db::conn());
        // The page is locked just as ShowRecord would show a printed invoice, without reading it
        // again.
        setEditable(false);
        SetReadOnlyLook(*m_number);
    } catch (const std::exception& e) {
        msg::show(msg::errorText(e), QStringLiteral("印表錯誤"), msg::Icon::Information, msg::Buttons::Ok, msg::Answer::Ok, this);
    }
}

// The count comes first, so an empty list ends in a message instead of a blank report. The toolbar
// key asks for the preview.
void frm發票列印作業::ShowUnpaidInvoiceList(bool preview)
{
    try {
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            if (UnpaidInvoiceCount(c) == 0) {
                busy.restore();
                msg::info(QStringLiteral("資料庫中沒有符合條件的資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyTexts(c, false);
        }
        // Takes no rows from here, unlike the invoice layouts, which are handed their data before
        // they are shown.
        rpt未銷帳明細表 layout;
        if (preview) layout.preview(this);
        else layout.print(this);
    } catch (const std::exception& e) {
        msg::show(msg::errorText(e), QStringLiteral("未銷帳明細表錯誤"), msg::Icon::Information, msg::Buttons::Ok,
                  msg::Answer::Ok, this);
    }
}
