#include "stock/rpt送貨單_寄庫出庫_xp.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include <QTime>
#include <cmath>

namespace {

QString dn(const char* s) { return QString::fromUtf8(s); }

QString noteSql(const PrintRequest& r)
{
    QString sql = dn("SELECT * FROM 送貨單_寄庫出庫");
    if (r.singleRecord()) sql += dn(" WHERE 單號 = ?");
    else if (!r.allRecords() && !r.rptFrom.isEmpty()) sql += dn(" WHERE 單號 BETWEEN ? AND ?");
    return sql + dn(" ORDER BY 單號");
}

db::Params noteParams(const PrintRequest& r)
{
    if (r.singleRecord()) return {r.rptTo.trimmed()};
    if (!r.allRecords() && !r.rptFrom.isEmpty()) return {r.rptFrom.trimmed(), r.rptTo.trimmed()};
    return {};
}

QString amountText(double v) { return FormatAmountAuto(NumberToText(v)); }

QString totalTons(const db::Row& r)
{
    return QString::number((r.number(dn("張")) / 500.0 + r.number(dn("令"))) * r.number(dn("重量")), 'f', 4);
}

QString customerText(const db::Row& r)
{
    return r.text(dn("客戶代號")).trimmed() + QChar(0x3000) + r.text(dn("客戶全銜")).trimmed();
}

constexpr int kLetterWidth = 12240, kLetterHeight = 15840;

} // namespace

QString ConsignmentNoteQuantity(double reams, double sheets, const QString& unit)
{
    const QString u = unit.trimmed();
    if (u == dn("令") || u == dn("磅")) {
        QString out;
        if (reams != 0) out = amountText(reams) + dn(" 令");
        if (sheets != 0) out += dn(" ") + amountText(sheets) + dn(" 張");
        return out.trimmed();
    }
    return amountText(sheets) + dn(" ") + u;
}

QString ConsignmentNoteSize(double length, double width, const QString& grain)
{
    if (length == 0 && width == 0) return {};
    QString out = NumberToText(length) + dn("*") + NumberToText(width);
    if (!grain.trimmed().isEmpty()) out += dn("(") + grain.trimmed().left(1) + dn(")");
    return out;
}

QString ConsignmentNotePacking(double reams, double sheets, double perBundle)
{
    const qlonglong per = std::llround(perBundle);
    const qlonglong total = qlonglong(std::nearbyint(reams * 500 + sheets));   // halves to even
    const qlonglong bundles = per ? total / per : 0, rest = per ? total % per : 0;
    return dn("%1束%2張").arg(bundles).arg(rest);
}

ConsignmentDeliveryNote::ConsignmentDeliveryNote(const QString& name, const PrintRequest& request, Form form)
    : report::Layout(name, dn("寄庫送貨單")), m_form(form)
{
    setQuery(noteSql(request), noteParams(request));
    defaultFont.family = dn("新細明體");
    defaultFont.size = 10;
    pageHeader().height = 0;
    pageFooter().height = 0;
    if (form == Form::Preprinted1 || form == Form::Preprinted2) {
        const db::Rows offsets = db::conn().query(dn("SELECT 上邊界, 左邊界 FROM 送貨單設定 LIMIT 1"));
        if (!offsets.empty()) {
            m_top = int(offsets.front().number(0));
            m_left = int(offsets.front().number(1));
        }
    }
    if (form == Form::Preprinted1) buildPreprinted1();
    else if (form == Form::Preprinted2) buildPreprinted2();
    else buildPlain();
    groupFooter(1).height = 0;
    groupFooter(1).newPage = report::NewPage::After;
}

void ConsignmentDeliveryNote::buildPreprinted1()
{
    report::Section& h = addGroupHeader(dn("單號"));
    h.height = 1395;
    h.addField(dn("fld銷貨單號"), 1260, 90, 1730, 315, dn("單號"));
    h.addField(dn("fld客戶名稱"), 1260, 360, 6750, 315);
    h.addField(dn("fld備註1"), 1260, 630, 6750, 315, dn("備註"));
    h.addField(dn("fld銷貨日期"), 9270, 360, 1710, 315);
    h.addField(dn("fld總噸數"), 9270, 630, 1710, 315);
    h.onFormat = [this] {
        const db::Row& r = record();
        control(dn("fld銷貨日期")).text = RocDateDisplay(r.text(dn("日期")).trimmed()) + dn("  ") + QTime::currentTime().toString(dn("hh:mm"));
        control(dn("fld客戶名稱")).text = customerText(r);
        control(dn("fld總噸數")).text = totalTons(r);
    };
    report::Section& d = detail();
    d.height = 2895;
    const std::tuple<const char*, int, int> row[] = {{"fld廠牌", 0, 990},     {"fld紙品名稱", 1080, 1800}, {"fld基重", 2880, 720},
                                                     {"fld規格", 3600, 1620}, {"fld令重", 5220, 720},     {"fld數量", 5940, 1620},
                                                     {"fld包裝方式", 7560, 1260}};
    for (const auto& [name, left, width] : row) d.addField(dn(name), left, 90, width, 270);
    d.addField(dn("fld廠商"), 1260, 2340, 1170, 285, dn("廠商簡稱"));
    d.addField(dn("fld送貨地址"), 2430, 2340, 5490, 285, dn("送貨地址"));
    d.addField(dn("fld送貨電話"), 900, 2610, 4500, 285, dn("送貨電話"));
    d.onFormat = [this] {
        const db::Row& r = record();
        control(dn("fld廠牌")).text = r.text(dn("廠牌")).trimmed();
        control(dn("fld紙品名稱")).text = r.text(dn("紙品名稱")).trimmed();
        control(dn("fld基重")).text = amountText(r.number(dn("基重")));
        control(dn("fld令重")).text = amountText(r.number(dn("令重")));
        control(dn("fld規格")).text = ConsignmentNoteSize(r.number(dn("長")), r.number(dn("寬")), r.text(dn("絲向")));
        control(dn("fld數量")).text = ConsignmentNoteQuantity(r.number(dn("令")), r.number(dn("張")), r.text(dn("計價單位")));
        control(dn("fld包裝方式")).text = ConsignmentNotePacking(r.number(dn("令")), r.number(dn("張")), r.number(dn("每束張數")));
    };
}

void ConsignmentDeliveryNote::buildPreprinted2()
{
    report::Section& h = addGroupHeader(dn("單號"));
    h.height = 1395;
    h.addField(dn("fld銷貨單號"), 9630, 360, 1725, 315, dn("單號"));
    h.addField(dn("txt頁次"), 9630, 630, 900, 315).text = dn("1");
    h.addField(dn("fld客戶名稱"), 1680, 360, 6750, 315, dn("客戶全銜"));
    h.addField(dn("fld客戶代號"), 1680, 630, 6750, 315, dn("客戶代號"));
    report::Section& d = detail();
    d.height = 2865;
    const std::tuple<const char*, int, int> row[] = {{"fld紙品代號", 90, 1695}, {"fld紙品名稱", 1800, 2430}, {"fld規格", 4260, 1575},
                                                     {"fld數量", 5850, 1635},    {"fld包裝方式", 7515, 2160}};
    for (const auto& [name, left, width] : row) d.addField(dn(name), left, 90, width, 345);
    // A 19-character code fits its box of the form only in a smaller font.
    control(dn("fld紙品代號")).font.size = 8;
    d.addField(dn("fld廠商"), 1260, 2325, 1170, 285, dn("廠商簡稱"));
    d.addField(dn("fld送貨地址"), 2430, 2325, 5490, 285, dn("送貨地址"));
    d.onFormat = [this] {
        const db::Row& r = record();
        control(dn("fld紙品代號")).text = r.text(dn("紙品代號")).trimmed();
        control(dn("fld紙品名稱")).text = r.text(dn("紙品名稱")).trimmed();
        control(dn("fld規格")).text = ConsignmentNoteSize(r.number(dn("長")), r.number(dn("寬")), r.text(dn("絲向")));
        control(dn("fld數量")).text = ConsignmentNoteQuantity(r.number(dn("令")), r.number(dn("張")), r.text(dn("計價單位")));
        control(dn("fld包裝方式")).text = ConsignmentNotePacking(r.number(dn("令")), r.number(dn("張")), r.number(dn("每束張數")));
    };
}

void ConsignmentDeliveryNote::buildPlain()
{
    const bool third = m_form == Form::ThirdLetter;
    report::Section& h = addGroupHeader(dn("單號"));
    h.height = 1710;
    h.addField(dn("txt公司名稱"), 90, 90, 10890, 540).setFont(dn("標楷體"), 18).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(dn("lbl客戶"), 180, 1080, 1170, 270, dn("客戶名稱："));
    h.addField(dn("txt客戶"), 1350, 1050, 6450, 315);
    h.addLabel(dn("lbl銷貨單號"), 8115, 570, 1170, 270, dn("銷貨單號："));
    h.addField(dn("txt銷貨單號"), 9285, 540, 1725, 315, dn("單號"));
    h.addLabel(dn("lbl日期"), 8115, 840, 1170, 270, dn("銷貨日期："));
    h.addField(dn("txt日期"), 9285, 810, 1725, 315);
    h.addLabel(dn("lbl總噸數"), 8115, 1110, 1170, 270, dn("總  噸  數："));
    h.addField(dn("txt總噸數"), 9285, 1080, 1725, 315);
    const int lefts[] = {90, 1155, 3675, 4350, 6255, 6975, 8790, 10995};
    const char* const headings[] = {"廠  牌", "紙   品   名   稱", "基  重", "規　　格", "令  重", "數　     量", "說　　        　明"};
    for (int i = 0; i < 7; ++i)
        h.addLabel(dn("lbl欄%1").arg(i), lefts[i], 1425, lefts[i + 1] - lefts[i], 270, dn(headings[i])).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLine(dn("lin表頭上"), 90, 1350, 10995, 1350, 1);
    h.addLine(dn("lin表頭下"), 90, 1695, 10995, 1695, 1);
    for (int i = 0; i < 8; ++i) h.addLine(dn("lin表頭%1").arg(i), lefts[i], 1350, lefts[i], 1710, 1);
    h.onFormat = [this] {
        const db::Row& r = record();
        control(dn("txt公司名稱")).text = login().company.name + dn("-銷貨單(寄)");
        control(dn("txt客戶")).text = customerText(r);
        control(dn("txt日期")).text = RocDateDisplay(r.text(dn("日期")).trimmed());
        control(dn("txt總噸數")).text = totalTons(r);
    };
    report::Section& d = detail();
    d.height = third ? 2235 : 4890;
    const int tableBottom = third ? 1595 : 4235, shipTop = third ? 1665 : 4305, remarkTop = third ? 1935 : 4575;
    const std::tuple<const char*, int, int> row[] = {{"txt廠牌", 90, 1080},  {"txt紙品名稱", 1170, 2505}, {"txt基重", 3675, 675},
                                                     {"txt規格", 4350, 1905}, {"txt令重", 6255, 735},     {"txt數量", 6975, 1815}};
    for (const auto& [name, left, width] : row) d.addField(dn(name), left + 30, 30, width - 60, 270);
    for (int i = 0; i < 8; ++i) d.addLine(dn("lin欄%1").arg(i), lefts[i], 0, lefts[i], tableBottom, 1);
    d.addLine(dn("lin表底"), 90, tableBottom, 10995, tableBottom, 1);
    d.addLabel(dn("lbl送貨地址"), 180, shipTop, 1170, 270, dn("送貨地址："));
    d.addField(dn("txt廠商簡稱"), 1350, shipTop, 1110, 270, dn("廠商簡稱"));
    d.addField(dn("txt送貨地址"), 2490, shipTop, 5250, 270, dn("送貨地址"));
    d.addLabel(dn("lbl電話"), 8130, shipTop, 700, 270, dn("電話："));
    d.addField(dn("txt送貨電話"), 8835, shipTop, 2160, 270, dn("送貨電話"));
    d.addLabel(dn("lbl備註"), 180, remarkTop, 1170, 270, dn("備　　註："));
    d.addField(dn("txt備註"), 1350, remarkTop, 5250, 270, dn("備註"));
    d.addLabel(dn("lbl簽收人"), 8130, remarkTop, 1200, 270, dn("簽收人："));
    d.onFormat = [this] {
        const db::Row& r = record();
        control(dn("txt廠牌")).text = r.text(dn("廠牌")).trimmed();
        control(dn("txt紙品名稱")).text = r.text(dn("紙品名稱")).trimmed();
        control(dn("txt基重")).text = amountText(r.number(dn("基重")));
        control(dn("txt令重")).text = amountText(r.number(dn("令重")));
        control(dn("txt規格")).text = ConsignmentNoteSize(r.number(dn("長")), r.number(dn("寬")), QString());
        control(dn("txt數量")).text = ConsignmentNoteQuantity(r.number(dn("令")), r.number(dn("張")), r.text(dn("計價單位")));
    };
}

void ConsignmentDeliveryNote::reportStart()
{
    const bool half = m_form == Form::HalfLetter;
    pageSetup().setCustomPaper(kLetterWidth, half ? kLetterHeight / 2 : kLetterHeight / 3);
    pageSetup().orientation = report::Orientation::Portrait;
    // left, top, right, bottom
    switch (m_form) {
    case Form::Preprinted1:
    case Form::Preprinted2: pageSetup().setMargins(m_left, m_top, 200, 0); break;
    case Form::HalfLetter: pageSetup().setMargins(400, 400, 200, 400); break;
    case Form::ThirdLetter: pageSetup().setMargins(400, 400, 200, 0); break;
    }
}
