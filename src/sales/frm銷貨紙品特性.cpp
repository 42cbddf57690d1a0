/*
 * Edits six free-text notes of a sales line. setLine() fills both the boxes and m_line, and 確定
 * overwrites m_line from the boxes, so line() has a usable result whichever way the dialog closes.
 */
#include "sales/frm銷貨紙品特性.h"
#include "common/DialogKeys.h"
#include "common/TextProcs.h"
#include "sales/SalesDialogUi.h"
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Turns the zero-based box index into the one-based name, 0 giving 特性1 and 5 giving 特性6. The same
// text is the key in the line's map, so changing it would break the exchange with the caller.
QString characteristicName(int i) { return QStringLiteral("特性%1").arg(i + 1); }
} // namespace

frm銷貨紙品特性::frm銷貨紙品特性(QWidget* parent) : LineDialog(parent)
{
    setObjectName(QStringLiteral("frm銷貨紙品特性"));
    setWindowTitle(QStringLiteral("特性說明及注意事項"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        m_notes[i] = MakeDialogEdit(this, QStringLiteral("txt") + characteristicName(i), 255);
        InstallKeepTextOnKeyFocus(m_notes[i]);
        grid->addWidget(MakeDialogLabel(this, QStringLiteral("Label%1").arg(i + 1), characteristicName(i) + QStringLiteral(":")), i, 0);
        grid->addWidget(m_notes[i], i, 1);
    }
    root->addLayout(grid);
    QPushButton* ok = MakeDialogButton(this, QStringLiteral("scmd確定"), QStringLiteral("確 定"));
    QPushButton* cancel = MakeDialogButton(this, QStringLiteral("scmd取消"), QStringLiteral("取 消"));
    AddButtonRow(root, {ok, cancel});
    connect(ok, &QPushButton::clicked, this, [this] {
        // The only place where typed text reaches m_line; cancelling skips it.
        for (int i = 0; i < 6; ++i) m_line[characteristicName(i)] = m_notes[i]->text().trimmed();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Esc closes nothing: 取 消 and the close box cancel.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    resize(560, 240);
    CenterForm(this);
    m_notes[0]->setFocus();
}

// m_line keeps the text untrimmed while the boxes show it trimmed, so a cancelled dialog returns
// the notes exactly as given. A missing key becomes an empty note.
void frm銷貨紙品特性::setLine(const QVariantMap& values)
{
    m_line.clear();
    for (int i = 0; i < 6; ++i) {
        m_line[characteristicName(i)] = values.value(characteristicName(i)).toString();
        m_notes[i]->setText(values.value(characteristicName(i)).toString().trimmed());
    }
}

QVariantMap frm銷貨紙品特性::line() const { return m_line; }
