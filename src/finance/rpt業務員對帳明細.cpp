#include "finance/rpt業務員對帳明細.h"
#include "master/PaperUnits.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"
#include <cmath>

namespace {

QString rcl(const char* s) { return QString::fromUtf8(s); }

QString plainNumber(double v) { return QString::number(RoundTo(v, 6), 'g', 15); }
QString autoAmount(double v) { return FormatAmountAuto(plainNumber(v)); }
bool reamsOrSheets(const QString& unit) { return unit == rcl("令") || unit == rcl("張"); }

QString sizeUnitText(const QString& unit)
{
    if (unit == rcl("英吋")) return rcl("吋");
    if (unit == rcl("公分")) return rcl("CM");
    if (unit == rcl("台尺")) return rcl("尺");
    if (unit == rcl("公斤")) return rcl("KG");
    return unit.left(2);
}

} // namespace

QString ReconciliationQuantityText(const QString& unit, double reams, double sheets, bool isReturn)
{
    QString text;
    if (!reamsOrSheets(unit)) text = autoAmount(sheets) + unit;
    else if (reams == 0) text = autoAmount(sheets) + rcl("張");
    else text = plainNumber(reams) + rcl("令") + plainNumber(sheets) + rcl("張");
    return isReturn ? rcl("-") + text : text;
}

QString ReconciliationSubtotalText(const QString& unit, double quantity)
{
    if (!reamsOrSheets(unit)) return autoAmount(quantity) + unit;
    const double reams = std::floor(quantity);
    const double sheets = RoundTo(quantity - reams, 3) * kSheetsPerReam;
    if (reams == 0) return autoAmount(sheets) + rcl("張");
    return plainNumber(reams) + rcl("令") + plainNumber(sheets) + rcl("張");
}

rpt業務員對帳明細::rpt業務員對帳明細(const SalesmanReconciliationRequest& request)
    : report::Layout(rcl("rpt業務員對帳明細"), rcl("業務員對帳明細"))
{
    const ReceivableStatement st = SalesmanReconciliationStatement(request);
    setQuery(st.sql, st.params);
    defaultFont.family = rcl("新細明體");
    defaultFont.size = 9;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int L = 90, R = 11520;
    report::Section& h = addGroupHeader(rcl("業務員代號"));
    h.repeatOnEveryPage = true;
    h.height = 1950;
    const report::PageHeading heading{.company = {L, 0, R - L, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {rcl("lbl標題"), 4200, 480, 3000, 420},
                                      .titleText = rcl("業務員對帳明細"),
                                      .titleSize = 18,
                                      .periodCaption = {rcl("lbl銷貨日期"), 3300, 1020, 1000, 270},
                                      .periodCaptionText = rcl("銷貨日期："),
                                      .periodFrom = {rcl("txt日期_起"), 4300, 1020, 1000, 270},
                                      .periodTilde = {rcl("lbl至"), 5300, 1020, 240, 270},
                                      .periodTo = {rcl("txt日期_末"), 5540, 1020, 1000, 270},
                                      .dateCaption = {rcl("lbl印表日期"), 9000, 1020, 1000, 270},
                                      .dateCaptionText = rcl("列表日期："),
                                      .date = {rcl("txt印表日期"), 10000, 1020, 1200, 270},
                                      .pageCaption = {rcl("lbl頁次"), 9000, 720, 1000, 270},
                                      .page = {rcl("txt頁次"), 10000, 720, 1200, 270},
                                      .rule = {rcl("lin表頭"), L, 1360, R}};
    report::addPageHeading(h, heading);
    h.addLabel(rcl("lbl業務員"), L, 1020, 1000, 270, rcl("業  務  員："));
    h.addField(rcl("txt業務員名稱"), 1090, 1020, 2100, 270, rcl("業務員名稱"));
    const QString from = RocDateDisplay(request.dateFrom.trimmed());
    const QString to = RocDateDisplay(request.dateTo.trimmed().isEmpty() ? rcl("9999999") : request.dateTo.trimmed());
    h.onFormat = [this, heading, from, to] { report::fillPageHeading(*this, heading, ++m_headerCount, from, to); };
    const std::tuple<const char*, const char*, int, int> heads[] = {
        {"客    戶", "客戶簡稱", 90, 870},  {"日期", "銷貨日期", 975, 480},     {"銷貨單", "銷貨單號", 1470, 735},
        {"廠牌", "廠牌", 2220, 465},      {"紙 品 名 稱", "紙品名稱", 2700, 1110}, {"基 重", "基重", 3825, 585},
        {"規        格", "規格", 4425, 1665}, {"數       量", "數量", 6105, 1125},  {"單   價", "單價", 7245, 915},
        {"小   計", "小計", 8175, 660},    {"磅 重", "令重", 8850, 585},       {"地點", "廠商簡稱", 9450, 465},
        {"備註說明", "說明", 9930, 870},    {"磅/折", "磅折", 10815, 705}};
    for (const auto& [caption, name, left, width] : heads) {
        h.addLabel(rcl("lbl欄") + rcl(name), left, 1480, width, 270, rcl(caption)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    }
    h.addLine(rcl("lin欄"), L, 1830, R, 1830);

    report::Section& customerHeader = addGroupHeader(rcl("客戶代號"));
    customerHeader.height = 0;

    report::Section& d = detail();
    d.height = 360;
    const auto field = [&d](const char* name, int left, int width, const char* column = "") -> report::Control& {
        return d.addField(rcl("txt") + rcl(name), left, 45, width, 270, rcl(column));
    };
    field("客戶簡稱", 90, 870);
    field("銷貨日期", 975, 480);
    field("銷貨單號", 1470, 735);
    field("廠牌", 2220, 465);
    field("紙品名稱", 2700, 1110);
    field("基重", 3825, 585).setAlign(Qt::AlignRight | Qt::AlignTop).font.size = 8;
    field("長", 4425, 600).setAlign(Qt::AlignRight | Qt::AlignTop).font.size = 8;
    d.addLabel(rcl("lbl乘"), 5025, 45, 135, 270, rcl("*")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    field("寬", 5160, 600).setAlign(Qt::AlignRight | Qt::AlignTop).font.size = 8;
    field("規格單位", 5760, 345);
    field("數量", 6105, 1125).setAlign(Qt::AlignRight | Qt::AlignTop);
    field("單價", 7245, 750, "單價").setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addLabel(rcl("lbl議價"), 7995, 45, 180, 270, rcl("*"));
    field("小計", 8100, 735).setAlign(Qt::AlignRight | Qt::AlignTop).font.size = 8;
    field("令重", 8850, 585, "令重").setAlign(Qt::AlignRight | Qt::AlignTop);
    field("廠商簡稱", 9450, 465);
    field("說明", 9930, 870, "說明");
    field("磅折", 10815, 705).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.onFormat = [this] {
        const db::Row& r = record();
        const auto text = [&r](const char* column) { return r.text(rcl(column)).trimmed(); };
        const auto set = [this](const char* name, const QString& value) { control(rcl("txt") + rcl(name)).text = value; };
        const QString code = text("客戶代號");
        if (recordIndex() == 0) m_prevCustomer = code;
        bool showName;
        if (code != m_prevCustomer) {
            m_prevCustomer = code;
            m_customerLine = 1;
            showName = true;
        } else {
            showName = ++m_customerLine == 1;
        }
        set("客戶簡稱", showName ? r.text(rcl("客戶簡稱")) : QString());
        set("銷貨日期", db::jetFormat(db::jetVal(r.text(rcl("銷貨日期")).mid(3)), rcl("00/00")));
        set("銷貨單號", r.text(rcl("銷貨單號")).mid(3));
        set("廠牌", r.text(rcl("廠牌")).left(2));
        set("紙品名稱", LeftBytes(text("紙品名稱"), 12));
        set("基重", db::jetFormat(db::jetVal(text("基重")), rcl("0.00")));
        set("長", db::jetFormat(db::jetVal(r.text(rcl("長"))), rcl("0.00")));
        set("寬", db::jetFormat(db::jetVal(r.text(rcl("寬"))), rcl("0.00")));
        set("規格單位", sizeUnitText(text("規格單位")));
        const QString unit = text("單位");
        m_lastUnit = unit;
        const double sheets = db::jetVal(r.text(rcl("張")));
        set("數量", ReconciliationQuantityText(unit, db::jetVal(r.text(rcl("令"))), sheets, text("單別") == rcl("銷退")));
        m_customerQty += reamsOrSheets(unit) ? db::jetVal(r.text(rcl("令數"))) : sheets;
        QString poundOrDiscount;
        const QString priceUnit = text("計價單位");
        if (priceUnit == rcl("磅")) {
            const double pound = db::jetVal(r.text(rcl("磅價")));
            if (pound != 0) poundOrDiscount = autoAmount(pound);
        } else if (reamsOrSheets(priceUnit)) {
            const double discount = db::jetVal(r.text(rcl("折扣")));
            if (discount != 0 && discount != 100) poundOrDiscount = plainNumber(discount) + rcl("％");
        }
        set("磅折", poundOrDiscount);
        const QString amount = r.text(rcl("小計")).trimmed();
        set("小計", amount.isEmpty() ? QString() : autoAmount(db::jetVal(amount)));
        control(rcl("lbl議價")).visible = !text("議價").isEmpty();
        m_customerAmount += db::jetVal(amount);
        m_salesmanAmount += db::jetVal(amount);
        ++m_lineCount;
    };

    report::Section& customerFooter = groupFooter(2);
    customerFooter.height = 390;
    customerFooter.addLabel(rcl("lbl小計"), 4425, 45, 1665, 270, rcl("小        計："));
    customerFooter.addField(rcl("txt數量小計"), 6105, 45, 1125, 270).setAlign(Qt::AlignRight | Qt::AlignTop);
    customerFooter.addField(rcl("txt小計小計"), 7900, 45, 935, 270).setAlign(Qt::AlignRight | Qt::AlignTop);
    customerFooter.addLine(rcl("lin小計"), L, 360, R, 360);
    customerFooter.onFormat = [this] {
        control(rcl("txt數量小計")).text = ReconciliationSubtotalText(m_lastUnit, m_customerQty);
        control(rcl("txt小計小計")).text = autoAmount(m_customerAmount);
        m_customerQty = 0;
        m_customerAmount = 0;
    };

    report::Section& salesmanFooter = groupFooter(1);
    salesmanFooter.height = 525;
    salesmanFooter.newPage = report::NewPage::After;
    salesmanFooter.addLabel(rcl("lbl合計"), L, 90, 1200, 270, rcl("合        計："));
    salesmanFooter.addField(rcl("txt筆數"), 1470, 90, 735, 270).setAlign(Qt::AlignRight | Qt::AlignTop);
    salesmanFooter.addLabel(rcl("lbl筆"), 2220, 90, 300, 270, rcl("筆"));
    salesmanFooter.addField(rcl("txt合計"), 7600, 90, 1235, 270).setAlign(Qt::AlignRight | Qt::AlignTop);
    salesmanFooter.addLine(rcl("lin合計"), L, 480, R, 480);
    salesmanFooter.onFormat = [this] {
        control(rcl("txt筆數")).text = QString::number(m_lineCount);
        control(rcl("txt合計")).text = autoAmount(m_salesmanAmount);
        m_customerQty = 0;
        m_customerAmount = 0;
        m_salesmanAmount = 0;
        m_lineCount = 0;
    };
}

void rpt業務員對帳明細::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(200, 400, 0, 1000);
    m_customerQty = m_customerAmount = m_salesmanAmount = 0;
    m_prevCustomer.clear();
    m_customerLine = m_lineCount = m_headerCount = 0;
}
