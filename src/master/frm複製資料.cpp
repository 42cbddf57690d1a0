/*
 * Asks for the code of a copy, and for one kind its date, and returns both or nothing. Ask builds
 * the dialog, runs it and reads its answer. The constructor sets captions and visible rows by
 * kind, while the proposal and today's date are filled in later, at first activation. Copy alone
 * sets m_answer, so leaving any other way gives nullopt.
 */
#include "master/frm複製資料.h"
#include "common/ModalChild.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/TextProcs.h"
#include "common/core/RocDate.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm複製資料::frm複製資料(const QString& kind, const QString& proposal, QWidget* parent)
    : QDialog(parent), m_proposal(proposal)
{
    new FirstActivation(
        this,
        [this] {
            setEnabled(false);
            // Filled in here and not in the constructor, where ClearFormInputs would have to come
            // first to spare the values.
            txt代號->setText(m_proposal);
            txt日期->setText(TodayRocDate());
            setEnabled(true);
            txt代號->setFocus(Qt::OtherFocusReason);
        },
        FirstActivation::At::ActivationOrShow);
    setObjectName(QStringLiteral("frm複製資料"));
    setWindowTitle(QStringLiteral("複製資料"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    lbl代號 = new QLabel(frame);
    lbl代號->setObjectName(QStringLiteral("lbl代號"));
    txt代號 = new QLineEdit(frame);
    txt代號->setObjectName(QStringLiteral("txt代號"));
    lbl日期 = new QLabel(frame);
    lbl日期->setObjectName(QStringLiteral("lbl日期"));
    txt日期 = new QLineEdit(frame);
    txt日期->setObjectName(QStringLiteral("txt日期"));
    txt日期->setMaxLength(7);
    grid->addWidget(lbl代號, 0, 0);
    grid->addWidget(txt代號, 0, 1);
    grid->addWidget(lbl日期, 1, 0);
    grid->addWidget(txt日期, 1, 1);
    auto* buttons = new QHBoxLayout;
    scmd複製 = new QPushButton(QStringLiteral("複 製"), frame);
    scmd複製->setObjectName(QStringLiteral("scmd複製"));
    scmd取消 = new QPushButton(QStringLiteral("取 消"), frame);
    scmd取消->setObjectName(QStringLiteral("scmd取消"));
    buttons->addStretch(1);
    for (QPushButton* b : {scmd複製, scmd取消}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 2, 0, 1, 2);
    // Enter moves on as Tab does, from a button too. Esc closes nothing.
    new DialogKeys(this, DialogKeys::escapeIgnored());

    InstallSelectAllOnFocus(txt代號);
    InstallUpperCase(txt代號);
    InstallDateField(txt日期);
    connect(scmd複製, &QPushButton::clicked, this, [this] { Copy(); });
    connect(scmd取消, &QPushButton::clicked, this, [this] { reject(); });

    ClearFormInputs(*this);
    bool dated = false;
    // With 進貨 both captions are set, the date row shows, the height is 150 and the code has no
    // limit of 10. With 客戶 the date row is hidden, the height is 120 and the limit applies. An
    // unlisted kind leaves the code caption empty.
    if (kind.trimmed() == QStringLiteral("客戶")) lbl代號->setText(QStringLiteral("新客戶代號:"));
    else if (kind.trimmed() == QStringLiteral("廠商")) lbl代號->setText(QStringLiteral("新廠商代號:"));
    else if (kind.trimmed() == QStringLiteral("銷貨")) lbl代號->setText(QStringLiteral("新銷貨單號:"));
    else if (kind.trimmed() == QStringLiteral("進貨")) {
        lbl代號->setText(QStringLiteral("新採購單號:"));
        lbl日期->setText(QStringLiteral("新採購日期:"));
        dated = true;
    }
    // A longer proposal (the code after 9999999999) stands whole; what is typed is held to 10.
    if (!dated) InstallCharacterLimit(*txt代號, 10);
    // Hiding the box does not empty it: it still receives today's date, so the answer has a date
    // for the other kinds too.
    lbl日期->setVisible(dated);
    txt日期->setVisible(dated);
    resize(300, dated ? 150 : 120);
    CenterForm(this);
}

void frm複製資料::Copy()
{
    // Works on the box itself, so it has to run before the date is read into the answer.
    ZeroPadControl(txt日期, 0);
    m_answer = CopyAnswer{txt代號->text().trimmed(), txt日期->text().trimmed()};
    accept();
}

std::optional<CopyAnswer> frm複製資料::Ask(const QString& kind, const QString& proposal, QWidget* parent)
{
    ModalChild dialog(new frm複製資料(kind, proposal, parent ? parent->window() : nullptr));
    dialog.exec();
    // The dialog is a child of the parent's window and can be destroyed with it while exec() runs,
    // so it is asked for its answer only if it still stands.
    return dialog.standing() ? dialog->answer() : std::nullopt;
}
