#include "sales/frm補填發票號碼.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "invoicing/InvoiceLog.h"
#include "sales/BackfillDocument.h"
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

QString B8(const char* s) { return QString::fromUtf8(s); }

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
    setObjectName(B8("frm補填發票號碼"));
    setWindowTitle(B8("補填發票號碼"));
    m_party.side = kCustomerSide;
    buildPage();
    const char* options[] = {"單       號", "客戶代號", "客戶簡稱", "發票日期", "發票號碼", "批價單號", "銷貨單號"};
    for (const char* o : options) addQueryOption(B8(o), "", 20);
    setKeysBrowse(false);
    resize(1000, 620);
    WidenToShowAllColumns(*this, *lineGrid());
}

int frm補填發票號碼::col(const char* heading) const { return lineGrid()->colOf(B8(heading)); }

void frm補填發票號碼::buildPage()
{
    QWidget* page = recordPage();
    auto* grid = new QGridLayout;
    m_number = backfillBox(page, B8("txt單號"), 10);
    m_date = backfillBox(page, B8("txt發票日期"), 7);
    InstallDateField(m_date, 7);
    m_month = backfillBox(page, B8("txt請款年月"), 5);
    m_taxId = backfillBox(page, B8("txt統一編號"), 8);
    m_invoice = backfillBox(page, B8("txt發票號碼"), 10);
    InstallUpperCase(m_invoice);
    m_net = backfillBox(page, B8("txt合計"), 12);
    m_tax = backfillBox(page, B8("txt稅額"), 12);
    m_total = backfillBox(page, B8("txt總計"), 12);
    for (QLineEdit* e : {m_net, m_tax, m_total}) {
        InstallKeyFilter(e, 1);
        e->setAlignment(Qt::AlignRight);
    }
    grid->addWidget(new QLabel(B8("單　　號:"), page), 0, 0);
    grid->addWidget(m_number, 0, 1);
    m_party.build(page, grid, 0, 2);
    grid->addWidget(new QLabel(B8("發票日期:"), page), 1, 0);
    grid->addWidget(m_date, 1, 1);
    grid->addWidget(new QLabel(B8("統一編號:"), page), 1, 2);
    grid->addWidget(m_taxId, 1, 3);
    grid->addWidget(new QLabel(B8("發票號碼:"), page), 2, 0);
    grid->addWidget(m_invoice, 2, 1);
    grid->addWidget(new QLabel(B8("請款年月:"), page), 2, 2);
    grid->addWidget(m_month, 2, 3);
    grid->setColumnStretch(4, 1);

    m_deleteLine = new QPushButton(B8("明細刪除"), page);
    m_deleteLine->setObjectName(B8("scmd刪除"));
    m_pick = new QPushButton(B8("輔助(F9)"), page);
    m_pick->setObjectName(B8("scmd輔助"));
    for (QPushButton* b : {m_deleteLine, m_pick}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_deleteLine);
    buttons->addWidget(m_pick);
    buttons->addStretch();
    const char* captions[] = {"稅前金額:", "總稅額:", "總金額:"};
    QLineEdit* totals[] = {m_net, m_tax, m_total};
    for (int i = 0; i < 3; ++i) {
        buttons->addWidget(new QLabel(B8(captions[i]), page));
        buttons->addWidget(totals[i]);
    }
    auto* outer = new QVBoxLayout(page);
    outer->addLayout(grid);
    outer->addWidget(lineGrid(), 1);
    outer->addLayout(buttons);

    setNumberBox(m_number);
    setKeyName(B8("單號"));
    setKeyChangeQuestion(B8("確定修改單號?"));
    setFixedFields({m_party.code});
    const struct {
        const char* column;
        QWidget* field;
    } fields[] = {{"發票日期", m_date}, {"請款年月", m_month}, {"客戶代號", m_party.code}, {"統一編號", m_taxId},
                  {"發票號碼", m_invoice}, {"合計", m_net}, {"稅額", m_tax}, {"總計", m_total}};
    for (const auto& f : fields) addHeaderField(B8(f.column), f.field);

    QList<QPair<QString, QString>> columns;
    for (const auto& c : kLineColumns) columns.append({B8(c[0]), B8(c[1])});
    setLineColumns(columns);
    setDeleteLineButton(m_deleteLine);
    SheetGrid* g = lineGrid();
    for (const char* h : {"銷貨單號", "序", "單別", "紙品代號", "紙品名稱", "基重", "長", "寬", "單位", "令數", "單價"}) g->setColLocked(col(h), true);
    for (const char* h : {"小計", "稅額", "稅後金額"}) {
        g->setColKeyFilter(col(h), 1);
        g->setColFormat(col(h), B8("0"));
    }
    const int widths[] = {1500, 1000, 400, 650, 1500, 2000, 700, 600, 600, 500, 700, 800, 900, 800, 1000, 1500};
    for (int c = 1; c <= 16; ++c) g->setColWidthTwips(c, widths[c - 1]);
    g->setColUpperCase(col("批價單號"), true);
    g->setLookupButton(m_pick, {B8("批價單號")});
    connect(g, &SheetGrid::sheetChanged, this, [this] { RecomputeTotals(); });
    connect(g, &SheetGrid::lineCountChanged, this, [this](int) { RecomputeTotals(); });
    connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F9 || lineGrid()->activeCol() != col("批價單號")) return;
        key = 0;
        pickLine(QString());
    });
    connect(g, &SheetGrid::sheetEndEdit, this, [this](int row, int c, QString& text, bool& cancel) {
        if (c != col("批價單號") || !lineGrid()->textRC(row, col("銷貨單號")).isEmpty()) return;
        cancel = true;   // the picker fills the line
        const QString typed = text.trimmed();
        QMetaObject::invokeMethod(this, [this, typed] { pickLine(typed); }, Qt::QueuedConnection);
    });
    connect(m_pick, &QPushButton::clicked, this, [this] { pickLine(QString()); });
    connect(m_party.button, &QPushButton::clicked, this, [this] {
        if (const auto chosen = RunLookup(B8("frm客戶輔助視窗_補填發票"), QString(), this)) takeCustomer(chosen->values);
    });
}

QStringList frm補填發票號碼::heldLines() const
{
    QStringList held;
    SheetGrid* g = lineGrid();
    for (int r = 1; r <= g->lineCount(); ++r)
        held << g->textRC(r, col("批價單號")).trimmed() + B8("|") + g->textRC(r, col("銷貨單號")).trimmed() + B8("|") +
                    g->textRC(r, col("序")).trimmed();
    return held;
}

void frm補填發票號碼::pickLine(const QString& filter)
{
    const auto chosen = RunLookup(B8("frm銷貨輔助視窗_補填發票"),
                                  {.key = filter, .exclude = heldLines(), .partyCode = m_party.code->text().trimmed()}, this);
    if (!chosen) return;
    SheetGrid* g = lineGrid();
    int row = g->activeRow();
    if (row < 1 || row > g->lineCount() + 1 || !g->textRC(row, col("銷貨單號")).isEmpty()) row = g->lineCount() + 1;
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
        msg::reportError(B8("依客戶代號取得客戶資料錯誤"), e, this);
    }
    if (found.isEmpty()) {
        const auto chosen = RunLookup(B8("frm客戶輔助視窗_補填發票"), typed, this);
        if (!chosen) return;
        found = chosen->values;
    }
    takeCustomer(found);
}

// code, short name, telephone, address, tax id, tax rate, contact
void frm補填發票號碼::takeCustomer(const QStringList& customer)
{
    m_party.set(customer.value(0), customer.value(1), customer.value(5));
    m_taxId->setText(customer.value(4).trimmed());
    LoadUninvoicedLines();
}

void frm補填發票號碼::LoadUninvoicedLines()
{
    SheetGrid* g = lineGrid();
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        const db::Rows rows = ReadUninvoicedLines(c, m_party.code->text(), QString(), {});
        model().reset();
        g->clearLines();
        RecordArray records(std::size(kLineColumns) + 1, std::vector<QVariant>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            for (int j = 0; j < 15; ++j) records[size_t(j)][i] = rows[i].text(j).trimmed();
        if (!rows.empty()) g->loadLines(records);
    } catch (const std::exception& e) {
        msg::reportError(B8("依客戶代號取得批價資料錯誤"), e, this);
    }
    RecomputeTotals();
}

void frm補填發票號碼::RecomputeTotals()
{
    SheetGrid* g = lineGrid();
    double sums[3] = {};
    for (int r = 1; r <= g->lineCount(); ++r) {
        const double sign = g->textRC(r, col("單別")).trimmed() == B8("銷貨") ? 1 : -1;
        sums[0] += sign * db::jetVal(g->textRC(r, col("小計")));
        sums[1] += sign * db::jetVal(g->textRC(r, col("稅額")));
        sums[2] += sign * db::jetVal(g->textRC(r, col("稅後金額")));
    }
    m_net->setText(NumberToText(std::round(sums[0])));
    m_tax->setText(NumberToText(std::round(sums[1])));
    m_total->setText(NumberToText(std::round(sums[2])));
}

void frm補填發票號碼::AddDefaults()
{
    m_party.rate = 0;
    for (QLineEdit* e : {m_month, m_taxId}) SetReadOnlyLook(*e);
    SetEditableLook(*m_party.code);
    m_party.button->setEnabled(true);
    for (QLineEdit* e : {m_net, m_tax, m_total}) e->setText(B8("0"));
    m_date->setText(TodayRocDate());
    setEnabled(true);
    m_date->setFocus(Qt::OtherFocusReason);
    m_date->selectAll();
}

void frm補填發票號碼::ShowDocument()
{
    DocumentForm::ShowDocument();
    m_party.rate = 0;
    try {
        const db::Rows rows = db::conn().query(B8("SELECT 客戶簡稱, 發票稅率 FROM 客戶資料 WHERE 客戶代號 = ?"), {model().text(B8("客戶代號"))});
        if (!rows.empty()) {
            m_party.name->setText(rows.front().text(0).trimmed());
            m_party.rate = rows.front().number(1);
        }
    } catch (const std::exception&) {
        m_party.name->clear();
    }
}

int frm補填發票號碼::ShowRecord(const QString& key)
{
    m_party.button->setEnabled(false);
    const int status = DocumentForm::ShowRecord(key);
    for (QLineEdit* e : {m_month, m_taxId}) SetReadOnlyLook(*e);
    if (status != 0) return status;
    if (m_party.name->text().isEmpty()) return 9;   // its customer has gone from the master
    m_date->setFocus(Qt::OtherFocusReason);
    m_date->selectAll();
    return 0;
}

bool frm補填發票號碼::CheckInput()
{
    ZeroPadControl(m_date, 7);
    if (m_party.name->text().isEmpty()) m_party.code->clear();
    if (currentMode() == kEdit && m_number->text().trimmed().isEmpty()) {
        msg::error(B8("「單號」欄位不可為空白!"), msg::kError, this);
        m_number->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (m_party.name->text().trimmed().isEmpty()) {
        msg::error(B8("「客戶」欄位不可為空白!"), msg::kError, this);
        m_party.code->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!CheckDateBox(m_date, B8("「發票日期」日期輸入錯誤!"), this)) return false;
    const QString invoice = m_invoice->text();
    if (!invoice.trimmed().isEmpty() && invoice.size() != 10 && !msg::ask(B8("發票號碼不是10碼, 是否繼續?"), msg::kQuestion, this)) {
        m_invoice->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool frm補填發票號碼::FormKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == m_party.code && currentMode() == kAdd) {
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

void frm補填發票號碼::BuildQuerySql()
{
    const char* columns[] = {"h.單號", "h.客戶代號", "k.客戶簡稱", "h.發票日期", "h.發票號碼", "d.出庫單號", "d.銷貨單號"};
    const int option = std::clamp(queryOption(), 0, 6);
    setQuerySql(B8("SELECT h.單號, h.發票日期, k.客戶簡稱 AS 客戶, h.請款年月, h.發票號碼, d.出庫單號 AS 批價單號, d.銷貨單號, d.銷貨序 AS 序, "
                   "d.單別, d.紙品代號, d.稅額, d.合計 AS 稅後金額, h.單號 AS \"H單號\" FROM 補填發票資料 h "
                   "LEFT JOIN 客戶資料 k ON k.客戶代號 = h.客戶代號 LEFT JOIN 補填發票明細 d ON d.單號 = h.單號 "
                   "WHERE upper(COALESCE(%1, '')) LIKE upper(?) ESCAPE '!' ORDER BY h.單號 DESC, d.序")
                    .arg(B8(columns[option])));
    QueryParams = {B8("%") + LikeEscaped(queryText()->text().trimmed()) + B8("%")};
    QueryColumnWidths = {1100, 900, 1200, 0, 1100, 1100, 1000, 400, 500, 0, 900, 1000, 0};
}
