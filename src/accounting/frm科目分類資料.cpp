/*
 * Maintains account classes, a code with a description each, and finds them by the beginning of
 * either. The constructor gives RecordForm the key box, the table and the function that removes a
 * class; ShowRecord fills the two boxes and SaveRecord checks them and writes them back. In edit
 * mode the key the record was opened under goes along with the new values, so that a changed code
 * still reaches the row it came from.
 */
#include "accounting/frm科目分類資料.h"
#include "accounting/Accounts.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "common/core/RuleViolation.h"
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

frm科目分類資料::frm科目分類資料(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm科目分類資料"));
    setWindowTitle(QStringLiteral("科目分類資料"));
    auto* fields = new QWidget(recordPage());
    fields->setMaximumWidth(560);
    auto* form = new QFormLayout(fields);
    m_code = new QLineEdit(recordPage());
    m_code->setObjectName(QStringLiteral("txt分類代號"));
    m_code->setMaxLength(10);
    InstallKeyFilter(m_code, 1);
    m_description = new QLineEdit(recordPage());
    m_description->setObjectName(QStringLiteral("txt分類說明"));
    InstallCharacterLimit(*m_description, 50);   // a longer stored text is saved back whole
    form->addRow(QStringLiteral("分類代號:"), m_code);
    form->addRow(QStringLiteral("分類說明:"), m_description);
    auto* page = new QVBoxLayout(recordPage());
    page->addWidget(fields);
    page->addStretch();

    setKeyBox(m_code, QStringLiteral("科目分類資料"), QStringLiteral("分類代號"));
    setKeyName(QStringLiteral("分類代號"));
    setKeyChangeQuestion(QStringLiteral("確定修改分類代號?"));
    setRemover(RemoveAccountClass);
    setFirstAfterKeyChange(true);   // a renamed class: the window goes to the first class
    setViewTakesBlankKey(true);
    setQueryFrameName(QStringLiteral("span查詢條件"));
    addQueryOption(QStringLiteral("分類代號"), "", 10, QStringLiteral("分類代號:"));
    addQueryOption(QStringLiteral("分類說明"), "", 20, QStringLiteral("分類說明:"));
    resize(740, 420);
}

void frm科目分類資料::BuildQueryPageControls() { InstallUpperCase(queryText()); }
void frm科目分類資料::BuildPrintPageControls() { reportDialog()->setRangeUpperCase(false); }

// Returns 0 once the boxes are filled, and 9 both for a key without a class and for a failed read.
// The exception's text goes no further than this method.
int frm科目分類資料::ShowRecord(const QString& key)
{
    try {
        BusyPointer busy;
        BeginShowRecord();
        const std::optional<AccountClassRecord> r = ReadAccountClass(db::conn(), key);
        if (!r) return 9;
        // The box takes the code as stored, which need not be spelled like the key asked for.
        SetKeyText(r->code);
        m_description->setText(r->description);
    } catch (const std::exception&) {
        return 9;
    }
    EndShowRecord(m_description);
    return 0;
}

// Own save: the window has no bound fields (no described table behind setKeyBox).
void frm科目分類資料::SaveRecord()
{
    // Trimming comes before the test, so a box holding just blanks counts as empty.
    const AccountClassRecord r{m_code->text().trimmed(), m_description->text().trimmed()};
    if (r.code.isEmpty() || r.description.isEmpty()) {
        // With both boxes empty the violation names the code, the first of the two.
        ReportViolation(FieldRuleViolation(QStringLiteral("所有欄位皆不可為空白!"),
                                           r.code.isEmpty() ? QStringLiteral("分類代號") : QStringLiteral("分類說明"), msg::kError));
        return;
    }
    // Asked after the check, so that the user isn't questioned about a record that would be
    // refused anyway.
    if (!ConfirmUpdate()) return;
    try {
        BusyPointer busy;
        // An edit passes the old key beside the new values: renaming A1 to B1 sends B1 in r and A1
        // as the key. A new class passes an empty string.
        WriteAccountClass(db::conn(), r, currentMode() == RecordMode::Edit ? currentKey() : QString());
    } catch (const std::exception& e) {
        ReportSaveError(e, QStringLiteral("分類代號重複!"));
        // FinishSave isn't reached after an error, so the save isn't completed and the typed
        // values can be corrected.
        return;
    }
    ReportSaved();
    FinishSave();
}

void frm科目分類資料::ApplyQueryOption(int index)
{
    RecordForm::ApplyQueryOption(index);
    queryText()->setFocus(Qt::OtherFocusReason);
}

// The print page opens in the first range box.
void frm科目分類資料::EnterPrintMode()
{
    RecordForm::EnterPrintMode();
    QLineEdit* first = reportDialog()->rangeBox(0);
    first->setFocus(Qt::OtherFocusReason);
    first->selectAll();
}

void frm科目分類資料::BuildQuerySql()
{
    // Option 1 searches the description; any other value falls back to the code.
    const QString column = queryOption() == 1 ? QStringLiteral("分類說明") : QStringLiteral("分類代號");
    setQuerySql(QStringLiteral("SELECT 分類代號, 分類說明, 分類代號 AS \"H分類代號\" FROM 科目分類資料 WHERE %1 LIKE ? ESCAPE '!' "
                              "ORDER BY 分類代號")
                   .arg(column));
    // The percent sign stands at the end alone, so the search is by beginning: 11 finds 1101 but
    // not 2110. With nothing typed the pattern is a bare percent sign and puts no limit on the
    // list.
    QueryParams = {LikeEscaped(queryCondition()) + QStringLiteral("%")};
    QueryColumnWidths = {1500, 4000, 0};
}
