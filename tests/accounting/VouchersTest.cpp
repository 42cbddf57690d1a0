// Vouchers without windows: the automatic voucher of business documents, the transfer and cash
// vouchers on the document pattern, deletion of cashed-cheque vouchers and batch approval.
#include "AccountingFixture.h"
#include "DocumentTemplates.h"
#include "FailingConnection.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Batch.h"

namespace {

using namespace at;

// Runs voucher writing, saving, removal and approval against a test database whose chart of
// accounts is seeded before the test body starts. Automatic vouchers are built by salesVoucher and
// go through WriteAutomaticVoucher or its batch form; transfer and cash vouchers are
// DocumentModels that go through SaveDocument, with transferCase and cashCase describing them to
// the shared document checks. Refusals and injected failures are judged by comparing dump() from
// before and after, so a stray row or changed value in the dumped data shows up. Several tests
// depend on the order of their writes, since a voucher's number follows from what is stored at
// that moment.
class VouchersTest : public test::DbTest {
protected:
    // The base set-up comes first because seedChart works on the inherited connection c().
    void SetUp() override
    {
        DbTest::SetUp();
        seedChart(c());
    }
    QString dump() { return test::DumpDatabase(c()); }
};

// Builds a voucher that balances whatever the amounts: 1201 is debited with net + tax, 4101
// credited with net and 2301 with tax. For net 1000 and tax 50 that is 1050 against 1000 + 50. The
// names of 1201 and 4101 are left blank, so a test can see them filled in from the chart, while
// 2301 brings its own.
AutomaticVoucher salesVoucher(const QString& number, double net, double tax, const QString& date = S("1131205"))
{
    AutomaticVoucher v{kVoucherTagSales, number, {}, date, {}};
    const QString ref = kVoucherTagSales + number;
    v.lines.push_back({{S("1201"), {}, net + tax, ref, number + S(",大同")}, {S("4101"), {}, net, ref, number + S(",大同")}});
    // With tax the first line alone is out of balance, and this credit-only line makes up the
    // difference. At tax 0 it is left out, giving a voucher of a single line.
    if (tax != 0) v.lines.push_back({{}, {S("2301"), S("銷項稅額"), tax, ref, number + S(",大同")}});
    return v;
}

TEST_F(VouchersTest, AnAutomaticVoucherIsWrittenThenReplacedUnderItsNumber)
{
    // The ID is the seven digits of the date followed by a four-digit serial: 1131205 and 0001.
    const QString id = WriteAutomaticVoucher(c(), salesVoucher(S("113120001"), 1000, 50));
    EXPECT_EQ(id, S("11312050001"));
    const db::Rows head = c().query(S("SELECT ID, DATE, 單號, 審單 FROM 轉帳傳票作業"));
    // ASSERT rather than EXPECT, as the checks below index into the rows and must not run on an
    // empty result.
    ASSERT_EQ(head.size(), 1);
    EXPECT_EQ(head[0].text(2), S("銷貨113120001"));
    // A null 審單 is the unapproved state; approval stores 'V'.
    EXPECT_TRUE(head[0].isNull(3));
    const db::Rows lines = c().query(S("SELECT NO, 借方代號, 借方科目, 借方金額, 貸方代號, 貸方科目, 貸方金額, 貸方單號 "
                                       "FROM 轉帳傳票作業明細 ORDER BY NO"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].text(2), S("應收帳款"));   // name taken from the chart
    // Net 1000 plus tax 50.
    EXPECT_EQ(lines[0].number(3), 1050);
    EXPECT_EQ(lines[0].text(5), S("銷貨收入"));
    EXPECT_TRUE(lines[1].isNull(1));              // an unused side has no value
    EXPECT_TRUE(lines[1].isNull(3));
    EXPECT_EQ(lines[1].text(7), S("銷貨113120001"));

    // Another document's voucher of the same day takes the next serial; the first keeps its ID
    // when it is replaced, even approved and on another date, and comes back unapproved.
    EXPECT_EQ(WriteAutomaticVoucher(c(), salesVoucher(S("113120002"), 10, 0)), S("11312050002"));
    // Approves both vouchers, so that the replacement below has a mark to clear.
    c().exec(S("UPDATE 轉帳傳票作業 SET 審單 = 'V'"));
    EXPECT_EQ(WriteAutomaticVoucher(c(), salesVoucher(S("113120001"), 2000, 0, S("1131210"))), id);
    // The header takes the new date although the ID still begins with the old one, so the date
    // cannot be read back from the ID of a replaced voucher.
    EXPECT_EQ(c().scalar(S("SELECT DATE FROM 轉帳傳票作業 WHERE ID = ?"), {id}).toString(), S("1131210"));
    EXPECT_TRUE(c().query(S("SELECT 審單 FROM 轉帳傳票作業 WHERE ID = ?"), {id})[0].isNull(0));
    // The replacement has no tax, so the second of the two earlier lines must be gone.
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE ID = ?"), {id}).toInt(), 1);
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagSales, S("113120001")), id);
    // An empty text means that the check found no voucher out of balance.
    EXPECT_EQ(at::transferVouchersBalance(c()), QString());
}

// The numbers automatic vouchers take, written alone or together: the day's next serial as the day's
// vouchers stand when each is numbered (after what the same write removed before it), numbers of
// another form in the day's range passed over, a blank date numbered in today's series.
TEST_F(VouchersTest, AutomaticVouchersTakeTheDaysNextSerialAsTheDayStandsWhenEachIsNumbered)
{
    const QString today = TodayRocDate();
    // A case fills the header table from stored, writes the vouchers of written in one call and
    // expects ids in the same order. A blank entry in ids stands for a voucher that was removed
    // instead of written.
    const struct Case {
        const char* name;
        std::vector<const char*> stored;   // vouchers on file: ID, then its document number (銷貨…)
        std::vector<std::pair<const char*, const char*>> written;   // document number ("-": no lines), date
        std::vector<QString> ids;
    } cases[] = {
        {"an empty day", {}, {{"S1", "1131205"}}, {S("11312050001")}},
        {"after the day's highest", {"11312050003", "11312060009"}, {{"S1", "1131205"}}, {S("11312050004")}},
        {"a number of another form passed over", {"11312050003", "1131205001X"}, {{"S1", "1131205"}}, {S("11312050004")}},
        {"two of one day", {"11312050002"}, {{"S1", "1131205"}, {"S2", "1131205"}}, {S("11312050003"), S("11312050004")}},
        {"two days", {"11312060005"}, {{"S1", "1131205"}, {"S2", "1131206"}}, {S("11312050001"), S("11312060006")}},
        {"the day's highest removed before", {"11312050001", "11312050002:R1"}, {{"R1", "-"}, {"S1", "1131205"}},
         {QString(), S("11312050002")}},
        {"kept, then a new one", {"11312050004:R1"}, {{"R1", "1131205"}, {"S1", "1131205"}}, {S("11312050004"), S("11312050005")}},
        {"a blank date", {}, {{"S1", ""}}, {today + S("0001")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Both tables are emptied for each case, since numbers left by the previous one would
        // raise the next serial.
        c().exec(S("DELETE FROM 轉帳傳票作業明細"));
        c().exec(S("DELETE FROM 轉帳傳票作業"));
        for (const char* stored : k.stored) {
            // "11312050002:R1" becomes ID 11312050002 with document number 銷貨R1. Without a colon
            // the document number is null, so the row just occupies a number in its day's series.
            const QStringList parts = S(stored).split(QLatin1Char(':'));
            // The date is cut from the ID: 11312060009 is stored under 1131206.
            c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號) VALUES (?, ?, ?)"),
                     {parts[0], parts[0].left(7), parts.size() > 1 ? QVariant(kVoucherTagSales + parts[1]) : QVariant()});
        }
        std::vector<AutomaticVoucher> vouchers;
        for (const auto& [number, date] : k.written) {
            AutomaticVoucher v = salesVoucher(S(number), 100, 5, S(date));
            // The "-" is a marker and not a date: the voucher is rebuilt without lines and with a
            // real date, which makes the write remove what is stored under its number.
            if (QByteArray(date) == "-") v = {kVoucherTagSales, S(number), {}, S("1131205"), {}};
            vouchers.push_back(v);
        }
        // One call for the whole case, so that vouchers of the same batch must see each other. In
        // "the day's highest removed before", R1 gives up 0002 first, 0001 is then the highest,
        // and S1 takes 0002 again.
        EXPECT_EQ(WriteAutomaticVouchers(c(), vouchers), k.ids);
        // Each as NextSerialNumber gives it afterwards: no number twice.
        EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業")).toInt(),
                  c().scalar(S("SELECT COUNT(DISTINCT ID) FROM 轉帳傳票作業")).toInt());
    }
    // A date that is no day is refused as before.
    const QString before = dump();
    try {
        // Day 32 of month 12. The date has the right length and digits, so the refusal has to come
        // from checking the calendar.
        WriteAutomaticVouchers(c(), {salesVoucher(S("S9"), 100, 5, S("1131232"))});
        // Reached only if no refusal was thrown; without it the test would pass silently.
        ADD_FAILURE() << "written";
    } catch (const RuleViolation& e) {
        EXPECT_EQ(e.text(), S("「日期」日期輸入錯誤!"));
    }
    EXPECT_EQ(dump(), before);
}

// storedNumber tells the writer under which number the voucher is on file, and number is what it
// bears from now on. The voucher found under A1 therefore keeps its ID while its 單號 turns into
// 銷貨A2, and a lookup under A1 comes back empty. A voucher with no lines is the way to remove one
// through the same call, and it returns an empty ID.
TEST_F(VouchersTest, ARenumberedDocumentKeepsItsVoucherAndNoLinesRemoveIt)
{
    const QString id = WriteAutomaticVoucher(c(), salesVoucher(S("A1"), 100, 0));
    AutomaticVoucher renamed = salesVoucher(S("A2"), 300, 0);
    renamed.storedNumber = S("A1");
    EXPECT_EQ(WriteAutomaticVoucher(c(), renamed), id);
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagSales, S("A1")), QString());
    EXPECT_EQ(c().scalar(S("SELECT 單號 FROM 轉帳傳票作業")).toString(), S("銷貨A2"));

    AutomaticVoucher none{kVoucherTagSales, S("A2"), {}, S("1131205"), {}};
    EXPECT_EQ(WriteAutomaticVoucher(c(), none), QString());
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業")).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細")).toInt(), 0);
    // Another tag's voucher of the same number is a different voucher.
    WriteAutomaticVoucher(c(), salesVoucher(S("B1"), 100, 0));
    // The lookup key is tag and number together, so removing B1 under the intake tag must leave
    // the sales voucher B1 standing.
    RemoveAutomaticVoucher(c(), kVoucherTagIntake, S("B1"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業")).toInt(), 1);
    RemoveAutomaticVoucher(c(), kVoucherTagSales, S("B1"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細")).toInt(), 0);
}

// X1 is stored first so that the refused writes are replacements. A writer that removed the old
// voucher before checking the new one would then be caught by the dump, which a first write could
// not show.
TEST_F(VouchersTest, AVoucherThatWouldNotBalanceOrNamesNoAccountWritesNothing)
{
    WriteAutomaticVoucher(c(), salesVoucher(S("X1"), 100, 5));
    struct Case {
        const char* what;
        std::function<void(AutomaticVoucher&)> change;
        const char* message;
    };
    // Apart from the first, the changes leave the voucher balanced, so that the balance rule
    // cannot hide the one being tested: 0 against 0, 7 against 7, or just another account or date.
    // In the first, 211 is debited against 210 credited. The date 1131301 names a month 13.
    const Case cases[] = {
        {"debits differ", [](AutomaticVoucher& v) { v.lines[0].debit.amount += 1; }, "借貸不合不能儲存!"},
        {"zero on an account", [](AutomaticVoucher& v) { v.lines.push_back({{S("6105"), {}, 0}, {S("1101"), {}, 0}}); },
         "金額不可為零!"},
        {"amount without account", [](AutomaticVoucher& v) { v.lines.push_back({{{}, {}, 7}, {S("1101"), {}, 7}}); },
         "科目不可為空白!"},
        {"unknown account", [](AutomaticVoucher& v) { v.lines[0].debit.account = S("9999"); }, "會計科目「9999」不存在!"},
        {"no such day", [](AutomaticVoucher& v) { v.date = S("1131301"); }, "「日期」日期輸入錯誤!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QString before = dump();
        AutomaticVoucher v = salesVoucher(S("X1"), 200, 10);
        k.change(v);
        // The whole message is compared, so a refusal for another reason fails the case too.
        EXPECT_EQ(test::RefusalOf([&] { WriteAutomaticVoucher(c(), v); }).toStdString(), k.message);
        EXPECT_EQ(dump(), before);
    }
}

// Fails the write at its first statement, then at its second, and so on until a run gets through,
// comparing the database with the starting state after each failure. F1 is already stored, so what
// must be undone is a replacement and not a first write.
TEST_F(VouchersTest, AFailureAtAnyStatementOfTheAutomaticVoucherLeavesNothing)
{
    WriteAutomaticVoucher(c(), salesVoucher(S("F1"), 100, 5));
    const QString before = dump();
    for (int n = 1;; ++n) {
        // The count starts at 1 and includes the begin and commit of a transaction, so the failing
        // commit is covered as well.
        test::FailingConnection f(c(), n);
        try {
            WriteAutomaticVoucher(f, salesVoucher(S("F1"), 300, 15));
        } catch (const db::Error&) {
        }
        // No failure was injected, which means n has passed the last statement and the write
        // completed.
        if (!f.failed()) break;
        // Stops the test at once, because later rounds compare with the same starting state and
        // would report follow-on differences.
        ASSERT_EQ(dump(), before) << "statement " << n;
    }
    // Shows that the last run really wrote; a writer that did nothing would pass the loop.
    EXPECT_NE(dump(), before);
}

// What writing each voucher afresh leaves: the vouchers under its stored and its own number removed
// with their lines, the voucher written as a new one and given the ID of the first of those (under
// the stored number first).
std::vector<QString> writeAfresh(db::Connection& c, const std::vector<AutomaticVoucher>& vouchers)
{
    std::vector<QString> ids;
    // Taken by value, since storedNumber is cleared below and the caller's list is used again for
    // the other way of writing.
    for (AutomaticVoucher v : vouchers) {
        QString kept;
        // A blank stored number makes both passes look under the voucher's own number. The ID
        // found first stays in kept, so the stored number wins over the new one. The ID has to be
        // read before the removal, after which it can no longer be found.
        for (const QString& number : {v.storedNumber.trimmed().isEmpty() ? v.number : v.storedNumber, v.number}) {
            if (kept.isEmpty()) kept = FindAutomaticVoucher(c, v.tag, number);
            RemoveAutomaticVoucher(c, v.tag, number);
        }
        // With the old vouchers gone and no stored number, the writer has nothing to keep and
        // numbers the voucher as a new one.
        v.storedNumber.clear();
        QString id = WriteAutomaticVoucher(c, v);
        // Nothing is renamed if the voucher had no lines (blank id), if none was on file before,
        // or if the fresh number happens to be the old one.
        if (!id.isEmpty() && !kept.isEmpty() && id != kept) {
            // Header and lines are linked by ID alone, so both tables are changed together;
            // otherwise the lines would stay behind under the fresh number.
            c.exec(S("UPDATE 轉帳傳票作業 SET ID = ? WHERE ID = ?"), {kept, id});
            c.exec(S("UPDATE 轉帳傳票作業明細 SET ID = ? WHERE ID = ?"), {kept, id});
            id = kept;
        }
        // Blank IDs are recorded too, which keeps the positions in step with the vouchers passed
        // in.
        ids.push_back(id);
    }
    return ids;
}

// Writes the same list twice from the same state, once through writeAfresh as the expected result
// and once through WriteAutomaticVouchers, and compares dumps and IDs. The stored vouchers are
// first bent into the states that make keeping an ID difficult: approved, gaps in the line
// numbers, duplicates, odd blanks.
TEST_F(VouchersTest, AVoucherKeptUnderItsIdLeavesWhatWritingItAfreshLeaves)
{
    const QString day = S("1131205");
    // K10 is written last so that it holds the day's highest number. Thirteen of these vouchers
    // fall on 1131205, K4 being of another day, so K10 gets 11312050013, the number that N1 takes
    // over once K10 is removed.
    WriteAutomaticVouchers(c(), {salesVoucher(S("K1"), 100, 5), salesVoucher(S("K2"), 100, 5), salesVoucher(S("K3"), 100, 5),
                                 salesVoucher(S("K4"), 100, 5, S("1131130")), salesVoucher(S("K5"), 100, 5), salesVoucher(S("K6"), 100, 0),
                                 salesVoucher(S("K7"), 100, 5), salesVoucher(S("K8"), 100, 5), salesVoucher(S("K9"), 100, 5),
                                 salesVoucher(S("K9B"), 7, 0), salesVoucher(S("K11"), 100, 5), salesVoucher(S("K12"), 2e12, 5),
                                 salesVoucher(S("K13"), 100, 5), salesVoucher(S("K10"), 100, 5)});
    auto idOf = [&](const char* number) { return FindAutomaticVoucher(c(), kVoucherTagSales, S(number)); };
    c().exec(S("UPDATE 轉帳傳票作業 SET 審單 = 'V' WHERE ID = ?"), {idOf("K2")});
    c().exec(S("UPDATE 轉帳傳票作業明細 SET NO = 3 WHERE ID = ? AND NO = 2"), {idOf("K7")});
    // A second voucher under 銷貨K8 with a lower ID and an earlier day, inserted directly with a
    // line of its own.
    c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號) VALUES ('11312010001', '1131201', '銷貨K8')"));
    c().exec(S("INSERT INTO 轉帳傳票作業明細 (借方代號, 借方科目, 借方金額, 貸方代號, 貸方科目, 貸方金額, ID, NO) "
               "VALUES ('1201', '應收帳款', 10, '4101', '銷貨收入', 10, '11312010001', 1)"));
    // Differences that are easy to overlook: a trailing blank in a text, and below it an empty
    // text where an unused side normally holds null.
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 說明 = 說明 || ' ' WHERE ID = ? AND NO = 1"), {idOf("K11")});
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方代號 = '' WHERE ID = ? AND NO = 2"), {idOf("K11")});
    // Read once and kept, because the second update must still find the lines under the unaltered
    // ID after the header has been changed.
    const QString k13 = idOf("K13");
    c().exec(S("UPDATE 轉帳傳票作業 SET ID = ? WHERE ID = ?"), {k13 + S(" "), k13});
    c().exec(S("UPDATE 轉帳傳票作業明細 SET ID = ? WHERE ID = ?"), {k13 + S(" "), k13});

    AutomaticVoucher k9 = salesVoucher(S("K9B"), 300, 15);
    // Both numbers are on file: the voucher of K9 supplies the ID, and the one left under K9B,
    // with net 7, has to go.
    k9.storedNumber = S("K9");
    const std::vector<AutomaticVoucher> vouchers{
        salesVoucher(S("K1"), 100, 5),               // as stored
        salesVoucher(S("K2"), 100, 5),               // as stored, but approved
        salesVoucher(S("K3"), 200, 10),              // other amounts
        salesVoucher(S("K4"), 100, 5),               // another date, in another month
        salesVoucher(S("K5"), 200, 0),               // the tax line goes
        salesVoucher(S("K6"), 100, 5),               // a tax line comes
        salesVoucher(S("K7"), 100, 5),               // the second line stored as NO 3
        salesVoucher(S("K8"), 100, 5),               // an older voucher of another day under it too: that one is kept
        k9,                                          // renumbered, over a voucher left under the new number
        salesVoucher(S("K11"), 100, 5),              // a text and an unused account stored otherwise
        salesVoucher(S("K12"), 3e12, 5),             // amounts the month sums take afresh
        salesVoucher(S("K13"), 100, 5),              // its ID stored with a trailing blank
        AutomaticVoucher{kVoucherTagSales, S("K10"), {}, day, {}},   // no lines: the day's highest number freed
        salesVoucher(S("N1"), 50, 2),                // a new voucher takes it
    };
    // Runs one way of writing inside a transaction, dumps the result and undoes it, so that the
    // next way starts from the same rows. The IDs come back through the reference because the
    // return value is the dump.
    auto dumpAfter = [&](const std::function<std::vector<QString>()>& write, std::vector<QString>& ids) {
        db::Transaction tx(c());
        ids = write();
        // The dump must precede the rollback, after which the written rows are gone.
        const QString out = dump();
        tx.rollback();
        return out;
    };
    std::vector<QString> afreshIds, keptIds;
    const QString afresh = dumpAfter([&] { return writeAfresh(c(), vouchers); }, afreshIds);
    const QString kept = dumpAfter([&] { return WriteAutomaticVouchers(c(), vouchers); }, keptIds);
    EXPECT_EQ(kept, afresh);
    EXPECT_EQ(keptIds, afreshIds);
    // The rollbacks have put K10 back on file, so its ID can still be looked up and compared with
    // the one N1 received.
    EXPECT_EQ(keptIds.back(), idOf("K10"));

    // Written again, nothing differs and nothing is written.
    WriteAutomaticVouchers(c(), vouchers);
    const QString written = dump();
    QStringList sent;
    // Collects the text of the statements sent on this connection while the vouchers are written
    // again.
    db::setStatementLog(c(), [&](const QString& sql) { sent << sql; });
    EXPECT_EQ(WriteAutomaticVouchers(c(), vouchers), keptIds);
    // The log function refers to the local list sent and is taken off as soon as the repeat write
    // is done.
    db::setStatementLog(c(), {});
    // Reading is allowed, as the writer has to compare with what is stored; a statement that
    // inserts, updates or deletes is not.
    for (const QString& sql : sent) EXPECT_FALSE(sql.contains(S("INSERT")) || sql.contains(S("UPDATE")) || sql.contains(S("DELETE"))) << sql.toStdString();
    EXPECT_EQ(dump(), written);
    EXPECT_EQ(at::transferVouchersBalance(c()), QString());
}

// Reads made ahead stand in for the writer's own only where they cover them: the same sources, the
// series of the day that numbers the first voucher, every account its lines name. Otherwise the
// writer reads afresh; either way the database ends as without them, refusals alike.
TEST_F(VouchersTest, ReadsMadeAheadLeaveWhatTheWritersOwnReadsLeave)
{
    // The two days stand at different serials: 1131205 has one voucher and 1131206 has two. N1
    // must become 11312050002, so numbering it from the wrong day's series would change the
    // result.
    WriteAutomaticVouchers(c(), {salesVoucher(S("K1"), 100, 5), salesVoucher(S("D6"), 10, 0, S("1131206")),
                                 salesVoucher(S("D6B"), 10, 0, S("1131206"))});
    AutomaticVoucher unknown = salesVoucher(S("N2"), 40, 0);
    // Account 9999 is not in the seeded chart, so writing this voucher ends in a refusal.
    unknown.lines.front().credit.account = S("9999");
    // N1 is numbered from the series read with the rest; K1 is kept under its ID.
    const std::vector<AutomaticVoucher> written{salesVoucher(S("N1"), 50, 2), salesVoucher(S("K1"), 300, 15)};
    struct Case {
        const char* what;
        std::vector<AutomaticVoucher> vouchers;
        std::vector<AutomaticVoucher> sources;   // the ahead's
        QStringList accounts;
        const char* date;
        bool used;   // the ahead stands in: the writer reads no vouchers or accounts of its own
    };
    // The three accounts that salesVoucher can name when there is tax.
    const QStringList all{S("1201"), S("4101"), S("2301")};
    // An account that was asked for and not found still counts as covered, since its absence is
    // then known: with 9999 among the accounts read, the refusal needs no further read. Leaving it
    // out makes the writer read for itself. Surplus accounts do no harm, but sources in another
    // order do not count as the same.
    const Case cases[] = {
        {"covered", written, written, all, "1131205", true},
        {"covered, with more accounts", written, written, all + QStringList{S("1101"), S("8888")}, "1131205", true},
        {"another day's series", written, written, all, "1131206", false},
        {"an account missing", written, written, {S("1201"), S("2301")}, "1131205", false},
        {"other sources", written, {salesVoucher(S("K2"), 1, 0), salesVoucher(S("N1"), 1, 0)}, all, "1131205", false},
        {"the sources in another order", written, {written[1], written[0]}, all, "1131205", false},
        {"an account not on file, read", {unknown}, {unknown}, {S("1201"), S("9999")}, "1131205", true},
        {"an account not on file, not read", {unknown}, {unknown}, {S("1201")}, "1131205", false},
    };
    // Writes the vouchers in a transaction that is rolled back, and returns the outcome as one
    // text: the last ID with the dump, or the message of the refusal. Success and refusal can thus
    // be compared alike with the run that had no reads ahead.
    auto writeUnder = [&](const std::vector<AutomaticVoucher>& vouchers, const Case* ahead, QStringList* reads) {
        db::Transaction tx(c());
        std::optional<VoucherReadsAhead> made;
        if (ahead) {
            // The object lists its queries, they are sent together, and take hands it the answers.
            // That has to be finished before the writer is given a pointer to it.
            made.emplace(c(), ahead->sources, ahead->accounts, S(ahead->date));
            made->take(c().queryAll(made->commands));
        }
        // The log is set after the reads ahead were made, so that only the writer's own reads are
        // counted.
        if (reads)
            db::setStatementLog(c(), [&](const QString& sql) {
                if (sql.contains(S("FROM 會計科目資料")) || sql.contains(S("h.審單"))) *reads << sql;
            });
        QString out;
        try {
            const std::vector<QString> ids = WriteAutomaticVouchers(c(), vouchers, made ? &*made : nullptr);
            out = ids.back() + S("\n") + dump();
        } catch (const RuleViolation& e) {
            out = e.text();
        }
        // Taken off on both paths, success and refusal, since the log function points at the
        // caller's list.
        db::setStatementLog(c(), {});
        tx.rollback();
        return out;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The run without reads ahead supplies the expected outcome.
        const QString alone = writeUnder(k.vouchers, nullptr, nullptr);
        QStringList reads;
        EXPECT_EQ(writeUnder(k.vouchers, &k, &reads), alone);
        // Checks both directions: no reads where the ahead covers the vouchers, and at least one
        // where it does not.
        EXPECT_EQ(reads.isEmpty(), k.used) << reads.join(S("\n")).toStdString();
    }
    // The comparisons above would also hold if both runs accepted the voucher; this shows that the
    // outcome names account 9999.
    EXPECT_TRUE(writeUnder({unknown}, nullptr, nullptr).contains(S("9999")));
}

// Ten workstations write automatic vouchers of one day at once: every voucher gets a number of its
// own in the day's series, without a lock error.
TEST_F(VouchersTest, TenWorkstationsNumberAutomaticVouchersOfOneDay)
{
    // Ten workstations with four vouchers each make 40. The document numbers contain the
    // workstation's number, so P3-2 can come only from workstation 3 and no two workstations
    // replace each other's vouchers.
    const std::vector<int> statuses = test::RunWorkstations(10, [](db::Connection& conn, int p) {
        for (int i = 0; i < 4; ++i) WriteAutomaticVoucher(conn, salesVoucher(S("P%1-%2").arg(p).arg(i), 100 + i, 5));
        WriteAutomaticVoucher(conn, salesVoucher(S("P%1-0").arg(p), 999, 1));   // replaced in place
        return 0;
    });
    for (int status : statuses) EXPECT_EQ(status, 0);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(DISTINCT ID) FROM 轉帳傳票作業")).toInt(), 40);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(DISTINCT 單號) FROM 轉帳傳票作業")).toInt(), 40);
    for (const db::Row& r : c().query(S("SELECT ID FROM 轉帳傳票作業 ORDER BY ID"))) {
        EXPECT_TRUE(r.text(0).startsWith(S("1131205"))) << r.text(0).toStdString();
        // Seven digits of date and four of serial.
        EXPECT_EQ(r.text(0).size(), 11);
    }
    // Forty different IDs in one series with 0040 as the highest leave no gap; the ten
    // replacements used up no numbers.
    EXPECT_EQ(c().scalar(S("SELECT MAX(ID) FROM 轉帳傳票作業")).toString(), S("11312050040"));
    EXPECT_EQ(at::transferVouchersBalance(c()), QString());
}

// ---- transfer vouchers on the document pattern ---------------------------------------------------

DocumentModel transferVoucher(int i)
{
    // The balance is that of the whole voucher, not of the line. For i = 0 the first line carries
    // 100 on both sides, while the 50 debited to 6105 on the second is matched by the 50 credited
    // to 1101 on the third.
    DocumentModel d;
    d.header[S("DATE")] = S("1131201");
    d.header[S("審單")] = QString();
    d.addLine(transferLine(S("1201"), 100 + i, S("4101"), 100 + i, S("貨款")));
    d.addLine(transferLine(S("6105"), 50, {}, 0, S("文具")));
    d.addLine(transferLine({}, 0, S("1101"), 50, S("付現")));
    return d;
}

// Describes the transfer voucher to the shared document checks: how to make one, how to edit it,
// how to work out balances and what must hold afterwards.
test::DocumentCase transferCase()
{
    test::DocumentCase k;
    k.type = &TransferVoucherType();
    // Seeds the chart only if account 1101 is missing, so running it on a database that SetUp has
    // already filled adds nothing.
    k.prepare = [](db::Connection& c) {
        if (c.query(S("SELECT 1 FROM 會計科目資料 WHERE 會計科目 = '1101'")).empty()) seedChart(c);
    };
    k.newDocument = transferVoucher;
    // The edit changes amounts, lines and date together yet keeps the balance, or saving would be
    // refused. With i = 0 both sides of the first line go to 125, and the credit of 50 moves from
    // 1101 to 1102.
    k.edit = [](DocumentModel& d) {
        // The reference is used up before lines are removed and added, which could move the line
        // it refers to.
        DocumentLine& first = *d.line(d.lines().front().number);
        first.values[S("借方金額")] = first.amount(S("借方金額")) + 25;
        first.values[S("貸方金額")] = first.amount(S("貸方金額")) + 25;
        d.removeLine(d.lines().back().number);
        d.addLine(transferLine({}, 0, S("1102"), 50, S("轉帳")));
        d.header[S("DATE")] = S("1131203");
    };
    k.balances = [](db::Connection& c) {
        test::Balances b;
        for (const auto& [n, v] : at::transferBalances(c)) b[n] = v;
        return b;
    };
    k.invariants = {at::transferVouchersBalance};
    return k;
}

TEST_F(VouchersTest, TransferVoucherEveryFailedStatementLeavesNothing)
{
    test::ExpectEveryFailedStatementLeavesNothing(transferCase());
}
TEST_F(VouchersTest, TransferVoucherTenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(transferCase()); }
TEST_F(VouchersTest, TransferVoucherEditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(transferCase()); }
TEST_F(VouchersTest, TransferVoucherSavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(transferCase()); }

// Saves a voucher, loads it and compares it value by value, then saves the loaded one to show that
// loading and saving add no drift of their own.
TEST_F(VouchersTest, ASavedTransferVoucherRoundTripsExactly)
{
    DocumentModel d = transferVoucher(0);
    d.line(1)->values[S("借方單號")] = S("銷貨A1");
    d.header[S("審單")] = S("V");
    const QString id = SaveDocument(c(), TransferVoucherType(), d);
    EXPECT_EQ(id, S("11312010001"));
    const DocumentModel back = *LoadDocument(c(), TransferVoucherType(), id);
    EXPECT_EQ(back.text(S("DATE")), S("1131201"));
    EXPECT_EQ(back.text(S("審單")), S("V"));
    ASSERT_EQ(back.lines().size(), d.lines().size());
    // Values are compared as text, so a number that comes back from the database in another
    // variant type still counts as equal.
    for (size_t i = 0; i < d.lines().size(); ++i)
        for (auto it = d.lines()[i].values.begin(); it != d.lines()[i].values.end(); ++it)
            EXPECT_EQ(VariantText(back.lines()[i].values.value(it.key())), VariantText(it.value()))
                << i << " " << it.key().toStdString();
    // Saving it again unchanged changes nothing.
    const QString before = dump();
    SaveDocument(c(), TransferVoucherType(), back);
    EXPECT_EQ(dump(), before);
}

TEST_F(VouchersTest, TransferVoucherRefusalsTable)
{
    struct Case {
        const char* what;
        std::function<void(DocumentModel&)> change;
        const char* message;
    };
    // The cases start from transferVoucher(0), which has 150 on each side. The first makes that
    // 1049 against 150. The date 11312 has a year and a month but no day.
    const Case cases[] = {
        {"unbalanced", [](DocumentModel& d) { d.line(1)->values[S("借方金額")] = 999; }, "借貸不合不能儲存!"},
        // Both zero-amount tests come before the missing-code tests.
        {"zero before missing code",
         [](DocumentModel& d) {
             d.addLine(transferLine({}, 0, S("6105"), 0));
             d.line(4)->values[S("借方金額")] = 5;
             d.line(4)->values[S("貸方金額")] = QVariant();
             d.line(2)->values[S("借方金額")] = 45;
         },
         "金額不可為零!"},
        {"amount without code", [](DocumentModel& d) { d.line(3)->values[S("貸方代號")] = QString(); }, "科目不可為空白!"},
        {"unknown account", [](DocumentModel& d) { d.line(2)->values[S("借方代號")] = S("7777"); }, "會計科目「7777」不存在!"},
        {"a month for a date", [](DocumentModel& d) { d.header[S("DATE")] = S("11312"); }, "「日期」日期輸入錯誤!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DocumentModel d = transferVoucher(0);
        k.change(d);
        const QString before = dump();
        EXPECT_EQ(test::RefusalOf([&] { SaveDocument(c(), TransferVoucherType(), d); }).toStdString(), k.message);
        EXPECT_EQ(dump(), before);
    }
    // A line holding only a description is a line; a voucher without lines is a header alone.
    DocumentModel described = transferVoucher(0);
    described.addLine(transferLine({}, 0, {}, 0, S("備忘")));
    // An empty refusal text means that the voucher was saved.
    EXPECT_EQ(test::RefusalOf([&] { SaveDocument(c(), TransferVoucherType(), described); }), QString());
    DocumentModel empty;
    empty.header[S("DATE")] = QString();
    const QString id = SaveDocument(c(), TransferVoucherType(), empty);
    // A blank date is numbered in today's series, but the date stored stays blank.
    EXPECT_EQ(id, TodayRocDate() + S("0001"));
    EXPECT_EQ(c().scalar(S("SELECT DATE FROM 轉帳傳票作業 WHERE ID = ?"), {id}).toString(), QString());
}

// A cashed-cheque voucher is tied to its slip by tag and number: 收兌 leads to the receipt slips and
// 付兌 to the payment slips. Removing the voucher sets 已兌現 of that one slip back to N. R001 exists
// in both slip tables, which shows whether the tag selects the right one.
TEST_F(VouchersTest, DeletingACashedChequeVoucherGivesTheChequeBack)
{
    for (const char* number : {"R001", "R002"})
        c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 已兌現) VALUES (?, '1131201', 'C01', 'Y')"), {S(number)});
    c().exec(S("INSERT INTO 付款銷帳資料 (付款單號, 日期, 已兌現) VALUES ('R001', '1131201', 'Y')"));
    // Writes a one-line voucher of 10 against 10 under the given tag and returns its ID.
    const auto cashed = [&](const char* tag, const char* number) {
        AutomaticVoucher v{S(tag), S(number), {}, S("1131205"), {}};
        v.lines.push_back({{S("1102"), {}, 10}, {S("1202"), {}, 10}});
        return WriteAutomaticVoucher(c(), v);
    };
    // The sales voucher borrows the number R002 of a receipt slip, although its tag has nothing to
    // do with cheques.
    const QString received = cashed("收兌", "R001"), paid = cashed("付兌", "R001"), sales = cashed("銷貨", "R002");
    RemoveTransferVoucher(c(), received);
    EXPECT_EQ(c().scalar(S("SELECT 已兌現 FROM 收款銷帳資料 WHERE 銷帳單號 = 'R001'")).toString(), S("N"));
    EXPECT_EQ(c().scalar(S("SELECT 已兌現 FROM 收款銷帳資料 WHERE 銷帳單號 = 'R002'")).toString(), S("Y"));
    EXPECT_EQ(c().scalar(S("SELECT 已兌現 FROM 付款銷帳資料 WHERE 付款單號 = 'R001'")).toString(), S("Y"));
    // The number matches a slip but the tag does not, so R002 must stay at Y.
    RemoveTransferVoucher(c(), sales);
    EXPECT_EQ(c().scalar(S("SELECT 已兌現 FROM 收款銷帳資料 WHERE 銷帳單號 = 'R002'")).toString(), S("Y"));
    RemoveTransferVoucher(c(), paid);
    EXPECT_EQ(c().scalar(S("SELECT 已兌現 FROM 付款銷帳資料 WHERE 付款單號 = 'R001'")).toString(), S("N"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細")).toInt(), 0);

    // A failure while the cheque is given back keeps the voucher and its lines.
    const QString again = cashed("收兌", "R002");
    // Slip R002 still stands at Y, so the removal has to change both the slip and the voucher
    // tables, and a half-finished one would show in the dump.
    const QString before = dump();
    for (int n = 1;; ++n) {
        test::FailingConnection f(c(), n);
        try {
            RemoveTransferVoucher(f, again);
        } catch (const db::Error&) {
        }
        // The first run without an injected failure has removed the voucher and ends the loop.
        if (!f.failed()) break;
        ASSERT_EQ(dump(), before) << "statement " << n;
    }
}

// ---- cash vouchers -----------------------------------------------------------------------------

DocumentModel cashVoucher(int i)
{
    DocumentModel d;
    d.header[S("異動日期")] = S("1131201");
    d.header[S("審單")] = QString();
    d.addLine(cashLine(S("6105"), 120 + i, S("文具")));
    d.addLine(cashLine(S("5201"), 30, S("進貨")));
    // The total in the header has to agree with the lines, 150 for i = 0, so it is worked out
    // after the last line is added.
    totalUp(d);
    return d;
}

// The cash counterpart of transferCase. Payments and receipts share the document, the edit and the
// checks; kind selects the document type and the two tables that the queries read.
test::DocumentCase cashCase(CashVoucherKind kind)
{
    const QString lines = kind == CashVoucherKind::Payment ? S("現金支出明細") : S("現金收入明細");
    const QString heads = kind == CashVoucherKind::Payment ? S("現金支出資料") : S("現金收入資料");
    test::DocumentCase k;
    k.type = &CashVoucherType(kind);
    k.prepare = transferCase().prepare;
    k.newDocument = cashVoucher;
    // The edit leaves lines of 77 and 40. Without totalUp the header would keep the old total and
    // the save would be refused.
    k.edit = [](DocumentModel& d) {
        d.line(d.lines().front().number)->values[S("金額")] = 77;
        d.removeLine(d.lines().back().number);
        d.addLine(cashLine(S("1102"), 40));
        totalUp(d);
    };
    // Each line's amount is added to its account and taken from 1101, so a line of 120 on 6105
    // gives +120 there and -120 on 1101. The table name is captured by value because the function
    // outlives this call.
    k.balances = [lines](db::Connection& c) {
        test::Balances b;
        for (const db::Row& r : c.query(S("SELECT 會計科目, 金額 FROM %1").arg(lines))) {
            b[r.text(0)] += r.number(1);
            b[S("1101")] -= r.number(1);
        }
        return b;
    };
    // Compares the total of each header with the sum of its lines and lists the vouchers that
    // differ. The tolerance of 1e-6 keeps rounding of fractions from counting as a difference; an
    // empty result means that the totals agree.
    k.invariants = {[heads, lines](db::Connection& c) {
        QStringList broken;
        for (const db::Row& r : c.query(S("SELECT h.傳票單號, h.合計, (SELECT SUM(金額) FROM %2 d WHERE d.傳票單號 = h.傳票單號) "
                                          "FROM %1 h")
                                            .arg(heads, lines)))
            if (std::abs(r.number(1) - r.number(2)) > 1e-6) broken << r.text(0);
        return broken.join(S(", "));
    }};
    return k;
}

TEST_F(VouchersTest, CashVoucherEveryFailedStatementLeavesNothing)
{
    test::ExpectEveryFailedStatementLeavesNothing(cashCase(CashVoucherKind::Payment));
}
TEST_F(VouchersTest, CashVoucherTenWorkstationsSaveAtOnce)
{
    test::ExpectConcurrentSavesKeepInvariants(cashCase(CashVoucherKind::Receipt));
}
TEST_F(VouchersTest, CashVoucherEditAndDeleteRestoreBalances)
{
    test::ExpectEditAndDeleteRestoreBalances(cashCase(CashVoucherKind::Payment));
}
TEST_F(VouchersTest, CashPaymentSavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(cashCase(CashVoucherKind::Payment)); }
TEST_F(VouchersTest, CashReceiptSavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(cashCase(CashVoucherKind::Receipt)); }

// Refusals of cash vouchers, then their numbering. Unlike a transfer voucher, a cash voucher does
// not accept a line that holds only a description.
TEST_F(VouchersTest, CashVoucherRefusalsAndIndependentNumbers)
{
    struct Case {
        const char* what;
        std::function<void(DocumentModel&)> change;
        const char* message;
    };
    // In "no account" the total is worked out again, 160 with the new line, so that the missing
    // account is what gets refused and not the total. In "total off" the header says 1 against
    // lines of 150.
    const Case cases[] = {
        {"a description-only line", [](DocumentModel& d) { d.addLine(cashLine({}, 0, S("備忘"))); }, "金額不可為零!"},
        {"no account", [](DocumentModel& d) { d.addLine(cashLine({}, 10)); totalUp(d); }, "科目不可為空白!"},
        {"unknown account", [](DocumentModel& d) { d.line(1)->values[S("會計科目")] = S("0000"); }, "會計科目「0000」不存在!"},
        {"total off", [](DocumentModel& d) { d.header[S("合計")] = 1; }, "借貸不合不能儲存!"},
        {"no such day",
         [](DocumentModel& d) {
             // The voucher already bears a number here, and the date is a 30th of February. The
             // message expected is 「日期」輸入錯誤!, worded differently from the one for transfer
             // vouchers.
             d.header[S("傳票單號")] = S("X1");
             d.header[S("異動日期")] = S("1130230");
         },
         "「日期」輸入錯誤!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DocumentModel d = cashVoucher(0);
        k.change(d);
        const QString before = dump();
        EXPECT_EQ(test::RefusalOf([&] { SaveDocument(c(), CashVoucherType(CashVoucherKind::Payment), d); }).toStdString(), k.message);
        EXPECT_EQ(dump(), before);
    }
    // The three voucher tables number apart: the first of a day is 0001 in each.
    EXPECT_EQ(SaveDocument(c(), CashVoucherType(CashVoucherKind::Payment), cashVoucher(0)), S("11312010001"));
    EXPECT_EQ(SaveDocument(c(), CashVoucherType(CashVoucherKind::Receipt), cashVoucher(0)), S("11312010001"));
    EXPECT_EQ(SaveDocument(c(), TransferVoucherType(), transferVoucher(0)), S("11312010001"));
    // The second receipt gets 0002 although three vouchers of that day already exist, because only
    // the one in its own table counts.
    EXPECT_EQ(SaveDocument(c(), CashVoucherType(CashVoucherKind::Receipt), cashVoucher(1)), S("11312010002"));
}

// ---- batch approval -----------------------------------------------------------------------------

TEST_F(VouchersTest, BatchApprovalMarksExactlyTheVouchersOfTheMonths)
{
    // The range tested below runs from 09911 to 10002, so entries 1 to 4 lie inside it. 0991031
    // and 1000301 are the days just outside, the blank date belongs to no month, and the range
    // crosses from year 099 to 100. Three-digit years keep the text order equal to the order of
    // time.
    const char* dates[] = {"0991031", "0991101", "0991231", "1000105", "1000228", "1000301", ""};
    QStringList transfer, receipts, payments;
    for (const char* date : dates) {
        DocumentModel t = transferVoucher(0);
        t.header[S("DATE")] = S(date);
        DocumentModel cash = cashVoucher(0);
        cash.header[S("異動日期")] = S(date);
        transfer << SaveDocument(c(), TransferVoucherType(), t);
        receipts << SaveDocument(c(), CashVoucherType(CashVoucherKind::Receipt), cash);
        payments << SaveDocument(c(), CashVoucherType(CashVoucherKind::Payment), cash);
    }
    // Both months belong to the range: 0991101 and 1000228 are approved.
    ApproveVouchers(c(), S("09911"), S("10002"));
    const auto approved = [&](const char* table, const char* key) {
        QStringList out;
        // Sorting by number gives the order in which the vouchers were saved, as the numbers begin
        // with the rising dates; the lists can therefore be compared directly.
        for (const db::Row& r : c().query(S("SELECT %1 FROM %2 WHERE 審單 = 'V' ORDER BY %1").arg(S(key), S(table))))
            out << r.text(0);
        return out;
    };
    // Positions 1 to 4 of the saved IDs, in line with the dates inside the range.
    EXPECT_EQ(approved("轉帳傳票作業", "ID"), transfer.mid(1, 4));
    EXPECT_EQ(approved("現金收入資料", "傳票單號"), receipts.mid(1, 4));
    EXPECT_EQ(approved("現金支出資料", "傳票單號"), payments.mid(1, 4));
    // Again: nothing changes. A failure in the last update leaves every table unapproved.
    const QString before = dump();
    ApproveVouchers(c(), S("09911"), S("10002"));
    EXPECT_EQ(dump(), before);
    // Takes the approvals back in the three tables, so that the call below has something to change
    // and a partial result would be visible.
    c().exec(S("UPDATE 轉帳傳票作業 SET 審單 = NULL"));
    c().exec(S("UPDATE 現金收入資料 SET 審單 = NULL"));
    c().exec(S("UPDATE 現金支出資料 SET 審單 = NULL"));
    const QString clean = dump();
    test::FailingConnection f(c(), 5);   // begin, three updates, commit: the commit fails
    // The wider range takes in the six dated vouchers of each table, so the updates have rows to
    // change before the commit fails.
    EXPECT_THROW(ApproveVouchers(f, S("09901"), S("10012")), db::Error);
    EXPECT_EQ(dump(), clean);
    // A month 13, a blank and two texts of four digits: a month needs three digits of year and two
    // of month. The end of the range is valid, so the refusal is due to the start.
    for (const char* bad : {"09913", "", "9911", "0991"})
        EXPECT_EQ(test::RefusalOf([&] { ApproveVouchers(c(), S(bad), S("10002")); }), S("「年月」日期輸入錯誤！")) << bad;
}

} // namespace
