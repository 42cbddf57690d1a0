#pragma once
// The field rules of the delivery notes: how a line of the note array becomes the texts the
// layouts print (size, quantity, customer, title, date). Shared by every delivery-note layout,
// the sales notes and the consignment outbound notes alike; no widget, no database.
#include <QString>
#include <QTime>

namespace sales {

// How the size of a line is written.
enum class SizeStyle {
    UnitAndCut,   // 31*43 英吋(長裁)
    Cut,          // 31*43(長裁)
    Plain,        // 31*43
};

struct NoteSize {
    QString length, width;   // the numbers as stored ("" for none)
    QString sizeUnit;        // 規格單位 of the item
    QString grain;           // 絲向 of the item; its first character marks the cut
    QString reamSurcharge, poundSurcharge;   // 令價加價, 磅價加價: any that is entered marks "裁"
};

// "" when length and width are both 0; else length*width, the unit and the cut mark by the style.
QString NoteSizeText(const NoteSize& size, SizeStyle style);

// Unit 令: "5 令", "250 張", "5 令 250 張"; any other unit: the sheets and the unit ("1,000 張").
// A blank filler row (no unit, no quantities) gives "".
QString NoteQuantityText(const QString& unit, const QString& reams, const QString& sheets);

struct NoteCustomer {
    QString code, fullName, shortName, salesman;
};
// The code, an ideographic space and the full (or short) name, then " - " and the salesman code
// when asked and present. withCode false leaves out the code and the space.
QString NoteCustomerName(const NoteCustomer& c, bool shortName, bool salesmanCode, bool withCode = true);

// The title of a note of kind `kind` (單別): "送 貨 單" / "銷 退 單", the actual-outbound
// notes "實際出庫單" / "實際出庫銷退單".
QString NoteTitle(const QString& kind, bool actualOutbound);
// The company's letterhead in place of the title: "<company>-送貨單" / "-銷退單" (actual outbound
// "-實際出庫單" / "-實際出庫銷退單").
QString NoteLetterhead(const QString& company, const QString& kind, bool actualOutbound);

// The document date as "###/##/##", two blanks and the time of printing "hh:mm".
QString NoteDateAndTime(const QString& rocDate, const QTime& printed);

// The brand, preceded by "* " when the stock item delivered is not the item sold; keepChars > 0
// keeps only that many characters of the brand.
QString NoteBrand(const QString& brand, const QString& itemSold, const QString& itemDelivered, int keepChars = 0);

// The print offsets of the pre-printed forms, in twips: the page's top and left margins.
struct NoteOffsets {
    int top = 300, left = 200;
};

// The number a text starts with (0 for none), as the rules compare it.
double NoteNumber(const QString& text);

} // namespace sales
