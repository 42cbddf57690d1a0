#pragma once
// A business rule refused an operation. Domain functions (Check<Thing>, Write<Thing>,
// Remove<Thing>) throw it with the text the user reads; the window only shows it:
//
//   try { CheckStaff(r); } catch (const RuleViolation& v) { msg::show(v, this); return; }
#include <QString>
#include <stdexcept>

class RuleViolation : public std::runtime_error {
public:
    enum class Icon { Stop, Exclamation, Information };

    explicit RuleViolation(const QString& text, const QString& title = QStringLiteral("錯誤"), Icon icon = Icon::Stop)
        : std::runtime_error(text.toStdString()), m_text(text), m_title(title), m_icon(icon)
    {
    }
    QString text() const { return m_text; }
    QString title() const { return m_title; }
    Icon icon() const { return m_icon; }

private:
    QString m_text, m_title;
    Icon m_icon;
};
