#pragma once
// Adds or edits one user: code and name from the staff table, password, and the module and
// feature check boxes. Opened modally by the permission overview on the user to edit, or on none
// to add one.
// Feature boxes are named chk<module>(<i>), i from 0 (position i + 1 of the feature string).
#include "admin/Users.h"
#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QFrame;
class QLineEdit;
class QToolBar;

// The user the window edits: 代號, and 管理者 as the overview shows it.
struct UserToEdit {
    QString code;
    bool admin = false;
};

class frm使用者設定 : public QDialog {
public:
    explicit frm使用者設定(const std::optional<UserToEdit>& edit = std::nullopt, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool Editing() const;
    bool AdminEdited() const;
    void FirstActivation();
    void LoadUser();
    UserSave ShownUser() const;
    int SaveUser();
    void CheckAllBoxes();
    void CodeEntered();
    void SaveFromToolbar();
    void SaveFromKey();
    void PasswordMismatch(const QString& title, bool critical);
    // A refusal of the user named (none, or one taken): the message, then the cursor in the code
    // box, where a new user's staff member is chosen.
    void RefuseUserName(const QString& text);

    QToolBar* Toolbar1 = nullptr;
    QLineEdit* txt代號 = nullptr;
    QLineEdit* txt使用者名稱 = nullptr;
    QLineEdit* txt密碼 = nullptr;
    QLineEdit* txt確認密碼 = nullptr;
    QLineEdit* txt管理者 = nullptr;
    QFrame* fra權限設定 = nullptr;
    std::optional<UserToEdit> m_edit;
    std::vector<QCheckBox*> m_moduleBoxes;                 // order of permissionModules()
    std::vector<std::vector<QCheckBox*>> m_featureBoxes;   // per module, by position
    bool m_firstActivation = true;
};
