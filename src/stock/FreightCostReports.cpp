#include "stock/FreightCostReports.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "stock/DispatchTrips.h"
#include "common/core/globals.h"
#include "stock/frm運送金額.h"
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

struct CostColumn {
    const char* field;
    const char* caption;
    int left, width;
    bool right;
};
const CostColumn kCostColumns[] = {{"日期", "派車日期", 90, 1000, false},   {"運送單號", "派車單號", 1120, 1100, false},
                                   {"銷貨單號", "銷貨單號", 2250, 1150, false}, {"運送地點", "運送地點", 3430, 3000, false},
                                   {"公斤", "公　噸", 6460, 900, true},        {"車別", "車　　　　別", 7390, 1100, false},
                                   {"地區", "地　　　　區", 8520, 1100, false}, {"合計", "金    額", 9650, 1150, true}};
constexpr int kCostWidth = 10710;

report::PageHeading costHeading(const QString& title, const QString& company)
{
    return {.company = {90, 0, kCostWidth, 500},
            .companyName = company,
            .companySize = 18,
            .title = {Utf8("lbl標題"), 90, 500, kCostWidth, 420},
            .titleText = title,
            .titleSize = 16,
            .dateCaption = {Utf8("lbl印表日期"), 7700, 1280, 1300, 280},
            .date = {Utf8("txt印表日期"), 9000, 1280, 1800, 280},
            .pageCaption = {Utf8("lbl頁次"), 7700, 980, 1300, 280},
            .page = {Utf8("txt頁次"), 9000, 980, 1800, 280},
            .rule = {Utf8("lin表頭"), 90, 1620, 90 + kCostWidth}};
}

// A sum of the lines as they add up in decimals: a hundred lines of 0.1 ton are 10, not 10.000000.
QString sumText(const QVariant& sum) { return FormatAmountAuto(NumberToText(SumWithoutNoise(db::jetVal(sum)))); }

// A range end as the headings show it; no end date reads as a run of nines.
QString rangeEnd(const QString& date)
{
    return date.trimmed().isEmpty() ? Utf8("9999/99/99") : RocDateDisplay(date.trimmed());
}

} // namespace

rpt運費成本明細::rpt運費成本明細(const FreightCostFilter& f) : report::Layout(Utf8("rpt運費成本明細"), Utf8("派車成本明細表"))
{
    const DispatchStatement st = FreightCostStatement(false, f.driver, f.dateFrom, f.dateTo, db::conn().engine());
    setQuery(st.sql, st.params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 10;
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader(Utf8("業務員代號"));
    h.repeatOnEveryPage = true;
    h.height = 2000;
    const report::PageHeading heading = costHeading(Utf8("派車成本明細表"), f.company);
    report::addPageHeading(h, heading);
    h.addLabel(Utf8("lbl司機"), 90, 980, 1200, 280, Utf8("司       機："));
    h.addField(Utf8("txt司機"), 1290, 980, 3500, 280);
    h.addLabel(Utf8("lbl派車日期"), 90, 1280, 1200, 280, Utf8("派車日期："));
    h.addField(Utf8("txt日期1"), 1290, 1280, 1300, 280).text = f.dateFrom.trimmed().isEmpty() ? QString() : rangeEnd(f.dateFrom);
    h.addLabel(Utf8("lbl至"), 2590, 1280, 300, 280, Utf8("～"));
    h.addField(Utf8("txt日期2"), 2890, 1280, 1300, 280).text = rangeEnd(f.dateTo);
    report::Section& trip = addGroupHeader(Utf8("運送單號"));
    trip.height = 0;
    report::Section& d = detail();
    d.height = 340;
    for (const CostColumn& k : kCostColumns) {
        const QString field = Utf8(k.field);
        h.addLabel(Utf8("lbl") + field, k.left, 1680, k.width, 280, Utf8(k.caption)).font.underline = true;
        report::Control& c = d.addField(Utf8("txt") + (field == Utf8("合計") ? Utf8("金額") : field), k.left, 30, k.width, 280, field);
        if (k.right) c.setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    h.onFormat = [this, heading] {
        const QString driver = record().text(Utf8("業務員代號")).trimmed();
        control(Utf8("txt司機")).text = driver + Utf8("  ") + record().text(Utf8("業務員名稱")).trimmed();
        report::fillPageHeading(*this, heading, ++m_page);
    };
    d.onFormat = [this] {
        // A trip's date and number on its first line only.
        const QString number = record().text(Utf8("運送單號")).trimmed();
        const bool first = number != m_trip;
        m_trip = number;
        control(Utf8("txt日期")).text = first ? RocDateDisplay(record().text(Utf8("日期")).trimmed()) : QString();
        control(Utf8("txt運送單號")).text = first ? number : QString();
        control(Utf8("txt金額")).text = FormatAmountAuto(NumberToText(db::jetVal(record().value(Utf8("合計")))));
        control(Utf8("txt公斤")).text = FormatAmountAuto(NumberToText(db::jetVal(record().value(Utf8("公斤")))));
    };
    report::Section& tripEnd = groupFooter(2);
    tripEnd.height = 15;
    tripEnd.addLine(Utf8("lin派車"), 90, 0, 90 + kCostWidth, 0, 1);
    report::Section& end = groupFooter(1);
    end.height = 500;
    end.newPage = report::NewPage::After;
    end.addLine(Utf8("lin合計"), 90, 20, 90 + kCostWidth, 20, 1);
    end.addLabel(Utf8("lbl合計"), 90, 100, 1200, 300, Utf8("合　　計："));
    end.addField(Utf8("txt筆數"), 1290, 100, 700, 300).setAlign(Qt::AlignRight | Qt::AlignTop).setSummary(report::SummaryFunc::Count);
    end.addLabel(Utf8("lbl筆"), 2030, 100, 400, 300, Utf8("筆"));
    end.addField(Utf8("txt公斤1"), 6160, 100, 1200, 300, Utf8("公斤")).setAlign(Qt::AlignRight | Qt::AlignTop).setSummary(report::SummaryFunc::Sum);
    end.addField(Utf8("txt運費總計"), 9250, 100, 1550, 300, Utf8("合計")).setAlign(Qt::AlignRight | Qt::AlignTop).setSummary(report::SummaryFunc::Sum);
    end.onFormat = [this] {
        for (const char* n : {"txt公斤1", "txt運費總計"}) {
            report::Control& c = control(Utf8(n));
            c.text = sumText(c.value);
        }
    };
    // The next driver's pages count from 1: the count restarts once the totals' page is known, so
    // totals carried onto a page of their own are headed with the driver's next page number.
    end.onBeforePrint = [this] { m_page = 0; };
}

void rpt運費成本明細::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 400, 400);
    m_page = 0;
    m_trip.clear();
}

rpt運費成本總表::rpt運費成本總表(const FreightCostFilter& f) : report::Layout(Utf8("rpt運費成本總表"), Utf8("派車成本總表"))
{
    const DispatchStatement st = FreightCostStatement(true, f.driver, f.dateFrom, f.dateTo, db::conn().engine());
    setQuery(st.sql, st.params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 11;
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader(QString());
    h.repeatOnEveryPage = true;
    h.height = 2000;
    const report::PageHeading heading = costHeading(Utf8("派車成本總表"), f.company);
    report::addPageHeading(h, heading);
    h.addLabel(Utf8("lbl派車日期"), 90, 1280, 1200, 280, Utf8("派車日期："));
    h.addField(Utf8("txt日期"), 1290, 1280, 3500, 280).text =
        (f.dateFrom.trimmed().isEmpty() ? QString() : rangeEnd(f.dateFrom)) + Utf8(" ～ ") + rangeEnd(f.dateTo);
    const CostColumn columns[] = {{"業務員代號", "司機代號", 90, 1500, false}, {"業務員名稱", "司  機  姓  名", 1700, 3000, false},
                                  {"運費", "金　　　額", 4800, 2000, true}};
    report::Section& d = detail();
    d.height = 400;
    for (const CostColumn& k : columns) {
        const QString field = Utf8(k.field);
        h.addLabel(Utf8("lbl") + field, k.left, 1680, k.width, 280, Utf8(k.caption)).font.underline = true;
        report::Control& c = d.addField(Utf8("txt") + (field == Utf8("運費") ? Utf8("總運費") : field), k.left, 40, k.width, 300, field);
        if (k.right) c.setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    d.addLine(Utf8("lin明細"), 90, 380, 6800, 380, 1);
    d.onFormat = [this] { control(Utf8("txt總運費")).text = sumText(record().value(Utf8("運費"))); };
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page); };
    // The total closes the heading's group, so a page it falls on alone is headed as the others.
    report::Section& end = groupFooter(1);
    end.height = 500;
    end.addLine(Utf8("lin合計"), 90, 20, 6800, 20, 1);
    end.addLabel(Utf8("lbl合計"), 90, 100, 1200, 300, Utf8("合　　計："));
    end.addField(Utf8("txt筆數"), 1290, 100, 700, 300).setAlign(Qt::AlignRight | Qt::AlignTop).setSummary(report::SummaryFunc::Count);
    end.addLabel(Utf8("lbl筆"), 2030, 100, 400, 300, Utf8("筆"));
    end.addField(Utf8("txt運費總計"), 4800, 100, 2000, 300, Utf8("運費"))
        .setAlign(Qt::AlignRight | Qt::AlignTop)
        .setSummary(report::SummaryFunc::Sum, report::SummaryRange::Report);
    end.onFormat = [this] {
        report::Control& c = control(Utf8("txt運費總計"));
        c.text = sumText(c.value);
    };
}

void rpt運費成本總表::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 500, 400, 500);
    m_page = 0;
}

FreightCostDialog::FreightCostDialog(bool summary) : QWidget(nullptr, Qt::Window), m_summary(summary)
{
    m_activation = new FirstActivation(this, [this] {
        m_dateFrom->setText(RocDateDaysAgo60());
        m_dateTo->setText(TodayRocDate());
    });
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(summary ? Utf8("frm運費成本總表") : Utf8("frm運費成本明細"));
    setWindowTitle(summary ? Utf8("派車成本總表") : Utf8("派車成本明細"));
    auto* outer = new QVBoxLayout(this);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(Utf8("Toolbar1"));
    QAction* exit = toolbar->addAction(Utf8("   離開   "));
    exit->setObjectName(Utf8("exit"));
    if (QWidget* w = toolbar->widgetForAction(exit)) w->setObjectName(Utf8("exit"));
    connect(exit, &QAction::triggered, this, [this] { close(); });
    outer->addWidget(toolbar);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(Utf8("條件設定"), this), 0, 0, 1, 3);
    m_driver = new QLineEdit(this);
    m_driver->setObjectName(Utf8("txt業務員代號"));
    m_driver->setMaxLength(8);
    InstallUpperCase(m_driver);
    m_driverName = new QLabel(this);
    m_driverName->setObjectName(Utf8("lbl業務員名稱"));
    auto* staffButton = new QPushButton(Utf8("..."), this);
    staffButton->setObjectName(Utf8("scmd業務員"));
    staffButton->setAutoDefault(false);
    auto* driverRow = new QHBoxLayout;
    driverRow->addWidget(m_driver);
    driverRow->addWidget(staffButton);
    driverRow->addWidget(m_driverName, 1);
    grid->addWidget(new QLabel(Utf8("司　　機:"), this), 1, 0);
    grid->addLayout(driverRow, 1, 1);
    m_dateFrom = new QLineEdit(this);
    m_dateFrom->setObjectName(Utf8("txt日期_起"));
    m_dateTo = new QLineEdit(this);
    m_dateTo->setObjectName(Utf8("txt日期_末"));
    for (QLineEdit* d : {m_dateFrom, m_dateTo}) {
        d->setMaxLength(7);
        InstallKeyFilter(d, 1);
        InstallSelectAllOnFocus(d);
    }
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_dateFrom);
    dates->addWidget(new QLabel(Utf8("～"), this));
    dates->addWidget(m_dateTo);
    dates->addStretch(1);
    grid->addWidget(new QLabel(Utf8("派車日期:"), this), 2, 0);
    grid->addLayout(dates, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QVBoxLayout;
    const std::pair<const char*, const char*> captions[] = {{"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "離　　開"}};
    QList<QPushButton*> made;
    for (const auto& [name, caption] : captions) {
        auto* b = new QPushButton(Utf8(caption), this);
        b->setObjectName(Utf8(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        made << b;
    }
    buttons->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(grid, 1);
    body->addLayout(buttons);
    outer->addLayout(body);
    outer->addStretch(1);
    // While a report is made, what is pressed meanwhile prints or closes nothing.
    connect(made[0], &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintFreightCostReport(false);
    });
    connect(made[1], &QPushButton::clicked, this, [this] {
        OperationGuard guard(this);
        PrintFreightCostReport(true);
    });
    connect(made[2], &QPushButton::clicked, this, [this] { close(); });
    connect(m_driver, &QLineEdit::textChanged, this, [this] { m_driverName->clear(); });
    // Without a choice the field keeps what was typed: it filters as it stands.
    auto take = [this](const QString& text) {
        const auto driver = TakeDriver(text, this);
        if (!driver) return;
        m_driver->setText(driver->first);
        m_driverName->setText(driver->second);
    };
    connect(m_driver, &QLineEdit::returnPressed, this, [this, take] { take(m_driver->text().trimmed()); });
    connect(staffButton, &QPushButton::clicked, this, [take] { take(QString()); });
    const QList<QWidget*> boxes{m_dateFrom, m_dateTo};
    new DialogKeys(this, [this, boxes](QWidget* target, QKeyEvent* k) {
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || !boxes.contains(target)) return false;
        FocusNextControl(this);
        return true;
    });
    resize(560, 240);
}

bool FreightCostDialog::event(QEvent* e)
{
    if (e->type() == QEvent::Show && m_activation->pending()) {
        CenterForm(this);
        ClearFormInputs(*this);
    }
    return QWidget::event(e);
}

void FreightCostDialog::PrintFreightCostReport(bool preview)
{
    // Six digits are a date of a year below 100 (991231): padded before the text compare, which would
    // put them after every later date.
    for (QLineEdit* d : {m_dateFrom, m_dateTo}) ZeroPadControl(d, 7);
    for (QLineEdit* d : {m_dateFrom, m_dateTo})
        if (CheckRocDate(d->text().trimmed()) == 9) {
            msg::warning(Utf8("「運送日期」日期輸入錯誤!"), msg::kError, this);
            d->setFocus(Qt::OtherFocusReason);
            return;
        }
    FreightCostFilter f{m_driver->text().trimmed(), m_dateFrom->text().trimmed(), m_dateTo->text().trimmed()};
    try {
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            const DispatchStatement st = FreightCostStatement(m_summary, f.driver, f.dateFrom, f.dateTo, c.engine());
            if (c.query(st.sql + Utf8(" LIMIT 1"), st.params).empty()) {
                busy.restore();
                msg::warning(Utf8("查無任何資料!"), msg::kInfo, this);
                return;
            }
            const db::Rows company = c.query(Utf8("SELECT 請款名稱 FROM 公司基本資料 LIMIT 1"));
            if (!company.empty()) f.company = company.front().text(0).trimmed();
        }
        std::unique_ptr<report::Layout> report;
        if (m_summary) report = std::make_unique<rpt運費成本總表>(f);
        else report = std::make_unique<rpt運費成本明細>(f);
        if (preview) report->preview(this);
        else report->print(this);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("印表錯誤"), e, this);
    }
}
