// Cheque collection slips: the three templates, the receipts' links and deposit bank, a cheque on
// one slip only, and the window.
#include "DbFixture.h"
#include "DocumentTemplates.h"
#include "FormTest.h"
#include "Ui.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "finance/ChequeCollection.h"
#include "finance/frm票據代收作業.h"
#include "finance/rpt票據代收明細.h"
#include "ReportCapture.h"
#include <QLineEdit>

namespace {

void prepareSlips(db::Connection& c)
{
    c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C01', '大同')"));
    for (int i = 1; i <= 100; ++i)
        c.exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 票據銀行, 入帳銀行) "
                 "VALUES (?, '1131201', 'C01', ?, ?, '1131231', '合庫', '台灣銀行')"),
               {S("R%1").arg(i, 3, 10, QLatin1Char('0')), 100.0 * i, S("CK%1").arg(i)});
}

DocumentValues chequeLine(const QString& receipt)
{
    return {{S("銷帳單號"), receipt}, {S("客戶代號"), S("C01")}, {S("客戶簡稱"), S("大同")}, {S("票據銀行"), S("合庫")},
            {S("支票金額"), 100}, {S("支票號碼"), S("CK")}, {S("到期日"), S("1131231")}};
}

DocumentModel slip(const QStringList& receipts, const QString& bank = S("第一銀行"))
{
    DocumentModel d;
    d.header[S("代收日期")] = S("1131210");
    d.header[S("銀行名稱")] = bank;
    for (const QString& r : receipts) d.addLine(chequeLine(r));
    return d;
}

QString receipt(int i) { return S("R%1").arg(i, 3, 10, QLatin1Char('0')); }

// "代收 <receipt> <bank>" = 1 for every linked receipt.
test::Balances links(db::Connection& c)
{
    test::Balances out;
    for (const db::Row& r : c.query(S("SELECT 銷帳單號, 入帳銀行 FROM 收款銷帳資料 WHERE COALESCE(代收單號, '') <> ''")))
        out[S("代收 %1 %2").arg(r.text(0).trimmed(), r.text(1).trimmed())] = 1;
    return out;
}

QString linksMatchSlips(db::Connection& c)
{
    const int wrong = c.scalar(S("SELECT COUNT(*) FROM 收款銷帳資料 r WHERE COALESCE(r.代收單號, '') <> '' AND NOT EXISTS "
                                 "(SELECT 1 FROM 票據代收明細 l WHERE l.代收單號 = r.代收單號 AND l.銷帳單號 = r.銷帳單號)"))
                          .toInt() +
                      c.scalar(S("SELECT COUNT(*) FROM 票據代收明細 l WHERE NOT EXISTS (SELECT 1 FROM 收款銷帳資料 r "
                                 "WHERE r.銷帳單號 = l.銷帳單號 AND r.代收單號 = l.代收單號)"))
                          .toInt();
    return wrong ? S("%1 links differ from the slips").arg(wrong) : QString();
}

test::DocumentCase slipCase()
{
    test::DocumentCase k;
    k.type = &CollectionSlip();
    k.prepare = prepareSlips;
    k.newDocument = [](int i) { return slip({receipt(2 * i + 1), receipt(2 * i + 2)}); };
    k.edit = [](DocumentModel& d) {
        d.removeLine(d.lines().back().number);
        d.header[S("銀行名稱")] = S("華南銀行");
    };
    k.balances = links;
    k.invariants = {linksMatchSlips};
    return k;
}

class CollectionTemplateTest : public test::DbTest {};

TEST_F(CollectionTemplateTest, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(slipCase()); }
TEST_F(CollectionTemplateTest, TenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(slipCase()); }
TEST_F(CollectionTemplateTest, EditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(slipCase()); }

class CollectionTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        prepareSlips(c());
    }
};

TEST_F(CollectionTest, ASlipLinksItsChequesAndAChequeStandsOnOneSlip)
{
    const QString first = SaveDocument(c(), CollectionSlip(), slip({receipt(1), receipt(2)}));
    EXPECT_EQ(first, S("1131210001"));
    EXPECT_EQ(links(c()), (test::Balances{{S("代收 R001 第一銀行"), 1}, {S("代收 R002 第一銀行"), 1}}));
    EXPECT_EQ(c().scalar(S("SELECT 會計科目代號 FROM 票據代收資料")).toString(), S("1102"));
    EXPECT_EQ(ReadCandidateCheques(c()).size(), 98u);
    const QString before = test::DumpDatabase(c());
    EXPECT_EQ(test::RefusalOf([&] { SaveDocument(c(), CollectionSlip(), slip({receipt(3), receipt(2)})); }),
              S("銷帳單號「R002」的支票已在代收單「1131210001」中!"));
    EXPECT_EQ(test::RefusalOf([&] { SaveDocument(c(), CollectionSlip(), slip({})); }), S("請在「代收」欄位中點選要的資料!"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
    // A cashed cheque is no candidate; deleting the slip gives its cheques back (the bank stays).
    c().exec(S("UPDATE 收款銷帳資料 SET 已兌現 = 'Y' WHERE 銷帳單號 = 'R003'"));
    EXPECT_EQ(ReadCandidateCheques(c()).size(), 97u);
    RemoveDocument(c(), CollectionSlip(), first);
    EXPECT_TRUE(links(c()).empty());
    EXPECT_EQ(c().scalar(S("SELECT 入帳銀行 FROM 收款銷帳資料 WHERE 銷帳單號 = 'R001'")).toString(), S("第一銀行"));
    EXPECT_TRUE(linksMatchSlips(c()).isEmpty());
}

TEST_F(CollectionTest, TheSlipPrintsItsChequesAndTotal)
{
    c().exec(S("UPDATE 收款銷帳資料 SET 外埠 = '1', 發票人帳號 = '555-1' WHERE 銷帳單號 = 'R002'"));
    const QString number = SaveDocument(c(), CollectionSlip(), slip({receipt(1), receipt(2)}));
    SaveDocument(c(), CollectionSlip(), slip({receipt(3)}, S("華南銀行")));
    rpt票據代收明細 one(PrintRequest{.rptFrom = S("-8"), .rptTo = number});
    const report::Document d = one.run();
    EXPECT_EQ(d.texts(S("txt客戶簡稱")), (QStringList{S("大同"), S("大同")}));
    EXPECT_EQ(d.texts(S("txt外埠")), (QStringList{S("本埠"), S("外埠")}));
    EXPECT_EQ(d.texts(S("txt支票金額1")), QStringList{S("200")});
    EXPECT_EQ(d.texts(S("txt銀行名稱1")).value(0), S("第一銀行："));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
    rpt票據代收明細 all(PrintRequest{.rptFrom = S("-9")});
    EXPECT_EQ(all.run().texts(S("txt筆數")), (QStringList{S("2"), S("1")}));
    ExpectPdfExport(all, S("rpt票據代收明細"));
}

using CollectionWindowTest = test::FormTest<frm票據代收作業>;

TEST_F(CollectionWindowTest, MarksCandidateChequesAndSavesTheSlip)
{
    prepareSlips(c());
    ScopedToday today(QDate(2024, 12, 10));
    open();
    rf()->EnterAddMode();
    ui::settle();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    EXPECT_EQ(grid->lineCount(), 100);
    EXPECT_EQ(edit("txt會計科目代號")->text(), S("1202"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("「代收日期」、「銀行名稱」欄位不可為空白!"));
    edit("txt銀行代號")->setText(S("01"));
    edit("txt銀行名稱")->setText(S("第一銀行"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("請在「代收」欄位中點選要的資料!"));
    const int mark = grid->colOf(S("代收"));
    emit grid->sheetClick(2, mark);
    emit grid->sheetClick(5, mark);
    rec.answer(msg::Answer::Yes);   // the cheques were to go to 台灣銀行
    key(Qt::Key_F8);
    EXPECT_TRUE(rec.contains(S("明細中「入帳銀行」與「銀行名稱」有不合，確定儲存資料?")));
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 票據代收明細")).toInt(), 2);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 收款銷帳資料 WHERE 代收單號 = '1131210001' AND 入帳銀行 = '第一銀行'")).toInt(), 2);
    EXPECT_EQ(rf()->currentMode(), S("修改"));
    EXPECT_EQ(grid->lineCount(), 100) << "the slip's two cheques, then the other candidates";
    EXPECT_EQ(grid->textRC(1, mark), S("V"));
}

} // namespace
