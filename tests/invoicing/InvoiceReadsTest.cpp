// The invoice area's reads rewritten for speed, each against the statement it replaced on a
// fixture holding the rows that tell them apart.
#include "InvoiceTest.h"
#include "common/core/Text.h"
#include "invoicing/InvoiceLog.h"

namespace invoice_reads_test {

using namespace it;

class InvoiceReadsTest : public test::DbTest {};

// The priced lines to invoice as they were read before: joined to their documents and filtered there.
db::Rows oldUninvoicedLines(db::Connection& c, const QString& customer, const QString& filter)
{
    return c.query(S("SELECT d.出庫單號 AS 批價單號, d.銷貨單號, d.銷貨序 AS 序, d.單別, d.紙品代號, d.紙品名稱, d.基重, d.長, d.寬, d.單位, "
                     "d.令數, d.單價, d.小計, d.稅額, d.合計, d.發票號碼 FROM 銷貨出庫明細 d JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號 "
                     "WHERE h.客戶代號 = ? AND d.出庫單號 LIKE ? ESCAPE '!' AND COALESCE(d.發票號碼, '') = '' "
                     "AND COALESCE(d.已收金額, 0) = 0 ORDER BY d.出庫單號, d.序"),
                   {customer.trimmed(), S("%") + LikeEscaped(filter.trimmed()) + S("%")});
}

QStringList cells(const db::Rows& rows)
{
    QStringList out;
    for (const db::Row& r : rows) {
        QStringList line;
        for (int i = 0; i < r.size(); ++i) line << r.text(i);
        out << line.join(u'|');
    }
    return out;
}

TEST_F(InvoiceReadsTest, UninvoicedLinesAreThoseTheJoinedReadGave)
{
    addCustomer(c(), S("C01"), S("大同"));
    addCustomer(c(), S("C02"), S("台大"));
    // Documents of a customer, of another, of none (empty and NULL), one without lines, one with a
    // wildcard in its number; lines invoiced, paid, NULL in either, negative.
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號) VALUES ('B1', '1131201', 'C01'), ('B2', '1131202', 'C01'), "
               "('B3', '1131203', 'C02'), ('B4', '1131203', ''), ('B5', '1131203', NULL), ('B6', '1131204', 'C01'), "
               "('B_7', '1131204', 'C01')"));
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 合計, 已收金額, 發票號碼) VALUES "
               "('B1', 1, 'S1', 1, '銷貨', 'P', 100, 0, ''), ('B1', 2, 'S1', 2, '銷貨', 'P', 100, NULL, NULL), "
               "('B1', 3, 'S1', 3, '銷貨', 'P', 100, 10, ''), ('B1', 4, 'S1', 4, '銷貨', 'P', 100, 0, 'AB00000001'), "
               "('B2', 2, 'S2', 1, '銷退', 'P', -50, 0, ' '), ('B2', 1, NULL, 1, '銷貨', 'P', 100, -0, ''), "
               "('B3', 1, 'S3', 1, '銷貨', 'P', 100, 0, ''), ('B4', 1, 'S4', 1, '銷貨', 'P', 100, 0, ''), "
               "('B5', 1, 'S5', 1, '銷貨', 'P', 100, 0, ''), ('B_7', 1, 'S7', 1, '銷貨', 'P', 100, 0, '')"));
    for (const char* customer : {"C01", "C02", "", " C01 ", "C9"})
        for (const char* filter : {"", "B", "2", "_", "B_", "%", "Z"})
            EXPECT_EQ(cells(ReadUninvoicedLines(c(), S(customer), S(filter), {})), cells(oldUninvoicedLines(c(), S(customer), S(filter))))
                << customer << " / " << filter;
    EXPECT_EQ(ReadUninvoicedLines(c(), S("C01"), S(""), {}).size(), 4);
}

} // namespace invoice_reads_test
