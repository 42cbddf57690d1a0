/*
 * Collects the conditions for the billing statements and prints or previews them. The constructor
 * builds the controls on the grid of ListingDialog, firstActivation fills in the starting values,
 * and PrintBillingStatement checks the dates, selects the lines through filter() and hands them
 * with the layout options to BillingStatementReport. The two date boxes change meaning with the
 * mode: switchMode sets their length, contents and caption together, so the mode buttons and the
 * boxes must stay in step.
 */
#include "finance/frm請款明細表.h"
#include "common/DialogKeys.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "finance/BillingStatementReport.h"
#include "finance/Receivables.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kRangeError = QStringLiteral("「請款年月」輸入錯誤!");

// The receivable customers (客戶有帳) with their short names, by code; `code` restricts to one.
db::Rows ReceivableCustomers(db::Connection& c, const QString* code = nullptr)
{
    // HasReceivables is given the column to test and its condition is joined into the WHERE
    // clause. The customer code is bound as a parameter instead, so a quote typed in it cannot
    // alter the statement.
    QString sql = Utf8("SELECT k.客戶代號, k.客戶簡稱 FROM 客戶資料 k WHERE ") + HasReceivables(Utf8("k.客戶代號"));
    db::Params params;
    if (code) {
        sql += Utf8(" AND k.客戶代號 = ?");
        params.push_back(*code);
    }
    return c.query(sql + Utf8(" ORDER BY k.客戶代號"), params);
}

// The first and the last receivable customer by code; empty when there is none.
db::Rows ReceivableCustomerEnds(db::Connection& c)
{
    const QString sql = Utf8("SELECT k.客戶代號, k.客戶簡稱 FROM 客戶資料 k WHERE ") + HasReceivables(Utf8("k.客戶代號"));
    // Two one-row queries, one from each end of the code order, spare reading the whole customer
    // list. With a single customer both return that customer, so the result still has two rows.
    const db::Rows first = c.query(sql + Utf8(" ORDER BY k.客戶代號 LIMIT 1"));
    if (first.empty()) return first;
    const db::Rows last = c.query(sql + Utf8(" ORDER BY k.客戶代號 DESC LIMIT 1"));
    // The column names come from the first query, which selects the same columns as the second.
    // The lowest code is at the front and the highest at the back, as firstActivation expects.
    return db::Rows(std::make_shared<const QStringList>(first.columns()), {first.front(), last.front()});
}

} // namespace

// The base receives enterKey as a callback before the members of this class are set up, so the
// callback may only run once construction is over.
frm請款明細表::frm請款明細表()
    : ListingDialog(Utf8("frm請款明細表"), Utf8("請款明細表"), [this](QWidget* target, QKeyEvent* k) { return enterKey(target, k); })
{
    QWidget* panel = this;
    QGridLayout* grid = conditions();
    auto named = [this](auto* w, const char* name) {
        w->setObjectName(Utf8(name));
        return w;
    };
    Lbl類別 = named(new QLabel(Utf8("請款年月:"), panel), "Lbl類別");
    txt年月_起 = named(new QLineEdit(panel), "txt年月_起");
    txt年月_末 = named(new QLineEdit(panel), "txt年月_末");
    for (QLineEdit* d : {txt年月_起, txt年月_末}) {
        // Five characters hold a year and month, matching the mode checked at the start;
        // switchMode widens the boxes to seven for full dates.
        d->setMaxLength(5);
        InstallDateField(d, 7);
    }
    grid->addWidget(Lbl類別, 0, 0);
    auto* months = new QHBoxLayout;
    months->addWidget(txt年月_起);
    months->addWidget(new QLabel(Utf8("～"), panel));
    months->addWidget(txt年月_末);
    months->addStretch(1);
    grid->addLayout(months, 0, 1);

    grid->addWidget(new QLabel(Utf8("客戶名稱:"), panel), 1, 0);
    auto* customers = new QGridLayout;
    // Each pass takes two grid columns, code and short name: 0 and 1 for the first customer, 3 and
    // 4 for the second. Column 2 stays free for the ～ between them.
    for (int i = 0; i < 2; ++i) {
        txt客戶代號[i] = new QLineEdit(panel);
        txt客戶代號[i]->setObjectName(Utf8("txt客戶代號(%1)").arg(i));
        txt客戶代號[i]->setMaxLength(10);
        InstallUpperCase(txt客戶代號[i]);
        InstallSelectAllOnFocus(txt客戶代號[i]);
        lbl客戶簡稱[i] = new QLabel(panel);
        lbl客戶簡稱[i]->setObjectName(Utf8("lbl客戶簡稱(%1)").arg(i));
        lbl客戶簡稱[i]->setMinimumWidth(100);
        txt客戶代號[i]->setMaximumWidth(110);
        customers->addWidget(txt客戶代號[i], 0, 3 * i);
        customers->addWidget(lbl客戶簡稱[i], 0, 3 * i + 1);
        // A name belongs to the code it was looked up with, so typing over the code clears it.
        // textEdited does not fire on setText, so names filled in by the program stay.
        connect(txt客戶代號[i], &QLineEdit::textEdited, this, [this, i] { lbl客戶簡稱[i]->clear(); });
    }
    customers->addWidget(new QLabel(Utf8("～"), panel), 0, 2);
    customers->setColumnStretch(1, 1);
    customers->setColumnStretch(4, 1);
    grid->addLayout(customers, 1, 1);

    grid->addWidget(new QLabel(Utf8("業  務  員:"), panel), 2, 0);
    txt業務員 = named(new QLineEdit(panel), "txt業務員");
    txt業務員->setMaxLength(10);
    auto* salesmanButton = named(new QPushButton(Utf8("..."), panel), "scmd業務員");
    salesmanButton->setFixedWidth(32);
    salesmanButton->setAutoDefault(false);
    auto* salesmanRow = new QHBoxLayout;
    salesmanRow->addWidget(txt業務員);
    salesmanRow->addWidget(salesmanButton);
    salesmanRow->addStretch(1);
    grid->addLayout(salesmanRow, 2, 1);

    grid->addWidget(new QLabel(Utf8("區　　域:"), panel), 3, 0);
    txt區域 = named(new QLineEdit(panel), "txt區域");
    txt區域->setMaxLength(30);
    schk印半張 = named(new QCheckBox(Utf8("印半張"), panel), "schk印半張");
    auto* areaRow = new QHBoxLayout;
    areaRow->addWidget(txt區域, 1);
    areaRow->addWidget(schk印半張);
    grid->addLayout(areaRow, 3, 1);

    grid->addWidget(new QLabel(Utf8("選       擇:"), panel), 4, 0);
    auto* modeRow = new QHBoxLayout;
    const char* modes[] = {"依請款年月", "依銷貨日期"};
    for (int i = 0; i < 2; ++i) {
        sopt選擇[i] = new QRadioButton(Utf8(modes[i]), panel);
        sopt選擇[i]->setObjectName(Utf8("sopt選擇(%1)").arg(i));
        modeRow->addWidget(sopt選擇[i]);
        // clicked fires for the user's clicks and not for setChecked, so checking the default
        // below does not call switchMode. Clicking the mode already chosen does call it and resets
        // the dates.
        connect(sopt選擇[i], &QRadioButton::clicked, this, [this, i] { switchMode(i == 1); });
    }
    sopt選擇[0]->setChecked(true);
    schk選項 = named(new QCheckBox(Utf8("選項:"), panel), "schk選項");
    modeRow->addWidget(schk選項);
    modeRow->addStretch(1);
    grid->addLayout(modeRow, 4, 1);

    pic選項 = named(new QWidget(panel), "pic選項");
    auto* options = new QGridLayout(pic選項);
    options->setContentsMargins(0, 0, 0, 0);
    schk金額 = named(new QCheckBox(Utf8("金額為零印出"), pic選項), "schk金額");
    schk縮小行距 = named(new QCheckBox(Utf8("縮小行距"), pic選項), "schk縮小行距");
    schk說明加大 = named(new QCheckBox(Utf8("說明加大"), pic選項), "schk說明加大");
    schk印前期未收 = named(new QCheckBox(Utf8("印前期未收"), pic選項), "schk印前期未收");
    schk已收款不印 = named(new QCheckBox(Utf8("已收款不印"), pic選項), "schk已收款不印");
    schk數量用令計 = named(new QCheckBox(Utf8("數量用令計"), pic選項), "schk數量用令計");
    // Everything but 數量用令計 starts checked. These defaults count even when the options panel is
    // never opened.
    for (QCheckBox* on : {schk金額, schk縮小行距, schk說明加大, schk印前期未收, schk已收款不印}) on->setChecked(true);
    options->addWidget(schk金額, 0, 0);
    options->addWidget(schk縮小行距, 0, 1);
    options->addWidget(schk說明加大, 0, 2);
    options->addWidget(schk印前期未收, 1, 0);
    options->addWidget(schk已收款不印, 1, 1);
    options->addWidget(schk數量用令計, 1, 2);
    auto* closing = new QHBoxLayout;
    closing->addWidget(new QLabel(Utf8("只印結帳日"), pic選項));
    cbo結帳日 = named(new QComboBox(pic選項), "cbo結帳日");
    closing->addWidget(cbo結帳日);
    closing->addWidget(new QLabel(Utf8("號"), pic選項));
    closing->addStretch(1);
    options->addLayout(closing, 2, 0, 1, 3);
    auto* families = new QHBoxLayout;
    const char* familyCaptions[] = {"磅／折", "令重／牌價", "令重／磅價"};
    for (int i = 0; i < 3; ++i) {
        sopt選擇1[i] = new QRadioButton(Utf8(familyCaptions[i]), pic選項);
        sopt選擇1[i]->setObjectName(Utf8("sopt選擇1(%1)").arg(i));
        // Each option group is exclusive on its own, also while the defaults are set.
        sopt選擇1[i]->setAutoExclusive(false);
        families->addWidget(sopt選擇1[i]);
    }
    sopt選擇1[2]->setChecked(true);
    families->addStretch(1);
    options->addLayout(families, 3, 0, 1, 3);
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(Utf8("合計算法:"), pic選項));
    const char* totalCaptions[] = {"用＋", "用＊"};
    for (int i = 0; i < 2; ++i) {
        sopt合計算法[i] = new QRadioButton(Utf8(totalCaptions[i]), pic選項);
        sopt合計算法[i]->setObjectName(Utf8("sopt合計算法(%1)").arg(i));
        sopt合計算法[i]->setAutoExclusive(false);
        totals->addWidget(sopt合計算法[i]);
    }
    sopt合計算法[0]->setChecked(true);
    totals->addStretch(1);
    options->addLayout(totals, 4, 0, 1, 3);
    // Without auto-exclusion a click on the checked button would uncheck it, and a click on
    // another would leave two checked. Setting the whole group after each click keeps exactly one
    // on.
    for (int i = 0; i < 3; ++i)
        connect(sopt選擇1[i], &QRadioButton::clicked, this, [this, i] {
            for (int k = 0; k < 3; ++k) sopt選擇1[k]->setChecked(k == i);
        });
    for (int i = 0; i < 2; ++i)
        connect(sopt合計算法[i], &QRadioButton::clicked, this, [this, i] {
            for (int k = 0; k < 2; ++k) sopt合計算法[k]->setChecked(k == i);
        });
    // Hiding the panel does not disable its choices: filter() and PrintBillingStatement read the
    // controls whether or not they are visible.
    pic選項->setVisible(false);
    grid->addWidget(pic選項, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    connect(schk選項, &QCheckBox::toggled, pic選項, &QWidget::setVisible);

    // The box takes the chosen person's name, not a code, and a cancelled lookup leaves it as it
    // was. The focus moves on to the area box in both cases.
    connect(salesmanButton, &QPushButton::clicked, this, [this] {
        if (const auto chosen = RunLookup(Utf8("frm人員輔助視窗"), QString(), this)) txt業務員->setText(chosen->name());
        txt區域->setFocus(Qt::OtherFocusReason);
    });
    setTabOrder(txt年月_起, txt年月_末);
    setTabOrder(txt年月_末, txt客戶代號[0]);
    setTabOrder(txt客戶代號[0], txt客戶代號[1]);
    setTabOrder(txt客戶代號[1], txt業務員);
    setTabOrder(txt業務員, salesmanButton);
    setTabOrder(salesmanButton, txt區域);
    // The buttons follow the area box; the options come last.
    setTabOrder(previewFirstAfter(txt區域), schk印半張);
    resize(600, 360);
}

// Returns true only when the key was dealt with here, which is Enter in one of the two customer
// boxes. The code is resolved before the focus moves, so the lookup window, if needed, comes up
// first.
bool frm請款明細表::enterKey(QWidget* target, QKeyEvent* k)
{
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    for (int c = 0; c < 2; ++c)
        if (target == txt客戶代號[c]) {
            resolveCustomer(c);
            FocusNextControl(this);
            return true;
        }
    return false;
}

// The dates, the total method and the closing days are set before the database is read, so they
// are in place even when the customer query fails or finds nobody. In those two cases the customer
// boxes are left alone.
void frm請款明細表::firstActivation()
{
    txt年月_起->setText(TodayRocDate().left(5));
    txt年月_末->setText(txt年月_起->text());
    // Both buttons are set because the group is not auto-exclusive; checking the second alone
    // would leave the first checked too.
    if (login().switches.billTotalByMultiply == QLatin1String("1")) {
        sopt合計算法[0]->setChecked(false);
        sopt合計算法[1]->setChecked(true);
    }
    cbo結帳日->clear();
    // The blank entry comes first and is preselected, followed by the days 20 to 31, thirteen
    // entries in all. Left blank, it reaches the filter as an empty closingDay.
    cbo結帳日->addItem(QString());
    for (int day = 20; day <= 31; ++day) cbo結帳日->addItem(QString::number(day));
    cbo結帳日->setCurrentIndex(0);
    db::Rows customers;
    try {
        BusyPointer busy;
        customers = ReceivableCustomerEnds(db::conn());
    } catch (const std::exception& ex) {
        msg::reportError(Utf8("取得所有客戶資料錯誤"), ex, this);
        return;
    }
    if (customers.empty()) {
        msg::info(Utf8("請先新增「客戶資料」或無任何應收帳款!"), msg::kInfo, this);
        return;
    }
    // The pointers refer to rows inside customers, which must outlive them. With one customer both
    // boxes show the same code.
    const db::Row* ends[2] = {&customers.front(), &customers[customers.size() - 1]};
    for (int i = 0; i < 2; ++i) {
        txt客戶代號[i]->setText(ends[i]->text(0).trimmed());
        lbl客戶簡稱[i]->setText(ends[i]->text(1).trimmed());
    }
    txt年月_起->setFocus(Qt::OtherFocusReason);
    txt年月_起->selectAll();
}

// Replaces whatever was typed in both date boxes, since a month and a full date do not fit the
// same field. On a day written 1130515 the first box gets 11305 by month, or 1130501 by sales
// date.
void frm請款明細表::switchMode(bool bySalesDate)
{
    // The length must change before the text: QLineEdit cuts text to its maximum length, so under
    // the old limit of five 1130501 would end up as 11305.
    for (QLineEdit* d : {txt年月_起, txt年月_末}) d->setMaxLength(bySalesDate ? 7 : 5);
    if (bySalesDate) {
        txt年月_起->setText(TodayRocDate().left(5) + Utf8("01"));
        txt年月_末->setText(MonthEndRocDate());
        Lbl類別->setText(Utf8("銷貨日期:"));
    } else {
        txt年月_起->setText(TodayRocDate().left(5));
        txt年月_末->setText(txt年月_起->text());
        Lbl類別->setText(Utf8("請款年月:"));
    }
}

// Looks for an exact match among the receivable customers and opens the lookup window, with the
// typed text as its key, when there is none. A failed query is reported and then also leads to the
// lookup, because the code is still empty.
void frm請款明細表::resolveCustomer(int i)
{
    const QString typed = txt客戶代號[i]->text().trimmed();
    QString code, name;
    try {
        BusyPointer busy;
        const db::Rows found = ReceivableCustomers(db::conn(), &typed);
        if (!found.empty()) {
            code = found[0].text(0).trimmed();
            name = found[0].text(1).trimmed();
        }
    } catch (const std::exception& ex) {
        msg::reportError(Utf8("依客戶代號取得客戶資料錯誤"), ex, this);
    }
    if (code.isEmpty()) {
        if (const auto chosen = RunLookup(Utf8("frm客戶輔助視窗_有帳"), typed, this)) {
            code = chosen->code().trimmed();
            name = chosen->name().trimmed();
        }
    }
    // When the lookup is cancelled code and name are both empty, so the box is cleared and no
    // unmatched code remains in it.
    txt客戶代號[i]->setText(code);
    lbl客戶簡稱[i]->setText(name);
    // The first code is copied to the second box, so entering A01 gives the range A01 to A01. A
    // wider range needs the second code entered after the first.
    if (i == 0) {
        txt客戶代號[1]->setText(code);
        lbl客戶簡稱[1]->setText(name);
    }
}

// Gathers the conditions that choose the lines; the choices that shape the printed sheet are read
// separately in PrintBillingStatement. Texts are trimmed, so a box holding only spaces counts as
// empty.
BillingStatementFilter frm請款明細表::filter() const
{
    BillingStatementFilter f;
    f.bySalesDate = sopt選擇[1]->isChecked();
    f.from = txt年月_起->text().trimmed();
    f.to = txt年月_末->text().trimmed();
    f.customerFrom = txt客戶代號[0]->text().trimmed();
    f.customerTo = txt客戶代號[1]->text().trimmed();
    f.salesman = txt業務員->text().trimmed();
    f.address = txt區域->text().trimmed();
    f.unpaidOnly = schk已收款不印->isChecked();
    f.zeroAmounts = schk金額->isChecked();
    f.closingDay = cbo結帳日->currentText().trimmed();
    return f;
}

void frm請款明細表::PrintBillingStatement(bool preview)
{
    for (QLineEdit* d : {txt年月_起, txt年月_末}) ZeroPadControl(d, 5);
    const bool bySalesDate = sopt選擇[1]->isChecked();
    // A negative result means both dates passed; 0 points to the first box and any other value to
    // the second, which then gets the focus with its text selected for retyping.
    const int faulty = CheckStatementRange(bySalesDate, txt年月_起->text(), txt年月_末->text());
    if (faulty >= 0) {
        QLineEdit* box = faulty == 0 ? txt年月_起 : txt年月_末;
        msg::warning(kRangeError, msg::kError, this);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return;
    }
    try {
        BillingStatementOptions o;
        db::Rows lines;
        {
            // The busy pointer covers only the database reads; its block ends before the report is
            // previewed or printed.
            BusyPointer busy;
            db::Connection& c = db::conn();
            lines = BillingStatementSelection(c, filter());
            if (lines.empty()) {
                // The pointer is restored by hand here because the message opens while busy is
                // still in scope.
                busy.restore();
                msg::warning(Utf8("查無任何資料!"), msg::kInfo, this);
                return;
            }
            o.sheet = ReadStatementSheet(c);
        }
        // The third family is the fallback, used whenever neither of the first two buttons is
        // checked.
        o.family = sopt選擇1[0]->isChecked() ? 0 : sopt選擇1[1]->isChecked() ? 1 : 2;
        o.wide = schk說明加大->isChecked();
        o.compact = schk縮小行距->isChecked();
        o.bySalesDate = bySalesDate;
        o.byMultiply = sopt合計算法[1]->isChecked();
        o.inReams = schk數量用令計->isChecked();
        o.halfSheet = schk印半張->isChecked();
        o.priorUnpaid = schk印前期未收->isChecked();
        BillingStatementReport report(o, lines);
        if (preview) report.preview(this);
        else report.print(this);
    } catch (const std::exception& ex) {
        msg::reportError(Utf8("印表錯誤"), ex, this);
    }
}
