#pragma once
// The copy dialog: asks for the code or document number of a copy (and a purchase's date) before
// the caller copies its record. The kind ("客戶", "廠商", "銷貨" or "進貨") sets the captions; the
// proposal stands in the box.
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// What 複製 confirmed, trimmed: the new code or number, and the new record's date (RocDate).
struct CopyAnswer {
    QString code;
    QString date;
};

class frm複製資料 : public QDialog {
public:
    explicit frm複製資料(const QString& kind = {}, const QString& proposal = {}, QWidget* parent = nullptr);

    // Shows the dialog modally over `parent`; nullopt when it was left with 取消 or closed.
    static std::optional<CopyAnswer> Ask(const QString& kind, const QString& proposal, QWidget* parent);
    // After 複製.
    std::optional<CopyAnswer> answer() const { return m_answer; }

private:
    void Copy();

    QLabel* lbl代號 = nullptr;
    QLabel* lbl日期 = nullptr;
    QLineEdit* txt代號 = nullptr;
    QLineEdit* txt日期 = nullptr;
    QPushButton* scmd複製 = nullptr;
    QPushButton* scmd取消 = nullptr;
    QString m_proposal;
    std::optional<CopyAnswer> m_answer;
};
