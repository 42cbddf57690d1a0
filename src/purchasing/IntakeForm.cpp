#include "purchasing/IntakeForm.h"
#include "accounting/Vouchers.h"
#include "admin/Permissions.h"
#include "common/DialogKeys.h"
#include "common/EditableCombo.h"
#include "common/FormInput.h"
#include "common/LineDialog.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/NamedFields.h"
#include "common/NamedForms.h"
#include "common/PageFields.h"
#include "common/PricedGrid.h"
#include "common/QueryBoxes.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/SpacedCaption.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "master/PaperUnits.h"
#include "master/Phrases.h"
#include "pricing/frm銷貨出庫作業_紙品牌價.h"
#include "purchasing/IntakeDocument.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace {

// Heading, stored column ("" for the columns not stored) and width (1/256 of a digit's width, shown
// or not) of each grid column, in order.
struct IntakeColumn {
    const char* heading;
    const char* column;
    int width;
    bool shown;
};
const IntakeColumn kIntakeColumns[] = {
    {"採購單號", "進貨單號", 2080, true}, {"序", "進貨序", 672, false},      {"單別", "單別", 1152, true},
    {"紙品代號", "紙品代號", 4000, true}, {"紙品名稱", "紙品名稱", 3232, true}, {"基重", "基重", 1376, true},
    {"長", "長", 1184, true},             {"寬", "寬", 1216, true},              {"令重", "令重", 2080, false},
    {"單位", "規格單位", 1792, false},    {"令", "令", 896, true},               {"張 . .", "張", 1536, true},
    {"令數", "令數", 1792, false},        {"磅價", "磅價", 1984, true},          {"折扣前單價", "折扣前單價", 2496, false},
    {"折扣", "折扣", 1248, false},        {"單價", "單價", 1792, true},          {"單位", "單位", 1088, false},
    {"計價單位", "計價單位", 2144, false}, {"▼", "選", 384, true},              {"小計", "小計", 1504, true},
    {"稅額", "稅額", 1280, true},         {"稅後金額", "合計", 1856, true},      {"發票號碼", "發票號碼", 2240, true},
    {"確認", "確認", 1472, false},        {"已付金額", "已付金額", 2336, false}, {"紙品代號1", "紙品代號1", 2528, false},
    {"紙品名稱1", "紙品名稱1", 2342, false}, {"基重1", "基重1", 1632, false},   {"長1", "長1", 1440, false},
    {"寬1", "寬1", 1472, false},          {"單位1", "單位1", 1600, false},       {"令數1", "令數1", 1728, false},
    {"說明1", "說明1", 1888, false},      {"序", "", 1440, false},               {"入庫單號", "", 2560, false},
    {"議價", "議價", 1632, true},         {"議價說明", "議價說明", 3168, false}, {"原令數", "", 2272, false},
    {"說明", "", 3232, true},             {"代", "", 480, false},                {"明細", "", 1024, false},
};

bool reamOrSheet(const QString& unit) { return unit == Utf8("令") || unit == Utf8("張"); }

// A number typed into an amount or price: `decimals` (the entry's pattern), then at most 10 bytes.
QString intakeEntry(const QString& typed, const QString& formatted, QWidget* parent)
{
    if (LenBytes(typed) <= 10) return formatted;
    msg::show(Utf8("最多只可輸入10個字!"), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, parent);
    return LeftBytes(formatted, 10);
}

} // namespace

IntakeForm::IntakeForm(bool wide) : DocumentForm(IntakeDocument()), m_wide(wide)
{
    setObjectName(wide ? Utf8("frm進料入庫作業1") : Utf8("frm進料入庫作業"));
    setFailedStepSaysEnd(true);
    setViewTakesBlankKey(true);
    setWindowTitle(Utf8("採購批價作業"));
    // PageUp, PageDown, Ctrl+Home and Ctrl+End move nothing here.
    setKeysBrowse(false);
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    setAddedNoticeTitle(Utf8("資料儲存"));
    setShowSavedAgain(true);   // a saved document is shown again as stored
    buildHeader();
    buildGrid();
    buildToolbar2();
    const QueryModeKeys keys = addQueryModeKeys(Utf8("查詢1 (依廠商排序)"), Utf8("查詢2 (依採購單號排序)"), Utf8("查當日採購批價資料"));
    m_search1 = keys.search1;
    m_today = keys.today;
    setBackKeepsPageIn({RecordMode::Query1, RecordMode::QueryToday});
    setBackFromQueryTakesTurns(false);   // its print page is reached by the print key alone
    QObject::connect(m_search1, &QAction::triggered, this, [this] { RunToolbarKey([this] { EnterQueryModeAs(RecordMode::Query1); }); });
    QObject::connect(m_today, &QAction::triggered, this, [this] { RunToolbarKey([this] { EnterQueryModeAs(RecordMode::QueryToday); }); });
    resize(wide ? 1016 : 960, wide ? 700 : 560);
}

IntakeForm::~IntakeForm() = default;

// ---- record page --------------------------------------------------------------------------------------

void IntakeForm::buildHeader()
{
    QWidget* page = recordPage();
    m_number = MakePageBox(page, Utf8("txt入庫單號"), 10);
    InstallUpperCase(m_number);
    m_kind = new QComboBox(page);
    m_kind->setObjectName(Utf8("cbo單別"));
    m_kind->addItems({Utf8("進貨"), Utf8("退貨"), QString()});
    m_kind->setCurrentIndex(2);
    SetControlTag(m_kind, kTagKeep);
    m_vendor = MakePageBox(page, Utf8("txt廠商代號"), 10);
    InstallUpperCase(m_vendor);
    m_vendorButton = MakeLookupButton(page, Utf8("scmd廠商代號"));
    m_vendorName = MakeValueLabel(page, Utf8("lbl廠商簡稱"), 120);
    m_date = MakePageBox(page, Utf8("txt入庫日期"), 7);
    m_month = MakePageBox(page, Utf8("txt付款年月"), 5);
    InstallDateField(m_month, 5);
    m_bulkAdd = MakePageButton(page, Utf8("scmd整批新增"), Utf8("確定"));
    m_remark = MakePageBox(page, Utf8("txt備註"), 80);
    m_approved = new QCheckBox(page);
    m_approved->setObjectName(Utf8("chk審核"));
    m_subtotal = MakePageBox(page, Utf8("txt總計"), 0);
    m_tax = MakePageBox(page, Utf8("txt稅額"), 0);
    m_total = MakePageBox(page, Utf8("txt稅後金額"), 0);
    for (QLineEdit* b : {m_subtotal, m_tax, m_total}) {
        // The totals the lines add up to, shown whole: twelve digits, a return's sign, decimals.
        FitBoxTo(b, Utf8("-999999999999.99"));
        b->setMaximumWidth(b->minimumWidth());
        b->setAlignment(Qt::AlignRight);
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    // Carried out of sight: the warehouse, the vendor's tax rate, the paid total as shown, the
    // button of the vendors with lines to price, and the voucher accounts (which the dialog of
    // Toolbar2's 會計科目 shows and changes).
    m_warehouse = new QComboBox(page);
    m_warehouse->setObjectName(Utf8("cbo倉別"));
    MakeComboEditable(m_warehouse);
    SetControlTag(m_warehouse, kTagKeep);
    m_rate = MakePageBox(page, Utf8("txt發票稅率"), 5);
    m_paid = MakePageBox(page, Utf8("txt已付金額"), 0);
    m_notReceived = MakePageButton(page, Utf8("scmd未入庫查詢"), Utf8("未入庫查詢"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_warehouse, m_rate, m_paid, m_notReceived}) w->hide();
    for (int i = 0; i < 2; ++i) {
        m_accounts[i] = MakePageBox(page, Utf8("txt會計科目(%1)").arg(i), 10);
        InstallUpperCase(m_accounts[i]);
        m_accountNames[i] = MakeValueLabel(page, Utf8("lbl科目名稱(%1)").arg(i), 90);
        m_accountButtons[i] = MakeLookupButton(page, Utf8("scmd會計科目(%1)").arg(i));
        for (QWidget* w : std::initializer_list<QWidget*>{m_accounts[i], m_accountNames[i], m_accountButtons[i]}) w->hide();
        // Typing a code clears its name; the dialog writes both.
        QObject::connect(m_accounts[i], &QLineEdit::textEdited, this, [this, i] { m_accountNames[i]->clear(); });
        QObject::connect(m_accountButtons[i], &QPushButton::clicked, this, [this, i] { chooseAccount(i); });
    }

    auto* g = new QGridLayout;
    auto* number = new QHBoxLayout;
    number->addWidget(m_number);
    number->addWidget(m_kind);
    g->addWidget(MakePageCaption(page, Utf8("入庫單號:")), 0, 0);
    g->addLayout(number, 0, 1);
    auto* vendor = new QHBoxLayout;
    vendor->addWidget(m_vendor);
    vendor->addWidget(m_vendorButton);
    vendor->addWidget(m_vendorName, 1);
    g->addWidget(MakePageCaption(page, Utf8("廠商名稱:")), 0, 2);
    g->addLayout(vendor, 0, 3);
    g->addWidget(MakePageCaption(page, Utf8("入庫日期:")), 0, 4);
    g->addWidget(m_date, 0, 5);
    auto* month = new QHBoxLayout;
    month->addWidget(m_month);
    month->addWidget(m_bulkAdd);
    month->addStretch(1);
    g->addWidget(MakePageCaption(page, Utf8("付款年月:")), 1, 0);
    g->addLayout(month, 1, 1);
    g->addWidget(MakePageCaption(page, Utf8("備　　註:")), 1, 2);
    g->addWidget(m_remark, 1, 3);
    g->addWidget(MakePageCaption(page, Utf8("審　　核:")), 1, 4);
    g->addWidget(m_approved, 1, 5);
    g->setColumnStretch(3, 1);
    m_number->setMaximumWidth(110);
    m_vendor->setMaximumWidth(110);
    m_date->setMaximumWidth(90);
    m_month->setMaximumWidth(60);
    m_vendorButton->setMaximumWidth(30);

    // The active line's facts, over the grid's top right.
    auto* facts = new QHBoxLayout;
    facts->addStretch(1);
    // A panel of facts, each a caption and its label.
    using Fact = std::pair<const char*, std::pair<QLabel**, const char*>>;
    auto panel = [&](const char* name, std::initializer_list<Fact> shown) {
        auto* frame = new QFrame(page);
        frame->setObjectName(Utf8(name));
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        for (const auto& [caption, label] : shown) {
            row->addWidget(new QLabel(Utf8(caption), frame));
            *label.first = MakeValueLabel(frame, Utf8(label.second), 50);
            row->addWidget(*label.first);
        }
        facts->addWidget(frame);
        return frame;
    };
    panel("pic價格視窗", {{"令重:", {&m_lineReamWeight, "lbl令重"}}, {"單別:", {&m_lineKind, "lbl單別"}}});
    panel("Picture2", {{"計價:", {&m_linePricingUnit, "lbl計價單位"}}});
    m_negotiatedPanel = panel("Picture3", {{"議價:", {&m_lineNegotiated, "lbl議價"}}, {"說明:", {&m_lineNegotiatedNote, "lbl議價說明"}}});
    // In front of the negotiated price while the cursor is on the 單價 of a line priced per ream or sheet.
    m_discountPanel = panel("pic折扣單價", {{"折扣前單價:", {&m_lineListPrice, "lbl折扣前單價"}}, {"折扣:", {&m_lineDiscount, "lbl折扣"}}});
    m_discountPanel->layout()->addWidget(new QLabel(Utf8("％"), m_discountPanel));
    m_discountPanel->hide();

    m_lookup = MakePageButton(page, Utf8("scmd輔助"), Utf8("新增(F9)"));
    // A click leaves a cell being typed open, so that the button looks up the typed text as F9 does
    // instead of ending the typing into a lookup of its own.
    m_lookup->setFocusPolicy(Qt::NoFocus);
    m_delete = MakePageButton(page, Utf8("scmd刪除"), Utf8("明細刪除"));
    m_toolbar2 = new QToolBar(page);
    m_toolbar2->setObjectName(Utf8("Toolbar2"));
    m_toolbar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_lookup);
    bottom->addWidget(m_delete);
    bottom->addWidget(m_toolbar2);
    bottom->addStretch(1);
    for (auto [caption, box] : {std::pair{"總計:", m_subtotal}, {"稅額:", m_tax}, {"稅後金額:", m_total}}) {
        bottom->addWidget(MakePageCaption(page, Utf8(caption)));
        bottom->addWidget(box);
    }

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(g);
    layout->addLayout(facts);
    layout->addWidget(lineGrid(), 1);
    layout->addLayout(bottom);

    setNumberBox(m_number);
    setDateBox(m_date);
    addHeaderField(Utf8("入庫日期"), m_date);
    addHeaderField(Utf8("單別"), m_kind);
    addHeaderField(Utf8("廠商代號"), m_vendor);
    addHeaderField(Utf8("倉別"), m_warehouse);
    addHeaderField(Utf8("付款年月"), m_month);
    addHeaderField(Utf8("備註"), m_remark);
    addHeaderField(Utf8("借方會計科目"), m_accounts[0]);
    addHeaderField(Utf8("貸方會計科目"), m_accounts[1]);
    setFixedFields({m_vendor});
    setLastHeaderField(m_remark);
    // A click into the remark puts the cursor there, so that what is typed adds to it.
    setCaretKeepingFields({m_remark});
    setDeleteLineButton(m_delete);
    // A line with money paid is not removed, also when a deleted line above brings it under the cursor.
    lineGrid()->setLineLockedRule([this](int row) { return isPaid(row); });
    setTabOrder(m_number, m_kind);
    setTabOrder(m_kind, m_vendor);
    setTabOrder(m_vendor, m_date);
    setTabOrder(m_date, m_month);
    setTabOrder(m_month, m_remark);
    setTabOrder(m_remark, m_approved);
    setTabOrder(m_approved, lineGrid());

    QObject::connect(m_vendor, &QLineEdit::textChanged, this, [this] { m_vendorName->clear(); });
    QObject::connect(m_vendorButton, &QPushButton::clicked, this, [this] { chooseVendor(); });
    QObject::connect(m_notReceived, &QPushButton::clicked, this, [this] { chooseNotReceived(); });
    QObject::connect(m_bulkAdd, &QPushButton::clicked, this, [this] { BulkAddOpenLines(); });
}

void IntakeForm::buildGrid()
{
    QList<QPair<QString, QString>> columns;
    for (const IntakeColumn& c : kIntakeColumns) columns.append({Utf8(c.heading), Utf8(c.column)});
    setLineColumns(columns);
    SheetGrid* g = lineGrid();
    for (int c = 1; c <= int(std::size(kIntakeColumns)); ++c) {
        const IntakeColumn& col = kIntakeColumns[c - 1];
        g->setColWidthChars(c, col.width / 256.0);
        g->setColHidden(c, !col.shown);
        g->setColLocked(c, true);
    }
    // What may be typed where is the window's own key filter; these columns take typing at all.
    for (int c : {int(kPurchase), int(kCode), int(kReams), int(kSheets), int(kPoundPrice), int(kUnitPrice), int(kSubtotal), int(kTax),
                  int(kInvoice)})
        g->setColLocked(c, false);
    g->setColAlignment(kPick, Qt::AlignCenter);
    g->setColAlignment(kKind, Qt::AlignCenter);
    QObject::connect(m_lookup, &QPushButton::clicked, this, [this] {
        lineGrid()->setFocus(Qt::OtherFocusReason);
        int key = Qt::Key_F9;
        gridKeyDown(key);
    });
    QObject::connect(g, &SheetGrid::sheetKeyPress, this, [this](int& code) { gridKeyPress(code); });
    QObject::connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) { gridKeyDown(key); });
    QObject::connect(g, &SheetGrid::sheetStartEdit, this, [this](int row, int col, QString&, bool& cancel) {
        if (!typingAllowed(row, col)) cancel = true;
    });
    QObject::connect(g, &SheetGrid::sheetEndEdit, this,
                     [this](int row, int col, QString& text, bool& cancel) { endCellEdit(row, col, text, cancel); });
    QObject::connect(g, &SheetGrid::sheetSelChange, this, [this](int, int) { gridSelChange(); });
    QObject::connect(g, &SheetGrid::sheetClick, this, [this](int row, int col) { gridClick(row, col); });
    QObject::connect(g, &SheetGrid::sheetDropDownChanged, this, [this](int id) { kindChosen(id); });
    QObject::connect(g, &SheetGrid::sheetChanged, this, [this] { RecalcTotals(); });
    QObject::connect(g, &SheetGrid::lineCountChanged, this, [this](int) { RecalcTotals(); });
    QObject::connect(g, &SheetGrid::lineDeleted, this, [this](int) { RecalcTotals(); });
}

void IntakeForm::buildToolbar2()
{
    const auto add = [this](const char* key, const char* tip, std::function<void()> action) {
        QAction* a = m_toolbar2->addAction(Utf8(key));
        a->setObjectName(Utf8(key));
        if (tip) a->setToolTip(Utf8(tip));
        if (QWidget* w = m_toolbar2->widgetForAction(a)) w->setObjectName(Utf8(key));
        QObject::connect(a, &QAction::triggered, this, [this, action] { RunToolbarKey(action); });
    };
    add("廠商", "廠商管理系統", [this] {
        if (FeatureCheckOrRefuse(PermissionModule::基本, 2, this)) ShowNamedForm(Utf8("frm廠商管理系統"), this);
    });
    add("整批調整", nullptr, [this] { ShowNamedFormModal(Utf8("frm整批調整"), this); });
    add("紙品", nullptr, [this] {
        if (!FeatureCheckOrRefuse(PermissionModule::紙品, 1, this)) return;
        const int row = lineGrid()->activeRow();
        ShowNamedForm(Utf8("frm紙品基本資料"), this, OpenRequest{row >= 1 ? lineGrid()->textRC(row, kCode).trimmed() : QString()});
    });
    add("會計科目", nullptr, [this] { openAccounts(); });
}

// ---- modes and display --------------------------------------------------------------------------------

void IntakeForm::OnFirstActivation()
{
    try {
        BusyPointer busy;
        m_warehouse->clear();
        // A window opening on the first document reads its number with the warehouses.
        std::optional<db::Command> opening;
        if (openRequest().key.trimmed().isEmpty()) opening = InitialIntakeDocumentRead();
        m_warehouse->addItems(WarehouseTextsWith(db::conn(), opening, m_opening));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依類別取得片語資料錯誤"), e, this);
    }
}

void IntakeForm::AddDefaults()
{
    setCurrentKey({});   // a new document has no number until it is saved
    for (QLineEdit* b : {m_subtotal, m_tax, m_total}) SetReadOnlyLook(*b);
    SetEditableLook(*m_number);
    SetEditableLook(*m_vendor);
    SetKeyFieldLook(*m_number);
    for (QWidget* w : std::initializer_list<QWidget*>{m_month, m_date, m_warehouse}) SetEditableLook(*w);
    // The kind is kept through clearing and unlocking; after an empty table locked the inputs it is
    // unlocked here too.
    SetLocked(m_kind, false);
    m_notReceived->setEnabled(true);
    m_vendorButton->setEnabled(true);
    try {
        BusyPointer busy;
        const QStringList accounts = LastIntakeAccounts(db::conn());
        for (int i = 0; i < 2; ++i) {
            m_accounts[i]->setText(accounts.value(2 * i));
            m_accountNames[i]->setText(accounts.value(2 * i + 1));
        }
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得前次會計科目錯誤"), e, this);
    }
    for (QLabel* l : {m_vendorName, m_lineKind, m_lineListPrice, m_lineDiscount, m_linePricingUnit, m_lineNegotiated, m_lineNegotiatedNote})
        l->clear();
    m_paid->clear();
    m_rate->clear();
    m_approved->setChecked(false);
    if (m_warehouse->count() > 0) m_warehouse->setCurrentIndex(0);
    m_kind->setCurrentIndex(m_kind->findText(QString()));
    m_date->setText(TodayRocDate());
    RecalcTotals();
    gridSelChange();
    setEnabled(true);
    m_vendor->setFocus(Qt::OtherFocusReason);
}

void IntakeForm::AfterModeChange(RecordMode mode)
{
    const bool adding = mode == RecordMode::Add;
    if (adding) m_linesVendor.clear();
    m_notReceived->setEnabled(adding);
    m_vendorButton->setEnabled(adding);
    for (QLineEdit* b : {m_subtotal, m_tax, m_total}) SetReadOnlyLook(*b);
}

void IntakeForm::clearShownFacts()
{
    // Its kind, line labels and totals leave the page with it.
    m_kind->setCurrentIndex(m_kind->findText(QString()));
    for (QLabel* l : {m_vendorName, m_lineKind, m_lineReamWeight, m_lineListPrice, m_lineDiscount, m_linePricingUnit,
                      m_lineNegotiated, m_lineNegotiatedNote})
        l->clear();
    for (QLineEdit* b : {m_subtotal, m_tax, m_total}) b->clear();
}

int IntakeForm::TakeHighestKey()
{
    // No document left (the last one deleted).
    const int status = DocumentForm::TakeHighestKey();
    if (status != 0) clearShownFacts();
    return status;
}

std::optional<QString> IntakeForm::OpeningNumber(db::Connection& c) { return InitialIntakeDocument(c, std::exchange(m_opening, std::nullopt)); }

std::optional<QString> IntakeForm::NeighbourKey(db::Connection& c, db::KeyStep step)
{
    return NeighbourIntakeDocument(c, currentKey(), step);
}

std::vector<db::Command> IntakeForm::ReadsWithDocument(const QString& number) const
{
    // In the order of kRemarksRead, kRateRead, kPaidRead.
    return {IntakeLineRemarksRead(number),
            {Utf8("SELECT v.發票稅率 FROM 進料入庫資料 h JOIN 廠商資料 v ON v.廠商代號 = TRIM(h.廠商代號) WHERE h.入庫單號 = ?"), {number}},
            {Utf8("SELECT SUM(已付金額) FROM 進料入庫明細 WHERE 入庫單號 = ?"), {number}}};
}

int IntakeForm::ShowRecord(const QString& key)
{
    m_notReceived->setEnabled(false);
    m_vendorButton->setEnabled(false);
    const int status = DocumentForm::ShowRecord(key);
    if (status != 0) {
        // A document not shown (gone meanwhile, unreadable) leaves nothing of the one shown before.
        clearShownFacts();
        return status;
    }
    {
        // The vendor's tax rate and the money paid on the lines, read with the document: a document
        // whose vendor is gone is not shown.
        const std::vector<db::Rows>* got = readsWithDocument(key);
        const bool vendorFound = got && !(*got)[kRateRead].empty();
        if (vendorFound) {
            m_rate->setText(NumberToText((*got)[kRateRead][0].number(0)));
            const db::Rows& paid = (*got)[kPaidRead];
            // As the lines' figures add up: lines whose payments cancel out have been paid nothing.
            m_paid->setText(NumberToText(SumWithoutNoise(db::jetVal(paid.empty() ? QVariant() : paid[0][0]))));
        }
        forgetReadsWithDocument();
        if (!vendorFound) {
            // The header stays on the page, its stored totals too; the lines are not listed.
            const QStringList totals{m_subtotal->text(), m_tax->text(), m_total->text()};
            SheetGrid* g = lineGrid();
            g->clearLines();
            m_subtotal->setText(totals[0]);
            m_tax->setText(totals[1]);
            m_total->setText(totals[2]);
            FmlEnableOnDataRow(g->lineCount(), *g, m_delete);
            return 9;
        }
    }
    SetReadOnlyLook(*m_number);
    SetReadOnlyLook(*m_vendor);
    SetReadOnlyLook(*m_warehouse);
    SetLocked(m_kind, false);
    for (QLineEdit* b : {m_subtotal, m_tax, m_total}) SetReadOnlyLook(*b);
    // Money paid: the document keeps its payment month and date.
    for (QLineEdit* b : {m_month, m_date}) {
        if (db::jetVal(m_paid->text()) != 0) SetReadOnlyLook(*b);
        else SetEditableLook(*b);
    }
    gridSelChange();
    m_date->setFocus(Qt::OtherFocusReason);
    m_date->selectAll();
    return 0;
}

void IntakeForm::ShowDocument()
{
    // A kind the list lacks (a deposit priced automatically) is shown as stored, so a save keeps it.
    if (const QString kind = model().text(Utf8("單別")); m_kind->findText(kind) < 0) m_kind->addItem(kind);
    DocumentForm::ShowDocument();
    const DocumentModel& d = model();
    m_vendorName->setText(d.text(Utf8("廠商簡稱")));
    for (int i = 0; i < 2; ++i) m_accountNames[i]->setText(d.text(i == 0 ? Utf8("借方科目名稱") : Utf8("貸方科目名稱")));
    m_approved->setChecked(d.amount(Utf8("審核")) == 1);
    // The stored line number and document number, the quantity as loaded and the purchase line's remark.
    const std::vector<db::Rows>* read = readsWithDocument(d.storedNumber());
    const std::map<int, QString> remarks = read ? IntakeLineRemarksOf((*read)[kRemarksRead]) : std::map<int, QString>();
    SheetGrid* g = lineGrid();
    const bool events = g->eventsEnabled();
    g->setEventsEnabled(false);
    const std::vector<DocumentLine>& lines = d.lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const int row = int(i) + 1;
        g->setTextRC(row, kOwnLine, QString::number(lines[i].number));
        g->setTextRC(row, kOwnNumber, d.storedNumber());
        g->setTextRC(row, kLoadedCount, g->textRC(row, kCount));
        const auto it = remarks.find(lines[i].number);
        g->setTextRC(row, kRemark, it == remarks.end() ? QString() : it->second);
    }
    g->setEventsEnabled(events);
    for (auto [field, column] : {std::pair{m_subtotal, "總計"}, {m_tax, "稅額"}, {m_total, "稅後金額"}})
        field->setText(NumberToText(RoundTo(d.amount(Utf8(column)), 0)));
}

void IntakeForm::ReadDocument()
{
    DocumentForm::ReadDocument();
    DocumentModel& d = model();
    d.header[Utf8("廠商簡稱")] = m_vendorName->text().trimmed();
    d.header[Utf8("借方科目名稱")] = m_accountNames[0]->text().trimmed();
    d.header[Utf8("貸方科目名稱")] = m_accountNames[1]->text().trimmed();
    d.header[Utf8("審核")] = m_approved->isChecked() ? 1 : 0;
    // A blank negotiated price or stock-item number stays blank (the number column would keep a 0).
    std::vector<int> numbers;
    for (const DocumentLine& l : d.lines()) numbers.push_back(l.number);
    for (int n : numbers)
        for (const char* column : {"議價", "基重1", "長1", "寬1", "令數1"})
            if (DocumentLine* l = d.line(n); l->text(Utf8(column)).isEmpty()) l->values[Utf8(column)] = QVariant();
}

// ---- the save and the delete ----------------------------------------------------------------------------

// Checked in this order before anything is asked or written.
bool IntakeForm::CheckInput()
{
    // Both padded as leaving them pads them, before any check refuses.
    ZeroPadControl(m_date, 7);
    ZeroPadControl(m_month, 5);
    RecalcTotals();
    if (!CheckNumberInput()) return false;
    // The date numbers the document: an empty one is refused here too, before the month.
    if (!CheckDateInput()) return false;
    if (m_date->text().trimmed().isEmpty()) {
        RefuseDateBox(m_date, documentType().dateMessage, this);
        return false;
    }
    // A year alone followed by "01" passes the date check but names no month.
    const QString month = m_month->text().trimmed();
    if (month.size() != 5 || CheckRocDate(month + Utf8("01")) == 9) {
        RefuseDateBox(m_month, Utf8("「付款年月」日期輸入錯誤!"), this);
        return false;
    }
    if (lineGrid()->lineCount() == 0) {
        msg::error(Utf8("至少要有一筆紙品入庫資料才可儲存!"), msg::kError, this);
        return false;
    }
    return true;
}

void IntakeForm::DeleteRecord(const QString& key)
{
    // The paid total as shown refuses first; the delete reads the payments again itself.
    if (db::jetVal(m_paid->text()) != 0) {
        msg::warning(Utf8("有銷帳紀錄故無法刪除!"), msg::kError, this);
        return;
    }
    DocumentForm::DeleteRecord(key);
}

// ---- header fields --------------------------------------------------------------------------------------

bool IntakeForm::FormKeyDown(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QWidget* focused = QApplication::focusWidget();
    // Enter resolves the vendor also in a shown document's read-only box.
    if (enter && focused == m_vendor) {
        resolveVendor();
        return true;
    }
    for (int i = 0; i < 2; ++i)
        if (enter && focused == m_accounts[i]) resolveAccount(i);
    return DocumentForm::FormKeyDown(e);
}

// A new document holds the lines of one vendor (dropLinesOfOtherParty).
void IntakeForm::keepLinesOfVendor(const QString& code)
{
    if (!dropLinesOfOtherParty(m_linesVendor, code)) return;
    RecalcTotals();
    gridSelChange();
}

void IntakeForm::setVendor(const QString& code, const QString& name, const QString& month, const QString& rate)
{
    keepLinesOfVendor(code.trimmed());
    m_vendor->setText(code.trimmed());
    m_vendorName->setText(name.trimmed());
    m_month->setText(month.trimmed());
    m_rate->setText(rate.trimmed());
    BulkAddOpenLines();
    lineGrid()->setFocus(Qt::OtherFocusReason);
}

// Enter in the vendor box: the one vendor-and-month with open lines the text names, else the one
// chosen in the lookup (none chosen empties the vendor); its open lines come in either way. A shown
// document keeps its vendor: its read-only box brings in that vendor's open lines again, but neither
// another vendor nor none takes its place.
void IntakeForm::resolveVendor()
{
    const QString typed = m_vendor->text().trimmed();
    db::Rows found;
    try {
        BusyPointer busy;
        found = FindOpenVendors(db::conn(), typed);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依廠商代號取得廠商資料錯誤!"), e, this);
    }
    const bool shown = currentMode() != RecordMode::Add;
    if (found.size() == 1) {
        const db::Row& r = found.front();
        if (shown && r.text(0).trimmed() != typed) return;
        setVendor(r.text(0), r.text(1), r.text(2), NumberToText(r.number(4)));
        return;
    }
    const auto chosen = RunLookup(Utf8("frm未入庫查詢"), typed, this);
    if (shown && (!chosen || chosen->code() != typed)) return;
    if (!chosen) setVendor({}, {}, {}, {});
    else setVendor(chosen->code(), chosen->name(), chosen->text(2), chosen->text(4));
}

void IntakeForm::chooseVendor()
{
    const auto chosen = RunLookup(Utf8("frm未入庫查詢"), QString(), this);
    if (!chosen || chosen->code().trimmed().isEmpty()) return;
    setVendor(chosen->code(), chosen->name(), chosen->text(2), chosen->text(4));
}

// The vendor, its tax rate and this payment month; no line is added.
void IntakeForm::chooseNotReceived()
{
    const auto chosen = RunLookup(Utf8("frm未入庫查詢"), QString(), this);
    if (!chosen || chosen->code().trimmed().isEmpty()) return;
    keepLinesOfVendor(chosen->code().trimmed());
    m_vendor->setText(chosen->code().trimmed());
    m_vendorName->setText(chosen->name().trimmed());
    m_rate->setText(chosen->text(4).trimmed());
    m_month->setText(TodayRocDate().left(5));
}

void IntakeForm::resolveAccount(int i)
{
    std::optional<QStringList> account;
    try {
        BusyPointer busy;
        const db::Rows r = db::conn().query(Utf8("SELECT 會計科目, 科目名稱 FROM 會計科目資料 WHERE 會計科目 = ?"), {m_accounts[i]->text().trimmed()});
        if (!r.empty()) account = QStringList{r[0].text(0).trimmed(), r[0].text(1).trimmed()};
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依會計科目取得科目名稱錯誤"), e, this);
    }
    if (!account) {
        const auto chosen = RunLookup(Utf8("frm會計科目輔助視窗"), m_accounts[i]->text().trimmed(), this);
        account = chosen ? QStringList{chosen->code(), chosen->name()} : QStringList{QString(), QString()};
    }
    m_accounts[i]->setText(account->value(0).trimmed());
    m_accountNames[i]->setText(account->value(1).trimmed());
}

void IntakeForm::chooseAccount(int i)
{
    const auto chosen = RunLookup(Utf8("frm會計科目輔助視窗"), QString(), this);
    if (!chosen || chosen->code().isEmpty()) return;
    m_accounts[i]->setText(chosen->code().trimmed());
    m_accountNames[i]->setText(chosen->name().trimmed());
    m_accounts[i]->setFocus(Qt::OtherFocusReason);
}

void IntakeForm::openAccounts()
{
    NamedFields host(this);
    ShowNamedFormModal(Utf8("frm會計科目"), this,
                       OpenRequest{currentMode() == RecordMode::Add ? QString() : currentKey(), kVoucherTagIntake, {}, &host});
}

// ---- lines: bulk add and picks ----------------------------------------------------------------------

double IntakeForm::taxRate() const { return db::jetVal(m_rate->text()); }

bool IntakeForm::isPaid(int row) const { return row >= 1 && lineGrid()->numberRC(row, kPaid) != 0; }

bool IntakeForm::isSaved(int row) const { return row >= 1 && !lineGrid()->textRC(row, kOwnNumber).trimmed().isEmpty(); }

bool IntakeForm::isFree(int row) const { return row >= 1 && lineGrid()->textRC(row, kPurchase).trimmed().isEmpty(); }

void IntakeForm::BulkAddOpenLines()
{
    // A second press, a close or typing meanwhile would work on lines half brought in.
    OperationGuard guard(this);
    const int added = appendOpenLines({});
    if (added < 0) return;
    msg::info(Utf8("整批新增 %1 筆明細資料!").arg(added), msg::kInfo, this);
}

int IntakeForm::appendOpenLines(const QString& onlyLine)
{
    SheetGrid* g = lineGrid();
    QStringList taken;
    for (int row = 1; row <= g->lineCount(); ++row)
        taken << g->textRC(row, kPurchase).trimmed() + g->textRC(row, kPurchaseLine).trimmed();
    std::vector<DocumentValues> lines;
    // A line picked alone whose price list cannot be read is said so and comes in at the purchase
    // line's own prices; the bulk add stops at it.
    ListReadFailed listReadFailed;
    if (!onlyLine.isEmpty()) listReadFailed = vendorPriceFailed();
    try {
        BusyPointer busy;
        lines = OpenPurchaseLinesForIntake(db::conn(), m_vendor->text(), m_kind->currentText(), taxRate(), taken, onlyLine, listReadFailed);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("整批新增錯誤"), e, this);
        return -1;
    }
    if (!lines.empty()) keepLinesOfVendor(m_vendor->text().trimmed());
    int added = 0;
    const bool events = g->eventsEnabled();
    g->setEventsEnabled(false);
    for (const DocumentValues& l : lines) {
        const int row = g->lineCount() + 1;
        if (row >= g->rows()) g->setRows(g->rows() + 100);
        g->setLineCount(row);
        writeLine(row, l);
        lineNumberAt(row);
        ++added;
    }
    g->setEventsEnabled(events);
    RecalcTotals();
    gridSelChange();
    return added;
}

void IntakeForm::writeLine(int row, const DocumentValues& line)
{
    SheetGrid* g = lineGrid();
    for (int c = 1; c <= int(std::size(kIntakeColumns)); ++c) {
        const QString column = Utf8(kIntakeColumns[c - 1].column);
        if (column.isEmpty() || !line.contains(column)) continue;
        const QVariant v = line.value(column);
        g->setTextRC(row, c, v.isNull() ? QString() : v.typeId() == QMetaType::QString ? v.toString() : NumberToText(v.toDouble()));
    }
    // The purchase line's remark is shown, not stored.
    if (line.contains(Utf8("說明"))) g->setTextRC(row, kRemark, line.value(Utf8("說明")).toString());
}

// F9 in a purchase-number cell (or a number typed there): one open purchase line of the vendor,
// added after the last line whatever row the cursor is on.
void IntakeForm::pickPurchaseLine(const QString& search)
{
    SheetGrid* g = lineGrid();
    if (isSaved(g->activeRow())) return;
    QStringList taken;
    for (int row = 1; row <= g->lineCount(); ++row)
        taken << g->textRC(row, kPurchase).trimmed() + g->textRC(row, kPurchaseLine).trimmed();
    const auto chosen = RunLookup(Utf8("frm進貨輔助視窗_進料"),
                                  {.key = search.trimmed(), .exclude = taken, .partyCode = m_vendor->text().trimmed(),
                                   .kind = m_kind->currentText().trimmed()},
                                  this);
    g->setFocus(Qt::OtherFocusReason);
    if (!chosen || chosen->code().trimmed().isEmpty()) return;
    if (appendOpenLines(chosen->text(2).trimmed() + NumberToText(db::jetVal(chosen->text(3)))) <= 0) return;
    // On to the next cell, as after an Enter.
    PressEnter(g);
}

void IntakeForm::pickProduct()
{
    SheetGrid* g = lineGrid();
    const int row = g->activeRow();
    if (row < 1 || !isFree(row) || isSaved(row)) return;
    const QString key = g->typedOrTextRC(row, kCode);
    g->cancelEdit();
    const auto chosen = RunLookup(Utf8("frm紙品輔助視窗_進料入庫"), key.trimmed(), this);
    g->setFocus(Qt::OtherFocusReason);
    if (!chosen || chosen->code().trimmed().isEmpty()) return;
    std::optional<DocumentValues> line;
    try {
        BusyPointer busy;
        line = ProductLineForIntake(db::conn(), m_vendor->text(), chosen->code().trimmed(), PoundLinePrice::WithSurcharge,
                                    vendorPriceFailed());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依紙品代號取得紙品資料錯誤"), e, this);
        return;
    }
    if (!line) return;
    fillProductLine(row, *line);
    g->noteActiveRowWritten();
    RecalcTotals();
    gridSelChange();
    PressEnter(g);
}

std::function<void(const std::exception&)> IntakeForm::vendorPriceFailed()
{
    return [this](const std::exception& e) { msg::reportError(Utf8("依紙品代號取得單價錯誤"), e, this); };
}

bool IntakeForm::enterProduct(int row, QString& text)
{
    const PoundLinePrice typedPound = m_wide ? PoundLinePrice::AsListed : PoundLinePrice::WithSurcharge;
    std::optional<DocumentValues> line;
    // A product read that fails is said so and leaves the choice to the lookup; a price list that
    // cannot be read is said so and the line takes the product's own prices.
    try {
        BusyPointer busy;
        // The code as typed; the lookup searches the text without its blanks.
        line = ProductLineForIntake(db::conn(), m_vendor->text(), text, typedPound, vendorPriceFailed());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依紙品代號取得紙品資料錯誤"), e, this);
    }
    if (!line) {
        const auto chosen = RunLookup(Utf8("frm紙品輔助視窗_進料入庫"), text.trimmed(), this);
        if (!chosen || chosen->code().trimmed().isEmpty()) return false;
        try {
            BusyPointer busy;
            line = ProductLineForIntake(db::conn(), m_vendor->text(), chosen->code().trimmed(), typedPound, vendorPriceFailed());
        } catch (const std::exception& e) {
            msg::reportError(Utf8("依紙品代號取得紙品資料錯誤"), e, this);
        }
        if (!line) return false;
    }
    text = line->value(Utf8("紙品代號")).toString();
    fillProductLine(row, *line);
    return true;
}

// A product line: the next line number of the grid, 進貨 unless a kind is chosen, the product and
// its prices; the amounts at the quantity the line holds.
void IntakeForm::fillProductLine(int row, const DocumentValues& line)
{
    SheetGrid* g = lineGrid();
    int highest = 0;
    for (int r = 1; r <= g->lineCount(); ++r) highest = std::max(highest, int(g->numberRC(r, kPurchaseLine)));
    g->setTextRC(row, kPurchaseLine, QString::number(highest + 1));
    DocumentValues values = line;
    if (!g->textRC(row, kKind).trimmed().isEmpty()) values.remove(Utf8("單別"));
    writeLine(row, values);
    // Another product on a line with a quantity counts it by the new product's unit, as the
    // quantity typed again would: 250 sheets of a sheet-priced product are 250, not 3.5 reams.
    if (!g->textRC(row, kReams).trimmed().isEmpty() || !g->textRC(row, kSheets).trimmed().isEmpty()) {
        const double count = g->textRC(row, kUnit).trimmed() == Utf8("令") ? ReamCount(g->numberRC(row, kReams), g->numberRC(row, kSheets))
                                                                         : g->numberRC(row, kSheets);
        g->setTextRC(row, kCount, NumberToText(count));
        g->setTextRC(row, kItemCount, NumberToText(count));
    }
    priceAmounts(row, PricedSubtotal(g->numberRC(row, kCount), g->numberRC(row, kUnitPrice)));
}

void IntakeForm::priceAmounts(int row, double subtotal)
{
    SheetGrid* g = lineGrid();
    const LineTax t = TaxOfSubtotal(subtotal, taxRate());
    g->setTextRC(row, kSubtotal, NumberToText(subtotal));
    g->setTextRC(row, kTax, NumberToText(t.tax));
    g->setTextRC(row, kTotal, NumberToText(t.total));
}

void IntakeForm::RecalcTotals()
{
    if (m_recalculating) return;
    m_recalculating = true;
    // Only 退貨 subtracts: a deposit (寄存) adds, as the intake re-total counts it.
    const PricedGridTotals sums = RetotalPricedGrid(*lineGrid(), {kKind, kSubtotal, kTax, kTotal}, Utf8("退貨"));
    m_subtotal->setText(NumberToText(sums.net));
    m_tax->setText(NumberToText(sums.tax));
    m_total->setText(NumberToText(sums.total));
    m_recalculating = false;
}

// ---- the grid ----------------------------------------------------------------------------------------

bool IntakeForm::typingAllowed(int row, int col) const
{
    if (row < 1 || isPaid(row)) return false;
    const SheetGrid* g = lineGrid();
    switch (col) {
    case kPurchase: return !isSaved(row);
    case kCode: return isFree(row) && !isSaved(row);
    case kReams: return isFree(row) && g->textRC(row, kUnit).trimmed() == Utf8("令");
    case kSheets: return isFree(row);
    case kPoundPrice: {
        const QString unit = g->textRC(row, kPricingUnit).trimmed();
        return unit == Utf8("磅") || reamOrSheet(unit);
    }
    case kUnitPrice:
    case kSubtotal:
    case kTax:
    case kInvoice: return true;
    default: return false;
    }
}

void IntakeForm::gridKeyPress(int& code)
{
    SheetGrid* g = lineGrid();
    const int row = g->activeRow(), col = g->activeCol();
    if (code == 13 || code == 9) {
        if (col == kPurchase && isSaved(row) && !isPaid(row)) code = 0;
        return;
    }
    if (!typingAllowed(row, col)) {
        code = 0;
        return;
    }
    switch (col) {
    case kPurchase:
    case kCode:
    case kInvoice: code = UpperKeyAscii(code); break;
    case kReams:
    case kSubtotal:
    case kTax: code = FilterKeyAscii(code, 1); break;
    case kSheets:
    case kPoundPrice: code = FilterKeyAscii(code, 3); break;
    case kUnitPrice: code = FilterKeyAscii(code, 6); break;
    default: code = 0; break;
    }
}

void IntakeForm::gridKeyDown(int& key)
{
    SheetGrid* g = lineGrid();
    const int row = g->activeRow(), col = g->activeCol();
    // Enter and Tab (Shift+Tab too) pass nowhere in the purchase number of a stored line.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) && col == kPurchase &&
        isSaved(row) && !isPaid(row)) {
        key = 0;
        return;
    }
    // A paid line takes no key at all, the cursor keys included.
    if (isPaid(row)) {
        key = 0;
        return;
    }
    // Below an empty row a typed character goes on to be refused with its warning; every other key ends here.
    if (!FmlPrevRowHasData(*g)) {
        if (!SheetKeyTypesCharacter(key, {})) key = 0;
        return;
    }
    if (key == Qt::Key_F2) {
        key = 0;
    } else if (key == Qt::Key_F9) {
        key = 0;
        if (col == kPurchase && !isSaved(row)) {
            // A number being typed is the one searched, and its typing ends here, so that leaving the
            // cell starts no second pick.
            const QString typed = g->typedOrTextRC(row, kPurchase);
            g->cancelEdit();
            pickPurchaseLine(typed);
        }
        else if (col == kCode && isFree(row) && !isSaved(row)) pickProduct();
    } else if (key == Qt::Key_Delete) {
        key = 0;
        if (col == kInvoice && row >= 1) g->setTextRC(row, kInvoice, QString());
    }
}

void IntakeForm::gridSelChange()
{
    SheetGrid* g = lineGrid();
    const int row = g->activeRow(), col = g->activeCol();
    m_discountPanel->hide();
    m_negotiatedPanel->show();
    const auto t = [&](int c) { return row >= 1 ? g->textRC(row, c).trimmed() : QString(); };
    m_lineKind->setText(t(kKind));
    m_lineReamWeight->setText(t(kReamWeight));
    m_lineListPrice->setText(t(kListPrice));
    m_lineDiscount->setText(t(kDiscount));
    m_linePricingUnit->setText(t(kPricingUnit));
    m_lineNegotiated->setText(t(kNegotiated));
    m_lineNegotiatedNote->setText(t(kNegotiatedNote));
    m_lookup->setEnabled(false);
    m_delete->setEnabled(false);
    if (row < 1 || isPaid(row)) return;
    if ((col == kPurchase && !isSaved(row)) || (col == kCode && isFree(row) && !isSaved(row))) {
        FmlEnableIfPrevRowHasData(m_lookup, *g);
    } else if (col == kKind && isFree(row) && !isSaved(row)) {
        // The other kind offered after the cell's own; below an empty row a choice takes nothing (kindChosen).
        const int id = FmlFillDocTypeDropDown(Utf8("單別"), *g, g->dropDownFind(g->objectName()));
        FmlShowDropDownAtCell(id, *g);
    } else if (col == kUnitPrice && reamOrSheet(t(kPricingUnit))) {
        m_negotiatedPanel->hide();
        m_discountPanel->show();
        m_discountPanel->raise();
    }
    FmlEnableOnDataRow(g->lineCount(), *g, m_delete);
}

void IntakeForm::kindChosen(int id)
{
    SheetGrid* g = lineGrid();
    if (id != g->dropDownFind(g->objectName()) || !FmlPrevRowHasData(*g)) return;
    const int index = g->dropDownSelected(id);
    if (index < 0 || g->activeCol() != kKind) return;
    g->setTextRC(g->activeRow(), kKind, g->dropDownItem(id, index));
    g->noteActiveRowWritten();
    gridSelChange();
}

void IntakeForm::gridClick(int row, int col)
{
    if (row < 1 || col < 1 || row > lineGrid()->lineCount() || isPaid(row)) return;
    if (col == kNegotiated) openNegotiation(row);
    else if (col == kPick) pickListPrice(row);
}

void IntakeForm::endCellEdit(int row, int col, QString& text, bool& cancel)
{
    SheetGrid* g = lineGrid();
    if (!typingAllowed(row, col)) {
        cancel = true;
        return;
    }
    if (col == kPurchase) {
        // A number typed starts a pick with it; the typed text is dropped, the cell keeps what it held.
        const QString typed = text.trimmed();
        cancel = true;
        QTimer::singleShot(0, this, [this, typed] {
            lineGrid()->cancelEdit();
            pickPurchaseLine(typed);
        });
        return;
    }
    if (col == kCode) {
        cancel = !enterProduct(row, text);
        return;
    }
    const auto value = [&](int c) { return c == col ? db::jetVal(text) : g->numberRC(row, c); };
    switch (col) {
    case kReams:
    case kSheets: {
        text = intakeEntry(text, col == kReams ? NumberToText(RoundTo(db::jetVal(text), 0)) : db::jetFormat(db::jetVal(text), Utf8("0.000")), this);
        const double count = col == kReams || g->textRC(row, kUnit).trimmed() == Utf8("令") ? ReamCount(value(kReams), value(kSheets)) : value(kSheets);
        g->setTextRC(row, kCount, NumberToText(count));
        g->setTextRC(row, kItemCount, NumberToText(count));
        priceAmounts(row, PricedSubtotal(count, g->numberRC(row, kUnitPrice)));
        break;
    }
    case kPoundPrice: {
        text = intakeEntry(text, NumberToText(RoundTo(db::jetVal(text), 3)), this);
        const double unitPrice = RoundTo(g->numberRC(row, kReamWeight) * db::jetVal(text), 2);
        g->setTextRC(row, kUnitPrice, NumberToText(unitPrice));
        priceAmounts(row, PricedSubtotal(g->numberRC(row, kCount), unitPrice));
        break;
    }
    case kUnitPrice:
        text = intakeEntry(text, NumberToText(RoundTo(db::jetVal(text), 2)), this);
        // 令數 holds what the line is charged for: its open sheets on a line counted in sheets.
        priceAmounts(row, PricedSubtotal(g->numberRC(row, kCount), db::jetVal(text)));
        break;
    case kSubtotal:
        text = intakeEntry(text, NumberToText(RoundTo(db::jetVal(text), 0)), this);
        g->setTextRC(row, kTax, NumberToText(TaxOfSubtotal(db::jetVal(text), taxRate()).tax));
        break;
    case kTax: text = intakeEntry(text, NumberToText(RoundTo(db::jetVal(text), 0)), this); break;
    case kInvoice: text = intakeEntry(text, text, this); break;
    default: break;
    }
}

void IntakeForm::openNegotiation(int row)
{
    SheetGrid* g = lineGrid();
    const std::optional<QVariantMap> answer = RunLineDialog(
        Utf8("frm銷貨議價"),
        {{Utf8("議價"), g->textRC(row, kNegotiated).trimmed()}, {Utf8("議價說明"), g->textRC(row, kNegotiatedNote).trimmed()}, {Utf8("單別"), Utf8("進貨")}},
        this);
    if (!answer) return;
    const QVariantMap& back = *answer;
    if (back.contains(Utf8("議價"))) g->setTextRC(row, kNegotiated, VariantText(back.value(Utf8("議價"))).trimmed());
    if (back.contains(Utf8("議價說明"))) g->setTextRC(row, kNegotiatedNote, VariantText(back.value(Utf8("議價說明"))).trimmed());
    gridSelChange();
}

// The ▼ cell of a line priced per ream or sheet: the list-price dialog.
void IntakeForm::pickListPrice(int row)
{
    SheetGrid* g = lineGrid();
    const QString unit = g->textRC(row, kPricingUnit).trimmed();
    if (!reamOrSheet(unit)) return;
    const std::optional<DiscountedPrice> answer = frm銷貨出庫作業_紙品牌價::Ask(
        Utf8("frm進料入庫作業_紙品牌價"), unit, {g->numberRC(row, kListPrice), g->numberRC(row, kDiscount), g->numberRC(row, kUnitPrice)}, this);
    if (!answer) return;
    const DiscountedPrice p = *answer;
    g->setTextRC(row, kListPrice, NumberToText(p.listPrice));
    g->setTextRC(row, kDiscount, NumberToText(p.discount));
    g->setTextRC(row, kUnitPrice, NumberToText(p.netPrice));
    priceAmounts(row, PricedSubtotal(g->numberRC(row, kCount), p.netPrice));
    RecalcTotals();
    gridSelChange();
}

// ---- query page ---------------------------------------------------------------------------------------

void IntakeForm::BuildQueryPageControls()
{
    setQueryFrameName(Utf8("span查詢條件"));
    queryFrame()->findChild<QPushButton*>(Utf8("scmd確定"))->setText(Utf8("確 定"));
    queryFrame()->findChild<QPushButton*>(Utf8("scmd取消"))->setText(Utf8("取 消"));
    addQueryOption(Utf8("入庫單號"), "", 10, Utf8("入庫單號:"));
    addQueryOption(Utf8("採購單號"), "", 10, Utf8("採購單號:"));
    addQueryOption(Utf8("廠　　商"), "", 20, Utf8("廠　　商:"));
    addQueryOption(Utf8("紙品代號"), "", 19, Utf8("紙品代號:"));
    addQueryOption(Utf8("紙品名稱"), "", 16, Utf8("紙品名稱:"));
    addQueryOption(Utf8("發票號碼"), "", 10, Utf8("發票號碼:"));
    InstallUpperCase(queryText());
    // 紙品 (of the vendor option) and the intake dates.
    m_queryBoxes = addQueryBoxes(1, 3, {.maxLength = 7, .lengths = {19}, .dateBoxes = {2, 3}});
    for (int i : {2, 3}) InstallDateField(m_queryBoxes->box(i), 7);

    // Quick filters, check boxes and the order above the list.
    QWidget* page = queryPage();
    auto* filters = new QHBoxLayout;
    const char* quick[] = {"廠商:", "年月:"};
    for (int i = 0; i < 2; ++i) {
        filters->addWidget(new QLabel(Utf8(quick[i]), page));
        m_queryFilters[i] = MakePageBox(page, Utf8("txt查詢(%1)").arg(i), 0);   // a filter of any length
        filters->addWidget(m_queryFilters[i]);
        // Every change reruns the list, also when the window empties the box.
        QObject::connect(m_queryFilters[i], &QLineEdit::textChanged, this, [this] {
            if (!m_enteringQuery && PageModeOf(currentMode()) == RecordMode::Query) RunQuery();
        });
        if (i == 0) {
            auto* pick = MakePageButton(page, Utf8("scmd廠商查詢"), Utf8("..."));
            filters->addWidget(pick);
            QObject::connect(pick, &QPushButton::clicked, this, [this] {
                const auto chosen = RunLookup(Utf8("frm廠商輔助視窗"), m_queryFilters[0]->text().trimmed(), this);
                if (!chosen || chosen->code().isEmpty()) return;
                // The short name, which the filter finds in codes and short names.
                m_queryFilters[0]->setText(chosen->name().trimmed());
                m_queryFilters[0]->setFocus(Qt::OtherFocusReason);
            });
        }
    }
    m_queryFilters[1]->setMaximumWidth(60);
    const char* checkCaptions[] = {"未審核", "議價", "未填發票", "未請款"};
    const char* checkNames[] = {"chk未審核", "chk議價查詢", "chk未填發票", "chk未請款"};
    for (int i = 0; i < 4; ++i) {
        m_queryChecks[i] = new QCheckBox(Utf8(checkCaptions[i]), page);
        m_queryChecks[i]->setObjectName(Utf8(checkNames[i]));
        filters->addWidget(m_queryChecks[i]);
        QObject::connect(m_queryChecks[i], &QCheckBox::clicked, this, [this] { RunQuery(); });
    }
    auto* order = new QFrame(page);
    order->setObjectName(Utf8("Frame3"));
    auto* orderRow = new QHBoxLayout(order);
    orderRow->setContentsMargins(0, 0, 0, 0);
    orderRow->addWidget(new QLabel(Utf8("排序方式"), order));
    const char* orders[] = {"廠　　商", "入庫單號", "採購單號"};
    for (int i = 0; i < 3; ++i) {
        m_orders[i] = new QRadioButton(Utf8(orders[i]), order);
        m_orders[i]->setObjectName(Utf8("opt排序(%1)").arg(i));
        orderRow->addWidget(m_orders[i]);
        QObject::connect(m_orders[i], &QRadioButton::clicked, this, [this] { RunQuery(); });
    }
    m_orders[0]->setChecked(true);
    filters->addWidget(order);
    filters->addStretch(1);
    static_cast<QVBoxLayout*>(page->layout())->insertLayout(0, filters);
}

RecordMode IntakeForm::PageModeOf(RecordMode mode) const
{
    return mode == RecordMode::Query1 || mode == RecordMode::QueryToday ? RecordMode::Query : DocumentForm::PageModeOf(mode);
}

// The back button from 查詢2 or 查當日 to 查詢 gives 查詢 its order for the next run.
void IntakeForm::ModePageShown(RecordMode mode)
{
    if (mode != RecordMode::Query || m_queryMode != RecordMode::None || m_orderMode == RecordMode::Query) return;
    m_orders[0]->setChecked(true);
    m_orderMode = RecordMode::Query;
}

void IntakeForm::ApplyQueryOption(int index)
{
    DocumentForm::ApplyQueryOption(index);
    if (index == 2) m_queryBoxes->show(1, Utf8("紙　　品:"), QString());
    else m_queryBoxes->hide(1);
    m_queryBoxes->show(2, Utf8("起始日期:"), QString());
    m_queryBoxes->show(3, Utf8("結束日期:"), QString());
    presetQueryDates();
    if (index == 5) {
        m_queryBoxes->hide(2);
        m_queryBoxes->hide(3);
    }
    queryText()->setFocus(Qt::OtherFocusReason);
}

// Today alone for 查當日; else from the first of the month 30 days back to the end of this month.
void IntakeForm::presetQueryDates()
{
    const bool today = queryKeyShown(m_queryMode, RecordMode::QueryToday);
    m_queryBoxes->box(2)->setText(today ? TodayRocDate() : RocDateDaysAgo30().left(5) + Utf8("01"));
    m_queryBoxes->box(3)->setText(today ? TodayRocDate() : MonthEndRocDate());
}

void IntakeForm::EnterQueryMode() { EnterQueryModeAs(RecordMode::Query); }

void IntakeForm::EnterQueryModeAs(RecordMode mode)
{
    buildPages();
    m_queryMode = mode;
    m_enteringQuery = true;
    // The mode's own order: by vendor for 查詢1, else by purchase number.
    m_orders[mode == RecordMode::Query ? 0 : 2]->setChecked(true);
    m_orderMode = mode;
    SetLocked(queryText(), false);
    m_queryFilters[1]->setText(TodayRocDate().left(5));
    m_enteringQuery = false;
    DocumentForm::EnterQueryMode();
    setCurrentMode(mode);
    m_search1->setChecked(mode == RecordMode::Query1);
    m_today->setChecked(mode == RecordMode::QueryToday);
    if (QAction* search = toolbar()->findChild<QAction*>(Utf8("search"))) search->setChecked(mode == RecordMode::Query);
    m_queryMode = RecordMode::None;
}

// The dates of the mode stand in place of the remembered ones.
void IntakeForm::FillQueryLists() { presetQueryDates(); }

void IntakeForm::RunQuery()
{
    DocumentForm::RunQuery();
    ResultGrid* g = queryGrid();
    // Data cells and heading alike.
    for (int c : {2, 7, 8, 11, 17, 21}) {
        g->setColAlignment(c, Qt::AlignCenter);
        g->setHeadingAlignment(c, Qt::AlignCenter);
    }
    for (int c : {9, 10, 12, 13, 14, 15, 16}) {
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        g->setHeadingAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void IntakeForm::BuildQuerySql()
{
    IntakeListFilters filters;
    filters.unapproved = m_queryChecks[0]->isChecked();
    filters.negotiated = m_queryChecks[1]->isChecked();
    filters.noInvoice = m_queryChecks[2]->isChecked();
    filters.unbilled = m_queryChecks[3]->isChecked();
    filters.vendor = m_queryFilters[0]->text();
    filters.month = m_queryFilters[1]->text();
    filters.order = m_orders[1]->isChecked() ? 1 : m_orders[2]->isChecked() ? 2 : 0;
    const IntakeQuery q = IntakeListingQuery(queryOption(), queryCondition(), m_queryBoxes->text(1), m_queryBoxes->text(2),
                                             m_queryBoxes->text(3), filters);
    setQuerySql(q.sql);
    QueryParams = q.params;
    if (!q.firstSql.isEmpty()) setQueryFirstRows(q.firstSql, q.params);
    QueryColumnWidths = {0, 1000, 300, 900, 650, 1800, 1500, 700, 600, 600, 600, 450, 500, 500, 0, 700, 800, 300, 1100, 1350, 800, 500, 1000, 0};
}
