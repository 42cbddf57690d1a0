#pragma once
// The hourglass of a record window's load: drawn at once, as BusyPointer does, except during the
// window's opening load (its first activation), which paints the window once when it is done.
#include "common/WaitCursor.h"

class QWidget;

// Set on a record window while its opening load runs: the hourglasses of that load draw nothing.
inline constexpr char kOpeningLoadProperty[] = "zelvoraOpeningLoad";

class LoadPointer : public WaitCursor {
public:
    explicit LoadPointer(const QWidget& window);
};
