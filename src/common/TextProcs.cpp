#include "common/TextProcs.h"

#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/globals.h"
#include "db/Database.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <iconv.h>

RecordArray ToRecordArray(const db::Rows& rows)
{
    const int fields = int(rows.columns().size());
    RecordArray out(size_t(fields), std::vector<QVariant>(size_t(rows.size())));
    for (int r = 0; r < rows.size(); ++r)
        for (int f = 0; f < fields && f < rows[r].size(); ++f) out[size_t(f)][size_t(r)] = rows[r][f];
    return out;
}

// ---- key filters -------------------------------------------------------------------------------

int FilterKeyAscii(int key, int mode)
{
    if (mode < 1 || mode > 7) return key;
    if (key == 8 || key == 13) return key;
    const bool digit = key >= '0' && key <= '9';
    switch (mode) {
    case 1: return digit || key == '-' ? key : 0;
    case 2: {
        const int up = UpperKeyAscii(key);
        return up >= 'A' && up <= 'Z' ? up : 0;
    }
    case 3:
    case 6: return digit || key == '-' || key == '.' ? key : 0;
    case 4: return digit || key == '.' || key == '*' ? key : 0;
    case 5: return digit || key == '.' || key == '+' ? key : 0;
    case 7: return key == 'Y' || key == 'N' || key == '.' || key == '*' ? key : 0;
    }
    return key;
}

int UpperKeyAscii(int key)
{
    if (key <= 0) return key;
    const char32_t up = QChar::toUpper(char32_t(key));
    return int(up);
}

namespace {

// Per-widget input behaviour: key-press handlers, select-all on focus, zero padding on focus out.
class InputHook : public QObject {
public:
    static InputHook* of(QWidget* w)
    {
        for (QObject* o : w->children())
            if (auto* h = dynamic_cast<InputHook*>(o)) return h;
        auto* h = new InputHook(w);
        w->installEventFilter(h);
        return h;
    }

    std::vector<KeyPressHandler> handlers;
    bool selectAll = false;
    int padWidth = -1;   // -1: no zero padding

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        auto* w = static_cast<QWidget*>(parent());
        if (obj != w) return false;
        switch (e->type()) {
        case QEvent::KeyPress: return keyPress(static_cast<QKeyEvent*>(e));
        case QEvent::InputMethod: inputMethod(static_cast<QInputMethodEvent*>(e)); return false;
        case QEvent::FocusIn:
            if (selectAll) {
                SelectAllText(w);
                // A mouse click places the cursor after the focus arrives; select again afterwards.
                QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] { if (p && p->hasFocus()) SelectAllText(p); });
            }
            return false;
        case QEvent::FocusOut:
            if (padWidth >= 0) ZeroPadControl(w, padWidth);
            return false;
        default: return false;
        }
    }

private:
    explicit InputHook(QWidget* w) : QObject(w) {}

    int run(int code) const
    {
        for (const auto& h : handlers) {
            code = h(code);
            if (code == 0) break;
        }
        return code;
    }

    bool keyPress(QKeyEvent* ke)
    {
        if (m_resending || handlers.empty()) return false;
        const int code = KeyCodeOf(ke);
        if (code == 0) return false;
        const int result = run(code);
        if (result == 0) return true;
        if (result == code) return false;
        auto replaced = KeyEventFor(result, ke->modifiers());
        m_resending = true;
        QCoreApplication::sendEvent(parent(), replaced.get());
        m_resending = false;
        return true;
    }

    void inputMethod(QInputMethodEvent* ime)
    {
        if (handlers.empty() || ime->commitString().isEmpty()) return;
        QString out;
        for (char32_t c : ime->commitString().toUcs4()) {
            const int r = run(int(c));
            if (r > 0) {
                const char32_t rc = char32_t(r);
                out += QString::fromUcs4(&rc, 1);
            }
        }
        if (out != ime->commitString())
            ime->setCommitString(out, ime->replacementStart(), ime->replacementLength());
    }

    bool m_resending = false;
};

} // namespace

int KeyCodeOf(const QKeyEvent* ke)
{
    const int k = ke->key();
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Delete || k == Qt::Key_Escape) return 0;
    if (k == Qt::Key_Backspace) return 8;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return 13;
    const auto mods = ke->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
        return k - Qt::Key_A + 1;
    const QString t = ke->text();
    if (t.isEmpty()) return 0;
    const char32_t c = t.toUcs4().value(0);
    if (c < 0x20 || c == 0x7f) return 0;
    return int(c);
}

std::unique_ptr<QKeyEvent> KeyEventFor(int code, Qt::KeyboardModifiers mods)
{
    if (code == 8) return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Backspace, mods, QStringLiteral("\b"));
    if (code == 13) return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Return, mods, QStringLiteral("\r"));
    if (code >= 1 && code <= 26) return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A + code - 1, mods);
    const char32_t c = char32_t(code);
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, int(QChar::toUpper(c)), mods, QString::fromUcs4(&c, 1));
}

void InstallKeyPressHandler(QWidget* w, KeyPressHandler handler)
{
    if (!w || !handler) return;
    InputHook::of(w)->handlers.push_back(std::move(handler));
}

void InstallKeyFilter(QWidget* w, int mode)
{
    InstallKeyPressHandler(w, [mode](int k) { return FilterKeyAscii(k, mode); });
}

void InstallUpperCase(QWidget* w) { InstallKeyPressHandler(w, UpperKeyAscii); }

void InstallSelectAllOnFocus(QWidget* w)
{
    if (w) InputHook::of(w)->selectAll = true;
}

void InstallDateField(QWidget* w, int width)
{
    if (!w) return;
    InstallKeyFilter(w, 1);
    InstallSelectAllOnFocus(w);
    InputHook::of(w)->padWidth = width;
}

void InstallByteLimit(QLineEdit& box, int maxBytes)
{
    if (maxBytes <= 0) return;
    box.setMaxLength(maxBytes);
    QLineEdit* le = &box;
    QObject::connect(le, &QLineEdit::textChanged, le, [le, maxBytes](const QString& text) {
        if (LenBytes(text) <= maxBytes) return;
        const int pos = le->cursorPosition();
        le->setText(LeftBytes(text, maxBytes));
        le->setCursorPosition(std::min(pos, int(le->text().size())));
    });
}

// ---- controls ----------------------------------------------------------------------------------

void SelectAllText(QWidget* control)
{
    if (auto* le = qobject_cast<QLineEdit*>(control)) le->selectAll();
    else if (auto* cb = qobject_cast<QComboBox*>(control)) {
        if (cb->lineEdit()) cb->lineEdit()->selectAll();
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(control)) pe->selectAll();
    else if (auto* te = qobject_cast<QTextEdit*>(control)) te->selectAll();
    else if (auto* sb = qobject_cast<QAbstractSpinBox*>(control)) sb->selectAll();
}

void ZeroPadString(QString& text, int width)
{
    if (width <= 0) width = 7;
    if (text.size() != width - 1) return;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return;
    const qint64 n = qint64(std::llround(v));
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(width, u'0');
    text = n < 0 ? QStringLiteral("-") + digits : digits;
}

void ZeroPadControl(QWidget* control, int width)
{
    if (!control) return;
    QString t = ControlText(control);
    const QString before = t;
    ZeroPadString(t, width);
    if (t != before) SetControlText(control, t);
}

void CenterForm(QWidget* window)
{
    if (!window) return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect geo = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(geo.x() + (geo.width() - size.width()) / 2, geo.y() + (geo.height() - size.height() - 28) / 2);
}

// ---- text and numbers --------------------------------------------------------------------------

namespace {

// Bytes of one character in CP950; characters CP950 cannot hold count 2.
int charBytes(char32_t c)
{
    if (c < 0x80) return 1;
    thread_local QHash<char32_t, int> cache;
    if (auto it = cache.constFind(c); it != cache.constEnd()) return *it;
    thread_local iconv_t cd = iconv_open("CP950", "UTF-8");
    int bytes = 2;
    if (cd != iconv_t(-1)) {
        QByteArray in = QString::fromUcs4(&c, 1).toUtf8();
        char out[8];
        char* inp = in.data();
        char* outp = out;
        size_t inLeft = size_t(in.size()), outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && inLeft == 0) {
            iconv(cd, nullptr, nullptr, &outp, &outLeft);   // flush shift state
            bytes = int(sizeof out - outLeft);
            if (bytes <= 0) bytes = 2;
        }
    }
    cache.insert(c, bytes);
    return bytes;
}

} // namespace

int LenBytes(const QString& text)
{
    int n = 0;
    for (char32_t c : text.toUcs4()) n += charBytes(c);
    return n;
}

QString LeftBytes(const QString& text, int maxBytes)
{
    if (maxBytes <= 0) return {};
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype next = i + 1;
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && next < text.size() && text[next].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[next]);
            ++next;
        }
        bytes += charBytes(c);
        if (bytes == maxBytes) return text.left(next);
        if (bytes > maxBytes) return text.left(i);
        i = next;
    }
    return text;
}

QString NumberToText(double value)
{
    if (!std::isfinite(value)) return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    const int e = int(s.indexOf(u'e'));
    if (e >= 0) {
        const int exponent = s.mid(e + 1).toInt();
        const double rounded = s.toDouble();
        if (exponent >= 0) {
            s = QString::number(rounded, 'f', 0);
        } else {
            s = QString::number(rounded, 'f', std::min(14 - exponent, 330));
            while (s.endsWith(u'0')) s.chop(1);
            if (s.endsWith(u'.')) s.chop(1);
        }
    }
    if (s == u"-0") s = QStringLiteral("0");
    return s;
}

QString VariantText(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return NumberToText(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return v.toString();
    }
}

QString FormatGrouped(double value, int decimals)
{
    QString s = QString::number(value, 'f', std::max(decimals, 0));
    bool negative = s.startsWith(u'-');
    if (negative) s.remove(0, 1);
    const qsizetype dot = s.indexOf(u'.');
    QString intPart = dot < 0 ? s : s.left(dot);
    const QString frac = dot < 0 ? QString() : s.mid(dot);
    for (qsizetype i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, u',');
    if (negative) {
        bool allZero = true;
        for (QChar c : s)
            if (c >= u'1' && c <= u'9') allZero = false;
        negative = !allZero;
    }
    return (negative ? QStringLiteral("-") : QString()) + intPart + frac;
}

QString FormatAmountAuto(const QString& text)
{
    if (text.isEmpty()) return {};
    QString t = text.trimmed();
    t.remove(u',');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return text;
    const QString shortest = QString::number(v, 'g', 15);
    int decimals = 0;
    if (const qsizetype e = shortest.indexOf(u'e'); e >= 0) {
        decimals = shortest.mid(e + 1).toInt() < 0 ? 6 : 0;
    } else if (const qsizetype dot = shortest.indexOf(u'.'); dot >= 0) {
        decimals = int(shortest.size() - dot - 1);
    }
    return FormatGrouped(v, std::min(decimals, 6));
}

void ParseSizeText(const QString& text, double& first, double& second)
{
    QString a, b;
    bool separator = false;
    for (QChar c : text) {
        if (c == u'*' || c == QChar(0x00D7) || c == QChar(0xFF0A)) {
            separator = true;
        } else if ((c >= u'0' && c <= u'9') || c == u'.') {
            (separator ? b : a) += c;
        } else if (separator) {
            break;
        } else {
            a.clear();
            b.clear();
        }
    }
    auto leading = [](const QString& s) {
        qsizetype end = 0;
        bool dot = false;
        while (end < s.size() && (s[end] != u'.' || !dot)) {
            if (s[end] == u'.') dot = true;
            ++end;
        }
        return s.left(end).toDouble();   // "" and "." give 0
    };
    first = leading(a);
    second = leading(b);
}

void FindRowToResultArray(const RecordArray& table, const QString& key)
{
    for (QString& r : gResult) r.clear();
    if (table.empty()) {
        msg::error(QStringLiteral("陣列索引超出範圍"), QStringLiteral("依條件搜尋陣列錯誤"));
        return;
    }
    if (table.size() == 1) return;
    const size_t rows = table[0].size();
    auto cell = [&](size_t c, size_t r) -> const QVariant* {
        return r < table[c].size() ? &table[c][r] : nullptr;
    };
    auto matches = [&](const QVariant* v) { return v && !v->isNull() && VariantText(*v).trimmed() == key; };
    for (size_t r = 0; r < rows; ++r) {
        if (!matches(cell(0, r)) && !matches(cell(1, r))) continue;
        for (size_t c = 0; c < table.size(); ++c) {
            if (c >= gResult.size()) {
                msg::error(QStringLiteral("陣列索引超出範圍"), QStringLiteral("依條件搜尋陣列錯誤"));
                return;
            }
            const QVariant* v = cell(c, r);
            gResult[c] = v ? VariantText(*v).trimmed() : QString();
        }
        return;
    }
}

QString EncodeOptionChar(int option)
{
    if (option == -1) return QStringLiteral("-");
    if (option <= 9) return QString::number(option);
    return QString(QChar(char16_t(option + 55)));
}

int DecodeOptionChar(const QString& text)
{
    if (text.isEmpty() || text == u"-") return -1;
    const QChar c = text[0];
    if (c >= u'A' && c <= u'Z') return c.unicode() - 55;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : -1;
}

void RaiseJetMaxLocks() {}
