#include "admin/frm系統權限管理.h"
#include "admin/AdminGlobals.h"
#include "admin/AdminUi.h"
#include "admin/UserStore.h"
#include "admin/frm使用者設定.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/globals.h"
#include "db/Database.h"
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QColor kActiveRowColor{255, 255, 192};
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
    fml資料 = new QTableWidget(0, 18, Frame1);
    fml資料->setObjectName(QStringLiteral("fml資料"));
    fml資料->setHorizontalHeaderLabels({"管理者", "代號", "名稱", "銷貨", "採購", "紙品", "生產", "應收", "應付", "發票",
                                       "基本", "整批", "派車", "寄庫", "客訴", "電子", "會計", "維護"});
    fml資料->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fml資料->setSelectionMode(QAbstractItemView::NoSelection);
    fml資料->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    fml資料->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    frameLay->addWidget(fml資料, 1);
    auto* legend = new QLabel(QStringLiteral("Y=有全部權限，＊=有部份權限，N=無任何權限"), Frame1);
    legend->setObjectName(QStringLiteral("lbl查詢名稱"));
    frameLay->addWidget(legend);
    root->addWidget(Frame1, 1);
    root->addWidget(makeDateStatusBar(this));

    connect(fml資料, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { HighlightActiveRow(); });
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    resize(760, 420);
    CenterForm(this);
    ClearFormInputs(*this);
    m_firstActivation = true;
    m_lastRow = 0;
}

void frm系統權限管理::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_firstActivation) return;
    m_firstActivation = false;
    setEnabled(false);
    fml資料->setRowCount(0);
    Refresh();
    // Only an administrator edits users here.
    if (gIsAdmin != QLatin1String("Y")) toolAction(Toolbar1, QStringLiteral("edit"))->setEnabled(false);
    setEnabled(true);
}

QString frm系統權限管理::CellText(int row, int column) const
{
    const QTableWidgetItem* it = fml資料->item(row, column);
    return it ? it->text().trimmed() : QString();
}

void frm系統權限管理::Refresh()
{
    if (LoadAllUsers() == 9) {
        fml資料->setRowCount(0);
        return;
    }
    ShowUsers();
    m_lastRow = 0;
    if (fml資料->rowCount() > 0) fml資料->setCurrentCell(0, 1);
    HighlightActiveRow();
}

int frm系統權限管理::LoadAllUsers()
{
    fml資料->setRowCount(0);
    m_users.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    try {
        for (const db::Row& r : loadAllUsers(db::conn())) {
            std::vector<QString> rec;
            for (int i = 0; i < r.size(); ++i) rec.push_back(r.text(i).trimmed());
            m_users.push_back(std::move(rec));
        }
        QApplication::restoreOverrideCursor();
        return 0;
    } catch (const std::exception& ex) {
        m_users.clear();
        QApplication::restoreOverrideCursor();
        msg::reportError(QStringLiteral("取得所有使用者資料錯誤"), ex, this);
        return 9;
    }
}

void frm系統權限管理::ShowUsers()
{
    fml資料->setRowCount(int(m_users.size()));
    for (int i = 0; i < int(m_users.size()); ++i) {
        const auto& rec = m_users[size_t(i)];
        for (int c = 0; c < 18 && c < int(rec.size()); ++c) {
            const QString text = c < 3 ? rec[size_t(c)] : RightSymbol(rec[size_t(c)]);
            auto* it = new QTableWidgetItem(text);
            if (c != 2) it->setTextAlignment(Qt::AlignCenter);
            fml資料->setItem(i, c, it);
        }
    }
}

void frm系統權限管理::HighlightActiveRow()
{
    const int row = fml資料->currentRow();
    const QSignalBlocker block(fml資料);
    auto paint = [this](int r, const QBrush& b) {
        if (r < 0 || r >= fml資料->rowCount()) return;
        for (int c = 0; c < fml資料->columnCount(); ++c)
            if (QTableWidgetItem* it = fml資料->item(r, c)) it->setBackground(b);
    };
    paint(m_lastRow, QBrush());
    if (row >= 0) {
        paint(row, kActiveRowColor);
        if (fml資料->currentColumn() != 1) fml資料->setCurrentCell(row, 1);
        m_lastRow = row;
    }
}

void frm系統權限管理::RunAction(const QString& key)
{
    if (key == QLatin1String("exit")) {
        close();
        return;
    }
    Toolbar1->setEnabled(false);
    if (key == QLatin1String("add")) AddUser();
    else if (key == QLatin1String("edit")) EditUser();
    else if (key == QLatin1String("del")) {
        if (msg::ask(QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("刪除詢問"), this)) {
            DeleteUser();
            Refresh();
        }
    }
    Toolbar1->setEnabled(true);
}

void frm系統權限管理::AddUser()
{
    gUserEditMode = QStringLiteral("新增");
    gUserEditAdmin.clear();
    gUserEditCode.clear();
    gUserEditName.clear();
    {
        frm使用者設定 dlg(this);
        dlg.exec();
    }
    Refresh();
}

void frm系統權限管理::EditUser()
{
    const int row = fml資料->currentRow();
    if (row < 0) return;
    gUserEditMode = QStringLiteral("修改");
    gUserEditAdmin = CellText(row, 0);
    gUserEditCode = CellText(row, 1);
    gUserEditName = CellText(row, 2);
    {
        frm使用者設定 dlg(this);
        dlg.exec();
    }
    Refresh();
}

void frm系統權限管理::DeleteUser()
{
    const int row = fml資料->currentRow();
    if (row < 0) return;
    const QString code = CellText(row, 1);
    const QString refused = QStringLiteral("此使用者是系統管理者, 所以無法刪除!");
    if (CellText(row, 0) == QLatin1String("Y")) {
        msg::info(refused, QStringLiteral("刪除訊息"), this);
        return;
    }
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const DeleteUserResult r = deleteUser(db::conn(), code);
        QApplication::restoreOverrideCursor();
        if (r == DeleteUserResult::RefusedAdministrator) msg::info(refused, QStringLiteral("刪除訊息"), this);
        else msg::info(QStringLiteral("資料刪除完畢!"), QStringLiteral("資料刪除"), this);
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
