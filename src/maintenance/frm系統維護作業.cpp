/*
 * Builds the system maintenance dialog, runs its password change, compaction, backup and restore,
 * and opens five further tools by form name. Backup, Compact and Restore take the same path: the
 * shared m_running flag keeps a second one from starting, questions are asked, and RunStep runs
 * the work behind a progress dialog and answers whether it finished. Only a finished step goes on
 * to a success message and, for a backup or compaction, to a new time on the label and in the
 * database. A compaction is followed in the same step by a data reorganisation, whose failure
 * ReorganizeRun holds until the progress dialog is gone.
 */
#include "maintenance/frm系統維護作業.h"
#include "admin/AdminUi.h"
#include "admin/Company.h"
#include "maintenance/DataRepair.h"
#include "maintenance/Maintenance.h"
#include "admin/Users.h"
#include "common/core/globals.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/NamedForms.h"
#include "common/TextProcs.h"
#include "common/WorkerProgress.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Database.h"
#include "db/Settings.h"
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Only a reminder in front of the question: CompactDatabase and RestoreDatabase themselves refuse
// while another workstation is signed in, whereas a backup goes ahead while others work.
const QString kLeaveFirst = QStringLiteral("※ 請務必確認其他人都離開本系統！");
const QString kNote = QStringLiteral("注意：執行前請先確認其他人都離開本系統。");

// The file chooser of the backup target and of the backup to restore, at the file `current` names.
msg::FileDialogRequest backupFileRequest(const QString& title, const QString& current)
{
    msg::FileDialogRequest req;
    req.title = title;
    // The filter matches the extensions DefaultBackupPath proposes: .dump for PostgreSQL,
    // otherwise .db, also when no database is configured yet.
    req.filter = db::isConfigured() && db::configured().engine == db::Engine::Postgres ? QStringLiteral("PostgreSQL 備份檔 (*.dump)")
                                                                                      : QStringLiteral("Zelvora 資料庫 (*.db)");
    // Splits the path for the chooser: /data/abc.db opens it in /data with abc.db proposed. A bare
    // file name is taken relative to the working directory.
    const QFileInfo fi(current);
    req.folder = fi.absolutePath();
    req.proposedName = fi.fileName();
    return req;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in a text box
    // could then click one, starting a backup or compaction by accident.
    b->setAutoDefault(false);
    return b;
}

} // namespace

frm系統維護作業::frm系統維護作業(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm系統維護作業"));
    setWindowTitle(QStringLiteral("系統維護作業"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Toolbar1 = makeKeyedToolbar(this, QStringLiteral("Toolbar1"),
                                {{QStringLiteral("exit"), QStringLiteral("離開"), QStringLiteral("離開(ESC)")}});
    root->addWidget(Toolbar1);
    connect(toolAction(Toolbar1, QStringLiteral("exit")), &QAction::triggered, this, [this] { close(); });

    auto* body = new QWidget(this);
    auto* bodyLay = new QVBoxLayout(body);
    root->addWidget(body, 1);

    // 變更密碼
    auto* password = new QGroupBox(QStringLiteral("變更密碼"), body);
    auto* pwGrid = new QGridLayout(password);
    // The names are also the lookup keys of ChangePassword, which finds the boxes by them, so a
    // name changed here must change there too.
    const std::pair<const char*, const char*> pwBoxes[] = {
        {"txt舊的密碼", "舊的密碼:"}, {"txt新的密碼", "新的密碼:"}, {"txt確認新的密碼", "確認新的密碼:"}};
    int row = 0;
    for (const auto& [name, label] : pwBoxes) {
        auto* box = new QLineEdit(password);
        box->setObjectName(QString::fromUtf8(name));
        box->setEchoMode(QLineEdit::Password);
        box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));   // each character shows as "*"
        box->setMaxLength(20);
        InstallSelectAllOnFocus(box);
        pwGrid->addWidget(new QLabel(QString::fromUtf8(label), password), row, 0);
        pwGrid->addWidget(box, row, 1);
        ++row;
    }
    auto* changePassword = makeButton(password, QStringLiteral("cmd變更密碼"), QStringLiteral("變更密碼"));
    // After the three boxes row is 3, which puts the button on the line beneath them.
    pwGrid->addWidget(changePassword, row, 1, Qt::AlignRight);
    bodyLay->addWidget(password);

    // 資料重整
    auto* compaction = new QGroupBox(QStringLiteral("資料重整"), body);
    auto* cpGrid = new QGridLayout(compaction);
    auto* compact = makeButton(compaction, QStringLiteral("cmd資料重整"), QStringLiteral("資料重整"));
    cpGrid->addWidget(compact, 0, 0);
    cpGrid->addWidget(new QLabel(kNote, compaction), 0, 1, 1, 2);
    cpGrid->addWidget(new QLabel(QStringLiteral("上次資料重整時間:"), compaction), 1, 1);
    lbl重整時間 = new QLabel(compaction);
    lbl重整時間->setObjectName(QStringLiteral("lbl重整時間"));
    cpGrid->addWidget(lbl重整時間, 1, 2);
    bodyLay->addWidget(compaction);

    // 資料備份
    auto* backup = new QGroupBox(QStringLiteral("資料備份"), body);
    auto* bkGrid = new QGridLayout(backup);
    bkGrid->addWidget(new QLabel(QStringLiteral("資料備份目錄名稱:"), backup), 0, 0);
    txt資料備份目錄名稱 = new QLineEdit(backup);
    txt資料備份目錄名稱->setObjectName(QStringLiteral("txt資料備份目錄名稱"));
    txt資料備份目錄名稱->setMinimumWidth(320);
    InstallSelectAllOnFocus(txt資料備份目錄名稱);
    bkGrid->addWidget(txt資料備份目錄名稱, 0, 1);
    auto* browse = makeButton(backup, QStringLiteral("cmd瀏覽"), QStringLiteral("..."));
    bkGrid->addWidget(browse, 0, 2);
    auto* doBackup = makeButton(backup, QStringLiteral("cmd資料備份"), QStringLiteral("資料備份"));
    bkGrid->addWidget(doBackup, 1, 0);
    bkGrid->addWidget(new QLabel(kNote, backup), 1, 1, 1, 2);
    bkGrid->addWidget(new QLabel(QStringLiteral("上次資料備份時間:"), backup), 2, 0);
    lbl備份時間 = new QLabel(backup);
    lbl備份時間->setObjectName(QStringLiteral("lbl備份時間"));
    bkGrid->addWidget(lbl備份時間, 2, 1);
    auto* doRestore = makeButton(backup, QStringLiteral("cmd資料還原"), QStringLiteral("資料還原"));
    bkGrid->addWidget(doRestore, 3, 0);
    bkGrid->addWidget(new QLabel(QStringLiteral("以備份檔取代目前資料庫的所有資料。"), backup), 3, 1, 1, 2);
    bodyLay->addWidget(backup);

    // 資料維護
    auto* tools = new QGroupBox(QStringLiteral("資料維護"), body);
    auto* toolRow = new QHBoxLayout(tools);
    const std::pair<const char*, const char*> toolButtons[] = {{"scmd系統設定", "系統設定"}, {"scmd清除資料", "清除資料"},
                                                               {"scmd資料匯入", "資料匯入"}, {"scmd資料匯出", "資料匯出"},
                                                               {"scmd資料轉檔", "資料轉檔"}};
    // Paired with toolButtons by position: the button at index 2, 資料匯入, opens the form at index 2.
    // A tool added or moved in one list must be added or moved in the other.
    const QString toolForms[] = {QStringLiteral("frm系統設定"), QStringLiteral("frm資料庫資料清除"), QStringLiteral("frm資料匯入"),
                                 QStringLiteral("frm資料匯出"), QStringLiteral("frm資料轉檔")};
    int i = 0;
    for (const auto& [name, caption] : toolButtons) {
        auto* b = makeButton(tools, QString::fromUtf8(name), QString::fromUtf8(caption));
        toolRow->addWidget(b);
        // The form name is captured by value, because toolForms and i are gone once the
        // constructor returns and the click comes later.
        connect(b, &QPushButton::clicked, this, [this, form = toolForms[i]] { OpenTool(form); });
        ++i;
    }
    bodyLay->addWidget(tools);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    root->addWidget(status);

    connect(doBackup, &QPushButton::clicked, this, [this] { Backup(); });
    connect(compact, &QPushButton::clicked, this, [this] { Compact(); });
    connect(doRestore, &QPushButton::clicked, this, [this] { Restore(); });
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(changePassword, &QPushButton::clicked, this, [this] { ChangePassword(); });
    new DialogKeys(this);   // Enter moves on from every control, a button included; Esc closes

    adjustSize();
    CenterForm(this);
    // Must come before the backup path is proposed: it fills m_companyName, which
    // DefaultBackupPath uses for the file name. If the read fails the error is shown and the
    // dialog still opens with a proposed path.
    LoadTimes();
    const db::Engine engine = db::isConfigured() ? db::configured().engine : db::Engine::SQLite;
    txt資料備份目錄名稱->setText(DefaultBackupPath(db::programFolder(), m_companyName, TodayRocDate(), engine));
}

// One try covers both reads, so when the company cannot be read the two times are already on their
// labels and m_companyName keeps its earlier value. A database without a company record gives an
// empty name.
void frm系統維護作業::LoadTimes()
{
    try {
        BusyPointer busy;
        const MaintenanceTimes times = LoadMaintenanceTimes(db::conn());
        lbl備份時間->setText(times.backup);
        lbl重整時間->setText(times.compaction);
        const auto company = ReadCompany(db::conn());
        m_companyName = company ? company->公司名稱.trimmed() : QString();
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("取得上次備份時間與重整時間錯誤"), ex, this);
    }
}

// An empty text leaves the stored time as it is, so a backup passes its own time and {} for the
// compaction, and the other way round. A failure here is only reported: the work it records is
// already done and the caller carries on.
void frm系統維護作業::SaveTimes(const QString& backupTime, const QString& compactionTime)
{
    try {
        BusyPointer busy;
        SaveMaintenanceTimes(db::conn(), {backupTime, compactionTime});
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("儲存備份時間與重整時間錯誤"), ex, this);
    }
}

// Returns true only when work ran to its end. A cancel, a refused rule and any other
// std::exception each get their own message here, so callers just return on false without
// reporting again. Since the call waits for the work, callers may capture their locals by
// reference.
bool frm系統維護作業::RunStep(const QString& title, const QString& cancelled,
                           const std::function<void(db::Connection&, const MaintenanceProgress&)>& work)
{
    // Esc, the close box or another button pressed before the progress dialog is up do nothing.
    OperationGuard guard(this);
    try {
        // Lives inside the try, so it is gone before a handler opens its message, while the guard
        // above lasts until the method returns.
        BusyPointer busy;
        // The work must use the connection it is handed as its argument; the methods here do not
        // call db::conn() inside a step.
        RunWithProgress(this, title, work, {}, Cancel::Allowed);
        return true;
    } catch (const WorkCancelled&) {
        msg::info(cancelled, msg::kInfo, this);
    } catch (const RuleViolation& v) {
        msg::show(v, this);
    } catch (const std::exception& ex) {
        msg::error(msg::errorText(ex), msg::kError, this);
    }
    return false;
}

void frm系統維護作業::Backup()
{
    // The questions and the progress dialog run their own event loops, so another click can arrive
    // while this method is still on the stack.
    if (m_running) return;
    // Puts the flag back on every way out, early returns and exceptions included.
    const QScopedValueRollback<bool> running(m_running, true);
    if (!msg::ask(kLeaveFirst + QStringLiteral("\n\n確定執行資料備份？"), msg::kQuestion, this)) return;
    const QString target = txt資料備份目錄名稱->text().trimmed();
    const db::ConnectionInfo info = db::configured();
    try {
        // Checked before the overwrite question, so the user is not asked about replacing a file
        // that would be refused anyway, such as the database itself.
        CheckBackupTarget(info, target);
    } catch (const RuleViolation& v) {
        msg::show(v, this);
        return;
    }
    if (QFileInfo::exists(target) && !msg::ask(QStringLiteral("這個檔案已經存在, 您確定要覆蓋?"), msg::kQuestion, this)) return;
    if (!RunStep(QStringLiteral("資料備份"), QStringLiteral("資料備份已取消, 原有的檔案未變更!"),
                 [&](db::Connection& c, const MaintenanceProgress& progress) { BackupDatabase(c, info, target, progress); }))
        return;
    // Taken after the step, so it records when the backup finished. The same text goes to the
    // label and the database, which keeps the two alike.
    const QString now = MaintenanceTimeText(db::localNow());
    lbl備份時間->setText(now);
    SaveTimes(now, {});
    msg::info(QStringLiteral("資料庫已備份成功!"), msg::kInfo, this);
}

void frm系統維護作業::Compact()
{
    if (m_running) return;
    const QScopedValueRollback<bool> running(m_running, true);
    if (!msg::ask(kLeaveFirst + QStringLiteral("\n\n確定執行資料重整？"), msg::kQuestion, this)) return;
    // Declared outside the step because its result is filled in during the work and read by
    // report() after RunStep has returned.
    ReorganizeRun repair;
    // The compaction takes the embedded file to itself when no other connection is open to it.
    db::closeCached();
    if (!RunStep(QStringLiteral("資料重整"), QStringLiteral("資料重整已取消, 資料庫未變更!"), [&](db::Connection& c, const MaintenanceProgress& progress) {
            // Compaction fills the first nine tenths of the bar: its 50 shows as 45, its 100 as
            // 90. A cancel thrown by progress passes through here and stops the compaction.
            CompactDatabase(c, [&](int p, const QString& s) { progress(p * 9 / 10, s); });
            // The reorganisation follows a completed compaction to its end; its failure is its own message.
            repair.run(c, [&](int p, const QString& s) {
                try {
                    // The reorganisation gets the last tenth: its 50 shows as 95, its 100 as 100.
                    // A cancel is swallowed because the database is already compacted by now, and
                    // letting it out would show the message that nothing was changed.
                    progress(90 + p / 10, s);
                } catch (const WorkCancelled&) {
                }
            });
        }))
        return;
    // Reached also when the reorganisation failed, since run() keeps that failure to itself; the
    // time stands for the compaction.
    const QString now = MaintenanceTimeText(db::localNow());
    lbl重整時間->setText(now);
    SaveTimes({}, now);
    repair.report(this);
    msg::info(QStringLiteral("資料庫已重整成功!"), msg::kInfo, this);
}

void frm系統維護作業::Restore()
{
    if (m_running) return;
    const QScopedValueRollback<bool> running(m_running, true);
    const QString source = msg::openFile(backupFileRequest(QStringLiteral("資料還原"), txt資料備份目錄名稱->text().trimmed()), this);
    if (source.isEmpty()) return;
    const db::ConnectionInfo info = db::configured();
    // Filled in by the inspection below through the reference capture, and read only if that step
    // finished.
    BackupFile kind;
    // Behind the progress dialog, whose 取消 stops a pg_restore that does not end on a damaged archive.
    if (!RunStep(QStringLiteral("資料還原"), QStringLiteral("資料還原已取消, 資料庫未變更!"),
                 [&](db::Connection&, const MaintenanceProgress& progress) { kind = InspectBackup(info, source, progress); }))
        return;
    // An archive the program did not seal is restored only once the administrator has read what it is.
    const bool plain = kind.kind == BackupFile::Kind::PlainArchive;
    if (plain && !msg::ask(QStringLiteral("備份檔 %1 不是本系統加密的備份檔, 而是%2。\n\n確定要以這個備份檔還原？")
                               .arg(QDir::toNativeSeparators(source), kind.description),
                           msg::kQuestion, this, msg::Answer::No))
        return;
    // Asked for each kind of backup, so a plain archive needs two confirmations and a sealed or
    // embedded one needs one.
    if (!msg::ask(kLeaveFirst + QStringLiteral("\n\n確定以備份檔 %1 的資料取代目前資料庫的所有資料？").arg(QDir::toNativeSeparators(source)),
                  msg::kQuestion, this, msg::Answer::No))
        return;
    db::closeCached();
    // The result is kept rather than returned on at once, so that the cached connection is closed
    // after a failure or a cancel too. The value of plain serves as the confirmation
    // RestoreDatabase demands: it can be true here only if the first question was answered yes.
    const bool restored = RunStep(QStringLiteral("資料還原"), QStringLiteral("資料還原已取消, 資料庫未變更!"),
                                  [&](db::Connection& c, const MaintenanceProgress& progress) { RestoreDatabase(c, info, source, progress, plain); });
    // What this process kept of the old database (plans on the server) goes with its connection.
    db::closeCached();
    if (restored) msg::info(QStringLiteral("資料庫已還原成功, 請重新啟動本系統!"), msg::kInfo, this);
}

// Lets nothing escape, whatever its type: an exception leaving here would make RunStep report the
// completed compaction as failed, and its time would not be stored.
void ReorganizeRun::run(db::Connection& c, const MaintenanceProgress& progress)
{
    try {
        outcome = ReorganizeData(c, progress);
    } catch (...) {
        // The exception pointer keeps the exception alive after this handler ends, until report()
        // rethrows it.
        error = std::current_exception();
    }
}

// Kept apart from run() because it opens message windows, which must wait until the step is over.
// It tells two failures apart: an exception that ended the reorganisation, and a step that
// ReorganizeData itself names as failed. With neither it stays silent.
void ReorganizeRun::report(QWidget* window) const
{
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            msg::reportError(QStringLiteral("檢核工單資料錯誤"), ex, window);
        }
    } else if (outcome.failedStep) {
        // A failedStep of 0 means that no step failed; any other value selects the title of the
        // message.
        msg::reportError(FixupStepTitle(outcome.failedStep), outcome.error, window);
    }
}

void frm系統維護作業::ChangePassword()
{
    auto box = [this](const char* name) { return findChild<QLineEdit*>(QString::fromUtf8(name)); };
    try {
        BusyPointer busy;
        // The texts go in as typed, without the trimming the backup path gets, and the user is the
        // one signed in. Refusals come back as RuleViolation and are shown as they are.
        ChangeOwnPassword(db::conn(), login().user.code, box("txt舊的密碼")->text(), box("txt新的密碼")->text(),
                          box("txt確認新的密碼")->text());
    } catch (const RuleViolation& v) {
        msg::show(v, this);
        return;
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("變更密碼錯誤"), ex, this);
        return;
    }
    // Reached only after a successful change; after a refusal or an error the boxes keep their
    // text for another try.
    for (const char* name : {"txt舊的密碼", "txt新的密碼", "txt確認新的密碼"}) box(name)->clear();
    msg::info(QStringLiteral("密碼已變更!"), msg::kInfo, this);
}

void frm系統維護作業::Browse()
{
    const QString chosen = msg::saveFile(backupFileRequest(QStringLiteral("資料備份目錄名稱"), txt資料備份目錄名稱->text().trimmed()), this);
    // An empty result means the chooser was cancelled, and the box keeps its path. Choosing a file
    // only fills the box; nothing is written until Backup runs.
    if (!chosen.isEmpty()) txt資料備份目錄名稱->setText(QDir::toNativeSeparators(chosen));
}

void frm系統維護作業::OpenTool(const QString& form)
{
    ShowNamedFormModal(form, this);
}
