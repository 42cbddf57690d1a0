/*
 * Asks for a discount on a list price and returns list price, discount and net price as numbers.
 * Ask is the way in for callers: it creates the form by name, puts the price into the boxes, runs
 * the dialog and returns the answer, or nothing. Between setPrice and confirm the boxes hold the
 * state as text; Enter recomputes the net price through RecalcDiscountedPrice, and confirm turns
 * the text back into numbers.
 */
#include "pricing/frm銷貨出庫作業_紙品牌價.h"
#include "common/ModalChild.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/TextProcs.h"
#include "db/Database.h"
#include "pricing/PriceMath.h"
#include "pricing/PricingUi.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

using namespace pricing;

namespace {

// A box's text as a number with two decimals, shown in plain form: "95.456" -> "95.46", "" -> "0".
QString twoDecimalsPlain(const QString& text) { return NumberToText(db::jetVal(FormatEntry(text, 2))); }

} // namespace

frm銷貨出庫作業_紙品牌價::frm銷貨出庫作業_紙品牌價(const QString& name, const OpenRequest& request, QWidget* parent)
    : QDialog(parent)
{
    // The object name comes from the caller, so the same class can be registered under more than
    // one form name.
    setObjectName(name);
    setWindowTitle(QStringLiteral("牌價"));
    // Only the captions depend on the unit: 令 selects the ream wording, any other value the
    // wording for 張.
    const bool ream = request.arg == QStringLiteral("令");
    auto* root = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    // Typing is held to the box's length; a longer price handed over stands whole (a maximum
    // length would cut it into another number, which 確定 would hand back).
    auto box = [&](const char* boxName, int maxLength) {
        auto* e = new QLineEdit(frame);
        e->setObjectName(QString::fromUtf8(boxName));
        InstallCharacterLimit(*e, maxLength);
        e->setAlignment(Qt::AlignRight);
        InstallSelectAllOnFocus(e);
        return e;
    };
    txt折扣前牌價 = box("txt折扣前牌價", 10);
    txt折扣 = box("txt折扣", 6);
    txt折扣後牌價 = box("txt折扣後牌價", 10);
    grid->addWidget(MakeLabel(frame, QStringLiteral("lbl折扣前牌價"),
                              ream ? QStringLiteral("折扣前令價:") : QStringLiteral("折扣前張價:")), 0, 0);
    grid->addWidget(txt折扣前牌價, 0, 1);
    grid->addWidget(MakeLabel(frame, QStringLiteral("Label2"), QStringLiteral("折            扣:")), 1, 0);
    grid->addWidget(txt折扣, 1, 1);
    grid->addWidget(MakeLabel(frame, QStringLiteral("Label3"), QStringLiteral("％")), 1, 2);
    grid->addWidget(MakeLabel(frame, QStringLiteral("lbl折扣後牌價"),
                              ream ? QStringLiteral("折扣後令價:") : QStringLiteral("折扣後張價:")), 2, 0);
    grid->addWidget(txt折扣後牌價, 2, 1);
    root->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確 定"));
    QPushButton* cancel = MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral("取 消"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    SetReadOnlyLook(*txt折扣前牌價);
    for (QLineEdit* e : {txt折扣前牌價, txt折扣, txt折扣後牌價}) InstallKeyFilter(e, 3);
    // The boxes start from a default price, so they hold number text even before a caller sets a
    // real one.
    setPrice({});

    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Esc closes nothing: the cancel button and the close box leave the window.
    DialogKeys::Options keys = DialogKeys::escapeIgnored();
    // The handler is added to the options that ignore Esc, so one DialogKeys object carries both
    // behaviours. Enter in the net price box recomputes nothing, which lets a net price typed
    // there stand.
    keys.handler = [this](QWidget* target, QKeyEvent* e) {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (target == txt折扣前牌價 || target == txt折扣))
            RecalcDiscountedPrice();
        return false;
    };
    new DialogKeys(this, keys);
    adjustSize();
    CenterForm(this);
    txt折扣->setFocus();
}

// Must run before the dialog is shown to the user, since it overwrites all three boxes. The net
// price is shown as given, not derived from the other two, so a price agreed by hand is not
// altered by opening the window.
void frm銷貨出庫作業_紙品牌價::setPrice(const DiscountedPrice& price)
{
    txt折扣前牌價->setText(NumberToText(price.listPrice));
    txt折扣->setText(NumberToText(price.discount));
    txt折扣後牌價->setText(NumberToText(price.netPrice));
    SelectAllText(txt折扣);
}

void frm銷貨出庫作業_紙品牌價::RecalcDiscountedPrice()
{
    // The factors are rounded in their boxes first, so the product matches the figures on screen.
    txt折扣->setText(twoDecimalsPlain(txt折扣->text()));
    txt折扣前牌價->setText(twoDecimalsPlain(txt折扣前牌價->text()));
    // The discount is the percentage that remains to be paid: 33.33 at 90 gives 29.997, which is
    // rounded and shown as 30.
    const double net = db::jetVal(txt折扣->text()) * db::jetVal(txt折扣前牌價->text()) / 100;
    txt折扣後牌價->setText(NumberToText(RoundTo(net, 2)));
}

void frm銷貨出庫作業_紙品牌價::confirm()
{
    // Only the net price is rounded here, to two decimals. List price and discount are passed on
    // as the boxes hold them, and the net price is not recomputed, so a hand-typed one is what the
    // caller receives.
    m_answer = DiscountedPrice{db::jetVal(txt折扣前牌價->text()), db::jetVal(txt折扣->text()),
                               RoundTo(db::jetVal(txt折扣後牌價->text()), 2)};
    accept();
}

std::optional<DiscountedPrice> frm銷貨出庫作業_紙品牌價::Ask(const QString& name, const QString& unit, const DiscountedPrice& price,
                                                         QWidget* parent)
{
    // The unit travels in the request, where the constructor reads it as the argument that selects
    // the captions.
    ModalChild dialog = ChildForm<frm銷貨出庫作業_紙品牌價>(createForm(name, OpenRequest{{}, {}, unit, nullptr}), parent);
    // When no form of this class comes back there is nothing to show, and the caller gets the same
    // empty result as for a cancel.
    if (!dialog.get()) return std::nullopt;
    dialog->setPrice(price);
    dialog.exec();
    // The dialog is asked for its answer only if it is still standing after the modal loop;
    // otherwise the result is empty, and the caller should leave its price unchanged.
    return dialog.standing() ? dialog->answer() : std::nullopt;
}
