// The number every kind of document hands out to a new document, in one table: its form (the day
// or month it comes from, the serial's width), the next one of the same series, the number read
// inside the save's transaction behind the series' lock, a save that fails keeping its number for
// the next, and a full series refused with nothing written.
#include "app/AppTestSupport.h"
#include "DbFixture.h"
#include "DocumentTemplates.h"
#include "EditLogin.h"
#include "FailingConnection.h"
#include "FuzzDocuments.h"
#include "SeededShell.h"
#include "accounting/Vouchers.h"
#include "common/core/RocDate.h"
#include "finance/ChequeCollection.h"
#include "finance/PaymentDocument.h"
#include "invoicing/Allowances.h"
#include "invoicing/InvoiceRegister.h"
#include "invoicing/UniformInvoice.h"
#include "pricing/PriceAgreement.h"
#include "purchasing/IntakeDocument.h"
#include "purchasing/PurchaseDocument.h"
#include "sales/BackfillDocument.h"
#include "sales/BillingDocument.h"
#include "sales/ReceiptDocument.h"
#include "sales/SalesDocument.h"
#include "stock/ConsignmentDocuments.h"
#include "stock/DispatchTrips.h"
#include "stock/PeerLending.h"
#include "stock/StockAdjustment.h"
#include "stock/WarehouseTransfer.h"
#include <functional>

namespace new_document_number_test {

// Today is 114/02/14; the seeds' first and 29th documents are dated 113/12/01.
const QDate kToday(2025, 2, 14);

struct NumberCase {
    const char* what;
    std::function<const DocumentType&()> type;
    const char* first;    // the number of the first document
    const char* second;   // of the next one of the same date
    const char* full;     // the last number of that series ("" when it is no serial series)
};

const NumberCase kCases[] = {
    {"入庫調整: the month of the save", [] { return std::cref(AdjustmentDocument(AdjustmentKind::In)); }, "114020001", "114020002", "114029999"},
    {"出庫調整: the month of the save", [] { return std::cref(AdjustmentDocument(AdjustmentKind::Out)); }, "114020001", "114020002", "114029999"},
    {"紙品撥入撥出: the month of the save", [] { return std::cref(TransferDocument()); }, "114020001", "114020002", "114029999"},
    {"同業借出: the month of the save", [] { return std::cref(PeerType(PeerLending())); }, "114020001", "114020002", "114029999"},
    {"同業借入: the month of the save", [] { return std::cref(PeerType(PeerBorrowing())); }, "114020001", "114020002", "114029999"},
    {"同業借出歸還: the month of the save", [] { return std::cref(PeerType(PeerLendingReturn())); }, "114020001", "114020002", "114029999"},
    {"同業借入歸還: the month of the save", [] { return std::cref(PeerType(PeerBorrowingReturn())); }, "114020001", "114020002", "114029999"},
    {"寄庫入庫: the month of the save", [] { return std::cref(ConsignmentDocument(ConsignmentDirection::Intake)); }, "114020001", "114020002", "114029999"},
    {"寄庫出庫: the month of the save", [] { return std::cref(ConsignmentDocument(ConsignmentDirection::Withdrawal)); }, "114020001", "114020002", "114029999"},
    {"運送: the month of the save", [] { return std::cref(DispatchTrip()); }, "114020001", "114020002", "114029999"},
    {"銷項折讓: the month of the save", [] { return std::cref(AllowanceType(kCustomerSide)); }, "114020001", "114020002", "114029999"},
    {"進項折讓: the month of the save", [] { return std::cref(AllowanceType(kVendorSide)); }, "114020001", "114020002", "114029999"},
    {"客戶價格: the day of the save", [] { return std::cref(AgreementTypeOf(CustomerAgreements())); }, "1140214001", "1140214002", "1140214999"},
    {"廠商價格: the day of the save", [] { return std::cref(AgreementTypeOf(VendorAgreements())); }, "1140214001", "1140214002", "1140214999"},
    {"補填發票: the day of the save", [] { return std::cref(BackfillDocument()); }, "1140214001", "1140214002", "1140214999"},
    {"銷貨: the sales date", [] { return std::cref(SalesDocument()); }, "1131201001", "1131201002", "1131201999"},
    {"銷貨出庫: the billing date", [] { return std::cref(BillingDocument()); }, "1131201001", "1131201002", "1131201999"},
    {"收款: the receipt date", [] { return std::cref(ReceiptDocument()); }, "1131201001", "1131201002", "1131201999"},
    {"進貨: the purchase date", [] { return std::cref(PurchaseDocument()); }, "1131201001", "1131201002", "1131201999"},
    {"進料入庫: the intake date", [] { return std::cref(IntakeDocument()); }, "1131201001", "1131201002", "1131201999"},
    {"付款: the payment date", [] { return std::cref(PaymentDocument()); }, "1131201001", "1131201002", "1131201999"},
    {"票據代收: the collection date", [] { return std::cref(CollectionSlip()); }, "1131201001", "1131201002", "1131201999"},
    {"轉帳傳票: the voucher date, four digits", [] { return std::cref(TransferVoucherType()); }, "11312010001", "11312010002", "11312019999"},
    {"現金支出: the voucher date, four digits", [] { return std::cref(CashVoucherType(CashVoucherKind::Payment)); }, "11312010001", "11312010002", "11312019999"},
    {"現金收入: the voucher date, four digits", [] { return std::cref(CashVoucherType(CashVoucherKind::Receipt)); }, "11312010001", "11312010002", "11312019999"},
    {"發票: the period's next invoice number", [] { return std::cref(UniformInvoiceType()); }, "AA00000001", "AA00000002", ""},
};

void PrintTo(const NumberCase& k, std::ostream* os) { *os << k.what; }

class NewDocumentNumber : public fuzzdocs::SeededShell, public ::testing::WithParamInterface<NumberCase> {
protected:
    const DocumentType& type() const { return GetParam().type(); }
    const fuzzdocs::Seed& seed() const
    {
        const fuzzdocs::Seed* s = fuzzdocs::SeedOf(type());
        if (!s) throw std::runtime_error("no seed for the kind");
        return *s;
    }
    QString save(db::Connection& on, int i)
    {
        const DocumentModel d = seed().make(c(), i);
        return seed().save(on, d);
    }
    int stored() { return c().scalar(S("SELECT COUNT(*) FROM %1").arg(type().headerTable.qname())).toInt(); }
};

TEST_P(NewDocumentNumber, FormAndNextOfItsSeries)
{
    const ScopedToday today(kToday);
    EXPECT_EQ(save(c(), 0), S(GetParam().first));
    EXPECT_EQ(save(c(), 28), S(GetParam().second));
}

// What a save sends through it, with the lock space of each advisory lock (its first value).
class SentThrough : public test::FailingConnection {
public:
    explicit SentThrough(db::Connection& real) : FailingConnection(real, 0) {}
    qlonglong exec(const QString& sql, const db::Params& params = {}) override
    {
        note(sql, params);
        return FailingConnection::exec(sql, params);
    }
    db::Rows query(const QString& sql, const db::Params& params = {}) override
    {
        note(sql, params);
        return FailingConnection::query(sql, params);
    }
    QStringList sent;   // "sql" or "LOCK <space>"

private:
    void note(const QString& sql, const db::Params& params)
    {
        sent << (sql.contains(S("pg_advisory_xact_lock(")) && !params.empty() ? S("LOCK ") + params.front().toString() : sql);
    }
};

// The highest number of the series is read after the save's transaction began and locked the
// series (on the server) or the file (embedded), before it commits.
TEST_P(NewDocumentNumber, IsReadInsideTheSaveBehindTheLock)
{
    const ScopedToday today(kToday);
    if (!*GetParam().full) GTEST_SKIP() << "numbered from its period's invoice range";
    save(c(), 0);
    const DocumentModel d = seed().make(c(), 28);
    const QString column = db::sqlName(type().numberColumn);
    const QString series = column + S(" >= ? AND ") + column + S(" <= ?");
    const auto isRead = [&](const QString& sql) { return sql.contains(type().headerTable.qname()) && sql.contains(series); };
    QStringList through;
    const QStringList sent = test::StatementsSent(c(), [&] {
        SentThrough w(c());
        seed().save(w, d);
        through = w.sent;
    });
    const auto indexOf = [](const QStringList& list, const std::function<bool(const QString&)>& is) {
        for (qsizetype i = 0; i < list.size(); ++i)
            if (is(list[i])) return i;
        return qsizetype(-1);
    };
    // The last read decides (a save may read the highest ahead of the lock for its other reads).
    const auto lastIndexOf = [](const QStringList& list, const std::function<bool(const QString&)>& is) {
        for (qsizetype i = list.size() - 1; i >= 0; --i)
            if (is(list[i])) return i;
        return qsizetype(-1);
    };
    const qsizetype read = lastIndexOf(sent, isRead), began = indexOf(sent, [](const QString& s) { return s.startsWith(S("BEGIN")); }),
                    committed = indexOf(sent, [](const QString& s) { return s.startsWith(S("COMMIT")); });
    ASSERT_GE(read, 0) << "no read of the series' highest number:\n" << sent.join(S("\n")).toStdString();
    ASSERT_GE(began, 0);
    EXPECT_LT(began, read) << sent.join(S("\n")).toStdString();
    EXPECT_LT(read, committed);
    if (test::engineUnderTest() != db::Engine::Postgres) {
        EXPECT_EQ(sent[began], S("BEGIN IMMEDIATE")) << "the file's write lock is not taken first";
        return;
    }
    // The whole database taken as the transaction begins, or the series' own key before the read.
    const qsizetype whole = indexOf(sent, [](const QString& s) { return s.contains(S("pg_advisory_xact_lock(7305202612)")); });
    const qsizetype seriesLock = indexOf(through, [](const QString& s) { return s == S("LOCK 單號"); });
    const qsizetype readThrough = lastIndexOf(through, isRead);
    EXPECT_TRUE((whole >= 0 && whole < read) || (seriesLock >= 0 && seriesLock < readThrough))
        << "the series is not locked before its highest is read:\n" << through.join(S("\n")).toStdString();
}

// A save that fails at any of its statements, the number taken or not, leaves that number to the
// next document of the series.
TEST_P(NewDocumentNumber, ASaveThatFailsUsesUpNoNumber)
{
    const ScopedToday today(kToday);
    const DocumentModel first = seed().make(c(), 0);
    const int before = stored();
    QString number;
    for (int n = 1; number.isEmpty(); ++n) {
        ASSERT_LT(n, 500) << "the save never gets through";
        test::FailingConnection failing(c(), n);
        try {
            number = seed().save(failing, first);
        } catch (const std::exception& e) {
            ASSERT_TRUE(failing.failed()) << "failed without an injected failure: " << e.what();
            ASSERT_FALSE(c().inTransaction());
            ASSERT_EQ(stored(), before) << "a failure at statement " << n << " left a document";
        }
    }
    EXPECT_EQ(number, S(GetParam().first));
}

// The series once full refuses the next document, saying so; nothing of it is written and the
// numbers stored stay as they were.
TEST_P(NewDocumentNumber, AFullSeriesRefusesTheNextDocument)
{
    const ScopedToday today(kToday);
    if (!*GetParam().full) GTEST_SKIP() << "numbered from its period's invoice range";
    const QString first = save(c(), 0);
    // Of its own kind only, where kinds share a table and each has its series.
    QString sql = S("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(type().headerTable.qname(), db::sqlName(type().numberColumn));
    db::Params params{S(GetParam().full), first};
    for (auto it = type().kind.begin(); it != type().kind.end(); ++it) {
        sql += S(" AND %1 = ?").arg(db::sqlName(it.key()));
        params.push_back(it.value());
    }
    c().exec(sql, params);
    const DocumentModel next = seed().make(c(), 28);
    const int before = stored();
    const QString dump = test::DumpDatabase(c());
    EXPECT_TRUE(test::RefusalOf([&] { seed().save(c(), next); }).contains(S("流水號已用完")));
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(test::DumpDatabase(c()), dump);
}

// The documents a save writes for its own (the billing and intake documents of automatic pricing,
// their vouchers) take the next number of their series from the saved document's date, whatever
// today is.
class WrittenDocumentNumber : public fuzzdocs::SeededShell {};

TEST_F(WrittenDocumentNumber, AutomaticPricingNumbersByTheSavedDocumentsDate)
{
    const ScopedToday today(kToday);
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S("1"); });
    const auto column = [&](const char* sql, const QString& number) { return c().scalar(S(sql), {number}).toString().trimmed(); };
    for (const DocumentType* type : {static_cast<const DocumentType*>(&SalesDocument()), static_cast<const DocumentType*>(&PurchaseDocument())}) {
        const fuzzdocs::Seed& seed = *fuzzdocs::SeedOf(*type);
        for (int i : {0, 28}) seed.save(c(), seed.make(c(), i));
    }
    const struct {
        const char* what;
        const char* sql;
        const char* number;
        const char* expected;
    } cases[] = {
        {"the sale's billing document", "SELECT MIN(出庫單號) FROM 銷貨出庫明細 WHERE 銷貨單號 = ?", "1131201001", "1131201001"},
        {"the next sale's", "SELECT MIN(出庫單號) FROM 銷貨出庫明細 WHERE 銷貨單號 = ?", "1131201002", "1131201002"},
        {"the purchase's intake document", "SELECT MIN(入庫單號) FROM 進料入庫明細 WHERE 進貨單號 = ?", "1131201001", "1131201001"},
        {"the next purchase's", "SELECT MIN(入庫單號) FROM 進料入庫明細 WHERE 進貨單號 = ?", "1131201002", "1131201002"},
        {"the first billing's voucher", "SELECT ID FROM 轉帳傳票作業 WHERE 單號 = ?", "銷貨1131201001", "11312010001"},
        {"the second billing's voucher", "SELECT ID FROM 轉帳傳票作業 WHERE 單號 = ?", "銷貨1131201002", "11312010002"},
        {"the first intake's voucher", "SELECT ID FROM 轉帳傳票作業 WHERE 單號 = ?", "進料1131201001", "11312010003"},
        {"the second intake's voucher", "SELECT ID FROM 轉帳傳票作業 WHERE 單號 = ?", "進料1131201002", "11312010004"},
    };
    for (const auto& k : cases) EXPECT_EQ(column(k.sql, S(k.number)), S(k.expected)) << k.what;
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewDocumentNumber, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NumberCase>& i) { return "k" + std::to_string(i.index); });

} // namespace new_document_number_test
