// The two product lookups driven from a line's product field.
#include "LookupFixture.h"
#include "support/EditLogin.h"
#include <QLabel>
#include <gtest/gtest.h>

namespace product_lookup_test {
using namespace lk;

namespace {

// Runs both product lookup windows against four seeded products and checks what they list and hand
// back. A test first sets the field's text and, where it matters, the request with its customer,
// warehouse and invoice flag. Then openFrom runs a callback inside the open window and tells
// whether a row was chosen. Each callback copies out what it needs and ends with the key or click
// that closes the window. The choice is read afterwards from the field or, element by element,
// through got.
class ProductLookup : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        // The signs of the quantities matter: 10 and 3 count as in stock, 0 and -2.5 do not, and
        // the invoice test builds its expected lists on that.
        addProduct(c(), S("A100"), S("銅版紙"), 10);
        addProduct(c(), S("A110"), S("銅西卡"), 0);
        addProduct(c(), S("A120"), S("銅版卡"), -2.5);
        addProduct(c(), S("B200"), S("道林紙"), 3);
        // The two warehouses add up to the product's own 10, so a 6 in the list can only be 二倉 and
        // a 10 only the total.
        addWarehouseStock(c(), S("A100"), S("總倉"), 4);
        addWarehouseStock(c(), S("A100"), S("二倉"), 6);
        addConsigned(c(), S("C001"), S("A100"), 12.5);
        // Consigned to another customer: a lookup for C001 has to show 0 for A110, not this 2.
        addConsigned(c(), S("C002"), S("A110"), 2);
    }
};

TEST_F(ProductLookup, StockOfTheDocumentsWarehouseAndTheCustomersConsignment)
{
    request.partyCode = S("C001");
    request.warehouse = S("二倉");
    QStringList stock, consigned;
    QString filterText, status, label;
    field->setText(S("A1"));
    ASSERT_TRUE(openFrom(S("frm紙品輔助視窗"), [&](QWidget* w) {
        filterText = ui::find<QLineEdit>(w, S("txt篩選"))->text();
        label = ui::find<QLabel>(w, S("Label1"))->text();
        status = ui::find<QStatusBar>(w, S("StatusBar1"))->currentMessage();
        stock = listed(w, 20);
        consigned = listed(w, 33);
        // Return takes the current row, here the first, A100.
        ui::key(gridOf(w), Qt::Key_Return);
    }));
    EXPECT_EQ(filterText, S("A1"));
    EXPECT_EQ(label, S("篩選代號或名稱："));
    EXPECT_EQ(status, S("選取時請按[ENTER]或滑鼠右鍵一下!!"));
    // A number that is not negative carries a leading blank. A120 has no row in 二倉, so it shows 0
    // here although its total is -2.5.
    EXPECT_EQ(stock, (QStringList{S(" 6"), S(" 0"), S(" 0")}));
    EXPECT_EQ(consigned, (QStringList{S(" 12.5"), S(" 0"), S(" 0")}));
    EXPECT_EQ(field->text(), S("A100"));
    // Every column comes back, the hidden ones too.
    const std::vector<std::pair<int, const char*>> expected{
        {0, "A100"}, {1, ""}, {2, "銅版紙"}, {3, "31"}, {4, "43"}, {5, "正隆"}, {7, "令"}, {8, "80"}, {9, "25.5"},
        {10, "1000"}, {20, " 6"}, {22, "總倉"}, {24, "銅版紙特性"}, {32, "4"}, {33, " 12.5"}, {34, ""}, {50, ""}};
    for (const auto& [element, text] : expected) EXPECT_EQ(got(element), S(text)) << element;

    // Without warehouse and customer: the total stock and nothing consigned.
    request = {};
    EXPECT_EQ(listFor(S("frm紙品輔助視窗"), S("A1"), 20), (QStringList{S(" 10"), S(" 0"), S("-2.5")}));
    EXPECT_EQ(listFor(S("frm紙品輔助視窗"), S("A1"), 33), (QStringList{S(" 0"), S(" 0"), S(" 0")}));
}

TEST_F(ProductLookup, EveryChangeOfTheFilterTextSearchesAgain)
{
    std::vector<QStringList> lists;
    std::vector<int> rows;
    // Starts non-empty so that the final isEmpty check fails if the callback never gets as far as
    // reading the key.
    QString keyAfter = S("unset");
    const bool chosen = openFrom(S("frm紙品輔助視窗"), [&](QWidget* w) {
        auto* filter = ui::find<QLineEdit>(w, S("txt篩選"));
        lists.push_back(listed(w));
        // Row 3 still exists when 銅 leaves three products, so it stays; 銅版 leaves two, and the row
        // drops to 2.
        gridOf(w)->setRow(3);
        typeText(filter, S("銅"));
        lists.push_back(listed(w));
        rows.push_back(gridOf(w)->row());
        typeText(filter, S("版"));
        lists.push_back(listed(w));
        rows.push_back(gridOf(w)->row());
        QTest::keyClick(filter, Qt::Key_Backspace);
        lists.push_back(listed(w));
        // The box still holds 銅 after the backspace, so the search is for 銅無此 and the list becomes
        // empty.
        typeText(filter, S("無此"));
        lists.push_back(listed(w));
        // With everything selected, the typed B replaces the text instead of being added to it.
        filter->selectAll();
        typeText(filter, S("B"));
        lists.push_back(listed(w));
        keyAfter = test::lookupKey(w);
        QTest::mousePress(gridOf(w)->viewport(), Qt::RightButton, {}, gridOf(w)->visualRect(gridOf(w)->model()->index(0, 0)).center());
    });
    const std::vector<QStringList> expected{{S("A100"), S("A110"), S("A120"), S("B200")},
                                            {S("A100"), S("A110"), S("A120")},
                                            {S("A100"), S("A120")},
                                            {S("A100"), S("A110"), S("A120")},
                                            {},
                                            {S("B200")}};
    EXPECT_EQ(lists, expected);
    EXPECT_EQ(rows, (std::vector<int>{3, 2})) << "the row kept, else the last row";
    EXPECT_TRUE(chosen);
    EXPECT_EQ(field->text(), S("B200"));
    EXPECT_TRUE(keyAfter.isEmpty()) << "the filter box leaves the search text alone";
}

TEST_F(ProductLookup, ADoubleClickChoosesNothing)
{
    for (const char* window : {"frm紙品輔助視窗", "frm紙品輔助視窗1"}) {
        bool open = false;
        field->setText(S("B200"));
        const bool chosen = openFrom(S(window), [&](QWidget* w) {
            ResultGrid* g = gridOf(w);
            ui::doubleClick(g->viewport(), g->visualRect(g->model()->index(0, 0)).center());
            // Read before Return closes the window: had the double click chosen the row, the
            // window would already be gone.
            open = w->isVisible();
            ui::key(g, Qt::Key_Return);
        });
        EXPECT_TRUE(open) << window;
        EXPECT_TRUE(chosen) << window;
    }
}

TEST_F(ProductLookup, NumbersAreRightAlignedInCellsAndHeading)
{
    for (const auto& [window, numeric] : std::vector<std::pair<const char*, std::vector<int>>>{
             {"frm紙品輔助視窗", {3, 4, 8, 9, 10, 20, 33}}, {"frm紙品輔助視窗1", {3, 4, 8, 9, 10, 20}}}) {
        std::vector<int> right;
        openFrom(S(window), [&](QWidget* w) {
            ResultGrid* g = gridOf(w);
            for (int col = 0; col < g->cols(); ++col) {
                // Hidden columns are left out, so the expected numbers are the visible numeric
                // columns in ascending order.
                if (g->isColumnHidden(col)) continue;
                const auto cell = qvariant_cast<Qt::Alignment>(g->model()->index(0, col).data(Qt::TextAlignmentRole));
                const auto head =
                    qvariant_cast<Qt::Alignment>(g->model()->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole));
                if (cell & Qt::AlignRight) {
                    EXPECT_TRUE(head & Qt::AlignRight) << window << col;
                    right.push_back(col);
                }
            }
            ui::key(g, Qt::Key_Escape);
        });
        EXPECT_EQ(right, numeric) << window;
    }
}

TEST_F(ProductLookup, InvoiceIssuingSeesOnlyStockWhenGoodsWithoutStockMayNotShip)
{
    struct Case {
        const char* setting;
        const char* caller;
        const char* text;
        QStringList expected;
    };
    const QStringList all{S("A100"), S("A110"), S("A120"), S("B200")}, inStock{S("A100"), S("B200")};
    // A text that matches nothing brings the whole list instead. With the setting at 1 that list
    // holds only goods in stock, whoever calls. For an invoice the matches are narrowed too: A11
    // finds only A110, which has stock 0, so A100 and B200 appear, while without the invoice
    // caller A110 itself is listed. The text 10 matches inside a code, hence A100 and A110.
    for (const Case& k : {Case{"0", "發票", "銅", {S("A100"), S("A110"), S("A120")}}, Case{"1", "發票", "銅", {S("A100")}},
                          Case{"1", "發票", "", inStock}, Case{"1", "發票", "A11", inStock},
                          Case{"1", "", "A11", {S("A110")}}, Case{"1", "", "無此", inStock}, Case{"", "", "無此", all},
                          Case{"1", "", "10", {S("A100"), S("A110")}}}) {
        EditLogin([&](LoginSettings& s) { s.switches.noShipWithoutStock = S(k.setting); });
        request.invoiceCaller = S(k.caller) == S("發票");
        EXPECT_EQ(listFor(S("frm紙品輔助視窗1"), S(k.text)), k.expected) << k.setting << k.caller << k.text;
    }
}

TEST_F(ProductLookup, BothLookupsHandBackTheSameElementsUpTo31)
{
    ASSERT_TRUE(choose(S("frm紙品輔助視窗"), S("A120")));
    // A copy is needed because the next choose replaces picked, which got reads.
    const LookupChoice withStock = picked;
    ASSERT_TRUE(choose(S("frm紙品輔助視窗1"), S("A120")));
    for (int i = 0; i < 32; ++i) EXPECT_EQ(got(i), withStock.values.value(i)) << i;
    // No warehouse was requested, so this is A120's total stock.
    EXPECT_EQ(got(20), S("-2.5"));
    EXPECT_TRUE(got(32).isEmpty());
    EXPECT_TRUE(got(33).isEmpty());
}

} // namespace

} // namespace product_lookup_test
