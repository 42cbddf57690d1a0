#include "master/frm片語基本資料.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/core/Numbering.h"
#include "master/Phrases.h"
#include "master/rpt片語名冊資料表.h"
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>

frm片語基本資料::frm片語基本資料(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm片語基本資料"));
    setWindowTitle(QStringLiteral("片語基本資料"));

    auto* fields = new QWidget(recordPage());
    fields->setMaximumWidth(560);
    auto* page = new QVBoxLayout(recordPage());
    page->addWidget(fields);
    page->addStretch();
    auto* form = new QFormLayout(fields);
    cbo類別 = new QComboBox(recordPage());
    cbo類別->setObjectName(QStringLiteral("cbo類別"));
    txt代號 = new QLineEdit(recordPage());
    txt代號->setObjectName(QStringLiteral("txt代號"));
    txt代號->setMaxLength(6);
    txt內容 = new QLineEdit(recordPage());
    txt內容->setObjectName(QStringLiteral("txt內容"));
    txt內容->setMaxLength(50);
    txt備註 = new QLineEdit(recordPage());
    txt備註->setObjectName(QStringLiteral("txt備註"));
    txt備註->setMaxLength(50);
    form->addRow(QStringLiteral("類　　別:"), cbo類別);
    form->addRow(QStringLiteral("代　　號:"), txt代號);
    form->addRow(QStringLiteral("內　　容:"), txt內容);
    form->addRow(QStringLiteral("備　　註:"), txt備註);
    setTabOrder(cbo類別, txt代號);
    setTabOrder(txt代號, txt內容);
    setTabOrder(txt內容, txt備註);

    setKeyBox(txt代號, QStringLiteral("片語資料"), QStringLiteral("代號"));
    setKeyName(QStringLiteral("片語代號"));
    setFixedFields({cbo類別});
    addQueryOption(QStringLiteral("類　　別"), QStringLiteral("類　　別:"), 0);
    addQueryOption(QStringLiteral("代　　號"), QStringLiteral("代　　號:"), 6);
    addQueryOption(QStringLiteral("內　　容"), QStringLiteral("內　　容:"), 20);

    connect(cbo類別, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) categoryChosen();
    });
}

void frm片語基本資料::categoryChosen()
{
    if (CurrentMode != kAdd) return;
    txt代號->setText(NextPhraseCode(cbo類別->currentText()).trimmed());
}

QString frm片語基本資料::NextPhraseCode(const QString& category)
{
    try {
        BusyPointer busy;
        return ProposePhraseCode(db::conn(), category);
    } catch (const std::exception&) {
        return {};
    }
}

int frm片語基本資料::ShowPhrase(const QString& code)
{
    try {
        BusyPointer busy;
        BeginShowRecord();
        cbo類別->clear();
        cbo類別->addItems(PhraseCategories());
        const std::optional<PhraseRecord> r = ReadPhrase(db::conn(), code);
        if (!r) return 9;
        txt代號->setText(r->code);
        // A category outside the list is shown as it is stored.
        if (cbo類別->findText(r->category) < 0) cbo類別->addItem(r->category);
        cbo類別->setCurrentText(r->category);
        txt內容->setText(r->content);
        txt備註->setText(r->remark);
    } catch (const std::exception&) {
        return 9;
    }
    EndShowRecord(txt內容);
    return 0;
}

int frm片語基本資料::LastPhraseCode()
{
    try {
        BusyPointer busy;
        bool found = false;
        const QString key = HighestKey(db::conn(), QStringLiteral("片語資料"), QStringLiteral("代號"), &found);
        if (!found) return 1;
        CurrentKey = key;
        return 0;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有片語代號錯誤"), e, this);
        return 9;
    }
}

void frm片語基本資料::AddDefaults()
{
    cbo類別->clear();
    cbo類別->addItems(PhraseCategories());
    if (!m_lastCategory.isEmpty()) {
        cbo類別->setCurrentText(m_lastCategory);
        categoryChosen();
        txt內容->setFocus(Qt::OtherFocusReason);
    } else {
        cbo類別->setCurrentIndex(0);
        categoryChosen();
        cbo類別->setFocus(Qt::OtherFocusReason);
    }
}

void frm片語基本資料::SavePhrase()
{
    const QString code = txt代號->text().trimmed();
    const QString category = cbo類別->currentText().trimmed();
    if (code.isEmpty() || category.isEmpty()) {
        msg::error(QStringLiteral("「代號」、「類別」欄位不可為空白!"), msg::kError, this);
        return;
    }
    if (!ConfirmUpdate()) return;
    try {
        BusyPointer busy;
        WritePhrase(db::conn(), {code, category, txt內容->text(), txt備註->text()},
                    CurrentMode == kEdit ? CurrentKey : QString());
    } catch (const std::exception& e) {
        ReportSaveError(e, QStringLiteral("代號重複!"));
        return;
    }
    m_lastCategory = category;
    ReportSaved();
    FinishSave();
}

void frm片語基本資料::DeletePhrase(const QString& code)
{
    if (!ConfirmDelete()) return;
    try {
        BusyPointer busy;
        RemovePhrase(db::conn(), code);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("刪除錯誤"), e, this);
        return;
    }
    ReportDeleted();
    EnterEditMode();
}

void frm片語基本資料::FillQueryLists()
{
    queryList()->clear();
    queryList()->addItems(PhraseCategories());
}

void frm片語基本資料::BuildPhraseQuery()
{
    static const char* const columns[] = {"類別", "代號", "內容"};
    const int option = qBound(0, queryOption(), 2);
    SetContainsQuery(QStringLiteral("SELECT 類別, 代號, 內容, 備註, 代號 AS \"H代號\" FROM 片語資料"),
                     QString::fromUtf8(columns[option]), queryCondition(), QStringLiteral("代號"),
                     {1800, 1300, 3500, 3300, 0});
}

std::unique_ptr<report::Layout> frm片語基本資料::CreateReport()
{
    return std::make_unique<rpt片語名冊資料表>();
}
