#include "invoicing/frm發票列印作業_邊界設定.h"
#include "invoicing/InvoicePrinting.h"

frm發票列印作業_邊界設定::frm發票列印作業_邊界設定(QWidget* parent)
    : OffsetsDialog(QStringLiteral("frm發票列印作業_邊界設定"),
                    {ReadStoredInvoiceOffsets, WriteInvoiceOffsets, kDefaultTopOffset, kDefaultLeftOffset}, parent)
{
}
