/*
 * Enters, searches and prints complaint records on top of RecordForm, which drives the modes and
 * calls the overrides here. Codes for staff, customer and vendor are paired with name labels, and
 * the complaint site with an address; changing the first of a pair empties the second, so code
 * that fills both must set them in that order. Enter resolves typed text, while the small buttons
 * open a lookup directly. Saving drops codes without a name, checks the collected record, writes
 * it and reopens it under its number. The query page turns the chosen option into SQL with bound
 * values.
 */
#include "analysis/frm客訴作業系統.h"
#include "common/EditableCombo.h"
#include "analysis/Complaints.h"
#include "analysis/rpt客訴明細表.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SpacedCaption.h"
#include "common/TextProcs.h"
#include "common/core/Numbering.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "db/Table.h"
#include <QApplication>
#include <QButtonGroup>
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
#include <QVBoxLayout>

namespace {

// These names serve three times: as captions, in the object names of the boxes and as the stem of
// the columns. Boxes count from 0 and columns from 1, so txt客訴情形(0) belongs to 客訴情形1.
const char* const kComplaintLines[] = {"客訴情形", "我方判斷", "處理方式"};

// Query options: caption, label of the search text, its limit, the column the option is built on.
struct ComplaintQueryOption {
    const char* caption;
    const char* label;
    int limit;
    const char* column;
};
// The position in this table is the option index. ApplyQueryOption and BuildQuerySql test fixed
// numbers, such as 4 for 送貨單號, so a row moved or inserted here needs the same change there.
const ComplaintQueryOption kComplaintQuery[] = {
    {"流水單號", "流水單號:", 10, "單號"},           {"鍵機人員", "鍵機人員:", 10, "鍵機人員代號"},
    {"客       戶", "客        戶:", 20, "客戶代號"}, {"紙       廠", "紙        廠:", 20, "廠商代號"},
    {"送貨單號", "送貨單號:", 10, "送貨單號"},       {"分       類", "分        類:", 20, "分類"},
};

QLabel* complaintNameLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(90);
    return l;
}

QPushButton* complaintLookupButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(QStringLiteral("…"), parent);
    b->setObjectName(QString::fromUtf8(name));
    // Without focus of its own the button stays out of the tab order, and a click leaves the
    // cursor where it was until Pick moves it on.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    return b;
}

// A code box that also takes a name or index code to resolve: its limit counts characters, since
// only a code found in the master is kept. A longer stored code is shown and saved back whole.
void complaintCodeBox(QLineEdit* box, int maxLength)
{
    HoldTypingOnly(*box, maxLength);
    InstallUpperCase(box);
}

} // namespace

frm客訴作業系統::frm客訴作業系統(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm客訴作業系統"));
    setCancelEnablesView(true);
    setFailedStepSaysEnd(true);
    setWindowTitle(QStringLiteral("客訴作業系統"));

    QWidget* page = recordPage();
    auto* pageLayout = new QVBoxLayout(page);
    auto* fields = new QWidget(page);
    fields->setObjectName(QStringLiteral("fields"));
    fields->setMaximumWidth(980);
    pageLayout->addWidget(fields);
    pageLayout->addStretch(1);
    auto* grid = new QGridLayout(fields);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 1);
    auto box = [&](const char* column) {
        auto* e = new QLineEdit(fields);
        e->setObjectName(QStringLiteral("txt") + QString::fromUtf8(column));
        return e;
    };
    auto caption = [&](const char* text) { return new SpacedCaption(QString::fromUtf8(text), fields); };
    auto pair = [&](QLineEdit* code, QPushButton* button, QLabel* name) {
        auto* row = new QHBoxLayout;
        row->addWidget(code, 1);
        row->addWidget(button);
        if (name) row->addWidget(name, 2);
        return row;
    };

    // Made in tab order.
    txt單號 = box("單號");
    txt鍵機人員代號 = box("鍵機人員代號");
    auto* scmd鍵機人員代號 = complaintLookupButton(fields, "scmd鍵機人員代號");
    lbl鍵機人員 = complaintNameLabel(fields, "lbl鍵機人員");
    txt日期 = box("日期");
    QLineEdit* txt送貨單號 = box("送貨單號");
    txt客戶代號 = box("客戶代號");
    auto* scmd客戶代號 = complaintLookupButton(fields, "scmd客戶代號");
    lbl客戶簡稱 = complaintNameLabel(fields, "lbl客戶簡稱");
    cbo分類 = new QComboBox(fields);
    cbo分類->setObjectName(QStringLiteral("cbo分類"));
    MakeComboEditable(cbo分類);
    // A category typed by hand is used for this complaint but is not added to the list.
    cbo分類->setInsertPolicy(QComboBox::NoInsert);
    // Keeps its list (filled once per opening) and its text when the page is cleared.
    SetControlTag(cbo分類, kTagKeep);
    QLineEdit* txt批號 = box("批號");
    txt廠商代號 = box("廠商代號");
    auto* scmd廠商代號 = complaintLookupButton(fields, "scmd廠商代號");
    lbl廠商簡稱 = complaintNameLabel(fields, "lbl廠商簡稱");
    txt客訴客戶 = box("客訴客戶");
    auto* scmd客訴客戶 = complaintLookupButton(fields, "scmd客訴客戶");
    txt客訴地址 = box("客訴地址");

    grid->addWidget(caption("流水單號:"), 0, 0);
    grid->addWidget(txt單號, 0, 1);
    grid->addWidget(caption("鍵機人員:"), 0, 2);
    grid->addLayout(pair(txt鍵機人員代號, scmd鍵機人員代號, lbl鍵機人員), 0, 3);
    grid->addWidget(caption("日        期:"), 0, 4);
    grid->addWidget(txt日期, 0, 5);
    grid->addWidget(caption("送貨單號:"), 1, 0);
    grid->addWidget(txt送貨單號, 1, 1);
    grid->addWidget(caption("客        戶:"), 1, 2);
    grid->addLayout(pair(txt客戶代號, scmd客戶代號, lbl客戶簡稱), 1, 3);
    grid->addWidget(caption("分　　類:"), 1, 4);
    grid->addWidget(cbo分類, 1, 5);
    grid->addWidget(caption("批　　號:"), 2, 0);
    grid->addWidget(txt批號, 2, 1);
    grid->addWidget(caption("紙        廠:"), 2, 2);
    grid->addLayout(pair(txt廠商代號, scmd廠商代號, lbl廠商簡稱), 2, 3);
    grid->addWidget(caption("客訴地址:"), 3, 0);
    grid->addLayout(pair(txt客訴客戶, scmd客訴客戶, nullptr), 3, 1);
    grid->addWidget(txt客訴地址, 3, 2, 1, 4);
    // Three groups of three lines take rows 4 to 12, which leaves row 13 for the amounts below.
    int row = 4;
    // The site's address and the description lines take the cursor where it lands, so that what is
    // typed adds to what they say.
    QList<QLineEdit*> written{txt客訴地址};
    for (const char* array : kComplaintLines) {
        // The temporary bytes live until the end of this statement, long enough for caption to
        // copy them into a QString.
        grid->addWidget(caption((QString::fromUtf8(array) + QStringLiteral(":")).toUtf8().constData()), row, 0);
        for (int i = 0; i < 3; ++i) {
            auto* e = new QLineEdit(fields);
            // line() finds the box by exactly this name and its callers use the result without a
            // null test, so the two patterns must stay the same.
            e->setObjectName(QStringLiteral("%1(%2)").arg(QStringLiteral("txt") + QString::fromUtf8(array)).arg(i));
            InstallCharacterLimit(*e, 100);
            grid->addWidget(e, row++, 1, 1, 5);
            written << e;
        }
    }
    setCaretKeepingFields(written);
    auto* money = new QHBoxLayout;
    QLineEdit* txt上游賠錢 = box("上游賠錢");
    txt上游理賠日期 = box("上游理賠日期");
    QLineEdit* txt下游賠錢 = box("下游賠錢");
    txt下游理賠日期 = box("下游理賠日期");
    money->addWidget(caption("上游賠錢:"));
    money->addWidget(txt上游賠錢);
    money->addWidget(caption("理賠日期:"));
    money->addWidget(txt上游理賠日期);
    money->addSpacing(24);
    money->addWidget(caption("下游賠錢:"));
    money->addWidget(txt下游賠錢);
    money->addWidget(caption("理賠日期:"));
    money->addWidget(txt下游理賠日期);
    money->addStretch(1);
    grid->addLayout(money, row, 0, 1, 6);

    setTable(QStringLiteral("客訴資料"));
    setKeyName(QStringLiteral("流水單號"));
    setOpenFailureText(QStringLiteral("依單號顯示資料發生錯誤!"));
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    setKeyFieldLookInAddMode(true);
    setReader(ReadComplaint);
    setFocusField(txt鍵機人員代號);

    complaintCodeBox(txt鍵機人員代號, 5);
    complaintCodeBox(txt客戶代號, 10);
    complaintCodeBox(txt廠商代號, 10);
    InstallUpperCase(txt送貨單號);
    InstallUpperCase(txt客訴客戶);
    for (QLineEdit* date : {txt日期, txt上游理賠日期, txt下游理賠日期}) InstallDateField(date);
    for (QLineEdit* amount : {txt上游賠錢, txt下游賠錢}) {
        HoldTypingOnly(*amount, 10);   // a longer stored amount is shown and saved back whole
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        InstallKeyFilter(amount, 3);
    }
    // A code changed by hand has no name until it is resolved again; a site changed by hand, no address.
    connect(txt鍵機人員代號, &QLineEdit::textChanged, this, [this] { lbl鍵機人員->clear(); });
    // The signal also fires when code calls setText with a different text, not only on typing.
    // That is why a name written before its code would be lost.
    connect(txt客戶代號, &QLineEdit::textChanged, this, [this] { lbl客戶簡稱->clear(); });
    connect(txt廠商代號, &QLineEdit::textChanged, this, [this] { lbl廠商簡稱->clear(); });
    connect(txt客訴客戶, &QLineEdit::textChanged, this, [this] { txt客訴地址->clear(); });
    connect(scmd鍵機人員代號, &QPushButton::clicked, this, [this] { Pick(Party::Staff); });
    connect(scmd客戶代號, &QPushButton::clicked, this, [this] { Pick(Party::Customer); });
    connect(scmd廠商代號, &QPushButton::clicked, this, [this] { Pick(Party::Vendor); });
    connect(scmd客訴客戶, &QPushButton::clicked, this, [this] { Pick(Party::Site); });

    // The query page: six conditions, five of them within a date range.
    setQueryFrameName(QStringLiteral("span查詢條件"));
    // Options are added in table order, so that the index handed back later points to the same row
    // of kComplaintQuery.
    for (const ComplaintQueryOption& o : kComplaintQuery)
        addQueryOption(QString::fromUtf8(o.caption), o.column, o.limit);
    setPrintRangeLength(9);
    resize(860, 600);
}

void frm客訴作業系統::BuildQueryPageControls()
{
    InstallUpperCase(queryText());
    const QueryBoxes* dates = addQueryBoxes(2, 3, {.maxLength = 7, .captions = {QStringLiteral("起始日期:"), QStringLiteral("結束日期:")},
                                                   .rowName = QStringLiteral("row查詢日期")});
    // The whole row is kept, so that ApplyQueryOption can hide captions and boxes together.
    m_dateRow = dates->row();
    // 2 and 3 are the numbers passed to addQueryBoxes above, not positions in the row.
    txt查詢起始 = dates->box(2);
    txt查詢結束 = dates->box(3);
    for (QLineEdit* d : {txt查詢起始, txt查詢結束}) InstallDateField(d);
}

void frm客訴作業系統::BuildPrintPageControls()
{
    // The current complaint or a range of numbers, one layout.
    ReportDialog* rd = reportDialog();
    rd->optionButton(ReportDialog::All)->hide();
    // With the choice for all records hidden, the dialog must start on one that can be seen.
    rd->chooseOption(ReportDialog::Single);
    auto* choiceTitle = new QLabel(QStringLiteral("選擇報表"), rd);
    choiceTitle->setObjectName(QStringLiteral("Label23"));
    auto* choiceBox = new QGroupBox(rd);
    choiceBox->setObjectName(QStringLiteral("frame選擇報表"));
    auto* choiceLayout = new QHBoxLayout(choiceBox);
    auto* only = new QRadioButton(QStringLiteral("客訴明細表"), choiceBox);
    only->setObjectName(QStringLiteral("sopt選擇報表(0)"));
    // In a group of its own, so that a click on it leaves it chosen.
    (new QButtonGroup(choiceBox))->addButton(only, 0);
    only->setChecked(true);
    SetForeColor(only, QColor(Qt::blue));
    choiceLayout->addWidget(only);
    choiceLayout->addStretch(1);
    // The cast is not checked at run time: the dialog's own layout has to be a QVBoxLayout. The
    // positions 2 and 3 below place the title directly above its box and depend on the items
    // already in that layout.
    auto* rdLayout = static_cast<QVBoxLayout*>(rd->layout());
    rdLayout->insertWidget(2, choiceTitle);
    rdLayout->insertWidget(3, choiceBox);
}

// Takes a name from kComplaintLines and an index from 0 to 2; anything else finds no box and
// returns null.
QLineEdit* frm客訴作業系統::line(const char* array, int i) const
{
    return findChild<QLineEdit*>(QStringLiteral("txt%1(%2)").arg(QString::fromUtf8(array)).arg(i));
}

// ---------------------------------------------------------------------------------- modes

void frm客訴作業系統::OnFirstActivation()
{
    // Emptied before the query, so a failed read leaves an empty list in which a category can
    // still be typed.
    cbo分類->clear();
    try {
        BusyPointer busy;
        cbo分類->addItems(ComplaintCategories(db::conn()));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有片語資料錯誤"), e, this);
    }
    // Filling the list selects its first item. Without these two lines a new complaint would start
    // with a category nobody chose.
    cbo分類->setCurrentIndex(-1);
    cbo分類->clearEditText();
}

void frm客訴作業系統::EnterAddMode()
{
    // A new complaint has no number until it is saved.
    setCurrentKey(QString());
    RecordForm::EnterAddMode();
}

void frm客訴作業系統::AddDefaults()
{
    // The name after the code: setting the code empties it.
    txt鍵機人員代號->setText(login().user.code);
    lbl鍵機人員->setText(login().user.name);
    txt日期->setText(TodayRocDate());
    setEnabled(true);
    txt鍵機人員代號->setFocus(Qt::OtherFocusReason);
    // The user logged in is only a proposal: with the text selected, the first key typed replaces
    // it.
    txt鍵機人員代號->selectAll();
}

void frm客訴作業系統::AfterModeChange(RecordMode mode)
{
    // Only these two modes are handled; for other modes the box is left as it was.
    if (mode == RecordMode::Add || mode == RecordMode::Edit) SetLocked(cbo分類, false);
}

// No complaint shown (the last one deleted, a failed display): the category list stays, its
// choice goes.
void frm客訴作業系統::ForgetShownChoices()
{
    cbo分類->setCurrentIndex(-1);
    cbo分類->clearEditText();
}

// Returns 0 when the highest number was found and made the current key, 1 when the table holds no
// complaint and 9 after a database error. In the last two cases the current key is not touched.
int frm客訴作業系統::TakeHighestKey()
{
    try {
        BusyPointer busy;
        bool found = false;
        const QString number = HighestKey(db::conn(), QStringLiteral("客訴資料"), QStringLiteral("單號"), &found);
        if (!found) {
            // The category box is tagged to survive clearing of the page, so its choice has to be
            // removed separately.
            ForgetShownChoices();
            return 1;
        }
        setCurrentKey(number);
        return 0;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有單號錯誤"), e, this);
        return 9;
    }
}

// ------------------------------------------------------------------------------- the record

Record frm客訴作業系統::CollectRecord() const
{
    Record r;
    // The table's columns drive the copy: one without a box of its own is skipped here. The
    // numbered lines and the names, which do not follow that pattern, are added below.
    for (const db::Column& col : table()->columns) {
        const QString column = col.qname();
        if (QWidget* w = field(column)) r.set(column, ControlText(w));
    }
    for (const char* array : kComplaintLines)
        for (int i = 0; i < 3; ++i) r.set(QStringLiteral("%1%2").arg(QString::fromUtf8(array)).arg(i + 1), line(array, i)->text());
    // The names are saved with the complaint as they read at that time, and ShowRecordFields shows
    // these stored texts rather than looking them up again.
    r.set(QStringLiteral("鍵機人員"), lbl鍵機人員->text());
    r.set(QStringLiteral("客戶簡稱"), lbl客戶簡稱->text());
    r.set(QStringLiteral("廠商簡稱"), lbl廠商簡稱->text());
    return r;
}

void frm客訴作業系統::ShowRecordFields(const Record& r)
{
    // The base class goes first, because filling the codes and the site empties the names and the
    // address that are set afterwards.
    RecordForm::ShowRecordFields(r);
    for (const char* array : kComplaintLines)
        for (int i = 0; i < 3; ++i) line(array, i)->setText(r.text(QStringLiteral("%1%2").arg(QString::fromUtf8(array)).arg(i + 1)));
    // The names stored with the complaint, after their codes (setting a code empties its name).
    lbl鍵機人員->setText(r.text(QStringLiteral("鍵機人員")));
    lbl客戶簡稱->setText(r.text(QStringLiteral("客戶簡稱")));
    lbl廠商簡稱->setText(r.text(QStringLiteral("廠商簡稱")));
    // The site's address after the site (setting the site empties it).
    txt客訴地址->setText(r.text(QStringLiteral("客訴地址")));
}

// Own save: the number comes from the write, and a refused field takes the focus.
void frm客訴作業系統::SaveRecord()
{
    // Dates are compared as text in the query, so they need equal length: 990315 would sort after
    // 1130101, while 0990315 sorts before it.
    for (QLineEdit* date : {txt日期, txt上游理賠日期, txt下游理賠日期}) ZeroPadControl(date, 7);
    const std::pair<QLineEdit*, QLabel*> pairs[] = {
        {txt客戶代號, lbl客戶簡稱}, {txt鍵機人員代號, lbl鍵機人員}, {txt廠商代號, lbl廠商簡稱}};
    // An empty label means the code was changed and never resolved, so the code is dropped rather
    // than stored. This has to happen before CollectRecord reads the boxes. A complaint loaded
    // with a code but a blank name loses that code in the same way.
    for (const auto& [code, name] : pairs)
        if (name->text().trimmed().isEmpty()) code->clear();
    Record r = CollectRecord();
    try {
        // Checked before the confirmation, so the user is not asked to confirm a record that is
        // then refused.
        CheckComplaint(r, currentMode() == RecordMode::Edit);
    } catch (const ComplaintFieldError& v) {
        ReportViolation(v);
        return;
    }
    if (!ConfirmUpdate()) return;
    // True only for a new complaint with an empty number box. After a failed save that had already
    // drawn a number, the box is filled and the next attempt counts as one with a given number.
    const bool draws = currentMode() == RecordMode::Add && txt單號->text().trimmed().isEmpty();
    QString number, drawn;
    try {
        BusyPointer busy;
        // An empty key stands for a new complaint; in edit mode it is the key of the complaint
        // being changed. The last argument reports a number drawn even when the write then throws,
        // which the handler below depends on.
        number = WriteComplaint(db::conn(), r, currentMode() == RecordMode::Edit ? currentKey() : QString(), TodayRocDate(), &drawn);
    } catch (const std::exception& e) {
        // No number was obtained although one was needed, so the message names that step. A
        // RuleViolation is left to ReportSaveError, since it concerns the record and not the
        // numbering.
        if (draws && drawn.isEmpty() && !dynamic_cast<const RuleViolation*>(&e)) {
            msg::reportError(QStringLiteral("取得單號流水號錯誤"), e, this);
            return;
        }
        // A number drawn stays in its box: saving again stores it.
        if (!drawn.isEmpty()) txt單號->setText(drawn);
        ReportSaveError(e, duplicateKeyText());
        return;
    }
    txt單號->setText(number);
    ReportSaved();
    // Reopening in edit mode makes a further save change this complaint instead of adding a second
    // one.
    OpenRecordForEdit(number);
}

// ------------------------------------------------------------------------- fields and keys

bool frm客訴作業系統::FormKeyDown(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return RecordForm::FormKeyDown(e);
    // Enter resolves only the box that holds the focus; in other fields nothing is looked up. The
    // base class does not see this key, whichever field it comes from.
    QWidget* focused = QApplication::focusWidget();
    if (focused == txt鍵機人員代號) Resolve(Party::Staff);
    else if (focused == txt客戶代號) Resolve(Party::Customer);
    else if (focused == txt廠商代號) Resolve(Party::Vendor);
    else if (focused == txt客訴客戶) Resolve(Party::Site);
    return false;
}

void frm客訴作業系統::Resolve(Party party)
{
    QLineEdit* box = party == Party::Staff      ? txt鍵機人員代號
                     : party == Party::Customer ? txt客戶代號
                     : party == Party::Vendor   ? txt廠商代號
                                                : txt客訴客戶;
    // Read before anything is written, since the same text serves the exact search and, if that
    // fails, the lookup window.
    const QString key = box->text().trimmed();
    std::optional<LookupChoice> chosen;
    QString lookup, title;
    try {
        BusyPointer busy;
        QStringList row;
        if (party == Party::Staff) {
            // Window name and error title are set before the fetch, because the handler and the
            // lookup after it need them even when the fetch throws.
            lookup = QStringLiteral("frm人員輔助視窗");
            title = QStringLiteral("依人員代號取得人員資料錯誤");
            row = FetchStaffByKey(db::conn(), key);
        } else if (party == Party::Vendor) {
            lookup = QStringLiteral("frm廠商輔助視窗");
            title = QStringLiteral("依廠商代號取得廠商資料錯誤!");
            row = FetchVendorByKey(db::conn(), key);
        } else {
            lookup = QStringLiteral("frm客戶輔助視窗");
            title = QStringLiteral("依客戶代號取得客戶資料錯誤");
            row = FetchCustomerByKey(db::conn(), key);
        }
        // A missing row and a row with a blank first column both count as not found.
        if (!row.value(0).trimmed().isEmpty()) chosen = LookupChoice{row};
    } catch (const std::exception& e) {
        // The method goes on after this message: nothing is chosen yet, so the lookup window opens
        // as it does for an unknown code.
        msg::reportError(title, e, this);
    }
    // Nothing or several matched exactly: the lookup lists what contains the text.
    if (!chosen) chosen = RunLookup(lookup, key, this);
    // Leaving the lookup without a choice yields an empty one, and it is still written to the
    // boxes. Text that could not be resolved therefore does not remain.
    const LookupChoice r = chosen.value_or(LookupChoice{});
    if (party == Party::Site) {
        // The site is kept by name and not by code. The name goes in first, as changing it empties
        // the address.
        txt客訴客戶->setText(r.name());
        txt客訴地址->setText(r.text(9));
        return;
    }
    QLabel* name = party == Party::Staff ? lbl鍵機人員 : party == Party::Customer ? lbl客戶簡稱 : lbl廠商簡稱;
    box->setText(r.code());
    name->setText(r.name());
}

void frm客訴作業系統::Pick(Party party)
{
    // Customer and site share the customer lookup; they differ only in which of its columns are
    // kept.
    const QString lookup = party == Party::Staff    ? QStringLiteral("frm人員輔助視窗")
                           : party == Party::Vendor ? QStringLiteral("frm廠商輔助視窗")
                                                    : QStringLiteral("frm客戶輔助視窗");
    const auto chosen = RunLookup(lookup, QString(), this);
    // Unlike Resolve, a cancelled lookup leaves the present code and name as they are.
    if (!chosen) return;
    const QString code = chosen->code(), name = chosen->name();
    switch (party) {
    case Party::Staff:
        txt鍵機人員代號->setText(code);
        lbl鍵機人員->setText(name);
        // The button never had the focus, so the cursor is sent on explicitly to the field after
        // the pair; the other cases do the same.
        txt日期->setFocus(Qt::OtherFocusReason);
        break;
    case Party::Customer:
        txt客戶代號->setText(code);
        lbl客戶簡稱->setText(name);
        cbo分類->setFocus(Qt::OtherFocusReason);
        break;
    case Party::Vendor:
        txt廠商代號->setText(code);
        lbl廠商簡稱->setText(name);
        line("客訴情形", 0)->setFocus(Qt::OtherFocusReason);
        break;
    case Party::Site:
        txt客訴客戶->setText(name);
        txt客訴地址->setText(chosen->text(9));
        txt客訴地址->setFocus(Qt::OtherFocusReason);
        break;
    }
}

// ---------------------------------------------------------------------------- query page

void frm客訴作業系統::ApplyQueryOption(int index)
{
    RecordForm::ApplyQueryOption(index);
    queryCaption()->setText(QString::fromUtf8(kComplaintQuery[index].label));
    // From the first day of the month 60 days back to the end of this month.
    txt查詢起始->setText(RocDateDaysAgo60().left(5) + QStringLiteral("01"));
    // On 1130520, 60 days back is 1130321, so the range runs from 1130301 to 1130531. Both dates
    // are set again at each change of option, which replaces dates typed by hand.
    txt查詢結束->setText(MonthEndRocDate());
    // The delivery note is searched without a date range.
    m_dateRow->setVisible(index != 4);
}

void frm客訴作業系統::BuildQuerySql()
{
    const int option = queryOption();
    QString where;
    switch (option) {
    case 0: where = QStringLiteral("單號 LIKE ? ESCAPE '!'"); break;
    // Options 1 to 3 search the code and the stored name alike, so their condition holds two
    // placeholders where the others hold one.
    case 1: where = QStringLiteral("(鍵機人員代號 LIKE ? ESCAPE '!' OR 鍵機人員 LIKE ? ESCAPE '!')"); break;
    case 2: where = QStringLiteral("(客戶代號 LIKE ? ESCAPE '!' OR 客戶簡稱 LIKE ? ESCAPE '!')"); break;
    case 3: where = QStringLiteral("(廠商代號 LIKE ? ESCAPE '!' OR 廠商簡稱 LIKE ? ESCAPE '!')"); break;
    case 4: where = QStringLiteral("送貨單號 LIKE ? ESCAPE '!'"); break;
    default: where = QStringLiteral("分類 LIKE ? ESCAPE '!'"); break;
    }
    const QString text = queryCondition().trimmed();
    // The placeholders are filled by position: values from an earlier search must go first, then
    // the text is added before the dates.
    QueryParams.clear();
    // Nothing typed adds no condition: a complaint without the customer, vendor or note is listed too.
    if (text.isEmpty()) {
        where = QStringLiteral("1 = 1");
    } else {
        // Escaping makes typed wildcards count as plain characters: 50% becomes %50!%%, which
        // finds the text 50% anywhere in the column.
        const QString pattern = QStringLiteral("%") + LikeEscaped(text) + QStringLiteral("%");
        QueryParams = {pattern};
        // The second placeholder of the code-or-name conditions needs its own value. Option 2 with
        // dates thus binds four values: the pattern twice, then start and end.
        if (option >= 1 && option <= 3) QueryParams.push_back(pattern);
    }
    if (option != 4) {
        where += QStringLiteral(" AND 日期 >= ? AND 日期 <= ?");
        QueryParams.push_back(txt查詢起始->text().trimmed());
        QueryParams.push_back(txt查詢結束->text().trimmed());
    }
    // Only the fixed conditions are inserted into the statement; what the user typed is bound
    // separately and cannot disturb the %1 substitution.
    setQuerySql(QStringLiteral("SELECT 單號 AS \"流水單號\", 日期, 鍵機人員, 客戶簡稱 AS \"客戶\", 送貨單號, 廠商簡稱 AS \"紙廠\", "
                              "批號, 分類, 上游賠錢, 下游賠錢, 單號 AS \"H單號\" FROM 客訴資料 WHERE %1 ORDER BY 單號 DESC")
                   .arg(where));
    // Columns count from 0 in the order selected above, so 8 and 9 are 上游賠錢 and 下游賠錢.
    QueryRightAligned = {8, 9};
    // One width for each of the eleven selected columns. The last, 0, keeps the second copy of the
    // number out of sight. A change to the SELECT list needs both this list and the one above
    // adjusted.
    QueryColumnWidths = {1100, 800, 1000, 1000, 1100, 1000, 1200, 800, 1000, 1000, 0};
}

// ---------------------------------------------------------------------------- print page

std::unique_ptr<report::Layout> frm客訴作業系統::CreateReport(const PrintRequest& request)
{
    // The print page offers a single layout, so the request is passed on without testing which
    // report was chosen.
    return std::make_unique<rpt客訴明細表>(request);
}
