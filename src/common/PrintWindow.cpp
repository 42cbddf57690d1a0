/*
 * Assembles a print window on a plain widget in steps. BuildPrintWindow makes the toolbar, the
 * group and the buttons and returns pointers to the last two; the caller puts a grid on the group
 * and fills it, with AddDateRange and AddLookupFilter for the common rows; FinishPrintWindow comes
 * last, since it works on the fields present by then. The widgets belong to the window through
 * their Qt parents, so PrintWindow only points at them and may be copied or dropped.
 */
#include "common/PrintWindow.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/TextProcs.h"
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

// A linear search by object name; nullptr for a name not among the buttons, so a caller connecting
// to the result must have passed that name to BuildPrintWindow.
QPushButton* PrintWindow::button(const char* objectName) const
{
    for (QPushButton* b : buttons)
        if (b->objectName() == QString::fromUtf8(objectName)) return b;
    return nullptr;
}

PrintWindow BuildPrintWindow(QWidget& w, const QString& name, const QString& caption,
                             const std::vector<std::pair<const char*, const char*>>& buttons)
{
    w.setAttribute(Qt::WA_DeleteOnClose);
    w.setObjectName(name);
    w.setWindowTitle(caption);
    auto* outer = new QVBoxLayout(&w);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QToolBar(&w);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* exit = toolbar->addAction(QStringLiteral("離開"));
    exit->setObjectName(QStringLiteral("exit"));
    // Action and tool button share the name; findChild tells them apart by type, as in
    // CaptionExitButton.
    if (QWidget* tb = toolbar->widgetForAction(exit)) tb->setObjectName(QStringLiteral("exit"));
    QObject::connect(exit, &QAction::triggered, &w, [&w] { w.close(); });
    outer->addWidget(toolbar);
    PrintWindow pw;
    pw.frame = new QGroupBox(QStringLiteral("條件設定"), &w);
    pw.frame->setObjectName(QStringLiteral("frame條件設定"));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->addWidget(pw.frame);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (const auto& [object, text] : buttons) {
        auto* b = new QPushButton(QString::fromUtf8(text), &w);
        b->setObjectName(QString::fromUtf8(object));
        b->setAutoDefault(false);
        row->addWidget(b);
        pw.buttons.push_back(b);
    }
    // The back button is optional: without one in the list nothing is connected.
    if (QPushButton* back = pw.button("ssc回前畫面_列印")) QObject::connect(back, &QPushButton::clicked, &w, [&w] { w.close(); });
    body->addLayout(row);
    body->addStretch(1);
    outer->addLayout(body);
    return pw;
}

void CaptionExitButton(QWidget& window, const QString& toolTip, const QString& caption)
{
    if (auto* exit = window.findChild<QAction*>(QStringLiteral("exit"))) {
        exit->setText(caption);
        exit->setToolTip(toolTip);
    }
}

void FinishPrintWindow(QWidget& w, QSize size)
{
    w.resize(size);
    new DialogKeys(&w);
    // Clears what the fields hold by now, so preset values are to be written after this call.
    ClearFormInputs(w);
    CenterForm(&w);
}

void AddDateRange(QGridLayout* grid, int row, const QString& caption, QLineEdit*& from, QLineEdit*& to, int width)
{
    // The grid must already be set on its widget, which becomes the parent of the controls.
    QWidget* parent = grid->parentWidget();
    from = new QLineEdit(parent);
    from->setObjectName(QStringLiteral("txt日期_起"));
    to = new QLineEdit(parent);
    to->setObjectName(QStringLiteral("txt日期_末"));
    for (QLineEdit* box : {from, to}) {
        box->setMaxLength(width);
        InstallDateField(box, width);
    }
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(from, row, 1);
    // Centred: the column may be wider for a control of another row.
    grid->addWidget(new QLabel(QStringLiteral("～"), parent), row, 2, Qt::AlignCenter);
    grid->addWidget(to, row, 3);
}

QLineEdit* AddLookupFilter(QGridLayout* grid, int row, const QString& caption, const QString& boxName, int maxLength,
                           const QString& buttonName, const QString& buttonText, const QString& lookup, QLineEdit* next,
                           bool nextAlways)
{
    QWidget* parent = grid->parentWidget();
    auto* box = new QLineEdit(parent);
    box->setObjectName(boxName);
    // The name a pick writes stays whole when it is longer than may be typed.
    HoldTypingOnly(*box, maxLength);
    InstallSelectAllOnFocus(box);
    auto* b = new QPushButton(buttonText, parent);
    b->setObjectName(buttonName);
    b->setAutoDefault(false);
    grid->addWidget(new QLabel(caption, parent), row, 0);
    // Columns 1 to 3 are those of a date range's two boxes and the sign between, so the rows line
    // up.
    grid->addWidget(box, row, 1, 1, 3);
    grid->addWidget(b, row, 4);
    QObject::connect(b, &QPushButton::clicked, box, [box, lookup, next, nextAlways] {
        const auto chosen = RunLookup(lookup, box->text().trimmed(), box->window());
        if (chosen) box->setText(chosen->text(1));
        // A pick moves the focus to `next`, or to the box without one. After a cancelled lookup
        // the focus is moved only when both `next` and nextAlways are given.
        if (chosen || (next && nextAlways)) (next ? next : box)->setFocus(Qt::OtherFocusReason);
    });
    return box;
}
