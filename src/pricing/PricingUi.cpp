#include "pricing/PricingUi.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/WaitCursor.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "pricing/PriceLists.h"
#include "pricing/PriceMath.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <memory>

namespace pricing {

KeyPreview::KeyPreview(QWidget* window, Handler handler) : QObject(window), m_window(window), m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyRelease) m_last = nullptr;
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w != m_window && !m_window->isAncestorOf(w)) return false;
    // A key left unaccepted travels up to the parents: handle it once.
    if (e == m_last && m_lastReceiver && m_lastReceiver != w && w->isAncestorOf(m_lastReceiver)) return false;
    m_last = e;
    m_lastReceiver = w;
    auto* ke = static_cast<QKeyEvent*>(e);
    if (ke->key() == Qt::Key_Escape && IsEditingSheetCell(w)) return false;
    if (m_handler && m_handler(w, ke)) return true;
    if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) return false;
    for (QWidget* p = QApplication::focusWidget(); p && p != m_window; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QPlainTextEdit*>(p) || qobject_cast<QTextEdit*>(p))
            return false;
    FocusNextControl(m_window);
    return true;
}

void FocusNextControl(QWidget* window)
{
    QWidget* from = QApplication::focusWidget();
    if (!from || !window->isAncestorOf(from)) from = window;
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w != window && window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool ShowFormModally(const QString& name, QWidget* parent)
{
    std::unique_ptr<QWidget> w(createForm(name));
    if (!w) {
        msg::error(QStringLiteral("此功能尚未提供"), msg::kError, parent);
        return false;
    }
    if (auto* d = dynamic_cast<QDialog*>(w.get())) {
        d->exec();
        return true;
    }
    w->setWindowModality(Qt::ApplicationModal);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w.release();
    return true;
}

std::optional<LookupChoice> TakeTypedCategory(const QString& text, QWidget* parent)
{
    try {
        BusyPointer busy;
        if (const auto found = FindPaperCategory(db::conn(), text)) return LookupChoice{{found->first, found->second}};
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("依紙類代號取得紙類資料錯誤"), ex, parent);
    }
    return RunLookup(QStringLiteral("frm紙類輔助視窗"), text, parent);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

void ShowTooLong(int maxBytes, QWidget* parent)
{
    msg::warning(QStringLiteral("最多只可輸入%1個字元!").arg(maxBytes), msg::kInfo, parent);
}

QString NormalisePriceEntry(const QString& typed, int decimals, int maxBytes, QWidget* parent)
{
    const bool tooLong = LenBytes(typed) > maxBytes;
    const QString formatted = FormatEntry(typed, decimals);
    if (!tooLong) return formatted;
    ShowTooLong(maxBytes, parent);
    return LeftBytes(formatted, maxBytes);
}

} // namespace pricing
