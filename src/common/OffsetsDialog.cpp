#include "common/OffsetsDialog.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RuleViolation.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

OffsetsDialog::OffsetsDialog(const QString& name, OffsetsStore store, QWidget* parent)
    : QDialog(parent), m_store(std::move(store))
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("邊界設定"));
    auto* grid = new QGridLayout(this);
    const char* captions[] = {"上:", "左:"};
    QLineEdit** boxes[] = {&m_top, &m_left};
    const char* names[] = {"txt上", "txt左"};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(QString::fromUtf8(captions[i]), this);
        l->setObjectName(QStringLiteral("lbl代號(%1)").arg(i));
        *boxes[i] = new QLineEdit(this);
        (*boxes[i])->setObjectName(QString::fromUtf8(names[i]));
        (*boxes[i])->setMaxLength(7);
        InstallKeyFilter(*boxes[i], 1);
        InstallSelectAllOnFocus(*boxes[i]);
        grid->addWidget(l, i, 0);
        grid->addWidget(*boxes[i], i, 1);
    }
    auto* ok = new QPushButton(QStringLiteral("確 定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral("取 消"), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    setTabOrder(m_top, m_left);
    // A refused text keeps the dialog open; a failed write, once reported, closes it as a save does.
    // What is pressed while the offsets are saved neither saves them again nor closes the dialog
    // under the save.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        bool saved = false;
        {
            OperationGuard guard(this);
            saved = 儲存資料();
        }
        if (saved) accept();
        else if (m_failed) reject();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Esc closes nothing: the cancel button and the close box leave the window.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    CenterForm(this);
    取得資料();
}

void OffsetsDialog::取得資料()
{
    QString top, left;
    try {
        BusyPointer busy;
        m_store.read(db::conn(), top, left);
    } catch (const std::exception& e) {
        // 確定 would store the empty boxes (the defaults) over offsets it could not read.
        findChild<QPushButton*>(QStringLiteral("scmd確定"))->setEnabled(false);
        msg::reportError(QStringLiteral("取得資料錯誤"), e, this);
        return;
    }
    m_top->setText(top.isEmpty() ? QString::number(m_store.defaultTop) : top);
    m_left->setText(left.isEmpty() ? QString::number(m_store.defaultLeft) : left);
}

bool OffsetsDialog::儲存資料()
{
    m_failed = false;
    try {
        BusyPointer busy;
        m_store.write(db::conn(), m_top->text(), m_left->text());
        return true;
    } catch (const FieldRuleViolation& e) {
        msg::warning(e.text(), e.title(), this);
        // The refused offset takes the cursor, its text selected.
        QLineEdit* box = e.column() == QStringLiteral("左邊界") ? m_left : m_top;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    } catch (const RuleViolation& e) {
        msg::warning(e.text(), e.title(), this);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("儲存資料錯誤"), e, this);
        m_failed = true;
    }
    return false;
}
