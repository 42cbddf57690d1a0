#include "admin/frm備忘錄.h"
#include "admin/Memos.h"
#include "admin/rpt備忘錄資料表.h"
#include "admin/rpt公告.h"
#include "common/PlainTextBox.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
struct MemoQueryOption {
    const char* caption;
    const char* label;
    int limit;
};
constexpr int kCodeLength = 9;   // typed codes
const MemoQueryOption kMemoQuery[] = {{"代　　號", "代　　號:", 9}, {"對　　象", "對　　象:", 50}, {"摘　　要", "摘　　要:", 50}};
} // namespace

frm備忘錄::frm備忘錄(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm備忘錄"));
    setViewTakesBlankKey(true);
    setWindowTitle(QStringLiteral("備忘錄及公告"));
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    QFormLayout* form = addFieldForm(760);
    txt代號 = addTextField(form, QStringLiteral("代　　號:"), QStringLiteral("代號"));
    txt日期 = addTextField(form, QStringLiteral("日　　期:"), QStringLiteral("日期"));
    addTextField(form, QStringLiteral("對　　象:"), QStringLiteral("對象"))->setMaxLength(100);
    txt摘要 = new PlainTextBox(recordPage());
    txt摘要->setObjectName(QStringLiteral("txt摘要"));
    txt摘要->setMinimumHeight(220);
    form->addRow(QStringLiteral("摘　　要:"), txt摘要);
    txt代號->setMaxLength(kCodeLength);
    InstallUpperCase(txt代號);
    txt日期->setMaxLength(7);
    InstallDateField(txt日期);

    setTable(QStringLiteral("備忘錄"));
    setFocusField(txt日期);
    setFirstAfterKeyChange(true);

    // Query: code, addressee or text, within a date range.
    for (const MemoQueryOption& o : kMemoQuery) addQueryOption(QString::fromUtf8(o.caption), "", o.limit, QString::fromUtf8(o.label));
    setPrintRangeLength(10);
    resize(820, 560);
}

void frm備忘錄::BuildQueryPageControls()
{
    const QueryBoxes* dates = addQueryBoxes(1, 2, {.maxLength = 7, .captions = {QStringLiteral("起始日期:"), QStringLiteral("結束日期:")},
                                                   .rowName = QStringLiteral("row查詢日期")});
    txt查詢起始 = dates->box(1);
    txt查詢結束 = dates->box(2);
    for (QLineEdit* d : {txt查詢起始, txt查詢結束}) InstallDateField(d);
}

void frm備忘錄::BuildPrintPageControls()
{
    // The range takes its codes as typed.
    ReportDialog* rd = reportDialog();
    rd->setRangeUpperCase(false);
    // The memo listing or the announcement.
    auto* choiceTitle = new QLabel(QStringLiteral("選擇報表"), rd);
    auto* choiceBox = new QGroupBox(rd);
    choiceBox->setObjectName(QStringLiteral("frame選擇報表"));
    auto* choices = new QHBoxLayout(choiceBox);
    const char* layouts[] = {"備忘錄資料表", "公告"};
    for (int i = 0; i < 2; ++i) {
        sopt選擇報表[i] = new QRadioButton(QString::fromUtf8(layouts[i]), choiceBox);
        sopt選擇報表[i]->setObjectName(QStringLiteral("sopt選擇報表(%1)").arg(i));
        choices->addWidget(sopt選擇報表[i]);
        connect(sopt選擇報表[i], &QRadioButton::toggled, this, [this] {
            for (QRadioButton* b : sopt選擇報表) SetForeColor(b, b->isChecked() ? QColor(Qt::blue) : QColor(0x80, 0x80, 0x80));
        });
    }
    choices->addStretch(1);
    sopt選擇報表[0]->setChecked(true);
    rd->chooseOption(ReportDialog::Single);
    auto* rdLayout = static_cast<QVBoxLayout*>(rd->layout());
    rdLayout->insertWidget(2, choiceTitle);
    rdLayout->insertWidget(3, choiceBox);
}

void frm備忘錄::AddDefaults()
{
    txt代號->setMaxLength(kCodeLength);
    SetReadOnlyLook(*txt代號);
    txt日期->setText(TodayRocDate());
    txt日期->setFocus(Qt::OtherFocusReason);
    txt日期->selectAll();
}

// Own save: a new memo's code comes from the write, which hands it out under the write lock.
void frm備忘錄::SaveRecord()
{
    ZeroPadControl(txt日期, 7);
    const Record r = CollectRecord();
    if (currentMode() == RecordMode::Edit && r.text(QStringLiteral("代號")).trimmed().isEmpty()) {
        ReportViolation(RuleViolation(QStringLiteral("「代號」欄位不可為空白!"), msg::kError));
        return;
    }
    if (!ConfirmUpdate()) return;
    QString code;
    try {
        BusyPointer busy;
        code = WriteMemo(db::conn(), r, currentMode() == RecordMode::Edit ? currentKey() : QString(), TodayRocDate());
    } catch (const std::exception& e) {
        ReportSaveError(e, duplicateKeyText());
        return;
    }
    txt代號->setMaxLength(std::max<int>(kCodeLength, code.size()));
    txt代號->setText(code);
    ReportSaved();
    FinishSave();
}

// The text of several lines is a field of its own kind.
Record frm備忘錄::CollectRecord() const
{
    Record r = RecordForm::CollectRecord();
    r.set(QStringLiteral("摘要"), txt摘要->toPlainText());
    return r;
}

void frm備忘錄::ShowRecordFields(const Record& r)
{
    // The hundredth memo of a day has a code one character longer than a typed one: shown whole.
    if (r.has(QStringLiteral("代號"))) txt代號->setMaxLength(std::max<int>(kCodeLength, r.text(QStringLiteral("代號")).size()));
    RecordForm::ShowRecordFields(r);
    if (r.has(QStringLiteral("摘要"))) txt摘要->setPlainText(r.text(QStringLiteral("摘要")));
}

void frm備忘錄::ApplyQueryOption(int index)
{
    RecordForm::ApplyQueryOption(index);
    // From the first day of the month 60 days back to the end of this month.
    txt查詢起始->setText(RocDateDaysAgo60().left(5) + QStringLiteral("01"));
    txt查詢結束->setText(MonthEndRocDate());
}

void frm備忘錄::BuildQuerySql()
{
    const QString text = queryCondition().trimmed();
    QueryParams = {txt查詢起始->text().trimmed(), txt查詢結束->text().trimmed()};
    // An empty text sought adds no condition: memos without an addressee or text are listed too.
    QString where;
    if (!text.isEmpty()) {
        const int option = queryOption();
        where = option == 0 ? QStringLiteral(" AND 代號 LIKE ? ESCAPE '!'")
                            : QStringLiteral(" AND %1 LIKE ? ESCAPE '!'").arg(option == 1 ? QStringLiteral("對象") : QStringLiteral("摘要"));
        QueryParams.push_back((option == 0 ? QString() : QStringLiteral("%")) + LikeEscaped(text) + QStringLiteral("%"));
    }
    setQuerySql(QStringLiteral("SELECT 代號, 日期, 對象, 摘要, 代號 AS \"H代號\" FROM 備忘錄 WHERE 日期 >= ? AND 日期 <= ?%1 "
                              "ORDER BY 代號 DESC")
                   .arg(where));
    QueryColumnWidths = {1400, 1200, 3100, 4200, 0};
}

std::unique_ptr<report::Layout> frm備忘錄::CreateReport(const PrintRequest& request)
{
    if (sopt選擇報表[1]->isChecked()) return std::make_unique<rpt公告>(request);
    return std::make_unique<rpt備忘錄資料表>(request);
}
