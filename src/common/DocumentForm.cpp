/*
 * Edits a document made of header fields and grid lines, with m_model between the page and the
 * database. ShowRecord loads the model and ShowDocument puts it on the page; SaveRecord checks the
 * page, ReadDocument copies it back into the model, and SaveDocument stores it. A hidden last grid
 * column holds each row's line number, which ties the row to its model line wherever the row
 * stands. While m_numbering is set, assignLineNumbers does nothing, so code that fills or empties
 * the grid itself sets it first.
 */
#include "common/DocumentForm.h"
#include "common/LoadPointer.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Table.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <algorithm>

namespace {

// Heading of the hidden last grid column that holds each row's line number.
const QString kLineNumberHeading = QStringLiteral("行號");

// Marks an item a display added to a list for a stored value the list lacks.
constexpr int kStoredOnlyRole = Qt::UserRole + 0x5d0;

// A stored value a list without typing lacks is shown as stored, as an item of its own, so that a
// save keeps it (or its check refuses it) rather than a blanked box storing nothing.
void ShowInList(QComboBox* box, const QString& text)
{
    // With items A and B and a stored C, C is appended at index 2, marked and selected. An empty
    // text the list lacks gives index -1, which leaves nothing selected.
    int index = box->findText(text);
    if (index < 0 && !text.isEmpty()) {
        box->addItem(text);
        index = box->count() - 1;
        box->setItemData(index, true, kStoredOnlyRole);
    }
    box->setCurrentIndex(index);
}

// The items added for the document shown before go with it.
void DropStoredOnlyItems(const QList<QPair<QString, QWidget*>>& fields)
{
    // Only lists without typing get such items. They are removed from the end backwards, so a
    // removal does not shift the indexes still to be visited.
    for (const auto& f : fields)
        if (auto* box = qobject_cast<QComboBox*>(f.second); box && !box->isEditable())
            for (int i = box->count() - 1; i >= 0; --i)
                if (box->itemData(i, kStoredOnlyRole).toBool()) box->removeItem(i);
}

} // namespace

DocumentForm::DocumentForm(const DocumentType& type, QWidget* parent) : RecordForm(parent), m_type(type)
{
    // Until setLineColumns is called, the line number is the only column, which is why column 1 is
    // hidden here and shown again there.
    m_grid = new SheetGrid(QStringList{kLineNumberHeading}, SheetGrid::kDefaultRows, recordPage());
    m_grid->setObjectName(QStringLiteral("fml明細"));
    FmlSetupSheetRows(SheetGrid::kDefaultRowTwips, *m_grid);
    FmlClearSheet(*m_grid);
    m_grid->setLineProtocol(true);
    m_grid->setColHidden(1, true);
    WidenToShowAllColumns(*this, *m_grid);
    QObject::connect(m_grid, &SheetGrid::lineCountChanged, this, [this](int) { assignLineNumbers(); });
}

DocumentForm::~DocumentForm() = default;

// ---- set-up ---------------------------------------------------------------------------------------

void DocumentForm::setNumberBox(QLineEdit* box)
{
    m_numberBox = box;
    setKeyBox(box, m_type.headerTable.qname(), m_type.numberColumn);
    setKeyName(m_type.numberColumn);
    setKeyChangeQuestion(QStringLiteral("確定修改%1?").arg(m_type.numberColumn));
    setKeyFieldLookInAddMode(true);
    // The number is a header field as well, so ReadDocument collects it with the others.
    // ShowDocument treats it apart and sets it through SetKeyText.
    addHeaderField(m_type.numberColumn, box);
}

void DocumentForm::setDateBox(QLineEdit* box, int maxLength)
{
    m_dateBox = box;
    box->setMaxLength(maxLength);
    InstallDateField(box, 7);
}

void DocumentForm::addHeaderField(const QString& column, QWidget* field)
{
    // A misspelt column is a programming error and throws at set-up rather than at the first save.
    // A column added twice keeps its first field.
    if (!m_type.headerTable.column(column)) throw std::logic_error("no header column " + column.toStdString());
    for (const auto& f : std::as_const(m_fields))
        if (f.first == column) return;
    m_fields.append({column, field});
}

void DocumentForm::holdHeaderTypingOnly()
{
    // Runs once, at the first show or the first document, whichever comes first, so header fields
    // and their maximum lengths must be set before then. QLineEdit cuts a text set by the program
    // at its maximum length as well, which would shorten a longer stored value on display and then
    // on saving.
    if (m_headerTypingHeld) return;
    m_headerTypingHeld = true;
    for (const auto& [column, field] : std::as_const(m_fields)) {
        auto* box = qobject_cast<QLineEdit*>(field);
        // 32767 is QLineEdit's default and means no limit was set.
        if (!box || box == m_numberBox || box->maxLength() >= 32767) continue;
        const int set = box->maxLength();
        const int bytes = box->property("maxBytes").toInt(), characters = box->property("maxCharacters").toInt();
        if (bytes > 0 || characters > 0) {
            // Typing is held already; a maximum length of its own besides is left to the box.
            if (set >= std::max(bytes, characters)) box->setMaxLength(32767);
            continue;
        }
        HoldTypingOnly(*box, set);
    }
}

bool DocumentForm::dropLinesOfOtherParty(QString& linesParty, const QString& code)
{
    // An empty code changes nothing, so a code box emptied for a moment does not cost the lines.
    // In Add mode with linesParty "A01" and three lines, code "B02" clears them, stores "B02" and
    // returns true. In Edit mode the lines stay, but linesParty still takes the new code.
    if (code.isEmpty()) return false;
    const bool drop = currentMode() == RecordMode::Add && !linesParty.isEmpty() && code != linesParty && m_grid->lineCount() > 0;
    if (drop) m_grid->clearLines();
    linesParty = code;
    return drop;
}

void DocumentForm::showEvent(QShowEvent* e)
{
    holdHeaderTypingOnly();
    RecordForm::showEvent(e);
}

void DocumentForm::setLineColumns(const QList<QPair<QString, QString>>& columns)
{
    // An empty column name marks a grid column that is only displayed. The names are checked
    // before anything is changed, so a throw leaves the former columns in place.
    for (const auto& c : columns)
        if (!c.second.isEmpty() && !m_type.lineTable.column(c.second))
            throw std::logic_error("no line column " + c.second.toStdString());
    m_columns = columns;
    QStringList headings;
    for (const auto& c : columns) headings << c.first;
    headings << kLineNumberHeading;
    m_grid->setHeadings(headings);
    // Three columns give four headings: 1 to 3 are shown and 4, the line number, is hidden.
    for (int col = 1; col < headings.size(); ++col) m_grid->setColHidden(col, false);
    m_grid->setColHidden(int(headings.size()), true);
}

void DocumentForm::setDeleteLineButton(QAbstractButton* button) { m_grid->setDeleteButton(button); }

// ---- grid rows and model lines ----------------------------------------------------------------------

int DocumentForm::numberColumnOfGrid() const { return int(m_columns.size()) + 1; }

void DocumentForm::assignLineNumbers()
{
    // Writing numbers into the grid must not start another numbering, hence this flag and the
    // muted grid events.
    if (m_numbering) return;
    m_numbering = true;
    const bool events = m_grid->eventsEnabled();
    m_grid->setEventsEnabled(false);
    const int col = numberColumnOfGrid();
    QSet<int> seen;
    for (int row = 1; row <= m_grid->lineCount(); ++row) {
        int n = m_grid->textRC(row, col).trimmed().toInt();
        // A row keeps its number only if it is positive, not used by a row above and known to the
        // model. With rows 1, 2, blank and 2, and both numbers in the model, the third and fourth
        // rows get new model lines.
        if (n <= 0 || seen.contains(n) || !m_model.line(n)) {
            n = m_model.addLine().number;
            m_grid->setTextRC(row, col, QString::number(n));
        }
        seen.insert(n);
    }
    m_grid->setEventsEnabled(events);
    m_numbering = false;
}

int DocumentForm::lineNumberAt(int row)
{
    // Returns 0 for a row outside the lines. Otherwise missing numbers are assigned first, so a
    // row just typed already has a model line.
    if (row < 1 || row > m_grid->lineCount()) return 0;
    assignLineNumbers();
    return m_grid->textRC(row, numberColumnOfGrid()).toInt();
}

int DocumentForm::rowOfLine(int number) const
{
    const int col = numberColumnOfGrid();
    for (int row = 1; row <= m_grid->lineCount(); ++row)
        if (m_grid->textRC(row, col).trimmed().toInt() == number) return row;
    return 0;
}

void DocumentForm::ReadDocument()
{
    // Text still in the cell editor must reach the grid before the cells are read.
    m_grid->endEdit();
    assignLineNumbers();
    for (const auto& [column, field] : std::as_const(m_fields)) m_model.header[column] = ControlText(field).trimmed();
    // The date box holds the date that numbers the document, also when it is no header field.
    const bool dateIsField = std::any_of(m_fields.cbegin(), m_fields.cend(),
                                         [this](const auto& f) { return f.first == m_type.dateColumn; });
    if (m_dateBox && !m_type.dateColumn.isEmpty() && !dateIsField) m_model.header[m_type.dateColumn] = m_dateBox->text().trimmed();
    std::vector<int> order;
    const int numberCol = numberColumnOfGrid();
    for (int row = 1; row <= m_grid->lineCount(); ++row) {
        const int n = m_grid->textRC(row, numberCol).toInt();
        // The numbering above gave each row a line in the model, so the pointer can be used
        // without a test.
        DocumentLine* line = m_model.line(n);
        for (int i = 0; i < m_columns.size(); ++i)
            if (!m_columns[i].second.isEmpty()) line->values[m_columns[i].second] = m_grid->textRC(row, i + 1).trimmed();
        order.push_back(n);
    }
    // The numbers go over in row order. A row deleted from the grid is missing from the list,
    // while its line has stayed in the model until now.
    m_model.keepLines(order);
    // A new document's lines go in as its rows: 1..n, whatever was typed and removed before the save.
    // The grid takes the numbers too, so that a refusal of a line still finds its row.
    if (m_model.isNew() && m_model.loadedLines().empty()) {
        // Rows holding 1, 3 and 4 after a deletion become 1, 2 and 3, in the model and in the loop
        // below alike.
        m_model.numberNewLinesInOrder();
        m_numbering = true;
        const bool events = m_grid->eventsEnabled();
        m_grid->setEventsEnabled(false);
        for (int row = 1; row <= m_grid->lineCount(); ++row) m_grid->setTextRC(row, numberCol, QString::number(row));
        m_grid->setEventsEnabled(events);
        m_numbering = false;
    }
}

void DocumentForm::ShowDocument()
{
    holdHeaderTypingOnly();
    DropStoredOnlyItems(m_fields);
    for (const auto& [column, field] : std::as_const(m_fields)) {
        const QString text = VariantText(m_model.header.value(column)).trimmed();
        if (field == m_numberBox) SetKeyText(text);
        else if (auto* box = qobject_cast<QComboBox*>(field); box && !box->isEditable()) ShowInList(box, text);
        else SetControlText(field, text);
    }
    const std::vector<DocumentLine>& lines = m_model.lines();
    // Ordered by column first, then line: three columns and two lines make four arrays of two, the
    // last for the line numbers. Columns that are only displayed stay null here.
    RecordArray records(size_t(m_columns.size()) + 1, std::vector<QVariant>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        for (int j = 0; j < m_columns.size(); ++j)
            if (!m_columns[j].second.isEmpty()) records[size_t(j)][i] = VariantText(lines[i].values.value(m_columns[j].second));
        records.back()[i] = QString::number(lines[i].number);
    }
    m_numbering = true;   // the numbers come with the lines
    if (lines.empty()) m_grid->clearLines();
    else m_grid->loadLines(records);
    m_numbering = false;
}

// ---- modes --------------------------------------------------------------------------------------------

void DocumentForm::EnterAddMode()
{
    DropStoredOnlyItems(m_fields);
    // The model is emptied before the grid, and numbering is off meanwhile, so that clearing the
    // rows cannot add lines to the fresh model.
    m_model.reset();
    m_numbering = true;
    m_grid->clearLines();
    m_numbering = false;
    RecordForm::EnterAddMode();
}

void DocumentForm::EnterEditMode()
{
    // The same clearing as for adding. DeleteRecord relies on it to take the removed document off
    // the page.
    DropStoredOnlyItems(m_fields);
    m_model.reset();
    m_numbering = true;
    m_grid->clearLines();
    m_numbering = false;
    RecordForm::EnterEditMode();
}

void DocumentForm::AddDefaults()
{
    if (m_dateBox) m_dateBox->setText(TodayRocDate());
    // Must come before the search below: fields inside a disabled form report themselves as
    // disabled, and none would get the focus.
    setEnabled(true);
    for (const auto& [column, field] : std::as_const(m_fields))
        if (field != m_numberBox && field->isEnabled()) {
            field->setFocus(Qt::OtherFocusReason);
            break;
        }
}

bool DocumentForm::FormKeyDown(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_lastHeaderField) {
        QWidget* focused = FocusedControl();
        // An editable combo box has its focus in an inner line edit, so a child of the last field
        // counts as the field.
        if (focused && (focused == m_lastHeaderField || m_lastHeaderField->isAncestorOf(focused))) {
            m_grid->setFocus(Qt::TabFocusReason);
            m_grid->setActiveCell(1, 1);
            return true;
        }
    }
    return RecordForm::FormKeyDown(e);
}

// ---- reading, saving, deleting --------------------------------------------------------------------------

int DocumentForm::ShowRecord(const QString& key)
{
    // Returns 0 when the document is shown and 9 when it is not found or reading or showing it
    // throws. Both failures leave an empty page, and no message is given here.
    try {
        LoadPointer busy(*this);
        BeginShowRecord();
        m_model.reset();
        m_numbering = true;
        m_grid->clearLines();
        m_numbering = false;
        forgetReadsWithDocument();
        const QString number = key.trimmed();
        std::vector<db::Rows> reads;
        std::optional<DocumentModel> doc = LoadDocument(db::conn(), m_type, number, ReadsWithDocument(number), &reads);
        if (!doc) {
            leaveDisplayEmpty();
            return 9;
        }
        m_model = std::move(*doc);
        // Kept before ShowDocument, so code running during the display can already get these
        // results through readsWithDocument.
        m_readNumber = number;
        m_reads = std::move(reads);
        ShowDocument();
    } catch (const std::exception&) {
        // The exception may have come while the flag was set; left on, it would stop line
        // numbering for good.
        m_numbering = false;
        forgetReadsWithDocument();
        leaveDisplayEmpty();
        return 9;
    }
    EndShowRecord(m_shownFocus ? m_shownFocus.data() : static_cast<QWidget*>(m_grid));
    return 0;
}

// A document that cannot be shown leaves the page as cleared: neither what its display had filled
// before it failed nor the totals that emptying the grid reckoned (a page without its document
// shows no 0 in a total).
void DocumentForm::leaveDisplayEmpty()
{
    m_model.reset();
    m_numbering = true;
    m_grid->clearLines();
    m_numbering = false;
    ClearFormInputs(*this);
}

std::vector<db::Command> DocumentForm::ReadsWithDocument(const QString&) const { return {}; }

const std::vector<db::Rows>* DocumentForm::readsWithDocument(const QString& number) const
{
    // Null for any number but the one last loaded. The result points into this form and its
    // contents change with the next ShowRecord, so callers must not hold on to it.
    return !m_readNumber.isEmpty() && number.trimmed() == m_readNumber ? &m_reads : nullptr;
}

void DocumentForm::forgetReadsWithDocument()
{
    m_readNumber.clear();
    m_reads.clear();
}

int DocumentForm::TakeHighestKey()
{
    // Returns 0 with the current key set, 1 when there is no document to open, and 9 after a
    // reported error.
    try {
        LoadPointer busy(*this);
        const std::optional<QString> key = OpeningNumber(db::conn());
        if (!key) return 1;
        setCurrentKey(*key);
        return 0;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有%1錯誤").arg(m_type.numberColumn), e, this);
        return 9;
    }
}

std::optional<QString> DocumentForm::OpeningNumber(db::Connection& c)
{
    bool found = false;
    // The separate flag tells "no document" from a key, so the returned text need not be
    // interpreted.
    const QString key = HighestDocumentNumber(c, m_type, &found);
    if (!found) return std::nullopt;
    return key;
}

db::KeyRange DocumentForm::NavigationRange() const
{
    db::KeyRange range;
    // The call returns the condition and fills the parameters that belong to it; the two must stay
    // together.
    range.condition = DocumentKindCondition(m_type, range.params);
    return range;
}

// The date is checked only once the number has passed, so the user gets one message at a time.
bool DocumentForm::CheckInput() { return CheckNumberInput() && CheckDateInput(); }

bool DocumentForm::CheckNumberInput(const QString& title, msg::Icon icon)
{
    // Only Edit mode demands a number. In Add mode it may be blank here, and SaveRecord goes on
    // with the number SaveDocument returns.
    if (currentMode() != RecordMode::Edit || !m_numberBox || !m_numberBox->text().trimmed().isEmpty()) return true;
    msg::show(QStringLiteral("「%1」欄位不可為空白!").arg(m_type.numberColumn), title, icon, msg::Buttons::Ok, msg::Answer::Ok, this);
    m_numberBox->setFocus(Qt::OtherFocusReason);
    return false;
}

bool DocumentForm::CheckDateInput()
{
    if (!m_dateBox) return true;
    ZeroPadControl(m_dateBox, 7);
    // A year and month alone pass the date check but name no day: stored, they would sort and bound
    // apart from every other date.
    const QString date = m_dateBox->text().trimmed();
    // A result of 9 is a refusal. Otherwise the date must be empty or exactly seven characters
    // long.
    if (CheckRocDate(date) != 9 && (date.isEmpty() || date.size() == 7)) return true;
    const QString text = m_type.dateMessage.isEmpty() ? QStringLiteral("「日期」日期輸入錯誤!") : m_type.dateMessage;
    msg::warning(text, m_type.dateTitle.isEmpty() ? msg::kError : m_type.dateTitle, this);
    m_dateBox->setFocus(Qt::OtherFocusReason);
    m_dateBox->selectAll();
    return false;
}

void DocumentForm::reportRefusal(const std::exception& e, const QString& operationTitle, const QString& duplicateText)
{
    // Rule violations come first because they carry their own text and may name a field to focus;
    // one without a title takes the operation's. A unique violation gets the caller's text if
    // there is one, and anything else is reported as the exception itself.
    if (const auto* rule = dynamic_cast<const RuleViolation*>(&e)) {
        if (rule->title().isEmpty()) msg::reportError(operationTitle, rule->text(), this);
        else msg::show(*rule, this);
        FocusRefusedField(*rule);
        return;
    }
    const auto* dbe = dynamic_cast<const db::Error*>(&e);
    if (dbe && dbe->isUniqueViolation() && !duplicateText.isEmpty()) msg::reportError(operationTitle, duplicateText, this);
    else msg::reportError(operationTitle, e, this);
}

void DocumentForm::FocusRefusedField(const RuleViolation& rule)
{
    if (const auto* line = dynamic_cast<const LineRuleViolation*>(&rule)) {
        const int numberCol = numberColumnOfGrid();
        int col = 0;
        for (int i = 0; i < m_columns.size() && !col; ++i)
            if (m_columns[i].second == line->column()) col = i + 1;
        for (int row = 1; row <= m_grid->lineCount(); ++row)
            if (m_grid->textRC(row, numberCol).toInt() == line->line()) {
                m_grid->setActiveCell(row, col ? col : std::max(1, m_grid->activeCol()));
                m_grid->setFocus(Qt::OtherFocusReason);
                return;
            }
        return;
    }
    const auto* refused = dynamic_cast<const FieldRuleViolation*>(&rule);
    if (!refused) return;
    for (const auto& [column, field] : std::as_const(m_fields))
        if (column == refused->column()) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void DocumentForm::SaveRecord()
{
    // The order matters: the open cell is finished first, then the input is checked, the user is
    // asked and the confirmed input is checked. The model is filled only after that, so a stop at
    // any of these steps leaves it unread.
    if (!m_grid->endEdit()) return;
    if (!CheckInput()) return;
    if (!ConfirmUpdate()) return;
    if (!CheckConfirmedInput()) return;
    ReadDocument();
    const bool adding = currentMode() == RecordMode::Add;
    QString number;
    try {
        BusyPointer busy;
        number = SaveDocument(db::conn(), m_type, m_model);
    } catch (const std::exception& e) {
        reportRefusal(e, adding ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤"), duplicateKeyText());
        // The page keeps what was typed, so the user can correct it and save again.
        return;
    }
    if (adding) msg::info(QStringLiteral("資料儲存完畢!"), m_addedTitle, this);
    else msg::info(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
    // The document is loaded again after adding, when the form asks for it, after a confirmed code
    // edit or when the number changed. Otherwise the page already shows what was stored, and only
    // the model is marked so.
    if (adding || m_showSavedAgain || codeEditConfirmed() || number != currentKey()) {
        OpenRecordForEdit(number);
    } else {
        m_model.markStored(number);
    }
}

void DocumentForm::DeleteRecord(const QString& key)
{
    if (!ConfirmDelete()) return;
    try {
        BusyPointer busy;
        RemoveDocument(db::conn(), m_type, key.trimmed());
    } catch (const std::exception& e) {
        // No text for duplicates is passed, since a deletion has no duplicate key to explain. The
        // document stays on the page after a refusal.
        reportRefusal(e, QStringLiteral("刪除錯誤"), {});
        return;
    }
    ReportDeleted();
    EnterEditMode();
}
