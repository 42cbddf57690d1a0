#pragma once
// The click of a control that has none of its own (a page, a picture): the left button pressed on it
// and released over it, as a button is clicked. Another button, a release away from it and a press
// on a control inside it (a caption, a frame, a list) are none; the gaps of a layout's bare
// container inside it are its own. `run` gets the pointer's screen position at the release.
#include <QPoint>
#include <functional>

class QWidget;

void OnClick(QWidget* control, std::function<void(QPoint globalPos)> run);
