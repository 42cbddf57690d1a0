#include "purchasing/IntakeForm.h"
#include "admin/Permissions.h"
#include "common/EditableCombo.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/NamedFields.h"
#include "common/NamedForms.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "master/PaperUnits.h"
#include "master/Phrases.h"
#include "pricing/frm銷貨出庫作業_紙品牌價.h"
#include "purchasing/IntakeDocument.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString ik(const char* s) { return QString::fromUtf8(s); }

QLineEdit* intakeBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

QLineEdit* totalBox(QWidget* parent, const char* name)
{
    QLineEdit* box = intakeBox(parent, QString::fromUtf8(name), 14);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// Heading and stored column of each grid column, in order.
const QList<QPair<QString, QString>>& intakeColumns()
{
    static const QList<QPair<QString, QString>> columns = [] {
        const char* const pairs[][2] = {
            {"採購單號", "進貨單號"}, {"序", "進貨序"}, {"單別", "單別"}, {"紙品代號", "紙品代號"}, {"紙品名稱", "紙品名稱"},
            {"基重", "基重"}, {"長", "長"}, {"寬", "寬"}, {"令重", "令重"}, {"單位", "規格單位"}, {"令", "令"}, {"張 . .", "張"},
            {"令數", "令數"}, {"磅價", "磅價"}, {"折扣前單價", "折扣前單價"}, {"折扣", "折扣"}, {"單價", "單價"}, {"單位", "單位"},
            {"計價單位", "計價單位"}, {"▼", "選"}, {"小計", "小計"}, {"稅額", "稅額"}, {"稅後金額", "合計"}, {"發票號碼", "發票號碼"},
            {"確認", "確認"}, {"已付金額", "已付金額"}, {"紙品代號1", "紙品代號1"}, {"紙品名稱1", "紙品名稱1"}, {"基重1", "基重1"},
            {"長1", "長1"}, {"寬1", "寬1"}, {"單位1", "單位1"}, {"令數1", "令數1"}, {"說明1", "說明1"}, {"序 ", ""}, {"入庫單號", ""},
            {"議價", "議價"}, {"議價說明", "議價說明"}};
        QList<QPair<QString, QString>> out;
        for (const auto& p : pairs) out.append({QString::fromUtf8(p[0]), QString::fromUtf8(p[1])});
        return out;
    }();
    return columns;
}

} // namespace

IntakeForm::IntakeForm(bool wide) : DocumentForm(IntakeDocument()), m_wide(wide)
{
    setObjectName(wide ? ik("frm進料入庫作業1") : ik("frm進料入庫作業"));
    setWindowTitle(ik("採購批價作業"));
    buildRecordPage();
    buildQueryModes();
    resize(wide ? 1016 : 960, wide ? 700 : 560);
}

void IntakeForm::buildRecordPage()
{
    QWidget* page = recordPage();
    m_number = intakeBox(page, ik("txt入庫單號"), 10);
    m_date = intakeBox(page, ik("txt入庫日期"), 7);
    m_vendor = intakeBox(page, ik("txt廠商代號"), 10);
    m_month = intakeBox(page, ik("txt付款年月"), 5);
    m_rate = intakeBox(page, ik("txt發票稅率"), 5);
    m_remark = intakeBox(page, ik("txt備註"), 80);
    InstallByteLimit(*m_remark, 80);
    InstallUpperCase(m_number);
    InstallUpperCase(m_vendor);
    InstallDateField(m_month, 5);
    m_vendorName = new QLabel(page);
    m_vendorName->setObjectName(ik("lbl廠商簡稱"));
    m_vendorName->setMinimumWidth(120);
    m_vendorButton = new QPushButton(ik("..."), page);
    m_vendorButton->setObjectName(ik("scmd廠商代號"));
    m_vendorButton->setAutoDefault(false);
    m_warehouse = new QComboBox(page);
    m_warehouse->setObjectName(ik("cbo倉別"));
    MakeComboEditable(m_warehouse);
    m_kind = new QComboBox(page);
    m_kind->setObjectName(ik("cbo單別"));
    m_kind->addItems({QString(), ik("進貨"), ik("退貨")});
    m_approved = new QCheckBox(ik("審核"), page);
    m_approved->setObjectName(ik("chk審核"));
    m_subtotal = totalBox(page, "txt總計");
    m_tax = totalBox(page, "txt稅額");
    m_total = totalBox(page, "txt稅後金額");
    m_paid = totalBox(page, "txt已付金額");
    m_accountButton = new QPushButton(ik("會計科目"), page);
    m_accountButton->setObjectName(ik("cmd會計科目"));
    m_accountButton->setAutoDefault(false);
    m_notReceived = new QPushButton(ik("未入庫查詢"), page);
    m_notReceived->setObjectName(ik("scmd未入庫查詢"));
    m_notReceived->setAutoDefault(false);
    m_notReceived->setEnabled(false);
    m_delete = new QPushButton(ik("明細刪除"), page);
    m_delete->setObjectName(ik("scmd刪除"));
    m_delete->setAutoDefault(false);

    auto* fields = new QGridLayout;
    // Boxes as wide as what they hold.
    m_number->setMaximumWidth(110);
    m_date->setMaximumWidth(80);
    m_vendor->setMaximumWidth(110);
    m_month->setMaximumWidth(60);
    m_rate->setMaximumWidth(50);
    auto label = [&](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), page);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto* vendorRow = new QHBoxLayout;
    vendorRow->addWidget(m_vendor);
    vendorRow->addWidget(m_vendorButton);
    vendorRow->addWidget(m_vendorName, 1);
    vendorRow->addWidget(m_notReceived);
    fields->addWidget(label("入庫單號:"), 0, 0);
    fields->addWidget(m_number, 0, 1);
    fields->addWidget(label("入庫日期:"), 0, 2);
    fields->addWidget(m_date, 0, 3);
    fields->addWidget(label("單別:"), 0, 4);
    fields->addWidget(m_kind, 0, 5);
    fields->addWidget(label("廠商代號:"), 1, 0);
    fields->addLayout(vendorRow, 1, 1, 1, 3);
    fields->addWidget(label("倉別:"), 1, 4);
    fields->addWidget(m_warehouse, 1, 5);
    fields->addWidget(label("付款年月:"), 2, 0);
    fields->addWidget(m_month, 2, 1);
    fields->addWidget(label("發票稅率:"), 2, 2);
    fields->addWidget(m_rate, 2, 3);
    fields->addWidget(m_approved, 2, 5);
    fields->addWidget(label("備註:"), 3, 0);
    fields->addWidget(m_remark, 3, 1, 1, 5);
    // The voucher accounts are kept out of sight; the dialog shows and changes them.
    for (int i = 0; i < 2; ++i) {
        m_accounts[i] = intakeBox(page, ik("txt會計科目(%1)").arg(i), 10);
        m_accountNames[i] = new QLabel(page);
        m_accountNames[i]->setObjectName(ik("lbl科目名稱(%1)").arg(i));
        m_accounts[i]->setVisible(false);
        m_accountNames[i]->setVisible(false);
        QObject::connect(m_accounts[i], &QLineEdit::textEdited, this, [this, i] { m_accountNames[i]->clear(); });
    }
    auto* totals = new QHBoxLayout;
    totals->addWidget(m_delete);
    totals->addWidget(m_accountButton);
    totals->addStretch(1);
    for (auto [caption, box] : {std::pair{"總計:", m_subtotal}, {"稅額:", m_tax}, {"稅後金額:", m_total}, {"已付金額:", m_paid}}) {
        totals->addWidget(label(caption));
        totals->addWidget(box);
    }
    auto* layout = new QVBoxLayout(page);
    buildToolbar2(layout);
    layout->addLayout(fields);
    layout->addWidget(lineGrid(), 1);
    layout->addLayout(totals);

    setNumberBox(m_number);
    setDateBox(m_date);
    addHeaderField(ik("入庫日期"), m_date);
    addHeaderField(ik("單別"), m_kind);
    addHeaderField(ik("廠商代號"), m_vendor);
    addHeaderField(ik("倉別"), m_warehouse);
    addHeaderField(ik("付款年月"), m_month);
    addHeaderField(ik("備註"), m_remark);
    addHeaderField(ik("借方會計科目"), m_accounts[0]);
    addHeaderField(ik("貸方會計科目"), m_accounts[1]);
    setLastHeaderField(m_remark);
    setDeleteLineButton(m_delete);

    setLineColumns(intakeColumns());
    SheetGrid* g = lineGrid();
    // Widths in digits; the wide layout also shows the list price and its discount.
    const double widths[] = {10, 3, 5, 9, 7, 4, 4, 4, 4, 4, 4, 4, 5, 5, 6, 4, 6, 3, 4, 2, 6, 5, 6, 7, 2, 6};
    for (int c = kPurchase; c <= kPaid; ++c) g->setColWidthChars(c, widths[c - 1]);
    QList<int> hidden{kConfirmed, kItem, kItemName, kItemBasis, kItemLength, kItemWidth, kItemUnit, kItemCount, kItemRemark,
                      kOwnLine, kOwnNumber};
    hidden << kBasis << kLength << kWidth << kReamWeight << kSizeUnit << kNegotiated << kNegotiatedNote;
    if (!m_wide) hidden << kListPrice << kDiscount;
    for (int c : hidden) g->setColHidden(c, true);
    for (int c : {int(kPurchase), int(kPurchaseLine), int(kKind), int(kName), int(kReamWeight), int(kSizeUnit), int(kCount),
                  int(kUnit), int(kPricingUnit), int(kTotal), int(kConfirmed), int(kPaid)})
        g->setColLocked(c, true);
    g->setColMaxBytes(kInvoice, 10);
    // Headings a point smaller than the cells, so that they fit their columns.
    QFont heading = g->horizontalHeader()->font();
    if (heading.pointSizeF() > 1) heading.setPointSizeF(heading.pointSizeF() - 1);
    else if (heading.pixelSize() > 1) heading.setPixelSize(heading.pixelSize() - 1);
    g->horizontalHeader()->setFont(heading);
    g->setColAlignment(kPick, Qt::AlignCenter);
    g->setColUpperCase(kCode, true);
    QObject::connect(g, &SheetGrid::sheetEndEdit, this,
                     [this](int row, int col, QString& text, bool& cancel) { endCellEdit(row, col, text, cancel); });
    QObject::connect(g, &SheetGrid::lineCountChanged, this, [this](int) { retotal(); });
    QObject::connect(g, &SheetGrid::sheetClick, this, [this](int row, int col) {
        if (col == kPick) pickListPrice(row);
    });
    QObject::connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F9 || lineGrid()->activeCol() != kPurchase) return;
        key = 0;
        pickPurchaseLine();
    });
    QObject::connect(m_vendor, &QLineEdit::textEdited, this, [this] { m_vendorName->clear(); });
    QObject::connect(m_vendorButton, &QPushButton::clicked, this, [this] {
        if (const auto chosen = RunLookup(ik("frm未入庫查詢"), QString(), this))
            setVendor(chosen->code(), chosen->name(), chosen->text(2), chosen->text(4));
    });
    QObject::connect(m_accountButton, &QPushButton::clicked, this, [this] { openAccounts(); });
    QObject::connect(m_notReceived, &QPushButton::clicked, this, [this] {
        const auto chosen = RunLookup(ik("frm未入庫查詢"), QString(), this);
        if (!chosen || chosen->code().trimmed().isEmpty()) return;
        m_vendor->setText(chosen->code().trimmed());
        m_vendorName->setText(chosen->name().trimmed());
        m_rate->setText(chosen->text(4).trimmed());
        m_month->setText(TodayRocDate().left(5));
    });
}

void IntakeForm::buildToolbar2(QBoxLayout* page)
{
    auto* bar = new QToolBar(recordPage());
    bar->setObjectName(ik("Toolbar2"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [this, bar](const char* key, const char* tip, std::function<void()> action) {
        QAction* a = bar->addAction(ik(key));
        a->setObjectName(ik(key));
        if (tip) a->setToolTip(ik(tip));
        if (QWidget* w = bar->widgetForAction(a)) w->setObjectName(ik(key));
        QObject::connect(a, &QAction::triggered, this, [this, bar, action] {
            bar->setEnabled(false);
            QPointer<QToolBar> alive(bar);
            try {
                action();
            } catch (const std::exception& e) {
                msg::reportError(ik("錯誤"), e, this);
            }
            if (alive) bar->setEnabled(true);
        });
    };
    add("廠商", "廠商管理系統", [this] {
        if (FeatureCheckOrRefuse(PermissionModule::基本, 2, this)) ShowNamedForm(ik("frm廠商管理系統"), this);
    });
    add("整批調整", nullptr, [this] { ShowNamedFormModal(ik("frm整批調整"), this); });
    add("紙品", nullptr, [this] {
        if (!FeatureCheckOrRefuse(PermissionModule::紙品, 1, this)) return;
        const int row = lineGrid()->activeRow();
        ShowNamedForm(ik("frm紙品基本資料"), this, OpenRequest{row >= 1 ? lineGrid()->textRC(row, kCode).trimmed() : QString()});
    });
    add("會計科目", nullptr, [this] { openAccounts(); });
    page->addWidget(bar);
}

void IntakeForm::buildQueryChecks()
{
    auto* row = new QHBoxLayout;
    const char* const filterCaptions[] = {"廠商:", "年月:"};
    for (int i = 0; i < 2; ++i) {
        m_queryFilters[i] = intakeBox(queryPage(), ik("txt查詢(%1)").arg(i), i == 0 ? 20 : 5);
        InstallSelectAllOnFocus(m_queryFilters[i]);
        row->addWidget(new QLabel(ik(filterCaptions[i]), queryPage()));
        row->addWidget(m_queryFilters[i]);
        // A filter typed reruns the list at once.
        QObject::connect(m_queryFilters[i], &QLineEdit::textEdited, this, [this] { RunQuery(); });
        if (i == 0) {
            auto* lookup = new QPushButton(ik("..."), queryPage());
            lookup->setObjectName(ik("scmd廠商查詢"));
            lookup->setAutoDefault(false);
            row->addWidget(lookup);
            QObject::connect(lookup, &QPushButton::clicked, this, [this] {
                if (const auto r = RunLookup(ik("frm廠商輔助視窗"), LookupRequest{m_queryFilters[0]->text().trimmed()}, this)) {
                    m_queryFilters[0]->setText(r->code());
                    RunQuery();
                }
            });
        }
    }
    m_queryFilters[1]->setMaximumWidth(60);
    InstallKeyFilter(m_queryFilters[1], 1);
    const char* const captions[] = {"未審核", "議價", "未填發票", "未請款"};
    const char* const names[] = {"chk未審核", "chk議價查詢", "chk未填發票", "chk未請款"};
    for (int i = 0; i < 4; ++i) {
        m_queryChecks[i] = new QCheckBox(ik(captions[i]), queryPage());
        m_queryChecks[i]->setObjectName(ik(names[i]));
        row->addWidget(m_queryChecks[i]);
        QObject::connect(m_queryChecks[i], &QCheckBox::clicked, this, [this] {
            RunQuery();
            queryGrid()->setFocus(Qt::OtherFocusReason);
        });
    }
    row->addStretch(1);
    if (auto* l = qobject_cast<QVBoxLayout*>(queryPage()->layout())) l->insertLayout(0, row);
}

void IntakeForm::AddDefaults()
{
    DocumentForm::AddDefaults();
    m_notReceived->setEnabled(true);
    m_rate->clear();
    m_paid->clear();
    m_vendorName->clear();
    m_approved->setChecked(false);
    try {
        const QStringList accounts = LastIntakeAccounts(db::conn());
        for (int i = 0; i < 2; ++i) {
            m_accounts[i]->setText(accounts.value(2 * i));
            m_accountNames[i]->setText(accounts.value(2 * i + 1));
        }
        if (m_warehouse->count() == 0)
            for (const QString& w : PhraseTexts(db::conn(), ik("03-倉別"))) m_warehouse->addItem(w);
    } catch (const std::exception& e) {
        msg::reportError(ik("取得前次會計科目錯誤"), e, this);
    }
    retotal();
    m_vendor->setFocus(Qt::OtherFocusReason);
}

int IntakeForm::ShowRecord(const QString& key)
{
    const int status = DocumentForm::ShowRecord(key);
    if (status == 0) lockPaidLines();
    return status;
}

void IntakeForm::ShowDocument()
{
    // A kind the list lacks (a deposit priced automatically) is shown as stored, so a save keeps it.
    if (const QString kind = model().text(ik("單別")); m_kind->findText(kind) < 0) m_kind->addItem(kind);
    DocumentForm::ShowDocument();
    m_notReceived->setEnabled(false);
    const DocumentModel& d = model();
    m_vendorName->setText(d.text(ik("廠商簡稱")));
    for (int i = 0; i < 2; ++i)
        m_accountNames[i]->setText(d.text(i == 0 ? ik("借方科目名稱") : ik("貸方科目名稱")));
    m_approved->setChecked(d.amount(ik("審核")) != 0);
    try {
        const db::Rows rate = db::conn().query(ik("SELECT 發票稅率 FROM 廠商資料 WHERE 廠商代號 = ?"), {d.text(ik("廠商代號"))});
        m_rate->setText(rate.empty() ? QString() : NumberToText(rate.front().number(0)));
    } catch (const std::exception& e) {
        msg::reportError(ik("依廠商代號取得廠商資料錯誤!"), e, this);
    }
    retotal();
}

void IntakeForm::ReadDocument()
{
    DocumentForm::ReadDocument();
    DocumentModel& d = model();
    d.header[ik("廠商簡稱")] = m_vendorName->text().trimmed();
    d.header[ik("借方科目名稱")] = m_accountNames[0]->text().trimmed();
    d.header[ik("貸方科目名稱")] = m_accountNames[1]->text().trimmed();
    d.header[ik("審核")] = m_approved->isChecked() ? 1 : 0;
}

bool IntakeForm::FormKeyDown(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && QApplication::focusWidget() == m_vendor) {
        enterVendor();
        return true;
    }
    return DocumentForm::FormKeyDown(e);
}

void IntakeForm::enterVendor()
{
    const QString typed = m_vendor->text().trimmed();
    db::Rows found;
    try {
        BusyPointer busy;
        found = FindOpenVendors(db::conn(), typed);
    } catch (const std::exception& e) {
        msg::reportError(ik("依廠商代號取得廠商資料錯誤!"), e, this);
        return;
    }
    if (found.size() == 1) {
        const db::Row& r = found.front();
        setVendor(r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed(), NumberToText(r.number(4)));
        return;
    }
    const auto chosen = RunLookup(ik("frm未入庫查詢"), typed, this);
    if (!chosen) {
        setVendor({}, {}, {}, {});
        return;
    }
    setVendor(chosen->code(), chosen->name(), chosen->text(2), chosen->text(4));
}

void IntakeForm::setVendor(const QString& code, const QString& name, const QString& month, const QString& rate)
{
    m_vendor->setText(code);
    m_vendorName->setText(name);
    m_month->setText(month);
    m_rate->setText(rate);
    if (!code.isEmpty()) BulkAddOpenLines();
    lineGrid()->setFocus(Qt::OtherFocusReason);
}

void IntakeForm::BulkAddOpenLines()
{
    const int added = appendOpenLines({});
    if (added >= 0) msg::info(ik("整批新增 %1 筆明細資料!").arg(added), msg::kInfo, this);
}

int IntakeForm::appendOpenLines(const QString& onlyLine)
{
    SheetGrid* g = lineGrid();
    QStringList taken;
    for (int row = 1; row <= g->lineCount(); ++row)
        taken << g->textRC(row, kPurchase).trimmed() + g->textRC(row, kPurchaseLine).trimmed();
    std::vector<DocumentValues> lines;
    try {
        BusyPointer busy;
        lines = OpenPurchaseLinesForIntake(db::conn(), m_vendor->text(), m_kind->currentText(), db::jetVal(m_rate->text()), taken);
    } catch (const std::exception& e) {
        msg::reportError(ik("整批新增錯誤"), e, this);
        return -1;
    }
    int added = 0;
    for (const DocumentValues& l : lines) {
        if (!onlyLine.isEmpty() && l.value(ik("進貨單號")).toString() + NumberToText(l.value(ik("進貨序")).toDouble()) != onlyLine) continue;
        const int row = g->lineCount() + 1;
        g->setLineCount(row);
        writeLine(row, l);
        lineNumberAt(row);
        ++added;
    }
    retotal();
    return added;
}

void IntakeForm::writeLine(int row, const DocumentValues& line)
{
    SheetGrid* g = lineGrid();
    const QList<QPair<QString, QString>>& columns = intakeColumns();
    for (int c = 0; c < columns.size(); ++c)
        if (!columns[c].second.isEmpty() && line.contains(columns[c].second)) {
            const QVariant v = line.value(columns[c].second);
            g->setTextRC(row, c + 1, v.typeId() == QMetaType::QString ? v.toString() : NumberToText(v.toDouble()));
        }
    g->setTextRC(row, kConfirmed, ik("Y"));
    if (g->textRC(row, kPaid).isEmpty()) g->setTextRC(row, kPaid, ik("0"));
    g->setTextRC(row, kPick, ik("▼"));
}

// F9 in a purchase-number cell: one open purchase line of the vendor, added after the last line.
void IntakeForm::pickPurchaseLine()
{
    SheetGrid* g = lineGrid();
    QStringList taken;
    for (int row = 1; row <= g->lineCount(); ++row)
        taken << g->textRC(row, kPurchase).trimmed() + g->textRC(row, kPurchaseLine).trimmed();
    const auto chosen = RunLookup(ik("frm進貨輔助視窗_進料"),
                                  {.key = g->activeText().trimmed(), .exclude = taken, .partyCode = m_vendor->text().trimmed(),
                                   .kind = m_kind->currentText().trimmed()},
                                  this);
    if (!chosen) return;
    appendOpenLines(chosen->text(2) + NumberToText(db::jetVal(chosen->text(3))));
}

void IntakeForm::endCellEdit(int row, int col, QString& text, bool& cancel)
{
    SheetGrid* g = lineGrid();
    if (g->numberRC(row, kPaid) != 0) {
        cancel = true;
        return;
    }
    if (col == kCode) {
        cancel = !enterProduct(row, text);
        return;
    }
    const auto value = [&](int c) { return c == col ? db::jetVal(text) : g->numberRC(row, c); };
    if (col == kReams || col == kSheets) {
        const double count = RoundTo(value(kReams) + value(kSheets) / 500.0, 3);
        g->setTextRC(row, kCount, NumberToText(g->textRC(row, kUnit).trimmed() == ik("令") ? count : value(kSheets)));
        g->setTextRC(row, kItemCount, g->textRC(row, kCount));
    } else if (col == kPoundPrice) {
        text = NumberToText(RoundTo(db::jetVal(text), 3));
        g->setTextRC(row, kUnitPrice, NumberToText(RoundTo(value(kReamWeight) * db::jetVal(text), 2)));
    } else if (col == kUnitPrice) {
        text = NumberToText(RoundTo(db::jetVal(text), 2));
    } else if (col != kSubtotal && col != kTax) {
        return;
    }
    const double q = db::jetVal(g->textRC(row, kCount));
    const double subtotal = col == kSubtotal ? RoundTo(db::jetVal(text), 0) : col == kTax ? g->numberRC(row, kSubtotal)
                                                                                           : RoundTo(q * value(kUnitPrice), 0);
    const double tax = col == kTax ? RoundTo(db::jetVal(text), 0) : RoundTo(db::jetVal(m_rate->text()) / 100 * subtotal, 0);
    if (col != kSubtotal) g->setTextRC(row, kSubtotal, NumberToText(subtotal));
    if (col != kTax) g->setTextRC(row, kTax, NumberToText(tax));
    g->setTextRC(row, kTotal, NumberToText(subtotal + tax));
    QMetaObject::invokeMethod(this, [this] { retotal(); }, Qt::QueuedConnection);
}

void IntakeForm::pickListPrice(int row)
{
    SheetGrid* g = lineGrid();
    const QString unit = g->textRC(row, kPricingUnit).trimmed();
    if (row < 1 || row > g->lineCount() || g->numberRC(row, kPaid) != 0 || (unit != ik("令") && unit != ik("張"))) return;
    std::unique_ptr<QWidget> made(createForm(ik("frm進料入庫作業_紙品牌價"), {.arg = unit}));
    auto* dialog = dynamic_cast<frm銷貨出庫作業_紙品牌價*>(made.get());
    if (!dialog) return;
    dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
    dialog->setPrice({g->numberRC(row, kListPrice), g->numberRC(row, kDiscount), g->numberRC(row, kUnitPrice)});
    dialog->exec();
    if (!dialog->answer()) return;
    const DiscountedPrice p = *dialog->answer();
    g->setTextRC(row, kListPrice, NumberToText(p.listPrice));
    g->setTextRC(row, kDiscount, NumberToText(p.discount));
    g->setTextRC(row, kUnitPrice, NumberToText(p.netPrice));
    const double subtotal = RoundTo(db::jetVal(g->textRC(row, kCount)) * p.netPrice, 0);
    g->setTextRC(row, kSubtotal, NumberToText(subtotal));
    g->setTextRC(row, kTax, NumberToText(RoundTo(db::jetVal(m_rate->text()) / 100 * subtotal, 0)));
    g->setTextRC(row, kTotal, NumberToText(subtotal + g->numberRC(row, kTax)));
    retotal();
}

bool IntakeForm::enterProduct(int row, QString& text)
{
    SheetGrid* g = lineGrid();
    // A line of a purchase keeps the purchase's product.
    if (!g->textRC(row, kPurchase).trimmed().isEmpty()) return false;
    std::optional<DocumentValues> line;
    try {
        BusyPointer busy;
        line = ProductLineForIntake(db::conn(), m_vendor->text(), text);
    } catch (const std::exception& e) {
        msg::reportError(ik("依紙品代號取得紙品資料錯誤"), e, this);
        return false;
    }
    if (!line) {
        const auto chosen = RunLookup(ik("frm紙品輔助視窗_進料入庫"), text.trimmed(), this);
        if (!chosen) return false;
        try {
            line = ProductLineForIntake(db::conn(), m_vendor->text(), chosen->code());
        } catch (const std::exception& e) {
            msg::reportError(ik("依紙品代號取得紙品資料錯誤"), e, this);
        }
        if (!line) return false;
    }
    text = line->value(ik("紙品代號")).toString();
    if (g->textRC(row, kPurchaseLine).trimmed().isEmpty()) {
        int highest = 0;
        for (int r = 1; r <= g->lineCount(); ++r) highest = std::max(highest, int(g->numberRC(r, kPurchaseLine)));
        g->setTextRC(row, kPurchaseLine, QString::number(highest + 1));
    }
    if (!g->textRC(row, kKind).trimmed().isEmpty()) line->remove(ik("單別"));
    line->remove(ik("紙品代號"));   // the cell takes the code through `text`
    writeLine(row, *line);
    const double subtotal = RoundTo(db::jetVal(g->textRC(row, kCount)) * g->numberRC(row, kUnitPrice), 0);
    const double tax = RoundTo(db::jetVal(m_rate->text()) / 100 * subtotal, 0);
    g->setTextRC(row, kSubtotal, NumberToText(subtotal));
    g->setTextRC(row, kTax, NumberToText(tax));
    g->setTextRC(row, kTotal, NumberToText(subtotal + tax));
    QMetaObject::invokeMethod(this, [this] { retotal(); }, Qt::QueuedConnection);
    return true;
}

void IntakeForm::retotal()
{
    SheetGrid* g = lineGrid();
    double subtotal = 0, tax = 0, total = 0, paid = 0;
    for (int row = 1; row <= g->lineCount(); ++row) {
        const double sign = g->textRC(row, kKind).trimmed() == ik("退貨") ? -1 : 1;
        subtotal += sign * g->numberRC(row, kSubtotal);
        tax += sign * g->numberRC(row, kTax);
        total += sign * g->numberRC(row, kTotal);
        paid += g->numberRC(row, kPaid);
    }
    m_subtotal->setText(NumberToText(subtotal));
    m_tax->setText(NumberToText(tax));
    m_total->setText(NumberToText(total));
    m_paid->setText(NumberToText(paid));
}

void IntakeForm::lockPaidLines()
{
    SheetGrid* g = lineGrid();
    for (int row = 1; row <= g->lineCount(); ++row)
        if (g->numberRC(row, kPaid) != 0)
            for (int c = kPurchase; c <= kNegotiatedNote; ++c) g->setCellLocked(row, c, true);
}

void IntakeForm::openAccounts()
{
    NamedFields host(this);
    ShowNamedFormModal(ik("frm會計科目"), this, {.key = m_number->text().trimmed(), .mode = ik("進料"), .host = &host});
}

void IntakeForm::buildQueryDates()
{
    auto* row = new QHBoxLayout;
    const char* captions[] = {"紙品:", "起始日期:", "結束日期:"};
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(captions[i]), queryFrame());
        m_queryBoxes[i] = new QLineEdit(queryFrame());
        m_queryBoxes[i]->setObjectName(ik("txt查詢內容(%1)").arg(i + 1));
        m_queryBoxes[i]->setMaxLength(i == 0 ? 20 : 7);
        if (i > 0) InstallDateField(m_queryBoxes[i], 7);
        row->addWidget(caption);
        row->addWidget(m_queryBoxes[i]);
    }
    m_queryBoxes[1]->setText(RocDateDaysAgo60().left(5) + ik("01"));
    m_queryBoxes[2]->setText(MonthEndRocDate());
    static_cast<QVBoxLayout*>(queryFrame()->layout())->insertLayout(3, row);
}

void IntakeForm::BuildQueryPageControls()
{
    setQueryFrameName(ik("span查詢條件"));
    addQueryOption(ik("入庫單號"), "", 10);
    addQueryOption(ik("採購單號"), "", 10);
    addQueryOption(ik("廠　　商"), "", 15);
    addQueryOption(ik("紙品代號"), "", 19);
    addQueryOption(ik("紙品名稱"), "", 16);
    addQueryOption(ik("發票號碼"), "", 10);
    buildQueryDates();
    buildQueryChecks();
}

void IntakeForm::buildQueryModes()
{
    const QueryModeKeys keys = addQueryModeKeys(ik("查詢1 (依廠商排序)"), ik("查詢2 (依採購單號排序)"), ik("查當日採購批價資料"));
    m_search = keys.search;
    m_search1 = keys.search1;
    m_today = keys.today;
    QObject::connect(m_search1, &QAction::triggered, this, [this] { EnterQueryModeAs(ik("查詢1")); });
    QObject::connect(m_today, &QAction::triggered, this, [this] { EnterQueryModeAs(ik("查當日")); });
}

void IntakeForm::EnterQueryMode() { EnterQueryModeAs(ik("查詢")); }

void IntakeForm::EnterQueryModeAs(const QString& mode)
{
    buildPages();
    m_queryFilters[1]->setText(TodayRocDate().left(5));
    const bool today = mode == ik("查當日");
    m_queryBoxes[1]->setText(today ? TodayRocDate() : RocDateDaysAgo30().left(5) + ik("01"));
    m_queryBoxes[2]->setText(today ? TodayRocDate() : MonthEndRocDate());
    // The list runs as the page opens: the mode decides its order.
    m_queryMode = mode;
    DocumentForm::EnterQueryMode();
    setCurrentMode(mode);
    if (m_search) m_search->setChecked(mode == ik("查詢"));
    m_search1->setChecked(mode == ik("查詢1"));
    m_today->setChecked(today);
}

void IntakeForm::BuildQuerySql()
{
    const IntakeListFilters filters{m_queryChecks[0]->isChecked(), m_queryChecks[1]->isChecked(), m_queryChecks[2]->isChecked(),
                                    m_queryChecks[3]->isChecked(), m_queryFilters[0]->text(), m_queryFilters[1]->text(),
                                    m_queryMode != ik("查詢1") && m_queryMode != ik("查當日")};
    const IntakeQuery q = IntakeListingQuery(queryOption(), queryCondition(), m_queryBoxes[0]->text(), m_queryBoxes[1]->text(),
                                             m_queryBoxes[2]->text(), filters);
    setQuerySql(q.sql);
    QueryParams = q.params;
    QueryColumnWidths = {0, 1000, 300, 900, 650, 1800, 1500, 700, 600, 600, 600, 450, 500, 500, 0, 700, 800, 300, 1100, 1350, 800, 500, 1000, 0};
}

void IntakeForm::RunQuery()
{
    DocumentForm::RunQuery();
    for (int c : {2, 7, 8, 11, 17, 21}) queryGrid()->setColAlignment(c, Qt::AlignCenter);
    for (int c : {9, 10, 12, 13, 14, 15}) queryGrid()->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}
