// An edit of a purchase document moves each stock balance once, by the difference between the
// stored document and the edited one: it must leave the stock and stock log that deleting the
// stored document and saving the edited one afresh leave.
#include "PurchaseTestSupport.h"
#include "support/DocumentEdits.h"
#include "purchasing/PurchaseDocument.h"

namespace purchase_edit_stock_test {

// The stock log of every document, without the number, the line number (an edit keeps its lines'
// numbers, a fresh save numbers them again), and the time and position it was first written at (an
// edit keeps them for the lines it keeps).
QStringList stockLogRows(db::Connection& c)
{
    return test::RowTexts(c.query(S("SELECT k.單別, k.紙品代號, k.倉別, k.令, k.張, k.數量 "
                                    "FROM 進貨加庫存記錄 k ORDER BY k.單別, k.紙品代號, k.倉別, k.數量")));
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
        {"a quantity lowered", {}, [](DocumentModel& d) { test::SetReams(test::LineOfProduct(d, "P01"), 4); }},
        {"the warehouse changed", {}, [](DocumentModel& d) { d.header[S("倉別")] = S("B"); }},
        {"a line's stock item changed", {},
         [](DocumentModel& d) {
             DocumentLine& l = test::LineOfProduct(d, "P02");
             for (const char* column : {"紙品代號", "紙品代號1"}) l.values[S(column)] = S("P01");
         }},
        {"a line removed and another added", {},
         [](DocumentModel& d) {
             d.removeLine(test::LineOfProduct(d, "P01").number);
             d.addLine(pt::lineValues({"P01", 2}));
             d.addLine(pt::lineValues({"P02", 1, 250}));
         }},
        {"a purchase made a return", {}, [](DocumentModel& d) { d.header[S("單別")] = S("退貨"); }},
        // The stored document's row is not made again when taken back; the edited one's is.
        {"a balance row removed by hand since the save",
         [](db::Connection& c) { c.exec(S("DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'A'")); },
         [](DocumentModel& d) { test::SetReams(test::LineOfProduct(d, "P01"), 12); }},
    };
    for (const PurchaseEdit& k : cases) {
        SCOPED_TRACE(k.what);
        test::ExpectEditLeavesWhatAfreshLeaves({
            .type = &PurchaseDocument(),
            .start =
                [](db::Connection& c) {
                    pt::prepare(c);
                    SaveDocument(c, PurchaseDocument(), pt::purchase("進貨", {{"P01", 3}}, "V02"));
                    return SaveDocument(c, PurchaseDocument(), pt::purchase("進貨", {{"P01", 10}, {"P02", 5}}));
                },
            .meanwhile = k.meanwhile,
            .edit = k.edit,
            .logRows = stockLogRows,
        });
    }
}

} // namespace purchase_edit_stock_test
