/*
 * Shows the stock item fields of one purchase line for editing and hands them back in the same
 * value map. setLine() keeps the whole map and fills the boxes, the lookup can replace the item's
 * fields with those of a chosen product, and confirm() writes the boxes into the map and accepts.
 * The only database access is reading the brand list. A line that already carries a purchase
 * number is shown with its item locked.
 */
#include "purchasing/frm進貨紙品入庫存.h"
#include "common/EditableCombo.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Turns a line's value into a number before formatting it, with the same parse that confirm() and
// the lookup apply to their texts.
QString numberText(const QVariant& v) { return NumberToText(db::jetVal(VariantText(v))); }

} // namespace

frm進貨紙品入庫存::frm進貨紙品入庫存(QWidget* parent) : LineDialog(parent)
{
    setObjectName(Utf8("frm進貨紙品入庫存"));
    setWindowTitle(Utf8("紙品入庫存"));
    // Makes one plain input box; number adds right alignment and the key filter for numeric input.
    const auto box = [this](const char* name, int length, bool number) {
        auto* e = new QLineEdit(this);
        e->setObjectName(Utf8(name));
        InstallCharacterLimit(*e, length);   // the line's longer value is shown and handed back whole
        if (number) {
            e->setAlignment(Qt::AlignRight);
            InstallKeyFilter(e, 3);
        }
        InstallSelectAllOnFocus(e);
        return e;
    };
    // Made in Tab order.
    m_code = box("txt紙品代號", 19, false);
    InstallUpperCase(m_code);
    m_lookup = new QPushButton(Utf8("..."), this);
    m_lookup->setObjectName(Utf8("scmd紙品代號"));
    m_lookup->setAutoDefault(false);
    m_lookup->setMaximumWidth(40);
    m_name = box("txt紙品名稱", 16, false);
    m_brand = new QComboBox(this);
    m_brand->setObjectName(Utf8("cbo廠牌"));
    m_basis = box("txt基重", 8, true);
    m_length = box("txt長", 10, true);
    m_width = box("txt寬", 10, true);
    m_ream = box("txt令重", 8, true);
    m_remark = new QLineEdit(this);
    m_remark->setObjectName(Utf8("txt說明"));
    InstallCharacterLimit(*m_remark, 50);
    InstallKeepTextOnKeyFocus(m_remark);   // the one box that does not select its text
    m_unit = new QComboBox(this);
    m_unit->setObjectName(Utf8("cbo單位"));
    for (QComboBox* cb : {m_brand, m_unit}) {
        MakeComboEditable(cb);
        // A brand or unit that is not in the list can be typed, and stays in the box without being
        // added to the choices.
        cb->setInsertPolicy(QComboBox::NoInsert);
    }
    auto* ok = new QPushButton(Utf8("確 定"), this);
    ok->setObjectName(Utf8("scmd確定"));
    auto* cancel = new QPushButton(Utf8("離 開"), this);
    cancel->setObjectName(Utf8("scmd取消"));
    for (QPushButton* b : {ok, cancel}) b->setAutoDefault(false);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(Utf8("Frame1"));
    auto* g = new QGridLayout(frame);
    const auto label = [this](const char* text) { return new QLabel(Utf8(text), this); };
    g->addWidget(label("紙品代號:"), 0, 0);
    auto* code = new QHBoxLayout;
    code->addWidget(m_code, 1);
    code->addWidget(m_lookup);
    g->addLayout(code, 0, 1);
    g->addWidget(label("紙品名稱:"), 0, 2);
    g->addWidget(m_name, 0, 3);
    g->addWidget(label("廠　　牌:"), 1, 0);
    g->addWidget(m_brand, 1, 1);
    g->addWidget(label("基重 ( G ):"), 1, 2);
    g->addWidget(m_basis, 1, 3);
    g->addWidget(label("長度寬度:"), 2, 0);
    auto* size = new QHBoxLayout;
    size->addWidget(m_length);
    size->addWidget(label("＊"));
    size->addWidget(m_width);
    g->addLayout(size, 2, 1);
    g->addWidget(label("令重(LB) :"), 2, 2);
    g->addWidget(m_ream, 2, 3);
    g->addWidget(label("說　　明:"), 3, 0);
    g->addWidget(m_remark, 3, 1, 1, 3);
    g->addWidget(label("單　　位:"), 4, 0);
    g->addWidget(m_unit, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addLayout(buttons);
    // Esc closes nothing: the cancel button and the close box leave the window.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    QObject::connect(m_lookup, &QPushButton::clicked, this, [this] { lookup(); });
    QObject::connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    // Leaves m_values as setLine() received it, whatever was typed in the boxes.
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    try {
        BusyPointer busy;
        // If this read fails, the list lacks its brands but the dialog still opens, and a brand
        // can be typed.
        for (const db::Row& r : db::conn().query(Utf8("SELECT 名稱 FROM 紙品廠牌資料 ORDER BY 代號"))) m_brand->addItem(r.text(0).trimmed());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得所有片語資料錯誤"), e, this);
    }
    // Qt selects the first item added to an empty combo box; without this reset the first brand
    // would look chosen before a line is set.
    m_brand->setCurrentIndex(-1);
    CenterForm(this);
}

// Keeps the complete map, not just the fields shown. confirm() replaces only the keys that have a
// box here, so everything else in the line, such as its purchase number, goes back unchanged.
void frm進貨紙品入庫存::setLine(const QVariantMap& v)
{
    m_values = v;
    m_code->setText(VariantText(v.value(Utf8("紙品代號1"))).trimmed());
    m_name->setText(VariantText(v.value(Utf8("紙品名稱1"))).trimmed());
    m_brand->setEditText(VariantText(v.value(Utf8("廠牌1"))).trimmed());
    m_basis->setText(numberText(v.value(Utf8("基重1"))));
    m_length->setText(numberText(v.value(Utf8("長1"))));
    m_width->setText(numberText(v.value(Utf8("寬1"))));
    m_ream->setText(numberText(v.value(Utf8("令重1"))));
    m_unit->setEditText(VariantText(v.value(Utf8("單位1"))).trimmed());
    m_remark->setText(VariantText(v.value(Utf8("說明1"))).trimmed());
    // A stored line keeps its stock item.
    const bool stored = !VariantText(v.value(Utf8("進貨單號"))).trimmed().isEmpty();
    // The remark box is left out of this list on purpose of the rule above: it stays editable on a
    // stored line.
    for (QWidget* w : std::initializer_list<QWidget*>{m_code, m_name, m_brand, m_basis, m_length, m_width, m_ream, m_unit}) {
        SetLocked(w, stored);
        if (stored) SetDisabledLook(*w);
        // Locked text boxes stay enabled, so their content can still be focused and selected,
        // while combo boxes are disabled. On a stored line m_code is enabled but locked and
        // m_brand is disabled; on a new line all are enabled.
        w->setEnabled(!stored || qobject_cast<QLineEdit*>(w));
    }
    m_lookup->setEnabled(!stored);
}

// Opens the product lookup with the typed code. Leaving it without a choice keeps every box; a
// choice overwrites all item fields but not the remark. The numbers passed to text() are positions
// in the lookup's result row and must match its column order.
void frm進貨紙品入庫存::lookup()
{
    const auto r = RunLookup(Utf8("frm紙品輔助視窗1"), LookupRequest{m_code->text().trimmed()}, this);
    if (!r || r->code().isEmpty()) return;
    m_code->setText(r->code());
    m_name->setText(r->text(2));
    m_brand->setEditText(r->text(5));
    m_basis->setText(NumberToText(db::jetVal(r->text(8))));
    m_length->setText(NumberToText(db::jetVal(r->text(3))));
    m_width->setText(NumberToText(db::jetVal(r->text(4))));
    m_ream->setText(NumberToText(db::jetVal(r->text(9))));
    // A product kept in 磅 is entered in 令; other units are taken over as they are, so 張 stays 張.
    m_unit->setEditText(r->text(7) == Utf8("磅") ? Utf8("令") : r->text(7));
    m_name->setFocus(Qt::OtherFocusReason);
}

// Writes the boxes into m_values without storing anything in the database.
void frm進貨紙品入庫存::confirm()
{
    m_values[Utf8("紙品代號1")] = m_code->text().trimmed();
    m_values[Utf8("紙品名稱1")] = m_name->text().trimmed();
    m_values[Utf8("廠牌1")] = m_brand->currentText().trimmed();
    // Measures go back as numbers and the other fields as trimmed text, so 80 typed as the basis
    // weight returns as the number 80.
    m_values[Utf8("基重1")] = db::jetVal(m_basis->text());
    m_values[Utf8("長1")] = db::jetVal(m_length->text());
    m_values[Utf8("寬1")] = db::jetVal(m_width->text());
    m_values[Utf8("令重1")] = db::jetVal(m_ream->text());
    m_values[Utf8("單位1")] = m_unit->currentText().trimmed();
    m_values[Utf8("說明1")] = m_remark->text().trimmed();
    // Comes last, so the map is complete by the time the dialog reports acceptance.
    accept();
}
