#pragma once
// The rows of a delivery-note print: the chosen sales documents' lines copied into this
// workstation's rows of 銷貨明細報表, each document padded with blank rows to whole notes, read back
// through the saved query 送貨單; and the print offsets of the pre-printed forms (送貨單設定).
#include "db/Database.h"
#include "sales/DeliveryNoteRules.h"
#include "sales/DeliveryNotes.h"

namespace sales {

// Choices 0 and 4..7 print on pre-printed forms; 2 and 3 list the stock item that left the warehouse.
bool IsPrePrintedNote(int layout);
bool ListsStockItem(int layout);
// Rows a note: 5 on every pre-printed form and on 1/3 Letter, else 10 (中一刀).
int NoteLines(const DeliveryNotePrint& request);

// Replaces this workstation's rows of 銷貨明細報表 by the lines of the documents the request
// selects, in one transaction; returns the number of documents. Throws db::Error.
int PrepareDeliveryNotes(db::Connection& c, const DeliveryNotePrint& request);
// This workstation's rows of 送貨單 within the request's range, by 銷貨單號 and 序. Throws db::Error.
db::Rows DeliveryNoteRows(db::Connection& c, const DeliveryNotePrint& request);

// The print offsets in twips (NoteOffsets' defaults for a missing row or value).
NoteOffsets ReadDeliveryNoteOffsets(db::Connection& c);
// The offsets as stored: texts, "" for a missing row or value.
void ReadStoredDeliveryNoteOffsets(db::Connection& c, QString& top, QString& left);
// Replaces the table's row by one row; an empty text stores its default (300 top, 200 left).
// RuleViolation for a text that is no whole number. Throws db::Error.
void WriteDeliveryNoteOffsets(db::Connection& c, const QString& top, const QString& left);

} // namespace sales
