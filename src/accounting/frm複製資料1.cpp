/*
 * Asks for the number and date of a voucher's copy in a modal dialog. AskVoucherCopy is the way
 * in: it passes the proposed number, runs the dialog and hands both answers back if the user
 * confirms. The boxes are filled when the dialog is first shown, and confirm checks the date
 * before it accepts.
 */
#include "accounting/frm複製資料1.h"
#include "common/ModalChild.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/core/RocDate.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm複製資料1::frm複製資料1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm複製資料1"));
    setWindowTitle(QStringLiteral("複製資料"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* numberLabel = new QLabel(QStringLiteral("新傳票單號:"), this);
    numberLabel->setObjectName(QStringLiteral("lbl單號"));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("txt單號"));
    m_number->setMaxLength(11);
    InstallUpperCase(m_number);
    InstallSelectAllOnFocus(m_number);
    auto* dateLabel = new QLabel(QStringLiteral("新傳票日期:"), this);
    dateLabel->setObjectName(QStringLiteral("lbl日期"));
    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("txt日期"));
    m_date->setMaxLength(7);
    InstallDateField(m_date);
    grid->addWidget(numberLabel, 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(dateLabel, 1, 0);
    grid->addWidget(m_date, 1, 1);
    outer->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("確 定"), this);
    ok->setObjectName(QStringLiteral("scmd複製"));
    auto* cancel = new QPushButton(QStringLiteral("取 消"), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    for (QPushButton* b : {ok, cancel}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
        // one instead of moving on.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    // Enter moves on; Esc closes nothing. A full box takes no further key but those that shorten it,
    // move to its ends or move on.
    DialogKeys::Options keys = DialogKeys::escapeIgnored();
    keys.handler = FullBoxKeys({m_number, m_date});
    new DialogKeys(this, keys);
    QObject::connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// number carries the proposal in and the answer out. The incoming date isn't read, as the box
// starts with today. On cancel both keep the caller's values.
bool frm複製資料1::AskVoucherCopy(QWidget* parent, QString& number, QString& date)
{
    ModalChild dialog(new frm複製資料1(parent));
    dialog->setProposal(number);
    if (dialog.exec() != QDialog::Accepted) return false;
    number = dialog->number();
    date = dialog->date();
    return true;
}

QString frm複製資料1::number() const { return m_number->text().trimmed(); }
QString frm複製資料1::date() const { return m_date->text().trimmed(); }
void frm複製資料1::setProposal(const QString& number) { m_proposal = number; }

void frm複製資料1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A later show event, after hiding for instance, must not overwrite what the user has typed.
    if (!m_first) return;
    m_first = false;
    CenterForm(this);
    // A longer proposal stands whole; what the user types is held to the box's own limit again.
    if (m_proposal.size() > m_number->maxLength()) {
        // setText cuts at the maximum length, so the limit is raised first: a proposal of 13
        // characters makes it 13. textEdited answers to the user's typing and not to setText, so
        // the first edit restores 11, and QLineEdit then cuts a text that is still longer.
        const int limit = m_number->maxLength();
        m_number->setMaxLength(int(m_proposal.size()));
        connect(m_number, &QLineEdit::textEdited, this, [this, limit] { m_number->setMaxLength(limit); },
                Qt::SingleShotConnection);
    }
    m_number->setText(m_proposal);
    m_date->setText(TodayRocDate());
    m_number->setFocus(Qt::OtherFocusReason);
    m_number->selectAll();
}

void frm複製資料1::confirm()
{
    // Padding precedes the check, so that a date typed without its leading zero, such as 990715,
    // is tested as 0990715.
    ZeroPadControl(m_date, 7);
    const QString d = m_date->text().trimmed();
    // A voucher date is empty or a whole day.
    if (CheckRocDate(d) != 0 || (!d.isEmpty() && d.size() != 7)) {
        msg::warning(QStringLiteral("「日期」輸入錯誤!"), msg::kError, this);
        m_date->setFocus(Qt::OtherFocusReason);
        m_date->selectAll();
        return;
    }
    // Just the date is tested here. The number reaches the caller trimmed and possibly empty.
    accept();
}
