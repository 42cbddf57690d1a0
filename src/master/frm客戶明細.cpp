/*
 * Sets up the contact sheet's columns, limits and key handling, and leaves reading and writing to
 * the customer functions handed to loadWith and saveWith.
 */
#include "master/frm客戶明細.h"
#include "common/SheetGrid.h"
#include "master/Customers.h"

frm客戶明細::frm客戶明細(QWidget* owner) : DetailSheetWindow(QStringLiteral("frm客戶明細"), QStringLiteral("明細"), owner)
{
    setColumns({QStringLiteral("聯絡人"), QStringLiteral("地址"), QStringLiteral("電話"), QStringLiteral("傳真"),
                QStringLiteral("行動電話"), QStringLiteral("備註")},
               {15, 34, 16, 16, 16, 21});
    setTopTwips(2750);
    // Limits are given by column caption, so a caption changed in setColumns must be changed here
    // too.
    InstallRefusingLimits(sheet(), {{QStringLiteral("聯絡人"), 20}, {QStringLiteral("地址"), 80}, {QStringLiteral("電話"), 20},
                                    {QStringLiteral("傳真"), 20}, {QStringLiteral("行動電話"), 20}, {QStringLiteral("備註"), 80}});
    // F2 edits only below a gap, where the sheet refuses it.
    connect(sheet(), &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        // Setting the key to 0 withdraws it from the sheet.
        if (key == Qt::Key_F2 && FmlPrevRowHasData(*sheet())) key = 0;
    });
}

void frm客戶明細::LoadLines() { loadWith(ReadCustomerContacts); }

bool frm客戶明細::SaveLines() { return saveWith(SaveCustomerContacts); }
