#include "pricing/SurchargeBoxes.h"
#include "common/TextProcs.h"
#include "pricing/PricingUi.h"
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace pricing {

SurchargeBoxes AddSurchargeBoxes(QWidget* window, QBoxLayout* into)
{
    auto* frame = new QFrame(window);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    const struct {
        const char* name;
        const char* label;
        const char* unit;
        int maxLength;
        int mode;
    } specs[] = {
        {"令價", "令價加％:", "％", 5, 3},
        {"磅價", "磅價加價:", "元", 10, 3},
        {"小量加價", "小量加價:", "％", 5, 3},
        {"基本量", "基  本  量:", "張", 10, 1},
    };
    QLineEdit* boxes[4] = {};
    int row = 0;
    for (const auto& s : specs) {
        const QString name = QString::fromUtf8(s.name);
        auto* e = new QLineEdit(frame);
        e->setObjectName(QStringLiteral("txt") + name);
        // Typing is held to the box's length; a line's or the settings' longer value stands whole
        // (a maximum length would cut it into another number, which 確定 would hand back).
        InstallCharacterLimit(*e, s.maxLength);
        e->setAlignment(Qt::AlignRight);
        InstallKeyFilter(e, s.mode);
        InstallSelectAllOnFocus(e);
        grid->addWidget(MakeLabel(frame, QStringLiteral("lbl") + name, QString::fromUtf8(s.label)), row, 0);
        grid->addWidget(e, row, 1);
        grid->addWidget(MakeLabel(frame, QStringLiteral("lbl") + name + QStringLiteral("單位"), QString::fromUtf8(s.unit)),
                        row, 2);
        boxes[row++] = e;
    }
    into->addWidget(frame);
    return {boxes[0], boxes[1], boxes[2], boxes[3]};
}

void SetSurchargeBoxVisible(QWidget* window, QLineEdit* box, bool visible)
{
    const QString name = box->objectName().mid(3);
    box->setVisible(visible);
    if (auto* l = window->findChild<QLabel*>(QStringLiteral("lbl") + name)) l->setVisible(visible);
    if (auto* l = window->findChild<QLabel*>(QStringLiteral("lbl") + name + QStringLiteral("單位"))) l->setVisible(visible);
}

} // namespace pricing
