/*
 * Lets the user pick or type a grade and hands it to the form that asked for it. The constructor
 * only builds the controls; the list is read from the database at the first showing, by way of
 * showEvent and FillGradeList. The result goes through m_host, a plain pointer used when 確定 is
 * clicked, so the host must still exist then.
 */
#include "pricing/frm等級.h"
#include "common/EditableCombo.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/SpacedCaption.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "db/Database.h"
#include "master/Phrases.h"
#include "pricing/PricingUi.h"
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

using namespace pricing;

frm等級::frm等級(const OpenRequest& request, QWidget* parent) : QDialog(parent), m_host(request.host)
{
    setObjectName(QStringLiteral("frm等級"));
    setWindowTitle(QStringLiteral("等級"));
    auto* lay = new QGridLayout(this);
    cbo等級 = new QComboBox(this);
    cbo等級->setObjectName(QStringLiteral("cbo等級"));
    MakeComboEditable(cbo等級);
    cbo等級->setMinimumWidth(160);
    lay->addWidget(new SpacedCaption(QStringLiteral("等　　級:"), this), 0, 0);
    lay->addWidget(cbo等級, 0, 1, 1, 2);
    QPushButton* ok = MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確定"));
    QPushButton* cancel = MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral("取消"));
    lay->addWidget(ok, 1, 1);
    lay->addWidget(cancel, 1, 2);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Without a host the dialog just closes. The text is not compared with the list, so a
        // grade of the user's own or an empty text is passed on as well.
        if (m_host) m_host->setFieldText(QStringLiteral("cbo等級"), cbo等級->currentText().trimmed());
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    new DialogKeys(this, DialogKeys::escapeIgnored());
    adjustSize();
}

void frm等級::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A show event can come more than once; the flag keeps a later one from moving the window and
    // clearing what was typed.
    if (!m_firstActivation) return;
    m_firstActivation = false;
    CenterForm(this);
    FillGradeList();
}

void frm等級::FillGradeList()
{
    BusyPointer busy;
    cbo等級->clear();
    try {
        cbo等級->addItems(PhraseTexts(db::conn(), QStringLiteral("08-客戶等級")));
    } catch (const std::exception& ex) {
        // The normal pointer has to be back before the message appears, since busy would otherwise
        // last until the end of the method.
        busy.restore();
        msg::reportError(QStringLiteral("取得所有片語錯誤"), ex, this);
    }
    // Adding items to an empty combo box selects the first one. Clearing the edit text makes the
    // dialog start blank, so that 確定 does not pass on a grade nobody chose.
    cbo等級->setEditText(QString());
}
