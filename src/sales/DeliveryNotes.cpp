#include "sales/DeliveryNotes.h"
#include "common/MessageConvention.h"

namespace sales {

void PrintDeliveryNotes(const DeliveryNotePrint&, QWidget* parent)
{
    msg::info(QStringLiteral("此功能尚未提供"), msg::kInfo, parent);
}

}  // namespace sales
