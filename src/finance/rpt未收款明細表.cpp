#include "finance/rpt未收款明細表.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "report/LayoutRegistry.h"
#include "report/PageHeading.h"

namespace {

QString uw(const char* s) { return QString::fromUtf8(s); }

} // namespace

rpt未收款明細表::rpt未收款明細表(const UnpaidDetailRequest& request) : report::Layout(uw("rpt未收款明細表"), uw("未收款明細表"))
{
    const UnpaidStatement st = UnpaidListingStatement(request, uw("未收款明細表"));
    setQuery(st.sql, st.params);
    defaultFont.family = uw("新細明體");
    defaultFont.size = 11;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int L = 90, R = 10740;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2280;
    const report::PageHeading heading{.company = {L, 120, R - L, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {uw("Label1"), 3900, 660, 3000, 420},
                                      .titleText = uw("未收款明細表"),
                                      .titleSize = 18,
                                      .periodCaption = {uw("lbl日期"), L, 1545, 1300, 300},
                                      .periodCaptionText = request.byMonth ? uw("請款年月：") : uw("銷貨日期："),
                                      .periodFrom = {uw("txt日期_起"), 1390, 1545, 1100, 300},
                                      .periodTilde = {uw("lbl至"), 2490, 1545, 300, 300},
                                      .periodTo = {uw("txt日期_末"), 2790, 1545, 1300, 300},
                                      .dateCaption = {uw("lbl印表日期"), 8180, 1545, 1260, 300},
                                      .date = {uw("txt印表日期"), 9440, 1545, 1300, 300},
                                      .pageCaption = {uw("lbl頁次"), 8180, 1200, 1260, 300},
                                      .page = {uw("txt頁次"), 9440, 1200, 1300, 300},
                                      .rule = {uw("lin表頭"), L, 1890, R}};
    report::addPageHeading(h, heading);
    h.onFormat = [this, heading, from = st.shownFrom, to = st.shownTo] { report::fillPageHeading(*this, heading, ++m_page, from, to); };

    struct Column {
        const char* heading;
        const char* label;
        const char* field;
        const char* column;   // "" when the line event fills it
        int left, width;
        bool amount;
    };
    const Column columns[] = {
        {"客戶代號", "lbl客戶代號", "txt客戶代號", "客戶代號", 90, 1000, false},
        {"客 戶 簡 稱", "lbl客戶簡稱", "txt客戶簡稱", "客戶簡稱", 1110, 1400, false},
        {request.byMonth ? "請款年月" : "銷貨日期", "lbl日期1", request.byMonth ? "txt請款年月" : "txt異動日期", "", 2530, 1050, false},
        {"出庫單號", "lbl出庫單號", "txt銷貨單號", "出庫單號", 3600, 1300, false},
        {"應收金額", "lbl應收金額", "txt應收金額", "應收金額", 4920, 1150, true},
        {"已收金額", "lbl已收金額", "fld已收金額", "", 6090, 1150, true},
        {"折  讓", "lbl折讓", "txt折讓", "折讓", 7260, 1000, true},
        {"未收金額", "lbl未收金額", "txt未收金額", "未收金額", 8280, 1150, true},
        {"小　計", "lbl小計", "txt小計", "", 9450, 1290, true},
    };
    const int headTop = 1950;
    report::Section& d = detail();
    d.height = 450;
    for (const Column& col : columns) {
        h.addLabel(uw(col.label), col.left, headTop, col.width, 300, uw(col.heading)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(uw("lin") + uw(col.label).mid(3), col.left, headTop + 300, col.left + col.width, headTop + 300);
        report::Control& f = d.addField(uw(col.field), col.left, 75, col.width, 300, uw(col.column));
        if (col.amount) f.setFormat(uw("#,##0")).setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    d.addField(uw("txt已收金額"), 6090, 75, 1150, 300, uw("已收金額")).visible = false;
    const QString dateField = request.byMonth ? uw("txt請款年月") : uw("txt異動日期");
    const bool byMonth = request.byMonth;
    d.onFormat = [this, dateField, byMonth] {
        const db::Row& r = record();
        const int i = recordIndex();
        const double netReceived = r.number(uw("已收金額")) - r.number(uw("折讓"));
        report::Control& received = control(uw("fld已收金額"));
        received.text = netReceived == 0 ? QString() : db::jetFormat(netReceived, uw("#,##0"));
        m_netReceived += netReceived;
        if (r.number(uw("折讓")) == 0) control(uw("txt折讓")).text.clear();
        const QString date = r.text(byMonth ? uw("請款年月") : uw("出庫日期")).trimmed();
        control(dateField).text = byMonth ? RocMonthDisplay(date) : RocDateDisplay(date);

        const auto code = [this](int row) { return rows()[row].text(uw("客戶代號")).trimmed(); };
        const bool first = i == 0 || code(i - 1) != code(i);
        const bool last = i + 1 >= int(rows().size()) || code(i + 1) != code(i);
        control(uw("txt客戶代號")).visible = first;
        control(uw("txt客戶簡稱")).visible = first;
        m_customerOpen += r.number(uw("未收金額"));
        report::Control& subtotal = control(uw("txt小計"));
        subtotal.visible = last;
        if (last) {
            subtotal.text = FormatAmountAuto(m_customerOpen);
            m_customerOpen = 0;
        }
    };

    report::Section& customer = addGroupHeader(uw("客戶代號"));
    customer.height = 0;
    report::Section& customerEnd = groupFooter(2);
    customerEnd.height = 15;
    customerEnd.addLine(uw("Line2"), L, 0, R, 0);

    report::Section& f = groupFooter(1);
    f.height = 600;
    f.addLabel(uw("lbl合計"), L, 120, 1300, 300, uw("合　　計："));
    const auto total = [&](const char* name, int left, int width, const char* column) {
        report::Control& c = f.addField(uw(name), left, 120, width, 300, uw(column)).setFormat(uw("#,##0")).setAlign(Qt::AlignRight | Qt::AlignTop);
        if (*column) c.setSummary(report::SummaryFunc::Sum, report::SummaryRange::Report);
    };
    total("txt應收金額合計", 4800, 1270, "應收金額");
    total("txt已收金額合計", 5970, 1270, "");
    total("txt折讓合計", 7140, 1120, "折讓");
    total("txt未收金額合計", 8160, 1270, "未收金額");
    f.onFormat = [this] { control(uw("txt已收金額合計")).text = db::jetFormat(m_netReceived, uw("###,###,##0")); };
}

void rpt未收款明細表::reportStart()
{
    m_page = 0;
    m_customerOpen = m_netReceived = 0;
    pageSetup().setPaper(report::Paper::Letter);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 400, 1000);
}

void RegisterUnpaidDocumentLayout()
{
    report::registerLayout(uw("rpt未收款明細表"), [] { return std::make_unique<rpt未收款明細表>(UnpaidDetailRequest{}); });
}
