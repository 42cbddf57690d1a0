/*
 * Builds one window class that serves stock-in and stock-out adjustments, with the AdjustmentKind
 * given at construction choosing names, captions, search, listing and report layout. The
 * constructor lays out the page and registers its fields, grid columns and options with the base
 * class; the two combo lists are filled later, on first activation. From then on the base class's
 * handling of keys and records runs through the overrides here, which add the warehouse and kind
 * boxes to it. Both boxes are shared state: defaults set them, a record that cannot be shown
 * blanks them, and confirmation checks the warehouse.
 */
#include "stock/AdjustmentForm.h"
#include "common/EditableCombo.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "report/Report.h"
#include "stock/AdjustmentListing.h"
#include "stock/StockLineProduct.h"
#include "stock/rpt紙品入庫明細表.h"
#include "stock/rpt紙品出庫明細表.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

AdjustmentForm::AdjustmentForm(AdjustmentKind kind, QWidget* parent)
    : AdjustTransferForm(AdjustmentDocument(kind), parent), m_kind(kind)
{
    const AdjustmentNames& n = AdjustmentNamesOf(kind);
    setObjectName(n.form);
    setWindowTitle(n.caption);
    if (kind == AdjustmentKind::Out) {
        setKeysRememberPrevious({Qt::Key_F2, Qt::Key_F4});
        // The stock-out window's keys carry no blanks around their captions.
        setToolKeyText(QStringLiteral("add"), QStringLiteral("新增"), QStringLiteral("新增(F1)"));
        setToolKeyText(QStringLiteral("edit"), QStringLiteral("修改"), QStringLiteral("修改"));
        setToolKeyText(QStringLiteral("first"), QStringLiteral("第一筆"), QStringLiteral("第一筆(Ctrl-Home)"));
    }
    setFailedStepSaysEnd(kind == AdjustmentKind::In);
    setViewTakesBlankKey(true);

    // The page is the parent of each field, so Qt deletes them with it and no member has to.
    auto* number = new QLineEdit(recordPage());
    number->setObjectName(QStringLiteral("txt") + n.number);
    number->setMaxLength(9);
    auto* date = new QLineEdit(recordPage());
    date->setObjectName(QStringLiteral("txt") + n.date);
    m_warehouse = new QComboBox(recordPage());
    m_warehouse->setObjectName(QStringLiteral("cbo倉別"));
    m_docKind = new QComboBox(recordPage());
    m_docKind->setObjectName(QStringLiteral("cbo單別"));
    for (QComboBox* cb : {m_warehouse, m_docKind}) {
        MakeComboEditable(cb);
        // Text typed into the box is not added to its list.
        cb->setInsertPolicy(QComboBox::NoInsert);
        // The lists stay for the window's life.
        SetControlTag(cb, kTagKeep);
    }
    auto* remark = new QLineEdit(recordPage());
    remark->setObjectName(QStringLiteral("txt備註"));
    remark->setMaxLength(50);
    for (QLineEdit* e : {number, date}) e->setMaximumWidth(130);
    m_warehouse->setMinimumWidth(130);
    addHeaderRow(0, 0, n.number + QStringLiteral(":"), number);
    addHeaderRow(0, 1, n.date + QStringLiteral(":"), date);
    addHeaderRow(1, 0, QStringLiteral("倉　　別:"), m_warehouse);
    addHeaderRow(1, 1, QString(), m_docKind);
    // Placed in the grid directly because the remark spans columns 1 to 3, under both caption and
    // field pairs of the rows above.
    headerGrid()->addWidget(new QLabel(QStringLiteral("備　　註:"), recordPage()), 2, 0, Qt::AlignRight);
    headerGrid()->addWidget(remark, 2, 1, 1, 3);
    remark->setMinimumWidth(420);
    addTransferButton();
    // Each call links one pair, so the chain has to be built from first to last: number, date,
    // warehouse, kind, remark.
    setTabOrder(number, date);
    setTabOrder(date, m_warehouse);
    setTabOrder(m_warehouse, m_docKind);
    setTabOrder(m_docKind, remark);

    setNumberBox(number);
    setDateBox(date);
    addHeaderField(n.date, date);
    addHeaderField(QStringLiteral("倉別"), m_warehouse);
    addHeaderField(QStringLiteral("單別"), m_docKind);
    addHeaderField(QStringLiteral("備註"), remark);
    setLastHeaderField(remark);
    setFixedFields({m_warehouse, m_docKind});

    using C = StockLineColumn;
    // The values follow the member order of StockLineColumn, so a member inserted there shifts
    // them all. For 數量 they mean at most 10 bytes, key mode 3 and Delete empties the cell; with
    // "0.000" an entry of 12.3456 is rounded to 12.346.
    setStockLineColumns({
        {QStringLiteral("紙品代號"), QStringLiteral("紙品代號"), C::Code, 19, {}, 0, false, false, 22.1},
        {QStringLiteral("紙品名稱"), QStringLiteral("紙品名稱"), C::Fixed, 16, {}, 0, false, false, 24.3},
        {QStringLiteral("長"), QStringLiteral("長"), C::Fixed, 10, QStringLiteral("0.00"), 0, false, false, 6.5},
        {QStringLiteral("寬"), QStringLiteral("寬"), C::Fixed, 10, QStringLiteral("0.00"), 0, false, false, 6.4},
        {QStringLiteral("基重"), QStringLiteral("基重"), C::Fixed, 10, QStringLiteral("0.00"), 0, false, false, 7.4},
        {QStringLiteral("數量"), QStringLiteral("數量"), C::Number, 10, QStringLiteral("0.000"), 3, false, true, 9.1},
        {QStringLiteral("單位"), QStringLiteral("單位"), C::Fixed, 4, {}, 0, false, false, 5.5},
        {QStringLiteral("時間"), QStringLiteral("時間"), C::Hidden, 0, {}, 0, false, false, 0},
    });
    // Grid columns count from 1 in the order of the list above, so moving a column means
    // renumbering here. {5, 8} puts product field 8 into 基重; column 6, 數量, is not listed, so a
    // product fill leaves the typed quantity alone.
    setProductFill({{1, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 8}, {7, 7}}, true, {2});

    addQueryOption(n.number, "", 10, n.number + QStringLiteral(":"));
    addQueryOption(QStringLiteral("倉　　別"), "", 20, QStringLiteral("倉　　別:"));
    addQueryOption(QStringLiteral("紙品代號"), "", 19, QStringLiteral("紙品代號:"));
    addQueryOption(QStringLiteral("紙品名稱"), "", 16, QStringLiteral("紙品名稱:"));
    // Twelve widths, the last one zero. The right-aligned columns count from 0, so 6 to 9 are
    // those 600, 600, 700 and 700 wide.
    setSearchColumns({1000, 900, 500, 700, 2100, 1600, 600, 600, 700, 700, 550, 0}, {6, 7, 8, 9});
    buildPrintPage(n.date + QStringLiteral(":"), true, kind == AdjustmentKind::Out);
    resize(820, 560);
}

void AdjustmentForm::OnFirstActivation()
{
    // The kinds need no database and are filled before the try, so they are there even when
    // reading the warehouses fails.
    m_docKind->clear();
    m_docKind->addItems(AdjustmentNamesOf(m_kind).kinds);
    m_warehouse->clear();
    try {
        // Scoped to the try block, so it is destroyed before the handler shows its message.
        BusyPointer busy;
        m_warehouse->addItems(StockWarehouseNames(db::conn()));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依類別取得片語資料錯誤"), e, this);
    }
}

void AdjustmentForm::AddDefaults()
{
    AdjustTransferForm::AddDefaults();
    // The index goes first: setting it to -1 blanks the text, which would wipe the "A" if done
    // afterwards. The "A" is plain text and selects no list entry.
    m_warehouse->setCurrentIndex(-1);
    m_warehouse->setEditText(QStringLiteral("A"));
    m_docKind->setCurrentIndex(0);
    m_docKind->setFocus(Qt::OtherFocusReason);
}

// No document to show (the table empty, its last document just deleted, or the one to show gone
// or unreadable): the lists stay, no warehouse or kind of a document shown or begun before is left
// on the page.
void AdjustmentForm::clearChoices()
{
    for (QComboBox* cb : {m_warehouse, m_docKind}) {
        // Clearing the text alone would leave the old entry selected.
        cb->setCurrentIndex(-1);
        cb->clearEditText();
    }
}

// A status of 0 leaves the boxes as the base class set them; any other blanks them, and the caller
// gets the status unchanged either way.
int AdjustmentForm::TakeHighestKey()
{
    const int status = AdjustTransferForm::TakeHighestKey();
    if (status != 0) clearChoices();
    return status;
}

int AdjustmentForm::ShowRecord(const QString& key)
{
    const int status = AdjustTransferForm::ShowRecord(key);
    if (status != 0) clearChoices();
    return status;
}

// The warehouse is checked once an update is confirmed.
bool AdjustmentForm::CheckConfirmedInput()
{
    // Starts true so that only a definite answer from the database can refuse the update; if the
    // lookup throws, the method returns true.
    bool known = true;
    try {
        known = IsStockWarehouse(db::conn(), m_warehouse->currentText());
    } catch (const std::exception&) {
        // the save checks again inside its transaction and reports the failure
    }
    if (!known) {
        msg::warning(QStringLiteral("「倉別」輸入錯誤!"), msg::kWarning, this);
        m_warehouse->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

StockStatement AdjustmentForm::SearchStatement(int option, const QString& text, const QString& from, const QString& to)
{
    return AdjustmentSearchStatement(m_kind, option, text, from, to);
}

// The request is first reduced to a listing filter, and the connection's engine is passed along
// when the statement is built.
StockStatement AdjustmentForm::ListingStatement(const PrintRequest& request)
{
    return AdjustmentListingStatement(m_kind, AdjustmentListingFilterOf(request), db::conn().engine());
}

std::unique_ptr<report::Layout> AdjustmentForm::CreateReport(const PrintRequest& request)
{
    // Every kind other than In gets the stock-out layout; the caller owns the returned object.
    if (m_kind == AdjustmentKind::In) return std::make_unique<rpt紙品入庫明細表>(request);
    return std::make_unique<rpt紙品出庫明細表>(request);
}
