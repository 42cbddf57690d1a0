#include "common/LookupWindow.h"
#include "common/FormInput.h"
#include "common/FormRegistry.h"
#include "common/MessageConvention.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <memory>

namespace {
constexpr int kTwipsPerPixel = 15;
}

LookupWindow::LookupWindow(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    lay->addWidget(m_grid, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    m_status->showMessage(QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!"));
    lay->addWidget(m_status);
    for (QString& r : gResult) r.clear();
    connect(m_grid, &ResultGrid::rowActivated, this, [this](int) { TakeLookupRow(); });
    connect(m_grid, &ResultGrid::mouseDown, this, [this](int row, int, Qt::MouseButton b) {
        if (b == Qt::RightButton && isEnabled() && row > 0) {
            m_grid->setRow(row);
            TakeLookupRow();
        }
    });
}

void LookupWindow::setDesignSizeTwips(int width, int height)
{
    resize(width / kTwipsPerPixel, height / kTwipsPerPixel);
}

void LookupWindow::bindList(const db::Rows& rows, const QList<int>& widthsTwips)
{
    m_grid->bindRows(rows, widthsTwips);
}

void LookupWindow::ReportLoadError(const std::exception& e)
{
    msg::reportError(m_errorTitle, e, this);
}

void LookupWindow::TakeLookupRow()
{
    if (m_grid->row() < 1) return;
    m_grid->copyRowToResult();
    accept();
}

void LookupWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_placed) {
        m_placed = true;
        CenterForm(this);
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow()) ++open;
        if (open > 2) {
            if (const QScreen* s = screen()) {
                const QRect geo = s->availableGeometry();
                move(geo.right() - 160 / kTwipsPerPixel - frameGeometry().width(), geo.top() + 1150 / kTwipsPerPixel);
            }
        }
    }
    if (m_firstActivation) QMetaObject::invokeMethod(this, [this] { firstActivation(); }, Qt::QueuedConnection);
}

bool LookupWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && m_firstActivation) firstActivation();
    return QDialog::event(e);
}

void LookupWindow::firstActivation()
{
    if (!m_firstActivation) return;
    m_firstActivation = false;
    setEnabled(false);
    {
        WaitCursor wait;
        LoadLookupList(gLookupKey);
    }
    setEnabled(true);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void LookupWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (isEnabled()) reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool RunLookup(const QString& formName, const QString& searchText, QWidget* caller)
{
    std::unique_ptr<QWidget> w(createForm(formName));
    auto* dialog = dynamic_cast<QDialog*>(w.get());
    if (!dialog) {
        msg::error(QStringLiteral("此功能尚未提供"), msg::kError, caller);
        return false;
    }
    gLookupKey = searchText;
    for (QString& r : gResult) r.clear();
    dialog->exec();
    return !gResult[0].trimmed().isEmpty();
}
