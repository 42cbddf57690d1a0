#pragma once
// Billing documents, a return, receipts and an allowance for the receivable listings.
#include "FormTest.h"
#include "common/FormRegistry.h"
#include "finance/Forms.h"
#include "report/Report.h"
#include "sales/BillingTestSupport.h"
#include "sales/ReceiptDocument.h"

namespace bt {

struct Billed {
    QString number, sale;
};

inline DocumentModel receiptOf(const char* customer, double cash, const std::vector<DocumentValues>& lines)
{
    DocumentModel d;
    d.header[S("日期")] = S("1140110");
    d.header[S("客戶代號")] = S(customer);
    d.header[S("現金")] = cash;
    d.header[S("支票金額")] = 0.0;
    d.header[S("支票會計科目")] = S("1121");
    d.header[S("現金會計科目")] = S("1101");
    d.header[S("折讓會計科目")] = S("4191");
    d.header[S("貸方會計科目")] = S("1201");
    for (const DocumentValues& l : lines) d.addLine(l);
    return d;
}

inline DocumentValues writeOff(const Billed& b, int line, double amount, double allowance = 0, double tax = 0)
{
    return {{S("單號"), b.sale}, {S("出庫單號"), b.number}, {S("銷貨序"), line}, {S("紙品代號"), S("P01")},
            {S("本次沖帳"), amount}, {S("折讓金額"), allowance}, {S("折讓稅額"), tax}};
}

inline Billed bill(db::Connection& c, const char* customer, const char* month, const char* sale, const std::vector<Priced>& lines)
{
    DocumentModel d = billing(customer, lines);
    d.header[S("請款年月")] = S(month);
    return {SaveDocument(c, BillingDocument(), d), S(sale)};
}

// C01: 11311 three reams sold and one returned (2,100 due), written off 1,000 with an allowance of
// 100 + 5 tax; 11312 two reams (2,100), paid in full. C02: 11312 five reams at 200 (1,050), 500 paid;
// 11310 one ream (1,050) with no receipt. C03 (no salesman): 11312 one ream (1,050).
inline void prepareReceivables(db::Connection& c)
{
    billingSwitches(false);
    st::prepare(c);
    c.exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1101', '現金'), ('1121', '應收票據'), ('4191', '銷貨折讓')"));
    c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率) VALUES ('C03', '丙商行', 5)"));
    c.exec(S("UPDATE 客戶資料 SET 業務員代號 = 'E01', 業務員名稱 = '張三', 電話1 = '02-1111', 授信額度 = 50000 WHERE 客戶代號 = 'C01'"));
    c.exec(S("UPDATE 客戶資料 SET 業務員代號 = 'E02', 業務員名稱 = '李四' WHERE 客戶代號 = 'C02'"));
    c.exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    const Billed a = bill(c, "C01", "11311", "S1", {{"銷貨", "P01", 3, 1000, 5, "令", S("S1"), 1}, {"銷退", "P01", 1, 1000, 5, "令", S("S1"), 2}});
    const Billed b = bill(c, "C01", "11312", "S3", {{"銷貨", "P01", 2, 1000, 5, "令", S("S3"), 1}});
    const Billed cc = bill(c, "C02", "11312", "S2", {{"銷貨", "P01", 5, 200, 5, "令", S("S2"), 1}});
    bill(c, "C02", "11310", "S4", {{"銷貨", "P01", 1, 1000, 5, "令", S("S4"), 1}});
    bill(c, "C03", "11312", "S5", {{"銷貨", "P01", 1, 1000, 5, "令", S("S5"), 1}});
    SaveDocument(c, ReceiptDocument(), receiptOf("C01", 1000, {writeOff(a, 1, 1000, 100, 5)}));
    SaveDocument(c, ReceiptDocument(), receiptOf("C01", 2100, {writeOff(b, 1, 2100)}));
    SaveDocument(c, ReceiptDocument(), receiptOf("C02", 500, {writeOff(cc, 1, 500)}));
}

// A receivables window over the fixture, with the finance windows it opens registered.
template <class Form>
class ReceivablesFormTest : public test::FormTest<Form> {
protected:
    void SetUp() override
    {
        test::FormTest<Form>::SetUp();
        report::installFontSubstitutions();
        if (!hasForm(S("frm客戶輔助視窗_有帳"))) registerFinanceForms();
        prepareReceivables(this->c());
    }
};

} // namespace bt
