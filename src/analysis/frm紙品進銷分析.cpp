/*
 * Shows the purchase and sales lines of one paper product in a grid, with totals and a balance
 * below. The product can come from Enter in the code box, from the product lookup, or from what is
 * already in the box when 確定 is pressed; each way ends in runQuery. That method insists on a
 * product and a valid date range, then fills the totals, grid and row count from a single read.
 * The product name box is for display and takes no part in the request.
 */
#include "analysis/frm紙品進銷分析.h"
#include "common/DatePanel.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/PrintWindow.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Passing false for selectAll leaves the cursor where it lands on focus, as the product name box
// wants; the other boxes select their text so that typing replaces it.
QLineEdit* box(QWidget* parent, const char* name, int maxLength, bool selectAll = true)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setMaxLength(maxLength);
    if (selectAll) InstallSelectAllOnFocus(b);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

frm紙品進銷分析::frm紙品進銷分析(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The start is the first day of the month that lies 60 days back. On 1130515 that day is
    // 1130316, so the range opens as 1130301 to 1130531. The totals get their read-only look here
    // too, once the boxes exist.
    new FirstActivation(this, [this] {
        for (QLineEdit* total : {txt進貨數量, txt銷貨數量, txt結餘}) SetReadOnlyLook(*total);
        txt異動日期_起->setText(RocDateDaysAgo60().left(5) + QStringLiteral("01"));
        txt異動日期_末->setText(MonthEndRocDate());
    });
    const PrintWindow pw = BuildPrintWindow(*this, QStringLiteral("frm紙品進銷分析"), QStringLiteral("紙品進銷分析"), {});
    QGroupBox* frame = pw.frame;
    auto* grid = new QGridLayout(frame);
    txt異動日期_起 = box(frame, "txt異動日期_起", 7);
    txt異動日期_末 = box(frame, "txt異動日期_末", 7);
    for (QLineEdit* b : {txt異動日期_起, txt異動日期_末}) InstallDateField(b);
    txt客戶代號 = box(frame, "txt客戶代號", 20);
    txt廠商代號 = box(frame, "txt廠商代號", 20);
    txt紙品代號 = box(frame, "txt紙品代號", 19);
    txt紙品名稱 = box(frame, "txt紙品名稱", 50, false);
    for (QLineEdit* b : {txt客戶代號, txt廠商代號, txt紙品代號}) InstallUpperCase(b);
    QPushButton* customer = button(frame, "scmd客戶代號", "客戶視窗");
    QPushButton* vendor = button(frame, "scmd廠商代號", "廠商視窗");
    QPushButton* product = button(frame, "scmd紙品代號", "紙品視窗");
    QPushButton* query = button(frame, "cmd確定", "確定");
    grid->addWidget(new QLabel(QStringLiteral("異動日期:"), frame), 0, 0);
    grid->addWidget(txt異動日期_起, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("～"), frame), 0, 2);
    grid->addWidget(txt異動日期_末, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("客戶:"), frame), 0, 4, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(txt客戶代號, 0, 5);
    grid->addWidget(customer, 0, 6);
    grid->addWidget(new QLabel(QStringLiteral("廠商:"), frame), 0, 7, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(txt廠商代號, 0, 8);
    grid->addWidget(vendor, 0, 9);
    grid->addWidget(new QLabel(QStringLiteral("紙品代號:"), frame), 1, 0);
    grid->addWidget(txt紙品代號, 1, 1, 1, 3);
    grid->addWidget(product, 1, 4);
    grid->addWidget(txt紙品名稱, 1, 5, 1, 4);
    grid->addWidget(query, 1, 9);
    // The lines sit in a frame of their own.
    auto* linesFrame = new QFrame(frame);
    linesFrame->setObjectName(QStringLiteral("Frame1"));
    auto* lines = new QVBoxLayout(linesFrame);
    lines->setContentsMargins(0, 0, 0, 0);
    MSHFlexGrid1 = new ResultGrid(linesFrame);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    lines->addWidget(MSHFlexGrid1);
    grid->addWidget(linesFrame, 2, 0, 1, 10);
    grid->setRowStretch(2, 1);
    // The table holds the addresses of the member pointers, not their values, because the members
    // are still null and the loop has to assign them.
    const std::pair<QLineEdit**, std::pair<const char*, const char*>> totals[] = {
        {&txt進貨數量, {"txt進貨數量", "採購數量:"}}, {&txt銷貨數量, {"txt銷貨數量", "銷貨數量:"}}, {&txt結餘, {"txt結餘", "結餘:"}}};
    int column = 0;
    // Each total takes three grid columns, one for the label and two for the box: labels land in
    // columns 0, 3 and 6, boxes in 1, 4 and 7.
    for (const auto& [field, names] : totals) {
        *field = box(frame, names.first, 20);
        (*field)->setReadOnly(true);
        (*field)->setFocusPolicy(Qt::NoFocus);
        // Beside its box: the columns past the first are as wide as the buttons above them.
        grid->addWidget(new QLabel(QString::fromUtf8(names.second), frame), 3, column,
                        column == 0 ? Qt::Alignment() : Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(*field, 3, column + 1, 1, 2);
        column += 3;
    }
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->addWidget(new QLabel(QStringLiteral("查詢筆數"), StatusBar1));
    auto* count = new QLabel(StatusBar1);
    count->setObjectName(QStringLiteral("lbl查詢筆數"));
    StatusBar1->addWidget(count, 1);
    StatusBar1->addPermanentWidget(MakeDatePanel(StatusBar1));
    // The layout was put on the window by BuildPrintWindow, so this has to follow that call; the
    // bar is added below the frame.
    layout()->addWidget(StatusBar1);
    setTabOrder(txt異動日期_起, txt異動日期_末);
    setTabOrder(txt異動日期_末, txt客戶代號);
    setTabOrder(txt客戶代號, txt廠商代號);
    setTabOrder(txt廠商代號, txt紙品代號);
    setTabOrder(txt紙品代號, txt紙品名稱);

    // A typed change makes the shown name stale, so it is cleared. textEdited is not sent for
    // setText, so a code filled in by the program leaves the name alone.
    connect(txt紙品代號, &QLineEdit::textEdited, txt紙品名稱, &QLineEdit::clear);
    connect(product, &QPushButton::clicked, this, [this] { chooseProduct(); });
    connect(query, &QPushButton::clicked, this, [this] { runQuery(); });
    // Customer and vendor share one handler. The box receives column 1 of the chosen row, whereas
    // the product lookups put column 0 in the code box and column 1 in the name box. A cancelled
    // lookup leaves the box as it was.
    for (auto [b, target, lookup] : {std::tuple{customer, txt客戶代號, "frm客戶輔助視窗"}, {vendor, txt廠商代號, "frm廠商輔助視窗"}})
        connect(b, &QPushButton::clicked, this, [this, target, lookup] {
            if (const auto chosen = RunLookup(QString::fromUtf8(lookup), target->text().trimmed(), this)) {
                target->setText(chosen->text(1).trimmed());
                target->setFocus(Qt::OtherFocusReason);
            }
        });
    CaptionExitButton(*this, QStringLiteral("離開(ESC)"));
    resize(800, 560);
    // The handler does its work and still returns false, so the key is not claimed and the normal
    // Enter handling goes on afterwards.
    new DialogKeys(this, [this](QWidget* target, QKeyEvent* e) {
        // Enter in the product code finds the product (or asks the lookup), then moves on.
        if (target == txt紙品代號 && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) productEntered();
        return false;
    });
    // Clearing belongs before the first activation, which fills in the date range.
    ClearFormInputs(*this);
    CenterForm(this);
}

PaperMovementRequest frm紙品進銷分析::request() const
{
    PaperMovementRequest r;
    r.dateFrom = txt異動日期_起->text().trimmed();
    r.dateTo = txt異動日期_末->text().trimmed();
    // An empty end date means no upper limit: 9999999 sorts after every seven-digit date.
    if (r.dateTo.isEmpty()) r.dateTo = QStringLiteral("9999999");
    r.product = txt紙品代號->text().trimmed();
    r.customer = txt客戶代號->text().trimmed();
    r.vendor = txt廠商代號->text().trimmed();
    return r;
}

// Looks for an exact code first and opens the lookup, preset with the typed text, only if that
// finds nothing. A failed read is reported and then goes on to the lookup as well, so the user can
// still pick a product.
void frm紙品進銷分析::productEntered()
{
    const QString code = txt紙品代號->text().trimmed();
    std::optional<LookupChoice> chosen;
    try {
        db::Rows found;
        {
            // The block ends the busy pointer before the result is handled, because runQuery sets
            // its own and may show messages.
            BusyPointer busy;
            found = db::conn().query(QStringLiteral("SELECT 紙品代號, 紙品名稱 FROM 紙品資料 WHERE 紙品代號 = ?"), {code});
        }
        if (!found.empty()) {
            // The stored code replaces the typed one, so the query runs with the table's own
            // spelling.
            txt紙品代號->setText(found[0].text(0).trimmed());
            txt紙品名稱->setText(found[0].text(1).trimmed());
            runQuery();
            return;
        }
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依紙品代號取得紙品資料錯誤"), e, this);
    }
    chosen = RunLookup(QStringLiteral("frm紙品輔助視窗_進料入庫"), code, this);
    // Cancelling empties both boxes, and runQuery then answers with its request to choose a
    // product. The grid keeps its former lines.
    txt紙品代號->setText(chosen ? chosen->text(0).trimmed() : QString());
    txt紙品名稱->setText(chosen ? chosen->text(1).trimmed() : QString());
    runQuery();
}

void frm紙品進銷分析::chooseProduct()
{
    const auto chosen = RunLookup(QStringLiteral("frm紙品輔助視窗_進料入庫"), QString(), this);
    // Unlike productEntered, a cancelled lookup or a row without a code changes nothing: boxes,
    // totals and grid stay as they are.
    if (!chosen || chosen->text(0).trimmed().isEmpty()) return;
    txt紙品代號->setText(chosen->text(0).trimmed());
    txt紙品名稱->setText(chosen->text(1).trimmed());
    runQuery();
    // Focus returns to the code with its text selected, ready for the next product to be typed
    // over it.
    txt紙品代號->setFocus(Qt::OtherFocusReason);
    txt紙品代號->selectAll();
}

void frm紙品進銷分析::runQuery()
{
    // Tested before the dates, so without a product no date message appears and the database is
    // not asked.
    if (txt紙品代號->text().trimmed().isEmpty()) {
        msg::info(QStringLiteral("請先選擇欲查詢的紙品!"), msg::kInfo, this);
        txt紙品代號->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString refused = QStringLiteral("「日期」輸入錯誤!");
    // A five-character month passes and is compared as text: a start takes in that month, an end leaves it out.
    if (!CheckDateRange(txt異動日期_起, txt異動日期_末, refused, this, 7, false, true)) return;
    const PaperMovementRequest r = request();
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        const AnalysisStatement st = PaperMovementStatementOf(r);
        // Everything shown is written after this read, so if it throws, the previous totals, lines
        // and count remain on screen.
        const db::Rows lines = c.queryPlannedEachRun(st.sql, st.params);
        // Totals are added up from the very rows the grid shows, which keeps the two in agreement.
        const PaperMovementTotals totals = PaperMovementTotalsOf(lines);
        txt進貨數量->setText(NumberToText(totals.purchased));
        txt銷貨數量->setText(NumberToText(totals.sold));
        txt結餘->setText(totals.balanceText());
        // Widths go by position and have to follow the column order of the statement; the third
        // column gets width 0. The alignment below counts from 0, so 4 and 5 are the two columns
        // of 1200 after the one of 2200.
        MSHFlexGrid1->bindRows(lines, {800, 1100, 0, 2200, 1200, 1200, 600, 800, 1100, 1100});
        for (int col : {4, 5, 7, 8, 9}) MSHFlexGrid1->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        const int rows = MSHFlexGrid1->dataRows();
        MSHFlexGrid1->setHighlight(rows > 0);
        // The label is found by the name given in the constructor and used without a null test, so
        // both places must keep the same name.
        findChild<QLabel*>(QStringLiteral("lbl查詢筆數"))->setText(QString::number(rows));
        // By now the grid is empty and the count reads 0, so the message never stands beside lines
        // of an earlier query.
        if (rows == 0) {
            busy.restore();
            msg::error(QStringLiteral("查無任何資料!"), QStringLiteral("錯誤"), this);
        }
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("查詢錯誤"), e, this);
    }
}
