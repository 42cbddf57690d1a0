#include "finance/PaymentForm.h"
#include "common/PageFields.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/NamedFields.h"
#include "common/NamedForms.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/NumberSearch.h"
#include "common/core/Text.h"
#include "accounting/Vouchers.h"
#include "finance/PaymentDocument.h"
#include "finance/PaymentReports.h"
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

QLineEdit* paymentBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

QLabel* valueLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(48);
    return l;
}

QPushButton* paymentButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

double whole(double v) { return RoundTo(v, 0); }

// A changed vendor or month empties the grid and gives it room to type in; loaded lines leave
// it as many rows as lines (one when there are none).
constexpr int kChangedRows = 100;

void emptyForChange(SheetGrid* g)
{
    g->clearLines();
    g->setRows(kChangedRows);
}

void fitRowsToLines(SheetGrid* g) { g->setRows(std::max(1, g->lineCount())); }

const char* const kAccountColumns[4][2] = {{"借方會計科目", "借方科目名稱"}, {"支票會計科目", "支票科目名稱"},
                                           {"現金會計科目", "現金科目名稱"}, {"折讓會計科目", "折讓科目名稱"}};

} // namespace

PaymentForm::PaymentForm() : DocumentForm(PaymentDocument())
{
    setObjectName(Utf8("frm付款銷帳作業"));
    setViewTakesBlankKey(true);
    setWindowTitle(Utf8("付款銷帳作業"));
    buildRecordPage();
    setLeaveQuestion(Utf8("確定離開付款銷帳系統嗎？"));
    // Of the paging keys only Ctrl+Home moves (FormKeyDown).
    setKeysBrowse(false);
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click
    setShowSavedAgain(true);
    if (QAction* print = toolbar()->findChild<QAction*>(Utf8("print"))) {
        print->setText(Utf8("報表"));
        print->setToolTip(Utf8("報表(F4)"));
    }
    addToolbarEdgeSeparators();
    useOwnPrintPage();
    resize(960, 620);
}

void PaymentForm::BuildQueryPageControls()
{
    setQueryFrameName(Utf8("pic查詢條件"));
    queryFrame()->findChild<QPushButton*>(Utf8("scmd確定"))->setText(Utf8("確 定"));
    queryFrame()->findChild<QPushButton*>(Utf8("scmd取消"))->setText(Utf8("取 消"));
    const struct {
        const char *caption, *label;
        int length;
    } options[] = {{"付款單號", "付款單號:", 10}, {"廠商代號", "廠商代號:", 10}, {"廠商簡稱", "廠商簡稱:", 20}, {"日       期", "起始日期:", 7},
                   {"發票號碼", "發票號碼:", 10}, {"支票號碼", "支票號碼:", 14}, {"採購單號", "採購單號:", 10}};
    for (const auto& o : options) addQueryOption(Utf8(o.caption), "", o.length, Utf8(o.label));
    m_queryDates = addQueryBoxes(1, 3, {.maxLength = 7, .dateBoxes = {2, 3}});
}

void PaymentForm::BuildPrintPageControls()
{
    QWidget* page = printPage();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(Utf8("選擇報表"), page));
    const char* reports[] = {"付款銷帳核對單", "付款銷帳明細表", "應付帳款簽回條"};
    auto* reportRow = new QHBoxLayout;
    // The report and the range are chosen apart.
    auto* reportGroup = new QButtonGroup(page);
    auto* rangeGroup = new QButtonGroup(page);
    for (int i = 0; i < 3; ++i) {
        m_reports[i] = new QRadioButton(Utf8(reports[i]), page);
        reportGroup->addButton(m_reports[i]);
        m_reports[i]->setObjectName(Utf8("sopt選擇報表(%1)").arg(i));
        reportRow->addWidget(m_reports[i]);
        QObject::connect(m_reports[i], &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    }
    reportRow->addStretch(1);
    layout->addLayout(reportRow);
    layout->addWidget(new QLabel(Utf8("條件設定"), page));
    auto* ranges = new QGridLayout;
    const char* rangeCaptions[] = {"付款日期:", "付款單號:"};
    for (int i = 0; i < 2; ++i) {
        m_ranges[i] = new QRadioButton(Utf8(rangeCaptions[i]), page);
        rangeGroup->addButton(m_ranges[i]);
        m_ranges[i]->setObjectName(Utf8("opt選擇(%1)").arg(i));
        ranges->addWidget(m_ranges[i], i, 0);
    }
    for (int i = 0; i < 6; ++i) {
        m_printBoxes[i] = paymentBox(page, Utf8("txt列印範圍(%1)").arg(i), i < 2 ? 7 : i < 4 ? 10 : i == 4 ? 10 : 20);
        // The shown number goes into the number range whole, however long.
        if (i == 2 || i == 3) HoldTypingOnly(*m_printBoxes[i], 10);
        // The date boxes as wide as the number boxes under them, so that each "～" stands between its two.
        m_printBoxes[i]->setMaximumWidth(i < 5 ? 110 : 170);
        InstallUpperCase(m_printBoxes[i]);
        InstallSelectAllOnFocus(m_printBoxes[i]);
    }
    for (int i = 0; i < 2; ++i) {
        ranges->addWidget(m_printBoxes[2 * i], i, 1);
        ranges->addWidget(new QLabel(Utf8("～"), page), i, 2);
        ranges->addWidget(m_printBoxes[2 * i + 1], i, 3);
    }
    ranges->setColumnStretch(4, 1);
    layout->addLayout(ranges);
    auto filterRow = [&](const char* caption, QLineEdit* box, QPushButton* button) {
        auto* row = new QWidget(page);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(Utf8(caption), row));
        box->setParent(row);
        h->addWidget(box);
        button->setParent(row);
        h->addWidget(button);
        h->addStretch(1);
        layout->addWidget(row);
        return row;
    };
    auto* vendorButton = paymentButton(page, "scmd廠商", "...");
    auto* bankButton = paymentButton(page, "scmd入帳銀行_報表", "...");
    for (QPushButton* b : {vendorButton, bankButton}) b->setMaximumWidth(32);
    m_vendorRow = filterRow("廠       商:", m_printBoxes[4], vendorButton);
    m_bankRow = filterRow("付款銀行:", m_printBoxes[5], bankButton);
    m_vendorRow->setObjectName(Utf8("pic2"));
    m_bankRow->setObjectName(Utf8("pic1"));
    auto* buttons = new QHBoxLayout;
    auto* print = paymentButton(page, "ssc列印", "列印");
    auto* preview = paymentButton(page, "ssc預覽列印", "預覽列印");
    auto* back = paymentButton(page, "ssc回前畫面_列印", "回前畫面");
    for (QPushButton* b : {print, preview, back}) {
        b->setFocusPolicy(Qt::StrongFocus);   // Tab reaches them after the filters, as on every print page
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    QObject::connect(print, &QPushButton::clicked, this, [this] { PrintRecords(false); });
    QObject::connect(preview, &QPushButton::clicked, this, [this] { PrintRecords(true); });
    QObject::connect(back, &QPushButton::clicked, this, [this] { ReturnToPreviousMode(); });
    QObject::connect(vendorButton, &QPushButton::clicked, this, [this] {
        if (const auto chosen = RunLookup(Utf8("frm廠商輔助視窗"), QString(), this)) {
            m_printBoxes[4]->setText(chosen->name());
            m_printBoxes[4]->setFocus(Qt::OtherFocusReason);
        }
    });
    QObject::connect(bankButton, &QPushButton::clicked, this, [this] {
        if (const auto chosen = RunLookup(Utf8("frm銀行輔助視窗"), QString(), this)) {
            m_printBoxes[5]->setText(chosen->name());
            m_printBoxes[5]->setFocus(Qt::OtherFocusReason);
        }
    });
    m_reports[0]->setChecked(true);
    // The check list comes drawn as the chosen report until another is clicked.
    ColourChosenOption(m_reports, 0);
    m_ranges[1]->setChecked(true);
}

void PaymentForm::chooseReport(int choice)
{
    ColourChosenOption(m_reports, choice);
    m_bankRow->setVisible(choice == 1);
    m_vendorRow->setVisible(choice != 2);
    if (choice == 1) {
        m_printBoxes[0]->setText(RocDateDaysAgo60());
        m_printBoxes[1]->setText(MonthEndRocDate());
        m_printBoxes[2]->clear();
        m_printBoxes[3]->setText(QString(10, QLatin1Char('z')));
    } else {
        for (int i : {0, 1}) m_printBoxes[i]->setText(m_date->text().trimmed());
        for (int i : {2, 3}) m_printBoxes[i]->setText(currentKey());
    }
    m_printBoxes[4]->clear();
    m_printBoxes[5]->clear();
}

void PaymentForm::EnterPrintMode()
{
    DocumentForm::EnterPrintMode();
    for (QLineEdit* box : m_printBoxes) UnlockControl(*box);
    m_printBoxes[0]->setText(RocDateDaysAgo60());
    m_printBoxes[1]->setText(MonthEndRocDate());
    for (int i : {2, 3}) m_printBoxes[i]->setText(currentKey());
    m_printBoxes[4]->clear();
    m_printBoxes[5]->clear();
    m_ranges[1]->setChecked(true);
}

int PaymentForm::reportChoice() const
{
    const_cast<PaymentForm*>(this)->buildPages();
    for (int i = 0; i < 3; ++i)
        if (m_reports[i]->isChecked()) return i;
    return 0;
}

PrintRequest PaymentForm::printRequest() const
{
    PrintRequest r;
    r.rptOption1 = m_ranges[0]->isChecked() ? 1 : 2;
    r.rptDateFrom = m_printBoxes[0]->text().trimmed();
    r.rptDateTo = m_printBoxes[1]->text().trimmed();
    if (r.rptDateTo.isEmpty()) r.rptDateTo = Utf8("9999999");
    r.rptFrom = m_printBoxes[2]->text().trimmed();
    r.rptTo = m_printBoxes[3]->text().trimmed();
    if (r.rptTo.isEmpty()) r.rptTo = QString(10, QLatin1Char('z'));
    r.rptFilter3 = m_printBoxes[4]->text().trimmed();
    r.rptFilter4 = m_printBoxes[5]->text().trimmed();
    return r;
}

void PaymentForm::PrintRecords(bool preview)
{
    // The print page's own buttons run it: what is pressed meanwhile prints or closes nothing.
    OperationGuard guard(this);
    buildPages();
    // A six-digit payment date is one of a year below 100 (991231): padded before the text compare,
    // which would put it after every later date.
    for (int i : {0, 1}) ZeroPadControl(m_printBoxes[i], 7);
    const int choice = reportChoice();
    const PrintRequest request = printRequest();
    try {
        std::unique_ptr<report::Layout> layout;
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            const CompanyHeading company = ReadCompanyHeading(c);
            if (choice == 0) {
                FillPaymentCheckList(c, request);
                const db::Rows rows = PaymentCheckListRows(c);
                if (!rows.empty()) layout = std::make_unique<rpt付款銷帳核對單>(rows, company);
            } else {
                const PrintStatement st = PaymentSelection(request, choice == 1);
                if (!c.query(st.sql, st.params).empty()) {
                    if (choice == 1) layout = std::make_unique<rpt付款銷帳明細表>(request, company);
                    else layout = std::make_unique<rpt應付帳款簽回條>(request, company);
                }
            }
        }
        if (!layout) {
            msg::info(Utf8("資料庫中沒有符合條件的資料!"), msg::kInfo, this);
            return;
        }
        if (preview) layout->preview(this);
        else layout->print(this);
    } catch (const std::exception& e) {
        msg::show(msg::errorText(e), Utf8("錯誤印表"), msg::Icon::Information, msg::Buttons::Ok, msg::Answer::Ok, this);
    }
}

void PaymentForm::buildRecordPage()
{
    QWidget* page = recordPage();
    m_number = paymentBox(page, Utf8("txt付款單號"), 10);
    m_vendor = paymentBox(page, Utf8("txt廠商代號"), 10);
    m_date = paymentBox(page, Utf8("txt日期"), 7);
    m_cheque = paymentBox(page, Utf8("txt支票金額"), 10);
    m_chequeNo = paymentBox(page, Utf8("txt支票號碼"), 14);
    m_due = paymentBox(page, Utf8("txt到期日"), 7);
    m_bank = paymentBox(page, Utf8("txt入帳銀行"), 20);
    m_cash = paymentBox(page, Utf8("txt現金"), 10);
    m_month = paymentBox(page, Utf8("txt請款年月"), 5);
    m_remark = paymentBox(page, Utf8("txt備註"), 10);
    m_cashed = paymentBox(page, Utf8("txt已兌現"), 1);
    m_bankAccount = paymentBox(page, Utf8("txt會計科目代號"), 10);
    const char* invoiceNames[] = {"txt發票金額", "txt發票稅額", "txt發票合計"};
    for (int i = 0; i < 3; ++i) m_invoice[i] = paymentBox(page, Utf8(invoiceNames[i]), 12);
    for (QLineEdit* b : {m_number, m_vendor, m_chequeNo, m_remark}) InstallUpperCase(b);
    for (QLineEdit* b : {m_cheque, m_cash}) {
        InstallKeyFilter(b, 1);
        b->setAlignment(Qt::AlignRight);
    }
    InstallDateField(m_due);
    InstallDateField(m_month, 5);
    m_vendorName = new QLabel(page);
    m_vendorName->setObjectName(Utf8("lbl廠商簡稱"));
    m_vendorName->setMinimumWidth(90);
    m_phone = new QLabel(page);
    m_phone->setObjectName(Utf8("lbl廠商電話"));
    m_days = new QLabel(page);
    m_days->setObjectName(Utf8("lbl付款天數"));
    m_total = valueLabel(page, Utf8("lbl合計"));
    m_open = valueLabel(page, Utf8("lbl收款未銷"));
    m_booked = valueLabel(page, Utf8("lbl銷帳合計"));
    m_booked->setVisible(false);
    m_paidTotal = valueLabel(page, Utf8("lbl沖帳合計"));
    m_paidTotal->setVisible(false);
    m_cashedMark = new QLabel(Utf8(" 已兌現 "), page);
    m_cashedMark->setObjectName(Utf8("lbl已兌現"));
    m_cashedMark->setStyleSheet(Utf8("color: white; background: olive;"));
    m_cashedMark->setVisible(false);
    m_vendorButton = MakeLookupButton(page, QStringLiteral("scmd廠商代號"));
    m_bankButton = MakeLookupButton(page, QStringLiteral("scmd入帳銀行"));
    m_load = paymentButton(page, "scmd確定請款年月", "確定");
    m_spread = paymentButton(page, "scmd整批銷帳", "整批銷帳");
    m_invoiceButton = MakeLookupButton(page, QStringLiteral("scmd發票號碼"));
    // The second toolbar, at the totals row's left end: its one key opens the voucher accounts.
    auto* accountBar = new QToolBar(page);
    accountBar->setObjectName(Utf8("Toolbar2"));
    accountBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* accountKey = accountBar->addAction(Utf8("會計科目"));
    accountKey->setObjectName(Utf8("會計科目"));
    // Kept out of sight as the form was drawn: lines never leave the grid (a line left at 0 is not
    // saved), and the grid has nothing to look up.
    m_delete = paymentButton(page, "scmd刪除", "明細刪除");
    m_delete->setVisible(false);
    auto* lookup = paymentButton(page, "scmd輔助", "輔助(F9)");
    lookup->setVisible(false);
    QObject::connect(lookup, &QPushButton::clicked, this, [this] { lineGrid()->setFocus(Qt::OtherFocusReason); });
    for (QWidget* hidden : {static_cast<QWidget*>(m_cashed), static_cast<QWidget*>(m_bankAccount)}) hidden->setVisible(false);
    for (QLineEdit* b : m_invoice) b->setVisible(false);

    // Boxes as wide as what they hold.
    m_number->setMaximumWidth(110);
    m_date->setMaximumWidth(80);
    m_vendor->setMaximumWidth(110);
    m_month->setMaximumWidth(60);
    m_cheque->setMaximumWidth(110);
    m_cash->setMaximumWidth(110);
    m_due->setMaximumWidth(80);
    m_chequeNo->setMaximumWidth(150);
    m_remark->setMaximumWidth(110);
    m_bank->setMaximumWidth(170);
    auto label = [&](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), page);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto row = [&](std::initializer_list<QWidget*> widgets) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : widgets) h->addWidget(w);
        h->addStretch(1);
        return h;
    };
    for (QPushButton* b : {m_vendorButton, m_bankButton, m_invoiceButton}) b->setMaximumWidth(32);
    auto* fields = new QGridLayout;
    fields->addWidget(label("付款單號:"), 0, 0);
    fields->addLayout(row({m_number, m_cashedMark}), 0, 1);
    fields->addWidget(label("廠商名稱:"), 0, 2);
    fields->addLayout(row({m_vendor, m_vendorButton, m_vendorName}), 0, 3);
    fields->addWidget(label("日        期:"), 0, 4);
    fields->addWidget(m_date, 0, 5);
    fields->addWidget(label("支票金額:"), 1, 0);
    fields->addWidget(m_cheque, 1, 1);
    fields->addWidget(label("支票號碼:"), 1, 2);
    fields->addWidget(m_chequeNo, 1, 3);
    fields->addWidget(label("到  期  日:"), 1, 4);
    fields->addWidget(m_due, 1, 5);
    fields->addWidget(label("付款銀行:"), 2, 0);
    fields->addLayout(row({m_bank, m_bankButton}), 2, 1);
    fields->addWidget(label("現        金:"), 2, 2);
    fields->addWidget(m_cash, 2, 3);
    fields->addWidget(label("合        計:"), 2, 4);
    fields->addWidget(m_total, 2, 5);
    fields->addWidget(label("付款年月:"), 3, 0);
    fields->addLayout(row({m_month, m_load, m_spread}), 3, 1);
    fields->addWidget(label("發票號碼:"), 3, 2);
    fields->addLayout(row({m_remark, m_invoiceButton}), 3, 3);
    fields->addWidget(label("付款未銷:"), 3, 4);
    fields->addWidget(m_open, 3, 5);
    auto* strip = new QHBoxLayout;
    strip->addWidget(label("付款天數:"));
    strip->addWidget(m_days);
    strip->addWidget(label("廠商電話:"));
    strip->addWidget(m_phone);
    strip->addStretch(1);
    const char* amountNames[] = {"lbl小計", "lbl稅額", "lbl稅後金額"};
    const char* amountCaptions[] = {"小計:", "稅額:", "稅後金額:"};
    for (int i = 0; i < 3; ++i) {
        strip->addWidget(label(amountCaptions[i]));
        m_lineAmounts[i] = valueLabel(page, Utf8(amountNames[i]));
        strip->addWidget(m_lineAmounts[i]);
    }
    strip->addStretch(1);
    // Each voucher number with its caption, shown while the payment has that voucher.
    const char* voucherCaptions[] = {"傳票單號:", "兌現傳票:"};
    const char* captionNames[] = {"lbl傳票號碼1", "lbl傳票號碼3"};
    const char* voucherNames[] = {"lbl傳票號碼", "lbl傳票號碼2"};
    for (int i = 0; i < 2; ++i) {
        QLabel* caption = label(voucherCaptions[i]);
        caption->setObjectName(Utf8(captionNames[i]));
        caption->setVisible(false);
        strip->addWidget(caption);
        m_vouchers[i] = new QLabel(page);
        m_vouchers[i]->setObjectName(Utf8(voucherNames[i]));
        strip->addWidget(m_vouchers[i]);
        m_voucherCaptions[i] = caption;
    }
    m_invoiceTotal = valueLabel(page, Utf8("lbl發票合計"));
    m_invoiceDifference = valueLabel(page, Utf8("lbl折讓金額"));
    for (QLabel* l : {m_invoiceTotal, m_invoiceDifference}) l->setVisible(false);
    for (int i = 0; i < 4; ++i) {
        m_accounts[i] = paymentBox(page, Utf8("txt會計科目(%1)").arg(i), 10);
        m_accountNames[i] = new QLabel(page);
        m_accountNames[i]->setObjectName(Utf8("lbl科目名稱(%1)").arg(i));
        m_accounts[i]->setVisible(false);
        m_accountNames[i]->setVisible(false);
    }
    auto* takeBooked = paymentButton(page, "scmd沖帳金額", "‧");
    takeBooked->setToolTip(Utf8("沖帳合計"));
    takeBooked->setFocusPolicy(Qt::NoFocus);
    takeBooked->setMaximumWidth(24);
    QObject::connect(takeBooked, &QPushButton::clicked, this, [this] {
        m_cheque->setText(m_paidTotal->text());
        m_cheque->setFocus(Qt::OtherFocusReason);
    });
    auto* totals = new QHBoxLayout;
    totals->addWidget(accountBar);
    totals->addWidget(m_delete);
    totals->addStretch(1);
    // Each total in a panel, its caption centred under it.
    auto* sums = new QGridLayout;
    const char* sumNames[] = {"應付合計", "已付合計", "未付合計", "折讓合計", "折讓稅額", "沖帳合計", "總未付款"};
    const char* sumLabels[] = {"lbl應付合計", "lbl已付合計", "lbl未付合計", "lbl折讓合計", "lbl折讓稅額", "lbl沖帳合計2", "lbl總未付款"};
    for (int i = 0, col = 0; i < 7; ++i, ++col) {
        m_sums[i] = valueLabel(page, Utf8(sumLabels[i]));
        m_sums[i]->setFrameShape(QFrame::StyledPanel);
        m_sums[i]->setMinimumWidth(80);
        sums->addWidget(m_sums[i], 0, col);
        QLabel* caption = label(sumNames[i]);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        sums->addWidget(caption, 1, col);
        if (i == 5) sums->addWidget(takeBooked, 0, ++col);
    }
    totals->addLayout(sums);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(fields);
    layout->addLayout(strip);
    layout->addWidget(lineGrid(), 1);
    layout->addLayout(totals);

    setNumberBox(m_number);
    setKeyFieldLookInAddMode(false);
    setDateBox(m_date);
    const std::pair<const char*, QWidget*> header[] = {
        {"日期", m_date},       {"廠商代號", m_vendor}, {"請款年月", m_month}, {"現金", m_cash},
        {"支票金額", m_cheque}, {"支票號碼", m_chequeNo}, {"到期日", m_due}, {"入帳銀行", m_bank},
        {"會計科目代號", m_bankAccount}, {"備註", m_remark}, {"發票金額", m_invoice[0]}, {"發票稅額", m_invoice[1]},
        {"發票合計", m_invoice[2]}, {"借方會計科目", m_accounts[0]}, {"支票會計科目", m_accounts[1]},
        {"現金會計科目", m_accounts[2]}, {"折讓會計科目", m_accounts[3]}};
    for (const auto& [column, field] : header) addHeaderField(Utf8(column), field);
    setFixedFields({m_vendor, m_month});
    setLastHeaderField(m_remark);
    setAddedNoticeTitle(QStringLiteral("資料儲存"));

    const char* const columns[][2] = {
        {"年月", "請款年月"},   {"採購單號", "單號"},     {"入庫單號", "入庫單號"}, {"序", "進貨序"},
        {"紙品代號", "紙品代號"}, {"紙品名稱", "紙品名稱"}, {"基重", "基重"},         {"應付金額", "應收金額"},
        {"已付金額", "已收金額"}, {"未付金額", "未收金額"}, {"折讓金額", "折讓金額"}, {"折讓稅額", "折讓稅額"},
        {"本次付款", "本次沖帳"}, {"發票號碼", "發票號碼"}, {"備註", "備註"},         {"原資料", "原資料"},
        {"原本次沖漲", "原本次沖帳"}, {"原折讓金額", "原折讓金額"}, {"原折讓稅額", "原折讓稅額"}, {"序", ""}, {"付款單號", ""}};
    QList<QPair<QString, QString>> list;
    for (const auto& c : columns) list.append({Utf8(c[0]), Utf8(c[1])});
    setLineColumns(list);
    SheetGrid* g = lineGrid();
    // Designed widths, in characters; the priced line's intake number and product code are hidden.
    const double widths[] = {4.6, 9.5, 10, 2, 9, 11.4, 6.3, 7.9, 7.5, 7.5, 7.5, 7.6, 7.8, 10, 14.8};
    for (int c = kMonth; c <= kRemark; ++c) g->setColWidthChars(c, widths[c - 1]);
    for (int c : {int(kIntake), int(kCode)}) g->setColHidden(c, true);
    for (int c = kStored; c <= kNumber; ++c) g->setColHidden(c, true);
    for (int c = kMonth; c <= kNumber; ++c)
        if (c != kAllowance && c != kAllowanceTax && c != kPaid && c != kRemark) g->setColLocked(c, true);
    // The amounts' ten bytes are counted in the end of the edit, where they are made whole numbers first.
    for (int c : {int(kAllowance), int(kAllowanceTax), int(kPaid)}) g->setColKeyFilter(c, 1);
    g->setColMaxBytes(kRemark, 100, Utf8("個字元"));
    for (int c : {int(kAllowance), int(kAllowanceTax), int(kPaid), int(kRemark)}) g->setColDeleteClears(c, true);
    for (int c : {int(kMonth), int(kPurchase), int(kIntake), int(kPurchaseLine), int(kInvoice)})
        g->setColAlignment(c, Qt::AlignHCenter | Qt::AlignVCenter);
    for (int c = kBasis; c <= kPaid; ++c) g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = kDue; c <= kPaid; ++c) g->setColFormat(c, QStringLiteral("0"));   // amounts show whole
    // Nothing to look up in this grid, and no edit started by key.
    QObject::connect(g, &SheetGrid::sheetKeyDown, this, [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2 || key == Qt::Key_F9) key = 0;
    });
    // Lines come from the open items or the stored payment only: nothing is typed after them.
    QObject::connect(g, &SheetGrid::sheetKeyPress, this, [g](int& ch) {
        if (g->activeRow() > g->lineCount() && ch != 13) ch = 0;
    });
    // Headings a point smaller than the cells, so that they fit their columns.
    QFont heading = g->horizontalHeader()->font();
    if (heading.pointSizeF() > 1) heading.setPointSizeF(heading.pointSizeF() - 1);
    else if (heading.pixelSize() > 1) heading.setPixelSize(heading.pixelSize() - 1);
    g->horizontalHeader()->setFont(heading);

    // A remark is amended by what is typed, not replaced.
    g->setColTypingAmends(kRemark, true);
    QObject::connect(g, &SheetGrid::sheetEndEdit, this,
                     [this](int row, int col, QString& text, bool& cancel) { endCellEdit(row, col, text, cancel); });
    QObject::connect(g, &SheetGrid::lineCountChanged, this, [this](int) { retotal(); });
    QObject::connect(g, &SheetGrid::sheetChanged, this, [this] { retotal(); });
    for (QLineEdit* b : {m_cash, m_cheque}) QObject::connect(b, &QLineEdit::textChanged, this, [this] { retotal(); });
    // Any change of the vendor or the month, typed or the program's, empties what belonged to them.
    QObject::connect(m_vendor, &QLineEdit::textChanged, this, [this] {
        m_vendorName->clear();
        m_phone->clear();
        m_days->clear();
        emptyForChange(lineGrid());
    });
    QObject::connect(m_month, &QLineEdit::textChanged, this, [this] { emptyForChange(lineGrid()); });
    QObject::connect(m_cashed, &QLineEdit::textChanged, this, [this] { m_cashedMark->setVisible(m_cashed->text().trimmed() == Utf8("Y")); });
    QObject::connect(m_vendorButton, &QPushButton::clicked, this, [this] {
        if (const auto chosen = RunLookup(Utf8("frm廠商輔助視窗_帳款"), QString(), this)) {
            chooseVendor(chosen->values);
            m_cheque->setFocus(Qt::OtherFocusReason);
        }
    });
    QObject::connect(m_load, &QPushButton::clicked, this, [this] { LoadOpenItems(); });
    QObject::connect(g, &SheetGrid::sheetSelChange, this, [this](int, int) { showLineAmounts(); });
    // A click on 本次付款 pays the line in full after its allowance.
    QObject::connect(g, &SheetGrid::sheetClick, this, [this](int row, int col) {
        SheetGrid* grid = lineGrid();
        // Any row, a line or not: on an empty row the amount comes to 0.
        if (col != kPaid || row < 1) return;
        grid->setTextRC(row, kPaid, NumberToText(grid->numberRC(row, kUnpaid) - grid->numberRC(row, kAllowance) -
                                                  grid->numberRC(row, kAllowanceTax)));
        retotal();
    });
    QObject::connect(m_invoice[2], &QLineEdit::textChanged, this, [this] { showInvoiceDifference(); });
    // A click on the total brings the invoice difference up to a changed cash or cheque amount.
    m_total->installEventFilter(this);
    QObject::connect(m_spread, &QPushButton::clicked, this, [this] { SpreadTotal(); });
    QObject::connect(m_bankButton, &QPushButton::clicked, this, [this] {
        if (const auto chosen = RunLookup(Utf8("frm銀行輔助視窗"), QString(), this)) {
            m_bank->setText(chosen->text(1));
            m_bankAccount->setText(chosen->text(3));
            m_cash->setFocus(Qt::OtherFocusReason);
        }
    });
    QObject::connect(m_invoiceButton, &QPushButton::clicked, this, [this] {
        NamedFields host(this);
        ShowNamedFormModal(Utf8("frm發票金額"), this, {.host = &host});
    });
    QObject::connect(accountKey, &QAction::triggered, this, [this] {
        if (OperationGuard::isActive(this)) return;
        OperationGuard guard(this);
        openAccounts();
    });
}

void PaymentForm::AddDefaults()
{
    DocumentForm::AddDefaults();
    setCurrentKey({});   // no payment loaded: no voucher to show, nothing preset to print
    m_cashed->setText(Utf8("N"));
    m_paymentDays.clear();
    for (QPushButton* b : {m_vendorButton, m_load}) b->setEnabled(true);
    for (QLabel* l : m_vouchers) l->clear();
    for (QLabel* l : m_voucherCaptions) l->hide();
    for (QLabel* l : {m_vendorName, m_phone, m_days}) l->clear();
    for (QLabel* l : m_lineAmounts) l->clear();
    m_shownLine.clear();
    try {
        BusyPointer busy;
        const QStringList accounts = LastPaymentAccounts(db::conn());
        for (int i = 0; i < 4; ++i) {
            m_accounts[i]->setText(accounts.value(2 * i));
            m_accountNames[i]->setText(accounts.value(2 * i + 1));
        }
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得前次會計科目錯誤"), e, this);
    }
    retotal();
    m_vendor->setFocus(Qt::OtherFocusReason);
}

void PaymentForm::ShowDocument()
{
    DocumentForm::ShowDocument();
    // A stored payment keeps its vendor and month: its lines are never replaced by open lines.
    for (QPushButton* b : {m_vendorButton, m_load}) b->setEnabled(false);
    const DocumentModel& d = model();
    for (int i = 0; i < 4; ++i) m_accountNames[i]->setText(d.text(Utf8(kAccountColumns[i][1])));
    m_cashed->setText(d.text(Utf8("已兌現")));
    for (QLineEdit* amount : {m_cash, m_cheque})
        if (amount->text().isEmpty()) amount->setText(Utf8("0"));
    m_shownLine.clear();
    m_vendorFound = false;
    // The vouchers and the vendor are part of the display: a read that fails fails it, and the
    // caller reports the payment as not shown. They came with the payment; the vendor is read again
    // by the code the page shows where the stored code's blanks made the two differ.
    db::Connection& c = db::conn();
    const QString number = model().storedNumber(), code = d.text(Utf8("廠商代號"));
    const std::vector<db::Rows>* with = readsWithDocument(number);
    const std::vector<db::Rows> vouchers = with ? std::vector<db::Rows>(with->begin(), with->begin() + 2)
                                                : c.queryAll({AutomaticVoucherRead(c.engine(), kVoucherTagPayment, number),
                                                              AutomaticVoucherRead(c.engine(), kVoucherTagPaymentCashed, number)});
    for (int i = 0; i < 2; ++i) {
        m_vouchers[i]->setText(AutomaticVoucherOf(vouchers[size_t(i)]));
        m_voucherCaptions[i]->setVisible(!m_vouchers[i]->text().isEmpty());
    }
    const db::Rows v = with && !(*with)[2].empty() && (*with)[2].front().text(0) == code
                           ? (*with)[2]
                           : c.query(Utf8("SELECT 廠商代號, 廠商簡稱, 電話1, 付款天數 FROM 廠商資料 WHERE 廠商代號 = ?"), {code});
    m_vendorFound = !v.empty();
    m_vendorName->setText(v.empty() ? QString() : v.front().text(1).trimmed());
    m_phone->setText(v.empty() ? QString() : v.front().text(2).trimmed());
    m_paymentDays = v.empty() ? QString() : v.front().text(3).trimmed();
    m_days->setText(m_paymentDays);
    retotal();
}

// No payment on the page (the last one deleted, or the one to show gone or unreadable): the vendor,
// vouchers and priced line of the one shown before leave the page with it.
void PaymentForm::clearShownLabels()
{
    for (QLabel* l : m_vouchers) l->clear();
    for (QLabel* l : m_voucherCaptions) l->hide();
    for (QLabel* l : {m_vendorName, m_phone, m_days}) l->clear();
    for (QLabel* l : m_lineAmounts) l->clear();
    m_shownLine.clear();
}

int PaymentForm::TakeHighestKey()
{
    const int status = DocumentForm::TakeHighestKey();
    if (status != 0) clearShownLabels();
    return status;
}

std::vector<db::Command> PaymentForm::ReadsWithDocument(const QString& number) const
{
    const db::Engine e = db::conn().engine();
    // The priced line of the payment's first line goes with them: the strip shows it at once.
    return {AutomaticVoucherRead(e, kVoucherTagPayment, number), AutomaticVoucherRead(e, kVoucherTagPaymentCashed, number),
            {Utf8("SELECT v.廠商代號, v.廠商簡稱, v.電話1, v.付款天數 FROM 付款銷帳資料 h JOIN 廠商資料 v ON v.廠商代號 = TRIM(h.廠商代號) "
                  "WHERE h.付款單號 = ?"),
             {number.trimmed()}},
            {Utf8("SELECT TRIM(COALESCE(p.單號, '')), TRIM(COALESCE(p.入庫單號, '')), p.進貨序, i.入庫單號, i.單別, i.小計, i.稅額, i.合計 "
                  "FROM 付款銷帳明細 p LEFT JOIN 進料入庫明細 i ON COALESCE(i.進貨單號, '') = TRIM(COALESCE(p.單號, '')) "
                  "AND i.入庫單號 = TRIM(p.入庫單號) AND i.進貨序 = p.進貨序 WHERE p.付款單號 = ? ORDER BY p.序 LIMIT 1"),
             {number.trimmed()}}};
}

int PaymentForm::ShowRecord(const QString& key)
{
    int status = DocumentForm::ShowRecord(key);
    if (status != 0) clearShownLabels();
    const std::vector<db::Rows>* with = readsWithDocument(key);
    // The fourth read with the payment (ReadsWithDocument): its first line's priced line.
    const std::optional<db::Rows> firstLine = with && with->size() > 3 ? std::optional<db::Rows>((*with)[3]) : std::nullopt;
    forgetReadsWithDocument();
    // A payment whose vendor is gone from the vendor master is not shown.
    if (status == 0 && !m_vendorFound) {
        m_vendor->clear();
        lineGrid()->clearLines();
        status = 9;
    }
    fitRowsToLines(lineGrid());
    // The strip shows the first line's priced line, or nothing when no payment is shown.
    showLineAmounts(status == 0 && firstLine ? &*firstLine : nullptr);
    // A shown payment waits in its date.
    if (status == 0 && m_date->isEnabled()) {
        m_date->setFocus(Qt::OtherFocusReason);
        m_date->selectAll();
    }
    return status;
}

void PaymentForm::ReadDocument()
{
    DocumentForm::ReadDocument();
    DocumentModel& d = model();
    for (int i = 0; i < 4; ++i) d.header[Utf8(kAccountColumns[i][1])] = m_accountNames[i]->text().trimmed();
    d.header[Utf8("合計")] = m_total->text();
    d.header[Utf8("收款未銷")] = m_open->text();
    // Lines without an allowance or a write-off are not part of the payment.
    std::vector<int> kept;
    for (const DocumentLine& l : d.lines())
        if (l.amount(Utf8("折讓金額")) != 0 || l.amount(Utf8("本次沖帳")) != 0) kept.push_back(l.number);
    d.keepLines(kept);
}

bool PaymentForm::FormKeyDown(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && QApplication::focusWidget() == m_vendor && !IsLocked(m_vendor) && currentMode() == RecordMode::Add) {
        enterVendor();
        return true;
    }
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (e->key() == Qt::Key_Home && mods == Qt::ControlModifier) {
        if (isToolKeyEnabled(Utf8("first"))) GoFirst();
        return true;
    }
    return DocumentForm::FormKeyDown(e);
}

bool PaymentForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_total && e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
        m_total->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
        showInvoiceDifference(false);
    return DocumentForm::eventFilter(watched, e);
}

bool PaymentForm::refusedAsCashed()
{
    if (m_cashed->text().trimmed() != Utf8("Y")) return false;
    msg::warning(Utf8("此筆資料已兌現, 故無法「修改」或「刪除」!"), msg::kWarning, this);
    return true;
}

// In this order, before anything is asked; the number taken and the lines' priced lines are the
// save's to judge.
bool PaymentForm::CheckInput()
{
    if (refusedAsCashed()) return false;
    retotal();
    ZeroPadControl(m_date, 7);
    ZeroPadControl(m_due, 7);
    if (!CheckNumberInput()) return false;
    if (m_vendorName->text().trimmed().isEmpty() || m_date->text().trimmed().isEmpty()) {
        msg::error(Utf8("「廠商」、「日期」欄位不可為空白!"), msg::kError, this);
        m_vendor->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!CheckDateInput()) return false;
    // A year and month alone pass the date check but name no day.
    const QString due = m_due->text().trimmed();
    if (CheckRocDate(due) == 9 || (!due.isEmpty() && due.size() != 7)) {
        msg::warning(Utf8("「到期日」日期輸入錯誤!"), msg::kError, this);
        m_due->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (db::jetVal(m_booked->text()) == 0) {
        msg::warning(Utf8("至少要有一筆銷帳資料才可儲存!"), msg::kWarning, this);
        return false;
    }
    return true;
}

void PaymentForm::DeleteRecord(const QString& key)
{
    if (refusedAsCashed()) return;
    DocumentForm::DeleteRecord(key);
}

void PaymentForm::enterVendor()
{
    const QString typed = m_vendor->text().trimmed();
    db::Rows found;
    try {
        BusyPointer busy;
        found = FindVendorsWithPayables(db::conn(), typed);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依廠商代號取得廠商資料錯誤"), e, this);
    }
    if (found.size() == 1) {
        QStringList vendor;
        for (int i = 0; i < 7; ++i) vendor << found.front().text(i).trimmed();
        chooseVendor(vendor);
    } else if (const auto chosen = RunLookup(Utf8("frm廠商輔助視窗_帳款"), typed, this)) {
        chooseVendor(chosen->values);
    }
    // Enter moves on to the next field as in every header field, also when the lookup chose nothing.
    m_date->setFocus(Qt::OtherFocusReason);
}

void PaymentForm::chooseVendor(const QStringList& vendor)
{
    m_vendor->setText(vendor.value(0).trimmed());
    m_vendorName->setText(vendor.value(1).trimmed());
    m_phone->setText(vendor.value(2).trimmed());
    m_paymentDays = vendor.value(6).trimmed();
    m_days->setText(m_paymentDays);
    LoadOpenItems();
    // The load names the vendor by its code alone, which finds none where the code is also another
    // vendor's short name or index code: the vendor taken keeps its name.
    const QString code = vendor.value(0).trimmed(), name = vendor.value(1).trimmed();
    if (m_vendorName->text().isEmpty() && m_vendor->text().trimmed() == code) m_vendorName->setText(name);
}

void PaymentForm::LoadOpenItems()
{
    if (currentMode() != RecordMode::Add) return;
    // What is pressed while the lines are read neither closes the window nor writes into its grid.
    OperationGuard guard(this);
    ZeroPadControl(m_month, 5);
    // The due date follows the vendor in the box, also one typed without Enter; a code that names
    // no vendor has no payment days, so the due date keeps its text.
    try {
        BusyPointer busy;
        const db::Rows v = db::conn().query(Utf8("SELECT 付款天數 FROM 廠商資料 WHERE 廠商代號 = ?"), {m_vendor->text().trimmed()});
        m_paymentDays = v.empty() ? QString() : v.front().text(0).trimmed();
        m_days->setText(m_paymentDays);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依廠商代號取得廠商資料錯誤"), e, this);
    }
    if (const QString due = PaymentDueDate(m_month->text(), m_paymentDays); !due.isEmpty()) m_due->setText(due);
    // The name of the vendor with open lines the code names, none when it names none.
    try {
        BusyPointer busy;
        const db::Rows v = FindVendorsWithPayables(db::conn(), m_vendor->text());
        m_vendorName->setText(v.size() == 1 ? v.front().text(1).trimmed() : QString());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依廠商代號取得廠商資料錯誤"), e, this);
    }
    SheetGrid* g = lineGrid();
    g->clearLines();
    // A line's 序 is its row: the lines of an earlier vendor or month leave no numbers behind.
    model().clearLines();
    db::Rows rows;
    try {
        BusyPointer busy;
        rows = OpenPayables(db::conn(), m_vendor->text(), m_month->text());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依客戶與請款年月取得未銷帳明細資料錯誤"), e, this);
        return;
    }
    g->setRows(std::max<int>(1, int(rows.size())));
    const int columns[] = {kMonth, kPurchase, kIntake, kPurchaseLine, kCode, kName, kBasis, kDue, kPaidBefore, kUnpaid, kInvoice};
    for (const db::Row& r : rows) {
        const int row = g->lineCount() + 1;
        g->setLineCount(row);
        for (int i = 0; i < 11; ++i) {
            const bool amount = i == 3 || (i >= 7 && i <= 9);
            g->setTextRC(row, columns[i], amount ? NumberToText(r.number(i)) : r.text(i).trimmed());
        }
        lineNumberAt(row);
    }
    retotal();
    showLineAmounts();
}

void PaymentForm::SpreadTotal()
{
    const double amount = db::jetVal(m_total->text());
    if (amount == 0) return;
    SheetGrid* g = lineGrid();
    std::vector<double> unpaid;
    for (int row = 1; row <= g->lineCount(); ++row) unpaid.push_back(g->numberRC(row, kUnpaid));
    const std::vector<double> paid = SpreadPayment(amount, unpaid);
    for (int row = 1; row <= g->lineCount(); ++row)
        if (unpaid[size_t(row - 1)] != 0) g->setTextRC(row, kPaid, NumberToText(paid[size_t(row - 1)]));
    retotal();
}

void PaymentForm::endCellEdit(int row, int col, QString& text, bool&)
{
    SheetGrid* g = lineGrid();
    if (col == kAllowance || col == kAllowanceTax || col == kPaid) {
        const QString typed = text;
        if (NumberOf(text)) text = NumberToText(whole(db::jetVal(text)));
        g->holdRoundedEntry(text, typed, 10);
    }
    if (col == kAllowance) {
        const double tax = whole(db::jetVal(text) * 0.05);
        g->setTextRC(row, kAllowanceTax, NumberToText(tax));
        g->setTextRC(row, kPaid, NumberToText(g->numberRC(row, kUnpaid) - db::jetVal(text) - tax));
    } else if (col == kAllowanceTax) {
        g->setTextRC(row, kPaid, NumberToText(g->numberRC(row, kUnpaid) - g->numberRC(row, kAllowance) - db::jetVal(text)));
    }
    QMetaObject::invokeMethod(this, [this] { retotal(); }, Qt::QueuedConnection);
}

// The priced line under the cursor as its document holds it, returns negative; read once per line.
void PaymentForm::showLineAmounts(const db::Rows* read)
{
    SheetGrid* g = lineGrid();
    const int row = g->activeRow();
    const QString purchase = g->textRC(row, kPurchase).trimmed(), intake = g->textRC(row, kIntake).trimmed();
    const QString key = purchase + QLatin1Char('|') + intake + QLatin1Char('|') + g->textRC(row, kPurchaseLine).trimmed();
    // A line with no purchase number (a free intake line, an empty row) shows nothing.
    if (purchase.isEmpty()) {
        for (QLabel* l : m_lineAmounts) l->clear();
        m_shownLine.clear();
        return;
    }
    if (key == m_shownLine) return;
    m_shownLine = key;
    for (QLabel* l : m_lineAmounts) l->clear();
    const auto show = [this](const db::Row& r, int first) {
        const double sign = r.text(first).trimmed() == Utf8("退貨") ? -1 : 1;
        for (int i = 0; i < 3; ++i) m_lineAmounts[i]->setText(FormatGrouped(sign * r.number(first + i + 1), 0));
    };
    // The line read with the payment, when it is the line under the cursor.
    if (read && !read->empty() && read->front().text(0) == purchase && read->front().text(1) == intake &&
        read->front().number(2) == g->numberRC(row, kPurchaseLine)) {
        if (!read->front().isNull(3)) show(read->front(), 4);
        return;
    }
    try {
        BusyPointer busy;
        const db::Rows r = db::conn().query(Utf8("SELECT 單別, 小計, 稅額, 合計 FROM 進料入庫明細 WHERE COALESCE(進貨單號, '') = ? AND 入庫單號 = ? "
                                               "AND 進貨序 = ?"),
                                            {purchase, intake, qlonglong(g->numberRC(row, kPurchaseLine))});
        if (r.empty()) return;
        show(r.front(), 0);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依進貨單號取得資料錯誤"), e, this);
    }
}

// The vendor invoice's total against the payment: what the invoice allows off.
void PaymentForm::showInvoiceDifference(bool withTotal)
{
    const double invoice = db::jetVal(m_invoice[2]->text());
    if (withTotal) m_invoiceTotal->setText(NumberToText(invoice));
    m_invoiceDifference->setText(invoice == 0 ? Utf8("0") : NumberToText(invoice - db::jetVal(m_total->text())));
}

void PaymentForm::retotal()
{
    SheetGrid* g = lineGrid();
    double due = 0, paidBefore = 0, unpaid = 0, allowance = 0, tax = 0, paid = 0;
    for (int row = 1; row <= g->lineCount(); ++row) {
        due += g->numberRC(row, kDue);
        paidBefore += g->numberRC(row, kPaidBefore);
        unpaid += g->numberRC(row, kUnpaid);
        allowance += g->numberRC(row, kAllowance);
        tax += g->numberRC(row, kAllowanceTax);
        paid += g->numberRC(row, kPaid);
    }
    const double total = db::jetVal(m_cash->text()) + db::jetVal(m_cheque->text());
    m_booked->setText(NumberToText(allowance + tax + paid));
    m_total->setText(NumberToText(total));
    m_open->setText(NumberToText(total - paid));
    m_paidTotal->setText(NumberToText(paid));
    const double sums[] = {due, paidBefore, unpaid, allowance, tax, paid, unpaid - allowance - tax - paid};
    for (int i = 0; i < 7; ++i) m_sums[i]->setText(NumberToText(sums[i]));
}

void PaymentForm::openAccounts()
{
    NamedFields host(this);
    // The vouchers shown are those of the payment as loaded (none while a new one is entered).
    ShowNamedFormModal(Utf8("frm會計科目_付款"), this, {.key = currentKey(), .mode = Utf8("付款"), .host = &host});
}

void PaymentForm::ApplyQueryOption(int index)
{
    DocumentForm::ApplyQueryOption(index);
    // Box 1 is the end date of the date option; boxes 2 and 3 the range of the first three.
    m_queryDates->hideAll();
    if (index <= 2) {
        m_queryDates->show(2, Utf8("起始日期:"), RocDateDaysAgo60());
        m_queryDates->show(3, Utf8("結束日期:"), MonthEndRocDate());
    }
    if (index == 3) {
        queryText()->setText(RocDateDaysAgo60());
        m_queryDates->show(1, Utf8("結束日期:"), MonthEndRocDate());
    }
    FocusQueryCondition(queryText());
}

void PaymentForm::BuildQuerySql()
{
    const QString text = queryText()->text().trimmed();
    const QString pattern = Utf8("%") + LikeEscaped(text) + Utf8("%");
    const QString from = m_queryDates->text(2), to = m_queryDates->text(3);
    // A shortened end date covers every date that begins with it, and shows how.
    const QString end = m_queryDates->text(1).leftJustified(7, QLatin1Char('z'));
    const QString dates = Utf8(" AND p.日期 >= ? AND p.日期 <= ?");
    QString where;
    db::Params params;
    // Nothing typed adds no condition: a payment without the value (no cheque, no remark) is listed too.
    const auto contains = [&](const QString& column) {
        if (text.isEmpty()) return Utf8("1 = 1");
        params.push_back(pattern);
        return Utf8("%1 LIKE ? ESCAPE '!'").arg(column);
    };
    switch (queryOption()) {
    case 0: {
        const NumberCondition n = NumberContains(Utf8("p.付款單號"), Utf8("付款銷帳資料"), Utf8("付款單號"), text);
        where = n.sql + dates;
        params = n.params;
        params.insert(params.end(), {from, to});
        break;
    }
    case 1: where = contains(Utf8("p.廠商代號")) + dates; params.insert(params.end(), {from, to}); break;
    case 2: where = contains(Utf8("v.廠商簡稱")) + dates; params.insert(params.end(), {from, to}); break;
    case 3:
        m_queryDates->box(1)->setText(end);
        where = Utf8("p.日期 >= ? AND p.日期 <= ?");
        params = {text, end};
        break;
    case 4: where = contains(Utf8("p.備註")); break;
    case 5: where = contains(Utf8("p.支票號碼")); break;
    default:
    {
        const NumberCondition n = NumberContains(Utf8("d.單號"), Utf8("付款銷帳明細"), Utf8("單號"), text);
        where = Utf8("EXISTS (SELECT 1 FROM 付款銷帳明細 d WHERE d.付款單號 = p.付款單號 AND %1)").arg(n.sql);
        params = n.params;
        break;
    }
    }
    setQuerySql(Utf8("SELECT p.付款單號, v.廠商簡稱 AS 廠商, p.請款年月 AS 付款年月, p.日期, p.現金, p.支票金額, p.支票號碼, p.到期日, "
                   "p.合計, p.備註 AS 發票號碼, p.付款單號 AS \"H付款單號\" FROM 付款銷帳資料 p JOIN 廠商資料 v ON v.廠商代號 = p.廠商代號 WHERE ") +
                where + Utf8(" ORDER BY p.日期 DESC, p.付款單號 DESC"));
    QueryParams = params;
    QueryColumnWidths = {1200, 1100, 1000, 900, 1000, 1000, 1400, 900, 0, 1400, 0};
}
