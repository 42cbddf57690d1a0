/*
 * Edits the negotiated price of a document line and the reason for it. setLine() copies the two
 * values into m_line, 確定 replaces them with the trimmed box texts, and line() returns whichever
 * stands there. Cancelling therefore gives back what came in.
 */
#include "sales/frm銷貨議價.h"
#include "common/DialogKeys.h"
#include "common/LookupWindow.h"
#include "common/TextProcs.h"
#include "sales/SalesDialogUi.h"
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Both names are keys of the caller's map, used for reading as well as for handing back.
const QString kNegotiatedPrice = QStringLiteral("議價");
const QString kNegotiatedReason = QStringLiteral("議價說明");
} // namespace

frm銷貨議價::frm銷貨議價(QWidget* parent) : LineDialog(parent)
{
    setObjectName(QStringLiteral("frm銷貨議價"));
    setWindowTitle(QStringLiteral("議價"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    txt議價 = MakeDialogEdit(this, QStringLiteral("txt議價"), 10);
    txt議價->setAlignment(Qt::AlignRight);
    InstallKeyFilter(txt議價, 3);
    txt議價說明 = MakeDialogEdit(this, QStringLiteral("txt議價說明"), 20);
    for (QLineEdit* e : {txt議價, txt議價說明}) InstallSelectAllOnFocus(e);
    QPushButton* reason = MakeDialogButton(this, QStringLiteral("scmd說明"), QStringLiteral("..."));
    grid->addWidget(MakeDialogLabel(this, QStringLiteral("Label1"), QStringLiteral("議        價:")), 0, 0);
    grid->addWidget(txt議價, 0, 1);
    grid->addWidget(MakeDialogLabel(this, QStringLiteral("Label2"), QStringLiteral("說        明:")), 1, 0);
    grid->addWidget(txt議價說明, 1, 1);
    grid->addWidget(reason, 1, 2);
    root->addLayout(grid);
    QPushButton* ok = MakeDialogButton(this, QStringLiteral("scmd確定"), QStringLiteral("確 定"));
    QPushButton* cancel = MakeDialogButton(this, QStringLiteral("scmd取消"), QStringLiteral("取 消"));
    AddButtonRow(root, {ok, cancel});
    connect(reason, &QPushButton::clicked, this, [this] { pickReason(); });
    // The price goes back as text, not as a number: " 12.5 " becomes "12.5" and an emptied box an
    // empty string, so converting it is left to the caller.
    connect(ok, &QPushButton::clicked, this, [this] {
        m_line[kNegotiatedPrice] = txt議價->text().trimmed();
        m_line[kNegotiatedReason] = txt議價說明->text().trimmed();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Esc closes nothing: 取 消 and the close box cancel.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    adjustSize();
    CenterForm(this);
    txt議價->setFocus();
}

// Builds m_line anew from two keys, so other fields of the given line are not in the result and
// the caller has to merge it into its own line.
void frm銷貨議價::setLine(const QVariantMap& values)
{
    m_line = {{kNegotiatedPrice, values.value(kNegotiatedPrice).toString()}, {kNegotiatedReason, values.value(kNegotiatedReason).toString()}};
    txt議價->setText(m_line.value(kNegotiatedPrice).toString().trimmed());
    txt議價說明->setText(m_line.value(kNegotiatedReason).toString().trimmed());
    SelectAllText(txt議價);
}

QVariantMap frm銷貨議價::line() const { return m_line; }

// A chosen phrase replaces the whole reason, and a closed lookup leaves it as it was. The focus
// goes to the reason box either way, so the clerk can go on editing the text.
void frm銷貨議價::pickReason()
{
    if (const auto r = RunLookup(QStringLiteral("frm片語輔助視窗"), QStringLiteral("20-議價說明"), this))
        txt議價說明->setText(r->text(1));
    txt議價說明->setFocus();
}
