#pragma once
// Adds or edits one user: code and name from the staff table, password, and the module and
// feature check boxes. Opened modally by the permission overview after it has set
// gUserEditMode / gUserEditCode / gUserEditAdmin (AdminGlobals.h).
// Feature boxes are named chk<module>_<i>, i from 0 (position i + 1 of the feature string).
#include <QDialog>
#include <vector>

class QCheckBox;
class QFrame;
class QLineEdit;
class QToolBar;

class frm使用者設定 : public QDialog {
public:
    explicit frm使用者設定(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool Editing() const;
    bool AdminEdited() const;
    void FirstActivation();
    void LoadUser();
    int SaveUser();
    void CheckAllBoxes();
    void CodeEntered();
    void SaveFromToolbar();
    void SaveFromKey();
    void PasswordMismatch(const QString& title, bool critical);

    QToolBar* Toolbar1 = nullptr;
    QLineEdit* txt代號 = nullptr;
    QLineEdit* txt使用者名稱 = nullptr;
    QLineEdit* txt密碼 = nullptr;
    QLineEdit* txt確認密碼 = nullptr;
    QLineEdit* txt管理者 = nullptr;
    QFrame* fra權限設定 = nullptr;
    std::vector<QCheckBox*> m_moduleBoxes;                 // order of permissionModules()
    std::vector<std::vector<QCheckBox*>> m_featureBoxes;   // per module, by position
    bool m_firstActivation = true;
};
