/*
 * Turns a print request into the data the payment prints work on. PaymentSelection builds one
 * parameterised statement, which FillPaymentCheckList runs here and the report layouts run for
 * themselves. The check list takes two steps in a fixed order: FillPaymentCheckList writes the
 * session's work rows, then PaymentCheckListRows reads them back through 付款銷帳核對單.
 */
#include "finance/PaymentPrinting.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"

PrintStatement PaymentSelection(const PrintRequest& r, bool filtered)
{
    PrintStatement st;
    st.sql = Utf8("SELECT * FROM 付款銷帳明細表 WHERE ");
    const bool byDate = r.rptOption1 == 1;
    const QString from = (byDate ? r.rptDateFrom : r.rptFrom).trimmed(), to = (byDate ? r.rptDateTo : r.rptTo).trimmed();
    const QString column = byDate ? Utf8("日期") : Utf8("付款單號");
    // The start is bound even when empty, since no stored text sorts before an empty one. Only the
    // column name is spliced into the SQL, and it comes from the two literals above.
    st.sql += Utf8("%1 >= ?").arg(column);
    st.params.push_back(from);
    if (!to.isEmpty()) {
        st.sql += Utf8(" AND %1 <= ?").arg(column);
        st.params.push_back(to);
    }
    // Escapes the user's text before adding the wildcards, so a typed % or _ matches itself; this
    // relies on the ESCAPE '!' in both conditions.
    const auto contains = [](const QString& text) { return Utf8("%") + LikeEscaped(text.trimmed()) + Utf8("%"); };
    if (filtered && !r.rptFilter3.trimmed().isEmpty()) {
        st.sql += Utf8(" AND (廠商代號 LIKE ? ESCAPE '!' OR 廠商簡稱 LIKE ? ESCAPE '!')");
        st.params.push_back(contains(r.rptFilter3));
        st.params.push_back(contains(r.rptFilter3));
    }
    if (filtered && !r.rptFilter4.trimmed().isEmpty()) {
        st.sql += Utf8(" AND 入帳銀行 LIKE ? ESCAPE '!'");
        st.params.push_back(contains(r.rptFilter4));
    }
    st.sql += Utf8(" ORDER BY 付款單號");
    return st;
}

void FillPaymentCheckList(db::Connection& c, const PrintRequest& request)
{
    db::Transaction tx(c, db::Writes::WorkTables);
    ClearWorkTable(c, Utf8("付款銷帳明細_P"));
    const PrintStatement st = PaymentSelection(request, true);
    for (const db::Row& p : c.query(st.sql, st.params)) {
        const QString number = p.text(Utf8("付款單號")).trimmed();
        static const QStringList columns{Utf8("請款年月"), Utf8("單號"), Utf8("應收金額"), Utf8("已收金額"), Utf8("未收金額"), Utf8("本次沖帳"),
                                         Utf8("折讓金額"), Utf8("折讓稅額"), Utf8("原資料"), Utf8("原本次沖帳"), Utf8("原折讓金額"),
                                         Utf8("原折讓稅額"), Utf8("備註")};
        int counter = 0;
        for (const db::Row& l : c.query(Utf8("SELECT %1 FROM 付款銷帳明細 WHERE 付款單號 = ? ORDER BY 序").arg(columns.join(Utf8(", "))),
                                        {number})) {
            std::vector<std::pair<QString, QVariant>> values{{Utf8("付款單號"), number}, {Utf8("序"), ++counter}};
            for (int i = 0; i < columns.size(); ++i) {
                // Positions in `columns`: 0, 1, 8 and 12 are copied as text and the rest as
                // numbers, so a column inserted in the list shifts this test.
                const bool text = i < 2 || i == 8 || i == 12;
                values.push_back({columns[i], text ? QVariant(l.text(i).trimmed()) : QVariant(l.number(i))});
            }
            InsertWorkRow(c, Utf8("付款銷帳明細_P"), values);
        }
        // Rounds up to full pages: 25 lines give 49 / 25 * 25 = 25, 26 give 50. Zero lines would
        // give 0, hence the separate case.
        const int rows = counter == 0 ? 25 : (counter + 24) / 25 * 25;
        while (counter < rows) InsertWorkRow(c, Utf8("付款銷帳明細_P"), {{Utf8("付款單號"), number}, {Utf8("序"), ++counter}});
    }
    tx.commit();
}

db::Rows PaymentCheckListRows(db::Connection& c)
{
    return c.query(Utf8("SELECT * FROM 付款銷帳核對單 WHERE %1 ORDER BY 付款單號, 序").arg(WorkRowsCondition()), {WorkSessionKey()});
}

CompanyHeading ReadCompanyHeading(db::Connection& c)
{
    CompanyHeading h;
    const db::Rows rows = c.query(Utf8("SELECT 公司名稱, 電話, 傳真, IMAGE FROM 公司基本資料 LIMIT 1"));
    // Without a company row the heading stays empty and the prints still run.
    if (rows.empty()) return h;
    const db::Row& r = rows.front();
    h.name = r.text(0).trimmed();
    h.phone = r.text(1).trimmed();
    h.fax = r.text(2).trimmed();
    const QByteArray bytes = r[3].toByteArray();
    if (!bytes.isEmpty()) h.logo.loadFromData(bytes);
    return h;
}
