#include "stock/frm運送作業系統.h"
#include "common/PageFields.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/NamedFields.h"
#include "common/NamedForms.h"
#include "common/QueryBoxes.h"
#include "common/ResultGrid.h"
#include "common/ReportDialog.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "master/PaperUnits.h"
#include "master/Phrases.h"
#include "stock/DispatchTrips.h"
#include "stock/frm運送金額.h"
#include "stock/rpt運送單.h"
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const char* const kOrders[] = {"區域", "單號", "重量", "客戶"};

// Query options 1 and 2 choose their condition from a phrase list: the vehicles, the regions.
bool tripOptionTakesPhrase(int option) { return option == 1 || option == 2; }
void fillTripPhraseList(QComboBox* list, int option, QWidget* window)
{
    if (tripOptionTakesPhrase(option)) FillPhraseConditionList(list, option == 1 ? Utf8("10-車別") : Utf8("11-地區"), window);
}

} // namespace

frm運送作業系統::frm運送作業系統(QWidget* parent) : DocumentForm(DispatchTrip(), parent)
{
    setObjectName(Utf8("frm運送作業系統"));
    setFailedStepSaysEnd(true);
    setViewTakesBlankKey(true);
    setAddedNoticeTitle(Utf8("資料儲存"));
    setWindowTitle(Utf8("派車作業系統"));
    setQueryFrameName(Utf8("span查詢條件"));
    QWidget* page = recordPage();
    auto* header = new QGridLayout;
    auto box = [page](const char* name, int length) {
        auto* e = new QLineEdit(page);
        e->setObjectName(Utf8(name));
        e->setMaxLength(length);
        return e;
    };
    txt運送單號 = box("txt運送單號", 10);
    txt日期 = box("txt日期", 8);
    txt業務員代號 = box("txt業務員代號", 5);
    InstallUpperCase(txt業務員代號);
    lbl業務員名稱 = new QLabel(page);
    lbl業務員名稱->setObjectName(Utf8("lbl業務員名稱"));
    auto* staffButton = MakeLookupButton(page, Utf8("scmd業務員代號"));
    txt金額 = box("txt金額", 10);
    // The trip's total follows its confirmed lines only: no mode unlocks it for typing.
    SetControlTag(txt金額, kTagKeep);
    SetReadOnlyLook(*txt金額);
    InstallKeyFilter(txt金額, 3);
    InstallSelectAllOnFocus(txt金額);
    const FreightLists lists = MakeFreightLists(page);
    cbo車別 = lists.vehicle;
    cbo地區 = lists.area;
    for (QComboBox* cb : {cbo車別, cbo地區}) SetControlTag(cb, kTagKeep);
    header->addWidget(new QLabel(Utf8("派車單號:"), page), 0, 0);
    header->addWidget(txt運送單號, 0, 1);
    header->addWidget(new QLabel(Utf8("日        期:"), page), 0, 2);
    header->addWidget(txt日期, 0, 3);
    header->addWidget(new QLabel(Utf8("司        機:"), page), 1, 0);
    auto* staffRow = new QHBoxLayout;
    staffRow->addWidget(txt業務員代號);
    staffRow->addWidget(staffButton);
    staffRow->addWidget(lbl業務員名稱, 1);
    header->addLayout(staffRow, 1, 1);
    header->addWidget(new QLabel(Utf8("總金額:"), page), 1, 2);
    header->addWidget(txt金額, 1, 3);
    header->addWidget(new QLabel(Utf8("車別:"), page), 2, 0);
    header->addWidget(cbo車別, 2, 1);
    header->addWidget(new QLabel(Utf8("地區:"), page), 2, 2);
    header->addWidget(cbo地區, 2, 3);
    pic排序 = new QWidget(page);
    pic排序->setObjectName(Utf8("pic排序"));
    auto* orders = new QHBoxLayout(pic排序);
    orders->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(Utf8(kOrders[i]), pic排序);
        option->setObjectName(Utf8("sopt排序(%1)").arg(i));
        sopt排序 << option;
        orders->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this] {
            if (currentMode() == RecordMode::Add) LoadUndeliveredSales();
        });
    }
    orders->addStretch(1);
    sopt排序[1]->setChecked(true);
    auto* orderCaption = new QLabel(Utf8("排　　序:"), pic排序);
    orders->insertWidget(0, orderCaption);
    header->addWidget(pic排序, 3, 0, 1, 4);
    QLineEdit* remarks[3];
    for (int i = 0; i < 3; ++i) {
        remarks[i] = box(QString(Utf8("txt備註%1")).arg(i + 1).toUtf8().constData(), 100);
        if (i == 0) header->addWidget(new QLabel(Utf8("備註:"), page), 4 + i, 0);
        header->addWidget(remarks[i], 4 + i, 1, 1, 3);
    }
    Toolbar2 = new QToolBar(page);
    Toolbar2->setObjectName(Utf8("Toolbar2"));
    for (const char* key : {"金額", "備註"}) {
        QAction* a = Toolbar2->addAction(Utf8("  %1  ").arg(Utf8(key)));
        a->setObjectName(Utf8(key));
        a->setToolTip(Utf8(key));
        if (QWidget* w = Toolbar2->widgetForAction(a)) w->setObjectName(Utf8(key));
    }
    // 金額 does nothing when pressed; the freight amount dialog is opened by name only.
    connect(Toolbar2->findChild<QAction*>(Utf8("備註")), &QAction::triggered, this, [this] {
        const QPointer<QToolBar> bar(Toolbar2);
        bar->setEnabled(false);
        NamedFields host(this);
        ShowNamedFormModal(Utf8("frm運送備註"), this, {.host = &host});
        if (bar) bar->setEnabled(true);
    });
    auto* pageLayout = page->layout() ? static_cast<QVBoxLayout*>(page->layout()) : new QVBoxLayout(page);
    pageLayout->addWidget(Toolbar2);
    pageLayout->addLayout(header);
    pageLayout->addWidget(lineGrid(), 1);
    auto* lineButtons = new QHBoxLayout;
    auto* salesButton = new QPushButton(Utf8("輔助(F9)"), page);
    salesButton->setObjectName(Utf8("scmd輔助"));
    auto* consignButton = new QPushButton(Utf8("寄庫輔助"), page);
    consignButton->setObjectName(Utf8("scmd寄庫輔助"));
    auto* deleteButton = new QPushButton(Utf8("明細刪除"), page);
    deleteButton->setObjectName(Utf8("scmd刪除"));
    for (QPushButton* b : {salesButton, consignButton, deleteButton}) lineButtons->addWidget(b);
    // A click leaves a number being typed open, so that the lookup searches the typed number once, as
    // F9 and F12 do, instead of the typing ending into a lookup of its own.
    for (QPushButton* b : {salesButton, consignButton}) b->setFocusPolicy(Qt::NoFocus);
    lineButtons->addStretch(1);
    pageLayout->addLayout(lineButtons);

    setNumberBox(txt運送單號);
    setDateBox(txt日期, 8);
    addHeaderField(Utf8("日期"), txt日期);
    addHeaderField(Utf8("業務員代號"), txt業務員代號);
    addHeaderField(Utf8("車別"), cbo車別);
    addHeaderField(Utf8("地區"), cbo地區);
    addHeaderField(Utf8("金額"), txt金額);
    for (int i = 0; i < 3; ++i) addHeaderField(Utf8("備註%1").arg(i + 1), remarks[i]);
    // A click into a remark line puts the cursor there, so that what is typed adds to it.
    setCaretKeepingFields({remarks[0], remarks[1], remarks[2]});
    setDuplicateKeyText(Utf8("運送單號重複!"));
    // A saved trip is shown again as stored: its unconfirmed lines are not kept.
    setShowSavedAgain(true);
    setLineColumns({{Utf8("銷貨單號"), Utf8("銷貨單號")}, {Utf8("客戶代號"), Utf8("客戶代號")}, {Utf8("客戶"), Utf8("客戶簡稱")},
                    {Utf8("廠商代號"), Utf8("廠商代號")}, {Utf8("送貨對象"), Utf8("廠商簡稱")}, {Utf8("運送地點"), Utf8("運送地點")},
                    {Utf8("公噸"), Utf8("公斤")}, {Utf8("車別"), Utf8("車別")}, {Utf8("地區"), Utf8("地區")}, {Utf8("金額"), Utf8("金額")},
                    {Utf8("合計"), Utf8("合計")}, {Utf8("確認"), Utf8("確認")}, {Utf8("來源"), Utf8("來源")}});
    // A deleted line's change of the grid prices no line: the lines below move up as they stand.
    connect(deleteButton, &QPushButton::clicked, this, [this] { m_deletingLine = true; });
    setDeleteLineButton(deleteButton);
    connect(deleteButton, &QPushButton::clicked, this, [this] { m_deletingLine = false; });
    SheetGrid* g = lineGrid();
    const std::pair<const char*, double> widths[] = {{"銷貨單號", 10}, {"客戶代號", 0}, {"客戶", 8}, {"廠商代號", 0}, {"送貨對象", 8},
                                                     {"運送地點", 22}, {"公噸", 7}, {"車別", 7}, {"地區", 8}, {"金額", 7},
                                                     {"合計", 8}, {"確認", 4}, {"來源", 4}};
    for (const auto& [heading, chars] : widths) {
        if (chars == 0) g->setColHidden(col(heading), true);
        else g->setColWidthChars(col(heading), chars);
    }
    // The document number and the rate test their length in the end-of-edit handler below.
    g->setColMaxBytes(col("運送地點"), 200, Utf8("個字"));
    g->setColMaxBytes(col("車別"), 20, Utf8("個字"));
    g->setColMaxBytes(col("地區"), 30, Utf8("個字"));
    g->setColMaxBytes(col("公噸"), 10, Utf8("個字"));
    g->setColKeyFilter(col("金額"), 1);
    g->setColUpperCase(col("銷貨單號"), true);
    // The address and the tons come with the document picked; only its number, the vehicle type, the
    // area and the rate are typed.
    for (const char* fixed : {"客戶", "送貨對象", "運送地點", "公噸", "合計", "確認", "來源"}) g->setColLocked(col(fixed), true);

    // The document lookups serve a document-number cell under a row that holds data.
    connect(g, &SheetGrid::sheetSelChange, this, [this, salesButton, consignButton](int, int c) {
        const bool on = c == col("銷貨單號") && FmlPrevRowHasData(*lineGrid());
        salesButton->setEnabled(on);
        consignButton->setEnabled(on);
    });
    connect(salesButton, &QPushButton::clicked, this, [this] { PickDocument(false); });
    connect(consignButton, &QPushButton::clicked, this, [this] { PickDocument(true); });
    connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers mods) {
        // Below an empty row a typed character goes on to be refused with its warning; every other key ends here.
        if (!FmlPrevRowHasData(*lineGrid())) {
            if (!SheetKeyTypesCharacter(key, mods)) key = 0;
            return;
        }
        if (key == Qt::Key_F2 || key == Qt::Key_Delete) key = 0;
        if ((key == Qt::Key_F9 || key == Qt::Key_F12) && lineGrid()->activeCol() == col("銷貨單號")) {
            const bool consignment = key == Qt::Key_F12;
            key = 0;
            PickDocument(consignment);
        }
    });
    connect(g, &SheetGrid::sheetEndEdit, this, [this](int row, int c, QString& text, bool& cancel) {
        SheetGrid* grid = lineGrid();
        if (c == col("銷貨單號")) {
            // A number over its length is refused before any lookup, the cell keeping what fits.
            if (LenBytes(text) > 10) {
                text = LeftBytes(text, 10);
                if (QLineEdit* e = grid->editor()) e->setText(text);
                msg::warning(Utf8("最多只可輸入10個字元!"), msg::kInfo, this);
                cancel = true;
                return;
            }
            // A document is picked, never typed.
            QStringList held;
            for (int r = 1; r <= grid->lineCount(); ++r)
                if (grid->textRC(r, col("來源")).trimmed().isEmpty()) held << grid->textRC(r, c).trimmed();
            const auto chosen = RunLookup(Utf8("frm運送輔助視窗"), LookupRequest{.key = text.trimmed(), .exclude = held}, this);
            if (!chosen) {
                cancel = true;
                return;
            }
            text = chosen->code();
            const int cols[] = {col("客戶代號"), col("客戶"), col("廠商代號"), col("送貨對象"), col("運送地點")};
            for (int i = 0; i < 5; ++i) grid->setTextRC(row, cols[i], chosen->text(i + 2));
            grid->setTextRC(row, col("公噸"), NumberToText(db::jetVal(chosen->text(7))));
            grid->setTextRC(row, col("確認"), Utf8("Y"));
            grid->setTextRC(row, col("來源"), QString());
            // The amount follows the weight of the document now on the line, as after F9.
            recomputeLine(row);
            return;
        }
        if (c == col("公噸")) text = NumberToText(RoundTo(db::jetVal(text), 4));
        if (c == col("金額")) {
            // The rate is made a whole number first; only then is its length tested.
            text = NumberToText(FreightAmount(db::jetVal(text), 1));
            if (LenBytes(text) > 10) {
                text = LeftBytes(text, 10);
                msg::warning(Utf8("最多只可輸入10個字!"), msg::kInfo, this);
            }
        }
    });
    connect(g, &SheetGrid::sheetChanged, this, [this] {
        SheetGrid* grid = lineGrid();
        const int row = grid->activeRow(), c = grid->activeCol();
        // A vehicle or area typed or picked below the last line makes a line, priced as well; the row
        // a deleted last line leaves empty is no line, and gets no price.
        const bool newLine = row == grid->lineCount() + 1 && FmlPrevRowHasData(*grid);
        if (!m_deletingLine && row >= 1 && FmlRowHasData(*grid, row) && (row <= grid->lineCount() || newLine)) {
            if (c == col("車別") || c == col("地區")) PriceLine(row);
            else if (c == col("公噸") || c == col("金額")) recomputeLine(row);
        }
        recomputeTotal();
    });
    connect(g, &SheetGrid::sheetClick, this, [this](int row, int c) {
        SheetGrid* grid = lineGrid();
        if (c != col("確認") || row < 1 || row > grid->lineCount()) return;
        grid->setTextRC(row, c, grid->textRC(row, c).trimmed() == Utf8("N") ? Utf8("Y") : Utf8("N"));
        recomputeTotal();
    });
    connect(txt業務員代號, &QLineEdit::textChanged, this, [this] { lbl業務員名稱->clear(); });   // any change, the program's too
    // Enter takes the driver the text names; a lookup closed without a choice empties the driver.
    connect(txt業務員代號, &QLineEdit::returnPressed, this, [this] {
        const auto driver = TakeDriver(txt業務員代號->text().trimmed(), this);
        txt業務員代號->setText(driver ? driver->first : QString());
        lbl業務員名稱->setText(driver ? driver->second : QString());
    });
    connect(staffButton, &QPushButton::clicked, this, [this] {
        const auto driver = TakeDriver(QString(), this);
        if (!driver) return;
        txt業務員代號->setText(driver->first);
        lbl業務員名稱->setText(driver->second);
        txt日期->setFocus(Qt::OtherFocusReason);
    });

    addQueryOption(Utf8("派車單號"), "", 9, Utf8("派車單號:"));
    addQueryListOption(Utf8("車      別"), "", Utf8("車　　別:"));
    addQueryListOption(Utf8("地      區"), "", Utf8("地　　區:"));
    addQueryOption(Utf8("司      機"), "", 8, Utf8("司　　機:"));
    addQueryOption(Utf8("銷貨單號"), "", 10, Utf8("銷貨單號:"));
    addQueryOption(Utf8("運送地點"), "", 50, Utf8("運送地點:"));
    resize(980, 620);
}

int frm運送作業系統::col(const char* heading) const { return lineGrid()->colOf(Utf8(heading)); }

void frm運送作業系統::OnFirstActivation()
{
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        const RecordArray phrases = ToRecordArray(
            c.query(Utf8("SELECT 代號, 類別, 內容, 備註 FROM 片語資料 WHERE 類別 IN ('10-車別', '11-地區') ORDER BY 代號")));
        lineGrid()->setColDropDown(Utf8("車別"), Utf8("10-車別"), phrases);
        lineGrid()->setColDropDown(Utf8("地區"), Utf8("11-地區"), phrases);
        // The header's vehicle and area offer no list: they show what the freight dialog or a shown
        // trip put there, or what the clerk typed.
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得所有片語資料錯誤"), e, this);
    }
}

void frm運送作業系統::PickDocument(bool consignment)
{
    SheetGrid* g = lineGrid();
    g->setFocus(Qt::OtherFocusReason);
    if (g->activeCol() != col("銷貨單號") || !FmlPrevRowHasData(*g)) return;
    QStringList held;
    for (int r = 1; r <= g->lineCount(); ++r)
        if ((g->textRC(r, col("來源")).trimmed() == Utf8("寄庫")) == consignment) held << g->textRC(r, col("銷貨單號")).trimmed();
    const int row = g->activeRow();
    // The lookup searches with the number in the cell, being typed or there already.
    const QString typed = g->typedOrTextRC(row, col("銷貨單號"));
    // The number being typed ends here, so that leaving the cell looks nothing up again.
    g->cancelEdit();
    const auto chosen = RunLookup(Utf8("frm運送輔助視窗"),
                                  LookupRequest{.key = typed.trimmed(), .exclude = held,
                                                .kind = consignment ? Utf8("寄庫") : QString()},
                                  this);
    if (!chosen) return;
    const int cols[] = {col("客戶代號"), col("客戶"), col("廠商代號"), col("送貨對象"), col("運送地點")};
    g->setTextRC(row, col("銷貨單號"), chosen->code());
    for (int i = 0; i < 5; ++i) g->setTextRC(row, cols[i], chosen->text(i + 2));
    g->setTextRC(row, col("公噸"), NumberToText(db::jetVal(chosen->text(7))));
    g->setTextRC(row, col("確認"), Utf8("Y"));
    g->setTextRC(row, col("來源"), consignment ? Utf8("寄庫") : QString());
    g->noteActiveRowWritten();
    recomputeLine(row);
    recomputeTotal();
    g->setActiveCell(row, col("客戶"));
}

void frm運送作業系統::PriceLine(int row)
{
    SheetGrid* g = lineGrid();
    const QString vehicle = g->textRC(row, col("車別")).trimmed(), area = g->textRC(row, col("地區")).trimmed();
    // A pair without a filed rate (or half a pair) prices the line at 0.
    std::optional<double> rate;
    try {
        if (!vehicle.isEmpty() && !area.isEmpty()) {
            BusyPointer busy;
            rate = LookUpFreightRate(db::conn(), vehicle, area);
        }
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得運費價格資料錯誤"), e, this);
        return;
    }
    g->setTextRC(row, col("金額"), NumberToText(rate.value_or(0)));
    recomputeLine(row);
}

void frm運送作業系統::recomputeLine(int row)
{
    SheetGrid* g = lineGrid();
    const bool events = g->eventsEnabled();
    g->setEventsEnabled(false);
    g->setTextRC(row, col("合計"), NumberToText(FreightAmount(db::jetVal(g->textRC(row, col("公噸"))), db::jetVal(g->textRC(row, col("金額"))))));
    g->setEventsEnabled(events);
}

void frm運送作業系統::recomputeTotal()
{
    SheetGrid* g = lineGrid();
    double total = 0;
    for (int r = 1; r <= g->lineCount(); ++r)
        if (g->textRC(r, col("確認")).trimmed() == Utf8("Y")) total += db::jetVal(g->textRC(r, col("合計")));
    txt金額->setText(NumberToText(FreightAmount(total, 1)));
}

void frm運送作業系統::LoadUndeliveredSales()
{
    SheetGrid* g = lineGrid();
    int order = 0;
    for (int i = 0; i < sopt排序.size(); ++i)
        if (sopt排序[i]->isChecked()) order = i;
    db::Rows rows;
    try {
        BusyPointer busy;
        rows = ReadUndeliveredSales(db::conn(), DispatchCandidateOrder(order));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("顯示資料錯誤"), e, this);
        return;
    }
    RecordArray lines(14);
    for (const db::Row& r : rows) {
        const QString tons = r.isNull(6) ? QString() : NumberToText(r.number(6));
        const QString cells[] = {r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed(), r.text(3).trimmed(), r.text(4).trimmed(),
                                 r.text(5).trimmed(), tons, {}, {}, {}, {}, Utf8("N"), {}, {}};
        for (int i = 0; i < 14; ++i) lines[size_t(i)].push_back(cells[i]);
    }
    if (rows.empty()) g->clearLines();
    else g->loadLines(lines);
    recomputeTotal();
}

void frm運送作業系統::ReadDocument()
{
    if (lbl業務員名稱->text().trimmed().isEmpty()) txt業務員代號->clear();
    DocumentForm::ReadDocument();
    DocumentModel& m = model();
    m.header[Utf8("業務員名稱")] = lbl業務員名稱->text().trimmed();
    int order = 3;
    for (int i = 0; i < sopt排序.size(); ++i)
        if (sopt排序[i]->isChecked()) order = i;
    m.header[Utf8("排序")] = Utf8(kOrders[order]);
    // Only confirmed lines ride on the trip, each stored under the grid row it stands on (the lines
    // come in grid order). Every value is read from the grid again at the next save, so the model's
    // lines may take their rows' numbers.
    std::vector<int> confirmed, rows;
    for (size_t i = 0; i < m.lines().size(); ++i)
        if (m.lines()[i].text(Utf8("確認")) == Utf8("Y")) {
            confirmed.push_back(m.lines()[i].number);
            rows.push_back(int(i) + 1);
        }
    m.keepLines(confirmed);
    std::vector<DocumentLine*> kept;
    for (int n : confirmed) kept.push_back(m.line(n));
    for (size_t i = 0; i < kept.size(); ++i) kept[i]->number = rows[i];
    m.header[Utf8("金額")] = DispatchTripTotal(m);
}

void frm運送作業系統::ShowDocument()
{
    DocumentForm::ShowDocument();
    // The lines' loading summed them before they counted as lines: the stored total is shown.
    txt金額->setText(NumberToText(db::jetVal(model().text(Utf8("金額")))));
    lbl業務員名稱->setText(model().text(Utf8("業務員名稱")));
    const QString order = model().text(Utf8("排序")).trimmed();
    int chosen = 3;
    for (int i = 0; i < 3; ++i)
        if (order == Utf8(kOrders[i])) chosen = i;
    sopt排序[chosen]->setChecked(true);
    // A stored trip's order is kept, not chosen again: the options show only while adding.
    pic排序->hide();
}

int frm運送作業系統::ShowRecord(const QString& key)
{
    const int status = DocumentForm::ShowRecord(key);
    // A trip that cannot be shown leaves no total, driver, vehicle or area of the trip shown before,
    // and takes away the order options as a shown trip does.
    if (status != 0) {
        emptyTripHeader();
        pic排序->hide();
    }
    if (status == 0) {
        // Its vehicle and area are typed again after a failed display or an empty table locked them.
        for (QComboBox* cb : {cbo車別, cbo地區}) SetLocked(cb, false);
        // A shown trip is taken up at its driver.
        txt業務員代號->setFocus(Qt::OtherFocusReason);
        txt業務員代號->selectAll();
    }
    return status;
}

bool frm運送作業系統::FormKeyDown(QKeyEvent* e)
{
    // Enter in the total, which Tab passes by, goes into the grid's first cell; from every other box
    // it moves on as Tab does, the last remark included.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && QApplication::focusWidget() == txt金額) {
        lineGrid()->setFocus(Qt::TabFocusReason);
        lineGrid()->setActiveCell(1, 1);
        return true;
    }
    return DocumentForm::FormKeyDown(e);
}

int frm運送作業系統::TakeHighestKey()
{
    // Edit mode without a trip to show shows no total, driver, vehicle or area.
    const int status = DocumentForm::TakeHighestKey();
    if (status != 0) emptyTripHeader();
    return status;
}

// The boxes the inputs' clearing passes by, emptied where no trip is shown.
void frm運送作業系統::emptyTripHeader()
{
    {
        const QSignalBlocker quiet(txt金額);   // nothing sums the emptied grid into a 0
        txt金額->clear();
    }
    lbl業務員名稱->clear();
    for (QComboBox* cb : {cbo車別, cbo地區}) {
        cb->setCurrentIndex(-1);
        cb->clearEditText();
    }
}

void frm運送作業系統::AddDefaults()
{
    setCurrentKey({});   // a new trip has no number until it is saved
    DocumentForm::AddDefaults();
    // Kept lists keep their texts through the page's clearing, not a lock: edit mode on an empty
    // table or a failed display locked them, and a new trip's vehicle and area are typed.
    for (QComboBox* cb : {cbo車別, cbo地區}) SetLocked(cb, false);
    lbl業務員名稱->clear();
    pic排序->show();
    txt金額->setText(Utf8("0"));
    txt業務員代號->setFocus(Qt::OtherFocusReason);
}

void frm運送作業系統::BuildPrintPageControls()
{
    // The one report the page prints, shown as the page's report choice.
    ReportDialog* rd = reportDialog();
    auto* choiceTitle = new QLabel(Utf8("選擇報表"), rd);
    auto* choiceBox = new QGroupBox(rd);
    choiceBox->setObjectName(Utf8("frame選擇報表"));
    auto* choiceLayout = new QHBoxLayout(choiceBox);
    auto* note = new QRadioButton(Utf8("派車明細表"), choiceBox);
    note->setObjectName(Utf8("sopt選擇報表(0)"));
    // In a group of its own, so that a click on it leaves it chosen.
    (new QButtonGroup(choiceBox))->addButton(note, 0);
    note->setChecked(true);
    SetForeColor(note, QColor(Qt::blue));
    choiceLayout->addWidget(note);
    choiceLayout->addStretch(1);
    auto* rdLayout = static_cast<QVBoxLayout*>(rd->layout());
    rdLayout->insertWidget(2, choiceTitle);
    rdLayout->insertWidget(3, choiceBox);
    // The page starts on the trip shown; the choice then stays as the clerk leaves it.
    rd->chooseOption(ReportDialog::Single);
}

void frm運送作業系統::BuildQueryPageControls()
{
    InstallUpperCase(queryText());
    m_queryDates = addQueryBoxes(1, 3, {.maxLength = 7, .dateBoxes = {2, 3}});
    m_queryDates->hideAll();
    for (int i : {2, 3}) InstallDateField(m_queryDates->box(i), 7);
}

void frm運送作業系統::ApplyQueryOption(int index)
{
    DocumentForm::ApplyQueryOption(index);
    m_queryDates->show(2, Utf8("起始日期:"), RocDateDaysAgo60().left(5) + Utf8("01"));
    m_queryDates->show(3, Utf8("結束日期:"), MonthEndRocDate());
    fillTripPhraseList(queryList(), index, this);
    (tripOptionTakesPhrase(index) ? static_cast<QWidget*>(queryList()) : queryText())->setFocus(Qt::OtherFocusReason);
}

void frm運送作業系統::FillQueryLists()
{
    fillTripPhraseList(queryList(), queryOption(), this);
}

void frm運送作業系統::BuildQuerySql()
{
    // Every line of the trips dated in the range (a trip without lines on one row of its own),
    // newest trip first; the option's column contains the condition, so a line's condition never
    // lists a trip without lines. Nothing typed asks nothing of the column (a line without the
    // value is listed), but a line's option still asks for a line.
    static const char* const kColumns[] = {"h.運送單號", "l.車別", "l.地區", "h.業務員代號", "l.銷貨單號", "l.運送地點"};
    const int option = std::clamp(queryOption(), 0, 5);
    const QString text = queryCondition().trimmed();
    const QString contains = Utf8("%") + LikeEscaped(text) + Utf8("%");
    QString where = Utf8("%1 LIKE ? ESCAPE '!'").arg(Utf8(kColumns[option]));
    db::Params params{contains};
    if (text.isEmpty()) {
        where = kColumns[option][0] == 'l' ? Utf8("l.運送單號 IS NOT NULL") : Utf8("1 = 1");
        params.clear();
    } else if (option == 3) {
        where = Utf8("(COALESCE(h.業務員代號, '') LIKE ? ESCAPE '!' OR COALESCE(h.業務員名稱, '') LIKE ? ESCAPE '!')");
        params.push_back(contains);
    }
    params.push_back(m_queryDates->text(2));
    params.push_back(m_queryDates->text(3));
    setQuerySql(Utf8("SELECT h.運送單號 AS 派車單號, h.日期, h.業務員名稱 AS 司機, l.銷貨單號, l.運送地點, l.公斤 AS 公噸, l.車別, l.地區, "
                   "l.金額, l.合計, h.運送單號 AS \"h運送單號\" FROM 運送資料 h LEFT JOIN 運送明細 l ON l.運送單號 = h.運送單號 WHERE ") +
                where + Utf8(" AND h.日期 BETWEEN ? AND ? ORDER BY h.運送單號 DESC, l.序"));
    QueryParams = params;
    QueryRightAligned = {5, 8, 9};
    QueryColumnWidths = {1000, 800, 800, 1000, 1700, 700, 1300, 1600, 800, 800, 0};
}

void frm運送作業系統::PrintRecords(bool preview)
{
    try {
        std::unique_ptr<rpt運送單> note;
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            FillDispatchNote(c, printRequest());
            const db::Rows rows = DispatchNoteRows(c);
            RefreshCompanyTexts(c);
            if (!rows.empty()) note = std::make_unique<rpt運送單>(rows);
        }
        if (!note) {
            msg::info(Utf8("資料庫中沒有符合條件的資料!"), msg::kInfo, this);
            return;
        }
        if (preview) note->preview(this);
        else note->print(this);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("印表錯誤"), e, this, msg::Icon::Information);
    }
}
