/*
 * One dialog serves the bulk price windows of every BulkKind, for the product master or, when
 * party settings are passed in, for the party price lists. The constructor builds the widgets the
 * Fields ask for, and the first show loads the choices and the last stamp. A listing then runs
 * from checkSelection through the query to fillListing, leaves m_count rows in the grid and
 * enables the save. The save reads those rows back from the grid and writes them with one stamp.
 * Selection changes that make a listing stale go through ResetAdjustmentResult, which also shuts
 * off the save.
 */
#include "pricing/ProductBulkAdjustForm.h"
#include "common/EditableCombo.h"
#include "admin/SystemSettings.h"
#include "common/DatePanel.h"
#include "common/DialogKeys.h"
#include "common/NamedForms.h"
#include "common/LookupWindow.h"
#include "common/NamedFields.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/SpacedCaption.h"
#include "common/TextProcs.h"
#include "common/LoadPointer.h"
#include "common/WaitCursor.h"
#include "common/WideScreen.h"
#include "common/core/globals.h"
#include "master/Phrases.h"
#include "pricing/PriceLists.h"
#include "pricing/PricingUi.h"
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>

using namespace pricing;

namespace {

// One caption and field of the selection panel. buildWindow matches the key against the fields the
// window really has; a key without a match is passed over and leaves no gap in its row.
struct PanelField {
    QString key;       // side, party, brand, price, category, weight, size, discount, name, dates
    QString caption;
    bool marked = false;   // required by a listing: a red "*" before the caption
};

// The selection panel of each window, row by row. The captions differ between the windows and
// their layouts as each was drawn: the party windows' wide layouts and the product windows' wide
// layouts spell most captions out to four characters.
std::vector<std::vector<PanelField>> panelRows(BulkKind kind, bool party, bool wide, const QString& priceLabel)
{
    // Heavy paper has branches of its own although it is priced by discount: its party panel has
    // no weight, size or price, and in its product panel these three carry no required mark.
    const bool discountFamily = kind == BulkKind::Ream || kind == BulkKind::Sheet;
    if (party) {
        if (discountFamily)
            return {{{Utf8("side"), Utf8("種　　類:")}, {Utf8("party"), Utf8("客戶名稱:")}, {Utf8("category"), Utf8("紙　　類:"), true}},
                    {{Utf8("weight"), Utf8("基　　重:"), true}, {Utf8("dates"), Utf8("銷貨日期:")}, {Utf8("name"), Utf8("紙　　名:")}},
                    {{Utf8("brand"), Utf8("廠　　牌:")}, {Utf8("size"), Utf8("尺        寸:"), true}, {Utf8("price"), priceLabel, true},
                     {Utf8("discount"), Utf8("折扣:"), true}}};
        if (kind == BulkKind::HeavyPaper)
            return {{{Utf8("side"), wide ? Utf8("種　　類:") : Utf8("種類:")}, {Utf8("party"), Utf8("客戶名稱:")}, {Utf8("category"), Utf8("紙　　類:"), true}},
                    {{Utf8("brand"), wide ? Utf8("廠　　牌:") : Utf8("廠牌:")}, {Utf8("dates"), Utf8("銷貨日期:")}, {Utf8("name"), Utf8("紙　　名:")},
                     {Utf8("discount"), Utf8("折扣:"), true}}};
        if (kind == BulkKind::Pound)
            return {{{Utf8("side"), wide ? Utf8("種　　類:") : Utf8("種類:")}, {Utf8("party"), Utf8("客戶名稱:")}, {Utf8("brand"), Utf8("廠牌:")},
                     {Utf8("category"), Utf8("紙類:"), true}},
                    {{Utf8("size"), wide ? Utf8("尺        寸:") : Utf8("尺寸:")}, {Utf8("dates"), Utf8("銷貨日期:")}, {Utf8("price"), priceLabel, true},
                     {Utf8("name"), Utf8("紙名:")}}};
        return {{{Utf8("side"), wide ? Utf8("種　　類:") : Utf8("種類:")}, {Utf8("party"), Utf8("客戶名稱:")}, {Utf8("brand"), Utf8("廠牌:")},
                 {Utf8("category"), Utf8("紙類:"), true}},
                {{Utf8("size"), wide ? Utf8("尺        寸:") : Utf8("尺寸:")}, {Utf8("dates"), Utf8("銷貨日期:")}, {Utf8("price"), priceLabel, true},
                 {Utf8("name"), Utf8("紙名:")}}};
    }
    std::vector<PanelField> order;
    if (discountFamily) {
        order = {{Utf8("side"), wide ? Utf8("種　　類:") : Utf8("種類:")}, {Utf8("brand"), wide ? Utf8("廠　　牌:") : Utf8("廠牌:")},
                 {Utf8("price"), priceLabel, true}, {Utf8("category"), Utf8("紙類:"), true},
                 {Utf8("weight"), wide ? Utf8("基        重:") : Utf8("基重:"), true}, {Utf8("size"), wide ? Utf8("尺　　寸:") : Utf8("尺寸:"), true},
                 {Utf8("discount"), Utf8("折        扣:"), true}, {Utf8("name"), Utf8("紙名:")}};
    } else if (kind == BulkKind::HeavyPaper) {
        order = {{Utf8("side"), Utf8("種　　類:")}, {Utf8("brand"), Utf8("廠　　牌:")}, {Utf8("price"), priceLabel},
                 {Utf8("category"), Utf8("紙類:"), true}, {Utf8("weight"), Utf8("基        重:")}, {Utf8("size"), Utf8("尺        寸:")},
                 {Utf8("discount"), wide ? Utf8("折        扣:") : Utf8("折　　扣:"), true}, {Utf8("name"), Utf8("紙名:")}};
    } else {
        order = {{Utf8("side"), Utf8("種　　類:")}, {Utf8("brand"), Utf8("廠牌:")}, {Utf8("price"), priceLabel, true},
                 {Utf8("category"), Utf8("紙類:"), true}, {Utf8("size"), Utf8("尺        寸:")}, {Utf8("name"), Utf8("紙名:")}};
    }
    // The window lays them out in rows of its own (see the form).
    return {order};
}

} // namespace

ProductBulkAdjustForm::ProductBulkAdjustForm(BulkKind kind, bool wide, const QString& name, const QString& caption,
                                             const Fields& fields, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_wide(wide)
{
    setObjectName(name);
    setWindowTitle(caption);
    // Has to be set before buildWindow, which tests m_party to choose the panel layout and to
    // create the party and date fields.
    if (fields.party) m_party = *fields.party;
    Fields f = fields;
    // Three labels also mean three bars. showTwoBarProgress needs bars 1 and 2 and returns at once
    // in a window that has just one.
    if (f.party) f.progressLabels = 3;   // rows and lines, then the documents
    buildWindow(f);
}

ProductBulkAdjustForm::~ProductBulkAdjustForm() = default;

// Builds the whole window once. No field text may change before the grid, the two save buttons and
// the count label exist, because the change handlers end in ResetAdjustmentResult, which uses all
// of them.
void ProductBulkAdjustForm::buildWindow(const Fields& f)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_saveTool = new QToolButton(toolbar);
    m_saveTool->setObjectName(QStringLiteral("save"));
    m_saveTool->setText(QStringLiteral("整批調整"));
    m_saveTool->setToolTip(QStringLiteral("整批調整"));
    auto* exitTool = new QToolButton(toolbar);
    exitTool->setObjectName(QStringLiteral("exit"));
    exitTool->setText(QStringLiteral("   離開   "));
    exitTool->setToolTip(QStringLiteral("離開(ESC)"));
    // A click on a tool button therefore takes no focus from a grid cell under edit, and
    // SaveAdjustedListPrices has to end that edit itself.
    for (QToolButton* b : {m_saveTool, exitTool}) b->setFocusPolicy(Qt::NoFocus);
    toolbar->addWidget(m_saveTool);
    toolbar->addWidget(exitTool);
    root->addWidget(toolbar);
    // The stamp of the last adjustment (and the heavy-paper price button) in a strip of the toolbar.
    auto* strip = new QWidget(toolbar);
    strip->setObjectName(QStringLiteral("Picture1"));
    auto* stampRow = new QHBoxLayout(strip);
    stampRow->setContentsMargins(24, 0, 0, 0);
    stampRow->addWidget(MakeLabel(strip, QStringLiteral("Label上次調整日期"), QStringLiteral("上次調整日期:")));
    lbl上次調整日期 = MakeLabel(strip, QStringLiteral("lbl上次調整日期"), QStringLiteral("-"));
    stampRow->addWidget(lbl上次調整日期);
    if (f.heavyButton) {
        QPushButton* settings = MakeButton(strip, QStringLiteral("scmd紙類價格設定"), QStringLiteral("厚紙價格設定"));
        stampRow->addSpacing(24);
        stampRow->addWidget(settings);
        // A heavy-paper price window open already (from the main window) is brought to the front, not
        // opened a second time.
        connect(settings, &QPushButton::clicked, this, [this] {
            if (QWidget* open = OpenNamedForm(QStringLiteral("frm紙類價格設定"))) {
                open->raise();
                open->activateWindow();
                return;
            }
            ShowNamedFormModal(QStringLiteral("frm紙類價格設定"), this);
        });
    }
    stampRow->addStretch(1);
    toolbar->addWidget(strip);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    root->addLayout(body, 1);

    pic基本資料 = new QFrame(this);
    pic基本資料->setObjectName(QStringLiteral("pic基本資料"));
    pic基本資料->setFrameShape(QFrame::StyledPanel);
    auto* sel = new QGridLayout(pic基本資料);
    auto combo = [this](const char* name, bool editable) {
        auto* c = new QComboBox(pic基本資料);
        c->setObjectName(QString::fromUtf8(name));
        if (editable) {
            MakeComboEditable(c);
            c->setInsertPolicy(QComboBox::NoInsert);   // Enter moves on; the list stays as loaded
        }
        c->setMinimumWidth(110);
        return c;
    };
    cbo收付選擇 = combo("cbo收付選擇", false);
    cbo廠牌 = combo("cbo廠牌", true);
    cbo小類 = combo("cbo小類", true);
    // Weight, size, price and discount boxes are made on request, and their pointers are tested
    // wherever they are used later.
    if (f.basisWeight) cbo基重 = combo("cbo基重", true);
    if (f.size) cbo尺寸 = combo("cbo尺寸", true);
    txt紙類代號 = new QLineEdit(pic基本資料);
    txt紙類代號->setObjectName(QStringLiteral("txt紙類代號"));
    txt紙類代號->setMaxLength(3);
    txt紙類代號->setMaximumWidth(60);
    txt紙類代號->setMinimumWidth(48);
    QPushButton* scmd紙類 = MakeButton(pic基本資料, QStringLiteral("scmd紙類"), QStringLiteral("…"));
    scmd紙類->setFocusPolicy(Qt::NoFocus);
    scmd紙類->setMaximumWidth(28);
    lbl紙類 = MakeLabel(pic基本資料, QStringLiteral("lbl紙類"), QString());
    lbl紙類->setMinimumWidth(110);
    auto* category = new QHBoxLayout;
    category->addWidget(txt紙類代號);
    category->addWidget(scmd紙類);
    category->addWidget(lbl紙類, 1);
    if (!f.priceBox.isEmpty()) {
        m_priceBox = new QLineEdit(pic基本資料);
        m_priceBox->setObjectName(f.priceBox);
        m_priceBox->setMaxLength(8);
        m_priceBox->setMaximumWidth(140);
        m_priceBox->setMinimumWidth(72);
        m_priceBox->setAlignment(Qt::AlignRight);
        // The editable price columns of the grid get the same filter number in setColumns, so the
        // box and the cells accept the same keys.
        InstallKeyFilter(m_priceBox, 3);
        InstallSelectAllOnFocus(m_priceBox);
    }
    if (f.discount) {
        txt折扣 = new QLineEdit(pic基本資料);
        txt折扣->setObjectName(QStringLiteral("txt折扣"));
        txt折扣->setMaxLength(6);
        txt折扣->setMaximumWidth(140);
        txt折扣->setMinimumWidth(56);
        txt折扣->setAlignment(Qt::AlignRight);
        InstallKeyFilter(txt折扣, 3);
        InstallSelectAllOnFocus(txt折扣);
    }
    // The wide layouts, and the party windows of pounds and other units, space their button captions.
    const bool reamLike = m_kind == BulkKind::Ream || m_kind == BulkKind::Sheet || m_kind == BulkKind::HeavyPaper;
    // A normal party window of pounds shows "(1) 篩選資料"; a normal product window of pounds shows
    // "(1)篩選資料".
    const QString gap = m_wide || (f.party && !reamLike) ? QStringLiteral(" ") : QString();
    scmd篩選資料 = MakeButton(pic基本資料, QStringLiteral("scmd篩選資料"), QStringLiteral("(1)%1篩選資料").arg(gap));
    scmd整批調整令價 = MakeButton(pic基本資料, QStringLiteral("scmd整批調整令價"), QStringLiteral("(2)%1整批調整").arg(gap));

    // The panel's fields, row by row, with the captions of this window and layout; a red "*" stands
    // before each field a listing requires. Fields the window holds but does not show stay hidden.
    std::map<QString, std::pair<QWidget*, QLayout*>> fields{
        {QStringLiteral("side"), {cbo收付選擇, nullptr}}, {QStringLiteral("brand"), {cbo廠牌, nullptr}},
        {QStringLiteral("category"), {nullptr, category}}, {QStringLiteral("name"), {cbo小類, nullptr}}};
    // Each entry holds either a widget or a layout, the other pointer being null. Placing a field
    // erases its entry, so whatever is left after the layout loop is what this window does not
    // show.
    if (m_priceBox) fields[QStringLiteral("price")] = {m_priceBox, nullptr};
    if (cbo基重) fields[QStringLiteral("weight")] = {cbo基重, nullptr};
    if (cbo尺寸) fields[QStringLiteral("size")] = {cbo尺寸, nullptr};
    if (txt折扣) fields[QStringLiteral("discount")] = {txt折扣, nullptr};
    if (m_party) {
        fields[QStringLiteral("party")] = {nullptr, buildPartyFields()};
        fields[QStringLiteral("dates")] = {nullptr, buildDateFields()};
    }
    std::vector<std::vector<PanelField>> rows = panelRows(m_kind, m_party.has_value(), m_wide, f.priceLabel);
    if (!m_party) {
        // The product windows: the fields they hold, four a row in the wide layout, three in the normal one.
        const size_t perRow = m_wide ? 4 : 3;
        std::vector<PanelField> present;
        for (const PanelField& pf : rows.front())
            if (fields.count(pf.key)) present.push_back(pf);
        rows.clear();
        // Six present fields make rows of 3 and 3, or of 4 and 2 in the wide layout. Filtering
        // comes first so that absent fields do not count towards a row.
        for (size_t i = 0; i < present.size(); ++i) {
            if (i % perRow == 0) rows.emplace_back();
            rows.back().push_back(present[i]);
        }
    }
    int row = 0, lastCol = 0;
    std::vector<QWidget*> focusChain;   // the fields in reading order, then the buttons and the grid
    for (const std::vector<PanelField>& line : rows) {
        int col = 0;
        for (const PanelField& pf : line) {
            const auto found = fields.find(pf.key);
            if (found == fields.end()) continue;
            auto* caption = new QHBoxLayout;
            caption->setSpacing(0);
            if (pf.marked) {
                QLabel* star = MakeLabel(pic基本資料, QString(), QStringLiteral("*"));
                star->setStyleSheet(QStringLiteral("color: red"));
                caption->addWidget(star);
            }
            QLabel* label = new SpacedCaption(pf.caption, pic基本資料);
            // The price caption has this object name in every kind of window, whatever caption it
            // shows.
            if (pf.key == QLatin1String("price")) label->setObjectName(QStringLiteral("lbl每磅單價"));
            // The label is kept in a member because sideChosen rewrites it between the customer
            // and the supplier wording; the date label below is kept for the same reason.
            if (pf.key == QLatin1String("party")) (lbl客戶廠商 = label)->setObjectName(QStringLiteral("lbl客戶廠商"));
            if (pf.key == QLatin1String("dates")) (lbl日期 = label)->setObjectName(QStringLiteral("lbl日期"));
            caption->addWidget(label, 1);
            sel->addLayout(caption, row, col);
            if (found->second.first) {
                sel->addWidget(found->second.first, row, col + 1);
                focusChain.push_back(found->second.first);
            } else {
                sel->addLayout(found->second.second, row, col + 1);
                // A composite field adds its widgets to the tab order in layout order. Labels
                // among them are taken out again further down by their focus policy.
                for (int i = 0; i < found->second.second->count(); ++i)
                    if (QWidget* w = found->second.second->itemAt(i)->widget()) focusChain.push_back(w);
            }
            fields.erase(found);
            // A field takes two grid columns, its caption and its input, so the third field of a
            // row starts at column 4.
            col += 2;
        }
        // The widest row decides where the buttons go: with four fields lastCol is 8, column 8
        // takes the spare width and the buttons stand in column 9.
        lastCol = std::max(lastCol, col);
        ++row;
    }
    // The remaining fields exist with the window but are not shown.
    for (auto& [key, field] : fields) {
        // Entries that hold a layout need no hiding: the category is part of every panel, and the
        // party and date layouts exist just in party windows, whose panels all place them.
        if (field.first) field.first->hide();
    }
    // The two run buttons at the right of the rows, one above the other: the listing on the first
    // row, the apply on the last.
    sel->setColumnStretch(lastCol, 1);
    sel->addWidget(scmd篩選資料, 0, lastCol + 1, Qt::AlignRight);
    // With a single row of fields the apply button still goes to row 1, so the two buttons never
    // share a cell.
    sel->addWidget(scmd整批調整令價, std::max(row - 1, 1), lastCol + 1, Qt::AlignRight);
    body->addWidget(pic基本資料);

    // Created without columns; setColumns supplies the headings, widths and locks.
    m_grid = new SheetGrid(QStringList{}, 1, this);
    m_grid->setObjectName(QStringLiteral("fml明細"));
    body->addWidget(m_grid, 1);
    focusChain.insert(focusChain.end(), {scmd篩選資料, scmd整批調整令價, m_grid});
    // The normal layouts of the party windows stop at the category lookup too; the wide layouts of
    // the pound, ream and sheet ones stop at neither lookup button.
    if (m_party && !m_wide && m_kind != BulkKind::Other) scmd紙類->setFocusPolicy(Qt::StrongFocus);
    // The normal heavy-paper window reaches its brand last, after the apply button.
    if (m_party && !m_wide && m_kind == BulkKind::HeavyPaper) {
        std::erase(focusChain, static_cast<QWidget*>(cbo廠牌));
        // The grid is the last entry at this point, so the brand lands between the apply button
        // and the grid.
        focusChain.insert(focusChain.end() - 1, cbo廠牌);
    }
    // True for the party windows of pounds, reams and sheets in both layouts, and of heavy paper
    // in the normal one.
    const bool listedOrder = m_party && m_kind != BulkKind::Other && (!m_wide || m_kind != BulkKind::HeavyPaper);
    if (m_party && m_wide && (m_kind == BulkKind::Pound || m_kind == BulkKind::Ream || m_kind == BulkKind::Sheet)) {
        QWidget* partyLookup = findChild<QPushButton*>(QStringLiteral("scmd客戶廠商代號"));
        // Click focus lets the mouse use these buttons but carries no tab bit, so Tab passes them
        // by.
        for (QWidget* w : {partyLookup, static_cast<QWidget*>(scmd紙類)}) w->setFocusPolicy(Qt::ClickFocus);
        std::erase_if(focusChain, [&](QWidget* w) { return w == partyLookup || w == scmd紙類; });
    }
    // The grade and date buttons interrupt none of those orders: they come after the grid.
    if (listedOrder) {
        // buildDateFields keeps no member for this button, so it is found again by its object
        // name.
        QWidget* dateButton = findChild<QPushButton*>(QStringLiteral("cmd日期"));
        std::erase_if(focusChain, [&](QWidget* w) { return w == scmd等級 || w == dateButton; });
        focusChain.insert(focusChain.end(), {scmd等級, dateButton});
    }
    // Labels take no part in the order.
    std::erase_if(focusChain, [](QWidget* w) { return !(w->focusPolicy() & Qt::TabFocus); });
    // Links each widget to the one before it. The chain must be final by now, since a widget added
    // to it later would not be linked.
    for (size_t i = 1; i < focusChain.size(); ++i) setTabOrder(focusChain[i - 1], focusChain[i]);

    // Belongs to no layout and so floats over the other widgets; firstActivation centres it and
    // the progress methods raise it.
    spn進度 = new QFrame(this);
    spn進度->setObjectName(QStringLiteral("spn進度"));
    spn進度->setFrameShape(QFrame::Box);
    spn進度->setAutoFillBackground(true);
    auto* progress = new QGridLayout(spn進度);
    for (int i = 0; i < f.progressLabels; ++i) {
        // One caption is lbl進度; three are the array lbl進度(0) to (2), standing in the rows 1, 0
        // and 2: the single bar in the middle, the overall and the item bars above and below it.
        m_progressLabels[i] = MakeLabel(spn進度, f.progressLabels == 1 ? QStringLiteral("lbl進度") : QStringLiteral("lbl進度(%1)").arg(i), {});
        m_bars[i] = new QProgressBar(spn進度);
        m_bars[i]->setObjectName(QStringLiteral("ProgressBar%1").arg(i + 1));
        const int row = f.progressLabels == 1 ? 0 : i == 0 ? 1 : i == 1 ? 0 : 2;
        progress->addWidget(m_progressLabels[i], row, 0);
        progress->addWidget(m_bars[i], row, 1);
    }
    // One bar gives a height of 68 pixels, three give 124.
    spn進度->resize(360, 40 + 28 * f.progressLabels);
    spn進度->hide();

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->addWidget(MakeLabel(status, QStringLiteral("StatusBar1_1"), QStringLiteral("筆　數")));
    m_countPanel = MakeLabel(status, QStringLiteral("StatusBar1_2"), QStringLiteral("0"));
    status->addWidget(m_countPanel, 1);
    status->addPermanentWidget(MakeLabel(status, QStringLiteral("StatusBar1_3"), QStringLiteral("系統日期")));
    QLabel* today = MakeLabel(status, QStringLiteral("StatusBar1_4"), QString());
    KeepShowingToday(today);
    status->addPermanentWidget(today);
    root->addWidget(status);

    // The wide layout, laid out for 1026 pixels, opens on screens of 1024 and more: it keeps within
    // such a screen with its frame.
    const int wideWidth = std::min(15390 / 15, std::max(screen::WidthPixels(), 1024) - 16);
    // On a 1024-pixel screen the wide window opens 1008 wide, and from 1042 pixels on it has its
    // full 1026. The normal window is 794 x 546.
    resize(m_wide ? QSize(wideWidth, 11115 / 15) : QSize(11910 / 15, 8190 / 15));

    // Changes of the selection withdraw a listing; 紙名 and 折扣 do not.
    connect(cbo收付選擇, qOverload<int>(&QComboBox::activated), this, [this] {
        if (m_party) sideChosen();
        ResetAdjustmentResult();
    });
    // Both signals are needed: currentTextChanged hears typing, while activated also fires when
    // the entry already shown is picked again.
    for (QComboBox* c : {cbo廠牌, cbo基重, cbo尺寸}) {
        if (!c) continue;
        connect(c, &QComboBox::currentTextChanged, this, [this] { ResetAdjustmentResult(); });
        connect(c, qOverload<int>(&QComboBox::activated), this, [this] { ResetAdjustmentResult(); });
    }
    if (m_priceBox) connect(m_priceBox, &QLineEdit::textChanged, this, [this] { ResetAdjustmentResult(); });
    // Listings go by the category name in lbl紙類, not by the code. Clearing the name on each change
    // keeps a half-typed code from listing the category resolved before it.
    connect(txt紙類代號, &QLineEdit::textChanged, this, [this] {
        lbl紙類->clear();
        ResetAdjustmentResult();
    });
    InstallSelectAllOnFocus(txt紙類代號);
    // The discount-priced windows take category codes in capitals.
    if (m_kind == BulkKind::Sheet || m_kind == BulkKind::Ream || m_kind == BulkKind::HeavyPaper) InstallUpperCase(txt紙類代號);
    connect(scmd紙類, &QPushButton::clicked, this, [this] { categoryLookup(); });
    connect(scmd篩選資料, &QPushButton::clicked, this, [this] {
        // Disabled for the length of the listing, so that a click handled while events run cannot
        // start a second one inside the first.
        scmd篩選資料->setEnabled(false);
        FmlClearSheet(*m_grid);
        ListProductsForAdjustment();
        scmd篩選資料->setEnabled(true);
    });
    connect(scmd整批調整令價, &QPushButton::clicked, this, [this] { SaveAdjustedListPrices(); });
    connect(m_saveTool, &QToolButton::clicked, this, [this] { SaveAdjustedListPrices(); });
    connect(exitTool, &QToolButton::clicked, this, [this] { close(); });

    connect(m_grid, &SheetGrid::sheetEndEdit, this,
            [this](int row, int col, QString& text, bool& cancel) { endEdit(row, col, text, cancel); });
    // An empty listing still shows one blank row (see setCount); with m_count at 0 this keeps that
    // row from being edited.
    connect(m_grid, &SheetGrid::sheetStartEdit, this, [this](int row, int, QString&, bool& cancel) {
        if (row > m_count) cancel = true;
    });
    connect(m_grid, &SheetGrid::sheetKeyPress, this, [this](int& key) { keyPress(key); });
    connect(m_grid, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (FmlPrevRowHasData(*m_grid) && (key == Qt::Key_Delete || key == Qt::Key_F2)) key = 0;
    });
    // Enter in the category or party box resolves the code first and moves the focus afterwards,
    // so the name is filled in, or the lookup answered, before the next field is reached.
    // Returning true marks the key as dealt with; the other keys take their usual course.
    new DialogKeys(this, [this](QWidget* target, QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && target == txt紙類代號) {
            categoryEntered();
            FocusNextControl(this);
            return true;
        }
        // The party box exists in party windows alone, hence the null test before the comparison.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && txt客戶廠商代號 && target == txt客戶廠商代號) {
            partyEntered();
            FocusNextControl(this);
            return true;
        }
        return false;
    });
    setSaveEnabled(false);
}

void ProductBulkAdjustForm::setColumns(const std::vector<GridColumn>& columns, const QStringList& editable)
{
    QStringList headings;
    for (const GridColumn& c : columns) headings << c.heading;
    m_grid->setHeadings(headings);
    m_grid->setRows(1);
    FmlSetupSheetRows(SheetGrid::kDefaultRowTwips, *m_grid);
    m_editable = editable;
    // Grid columns count from 1 and the vector from 0, so entry i describes column i + 1.
    for (int i = 0; i < int(columns.size()); ++i) {
        const GridColumn& c = columns[size_t(i)];
        m_grid->setColWidthChars(i + 1, c.widthChars);
        if (!c.format.isEmpty()) m_grid->setColFormat(i + 1, c.format);
        if (c.hidden) m_grid->setColHidden(i + 1, true);
        // The editable headings decide two things: which columns are unlocked here, and which
        // edits endEdit lets through. Both compare the heading text exactly.
        const bool price = editable.contains(c.heading);
        m_grid->setColLocked(i + 1, !price);
        if (price) m_grid->setColKeyFilter(i + 1, 3);
        if (c.heading == QStringLiteral("廠牌") || c.heading == QStringLiteral("基重") || c.heading == QStringLiteral("令重"))
            m_grid->setColAlignment(i + 1, Qt::AlignCenter);
    }
    FmlClearSheet(*m_grid);
}

void ProductBulkAdjustForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_firstActivation) return;
    // Cleared before the load, so a show event that arrives during it, or a later hide and show,
    // does not load again.
    m_firstActivation = false;
    CenterForm(this);
    // Loaded before it is first painted: painted once, as the load leaves it.
    OpeningLoad opening(*this);
    firstActivation();
}

void ProductBulkAdjustForm::firstActivation()
{
    setEnabled(false);
    lbl上次調整日期->setText(QStringLiteral("-"));
    cbo收付選擇->clear();
    cbo收付選擇->addItems({QStringLiteral("銷貨"), QStringLiteral("進貨")});
    cbo收付選擇->setCurrentIndex(0);
    // Setting the index in code does not send activated, the signal the side handler hangs on, so
    // the party captions are brought into line by a direct call.
    if (m_party) sideChosen();
    ResetAdjustmentResult();
    // At 100 percent the net price equals the price before discount. The text may be set after the
    // reset, because a change of discount withdraws no listing.
    if (m_kind == BulkKind::HeavyPaper && txt折扣) txt折扣->setText(QStringLiteral("100"));
    spn進度->move((width() - spn進度->width()) / 2, (height() - spn進度->height()) / 2);
    LoadAdjustmentChoices();
    setEnabled(true);
    // Disabling the window took the focus from it: the window starts at the first of its fields.
    cbo收付選擇->setFocus(Qt::OtherFocusReason);
}

void ProductBulkAdjustForm::LoadAdjustmentChoices()
{
    BusyPointer busy;
    try {
        db::Connection& c = db::conn();
        cbo廠牌->clear();
        for (const db::Row& r : c.query(QStringLiteral("SELECT 名稱 FROM 紙品廠牌資料 ORDER BY 代號"))) cbo廠牌->addItem(r.text(0));
        // Refills one box from a phrase category. The null test covers windows built without a
        // weight or size box, and clearing first keeps a reload from doubling the list.
        auto phrases = [&c](QComboBox* box, const QString& category) {
            if (!box) return;
            box->clear();
            box->addItems(PhraseTexts(c, category));
        };
        phrases(cbo基重, QStringLiteral("16-基重"));
        phrases(cbo尺寸, QStringLiteral("15-尺寸"));
        phrases(cbo小類, QStringLiteral("19-小類"));
        // Adding items to an empty combo box makes the first one current, which would pass into
        // the selection as a condition. Emptying the edit text keeps the list and drops that
        // condition.
        for (QComboBox* box : {cbo廠牌, cbo基重, cbo尺寸, cbo小類})
            if (box) box->setEditText(QString());
        // Read last within the same try, so when a list fails to load the stamp label is left as
        // it was.
        const QString stamp = ReadSystemStamp(c, stampColumn()).trimmed();
        lbl上次調整日期->setText(stamp.isEmpty() ? QStringLiteral("-") : stamp);
    } catch (const std::exception& ex) {
        // The busy pointer object outlives this handler, so it is restored by hand before the
        // message box waits for an answer.
        busy.restore();
        msg::reportError(QStringLiteral("取得所有片語資料錯誤"), ex, this);
    }
    // Filling the lists is no change of the selection.
    ResetAdjustmentResult();
}

// ---- selection -----------------------------------------------------------------------------------

BulkSelection ProductBulkAdjustForm::selection() const
{
    BulkSelection s;
    s.side = SideOfText(cbo收付選擇->currentText());
    s.brandPrefix = cbo廠牌->currentText().trimmed();
    // The resolved name, which the query compares with 類別. It is empty until a code has been
    // resolved.
    s.category = lbl紙類->text().trimmed();
    s.nameFragment = cbo小類->currentText().trimmed();
    if (cbo基重) s.basisWeight = cbo基重->currentText();
    if (cbo尺寸) s.size = cbo尺寸->currentText().trimmed();
    // The party windows of the ream, sheet, pound and heavy-paper lists take an empty brand or name
    // as no condition; the other-unit one lists only products with a brand and a name.
    s.emptyMatchesAll = m_party.has_value() && m_kind != BulkKind::Other;
    return s;
}

QString ProductBulkAdjustForm::priceText() const { return m_priceBox ? m_priceBox->text() : QString(); }

QString ProductBulkAdjustForm::discountText() const { return txt折扣 ? txt折扣->text() : QString(); }

void ProductBulkAdjustForm::ResetAdjustmentResult()
{
    // Empties the grid down to one row, shuts off the save and shows a count of 0. m_count itself
    // is not touched, so code that needs it at zero sets it separately, as the listing does.
    FmlClearSheet(*m_grid);
    m_grid->setRows(1);
    setSaveEnabled(false);
    m_countPanel->setText(QStringLiteral("0"));
}

void ProductBulkAdjustForm::setSaveEnabled(bool on)
{
    // The tool button and the panel button run the same save, so they are switched together.
    m_saveTool->setEnabled(on);
    scmd整批調整令價->setEnabled(on);
}

void ProductBulkAdjustForm::categoryEntered()
{
    const QString text = txt紙類代號->text().trimmed();
    // A lookup left without a choice becomes an empty LookupChoice, and what was typed is then
    // overwritten rather than left standing unresolved.
    const LookupChoice category = TakeTypedCategory(text, this).value_or(LookupChoice{});
    // The code has to be set before the name: a changed code sends textChanged, whose handler
    // clears the name label.
    txt紙類代號->setText(category.code());
    lbl紙類->setText(category.name());
}

void ProductBulkAdjustForm::categoryLookup()
{
    const auto category = RunLookup(QStringLiteral("frm紙類輔助視窗"), txt紙類代號->text().trimmed(), this);
    // Unlike categoryEntered, leaving the lookup here changes neither the code nor the name.
    if (!category) return;
    txt紙類代號->setText(category->code());
    lbl紙類->setText(category->name());
    txt紙類代號->setFocus();
    // The party windows hand the box the code selected whole, as entering it does, also where
    // their button takes no focus and the box never lost it.
    if (m_party) SelectAllText(txt紙類代號);
}

// ---- listing and saving --------------------------------------------------------------------------

void ProductBulkAdjustForm::setCount(int count)
{
    m_count = count;
    // The grid never goes below one row. A count of 0 also leaves the number in the status bar
    // alone, which is how some windows go on showing their former count.
    m_grid->setRows(std::max(1, count));
    if (count > 0) m_countPanel->setText(QString::number(count));
}

void ProductBulkAdjustForm::ListProductsForAdjustment()
{
    // The party windows start the count afresh; the normal pound window and the other-unit windows
    // keep it until rows come.
    if (m_party && m_kind != BulkKind::Other &&
        (m_wide || m_kind == BulkKind::Ream || m_kind == BulkKind::Sheet || m_kind == BulkKind::HeavyPaper))
        m_countPanel->setText(QStringLiteral("0"));
    for (QLineEdit* d : txt日期)
        if (d) ZeroPadControl(d, 0);
    // Zeroed ahead of the check, so a refused listing leaves no rows counted.
    m_count = 0;
    const QString refusal = checkSelection();
    if (!refusal.isEmpty()) {
        msg::warning(refusal, msg::kError, this);
        return;
    }
    // Carried out of the block below so that the "nothing found" message appears after the busy
    // pointer and the guard have ended.
    bool listed = false;
    {
        BusyPointer busy;
        OperationGuard guard(this);
        try {
            // The namespace must be spelled out: the bare name would find this member function,
            // which takes no arguments.
            const db::Rows rows = pricing::ListProductsForAdjustment(db::conn(), m_kind, selection());
            // The rows and m_count have to be in place before fillListing runs. The outcome is
            // then read from m_count, so a count changed by the fill is the one that decides.
            setCount(rows.size());
            fillListing(rows);
            listed = m_count > 0;
        } catch (const std::exception& ex) {
            // A listing that stopped part-way is none: nothing of it, nor of the one before, is
            // left to be saved.
            ResetAdjustmentResult();
            // ResetAdjustmentResult leaves the counter alone, so it is cleared here along with the
            // grid.
            m_count = 0;
            hideProgress();
            busy.restore();
            msg::reportError(listingErrorTitle(), ex, this);
            return;
        }
        hideProgress();
    }
    if (listed)
        setSaveEnabled(true);
    else
        msg::warning(QStringLiteral("查無任何符合資料!"), msg::kInfo, this);
}

void ProductBulkAdjustForm::SaveAdjustedListPrices()
{
    // Closes a cell still being edited, so that its value is in the grid when the rows are read
    // below.
    m_grid->endEdit();
    std::vector<AdjustedProduct> lines;
    // The prices are paired with database columns by position, so for product windows this order
    // must match BulkPriceColumns; a swap would write a discount into a price column without any
    // error.
    const std::vector<int> cols = priceGridColumns();
    for (int r = 1; r <= m_count; ++r) {
        AdjustedProduct a{m_grid->textRC(r, 1).trimmed(), {}};
        // The save takes the prices as the grid shows them, including edits made by hand. A blank
        // cell reads as 0.
        for (int col : cols) a.prices.push_back(db::jetVal(m_grid->textRC(r, col)));
        lines.push_back(a);
    }
    // Taken once for the whole run, so the label shows exactly the text that was stored. An empty
    // run has an empty stamp, which leaves the label as it is.
    const QString stamp = lines.empty() ? QString() : BulkStampText(db::localNow());
    {
        BusyPointer busy;
        OperationGuard guard(this);
        try {
            if (m_party) {
                applyToParties(lines, stamp);
            } else {
                // The bar moves line by line as the lines are written.
                ApplyProductListPrices(db::conn(), m_kind, SideOfText(cbo收付選擇->currentText()), lines, stamp,
                                       [this](int r, int n) { showProgress(QStringLiteral("儲存進度:"), r, n); });
                // The stamp is shown once it is committed: a failed save stored none.
                if (!stamp.isEmpty()) lbl上次調整日期->setText(stamp);
            }
        } catch (const std::exception& ex) {
            hideProgress();
            busy.restore();
            msg::reportError(QStringLiteral("儲存錯誤"), ex, this);
            return;
        }
        hideProgress();
    }
    if (m_count != 0)
        msg::info(QStringLiteral("資料儲存完畢!"), msg::kInfo, this);
    else
        msg::warning(QStringLiteral("無任何資料!"), msg::kInfo, this);
}

// ---- progress ------------------------------------------------------------------------------------

void ProductBulkAdjustForm::showProgress(const QString& caption, int value, int maximum)
{
    m_progressLabels[0]->setText(caption);
    // The box is shared with the two-bar form, so that form's captions and bars are put away
    // first. Windows with one bar have null pointers at 1 and 2.
    for (int i = 1; i < 3; ++i) {
        if (m_progressLabels[i]) m_progressLabels[i]->clear();
        if (m_bars[i]) m_bars[i]->hide();
    }
    // The maximum goes first because QProgressBar ignores a value outside its range: after a run
    // of 10, setting 50 of 200 the other way round would lose the 50.
    m_bars[0]->setMaximum(maximum);
    m_bars[0]->setValue(value);
    m_bars[0]->show();
    spn進度->show();
    spn進度->raise();
    // The listing or save holds the event loop until it returns, so without this call the box
    // would not be repainted between steps.
    LetEventsRun();
}

// Shows an overall bar above an item bar and hides the single one. Unlike showProgress it lets no
// events run; applyToParties does that after each call.
void ProductBulkAdjustForm::showTwoBarProgress(int outer, int outerMax, int inner, int innerMax)
{
    if (!m_bars[1] || !m_bars[2]) return;
    m_progressLabels[0]->clear();
    m_progressLabels[1]->setText(QStringLiteral("總進度:"));
    m_progressLabels[2]->setText(QStringLiteral("分項進度:"));
    m_bars[0]->hide();
    m_bars[1]->setMaximum(outerMax);
    m_bars[1]->setValue(outer);
    m_bars[2]->setMaximum(innerMax);
    m_bars[2]->setValue(inner);
    m_bars[1]->show();
    m_bars[2]->show();
    spn進度->show();
    spn進度->raise();
}

void ProductBulkAdjustForm::hideProgress() { spn進度->hide(); }

// ---- the grid ------------------------------------------------------------------------------------

void ProductBulkAdjustForm::keyPress(int& key)
{
    if (!FmlPrevRowHasData(*m_grid)) {
        key = 0;
        msg::warning(QStringLiteral("前一列資料尚未輸入!"), msg::kWarning, this);
        return;
    }
    // With nothing listed the key is dropped without a message, whereas the check above explains
    // its refusal.
    if (m_count == 0) key = 0;
}

void ProductBulkAdjustForm::endEdit(int row, int col, QString& text, bool&)
{
    const QString heading = m_grid->heading(col);
    // The heading is tested first, so the length message can appear for price columns alone. A
    // refused text, or one from another column, is replaced by what the grid still holds, because
    // the cell has not been changed yet at this point.
    if (m_editable.contains(heading) && !RefuseOverLongPrice(heading, text, this))
        endPriceEdit(row, heading, text);
    else
        text = m_grid->textRC(row, col);
}

// ---- the party price lists -----------------------------------------------------------------------

QString ProductBulkAdjustForm::stampColumn() const { return m_party ? PartyBulkStampColumn(m_kind) : BulkStampColumn(m_kind); }

QLayout* ProductBulkAdjustForm::buildPartyFields()
{
    txt客戶廠商代號 = new QLineEdit(pic基本資料);
    txt客戶廠商代號->setObjectName(QStringLiteral("txt客戶廠商代號"));
    txt客戶廠商代號->setMaxLength(10);
    txt客戶廠商代號->setMaximumWidth(100);
    txt客戶廠商代號->setMinimumWidth(80);
    InstallUpperCase(txt客戶廠商代號);
    InstallSelectAllOnFocus(txt客戶廠商代號);
    QPushButton* lookup = MakeButton(pic基本資料, QStringLiteral("scmd客戶廠商代號"), QStringLiteral("…"));
    lookup->setMaximumWidth(28);
    lbl客戶廠商簡稱 = MakeLabel(pic基本資料, QStringLiteral("lbl客戶廠商簡稱"), QString());
    lbl客戶廠商簡稱->setMinimumWidth(64);
    scmd等級 = MakeButton(pic基本資料, QStringLiteral("scmd等級"), QString());
    scmd等級->setMaximumWidth(20);
    scmd等級->setToolTip(QStringLiteral("等級"));
    // Not part of the returned row and hidden from the start: it only holds the grade that
    // applyToParties reads, while the user sees the button beside it.
    cbo等級 = new QComboBox(pic基本資料);
    cbo等級->setObjectName(QStringLiteral("cbo等級"));
    MakeComboEditable(cbo等級);
    cbo等級->hide();
    // The same rule as for the category: any change of the code drops the name and the listing, so
    // code that fills both must set the code first.
    connect(txt客戶廠商代號, &QLineEdit::textChanged, this, [this] {
        lbl客戶廠商簡稱->clear();
        ResetAdjustmentResult();
    });
    connect(lookup, &QPushButton::clicked, this, [this] { partyLookup(); });
    connect(scmd等級, &QPushButton::clicked, this, [this] { chooseGrade(); });
    auto* row = new QHBoxLayout;
    row->addWidget(txt客戶廠商代號);
    row->addWidget(lookup);
    row->addWidget(lbl客戶廠商簡稱, 1);
    row->addWidget(scmd等級);
    return row;
}

QLayout* ProductBulkAdjustForm::buildDateFields()
{
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        txt日期[i] = new QLineEdit(pic基本資料);
        txt日期[i]->setObjectName(QStringLiteral("txt日期(%1)").arg(i));
        txt日期[i]->setMaxLength(7);
        txt日期[i]->setMaximumWidth(80);
        InstallDateField(txt日期[i]);
        row->addWidget(txt日期[i]);
        if (i == 0) row->addWidget(new QLabel(QStringLiteral("～"), pic基本資料));
    }
    QPushButton* month = MakeButton(pic基本資料, QStringLiteral("cmd日期"), QStringLiteral("…"));
    month->setMaximumWidth(28);
    connect(month, &QPushButton::clicked, this, [this] {
        // The first five characters of the seven-character date hold year and month, so adding
        // "01" gives the first day of the current month.
        txt日期[0]->setText(TodayRocDate().left(5) + QStringLiteral("01"));
        txt日期[1]->setText(MonthEndRocDate());
    });
    row->addWidget(month);
    return row;
}

void ProductBulkAdjustForm::sideChosen()
{
    const bool sales = SideOfText(cbo收付選擇->currentText()) == Side::Sales;
    lbl客戶廠商->setText(sales ? QStringLiteral("客戶名稱:") : QStringLiteral("廠商名稱:"));
    lbl日期->setText(sales ? QStringLiteral("銷貨日期:") : QStringLiteral("採購日期:"));
    scmd等級->setVisible(sales);
    // Parties are looked up by side, so a code entered for a customer means nothing once the side
    // is purchase.
    txt客戶廠商代號->clear();
    // Repeated here although the box's change handler does the same: clear() on a box that is
    // already empty sends no textChanged.
    lbl客戶廠商簡稱->clear();
    ResetAdjustmentResult();
}

void ProductBulkAdjustForm::partyEntered()
{
    const Side side = SideOfText(cbo收付選擇->currentText());
    const QString text = txt客戶廠商代號->text().trimmed();
    // Filled by the database or by the lookup, whichever answers first. After a failed read it is
    // still empty, so the error message is followed by the lookup window.
    std::optional<std::pair<QString, QString>> found;
    try {
        // Lives inside the try block, so the normal pointer is back before the error message or
        // the lookup opens.
        BusyPointer busy;
        found = FindPartyByEntry(db::conn(), side, text);
    } catch (const std::exception& ex) {
        msg::reportError(side == Side::Sales ? QStringLiteral("依客戶代號取得客戶資料錯誤")
                                             : QStringLiteral("依廠商代號取得廠商資料錯誤!"),
                         ex, this);
    }
    // A row stored without a code resolves nothing: the box would stay empty under a name, and an
    // empty box limits the adjustment to no party.
    if (found && found->first.isEmpty()) found.reset();
    if (!found) {
        const auto chosen = RunLookup(side == Side::Sales ? QStringLiteral("frm客戶輔助視窗") : QStringLiteral("frm廠商輔助視窗"),
                                      text, this);
        if (chosen) found = std::make_pair(chosen->code().trimmed(), chosen->name().trimmed());
    }
    // Code first, name second, since the change handler clears the name. When nothing was found or
    // chosen, both end up empty.
    txt客戶廠商代號->setText(found ? found->first : QString());
    lbl客戶廠商簡稱->setText(found ? found->second : QString());
}

void ProductBulkAdjustForm::partyLookup()
{
    const bool sales = SideOfText(cbo收付選擇->currentText()) == Side::Sales;
    const auto chosen = RunLookup(sales ? QStringLiteral("frm客戶輔助視窗") : QStringLiteral("frm廠商輔助視窗"), QString(), this);
    // A choice without a code is treated like none, and the party already in the box stays.
    if (!chosen || chosen->code().trimmed().isEmpty()) return;
    txt客戶廠商代號->setText(chosen->code().trimmed());
    lbl客戶廠商簡稱->setText(chosen->name().trimmed());
    cbo廠牌->setFocus();
}

void ProductBulkAdjustForm::chooseGrade()
{
    // The host and the request are locals handed over by pointer, so the grade window can use them
    // only until ShowNamedFormModal returns.
    NamedFields host(this);
    OpenRequest request;
    request.host = &host;
    ShowNamedFormModal(QStringLiteral("frm等級"), this, request);
}

void ProductBulkAdjustForm::applyToParties(const std::vector<AdjustedProduct>& lines, const QString& stamp)
{
    // No null test is needed: this method is reached only when m_party is set, and such windows
    // always build both date boxes.
    for (QLineEdit* d : txt日期) ZeroPadControl(d, 0);
    PartyAdjustment a;
    a.kind = m_kind;
    a.side = SideOfText(cbo收付選擇->currentText());
    a.grade = cbo等級->currentText();
    a.party = txt客戶廠商代號->text();
    a.dateFrom = txt日期[0]->text();
    a.dateTo = txt日期[1]->text();
    a.adjustmentDate = TodayRocDate();
    // Kept outside the callback because only stage 0 reports the outer position, while later calls
    // for the same row need it to draw the overall bar again.
    int rows = 0, row = 0;
    ApplyPartyAdjustment(db::conn(), a, lines, stamp, *m_party, [&](int stage, int value, int maximum) {
        // Stage 2 counts in a single sequence, so it goes back to the one middle bar.
        if (stage == 2) {
            showProgress(QStringLiteral("儲存進度:"), value, maximum);
            return;
        }
        if (stage == 0) std::tie(row, rows) = std::pair{value, maximum};
        // Stage 0 with 3 of 12 shows 3/12 above an empty item bar. A following stage 1 call with 5
        // of 40 keeps the 3/12 and moves the item bar to 5/40.
        showTwoBarProgress(row, rows, stage == 0 ? 0 : value, stage == 0 ? 100 : maximum);
        LetEventsRun();
    });
    // Reached only when the apply did not throw; after a failure the label keeps the previous
    // stamp.
    if (!stamp.isEmpty()) lbl上次調整日期->setText(stamp);
}
