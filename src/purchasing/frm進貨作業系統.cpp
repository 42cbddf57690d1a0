/*
 * Runs the purchase document window on top of DocumentForm, with a header, a line grid, a query
 * page and a print page. The build methods create the controls and register them with the base
 * class. ShowRecord and ShowDocument bring a stored document to the page together with its intake
 * state; CheckInput and ReadDocument take the page back into the model for a save. Typed,
 * looked-up and copied lines end in RecalculateLines, which derives quantities and weight. Hidden
 * grid columns such as 進貨單號 and 入清 hold the state that decides which cells may still be changed.
 */
#include "purchasing/frm進貨作業系統.h"
#include "common/PageFields.h"
#include "common/ModalChild.h"
#include "common/EditableCombo.h"
#include "common/LoadPointer.h"
#include "admin/Permissions.h"
#include "common/FormInput.h"
#include "common/LineDialog.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/NamedForms.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "master/PaperUnits.h"
#include "master/Phrases.h"
#include "master/StockPosting.h"
#include "master/frm複製資料.h"
#include "purchasing/PurchaseDocument.h"
#include "purchasing/PurchaseEntry.h"
#include "purchasing/PurchaseOrders.h"
#include "purchasing/rpt採購單.h"
#include <QAction>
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
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kProductLookup = QStringLiteral("frm紙品輔助視窗1");
const QString kNotBuilt = QStringLiteral("此功能尚未提供");

// The line grid: heading, the line column it holds ("" for one the save does not write), width in
// characters (0 hidden), whether the clerk types into it.
struct GridColumn {
    const char* heading;
    const char* column;
    double width;
    bool typed;
};
// The position here fixes the grid's column number: entry i becomes column i + 1 in buildLineGrid,
// and LoadOriginalDocument fills its records in the same order. Other code finds columns by
// heading, so a heading has to stay unique. Of the entries without a line column, 代 is a cell to
// click and the others are filled by ShowDocument.
const GridColumn kColumns[] = {
    {"紙品代號", "紙品代號", 22.1, true}, {"性質", "性質", 0, false},        {"紙品名稱", "紙品名稱", 20.0, false},
    {"廠牌", "廠牌", 8.0, true},         {"基重", "基重", 7.3, false},       {"長", "長", 6.6, false},
    {"寬", "寬", 6.6, false},            {"規格單位", "單位", 0, false},      {"令", "令", 5.4, true},
    {"張 . .", "張", 8.3, true},         {"令數", "令數", 0, false},          {"單位", "計價單位", 5.3, false},
    {"單價", "單價", 0, false},          {"小計", "小計", 0, false},          {"重量", "重量", 0, false},
    {"公斤", "公斤", 0, false},          {"說明", "說明", 23.3, true},        {"批價", "批價", 0, false},
    {"已入數量", "", 0, false},          {"入清", "入清", 0, false},              {"紙品代號1", "紙品代號1", 0, false},
    {"紙品名稱1", "紙品名稱1", 0, false}, {"廠牌1", "廠牌1", 0, false},        {"基重1", "基重1", 0, false},
    {"長1", "長1", 0, false},            {"寬1", "寬1", 0, false},            {"令重1", "令重1", 0, false},
    {"單位1", "單位1", 0, false},        {"令1", "令1", 0, false},            {"張1", "張1", 0, false},
    {"令數1", "令數1", 0, false},        {"說明1", "說明1", 0, false},        {"議價", "議價", 8.1, false},
    {"議價說明", "議價說明", 0, false},   {"序", "", 0, false},                {"進貨單號", "", 0, false},
    {"原紙品代號", "", 0, false},        {"原令", "", 0, false},              {"原張", "", 0, false},
    {"原數量", "", 0, false},            {"代", "", 3.0, false},
};

QString plainNumber(double v) { return NumberToText(v); }

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QPushButton* smallButton(const char* name, const char* text, QWidget* parent)
{
    auto* b = new QPushButton(Utf8(text), parent);
    b->setObjectName(Utf8(name));
    b->setAutoDefault(false);
    // Pressing such a button leaves the focus where it was, so its handler still finds the field
    // or grid cell the user was working in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == 13; }

} // namespace

frm進貨作業系統::frm進貨作業系統(bool wide, QWidget* parent) : DocumentForm(PurchaseDocument(), parent), m_wide(wide)
{
    setObjectName(wide ? Utf8("frm進貨作業系統1") : Utf8("frm進貨作業系統"));
    setFailedStepSaysEnd(true);
    setViewTakesBlankKey(true);
    setWindowTitle(Utf8("採購作業系統"));
    // The header comes first: it gives the page the layout that buildButtons extends, and creates
    // controls that buildButtons places in the wide form.
    buildHeader();
    buildLineGrid();
    buildButtons();
    useOwnPrintPage();
    // No document is shown yet, so copy and remarks start disabled; the mode methods switch them
    // on.
    setCopyAndRemarkEnabled(false);
    resize(wide ? 1010 : 900, wide ? 700 : 620);
}

// ---- layout ------------------------------------------------------------------------------------------

void frm進貨作業系統::buildHeader()
{
    QWidget* page = recordPage();
    // A maxBytes of 0 sets no byte limit and a width of 0 no minimum width. The limits count
    // bytes, not characters: a 20-byte name is ten Chinese characters, as the sizing of the
    // ship-to box in the wide layout assumes.
    const auto box = [&](const char* name, int maxBytes, int width) {
        auto* e = new QLineEdit(page);
        e->setObjectName(Utf8(name));
        if (maxBytes > 0) InstallByteLimit(*e, maxBytes);
        if (width > 0) e->setMinimumWidth(width);
        return e;
    };
    m_number = box("txt進貨單號", 10, 110);
    m_date = box("txt進貨日期", 0, 90);
    m_due = box("txt預定日期", 0, 90);
    m_arrived = box("txt確認日期", 0, 90);
    m_month = box("txt付款年月", 0, 70);
    m_month->setMaxLength(5);
    m_due->setMaxLength(7);
    m_arrived->setMaxLength(7);
    InstallDateField(m_due, 0);
    InstallDateField(m_arrived, 0);
    InstallDateField(m_month, 5);
    m_vendor = box("txt廠商代號", 10, 90);
    m_phone = box("txt聯絡電話", 20, 120);
    m_fax = box("txt傳真電話", 20, 120);
    m_shipTo = box("txt客戶", 20, 120);
    m_address = box("txt送貨地址", 80, m_wide ? 420 : 300);
    m_invoice = box("txt發票號碼", 10, 100);
    m_clerk = box("txt鍵機人員代號", 5, 60);
    m_weight = box("txt總公斤", 0, 90);
    m_paid = box("txt已付金額", 0, 90);
    m_original = box("txt原進貨單號", 10, 100);
    // The returned purchase's number is taken as typed.
    for (QLineEdit* e : {m_vendor, m_shipTo, m_invoice, m_clerk}) InstallUpperCase(e);
    for (QLineEdit* e : {m_vendor, m_shipTo, m_invoice, m_clerk, m_phone, m_fax}) InstallSelectAllOnFocus(e);
    // The weight is summed from the lines and the paid amount comes with the intake state, so
    // neither box takes typing.
    m_weight->setReadOnly(true);
    m_paid->setReadOnly(true);
    m_paid->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < 5; ++i) {
        // The byte array made by toUtf8 lives until the end of this statement, long enough for box
        // to turn the pointer into an object name.
        m_remarks[i] = box(QStringLiteral("txt備註%1").arg(i + 1).toUtf8().constData(), 100, 0);
    }
    m_kind = new QComboBox(page);
    m_kind->setObjectName(Utf8("cbo單別"));
    m_warehouse = new QComboBox(page);
    m_warehouse->setObjectName(Utf8("cbo倉別"));
    for (QComboBox* cb : {m_kind, m_warehouse}) {
        MakeComboEditable(cb);
        cb->setInsertPolicy(QComboBox::NoInsert);
        SetControlTag(cb, kTagKeep);
    }
    m_vendorName = new QLabel(page);
    m_vendorName->setObjectName(Utf8("lbl廠商簡稱"));
    m_vendorName->setMinimumWidth(110);
    m_clerkName = new QLabel(page);
    m_clerkName->setObjectName(Utf8("lbl鍵機人員"));
    m_clerkName->setMinimumWidth(70);
    m_unit = new QLabel(page);
    m_unit->setObjectName(Utf8("lbl計價單位"));

    m_vendorButton = smallButton("scmd廠商代號", "...", page);
    auto* shipToButton = smallButton("scmd客戶", "...", page);
    auto* pointsButton = smallButton("scmd廠商代號1", "送", page);
    auto* clerkButton = smallButton("scmd鍵機人員代號", "...", page);
    auto* todayButton = smallButton("cmd確認日期", "今", page);
    for (QPushButton* b : {m_vendorButton, shipToButton, pointsButton, clerkButton, todayButton}) b->setMaximumWidth(32);

    m_originalPanel = new QWidget(page);
    m_originalPanel->setObjectName(Utf8("pic原進貨單號"));
    auto* op = new QHBoxLayout(m_originalPanel);
    op->setContentsMargins(0, 0, 0, 0);
    op->addWidget(caption(Utf8("原採購單號:"), m_originalPanel));
    // The box was created on the page; moving it into the panel lets kindChanged show or hide
    // caption, box and button as one.
    m_original->setParent(m_originalPanel);
    op->addWidget(m_original);
    m_confirmOriginal = smallButton("scmd確定原進貨單號", "確定", m_originalPanel);
    op->addWidget(m_confirmOriginal);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    // Packs a field with up to two companions into one grid cell. The field takes the spare width;
    // a null companion is left out.
    const auto withButton = [page](QWidget* field, QWidget* b, QWidget* after = nullptr) {
        auto* w = new QWidget(page);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(field, 1);
        if (b) l->addWidget(b);
        if (after) l->addWidget(after);
        return w;
    };
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 4, 4, 4);
    if (m_wide) {
        // Three rows over the grid; the payment month, the returned document and the keying clerk
        // go under it with the buttons. Dates of arrival, invoice, totals and remarks stay hidden:
        // the display fills them and the save writes them back.
        g->addWidget(caption(Utf8("採購單號:"), page), 0, 0);
        g->addWidget(withButton(m_number, m_kind), 0, 1);
        g->addWidget(caption(Utf8("廠商名稱:"), page), 0, 2);
        g->addWidget(withButton(m_vendor, m_vendorButton, m_vendorName), 0, 3);
        g->addWidget(caption(Utf8("採購日期:"), page), 0, 4);
        g->addWidget(m_date, 0, 5);
        g->addWidget(caption(Utf8("指送地址:"), page), 1, 0);
        auto* shipTo = new QHBoxLayout;
        shipTo->setSpacing(2);
        FitBoxTo(m_shipTo, QString(10, QChar(u'紙')));   // a short name of 20 bytes shows whole
        shipTo->addWidget(withButton(m_shipTo, shipToButton, pointsButton));
        shipTo->addWidget(m_address, 1);
        g->addLayout(shipTo, 1, 1, 1, 3);
        g->addWidget(caption(Utf8("倉　　別:"), page), 1, 4);
        g->addWidget(m_warehouse, 1, 5);
        g->addWidget(caption(Utf8("聯絡電話:"), page), 2, 0);
        g->addWidget(m_phone, 2, 1);
        g->addWidget(caption(Utf8("傳真電話:"), page), 2, 2);
        g->addWidget(m_fax, 2, 3);
        g->addWidget(caption(Utf8("計價單位:"), page), 2, 4);
        g->addWidget(m_unit, 2, 5);
        auto* header = new QHBoxLayout;
        header->addLayout(g);
        header->addStretch();
        outer->addLayout(header);
        for (QWidget* w : {static_cast<QWidget*>(m_due), static_cast<QWidget*>(m_arrived), static_cast<QWidget*>(todayButton),
                           static_cast<QWidget*>(m_invoice), static_cast<QWidget*>(m_paid), static_cast<QWidget*>(m_weight)})
            w->hide();
        for (QLineEdit* e : m_remarks) e->hide();
    } else {
        // Three label-and-field pairs a row.
        int r = 0;
        g->addWidget(caption(Utf8("採購單號:"), page), r, 0);
        g->addWidget(withButton(m_number, m_kind), r, 1);
        g->addWidget(caption(Utf8("採購日期:"), page), r, 2);
        g->addWidget(m_date, r, 3);
        g->addWidget(m_originalPanel, r, 4, 1, 2);
        ++r;
        g->addWidget(caption(Utf8("廠商名稱:"), page), r, 0);
        g->addWidget(withButton(m_vendor, m_vendorButton, m_vendorName), r, 1);
        g->addWidget(caption(Utf8("預定到貨:"), page), r, 2);
        g->addWidget(m_due, r, 3);
        g->addWidget(caption(Utf8("實際到貨:"), page), r, 4);
        g->addWidget(withButton(m_arrived, todayButton), r, 5);
        ++r;
        g->addWidget(caption(Utf8("聯絡電話:"), page), r, 0);
        g->addWidget(m_phone, r, 1);
        g->addWidget(caption(Utf8("傳真電話:"), page), r, 2);
        g->addWidget(m_fax, r, 3);
        g->addWidget(caption(Utf8("付款年月:"), page), r, 4);
        g->addWidget(m_month, r, 5);
        ++r;
        g->addWidget(caption(Utf8("指送地址:"), page), r, 0);
        g->addWidget(withButton(m_shipTo, shipToButton, pointsButton), r, 1);
        g->addWidget(m_address, r, 2, 1, 4);
        ++r;
        g->addWidget(caption(Utf8("發票號碼:"), page), r, 0);
        g->addWidget(m_invoice, r, 1);
        g->addWidget(caption(Utf8("倉　　別:"), page), r, 2);
        g->addWidget(m_warehouse, r, 3);
        g->addWidget(caption(Utf8("鍵機人員:"), page), r, 4);
        g->addWidget(withButton(m_clerk, clerkButton, m_clerkName), r, 5);
        ++r;
        g->addWidget(caption(Utf8("總公斤:"), page), r, 0);
        g->addWidget(m_weight, r, 1);
        g->addWidget(caption(Utf8("已付金額:"), page), r, 2);
        g->addWidget(m_paid, r, 3);
        g->addWidget(caption(Utf8("計價單位:"), page), r, 4);
        g->addWidget(m_unit, r, 5);
        auto* remarks = new QGridLayout;
        remarks->setVerticalSpacing(2);
        // Five boxes in two columns: index 3 goes to row 1, column 1, and index 4 starts row 2.
        for (int i = 0; i < 5; ++i) remarks->addWidget(m_remarks[i], i / 2, i % 2);
        auto* header = new QHBoxLayout;
        header->addLayout(g);
        header->addStretch();
        outer->addLayout(header);
        auto* rl = new QHBoxLayout;
        rl->addWidget(new QLabel(Utf8("備　　註:"), page));
        rl->addLayout(remarks, 1);
        outer->addLayout(rl);
    }

    // The names registered here are the document's columns. Vendor name, clerk name and total
    // weight are not registered, which is why ShowDocument and ReadDocument carry those three by
    // hand.
    setNumberBox(m_number);
    setDateBox(m_date);
    addHeaderField(Utf8("單別"), m_kind);
    addHeaderField(Utf8("進貨日期"), m_date);
    addHeaderField(Utf8("預定日期"), m_due);
    addHeaderField(Utf8("確認日期"), m_arrived);
    addHeaderField(Utf8("發票號碼"), m_invoice);
    addHeaderField(Utf8("廠商代號"), m_vendor);
    addHeaderField(Utf8("鍵機人員代號"), m_clerk);
    addHeaderField(Utf8("原進貨單號"), m_original);
    addHeaderField(Utf8("聯絡電話"), m_phone);
    addHeaderField(Utf8("傳真電話"), m_fax);
    addHeaderField(Utf8("倉別"), m_warehouse);
    for (int i = 0; i < 5; ++i) addHeaderField(QStringLiteral("備註%1").arg(i + 1), m_remarks[i]);
    // Keep 客戶簡稱 ahead of 送貨地址: a change of the ship-to box empties the address box, so an address
    // filled in first would be lost.
    addHeaderField(Utf8("客戶簡稱"), m_shipTo);
    addHeaderField(Utf8("送貨地址"), m_address);
    addHeaderField(Utf8("付款年月"), m_month);
    // Enter in the last field of the page goes on to the first cell of the grid: in the wide layout
    // the keying clerk, the boxes after it being hidden there.
    setLastHeaderField(m_wide ? m_clerk : m_arrived);
    setFixedFields({m_kind, m_warehouse, m_original});
    // The delivery address and the returned document's number take the cursor where a click puts it.
    setCaretKeepingFields({m_address, m_original});
    setKeyChangeQuestion(Utf8("確定修改進貨單號?"));
    setKeyName(Utf8("進貨單號"));
    setDuplicateKeyText(Utf8("採購單號重複!"));
    setShowSavedAgain(true);   // a saved document is shown again as stored
    // The tooltips name the function keys, but only the toolbar, Enter and the grid's own keys act.
    setFunctionKeys(false);

    // One chain serves both layouts. Qt passes over hidden widgets when tabbing, so the boxes
    // hidden in the wide form need no chain of their own.
    setTabOrder(m_number, m_vendor);
    setTabOrder(m_vendor, m_date);
    setTabOrder(m_date, m_due);
    setTabOrder(m_due, m_phone);
    setTabOrder(m_phone, m_fax);
    setTabOrder(m_fax, m_month);
    setTabOrder(m_month, m_shipTo);
    setTabOrder(m_shipTo, m_address);
    setTabOrder(m_address, m_invoice);
    setTabOrder(m_invoice, m_warehouse);
    setTabOrder(m_warehouse, m_clerk);
    setTabOrder(m_clerk, m_remarks[0]);
    for (int i = 0; i < 4; ++i) setTabOrder(m_remarks[i], m_remarks[i + 1]);
    setTabOrder(m_remarks[4], m_arrived);

    QObject::connect(m_kind, &QComboBox::currentTextChanged, this, [this](const QString&) { kindChanged(); });
    // A changed code makes the name beside it out of date. Code that sets both therefore has to
    // write the code first and the name after it. If the name is still blank at the save,
    // dropUnresolvedCodes removes the code as well.
    QObject::connect(m_vendor, &QLineEdit::textChanged, this, [this] { m_vendorName->clear(); });
    QObject::connect(m_clerk, &QLineEdit::textChanged, this, [this] { m_clerkName->clear(); });
    // The address belongs to the ship-to name, so it goes when the name changes; setShipTo writes
    // it after the name for this reason.
    QObject::connect(m_shipTo, &QLineEdit::textChanged, this, [this] { m_address->clear(); });
    QObject::connect(todayButton, &QPushButton::clicked, this, [this] {
        m_arrived->setText(TodayRocDate());
        m_arrived->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(m_vendorButton, &QPushButton::clicked, this, [this] { chooseVendor(); });
    QObject::connect(shipToButton, &QPushButton::clicked, this, [this] { chooseShipTo(Utf8("frm客戶輔助視窗1")); });
    // This button lists the delivery points kept for the vendor in the vendor box, which
    // chooseShipTo sends along as the party code.
    QObject::connect(pointsButton, &QPushButton::clicked, this, [this] { chooseShipTo(Utf8("frm客戶輔助視窗5")); });
    QObject::connect(clerkButton, &QPushButton::clicked, this, [this] { chooseClerk(); });
    QObject::connect(m_confirmOriginal, &QPushButton::clicked, this, [this] { LoadOriginalDocument(); });
}

void frm進貨作業系統::buildLineGrid()
{
    QList<QPair<QString, QString>> map;
    // Entries with an empty line column are passed on too, so the numbering of the grid stays that
    // of kColumns.
    for (const GridColumn& c : kColumns) map.append({Utf8(c.heading), Utf8(c.column)});
    setLineColumns(map);
    SheetGrid* g = lineGrid();
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        const GridColumn& c = kColumns[i];
        const int n = i + 1;
        g->setColHidden(n, c.width == 0);
        // The shown columns fit the window: typing never scrolls one away.
        if (c.width > 0) g->setColWidthChars(n, c.width * (m_wide ? 0.87 : 0.76));
        // Locking stops typing, while setCell still fills such columns from a lookup or a
        // calculation.
        g->setColLocked(n, !c.typed);
    }
    // A new line's code is amended by what is typed, not replaced (a saved line's is not edited).
    g->setColTypingAmends(col("紙品代號"), true);
    for (const char* h : {"長", "寬", "令", "張 . .", "議價"})
        g->setColAlignment(col(h), Qt::AlignRight | Qt::AlignVCenter);
    for (const char* h : {"性質", "廠牌", "基重", "單位", "批價", "入清", "代"})
        g->setColAlignment(col(h), Qt::AlignHCenter | Qt::AlignVCenter);
    // The name and the remark stay at the left also in digits.
    for (const char* h : {"紙品代號", "紙品名稱", "說明"}) g->setColAlignment(col(h), Qt::AlignLeft | Qt::AlignVCenter);
    // The cells' number formats (what a cell holds stays as written).
    for (const auto& [h, format] : {std::pair{"基重", "0.00"}, {"長", "0.00"}, {"寬", "0.00"}, {"令", "0"}, {"張 . .", "0.000"},
                                    {"令數", "0.000"}, {"單價", "0.000"}, {"小計", "0"}, {"重量", "0.00"}, {"公斤", "0.00"},
                                    {"已入數量", "0.000"}})
        g->setColFormat(col(h), Utf8(format));
    // Keys, texts and cancel flags come by reference: a handler refuses a key by setting it to 0
    // and an edit by setting cancel to true.
    QObject::connect(g, &SheetGrid::sheetKeyPress, this, [this](int& key) { gridKeyPress(key); });
    QObject::connect(g, &SheetGrid::sheetKeyDown, this, [this](int& key, Qt::KeyboardModifiers) { gridKeyDown(key); });
    QObject::connect(g, &SheetGrid::sheetStartEdit, this,
                     [this](int row, int c, QString&, bool& cancel) { gridStartEdit(row, c, cancel); });
    QObject::connect(g, &SheetGrid::sheetEndEdit, this,
                     [this](int row, int c, QString& text, bool& cancel) { gridEndEdit(row, c, text, cancel); });
    QObject::connect(g, &SheetGrid::sheetSelChange, this, [this](int row, int c) { gridSelChange(row, c); });
    QObject::connect(g, &SheetGrid::sheetClick, this, [this](int row, int c) { gridClick(row, c); });
    QObject::connect(g, &SheetGrid::sheetChanged, this, [this] { RecalculateLines(); });
    // A deleted line has to leave the total weight as well.
    QObject::connect(g, &SheetGrid::lineDeleted, this, [this](int) { RecalculateLines(); });
}

void frm進貨作業系統::buildButtons()
{
    QWidget* page = recordPage();
    // The page's outer layout has to stay a QVBoxLayout: the grid frame, the button row and the
    // toolbar row are all added through this pointer.
    auto* outer = qobject_cast<QVBoxLayout*>(page->layout());
    auto* frame = new QFrame(page);
    frame->setObjectName(Utf8("SSFrame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* fl = new QVBoxLayout(frame);
    fl->setContentsMargins(2, 2, 2, 2);
    fl->addWidget(lineGrid());
    outer->addWidget(frame, 1);

    auto* row = new QHBoxLayout;
    m_deleteButton = smallButton("cmd刪除", "刪明細", page);
    m_deleteButton->setToolTip(Utf8("刪除明細"));
    m_lookupButton = smallButton("cmd輔助", "查紙品", page);
    m_lookupButton->setToolTip(Utf8("查所有產品資料(F9)"));
    m_sheetHint = new QLabel(Utf8("可填「包」、「個」、「箱」..."), page);
    m_sheetHint->setObjectName(Utf8("pic張訊息"));
    m_sheetHint->hide();
    m_copy = smallButton("scmd複製", "複製", page);
    m_remark = smallButton("scmd備註", "備註", page);
    auto* vendors = smallButton("scmd廠商", "廠商", page);
    vendors->setToolTip(Utf8("廠商管理系統"));
    auto* products = smallButton("scmd紙品", "紙    品", page);
    products->setToolTip(Utf8("紙品基本資料"));
    auto* log = smallButton("scmd記錄", "記錄", page);
    auto* quick = smallButton("scmd速查", "速查", page);
    m_priorUnpaid = smallButton("scmd前期未付", "前期未付", page);
    auto* history = smallButton("scmd查歷史", "查歷史", page);
    history->setToolTip(Utf8("查銷貨歷史資料"));
    for (QWidget* w : {static_cast<QWidget*>(m_deleteButton), static_cast<QWidget*>(m_lookupButton)}) row->addWidget(w);
    row->addStretch();
    for (QPushButton* b : {history, m_copy, m_remark, vendors, products, log, quick, m_priorUnpaid}) row->addWidget(b);
    outer->addLayout(row);
    // In the wide form buildHeader creates these controls but gives them no place; they are laid
    // out here, below the grid.
    if (m_wide) {
        auto* foot = new QHBoxLayout;
        foot->addWidget(caption(Utf8("付款年月:"), page));
        foot->addWidget(m_month);
        foot->addWidget(m_originalPanel);
        foot->addStretch();
        foot->addWidget(caption(Utf8("鍵機人員:"), page));
        foot->addWidget(m_clerk);
        // The clerk button is a local variable of buildHeader, so it is found again by its object
        // name. Renaming it there without changing this line would leave it out of the row.
        foot->addWidget(findChild<QPushButton*>(Utf8("scmd鍵機人員代號")));
        foot->addWidget(m_clerkName);
        outer->addLayout(foot);
        for (QLineEdit* e : {m_month, m_clerk}) e->setMaximumWidth(e->minimumWidth());
    }
    setDeleteLineButton(m_deleteButton);
    setAddedNoticeTitle(Utf8("資料儲存"));
    // The lookup button belongs to the product code column. The two rules that follow are asked
    // per row: the first withholds the lookup on saved lines, the second locks paid lines.
    lineGrid()->setLookupButton(m_lookupButton, {Utf8("紙品代號")});
    // A saved line keeps its product.
    lineGrid()->setLookupWithheldRule([this](int row, int col) { return col == this->col("紙品代號") && isSavedLine(row); });
    // A paid line is neither removed nor looked up into.
    lineGrid()->setLineLockedRule([this](int row) { return lineLocked(row); });

    // The second toolbar repeats four of them.
    auto* bar = new QToolBar(this);
    bar->setObjectName(Utf8("Toolbar2"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_copyKey = bar->addAction(Utf8("  複製  "));
    m_copyKey->setObjectName(Utf8("複製"));
    m_copyKey->setToolTip(Utf8("複製"));
    m_remarkKey = bar->addAction(Utf8("備註"));
    m_remarkKey->setObjectName(Utf8("備註"));
    QAction* vendorKey = bar->addAction(Utf8("廠商"));
    vendorKey->setObjectName(Utf8("廠商"));
    vendorKey->setToolTip(Utf8("廠商管理系統"));
    QAction* productKey = bar->addAction(Utf8("紙品"));
    productKey->setObjectName(Utf8("紙品"));
    // The hint of the sheets column beside it: the buttons under the grid leave it no room.
    auto* top = new QHBoxLayout;
    top->addWidget(bar);
    top->addStretch(1);
    top->addWidget(m_sheetHint);
    outer->insertLayout(0, top);

    const auto openVendors = [this] {
        if (!FeatureCheckOrRefuse(PermissionModule::基本, 2, this)) return;
        QString code;
        try {
            BusyPointer busy;
            // value(0) of an empty list is an empty string, so with no matching vendor the master
            // opens without a code to go to.
            code = FindVendorByKey(db::conn(), m_vendor->text()).value(0);
        } catch (const std::exception& e) {
            // The master opens all the same, on its first vendor.
            msg::reportError(Utf8("依廠商代號取得廠商資料錯誤!"), e, this);
        }
        ShowNamedForm(Utf8("frm廠商管理系統"), this, OpenRequest{code, {}, {}, nullptr});
    };
    const auto openProducts = [this] {
        if (!FeatureCheckOrRefuse(PermissionModule::紙品, 1, this)) return;
        const int r = lineGrid()->activeRow();
        // The master opens on the product of the active line, or with an empty key when no row is
        // active.
        ShowNamedForm(Utf8("frm紙品基本資料"), this, OpenRequest{r > 0 ? cell(r, "紙品代號").trimmed() : QString(), {}, {}, nullptr});
    };
    QObject::connect(m_copy, &QPushButton::clicked, this, [this] { CopyDocument(); });
    QObject::connect(m_remark, &QPushButton::clicked, this, [this] { EditRemarks(); });
    QObject::connect(vendors, &QPushButton::clicked, this, openVendors);
    QObject::connect(products, &QPushButton::clicked, this, openProducts);
    // Wraps an operation for a toolbar action: a trigger that comes while another operation runs
    // is dropped, and the guard ends with the handler, after an exception too. op is copied into
    // the handler, since the callable passed here no longer exists when the action fires.
    const auto guarded = [this](const std::function<void()>& op) {
        return [this, op] {
            if (OperationGuard::isActive(this)) return;
            OperationGuard guard(this);
            op();
        };
    };
    QObject::connect(m_copyKey, &QAction::triggered, this, guarded([this] { CopyDocument(); }));
    QObject::connect(m_remarkKey, &QAction::triggered, this, guarded([this] { EditRemarks(); }));
    QObject::connect(vendorKey, &QAction::triggered, this, guarded(openVendors));
    QObject::connect(productKey, &QAction::triggered, this, guarded(openProducts));
    QObject::connect(log, &QPushButton::clicked, this, [this] {
        ShowNamedFormModal(Utf8("frm記錄"), this, OpenRequest{currentKey(), {}, Utf8("進貨"), nullptr});
    });
    QObject::connect(quick, &QPushButton::clicked, this, [this] { QuickFind(); });
    QObject::connect(m_priorUnpaid, &QPushButton::clicked, this, [this] { ShowPriorUnpaid(); });
    QObject::connect(history, &QPushButton::clicked, this, [this] { PickFromHistory(); });
    QObject::connect(m_lookupButton, &QPushButton::clicked, this, [this] {
        // The button follows the path of F9: the grid gets the focus and gridKeyDown decides, so
        // the test for a locked line applies to both.
        lineGrid()->setFocus(Qt::OtherFocusReason);
        int key = Qt::Key_F9;
        gridKeyDown(key);
    });

    // The toolbar's two further query modes, after 查詢1.
    const QueryModeKeys keys = addQueryModeKeys(Utf8("查詢1 (依廠商排序)"), Utf8("查詢2  (依採購單號排序)"), Utf8("查當日採購資料"));
    m_search1 = keys.search1;
    m_today = keys.today;
    setBackKeepsPageIn({RecordMode::Query1, RecordMode::QueryToday});
    const auto modeKey = [this](bool today) {
        return [this, today] {
            if (OperationGuard::isActive(this)) return;
            OperationGuard guard(this);
            // Mode and focused widget are noted before the switch; afterwards currentMode would
            // already give the query mode and the way back would be lost.
            setPrevious(currentMode(), QApplication::focusWidget());
            if (today) EnterQueryModeToday();
            else EnterQueryModeByNumber();
        };
    };
    QObject::connect(m_search1, &QAction::triggered, this, modeKey(false));
    QObject::connect(m_today, &QAction::triggered, this, modeKey(true));
    // Every toolbar key leaves the pressed key showing the mode.
    for (QAction* a : toolbar()->actions())
        QObject::connect(a, &QAction::triggered, this, [this] { syncQueryKeys(); });
}

void frm進貨作業系統::BuildQueryPageControls()
{
    setQueryFrameName(Utf8("span查詢條件"));
    static const char* const options[] = {"採購單號", "廠商名稱", "紙品代號", "紙品名稱", "發票號碼", "鍵機人員"};
    // The position of an option is the index used by ApplyQueryOption, the lookup button and the
    // listing filter: 0 document number, 1 vendor name, 2 product code, 3 product name, 4 invoice
    // number, 5 keying clerk. An option inserted in between shifts the meaning of those after it.
    for (const char* o : options) addQueryOption(Utf8(o), "", 10, Utf8(o) + Utf8(":"));
    queryCaption()->setText(Utf8("採購單號:"));
    InstallUpperCase(queryText());
    // Slot 0 is the caption and box the base class already has. Slots 1 to 3 are added below: the
    // product text, the start date and the end date.
    m_queryCaptions[0] = queryCaption();
    m_queryBoxes[0] = queryText();
    // Box 1 takes any length until an option limits it.
    const QueryBoxes* boxes = addQueryBoxes(1, 3, {.maxLength = 7, .lengths = {32767}, .captions = {Utf8("訂單單號:"), Utf8("起始日期:"), Utf8("結束日期:")}});
    for (int i = 1; i < 4; ++i) {
        m_queryCaptions[i] = boxes->caption(i);
        m_queryBoxes[i] = boxes->box(i);
        if (i >= 2) InstallDateField(m_queryBoxes[i], 0);
    }
    m_queryLookup = new QPushButton(Utf8("..."), queryFrame());
    m_queryLookup->setObjectName(Utf8("scmd客戶查詢"));
    m_productLookup = new QPushButton(Utf8("..."), queryFrame());
    m_productLookup->setObjectName(Utf8("scmd紙品查詢"));
    boxes->grid()->setColumnStretch(2, 0);   // the boxes take the width
    boxes->grid()->addWidget(m_queryLookup, 0, 2);
    boxes->grid()->addWidget(m_productLookup, 1, 2);

    auto* filters = new QHBoxLayout;
    static const char* const kinds[] = {"進貨", "退貨", "寄存", "全部"};
    auto* kindGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        m_kindFilter[i] = new QRadioButton(Utf8(kinds[i]), queryPage());
        kindGroup->addButton(m_kindFilter[i]);
        m_kindFilter[i]->setObjectName(QStringLiteral("opt單別(%1)").arg(i));
        filters->addWidget(m_kindFilter[i]);
        QObject::connect(m_kindFilter[i], &QRadioButton::clicked, this, [this] {
            RunQuery();
            queryGrid()->setFocus(Qt::OtherFocusReason);
        });
    }
    // setChecked raises no clicked signal, so choosing the default here runs no query.
    m_kindFilter[3]->setChecked(true);
    m_negotiated = new QCheckBox(Utf8("議價"), queryPage());
    m_negotiated->setObjectName(Utf8("chk議價查詢"));
    filters->addWidget(m_negotiated);
    filters->addStretch();
    QObject::connect(m_negotiated, &QCheckBox::clicked, this, [this] {
        RunQuery();
        queryGrid()->setFocus(Qt::OtherFocusReason);
    });
    if (auto* l = qobject_cast<QVBoxLayout*>(queryPage()->layout())) l->insertLayout(0, filters);

    QObject::connect(m_queryLookup, &QPushButton::clicked, this, [this] {
        const int o = queryOption();
        // Options 2 and 3 look up products, 5 looks up staff, and the rest open the vendor window.
        // The column taken back differs too: the code at index 0 for option 2, the product name at
        // index 2 for option 3, otherwise the name at index 1.
        const QString lookup = o == 2 || o == 3 ? Utf8("frm紙品輔助視窗") : o == 5 ? Utf8("frm人員輔助視窗") : Utf8("frm廠商輔助視窗");
        if (const auto r = RunLookup(lookup, LookupRequest{m_queryBoxes[0]->text().trimmed()}, this)) {
            m_queryBoxes[0]->setText(o == 2 ? r->text(0) : o == 3 ? r->text(2) : r->text(1));
            m_queryBoxes[0]->setFocus(Qt::OtherFocusReason);
        }
    });
    QObject::connect(m_productLookup, &QPushButton::clicked, this, [this] {
        if (const auto r = RunLookup(Utf8("frm紙品輔助視窗"), LookupRequest{m_queryBoxes[1]->text().trimmed()}, this)) {
            m_queryBoxes[1]->setText(r->text(2));
            m_queryBoxes[1]->setFocus(Qt::OtherFocusReason);
        }
    });
}

void frm進貨作業系統::BuildPrintPageControls()
{
    QWidget* page = printPage();
    auto* outer = new QHBoxLayout(page);
    auto* box = new QGroupBox(Utf8("條件設定"), page);
    box->setObjectName(Utf8("frame條件設定"));
    auto* g = new QGridLayout(box);
    static const char* const ranges[] = {"列印單筆", "列印全部", "列印範圍"};
    auto* rangeGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_range[i] = new QRadioButton(Utf8(ranges[i]), box);
        rangeGroup->addButton(m_range[i]);
        m_range[i]->setObjectName(QStringLiteral("sopt條件設定(%1)").arg(i));
        g->addWidget(m_range[i], i, 0, Qt::AlignLeft);
        QObject::connect(m_range[i], &QRadioButton::clicked, this, [this, i] {
            ColourChosenOption(m_range, i);
            SetForeColor(m_single, i == 0 ? QColor(255, 0, 0) : QColor(128, 128, 128));
            // Choosing 列印範圍 opens both range boxes for typing and puts the cursor into the first;
            // choosing one of the other two options locks them.
            for (QLineEdit* e : m_rangeBox) {
                if (i == 2) UnlockControl(*e);
                else LockControl(*e);
            }
            if (i == 2) m_rangeBox[0]->setFocus(Qt::OtherFocusReason);
        });
    }
    m_single = new QLabel(box);
    m_single->setObjectName(Utf8("lbl列印單筆"));
    m_single->setAutoFillBackground(true);
    g->addWidget(m_single, 0, 1);
    auto* rangeRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_rangeBox[i] = new QLineEdit(box);
        m_rangeBox[i]->setObjectName(QStringLiteral("txt列印範圍(%1)").arg(i));
        HoldTypingOnly(*m_rangeBox[i], 10);   // the shown number goes in whole, however long
        InstallUpperCase(m_rangeBox[i]);
        InstallSelectAllOnFocus(m_rangeBox[i]);
        rangeRow->addWidget(m_rangeBox[i]);
        if (i == 0) rangeRow->addWidget(new QLabel(Utf8("～"), box));
    }
    g->addLayout(rangeRow, 2, 1);
    auto* layouts = new QGroupBox(Utf8("選擇報表"), page);
    auto* ll = new QVBoxLayout(layouts);
    static const char* const choices[] = {"採購單1", "採購單2"};
    auto* layoutGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_layout[i] = new QRadioButton(Utf8(choices[i]), layouts);
        layoutGroup->addButton(m_layout[i]);
        m_layout[i]->setObjectName(QStringLiteral("sopt選擇報表(%1)").arg(i));
        ll->addWidget(m_layout[i], 0, Qt::AlignLeft);
        QObject::connect(m_layout[i], &QRadioButton::clicked, this, [this, i] {
            ColourChosenOption(m_layout, i);
            // The paper size matters for 採購單1 alone; PrintRecords does not pass it to the second
            // layout.
            m_paperPanel->setVisible(i == 0);
        });
    }
    m_paperPanel = new QWidget(layouts);
    m_paperPanel->setObjectName(Utf8("pic紙張"));
    auto* pl = new QHBoxLayout(m_paperPanel);
    pl->addWidget(new QLabel(Utf8("紙張大小："), m_paperPanel));
    static const char* const papers[] = {"中一刀", "1/3 Letter"};
    auto* paperGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_paper[i] = new QRadioButton(Utf8(papers[i]), m_paperPanel);
        paperGroup->addButton(m_paper[i]);
        m_paper[i]->setObjectName(QStringLiteral("opt紙張大小(%1)").arg(i));
        pl->addWidget(m_paper[i], 0, Qt::AlignLeft);
    }
    pl->addStretch(1);   // the options beside their caption, the room after them
    ll->addWidget(m_paperPanel);
    // setChecked does not raise clicked, so the handlers above do not run for these defaults and
    // the colours have to be set separately.
    m_range[0]->setChecked(true);
    m_layout[0]->setChecked(true);
    m_paper[0]->setChecked(true);
    // The page opens drawn as its first choices are.
    ColourChosenOption(m_range, 0);
    ColourChosenOption(m_layout, 0);
    QPalette single = m_single->palette();
    single.setColor(QPalette::Window, ButtonFaceColor());
    m_single->setPalette(single);
    SetForeColor(m_single, QColor(255, 0, 0));
    auto* left = new QVBoxLayout;
    left->addWidget(box);
    left->addWidget(layouts);
    left->addStretch();
    outer->addLayout(left);
    auto* buttons = new QVBoxLayout;
    static const std::pair<const char*, const char*> kButtons[] = {
        {"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "回前畫面"}};
    for (const auto& [name, text] : kButtons) {
        auto* b = new QPushButton(Utf8(text), page);
        b->setObjectName(Utf8(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        const QString n = Utf8(name);
        QObject::connect(b, &QPushButton::clicked, this, [this, n] {
            // Going back leaves before the guard is tested, so it starts no guarded operation. The
            // other two buttons differ only in the preview flag they pass.
            if (n == Utf8("ssc回前畫面_列印")) {
                ReturnToPreviousMode();
                return;
            }
            if (OperationGuard::isActive(this)) return;
            OperationGuard guard(this);
            PrintRecords(n == Utf8("ssc預覽列印"));
        });
    }
    buttons->addStretch();
    outer->addLayout(buttons);
    outer->addStretch();
}

// ---- FormHost ------------------------------------------------------------------------------------------

QString frm進貨作業系統::fieldText(const QString& name) const
{
    // Fields are addressed by the object names given in buildHeader, so renaming a box there
    // changes what callers reach. An unknown name reads as an empty text here and is ignored by
    // setFieldText.
    const auto* e = findChild<QLineEdit*>(name);
    return e ? e->text() : QString();
}

void frm進貨作業系統::setFieldText(const QString& name, const QString& text)
{
    if (auto* e = findChild<QLineEdit*>(name)) e->setText(text);
}

// ---- modes ---------------------------------------------------------------------------------------------

void frm進貨作業系統::OnFirstActivation()
{
    m_kind->clear();
    // 寄存 is not offered in this list, although kindChanged and the query filter still handle
    // documents of that kind.
    m_kind->addItems({Utf8("進貨"), Utf8("退貨")});
    m_warehouse->clear();
    try {
        LoadPointer busy(*this);
        // A window opening on the newest document reads its number with the warehouses.
        std::optional<db::Command> newest;
        // A window opened on a given document leaves the command empty. Otherwise the newest
        // number is read along with the warehouses and waits in m_newest for TakeHighestKey.
        if (openRequest().key.trimmed().isEmpty()) newest = newestRead();
        m_warehouse->addItems(WarehouseTextsWith(db::conn(), newest, m_newest));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依類別取得片語資料錯誤"), e, this);
    }
    // Filled, nothing is chosen until a document is shown or added.
    for (QComboBox* cb : {m_kind, m_warehouse}) {
        cb->setCurrentIndex(-1);
        cb->setEditText(QString());
    }
    // Prior-period unpaid amounts: administrators and users with 應付 feature 4.
    const QString payable = login().features.payable;
    // mid(3, 1) is the fourth flag: '0001' gives '1' and shows the button. A shorter text gives an
    // empty string, which hides it unless the user is an administrator.
    m_priorUnpaid->setVisible(login().user.isAdmin == Utf8("Y") || payable.mid(3, 1) == Utf8("1"));
}

void frm進貨作業系統::EnterOpeningMode()
{
    if (!openRequest().key.trimmed().isEmpty()) OpenRecordForEdit(openRequest().key.trimmed());
    else EnterEditMode();
    // Drops a number read at opening that was not used; kept, it could be out of date the next
    // time edit mode asks for the newest document.
    m_newest.reset();
}

// Copy and remarks go on before a found document is shown, by edit mode or by its number, and stay
// on when the display fails; an empty table or a failed read of the numbers turns them off.
void frm進貨作業系統::EnterEditMode()
{
    DocumentForm::EnterEditMode();
    // The state of the toolbar's del key after the base class has run tells whether there is a
    // document to work on.
    setCopyAndRemarkEnabled(isToolKeyEnabled(Utf8("del")));
}

void frm進貨作業系統::OpenRecordForEdit(const QString& key)
{
    setCopyAndRemarkEnabled(true);
    DocumentForm::OpenRecordForEdit(key);
}

void frm進貨作業系統::AddDefaults()
{
    setCurrentKey({});
    m_taxRate = 0;
    m_confirmOriginal->show();
    m_originalPanel->hide();
    m_sheetHint->hide();
    if (m_warehouse->count() > 0) m_warehouse->setCurrentIndex(0);
    m_kind->setCurrentIndex(-1);
    m_kind->setEditText(Utf8("進貨"));
    // Called directly as well, so the panel of the original purchase fits the kind even if setting
    // the text raised no change signal.
    kindChanged();
    m_unit->clear();
    m_vendorName->clear();
    // The code goes in before the name, because a change of the clerk box clears the name label.
    m_clerk->setText(login().user.code);
    m_clerkName->setText(login().user.name);
    m_date->setText(TodayRocDate());
    // Takes back the read-only look that ShowDocument gives these boxes for a document with goods
    // received.
    for (QLineEdit* e : {m_date, m_vendor, m_month}) SetEditableLook(*e);
    m_vendorButton->setEnabled(true);
    setEnabled(true);
    m_vendor->setFocus(Qt::OtherFocusReason);
}

void frm進貨作業系統::AfterModeChange(RecordMode mode)
{
    // Both functions need a stored document, so edit mode alone is not enough: the model must not
    // be a new one.
    setCopyAndRemarkEnabled(mode == RecordMode::Edit && !model().isNew());
    syncQueryKeys();
}

void frm進貨作業系統::setCopyAndRemarkEnabled(bool on)
{
    m_copy->setEnabled(on);
    m_remark->setEnabled(on);
    m_copyKey->setEnabled(on);
    m_remarkKey->setEnabled(on);
}

void frm進貨作業系統::kindChanged()
{
    // An empty or unknown kind leaves the panel as it is. ShowDocument and AddDefaults therefore
    // hide it before they call this method.
    const QString kind = m_kind->currentText().trimmed();
    if (kind == Utf8("進貨")) m_originalPanel->hide();
    else if (kind == Utf8("退貨") || kind == Utf8("寄存")) m_originalPanel->show();
}

RecordMode frm進貨作業系統::PageModeOf(RecordMode mode) const
{
    // Both additional query modes use the page of the plain query mode, so they need no page of
    // their own.
    if (mode == RecordMode::Query1 || mode == RecordMode::QueryToday) return RecordMode::Query;
    return DocumentForm::PageModeOf(mode);
}

void frm進貨作業系統::syncQueryKeys()
{
    const RecordMode mode = currentMode();
    // A checkable key toggles itself when pressed, even if the mode then stays the same. Setting
    // the three keys from currentMode leaves at most one of them pressed.
    m_search1->setChecked(mode == RecordMode::Query1);
    m_today->setChecked(mode == RecordMode::QueryToday);
    if (QAction* search = toolbar()->findChild<QAction*>(Utf8("search")))
        search->setChecked(mode == RecordMode::Query);
}

void frm進貨作業系統::clearShownFacts()
{
    // Its kind, warehouse, labels and weight leave the page with it; the lists stay filled.
    for (QComboBox* cb : {m_kind, m_warehouse}) {
        cb->setCurrentIndex(-1);
        cb->clearEditText();
    }
    for (QLabel* l : {m_unit, m_vendorName, m_clerkName}) l->clear();
    m_weight->clear();
}

int frm進貨作業系統::TakeHighestKey()
{
    // Returns 0 with the newest document's number made current, 1 when there is no purchase, and 9
    // when the read failed. In the last two cases copy and remarks are switched off.
    try {
        LoadPointer busy(*this);
        // Read with the warehouses when the window opened, else now.
        std::optional<db::Rows> newest = std::exchange(m_newest, std::nullopt);
        // exchange has emptied the member, so a number read at opening serves one call and later
        // calls ask the database again.
        if (!newest) {
            const db::Command read = newestRead();
            newest = db::conn().query(read.sql, read.params);
        }
        const db::Rows& rows = *newest;
        if (rows.empty()) {
            setCopyAndRemarkEnabled(false);
            // No purchase left (the last one deleted).
            clearShownFacts();
            return 1;
        }
        setCurrentKey(rows.front().text(0).trimmed());
        return 0;
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得所有進貨單號錯誤"), e, this);
        setCopyAndRemarkEnabled(false);
        return 9;
    }
}

db::Command frm進貨作業系統::newestRead()
{
    return {db::newestByDateSql(Utf8("進貨單號"), Utf8("進貨資料"), Utf8("進貨日期"), Utf8("進貨單號")), {}};
}

db::KeyRange frm進貨作業系統::NavigationRange() const
{
    db::KeyRange range = DocumentForm::NavigationRange();
    // Records are walked by purchase date first and number second, so a document dated back stands
    // among those of its date, whatever its number.
    range.order = {Utf8("進貨日期"), Utf8("進貨單號")};
    return range;
}

bool frm進貨作業系統::FormKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter first resolves what stands in the focused box and then goes to the base class. A
        // blank ship-to box is passed over, whereas a blank vendor or clerk box is still resolved,
        // which opens the lookup if nothing is found. A blank original number returns true
        // instead, so the cursor stays there.
        QWidget* f = QApplication::focusWidget();
        // A priced document's read-only vendor box keeps its vendor and payment month.
        if (f == m_vendor && !IsLocked(m_vendor)) resolveVendor();
        else if (f == m_shipTo && !m_shipTo->text().trimmed().isEmpty()) resolveShipTo();
        else if (f == m_clerk) resolveClerk();
        else if (f == m_original && currentMode() == RecordMode::Add) {
            // A blank number is asked for where it is typed; after a load Enter goes on as Tab.
            const bool blank = m_original->text().trimmed().isEmpty();
            LoadOriginalDocument();
            if (blank) return true;
        }
    }
    return DocumentForm::FormKeyDown(e);
}

// ---- display and save ----------------------------------------------------------------------------------

void frm進貨作業系統::ShowDocument()
{
    SheetGrid* g = lineGrid();
    const bool events = g->eventsEnabled();
    // Events stay off while rows are written; otherwise sheetChanged could start RecalculateLines
    // over lines that are only partly filled.
    g->setEventsEnabled(false);
    DocumentForm::ShowDocument();
    // The names follow after the base class has filled the code boxes, whose change signals clear
    // these labels.
    m_vendorName->setText(model().text(Utf8("廠商簡稱")));
    m_clerkName->setText(model().text(Utf8("鍵機人員")));
    // This is the stored total, not a new sum; the next run of RecalculateLines replaces it.
    m_weight->setText(plainNumber(model().amount(Utf8("總公斤"))));
    // The intake state and the vendor's tax rate come with the document.
    const QString number = model().storedNumber();
    // Without results for this number the document counts as having no goods received, and the tax
    // rate is 0.
    const std::vector<db::Rows>* read = readsWithDocument(number);
    const PurchaseIntakeState intake = read ? PurchaseIntakeStateOf((*read)[kIntakeRead]) : PurchaseIntakeState();
    m_taxRate = read ? TaxRateOf((*read)[kTaxRateRead]) : 0;
    for (int row = 1; row <= g->lineCount(); ++row) {
        const int line = lineNumberAt(row);
        const DocumentLine* l = model().line(line);
        if (!l) continue;
        const auto it = intake.lines.find(line);
        setCell(row, "已入數量", it != intake.lines.end() ? plainNumber(it->received) : QString());
        // N also stands for a line without an intake entry. Y makes lineLocked true outside add
        // mode.
        setCell(row, "入清", it != intake.lines.end() && it->paid ? Utf8("Y") : Utf8("N"));
        setCell(row, "序", QString::number(line));
        // isSavedLine tests this cell: once it is filled, the product of the row can no longer be
        // changed.
        setCell(row, "進貨單號", number);
        // Takes the code of the stock item, 紙品代號1, and not that of the purchased product.
        setCell(row, "原紙品代號", l->text(Utf8("紙品代號1")));
        setCell(row, "原令", l->text(Utf8("令")));
        setCell(row, "原張", l->text(Utf8("張")));
        setCell(row, "原數量", l->text(Utf8("令數")));
    }
    m_paid->setText(plainNumber(intake.paid));
    m_confirmOriginal->hide();
    // The original purchase's panel is shown for the kinds that name one only.
    m_originalPanel->hide();
    kindChanged();
    for (QLineEdit* e : {m_date, m_vendor, m_month}) SetEditableLook(*e);
    m_vendorButton->setEnabled(true);
    // Goods already priced into intake documents keep the date, vendor and payment month.
    if (intake.received > 0) {
        for (QLineEdit* e : {m_date, m_vendor, m_month}) {
            SetReadOnlyLook(*e);
            e->setReadOnly(true);
        }
        m_vendorButton->setEnabled(false);
    } else {
        // The boxes may still be read-only from the document shown before, so the flag has to be
        // cleared here.
        for (QLineEdit* e : {m_date, m_vendor, m_month}) e->setReadOnly(false);
    }
    g->setEventsEnabled(events);
    // The paid marks were written with events off, so the grid is told to apply its line lock rule
    // again. gridSelChange then brings the unit label and the sheet hint in line with the active
    // cell.
    g->lockedLinesChanged();
    gridSelChange(g->activeRow(), g->activeCol());
}

std::vector<db::Command> frm進貨作業系統::ReadsWithDocument(const QString& number) const
{
    // ShowDocument picks the results by the indexes kIntakeRead and kTaxRateRead, so the two
    // commands cannot change places on their own.
    return {PurchaseIntakeStateRead(number), PurchaseVendorTaxRateRead(number)};   // kIntakeRead, kTaxRateRead
}

int frm進貨作業系統::ShowRecord(const QString& key)
{
    const int status = DocumentForm::ShowRecord(key);
    // The extra results have served the display by now; dropping them keeps them from being taken
    // for those of a later one.
    forgetReadsWithDocument();
    // A purchase not shown (gone meanwhile, unreadable) leaves nothing of the one shown before.
    if (status != 0) clearShownFacts();
    // A shown document waits in the ship-to box.
    if (status == 0 && m_shipTo->isEnabled()) {
        m_shipTo->setFocus(Qt::OtherFocusReason);
        m_shipTo->selectAll();
    }
    return status;
}

void frm進貨作業系統::RecalculateLines()
{
    // Stops the method from entering itself through a grid signal raised by its own writes.
    if (m_recalculating) return;
    m_recalculating = true;
    SheetGrid* g = lineGrid();
    const bool events = g->eventsEnabled();
    g->setEventsEnabled(false);
    double total = 0;
    for (int row = 1; row <= g->lineCount(); ++row) {
        const QString unit = cell(row, "單位").trimmed();
        const double reams = g->numberRC(row, col("令")), sheets = g->numberRC(row, col("張 . ."));
        const double quantity = ReamCount(reams, sheets, unit);
        // The weight is computed from the unrounded quantity; rounding to three decimals concerns
        // the 令數 cell alone.
        const double kg = LineTons(quantity, g->numberRC(row, col("重量")), unit);
        setCell(row, "令數", plainNumber(RoundTo(quantity, 3)));
        setCell(row, "公斤", plainNumber(kg));
        total += kg;
    }
    // The line weights are added as they are, and the sum is rounded once, to four decimals.
    m_weight->setText(plainNumber(RoundTo(total, 4)));
    g->setEventsEnabled(events);
    m_recalculating = false;
}

void frm進貨作業系統::ReadDocument()
{
    // The open cell is committed first, then quantities and weight are derived, and then the base
    // class reads the page into the model. In another order the model could miss the last entry or
    // hold an old total.
    lineGrid()->endEdit();
    RecalculateLines();
    DocumentForm::ReadDocument();
    // Names and weight are not registered header fields, so they are added by hand, after the base
    // class has filled the model.
    model().header[Utf8("廠商簡稱")] = m_vendorName->text().trimmed();
    model().header[Utf8("鍵機人員")] = m_clerkName->text().trimmed();
    model().header[Utf8("總公斤")] = m_weight->text().trimmed();
}

void frm進貨作業系統::dropUnresolvedCodes()
{
    // A code whose name never resolved counts as no code.
    if (m_vendorName->text().trimmed().isEmpty()) m_vendor->clear();
    // An unresolved vendor is refused later in CheckInput as an empty one. The clerk has no such
    // test there, so the document goes on without a clerk code.
    if (m_clerkName->text().trimmed().isEmpty()) m_clerk->clear();
}

// In this order, before anything is asked: the number, the warehouse, the vendor, then the dates.
// The warehouse's phrase and the number taken are judged by the save.
bool frm進貨作業系統::CheckInput()
{
    // Padding comes before the length tests below: 990105 becomes 0990105, and the month 9901
    // becomes 09901.
    for (QLineEdit* e : {m_date, m_arrived}) ZeroPadControl(e, 7);
    ZeroPadControl(m_month, 5);
    dropUnresolvedCodes();
    // Shows the message, moves the cursor to the field concerned and returns false, so a failed
    // check can end the method in one statement.
    const auto refuse = [this](QWidget* field, const QString& text, const QString& title, msg::Icon icon) {
        msg::show(text, title, icon, msg::Buttons::Ok, msg::Answer::Ok, this);
        field->setFocus(Qt::OtherFocusReason);
        return false;
    };
    const msg::Icon stop = msg::Icon::Critical, exclamation = msg::Icon::Warning;
    if (!CheckNumberInput()) return false;
    if (m_warehouse->currentText().trimmed().isEmpty()) return refuse(m_warehouse, Utf8("[倉別] 欄位不可為空白 !"), msg::kWarning, exclamation);
    if (m_vendor->text().trimmed().isEmpty()) return refuse(m_vendor, Utf8("「廠商」欄位不可為空白!"), msg::kError, stop);
    if (!CheckPurchaseDate()) return false;
    // A year and month alone pass the date check but name no day.
    const auto noDay = [](const QLineEdit* box) {
        const QString d = box->text().trimmed();
        return CheckRocDate(d) == 9 || (!d.isEmpty() && d.size() != 7);
    };
    if (noDay(m_due)) return refuse(m_due, Utf8("「預定到貨」日期輸入錯誤!"), msg::kError, exclamation);
    if (noDay(m_arrived)) return refuse(m_arrived, Utf8("「實際到貨」日期輸入錯誤!"), msg::kError, exclamation);
    const QString month = m_month->text().trimmed();
    // A month is tested as the first day of that month: 11305 becomes 1130501, which has to be a
    // valid date. An empty month is accepted.
    if (!month.isEmpty() && (month.size() != 5 || CheckRocDate(month + Utf8("01")) == 9))
        return refuse(m_month, Utf8("「付款年月」日期輸入錯誤!"), msg::kWarning, exclamation);
    return true;
}

bool frm進貨作業系統::CheckPurchaseDate()
{
    if (!CheckDateInput()) return false;
    // The number comes from the date: an empty one is refused as a wrong one.
    if (!m_date->text().trimmed().isEmpty()) return true;
    msg::warning(documentType().dateMessage, documentType().dateTitle, this);
    m_date->setFocus(Qt::OtherFocusReason);
    return false;
}

// Money paid on the document as shown refuses before anything is asked; the delete itself looks
// again at what is stored.
void frm進貨作業系統::DeleteRecord(const QString& key)
{
    if (db::jetVal(m_paid->text()) != 0) {
        msg::warning(Utf8("有付帳紀錄故無法刪除!"), msg::kError, this);
        return;
    }
    DocumentForm::DeleteRecord(key);
}

// ---- header events ---------------------------------------------------------------------------------------

void frm進貨作業系統::setVendor(const QStringList& v)
{
    // The code has to be written before the name, as its change clears the label. value() returns
    // an empty string past the end of the list, so an empty list blanks both. The tax rate stands
    // at index 5.
    m_vendor->setText(v.value(0));
    m_vendorName->setText(v.value(1));
    m_taxRate = db::jetVal(v.value(5));
    // The payment month follows today's date and not the document's: on 1130715 it becomes 11307,
    // replacing what was there.
    m_month->setText(TodayRocDate().left(5));
}

void frm進貨作業系統::resolveVendor()
{
    // The typed text is tried as a vendor first. If nothing is found or the read fails, the vendor
    // window opens with it. Left without a choice, v stays empty and setVendor blanks the vendor.
    QStringList v;
    try {
        BusyPointer busy;
        v = FindVendorByKey(db::conn(), m_vendor->text());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依廠商代號取得廠商資料錯誤!"), e, this);
    }
    if (v.isEmpty())
        if (const auto r = RunLookup(Utf8("frm廠商輔助視窗"), LookupRequest{m_vendor->text().trimmed()}, this)) v = r->values;
    for (QString& s : v) s = s.trimmed();
    setVendor(v);
}

void frm進貨作業系統::chooseVendor()
{
    const auto r = RunLookup(Utf8("frm廠商輔助視窗"), LookupRequest{}, this);
    // Unlike in resolveVendor, leaving the window without a choice keeps the vendor already
    // entered.
    if (!r || r->code().isEmpty()) return;
    QStringList v = r->values;
    for (QString& s : v) s = s.trimmed();
    setVendor(v);
    m_date->setFocus(Qt::OtherFocusReason);
}

void frm進貨作業系統::setShipTo(const QStringList& p)
{
    // The positions are those of the customer lookups; in frm客戶輔助視窗5 index 1 is 客戶簡稱, 2 聯絡電話, 3
    // 傳真號碼 and 8 送貨地址. The ship-to box comes before the address, which its change empties.
    m_shipTo->setText(p.value(1));
    m_phone->setText(p.value(2));
    m_fax->setText(p.value(3));
    m_address->setText(p.value(8));
}

void frm進貨作業系統::resolveShipTo()
{
    // Works as resolveVendor does: an empty outcome reaches setShipTo and blanks the name, phone,
    // fax and address.
    QStringList p;
    try {
        BusyPointer busy;
        p = FindShipToByKey(db::conn(), m_shipTo->text());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依客戶代號取得客戶資料錯誤!"), e, this);
    }
    if (p.isEmpty())
        if (const auto r = RunLookup(Utf8("frm客戶輔助視窗1"), LookupRequest{m_shipTo->text().trimmed()}, this)) p = r->values;
    for (QString& s : p) s = s.trimmed();
    setShipTo(p);
}

void frm進貨作業系統::chooseShipTo(const QString& lookup)
{
    LookupRequest request;
    // frm客戶輔助視窗5 selects its customers by this vendor code. Both lookups that arrive here have to
    // return their columns in the order setShipTo reads.
    request.partyCode = m_vendor->text().trimmed();
    const auto r = RunLookup(lookup, request, this);
    if (!r || r->code().isEmpty()) return;
    QStringList p = r->values;
    for (QString& s : p) s = s.trimmed();
    setShipTo(p);
    m_phone->setFocus(Qt::OtherFocusReason);
}

void frm進貨作業系統::resolveClerk()
{
    QStringList s;
    try {
        BusyPointer busy;
        s = FindStaffByKey(db::conn(), m_clerk->text());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依人員代號取得人員資料錯誤"), e, this);
    }
    if (s.isEmpty())
        if (const auto r = RunLookup(Utf8("frm人員輔助視窗"), LookupRequest{m_clerk->text().trimmed()}, this)) s = r->values;
    // Code before name, since a change of the code box clears the label. With nothing found or
    // chosen both end up empty.
    m_clerk->setText(s.value(0).trimmed());
    m_clerkName->setText(s.value(1).trimmed());
}

void frm進貨作業系統::chooseClerk()
{
    const auto r = RunLookup(Utf8("frm人員輔助視窗"), LookupRequest{}, this);
    if (!r || r->code().isEmpty()) return;
    m_clerk->setText(r->code());
    m_clerkName->setText(r->name());
    m_clerk->setFocus(Qt::OtherFocusReason);
}

// ---- the line grid -----------------------------------------------------------------------------------------

int frm進貨作業系統::col(const char* heading) const { return lineGrid()->colOf(Utf8(heading)); }
QString frm進貨作業系統::cell(int row, const char* heading) const { return lineGrid()->textRC(row, col(heading)); }
void frm進貨作業系統::setCell(int row, const char* heading, const QString& text) { lineGrid()->setTextRC(row, col(heading), text); }

// ShowDocument fills 進貨單號. Lines typed in, picked from the history or taken from an original
// purchase leave it blank and count as new.
bool frm進貨作業系統::isSavedLine(int row) const { return !cell(row, "進貨單號").trimmed().isEmpty(); }
bool frm進貨作業系統::isPaidLine(int row) const { return cell(row, "入清").trimmed() == Utf8("Y"); }
// In add mode the lines belong to no stored document yet, so the paid mark locks nothing there.
bool frm進貨作業系統::lineLocked(int row) const { return currentMode() != RecordMode::Add && isPaidLine(row); }

void frm進貨作業系統::gridKeyPress(int& key)
{
    SheetGrid* g = lineGrid();
    const int row = g->activeRow();
    const QString heading = g->heading(g->activeCol());
    // Enter and Tab are let through where typing is refused, so the user can still leave the cell.
    const bool passOnly = key == 13 || key == 9;
    if (lineLocked(row)) {
        if (!passOnly) key = 0;
        return;
    }
    if (heading == Utf8("紙品代號")) {
        if (isSavedLine(row)) {
            if (!passOnly) key = 0;
        } else {
            key = UpperKeyAscii(key);
        }
    } else if (heading == Utf8("令")) {
        // Reams can be typed for a line counted in 令. With another unit the amount belongs in the
        // 張 . . column and typing here is refused.
        if (cell(row, "單位").trimmed() == Utf8("令")) key = FilterKeyAscii(key, 1);
        else if (!passOnly) key = 0;
    } else if (heading == Utf8("張 . .")) {
        key = FilterKeyAscii(key, 3);
    } else if (heading != Utf8("廠牌") && heading != Utf8("說明")) {
        // Columns without a branch of their own refuse typing; 廠牌 and 說明 take free text.
        if (!passOnly) key = 0;
    }
}

void frm進貨作業系統::gridKeyDown(int& key)
{
    SheetGrid* g = lineGrid();
    const int row = g->activeRow();
    const QString heading = g->heading(g->activeCol());
    if (lineLocked(row)) {
        key = 0;
        return;
    }
    if (key == Qt::Key_F2) {
        key = 0;
        return;
    }
    if (key == Qt::Key_F9) {
        // Cleared before the lookup opens, so the grid does not act on F9 as well once the window
        // has closed.
        key = 0;
        lookupProduct();
        return;
    }
    // During an edit Delete belongs to the cell's editor. Otherwise it empties a brand or a
    // remark, and on other columns it does nothing.
    if (key == Qt::Key_Delete && !g->isEditing()) {
        key = 0;
        if (heading == Utf8("說明") || heading == Utf8("廠牌")) g->setTextRC(row, g->activeCol(), QString());
    }
}

void frm進貨作業系統::gridStartEdit(int row, int c, bool& cancel)
{
    // An edit can begin without passing through the key handlers, so the lock is tested here too.
    if (lineLocked(row)) {
        cancel = true;
        return;
    }
    // A saved line keeps its product.
    if (lineGrid()->heading(c) == Utf8("紙品代號") && isSavedLine(row)) cancel = true;
}

void frm進貨作業系統::gridEndEdit(int row, int c, QString& text, bool& cancel)
{
    SheetGrid* g = lineGrid();
    const QString heading = g->heading(c);
    // Shortens the text to a number of bytes and tells the user. The result goes back to the grid
    // through the text reference.
    const auto cut = [this, &text](int bytes, const char* message) {
        if (LenBytes(text) <= bytes) return;
        text = LeftBytes(text, bytes);
        msg::warning(Utf8(message), msg::kInfo, this);
    };
    if (heading == Utf8("紙品代號")) {
        // A saved line gets its stored code back, whatever the editor held, and no lookup is made.
        if (isSavedLine(row)) {
            text = g->textRC(row, c);
            return;
        }
        // A code that is too long is refused and not just shortened, as the cut text could name
        // another product. The editor shows the first 19 bytes, and no search is made.
        if (LenBytes(text) > 19) {
            text = LeftBytes(text, 19);
            if (QLineEdit* editor = g->editor()) editor->setText(text);
            msg::warning(Utf8("最多只可輸入19個字元!"), msg::kInfo, this);
            cancel = true;
            return;
        }
        // The typed code is searched first. If nothing is found or the read fails, the product
        // window opens with that text; its columns 0 to 10 have to stand in the order
        // fillLineFromProduct expects.
        QStringList product;
        try {
            BusyPointer busy;
            product = FindPurchaseProduct(db::conn(), text);
        } catch (const std::exception& e) {
            msg::reportError(Utf8("依紙品代號取得紙品資料錯誤"), e, this);
        }
        if (product.isEmpty())
            if (const auto r = RunLookup(kProductLookup, LookupRequest{text}, this))
                for (int i = 0; i <= 10; ++i) product << r->text(i);
        if (product.value(0).isEmpty()) {
            // No product was found or chosen, so the edit is refused. cancelEdit waits for the
            // event loop, because the grid is still busy ending the edit at this point; with g as
            // context the call is dropped if the grid is destroyed first.
            cancel = true;
            QTimer::singleShot(0, g, [g] { g->cancelEdit(); });
            return;
        }
        fillLineFromProduct(row, product);
        // Hands back the code of the product found, so the cell agrees with the other columns just
        // filled even if the user typed something else.
        text = product.value(0);
    } else if (heading == Utf8("廠牌")) {
        cut(6, "最多只可輸入6個字!");
    } else if (heading == Utf8("令") || heading == Utf8("張 . .")) {
        const bool tooLong = LenBytes(text) > 10;
        // An emptied cell stays empty and a text that is no number stays as typed.
        const QString typed = text.trimmed();
        // Reams are written as whole numbers and sheets with three decimals: 12 typed under 張 . .
        // becomes 12.000.
        if (NumberOf(typed)) text = db::jetFormat(db::jetVal(typed), heading == Utf8("令") ? Utf8("0") : Utf8("0.000"));
        else if (typed.isEmpty()) text = typed;
        if (tooLong) {
            text = LeftBytes(text, 10);
            msg::warning(Utf8("最多只可輸入10個字!"), msg::kInfo, this);
        }
    } else if (heading == Utf8("說明")) {
        cut(50, "最多只可輸入50個字!");
    } else {
        // Columns not meant for typing get their present text back, so an edit leaves them
        // unchanged.
        text = g->textRC(row, c);
    }
}

void frm進貨作業系統::gridSelChange(int row, int c)
{
    SheetGrid* g = lineGrid();
    m_unit->setText(row > 0 ? cell(row, "單位").trimmed() : QString());
    m_sheetHint->hide();
    if (row < 1) return;
    // A paid line: the grid keeps the lookup and delete buttons off.
    if (lineLocked(row)) return;
    const QString heading = g->heading(c);
    if (heading == Utf8("張 . .") && !cell(row, "紙品代號").trimmed().isEmpty()) {
        const QString unit = cell(row, "單位").trimmed();
        // The hint is for units other than 令 and 張, where the sheets column holds a count of
        // packs, pieces or boxes. A row without a product shows no hint.
        if (unit != Utf8("令") && unit != Utf8("張")) m_sheetHint->show();
    }
}

void frm進貨作業系統::lookupProduct()
{
    SheetGrid* g = lineGrid();
    const int row = g->activeRow();
    // F9 and the lookup button both arrive here from other cells too, so the conditions are tested
    // again: a real row with data before it, a line not yet saved and the cursor in the product
    // code.
    if (row < 1 || !FmlPrevRowHasData(*g) || isSavedLine(row) || g->heading(g->activeCol()) != Utf8("紙品代號")) return;
    // The text still in the editor is taken as the search key before cancelEdit discards it.
    const QString key = g->typedOrTextRC(row, g->activeCol());
    g->cancelEdit();
    const auto r = RunLookup(kProductLookup, LookupRequest{key.trimmed()}, this);
    g->setFocus(Qt::OtherFocusReason);
    if (!r || r->code().isEmpty()) return;
    QStringList product;
    for (int i = 0; i <= 10; ++i) product << r->text(i);
    fillLineFromProduct(row, product);
    // The row is reported as written before the recalculation, which goes no further than the
    // grid's line count.
    g->noteActiveRowWritten();
    RecalculateLines();
    // The cursor moves to the cell where this unit is counted, 令 for reams and 張 . . for the rest,
    // matching what gridKeyPress accepts.
    g->setActiveCell(row, cell(row, "單位").trimmed() == Utf8("令") ? col("令") : col("張 . ."));
}

void frm進貨作業系統::fillLineFromProduct(int row, const QStringList& p)
{
    // A product priced by 磅 is entered on the line in 令; PickFromHistory makes the same change.
    // 規格單位 is filled from another index and keeps its own value.
    QString unit = p.value(7).trimmed();
    if (unit == Utf8("磅")) unit = Utf8("令");
    // Pairs of grid heading and index in the product list. The columns ending in 1 describe the
    // stock item and start as the product itself; editStockItem can change them later. Note that
    // 令重1 comes from index 9 but 重量 from index 10.
    const std::pair<const char*, int> fill[] = {{"紙品代號", 0}, {"紙品代號1", 0}, {"性質", 1}, {"紙品名稱", 2}, {"紙品名稱1", 2},
                                                {"廠牌", 5},     {"廠牌1", 5},     {"基重", 8}, {"基重1", 8},     {"長", 3},
                                                {"長1", 3},      {"寬", 4},        {"寬1", 4},  {"規格單位", 6},  {"重量", 10},
                                                {"令重1", 9}};
    for (const auto& [heading, i] : fill) setCell(row, heading, p.value(i).trimmed());
    setCell(row, "單位", unit);
    setCell(row, "單位1", unit);
}

void frm進貨作業系統::gridClick(int row, int c)
{
    // The empty row below the last line is not part of lineCount, so a click there opens no
    // dialog.
    if (row < 1 || row > lineGrid()->lineCount()) return;
    const QString heading = lineGrid()->heading(c);
    if (heading == Utf8("代")) editStockItem(row);
    else if (heading == Utf8("議價")) editNegotiatedPrice(row);
}

void frm進貨作業系統::editStockItem(int row)
{
    // The same list of columns is sent to the dialog and taken back. A column the dialog does not
    // return keeps its text in the grid.
    static const char* const block[] = {"紙品代號1", "紙品名稱1", "廠牌1", "基重1", "長1", "寬1", "令重1", "單位1", "說明1"};
    ModalChild d = ChildForm<LineDialog>(createForm(Utf8("frm進貨紙品入庫存")), this);
    // If no dialog of the expected type is available, the user is told so and the line stays
    // unchanged.
    if (!d.get()) {
        msg::info(kNotBuilt, msg::kInfo, this);
        return;
    }
    QVariantMap values;
    for (const char* h : block) values[Utf8(h)] = cell(row, h).trimmed();
    values[Utf8("進貨單號")] = cell(row, "進貨單號").trimmed();
    d->setLine(values);
    if (d.exec() != QDialog::Accepted) return;
    const QVariantMap out = d->line();
    for (const char* h : block)
        if (out.contains(Utf8(h))) setCell(row, h, VariantText(out.value(Utf8(h))).trimmed());
}

void frm進貨作業系統::editNegotiatedPrice(int row)
{
    ModalChild d = ChildForm<LineDialog>(createForm(Utf8("frm銷貨議價")), this);
    if (!d.get()) {
        msg::info(kNotBuilt, msg::kInfo, this);
        return;
    }
    d->setLine({{Utf8("議價"), cell(row, "議價").trimmed()}, {Utf8("議價說明"), cell(row, "議價說明").trimmed()}, {Utf8("單別"), Utf8("進貨")}});
    if (d.exec() != QDialog::Accepted) return;
    const QVariantMap out = d->line();
    // A value missing from the answer leaves its cell alone, while one returned empty clears it.
    if (out.contains(Utf8("議價"))) setCell(row, "議價", VariantText(out.value(Utf8("議價"))).trimmed());
    if (out.contains(Utf8("議價說明"))) setCell(row, "議價說明", VariantText(out.value(Utf8("議價說明"))).trimmed());
}

// ---- page buttons ------------------------------------------------------------------------------------------

void frm進貨作業系統::CopyDocument()
{
    // The copy is made from the page as it stands, changes not yet saved included. After the
    // number dialog, CheckInput and ReadDocument bring the model up to date, a second model is
    // filled from it and saved under the new number, and that document is opened. The document
    // shown before is not saved by this.
    if (model().isNew() || currentMode() != RecordMode::Edit) return;
    // The copy's number is proposed from the date shown, refused as the save refuses it.
    if (!CheckPurchaseDate()) return;
    QString proposal;
    try {
        BusyPointer busy;
        proposal = ProposePurchaseNumber(db::conn(), m_date->text());
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得進貨單號流水號錯誤"), e, this);
        return;
    }
    const std::optional<CopyAnswer> answer = frm複製資料::Ask(Utf8("進貨"), proposal, this);
    if (!answer) return;
    // The document shown passes the checks of a save before it is copied.
    if (!CheckInput()) return;
    ReadDocument();
    DocumentModel copy;
    copy.header = model().header;
    copy.header[Utf8("進貨單號")] = answer->code;
    // An answer without a date keeps the date of the document being copied.
    if (!answer->date.isEmpty()) copy.header[Utf8("進貨日期")] = answer->date;
    // Expected date, arrival date and invoice number belong to the delivery of the source
    // document, so the copy starts with them blank.
    for (const char* column : {"預定日期", "確認日期", "發票號碼"}) copy.header[Utf8(column)] = QString();
    // Payment falls due in the month of the copy's date.
    copy.header[Utf8("付款年月")] = copy.text(Utf8("進貨日期")).left(5);
    // Line number and document number are removed from the copied values, so the new lines do not
    // refer to the source document.
    for (const DocumentLine& l : model().lines()) {
        DocumentValues v = l.values;
        v.remove(Utf8("序"));
        v.remove(Utf8("進貨單號"));
        // A copy is neither priced nor paid yet.
        v[Utf8("批價")] = Utf8("N");
        v[Utf8("入清")] = Utf8("N");
        copy.addLine(v);
    }
    QString number;
    try {
        BusyPointer busy;
        number = SaveDocument(db::conn(), PurchaseDocument(), copy);
    } catch (const std::exception& e) {
        // A copy is saved from a document shown for editing: its failure is an update's.
        const QString title = Utf8("更新錯誤");
        // The exception is sorted by type: a rule violation shows its own text and leads the
        // cursor to the refused field, a unique-key error is reported as a duplicate number, and
        // the rest is reported with the exception itself.
        if (const auto* rule = dynamic_cast<const RuleViolation*>(&e)) {
            if (rule->title().isEmpty()) msg::reportError(title, rule->text(), this);
            else msg::show(*rule, this);
            FocusRefusedField(*rule);
        } else if (const auto* dbe = dynamic_cast<const db::Error*>(&e); dbe && dbe->isUniqueViolation()) {
            msg::reportError(title, Utf8("採購單號重複!"), this);
        } else {
            msg::reportError(title, e, this);
        }
        return;
    }
    msg::info(Utf8("資料複製完畢!"), Utf8("資料更新"), this);
    OpenRecordForEdit(number);
}

void frm進貨作業系統::EditRemarks()
{
    // The form passes itself along with the request, which gives the remarks window access to the
    // boxes through fieldText and setFieldText.
    ShowNamedFormModal(Utf8("frm進貨備註"), this, OpenRequest{currentKey(), {}, {}, this});
}

void frm進貨作業系統::QuickFind()
{
    LookupRequest request;
    request.kind = Utf8("進貨");
    const auto r = RunLookup(Utf8("frm速查_單號"), request, this);
    if (!r || r->code().isEmpty()) return;
    const QString number = r->code();
    // The document may have been deleted since the list was read, so its existence is checked
    // before the page leaves the document now shown.
    bool found = false;
    try {
        BusyPointer busy;
        found = PurchaseExists(db::conn(), number);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("速查錯誤"), e, this);
        return;
    }
    if (!found) {
        msg::warning(Utf8("找不到進貨單號「%1」!").arg(number), msg::kInfo, this);
        return;
    }
    OpenRecordForEdit(number);
}

void frm進貨作業系統::PickFromHistory()
{
    LookupRequest request;
    // The whole history of the vendor: the line the cursor is on does not filter it.
    request.partyCode = m_vendor->text().trimmed();
    const auto r = RunLookup(Utf8("frm紙品輔助視窗_進貨"), request, this);
    if (!r || r->code().isEmpty()) return;
    SheetGrid* g = lineGrid();
    // The row after the last line is filled first, and setLineCount then makes it a line. Without
    // that step RecalculateLines would not reach it.
    const int row = g->lineCount() + 1;
    QString unit = r->text(8);
    if (unit == Utf8("磅")) unit = Utf8("令");
    // A history row begins with 採購日期, so the indexes are one higher than in fillLineFromProduct:
    // the code is at 1 and not 0, 重量 at 11 and not 10.
    const std::pair<const char*, int> fill[] = {{"紙品代號", 1}, {"性質", 2}, {"紙品名稱", 3}, {"廠牌", 6}, {"基重", 9},
                                                {"長", 4},       {"寬", 5},    {"規格單位", 7}, {"重量", 11}};
    const int activeCol = g->activeCol();
    for (const auto& [heading, i] : fill) setCell(row, heading, r->text(i));
    setCell(row, "單位", unit);
    // The stock item starts as the product itself.
    for (const auto& [to, from] : std::initializer_list<std::pair<const char*, const char*>>{
             {"紙品代號1", "紙品代號"}, {"紙品名稱1", "紙品名稱"}, {"廠牌1", "廠牌"}, {"基重1", "基重"}, {"長1", "長"}, {"寬1", "寬"}, {"單位1", "單位"}})
        setCell(row, to, cell(row, from));
    setCell(row, "令重1", r->text(10));
    g->setLineCount(row);
    // Moves two columns to the right of the cursor without passing the last column: from 紙品代號,
    // column 1, it goes to column 3, 紙品名稱. With no active column it counts from 1.
    g->setActiveCell(row, std::min(g->cols(), std::max(1, activeCol) + 2));
    FmlEnableOnDataRow(g->lineCount(), *g, m_deleteButton);
    RecalculateLines();
}

void frm進貨作業系統::ShowPriorUnpaid()
{
    const QString vendor = m_vendor->text().trimmed();
    if (vendor.isEmpty()) {
        msg::error(Utf8("「廠商」欄位不可為空白!"), msg::kError, this);
        // The cursor goes where the vendor is typed, as after the save's refusal.
        m_vendor->setFocus(Qt::OtherFocusReason);
        m_vendor->selectAll();
        return;
    }
    int status = 9;
    try {
        BusyPointer busy;
        status = CheckVendorUnpaid(db::conn(), vendor);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依廠商代號取得未付金額錯誤"), e, this);
        return;
    }
    // 0 means that nothing is unpaid; other results open the list of prior amounts.
    if (status == 0) {
        msg::info(Utf8("「%1」無未付款資料!").arg(m_vendorName->text().trimmed()), msg::kInfo, this);
        return;
    }
    ShowNamedFormModal(Utf8("frm前期未收"), this, OpenRequest{vendor, Utf8("前期未付"), {}, nullptr});
}

void frm進貨作業系統::LoadOriginalDocument()
{
    const QString source = m_original->text().trimmed();
    if (source.isEmpty()) {
        msg::warning(Utf8("請輸入原進貨單號!"), msg::kInfo, this);
        m_original->setFocus(Qt::OtherFocusReason);
        return;
    }
    SheetGrid* g = lineGrid();
    // The lines on the page go before the read, so after an error or an unknown number none of
    // them remain.
    g->clearLines();
    std::optional<DocumentModel> doc;
    try {
        BusyPointer busy;
        doc = LoadDocument(db::conn(), PurchaseDocument(), source);
        if (doc) m_taxRate = VendorTaxRate(db::conn(), doc->text(Utf8("廠商代號")));
    } catch (const std::exception& e) {
        msg::reportError(Utf8("取得原進貨單號資料錯誤"), e, this);
        return;
    }
    // The header is taken over even from a document without lines; the message below appears in
    // that case as well.
    if (doc) {
        const std::pair<QLineEdit*, const char*> header[] = {{m_due, "預定日期"},   {m_arrived, "確認日期"}, {m_invoice, "發票號碼"},
                                                             {m_vendor, "廠商代號"}, {m_phone, "聯絡電話"},   {m_fax, "傳真電話"}};
        // The vendor code is written in this loop and the name after it, since the code's change
        // clears the label. Ship-to name, address, clerk and payment month are not taken from the
        // original.
        for (const auto& [box, column] : header) box->setText(doc->text(Utf8(column)));
        m_vendorName->setText(doc->text(Utf8("廠商簡稱")));
        m_warehouse->setEditText(doc->text(Utf8("倉別")));
        for (int i = 0; i < 5; ++i) m_remarks[i]->setText(doc->text(QStringLiteral("備註%1").arg(i + 1)));
        m_weight->setText(plainNumber(doc->amount(Utf8("總公斤"))));
    }
    if (!doc || doc->lines().empty()) {
        msg::info(Utf8("資料庫中沒有符合條件的資料!"), msg::kInfo, this);
        return;
    }
    // The lines come as new lines of this document: their full quantities move at the save.
    RecordArray records(std::size(kColumns) + 1, std::vector<QVariant>(doc->lines().size()));
    for (size_t i = 0; i < doc->lines().size(); ++i) {
        const DocumentLine& l = doc->lines()[i];
        // Columns without a line column stay unset here, 進貨單號 among them, so isSavedLine is false
        // for these rows and their product can still be changed.
        for (size_t j = 0; j < std::size(kColumns); ++j)
            if (*kColumns[j].column) records[j][i] = VariantText(l.values.value(Utf8(kColumns[j].column))).trimmed();
        // Received quantity and paid mark describe the original's lines, so the new lines start
        // with 0 and N.
        records[size_t(col("已入數量") - 1)][i] = Utf8("0");
        records[size_t(col("入清") - 1)][i] = Utf8("N");
    }
    const bool events = g->eventsEnabled();
    g->setEventsEnabled(false);
    g->loadLines(records);
    g->setEventsEnabled(events);
    lineNumberAt(1);
    FmlEnableOnDataRow(g->lineCount(), *g, m_deleteButton);
    RecalculateLines();
    // RecalculateLines has just put its own sum into the box; this restores the total stored with
    // the original.
    m_weight->setText(plainNumber(doc->amount(Utf8("總公斤"))));
}

// ---- query page --------------------------------------------------------------------------------------------

void frm進貨作業系統::enterQuery(RecordMode mode)
{
    buildPages();
    // setQueryDates and BuildQuerySql pass m_queryMode to queryKeyShown to learn which query is
    // being entered, so it has to be set before the base class runs. The current mode is set after
    // the base class has finished, and the member then goes back to None.
    m_queryMode = mode;
    DocumentForm::EnterQueryMode();
    setCurrentMode(mode);
    syncQueryKeys();
    m_queryMode = RecordMode::None;
}

void frm進貨作業系統::EnterQueryMode() { enterQuery(RecordMode::Query); }
void frm進貨作業系統::EnterQueryModeByNumber() { enterQuery(RecordMode::Query1); }
void frm進貨作業系統::EnterQueryModeToday() { enterQuery(RecordMode::QueryToday); }

void frm進貨作業系統::setQueryDates()
{
    // The query for today uses one date for both ends. The others start on the first of the month
    // that lies sixty days back: on 1130715 that day is 1130516, so the range begins at 1130501
    // and runs to the month end.
    if (queryKeyShown(m_queryMode, RecordMode::QueryToday)) {
        m_queryBoxes[2]->setText(TodayRocDate());
        m_queryBoxes[3]->setText(TodayRocDate());
    } else {
        m_queryBoxes[2]->setText(RocDateDaysAgo60().left(5) + Utf8("01"));
        m_queryBoxes[3]->setText(MonthEndRocDate());
    }
}

void frm進貨作業系統::FillQueryLists()
{
    // The last query's conditions have come back, the dates start afresh.
    setQueryDates();
}

void frm進貨作業系統::ApplyQueryOption(int index)
{
    DocumentForm::ApplyQueryOption(index);
    // The page first returns to its common state, one text box and two dates with no lookup
    // buttons, and then takes on what the chosen option needs. So nothing stays visible from the
    // option before.
    m_queryCaptions[1]->hide();
    m_queryBoxes[1]->hide();
    for (int i : {2, 3}) {
        m_queryCaptions[i]->show();
        m_queryBoxes[i]->show();
    }
    m_queryCaptions[2]->setText(Utf8("起始日期:"));
    m_queryCaptions[3]->setText(Utf8("結束日期:"));
    setQueryDates();
    m_queryLookup->hide();
    m_productLookup->hide();
    static const char* const captions[] = {"採購單號:", "廠商名稱:", "紙品代號:", "紙品名稱:", "發票號碼:", "鍵機人員:"};
    static const int lengths[] = {10, 20, 19, 16, 15, 20};
    // An index outside the six options ends here, before it is used on the two arrays.
    if (index < 0 || index > 5) return;
    m_queryCaptions[0]->setText(Utf8(captions[index]));
    m_queryBoxes[0]->setMaxLength(lengths[index]);
    m_queryBoxes[0]->clear();
    if (index == 1) {
        m_queryCaptions[1]->setText(Utf8("紙　　品:"));
        m_queryBoxes[1]->clear();
        m_queryBoxes[1]->setMaxLength(19);
        m_queryCaptions[1]->show();
        m_queryBoxes[1]->show();
        m_queryLookup->show();
        m_productLookup->show();
    } else if (index == 2 || index == 3 || index == 5) {
        m_queryLookup->show();
    } else if (index == 4) {
        // The search by invoice number hides the date range. The hidden boxes keep their dates,
        // and BuildQuerySql still passes them on.
        for (int i : {2, 3}) {
            m_queryCaptions[i]->hide();
            m_queryBoxes[i]->hide();
        }
    }
    m_queryBoxes[0]->setFocus(Qt::OtherFocusReason);
}

void frm進貨作業系統::BuildQuerySql()
{
    PurchaseListingFilter f;
    // The texts are handed over whether their boxes are visible or not; the condition tells
    // PurchaseListingStatement which kind of search is meant.
    f.condition = queryOption();
    f.text = m_queryBoxes[0]->text();
    f.product = m_queryBoxes[1]->text();
    f.from = m_queryBoxes[2]->text();
    f.to = m_queryBoxes[3]->text();
    for (int i = 0; i < 4; ++i)
        if (m_kindFilter[i]->isChecked()) f.kind = i;
    f.negotiatedOnly = m_negotiated->isChecked();
    // True for the plain query, whose key is labelled as sorted by vendor; the by-number and today
    // modes ask for the other order.
    f.byVendor = queryKeyShown(m_queryMode, RecordMode::Query);
    const PurchaseListing l = PurchaseListingStatement(f);
    setQuerySql(l.sql);
    QueryParams = l.params;
    // Both statements get the same parameters, so a first statement has to use the same
    // placeholders in the same order as the full one.
    if (!l.firstSql.isEmpty()) setQueryFirstRows(l.firstSql, l.params);
    QueryColumnWidths = l.widths;
}

void frm進貨作業系統::RunQuery()
{
    DocumentForm::RunQuery();
    ResultGrid* g = queryGrid();
    // Set after the base class has run the query and repeated with each run, so the alignment
    // applies to the columns of the result now shown.
    for (int c : {1, 5, 6, 9, 16, 17}) {
        g->setColAlignment(c, Qt::AlignHCenter | Qt::AlignVCenter);
        g->setHeadingAlignment(c, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    for (int c : {7, 8, 10, 11}) {
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        g->setHeadingAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// ---- print page --------------------------------------------------------------------------------------------

void frm進貨作業系統::EnterPrintMode()
{
    buildPages();
    setCurrentMode(RecordMode::Print);
    ShowModePage(RecordMode::Print);
    SetRecordKeysEnabled(false);
    for (QLineEdit* e : m_rangeBox) UnlockControl(*e);
    m_single->setText(currentKey());
    m_rangeBox[0]->setText(currentKey());
    // In plain character order z comes after digits and capital letters, so an unchanged upper box
    // leaves the range open from the current number onwards.
    m_rangeBox[1]->setText(QString(10, QLatin1Char('z')));
    syncQueryKeys();
}

void frm進貨作業系統::PrintRecords(bool preview)
{
    buildPages();
    PurchaseOrderSelection s;
    // The number shown and both range texts go into the selection in any case; this field tells
    // which of them count.
    s.range = m_range[1]->isChecked() ? PurchaseOrderRange::All
              : m_range[2]->isChecked() ? PurchaseOrderRange::Range
                                        : PurchaseOrderRange::Single;
    s.single = m_single->text();
    s.from = m_rangeBox[0]->text();
    s.to = m_rangeBox[1]->text();
    const bool second = m_layout[1]->isChecked();
    // Option 1 is 中一刀 and prints with rpt採購單1; option 2 is 1/3 Letter and prints with rpt採購單. The
    // second layout ignores the option.
    const int option = m_paper[0]->isChecked() ? 1 : 2;
    std::unique_ptr<PurchaseOrderLayout> layout;
    if (second) layout = std::make_unique<rpt採購單2>();
    else if (option == 1) layout = std::make_unique<rpt採購單1>(option);
    else layout = std::make_unique<rpt採購單>(option);
    // The layout is created before the read because the selection given to FillPurchaseOrders
    // includes its number of lines per page.
    s.linesPerPage = layout->linesPerPage();
    try {
        db::Rows rows;
        {
            // The inner block ends the busy pointer as soon as the rows are read, before the
            // preview or the printing takes over.
            BusyPointer busy;
            rows = FillPurchaseOrders(db::conn(), s);
        }
        layout->setRows(rows);
        if (preview) layout->preview(this);
        else layout->print(this);
    } catch (const RuleViolation& v) {
        msg::show(v, this);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("印表錯誤"), e, this, msg::Icon::Information);
    }
}
