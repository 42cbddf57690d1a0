// An edit of a purchase document moves each stock balance once, by the difference between the
// stored document and the edited one: it must leave the stock and stock log that deleting the
// stored document and saving the edited one afresh leave.
#include "PurchaseTestSupport.h"
#include "purchasing/PurchaseDocument.h"

namespace purchase_edit_stock_test {

using pt::u;

// The stock log of every document, without the number, the line number (an edit keeps its lines'
// numbers, a fresh save numbers them again) and the time it was written.
QStringList stockLogRows(db::Connection& c)
{
    return test::RowTexts(c.query(u("SELECT k.單別, k.序, k.紙品代號, k.倉別, k.令, k.張, k.數量 "
                                    "FROM 進貨加庫存記錄 k ORDER BY k.單別, k.序, k.倉別, k.數量")));
}

DocumentLine& lineOfItem(DocumentModel& d, const char* product)
{
    for (const DocumentLine& l : d.lines())
        if (l.text(u("紙品代號")) == u(product)) return *d.line(l.number);
    throw std::logic_error("no such line");
}

void setReams(DocumentLine& l, double value)
{
    l.values[u("令")] = value;
    l.values[u("令數")] = value;
}

struct PurchaseEdit {
    const char* what;
    std::function<void(db::Connection&)> meanwhile;   // by hand between the save and the edit; may be empty
    std::function<void(DocumentModel&)> edit;
};

class PurchaseEditStockTest : public test::DbTest {};

// Each case on two databases from the same start: the stored purchase edited on one, deleted and the
// edited one saved afresh on the other.
TEST_F(PurchaseEditStockTest, AnEditLeavesWhatDeletingAndSavingAfreshLeaves)
{
    const std::vector<PurchaseEdit> cases{
        {"a quantity lowered", {}, [](DocumentModel& d) { setReams(lineOfItem(d, "P01"), 4); }},
        {"the warehouse changed", {}, [](DocumentModel& d) { d.header[u("倉別")] = u("B"); }},
        {"a line's stock item changed", {},
         [](DocumentModel& d) {
             DocumentLine& l = lineOfItem(d, "P02");
             for (const char* column : {"紙品代號", "紙品代號1"}) l.values[u(column)] = u("P01");
         }},
        {"a line removed and another added", {},
         [](DocumentModel& d) {
             d.removeLine(lineOfItem(d, "P01").number);
             d.addLine(pt::lineValues({"P01", 2}));
             d.addLine(pt::lineValues({"P02", 1, 250}));
         }},
        {"a purchase made a return", {}, [](DocumentModel& d) { d.header[u("單別")] = u("退貨"); }},
        // The stored document's row is not made again when taken back; the edited one's is.
        {"a balance row removed by hand since the save",
         [](db::Connection& c) { c.exec(u("DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'A'")); },
         [](DocumentModel& d) { setReams(lineOfItem(d, "P01"), 12); }},
    };
    for (const PurchaseEdit& k : cases) {
        SCOPED_TRACE(k.what);
        auto run = [&](bool edit) {
            const db::ConnectionInfo info = test::freshDatabase();
            std::pair<test::Balances, QStringList> out;
            {
                auto c = db::open(info);
                pt::prepare(*c);
                SaveDocument(*c, PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}, "V02"));
                const QString number = SaveDocument(*c, PurchaseDocument(), pt::purchase("進貨", {{"P01", 10}, {"P02", 5}}));
                if (k.meanwhile) k.meanwhile(*c);
                DocumentModel d = *LoadDocument(*c, PurchaseDocument(), number);
                k.edit(d);
                if (edit) {
                    SaveDocument(*c, PurchaseDocument(), d);
                } else {
                    RemoveDocument(*c, PurchaseDocument(), number);
                    SaveDocument(*c, PurchaseDocument(), test::AsNewDocument(d));
                }
                out = {test::StockBalances(*c), stockLogRows(*c)};
            }
            test::dropDatabase(info);
            return out;
        };
        const auto edited = run(true), afresh = run(false);
        EXPECT_EQ(edited.first, afresh.first);
        EXPECT_EQ(edited.second, afresh.second);
    }
}

} // namespace purchase_edit_stock_test
