/*
 * Offers one button per price family and opens the matching bulk adjustment window by its form
 * name. The constructor builds the buttons from a table and binds to each the normal name, the
 * wide name and the family's number. A click passes these to open(), which for party lists first
 * checks the permission string and looks for a window already open. The m_partyLists flag decides
 * the names, the number of buttons and whether those checks run.
 */
#include "pricing/frm整批調整_紙品.h"
#include "admin/Permissions.h"
#include "common/DialogKeys.h"
#include "common/NamedForms.h"
#include "common/TextProcs.h"
#include "common/WideScreen.h"
#include "pricing/PricingUi.h"
#include <QPushButton>
#include <QVBoxLayout>

using namespace pricing;

frm整批調整_紙品::frm整批調整_紙品(bool partyLists, QWidget* parent) : QDialog(parent), m_partyLists(partyLists)
{
    setObjectName(partyLists ? QStringLiteral("frm整批調整") : QStringLiteral("frm整批調整_紙品"));
    setWindowTitle(QStringLiteral("單價調整"));
    auto* lay = new QVBoxLayout(this);
    // The order of the rows matters beyond the layout: a row's place, counted from 1, is the
    // position of its family in the feature string that open() tests.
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
    int feature = 0;
    // Every button of the column, 回前畫面 too, takes its caption at 12 points.
    const auto columnButton = [this](const char* name, const char* caption) {
        QPushButton* button = MakeButton(this, QString::fromUtf8(name), QString::fromUtf8(caption));
        button->setMinimumSize(133, 39);
        QFont f = button->font();
        f.setPointSize(12);
        button->setFont(f);
        return button;
    };
    for (const auto& b : buttons) {
        // Counted before the skip below, so the number follows the table row and not the buttons
        // actually made.
        ++feature;
        // The party chooser has no heavy-paper button: that window opens from the main window only.
        if (partyLists && QByteArray(b.name) == "scmd厚紙整批調整") continue;
        QPushButton* button = columnButton(b.name, b.caption);
        QPalette p = button->palette();
        p.setColor(QPalette::Button, b.face);
        button->setPalette(p);
        button->setAutoFillBackground(true);
        lay->addWidget(button);
        QString normal = QString::fromUtf8(b.normal), wide = QString::fromUtf8(b.wide);
        // The party windows have the same names without 紙品: frm紙品整批磅價調整作業1 becomes frm整批磅價調整作業1.
        if (partyLists) {
            normal.remove(QStringLiteral("紙品"));
            wide.remove(QStringLiteral("紙品"));
        }
        connect(button, &QPushButton::clicked, this, [this, normal, wide, feature] { open(normal, wide, feature); });
    }
    lay->addSpacing(24);
    QPushButton* back = columnButton("scmd回前畫面", "回前畫面");
    lay->addWidget(back);
    // Tab (and Enter) order: 磅, 令, 張, 回前畫面, 厚紙, 其它.
    auto named = [this](const char* name) { return findChild<QPushButton*>(QString::fromUtf8(name)); };
    // Each call places its second button directly after its first, so the calls form a chain and
    // have to stay in this order.
    setTabOrder(named("scmd整批磅價調整"), named("scmd整批令價調整"));
    setTabOrder(named("scmd整批令價調整"), named("scmd整批張價調整"));
    setTabOrder(named("scmd整批張價調整"), back);
    // The 厚紙 button does not exist in the party chooser, so the chain goes from 回前畫面 straight to
    // 其它.
    if (partyLists) {
        setTabOrder(back, named("scmd整批其它調整"));
    } else {
        setTabOrder(back, named("scmd厚紙整批調整"));
        setTabOrder(named("scmd厚紙整批調整"), named("scmd整批其它調整"));
    }
    connect(back, &QPushButton::clicked, this, [this] { reject(); });
    new DialogKeys(this, DialogKeys::escapeIgnored());
    adjustSize();
    CenterForm(this);
}

void frm整批調整_紙品::open(const QString& normal, const QString& wide, int feature)
{
    if (!m_partyLists) {
        ShowNamedFormModal(screen::WideScreenVariant(normal, wide), this);
        return;
    }
    // The chooser's own test: only "0" as the whole string or a "0" at the family's position
    // refuses; an empty string admits every family.
    const QString features = featureString(PermissionModule::績效).trimmed();
    // With "1101" the third family, 張, is refused and the others are admitted. The size check
    // keeps the index in range, so a string too short to reach a family's position admits it.
    if (features == QLatin1String("0") || (feature <= features.size() && features[feature - 1] == QLatin1Char('0'))) {
        RefuseFeature(this);
        return;
    }
    // The family's window already open from the main window cannot be shown modally as well.
    for (const QString& name : {normal, wide}) {
        // Either layout may be the one that is open, so both names are tried. The chooser closes
        // before the found window is raised, so it does not stay in front of it.
        if (QWidget* open = OpenNamedForm(name)) {
            reject();
            open->raise();
            open->activateWindow();
            return;
        }
    }
    ShowNamedFormModal(screen::WideScreenVariant(normal, wide), this);
}
