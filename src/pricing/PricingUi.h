#pragma once
// What the pricing windows share: the window-level key preview (every key seen before the
// controls, Enter moving on as Tab), opening another window by name, and the small layout pieces.
#include "common/LookupWindow.h"
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <functional>

class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

namespace pricing {

// Sees every key pressed in `window` (or any of its controls) first: `handler` returns true when
// it took the key. Unless taken, Enter then moves the focus on as Tab does; in a grid the grid
// moves its own cursor. Lives as long as the window.
class KeyPreview : public QObject {
public:
    using Handler = std::function<bool(QWidget* target, QKeyEvent* e)>;
    KeyPreview(QWidget* window, Handler handler = {});

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* m_window;
    Handler m_handler;
    QEvent* m_last = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

// Moves the focus to the next control of the window in Tab order.
void FocusNextControl(QWidget* window);

// Shows the window registered under `name` modally over `parent`; false, with a message, when no
// such window is built.
bool ShowFormModally(const QString& name, QWidget* parent);

// The paper category a code typed into a box names (code, name), or else the one chosen in
// frm紙類輔助視窗 opened with the text; nothing when the lookup was left. A failure to read is
// reported under "依紙類代號取得紙類資料錯誤".
std::optional<LookupChoice> TakeTypedCategory(const QString& text, QWidget* parent);

// A push button with its name and caption that Enter does not press.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption);
// A label with its name and caption.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption);

// The length messages of the price entries: "最多只可輸入N個字元!" under 訊息.
void ShowTooLong(int maxBytes, QWidget* parent);

// A typed price entry formatted to `decimals` places and cut to `maxBytes` bytes when the text as
// typed was longer (with the length message).
QString NormalisePriceEntry(const QString& typed, int decimals, int maxBytes, QWidget* parent);

} // namespace pricing
