/*
 * Turns raw cell texts into the texts printed on a note. The functions keep no state and do not
 * call on each other's order; DeliveryNoteLayout::fillRow uses them for every row, blank filler
 * rows included, so empty input has to give a usable result. They trim their cell texts
 * themselves, so callers may pass values as stored.
 */
#include "sales/DeliveryNoteRules.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "db/Database.h"

namespace sales {

// Zero tests go through this number, so "", "0" and "0.00" count alike.
double NoteNumber(const QString& text) { return db::jetVal(text.trimmed()); }

QString NoteSizeText(const NoteSize& s, SizeStyle style)
{
    // Both sides must be 0 for a blank; a size with one side missing is still written.
    if (NoteNumber(s.length) == 0 && NoteNumber(s.width) == 0) return {};
    QString text = FormatAmountAuto(s.length.trimmed()) + QLatin1Char('*') + FormatAmountAuto(s.width.trimmed());
    // Only the unit differs between UnitAndCut and Cut; both go on to the mark below.
    if (style == SizeStyle::UnitAndCut) text += QLatin1Char(' ') + s.sizeUnit.trimmed();
    if (style == SizeStyle::Plain) return text;
    // Any surcharge entered on the line, 0 included, marks the cut (as the sales window marks it).
    QString mark;
    // A grain starting with 長 gives "(長)" without a surcharge and "(長裁)" with one; a surcharge
    // alone gives "(裁)".
    if (!s.grain.trimmed().isEmpty()) mark = s.grain.trimmed().left(1);
    if (!s.reamSurcharge.trimmed().isEmpty() || !s.poundSurcharge.trimmed().isEmpty()) mark += QStringLiteral("裁");
    if (!mark.isEmpty()) text += QLatin1Char('(') + mark + QLatin1Char(')');
    return text;
}

QString NoteQuantityText(const QString& unit, const QString& reams, const QString& sheets)
{
    QString text;
    if (unit.trimmed() == QStringLiteral("令")) {
        if (NoteNumber(reams) != 0) text = FormatAmountAuto(reams.trimmed()) + QStringLiteral(" 令");
        // With no reams the text starts with this blank, which the final trim removes.
        if (NoteNumber(sheets) != 0) text += QLatin1Char(' ') + FormatAmountAuto(sheets.trimmed()) + QStringLiteral(" 張");
    } else {
        // Outside 令 the reams are ignored and a sheet count of 0 is not suppressed.
        text = FormatAmountAuto(sheets.trimmed()) + QLatin1Char(' ') + unit.trimmed();
    }
    return text.trimmed();
}

QString NoteCustomerName(const NoteCustomer& c, bool shortName, bool salesmanCode, bool withCode)
{
    QString text = withCode ? c.code.trimmed() + QChar(0x3000) : QString();
    text += (shortName ? c.shortName : c.fullName).trimmed();
    // The dash depends on a salesman being present, so it never stands at the end alone.
    if (salesmanCode && !c.salesman.trimmed().isEmpty()) text += QStringLiteral(" - ") + c.salesman.trimmed();
    return text;
}

QString NoteTitle(const QString& kind, bool actualOutbound)
{
    // Only 銷退 counts as a return; any other kind, a blank one included, gets the delivery title.
    const bool returned = kind.trimmed() == QStringLiteral("銷退");
    if (actualOutbound) return returned ? QStringLiteral("實際出庫銷退單") : QStringLiteral("實際出庫單");
    return returned ? QStringLiteral("銷 退 單") : QStringLiteral("送 貨 單");
}

QString NoteLetterhead(const QString& company, const QString& kind, bool actualOutbound)
{
    const bool returned = kind.trimmed() == QStringLiteral("銷退");
    QString title = returned ? QStringLiteral("銷退單") : QStringLiteral("送貨單");
    if (actualOutbound) title = returned ? QStringLiteral("實際出庫銷退單") : QStringLiteral("實際出庫單");
    return company + QLatin1Char('-') + title;
}

QString NoteDateAndTime(const QString& rocDate, const QTime& printed)
{
    return RocDateDisplay(rocDate.trimmed()) + QStringLiteral("  ") + printed.toString(QStringLiteral("hh:mm"));
}

QString NoteBrand(const QString& brand, const QString& itemSold, const QString& itemDelivered, int keepChars)
{
    QString text = brand.trimmed();
    // The brand is cut before the mark is added, so the mark takes none of the kept characters:
    // "ABCDEF" with 4 gives "* ABCD".
    if (keepChars > 0) text = text.left(keepChars);
    if (itemDelivered.trimmed() != itemSold.trimmed()) text = QStringLiteral("* ") + text;
    return text;
}

} // namespace sales
