// A database saved while an empty negotiated price or surcharge was stored as 0: the upgrade takes
// every stored 0 as left empty (nothing on a line tells it from a 0 typed, and a 0 changes no
// figure); what was entered otherwise stays.
#include "SalesTestSupport.h"
#include "db/Schema.h"

namespace blank_surcharges_test {

class BlankSurcharges : public test::DbTest {
protected:
    QVariant stored(const char* table, const char* column, const char* key, const char* line)
    {
        return c().scalar(S("SELECT %1 FROM %2 WHERE %3 = ?").arg(S(column), S(table), S(key)), {S(line)});
    }
};

TEST_F(BlankSurcharges, AnUpgradeTakesTheStoredZerosAsLeftEmpty)
{
    const struct {
        const char *table, *key;
        std::vector<const char*> columns;
        const char* migration;
        int number;
    } tables[] = {
        {"銷貨明細", "銷貨單號", {"議價", "令價加價", "磅價加價", "小量加價", "基本量"}, "sales", 17},
        {"銷貨出庫明細", "出庫單號", {"議價", "令價加價", "磅價加價", "小量加價", "基本量"}, "sales", 17},
        {"進貨明細", "進貨單號", {"議價"}, "purchasing", 16},
        {"進料入庫明細", "入庫單號", {"議價"}, "purchasing", 16},
    };
    // Line A with every column 0, line B with every column 5.
    for (const auto& t : tables)
        for (const char* line : {"A", "B"}) {
            QStringList columns{S(t.key), S("序")};
            db::Params values{S(line), 1};
            for (const char* column : t.columns) {
                columns << S(column);
                values.push_back(*line == 'A' ? 0.0 : 5.0);
            }
            c().exec(S("INSERT INTO %1 (%2) VALUES (%3)").arg(S(t.table), columns.join(S(", ")), QStringList(columns.size(), S("?")).join(S(", "))),
                     values);
        }
    c().exec(S("DELETE FROM schema_migrations WHERE (area = 'sales' AND number = 17) OR (area = 'purchasing' AND number = 16)"));
    EXPECT_EQ(db::migrate(c()), 2);
    for (const auto& t : tables)
        for (const char* column : t.columns) {
            SCOPED_TRACE(std::string(t.table) + " " + column);
            EXPECT_TRUE(stored(t.table, column, t.key, "A").isNull());
            EXPECT_EQ(db::jetVal(stored(t.table, column, t.key, "B")), 5);
        }
}

} // namespace blank_surcharges_test
