/*
 * Prepares this workstation's bulk-mail list and prints it as address labels. Lines come either
 * from the customers who still owe money for a billing month or from a lookup of one customer by
 * code or short name, and both give trimmed values. WriteBulkMailList puts the marked lines into
 * 大宗郵件, and MailingLabelLayout reads its records from that table by the session key, so the list
 * must be stored before labels are printed. While formatting, the layout splits each address into
 * postcode and rest, composes the name line and then fits the texts to their boxes.
 */
#include "finance/BulkMail.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "report/NoteBoxes.h"

// The stored columns are trimmed for the comparison but `text` is not, so a caller passes it
// already trimmed. COALESCE makes a missing code or short name equal to an empty `text`.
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
    // The balance is tested per row, not per customer: with one row of 500 fully paid and another
    // of 300 with 100 paid, the customer is listed, and DISTINCT keeps it to one line however many
    // rows are open. The inner join leaves out codes that have no 客戶資料 row.
    const db::Rows rows = c.query(Utf8("SELECT DISTINCT m.客戶代號, k.客戶簡稱, k.電話1, k.聯絡人, k.客戶全銜, k.通訊地址 FROM 銷貨金額 m "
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
    ClearWorkTable(c, Utf8("大宗郵件"));
    for (size_t i = 0; i < lines.size(); ++i) {
        const BulkMailLine& l = lines[i];
        if (!l.print) continue;
        InsertWorkRow(c, Utf8("大宗郵件"),
                      {{Utf8("序"), int(i + 1)}, {Utf8("客戶代號"), l.code.trimmed()}, {Utf8("客戶簡稱"), l.shortName.trimmed()},
                       {Utf8("電話"), l.phone.trimmed()}, {Utf8("聯絡人"), l.contact.trimmed()}, {Utf8("客戶全銜"), l.fullName.trimmed()},
                       {Utf8("地址"), l.address.trimmed()}});
    }
    t.commit();
}

QString MailingLabelName(const QString& fullName, const QString& contact)
{
    const QString person = contact.trimmed();
    return person.isEmpty() ? fullName + Utf8("　收") : fullName + Utf8("　") + person + Utf8("　收");
}

std::pair<QString, QString> SplitPostcode(const QString& address)
{
    // Counts ASCII digits only, so a full-width digit ends the postcode. "100台北市" gives n = 3,
    // hence "100" and "台北市"; an address with no leading digit comes back whole and untrimmed with
    // an empty postcode.
    int n = 0;
    while (n < address.size() && address.at(n) >= QLatin1Char('0') && address.at(n) <= QLatin1Char('9')) ++n;
    if (n == 0) return {QString(), address};
    return {address.left(n), address.mid(n).trimmed()};
}

MailingLabelLayout::MailingLabelLayout(bool vertical)
    : report::Layout(vertical ? Utf8("rpt客戶名條列印_直式_XP") : Utf8("rpt客戶名條列印_橫印_XP"), Utf8("客戶名條列印")), m_vertical(vertical)
{
    // The session key fills the parameter inside WorkRowsCondition(), which keeps other
    // workstations' rows off these labels.
    setQuery(Utf8("SELECT 客戶代號, 客戶全銜, 客戶簡稱, 電話, 地址, 聯絡人 FROM 大宗郵件 WHERE ") + WorkRowsCondition() + Utf8(" ORDER BY 序"),
             {WorkSessionKey()});
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 12;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int dx = vertical ? 0 : 15, dy = vertical ? 0 : 15;
    // On Windows a face name starting with "@" draws East Asian characters turned for vertical
    // writing. The postcode keeps the plain face in both layouts.
    const QString face = vertical ? Utf8("@新細明體") : Utf8("新細明體");
    report::Section& d = detail();
    // The lowest boxes end at 1155 + 360 = 1515, or 1530 with the offset of 15, so they fit either
    // height. A box placed lower needs a taller detail, which must still fit the 2150-twip page.
    d.height = vertical ? 1620 : 1575;
    d.addLabel(Utf8("Label107"), vertical ? 30 : 45, 75, 585, 360, Utf8("TO："));
    // Bound to no column, like fld客戶全銜 below: onFormat fills both for each record.
    d.addField(Utf8("txt郵遞區號"), 615 + dx, 75 + dy, 6000, 360).setFont(Utf8("新細明體"), 14);
    d.addField(Utf8("txt通訊地址"), 615 + dx, 435 + dy, 6000, 360, Utf8("地址")).setFont(face, 14);
    d.addField(Utf8("fld客戶全銜"), 615 + dx, 795 + dy, 6000, 360).setFont(face, 14);
    d.addLabel(Utf8("lbl電話"), 2940 + dx, 1155 + dy, 690, 360, Utf8("TEL："));
    d.addField(Utf8("txt電話"), 3630 + dx, 1155 + dy, 2985, 360, Utf8("電話")).setFont(face, 14);
    d.addField(Utf8("txt客戶全銜"), 615 + dx, 1155 + dy, 1140, 360, Utf8("客戶全銜")).visible = false;
    d.addField(Utf8("txt聯絡人"), 1830 + dx, 1155 + dy, 885, 360, Utf8("聯絡人")).visible = false;
    d.newPage = report::NewPage::After;
    d.onFormat = [this, dy] {
        control(Utf8("fld客戶全銜")).text = MailingLabelName(record().text(Utf8("客戶全銜")), record().text(Utf8("聯絡人")));
        const auto [postcode, rest] = SplitPostcode(record().text(Utf8("地址")));
        control(Utf8("txt郵遞區號")).text = postcode;
        control(Utf8("txt通訊地址")).text = rest;
        // A label has no room to give: a long name line or address prints smaller, whole on its line
        // (the sideways face cannot be narrowed), each label from the boxes' own size and place.
        for (const auto& [field, top] : {std::pair{"txt郵遞區號", 75}, {"txt通訊地址", 435}, {"fld客戶全銜", 795}, {"txt電話", 1155}}) {
            report::Control& c = control(Utf8(field));
            c.font.size = 14;
            // These tops repeat the ones given in the constructor (75 becomes 90 when dy is 15),
            // so a box moved there must be moved here as well.
            c.top = top + dy;
            c.height = 360;
        }
        // Comes last, because it has to measure the final texts in boxes that are back at full
        // size.
        report::ShrinkNoteTexts(detail());
    };
}

void MailingLabelLayout::reportStart()
{
    // One label a page: 7800 by 2150 twips (the printer's label sizes 255 and 100).
    pageSetup().setCustomPaper(7800, 2150);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(600, 200, 495, 200);
}
