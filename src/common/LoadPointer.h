#pragma once
// The hourglass of a record window's load: drawn at once, as BusyPointer does, except during the
// window's opening load (its first activation), which paints the window once when it is done.
#include "common/WaitCursor.h"

class QWidget;

class LoadPointer : public WaitCursor {
public:
    explicit LoadPointer(const QWidget& window);
};
