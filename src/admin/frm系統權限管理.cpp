#include "common/ModalChild.h"
#include "common/WaitCursor.h"
#include "admin/frm系統權限管理.h"
#include "admin/AdminUi.h"
#include "admin/Users.h"
#include "common/core/RuleViolation.h"
#include "admin/frm使用者設定.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/RecordForm.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int kColumns = 18;
constexpr int kNameCol = 3;
constexpr size_t kFirstRightField = 3;   // 銷貨權限, shown in column 4
}

frm系統權限管理::frm系統權限管理(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frm系統權限管理"));
    setWindowTitle(QStringLiteral("系統權限管理"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Toolbar1 = makeKeyedToolbar(this, QStringLiteral("Toolbar1"),
                                {{QStringLiteral("add"), QStringLiteral("   新增   "), QStringLiteral("新增")},
                                 {QStringLiteral("edit"), QStringLiteral("   修改   "), QStringLiteral("修改")},
                                 {QStringLiteral("del"), QStringLiteral("刪除"), QStringLiteral("刪除")},
                                 {QStringLiteral("exit"), QStringLiteral("離開"), QStringLiteral("離開(ESC)")}});
    root->addWidget(Toolbar1);
    for (const char* key : {"add", "edit", "del", "exit"}) {
        const QString k = QString::fromLatin1(key);
        connect(toolAction(Toolbar1, k), &QAction::triggered, this, [this, k] { RunAction(k); });
    }

    auto* Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frameLay = new QVBoxLayout(Frame1);
    fml資料 = new SheetGrid({"管理者", "代號", "名稱", "銷貨", "採購", "紙品", "生產", "應收", "應付", "發票", "基本", "整批",
                              "派車", "寄庫", "客訴", "電子", "會計", "維護"},
                             0, Frame1);
    fml資料->setObjectName(QStringLiteral("fml資料"));
    // The grid only shows the users.
    for (int c = 1; c <= kColumns; ++c) {
        fml資料->setColLocked(c, true);
        fml資料->setColWidthChars(c, c == 1 ? 6.5 : c == 2 ? 8 : c == kNameCol ? 14 : 4.5);
        if (c != kNameCol) fml資料->setColAlignment(c, Qt::AlignHCenter);
    }
    frameLay->addWidget(fml資料, 1);
    auto* legend = new QLabel(QStringLiteral("Y=有全部權限，＊=有部份權限，N=無任何權限"), Frame1);
    legend->setObjectName(QStringLiteral("lbl查詢名稱"));
    frameLay->addWidget(legend);
    root->addWidget(Frame1, 1);
    root->addWidget(makeDateStatusBar(this));

    connect(fml資料, &SheetGrid::sheetSelChange, this, [this](int, int) { HighlightActiveRow(); });
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    resize(900, 440);
    CenterForm(this);
    ClearFormInputs(*this);
    m_firstActivation = true;
    m_lastRow = 1;
}

void frm系統權限管理::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_firstActivation) return;
    m_firstActivation = false;
    setEnabled(false);
    FmlClearSheet(*fml資料);
    Refresh();
    // Only an administrator edits users here.
    if (login().user.isAdmin != QLatin1String("Y")) toolAction(Toolbar1, QStringLiteral("edit"))->setEnabled(false);
    setEnabled(true);
}

QString frm系統權限管理::CellText(int row, int col) const { return fml資料->textRC(row, col).trimmed(); }

void frm系統權限管理::Refresh()
{
    if (LoadAllUsers() == 9) {
        fml資料->setRows(0);
        return;
    }
    ShowUsers();
    HighlightActiveRow();
}

int frm系統權限管理::LoadAllUsers()
{
    FmlClearSheet(*fml資料);
    try {
        BusyPointer busy;
        m_users = ToRecordArray(ReadAllUsers(db::conn()));
        return 0;
    } catch (const std::exception& ex) {
        m_users.clear();
        msg::reportError(QStringLiteral("取得所有使用者資料錯誤"), ex, this);
        return 9;
    }
}

void frm系統權限管理::ShowUsers()
{
    // The rights show as symbols.
    RecordArray lines = m_users;
    lines.resize(kColumns);
    const size_t users = lines[0].size();
    for (size_t f = kFirstRightField; f < lines.size(); ++f) {
        lines[f].resize(users);
        for (QVariant& v : lines[f]) v = RightSymbol(VariantText(v));
    }
    FmlWriteArrayToSheet(*fml資料, lines);
    fml資料->setRows(int(users));
    // The first load fills an empty grid, which had no active cell to return to line 1.
    if (users > 0 && fml資料->activeRow() == 0) {
        const QSignalBlocker quiet(fml資料);
        fml資料->setActiveCell(1, 1);
    }
}

void frm系統權限管理::HighlightActiveRow()
{
    // FmlHighlightActiveRow moves the active cell to column 2, which comes back here.
    if (m_highlighting) return;
    m_highlighting = true;
    FmlHighlightActiveRow(m_lastRow, *fml資料);
    if (fml資料->activeRow() >= 1) m_lastRow = fml資料->activeRow();
    m_highlighting = false;
}

void frm系統權限管理::RunAction(const QString& key)
{
    if (key == QLatin1String("exit")) {
        close();
        return;
    }
    Toolbar1->setEnabled(false);
    const CallerGuard self(this);
    if (key == QLatin1String("add")) AddUser();
    else if (key == QLatin1String("edit")) EditUser();
    else if (key == QLatin1String("del")) {
        if (MayDelete() && msg::ask(QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("刪除詢問"), this)) {
            DeleteUser();
            Refresh();
        }
    }
    if (self.standing()) Toolbar1->setEnabled(true);
}

void frm系統權限管理::AddUser()
{
    ModalChild dlg(new frm使用者設定(std::nullopt, this));
    dlg.exec();
    if (dlg.standing()) Refresh();
}

void frm系統權限管理::EditUser()
{
    const int row = fml資料->activeRow();
    if (row < 1) return;
    ModalChild dlg(new frm使用者設定(UserToEdit{CellText(row, 2), CellText(row, 1) == QLatin1String("Y")}, this));
    dlg.exec();
    if (dlg.standing()) Refresh();
}

bool frm系統權限管理::MayDelete()
{
    try {
        CheckMayRemoveUsers();
        return true;
    } catch (const RuleViolation& v) {
        msg::show(v, this);
        return false;
    }
}

void frm系統權限管理::DeleteUser()
{
    const int row = fml資料->activeRow();
    if (row < 1) return;
    const QString code = CellText(row, 2);
    try {
        CheckUserRemovable(CellText(row, 1));
        BusyPointer busy;
        RemoveUser(db::conn(), code);
        busy.restore();
        msg::info(QStringLiteral("資料刪除完畢!"), QStringLiteral("資料刪除"), this);
    } catch (const RuleViolation& v) {
        msg::show(v, this);
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("刪除錯誤"), ex, this);
    }
}

bool frm系統權限管理::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
