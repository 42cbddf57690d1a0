#pragma once
// A picture area that reports pointer movement and clicks, and remembers which picture file
// it shows.
#include <QImage>
#include <QLabel>
#include <functional>

namespace app {

class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Shows a picture file of the pic folder, or `fallback` drawn when the file cannot be read.
    void showPicture(const QString& file, const std::function<QImage()>& fallback = {});
    void clearPicture();
    // The picture file shown ("" when none).
    QString pictureFile() const { return m_file; }

signals:
    void pointerMoved();
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_file;
    bool m_pressed = false;
};

} // namespace app
