#pragma once
// Windows by name: each area registers a factory per window (in its registerXxxForms()),
// and the main window opens them by their window names ("frm片語基本資料").
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The window whose fields a dialog it opens reads and writes (by the fields' names): the dialog
// gets it as its host instead of looking for a window.
class FormHost {
public:
    virtual ~FormHost() = default;
    // "" when the host has no such field.
    virtual QString fieldText(const QString& name) const = 0;
    virtual void setFieldText(const QString& name, const QString& text) = 0;
};

// What a window is opened on: the record's key (a code, a number), and for the windows that have
// them a mode (the kind of party, ...), a second argument (a price unit, a direction, ...) and the
// host whose fields it edits. A report opened by name previews, or with `toPrinter` prints after
// the printer dialog.
struct OpenRequest {
    QString key;
    QString mode;
    QString arg;
    FormHost* host = nullptr;
    bool toPrinter = false;
    // What the opener shows of the record, for a window that starts a new one from it (a sales
    // line handed to a consignment window: customer, its name, item, its name, 令, 張, ship-to...).
    QStringList values;
};

using FormFactory = std::function<QWidget*()>;
using RequestFormFactory = std::function<QWidget*(const OpenRequest&)>;

// A window that can be opened on a record. createForm hands it the request before it shows;
// the window reads it when it loads (a record window opens on `key` at its first activation).
class OpensOnRecord {
public:
    virtual ~OpensOnRecord() = default;
    virtual void openOn(const OpenRequest& request) { m_request = request; }
    const OpenRequest& openRequest() const { return m_request; }

private:
    OpenRequest m_request;
};

void registerForm(const QString& name, FormFactory factory);
// A window built from what it is opened on.
void registerFormOn(const QString& name, RequestFormFactory factory);
bool hasForm(const QString& name);
// A new instance, or nullptr when no window of that name is built. A window that opens on a
// record gets `request`.
QWidget* createForm(const QString& name, const OpenRequest& request = {});
// Every registered name, sorted.
QStringList registeredFormNames();

// What opening a window by name asks of the user first, beyond the right of the window it is opened
// from: the right its main-window tile or menu item checks, a passcode. A guard that refuses tells
// the user why itself and returns false. One guard a window; setting it again replaces it.
using FormGuard = std::function<bool(QWidget* caller)>;
void guardForm(const QString& name, FormGuard guard);
// True when the window has no guard or its guard lets the user through (the name-opening helpers of
// common/NamedForms.h ask it before they build the window).
bool PassesFormGuard(const QString& name, QWidget* caller);
