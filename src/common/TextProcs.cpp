#include "common/TextProcs.h"
#include "common/WideScreen.h"

#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "db/Database.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <cmath>
#include <optional>
#include <iconv.h>

// ---- key filters -------------------------------------------------------------------------------

namespace {

// Per-widget input behaviour: key-press handlers, select-all on focus, zero padding on focus out.
class InputHook : public QObject {
public:
    static InputHook* of(QWidget* w)
    {
        if (InputHook* h = existing(w)) return h;
        auto* h = new InputHook(w);
        w->installEventFilter(h);
        if (auto* box = qobject_cast<QLineEdit*>(w)) CleanInsertedText(box);
        return h;
    }
    static InputHook* existing(QWidget* w)
    {
        for (QObject* o : w->children())
            if (auto* h = dynamic_cast<InputHook*>(o)) return h;
        return nullptr;
    }

    int run(int code) const
    {
        for (const auto& h : handlers) {
            code = h(code);
            if (code == 0) break;
        }
        return code;
    }

    std::vector<KeyPressHandler> handlers;
    bool selectAll = false;
    bool keepTextOnKeys = false;
    int padWidth = -1;   // -1: no zero padding

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        auto* w = static_cast<QWidget*>(parent());
        if (obj != w) return false;
        switch (e->type()) {
        case QEvent::KeyPress: return keyPress(static_cast<QKeyEvent*>(e));
        case QEvent::InputMethod: inputMethod(static_cast<QInputMethodEvent*>(e)); return false;
        case QEvent::FocusIn:
            // Back from another window or a menu, the box is as it was left: no entry, no selection.
            if (isAwayReason(static_cast<QFocusEvent*>(e)->reason()) && std::exchange(m_away, false)) return false;
            m_away = false;
            if (keepTextOnKeys && !m_refocusing && isKeyReason(static_cast<QFocusEvent*>(e)->reason())) {
                // Delivered again without the key's reason, the box keeps its text unselected.
                QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
                m_refocusing = true;
                QCoreApplication::sendEvent(w, &plain);
                m_refocusing = false;
                if (auto* box = qobject_cast<QLineEdit*>(w)) box->end(false);
                return true;
            }
            if (selectAll) {
                SelectAllText(w);
                // A mouse click places the cursor after the focus arrives; select again afterwards.
                QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] { if (p && p->hasFocus()) SelectAllText(p); });
            }
            return false;
        case QEvent::FocusOut:
            // Another window or a menu taking the focus is no leaving of the box.
            m_away = isAwayReason(static_cast<QFocusEvent*>(e)->reason());
            if (padWidth >= 0 && !m_away) ZeroPadControl(w, padWidth);
            return false;
        default: return false;
        }
    }

private:
    explicit InputHook(QWidget* w) : QObject(w) {}

    static bool isKeyReason(Qt::FocusReason r)
    {
        return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason;
    }
    static bool isAwayReason(Qt::FocusReason r) { return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason; }
    bool m_refocusing = false;
    bool m_away = false;   // the focus went to another window or a menu and is to come back

    void noteTyped(int code)
    {
        if (code < 32) return;
        const char32_t c = char32_t(code);
        if (auto* box = qobject_cast<QLineEdit*>(parent())) NoteTypedText(box, QString::fromUcs4(&c, 1));
    }

    bool keyPress(QKeyEvent* ke)
    {
        if (m_resending || handlers.empty()) return false;
        const int code = KeyCodeOf(ke);
        if (code == 0) return false;
        const int result = run(code);
        if (result == 0) return true;
        noteTyped(result);
        if (result == code) return false;
        auto replaced = KeyEventFor(result, ke->modifiers());
        m_resending = true;
        QCoreApplication::sendEvent(parent(), replaced.get());
        m_resending = false;
        return true;
    }

    void inputMethod(QInputMethodEvent* ime)
    {
        if (handlers.empty() || ime->commitString().isEmpty()) return;
        QString out;
        for (char32_t c : ime->commitString().toUcs4()) {
            const int r = run(int(c));
            if (r > 0) {
                const char32_t rc = char32_t(r);
                out += QString::fromUcs4(&rc, 1);
            }
        }
        if (out != ime->commitString())
            ime->setCommitString(out, ime->replacementStart(), ime->replacementLength());
        if (auto* box = qobject_cast<QLineEdit*>(parent())) NoteTypedText(box, out);
    }

    bool m_resending = false;
};

// Judges what a user puts into a text box, however it came: the box's text after each change is
// compared with its text before, and the part put in is cleaned (CleanInsertedText). A change that
// leaves no undo step behind is the program's (setText clears the box's history).
class InsertedTextCleaner : public QValidator {
public:
    InsertedTextCleaner(QLineEdit* box, KeyPressHandler rule) : QValidator(box), m_box(box), m_rule(std::move(rule)), m_last(box->text()) {}

    static InsertedTextCleaner* of(const QLineEdit* box) { return dynamic_cast<InsertedTextCleaner*>(const_cast<QValidator*>(box->validator())); }

    void setRule(KeyPressHandler rule) { m_rule = std::move(rule); }
    void noteTyped(const QString& text) { m_typed = text; }

    State validate(QString& input, int& pos) const override
    {
        const QString typed = std::exchange(m_typed, QString());
        if (input == m_last || !m_box->isUndoAvailable()) {
            m_last = input;
            return Acceptable;
        }
        qsizetype head = 0;
        const qsizetype shorter = std::min(input.size(), m_last.size());
        while (head < shorter && input[head] == m_last[head]) ++head;
        qsizetype tail = 0;
        while (tail < shorter - head && input[input.size() - 1 - tail] == m_last[m_last.size() - 1 - tail]) ++tail;
        const QString put = input.mid(head, input.size() - head - tail);
        QString kept = WithoutControlCharacters(put);
        if (!put.isEmpty() && put != typed) {
            const std::optional<QString> taken = judged(kept);
            if (!taken) {
                // Refused whole: the box as it was, the cursor where the text would have gone.
                input = m_last;
                pos = int(std::min<qsizetype>(head, input.size()));
                return Acceptable;
            }
            kept = *taken;
        }
        if (kept != put) {
            input = input.left(head) + kept + input.right(tail);
            if (pos >= head + put.size()) pos -= int(put.size() - kept.size());
            else if (pos > head) pos = int(std::min<qsizetype>(pos, head + kept.size()));
        }
        m_last = input;
        return Acceptable;
    }

private:
    // What the box takes of a text put in at once: each character as a typed key would be (the
    // box's handlers, its combo box's for a combo's edit field, then the rule), which may change it
    // (upper case). A text of which the box refuses a character is refused whole (nullopt), so that
    // its meaning never changes ("1e308" is no 1308); the handler that refused it has said so as
    // for a typed key, and is asked nothing after it. A number with thousands separators, or with
    // blanks around it, is read as the number it shows where the box refuses those
    // ("1,234.5" is 1234.5).
    std::optional<QString> judged(const QString& text) const
    {
        const InputHook* hook = InputHook::existing(m_box);
        if (!hook)
            if (auto* combo = qobject_cast<QComboBox*>(m_box->parentWidget())) hook = InputHook::existing(combo);
        if (!hook && !m_rule) return text;
        char32_t refused = 0;
        auto take = [&](const QString& t) -> std::optional<QString> {
            QString out;
            for (char32_t c : t.toUcs4()) {
                int code = hook ? hook->run(int(c)) : int(c);
                if (code > 0 && m_rule) code = m_rule(code);
                if (code < 32) {
                    refused = c;
                    return std::nullopt;
                }
                const char32_t kept = char32_t(code);
                out += QString::fromUcs4(&kept, 1);
            }
            return out;
        };
        if (std::optional<QString> whole = take(text)) return whole;
        static const QRegularExpression number(QStringLiteral("^[+-]?(\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d+)?$"));
        const QString shown = text.trimmed();
        if ((refused == U',' || QChar::isSpace(refused)) && number.match(shown).hasMatch()) return take(QString(shown).remove(QLatin1Char(',')));
        return std::nullopt;
    }

    QLineEdit* m_box;
    KeyPressHandler m_rule;
    mutable QString m_last;
    mutable QString m_typed;
};

} // namespace

QString WithoutControlCharacters(const QString& text, bool keepLines)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (keepLines && ch == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else if (ch.category() != QChar::Other_Control || (keepLines && (ch == u'\n' || ch == u'\t'))) {
            out += ch;
        }
    }
    return out;
}

void CleanInsertedText(QLineEdit* box, KeyPressHandler rule)
{
    if (!box) return;
    if (InsertedTextCleaner* cleaner = InsertedTextCleaner::of(box)) {
        if (rule) cleaner->setRule(std::move(rule));
        return;
    }
    if (box->validator()) return;   // a spin box's edit field, a box that validates itself
    box->setValidator(new InsertedTextCleaner(box, std::move(rule)));
}

void NoteTypedText(QLineEdit* box, const QString& text)
{
    if (InsertedTextCleaner* cleaner = box ? InsertedTextCleaner::of(box) : nullptr) cleaner->noteTyped(text);
}

int KeyCodeOf(const QKeyEvent* ke)
{
    const int k = ke->key();
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Delete || k == Qt::Key_Escape) return 0;
    if (k == Qt::Key_Backspace) return 8;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return 13;
    const auto mods = ke->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
        return k - Qt::Key_A + 1;
    const QString t = ke->text();
    if (t.isEmpty()) return 0;
    const char32_t c = t.toUcs4().value(0);
    if (c < 0x20 || c == 0x7f) return 0;
    return int(c);
}

std::unique_ptr<QKeyEvent> KeyEventFor(int code, Qt::KeyboardModifiers mods)
{
    if (code == 8) return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Backspace, mods, QStringLiteral("\b"));
    if (code == 13) return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Return, mods, QStringLiteral("\r"));
    if (code >= 1 && code <= 26) return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A + code - 1, mods);
    const char32_t c = char32_t(code);
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, int(QChar::toUpper(c)), mods, QString::fromUcs4(&c, 1));
}

void InstallKeyPressHandler(QWidget* w, KeyPressHandler handler)
{
    if (!w || !handler) return;
    InputHook::of(w)->handlers.push_back(std::move(handler));
}

void InstallKeyFilter(QWidget* w, int mode)
{
    // Ctrl+A (select all) is no typed character: every filter lets it through.
    InstallKeyPressHandler(w, [mode](int k) { return k == 1 ? k : FilterKeyAscii(k, mode); });
}

void InstallUpperCase(QWidget* w) { InstallKeyPressHandler(w, UpperKeyAscii); }

void InstallSelectAllOnFocus(QWidget* w, bool on)
{
    if (w) InputHook::of(w)->selectAll = on;
}

void InstallKeepTextOnKeyFocus(QWidget* w)
{
    if (w) InputHook::of(w)->keepTextOnKeys = true;
}

void InstallZeroPad(QWidget* w, int width)
{
    if (w) InputHook::of(w)->padWidth = width;
}

void InstallDateField(QWidget* w, int width)
{
    if (!w) return;
    InstallKeyFilter(w, 1);
    InstallSelectAllOnFocus(w);
    InstallZeroPad(w, width);
}

void RefuseDateBox(QWidget* box, const QString& message, QWidget* parent)
{
    msg::warning(message, msg::kError, parent);
    if (!box) return;
    box->setFocus(Qt::OtherFocusReason);
    SelectAllText(box);
}

bool CheckDateBox(QLineEdit* box, const QString& message, QWidget* parent, int width, bool required, bool monthPasses)
{
    if (!box) return true;
    ZeroPadControl(box, width);
    const QString t = box->text().trimmed();
    const bool month = t.size() == 5 && (width == 5 || monthPasses);
    const bool ok = t.isEmpty() ? !required : (t.size() == width || month) && CheckRocDate(month ? t + QStringLiteral("01") : t) == 0;
    if (!ok) RefuseDateBox(box, message, parent);
    return ok;
}

bool CheckDateRange(QLineEdit* from, QLineEdit* to, const QString& message, QWidget* parent, int width, bool required, bool monthPasses)
{
    ZeroPadControl(from, width);
    ZeroPadControl(to, width);
    return CheckDateBox(from, message, parent, width, required, monthPasses) && CheckDateBox(to, message, parent, width, required, monthPasses);
}

namespace {

int characterCount(const QString& text) { return int(text.size()); }

// An edit that takes the box past `limit` (as `measure` counts) keeps only as much of what it
// inserts as fits, none when the box was full, so that no character already in it is lost: the
// edit turned `before` into `after` by replacing its middle; the kept text is that edit with the
// inserted part cut.
QString withinLimit(const QString& before, const QString& after, int limit, int (*measure)(const QString&))
{
    const int most = int(std::min(before.size(), after.size()));
    int head = 0;
    while (head < most && before[head] == after[head]) ++head;
    int tail = 0;
    while (tail < most - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    const QString prefix = after.left(head), suffix = after.right(tail);
    QString inserted = after.mid(head, after.size() - head - tail);
    while (!inserted.isEmpty() && measure(prefix + inserted + suffix) > limit)
        inserted.chop(inserted.size() > 1 && inserted.back().isLowSurrogate() ? 2 : 1);
    return prefix + inserted + suffix;
}

// What is typed, pasted or committed by an input method stays within `limit`; what the program puts
// in (a stored record) stays as it was read, so that a save writes back what it read, and may be
// shortened by the user but not lengthened.
void installTypingLimit(QLineEdit& box, int limit, int (*measure)(const QString&))
{
    QLineEdit* le = &box;
    le->setProperty("textBeforeEdit", le->text());
    // The limit's connections live as long as this object, so that a limit can be replaced.
    auto* held = new QObject(le);
    held->setObjectName(QStringLiteral("typingLimit"));
    // textEdited comes before textChanged: the text before the user's edit is still at hand.
    QObject::connect(le, &QLineEdit::textChanged, held, [le] { le->setProperty("textBeforeEdit", le->text()); });
    QObject::connect(le, &QLineEdit::textEdited, held, [le, limit, measure](const QString& text) {
        if (measure(text) <= limit) return;
        const QString before = le->property("textBeforeEdit").toString();
        const QString kept = withinLimit(before, text, limit, measure);
        const int pos = int(kept.size()) - int(text.size()) + le->cursorPosition();
        le->setText(kept);
        le->setCursorPosition(std::clamp(pos, 0, int(kept.size())));
    });
}

} // namespace

void InstallByteLimit(QLineEdit& box, int maxBytes)
{
    if (maxBytes <= 0) return;
    box.setMaxLength(maxBytes);
    box.setProperty("maxBytes", maxBytes);
    installTypingLimit(box, maxBytes, LenBytes);
}

void InstallCharacterLimit(QLineEdit& box, int maxLength)
{
    if (maxLength <= 0) return;
    box.setProperty("maxCharacters", maxLength);
    installTypingLimit(box, maxLength, characterCount);
}

void HoldTypingOnly(QLineEdit& box, int limit)
{
    for (QObject* held : box.findChildren<QObject*>(QStringLiteral("typingLimit"), Qt::FindDirectChildrenOnly))
        delete held;
    box.setProperty("maxBytes", {});
    box.setProperty("maxCharacters", {});
    box.setMaxLength(32767);
    InstallCharacterLimit(box, limit);
}

// ---- controls ----------------------------------------------------------------------------------

void SelectAllText(QWidget* control)
{
    if (auto* le = qobject_cast<QLineEdit*>(control)) le->selectAll();
    else if (auto* cb = qobject_cast<QComboBox*>(control)) {
        if (cb->lineEdit()) cb->lineEdit()->selectAll();
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(control)) pe->selectAll();
    else if (auto* te = qobject_cast<QTextEdit*>(control)) te->selectAll();
    else if (auto* sb = qobject_cast<QAbstractSpinBox*>(control)) sb->selectAll();
}

void ZeroPadControl(QWidget* control, int width)
{
    if (!control) return;
    QString t = ControlText(control);
    const QString before = t;
    ZeroPadString(t, width);
    if (t != before) SetControlText(control, t);
}

namespace {

// Placed in the work area by its frame, as far as the frame is known.
void centreInWorkArea(QWidget* window)
{
    const QRect area = screen::WorkArea();
    if (area.isEmpty()) return;
    const QMargins frame = screen::FrameMargins(*window);
    const int title = screen::TitleBarPixels(*window);
    const int sides = frame.left() + frame.right();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QSize room(std::max(least.width(), area.width() - sides), std::max(least.height(), area.height() - title));
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(std::min(window->width(), room.width()), std::min(window->height(), room.height()));
    const QSize framed(window->width() + sides, window->height() + title);
    const QPoint at(area.x() + std::max(0, (area.width() - framed.width()) / 2),
                    area.y() + std::max(0, (area.height() - framed.height()) / 2));
    // Framed, its inner area is placed inside the frame as the window system gives it (Qt's copy
    // of the frame may be out of date); unframed, where the frame is meant.
    if (frame.isNull()) window->move(at);
    else window->setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window->size()));
}

bool isFramed(const QWidget& window) { return screen::FrameMargins(window).top() > 0; }

// An X window manager frames a window once it is mapped. Until then Qt knows no frame, and a move
// puts the window's inner area where its frame was meant, the title bar above it. This places the
// window again by its frame once it is framed, unless the program moved it meanwhile. The frame
// comes in steps of the window manager's, after the window's own events: it is also looked for
// every 50 ms, for ten seconds at most.
class PlaceWhenFramed : public QObject {
public:
    PlaceWhenFramed(QWidget* window, std::function<void(QWidget*)> place)
        : QObject(window), m_window(window), m_place(std::move(place)), m_placedAt(window->geometry().topLeft())
    {
        window->installEventFilter(this);
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            if (++m_ticks > 200) finish();
            else look();
        });
        m_timer.start();
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::WindowActivate: look(); break;
        default: break;
        }
        return false;
    }

    // Done: it places nothing more.
    void finish()
    {
        m_done = true;
        m_timer.stop();
        m_window->removeEventFilter(this);
        deleteLater();
    }

private:
    void look()
    {
        if (m_done || !m_window->isVisible() || !isFramed(*m_window)) return;
        finish();
        // Its inner area stays where it was put (static gravity), or the window manager kept its
        // frame there.
        const QPoint inner = m_window->geometry().topLeft();
        const QMargins frame = screen::FrameMargins(*m_window);
        if (inner == m_placedAt || inner - QPoint(frame.left(), frame.top()) == m_placedAt) m_place(m_window);
    }

    QWidget* m_window;
    std::function<void(QWidget*)> m_place;
    QPoint m_placedAt;
    QTimer m_timer;
    int m_ticks = 0;
    bool m_done = false;
};

// Places the window now and, on a platform whose window manager has not framed it yet, again by
// its frame once it has.
void placeNowAndWhenFramed(QWidget* window, const std::function<void(QWidget*)>& place)
{
    for (QObject* child : window->children())
        if (auto* earlier = dynamic_cast<PlaceWhenFramed*>(child)) earlier->finish();
    place(window);
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !isFramed(*window)) new PlaceWhenFramed(window, place);
}

} // namespace

void CenterForm(QWidget* window)
{
    if (!window) return;
    // Before its first showing a window has not taken its layout's size yet.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    placeNowAndWhenFramed(window, centreInWorkArea);
}

void CenterOrDockRight(QWidget* window, int windows, std::optional<int> rightEdgeTwips)
{
    if (!window) return;
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    placeNowAndWhenFramed(window, [windows, rightEdgeTwips](QWidget* w) {
        centreInWorkArea(w);
        int open = 0;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->isWindow()) ++open;
        if (open <= windows) return;
        const QRect geo = screen::WorkArea();
        const QMargins frame = screen::FrameMargins(*w);
        const int right = rightEdgeTwips ? geo.left() + *rightEdgeTwips / 15 : geo.right() - 160 / 15;
        const QPoint at(right - (w->width() + frame.left() + frame.right()), geo.top() + 1150 / 15);
        if (frame.isNull()) w->move(at);
        else w->setGeometry(QRect(at + QPoint(frame.left(), frame.top()), w->size()));
    });
}

// ---- text and numbers --------------------------------------------------------------------------

QStringList FindRowInArray(const RecordArray& table, const QString& key)
{
    if (table.empty()) {
        msg::error(QStringLiteral("陣列索引超出範圍"), QStringLiteral("依條件搜尋陣列錯誤"));
        return {};
    }
    if (table.size() == 1) return {};
    const size_t rows = table[0].size();
    auto cell = [&](size_t c, size_t r) -> const QVariant* {
        return r < table[c].size() ? &table[c][r] : nullptr;
    };
    auto matches = [&](const QVariant* v) { return v && !v->isNull() && VariantText(*v).trimmed() == key; };
    for (size_t r = 0; r < rows; ++r) {
        if (!matches(cell(0, r)) && !matches(cell(1, r))) continue;
        QStringList found;
        for (size_t c = 0; c < table.size(); ++c) {
            const QVariant* v = cell(c, r);
            found << (v ? VariantText(*v).trimmed() : QString());
        }
        return found;
    }
    return {};
}

