/*
 * Hands OffsetsDialog the functions that read and write the offsets, with a default-constructed
 * NoteOffsets supplying the fallbacks.
 */
#include "sales/frm送貨單_邊界設定.h"
#include "sales/DeliveryNoteData.h"

frm送貨單_邊界設定::frm送貨單_邊界設定(QWidget* parent)
    : OffsetsDialog(QStringLiteral("frm送貨單_邊界設定"),
                    {sales::ReadStoredDeliveryNoteOffsets, sales::WriteDeliveryNoteOffsets, sales::NoteOffsets{}.top,
                     sales::NoteOffsets{}.left},
                    parent)
{
}
