#include "common/WaitCursor.h"
#include "master/frm人員輔助視窗.h"
#include "admin/Users.h"
#include "common/FormRegistry.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

frm人員輔助視窗::frm人員輔助視窗(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm人員輔助視窗"));
    setWindowTitle(QStringLiteral("人員輔助視窗"));
    auto* lay = new QVBoxLayout(this);
    m_list = new QTableWidget(0, 2, this);
    m_list->setObjectName(QStringLiteral("lvw人員"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("人員代號"), QStringLiteral("姓名")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    lay->addWidget(m_list);
    resize(360, 420);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ChooseRow(row); });
}

void frm人員輔助視窗::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    for (QString& r : gResult) r.clear();
    CenterForm(this);
    LoadList();
}

void frm人員輔助視窗::LoadList()
{
    WaitCursor wait;
    try {
        const auto staff = ActiveStaffContaining(db::conn(), gLookupKey.trimmed(), gLookupDept.trimmed());
        m_list->setRowCount(int(staff.size()));
        for (int i = 0; i < int(staff.size()); ++i) {
            m_list->setItem(i, 0, new QTableWidgetItem(staff[size_t(i)].first));
            m_list->setItem(i, 1, new QTableWidgetItem(staff[size_t(i)].second));
        }
        if (!staff.empty()) m_list->setCurrentCell(0, 0);
        wait.restore();
    } catch (const std::exception& ex) {
        wait.restore();
        msg::reportError(QStringLiteral("取得人員資料錯誤"), ex, this);
    }
    m_list->setFocus();
}

void frm人員輔助視窗::ChooseRow(int row)
{
    if (row < 0 || row >= m_list->rowCount()) return;
    gResult[0] = m_list->item(row, 0)->text();
    gResult[1] = m_list->item(row, 1)->text();
    accept();
}

bool frm人員輔助視窗::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_list && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ChooseRow(m_list->currentRow());
            return true;
        }
    }
    if (o == m_list->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            const int row = m_list->rowAt(int(m->position().y()));
            if (row >= 0) ChooseRow(row);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void registerStaffLookupForm()
{
    registerForm(QStringLiteral("frm人員輔助視窗"), [] { return new frm人員輔助視窗; });
}
