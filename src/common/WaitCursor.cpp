#include "common/WaitCursor.h"
#include <QApplication>

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_on = true;
}

WaitCursor::~WaitCursor() { restore(); }

void WaitCursor::restore()
{
    if (!m_on) return;
    m_on = false;
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void LetEventsRun() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

BusyPointer::BusyPointer() { QApplication::processEvents(); }
