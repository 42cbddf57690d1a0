/*
 * Reduces the list lookup window to one input box: the constructor hides the inherited grid and
 * puts its own frame in the layout. The label's text waits for LoadLookupList, because it depends
 * on the kind in the request. The OK button and Enter in the box both end in confirm, which passes
 * the text to the base class through choose.
 */
#include "sales/frm速查_單號.h"
#include "common/FormInput.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "sales/SalesDialogUi.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

frm速查_單號::frm速查_單號(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm速查_單號"));
    setWindowTitle(QStringLiteral("速查"));
    // 1 << 20 is 1,048,576, a row count this window does not reach, since its LoadLookupList adds
    // no rows.
    setDockWhenMoreThan(1 << 20);
    setEnterMovesOnFromButtons(true);   // Enter moves on in every control; in the box it confirms
    // A box instead of a list.
    grid()->hide();
    if (auto* status = findChild<QStatusBar*>(QStringLiteral("StatusBar1"))) status->hide();
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* lay = new QVBoxLayout(frame);
    auto* row = new QHBoxLayout;
    lbl代號 = new QLabel(frame);
    lbl代號->setObjectName(QStringLiteral("lbl代號"));
    // Room for its caption before the window shows: the caption is chosen on the first activation.
    lbl代號->setMinimumWidth(lbl代號->fontMetrics().horizontalAdvance(QStringLiteral("估單單號:")));
    txt工單單號 = new QLineEdit(frame);
    txt工單單號->setObjectName(QStringLiteral("txt工單單號"));
    txt工單單號->setMaxLength(10);
    InstallUpperCase(txt工單單號);
    InstallSelectAllOnFocus(txt工單單號);
    row->addWidget(lbl代號);
    row->addWidget(txt工單單號, 1);
    lay->addLayout(row);
    QPushButton* ok = MakeDialogButton(frame, QStringLiteral("scmd確定"), QStringLiteral("確 定"));
    QPushButton* cancel = MakeDialogButton(frame, QStringLiteral("scmd取消"), QStringLiteral("取 消"));
    AddButtonRow(lay, {ok, cancel});
    // Index 0 puts the frame above what the base window laid out. The cast is unchecked and relies
    // on LookupWindow using a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, frame);
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(txt工單單號, &QLineEdit::returnPressed, this, [this] { confirm(); });
    resize(300, 110);
}

void frm速查_單號::LoadLookupList(const QString&)
{
    // Any kind other than the two tested, an empty one included, gets the 估單單號 caption.
    const QString kind = request().kind;
    lbl代號->setText(kind == QStringLiteral("銷貨")   ? QStringLiteral("銷貨單號:")
                     : kind == QStringLiteral("進貨") ? QStringLiteral("採購單號:")
                                                      : QStringLiteral("估單單號:"));
    txt工單單號->setFocus(Qt::OtherFocusReason);
}

void frm速查_單號::keyPressEvent(QKeyEvent* e)
{
    // Returning before the base call keeps Esc from reaching LookupWindow's own key handling.
    if (e->key() == Qt::Key_Escape) return;
    LookupWindow::keyPressEvent(e);
}

void frm速查_單號::confirm()
{
    // Value and column name are paired by position, one of each. An empty box is not stopped here:
    // choose then receives an empty code.
    choose(LookupChoice{{txt工單單號->text().trimmed()}, {QStringLiteral("單號")}});
}
