/*
 * Enters, shows, queries and prints receipts that write off a customer's open sales. In a new
 * receipt the customer and the month choose the open items, which LoadOpenItems() puts into the
 * grid; the user then fills in allowances and write-offs by hand, by clicking a cell or with the
 * batch button. RecomputeWriteOffTotals() derives the totals on the page from the grid and the two
 * money boxes, and the checks, the discount and the saved header read those labels, so it has to
 * run before them. A stored receipt comes in through ShowRecord(), which adds vouchers, customer
 * and priced line to what the base class shows. m_filling holds the totals back while a document
 * is put on the page.
 */
#include "sales/frm收款銷帳作業.h"
#include "accounting/Vouchers.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/NamedFields.h"
#include "common/NamedForms.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/NumberSearch.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "sales/ReceiptReports.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QLineEdit* receiptBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    InstallSelectAllOnFocus(e);
    return e;
}

QLabel* valueLabel(QWidget* parent, const QString& name, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(align);
    l->setMinimumWidth(90);
    return l;
}

QPushButton* smallButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Neither Enter in a neighbouring box presses the button nor does a click on it take the focus
    // out of the box being typed in.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMaximumWidth(32);
    return b;
}

// The grid's columns: heading and the receipt line column.
const char* const kColumns[][2] = {{"年月", "請款年月"},     {"銷貨單號", "單號"},   {"批價單號", "出庫單號"}, {"序", "銷貨序"},
                                   {"紙品代號", "紙品代號"}, {"紙品名稱", "紙品名稱"}, {"基重", "基重"},       {"應收金額", "應收金額"},
                                   {"已收金額", "已收金額"}, {"未收金額", "未收金額"}, {"折讓金額", "折讓金額"}, {"折讓稅額", "折讓稅額"},
                                   {"本次沖帳", "本次沖帳"}, {"發票號碼", "發票號碼"}, {"備註", "備註"}};

QString wholeText(double v) { return NumberToText(RoundTo(v, 0)); }

} // namespace

// setUpGrid() has to come before the last statement, which widens the window to the columns set
// there. The record page is built first because it makes the boxes and labels that the grid's
// handlers write to.
frm收款銷帳作業::frm收款銷帳作業() : DocumentForm(ReceiptDocument())
{
    setObjectName(Utf8("frm收款銷帳作業"));
    setFailedStepSaysEnd(true);
    setViewTakesBlankKey(true);
    setWindowTitle(Utf8("收款銷帳作業"));
    buildRecordPage();
    setUpGrid();
    setKeysBrowse(false);
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    setQueryFocusesList(false);
    setQueryFrameName(Utf8("pic查詢條件"));
    setLeaveQuestion(Utf8("確定離開收款銷帳系統嗎？"));
    setToolKeyText(QStringLiteral("print"), Utf8("報表"), Utf8("報表(F4)"));
    setShowSavedAgain(true);
    useOwnPrintPage();
    resize(1000, 680);
    WidenToShowAllColumns(*this, *lineGrid());
}

void frm收款銷帳作業::BuildQueryPageControls()
{
    const struct {
        const char *caption, *label;
        int length;
    } options[] = {{"銷帳單號", "銷帳單號:", 10}, {"客戶代號", "客戶代號:", 10}, {"客戶簡稱", "客戶簡稱:", 20}, {"日       期", "起始日期:", 7},
                   {"請款年月", "請款年月:", 5}, {"支票號碼", "支票號碼:", 14}, {"銷貨單號", "銷貨單號:", 10}};
    for (const auto& o : options) addQueryOption(Utf8(o.caption), "", o.length, Utf8(o.label));
    const QueryBoxes* rows = addQueryBoxes(1, 3, {.maxLength = 7, .dateBoxes = {2, 3}});
    // Captions and boxes are kept under the numbers 1 to 3, as addQueryBoxes() gives them, so that
    // ApplyQueryOption() and BuildQuerySql() use the same numbers.
    for (int i = 1; i <= 3; ++i) {
        m_queryCaptions[i] = rows->caption(i);
        m_queryBoxes[i] = rows->box(i);
    }
}

// Columns are found by their heading, so a heading changed in kColumns has to be changed in the
// calls of col(), cell() and setCell() too.
int frm收款銷帳作業::col(const char* heading) const { return lineGrid()->colOf(Utf8(heading)); }

double frm收款銷帳作業::cell(int row, const char* heading) const { return db::jetVal(lineGrid()->textRC(row, col(heading))); }

void frm收款銷帳作業::setCell(int row, const char* heading, double value) { lineGrid()->setTextRC(row, col(heading), NumberToText(value)); }

// ---- the record page -------------------------------------------------------------------------------

void frm收款銷帳作業::buildRecordPage()
{
    QWidget* page = recordPage();
    auto* grid = new QGridLayout;
    m_number = receiptBox(page, Utf8("txt銷帳單號"), 10);
    m_customer = receiptBox(page, Utf8("txt客戶代號"), 10);
    m_date = receiptBox(page, Utf8("txt日期"), 7);
    m_cheque = receiptBox(page, Utf8("txt支票金額"), 10);
    m_chequeNo = receiptBox(page, Utf8("txt支票號碼"), 14);
    m_due = receiptBox(page, Utf8("txt到期日"), 7);
    m_bankIn = receiptBox(page, Utf8("txt入帳銀行"), 20);
    m_chequeBank = receiptBox(page, Utf8("txt票據銀行"), 20);
    m_cash = receiptBox(page, Utf8("txt現金"), 10);
    m_month = receiptBox(page, Utf8("txt請款年月"), 5);
    m_drawer = receiptBox(page, Utf8("txt發票人帳號"), 20);
    m_invoice = receiptBox(page, Utf8("txt發票號碼"), 10);
    m_remark = receiptBox(page, Utf8("txt備註"), 30);
    for (QLineEdit* e : {m_number, m_customer, m_chequeNo, m_invoice}) InstallUpperCase(e);
    InstallDateField(m_due, 7);
    InstallDateField(m_month, 5);
    for (QLineEdit* e : {m_cheque, m_cash}) {
        InstallKeyFilter(e, 1);
        e->setAlignment(Qt::AlignRight);
    }
    m_customerName = valueLabel(page, Utf8("lbl客戶簡稱"), Qt::AlignLeft | Qt::AlignVCenter);
    m_customerName->setMinimumWidth(120);
    m_customerButton = smallButton(page, Utf8("scmd客戶代號"), Utf8("..."));
    m_bankInButton = smallButton(page, Utf8("scmd入帳銀行"), Utf8("..."));
    m_chequeBankButton = smallButton(page, Utf8("scmd票據銀行"), Utf8("..."));
    m_loadButton = new QPushButton(Utf8("確定"), page);
    m_loadButton->setObjectName(Utf8("scmd確定請款年月"));
    m_loadButton->setAutoDefault(false);
    m_collectedMark = new QLabel(Utf8("已代收"), page);
    m_collectedMark->setObjectName(Utf8("lbl已代收"));
    m_cashedMark = new QLabel(Utf8("已兌現"), page);
    m_cashedMark->setObjectName(Utf8("lbl已兌現"));
    for (QLabel* l : {m_collectedMark, m_cashedMark}) {
        SetForeColor(l, Qt::red);
        l->hide();
    }

    auto withButton = [page](QWidget* box, QWidget* button, QWidget* extra = nullptr) {
        auto* w = new QWidget(page);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(box);
        if (button) h->addWidget(button);
        if (extra) h->addWidget(extra, 1);
        return w;
    };
    auto* numberRow = new QWidget(page);
    {
        auto* h = new QHBoxLayout(numberRow);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(m_number);
        h->addWidget(m_collectedMark);
        h->addWidget(m_cashedMark);
    }
    // Each pair takes two columns of the layout: the third pair of the first row (c = 2) has its
    // caption in column 4 and its box in column 5. The two empty pairs of the last row leave
    // columns 2 to 5 free for the totals, which are added there below.
    const struct {
        const char* caption;
        QWidget* field;
    } cells[5][3] = {{{"銷帳單號:", numberRow}, {"客戶名稱:", withButton(m_customer, m_customerButton, m_customerName)}, {"日        期:", m_date}},
                     {{"支票金額:", m_cheque}, {"支票號碼:", m_chequeNo}, {"到  期  日:", m_due}},
                     {{"入帳銀行:", withButton(m_bankIn, m_bankInButton)}, {"票據銀行:", withButton(m_chequeBank, m_chequeBankButton)}, {"現        金:", m_cash}},
                     {{"請款年月:", withButton(m_month, m_loadButton)}, {"發票人帳號:", m_drawer}, {"發票號碼:", m_invoice}},
                     {{"備　　註:", m_remark}, {nullptr, nullptr}, {nullptr, nullptr}}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            if (cells[r][c].field) {
                grid->addWidget(new QLabel(Utf8(cells[r][c].caption), page), r, c * 2);
                grid->addWidget(cells[r][c].field, r, c * 2 + 1);
            }
    m_total = valueLabel(page, Utf8("lbl合計"));
    m_unapplied = valueLabel(page, Utf8("lbl收款未銷"));
    m_outOfTown = new QCheckBox(Utf8("外埠"), page);
    m_outOfTown->setObjectName(Utf8("chk外埠"));
    auto* totals = new QWidget(page);
    {
        auto* h = new QHBoxLayout(totals);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(Utf8("合        計:"), page));
        h->addWidget(m_total);
        h->addWidget(m_outOfTown);
        h->addWidget(new QLabel(Utf8("收款未銷:"), page));
        h->addWidget(m_unapplied);
        h->addStretch();
    }
    grid->addWidget(totals, 4, 2, 1, 4);
    grid->setColumnStretch(3, 1);

    // Values of the receipt that have no field of their own on the page.
    m_discountRate = receiptBox(page, Utf8("txt現金折扣"), 6);
    HoldTypingOnly(*m_discountRate, 6);   // the customer's rate counts as stored, never cut
    m_collected = receiptBox(page, Utf8("txt代收單號"), 10);
    m_cashed = receiptBox(page, Utf8("txt已兌現"), 1);
    m_ownAccount = receiptBox(page, Utf8("txt會計科目代號"), 10);
    m_booked = valueLabel(page, Utf8("lbl銷帳合計"));
    for (int i = 0; i < 4; ++i) {
        m_accounts[i] = receiptBox(page, QStringLiteral("txt會計科目(%1)").arg(i), 10);
        m_accountNames[i] = valueLabel(page, QStringLiteral("lbl科目名稱(%1)").arg(i));
        // A changed account code loses its name at once, so that a name never stands beside
        // another code. Code that sets both therefore has to write the code first and the name
        // after it, as AddDefaults() does.
        QLabel* name = m_accountNames[i];
        connect(m_accounts[i], &QLineEdit::textChanged, this, [name] { name->clear(); });
    }
    // Hidden, but still at work: most of these boxes are header fields of the receipt, changes of
    // 代收單號 and 已兌現 switch the two red marks, and the rate and the booked sum are read by the
    // totals and by CheckInput().
    for (QWidget* w : std::initializer_list<QWidget*>{m_discountRate, m_collected, m_cashed, m_ownAccount, m_booked, m_accounts[0], m_accounts[1],
                                                      m_accounts[2], m_accounts[3], m_accountNames[0], m_accountNames[1],
                                                      m_accountNames[2], m_accountNames[3]})
        w->hide();

    // The voucher numbers and Toolbar2.
    m_toolbar2 = new QToolBar(page);
    m_toolbar2->setObjectName(Utf8("Toolbar2"));
    QAction* accounts = m_toolbar2->addAction(Utf8("會計科目"));
    accounts->setObjectName(Utf8("會計科目"));
    connect(accounts, &QAction::triggered, this, [this] { openAccounts(); });
    m_voucherCaption = new QLabel(Utf8("傳票單號:"), page);
    m_voucherCaption->setObjectName(Utf8("lbl傳票號碼1"));
    m_voucher = valueLabel(page, Utf8("lbl傳票號碼"), Qt::AlignLeft | Qt::AlignVCenter);
    m_cashedVoucherCaption = new QLabel(Utf8("兌現傳票:"), page);
    m_cashedVoucherCaption->setObjectName(Utf8("lbl傳票號碼3"));
    m_cashedVoucher = valueLabel(page, Utf8("lbl傳票號碼2"), Qt::AlignLeft | Qt::AlignVCenter);
    auto* vouchers = new QHBoxLayout;
    vouchers->addWidget(m_toolbar2);
    for (QWidget* w : {static_cast<QWidget*>(m_voucherCaption), static_cast<QWidget*>(m_voucher),
                       static_cast<QWidget*>(m_cashedVoucherCaption), static_cast<QWidget*>(m_cashedVoucher)})
        vouchers->addWidget(w);
    vouchers->addStretch();

    // The amounts of the current line's priced line.
    auto* priced = new QWidget(page);
    priced->setObjectName(Utf8("pic2"));
    {
        auto* h = new QHBoxLayout(priced);
        h->setContentsMargins(0, 0, 0, 0);
        const char* captions[] = {"小計:", "稅額:", "稅後金額:"};
        const char* names[] = {"lbl小計", "lbl稅額", "lbl稅後金額"};
        for (int i = 0; i < 3; ++i) {
            h->addWidget(new QLabel(Utf8(captions[i]), priced));
            m_priced[i] = valueLabel(priced, Utf8(names[i]));
            h->addWidget(m_priced[i]);
        }
    }
    m_deleteLine = new QPushButton(Utf8("明細刪除"), page);
    m_deleteLine->setObjectName(Utf8("scmd刪除"));
    m_pick = new QPushButton(Utf8("輔助(F9)"), page);
    m_pick->setObjectName(Utf8("scmd輔助"));
    m_batch = new QPushButton(Utf8("整批銷帳"), page);
    m_batch->setObjectName(Utf8("scmd整批銷帳"));
    for (QPushButton* b : {m_deleteLine, m_pick, m_batch}) b->setAutoDefault(false);
    m_discountPanel = new QWidget(page);
    m_discountPanel->setObjectName(Utf8("pic現金折扣"));
    {
        auto* h = new QHBoxLayout(m_discountPanel);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(Utf8("現金折扣:"), m_discountPanel));
        m_discount = valueLabel(m_discountPanel, Utf8("lbl現金折扣"));
        h->addWidget(m_discount);
    }
    m_discountPanel->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_deleteLine);
    buttons->addWidget(m_pick);
    buttons->addWidget(m_batch);
    buttons->addStretch();
    buttons->addWidget(m_discountPanel);
    buttons->addWidget(priced);

    auto* sums = new QGridLayout;
    const char* sumNames[] = {"lbl應收合計", "lbl已收合計", "lbl未收合計", "lbl折讓合計", "lbl折讓稅額", "lbl沖帳合計2", "lbl總未收款"};
    const char* sumCaptions[] = {"應收合計", "已收合計", "未收合計", "折讓合計", "折讓稅額", "沖帳合計", "總未收款"};
    // The first six labels follow the order of the columns summed in RecomputeWriteOffTotals(),
    // which fills them by index; the seventh takes what stays open. Moving an entry here means
    // moving it there.
    for (int i = 0; i < 7; ++i) {
        m_sums[i] = valueLabel(page, Utf8(sumNames[i]));
        sums->addWidget(m_sums[i], 0, i);
        auto* caption = new QLabel(Utf8(sumCaptions[i]), page);
        caption->setAlignment(Qt::AlignHCenter);
        sums->addWidget(caption, 1, i);
    }
    m_writtenOff = valueLabel(page, Utf8("lbl沖帳合計"));
    sums->addWidget(new QLabel(Utf8("沖帳合計:"), page), 0, 8);
    sums->addWidget(m_writtenOff, 0, 9);
    sums->setColumnStretch(7, 1);

    auto* outer = new QVBoxLayout(page);
    outer->addLayout(grid);
    outer->addLayout(vouchers);
    outer->addLayout(buttons);
    outer->addWidget(lineGrid(), 1);
    outer->addLayout(sums);

    setNumberBox(m_number);
    setAddedNoticeTitle(QStringLiteral("資料儲存"));
    setDateBox(m_date);
    setFixedFields({m_customer, m_month});
    const struct {
        const char* column;
        QWidget* field;
    } fields[] = {{"客戶代號", m_customer},      {"日期", m_date},           {"請款年月", m_month},       {"發票號碼", m_invoice},
                  {"現金", m_cash},              {"支票金額", m_cheque},     {"支票號碼", m_chequeNo},    {"到期日", m_due},
                  {"票據銀行", m_chequeBank},    {"發票人帳號", m_drawer},   {"入帳銀行", m_bankIn},      {"會計科目代號", m_ownAccount},
                  {"備註", m_remark},            {"支票會計科目", m_accounts[0]}, {"現金會計科目", m_accounts[1]},
                  {"折讓會計科目", m_accounts[2]}, {"貸方會計科目", m_accounts[3]}, {"已兌現", m_cashed}, {"代收單號", m_collected}};
    // Ties the columns of the receipt's header to their boxes. The discount rate is not among
    // them: it belongs to the customer and is set by takeCustomer() or ShowRecord(). The account
    // names, 外埠 and the totals are not either, so ReadDocument() puts them into the header itself.
    for (const auto& f : fields) addHeaderField(Utf8(f.column), f.field);
    setLastHeaderField(m_remark);

    // Fires for typing and for text set by code alike. Whoever sets the customer's code must
    // therefore set name, rate and tax after it, or customerChanged() wipes them again.
    connect(m_customer, &QLineEdit::textChanged, this, [this] { customerChanged(); });
    connect(m_month, &QLineEdit::textChanged, this, [this] { monthChanged(); });
    // A receipt being shown is totalled once, when it is all there (ShowRecord).
    connect(m_cash, &QLineEdit::textChanged, this, [this] {
        if (!m_filling) RecomputeWriteOffTotals();
    });
    connect(m_cheque, &QLineEdit::textChanged, this, [this] {
        if (!m_filling) RecomputeWriteOffTotals();
    });
    connect(m_collected, &QLineEdit::textChanged, this, [this](const QString& t) { m_collectedMark->setVisible(!t.trimmed().isEmpty()); });
    connect(m_cashed, &QLineEdit::textChanged, this, [this](const QString& t) { m_cashedMark->setVisible(t.trimmed() == Utf8("Y")); });
    connect(m_customerButton, &QPushButton::clicked, this, [this] { chooseCustomer(); });
    connect(m_loadButton, &QPushButton::clicked, this, [this] { LoadOpenItems(); });
    connect(m_batch, &QPushButton::clicked, this, [this] { BatchWriteOff(); });
    // The open items have nothing to look up: the button stays off, and F9 does nothing.
    lineGrid()->setLookupButton(m_pick, {});
    connect(m_pick, &QPushButton::clicked, this, [this] { lineGrid()->setFocus(Qt::OtherFocusReason); });
    connect(m_chequeBankButton, &QPushButton::clicked, this, [this] {
        const auto bank = RunLookup(Utf8("frm銀行輔助視窗_客戶"), LookupRequest{.partyCode = m_customer->text().trimmed()}, this);
        if (!bank) return;
        // The two values come in the column order of the ReadList() of frm銀行輔助視窗_客戶: the bank's
        // name, then the account.
        m_chequeBank->setText(bank->text(0));
        m_drawer->setText(bank->text(1));
        m_cash->setFocus(Qt::OtherFocusReason);
    });
    connect(m_bankInButton, &QPushButton::clicked, this, [this] {
        const auto bank = RunLookup(Utf8("frm銀行輔助視窗"), QString(), this);
        if (!bank) return;
        m_bankIn->setText(bank->text(1));
        // The account that goes with the bank lands in a hidden box, from where it is stored as
        // 會計科目代號.
        m_ownAccount->setText(bank->text(3));
        m_cash->setFocus(Qt::OtherFocusReason);
    });
}

void frm收款銷帳作業::setUpGrid()
{
    QList<QPair<QString, QString>> columns;
    // The order of kColumns is the order in the grid, and LoadOpenItems() fills its records by
    // these positions.
    for (const auto& c : kColumns) columns.append({Utf8(c[0]), Utf8(c[1])});
    setLineColumns(columns);
    SheetGrid* g = lineGrid();
    for (const char* h : {"年月", "銷貨單號", "批價單號", "序", "紙品代號", "紙品名稱", "基重", "應收金額", "已收金額", "未收金額", "發票號碼"})
        g->setColLocked(col(h), true);
    // The amounts' ten bytes are counted in the end of the edit, where they are made whole numbers first.
    for (const char* h : {"折讓金額", "折讓稅額", "本次沖帳"}) g->setColKeyFilter(col(h), 1);
    g->setColMaxBytes(col("備註"), 100);
    g->setColTypingAmends(col("備註"), true);   // a remark is extended, not replaced
    for (const char* h : {"折讓金額", "折讓稅額", "本次沖帳", "備註"}) g->setColDeleteClears(col(h), true);
    for (const char* h : {"應收金額", "已收金額", "未收金額", "折讓金額", "折讓稅額", "本次沖帳"}) g->setColFormat(col(h), Utf8("0"));
    for (const char* h : {"年月", "銷貨單號", "批價單號", "序", "發票號碼"}) g->setColAlignment(col(h), Qt::AlignHCenter | Qt::AlignVCenter);
    // The name and the remark stay at the left also in digits; the basis weight keeps to the right.
    for (const char* h : {"紙品代號", "紙品名稱", "備註"}) g->setColAlignment(col(h), Qt::AlignLeft | Qt::AlignVCenter);
    g->setColAlignment(col("基重"), Qt::AlignRight | Qt::AlignVCenter);
    const double widths[] = {4.6, 9.5, 10.9, 2.0, 11.8, 15.0, 6.3, 7.9, 7.5, 7.5, 7.3, 7.6, 7.6, 10.0, 14.8};
    // Grid columns count from 1 and the widths from 0: 年月 is column 1 and takes widths[0], 4.6 + 1
    // = 5.6 characters. A column added to kColumns needs a width here and a higher bound.
    for (int c = 1; c <= 15; ++c) g->setColWidthChars(c, widths[c - 1] + 1);
    for (const char* h : {"批價單號", "紙品代號"}) g->setColHidden(col(h), true);
    // The lines are the open items or the stored lines: nothing is typed below them.
    connect(g, &SheetGrid::sheetStartEdit, this, [this](int row, int, QString&, bool& cancel) {
        if (row > lineGrid()->lineCount()) cancel = true;
    });
    connect(g, &SheetGrid::sheetKeyPress, this, [this](int& key) {
        // Enter (13) still gets through below the last line, so that the key keeps its effect
        // there while typing has none.
        if (lineGrid()->activeRow() > lineGrid()->lineCount() && key != 13) key = 0;
    });
    connect(g, &SheetGrid::sheetKeyDown, this, [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F9 || key == Qt::Key_F2) key = 0;
    });
    connect(g, &SheetGrid::sheetEndEdit, this, [this](int r, int c, QString& text, bool& cancel) { gridEndEdit(r, c, text, cancel); });
    connect(g, &SheetGrid::sheetClick, this, [this](int row, int c) {
        // A click fills in what is left of the line after its allowance: with 1050 open, 100
        // allowed and 5 of tax, 本次沖帳 becomes 945. Rows below the last line are left alone.
        if (c != col("本次沖帳") || row < 1 || row > lineGrid()->lineCount()) return;
        setCell(row, "本次沖帳", cell(row, "未收金額") - cell(row, "折讓金額") - cell(row, "折讓稅額"));
    });
    connect(g, &SheetGrid::sheetSelChange, this, [this](int row, int) { showPricedLineAmounts(row); });
    connect(g, &SheetGrid::sheetChanged, this, [this] {
        if (!m_filling) RecomputeWriteOffTotals();
    });
    connect(g, &SheetGrid::lineCountChanged, this, [this](int) {
        if (!m_filling) RecomputeWriteOffTotals();
    });
}

// Finishes an entry in one of the three amount columns. A new allowance also sets its tax, and
// either of the two resets 本次沖帳 to the rest of the line, replacing what was typed there: 1050
// open, less 100 and a tax of 5, gives 945. A tax or a write-off typed by hand stands until the
// allowance is entered again. Other columns, such as the remark, are left as typed.
void frm收款銷帳作業::gridEndEdit(int row, int c, QString& text, bool&)
{
    const QString h = lineGrid()->heading(c);
    const bool allowance = h == Utf8("折讓金額"), tax = h == Utf8("折讓稅額");
    if (!allowance && !tax && h != Utf8("本次沖帳")) return;
    const QString typed = text;
    // A number is made whole; any other text stays as typed and counts by its leading number.
    if (NumberOf(text)) text = wholeText(db::jetVal(text));
    lineGrid()->holdRoundedEntry(text, typed, 10);
    // A customer rate below 0 taxes nothing.
    if (allowance) setCell(row, "折讓稅額", AllowanceTax(db::jetVal(text), std::max(0.0, m_taxRate)));
    if (allowance || tax) {
        // The value being entered is still in `text` and not yet in the cell, so it is taken from
        // there and the other one from the grid. After an allowance the tax in the grid is the one
        // set just before.
        const double a = allowance ? db::jetVal(text) : cell(row, "折讓金額");
        const double t = tax ? db::jetVal(text) : cell(row, "折讓稅額");
        setCell(row, "本次沖帳", cell(row, "未收金額") - a - t);
    }
}

// The reads sent along with the receipt. ShowRecord() takes the results by position: the voucher
// of the receipt, the voucher of its cashing, the customer, then the first line with its priced
// line; a change of order or of the last statement's columns has to be made there too. The last
// read keeps 單別 and the three amounts in columns 0 to 3, as pricedLineRead() has them, so
// showPricedLineAmounts() can use either result.
std::vector<db::Command> frm收款銷帳作業::ReadsWithDocument(const QString& number) const
{
    const db::Engine e = db::conn().engine();
    // The first line's key beside its priced line's columns, and whether there is one.
    return {AutomaticVoucherRead(e, kVoucherTagReceipt, number), AutomaticVoucherRead(e, kVoucherTagReceiptCashed, number),
            StoredReceiptCustomerRead(number),
            {Utf8("SELECT o.單別, o.小計, o.稅額, o.合計, f.單號, f.出庫單號, f.銷貨序, CASE WHEN o.銷貨單號 IS NULL THEN 0 ELSE 1 END "
                  "FROM (SELECT 單號, 出庫單號, 銷貨序 FROM 收款銷帳明細 WHERE 銷帳單號 = ? ORDER BY 序 LIMIT 1) f "
                  "LEFT JOIN 銷貨出庫明細 o ON o.銷貨單號 = f.單號 AND o.出庫單號 = f.出庫單號 AND o.銷貨序 = f.銷貨序"),
             {number}}};
}

// The read of the priced line behind a grid row, or nullopt for a row without a sale number, such
// as the empty row of a grid without lines. ShowRecord() compares the three parameters by position
// with the first stored line, so their order matters beyond the statement.
std::optional<db::Command> frm收款銷帳作業::pricedLineRead(int row) const
{
    SheetGrid* g = lineGrid();
    const QString sale = g->textRC(row, col("銷貨單號")).trimmed();
    if (sale.isEmpty()) return std::nullopt;
    return db::Command{Utf8("SELECT 單別, 小計, 稅額, 合計 FROM 銷貨出庫明細 WHERE 銷貨單號 = ? AND 出庫單號 = ? AND 銷貨序 = ?"),
                       {sale, g->textRC(row, col("批價單號")).trimmed(), int(db::jetVal(g->textRC(row, col("序")).trimmed()))}};
}

// Shows subtotal, tax and total of the priced line behind a row. `known` hands over rows read
// already; without it the line is queried here. m_shownLine remembers the key last shown, so
// moving about within one row reads nothing again; code that needs a fresh display, as after
// loading other items, has to clear it first.
void frm收款銷帳作業::showPricedLineAmounts(int row, const db::Rows* known)
{
    SheetGrid* g = lineGrid();
    const QString sale = g->textRC(row, col("銷貨單號")).trimmed(), billing = g->textRC(row, col("批價單號")).trimmed(),
                  line = g->textRC(row, col("序")).trimmed();
    const std::optional<db::Command> read = pricedLineRead(row);
    if (!read) {
        for (QLabel* l : m_priced) l->clear();
        m_shownLine.clear();
        return;
    }
    // The separator keeps the joined parts apart: without it sale A1 with billing 23 would give
    // the same key as sale A12 with billing 3.
    const QString key = sale + QChar(1) + billing + QChar(1) + line;
    if (key == m_shownLine) return;
    // Set before the read, so a priced line that is gone or cannot be read leaves the labels empty
    // and is not asked for again at each move within the row.
    m_shownLine = key;
    for (QLabel* l : m_priced) l->clear();
    try {
        // The hourglass only for a read of its own: a record being shown has it read already.
        std::optional<BusyPointer> busy;
        if (!known) busy.emplace();
        const db::Rows rows = known ? *known : db::conn().query(read->sql, read->params);
        if (rows.empty()) return;
        // Returned goods show as negative amounts: a 銷退 line with a stored 小計 of 500 appears as
        // -500.
        const double sign = rows.front().text(0).trimmed() == Utf8("銷退") ? -1 : 1;
        for (int i = 0; i < 3; ++i) m_priced[i]->setText(FormatGrouped(sign * rows.front().number(i + 1), 0));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依銷貨單號取得資料錯誤"), e, this);
    }
}

// Adds up the grid and writes the totals on the page. `open` is what stays unpaid after this
// receipt, `booked` what the receipt settles, allowances included: a line with 1050 open, 100
// allowed, 5 of tax and 900 written off adds 45 to the first and 1005 to the second. The values go
// into labels, and ApplyCashDiscount(), BatchWriteOff(), CheckInput() and ReadDocument() read them
// back from there, so the labels have to be up to date when those run.
void frm收款銷帳作業::RecomputeWriteOffTotals()
{
    SheetGrid* g = lineGrid();
    double sums[6] = {}, open = 0, booked = 0;
    const char* heads[] = {"應收金額", "已收金額", "未收金額", "折讓金額", "折讓稅額", "本次沖帳"};
    int cols[6];
    // Looked up once before the loop rather than by heading for each cell.
    for (int i = 0; i < 6; ++i) cols[i] = col(heads[i]);
    for (int r = 1; r <= g->lineCount(); ++r) {
        double v[6];
        for (int i = 0; i < 6; ++i) sums[i] += (v[i] = db::jetVal(g->textRC(r, cols[i])));
        open += v[2] - v[3] - v[4] - v[5];
        booked += v[3] + v[4] + v[5];
    }
    const double total = db::jetVal(m_cheque->text()) + db::jetVal(m_cash->text());
    m_booked->setText(NumberToText(booked));
    m_total->setText(NumberToText(total));
    // Money received but not yet written off: a cheque of 800 and 300 in cash against 900 written
    // off leave 200. It goes negative when more is written off than came in.
    m_unapplied->setText(NumberToText(total - sums[5]));
    for (int i = 0; i < 6; ++i) m_sums[i]->setText(NumberToText(sums[i]));
    m_sums[6]->setText(NumberToText(open));
    m_writtenOff->setText(NumberToText(sums[5]));
    // No rate at all hides the panel, while a stored rate of 0 shows a discount of 0. The rate is
    // a percentage of 應收金額: 2 on receivables of 10000 shows 200.
    if (m_discountRate->text().trimmed().isEmpty()) {
        m_discountPanel->hide();
    } else {
        m_discount->setText(wholeText(db::jetVal(m_discountRate->text()) * sums[0] / 100));
        m_discountPanel->show();
    }
}

// Grid row r becomes element r - 1, lines without any entry included; setLineAmounts() relies on
// this to write the results back to the same rows.
std::vector<WriteOffAmounts> frm收款銷帳作業::lineAmounts() const
{
    std::vector<WriteOffAmounts> lines;
    for (int r = 1; r <= lineGrid()->lineCount(); ++r)
        lines.push_back({cell(r, "未收金額"), cell(r, "折讓金額"), cell(r, "折讓稅額"), cell(r, "本次沖帳")});
    return lines;
}

// Writes amounts back into the rows lineAmounts() took them from. The flags keep the two callers
// apart: the batch write-off leaves the allowances alone, the cash discount leaves the write-offs
// alone. The grid's events are off meanwhile, so the totals are not worked out again for each cell
// but once at the end.
void frm收款銷帳作業::setLineAmounts(const std::vector<WriteOffAmounts>& lines, bool allowances, bool writeOffs)
{
    SheetGrid* g = lineGrid();
    const bool events = g->eventsEnabled();
    g->setEventsEnabled(false);
    // Only what changed is written: the other cells keep what they show.
    auto put = [this](int r, const char* heading, double value) {
        if (cell(r, heading) != value) setCell(r, heading, value);
    };
    for (int r = 1; r <= int(lines.size()); ++r) {
        if (allowances) {
            put(r, "折讓金額", lines[size_t(r - 1)].allowance);
            put(r, "折讓稅額", lines[size_t(r - 1)].tax);
        }
        if (writeOffs) put(r, "本次沖帳", lines[size_t(r - 1)].writeOff);
    }
    // Put back as found rather than switched on, for a caller that has the events off already.
    g->setEventsEnabled(events);
    RecomputeWriteOffTotals();
}

// Spreads cheque plus cash over the lines. The amount is taken from the total label, and the lines
// go in with their allowances and present write-offs; only 本次沖帳 is written back.
void frm收款銷帳作業::BatchWriteOff()
{
    std::vector<WriteOffAmounts> lines = lineAmounts();
    SpreadReceiptTotal(lines, db::jetVal(m_total->text()));
    setLineAmounts(lines, false, true);
}

// Spreads the customer's cash discount over the lines as allowance and tax. With a rate of 2 and
// receivables of 12345 it is 246.9, rounded to 247. The receivables come from the sum label, so
// the totals have to be worked out before. With a discount of 0, as for a customer without a rate,
// the lines stay untouched.
void frm收款銷帳作業::ApplyCashDiscount()
{
    const double discount = RoundTo(db::jetVal(m_discountRate->text()) * db::jetVal(m_sums[0]->text()) / 100, 0);
    if (discount == 0) return;
    std::vector<WriteOffAmounts> lines = lineAmounts();
    SpreadCashDiscount(lines, discount);
    setLineAmounts(lines, true, false);
}

// ---- customer and open items -------------------------------------------------------------------------

void frm收款銷帳作業::customerChanged()
{
    // What belonged to the former customer goes with the first changed character. The empty name
    // also makes CheckInput() refuse the receipt until a customer has been found for the new code.
    m_customerName->clear();
    m_discountRate->clear();
    m_taxRate = 0;
    monthChanged();
    m_discountPanel->hide();
}

// The lines belong to one customer and month, so a change of either removes them; otherwise open
// items of another month could be saved under the new one. The grid gets empty rows until
// LoadOpenItems() cuts it down to the lines read.
void frm收款銷帳作業::monthChanged()
{
    lineGrid()->clearLines();
    lineGrid()->setRows(100);
}

void frm收款銷帳作業::takeCustomer(const ReceiptCustomer& customer)
{
    // The code goes in first, because its change runs customerChanged(), which clears the name,
    // the rate and the tax set next. If the box holds this code already nothing fires, and the
    // lines are replaced by the load alone.
    m_customer->setText(customer.code);
    m_customerName->setText(customer.name);
    m_discountRate->setText(customer.cashDiscount);
    m_taxRate = customer.taxRate;
    LoadOpenItems();
    // The load names the customer by its code alone, which finds none where the code is also
    // another open customer's short name or index code: the customer taken keeps its name.
    if (m_customerName->text().isEmpty() && m_customer->text() == customer.code) m_customerName->setText(customer.name);
}

// Turns what was typed into the customer box into a customer, in a new receipt only. When the
// search finds none, or fails with a message, the lookup opens with the typed text; closing it
// without a choice leaves the page as it was.
void frm收款銷帳作業::resolveTypedCustomer()
{
    if (currentMode() != RecordMode::Add) return;
    const QString typed = m_customer->text().trimmed();
    std::optional<ReceiptCustomer> found;
    try {
        BusyPointer busy;
        found = FindOpenItemsCustomer(db::conn(), typed);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依客戶代號取得客戶資料錯誤"), e, this);
    }
    if (!found) {
        const auto chosen = RunLookup(Utf8("frm客戶輔助視窗_帳款"), typed, this);
        if (!chosen) return;
        // The lookup's columns are passed on in the order of the members of ReceiptCustomer, the
        // sixth turned into a number. Its query and this list have to change together.
        found = ReceiptCustomer{chosen->text(0), chosen->text(1), chosen->text(2), chosen->text(3), chosen->text(4),
                                db::jetVal(chosen->text(5)), chosen->text(6)};
    }
    takeCustomer(*found);
}

// Unlike the typed way this opens the lookup at once and without a key, and moves on to the cheque
// amount after a choice.
void frm收款銷帳作業::chooseCustomer()
{
    const auto chosen = RunLookup(Utf8("frm客戶輔助視窗_帳款"), QString(), this);
    if (!chosen) return;
    takeCustomer({chosen->text(0), chosen->text(1), chosen->text(2), chosen->text(3), chosen->text(4), db::jetVal(chosen->text(5)),
                  chosen->text(6)});
    m_cheque->setFocus(Qt::OtherFocusReason);
}

// Fills the grid with the open items of the customer, month and invoice number on the page and
// then applies the cash discount. Lines already there are replaced, entries included. After a
// failed read the message is shown and the steps below still run, so labels and totals match
// whatever the grid holds.
void frm收款銷帳作業::LoadOpenItems()
{
    // What is pressed while the items are read neither closes the window nor writes into its grid.
    OperationGuard guard(this);
    // Padded before the read: 9912 goes in as 09912. If this changes the box, monthChanged()
    // empties the grid, which does no harm before the load.
    ZeroPadControl(m_month, 5);
    SheetGrid* g = lineGrid();
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        // Without a match the name is emptied, but the tax rate stays as takeCustomer() set it,
        // for a code that also matches another customer and so finds none here.
        const auto customer = FindOpenItemsCustomer(c, m_customer->text());
        m_customerName->setText(customer ? customer->name : QString());
        if (customer) m_taxRate = customer->taxRate;
        // A new receipt numbers its lines by their rows.
        model().reset();
        g->clearLines();
        const db::Rows rows = OpenItems(c, m_customer->text(), m_month->text(), m_invoice->text());
        // Arranged by column and then by row. The first ten values of an item go to the columns 年月
        // to 未收金額 and the eleventh to position 13, 發票號碼. Positions 10 to 12 and 14, the allowance,
        // its tax, the write-off and the remark, stay empty for the user.
        RecordArray records(size_t(std::size(kColumns)) + 1, std::vector<QVariant>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            for (int j = 0; j < 10; ++j) records[size_t(j)][i] = rows[i].text(j).trimmed();
            records[13][i] = rows[i].text(10).trimmed();
        }
        if (!rows.empty()) g->loadLines(records);
        // The grid offers the lines only (one empty row when there are none).
        g->setRows(std::max(1, g->lineCount()));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依客戶與請款年月取得未銷帳明細資料錯誤"), e, this);
    }
    // Forgotten so that the first line's amounts are read again even if the same line was shown
    // before the load. With no lines, the call below empties the labels.
    m_shownLine.clear();
    showPricedLineAmounts(1);
    // The totals come first: the discount is a percentage of the receivables label they fill, and
    // would otherwise be worked out from the former items.
    RecomputeWriteOffTotals();
    ApplyCashDiscount();
}

// ---- modes and display ---------------------------------------------------------------------------------

void frm收款銷帳作業::EnterAddMode()
{
    DocumentForm::EnterAddMode();
    for (QLineEdit* e : {m_customer, m_month}) SetEditableLook(*e);
    // ShowRecord() turns these two buttons off for a stored receipt, so a new one has to turn them
    // on again.
    for (QPushButton* b : {m_customerButton, m_loadButton}) b->setEnabled(true);
}

void frm收款銷帳作業::AddDefaults()
{
    // A new receipt has no number until it is saved: the account dialog and the print page start
    // from none, not from the receipt shown before.
    setCurrentKey({});
    for (QLabel* l : {m_voucher, m_cashedVoucher, m_priced[0], m_priced[1], m_priced[2]}) l->clear();
    for (QLabel* l : {m_voucherCaption, m_cashedVoucherCaption, m_voucher, m_cashedVoucher}) l->hide();
    m_shownLine.clear();
    try {
        BusyPointer busy;
        // Four pairs of code and name: for i = 2, the allowance account, the code is entry 4 and
        // the name entry 5. The code is written first, since its change clears the name beside it.
        const QStringList accounts = DefaultReceiptAccounts(db::conn());
        for (int i = 0; i < 4; ++i) {
            m_accounts[i]->setText(accounts[i * 2]);
            m_accountNames[i]->setText(accounts[i * 2 + 1]);
        }
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得前次會計科目錯誤"), e, this);
    }
    // Starts as not cashed; only a "Y" shows the mark and blocks changing and deleting.
    m_cashed->setText(Utf8("N"));
    m_date->setText(TodayRocDate());
    m_outOfTown->setChecked(false);
    RecomputeWriteOffTotals();
    // Enabled before the focus is set, as a disabled window's boxes cannot take it.
    setEnabled(true);
    m_customer->setFocus(Qt::OtherFocusReason);
}

void frm收款銷帳作業::clearShownLabels()
{
    for (QLabel* l : {m_customerName, m_voucher, m_cashedVoucher, m_priced[0], m_priced[1], m_priced[2]}) l->clear();
    for (QLabel* l : {m_voucherCaption, m_cashedVoucherCaption, m_voucher, m_cashedVoucher}) l->hide();
}

// Passes on the base class's status, where anything but 0 means that no receipt was taken.
int frm收款銷帳作業::TakeHighestKey()
{
    // No receipt left (the last one deleted): its customer, vouchers and line amounts leave the page.
    const int status = DocumentForm::TakeHighestKey();
    if (status != 0) {
        clearShownLabels();
        m_outOfTown->setChecked(false);
    }
    return status;
}

// Shows a stored receipt and completes it with vouchers, customer and the active line's priced
// amounts. Returns 0 when all of it is on the page and 9 when the receipt, its customer or one of
// the reads failed; the labels are then empty. The reads sent along with the receipt are used
// where they fit, and what is still needed goes out in one further call.
int frm收款銷帳作業::ShowRecord(const QString& key)
{
    // The labels of the receipt shown before change once, when this one is read: cleared up front
    // they would be drawn empty (and the page laid out again) while it is read.
    const auto notShown = [this] {
        clearShownLabels();
        RecomputeWriteOffTotals();
        return 9;
    };
    m_shownLine.clear();
    for (QPushButton* b : {m_customerButton, m_loadButton}) b->setEnabled(false);
    if (DocumentForm::ShowRecord(key) != 0) {
        // No receipt on the page (gone or unreadable): nor the 外埠 of the one shown before.
        m_outOfTown->setChecked(false);
        return notShown();
    }
    // The vouchers, the customer and the first line's priced line came with the receipt. The
    // customer and the active line's priced line are read again only where those are not what the
    // receipt shows (a code with blanks, a line not first).
    const int row = lineGrid()->activeRow();
    const std::optional<db::Command> priced = pricedLineRead(row);
    std::optional<db::Rows> customerRows, pricedRows;
    try {
        db::Connection& c = db::conn();
        const QString number = key.trimmed(), code = model().text(Utf8("客戶代號")).trimmed();
        const std::vector<db::Rows>* with = readsWithDocument(number);
        std::vector<db::Rows> got = with ? *with : std::vector<db::Rows>{};
        // Without the reads sent along only the two vouchers are asked for, so `got` then has two
        // entries; the tests on `with` below keep entries 2 and 3 from being touched.
        if (!with) got = c.queryAll({AutomaticVoucherRead(c.engine(), kVoucherTagReceipt, number),
                                     AutomaticVoucherRead(c.engine(), kVoucherTagReceiptCashed, number)});
        if (with && !got[2].empty() && got[2].front().text(0) == code) customerRows = got[2];
        if (with && priced && !got[3].empty()) {
            const db::Row& first = got[3].front();
            const db::Params& p = priced->params;
            // The priced line read along belongs to the first stored line and counts only if the
            // active row has the same sale, billing and line number. If that priced line does not
            // exist, empty rows are kept: they still count as read, so it is not queried a second
            // time.
            if (first.text(4) == p[0].toString() && first.text(5) == p[1].toString() && first.number(6) == p[2].toInt())
                pricedRows = first.number(7) != 0 ? got[3] : db::Rows();
        }
        std::vector<db::Command> reads;
        if (!customerRows) reads.push_back(ReceiptCustomerRead(code));
        if (priced && !pricedRows) reads.push_back(*priced);
        if (!reads.empty()) {
            std::vector<db::Rows> more = c.queryAll(reads);
            // The customer's read is pushed first and the priced line's last, so front and back
            // are right whether one read or both were sent.
            if (!customerRows) customerRows = std::move(more[0]);
            if (priced && !pricedRows) pricedRows = std::move(more.back());
        }
        const QString own = AutomaticVoucherOf(got[0]), cashed = AutomaticVoucherOf(got[1]);
        m_voucher->setText(own);
        m_cashedVoucher->setText(cashed);
        for (QLabel* l : {m_voucherCaption, m_voucher}) l->setVisible(!own.isEmpty());
        for (QLabel* l : {m_cashedVoucherCaption, m_cashedVoucher}) l->setVisible(!cashed.isEmpty());
        // A receipt whose customer has gone from the master cannot be shown: its header stays,
        // without the customer and the lines.
        const std::optional<ReceiptCustomer> customer = ReceiptCustomerFrom(*customerRows);
        if (!customer) {
            forgetReadsWithDocument();
            // Emptying the box runs customerChanged(), and that is what removes the lines, the
            // name and the rate.
            m_customer->clear();
            return notShown();
        }
        // Set only now, since filling the customer box on the way clears name, rate and tax rate.
        m_customerName->setText(customer->name);
        m_discountRate->setText(customer->cashDiscount);
        m_taxRate = customer->taxRate;
    } catch (const std::exception&) {
        // No message is given here; the caller learns of the failure from the 9 that notShown()
        // returns.
        forgetReadsWithDocument();
        return notShown();
    }
    forgetReadsWithDocument();
    // After the customer's rate is in place, because the totals also work out the cash discount
    // shown.
    RecomputeWriteOffTotals();
    showPricedLineAmounts(row, pricedRows ? &*pricedRows : nullptr);
    m_date->setFocus(Qt::OtherFocusReason);
    m_date->selectAll();
    return 0;
}

void frm收款銷帳作業::ShowDocument()
{
    // Totalled by ShowRecord once the receipt is all on the page.
    const QScopedValueRollback filling(m_filling, true);
    DocumentForm::ShowDocument();
    const DocumentModel& d = model();
    // A receipt written elsewhere may hold no cash or cheque amount: that is 0, shown as such.
    for (const auto& [column, box] : {std::pair{"現金", m_cash}, std::pair{"支票金額", m_cheque}})
        if (d.header.value(Utf8(column)).isNull()) box->setText(QStringLiteral("0"));
    const char* names[] = {"支票科目名稱", "現金科目名稱", "折讓科目名稱", "貸方科目名稱"};
    // After the base class has filled in the account codes, whose changes clear these names.
    for (int i = 0; i < 4; ++i) m_accountNames[i]->setText(d.text(Utf8(names[i])));
    m_outOfTown->setChecked(int(d.amount(Utf8("外埠"))) == 1);
    lineGrid()->setRows(std::max(1, lineGrid()->lineCount()));
}

// Takes the page into the document. The totals are worked out first because 合計 and 收款未銷 are read
// from their labels. Added by hand is what has no header field of its own: the account names, 外埠
// as 1 or 0, and the two totals.
void frm收款銷帳作業::ReadDocument()
{
    RecomputeWriteOffTotals();
    ZeroPadControl(m_due, 7);
    DocumentForm::ReadDocument();
    DocumentModel& d = model();
    const char* names[] = {"支票科目名稱", "現金科目名稱", "折讓科目名稱", "貸方科目名稱"};
    for (int i = 0; i < 4; ++i) d.header[Utf8(names[i])] = m_accountNames[i]->text().trimmed();
    d.header[Utf8("外埠")] = m_outOfTown->isChecked() ? Utf8("1") : Utf8("0");
    d.header[Utf8("合計")] = db::jetVal(m_total->text());
    d.header[Utf8("收款未銷")] = db::jetVal(m_unapplied->text());
    // A line that books nothing is not stored.
    std::vector<int> empty;
    for (const DocumentLine& l : d.lines())
        if (l.amount(Utf8("折讓金額")) == 0 && l.amount(Utf8("折讓稅額")) == 0 && l.amount(Utf8("本次沖帳")) == 0) empty.push_back(l.number);
    // Removed in a second pass, by line number, as taking lines out during the loop above would
    // change the list being walked. A line with only a remark goes too.
    for (int n : empty) d.removeLine(n);
}

// Refuses a receipt that may not be saved and says why. Collected or cashed receipts are turned
// away before anything else. The totals are then worked out again, because the last test reads the
// booked sum from its label, and the dates are padded before they are checked.
bool frm收款銷帳作業::CheckInput()
{
    if (!m_collected->text().trimmed().isEmpty()) {
        msg::warning(Utf8("此筆資料已代收，故無法「修改」或「刪除」!"), msg::kWarning, this);
        return false;
    }
    if (m_cashed->text().trimmed() == Utf8("Y")) {
        msg::warning(Utf8("此筆資料已兌現, 故無法「修改」或「刪除」!"), msg::kWarning, this);
        return false;
    }
    RecomputeWriteOffTotals();
    ZeroPadControl(m_date, 7);
    ZeroPadControl(m_due, 7);
    // Asked for in a change only; a new receipt may come without a number.
    if (currentMode() == RecordMode::Edit && m_number->text().trimmed().isEmpty()) {
        msg::error(Utf8("「銷帳單號」欄位不可為空白!"), msg::kError, this);
        m_number->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Tests the customer's name, not the code: the name is filled only when a customer was found,
    // so a code typed without being resolved is refused here.
    if (m_customerName->text().trimmed().isEmpty() || m_date->text().trimmed().isEmpty()) {
        msg::error(Utf8("「客戶」、「日期」欄位不可為空白!"), msg::kError, this);
        m_customer->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!CheckDateBox(m_date, Utf8("「日期」日期輸入錯誤!"), this)) return false;
    if (!CheckDateBox(m_due, Utf8("「到期日」日期輸入錯誤!"), this)) return false;
    // The booked sum includes allowances, so a receipt with an allowance of 100 and no write-off
    // passes. The margin of 0.005 keeps a remainder of decimal arithmetic from counting as an
    // amount.
    if (std::fabs(db::jetVal(m_booked->text())) < 0.005) {
        msg::warning(Utf8("至少要有一筆銷帳資料才可儲存!"), msg::kWarning, this);
        return false;
    }
    return true;
}

bool frm收款銷帳作業::FormKeyDown(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Resolved before the base class handles Enter, while the focus is still in the customer box.
    // The key is passed on in either case, also when no customer was chosen.
    if (enter && QApplication::focusWidget() == m_customer) resolveTypedCustomer();
    return DocumentForm::FormKeyDown(e);
}

// Applies the two blocks of CheckInput() to deleting. They are read from the boxes on the page, so
// the receipt of `key` has to be the one shown.
void frm收款銷帳作業::DeleteRecord(const QString& key)
{
    if (!m_collected->text().trimmed().isEmpty()) {
        msg::warning(Utf8("此筆資料已代收，故無法「修改」或「刪除」!"), msg::kWarning, this);
        return;
    }
    if (m_cashed->text().trimmed() == Utf8("Y")) {
        msg::warning(Utf8("此筆資料已兌現, 故無法「修改」或「刪除」!"), msg::kWarning, this);
        return;
    }
    DocumentForm::DeleteRecord(key);
}

void frm收款銷帳作業::openAccounts()
{
    // Lives only for this call, so the form it is handed to has to be modal and finished with it
    // on return.
    NamedFields fields(this);
    ShowNamedFormModal(Utf8("frm會計科目_銷帳"), this, {currentKey(), kVoucherTagReceipt, {}, &fields});
}

// ---- query page --------------------------------------------------------------------------------------

void frm收款銷帳作業::ApplyQueryOption(int index)
{
    RecordForm::ApplyQueryOption(index);
    // The former option may have hidden any of the boxes, so all are shown first and then cut
    // down. Options 0 to 2 add a date range in boxes 2 and 3, from 60 days ago to the end of the
    // month. Option 3 takes the start date in the main box and the end date in box 1. The others
    // use the main box alone.
    for (int i = 1; i <= 3; ++i) {
        m_queryBoxes[i]->setVisible(true);
        m_queryCaptions[i]->setVisible(true);
    }
    auto hide = [this](int i) {
        m_queryBoxes[i]->setVisible(false);
        m_queryCaptions[i]->setVisible(false);
    };
    hide(1);
    if (index <= 2) {
        m_queryCaptions[2]->setText(Utf8("起始日期:"));
        m_queryCaptions[3]->setText(Utf8("結束日期:"));
        m_queryBoxes[2]->setText(RocDateDaysAgo60());
        m_queryBoxes[3]->setText(MonthEndRocDate());
    } else {
        hide(2);
        hide(3);
    }
    if (index == 3) {
        m_queryCaptions[1]->setText(Utf8("結束日期:"));
        m_queryCaptions[1]->setVisible(true);
        m_queryBoxes[1]->setVisible(true);
        queryText()->setText(RocDateDaysAgo60());
        m_queryBoxes[1]->setText(MonthEndRocDate());
    }
    // Year and month of today's seven-digit date: 0991231 gives 09912.
    if (index == 4) queryText()->setText(TodayRocDate().left(5));
    FocusQueryCondition(queryText());
}

void frm收款銷帳作業::BuildQuerySql()
{
    // The inner join leaves out receipts whose customer is no longer in 客戶資料, which ShowRecord()
    // could not show either. The number is read a second time as the last column, to which the
    // widths below give 0.
    const QString sql = Utf8("SELECT r.銷帳單號, k.客戶簡稱 AS 客戶, r.請款年月, r.日期, r.現金, r.支票金額, r.支票號碼, r.到期日, r.票據銀行, "
                           "r.銷帳單號 AS \"H銷帳單號\" FROM 收款銷帳資料 r JOIN 客戶資料 k ON k.客戶代號 = r.客戶代號 WHERE ");
    const QString text = queryText()->text().trimmed();
    // The typed text is escaped, so a % or _ in it stands for itself; this goes with the ESCAPE
    // clause in `contains`.
    const QString pattern = Utf8("%") + LikeEscaped(text) + Utf8("%");
    // The end date is filled up with "z" to its length and shows so: an empty one has no bound.
    const QString end = m_queryBoxes[1]->text().trimmed().leftJustified(m_queryBoxes[1]->maxLength(), QLatin1Char('z'));
    m_queryBoxes[1]->setText(end);
    const QString dates = Utf8(" AND r.日期 >= ? AND r.日期 <= ?");
    const QString from = m_queryBoxes[2]->text().trimmed(), to = m_queryBoxes[3]->text().trimmed();
    QString where;
    db::Params params;
    // Nothing typed adds no condition: a receipt without the value (no cheque, no month) is listed too.
    const auto contains = [&](const QString& column) {
        if (text.isEmpty()) return Utf8("1 = 1");
        params.push_back(pattern);
        return Utf8("%1 LIKE ? ESCAPE '!'").arg(column);
    };
    switch (queryOption()) {
    case 0: {
        // The condition brings its own parameters, so they replace the list and the two dates
        // follow. The order has to match the question marks in the text.
        const NumberCondition n = NumberContains(Utf8("r.銷帳單號"), Utf8("收款銷帳資料"), Utf8("銷帳單號"), text);
        where = n.sql + dates;
        params = n.params;
        params.insert(params.end(), {from, to});
        break;
    }
    // `contains` adds its parameter while the text is put together, so the dates appended
    // afterwards stand behind it, as their question marks do. With nothing typed there are only
    // the dates.
    case 1: where = contains(Utf8("r.客戶代號")) + dates; params.insert(params.end(), {from, to}); break;
    case 2: where = contains(Utf8("k.客戶簡稱")) + dates; params.insert(params.end(), {from, to}); break;
    // Here the main box is the start date. Left empty it sets no bound, as no text sorts before an
    // empty one.
    case 3: where = Utf8("r.日期 >= ? AND r.日期 <= ?"); params = {text, end}; break;
    case 4: where = contains(Utf8("r.請款年月")); break;
    case 5: where = contains(Utf8("r.支票號碼")); break;
    default:
    {
        // Searches the sales numbers in the receipt's lines. EXISTS lists a receipt once, however
        // many of its lines match.
        const NumberCondition n = NumberContains(Utf8("d.單號"), Utf8("收款銷帳明細"), Utf8("單號"), text);
        where = Utf8("EXISTS (SELECT 1 FROM 收款銷帳明細 d WHERE d.銷帳單號 = r.銷帳單號 AND %1)").arg(n.sql);
        params = n.params;
        break;
    }
    }
    setQuerySql(sql + where + Utf8(" ORDER BY r.日期 DESC, r.銷帳單號 DESC"));
    QueryParams = params;
    QueryColumnWidths = {1200, 1000, 1000, 900, 1000, 1100, 1400, 900, 1400, 0};
}

// ---- print page --------------------------------------------------------------------------------------

void frm收款銷帳作業::BuildPrintPageControls()
{
    QWidget* page = printPage();
    auto* outer = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* reports = new QGroupBox(Utf8("選擇報表"), page);
    reports->setObjectName(Utf8("SSPanel8"));
    auto* rl = new QVBoxLayout(reports);
    const char* reportCaptions[] = {"收款銷帳核對單", "收款銷帳明細表"};
    for (int i = 0; i < 2; ++i) {
        m_reports[i] = new QRadioButton(Utf8(reportCaptions[i]), reports);
        m_reports[i]->setObjectName(QStringLiteral("sopt選擇報表(%1)").arg(i));
        rl->addWidget(m_reports[i]);
        connect(m_reports[i], &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    }
    // Checking by code does not send clicked, so chooseReport() does not run here;
    // EnterPrintMode() fills in the ranges when the page is opened.
    m_reports[0]->setChecked(true);
    // The check list comes drawn as the chosen report until another is clicked.
    ColourChosenOption(m_reports, 0);
    left->addWidget(reports);
    auto* conditions = new QGroupBox(Utf8("條件設定"), page);
    conditions->setObjectName(Utf8("SSPanel10"));
    auto* cl = new QGridLayout(conditions);
    // Boxes 0 and 1 are the date range, 2 and 3 the number range, 4 the customer and 5 the bank;
    // chooseReport() and PrintReceiptReport() use the same numbers.
    const int lengths[] = {7, 7, 10, 10, 10, 20};
    for (int i = 0; i < 6; ++i) {
        m_printBoxes[i] = receiptBox(conditions, QStringLiteral("txt列印範圍(%1)").arg(i), lengths[i]);
        // The shown number goes into the number range whole, however long.
        if (i == 2 || i == 3) HoldTypingOnly(*m_printBoxes[i], lengths[i]);
        InstallUpperCase(m_printBoxes[i]);
    }
    // The "～" column is as wide as the customer's lookup button: each centred between its boxes.
    const auto tilde = [conditions] {
        auto* l = new QLabel(Utf8("～"), conditions);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    cl->addWidget(new QLabel(Utf8("收款日期"), conditions), 0, 0);
    cl->addWidget(m_printBoxes[0], 0, 1);
    cl->addWidget(tilde(), 0, 2);
    cl->addWidget(m_printBoxes[1], 0, 3);
    cl->addWidget(new QLabel(Utf8("收款單號"), conditions), 1, 0);
    cl->addWidget(m_printBoxes[2], 1, 1);
    cl->addWidget(tilde(), 1, 2);
    cl->addWidget(m_printBoxes[3], 1, 3);
    cl->addWidget(new QLabel(Utf8("客       戶:"), conditions), 2, 0);
    cl->addWidget(m_printBoxes[4], 2, 1);
    QPushButton* customer = smallButton(conditions, Utf8("scmd客戶"), Utf8("..."));
    cl->addWidget(customer, 2, 2);
    m_bankRow = new QWidget(conditions);
    m_bankRow->setObjectName(Utf8("pic1"));
    {
        auto* h = new QHBoxLayout(m_bankRow);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(Utf8("入帳銀行"), m_bankRow));
        h->addWidget(m_printBoxes[5]);
        QPushButton* bank = smallButton(m_bankRow, Utf8("scmd入帳銀行_報表"), Utf8("..."));
        h->addWidget(bank);
        connect(bank, &QPushButton::clicked, this, [this] {
            const auto chosen = RunLookup(Utf8("frm銀行輔助視窗"), QString(), this);
            if (!chosen) return;
            m_printBoxes[5]->setText(chosen->text(1));
            m_printBoxes[5]->setFocus(Qt::OtherFocusReason);
        });
    }
    m_bankRow->hide();
    cl->addWidget(m_bankRow, 3, 0, 1, 4);
    auto* ranges = new QHBoxLayout;
    const char* rangeCaptions[] = {"列印單筆", "列印全部", "列印範圍"};
    for (int i = 0; i < 3; ++i) {
        m_ranges[i] = new QRadioButton(Utf8(rangeCaptions[i]), conditions);
        m_ranges[i]->setObjectName(QStringLiteral("sopt條件設定(%1)").arg(i));
        ranges->addWidget(m_ranges[i]);
    }
    cl->addLayout(ranges, 4, 0, 1, 4);
    cl->setColumnStretch(4, 1);
    left->addWidget(conditions);
    left->addStretch();
    outer->addLayout(left, 1);
    auto* buttons = new QVBoxLayout;
    const char* names[] = {"ssc列印", "ssc預覽列印", "ssc回前畫面_列印"};
    const char* captions[] = {"列印", "預覽列印", "回前畫面"};
    QPushButton* made[3];
    for (int i = 0; i < 3; ++i) {
        made[i] = new QPushButton(Utf8(captions[i]), page);
        made[i]->setObjectName(Utf8(names[i]));
        made[i]->setAutoDefault(false);
        buttons->addWidget(made[i]);
    }
    buttons->addStretch();
    outer->addLayout(buttons);
    connect(made[0], &QPushButton::clicked, this, [this] { PrintRecords(false); });
    connect(made[1], &QPushButton::clicked, this, [this] { PrintRecords(true); });
    connect(made[2], &QPushButton::clicked, this, [this] { ReturnToPreviousMode(); });
    connect(customer, &QPushButton::clicked, this, [this] {
        const auto chosen = RunLookup(Utf8("frm客戶輔助視窗"), QString(), this);
        if (!chosen) return;
        m_printBoxes[4]->setText(chosen->text(1));
        m_printBoxes[4]->setFocus(Qt::OtherFocusReason);
    });
}

// Sets the conditions the chosen report starts from and drops what was typed for the other. The
// check list starts with the receipt shown and any date; the detail list with the last 90 days up
// to the end of the month and any number, the upper end of ten "z" sorting after every number made
// of digits. Only the detail list offers the bank.
void frm收款銷帳作業::chooseReport(int index)
{
    ColourChosenOption(m_reports, index);
    m_bankRow->setVisible(index == 1);
    if (index == 0) {
        m_printBoxes[0]->clear();
        m_printBoxes[1]->setText(Utf8("9999999"));
        m_printBoxes[2]->setText(currentKey());
        m_printBoxes[3]->setText(currentKey());
    } else {
        m_printBoxes[0]->setText(RocDateDaysAgo90());
        m_printBoxes[1]->setText(MonthEndRocDate());
        m_printBoxes[2]->clear();
        m_printBoxes[3]->setText(QString(10, QLatin1Char('z')));
    }
    m_printBoxes[4]->clear();
    m_printBoxes[5]->clear();
}

void frm收款銷帳作業::EnterPrintMode()
{
    // The base class goes first, then the boxes are unlocked and filled for the check list of the
    // receipt shown. For a new receipt currentKey() is empty, so both ends of the number range are
    // too.
    DocumentForm::EnterPrintMode();
    for (QLineEdit* e : m_printBoxes) UnlockControl(*e);
    m_printBoxes[0]->clear();
    m_printBoxes[1]->setText(Utf8("9999999"));
    m_printBoxes[2]->setText(currentKey());
    m_printBoxes[3]->setText(currentKey());
    m_printBoxes[4]->clear();
    m_printBoxes[5]->clear();
    m_ranges[1]->setChecked(true);
}

void frm收款銷帳作業::PrintRecords(bool preview)
{
    // The print page's own buttons run it: what is pressed meanwhile prints or closes nothing.
    OperationGuard guard(this);
    PrintReceiptReport(preview);
}

void frm收款銷帳作業::PrintReceiptReport(bool preview)
{
    // Makes sure the print page exists, since its boxes and report buttons are read below.
    buildPages();
    // A six-digit receipt date is one of a year below 100 (991231): padded before the text compare,
    // which would put it after every later date.
    for (int i = 0; i < 2; ++i) ZeroPadControl(m_printBoxes[i], 7);
    ReceiptPrintFilter f;
    auto text = [this](int i) { return m_printBoxes[i]->text().trimmed(); };
    f.dateFrom = text(0);
    // An empty upper end keeps the default of the filter; taken over as typed, it would sort
    // before every date and leave nothing to print. The upper number below is treated the same
    // way.
    if (!text(1).isEmpty()) f.dateTo = text(1);
    f.numberFrom = text(2);
    if (!text(3).isEmpty()) f.numberTo = text(3);
    f.customer = text(4);
    f.bank = text(5);
    const bool checkList = m_reports[0]->isChecked();
    try {
        db::Rows rows;
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            // Both reads say whether there is anything to print. The check list is then laid out
            // from these rows, while the detail list is given the filter instead.
            rows = checkList ? FillReceiptCheckList(c, f) : SelectedReceipts(c, f);
            RefreshCompanyName(c);
            if (rows.empty()) {
                // The hourglass goes before the message box opens, which would otherwise wait for
                // the user under a busy pointer.
                busy.restore();
                msg::info(Utf8("資料庫中沒有符合條件的資料!"), msg::kInfo, this);
                return;
            }
        }
        std::unique_ptr<report::Layout> layout;
        if (checkList) layout = std::make_unique<rpt收款銷帳核對單>(rows);
        else layout = std::make_unique<rpt收款銷帳明細表>(f);
        if (preview) layout->preview(this);
        else layout->print(this);
    } catch (const std::exception& e) {
        msg::info(msg::errorText(e), Utf8("錯誤印表"), this);
    }
}

// ---- pickers ---------------------------------------------------------------------------------------

frm客戶輔助視窗_帳款::frm客戶輔助視窗_帳款()
{
    setObjectName(Utf8("frm客戶輔助視窗_帳款"));
    setWindowTitle(Utf8("客戶輔助視窗"));
    setDesignSizeTwips(5685, 6660);
    setErrorTitle(Utf8("取得所有客戶資料錯誤"));
    // Three of the seven columns are visible. The hidden ones are needed as well:
    // resolveTypedCustomer() and chooseCustomer() take all seven by position.
    setListWidths({1300, 2000, 1800, 0, 0, 0, 0});
}

std::optional<ListQuery> frm客戶輔助視窗_帳款::ListStatements(const QString& key) { return OpenItemsCustomersQuery(key); }

frm銀行輔助視窗_客戶::frm銀行輔助視窗_客戶()
{
    setObjectName(Utf8("frm銀行輔助視窗_客戶"));
    setWindowTitle(Utf8("銀行輔助視窗(客戶)"));
    setDesignSizeTwips(5685, 6660);
    setErrorTitle(Utf8("取得所有銀行資料錯誤"));
    setListWidths({2600, 2500});
    // Like the firm's bank lookup it docks beside its caller alone already.
    setDockWhenMoreThan(1);
}

// The search key is not used: the list is the banks of the customer named in the request. The
// caller takes bank and account by position, so their order in the statement has to stay.
db::Rows frm銀行輔助視窗_客戶::ReadList(const QString&)
{
    return db::conn().query(Utf8("SELECT 銀行 AS 銀行名稱, 帳號 FROM 客戶銀行明細 WHERE 客戶代號 = ? ORDER BY 序"), {request().partyCode.trimmed()});
}
