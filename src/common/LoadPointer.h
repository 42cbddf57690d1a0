#pragma once
// The hourglass of a record window's load: drawn at once, as BusyPointer does, except during the
// window's opening load (its first activation), which paints the window once when it is done.
// A record shown anew (a step through the records, a find, a reload) is painted once as well:
// the event passes of its load leave the window as it was (RecordLoad).
#include "common/WaitCursor.h"
#include <QPointer>
#include <QWidget>

// Set on a window while its opening load runs: the hourglasses of that load draw nothing.
inline constexpr char kOpeningLoadProperty[] = "zelvoraOpeningLoad";

// While it lives, `window` runs its opening load (its first activation or showing): the hourglasses
// of the load run no events, so the window is neither painted nor activated half-loaded and is
// painted once, as the load leaves it. A message shown meanwhile runs its own events as usual.
class OpeningLoad {
public:
    explicit OpeningLoad(QWidget& window);
    ~OpeningLoad();
    OpeningLoad(const OpeningLoad&) = delete;
    OpeningLoad& operator=(const OpeningLoad&) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_was = false;
};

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
