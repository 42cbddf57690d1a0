#include "import/Forms.h"
#include "import/DbfImportWindow.h"
#include "import/frm資料匯入.h"
#include "import/frm資料轉檔.h"
#include "import/frm通關密碼1.h"
#include "common/FormRegistry.h"
#include "common/NamedForms.h"

void registerImportForms()
{
    registerForm(QStringLiteral("frm資料匯入"), [] { return new frm資料匯入; });
    registerForm(QStringLiteral("frm資料轉檔"), [] { return new frm資料轉檔; });
    registerForm(QStringLiteral("frm通關密碼1"), [] { return new frm通關密碼1; });
    // The conversion replaces the whole database: from wherever it is opened, the database
    // password is typed first.
    guardForm(QStringLiteral("frm資料轉檔"), [](QWidget* caller) { return ShowNamedFormModal(QStringLiteral("frm通關密碼1"), caller); });
    for (LegacyFile kind : LegacyFiles())
        registerForm(LegacyFileOf(kind).form, [kind] { return new DbfImportWindow(kind); });
}
