#include "master/frm廠商明細.h"
#include "common/SheetGrid.h"
#include "master/Vendors.h"
#include <QPushButton>

frm廠商明細::frm廠商明細(QWidget* owner) : DetailSheetWindow(QStringLiteral("frm廠商明細"), QStringLiteral("廠商明細"), owner)
{
    // The telephone headings are written with full-width digits; columns 6 and 7 are never shown.
    setColumns({QStringLiteral("聯絡人"), QStringLiteral("電話１"), QStringLiteral("電話２"), QStringLiteral("行動電話"),
                QStringLiteral("說明"), QStringLiteral("單號"), QStringLiteral("序")},
               {14.4, 18, 18, 18.5, 19, 0, 0});
    setTopTwips(2750);
    InstallRefusingLimits(sheet(), {{QStringLiteral("聯絡人"), 20}, {QStringLiteral("電話１"), 18}, {QStringLiteral("電話２"), 18},
                                    {QStringLiteral("行動電話"), 18}, {QStringLiteral("說明"), 30}});
    connect(sheet(), &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2 && FmlPrevRowHasData(*sheet())) key = 0;
    });
    // 輔助(F9) has nothing to do here: a click does not even take the cursor back into the sheet.
    disconnect(lookupButton(), &QPushButton::clicked, this, nullptr);
}

void frm廠商明細::LoadLines() { loadWith(ReadVendorContacts); }

bool frm廠商明細::SaveLines() { return saveWith(SaveVendorContacts); }
