#pragma once
// A text box of several lines (a memo, a remark): text pasted or dropped into it loses its control
// characters but line feeds and tabs, as a one-line box's does (CleanInsertedText). Enter starts a
// new line; Tab and Shift+Tab move to the next and previous control, as in every other box.
#include <QPlainTextEdit>

class PlainTextBox : public QPlainTextEdit {
public:
    explicit PlainTextBox(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
