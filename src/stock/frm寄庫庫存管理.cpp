#include "stock/frm寄庫庫存管理.h"
#include "common/EditableCombo.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "master/Customers.h"
#include "master/PaperUnits.h"
#include "master/Phrases.h"
#include "stock/ConsignmentItems.h"
#include "stock/rpt寄庫庫存明細表.h"
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCustomerHeading = Utf8("客戶代號");
const QString kNameHeading = Utf8("客戶");
const QString kStockHeading = Utf8("庫存");

QLineEdit* numberBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(Utf8(name));
    InstallKeyFilter(e, 3);
    return e;
}

int reamWeightDecimals() { return gReamWeightFormat == Utf8("0.0") ? 1 : 2; }

} // namespace

frm寄庫庫存管理::frm寄庫庫存管理(QWidget* parent) : RecordForm(parent)
{
    setObjectName(Utf8("frm寄庫庫存管理"));
    setFailedStepSaysEnd(true);
    setViewTakesBlankKey(true);
    setWindowTitle(Utf8("寄庫庫存管理"));
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    QWidget* page = recordPage();
    QFormLayout* form = addFieldForm(760);

    txt紙品代號 = new QLineEdit(page);
    txt紙品代號->setObjectName(Utf8("txt紙品代號"));
    InstallUpperCase(txt紙品代號);
    auto* productButton = new QPushButton(Utf8("…"), page);
    productButton->setObjectName(Utf8("scmd紙品"));
    auto* importButton = new QPushButton(Utf8("紙品轉入"), page);
    importButton->setObjectName(Utf8("scmd紙品轉入"));
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(txt紙品代號);
    codeRow->addWidget(productButton);
    codeRow->addStretch(1);
    codeRow->addWidget(importButton);
    form->addRow(Utf8("紙品代號:"), codeRow);
    txt紙品名稱 = new QLineEdit(page);
    txt紙品名稱->setObjectName(Utf8("txt紙品名稱"));
    form->addRow(Utf8("紙品名稱:"), txt紙品名稱);
    txt長 = numberBox(page, "txt長");
    txt寬 = numberBox(page, "txt寬");
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(txt長);
    sizeRow->addWidget(new QLabel(Utf8("＊"), page));
    sizeRow->addWidget(txt寬);
    form->addRow(Utf8("長度寬度:"), sizeRow);
    cbo廠牌 = new QComboBox(page);
    cbo廠牌->setObjectName(Utf8("cbo廠牌"));
    cbo規格單位 = new QComboBox(page);
    cbo規格單位->setObjectName(Utf8("cbo規格單位"));
    cbo計價單位 = new QComboBox(page);
    cbo計價單位->setObjectName(Utf8("cbo計價單位"));
    for (QComboBox* cb : {cbo廠牌, cbo規格單位, cbo計價單位}) {
        MakeComboEditable(cb);
        cb->setInsertPolicy(QComboBox::NoInsert);
        SetControlTag(cb, kTagKeep);
    }
    form->addRow(Utf8("廠　　牌:"), cbo廠牌);
    form->addRow(Utf8("規格單位:"), cbo規格單位);
    form->addRow(Utf8("計價單位:"), cbo計價單位);
    txt基重 = numberBox(page, "txt基重");
    form->addRow(Utf8("基重 ( G ):"), txt基重);
    txt令重 = numberBox(page, "txt令重");
    chk捲筒 = new QCheckBox(Utf8("捲筒"), page);
    chk捲筒->setObjectName(Utf8("chk捲筒"));
    auto* weightRow = new QHBoxLayout;
    weightRow->addWidget(txt令重);
    weightRow->addWidget(chk捲筒);
    form->addRow(Utf8("令重(LB) :"), weightRow);
    txt重量 = numberBox(page, "txt重量");
    auto* tonRow = new QHBoxLayout;
    tonRow->addWidget(txt重量);
    tonRow->addWidget(new QLabel(Utf8("公噸"), page));
    form->addRow(Utf8("重　　量:"), tonRow);
    txt客戶代號 = new QLineEdit(page);
    txt客戶代號->setObjectName(Utf8("txt客戶代號"));
    InstallUpperCase(txt客戶代號);
    auto* customerButton = new QPushButton(Utf8("…"), page);
    customerButton->setObjectName(Utf8("scmd客戶代號"));
    lbl客戶簡稱 = new QLabel(page);
    lbl客戶簡稱->setObjectName(Utf8("lbl客戶簡稱"));
    lbl客戶簡稱->setMinimumWidth(120);
    auto* customerRow = new QHBoxLayout;
    customerRow->addWidget(txt客戶代號);
    customerRow->addWidget(customerButton);
    customerRow->addWidget(lbl客戶簡稱, 1);
    form->addRow(Utf8("客戶名稱:"), customerRow);
    txt庫存數量 = numberBox(page, "txt庫存數量");
    form->addRow(Utf8("總庫存:"), txt庫存數量);

    fml明細 = new SheetGrid({kCustomerHeading, kNameHeading, kStockHeading}, 400, page);
    fml明細->setObjectName(Utf8("fml明細"));
    fml明細->setColWidthChars(1, 9);
    fml明細->setColWidthChars(2, 12);
    fml明細->setColWidthChars(3, 11);
    fml明細->setColFormat(3, Utf8("0.000"));
    fml明細->setColKeyFilter(3, 3);
    FmlSetupSheetRows(400, *fml明細);
    fml明細->setLineProtocol(true);
    auto* lookupButton = new QPushButton(Utf8("輔助(F9)"), page);
    lookupButton->setObjectName(Utf8("scmd輔助"));
    auto* deleteButton = new QPushButton(Utf8("明細刪除"), page);
    deleteButton->setObjectName(Utf8("scmd刪除"));
    fml明細->setDeleteButton(deleteButton);
    auto* gridButtons = new QHBoxLayout;
    gridButtons->addWidget(lookupButton);
    gridButtons->addWidget(deleteButton);
    gridButtons->addStretch(1);
    auto* pageLayout = static_cast<QVBoxLayout*>(page->layout());
    pageLayout->addWidget(fml明細, 1);
    pageLayout->addLayout(gridButtons);

    setTable(Utf8("寄庫庫存資料"));
    setKeyName(Utf8("紙品代號"));
    setKeyChangeQuestion(Utf8("確定修改紙品編號?"));
    setNewRecordStays(true);
    setFocusField(txt紙品名稱);
    // An item with documents is refused before anything else is checked or asked.
    setChecker([this](Record& r) {
        if (m_hasMovements)
            throw RuleViolation(Utf8("此筆資料有出、入庫資料, 故無法修改資料!"), Utf8("警告"), RuleViolation::Icon::Exclamation);
        // A code whose customer was not found is not kept, on the page either.
        if (lbl客戶簡稱->text().trimmed().isEmpty()) txt客戶代號->clear();
        CheckConsignmentItem(r);
    });
    setWriter([this](db::Connection& c, const Record& r, const QString& oldKey) {
        std::vector<ConsignmentBalance> balances;
        for (const auto& l : fml明細->lines())
            balances.push_back({l.size() > 0 ? l[0] : QString(), l.size() > 1 ? l[1] : QString(), l.size() > 2 ? db::jetVal(l[2]) : 0.0});
        WriteConsignmentItem(c, r, oldKey, balances);
    });
    setRemoveCheck([this](const Record&) {
        if (m_hasMovements)
            throw RuleViolation(Utf8("此筆資料有出、入庫資料, 故無法刪除資料!"), Utf8("警告"), RuleViolation::Icon::Exclamation);
    });
    setRemover(RemoveConsignmentItem);

    addQueryOption(Utf8("紙品代號"), "", 19);
    addQueryOption(Utf8("紙品名稱"), "", 16);
    for (const char* option : {"紙名長寬", "紙名基重", "紙名令重"}) addQueryOption(Utf8(option), "", 16, Utf8("紙品名稱:"));
    addQueryOption(Utf8("客       戶"), "", 20, Utf8("客        戶:"));

    OnComboChangeOrPick(cbo規格單位, this, [this] { ComputeReamWeight(); });
    OnComboChangeOrPick(cbo計價單位, this, [this] { ComputeReamWeight(); });
    connect(chk捲筒, &QCheckBox::clicked, this, [this] { ComputeReamWeight(); });
    connect(txt客戶代號, &QLineEdit::textChanged, this, [this] { lbl客戶簡稱->clear(); });   // any change, the program's too
    connect(txt客戶代號, &QLineEdit::returnPressed, this, [this] { resolveCustomer(); });
    connect(customerButton, &QPushButton::clicked, this, [this] {
        if (const auto r = RunLookup(Utf8("frm客戶輔助視窗"), QString(), this)) {
            txt客戶代號->setText(r->code());
            lbl客戶簡稱->setText(r->name());
            txt客戶代號->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(productButton, &QPushButton::clicked, this, [this] {
        const auto r = RunLookup(Utf8("frm紙品輔助視窗"), txt紙品代號->text().trimmed(), this);
        if (!r) return;
        txt紙品代號->setText(r->code());
        txt紙品名稱->setText(r->text(Utf8("紙品名稱")));
        txt長->setText(r->text(Utf8("長")));
        txt寬->setText(r->text(Utf8("寬")));
        cbo廠牌->setEditText(r->text(Utf8("廠牌")));
        cbo規格單位->setEditText(r->text(Utf8("規格單位")));
        cbo計價單位->setEditText(r->text(Utf8("單位")));   // the lookup's name for the product's 計價單位
        txt基重->setText(r->text(Utf8("基重")));
        txt令重->setText(r->text(Utf8("令重")));
        txt重量->setText(r->text(Utf8("重量")));
        const bool roll = r->text(Utf8("捲筒")).toInt() != 0;
        if (roll != chk捲筒->isChecked()) {
            chk捲筒->setChecked(roll);
            ComputeReamWeight();
        }
    });
    // While the products are imported, what is pressed meanwhile imports or closes nothing.
    connect(importButton, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        ImportProductsAsItems();
    });
    // A click leaves a customer being typed open, so that the button looks up the typed text as F9
    // does instead of ending the typing into a lookup of its own.
    lookupButton->setFocusPolicy(Qt::NoFocus);
    connect(lookupButton, &QPushButton::clicked, this, [this] {
        fml明細->setFocus(Qt::OtherFocusReason);
        if (FmlPrevRowHasData(*fml明細) && fml明細->heading(fml明細->activeCol()) == kCustomerHeading)
            chooseLineCustomer(fml明細->textRC(fml明細->activeRow(), 1).trimmed());
    });
    connect(fml明細, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2 || key == Qt::Key_Delete) key = 0;
        if (key != Qt::Key_F9 || !FmlPrevRowHasData(*fml明細)) return;
        key = 0;
        if (fml明細->heading(fml明細->activeCol()) == kCustomerHeading)
            chooseLineCustomer(fml明細->textRC(fml明細->activeRow(), 1).trimmed());
    });
    connect(fml明細, &SheetGrid::sheetEndEdit, this, [this](int row, int col, QString& text, bool& cancel) {
        const QString heading = fml明細->heading(col);
        // An entry past 20 bytes is cut to them and refused: the cut text stays in the cell being edited.
        const auto refuseTooLong = [&](const QString& cut) {
            if (QLineEdit* editor = fml明細->editor()) editor->setText(cut);
            msg::warning(Utf8("最多只可輸入20個字元!"), msg::kInfo, this);
            cancel = true;
        };
        if (heading == kStockHeading) {
            const double rounded = RoundTo(db::jetVal(text), 3);
            if (LenBytes(text) > 20) {
                refuseTooLong(NumberToText(db::jetVal(LeftBytes(db::jetFormat(rounded, Utf8("0.000")), 20))));
                return;
            }
            text = NumberToText(rounded);
            return;
        }
        if (heading != kCustomerHeading && heading != kNameHeading) return;
        if (LenBytes(text) > 20) {
            refuseTooLong(LeftBytes(text, 20));
            return;
        }
        // The customer is chosen, never typed.
        QStringList held;
        for (int r = 1; r <= fml明細->lineCount(); ++r) held << fml明細->textRC(r, 1).trimmed();
        const auto chosen = RunLookup(Utf8("frm客戶輔助視窗2"), LookupRequest{.key = text, .exclude = held}, this);
        if (!chosen) {
            cancel = true;
            return;
        }
        fml明細->setTextRC(row, 1, chosen->code());
        fml明細->setTextRC(row, 2, chosen->name());
        text = col == 1 ? chosen->code() : chosen->name();
    });
    connect(fml明細, &SheetGrid::sheetChanged, this, [this] { SumConsignedStock(); });
    // 輔助 looks a customer up for the 客戶代號 cell of a line that may be typed.
    connect(fml明細, &SheetGrid::sheetSelChange, this, [this, lookupButton](int, int col) {
        lookupButton->setEnabled(FmlPrevRowHasData(*fml明細) && fml明細->heading(col) == kCustomerHeading);
    });
    resize(820, 640);
}

void frm寄庫庫存管理::chooseLineCustomer(const QString& key)
{
    // A customer being typed is what the lookup searches; its typing ends here, so that leaving the
    // cell looks nothing up again.
    const QString typed = fml明細->isEditing() && fml明細->editor() ? fml明細->editor()->text().trimmed() : key;
    fml明細->cancelEdit();
    QStringList held;
    for (int r = 1; r <= fml明細->lineCount(); ++r) held << fml明細->textRC(r, 1).trimmed();
    const auto chosen = RunLookup(Utf8("frm客戶輔助視窗2"), LookupRequest{.key = typed, .exclude = held}, this);
    if (!chosen) return;
    const int row = fml明細->activeRow();
    fml明細->setTextRC(row, 1, chosen->code());
    fml明細->setTextRC(row, 2, chosen->name());
    fml明細->noteActiveRowWritten();
    fml明細->setActiveCell(row, 2);
}

void frm寄庫庫存管理::resolveCustomer()
{
    const QString text = txt客戶代號->text().trimmed();
    std::optional<std::pair<QString, QString>> found;
    try {
        BusyPointer busy;
        found = FindCustomerByEntry(db::conn(), text);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依客戶代號取得客戶資料錯誤"), e, this);
    }
    if (!found) {
        if (const auto r = RunLookup(Utf8("frm客戶輔助視窗"), text, this)) found = std::pair{r->code(), r->name()};
    }
    txt客戶代號->setText(found ? found->first : QString());
    lbl客戶簡稱->setText(found ? found->second : QString());
}

void frm寄庫庫存管理::ComputeReamWeight()
{
    const ReamFigures f = ComputeReamFigures(db::jetVal(txt長->text()), db::jetVal(txt基重->text()), db::jetVal(txt寬->text()),
                                             cbo規格單位->currentText().trimmed(), chk捲筒->isChecked(),
                                             cbo計價單位->currentText().trimmed(), reamWeightDecimals());
    double ream = f.reamWeight;
    if (!chk捲筒->isChecked()) {
        ream = ConsignmentReamWeight(db::jetVal(txt長->text()), db::jetVal(txt基重->text()), db::jetVal(txt寬->text()),
                                     cbo規格單位->currentText().trimmed(), reamWeightDecimals());
        txt重量->setText(NumberToText(RoundTo(ream / kPoundsPerMetricTon, 4)));
    } else {
        txt重量->setText(NumberToText(f.weight));
    }
    txt令重->setText(NumberToText(ream));
}

void frm寄庫庫存管理::SumConsignedStock()
{
    double total = 0;
    for (int r = 1; r <= fml明細->lineCount(); ++r) total += fml明細->numberRC(r, 3);
    txt庫存數量->setText(NumberToText(RoundTo(total, 3)));
}

void frm寄庫庫存管理::ImportProductsAsItems()
{
    if (!msg::ask(Utf8("確定將紙品資料轉入?"), msg::kQuestion, this)) return;
    try {
        BusyPointer busy;
        ImportProductsAsConsignmentItems(db::conn());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("紙品轉入錯誤"), e, this);
        return;
    }
    msg::info(Utf8("紙品資料轉入完畢!"), msg::kInfo, this);
}

// Built with the query page, when the user first goes to it.
void frm寄庫庫存管理::BuildQueryPageControls()
{
    chk庫存 = new QCheckBox(Utf8("庫存 > 0"), queryPage());
    chk庫存->setObjectName(Utf8("chk庫存"));
    cbo廠牌查詢 = new QComboBox(queryPage());
    cbo廠牌查詢->setObjectName(Utf8("cbo廠牌查詢"));
    MakeComboEditable(cbo廠牌查詢);
    SetControlTag(cbo廠牌查詢, kTagKeep);
    auto* brandButton = new QPushButton(Utf8("確定"), queryPage());
    brandButton->setObjectName(Utf8("cmd確定"));
    scmd預覽列印 = new QPushButton(Utf8("預覽列印"), queryPage());
    scmd預覽列印->setObjectName(Utf8("scmd預覽列印"));
    auto* filters = new QWidget(queryPage());
    auto* filterRow = new QHBoxLayout(filters);
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->addWidget(chk庫存);
    filterRow->addWidget(new QLabel(Utf8("廠牌:"), filters));
    filterRow->addWidget(cbo廠牌查詢);
    filterRow->addWidget(brandButton);
    filterRow->addStretch(1);
    filterRow->addWidget(scmd預覽列印);
    if (auto* ql = queryPage()->layout()) ql->addWidget(filters);
    connect(brandButton, &QPushButton::clicked, this, [this] {
        m_brandRequested = true;
        RunQuery();
    });
    InstallUpperCase(queryText());
    m_queryTexts = addQueryBoxes(1, 2, {.maxLength = 10});
    // Ticking or clearing the box does what 確定 does.
    connect(chk庫存, &QCheckBox::toggled, this, [this] { ConfirmQueryConditions(); });
    connect(scmd預覽列印, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintRecords(true);
    });
    // The brands as the record page's list holds them, locked as it is, none of them chosen.
    cbo廠牌查詢->addItems(ComboItems(*cbo廠牌));
    cbo廠牌查詢->setCurrentIndex(-1);
    cbo廠牌查詢->clearEditText();
    SetLocked(cbo廠牌查詢, IsLocked(cbo廠牌));
}

int frm寄庫庫存管理::TakeHighestKey()
{
    const int status = RecordForm::TakeHighestKey();
    if (status != 0) ForgetShownChoices();
    return status;
}

// No item shown (the last one deleted, a failed display): its brand and units go with it; the
// lists show as the window opened them.
void frm寄庫庫存管理::ForgetShownChoices()
{
    for (QComboBox* cb : {cbo廠牌, cbo規格單位, cbo計價單位}) {
        const QSignalBlocker quiet(cb);   // nothing to work out from them on the empty page
        cb->setCurrentIndex(-1);
        cb->clearEditText();
        if (cb->count() > 0) cb->setCurrentIndex(0);
    }
}

void frm寄庫庫存管理::OnFirstActivation()
{
    cbo規格單位->clear();
    cbo規格單位->addItems({Utf8("英吋"), Utf8("台尺"), Utf8("公分")});
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        cbo廠牌->clear();
        if (cbo廠牌查詢) cbo廠牌查詢->clear();   // the query page built already
        for (const db::Row& r : c.query(Utf8("SELECT 名稱 FROM 紙品廠牌資料 ORDER BY 代號"))) {
            cbo廠牌->addItem(r.text(0).trimmed());
            if (cbo廠牌查詢) cbo廠牌查詢->addItem(r.text(0).trimmed());
        }
        cbo計價單位->clear();
        cbo計價單位->addItems(PhraseTexts(c, Utf8("01-計價單位")));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得所有片語資料錯誤"), e, this);
    }
    try {
        BusyPointer busy;
        RepairConsignmentBalances(db::conn());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("調整寄庫庫存錯誤"), e, this);
    }
}

void frm寄庫庫存管理::AddDefaults()
{
    m_hasMovements = false;
    fml明細->clearLines();
    for (QComboBox* cb : {cbo廠牌, cbo規格單位, cbo計價單位}) UnlockControl(*cb);
    // The query page's brand list, locked with the page by an empty table, takes picking again too.
    if (cbo廠牌查詢) UnlockControl(*cbo廠牌查詢);
    SetReadOnlyLook(*txt庫存數量);
    SetEditableLook(*cbo計價單位);
    cbo規格單位->setCurrentIndex(cbo規格單位->count() ? 0 : -1);
    cbo計價單位->setCurrentIndex(cbo計價單位->count() ? 0 : -1);
    cbo廠牌->setEditText(QString());
    if (cbo廠牌查詢) cbo廠牌查詢->setEditText(QString());   // the query page built already
    lbl客戶簡稱->clear();
    chk捲筒->setChecked(false);
    ComputeReamWeight();
    RecordForm::AddDefaults();
    txt紙品代號->clear();
}

int frm寄庫庫存管理::ShowRecord(const QString& key)
{
    fml明細->clearLines();
    lbl客戶簡稱->clear();
    const int status = RecordForm::ShowRecord(key);
    if (status != 0) return status;
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        m_hasMovements = ConsignmentItemHasMovements(c, key);
        RecordArray lines(3);
        for (const ConsignmentBalance& b : ReadConsignmentBalances(c, key)) {
            lines[0].push_back(b.customer);
            lines[1].push_back(b.customerName);
            lines[2].push_back(NumberToText(b.quantity));
        }
        fml明細->setEventsEnabled(false);
        if (lines[0].empty()) fml明細->clearLines();
        else fml明細->loadLines(lines);
        fml明細->setEventsEnabled(true);
        // Documents move the balances, not the stored total: the shown total is the lines' sum.
        if (!lines[0].empty()) SumConsignedStock();
    } catch (const std::exception&) {
        fml明細->setEventsEnabled(true);
        return 9;
    }
    // The kept lists take picking again after a failed display or an empty table locked them, the
    // query page's brand list with them.
    for (QComboBox* cb : {cbo廠牌, cbo規格單位}) SetLocked(cb, false);
    if (cbo廠牌查詢) SetLocked(cbo廠牌查詢, false);   // the query page built already
    SetReadOnlyLook(*txt庫存數量);
    if (m_hasMovements) SetReadOnlyLook(*cbo計價單位);
    else SetEditableLook(*cbo計價單位);
    return 0;
}

// A balance cell still being typed is entered first, its customer chosen, before anything is saved.
void frm寄庫庫存管理::SaveRecord()
{
    if (!fml明細->endEdit()) return;
    RecordForm::SaveRecord();
}

Record frm寄庫庫存管理::CollectRecord() const
{
    Record r = RecordForm::CollectRecord();
    r.set(Utf8("客戶簡稱"), lbl客戶簡稱->text().trimmed());
    r.set(Utf8("捲筒"), chk捲筒->isChecked() ? 1.0 : 0.0);
    return r;
}

void frm寄庫庫存管理::ShowRecordFields(const Record& r)
{
    // The stored 令重 and 重量 stand over what the unit lists compute.
    const QSignalBlocker b1(cbo規格單位), b2(cbo計價單位);
    RecordForm::ShowRecordFields(r);
    lbl客戶簡稱->setText(r.text(Utf8("客戶簡稱")).trimmed());
    chk捲筒->setChecked(qRound(r.number(Utf8("捲筒"))) != 0);
}

void frm寄庫庫存管理::BuildQuerySql()
{
    ConsignmentStockQuery q;
    q.option = ConsignmentStockQuery::Option(std::clamp(queryOption(), 0, 5));
    q.text = queryCondition();
    q.text1 = m_queryTexts->text(1);
    q.text2 = m_queryTexts->text(2);
    q.inStockOnly = chk庫存->isChecked();
    if (m_brandRequested) q.brand = cbo廠牌查詢->currentText().trimmed();
    m_brandRequested = false;
    db::Params params;
    setQuerySql(ConsignmentStockSql(q, params));
    QueryParams = params;
    QueryRightAligned = {2, 3, 7, 8, 9, 11};
    QueryColumnWidths = {2000, 1700, 700, 700, 700, 900, 0, 700, 700, 0, 900, 900, 0};
}

void frm寄庫庫存管理::ApplyQueryOption(int index)
{
    RecordForm::ApplyQueryOption(index);
    const char* const captions[][2] = {{"", ""}, {"", ""}, {"長        度:", "寬        度:"}, {"基        重:", ""}, {"令        重:", ""}, {"", ""}};
    m_queryTexts->hideAll();
    for (int i = 1; i <= 2; ++i)
        if (const QString caption = Utf8(captions[std::clamp(index, 0, 5)][i - 1]); !caption.isEmpty()) m_queryTexts->show(i, caption, {});
    queryText()->setFocus(Qt::OtherFocusReason);
}

void frm寄庫庫存管理::RunQuery()
{
    RecordForm::RunQuery();
    scmd預覽列印->setEnabled(queryGrid()->dataRows() > 0);
}

// F4 and the print key open nothing: the print page is reached from the query page's 回前畫面.
void frm寄庫庫存管理::EnterPrintMode() {}

// Every print is the listing of the last search, as it was searched.
PrintStatement frm寄庫庫存管理::PrintSelection(const PrintRequest&) { return {querySql(), QueryParams}; }

std::unique_ptr<report::Layout> frm寄庫庫存管理::CreateReport(const PrintRequest&)
{
    return std::make_unique<rpt寄庫庫存明細表>(querySql(), QueryParams);
}
