#include "pricing/frm紙品銷貨牌價.h"
#include <QLineEdit>
#include "common/DialogKeys.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "pricing/PriceLists.h"
#include "pricing/PriceMath.h"
#include "pricing/PricingUi.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace pricing;

frm紙品銷貨牌價::frm紙品銷貨牌價(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm紙品銷貨牌價"));
    setWindowTitle(QStringLiteral("銷貨牌價"));
    auto* root = new QVBoxLayout(this);
    m_grid = new SheetGrid({QStringLiteral("客戶代號"), QStringLiteral("客戶"), QStringLiteral("銷貨牌價"),
                            QStringLiteral("銷貨日期")},
                           200, this);
    m_grid->setObjectName(QStringLiteral("fml明細"));
    FmlSetupSheetRows(SheetGrid::kDefaultRowTwips, *m_grid);
    m_grid->setColWidthChars(1, 12);
    m_grid->setColWidthChars(2, 16);
    m_grid->setColWidthChars(3, 12);
    m_grid->setColFormat(3, QStringLiteral("0.000"));
    m_grid->setColWidthChars(4, 10);
    m_grid->setColKeyFilter(3, 3);
    m_grid->setColKeyFilter(4, 1);
    root->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    scmd輔助 = MakeButton(this, QStringLiteral("scmd輔助"), QStringLiteral("輔助(F9)"));
    QPushButton* scmd刪除 = MakeButton(this, QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"));
    QPushButton* ok = MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral(" 確 定 "));
    QPushButton* cancel = MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral(" 離 開 "));
    buttons->addWidget(scmd輔助);
    buttons->addWidget(scmd刪除);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    resize(620, 480);

    m_grid->setLineProtocol(true);
    m_grid->setDeleteButton(scmd刪除);
    m_grid->setLookupButton(scmd輔助, {QStringLiteral("客戶代號")});
    FmlClearSheet(*m_grid);
    connect(m_grid, &SheetGrid::sheetEndEdit, this,
            [this](int row, int col, QString& text, bool& cancel) { endEdit(row, col, text, cancel); });
    connect(m_grid, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2 || key == Qt::Key_Delete) {
            key = 0;
        } else if (key == Qt::Key_F9) {
            key = 0;
            const QString heading = m_grid->heading(m_grid->activeCol());
            if (!FmlPrevRowHasData(*m_grid) || (heading != QStringLiteral("客戶代號") && heading != QStringLiteral("客戶"))) return;
            // A customer being typed is the one looked up, and its typing ends here, so that leaving
            // the cell looks nothing up again.
            const QString typed = m_grid->typedOrTextRC(m_grid->activeRow(), m_grid->activeCol());
            m_grid->cancelEdit();
            if (pickCustomer(m_grid->activeRow(), typed.trimmed())) {
                m_grid->noteActiveRowWritten();
                m_grid->setActiveCell(m_grid->activeRow(), m_grid->activeCol() + 1);
            }
        }
    });
    // A click leaves a customer being typed open, so that the button looks up the typed text as F9
    // does instead of ending the typing into a lookup of its own.
    scmd輔助->setFocusPolicy(Qt::NoFocus);
    connect(scmd輔助, &QPushButton::clicked, this, [this] {
        m_grid->setFocus();
        int key = Qt::Key_F9;
        emit m_grid->sheetKeyDown(key, Qt::NoModifier);
    });
    // What is pressed while the lines are saved neither saves them again nor closes the window
    // under the save.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        bool saved = false;
        {
            OperationGuard guard(this);
            saved = SaveLines();
        }
        if (saved) accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Esc closes nothing: the cancel button and the close box leave the window.
    new DialogKeys(this, DialogKeys::escapeIgnored());
}

void frm紙品銷貨牌價::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_firstActivation) return;
    m_firstActivation = false;
    CenterOrDockRight(this);
    QMetaObject::invokeMethod(
        this,
        [this] {
            setEnabled(false);
            LoadLines();
            setEnabled(true);
            m_grid->setFocus();
        },
        Qt::QueuedConnection);
}

void frm紙品銷貨牌價::LoadLines()
{
    try {
        BusyPointer busy;
        m_grid->loadLines(ToRecordArray(ReadProductSalesPrices(db::conn(), openRequest().key)));
    } catch (const std::exception& ex) {
        // 確定 replaces the product's prices with the lines: from lines never read it would drop them.
        findChild<QPushButton*>(QStringLiteral("scmd確定"))->setEnabled(false);
        msg::reportError(QStringLiteral("顯示資料錯誤"), ex, this);
    }
}

bool frm紙品銷貨牌價::SaveLines()
{
    const SheetArray lines = m_grid->lines();
    std::vector<ProductSalesPrice> rows;
    for (const std::vector<QString>& l : lines) rows.push_back({l[0].trimmed(), l[1].trimmed(), db::jetVal(l[2]), l[3].trimmed()});
    try {
        BusyPointer busy;
        WriteProductSalesPrices(db::conn(), openRequest().key, rows);
    } catch (const db::Error& ex) {
        msg::reportError(QStringLiteral("儲存錯誤"), ex.isUniqueViolation() ? QStringLiteral("客戶代號重複!") : msg::errorText(ex),
                         this);
        if (ex.isUniqueViolation()) FmlFocusRepeatedLine(*m_grid, lines, 1);
        return false;
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("儲存錯誤"), ex, this);
        return false;
    }
    return true;
}

bool frm紙品銷貨牌價::pickCustomer(int row, const QString& key)
{
    LookupRequest request{.key = key};
    for (int r = 1; r <= m_grid->lineCount(); ++r) request.exclude << m_grid->textRC(r, 1).trimmed();
    const auto chosen = RunLookup(QStringLiteral("frm客戶輔助視窗2"), request, this);
    if (!chosen) return false;
    m_grid->setTextRC(row, 1, chosen->code());
    m_grid->setTextRC(row, 2, chosen->name());
    return true;
}

void frm紙品銷貨牌價::refuse(bool& cancel)
{
    // The cell keeps what it held: the entry is dropped once the handler has returned.
    cancel = true;
    QTimer::singleShot(0, m_grid, [g = m_grid] { g->cancelEdit(); });
}

void frm紙品銷貨牌價::endEdit(int row, int col, QString& text, bool& cancel)
{
    const QString heading = m_grid->heading(col);
    if (heading == QStringLiteral("客戶代號") || heading == QStringLiteral("客戶")) {
        if (LenBytes(text) > 20) {
            ShowTooLong(20, this);
            refuse(cancel);
            return;
        }
        if (!pickCustomer(row, text)) {
            refuse(cancel);
            return;
        }
        text = m_grid->textRC(row, col);
    } else if (heading == QStringLiteral("銷貨牌價")) {
        // Too long as typed: refused, the cell keeps its price (its first bytes would be another number).
        if (LenBytes(text) > 20) {
            ShowTooLong(20, this);
            refuse(cancel);
            return;
        }
        text = PlainNumber(FormatEntry(text, 3));
    } else if (heading == QStringLiteral("銷貨日期")) {
        // A year and month alone names no day (padded, it would read as another date).
        if (CheckRocDate(text) != 0 || (!text.trimmed().isEmpty() && text.trimmed().size() < 6)) {
            msg::warning(QStringLiteral("[銷貨日期] 輸入錯誤!"), msg::kError, this);
            refuse(cancel);
            return;
        }
        ZeroPadString(text, 7);
        if (!text.trimmed().isEmpty() && text.size() < 7) text = text.rightJustified(7, '0');
    }
}
