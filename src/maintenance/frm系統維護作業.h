#pragma once
// The administrator's maintenance window: backup and compaction of the database, the times they
// were last done, and the maintenance tools of other areas.
#include "maintenance/DataRepair.h"
#include <QDialog>
#include <exception>
#include <functional>

class QLabel;
class QLineEdit;
class QToolBar;

class frm系統維護作業 : public QDialog {
public:
    explicit frm系統維護作業(QWidget* parent = nullptr);

private:
    void LoadTimes();
    void SaveTimes(const QString& backupTime, const QString& compactionTime);
    void Backup();
    void Compact();
    void Restore();
    void Browse();
    // Runs `work` behind a progress dialog with a cancel: true when it ended well; a refusal, a
    // failure or a cancel (`cancelled`) is said here.
    bool RunStep(const QString& title, const QString& cancelled, const std::function<void(db::Connection&, const MaintenanceProgress&)>& work);
    void ChangePassword();
    void OpenTool(const QString& form);

    QLineEdit* txt資料備份目錄名稱 = nullptr;
    QLabel* lbl備份時間 = nullptr;
    QLabel* lbl重整時間 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QString m_companyName;
    bool m_running = false;   // a backup or compaction under way
};

// The data repair run on a worker's connection after a compaction or a conversion: it never stops
// the work it follows; its failure is shown afterwards on the window's thread.
struct ReorganizeRun {
    ReorganizeOutcome outcome;
    std::exception_ptr error;
    void run(db::Connection& c, const MaintenanceProgress& progress);
    void report(QWidget* window) const;
};
