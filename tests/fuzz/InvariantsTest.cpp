// The checks the fuzzing and kill tests rely on: each finds the damage it is for, and an intact
// database passes them all.
#include "DbFixture.h"
#include "Invariants.h"
#include "common/core/Document.h"
#include "master/StockPosting.h"
#include "stock/StockAdjustment.h"
#include "stock/WarehouseTransfer.h"
#include <algorithm>
#include <functional>

namespace {

// Builds a small database whose stock, vouchers, invoices and cheque agree with each other,
// expects the invariant checks to report nothing on it, then damages it in one way after another
// and expects each damage to be reported. SetUp runs before each test and leaves the numbers of a
// stock-in and a transfer in stockIn and transfer, which the damage functions receive to aim their
// statements. A damage runs in a transaction that is rolled back, so the cases start from the same
// data. The seeded amounts must keep agreeing: a row that is off fails the intact test and could
// let a damage case pass for the wrong reason.
class InvariantsTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The products start at 0 because their stock is to come from the documents saved below:
        // 10 of P01 and 4 of P02 into A, then 3 of P01 from A to B, which moves stock between
        // warehouses without changing the product's total.
        for (const char* p : {"P01", "P02"})
            c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 庫存數量) VALUES (?, '道林紙', '令', 0)"), {S(p)});
        int i = 0;
        // The counter gives the codes 03-001 for A and 03-002 for B, the two warehouses named by
        // the stock-in and the transfer.
        for (const char* w : {"A", "B"})
            c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, '03-倉別', ?, '')"), {S("03-00%1").arg(++i), S(w)});
        for (const char* a : {"1101", "4101"})
            c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES (?, '科目')"), {S(a)});
        DocumentModel in;
        in.header[S("入庫日期")] = S("1131201");
        in.header[S("倉別")] = S("A");
        in.header[S("單別")] = S("入庫");
        in.addLine({{S("紙品代號"), S("P01")}, {S("數量"), 10}});
        in.addLine({{S("紙品代號"), S("P02")}, {S("數量"), 4}});
        // Saved through the document code rather than by plain inserts, so movements and balances
        // come from the program itself; the returned number is kept because the damage that
        // removes the header needs it.
        stockIn = SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In), in);
        DocumentModel t;
        t.header[S("日期")] = S("1131202");
        t.addLine({{S("紙品代號"), S("P01")}, {S("令"), 3}, {S("張"), 0}, {S("撥出倉別"), S("A")}, {S("撥入倉別"), S("B")}, {S("令數"), 3}});
        transfer = SaveDocument(c(), TransferDocument(), t);
        c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE) VALUES ('11312010001', '1131201')"));
        // Lines that balance only together, as entered vouchers do.
        c().exec(S("INSERT INTO 轉帳傳票作業明細 (ID, NO, 借方代號, 借方金額, 貸方代號, 貸方金額) VALUES ('11312010001', 1, '1101', 500, '4101', 300)"));
        c().exec(S("INSERT INTO 轉帳傳票作業明細 (ID, NO, 借方代號, 借方金額, 貸方代號, 貸方金額) VALUES ('11312010001', 2, '1101', 200, '4101', 400)"));
        c().exec(S("INSERT INTO 現金支出資料 (傳票單號, 異動日期, 合計) VALUES ('11312010001', '1131201', 900)"));
        // The lines come to 400 and 500, which is the 900 stored as the header's total.
        for (int n : {1, 2})
            c().exec(S("INSERT INTO 現金支出明細 (傳票單號, 序, 會計科目, 金額) VALUES ('11312010001', ?, '4101', ?)"), {n, 300 + 100 * n});
        c().exec(S("INSERT INTO 銷項發票資料 (單號, 發票號碼, 單別, 合計) VALUES ('AB12345678銷貨', 'AB12345678', '銷貨', 100)"));
        c().exec(S("INSERT INTO 銷項發票明細 (單號, 序, 金額) VALUES ('AB12345678銷貨', 1, 100)"));
        // A trip always has its lines; a stock document and a cash voucher may be stored empty.
        c().exec(S("INSERT INTO 運送資料 (運送單號, 日期, 金額) VALUES ('113120001', '1131201', 800)"));
        c().exec(S("INSERT INTO 運送明細 (運送單號, 序, 金額) VALUES ('113120001', 1, 800)"));
        DocumentModel empty;
        empty.header[S("入庫日期")] = S("1131203");
        empty.header[S("倉別")] = S("A");
        empty.header[S("單別")] = S("入庫");
        SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In), empty);
        c().exec(S("INSERT INTO 現金收入資料 (傳票單號, 異動日期, 合計) VALUES ('11312030001', '1131203', 0)"));
        // A month's posting voucher.
        c().exec(S("INSERT INTO 過帳資料 (過帳年月, 日期) VALUES ('11311', '1131130')"));
        c().exec(S("INSERT INTO 過帳明細 (過帳年月, 序, 借方代號, 借方金額, 貸方代號, 貸方金額) VALUES ('11311', 1, '1101', 700, '4101', 700)"));
        // A billing document totalled from its lines, a return subtracting, and an intake document.
        c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 總計, 稅額, 稅後金額) VALUES ('B1', '1131201', 'C1', 1000, 50, 1050)"));
        c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 單別, 小計, 稅額, 合計) VALUES ('B1', 1, '銷貨', 1200, 60, 1260)"));
        // The return is taken off: 1200 - 200 = 1000, 60 - 10 = 50 and 1260 - 210 = 1050, the
        // header's three figures. Added instead, the last would be 1260 + 210 = 1470, which one of
        // the damages writes.
        c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 單別, 小計, 稅額, 合計) VALUES ('B1', 2, '銷退', 200, 10, 210)"));
        c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期, 總計, 稅額, 稅後金額) VALUES ('I1', '1131201', 500, 0, 500)"));
        c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 單別, 小計, 稅額, 合計) VALUES ('I1', 1, '進貨', 500, 0, 500)"));
        // A received cheque cashed by its voucher, nothing of it written off yet.
        c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 合計, 收款未銷, 到期日, 已兌現) "
                   "VALUES ('R1', '1131201', 'C1', 1000, 1000, 1000, '1131201', 'Y')"));
        // A write-off of 0 leaves the whole 1000 of the cheque in the header's 收款未銷.
        c().exec(S("INSERT INTO 收款銷帳明細 (銷帳單號, 序, 本次沖帳) VALUES ('R1', 1, 0)"));
        c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號) VALUES ('11312010002', '1131201', '收兌R1')"));
        c().exec(S("INSERT INTO 轉帳傳票作業明細 (ID, NO, 借方代號, 借方金額, 貸方代號, 貸方金額) VALUES ('11312010002', 1, '1101', 1000, '4101', 1000)"));
    }

    static test::InvariantChecks everything() { return test::AllInvariants(); }

    QString stockIn, transfer;
};

TEST_F(InvariantsTest, IntactDatabasePasses)
{
    EXPECT_EQ(test::CheckInvariants(c(), everything()), QStringList());
}

TEST_F(InvariantsTest, EachDamageIsFound)
{
    // The text in found is the beginning of the expected message, not the whole of it, so a check
    // may go on to name the record it complains about.
    struct Case {
        const char* damage;
        std::function<void(db::Connection&, const QString& stockIn, const QString& transfer)> apply;
        const char* found;
    } cases[] = {
        {"header gone, lines left",
         [](db::Connection& c, const QString& n, const QString&) { c.exec(S("DELETE FROM 入庫資料 WHERE 入庫單號 = ?"), {n}); },
         "入庫明細 without its document"},
        {"lines gone, header left",
         [](db::Connection& c, const QString&, const QString&) { c.exec(S("DELETE FROM 運送明細")); },
         "運送資料 without lines"},
        {"stock document's lines gone with their movements",
         [](db::Connection& c, const QString&, const QString& n) { c.exec(S("DELETE FROM 紙品撥入撥出明細 WHERE 單號 = ?"), {n}); },
         "balance differs from the movements"},
        {"cash voucher header left without its lines",
         [](db::Connection& c, const QString&, const QString&) { c.exec(S("DELETE FROM 現金支出明細")); },
         "cash voucher total differs from its lines"},
        {"balance moved by hand",
         [](db::Connection& c, const QString&, const QString&) {
             // P01 then has 4 in B where the transfer moved 3.
             c.exec(S("UPDATE 紙品倉別 SET 庫存數量 = 庫存數量 + 1 WHERE 紙品代號 = 'P01' AND 倉別 = 'B'"));
         },
         "balance differs from the movements"},
        {"balance row lost",
         [](db::Connection& c, const QString&, const QString&) { c.exec(S("DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P02'")); },
         "movements without a balance"},
        {"product total off",
         [](db::Connection& c, const QString&, const QString&) { c.exec(S("UPDATE 紙品資料 SET 庫存數量 = 99 WHERE 紙品代號 = 'P01'")); },
         "product total differs from its balances"},
        {"voucher out of balance",
         [](db::Connection& c, const QString&, const QString&) { c.exec(S("UPDATE 轉帳傳票作業明細 SET 貸方金額 = 499 WHERE NO = 1")); },
         "voucher out of balance"},
        {"one line of a voucher lost",
         [](db::Connection& c, const QString&, const QString&) { c.exec(S("DELETE FROM 轉帳傳票作業明細 WHERE NO = 2")); },
         "voucher out of balance"},
        {"cash voucher line lost",
         [](db::Connection& c, const QString&, const QString&) { c.exec(S("DELETE FROM 現金支出明細 WHERE 序 = 2")); },
         "cash voucher total differs from its lines"},
        {"invoice number entered again under another key",
         [](db::Connection& c, const QString&, const QString&) {
             c.exec(S("INSERT INTO 銷項發票資料 (單號, 發票號碼, 單別, 合計) VALUES ('AB12345678X', 'AB12345678', '銷貨', 100)"));
             // The second invoice gets its line of 100 as well, so it is complete in itself and
             // the repeated number is what is wrong with it.
             c.exec(S("INSERT INTO 銷項發票明細 (單號, 序, 金額) VALUES ('AB12345678X', 1, 100)"));
         },
         "invoice number entered twice"},
        {"posting voucher's header gone, its lines left",
         [](db::Connection& c, const QString&, const QString&) { c.exec(S("DELETE FROM 過帳資料")); },
         "過帳明細 without its document"},
        {"billing line repriced, its document not re-totalled",
         [](db::Connection& c, const QString&, const QString&) { c.exec(S("UPDATE 銷貨出庫明細 SET 小計 = 1300 WHERE 序 = 1")); },
         "銷貨出庫資料 totals differ from its lines"},
        {"billing document's return counted as a sale",
         [](db::Connection& c, const QString&, const QString&) { c.exec(S("UPDATE 銷貨出庫資料 SET 稅後金額 = 1470")); },
         "銷貨出庫資料 totals differ from its lines"},
        {"intake document's total off",
         [](db::Connection& c, const QString&, const QString&) { c.exec(S("UPDATE 進料入庫資料 SET 總計 = 400")); },
         "進料入庫資料 totals differ from its lines"},
        {"cheque marked cashed, its voucher gone",
         [](db::Connection& c, const QString&, const QString&) {
             // Lines and header both go, so no half of the voucher is left to be reported as an
             // orphan; what remains is the Y on R1 without its 收兌R1 voucher.
             c.exec(S("DELETE FROM 轉帳傳票作業明細 WHERE ID = '11312010002'"));
             c.exec(S("DELETE FROM 轉帳傳票作業 WHERE ID = '11312010002'"));
         },
         "cheque's cashed mark differs from its cashing voucher (收款銷帳資料)"},
        {"cashing voucher written, its cheque not marked",
         [](db::Connection& c, const QString&, const QString&) { c.exec(S("UPDATE 收款銷帳資料 SET 已兌現 = 'N'")); },
         "cheque's cashed mark differs from its cashing voucher (收款銷帳資料)"},
        {"receipt's write-off of a billing line not received on the line",
         [](db::Connection& c, const QString&, const QString&) {
             c.exec(S("UPDATE 銷貨出庫明細 SET 銷貨單號 = 'S1', 銷貨序 = 1 WHERE 序 = 1"));
             c.exec(S("UPDATE 收款銷帳明細 SET 單號 = 'S1', 出庫單號 = 'B1', 銷貨序 = 1, 本次沖帳 = 300, 原本次沖帳 = 300"));
             // The receipt itself still adds up, 1000 - 300 = 700 not yet written off; what
             // disagrees is the billing line, whose received amount was not raised by the 300.
             c.exec(S("UPDATE 收款銷帳資料 SET 收款未銷 = 700"));
         },
         "received amount differs from the receipts"},
        {"receipt gone, its cashing voucher left",
         [](db::Connection& c, const QString&, const QString&) {
             c.exec(S("DELETE FROM 收款銷帳明細"));
             c.exec(S("DELETE FROM 收款銷帳資料"));
         },
         "cashing voucher without its cheque (收款銷帳資料)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.damage);
        // The expectation below is an EXPECT, so a failing case still reaches the rollback and the
        // next one starts from the intact data.
        db::Transaction tx(c());
        k.apply(c(), stockIn, transfer);
        const QStringList found = test::CheckInvariants(c(), everything());
        // The damage may show in more than one way (lost lines are lost movements too).
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const QString& f) { return f.startsWith(S(k.found)); }))
            << found.join("\n").toStdString();
        tx.rollback();
    }
}

} // namespace
