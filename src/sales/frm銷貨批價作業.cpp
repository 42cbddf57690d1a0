/*
 * Lists sales lines by date range, customer and priced state, takes prices and subtotals typed on
 * a grid, and hands the rows back for saving in one batch. The grid itself holds the working data:
 * a listing fills it, edits and clicks flag the rows they touch, and a save reads the rows back
 * and then empties it. m_count ties these steps together, as the last row that the save and the
 * bulk confirm cover. The first listing runs by itself when the window opens; later ones follow 確定
 * or a new choice under 選項.
 */
#include "sales/frm銷貨批價作業.h"
#include "common/ModalChild.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/NamedForms.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "master/PaperUnits.h"
#include "sales/BatchPricing.h"
#include "sales/SalesDialogUi.h"
#include "sales/frm銷貨批價作業_選.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// A typed price or subtotal: rounded to `decimals`, in its shortest form; more than 10 bytes typed
// are cut with a message.
QString normalisedAmount(const QString& typed, int decimals, QWidget* window)
{
    // Rounding comes before any cutting, so "12.3456" with 3 decimals gives "12.346". The length
    // test below looks at the typed text, not at the rounded one: a long entry brings up the
    // message even where its rounded form is short.
    const QString text = NumberToText(RoundTo(db::jetVal(typed), decimals));
    if (LenBytes(typed) <= 10) return text;
    msg::show(Utf8("最多只可輸入10個字!"), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, window);
    // Cuts the rounded text, not the typed one: "123456789.1234" has 14 bytes, rounds to
    // "123456789.123" and comes back as "123456789.", which the caller then reads as a number.
    return LeftBytes(text, 10);
}

} // namespace

frm銷貨批價作業::frm銷貨批價作業(QWidget* parent) : QWidget(parent)
{
    // The first listing waits for the window to be activated or shown, so the constructor does no
    // database work and a read error is reported over a finished window. The two dates must be set
    // first, because the listing takes its range from the fields.
    new FirstActivation(
        this,
        [this] {
            txt日期0->setText(RocDateDaysAgo30());
            txt日期1->setText(TodayRocDate());
            // The window is disabled while its first listing runs (painted once, as the listing
            // leaves it); what was typed meanwhile waits for it.
            const QPointer<QWidget> focused = focusWidget();
            // Qt takes the keyboard focus away from a disabled widget, so the focused field is
            // remembered before this and gets the focus back after the window is enabled. The
            // QPointer turns null if that field is gone by then.
            setEnabled(false);
            {
                OperationGuard guard(this, OperationGuard::QueuedInput::Keep);
                ListBatchPricingLines();
            }
            setEnabled(true);
            if (focused) focused->setFocus(Qt::OtherFocusReason);
        },
        FirstActivation::At::ActivationOrShow);
    setObjectName(QStringLiteral("frm銷貨批價作業"));
    setWindowTitle(QStringLiteral("銷貨批價作業"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    // Builds one toolbar button. The action is captured by value because the click comes long
    // after the constructor has returned, and each click goes through runTool so that no two tools
    // overlap.
    auto tool = [&](const char* key, const char* caption, std::function<void()> action) {
        auto* b = new QToolButton(m_toolbar);
        b->setObjectName(Utf8(key));
        b->setText(Utf8(caption));
        b->setFocusPolicy(Qt::NoFocus);   // as every toolbar of the program: the keys stay in the fields
        m_toolbar->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, action] { runTool(action); });
    };
    tool("save", "儲存", [this] { SaveBatchPricing(); });
    tool("選項", "選項", [this] { chooseOption(); });
    tool("整批確認", "整批確認", [this] { ConfirmAllBatchLines(); });
    tool("exit", "離開", [this] { close(); });
    root->addWidget(m_toolbar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    auto* filters = new QHBoxLayout;
    txt日期0 = MakeDialogEdit(this, QStringLiteral("txt日期(0)"), 7);
    txt日期1 = MakeDialogEdit(this, QStringLiteral("txt日期(1)"), 7);
    for (QLineEdit* e : {txt日期0, txt日期1}) InstallDateField(e);
    txt客戶代號 = MakeDialogEdit(this, QStringLiteral("txt客戶代號"), 10);
    InstallSelectAllOnFocus(txt客戶代號);
    lbl客戶簡稱 = MakeDialogLabel(this, QStringLiteral("lbl客戶簡稱"), {});
    lbl客戶簡稱->setMinimumWidth(90);
    QPushButton* customer = MakeDialogButton(this, QStringLiteral("scmd客戶代號"), QStringLiteral("..."));
    QPushButton* list = MakeDialogButton(this, QStringLiteral("scmd顯示資料"), QStringLiteral("確定"));
    QPushButton* history = MakeDialogButton(this, QStringLiteral("scmd查單價"), QStringLiteral("查單價"));
    filters->addWidget(MakeDialogLabel(this, QStringLiteral("Label1"), QStringLiteral("銷貨日期:")));
    filters->addWidget(txt日期0);
    filters->addWidget(MakeDialogLabel(this, QStringLiteral("Label2"), QStringLiteral("～")));
    filters->addWidget(txt日期1);
    filters->addSpacing(12);
    filters->addWidget(MakeDialogLabel(this, QStringLiteral("Label3"), QStringLiteral("客戶代號:")));
    filters->addWidget(txt客戶代號);
    filters->addWidget(customer);
    filters->addWidget(lbl客戶簡稱);
    filters->addWidget(list);
    filters->addStretch(1);
    body->addLayout(filters);
    auto* second = new QHBoxLayout;
    opt批價0 = new QRadioButton(QStringLiteral("未批價"), this);
    opt批價0->setObjectName(QStringLiteral("opt批價(0)"));
    opt批價1 = new QRadioButton(QStringLiteral("已批價"), this);
    opt批價1->setObjectName(QStringLiteral("opt批價(1)"));
    opt批價0->setChecked(true);
    for (QRadioButton* o : {opt批價0, opt批價1}) {
        o->setEnabled(false);   // changed through 選項 only
        second->addWidget(o);
    }
    second->addSpacing(12);
    second->addWidget(MakeDialogLabel(this, QStringLiteral("Label4"), QStringLiteral("請款年月:")));
    lbl請款年月 = MakeDialogLabel(this, QStringLiteral("lbl請款年月"), {});
    second->addWidget(lbl請款年月);
    second->addStretch(1);
    second->addWidget(history);
    body->addLayout(second);
    fml明細 = new SheetGrid(BatchPricingHeadings(), 1, this);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    FmlSetupSheetRows(400, *fml明細);
    // The user can type only in the price and subtotal columns. The confirm and changed marks are
    // locked too and are set by code: through cellClicked, endEdit and ConfirmAllBatchLines.
    for (int col = 1; col <= fml明細->cols(); ++col)
        if (col != kBatchPrice && col != kBatchSubtotal) fml明細->setColLocked(col, true);
    fml明細->setColKeyFilter(kBatchPrice, 3);
    fml明細->setColKeyFilter(kBatchSubtotal, 3);
    fml明細->setColWidthChars(kBatchSalesNo, 11);
    fml明細->setColWidthChars(kBatchProduct, 14);
    fml明細->setColWidthChars(kBatchName, 12);
    for (auto [col, chars] : {std::pair{kBatchReams, 7}, {kBatchBasis, 6}, {kBatchLength, 5}, {kBatchWidth, 5},
                              {kBatchUnit, 5}, {kBatchPrice, 9}, {kBatchSubtotal, 10}, {kBatchConfirm, 5},
                              {kBatchChanged, 6}, {kBatchCustomer, 9}, {kBatchLine, 4}})
        fml明細->setColWidthChars(col, chars);
    for (QLineEdit* e : {txt日期0, txt日期1}) e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
    body->addWidget(fml明細, 1);
    root->addLayout(body, 1);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->addWidget(MakeDialogLabel(status, QStringLiteral("Panel1"), QStringLiteral("總筆數")));
    m_countPanel = MakeDialogLabel(status, QStringLiteral("Panel2"), QStringLiteral("0"));
    status->addWidget(m_countPanel);
    root->addWidget(status);

    // A name on the label means that the code beside it was found. Any change of the code removes
    // the name, and the listing relies on this to recognise a code that was typed but never looked
    // up.
    connect(txt客戶代號, &QLineEdit::textChanged, lbl客戶簡稱, &QLabel::clear);
    connect(txt客戶代號, &QLineEdit::returnPressed, this, [this] { findCustomer(); });
    connect(customer, &QPushButton::clicked, this, [this] { pickCustomer(); });
    connect(list, &QPushButton::clicked, this, [this] { ListBatchPricingLines(); });
    connect(history, &QPushButton::clicked, this, [this] { showPriceHistory(); });
    connect(fml明細, &SheetGrid::sheetEndEdit, this,
            [this](int row, int col, QString& text, bool& cancel) { endEdit(row, col, text, cancel); });
    connect(fml明細, &SheetGrid::sheetClick, this, [this](int row, int col) { cellClicked(row, col); });
    connect(fml明細, &SheetGrid::sheetSelChange, this, [this](int row, int) { showBillingMonth(row); });
    // A key set to 0 counts as used up, as the test at the start of the key press handler below
    // shows; F2 and Delete are therefore taken away from the grid.
    connect(fml明細, &SheetGrid::sheetKeyDown, this, [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2 || key == Qt::Key_Delete) key = 0;
    });
    // Refuses typing below an empty row. This keeps the filled rows together from row 1, which
    // matters because the save reads rows 1 to m_count as one block.
    connect(fml明細, &SheetGrid::sheetKeyPress, this, [this](int& key) {
        if (key == 0) return;
        if (!FmlPrevRowHasData(*fml明細)) {
            key = 0;
            msg::warning(Utf8("前一列資料尚未輸入!"), msg::kWarning, this);
        }
    });
    new DialogKeys(this, DialogKeys::escapeIgnored());
    resize(980, 560);
    CenterForm(this);
}

// The radio buttons are the only store of the choice; the listing, the save and the option dialog
// all ask here.
bool frm銷貨批價作業::pricedChoice() const { return opt批價1->isChecked(); }

// Runs a tool with the whole toolbar disabled, so a second click cannot start another tool while
// the first shows a dialog. The action may close the window, as 離開 does, so the guard is asked
// whether the window still stands before a member is touched again.
void frm銷貨批價作業::runTool(const std::function<void()>& action)
{
    m_toolbar->setEnabled(false);
    const CallerGuard self(this);
    action();
    if (self.standing()) m_toolbar->setEnabled(true);
}

// Sets the row limit and the shown figure together, which is right only after a completed listing.
// Elsewhere m_count changes alone and the panel stays as it was.
void frm銷貨批價作業::setCount(int count)
{
    m_count = count;
    m_countPanel->setText(QString::number(count));
}

// Clears the grid before the checks and the read. A wrong date or a failed read therefore leaves
// an empty grid with m_count at 0, and no rows of the previous listing can be saved under the new
// conditions.
void frm銷貨批價作業::ListBatchPricingLines()
{
    // The count panel keeps the last listing's count until this one has read its lines.
    m_count = 0;
    FmlClearSheet(*fml明細);
    // The fields are padded before the check and the read, so both work on the text that the user
    // sees.
    for (QLineEdit* e : {txt日期0, txt日期1}) ZeroPadControl(e, 7);
    // No name means that the code was not confirmed by findCustomer or pickCustomer, so it is
    // dropped and the listing runs with an empty customer code.
    if (lbl客戶簡稱->text().isEmpty()) txt客戶代號->clear();
    for (QLineEdit* e : {txt日期0, txt日期1})
        if (CheckRocDate(e->text().trimmed()) == 9) {
            msg::show(Utf8("「銷貨日期」日期輸入錯誤!"), msg::kError, msg::Icon::Warning, msg::Buttons::Ok,
                      msg::Answer::Ok, this);
            e->setFocus();
            return;
        }
    std::vector<QStringList> lines;
    try {
        BusyPointer busy;
        lines = ::ReadBatchPricingLines(db::conn(), {txt日期0->text().trimmed(), txt日期1->text().trimmed(),
                                                     txt客戶代號->text().trimmed(), pricedChoice(), TodayRocDate()});
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得批價資料錯誤"), e, this);
        return;
    }
    // Keeps at least one row even when nothing was found, since row 1 is read below for the
    // billing month: 0 lines give 1 row, 37 lines give 37.
    fml明細->setRows(std::max<int>(1, int(lines.size())));
    // The lines go to the grid in one write from row 1, column 1, so the values of each line must
    // stand in the order of the grid columns.
    SheetArray block;
    for (const QStringList& l : lines) block.push_back(std::vector<QString>(l.begin(), l.end()));
    if (!block.empty()) fml明細->writeRange(1, 1, block);
    setCount(int(lines.size()));
    showBillingMonth(1);
}

// Marks the rows on the grid only; nothing is stored until the save. Rows that were already
// confirmed are flagged as changed as well, and blank rows after m_count are left alone.
void frm銷貨批價作業::ConfirmAllBatchLines()
{
    for (int r = 1; r <= m_count; ++r) {
        fml明細->setTextRC(r, kBatchConfirm, Utf8("Y"));
        fml明細->setTextRC(r, kBatchChanged, Utf8("Y"));
    }
}

void frm銷貨批價作業::SaveBatchPricing()
{
    // Closes a cell still being edited before the rows are read. Its end-edit handler rounds the
    // value, recalculates the subtotal, sets the changed mark and can raise m_count, so the order
    // matters.
    fml明細->endEdit();
    std::vector<QStringList> rows;
    for (const auto& r : fml明細->readRange(1, 1, m_count, fml明細->cols())) {
        QStringList l;
        for (const QString& cell : r) l << cell;
        rows.push_back(l);
    }
    // With m_count at 0 the range above runs from row 1 to row 0; whatever it returned is thrown
    // away and the save gets an empty list.
    if (m_count == 0) rows.clear();
    // The leading :: below picks the free function; without it the name would mean this method. On
    // an error the grid and m_count stay untouched, so the typed prices are still there for
    // another try.
    try {
        BusyPointer busy;
        ::SaveBatchPricing(db::conn(), rows, pricedChoice(), TodayRocDate());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("儲存錯誤"), e, this);
        return;
    }
    msg::info(Utf8("資料儲存完畢!"), Utf8("資料儲存"), this);
    // The count panel keeps the last listing's count until the next listing.
    m_count = 0;
    FmlClearSheet(*fml明細);
    fml明細->setRows(50);
}

// Tries the typed code as an exact match and opens the customer lookup, started with the same
// text, if there is none. A database error is reported and then takes the same path. Leaving the
// lookup without a choice keeps both fields as they are.
void frm銷貨批價作業::findCustomer()
{
    const QString text = txt客戶代號->text().trimmed();
    std::optional<std::pair<QString, QString>> found;
    try {
        found = FindCustomerExactly(db::conn(), text);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依客戶代號取得客戶資料錯誤"), e, this);
    }
    if (!found) {
        if (const auto r = RunLookup(QStringLiteral("frm客戶輔助視窗"), text, this)) found = std::pair{r->code(), r->name()};
    }
    if (!found) return;
    // The code must be set before the name, because changing the code clears the name label.
    txt客戶代號->setText(found->first);
    lbl客戶簡稱->setText(found->second);
}

void frm銷貨批價作業::pickCustomer()
{
    const auto r = RunLookup(QStringLiteral("frm客戶輔助視窗"), QString(), this);
    if (!r) return;
    txt客戶代號->setText(r->code());
    lbl客戶簡稱->setText(r->name());
}

void frm銷貨批價作業::chooseOption()
{
    ModalChild dialog = ChildForm<frm銷貨批價作業_選>(
        createForm(QStringLiteral("frm銷貨批價作業_選"), OpenRequest{.arg = pricedChoice() ? QStringLiteral("1") : QStringLiteral("0")}), this);
    if (!dialog.get()) return;
    dialog.exec();
    // The dialog may have been destroyed while it ran, so it is checked before its answer is read.
    // No answer means that it was left without a choice; false stands for 未批價 and true for 已批價, so
    // a plain "no" must not be taken for a missing answer.
    if (!dialog.standing() || !dialog->answer()) return;
    (*dialog->answer() ? opt批價1 : opt批價0)->setChecked(true);
    // Lists again at once, because the save passes the current choice along with the rows: the
    // lines on the grid must belong to the choice that the buttons show.
    ListBatchPricingLines();
}

void frm銷貨批價作業::showPriceHistory()
{
    // Works on the active row. The request's general fields carry the values: key the product,
    // mode the customer and arg the name, so the form that is opened has to read them in the same
    // way.
    const int row = fml明細->activeRow();
    ShowNamedFormModal(QStringLiteral("frm單價輔助視窗_銷貨"), this,
                       OpenRequest{.key = fml明細->textRC(row, kBatchProduct).trimmed(),
                                   .mode = fml明細->textRC(row, kBatchCustomer).trimmed(),
                                   .arg = fml明細->textRC(row, kBatchName).trimmed()});
}

void frm銷貨批價作業::showBillingMonth(int row)
{
    // Cleared first, so that a row without a sales number or a failed read does not leave the
    // month of the row selected before.
    lbl請款年月->clear();
    const QString number = fml明細->textRC(row, kBatchSalesNo).trimmed();
    if (number.isEmpty()) return;
    try {
        lbl請款年月->setText(SaleBillingMonth(db::conn(), number));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依銷貨單號取得銷貨資料錯誤"), e, this);
    }
}

// Finishes an edit by changing `text`, the value the cell receives. A price is rounded to 3
// decimals first, and the subtotal is then worked out from that rounded price and the row's reams.
// A typed subtotal is rounded to 2 decimals and stands as entered; the price is not derived back
// from it.
void frm銷貨批價作業::endEdit(int row, int col, QString& text, bool&)
{
    if (col == kBatchPrice) {
        text = normalisedAmount(text, 3, this);
        fml明細->setTextRC(row, kBatchSubtotal, NumberToText(LineAmount(db::jetVal(text), fml明細->numberRC(row, kBatchReams))));
    } else if (col == kBatchSubtotal) {
        text = normalisedAmount(text, 2, this);
    }
    // Extends the range that the save reads when a row after the listed ones is edited: after a
    // save m_count is 0, and an edit in row 1 makes it 1. The count panel does not follow.
    if (row > m_count) m_count = row;
    fml明細->setTextRC(row, kBatchChanged, Utf8("Y"));
}

// A click on the confirm column switches the mark. Anything other than "Y", a blank included,
// becomes "Y". The row is flagged as changed on each click, even when a second click restores the
// old mark. Rows below 1 are ignored, as the data starts at row 1.
void frm銷貨批價作業::cellClicked(int row, int col)
{
    if (col != kBatchConfirm || row < 1) return;
    fml明細->setTextRC(row, kBatchConfirm, fml明細->textRC(row, kBatchConfirm) == Utf8("Y") ? Utf8("N") : Utf8("Y"));
    fml明細->setTextRC(row, kBatchChanged, Utf8("Y"));
}
