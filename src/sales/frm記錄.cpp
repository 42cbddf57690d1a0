/*
 * Builds a two-column grid for the log once, in the constructor, and fills it in ShowEditLog,
 * which firstActivation calls. The document to show comes from the open request: its arg and key
 * go, trimmed, to ReadEditLog. m_rows carries the entry count from the read to the choice of the
 * active cell.
 */
#include "sales/frm記錄.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "sales/SalesDialogs.h"
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

frm記錄::frm記錄(QWidget* parent) : SalesDialog(QStringLiteral("frm記錄"), QStringLiteral("記錄"), parent)
{
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* inner = new QVBoxLayout(frame);
    fml明細 = new SheetGrid({QStringLiteral("人員"), QStringLiteral("時間")}, 1, frame);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    fml明細->setColLocked(1, true);
    fml明細->setColLocked(2, true);
    fml明細->setColWidthChars(1, 14);
    fml明細->setColWidthChars(2, 20);
    FmlSetupSheetRows(400, *fml明細);
    inner->addWidget(fml明細);
    root->addWidget(frame, 1);
    QPushButton* cancel = makeButton(QStringLiteral("scmd取消"), QStringLiteral("離 開"));
    addButtonRow(root, {cancel});
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves on, from a button too; Esc closes nothing: the window's button and the close box leave it.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    resize(420, 300);
    CenterForm(this);
    // CenterForm sets both coordinates, so this must follow it: x stays centred, y becomes 183
    // (2750 / 15 in whole numbers).
    move(x(), 2750 / 15);
}

void frm記錄::ShowEditLog()
{
    // Count and grid are reset before the read, so a read that throws leaves one blank row and the
    // cursor at (1, 1).
    m_rows = 0;
    FmlClearSheet(*fml明細);
    fml明細->setRows(1);
    try {
        BusyPointer busy;
        const db::Rows rows = ReadEditLog(db::conn(), openRequest().arg.trimmed(), openRequest().key.trimmed());
        m_rows = rows.size();
        if (m_rows > 0) {
            fml明細->setRows(m_rows);
            FmlWriteArrayToSheet(*fml明細, ToRecordArray(rows));
        }
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("顯示資料錯誤"), e, this);
    }
    // Runs after success, an empty log and a reported error alike. With 3 entries the active cell
    // is (3, 2); with none or one it is (1, 1).
    fml明細->setFocus(Qt::OtherFocusReason);
    // Several entries end on the newest one's time, as one Enter down from the entry before it.
    if (m_rows < 2) fml明細->setActiveCell(1, 1);
    else fml明細->setActiveCell(m_rows, 2);
}
