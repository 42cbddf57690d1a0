/*
 * Maintains paper products on the shared record form, with an anomaly mode that reuses the query
 * page under an extra condition. Enter in an entry box starts the parsing and recomputing methods,
 * which read the boxes and write weights and prices back into them; m_loading holds back the
 * recomputation that unit changes would cause while stored values are shown. ShowRecord remembers
 * the pricing unit in LoadedPricingUnit, and SaveRecord passes it to the writer after defaults and
 * checks. The query and print controls are built later than the record page, so code that fills
 * shared lists must allow for null boxes.
 */
#include "master/frm紙品基本資料.h"
#include <QKeyEvent>
#include "common/ModalChild.h"
#include "common/ClickFilter.h"
#include "common/EditableCombo.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/Numbering.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "master/CategoryEntry.h"
#include "common/NamedFields.h"
#include "common/NamedForms.h"
#include "master/frm紙品倉別.h"
#include "master/frm紙品特性.h"
#include "master/PaperCategories.h"
#include "master/PaperUnits.h"
#include "master/Phrases.h"
#include "master/Products.h"
#include "master/StockPosting.h"
#include "master/StockRebuild.h"
#include "master/rpt紙品名冊資料表.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// The key is named after the mode it enters.
const QString kAnomalyKey = RecordModeText(RecordMode::Anomaly);
// Limits the code boxes and is also the length to which ReadPrintRequest pads the upper end of a
// print range.
constexpr int kCodeLength = 19;

// A text box of the record page: its column, caption, typing limit, whether it holds a number and
// its key filter (3 digits "-" "."; 1 digits "-"; 0 none; -1 upper case).
struct Field {
    const char* column;
    // Null wherever a Field is made below: makeBox does not read it, and the captions go to the
    // row helpers instead.
    const char* caption;
    int limit;
    bool number;
    int filter;
};

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The button takes no focus, so the cursor stays in the box being edited when it is clicked.
QPushButton* button(const char* name, const char* text, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The box takes free text besides its items, and NoInsert keeps typed text from being added to the
// list.
QComboBox* list(const char* name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    MakeComboEditable(c);
    c->setInsertPolicy(QComboBox::NoInsert);
    SetControlTag(c, kTagKeep);
    return c;
}

// The items in each box, none chosen; a box of a page not built yet is passed over.
void fillList(const QStringList& items, std::initializer_list<QComboBox*> boxes)
{
    for (QComboBox* b : boxes) {
        if (!b) continue;
        b->clear();
        b->addItems(items);
        // Has to follow addItems: filling an emptied combo makes its first item current.
        b->setCurrentIndex(-1);
    }
}

double number(const QLineEdit* box) { return db::jetVal(box->text()); }

} // namespace

frm紙品基本資料::frm紙品基本資料(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm紙品基本資料"));
    setViewTakesBlankKey(true);
    setWindowTitle(QStringLiteral("紙品基本資料"));
    // Goes ahead of the steps that need its controls: box() finds fields by name, wireEntryRules
    // connects them and showPriceButtons reads the pricing unit.
    buildRecordPage();
    setTable(QStringLiteral("紙品資料"));
    setKeyName(QStringLiteral("紙品代號"));
    setKeyChangeQuestion(QStringLiteral("確定修改紙品編號?"));
    setFocusField(box("txt紙品名稱"));
    buildToolbarKeys();
    addQueryOptions();
    wireEntryRules();
    setSubWindowsEnabled(false);
    showPriceButtons();
    resize(900, 640);
}

// The search goes through all levels below the record page and so also reaches the boxes of the
// hidden panel. An unknown name gives null, so a column renamed in buildRecordPage must be renamed
// in the calls of this method too.
QLineEdit* frm紙品基本資料::box(const char* name) const
{
    return recordPage()->findChild<QLineEdit*>(QString::fromUtf8(name));
}

// ------------------------------------------------------------------------------ record page

void frm紙品基本資料::buildRecordPage()
{
    QWidget* page = recordPage();
    auto* outer = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnMinimumWidth(2, 16);

    // The object name is txt plus the column, so 長 becomes txt長, the name box() looks for. A
    // positive filter installs a key filter, a negative one turns typing into upper case, and 0
    // installs neither.
    auto makeBox = [page](const Field& f) {
        auto* b = new QLineEdit(page);
        b->setObjectName(QStringLiteral("txt") + QString::fromUtf8(f.column));
        b->setMaxLength(f.limit);
        if (f.number) b->setAlignment(Qt::AlignRight);
        if (f.filter > 0) InstallKeyFilter(b, f.filter);
        if (f.filter < 0) InstallUpperCase(b);
        return b;
    };
    // Shared by reference with the row helpers of both columns, which advance it after each row.
    int row = 0;
    auto addLeft = [&](const QString& text, QWidget* w, QWidget* extra = nullptr) {
        grid->addWidget(caption(text, page), row, 0);
        if (extra) {
            auto* h = new QHBoxLayout;
            h->addWidget(w, 1);
            h->addWidget(extra);
            grid->addLayout(h, row, 1);
        } else {
            grid->addWidget(w, row, 1);
        }
        ++row;
    };

    // Left column.
    auto* code = makeBox({"紙品代號", nullptr, kCodeLength, false, -1});
    addLeft(QStringLiteral("紙品代號:"), code, button("scmd紙品代號說明", "說明", page));
    addLeft(QStringLiteral("紙品名稱:"), makeBox({"紙品名稱", nullptr, 16, false, 0}));
    chk捲筒 = new QCheckBox(QStringLiteral("捲筒"), page);
    chk捲筒->setObjectName(QStringLiteral("chk捲筒"));
    grid->addWidget(chk捲筒, row++, 1);
    {
        auto* sizes = new QHBoxLayout;
        sizes->addWidget(makeBox({"長", nullptr, 10, true, 3}));
        sizes->addWidget(new QLabel(QStringLiteral("＊"), page));
        sizes->addWidget(makeBox({"寬", nullptr, 10, true, 3}));
        grid->addWidget(caption(QStringLiteral("長度寬度:"), page), row, 0);
        grid->addLayout(sizes, row++, 1);
    }
    cbo廠牌 = list("cbo廠牌", page);
    addLeft(QStringLiteral("廠　　牌:"), cbo廠牌, button("scmd廠牌", "廠牌", page));
    cbo規格單位 = list("cbo規格單位", page);
    addLeft(QStringLiteral("規格單位:"), cbo規格單位);
    addLeft(QStringLiteral("基重 ( G ):"), makeBox({"基重", nullptr, 8, true, 3}));
    addLeft(QStringLiteral("令重(LB) :"), makeBox({"令重", nullptr, 8, true, 3}));
    cbo計價單位 = list("cbo計價單位", page);
    addLeft(QStringLiteral("計價單位:"), cbo計價單位);
    addLeft(QStringLiteral("重　　量:"), makeBox({"重量", nullptr, 10, true, 3}), new QLabel(QStringLiteral("公噸"), page));
    addLeft(QStringLiteral("安全庫存:"), makeBox({"安全庫存", nullptr, 8, true, 3}));
    scmd倉別 = button("scmd倉別", "倉別", page);
    addLeft(QStringLiteral("庫存數量:"), makeBox({"庫存數量", nullptr, 8, true, 3}), scmd倉別);

    // Right column.
    const int leftRows = row;
    // The right column uses the same grid rows from the top again; leftRows keeps the height of
    // the left one.
    row = 0;
    auto addRight = [&](const QString& text, QWidget* w, QWidget* extra = nullptr, QWidget* extra2 = nullptr) {
        grid->addWidget(caption(text, page), row, 3);
        auto* h = new QHBoxLayout;
        h->addWidget(w, 1);
        if (extra) h->addWidget(extra);
        if (extra2) h->addWidget(extra2);
        grid->addLayout(h, row, 4);
        ++row;
    };
    cbo包裝方式 = list("cbo包裝方式", page);
    addRight(QStringLiteral("包裝方式:"), cbo包裝方式);
    addRight(QStringLiteral("每磅進價:"), makeBox({"每磅進價", nullptr, 8, true, 3}));
    addRight(QStringLiteral("每磅售價:"), makeBox({"每磅售價", nullptr, 8, true, 3}));
    addRight(QStringLiteral("每磅加價:"), makeBox({"每磅加價", nullptr, 8, true, 3}));
    scmd進貨牌價 = button("scmd進貨牌價", "牌價", page);
    // The caption differs from the column here and in the sales row below: the boxes are txt進貨牌價
    // and txt銷貨牌價, and the calculations reach them by those names.
    addRight(QStringLiteral("進貨成本:"), makeBox({"進貨牌價", nullptr, 8, true, 3}), scmd進貨牌價);
    scmd銷貨牌價 = button("scmd銷貨牌價", "牌價", page);
    addRight(QStringLiteral("銷貨價格:"), makeBox({"銷貨牌價", nullptr, 8, true, 3}), scmd銷貨牌價);
    {
        auto* categoryCode = makeBox({"類別代號", nullptr, 3, false, -1});
        categoryCode->setMaximumWidth(70);
        Lbl類別 = new QLabel(page);
        Lbl類別->setObjectName(QStringLiteral("Lbl類別"));
        Lbl類別->setMinimumWidth(110);
        Lbl類別->setFrameShape(QFrame::Panel);
        Lbl類別->setFrameShadow(QFrame::Sunken);
        grid->addWidget(caption(QStringLiteral("紙　　類:"), page), row, 3);
        auto* h = new QHBoxLayout;
        h->addWidget(categoryCode);
        QPushButton* lookup = button("scmd類別", "…", page);
        lookup->setMaximumWidth(32);
        h->addWidget(lookup);
        h->addWidget(Lbl類別, 1);
        h->addWidget(button("scmd紙類", "紙類", page));
        grid->addLayout(h, row++, 4);
    }
    addRight(QStringLiteral("條　　碼:"), makeBox({"條碼", nullptr, 14, false, 0}));
    addRight(QStringLiteral("每　　束:"), makeBox({"每束張數", nullptr, 8, true, 1}), new QLabel(QStringLiteral("張"), page));
    addRight(QStringLiteral("批　　號:"), makeBox({"批號", nullptr, 20, false, 0}));
    cbo絲向 = list("cbo絲向", page);
    addRight(QStringLiteral("絲　　向:"), cbo絲向);
    txt條數 = makeBox({"條數", nullptr, 8, true, 3});
    // Shows 條束, so the table's boxes leave it: it holds its typing as they do, a longer count whole.
    HoldTypingOnly(*txt條數, 8);
    addRight(QStringLiteral("條　　數:"), txt條數);
    // The first row under the longer column takes the spare height, so the fields stay together at
    // the top.
    grid->setRowStretch(qMax(row, leftRows), 1);

    // The buttons below the fields and the quick find.
    auto* buttons = new QHBoxLayout;
    scmd特性 = button("scmd特性", "特性說明", page);
    buttons->addWidget(scmd特性);
    buttons->addWidget(button("scmd結轉成本", "結轉成本", page));
    buttons->addWidget(button("scmd分類查詢", "分類查詢", page));
    buttons->addWidget(button("scmd調整標準價格", "調整標準價格", page));
    buttons->addStretch();
    auto* quick = new QGroupBox(QStringLiteral("速查"), page);
    quick->setObjectName(QStringLiteral("SSFrame1"));
    auto* ql = new QHBoxLayout(quick);
    ql->addWidget(new QLabel(QStringLiteral("紙品代號:"), quick));
    auto* quickCode = new QLineEdit(quick);
    quickCode->setObjectName(QStringLiteral("txt紙品代號1"));
    quickCode->setMaxLength(kCodeLength);
    ql->addWidget(quickCode);
    auto* quickFind = button("scmd紙品代號查詢", "查詢", quick);
    ql->addWidget(quickFind);
    buttons->addWidget(quick);
    outer->addLayout(buttons);

    // Columns the page carries without showing them.
    auto* hidden = new QWidget(page);
    hidden->setObjectName(QStringLiteral("pic隱藏欄位"));
    auto* hl = new QHBoxLayout(hidden);
    // The six boxes are numbered from 1; the characteristics window hands its notes back into them
    // by that number.
    for (int i = 1; i <= 6; ++i) {
        auto* note = new QLineEdit(hidden);
        note->setObjectName(QStringLiteral("txt特性%1").arg(i));
        note->setMaxLength(255);
        hl->addWidget(note);
    }
    cbo倉別 = list("cbo倉別", hidden);
    hl->addWidget(cbo倉別);
    hl->addWidget(new QLabel(QStringLiteral("認定紙類:"), hidden));
    cbo認定類別 = list("cbo認定類別", hidden);
    hl->addWidget(cbo認定類別);
    // Made by makeBox like the visible boxes, so these columns have real fields, and SaveRecord
    // can put defaults into them.
    for (const char* column : {"折扣前進貨牌價", "進貨牌價折扣", "折扣前銷貨牌價", "銷貨牌價折扣"})
        hl->addWidget(makeBox({column, nullptr, 12, true, 3}));
    hl->addWidget(new QLabel(QStringLiteral("上次結轉日期:"), hidden));
    lbl上次調整日期 = new QLabel(QStringLiteral("-"), hidden);
    lbl上次調整日期->setObjectName(QStringLiteral("lbl上次調整日期"));
    hl->addWidget(lbl上次調整日期);
    // makeBox creates its boxes under the page, and adding them to this panel's layout moves them
    // under the panel. The search finds them only after that, so it has to come last.
    for (QLineEdit* e : hidden->findChildren<QLineEdit*>()) e->setFocusPolicy(Qt::NoFocus);
    hidden->hide();
}

// No print key on this window's keyboard: the print page opens from the toolbar.
bool frm紙品基本資料::FormKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4) return true;
    return RecordForm::FormKeyDown(e);
}

void frm紙品基本資料::buildToolbarKeys()
{
    QToolBar* bar = toolbar();
    QAction* print = nullptr;
    QAction* del = nullptr;
    // The keys of the shared toolbar are found by object name to place the new ones in front of
    // them. If a name is not found, the pointer stays null and insertAction puts the new key at
    // the end.
    for (QAction* a : bar->actions()) {
        if (a->objectName() == QLatin1String("print")) print = a;
        if (a->objectName() == QLatin1String("del")) del = a;
    }
    m_anomalyKey = new QAction(kAnomalyKey, bar);
    m_anomalyKey->setObjectName(kAnomalyKey);
    m_anomalyKey->setToolTip(QStringLiteral("(未填紙類、廠牌、基重）"));
    m_anomalyKey->setCheckable(true);
    bar->insertAction(print, m_anomalyKey);
    // The button the toolbar makes for an action is an object of its own and needs the name set
    // separately.
    if (QWidget* w = bar->widgetForAction(m_anomalyKey)) w->setObjectName(kAnomalyKey);
    m_movementKey = new QAction(QStringLiteral("異動表"), bar);
    m_movementKey->setObjectName(QStringLiteral("異動表"));
    m_movementKey->setToolTip(QStringLiteral("紙品異動表"));
    bar->insertAction(del, m_movementKey);
    if (QWidget* w = bar->widgetForAction(m_movementKey)) w->setObjectName(QStringLiteral("異動表"));

    // As the toolbar's own keys: no input meanwhile, the mode and control to return to recorded.
    auto run = [this](const std::function<void()>& op) {
        if (OperationGuard::isActive(this)) return;
        // The operation may run long enough for the form to be destroyed meanwhile; the toolbar is
        // touched afterwards only if the form still exists.
        QPointer<frm紙品基本資料> self(this);
        OperationGuard guard(this);
        toolbar()->setEnabled(false);
        QWidget* focus = QApplication::focusWidget();
        // A focus outside this form is recorded as null, so the return does not lead into another
        // window.
        setPrevious(currentMode(), focus && isAncestorOf(focus) ? focus : nullptr);
        op();
        if (self) toolbar()->setEnabled(true);
    };
    connect(m_anomalyKey, &QAction::triggered, this, [this, run] { run([this] { EnterAnomalyQueryMode(); }); });
    connect(m_movementKey, &QAction::triggered, this, [this, run] {
        run([this] { ShowNamedForm(QStringLiteral("frm紙品異動明細"), this); });
    });
}

void frm紙品基本資料::wireEntryRules()
{
    QLineEdit* code = box("txt紙品代號");
    // 13 is Enter, here and in the other handlers of this method. They work on Enter alone, so
    // nothing is derived while a value is half typed, and they return the key unchanged so that
    // its usual handling follows.
    InstallKeyPressHandler(code, [this](int key) {
        if (key == 13) ParseProductCode();
        return key;
    });
    for (const char* name : {"txt長", "txt寬"})
        InstallKeyPressHandler(box(name), [this](int key) {
            if (key == 13) lengthOrWidthEntered();
            return key;
        });
    InstallKeyPressHandler(box("txt基重"), [this](int key) {
        if (key == 13) RecomputeReamWeight();
        return key;
    });
    InstallKeyPressHandler(box("txt令重"), [this](int key) {
        if (key == 13) RecomputeWeight();
        return key;
    });
    InstallKeyPressHandler(box("txt每磅進價"), [this](int key) {
        if (key == 13) poundPriceEntered(box("txt每磅進價"), box("txt進貨牌價"));
        return key;
    });
    InstallKeyPressHandler(box("txt每磅售價"), [this](int key) {
        if (key == 13) poundPriceEntered(box("txt每磅售價"), box("txt銷貨牌價"));
        return key;
    });
    QLineEdit* category = box("txt類別代號");
    // A change of the code blanks the name, so the name of the former category does not stay
    // beside a new code. Whoever sets both must therefore set the code first and the name after
    // it.
    connect(category, &QLineEdit::textChanged, this, [this] { Lbl類別->clear(); });
    InstallKeyPressHandler(category, [this](int key) {
        if (key == 13) EnterCategory();
        return key;
    });
    auto* quick = findChild<QLineEdit*>(QStringLiteral("txt紙品代號1"));
    auto* quickFind = findChild<QPushButton*>(QStringLiteral("scmd紙品代號查詢"));
    InstallKeyPressHandler(quick, [quickFind](int key) {
        // Queued so that the click runs after the key press has been dealt with, since the search
        // can leave the page that holds this box.
        if (key == 13) QMetaObject::invokeMethod(quickFind, &QPushButton::click, Qt::QueuedConnection);
        return key;
    });
    connect(quickFind, &QPushButton::clicked, this, [this, quick] {
        const QString text = quick->text().trimmed();
        if (text.isEmpty()) {
            msg::warning(QStringLiteral("請輸入欲查詢資料!"), msg::kInfo, this);
            return;
        }
        QuickFindProduct(text);
    });

    // Both units feed the weights and list prices. While m_loading is set, a unit change comes
    // from filling the list or showing a product, and recomputing then would overwrite stored
    // figures.
    OnComboChangeOrPick(cbo計價單位, this, [this] { pricingUnitChanged(); });
    OnComboChangeOrPick(cbo規格單位, this, [this] {
        if (!m_loading) RecomputeReamWeight();
    });
    // Listens to clicked, not toggled: setChecked in ShowRecordFields or AddDefaults then starts
    // no recomputation, only the user's click does.
    connect(chk捲筒, &QCheckBox::clicked, this, [this] { RecomputeReamWeight(); });

    auto on = [this](const char* name, std::function<void()> f) {
        connect(findChild<QPushButton*>(QString::fromUtf8(name)), &QPushButton::clicked, this, std::move(f));
    };
    on("scmd紙品代號說明", [this] { openChild(QStringLiteral("frm紙品代號說明"), true); });
    on("scmd廠牌", [this] { openChild(QStringLiteral("frm紙品廠牌設定"), true); });
    on("scmd倉別", [this] {
        if (OperationGuard::isActive(this)) return;
        ModalChild stock(new frm紙品倉別(this));
        stock->openOn({currentKey()});
        // The figure is taken over only when the stock window was accepted, which it is after a
        // successful save; leaving it otherwise keeps the figure shown.
        if (stock.exec() == QDialog::Accepted) box("txt庫存數量")->setText(stock->total());
    });
    on("scmd特性", [this] {
        if (OperationGuard::isActive(this)) return;
        ModalChild notes(new frm紙品特性(this));
        notes->openOn({currentKey()});
        if (notes.exec() != QDialog::Accepted) return;
        const QStringList saved = notes->notes();
        // The notes count from 0 and the boxes from 1: saved[0] goes to txt特性1 and saved[5] to
        // txt特性6. The list must hold at least six entries.
        for (int i = 0; i < 6; ++i) box(QStringLiteral("txt特性%1").arg(i + 1).toUtf8().constData())->setText(saved[i]);
    });
    // The list-price window edits this page's boxes.
    auto listPrice = [this](const QString& side) {
        // A local object whose address travels in the request. That works because the window is
        // opened modal and the call returns after it is closed; opened non-modal, the window would
        // hold a pointer to an object already gone.
        NamedFields page(this);
        openChild(QStringLiteral("frm紙品牌價"), true, {currentKey(), {}, side, &page});
    };
    on("scmd進貨牌價", [listPrice] { listPrice(QStringLiteral("進貨")); });
    on("scmd銷貨牌價", [listPrice] { listPrice(QStringLiteral("銷貨")); });
    on("scmd紙類", [this] {
        QString category;
        try {
            BusyPointer busy;
            // With no match or a failed read, category stays empty and the window opens all the
            // same, on no particular category.
            if (auto found = FindCategoryByCodeOrName(db::conn(), box("txt類別代號")->text().trimmed())) category = found->first;
        } catch (const std::exception& e) {
            msg::reportError(QStringLiteral("依類別代號取得類別資料錯誤"), e, this);
        }
        openChild(QStringLiteral("frm紙類名稱設定"), false, {category});
    });
    on("scmd結轉成本", [this] {
        // A run carried the costs forward: the page shows them.
        if (openChild(QStringLiteral("frm紙品結轉成本"), true)) OpenRecordForEdit(currentKey());
    });
    on("scmd分類查詢", [this] { openChild(QStringLiteral("frm庫存查詢作業"), false); });
    on("scmd調整標準價格", [this] { openChild(QStringLiteral("frm整批調整_紙品"), true); });
    on("scmd類別", [this] { categoryLookupButton(); });
}

// True can come only from a modal window. A non-modal opening returns false at once, and so does a
// call refused because an operation is running, so a caller may act on true as a finished run.
bool frm紙品基本資料::openChild(const QString& name, bool modal, const OpenRequest& request)
{
    if (OperationGuard::isActive(this)) return false;
    if (modal) return ShowNamedFormModal(name, this, request);
    ShowNamedForm(name, this, request);
    return false;
}

void frm紙品基本資料::setSubWindowsEnabled(bool on)
{
    scmd特性->setEnabled(on);
    scmd倉別->setEnabled(on);
}

void frm紙品基本資料::showPriceButtons()
{
    const QString unit = cbo計價單位->currentText().trimmed();
    // The list-price windows are offered for 令 and 張 only; with 磅 or an empty unit both buttons
    // are hidden.
    const bool show = unit == QStringLiteral("令") || unit == QStringLiteral("張");
    scmd進貨牌價->setVisible(show);
    scmd銷貨牌價->setVisible(show);
}

// The buttons follow the unit during loading as well, since that changes no value; only the
// recomputation waits for the user.
void frm紙品基本資料::pricingUnitChanged()
{
    showPriceButtons();
    if (!m_loading) RecomputeReamWeight();
}

// ------------------------------------------------------------------------------ entry rules

void frm紙品基本資料::RecomputeReamWeight()
{
    // Works from what stands in the boxes, saved or not, and replaces both the ream weight and the
    // weight. The precision of the ream weight comes from the pattern in gReamWeightFormat.
    const ReamFigures f = ComputeReamFigures(number(box("txt長")), number(box("txt基重")), number(box("txt寬")),
                                             cbo規格單位->currentText(), chk捲筒->isChecked(), cbo計價單位->currentText(),
                                             PatternDecimals(gReamWeightFormat));
    box("txt令重")->setText(NumberToText(f.reamWeight));
    box("txt重量")->setText(NumberToText(f.weight));
    // For units where the list price does not follow the ream weight, the two prices stay as they
    // were typed or loaded.
    if (ListPriceFollowsReamWeight(cbo計價單位->currentText())) {
        // Reads the ream weight back from the box just written, so the price is built on the
        // figure the user sees. The box must be set before this line.
        box("txt進貨牌價")->setText(NumberToText(ListPriceFromPound(number(box("txt令重")), number(box("txt每磅進價")))));
        box("txt銷貨牌價")->setText(NumberToText(ListPriceFromPound(number(box("txt令重")), number(box("txt每磅售價")))));
    }
}

// Serves Enter in the ream-weight box: the typed ream weight is taken as given, and only the
// weight and the list prices follow it. RecomputeReamWeight would replace the typed figure with
// one worked out from size and basis weight.
void frm紙品基本資料::RecomputeWeight()
{
    box("txt重量")->setText(
        NumberToText(WeightFromReamWeight(number(box("txt令重")), chk捲筒->isChecked(), cbo計價單位->currentText())));
    if (ListPriceFollowsReamWeight(cbo計價單位->currentText())) {
        box("txt進貨牌價")->setText(NumberToText(ListPriceFromPound(number(box("txt令重")), number(box("txt每磅進價")))));
        box("txt銷貨牌價")->setText(NumberToText(ListPriceFromPound(number(box("txt令重")), number(box("txt每磅售價")))));
    }
}

void frm紙品基本資料::lengthOrWidthEntered()
{
    // Needed besides the recomputation through the unit below: if the proposed unit is the one
    // already shown, setting it changes nothing and may start no recomputation.
    RecomputeReamWeight();
    const double length = number(box("txt長")), width = number(box("txt寬"));
    // Setting the unit recomputes again with it.
    cbo規格單位->setCurrentText(ProposedSizeUnit(length, width));
    cbo絲向->setCurrentText(ProposedGrain(length, width));
}

// Serves both sides; the caller pairs each pound price with its own list price, 每磅進價 with 進貨牌價 and
// 每磅售價 with 銷貨牌價. Its unit test, ListPriceFollowsPoundPrice, is a separate one from that of the
// recomputing methods.
void frm紙品基本資料::poundPriceEntered(QLineEdit* perPound, QLineEdit* listPrice)
{
    if (!ListPriceFollowsPoundPrice(cbo計價單位->currentText())) return;
    listPrice->setText(NumberToText(ListPriceFromPound(number(box("txt令重")), number(perPound))));
}

void frm紙品基本資料::ParseProductCode()
{
    const QString code = box("txt紙品代號")->text();
    // The leading :: reaches the free function; without it the name would mean this method, which
    // takes no argument.
    const ProductCodeParts p = ::ParseProductCode(code);
    const ReamFigures f = ComputeReamFigures(p.length, p.basisWeight, p.width, cbo規格單位->currentText(), chk捲筒->isChecked(),
                                             cbo計價單位->currentText(), PatternDecimals(gReamWeightFormat));
    // Only the brand and the category need the database. The figures are worked out before it and
    // written after it, so a failed read is reported and the sizes and weights still reach the
    // page.
    try {
        BusyPointer busy;
        const CodeClassification k = ClassifyProductCode(db::conn(), code);
        if (k.brandName) cbo廠牌->setEditText(*k.brandName);
        // When the code names no known brand or category, what the page holds stays. The category
        // code is set before its name, because changing the code clears Lbl類別.
        if (k.category) {
            box("txt類別代號")->setText(k.category->first);
            Lbl類別->setText(k.category->second);
        }
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依代號取得紙品廠牌資料錯誤!"), e, this);
    }
    box("txt長")->setText(NumberToText(p.length));
    box("txt寬")->setText(NumberToText(p.width));
    box("txt基重")->setText(NumberToText(p.basisWeight));
    box("txt令重")->setText(NumberToText(f.reamWeight));
    box("txt重量")->setText(NumberToText(f.weight));
    // A blank product name is filled with the name of the paper type; a name already there is
    // kept. This must follow the classification, which may have just set Lbl類別.
    if (box("txt紙品名稱")->text().trimmed().isEmpty()) box("txt紙品名稱")->setText(Lbl類別->text().trimmed());
    // The grain is proposed from the sizes now in the boxes. Unlike lengthOrWidthEntered, this
    // method leaves the size unit alone.
    cbo絲向->setCurrentText(ProposedGrain(number(box("txt長")), number(box("txt寬"))));
}

void frm紙品基本資料::EnterCategory() { EnterCategoryCode(*box("txt類別代號"), *Lbl類別, this); }

void frm紙品基本資料::categoryLookupButton() { ChooseCategory(*box("txt類別代號"), *Lbl類別, this); }

// ------------------------------------------------------------------------------ lists

void frm紙品基本資料::OnFirstActivation()
{
    lbl上次調整日期->setText(QStringLiteral("-"));
    cbo規格單位->clear();
    // The order matters: index 0, kInch, is what AddDefaults and ForgetShownChoices select.
    cbo規格單位->addItems({kInch, kTaiChi, kCentimetre});
    fillProductLists();
}

void frm紙品基本資料::EnterOpeningMode()
{
    RecordForm::EnterOpeningMode();
    // Read for the opening only: a later look at the highest code reads it again.
    m_openingHighest.reset();
}

void frm紙品基本資料::fillProductLists()
{
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        // The phrases under one look at their mark, the other lists sent with it (one round trip).
        std::vector<db::Rows> lists;
        // Results are used by position. phraseRows follows the four phrase categories, and lists
        // follows the four statements: 0 brands, 1 paper types, 2 settings, 3 the highest product
        // code. A change of order here needs the indexes below changed with it.
        const QList<db::Rows> phraseRows =
            PhraseRows(c, {QStringLiteral("04-包裝方式"), QStringLiteral("05-絲向"), QStringLiteral("03-倉別"), QStringLiteral("01-計價單位")},
                       {{QStringLiteral("SELECT 名稱 FROM 紙品廠牌資料 ORDER BY 代號"), {}},
                        {QStringLiteral("SELECT 類別 FROM 紙品類別資料 ORDER BY 代號"), {}},
                        {QStringLiteral("SELECT 紙品成本結轉時間 FROM 系統資料 LIMIT 1"), {}},
                        HighestKeyRead(QStringLiteral("紙品資料"), QStringLiteral("紙品代號"))},
                       lists);
        // Kept for TakeHighestKey, so that the opening needs no second read for the last product.
        m_openingHighest = lists[3];
        QList<QStringList> phrases;
        for (const db::Rows& rows : phraseRows) phrases << PhraseTextsOf(rows);
        fillList(phrases[0], {cbo包裝方式});
        fillList(phrases[1], {cbo絲向});
        QStringList brands, categories;
        for (const db::Row& r : lists[0]) brands << r.text(0);
        // The two query boxes are still null if the query page has not been built; fillList skips
        // them, and BuildQueryPageControls copies the items later.
        fillList(brands, {cbo廠牌, cbo廠牌查詢, cbo查詢廠牌});
        for (const db::Row& r : lists[1]) categories << r.text(0);
        fillList(categories, {cbo認定類別, cbo查詢紙類});
        fillList(phrases[2], {cbo倉別, cbo倉別查詢});
        // Filling this list changes its current unit, and the change handler would otherwise
        // recompute the weights and prices. The catch below resets the flag too, as a failure in
        // between would leave recomputation off.
        m_loading = true;
        fillList(phrases[3], {cbo計價單位});
        m_loading = false;
        const db::Rows& settings = lists[2];
        if (!settings.empty()) lbl上次調整日期->setText(settings.front().text(0).trimmed());
        if (lbl上次調整日期->text().trimmed().isEmpty()) lbl上次調整日期->setText(QStringLiteral("-"));
    } catch (const std::exception& e) {
        m_loading = false;
        msg::reportError(QStringLiteral("取得所有片語資料錯誤"), e, this);
    }
}

// Covers the lists of the record page and of the query page; those of a query page not yet built
// are null and are passed over.
void frm紙品基本資料::unlockProductLists()
{
    for (QComboBox* b : {cbo規格單位, cbo計價單位, cbo廠牌, cbo廠牌查詢, cbo查詢廠牌, cbo查詢紙類, cbo包裝方式, cbo絲向, cbo認定類別, cbo倉別,
                         cbo倉別查詢})
        if (b) SetLocked(b, false);
    // EnterEditMode sets this when it finds no product at all; unlocking the lists ends that
    // state.
    EmptyTableSeen = false;
}

// ------------------------------------------------------------------------------ modes

void frm紙品基本資料::setAnomalyKey(bool pressed)
{
    m_anomalyKey->setChecked(pressed);
    // The search key is released when the anomaly key goes down, so the two do not show pressed
    // together. Releasing the anomaly key does not press search again.
    if (pressed)
        if (QAction* search = toolbar()->findChild<QAction*>(QStringLiteral("search"))) search->setChecked(false);
}

bool frm紙品基本資料::anomalyKeyPressed() const { return m_anomalyKey->isChecked(); }

RecordMode frm紙品基本資料::PageModeOf(RecordMode mode) const
{
    // Anomaly mode has no page of its own and shows the query page; the other modes keep the page
    // the shared form gives them.
    return mode == RecordMode::Anomaly ? RecordMode::Query : RecordForm::PageModeOf(mode);
}

void frm紙品基本資料::EnterAddMode()
{
    setAnomalyKey(false);
    RecordForm::EnterAddMode();
}

void frm紙品基本資料::AddDefaults()
{
    setSubWindowsEnabled(false);
    SetEditableLook(*cbo計價單位);
    // The stock quantity shows as read-only here as it does in ShowRecord; its figure comes from
    // the stock window, which is off until a stored product is shown.
    SetReadOnlyLook(*box("txt庫存數量"));
    LoadedPricingUnit.clear();
    LetEventsRun();
    unlockProductLists();
    // A new product starts as sheet paper.
    chk捲筒->setChecked(false);
    cbo規格單位->setCurrentIndex(cbo規格單位->count() > 0 ? 0 : -1);
    if (cbo計價單位->count() > 0) {
        // As a user's choice: the 牌價 buttons and the ream weight follow.
        cbo計價單位->setCurrentIndex(-1);
        // By way of -1 this is a change even if index 0 was current before; a combo signals only
        // when the index really changes.
        cbo計價單位->setCurrentIndex(0);
    }
    for (QComboBox* b : {cbo廠牌, cbo廠牌查詢, cbo包裝方式, cbo絲向, cbo認定類別, cbo倉別, cbo倉別查詢}) {
        if (!b) continue;   // the query page not built yet
        b->setCurrentIndex(-1);
        // Index -1 alone is not enough: if nothing was chosen before, it is no change, and text
        // typed freely into the box would stay.
        b->setEditText(QString());
    }
    box("txt類別代號")->clear();
    setEnabled(true);
    keyBox()->setFocus(Qt::OtherFocusReason);
}

int frm紙品基本資料::TakeHighestKey()
{
    // The exchange takes the rows read at the opening and empties the store in one step, so they
    // serve once and later calls read again. Status 0 means a key was found, 1 that the table
    // holds none; m_highestStatus carries it to EnterEditMode.
    if (const std::optional<db::Rows> read = std::exchange(m_openingHighest, std::nullopt)) {
        bool found = false;
        const QString key = HighestKeyOf(*read, &found);
        if (found) setCurrentKey(key);
        m_highestStatus = found ? 0 : 1;
    } else {
        m_highestStatus = RecordForm::TakeHighestKey();
    }
    return m_highestStatus;
}

void frm紙品基本資料::EnterEditMode()
{
    setAnomalyKey(false);
    setSubWindowsEnabled(true);
    // Set back before the shared form takes over, so that the tests below judge only this entry
    // and not the status of an earlier one.
    m_highestStatus = 0;
    RecordForm::EnterEditMode();
    // Only status 1 marks the table as empty. Any status other than 0 means no product is shown,
    // so the windows that need one are switched off and the choices are cleared.
    if (m_highestStatus == 1) EmptyTableSeen = true;
    if (m_highestStatus != 0) {
        setSubWindowsEnabled(false);
        ForgetShownChoices();
    }
}

// No product shown (the last one deleted, a failed display): the lists stay, the product's choices
// go with it (its roll box and 牌價 buttons too) and the size unit shows as the window opened. The
// characteristics and stock windows serve a stored product only: off until one is shown again.
void frm紙品基本資料::ForgetShownChoices()
{
    setSubWindowsEnabled(false);
    for (QComboBox* b : {cbo計價單位, cbo廠牌, cbo包裝方式, cbo絲向, cbo認定類別, cbo倉別, cbo規格單位}) {
        const QSignalBlocker quiet(b);   // nothing to work out from them on the empty page
        b->setCurrentIndex(-1);
        b->clearEditText();
        if (b == cbo規格單位 && b->count() > 0) b->setCurrentIndex(0);
    }
    chk捲筒->setChecked(false);
    // The blocked signals also kept the unit's change handler from running, so the buttons are
    // brought in line here.
    showPriceButtons();
}

void frm紙品基本資料::OpenRecordForEdit(const QString& key)
{
    setAnomalyKey(false);
    setSubWindowsEnabled(true);
    RecordForm::OpenRecordForEdit(key);
}

// Returns 0 when the product is shown and 9 when it does not exist or cannot be read. These
// returns set m_loading back to false; a new early return must do the same, or later unit changes
// would no longer recompute.
int frm紙品基本資料::ShowRecord(const QString& key)
{
    const QString code = key.trimmed();
    BusyPointer busy;
    m_loading = true;
    BeginShowRecord();
    // The kept lists take picking again after a failed display or an empty table locked them.
    unlockProductLists();
    SetReadOnlyLook(*box("txt庫存數量"));
    SetEditableLook(*cbo計價單位);
    // Emptied before the read, so that after a failed display the unit of the previous product is
    // not taken for this one's.
    LoadedPricingUnit.clear();
    db::Connection& c = db::conn();
    // A product priced by ream, pound or sheet that a line names keeps its pricing unit.
    const auto countedUnit = [](const QString& unit) {
        return unit == QStringLiteral("令") || unit == QStringLiteral("磅") || unit == QStringLiteral("張");
    };
    // Tells the reader for which products the question of use matters: for other pricing units the
    // answer would change nothing here.
    const auto askUse = [&](const Record& r) { return countedUnit(r.text(QStringLiteral("計價單位"))); };
    // Shown as its recount leaves it: read at once with what tells whether the recount has anything
    // to do, and recounted (then read again) only when it may.
    std::optional<ShownProduct> counted;
    try {
        counted = ReadShownProduct(c, code, askUse, ProductRecountDueReads(c.engine(), code), [](const std::vector<db::Rows>& due) {
            // Accepts the product only if each of the due reads came back without rows. A single
            // row in one of them means a recount may be needed, which is then done below before
            // the product is read again.
            return std::all_of(due.begin(), due.end(), [](const db::Rows& r) { return r.empty(); });
        });
    } catch (const std::exception&) {
        // Done again below one part at a time, each failure reported as its own.
    }
    if (!counted) {
        try {
            RecountProductStock(c, code, false);
        } catch (const std::exception& e) {
            // A failed recount is reported but does not end the display: the product is still read
            // and shown with the stock it has stored.
            msg::reportError(QStringLiteral("調整紙品庫存錯誤"), e, this);
        }
    }
    try {
        const ShownProduct p = counted ? *counted : ReadShownProduct(c, code, askUse);
        // A missing product ends quietly with 9; this method shows no message for it.
        if (!p.record) {
            m_loading = false;
            return 9;
        }
        ShowRecordFields(*p.record);
        LoadedPricingUnit = cbo計價單位->currentText().trimmed();
        // Both conditions are needed. A product priced by 令 that no line names can still change
        // its unit, and so can one priced by some other unit that a line does name.
        if (countedUnit(LoadedPricingUnit) && p.inUse) SetReadOnlyLook(*cbo計價單位);
    } catch (const std::exception&) {
        m_loading = false;
        return 9;
    }
    showPriceButtons();
    m_loading = false;
    setSubWindowsEnabled(true);
    EndShowRecord(box("txt紙品名稱"));
    return 0;
}

// Three values are set by hand on top of what the shared form collects: the paper type name from
// its label, the roll box as 1 or 0, and the number in txt條數, which belongs to the column 條束. A
// count of 12 there is saved as 條束 = 12.
Record frm紙品基本資料::CollectRecord() const
{
    Record r = RecordForm::CollectRecord();
    r.set(QStringLiteral("類別"), Lbl類別->text());
    r.set(QStringLiteral("捲筒"), chk捲筒->isChecked() ? 1.0 : 0.0);
    r.set(QStringLiteral("條束"), db::jetVal(txt條數->text()));
    return r;
}

void frm紙品基本資料::ShowRecordFields(const Record& r)
{
    // The former state is restored at the end, not simply cleared: ShowRecord calls this with the
    // flag already set and needs it to stay set.
    const bool loading = m_loading;
    m_loading = true;
    RecordForm::ShowRecordFields(r);
    // Comes after the shared form has filled the boxes, because a changed category code clears
    // this label. A record without one of the three columns leaves the control concerned
    // untouched.
    if (r.has(QStringLiteral("類別"))) Lbl類別->setText(r.text(QStringLiteral("類別")).trimmed());
    if (r.has(QStringLiteral("捲筒"))) chk捲筒->setChecked(int(r.number(QStringLiteral("捲筒"))) != 0);
    if (r.has(QStringLiteral("條束"))) txt條數->setText(NumberToText(r.number(QStringLiteral("條束"))));
    m_loading = loading;
}

// ------------------------------------------------------------------------------ save, delete

// Own save: the defaults and the derived category land on the page before the check speaks, and the writer needs the pricing unit loaded.
void frm紙品基本資料::SaveRecord()
{
    Record r = CollectRecord();
    // The defaults land on the page before anything is checked.
    ApplyProductDefaults(r);
    // A box is rewritten only if its number differs from the one in the record. A discount typed
    // as 5.0 therefore stays as typed when the record holds 5, while a changed default replaces
    // the text.
    for (const char* column : {"折扣前銷貨牌價", "銷貨牌價折扣", "折扣前進貨牌價", "進貨牌價折扣"}) {
        const QString col = QString::fromUtf8(column);
        if (QLineEdit* b = qobject_cast<QLineEdit*>(field(col)); b && db::jetVal(b->text()) != r.number(col))
            b->setText(NumberToText(r.number(col)));
    }
    try {
        CheckProduct(r);
    } catch (const RuleViolation& v) {
        box("txt類別代號")->setText(r.text(QStringLiteral("類別代號")));
        ReportViolation(v);
        return;
    }
    // If the user declines here, nothing is written, but the defaults already put on the page stay
    // there.
    if (!ConfirmUpdate()) return;
    const bool adding = currentMode() == RecordMode::Add;
    try {
        BusyPointer busy;
        // An empty old code marks a new product. When editing, currentKey() is the code the
        // product is stored under, which can differ from the one now in the key box.
        WriteProduct(db::conn(), r, adding ? QString() : currentKey(), LoadedPricingUnit);
    } catch (const std::exception& e) {
        ReportSaveError(e, QStringLiteral("紙品代號重複!"));
        return;
    }
    ReportSaved();
    // Read before the page moves on, because EnterAddMode resets the unit box. If the same product
    // stays on the page, its next save must pass the unit just written as the loaded one.
    const QString unit = cbo計價單位->currentText().trimmed();
    if (adding) {
        EnterAddMode();
    } else if (codeEditConfirmed()) {
        // The product may now be stored under another code: the highest key is taken anew, and the
        // product is opened again under the code in the key box.
        TakeHighestKey();
        OpenRecordForEdit(keyBox()->text().trimmed());
    }
    LoadedPricingUnit = unit;
}

void frm紙品基本資料::DeleteRecord(const QString& key)
{
    if (!ConfirmDelete()) return;
    QString following;
    try {
        BusyPointer busy;
        LetEventsRun();
        // Returns the code of the product to show next. A refusal by a rule and a failure both
        // leave before ReportDeleted, so the product stays on the page.
        following = RemoveProduct(db::conn(), key);
    } catch (const RuleViolation& v) {
        ReportViolation(v);
        return;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("刪除錯誤"), e, this);
        return;
    }
    ReportDeleted();
    // With no product left to follow, edit mode is entered afresh, which also deals with an empty
    // table.
    if (following.isEmpty()) EnterEditMode();
    else OpenRecordForEdit(following);
}

// ------------------------------------------------------------------------------ query page

void frm紙品基本資料::addQueryOptions()
{
    // The order gives each option its index, on which ApplyQueryOption, BuildQuerySql and the
    // connections of the brand and type lists rely: 0 is the code, 6 the brand, 7 the paper type.
    // An option inserted in the middle would shift them all.
    const char* const options[][3] = {
        {"紙品代號", "紙品代號", "19"}, {"紙品名稱", "紙品名稱", "16"}, {"紙名長寬", "紙品名稱", "16"}, {"紙名基重", "紙品名稱", "16"},
        {"紙名令重", "紙品名稱", "16"}, {"批　　號", "批號", "20"},     {"廠       牌", "廠牌", "6"},   {"紙       類", "類別", "14"},
    };
    for (const auto& o : options) addQueryOption(QString::fromUtf8(o[0]), o[1], QString::fromUtf8(o[2]).toInt());
}

// Built with the query page, when the user first goes to it.
void frm紙品基本資料::BuildQueryPageControls()
{
    queryList()->hide();

    QFrame* frame = queryFrame();
    frame->findChild<QPushButton*>(QStringLiteral("scmd確定"))->setText(QStringLiteral(" 確 定 "));
    frame->findChild<QPushButton*>(QStringLiteral("scmd取消"))->setText(QStringLiteral(" 取 消 "));
    auto* fl = static_cast<QVBoxLayout*>(frame->layout());
    m_queryCaptions[0] = queryCaption();
    m_queryTexts[0] = queryText();
    InstallUpperCase(m_queryTexts[0]);
    auto* lists = new QHBoxLayout;
    cbo查詢廠牌 = list("cbo查詢廠牌", frame);
    cbo查詢紙類 = list("cbo查詢紙類", frame);
    lists->addWidget(cbo查詢廠牌, 1);
    lists->addWidget(cbo查詢紙類, 1);
    // Positions count the items already in the frame's layout. The lists go in at 3 first and push
    // the rest down, which puts the extra boxes, added at 4 afterwards, directly below them.
    fl->insertLayout(3, lists);
    // The brand and paper-type options are chosen from their lists: the cursor goes there.
    for (const auto& [option, chosen] : {std::pair{6, cbo查詢廠牌}, std::pair{7, cbo查詢紙類}})
        connect(queryOptionButton(option), &QRadioButton::clicked, this, [this, chosen] {
            if (queryFrame()->isVisible()) chosen->setFocus(Qt::OtherFocusReason);
        });
    // Under the lists; each option limits the boxes it uses.
    const QueryBoxes* sizes = addQueryBoxes(1, 2, {.maxLength = 32767, .layoutIndex = 4});
    sizes->grid()->setColumnStretch(2, 0);   // the boxes take the width
    // Slot 0 of both arrays is the shared form's own caption and box; 1 and 2 are the extra ones,
    // used for sizes and weights.
    for (int i = 1; i <= 2; ++i) {
        m_queryCaptions[i] = sizes->caption(i);
        m_queryTexts[i] = sizes->box(i);
    }

    // The filter bar over the list.
    auto* bar = new QWidget(queryPage());
    bar->setObjectName(QStringLiteral("pic篩選"));
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(0, 0, 0, 0);
    chk庫存 = new QCheckBox(QStringLiteral("庫存 > 0"), bar);
    chk庫存->setObjectName(QStringLiteral("chk庫存"));
    bl->addWidget(chk庫存);
    bl->addWidget(new QLabel(QStringLiteral("廠牌:"), bar));
    cbo廠牌查詢 = list("cbo廠牌查詢", bar);
    bl->addWidget(cbo廠牌查詢, 1);
    bl->addWidget(new QLabel(QStringLiteral("倉別:"), bar));
    cbo倉別查詢 = list("cbo倉別查詢", bar);
    bl->addWidget(cbo倉別查詢, 1);
    auto* ok = new QPushButton(QStringLiteral("確定"), bar);
    ok->setObjectName(QStringLiteral("cmd確定"));
    ok->setAutoDefault(false);
    bl->addWidget(ok);
    static_cast<QVBoxLayout*>(queryPage()->layout())->insertWidget(0, bar);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        OperationGuard guard(this);
        // Announces the conditions of the filter bar for a single run: BuildQuerySql uses them
        // only while this is set and resets it.
        ExtraFiltersPending = true;
        RunQuery();
    });
    // A click on the query page runs the query without setting ExtraFiltersPending, so the
    // conditions of the filter bar do not apply to that run.
    OnClick(queryPage(), [this](QPoint) {
        if (!OperationGuard::isActive(this)) RunQuery();
    });
    setQueryFocusesList(false);

    // The lists as the record page's hold them, none chosen, and locked as they are.
    fillList(ComboItems(*cbo廠牌), {cbo廠牌查詢, cbo查詢廠牌});
    // fillProductLists passed over these boxes if they did not exist yet, so they take their items
    // from the record page, without another read of the database.
    fillList(ComboItems(*cbo認定類別), {cbo查詢紙類});
    fillList(ComboItems(*cbo倉別), {cbo倉別查詢});
    for (QComboBox* b : {cbo廠牌查詢, cbo查詢廠牌, cbo查詢紙類, cbo倉別查詢}) SetLocked(b, IsLocked(cbo廠牌));
}

void frm紙品基本資料::ApplyQueryOption(int index)
{
    struct Prompt {
        const char* captions[3];
        int limits[3];   // 0: not used; -1: the list instead of text 0
    };
    const Prompt prompts[] = {
        {{"紙品代號:", "", ""}, {19, 0, 0}},
        {{"紙品名稱:", "", ""}, {16, 0, 0}},
        {{"紙品名稱:", "長        度:", "寬        度:"}, {16, 10, 10}},
        {{"紙品名稱:", "基        重:", ""}, {16, 10, 0}},
        {{"紙品名稱:", "令        重:", ""}, {16, 10, 0}},
        {{"批　　號:", "", ""}, {20, 0, 0}},
        {{"廠　　牌:", "", ""}, {-1, 0, 0}},
        {{"紙　　類:", "", ""}, {-1, 0, 0}},
    };
    // An index outside the table leaves the page as it is; this test must come before prompts is
    // read.
    if (index < 0 || index > 7) return;
    const Prompt& p = prompts[index];
    queryList()->hide();
    cbo查詢廠牌->setVisible(index == 6);
    cbo查詢紙類->setVisible(index == 7);
    // Option 2 has limits 16, 10 and 10, so all three boxes are shown. Option 3 has 16, 10 and 0,
    // which hides the third caption and box. Option 6 has -1, 0 and 0: the first caption stays,
    // but its box gives way to the brand list.
    for (int i = 0; i < 3; ++i) {
        const bool used = p.limits[i] != 0;
        m_queryCaptions[i]->setText(QString::fromUtf8(p.captions[i]));
        m_queryCaptions[i]->setVisible(i == 0 || used);
        m_queryTexts[i]->setVisible(p.limits[i] > 0);
        if (p.limits[i] > 0) {
            // Only boxes the option uses are emptied. Hidden ones may keep old text, which does no
            // harm as long as BuildQuerySql reads just the boxes of its option.
            m_queryTexts[i]->clear();
            m_queryTexts[i]->setMaxLength(p.limits[i]);
        }
    }
}

void frm紙品基本資料::EnterQueryMode()
{
    // A page started afresh empties the boxes the first option hides.
    if (queryResetPending() && m_queryTexts[1])
        for (int i = 1; i <= 2; ++i) m_queryTexts[i]->clear();
    // Skipped while EnterAnomalyQueryMode is the caller, since that has just pressed the key.
    if (!m_enteringAnomaly) setAnomalyKey(false);
    RecordForm::EnterQueryMode();
}

void frm紙品基本資料::EnterAnomalyQueryMode()
{
    // The mode becomes Anomaly only after the query page has been entered, so a query run during
    // the entry can tell from this flag alone that the anomaly condition applies. RunQuery and
    // BuildQuerySql therefore test the flag as well as the mode.
    m_enteringAnomaly = true;
    setAnomalyKey(true);
    EnterQueryMode();
    m_enteringAnomaly = false;
    setCurrentMode(RecordMode::Anomaly);
    setAnomalyKey(true);
}

void frm紙品基本資料::RunQuery()
{
    RecordForm::RunQuery();
    if (m_enteringAnomaly || currentMode() == RecordMode::Anomaly) setAnomalyKey(true);
}

void frm紙品基本資料::BuildQuerySql()
{
    // Columns count from 0 in the order of the SELECT below: 2 and 3 are length and width, 7 to 10
    // are stock, basis weight, ream weight and weight. A column added to the SELECT shifts these
    // numbers.
    QueryRightAligned = {2, 3, 7, 8, 9, 10};
    // One width for each of the 14 selected columns. The two widths of 0 fall on 倉別 and on the
    // product code selected a second time as the last column.
    QueryColumnWidths = {2200, 1700, 700, 700, 700, 500, 500, 700, 700, 700, 700, 0, 1500, 0};
    QStringList where;
    QueryParams.clear();
    // An empty condition holds for every product, those whose column is empty or missing too.
    auto contains = [&](const QString& column, const QString& text, bool numeric = false) {
        if (text.trimmed().isEmpty()) return;
        where << (numeric ? QStringLiteral("jet_mid(%1, 1) LIKE ? ESCAPE '!'").arg(column) : QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(column));
        // Each condition adds its parameter at once, because placeholders are matched by position.
        // LikeEscaped goes with ESCAPE '!' and makes a typed % or _ stand for itself. Numeric
        // columns are compared as text, so 20 finds 20 as well as 120.
        QueryParams.push_back(QStringLiteral("%") + LikeEscaped(text.trimmed()) + QStringLiteral("%"));
    };
    // ProductsContaining is given QueryParams too, so its condition must enter the list right
    // after the call, ahead of those below, to keep placeholders and parameters in the same order.
    const QString t0 = m_queryTexts[0]->text(), t1 = m_queryTexts[1]->text(), t2 = m_queryTexts[2]->text();
    // A code or name searched finds its few products through the lookups' contains-index first.
    if (queryOption() >= 0 && queryOption() <= 4)
        if (const QString found = ProductsContaining(db::conn(), t0.trimmed(), QStringLiteral("紙品代號"), QueryParams); !found.isEmpty())
            where << found;
    // Options 1 to 4 search the name, and 2 to 4 add measures to it. With option 2, an empty name,
    // length 31 and width 43, contains adds two conditions, on 長 and 寬, with the parameters %31%
    // and %43%.
    switch (queryOption()) {
    case 0: contains(QStringLiteral("紙品代號"), t0); break;
    case 1: contains(QStringLiteral("紙品名稱"), t0); break;
    case 2:
        contains(QStringLiteral("紙品名稱"), t0);
        contains(QStringLiteral("長"), t1, true);
        contains(QStringLiteral("寬"), t2, true);
        break;
    case 3:
        contains(QStringLiteral("紙品名稱"), t0);
        contains(QStringLiteral("基重"), t1, true);
        break;
    case 4:
        contains(QStringLiteral("紙品名稱"), t0);
        contains(QStringLiteral("令重"), t1, true);
        break;
    case 5: contains(QStringLiteral("批號"), t0); break;
    case 6: contains(QStringLiteral("廠牌"), cbo查詢廠牌->currentText()); break;
    case 7: contains(QStringLiteral("類別"), cbo查詢紙類->currentText()); break;
    default: break;
    }
    if (ExtraFiltersPending) {
        if (chk庫存->isChecked()) where << QStringLiteral("庫存數量 > 0");
        contains(QStringLiteral("廠牌"), cbo廠牌查詢->currentText());
        contains(QStringLiteral("倉別"), cbo倉別查詢->currentText());
    }
    // Reset after each build, so a query started in another way does not carry the bar's
    // conditions along.
    ExtraFiltersPending = false;
    // A product counts as an anomaly when its paper type, brand or basis weight is not filled in.
    // The brackets are needed: without them the OR would escape the AND that joins this to the
    // other conditions.
    if (m_enteringAnomaly || currentMode() == RecordMode::Anomaly)
        where << QStringLiteral("(類別 = '' OR 廠牌 = '' OR 基重 = 0)");
    QString sql = QStringLiteral("SELECT 紙品代號, 紙品名稱, 長, 寬, 廠牌, 規格單位 AS 規格, 計價單位 AS 計價, 庫存數量 AS 庫存, 基重, 令重, "
                                 "重量, 倉別, 類別 AS 紙類, 紙品代號 AS \"H紙品代號\" FROM 紙品資料");
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    setQuerySql(sql + QStringLiteral(" ORDER BY 紙品代號"));
}

void frm紙品基本資料::QuickFindProduct(const QString& code)
{
    bool exists = false;
    try {
        BusyPointer busy;
        exists = !db::conn().query(QStringLiteral("SELECT 紙品代號 FROM 紙品資料 WHERE 紙品代號 = ?"), {code}).empty();
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("速查錯誤"), e, this);
        return;
    }
    // Only an exact match opens the product. Otherwise the text goes to the query page under
    // option 0, which finds codes that merely contain it.
    if (exists) {
        OpenRecordForEdit(code);
        return;
    }
    EnterQueryModeFor(0, code);
}

// ------------------------------------------------------------------------------ print page

// Built with the print page, when the user first goes to it.
void frm紙品基本資料::BuildPrintPageControls()
{
    ReportDialog* dialog = reportDialog();
    auto* group = new QGroupBox(dialog);
    group->setObjectName(QStringLiteral("frame列印條件"));
    auto* gl = new QGridLayout(group);
    gl->addWidget(caption(QStringLiteral("紙品名稱:"), group), 0, 0);
    // Box 0 takes a name of up to 50 characters; 1 and 2 take length and width, 10 characters each
    // and limited to number keys. Their object names count from 2.
    for (int i = 0; i < 3; ++i) {
        m_printBoxes[i] = new QLineEdit(group);
        m_printBoxes[i]->setObjectName(QStringLiteral("txt列印範圍(%1)").arg(i + 2));
        m_printBoxes[i]->setMaxLength(i == 0 ? 50 : 10);
        InstallSelectAllOnFocus(m_printBoxes[i]);
        if (i > 0) InstallKeyFilter(m_printBoxes[i], 3);
    }
    gl->addWidget(m_printBoxes[0], 0, 1, 1, 3);
    gl->addWidget(caption(QStringLiteral("長度寬度:"), group), 1, 0);
    gl->addWidget(m_printBoxes[1], 1, 1);
    gl->addWidget(new QLabel(QStringLiteral("＊"), group), 1, 2);
    gl->addWidget(m_printBoxes[2], 1, 3);
    const char* const stock[] = {"庫存 <> 0", "庫存 < 0", "全部"};
    auto* sl = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_stockOptions[i] = new QRadioButton(QString::fromUtf8(stock[i]), group);
        m_stockOptions[i]->setObjectName(QStringLiteral("opt庫存(%1)").arg(i));
        sl->addWidget(m_stockOptions[i]);
    }
    sl->addStretch();
    m_stockOptions[2]->setChecked(true);
    gl->addLayout(sl, 2, 1, 1, 3);
    static_cast<QVBoxLayout*>(dialog->layout())->insertWidget(2, group);
    dialog->setRangeLength(kCodeLength);
    // The single-record label keeps the page's code for its option but is not shown here.
    dialog->singleLabel()->hide();
    connect(dialog, &ReportDialog::backRequested, this, [this] {
        // Back to the anomaly list shows its key pressed again.
        if (currentMode() == RecordMode::Anomaly) setAnomalyKey(true);
    });
}

void frm紙品基本資料::EnterPrintMode()
{
    setAnomalyKey(false);
    RecordForm::EnterPrintMode();
    const QString code = keyBox()->text().trimmed();
    ReportDialog* dialog = reportDialog();
    dialog->preset(code, kCodeLength);
    // The name, size and stock boxes take input on every entry, also after a lock of the whole window.
    for (QLineEdit* b : m_printBoxes) UnlockControl(*b);
    // Each entry starts on the range option, whatever was chosen the time before.
    dialog->chooseOption(ReportDialog::Range);
}

PrintRequest frm紙品基本資料::ReadPrintRequest()
{
    ReportDialog* dialog = reportDialog();
    PrintRequest r = dialog->request();
    if (dialog->option() == ReportDialog::Range) {
        // The upper end is filled with z up to 19 characters, so that longer codes starting with
        // the entered text still fall within the range: 1AB is followed by sixteen z, and an empty
        // box becomes nineteen. qMax keeps the count from going below 0.
        const QString to = dialog->rangeBox(1)->text();
        r.rptTo = to + QString(qMax(0, int(kCodeLength - to.size())), QLatin1Char('z'));
    }
    r.rptFilter1 = m_printBoxes[0]->text().trimmed();
    // In this request the two date fields carry the length and the width, not dates.
    r.rptDateFrom = m_printBoxes[1]->text().trimmed();
    r.rptDateTo = m_printBoxes[2]->text().trimmed();
    // The buttons count from 0 and the request from 1: 1 is stock other than 0, 2 is stock below 0
    // and 3, the starting choice, is all products.
    r.rptOption1 = m_stockOptions[0]->isChecked() ? 1 : m_stockOptions[1]->isChecked() ? 2 : 3;
    return r;
}

PrintStatement frm紙品基本資料::PrintSelection(const PrintRequest& request) { return ProductRosterStatement(request); }

std::unique_ptr<report::Layout> frm紙品基本資料::CreateReport(const PrintRequest& request)
{
    return std::make_unique<rpt紙品名冊資料表>(request);
}
