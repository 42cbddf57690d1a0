// Lookup searches on 100 000 products, timed. Not part of the test run: scripts/bench runs it
// (both engines) and prints the times.
#include "DbFixture.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "common/core/globals.h"
#include "master/Forms.h"
#include "master/Lookups.h"
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

namespace {

class LookupBenchmark : public test::DbTest {
protected:
    static constexpr int kProducts = 100000;

    void SetUp() override
    {
        DbTest::SetUp();
        registerMasterForms();
        QElapsedTimer t;
        t.start();
        db::Transaction tx(c());
        // Codes A100000.., names of five kinds with the number, stock in two warehouses, and one
        // customer holding every hundredth product on consignment.
        c().exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 長, 寬, 廠牌, 計價單位, 基重, 令重, 重量, 庫存數量, 倉別, 特性1) "
                   "SELECT 'A' || CAST(100000 + i AS TEXT), "
                   "CASE i % 5 WHEN 0 THEN '銅版紙' WHEN 1 THEN '模造紙' WHEN 2 THEN '道林紙' WHEN 3 THEN '牛皮紙' "
                   "ELSE '再生紙' END || CAST(i AS TEXT), 31, 43, '正隆', '令', 80, 25.5, 1000, i % 7 - 1, '總倉', "
                   "'特性說明' FROM n"),
                 {kProducts - 1});
        for (const char* w : {"總倉", "二倉"})
            c().exec(S("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) SELECT 紙品代號, ?, 庫存數量 FROM 紙品資料"), {S(w)});
        c().exec(S("INSERT INTO 寄庫客戶庫存明細 (客戶代號, 紙品代號, 令數) SELECT 'C001', 紙品代號, 12.5 FROM 紙品資料 "
                   "WHERE 紙品代號 LIKE '%00'"));
        tx.commit();
        c().execScript(S("ANALYZE"));   // as the server's autovacuum would after a bulk load
        std::printf("[bench] %s: filled %d products in %lld ms\n", engine(), kProducts, t.elapsed());
    }

    static const char* engine()
    {
        return test::engineUnderTest() == db::Engine::Postgres ? "postgres" : "sqlite";
    }

    // Best of three runs of `f`, in milliseconds.
    template <class F>
    static double best(F f)
    {
        double b = 1e9;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            f();
            b = std::min(b, t.nsecsElapsed() / 1e6);
        }
        return b;
    }

    void report(const char* what, int rows, double ms) { std::printf("[bench] %s: %-44s %6d rows %8.1f ms\n", engine(), what, rows, ms); }
};

TEST_F(LookupBenchmark, DISABLED_ProductSearches)
{
    struct Case {
        const char* what;
        const char* key;
        bool withStock;
    };
    for (const Case& k : {Case{"code part, general list", "A1234", false}, Case{"name part (CJK), general list", "道林紙123", false},
                          Case{"code prefix, list with stock", "A1234", true},
                          Case{"name part (CJK), list with stock", "牛皮紙99", true},
                          Case{"no match, general list (every product)", "不存在", false},
                          Case{"empty text, list with stock (every product)", "", true}}) {
        int n = 0;
        const double ms = best([&] {
            // As the windows read them: the columns they show.
            const db::Rows rows =
                k.withStock ? ReadProductStockLookup(c(), S(k.key), {S("C001"), S("二倉")}, LookupColumns::Shown)
                            : ReadProductLookup(c(), S(k.key), {}, LookupColumns::Shown);
            n = rows.size();
        });
        report(k.what, n, ms);
    }
}

TEST_F(LookupBenchmark, DISABLED_ProductWindow)
{
    // The product lookup with stock as a user drives it: opened from an empty field (every
    // product), then texts typed into its filter box (each change reloads the list).
    QElapsedTimer opened;
    ui::whenModal([&](QWidget* w) {
        auto* grid = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        auto* filter = ui::find<QLineEdit>(w, S("txt篩選"));
        ui::settle();
        report("window opened on an empty text", grid->dataRows(), opened.nsecsElapsed() / 1e6);
        for (const char* text : {"道林紙1234", "A12345", "A1"}) {
            QElapsedTimer t;
            t.start();
            filter->setText(S(text));
            ui::settle();
            report(qPrintable(S("window filter '%1'").arg(S(text))), grid->dataRows(), t.nsecsElapsed() / 1e6);
        }
        ui::key(grid, Qt::Key_Escape);
    }, 60000);
    std::unique_ptr<QWidget> w(createForm(S("frm紙品輔助視窗")));
    auto* lookup = dynamic_cast<LookupWindow*>(w.get());
    lookup->setRequest({.partyCode = S("C001")});
    opened.start();
    lookup->exec();
}

} // namespace

