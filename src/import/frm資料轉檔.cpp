/*
 * Replaces the current database's contents with those of an older Access database chosen by the
 * user. Start checks the path and the other workstations, asks, and then hands one job to a
 * worker: open the source, back up, convert, and repair the copied data if the conversion was
 * committed. Progress travels back through a callback that updates the frame and status bar, with
 * two atomic counters carrying the table numbers. While the job runs, m_running blocks a second
 * start and the closing of the window.
 */
#include "import/frm資料轉檔.h"
#include "import/Conversion.h"
#include "maintenance/Maintenance.h"
#include "maintenance/frm系統維護作業.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/WorkerProgress.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Settings.h"
#include "db/Table.h"
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <atomic>
#include <cmath>

namespace {
const QString kErrorTitle = QStringLiteral("資料庫轉檔錯誤");

// The copy taken before a conversion: the day's date as its name, in the program's folder; a second
// run on the same day replaces it.
QString ConversionBackupPath(db::Engine engine)
{
    // The extension follows the engine, .db for SQLite and .dump otherwise.
    return QDir(db::programFolder())
        .filePath(TodayRocDate() + (engine == db::Engine::SQLite ? QStringLiteral(".db") : QStringLiteral(".dump")));
}
} // namespace

frm資料轉檔::frm資料轉檔(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm資料轉檔"));
    setWindowTitle(QStringLiteral("資料轉檔"));
    auto* root = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("將舊資料庫轉換成目前資料庫格式"), this);
    heading->setObjectName(QStringLiteral("Label2"));
    root->addWidget(heading);
    auto* pathRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("來源檔路徑:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    txt舊資料庫路徑 = new QLineEdit(this);
    txt舊資料庫路徑->setObjectName(QStringLiteral("txt舊資料庫路徑"));
    txt舊資料庫路徑->setMinimumWidth(420);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("cmd開啟舊資料庫檔案"));
    browse->setAutoDefault(false);
    pathRow->addWidget(label);
    pathRow->addWidget(txt舊資料庫路徑, 1);
    pathRow->addWidget(browse);
    root->addLayout(pathRow);

    auto* frame = new QGroupBox(QStringLiteral("完成進度"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto* frameLay = new QHBoxLayout(frame);
    ProgressBar1 = new QProgressBar(frame);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar's own text is off because lbl總進度 beside it shows the percentage.
    ProgressBar1->setTextVisible(false);
    lbl總進度 = new QLabel(frame);
    lbl總進度->setObjectName(QStringLiteral("lbl總進度"));
    lbl總進度->setMinimumWidth(50);
    frameLay->addWidget(ProgressBar1, 1);
    frameLay->addWidget(lbl總進度);
    root->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    scmd開始 = new QPushButton(QStringLiteral("開始轉檔"), this);
    scmd開始->setObjectName(QStringLiteral("scmd開始"));
    scmd開始->setAutoDefault(false);
    scmd離開 = new QPushButton(QStringLiteral("回前畫面"), this);
    scmd離開->setObjectName(QStringLiteral("scmd離開"));
    scmd離開->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(scmd開始);
    buttons->addWidget(scmd離開);
    root->addLayout(buttons);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Panels: the warning, the table being copied, the percentage.
    auto* warning = new QLabel(QStringLiteral("執行轉檔前請先確認其他電腦已經退出軟體!"), StatusBar1);
    warning->setObjectName(QStringLiteral("Panel1"));
    StatusBar1->addWidget(warning, 1);
    m_table = new QLabel(StatusBar1);
    m_table->setObjectName(QStringLiteral("Panel2"));
    StatusBar1->addWidget(m_table);
    m_percent = new QLabel(StatusBar1);
    m_percent->setObjectName(QStringLiteral("Panel3"));
    m_percent->setMinimumWidth(50);
    StatusBar1->addWidget(m_percent);
    root->addWidget(StatusBar1);

    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(scmd開始, &QPushButton::clicked, this, [this] { Start(); });
    connect(scmd離開, &QPushButton::clicked, this, [this] { close(); });
    new DialogKeys(this, DialogKeys::noWindowKeys());   // only 回前畫面 and the close box leave
    CenterForm(this);
}

void frm資料轉檔::closeEvent(QCloseEvent* e)
{
    // The running job refers to this dialog and to locals of Start, so the close box must not take
    // the window away before it ends. Disabling 回前畫面 covers only the button.
    if (m_running) e->ignore();
    else QDialog::closeEvent(e);
}

void frm資料轉檔::Browse()
{
    msg::FileDialogRequest req;
    req.filter = QStringLiteral("Microsoft Access 資料庫(*.mdb)");
    const QString chosen = msg::openFile(req, this);
    // A cancelled file dialog returns an empty string and leaves the typed path as it was.
    if (!chosen.isEmpty()) txt舊資料庫路徑->setText(QDir::toNativeSeparators(chosen));
}

void frm資料轉檔::Start()
{
    if (m_running) return;
    const QString path = txt舊資料庫路徑->text().trimmed();
    // A path containing ] or ; is turned away with the same message as an empty one, before
    // anything is opened.
    if (path.isEmpty() || path.contains(QLatin1Char(']')) || path.contains(QLatin1Char(';'))) {
        msg::show(QStringLiteral("請選擇來源檔路徑!"), msg::kInfo, msg::Icon::Critical, msg::Buttons::Ok, msg::Answer::Ok, this);
        return;
    }
    try {
        // Asked before the confirmation, so the user is not made to confirm a run that would be
        // refused anyway.
        RefuseOtherWorkstations(db::conn());
    } catch (const RuleViolation& v) {
        msg::show(v, this);
        return;
    } catch (const std::exception& ex) {
        msg::reportError(kErrorTitle, ex, this);
        return;
    }
    if (!msg::ask(QStringLiteral("※ 請務必確認其他人都離開本系統！\n\n目前資料庫的資料將以舊資料庫取代 (執行前會先備份)。確定執行資料轉檔？"),
                  msg::kQuestion, this, msg::Answer::No))
        return;
    // From here to the end of the try block no path returns early, so the lines after it always
    // restore the buttons and m_running, after a success and after a caught exception alike.
    scmd開始->setEnabled(false);
    scmd離開->setEnabled(false);
    m_running = true;
    // Declared outside the try block because the worker fills them and the messages after it read
    // them.
    ConversionReport report;
    ReorganizeRun repair;
    bool ran = false;
    try {
        BusyPointer busy;
        const db::ConnectionInfo info = db::configured();
        // The frame counts the tables (the running number of the one in hand, of all of them); the
        // progress dialog shows the backup and the repair after them as well.
        std::atomic<int> tableInHand{0}, tableCount{0};
        RunWithProgress(this, windowTitle(), [&](db::Connection& c, const WorkProgress& progress) {
            // The source is opened first: if that throws, no time is spent on a backup, and the
            // backup of an earlier run that day is not overwritten.
            std::unique_ptr<ConversionSource> source = OpenConversionSource(path);
            // The backup must finish before ConvertDatabase starts, since the conversion replaces
            // the rows. Its own percentage is dropped and the dialog stays at 0, so that the
            // conversion can use the range from there.
            BackupDatabase(c, info, ConversionBackupPath(info.engine), [&](int, const QString& step) { progress(0, step); });
            report = ConvertDatabase(c, *source, [&](int table, int count, const QString& name) {
                tableCount = count;
                tableInHand = table;
                // Only a table whose rows are copied is named; a kept or emptied one leaves the name standing.
                const bool copied = ConversionClassOf(name) == ConvertedTable::Class::Replaced;
                // Tables take the first 90 percent: table 30 of 120 gives 30 * 90 / 120 = 22 in
                // whole numbers. The test on count avoids a division by zero.
                progress(count ? table * 90 / count : 90, copied ? name : QString());
            });
            // The copied data brought up to the current rules, the fix-ups resumed from the marker
            // the older company record brought along.
            if (report.committed) repair.run(c, [&](int p, const QString& s) { progress(90 + p / 10, s); });
        }, [&](int, const QString& step) {
            const int count = tableCount, table = tableInHand;
            // Backup steps arrive while the count is still 0 and leave the frame untouched; this
            // also keeps the division below from dividing by zero.
            if (count <= 0) return;
            ProgressBar1->setRange(1, count);
            // The frame shows the share of tables alone, so it differs from the dialog: table 30
            // of 120 reads 25 % here and 22 there.
            lbl總進度->setText(QStringLiteral("%1 %").arg(qRound(100.0 * table / count)));
            // The range starts at 1, so a table number of 0 is raised to stay inside it.
            ProgressBar1->setValue(std::max(1, table));
            m_percent->setText(lbl總進度->text());
            // Panel 2 names the table being copied, not the backup's or the repair's steps.
            if (!step.isEmpty() && db::findTable(step)) m_table->setText(step);
        });
        // Reached only when nothing was thrown. It does not mean that data was changed:
        // report.committed tells that.
        ran = true;
    } catch (const RuleViolation& v) {
        msg::show(v.text(), v.title().isEmpty() ? kErrorTitle : v.title(), msg::Icon::Critical, msg::Buttons::Ok,
                  msg::Answer::Ok, this);
    } catch (const std::exception& ex) {
        msg::reportError(kErrorTitle, ex, this);
    }
    m_running = false;
    scmd開始->setEnabled(true);
    scmd離開->setEnabled(true);
    if (ran) {
        const int tables = int(report.tables.size());
        // With no tables in the report the range would be 1 to 0; the minimum of 1 still gives a
        // full bar.
        ProgressBar1->setRange(1, std::max(1, tables));
        ProgressBar1->setValue(std::max(1, tables));
        lbl總進度->setText(QStringLiteral("100 %"));
        m_percent->setText(lbl總進度->text());
        const QString counts = report.lines().join(QLatin1Char('\n'));
        if (report.committed) {
            // The repair's findings come before the completion message, which then stands as the
            // last word.
            repair.report(this);
            msg::info(QStringLiteral("資料轉檔完畢！") + (counts.isEmpty() ? QString() : QStringLiteral("\n\n") + counts),
                      msg::kInfo, this);
        } else {
            // The number is put in before `counts` is appended, so a percent sign followed by a
            // digit in those lines is not taken for a placeholder.
            msg::show(QStringLiteral("有 %1 筆資料無法寫入, 資料庫沒有變更。\n\n").arg(report.refused()) + counts, kErrorTitle,
                      msg::Icon::Critical, msg::Buttons::Ok, msg::Answer::Ok, this);
        }
    }
    // The window closes after a success, a refusal or an error; only the early returns above leave
    // it open for another try. m_running must be false by now, or closeEvent would ignore this
    // call.
    close();
}
