#include "stock/frm運費價格資料.h"
#include "common/EditableCombo.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "master/Phrases.h"
#include "stock/DispatchTrips.h"
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

frm運費價格資料::frm運費價格資料(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm運費價格資料"));
    setWindowTitle(QStringLiteral("派車價格資料"));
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
    setKeyName(QStringLiteral("代號"));
    setKeyChangeQuestion(QStringLiteral("確定修改代號?"));
    setKeyProposal(ProposeFreightCode, QStringLiteral("取得流水號錯誤"));
    setChecker(CheckFreightPrice);
    setNewRecordStays(true);
    addQueryOption(QStringLiteral("代　　號"), "代號", 4);
    addQueryOption(QStringLiteral("車　　別"), "車別", 20);
    addQueryOption(QStringLiteral("地　　區"), "地區", 30);
    setQueryColumns({QStringLiteral("代號"), QStringLiteral("車別"), QStringLiteral("地區"), QStringLiteral("金額")}, {900, 2000, 2500, 1200});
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
}
