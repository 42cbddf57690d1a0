#pragma once
// The hourglass while the program works, and the guard that keeps user input out of a window
// while one of its operations runs.

class QWidget;

// Hourglass for the lifetime of the object; restore() ends it early. Safe after an error
// report has already restored every pointer.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    void restore();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_on = false;
};

// Lets pending paint and timer events run (not user input), so the hourglass is drawn. A window
// whose record is loading (RecordLoad, LoadPointer.h) is not painted by it.
void LetEventsRun();

// Hourglass for database work: shown at once, with pending events run (not user input) so it
// is drawn.
class BusyPointer : public WaitCursor {
public:
    BusyPointer();
};

// While it lives, no key, mouse, wheel or input-method event reaches `window` or its children:
// they are dropped, not delayed, so a key pressed twice (auto-repeat) or a click during a save
// cannot start a second operation inside or after the first. Guards nest; when the outermost
// one ends, the input for `window` that waited meanwhile is delivered, and dropped, before it lets
// go; input for other windows met then is held back and delivered after the operation, never
// inside it. Other windows (the message boxes of the operation) take input as usual. The window's
// close box is refused while the operation runs, and not acted on after it.
// A window's own load as it opens keeps what was typed meanwhile (QueuedInput::Keep): those keys
// arrive once the load is done.
class OperationGuard {
public:
    enum class QueuedInput { Drop, Keep };
    explicit OperationGuard(QWidget* window, QueuedInput queued = QueuedInput::Drop);
    ~OperationGuard();
    OperationGuard(const OperationGuard&) = delete;
    OperationGuard& operator=(const OperationGuard&) = delete;

    // Whether an operation of `window` (a top-level window) is under way.
    static bool isActive(const QWidget* window);

private:
    QWidget* m_window;
    QueuedInput m_queued;
};
