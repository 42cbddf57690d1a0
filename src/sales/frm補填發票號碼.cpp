#include "sales/frm補填發票號碼.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "invoicing/InvoiceLog.h"
#include "common/core/PricedDocument.h"
#include "master/PaperUnits.h"
#include "sales/BackfillDocument.h"
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Grid heading and line column, in the table's order.
const char* const kLineColumns[][2] = {{"批價單號", "出庫單號"}, {"銷貨單號", "銷貨單號"}, {"序", "銷貨序"}, {"單別", "單別"},
                                       {"紙品代號", "紙品代號"}, {"紙品名稱", "紙品名稱"}, {"基重", "基重"}, {"長", "長"},
                                       {"寬", "寬"},           {"單位", "單位"},         {"令數", "令數"}, {"單價", "單價"},
                                       {"小計", "小計"},       {"稅額", "稅額"},         {"稅後金額", "合計"}, {"備註", "備註"}};

QLineEdit* backfillBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setMaximumWidth(150);
    InstallSelectAllOnFocus(e);
    return e;
}

} // namespace

frm補填發票號碼::frm補填發票號碼() : DocumentForm(BackfillDocument())
{
    setObjectName(Utf8("frm補填發票號碼"));
    setViewTakesBlankKey(true);
    setFailedStepSaysEnd(true);
    setAddedNoticeTitle(Utf8("資料儲存"));
    setWindowTitle(Utf8("補填發票號碼"));
    m_party.side = kCustomerSide;
    buildPage();
    const struct {
        const char *caption, *label;
        int length;
    } options[] = {{"單       號", "單        號:", 10}, {"客戶代號", "客戶代號:", 10}, {"客戶簡稱", "客戶簡稱:", 20},
                   {"發票日期", "起始日期:", 7},          {"發票號碼", "發票號碼:", 10}, {"批價單號", "批價單號:", 10},
                   {"銷貨單號", "銷貨單號:", 10}};
    for (const auto& o : options) addQueryOption(Utf8(o.caption), "", o.length, Utf8(o.label));
    setQueryFrameName(Utf8("pic查詢條件"));
    setQueryFocusesList(false);   // the list takes the focus from a click or 確 定
    setKeysBrowse(false);
    setKeysRememberPrevious({Qt::Key_F2});   // F2 alone notes the mode for the back buttons
    setLeaveQuestion(Utf8("確定離開補填發票號碼嗎？"));
    setShowSavedAgain(true);
    resize(1000, 620);
    WidenToShowAllColumns(*this, *lineGrid());
}

int frm補填發票號碼::col(const char* heading) const { return lineGrid()->colOf(Utf8(heading)); }

void frm補填發票號碼::buildPage()
{
    QWidget* page = recordPage();
    auto* grid = new QGridLayout;
    m_number = backfillBox(page, Utf8("txt單號"), 10);
    m_date = backfillBox(page, Utf8("txt發票日期"), 7);
    InstallDateField(m_date, 7);
    InstallUpperCase(m_number);
    m_month = backfillBox(page, Utf8("txt請款年月"), 5);
    InstallDateField(m_month, 5);
    m_taxId = backfillBox(page, Utf8("txt統一編號"), 8);
    m_invoice = backfillBox(page, Utf8("txt發票號碼"), 10);   // taken as typed
    m_net = backfillBox(page, Utf8("txt合計"), 12);
    m_tax = backfillBox(page, Utf8("txt稅額"), 12);
    m_total = backfillBox(page, Utf8("txt總計"), 12);
    // The total takes any key, as typed; the save stores the number it begins with.
    for (QLineEdit* e : {m_net, m_tax}) InstallKeyFilter(e, 1);
    for (QLineEdit* e : {m_net, m_tax, m_total}) e->setAlignment(Qt::AlignRight);
    grid->addWidget(new QLabel(Utf8("單        號:"), page), 0, 0);
    grid->addWidget(m_number, 0, 1);
    m_party.build(page, grid, 0, 2);
    grid->addWidget(new QLabel(Utf8("發票日期:"), page), 1, 0);
    grid->addWidget(m_date, 1, 1);
    grid->addWidget(new QLabel(Utf8("統一編號:"), page), 1, 2);
    grid->addWidget(m_taxId, 1, 3);
    grid->addWidget(new QLabel(Utf8("發票號碼:"), page), 2, 0);
    grid->addWidget(m_invoice, 2, 1);
    grid->addWidget(new QLabel(Utf8("請款年月:"), page), 2, 2);
    grid->addWidget(m_month, 2, 3);
    grid->setColumnStretch(4, 1);

    m_deleteLine = new QPushButton(Utf8("明細刪除"), page);
    m_deleteLine->setObjectName(Utf8("scmd刪除"));
    m_pick = new QPushButton(Utf8("輔助(F9)"), page);
    m_pick->setObjectName(Utf8("scmd輔助"));
    for (QPushButton* b : {m_deleteLine, m_pick}) b->setAutoDefault(false);
    // A click leaves a billing number being typed open, so that the button picks as F9 does instead
    // of ending the typing into a pick of its own.
    m_pick->setFocusPolicy(Qt::NoFocus);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_deleteLine);
    buttons->addWidget(m_pick);
    buttons->addStretch();
    const char* captions[] = {"稅前金額:", "總稅額:", "總金額:"};
    QLineEdit* totals[] = {m_net, m_tax, m_total};
    for (int i = 0; i < 3; ++i) {
        buttons->addWidget(new QLabel(Utf8(captions[i]), page));
        buttons->addWidget(totals[i]);
    }
    auto* outer = new QVBoxLayout(page);
    outer->addLayout(grid);
    outer->addWidget(lineGrid(), 1);
    outer->addLayout(buttons);

    setNumberBox(m_number);
    setKeyName(Utf8("單號"));
    setKeyChangeQuestion(Utf8("確定修改單號?"));
    setFixedFields({m_party.code});
    setLastHeaderField(m_taxId);
    const struct {
        const char* column;
        QWidget* field;
    } fields[] = {{"發票日期", m_date}, {"請款年月", m_month}, {"客戶代號", m_party.code}, {"統一編號", m_taxId},
                  {"發票號碼", m_invoice}, {"合計", m_net}, {"稅額", m_tax}, {"總計", m_total}};
    for (const auto& f : fields) addHeaderField(Utf8(f.column), f.field);

    QList<QPair<QString, QString>> columns;
    for (const auto& c : kLineColumns) columns.append({Utf8(c[0]), Utf8(c[1])});
    setLineColumns(columns);
    setDeleteLineButton(m_deleteLine);
    SheetGrid* g = lineGrid();
    for (const char* h : {"銷貨單號", "序", "單別", "紙品代號", "紙品名稱", "基重", "長", "寬", "單位", "令數"}) g->setColLocked(col(h), true);
    g->setColKeyFilter(col("單價"), 3);
    g->setColFormat(col("單價"), Utf8("0.000"));
    for (const char* h : {"小計", "稅額", "稅後金額"}) {
        g->setColKeyFilter(col(h), 1);
        g->setColFormat(col(h), Utf8("0"));
    }
    // The price and amounts count their ten bytes after they are rounded (lineAmountEntered).
    g->setColMaxBytes(col("備註"), 40, Utf8("個字"));
    for (const char* h : {"基重", "長", "寬"}) g->setColFormat(col(h), Utf8("0.00"));
    g->setColFormat(col("令數"), Utf8("0.000"));
    for (const char* h : {"批價單號", "銷貨單號", "序", "單別"}) g->setColAlignment(col(h), Qt::AlignHCenter | Qt::AlignVCenter);
    for (const char* h : {"基重", "長", "寬", "令數", "單價", "小計", "稅額", "稅後金額"}) g->setColAlignment(col(h), Qt::AlignRight | Qt::AlignVCenter);
    // The name, the unit and the remark stay at the left also in digits.
    for (const char* h : {"紙品代號", "紙品名稱", "單位", "備註"}) g->setColAlignment(col(h), Qt::AlignLeft | Qt::AlignVCenter);
    // In 1/256 of a character.
    const int widths[] = {2496, 2368, 576, 960, 4608, 3296, 1600, 1376, 1344, 1408, 1792, 2016, 1632, 1440, 2080, 3264};
    for (int c = 1; c <= 16; ++c) g->setColWidthChars(c, widths[c - 1] / 256.0 + 1);
    g->setColUpperCase(col("批價單號"), true);
    // The button picks into an empty line only; F9 replaces a filled one too.
    g->setLookupButton(m_pick, {Utf8("批價單號")}, {}, SheetGrid::LookupRows::EmptyCellBelowFilledRow);
    connect(g, &SheetGrid::sheetChanged, this, [this] { RecomputeTotals(); });
    connect(g, &SheetGrid::lineCountChanged, this, [this](int) { RecomputeTotals(); });
    // Below a filled row F9 picks a line in the billing number column and does nothing elsewhere;
    // F2 and Delete change no cell.
    connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F9 && key != Qt::Key_F2 && key != Qt::Key_Delete) return;
        if (!FmlPrevRowHasData(*lineGrid())) return;
        const bool pick = key == Qt::Key_F9 && lineGrid()->activeCol() == col("批價單號");
        key = 0;
        if (pick) pickLine(QString());
    });
    // A line's billing number is the picked line's: typed only into an empty line.
    connect(g, &SheetGrid::sheetStartEdit, this, [this](int row, int c, QString&, bool& cancel) {
        if (c == col("批價單號") && !lineGrid()->textRC(row, col("銷貨單號")).isEmpty()) cancel = true;
    });
    connect(g, &SheetGrid::sheetEndEdit, this, [this](int row, int c, QString& text, bool& cancel) {
        if (c != col("批價單號")) {
            lineAmountEntered(row, c, text);
            return;
        }
        cancel = true;   // the picker fills the line
        const QString typed = text.trimmed();
        QMetaObject::invokeMethod(this, [this, typed] { pickLine(typed); }, Qt::QueuedConnection);
    });
    connect(m_pick, &QPushButton::clicked, this, [this] { pickLine(QString()); });
    connect(m_party.button, &QPushButton::clicked, this, [this] {
        if (const auto chosen = RunLookup(Utf8("frm客戶輔助視窗_補填發票"), QString(), this)) takeCustomer(chosen->values);
    });
}

// An entered price or amount, rounded; the later amounts of the line follow at the customer's rate.
void frm補填發票號碼::lineAmountEntered(int row, int c, QString& text)
{
    SheetGrid* g = lineGrid();
    const QString heading = g->heading(c);
    auto put = [&](const char* h, double v) { g->setTextRC(row, col(h), NumberToText(v)); };
    auto taxed = [&](double net) {
        const LineTax t = TaxOfSubtotal(net, m_party.rate);
        put("稅額", t.tax);
        put("稅後金額", t.total);
    };
    // Rounded, then held to ten bytes when more was typed; what follows takes the value kept.
    const QString typed = text;
    auto kept = [&](int decimals) {
        text = NumberToText(RoundTo(db::jetVal(text), decimals));
        g->holdRoundedEntry(text, typed, 10, Utf8("個字"));
        return db::jetVal(text);
    };
    if (heading == Utf8("單價")) {
        const double net = PricedSubtotal(g->numberRC(row, col("令數")), kept(3));
        put("小計", net);
        taxed(net);
    } else if (heading == Utf8("小計")) {
        taxed(kept(0));
    } else if (heading == Utf8("稅額")) {
        put("稅後金額", TotalAfterTax(g->numberRC(row, col("小計")), kept(0)));
    } else if (heading == Utf8("稅後金額")) {
        kept(0);
    }
}

QStringList frm補填發票號碼::heldLines() const
{
    QStringList held;
    SheetGrid* g = lineGrid();
    for (int r = 1; r <= g->lineCount(); ++r)
        held << g->textRC(r, col("批價單號")).trimmed() + Utf8("|") + g->textRC(r, col("銷貨單號")).trimmed() + Utf8("|") +
                    g->textRC(r, col("序")).trimmed();
    return held;
}

void frm補填發票號碼::pickLine(const QString& filter)
{
    SheetGrid* g = lineGrid();
    // A billing number typed into the cell only searches: the pick fills the line, or nothing stays.
    g->cancelEdit();
    const auto chosen = RunLookup(Utf8("frm銷貨輔助視窗_補填發票"),
                                  {.key = filter, .exclude = heldLines(), .partyCode = m_party.code->text().trimmed()}, this);
    g->setFocus(Qt::OtherFocusReason);
    if (!chosen) return;
    // The chosen line goes into the active row (replacing a line there), or after the lines.
    int row = g->activeRow();
    if (row < 1 || row > g->lineCount() + 1) row = g->lineCount() + 1;
    if (row > g->rows()) g->setRows(row + 50);
    g->setActiveCell(row, 1);
    for (int c = 0; c < 15; ++c) g->setTextRC(row, c + 1, chosen->text(c));
    g->noteActiveRowWritten();
}

void frm補填發票號碼::chooseTypedCustomer()
{
    const QString typed = m_party.code->text().trimmed();
    QStringList found;
    try {
        BusyPointer busy;
        const db::Rows rows = FindCustomerWithUninvoicedLines(db::conn(), typed);
        if (!rows.empty())
            for (int i = 0; i < 7; ++i) found << rows.front().text(i).trimmed();
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依客戶代號取得客戶資料錯誤"), e, this);
    }
    if (found.isEmpty()) {
        const auto chosen = RunLookup(Utf8("frm客戶輔助視窗_補填發票"), typed, this);
        if (!chosen) return;
        found = chosen->values;
    }
    takeCustomer(found);
}

// code, short name, telephone, address, tax id, tax rate, contact
void frm補填發票號碼::takeCustomer(const QStringList& customer)
{
    m_party.set(customer.value(0), customer.value(1), customer.value(5));
    m_party.rate = std::max(0.0, m_party.rate);   // a rate below 0 taxes nothing
    m_taxId->setText(customer.value(4).trimmed());
    LoadUninvoicedLines();
}

void frm補填發票號碼::LoadUninvoicedLines()
{
    SheetGrid* g = lineGrid();
    // The lines shown before go first: a failed read leaves none of another customer's under this one.
    model().reset();
    g->clearLines();
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        const db::Rows rows = ReadUninvoicedLines(c, m_party.code->text(), QString(), {});
        RecordArray records(std::size(kLineColumns) + 1, std::vector<QVariant>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            for (int j = 0; j < 15; ++j) records[size_t(j)][i] = rows[i].text(j).trimmed();
        if (!rows.empty()) g->loadLines(records);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依客戶代號取得批價資料錯誤"), e, this);
    }
    RecomputeTotals();
}

void frm補填發票號碼::RecomputeTotals()
{
    SheetGrid* g = lineGrid();
    double sums[3] = {};
    for (int r = 1; r <= g->lineCount(); ++r) {
        // As the billing totals its lines: only a return subtracts.
        const double sign = g->textRC(r, col("單別")).trimmed() == Utf8("銷退") ? -1 : 1;
        sums[0] += sign * db::jetVal(g->textRC(r, col("小計")));
        sums[1] += sign * db::jetVal(g->textRC(r, col("稅額")));
        sums[2] += sign * db::jetVal(g->textRC(r, col("稅後金額")));
    }
    m_net->setText(NumberToText(RoundTo(sums[0], 0)));
    m_tax->setText(NumberToText(RoundTo(sums[1], 0)));
    m_total->setText(NumberToText(RoundTo(sums[2], 0)));
}

void frm補填發票號碼::AddDefaults()
{
    m_party.rate = 0;
    for (QLineEdit* e : {m_month, m_taxId}) SetReadOnlyLook(*e);
    SetEditableLook(*m_party.code);
    m_party.button->setEnabled(true);
    for (QLineEdit* e : {m_net, m_tax, m_total}) e->setText(Utf8("0"));
    m_date->setText(TodayRocDate());
    setEnabled(true);
    m_date->setFocus(Qt::OtherFocusReason);
    m_date->selectAll();
}

void frm補填發票號碼::ShowDocument()
{
    DocumentForm::ShowDocument();
    // The lines coming in re-total the header; a document shows the totals it was saved with
    // (a tax or total typed over the lines' sums included).
    m_net->setText(NumberToText(db::jetVal(model().text(Utf8("合計")))));
    m_tax->setText(NumberToText(db::jetVal(model().text(Utf8("稅額")))));
    m_total->setText(NumberToText(db::jetVal(model().text(Utf8("總計")))));
    m_party.rate = 0;
    try {
        const db::Rows rows = db::conn().query(Utf8("SELECT 客戶簡稱, 發票稅率 FROM 客戶資料 WHERE 客戶代號 = ?"), {model().text(Utf8("客戶代號"))});
        if (!rows.empty()) {
            m_party.name->setText(rows.front().text(0).trimmed());
            m_party.rate = std::max(0.0, rows.front().number(1));
        }
    } catch (const std::exception&) {
        m_party.name->clear();
    }
}

int frm補填發票號碼::ShowRecord(const QString& key)
{
    m_party.button->setEnabled(false);
    int status = DocumentForm::ShowRecord(key);
    if (status == 0 && m_party.name->text().isEmpty()) {
        // Its customer has gone from the master: the document is not shown, as one not found.
        BeginShowRecord();
        model().reset();
        lineGrid()->clearLines();
        m_party.rate = 0;
        status = 9;
    }
    for (QLineEdit* e : {m_month, m_taxId}) SetReadOnlyLook(*e);
    if (status != 0) {
        // No document on the page: no totals either, not even the 0 of the emptied grid.
        for (QLineEdit* e : {m_net, m_tax, m_total}) {
            const QSignalBlocker quiet(e);
            e->clear();
        }
        return status;
    }
    m_date->setFocus(Qt::OtherFocusReason);
    m_date->selectAll();
    return 0;
}

bool frm補填發票號碼::CheckInput()
{
    ZeroPadControl(m_date, 7);
    if (m_party.name->text().isEmpty()) m_party.code->clear();
    if (currentMode() == RecordMode::Edit && m_number->text().trimmed().isEmpty()) {
        msg::error(Utf8("「單號」欄位不可為空白!"), msg::kError, this);
        m_number->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (m_party.name->text().trimmed().isEmpty()) {
        msg::error(Utf8("「客戶」欄位不可為空白!"), msg::kError, this);
        m_party.code->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!CheckDateBox(m_date, Utf8("「發票日期」日期輸入錯誤!"), this)) return false;
    const QString invoice = m_invoice->text();
    if (!invoice.trimmed().isEmpty() && invoice.size() != 10 && !msg::ask(Utf8("發票號碼不是10碼, 是否繼續?"), msg::kQuestion, this)) {
        m_invoice->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool frm補填發票號碼::FormKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget* focused = QApplication::focusWidget();
        // A stored document keeps its customer: its lines are invoiced, a lookup would load others.
        if (focused == m_party.code && currentMode() == RecordMode::Add) {
            chooseTypedCustomer();
        } else if (focused == m_net) {
            m_tax->setText(NumberToText(InvoiceLogTax(db::jetVal(m_net->text()), m_party.rate)));
            m_total->setText(NumberToText(db::jetVal(m_net->text()) + db::jetVal(m_tax->text())));
        } else if (focused == m_tax) {
            m_total->setText(NumberToText(db::jetVal(m_net->text()) + db::jetVal(m_tax->text())));
        }
    }
    // No print page keys and no moving by keys in this window.
    if (e->key() == Qt::Key_F4) return true;
    return DocumentForm::FormKeyDown(e);
}

// ---- query page ----------------------------------------------------------------------------------

void frm補填發票號碼::BuildQueryPageControls()
{
    m_queryBoxes = addQueryBoxes(1, 3, {.maxLength = 7, .dateBoxes = {2, 3}});
}

// Box 0 takes the option's text; the customer options add invoice dates from 90 days ago to today
// in boxes 2 and 3, the invoice date option runs from box 0 (60 days ago) to box 1 (today).
void frm補填發票號碼::ApplyQueryOption(int index)
{
    DocumentForm::ApplyQueryOption(index);
    m_queryBoxes->hideAll();
    auto show = [this](int i, const char* caption, const QString& text) { m_queryBoxes->show(i, Utf8(caption), text); };
    if (index == 1 || index == 2) {
        show(2, "起始日期:", RocDateDaysAgo90());
        show(3, "結束日期:", TodayRocDate());
    } else if (index == 3) {
        queryText()->setText(RocDateDaysAgo60());
        show(1, "結束日期:", TodayRocDate());
    }
    FocusQueryCondition(queryText());
}

void frm補填發票號碼::BuildQuerySql()
{
    // The end date is filled up with "z" to its length and shows so: an empty one has no bound.
    const QString end = m_queryBoxes->box(1)->text().trimmed().leftJustified(m_queryBoxes->box(1)->maxLength(), QLatin1Char('z'));
    m_queryBoxes->box(1)->setText(end);
    const QString text = queryText()->text().trimmed(), pattern = Utf8("%") + LikeEscaped(text) + Utf8("%");
    const QString from = m_queryBoxes->text(2), to = m_queryBoxes->text(3);
    const char* contained[] = {"h.單號", "h.客戶代號", "k.客戶簡稱", "", "h.發票號碼", "d.出庫單號", "d.銷貨單號"};
    const int option = queryOption();
    QString where;
    db::Params params;
    if (option == 3) {
        where = Utf8("h.發票日期 >= ? AND h.發票日期 <= ?");
        params = {text, end};
    } else if (option >= 0 && option <= 6) {
        // Nothing typed adds no condition: a document or line without the value is listed; the
        // options on the lines still need a line.
        QStringList tests;
        if (!text.isEmpty()) {
            tests << Utf8("%1 LIKE ? ESCAPE '!'").arg(Utf8(contained[option]));
            params = {pattern};
        } else if (option >= 5) {
            tests << Utf8("d.單號 IS NOT NULL");
        }
        if (option == 1 || option == 2) {
            tests << Utf8("h.發票日期 >= ? AND h.發票日期 <= ?");
            params.insert(params.end(), {from, to});
        }
        where = tests.isEmpty() ? Utf8("1 = 1") : tests.join(Utf8(" AND "));
    }
    setQuerySql(Utf8("SELECT h.單號, h.發票日期, k.客戶簡稱 AS 客戶, h.請款年月, h.發票號碼, d.出庫單號 AS 批價單號, d.銷貨單號, d.銷貨序 AS 序, "
                   "d.單別, d.紙品代號, d.稅額, d.合計 AS 稅後金額, h.單號 AS \"H單號\" FROM 補填發票資料 h "
                   "JOIN 客戶資料 k ON k.客戶代號 = h.客戶代號 LEFT JOIN 補填發票明細 d ON d.單號 = h.單號") +
                (where.isEmpty() ? QString() : Utf8(" WHERE ") + where + Utf8(" ORDER BY h.單號 DESC, d.序")));
    QueryParams = params;
    QueryColumnWidths = {1200, 1000, 1000, 0, 1300, 1200, 1100, 350, 800, 0, 1000, 1000, 0};
}

void frm補填發票號碼::RunQuery()
{
    DocumentForm::RunQuery();
    ResultGrid* list = queryGrid();
    list->setColAlignment(7, Qt::AlignHCenter);
    list->setHeadingAlignment(7, Qt::AlignHCenter);
    for (int c : {10, 11}) {
        list->setColAlignment(c, Qt::AlignRight);
        list->setHeadingAlignment(c, Qt::AlignRight);
    }
}

// ---- print page ----------------------------------------------------------------------------------

void frm補填發票號碼::BuildPrintPageControls()
{
    QWidget* page = printPage();
    auto* choice = new QGroupBox(Utf8("選擇報表"), page);
    auto* cl = new QHBoxLayout(choice);
    const char* reports[] = {"含金額", "不含金額"};
    QList<QWidget*> choices;
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(Utf8(reports[i]), choice);
        b->setObjectName(QStringLiteral("sopt選擇報表(%1)").arg(i));
        b->setChecked(i == 0);
        cl->addWidget(b);
        choices << b;
    }
    for (int i = 0; i < 2; ++i)
        connect(qobject_cast<QRadioButton*>(choices[i]), &QRadioButton::clicked, this, [choices, i] { ColourChosenOption(choices, i); });
    ColourChosenOption(choices, 0);
    auto* heading = new QGroupBox(Utf8("報表抬頭是否列印："), page);
    auto* hl = new QHBoxLayout(heading);
    const char* parts[] = {"公司名稱", "公司地址", "公司電話、傳真"};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(Utf8(parts[i]), heading);
        box->setObjectName(QStringLiteral("chk報表(%1)").arg(i));
        hl->addWidget(box);
    }
    auto* layout = qobject_cast<QVBoxLayout*>(page->layout());
    layout->insertWidget(0, heading);
    layout->insertWidget(0, choice);
}
