#include "pricing/frm整批調整_紙品.h"
#include "common/DialogKeys.h"
#include "common/NamedForms.h"
#include "common/TextProcs.h"
#include "common/WideScreen.h"
#include "pricing/PricingUi.h"
#include <QPushButton>
#include <QVBoxLayout>

using namespace pricing;

frm整批調整_紙品::frm整批調整_紙品(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm整批調整_紙品"));
    setWindowTitle(QStringLiteral("單價調整"));
    auto* lay = new QVBoxLayout(this);
    const struct {
        const char* name;
        const char* caption;
        const char* normal;
        const char* wide;
        QColor face;
    } buttons[] = {
        {"scmd整批磅價調整", "整批磅價調整", "frm紙品整批磅價調整作業", "frm紙品整批磅價調整作業1", QColor(192, 192, 255)},
        {"scmd整批令價調整", "整批令價調整", "frm紙品整批令價調整作業", "frm紙品整批令價調整作業1", QColor(255, 192, 255)},
        {"scmd整批張價調整", "整批張價調整", "frm紙品整批張價調整作業", "frm紙品整批張價調整作業1", QColor(255, 192, 192)},
        {"scmd整批其它調整", "整批其它調整", "frm紙品整批其它調整作業", "frm紙品整批其它調整作業1", QColor(255, 255, 192)},
        {"scmd厚紙整批調整", "厚紙整批調整", "frm紙品整批令價調整作業_厚紙", "frm紙品整批令價調整作業1_厚紙",
         QColor(192, 255, 192)},
    };
    for (const auto& b : buttons) {
        QPushButton* button = MakeButton(this, QString::fromUtf8(b.name), QString::fromUtf8(b.caption));
        button->setMinimumSize(133, 39);
        QFont f = button->font();
        f.setPointSize(12);
        button->setFont(f);
        QPalette p = button->palette();
        p.setColor(QPalette::Button, b.face);
        button->setPalette(p);
        button->setAutoFillBackground(true);
        lay->addWidget(button);
        const QString normal = QString::fromUtf8(b.normal), wide = QString::fromUtf8(b.wide);
        connect(button, &QPushButton::clicked, this,
                [this, normal, wide] { ShowNamedFormModal(screen::WideScreenVariant(normal, wide), this); });
    }
    lay->addSpacing(24);
    QPushButton* back = MakeButton(this, QStringLiteral("scmd回前畫面"), QStringLiteral("回前畫面"));
    back->setMinimumSize(133, 39);
    lay->addWidget(back);
    // Tab (and Enter) order: 磅, 令, 張, 回前畫面, 厚紙, 其它.
    auto named = [this](const char* name) { return findChild<QPushButton*>(QString::fromUtf8(name)); };
    setTabOrder(named("scmd整批磅價調整"), named("scmd整批令價調整"));
    setTabOrder(named("scmd整批令價調整"), named("scmd整批張價調整"));
    setTabOrder(named("scmd整批張價調整"), back);
    setTabOrder(back, named("scmd厚紙整批調整"));
    setTabOrder(named("scmd厚紙整批調整"), named("scmd整批其它調整"));
    connect(back, &QPushButton::clicked, this, [this] { reject(); });
    new DialogKeys(this);
    adjustSize();
    CenterForm(this);
}
