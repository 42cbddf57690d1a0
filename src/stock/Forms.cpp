#include "stock/Forms.h"
#include "common/FormRegistry.h"
#include "stock/frm借出借入餘額表.h"
#include "stock/frm入庫調整作業.h"
#include "stock/frm出庫調整作業.h"
#include "stock/frm同業借入作業.h"
#include "stock/frm同業借入歸還作業.h"
#include "stock/frm同業借出作業.h"
#include "stock/frm同業借出歸還作業.h"
#include "stock/frm同業歸還輔助視窗.h"
#include "stock/frm庫存查詢作業.h"
#include "stock/frm庫存查詢作業_選.h"
#include "stock/frm紙品撥入撥出.h"
#include "stock/frm紙品異動明細.h"
#include "stock/frm紙品結轉成本.h"
// Consignment.
#include "stock/frm寄庫入庫作業.h"
#include "stock/frm寄庫出庫作業.h"
#include "stock/frm寄庫庫存管理.h"
#include "stock/frm寄庫異動明細.h"
#include "stock/frm紙品輔助視窗_寄庫.h"
#include "stock/rpt寄庫異動明細.h"
#include "stock/rpt送貨單_寄庫出庫_xp.h"
#include "report/LayoutRegistry.h"
// Dispatch.
#include "stock/FreightCostReports.h"
#include "stock/frm運送作業系統.h"
#include "stock/frm運送輔助視窗.h"
#include "stock/frm運送備註.h"
#include "stock/frm運送金額.h"
#include "stock/frm運費價格資料.h"

void registerStockForms()
{
    // Peer lending and borrowing.
    registerForm(QStringLiteral("frm同業借入作業"), [] { return new frm同業借入作業; });
    registerForm(QStringLiteral("frm同業借入歸還作業"), [] { return new frm同業借入歸還作業; });
    registerForm(QStringLiteral("frm同業借出作業"), [] { return new frm同業借出作業; });
    registerForm(QStringLiteral("frm同業借出歸還作業"), [] { return new frm同業借出歸還作業; });
    registerForm(QStringLiteral("frm同業歸還輔助視窗"), [] { return new frm同業歸還輔助視窗; });
    registerForm(QStringLiteral("frm借出借入餘額表"), [] { return new frm借出借入餘額表; });
    // Stock adjustments and transfers, the stock query, the movement listing, the cost carry-forward.
    registerForm(QStringLiteral("frm入庫調整作業"), [] { return new frm入庫調整作業; });
    registerForm(QStringLiteral("frm出庫調整作業"), [] { return new frm出庫調整作業; });
    registerForm(QStringLiteral("frm紙品撥入撥出"), [] { return new frm紙品撥入撥出; });
    registerForm(QStringLiteral("frm庫存查詢作業"), [] { return new frm庫存查詢作業; });
    registerForm(QStringLiteral("frm庫存查詢作業_選"), [] { return new frm庫存查詢作業_選; });
    registerForm(QStringLiteral("frm紙品異動明細"), [] { return new frm紙品異動明細; });
    registerForm(QStringLiteral("frm紙品結轉成本"), [] { return new frm紙品結轉成本; });
    // Consignment stock, intake and outbound.
    registerForm(QStringLiteral("frm寄庫庫存管理"), [] { return new frm寄庫庫存管理; });
    registerForm(QStringLiteral("frm寄庫入庫作業"), [] { return new frm寄庫入庫作業; });
    registerForm(QStringLiteral("frm寄庫出庫作業"), [] { return new frm寄庫出庫作業; });
    registerForm(QStringLiteral("frm紙品輔助視窗_寄庫"), [] { return new frm紙品輔助視窗_寄庫; });
    registerForm(QStringLiteral("frm寄庫異動明細"), [] { return new frm寄庫異動明細; });
    RegisterConsignmentNoteLayouts();
    // The older movement report (no window opens it): every movement.
    report::registerLayout(QStringLiteral("rpt寄庫異動明細1"), [] { return std::make_unique<rpt寄庫異動明細1>(ConsignmentMovementFilter{}); });
    // Dispatch trips and freight rates.
    registerForm(QStringLiteral("frm運送作業系統"), [] { return new frm運送作業系統; });
    registerForm(QStringLiteral("frm運送輔助視窗"), [] { return new frm運送輔助視窗; });
    registerForm(QStringLiteral("frm運費價格資料"), [] { return new frm運費價格資料; });
    registerForm(QStringLiteral("frm運費成本明細"), [] { return new FreightCostDialog(false); });
    registerForm(QStringLiteral("frm運費成本總表"), [] { return new FreightCostDialog(true); });
    // The dispatch window's remarks and freight amount dialogs.
    registerFormOn(QStringLiteral("frm運送備註"), [](const OpenRequest& r) { return new frm運送備註(r); });
    registerFormOn(QStringLiteral("frm運送金額"), [](const OpenRequest& r) { return new frm運送金額(r); });
}
