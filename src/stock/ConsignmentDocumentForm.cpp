/*
 * Drives the entry window for consigned stock, booked in or out according to m_direction, which
 * the constructor fixes and many later steps test. Typed codes, lookup choices and a handed-over
 * sales line all end in the same boxes, which the base form exchanges with its model through the
 * fields registered in the constructor. Customer name, unit and locks lie outside that exchange
 * and are set again whenever a document is shown or started. For printing, the page's choices
 * become a PrintRequest, whose options pick both the rows and the report. Outbound-only boxes are
 * not created for an intake window.
 */
#include "stock/ConsignmentDocumentForm.h"
#include "common/PageFields.h"
#include "common/FormInput.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "master/Customers.h"
#include "stock/ConsignmentDocuments.h"
#include "stock/ConsignmentItems.h"
#include "stock/rpt寄庫入庫明細表.h"
#include "stock/rpt寄庫出庫明細表.h"
#include "stock/rpt送貨單_寄庫出庫_xp.h"
#include <QAction>
#include <QButtonGroup>
#include <QToolBar>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The length limit also cuts text set by code, since QLineEdit shortens whatever exceeds it. The
// limit therefore has to cover the longest stored value the box is to show, or saving would write
// back the shortened text.
QLineEdit* box(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(Utf8(name));
    e->setMaxLength(maxLength);
    return e;
}

// Tells whether the 令 box takes part in the quantity. The comparison is exact, so callers trim the
// unit first; an empty unit gives false and leaves the 張 box as the one place for the amount.
bool countsReams(const QString& unit) { return unit == Utf8("令") || unit == Utf8("磅"); }

} // namespace

// Creates the boxes of the record page, then registers them with the base form under the column
// names they stand for. The hidden unit box and the customer name label are not registered, so the
// methods that show, read and reset a document have to look after them separately.
ConsignmentDocumentForm::ConsignmentDocumentForm(ConsignmentDirection direction, QWidget* parent)
    : DocumentForm(ConsignmentDocument(direction), parent), m_direction(direction)
{
    const bool in = direction == ConsignmentDirection::Intake;
    setObjectName(in ? Utf8("frm寄庫入庫作業") : Utf8("frm寄庫出庫作業"));
    setWindowTitle(in ? Utf8("寄庫入庫作業") : Utf8("寄庫出庫作業"));
    setQueryFrameName(Utf8("span查詢條件"));
    // Intake: the back buttons follow the toolbar alone; outbound: F2 and F4 note the mode as well.
    if (in) setKeysRememberPrevious(false);
    else setKeysRememberPrevious({Qt::Key_F2, Qt::Key_F4});
    setFailedStepSaysEnd(in);
    setViewTakesBlankKey(true);
    // The outbound documents are moved through with the toolbar alone.
    if (!in) setKeysBrowse(false);
    QWidget* page = recordPage();
    // Item and quantities are header fields of the document, one item to each, so there are no
    // lines to enter.
    lineGrid()->hide();
    QFormLayout* form = addFieldForm(720);
    txt單號 = box(page, "txt單號", 15);
    txt日期 = box(page, "txt日期", 7);
    setShownDocumentFocus(txt日期);   // the line grid stays hidden
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(txt單號);
    numberRow->addWidget(new QLabel(in ? Utf8("入庫日期:") : Utf8("出庫日期:"), page));
    numberRow->addWidget(txt日期);
    form->addRow(in ? Utf8("入庫單號:") : Utf8("出庫單號:"), numberRow);
    txt客戶代號 = box(page, "txt客戶代號", 10);
    InstallUpperCase(txt客戶代號);
    scmd客戶代號 = MakeLookupButton(page, Utf8("scmd客戶代號"));
    lbl客戶簡稱 = new QLabel(page);
    lbl客戶簡稱->setObjectName(Utf8("lbl客戶簡稱"));
    auto* customerRow = new QHBoxLayout;
    customerRow->addWidget(txt客戶代號);
    customerRow->addWidget(scmd客戶代號);
    customerRow->addWidget(lbl客戶簡稱, 1);
    form->addRow(Utf8("客戶名稱:"), customerRow);
    txt紙品代號 = box(page, "txt紙品代號", 19);
    InstallUpperCase(txt紙品代號);
    scmd紙品 = MakeLookupButton(page, Utf8("scmd紙品"));
    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(txt紙品代號);
    itemRow->addWidget(scmd紙品);
    itemRow->addStretch(1);
    form->addRow(Utf8("紙品代號:"), itemRow);
    txt紙品名稱 = box(page, "txt紙品名稱", 16);
    form->addRow(Utf8("紙品名稱:"), txt紙品名稱);
    txt令 = box(page, "txt令", 8);
    txt張 = box(page, "txt張", 8);
    InstallKeyFilter(txt令, 1);   // whole reams; sheets may take a decimal point
    InstallKeyFilter(txt張, 3);
    txt令->setAlignment(Qt::AlignRight);
    txt張->setAlignment(Qt::AlignRight);
    lbl單位 = new QLabel(Utf8("張"), page);
    lbl單位->setObjectName(Utf8("lbl單位"));
    // Keeps the item's own unit, while lbl單位 names what the 張 box counts. The two differ for ream
    // goods: with the unit 令 this box holds 令 and the label reads 張. NeighbourKey needs the kept
    // value to restore the quantity boxes.
    txt單位 = box(page, "txt單位", 10);
    txt單位->hide();
    auto* quantityRow = new QHBoxLayout;
    quantityRow->addWidget(txt令);
    quantityRow->addWidget(new QLabel(Utf8("令"), page));
    quantityRow->addWidget(txt張);
    quantityRow->addWidget(lbl單位);
    quantityRow->addStretch(1);
    form->addRow(in ? Utf8("入庫數量:") : Utf8("出庫數量:"), quantityRow);
    if (!in) {
        // Hidden, yet saved with the header. It is filled together with the name and address, by a
        // found party, a stored document or a sales line.
        txt廠商代號 = box(page, "txt廠商代號", 10);
        txt廠商代號->hide();
        txt廠商簡稱 = box(page, "txt廠商簡稱", 20);
        InstallUpperCase(txt廠商簡稱);
        auto* shipButton = MakeLookupButton(page, Utf8("scmd廠商代號"));
        txt送貨地址 = box(page, "txt送貨地址", 80);
        auto* shipRow = new QHBoxLayout;
        shipRow->addWidget(txt廠商簡稱);
        shipRow->addWidget(shipButton);
        shipRow->addWidget(txt送貨地址, 1);
        form->addRow(Utf8("送貨地址:"), shipRow);
        txt送貨電話 = box(page, "txt送貨電話", 20);
        form->addRow(Utf8("送貨電話:"), txt送貨電話);
        connect(shipButton, &QPushButton::clicked, this, [this] { resolveShipTo(false); });
        // textEdited reports typing and not setText, so filling the name from code leaves the
        // other boxes alone. A clerk's change to the name drops the code and address, because they
        // belonged to the party found before; the telephone number stays.
        connect(txt廠商簡稱, &QLineEdit::textEdited, this, [this] {
            txt廠商代號->clear();
            txt送貨地址->clear();
        });
        // Return in an empty box starts no search, so a document without a delivery party can be
        // passed through by keyboard. The customer box differs: Return there opens the lookup when
        // nothing is found.
        connect(txt廠商簡稱, &QLineEdit::returnPressed, this, [this] {
            if (!txt廠商簡稱->text().trimmed().isEmpty()) resolveShipTo(true);
        });
    }
    txt備註 = box(page, "txt備註", 30);
    form->addRow(Utf8("備        註:"), txt備註);
    txt銷貨單號 = box(page, "txt銷貨單號", 10);
    txt銷貨序 = box(page, "txt銷貨序", 10);
    txt銷貨序->setAlignment(Qt::AlignCenter);
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(txt銷貨單號);
    linkRow->addWidget(txt銷貨序);
    linkRow->addStretch(1);
    form->addRow(Utf8("銷貨單號:"), linkRow);

    setNumberBox(txt單號);
    setDateBox(txt日期);
    addHeaderField(Utf8("日期"), txt日期);
    addHeaderField(Utf8("客戶代號"), txt客戶代號);
    addHeaderField(Utf8("紙品代號"), txt紙品代號);
    addHeaderField(Utf8("紙品名稱"), txt紙品名稱);
    addHeaderField(Utf8("令"), txt令);
    addHeaderField(Utf8("張"), txt張);
    if (!in) {
        addHeaderField(Utf8("廠商代號"), txt廠商代號);
        addHeaderField(Utf8("廠商簡稱"), txt廠商簡稱);
        addHeaderField(Utf8("送貨地址"), txt送貨地址);
        addHeaderField(Utf8("送貨電話"), txt送貨電話);
    }
    addHeaderField(Utf8("備註"), txt備註);
    addHeaderField(Utf8("銷貨單號"), txt銷貨單號);
    addHeaderField(Utf8("銷貨序"), txt銷貨序);
    // Once a document exists these boxes are fixed, which is why resolveCustomer and resolveItem
    // accept a different code in add mode alone.
    setFixedFields({txt客戶代號, txt紙品代號, txt紙品名稱});
    // A click into the delivery address puts the cursor there, so that a correction adds to it.
    if (!in) setCaretKeepingFields({txt送貨地址, txt銷貨序});
    setFocusField(txt日期);
    setDuplicateKeyText(in ? Utf8("入庫單號重複!") : Utf8("出庫單號重複!"));

    // Every change of the code, typed or set by code, empties the name. A filled name thus means
    // that the code in the box has been resolved, and ReadDocument and CheckInput rely on that.
    // Code that fills both has to set the customer code first and the name after it, or the name
    // is lost.
    connect(txt客戶代號, &QLineEdit::textChanged, this, [this] { lbl客戶簡稱->clear(); });
    connect(txt客戶代號, &QLineEdit::returnPressed, this, [this] { resolveCustomer(true); });
    connect(scmd客戶代號, &QPushButton::clicked, this, [this] { resolveCustomer(false); });
    connect(txt紙品代號, &QLineEdit::returnPressed, this, [this] { resolveItem(true); });
    connect(scmd紙品, &QPushButton::clicked, this, [this] { resolveItem(false); });

    // The six options below are numbered in the order they are added, and BuildQuerySql turns that
    // number into a column by its position in kColumns. Both lists have to change together.
    const QString number = in ? Utf8("入庫單號") : Utf8("出庫單號");
    addQueryOption(number, "", 9, number + Utf8(":"));
    addQueryOption(Utf8("客       戶"), "", 20, Utf8("客        戶:"));
    addQueryOption(Utf8("紙品代號"), "", 19);
    addQueryOption(Utf8("紙品名稱"), "", 16);
    addQueryOption(Utf8("備       註"), "", 30, Utf8("備        註:"));
    addQueryOption(Utf8("銷貨單號"), "", 10);
    if (!in) {
        AddFormPrintKeys(&m_printKind, Utf8("frm送貨單_邊界設定"));
        // The outbound window's keys carry no blanks around their captions.
        setToolKeyText(Utf8("add"), Utf8("新增"), Utf8("新增(F1)"));
        setToolKeyText(Utf8("edit"), Utf8("修改"), Utf8("修改"));
        setToolKeyText(Utf8("first"), Utf8("第一筆"), Utf8("第一筆(Ctrl-Home)"));
    }
    resize(in ? 760 : 900, 520);
}

// Two toolbar keys lead into the one print mode, so the mode alone cannot tell which is to look
// pressed; m_printKind decides. With 列印 chosen, print is checked and print1 is not; in other modes
// both are released. The base runs first, so the marks set here are the ones that remain.
void ConsignmentDocumentForm::AfterModeChange(RecordMode mode)
{
    DocumentForm::AfterModeChange(mode);
    if (m_direction == ConsignmentDirection::Intake) return;
    const bool printing = mode == RecordMode::Print, plain = m_printKind == Utf8("列印");
    if (QAction* a = toolbar()->findChild<QAction*>(Utf8("print"))) a->setChecked(printing && plain);
    if (QAction* a = toolbar()->findChild<QAction*>(Utf8("print1"))) a->setChecked(printing && !plain);
}

// Sorts the four reports by the print key used: 列印 offers reports 1 and 2 and starts on 1, the
// other kind offers 0 and 3 and starts on 0. It indexes m_reports directly and so may run for the
// outbound window alone, after the print page has been built.
void ConsignmentDocumentForm::showPrintKind()
{
    const bool plain = m_printKind == Utf8("列印");
    // Visible when both sides agree: for 列印, indexes 1 and 2 give true == true; for the other
    // kind, 0 and 3 give false == false.
    for (int i = 0; i < m_reports.size(); ++i) m_reports[i]->setVisible((i == 1 || i == 2) == plain);
    m_reports[plain ? 1 : 0]->setChecked(true);
    // Called outright because setChecked emits toggled only when the state changes; choosing the
    // report that was already checked would otherwise leave the page as it was.
    showReportChoice();
    // Print mode may already be on when the kind changes, so the pressed look of the two keys is
    // refreshed here.
    AfterModeChange(RecordMode::Print);
}

// Fits the page to the checked report: the number range serves the notes, the filters serve the
// listing, and the paper choice serves report 1. The cursor is placed last, after the boxes it may
// go to have been made visible.
void ConsignmentDocumentForm::showReportChoice()
{
    int chosen = 0;
    for (int i = 0; i < m_reports.size(); ++i) {
        if (m_reports[i]->isChecked()) chosen = i;
        SetForeColor(m_reports[i], m_reports[i]->isChecked() ? QColor(Qt::blue) : QColor(0x80, 0x80, 0x80));
    }
    const bool listing = chosen == 2;
    // The listing prints what its filters select: no number range.
    for (const char* range : {"frame條件設定", "Label21"})
        if (auto* w = reportDialog()->findChild<QWidget*>(Utf8(range))) w->setVisible(!listing);
    // CreateReport looks at the paper size for report 1 and for neither of the two form reports,
    // so the choice is offered there alone.
    m_paper->setVisible(chosen == 1);
    m_filters->setVisible(listing);
    if (listing) txt日期_起->setFocus(Qt::OtherFocusReason);
    else reportDialog()->rangeBox(0)->setFocus(Qt::OtherFocusReason);
}

// Adds the listing's filters to the print page and, for the outbound window, the choice of report
// and paper above them. The filter boxes exist in both directions, which lets EnterPrintMode and
// ReadPrintRequest use them without a test; the radio buttons do not.
void ConsignmentDocumentForm::BuildPrintPageControls()
{
    const bool in = m_direction == ConsignmentDirection::Intake;
    // The range options lock no box: every box stays as the page opened it.
    reportDialog()->setOptionsLockRange(false);
    // The listing's six boxes are txt列印範圍(0) to (5); the outbound notes' number range follows them
    // as (6) and (7). The intake page's listing reads no number range: its pair keeps other names.
    for (int i = 0; i < 2; ++i)
        reportDialog()->rangeBox(i)->setObjectName(in ? Utf8("txt單號範圍(%1)").arg(i) : Utf8("txt列印範圍(%1)").arg(6 + i));
    // The intake listing prints what its boxes select: the page offers no number range to type.
    if (in)
        for (QWidget* w : {static_cast<QWidget*>(reportDialog()->rangeBox(0)), static_cast<QWidget*>(reportDialog()->rangeBox(1)),
                           reportDialog()->findChild<QWidget*>(Utf8("Label2"))})
            if (w) {
                // A hidden widget normally gives up its place in a Qt layout. Retaining its size
                // keeps the remaining controls of the dialog from moving together.
                QSizePolicy keepPlace = w->sizePolicy();
                keepPlace.setRetainSizeWhenHidden(true);
                w->setSizePolicy(keepPlace);
                w->hide();
            }
    // The outbound notes' numbers are typed up to 10 characters; the presets (the document shown,
    // "z" up to the number box's length) stay whole.
    if (!in)
        for (int i = 0; i < 2; ++i) InstallCharacterLimit(*reportDialog()->rangeBox(i), 10);
    {
        // The listing's filters.
        auto* filters = new QWidget(printPage());
        filters->setObjectName(Utf8("frame列印條件"));
        auto* grid = new QGridLayout(filters);
        auto filterBox = [filters](const char* name, int length) {
            auto* e = new QLineEdit(filters);
            e->setObjectName(Utf8(name));
            e->setMaxLength(length);
            InstallSelectAllOnFocus(e);
            return e;
        };
        txt日期_起 = filterBox("txt列印範圍(0)", 7);
        txt日期_末 = filterBox("txt列印範圍(1)", 7);
        for (QLineEdit* d : {txt日期_起, txt日期_末}) InstallDateField(d, 7);
        // The length also sets the open end of the code range, since EnterPrintMode fills the
        // upper box with as many z as it can hold: 19 for intake, 17 for outbound.
        const int codeLength = in ? 19 : 17;
        txt紙品代號_起 = filterBox("txt列印範圍(2)", codeLength);
        txt紙品代號_末 = filterBox("txt列印範圍(3)", codeLength);
        for (QLineEdit* p : {txt紙品代號_起, txt紙品代號_末}) InstallUpperCase(p);
        txt紙品名稱條件 = filterBox("txt列印範圍(4)", 50);
        txt客戶條件 = filterBox("txt列印範圍(5)", 10);
        HoldTypingOnly(*txt客戶條件, 10);   // a short name the lookup picks stays whole
        // A null second box marks a condition with a single value; the loop then leaves columns 2
        // and 3 of that row free.
        const std::tuple<const char*, QLineEdit*, QLineEdit*> rows[] = {{"日       期:", txt日期_起, txt日期_末},
                                                                        {"紙品代號:", txt紙品代號_起, txt紙品代號_末},
                                                                        {"紙品名稱:", txt紙品名稱條件, nullptr},
                                                                        {"客       戶:", txt客戶條件, nullptr}};
        int r = 0;
        for (const auto& [caption, from, to] : rows) {
            grid->addWidget(new QLabel(Utf8(caption), filters), r, 0);
            grid->addWidget(from, r, 1);
            if (to) {
                grid->addWidget(new QLabel(Utf8("～"), filters), r, 2, Qt::AlignCenter);
                grid->addWidget(to, r, 3);
            }
            ++r;
        }
        // The customer lookup puts the chosen customer's short name into the customer filter.
        auto* customerButton = new QPushButton(Utf8("…"), filters);
        customerButton->setObjectName(Utf8("scmd客戶"));
        customerButton->setFocusPolicy(Qt::NoFocus);
        // After four rows r is 4, so r - 1 is row 3, the customer row. Its column 2 is free
        // because that row has no range sign.
        grid->addWidget(customerButton, r - 1, 2);
        connect(customerButton, &QPushButton::clicked, this, [this] {
            const auto found = RunLookup(Utf8("frm客戶輔助視窗"), QString(), this);
            // A closed lookup without a choice leaves the filter as it was.
            if (!found) return;
            txt客戶條件->setText(found->name());
            txt客戶條件->setFocus(Qt::OtherFocusReason);
        });
        // The intake listing prints what its filters select, whatever the range option; 列印範圍
        // takes the cursor to its first filter.
        if (in)
            connect(reportDialog()->optionButton(ReportDialog::Range), &QRadioButton::clicked, this,
                    [this] { txt日期_起->setFocus(Qt::OtherFocusReason); });
        filters->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        if (auto* layout = qobject_cast<QBoxLayout*>(printPage()->layout())) {
            // The choice of reports is inserted at position 0 as well, but later, so it ends up
            // above these filters.
            layout->insertWidget(0, filters);
            layout->addStretch(1);
        }
        m_filters = filters;
    }
    if (!in) {
        // The print page chooses between the delivery note (on which paper) and the listing.
        auto* choice = new QWidget(printPage());
        choice->setObjectName(QStringLiteral("frame選擇報表"));
        choice->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        auto* row = new QHBoxLayout(choice);
        auto* kinds = new QButtonGroup(choice);
        // The position in this array is the report number that travels in rptOption1.
        // showPrintKind, showReportChoice, PrintSelection and CreateReport all test these numbers,
        // so a new order here means changing each of them.
        const char* const captions[] = {"套表1", "送貨單", "寄庫出庫明細表", "套表2"};
        for (int i = 0; i < 4; ++i) {
            auto* option = new QRadioButton(Utf8(captions[i]), choice);
            option->setObjectName(Utf8("sopt選擇報表(%1)").arg(i));
            kinds->addButton(option);
            m_reports << option;
        }
        // Checked before the signals are connected: showReportChoice uses m_paper, which is
        // created further down, and must not run until then.
        m_reports[1]->setChecked(true);
        auto* middle = new QRadioButton(Utf8("中一刀"), choice);
        middle->setObjectName(Utf8("opt紙張大小(0)"));
        m_thirdLetter = new QRadioButton(Utf8("1/3 Letter"), choice);
        m_thirdLetter->setObjectName(Utf8("opt紙張大小(1)"));
        // Radio buttons under one parent exclude each other by default. With a group for each
        // question, picking a paper does not undo the chosen report.
        auto* papers = new QButtonGroup(choice);
        papers->addButton(middle);
        papers->addButton(m_thirdLetter);
        middle->setChecked(true);
        row->addWidget(new QLabel(Utf8("選擇報表"), choice));
        for (QRadioButton* option : m_reports) {
            row->addWidget(option);
            connect(option, &QRadioButton::toggled, this, [this](bool on) {
                if (on) showReportChoice();
            });
            // A click on the report already chosen chooses it again: the cursor goes to its boxes.
            connect(option, &QRadioButton::clicked, this, [this, option] {
                if (option->isChecked()) showReportChoice();
            });
        }
        m_paper = new QWidget(choice);
        m_paper->setObjectName(Utf8("frame紙張大小"));
        auto* paperRow = new QHBoxLayout(m_paper);
        paperRow->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : std::initializer_list<QWidget*>{new QLabel(Utf8("紙張大小："), m_paper), middle, m_thirdLetter}) paperRow->addWidget(w);
        row->addWidget(m_paper);
        row->addStretch(1);
        if (auto* layout = qobject_cast<QBoxLayout*>(printPage()->layout())) layout->insertWidget(0, choice);
        else choice->move(0, 0);
        // The notes start on the document shown; the choice then stays as the clerk leaves it.
        reportDialog()->chooseOption(ReportDialog::Single);
        // The number range takes what is typed.
        reportDialog()->setRangeUpperCase(false);
    }
}

// Presets the listing's dates and item range each time print mode is entered. The base goes first,
// so that the unlocking and the values set here hold afterwards.
void ConsignmentDocumentForm::EnterPrintMode()
{
    DocumentForm::EnterPrintMode();
    // The listing's boxes take input on every entry, also after a lock of the whole window.
    for (QLineEdit* b : {txt日期_起, txt日期_末, txt紙品代號_起, txt紙品代號_末, txt紙品名稱條件, txt客戶條件}) UnlockControl(*b);
    // The first five digits are year and month, so 1130517 gives 11305 and, with 01 added, the
    // first of the month, 1130501.
    txt日期_起->setText(TodayRocDate().left(5) + Utf8("01"));
    txt日期_末->setText(MonthEndRocDate());
    txt紙品代號_起->clear();
    txt紙品代號_末->setText(QString(txt紙品代號_末->maxLength(), QLatin1Char('z')));
    txt紙品名稱條件->clear();
    // For the outbound window the cursor is placed by showReportChoice, which showPrintKind calls;
    // the intake has no report choice and sets it here.
    if (m_direction == ConsignmentDirection::Withdrawal) showPrintKind();
    else txt日期_起->setFocus(Qt::OtherFocusReason);
}

PrintRequest ConsignmentDocumentForm::ReadPrintRequest()
{
    // The filter boxes read below exist only once the print page has been built, so this has to
    // come first.
    buildPages();
    PrintRequest r = DocumentForm::ReadPrintRequest();
    // A number range left open at its end runs to the last document.
    if (m_direction == ConsignmentDirection::Withdrawal && reportDialog()->option() == ReportDialog::Range && r.rptTo.isEmpty())
        r.rptTo = QString(9, QLatin1Char('z'));
    // Padding comes before the dates are read, so the request carries the padded text and not what
    // was typed.
    for (QLineEdit* d : {txt日期_起, txt日期_末}) ZeroPadControl(d, 7);
    r.rptDateFrom = txt日期_起->text().trimmed();
    r.rptDateTo = txt日期_末->text().trimmed();
    r.rptFilter2 = txt紙品代號_起->text().trimmed();
    r.rptFilter3 = txt紙品代號_末->text();
    r.rptFilter4 = txt紙品名稱條件->text().trimmed();
    r.rptFilter5 = txt客戶條件->text().trimmed();
    // An intake window has no report buttons, so the loop does nothing and rptOption1 keeps the
    // value the base gave it. The test of m_thirdLetter covers the same case.
    for (int i = 0; i < m_reports.size(); ++i)
        if (m_reports[i]->isChecked()) r.rptOption1 = i;
    if (m_thirdLetter) r.rptFilter1 = m_thirdLetter->isChecked() ? Utf8("1/3") : QString();
    return r;
}

// Chooses the rows to match the report that CreateReport will build. The intake, and outbound
// report 2, print a listing selected by the filters; the outbound notes leave the selection to the
// base. A change to the report numbers has to be made in both methods.
PrintStatement ConsignmentDocumentForm::PrintSelection(const PrintRequest& request)
{
    if (m_direction == ConsignmentDirection::Withdrawal && request.rptOption1 != 2) return DocumentForm::PrintSelection(request);
    const db::Command listing = ConsignmentDocumentListingSelection(m_direction, request);
    return {listing.sql, listing.params};
}

// Sets up the quantity boxes for a unit. For 令 or 磅 the 令 box is open and the other counts 張; for
// a unit such as 公斤 the 令 box is locked and the label beside the 張 box reads 公斤. Figures are left
// alone, so a stored document can be shown through here unchanged.
void ConsignmentDocumentForm::ApplyUnit(const QString& unit)
{
    txt單位->setText(unit.trimmed());
    if (countsReams(unit.trimmed())) {
        lbl單位->setText(Utf8("張"));
        SetEditableLook(*txt令);
    } else {
        lbl單位->setText(unit.trimmed());
        SetReadOnlyLook(*txt令);
    }
}

void ConsignmentDocumentForm::setItem(const QString& code, const QString& name, const QString& unit)
{
    txt紙品代號->setText(code);
    txt紙品名稱->setText(name);
    // Reams entered for the previous item would otherwise stay in a box that ApplyUnit is about to
    // lock. An empty unit counts as such a case too, so clearing the item also clears the reams.
    if (!countsReams(unit.trimmed())) txt令->clear();
    ApplyUnit(unit);
}

// Fills in the customer. Return (typed) first searches for the text and opens the lookup with that
// text if nothing is found; the button opens the lookup with an empty text. Closing the lookup
// without a choice leaves the boxes alone after the button, but empties them after typing in add
// mode.
void ConsignmentDocumentForm::resolveCustomer(bool typed)
{
    const QString text = txt客戶代號->text().trimmed();
    std::optional<std::pair<QString, QString>> found;
    if (typed) {
        try {
            BusyPointer busy;
            found = FindCustomerByEntry(db::conn(), text);
        } catch (const std::exception& e) {
            // After a failed search the error is reported and found stays empty, so the clerk
            // still gets the lookup.
            msg::reportError(Utf8("依客戶代號取得客戶資料錯誤"), e, this);
        }
    }
    if (!found) {
        if (const auto r = RunLookup(Utf8("frm客戶輔助視窗"), typed ? text : QString(), this)) found = std::pair{r->code(), r->name()};
        else if (!typed) return;
    }
    // A shown document keeps its customer: its read-only box takes that customer again, nothing else.
    if (currentMode() != RecordMode::Add && (!found || found->first.trimmed() != text)) return;
    // In add mode a typed code that led to no customer is emptied together with its name, so that
    // it does not look accepted.
    txt客戶代號->setText(found ? found->first : QString());
    lbl客戶簡稱->setText(found ? found->second : QString());
    if (!typed) txt客戶代號->setFocus(Qt::OtherFocusReason);
}

// Fills in the item with its name and unit. Unlike resolveCustomer, the button also passes the
// text in the box to the lookup. A typed code that is found is taken without opening a window;
// after a failed query or no match the lookup follows.
void ConsignmentDocumentForm::resolveItem(bool typed)
{
    const QString text = txt紙品代號->text().trimmed();
    if (typed) {
        try {
            // Typed, the code finds only an item kept for the customer entered (with none entered,
            // an item whose customer is an empty text, not a missing one); the lookup lists all.
            const db::Rows rows = db::conn().query(
                Utf8("SELECT 紙品代號, 紙品名稱, 計價單位 FROM 寄庫庫存資料 WHERE 紙品代號 = ? AND 客戶代號 = ?"),
                {text, txt客戶代號->text().trimmed()});
            if (!rows.empty()) {
                setItem(rows.front().text(0).trimmed(), rows.front().text(1).trimmed(), rows.front().text(2));
                return;
            }
        } catch (const std::exception& e) {
            msg::reportError(Utf8("依紙品代號取得紙品資料錯誤"), e, this);
        }
    }
    const auto r = RunLookup(Utf8("frm紙品輔助視窗_寄庫"), text, this);
    // A shown document keeps its item, as it keeps its customer.
    if (currentMode() != RecordMode::Add && (!r || r->code().trimmed() != text)) return;
    // Column 7 of the lookup's row is used as the unit, which decides whether the 令 box opens.
    // Without a choice the next branch empties the item, though only after typing.
    if (r) setItem(r->code(), r->name(), r->text(7));
    else if (typed) setItem(QString(), QString(), QString());
    if (!typed && r) txt紙品代號->setFocus(Qt::OtherFocusReason);
}

// Fills in name, code, address and telephone of the delivery party. There is no test of the mode
// as for customer and item, so a stored document can be given another destination. The boxes
// belong to the outbound window, and so does this method.
void ConsignmentDocumentForm::resolveShipTo(bool typed)
{
    const QString text = txt廠商簡稱->text().trimmed();
    std::optional<PartyShipTo> found;
    if (typed) {
        try {
            BusyPointer busy;
            found = FindShipToByEntry(db::conn(), text);
        } catch (const std::exception& e) {
            msg::reportError(Utf8("依廠商代號取得廠商資料錯誤!"), e, this);
        }
    }
    if (!found) {
        // The address comes from column 2 of the lookup's row and the telephone from column 8; a
        // change of that window's columns has to be followed here.
        if (const auto r = RunLookup(Utf8("frm客戶輔助視窗1"), typed ? text : QString(), this))
            found = PartyShipTo{r->code(), r->name(), r->text(2), r->text(8)};
        else if (!typed) return;
    }
    // The name first: typing it empties the code and the address.
    txt廠商簡稱->setText(found ? found->name : QString());
    txt廠商代號->setText(found ? found->code : QString());
    txt送貨地址->setText(found ? found->address : QString());
    txt送貨電話->setText(found ? found->phone : QString());
    // A party picked with the button completes the delivery details, so the cursor goes on to the
    // remark. The customer and item buttons lead back to their own box instead.
    if (!typed) txt備註->setFocus(Qt::OtherFocusReason);
}

void ConsignmentDocumentForm::ReadDocument()
{
    // A customer code typed for a new document that found no customer is not kept; a stored
    // document keeps its customer.
    if (currentMode() == RecordMode::Add && lbl客戶簡稱->text().trimmed().isEmpty()) txt客戶代號->clear();
    // The base collects the registered boxes, so an unresolved customer code has to be emptied
    // before this call.
    DocumentForm::ReadDocument();
    // The name is shown in a label and not in a registered box, so it has to be put into the
    // header here.
    model().header[Utf8("客戶簡稱")] = lbl客戶簡稱->text().trimmed();
}

// Checks the boxes in turn and stops at the first refusal: number, item code, item name, date. A
// customer code that was not resolved is emptied, as in ReadDocument, and does not cause a
// refusal.
bool ConsignmentDocumentForm::CheckInput()
{
    if (currentMode() == RecordMode::Add && lbl客戶簡稱->text().trimmed().isEmpty()) txt客戶代號->clear();
    ZeroPadControl(txt日期, 7);
    // Shows the message and returns false in every case, so a check can return its result
    // directly. A null field leaves the cursor where it is; otherwise the text is selected and
    // typing replaces it.
    auto refuse = [this](const QString& text, QLineEdit* field, bool warning) {
        msg::show(text, msg::kError, warning ? msg::Icon::Warning : msg::Icon::Critical, msg::Buttons::Ok, msg::Answer::Ok, this);
        if (!field) return false;
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return false;
    };
    const bool in = m_direction == ConsignmentDirection::Intake;
    // A blank number is refused for a stored document alone; in add mode it passes this check.
    if (currentMode() == RecordMode::Edit && txt單號->text().trimmed().isEmpty())
        return refuse(in ? Utf8("「入庫單號」欄位不可為空白!") : Utf8("「出庫單號」欄位不可為空白!"), txt單號, false);
    // The intake leaves the cursor where it was for a missing item; the outbound takes it there.
    if (txt紙品代號->text().trimmed().isEmpty()) return refuse(Utf8("「紙品代號」欄位不可為空白!"), in ? nullptr : txt紙品代號, false);
    if (txt紙品名稱->text().trimmed().isEmpty()) return refuse(Utf8("「紙品名稱」欄位不可為空白!"), in ? nullptr : txt紙品名稱, false);
    // For example, 11305 names a month but has five characters, so the length test refuses it
    // whatever CheckRocDate answers.
    const QString date = txt日期->text().trimmed();
    // A year and month alone pass the date check but name no day.
    if (date.size() != 7 || CheckRocDate(date) == 9)
        return refuse(in ? Utf8("「入庫日期」日期輸入錯誤!") : Utf8("「出庫日期」日期輸入錯誤!"), txt日期, true);
    return true;
}

// Adds to the base's display what the registered boxes do not cover. The unit is not taken from
// the document: it is read from the item each time, and decides the look of the quantity boxes.
void ConsignmentDocumentForm::ShowDocument()
{
    DocumentForm::ShowDocument();
    // Has to follow the base call: filling the customer code changes its box, and that change
    // empties this label.
    lbl客戶簡稱->setText(model().text(Utf8("客戶簡稱")));
    // A line number has no meaning without its sales number, so a stored 0 is not left standing
    // beside an empty box.
    if (txt銷貨單號->text().trimmed().isEmpty()) txt銷貨序->clear();
    lockSalesLink();
    // The two lookups could only offer what a shown document may not take. AddDefaults enables
    // them again.
    scmd客戶代號->setEnabled(false);
    scmd紙品->setEnabled(false);
    // An item that cannot be read fails the display, which its caller reports.
    ApplyUnit(ConsignmentItemUnit(db::conn(), model().text(Utf8("紙品代號")), false));
}

// The link to a sales line is set by openSalesLine or read from the document, not typed. It is
// locked again after each base step that may have opened the boxes; setText still works on a
// locked box.
void ConsignmentDocumentForm::lockSalesLink()
{
    SetReadOnlyLook(*txt銷貨單號);
    SetReadOnlyLook(*txt銷貨序);
}

// When a move finds a document, ShowDocument sets the locks for it. When there is no further
// document, or the query fails, the old one stays on screen without being shown anew, so its locks
// and unit look are restored here. The exception is passed on for the caller to handle.
std::optional<QString> ConsignmentDocumentForm::NeighbourKey(db::Connection& c, db::KeyStep step)
{
    if (m_direction != ConsignmentDirection::Withdrawal) return DocumentForm::NeighbourKey(c, step);
    auto relock = [this] {
        lockSalesLink();
        ApplyUnit(txt單位->text());
    };
    try {
        std::optional<QString> key = DocumentForm::NeighbourKey(c, step);
        if (!key) relock();
        return key;
    } catch (...) {
        relock();
        throw;
    }
}

// Starts an empty document after the base has done its part. What ShowDocument locked or disabled
// for a stored document is opened again, except the sales link.
void ConsignmentDocumentForm::AddDefaults()
{
    DocumentForm::AddDefaults();
    lbl客戶簡稱->clear();
    // Called for its effect on the boxes: with no item chosen yet, both quantities may be typed.
    // It also writes 令 into the hidden unit box, so the clearing has to come after it.
    ApplyUnit(Utf8("令"));
    txt單位->clear();
    lockSalesLink();
    scmd客戶代號->setEnabled(true);
    scmd紙品->setEnabled(true);
    txt日期->setFocus(Qt::OtherFocusReason);
    // With the date selected, typing replaces it at once, while leaving the box keeps it.
    txt日期->selectAll();
}

// Decides what the window opens on, in this order: a sales line named in the request by key and
// arg, a sales line left in the global variables, or the base's choice. A key without an arg is a
// document number and goes to the base.
void ConsignmentDocumentForm::EnterOpeningMode()
{
    const OpenRequest& r = openRequest();
    if (!r.key.trimmed().isEmpty() && !r.arg.trimmed().isEmpty()) {
        // A line waiting from an earlier handover is dropped, so that it does not turn up in a
        // later opening.
        gConsignSalesNo.clear();
        openSalesLine(r.key.trimmed(), r.arg.trimmed().toInt(), r.values);
    } else if (r.key.trimmed().isEmpty() && !gConsignSalesNo.trimmed().isEmpty()) {
        // A sales line handed over while a consignment window was open waits for the next one to open.
        const QString salesNumber = gConsignSalesNo.trimmed();
        // The number is copied and cleared before the line is opened, so a handover is used once
        // even if opening it fails.
        gConsignSalesNo.clear();
        openSalesLine(salesNumber, gConsignSalesLine, QStringList(gConsignLineValues.begin(), gConsignLineValues.end()));
    } else {
        // Opened from the menu: the document with the highest number; or the document asked for.
        RecordForm::EnterOpeningMode();
    }
}

// Opens the document already made for this sales line or, if there is none, starts a new one
// filled from the line. That keeps a second opening of the same line from starting a second
// document. The database is read before the mode changes, so a failed read does not leave a
// half-filled new document.
void ConsignmentDocumentForm::openSalesLine(const QString& salesNumber, int line, const QStringList& shown)
{
    QString number, unit;
    db::Rows stored;
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        number = ConsignmentDocumentOfSalesLine(c, m_direction, salesNumber, line);
        // In the stored line, 紙品代號1 and 紙品名稱1 take precedence over the plain columns unless they
        // are null or empty. The customer is joined from the left, so a line whose customer has no
        // master row is still found.
        if (number.isEmpty()) {
            // A new document starts from the line as the sales window shows it, else as it is stored.
            if (shown.isEmpty())
                stored = c.query(Utf8("SELECT COALESCE(NULLIF(d.紙品代號1, ''), d.紙品代號), COALESCE(NULLIF(d.紙品名稱1, ''), d.紙品名稱), "
                                    "d.令, d.張, h.客戶代號, k.客戶簡稱, h.廠商代號, h.廠商簡稱, h.送貨地址, h.電話 FROM 銷貨明細 d "
                                    "JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號 LEFT JOIN 客戶資料 k ON k.客戶代號 = h.客戶代號 WHERE d.銷貨單號 = ? AND d.序 = ?"),
                                 {salesNumber, line});
            // The unit of the consigned item alone: a product with no consignment row shows none.
            const QString item = !shown.isEmpty() ? shown.value(2).trimmed() : stored.empty() ? QString() : stored.front().text(0).trimmed();
            if (!item.isEmpty())
                unit = c.scalar(Utf8("SELECT 計價單位 FROM 寄庫庫存資料 WHERE 紙品代號 = ?"), {item}).toString().trimmed();
        }
    } catch (const std::exception& e) {
        msg::reportError(Utf8("依銷貨單號取得資料錯誤"), e, this);
        // After a failed read the window still needs a mode, and editing is entered without a new
        // document.
        EnterEditMode();
        return;
    }
    if (!number.isEmpty()) {
        OpenRecordForEdit(number);
        return;
    }
    // Has to come before the boxes are filled, because AddDefaults clears the customer name, unit
    // and other starting values.
    EnterAddMode();
    // customer, its name, item, its name, 令, 張, ship-to code, its name, address, phone
    QStringList v = shown;
    // Brings the query's columns into the order of the handed-over list: 4 and 5, the customer,
    // become 0 and 1, while 0 and 1, the item, become 2 and 3. A null quantity becomes an empty
    // text, not 0.
    if (v.isEmpty() && !stored.empty()) {
        const db::Row& s = stored.front();
        v = QStringList{s.text(4), s.text(5), s.text(0), s.text(1), s.isNull(2) ? QString() : NumberToText(s.number(2)),
                        s.isNull(3) ? QString() : NumberToText(s.number(3)), s.text(6), s.text(7), s.text(8), s.text(9)};
    }
    if (!v.isEmpty()) {
        // value() gives an empty text for an index past the end, so a shorter list leaves the
        // later boxes blank.
        const auto at = [&v](int i) { return v.value(i).trimmed(); };
        txt客戶代號->setText(at(0));
        lbl客戶簡稱->setText(at(1));
        setItem(at(2), at(3), unit);
        // The quantities follow setItem, which empties the 令 box for units not counted in reams
        // and would wipe a value set earlier.
        txt令->setText(at(4));
        txt張->setText(at(5));
        // An intake window has no delivery boxes, so the last four values are passed over there.
        if (txt廠商簡稱) {
            txt廠商簡稱->setText(at(7));
            txt廠商代號->setText(at(6));
            txt送貨地址->setText(at(8));
            txt送貨電話->setText(at(9));
        }
    }
    // Set even when the line supplied no values, since this pair ties the document to its sales
    // line for the next search.
    txt銷貨單號->setText(salesNumber);
    txt銷貨序->setText(QString::number(line));
}

// Adds the date range to the query page. Boxes 1 and 2 stay hidden until ApplyQueryOption gives
// them their captions and values.
void ConsignmentDocumentForm::BuildQueryPageControls()
{
    queryFrame()->findChild<QPushButton*>(Utf8("scmd確定"))->setText(Utf8("確 定"));
    queryFrame()->findChild<QPushButton*>(Utf8("scmd取消"))->setText(Utf8("取 消"));
    InstallUpperCase(queryText());
    m_queryDates = addQueryBoxes(1, 2, {.maxLength = 7, .dateBoxes = {1, 2}});
    for (int i : {1, 2}) {
        InstallDateField(m_queryDates->box(i), 7);
        m_queryDates->hide(i);
    }
}

// Choosing an option also resets the date range. On 1130517 the date 60 days earlier is 1130318,
// so the range starts on 1130301, the first of that month.
void ConsignmentDocumentForm::ApplyQueryOption(int index)
{
    DocumentForm::ApplyQueryOption(index);
    m_queryDates->show(1, Utf8("起始日期:"), RocDateDaysAgo60().left(5) + Utf8("01"));
    m_queryDates->show(2, Utf8("結束日期:"), MonthEndRocDate());
    queryText()->setFocus(Qt::OtherFocusReason);
}

// Builds the search over one column and the date range. The parameters have to stand in the order
// of the question marks: first the text, once or twice, then the two dates. A customer search has
// four parameters, other searches three, and one without text only the dates.
void ConsignmentDocumentForm::BuildQuerySql()
{
    static const char* const kColumns[] = {"單號", "客戶代號", "紙品代號", "紙品名稱", "備註", "銷貨單號"};
    const bool in = m_direction == ConsignmentDirection::Intake;
    const QString select = Utf8("SELECT 單號 AS %1單號, 日期 AS %1日期, 客戶簡稱 AS 客戶, 紙品代號, 紙品名稱, 令, 張, 銷貨單號, 備註, "
                              "單號 AS \"H單號\" FROM %2")
                               .arg(in ? Utf8("入庫") : Utf8("出庫"), ConsignmentDocumentTable(m_direction));
    // Keeps the index inside kColumns: with no option chosen, a value of -1 becomes 0 and searches
    // by document number.
    const int option = std::clamp(queryOption(), 0, 5);
    const QString text = queryCondition().trimmed();
    // Escaping makes typed wildcards literal under the ESCAPE '!' clause: 50% is searched as
    // %50!%% and finds texts containing 50%.
    const QString contains = Utf8("%") + LikeEscaped(text) + Utf8("%");
    const QString column = Utf8(kColumns[option]);
    QString where = Utf8("%1 LIKE ? ESCAPE '!'").arg(column);
    db::Params params{contains};
    if (text.isEmpty()) {
        // Nothing typed adds no condition: a document without a remark or sale is listed too.
        where = Utf8("1 = 1");
        params.clear();
    } else if (option == 1) {
        where = Utf8("(客戶代號 LIKE ? ESCAPE '!' OR 客戶簡稱 LIKE ? ESCAPE '!')");
        params.push_back(contains);
    }
    params.push_back(m_queryDates->text(1));
    params.push_back(m_queryDates->text(2));
    setQuerySql(select + Utf8(" WHERE ") + where + Utf8(" AND 日期 BETWEEN ? AND ? ORDER BY 單號 DESC"));
    QueryParams = params;
    // Counted from 0, these are 令 and 張.
    QueryRightAligned = {5, 6};
    // One width for each of the ten selected columns. The last, H單號, repeats the document number
    // and has width 0, so it is carried in the row without being seen.
    QueryColumnWidths = {1000, 900, 1000, 1800, 1900, 700, 700, 1100, 2500, 0};
}

// Turns the report number into a layout. Outbound report 1 also depends on the paper, where
// rptFilter1 has to equal the 1/3 written by ReadPrintRequest; the two form reports, 0 and 3, and
// the listing, 2, disregard it. A number outside these cases is printed as report 1.
std::unique_ptr<report::Layout> ConsignmentDocumentForm::CreateReport(const PrintRequest& request)
{
    if (m_direction == ConsignmentDirection::Intake) return std::make_unique<rpt寄庫入庫明細表>(request);
    switch (request.rptOption1) {
    case 0: return std::make_unique<rpt送貨單_寄庫出庫_套表_xp>(request);
    case 2: return std::make_unique<rpt寄庫出庫明細表>(request);
    case 3: return std::make_unique<rpt送貨單_寄庫出庫_套表1_xp>(request);
    default: break;
    }
    if (request.rptFilter1 == Utf8("1/3")) return std::make_unique<rpt送貨單_寄庫出庫1_xp>(request);
    return std::make_unique<rpt送貨單_寄庫出庫_xp>(request);
}
