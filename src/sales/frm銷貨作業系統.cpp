#include "sales/frm銷貨作業系統.h"
#include "common/ModalChild.h"
#include "common/LoadPointer.h"
#include "admin/Permissions.h"
#include "common/FormInput.h"
#include "common/LineDialog.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/NamedFields.h"
#include "common/NamedForms.h"
#include "common/PageFields.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/WidestValues.h"
#include "common/core/globals.h"
#include "master/PaperUnits.h"
#include "master/Phrases.h"
#include "master/frm複製資料.h"
#include "pricing/frm裁工加價.h"
#include "sales/DeliveryNotes.h"
#include "sales/SalesDocument.h"
#include "sales/SalesWindowData.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <span>

namespace {

// The grid's headings, in column order; the line column each holds ("" for those the save does not
// write: the computed 批價, the key, the loaded snapshot, the product's pricing unit, the cut mark).
const char* const kHeadings[] = {
    "紙品代號", "紙品名稱", "廠牌", "基重", "長", "寬", "令重", "單位", "令", "張 . .", "令數", "單價", "小計", "重量",
    "噸數", "包裝方式", "代", "出庫", "說明", "特性", "批價", "紙品代號1", "紙品名稱1", "廠牌1", "基重1", "長1", "寬1",
    "令重1", "單位1", "令1", "張1", "令數1", "說明1", "特性1", "特性2", "特性3", "特性4", "特性5", "特性6", "每束張數",
    "數量", "已出數量", "議價", "議價說明", "令價加價", "磅價加價", "小量加價", "基本量", "序", "銷貨單號",
    "原紙品代號1", "原令", "原張", "原令數", "計價單位", "裁"};
constexpr int kGridColumns = int(std::size(kHeadings));

QString lineColumnOf(int col)
{
    using F = frm銷貨作業系統;
    if (col == F::kPaid || col == F::kSeq || col == F::kNumber || col >= F::kOrigCode1) return {};
    if (col == F::kSheets) return Utf8("張");
    return Utf8(kHeadings[col - 1]);
}

const QString kReportKey = QStringLiteral("銷貨作業");

// The columns a clerk types into (the product code of a new line besides).
const int kTypedColumns[] = {frm銷貨作業系統::kName, frm銷貨作業系統::kReams, frm銷貨作業系統::kSheets, frm銷貨作業系統::kPacking,
                             frm銷貨作業系統::kRemark};

QLabel* caption(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* box(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(Utf8(name));
    if (maxLength > 0) b->setMaxLength(maxLength);
    return b;
}

QLabel* label(QWidget* parent, const char* name, int minWidth = 0)
{
    auto* l = new QLabel(parent);
    l->setObjectName(Utf8(name));
    if (minWidth) l->setMinimumWidth(minWidth);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(Utf8(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

QString plain(double v) { return NumberToText(v); }

// A cell's text formatted with a pattern, left as typed when it is no number.
QString formatted(const QString& text, const QString& pattern)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return t;
    bool ok = false;
    t.toDouble(&ok);
    return ok ? db::jetFormat(db::jetVal(t), pattern) : text;
}

// "‧" on a line that carries a cutting or small-quantity surcharge.
QString cutMark(const DocumentLine& l)
{
    for (const char* column : {"令價加價", "磅價加價", "小量加價", "基本量"})
        if (!l.text(Utf8(column)).isEmpty()) return Utf8("‧");
    return {};
}

} // namespace

frm銷貨作業系統::frm銷貨作業系統(bool wide, QWidget* parent) : DocumentForm(SalesDocument(), parent), m_wide(wide)
{
    setObjectName(wide ? Utf8("frm銷貨作業系統1") : Utf8("frm銷貨作業系統"));
    setViewTakesBlankKey(true);
    setWindowTitle(Utf8("銷貨作業系統"));
    buildRecordPage();
    useOwnPrintPage();

    // The query list by number and today's documents beside 查詢1 (by customer); the pre-printed
    // notes and the note offsets after 列印.
    const QueryModeKeys keys = addQueryModeKeys(Utf8("查詢1 (依客戶排序)"), Utf8("查詢2  (依銷貨單號排序)"), Utf8("查當日銷貨資料"));
    for (auto [a, kind] : {std::pair{keys.search1, RecordMode::Query1}, {keys.today, RecordMode::QueryToday}})
        connect(a, &QAction::triggered, this, [this, kind] {
            if (OperationGuard::isActive(this)) return;
            OperationGuard guard(this);
            setPrevious(currentMode(), QApplication::focusWidget());
            enterQuery(kind);
        });
    AddFormPrintKeys(&m_printKind, Utf8("frm送貨單_邊界設定"));
    setToolKeyText(QStringLiteral("add"), Utf8("    新增    "), Utf8("新增(F1)"));
    // Every key leaves the pressed key showing the mode; a click on any of them closes the
    // customer's notes first (the document it shows may open them again).
    for (QAction* a : toolbar()->actions()) {
        connect(a, &QAction::triggered, this, [this] { syncModeKeys(); });
        if (auto* b = qobject_cast<QToolButton*>(toolbar()->widgetForAction(a)))
            connect(b, &QToolButton::pressed, this, [this] { picMEMO->hide(); });
    }
    // Page Up, Page Down, Ctrl+Home and Ctrl+End move in the grid, not between documents.
    setKeysBrowse(false);
    setKeysRememberPrevious(false);   // the back buttons return to the mode of the last toolbar click

    resize(1010, wide ? 720 : 680);
}

QPushButton* frm銷貨作業系統::sideButton(const char* name, const QString& text, const QString& tip)
{
    QPushButton* b = button(recordPage(), name, text);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

// ---- record page ------------------------------------------------------------------------------------

void frm銷貨作業系統::buildRecordPage()
{
    QWidget* page = recordPage();
    txt銷貨單號 = box(page, "txt銷貨單號", 10);
    txt銷貨日期 = box(page, "txt銷貨日期", 7);
    cbo單別 = new QComboBox(page);
    cbo單別->setObjectName(Utf8("cbo單別"));
    txt客戶代號 = box(page, "txt客戶代號", 10);
    InstallUpperCase(txt客戶代號);
    InstallSelectAllOnFocus(txt客戶代號);
    scmd客戶代號 = MakeLookupButton(page, Utf8("scmd客戶代號"));
    lbl客戶簡稱 = label(page, "lbl客戶簡稱", 120);
    lbl客戶等級 = label(page, "lbl客戶等級");
    txt請款年月 = box(page, "txt請款年月", 5);
    InstallDateField(txt請款年月, 5);
    cbo倉別 = new QComboBox(page);
    cbo倉別->setObjectName(Utf8("cbo倉別"));
    cbo幣別 = new QComboBox(page);
    cbo幣別->setObjectName(Utf8("cbo幣別"));
    txt業務員代號 = box(page, "txt業務員代號", 5);
    InstallUpperCase(txt業務員代號);
    lbl業務員名稱 = label(page, "lbl業務員名稱", 70);
    auto* scmd業務員代號 = MakeLookupButton(page, Utf8("scmd業務員代號"));
    txt鍵機人員代號 = box(page, "txt鍵機人員代號", 5);
    InstallUpperCase(txt鍵機人員代號);
    lbl鍵機人員 = label(page, "lbl鍵機人員", 70);
    auto* scmd鍵機人員代號 = MakeLookupButton(page, Utf8("scmd鍵機人員代號"));
    txt發票號碼 = box(page, "txt發票號碼", 10);
    InstallUpperCase(txt發票號碼);
    txt電話 = box(page, "txt電話", 20);
    txt送貨電話 = box(page, "txt送貨電話", 20);
    // A party's delivery address may be longer than the box: it is taken whole, only typing is held.
    txt送貨地址 = box(page, "txt送貨地址");
    InstallCharacterLimit(*txt送貨地址, 80);
    txt廠商代號 = box(page, "txt廠商代號", 10);
    txt廠商簡稱 = box(page, "txt廠商簡稱");
    InstallCharacterLimit(*txt廠商簡稱, 20);
    InstallUpperCase(txt廠商簡稱);
    InstallSelectAllOnFocus(txt廠商簡稱);
    auto* scmd廠商代號 = button(page, "scmd廠商代號", Utf8("全部客戶"));
    auto* scmd廠商代號1 = button(page, "scmd廠商代號1", Utf8("指送客戶"));
    txt下單號碼 = box(page, "txt下單號碼", 20);
    txt總噸數 = box(page, "txt總噸數");
    txt已收金額 = box(page, "txt已收金額");
    chk回簽 = new QCheckBox(page);
    chk回簽->setObjectName(Utf8("chk回簽"));
    schk不批價 = new QCheckBox(Utf8("不批價"), page);
    schk不批價->setObjectName(Utf8("schk不批價"));
    // Set by the display and its dialog only: no click or key changes it.
    schk不批價->setAttribute(Qt::WA_TransparentForMouseEvents);
    schk不批價->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < 5; ++i) txt備註[i] = box(page, QStringLiteral("txt備註%1").arg(i + 1).toUtf8().constData(), 100);
    for (QLineEdit* b : {txt總噸數, txt已收金額}) SetControlTag(b, kTagKeep);
    for (QLineEdit* b : {txt請款年月, txt總噸數}) b->setAlignment(Qt::AlignCenter);
    InstallUpperCase(txt銷貨單號);
    for (QLineEdit* b : {txt銷貨單號, txt業務員代號, txt鍵機人員代號, txt發票號碼, txt電話, txt送貨電話}) InstallSelectAllOnFocus(b);

    // The original sale of a return, the purchase made from a sale, the customer's notes.
    pic原銷貨單號 = new QFrame(page);
    pic原銷貨單號->setObjectName(Utf8("pic原銷貨單號"));
    txt原銷貨單號 = box(pic原銷貨單號, "txt原銷貨單號", 10);
    scmd確定原銷貨單號 = button(pic原銷貨單號, "scmd確定原銷貨單號", Utf8("確定"));
    {
        auto* row = new QHBoxLayout(pic原銷貨單號);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(Utf8("原銷貨單號:"), pic原銷貨單號));
        row->addWidget(txt原銷貨單號);
        row->addWidget(scmd確定原銷貨單號);
    }
    pic張訊息 = new QLabel(Utf8("可填「包」、「個」、「箱」..."), page);
    pic張訊息->setObjectName(Utf8("pic張訊息"));
    pic採購單號 = new QFrame(page);
    pic採購單號->setObjectName(Utf8("pic採購單號"));
    txt採購單號 = box(pic採購單號, "txt採購單號");
    {
        auto* row = new QHBoxLayout(pic採購單號);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(Utf8("採購單號:"), pic採購單號));
        row->addWidget(txt採購單號);
    }
    picMEMO = new QFrame(page);
    picMEMO->setObjectName(Utf8("picMEMO"));
    picMEMO->setFrameShape(QFrame::Box);
    txt交代 = box(picMEMO, "txt交代");
    SetControlTag(txt交代, kTagKeep);
    txt交代->setReadOnly(true);
    auto* scmd離開MEMO = button(picMEMO, "scmd離開MEMO", Utf8("X"));
    {
        auto* row = new QHBoxLayout(picMEMO);
        row->setContentsMargins(2, 2, 2, 2);
        row->addWidget(new QLabel(Utf8("經驗傳承"), picMEMO));
        row->addWidget(txt交代, 1);
        row->addWidget(scmd離開MEMO);
    }

    // Codes, numbers and dates show whole, and the ship-to party's short name at its full 20 bytes.
    for (QLineEdit* b : {txt銷貨單號, txt銷貨日期, txt客戶代號, txt請款年月, txt業務員代號, txt鍵機人員代號, txt發票號碼, txt廠商代號,
                         txt下單號碼, txt原銷貨單號, txt採購單號})
        FitBoxTo(b, WidestValueOf(b->objectName().mid(3)));
    FitBoxTo(txt廠商簡稱, QString(10, QChar(u'紙')));

    // Header: two columns of fields, three on the wide screen, where the ship-to party with its
    // two buttons and the delivery address take two places each.
    auto* fields = new QGridLayout;
    const int perRow = m_wide ? 3 : 2;
    int slot = 0;
    const auto place = [&](const QString& text, QWidget* w, QLayout* l = nullptr, int places = 1) {
        places = m_wide ? places : 1;
        if (slot % perRow + places > perRow) slot += perRow - slot % perRow;
        const int r = slot / perRow, c = (slot % perRow) * 2;
        fields->addWidget(caption(page, text), r, c);
        if (l) fields->addLayout(l, r, c + 1, 1, places * 2 - 1);
        else fields->addWidget(w, r, c + 1, 1, places * 2 - 1);
        slot += places;
    };
    const auto pair = [&](std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w);
        h->addStretch(1);
        return h;
    };
    if (m_wide) {
        // Three rows and the billing month with the tonnage. The salesman, the keying
        // clerk, the order and invoice numbers, the received amount, the ship-to code, the remarks,
        // the grade, the currency and the no-pricing mark stay hidden: the display fills them, the
        // customer pick and the side dialogs set them and the save writes them back.
        place(Utf8("銷貨單號:"), nullptr, pair({txt銷貨單號, cbo單別}));
        place(Utf8("客戶名稱:"), nullptr, pair({txt客戶代號, scmd客戶代號, lbl客戶簡稱}));
        place(Utf8("銷貨日期:"), txt銷貨日期);
        auto* shipTo = pair({txt廠商簡稱, scmd廠商代號, scmd廠商代號1, txt送貨地址});
        shipTo->setStretchFactor(txt送貨地址, 10);
        place(Utf8("送貨地址:"), nullptr, shipTo, 2);
        place(Utf8("倉　　別:"), cbo倉別);
        place(Utf8("送貨電話:"), txt送貨電話);
        place(Utf8("客戶電話:"), txt電話);
        place(Utf8("回　　簽:"), chk回簽);
        // The billing month and the tonnage under them: the line facts and panels under the grid
        // leave them no room.
        place(Utf8("請款年月:"), nullptr, pair({txt請款年月}));
        place(Utf8("總  噸  數:"), nullptr, pair({txt總噸數}));
        lbl客戶簡稱->setMinimumWidth(lbl客戶簡稱->fontMetrics().horizontalAdvance(QString(10, QChar(u'紙'))) + 4);
        for (QWidget* w : std::initializer_list<QWidget*>{txt業務員代號, scmd業務員代號, lbl業務員名稱, txt鍵機人員代號, scmd鍵機人員代號,
                                                          lbl鍵機人員, txt下單號碼, txt發票號碼, txt已收金額, txt廠商代號, lbl客戶等級,
                                                          cbo幣別, schk不批價})
            w->hide();
        for (QLineEdit* e : txt備註) e->hide();
    } else {
        place(Utf8("銷貨單號:"), nullptr, pair({txt銷貨單號, cbo單別}));
        place(Utf8("銷貨日期:"), txt銷貨日期);
        place(Utf8("客戶代號:"), nullptr, pair({txt客戶代號, scmd客戶代號, lbl客戶等級}));
        place(Utf8("客戶名稱:"), lbl客戶簡稱);
        place(Utf8("請款年月:"), txt請款年月);
        place(Utf8("倉　　別:"), nullptr, pair({cbo倉別, cbo幣別}));
        place(Utf8("業務員:"), nullptr, pair({txt業務員代號, scmd業務員代號, lbl業務員名稱}));
        place(Utf8("鍵機人員:"), nullptr, pair({txt鍵機人員代號, scmd鍵機人員代號, lbl鍵機人員}));
        place(Utf8("發票號碼:"), txt發票號碼);
        place(Utf8("客戶電話:"), txt電話);
        place(Utf8("送貨客戶:"), nullptr, pair({txt廠商代號, txt廠商簡稱, scmd廠商代號, scmd廠商代號1}), 2);
        place(Utf8("送貨電話:"), txt送貨電話);
        place(Utf8("送貨地址:"), txt送貨地址, nullptr, 2);
        place(Utf8("下單號碼:"), txt下單號碼);
        place(Utf8("總 噸 數:"), nullptr, pair({txt總噸數, txt已收金額}));
        place(Utf8("回　　簽:"), nullptr, pair({chk回簽, schk不批價}));
        for (int i = 0; i < 5; ++i) place(QStringLiteral("備註%1:").arg(i + 1), txt備註[i]);
    }
    for (int c = 1; c < perRow * 2; c += 2) fields->setColumnStretch(c, 1);

    // Side buttons: a column beside the header on the wide screen, two rows under it otherwise.
    auto* side = new QGridLayout;
    struct Side {
        const char* name;
        const char* text;
        const char* tip;
    };
    const Side sides[] = {{"scmd查歷史", "查歷史", "查銷貨歷史資料"}, {"scmd庫存查詢", "查庫存", "庫存查詢"}, {"scmd記錄", "記錄", "記錄"},
                          {"scmd複製", "複製", "複製"},             {"scmd客戶", "客戶", "客戶管理系統"},   {"scmd紙品", "紙品", "紙品基本資料"},
                          {"scmd備註", "備註", "備註"},             {"scmd鍵機", "鍵機", "鍵機人員"},       {"scmd寄庫出庫", "寄庫出庫", "寄庫出庫"},
                          {"scmd寄庫入庫", "寄庫入庫", "寄庫入庫"}, {"scmd前期未收", "前期未收", "前期未收"}, {"scmd速查", "速查", ""},
                          {"scmd轉採購", "轉採購", ""},             {"scmd不批價", "不批價", ""}};
    int n = 0;
    for (const Side& d : sides) {
        QPushButton* b = sideButton(d.name, Utf8(d.text), Utf8(d.tip));
        // The wide layout does without the keying clerk's and the no-pricing buttons (Toolbar2
        // keeps the keying clerk).
        if (m_wide && (Utf8(d.name) == Utf8("scmd鍵機") || Utf8(d.name) == Utf8("scmd不批價"))) {
            b->hide();
            continue;
        }
        if (m_wide) side->addWidget(b, n % 6, n / 6);
        else side->addWidget(b, n / 7, n % 7);
        ++n;
    }
    scmd複製 = findChild<QPushButton*>(Utf8("scmd複製"));
    scmd備註 = findChild<QPushButton*>(Utf8("scmd備註"));
    scmd轉採購 = findChild<QPushButton*>(Utf8("scmd轉採購"));

    lbl重量 = label(page, "lbl重量", 60);
    lbl庫存 = label(page, "lbl庫存", 60);
    lbl批號 = label(page, "lbl批號", 60);
    lbl已批價 = label(page, "lbl已批價", 30);
    lbl寄庫庫存 = label(page, "lbl寄庫庫存", 60);
    cmd刪除 = button(page, "cmd刪除", Utf8("刪明細"));
    cmd刪除->setToolTip(Utf8("刪除明細"));
    cmd輔助 = button(page, "cmd輔助", Utf8("查紙品"));
    cmd輔助->setToolTip(Utf8("查所有產品資料(F9)"));
    // A click leaves a code being typed open, so that the lookup searches the typed text once, as F9
    // does, instead of the typing ending into a lookup of its own.
    cmd輔助->setFocusPolicy(Qt::NoFocus);
    auto* info = new QHBoxLayout;
    info->addWidget(cmd刪除);
    info->addWidget(cmd輔助);
    // The current line's panel: its weight, stock, batch, priced mark and consigned stock.
    auto* pic訊息視窗 = new QWidget(page);
    pic訊息視窗->setObjectName(Utf8("pic訊息視窗"));
    auto* panel = new QHBoxLayout(pic訊息視窗);
    panel->setContentsMargins(0, 0, 0, 0);
    for (auto [text, l] : {std::pair{"重量:", lbl重量}, {"庫存:", lbl庫存}, {"", lbl批號}, {"批價:", lbl已批價}, {"寄庫庫存:", lbl寄庫庫存}}) {
        if (*text) panel->addWidget(new QLabel(Utf8(text), pic訊息視窗));
        panel->addWidget(l);
    }
    info->addWidget(pic訊息視窗);
    info->addStretch(1);
    info->addWidget(pic張訊息);
    info->addWidget(pic採購單號);
    if (m_wide) lbl批號->hide();

    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    // Toolbar2 and Toolbar3 repeat some of the buttons.
    auto* bars = new QHBoxLayout;
    struct Key {
        const char* key;
        const char* text;
        const char* tip;
        const char* button;   // the button it repeats; "" none
    };
    const Key bar2[] = {{"複製", "  複製  ", "", "scmd複製"}, {"備註", "備註", "", "scmd備註"}, {"鍵機人員", "鍵機", "鍵機人員", "scmd鍵機"},
                        {"客戶", "客戶", "客戶管理系統", "scmd客戶"}, {"紙品", "紙品", "", "scmd紙品"}};
    const Key bar3[] = {{"發票", "電子發票", "電子發票", ""}, {"查詢", "庫存查詢", "", ""}, {"寄庫出庫", "寄庫出庫", "", "scmd寄庫出庫"},
                        {"寄庫入庫", "寄庫入庫", "", "scmd寄庫入庫"}};
    for (auto [name, keys, n] : {std::tuple{"Toolbar2", bar2, int(std::size(bar2))}, std::tuple{"Toolbar3", bar3, int(std::size(bar3))}}) {
        auto* bar = new QToolBar(page);
        bar->setObjectName(Utf8(name));
        for (int i = 0; i < n; ++i) {
            const Key& k = keys[i];
            QAction* a = bar->addAction(Utf8(k.text));
            bar->widgetForAction(a)->setObjectName(Utf8(k.key));
            if (*k.tip) a->setToolTip(Utf8(k.tip));
            const QString target = Utf8(k.button);
            if (!target.isEmpty()) {
                connect(a, &QAction::triggered, this, [this, target] {
                    if (auto* b = findChild<QPushButton*>(target)) b->click();
                });
                m_barActions[target] = a;
            } else if (Utf8(k.key) == Utf8("查詢")) {
                // The stock query without a product.
                connect(a, &QAction::triggered, this, [this] {
                    if (FeatureCheckOrRefuse(PermissionModule::紙品, 2, this)) ShowNamedForm(Utf8("frm庫存查詢作業"), this);
                });
            }
        }
        bars->addWidget(bar);
    }
    bars->addStretch(1);
    // The original sale of a return beside the toolbars: the line facts under the grid, with the
    // sheets hint and the purchase made from the sale, leave it no room.
    bars->addWidget(pic原銷貨單號);
    if (m_wide) top->addLayout(side);
    layout->addLayout(top);
    if (!m_wide) layout->addLayout(side);
    layout->addLayout(bars);
    layout->addWidget(picMEMO);
    layout->addWidget(lineGrid(), 1);
    layout->addLayout(info);

    for (QWidget* f : {static_cast<QWidget*>(pic原銷貨單號), static_cast<QWidget*>(pic採購單號), static_cast<QWidget*>(picMEMO),
                       static_cast<QWidget*>(pic張訊息)})
        f->hide();

    for (QPushButton* b : {scmd客戶代號, scmd業務員代號, scmd鍵機人員代號}) b->setMaximumWidth(32);

    setNumberBox(txt銷貨單號);
    setDuplicateKeyText(Utf8("銷貨單號重複!"));
    setShowSavedAgain(true);   // a saved document is shown again as stored
    setDateBox(txt銷貨日期);
    const std::pair<const char*, QWidget*> header[] = {
        {"銷貨日期", txt銷貨日期}, {"單別", cbo單別}, {"客戶代號", txt客戶代號}, {"請款年月", txt請款年月}, {"倉別", cbo倉別},
        {"幣別", cbo幣別}, {"業務員代號", txt業務員代號}, {"鍵機人員代號", txt鍵機人員代號}, {"電話", txt電話},
        {"送貨電話", txt送貨電話}, {"送貨地址", txt送貨地址}, {"廠商代號", txt廠商代號}, {"廠商簡稱", txt廠商簡稱},
        {"下單號碼", txt下單號碼}, {"原銷貨單號", txt原銷貨單號}, {"備註1", txt備註[0]}, {"備註2", txt備註[1]},
        {"備註3", txt備註[2]}, {"備註4", txt備註[3]}, {"備註5", txt備註[4]}};
    for (const auto& [column, field] : header) addHeaderField(Utf8(column), field);
    // Enter in the salesman's box goes on to the first cell of the grid; the wide layout hides the
    // salesman and the currency, so there Enter goes on to the grid from the warehouse.
    setLastHeaderField(m_wide ? static_cast<QWidget*>(cbo倉別) : txt業務員代號);
    // A click into the delivery address, a remark line or the returned sale's number puts the cursor there.
    setCaretKeepingFields({txt送貨地址, txt原銷貨單號, txt備註[0], txt備註[1], txt備註[2], txt備註[3], txt備註[4]});
    setDeleteLineButton(cmd刪除);
    setAddedNoticeTitle(Utf8("資料儲存"));

    QList<QPair<QString, QString>> columns;
    for (int c = 1; c <= kGridColumns; ++c) columns.append({Utf8(kHeadings[c - 1]), lineColumnOf(c)});
    setLineColumns(columns);
    SheetGrid* g = lineGrid();
    // The shown columns with their widths; the wide screen gives names and remarks more room. Its
    // widths are counted in a narrower character than this grid's digit 0 (four fifths of it).
    using Shown = std::pair<int, double>;
    static const Shown normal[] = {{kCode, 14},  {kName, 12},    {kBrand, 5},  {kBasis, 5},  {kLength, 5},
                                   {kWidth, 5},  {kReamWeight, 6}, {kUnit, 4},  {kReams, 5},  {kSheets, 8},
                                   {kPacking, 8}, {kDai, 4},      {kRemark, 12}, {kNegotiated, 7}, {kCut, 3}};
    static const Shown wideScreen[] = {{kCode, 20.5},   {kName, 30.3},  {kBrand, 6.7}, {kBasis, 7.3},  {kLength, 6.2},
                                       {kWidth, 6.0},   {kReamWeight, 7.0}, {kUnit, 5.3}, {kReams, 5.0}, {kSheets, 8.0},
                                       {kPacking, 10.2}, {kDai, 2.3},    {kRemark, 25.7}, {kNegotiated, 8.2}, {kCut, 3.0}};
    for (int c = 1; c <= kGridColumns; ++c) g->setColHidden(c, true);
    for (auto [c, w] : m_wide ? std::span<const Shown>(wideScreen) : std::span<const Shown>(normal)) {
        g->setColHidden(c, false);
        g->setColWidthChars(c, m_wide ? w * 0.8 : w);
    }
    for (int c : {int(kBasis), int(kLength), int(kWidth), int(kReamWeight), int(kDai)}) g->setColFormat(c, Utf8("0.00"));
    g->setColFormat(kReams, Utf8("0"));
    g->setColFormat(kSheets, Utf8("0.000"));
    for (int c : {int(kBrand), int(kBasis), int(kReamWeight), int(kUnit), int(kCut)}) g->setColAlignment(c, Qt::AlignCenter);
    // Names, packing and remarks stay at the left also when they are all digits.
    for (int c : {int(kCode), int(kName), int(kPacking), int(kRemark)}) g->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c : {int(kLength), int(kWidth), int(kReams), int(kSheets), int(kDai), int(kNegotiated)})
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    g->setColUpperCase(kCode, true);
    g->setTabRefusedBelowEmptyRow(true);
    g->setColKeyFilter(kReams, 1);    // whole reams
    g->setColKeyFilter(kSheets, 3);   // sheets, or a count of another unit, with decimals
    // Reams and sheets are cut to their 10 bytes when their edit ends (endCellEdit).
    for (auto [c, bytes] : {std::pair{kName, 16}, {kBrand, 6}, {kPacking, 20}, {kRemark, 50}}) g->setColMaxBytes(c, bytes, Utf8("個字"));
    for (int c : {kPacking, kRemark}) g->setColDeleteClears(c, true);
    // The product code, its name and the remark are amended by what is typed, not replaced.
    for (int c : {kCode, kName, kRemark}) g->setColTypingAmends(c, true);
    for (int c : {int(kBrand), int(kDai), int(kOut), int(kNegotiated), int(kCut), int(kBasis), int(kLength), int(kWidth),
                  int(kReamWeight), int(kUnit)})
        g->setColLocked(c, true);
    g->setLookupButton(cmd輔助, {Utf8("紙品代號"), Utf8("包裝方式")});
    // A stored line keeps its product.
    g->setLookupWithheldRule([g](int row, int col) { return col == kCode && !g->textRC(row, kNumber).trimmed().isEmpty(); });
    // A line with money received is neither removed nor looked up into, nor offered the remark list.
    g->setLineLockedRule([this](int row) { return lockedLine(row); });

    // Events.
    connect(g, &SheetGrid::sheetEndEdit, this, [this](int row, int col, QString& text, bool& cancel) { endCellEdit(row, col, text, cancel); });
    connect(g, &SheetGrid::sheetStartEdit, this, [this](int row, int col, QString&, bool& cancel) {
        // A stored line keeps its product.
        if (col == kCode && !lineGrid()->textRC(row, kNumber).trimmed().isEmpty()) cancel = true;
    });
    connect(g, &SheetGrid::sheetClick, this, [this](int row, int col) { cellClicked(row, col); });
    connect(g, &SheetGrid::sheetDropDownChanged, this, [this](int) {
        // A remark phrase takes the column's 50 bytes, as a typed remark does.
        SheetGrid* grid = lineGrid();
        const int row = grid->activeRow();
        if (grid->activeCol() != kRemark || row < 1) return;
        const QString text = grid->textRC(row, kRemark);
        if (const QString cut = LeftBytes(text, 50); cut != text) grid->setTextRC(row, kRemark, cut);
    });
    connect(g, &SheetGrid::sheetSelChange, this, [this](int row, int col) {
        // Below a gap the panel keeps what it showed.
        if (FmlPrevRowHasData(*lineGrid())) selectionMoved(row);
        // Sheets of a product counted in another unit, on a line that takes input: the hint.
        const QString unit = lineGrid()->textRC(row, kUnit).trimmed();
        pic張訊息->setVisible(col == kSheets && row <= lineGrid()->lineCount() && !lockedLine(row) &&
                              !lineGrid()->textRC(row, kCode).trimmed().isEmpty() && unit != Utf8("令") && unit != Utf8("張"));
    });
    connect(g, &SheetGrid::sheetKeyPress, this, [this](int& key) {
        // Reams are typed on lines counted in reams only (a row without a product has no unit yet).
        const int row = lineGrid()->activeRow();
        if (lineGrid()->activeCol() == kReams && key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab && key != 13 &&
            key != 9 && lineGrid()->textRC(row, kUnit).trimmed() != Utf8("令"))
            key = 0;
    });
    connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        SheetGrid* grid = lineGrid();
        const int row = grid->activeRow();
        // A line with money received takes no key at all, the arrow keys included.
        if (lockedLine(row)) {
            key = 0;
            return;
        }
        // Delete empties only the packing and the remark.
        if (key == Qt::Key_Delete && grid->activeCol() != kPacking && grid->activeCol() != kRemark) key = 0;
        if (key != Qt::Key_F9) return;
        key = 0;
        lookUpInCell();
    });
    // The lookup button is F9 in the active cell.
    connect(cmd輔助, &QPushButton::clicked, this, [this] {
        lineGrid()->setFocus(Qt::OtherFocusReason);
        lookUpInCell();
    });
    connect(g, &SheetGrid::lineDeleted, this, [this](int) { RecalcLineAmounts(); });
    // Any change of a code empties its names, also the program's (a code is always written before
    // its names); the ship-to name below only as typed, for the display writes it after its code.
    connect(txt客戶代號, &QLineEdit::textChanged, this, [this] {
        lbl客戶簡稱->clear();
        lbl客戶等級->clear();
    });
    connect(txt業務員代號, &QLineEdit::textChanged, this, [this] { lbl業務員名稱->clear(); });
    connect(txt鍵機人員代號, &QLineEdit::textChanged, this, [this] { lbl鍵機人員->clear(); });
    connect(txt廠商簡稱, &QLineEdit::textEdited, this, [this] {
        txt廠商代號->clear();
        txt送貨地址->clear();
    });
    connect(scmd客戶代號, &QPushButton::clicked, this, [this] { chooseCustomer(); });
    for (auto [b, code, name, next] : {std::tuple{scmd業務員代號, txt業務員代號, lbl業務員名稱, static_cast<QWidget*>(lineGrid())},
                                       std::tuple{scmd鍵機人員代號, txt鍵機人員代號, lbl鍵機人員, static_cast<QWidget*>(txt廠商簡稱)}})
        connect(b, &QPushButton::clicked, this, [this, code, name, next] {
            const auto chosen = RunLookup(Utf8("frm人員輔助視窗"), QString(), this);
            if (!chosen || chosen->code().isEmpty()) return;
            code->setText(chosen->code());
            name->setText(chosen->name());
            next->setFocus(Qt::OtherFocusReason);
        });
    connect(scmd廠商代號, &QPushButton::clicked, this, [this] { chooseShipTo(Utf8("frm客戶輔助視窗1")); });
    connect(scmd廠商代號1, &QPushButton::clicked, this, [this] {
        chooseShipTo(login().switches.designatedCustSeparate.trimmed() != Utf8("0") ? Utf8("frm客戶輔助視窗6") : Utf8("frm客戶輔助視窗4"));
    });
    connect(cbo單別, &QComboBox::currentTextChanged, this, [this] { kindChanged(); });
    connect(scmd確定原銷貨單號, &QPushButton::clicked, this, [this] { loadOriginalSale(); });
    connect(scmd離開MEMO, &QPushButton::clicked, this, [this] {
        picMEMO->hide();
        txt銷貨日期->setFocus(Qt::OtherFocusReason);
    });

    const auto on = [this](const char* name, std::function<void()> f) {
        connect(findChild<QPushButton*>(Utf8(name)), &QPushButton::clicked, this, std::move(f));
    };
    const auto gridProduct = [this] {
        const int row = lineGrid()->activeRow();
        return row >= 1 && row <= lineGrid()->lineCount() ? lineGrid()->textRC(row, kCode).trimmed() : QString();
    };
    on("scmd複製", [this] { copyDocument(); });
    on("scmd轉採購", [this] { convertToPurchase(); });
    on("scmd速查", [this] { quickFind(); });
    on("scmd查歷史", [this] { addFromHistory(); });
    on("scmd記錄", [this] { ShowNamedFormModal(Utf8("frm記錄"), this, OpenRequest{.key = currentKey(), .arg = Utf8("銷貨")}); });
    on("scmd備註", [this] { openModalOnDocument(Utf8("frm銷貨備註")); });
    on("scmd鍵機", [this] { openModalOnDocument(Utf8("frm銷貨鍵機人員")); });
    // A document not saved yet has its mark in the window only: the dialog starts from it.
    on("scmd不批價", [this] { openModalOnDocument(Utf8("frm銷貨作業不批價"), schk不批價->isChecked() ? Utf8("1") : Utf8("0")); });
    on("scmd客戶", [this] {
        if (FeatureCheckOrRefuse(PermissionModule::基本, 1, this))
            ShowNamedForm(Utf8("frm客戶管理系統"), this, OpenRequest{.key = txt客戶代號->text().trimmed()});
    });
    on("scmd紙品", [this, gridProduct] {
        if (FeatureCheckOrRefuse(PermissionModule::紙品, 1, this))
            ShowNamedForm(Utf8("frm紙品基本資料"), this, OpenRequest{.key = gridProduct()});
    });
    on("scmd庫存查詢", [this, gridProduct] {
        if (FeatureCheckOrRefuse(PermissionModule::紙品, 2, this))
            ShowNamedForm(Utf8("frm庫存查詢作業"), this, OpenRequest{.key = gridProduct()});
    });
    on("scmd寄庫入庫", [this] { openConsignment(Utf8("frm寄庫入庫作業")); });
    on("scmd寄庫出庫", [this] { openConsignment(Utf8("frm寄庫出庫作業")); });
    on("scmd前期未收", [this] {
        const QString code = txt客戶代號->text().trimmed();
        if (code.isEmpty()) {
            msg::error(Utf8("「客戶」欄位不可為空白!"), msg::kError, this);
            return;
        }
        try {
            // Months that cancel out leave no binary residue behind.
            const double unpaid =
                SumWithoutNoise(db::jetVal(db::conn().scalar(Utf8("SELECT COALESCE(SUM(未收金額), 0) FROM 每月請款 WHERE 客戶代號 = ?"), {code})));
            if (unpaid == 0) msg::info(Utf8("「%1」無未收款資料!").arg(lbl客戶簡稱->text().trimmed()), msg::kInfo, this);
            else ShowNamedFormModal(Utf8("frm前期未收"), this, OpenRequest{.key = code, .mode = Utf8("前期未收")});
        } catch (const std::exception& e) {
            msg::reportError(Utf8("依客戶代號取得未收金額錯誤"), e, this);
        }
    });
}

// A stored text the box's list lacks becomes an item of it until the lists are filled again.
static void offerStoredText(QComboBox* box, const QString& text)
{
    if (text.isEmpty() || box->findText(text) >= 0) return;
    QSignalBlocker b(box);
    box->addItem(text);
}

void frm銷貨作業系統::fillLists()
{
    const QString kind = cbo單別->currentText(), warehouse = cbo倉別->currentText(), currency = cbo幣別->currentText();
    QSignalBlocker b(cbo單別);
    cbo單別->clear();
    cbo單別->addItems(SalesKinds());
    cbo幣別->clear();
    cbo幣別->addItems({Utf8("台幣"), Utf8("人民幣"), Utf8("美金"), Utf8("港幣")});
    cbo倉別->clear();
    cbo倉別->addItems(m_warehouses);
    cbo單別->setCurrentText(kind);
    cbo倉別->setCurrentText(warehouse);
    cbo幣別->setCurrentText(currency);
}

void frm銷貨作業系統::OnFirstActivation()
{
    // Prior unpaid amounts: for administrators and users who may see receivables in detail.
    findChild<QPushButton*>(Utf8("scmd前期未收"))
        ->setVisible(login().user.isAdmin.trimmed() == Utf8("Y") || login().features.receivable.mid(5, 1) == Utf8("1"));
    bool choicesTaken = false;
    try {
        LoadPointer busy(*this);
        // The window opens on the newest sale, with the remembered print choices: both read with
        // the phrases.
        const QStringList categories{Utf8("03-倉別"), Utf8("18-說明")};
        std::vector<db::Rows> got;
        const QList<db::Rows> phrases =
            PhraseRowsWithOptionalReads(db::conn(), categories, {SalesNewestRead(), printChoicesRead()}, got);
        if (got.size() == 2) {
            m_newest = std::move(got[0]);
            takePrintChoices(got[1].empty() ? QString() : got[1][0].text(0).trimmed());
            choicesTaken = true;
        }
        m_warehouses = PhraseTextsOf(phrases[0]);
        lineGrid()->setColDropDown(Utf8("說明"), Utf8("18-說明"), ToRecordArray(phrases[1]));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得所有片語資料錯誤"), e, this);
    }
    if (!choicesTaken) loadPrintChoices();
    fillLists();
}

void frm銷貨作業系統::enableCopyAndRemarks(bool on)
{
    scmd複製->setEnabled(on);
    scmd備註->setEnabled(on);
    for (const char* name : {"scmd複製", "scmd備註"})
        if (QAction* a = m_barActions.value(Utf8(name))) a->setEnabled(on);
}

void frm銷貨作業系統::unlockPaidLines()
{
    SheetGrid* g = lineGrid();
    for (int row = 1; row <= m_lockedRows; ++row)
        for (int col : kTypedColumns) g->setCellLocked(row, col, false);
    m_lockedRows = 0;
}

bool frm銷貨作業系統::lockedLine(int row) const
{
    const SheetGrid* g = lineGrid();
    return currentMode() != RecordMode::Add && row >= 1 && row <= g->lineCount() && g->textRC(row, kPaid).trimmed() == Utf8("Y");
}

void frm銷貨作業系統::AddDefaults()
{
    // A new document has no number until it is saved: the print page, the edit log and the side
    // dialogs start from none, not from the document shown before.
    setCurrentKey({});
    fillLists();
    unlockPaidLines();
    m_loadedInvoice.clear();
    m_buyer.clear();
    cbo單別->setCurrentIndex(0);
    if (cbo倉別->count() > 0) cbo倉別->setCurrentIndex(0);
    cbo幣別->setCurrentIndex(0);
    chk回簽->setChecked(false);
    schk不批價->setChecked(false);
    for (QLabel* l : {lbl客戶簡稱, lbl客戶等級, lbl業務員名稱, lbl重量, lbl庫存, lbl批號, lbl已批價, lbl寄庫庫存}) l->clear();
    // Both boxes start empty, as the inputs' clearing leaves them; the first line shows the tonnage.
    txt總噸數->clear();
    txt已收金額->clear();
    SetReadOnlyLook(*txt總噸數);
    SetBackColor(txt總噸數, QColor(0xC0, 0xFF, 0xC0));
    SetReadOnlyLook(*txt已收金額);
    txt鍵機人員代號->setText(login().user.code);
    lbl鍵機人員->setText(login().user.name);
    txt銷貨日期->setText(TodayRocDate());
    for (QWidget* w : {static_cast<QWidget*>(cbo單別), static_cast<QWidget*>(cbo倉別), static_cast<QWidget*>(txt原銷貨單號),
                       static_cast<QWidget*>(txt銷貨日期), static_cast<QWidget*>(txt請款年月), static_cast<QWidget*>(txt客戶代號)})
        SetEditableLook(*w);
    scmd客戶代號->setEnabled(true);
    scmd確定原銷貨單號->setVisible(true);
    pic原銷貨單號->hide();
    pic採購單號->hide();
    picMEMO->hide();
    scmd轉採購->setEnabled(false);
    enableCopyAndRemarks(false);
    try {
        BusyPointer busy;
        const db::Rows r = db::conn().query(Utf8("SELECT 備註1, 備註2, 備註3, 備註4, 備註5 FROM 銷貨備註預設值"));
        if (!r.empty())
            for (int i = 0; i < 5; ++i) txt備註[i]->setText(r.front().text(i).trimmed());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得預設備註錯誤"), e, this);
    }
    setEnabled(true);
    txt客戶代號->setFocus(Qt::OtherFocusReason);
}

// Copy and remarks go on before a found document is shown and stay on when the display fails; an
// empty table or a failed read of the numbers turns them off.
// The labels and kept boxes a shown sale fills, which the inputs' clearing passes by.
void frm銷貨作業系統::clearShownFacts()
{
    for (QLabel* l : {lbl客戶簡稱, lbl客戶等級, lbl業務員名稱, lbl鍵機人員, lbl重量, lbl庫存, lbl批號, lbl已批價, lbl寄庫庫存}) l->clear();
    for (QLineEdit* b : {txt交代, txt總噸數, txt已收金額}) b->clear();
    picMEMO->hide();
}

void frm銷貨作業系統::EnterEditMode()
{
    // Only a stored sale shown can be made into a purchase.
    scmd轉採購->setEnabled(false);
    DocumentForm::EnterEditMode();
    enableCopyAndRemarks(isToolKeyEnabled(Utf8("del")));
}

void frm銷貨作業系統::OpenRecordForEdit(const QString& key)
{
    enableCopyAndRemarks(true);
    DocumentForm::OpenRecordForEdit(key);
}

void frm銷貨作業系統::AfterModeChange(RecordMode mode)
{
    const bool stored = mode == RecordMode::Edit && !currentKey().isEmpty();
    enableCopyAndRemarks(stored);
    syncModeKeys();
}

// The query keys each show their own mode, the two print keys the print kind.
void frm銷貨作業系統::syncModeKeys()
{
    const RecordMode mode = currentMode();
    const bool printing = mode == RecordMode::Print, plain = m_printKind == Utf8("列印");
    for (auto [key, on] : {std::pair{"search", mode == RecordMode::Query}, {"search1", mode == RecordMode::Query1}, {"查當日", mode == RecordMode::QueryToday},
                           {"print", printing && plain}, {"print1", printing && !plain}})
        if (QAction* a = toolbar()->findChild<QAction*>(Utf8(key))) a->setChecked(on);
}

std::vector<db::Command> frm銷貨作業系統::ReadsWithDocument(const QString& number) const { return SalesDocumentFactsReads(number); }

int frm銷貨作業系統::ShowRecord(const QString& key)
{
    int status = DocumentForm::ShowRecord(key);
    if (status == 0 && !showFacts()) status = 9;
    forgetReadsWithDocument();
    if (status == 9) {
        // A sale not shown (gone meanwhile, unreadable) leaves nothing of the one shown before.
        clearShownFacts();
        pic原銷貨單號->hide();
        pic採購單號->hide();
        txt採購單號->clear();
        scmd轉採購->setEnabled(false);
    }
    return status;
}

void frm銷貨作業系統::ShowDocument()
{
    fillLists();
    const DocumentModel& d = model();
    // Older documents may hold a kind no longer offered (寄存), or a warehouse or currency the lists
    // no longer hold: each shows as stored.
    for (auto [box, column] : {std::pair{cbo單別, "單別"}, std::pair{cbo倉別, "倉別"}, std::pair{cbo幣別, "幣別"}})
        offerStoredText(box, d.text(Utf8(column)));
    DocumentForm::ShowDocument();
    lbl業務員名稱->setText(d.text(Utf8("業務員名稱")));
    lbl鍵機人員->setText(d.text(Utf8("鍵機人員")));
    chk回簽->setChecked(d.amount(Utf8("回簽")) != 0);
    schk不批價->setChecked(d.amount(Utf8("不批價")) != 0);
    txt發票號碼->setText(d.text(Utf8("發票號碼")));
    m_loadedInvoice = d.text(Utf8("發票號碼"));
    m_buyer = d.text(Utf8("客戶代號"));
    txt總噸數->setText(plain(d.amount(Utf8("總噸數"))));
}

// The customer, the priced state, what was received, the purchase, the lines' computed columns;
// false when they could not be read (the document is then not shown).
bool frm銷貨作業系統::showFacts()
{
    const QString number = currentKey();
    SalesDocumentFacts facts;
    SheetGrid* g = lineGrid();
    const bool events = g->eventsEnabled();
    g->setEventsEnabled(false);
    unlockPaidLines();
    // Open until the document proves priced, whatever the document shown before had.
    for (QLineEdit* b : {txt銷貨日期, txt請款年月, txt客戶代號}) SetEditableLook(*b);
    scmd客戶代號->setEnabled(true);
    // The first line's product hint is read with the facts.
    const std::optional<SalesStockKey> first = stockKeyAt(1);
    bool lineRead = true;
    try {
        // Read with the document; its hint only where the first line shows what it was read for.
        const std::vector<db::Rows>* got = readsWithDocument(number);
        facts = got ? SalesDocumentFactsOf(*got, first, &lineRead) : ReadSalesDocumentFacts(db::conn(), number, model().text(Utf8("客戶代號")), first);
        for (int row = 1; row <= g->lineCount(); ++row) {
            const DocumentLine* l = model().line(lineNumberAt(row));
            if (!l) continue;
            g->setTextRC(row, kPaid, facts.paidLines.count(l->number) ? Utf8("Y") : Utf8("N"));
            g->setTextRC(row, kSeq, QString::number(l->number));
            g->setTextRC(row, kNumber, number);
            g->setTextRC(row, kOrigCode1, l->text(Utf8("紙品代號1")));
            g->setTextRC(row, kOrigReams, l->text(Utf8("令")));
            g->setTextRC(row, kOrigSheets, l->text(Utf8("張")));
            g->setTextRC(row, kOrigCount, l->text(Utf8("令數")));
            g->setTextRC(row, kPricingUnit, facts.pricingUnits[l->number]);
            g->setTextRC(row, kCut, cutMark(*l));
            // A line with money received takes no input (the save refuses a change of its quantity).
            const bool paid = facts.paidLines.count(l->number) > 0;
            for (int col : kTypedColumns) g->setCellLocked(row, col, paid);
            if (paid) m_lockedRows = row;
        }
    } catch (const std::exception&) {
        g->setEventsEnabled(events);
        return false;
    }
    g->setEventsEnabled(events);
    g->lockedLinesChanged();
    // A document whose customer is no longer on file is not shown: the page is left empty.
    if (!facts.customer) {
        ClearFormInputs(*this);
        g->clearLines();
        clearShownFacts();
        return false;
    }
    lbl客戶簡稱->setText(facts.customer->name);
    lbl客戶等級->setText(facts.customer->grade);
    txt交代->setText(facts.customer->memo);
    txt已收金額->setText(plain(facts.received));
    SetReadOnlyLook(*txt總噸數);
    SetBackColor(txt總噸數, QColor(0xC0, 0xFF, 0xC0));
    SetReadOnlyLook(*txt已收金額);
    for (QWidget* w : {static_cast<QWidget*>(cbo單別), static_cast<QWidget*>(cbo倉別), static_cast<QWidget*>(txt原銷貨單號)})
        SetReadOnlyLook(*w);
    // Writing the type opens a return's panel, its confirm button hidden.
    pic原銷貨單號->setVisible(cbo單別->currentText() == Utf8("銷退") || cbo單別->currentText() == Utf8("寄存"));
    scmd確定原銷貨單號->hide();
    txt採購單號->setText(facts.purchase);
    SetReadOnlyLook(*txt採購單號);
    pic採購單號->setVisible(!facts.purchase.isEmpty());
    scmd轉採購->setEnabled(facts.purchase.isEmpty());
    scmd客戶代號->setEnabled(!facts.priced);
    if (facts.priced) {
        for (QLineEdit* b : {txt銷貨日期, txt請款年月, txt客戶代號}) SetReadOnlyLook(*b);
        txt廠商簡稱->setFocus(Qt::OtherFocusReason);
        txt廠商簡稱->selectAll();
    } else {
        txt客戶代號->setFocus(Qt::OtherFocusReason);
        txt客戶代號->selectAll();
    }
    picMEMO->setVisible(!txt交代->text().trimmed().isEmpty());
    showLine(1, lineRead && first && stockKeyAt(1) == first ? &facts.line : nullptr);
    return true;
}

void frm銷貨作業系統::ReadDocument()
{
    RecalcLineAmounts();
    DocumentForm::ReadDocument();
    DocumentModel& d = model();
    d.header[Utf8("業務員名稱")] = lbl業務員名稱->text().trimmed();
    d.header[Utf8("鍵機人員")] = lbl鍵機人員->text().trimmed();
    d.header[Utf8("回簽")] = chk回簽->isChecked() ? Utf8("1") : Utf8("0");
    d.header[Utf8("不批價")] = schk不批價->isChecked() ? 1 : 0;
    d.header[Utf8("總噸數")] = db::jetVal(txt總噸數->text());
    // The invoice number is written by invoice issuing; the window hands over a change only.
    d.choices.remove(kInvoiceChoice);
    if (txt發票號碼->text().trimmed() != m_loadedInvoice) d.choices[kInvoiceChoice] = txt發票號碼->text().trimmed();
}

bool frm銷貨作業系統::CheckInput()
{
    ZeroPadControl(txt銷貨日期, 7);
    ZeroPadControl(txt請款年月, 5);
    // A code never taken over (its name is empty) is none: the customer is then refused, the
    // salesman and the keying clerk are saved empty.
    for (auto [code, name] : {std::pair{txt客戶代號, lbl客戶簡稱}, {txt業務員代號, lbl業務員名稱}, {txt鍵機人員代號, lbl鍵機人員}})
        if (name->text().trimmed().isEmpty()) code->clear();
    if (!CheckNumberInput(msg::kWarning, msg::Icon::Warning)) return false;
    if (cbo倉別->currentText().trimmed().isEmpty()) {
        msg::warning(Utf8("[倉別] 欄位不可為空白 !"), msg::kWarning, this);
        return false;
    }
    if (txt客戶代號->text().trimmed().isEmpty()) {
        msg::warning(Utf8("「客戶」欄位不可為空白!"), msg::kWarning, this);
        txt客戶代號->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!CheckDateInput()) return false;
    const QString month = txt請款年月->text().trimmed();
    if (!month.isEmpty() && (month.size() != 5 || CheckRocDate(month + Utf8("01")) == 9)) {
        msg::warning(Utf8("「請款年月」日期輸入錯誤!"), msg::kWarning, this);
        txt請款年月->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void frm銷貨作業系統::DeleteRecord(const QString& key)
{
    // Money received on the document as shown refuses before anything is asked; the delete
    // itself looks again at what is stored.
    if (db::jetVal(txt已收金額->text()) != 0) {
        msg::warning(Utf8("有銷帳紀錄故無法刪除!"), msg::kError, this);
        return;
    }
    DocumentForm::DeleteRecord(key);
}

void frm銷貨作業系統::SaveRecord()
{
    if (lineGrid()->endEdit()) RecalcLineAmounts();
    DocumentForm::SaveRecord();
}

void frm銷貨作業系統::BuildQuerySql()
{
    SalesQueryCriteria k;
    k.option = queryOption();
    k.text = queryCondition();
    k.second = txt查詢內容[1]->text().trimmed();
    k.from = txt查詢內容[2]->text().trimmed();
    k.to = txt查詢內容[3]->text().trimmed();
    k.typedRange = true;
    for (int i = 0; i < 4; ++i)
        if (opt單別[i]->isChecked()) k.kind = i;
    k.negotiated = chk議價查詢->isChecked();
    k.cut = chk裁切查詢->isChecked();
    k.unsigned_ = chk未回簽->isChecked();
    // Only 查詢 (the key search) lists by customer; 查詢1 and 查當日 by number.
    k.byCustomer = queryKeyShown(m_queryMode, RecordMode::Query);
    const SalesQuery q = SalesQueryStatement(k, db::conn().engine());
    setQuerySql(q.sql);
    QueryParams = q.params;
    if (!q.firstSql.isEmpty()) setQueryFirstRows(q.firstSql, q.params);
    QueryColumnWidths = {1000, 0, 900, 1800, 1600, 700, 550, 550, 550, 450, 500, 500, 0, 2000, 900, 300, 300, 500, 1000, 650, 0};
}

void frm銷貨作業系統::RunQuery()
{
    DocumentForm::RunQuery();
    // Brand, basis weight, unit and the two marks centred; sizes and counts to the right.
    for (auto [cols, alignment] : {std::pair{std::vector<int>{5, 6, 9, 15, 16}, Qt::Alignment(Qt::AlignCenter)},
                                   {std::vector<int>{7, 8, 10, 11}, Qt::AlignRight | Qt::AlignVCenter}})
        for (int col : cols) {
            queryGrid()->setColAlignment(col, alignment);
            queryGrid()->setHeadingAlignment(col, alignment);
        }
}

void frm銷貨作業系統::BuildQueryPageControls()
{
    setQueryFrameName(Utf8("span查詢條件"));
    queryFrame()->findChild<QPushButton*>(Utf8("scmd確定"))->setText(Utf8("確 定"));
    queryFrame()->findChild<QPushButton*>(Utf8("scmd取消"))->setText(Utf8("取 消"));
    addQueryOption(Utf8("銷貨單號"), "", 10);
    addQueryOption(Utf8("客戶名稱"), "", 20);
    addQueryOption(Utf8("紙品代號"), "", 19);
    addQueryOption(Utf8("紙品名稱"), "", 16);
    addQueryOption(Utf8("發票號碼"), "", 10);
    addQueryOption(Utf8("請款年月"), "", 20, Utf8("客戶名稱:"));
    InstallUpperCase(queryText());
    QFrame* frame = queryFrame();
    const QueryBoxes* boxes = addQueryBoxes(1, 3, {.maxLength = 7, .lengths = {32767}});
    boxes->grid()->setColumnStretch(2, 0);   // the boxes take the width
    for (int i = 1; i < 4; ++i) {
        lbl查詢名稱[i] = boxes->caption(i);
        txt查詢內容[i] = boxes->box(i);
    }
    for (int i = 2; i < 4; ++i) InstallDateField(txt查詢內容[i], 7);
    auto* frameLayout = static_cast<QVBoxLayout*>(frame->layout());
    // The lookups beside the main and the second criterion.
    scmd客戶查詢 = button(frame, "scmd客戶查詢", Utf8("..."));
    scmd紙品查詢 = button(frame, "scmd紙品查詢", Utf8("..."));
    for (int i = 0; i < frameLayout->count(); ++i)
        if (auto* row = qobject_cast<QBoxLayout*>(frameLayout->itemAt(i)->layout()); row && row->indexOf(queryText()) >= 0)
            row->addWidget(scmd客戶查詢);
    boxes->grid()->addWidget(scmd紙品查詢, 0, 2);
    connect(scmd客戶查詢, &QPushButton::clicked, this, [this] {
        // Criteria 2 and 3 look for a product's code or name, the others for a customer's short name.
        const int option = queryOption();
        const bool product = option == 2 || option == 3;
        const auto chosen = RunLookup(product ? Utf8("frm紙品輔助視窗") : Utf8("frm客戶輔助視窗"), queryText()->text().trimmed(), this);
        if (!chosen || chosen->code().isEmpty()) return;
        queryText()->setText(option == 2 ? chosen->code() : option == 3 ? chosen->text(Utf8("紙品名稱")) : chosen->name());
        queryText()->setFocus(Qt::OtherFocusReason);
    });
    connect(scmd紙品查詢, &QPushButton::clicked, this, [this] {
        const auto chosen = RunLookup(Utf8("frm紙品輔助視窗"), txt查詢內容[1]->text().trimmed(), this);
        if (!chosen || chosen->code().isEmpty()) return;
        txt查詢內容[1]->setText(chosen->text(Utf8("紙品名稱")));
        txt查詢內容[1]->setFocus(Qt::OtherFocusReason);
    });
    // The kind and the filters stand above the list; a click lists again.
    auto* filters = new QHBoxLayout;
    const char* const kinds[] = {"銷貨", "銷退", "寄存", "全部"};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        opt單別[i] = new QRadioButton(Utf8(kinds[i]), queryPage());
        opt單別[i]->setObjectName(QStringLiteral("opt單別(%1)").arg(i));
        group->addButton(opt單別[i], i);
        filters->addWidget(opt單別[i]);
    }
    opt單別[3]->setChecked(true);
    opt單別[2]->setVisible(!m_wide);   // the wide layout does without it
    chk議價查詢 = new QCheckBox(Utf8("議價"), queryPage());
    chk議價查詢->setObjectName(Utf8("chk議價查詢"));
    chk裁切查詢 = new QCheckBox(Utf8("裁切"), queryPage());
    chk裁切查詢->setObjectName(Utf8("chk裁切查詢"));
    chk未回簽 = new QCheckBox(Utf8("未回簽"), queryPage());
    chk未回簽->setObjectName(Utf8("chk未回簽"));
    for (QCheckBox* b : {chk議價查詢, chk裁切查詢, chk未回簽}) {
        filters->addWidget(b);
        connect(b, &QCheckBox::clicked, this, [this] {
            RunQuery();
            queryGrid()->setFocus(Qt::OtherFocusReason);
        });
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int) {
        RunQuery();
        queryGrid()->setFocus(Qt::OtherFocusReason);
    });
    filters->addStretch(1);
    static_cast<QVBoxLayout*>(queryPage()->layout())->insertLayout(0, filters);
}

void frm銷貨作業系統::presetQueryDates()
{
    const bool today = queryKeyShown(m_queryMode, RecordMode::QueryToday);
    txt查詢內容[2]->setText(today ? TodayRocDate() : RocDateDaysAgo60().left(5) + Utf8("01"));
    txt查詢內容[3]->setText(today ? TodayRocDate() : MonthEndRocDate());
}

void frm銷貨作業系統::ApplyQueryOption(int index)
{
    DocumentForm::ApplyQueryOption(index);
    if (!txt查詢內容[1] || !scmd客戶查詢) return;   // still being built
    const bool second = index == 1 || index == 5, dated = index <= 3;
    lbl查詢名稱[1]->setText(index == 5 ? Utf8("請款年月:") : Utf8("紙　　品:"));
    txt查詢內容[1]->setMaxLength(index == 5 ? 5 : 19);
    txt查詢內容[1]->clear();
    lbl查詢名稱[1]->setVisible(second);
    txt查詢內容[1]->setVisible(second);
    lbl查詢名稱[2]->setText(Utf8("起始日期:"));
    lbl查詢名稱[3]->setText(Utf8("結束日期:"));
    for (int i = 2; i < 4; ++i) {
        lbl查詢名稱[i]->setVisible(dated);
        txt查詢內容[i]->setVisible(dated);
    }
    scmd客戶查詢->setVisible(index == 1 || index == 2 || index == 3 || index == 5);
    scmd紙品查詢->setVisible(index == 1);
    presetQueryDates();
    FocusQueryCondition(queryText());
}

void frm銷貨作業系統::enterQuery(RecordMode kind)
{
    buildPages();
    m_queryMode = kind;
    DocumentForm::EnterQueryMode();
    setCurrentMode(kind);
    syncModeKeys();
    m_queryMode = RecordMode::None;
}

void frm銷貨作業系統::EnterQueryMode() { enterQuery(RecordMode::Query); }

// The second criterion comes back as last searched; the dates are the mode's at every entry.
void frm銷貨作業系統::FillQueryLists() { presetQueryDates(); }

RecordMode frm銷貨作業系統::PageModeOf(RecordMode mode) const
{
    return mode == RecordMode::Query1 || mode == RecordMode::QueryToday ? RecordMode::Query : DocumentForm::PageModeOf(mode);
}

std::optional<QString> frm銷貨作業系統::NeighbourKey(db::Connection& c, db::KeyStep step)
{
    return SalesNeighbour(c, currentKey(), step);
}

// The newest document: the latest date, its highest number.
int frm銷貨作業系統::TakeHighestKey()
{
    try {
        LoadPointer busy(*this);
        // Read with the phrases when the window opened on it; else (or where no sale has a date) now.
        const std::optional<db::Rows> newest = std::exchange(m_newest, std::nullopt);
        const std::optional<QString> key = newest && !newest->empty() ? std::optional<QString>(newest->front().text(0).trimmed())
                                                                      : SalesNeighbour(db::conn(), QString(), db::KeyStep::Last);
        if (!key) {
            // No sale left (the last one deleted): nothing of the one shown before stays on the page.
            clearShownFacts();
            return 1;
        }
        setCurrentKey(*key);
        return 0;
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得所有銷貨單號錯誤"), e, this);
        return 9;
    }
}

bool frm銷貨作業系統::FormKeyDown(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QWidget* focused = QApplication::focusWidget();
    if (enter && focused == txt客戶代號 && !IsLocked(txt客戶代號)) {
        enterCustomer();
        focusNextChild();
        return true;
    }
    if (enter && focused == txt原銷貨單號 && currentMode() == RecordMode::Add) {
        // A blank number is asked for where it is typed; after a load Enter goes on as Tab.
        const bool blank = txt原銷貨單號->text().trimmed().isEmpty();
        loadOriginalSale();
        if (blank) return true;
    }
    if (enter && focused == txt業務員代號) enterStaff(txt業務員代號, lbl業務員名稱);
    if (enter && focused == txt鍵機人員代號) {
        enterStaff(txt鍵機人員代號, lbl鍵機人員);
        focusNextChild();
        return true;
    }
    if (enter && focused == txt廠商簡稱) {
        enterShipTo();
        focusNextChild();
        return true;
    }
    return DocumentForm::FormKeyDown(e);
}

// ---- customer, staff, ship-to ------------------------------------------------------------------------

void frm銷貨作業系統::enterCustomer()
{
    const bool consigned = cbo單別->currentText() == Utf8("寄出");
    std::optional<SalesCustomer> found;
    try {
        BusyPointer busy;
        found = FindSalesCustomer(db::conn(), txt客戶代號->text(), consigned);
    } catch (const std::exception& e) {
        // Reported, then looked up as when nothing was found.
        msg::reportError(Utf8("依客戶代號取得客戶資料錯誤"), e, this);
    }
    if (!found) {
        const auto chosen = RunLookup(consigned ? Utf8("frm客戶輔助視窗7") : Utf8("frm客戶輔助視窗3"), txt客戶代號->text().trimmed(), this);
        if (chosen) {
            try {
                BusyPointer busy;
                found = ReadSalesCustomer(db::conn(), chosen->code());
            } catch (const std::exception& e) {
                msg::reportError(Utf8("依客戶代號取得客戶資料錯誤"), e, this);
            }
        }
    }
    takeOverCustomer(found.value_or(SalesCustomer{}));
}

void frm銷貨作業系統::chooseCustomer()
{
    const bool consigned = cbo單別->currentText() == Utf8("寄出");
    const auto chosen = RunLookup(consigned ? Utf8("frm客戶輔助視窗7") : Utf8("frm客戶輔助視窗3"), QString(), this);
    if (!chosen || chosen->code().isEmpty()) return;
    try {
        std::optional<SalesCustomer> c;
        {
            BusyPointer busy;
            c = ReadSalesCustomer(db::conn(), chosen->code());
        }
        if (c) takeOverCustomer(*c);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依客戶代號取得客戶資料錯誤"), e, this);
        return;
    }
    txt銷貨日期->setFocus(Qt::OtherFocusReason);
}

void frm銷貨作業系統::takeOverCustomer(const SalesCustomer& c)
{
    txt客戶代號->setText(c.code);
    lbl客戶簡稱->setText(c.name);
    lbl客戶等級->setText(c.grade);
    txt電話->setText(c.phone);
    txt業務員代號->setText(c.salesman);
    lbl業務員名稱->setText(c.salesmanName);
    // No customer taken: the month of the sale.
    txt請款年月->setText(SalesBillingMonth(c.closingDay, c.months, txt銷貨日期->text()));
    txt交代->setText(c.memo);
    if (!c.memo.isEmpty()) picMEMO->show();
    // The ship-to follows the buyer until another party is chosen for it.
    const QString shipTo = txt廠商代號->text().trimmed();
    if (shipTo.isEmpty() || shipTo == m_buyer) {
        txt廠商簡稱->setText(c.name);
        txt廠商代號->setText(c.code);
        txt送貨地址->setText(c.address);
        txt送貨電話->setText(c.phone);
    }
    m_buyer = c.code;
    if (currentMode() == RecordMode::Add && cbo單別->currentText() == Utf8("寄出") && !c.code.isEmpty()) fillConsignedProducts();
}

void frm銷貨作業系統::enterStaff(QLineEdit* code, QLabel* name)
{
    std::optional<std::pair<QString, QString>> found;
    try {
        BusyPointer busy;
        found = FindSalesStaff(db::conn(), code->text());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依人員代號取得人員資料錯誤"), e, this);
    }
    if (!found) {
        if (const auto chosen = RunLookup(Utf8("frm人員輔助視窗"), code->text().trimmed(), this)) found = std::pair{chosen->code(), chosen->name()};
    }
    code->setText(found ? found->first : QString());
    name->setText(found ? found->second : QString());
}

void frm銷貨作業系統::takeOverShipTo(const SalesShipTo& p)
{
    txt廠商簡稱->setText(p.name);
    txt廠商代號->setText(p.code);
    txt送貨地址->setText(p.address);
    txt送貨電話->setText(p.phone);
}

namespace {

// A ship-to party as its lookups list it.
SalesShipTo shipToOf(const LookupChoice& chosen)
{
    return {chosen.code(), chosen.name(), chosen.text(QStringLiteral("聯絡電話")), chosen.text(QStringLiteral("送貨地址"))};
}

} // namespace

void frm銷貨作業系統::enterShipTo()
{
    if (txt廠商簡稱->text().isEmpty()) return;
    const QString key = txt廠商簡稱->text().trimmed();
    std::optional<SalesShipTo> found;
    try {
        BusyPointer busy;
        found = FindSalesShipTo(db::conn(), key);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依廠商代號取得廠商資料錯誤!"), e, this);
    }
    // A party stored without a code is no party found.
    if (found && found->code.isEmpty()) found.reset();
    if (!found) {
        const auto chosen = RunLookup(Utf8("frm客戶輔助視窗1"), LookupRequest{.key = key, .partyCode = txt客戶代號->text().trimmed()}, this);
        if (chosen && !chosen->code().isEmpty()) found = shipToOf(*chosen);
    }
    // Left without a choice, the ship-to fields are emptied.
    takeOverShipTo(found.value_or(SalesShipTo{}));
}

void frm銷貨作業系統::chooseShipTo(const QString& lookup)
{
    const auto chosen = RunLookup(lookup, LookupRequest{.partyCode = txt客戶代號->text().trimmed()}, this);
    if (!chosen || chosen->code().isEmpty()) return;
    takeOverShipTo(shipToOf(*chosen));
    cbo倉別->setFocus(Qt::OtherFocusReason);
}

void frm銷貨作業系統::kindChanged()
{
    if (currentMode() != RecordMode::Add) return;
    pic原銷貨單號->setVisible(cbo單別->currentText() == Utf8("銷退"));
}

// A return takes over its original sale: customer, header and lines, the lines at their full quantity.
void frm銷貨作業系統::loadOriginalSale()
{
    const QString number = txt原銷貨單號->text().trimmed();
    if (number.isEmpty()) {
        msg::warning(Utf8("請輸入原銷貨單號!"), msg::kInfo, this);
        txt原銷貨單號->setFocus(Qt::OtherFocusReason);
        return;
    }
    std::optional<DocumentModel> original;
    std::optional<SalesCustomer> customer;
    std::map<int, QString> pricingUnits;
    try {
        BusyPointer busy;
        original = LoadDocument(db::conn(), SalesDocument(), number);
        if (original) {
            // The customer with the lines' pricing units, in one read.
            SalesDocumentFacts facts = ReadSalesDocumentFacts(db::conn(), number, original->text(Utf8("客戶代號")));
            customer = std::move(facts.customer);
            pricingUnits = std::move(facts.pricingUnits);
        }
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得原銷貨單號資料錯誤"), e, this);
        return;
    }
    lineGrid()->clearLines();
    if (!original) {
        msg::info(Utf8("資料庫中沒有符合條件的資料!"), msg::kInfo, this);
        return;
    }
    // What an earlier take-over brought of another customer (its telephone, its notes, the telephone
    // of another ship-to) does not stay with the sale's customer and ship-to.
    const QString buyerBefore = m_buyer, shipToBefore = txt廠商代號->text().trimmed();
    if (customer) {
        txt客戶代號->setText(customer->code);
        lbl客戶簡稱->setText(customer->name);
        lbl客戶等級->setText(customer->grade);
        if (customer->code != buyerBefore) {
            txt電話->clear();
            txt交代->clear();
            picMEMO->hide();
        }
        m_buyer = customer->code;
    }
    const DocumentModel& o = *original;
    if (o.text(Utf8("廠商代號")).trimmed() != shipToBefore) txt送貨電話->clear();
    txt請款年月->setText(o.text(Utf8("請款年月")));
    offerStoredText(cbo幣別, o.text(Utf8("幣別")));
    cbo幣別->setCurrentIndex(cbo幣別->findText(o.text(Utf8("幣別"))));
    txt發票號碼->setText(o.text(Utf8("發票號碼")));
    offerStoredText(cbo倉別, o.text(Utf8("倉別")));
    cbo倉別->setCurrentIndex(cbo倉別->findText(o.text(Utf8("倉別"))));
    txt廠商簡稱->setText(o.text(Utf8("廠商簡稱")));
    txt廠商代號->setText(o.text(Utf8("廠商代號")));
    txt送貨地址->setText(o.text(Utf8("送貨地址")));
    txt鍵機人員代號->setText(o.text(Utf8("鍵機人員代號")));
    lbl鍵機人員->setText(o.text(Utf8("鍵機人員")));
    txt業務員代號->setText(o.text(Utf8("業務員代號")));
    lbl業務員名稱->setText(o.text(Utf8("業務員名稱")));
    for (int i = 0; i < 5; ++i) txt備註[i]->setText(o.text(QStringLiteral("備註%1").arg(i + 1)));
    txt總噸數->setText(plain(o.amount(Utf8("總噸數"))));
    // The lines come as new lines: nothing of the original's key or loaded quantities; the product's
    // pricing unit and the cutting mark as the original shows them.
    RecordArray records(size_t(kGridColumns) + 1);
    for (const DocumentLine& l : o.lines()) {
        for (int c = 1; c <= kGridColumns; ++c) {
            const QString column = lineColumnOf(c);
            QString cell;
            if (!column.isEmpty()) cell = VariantText(l.values.value(column)).trimmed();
            else if (c == kPaid) cell = Utf8("N");
            else if (c == kPricingUnit) cell = pricingUnits[l.number];
            else if (c == kCut) cell = cutMark(l);
            records[size_t(c - 1)].push_back(cell);
        }
        records.back().push_back(QString());
    }
    if (o.lines().empty()) {
        msg::info(Utf8("資料庫中沒有符合條件的資料!"), msg::kInfo, this);
        return;
    }
    lineGrid()->loadLines(records);
    lineNumberAt(1);
    RecalcLineAmounts();
}

void frm銷貨作業系統::fillConsignedProducts()
{
    db::Rows rows;
    try {
        BusyPointer busy;
        rows = ReadConsignedProducts(db::conn(), txt客戶代號->text());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("檢查有無寄入資料錯誤"), e, this);
        return;
    }
    if (rows.empty()) return;
    SheetGrid* g = lineGrid();
    g->clearLines();
    int row = 0;
    for (const db::Row& r : rows) {
        ++row;
        g->setActiveCell(row, kCode);
        const auto t = [&](const char* column) { return r.text(Utf8(column)).trimmed(); };
        const QString unit = t("計價單位") == Utf8("磅") ? Utf8("令") : t("計價單位");
        const std::pair<int, const char*> copied[] = {{kCode, "紙品代號"}, {kName, "紙品名稱"}, {kBrand, "廠牌"}, {kBasis, "基重"},
                                                      {kLength, "長"}, {kWidth, "寬"}, {kReamWeight, "令重"}, {kPricingUnit, "計價單位"},
                                                      {kPrice, "銷貨牌價"}, {kWeight, "重量"}, {kCode1, "紙品代號"}, {kName1, "紙品名稱"},
                                                      {kBrand1, "廠牌"}, {kBasis1, "基重"}, {kLength1, "長"}, {kWidth1, "寬"},
                                                      {kReamWeight1, "令重"}, {kBundle, "每束張數"}};
        for (auto [col, column] : copied) g->setTextRC(row, col, t(column));
        for (int i = 0; i < 6; ++i) g->setTextRC(row, kTrait1 + i, r.text(QStringLiteral("特性%1").arg(i + 1)).trimmed());
        g->setTextRC(row, kUnit, unit);
        g->setTextRC(row, kUnit1, unit);
        const double q = db::jetVal(r.text(Utf8("庫存數量1")));
        if (unit == Utf8("令")) {
            const double whole = std::trunc(q);
            g->setTextRC(row, kReams, plain(whole));
            const double sheets = RoundTo((q - whole) * kSheetsPerReam, 3);
            g->setTextRC(row, kSheets, sheets > 0 ? plain(sheets) : QString());
        } else {
            g->setTextRC(row, kSheets, plain(q));
        }
        g->setTextRC(row, kCount, plain(q));
        g->setTextRC(row, kReams1, g->textRC(row, kReams));
        g->setTextRC(row, kSheets1, g->textRC(row, kSheets));
        g->setTextRC(row, kCount1, plain(q));
        writePacking(row);
        g->noteActiveRowWritten();
        lbl重量->setText(t("重量"));
        lbl庫存->setText(t("庫存數量"));
        lbl批號->setText(t("批號"));
        lbl寄庫庫存->setText(t("庫存數量1"));
    }
    // The lines' amounts and tons and the document's total follow the filled lines at once.
    RecalcLineAmounts();
}

// ---- the grid ---------------------------------------------------------------------------------------

void frm銷貨作業系統::RecalcLineAmounts()
{
    SheetGrid* g = lineGrid();
    const bool events = g->eventsEnabled();
    g->setEventsEnabled(false);
    double tons = 0;
    for (int row = 1; row <= g->lineCount(); ++row) {
        const double count = ReamCount(g->numberRC(row, kReams), g->numberRC(row, kSheets), g->textRC(row, kUnit).trimmed());
        g->setTextRC(row, kCount, plain(count));
        g->setTextRC(row, kQuantity, plain(count));
        g->setTextRC(row, kCount1, plain(ReamCount(g->numberRC(row, kReams1), g->numberRC(row, kSheets1), g->textRC(row, kUnit1).trimmed())));
        g->setTextRC(row, kAmount, plain(LineAmount(g->numberRC(row, kPrice), count)));
        const double t = LineTons(count, g->numberRC(row, kWeight), g->textRC(row, kUnit));
        g->setTextRC(row, kTons, plain(t));
        tons += t;
    }
    g->setEventsEnabled(events);
    txt總噸數->setText(plain(RoundTo(tons, 4)));
}

void frm銷貨作業系統::writePacking(int row)
{
    SheetGrid* g = lineGrid();
    g->setTextRC(row, kPacking, PackingText(g->numberRC(row, kReams), g->numberRC(row, kSheets), g->numberRC(row, kBundle)));
}

void frm銷貨作業系統::endCellEdit(int row, int col, QString& text, bool& cancel)
{
    SheetGrid* g = lineGrid();
    if (col == kCode) {
        if (LenBytes(text) > 17) {
            // Cut and refused: the cut code stays in the cell being edited.
            text = LeftBytes(text, 17);
            if (QLineEdit* editor = g->editor()) editor->setText(text);
            msg::warning(Utf8("最多只可輸入17個字元!"), msg::kInfo, this);
            cancel = true;
            return;
        }
        if (!g->textRC(row, kNumber).trimmed().isEmpty()) return;
        cancel = !fillProduct(row, text);
        if (!cancel) text = g->textRC(row, kCode);
    } else if (col == kReams || col == kSheets) {
        const bool over = LenBytes(text) > 10;   // as typed, before its pattern
        text = formatted(text, col == kReams ? Utf8("0") : Utf8("0.000"));
        if (over) {
            // Cut to the box; the stock item's copy and the packing keep what they held.
            text = LeftBytes(text, 10);
            g->setTextRC(row, col, text);
            msg::warning(Utf8("最多只可輸入10個字!"), msg::kInfo, this);
        } else {
            g->setTextRC(row, col, text);
            g->setTextRC(row, col == kReams ? kReams1 : kSheets1, text);
            writePacking(row);
        }
    }
    if (!cancel) QMetaObject::invokeMethod(this, [this] { RecalcLineAmounts(); }, Qt::QueuedConnection);
}

// The typed code, or the product chosen in the lookup, into the line.
bool frm銷貨作業系統::fillProduct(int row, const QString& typed)
{
    const QString warehouse = cbo倉別->currentText().trimmed(), customer = txt客戶代號->text().trimmed();
    std::optional<db::Row> p;
    try {
        BusyPointer busy;
        p = ReadSalesProduct(db::conn(), typed, warehouse, customer);
    } catch (const std::exception& e) {
        // Reported, then looked up as when nothing was found.
        msg::reportError(Utf8("依紙品代號取得紙品資料錯誤"), e, this);
    }
    if (!p) {
        const auto chosen = RunLookup(Utf8("frm紙品輔助視窗"), LookupRequest{.key = typed.trimmed(), .partyCode = customer, .warehouse = warehouse}, this);
        if (!chosen || chosen->code().isEmpty()) return false;
        try {
            p = ReadSalesProduct(db::conn(), chosen->code(), warehouse, customer);
        } catch (const std::exception& e) {
            msg::reportError(Utf8("依紙品代號取得紙品資料錯誤"), e, this);
            return false;
        }
        if (!p) return false;
    }
    SheetGrid* g = lineGrid();
    const bool events = g->eventsEnabled();
    g->setEventsEnabled(false);
    const auto t = [&](const char* column) { return p->text(Utf8(column)).trimmed(); };
    const QString unit = t("計價單位") == Utf8("磅") ? Utf8("令") : t("計價單位");
    const std::pair<int, const char*> copied[] = {{kCode, "紙品代號"}, {kName, "紙品名稱"}, {kBrand, "廠牌"}, {kBasis, "基重"},
                                                  {kLength, "長"}, {kWidth, "寬"}, {kReamWeight, "令重"}, {kPricingUnit, "計價單位"},
                                                  {kPrice, "銷貨牌價"}, {kWeight, "重量"}, {kCode1, "紙品代號"}, {kName1, "紙品名稱"},
                                                  {kBrand1, "廠牌"}, {kBasis1, "基重"}, {kLength1, "長"}, {kWidth1, "寬"},
                                                  {kReamWeight1, "令重"}, {kBundle, "每束張數"}};
    for (auto [col, column] : copied) g->setTextRC(row, col, t(column));
    for (int i = 0; i < 6; ++i) g->setTextRC(row, kTrait1 + i, p->text(QStringLiteral("特性%1").arg(i + 1)).trimmed());
    g->setTextRC(row, kUnit, unit);
    g->setTextRC(row, kUnit1, unit);
    g->setTextRC(row, kPaid, Utf8("N"));
    g->setEventsEnabled(events);
    lbl重量->setText(t("重量"));
    lbl庫存->setText(t("目前庫存"));
    lbl批號->setText(t("批號"));
    lbl寄庫庫存->setText(t("寄庫數"));
    return true;
}

void frm銷貨作業系統::showLine(int row, const std::optional<SalesProductHint>* known)
{
    SheetGrid* g = lineGrid();
    if (row < 1 || row > g->lineCount()) {
        for (QLabel* l : {lbl重量, lbl庫存, lbl批號, lbl已批價, lbl寄庫庫存}) l->clear();
        return;
    }
    std::optional<SalesProductHint> hint;
    try {
        if (known) {
            hint = *known;
        } else {
            BusyPointer busy;
            hint = ReadSalesProductHint(db::conn(), *stockKeyAt(row));
        }
    } catch (const std::exception& e) {
        // Nothing of another line is left shown; the line keeps its sheets per bundle.
        lbl重量->setText(g->textRC(row, kWeight).trimmed());
        lbl已批價->setText(g->textRC(row, kPaid).trimmed());
        for (QLabel* l : {lbl庫存, lbl批號, lbl寄庫庫存}) l->clear();
        msg::reportError(Utf8("依紙品代號取得紙品資料錯誤"), e, this);
        return;
    }
    lbl重量->setText(g->textRC(row, kWeight).trimmed());
    lbl已批價->setText(g->textRC(row, kPaid).trimmed());
    // A product no longer kept shows nothing and gives the line 0 sheets per bundle.
    const SalesProductHint shown = hint.value_or(SalesProductHint{});
    lbl庫存->setText(shown.stock);
    lbl批號->setText(shown.batch);
    lbl寄庫庫存->setText(shown.consigned);
    // The line takes the product's sheets per bundle.
    const bool events = g->eventsEnabled();
    g->setEventsEnabled(false);
    g->setTextRC(row, kBundle, plain(shown.bundle));
    g->setEventsEnabled(events);
}

std::optional<SalesStockKey> frm銷貨作業系統::stockKeyAt(int row) const
{
    SheetGrid* g = lineGrid();
    if (row < 1 || row > g->lineCount()) return std::nullopt;
    // The product sold, whatever stock item the line takes.
    return SalesStockKey{g->textRC(row, kCode), cbo倉別->currentText(), txt客戶代號->text()};
}

void frm銷貨作業系統::cellClicked(int row, int col)
{
    if (row < 1 || row > lineGrid()->lineCount()) return;
    if (col == kOut) {
        if (lineGrid()->textRC(row, kCode1).trimmed().isEmpty()) {
            msg::warning(Utf8("無扣庫存資料!"), msg::kInfo, this);
            return;
        }
        // The split writes its rows under the document's number at once.
        if (txt銷貨單號->text().trimmed().isEmpty()) {
            msg::warning(Utf8("請先儲存資料 !"), msg::kWarning, this);
            return;
        }
        openLineDialog(Utf8("frm紙品出庫明細"), row);
    } else if (col == kDai) {
        openLineDialog(Utf8("frm銷貨紙品扣庫存"), row);
    } else if (col == kTrait) {
        openLineDialog(Utf8("frm銷貨紙品特性"), row);
    } else if (col == kNegotiated) {
        openLineDialog(Utf8("frm銷貨議價"), row);
    } else if (col == kCut) {
        // The cutting surcharge of the line's pricing unit; other units have none.
        const QString unit = lineGrid()->textRC(row, kPricingUnit).trimmed();
        if (unit == Utf8("令")) chooseSurcharges(row, int(frm裁工加價::Member::Ream));
        else if (unit == Utf8("張")) chooseSurcharges(row, int(frm裁工加價::Member::Sheet));
        else if (unit == Utf8("磅")) chooseSurcharges(row, int(frm裁工加價::Member::Pound));
    }
}

QVariantMap frm銷貨作業系統::lineValues(int row)
{
    QVariantMap v;
    for (int c = 1; c <= kGridColumns; ++c)
        if (const QString column = lineColumnOf(c); !column.isEmpty()) v[column] = lineGrid()->textRC(row, c).trimmed();
    v[Utf8("序")] = lineNumberAt(row);
    v[Utf8("銷貨單號")] = txt銷貨單號->text().trimmed();
    v[Utf8("單別")] = cbo單別->currentText();
    v[Utf8("客戶代號")] = txt客戶代號->text().trimmed();
    v[Utf8("倉別")] = cbo倉別->currentText();
    v[Utf8("銷貨日期")] = txt銷貨日期->text().trimmed();
    v[Utf8("銷貨序")] = lineNumberAt(row);
    v[Utf8("計價單位")] = lineGrid()->textRC(row, kPricingUnit).trimmed();
    if (const DocumentLine* l = model().line(lineNumberAt(row)); l && l->choices.contains(kSplitChoice))
        v[kSplitChoice] = l->choices.value(kSplitChoice);
    return v;
}

void frm銷貨作業系統::chooseSurcharges(int row, int member)
{
    SheetGrid* g = lineGrid();
    ModalChild dialog(new frm裁工加價(frm裁工加價::Member(member), this));
    const pricing::LineSurcharges given{g->textRC(row, kReamSurcharge).trimmed(), g->textRC(row, kPoundSurcharge).trimmed(),
                                        g->textRC(row, kSmallSurcharge).trimmed(), g->textRC(row, kBaseQuantity).trimmed()};
    dialog->setSurcharges(given, true);
    dialog.exec();
    if (!dialog.standing()) return;
    // Cancelled, the line keeps what it handed over (trimmed) and its mark is set from that.
    const std::optional<pricing::LineSurcharges> answer = dialog->answer() ? dialog->answer() : given;
    g->setTextRC(row, kReamSurcharge, answer->reamPercent);
    g->setTextRC(row, kPoundSurcharge, answer->poundAmount);
    g->setTextRC(row, kSmallSurcharge, answer->smallPercent);
    g->setTextRC(row, kBaseQuantity, answer->baseQuantity);
    // The mark: for 令 the ream and small-quantity surcharges, for 張 the small one, for 磅 the pound one.
    QString shown;
    if (member == int(frm裁工加價::Member::Ream)) shown = answer->reamPercent.trimmed() + answer->smallPercent.trimmed();
    else if (member == int(frm裁工加價::Member::Sheet)) shown = answer->smallPercent.trimmed();
    else shown = answer->poundAmount.trimmed();
    g->setTextRC(row, kCut, shown.isEmpty() ? QString() : Utf8("‧"));
}

void frm銷貨作業系統::openLineDialog(const QString& name, int row)
{
    ModalChild dialog = ChildForm<LineDialog>(createForm(name), this);
    if (!dialog.get()) {
        msg::info(Utf8("此功能尚未提供"), msg::kInfo, this);
        return;
    }
    const int number = lineNumberAt(row);
    dialog->setLine(lineValues(row));
    if (dialog.exec() != QDialog::Accepted) return;
    const QVariantMap back = dialog->line();
    SheetGrid* g = lineGrid();
    const int r = rowOfLine(number);
    DocumentLine* line = model().line(number);
    for (auto it = back.cbegin(); it != back.cend(); ++it) {
        if (it.key() == kSplitChoice || it.key() == kConsignInChoice || it.key() == kConsignOutChoice) {
            if (line) line->choices[it.key()] = it.value();
            continue;
        }
        for (int c = 1; c <= kGridColumns; ++c)
            if (lineColumnOf(c) == it.key()) g->setTextRC(r, c, VariantText(it.value()).trimmed());
    }
    // The cutting mark is the surcharge dialog's: these dialogs hand back no surcharge.
    RecalcLineAmounts();
}

// F9 below a filled row: in the product column of a new line the product lookup, in the packing
// column the packing phrases (on a stored line too in the wide layout).
void frm銷貨作業系統::lookUpInCell()
{
    SheetGrid* g = lineGrid();
    const int row = g->activeRow();
    if (row < 1 || !FmlPrevRowHasData(*g)) return;
    const bool stored = !g->textRC(row, kNumber).trimmed().isEmpty();
    if (g->activeCol() == kPacking && (!stored || m_wide)) {
        const auto chosen = RunLookup(Utf8("frm片語輔助視窗"), Utf8("04-包裝方式"), this);
        if (!chosen || chosen->code().isEmpty()) return;
        g->setTextRC(row, kPacking, LeftBytes(chosen->text(Utf8("內容")).isEmpty() ? chosen->name() : chosen->text(Utf8("內容")), 20));
        g->noteActiveRowWritten();
        g->setActiveCell(row, kPacking + 1);
    } else if (g->activeCol() == kCode && !stored) {
        lookUpProduct();
    }
}

// The product lookup from the product column, its choice into the line.
void frm銷貨作業系統::lookUpProduct()
{
    SheetGrid* g = lineGrid();
    const int row = g->activeRow();
    if (g->activeCol() != kCode || row < 1 || row > g->lineCount() + 1) return;
    if (!g->textRC(row, kNumber).trimmed().isEmpty()) return;   // a stored line keeps its product
    // The lookup searches with the code in the cell (being typed, or there already).
    const QString key = g->typedOrTextRC(row, kCode);
    g->cancelEdit();
    const auto chosen = RunLookup(Utf8("frm紙品輔助視窗"), LookupRequest{.key = key.trimmed(), .partyCode = txt客戶代號->text().trimmed(),
                                                                     .warehouse = cbo倉別->currentText().trimmed()}, this);
    if (!chosen || chosen->code().isEmpty()) return;
    if (!fillProduct(row, chosen->code())) return;
    g->noteActiveRowWritten();
    RecalcLineAmounts();
    g->setActiveCell(row, g->textRC(row, kUnit).trimmed() == Utf8("令") ? kReams : kSheets);
}

// ---- side buttons -------------------------------------------------------------------------------------

// The remarks, keying-clerk and no-pricing dialogs write what they change into this window's
// fields themselves, so that nothing typed here and not yet saved is lost.
void frm銷貨作業系統::openModalOnDocument(const QString& name, const QString& arg)
{
    NamedFields fields(this);
    ShowNamedFormModal(name, this, OpenRequest{.key = currentKey(), .arg = arg, .host = &fields});
}

void frm銷貨作業系統::openConsignment(const QString& name)
{
    if (login().rights.salesAnalysis.trimmed() == Utf8("0")) {
        msg::warning(Utf8("你的權限無法使用該項功能!"), msg::kInfo, this);
        return;
    }
    // The line's 序: 0 for a line not saved yet or past the lines.
    const int row = lineGrid()->activeRow();
    const int seq = row >= 1 && row <= lineGrid()->lineCount() ? lineGrid()->textRC(row, kSeq).trimmed().toInt() : 0;
    const QString line = QString::number(seq);
    // A line without its consignment document starts one from what the window shows of it.
    const auto cell = [&](int col) { return row >= 1 && row <= lineGrid()->lineCount() ? lineGrid()->textRC(row, col).trimmed() : QString(); };
    QStringList shown{txt客戶代號->text().trimmed(), lbl客戶簡稱->text().trimmed(), cell(kCode1), cell(kName1), cell(kReams), cell(kSheets)};
    if (name == Utf8("frm寄庫出庫作業"))
        shown << txt廠商代號->text().trimmed() << txt廠商簡稱->text().trimmed() << txt送貨地址->text().trimmed() << txt電話->text().trimmed();
    // Kept for the next consignment window to open when one is open already.
    gConsignSalesNo = txt銷貨單號->text().trimmed();
    gConsignSalesLine = seq;
    gConsignLineValues.assign(shown.begin(), shown.end());
    ShowNamedForm(name, this, OpenRequest{.key = gConsignSalesNo, .arg = line, .values = shown});
}

void frm銷貨作業系統::copyDocument()
{
    if (lbl客戶等級->text().trimmed() == Utf8("不可出貨")) {
        msg::warning(Utf8("「%1」不可出貨!").arg(lbl客戶簡稱->text().trimmed()), msg::kInfo, this);
        return;
    }
    // The copy's number is proposed from the date shown, refused as the save refuses it.
    if (!CheckDateInput()) return;
    if (txt銷貨日期->text().trimmed().isEmpty()) {
        msg::warning(documentType().dateMessage, documentType().dateTitle, this);
        txt銷貨日期->setFocus(Qt::OtherFocusReason);
        return;
    }
    QString proposal;
    const QString proposedFrom = txt銷貨日期->text().trimmed();
    try {
        proposal = ProposeSalesNumber(db::conn(), proposedFrom);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得銷貨單號流水號錯誤"), e, this);
        return;
    }
    const std::optional<CopyAnswer> answer = frm複製資料::Ask(Utf8("銷貨"), proposal, this);
    if (!answer) return;
    // What the window shows is copied, an edit not yet saved included, after the checks of a save.
    if (lineGrid()->endEdit()) RecalcLineAmounts();
    if (!CheckInput()) return;
    ReadDocument();
    const QString date = answer->date.isEmpty() ? TodayRocDate() : answer->date;
    QString number;
    try {
        BusyPointer busy;
        // The proposal kept is handed out again inside the save, from the date it was proposed from.
        number = CopySalesDocument(db::conn(), model(), answer->code == proposal ? QString() : answer->code, date,
                                   proposedFrom);
    } catch (const RuleViolation& v) {
        // A copy is saved from a document shown for editing: its failure is an update's.
        if (v.title().isEmpty()) msg::reportError(Utf8("更新錯誤"), v.text(), this);
        else msg::show(v, this);
        FocusRefusedField(v);
        return;
    } catch (const std::exception& e) {
        const auto* dbe = dynamic_cast<const db::Error*>(&e);
        if (dbe && dbe->isUniqueViolation()) msg::reportError(Utf8("更新錯誤"), Utf8("銷貨單號重複!"), this);
        else msg::reportError(Utf8("更新錯誤"), e, this);
        return;
    }
    msg::info(Utf8("資料複製完畢!"), Utf8("資料更新"), this);
    OpenRecordForEdit(number);
}

void frm銷貨作業系統::convertToPurchase()
{
    const QString number = currentKey();
    if (currentMode() != RecordMode::Edit || number.isEmpty()) return;
    lineGrid()->endEdit();
    if (!msg::ask(Utf8("確定轉採購?"), Utf8("詢問"), this)) return;
    QString purchase;
    try {
        BusyPointer busy;
        purchase = ConvertSaleIntoPurchase(db::conn(), number);
    } catch (const RuleViolation& v) {
        if (v.title().isEmpty()) msg::reportError(Utf8("儲存錯誤"), v.text(), this);
        else msg::show(v, this);
        return;
    } catch (const std::exception& e) {
        const auto* dbe = dynamic_cast<const db::Error*>(&e);
        if (dbe && dbe->isUniqueViolation()) msg::reportError(Utf8("儲存錯誤"), Utf8("採購單號重複!"), this);
        else msg::reportError(Utf8("儲存錯誤"), e, this);
        return;
    }
    txt採購單號->setText(purchase);
    scmd轉採購->setEnabled(false);
    pic採購單號->show();
    msg::info(Utf8("資料轉採購成功!"), msg::kInfo, this);
}

void frm銷貨作業系統::quickFind()
{
    const auto chosen = RunLookup(Utf8("frm速查_單號"), LookupRequest{.kind = Utf8("銷貨")}, this);
    if (!chosen || chosen->code().isEmpty()) return;
    const QString number = chosen->code();
    bool found = false;
    try {
        BusyPointer busy;
        found = StoredHeader(db::conn(), SalesDocument(), number).has_value();
    } catch (const std::exception& e) {
        msg::reportError(Utf8("速查錯誤"), e, this);
        return;
    }
    if (!found) {
        msg::warning(Utf8("找不到銷貨單號「%1」!").arg(number), msg::kInfo, this);
        return;
    }
    OpenRecordForEdit(number);
}

void frm銷貨作業系統::addFromHistory()
{
    SheetGrid* g = lineGrid();
    const int active = g->activeRow();
    const QString key = active >= 1 && active <= g->lineCount() ? g->textRC(active, kCode).trimmed() : QString();
    const auto chosen = RunLookup(Utf8("frm紙品輔助視窗_銷貨"), LookupRequest{.key = key, .partyCode = txt客戶代號->text().trimmed()}, this);
    if (!chosen || chosen->code().isEmpty() && chosen->text(1).isEmpty()) return;
    const QString code = chosen->text(Utf8("紙品代號")).isEmpty() ? chosen->text(1) : chosen->text(Utf8("紙品代號"));
    const int row = g->lineCount() + 1, from = std::max(g->activeCol(), 1);
    g->setActiveCell(row, kCode);
    if (!fillProduct(row, code)) return;
    g->noteActiveRowWritten();
    RecalcLineAmounts();
    g->setActiveCell(row, std::min(from + 2, g->cols()));
}

// ---- the print page ---------------------------------------------------------------------------------

void frm銷貨作業系統::BuildPrintPageControls()
{
    QWidget* page = printPage();
    auto* outer = new QHBoxLayout(page);
    auto* layout = new QVBoxLayout;
    outer->addLayout(layout);
    outer->addStretch(1);
    auto* range = new QGroupBox(Utf8("條件設定"), page);
    auto* rl = new QGridLayout(range);
    const char* const ranges[] = {"列印單筆", "列印全部", "列印範圍"};
    for (int i = 0; i < 3; ++i) {
        sopt條件設定[i] = new QRadioButton(Utf8(ranges[i]), range);
        sopt條件設定[i]->setObjectName(QStringLiteral("sopt條件設定(%1)").arg(i));
        rl->addWidget(sopt條件設定[i], i, 0);
    }
    lbl列印單筆 = label(range, "lbl列印單筆");
    rl->addWidget(lbl列印單筆, 0, 1);
    auto* between = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        txt列印範圍[i] = box(range, QStringLiteral("txt列印範圍(%1)").arg(i).toUtf8().constData());
        // The shown number goes in whole, also one longer than may be typed.
        HoldTypingOnly(*txt列印範圍[i], 10);
        txt列印範圍[i]->setMaximumWidth(140);
        between->addWidget(txt列印範圍[i]);
        if (i == 0) between->addWidget(new QLabel(Utf8("～"), range));
    }
    between->addStretch(1);
    rl->addLayout(between, 2, 1);
    layout->addWidget(range);
    sopt條件設定[0]->setChecked(true);
    sopt條件設定[1]->setVisible(!m_wide);   // the wide layout prints no "all documents"
    auto* rangeGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) rangeGroup->addButton(sopt條件設定[i], i);
    // The range boxes take input for 列印範圍 only; locked, Tab and Enter pass them by.
    connect(rangeGroup, &QButtonGroup::idClicked, this, [this](int id) {
        showPrintChoices();
        for (QLineEdit* b : txt列印範圍) {
            if (id == 2) UnlockControl(*b);
            else LockControl(*b);
        }
        if (id == 2) txt列印範圍[0]->setFocus(Qt::OtherFocusReason);
    });
    for (QLineEdit* b : txt列印範圍) {
        InstallSelectAllOnFocus(b);
        InstallUpperCase(b);
    }

    auto* layouts = new QGroupBox(Utf8("選擇報表"), page);
    auto* ll = new QVBoxLayout(layouts);
    const char* const names[] = {"套表1", "送貨單1", "實際出庫單", "實際出庫單2", "套表2", "套表3", "套表4", "套表5", "送貨單2"};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
        sopt選擇報表[i] = new QRadioButton(Utf8(names[i]), layouts);
        sopt選擇報表[i]->setObjectName(QStringLiteral("sopt選擇報表(%1)").arg(i));
        group->addButton(sopt選擇報表[i], i);
        ll->addWidget(sopt選擇報表[i]);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        m_choices[m_printKind == Utf8("列印") ? 0 : 1] = id;
        showPrintChoices();
        showPrintOptions();
        savePrintChoices();
    });
    layout->addWidget(layouts);

    // The options show while 選項 is ticked, as far as the layout prints them.
    chk選項 = new QCheckBox(Utf8("選項"), page);
    chk選項->setObjectName(Utf8("chk選項"));
    connect(chk選項, &QCheckBox::clicked, this, [this] { showPrintOptions(); });
    layout->addWidget(chk選項);
    auto* options = new QHBoxLayout;
    pic紙張大小 = new QFrame(page);
    pic紙張大小->setObjectName(Utf8("pic紙張大小"));
    auto* paperRow = new QHBoxLayout(pic紙張大小);
    paperRow->setContentsMargins(0, 0, 0, 0);
    paperRow->addWidget(new QLabel(Utf8("紙張大小："), pic紙張大小));
    auto* paper = new QButtonGroup(this);
    const char* const papers[] = {"中一刀", "1/3 Letter"};
    for (int i = 0; i < 2; ++i) {
        opt紙張大小[i] = new QRadioButton(Utf8(papers[i]), pic紙張大小);
        opt紙張大小[i]->setObjectName(QStringLiteral("opt紙張大小(%1)").arg(i));
        paper->addButton(opt紙張大小[i], i);
        paperRow->addWidget(opt紙張大小[i]);
    }
    options->addWidget(pic紙張大小);
    connect(paper, &QButtonGroup::idClicked, this, [this](int id) {
        m_choices[2] = id;
        savePrintChoices();
    });
    int index = 3;
    for (auto [name, box] : {std::pair{"chk列印公司抬頭", &chk列印公司抬頭}, {"chk列印客戶簡稱", &chk列印客戶簡稱}, {"chk列印業務代號", &chk列印業務代號}}) {
        *box = new QCheckBox(Utf8(name).mid(3), page);
        (*box)->setObjectName(Utf8(name));
        options->addWidget(*box);
        connect(*box, &QCheckBox::clicked, this, [this, index](bool on) {
            m_choices[index] = on ? 1 : 0;
            savePrintChoices();
        });
        ++index;
    }
    options->addStretch(1);
    layout->addLayout(options);
    showPrintOptions();

    auto* buttons = new QHBoxLayout;
    auto* print = button(page, "ssc列印", Utf8("列印"));
    auto* preview = button(page, "ssc預覽列印", Utf8("預覽列印"));
    auto* back = button(page, "ssc回前畫面_列印", Utf8("回前畫面"));
    auto* help = button(page, "scmd套表說明", Utf8("說明"));
    for (QPushButton* b : {print, preview, back, help}) buttons->addWidget(b);
    // Tab reaches the print, preview and back buttons after the options, as on every print page.
    for (QPushButton* b : {print, preview, back}) b->setFocusPolicy(Qt::StrongFocus);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    connect(print, &QPushButton::clicked, this, [this] { PrintRecords(false); });
    connect(preview, &QPushButton::clicked, this, [this] { PrintRecords(true); });
    connect(back, &QPushButton::clicked, this, [this] { ReturnToPreviousMode(); });
    connect(help, &QPushButton::clicked, this, [this] { ShowNamedFormModal(Utf8("frm銷貨作業套表說明"), this); });
}

void frm銷貨作業系統::EnterPrintMode()
{
    RecordForm::EnterPrintMode();
    const bool plainPaper = m_printKind == Utf8("列印");
    for (int i = 0; i < 9; ++i) {
        const bool plainLayout = i == 1 || i == 2 || i == 8;
        sopt選擇報表[i]->setVisible(plainPaper ? plainLayout : !plainLayout && i != 3);
    }
    // The help on the pre-printed forms goes with them.
    if (auto* help = printPage()->findChild<QPushButton*>(Utf8("scmd套表說明"))) help->setVisible(!plainPaper);
    // A remembered layout is chosen even where the page does not offer it (實際出庫單2 is offered by neither).
    int chosen = m_choices[plainPaper ? 0 : 1];
    if (chosen < 0 || chosen > 8) chosen = plainPaper ? 1 : 0;
    sopt選擇報表[chosen]->setChecked(true);
    opt紙張大小[m_choices[2] == 1 ? 1 : 0]->setChecked(true);
    // A box keeps its state while nothing is remembered for it.
    for (auto [box, choice] : {std::pair{chk列印公司抬頭, 3}, {chk列印客戶簡稱, 4}, {chk列印業務代號, 5}})
        if (m_choices[choice] >= 0) box->setChecked(m_choices[choice] == 1);
    showPrintChoices();
    showPrintOptions();
    // From the shown document to the end of every number.
    lbl列印單筆->setText(currentKey());
    for (QLineEdit* b : txt列印範圍) UnlockControl(*b);
    txt列印範圍[0]->setText(currentKey());
    txt列印範圍[1]->setText(QString(10, QLatin1Char('z')));   // ten, also while a longer number is shown
    syncModeKeys();
}

// The chosen range and layout in blue, the others in grey; the shown number red while it is what prints.
void frm銷貨作業系統::showPrintChoices()
{
    const QColor grey(0x80, 0x80, 0x80);
    for (QRadioButton* b : sopt條件設定) SetForeColor(b, b->isChecked() ? QColor(Qt::blue) : grey);
    for (QRadioButton* b : sopt選擇報表) SetForeColor(b, b->isChecked() ? QColor(Qt::blue) : grey);
    QPalette p = lbl列印單筆->palette();
    p.setColor(QPalette::Window, ButtonFaceColor());
    p.setColor(QPalette::WindowText, sopt條件設定[0]->isChecked() ? QColor(Qt::red) : grey);
    lbl列印單筆->setPalette(p);
    lbl列印單筆->setAutoFillBackground(true);
}

void frm銷貨作業系統::showPrintOptions()
{
    int layout = -1;
    for (int i = 0; i < 9; ++i)
        if (sopt選擇報表[i]->isChecked()) layout = i;
    const bool on = chk選項->isChecked(), plainPaper = layout == 1 || layout == 2 || layout == 3 || layout == 8;
    pic紙張大小->setVisible(on && plainPaper);
    chk列印公司抬頭->setVisible(on && plainPaper);
    chk列印業務代號->setVisible(on && layout != 2);
    chk列印客戶簡稱->setVisible(on);
}

void frm銷貨作業系統::PrintRecords(bool preview)
{
    // The print page's own buttons run it: what is pressed meanwhile prints or closes nothing.
    OperationGuard guard(this);
    buildPages();
    sales::DeliveryNotePrint r;
    for (int i = 0; i < 9; ++i)
        if (sopt選擇報表[i]->isChecked()) r.layout = i;
    r.range = sopt條件設定[1]->isChecked() ? sales::NoteRange::All
              : sopt條件設定[2]->isChecked() ? sales::NoteRange::Range
                                             : sales::NoteRange::Single;
    r.single = lbl列印單筆->text().trimmed();
    r.from = txt列印範圍[0]->text().trimmed();
    r.to = txt列印範圍[1]->text().trimmed();
    r.thirdLetter = opt紙張大小[1]->isChecked();
    r.companyHeading = chk列印公司抬頭->isChecked();
    r.customerShortName = chk列印客戶簡稱->isChecked();
    r.salesmanCode = chk列印業務代號->isChecked();
    r.preview = preview;
    sales::PrintDeliveryNotes(r, this);
}

db::Command frm銷貨作業系統::printChoicesRead() { return {Utf8("SELECT 代碼 FROM 系統報表設定 WHERE 名稱 = ?"), {kReportKey}}; }

void frm銷貨作業系統::loadPrintChoices()
{
    QString code;
    // A remembered choice is a convenience: a failed read or write leaves the choices as they are.
    try {
        BusyPointer busy;
        const db::Command read = printChoicesRead();
        code = db::conn().scalar(read.sql, read.params).toString().trimmed();
    } catch (const std::exception&) {
        return;
    }
    takePrintChoices(code);
}

void frm銷貨作業系統::takePrintChoices(const QString& code)
{
    for (int i = 0; i < 6; ++i) {
        const QString ch = code.mid(i, 1);
        // A character of no choice ends the reading: the choices after it stay as they are.
        const bool readable = ch.isEmpty() || ch == QLatin1String("-") || (ch[0] >= u'0' && ch[0] <= u'9') || (ch[0] >= u'A' && ch[0] <= u'Z');
        if (!readable) break;
        m_choices[i] = DecodeOptionChar(ch);
    }
}

void frm銷貨作業系統::savePrintChoices()
{
    QString code;
    for (int v : m_choices) code += EncodeOptionChar(v);
    try {
        BusyPointer busy;
        db::upsert(db::conn(), Utf8("系統報表設定"), {{Utf8("名稱"), kReportKey}}, {{Utf8("代碼"), code}});
    } catch (const std::exception&) {
    }
}
