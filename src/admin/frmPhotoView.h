#pragma once
// Shows one picture file at a chosen zoom (10 % to 700 % of its natural size) in a viewport
// with two scroll bars. The caller sets mstrPictureName, then shows the window modally.
// Zoom menu items are named mmuZoom(0) … mmuZoom(6) (25 % … 175 %) and mmuCustom.
#include <QDialog>
#include <QPixmap>

class QLabel;
class QMenu;
class QScrollBar;

class frmPhotoView : public QDialog {
public:
    explicit frmPhotoView(QWidget* parent = nullptr);

    QString mstrPictureName;   // full path of the picture file

    // Shown size of the picture in pixels (W × H) and its natural size.
    QSize shownSize() const { return {m_w, m_h}; }
    QSize naturalSize() const { return m_natural.size(); }
    // Loads mstrPictureName; false (after the message) when it is not a readable picture.
    bool LoadPicture();
    void ApplyZoom(int percent);
    void CustomZoom();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void SizeControls();
    void LayoutPicture();

    QWidget* picBack = nullptr;
    QLabel* picSrc = nullptr;
    QLabel* imgShow = nullptr;
    QScrollBar* fsbHorizontal = nullptr;   // the vertical bar: moves the picture up and down
    QScrollBar* fsbVertical = nullptr;     // the horizontal bar: moves the picture left and right
    QLabel* picZoom = nullptr;
    QMenu* Pop = nullptr;
    QPixmap m_natural;
    int m_w = 0, m_h = 0;
    bool m_loaded = false;
};
