/*
 * Provides the freight dialog together with the list and driver helpers that other windows can
 * share. The dialog fills its two lists, then takes over the host's texts; a choice in either list
 * looks the rate up again, and only 確定 writes the three values back. Database errors are caught
 * and reported here, so the dialog stays usable with empty lists or an amount of 0.
 */
#include "stock/frm運送金額.h"
#include "common/EditableCombo.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/Text.h"
#include "master/Phrases.h"
#include "master/Staff.h"
#include "common/LookupWindow.h"
#include "stock/DispatchTrips.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FreightLists MakeFreightLists(QWidget* parent)
{
    FreightLists lists{new QComboBox(parent), new QComboBox(parent)};
    lists.vehicle->setObjectName(QStringLiteral("cbo車別"));
    lists.area->setObjectName(QStringLiteral("cbo地區"));
    for (QComboBox* cb : {lists.vehicle, lists.area}) {
        MakeComboEditable(cb);
        // Text typed by the user stays in the edit line and is not added to the list.
        cb->setInsertPolicy(QComboBox::NoInsert);
    }
    return lists;
}

void FillFreightLists(db::Connection& c, const FreightLists& lists)
{
    // Clearing also drops the text being edited, and filling an empty list makes its first phrase
    // current. A caller that wants to keep a text must set it after this call.
    lists.vehicle->clear();
    lists.vehicle->addItems(PhraseTexts(c, QStringLiteral("10-車別")));
    lists.area->clear();
    lists.area->addItems(PhraseTexts(c, QStringLiteral("11-地區")));
}

void FillPhraseConditionList(QComboBox* list, const QString& category, QWidget* window)
{
    // Saved before the list is touched, because clear() empties the edit line as well.
    const QString text = list->currentText();
    QStringList phrases;
    try {
        BusyPointer busy;
        phrases = PhraseTexts(db::conn(), category);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有片語資料錯誤"), e, window);
    }
    list->clear();
    list->addItems(phrases);
    // The first phrase added has become the current one. Deselecting it empties the edit line, so
    // the saved text can only go back in after this step.
    list->setCurrentIndex(-1);
    list->setEditText(text);
}

std::optional<std::pair<QString, QString>> TakeDriver(const QString& text, QWidget* window)
{
    // An empty text skips the exact search and goes straight to the lookup. A failed query is
    // reported and then falls through to the lookup too, as does a text that matches nobody.
    if (!text.isEmpty()) try {
            BusyPointer busy;
            if (auto found = FindSalesman(db::conn(), text, QStringLiteral("運送"))) return found;
        } catch (const std::exception& e) {
            msg::reportError(QStringLiteral("依人員代號取得人員資料錯誤"), e, window);
        }
    const auto r = RunLookup(QStringLiteral("frm人員輔助視窗"), LookupRequest{.key = text, .dept = QStringLiteral("運送")}, window);
    if (!r) return std::nullopt;
    return std::make_pair(r->code(), r->name());
}

frm運送金額::frm運送金額(const OpenRequest& request, QWidget* parent) : QDialog(parent), m_host(request.host)
{
    setObjectName(QStringLiteral("frm運送金額"));
    setWindowTitle(QStringLiteral("金額"));
    auto* grid = new QGridLayout(this);
    const FreightLists lists = MakeFreightLists(this);
    cbo車別 = lists.vehicle;
    cbo地區 = lists.area;
    txt金額 = new QLineEdit(this);
    txt金額->setObjectName(QStringLiteral("txt金額"));
    // Ten as designed, a longer amount of the document shown and handed back whole.
    InstallCharacterLimit(*txt金額, 10);
    // The amount is not typed: it comes from the host or from the rate of the chosen pair.
    txt金額->setReadOnly(true);
    txt金額->setAlignment(Qt::AlignRight);
    InstallKeyFilter(txt金額, 3);
    InstallSelectAllOnFocus(txt金額);
    grid->addWidget(new QLabel(QStringLiteral("車　別:"), this), 0, 0);
    grid->addWidget(cbo車別, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("地　區:"), this), 1, 0);
    grid->addWidget(cbo地區, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("金　額:"), this), 2, 0);
    grid->addWidget(txt金額, 2, 1, 1, 2);
    const auto [ok, cancel] = MakeConfirmButtons(this);
    grid->addWidget(ok, 3, 1);
    grid->addWidget(cancel, 3, 2);

    // The lists must be filled before the host's texts are set, since filling replaces whatever
    // the combos show.
    FillFreightLists();
    if (m_host) {
        cbo車別->setCurrentText(m_host->fieldText(QStringLiteral("cbo車別")));
        cbo地區->setCurrentText(m_host->fieldText(QStringLiteral("cbo地區")));
        txt金額->setText(m_host->fieldText(QStringLiteral("txt金額")));
    }
    // activated fires on the user's choice, not on the setCurrentText calls above, so the host's
    // amount survives opening the dialog until a list is used.
    for (QComboBox* cb : {cbo車別, cbo地區})
        connect(cb, &QComboBox::activated, this, [this] {
            txt金額->setText(NumberToText(LookUpFreightPrice(cbo車別->currentText(), cbo地區->currentText())));
        });
    // The amount goes through a number and back before it is handed over, while the two combo
    // texts are only trimmed.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (m_host) {
            m_host->setFieldText(QStringLiteral("cbo車別"), cbo車別->currentText().trimmed());
            m_host->setFieldText(QStringLiteral("cbo地區"), cbo地區->currentText().trimmed());
            m_host->setFieldText(QStringLiteral("txt金額"), NumberToText(db::jetVal(txt金額->text())));
        }
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    new DialogKeys(this, DialogKeys::escapeIgnored());
    resize(360, 150);
    CenterForm(this);
}

void frm運送金額::FillFreightLists()
{
    // The leading :: in the call below is needed, because the member of the same name hides the
    // free function.
    try {
        BusyPointer busy;
        ::FillFreightLists(db::conn(), {cbo車別, cbo地區});
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有片語資料錯誤"), e, this);
    }
}

double frm運送金額::LookUpFreightPrice(const QString& vehicle, const QString& area)
{
    try {
        BusyPointer busy;
        // A pair without a rate gives 0, and the caller then shows that 0 in place of the earlier
        // amount. Trimming lets typed text with stray blanks still match.
        return LookUpFreightRate(db::conn(), vehicle.trimmed(), area.trimmed()).value_or(0);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得運費價格資料錯誤"), e, this);
        return 0;
    }
}
