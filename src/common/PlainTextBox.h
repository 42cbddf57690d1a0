#pragma once
// A text box of several lines (a memo, a remark): text pasted or dropped into it loses its control
// characters but line feeds and tabs, as a one-line box's does (CleanInsertedText).
#include <QPlainTextEdit>

class PlainTextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
