#include "master/frm指送客戶系統.h"
#include "common/ModalChild.h"
#include "common/EditableCombo.h"
#include "common/FormInput.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "master/DesignatedCustomers.h"
#include "master/frm複製資料.h"
#include "master/rpt客戶名冊資料表1_簡表.h"
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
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

namespace {

// A lookup button beside a code box: clicked only (Enter moves past it).
QPushButton* designatedLookupButton(QWidget* parent, const QString& name)
{
    auto* b = new QPushButton(QStringLiteral("…"), parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    return b;
}

} // namespace

frm指送客戶系統::frm指送客戶系統(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm指送客戶系統"));
    setWindowTitle(QStringLiteral("指送客戶系統"));
    // This window's keys carry no blanks around their captions.
    setToolKeyText(QStringLiteral("add"), QStringLiteral("新增"), QStringLiteral("新增(F1)"));
    setToolKeyText(QStringLiteral("edit"), QStringLiteral("修改"), QStringLiteral("修改"));
    setToolKeyText(QStringLiteral("first"), QStringLiteral("第一筆"), QStringLiteral("第一筆(Ctrl-Home)"));
    setCancelEnablesView(true);
    setKeysRememberPrevious({Qt::Key_F2, Qt::Key_F4});   // F1 and the other keys note nothing for the back buttons

    QWidget* page = recordPage();
    auto* pageLayout = new QVBoxLayout(page);
    auto* fields = new QWidget(page);
    fields->setObjectName(QStringLiteral("fields"));
    fields->setMaximumWidth(900);
    pageLayout->addWidget(fields);
    auto* grid = new QGridLayout(fields);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Made in tab order: code, short name, date, full name, grade, then the rest down the page.
    auto box = [&](const char* column) {
        auto* e = new QLineEdit(fields);
        e->setObjectName(QStringLiteral("txt") + QString::fromUtf8(column));
        return e;
    };
    auto caption = [&](const char* text) { return new QLabel(QString::fromUtf8(text), fields); };
    txt客戶代號 = box("客戶代號");
    txt客戶簡稱 = box("客戶簡稱");
    txt建檔日期 = box("建檔日期");
    txt客戶全銜 = box("客戶全銜");
    cbo等級 = new QComboBox(fields);
    cbo等級->setObjectName(QStringLiteral("cbo等級"));
    MakeComboEditable(cbo等級);
    cbo等級->setInsertPolicy(QComboBox::NoInsert);
    // The list is filled once per opening and kept through clearing; showing a record takes it away.
    SetControlTag(cbo等級, kTagKeep);
    QLineEdit* txt負責人 = box("負責人");
    QLineEdit* txt聯絡人 = box("聯絡人");
    QLineEdit* txt電話1 = box("電話1");
    QLineEdit* txt電話2 = box("電話2");
    QLineEdit* txt傳真號碼 = box("傳真號碼");
    QLineEdit* txt統一編號 = box("統一編號");
    txt業務員代號 = box("業務員代號");
    auto* scmd業務員代號 = designatedLookupButton(fields, QStringLiteral("scmd業務員代號"));
    lbl業務員名稱 = new QLabel(fields);
    lbl業務員名稱->setObjectName(QStringLiteral("lbl業務員名稱"));
    lbl業務員名稱->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lbl業務員名稱->setMinimumWidth(90);
    txt行動電話 = box("行動電話");
    txt通訊地址 = box("通訊地址");
    txt送貨地址1 = box("送貨地址1");
    QLineEdit* txt送貨地址2 = box("送貨地址2");
    QLineEdit* txt送貨地址3 = box("送貨地址3");
    QLineEdit* txtEMAIL = box("EMAIL");
    QLineEdit* txt備註 = box("備註");

    grid->addWidget(caption("客戶代號:"), 0, 0);
    grid->addWidget(txt客戶代號, 0, 1);
    grid->addWidget(caption("建檔日期:"), 0, 2);
    grid->addWidget(txt建檔日期, 0, 3);
    grid->addWidget(caption("客戶簡稱:"), 1, 0);
    grid->addWidget(txt客戶簡稱, 1, 1);
    grid->addWidget(caption("等　　級:"), 1, 2);
    grid->addWidget(cbo等級, 1, 3);
    grid->addWidget(caption("客戶全銜:"), 2, 0);
    grid->addWidget(txt客戶全銜, 2, 1, 1, 3);
    grid->addWidget(caption("負  責  人:"), 3, 0);
    grid->addWidget(txt負責人, 3, 1);
    grid->addWidget(caption("聯  絡  人:"), 3, 2);
    grid->addWidget(txt聯絡人, 3, 3);
    grid->addWidget(caption("電話 (一):"), 4, 0);
    grid->addWidget(txt電話1, 4, 1);
    grid->addWidget(caption("電話 (二):"), 4, 2);
    grid->addWidget(txt電話2, 4, 3);
    grid->addWidget(caption("傳真號碼:"), 5, 0);
    grid->addWidget(txt傳真號碼, 5, 1);
    grid->addWidget(caption("統一編號:"), 5, 2);
    grid->addWidget(txt統一編號, 5, 3);
    grid->addWidget(caption("業  務  員:"), 6, 0);
    auto* salesRow = new QHBoxLayout;
    salesRow->addWidget(txt業務員代號);
    salesRow->addWidget(scmd業務員代號);
    salesRow->addWidget(lbl業務員名稱, 1);
    grid->addLayout(salesRow, 6, 1);
    grid->addWidget(caption("行動電話:"), 6, 2);
    grid->addWidget(txt行動電話, 6, 3);
    grid->addWidget(caption("通訊地址:"), 7, 0);
    grid->addWidget(txt通訊地址, 7, 1, 1, 3);
    grid->addWidget(caption("送貨地址:"), 8, 0);
    grid->addWidget(txt送貨地址1, 8, 1, 1, 3);
    grid->addWidget(txt送貨地址2, 9, 1, 1, 3);
    grid->addWidget(txt送貨地址3, 10, 1, 1, 3);
    grid->addWidget(caption("E-MAIL  :"), 11, 0);
    grid->addWidget(txtEMAIL, 11, 1, 1, 3);
    grid->addWidget(caption("備　　註:"), 12, 0);
    grid->addWidget(txt備註, 12, 1, 1, 3);

    // Quick find and the copy button under the fields.
    auto* bottom = new QHBoxLayout;
    txt簡稱 = new QLineEdit(page);
    txt簡稱->setObjectName(QStringLiteral("txt簡稱"));
    auto* scmd簡稱查詢 = new QPushButton(QStringLiteral("查詢"), page);
    scmd簡稱查詢->setObjectName(QStringLiteral("scmd簡稱查詢"));
    txt電話 = new QLineEdit(page);
    txt電話->setObjectName(QStringLiteral("txt電話"));
    auto* scmd電話查詢 = new QPushButton(QStringLiteral("查詢"), page);
    scmd電話查詢->setObjectName(QStringLiteral("scmd電話查詢"));
    for (QPushButton* b : {scmd簡稱查詢, scmd電話查詢}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    bottom->addWidget(new QLabel(QStringLiteral("客戶簡稱:"), page));
    bottom->addWidget(txt簡稱);
    bottom->addWidget(scmd簡稱查詢);
    bottom->addSpacing(16);
    bottom->addWidget(new QLabel(QStringLiteral("客戶代號:"), page));
    bottom->addWidget(txt電話);
    bottom->addWidget(scmd電話查詢);
    bottom->addStretch(1);
    Toolbar2 = new QToolBar(page);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* copy = m_copy = Toolbar2->addAction(QStringLiteral("   複製   "));
    copy->setObjectName(QStringLiteral("複製"));
    copy->setToolTip(QStringLiteral("複製"));
    if (QWidget* w = Toolbar2->widgetForAction(copy)) w->setObjectName(QStringLiteral("複製"));
    bottom->addWidget(Toolbar2);
    pageLayout->addLayout(bottom);
    pageLayout->addStretch(1);

    setTable(QStringLiteral("指送客戶資料"));
    setKeyName(QStringLiteral("客戶代號"));
    setKeyProposal(ProposeDesignatedCustomerCode, QStringLiteral("取得客戶代號流水號錯誤"));
    setFocusField(txt客戶簡稱);
    txt簡稱->setMaxLength(20);
    txt電話->setMaxLength(10);

    InstallDateField(txt建檔日期);
    // The salesman box also takes a name to look up, five characters of any kind; only a code
    // resolved from the staff table is kept, so the column's byte limit does not apply here; a longer
    // stored code is shown and saved back whole.
    HoldTypingOnly(*txt業務員代號, 5);
    InstallUpperCase(txt業務員代號);
    // A code changed by hand has no name until it is resolved again.
    connect(txt業務員代號, &QLineEdit::textChanged, this, [this] { lbl業務員名稱->clear(); });
    connect(scmd業務員代號, &QPushButton::clicked, this, [this] { PickSalesman(); });
    connect(scmd簡稱查詢, &QPushButton::clicked, this, [this] { QuickFind(); });
    connect(scmd電話查詢, &QPushButton::clicked, this, [this] { QuickFind(); });
    connect(copy, &QAction::triggered, this, [this] { CopyRecord(); });

    addQueryOption(QStringLiteral("客戶代號"), "客戶代號", 10);
    addQueryOption(QStringLiteral("客戶簡稱"), "客戶簡稱", 20);
    addQueryOption(QStringLiteral("聯絡電話"), "電話1", 19);
    addQueryOption(QStringLiteral("統一編號"), "統一編號", 14);
    addQueryOption(QStringLiteral("通訊地址"), "通訊地址", 20);
    addQueryOption(QStringLiteral("業  務  員"), "業務員代號", 10);
    resize(800, 560);
}

void frm指送客戶系統::BuildQueryPageControls()
{
    queryFrame()->findChild<QPushButton*>(QStringLiteral("scmd確定"))->setText(QStringLiteral("確 定"));
    queryFrame()->findChild<QPushButton*>(QStringLiteral("scmd取消"))->setText(QStringLiteral("取 消"));
    InstallUpperCase(queryText());
    // 查詢條件 brings the frame forward with the cursor in the condition box, not on the option.
    if (auto* condition = findChild<QPushButton*>(QStringLiteral("scmd查詢條件")))
        connect(condition, &QPushButton::clicked, this, [this] { queryText()->setFocus(Qt::OtherFocusReason); });
}

void frm指送客戶系統::BuildPrintPageControls()
{
    // The salesman filter beside the range, and the report choice.
    ReportDialog* rd = reportDialog();
    auto* rangeBox = rd->findChild<QGroupBox*>(QStringLiteral("frame條件設定"));
    auto* rangeGrid = static_cast<QGridLayout*>(rangeBox->layout());
    txt列印業務員 = new QLineEdit(rangeBox);
    txt列印業務員->setObjectName(QStringLiteral("txt列印範圍(2)"));
    txt列印業務員->setMaxLength(10);
    InstallSelectAllOnFocus(txt列印業務員);
    InstallUpperCase(txt列印業務員);
    auto* scmd業務員_列印 = designatedLookupButton(rangeBox, QStringLiteral("scmd業務員_列印"));
    auto* salesCaption = new QLabel(QStringLiteral("業  務  員:"), rangeBox);
    salesCaption->setObjectName(QStringLiteral("lbl業務員_列印"));
    rangeGrid->addWidget(salesCaption, 3, 0);
    rangeGrid->addWidget(txt列印業務員, 3, 1);
    rangeGrid->addWidget(scmd業務員_列印, 3, 2);
    connect(scmd業務員_列印, &QPushButton::clicked, this, [this] { PickPrintSalesman(); });
    auto* choiceTitle = new QLabel(QStringLiteral("選擇報表"), rd);
    choiceTitle->setObjectName(QStringLiteral("Label23"));
    auto* choiceBox = new QGroupBox(rd);
    choiceBox->setObjectName(QStringLiteral("frame選擇報表"));
    auto* choiceLayout = new QHBoxLayout(choiceBox);
    const QString choices[2] = {QStringLiteral("簡易報表"), QStringLiteral("詳細報表")};
    for (int i = 0; i < 2; ++i) {
        sopt選擇報表[i] = new QRadioButton(choices[i], choiceBox);
        sopt選擇報表[i]->setObjectName(QStringLiteral("sopt選擇報表(%1)").arg(i));
        choiceLayout->addWidget(sopt選擇報表[i]);
        connect(sopt選擇報表[i], &QRadioButton::clicked, this, [this, i] {
            ColourChosenOption(sopt選擇報表, i);
        });
    }
    choiceLayout->addStretch(1);
    sopt選擇報表[0]->setChecked(true);
    ColourChosenOption(sopt選擇報表, 0);
    auto* rdLayout = static_cast<QVBoxLayout*>(rd->layout());
    rdLayout->insertWidget(2, choiceTitle);
    rdLayout->insertWidget(3, choiceBox);
}

// ---------------------------------------------------------------------------------- modes

void frm指送客戶系統::EnterEditMode()
{
    // On again with the record it shows; an empty table or a failed display leaves it off.
    m_copy->setEnabled(false);
    RecordForm::EnterEditMode();
    // No customer left (the last one deleted): the grade goes with the record.
    if (!isToolKeyEnabled(QStringLiteral("reload"))) ForgetShownChoices();
}

// The grade of a customer no longer shown (none left, a failed display), and the copy key that
// serves the record on the page only.
void frm指送客戶系統::ForgetShownChoices()
{
    cbo等級->setCurrentIndex(-1);
    cbo等級->clearEditText();
    m_copy->setEnabled(false);
}

void frm指送客戶系統::OpenRecordForEdit(const QString& key)
{
    m_copy->setEnabled(true);
    RecordForm::OpenRecordForEdit(key);
}

void frm指送客戶系統::AfterModeChange(RecordMode mode)
{
    if (mode == RecordMode::Add) m_copy->setEnabled(false);
    // The grade list keeps its entries through clearing; add and edit unlock it with the rest.
    if (mode == RecordMode::Add || mode == RecordMode::Edit) SetLocked(cbo等級, false);
}

void frm指送客戶系統::AddDefaults()
{
    cbo等級->setCurrentIndex(-1);
    cbo等級->clearEditText();
    lbl業務員名稱->clear();
    txt建檔日期->setText(TodayRocDate());
    RecordForm::AddDefaults();
}

void frm指送客戶系統::OnFirstActivation()
{
    cbo等級->clear();
    try {
        BusyPointer busy;
        cbo等級->addItems(DesignatedCustomerGrades(db::conn()));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得片語資料錯誤"), e, this);
    }
    cbo等級->setCurrentIndex(-1);
    cbo等級->clearEditText();
}

// ------------------------------------------------------------------------------- the record

Record frm指送客戶系統::CollectRecord() const
{
    Record r = RecordForm::CollectRecord();
    r.set(QStringLiteral("業務員名稱"), lbl業務員名稱->text());
    // The grade is only shown here: a new row leaves it unset, an edit keeps the stored one.
    r.remove(QStringLiteral("等級"));
    return r;
}

// A record shown stands with its own grade alone in the box: the display takes the grade list away,
// and the grade of the record before it, also when this one cannot be shown.
int frm指送客戶系統::ShowRecord(const QString& key)
{
    cbo等級->clear();
    cbo等級->clearEditText();
    const int status = RecordForm::ShowRecord(key);
    if (status == 0) m_copy->setEnabled(true);
    return status;
}

void frm指送客戶系統::ShowRecordFields(const Record& r)
{
    RecordForm::ShowRecordFields(r);
    // After the code: setting the code empties the name.
    lbl業務員名稱->setText(r.text(QStringLiteral("業務員名稱")).trimmed());
}

// Own save: a copy saves under another code without the question, and a lookalike customer is asked about before the write.
void frm指送客戶系統::SaveRecord() { Save(false, {}); }

void frm指送客戶系統::Save(bool copy, const QString& copyCode)
{
    ZeroPadControl(txt建檔日期, 0);
    if (lbl業務員名稱->text().trimmed().isEmpty()) txt業務員代號->clear();
    Record r = CollectRecord();
    try {
        CheckDesignatedCustomer(r);
    } catch (const RuleViolation& v) {
        ReportViolation(v);
        return;
    }
    if (!copy && !ConfirmUpdate()) return;
    if (currentMode() == RecordMode::Add) {
        bool lookalike = false;
        try {
            BusyPointer busy;
            lookalike = HasDesignatedCustomerLookalike(db::conn(), r);
        } catch (const std::exception& e) {
            ReportSaveError(e, duplicateKeyText());
            return;
        }
        if (lookalike && !msg::ask(QStringLiteral("資料重複!! 確定新增此筆資料?"), msg::kQuestion, this)) return;
    }
    const QString code = copy ? copyCode : r.text(QStringLiteral("客戶代號")).trimmed();
    r.set(QStringLiteral("客戶代號"), code);
    const bool update = !copy && currentMode() == RecordMode::Edit;
    try {
        BusyPointer busy;
        WriteDesignatedCustomer(db::conn(), r, update ? currentKey() : QString());
    } catch (const std::exception& e) {
        ReportSaveError(e, duplicateKeyText());
        return;
    }
    setCurrentKey(code);
    if (copy) {
        msg::info(QStringLiteral("資料複製完畢!"), QStringLiteral("資料更新"), this);
        OpenRecordForEdit(code);
        return;
    }
    ReportSaved();
    if (!update || codeEditConfirmed()) OpenRecordForEdit(code);
}

void frm指送客戶系統::CopyRecord()
{
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    Toolbar2->setEnabled(false);
    const CallerGuard self(this);
    if (const std::optional<CopyAnswer> copy = frm複製資料::Ask(QStringLiteral("客戶"), NextKey(), this)) Save(true, copy->code);
    if (self.standing()) Toolbar2->setEnabled(true);
}

// ------------------------------------------------------------------------- fields and keys

bool frm指送客戶系統::FormKeyDown(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return RecordForm::FormKeyDown(e);
    QWidget* focused = QApplication::focusWidget();
    if (focused == txt客戶簡稱) {
        if (txt客戶全銜->text().trimmed().isEmpty()) txt客戶全銜->setText(txt客戶簡稱->text() + QStringLiteral("股份有限公司"));
    } else if (focused == txt通訊地址) {
        if (txt送貨地址1->text().trimmed().isEmpty()) txt送貨地址1->setText(txt通訊地址->text());
    } else if (focused == txt業務員代號) {
        FillSalesman();
    } else if (focused == txt簡稱 || focused == txt電話) {
        // Enter then moves on from where the find left the focus (a found record's short name).
        QuickFind();
    }
    return false;
}

void frm指送客戶系統::FillSalesman()
{
    const QString text = txt業務員代號->text().trimmed();
    std::optional<LookupChoice> chosen;
    try {
        BusyPointer busy;
        if (const auto staff = FindSalesman(db::conn(), text)) chosen = LookupChoice{{staff->first, staff->second}};
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依人員代號取得人員資料錯誤"), e, this);
    }
    if (!chosen) chosen = RunLookup(QStringLiteral("frm人員輔助視窗"), text, this);
    txt業務員代號->setText(chosen ? chosen->code() : QString());
    lbl業務員名稱->setText(chosen ? chosen->name() : QString());
}

void frm指送客戶系統::PickSalesman()
{
    const auto chosen = RunLookup(QStringLiteral("frm人員輔助視窗"), txt業務員代號->text().trimmed(), this);
    if (!chosen) return;
    txt業務員代號->setText(chosen->code());
    lbl業務員名稱->setText(chosen->name());
    txt行動電話->setFocus(Qt::OtherFocusReason);
}

void frm指送客戶系統::QuickFind()
{
    const QString name = txt簡稱->text().trimmed(), code = txt電話->text().trimmed();
    if (name.isEmpty() && code.isEmpty()) {
        msg::warning(QStringLiteral("請輸入欲查詢資料!"), msg::kInfo, this);
        return;
    }
    QString found;
    try {
        BusyPointer busy;
        found = FindDesignatedCustomer(db::conn(), name, code);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("速查錯誤"), e, this);
        return;
    }
    if (!found.isEmpty()) {
        OpenRecordForEdit(found);
        return;
    }
    // No exact match: the query page searches for the text anywhere in the column.
    const QString nameText = txt簡稱->text(), codeText = txt電話->text();
    for (const char* b : {"scmd查詢條件", "scmd看此資料", "scmd回前畫面_查詢"})
        if (auto* w = findChild<QPushButton*>(QString::fromUtf8(b))) w->setEnabled(true);
    setCurrentMode(RecordMode::Query);
    queryFrame()->hide();
    ShowModePage(RecordMode::Query);
    SetRecordKeysEnabled(false);
    SetLocked(queryText(), false);
    if (!code.isEmpty()) {
        SetQueryOption(0);
        queryText()->setText(codeText);
    }
    if (!name.isEmpty()) {
        SetQueryOption(1);
        queryText()->setText(nameText);
    }
    RunQuery();
}

// ---------------------------------------------------------------------------- query page

void frm指送客戶系統::BuildQuerySql()
{
    static const char* const searched[] = {"客戶代號", "客戶簡稱", "電話1", "統一編號", "通訊地址"};
    const int option = queryOption();
    const QString text = queryCondition();
    // Nothing typed adds no condition: a customer without a telephone, address or salesman is listed too.
    QString where = QStringLiteral("1 = 1");
    if (text.isEmpty()) QueryParams.clear();
    else if (option >= 0 && option < 5) where = QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(QString::fromUtf8(searched[option]));
    else where = QStringLiteral("(業務員代號 LIKE ? ESCAPE '!' OR 業務員名稱 LIKE ? ESCAPE '!')");
    setQuerySql(QStringLiteral("SELECT 客戶代號, 客戶簡稱, 聯絡人, 電話1 AS \"聯絡電話\", 傳真號碼, 行動電話, 統一編號, "
                              "業務員名稱 AS \"業務員\", 客戶代號 AS \"H客戶代號\" FROM 指送客戶資料 WHERE %1 ORDER BY 客戶代號")
                   .arg(where));
    if (!text.isEmpty()) {
        const QString pattern = QStringLiteral("%") + LikeEscaped(text) + QStringLiteral("%");
        QueryParams = {pattern};
        if (option >= 5) QueryParams.push_back(pattern);
    }
    QueryColumnWidths = {1000, 2000, 1200, 1800, 1800, 0, 1000, 1100, 0};
}

// ---------------------------------------------------------------------------- print page

void frm指送客戶系統::EnterPrintMode()
{
    RecordForm::EnterPrintMode();
    UnlockControl(*txt列印業務員);
}

void frm指送客戶系統::PickPrintSalesman()
{
    const auto chosen = RunLookup(QStringLiteral("frm人員輔助視窗"), txt列印業務員->text().trimmed(), this);
    if (!chosen) return;
    txt列印業務員->setText(chosen->name());
    txt列印業務員->setFocus(Qt::OtherFocusReason);
    // Selected whole as the box is on getting the focus, also when the focus never left it.
    SelectAllText(txt列印業務員);
}

void frm指送客戶系統::PrintRecords(bool preview)
{
    try {
        PrintRequest request = reportDialog()->request();
        request.rptFilter1 = txt列印業務員->text().trimmed();
        {
            BusyPointer busy;
            const DesignatedCustomerSelection sel = DesignatedCustomerRoster(request.rptFrom, request.rptTo, request.rptFilter1);
            db::Connection& c = db::conn();
            if (c.query(sel.sql, sel.params).empty()) {
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        // Both report choices print the one roster.
        rpt客戶名冊資料表1_簡表 roster(request);
        if (preview) roster.preview(this);
        else roster.print(this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}
