/*
 * Edits phrases made of a category, a code, a content and a remark on the shared record form. In
 * Add mode a category choice runs through categoryChosen to ProposePhraseCode, and the proposed
 * code becomes the key. AfterSave keeps the saved category in m_lastCategory and AddDefaults
 * starts the next new phrase from it, so several phrases of one category can be entered in a row.
 */
#include "master/frm片語基本資料.h"
#include "master/Phrases.h"
#include "master/rpt片語名冊資料表.h"
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

frm片語基本資料::frm片語基本資料(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm片語基本資料"));
    setWindowTitle(QStringLiteral("片語基本資料"));

    QFormLayout* form = addFieldForm(560);
    cbo類別 = new QComboBox(recordPage());
    cbo類別->setObjectName(QStringLiteral("cbo類別"));
    form->addRow(QStringLiteral("類　　別:"), cbo類別);
    txt代號 = addTextField(form, QStringLiteral("代　　號:"), QStringLiteral("代號"));
    txt內容 = addTextField(form, QStringLiteral("內　　容:"), QStringLiteral("內容"));
    addTextField(form, QStringLiteral("備　　註:"), QStringLiteral("備註"));

    setTable(QStringLiteral("片語資料"));
    setKeyName(QStringLiteral("片語代號"));
    setKeyChangeQuestion(QStringLiteral("確定修改代號?"));
    setDuplicateKeyText(QStringLiteral("代號重複!"));
    setFixedFields({cbo類別});
    addQueryListOption(QStringLiteral("類　　別"), "類別");
    addQueryOption(QStringLiteral("代　　號"), "代號", 6);
    addQueryOption(QStringLiteral("內　　容"), "內容", 20);
    setQueryColumns({QStringLiteral("類別"), QStringLiteral("代號"), QStringLiteral("內容"), QStringLiteral("備註")},
                    {1800, 1300, 3500, 3300});

    // Clearing the list signals index -1, which is passed over. Filling the emptied list makes its
    // first item current, so in Add mode that alone already proposes a code.
    connect(cbo類別, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) categoryChosen();
    });
    // The category picked again from the list proposes its code again over a typed one.
    connect(cbo類別, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) categoryChosen();
    });
}

void frm片語基本資料::categoryChosen()
{
    if (currentMode() != RecordMode::Add) return;
    QString code;
    // When the proposal fails, code stays empty and the key is set blank, for the user to type
    // one.
    try {
        BusyPointer busy;
        code = ProposePhraseCode(db::conn(), cbo類別->currentText());
    } catch (const std::exception&) {
    }
    SetKeyText(code.trimmed());
}

void frm片語基本資料::FillRecordLists()
{
    cbo類別->clear();
    cbo類別->addItems(PhraseCategories());
}

// A failed display leaves the category list as the clearing left it, not on its first category.
void frm片語基本資料::ForgetShownChoices() { cbo類別->clear(); }

void frm片語基本資料::AddDefaults()
{
    FillRecordLists();
    if (!m_lastCategory.isEmpty()) {
        cbo類別->setCurrentText(m_lastCategory);
        // Called directly because setCurrentText signals only a changed index: if the last
        // category is the first of the list, it is already current after the filling and no signal
        // comes.
        categoryChosen();
        txt內容->setFocus(Qt::OtherFocusReason);
    } else {
        cbo類別->setCurrentIndex(0);
        categoryChosen();
        cbo類別->setFocus(Qt::OtherFocusReason);
    }
}

void frm片語基本資料::AfterSave(const Record& r) { m_lastCategory = r.text(QStringLiteral("類別")).trimmed(); }

void frm片語基本資料::FillQueryLists()
{
    queryList()->clear();
    queryList()->addItems(PhraseCategories());
}

std::unique_ptr<report::Layout> frm片語基本資料::CreateReport(const PrintRequest& request) { return std::make_unique<rpt片語名冊資料表>(request); }
