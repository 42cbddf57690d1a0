/*
 * Shows the logged-in sessions in a four-column list that is filled when the window is first
 * shown, not when it is built. The constructor only prepares the empty list and the work for
 * FirstActivation; showEvent starts that work, which sets the headers and calls fill. Key presses
 * in the list are routed to the window's own event handler, so Escape and Enter act the same
 * wherever the focus is.
 */
#include "app/frm登入人數.h"
#include "app/Session.h"
#include "app/Shell.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

frm登入人數::frm登入人數(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The lambda uses m_list, which is created further down, so it must not run before the
    // constructor has finished.
    m_activation = new FirstActivation(this, [this] {
        WaitCursor wait;
        LetEventsRun();
        setEnabled(false);
        // column widths in twips of the original layout, 15 twips a pixel
        m_list->setHeaderLabels({QStringLiteral("登入日期"), QStringLiteral("登入時間"), QStringLiteral("使用者名稱"),
                                 QStringLiteral("電腦名稱")});
        const int widths[] = {900, 1200, 1500, 3500};
        // 900, 1200, 1500 and 3500 twips become 60, 80, 100 and 233 pixels; the integer division
        // drops the rest.
        for (int i = 0; i < 4; ++i) m_list->setColumnWidth(i, widths[i] / 15);
        fill();
        setEnabled(true);
    });
    setObjectName(QStringLiteral("frm登入人數"));
    setWindowTitle(QStringLiteral("登入人數"));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    m_list = new QTreeWidget(frame);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    // There are no columns until the first activation; setHeaderLabels then raises the count to
    // four.
    m_list->setColumnCount(0);
    m_list->setHeaderHidden(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->installEventFilter(this);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(m_list);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    resize(500, 300);

    // load
    CenterForm(this);
    ClearFormInputs(*this);
}

bool frm登入人數::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::event(e);
}

void frm登入人數::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    m_activation->run();
}

bool frm登入人數::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_list && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Without this the list would handle these keys itself, and Enter would not move the focus
        // on.
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) return event(e);
    }
    return QWidget::eventFilter(watched, e);
}

bool frm登入人數::filled() const { return !m_activation->pending(); }

void frm登入人數::fill()
{
    WaitCursor wait;
    try {
        // Rows are appended without clearing the list, so a second call would show them twice. If
        // ReadSessions throws, no row has been added yet.
        for (const app::SessionRow& r : app::ReadSessions())
            m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{r.date, r.time, r.user, r.id}));
    } catch (const std::exception& e) {
        // Restores the cursor first, so the error message does not appear under the wait cursor.
        wait.restore();
        msg::reportError(QStringLiteral("取得所有登入資料錯誤"), e, this);
    }
}
