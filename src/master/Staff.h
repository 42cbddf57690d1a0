#pragma once
// The staff, table 人員資料, who are also the system's users: saving a staff member writes the
// user rows of 使用者資料 / 使用者資料明細 and carries a code or name into every table that
// copies them; deleting one is refused while documents still name the person.
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace db { class Connection; }

// The text columns of 人員資料 the window keeps in its boxes, in save order: every column but
// 責任額 (a number) and the two password columns.
const QStringList& StaffTextColumns();
// The five RocDate columns, in the order a save checks them.
const QStringList& StaffDateColumns();

struct StaffRecord {
    QMap<QString, QString> text;   // column -> text, trimmed when written
    double quota = 0;              // 責任額
};

std::optional<StaffRecord> ReadStaff(db::Connection& c, const QString& code);

// Saves in one transaction. Adding (`oldCode` empty): the staff row with the empty password and
// the new user's 使用者資料 / 使用者資料明細 rows without any right. Editing: first the code and
// name are replaced in every table that copies them (under `oldCode`), then the staff row is
// updated; passwords, rights and the administrator flag of the user rows stay as stored.
// A duplicate code throws db::Error (isUniqueViolation); nothing stays written.
void WriteStaff(db::Connection& c, const StaffRecord& r, const QString& oldCode = {});

// Refusal of a delete because another feature still holds the staff member.
class StaffDeleteRefused : public std::runtime_error {
public:
    explicit StaffDeleteRefused(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// One transaction: checks customers, sales, purchases, dispatch and complaints in that order
// (StaffDeleteRefused at the first that names the code), then deletes the staff row and both
// user rows.
void RemoveStaff(db::Connection& c, const QString& code);
