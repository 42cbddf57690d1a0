#pragma once
// A refusal the user must see: a rule about stored data (a guard, a check, a full number series,
// a required field) that a domain function (Check<Thing>, Write<Thing>, Remove<Thing>) enforces.
// It carries the text the user reads and, when the rule has one of its own, the title and icon;
// the window only shows it:
//
//   try { CheckStaff(r); } catch (const RuleViolation& v) { msg::show(v, this); return; }
//
// An empty title lets the window use its operation's ("儲存錯誤", ...); msg::show uses "錯誤".
#include <QString>
#include <stdexcept>

class RuleViolation : public std::runtime_error {
public:
    enum class Icon { Stop, Exclamation, Information };

    explicit RuleViolation(const QString& text, const QString& title = {}, Icon icon = Icon::Stop)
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

// A refusal of one field's value: `column` names the field, and the window puts the focus there
// once the message is read.
class FieldRuleViolation : public RuleViolation {
public:
    FieldRuleViolation(const QString& text, const QString& column, const QString& title = {}, Icon icon = Icon::Stop)
        : RuleViolation(text, title, icon), m_column(column)
    {
    }
    QString column() const { return m_column; }

private:
    QString m_column;
};

// A refusal of one line of a document: `line` is the line's number (DocumentLine::number) and
// `column` the line column to correct; a document window puts the cursor on that cell once the
// message is read.
class LineRuleViolation : public RuleViolation {
public:
    LineRuleViolation(const QString& text, int line, const QString& column, const QString& title = {}, Icon icon = Icon::Stop)
        : RuleViolation(text, title, icon), m_line(line), m_column(column)
    {
    }
    int line() const { return m_line; }
    QString column() const { return m_column; }

private:
    int m_line;
    QString m_column;
};
