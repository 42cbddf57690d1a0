#include "finance/frm前期未收.h"
#include "common/core/Text.h"
#include "common/ResultGrid.h"
#include "common/WaitCursor.h"
#include "db/Database.h"
#include "finance/Receivables.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <utility>

frm前期未收::frm前期未收(const OpenRequest& request, QWidget* parent)
    : LookupWindow(parent), m_payables(request.mode == QStringLiteral("前期未付"))
{
    setObjectName(QStringLiteral("frm前期未收"));
    setWindowTitle(request.mode);
    setDesignSizeTwips(3400, 4200);
    setErrorTitle(m_payables ? QStringLiteral("依廠商代號取得未付金額錯誤") : QStringLiteral("依客戶代號取得未收金額錯誤"));
    setListWidths({1200, 1400});
    setChooseByDoubleClick(false);
    // Centred when alone; beside another window it stands at a place of its own (showEvent).
    setDockWhenMoreThan(std::numeric_limits<int>::max());
    setRequest(LookupRequest{.key = request.key.trimmed()});
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("合計:"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    lbl合計 = new QLabel(this);
    lbl合計->setObjectName(QStringLiteral("lbl合計"));
    auto* close = new QPushButton(QStringLiteral("離  開"), this);
    close->setObjectName(QStringLiteral("scmd確定"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(caption);
    row->addWidget(lbl合計, 1);
    row->addWidget(close);
    if (auto* v = qobject_cast<QVBoxLayout*>(layout())) v->insertLayout(v->count() - 1, row);
}

void frm前期未收::showEvent(QShowEvent* e)
{
    LookupWindow::showEvent(e);
    if (std::exchange(m_placed, true)) return;
    int open = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->isWindow()) ++open;
    if (open <= 1) return;
    // Its right edge 11858 twips from the screen's left, 1150 twips from the top.
    const QScreen* s = screen();
    move((s ? s->geometry().topLeft() : QPoint()) + QPoint(11858 / 15 - frameGeometry().width(), 1150 / 15));
}

void frm前期未收::LoadLookupList(const QString& key)
{
    BusyPointer busy;
    try {
        const db::Rows rows = PriorOpenAmounts(db::conn(), m_payables, key);
        double total = 0;
        for (const db::Row& r : rows) total += r.number(1);
        bindList(rows);
        grid()->setColAlignment(0, Qt::AlignCenter);
        grid()->setHeadingAlignment(0, Qt::AlignCenter);
        lbl合計->setText(QString::number(SumWithoutNoise(total), 'g', 15));
    } catch (const std::exception& e) {
        busy.restore();
        ReportLoadError(e);
    }
}
