/*
 * Copies three remark texts from the host into edit boxes at construction and copies them back
 * only in the 確定 handler, so cancelling leaves the host as it was. Without a host the boxes start
 * empty and accepting just closes the dialog.
 */
#include "stock/frm運送備註.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/TextProcs.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frm運送備註::frm運送備註(const OpenRequest& request, QWidget* parent) : QDialog(parent), m_host(request.host)
{
    setObjectName(QStringLiteral("frm運送備註"));
    setWindowTitle(QStringLiteral("備註"));
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        // One name serves as object name and as host field key. It counts from 1 while m_lines
        // counts from 0, so m_lines[2] pairs with txt備註3; the 確定 handler builds the same key
        // again.
        const QString name = QStringLiteral("txt備註%1").arg(i + 1);
        m_lines[i] = new QLineEdit(this);
        m_lines[i]->setObjectName(name);
        InstallCharacterLimit(*m_lines[i], 100);
        grid->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), this), i, 0);
        grid->addWidget(m_lines[i], i, 1, 1, 2);
        if (m_host) m_lines[i]->setText(m_host->fieldText(name));
    }
    const auto [ok, cancel] = MakeConfirmButtons(this);
    grid->addWidget(ok, 3, 1);
    grid->addWidget(cancel, 3, 2);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (m_host)
            for (int i = 0; i < 3; ++i) m_host->setFieldText(QStringLiteral("txt備註%1").arg(i + 1), m_lines[i]->text().trimmed());
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    new DialogKeys(this, DialogKeys::escapeIgnored());
    resize(560, 150);
    CenterForm(this);
}
