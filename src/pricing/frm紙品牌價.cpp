/*
 * Works out a net list price from a gross price and a discount percent, exchanging all three with
 * named boxes of the host. The constructor picks the purchase or sales side first, because both
 * the reading there and the writing in confirm build the host's box names from it. After that the
 * three line edits are the only working state: ComputeNetListPrice rewrites them in place, and
 * confirm sends back whatever they hold at that moment. Cancelling writes nothing, so the host
 * keeps its old values.
 */
#include "pricing/frm紙品牌價.h"
#include "common/EditableCombo.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/TextProcs.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "pricing/PriceMath.h"
#include "pricing/PricingUi.h"
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace pricing;

namespace {

// A number with at most two decimals in plain form: "95.456" -> "95.46", "90.00" -> "90", "" -> "0".
QString normalised(const QString& text) { return NumberToText(db::jetVal(FormatEntry(text, 2))); }

} // namespace

frm紙品牌價::frm紙品牌價(const OpenRequest& request, QWidget* parent) : QDialog(parent), m_master(request.host)
{
    setObjectName(QStringLiteral("frm紙品牌價"));
    setWindowTitle(QStringLiteral("牌價"));
    m_purchase = request.arg == QStringLiteral("進貨");
    // The unit changes only captions, not the arithmetic: 令 gives ream wording, and anything else,
    // an empty unit included, gives the wording for 張.
    const bool ream = masterText(QStringLiteral("cbo計價單位")).trimmed() == QStringLiteral("令");
    const QString unit = ream ? QStringLiteral("令") : QStringLiteral("張");

    auto* root = new QVBoxLayout(this);
    auto* fra = new QGroupBox((m_purchase ? QStringLiteral("進貨") : QStringLiteral("銷貨")) + unit + QStringLiteral("價"), this);
    fra->setObjectName(QStringLiteral("fra牌價"));
    auto* grid = new QGridLayout(fra);
    // Each box gets its object name from a UTF-8 literal and is right-aligned so that the digits
    // line up.
    auto box = [&](const char* name, QWidget* owner) {
        auto* e = new QLineEdit(owner);
        e->setObjectName(QString::fromUtf8(name));
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    txt折扣前牌價 = box("txt折扣前牌價", fra);
    txt折扣 = box("txt折扣", fra);
    txt折扣後牌價 = box("txt折扣後牌價", fra);
    grid->addWidget(MakeLabel(fra, QStringLiteral("lbl折扣前牌價"), QStringLiteral("折扣前%1價:").arg(unit)), 0, 0);
    grid->addWidget(txt折扣前牌價, 0, 1);
    grid->addWidget(MakeLabel(fra, QStringLiteral("Label1"), QStringLiteral("折            扣:")), 1, 0);
    grid->addWidget(txt折扣, 1, 1);
    grid->addWidget(MakeLabel(fra, QStringLiteral("lbl折扣後牌價"), QStringLiteral("折扣後%1價:").arg(unit)), 2, 0);
    grid->addWidget(txt折扣後牌價, 2, 1);
    root->addWidget(fra);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確 定"));
    QPushButton* cancel = MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral("取 消"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    // The product's size, for reference only.
    auto* reference = new QHBoxLayout;
    auto* txt長 = new QLineEdit(this);
    txt長->setObjectName(QStringLiteral("txt長"));
    auto* txt寬 = new QLineEdit(this);
    txt寬->setObjectName(QStringLiteral("txt寬"));
    auto* cbo規格單位 = new QComboBox(this);
    cbo規格單位->setObjectName(QStringLiteral("cbo規格單位"));
    MakeComboEditable(cbo規格單位);
    // Locked, but Tab still stops at them after the buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{txt長, txt寬, cbo規格單位}) {
        SetReadOnlyLook(*w);
        SetTabStop(w, true);
        reference->addWidget(w);
    }
    root->addLayout(reference);

    for (QLineEdit* e : {txt折扣前牌價, txt折扣, txt折扣後牌價}) {
        InstallKeyFilter(e, 3);
        InstallSelectAllOnFocus(e);
    }
    const QString side = m_purchase ? QStringLiteral("進貨") : QStringLiteral("銷貨");
    // The side sits at a different place in each host name. For sales the three boxes read are
    // txt折扣前銷貨牌價, txt銷貨牌價折扣 and txt銷貨牌價; confirm must build the same three names, or the values
    // would not return to where they came from.
    txt折扣前牌價->setText(masterText(QStringLiteral("txt折扣前") + side + QStringLiteral("牌價")).trimmed());
    txt折扣->setText(masterText(QStringLiteral("txt") + side + QStringLiteral("牌價折扣")).trimmed());
    txt折扣後牌價->setText(masterText(QStringLiteral("txt") + side + QStringLiteral("牌價")).trimmed());
    // A product with a net price only opens as that price without discount.
    if (db::jetVal(txt折扣前牌價->text()) == 0) {
        // With an empty or zero gross price and a net of 90 the boxes become 90, 100 and 90, so a
        // later recompute gives 90 x 100 / 100 = 90 and not 0. Any discount the host held is
        // replaced by 100 here.
        txt折扣前牌價->setText(txt折扣後牌價->text());
        txt折扣->setText(QStringLiteral("100"));
    }
    // The size boxes are locals that confirm does not read, so nothing shown in them goes back to
    // the host.
    txt長->setText(masterText(QStringLiteral("txt長")).trimmed());
    txt寬->setText(masterText(QStringLiteral("txt寬")).trimmed());
    cbo規格單位->setEditText(masterText(QStringLiteral("cbo規格單位")).trimmed());

    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    new DialogKeys(this, [this](QWidget* target, QKeyEvent* e) {
        // Enter in the net price box is left out on purpose of the test: a net price typed by hand
        // is not overwritten by the product of the other two.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (target == txt折扣前牌價 || target == txt折扣))
            ComputeNetListPrice();
        return false;
    });
    adjustSize();
    CenterForm(this);
    txt折扣前牌價->setFocus();
}

// Without a host every field reads as empty text, so the window still opens, with the discount at
// 100.
QString frm紙品牌價::masterText(const QString& name) const { return m_master ? m_master->fieldText(name) : QString(); }

void frm紙品牌價::ComputeNetListPrice()
{
    // Both factors are rounded and shown before they are multiplied, so the net price agrees with
    // what the user sees. A gross price of 200 with a discount of 95.456 is computed as 200 x
    // 95.46 / 100 = 190.92, not 190.91.
    txt折扣->setText(normalised(txt折扣->text()));
    txt折扣前牌價->setText(normalised(txt折扣前牌價->text()));
    const double net = db::jetVal(txt折扣前牌價->text()) * db::jetVal(txt折扣->text()) / 100;
    // FormatFixed settles the two decimals and normalised then drops trailing zeros: 120 at 75
    // percent gives 90.00, shown as 90.
    txt折扣後牌價->setText(normalised(FormatFixed(net, 2)));
}

void frm紙品牌價::confirm()
{
    // Nothing is recomputed here; the three boxes are taken as they stand. The gross price and
    // discount go back as trimmed text, while the net price is written with two fixed decimals, so
    // 90 arrives as 90.00.
    const QString side = m_purchase ? QStringLiteral("進貨") : QStringLiteral("銷貨");
    auto set = [this](const QString& name, const QString& text) {
        if (m_master) m_master->setFieldText(name, text);
    };
    set(QStringLiteral("txt折扣前") + side + QStringLiteral("牌價"), txt折扣前牌價->text().trimmed());
    set(QStringLiteral("txt") + side + QStringLiteral("牌價折扣"), txt折扣->text().trimmed());
    set(QStringLiteral("txt") + side + QStringLiteral("牌價"), FormatFixed(db::jetVal(txt折扣後牌價->text()), 2));
    // Accepting comes last, so the host's boxes already hold the new values when the dialog ends.
    accept();
}
