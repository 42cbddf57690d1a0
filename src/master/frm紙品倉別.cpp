/*
 * Edits one product's stock per warehouse in a two-column grid inside a modal tool window. The
 * first activation runs loadData, after which the handlers on the grid restrict what can be
 * entered and keep the total in step with the lines. The confirm button runs SaveLines under an
 * OperationGuard and closes the window only on result 0. Reading and writing both take the product
 * from openRequest().key, so the request must be set before the window is shown.
 */
#include "master/frm紙品倉別.h"
#include "common/WideScreen.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/MessageConvention.h"
#include "common/LookupWindow.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/ListCache.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "master/Products.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kWarehouse = QStringLiteral("倉別");
const QString kQuantity = QStringLiteral("庫存數量");
// Measured with LenBytes in both columns, so characters that count as more than one byte there use
// the limit up sooner.
constexpr int kMaxBytes = 20;

void tooLong(QWidget* parent)
{
    msg::show(QStringLiteral("最多只可輸入20個字元!"), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, parent);
}

} // namespace

frm紙品倉別::frm紙品倉別(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // Lifts the disabling done in showEvent once the lines are loaded. The lambda uses fml明細,
    // which is created further down, so it may run only after the constructor has finished.
    m_activation = new FirstActivation(this, [this] {
        loadData();
        setEnabled(true);
        fml明細->setFocus(Qt::OtherFocusReason);
    });
    setObjectName(QStringLiteral("frm紙品倉別"));
    setWindowTitle(QStringLiteral("倉別"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    auto* fl = new QVBoxLayout(frame);
    fml明細 = new SheetGrid({kWarehouse, kQuantity}, 400, frame);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    fml明細->setColFormat(2, QStringLiteral("0.000"));
    fml明細->setColWidthChars(1, 16);
    fml明細->setColWidthChars(2, 14);
    FmlSetupSheetRows(400, *fml明細);
    fl->addWidget(fml明細, 1);
    auto* totalRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("合計:"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    lbl合計 = new QLabel(frame);
    lbl合計->setObjectName(QStringLiteral("lbl合計"));
    totalRow->addWidget(label);
    totalRow->addWidget(lbl合計);
    // The total is hidden, not dropped: ComputeTotal goes on writing it and total() hands its text
    // to the opener.
    label->hide();
    lbl合計->hide();
    fl->addLayout(totalRow);
    auto* buttons = new QHBoxLayout;
    scmd刪除 = new QPushButton(QStringLiteral("明細刪除"), frame);
    scmd刪除->setObjectName(QStringLiteral("scmd刪除"));
    auto* ok = scmd確定 = new QPushButton(QStringLiteral("確 定"), frame);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral("離 開"), frame);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    for (QPushButton* b : {scmd刪除, ok, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    fl->addLayout(buttons);
    outer->addWidget(frame);
    fml明細->setLineProtocol(true);
    fml明細->setDeleteButton(scmd刪除);
    setFixedSize(420, 460);

    // The warehouse is chosen, never typed: only Enter passes in its column.
    connect(fml明細, &SheetGrid::sheetKeyPress, this, [this](int& key) {
        // 13 is the character code of Enter; setting the key to 0 discards the other characters.
        if (fml明細->heading(fml明細->activeCol()) == kWarehouse && key != 13) key = 0;
    });
    connect(fml明細, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        // F9 is left alone unless FmlPrevRowHasData holds for the grid. Past this test the key is
        // set to 0 in the quantity column too, where it opens nothing.
        if (key != Qt::Key_F9 || !FmlPrevRowHasData(*fml明細)) return;
        key = 0;
        if (fml明細->heading(fml明細->activeCol()) != kWarehouse) return;
        const auto phrase = RunLookup(QStringLiteral("frm片語輔助視窗"), QStringLiteral("03-倉別"), this);
        if (!phrase) return;
        const int row = fml明細->activeRow();
        fml明細->setTextRC(row, 1, phrase->name());
        fml明細->noteActiveRowWritten();
        fml明細->setActiveCell(row, 2);
    });
    connect(fml明細, &SheetGrid::sheetEndEdit, this, [this](int, int col, QString& text, bool& cancel) {
        const bool quantity = fml明細->heading(col) == kQuantity;
        // Text over the limit is cut, put back into the open editor as well as into the cell text,
        // and the edit is cancelled. A quantity is cut first and then read as a number, so 25
        // typed digits become the number made of the first 20.
        if (LenBytes(text) > kMaxBytes) {
            text = quantity ? NumberToText(db::jetVal(LeftBytes(text, kMaxBytes))) : LeftBytes(text, kMaxBytes);
            if (QLineEdit* e = fml明細->editor()) e->setText(text);
            tooLong(this);
            cancel = true;
            return;
        }
        // The cell keeps the number as jetVal reads it, written out again by NumberToText, and not
        // the typing itself.
        if (quantity) text = NumberToText(db::jetVal(text));
    });
    connect(fml明細, &SheetGrid::sheetChanged, this, [this] { ComputeTotal(); });
    // What is pressed while the balances are saved neither saves them again nor closes the window
    // under the save.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        int failed = 0;
        {
            // The guard lives only in this block, so it is released before accept() closes the
            // window.
            OperationGuard guard(this);
            failed = SaveLines();
        }
        if (failed == 0) accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    new DialogKeys(this, DialogKeys::escapeIgnored());
}

// Places and disables the window only while its first activation is still to come; when it is
// shown again later, neither happens.
void frm紙品倉別::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_activation->pending()) return;
    // This window is already visible here and counts itself, so more than two means that at least
    // two others are open.
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow()) ++open;
    if (open > 2) {
        const QRect geo = screen::WorkArea();
        // The divisions are in whole numbers: 160 / 15 gives 10 pixels from the right edge of the
        // work area and 1150 / 15 gives 76 pixels from its top.
        move(geo.right() - 160 / 15 - frameGeometry().width(), geo.top() + 1150 / 15);
    }
    // The lines load once the window is up and has the keyboard: what is typed meanwhile waits
    // for it instead of going to the window below.
    setEnabled(false);
}

void frm紙品倉別::loadData()
{
    fml明細->clearLines();
    lbl合計->clear();
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        RecordArray phrases;
        // Has its own handler so that a failed phrase read costs only the choices of the
        // drop-down: it is reported, phrases stays empty and the balances still load.
        try {
            phrases = ToRecordArray(
                KeptRows(c, QStringLiteral("片語資料"), QStringLiteral("SELECT 代號, 類別, 內容, 備註 FROM 片語資料 ORDER BY 代號")));
        } catch (const std::exception& e) {
            msg::reportError(QStringLiteral("取得所有片語資料錯誤"), e, this);
        }
        fml明細->setColDropDown(kWarehouse, QStringLiteral("03-倉別"), phrases);
        const db::Rows product = c.query(QStringLiteral("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = ?"), {openRequest().key});
        // The label starts with the quantity stored in the product, not with the sum of the lines.
        // With 12 stored and lines of 5 and 6 it shows 12 until ComputeTotal runs, then 11.
        if (!product.empty()) lbl合計->setText(NumberToText(product.front().number(0)));
        const db::Rows rows =
            c.query(QStringLiteral("SELECT 倉別, 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = ? ORDER BY 倉別"), {openRequest().key});
        // Events are off while the lines are filled, so that the filling is not taken for the
        // user's changes and the stored quantity stays in the label.
        fml明細->setEventsEnabled(false);
        fml明細->loadLines(ToRecordArray(rows));
        fml明細->setEventsEnabled(true);
    } catch (const std::exception& e) {
        // Repeated here because the failure may have come between switching the events off and on.
        fml明細->setEventsEnabled(true);
        // The save replaces every balance of the product: from lines never read it would drop them.
        scmd確定->setEnabled(false);
        msg::reportError(QStringLiteral("顯示資料錯誤"), e, this);
    }
}

// Lines count from 1 and column 2 is the quantity. SumWithoutNoise is applied once, to the
// finished sum; a grid without lines gives 0.
void frm紙品倉別::ComputeTotal()
{
    double total = 0;
    for (int r = 1; r <= fml明細->lineCount(); ++r) total += fml明細->numberRC(r, 2);
    lbl合計->setText(NumberToText(SumWithoutNoise(total)));
}

// The total is recomputed before the write, so that total() matches the saved lines when the
// opener reads it. On 9 the message has already been shown and the caller leaves the window open
// with the lines in place.
int frm紙品倉別::SaveLines()
{
    const SheetArray lines = fml明細->lines();
    ComputeTotal();
    std::vector<WarehouseBalance> balances;
    // A line can have fewer than two cells: a missing warehouse is taken as empty text and a
    // missing quantity as 0.
    for (const auto& l : lines) balances.push_back({l.size() > 0 ? l[0] : QString(), l.size() > 1 ? db::jetVal(l[1]) : 0.0});
    try {
        BusyPointer busy;
        WriteProductStock(db::conn(), openRequest().key, balances);
    } catch (const db::Error& e) {
        // A unique violation is told apart from other database errors because the user can cure
        // it: the same warehouse stands on two lines. FmlFocusRepeatedLine searches column 1 of
        // the same snapshot that was sent to the write.
        if (!e.isUniqueViolation()) {
            msg::reportError(QStringLiteral("儲存錯誤"), e, this);
            return 9;
        }
        msg::reportError(QStringLiteral("儲存錯誤"), QStringLiteral("倉別重複!"), this);
        FmlFocusRepeatedLine(*fml明細, lines, 1);
        return 9;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("儲存錯誤"), e, this);
        return 9;
    }
    return 0;
}

QString frm紙品倉別::total() const { return lbl合計->text(); }
