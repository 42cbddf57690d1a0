/*
 * While a recorder lives, it stands in as the message handler: every hook appends to one shared
 * log, and those that return something then take the front of their own queue, or a fixed fallback
 * when it is empty. Messages, inputs and files are queued apart, so scripting one kind never
 * shifts the answers of another.
 */
#include "MessageRecorder.h"

MessageRecorder::MessageRecorder() { msg::setHandler(this); }
MessageRecorder::~MessageRecorder() { msg::setHandler(nullptr); }

std::vector<RecordedMessage> MessageRecorder::messages() const
{
    std::vector<RecordedMessage> out;
    for (const auto& m : m_log)
        if (m.kind == RecordedMessage::Kind::Message) out.push_back(m);
    return out;
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const RecordedMessage& m : messages()) out << m.text;
    return out;
}

// Compares whole texts, and counts input prompts and file dialog titles too, unlike texts().
bool MessageRecorder::contains(const QString& text) const
{
    for (const auto& m : m_log)
        if (m.text == text) return true;
    return false;
}

msg::Answer MessageRecorder::message(QWidget* parent, const QString& text, const QString& title, msg::Icon icon,
                                     msg::Buttons buttons, msg::Answer defaultAnswer)
{
    RecordedMessage m{RecordedMessage::Kind::Message, text, title, icon, buttons, defaultAnswer, parent};
    m_log.push_back(m);
    // Runs with the entry already logged but no answer taken yet, so the callback can still queue
    // the answer to this very message.
    if (onMessage) onMessage(m);
    if (!m_answers.empty()) {
        msg::Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    // defaultAnswer is only recorded: a YesNo question whose default is No still gets Yes.
    switch (buttons) {
    case msg::Buttons::YesNo:
    case msg::Buttons::YesNoCancel: return msg::Answer::Yes;
    case msg::Buttons::RetryCancel: return msg::Answer::Retry;
    default: return msg::Answer::Ok;
    }
}

bool MessageRecorder::input(QWidget*, const QString& prompt, const QString& title, const QString&, QString& result)
{
    m_log.push_back({RecordedMessage::Kind::Input, prompt, title});
    // With nothing scripted, result keeps its value; a scripted cancel overwrites it with an empty
    // text.
    if (m_inputs.empty()) return false;
    auto [ok, text] = m_inputs.front();
    m_inputs.pop_front();
    result = text;
    return ok;
}

QString MessageRecorder::fileDialog(QWidget*, const msg::FileDialogRequest& req)
{
    m_log.push_back({RecordedMessage::Kind::File, req.title, req.filter});
    if (m_files.empty()) return {};
    QString f = m_files.front();
    m_files.pop_front();
    return f;
}

void MessageRecorder::beep() { m_log.push_back({RecordedMessage::Kind::Beep, {}, {}}); }
