#include "finance/PayableListings.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"

namespace {

QString pl(const char* s) { return QString::fromUtf8(s); }

struct PayableColumn {
    const char *field, *caption, *column;
    int left, width;
    Qt::Alignment align;
    enum Look { Plain, Date, Auto, Amount } look;
};

constexpr int kPayableRight = 14595;
const PayableColumn kPayableColumns[] = {
    {"txt進貨日期", "入庫日期", "入庫日期", 90, 930, Qt::AlignHCenter, PayableColumn::Date},
    {"txt進貨單號", "入庫單號", "入庫單號", 1035, 1155, Qt::AlignHCenter, PayableColumn::Plain},
    {"Field2", "單別", "單別", 2205, 495, Qt::AlignHCenter, PayableColumn::Plain},
    {"Field3", "序", "進貨序", 2715, 285, Qt::AlignHCenter, PayableColumn::Plain},
    {"txt紙品代號", "紙  品  代  號", "紙品代號", 3015, 2145, Qt::AlignLeft, PayableColumn::Plain},
    {"txt紙品名稱", "紙　品　名　稱", "紙品名稱", 5175, 2025, Qt::AlignLeft, PayableColumn::Plain},
    {"txt基重", "基 重", "基重", 7230, 615, Qt::AlignRight, PayableColumn::Auto},
    {"txt數量", "令  數", "令數", 7860, 840, Qt::AlignRight, PayableColumn::Auto},
    {"txt單價", "單   價", "單價", 8730, 810, Qt::AlignRight, PayableColumn::Auto},
    {"txt金額", "小    計", "小計", 9555, 915, Qt::AlignRight, PayableColumn::Amount},
    {"Field4", "稅    額", "稅額", 10485, 915, Qt::AlignRight, PayableColumn::Amount},
    {"Field5", "稅後金額", "合計", 11430, 915, Qt::AlignRight, PayableColumn::Amount},
    {"Field1", "發票號碼", "發票號碼", 12360, 1155, Qt::AlignHCenter, PayableColumn::Plain},
    {"Field6", "說     明", "說明", 13530, 1065, Qt::AlignLeft, PayableColumn::Plain},
};

} // namespace

ListingStatement VendorPayablesStatement(const VendorPayablesFilter& f, bool printed)
{
    ListingStatement st;
    st.sql = pl("SELECT * FROM 廠商應付明細 WHERE 付款年月 BETWEEN ? AND ?");
    st.params = {f.from.trimmed(), f.to.trimmed().isEmpty() ? pl("99999") : f.to.trimmed()};
    if (!f.vendor.trimmed().isEmpty()) {
        st.sql += pl(" AND (廠商代號 LIKE ? ESCAPE '!' OR 廠商簡稱 LIKE ? ESCAPE '!')");
        const QString pattern = pl("%") + LikeEscaped(f.vendor.trimmed()) + pl("%");
        st.params.push_back(pattern);
        st.params.push_back(pattern);
    }
    if (printed) st.sql += pl(" AND 付款年月 <> ''");
    st.sql += pl(" ORDER BY 廠商代號, 付款年月, 入庫日期, 入庫單號, 序");
    return st;
}

rpt廠商應付明細::rpt廠商應付明細(const VendorPayablesFilter& f) : report::Layout(pl("rpt廠商應付明細"), pl("廠商應付明細表"))
{
    const ListingStatement st = VendorPayablesStatement(f, true);
    setQuery(st.sql, st.params);
    defaultFont.family = pl("新細明體");
    defaultFont.size = 11;
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader(pl("PKEY"));
    h.repeatOnEveryPage = true;
    h.height = 2055;
    const report::PageHeading heading{.company = {90, 0, 14505, 540},
                                      .companySize = 20,
                                      .title = {pl("Label1"), 5865, 600, 2955, 480},
                                      .titleText = pl("廠商應付明細表"),
                                      .titleSize = 18,
                                      .pageCaption = {pl("Label29"), 12225, 1095, 1170, 270},
                                      .page = {pl("fld頁次"), 13395, 1095, 1200, 270}};
    report::addPageHeading(h, heading);
    h.addBox(pl("Shape1"), 5865, 540, 2955, 540);
    h.addLabel(pl("Label10"), 90, 1365, 1170, 270, pl("廠商名稱："));
    h.addField(pl("txt廠商名稱"), 1215, 1320, 6930, 315).font.size = 12;
    h.addLabel(pl("Label6"), 12225, 1365, 1170, 270, pl("付款年月："));
    h.addField(pl("fld請款年月"), 13395, 1365, 1200, 270);
    h.addLine(pl("Line5"), 90, 1680, kPayableRight, 1680);
    report::Section& d = detail();
    d.height = 375;
    for (const PayableColumn& k : kPayableColumns) {
        h.addLabel(pl("lbl") + pl(k.field), k.left, 1755, k.width, 270, pl(k.caption)).setAlign(Qt::AlignHCenter);
        h.addLine(pl("ln") + pl(k.field), k.left, 2040, k.left + k.width, 2040);
        report::Control& c = d.addField(pl(k.field), k.left, 45, k.width, 270, pl(k.column)).setAlign(k.align);
        if (k.look == PayableColumn::Amount) c.setFormat(pl("#,##0"));
        if (k.look == PayableColumn::Date) c.font.size = 10;
    }
    d.addLine(pl("Line2"), 90, 360, kPayableRight, 360);
    h.onFormat = [this, heading] {
        report::fillPageHeading(*this, heading, ++m_page);
        const db::Row& r = record();
        const QString month = r.text(pl("付款年月")).trimmed();
        control(pl("fld請款年月")).text =
            pl("%1 年 %2 月").arg(qlonglong(db::jetVal(month.left(3)))).arg(qlonglong(db::jetVal(month.mid(3, 2))));
        control(pl("txt廠商名稱")).text = r.text(pl("廠商代號")).trimmed() + pl("　") + r.text(pl("廠商全銜")).trimmed();
    };
    d.onFormat = [this] {
        for (const PayableColumn& k : kPayableColumns) {
            report::Control& c = control(pl(k.field));
            if (k.look == PayableColumn::Auto) c.text = FormatAmountAuto(c.text.trimmed());
            if (k.look == PayableColumn::Date) c.text = RocDateDisplay(c.text.trimmed());
        }
    };
    report::Section& end = groupFooter(1);
    end.height = 510;
    end.newPage = report::NewPage::After;
    end.addLabel(pl("Label19"), 90, 75, 1260, 270, pl("合　　計："));
    const char* const sums[][3] = {{"txt合計", "小計", "9555"}, {"txt稅額", "稅額", "10485"}, {"txt總計", "合計", "11430"}};
    for (const auto& s : sums)
        end.addField(pl(s[0]), QString::fromLatin1(s[2]).toInt(), 45, 915, 360, pl(s[1]))
            .setAlign(Qt::AlignRight)
            .setFormat(pl("#,##0"))
            .setSummary(report::SummaryFunc::Sum);
    end.addLine(pl("Line6"), 90, 450, kPayableRight, 450);
    end.onFormat = [this] { m_page = 0; };
}

void rpt廠商應付明細::reportStart()
{
    pageSetup().orientation = report::Orientation::Landscape;
    pageSetup().setMargins(400, 400, 400, 400);
    m_page = 0;
}
