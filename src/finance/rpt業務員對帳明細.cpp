/*
 * Prints a salesman's sales and return lines by customer, with quantity and amount subtotals and a
 * closing line count and amount. The query is grouped by salesman, then customer. The line event
 * turns each record into short cell texts and adds to the running sums; the customer footer prints
 * and clears its sums, then the salesman footer does the same for its own. Two free functions
 * write quantities as reams and sheets, one for a line and one for a subtotal.
 */
#include "finance/rpt業務員對帳明細.h"
#include "master/PaperUnits.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"
#include <cmath>

namespace {

// Takes floating-point residue out of a value before it becomes text, so sums don't print long
// tails of decimals.
QString plainNumber(double v) { return NumberToText(SumWithoutNoise(v)); }
QString autoAmount(double v) { return FormatAmountAuto(plainNumber(v)); }
bool reamsOrSheets(const QString& unit) { return unit == Utf8("令") || unit == Utf8("張"); }

// Shortens size units for their narrow cell; a unit not listed is cut to two characters.
QString sizeUnitText(const QString& unit)
{
    if (unit == Utf8("英吋")) return Utf8("吋");
    if (unit == Utf8("公分")) return Utf8("CM");
    if (unit == Utf8("台尺")) return Utf8("尺");
    if (unit == Utf8("公斤")) return Utf8("KG");
    return unit.left(2);
}

} // namespace

// Writes a line's quantity by unit: 25 in 公斤 gives 25公斤, no reams and 200 sheets give 200張, 2
// reams and 100 sheets give 2令100張. A return gets a minus put in front of the text, so reams and
// sheets are expected as positive numbers.
QString ReconciliationQuantityText(const QString& unit, double reams, double sheets, bool isReturn)
{
    QString text;
    if (!reamsOrSheets(unit)) text = autoAmount(sheets) + unit;
    else if (reams == 0) text = autoAmount(sheets) + Utf8("張");
    else text = plainNumber(reams) + Utf8("令") + plainNumber(sheets) + Utf8("張");
    return isReturn ? Utf8("-") + text : text;
}

// Expects reams when the unit is 令 or 張, and otherwise a count in the unit itself. The whole part
// becomes reams and the fraction sheets: 2.4 prints 2 reams and 0.4 times kSheetsPerReam sheets.
QString ReconciliationSubtotalText(const QString& unit, double quantity)
{
    if (!reamsOrSheets(unit)) return autoAmount(quantity) + unit;
    // 13 reams added up can come out just below 13.
    const double count = SumWithoutNoise(quantity);
    // More returned than sold: marked as a return line is.
    if (count < 0) return Utf8("-") + ReconciliationSubtotalText(unit, -count);
    const double reams = std::floor(count);
    // The rounding is needed because 2.4 - 2 comes out slightly below 0.4 and would give a broken
    // sheet count.
    const double sheets = RoundTo(count - reams, 3) * kSheetsPerReam;
    if (reams == 0) return autoAmount(sheets) + Utf8("張");
    return plainNumber(reams) + Utf8("令") + plainNumber(sheets) + Utf8("張");
}

rpt業務員對帳明細::rpt業務員對帳明細(const SalesmanReconciliationRequest& request)
    : report::Layout(Utf8("rpt業務員對帳明細"), Utf8("業務員對帳明細"))
{
    const ReceivableStatement st = SalesmanReconciliationStatement(request);
    setQuery(st.sql, st.params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 9;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int L = 90, R = 11520;
    // Group 1 is the salesman. Its header repeats on every page, so it carries the page heading as
    // well as the salesman's name.
    report::Section& h = addGroupHeader(Utf8("業務員代號"));
    h.repeatOnEveryPage = true;
    h.height = 1950;
    const report::PageHeading heading{.company = {L, 0, R - L, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {Utf8("lbl標題"), 4200, 480, 3000, 420},
                                      .titleText = Utf8("業務員對帳明細"),
                                      .titleSize = 18,
                                      .periodCaption = {Utf8("lbl銷貨日期"), 3300, 1020, 1000, 270},
                                      .periodCaptionText = Utf8("銷貨日期："),
                                      .periodFrom = {Utf8("txt日期_起"), 4300, 1020, 1000, 270},
                                      .periodTilde = {Utf8("lbl至"), 5300, 1020, 240, 270},
                                      .periodTo = {Utf8("txt日期_末"), 5540, 1020, 1000, 270},
                                      .dateCaption = {Utf8("lbl印表日期"), 9000, 1020, 1000, 270},
                                      .dateCaptionText = Utf8("列表日期："),
                                      .date = {Utf8("txt印表日期"), 10000, 1020, 1200, 270},
                                      .pageCaption = {Utf8("lbl頁次"), 9000, 720, 1000, 270},
                                      .page = {Utf8("txt頁次"), 10000, 720, 1200, 270},
                                      .rule = {Utf8("lin表頭"), L, 1360, R}};
    report::addPageHeading(h, heading);
    h.addLabel(Utf8("lbl業務員"), L, 1020, 1000, 270, Utf8("業  務  員："));
    h.addField(Utf8("txt業務員名稱"), 1090, 1020, 2100, 270, Utf8("業務員名稱"));
    const QString from = RocDateDisplay(request.dateFrom.trimmed());
    // This fallback is for the heading alone; the query gets its range from
    // SalesmanReconciliationStatement.
    const QString to = RocDateDisplay(request.dateTo.trimmed().isEmpty() ? Utf8("9999999") : request.dateTo.trimmed());
    // No footer resets m_headerCount, so page numbers run on from one salesman to the next.
    h.onFormat = [this, heading, from, to] { report::fillPageHeading(*this, heading, ++m_headerCount, from, to); };
    // 規格 is one heading over four cells: length, the * sign, width and size unit, from 4425 to
    // 6105.
    const std::tuple<const char*, const char*, int, int> heads[] = {
        {"客    戶", "客戶簡稱", 90, 870},  {"日期", "銷貨日期", 975, 480},     {"銷貨單", "銷貨單號", 1470, 735},
        {"廠牌", "廠牌", 2220, 465},      {"紙 品 名 稱", "紙品名稱", 2700, 1110}, {"基 重", "基重", 3825, 585},
        {"規        格", "規格", 4425, 1665}, {"數       量", "數量", 6105, 1125},  {"單   價", "單價", 7245, 915},
        {"小   計", "小計", 8175, 660},    {"磅 重", "令重", 8850, 585},       {"地點", "廠商簡稱", 9450, 465},
        {"備註說明", "說明", 9930, 870},    {"磅/折", "磅折", 10815, 705}};
    for (const auto& [caption, name, left, width] : heads) {
        h.addLabel(Utf8("lbl欄") + Utf8(name), left, 1480, width, 270, Utf8(caption)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    }
    h.addLine(Utf8("lin欄"), L, 1830, R, 1830);

    report::Section& customerHeader = addGroupHeader(Utf8("客戶代號"));
    customerHeader.height = 0;

    report::Section& d = detail();
    d.height = 360;
    // Without a column name the field is unbound and the line event has to fill it.
    const auto field = [&d](const char* name, int left, int width, const char* column = "") -> report::Control& {
        return d.addField(Utf8("txt") + Utf8(name), left, 45, width, 270, Utf8(column));
    };
    field("客戶簡稱", 90, 870);
    field("銷貨日期", 975, 480);
    field("銷貨單號", 1470, 735);
    field("廠牌", 2220, 465);
    field("紙品名稱", 2700, 1110);
    field("基重", 3825, 585).setAlign(Qt::AlignRight | Qt::AlignTop).font.size = 8;
    field("長", 4425, 600).setAlign(Qt::AlignRight | Qt::AlignTop).font.size = 8;
    d.addLabel(Utf8("lbl乘"), 5025, 45, 135, 270, Utf8("*")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    field("寬", 5160, 600).setAlign(Qt::AlignRight | Qt::AlignTop).font.size = 8;
    field("規格單位", 5760, 345);
    field("數量", 6105, 1125).setAlign(Qt::AlignRight | Qt::AlignTop);
    // Narrower than its heading by 165, which leaves room for the 議價 mark: the price ends at 7995,
    // where the mark starts.
    field("單價", 7245, 750, "單價").setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addLabel(Utf8("lbl議價"), 7995, 45, 180, 270, Utf8("*"));
    field("小計", 8175, 660).setAlign(Qt::AlignRight | Qt::AlignTop).font.size = 8;
    field("令重", 8850, 585, "令重").setAlign(Qt::AlignRight | Qt::AlignTop);
    field("廠商簡稱", 9450, 465);
    field("說明", 9930, 870, "說明");
    field("磅折", 10815, 705).setAlign(Qt::AlignRight | Qt::AlignTop);
    // Fills the unbound cells of a line and adds it to the customer's and the salesman's sums. It
    // must run once per record, or the subtotals and the line count go wrong.
    d.onFormat = [this] {
        const db::Row& r = record();
        const auto text = [&r](const char* column) { return r.text(Utf8(column)).trimmed(); };
        const auto set = [this](const char* name, const QString& value) { control(Utf8("txt") + Utf8(name)).text = value; };
        const QString code = text("客戶代號");
        // Makes the first record take the else branch below, where the counter goes from 0 to 1
        // and the name shows. For customers A, A, B the counter reads 1, 2, 1, so the name prints
        // on the first and third line.
        if (recordIndex() == 0) m_prevCustomer = code;
        bool showName;
        if (code != m_prevCustomer) {
            m_prevCustomer = code;
            m_customerLine = 1;
            showName = true;
        } else {
            showName = ++m_customerLine == 1;
        }
        set("客戶簡稱", showName ? r.text(Utf8("客戶簡稱")) : QString());
        // Drops the three-digit year: 1130405 leaves 0405, which prints as 04/05. A blank date
        // stays blank instead of becoming 00/00.
        const QString monthDay = r.text(Utf8("銷貨日期")).mid(3);
        set("銷貨日期", monthDay.trimmed().isEmpty() ? QString() : db::jetFormat(db::jetVal(monthDay), Utf8("00/00")));
        set("銷貨單號", r.text(Utf8("銷貨單號")).mid(3));
        set("廠牌", r.text(Utf8("廠牌")).left(2));
        set("廠商簡稱", r.text(Utf8("廠商簡稱")).left(2));
        set("紙品名稱", LeftBytes(text("紙品名稱"), 12));
        set("基重", db::jetFormat(db::jetVal(text("基重")), Utf8("0.00")));
        set("長", db::jetFormat(db::jetVal(r.text(Utf8("長"))), Utf8("0.00")));
        set("寬", db::jetFormat(db::jetVal(r.text(Utf8("寬"))), Utf8("0.00")));
        set("規格單位", sizeUnitText(text("規格單位")));
        const QString unit = text("單位");
        // Kept for the customer footer, which writes its quantity in the unit of the customer's
        // last line.
        m_lastUnit = unit;
        const double sheets = db::jetVal(r.text(Utf8("張")));
        const bool isReturn = text("單別") == Utf8("銷退");
        set("數量", ReconciliationQuantityText(unit, db::jetVal(r.text(Utf8("令"))), sheets, isReturn));
        // The subtotal counts reams (a line in sheets holds its sheets in 令數), a return's taken off
        // as the line prints it.
        const double count = db::jetVal(r.text(Utf8("令數")));
        // Brings 令 and 張 lines to reams so they can be added: 2 reams and a 張 line of half
        // kSheetsPerReam make 2.5. For other units the count is in 張.
        const double quantity = unit == Utf8("令") ? count : unit == Utf8("張") ? count / kSheetsPerReam : sheets;
        m_customerQty += isReturn ? -quantity : quantity;
        // Stays empty unless the price unit gives it a meaning: the pound price for 磅, the
        // discount for 令 or 張. A discount of 0 or 100 changes nothing worth printing and is left
        // blank, while 85 prints as 85％.
        QString poundOrDiscount;
        const QString priceUnit = text("計價單位");
        if (priceUnit == Utf8("磅")) {
            const double pound = db::jetVal(r.text(Utf8("磅價")));
            if (pound != 0) poundOrDiscount = autoAmount(pound);
        } else if (reamsOrSheets(priceUnit)) {
            const double discount = db::jetVal(r.text(Utf8("折扣")));
            if (discount != 0 && discount != 100) poundOrDiscount = plainNumber(discount) + Utf8("％");
        }
        set("磅折", poundOrDiscount);
        // The text is kept so that a missing amount prints blank while a stored 0 is still
        // formatted.
        const QString amount = r.text(Utf8("小計")).trimmed();
        set("小計", amount.isEmpty() ? QString() : autoAmount(db::jetVal(amount)));
        control(Utf8("lbl議價")).visible = !text("議價").isEmpty();
        // The amount is added with the sign the query gives it; unlike the quantity, it is not
        // turned round for a return.
        m_customerAmount += db::jetVal(amount);
        m_salesmanAmount += db::jetVal(amount);
        ++m_lineCount;
    };

    report::Section& customerFooter = groupFooter(2);
    customerFooter.height = 390;
    customerFooter.addLabel(Utf8("lbl小計"), 4425, 45, 1665, 270, Utf8("小        計："));
    customerFooter.addField(Utf8("txt數量小計"), 6105, 45, 1125, 270).setAlign(Qt::AlignRight | Qt::AlignTop);
    customerFooter.addField(Utf8("txt小計小計"), 7900, 45, 935, 270).setAlign(Qt::AlignRight | Qt::AlignTop);
    customerFooter.addLine(Utf8("lin小計"), L, 360, R, 360);
    // Prints first and clears afterwards, so the next customer starts at zero. The salesman's
    // amount and line count are left to run on.
    customerFooter.onFormat = [this] {
        control(Utf8("txt數量小計")).text = ReconciliationSubtotalText(m_lastUnit, m_customerQty);
        control(Utf8("txt小計小計")).text = autoAmount(m_customerAmount);
        m_customerQty = 0;
        m_customerAmount = 0;
    };

    report::Section& salesmanFooter = groupFooter(1);
    salesmanFooter.height = 525;
    // Starts the next salesman on a fresh page, so each one's lines can be handed out separately.
    salesmanFooter.newPage = report::NewPage::After;
    salesmanFooter.addLabel(Utf8("lbl合計"), L, 90, 1200, 270, Utf8("合        計："));
    salesmanFooter.addField(Utf8("txt筆數"), 1470, 90, 735, 270).setAlign(Qt::AlignRight | Qt::AlignTop);
    salesmanFooter.addLabel(Utf8("lbl筆"), 2220, 90, 300, 270, Utf8("筆"));
    salesmanFooter.addField(Utf8("txt合計"), 7600, 90, 1235, 270).setAlign(Qt::AlignRight | Qt::AlignTop);
    salesmanFooter.addLine(Utf8("lin合計"), L, 480, R, 480);
    // Closes the salesman: the count covers sales and return lines alike, and clearing the sums
    // here keeps them out of the next salesman's totals.
    salesmanFooter.onFormat = [this] {
        control(Utf8("txt筆數")).text = QString::number(m_lineCount);
        control(Utf8("txt合計")).text = autoAmount(m_salesmanAmount);
        m_customerQty = 0;
        m_customerAmount = 0;
        m_salesmanAmount = 0;
        m_lineCount = 0;
    };
}

// Puts counters and sums back to their start for every run. m_lastUnit needs no reset, because a
// line sets it before a customer footer reads it.
void rpt業務員對帳明細::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(200, 400, 0, 1000);
    m_customerQty = m_customerAmount = m_salesmanAmount = 0;
    m_prevCustomer.clear();
    m_customerLine = m_lineCount = m_headerCount = 0;
}
