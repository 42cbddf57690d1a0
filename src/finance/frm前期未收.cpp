/*
 * Lists the months in which one party still has an open amount and shows their sum below. The
 * constructor settles from the request's mode whether vendors or customers are meant, and passes
 * the party's code on as the key. LoadLookupList then queries by that flag and key, binds the rows
 * and writes the total.
 */
#include "finance/frm前期未收.h"
#include "common/core/Text.h"
#include "common/ResultGrid.h"
#include "common/WaitCursor.h"
#include "db/Database.h"
#include "finance/Receivables.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

frm前期未收::frm前期未收(const OpenRequest& request, QWidget* parent)
    : LookupWindow(parent), m_payables(request.mode == QStringLiteral("前期未付"))
{
    setObjectName(QStringLiteral("frm前期未收"));
    setWindowTitle(request.mode);
    setDesignSizeTwips(3400, 4200);
    setErrorTitle(m_payables ? QStringLiteral("依廠商代號取得未付金額錯誤") : QStringLiteral("依客戶代號取得未收金額錯誤"));
    setListWidths({1200, 1400});
    setChooseByDoubleClick(false);
    // Centred when alone; beside another window its right edge stands 11858 twips from the screen's left.
    setDockWhenMoreThan(1);
    setDockRightEdgeTwips(11858);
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
    // The last item of the base window's layout stays last; the total and the close button go in
    // just above it.
    if (auto* v = qobject_cast<QVBoxLayout*>(layout())) v->insertLayout(v->count() - 1, row);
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
        // Column 1 is the month's amount, already rounded to six decimals, but adding doubles can
        // bring binary noise back.
        lbl合計->setText(NumberToText(SumWithoutNoise(total)));
    } catch (const std::exception& e) {
        // The pointer object outlives the try block, so it is restored by hand before the message
        // appears.
        busy.restore();
        ReportLoadError(e);
    }
}
