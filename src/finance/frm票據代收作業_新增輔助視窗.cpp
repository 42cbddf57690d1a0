/*
 * Sets up a lookup window over the cheques that may still be added to a slip, with its list
 * supplied by PickableChequeList.
 */
#include "finance/frm票據代收作業_新增輔助視窗.h"
#include "finance/ChequeCollection.h"

frm票據代收作業_新增輔助視窗::frm票據代收作業_新增輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm票據代收作業_新增輔助視窗"));
    setWindowTitle(QStringLiteral("明細新增輔助視窗"));
    setDesignSizeTwips(9800, 5000);
    setErrorTitle(QStringLiteral("取得所有收款銷帳資料錯誤"));
    setListWidths({1100, 1000, 1600, 1000, 1500, 900, 2000});
    setRightAligned({3});
    setChooseByDoubleClick(false);
    setDockWhenMoreThan(1);
    setStatusText(QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!"));
}

// The key passed in is ignored; only the exclusions held in request() shape the list.
std::optional<ListQuery> frm票據代收作業_新增輔助視窗::ListStatements(const QString&) { return PickableChequeList(request().exclude); }
