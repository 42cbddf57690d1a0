/*
 * A label that stretches its picture to its own size and turns raw mouse events into two signals,
 * one for movement and one for a completed left click.
 */
#include "app/PictureBox.h"
#include "app/Shell.h"
#include <QMouseEvent>

namespace app {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and pointerMoved would
    // miss plain hovering.
    setMouseTracking(true);
    setScaledContents(true);
}

void PictureBox::showPicture(const QString& file, const std::function<QImage()>& fallback)
{
    // The name is kept even when the fallback is drawn instead.
    m_file = file;
    setPixmap(LoadPicture(file, fallback));
}

void PictureBox::clearPicture()
{
    m_file.clear();
    setPixmap(QPixmap());
}

void PictureBox::mouseMoveEvent(QMouseEvent* e)
{
    emit pointerMoved();
    QLabel::mouseMoveEvent(e);
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) m_pressed = true;
    e->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    // A click needs a left press and a left release inside the box: pressing, dragging out and
    // releasing there emits nothing.
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    // Cleared before the signal, so a slot that runs its own event loop does not meet a stale
    // press.
    m_pressed = false;
    e->accept();
    if (click) emit clicked();
}

} // namespace app
