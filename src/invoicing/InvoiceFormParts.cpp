/*
 * Builds the party field and the register print page out of plain Qt controls and keeps their
 * states consistent. In the party field, typed text goes to the database first and to the lookup
 * window if that yields nothing; both routes end in set, which fills code, name and rate together.
 * The print page creates its boxes from a table of rows, and chooseRange and kindFilter later work
 * on the controls that build stored. Both build functions must therefore have run before the other
 * methods are called.
 */
#include "invoicing/InvoiceFormParts.h"
#include "common/PageFields.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "invoicing/InvoiceSources.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void PartyField::build(QWidget* parent, QGridLayout* grid, int row, int column)
{
    code = new QLineEdit(parent);
    code->setObjectName(QStringLiteral("txt") + side.codeColumn());
    code->setMaxLength(10);
    code->setMaximumWidth(130);
    InstallUpperCase(code);
    // No click handler is connected here. The owning window has to connect the button, normally to
    // chooseByLookup, because only it knows where the focus goes next.
    button = MakeLookupButton(parent, QStringLiteral("scmd") + side.codeColumn());
    button->setFixedWidth(28);
    button->setFocusPolicy(Qt::TabFocus);   // Tab and Enter walk through it; a click leaves the cursor
    name = new QLabel(parent);
    name->setObjectName(QStringLiteral("lbl") + side.nameColumn());
    name->setMinimumWidth(140);
    auto* row3 = new QHBoxLayout;
    row3->addWidget(code);
    row3->addWidget(button);
    row3->addWidget(name, 1);
    grid->addWidget(new QLabel(side.word() + QStringLiteral("名稱:"), parent), row, column);
    grid->addLayout(row3, row, column + 1);
    // Runs on every change of the text, by typing or by code. The label pointer is captured by
    // value, so the connection does not depend on the PartyField object.
    QObject::connect(code, &QLineEdit::textChanged, name, [n = name] { n->clear(); });
}

// The code must be set before the name: a changed code fires textChanged, which clears the label,
// so the reverse order would leave the name empty. The rate is not cleared when the user edits the
// code; it belongs to the last party set and is meaningful only while the name shows.
void PartyField::set(const QString& c, const QString& n, const QString& taxRate)
{
    code->setText(c.trimmed());
    name->setText(n.trimmed());
    rate = db::jetVal(taxRate);
}

// Positions 0, 1 and 5 of the fetched row are code, short name and tax rate, and column 5 of the
// lookup choice is the rate as well. A change to either column list has to keep these positions.
void PartyField::resolveTyped(QWidget* window)
{
    const QString typed = code->text().trimmed();
    std::vector<QString> row;
    try {
        // Lives only inside the try block, so the busy pointer is gone before an error message or
        // the lookup window appears.
        BusyPointer busy;
        row = FetchPartyRow(db::conn(), side.customer, typed);
    } catch (const std::exception& e) {
        // The vendor fetch's title ends in "!", the customer fetch's does not.
        msg::reportError(!fetchErrorTitle.isEmpty()
                             ? fetchErrorTitle
                             : QStringLiteral("依%1取得%2資料錯誤%3").arg(side.codeColumn(), side.word(), side.customer ? QString() : QStringLiteral("!")),
                         e, window);
    }
    // Reached with an empty row both when no party matched and when the fetch failed. After a
    // reported error the user still gets the lookup, opened with the typed text.
    if (row.empty()) {
        const std::optional<LookupChoice> chosen = RunLookup(side.lookupForm(), typed, window);
        if (!chosen && keepTypedOnCancel) return;
        // A cancelled lookup becomes an empty choice, so the set below clears code and name
        // instead of leaving an unresolved code in the box.
        const LookupChoice c = chosen.value_or(LookupChoice{});
        set(c.code(), c.name(), c.text(5));
    } else {
        set(row[0], row[1], row[5]);
    }
}

// Unlike resolveTyped, a cancelled lookup changes nothing here, whatever keepTypedOnCancel says,
// and the focus is not moved on.
void PartyField::chooseByLookup(QWidget* window, QWidget* focusAfter)
{
    const auto chosen = RunLookup(side.lookupForm(), QString(), window);
    if (!chosen) return;
    set(chosen->code(), chosen->name(), chosen->text(5));
    if (focusAfter) focusAfter->setFocus(Qt::OtherFocusReason);
}

void RegisterPrintPage::build(QWidget* page, const PartySide& side, const std::vector<std::pair<QString, std::vector<Box>>>& rows,
                              bool singleChosen)
{
    auto* outer = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    int r = 0;
    for (const auto& [caption, list] : rows) {
        grid->addWidget(new QLabel(caption, page), r, 0);
        // Column 0 holds the caption. A row of two boxes uses columns 1 and 3 with the "～" in 2; a
        // single party box sits in column 1 with its button in 2.
        int c = 1;
        for (size_t i = 0; i < list.size(); ++i) {
            const Box& b = list[i];
            auto* e = new QLineEdit(page);
            e->setObjectName(QStringLiteral("txt列印範圍(%1)").arg(b.index));
            e->setMaxLength(b.maxLength);
            e->setMaximumWidth(b.maxLength > 20 ? 360 : 180);
            // Product codes (19 characters) show whole.
            if (b.maxLength >= 15 && b.maxLength <= 20)
                e->setMinimumWidth(std::min(180, e->fontMetrics().horizontalAdvance(QString(b.maxLength, QLatin1Char('0'))) * 5 / 4 + 16));
            InstallSelectAllOnFocus(e);
            if (b.keyMode == 1) InstallDateField(e, 7);
            else if (b.keyMode == -1) InstallUpperCase(e);
            while (boxes.size() <= b.index) boxes.append(nullptr);
            // The list has just been padded with nullptr up to this index, so rows may name their
            // boxes in any order. Indexes 0, 1 and 5 give a list of six in which 2 to 4 stay null,
            // which is why box() can return nullptr.
            boxes[b.index] = e;
            if (i > 0) grid->addWidget(new QLabel(QStringLiteral("～"), page), r, c++, Qt::AlignCenter);
            grid->addWidget(e, r, c++);
            // partyBox has to be set before build is called. If no box carries that index,
            // partyButton stays nullptr.
            if (b.index == partyBox) {
                partyButton = new QPushButton(side.word() + QStringLiteral(":"), page);
                partyButton->setObjectName(QStringLiteral("scmd") + side.word());
                partyButton->setAutoDefault(false);
                grid->addWidget(partyButton, r, c++);
            }
        }
        ++r;
    }
    grid->setColumnStretch(6, 1);
    outer->addLayout(grid);

    auto* kindBox = new QGroupBox(QStringLiteral("單　　別:"), page);
    auto* kl = new QHBoxLayout(kindBox);
    // The order is fixed: kindFilter reads option 0 as sale, 1 as allowance and treats anything
    // else as no restriction.
    const QString kindCaptions[3] = {side.saleKind(), side.allowanceKind(), QStringLiteral("全部")};
    for (int i = 0; i < 3; ++i) {
        kinds[i] = new QRadioButton(kindCaptions[i], kindBox);
        kinds[i]->setObjectName(QStringLiteral("sopt單別(%1)").arg(i));
        kl->addWidget(kinds[i]);
    }
    kl->addStretch();
    kinds[2]->setChecked(true);
    outer->addWidget(kindBox);

    auto* rangeBox = new QGroupBox(QStringLiteral("條件設定"), page);
    auto* rl = new QGridLayout(rangeBox);
    const QString rangeCaptions[3] = {QStringLiteral("列印單筆"), QStringLiteral("列印全部"), QStringLiteral("列印範圍")};
    for (int i = 0; i < 3; ++i) {
        ranges[i] = new QRadioButton(rangeCaptions[i], rangeBox);
        ranges[i]->setObjectName(QStringLiteral("sopt條件設定(%1)").arg(i));
        rl->addWidget(ranges[i], i, 0);
        // The signal is clicked, not toggled, so checking an option from code does not run
        // chooseRange. The lambda keeps this, so the RegisterPrintPage must stay at its address
        // for as long as the page exists.
        QObject::connect(ranges[i], &QRadioButton::clicked, page, [this, i] { chooseRange(i); });
    }
    single = new QLabel(rangeBox);
    single->setObjectName(QStringLiteral("lbl列印單筆"));
    // Without this the label would not paint the background colour that chooseRange puts in its
    // palette.
    single->setAutoFillBackground(true);
    rl->addWidget(single, 0, 1);
    rl->setColumnStretch(2, 1);
    outer->addWidget(rangeBox);

    auto* buttons = new QHBoxLayout;
    preview = new QPushButton(QStringLiteral("預覽列印"), page);
    preview->setObjectName(QStringLiteral("ssc預覽列印"));
    print = new QPushButton(QStringLiteral("列印"), page);
    print->setObjectName(QStringLiteral("ssc列印"));
    back = new QPushButton(QStringLiteral("回前畫面"), page);
    back->setObjectName(QStringLiteral("ssc回前畫面_列印"));
    for (QPushButton* b : {preview, print, back}) {
        // In a dialog, Enter in a range box would otherwise press one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    outer->addLayout(buttons);
    outer->addStretch();
    ranges[0]->setChecked(singleChosen);
    // Needed because setChecked does not emit clicked; it gives the options and the label their
    // first colours.
    chooseRange(0);
}

QString RegisterPrintPage::kindFilter(const PartySide& side) const
{
    if (kinds[0]->isChecked()) return side.saleKind();
    if (kinds[1]->isChecked()) return side.allowanceKind();
    return {};
}

// Adjusts colours and focus only and does not check the radio button. Option 0 shows the
// single-record label in red, the others in grey; option 2 moves the cursor to box 0 if that box
// was built.
void RegisterPrintPage::chooseRange(int option)
{
    ColourChosenOption(ranges, option);
    QPalette p = single->palette();
    p.setColor(QPalette::Window, ButtonFaceColor());
    p.setColor(QPalette::WindowText, option == 0 ? QColor(Qt::red) : QColor(0x80, 0x80, 0x80));
    single->setPalette(p);
    if (option == 2 && box(0)) box(0)->setFocus(Qt::OtherFocusReason);
}
