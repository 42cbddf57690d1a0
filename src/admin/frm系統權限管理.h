#pragma once
// Lists every user with his module rights (Y all, * some, N none); adds and edits users through
// frm使用者設定 and deletes users (never an administrator).
#include "common/TextProcs.h"
#include <QWidget>

class QToolBar;
class SheetGrid;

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
    bool MayDelete();   // refused with its message unless the user signed in is an administrator
    void DeleteUser();
    void RunAction(const QString& key);
    QString CellText(int row, int col) const;

    QToolBar* Toolbar1 = nullptr;
    SheetGrid* fml資料 = nullptr;
    RecordArray m_users;          // [field][user]: 管理者, 代號, 姓名, fifteen rights
    int m_lastRow = 1;            // line highlighted last
    bool m_highlighting = false;
    bool m_firstActivation = true;
};
