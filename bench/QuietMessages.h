#pragma once
// Messages answered as a user in a hurry would (yes, ok, no retry), each kept with its title.
#include "common/MessageConvention.h"
#include <QStringList>

namespace bench {

class QuietMessages : public msg::Handler {
public:
    QuietMessages() { msg::setHandler(this); }
    ~QuietMessages() override { msg::setHandler(nullptr); }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;
    msg::Answer message(QWidget*, const QString& text, const QString& title, msg::Icon, msg::Buttons buttons, msg::Answer) override
    {
        m_said << QStringLiteral("message %1: %2").arg(title, text);
        switch (buttons) {
        case msg::Buttons::YesNo:
        case msg::Buttons::YesNoCancel: return msg::Answer::Yes;
        case msg::Buttons::RetryCancel:
        case msg::Buttons::OkCancel: return msg::Answer::Cancel;
        default: return msg::Answer::Ok;
        }
    }
    bool input(QWidget*, const QString&, const QString&, const QString&, QString&) override { return false; }
    QString fileDialog(QWidget*, const msg::FileDialogRequest&) override { return {}; }
    void beep() override {}
    // What was said since the last call ("message <title>: <text>" each).
    QStringList take()
    {
        QStringList out;
        out.swap(m_said);
        return out;
    }

private:
    QStringList m_said;
};

} // namespace bench
