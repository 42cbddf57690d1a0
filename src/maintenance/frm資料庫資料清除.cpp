/*
 * Lets the user pick what to clear and runs that clearing behind a progress dialog. ClearData
 * settles the scope, the connection settings and the backup path before the work starts, then
 * hands them to ClearDatabaseData on the connection that RunWithProgress supplies. Cancels,
 * refusals and failures come back as exceptions and are told here, and the window stays open for
 * another run.
 */
#include "maintenance/frm資料庫資料清除.h"
#include "maintenance/DataClearing.h"
#include "common/WorkerProgress.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RuleViolation.h"
#include "db/Database.h"
#include "db/Settings.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

frm資料庫資料清除::frm資料庫資料清除(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm資料庫資料清除"));
    setWindowTitle(QStringLiteral("資料庫資料清除"));
    auto* root = new QVBoxLayout(this);

    auto* warning = new QHBoxLayout;
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    warning->addWidget(image);
    auto* label = new QLabel(QStringLiteral("注意：執行下面動作將永遠刪除資料。"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setStyleSheet(QStringLiteral("color: red;"));
    warning->addWidget(label, 1);
    root->addLayout(warning);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QVBoxLayout(frame);
    // The options stand in this order; their indexes are the scopes.
    for (int i : {0, 1, 5, 2, 3, 4, 6, 7}) {
        // The index is the scope and not the place on screen: the third button shown is opt選擇[5],
        // and selectedScope returns 5 for it. The list has to name every index from 0 to 7, since
        // one left out would stay a null pointer that selectedScope follows.
        opt選擇[i] = new QRadioButton(ClearScopeCaptions().at(i), frame);
        opt選擇[i]->setObjectName(QStringLiteral("opt選擇(%1)").arg(i));
        options->addWidget(opt選擇[i]);
    }
    opt選擇[1]->setChecked(true);
    opt選擇[1]->setFocus();   // the window opens on the chosen option, so Space keeps it
    root->addWidget(frame);

    lbl備份檔 = new QLabel(this);
    lbl備份檔->setObjectName(QStringLiteral("lbl備份檔"));
    lbl備份檔->setWordWrap(true);
    root->addWidget(lbl備份檔);

    auto* buttons = new QHBoxLayout;
    cmd清除資料 = new QPushButton(QStringLiteral("清除資料"), this);
    cmd清除資料->setObjectName(QStringLiteral("cmd清除資料"));
    // Push buttons in a QDialog are auto-default, so without this Enter could start a clearing.
    cmd清除資料->setAutoDefault(false);
    cmd離開 = new QPushButton(QStringLiteral("回前畫面"), this);
    cmd離開->setObjectName(QStringLiteral("cmd離開"));
    cmd離開->setAutoDefault(false);
    buttons->addWidget(cmd清除資料);
    buttons->addStretch(1);
    buttons->addWidget(cmd離開);
    root->addLayout(buttons);

    connect(cmd清除資料, &QPushButton::clicked, this, [this] { ClearData(); });
    connect(cmd離開, &QPushButton::clicked, this, [this] { reject(); });
    new DialogKeys(this, DialogKeys::noWindowKeys());   // only 回前畫面 and the close box leave
    adjustSize();
    CenterForm(this);
}

int frm資料庫資料清除::selectedScope() const
{
    for (int i = 0; i < kClearScopeCount; ++i)
        if (opt選擇[i]->isChecked()) return i;
    // Reached when no button is checked; it gives the same scope that the constructor preselects.
    return 1;
}

void frm資料庫資料清除::ClearData()
{
    if (!msg::ask(QStringLiteral("確定清除資料嗎？"), msg::kQuestion, this)) return;
    const int scope = selectedScope();
    const db::ConnectionInfo info = db::configured();
    // The path depends on the current time, so it is worked out once and the same string serves
    // both the backup and the label shown afterwards.
    const QString backup = ClearingBackupPath(db::programFolder(), db::localNow(), info.engine);
    cmd清除資料->setEnabled(false);
    cmd離開->setEnabled(false);
    bool done = false;
    try {
        BusyPointer busy;
        // The lambda refers to locals of this method, so RunWithProgress must not return before
        // the work has ended.
        RunWithProgress(this, QStringLiteral("清除資料"), [&](db::Connection& c, const MaintenanceProgress& progress) {
            ClearDatabaseData(c, info, scope, backup, progress);
        }, {}, Cancel::Allowed);
        done = true;
    } catch (const WorkCancelled&) {
        msg::info(QStringLiteral("資料清除已取消, 資料庫未變更!"), msg::kInfo, this);
    } catch (const RuleViolation& v) {
        msg::show(v, this);
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("刪除資料庫資料錯誤"), ex, this);
    }
    cmd清除資料->setEnabled(true);
    cmd離開->setEnabled(true);
    if (!done) return;
    // Reached after success alone: a cancelled or failed run leaves the label as it was.
    lbl備份檔->setText(QStringLiteral("清除前的資料已備份至 %1").arg(backup));
    msg::info(QStringLiteral("資料清除完畢！"), msg::kInfo, this);
}
