// The grid's keys: moving on, typing into a cell, the column's key rules, keys and input-method text
// in the cell editor.
#include "common/SheetGrid.h"

#include "common/SheetModel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>
#include <utility>

void SheetGrid::moveOn(CursorAction action)
{
    const QModelIndex next = moveCursor(action, Qt::NoModifier);
    if (next.isValid()) selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
}

void SheetGrid::finishEditAndMoveOn(CursorAction action)
{
    // A window that placed the cursor itself as the entry ended keeps it where it put it.
    if (finishEdit(false) && !m_placedWhileFinishing) moveOn(action);
}

int SheetGrid::applyColumnKeyRules(int col, int code) const
{
    if (col < 1 || col > cols()) return code;
    const SheetModel::ColInfo& info = m_model->cols[size_t(col - 1)];
    if (info.upper) code = UpperKeyAscii(code);
    if (info.keyMode) code = FilterKeyAscii(code, info.keyMode);
    return code;
}

int SheetGrid::pastedCharacter(int col, int code)
{
    if (m_eventsOn) {
        emit sheetKeyPress(code);
        if (code == 0) return 0;
    }
    return applyColumnKeyRules(col, code);
}

void SheetGrid::typedCharacter(int code)
{
    if (!currentIndex().isValid()) return;
    if (refuseBelowEmptyRow()) return;
    if (m_eventsOn) {
        emit sheetKeyPress(code);
        if (code == 0) return;
    }
    code = applyColumnKeyRules(activeCol(), code);
    if (code == 0 || code == 13) return;
    if (isCellLocked(activeRow(), activeCol())) return;
    QString start;
    if (code != 8) {
        const char32_t ch = char32_t(code);
        start = QString::fromUcs4(&ch, 1);
    }
    openEditor(&start, code == 8);
}

bool SheetGrid::event(QEvent* e)
{
    // Tab and Shift+Tab move between cells and are seen by the window like every other key.
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
            keyPressEvent(ke);
            return true;
        }
    }
    const bool done = QTableView::event(e);
    if (e->type() == QEvent::FontChange) {
        m_model->presentAll = true;   // the widest values measure anew
        m_charAdvance.clear();
        fitColumns();
    }
    return done;
}

void SheetGrid::keyPressEvent(QKeyEvent* e)
{
    // Keys sent to the grid while a cell is being edited belong to the editor; one the editor
    // left passes on to the window, never back to the editor.
    const QEvent* left = std::exchange(m_keyLeftByEditor, nullptr);
    if (isEditing()) {
        if (e == left) {
            e->ignore();
            return;
        }
        QCoreApplication::sendEvent(m_editor, e);
        e->accept();   // the editor had it (and passed it on to the window when it had no use for it)
        return;
    }
    int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    std::unique_ptr<QKeyEvent> replaced;
    if (m_eventsOn) {
        int k = key;
        emit sheetKeyDown(k, mods);
        if (k == 0) {
            e->accept();
            return;
        }
        if (k != key) {
            key = k;
            replaced = std::make_unique<QKeyEvent>(QEvent::KeyPress, k, mods);
        }
    }
    QKeyEvent* ev = replaced ? replaced.get() : e;
    e->accept();

    if ((key == Qt::Key_Down && (mods & Qt::AltModifier)) || key == Qt::Key_F4) {
        const int id = dropDownFind(objectName());
        if (id && dropDownVisible(id)) dropDownOpen(id);
        return;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is typed like a character: below an empty row it is refused with the message, and
        // the window's key press sees it (13) and may refuse it.
        if (currentIndex().isValid() && refuseBelowEmptyRow()) return;
        if (m_eventsOn && currentIndex().isValid()) {
            int code = 13;
            emit sheetKeyPress(code);
            if (code == 0) return;
        }
        moveOn(QAbstractItemView::MoveNext);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (m_tabRefused && currentIndex().isValid() && refuseBelowEmptyRow()) return;
        moveOn(key == Qt::Key_Tab ? QAbstractItemView::MoveNext : QAbstractItemView::MovePrevious);
        return;
    case Qt::Key_Delete:
        if (currentIndex().isValid() && m_model->cols[size_t(activeCol() - 1)].deleteClears &&
            !isCellLocked(activeRow(), activeCol()))
            setTextRC(activeRow(), activeCol(), QString());
        return;
    case Qt::Key_F2: edit(currentIndex(), QAbstractItemView::EditKeyPressed, ev); return;
    case Qt::Key_Escape:
        if (const int id = dropDownAtActiveCell()) {
            dropDownSetRect(id, SheetRect{});
            return;
        }
        e->ignore();   // on to the window
        return;
    default: break;
    }
    const int code = KeyCodeOf(ev);
    if (code == 8 || code >= 32) {
        typedCharacter(code);
        return;
    }
    QTableView::keyPressEvent(ev);
}

void SheetGrid::inputMethodEvent(QInputMethodEvent* e)
{
    // Text from an input method (Chinese) starts an edit as typing does, then goes to the editor.
    if (!isEditing()) {
        if (e->commitString().isEmpty() && e->preeditString().isEmpty()) {
            e->accept();
            return;
        }
        if (!currentIndex().isValid() || refuseBelowEmptyRow() || isCellLocked(activeRow(), activeCol())) {
            e->accept();
            return;
        }
        // Committed text is judged as typed keys are before it opens an edit: a text none of whose
        // characters the rules take opens none (an empty edit would replace the cell).
        QString judged;
        if (e->preeditString().isEmpty()) {
            // Below an empty row the commit is one entry: a character the window refuses there
            // (with its "前一列資料尚未輸入!") refuses the rest with it, unasked.
            const bool belowEmptyRow = !FmlPrevRowHasData(*this);
            for (char32_t ch : e->commitString().toUcs4()) {
                int code = int(ch);
                if (m_eventsOn) emit sheetKeyPress(code);
                if (code == 0 && belowEmptyRow && judged.isEmpty()) break;
                if (code) code = applyColumnKeyRules(activeCol(), code);
                if (code >= 32) {
                    const char32_t c2 = char32_t(code);
                    judged += QString::fromUcs4(&c2, 1);
                }
            }
            if (judged.isEmpty()) {
                e->accept();
                return;
            }
        }
        const QString start;
        if (!openEditor(&start)) {
            e->accept();
            return;
        }
        if (e->preeditString().isEmpty()) {
            QInputMethodEvent taken;
            taken.setCommitString(judged);
            m_commitJudged = true;
            QCoreApplication::sendEvent(m_editor, &taken);
            m_commitJudged = false;
            e->accept();
            return;
        }
        m_preeditEditor = m_editor;
        m_preeditStart = m_editor->text();
    }
    QCoreApplication::sendEvent(m_editor, e);
}

bool SheetGrid::editorEvent(QLineEdit* le, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        int key = ke->key();
        const Qt::KeyboardModifiers mods = ke->modifiers();
        bool replaced = false;
        if (m_eventsOn) {
            int k = key;
            emit sheetKeyDown(k, mods);
            if (k == 0) return true;
            replaced = k != key;
            key = k;
        }
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_eventsOn) {
                int code = 13;
                emit sheetKeyPress(code);
                if (code == 0) return true;
            }
            finishEditAndMoveOn(QAbstractItemView::MoveNext);
            return true;
        case Qt::Key_Tab:
            finishEditAndMoveOn(QAbstractItemView::MoveNext);
            return true;
        case Qt::Key_Backtab:
            finishEditAndMoveOn(QAbstractItemView::MovePrevious);
            return true;
        case Qt::Key_Up:
            finishEditAndMoveOn(QAbstractItemView::MoveUp);
            return true;
        case Qt::Key_Down:
            finishEditAndMoveOn(QAbstractItemView::MoveDown);
            return true;
        case Qt::Key_Escape: cancelEdit(); return true;
        default: break;
        }
        if (replaced) return true;   // the window turned it into a key the editor has no use for
        int code = KeyCodeOf(ke);
        if (code != 8 && code < 32) return false;
        const int typed = code;
        if (m_eventsOn) {
            emit sheetKeyPress(code);
            if (code == 0) return true;
        }
        code = applyColumnKeyRules(m_editIndex.column() + 1, code);
        if (code == 0) return true;
        const char32_t ch = char32_t(code);
        if (code >= 32) NoteTypedText(le, QString::fromUcs4(&ch, 1));
        if (code == typed) return false;
        if (code == 8) le->backspace();
        else if (code == 13) {
            finishEditAndMoveOn(QAbstractItemView::MoveNext);
        } else {
            le->insert(QString::fromUcs4(&ch, 1));
        }
        return true;
    }
    case QEvent::InputMethod: {
        auto* ime = static_cast<QInputMethodEvent*>(e);
        // A composition that opened the edit and ends in nothing the column takes (given up, or
        // every character refused) leaves the cell as it was, as a refused key does.
        const bool composed = m_preeditEditor == le;
        const auto endComposition = [this, le](bool taken) {
            m_preeditEditor.clear();
            if (taken) return;
            QMetaObject::invokeMethod(this, [this, editor = QPointer<QLineEdit>(le), start = m_preeditStart] {
                if (editor && m_editor == editor && isEditing() && editor->text() == start) cancelEdit();
            }, Qt::QueuedConnection);
        };
        if (ime->commitString().isEmpty()) {
            if (composed && ime->preeditString().isEmpty()) endComposition(false);
            return false;
        }
        if (m_commitJudged) {
            NoteTypedText(le, ime->commitString());
            return false;
        }
        QString out;
        for (char32_t ch : ime->commitString().toUcs4()) {
            int code = int(ch);
            if (m_eventsOn) emit sheetKeyPress(code);
            if (code) code = applyColumnKeyRules(m_editIndex.column() + 1, code);
            if (code > 0) {
                const char32_t c2 = char32_t(code);
                out += QString::fromUcs4(&c2, 1);
            }
        }
        if (out != ime->commitString()) ime->setCommitString(out, ime->replacementStart(), ime->replacementLength());
        NoteTypedText(le, out);
        if (composed && ime->preeditString().isEmpty()) endComposition(!out.isEmpty());
        return false;
    }
    case QEvent::FocusOut: {
        auto* fe = static_cast<QFocusEvent*>(e);
        if (m_finishing || m_closing || fe->reason() == Qt::PopupFocusReason ||
            fe->reason() == Qt::ActiveWindowFocusReason)
            return false;
        QWidget* now = QApplication::focusWidget();
        if (now && (now == this || isAncestorOf(now))) return false;
        finishEdit(false);
        return false;
    }
    default: return false;
    }
}

bool SheetKeyTypesCharacter(int key, Qt::KeyboardModifiers mods)
{
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis) || key == Qt::Key_Backspace || key == Qt::Key_Return ||
           key == Qt::Key_Enter;
}
