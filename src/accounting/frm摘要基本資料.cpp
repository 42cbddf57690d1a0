/*
 * Maintains the short descriptions kept for voucher lines. RecordForm drives the modes, while this
 * class supplies the boxes, the query, the report and the reading and saving of a record. The
 * constructor hands the code proposal and the remover to the base as functions. ShowRecord and
 * SaveRecord carry values between the boxes and a SummaryRecord, whose storage is left to
 * ReadSummary and WriteSummary.
 */
#include "accounting/frm摘要基本資料.h"
#include "accounting/Accounts.h"
#include "accounting/rpt摘要說明資料表.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/core/RuleViolation.h"
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

frm摘要基本資料::frm摘要基本資料(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm摘要基本資料"));
    setWindowTitle(QStringLiteral("摘要說明管理"));
    auto* fields = new QWidget(recordPage());
    fields->setMaximumWidth(640);
    auto* form = new QFormLayout(fields);
    m_code = new QLineEdit(recordPage());
    m_code->setObjectName(QStringLiteral("txt代號"));
    m_code->setMaxLength(5);
    m_code->setMaximumWidth(120);
    m_text = new QLineEdit(recordPage());
    m_text->setObjectName(QStringLiteral("txt摘要說明"));
    // A longer stored text is saved back whole; typing is held to the length.
    InstallCharacterLimit(*m_text, 50);
    m_remark = new QLineEdit(recordPage());
    m_remark->setObjectName(QStringLiteral("txt備註"));
    InstallCharacterLimit(*m_remark, 50);
    form->addRow(QStringLiteral("代　　號:"), m_code);
    form->addRow(QStringLiteral("摘要說明:"), m_text);
    form->addRow(QStringLiteral("備　　註:"), m_remark);
    auto* page = new QVBoxLayout(recordPage());
    page->addWidget(fields);
    page->addStretch();

    setKeyBox(m_code, QStringLiteral("摘要資料"), QStringLiteral("代號"));
    setKeyName(QStringLiteral("代號"));
    setKeyProposal(ProposeSummaryCode);
    setRemover(RemoveSummary);
    setFirstAfterKeyChange(true);
    setQueryFrameName(QStringLiteral("span查詢條件"));
    setQueryFocusesList(false);
    setOptionClickFocus(OptionFocus::None);
    addQueryOption(QStringLiteral("代　　號"), "", 5, QStringLiteral("代　　號:"));
    addQueryOption(QStringLiteral("摘要說明"), "", 50, QStringLiteral("摘要說明:"));
    setPrintRangeLength(5);
    resize(740, 440);
}

void frm摘要基本資料::BuildQueryPageControls() { InstallUpperCase(queryText()); }
void frm摘要基本資料::BuildPrintPageControls() { reportDialog()->setRangeUpperCase(false); }

// Returns 0 when the record is shown and 9 when there is none or reading failed; the exception is
// not reported here, so the caller learns no more than the number. EndShowRecord is reached on
// success alone.
int frm摘要基本資料::ShowRecord(const QString& key)
{
    try {
        BusyPointer busy;
        BeginShowRecord();
        const std::optional<SummaryRecord> r = ReadSummary(db::conn(), key);
        if (!r) return 9;
        SetKeyText(r->code);
        m_text->setText(r->text);
        m_remark->setText(r->remark);
    } catch (const std::exception&) {
        return 9;
    }
    EndShowRecord(m_text);
    return 0;
}

// Own save: the window has no bound fields (no described table behind setKeyBox).
void frm摘要基本資料::SaveRecord()
{
    // Trimmed before the test below, so a code or text of blanks counts as empty.
    const SummaryRecord r{m_code->text().trimmed(), m_text->text().trimmed(), m_remark->text().trimmed()};
    if (r.code.isEmpty() || r.text.isEmpty()) {
        ReportViolation(FieldRuleViolation(QStringLiteral("「代號」、「摘要說明」欄位不可為空白!"),
                                           r.code.isEmpty() ? QStringLiteral("代號") : QStringLiteral("摘要說明"), msg::kError));
        return;
    }
    if (!ConfirmUpdate()) return;
    try {
        BusyPointer busy;
        // In edit mode the key the record was opened under goes along, so a changed code can still
        // be matched to its old record. In other modes the old key is empty.
        WriteSummary(db::conn(), r, currentMode() == RecordMode::Edit ? currentKey() : QString());
    } catch (const std::exception& e) {
        // Returning before FinishSave leaves the typed values in the boxes for another try.
        ReportSaveError(e, QStringLiteral("代號重複!"));
        return;
    }
    ReportSaved();
    FinishSave();
}

void frm摘要基本資料::BuildQuerySql()
{
    // Option 1 is the second one added in the constructor and searches the text; otherwise the
    // code is searched. The widths follow the selected columns, with 0 for the repeated code.
    SetContainsQuery(QStringLiteral("SELECT 代號, 摘要說明, 備註, 代號 AS \"H代號\" FROM 摘要資料"),
                     queryOption() == 1 ? QStringLiteral("摘要說明") : QStringLiteral("代號"), queryCondition(),
                     QStringLiteral("代號"), {1500, 4400, 4000, 0});
}

void frm摘要基本資料::EnterPrintMode()
{
    RecordForm::EnterPrintMode();
    // The range boxes open locked, whichever option is chosen; choosing 列印範圍 unlocks them.
    for (int i = 0; i < 2; ++i) LockControl(*reportDialog()->rangeBox(i));
}

std::unique_ptr<report::Layout> frm摘要基本資料::CreateReport(const PrintRequest& request)
{
    return std::make_unique<rpt摘要說明資料表>(request);
}
