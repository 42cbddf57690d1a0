/*
 * Shows what one vendor charged for one product. The constructor only builds the widgets and keeps
 * the request; the query waits for the first show, which takes the vendor from the request's mode,
 * the product code from its key and the text shown beside the code from its arg.
 */
#include "purchasing/frm單價輔助視窗_進貨.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "purchasing/PurchaseQueries.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

frm單價輔助視窗_進貨::frm單價輔助視窗_進貨(const OpenRequest& request, QWidget* parent) : QDialog(parent), m_request(request)
{
    setObjectName(QStringLiteral("frm單價輔助視窗_進貨"));
    setWindowTitle(QStringLiteral("單價輔助視窗"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("紙品:"), this));
    m_product = new QLabel(this);
    m_product->setObjectName(QStringLiteral("lbl紙品"));
    top->addWidget(m_product, 1);
    outer->addLayout(top);
    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    outer->addWidget(m_grid, 1);
    resize(420, 360);
    new DialogKeys(this, DialogKeys::escapeOnly());
}

void frm單價輔助視窗_進貨::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_firstActivation) return;
    // Cleared before the read, so a read that fails is reported once and not tried again when the
    // dialog is shown later.
    m_firstActivation = false;
    CenterOrDockRight(this);
    try {
        BusyPointer busy;
        m_product->setText((m_request.key.trimmed() + QStringLiteral("  ") + m_request.arg.trimmed()).trimmed());
        m_grid->bindRows(ReadPurchasePriceHistory(db::conn(), m_request.mode, m_request.key), {1300, 1500, 1300, 1200});
        // 令數 and 單價, the last two of the four columns the query returns; counted from 0, their
        // positions depend on its SELECT order.
        for (int col : {2, 3}) {
            m_grid->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setHeadingAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        }
        m_grid->setHighlight(m_grid->dataRows() > 0);
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("取得所有進貨資料錯誤"), ex, this);
    }
}
