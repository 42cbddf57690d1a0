#pragma once
// The kinds of document the benchmark saves and the crash test saves, edits and deletes, each
// through the code its window uses.
#include "common/core/Document.h"
#include <functional>
#include <random>
#include <vector>

namespace bench {

struct DocumentKind {
    QString name;                      // "stock-in", "transfer", ...
    const DocumentType* type = nullptr;
    // A new document of `lines` lines dated `date`, drawn from `rng` among the first `products`
    // products and `warehouses` warehouses of the generated data.
    std::function<DocumentModel(std::mt19937_64& rng, int lines, const QString& date, int products, int warehouses)> make;
    // A user's edit of a loaded document: a value changed, a line removed, a line added.
    std::function<void(std::mt19937_64& rng, DocumentModel& doc, int products, int warehouses)> edit;
    // Save and delete as the window does them (default: SaveDocument / RemoveDocument).
    std::function<QString(db::Connection&, const DocumentModel&)> save;
    std::function<void(db::Connection&, const QString&)> remove;
    // The stock a saved document moves (product, warehouse, quantity), written out by hand for the
    // benchmark's hand-written save; empty for a kind that moves none.
    struct Move {
        QString product, warehouse;
        double quantity = 0;
    };
    std::function<std::vector<Move>(const DocumentModel&)> moves;
    // The rows a save writes beside its header, lines and stock (a stock log, the lines' shipped
    // quantities), written out by hand for the benchmark's hand-written save.
    struct Write {
        QString sql;
        db::Params params;
    };
    std::function<std::vector<Write>(const DocumentModel&, const QString& number)> extraWrites;
    // What a hand-written edit or delete sends first to take back what `extraWrites` wrote for the
    // stored document (its stock log, its voucher, what it wrote off), by hand.
    std::function<std::vector<Write>(const DocumentModel& stored, const QString& number)> undoWrites;
    // The reads a save makes beside its number, products, warehouses, accounts and party (the rules'
    // checks), sent with those by the hand-written save.
    std::function<std::vector<Write>(const DocumentModel&)> extraReads;
    // The reads a delete makes before it takes the document back (the rules that refuse it: money
    // received, a trip or a backfill naming it), sent by the hand-written delete; each finds no row
    // for a document the delete accepts.
    std::function<std::vector<Write>(const QString& number)> deleteReads;
    // Documents saved first for one of this kind to be accepted (the lending a return brings back),
    // and what the user picks before the save (an item from a lookup, which fills its name). Returns
    // the documents it saved, for a run that leaves the data as it found it to remove them again
    // once what was saved on them is gone (in the reverse order).
    struct Made {
        const DocumentType* type = nullptr;
        QString number;
    };
    std::function<std::vector<Made>(db::Connection&, DocumentModel&)> prepare;
    // A condition on the stored header `h` met by the documents the kill test edits and deletes: those
    // the rules leave editable (a receipt not cashed, a billing document nothing was received on);
    // empty for every one.
    QString editable;
    // A condition on the stored header `h` met by the documents entered as the kind, not those that
    // other documents' saves write into its tables (the automatic vouchers); empty for every one.
    QString entered;
    int maxLines = 20;                 // the most lines a document of the kind holds
    bool typedNumber = false;          // its number is typed (a month, an invoice number), not handed out
    bool partyLookedUp = true;         // the save reads its customer or vendor from the master
};

const std::vector<DocumentKind>& documentKinds();

} // namespace bench
