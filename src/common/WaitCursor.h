#pragma once
// The hourglass while the program works.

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

// Lets pending paint and timer events run (not user input), so the hourglass is drawn.
void LetEventsRun();

// Hourglass for database work: shown at once, with pending events run so it is drawn.
class BusyPointer : public WaitCursor {
public:
    BusyPointer();
};
