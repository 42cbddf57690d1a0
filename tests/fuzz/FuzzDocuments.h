#pragma once
// Valid documents for the document windows to start from: for each kind, a document as the
// window's own save takes it, on the masters the fuzz test's database holds (products P01-P03,
// warehouses A and B, customer C01, vendor F01, accounts 1101 and 4101).
#include "common/core/Document.h"
#include <functional>
#include <vector>

namespace fuzzdocs {

struct Seed {
    const DocumentType* type = nullptr;
    // The i-th document (i = 0, 1, ...): each of its own, so that one's values can be typed into another.
    std::function<DocumentModel(db::Connection&, int i)> make;
    // Saved as the window saves it; returns the number.
    std::function<QString(db::Connection&, const DocumentModel&)> save;
};

const std::vector<Seed>& Seeds();
// The seed of a kind; nullptr when there is none.
const Seed* SeedOf(const DocumentType& type);
// Writes the masters the seeds name (above).
void InsertMasters(db::Connection& db);

} // namespace fuzzdocs
