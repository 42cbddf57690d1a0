/*
 * Edits three linked invoice figures in a small fixed dialog on behalf of a host form. The
 * constructor copies the host's fields into the boxes, Enter recalculates the figures that follow
 * from the current box, and confirming copies all three texts back. Cancelling leaves the host
 * untouched. The host pointer may be null, in which case the boxes start empty and confirming just
 * closes; otherwise the host has to outlive the dialog.
 */
#include "finance/frm發票金額.h"
#include "common/DialogKeys.h"
#include "common/TextProcs.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {

// The order is fixed: amount, tax, total. The index is shared with m_boxes and the captions, and
// each name serves both as the box's object name and as the host's field name.
const char* const kInvoiceBoxes[] = {"txt發票金額", "txt發票稅額", "txt發票合計"};

} // namespace

frm發票金額::frm發票金額(const OpenRequest& request, QWidget* parent) : QDialog(parent), m_host(request.host)
{
    setObjectName(QStringLiteral("frm發票金額"));
    setWindowTitle(QStringLiteral("發票金額"));
    // Placed as drawn (twips, 15 to a pixel): the captions left of their boxes, 取消 left of 確定.
    const auto at = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(left / 15, top / 15, width / 15, height / 15);
    };
    // By whole division this is 198 by 156 pixels; the rows below are 480 / 15 = 32 pixels apart.
    setFixedSize(2970 / 15, 2340 / 15);
    const char* captions[] = {"發票金額:", "發票稅額:", "發票合計:"};
    for (int i = 0; i < 3; ++i) {
        at(new QLabel(QString::fromUtf8(captions[i]), this), 300, 300 + 480 * i, 1020, 255);
        m_boxes[i] = new QLineEdit(this);
        m_boxes[i]->setObjectName(QString::fromUtf8(kInvoiceBoxes[i]));
        at(m_boxes[i], 1380, 240 + 480 * i, 1275, 375);
        QFont f = m_boxes[i]->font();
        f.setFamily(QStringLiteral("新細明體"));
        f.setPointSize(12);
        m_boxes[i]->setFont(f);
        // Ten characters typed; a tax or total worked out longer is shown and handed back whole.
        HoldTypingOnly(*m_boxes[i], 10);
        m_boxes[i]->setAlignment(Qt::AlignRight);
        InstallKeyFilter(m_boxes[i], 1);
        InstallSelectAllOnFocus(m_boxes[i]);
        if (m_host) m_boxes[i]->setText(m_host->fieldText(QString::fromUtf8(kInvoiceBoxes[i])));
    }
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cmd取消"));
    at(cancel, 720, 1860, 675, 315);
    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("cmd確定"));
    at(ok, 1680, 1860, 675, 315);
    // In a QDialog an auto-default button would be clicked by Enter in a text box, closing the
    // dialog when Enter should only calculate.
    for (QPushButton* b : {cancel, ok}) b->setAutoDefault(false);
    setTabOrder(m_boxes[0], m_boxes[1]);
    setTabOrder(m_boxes[1], m_boxes[2]);
    setTabOrder(m_boxes[2], ok);
    setTabOrder(ok, cancel);
    // Neither button is the dialog's cancel button: Esc closes nothing.
    DialogKeys::Options keys = DialogKeys::escapeIgnored();
    keys.handler = [this](QWidget* target, QKeyEvent* e) {
        // The figures are worked out first; returning false then leaves the key to its further
        // handling.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) workOut(target);
        return false;
    };
    new DialogKeys(this, keys);
    QObject::connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    CenterForm(this);
}

void frm發票金額::workOut(QWidget* box)
{
    const double amount = db::jetVal(m_boxes[0]->text());
    // The tax must be written before the total, which reads it back from its box. Enter on an
    // amount of 1005 gives 50.25, rounded to 50, and a total of 1055. Changing the tax to 48 and
    // pressing Enter there keeps it and gives 1053. Enter in the total changes nothing.
    if (box == m_boxes[0]) m_boxes[1]->setText(NumberToText(RoundTo(amount * 0.05, 0)));
    if (box == m_boxes[0] || box == m_boxes[1]) m_boxes[2]->setText(NumberToText(amount + db::jetVal(m_boxes[1]->text())));
}

void frm發票金額::confirm()
{
    // The texts go back as they stand in the boxes; nothing is recalculated or compared here.
    if (m_host)
        for (int i = 0; i < 3; ++i) m_host->setFieldText(QString::fromUtf8(kInvoiceBoxes[i]), m_boxes[i]->text());
    accept();
}
