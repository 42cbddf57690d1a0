#pragma once
// The hourglass of a record window's load: drawn at once, as BusyPointer does, except during the
// window's opening load (its first activation), which paints the window once when it is done.
// A record shown anew (a step through the records, a find, a reload) is painted once as well:
// the event passes of its load leave the window as it was (RecordLoad).
#include "common/WaitCursor.h"
#include <QPointer>
#include <QWidget>

// Set on a record window while its opening load runs: the hourglasses of that load draw nothing.
inline constexpr char kOpeningLoadProperty[] = "zelvoraOpeningLoad";

class LoadPointer : public WaitCursor {
public:
    explicit LoadPointer(const QWidget& window);
};

// While it lives, `window` is loading what it shows: the event passes meanwhile (LetEventsRun of
// its hourglasses and page switches) run as before, the hourglass is drawn, but `window` is not
// repainted; it is painted once, as the load leaves it, at the first event pass after the load
// (the end of the operation, or a message shown meanwhile). Loads nest.
class RecordLoad {
public:
    explicit RecordLoad(QWidget& window);
    ~RecordLoad();
    RecordLoad(const RecordLoad&) = delete;
    RecordLoad& operator=(const RecordLoad&) = delete;

private:
    QPointer<QWidget> m_window;
};
