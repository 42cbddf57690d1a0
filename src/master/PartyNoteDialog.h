#pragma once
// A party's free-text note in a dialog of its own: read once when it first shows, stored by 確定
// (closing either way), handed back to the party window by the derived dialog.
#include "common/FormRegistry.h"
#include <QDialog>
#include <optional>

class QPlainTextEdit;
class QPushButton;

class PartyNoteDialog : public QDialog, public OpensOnRecord {
public:
    // `textName` is the objectName of the text box.
    PartyNoteDialog(const QString& name, const QString& title, const QString& textName, QWidget* owner);

protected:
    bool event(QEvent* e) override;
    // The stored note of the party it is opened on; nullopt leaves the box empty. Throws on a failed read.
    virtual std::optional<QString> Load() = 0;
    virtual void Save(const QString& text) = 0;
    // After 確定, whether the save went through or not: what the party window shows of the note.
    virtual void HandBack(const QString& text) = 0;

private:
    void Confirm();

    QPlainTextEdit* m_text = nullptr;
    QPushButton *scmd確定 = nullptr, *scmd取消 = nullptr;
    bool m_placed = false;
};
