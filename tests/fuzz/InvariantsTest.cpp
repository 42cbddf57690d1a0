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

class InvariantsTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* p : {"P01", "P02"})
            c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 庫存數量) VALUES (?, '道林紙', '令', 0)"), {S(p)});
        int i = 0;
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
             c.exec(S("INSERT INTO 銷項發票明細 (單號, 序, 金額) VALUES ('AB12345678X', 1, 100)"));
         },
         "invoice number entered twice"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.damage);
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
