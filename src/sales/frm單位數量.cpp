/*
 * Asks for one quantity in a dialog whose title and label show the unit. setLine() fills the box
 * and m_line from the caller's values, the button copies the typed text into m_line and accepts,
 * and line() hands m_line back.
 */
#include "sales/frm單位數量.h"
#include "common/DialogKeys.h"
#include "common/TextProcs.h"
#include "sales/SalesDialogUi.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kUnitQuantity = QStringLiteral("數量");
} // namespace

frm單位數量::frm單位數量(QWidget* parent) : LineDialog(parent)
{
    setObjectName(QStringLiteral("frm單位數量"));
    setWindowTitle(QStringLiteral("單位"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    txt數量 = MakeDialogEdit(this, QStringLiteral("txt數量"));
    txt數量->setAlignment(Qt::AlignRight);
    InstallKeyFilter(txt數量, 3);
    InstallSelectAllOnFocus(txt數量);
    lbl計價單位 = MakeDialogLabel(this, QStringLiteral("lbl計價單位"), QStringLiteral("單位"));
    row->addWidget(txt數量, 1);
    row->addWidget(lbl計價單位);
    root->addLayout(row);
    QPushButton* ok = MakeDialogButton(this, QStringLiteral("scmd確定"), QStringLiteral("確定"));
    AddButtonRow(root, {ok});
    connect(ok, &QPushButton::clicked, this, [this] {
        // Stored without trimming or conversion to a number, so the caller has to parse it.
        m_line[kUnitQuantity] = txt數量->text();
        accept();
    });
    // Enter moves on as Tab does, from the button too; Esc closes.
    new DialogKeys(this);
    adjustSize();
    CenterForm(this);
    txt數量->setFocus();
}

void frm單位數量::setLine(const QVariantMap& values)
{
    const QString unit = values.value(QStringLiteral("單位")).toString();
    setWindowTitle(unit);
    lbl計價單位->setText(unit);
    // m_line is replaced whole: 單位 and whatever else was passed in is dropped, and line() returns
    // 數量 alone.
    m_line = {{kUnitQuantity, values.value(kUnitQuantity).toString()}};
    txt數量->setText(m_line.value(kUnitQuantity).toString());
}

QVariantMap frm單位數量::line() const { return m_line; }
