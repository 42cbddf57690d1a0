#pragma once
// The keys of a dialog, one way for every small window: Enter moves the focus on as Tab does
// (a grid or a text box keeps its own Enter; with pressButtons a button under the focus is
// pressed), and Esc closes the window (rejects a QDialog), or does nothing with Escape::Ignored.
// Enter and Esc count once the focused control has left them; `handler` sees every key of the
// window first, before its controls, and returns true when it took the key.
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QEvent;
class QKeyEvent;
class QWidget;

class DialogKeys : public QObject {
public:
    using Handler = std::function<bool(QWidget* target, QKeyEvent* e)>;
    enum class Escape { Closes, Ignored };
    struct Options {
        Escape escape = Escape::Closes;
        bool pressButtons = false;
        Handler handler;
        bool enterMovesOn = true;
    };
    // Lives as long as the window.
    explicit DialogKeys(QWidget* window);
    DialogKeys(QWidget* window, Options options);
    DialogKeys(QWidget* window, Handler handler);
    // Esc does nothing; only the window's buttons close it.
    static Options escapeIgnored() { return {Escape::Ignored, false, {}}; }
    // Enter on a button presses it.
    static Options buttonsPressed() { return {Escape::Closes, true, {}}; }
    // Esc closes; Enter is left to the controls.
    static Options escapeOnly() { return {Escape::Closes, false, {}, false}; }
    // A window with no keys of its own: Esc does nothing, Enter on a button presses it as a click
    // does, and any other Enter is left to the controls.
    static Options noWindowKeys() { return {Escape::Ignored, true, {}, false}; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool windowKey(QKeyEvent* e);

    QWidget* m_window;
    Options m_options;
    QEvent* m_last = nullptr;      // the key press in hand, until the next key begins
    QPointer<QWidget> m_target;   // the key's first receiver
    bool m_windowKeyDone = false;
};

// Moves the focus to the next control of the window in Tab order.
void FocusNextControl(QWidget* window);

// An Enter typed into `w`: it takes the focus and handles the key as its own (a grid moves on from
// its active cell).
void PressEnter(QWidget* w);

// A key handler under which each of `boxes`, once its text fills in Big5 bytes the length typing
// is held to (its byte or character limit, else its maximum length), takes no key but Enter,
// Backspace, Delete, Insert, Home, End and the keys that move on.
class QLineEdit;
DialogKeys::Handler FullBoxKeys(std::vector<QLineEdit*> boxes);

// The buttons scmd確定 ("確 定") and scmd取消 ("取 消") of a small dialog, neither pressed by Enter.
class QPushButton;
struct ConfirmButtons {
    QPushButton *ok, *cancel;
};
ConfirmButtons MakeConfirmButtons(QWidget* dialog);
