/*
 * Prints saved invoice rows with a page break before each invoice. The constructor turns the
 * requested range into SQL conditions with bound values and then places the header, line, remark
 * and total controls. The totals take a detour through m_totals: formatting a line stores them as
 * text, and the page footer later reads them from there and not from the current record.
 */
#include "invoicing/rpt發票列印作業.h"
#include "invoicing/UniformInvoice.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"

rpt發票列印作業::rpt發票列印作業(const QString& from, const QString& to) : report::Layout(QStringLiteral("rpt發票列印作業"), QStringLiteral("發票列印作業"))
{
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 9;
    report::PageSetup& ps = pageSetup();
    ps.orientation = report::Orientation::Portrait;
    // The size is in twips, 1440 to the inch: 12240 / 1440 = 8.5 and 7920 / 1440 = 5.5.
    ps.setCustomPaper(12240, 7920);
    ps.setMargins(200, 600, 200, 300);

    QString sql = QStringLiteral("SELECT * FROM 發票列印作業查詢 WHERE %1 AND %2").arg(WorkRowsCondition(), ValidInvoiceCondition());
    // The session key is the first bound value because the work rows condition stands first in the
    // WHERE clause. Values added below must follow the order of their question marks.
    db::Params params{WorkSessionKey()};
    // The two markers are compared before any trimming. With "-9" no condition is added, so the
    // value of `to` plays no part. In the last case both ends of the range are included.
    if (from == QLatin1String("-8")) {
        sql += QStringLiteral(" AND 發票號碼 = ?");
        params.push_back(to.trimmed());
    } else if (from != QLatin1String("-9")) {
        sql += QStringLiteral(" AND 發票號碼 >= ? AND 發票號碼 <= ?");
        params.push_back(from.trimmed());
        params.push_back(to.trimmed());
    }
    // Sorting by invoice number keeps an invoice's rows together, which the group below depends
    // on: a number that came back later would open another page.
    setQuery(sql + QStringLiteral(" ORDER BY 發票號碼, 序"), params);

    report::Section& h = pageHeader();
    h.height = 1500;
    h.addField(QStringLiteral("公司名稱"), 0, 0, 5000, 255, QStringLiteral("公司名稱"));
    h.addField(QStringLiteral("統一編號"), 0, 255, 1500, 225, QStringLiteral("統一編號"));
    h.addField(QStringLiteral("電話"), 1600, 255, 2000, 225, QStringLiteral("電話"));
    h.addField(QStringLiteral("公司地址"), 0, 480, 5000, 225, QStringLiteral("公司地址"));
    h.addField(QStringLiteral("發票號碼"), 0, 780, 1500, 225, QStringLiteral("發票號碼"));
    h.addField(QStringLiteral("建檔日期"), 1600, 780, 900, 225, QStringLiteral("建檔日期"));
    h.addField(QStringLiteral("建檔時間"), 2600, 780, 700, 225, QStringLiteral("建檔時間"));
    h.addField(QStringLiteral("客戶統編"), 0, 1005, 1500, 225, QStringLiteral("客戶統編"));
    h.addField(QStringLiteral("課稅別"), 1600, 1005, 900, 225, QStringLiteral("課稅別"));
    h.addField(QStringLiteral("客戶全銜"), 0, 1230, 5000, 225, QStringLiteral("客戶全銜"));

    report::Section& g = addGroupHeader(QStringLiteral("發票號碼"));
    // This header prints nothing; it exists to start a new page when the invoice number changes.
    g.height = 0;
    g.newPage = report::NewPage::Before;

    report::Section& d = detail();
    d.height = 450;
    // The band stays at two text rows of 225, however long the description is.
    d.canGrow = false;
    d.addField(QStringLiteral("發票品名"), 300, 0, 4500, 225, QStringLiteral("發票品名"));
    d.addLabel(QStringLiteral("Label數量"), 300, 225, 500, 225, QStringLiteral("數量:"));
    d.addField(QStringLiteral("數量"), 800, 225, 900, 225, QStringLiteral("數量")).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addLabel(QStringLiteral("Label單價"), 1800, 225, 500, 225, QStringLiteral("單價:"));
    d.addField(QStringLiteral("單價"), 2300, 225, 900, 225, QStringLiteral("單價")).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addLabel(QStringLiteral("Label元"), 3200, 225, 250, 225, QStringLiteral("元"));
    d.addLabel(QStringLiteral("Label金額"), 3500, 225, 500, 225, QStringLiteral("金額:"));
    d.addField(QStringLiteral("金額"), 4000, 225, 1000, 225, QStringLiteral("金額"))
        .setFormat(QStringLiteral("#,##0"))
        .setAlign(Qt::AlignRight | Qt::AlignTop);
    d.onFormat = [this] {
        const db::Row& r = record();
        // These two replace the bound field values with text in the program's own amount format,
        // so they need the current record and run for each line.
        control(QStringLiteral("數量")).text = FormatAmountAuto(VariantText(r.value(QStringLiteral("數量"))));
        control(QStringLiteral("單價")).text = FormatAmountAuto(VariantText(r.value(QStringLiteral("單價"))));
        // The page footer comes after the next invoice's row has been read: it keeps these.
        m_totals.clear();
        // The texts are stored in the order in which the footer reads them back. An amount of 1050
        // becomes "$ 1,050".
        for (const char* column : {"合計", "稅額", "總計"})
            m_totals << QStringLiteral("$ ") + db::jetFormat(r.number(QString::fromUtf8(column)), QStringLiteral("#,##0"));
    };

    report::Section& gf = groupFooter(1);
    gf.height = 700;
    gf.addLabel(QStringLiteral("Label備註"), 300, 0, 600, 225, QStringLiteral("備註:"));
    gf.addField(QStringLiteral("備註1"), 900, 0, 4000, 225, QStringLiteral("備註1"));
    gf.addField(QStringLiteral("備註2"), 900, 225, 4000, 225, QStringLiteral("備註2"));
    gf.addField(QStringLiteral("備註3"), 900, 450, 4000, 225, QStringLiteral("備註3"));

    report::Section& f = pageFooter();
    f.height = 700;
    int top = 0;
    for (const char* column : {"合計", "稅額", "總計"}) {
        const QString name = QString::fromUtf8(column);
        f.addLabel(QStringLiteral("Label") + name, 2500, top, 600, 225, name + QStringLiteral(":"));
        f.addField(name, 3100, top, 1500, 225, name).setAlign(Qt::AlignRight | Qt::AlignTop);
        top += 225;
    }
    f.onFormat = [this] {
        // value() returns an empty text for an index beyond the list, so totals that no line has
        // stored yet print blank.
        int i = 0;
        for (const char* column : {"合計", "稅額", "總計"}) control(QString::fromUtf8(column)).text = m_totals.value(i++);
    };
}
