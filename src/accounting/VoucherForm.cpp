/*
 * Runs the entry window shared by the voucher kinds on top of DocumentForm; Traits supplies the
 * names and texts, and its cashKind switches input rules and what follows a save. Showing a
 * voucher records in m_approvedAtDisplay whether it was approved then: "1", "0", or empty when
 * none is shown. isLocked, ReadDocument and DeleteRecord rely on that mark, so each path that
 * shows, clears or saves a voucher has to keep it current. Saving and copying both run through
 * saveVoucher. The query and print pages may be built late, so code that touches their controls
 * first calls buildPages or tests for null.
 */
#include "accounting/VoucherForm.h"
#include "accounting/Accounts.h"
#include "accounting/Look.h"
#include "accounting/VoucherPrint.h"
#include "accounting/Vouchers.h"
#include "accounting/frm複製資料1.h"
#include "accounting/rpt傳票_xp.h"
#include "common/ModalChild.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/core/Numbering.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "db/Table.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

VoucherForm::VoucherForm(const DocumentType& type, const Traits& traits, QWidget* parent)
    : DocumentForm(type, parent), m_traits(traits)
{
    // Toolbar2 with the copy button, under the record toolbar.
    m_toolbar2 = new QToolBar(this);
    m_toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    m_toolbar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_copy = m_toolbar2->addAction(QStringLiteral("  複製  "));
    m_copy->setObjectName(QStringLiteral("複製"));
    m_copy->setToolTip(QStringLiteral("複製"));
    if (QWidget* w = m_toolbar2->widgetForAction(m_copy)) w->setObjectName(QStringLiteral("複製"));
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->insertWidget(1, m_toolbar2);
    QObject::connect(m_copy, &QAction::triggered, this, [this] { copyVoucher(); });
    // Copying needs a voucher on the page; EnterEditMode and OpenRecordForEdit switch the button
    // on.
    setCopyEnabled(false);
}

void VoucherForm::BuildQueryPageControls()
{
    // The query condition: box 0 from the pattern, the hidden box 1 and the date range 2 and 3.
    // The cash vouchers' boxes take the condition in capitals and the dates as digits, padded on
    // leaving; the transfer voucher's take what is typed.
    m_queryDates = addQueryBoxes(1, 3, {.maxLength = 7});
    if (m_traits.cashKind)
        for (int i = 1; i < 4; ++i) InstallDateField(m_queryDates->box(i));
    m_queryDates->hide(1);
    setQueryFrameName(QStringLiteral("pic查詢條件"));
    // The buttons are found by object name and used at once, so these names must match the ones
    // the query frame gives them.
    queryFrame()->findChild<QPushButton*>(QStringLiteral("scmd確定"))->setText(QStringLiteral("確 定"));
    queryFrame()->findChild<QPushButton*>(QStringLiteral("scmd取消"))->setText(QStringLiteral("取 消"));
    if (m_traits.cashKind) InstallUpperCase(queryText());
}

void VoucherForm::BuildPrintPageControls()
{
    reportDialog()->setRangeUpperCase(m_traits.cashKind);
    reportDialog()->chooseOption(ReportDialog::Single);
    // Captions can arrive before the page exists; setReportChoices has stored them by then and the
    // buttons are built here.
    if (!m_reportCaptions.isEmpty()) buildReportChoices();
}

VoucherForm::~VoucherForm() = default;

// ---- state ------------------------------------------------------------------------------------------

bool VoucherForm::isCopyEnabled() const { return m_copy->isEnabled(); }
void VoucherForm::setCopyEnabled(bool on) { m_copy->setEnabled(on); }

bool VoucherForm::isLocked() const
{
    // Both conditions are needed. Ticking the box on an unapproved voucher does not lock it, so
    // the approval can be saved; unticking it on an approved one lifts the lock, so the approval
    // can be withdrawn. With no approval box nothing is locked.
    return m_approval && m_approval->isChecked() && m_approvedAtDisplay == QLatin1String("1");
}

QLineEdit* VoucherForm::queryBox(int i) const
{
    // The boxes don't exist until the pages are built, so asking for one builds them, even from
    // this const method. Box 0 is the condition text, 1 to 3 are the date boxes, and any other
    // index gives null.
    const_cast<VoucherForm*>(this)->buildPages();
    return i == 0 ? queryText() : i > 0 && i < 4 ? m_queryDates->box(i) : nullptr;
}
// False as well while the report choices have not been built, since the pointers are null until
// then.
bool VoucherForm::dotMatrix() const { return m_printers[0] && m_printers[0]->isChecked(); }
bool VoucherForm::fullSheet() const { return m_fullSheet && m_fullSheet->isChecked(); }

void VoucherForm::setVoucherBoxes(QLineEdit* number, QLineEdit* date)
{
    // saveVoucher reads both boxes, so a derived window has to set them before a save can run.
    m_number = number;
    m_date = date;
    setShownDocumentFocus(date);   // a voucher shown waits in its date box, as a new one does
    setKeyName(m_traits.numberName);
    setKeyChangeQuestion(QStringLiteral("確定修改%1?").arg(m_traits.numberName));
}

// The box is optional: without one isLocked stays false and ReadDocument leaves 審單 in the header
// as it is.
void VoucherForm::setApprovalBox(QCheckBox* box) { m_approval = box; }

// ---- print page options -------------------------------------------------------------------------------

void VoucherForm::setReportChoices(const QStringList& captions, bool printerAlways)
{
    m_printerAlways = printerAlways;
    m_reportCaptions = captions;
    // Before the pages are built this only stores the captions, and BuildPrintPageControls creates
    // the buttons later.
    if (pagesBuilt()) buildReportChoices();
}

void VoucherForm::buildReportChoices()
{
    const QStringList& captions = m_reportCaptions;
    auto* panel = new QWidget(printPage());
    auto* pl = new QHBoxLayout(panel);
    auto* reports = new QGroupBox(QStringLiteral("選擇報表"), panel);
    auto* rl = new QVBoxLayout(reports);
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], reports);
        b->setObjectName(QStringLiteral("sopt選擇報表(%1)").arg(i));
        rl->addWidget(b);
        m_reports.push_back(b);
        // clicked comes from a user's click and not from setChecked, so the preselection at the
        // end of this method does not call ReportChosen.
        QObject::connect(b, &QRadioButton::clicked, this, [this, i] {
            chooseReport(i);
            ReportChosen(i);
        });
    }
    m_printerPanel = new QGroupBox(QStringLiteral("印表機:"), panel);
    m_printerPanel->setObjectName(QStringLiteral("pic印表機"));
    auto* ppl = new QVBoxLayout(m_printerPanel);
    const QString printers[2] = {QStringLiteral("點陣"), QStringLiteral("噴墨、雷射")};
    for (int i = 0; i < 2; ++i) {
        m_printers[i] = new QRadioButton(printers[i], m_printerPanel);
        m_printers[i]->setObjectName(QStringLiteral("sopt印表機(%1)").arg(i));
        ppl->addWidget(m_printers[i]);
        QObject::connect(m_printers[i], &QRadioButton::clicked, this, [this, i] { choosePrinter(i); });
    }
    m_fullSheet = new QCheckBox(QStringLiteral("全張表"), m_printerPanel);
    m_fullSheet->setObjectName(QStringLiteral("chk全張"));
    ppl->addWidget(m_fullSheet);
    pl->addWidget(reports);
    pl->addWidget(m_printerPanel);
    pl->addStretch();
    if (auto* l = qobject_cast<QVBoxLayout*>(printPage()->layout())) l->insertWidget(0, panel);
    // Has to stay behind the creation of the printer panel, its two buttons and the 全張表 box,
    // because chooseReport and choosePrinter use them all.
    chooseReport(0);
    choosePrinter(0);
}

void VoucherForm::chooseReport(int index)
{
    // Also covers an empty caption list, where even index 0 is out of range.
    if (index < 0 || index >= int(m_reports.size())) return;
    m_report = index;
    m_reports[size_t(index)]->setChecked(true);
    for (int i = 0; i < int(m_reports.size()); ++i)
        SetForeColor(m_reports[size_t(i)], i == index ? QColor(Qt::blue) : kOptionGrey);
    // Unless m_printerAlways is set, the printer panel belongs to the last report alone: with
    // three captions it shows for index 2 and hides for 0 and 1.
    const bool printer = m_printerAlways || index == int(m_reports.size()) - 1;
    m_printerPanel->setVisible(printer);
    m_fullSheet->setVisible(printer && m_printers[1]->isChecked());
}

void VoucherForm::choosePrinter(int index)
{
    m_printers[index]->setChecked(true);
    // Hiding the box would not be enough: printVoucherForms reads fullSheet() whether or not it is
    // visible, and a tick left behind would still go into the lines per page.
    if (index == 0) m_fullSheet->setChecked(false);
    m_fullSheet->setVisible(index == 1);
}

// ---- modes ----------------------------------------------------------------------------------------------

void VoucherForm::AddDefaults()
{
    DocumentForm::AddDefaults();
    if (m_approval) m_approval->setChecked(false);
    // Empty means that no stored voucher is on the page: isLocked is false and ReadDocument passes
    // on no approval state.
    m_approvedAtDisplay.clear();
    RecalcTotals();
    if (m_date) {
        m_date->setFocus(Qt::OtherFocusReason);
        m_date->selectAll();
    }
}

void VoucherForm::EnterAddMode()
{
    DocumentForm::EnterAddMode();
    setCopyEnabled(false);
}

void VoucherForm::EnterEditMode()
{
    // Must be cleared before the base call, during which ShowDocument can set it. Otherwise the
    // true of an earlier voucher would survive a failed read and leave the copy button on.
    m_voucherShown = false;
    DocumentForm::EnterEditMode();
    // On when a voucher is shown; off on an empty table, after a failed read or a failed display.
    setCopyEnabled(m_voucherShown);
}

void VoucherForm::OpenRecordForEdit(const QString& key)
{
    // Switched on before the base opens the record, so that a state set while opening has the last
    // word.
    setCopyEnabled(true);
    DocumentForm::OpenRecordForEdit(key);
}

// Makes the highest stored number the current key and returns 0. An empty table returns 1 and a
// failed read, already reported, returns 9; both leave the current key as it was and clear the
// kept boxes.
int VoucherForm::TakeHighestKey()
{
    try {
        BusyPointer busy;
        bool found = false;
        const QString key = HighestKey(db::conn(), documentType().headerTable.qname(), documentType().numberColumn, &found);
        if (!found) {
            clearKeptBoxes();
            return 1;
        }
        setCurrentKey(key);
        return 0;
    } catch (const std::exception& e) {
        clearKeptBoxes();
        msg::reportError(QStringLiteral("取得所有%1錯誤").arg(m_traits.numberName), e, this);
        return 9;
    }
}

// The approval lock holds for the voucher on the page: a display that shows nothing lifts it, and
// leaves the boxes the window fills itself as empty as the page.
int VoucherForm::ShowRecord(const QString& key)
{
    // Stands before the base call because a ShowDocument that runs within it sets the mark anew.
    m_approvedAtDisplay.clear();
    const int shown = DocumentForm::ShowRecord(key);
    if (shown != 0) clearKeptBoxes();
    return shown;
}

void VoucherForm::clearKeptBoxes()
{
    for (QLineEdit* box : m_keptBoxes) box->clear();
}

void VoucherForm::ShowDocument()
{
    DocumentForm::ShowDocument();
    // Reached only when the base has filled the page without throwing, so EnterEditMode can take
    // it as proof that a voucher is shown.
    m_voucherShown = true;
    // Exactly "V" means approved; any other content of 審單 counts as not approved.
    const bool approved = model().text(QStringLiteral("審單")) == QLatin1String("V");
    if (m_approval) m_approval->setChecked(approved);
    m_approvedAtDisplay = approved ? QStringLiteral("1") : QStringLiteral("0");
    RecalcTotals();
}

// Passes on two approval states: the header takes the box as it is now, the choice takes the state
// when the voucher was shown. They differ when the user has just ticked or unticked the box, and
// the save needs both.
void VoucherForm::ReadDocument()
{
    DocumentForm::ReadDocument();
    if (m_approval) model().header[QStringLiteral("審單")] = m_approval->isChecked() ? QStringLiteral("V") : QString();
    // The save refuses a voucher approved since it was shown.
    if (!m_approvedAtDisplay.isEmpty())
        model().choices[kApprovalShownChoice] = m_approvedAtDisplay == QLatin1String("1") ? QStringLiteral("V") : QString();
}

// ---- save and delete ------------------------------------------------------------------------------------

DocumentModel VoucherForm::CopyOf(const DocumentModel& doc, const QString& number, const QString& date) const
{
    // Starts from an empty model and takes over just the header and the line values, so the
    // choices of the shown voucher, its approval state among them, don't travel with the copy.
    DocumentModel copy;
    copy.header = doc.header;
    copy.header[documentType().numberColumn] = number;
    copy.header[documentType().dateColumn] = date;
    // A copy starts unapproved even when its source is approved.
    copy.header[QStringLiteral("審單")] = QString();
    for (const DocumentLine& l : doc.lines()) copy.addLine(l.values);
    return copy;
}

// Saves the page in place or, with `copy`, as a new voucher under the given number and date. The
// order is: refuse, finish the input, check the rules, ask, write, then choose what the page shows
// next. Each refusal returns before anything is written.
void VoucherForm::saveVoucher(bool copy, const QString& copyNumber, const QString& copyDate)
{
    // A locked voucher may still be copied, since copying leaves the original as it is.
    if (!copy && isLocked()) {
        msg::error(kApprovedVoucherText, msg::kError, this);
        return;
    }
    // Padded first, because the check below accepts a filled date only with seven characters.
    if (m_date) ZeroPadControl(m_date, 7);
    // A cell still being edited is not in the grid's data yet. If its edit can't be ended the save
    // stops, and the totals are recalculated after it so that they include the cell.
    if (!lineGrid()->endEdit()) return;
    RecalcTotals();
    // A copy is taken in 修改 mode too, and refused alike.
    if (currentMode() == RecordMode::Edit && m_number->text().trimmed().isEmpty()) {
        msg::error(QStringLiteral("「%1」欄位不可為空白!").arg(m_traits.numberName), msg::kError, this);
        return;
    }
    const QString date = m_date->text().trimmed();
    if (CheckRocDate(date) != 0 || (!date.isEmpty() && date.size() != 7)) {
        msg::warning(m_traits.dateMessage, msg::kError, this);
        m_date->setFocus(Qt::OtherFocusReason);
        m_date->selectAll();
        return;
    }
    // A copy is built from the page as read here, so changes not yet saved go into the copy and
    // not into the original.
    ReadDocument();
    const DocumentModel doc = copy ? CopyOf(model(), copyNumber, copyDate) : model();
    try {
        BusyPointer busy;
        // Checked before the confirmation, so the user is not asked to confirm a voucher that
        // would be refused. For a copy the rules are applied to the new number and date.
        CheckVoucher(db::conn(), doc);
    } catch (const RuleViolation& e) {
        msg::warning(e.text(), e.title().isEmpty() ? msg::kWarning : e.title(), this);
        FocusRefusedField(e);
        return;
    } catch (const std::exception& e) {
        msg::reportError(currentMode() == RecordMode::Add ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤"), e, this);
        return;
    }
    // A copy was already agreed to in the dialog that asked for its number and date.
    if (!copy && !ConfirmUpdate()) return;

    const bool adding = !copy && currentMode() == RecordMode::Add;
    const QString errorTitle = adding ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤");
    QString number;
    try {
        BusyPointer busy;
        number = SaveDocument(db::conn(), documentType(), doc);
    } catch (const RuleViolation& e) {
        msg::reportError(errorTitle, e.text(), this);
        return;
    } catch (const std::exception& e) {
        const auto* dbe = dynamic_cast<const db::Error*>(&e);
        // A unique violation gets its own text, as the plain database error would not tell the
        // user that the number is already taken.
        if (dbe && dbe->isUniqueViolation()) msg::reportError(errorTitle, QStringLiteral("%1重複!").arg(m_traits.numberName), this);
        else msg::reportError(errorTitle, e, this);
        return;
    }
    // Continues with the number that SaveDocument returns, not with the text of the number box.
    setCurrentKey(number);
    // Brings the lock in line with what was saved: a voucher stored with the box ticked is locked
    // from now on, without having to be shown again.
    m_approvedAtDisplay = m_approval && m_approval->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (copy) {
        msg::info(QStringLiteral("資料複製完畢!"), QStringLiteral("資料更新"), this);
        OpenRecordForEdit(number);
        return;
    }
    if (adding) {
        msg::info(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        // Cash vouchers go straight on to the next new one, with the highest key taken beforehand;
        // other kinds stay on the voucher just saved.
        if (m_traits.cashKind) {
            TakeHighestKey();
            EnterAddMode();
        } else {
            OpenRecordForEdit(number);
        }
        return;
    }
    msg::info(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
    if (codeEditConfirmed()) {
        if (m_traits.cashKind) {
            TakeHighestKey();
            GoFirst();
        } else {
            OpenRecordForEdit(number);
        }
    } else {
        // Without a confirmed change of the number the page stays as it is, and just the model
        // learns that its content is stored under this number.
        model().markStored(number);
    }
}

// Own save: a locked voucher is refused and the save may be a copy (saveVoucher).
void VoucherForm::SaveRecord() { saveVoucher(false); }

void VoucherForm::DeleteRecord(const QString& key)
{
    // This test uses the state on the page and refuses before the question is asked; the one
    // inside the transaction looks at the database.
    if (isLocked()) {
        msg::error(kApprovedVoucherText, msg::kError, this);
        return;
    }
    if (!ConfirmDelete()) return;
    try {
        BusyPointer busy;
        // One transaction: a voucher approved since it was shown is not deleted.
        db::Transaction tx(db::conn());
        // The check and the removal share the transaction, and the commit is reached only when
        // neither throws.
        RefuseApprovedSinceShown(db::conn(), documentType(), key.trimmed(), m_approvedAtDisplay == QLatin1String("1"));
        RemoveVoucher(db::conn(), key.trimmed());
        tx.commit();
    } catch (const RuleViolation& e) {
        msg::reportError(QStringLiteral("刪除錯誤"), e.text(), this);
        return;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("刪除錯誤"), e, this);
        return;
    }
    ReportDeleted();
    // Enters the mode afresh so that the page stops showing the deleted voucher and the copy
    // button follows what is shown next.
    EnterEditMode();
}

void VoucherForm::copyVoucher()
{
    // Keeps a second click from starting another copy while the dialog is open.
    m_toolbar2->setEnabled(false);
    QString number;
    try {
        BusyPointer busy;
        number = NextSerialNumber(db::conn(), documentType().headerTable.qname(), documentType().numberColumn, kVoucherSerial,
                                  TodayRocDate());
    } catch (const std::exception& e) {
        // A failure here does not end the copy: the dialog opens with an empty number.
        msg::reportError(QStringLiteral("取得%1流水號錯誤").arg(m_traits.numberName), e, this);
    }
    QString date;
    // The window can be gone by the time the dialog and the save return, so members are touched
    // afterwards only if it still stands.
    const CallerGuard self(this);
    if (frm複製資料1::AskVoucherCopy(this, number, date)) saveVoucher(true, number, date);
    if (self.standing()) m_toolbar2->setEnabled(true);
}

// ---- query page ------------------------------------------------------------------------------------------

void VoucherForm::EnterQueryMode()
{
    // The buttons, frame and date boxes used below exist only once the pages are built.
    buildPages();
    for (const char* name : {"scmd查詢條件", "scmd看此資料", "scmd回前畫面_查詢"})
        if (auto* b = queryPage()->findChild<QPushButton*>(QString::fromUtf8(name))) b->setEnabled(true);
    setCurrentMode(RecordMode::Query);
    queryFrame()->hide();
    ShowModePage(RecordMode::Query);
    SetRecordKeysEnabled(false);
    SetLocked(queryText(), false);
    m_queryDates->unlock();
    // The first visit starts with option 0; later visits bring back the last condition and dates.
    if (m_firstQuery) {
        m_firstQuery = false;
        SetQueryOption(0);
    } else {
        queryText()->setText(m_rememberedCondition);
        m_queryDates->restore();
        // The account condition starts afresh every time.
        if (queryOption() == 1) SetQueryOption(1);
    }
    RunQuery();
    FocusQueryListAsSet();
}

void VoucherForm::ApplyQueryOption(int index)
{
    RecordForm::ApplyQueryOption(index);
    m_queryDates->hide(1);
    m_queryDates->caption(2)->setText(QStringLiteral("起始日期:"));
    // Starts on the first day of the month that lies 60 days back: on 1130415 that day is 1130215,
    // so the box gets 1130201.
    m_queryDates->box(2)->setText(RocDateDaysAgo60().left(5) + QStringLiteral("01"));
    m_queryDates->caption(3)->setText(QStringLiteral("結束日期:"));
    m_queryDates->box(3)->setText(MonthEndRocDate());
    if (index != 0) FocusQueryCondition(queryText());
}

void VoucherForm::RunQuery()
{
    buildPages();
    // Kept on each run so that EnterQueryMode can put it back the next time the page opens.
    m_rememberedCondition = queryText()->text().trimmed();   // the boxes below it: the base's
    RecordForm::RunQuery();
}

// ---- grid helpers ------------------------------------------------------------------------------------------

std::optional<LookupChoice> VoucherForm::ReadAccountByCode(const QString& code)
{
    try {
        BusyPointer busy;
        // A record with a blank code counts as not found. A failed read is reported and also
        // returns nothing, so takeAccountCode goes on to the lookup window in both cases.
        if (const std::optional<AccountRecord> a = ReadAccount(db::conn(), code); a && !a->code.trimmed().isEmpty())
            return LookupChoice{{a->code, a->name, a->classCode, a->className, a->side}};
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依會計科目取得科目名稱錯誤"), e, this);
    }
    return std::nullopt;
}

std::optional<LookupChoice> VoucherForm::lookUp(const QString& form, const QString& key)
{
    // Remembered before the window opens, so it holds the key asked for even when nothing is
    // chosen.
    m_lastLookupKey = key;
    return RunLookup(form, key, this);
}

void VoucherForm::printVoucherForms(VoucherPrintKind kind, const QString& title, bool secondForm, bool preview)
{
    try {
        // The same line count must go to FillVoucherPrint and to the layout, or the filled pages
        // and the printed ones would not match.
        const int lines = VoucherLinesPerPage(secondForm, fullSheet());
        const PrintRequest request = ReadPrintRequest();
        db::Rows rows;
        {
            // The block ends the busy pointer before the preview or the printing starts; on an
            // empty result it is restored by hand ahead of the message.
            BusyPointer busy;
            db::Connection& c = db::conn();
            rows = FillVoucherPrint(c, kind, request.rptFrom, request.rptTo, lines);
            if (rows.empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        rpt傳票_xp layout(title, dotMatrix(), lines, secondForm);
        // The layout needs its rows before it can preview or print.
        layout.取得欲列印陣列資料(ToRecordArray(rows), rows.columns());
        if (preview) layout.preview(this);
        else layout.print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}

// Resolves a typed account code. A direct read comes first, and the lookup window opens with the
// typed text only if that finds nothing. On success `text` becomes the code of the account found.
std::optional<LookupChoice> VoucherForm::takeAccountCode(QString& text, bool& cancel)
{
    // Text that is too long is cut and returned without an account, but `cancel` is left alone; it
    // is set only when the lookup window ends without a choice.
    if (LenBytes(text) > 10) {
        text = LeftBytes(text, 10);
        msg::show(QStringLiteral("最多只可輸入10個字元!"), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
        return std::nullopt;
    }
    std::optional<LookupChoice> account = ReadAccountByCode(text.trimmed());
    if (!account) account = lookUp(QStringLiteral("frm會計科目輔助視窗"), text);
    if (!account) {
        cancel = true;
        return std::nullopt;
    }
    text = account->code();
    return account;
}

bool VoucherForm::fitAmount(QString& text, const QString& formatted)
{
    // The limit applies to the text as typed. If that fits, the formatted text goes in whole;
    // otherwise its first 10 bytes are kept and false is returned.
    if (LenBytes(text) > 10) {
        text = LeftBytes(formatted, 10);
        msg::show(QStringLiteral("最多只可輸入10個字元!"), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
        return false;
    }
    text = formatted;
    return true;
}

double VoucherForm::CellAmount(const QString& text)
{
    // Text that is not a number counts as 0, so a caller that must tell it from a blank cell has
    // to look at the text itself.
    return NumberOf(text).value_or(0);
}

DocumentModel VoucherForm::WithCellAmounts(const DocumentModel& doc, const QStringList& amounts)
{
    DocumentModel checked = doc;
    for (const DocumentLine& l : doc.lines())
        for (const QString& amount : amounts) {
            const QVariant v = l.values.value(amount);
            // Only text is examined; missing values and values that are already numbers stay as
            // they are.
            if (v.isNull() || v.typeId() != QMetaType::QString) continue;
            // Filled text that amounts to 0, such as "abc" or "0", becomes the number 0. A blank
            // stays blank and "12" stays text. `doc` itself is not changed.
            if (!v.toString().trimmed().isEmpty() && CellAmount(v.toString()) == 0) checked.line(l.number)->values[amount] = 0;
        }
    return checked;
}

// Setting `key` to 0 swallows the key; a key left as it is goes on to the grid.
void VoucherForm::gridKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    SheetGrid* g = lineGrid();
    if (!FmlPrevRowHasData(*g)) {
        // Every key is dropped there; a character, Backspace and Enter included, with its message.
        const bool typed = SheetKeyTypesCharacter(key, mods);
        key = 0;
        if (typed) msg::warning(QStringLiteral("前一列資料尚未輸入!"), msg::kWarning, this);
        return;
    }
    const int col = g->activeCol(), row = g->activeRow();
    switch (key) {
    case Qt::Key_F9:
        key = 0;
        LookUpCell();
        break;
    case Qt::Key_F2: key = 0; break;
    case Qt::Key_Delete:
        // Delete empties a cell only in a clearable column, on an existing line and outside
        // editing. While a cell is being edited the key passes through, so it deletes characters
        // there.
        if (IsClearableColumn(col) && row <= g->lineCount() && !g->isEditing()) g->setTextRC(row, col, QString());
        if (!g->isEditing()) key = 0;
        break;
    default: break;
    }
}

void VoucherForm::moveActiveCellLater(int row, int col)
{
    // Queued, so the move happens after the running handler has returned and isn't overridden by
    // what the grid still does in it. With `this` as context the call is dropped if the window is
    // destroyed first.
    QMetaObject::invokeMethod(
        this, [grid = lineGrid(), row, col] { grid->setActiveCell(row, col); }, Qt::QueuedConnection);
}
