/*
 * Edits the surcharges of one sale line, limited to those that belong to the line's pricing unit.
 * The member chosen at construction steers everything: which boxes are visible, which are filled,
 * and which fields confirm takes back. The caller passes the line's values through setSurcharges
 * before showing the window, and these are kept in m_given as the base of the answer. Defaults
 * from the database go into the boxes only, so they reach the answer solely through confirm.
 */
#include "pricing/frm裁工加價.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "db/Database.h"
#include "pricing/PriceLookup.h"
#include "pricing/PricingUi.h"
#include "pricing/SurchargeBoxes.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace pricing;

// One class stands for three windows; the object name tells them apart. All four boxes are created
// for every member and the unneeded ones hidden, so the box pointers can be used without asking
// which member is open.
frm裁工加價::frm裁工加價(Member member, QWidget* parent) : QDialog(parent), m_member(member)
{
    setObjectName(member == Member::Ream    ? QStringLiteral("frm裁工加價")
                  : member == Member::Pound ? QStringLiteral("frm裁工加價1")
                                            : QStringLiteral("frm裁工加價2"));
    setWindowTitle(QStringLiteral("裁工小量加價"));
    auto* root = new QVBoxLayout(this);
    const SurchargeBoxes boxes = AddSurchargeBoxes(this, root);
    txt令價 = boxes.ream;
    txt磅價 = boxes.pound;
    txt小量加價 = boxes.small;
    txt基本量 = boxes.base;
    // The carried 基本量 is hidden with its label; the boxes of other members are not there at all.
    SetSurchargeBoxVisible(this, txt基本量, false);
    if (member != Member::Ream) SetSurchargeBoxVisible(this, txt令價, false);
    if (member != Member::Pound) SetSurchargeBoxVisible(this, txt磅價, false);
    if (member == Member::Pound) SetSurchargeBoxVisible(this, txt小量加價, false);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確 定"));
    QPushButton* cancel = MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral("取 消"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Esc closes nothing: 取 消 and the close box cancel.
    new DialogKeys(this, DialogKeys::escapeIgnored());

    adjustSize();
    CenterForm(this);
    // Focus must go to a box that is visible for the member; setSurcharges selects the text of the
    // same box by the same choice.
    QLineEdit* first = member == Member::Ream ? txt令價 : member == Member::Pound ? txt磅價 : txt小量加價;
    first->setFocus();
}

void frm裁工加價::setSurcharges(const LineSurcharges& given, bool fromSalesEntry)
{
    // The full set is kept, including fields this member does not show, because confirm starts
    // from it.
    m_given = given;
    switch (m_member) {
    case Member::Ream:
        txt令價->setText(given.reamPercent.trimmed());
        txt小量加價->setText(given.smallPercent.trimmed());
        txt基本量->setText(given.baseQuantity.trimmed());
        break;
    case Member::Pound: txt磅價->setText(given.poundAmount.trimmed()); break;
    case Member::Sheet:
        txt小量加價->setText(given.smallPercent.trimmed());
        txt基本量->setText(given.baseQuantity.trimmed());
        break;
    }
    // The hidden base quantity counts too: a line with no small-quantity percent but a base
    // quantity of 500 is not empty and gets no defaults. The test is on text, so a typed 0 also
    // counts as a surcharge.
    bool empty = true;
    for (QLineEdit* e : {txt令價, txt磅價, txt小量加價, txt基本量})
        if (!e->text().trimmed().isEmpty()) empty = false;
    if (empty && fromSalesEntry) LoadSurchargeDefaults();
    SelectAllText(m_member == Member::Ream ? txt令價 : m_member == Member::Pound ? txt磅價 : txt小量加價);
}

// Fills only this member's boxes and replaces their text without checking it, so the caller
// decides whether they are empty. With no stored defaults, or when the read fails, the boxes stay
// as they are and the dialog remains usable.
void frm裁工加價::LoadSurchargeDefaults()
{
    try {
        BusyPointer busy;
        const auto s = ReadSurchargeDefaults(db::conn());
        if (!s) return;
        switch (m_member) {
        case Member::Ream:
            txt令價->setText(s->reamPercent);
            txt小量加價->setText(s->smallPercent);
            txt基本量->setText(s->baseQuantity);
            break;
        case Member::Pound: txt磅價->setText(s->poundAmount); break;
        case Member::Sheet:
            txt小量加價->setText(s->smallPercent);
            txt基本量->setText(s->baseQuantity);
            break;
        }
    } catch (const std::exception& ex) {
        msg::reportError(msg::kError, ex, this);
    }
}

void frm裁工加價::confirm()
{
    // Copying the given set first preserves the other members' fields. If a line came with ream
    // percent 5 and pound amount 2, and the pound window changes 2 to 3, the answer holds 5 and 3.
    LineSurcharges answer = m_given;
    switch (m_member) {
    case Member::Ream:
        answer.reamPercent = txt令價->text().trimmed();
        answer.smallPercent = txt小量加價->text().trimmed();
        answer.baseQuantity = txt基本量->text().trimmed();
        break;
    case Member::Pound: answer.poundAmount = txt磅價->text().trimmed(); break;
    case Member::Sheet:
        answer.smallPercent = txt小量加價->text().trimmed();
        answer.baseQuantity = txt基本量->text().trimmed();
        break;
    }
    // The answer is set only on this path, which is how the caller tells a confirmed set of empty
    // surcharges from a cancelled window.
    m_answer = answer;
    accept();
}
