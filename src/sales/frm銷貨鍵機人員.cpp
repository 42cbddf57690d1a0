/*
 * Asks for the clerk who keys in a document, by code or name, and hands code and name back.
 * openOn() fills the fields from the host form, findClerk() resolves typed text on Enter, and
 * pickClerk() opens the staff list from the button. 確定 stores the pair in m_answer and, when a
 * host was given, also writes it into the host's fields of the same names.
 */
#include "sales/frm銷貨鍵機人員.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "sales/SalesDialogs.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm銷貨鍵機人員::frm銷貨鍵機人員(QWidget* parent)
    : SalesDialog(QStringLiteral("frm銷貨鍵機人員"), QStringLiteral("鍵機人員"), parent)
{
    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    txt鍵機人員代號 = makeEdit(QStringLiteral("txt鍵機人員代號"), 5);
    InstallUpperCase(txt鍵機人員代號);
    InstallSelectAllOnFocus(txt鍵機人員代號);
    lbl鍵機人員 = makeLabel(QStringLiteral("lbl鍵機人員"), {});
    lbl鍵機人員->setMinimumWidth(90);
    QPushButton* lookup = makeButton(QStringLiteral("scmd鍵機人員代號"), QStringLiteral("..."));
    row->addWidget(makeLabel(QStringLiteral("Label1"), QStringLiteral("鍵機人員:")));
    row->addWidget(txt鍵機人員代號);
    row->addWidget(lookup);
    row->addWidget(lbl鍵機人員, 1);
    root->addLayout(row);
    QPushButton* ok = makeButton(QStringLiteral("scmd確定"), QStringLiteral("確 定"));
    QPushButton* cancel = makeButton(QStringLiteral("scmd取消"), QStringLiteral("取 消"));
    addButtonRow(root, {ok, cancel});
    // textEdited comes only from typing, not from setText(), so the old name disappears as soon as
    // the code is changed by hand but stays when a lookup fills both.
    connect(txt鍵機人員代號, &QLineEdit::textEdited, lbl鍵機人員, &QLabel::clear);
    connect(lookup, &QPushButton::clicked, this, [this] { pickClerk(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        m_answer = std::pair{txt鍵機人員代號->text().trimmed(), lbl鍵機人員->text().trimmed()};
        if (FormHost* host = openRequest().host) {
            host->setFieldText(QStringLiteral("txt鍵機人員代號"), m_answer->first);
            host->setFieldText(QStringLiteral("lbl鍵機人員"), m_answer->second);
        }
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Esc closes nothing: 取 消 and the close box leave the window.
    DialogKeys::Options keys = DialogKeys::escapeIgnored();
    keys.handler = [this](QWidget* target, QKeyEvent* e) {
        // Returning false leaves all other keys, and Enter in other controls, to the normal
        // handling.
        if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || target != txt鍵機人員代號) return false;
        // The clerk is looked up, then Enter moves on as in every field.
        findClerk();
        FocusNextControl(this);
        return true;
    };
    new DialogKeys(this, keys);
    adjustSize();
    CenterForm(this);
}

void frm銷貨鍵機人員::openOn(const OpenRequest& request)
{
    OpensOnRecord::openOn(request);
    // Without a host both fields keep their content, which is empty in a new dialog.
    if (!request.host) return;
    txt鍵機人員代號->setText(request.host->fieldText(QStringLiteral("txt鍵機人員代號")));
    lbl鍵機人員->setText(request.host->fieldText(QStringLiteral("lbl鍵機人員")));
}

// Tries the text as code or name first and opens the staff list, searching for the same text, when
// there is no match. A failed query leaves found empty too, so the list also opens after the error
// message.
void frm銷貨鍵機人員::findClerk()
{
    const QString text = txt鍵機人員代號->text().trimmed();
    std::optional<std::pair<QString, QString>> found;
    try {
        BusyPointer busy;
        found = FindStaffByCodeOrName(db::conn(), text);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依人員代號取得人員資料錯誤"), e, this);
    }
    if (!found) {
        // A lookup closed without a choice empties both.
        const auto r = RunLookup(QStringLiteral("frm人員輔助視窗"), text, this);
        found = std::pair{r ? r->code() : QString(), r ? r->name() : QString()};
    }
    txt鍵機人員代號->setText(found->first);
    lbl鍵機人員->setText(found->second);
}

// Starts from an empty search whatever is typed. Unlike findClerk(), closing the list here keeps
// the present code and name.
void frm銷貨鍵機人員::pickClerk()
{
    const auto r = RunLookup(QStringLiteral("frm人員輔助視窗"), QString(), this);
    if (!r) return;
    txt鍵機人員代號->setText(r->code());
    lbl鍵機人員->setText(r->name());
    txt鍵機人員代號->setFocus();
}
