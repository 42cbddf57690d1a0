#pragma once
// Shared set-up of the reference-data tests: seeded rows and windows opened as a user opens them.
#include "DbFixture.h"
#include "Ui.h"
#include "common/RecordForm.h"
#include "common/core/globals.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace mt {


inline void addPhrase(db::Connection& c, const QString& code, const QString& category, const QString& content = {},
                      const QString& remark = {})
{
    c.exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, ?, ?, ?)"), {code, category, content, remark});
}

inline void addBank(db::Connection& c, const QString& code, const QString& name, const QString& address = {},
                    const QString& account = {})
{
    c.exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 戶名, 帳號, 聯絡電話, 傳真號碼, 通訊地址, 會計科目代號) "
             "VALUES (?, ?, '', '', '', '', ?, ?)"),
           {code, name, address, account});
}

inline void addStaff(db::Connection& c, const QString& code, const QString& name, const QString& admin = S("N"))
{
    c.exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 管理者, 責任額) VALUES (?, ?, ?, 0)"), {code, name, admin});
}

// A window shown and activated, as the main window opens it.
template <class Form>
class FormTest : public test::DbTest {
protected:
    Form* open()
    {
        form = new Form;
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ui::settle();
        return static_cast<Form*>(form.data());
    }
    void TearDown() override
    {
        delete form.data();
        ui::settle();
        test::DbTest::TearDown();
    }

    QLineEdit* edit(const char* name) { return ui::find<QLineEdit>(form, S(name)); }
    QComboBox* combo(const char* name) { return ui::find<QComboBox>(form, S(name)); }
    QToolButton* tool(const char* key) { return ui::find<QToolButton>(form, S(key)); }
    RecordForm* rf() { return static_cast<RecordForm*>(form.data()); }
    // A key at window level, sent to whatever has the focus (or the window).
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* w = QApplication::focusWidget();
        ui::key(w && form->isAncestorOf(w) ? w : form.data(), k, mods);
    }
    int count(const char* table)
    {
        return c().scalar(S("SELECT COUNT(*) FROM %1").arg(S(table))).toInt();
    }

    QPointer<QWidget> form;
};

} // namespace mt
