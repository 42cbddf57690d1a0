#pragma once
// The one seam for every message box, question, input box, file dialog and report preview.
// Windows call these; tests install a recorder (tests/support) that answers from a script.
#include <QString>
#include <QStringList>
#include <exception>

class QWidget;
class RuleViolation;

namespace msg {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString filter;          // Qt form: "圖片 (*.jpg *.bmp);;所有檔案 (*)"
    int filterIndex = 0;
    QString proposedName;
    QString folder;
};

class Handler {
public:
    virtual ~Handler() = default;
    virtual Answer message(QWidget* parent, const QString& text, const QString& title, Icon icon,
                           Buttons buttons, Answer defaultAnswer) = 0;
    // Returns false when the user cancelled.
    virtual bool input(QWidget* parent, const QString& prompt, const QString& title,
                       const QString& initial, QString& result) = 0;
    // Returns the chosen path, or "" when cancelled.
    virtual QString fileDialog(QWidget* parent, const FileDialogRequest& req) = 0;
    virtual void beep() = 0;
};

// The handler in force (the real dialogs unless a test replaced it).
Handler& handler();
void setHandler(Handler* h);   // nullptr restores the real dialogs

Answer show(const QString& text, const QString& title, Icon icon = Icon::Information,
            Buttons buttons = Buttons::Ok, Answer defaultAnswer = Answer::Ok, QWidget* parent = nullptr);

// A refused rule: its text under its title and icon.
void show(const RuleViolation& v, QWidget* parent = nullptr);

// The fixed titles.
inline const QString kInfo = QStringLiteral("訊息");
inline const QString kError = QStringLiteral("錯誤");
inline const QString kWarning = QStringLiteral("警告");
inline const QString kQuestion = QStringLiteral("詢問");

void info(const QString& text, const QString& title = kInfo, QWidget* parent = nullptr);
void warning(const QString& text, const QString& title = kWarning, QWidget* parent = nullptr);
void error(const QString& text, const QString& title = kError, QWidget* parent = nullptr);
// Yes/No question; true on Yes.
bool ask(const QString& text, const QString& title = kQuestion, QWidget* parent = nullptr,
         Answer defaultAnswer = Answer::Yes);
bool input(const QString& prompt, const QString& title, const QString& initial, QString& result,
           QWidget* parent = nullptr);
QString openFile(const FileDialogRequest& req, QWidget* parent = nullptr);
QString saveFile(FileDialogRequest req, QWidget* parent = nullptr);
void beep();

// The text a user reads for an error: a database engine's own message (English) comes under a
// Chinese sentence saying what went wrong, as its detail; any other error's text as it is.
QString errorText(const std::exception& e);
// Run-time error under "<operation>錯誤" (critical icon, or the one a window tells it with), e.g.
// reportError("儲存錯誤", e): errorText(e).
void reportError(const QString& title, const std::exception& e, QWidget* parent = nullptr, Icon icon = Icon::Critical);
void reportError(const QString& title, const QString& text, QWidget* parent = nullptr, Icon icon = Icon::Critical);

} // namespace msg
