/*
 * Lays out a window's status bar as a row of labels for the mode plus a date panel. Callers count
 * panels from 1 while the array counts from 0, so text() and setText() shift by one and ignore
 * numbers out of range.
 */
#include "common/RecordStatusBar.h"
#include "common/DatePanel.h"

#include <QHBoxLayout>
#include <QLabel>

RecordStatusBar::RecordStatusBar(QWidget* window) : QFrame(window)
{
    setObjectName(QStringLiteral("StatusBar1"));
    auto* sl = new QHBoxLayout(this);
    sl->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < kModePanels; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusBar1.Panel%1").arg(i + 1));
        m_panels[i]->setMinimumWidth(80);
        sl->addWidget(m_panels[i], i == kModePanels - 1 ? 1 : 0);
    }
    m_datePanel = MakeDatePanel(this, QStringLiteral("StatusBar1.Panel4"));
    sl->addWidget(m_datePanel);
}

QString RecordStatusBar::text(int panel) const
{
    // Panel 4 is no entry of m_panels; its text comes from the label of this name inside the date
    // panel.
    if (panel == kModePanels + 1) return m_datePanel->findChild<QLabel*>(QStringLiteral("lbl系統日期"))->text();
    return panel >= 1 && panel <= kModePanels ? m_panels[panel - 1]->text() : QString();
}

void RecordStatusBar::setText(int panel, const QString& text)
{
    if (panel >= 1 && panel <= kModePanels) m_panels[panel - 1]->setText(text);
}

void RecordStatusBar::showCaption(const QString& caption)
{
    // All three are emptied first, so a count left by the previous mode cannot stand beside the
    // new caption.
    for (int i = 0; i < kModePanels; ++i) {
        m_panels[i]->clear();
        m_panels[i]->setFrameStyle(QFrame::NoFrame);
    }
    if (!caption.isEmpty()) {
        m_panels[0]->setText(caption);
        m_panels[0]->setFrameStyle(QFrame::Panel | QFrame::Raised);
        m_panels[1]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
}
