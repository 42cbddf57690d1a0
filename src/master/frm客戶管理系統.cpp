/*
 * Builds and runs the customer window on top of PartyForm: a record page, a query page and a print
 * page over 客戶資料. Text boxes are named "txt" plus their column and fetched by that name through
 * txt(), which ties layout, tab order, showing and entry help together. Phrase lists are read at
 * the first activation, kept in members and copied into the combos from there. A save goes from
 * the controls into a Record, through CheckCustomer, and then to WriteCustomer or CopyCustomer.
 */
#include "master/frm客戶管理系統.h"
#include "common/PlainTextBox.h"
#include "common/EditableCombo.h"
#include "common/NamedForms.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "master/Customers.h"
#include "master/Phrases.h"
#include "master/rpt客戶名冊資料表.h"
#include "master/rpt客戶名冊資料表_簡表.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A text box of the record page: its column, the most it takes (0: the column's bytes), its key
// filter (FilterKeyAscii mode; 0 none) and its alignment.
struct CustomerBox {
    const char* column;
    int limit;
    int keyMode;
    Qt::Alignment align;
};

// The constructor makes one QLineEdit per row. A column taken out of this table makes txt() return
// null for it, and the constructor uses many of these results without a check, so remove its other
// uses as well.
const CustomerBox kCustomerBoxes[] = {
    {"客戶代號", 10, 0, Qt::AlignLeft},   {"客戶簡稱", 20, 0, Qt::AlignLeft},   {"建檔日期", 7, 1, Qt::AlignLeft},
    {"客戶全銜", 50, 0, Qt::AlignLeft},   {"發票抬頭", 50, 0, Qt::AlignLeft},   {"發票稅率", 4, 1, Qt::AlignRight},
    {"現金折扣", 6, 3, Qt::AlignRight},   {"負責人", 20, 0, Qt::AlignLeft},     {"聯絡人", 20, 0, Qt::AlignLeft},
    {"電話1", 20, 0, Qt::AlignLeft},      {"電話2", 20, 0, Qt::AlignLeft},      {"結帳日", 2, 1, Qt::AlignLeft},
    {"傳真號碼", 20, 0, Qt::AlignLeft},   {"統一編號", 14, 0, Qt::AlignLeft},   {"索引簡碼", 6, 0, Qt::AlignLeft},
    {"業務員代號", 5, 0, Qt::AlignLeft},  {"行動電話", 20, 0, Qt::AlignLeft},   {"月數", 2, 1, Qt::AlignHCenter},
    {"授信額度", 10, 1, Qt::AlignRight},  {"單筆上限", 10, 1, Qt::AlignRight},  {"通訊地址", 80, 0, Qt::AlignLeft},
    {"送貨地址1", 80, 0, Qt::AlignLeft},  {"送貨地址2", 80, 0, Qt::AlignLeft},  {"EMAIL", 80, 0, Qt::AlignLeft},
    {"備註", 255, 0, Qt::AlignLeft},
    // Hidden carriers of columns other windows edit.
    {"收款日期", 7, 1, Qt::AlignLeft},    {"送貨地址3", 80, 0, Qt::AlignLeft},  {"創立年份", 10, 0, Qt::AlignLeft},
    {"員工人數", 20, 0, Qt::AlignLeft},   {"資本額", 20, 0, Qt::AlignLeft},
};

// The sub-record windows by the bar's keys.
const std::pair<const char*, const char*> kCustomerChildren[] = {
    {"送貨地點", "frm客戶送貨地點"}, {"明細", "frm客戶明細"},     {"經驗傳承", "frm客戶經驗傳承"},
    {"發票資料", "frm客戶發票資料"}, {"銀行", "frm客戶銀行資料"}, {"徵信", "frm客戶徵信"},
    {"折扣", "frm客戶紙類折扣"},
};

// The order matters: AddDefaults picks index 0, 外稅, for a new customer.
const QString kTaxKinds[] = {QStringLiteral("外稅"), QStringLiteral("內稅"), QStringLiteral("零稅"), QStringLiteral("不開")};

QComboBox* newCustomerCombo(QWidget* parent, const char* name, bool editable)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    if (editable) MakeComboEditable(box);
    // NoInsert keeps typed text out of the drop-down list, which therefore holds only what the
    // fill methods put there.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// The layout that holds `w` among the children of `top`.
QBoxLayout* layoutHolding(QLayout* top, QWidget* w)
{
    // Covers a widget that has no layout at all; the caller then gets null and adds nothing.
    if (!top) return nullptr;
    // indexOf sees only direct items, so nested layouts are searched one by one below. A direct
    // hit in a layout that is not a box layout, such as a grid, gives null.
    if (top->indexOf(w) >= 0) return qobject_cast<QBoxLayout*>(top);
    for (int i = 0; i < top->count(); ++i)
        if (QLayout* inner = top->itemAt(i)->layout())
            if (QBoxLayout* found = layoutHolding(inner, w)) return found;
    return nullptr;
}

} // namespace

frm客戶管理系統::frm客戶管理系統(QWidget* parent) : PartyForm(parent)
{
    setObjectName(QStringLiteral("frm客戶管理系統"));
    setViewTakesBlankKey(true);
    setWindowTitle(QStringLiteral("客戶管理系統"));

    // ---- record page -------------------------------------------------------------------------
    QWidget* page = recordPage();
    auto* pageLayout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    pageLayout->addLayout(left, 1);
    auto* fields = new QWidget(page);
    fields->setObjectName(QStringLiteral("fields"));
    auto* g = new QGridLayout(fields);
    g->setContentsMargins(0, 0, 0, 0);
    left->addWidget(fields);
    // Never shown, yet its controls are in use: the credit window reads and writes 員工人數, 創立年份, 資本額
    // and 客戶性質 here by object name, so those names must stay as they are.
    auto* hidden = new QWidget(page);
    hidden->setObjectName(QStringLiteral("pic隱藏欄位"));
    auto* hl = new QVBoxLayout(hidden);

    for (const CustomerBox& b : kCustomerBoxes) {
        const QString column = QString::fromUtf8(b.column);
        // Hidden columns are picked by name, not by their place in the table. A further hidden
        // column must be added here too, or its box is created on the visible page without a place
        // in the grid.
        const bool shown = column != QStringLiteral("收款日期") && column != QStringLiteral("送貨地址3") &&
                           column != QStringLiteral("創立年份") && column != QStringLiteral("員工人數") &&
                           column != QStringLiteral("資本額");
        auto* e = new QLineEdit(shown ? page : hidden);
        e->setObjectName(QStringLiteral("txt") + column);
        e->setMaxLength(b.limit);
        e->setAlignment(b.align | Qt::AlignVCenter);
        // The two date boxes get the date handling instead of a key filter, so the key mode in
        // their table rows is not applied here.
        if (column == QStringLiteral("建檔日期") || column == QStringLiteral("收款日期")) InstallDateField(e, 0);
        else if (b.keyMode) InstallKeyFilter(e, b.keyMode);
        // Hidden boxes are laid out at once; the visible ones wait for the place() calls further
        // down.
        if (!shown) {
            e->setFocusPolicy(Qt::NoFocus);
            hl->addWidget(e);
        }
    }
    txt經驗傳承 = new PlainTextBox(hidden);
    txt經驗傳承->setObjectName(QStringLiteral("txt經驗傳承"));
    hl->addWidget(txt經驗傳承);
    cbo區域 = newCustomerCombo(hidden, "cbo區域", true);
    cbo客戶性質 = newCustomerCombo(hidden, "cbo客戶性質", true);
    hl->addWidget(cbo區域);
    hl->addWidget(cbo客戶性質);
    hidden->hide();

    cbo收款方式 = newCustomerCombo(page, "cbo收款方式", true);
    cbo稅率別 = newCustomerCombo(page, "cbo稅率別", false);
    cbo等級 = newCustomerCombo(page, "cbo等級", true);
    InstallUpperCase(txt("業務員代號"));

    scmd業務員代號 = new QPushButton(QStringLiteral("..."), page);
    scmd業務員代號->setObjectName(QStringLiteral("scmd業務員代號"));
    // Without focus of its own, a click on the button leaves the focus in the box where the user
    // was typing.
    scmd業務員代號->setFocusPolicy(Qt::NoFocus);
    scmd業務員代號->setAutoDefault(false);
    scmd業務員代號->setMaximumWidth(28);
    lbl業務員名稱 = new QLabel(page);
    lbl業務員名稱->setObjectName(QStringLiteral("lbl業務員名稱"));
    lbl業務員名稱->setMinimumWidth(50);
    auto* salesman = new QWidget(page);
    auto* sl = new QHBoxLayout(salesman);
    sl->setContentsMargins(0, 0, 0, 0);
    // Room for a five-character code beside the button and the name.
    txt("業務員代號")->setMinimumWidth(txt("業務員代號")->fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 12);
    sl->addWidget(txt("業務員代號"), 1);
    sl->addWidget(scmd業務員代號);
    sl->addWidget(lbl業務員名稱, 1);

    // The grid holds three pairs of caption and field per row. Pair 1 puts its caption in column 2
    // and its field in column 3; a field of pair 0 with span 5 covers columns 1 to 5, the full
    // width of the row.
    auto place = [&](int row, int pair, const QString& caption, QWidget* w, int span = 1) {
        g->addWidget(new QLabel(caption, page), row, pair * 2);
        g->addWidget(w, row, pair * 2 + 1, 1, span);
    };
    place(0, 0, QStringLiteral("客戶代號:"), txt("客戶代號"));
    place(0, 1, QStringLiteral("客戶簡稱:"), txt("客戶簡稱"));
    place(0, 2, QStringLiteral("建檔日期:"), txt("建檔日期"));
    place(1, 0, QStringLiteral("客戶全銜:"), txt("客戶全銜"), 3);
    place(1, 2, QStringLiteral("收款方式:"), cbo收款方式);
    place(2, 0, QStringLiteral("發票抬頭:"), txt("發票抬頭"));
    place(2, 1, QStringLiteral("發票稅率:"), withSuffix(page, txt("發票稅率"), QStringLiteral("%")));
    place(2, 2, QStringLiteral("扣"), withSuffix(page, txt("現金折扣"), QStringLiteral("%")));
    place(3, 0, QStringLiteral("負  責  人:"), txt("負責人"));
    place(3, 1, QStringLiteral("聯  絡  人:"), txt("聯絡人"));
    place(3, 2, QStringLiteral("稅  率  別:"), cbo稅率別);
    place(4, 0, QStringLiteral("電話 (一):"), txt("電話1"));
    place(4, 1, QStringLiteral("電話 (二):"), txt("電話2"));
    place(4, 2, QStringLiteral("結  帳  日:"), txt("結帳日"));
    place(5, 0, QStringLiteral("傳真號碼:"), txt("傳真號碼"));
    place(5, 1, QStringLiteral("統一編號:"), txt("統一編號"));
    place(5, 2, QStringLiteral("索引簡碼:"), txt("索引簡碼"));
    place(6, 0, QStringLiteral("業  務  員:"), salesman);
    place(6, 1, QStringLiteral("行動電話:"), txt("行動電話"));
    place(6, 2, QStringLiteral("月　　數:"), txt("月數"));
    place(7, 0, QStringLiteral("授信額度:"), txt("授信額度"));
    place(7, 1, QStringLiteral("單筆上限:"), txt("單筆上限"));
    place(7, 2, QStringLiteral("等　　級:"), cbo等級);
    place(8, 0, QStringLiteral("通訊地址:"), txt("通訊地址"), 5);
    place(9, 0, QStringLiteral("送貨地址:"), txt("送貨地址1"), 5);
    place(10, 0, QStringLiteral("發票地址:"), txt("送貨地址2"), 5);
    place(11, 0, QStringLiteral("E-MAIL  :"), txt("EMAIL"), 5);
    place(12, 0, QStringLiteral("備　　註:"), txt("備註"), 5);
    // Columns 1, 3 and 5 hold the fields, so they share the spare width while the captions keep
    // theirs.
    for (int col : {1, 3, 5}) g->setColumnStretch(col, 1);

    auto* barRow = new QHBoxLayout;
    // The first list gives the keys that SubRecordClicked receives, so they must match
    // kCustomerChildren, apart from 複製. The second ties a key to the mark that mark() fetches by
    // its lne name.
    barRow->addWidget(buildSubRecordBar({{QStringLiteral("送貨地點"), {}},
                                         {QStringLiteral("明細"), {}},
                                         {QStringLiteral("複製"), {}},
                                         {QStringLiteral("經驗傳承"), {}},
                                         {QStringLiteral("發票資料"), {}},
                                         {QStringLiteral("銀行"), {}},
                                         {QStringLiteral("徵信"), {}},
                                         {QStringLiteral("折扣"), {}}},
                                        {{QStringLiteral("經驗傳承"), QStringLiteral("lne經驗傳承")},
                                         {QStringLiteral("發票資料"), QStringLiteral("lne發票資料")},
                                         {QStringLiteral("銀行"), QStringLiteral("lne銀行")},
                                         {QStringLiteral("徵信"), QStringLiteral("lne徵信")}}),
                      1);
    chk客戶 = new QCheckBox(QStringLiteral("客戶"), page);
    chk客戶->setObjectName(QStringLiteral("chk客戶"));
    chk廠商 = new QCheckBox(QStringLiteral("廠商"), page);
    chk廠商->setObjectName(QStringLiteral("chk廠商"));
    barRow->addWidget(chk客戶);
    barRow->addWidget(chk廠商);
    left->addLayout(barRow);
    left->addStretch();
    left->addWidget(hidden);

    auto* right = new QVBoxLayout;
    right->addWidget(buildQuickFind(QStringLiteral("客戶簡稱:"), 20, QStringLiteral("客戶代號:"), 19, 0));
    right->addStretch();
    pageLayout->addLayout(right);

    // The experience mark follows the hidden text: shown while it holds anything, blanks too.
    connect(txt經驗傳承, &QPlainTextEdit::textChanged, this,
            [this] { mark(QStringLiteral("lne經驗傳承"))->setVisible(!txt經驗傳承->toPlainText().isEmpty()); });
    // A typed salesman code has no name until the lookup finds one.
    connect(txt("業務員代號"), &QLineEdit::textChanged, lbl業務員名稱, &QLabel::clear);
    // A click that arrives while another operation of this window holds the guard is dropped, so a
    // second lookup cannot open over the first. The guard lasts until the lambda returns.
    connect(scmd業務員代號, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        OperationGuard guard(this);
        PickSalesman(txt("業務員代號"), false);
    });

    setTable(QStringLiteral("客戶資料"));
    // The salesman box also takes a name, looked up on Enter: typing is held to five characters, not
    // the code's bytes (only a code the lookup confirmed is ever saved); a longer stored code is shown
    // and saved back whole.
    HoldTypingOnly(*txt("業務員代號"), 5);
    setKeyName(QStringLiteral("客戶代號"));
    setKeyProposal(ProposeCustomerCode, QStringLiteral("取得客戶代號流水號錯誤"));
    setReader(ReadCustomer);
    setRemover(RemoveCustomer);
    addPriceKey(QStringLiteral("frm客戶牌價"));

    QWidget* order[] = {txt("客戶代號"), txt("客戶簡稱"), txt("建檔日期"), txt("客戶全銜"), cbo收款方式, txt("發票抬頭"),
                        txt("發票稅率"), txt("現金折扣"), txt("負責人"),   txt("聯絡人"),   cbo稅率別,   txt("電話1"),
                        txt("電話2"),    txt("結帳日"),   txt("傳真號碼"), txt("統一編號"), txt("索引簡碼"), txt("業務員代號"),
                        txt("行動電話"), txt("月數"),     txt("授信額度"), txt("單筆上限"), cbo等級,     txt("通訊地址"),
                        txt("送貨地址1"), txt("送貨地址2"), txt("EMAIL"), txt("備註"),     chk客戶,     chk廠商};
    // Each call links one box to the next, so the chain has to be built from front to back.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // ---- query page --------------------------------------------------------------------------
    addQueryOption(QStringLiteral("代號簡稱"), "客戶代號", 10);
    // Options are known by their position: 代號簡稱 is 0, 結帳日 is 5, 業務員 is 7 and 客戶性質 is 8.
    // ApplyQueryOption, QueryLookup and BuildQuerySql test these numbers, so an option inserted in
    // between shifts them all.
    addQueryOption(QStringLiteral("客戶簡稱"), "客戶簡稱", 20);
    addQueryOption(QStringLiteral("聯絡電話"), "電話1", 19);
    addQueryOption(QStringLiteral("統一編號"), "統一編號", 14);
    addQueryOption(QStringLiteral("通訊地址"), "通訊地址", 20);
    addQueryOption(QStringLiteral("結  帳  日"), "結帳日", 2);
    addQueryOption(QStringLiteral("索引簡碼"), "索引簡碼", 6);
    addQueryOption(QStringLiteral("業  務  員"), "業務員代號", 10);
    addQueryListOption(QStringLiteral("客戶性質"), "客戶性質");
    // The first visit of the query page starts on the first condition, also when the window opened
    // on a handed-over customer rather than through edit mode.
    setQueryResetPending(true);
    resize(900, 600);
}

void frm客戶管理系統::BuildQueryPageControls()
{
    queryList()->setObjectName(QStringLiteral("cbo查詢內容"));
    InstallUpperCase(queryText());
    focusConditionOnOpen();
    scmd查詢 = new QPushButton(QStringLiteral("..."), queryFrame());
    scmd查詢->setObjectName(QStringLiteral("scmd查詢"));
    scmd查詢->setAutoDefault(false);
    scmd查詢->setMaximumWidth(28);
    // The text box sits in a layout nested somewhere in the frame, so its row is searched for; the
    // button then lands at the end of that same row.
    if (QBoxLayout* input = layoutHolding(queryFrame()->layout(), queryText())) input->addWidget(scmd查詢);
    connect(scmd查詢, &QPushButton::clicked, this, [this] { QueryLookup(); });

    auto* roles = new QGroupBox(queryPage());
    roles->setObjectName(QStringLiteral("Frame2"));
    auto* rl = new QHBoxLayout(roles);
    const QString roleCaptions[3] = {QStringLiteral("客 戶"), QStringLiteral("廠 商"), QStringLiteral("全 部")};
    // The button's index is the role number that BuildQuerySql tests: 0 customers, 1 vendors, 2
    // both.
    for (int i = 0; i < 3; ++i) {
        opt查詢[i] = new QRadioButton(roleCaptions[i], roles);
        opt查詢[i]->setObjectName(QStringLiteral("opt查詢(%1)").arg(i));
        rl->addWidget(opt查詢[i]);
        connect(opt查詢[i], &QRadioButton::clicked, this, [this, i] { ChooseRole(i); });
    }
    rl->addStretch();
    // setChecked emits no clicked signal, so this preselection does not call ChooseRole and no
    // query runs while the page is being built.
    opt查詢[2]->setChecked(true);
    if (auto* ql = qobject_cast<QBoxLayout*>(queryPage()->layout())) ql->insertWidget(0, roles);
}

void frm客戶管理系統::BuildPrintPageControls()
{
    // The base must run first: it makes the report choice box that the salesman filter is inserted
    // into.
    PartyForm::BuildPrintPageControls();
    QWidget* choice = reportChoiceBox();
    // Relies on the choice box having a box layout; the cast is not checked.
    auto* cl = static_cast<QBoxLayout*>(choice->layout());
    m_salesmanFilter = new QLineEdit(choice);
    m_salesmanFilter->setObjectName(QStringLiteral("txt列印範圍(2)"));
    m_salesmanFilter->setMaxLength(10);
    m_salesmanFilter->setMaximumWidth(160);
    InstallSelectAllOnFocus(m_salesmanFilter);
    InstallUpperCase(m_salesmanFilter);
    auto* pickSalesman = new QPushButton(QStringLiteral("..."), choice);
    pickSalesman->setObjectName(QStringLiteral("scmd業務員_列印"));
    pickSalesman->setAutoDefault(false);
    pickSalesman->setMaximumWidth(28);
    // Inserting at count - 1 puts each widget before the layout's last item. With four items the
    // caption goes to index 3, the box to 4 and the button to 5, and the old last item ends at 6.
    cl->insertWidget(cl->count() - 1, new QLabel(QStringLiteral("業  務  員:"), choice));
    cl->insertWidget(cl->count() - 1, m_salesmanFilter);
    cl->insertWidget(cl->count() - 1, pickSalesman);
    connect(pickSalesman, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        OperationGuard guard(this);
        PickSalesman(m_salesmanFilter, true);
    });
}

QLineEdit* frm客戶管理系統::txt(const char* column) const
{
    // findChild searches the whole widget tree, so boxes on the hidden panel are found as well.
    return findChild<QLineEdit*>(QStringLiteral("txt") + QString::fromUtf8(column));
}

// ---------------------------------------------------------------------------- opening and lists

void frm客戶管理系統::OnFirstActivation() { LoadPhraseLists(); }

void frm客戶管理系統::LoadPhraseLists()
{
    // Emptied before the read, so that after a failure the lists are empty rather than left over
    // from an earlier call; the editable combos still take typed text.
    m_collections.clear();
    m_grades.clear();
    m_natures.clear();
    try {
        BusyPointer busy;
        const QList<QStringList> lists =
            PhraseTexts(db::conn(), {QStringLiteral("06-收款方式"), QStringLiteral("08-客戶等級"), QStringLiteral("14-客戶性質")});
        // The results come in the order in which the phrase groups were asked for, so the indexes
        // must follow that call.
        m_collections = lists[0];
        m_grades = lists[1];
        m_natures = lists[2];
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得片語資料錯誤"), e, this);
    }
}

void frm客戶管理系統::FillRecordLists()
{
    // Emptying the page empties the lists too; they come back from what the opening read.
    for (auto [box, items] : {std::pair{cbo收款方式, &m_collections}, std::pair{cbo等級, &m_grades},
                              std::pair{cbo客戶性質, &m_natures}}) {
        // Kept aside because clearing and refilling change the edit text; the value is put back
        // once the list stands.
        const QString text = box->currentText();
        box->clear();
        box->addItems(*items);
        // Qt selects the first item added to an empty combo; -1 undoes that, so a customer without
        // a value does not seem to have the first phrase.
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
    cbo稅率別->clear();
    for (const QString& k : kTaxKinds) cbo稅率別->addItem(k);
    // Unlike the three combos above, this one does not get its earlier value back. The caller has
    // to choose an entry afterwards, as AddDefaults does.
    cbo稅率別->setCurrentIndex(-1);
}

void frm客戶管理系統::FillQueryLists()
{
    // The typed condition survives the refill in the same way as the values in FillRecordLists.
    const QString text = queryList()->currentText();
    queryList()->clear();
    queryList()->addItems(m_natures);
    queryList()->setCurrentIndex(-1);
    queryList()->setEditText(text);
}

void frm客戶管理系統::AddDefaults()
{
    FillRecordLists();
    // Works only after FillRecordLists, which fills this combo and leaves it without a selection.
    cbo稅率別->setCurrentIndex(0);
    txt("建檔日期")->setText(TodayRocDate());
    txt("發票稅率")->setText(QStringLiteral("5"));
    txt("結帳日")->setText(QStringLiteral("31"));
    chk客戶->setChecked(false);
    chk廠商->setChecked(false);
    lbl業務員名稱->clear();
    PartyForm::AddDefaults();
}

// ---------------------------------------------------------------------------- showing

int frm客戶管理系統::ShowRecord(const QString& key)
{
    // Reset before the read, so that a customer that cannot be read does not appear with the
    // marks, roles or salesman name of the one before.
    hideMarks();
    chk客戶->setChecked(false);
    chk廠商->setChecked(false);
    lbl業務員名稱->clear();
    const int status = PartyForm::ShowRecord(key);
    // A nonzero status from the base goes to the caller unchanged, and no marks are read for such
    // a record.
    if (status != 0) return status;
    try {
        BusyPointer busy;
        const CustomerMarks marks = ReadCustomerMarks(db::conn(), key.trimmed());
        mark(QStringLiteral("lne發票資料"))->setVisible(marks.invoiceNotes);
        mark(QStringLiteral("lne銀行"))->setVisible(marks.banks);
        // The credit mark follows the same rule as the credit window's save: notes or any one of
        // the four values turn it on. A customer without notes but with 創立年份 "75" shows it. The
        // values are taken from the controls, so the base must have filled them by now.
        bool credit = marks.creditNotes;
        for (const char* c : {"員工人數", "創立年份", "資本額"})
            if (!txt(c)->text().trimmed().isEmpty()) credit = true;
        if (!cbo客戶性質->currentText().trimmed().isEmpty()) credit = true;
        mark(QStringLiteral("lne徵信"))->setVisible(credit);
    } catch (const std::exception&) {
        // A customer whose sub-records cannot be read is not shown: none of its fields stay.
        hideMarks();
        ClearFormInputs(*this);
        lbl業務員名稱->clear();
        // Nonzero like the base's own failures, so the caller does not take the record as shown.
        return 9;
    }
    return 0;
}

void frm客戶管理系統::ShowRecordFields(const Record& r)
{
    PartyForm::ShowRecordFields(r);
    // After the code: a change of the code empties the name.
    lbl業務員名稱->setText(r.text(QStringLiteral("業務員名稱")).trimmed());
    // Setting the text fires textChanged, whose handler sets the lne經驗傳承 mark; that is why
    // ShowRecord does not set this mark itself.
    txt經驗傳承->setPlainText(r.text(QStringLiteral("經驗傳承")).trimmed());
    chk客戶->setChecked(r.number(QStringLiteral("客戶")) != 0);
    chk廠商->setChecked(r.number(QStringLiteral("廠商")) != 0);
}

Record frm客戶管理系統::CollectRecord() const
{
    Record r = PartyForm::CollectRecord();
    // The name is stored beside the code; the query page searches and lists 業務員名稱 from 客戶資料
    // itself.
    r.set(QStringLiteral("業務員名稱"), lbl業務員名稱->text().trimmed());
    r.set(QStringLiteral("經驗傳承"), txt經驗傳承->toPlainText().trimmed());
    // Roles are stored as 1 or 0, which the conditions 客戶 = 1 and 廠商 = 1 in BuildQuerySql depend
    // on.
    r.set(QStringLiteral("客戶"), chk客戶->isChecked() ? 1.0 : 0.0);
    r.set(QStringLiteral("廠商"), chk廠商->isChecked() ? 1.0 : 0.0);
    return r;
}

// ---------------------------------------------------------------------------- saving

// Own save: a copy saves under another code without the question, and a probable duplicate is asked about before the write.
void frm客戶管理系統::SaveRecord() { SaveCustomer(false, {}); }

void frm客戶管理系統::SaveCopy(const QString& newCode) { SaveCustomer(true, newCode); }

// One path for adding, updating and copying. The rule check comes first, then the questions, then
// the write; a return before the write stores nothing.
void frm客戶管理系統::SaveCustomer(bool copy, const QString& newCode)
{
    // Corrected in the control itself and before CollectRecord, so the screen and the record carry
    // the same padded date.
    ZeroPadControl(txt("建檔日期"), 0);
    // A code the lookup did not confirm is no salesman.
    if (lbl業務員名稱->text().isEmpty()) txt("業務員代號")->clear();
    // Must follow the two corrections above: from here on the checks and the write work on this
    // copy, not on the controls.
    Record r = CollectRecord();
    try {
        CheckCustomer(r);
    } catch (const RuleViolation& v) {
        ReportViolation(v);
        return;
    }
    // A copy never counts as adding, whatever the mode, so it skips the duplicate question and
    // takes its own branch below.
    const bool adding = !copy && currentMode() == RecordMode::Add;
    if (!copy && !ConfirmUpdate()) return;
    if (adding) {
        bool duplicate = false;
        try {
            // The busy pointer ends with this block, before the question is put to the user. A
            // failed check ends the save, since the duplicate question could not be answered.
            BusyPointer busy;
            duplicate = HasProbableCustomerDuplicate(db::conn(), r);
        } catch (const std::exception& e) {
            ReportSaveError(e, QStringLiteral("客戶代號重複!"));
            return;
        }
        if (duplicate && !msg::ask(QStringLiteral("資料重複!! 確定新增此筆資料?"), msg::kQuestion, this)) return;
    }
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        // For an added record WriteCustomer gets an empty old key and false. For an update it gets
        // the key the record was opened under, and true only if a change of code was confirmed:
        // changing A01 to A02 passes "A01" and true, with A02 inside the record.
        if (copy) CopyCustomer(c, r, currentKey(), newCode);
        else WriteCustomer(c, r, adding ? QString() : currentKey(), !adding && codeEditConfirmed());
    } catch (const std::exception& e) {
        ReportSaveError(e, QStringLiteral("客戶代號重複!"));
        return;
    }
    // A copy is opened under the new code, because the record still carries the code of its
    // source.
    const QString saved = copy ? newCode.trimmed() : r.text(QStringLiteral("客戶代號")).trimmed();
    if (copy) {
        msg::info(QStringLiteral("資料複製完畢!"), QStringLiteral("資料更新"), this);
        OpenRecordForEdit(saved);
    } else if (adding) {
        msg::info(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        OpenRecordForEdit(saved);
    } else {
        msg::info(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
        // Only a confirmed change of code loads the record again; an ordinary update keeps the
        // page and just sets the key.
        if (codeEditConfirmed()) OpenRecordForEdit(saved);
        else setCurrentKey(saved);
    }
}

// ---------------------------------------------------------------------------- field entry

bool frm客戶管理系統::FormKeyDown(QKeyEvent* e)
{
    // Blank fields are filled before the base handles Enter at the end, so the values are already
    // there when it acts on the key.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget* focused = QApplication::focusWidget();
        const auto blank = [](QLineEdit* box) { return box->text().trimmed().isEmpty(); };
        // Each fill touches only a blank target, so typed text is never overwritten. Entering 甲乙
        // here gives the full name 甲乙股份有限公司, and Enter in that box passes it on to the invoice
        // title.
        if (focused == txt("客戶簡稱")) {
            if (blank(txt("客戶全銜"))) txt("客戶全銜")->setText(txt("客戶簡稱")->text() + QStringLiteral("股份有限公司"));
        } else if (focused == txt("客戶全銜")) {
            if (blank(txt("發票抬頭"))) txt("發票抬頭")->setText(txt("客戶全銜")->text());
        } else if (focused == txt("通訊地址")) {
            // 送貨地址2 is the box captioned as the invoice address, so one Enter fills both the
            // delivery and the invoice address.
            for (const char* to : {"送貨地址1", "送貨地址2"})
                if (blank(txt(to))) txt(to)->setText(txt("通訊地址")->text());
        } else if (focused == txt("業務員代號")) {
            SalesmanEntered();
        }
    }
    return PartyForm::FormKeyDown(e);
}

void frm客戶管理系統::SalesmanEntered()
{
    const QString typed = txt("業務員代號")->text().trimmed();
    std::optional<LookupChoice> chosen;
    try {
        BusyPointer busy;
        // A direct hit settles the code and name without opening a window.
        if (const auto found = FindSalesman(db::conn(), typed)) chosen = LookupChoice{{found->first, found->second}};
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("依人員代號取得人員資料錯誤"), e, this);
    }
    // Reached when nothing was found and also after a read error, so the user can still choose
    // from the list, which starts from the typed text.
    if (!chosen) chosen = RunLookup(QStringLiteral("frm人員輔助視窗"), typed, this);
    // Without a choice both empty.
    txt("業務員代號")->setText(chosen ? chosen->code() : QString());
    // Must come after the code: a changed code clears this label through its textChanged
    // connection. SaveCustomer drops a code whose name is empty, so a name lost here would lose
    // the salesman too.
    lbl業務員名稱->setText(chosen ? chosen->name() : QString());
}

void frm客戶管理系統::PickSalesman(QLineEdit* into, bool nameOnly)
{
    const auto chosen = RunLookup(QStringLiteral("frm人員輔助視窗"), into->text().trimmed(), this);
    // Cancelling leaves the box as it was, whereas SalesmanEntered empties both code and name.
    if (!chosen) return;
    // The print filter works with the name, so it takes no code and leaves the record page's label
    // alone.
    if (nameOnly) {
        into->setText(chosen->name());
        into->setFocus(Qt::OtherFocusReason);
        return;
    }
    into->setText(chosen->code());
    lbl業務員名稱->setText(chosen->name());
    // Goes on to the field that follows the salesman in the tab order.
    txt("行動電話")->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------- sub-record bar

void frm客戶管理系統::SubRecordClicked(const QString& key)
{
    // The copy is an action, not a window, so it has no entry in kCustomerChildren and is handled
    // before the search.
    if (key == QStringLiteral("複製")) {
        RunCopy(QStringLiteral("客戶"));
        return;
    }
    // The window gets the key the record is held under, not the text of the code box, which may
    // carry an unsaved change. A key that matches no entry does nothing.
    for (const auto& [k, window] : kCustomerChildren)
        if (key == QString::fromUtf8(k)) ShowNamedFormModal(QString::fromUtf8(window), this, {currentKey()});
}

// ---------------------------------------------------------------------------- query page

void frm客戶管理系統::ApplyQueryOption(int index)
{
    // The base goes first, because the caption it sets is replaced below for option 5.
    PartyForm::ApplyQueryOption(index);
    if (index == 5) queryCaption()->setText(QStringLiteral("結 帳 日:"));
    // Only these options have a lookup behind the button: customers for 0 and 1, staff for 7.
    scmd查詢->setVisible(index == 0 || index == 1 || index == 7);
    // Option 8 takes its condition from the list instead of the text box, and a hidden frame must
    // not draw the focus.
    if (index != 8 && queryFrame()->isVisible()) queryText()->setFocus(Qt::OtherFocusReason);
}

void frm客戶管理系統::ChooseRole(int index)
{
    // Stored before the guard test: the radio button has already changed, so even a click dropped
    // by the guard counts for the next query.
    m_role = index;
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    // As 確 定: the list follows the role at once.
    queryFrame()->hide();
    // The buttons are fetched by name; a name that finds no button is passed over.
    for (const char* name : {"scmd查詢條件", "scmd看此資料", "scmd回前畫面_查詢"})
        if (auto* b = findChild<QPushButton*>(QString::fromUtf8(name))) b->setEnabled(true);
    // Needs m_role set beforehand, since the condition on the role is built from it.
    RunQuery();
    queryGrid()->setFocus(Qt::OtherFocusReason);
}

void frm客戶管理系統::QueryLookup()
{
    const QString window = queryOption() == 7 ? QStringLiteral("frm人員輔助視窗") : QStringLiteral("frm客戶輔助視窗");
    const auto chosen = RunLookup(window, queryText()->text(), this);
    if (!chosen || chosen->name().isEmpty()) return;
    // The name goes in rather than the code; for option 7 this works because the query compares
    // the text with 業務員名稱 as well as with the code.
    queryText()->setText(chosen->name());
    queryText()->setFocus(Qt::OtherFocusReason);
}

void frm客戶管理系統::BuildQuerySql()
{
    const int option = queryOption();
    QStringList where;
    // LikeEscaped has to mark wildcards with the same "!" that the ESCAPE clause below names, so
    // that a typed percent sign is searched for as a character.
    const QString pattern = QStringLiteral("%") + LikeEscaped(queryCondition()) + QStringLiteral("%");
    // Values left from the last query would no longer match the number of placeholders.
    QueryParams.clear();
    QStringList columns;
    switch (option) {
    case 0: columns = {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱")}; break;
    case 1: columns = {QStringLiteral("客戶簡稱")}; break;
    case 2: columns = {QStringLiteral("電話1")}; break;
    case 3: columns = {QStringLiteral("統一編號")}; break;
    case 4: columns = {QStringLiteral("通訊地址")}; break;
    case 5: columns = {QStringLiteral("結帳日")}; break;
    case 6: columns = {QStringLiteral("索引簡碼")}; break;
    case 7: columns = {QStringLiteral("業務員代號"), QStringLiteral("業務員名稱")}; break;
    // Takes option 8, the list of natures, and any other number.
    default: columns = {QStringLiteral("客戶性質")}; break;
    }
    // Nothing typed adds no condition: a party without a telephone, salesman or address is listed too.
    if (queryCondition().isEmpty()) {
        where << QStringLiteral("1 = 1");
    } else {
        QStringList any;
        // Each column adds one placeholder and one parameter, so their counts stay equal. "A1"
        // under option 0 gives two LIKE terms joined by OR and the pattern %A1% twice. The
        // brackets keep the role condition that follows applying to both.
        for (const QString& col : columns) {
            any << QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(col);
            QueryParams.push_back(pattern);
        }
        where << QStringLiteral("(") + any.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    }
    // Role 2 adds nothing. Role 0 with no text typed gives WHERE 1 = 1 AND 客戶 = 1.
    if (m_role == 0) where << QStringLiteral("客戶 = 1");
    else if (m_role == 1) where << QStringLiteral("廠商 = 1");
    // Only fixed column names enter the SQL text; the typed condition travels as a parameter. The
    // code is selected a second time as H客戶代號, a column of its own at the end.
    setQuerySql(QStringLiteral("SELECT 客戶代號, 客戶簡稱, 聯絡人, 電話1 AS 聯絡電話, 傳真號碼, 行動電話, 統一編號, "
                              "業務員名稱 AS 業務員, 索引簡碼, 客戶性質, 客戶代號 AS \"H客戶代號\" FROM 客戶資料 WHERE %1 "
                              "ORDER BY 客戶代號")
                   .arg(where.join(QStringLiteral(" AND "))));
    // One width per selected column, in the same order, so a change to the SELECT list needs one
    // here. The zeros belong to 行動電話 and H客戶代號.
    QueryColumnWidths = {1000, 1300, 1200, 1500, 1500, 0, 1000, 1000, 1000, 1200, 0};
}

QString frm客戶管理系統::QuickFindKey(db::Connection& c, const QString& name, const QString& code)
{
    return QuickFindCustomer(c, name, code);
}

// ---------------------------------------------------------------------------- print page

void frm客戶管理系統::EnterPrintMode()
{
    PartyForm::EnterPrintMode();
    // The salesman box takes input on every entry, also after a lock of the whole window.
    UnlockControl(*m_salesmanFilter);
}

PrintRequest frm客戶管理系統::ReadPrintRequest()
{
    PrintRequest r = PartyForm::ReadPrintRequest();
    // Carries the salesman filter next to the range the base has read; PrintQuery hands all three
    // to CustomerRosterQuery.
    r.rptFilter1 = m_salesmanFilter->text().trimmed();
    return r;
}

RosterQuery frm客戶管理系統::PrintQuery(const PrintRequest& r) const { return CustomerRosterQuery(r.rptFrom, r.rptTo, r.rptFilter1); }

std::unique_ptr<report::Layout> frm客戶管理系統::CreateReport(const PrintRequest& request)
{
    // Choice 0 prints the short roster; every other choice gets the full one.
    if (reportChoice() == 0) return std::make_unique<rpt客戶名冊資料表_簡表>(request);
    return std::make_unique<rpt客戶名冊資料表>(request);
}
