/*
 * Asks for two numbers in a modal window and returns them as an optional. AskPricingQuickFind
 * creates the form by its registered name, runs it, and reads the answer after exec returns. In
 * between, confirm fills m_answer, which stays empty on any other way out.
 */
#include "sales/frm速查_批價.h"
#include "common/ModalChild.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/FormRegistry.h"
#include "common/TextProcs.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

frm速查_批價::frm速查_批價(const QString& kind, QWidget* parent)
    : SalesDialog(QStringLiteral("frm速查_批價"), QStringLiteral("速查"), parent)
{
    // Only 進貨批價 switches the captions; every other kind, the default empty one included, gets the
    // sales captions. The fields and the answer are the same for both.
    const bool intake = kind == QStringLiteral("進貨批價");
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    txt批價單號 = makeEdit(QStringLiteral("txt批價單號"), 10);
    txt銷貨單號 = makeEdit(QStringLiteral("txt銷貨單號"), 10);
    grid->addWidget(makeLabel(QStringLiteral("lbl單號"), intake ? QStringLiteral("入庫單號:") : QStringLiteral("批價單號:")), 0, 0);
    grid->addWidget(txt批價單號, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("lbl代號"), intake ? QStringLiteral("採購單號:") : QStringLiteral("銷貨單號:")), 1, 0);
    grid->addWidget(txt銷貨單號, 1, 1);
    root->addWidget(frame);
    for (QLineEdit* e : {txt批價單號, txt銷貨單號}) InstallUpperCase(e);
    QPushButton* ok = makeButton(QStringLiteral("scmd確定"), QStringLiteral("確 定"));
    QPushButton* cancel = makeButton(QStringLiteral("scmd取消"), QStringLiteral("取 消"));
    addButtonRow(root, {ok, cancel});
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves from the first box to the second; in the second it confirms.
    // Esc closes nothing: the cancel button and the close box leave the window.
    DialogKeys::Options keys = DialogKeys::escapeIgnored();
    keys.handler = [this](QWidget* target, QKeyEvent* e) {
        // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
        // tested. Enter in the first box falls through to false and is left to DialogKeys.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && target == txt銷貨單號) {
            confirm();
            return true;
        }
        return false;
    };
    new DialogKeys(this, keys);
    resize(300, 130);
    CenterForm(this);
    txt批價單號->setFocus();
}

void frm速查_批價::confirm()
{
    const PricingQuickFind typed{txt批價單號->text().trimmed(), txt銷貨單號->text().trimmed()};
    // One filled box is enough: a blank first box and S1 in the second store {"", "S1"}. With both
    // blank the window still closes, but m_answer stays empty, so the caller sees the same result
    // as after a cancel.
    if (!typed.pricingNumber.isEmpty() || !typed.salesNumber.isEmpty()) m_answer = typed;
    accept();
}

std::optional<PricingQuickFind> AskPricingQuickFind(QWidget* caller, const QString& kind)
{
    ModalChild dialog = ChildForm<frm速查_批價>(createForm(QStringLiteral("frm速查_批價"), OpenRequest{.mode = kind}), caller);
    if (!dialog.get()) return std::nullopt;
    // Must exist before exec, whose event loop can run code that destroys the caller or the
    // dialog.
    const CallerGuard waiting(caller);
    dialog.exec();
    // The standing checks come first, so answer() is not called on a dialog that has gone. The
    // result is a copy and outlives the dialog.
    return waiting.standing() && dialog.standing() ? dialog->answer() : std::nullopt;
}
