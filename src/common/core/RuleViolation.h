#pragma once
// A refusal the user must see: a rule about stored data (a guard, a check, a full number series)
// that a domain function enforces. It carries the message text and, when the rule has one of
// its own, the title; an empty title lets the window use its operation's ("儲存錯誤", ...).
#include <QString>
#include <stdexcept>

class RuleViolation : public std::runtime_error {
public:
    explicit RuleViolation(const QString& text, const QString& title = {})
        : std::runtime_error(text.toStdString()), m_text(text), m_title(title)
    {
    }
    QString text() const { return m_text; }
    QString title() const { return m_title; }

private:
    QString m_text, m_title;
};
