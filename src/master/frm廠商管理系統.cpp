/*
 * Builds the vendor master window on top of PartyForm and supplies what is particular to vendors:
 * the record page, the query, the roster reports and an own save. One table of boxes drives
 * creation, lookup by name and tab order. Every save, copies included, runs through SaveVendor,
 * which checks, asks, writes and then reopens the record where its code may have changed. The memo
 * is shown here but stored by its own window, and m_closeAsked keeps the leave question from being
 * put twice.
 */
#include "master/frm廠商管理系統.h"
#include "common/PlainTextBox.h"
#include "common/EditableCombo.h"
#include "common/NamedForms.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "master/Vendors.h"
#include "master/rpt廠商名冊資料表.h"
#include "master/rpt廠商名冊資料表_簡表.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A text box of the vendor's record page, in the order Tab and Enter move through them.
struct VendorBox {
    // Also the name of the box: "txt" plus this column, which is how txt() finds it again.
    const char* column;
    // Greatest length in characters, given to setMaxLength.
    int limit;
    // Passed to InstallKeyFilter; 0 installs no filter. 建檔日期 gets the date field instead, so its 1
    // is not used.
    int keyMode;
    bool right;
};

// The order of the rows matters, since the constructor chains the tab order from it. A new row
// also needs a place in the grid.
const VendorBox kVendorBoxes[] = {
    {"廠商代號", 10, 0, false}, {"廠商簡稱", 15, 0, false},   {"建檔日期", 7, 1, false},    {"廠商全銜", 36, 0, false},
    {"發票稅率", 4, 3, true},   {"負責人", 20, 0, false},     {"聯絡人", 20, 0, false},     {"統一編號", 14, 0, false},
    {"電話1", 19, 0, false},    {"電話2", 19, 0, false},      {"付款天數", 4, 1, true},     {"傳真號碼", 19, 0, false},
    {"行動電話", 19, 0, false}, {"通訊地址", 100, 0, false},  {"送貨地址1", 100, 0, false}, {"送貨地址2", 100, 0, false},
    {"送貨地址3", 100, 0, false}, {"EMAIL", 100, 0, false},   {"索引簡碼", 6, 0, false},
};

// Bar key and the window it opens. The keys must equal those given to buildSubRecordBar; 複製 is
// left out because SubRecordClicked handles it first.
const std::pair<const char*, const char*> kVendorChildren[] = {
    {"送貨地點", "frm廠商送貨地點"}, {"明細", "frm廠商明細"}, {"MEMO", "frm廠商MEMO"}, {"折扣", "frm廠商紙類折扣"},
};

} // namespace

frm廠商管理系統::frm廠商管理系統(QWidget* parent) : PartyForm(parent)
{
    setObjectName(QStringLiteral("frm廠商管理系統"));
    setViewTakesBlankKey(true);
    setWindowTitle(QStringLiteral("廠商管理系統"));

    QWidget* page = recordPage();
    auto* pageLayout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    pageLayout->addLayout(left, 1);
    auto* fields = new QWidget(page);
    fields->setObjectName(QStringLiteral("fields"));
    auto* g = new QGridLayout(fields);
    g->setContentsMargins(0, 0, 0, 0);
    left->addWidget(fields);

    for (const VendorBox& b : kVendorBoxes) {
        // The boxes must exist before the grid is filled, because the layout code below fetches
        // them through txt().
        auto* e = new QLineEdit(page);
        e->setObjectName(QStringLiteral("txt") + QString::fromUtf8(b.column));
        e->setMaxLength(b.limit);
        if (b.right) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (QString::fromUtf8(b.column) == QStringLiteral("建檔日期")) InstallDateField(e, 0);
        else if (b.keyMode) InstallKeyFilter(e, b.keyMode);
    }
    auto combo = [&](const char* name) {
        auto* box = new QComboBox(page);
        box->setObjectName(QString::fromUtf8(name));
        MakeComboEditable(box);
        // A typed value stays in the edit field and is not added to the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        return box;
    };
    cbo品質等級 = combo("cbo品質等級");
    cbo廠商性質 = combo("cbo廠商性質");
    // Never shown: it only holds the memo text of the record on display, which the user edits in
    // frm廠商MEMO.
    auto* hidden = new QWidget(page);
    hidden->setObjectName(QStringLiteral("pic隱藏欄位"));
    auto* hl = new QVBoxLayout(hidden);
    txt備註 = new PlainTextBox(hidden);
    txt備註->setObjectName(QStringLiteral("txt備註"));
    hl->addWidget(txt備註);
    hidden->hide();

    // A pair is a caption and its field, so pair 2 lands in grid columns 4 and 5. The span counts
    // grid columns from the field on: span 3 in pair 0 covers columns 1 to 3, span 5 runs to the
    // right edge.
    auto place = [&](int row, int pair, const QString& caption, QWidget* w, int span = 1) {
        g->addWidget(new QLabel(caption, page), row, pair * 2);
        g->addWidget(w, row, pair * 2 + 1, 1, span);
    };
    place(0, 0, QStringLiteral("廠商代號:"), txt("廠商代號"));
    place(0, 1, QStringLiteral("廠商簡稱:"), txt("廠商簡稱"));
    place(0, 2, QStringLiteral("建檔日期:"), txt("建檔日期"));
    place(1, 0, QStringLiteral("廠商全銜:"), txt("廠商全銜"), 3);
    place(1, 2, QStringLiteral("發票稅率:"), withSuffix(page, txt("發票稅率"), QStringLiteral("%")));
    place(2, 0, QStringLiteral("負  責  人:"), txt("負責人"));
    place(2, 1, QStringLiteral("聯  絡  人:"), txt("聯絡人"));
    place(2, 2, QStringLiteral("統一編號:"), txt("統一編號"));
    place(3, 0, QStringLiteral("電話 (一):"), txt("電話1"));
    place(3, 1, QStringLiteral("電話 (二):"), txt("電話2"));
    place(3, 2, QStringLiteral("付款天數:"), withSuffix(page, txt("付款天數"), QStringLiteral("天")));
    place(4, 0, QStringLiteral("傳真號碼:"), txt("傳真號碼"));
    place(4, 1, QStringLiteral("行動電話:"), txt("行動電話"));
    place(5, 0, QStringLiteral("通訊地址:"), txt("通訊地址"), 5);
    place(6, 0, QStringLiteral("送貨地址:"), txt("送貨地址1"), 5);
    g->addWidget(txt("送貨地址2"), 7, 1, 1, 5);
    g->addWidget(txt("送貨地址3"), 8, 1, 1, 5);
    place(9, 0, QStringLiteral("E-MAIL  :"), txt("EMAIL"), 5);
    place(10, 0, QStringLiteral("索引簡碼:"), txt("索引簡碼"));
    place(10, 1, QStringLiteral("品質等級:"), cbo品質等級);
    place(10, 2, QStringLiteral("廠商性質:"), cbo廠商性質);
    // Only the field columns grow with the window; the captions keep their width.
    for (int col : {1, 3, 5}) g->setColumnStretch(col, 1);

    left->addWidget(buildSubRecordBar({{QStringLiteral("送貨地點"), {}},
                                       {QStringLiteral("明細"), {}},
                                       {QStringLiteral("複製"), {}},
                                       {QStringLiteral("MEMO"), QStringLiteral("特別注意")},
                                       {QStringLiteral("折扣"), {}}},
                                      {{QStringLiteral("MEMO"), QStringLiteral("lneMEMO")}}));
    left->addStretch();
    left->addWidget(hidden);
    auto* right = new QVBoxLayout;
    right->addWidget(buildQuickFind(QStringLiteral("廠商:"), 20, QStringLiteral("電話:"), 19, 2));
    right->addStretch();
    pageLayout->addLayout(right);

    setTable(QStringLiteral("廠商資料"));
    setKeyName(QStringLiteral("廠商代號"));
    setKeyProposal(ProposeVendorCode, QStringLiteral("取得廠商代號流水號錯誤"));
    setReader(ReadVendor);
    setRemover(RemoveVendor);
    addPriceKey(QStringLiteral("frm廠商牌價"));
    // Links each box to the one before it; the two combos, which are not in the table, follow
    // after the last box.
    QWidget* previous = nullptr;
    for (const VendorBox& b : kVendorBoxes) {
        QWidget* w = txt(b.column);
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
    setTabOrder(previous, cbo品質等級);
    setTabOrder(cbo品質等級, cbo廠商性質);

    // The exit key closes at once; Esc and the close box ask first (closeEvent).
    QAction* exit = toolButton(QStringLiteral("exit"))->defaultAction();
    // The handler already connected to this window has to go first, or a click would run both it
    // and the one below.
    disconnect(exit, &QAction::triggered, this, nullptr);
    connect(exit, &QAction::triggered, this, [this] {
        // While an operation is running the exit key is ignored.
        if (OperationGuard::isActive(this)) return;
        // Set before close(), since closeEvent runs inside that call and reads it.
        m_closeAsked = true;
        close();
    });

    setQueryFrameName(QStringLiteral("span查詢條件"));
    // The position of each option is its index elsewhere: EnterQueryMode picks 1, ApplyQueryOption
    // tests for 6, and BuildQuerySql maps 0 to 6 to columns. A new or moved option must be
    // followed up in all three.
    addQueryOption(QStringLiteral("廠商代號"), "廠商代號", 10);
    addQueryOption(QStringLiteral("廠商簡稱"), "廠商簡稱", 20);
    addQueryOption(QStringLiteral("聯絡電話"), "電話1", 19);
    addQueryOption(QStringLiteral("統一編號"), "統一編號", 14);
    addQueryOption(QStringLiteral("通訊地址"), "通訊地址", 30);
    addQueryListOption(QStringLiteral("廠商性質"), "廠商性質");
    addQueryOption(QStringLiteral("索引簡碼"), "索引簡碼", 6);
    resize(900, 600);
}

void frm廠商管理系統::BuildQueryPageControls()
{
    // The condition is searched regardless of case and kept as typed.
    queryList()->setObjectName(QStringLiteral("cbo廠商種類"));
    focusConditionOnOpen();
}

void frm廠商管理系統::BuildPrintPageControls()
{
    PartyForm::BuildPrintPageControls();
    reportDialog()->setRangeUpperCase(false);   // the range keeps its letters as typed, as the condition does
}

// The column must be one of kVendorBoxes: any other name yields null, and callers use the result
// unchecked. The search covers nested children, so it works after the layouts have given the boxes
// new parents.
QLineEdit* frm廠商管理系統::txt(const char* column) const
{
    return findChild<QLineEdit*>(QStringLiteral("txt") + QString::fromUtf8(column));
}

// ---------------------------------------------------------------------------- modes and display

void frm廠商管理系統::AddDefaults()
{
    // No code is proposed: a new vendor saved without one takes the next code then.
    txt("發票稅率")->setText(QStringLiteral("5"));
    txt("付款天數")->setText(QStringLiteral("90"));
    txt("建檔日期")->setText(TodayRocDate());
    setEnabled(true);
    keyBox()->setFocus(Qt::OtherFocusReason);
}

int frm廠商管理系統::ShowRecord(const QString& key)
{
    // Clears the previous vendor's marks before the read; ShowRecordFields turns lneMEMO on again
    // if the new record has a memo.
    hideMarks();
    return PartyForm::ShowRecord(key);
}

void frm廠商管理系統::ShowRecordFields(const Record& r)
{
    PartyForm::ShowRecordFields(r);
    // A memo of blanks counts as none: it trims to empty and the mark stays hidden.
    const QString memo = r.text(QStringLiteral("備註")).trimmed();
    txt備註->setPlainText(memo);
    mark(QStringLiteral("lneMEMO"))->setVisible(!memo.isEmpty());
}

Record frm廠商管理系統::CollectRecord() const
{
    Record r = PartyForm::CollectRecord();
    // Leaving it in would let a record save put back the text read when the record was shown, over
    // a memo stored since.
    r.remove(QStringLiteral("備註"));   // the memo window's
    return r;
}

void frm廠商管理系統::closeEvent(QCloseEvent* e)
{
    // The close box asks; the exit key and an Esc already answered do not.
    if (!m_closeAsked &&
        msg::show(QStringLiteral("確定離開廠商系統嗎？"), QString(), msg::Icon::Question, msg::Buttons::YesNo, msg::Answer::Yes,
                  this) != msg::Answer::Yes) {
        // Refusing the event keeps the window open, and the base handler is not reached.
        e->ignore();
        return;
    }
    PartyForm::closeEvent(e);
}

bool frm廠商管理系統::FormKeyDown(QKeyEvent* e)
{
    // Esc is used up whichever way the question is answered, so it does not reach the base.
    if (e->key() == Qt::Key_Escape) {
        if (msg::show(QStringLiteral("確定離開廠商系統嗎？"), QString(), msg::Icon::Question, msg::Buttons::YesNo,
                      msg::Answer::Yes, this) == msg::Answer::Yes) {
            m_closeAsked = true;
            close();
        }
        return true;
    }
    // Enter on two boxes fills a blank companion before the base handles the key: 廠商簡稱 "甲乙" gives
    // 廠商全銜 "甲乙股份有限公司", and 通訊地址 is copied to the first delivery address. Text already there is
    // kept. The longest result, 15 + 6 characters, fits the 36 of 廠商全銜.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget* focused = QApplication::focusWidget();
        const auto blank = [](QLineEdit* box) { return box->text().trimmed().isEmpty(); };
        if (focused == txt("廠商簡稱") && blank(txt("廠商全銜")))
            txt("廠商全銜")->setText(txt("廠商簡稱")->text() + QStringLiteral("股份有限公司"));
        else if (focused == txt("通訊地址") && blank(txt("送貨地址1")))
            txt("送貨地址1")->setText(txt("通訊地址")->text());
    }
    return PartyForm::FormKeyDown(e);
}

// ---------------------------------------------------------------------------- saving

// Own save: a copy saves under another code without the question, and a probable duplicate is asked about before the write.
void frm廠商管理系統::SaveRecord() { SaveVendor(false, {}); }

void frm廠商管理系統::SaveCopy(const QString& newCode) { SaveVendor(true, newCode); }

// Serves three cases: a new vendor, an update and a copy under newCode. Each question or failure
// that ends the save does so before any success message or reopening, leaving the entries on the
// page.
void frm廠商管理系統::SaveVendor(bool copy, const QString& newCode)
{
    // Must come before CollectRecord, so that the record carries the padded date.
    ZeroPadControl(txt("建檔日期"), 0);
    // A copy is never an addition here, whatever the mode, so it skips the duplicate search and is
    // checked like an existing vendor.
    const bool adding = !copy && currentMode() == RecordMode::Add;
    Record r = CollectRecord();
    try {
        CheckVendor(r, !adding);
    } catch (const RuleViolation& v) {
        ReportViolation(v);
        return;
    }
    if (!copy && !ConfirmUpdate()) return;
    if (adding) {
        bool duplicate = false;
        try {
            // Lives only inside the try block, so the busy pointer is gone before a message or
            // question appears.
            BusyPointer busy;
            duplicate = HasProbableVendorDuplicate(db::conn(), r);
        } catch (const std::exception& e) {
            ReportSaveError(e, QStringLiteral("廠商代號重複!"));
            return;
        }
        // Only a warning: answering yes stores the vendor all the same.
        if (duplicate && !msg::ask(QStringLiteral("資料重複!! 確定新增此筆資料?"), msg::kQuestion, this)) return;
    }
    QString saved;
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        if (copy) {
            // The current key names the vendor copied from, while r holds the values now on the
            // page.
            CopyVendor(c, r, currentKey(), newCode);
            // Trimmed because this code is used to open the copy afterwards.
            saved = newCode.trimmed();
        } else {
            // A new vendor passes an empty old key, and the code it was stored under comes back.
            // The last argument is true only for an existing vendor whose code edit was confirmed.
            saved = WriteVendor(c, r, adding ? QString() : currentKey(), !adding && codeEditConfirmed());
        }
    } catch (const std::exception& e) {
        ReportSaveError(e, QStringLiteral("廠商代號重複!"));
        return;
    }
    if (copy) {
        msg::info(QStringLiteral("資料複製完畢!"), QStringLiteral("資料更新"), this);
        OpenRecordForEdit(saved);
    } else if (adding) {
        // The code may have been assigned during the write, so it is put in the key box before the
        // message appears.
        SetKeyText(saved);
        msg::info(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        OpenRecordForEdit(saved);
    } else {
        msg::info(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
        // With an unchanged code the page already shows the record, so it is not opened again.
        if (codeEditConfirmed()) OpenRecordForEdit(saved);
    }
}

// ---------------------------------------------------------------------------- sub-record bar

void frm廠商管理系統::SubRecordClicked(const QString& key)
{
    // A command rather than a window, hence handled before the table is searched.
    if (key == QStringLiteral("複製")) {
        RunCopy(QStringLiteral("廠商"));
        return;
    }
    // The current vendor code goes along as the request by which the child finds its vendor. A key
    // without an entry opens nothing.
    for (const auto& [k, window] : kVendorChildren)
        if (key == QString::fromUtf8(k)) ShowNamedFormModal(QString::fromUtf8(window), this, {currentKey()});
}

// ---------------------------------------------------------------------------- query page

void frm廠商管理系統::EnterQueryMode()
{
    // Only the first entry after the window opened starts afresh, on 廠商簡稱.
    setQueryResetPending(false);
    if (m_firstQuery) {
        m_firstQuery = false;
        // Index 1 is the second option added in the constructor.
        SetQueryOption(1);
    }
    PartyForm::EnterQueryMode();
}

void frm廠商管理系統::ApplyQueryOption(int index)
{
    PartyForm::ApplyQueryOption(index);
    // The base sets the caption first, so this wording has to be put in after it.
    if (index == 6) queryCaption()->setText(QStringLiteral("索引簡稱:"));
}

void frm廠商管理系統::BuildQuerySql()
{
    // In the order of the addQueryOption calls, with column names in place of captions: 聯絡電話
    // searches 電話1.
    static const char* const columns[] = {"廠商代號", "廠商簡稱", "電話1", "統一編號", "通訊地址", "廠商性質", "索引簡碼"};
    // Keeps the index within the seven columns: -1 becomes 0 and 9 becomes 6.
    const int option = qBound(0, queryOption(), 6);
    // Nine columns selected and nine widths given, which must stay in step. The two zeros at the
    // end hide 廠商性質 and H廠商代號, the second copy of the code.
    SetContainsQuery(QStringLiteral("SELECT 廠商代號, 廠商簡稱, 聯絡人, 電話1 AS 聯絡電話, 傳真號碼, 統一編號, 索引簡碼, 廠商性質, "
                                    "廠商代號 AS \"H廠商代號\" FROM 廠商資料"),
                     QString::fromUtf8(columns[option]), queryCondition(), QStringLiteral("廠商代號"),
                     {1000, 1300, 1200, 1700, 1500, 1000, 1000, 0, 0});
}

QString frm廠商管理系統::QuickFindKey(db::Connection& c, const QString& name, const QString& phone)
{
    return QuickFindVendor(c, name, phone);
}

// ---------------------------------------------------------------------------- print page

void frm廠商管理系統::EnterPrintMode()
{
    PartyForm::EnterPrintMode();
    // The range boxes open locked on the preset range, whichever option is chosen; a click on
    // 列印範圍 opens them.
    for (int i = 0; i < 2; ++i) LockControl(*reportDialog()->rangeBox(i));
}

RosterQuery frm廠商管理系統::PrintQuery(const PrintRequest& r) const { return VendorRosterQuery(r.rptFrom, r.rptTo); }

std::unique_ptr<report::Layout> frm廠商管理系統::CreateReport(const PrintRequest& request)
{
    // Choice 0 is the short roster; any other value gives the full one.
    if (reportChoice() == 0) return std::make_unique<rpt廠商名冊資料表_簡表>(request);
    return std::make_unique<rpt廠商名冊資料表>(request);
}
