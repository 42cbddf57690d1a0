// Cheque collection slips: the three templates, the receipts' links and deposit bank, a cheque on
// one slip only, and the window.
#include "DbFixture.h"
#include "DocumentTemplates.h"
#include "FormTest.h"
#include "Ui.h"
#include "common/FormInput.h"
#include "common/ReportDialog.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "finance/ChequeCollection.h"
#include "finance/frm票據代收作業.h"
#include "finance/rpt票據代收明細.h"
#include "ReportCapture.h"
#include "LookupAnswer.h"
#include "common/ResultGrid.h"
#include "finance/Forms.h"
#include "master/Forms.h"
#include <QApplication>
#include <QDir>
#include "common/WideScreen.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>
#include <functional>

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

QString receiptNo(int i) { return S("R%1").arg(i, 3, 10, QLatin1Char('0')); }

// Cheques R<from>..R<to> spread over three deposit banks (one of them none) and a few due dates.
void addCheques(db::Connection& c, int from, int to)
{
    for (int i = from; i <= to; ++i) {
        const QVariant bank = i % 3 == 0 ? QVariant() : QVariant(i % 3 == 1 ? S("土地銀行") : S("台灣銀行"));
        c.exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 票據銀行, 入帳銀行) "
                 "VALUES (?, '1131201', 'C01', ?, ?, ?, '合庫', ?)"),
               {receiptNo(i), 10.0 * i, S("CK%1").arg(i), S("11312%1").arg(10 + i % 7), bank});
    }
}

QStringList receiptsOf(const db::Rows& rows)
{
    QStringList out;
    for (const db::Row& r : rows) out << r.text(0).trimmed();
    return out;
}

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
    k.newDocument = [](int i) { return slip({receiptNo(2 * i + 1), receiptNo(2 * i + 2)}); };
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
TEST_F(CollectionTemplateTest, SavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(slipCase()); }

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
    const QString first = SaveDocument(c(), CollectionSlip(), slip({receiptNo(1), receiptNo(2)}));
    EXPECT_EQ(first, S("1131210001"));
    EXPECT_EQ(links(c()), (test::Balances{{S("代收 R001 第一銀行"), 1}, {S("代收 R002 第一銀行"), 1}}));
    EXPECT_EQ(c().scalar(S("SELECT 會計科目代號 FROM 票據代收資料")).toString(), S("1102"));
    EXPECT_EQ(ReadCandidateCheques(c()).size(), 98u);
    const QString before = test::DumpDatabase(c());
    EXPECT_EQ(test::RefusalOf([&] { SaveDocument(c(), CollectionSlip(), slip({receiptNo(3), receiptNo(2)})); }),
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
    const QString number = SaveDocument(c(), CollectionSlip(), slip({receiptNo(1), receiptNo(2)}));
    SaveDocument(c(), CollectionSlip(), slip({receiptNo(3)}, S("華南銀行")));
    rpt票據代收明細 one(PrintRequest{.rptFrom = S("-8"), .rptTo = number});
    const report::Document d = one.run();
    EXPECT_EQ(d.texts(S("txt客戶簡稱")), (QStringList{S("大同"), S("大同")}));
    EXPECT_EQ(d.texts(S("txt外埠")), (QStringList{S("本埠"), S("外埠")}));
    EXPECT_EQ(d.texts(S("txt支票金額1")), QStringList{S("200")});
    EXPECT_EQ(d.texts(S("txt銀行名稱1")).value(0), S("第一銀行："));
    EXPECT_EQ(d.texts(S("lbl表名")), QStringList{S("票據代收明細表")});
    EXPECT_EQ(d.texts(S("txt代收單號")), QStringList{number});
    // The slip's heading carries no print date and no page number.
    for (const char* absent : {"txt印表日期", "lbl印表日期", "txt頁次", "lbl頁次"}) EXPECT_TRUE(d.texts(S(absent)).isEmpty()) << absent;
    EXPECT_FALSE(d.pages[0].texts().contains(TodayRocDateSlashed()));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
    rpt票據代收明細 all(PrintRequest{.rptFrom = S("-9")});
    EXPECT_EQ(all.run().texts(S("txt筆數")), (QStringList{S("2"), S("1")}));
    // A range reads its two ends as typed: an empty start takes every slip up to the end.
    const QString second = all.run().texts(S("txt代收單號")).value(1);
    const struct {
        const char* what;
        QString from, to;
        QStringList slips;
    } ranges[] = {{"the first alone", number, number, {number}},
                  {"up to the first", QString(), number, {number}},
                  {"both", number, second, {number, second}},
                  {"nothing before", QString(), QString(), {}}};
    for (const auto& k : ranges) {
        rpt票據代收明細 range(PrintRequest{.rptFrom = k.from, .rptTo = k.to});
        EXPECT_EQ(range.run().texts(S("txt代收單號")), k.slips) << k.what;
    }
    ExpectPdfExport(all, S("rpt票據代收明細"));
}

// A slip's line without its number (converted: the lines have no key) comes first on both
// engines, in the window's lines and on the printed slip, as the embedded engine sorts it.
TEST_F(CollectionTest, ALineWithoutItsNumberComesFirstOnBothEngines)
{
    const QString number = SaveDocument(c(), CollectionSlip(), slip({receiptNo(1), receiptNo(2), receiptNo(3)}));
    c().exec(S("UPDATE 票據代收明細 SET 序 = NULL WHERE 銷帳單號 = ?"), {receiptNo(3)});
    const QStringList expected{receiptNo(3), receiptNo(1), receiptNo(2)};
    const std::optional<DocumentModel> loaded = LoadDocument(c(), CollectionSlip(), number);
    ASSERT_TRUE(loaded);
    QStringList shown;
    for (const DocumentLine& l : loaded->lines()) shown << l.text(S("銷帳單號"));
    EXPECT_EQ(shown, expected) << "the window's lines";
    QStringList stored;
    for (const db::Row& r : StoredLines(c(), CollectionSlip(), number)) stored << r.text(S("銷帳單號")).trimmed();
    EXPECT_EQ(stored, expected) << "the stored lines";
    rpt票據代收明細 printed(PrintRequest{.rptFrom = S("-8"), .rptTo = number});
    EXPECT_EQ(printed.run().texts(S("txt單號")), expected) << "the printed slip";
}

// A slip of many cheques runs over pages under its heading on each, its count and total under its
// last cheque only; the next slip begins a new page.
TEST_F(CollectionTest, ALongSlipIsHeadedOnEachOfItsPages)
{
    QStringList many;
    for (int i = 1; i <= 90; ++i) many << receiptNo(i);
    const QString big = SaveDocument(c(), CollectionSlip(), slip(many));
    const QString small = SaveDocument(c(), CollectionSlip(), slip({receiptNo(91)}, S("華南銀行")));
    const report::Document d = rpt票據代收明細(PrintRequest{.rptFrom = S("-9")}).run();
    ASSERT_GE(d.pageCount(), 4);
    const int bigPages = d.pageCount() - 1;
    for (const report::Page& page : d.pages) {
        SCOPED_TRACE(page.number);
        EXPECT_EQ(page.text(S("txt代收單號")), page.number <= bigPages ? big : small);
        EXPECT_EQ(page.text(S("lbl表名")), S("票據代收明細表"));
        EXPECT_FALSE(page.texts(S("txt支票號碼")).isEmpty());
        EXPECT_EQ(page.find(S("txt筆數")).size(), page.number >= bigPages ? 1u : 0u);
    }
    EXPECT_EQ(d.texts(S("txt筆數")), (QStringList{S("90"), S("1")}));
}

// The picker's cheques: on no slip, collectable, not excluded; by deposit bank, due date, receipt.
TEST_F(CollectionTest, ThePickerOffersTheChequesNotOnASlipNorOnTheGrid)
{
    SaveDocument(c(), CollectionSlip(), slip({receiptNo(1)}));
    c().exec(S("UPDATE 收款銷帳資料 SET 已兌現 = 'Y' WHERE 銷帳單號 > 'R005'"));
    c().exec(S("UPDATE 收款銷帳資料 SET 入帳銀行 = '土地銀行', 到期日 = '1140105' WHERE 銷帳單號 = 'R004'"));
    c().exec(S("UPDATE 收款銷帳資料 SET 到期日 = '1131215' WHERE 銷帳單號 = 'R005'"));
    c().exec(S("UPDATE 收款銷帳資料 SET 支票金額 = 0 WHERE 銷帳單號 = 'R003'"));
    auto receipts = [&](const QStringList& exclude) {
        QStringList out;
        for (const db::Row& r : ReadPickableCheques(c(), exclude)) out << r.text(0).trimmed();
        return out;
    };
    EXPECT_EQ(receipts({}), (QStringList{S("R005"), S("R002"), S("R004")})) << "台灣銀行 sorts before 土地銀行";
    EXPECT_EQ(receipts({S("R005"), S(" R004 ")}), QStringList{S("R002")});
    EXPECT_EQ(ReadPickableCheques(c(), {}).columns().value(1), S("客戶"));
    // The line read for a choice: on a slip or not, but no longer once cashed.
    ASSERT_TRUE(ReadChequeOfReceipt(c(), S("R001")));
    EXPECT_EQ(ReadChequeOfReceipt(c(), S("R001"))->text(S("客戶簡稱")).trimmed(), S("大同"));
    EXPECT_FALSE(ReadChequeOfReceipt(c(), S("R006")));
}

// Read a page at a time, the candidates are the whole list in its order wherever a page ends: within
// a bank, between due dates, at a cheque without a deposit bank or with an empty one.
TEST_F(CollectionTest, CandidatesReadInPagesAreTheWholeListInItsOrder)
{
    c().exec(S("UPDATE 收款銷帳資料 SET 已兌現 = 'Y' WHERE 銷帳單號 > 'R008'"));
    c().exec(S("UPDATE 收款銷帳資料 SET 入帳銀行 = NULL, 到期日 = '1131220' WHERE 銷帳單號 IN ('R002', 'R005')"));
    c().exec(S("UPDATE 收款銷帳資料 SET 入帳銀行 = NULL WHERE 銷帳單號 = 'R007'"));
    c().exec(S("UPDATE 收款銷帳資料 SET 入帳銀行 = '' WHERE 銷帳單號 = 'R003'"));
    c().exec(S("UPDATE 收款銷帳資料 SET 入帳銀行 = '土地銀行' WHERE 銷帳單號 IN ('R004', 'R006')"));
    c().exec(S("UPDATE 收款銷帳資料 SET 到期日 = '1131215' WHERE 銷帳單號 = 'R006'"));
    addCheques(c(), 101, 112);
    const QStringList whole = receiptsOf(ReadCandidateCheques(c()));
    ASSERT_EQ(whole.size(), 20);
    // The cheques without a deposit bank first, a missing one or an empty one alike, on both engines.
    QStringList unbanked = whole.mid(0, 8);
    unbanked.sort();
    EXPECT_EQ(unbanked, QStringList({S("R002"), S("R003"), S("R005"), S("R007"), S("R102"), S("R105"), S("R108"), S("R111")}));
    for (int page : {1, 2, 3, 7, 20, 21}) {
        SCOPED_TRACE(page);
        QStringList read;
        std::optional<db::Row> last;
        for (;;) {
            const db::Rows rows = ReadCandidateCheques(c(), page, last);
            read << receiptsOf(rows);
            if (rows.size() < page) break;
            last = rows[rows.size() - 1];
        }
        EXPECT_EQ(read, whole);
    }
    EXPECT_EQ(ReadCandidateCheques(c(), 3)[2].text(S("客戶簡稱")), S("大同"));
}

// The slip's first page of candidates is the first rows of the index of the cheques to collect, in
// the list's order: no sort of every cheque that waits.
TEST_F(CollectionTest, TheFirstPageOfCandidatesIsReadInTheListsOrderFromItsIndex)
{
    addCheques(c(), 101, 140);
    if (c().engine() == db::Engine::Postgres) c().execScript(S("ANALYZE 收款銷帳資料"));
    QStringList sent;
    sent = test::StatementsSent(c(), [&] { ReadCandidateCheques(c(), 5, std::nullopt); });
    ASSERT_EQ(sent.size(), 1);
    const QString plan = test::QueryPlan(c(), sent[0], CandidateChequesRead(5, std::nullopt).params);
    EXPECT_TRUE(plan.contains(S("收款銷帳資料_待代收"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(S("TEMP B-TREE")) || plan.contains(S("Sort"))) << plan.toStdString();
}

using CollectionWindowTest = test::FormTest<frm票據代收作業>;

// 明細新增: the receipts the picker lists, then Enter on its first row.
// `aligned`, when given, takes the alignment of the amount column's first cell and heading.
QStringList pickCheque(QWidget* form, std::pair<Qt::Alignment, Qt::Alignment>* aligned = nullptr)
{
    QStringList offered;
    ui::whenModal([&](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) offered << list->textMatrix(r, 0).trimmed();
        if (aligned && list->dataRows() > 0) {
            const auto horizontal = [](const QVariant& v) { return Qt::Alignment(v.toInt()) & Qt::AlignHorizontal_Mask; };
            *aligned = {horizontal(list->model()->index(0, 3).data(Qt::TextAlignmentRole)),
                        horizontal(list->model()->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole))};
        }
        ui::key(list, Qt::Key_Return);
    });
    ui::click(ui::find<QWidget>(form, S("scmd明細新增")));
    return offered;
}

// On the query page: every slip's cheque lines, under the cheque-number condition with nothing typed.
void listEveryCheque(QWidget* form)
{
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(ui::find<QWidget>(form, S("sopt查詢條件(3)")));
    ui::find<QLineEdit>(form, S("txt查詢內容(0)"))->setText(QString());
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
}

// More candidates than the first screenfuls: the grid reads on as the user scrolls down, and 全選,
// 整批 and 明細新增 act on every candidate, as when the grid held them all from the start.
TEST_F(CollectionWindowTest, TheGridReadsOnAsTheUserScrollsAndActsOnEveryCandidate)
{
    prepareSlips(c());
    addCheques(c(), 101, 350);
    if (!hasForm(S("frm整批代收"))) registerFinanceForms();
    const QStringList whole = receiptsOf(ReadCandidateCheques(c()));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    const int receipt = grid->colOf(S("銷帳單號")), mark = grid->colOf(S("代收"));
    auto shown = [&] {
        QStringList out;
        for (int r = 1; r <= grid->lineCount(); ++r) out << grid->textRC(r, receipt);
        return out;
    };
    auto marked = [&] {
        int n = 0;
        for (int r = 1; r <= grid->lineCount(); ++r) n += grid->textRC(r, mark) == S("V");
        return n;
    };
    ASSERT_GE(grid->lineCount(), 30);
    EXPECT_EQ(shown(), whole.mid(0, grid->lineCount()));
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    ui::settle();
    EXPECT_EQ(shown(), whole);
    EXPECT_EQ(grid->textRC(whole.size(), grid->colOf(S("支票金額"))), S("%1").arg(10 * whole.back().mid(1).toInt()));

    const struct {
        const char* how;
        std::function<void()> act;
    } marks[] = {
        {"全選", [&] { ui::click(ui::find<QWidget>(form, S("scmd全選"))); }},
        {"整批",
         [&] {
             ui::whenModal([](QWidget* d) {
                 ui::clickBox(ui::find<QCheckBox>(d, S("chk整批")));
                 ui::click(ui::find<QWidget>(d, S("scmd確定")));
             });
             ui::click(tool("整批"));
         }},
    };
    for (const auto& m : marks) {
        SCOPED_TRACE(m.how);
        rf()->EnterAddMode();
        ui::settle();
        ASSERT_LT(grid->lineCount(), whole.size());
        m.act();
        EXPECT_EQ(shown(), whole);
        EXPECT_EQ(marked(), whole.size());
    }
    // 明細新增 on a fresh grid: every candidate is on the grid, so the picker offers none.
    rf()->EnterAddMode();
    ui::settle();
    ASSERT_LT(grid->lineCount(), whole.size());
    EXPECT_TRUE(pickCheque(form).isEmpty());
    EXPECT_EQ(shown(), whole);
}

// What a save writes does not depend on how much of the list was read: the marked cheques,
// numbered 1, 2, ... in the grid's order whatever rows they stood on.
TEST_F(CollectionWindowTest, ASaveWritesTheMarkedChequesNumberedInTheirOrder)
{
    prepareSlips(c());
    addCheques(c(), 101, 350);
    const QStringList whole = receiptsOf(ReadCandidateCheques(c()));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    const int mark = grid->colOf(S("代收"));
    edit("txt銀行名稱")->setText(S("台灣銀行"));   // the name first: a change of it empties the code
    edit("txt銀行代號")->setText(S("01"));
    emit grid->sheetClick(2, mark);
    emit grid->sheetClick(7, mark);
    // A refused save first: the next one still numbers the same two cheques.
    c().exec(S("INSERT INTO 票據代收資料 (代收單號, 代收日期) VALUES ('X1', '1131210')"));
    edit("txt代收單號")->setText(S("X1"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("代收單號重複!"));
    edit("txt代收單號")->clear();
    // A year and month alone name no day to number the slip by: refused as a date that is none.
    const QString date = edit("txt代收日期")->text();
    edit("txt代收日期")->setText(S("11312"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("「代收日期」日期輸入錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt代收日期"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 票據代收資料")).toInt(), 1);
    edit("txt代收日期")->setText(date);
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料儲存"));
    QStringList saved;
    for (const db::Row& r : c().query(S("SELECT 序, 銷帳單號 FROM 票據代收明細 ORDER BY 序")))
        saved << S("%1 %2").arg(r.text(0), r.text(1).trimmed());
    EXPECT_EQ(saved, (QStringList{S("1 ") + whole[1], S("2 ") + whole[6]}));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 收款銷帳資料 WHERE COALESCE(代收單號, '') <> ''")).toInt(), 2);
    // The slip shown again: its two cheques, marked, and no other.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    ui::settle();
    ASSERT_EQ(grid->lineCount(), 2);
    for (int r = 1; r <= 2; ++r) EXPECT_EQ(grid->textRC(r, mark), S("V")) << r;
    EXPECT_EQ(grid->textRC(1, grid->colOf(S("銷帳單號"))), whole[1]);
    EXPECT_EQ(grid->textRC(2, grid->colOf(S("銷帳單號"))), whole[6]);
}

// A cheque that another workstation put on a slip meanwhile is refused with nothing written, the
// cursor then on that cheque's line wherever the clerk was; unmarked, the others are saved,
// numbered in their order.
TEST_F(CollectionWindowTest, AChequeOnAnotherSlipMeanwhileIsRefusedAtItsLine)
{
    prepareSlips(c());
    const QStringList whole = receiptsOf(ReadCandidateCheques(c()));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    const int mark = grid->colOf(S("代收")), receipt = grid->colOf(S("銷帳單號"));
    edit("txt銀行名稱")->setText(S("台灣銀行"));   // the name first: a change of it empties the code
    edit("txt銀行代號")->setText(S("01"));
    for (int r : {2, 5, 7}) emit grid->sheetClick(r, mark);
    const QString other = SaveDocument(c(), CollectionSlip(), slip({whole[4]}));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);   // the second time after a refused save
        ui::focus(edit("txt代收日期"));
        const QString before = test::DumpDatabase(c());
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("銷帳單號「%1」的支票已在代收單「%2」中!").arg(whole[4], other));
        EXPECT_EQ(rec.lastTitle(), S("警告"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(test::DumpDatabase(c()), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(std::pair(grid->activeRow(), grid->activeCol()), std::pair(5, receipt));
    }
    emit grid->sheetClick(5, mark);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    QStringList saved;
    for (const db::Row& r : c().query(S("SELECT 序, 銷帳單號 FROM 票據代收明細 WHERE 代收單號 <> ? ORDER BY 序"), {other}))
        saved << S("%1 %2").arg(r.text(0), r.text(1).trimmed());
    EXPECT_EQ(saved, (QStringList{S("1 ") + whole[1], S("2 ") + whole[6]}));
}

// A stored slip shows each cheque's days from today to its due date, as the candidates do.
TEST_F(CollectionWindowTest, AStoredSlipCountsTheDaysToEachDueDate)
{
    prepareSlips(c());
    ScopedToday today(QDate(2024, 12, 10));
    const struct {
        const char* receipt;
        const char* due;
        const char* days;
    } cases[] = {{"R001", "", ""}, {"R002", "1131209", "-1"}, {"R003", "1131210", "0"}, {"R004", "1140110", "31"}};
    DocumentModel d = slip({});
    for (const auto& k : cases) {
        DocumentValues line = chequeLine(S(k.receipt));
        line[S("到期日")] = S(k.due);
        d.addLine(line);
    }
    SaveDocument(c(), CollectionSlip(), d);
    open();
    ui::click(tool("edit"));
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(grid->lineCount(), 4);
    for (int r = 1; r <= 4; ++r) {
        const auto& k = cases[r - 1];
        EXPECT_EQ(grid->textRC(r, grid->colOf(S("銷帳單號"))), S(k.receipt));
        EXPECT_EQ(grid->textRC(r, grid->colOf(S("天數"))), S(k.days)) << k.receipt;
    }
}

// The candidates count their days from the same today as a stored slip's lines, over a month end,
// a year end and a leap day.
TEST_F(CollectionWindowTest, TheCandidatesCountTheDaysFromTheWindowsToday)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C01', '大同')"));
    const struct {
        const char* receipt;
        const char* due;
        const char* days;
    } cases[] = {{"R1", "1131230", "-1"}, {"R2", "1131231", "0"}, {"R3", "1140101", "1"},
                 {"R4", "1140228", "59"}, {"R5", "1150301", "425"}, {"R6", "1130229", "-306"}};
    for (const auto& k : cases)
        c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 票據銀行) "
                   "VALUES (?, '1131201', 'C01', 100, 'CK', ?, '合庫')"),
                 {S(k.receipt), S(k.due)});
    ScopedToday today(QDate(2024, 12, 31));
    open();
    rf()->EnterAddMode();
    ui::settle();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(grid->lineCount(), 6);
    QMap<QString, QString> shown;
    for (int r = 1; r <= grid->lineCount(); ++r) shown[grid->textRC(r, grid->colOf(S("銷帳單號")))] = grid->textRC(r, grid->colOf(S("天數")));
    for (const auto& k : cases) EXPECT_EQ(shown.value(S(k.receipt)), S(k.days)) << k.receipt;
}

// A cheque's amount is shown as its figure reads, neither grouped nor rounded, on a new slip and on
// a stored one, as the picker and the query list show it.
TEST_F(CollectionWindowTest, TheChequeAmountsShowAsTheirFigures)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C01', '大同')"));
    const struct {
        const char* receipt;
        double amount;
        const char* shown;
    } cases[] = {{"R1", 0.5, "0.5"}, {"R2", 1234567.5, "1234567.5"}, {"R3", 1234.565, "1234.565"}, {"R4", 12500, "12500"}};
    for (const auto& k : cases)
        c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 票據銀行, 入帳銀行) "
                   "VALUES (?, '1131201', 'C01', ?, 'CK', '1131231', '合庫', '台灣銀行')"),
                 {S(k.receipt), k.amount});
    ScopedToday today(QDate(2024, 12, 10));
    open();
    rf()->EnterAddMode();
    ui::settle();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    auto shown = [&] {
        QMap<QString, QString> out;
        for (int r = 1; r <= grid->lineCount(); ++r)
            out[grid->textRC(r, grid->colOf(S("銷帳單號")))] = grid->displayTextRC(r, grid->colOf(S("支票金額")));
        return out;
    };
    ASSERT_EQ(grid->lineCount(), 4);
    for (const auto& k : cases) EXPECT_EQ(shown().value(S(k.receipt)), S(k.shown)) << k.receipt;
    for (int r = 1; r <= grid->lineCount(); ++r) emit grid->sheetClick(r, grid->colOf(S("代收")));
    edit("txt銀行名稱")->setText(S("台灣銀行"));
    edit("txt銀行代號")->setText(S("01"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    ASSERT_EQ(grid->lineCount(), 4) << "the stored slip shown";
    for (const auto& k : cases) EXPECT_EQ(shown().value(S(k.receipt)), S(k.shown)) << "stored " << k.receipt;
}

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
    edit("txt銀行名稱")->setText(S("第一銀行"));   // the name first: a change of it empties the code
    edit("txt銀行代號")->setText(S("01"));
    edit("txt會計科目代號")->clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("請在「代收」欄位中點選要的資料!"));
    EXPECT_EQ(edit("txt會計科目代號")->text(), S("1102")) << "the empty account is filled before the marks are read";
    const int mark = grid->colOf(S("代收"));
    emit grid->sheetClick(2, mark);
    emit grid->sheetClick(5, mark);
    rec.answer(msg::Answer::Yes);   // the cheques were to go to 台灣銀行
    key(Qt::Key_F8);
    ASSERT_TRUE(rec.contains(S("明細中「入帳銀行」與「銀行名稱」有不合，確定儲存資料?")));
    // The whole question: Enter saves, as with every other question of the window.
    const RecordedMessage& bank = rec.all()[size_t(rec.texts().indexOf(S("明細中「入帳銀行」與「銀行名稱」有不合，確定儲存資料?")))];
    EXPECT_EQ(bank.title, S("詢問"));
    EXPECT_EQ(bank.icon, msg::Icon::Warning);
    EXPECT_EQ(bank.buttons, msg::Buttons::YesNo);
    EXPECT_EQ(bank.defaultAnswer, msg::Answer::Yes);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 票據代收明細")).toInt(), 2);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 收款銷帳資料 WHERE 代收單號 = '1131210001' AND 入帳銀行 = '第一銀行'")).toInt(), 2);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(grid->lineCount(), 2) << "the slip's two cheques and no candidates";
    EXPECT_EQ(grid->textRC(1, mark), S("V"));
    EXPECT_EQ(grid->textRC(2, mark), S("V"));
}

// The bank code box has no select step: a click or Tab leaves its text for what is typed to add
// to; the date and the bank name select theirs.
TEST_F(CollectionWindowTest, TheBankCodeKeepsItsTextOnAClickOrTab)
{
    open();
    rf()->EnterAddMode();
    ui::settle();
    const struct {
        const char* box;
        const char* typed;
    } cases[] = {{"txt銀行代號", "AB1"}, {"txt代收日期", "1"}, {"txt銀行名稱", "1"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.box);
        EXPECT_EQ(ui::clickInAndType(edit(k.box), edit("txt帳號"), S("AB"), S("1")), S(k.typed));
        EXPECT_EQ(ui::tabInAndType(edit(k.box), edit("txt帳號"), S("AB"), S("1")), S(k.typed));
    }
}

// A bank code typed over a name typed is looked up when saving: a new slip stores the bank the code
// names, with its name and account number, and a code no bank has leaves the slip without a bank.
// A stored slip keeps its own bank whatever is typed into the code box (a refused save leaves the
// typing on the page).
TEST_F(CollectionWindowTest, ATypedBankCodeIsSavedOnlyAsTheBankItNames)
{
    prepareSlips(c());
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號) VALUES ('01', '第一銀行', '111-222')"));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    rf()->EnterAddMode();
    ui::settle();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    const int mark = grid->colOf(S("代收"));
    emit grid->sheetClick(1, mark);
    ui::commitText(edit("txt銀行名稱"), S("自填銀行"));
    ui::retype(edit("txt銀行代號"), S("99"));
    const QString before = test::DumpDatabase(c());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("「代收日期」、「銀行名稱」欄位不可為空白!")});
    EXPECT_EQ(test::DumpDatabase(c()), before);

    ui::commitText(edit("txt銀行名稱"), S("自填銀行"));
    ui::retype(edit("txt銀行代號"), S("01"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const db::Rows saved = c().query(S("SELECT 銀行代號, 銀行名稱, 帳號 FROM 票據代收資料"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].text(0).trimmed(), S("01"));
    EXPECT_EQ(saved[0].text(1).trimmed(), S("第一銀行"));
    EXPECT_EQ(saved[0].text(2).trimmed(), S("111-222"));

    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    ui::retype(edit("txt銀行代號"), S("77"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 銀行代號 FROM 票據代收資料")).toString().trimmed(), S("01"));
    EXPECT_EQ(edit("txt銀行代號")->text(), S("01")) << "the slip shown again as stored";
}

// A move stopped at either end takes back a confirmed number change: read-only again, and the next
// press asks again.
TEST_F(CollectionWindowTest, AMoveStoppedAtAnEndLocksTheNumberAgain)
{
    prepareSlips(c());
    const QString a = SaveDocument(c(), CollectionSlip(), slip({receiptNo(1)}));
    const QString b = SaveDocument(c(), CollectionSlip(), slip({receiptNo(2)}));
    open();
    const struct {
        const char *move, *text;
        QString key;
    } cases[] = {{"previous", "目前的資料錄位置在第一筆!", a}, {"next", "目前的資料錄位置在最後一筆!", b}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.move);
        rf()->OpenRecordForEdit(k.key);
        ui::settle();
        ASSERT_EQ(rf()->currentKey(), k.key);
        rec.answer(msg::Answer::Yes);
        ui::click(edit("txt代收單號"));
        ASSERT_FALSE(edit("txt代收單號")->isReadOnly());
        rec.clear();
        ui::click(tool(k.move));
        ui::settle();
        EXPECT_EQ(rec.texts(), QStringList{S(k.text)});
        EXPECT_EQ(rf()->currentKey(), k.key);
        EXPECT_TRUE(edit("txt代收單號")->isReadOnly());
        rec.clear();
        rec.answer(msg::Answer::No);
        ui::click(edit("txt代收單號"));
        EXPECT_EQ(rec.texts(), QStringList{S("確定修改代收單號?")});
    }
}

// A stored slip shows its own cheques; 明細新增 offers a cheque on no slip, added unmarked.
// The deposit bank from the lookup (F9 or 輔助(F9)) goes onto a cheque line only: on the free row
// below the lines, or on an empty slip, no lookup opens and no line without a cheque comes about,
// which a mark would then save.
TEST_F(CollectionWindowTest, TheDepositBankGoesOntoAChequeLineOnly)
{
    if (!hasForm(S("frm銀行輔助視窗"))) registerMasterForms();
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C01', '大同')"));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    rf()->EnterAddMode();
    ui::settle();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    auto* helper = ui::find<QPushButton>(form, S("scmd輔助"));
    const int bank = grid->colOf(S("入帳銀行")), mark = grid->colOf(S("代收"));
    // F9 in the cell, then the button, with the lookup answering a bank each time it opens.
    const auto pressF9 = [&](int row) {
        int opened = 0;
        ui::whenModal([&](QWidget* w) { ++opened; test::answerLookup(w, {S("01"), S("第一銀行")}); }, 500);
        grid->setFocus(Qt::OtherFocusReason);
        grid->setActiveCell(row, bank);
        ui::settle();
        ui::key(grid, Qt::Key_F9);
        ui::settle();
        ui::dropPendingModals();
        ui::whenModal([&](QWidget* w) { ++opened; test::answerLookup(w, {S("01"), S("第一銀行")}); }, 500);
        if (helper->isEnabled()) ui::click(helper);
        ui::settle();
        ui::dropPendingModals();
        return opened;
    };
    ASSERT_EQ(grid->lineCount(), 0) << "no cheque to collect";
    EXPECT_EQ(pressF9(1), 0) << "an empty slip";
    EXPECT_EQ(grid->lineCount(), 0);
    EXPECT_TRUE(grid->textRC(1, bank).isEmpty());
    emit grid->sheetClick(1, mark);
    EXPECT_TRUE(grid->textRC(1, mark).isEmpty());
    // Two cheques come in: their lines take the bank, the row below them does not.
    c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 票據銀行, 入帳銀行) "
               "VALUES ('R001', '1131201', 'C01', 100, 'CK1', '1131231', '合庫', '台灣銀行'), "
               "('R002', '1131201', 'C01', 200, 'CK2', '1131231', '合庫', '台灣銀行')"));
    rf()->EnterAddMode();
    ui::settle();
    ASSERT_EQ(grid->lineCount(), 2);
    EXPECT_EQ(pressF9(3), 0) << "the free row below the lines";
    EXPECT_EQ(grid->lineCount(), 2);
    EXPECT_TRUE(grid->textRC(3, bank).isEmpty());
    EXPECT_EQ(pressF9(2), 2) << "a cheque line";
    EXPECT_EQ(grid->textRC(2, bank), S("第一銀行"));
    EXPECT_EQ(grid->lineCount(), 2);
}

TEST_F(CollectionWindowTest, TheChequePickerAddsAChequeNotYetOnTheGrid)
{
    prepareSlips(c());
    if (!hasForm(S("frm票據代收作業_新增輔助視窗"))) registerFinanceForms();
    DocumentModel stored = slip({receiptNo(1), receiptNo(2)});
    stored.header[S("銀行代號")] = S("01");
    const QString number = SaveDocument(c(), CollectionSlip(), stored);
    ScopedToday today(QDate(2024, 12, 10));
    open();
    rf()->GoLast();
    ui::settle();
    EXPECT_EQ(rf()->currentKey(), number);
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(grid->lineCount(), 2);
    // The other cheques cashed meanwhile; one more comes in.
    c().exec(S("UPDATE 收款銷帳資料 SET 已兌現 = 'Y' WHERE COALESCE(代收單號, '') = ''"));
    c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 票據銀行, 入帳銀行) "
               "VALUES ('R101', '1131209', 'C01', 777, 'CK101', '1140110', '合庫', '台灣銀行')"));
    std::pair<Qt::Alignment, Qt::Alignment> amountAligned;
    QStringList offered = pickCheque(form, &amountAligned);
    EXPECT_EQ(offered, QStringList{S("R101")});
    // The amount stands right, heading included, as a list of numbers shows them.
    EXPECT_EQ(amountAligned, std::pair(Qt::Alignment(Qt::AlignRight), Qt::Alignment(Qt::AlignRight)));
    ASSERT_EQ(grid->lineCount(), 3);
    const int mark = grid->colOf(S("代收"));
    EXPECT_EQ(grid->textRC(3, grid->colOf(S("銷帳單號"))), S("R101"));
    EXPECT_EQ(grid->textRC(3, grid->colOf(S("支票金額"))), S("777"));
    EXPECT_TRUE(grid->textRC(3, mark).trimmed().isEmpty());
    // Every cheque on the grid: the picker lists none, Enter adds nothing.
    offered = pickCheque(form);
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(grid->lineCount(), 3);
    emit grid->sheetClick(3, mark);
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 代收單號 FROM 收款銷帳資料 WHERE 銷帳單號 = 'R101'")).toString(), number);
}

// An edit of a stored slip: a mark taken off drops its cheque, a cheque added is marked and saved
// after the question on its deposit bank, which stands for the update question; the lines keep
// their numbers and a new one takes a number of its own. A renumbered slip takes its lines and
// receipts along; its delete frees them and leaves their deposit bank.
TEST_F(CollectionWindowTest, AnEditDropsUnmarkedChequesAddsNewOnesAndARenumberTakesEverythingAlong)
{
    prepareSlips(c());
    if (!hasForm(S("frm票據代收作業_新增輔助視窗"))) registerFinanceForms();
    DocumentModel stored = slip({receiptNo(1), receiptNo(2), receiptNo(3)});
    stored.header[S("銀行代號")] = S("01");
    const QString number = SaveDocument(c(), CollectionSlip(), stored);
    ScopedToday today(QDate(2024, 12, 10));
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentKey(), number);
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(grid->lineCount(), 3);
    const int mark = grid->colOf(S("代收"));
    emit grid->sheetClick(2, mark);
    ASSERT_TRUE(grid->textRC(2, mark).trimmed().isEmpty());
    c().exec(S("UPDATE 收款銷帳資料 SET 已兌現 = 'Y' WHERE COALESCE(代收單號, '') = '' AND 銷帳單號 <> 'R010'"));
    ASSERT_EQ(pickCheque(form), QStringList{receiptNo(10)});
    ASSERT_EQ(grid->lineCount(), 4);
    EXPECT_EQ(grid->textRC(4, grid->colOf(S("入帳銀行"))), S("台灣銀行"));
    emit grid->sheetClick(4, mark);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), (QStringList{S("明細中「入帳銀行」與「銀行名稱」有不合，確定儲存資料?"), S("資料更新完畢!")}));
    const auto lines = [&](const QString& slipNo) {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 序, 銷帳單號, 入帳銀行 FROM 票據代收明細 WHERE 代收單號 = ? ORDER BY 序"), {slipNo}))
            out << S("%1 %2 %3").arg(r.text(0), r.text(1).trimmed(), r.text(2).trimmed());
        return out;
    };
    const auto receipts = [&](const QString& slipNo) {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 銷帳單號, 入帳銀行 FROM 收款銷帳資料 WHERE 代收單號 = ? ORDER BY 銷帳單號"), {slipNo}))
            out << r.text(0).trimmed() + S(" ") + r.text(1).trimmed();
        return out;
    };
    // Two lines under one number would print in no order of their own: the added cheque follows.
    EXPECT_EQ(lines(number), (QStringList{S("1 R001 第一銀行"), S("3 R003 第一銀行"), S("4 R010 第一銀行")}));
    EXPECT_EQ(receipts(number), (QStringList{S("R001 第一銀行"), S("R003 第一銀行"), S("R010 第一銀行")}));
    EXPECT_EQ(c().scalar(S("SELECT COALESCE(代收單號, '') || '/' || 入帳銀行 FROM 收款銷帳資料 WHERE 銷帳單號 = 'R002'")).toString(),
              S("/第一銀行"));

    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt代收單號"));
    ASSERT_EQ(rec.lastText(), S("確定修改代收單號?"));
    ui::retype(edit("txt代收單號"), S("X1"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), (QStringList{S("確定更新此筆資料?"), S("資料更新完畢!")}));
    EXPECT_EQ(rf()->currentKey(), S("X1"));
    EXPECT_EQ(lines(S("X1")).size(), 3);
    EXPECT_EQ(receipts(S("X1")).size(), 3);
    EXPECT_TRUE(lines(number).isEmpty());
    EXPECT_TRUE(receipts(number).isEmpty());
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 票據代收資料 WHERE 代收單號 = ?"), {number}).toInt(), 0);

    rec.answer(msg::Answer::Yes);
    ui::click(tool("del"));
    EXPECT_TRUE(rec.contains(S("資料刪除完畢!")));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 收款銷帳資料 WHERE COALESCE(代收單號, '') <> ''")).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT 入帳銀行 FROM 收款銷帳資料 WHERE 銷帳單號 = 'R010'")).toString(), S("第一銀行"));
}

// A slip renumbered onto another slip's number, or a new one typed with it in lower case (the box
// types upper case), is refused with "代收單號重複!" under the save's title; nothing is written and
// every cheque stays on the slip it was on.
TEST_F(CollectionWindowTest, ANumberAnotherSlipHoldsIsRefusedOnARenumberAndOnANewSlip)
{
    prepareSlips(c());
    DocumentModel typed = slip({receiptNo(1)}), numbered = slip({receiptNo(2)});
    typed.header[S("代收單號")] = S("X1");
    for (DocumentModel* d : {&typed, &numbered}) d->header[S("銀行代號")] = S("01");
    SaveDocument(c(), CollectionSlip(), typed);
    const QString other = SaveDocument(c(), CollectionSlip(), numbered);
    ScopedToday today(QDate(2024, 12, 10));
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentKey(), S("X1"));
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt代收單號"));   // 確定修改代收單號? yes
    const QString before = test::DumpDatabase(c());
    ui::retype(edit("txt代收單號"), other);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("代收單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(test::DumpDatabase(c()), before);

    rf()->EnterAddMode();
    ui::settle();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_GE(grid->lineCount(), 1);
    edit("txt銀行名稱")->setText(S("台灣銀行"));   // the name first: a change of it empties the code
    edit("txt銀行代號")->setText(S("01"));
    emit grid->sheetClick(1, grid->colOf(S("代收")));
    ui::retype(edit("txt代收單號"), S("x1"));
    ASSERT_EQ(edit("txt代收單號")->text(), S("X1"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("代收單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// The query page lists the slips' lines at once and leaves the list to a click or to 確 定: Enter
// right after F2 opens nothing.
TEST_F(CollectionWindowTest, TheQueryPageLeavesTheListToAClickOrToConfirm)
{
    prepareSlips(c());
    const QString a = SaveDocument(c(), CollectionSlip(), slip({receiptNo(1)}));
    ScopedToday today(QDate(2024, 12, 22));
    open();
    test::ExpectQueryListFocusedOnlyByConfirm(rf());
    EXPECT_EQ(rf()->currentKey(), a);
}

// The customer condition's lookup searches the customers with the condition typed; the chosen
// customer's code becomes the condition, with the cursor in it; Esc leaves the condition as typed.
TEST_F(CollectionWindowTest, TheCustomerConditionsLookupPutsTheChosenCode)
{
    prepareSlips(c());
    if (!hasForm(S("frm客戶輔助視窗"))) registerMasterForms();
    open();
    key(Qt::Key_F2);
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(ui::find<QWidget>(form, S("sopt查詢條件(2)")));
    for (const QStringList& chosen : {QStringList{}, QStringList{S("C01"), S("大同")}}) {
        SCOPED_TRACE(chosen.value(0).toStdString());
        ui::retype(edit("txt查詢內容(0)"), S("ta"));
        QSet<QWidget*> shown;
        QString key, window;
        for (int i = 0; i < 2; ++i)
            ui::whenModal([&](QWidget* lookup) {
                shown << lookup;
                key = test::lookupKey(lookup);
                window = lookup->objectName();
                test::answerLookup(lookup, chosen);
            }, i == 0 ? 30000 : 300);
        ui::click(ui::find<QPushButton>(form, S("scmd客戶查詢")));
        ui::dropPendingModals();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(window, S("frm客戶輔助視窗"));
        EXPECT_EQ(key, S("TA"));
        EXPECT_EQ(edit("txt查詢內容(0)")->text(), chosen.isEmpty() ? S("TA") : S("C01"));
        if (!chosen.isEmpty()) EXPECT_EQ(form->focusWidget(), edit("txt查詢內容(0)"));
    }
}

// The query page lists the slips' cheque lines by each condition, in the chosen order.
TEST_F(CollectionWindowTest, TheQueryPageListsChequeLinesByEachCondition)
{
    prepareSlips(c());
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C02', '華新')"));
    c().exec(S("UPDATE 收款銷帳資料 SET 客戶代號 = 'C02', 到期日 = '1140120' WHERE 銷帳單號 = 'R003'"));
    const QString a = SaveDocument(c(), CollectionSlip(), slip({receiptNo(1), receiptNo(2)}));
    DocumentModel later = slip({receiptNo(3)}, S("華南銀行"));
    later.header[S("代收日期")] = S("1131220");
    later.line(later.lines().front().number)->values[S("客戶代號")] = S("C02");
    later.line(later.lines().front().number)->values[S("客戶簡稱")] = S("華新");
    later.line(later.lines().front().number)->values[S("到期日")] = S("1140120");
    const QString b = SaveDocument(c(), CollectionSlip(), later);
    ScopedToday today(QDate(2024, 12, 22));
    open();
    key(Qt::Key_F2);
    EXPECT_EQ(listedKeys(), (QStringList{b, a, a})) << "newest slip date first";
    const struct {
        int option;
        const char* text;
        const char *from, *to;
        QStringList found;
    } cases[] = {
        {0, "113121000", nullptr, nullptr, {a, a}},   // begins with
        {1, "R00", nullptr, nullptr, {b, a, a}},
        {2, "新", nullptr, nullptr, {b}},             // the short name contains it
        {2, "C01", nullptr, nullptr, {a, a}},         // the code begins with it
        {3, "CK", nullptr, nullptr, {b, a, a}},
        {4, nullptr, "1140101", "1140131", {b}},
        {0, "", "1131215", "1131231", {b}},
        // A line brought over without its receipt, customer or cheque number: an empty text lists it.
        {1, "", "1131101", "1131231", {b, a, a}},
        {2, "", nullptr, nullptr, {b, a, a}},
        {3, "", nullptr, nullptr, {b, a, a}},
        {1, "R", nullptr, nullptr, {a, a}},
    };
    bool converted = false;
    for (const auto& k : cases) {
        if (k.option == 1 && k.text && !*k.text && !converted) {
            c().exec(S("UPDATE 票據代收明細 SET 銷帳單號 = NULL, 客戶代號 = NULL, 客戶簡稱 = NULL, 支票號碼 = NULL WHERE 代收單號 = ?"), {b});
            converted = true;
        }
        SCOPED_TRACE(k.option);
        ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
        ui::click(ui::find<QWidget>(form, S("sopt查詢條件(%1)").arg(k.option)));
        EXPECT_EQ(edit("txt查詢內容(0)")->isVisibleTo(form), k.option != 4);
        EXPECT_EQ(edit("txt查詢內容(2)")->isVisibleTo(form), k.option != 3);
        EXPECT_EQ(ui::find<QWidget>(form, S("scmd客戶查詢"))->isVisibleTo(form), k.option == 2);
        if (k.text) edit("txt查詢內容(0)")->setText(S(k.text));
        if (k.from) ui::retype(edit("txt查詢內容(2)"), S(k.from));
        if (k.to) ui::retype(edit("txt查詢內容(3)"), S(k.to));
        ui::click(ui::find<QWidget>(form, S("scmd確定")));
        EXPECT_EQ(listedKeys(), k.found);
    }
    // Nothing typed: a line without a cheque number or customer (converted data) is listed too.
    c().exec(S("UPDATE 票據代收明細 SET 支票號碼 = NULL, 客戶代號 = NULL, 客戶簡稱 = NULL WHERE 代收單號 = ?"), {b});
    for (int option : {2, 3}) {
        ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
        ui::click(ui::find<QWidget>(form, S("sopt查詢條件(%1)").arg(option)));
        edit("txt查詢內容(0)")->setText(QString());
        ui::click(ui::find<QWidget>(form, S("scmd確定")));
        EXPECT_EQ(listedKeys(), (QStringList{b, a, a})) << option;
    }
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(ui::find<QWidget>(form, S("sopt查詢條件(1)")));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    ui::find<QRadioButton>(form, S("opt排序(1)"))->click();
    EXPECT_EQ(listedKeys(), (QStringList{b, a, a})) << "latest due date first";
    ui::find<QRadioButton>(form, S("opt排序(2)"))->click();
    EXPECT_EQ(listedKeys(), (QStringList{a, a, b})) << "by deposit bank: 第一銀行 before 華南銀行";
    // A sort option runs what 確定 runs: with the condition frame open, the frame goes, its three
    // buttons come back and the list is searched with the conditions as they stand.
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ASSERT_TRUE(rf()->queryFrame()->isVisible());
    edit("txt查詢內容(0)")->setText(S("R001"));
    ui::find<QRadioButton>(form, S("opt排序(0)"))->click();
    EXPECT_FALSE(rf()->queryFrame()->isVisible());
    for (const char* button : {"scmd查詢條件", "scmd看此資料", "scmd回前畫面_查詢"})
        EXPECT_TRUE(ui::find<QWidget>(form, S(button))->isEnabled()) << button;
    EXPECT_EQ(listedKeys(), QStringList{a});
    // A line without its due date or bank: first by bank, last by due date, as the embedded engine
    // sorts a missing key, on either engine.
    c().exec(S("UPDATE 票據代收明細 SET 到期日 = NULL, 入帳銀行 = NULL WHERE 代收單號 = ?"), {b});
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(ui::find<QWidget>(form, S("sopt查詢條件(1)")));
    edit("txt查詢內容(0)")->setText(QString());
    ui::retype(edit("txt查詢內容(2)"), S("1131101"));
    ui::retype(edit("txt查詢內容(3)"), S("1131231"));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    ui::find<QRadioButton>(form, S("opt排序(2)"))->click();
    EXPECT_EQ(listedKeys(), (QStringList{b, a, a})) << "no bank first";
    ui::find<QRadioButton>(form, S("opt排序(1)"))->click();
    EXPECT_EQ(listedKeys(), (QStringList{a, a, b})) << "no due date last";
}

// A slip converted without its date, due dates or deposit bank, listed under the cheque-number
// condition (every date): each sort order puts it where the embedded engine sorts a missing value,
// after the others newest first, before them by bank, on the server too.
TEST_F(CollectionWindowTest, EachSortOrderPutsAMissingValueAsTheEmbeddedEngineDoes)
{
    prepareSlips(c());
    const QString a = SaveDocument(c(), CollectionSlip(), slip({receiptNo(1)}));
    const QString b = SaveDocument(c(), CollectionSlip(), slip({receiptNo(2)}));
    c().exec(S("UPDATE 票據代收資料 SET 代收日期 = NULL WHERE 代收單號 = ?"), {b});
    c().exec(S("UPDATE 票據代收明細 SET 到期日 = NULL, 入帳銀行 = NULL WHERE 代收單號 = ?"), {b});
    open();
    key(Qt::Key_F2);
    listEveryCheque(form);
    const struct {
        int order;
        QStringList listed;
    } cases[] = {{0, {a, b}}, {1, {a, b}}, {2, {b, a}}};
    for (const auto& k : cases) {
        ui::find<QRadioButton>(form, S("opt排序(%1)").arg(k.order))->click();
        EXPECT_EQ(listedKeys(), k.listed) << k.order;
    }
}

// A slip's line numbers repeat (new lines of an edit count from 1 again): lines of one number come
// by their receipt wherever the slip's lines are read, on both engines, though the server keeps an
// updated line after the others.
TEST_F(CollectionWindowTest, LinesOfOneNumberComeByTheirReceiptOnBothEngines)
{
    prepareSlips(c());
    const QString number = SaveDocument(c(), CollectionSlip(), slip({receiptNo(2), receiptNo(3), receiptNo(1)}));
    c().exec(S("UPDATE 票據代收明細 SET 序 = 1 WHERE 代收單號 = ?"), {number});
    c().exec(S("UPDATE 票據代收明細 SET 支票號碼 = 'CK2' WHERE 銷帳單號 = ?"), {receiptNo(2)});
    const QStringList expected{receiptNo(1), receiptNo(2), receiptNo(3)};
    open();
    key(Qt::Key_F2);
    listEveryCheque(form);
    const auto queryList = [&](int order) {
        ui::find<QRadioButton>(form, S("opt排序(%1)").arg(order))->click();
        auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
        QStringList out;
        for (int r = 1; r <= grid->dataRows(); ++r) out << grid->textMatrix(r, 3).trimmed();
        return out;
    };
    const struct {
        const char* site;
        std::function<QStringList()> read;
    } sites[] = {
        {"the window's lines",
         [&] {
             QStringList out;
             if (const std::optional<DocumentModel> d = LoadDocument(c(), CollectionSlip(), number))
                 for (const DocumentLine& l : d->lines()) out << l.text(S("銷帳單號"));
             return out;
         }},
        {"the stored lines",
         [&] {
             QStringList out;
             for (const db::Row& r : StoredLines(c(), CollectionSlip(), number)) out << r.text(S("銷帳單號")).trimmed();
             return out;
         }},
        {"the printed slip", [&] { return rpt票據代收明細(PrintRequest{.rptFrom = S("-8"), .rptTo = number}).run().texts(S("txt單號")); }},
        {"the query list by slip date", [&] { return queryList(0); }},
        {"the query list by due date", [&] { return queryList(1); }},
        {"the query list by deposit bank", [&] { return queryList(2); }},
    };
    for (const auto& s : sites) EXPECT_EQ(s.read(), expected) << s.site;
}

// Toolbar2 整批: confirmed with its box ticked it marks every unmarked line; then nothing is left.
TEST_F(CollectionWindowTest, BulkMarkingMarksEveryUnmarkedLineOnce)
{
    prepareSlips(c());
    if (!hasForm(S("frm整批代收"))) registerFinanceForms();
    ScopedToday today(QDate(2024, 12, 10));
    open();
    EXPECT_EQ(tool("整批")->text(), S("   整批   "));
    rf()->EnterAddMode();
    ui::settle();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    const int mark = grid->colOf(S("代收"));
    emit grid->sheetClick(3, mark);
    auto answer = [&](bool tick) {
        ui::whenModal([tick](QWidget* d) {
            if (tick) ui::clickBox(ui::find<QCheckBox>(d, S("chk整批")));
            ui::click(ui::find<QWidget>(d, S("scmd確定")));
        });
        ui::click(tool("整批"));
    };
    auto marked = [&] {
        int n = 0;
        for (int r = 1; r <= grid->lineCount(); ++r) n += grid->textRC(r, mark).trimmed() == S("V");
        return n;
    };
    rec.clear();
    answer(false);
    EXPECT_EQ(marked(), 1) << "not ticked: nothing marked";
    EXPECT_TRUE(rec.texts().isEmpty());
    answer(true);
    EXPECT_EQ(marked(), 100);
    EXPECT_TRUE(rec.texts().isEmpty());
    answer(true);
    EXPECT_EQ(rec.texts(), QStringList{S("無相關資料!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(marked(), 100);
    EXPECT_TRUE(ui::find<QWidget>(form, S("Toolbar2"))->isEnabled());
}


// The header as a clerk fills it: the bank by its code or name (else from the lookup, which empties
// the bank when closed without a choice), the bank's account with its name, the account by its
// exact name; a stored slip keeps its bank.
TEST_F(CollectionWindowTest, TheBankAndTheAccountAreTakenByCodeOrName)
{
    prepareSlips(c());
    if (!hasForm(S("frm銀行輔助視窗"))) registerMasterForms();
    if (!hasForm(S("frm票據代收作業_新增輔助視窗"))) registerFinanceForms();
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號, 會計科目代號) VALUES ('01', '第一銀行', '111-222', '1103'), "
               "('02', '土地銀行', '333', NULL)"));
    c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1102', '銀行存款'), ('1103', '第一銀行存款'), ('1202', '應收票據')"));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    auto* accountName = ui::find<QLabel>(form, S("lbl科目名稱"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt銀行名稱"));
    EXPECT_EQ(edit("txt會計科目代號")->text(), S("1202"));
    EXPECT_EQ(accountName->text(), S("應收票據"));

    ui::retype(edit("txt銀行名稱"), S("01"));
    ui::key(edit("txt銀行名稱"), Qt::Key_Return);
    EXPECT_EQ(edit("txt銀行名稱")->text(), S("第一銀行"));
    EXPECT_EQ(edit("txt銀行代號")->text(), S("01"));
    EXPECT_EQ(edit("txt帳號")->text(), S("111-222"));
    EXPECT_EQ(edit("txt會計科目代號")->text(), S("1103"));
    EXPECT_EQ(accountName->text(), S("第一銀行存款"));
    EXPECT_EQ(QApplication::focusWidget(), grid);

    QString key;
    ui::whenModal([&key](QWidget* lookup) {
        key = test::lookupKey(lookup);
        test::answerLookup(lookup, {});
    });
    ui::retype(edit("txt銀行名稱"), S("xyz"));
    EXPECT_TRUE(edit("txt銀行代號")->text().isEmpty()) << "typing in the name empties the code";
    ui::key(edit("txt銀行名稱"), Qt::Key_Return);
    EXPECT_EQ(key, S("XYZ"));
    EXPECT_TRUE(edit("txt銀行名稱")->text().isEmpty());
    EXPECT_TRUE(edit("txt帳號")->text().isEmpty());
    EXPECT_EQ(edit("txt會計科目代號")->text(), S("1103")) << "the account stays";

    edit("txt會計科目代號")->clear();
    ui::commitText(edit("txt會計科目代號"), S("銀行存款"));
    EXPECT_TRUE(accountName->text().isEmpty());
    ui::key(edit("txt會計科目代號"), Qt::Key_Return);
    EXPECT_EQ(edit("txt會計科目代號")->text(), S("1102"));
    EXPECT_EQ(accountName->text(), S("銀行存款"));

    // Saved with 土地銀行, which has no account: the account keeps 1102; shown again, the bank is fixed.
    ui::retype(edit("txt銀行名稱"), S("02"));
    ui::key(edit("txt銀行名稱"), Qt::Key_Return);
    EXPECT_EQ(edit("txt會計科目代號")->text(), S("1102"));
    emit grid->sheetClick(1, grid->colOf(S("代收")));
    rec.answer(msg::Answer::Yes);
    key.clear();
    rec.clear();
    ui::key(form, Qt::Key_F8);
    EXPECT_EQ(rec.texts(), (QStringList{S("明細中「入帳銀行」與「銀行名稱」有不合，確定儲存資料?"), S("資料儲存完畢!")}));
    EXPECT_EQ(rec.all().front().icon, msg::Icon::Warning);
    const db::Rows stored = c().query(S("SELECT 銀行代號, 銀行名稱, 帳號, 會計科目代號 FROM 票據代收資料"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].text(0), S("02"));
    EXPECT_EQ(stored[0].text(1), S("土地銀行"));
    EXPECT_EQ(stored[0].text(3), S("1102"));
    EXPECT_EQ(edit("txt銀行代號")->text(), S("02"));
    EXPECT_TRUE(edit("txt銀行名稱")->isReadOnly());
    EXPECT_FALSE(ui::find<QWidget>(form, S("scmd銀行代號"))->isEnabled());
    EXPECT_EQ(accountName->text(), S("銀行存款"));

    // An edit whose banks differ asks the bank question only, not the update question too.
    EXPECT_EQ(grid->lineCount(), 1) << "the slip's own cheque";
    pickCheque(form);
    ASSERT_EQ(grid->lineCount(), 2);
    emit grid->sheetClick(2, grid->colOf(S("代收")));
    // No writes nothing and asks nothing more; the marks stay for the next save.
    const QString before = test::DumpDatabase(c());
    rec.clear();
    rec.answer(msg::Answer::No);
    ui::key(form, Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("明細中「入帳銀行」與「銀行名稱」有不合，確定儲存資料?")});
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(grid->lineCount(), 2);
    EXPECT_EQ(grid->textRC(2, grid->colOf(S("代收"))).trimmed(), S("V"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::key(form, Qt::Key_F8);
    EXPECT_EQ(rec.texts(), (QStringList{S("明細中「入帳銀行」與「銀行名稱」有不合，確定儲存資料?"), S("資料更新完畢!")}));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 票據代收明細")).toInt(), 2);

    // The slip is shown again as stored: a cheque unmarked before an update leaves the grid.
    emit grid->sheetClick(1, grid->colOf(S("代收")));
    EXPECT_EQ(grid->textRC(1, grid->colOf(S("代收"))).trimmed(), QString());
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::key(form, Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 票據代收明細")).toInt(), 1);
    ASSERT_EQ(grid->lineCount(), 1);
    EXPECT_EQ(grid->textRC(1, grid->colOf(S("代收"))), S("V"));
}

// The header's typed keys: letters of the bank and the account in capitals, none in the date, whose
// six digits gain their leading zero when it is left; an account the chart lacks opens the lookup on
// its text, whose Esc leaves the box and its name as they were, and a code of no account names none.
TEST_F(CollectionWindowTest, TheHeaderBoxesTakeTheirKeysAndTheAccountLookupKeepsWhatEscLeaves)
{
    prepareSlips(c());
    if (!hasForm(S("frm會計科目輔助視窗"))) registerMasterForms();
    c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1202', '應收票據')"));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    ui::retype(edit("txt銀行名稱"), S("abc"));
    EXPECT_EQ(edit("txt銀行名稱")->text(), S("ABC"));
    ui::retype(edit("txt代收日期"), S("9a912b31"));
    EXPECT_EQ(edit("txt代收日期")->text(), S("991231"));
    ui::focus(edit("txt會計科目代號"));
    EXPECT_EQ(edit("txt代收日期")->text(), S("0991231"));
    auto* accountName = ui::find<QLabel>(form, S("lbl科目名稱"));
    ASSERT_EQ(accountName->text(), S("應收票據"));
    ui::retype(edit("txt會計科目代號"), S("zz9"));
    EXPECT_EQ(edit("txt會計科目代號")->text(), S("ZZ9"));
    EXPECT_TRUE(accountName->text().isEmpty()) << "a change empties the name";
    QString asked;
    ui::whenModal([&asked](QWidget* lookup) {
        asked = test::lookupKey(lookup);
        ui::key(lookup, Qt::Key_Escape);
    });
    ui::key(edit("txt會計科目代號"), Qt::Key_Return);
    EXPECT_EQ(asked, S("ZZ9"));
    EXPECT_EQ(edit("txt會計科目代號")->text(), S("ZZ9"));
    EXPECT_TRUE(accountName->text().isEmpty());
}

// A line's deposit bank from the bank lookup in its 入帳銀行 cell (F9 or 輔助, nowhere else);
// 明細刪除 removes the active line; Esc asks before the window closes.
TEST_F(CollectionWindowTest, TheLineButtonsSetTheDepositBankAndRemoveALine)
{
    prepareSlips(c());
    if (!hasForm(S("frm銀行輔助視窗"))) registerMasterForms();
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號) VALUES ('01', '第一銀行', '111')"));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    auto* helper = ui::find<QPushButton>(form, S("scmd輔助"));
    const int bank = grid->colOf(S("入帳銀行")), receipt = grid->colOf(S("銷帳單號"));
    grid->setActiveCell(1, receipt);
    EXPECT_FALSE(helper->isEnabled());
    ui::focus(grid);
    ui::key(grid, Qt::Key_F9);   // not in the bank column: no lookup
    grid->setActiveCell(3, bank);
    EXPECT_TRUE(helper->isEnabled());
    ui::whenModal([](QWidget* lookup) { test::answerLookup(lookup, {S("01"), S("第一銀行"), S("111"), QString()}); });
    ui::click(helper);
    EXPECT_EQ(grid->textRC(3, bank), S("第一銀行"));
    ui::whenModal([](QWidget* lookup) { test::answerLookup(lookup, {}); });
    ui::key(grid, Qt::Key_F9);
    EXPECT_EQ(grid->textRC(3, bank), S("第一銀行")) << "no choice leaves the cell";

    const QString second = grid->textRC(2, receipt), third = grid->textRC(3, receipt);
    const int lines = grid->lineCount();
    grid->setActiveCell(2, receipt);
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    EXPECT_EQ(rec.count(), 0) << "no question";
    EXPECT_EQ(grid->lineCount(), lines - 1);
    EXPECT_EQ(ui::find<QLabel>(form, S("StatusBar1.Panel2"))->text(), QString::number(lines - 1));
    EXPECT_EQ(grid->textRC(2, receipt), third);
    EXPECT_NE(grid->textRC(2, receipt), second);

    rec.answer(msg::Answer::No);
    ui::key(form, Qt::Key_Escape);
    EXPECT_EQ(rec.lastText(), S("確定離開票據代收作業嗎？"));
    EXPECT_TRUE(form->isVisible());
}

// Nothing is typed into a cheque line: letters, digits, signs, blanks and Backspace reach no cell,
// F2 opens no editor and Delete blanks nothing, in every column a clerk can reach.
TEST_F(CollectionWindowTest, NoKeyTypesIntoOrBlanksAChequeLine)
{
    prepareSlips(c());
    ScopedToday today(QDate(2024, 12, 10));
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_GE(grid->lineCount(), 1);
    for (const char* heading : {"銷帳單號", "客戶簡稱", "票據銀行", "支票金額", "支票號碼", "到期日", "天數", "入帳銀行", "代收"}) {
        SCOPED_TRACE(heading);
        const int column = grid->colOf(S(heading));
        const QString before = grid->textRC(1, column);
        ui::focus(grid);
        grid->setActiveCell(1, column);
        rec.clear();
        QTest::keyClicks(grid, S("aZ9-. "));
        for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_F2, Qt::Key_Delete}) QTest::keyClick(grid, k);
        ui::settle();
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(grid->textRC(1, column), before);
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    }
}

// The record key 預覽列印 previews the print page's choice without leaving the record page.
TEST_F(CollectionWindowTest, ThePreviewKeyPreviewsTheSlipOnShow)
{
    prepareSlips(c());
    const QString number = SaveDocument(c(), CollectionSlip(), slip({receiptNo(1), receiptNo(2)}));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    EXPECT_FALSE(tool("預覽列印")->isEnabled()) << "a record key: off while adding";
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentKey(), number);
    EXPECT_TRUE(tool("預覽列印")->isEnabled());
    EXPECT_EQ(tool("預覽列印")->toolTip(), S("列印票據代收明細表"));
    ReportCapture cap;
    ui::click(tool("預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.texts().join(S("|")).toStdString();
    EXPECT_EQ(cap.last().doc.texts(S("txt代收單號")).value(0), number);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
}

// What is pressed while the record key 預覽列印 makes the listing (預覽列印 again, 離開, Esc) is
// dropped: one listing, and the window stays open on the slip.
TEST_F(CollectionWindowTest, InputQueuedWhileThePreviewKeysListingIsMadeIsDropped)
{
    prepareSlips(c());
    const QString number = SaveDocument(c(), CollectionSlip(), slip({receiptNo(1), receiptNo(2)}));
    ScopedToday today(QDate(2024, 12, 10));
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    const Case cases[] = {
        {"預覽列印 again", [](QWidget* f) { ui::queueClick(ui::find<QToolButton>(f, S("預覽列印"))); }},
        {"離開", [](QWidget* f) { ui::queueClick(ui::find<QToolButton>(f, S("exit"))); }},
        {"Esc", [](QWidget* f) { ui::queueKey(ui::find<QToolButton>(f, S("預覽列印")), Qt::Key_Escape); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open();
        ui::click(tool("edit"));
        ASSERT_EQ(rf()->currentKey(), number);
        ReportCapture cap;
        rec.clear();
        k.queue(form);
        ui::click(tool("預覽列印"));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(cap.count(), 1) << rec.lastText().toStdString();
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        rec.answer(msg::Answer::Yes);
        delete form.data();
        ui::settle();
    }
}

// The print page tells a range without slips, and a failed print, as information under its own texts.
TEST_F(CollectionWindowTest, ThePrintPageTellsNothingInTheRangeAndAFailedPrintAsInformation)
{
    prepareSlips(c());
    const QString number = SaveDocument(c(), CollectionSlip(), slip({receiptNo(1)}));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentKey(), number);
    key(Qt::Key_F4);
    ReportDialog* page = rf()->reportDialog();
    ui::click(page->optionButton(ReportDialog::Range));
    ui::retype(page->rangeBox(0), S("0000000001"));
    ui::retype(page->rangeBox(1), S("0000000002"));
    ReportCapture cap;
    rec.clear();
    ui::click(page->previewButton());
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), S("資料庫中沒有符合條件的資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(cap.count(), 0);

    ui::retype(page->rangeBox(0), number);
    ui::retype(page->rangeBox(1), number);
    ui::click(page->previewButton());
    ASSERT_EQ(cap.count(), 1) << rec.texts().join(S("|")).toStdString();
    c().exec(S("DROP VIEW 票據代收明細表"));
    rec.clear();
    ui::click(page->previewButton());
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("錯誤印表"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(cap.count(), 1);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
}


// The slip on show printed alone from the print page: a slip of one cheque whose receipt has gone and
// whose optional columns are empty prints its one line, "本埠", no drawer's account, and counts 1 once.
TEST_F(CollectionWindowTest, TheSlipOnShowOfOneBareChequePrintsAloneAndCountsOne)
{
    prepareSlips(c());
    SaveDocument(c(), CollectionSlip(), slip({receiptNo(2)}));
    const QString number = SaveDocument(c(), CollectionSlip(), slip({receiptNo(1)}));
    SaveDocument(c(), CollectionSlip(), slip({receiptNo(3)}));
    c().exec(S("UPDATE 票據代收明細 SET 客戶簡稱 = NULL, 支票號碼 = NULL, 票據銀行 = NULL, 到期日 = NULL WHERE 代收單號 = ?"), {number});
    c().exec(S("UPDATE 票據代收資料 SET 帳號 = NULL WHERE 代收單號 = ?"), {number});
    c().exec(S("DELETE FROM 收款銷帳資料 WHERE 銷帳單號 = ?"), {receiptNo(1)});
    ScopedToday today(QDate(2024, 12, 10));
    open();
    ui::click(tool("edit"));
    ui::click(tool("previous"));
    ASSERT_EQ(rf()->currentKey(), number);
    key(Qt::Key_F4);
    ReportDialog* page = rf()->reportDialog();
    ui::click(page->optionButton(ReportDialog::Single));
    ReportCapture cap;
    ui::click(page->previewButton());
    ASSERT_EQ(cap.count(), 1) << rec.texts().join(S("|")).toStdString();
    const report::Document& d = cap.last().doc;
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.texts(S("txt代收單號")), QStringList{number});
    EXPECT_EQ(d.texts(S("txt單號")), QStringList{receiptNo(1)});
    EXPECT_EQ(d.texts(S("txt外埠")), QStringList{S("本埠")});
    EXPECT_TRUE(d.texts(S("txt發票人帳號")).isEmpty());
    EXPECT_TRUE(d.texts(S("txt到期日")).isEmpty());
    EXPECT_EQ(d.texts(S("txt銀行名稱1")), QStringList{S("第一銀行：")});
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("1")});
    EXPECT_EQ(d.texts(S("txt支票金額1")), QStringList{S("100")});
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
}

// A new slip has no number until it is saved: its print page names none and prints no slip shown before.
TEST_F(CollectionWindowTest, ThePrintPageOfANewSlipNamesNoSlip)
{
    prepareSlips(c());
    const QString number = SaveDocument(c(), CollectionSlip(), slip({receiptNo(1)}));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentKey(), number);
    key(Qt::Key_F1);
    key(Qt::Key_F4);
    ReportDialog* page = rf()->reportDialog();
    EXPECT_EQ(page->singleLabel()->text(), QString());
    EXPECT_EQ(page->rangeBox(0)->text(), QString());
    ui::click(page->optionButton(ReportDialog::Single));
    ReportCapture cap;
    rec.clear();
    ui::click(page->previewButton());
    EXPECT_EQ(cap.count(), 0);
    EXPECT_EQ(rec.texts(), QStringList{S("資料庫中沒有符合條件的資料!")});
}

// The record page's status bar reads "總筆數" with the lines counted whenever the page comes back,
// from the query or print page as after a display.
TEST_F(CollectionWindowTest, TheRecordPageCountsItsLinesWheneverItComesBack)
{
    prepareSlips(c());
    SaveDocument(c(), CollectionSlip(), slip({receiptNo(1), receiptNo(2)}));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    const QStringList adding{rf()->panelText(1), rf()->panelText(2)};
    EXPECT_EQ(adding.front(), S("總筆數"));
    const struct {
        const char* mode;
        const char* page;
        const char* back;
    } cases[] = {{"add", "search", "scmd回前畫面_查詢"}, {"add", "print", "ssc回前畫面_列印"},
                 {"edit", "search", "scmd回前畫面_查詢"}, {"edit", "print", "ssc回前畫面_列印"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.mode) + " " + k.page);
        ui::click(tool(k.mode));
        const QStringList shown{rf()->panelText(1), rf()->panelText(2)};
        EXPECT_EQ(shown, k.mode == std::string("add") ? adding : (QStringList{S("總筆數"), S("2")}));
        ui::click(tool(k.page));
        ui::click(ui::find<QWidget>(form, S(k.back)));
        EXPECT_EQ((QStringList{rf()->panelText(1), rf()->panelText(2)}), shown);
    }
}

// The grid holds the slip's lines and no row more, one when it has none, so the cursor stays on
// the lines: a stored slip, a new one with every candidate read, a line deleted, a cheque added.
TEST_F(CollectionWindowTest, TheGridHoldsItsLinesAndNoRowMore)
{
    ScopedToday today(QDate(2024, 12, 10));
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C01', '大同')"));
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(grid->lineCount(), 0);
    EXPECT_EQ(grid->rows(), 1) << "no candidate";
    addCheques(c(), 1, 3);
    SaveDocument(c(), CollectionSlip(), slip({receiptNo(1), receiptNo(2)}));
    ui::click(tool("edit"));
    ASSERT_EQ(grid->lineCount(), 2);
    EXPECT_EQ(grid->rows(), 2) << "a stored slip";
    ui::focus(grid);
    grid->setActiveCell(2, 1);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->activeRow(), 2);
    ui::click(ui::find<QWidget>(form, S("scmd刪除")));
    EXPECT_EQ(grid->lineCount(), 1);
    EXPECT_EQ(grid->rows(), 1) << "a line deleted";
    EXPECT_EQ(grid->activeRow(), 1);
    pickCheque(form);
    EXPECT_EQ(grid->lineCount(), 2);
    EXPECT_EQ(grid->rows(), 2) << "a cheque added";
    ui::click(tool("add"));
    EXPECT_EQ(grid->lineCount(), 1);
    EXPECT_EQ(grid->rows(), 1) << "the one candidate left";
}

// A click on a line's 代收 cell marks it and a second click takes the mark off; a click elsewhere,
// or on the empty row of a grid without candidates, marks nothing. The only line deleted leaves one
// empty row and the delete key off.
TEST_F(CollectionWindowTest, AClickOnTheMarkCellTogglesItOnALineOnly)
{
    ScopedToday today(QDate(2024, 12, 10));
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C01', '大同')"));
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    const int mark = grid->colOf(S("代收"));
    const auto clickCell = [&](int row, int column) {
        grid->setActiveCell(row, column);
        ui::click(grid->viewport(), Qt::LeftButton, grid->visualRect(grid->model()->index(row - 1, column - 1)).center());
    };
    ASSERT_EQ(grid->lineCount(), 0);
    EXPECT_EQ(rf()->panelText(2), S("0"));
    clickCell(1, mark);
    EXPECT_TRUE(grid->textRC(1, mark).isEmpty());
    EXPECT_EQ(grid->lineCount(), 0);

    addCheques(c(), 1, 1);
    ui::click(tool("add"));
    ASSERT_EQ(grid->lineCount(), 1);
    clickCell(1, mark);
    EXPECT_EQ(grid->textRC(1, mark), S("V"));
    clickCell(1, mark);
    EXPECT_TRUE(grid->textRC(1, mark).trimmed().isEmpty());
    clickCell(1, grid->colOf(S("支票號碼")));
    EXPECT_TRUE(grid->textRC(1, mark).trimmed().isEmpty());
    ui::click(ui::find<QWidget>(form, S("scmd刪除")));
    EXPECT_EQ(grid->lineCount(), 0);
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_FALSE(ui::find<QWidget>(form, S("scmd刪除"))->isEnabled());
}

// A stored slip without lines shows its header over an empty grid, the line delete off.
TEST_F(CollectionWindowTest, ASlipWithoutLinesShowsItsHeaderAndNoLineToDelete)
{
    ScopedToday today(QDate(2024, 12, 10));
    // The save refuses a slip without cheques; one whose lines went elsewhere is shown all the same.
    const QString number = S("1131210001");
    c().exec(S("INSERT INTO 票據代收資料 (代收單號, 代收日期, 銀行名稱) VALUES (?, '1131210', '土地銀行')"), {number});
    open();
    ui::click(tool("edit"));
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    EXPECT_EQ(rf()->currentKey(), number);
    EXPECT_EQ(edit("txt代收日期")->text(), S("1131210"));
    EXPECT_EQ(edit("txt銀行名稱")->text(), S("土地銀行"));
    EXPECT_EQ(grid->lineCount(), 0);
    EXPECT_FALSE(ui::find<QWidget>(form, S("scmd刪除"))->isEnabled());
}

// Three stored slips: a reload of the middle one after a line was taken off shows its stored lines
// again; a delete shows the newest slip left, with its own cheques only.
TEST_F(CollectionWindowTest, AReloadAndADeleteShowStoredSlipsWithTheirOwnCheques)
{
    prepareSlips(c());
    const QString first = SaveDocument(c(), CollectionSlip(), slip({receiptNo(1)}));
    const QString middle = SaveDocument(c(), CollectionSlip(), slip({receiptNo(2), receiptNo(3)}));
    const QString last = SaveDocument(c(), CollectionSlip(), slip({receiptNo(4)}));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    auto receiptsShown = [&] {
        QStringList out;
        for (int r = 1; r <= grid->lineCount(); ++r) out << grid->textRC(r, grid->colOf(S("銷帳單號"))).trimmed();
        return out;
    };
    ui::click(tool("edit"));
    ASSERT_EQ(edit("txt代收單號")->text(), last);
    ui::click(tool("previous"));
    ASSERT_EQ(edit("txt代收單號")->text(), middle);
    grid->setActiveCell(1, 1);
    ui::click(ui::find<QWidget>(form, S("scmd刪除")));
    ASSERT_EQ(receiptsShown(), QStringList{receiptNo(3)});
    rec.clear();
    ui::click(tool("reload"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定要還原此筆資料?")});
    EXPECT_EQ(edit("txt代收單號")->text(), middle);
    EXPECT_EQ(receiptsShown(), QStringList({receiptNo(2), receiptNo(3)}));

    rec.clear();
    ui::click(tool("del"));
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt代收單號")->text(), last);
    EXPECT_EQ(receiptsShown(), QStringList{receiptNo(4)});
    ui::click(tool("del"));
    EXPECT_EQ(edit("txt代收單號")->text(), first);
    EXPECT_EQ(receiptsShown(), QStringList{receiptNo(1)});
    for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last", "預覽列印"})
        EXPECT_TRUE(tool(k)->isEnabled()) << k;
}

// A slip deleted at another workstation meanwhile: its reload and the step onto it say it cannot be
// shown and leave the page empty, the line count in the status bar too (as on the empty table), and
// the inputs locked.
TEST_F(CollectionWindowTest, AReloadOfASlipDeletedMeanwhileLeavesThePageAndItsCountEmpty)
{
    prepareSlips(c());
    const QString first = SaveDocument(c(), CollectionSlip(), slip({receiptNo(1), receiptNo(2)}));
    const QString second = SaveDocument(c(), CollectionSlip(), slip({receiptNo(3), receiptNo(4), receiptNo(5)}));
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(edit("txt代收單號")->text(), second);
    ASSERT_EQ(rf()->panelText(2), S("3"));
    const struct {
        const char* way;
        std::function<void()> go;
    } ways[] = {
        {"reload",
         [&] {
             RemoveDocument(c(), CollectionSlip(), second);
             rec.answer(msg::Answer::Yes);
             ui::click(tool("reload"));
         }},
        {"opened by its number",
         [&] {
             rf()->OpenRecordForEdit(first);
             ui::settle();
             ASSERT_EQ(rf()->panelText(2), S("2"));
             RemoveDocument(c(), CollectionSlip(), first);
             rec.clear();
             rf()->OpenRecordForEdit(first);
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        rec.clear();
        w.go();
        ui::settle();
        EXPECT_EQ(rec.lastText(), S("依代收單號顯示資料發生錯誤!"));
        EXPECT_EQ(rec.last().title, S("錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        for (const char* box : {"txt代收單號", "txt代收日期", "txt銀行名稱", "txt帳號", "txt會計科目代號"})
            EXPECT_TRUE(edit(box)->text().isEmpty()) << box;
        EXPECT_EQ(ui::find<SheetGrid>(form, S("fml明細"))->lineCount(), 0);
        EXPECT_TRUE(rf()->panelText(2).isEmpty());
        EXPECT_TRUE(IsLocked(edit("txt代收日期")));
    }
}

// A stored slip keeps its bank: 上一筆 at the first slip and 下一筆 at the last leave the bank
// name and account number read-only, as the display left them, the date editable.
// Enter in the read-only bank box of a stored slip looks the bank up as on a new slip, but the slip
// keeps its bank: neither another bank chosen nor none takes its place; its own bank found again is
// taken as on a new slip. The cursor goes into the grid either way.
TEST_F(CollectionWindowTest, AStoredSlipKeepsItsBankWhateverItsReadOnlyBoxLooksUp)
{
    prepareSlips(c());
    if (!hasForm(S("frm銀行輔助視窗"))) registerMasterForms();
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號, 會計科目代號) VALUES ('02', '土地銀行', '333', NULL)"));
    DocumentModel stored = slip({receiptNo(1)}, S("華南銀行"));
    stored.header[S("銀行代號")] = S("09");
    SaveDocument(c(), CollectionSlip(), stored);
    ScopedToday today(QDate(2024, 12, 10));
    open();
    ui::click(tool("edit"));
    ASSERT_TRUE(edit("txt銀行名稱")->isReadOnly());
    const QStringList other{S("02"), S("土地銀行"), S("333"), QString()};
    for (const QStringList& chosen : {QStringList{}, other}) {
        SCOPED_TRACE(chosen.value(1).toStdString());
        QSet<QWidget*> shown;
        QString key;
        for (int i = 0; i < 2; ++i)
            ui::whenModal([&](QWidget* lookup) {
                shown << lookup;
                key = test::lookupKey(lookup);
                test::answerLookup(lookup, chosen);
            }, 1000);
        ui::focus(edit("txt銀行名稱"));
        ui::key(edit("txt銀行名稱"), Qt::Key_Return);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(key, S("華南銀行"));
        EXPECT_EQ(edit("txt銀行名稱")->text(), S("華南銀行"));
        EXPECT_EQ(edit("txt銀行代號")->text(), S("09"));
        EXPECT_EQ(form->focusWidget(), ui::find<SheetGrid>(form, S("fml明細")));
        rec.clear();
        rec.answer(msg::Answer::Yes);
        ui::key(form, Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
        EXPECT_EQ(c().scalar(S("SELECT 銀行名稱 FROM 票據代收資料")).toString(), S("華南銀行"));
    }
    // Its own bank, entered in the bank master meanwhile, is found and taken with its account number.
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號, 會計科目代號) VALUES ('09', '華南銀行', '444', NULL)"));
    bool opened = false;
    test::closeNextLookup(opened, 300);
    ui::focus(edit("txt銀行名稱"));
    ui::key(edit("txt銀行名稱"), Qt::Key_Return);
    ui::settle();
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
    EXPECT_EQ(edit("txt銀行代號")->text(), S("09"));
    EXPECT_EQ(edit("txt帳號")->text(), S("444"));
}

TEST_F(CollectionWindowTest, AStepThatStaysKeepsTheStoredSlipsBank)
{
    prepareSlips(c());
    SaveDocument(c(), CollectionSlip(), slip({receiptNo(1)}));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    ui::click(tool("edit"));
    for (const char* step : {"display", "previous", "next"}) {
        SCOPED_TRACE(step);
        if (step != std::string("display")) ui::click(tool(step));
        for (const char* name : {"txt代收單號", "txt銀行名稱", "txt帳號"}) EXPECT_TRUE(IsLocked(edit(name))) << name;
        EXPECT_FALSE(IsLocked(edit("txt代收日期")));
    }
}

// The save's checks of a stored slip, in their order, each under 錯誤 with the exclamation icon;
// only the date's puts the cursor back into its box, the others leave it where it was.
TEST_F(CollectionWindowTest, TheSaveChecksComeInTheirOrderAndOnlyTheDateTakesTheCursor)
{
    prepareSlips(c());
    SaveDocument(c(), CollectionSlip(), slip({receiptNo(1)}));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    ui::click(tool("edit"));
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(grid->lineCount(), 1);
    const auto set = [this](const char* box, const char* value) { edit(box)->setText(S(value)); };
    const auto removeTheLine = [&] {
        grid->setFocus(Qt::MouseFocusReason);
        grid->setActiveCell(1, 1);
        ui::settle();
        ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
        ASSERT_EQ(grid->lineCount(), 0);
    };
    const struct Case {
        const char* what;
        std::function<void()> breakFields;
        const char* text;
        bool dateTakesTheCursor;
    } cases[] = {
        {"no line",
         [&] {
             removeTheLine();
             set("txt代收單號", "");
         },
         "無任何明細資料!", false},
        {"no number",
         [&] {
             set("txt代收單號", "");
             set("txt銀行代號", "");   // the name goes with the code
         },
         "「代收單號」欄位不可為空白!", false},
        {"no bank",
         [&] {
             set("txt銀行代號", "");
             set("txt代收日期", "1131340");
         },
         "「代收日期」、「銀行名稱」欄位不可為空白!", false},
        {"a date that is no day",
         [&] {
             set("txt銀行名稱", "台灣銀行");   // the name first: a change of it empties the code
             set("txt銀行代號", "01");
             set("txt代收日期", "1131340");
         },
         "「代收日期」日期輸入錯誤!", true},
    };
    const QString before = test::DumpDatabase(c());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        rec.answer(msg::Answer::Yes);
        ui::click(tool("reload"));
        ui::settle();
        k.breakFields();
        ui::focus(grid);
        rec.clear();
        key(Qt::Key_F8);
        ui::settle();
        EXPECT_EQ(rec.texts(), QStringList{S(k.text)});
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        if (!rec.empty()) EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        QWidget* focused = QApplication::focusWidget();
        if (k.dateTakesTheCursor) EXPECT_EQ(focused, edit("txt代收日期"));
        else EXPECT_TRUE(focused == grid || grid->isAncestorOf(focused)) << (focused ? focused->objectName().toStdString() : "none");
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
}

// The close box and Esc ask once under the program's title, No keeping the window and what was
// typed; 離開 closes at once.
TEST_F(CollectionWindowTest, TheCloseBoxAndEscAskAndTheExitKeyDoesNot)
{
    prepareSlips(c());
    ScopedToday today(QDate(2024, 12, 10));
    open();
    edit("txt銀行名稱")->setText(S("某銀行"));   // typed through the input method
    expectEachWayOutAsks({{"close box", [&] { form->close(); }}, {"Esc", [&] { key(Qt::Key_Escape); }}},
                         S("確定離開票據代收作業嗎？"), [&] { EXPECT_EQ(edit("txt銀行名稱")->text(), S("某銀行")); });
    rec.clear();
    key(Qt::Key_Escape);   // answered yes: closed without a second question
    ui::settle();
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_EQ(rec.texts(), QStringList{S("確定離開票據代收作業嗎？")});

    open();
    rec.clear();
    tool("exit")->click();
    ui::settle();
    EXPECT_TRUE(rec.all().empty()) << rec.texts().join(S("|")).toStdString();
    EXPECT_TRUE(!form || !form->isVisible());
}

// Pictures to look at by eye (not run by CI):
//   ZELVORA_SHOT_DIR=/tmp/shots xvfb-run -s "-screen 0 1366x768x24" build/tests/test_finance \
//       --gtest_also_run_disabled_tests --gtest_filter='CollectionWindowTest.DISABLED_*'
TEST_F(CollectionWindowTest, DISABLED_PicturesOfTheChequeWindows)
{
    const QString dir = qEnvironmentVariable("ZELVORA_SHOT_DIR", S("/tmp/zelvora-shots"));
    QDir().mkpath(dir);
    prepareSlips(c());
    if (!hasForm(S("frm票據兌現作業"))) registerFinanceForms();
    SaveDocument(c(), CollectionSlip(), slip({receiptNo(1), receiptNo(2)}));
    for (int width : {1024, 1366}) {
        screen::SetWidthFunction([width] { return width; });
        open();
        form->resize(qMin(form->width(), width - 16), qMin(form->height(), 740));
        ui::settle(50);
        form->grab().save(S("%1/collection_%2.png").arg(dir).arg(width));
        key(Qt::Key_F2);
        ui::settle(50);
        form->grab().save(S("%1/collection_%2_query.png").arg(dir).arg(width));
        key(Qt::Key_F4);
        ui::settle(50);
        form->grab().save(S("%1/collection_%2_print.png").arg(dir).arg(width));
        delete form.data();
        ui::saveNamedWindowPictures({S("frm票據兌現作業"), S("frm應收票據明細"), S("frm應付票據明細"), S("frm整批代收"), S("frm票據代收作業_新增輔助視窗")}, dir, width);
        screen::SetWidthFunction({});
    }
}

// Enter and Tab walk a cheque line cell by cell and on to the next line; a bank chosen with F9
// leaves the cursor on its cell.
TEST_F(CollectionWindowTest, EnterWalksTheLinesAndF9LeavesTheCursorOnTheBank)
{
    prepareSlips(c());
    if (!hasForm(S("frm銀行輔助視窗"))) registerMasterForms();
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號) VALUES ('01', '第一銀行', '111')"));
    ScopedToday today(QDate(2024, 12, 10));
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_GE(grid->lineCount(), 2);
    int last = grid->cols();
    while (grid->isColHidden(last)) --last;
    int first = 1;
    while (grid->isColHidden(first)) ++first;
    const int bank = grid->colOf(S("入帳銀行"));
    const struct {
        int row, col;
        Qt::Key key;
        int toRow, toCol;
    } cases[] = {
        {1, last, Qt::Key_Return, 2, first},
        {1, bank, Qt::Key_Tab, 1, bank + 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.row << "," << k.col << " key " << k.key);
        ui::focus(grid);
        grid->setActiveCell(k.row, k.col);
        QTest::keyClick(grid, k.key);
        ui::settle();
        EXPECT_EQ(std::pair(grid->activeRow(), grid->activeCol()), std::pair(k.toRow, k.toCol));
    }
    ui::focus(grid);
    grid->setActiveCell(2, bank);
    ui::whenModal([](QWidget* lookup) { test::answerLookup(lookup, {S("01"), S("第一銀行"), S("111"), QString()}); });
    ui::key(grid, Qt::Key_F9);
    EXPECT_EQ(grid->textRC(2, bank), S("第一銀行"));
    EXPECT_EQ(std::pair(grid->activeRow(), grid->activeCol()), std::pair(2, bank));
}

} // namespace
