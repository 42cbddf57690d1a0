/*
 * Lists what a customer paid earlier for one product. The constructor only builds the label and
 * the grid; the rows are read in firstActivation(), from the product and customer codes carried by
 * the open request.
 */
#include "sales/frm單價輔助視窗_銷貨.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "sales/BatchPricing.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

frm單價輔助視窗_銷貨::frm單價輔助視窗_銷貨(QWidget* parent)
    : SalesDialog(QStringLiteral("frm單價輔助視窗_銷貨"), QStringLiteral("單價輔助視窗"), parent)
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(makeLabel(QStringLiteral("Label1"), QStringLiteral("紙品:")));
    lbl紙品 = makeLabel(QStringLiteral("lbl紙品"), {});
    top->addWidget(lbl紙品, 1);
    root->addLayout(top);
    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    root->addWidget(m_grid, 1);
    new DialogKeys(this, DialogKeys::escapeOnly());
    resize(420, 360);
    CenterForm(this);
    dockWhenManyWindows();
}

void frm單價輔助視窗_銷貨::firstActivation()
{
    // The outer trim drops the two separating blanks when the code or the name is empty.
    lbl紙品->setText((openRequest().key.trimmed() + QStringLiteral("  ") + openRequest().arg.trimmed()).trimmed());
    // A failed read is only reported: the window stays open and the grid still takes the focus.
    try {
        BusyPointer busy;
        m_grid->bindRows(ReadPriceHistory(db::conn(), openRequest().mode.trimmed(), openRequest().key.trimmed()),
                         {1300, 1500, 1300, 1200});
        m_grid->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有銷貨資料錯誤"), e, this);
    }
    m_grid->setFocus();
}
