/*
 * Makes the status bar's date label and keeps it current with a timer that belongs to the label,
 * so the updates end when the label is destroyed.
 */
#include "common/DatePanel.h"
#include "common/core/RocDate.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

QString StatusBarDate() { return RocToday().toString(QStringLiteral("yyyy/MM/dd")); }

void KeepShowingToday(QLabel* label)
{
    label->setText(StatusBarDate());
    auto* timer = new QTimer(label);
    QObject::connect(timer, &QTimer::timeout, label, [label] { label->setText(StatusBarDate()); });
    // Once a minute (60 * 1000 ms): after midnight the old date stays for about a minute at most.
    timer->start(60 * 1000);
}

QWidget* MakeDatePanel(QWidget* parent, const QString& name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* caption = new QLabel(QStringLiteral("系統日期"), panel);
    caption->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* date = new QLabel(panel);
    date->setObjectName(QStringLiteral("lbl系統日期"));
    date->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    KeepShowingToday(date);
    row->addWidget(caption);
    row->addWidget(date);
    return panel;
}
