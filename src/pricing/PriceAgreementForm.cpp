/*
 * Runs the price agreement window for customers or vendors, with its record, query and print
 * pages. For a new agreement the user resolves a party, gives a period and presses the fill
 * button, which loads the product list as lines whose prices can be changed; saving lies with
 * DocumentForm and AgreementType. A stored agreement comes in through ShowRecord and ShowDocument,
 * which sort the lines and add the product columns. The party's short name is the sign that its
 * code was resolved, and m_agreementShown tells whether a copy can be offered. Two small dialogs
 * gather the input for copying and finding.
 */
#include "pricing/PriceAgreementForm.h"
#include "common/PageFields.h"
#include "common/ModalChild.h"
#include "common/DialogKeys.h"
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
#include "common/core/Text.h"
#include "db/Database.h"
#include "pricing/PriceAgreementReport.h"
#include "pricing/PricingUi.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QLineEdit* agreementBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

// Auto-default is off so that Enter in a dialog does not press the button but is left to
// DialogKeys to move on. Click focus keeps the button out of the Tab order.
QPushButton* agreementButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

// Puts price cells in one format, so 12.5 shows as 12.500 whether loaded, picked or typed.
QString priceText(double value) { return db::jetFormat(value, QStringLiteral("0.000")); }

// frm複製價格資料: the number, party and period of a copy.
class AgreementCopyDialog : public QDialog {
public:
    // The dialog collects and checks input; CopyShownAgreement reads its boxes after exec and does
    // the copy. The proposed number is a suggestion the user may overwrite or clear, a blank one
    // being drawn by the save.
    AgreementCopyDialog(const AgreementParty& party, const QString& proposed, QWidget* parent) : QDialog(parent), m_party(party)
    {
        setObjectName(QStringLiteral("frm複製價格資料"));
        setWindowTitle(QStringLiteral("複製價格資料"));
        number = agreementBox(this, QStringLiteral("txt代號"), 10);
        number->setText(proposed);
        InstallUpperCase(number);
        // Typed as it stands: a short name or index code finds its party as stored.
        code = agreementBox(this, QStringLiteral("txt客戶代號"), 10);
        InstallSelectAllOnFocus(number);
        InstallSelectAllOnFocus(code);
        name = new QLabel(this);
        name->setObjectName(QStringLiteral("lbl客戶簡稱"));
        name->setMinimumWidth(140);
        auto* lookup = agreementButton(this, QStringLiteral("scmd客戶代號"), QStringLiteral("..."));
        date1 = agreementBox(this, QStringLiteral("txt有效日期1"), 7);
        date2 = agreementBox(this, QStringLiteral("txt有效日期2"), 7);
        InstallDateField(date1, 7);
        InstallDateField(date2, 7);
        auto* copy = agreementButton(this, QStringLiteral("scmd複製"), QStringLiteral("複 製"));
        auto* cancel = agreementButton(this, QStringLiteral("scmd取消"), QStringLiteral("取 消"));
        auto* grid = new QGridLayout(this);
        grid->addWidget(namedLabel(QStringLiteral("lbl代號"), QStringLiteral("新流水單號:")), 0, 0);
        grid->addWidget(number, 0, 1);
        grid->addWidget(namedLabel(QStringLiteral("Label1"), party.word + QStringLiteral("名稱:")), 1, 0);
        auto* partyRow = new QHBoxLayout;
        partyRow->addWidget(code);
        partyRow->addWidget(lookup);
        partyRow->addWidget(name, 1);
        grid->addLayout(partyRow, 1, 1);
        grid->addWidget(namedLabel(QStringLiteral("lbl日期"), QStringLiteral("有效日期:")), 2, 0);
        auto* dates = new QHBoxLayout;
        dates->addWidget(date1);
        dates->addWidget(new QLabel(QStringLiteral("～"), this));
        dates->addWidget(date2);
        grid->addLayout(dates, 2, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(copy);
        buttons->addWidget(cancel);
        grid->addLayout(buttons, 3, 0, 1, 2);
        // textEdited fires for typing but not for setText, so take() can set the code without
        // losing the name. Once the user changes the code, the old name goes and confirm() refuses
        // until the party is resolved again.
        QObject::connect(code, &QLineEdit::textEdited, this, [this] { name->clear(); });
        QObject::connect(code, &QLineEdit::returnPressed, this, [this] { resolve(code->text().trimmed()); });
        QObject::connect(lookup, &QPushButton::clicked, this, [this] {
            if (take(RunLookup(m_party.lookupForm, QString(), this))) date1->setFocus(Qt::OtherFocusReason);
        });
        QObject::connect(copy, &QPushButton::clicked, this, [this] { confirm(); });
        QObject::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        new DialogKeys(this, DialogKeys::escapeIgnored());   // Enter moves on; Esc closes nothing, 取 消 does
    }

    QLineEdit *number, *code, *date1, *date2;
    QLabel* name;

private:
    QLabel* namedLabel(const QString& objectName, const QString& caption)
    {
        auto* l = new QLabel(caption, this);
        l->setObjectName(objectName);
        return l;
    }
    bool take(const std::optional<LookupChoice>& c)
    {
        if (!c) return false;
        code->setText(c->code());
        name->setText(c->name());
        return true;
    }
    // Tries an exact match first and opens the lookup window with the typed key when there is
    // none, more than one, or the read failed. A cancelled lookup leaves the boxes as they were.
    void resolve(const QString& key)
    {
        try {
            if (const auto r = FindAgreementParty(db::conn(), m_party, key)) {
                take(LookupChoice{{r->text(0).trimmed(), r->text(1).trimmed()}});
                return;
            }
        } catch (const std::exception& e) {
            msg::reportError(QStringLiteral("依%1代號取得%1資料錯誤").arg(m_party.word), e, this);
        }
        take(RunLookup(m_party.lookupForm, key, this));
    }
    // Padding comes first because the checks want seven characters. A return through refuse() ends
    // the method with the dialog still open and the cursor in the box concerned; accept() is
    // reached when no check objects. Whether the period overlaps another is found out later, by
    // the save.
    void confirm()
    {
        ZeroPadControl(date1, 7);
        ZeroPadControl(date2, 7);
        const auto refuse = [this](const QString& text, QLineEdit* box) {
            msg::warning(text, msg::kError, this);
            box->setFocus(Qt::OtherFocusReason);
        };
        if (name->text().trimmed().isEmpty()) return refuse(m_party.missingMessage(), code);
        if (date1->text().trimmed().isEmpty()) return refuse(QStringLiteral("「有效日期」不可空白!"), date1);
        if (date2->text().trimmed().isEmpty()) return refuse(QStringLiteral("「有效日期」不可空白!"), date2);
        // A year and month alone pass the date check but name no day.
        const auto noDay = [](const QLineEdit* box) { return box->text().trimmed().size() != 7 || CheckRocDate(box->text().trimmed()) == 9; };
        if (noDay(date1)) return refuse(QStringLiteral("「有效日期」日期輸入錯誤!"), date1);
        if (noDay(date2)) return refuse(QStringLiteral("「有效日期」日期輸入錯誤!"), date2);
        accept();
    }

    const AgreementParty& m_party;
};

// frm明細查詢: the product code or name to find among the lines.
class LineFindDialog : public QDialog {
public:
    explicit LineFindDialog(QWidget* parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("frm明細查詢"));
        setWindowTitle(QStringLiteral("明細查詢"));
        code = agreementBox(this, QStringLiteral("txt紙品代號"), 19);
        InstallUpperCase(code);
        name = agreementBox(this, QStringLiteral("txt紙品名稱"), 16);
        auto* ok = agreementButton(this, QStringLiteral("scmd確定"), QStringLiteral("確 定"));
        auto* cancel = agreementButton(this, QStringLiteral("scmd取消"), QStringLiteral("取 消"));
        for (QPushButton* b : {ok, cancel}) b->setFocusPolicy(Qt::StrongFocus);   // Tab goes on from the name to them
        auto* grid = new QGridLayout(this);
        grid->addWidget(new QLabel(QStringLiteral("紙品代號:"), this), 0, 0);
        grid->addWidget(code, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("紙品名稱:"), this), 1, 0);
        grid->addWidget(name, 1, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        grid->addLayout(buttons, 2, 0, 1, 2);
        QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        new DialogKeys(this, DialogKeys::escapeIgnored());   // Enter moves on; Esc closes nothing, 取 消 does
    }
    QLineEdit *code, *name;
};

} // namespace

// party is kept by reference and must outlive the window; CustomerAgreements() and
// VendorAgreements() return static objects that do.
PriceAgreementForm::PriceAgreementForm(const AgreementParty& party, const QString& formName, const QString& caption)
    : DocumentForm(AgreementTypeOf(party)), m_party(party)
{
    setObjectName(formName);
    setViewTakesBlankKey(true);
    setFailedStepSaysEnd(true);
    setWindowTitle(caption);
    setAddedNoticeTitle(QStringLiteral("資料儲存"));
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    setQueryFocusesList(false);
    buildRecordPage();

    setQueryFrameName(QStringLiteral("frame查詢條件"));
    // The options must be added in this order, since AgreementQueryStatement takes 0 as the
    // number, 1 as the party, 2 as the product code and 3 as the product name.
    addQueryOption(QStringLiteral("流水單號"), "流水單號", 10);
    addQueryOption(party.customer ? QStringLiteral("客　　戶") : QStringLiteral("廠　　商"), "代號", 10);
    addQueryOption(QStringLiteral("紙品代號"), "紙品代號", 19);
    addQueryOption(QStringLiteral("紙品名稱"), "紙品名稱", 16);
    buildQueryDates();
    // 明細查詢 stands after 列印.
    QAction* find = new QAction(QStringLiteral("明細查詢"), toolbar());
    const QList<QAction*> keys = toolbar()->actions();
    QAction* before = nullptr;
    // Looks for the tool button named print and takes the action after it. If print is last or
    // absent, before stays null and insertAction appends at the end.
    for (int i = 0; i < keys.size() && !before; ++i) {
        QWidget* w = toolbar()->widgetForAction(keys[i]);
        if (w && w->objectName() == QLatin1String("print")) before = keys.value(i + 1);
    }
    toolbar()->insertAction(before, find);
    // The toolbar makes the button when the action is inserted, so it can be fetched only now. The
    // mode methods below switch m_findKey on and off.
    m_findKey = toolbar()->widgetForAction(find);
    m_findKey->setObjectName(QStringLiteral("明細查詢"));
    QObject::connect(find, &QAction::triggered, this, [this] { FindProductLine(); });
    setPrintRangeLength(11);
    setRecordPanelCaption(QStringLiteral("總筆數"));
    reportDialog()->chooseOption(0);   // the agreement on display
    reportDialog()->setRangeUpperCase(false);   // the range boxes keep what is typed
    resize(900, 560);
}

// Creates the boxes and buttons, lays them out, hands them to the base class and then connects the
// signals. The party's column names go into the object names, so the code box is txt客戶代號 in one
// window and txt廠商代號 in the other.
void PriceAgreementForm::buildRecordPage()
{
    QWidget* page = recordPage();
    const QString code = m_party.codeColumn, name = m_party.nameColumn;
    m_number = agreementBox(page, QStringLiteral("txt流水單號"), 10);
    m_number->setMaximumWidth(160);
    InstallUpperCase(m_number);
    // Typed as it stands, like the copy dialog's: a short name or index code finds its party as stored.
    m_partyCode = agreementBox(page, QStringLiteral("txt") + code, 10);
    m_partyButton = MakeLookupButton(page, QStringLiteral("scmd") + code);
    m_partyButton->setFixedWidth(32);
    m_partyName = new QLabel(page);
    m_partyName->setObjectName(QStringLiteral("lbl") + name);
    m_partyName->setMinimumWidth(160);
    m_date1 = agreementBox(page, QStringLiteral("txt有效日期1"), 7);
    m_date2 = agreementBox(page, QStringLiteral("txt有效日期2"), 7);
    InstallDateField(m_date1, 7);
    InstallDateField(m_date2, 7);
    m_fill = agreementButton(page, QStringLiteral("scmd顯示資料"), QStringLiteral("確 定"));

    auto* fields = new QGridLayout;
    fields->addWidget(new SpacedCaption(QStringLiteral("流水單號:"), page), 0, 0);
    fields->addWidget(m_number, 0, 1);
    fields->addWidget(new SpacedCaption(m_party.word + QStringLiteral("名稱:"), page), 1, 0);
    auto* partyRow = new QHBoxLayout;
    partyRow->addWidget(m_partyCode);
    partyRow->addWidget(m_partyButton);
    partyRow->addWidget(m_partyName, 1);
    fields->addLayout(partyRow, 1, 1);
    fields->addWidget(new SpacedCaption(QStringLiteral("有效日期:"), page), 2, 0);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_date1);
    dates->addWidget(new QLabel(QStringLiteral("～"), page));
    dates->addWidget(m_date2);
    dates->addWidget(m_fill);
    dates->addStretch(1);
    fields->addLayout(dates, 2, 1);
    fields->setColumnStretch(1, 1);

    m_pick = agreementButton(page, QStringLiteral("scmd輔助"), QStringLiteral("新增(F9)"));
    m_delete = agreementButton(page, QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"));
    // The copy is the one key of the page's own toolbar.
    auto* bar2 = new QToolBar(page);
    bar2->setObjectName(QStringLiteral("Toolbar2"));
    bar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_copy = bar2->addAction(QStringLiteral("  複製  "));
    m_copy->setObjectName(QStringLiteral("複製"));
    m_copy->setToolTip(QStringLiteral("複製一筆牌價"));
    if (QWidget* w = bar2->widgetForAction(m_copy)) w->setObjectName(QStringLiteral("複製"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pick);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(bar2);

    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 3);
    top->addStretch(2);
    layout->addLayout(top);
    layout->addWidget(lineGrid(), 1);
    layout->addLayout(buttons);

    setNumberBox(m_number);
    setKeyFieldLookInAddMode(false);
    // The code and the two dates are tied to header columns here. The short name is a label and
    // not among them, so ShowDocument and ReadDocument carry it by hand.
    addHeaderField(code, m_partyCode);
    addHeaderField(QStringLiteral("有效日期1"), m_date1);
    addHeaderField(QStringLiteral("有效日期2"), m_date2);
    setFixedFields({m_partyCode});
    setDeleteLineButton(m_delete);
    setTabOrder(m_number, m_partyCode);
    setTabOrder(m_partyCode, m_date1);
    setTabOrder(m_date1, m_date2);

    // The second text of a pair is the stored column. Only 紙品代號 and 價格 have one, the same two that
    // AgreementType lists; the others are filled from the product master for display.
    QList<QPair<QString, QString>> columns = {{QStringLiteral("紙品代號"), QStringLiteral("紙品代號")},
                                              {QStringLiteral("紙品名稱"), QString()},
                                              {QStringLiteral("長度"), QString()},
                                              {QStringLiteral("寬度"), QString()},
                                              {QStringLiteral("基重"), QString()},
                                              {QStringLiteral("價格"), QStringLiteral("價格")},
                                              {QStringLiteral("單位"), QString()}};
    if (m_party.customer) columns.append({QStringLiteral("近期交貨日"), QString()});
    setLineColumns(columns);
    SheetGrid* g = lineGrid();
    const double widths[] = {m_party.customer ? 22.5 : 23, m_party.customer ? 19 : 22.4, 7.4, 7.1, 7.9, 8.9, 5.6, 9.6};
    // Columns count from 1 and widths from 0, hence c - 1. Vendors stop at kUnit and leave the
    // last width unused. Everything but the price is locked, so the product columns cannot be
    // typed over.
    for (int c = kCode; c <= (m_party.customer ? kDelivery : kUnit); ++c) {
        g->setColWidthChars(c, widths[c - 1]);
        if (c != kPrice) g->setColLocked(c, true);
        if (c != kCode && c != kName && c != kPrice) g->setColAlignment(c, Qt::AlignCenter);
    }
    g->setColAlignment(kPrice, Qt::AlignRight | Qt::AlignVCenter);
    g->setColKeyFilter(kPrice, 3);
    g->setLookupButton(m_pick, {QStringLiteral("紙品代號"), QStringLiteral("紙品名稱")});

    // Any change of the code, typed or the program's, empties the name.
    QObject::connect(m_partyCode, &QLineEdit::textChanged, this, [this] { m_partyName->clear(); });
    QObject::connect(m_partyButton, &QPushButton::clicked, this, [this] { chooseParty(); });
    QObject::connect(m_fill, &QPushButton::clicked, this, [this] { ShowProductLines(); });
    // The button acts as F9 pressed in the grid.
    QObject::connect(m_pick, &QPushButton::clicked, this, [this] {
        lineGrid()->setFocus(Qt::OtherFocusReason);
        pickProduct();
    });
    // While the copy is asked for and written, what is pressed meanwhile copies or closes nothing.
    QObject::connect(m_copy, &QAction::triggered, this, [this] {
        OperationGuard guard(this);
        CopyShownAgreement();
    });
    QObject::connect(g, &SheetGrid::sheetEndEdit, this,
                     [this](int row, int col, QString& text, bool& cancel) { endCellEdit(row, col, text, cancel); });
    // The sheet is as long as its lines (one row with none); a deletion leaves the cursor on the last line.
    QObject::connect(g, &SheetGrid::lineDeleted, this, [this](int) {
        SheetGrid* g = lineGrid();
        // After deleting the third of three lines, last is 2: the sheet shrinks to two rows and
        // the cursor goes to row 2 in its old column. With no line left, one empty row remains.
        const int last = std::max(1, g->lineCount());
        const int col = g->activeCol();
        g->setRows(last);
        g->setActiveCell(last, col);
    });
    // A price is typed for a product's line only: the rows below the lines take no entry.
    QObject::connect(g, &SheetGrid::sheetStartEdit, this, [this](int row, int, QString&, bool& cancel) {
        if (row > lineGrid()->lineCount()) cancel = true;
    });
    QObject::connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        SheetGrid* g = lineGrid();
        const int row = g->activeRow(), col = g->activeCol();
        if (key == Qt::Key_Delete) {
            // Delete clears a line's price, and nothing else.
            key = 0;
            // The row test keeps Delete from writing into an empty row below the lines.
            if (col == kPrice && row >= 1 && row <= g->lineCount()) g->setTextRC(row, kPrice, QString());
            return;
        }
        if (key != Qt::Key_F9) return;
        // The key is used up before the column is tested, so F9 outside the code and name columns
        // picks nothing.
        key = 0;
        if (col == kCode || col == kName) pickProduct();
    });
}

void PriceAgreementForm::AddDefaults()
{
    // Cleared so that a later change to edit mode does not offer a copy on the strength of the
    // agreement shown before.
    m_agreementShown = false;
    // A new agreement starts on a hundred empty rows, whatever the one shown before left, disabled
    // until the fill; a return from the query or print page leaves the sheet as it was.
    lineGrid()->setRows(kNewAgreementRows);
    lineGrid()->setEnabled(false);
    // The save draws the number of a new agreement.
    SetReadOnlyLook(*m_number);
    setEnabled(true);
    m_partyCode->setFocus(Qt::OtherFocusReason);
    m_partyCode->selectAll();
}

// The party button and the fill are open in add mode alone, as a stored agreement keeps its party.
// In edit mode the copy key depends on m_agreementShown, so a return from the query page offers it
// again just when an agreement is on show. The pick button is switched on here for a new
// agreement; in edit mode ShowRecord and EnterEditMode decide.
void PriceAgreementForm::AfterModeChange(RecordMode mode)
{
    const bool adding = mode == RecordMode::Add;
    m_findKey->setEnabled(mode == RecordMode::Add || mode == RecordMode::Edit);
    m_partyButton->setEnabled(adding);
    m_fill->setEnabled(adding);
    m_copy->setEnabled(mode == RecordMode::Edit && m_agreementShown);
    if (adding) m_pick->setEnabled(true);
    // The record page counts its lines again whenever it comes back.
    if (adding || mode == RecordMode::Edit) setPanelText(2, QString::number(lineGrid()->lineCount()));
}

// With no agreement on show (none stored, or the newest unreadable) the lines take no pick and
// offer no copy until an agreement is shown or a new one begun.
void PriceAgreementForm::EnterEditMode()
{
    // The flag is cleared before the base call, during which ShowRecord may set it. Still false
    // afterwards means nothing was shown, and the lines are then closed.
    m_agreementShown = false;
    DocumentForm::EnterEditMode();
    // The line find stays offered with nothing on show, as the back buttons leave it.
    m_findKey->setEnabled(true);
    if (m_agreementShown) return;
    for (QWidget* w : QList<QWidget*>{lineGrid(), m_pick, m_delete}) w->setEnabled(false);
    m_copy->setEnabled(false);
}

// An agreement listed or stepped to and deleted meanwhile leaves 修改 with nothing on show, where
// the line find stays offered as after the edit key.
void PriceAgreementForm::OpenRecordForEdit(const QString& key)
{
    DocumentForm::OpenRecordForEdit(key);
    if (currentMode() == RecordMode::Edit) m_findKey->setEnabled(true);
}

// A status of 0 means the agreement is on show; other values go back to the caller after the pick,
// the copy and the grid are switched off. The party button and the fill are closed before the
// read, whatever its outcome, because they serve new agreements.
int PriceAgreementForm::ShowRecord(const QString& key)
{
    m_partyButton->setEnabled(false);
    m_fill->setEnabled(false);
    const int status = DocumentForm::ShowRecord(key);
    m_agreementShown = status == 0;
    m_pick->setEnabled(status == 0);
    m_copy->setEnabled(status == 0);
    // An agreement without lines shows its one empty row disabled until a product is picked.
    lineGrid()->setEnabled(status == 0 && lineGrid()->lineCount() > 0);
    if (status == 0) {
        m_date1->setFocus(Qt::OtherFocusReason);
        m_date1->selectAll();
    }
    return status;
}

// Brings the model's lines into display order before the base class shows them, then adds what the
// document does not store: the product columns and the delivery date. As the model itself is
// reordered, the next save sees this order and AgreementType::post renumbers the lines to it.
void PriceAgreementForm::ShowDocument()
{
    QMap<QString, db::Row> products;
    QMap<QString, QString> deliveries;
    for (const db::Row& r : ReadAgreementProducts(db::conn(), m_party, model().storedNumber())) products.insert(r.text(0).trimmed(), r);
    // Customers: the products delivered most recently first, then the undelivered; within those by code,
    // then by line number (the stored lines come in line order).
    if (m_party.customer) deliveries = ReadLatestDeliveries(db::conn());
    {
        // A line whose product is gone from the product master is not shown (nor kept by the next save).
        std::vector<const DocumentLine*> lines;
        for (const DocumentLine& l : model().lines())
            if (products.contains(l.text(QStringLiteral("紙品代號")).trimmed())) lines.push_back(&l);
        // Dates sort as text, newest first: lines dated 1130510 and 1130302 come in that order and
        // an undated one after them. For vendors deliveries is empty, so the code alone decides.
        // The stable sort leaves lines with the same code in line order.
        std::stable_sort(lines.begin(), lines.end(), [&deliveries](const DocumentLine* a, const DocumentLine* b) {
            const QString da = deliveries.value(a->text(QStringLiteral("紙品代號"))), dd = deliveries.value(b->text(QStringLiteral("紙品代號")));
            if (da.isEmpty() != dd.isEmpty()) return dd.isEmpty();
            if (da != dd) return da > dd;
            return a->text(QStringLiteral("紙品代號")) < b->text(QStringLiteral("紙品代號"));
        });
        std::vector<int> order;
        for (const DocumentLine* l : lines) order.push_back(l->number);
        // keepLines takes the line numbers in the wanted order, and lines not named are dropped.
        // The pointers in lines refer to the model's own lines and must not be used past this
        // call.
        model().keepLines(order);
    }
    DocumentForm::ShowDocument();
    // Comes after the base call, because a change of the code box empties this label.
    m_partyName->setText(model().text(m_party.nameColumn));
    // The product columns come from the product master.
    SheetGrid* g = lineGrid();
    // Events stay off while the cells are written, so that these writes do not run as user edits.
    // Afterwards the former state is restored, not simply switched on.
    const bool events = g->eventsEnabled();
    g->setEventsEnabled(false);
    for (int row = 1; row <= g->lineCount(); ++row) {
        const QString code = g->textRC(row, kCode).trimmed();
        g->setTextRC(row, kPrice, priceText(db::jetVal(g->textRC(row, kPrice))));
        // No test for a missing entry is needed: lines whose product was not found were dropped
        // from the model above. Without that filter the iterator could stand at the end of the
        // map, where it may not be read.
        const auto it = products.constFind(code);
        g->setTextRC(row, kName, it->text(1).trimmed());
        g->setTextRC(row, kLength, VariantText((*it)[2]).trimmed());
        g->setTextRC(row, kWidth, VariantText((*it)[3]).trimmed());
        g->setTextRC(row, kWeight, VariantText((*it)[4]).trimmed());
        g->setTextRC(row, kUnit, it->text(5).trimmed());
        if (m_party.customer) g->setTextRC(row, kDelivery, deliveries.value(code));
    }
    g->setEventsEnabled(events);
    g->setRows(std::max(1, g->lineCount()));
    setPanelText(2, QString::number(g->lineCount()));
}

// A code without a name was typed but not resolved, so it is cleared and cannot be stored. Both
// party columns are then written by hand, as the name has no header field.
void PriceAgreementForm::ReadDocument()
{
    DocumentForm::ReadDocument();
    if (m_partyName->text().trimmed().isEmpty()) m_partyCode->clear();
    model().header[m_party.codeColumn] = m_partyCode->text().trimmed();
    model().header[m_party.nameColumn] = m_partyName->text().trimmed();
}

void PriceAgreementForm::focusProblem(AgreementField field)
{
    QLineEdit* box = field == AgreementField::Party ? m_partyCode
                     : field == AgreementField::Date2 ? m_date2
                                                      : m_date1;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

// Shared by the save and the fill. The fill passes false, as a new agreement gets its number at
// the save. Dates are padded before the checks, which want seven characters. A failed header check
// shows its message, puts the cursor in the box concerned and returns false.
bool PriceAgreementForm::checkHeader(bool withNumber)
{
    ZeroPadControl(m_date1, 7);
    ZeroPadControl(m_date2, 7);
    if (m_partyName->text().trimmed().isEmpty()) m_partyCode->clear();
    if (withNumber && currentMode() == RecordMode::Edit && m_number->text().trimmed().isEmpty()) {
        msg::warning(QStringLiteral("「流水單號」欄位不可為空白!"), msg::kError, this);   // the focus stays
        return false;
    }
    if (const auto p = CheckAgreementHeader(m_party, m_partyName->text(), m_date1->text(), m_date2->text())) {
        msg::warning(p->text, msg::kError, this);
        focusProblem(p->field);
        return false;
    }
    return true;
}

// The overlap is left to AgreementType::check, which looks inside the save's transaction.
bool PriceAgreementForm::CheckInput() { return checkHeader(true); }

// Loads the whole product list with its list prices as the lines of a new agreement. What was
// there is thrown away first, in grid and model, so a refusal below leaves an empty sheet.
void PriceAgreementForm::ShowProductLines()
{
    SheetGrid* g = lineGrid();
    g->clearLines();
    model().reset();
    // A fill refused by its checks counts no line of the one before.
    if (!checkHeader(false)) {
        g->setRows(1);
        setPanelText(2, QStringLiteral("0"));
        return;
    }
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        if (AgreementOverlaps(c, m_party, m_partyCode->text(), m_date1->text(), m_date2->text(), QString())) {
            // The busy pointer is lifted before the message, which waits for the user. Testing the
            // overlap here spares the user from editing a list the save would refuse; the save
            // repeats the test, as another agreement may be stored meanwhile.
            busy.restore();
            g->setRows(1);
            setPanelText(2, QStringLiteral("0"));
            msg::warning(QStringLiteral("「有效日期」有重疊!"), msg::kError, this);
            return;
        }
        const db::Rows rows = ReadAgreementFill(c, m_party);
        // The data is gathered by column: records holds one list for each grid column, eight for
        // customers and seven for vendors, and the grid's column numbers less one are the indexes.
        RecordArray records(size_t(m_party.customer ? kDelivery : kUnit));
        for (const db::Row& r : rows) {
            records[kCode - 1].push_back(r.text(0).trimmed());
            records[kName - 1].push_back(r.text(1).trimmed());
            records[kLength - 1].push_back(VariantText(r[2]).trimmed());
            records[kWidth - 1].push_back(VariantText(r[3]).trimmed());
            records[kWeight - 1].push_back(VariantText(r[4]).trimmed());
            records[kPrice - 1].push_back(priceText(r.number(5)));
            records[kUnit - 1].push_back(r.text(6).trimmed());
            if (m_party.customer) records[kDelivery - 1].push_back(r.text(7).trimmed());
        }
        if (!rows.empty()) {
            records.emplace_back(rows.size());   // the line numbers, handed out by the window
            g->loadLines(records);
        }
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("顯示資料錯誤"), e, this);
    }
    // Also reached after a failed read. The sheet cleared at the start then shows one disabled
    // row, with save and find switched off and a count of 0.
    g->setRows(std::max(1, g->lineCount()));
    g->setEnabled(g->lineCount() > 0);
    setToolKeyEnabled(QStringLiteral("save"), g->lineCount() > 0);
    m_findKey->setEnabled(g->lineCount() > 0);
    setPanelText(2, QString::number(g->lineCount()));
    m_date1->setFocus(Qt::OtherFocusReason);
    m_date1->selectAll();
}

void PriceAgreementForm::chooseParty()
{
    if (const auto c = RunLookup(m_party.lookupForm, QString(), this)) {
        // The code goes in before the name, since a change of the code box empties the name; the
        // other way round the name would be lost.
        m_partyCode->setText(c->code());
        m_partyName->setText(c->name());
        m_date1->setFocus(Qt::OtherFocusReason);
    }
}

// Resolves the typed code on Enter. A failed read is reported and then treated like no match, so
// the user can still choose from the lookup window, which is given the typed text.
void PriceAgreementForm::enterParty()
{
    const QString typed = m_partyCode->text().trimmed();
    std::optional<LookupChoice> chosen;
    try {
        BusyPointer busy;
        if (const auto r = FindAgreementParty(db::conn(), m_party, typed)) chosen = LookupChoice{{r->text(0).trimmed(), r->text(1).trimmed()}};
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依%1代號取得%1資料錯誤").arg(m_party.word), e, this);
    }
    if (!chosen) chosen = RunLookup(m_party.lookupForm, typed, this);
    // Nothing chosen: the typed code stays, unresolved. Enter moves on either way.
    if (chosen) {
        m_partyCode->setText(chosen->code());
        m_partyName->setText(chosen->name());
    }
    m_date1->setFocus(Qt::OtherFocusReason);
}

bool PriceAgreementForm::FormKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4) return true;   // the print page opens from the toolbar only
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter resolves a party just for a new agreement with the cursor in an unlocked code box, and
    // true tells the caller that the key is dealt with. In the other cases the base class handles
    // it.
    if (enter && QApplication::focusWidget() == m_partyCode && !IsLocked(m_partyCode) && currentMode() == RecordMode::Add) {
        enterParty();
        return true;
    }
    return DocumentForm::FormKeyDown(e);
}

// Adds one product below the last line. The codes already held are excluded from the pick, which
// keeps one price per product.
void PriceAgreementForm::pickProduct()
{
    SheetGrid* g = lineGrid();
    QStringList held;
    for (int row = 1; row <= g->lineCount(); ++row) held << g->textRC(row, kCode).trimmed();
    const auto c = RunLookup(QStringLiteral("frm紙品輔助視窗_價格"), LookupRequest{.exclude = held}, this);
    if (!c) return;
    // With three lines the new one is row 4. A sheet that is just as long as its lines has to grow
    // before the cells are written, and the line count is raised once they are filled.
    const int row = g->lineCount() + 1;
    if (row > g->rows()) g->setRows(row);
    g->setTextRC(row, kCode, c->text(0));
    g->setTextRC(row, kName, c->text(2));
    g->setTextRC(row, kLength, c->text(3));
    g->setTextRC(row, kWidth, c->text(4));
    g->setTextRC(row, kWeight, c->text(8));
    g->setTextRC(row, kUnit, c->text(7));
    // The pick hands back its columns by position: 15 is taken as the price for customers, 14 for
    // vendors.
    g->setTextRC(row, kPrice, priceText(db::jetVal(c->text(m_party.customer ? 15 : 14))));
    // The product joins the end of the lines; the cursor stays where the pick was asked.
    g->setLineCount(row);
    g->setEnabled(true);
    setPanelText(2, QString::number(g->lineCount()));
}

void PriceAgreementForm::endCellEdit(int row, int col, QString& text, bool&)
{
    if (col != kPrice) return;
    const QString typed = text.trimmed();
    // Too long as typed: refused, the cell keeps its price (its first bytes would be another number).
    if (pricing::RefuseOverLongPrice(QStringLiteral("單價"), typed, this)) {
        text = lineGrid()->textRC(row, col);
        return;
    }
    // A blank entry stays blank and does not turn into 0.000; 12.5 becomes 12.500.
    text = typed.isEmpty() ? QString() : priceText(db::jetVal(typed));
}

void PriceAgreementForm::CopyShownAgreement()
{
    if (currentKey().isEmpty()) return;
    // An open cell edit is finished first, so that its price is part of the copy; if it cannot
    // end, no copy is started.
    if (!lineGrid()->endEdit()) return;
    QString proposed;
    try {
        // If no number can be proposed, the dialog still opens with the box blank, and the save
        // draws the number.
        proposed = NextSerialNumber(db::conn(), m_party.headerTable, QStringLiteral("流水單號"), kDailySerial, TodayRocDate());
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得流水單號流水號錯誤"), e, this);
    }
    ModalChild dialog(new AgreementCopyDialog(m_party, proposed, this));
    if (dialog.exec() != QDialog::Accepted) return;
    // Takes the window's present content into the model, so that the copy is made from what is on
    // the screen, changes not yet saved included.
    ReadDocument();
    QString number;
    try {
        BusyPointer busy;
        number = CopyAgreement(db::conn(), m_party, model(), dialog->number->text(), dialog->code->text(), dialog->name->text(),
                               dialog->date1->text(), dialog->date2->text());
    } catch (const RuleViolation& v) {
        // A broken rule, such as an overlapping period, keeps its own message. The specific
        // handlers stand before std::exception, because C++ takes the first that fits.
        msg::show(v, this);
        return;
    } catch (const db::Error& e) {
        // A number typed in the dialog may already be in use; the database's unique key catches
        // that, and the user gets a plain message.
        msg::reportError(QStringLiteral("更新錯誤"), e.isUniqueViolation() ? QStringLiteral("流水單號重複!") : msg::errorText(e), this);
        return;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("更新錯誤"), e, this);
        return;
    }
    msg::info(QStringLiteral("資料複製完畢!"), QStringLiteral("資料更新"), this);
    // The number returned by the save is used, as the one in the dialog may have been blank.
    OpenRecordForEdit(number);
}

void PriceAgreementForm::FindProductLine()
{
    ModalChild dialog(new LineFindDialog(this));
    if (dialog.exec() != QDialog::Accepted) return;
    // By the name when one is given, else by the code: the first line whose cell begins with it.
    const QString name = dialog->name->text().trimmed(), code = dialog->code->text().trimmed();
    const bool byName = !name.isEmpty();
    const QString wanted = byName ? name : code;
    if (wanted.isEmpty()) return;
    SheetGrid* g = lineGrid();
    g->setFocus(Qt::OtherFocusReason);
    // Rows start at 1, so 0 can stand for nothing found; it also keeps the loop going until the
    // first hit.
    int found = 0;
    for (int row = 1; row <= g->lineCount() && !found; ++row)
        if (g->textRC(row, byName ? kName : kCode).trimmed().startsWith(wanted, Qt::CaseInsensitive)) found = row;
    // Without a hit the cursor stays on its row, or goes to row 1 if the active row is below that.
    g->setActiveCell(found ? found : std::max(g->activeRow(), 1), kCode);
    if (!found)
        msg::warning((byName ? QStringLiteral("找不到產品名稱： ") : QStringLiteral("找不到產品代號： ")) + wanted, QStringLiteral("明細查詢"), this);
    // The find ends with an Enter, which moves on from the code as in any line.
    PressEnter(g);
}

// ---- query page ---------------------------------------------------------------------------------

void PriceAgreementForm::buildQueryDates()
{
    const QueryBoxes* dates = addQueryBoxes(1, 2, {.maxLength = 7, .captions = {QStringLiteral("起有效日:"), QStringLiteral("迄有效日:")},
                                                   .oneRow = true});
    for (int i = 0; i < 2; ++i) {
        m_queryDates[i] = dates->box(i + 1);
        InstallDateField(m_queryDates[i], 7);
    }
}

// Sets the period anew with the option, reaching a year back: for a month end of 1130531, the year
// 113 less 1 gives 112, so the boxes hold 1120501 and 1130531. The year is filled up to three
// digits, as 1000131 must give 0990101 for the query to compare the dates as text.
void PriceAgreementForm::ApplyQueryOption(int index)
{
    DocumentForm::ApplyQueryOption(index);
    const QString monthEnd = MonthEndRocDate();
    m_queryDates[0]->setText(QStringLiteral("%1").arg(monthEnd.left(3).toInt() - 1, 3, 10, QLatin1Char('0')) + monthEnd.mid(3, 2) +
                             QStringLiteral("01"));
    m_queryDates[1]->setText(monthEnd);
}

void PriceAgreementForm::EnterQueryMode()
{
    DocumentForm::EnterQueryMode();
    m_findKey->setEnabled(false);
}

void PriceAgreementForm::EnterPrintMode()
{
    DocumentForm::EnterPrintMode();
    m_findKey->setEnabled(false);
    // The cursor starts on 列印單筆, whichever range stays chosen.
    reportDialog()->optionButton(0)->setFocus(Qt::OtherFocusReason);
}

// The alignment is set after the base call has run the query. The numbers count from 0 in the
// order of the SELECT list, so 2 is 長度 and 5 is 價格.
void PriceAgreementForm::RunQuery()
{
    DocumentForm::RunQuery();
    // 長度, 寬度, 基重 and 近期交貨日 centred, 價格 right, headings as their cells.
    ResultGrid* list = queryGrid();
    const std::pair<int, Qt::Alignment> aligned[] = {{2, Qt::AlignCenter}, {3, Qt::AlignCenter}, {4, Qt::AlignCenter},
                                                     {5, Qt::AlignRight | Qt::AlignVCenter}, {7, Qt::AlignCenter}};
    for (const auto& [col, alignment] : aligned) {
        list->setColAlignment(col, alignment);
        list->setHeadingAlignment(col, alignment);
    }
}

void PriceAgreementForm::BuildQuerySql()
{
    const AgreementStatement st = AgreementQueryStatement(m_party, queryOption(), queryCondition(), m_queryDates[0]->text(), m_queryDates[1]->text());
    setQuerySql(st.sql);
    QueryParams = st.params;
    // Twelve widths for the twelve columns of the statement, in the same order; the 0 at the end
    // leaves no room for H流水單號, the second copy of the number.
    QueryColumnWidths = {2000, 1500, 600, 600, 700, 700, 500, 1100, 1000, 800, 1600, 0};
}

// ---- printing -----------------------------------------------------------------------------------

PrintStatement PriceAgreementForm::PrintSelection(const PrintRequest& request)
{
    // Takes the rows for the same kind of request that CreateReport gets, so the column names in
    // AgreementPrintStatement are what the report has to work with.
    const AgreementStatement st = AgreementPrintStatement(m_party, request);
    return {st.sql, st.params};
}

std::unique_ptr<report::Layout> PriceAgreementForm::CreateReport(const PrintRequest& request)
{
    return std::make_unique<rpt價格資料表>(m_party, request);
}
