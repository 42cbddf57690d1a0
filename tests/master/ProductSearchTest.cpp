// The product lookups' search fragments: the lists they give are those of a plain row-by-row match,
// and every way of writing products keeps the fragments in step with the products.
#include "LookupFixture.h"
#include "ProductFixture.h"
#include "db/Schema.h"
#include "master/Lookups.h"
#include "master/Products.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <set>

namespace {

using lk::column;

// ASCII letters upper-cased, as the lookups compare.
QString folded(QString s)
{
    for (QChar& ch : s)
        if (ch.unicode() < 128) ch = ch.toUpper();
    return s;
}

// Over two thousand 銅版紙 products: "紙", "銅版" and "P1" are common texts, "P1001" a rare one.
void addManyProducts(db::Connection& c)
{
    c.exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2099) "
             "INSERT INTO 紙品資料 (紙品代號, 紙品名稱) SELECT 'P' || CAST(10000 + i AS TEXT), '銅版紙' || CAST(i AS TEXT) FROM n"));
}

class ProductSearch : public test::DbTest {
protected:
    struct Product {
        QString code, name;
    };

    std::vector<Product> products()
    {
        std::vector<Product> out;
        for (const db::Row& r : c().query(S("SELECT 紙品代號, 紙品名稱 FROM 紙品資料"))) out.push_back({r.text(0), r.text(1)});
        std::sort(out.begin(), out.end(), [](const Product& a, const Product& b) { return a.code < b.code; });
        return out;
    }

    // What matching each product row by row gives: the general list falls back to every product.
    static QStringList expectedList(const std::vector<Product>& products, const QString& key, bool withStock)
    {
        const QString k = folded(key.trimmed());
        QStringList all, found;
        for (const Product& p : products) {
            all << p.code;
            const bool byCode = withStock ? folded(p.code).startsWith(k) : folded(p.code).contains(k);
            if (byCode || folded(p.name).contains(k)) found << p.code;
        }
        return found.isEmpty() && !withStock ? all : found;
    }

    // Every (fragment, code) the products call for, and every one stored.
    std::set<std::pair<QString, QString>> expectedFragments()
    {
        std::set<std::pair<QString, QString>> out;
        for (const Product& p : products())
            for (const QString& text : {p.code, p.name}) {
                const QList<uint> chars = folded(text).toUcs4();
                for (qsizetype i = 0; i < chars.size(); ++i) {
                    const QList<uint> f = chars.mid(i, 4);
                    out.emplace(QString::fromUcs4(reinterpret_cast<const char32_t*>(f.constData()), f.size()), p.code);
                }
            }
        return out;
    }
    std::set<std::pair<QString, QString>> storedFragments()
    {
        std::set<std::pair<QString, QString>> out;
        for (const db::Row& r : c().query(S("SELECT 片段, 紙品代號 FROM 紙品搜尋片段"))) out.emplace(r.text(0), r.text(1));
        return out;
    }

    static QStringList readOn(db::Connection& c, const ListQuery& q)
    {
        QStringList out;
        ListCursor list(c, q);
        while (list.next()) out << list.row().text(0);
        return out;
    }
};

TEST_F(ProductSearch, ListsAreThoseOfARowByRowMatch)
{
    addManyProducts(c());
    const std::vector<std::pair<const char*, const char*>> odd = {
        {"a1b2", "Ab道林 紙"}, {"X%1", "100%純_紙"}, {"É1", "é紙"}, {"Z1", "𠀀字紙"}, {"LONG1", "道林紙道林紙道林紙道林紙道林紙道"}, {"Q10", "銅版紙2"}};
    for (const auto& [code, name] : odd) lk::addProduct(c(), S(code), S(name));
    lk::addProduct(c(), S("N1"), QString());
    const std::vector<Product> all = products();
    // Rare texts are read whole at once, those of many candidates ("P11": a thousand) row by row.
    for (const char* key : {"紙", "銅版", "P1", "1", "版紙", "銅版紙12", "p1001", "P12099", "P11", "1100", "a1", "AB道", "b道林 紙", "林 紙", "%", "%純_",
                            "_", "é", "É", "𠀀", "𠀀字", "紙道林紙道林", "林紙道林紙道林紙道", "Q1", "不存在", "", " 紙2 "}) {
        SCOPED_TRACE(key);
        const QStringList general = expectedList(all, S(key), false), withStock = expectedList(all, S(key), true);
        EXPECT_EQ(column(ReadProductLookup(c(), S(key))), general);
        EXPECT_EQ(readOn(c(), ProductLookupQuery(c(), S(key), {}, LookupColumns::Shown)), general);
        EXPECT_EQ(column(ReadProductStockLookup(c(), S(key))), withStock);
        EXPECT_EQ(readOn(c(), ProductStockLookupQuery(c(), S(key), {}, LookupColumns::Shown)), withStock);
    }
    for (const auto& [key, few] : std::vector<std::pair<const char*, bool>>{{"P12099", true}, {"紙道林紙道林", true}, {"P11", false}, {"紙", false}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ProductLookupQuery(c(), S(key), {}, LookupColumns::Shown).reads.front().few, few);
        EXPECT_EQ(ProductStockLookupQuery(c(), S(key), {}, LookupColumns::Shown).reads.front().few, few);
    }
}

// On the server a short text that a screenful of the first products meets is read row by row
// without counting its fragments; the list stays that of the whole read either way.
TEST_F(ProductSearch, ATextMetByAScreenfulOfTheFirstProductsIsReadRowByRowOnTheServer)
{
    const bool server = test::engineUnderTest() == db::Engine::Postgres;
    struct Case {
        const char* what;
        int met;            // of the first 200 products (by code), those named 雪銅紙
        int inStock;        // of those, the first ones with stock
        ProductFilter filter;
        bool rowByRow;      // on the server
    };
    const ProductFilter invoiceStockOnly{.noShipWithoutStock = true, .invoiceCaller = true};
    for (const Case& t : std::vector<Case>{{"a screenful", 100, 100, {}, true},
                                           {"one short of it", 99, 99, {}, false},
                                           {"a screenful, too few of them in stock for the invoice", 100, 99, invoiceStockOnly, false},
                                           {"a screenful in stock for the invoice", 100, 100, invoiceStockOnly, true}}) {
        SCOPED_TRACE(t.what);
        c().exec(S("DELETE FROM 紙品資料"));
        addManyProducts(c());
        // The first products by code; those met spread among them, the rest named otherwise.
        for (int i = 0, met = 0; i < 200; ++i) {
            const bool isMet = met < t.met && (i % 2 == 0 || 200 - i <= t.met - met);
            lk::addProduct(c(), QStringLiteral("A%1").arg(i, 3, 10, QChar('0')), isMet ? S("雪銅紙") : S("道林紙"), isMet && met < t.inStock ? 5 : 0);
            met += isMet;
        }
        lk::addProduct(c(), S("Q1"), S("雪銅卡"), 5);   // past the first ones
        const ListQuery q = ProductLookupQuery(c(), S("雪"), t.filter, LookupColumns::Shown);
        EXPECT_EQ(!q.reads.front().sql.contains(S("紙品搜尋片段")), server && t.rowByRow);
        const QStringList whole = column(ReadProductLookup(c(), S("雪"), t.filter));
        EXPECT_EQ(whole.size(), (t.filter.invoiceCaller ? t.inStock : t.met) + 1);
        EXPECT_EQ(readOn(c(), q), whole);
        const ListQuery withStock = ProductStockLookupQuery(c(), S("雪"), {}, LookupColumns::Shown);
        EXPECT_EQ(!withStock.reads.front().sql.contains(S("紙品搜尋片段")), server && t.met >= 100);
        EXPECT_EQ(readOn(c(), withStock), column(ReadProductStockLookup(c(), S("雪"))));
    }
    // The stock lookup holds codes to their beginning: codes that only contain the text do not make it common.
    c().exec(S("DELETE FROM 紙品資料"));
    for (int i = 0; i < 200; ++i) lk::addProduct(c(), QStringLiteral("AZ%1").arg(i, 3, 10, QChar('0')), S("道林紙"));
    lk::addProduct(c(), S("Z1"), S("道林紙"));
    const ListQuery byCode = ProductStockLookupQuery(c(), S("z"), {}, LookupColumns::Shown);
    EXPECT_TRUE(byCode.reads.front().sql.contains(S("紙品搜尋片段")));
    EXPECT_EQ(readOn(c(), byCode), QStringList{S("Z1")});
    EXPECT_EQ(!ProductLookupQuery(c(), S("z"), {}, LookupColumns::Shown).reads.front().sql.contains(S("紙品搜尋片段")), server);
}

TEST_F(ProductSearch, EveryWriteOfProductsKeepsTheFragments)
{
    lk::addProduct(c(), S("A100"), S("銅版紙"));
    lk::addProduct(c(), S("B200"), S("道林紙"));
    EXPECT_EQ(storedFragments(), expectedFragments());

    WriteProduct(c(), pf::productRecord(S("w1"), S("模造紙80"), S("令")), {}, {});
    EXPECT_EQ(storedFragments(), expectedFragments());
    EXPECT_EQ(column(ReadProductStockLookup(c(), S("造紙8"))), QStringList{S("w1")});

    Record renamed = pf::productRecord(S("w1"), S("牛皮卡"), S("令"));
    WriteProduct(c(), renamed, S("w1"), S("令"));
    EXPECT_EQ(storedFragments(), expectedFragments());
    EXPECT_TRUE(ReadProductStockLookup(c(), S("造紙")).empty());
    EXPECT_EQ(column(ReadProductStockLookup(c(), S("皮卡"))), QStringList{S("w1")});

    // Another code, and writes by other windows' statements.
    c().exec(S("UPDATE 紙品資料 SET 紙品代號 = 'W2' WHERE 紙品代號 = 'w1'"));
    c().exec(S("UPDATE 紙品資料 SET 紙品名稱 = '銅西卡' WHERE 紙品代號 = 'A100'"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 5"));
    EXPECT_EQ(storedFragments(), expectedFragments());
    EXPECT_EQ(column(ReadProductLookup(c(), S("w"))), QStringList{S("W2")});

    // A refused write leaves them as they were.
    const auto before = storedFragments();
    EXPECT_THROW(WriteProduct(c(), pf::productRecord(S("B200"), S("重複紙"), S("令")), {}, {}), db::Error);
    EXPECT_EQ(storedFragments(), before);

    RemoveProduct(c(), S("W2"));
    c().exec(S("DELETE FROM 紙品資料 WHERE 紙品代號 = 'B200'"));
    EXPECT_EQ(storedFragments(), expectedFragments());
    EXPECT_EQ(column(ReadProductStockLookup(c(), S("紙"))), QStringList());
    EXPECT_EQ(column(ReadProductStockLookup(c(), S("西卡"))), QStringList{S("A100")});
}

TEST_F(ProductSearch, AnUpgradedDatabaseGetsTheFragmentsOfItsProducts)
{
    // The database as it was before the fragments: products written without them.
    if (test::engineUnderTest() == db::Engine::Postgres)
        c().execScript(S("DROP TRIGGER 紙品搜尋片段_更新 ON 紙品資料; DROP FUNCTION 紙品搜尋片段_更新()"));
    else
        c().execScript(S("DROP TRIGGER 紙品搜尋片段_新增; DROP TRIGGER 紙品搜尋片段_刪除; DROP TRIGGER 紙品搜尋片段_修改"));
    c().execScript(S("DROP TABLE 紙品搜尋片段"));
    c().exec(S("DELETE FROM schema_migrations WHERE area = 'master' AND number = 3"));
    lk::addProduct(c(), S("a100"), S("銅版紙Ab"));
    lk::addProduct(c(), S("B200"), S("道林紙道林紙道林"));
    lk::addProduct(c(), S("C300"), QString());

    EXPECT_EQ(db::migrate(c()), 1);
    EXPECT_EQ(storedFragments(), expectedFragments());
    lk::addProduct(c(), S("D400"), S("道林卡"));
    EXPECT_EQ(storedFragments(), expectedFragments());
    EXPECT_EQ(column(ReadProductStockLookup(c(), S("道林"))), (QStringList{S("B200"), S("D400")}));
}

class ProductSearchWindow : public lk::LookupTest {};

// Over two thousand products: a common and a rare text, a code's beginning in lower case, part of
// a name, a letter of one code and nothing typed.
TEST_F(ProductSearchWindow, ACommonAndARareTextTypedListInCodeOrderAsTheWholeRead)
{
    addManyProducts(c());
    lk::addProduct(c(), S("A1"), S("道林紙"));
    for (const char* window : {"frm紙品輔助視窗", "frm紙品輔助視窗1"})
        for (const char* key : {"紙", "P1001", "p1", "版紙1", "a", ""}) {
            SCOPED_TRACE(std::string(window) + " " + key);
            QStringList first, all;
            openFrom(S(window), [&](QWidget* w) {
                lk::typeText(ui::find<QLineEdit>(w, S("txt篩選")), S(key));
                first = lk::listed(w);
                ui::key(lk::gridOf(w), Qt::Key_End, Qt::ControlModifier);
                all = lk::listed(w);
                ui::key(lk::gridOf(w), Qt::Key_Escape);
            });
            const QStringList whole = column(S(window) == S("frm紙品輔助視窗") ? ReadProductStockLookup(c(), S(key))
                                                                             : ReadProductLookup(c(), S(key)));
            EXPECT_EQ(all, whole);
            EXPECT_FALSE(first.isEmpty());
            EXPECT_EQ(first, whole.mid(0, first.size()));
        }
}

} // namespace
