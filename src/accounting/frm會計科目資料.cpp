/*
 * Shows, edits, finds and prints the chart of accounts on the record, query and print pages of
 * RecordForm, with the reading and writing left to ReadAccount, WriteAccount and RemoveAccount. A
 * record passes from ShowRecord into the boxes and from there through SaveRecord into
 * WriteAccount, which also gets the code the record was opened under. The class code and its name
 * label belong together: a change of the code blanks the label, and a save is refused until a
 * lookup has filled it again. The query takes one condition at a time, the print page up to four
 * together.
 */
#include "accounting/frm會計科目資料.h"
#include "accounting/Accounts.h"
#include "accounting/rpt會計科目資料表.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm會計科目資料::frm會計科目資料(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm會計科目資料"));
    setWindowTitle(QStringLiteral("會計科目資料"));

    auto* fields = new QWidget(recordPage());
    fields->setMaximumWidth(640);
    auto* form = new QFormLayout(fields);
    m_code = new QLineEdit(recordPage());
    m_code->setObjectName(QStringLiteral("txt會計科目"));
    m_code->setMaxLength(10);
    m_name = new QLineEdit(recordPage());
    m_name->setObjectName(QStringLiteral("txt科目名稱"));
    InstallCharacterLimit(*m_name, 50);   // a longer stored text is saved back whole
    m_classCode = new QLineEdit(recordPage());
    m_classCode->setObjectName(QStringLiteral("txt分類代號"));
    InstallCharacterLimit(*m_classCode, 10);
    m_classCode->setMaximumWidth(120);
    InstallKeyFilter(m_classCode, 1);
    m_className = new QLabel(recordPage());
    m_className->setObjectName(QStringLiteral("lbl科目分類"));
    m_className->setMinimumWidth(200);
    m_className->setFrameShape(QFrame::StyledPanel);
    auto* classButton = new QPushButton(QStringLiteral("分類視窗"), recordPage());
    classButton->setObjectName(QStringLiteral("scmd分類視窗"));
    classButton->setAutoDefault(false);
    classButton->setFocusPolicy(Qt::NoFocus);
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(m_classCode);
    classRow->addWidget(m_className, 1);
    classRow->addWidget(classButton);
    m_side = new QComboBox(recordPage());
    m_side->setObjectName(QStringLiteral("cbo借貸"));
    m_side->setMaximumWidth(120);
    form->addRow(QStringLiteral("會計科目:"), m_code);
    form->addRow(QStringLiteral("科目名稱:"), m_name);
    form->addRow(QStringLiteral("科目分類:"), classRow);
    form->addRow(QStringLiteral("借  ／  貸:"), m_side);
    auto* page = new QVBoxLayout(recordPage());
    page->addWidget(fields);
    page->addStretch();
    setTabOrder(m_code, m_name);
    setTabOrder(m_name, m_classCode);
    setTabOrder(m_classCode, m_side);

    setKeyBox(m_code, QStringLiteral("會計科目資料"), QStringLiteral("會計科目"));
    setKeyName(QStringLiteral("會計科目"));
    setKeyChangeQuestion(QStringLiteral("確定修改會計科目?"));
    setKeyProposal(ProposeAccountCode, QStringLiteral("取得會計科目流水號錯誤"));
    setRemover(RemoveAccount);
    setFirstAfterKeyChange(true);   // after a new code the window stands on the first account
    setViewTakesBlankKey(true);
    setQueryFrameName(QStringLiteral("span查詢條件"));
    // The order in which the options are added is their index in BuildQuerySql: 0 code, 1 name, 2
    // class, 3 side. Moving one here without moving its condition there would search the wrong
    // column.
    addQueryOption(QStringLiteral("會計科目"), "", 10, QStringLiteral("會計科目:"));
    addQueryOption(QStringLiteral("科目名稱"), "", 20, QStringLiteral("科目名稱:"));
    addQueryOption(QStringLiteral("科目分類"), "", 20, QStringLiteral("科目分類:"));
    addQueryListOption(QStringLiteral("借／貸"), "", QStringLiteral("科目借貸:"));
    setOptionClickFocus(OptionFocus::BoxOnly);   // the side list comes up without the cursor

    // The print page: four prefix conditions instead of a print range (BuildPrintPageControls).
    useOwnPrintPage();

    // textChanged also fires when code calls setText, not just on typing, so whoever fills both
    // class fields must write the code first and the name second; in the other order the name
    // would be wiped at once.
    QObject::connect(m_classCode, &QLineEdit::textChanged, this, [this] { m_className->clear(); });
    QObject::connect(m_classCode, &QLineEdit::returnPressed, this, [this] { lookUpClassByCode(); });
    QObject::connect(classButton, &QPushButton::clicked, this, [this] { lookUpClassFromList(); });
    resize(740, 440);
}

frm會計科目資料::~frm會計科目資料() = default;

void frm會計科目資料::BuildQueryPageControls()
{
    queryList()->setObjectName(QStringLiteral("cbo科目借貸查詢"));
    InstallUpperCase(queryText());
}

void frm會計科目資料::BuildPrintPageControls()
{
    auto* pl = new QVBoxLayout(printPage());
    auto* title = new QLabel(QStringLiteral("條件設定"), printPage());
    auto* conditions = new QWidget(printPage());
    conditions->setMaximumWidth(520);
    auto* pf = new QFormLayout(conditions);
    // Box 0 is the code, 1 the name and 2 the class; PrintRecords reads them back by these
    // positions, so limits, captions and reader must keep the same order.
    const int limits[3] = {15, 20, 15};
    const QString captions[3] = {QStringLiteral("會計科目:"), QStringLiteral("科目名稱:"), QStringLiteral("科目分類:")};
    for (int i = 0; i < 3; ++i) {
        m_printBoxes[i] = new QLineEdit(conditions);
        m_printBoxes[i]->setObjectName(QStringLiteral("txt列印範圍(%1)").arg(i));
        m_printBoxes[i]->setMaxLength(limits[i]);
        InstallSelectAllOnFocus(m_printBoxes[i]);
        pf->addRow(captions[i], m_printBoxes[i]);
    }
    m_printSide = new QComboBox(conditions);
    m_printSide->setObjectName(QStringLiteral("cbo科目借貸列印"));
    pf->addRow(QStringLiteral("借 ／ 貸 :"), m_printSide);
    auto* buttons = new QHBoxLayout;
    auto* preview = new QPushButton(QStringLiteral("預覽列印"), printPage());
    preview->setObjectName(QStringLiteral("ssc預覽列印"));
    auto* print = new QPushButton(QStringLiteral("列印"), printPage());
    print->setObjectName(QStringLiteral("ssc列印"));
    auto* back = new QPushButton(QStringLiteral("回前畫面"), printPage());
    back->setObjectName(QStringLiteral("ssc回前畫面_列印"));
    for (QPushButton* b : {preview, print, back}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    pl->addWidget(title);
    pl->addWidget(conditions);
    pl->addLayout(buttons);
    pl->addStretch();
    // While a listing is made, what is pressed meanwhile prints or closes nothing.
    QObject::connect(preview, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintRecords(true);
    });
    QObject::connect(print, &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintRecords(false);
    });
    QObject::connect(back, &QPushButton::clicked, this, [this] { ReturnToPreviousMode(); });
}

// Starts from an empty list because it runs for each record shown: otherwise the two sides would
// pile up, and an odd side added by ShowRecord for one account would stay on offer for the next.
void frm會計科目資料::fillSides(QComboBox* box)
{
    box->clear();
    box->addItems({QStringLiteral("借方"), QStringLiteral("貸方")});
}

// ---- record page ---------------------------------------------------------------------------------

int frm會計科目資料::ShowRecord(const QString& key)
{
    // Returns 0 when the record is on screen and 9 when the account is not found or the read
    // fails; in both failing cases EndShowRecord is not reached.
    try {
        BusyPointer busy;
        BeginShowRecord();
        m_className->clear();
        fillSides(m_side);
        const std::optional<AccountRecord> r = ReadAccount(db::conn(), key);
        if (!r) return 9;
        SetKeyText(r->code);
        m_name->setText(r->name);
        m_classCode->setText(r->classCode);
        // After the code: a change of the code blanks the label.
        m_className->setText(r->className);
        // A side the list lacks (an older book's) shows as stored, so that a save keeps it.
        if (!r->side.isEmpty() && m_side->findText(r->side) < 0) m_side->addItem(r->side);
        m_side->setCurrentIndex(m_side->findText(r->side));
    } catch (const std::exception&) {
        return 9;
    }
    EndShowRecord(m_name);
    return 0;
}

void frm會計科目資料::AddDefaults()
{
    m_className->clear();
    fillSides(m_side);
    m_side->setCurrentIndex(0);
    RecordForm::AddDefaults();
}

// Runs on Enter in the class code box. A known code fills in its name without a window; an unknown
// one, or a failed read after its message, opens the class list with the typed text. Leaving that
// list without a choice changes nothing.
void frm會計科目資料::lookUpClassByCode()
{
    const QString typed = m_classCode->text().trimmed();
    std::optional<LookupChoice> chosen;
    try {
        BusyPointer busy;
        if (const std::optional<AccountClassRecord> k = ReadAccountClass(db::conn(), typed); k && !k->code.trimmed().isEmpty())
            chosen = LookupChoice{{k->code, k->description}};
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依分類代號取得科目分類錯誤"), e, this);
    }
    if (!chosen) chosen = RunLookup(QStringLiteral("frm分類輔助視窗"), typed, this);
    if (!chosen) return;
    m_classCode->setText(chosen->code());
    m_className->setText(chosen->name());
}

void frm會計科目資料::lookUpClassFromList()
{
    const auto chosen = RunLookup(QStringLiteral("frm分類輔助視窗"), QString(), this);
    if (!chosen) return;
    m_classCode->setText(chosen->code());
    m_className->setText(chosen->name());
}

// Own save: fixed accounts are refused and the window has no bound fields.
void frm會計科目資料::SaveRecord()
{
    // The key of the record being edited is tested, not the text in the code box, so typing
    // another code over a fixed account does not let the change through.
    if (currentMode() == RecordMode::Edit && IsFixedAccount(currentKey())) {
        msg::error(QStringLiteral("固定科目不可修改!"), msg::kError, this);
        return;
    }
    const AccountRecord r{m_code->text().trimmed(), m_name->text().trimmed(), m_classCode->text().trimmed(),
                          m_className->text().trimmed(), m_side->currentText().trimmed()};
    // Example: class code 11 typed without Enter leaves the label blank, so the save is refused
    // and the cursor goes to 分類代號.
    if (r.code.isEmpty() || r.classCode.isEmpty() || r.name.isEmpty() || r.className.isEmpty()) {
        // The cursor goes to the first box left blank; a class without its name, to the class code.
        const QString blank = r.code.isEmpty()   ? QStringLiteral("會計科目")
                              : r.name.isEmpty() ? QStringLiteral("科目名稱")
                                                 : QStringLiteral("分類代號");
        ReportViolation(FieldRuleViolation(QStringLiteral("所有欄位皆不可為空白!"), blank, msg::kError));
        return;
    }
    if (!ConfirmUpdate()) return;
    try {
        BusyPointer busy;
        // In edit mode the code the record was opened under goes along, because the one in r may
        // have been retyped; an empty string marks a new account.
        WriteAccount(db::conn(), r, currentMode() == RecordMode::Edit ? currentKey() : QString());
    } catch (const RuleViolation& e) {
        // Both failures return before FinishSave, so the entry stays in the window to be
        // corrected. A rule violation speaks with its own text, while ReportSaveError is given the
        // wording for a duplicate code.
        msg::error(e.text(), msg::kError, this);
        return;
    } catch (const std::exception& e) {
        ReportSaveError(e, QStringLiteral("會計科目重複!"));
        return;
    }
    ReportSaved();
    FinishSave();
}

void frm會計科目資料::DeleteRecord(const QString& key)
{
    if (IsFixedAccount(key)) {
        msg::error(QStringLiteral("固定科目不可刪除!"), msg::kError, this);
        return;
    }
    RecordForm::DeleteRecord(key);
}

// ---- query page ----------------------------------------------------------------------------------

void frm會計科目資料::FillQueryLists()
{
    fillSides(queryList());
}

void frm會計科目資料::BuildQuerySql()
{
    // The position of a condition is the index of its query option. The class condition has two
    // placeholders, as what is typed may be the start of either the class code or the class name.
    static const char* const conditions[] = {"會計科目 LIKE ? ESCAPE '!'", "科目名稱 LIKE ? ESCAPE '!'", "(分類代號 LIKE ? ESCAPE '!' OR 科目分類 LIKE ? ESCAPE '!')",
                                             "借貸 LIKE ? ESCAPE '!'"};
    const int option = qBound(0, queryOption(), 3);
    const QString typed = queryCondition();
    // The percent sign goes on after the escaping, so it is the one wildcard in the pattern and
    // the search is by prefix: 11 becomes 11%, which finds 1101 but not 2111.
    const QString pattern = LikeEscaped(typed) + QStringLiteral("%");
    // Nothing typed lists every account, one missing the searched column too.
    setQuerySql(QStringLiteral("SELECT 會計科目, 科目名稱, 分類代號 || '  ' || 科目分類 AS 科目分類, 借貸, 會計科目 AS \"H會計科目\" "
                              "FROM 會計科目資料 WHERE %1 ORDER BY 會計科目")
                   .arg(typed.isEmpty() ? QStringLiteral("1 = 1") : QString::fromUtf8(conditions[option])));
    // The number of values must match the placeholders of the condition in use: none when nothing
    // is typed, two for the class, one otherwise.
    QueryParams = typed.isEmpty() ? db::Params{} : option == 2 ? db::Params{pattern, pattern} : db::Params{pattern};
    QueryColumnWidths = {1500, 4000, 2900, 1500, 0};
}

// ---- print page ----------------------------------------------------------------------------------

void frm會計科目資料::EnterPrintMode()
{
    setCurrentMode(RecordMode::Print);
    ShowModePage(RecordMode::Print);
    SetRecordKeysEnabled(false);
    for (QLineEdit* box : m_printBoxes) UnlockControl(*box);
    fillSides(m_printSide);
    // No side is selected at first, so PrintRecords hands over an empty side unless the user picks
    // one.
    m_printSide->setCurrentIndex(-1);
    m_printBoxes[0]->setFocus(Qt::OtherFocusReason);
}

void frm會計科目資料::PrintRecords(bool preview)
{
    // The condition boxes are null until BuildPrintPageControls has run, so the pages must exist
    // before they are read.
    buildPages();
    try {
        const QString code = m_printBoxes[0]->text().trimmed(), name = m_printBoxes[1]->text().trimmed(),
                      accountClass = m_printBoxes[2]->text().trimmed(), side = m_printSide->currentText().trimmed();
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            const db::Command q = rpt會計科目資料表::selection(code, name, accountClass, side);
            if (c.query(q.sql, q.params).empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        // Stands outside the block above, so that the busy pointer is gone by the time the preview
        // or the printer is in use.
        rpt會計科目資料表 listing(code, name, accountClass, side);
        if (preview) listing.preview(this);
        else listing.print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
