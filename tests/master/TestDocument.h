#pragma once
// A minimal document standing on the document pattern: a header (number, date, warehouse, remark,
// and a paid amount that payments write), lines of products and quantities booked into the header's
// warehouse, and a warehouse split that a dialog chooses for a line (its rows in a table of their
// own). Payments of a document guard it against edit and delete. Its window is frm測試單據.
#include "DocumentTemplates.h"
#include "TestText.h"
#include "common/DocumentForm.h"

class QPushButton;

namespace td {

// The document's tables, the product tables, products P01..P03, warehouses A and B.
void prepare(db::Connection& c);
const DocumentType& type();

// A split of a line over warehouses: the choice "分倉", a list of {倉別, 數量}.
QVariant split(const std::vector<std::pair<QString, double>>& parts);

// A new document dated 1131201 in warehouse A with the given lines (product, quantity).
DocumentModel newDocument(const std::vector<std::pair<QString, double>>& lines, const QString& warehouse = S("A"));
// A payment of a document: the payment row and the document's paid amount, as payments write them.
void pay(db::Connection& c, const QString& number, double amount);

// The case of the document for the templates.
test::DocumentCase documentCase();

// Stock moved by all stored documents: rows 紙品代號, 倉別, 數量.
QString movementsSql();

} // namespace td

// The window of the test document.
class frm測試單據 : public DocumentForm {
public:
    frm測試單據();

protected:
    void BuildQuerySql() override;

private:
    void chooseSplit();
    QPushButton* m_split = nullptr;
};
