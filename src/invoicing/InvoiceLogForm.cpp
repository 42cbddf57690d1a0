/*
 * Runs the window in which the invoice log of one party side is entered, searched and printed, and
 * the lookup windows that offer customers and lines still to be invoiced. RecordForm drives the
 * work and calls the overrides here to show, collect, query and print an entry. The party row
 * m_party carries the code, the name and the tax rate; the rate is set when an entry is added or
 * shown, and Enter in the amount box uses it for tax and total. Checks and statements come from
 * the invoice log functions, with the print page's choice passed along as 1 to 3. The lookup
 * windows only describe their columns and pass the caller's request on to the matching read.
 */
#include "invoicing/InvoiceLogForm.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/core/Record.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "invoicing/InvoiceLog.h"
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLineEdit* logBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    InstallSelectAllOnFocus(e);
    return e;
}

// In percent; it stands until a party's own 發票稅率 has been read. An amount of 1000 then gets a tax
// of 50.
constexpr double kDefaultRate = 5;

} // namespace

InvoiceLogForm::InvoiceLogForm(const PartySide& side) : m_side(side)
{
    setObjectName(Utf8("frm") + side.word() + Utf8("發票登錄"));
    setFailedStepSaysEnd(true);
    setCancelEnablesView(true);
    setWindowTitle(side.word() + Utf8("發票登錄"));
    // The side goes in before build is called further down, which lays out the party row.
    m_party.side = side;
    m_party.keepTypedOnCancel = true;
    // A query kind clicked sets up its boxes; the focus stays on the option.
    setOptionClickFocus(OptionFocus::None);
    m_party.fetchErrorTitle = Utf8("依%1取得%2資料錯誤").arg(side.codeColumn(), side.word());
    QWidget* page = recordPage();
    auto* grid = new QGridLayout;
    m_number = logBox(page, Utf8("txt發票號碼"), 10);
    InstallUpperCase(m_number);
    m_date = logBox(page, Utf8("txt發票日期"), 7);
    m_posted = logBox(page, Utf8("txt入帳日期"), 7);
    for (QLineEdit* e : {m_date, m_posted}) InstallDateField(e, 7);
    m_net = logBox(page, Utf8("txt金額"), 10);
    m_tax = logBox(page, Utf8("txt發票稅額"), 10);
    m_total = logBox(page, Utf8("txt發票總額"), 10);
    // The tax and total the amount gives are shown and saved whole; typing stays held to ten.
    for (QLineEdit* e : {m_tax, m_total}) HoldTypingOnly(*e, 10);
    for (QLineEdit* e : {m_net, m_tax, m_total}) {
        InstallKeyFilter(e, 1);
        e->setAlignment(Qt::AlignRight);
    }
    m_remark = logBox(page, Utf8("txt說明"), 250);
    for (QLineEdit* e : {m_number, m_date, m_posted, m_net, m_tax, m_total}) e->setMaximumWidth(140);
    grid->addWidget(new QLabel(Utf8("發票號碼:"), page), 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(new QLabel(Utf8("發票日期:"), page), 1, 0);
    grid->addWidget(m_date, 1, 1);
    grid->addWidget(new QLabel(side.customer ? Utf8("入帳日期:") : Utf8("出帳日期:"), page), 2, 0);
    grid->addWidget(m_posted, 2, 1);
    m_party.build(page, grid, 3, 0);
    // The caption is found by its cell, so row and column must stay the ones given to build just
    // above.
    qobject_cast<QLabel*>(grid->itemAtPosition(3, 0)->widget())->setText(side.customer ? Utf8("客　　戶:") : Utf8("廠　　商:"));
    InstallSelectAllOnFocus(m_party.code);
    const struct {
        const char* caption;
        QLineEdit* box;
    } amounts[] = {{"金　　額:", m_net}, {"發票稅額:", m_tax}, {"發票總額:", m_total}, {"說　　明:", m_remark}};
    // Amounts and remark fill rows 4 to 7, below the party in row 3; the remark alone spans two
    // columns.
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(Utf8(amounts[i].caption), page), 4 + i, 0);
        grid->addWidget(amounts[i].box, 4 + i, 1, 1, i == 3 ? 2 : 1);
    }
    grid->setColumnStretch(2, 1);
    // Row 8 is empty and takes up the spare height, which keeps the boxes together at the top.
    grid->setRowStretch(8, 1);
    auto* outer = new QVBoxLayout(page);
    outer->addLayout(grid);
    // The party row, built after the boxes, stands between the posting date and the amount in Tab.
    QWidget* const order[] = {m_posted, m_party.code, m_party.button, m_net};
    // Links each widget to the one before it: posting date, party code, lookup button, amount.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    setTable(InvoiceLogTable(side));
    setKeyName(Utf8("發票號碼"));
    setKeyFieldLookInAddMode(true);
    setKeysRememberPrevious({Qt::Key_F2, Qt::Key_F4});   // F1 and the other keys note nothing for the back buttons
    setNewRecordStays(true);
    setFocusField(m_posted);
    setLeaveQuestion(side.customer ? Utf8("確定離開客戶發票系統嗎？") : Utf8("確定離開廠商發票系統嗎？"));
    setExitKeyLeavesUnasked(true);
    // The record has its own copy of the code, so the box is cleared here and the record's value
    // in CheckInvoiceLogEntry.
    setChecker([this](Record& r) {
        // A code no party was found for is not kept, on the page either.
        if (m_party.name->text().trimmed().isEmpty()) m_party.code->clear();
        CheckInvoiceLogEntry(m_side, r);
    });
    // An edit of an invoice another workstation deleted meanwhile is refused, not added again.
    setWriter([this](db::Connection& c, const Record& r, const QString& oldKey) { WriteExistingRecord(c, *table(), r, oldKey); });
    connect(m_party.button, &QPushButton::clicked, this, [this] { m_party.chooseByLookup(this, m_net); });

    // The order of these three calls fixes the option indexes: 0 number, 1 party name, 2 posting
    // date. ApplyQueryOption and BuildQuerySql branch on them.
    addQueryOption(Utf8("發票號碼"), "", 10, Utf8("發票號碼:"));
    addQueryOption(side.word() + Utf8("名稱"), "", 20, side.word() + Utf8("名稱:"));
    addQueryOption(side.customer ? Utf8("入帳日期") : Utf8("出帳日期"), "", 7);
    setQueryFrameName(Utf8("span查詢條件"));
    const QueryBoxes* dates = addQueryBoxes(2, 3, {.maxLength = 7});
    // The arrays keep the numbers the boxes were added under: 2 is the start of the date range and
    // 3 its end.
    for (int i = 2; i <= 3; ++i) {
        m_queryCaptions[i] = dates->caption(i);
        m_queryBoxes[i] = dates->box(i);
    }

    // The report choice above the print range.
    auto* choices = new QGroupBox(Utf8("選擇報表"), printPage());
    auto* cl = new QVBoxLayout(choices);
    const QString captions[] = {Utf8("發票號碼"), Utf8("發票日期"), side.customer ? Utf8("入帳日期") : Utf8("出帳日期")};
    for (int i = 0; i < 3; ++i) {
        m_reports[i] = new QRadioButton(captions[i], choices);
        m_reports[i]->setObjectName(QStringLiteral("sopt選擇報表(%1)").arg(i));
        cl->addWidget(m_reports[i]);
        // clicked answers the user only. Checking the first button by code below does not emit it,
        // so chooseReport does not run during construction, and the colour and range length are
        // set by hand instead.
        connect(m_reports[i], &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    }
    m_reports[0]->setChecked(true);
    ColourChosenOption({m_reports[0], m_reports[1], m_reports[2]}, 0);
    qobject_cast<QVBoxLayout*>(printPage()->layout())->insertWidget(0, choices);
    reportDialog()->setRangeLength(m_number->maxLength());
    reportDialog()->setRangeUpperCase(false);
    resize(760, 520);
}

// Turns the buttons' 0 to 2 into the 1 to 3 that InvoiceLogListingStatement expects, with the
// number as the fallback.
int InvoiceLogForm::reportChoice() const
{
    for (int i = 0; i < 3; ++i)
        if (m_reports[i]->isChecked()) return i + 1;
    return 1;
}

// ---- records -----------------------------------------------------------------------------------------

// The window opens on the lowest invoice number.
int InvoiceLogForm::TakeHighestKey()
{
    // Gives 0 when a key was set, 1 when the log is empty and 9 when the read failed, after
    // reporting it.
    try {
        BusyPointer busy;
        // Should a number occur twice, the descending date puts its latest entry first among the
        // equals.
        const db::Rows rows = db::conn().query(Utf8("SELECT 發票號碼 FROM %1 ORDER BY 發票號碼, 發票日期 DESC LIMIT 1").arg(InvoiceLogTable(m_side)));
        if (rows.empty()) return 1;
        setCurrentKey(rows.front().text(0).trimmed());
        return 0;
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得所有發票號碼錯誤"), e, this);
        return 9;
    }
}

void InvoiceLogForm::AddDefaults()
{
    // Without this, a new entry would be taxed at the rate of the party shown before it.
    m_party.rate = kDefaultRate;
    m_date->setText(TodayRocDate());
    // Enabling comes before the focus, because a disabled window's box cannot take it.
    setEnabled(true);
    m_number->setFocus(Qt::OtherFocusReason);
    m_number->selectAll();
}

// The base class must go first: it fills the party code that the rate is then looked up by. A
// status other than 0 is handed on and the rate is left alone.
int InvoiceLogForm::ShowRecord(const QString& key)
{
    const int status = RecordForm::ShowRecord(key);
    if (status != 0) return status;
    // Stays in force when the party has no row in its table, as with an entry whose code was
    // dropped.
    m_party.rate = kDefaultRate;
    try {
        BusyPointer busy;
        const db::Rows rows = db::conn().query(Utf8("SELECT 發票稅率 FROM %1 WHERE %2 = ?").arg(m_side.partyTable(), m_side.codeColumn()),
                                               {m_party.code->text().trimmed()});
        // A negative rate is taken as 0, so such a party's entries get no tax.
        if (!rows.empty()) m_party.rate = std::max(0.0, rows.front().number(0));
    } catch (const std::exception&) {
        // Shown without its rate, the entry would be taxed at another: the page is left as a
        // record that cannot be read leaves it.
        ClearFormInputs(*this);
        return 9;
    }
    return 0;
}

// A failed display leaves no party of the entry before (its name and rate).
void InvoiceLogForm::ForgetShownChoices()
{
    m_party.name->clear();
    m_party.rate = kDefaultRate;
}

// The name is not typed into a column box of its own, and the boxes txt發票稅額 and txt發票總額 differ in
// name from their columns 稅額 and 總額. These three are therefore set by hand, on top of what the
// base class collects.
Record InvoiceLogForm::CollectRecord() const
{
    Record r = RecordForm::CollectRecord();
    r.set(m_side.nameColumn(), m_party.name->text().trimmed());
    r.set(Utf8("稅額"), db::jetVal(m_tax->text().trimmed()));
    r.set(Utf8("總額"), db::jetVal(m_total->text().trimmed()));
    return r;
}

// Counterpart of CollectRecord for the same three fields; a field added to one belongs in the
// other. The name shown is the one saved with the entry, not the party table's present one.
void InvoiceLogForm::ShowRecordFields(const Record& r)
{
    RecordForm::ShowRecordFields(r);
    m_party.name->setText(r.text(m_side.nameColumn()).trimmed());
    m_tax->setText(NumberToText(r.number(Utf8("稅額"))));
    m_total->setText(NumberToText(r.number(Utf8("總額"))));
}

// Enter works out the figures before the base class handles the key, so the focus is still on the
// box just typed in. With an amount of 1250 at 5 percent, the tax becomes 63 and the total 1313.
// This handler does nothing to the figures on other keys.
bool InvoiceLogForm::FormKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == m_party.code) {
            m_party.resolveTyped(this);
        } else if (focused == m_net) {
            // A rate that is not positive taxes nothing.
            m_tax->setText(NumberToText(InvoiceLogTax(db::jetVal(m_net->text()), std::max(0.0, m_party.rate))));
            // Reads back the tax box filled just above, so the tax has to be written first.
            m_total->setText(NumberToText(RoundTo(db::jetVal(m_net->text()) + db::jetVal(m_tax->text()), 0)));
        } else if (focused == m_tax) {
            // A tax corrected by hand is kept, and only the total follows it.
            m_total->setText(NumberToText(RoundTo(db::jetVal(m_net->text()) + db::jetVal(m_tax->text()), 0)));
        }
    }
    return RecordForm::FormKeyDown(e);
}

// ---- query page --------------------------------------------------------------------------------------

void InvoiceLogForm::ApplyQueryOption(int index)
{
    // The base class runs first so that the visibility and captions set here are the ones that
    // remain.
    RecordForm::ApplyQueryOption(index);
    const bool posted = index == 2;
    // The posting date option needs no search text and leaves just the date range, which the other
    // two options use for the invoice date.
    queryCaption()->setVisible(!posted);
    queryText()->setVisible(!posted);
    const QString word = posted ? (m_side.customer ? Utf8("入帳") : Utf8("出帳")) : Utf8("發票");
    m_queryCaptions[2]->setText(word + Utf8("日起:"));
    m_queryCaptions[3]->setText(word + Utf8("日迄:"));
    // The preset range is put back at each change of option, replacing dates typed before.
    m_queryBoxes[2]->setText(RocDateDaysAgo60());
    m_queryBoxes[3]->setText(MonthEndRocDate());
}

// Builds text and parameters side by side, the search pattern ahead of the two dates. Customer
// entries are sorted by year and month, newest first, and by day upwards within it: 0991123 is
// split into 09911 and 23. Vendor entries go by vendor code, newest date first.
void InvoiceLogForm::BuildQuerySql()
{
    const QString posted = m_side.customer ? Utf8("入帳日期") : Utf8("出帳日期");
    // The last column repeats the number as H發票號碼, and the widths below give it no room. All four
    // names are filled in by one arg call, so none is searched for markers again.
    QString sql = Utf8("SELECT 發票號碼, 發票日期, 入帳日期 AS %1, %2 AS %3, 金額, 稅額 AS 發票稅額, 總額 AS 發票總額, 說明, "
                     "發票號碼 AS \"H發票號碼\" FROM %4 WHERE ")
                      .arg(posted, m_side.nameColumn(), m_side.word(), InvoiceLogTable(m_side));
    const QString text = queryText()->text().trimmed();
    const QString from = m_queryBoxes[2]->text().trimmed(), to = m_queryBoxes[3]->text().trimmed();
    db::Params params;
    switch (queryOption()) {
    case 0:
    case 1:
        // Nothing typed adds no condition: an entry without a number or name is listed too.
        // Customers match anywhere in the name, vendors at its beginning.
        if (!text.isEmpty()) {
            const bool number = queryOption() == 0;
            sql += Utf8("%1 LIKE ? ESCAPE '!' AND ").arg(number ? Utf8("發票號碼") : m_side.nameColumn());
            // The text AB becomes %AB% for a number or a customer's name, but AB% for a vendor's
            // name.
            params = {(number || m_side.customer ? Utf8("%") : QString()) + LikeEscaped(text) + Utf8("%")};
        }
        sql += Utf8("發票日期 >= ? AND 發票日期 <= ?");
        // Appended, not assigned, because a pattern may already stand first. An entry without an
        // invoice date fails the comparison and is not listed.
        params.insert(params.end(), {from, to});
        break;
    // The search box is hidden for this option and its text plays no part.
    default:
        sql += Utf8("入帳日期 >= ? AND 入帳日期 <= ?");
        params = {from, to};
        break;
    }
    // A missing code or date (converted rows) sorts as the empty text on either engine.
    sql += m_side.customer ? Utf8(" ORDER BY substr(COALESCE(發票日期, ''), 1, 5) DESC, substr(COALESCE(發票日期, ''), 6, 2), 發票號碼")
                           : Utf8(" ORDER BY COALESCE(廠商代號, ''), COALESCE(發票日期, '') DESC, 發票號碼");
    setQuerySql(sql);
    QueryParams = params;
    // One width per selected column, nine in all; a column added to the statement needs one here
    // at the same place.
    QueryColumnWidths = {1400, 1100, 1100, 1400, 1200, 1200, 1200, 1900, 0};
}

// ---- print page --------------------------------------------------------------------------------------

void InvoiceLogForm::presetReport(int index)
{
    ReportDialog* d = reportDialog();
    if (index == 0) {
        // By number, the range runs from the entry on the page up to a run of z as long as the
        // number box allows, which sorts after digits and letters in code order.
        d->singleLabel()->setText(currentKey());
        d->rangeBox(1)->setText(QString(m_number->maxLength(), QLatin1Char('z')));
    } else {
        // The first five digits are year and month, so on 0991123 the range begins at 0991101.
        d->singleLabel()->setText(TodayRocDate().left(5) + Utf8("01"));
        d->rangeBox(1)->setText(MonthEndRocDate());
    }
    // The start of the range is copied from the single value, which must therefore be set first in
    // either branch.
    d->setRangeStart(d->singleLabel()->text());
}

void InvoiceLogForm::chooseReport(int index)
{
    ColourChosenOption({m_reports[0], m_reports[1], m_reports[2]}, index);
    // The length goes in before the presets, so that they are set under the new limit: ten for a
    // number, seven for a date.
    reportDialog()->setRangeLength(index == 0 ? m_number->maxLength() : 7);
    presetReport(index);
}

// The range boxes open locked, whichever range is chosen: a click on 列印範圍 opens them.
void InvoiceLogForm::EnterPrintMode()
{
    RecordForm::EnterPrintMode();
    // Follows the base class so that these presets replace its own; the choice counts from 1 and
    // the presets from 0.
    presetReport(reportChoice() - 1);
    for (int i = 0; i < 2; ++i) LockControl(*reportDialog()->rangeBox(i));
}

PrintStatement InvoiceLogForm::PrintSelection(const PrintRequest& request)
{
    // CreateReport prints from the same function with the same choice, so the rows selected here
    // and those on paper agree.
    const InvoiceLogStatement st = InvoiceLogListingStatement(m_side, reportChoice(), request);
    return {st.sql, st.params};
}

std::unique_ptr<report::Layout> InvoiceLogForm::CreateReport(const PrintRequest& request)
{
    return std::make_unique<InvoiceLogListing>(m_side, reportChoice(), request);
}

// ---- the priced-line picker --------------------------------------------------------------------------

frm銷貨輔助視窗_補填發票::frm銷貨輔助視窗_補填發票()
{
    setObjectName(Utf8("frm銷貨輔助視窗_補填發票"));
    setWindowTitle(Utf8("銷貨輔助視窗"));
    setDesignSizeTwips(11000, 6660);
    setErrorTitle(Utf8("取得所有銷貨資料錯誤"));
    // The widths follow the sixteen columns of ReadUninvoicedLines in order. From 單位 on they are
    // 0: read with the line, but given no room in the list.
    setListWidths({1100, 1000, 300, 500, 2100, 2050, 800, 800, 800, 0, 0, 0, 0, 0, 0, 0});
    setRightAligned({6, 7, 8});
    setCentred({2, 3});
    setChooseByDoubleClick(false);
}

db::Rows frm銷貨輔助視窗_補填發票::ReadList(const QString& key)
{
    // The excluded keys must have the form 出庫單號|銷貨單號|銷貨序, as the read ignores others.
    return ReadUninvoicedLines(db::conn(), request().partyCode, key, request().exclude);
}

frm客戶輔助視窗_補填發票::frm客戶輔助視窗_補填發票()
{
    setObjectName(Utf8("frm客戶輔助視窗_補填發票"));
    setWindowTitle(Utf8("客戶輔助視窗"));
    setDesignSizeTwips(6600, 6660);
    setErrorTitle(Utf8("取得所有客戶資料錯誤"));
    // Seven columns, of which address, 統一編號 and tax rate have no width.
    setListWidths({1200, 1500, 2000, 0, 0, 0, 1500});
    setChooseByDoubleClick(false);
    setDockWhenMoreThan(1);   // beside its caller alone already
}

// Handing over statements instead of rows allows the list to be read page by page.
std::optional<ListQuery> frm客戶輔助視窗_補填發票::ListStatements(const QString& key) { return UninvoicedCustomersQuery(key); }

InvoiceLinePicker::InvoiceLinePicker(const PartySide& side) : m_side(side)
{
    setObjectName(side.customer ? Utf8("frm銷貨輔助視窗_銷項") : Utf8("frm進貨輔助視窗_進項"));
    setWindowTitle(side.customer ? Utf8("銷項輔助視窗") : Utf8("輔助視窗"));
    setDesignSizeTwips(9465, 6660);
    setErrorTitle(Utf8("取得所有相關資料錯誤"));
    // One list of widths does for both sides because their columns come in the same order; product
    // code, pricing number and line have no width.
    setListWidths({1000, 900, 0, 2150, 700, 700, 700, 900, 900, 900, 0, 0});
    setRightAligned({4, 5, 6, 7, 8, 9});
    setChooseByDoubleClick(false);
    addFilterBox({.label = side.customer ? Utf8("銷貨單號：") : Utf8("採購單號："),
                  .startsWithKey = true,
                  .firstLoadStatus = Utf8("篩選資料中, 請稍等..."),
                  .maxLength = 9});
}

db::Rows InvoiceLinePicker::ReadList(const QString& key)
{
    // Here the excluded entries are values of the KEY column, unlike the three-part keys of the
    // picker for uninvoiced sales lines.
    return ReadInvoiceableLines(db::conn(), m_side, request().partyCode, key, request().exclude);
}
