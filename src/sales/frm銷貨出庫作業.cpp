/*
 * Edits one billing document that prices the sales lines of one customer, with its query and print
 * pages. Unpriced sales lines come in, in bulk or by pick, priced by PriceUnpricedLine and written
 * by writeGridLine. Typed prices and the line dialogs recompute the amounts of their line, and
 * RecalcPricingTotals refills the totals after grid changes; fills by the program run under
 * BillingGridQuiet. Saving ends the open cell, checks, confirms, reads the page into the model,
 * asks about credit and reopens the stored document. Money received locks lines, document dates
 * and deletion.
 */
#include "sales/frm銷貨出庫作業.h"
#include "sales/frm速查_批價.h"
#include "accounting/Vouchers.h"
#include "admin/Permissions.h"
#include "common/DialogKeys.h"
#include "common/ModalChild.h"
#include "common/FormInput.h"
#include "common/LineDialog.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/NamedFields.h"
#include "common/NamedForms.h"
#include "common/PageFields.h"
#include "common/PricedGrid.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/SpacedCaption.h"
#include "common/TextProcs.h"
#include "common/WideScreen.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "master/PaperUnits.h"
#include "pricing/frm裁工加價.h"
#include "pricing/frm銷貨出庫作業_紙品牌價.h"
#include "sales/BillingDocument.h"
#include "sales/frm銷貨輔助視窗_銷貨.h"
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QHeaderView>
#include <memory>

namespace {

const QString kLineMark = QStringLiteral("‧");

// The 37 columns of 銷貨出庫明細 the grid holds in table order; 序 and 出庫單號 are the document's own.
const char* const kBillingLineColumns[] = {"銷貨單號", "銷貨序", "單別", "紙品代號", "紙品名稱", "基重", "長", "寬", "令重", "規格單位",
                                    "令", "張", "令數", "磅價", "折扣前單價", "折扣", "單價", "單位", "計價單位", "選",
                                    "小計", "稅額", "合計", "發票號碼", "說明", "議價", "議價說明", "確認", "已收金額",
                                    "令價加價", "磅價加價", "每磅加價", "現金折扣", "小量加價", "基本量", "", ""};
// Headings for the 39 grid columns; the grid counts from 1, so column c has heading c - 1 and, up
// to 37, field c - 1 of kBillingLineColumns. 單價, for example, is entry 16 in both arrays and
// stands in column 17. The last two, 裁 and 退, are marks worked out from the line and have no table
// column. An entry added or moved must change both arrays and the column numbers together.
const char* const kBillingHeadings[] = {"銷貨單號", "序", "單別", "紙品代號", "紙品名稱", "基重", "長", "寬", "令重", "規格單位", "令",
                                 "張 . .", "令數", "磅價", "折扣前單價", "折扣", "單價", "單位", "計價單位", "▼", "小計", "稅額",
                                 "稅後金額", "發票號碼", "說明", "議價", "議價說明", "確認", "已收金額", "令價加價", "磅價加價",
                                 "每磅加價", "現金扣％", "小量加價", "基本量", "序", "出庫單號", "裁", "退"};

// The grid's events off while the window fills it, on again however the fill ends.
class BillingGridQuiet {
public:
    // Keeps the earlier state instead of simply switching on at the end, so that a fill nested in
    // another one leaves the events off until the outer one finishes. The grid has to outlive this
    // object.
    explicit BillingGridQuiet(SheetGrid* grid) : m_grid(grid), m_was(grid->eventsEnabled()) { grid->setEventsEnabled(false); }
    ~BillingGridQuiet() { m_grid->setEventsEnabled(m_was); }
    BillingGridQuiet(const BillingGridQuiet&) = delete;
    BillingGridQuiet& operator=(const BillingGridQuiet&) = delete;

private:
    SheetGrid* m_grid;
    bool m_was;
};

bool billingReamOrSheet(const QString& unit) { return unit == Utf8("令") || unit == Utf8("張"); }

// A typed number as the column keeps it: rounded to `decimals`, at most 10 characters.
QString billingNumberEntry(const QString& typed, int decimals, QWidget* parent)
{
    // The number is rounded first, but the length is measured on what was typed, and the cut falls
    // on the rounded text. With 3 decimals, 12345678.901 has 12 characters and the cell keeps
    // 12345678.9. The cut is reported, and the entry still stands.
    QString t = NumberToText(RoundTo(db::jetVal(typed), decimals));
    if (LenBytes(typed) > 10) {
        t = LeftBytes(t, 10);
        msg::show(Utf8("最多只可輸入10個字!"), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, parent);
    }
    return t;
}

} // namespace

frm銷貨出庫作業::frm銷貨出庫作業(bool wide, QWidget* parent) : DocumentForm(BillingDocument(), parent), m_wide(wide)
{
    setObjectName(wide ? Utf8("frm銷貨出庫作業1") : Utf8("frm銷貨出庫作業"));
    setFailedStepSaysEnd(true);
    setViewTakesBlankKey(true);
    setWindowTitle(Utf8("銷貨批價作業"));
    setKeysBrowse(false);
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    // The order matters: buildHeader creates scmd輔助, which buildGrid takes as the grid's lookup
    // button, and Toolbar2 and Toolbar3, which buildToolbars fills.
    buildHeader();
    buildGrid();
    buildToolbars();
    if (wide) {
        // The wide layout's keys carry no blanks around their captions.
        setToolKeyText(Utf8("add"), Utf8("新增"), Utf8("新增(F1)"));
        setToolKeyText(Utf8("edit"), Utf8("修改"), Utf8("修改"));
        setToolKeyText(Utf8("first"), Utf8("第一筆"), Utf8("第一筆(Ctrl-Home)"));
    }
    useOwnPrintPage();
    // The width is held to the screen less 16 pixels: on a screen 1024 wide the narrow layout
    // keeps its 1008 and the wide one shrinks from 1350 to 1008.
    resize(qMin(wide ? 1350 : 1008, screen::WidthPixels() - 16), wide ? 720 : 640);
}

// ---- record page --------------------------------------------------------------------------------------

void frm銷貨出庫作業::buildHeader()
{
    QWidget* page = recordPage();
    txt出庫單號 = MakePageBox(page, Utf8("txt出庫單號"), 10);
    InstallUpperCase(txt出庫單號);
    txt出庫日期 = MakePageBox(page, Utf8("txt出庫日期"), 7);
    txt客戶代號 = MakePageBox(page, Utf8("txt客戶代號"), 10);
    InstallUpperCase(txt客戶代號);
    scmd客戶代號 = MakeLookupButton(page, Utf8("scmd客戶代號"));
    lbl客戶簡稱 = MakeValueLabel(page, Utf8("lbl客戶簡稱"), 120);
    scmd未批價查詢 = MakePageButton(page, Utf8("scmd未批價查詢"), Utf8("未批價查詢"));
    scmd整批新增 = MakePageButton(page, Utf8("scmd整批新增"), Utf8("確定"));
    txt請款年月 = MakePageBox(page, Utf8("txt請款年月"), 5);
    InstallDateField(txt請款年月, 5);
    txt發票稅率 = MakePageBox(page, Utf8("txt發票稅率"), 10);
    txt備註 = MakePageBox(page, Utf8("txt備註"), 80);
    // The totals are the program's: no limit cuts a long (negative) sum.
    txt總計 = MakePageBox(page, Utf8("txt總計"), 0);
    txt稅額 = MakePageBox(page, Utf8("txt稅額"), 0);
    txt稅後金額 = MakePageBox(page, Utf8("txt稅後金額"), 0);
    txt已收金額 = MakePageBox(page, Utf8("txt已收金額"), 0);
    for (QLineEdit* b : {txt總計, txt稅額, txt稅後金額, txt已收金額}) b->setAlignment(Qt::AlignRight);
    chk審核 = new QCheckBox(page);
    chk審核->setObjectName(Utf8("chk審核"));
    for (int i = 0; i < 2; ++i) {
        txt會計科目[i] = MakePageBox(page, Utf8("txt會計科目(%1)").arg(i), 10);
        InstallUpperCase(txt會計科目[i]);
        lbl科目名稱[i] = MakeValueLabel(page, Utf8("lbl科目名稱(%1)").arg(i), 90);
        scmd會計科目[i] = MakeLookupButton(page, Utf8("scmd會計科目(%1)").arg(i));
        // A changed code clears the name beside it, so a name cannot stay with a code it does not
        // belong to. Code that sets both must therefore write the code first and the name second;
        // the other way round the name is wiped. The customer's code and short name work the same
        // way.
        QObject::connect(txt會計科目[i], &QLineEdit::textChanged, this, [this, i] { lbl科目名稱[i]->clear(); });
        QObject::connect(scmd會計科目[i], &QPushButton::clicked, this, [this, i] { chooseAccount(i); });
    }
    QObject::connect(txt客戶代號, &QLineEdit::textChanged, this, [this] { lbl客戶簡稱->clear(); });
    // The two buttons open the same lookup; this one also brings in the customer's unpriced lines,
    // while 未批價查詢 stops at the header and leaves the lines to 確定 or a pick.
    QObject::connect(scmd客戶代號, &QPushButton::clicked, this, [this] { chooseUnpricedCustomer(true); });
    QObject::connect(scmd未批價查詢, &QPushButton::clicked, this, [this] { chooseUnpricedCustomer(false); });
    QObject::connect(scmd整批新增, &QPushButton::clicked, this, [this] { AddUnpricedSalesLines(); });

    auto* g = new QGridLayout;
    auto row = [&](int r, int c, const char* text, QWidget* w, int span = 1) {
        g->addWidget(MakePageCaption(page, Utf8(text)), r, c);
        g->addWidget(w, r, c + 1, 1, span);
    };
    row(0, 0, "批價單號:", txt出庫單號);
    row(0, 2, "批價日期:", txt出庫日期);
    row(0, 4, "請款年月:", txt請款年月);
    auto* customer = new QHBoxLayout;
    customer->addWidget(txt客戶代號);
    customer->addWidget(scmd客戶代號);
    customer->addWidget(lbl客戶簡稱, 1);
    customer->addWidget(scmd未批價查詢);
    customer->addWidget(scmd整批新增);
    g->addWidget(MakePageCaption(page, Utf8("客戶名稱:")), 1, 0);
    g->addLayout(customer, 1, 1, 1, 5);
    g->addWidget(MakePageCaption(page, Utf8("稅率:")), 0, 6);
    g->addWidget(txt發票稅率, 0, 7);
    for (int i = 0; i < 2; ++i) {
        auto* account = new QHBoxLayout;
        account->addWidget(txt會計科目[i]);
        account->addWidget(scmd會計科目[i]);
        account->addWidget(lbl科目名稱[i], 1);
        g->addWidget(MakePageCaption(page, Utf8(i == 0 ? "借方科目:" : "貸方科目:")), 2 + i, 0);
        g->addLayout(account, 2 + i, 1, 1, 3);
    }
    row(2, 4, "總計:", txt總計);
    row(2, 6, "稅額:", txt稅額);
    row(3, 4, "稅後金額:", txt稅後金額);
    row(3, 6, "已收金額:", txt已收金額);
    row(4, 0, "備　　註:", txt備註, 5);
    g->addWidget(MakePageCaption(page, Utf8("審　　核:")), 4, 6);
    g->addWidget(chk審核, 4, 7);
    for (int c : {1, 3, 5, 7}) g->setColumnStretch(c, 1);

    // The active line's hidden values.
    auto* details = new QHBoxLayout;
    auto detail = [&](const char* text, QLabel*& label, const char* name, QLayout* into) {
        into->addWidget(new QLabel(Utf8(text), page));
        label = MakeValueLabel(page, Utf8(name), 50);
        into->addWidget(label);
    };
    detail("單別:", lbl單別, "lbl單別", details);
    detail("令重:", lbl令重, "lbl令重", details);
    detail("議價:", lbl議價, "lbl議價", details);
    detail("說明:", lbl議價說明, "lbl議價說明", details);
    detail("計價:", lbl計價單位, "lbl計價單位", details);
    pic折扣單價 = new QFrame(page);
    pic折扣單價->setObjectName(Utf8("pic折扣單價"));
    auto* discount = new QHBoxLayout(pic折扣單價);
    discount->setContentsMargins(0, 0, 0, 0);
    detail("折扣前單價:", lbl折扣前單價, "lbl折扣前單價", discount);
    detail("折扣:", lbl折扣, "lbl折扣", discount);
    details->addWidget(pic折扣單價);
    pic加裁工 = new QLabel(Utf8("加裁工"), page);
    pic加裁工->setObjectName(Utf8("pic加裁工"));
    SetForeColor(pic加裁工, Qt::red);
    details->addWidget(pic加裁工);
    details->addStretch(1);
    pic折扣單價->hide();
    pic加裁工->hide();

    scmd刪除 = MakePageButton(page, Utf8("scmd刪除"), Utf8("明細刪除"));
    scmd輔助 = MakePageButton(page, Utf8("scmd輔助"), Utf8("新增(F9)"));
    // A click leaves a sales number being typed open, so that the button picks with the typed number
    // once, as F9 does, instead of the typing ending into a pick of its own.
    scmd輔助->setFocusPolicy(Qt::NoFocus);
    auto* lineButtons = new QHBoxLayout;
    lineButtons->addLayout(details, 1);
    lineButtons->addWidget(scmd輔助);
    lineButtons->addWidget(scmd刪除);

    Toolbar2 = new QToolBar(page);
    Toolbar2->setObjectName(Utf8("Toolbar2"));
    Toolbar3 = new QToolBar(page);
    Toolbar3->setObjectName(Utf8("Toolbar3"));
    auto* bars = new QHBoxLayout;
    bars->addWidget(Toolbar2);
    bars->addWidget(Toolbar3);
    bars->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(bars);
    layout->addLayout(g);
    layout->addWidget(lineGrid(), 1);
    layout->addLayout(lineButtons);

    setNumberBox(txt出庫單號);
    setDateBox(txt出庫日期);
    setDuplicateKeyText(Utf8("批價單號重複!"));
    // These boxes are tied to header columns by name. The customer's short name, the account names
    // and the approval mark are not boxes of that kind, so ShowDocument and ReadDocument carry
    // them across.
    addHeaderField(Utf8("出庫日期"), txt出庫日期);
    addHeaderField(Utf8("客戶代號"), txt客戶代號);
    addHeaderField(Utf8("請款年月"), txt請款年月);
    addHeaderField(Utf8("備註"), txt備註);
    addHeaderField(Utf8("借方會計科目"), txt會計科目[0]);
    addHeaderField(Utf8("貸方會計科目"), txt會計科目[1]);
    setFixedFields({txt客戶代號});
    setLastHeaderField(txt備註);
    // A click into the remark puts the cursor there, so that what is typed adds to it.
    setCaretKeepingFields({txt備註});
    setDeleteLineButton(scmd刪除);
    setTabOrder(txt出庫單號, txt出庫日期);
    setTabOrder(txt出庫日期, txt客戶代號);
    setTabOrder(txt客戶代號, txt請款年月);
    setTabOrder(txt請款年月, txt會計科目[0]);
    setTabOrder(txt會計科目[0], txt會計科目[1]);
    setTabOrder(txt會計科目[1], txt備註);
    // The approval mark stands beside the remark, before the grid.
    setTabOrder(txt備註, chk審核);
    setTabOrder(chk審核, lineGrid());
}

void frm銷貨出庫作業::buildGrid()
{
    QList<QPair<QString, QString>> columns;
    // The marks in columns 38 and 39 get no field name, and 序 and 出庫單號 have an empty one in the
    // array; these four are filled by this window rather than from a line's values.
    for (int i = 0; i < 39; ++i) columns.append({Utf8(kBillingHeadings[i]), i < 37 ? Utf8(kBillingLineColumns[i]) : QString()});
    setLineColumns(columns);
    SheetGrid* g = lineGrid();
    const std::pair<int, double> shown[] = {{kSale, 10.8},    {kCode, 22.0},  {kName, 15.7},     {kBasis, 7.2},  {kLength, 6.0},
                                            {kWidth, 6.2},    {kReams, 4.7},  {kSheets, 8.2},    {kPoundPrice, 8.2},
                                            {kUnitPrice, 7.3}, {kChoose, 1.8}, {kSubtotal, 7.8}, {kTax, 6.7},    {kTotal, 9.7},
                                            {kInvoice, 12.2}, {kRemark, 20.0}, {kNegotiated, 8.3}, {kCutMark, 3.0}, {kReturnMark, 3.0}};
    // Hiding everything first makes the list above the whole choice of what is seen. The hidden
    // columns still hold values the pricing reads, such as 令重, 令數 and the surcharges, and
    // showLineDetails puts some of them into labels.
    for (int c = 1; c <= 39; ++c) g->setColHidden(c, true);
    for (const auto& [c, w] : shown) {
        g->setColHidden(c, false);
        g->setColWidthChars(c, w);
    }
    const std::pair<int, const char*> formats[] = {{kBasis, "0.00"},  {kLength, "0.00"},    {kWidth, "0.00"}, {kReamWeight, "0.00"},
                                                   {kReams, "0"},     {kSheets, "0.000"},   {kCount, "0.000"}, {kPoundPrice, "0.000"},
                                                   {kUnitPrice, "0.0"}, {kSubtotal, "0"},   {kTax, "0"},      {kTotal, "0"}};
    for (const auto& [c, f] : formats) g->setColFormat(c, Utf8(f));
    for (int c : {int(kSale), int(kSaleLine), int(kKind), int(kSizeUnit), int(kUnit), int(kPricingUnit), int(kChoose), int(kInvoice),
                  int(kCutMark), int(kReturnMark)})
        g->setColAlignment(c, Qt::AlignCenter);
    // The name and the remark stay at the left also in digits; the negotiated price, a note, at the right.
    for (int c : {int(kCode), int(kName), int(kRemark)}) g->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    g->setColAlignment(kNegotiated, Qt::AlignRight | Qt::AlignVCenter);
    // The same pattern for typing: locked throughout, then seven columns opened. 銷貨單號 is opened to
    // start a pick, and its typed text is never kept; startCellEdit narrows the rest line by line.
    for (int c = 1; c <= 39; ++c) g->setColLocked(c, true);
    for (int c : {int(kSale), int(kPoundPrice), int(kUnitPrice), int(kSubtotal), int(kTax), int(kInvoice), int(kRemark)})
        g->setColLocked(c, false);
    g->setColUpperCase(kSale, true);
    g->setColKeyFilter(kPoundPrice, 3);
    g->setColKeyFilter(kUnitPrice, 6);
    g->setColKeyFilter(kSubtotal, 1);
    g->setColKeyFilter(kTax, 1);
    g->setColMaxBytes(kInvoice, 10, Utf8("個字"));
    g->setColMaxBytes(kRemark, 20, Utf8("個字"));
    for (int c : {int(kInvoice), int(kRemark)}) g->setColDeleteClears(c, true);
    g->setLookupButton(scmd輔助, {Utf8("銷貨單號")});
    // A line with money received is neither removed nor looked up into.
    g->setLineLockedRule([this](int row) { return lineLocked(row); });
    QObject::connect(scmd輔助, &QPushButton::clicked, this, [this] {
        lineGrid()->setFocus(Qt::OtherFocusReason);
        // The button goes through gridKeyDown as F9, so the checks for locked lines and for an
        // empty row above apply to it as well.
        int key = Qt::Key_F9;
        gridKeyDown(key);
    });
    QObject::connect(g, &SheetGrid::sheetEndEdit, this,
                     [this](int row, int col, QString& text, bool& cancel) { endCellEdit(row, col, text, cancel); });
    QObject::connect(g, &SheetGrid::sheetStartEdit, this,
                     [this](int row, int col, QString& text, bool& cancel) { startCellEdit(row, col, text, cancel); });
    QObject::connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) { gridKeyDown(key); });
    QObject::connect(g, &SheetGrid::sheetClick, this, [this](int row, int col) { ClickCell(row, col); });
    QObject::connect(g, &SheetGrid::sheetSelChange, this, [this](int, int) { showLineDetails(); });
    // A cell change or a change in the number of lines adds the totals again. Fills under
    // BillingGridQuiet raise neither while they run, so the methods that add lines call
    // RecalcPricingTotals themselves; ShowDocument does not, because it shows the stored totals.
    QObject::connect(g, &SheetGrid::sheetChanged, this, [this] { RecalcPricingTotals(); });
    QObject::connect(g, &SheetGrid::lineCountChanged, this, [this](int) { RecalcPricingTotals(); });
}

void frm銷貨出庫作業::buildToolbars()
{
    // Toolbar1: 查詢2 and 查當日 after 查詢1.
    const QueryModeKeys keys = addQueryModeKeys(Utf8("查詢1  (依客戶排序)"), Utf8("查詢2 (依銷貨單號排序)"), Utf8("查當日銷貨批價資料"));
    m_search1 = keys.search1;
    m_today = keys.today;
    setBackKeepsPageIn({RecordMode::Query1, RecordMode::QueryToday});
    QObject::connect(m_search1, &QAction::triggered, this, [this] { RunToolbarKey([this] { EnterQueryModeAs(RecordMode::Query1); }); });
    QObject::connect(m_today, &QAction::triggered, this, [this] { RunToolbarKey([this] { EnterQueryModeAs(RecordMode::QueryToday); }); });

    auto add = [](QToolBar* b, const char* text, const char* tip, std::function<void()> f, QObject* ctx) {
        QAction* a = b->addAction(Utf8(text));
        a->setObjectName(Utf8(text));
        if (tip) a->setToolTip(Utf8(tip));
        if (QWidget* w = b->widgetForAction(a)) w->setObjectName(Utf8(text));
        QObject::connect(a, &QAction::triggered, ctx, std::move(f));
    };
    add(Toolbar2, "客戶", "客戶管理系統", [this] { RunToolbarKey([this] { openCustomer(); }); }, this);
    add(Toolbar2, "整批調整", nullptr, [this] { RunToolbarKey([this] { ShowNamedFormModal(Utf8("frm整批調整"), this); }); }, this);
    add(Toolbar2, "會計科目", nullptr, [this] { RunToolbarKey([this] { openAccounts(); }); }, this);
    add(Toolbar3, "紙品", nullptr, [this] { RunToolbarKey([this] { openProduct(); }); }, this);
    add(Toolbar3, "速查", nullptr, [this] { RunToolbarKey([this] { QuickFind(); }); }, this);
}

// ---- modes and display -----------------------------------------------------------------------------------

void frm銷貨出庫作業::presetAccounts()
{
    try {
        BusyPointer busy;
        // The list runs code, name, code, name: for i = 1 the credit code is a[2] and its name
        // a[3]. The code goes in first because a changed code clears the name.
        const QStringList a = PreviousVoucherAccounts(db::conn());
        for (int i = 0; i < 2; ++i) {
            txt會計科目[i]->setText(a[2 * i]);
            lbl科目名稱[i]->setText(a[2 * i + 1]);
        }
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得前次會計科目錯誤"), e, this);
    }
}

void frm銷貨出庫作業::clearShownLabels()
{
    for (QLabel* l : {lbl客戶簡稱, lbl單別, lbl令重, lbl議價, lbl議價說明, lbl折扣前單價, lbl折扣, lbl計價單位}) l->clear();
}

void frm銷貨出庫作業::clearShownFigures()
{
    clearShownLabels();
    // The totals the emptied grid would add up to 0 with it: a page without its document shows none.
    for (QLineEdit* b : {txt總計, txt稅額, txt稅後金額}) b->clear();
}

int frm銷貨出庫作業::TakeHighestKey()
{
    // Edit mode with no document left (the last one deleted) keeps nothing of the one shown before.
    const int status = DocumentForm::TakeHighestKey();
    if (status != 0) clearShownFigures();
    return status;
}

void frm銷貨出庫作業::AddDefaults()
{
    setCurrentKey({});   // a new document has no number until it is saved
    for (QLineEdit* b : {txt總計, txt稅額, txt稅後金額, txt已收金額}) SetReadOnlyLook(*b);
    // ShowRecord may have left the month and date read-only for a document with money received; a
    // new document has to take them again.
    for (QLineEdit* b : {txt客戶代號, txt請款年月, txt出庫日期}) SetEditableLook(*b);
    scmd未批價查詢->setEnabled(true);
    scmd客戶代號->setEnabled(true);
    presetAccounts();
    // A new document shows no totals until it has lines.
    clearShownFigures();
    txt已收金額->clear();
    txt發票稅率->clear();
    chk審核->setChecked(false);
    txt出庫日期->setText(TodayRocDate());
    setEnabled(true);
    txt客戶代號->setFocus(Qt::OtherFocusReason);
    txt客戶代號->selectAll();
}

void frm銷貨出庫作業::AfterModeChange(RecordMode mode)
{
    const bool adding = mode == RecordMode::Add;
    // Forgets whose lines the previous document held, so that the first customer of the new one is
    // not compared with it.
    if (adding) m_linesCustomer.clear();
    scmd未批價查詢->setEnabled(adding);
    scmd客戶代號->setEnabled(adding);
    for (QLineEdit* b : {txt總計, txt稅額, txt稅後金額, txt已收金額}) SetReadOnlyLook(*b);
}

void frm銷貨出庫作業::EnterOpeningMode()
{
    if (!openRequest().key.trimmed().isEmpty()) OpenRecordForEdit(openRequest().key.trimmed());
    else EnterEditMode();
}

std::optional<QString> frm銷貨出庫作業::OpeningNumber(db::Connection& c) { return InitialBillingDocument(c); }

std::optional<QString> frm銷貨出庫作業::NeighbourKey(db::Connection& c, db::KeyStep step)
{
    return NeighbourBillingDocument(c, currentKey(), step);
}

int frm銷貨出庫作業::ShowRecord(const QString& key)
{
    scmd未批價查詢->setEnabled(false);
    scmd客戶代號->setEnabled(false);
    // The base class shows the document first; the tax rate and receipts below come from the reads
    // made with it, so they describe the same number.
    int status = DocumentForm::ShowRecord(key);
    // A document not shown (gone meanwhile, unreadable) leaves none of the figures of the one before.
    if (status != 0) {
        clearShownFigures();
        return status;
    }
    {
        // The customer's tax rate and the money received, read with the document: a document whose
        // customer is gone is not shown.
        const std::vector<db::Rows>* got = readsWithDocument(key);
        // The tax rate read joins the customer, so an empty result means the customer is gone; a
        // missing result is treated alike.
        const bool customerFound = got && !(*got)[kTaxRateRead].empty();
        if (customerFound) {
            txt發票稅率->setText(NumberToText((*got)[kTaxRateRead][0].number(0)));
            const db::Rows& received = (*got)[kReceivedRead];
            // As the lines' figures add up: lines whose receipts cancel out have received nothing.
            txt已收金額->setText(NumberToText(SumWithoutNoise(db::jetVal(received.empty() ? QVariant() : received[0][0]))));
        }
        // `got` points into what is forgotten here, so the values must have been copied into the
        // boxes before this call.
        forgetReadsWithDocument();
        if (!customerFound) {
            clearShownLabels();
            return 9;
        }
    }
    for (QLineEdit* b : {txt總計, txt稅額, txt稅後金額, txt已收金額}) SetReadOnlyLook(*b);
    // Money received: the document keeps its billing month and date.
    if (db::jetVal(txt已收金額->text()) != 0) {
        SetReadOnlyLook(*txt請款年月);
        SetReadOnlyLook(*txt出庫日期);
    } else {
        SetEditableLook(*txt請款年月);
        SetEditableLook(*txt出庫日期);
    }
    showLineDetails();
    txt出庫日期->setFocus(Qt::OtherFocusReason);
    txt出庫日期->selectAll();
    return 0;
}

// Both statements take the number of the document. The join on the trimmed customer code gives no
// row when the customer is missing, which ShowRecord answers with 9. The sum gives one row even
// for a document without lines, with a null in it.
std::vector<db::Command> frm銷貨出庫作業::ReadsWithDocument(const QString& number) const
{
    // In the order of kTaxRateRead, kReceivedRead.
    return {{Utf8("SELECT c.發票稅率 FROM 銷貨出庫資料 h JOIN 客戶資料 c ON c.客戶代號 = TRIM(h.客戶代號) WHERE h.出庫單號 = ?"), {number}},
            {Utf8("SELECT SUM(已收金額) FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {number}}};
}

void frm銷貨出庫作業::ShowDocument()
{
    DocumentForm::ShowDocument();
    const DocumentModel& doc = model();
    lbl客戶簡稱->setText(doc.text(Utf8("客戶簡稱")));
    lbl科目名稱[0]->setText(doc.text(Utf8("借方科目名稱")));
    lbl科目名稱[1]->setText(doc.text(Utf8("貸方科目名稱")));
    chk審核->setChecked(doc.amount(Utf8("審核")) != 0);
    for (auto [field, column] : {std::pair{txt總計, "總計"}, {txt稅額, "稅額"}, {txt稅後金額, "稅後金額"}})
        field->setText(NumberToText(RoundTo(doc.amount(Utf8(column)), 0)));
    SheetGrid* g = lineGrid();
    // Without this the cells written below would lead to RecalcPricingTotals and replace the
    // stored totals by sums over the grid.
    const BillingGridQuiet quiet(g);
    const std::vector<DocumentLine>& lines = doc.lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const int row = int(i) + 1;
        g->setTextRC(row, kLineNo, QString::number(lines[i].number));
        // The document number in this column marks the line as stored: startCellEdit then refuses
        // typing over its sales number, while a line added later has the cell empty.
        g->setTextRC(row, kBillingNo, doc.storedNumber());
        refreshMarks(row);
    }
}

void frm銷貨出庫作業::ReadDocument()
{
    DocumentForm::ReadDocument();
    DocumentModel& doc = model();
    doc.header[Utf8("客戶簡稱")] = lbl客戶簡稱->text().trimmed();
    doc.header[Utf8("借方科目名稱")] = lbl科目名稱[0]->text().trimmed();
    doc.header[Utf8("貸方科目名稱")] = lbl科目名稱[1]->text().trimmed();
    doc.header[Utf8("審核")] = chk審核->isChecked() ? 1 : 0;
    // A blank negotiated price or surcharge stays blank (a number column would keep a 0, which
    // reads as a surcharge given).
    std::vector<int> numbers;
    // The numbers are gathered before the lines are changed, so that no change happens while
    // doc.lines() is being walked.
    for (const DocumentLine& l : doc.lines()) numbers.push_back(l.number);
    for (int n : numbers)
        for (const char* column : {"議價", "令價加價", "磅價加價", "每磅加價", "現金折扣", "小量加價", "基本量"})
            if (DocumentLine* l = doc.line(n); l->text(Utf8(column)).isEmpty()) l->values[Utf8(column)] = QVariant();
}

// ---- the save and the delete --------------------------------------------------------------------------------

bool frm銷貨出庫作業::CheckInput()
{
    // Padding comes before the checks, which count digits: a date typed as 990101 becomes 0990101
    // and passes the length of 7, and a month typed as 9905 becomes 09905.
    ZeroPadControl(txt出庫日期, 7);
    ZeroPadControl(txt請款年月, 5);
    // The totals are taken afresh so that the ones checked for credit and saved fit the lines as
    // they now stand.
    RecalcPricingTotals();
    // A new document may lack a number, which it gets at the save; one being edited cannot be
    // written without it.
    if (currentMode() == RecordMode::Edit && txt出庫單號->text().trimmed().isEmpty()) {
        msg::error(Utf8("「出庫單號」欄位不可為空白!"), msg::kError, this);
        txt出庫單號->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A document numbered by its date needs one, and a year and month alone name no day.
    const QString date = txt出庫日期->text().trimmed();
    if (date.size() != 7 || CheckRocDate(date) == 9) {
        msg::warning(Utf8("「出庫日期」日期輸入錯誤!"), msg::kError, this);
        txt出庫日期->setFocus(Qt::OtherFocusReason);
        txt出庫日期->selectAll();
        return false;
    }
    // A month is checked as its first day: 11305 becomes 1130501, while 11313 becomes 1131301 and
    // is refused.
    if (CheckRocDate(txt請款年月->text().trimmed() + Utf8("01")) == 9) {
        msg::warning(Utf8("「請款年月」日期輸入錯誤!"), msg::kError, this);
        txt請款年月->setFocus(Qt::OtherFocusReason);
        txt請款年月->selectAll();
        return false;
    }
    if (lineGrid()->lineCount() == 0) {
        msg::error(Utf8("至少要有一筆紙品出庫資料才可儲存!"), msg::kError, this);
        return false;
    }
    return true;
}

void frm銷貨出庫作業::SaveRecord()
{
    // A cell still open is closed first, since its text is not yet in the grid; when the grid
    // refuses the entry the save stops here.
    if (!lineGrid()->endEdit()) return;
    if (!CheckInput()) return;
    if (!ConfirmUpdate()) return;
    ReadDocument();
    QString number;
    try {
        QStringList warnings;
        {
            BusyPointer busy;
            // The warnings depend on the total after tax. The busy pointer is confined to this
            // block, so it is gone when the questions appear.
            warnings = BillingCreditWarnings(db::conn(), txt客戶代號->text(), db::jetVal(txt稅後金額->text()));
        }
        // The warnings are asked in turn, and one answer other than Yes ends the save before
        // anything is written.
        for (const QString& w : warnings)
            if (msg::show(w, msg::kWarning, msg::Icon::Warning, msg::Buttons::YesNo, msg::Answer::Yes, this) != msg::Answer::Yes)
                return;
        BusyPointer busy;
        // SaveDocument returns the number stored under, which a new document did not have before;
        // reopening by it below shows what was stored, with line numbers and document number in
        // place.
        number = SaveDocument(db::conn(), documentType(), model());
    } catch (const std::exception& e) {
        ReportSaveError(e, Utf8("批價單號重複!"));
        if (const auto* v = dynamic_cast<const RuleViolation*>(&e)) FocusRefusedField(*v);
        return;
    }
    ReportSaved();
    OpenRecordForEdit(number);
}

void frm銷貨出庫作業::DeleteRecord(const QString& key)
{
    // The sum ShowRecord put in the box decides: with money received the base class is not reached
    // and nothing is deleted.
    if (db::jetVal(txt已收金額->text()) != 0) {
        msg::warning(Utf8("有銷帳紀錄故無法刪除!"), msg::kError, this);
        return;
    }
    DocumentForm::DeleteRecord(key);
}

// ---- header fields ------------------------------------------------------------------------------------------

// A new document holds the lines of one customer (dropLinesOfOtherParty).
void frm銷貨出庫作業::keepLinesOfCustomer(const QString& code)
{
    // m_linesCustomer remembers whose lines the grid holds. The totals and labels are redone when
    // lines were dropped; otherwise nothing has changed.
    if (!dropLinesOfOtherParty(m_linesCustomer, code)) return;
    RecalcPricingTotals();
    showLineDetails();
}

void frm銷貨出庫作業::FillCustomer(const QStringList& v)
{
    // The values come as code, short name, billing month, one value not used here, and tax rate.
    // The lines of another customer go before the new code is written. A shorter list gives empty
    // strings for what it lacks, so passing an empty one clears the four fields.
    keepLinesOfCustomer(v.value(0).trimmed());
    txt客戶代號->setText(v.value(0).trimmed());
    lbl客戶簡稱->setText(v.value(1).trimmed());
    txt請款年月->setText(v.value(2).trimmed());
    txt發票稅率->setText(v.value(4).trimmed());
}

void frm銷貨出庫作業::ResolveCustomer()
{
    const QString key = txt客戶代號->text().trimmed();
    std::optional<QStringList> found;
    try {
        BusyPointer busy;
        found = FindCustomerWithUnpricedSales(db::conn(), key);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依客戶代號取得客戶資料錯誤!"), e, this);
    }
    // A failed read and an unknown code both leave `found` empty, and both lead to the lookup,
    // started with the typed code. Cancelling it yields an empty list, which clears the customer
    // fields; the typed code does not stay unresolved.
    if (!found) {
        const std::optional<LookupChoice> chosen = RunLookup(Utf8("frm未批價查詢"), key, this);
        found = chosen ? chosen->values : QStringList();
    }
    FillCustomer(*found);
}

void frm銷貨出庫作業::chooseUnpricedCustomer(bool addLines)
{
    const std::optional<LookupChoice> chosen = RunLookup(Utf8("frm未批價查詢"), QString(), this);
    if (!chosen || chosen->code().isEmpty()) return;
    FillCustomer(chosen->values);
    if (!addLines) return;
    AddUnpricedSalesLines();
    lineGrid()->setFocus(Qt::OtherFocusReason);
}

// Settles a typed account code: a find fills the name, otherwise the lookup opens with the code,
// and cancelling empties both code and name. The code is written before the name, which a changed
// code would clear.
void frm銷貨出庫作業::resolveAccount(int i)
{
    std::optional<QStringList> account;
    try {
        BusyPointer busy;
        account = AccountByCode(db::conn(), txt會計科目[i]->text());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依會計科目取得科目名稱錯誤"), e, this);
    }
    if (!account) {
        const std::optional<LookupChoice> chosen = RunLookup(Utf8("frm會計科目輔助視窗"), txt會計科目[i]->text().trimmed(), this);
        account = chosen ? QStringList{chosen->code(), chosen->name()} : QStringList{QString(), QString()};
    }
    txt會計科目[i]->setText(account->value(0));
    lbl科目名稱[i]->setText(account->value(1));
}

void frm銷貨出庫作業::chooseAccount(int i)
{
    const std::optional<LookupChoice> chosen = RunLookup(Utf8("frm會計科目輔助視窗"), QString(), this);
    if (!chosen || chosen->code().isEmpty()) return;
    txt會計科目[i]->setText(chosen->code());
    lbl科目名稱[i]->setText(chosen->name());
    txt會計科目[i]->setFocus(Qt::OtherFocusReason);
}

bool frm銷貨出庫作業::FormKeyDown(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QWidget* focused = QApplication::focusWidget();
    // The code is settled before the base class handles the Enter, so the boxes hold the final
    // customer or account by then. Boxes that are locked are passed over.
    if (enter && focused == txt客戶代號 && !IsLocked(txt客戶代號)) ResolveCustomer();
    for (int i = 0; i < 2; ++i)
        if (enter && focused == txt會計科目[i] && !IsLocked(txt會計科目[i])) resolveAccount(i);
    return DocumentForm::FormKeyDown(e);
}

// ---- lines: bulk add and pick ------------------------------------------------------------------------------------

double frm銷貨出庫作業::taxRate() const { return db::jetVal(txt發票稅率->text()); }

bool frm銷貨出庫作業::lineLocked(int row) const
{
    // Rows below the last line count as unlocked, so a free row can take a new line. A negative
    // amount received locks as well, since the test is for not zero.
    return row >= 1 && row <= lineGrid()->lineCount() && lineGrid()->numberRC(row, kReceived) != 0;
}

// A sales line is known by its sales number together with its line number in that sale. The set is
// passed on when unpriced lines are fetched or offered, so that a line already on the sheet can be
// left out.
QSet<QString> frm銷貨出庫作業::linesOnSheet() const
{
    QSet<QString> keys;
    const SheetGrid* g = lineGrid();
    for (int row = 1; row <= g->lineCount(); ++row)
        keys.insert(SalesLineKey(g->textRC(row, kSale), db::jetVal(g->textRC(row, kSaleLine))));
    return keys;
}

// Whether the row is an existing line is read from lineCount(), so callers must raise the line
// count after their writes and not between them; raised earlier, a new row would pass for an old
// one and keep whatever its cells held before.
void frm銷貨出庫作業::writeGridLine(int row, const BillingGridLine& line)
{
    SheetGrid* g = lineGrid();
    // A sales line picked over a line of the document takes its place there: the line keeps its
    // choice, invoice number, confirmation, money received and document number (the save keeps
    // them with it too); a new row starts without them.
    const bool ownKept = row <= g->lineCount();
    for (int c = kSale; c <= kBaseQuantity; ++c) {
        const QString column = Utf8(kBillingLineColumns[c - 1]);
        if (c == kReceived || c == kInvoice || c == kConfirmed || c == kChoose) {
            if (!ownKept) g->setTextRC(row, c, QString());
        } else {
            g->setTextRC(row, c, VariantText(line.values.value(column)).trimmed());
        }
    }
    // An empty document number tells startCellEdit and endCellEdit that the sales number of this
    // row may still be typed over.
    if (!ownKept) g->setTextRC(row, kBillingNo, QString());
    setMark(row, kCutMark, line.surchargeMark);
    setMark(row, kReturnMark, line.returnMark);
}

void frm銷貨出庫作業::AddUnpricedSalesLines()
{
    // A second press, a close or typing meanwhile would work on lines half brought in.
    OperationGuard guard(this);
    SheetGrid* g = lineGrid();
    int start = g->lineCount();
    int count = start;
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        const QString customer = txt客戶代號->text().trimmed();
        const std::vector<db::Row> rows = customer.isEmpty()
                                              ? std::vector<db::Row>()
                                              : UnpricedSalesLines(c, customer, txt請款年月->text(), QString(), linesOnSheet());
        if (!rows.empty()) {
            // Lines of another customer are dropped once it is known that there are new ones, so a
            // fruitless press leaves the sheet as it was. The count may fall here and is read
            // again: with 5 lines of another customer dropped and 3 brought in, start is 0, count
            // ends at 3 and the message says 3.
            keepLinesOfCustomer(customer);
            start = count = g->lineCount();
        }
        {
            const BillingGridQuiet quiet(g);
            for (const db::Row& r : rows) {
                const BillingGridLine line = PriceUnpricedLine(c, pricing::PricingPath::BulkAddSale, customer, taxRate(), r);
                // Rows are added 100 at a time before the write, while one row beyond the new line
                // is still kept free: with 100 rows, count 98 writes row 99, and count 99 first
                // grows the grid to 200.
                if (count + 1 >= g->rows()) g->setRows(g->rows() + 100);
                writeGridLine(++count, line);
            }
        }
        g->setLineCount(count);
    } catch (const std::exception& e) {
        // The lines written before the failure become lines of the document, since the count is
        // set to include them.
        g->setLineCount(count);
        msg::reportError(Utf8("整批新增錯誤"), e, this);
        return;
    }
    RecalcPricingTotals();
    showLineDetails();
    msg::info(Utf8("整批新增 %1 筆明細資料!").arg(count - start), msg::kInfo, this);
}

void frm銷貨出庫作業::PickUnpricedLines(const QString& numberPart)
{
    SheetGrid* g = lineGrid();
    const int active = qMax(1, g->activeRow());
    ModalChild lookup = ChildForm<frm銷貨輔助視窗_銷貨>(createForm(Utf8("frm銷貨輔助視窗_銷貨")), this);
    if (!lookup.get()) return;
    QSet<QString> onSheet = linesOnSheet();
    lookup->setLinesOf(txt客戶代號->text(), txt請款年月->text(), numberPart, onSheet);
    lookup.exec();
    if (!lookup.standing()) return;
    const std::vector<db::Row> picked = lookup->picked();
    if (picked.empty()) return;
    keepLinesOfCustomer(txt客戶代號->text().trimmed());
    // Read after the lines of another customer may have been dropped, so the row chosen below is
    // measured against the lines that remain.
    int count = g->lineCount();
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        const QString customer = txt客戶代號->text().trimmed();
        // The first replaces the active row (a line or the first free row); the rest follow the last line.
        int row = active <= g->lineCount() ? active : g->lineCount() + 1;
        // A line whose customer price cannot be read is said so and comes in at the prices the
        // lookup gave it; the pick goes on.
        const auto listReadFailed = [this](const std::exception& e) { msg::reportError(Utf8("依紙品代號取得單價錯誤"), e, this); };
        {
            const BillingGridQuiet quiet(g);
            for (const db::Row& r : picked) {
                const BillingGridLine line = PriceUnpricedLine(c, pricing::PricingPath::PickedSale, customer, taxRate(), r, listReadFailed);
                if (row >= g->rows()) g->setRows(g->rows() + 100);
                writeGridLine(row, line);
                // With 5 lines and row 2 active, three picked lines go to rows 2, 6 and 7:
                // replacing row 2 leaves count at 5, and the next row is then count + 1. From a
                // free row, say 8, the first goes to row 6, so no gap arises.
                count = qMax(count, row);
                row = count + 1;
            }
        }
        // Set after the writes, because writeGridLine tells a replaced line from a new one by the
        // count.
        g->setLineCount(count);
        // On to the next cell, as after an Enter.
        PressEnter(g);
    } catch (const std::exception& e) {
        // The lines written before stay on the sheet.
        g->setLineCount(count);
        msg::reportError(Utf8("依紙品代號取得單價錯誤"), e, this);
    }
    RecalcPricingTotals();
    showLineDetails();
}

void frm銷貨出庫作業::RecalcPricingTotals()
{
    // A cell changed while the totals are taken would come back here through sheetChanged; the
    // flag turns that second call away.
    if (m_recalculating) return;
    m_recalculating = true;
    const PricedGridTotals sums = RetotalPricedGrid(*lineGrid(), {kKind, kSubtotal, kTax, kTotal}, Utf8("銷退"));
    txt總計->setText(NumberToText(sums.net));
    txt稅額->setText(NumberToText(sums.tax));
    txt稅後金額->setText(NumberToText(sums.total));
    m_recalculating = false;
}

// ---- the grid ---------------------------------------------------------------------------------------------------------

// The marks 裁 and 退 show in red.
void frm銷貨出庫作業::setMark(int row, int col, bool on)
{
    SheetGrid* g = lineGrid();
    g->setTextRC(row, col, on ? kLineMark : QString());
    if (on) g->formatRange(row, col, row, col, SheetFormat{.textColor = QColor(Qt::red)});
}

void frm銷貨出庫作業::refreshMarks(int row)
{
    SheetGrid* g = lineGrid();
    // A field that is not blank counts as a surcharge given, even a 0; this is why ReadDocument
    // turns blanks into nulls before the save.
    const bool surcharge = !g->textRC(row, kReamSurcharge).trimmed().isEmpty() ||
                           !g->textRC(row, kPoundSurcharge).trimmed().isEmpty() ||
                           !g->textRC(row, kSmallSurcharge).trimmed().isEmpty() || !g->textRC(row, kBaseQuantity).trimmed().isEmpty();
    setMark(row, kCutMark, surcharge);
    setMark(row, kReturnMark, g->textRC(row, kKind).trimmed() == Utf8("銷退"));
}

void frm銷貨出庫作業::showLineDetails()
{
    SheetGrid* g = lineGrid();
    const int row = g->activeRow(), col = g->activeCol();
    pic折扣單價->hide();
    // With no active row the helper gives an empty text, so the labels are cleared without a case
    // of their own.
    const auto t = [&](int c) { return row >= 1 ? g->textRC(row, c).trimmed() : QString(); };
    lbl單別->setText(t(kKind));
    lbl令重->setText(t(kReamWeight));
    lbl議價->setText(t(kNegotiated));
    lbl議價說明->setText(t(kNegotiatedNote));
    lbl折扣前單價->setText(t(kListPrice));
    lbl折扣->setText(t(kDiscount));
    lbl計價單位->setText(t(kPricingUnit));
    pic加裁工->setVisible(!(t(kReamSurcharge).isEmpty() && t(kPoundSurcharge).isEmpty()));
    // No line, or one with money received (the grid keeps its buttons off there): no price hint.
    if (row < 1 || lineLocked(row)) return;
    // The hint belongs to the unit price cell of lines priced by the ream or the sheet, the same
    // lines for which openListPrice opens its dialog.
    if (col == kUnitPrice && billingReamOrSheet(t(kPricingUnit))) pic折扣單價->show();
}

void frm銷貨出庫作業::gridKeyDown(int& key)
{
    SheetGrid* g = lineGrid();
    const int row = g->activeRow(), col = g->activeCol();
    if (lineLocked(row)) {
        // `key` is a reference: setting it to 0 takes the key away from the grid, here and below.
        key = 0;
        return;
    }
    // Below an empty row a typed character (Backspace and Enter too) goes on to be refused with
    // "前一列資料尚未輸入!"; every other key ends here.
    if (!FmlPrevRowHasData(*g)) {
        if (!SheetKeyTypesCharacter(key, {})) key = 0;
        return;
    }
    if (key == Qt::Key_F2) {
        key = 0;
    } else if (key == Qt::Key_F9) {
        key = 0;
        // On a line the first picked line takes its place. A number being typed is the one looked
        // up, and its typing ends here, so that leaving the cell starts no second pick.
        if (col == kSale) {
            // The typed text is read before cancelEdit, which would throw it away.
            const QString typed = g->typedOrTextRC(row, kSale);
            g->cancelEdit();
            PickUnpricedLines(typed.trimmed());
        }
    } else if (key == Qt::Key_Delete && col != kInvoice && col != kRemark) {
        // Delete acts in the invoice and remark columns, the two set up with setColDeleteClears;
        // elsewhere it is dropped so that prices and sales numbers are not emptied by it.
        key = 0;
    } else if (key == Qt::Key_Delete && col == kInvoice && !g->isEditing()) {
        // The grid empties the cell: the line's invoice number is written empty, as one typed is.
        if (DocumentLine* line = model().line(lineNumberAt(row))) line->choices[Utf8("發票號碼")] = QString();
    }
}

void frm銷貨出庫作業::startCellEdit(int row, int col, QString& text, bool& cancel)
{
    SheetGrid* g = lineGrid();
    if (lineLocked(row)) {
        cancel = true;
        return;
    }
    // A line already stored under the document keeps its sales number against typing; F9 can still
    // replace the line as a whole.
    if (col == kSale && !g->textRC(row, kBillingNo).trimmed().isEmpty()) cancel = true;
    else if (col == kPoundPrice && !poundPriceTyped(row))
        cancel = true;
    Q_UNUSED(text);
}

// A pound price is typed on lines priced by the pound or the ream; the wide layout takes it on
// lines priced by the sheet too.
bool frm銷貨出庫作業::poundPriceTyped(int row) const
{
    // A sheet-priced line (張) therefore refuses a pound price in the narrow layout and accepts it
    // in the wide one; a line without a pricing unit refuses it in both.
    const QString unit = lineGrid()->textRC(row, kPricingUnit).trimmed();
    return unit == Utf8("磅") || unit == Utf8("令") || (m_wide && unit == Utf8("張"));
}

void frm銷貨出庫作業::warnBelowListPrice(int row, double unitPrice)
{
    // Compares with the product's sales list price and does nothing more than warn: the price
    // typed stays. When the list price cannot be read, the error is shown and no comparison is
    // made, since a 0 in its place would hide the warning.
    double listPrice = 0;
    try {
        BusyPointer busy;
        listPrice = ProductSalesListPrice(db::conn(), lineGrid()->textRC(row, kCode));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依紙品代號取得單價1錯誤"), e, this);
        return;
    }
    if (unitPrice < listPrice) msg::warning(Utf8("單價低於成本價！"), Utf8("警告"), this);
}

pricing::LineSurcharges frm銷貨出庫作業::surchargesOf(int row) const
{
    const SheetGrid* g = lineGrid();
    // The members are filled by position: ream, pound, small quantity, base quantity.
    // openSurcharges builds the same structure in the same order.
    return {g->textRC(row, kReamSurcharge), g->textRC(row, kPoundSurcharge), g->textRC(row, kSmallSurcharge),
            g->textRC(row, kBaseQuantity)};
}

void frm銷貨出庫作業::writeAmounts(int row, const BillingLineAmounts& a)
{
    SheetGrid* g = lineGrid();
    g->setTextRC(row, kSubtotal, NumberToText(a.subtotal));
    g->setTextRC(row, kTax, NumberToText(a.tax));
    g->setTextRC(row, kTotal, NumberToText(a.total));
}

// 單價 typed: the line is priced as a picked line is (surcharges included).
void frm銷貨出庫作業::priceFromUnitPrice(int row, double unitPrice)
{
    const SheetGrid* g = lineGrid();
    writeAmounts(row, PriceBillingLine(g->textRC(row, kUnit), g->numberRC(row, kCount), g->numberRC(row, kSheets), unitPrice,
                                       surchargesOf(row), true, taxRate()));
}

// A price from the surcharge or list-price dialog: 令數 at that price, raised by the surcharges.
void frm銷貨出庫作業::priceFromDialog(int row, double unitPrice)
{
    // The price may already include a discount; the surcharges held in the line are applied on top
    // of it, so they have to be in the cells before this call.
    writeAmounts(row, PriceBillingReams(lineGrid()->numberRC(row, kCount), unitPrice, surchargesOf(row), taxRate()));
}

void frm銷貨出庫作業::endCellEdit(int row, int col, QString& text, bool& cancel)
{
    SheetGrid* g = lineGrid();
    if (col == kSale) {
        // Typing a sales number starts a pick with it; the typed text is dropped, the cell keeps
        // what it held (and a free row does not become a line by it).
        const QString typed = text.trimmed();
        cancel = true;
        // The pick opens a modal window, so it is put off until the ending of this edit has
        // finished. The row is asked for again then, as the active row may have moved, and a row
        // already stored under the document takes no pick from typing.
        QTimer::singleShot(0, this, [this, typed] {
            lineGrid()->cancelEdit();
            const int r = lineGrid()->activeRow();
            if (lineGrid()->textRC(r, kBillingNo).trimmed().isEmpty()) PickUnpricedLines(typed);
        });
        return;
    }
    if (col == kPoundPrice) {
        text = billingNumberEntry(text, 3, this);
        // The price of a ream is its weight times the pound price: 50 at 32.5 gives 1625. The
        // amount then comes from 令數 and that price with no surcharges passed on; the pound
        // surcharge is already part of the pound price itself, where openSurcharges puts it.
        const double unitPrice = RoundTo(g->numberRC(row, kReamWeight) * db::jetVal(text), 2);
        g->setTextRC(row, kUnitPrice, NumberToText(unitPrice));
        writeAmounts(row, TaxBillingLine(PricedSubtotal(g->numberRC(row, kCount), unitPrice), taxRate()));
        warnBelowListPrice(row, unitPrice);
    } else if (col == kUnitPrice) {
        // The line is priced at what the cell keeps, the list price compared with the whole entry.
        const double entered = RoundTo(db::jetVal(text), 2);
        text = billingNumberEntry(text, 2, this);
        // For an entry of 12345678.91, 11 characters, the cell keeps 12345678.9 and the line is
        // priced at that, while the warning compares 12345678.91.
        priceFromUnitPrice(row, db::jetVal(text));
        warnBelowListPrice(row, entered);
    } else if (col == kSubtotal) {
        text = billingNumberEntry(text, 0, this);
        const BillingLineAmounts a = TaxBillingLine(db::jetVal(text), taxRate());
        g->setTextRC(row, kTax, NumberToText(a.tax));
        g->setTextRC(row, kTotal, NumberToText(a.total));
    } else if (col == kTax) {
        text = billingNumberEntry(text, 0, this);
        g->setTextRC(row, kTotal, NumberToText(TaxBillingLine(g->numberRC(row, kSubtotal), taxRate()).total));
    } else if (col == kInvoice) {
        // The invoice number is written with the line only when typed here.
        if (DocumentLine* line = model().line(lineNumberAt(row))) line->choices[Utf8("發票號碼")] = text.trimmed();
    }
}

// ---- line dialogs -------------------------------------------------------------------------------------------------------

void frm銷貨出庫作業::ClickCell(int row, int col)
{
    if (row < 1 || col < 1 || row > lineGrid()->lineCount() || lineLocked(row)) return;
    if (col == kNegotiated) openNegotiation(row);
    else if (col == kCutMark) openSurcharges(row);
    else if (col == kChoose) openListPrice(row);
}

void frm銷貨出庫作業::openNegotiation(int row)
{
    SheetGrid* g = lineGrid();
    const QVariantMap values{{Utf8("議價"), g->textRC(row, kNegotiated).trimmed()}, {Utf8("議價說明"), g->textRC(row, kNegotiatedNote).trimmed()},
                             {Utf8("客戶代號"), txt客戶代號->text().trimmed()}, {Utf8("紙品代號"), g->textRC(row, kCode).trimmed()},
                             {Utf8("單別"), g->textRC(row, kKind).trimmed()}, {Utf8("銷貨單號"), g->textRC(row, kSale).trimmed()}};
    const std::optional<QVariantMap> answer = RunLineDialog(Utf8("frm銷貨議價"), values, this);
    if (!answer) return;
    const QVariantMap& back = *answer;
    // A key missing from the answer leaves its cell alone, while a key present with an empty value
    // clears it. The negotiated price is a note on the line and does not change its amounts.
    if (back.contains(Utf8("議價"))) g->setTextRC(row, kNegotiated, back.value(Utf8("議價")).toString().trimmed());
    if (back.contains(Utf8("議價說明"))) g->setTextRC(row, kNegotiatedNote, back.value(Utf8("議價說明")).toString().trimmed());
    showLineDetails();
}

void frm銷貨出庫作業::openSurcharges(int row)
{
    SheetGrid* g = lineGrid();
    const QString unit = g->textRC(row, kPricingUnit).trimmed();
    const pricing::LineSurcharges given{g->textRC(row, kReamSurcharge).trimmed(), g->textRC(row, kPoundSurcharge).trimmed(),
                                        g->textRC(row, kSmallSurcharge).trimmed(), g->textRC(row, kBaseQuantity).trimmed()};
    // The pricing unit picks the dialog: 令, 張 and 磅 have a form name each, of the same class.
    // Another unit opens none, and the method goes on to refresh the mark and the totals.
    const char* name = unit == Utf8("令") ? "frm裁工加價" : unit == Utf8("張") ? "frm裁工加價2" : unit == Utf8("磅") ? "frm裁工加價1" : nullptr;
    if (name) {
        ModalChild dialog = ChildForm<frm裁工加價>(createForm(Utf8(name)), this);
        if (!dialog.get()) return;
        dialog->setSurcharges(given, false);
        dialog.exec();
        // Cancelled, the line stays as it is: a price or amount typed into it is not priced again.
        if (!dialog.standing() || !dialog->answer()) return;
        const pricing::LineSurcharges s = *dialog->answer();
        if (unit == Utf8("磅")) {
            // The old surcharge is taken out before the new one goes in, so reopening the dialog
            // does not pile them up: 30 with a surcharge of 2 becomes 31 when 3 is entered. At a
            // 令重 of 50 the unit price is then 1550.
            const double price = g->numberRC(row, kPoundPrice) - db::jetVal(given.poundAmount) + db::jetVal(s.poundAmount);
            g->setTextRC(row, kPoundSurcharge, s.poundAmount);
            g->setTextRC(row, kPoundPrice, NumberToText(price));
            const double unitPrice = RoundTo(g->numberRC(row, kReamWeight) * price, 2);
            g->setTextRC(row, kUnitPrice, NumberToText(unitPrice));
            writeAmounts(row, TaxBillingLine(PricedSubtotal(g->numberRC(row, kCount), unitPrice), taxRate()));
        } else {
            // The ream percentage belongs to lines priced by the ream, so a sheet line gets an
            // empty cell. The three cells are filled before priceFromDialog, which reads them back
            // through surchargesOf.
            g->setTextRC(row, kReamSurcharge, unit == Utf8("令") ? s.reamPercent : QString());
            g->setTextRC(row, kSmallSurcharge, s.smallPercent);
            g->setTextRC(row, kBaseQuantity, s.baseQuantity);
            // The price stays, a typed one too; the surcharges raise the amount.
            priceFromDialog(row, g->numberRC(row, kUnitPrice));
        }
    }
    const bool any = !(g->textRC(row, kReamSurcharge).trimmed().isEmpty() && g->textRC(row, kPoundSurcharge).trimmed().isEmpty() &&
                       g->textRC(row, kSmallSurcharge).trimmed().isEmpty());
    setMark(row, kCutMark, any);
    RecalcPricingTotals();
    showLineDetails();
}

void frm銷貨出庫作業::openListPrice(int row)
{
    SheetGrid* g = lineGrid();
    const QString unit = g->textRC(row, kPricingUnit).trimmed();
    if (!billingReamOrSheet(unit)) return;
    // The dialog starts from the list price, discount and net price held in the line. The net
    // price it returns becomes the unit price, and the list price and discount are kept beside it
    // in hidden columns for the labels and the next opening.
    const std::optional<DiscountedPrice> answer = frm銷貨出庫作業_紙品牌價::Ask(
        Utf8("frm銷貨出庫作業_紙品牌價"), unit, {g->numberRC(row, kListPrice), g->numberRC(row, kDiscount), g->numberRC(row, kUnitPrice)}, this);
    if (!answer) return;
    const DiscountedPrice p = *answer;
    g->setTextRC(row, kListPrice, NumberToText(p.listPrice));
    g->setTextRC(row, kDiscount, NumberToText(p.discount));
    g->setTextRC(row, kUnitPrice, NumberToText(p.netPrice));
    priceFromDialog(row, p.netPrice);
    RecalcPricingTotals();
    showLineDetails();
}

// ---- toolbars 2 and 3 ----------------------------------------------------------------------------------------------------

void frm銷貨出庫作業::openCustomer()
{
    if (!FeatureCheckOrRefuse(PermissionModule::基本, 1, this)) return;
    ShowNamedForm(Utf8("frm客戶管理系統"), this, OpenRequest{txt客戶代號->text().trimmed()});
}

void frm銷貨出庫作業::openProduct()
{
    if (!FeatureCheckOrRefuse(PermissionModule::紙品, 1, this)) return;
    const int row = lineGrid()->activeRow();
    ShowNamedForm(Utf8("frm紙品基本資料"), this, OpenRequest{row >= 1 ? lineGrid()->textRC(row, kCode).trimmed() : QString()});
}

void frm銷貨出庫作業::openAccounts()
{
    // Gives the accounts window access to this window's fields by name. It lives on the stack,
    // which suffices because the modal call returns after that window has closed.
    NamedFields fields(this);
    ShowNamedFormModal(Utf8("frm會計科目"), this, OpenRequest{currentKey(), kVoucherTagSales, {}, &fields});
}

void frm銷貨出庫作業::QuickFind()
{
    const std::optional<PricingQuickFind> typed = AskPricingQuickFind(this, Utf8("銷貨批價"));
    if (!typed) return;
    const QString billing = typed->pricingNumber, sales = typed->salesNumber;
    std::optional<QString> found;
    try {
        BusyPointer busy;
        found = QuickFindBillingDocument(db::conn(), billing, sales);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("速查錯誤"), e, this);
        return;
    }
    if (!found) {
        msg::warning(Utf8("找不到資料!"), msg::kInfo, this);
        return;
    }
    OpenRecordForEdit(*found);
}

// ---- query page -------------------------------------------------------------------------------------------------------------

void frm銷貨出庫作業::BuildQueryPageControls()
{
    setQueryFrameName(Utf8("span查詢條件"));
    queryFrame()->findChild<QPushButton*>(Utf8("scmd確定"))->setText(Utf8("確 定"));
    queryFrame()->findChild<QPushButton*>(Utf8("scmd取消"))->setText(Utf8("取 消"));
    // The order of these options is their index, which ApplyQueryOption relies on and
    // BuildQuerySql passes on: 2 is the customer, and 5 and 6 are the invoice number and the
    // billing month. An option added in between shifts them.
    addQueryOption(Utf8("批價單號"), "", 10, Utf8("批價單號:"));
    addQueryOption(Utf8("銷貨單號"), "", 10, Utf8("銷貨單號:"));
    addQueryOption(Utf8("客       戶"), "", 20, Utf8("客        戶:"));
    addQueryOption(Utf8("紙品代號"), "", 19, Utf8("紙品代號:"));
    addQueryOption(Utf8("紙品名稱"), "", 16, Utf8("紙品名稱:"));
    addQueryOption(Utf8("發票號碼"), "", 10, Utf8("發票號碼:"));
    addQueryOption(Utf8("請款年月"), "", 5, Utf8("請款年月:"));
    InstallUpperCase(queryText());
    // Place 0 is the base class's own condition; 1 is the month, 2 and 3 the dates from and to, 4
    // the product. BuildQuerySql reads them by these numbers.
    m_queryLabels[0] = queryCaption();
    m_queryBoxes[0] = queryText();
    const QueryBoxes* rows = addQueryBoxes(1, 4, {.lengths = {5, 7, 7, 19},
                                                  .captions = {Utf8("請款年月:"), Utf8("起始日期:"), Utf8("結束日期:"), Utf8("紙　　品:")}});
    for (int i = 1; i < 5; ++i) {
        m_queryLabels[i] = rows->caption(i);
        m_queryBoxes[i] = rows->box(i);
        if (i == 2 || i == 3) InstallDateField(m_queryBoxes[i], 7);
    }

    // Quick filters, check boxes and the order above the list.
    QWidget* page = queryPage();
    auto* filters = new QHBoxLayout;
    const char* quick[] = {"客戶:", "年月:"};
    for (int i = 0; i < 2; ++i) {
        filters->addWidget(new QLabel(Utf8(quick[i]), page));
        txt查詢[i] = MakePageBox(page, Utf8("txt查詢(%1)").arg(i), 0);   // a filter of any length
        filters->addWidget(txt查詢[i]);
        QObject::connect(txt查詢[i], &QLineEdit::textChanged, this, [this] {
            // Typing lists again at once. The flag holds this back while EnterQueryModeAs presets
            // the month, and the page test holds it back when the query page is not the one shown.
            if (!m_enteringQuery && PageModeOf(currentMode()) == RecordMode::Query) RunQuery();
        });
        if (i == 0) {
            auto* pick = MakePageButton(page, Utf8("scmd客戶查詢"), Utf8("..."));
            filters->addWidget(pick);
            QObject::connect(pick, &QPushButton::clicked, this, [this] {
                const std::optional<LookupChoice> chosen = RunLookup(Utf8("frm客戶輔助視窗"), txt查詢[0]->text().trimmed(), this);
                if (!chosen || chosen->code().isEmpty()) return;
                txt查詢[0]->setText(chosen->name());
                txt查詢[0]->setFocus(Qt::OtherFocusReason);
            });
        }
    }
    const std::pair<QCheckBox**, const char*> checks[] = {{&chk未審核, "未審核"}, {&chk未請款, "未請款"}, {&chk未填發票, "未填發票"},
                                                         {&chk裁切查詢, "裁切"}, {&chk議價查詢, "議價"}};
    const char* names[] = {"chk未審核", "chk未請款", "chk未填發票", "chk裁切查詢", "chk議價查詢"};
    for (int i = 0; i < 5; ++i) {
        *checks[i].first = new QCheckBox(Utf8(checks[i].second), page);
        (*checks[i].first)->setObjectName(Utf8(names[i]));
        filters->addWidget(*checks[i].first);
        // clicked comes from the user and not from setChecked, so a box or order option set by the
        // program starts no query.
        QObject::connect(*checks[i].first, &QCheckBox::clicked, this, [this] { RunQuery(); });
    }
    auto* order = new QFrame(page);
    order->setObjectName(Utf8("排序方式"));
    auto* orderRow = new QHBoxLayout(order);
    orderRow->setContentsMargins(0, 0, 0, 0);
    const char* orders[] = {"客　　戶", "批價單號", "銷貨單號"};
    for (int i = 0; i < 3; ++i) {
        opt排序[i] = new QRadioButton(Utf8(orders[i]), order);
        opt排序[i]->setObjectName(Utf8("opt排序(%1)").arg(i));
        orderRow->addWidget(opt排序[i]);
        QObject::connect(opt排序[i], &QRadioButton::clicked, this, [this] { RunQuery(); });
    }
    opt排序[0]->setChecked(true);
    filters->addWidget(order);
    filters->addStretch(1);
    static_cast<QVBoxLayout*>(page->layout())->insertLayout(0, filters);
}

RecordMode frm銷貨出庫作業::PageModeOf(RecordMode mode) const
{
    // 查詢1 and 查當日 are modes of their own that share the query page, so page tests such as the one
    // in the quick filters see them as Query.
    return mode == RecordMode::Query1 || mode == RecordMode::QueryToday ? RecordMode::Query : DocumentForm::PageModeOf(mode);
}

void frm銷貨出庫作業::ApplyQueryOption(int index)
{
    DocumentForm::ApplyQueryOption(index);
    // The month and product boxes go with the customer option alone. They are emptied at each
    // change, shown or not, since BuildQuerySql reads them even when hidden and an old value could
    // go on narrowing the list.
    for (int i : {1, 4}) {
        m_queryLabels[i]->setVisible(index == 2);
        m_queryBoxes[i]->setVisible(index == 2);
        m_queryBoxes[i]->clear();
    }
    for (int i : {2, 3}) {
        m_queryLabels[i]->setVisible(index < 5);
        m_queryBoxes[i]->setVisible(index < 5);
    }
    presetQueryDates();
    FocusQueryCondition(queryText());
}

// Today alone for 查當日; else from the first of the month 30 days back to the end of this month.
void frm銷貨出庫作業::presetQueryDates()
{
    const bool today = queryKeyShown(m_queryMode, RecordMode::QueryToday);
    // On 1130520 the range runs from 1130401 to 1130531. Going back 30 days and not one month can
    // skip a short one: on 1130301 it reaches 1130131, so the range starts at 1130101.
    m_queryBoxes[2]->setText(today ? TodayRocDate() : RocDateDaysAgo30().left(5) + Utf8("01"));
    m_queryBoxes[3]->setText(today ? TodayRocDate() : MonthEndRocDate());
}

void frm銷貨出庫作業::EnterQueryModeAs(RecordMode mode)
{
    buildPages();
    // presetQueryDates and BuildQuerySql run while the base class enters the query, before the
    // current mode is set below, and ask this member which query is being entered. It goes back to
    // None at the end.
    m_queryMode = mode;
    m_enteringQuery = true;
    opt排序[mode == RecordMode::Query ? 0 : 2]->setChecked(true);
    txt查詢[1]->setText(TodayRocDate().left(5));
    m_enteringQuery = false;
    DocumentForm::EnterQueryMode();
    // The base class is not told which key was pressed, so the actual mode and the checked keys
    // are set after it.
    setCurrentMode(mode);
    m_search1->setChecked(mode == RecordMode::Query1);
    m_today->setChecked(mode == RecordMode::QueryToday);
    if (QAction* search = toolbar()->findChild<QAction*>(Utf8("search"))) search->setChecked(mode == RecordMode::Query);
    m_queryMode = RecordMode::None;
}

void frm銷貨出庫作業::EnterQueryMode() { EnterQueryModeAs(RecordMode::Query); }

// The dates of the mode stand in place of the remembered ones.
void frm銷貨出庫作業::FillQueryLists() { presetQueryDates(); }

void frm銷貨出庫作業::RunQuery()
{
    DocumentForm::RunQuery();
    ResultGrid* g = queryGrid();
    // Data cells and heading alike.
    for (int c : {2, 7, 8, 11, 17, 18, 22}) {
        g->setColAlignment(c, Qt::AlignCenter);
        g->setHeadingAlignment(c, Qt::AlignCenter);
    }
    for (int c : {9, 10, 12, 13, 14, 15, 16}) {
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        g->setHeadingAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frm銷貨出庫作業::BuildQuerySql()
{
    BillingQuery q;
    q.option = queryOption();
    q.text = queryText()->text();
    q.month = m_queryBoxes[1]->text();
    q.dateFrom = m_queryBoxes[2]->text();
    q.dateTo = m_queryBoxes[3]->text();
    q.product = m_queryBoxes[4]->text();
    q.customerFilter = txt查詢[0]->text();
    q.monthFilter = txt查詢[1]->text();
    q.unapproved = chk未審核->isChecked();
    q.negotiated = chk議價查詢->isChecked();
    q.surcharged = chk裁切查詢->isChecked();
    q.noInvoice = chk未填發票->isChecked();
    q.unbilled = chk未請款->isChecked();
    // The query key alone orders the list; the order options only list again.
    q.order = queryKeyShown(m_queryMode, RecordMode::Query) ? 0 : 2;
    const BillingStatement st = BillingQueryStatement(q);
    setQuerySql(st.sql);
    QueryParams = st.params;
    // The statement for the first rows is optional and takes the same parameters as the full one,
    // so the two must have their placeholders in the same order.
    if (!st.firstSql.isEmpty()) setQueryFirstRows(st.firstSql, st.params);
    QueryColumnWidths = BillingQueryWidths();
}

// ---- print page ----------------------------------------------------------------------------------------------------------------

void frm銷貨出庫作業::BuildPrintPageControls()
{
    QWidget* page = printPage();
    auto* outer = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(Utf8("條件設定"), page));
    auto* options = new QHBoxLayout;
    const char* captions[] = {"列印單筆", "列印全部", "列印範圍"};
    for (int i = 0; i < 3; ++i) {
        m_printOptions[i] = new QRadioButton(Utf8(captions[i]), page);
        m_printOptions[i]->setObjectName(Utf8("sopt條件設定(%1)").arg(i));
        options->addWidget(m_printOptions[i]);
        QObject::connect(m_printOptions[i], &QRadioButton::clicked, this, [this, i] { choosePrintOption(i); });
        if (i == 0) {
            lbl列印單筆 = MakeValueLabel(page, Utf8("lbl列印單筆"), 90);
            options->addWidget(lbl列印單筆);
        }
    }
    options->addStretch(1);
    left->addLayout(options);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        m_printBoxes[i] = MakePageBox(page, Utf8("txt列印範圍(%1)").arg(i), i < 2 ? 7 : 0);
        InstallUpperCase(m_printBoxes[i]);
    }
    // Typing is held to ten; a longer name picked in the lookup stands whole.
    InstallCharacterLimit(*m_printBoxes[2], 10);
    grid->addWidget(MakePageCaption(page, Utf8("銷貨日期:")), 0, 0);
    grid->addWidget(m_printBoxes[0], 0, 1);
    grid->addWidget(new QLabel(Utf8("～"), page), 0, 2, Qt::AlignCenter);
    grid->addWidget(m_printBoxes[1], 0, 3);
    grid->addWidget(MakePageCaption(page, Utf8("業 務 員:")), 1, 0);
    grid->addWidget(m_printBoxes[2], 1, 1);
    auto* staff = MakePageButton(page, Utf8("scmd業務員"), Utf8("..."));
    grid->addWidget(staff, 1, 2);
    QObject::connect(staff, &QPushButton::clicked, this, [this] {
        const std::optional<LookupChoice> chosen = RunLookup(Utf8("frm人員輔助視窗"), QString(), this);
        if (chosen && !chosen->code().isEmpty()) m_printBoxes[2]->setText(chosen->name());
        m_printBoxes[2]->setFocus(Qt::OtherFocusReason);
    });
    grid->setColumnStretch(4, 1);   // the boxes keep their size, the room goes to the right
    left->addLayout(grid);
    left->addStretch(1);
    outer->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    auto* print = MakePageButton(page, Utf8("ssc列印"), Utf8("列印"));
    auto* preview = MakePageButton(page, Utf8("ssc預覽列印"), Utf8("預覽列印"));
    auto* back = MakePageButton(page, Utf8("ssc回前畫面_列印"), Utf8("回前畫面"));
    for (QPushButton* b : {print, preview, back}) {
        b->setFocusPolicy(Qt::StrongFocus);   // Tab reaches them after the ranges, as on every print page
        right->addWidget(b);
    }
    right->addStretch(1);
    outer->addLayout(right);
    QObject::connect(print, &QPushButton::clicked, this, [this] { PrintRecords(false); });
    QObject::connect(preview, &QPushButton::clicked, this, [this] { PrintRecords(true); });
    QObject::connect(back, &QPushButton::clicked, this, [this] { ReturnToPreviousMode(); });
    m_printOptions[0]->setChecked(true);
    // setChecked raises no clicked signal, so the colours and locks of the first choice are set by
    // this call.
    choosePrintOption(0);
}

void frm銷貨出庫作業::choosePrintOption(int option)
{
    for (int i = 0; i < 3; ++i) SetForeColor(m_printOptions[i], i == option ? QColor(0, 0, 255) : QColor(128, 128, 128));
    SetForeColor(lbl列印單筆, option == 0 ? QColor(255, 0, 0) : QColor(128, 128, 128));
    // The two date boxes open for the range option and are locked for the others; the salesman box
    // is not touched here.
    for (int i : {0, 1}) {
        if (option == 2) UnlockControl(*m_printBoxes[i]);
        else LockControl(*m_printBoxes[i]);
    }
    if (option == 2) m_printBoxes[0]->setFocus(Qt::OtherFocusReason);
}

void frm銷貨出庫作業::EnterPrintMode()
{
    DocumentForm::EnterPrintMode();
    for (QLineEdit* b : m_printBoxes) UnlockControl(*b);
    lbl列印單筆->setText(currentKey());
    // The range starts as this month up to today: on 1130520 it is preset to 1130501 and 1130520.
    m_printBoxes[0]->setText(TodayRocDate().left(5) + Utf8("01"));
    m_printBoxes[1]->setText(TodayRocDate());
    m_printBoxes[2]->clear();
}

void frm銷貨出庫作業::PrintRecords(bool preview)
{
    // The print page's own buttons run it: what is pressed meanwhile prints or closes nothing.
    OperationGuard guard(this);
    // Creates the boxes read below in case the print page has not been built yet.
    buildPages();
    const QString from = m_printBoxes[0]->text().trimmed(), to = m_printBoxes[1]->text().trimmed(),
                  salesman = m_printBoxes[2]->text().trimmed();
    try {
        BusyPointer busy;
        // Asked first, so that an empty listing does not open. The pointer is restored by hand
        // because the message appears while `busy` is still in scope.
        if (!SalesmanLinesExist(db::conn(), from, to, salesman)) {
            busy.restore();
            msg::warning(Utf8("查無任何資料!"), msg::kInfo, this);
            return;
        }
    } catch (const std::exception& e) {
        msg::show(msg::errorText(e), Utf8("印表錯誤"), msg::Icon::Information, msg::Buttons::Ok, msg::Answer::Ok, this);
        return;
    }
    // The salesman listing opens by its name on the sales dates (key, mode) and the salesman filter (arg).
    ShowNamedFormModal(Utf8("rpt業務員對帳明細"), this, OpenRequest{from, to, salesman, nullptr, !preview});
}
