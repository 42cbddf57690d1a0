#pragma once
// Replaces every message box, question, input box and file dialog with a recorder that
// answers from a script. Install one per test: `MessageRecorder rec;` (it uninstalls itself).
#include "common/MessageConvention.h"
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QStringList>
#include <deque>
#include <vector>

struct RecordedMessage {
    enum class Kind { Message, Input, File, Beep } kind = Kind::Message;
    QString text;   // message text, input prompt or file dialog title
    QString title;
    msg::Icon icon = msg::Icon::None;
    msg::Buttons buttons = msg::Buttons::Ok;
    msg::Answer defaultAnswer = msg::Answer::Ok;   // the button Enter presses
    QPointer<QWidget> parent;                      // the window the box stands over; null: none given
};

class MessageRecorder : public msg::Handler {
public:
    MessageRecorder();
    ~MessageRecorder() override;

    // Scripted answers, used in order; when none is left: Ok / Yes, input cancelled, no file.
    void answer(msg::Answer a) { m_answers.push_back(a); }
    void answerInput(const QString& text) { m_inputs.push_back({true, text}); }
    void cancelInput() { m_inputs.push_back({false, {}}); }
    void answerFile(const QString& path) { m_files.push_back(path); }

    const std::vector<RecordedMessage>& all() const { return m_log; }
    // Messages only (no beeps, inputs, files).
    std::vector<RecordedMessage> messages() const;
    // The texts of the messages, in order.
    QStringList texts() const;
    bool empty() const { return m_log.empty(); }
    int count() const { return int(m_log.size()); }
    const RecordedMessage& last() const { return m_log.back(); }
    QString lastText() const { return m_log.empty() ? QString() : m_log.back().text; }
    QString lastTitle() const { return m_log.empty() ? QString() : m_log.back().title; }
    bool contains(const QString& text) const;
    void clear() { m_log.clear(); }

    // Called while a message is "shown" (e.g. to check the window's state at that moment).
    std::function<void(const RecordedMessage&)> onMessage;

    msg::Answer message(QWidget* parent, const QString& text, const QString& title, msg::Icon icon, msg::Buttons buttons,
                        msg::Answer defaultAnswer) override;
    bool input(QWidget*, const QString& prompt, const QString& title, const QString& initial, QString& result) override;
    QString fileDialog(QWidget*, const msg::FileDialogRequest& req) override;
    void beep() override;

private:
    std::vector<RecordedMessage> m_log;
    std::deque<msg::Answer> m_answers;
    std::deque<std::pair<bool, QString>> m_inputs;
    std::deque<QString> m_files;
};
