// Every window of this area opens as the main window opens it, on an empty and on a filled
// database, without a message; ZELVORA_LOOK_DIR keeps a picture of each at 1024 and 1366 wide.
#include "AccountingFixture.h"
#include "accounting/MonthPosting.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include <QLineEdit>
#include <QDir>
#include <QPixmap>

namespace {

using namespace at;

// Opens the accounting windows by name, one after another, and checks what each shows first:
// recorded messages, the focused field, the state of the tool buttons. Two tests fill the database
// before the first window opens; the third leaves it empty. Each round destroys its window and
// settles before the next opens, so form stands for one window at a time.
class WindowLookTest : public WindowTest {};

// Used by the filled and the empty test alike: a name added here must open silently on the seeded
// data and report the missing data without it.
const char* const kWindows[] = {"frm會計科目資料", "frm科目分類資料", "frm摘要基本資料", "frm傳票輸入作業", "frm現金支出傳票",
                                "frm現金收入傳票", "frm整批審單作業", "frm收支管理作業"};
// The ledger and statement dialogs and the month posting, which open on a filled database only.
const char* const kBookWindows[] = {"frm普通日記帳", "frm明細分類帳", "frm總分類帳", "frm現金帳",
                                    "frm試算表",     "frm月過帳作業", "frm損益表",   "frm資產負債表"};

TEST_F(WindowLookTest, EveryWindowOpensOnAFilledDatabase)
{
    seedChart(c());
    addClass(c(), S("11"), S("流動資產"));
    addSummary(c(), S("00001"), S("支付文具費"));
    DocumentModel t;
    t.header[S("DATE")] = S("1131205");
    t.addLine(transferLine(S("6105"), 1200, S("1101"), 1200, S("文具")));
    SaveDocument(c(), TransferVoucherType(), t);
    DocumentModel cash;
    cash.header[S("異動日期")] = S("1131205");
    cash.addLine(cashLine(S("6105"), 300, S("郵資")));
    totalUp(cash);
    // One model is saved as a payment and as a receipt, so both cash windows have a record to open
    // on.
    SaveDocument(c(), CashVoucherType(CashVoucherKind::Payment), cash);
    SaveDocument(c(), CashVoucherType(CashVoucherKind::Receipt), cash);
    c().exec(S("INSERT INTO 收支管理資料 (年月, 收入合計, 支出合計, 餘額) VALUES ('11312', 100, 30, 70)"));
    DocumentModel posting;
    // The posted month is that of the transfer voucher above, whose date 1131205 begins with
    // 11312; the line below repeats its 1200 on both sides.
    posting.header[S("過帳年月")] = S("11312");
    posting.header[S("日期")] = S("1131231");
    posting.addLine({{S("借方代號"), S("6105")}, {S("借方科目"), S("文具用品")}, {S("借方金額"), S("1200")},
                     {S("貸方代號"), S("1101")}, {S("貸方科目"), S("現金")}, {S("貸方金額"), S("1200")}});
    SaveDocument(c(), PostingVoucherType(), posting);
    // Empty when the variable is unset, and then no picture is taken. QPixmap::save makes no
    // folders, so the directory has to exist beforehand.
    const QString dir = qEnvironmentVariable("ZELVORA_LOOK_DIR");
    std::vector<const char*> windows(std::begin(kWindows), std::end(kWindows));
    windows.insert(windows.end(), std::begin(kBookWindows), std::end(kBookWindows));
    for (const char* name : windows) {
        SCOPED_TRACE(name);
        rec.clear();
        open(name);
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        EXPECT_EQ(form->objectName(), S(name));
        if (!dir.isEmpty()) {
            for (int width : {1024, 1366}) {
                // Integer arithmetic for a 16:9 window: 1024 gives 576, and 1366 gives 768
                // (768.375 cut down).
                form->resize(width, width * 9 / 16);
                ui::settle();
                form->grab().save(QDir(dir).filePath(S("%1-%2.png").arg(S(name)).arg(width)));
            }
            // The query and print pages, from their toolbar keys (F4 does nothing in some windows).
            if (RecordForm* r = rf()) {
                for (const char* page : {"query", "print"}) {
                    // The page named query sits behind the search key. The std::string makes this
                    // a comparison of text; two char pointers would be compared by address.
                    ui::click(tool(page == std::string("query") ? "search" : "print"));
                    form->grab().save(QDir(dir).filePath(S("%1-%2.png").arg(S(name), S(page))));
                }
                Q_UNUSED(r);
            }
        }
        delete form.data();
        ui::settle();
    }
}

// A record shown and a new one each wait in the field the clerk types first, its text selected.
TEST_F(WindowLookTest, EachRecordWindowWaitsInItsFirstField)
{
    seedChart(c());
    addClass(c(), S("11"), S("流動資產"));
    addSummary(c(), S("00001"), S("支付文具費"));
    DocumentModel t;
    t.header[S("DATE")] = S("1131205");
    t.addLine(transferLine(S("6105"), 1200, S("1101"), 1200));
    SaveDocument(c(), TransferVoucherType(), t);
    DocumentModel cash;
    cash.header[S("異動日期")] = S("1131204");
    cash.addLine(cashLine(S("6105"), 300, S("郵資")));
    totalUp(cash);
    SaveDocument(c(), CashVoucherType(CashVoucherKind::Payment), cash);
    SaveDocument(c(), CashVoucherType(CashVoucherKind::Receipt), cash);
    struct Case {
        const char* window;
        const char* shown;   // the field a shown record waits in
        const char* added;   // the field a new one waits in
    };
    // The first three windows start a new record in its code field but show a stored one in its
    // name or description; the voucher windows use the date for both.
    const Case cases[] = {
        {"frm會計科目資料", "txt科目名稱", "txt會計科目"}, {"frm科目分類資料", "txt分類說明", "txt分類代號"},
        {"frm摘要基本資料", "txt摘要說明", "txt代號"},     {"frm傳票輸入作業", "txt日期", "txt日期"},
        {"frm現金支出傳票", "txt日期", "txt日期"},         {"frm現金收入傳票", "txt日期", "txt日期"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        open(k.window);
        // F1 at the end of the first pass starts the new record that the second pass looks at, so
        // the shown field has to come first.
        for (const char* field : {k.shown, k.added}) {
            QLineEdit* box = edit(field);
            EXPECT_EQ(QApplication::focusWidget(), box);
            if (field == k.shown) EXPECT_FALSE(box->text().isEmpty());
            // A blank box passes too, as both texts are then empty.
            EXPECT_EQ(box->selectedText(), box->text());
            key(Qt::Key_F1);
        }
        delete form.data();
        ui::settle();
    }
}

TEST_F(WindowLookTest, RecordWindowsOnAnEmptyDatabaseSayThereIsNothing)
{
    for (const char* name : kWindows) {
        if (S(name) == S("frm整批審單作業")) continue;
        SCOPED_TRACE(name);
        rec.clear();
        open(name);
        ASSERT_EQ(rec.count(), 1);
        EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
        EXPECT_EQ(rec.lastTitle(), S("訊息"));
        for (const char* k : {"reload", "del", "first", "previous", "next", "last", "save"})
            EXPECT_FALSE(tool(k)->isEnabled()) << k;
        for (const char* k : {"add", "edit", "search", "print", "exit"}) EXPECT_TRUE(tool(k)->isEnabled()) << k;
        // The cast is unchecked: a name added to kWindows must be a RecordForm or be skipped
        // above.
        for (QLineEdit* box : static_cast<RecordForm*>(form.data())->recordPage()->findChildren<QLineEdit*>())
            if (box->isVisibleTo(form)) EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
        delete form.data();
        ui::settle();
    }
}

} // namespace
