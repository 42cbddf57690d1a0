#include "pricing/frm客戶牌價.h"
#include "common/DialogKeys.h"
#include "common/NamedForms.h"
#include "common/TextProcs.h"
#include "pricing/PricingUi.h"
#include <QPushButton>
#include <QVBoxLayout>

using namespace pricing;

frm客戶牌價::frm客戶牌價(Party party, QWidget* parent) : QDialog(parent)
{
    const QString kind = PartyKindText(party);
    setObjectName(QStringLiteral("frm%1牌價").arg(kind));
    setWindowTitle(QStringLiteral("%1牌價").arg(kind));
    auto* lay = new QVBoxLayout(this);
    const struct {
        const char* name;
        const char* caption;
        const char* unit;
    } buttons[] = {
        {"scmd磅牌價", "磅  牌  價", "磅"},
        {"scmd令牌價", "令  牌  價", "令"},
        {"scmd張牌價", "張  牌  價", "張"},
        {"scmd其它牌價", "其它牌價", "其它"},
    };
    for (const auto& b : buttons) {
        QPushButton* button = MakeButton(this, QString::fromUtf8(b.name), QString::fromUtf8(b.caption));
        button->setMinimumSize(133, 39);
        lay->addWidget(button);
        const QString form = QStringLiteral("frm%1牌價_%2").arg(kind, QString::fromUtf8(b.unit));
        connect(button, &QPushButton::clicked, this, [this, form] { ShowNamedFormModal(form, this, openRequest()); });
    }
    lay->addSpacing(24);
    QPushButton* back = MakeButton(this, QStringLiteral("scmd回前畫面"), QStringLiteral("回前畫面"));
    back->setMinimumSize(133, 39);
    lay->addWidget(back);
    connect(back, &QPushButton::clicked, this, [this] { reject(); });
    new DialogKeys(this);
    adjustSize();
    CenterForm(this);
}
