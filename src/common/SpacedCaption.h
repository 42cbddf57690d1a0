#pragma once
// A caption padded with spaces so that it lines up with the four-character captions around it
// ("基        重:", "日　　期:"): its pieces are spread across the width the layout gives the
// label, the first at the left edge and the last at the right, whatever font draws the spaces.
// It asks for no more room than the pieces with one character between them. A caption without
// inner spaces is an ordinary label.
#include <QLabel>

class SpacedCaption : public QLabel {
public:
    explicit SpacedCaption(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
