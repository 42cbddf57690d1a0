/*
 * Puts a filter box and a button above the shared lookup grid and fills that grid with the
 * document lines that still have something to return. The button and Enter in the box both lead to
 * LoadLookupList, which reads the list afresh for the kind named in the request.
 */
#include "stock/frm同業歸還輔助視窗.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "db/Database.h"
#include "stock/PeerLending.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

frm同業歸還輔助視窗::frm同業歸還輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm同業歸還輔助視窗"));
    setWindowTitle(QStringLiteral("同業歸還輔助視窗"));
    setErrorTitle(QStringLiteral("取得所有資料錯誤"));
    setDesignSizeTwips(9960, 5200);
    setChooseByDoubleClick(false);
    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("SSPanel1"));
    auto* row = new QHBoxLayout(top);
    row->addWidget(new QLabel(QStringLiteral("原借入單號："), top));
    m_filter = new QLineEdit(top);
    m_filter->setObjectName(QStringLiteral("txt篩選"));
    InstallSelectAllOnFocus(m_filter);
    row->addWidget(m_filter, 1);
    m_ok = new QPushButton(QStringLiteral("確定"), top);
    m_ok->setObjectName(QStringLiteral("scmd確定"));
    m_ok->setAutoDefault(false);
    row->addWidget(m_ok);
    // The cast is unchecked: it relies on LookupWindow using a vertical box layout. Position 0
    // puts the panel on top.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, top);
    QObject::connect(m_ok, &QPushButton::clicked, this, [this] { LoadLookupList(m_filter->text().trimmed()); });
    QObject::connect(m_filter, &QLineEdit::returnPressed, this, [this] { LoadLookupList(m_filter->text().trimmed()); });
}

void frm同業歸還輔助視窗::LoadLookupList(const QString& key)
{
    // Shows a key passed in by the caller as the filter in force. After the user empties the box
    // the key is empty too, so nothing is written back.
    if (m_filter->text().isEmpty() && !key.isEmpty()) m_filter->setText(key);
    // The first list is read under a notice; then the hint how to choose.
    const bool first = !std::exchange(m_listed, true);
    if (first) {
        setStatusText(QStringLiteral("篩選資料中, 請稍等..."));
        // Draws the notice at once; the query below blocks the event loop, and an ordinary update
        // would wait until it ends.
        repaint();
    }
    try {
        BusyPointer busy;
        bindList(OpenPeerLinesQuery(db::conn().engine(), request().kind.trimmed(), key.trimmed()),
                 {1300, 1000, 800, 800, 1200, 1200, 1000, 1000, 1000});
        // The reams, the sheets and the three 令數 columns hold numbers, so they are aligned right
        // with their headings.
        for (int c : {2, 3, 6, 7, 8}) {
            grid()->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            grid()->setHeadingAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
    } catch (const std::exception& e) {
        ReportLoadError(e);
    }
    if (first) setStatusText(QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!"));
}
