#pragma once
// Lists every user with his module rights (Y all, * some, N none); adds and edits users through
// frm使用者設定 and deletes users (never an administrator).
#include <QWidget>

class QTableWidget;
class QToolBar;

class frm系統權限管理 : public QWidget {
public:
    explicit frm系統權限管理(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Refresh();
    int LoadAllUsers();
    void ShowUsers();
    void HighlightActiveRow();
    void AddUser();
    void EditUser();
    void DeleteUser();
    void RunAction(const QString& key);
    QString CellText(int row, int column) const;

    QToolBar* Toolbar1 = nullptr;
    QTableWidget* fml資料 = nullptr;
    std::vector<std::vector<QString>> m_users;   // 管理者, 代號, 姓名, fifteen rights
    int m_lastRow = 0;                           // row highlighted last (from 0)
    bool m_firstActivation = true;
};
