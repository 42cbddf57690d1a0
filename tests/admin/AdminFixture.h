#pragma once
// Shared helpers of the user, settings and company record tests.
#include "DbFixture.h"
#include "Ui.h"
#include <QCheckBox>
#include <QDialog>
#include <QToolBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <map>
#include <sys/types.h>

namespace admintest {

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);
// A fresh database, the admin hand-over variables cleared, the staff lookup registered and the
// program folder (logo work file) in a folder of its own.
class AdminTest : public test::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void addStaff(const QString& code, const QString& name, const QString& left = {}, const QString& dept = {});
    // Both rows of a user; rights / flags / features by module key ("銷貨" …), others "0" / "0" / "0000000000".
    void addUser(const QString& code, const QString& name, const QString& admin,
                 const std::map<QString, QString>& rights = {}, const std::map<QString, QString>& flags = {},
                 const std::map<QString, QString>& features = {}, const QString& passwordHash = {});
    // One column of the row of `table` whose 代號 is `code` (null QVariant when no row).
    QVariant value(const QString& table, const QString& column, const QString& code);
    int count(const QString& table, const QString& code);
    // Makes every `operation` ("INSERT", "UPDATE", "DELETE") on `table` fail with an error.
    void failOn(const QString& table, const QString& operation);

    QString home;   // the program folder of this test
};

// Types text as a user would: ASCII key by key, other characters committed by the input method.
void typeText(QWidget* w, const QString& text);
// Selects the box's whole text and types the replacement.
void retypeText(QWidget* w, const QString& text);

// The tool button of a keyed toolbar action.
QToolButton* toolButton(QWidget* window, const QString& key);
using ui::clickBox;
// Runs `action` once a modal window other than `current` is shown (nested modal windows).
void whenModalOver(QWidget* current, std::function<void(QWidget*)> action);

} // namespace admintest
