#include "finance/BulkMail.h"
#include "common/core/WorkTable.h"

namespace {

QString bm(const char* s) { return QString::fromUtf8(s); }

} // namespace

std::optional<BulkMailLine> FindBulkMailCustomer(db::Connection& c, const QString& text)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT 客戶代號, 客戶簡稱, 電話1, 聯絡人, 客戶全銜, 通訊地址 FROM 客戶資料 "
                                                 "WHERE COALESCE(TRIM(客戶代號), '') = ? OR COALESCE(TRIM(客戶簡稱), '') = ? "
                                                 "ORDER BY 客戶代號 LIMIT 1"),
                                  {text, text});
    if (rows.empty()) return std::nullopt;
    const db::Row& r = rows.front();
    return BulkMailLine{r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed(),
                        r.text(3).trimmed(), r.text(4).trimmed(), r.text(5).trimmed()};
}

std::vector<BulkMailLine> ReadBulkMailCandidates(db::Connection& c, const QString& month)
{
    std::vector<BulkMailLine> out;
    const db::Rows rows = c.query(bm("SELECT DISTINCT m.客戶代號, k.客戶簡稱, k.電話1, k.聯絡人, k.客戶全銜, k.通訊地址 FROM 銷貨金額 m "
                                     "JOIN 客戶資料 k ON k.客戶代號 = m.客戶代號 WHERE m.請款年月 = ? "
                                     "AND jet_val(m.應收金額) - jet_val(m.已收金額) > 0 ORDER BY m.客戶代號"),
                                  {month.trimmed()});
    for (const db::Row& r : rows)
        out.push_back({r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed(), r.text(3).trimmed(), r.text(4).trimmed(),
                       r.text(5).trimmed(), true});
    return out;
}

void WriteBulkMailList(db::Connection& c, const std::vector<BulkMailLine>& lines)
{
    db::Transaction t(c, db::Writes::WorkTables);
    ClearWorkTable(c, bm("大宗郵件"));
    for (size_t i = 0; i < lines.size(); ++i) {
        const BulkMailLine& l = lines[i];
        if (!l.print) continue;
        InsertWorkRow(c, bm("大宗郵件"),
                      {{bm("序"), int(i + 1)}, {bm("客戶代號"), l.code.trimmed()}, {bm("客戶簡稱"), l.shortName.trimmed()},
                       {bm("電話"), l.phone.trimmed()}, {bm("聯絡人"), l.contact.trimmed()}, {bm("客戶全銜"), l.fullName.trimmed()},
                       {bm("地址"), l.address.trimmed()}});
    }
    t.commit();
}

QString MailingLabelName(const QString& fullName, const QString& contact)
{
    const QString person = contact.trimmed();
    return person.isEmpty() ? fullName + bm("　收") : fullName + bm("　") + person + bm("　收");
}

std::pair<QString, QString> SplitPostcode(const QString& address)
{
    int n = 0;
    while (n < address.size() && address.at(n) >= QLatin1Char('0') && address.at(n) <= QLatin1Char('9')) ++n;
    if (n == 0) return {QString(), address};
    return {address.left(n), address.mid(n).trimmed()};
}

MailingLabelLayout::MailingLabelLayout(bool vertical)
    : report::Layout(vertical ? bm("rpt客戶名條列印_直式_XP") : bm("rpt客戶名條列印_橫印_XP"), bm("客戶名條列印")), m_vertical(vertical)
{
    setQuery(bm("SELECT 客戶代號, 客戶全銜, 客戶簡稱, 電話, 地址, 聯絡人 FROM 大宗郵件 WHERE ") + WorkRowsCondition() + bm(" ORDER BY 序"),
             {WorkSessionKey()});
    defaultFont.family = bm("新細明體");
    defaultFont.size = 12;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int dx = vertical ? 0 : 15, dy = vertical ? 0 : 15;
    const QString face = vertical ? bm("@新細明體") : bm("新細明體");
    report::Section& d = detail();
    d.height = vertical ? 1620 : 1575;
    d.addLabel(bm("Label107"), vertical ? 30 : 45, 75, 585, 360, bm("TO："));
    d.addField(bm("txt郵遞區號"), 615 + dx, 75 + dy, 6000, 360).setFont(bm("新細明體"), 14);
    d.addField(bm("txt通訊地址"), 615 + dx, 435 + dy, 6000, 360, bm("地址")).setFont(face, 14);
    d.addField(bm("fld客戶全銜"), 615 + dx, 795 + dy, 6000, 360).setFont(face, 14);
    d.addLabel(bm("lbl電話"), 2940 + dx, 1155 + dy, 690, 360, bm("TEL："));
    d.addField(bm("txt電話"), 3630 + dx, 1155 + dy, 2985, 360, bm("電話")).setFont(face, 14);
    d.addField(bm("txt客戶全銜"), 615 + dx, 1155 + dy, 1140, 360, bm("客戶全銜")).visible = false;
    d.addField(bm("txt聯絡人"), 1830 + dx, 1155 + dy, 885, 360, bm("聯絡人")).visible = false;
    d.newPage = report::NewPage::After;
    d.onFormat = [this] {
        control(bm("fld客戶全銜")).text = MailingLabelName(record().text(bm("客戶全銜")), record().text(bm("聯絡人")));
        const auto [postcode, rest] = SplitPostcode(record().text(bm("地址")));
        control(bm("txt郵遞區號")).text = postcode;
        control(bm("txt通訊地址")).text = rest;
    };
}

void MailingLabelLayout::reportStart()
{
    // One label a page: 7800 by 2150 twips (the printer's label sizes 255 and 100).
    pageSetup().setCustomPaper(7800, 2150);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(600, 200, 495, 200);
}
