#include "stock/frm運費價格資料.h"
#include "common/EditableCombo.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/Record.h"
#include "master/Phrases.h"
#include "stock/DispatchTrips.h"
#include "stock/frm運送金額.h"
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

frm運費價格資料::frm運費價格資料(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm運費價格資料"));
    setWindowTitle(QStringLiteral("派車價格資料"));
    setQueryFrameName(QStringLiteral("span查詢條件"));
    QFormLayout* form = addFieldForm();
    QLineEdit* code = addTextField(form, QStringLiteral("代　　號:"), QStringLiteral("代號"));
    InstallUpperCase(code);
    cbo車別 = new QComboBox(recordPage());
    cbo車別->setObjectName(QStringLiteral("cbo車別"));
    cbo地區 = new QComboBox(recordPage());
    cbo地區->setObjectName(QStringLiteral("cbo地區"));
    for (QComboBox* cb : {cbo車別, cbo地區}) {
        MakeComboEditable(cb);
        cb->setInsertPolicy(QComboBox::NoInsert);
        SetControlTag(cb, kTagKeep);
    }
    form->addRow(QStringLiteral("車　　別:"), cbo車別);
    form->addRow(QStringLiteral("地　　區:"), cbo地區);
    QLineEdit* amount = addTextField(form, QStringLiteral("金　　額:"), QStringLiteral("金額"));
    amount->setMaxLength(10);
    InstallKeyFilter(amount, 3);
    setTable(QStringLiteral("運費價格資料"));
    setKeyName(QStringLiteral("運費代號"));
    setKeyChangeQuestion(QStringLiteral("確定修改代號?"));
    setDuplicateKeyText(QStringLiteral("代號重複!"));
    setKeyProposal(ProposeFreightCode, QStringLiteral("取得流水號錯誤"));
    setChecker(CheckFreightPrice);
    // An edit of a rate another workstation deleted meanwhile is refused, not added again.
    setWriter([this](db::Connection& c, const Record& r, const QString& oldKey) { WriteExistingRecord(c, *table(), r, oldKey); });
    setNewRecordStays(true);
    setKeyFieldLookInAddMode(true);
    setPrintRangeLength(5);   // one more than the code box
    addQueryOption(QStringLiteral("代　　號"), "代號", 4);
    addQueryListOption(QStringLiteral("車　　別"), "車別");
    addQueryListOption(QStringLiteral("地　　區"), "地區");
    setQueryColumns({QStringLiteral("代號"), QStringLiteral("車別"), QStringLiteral("地區"), QStringLiteral("金額")}, {1300, 2500, 2500, 1500});
}

// A new rate starts with its code blank: a code left blank is given when the rate is saved.
int frm運費價格資料::TakeHighestKey()
{
    const int status = RecordForm::TakeHighestKey();
    if (status != 0) ForgetShownChoices();
    return status;
}

// No rate shown (the last one deleted, a failed display): the lists stay, the vehicle type and area
// go with the record.
void frm運費價格資料::ForgetShownChoices()
{
    for (QComboBox* cb : {cbo車別, cbo地區}) {
        cb->setCurrentIndex(-1);
        cb->clearEditText();
    }
}

void frm運費價格資料::AddDefaults()
{
    keyBox()->clear();
    setEnabled(true);
    keyBox()->setFocus(Qt::OtherFocusReason);
}

void frm運費價格資料::SaveRecord()
{
    // A code left blank is given when the rate is written, not stored blank.
    if (currentMode() == RecordMode::Add && keyBox()->text().trimmed().isEmpty() && !cbo車別->currentText().trimmed().isEmpty() &&
        !cbo地區->currentText().trimmed().isEmpty())
        SetKeyText(NextKey());
    RecordForm::SaveRecord();
}

// A new rate opens the two lists, also after an empty table or a failed display has locked them.
void frm運費價格資料::AfterModeChange(RecordMode mode)
{
    if (mode != RecordMode::Add) return;
    for (QComboBox* cb : {cbo車別, cbo地區}) SetEditableLook(*cb);
}

// A rate shown has its vehicle and area edited as its amount is, whatever locked them before.
void frm運費價格資料::ShowRecordFields(const Record& r)
{
    RecordForm::ShowRecordFields(r);
    for (QComboBox* cb : {cbo車別, cbo地區}) SetLocked(cb, false);
}

// The condition frame's two buttons carry this window's own captions.
void frm運費價格資料::BuildQueryPageControls()
{
    queryFrame()->findChild<QPushButton*>(QStringLiteral("scmd確定"))->setText(QStringLiteral(" 確 定 "));
    queryFrame()->findChild<QPushButton*>(QStringLiteral("scmd取消"))->setText(QStringLiteral(" 取 消 "));
}

void frm運費價格資料::ApplyQueryOption(int index)
{
    RecordForm::ApplyQueryOption(index);
    if (index == 1 || index == 2) FillQueryLists();
}

void frm運費價格資料::FillQueryLists()
{
    const int option = queryOption();
    if (option == 1 || option == 2)
        FillPhraseConditionList(queryList(), option == 1 ? QStringLiteral("10-車別") : QStringLiteral("11-地區"), this);
}

void frm運費價格資料::RunQuery()
{
    RecordForm::RunQuery();
    queryGrid()->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    queryGrid()->setHeadingAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
}

void frm運費價格資料::OnFirstActivation()
{
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        cbo車別->clear();
        cbo車別->addItems(PhraseTexts(c, QStringLiteral("10-車別")));
        cbo地區->clear();
        cbo地區->addItems(PhraseTexts(c, QStringLiteral("11-地區")));
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有片語資料錯誤"), e, this);
    }
    // Filled, nothing is chosen: a rate shown puts its own values there.
    for (QComboBox* cb : {cbo車別, cbo地區}) {
        cb->setCurrentIndex(-1);
        cb->clearEditText();
    }
}
