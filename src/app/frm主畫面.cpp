/*
 * Builds the main window from the tables of groups, tiles and menus, and opens the feature windows
 * from it. A group button copies the group's captions into m_currentTiles and RefreshTiles draws
 * them; a click on a tile or menu item goes through the rights check to OpenFeature, which gets
 * the shared instance from SharedForm and hands it to ShowForm. An empty m_currentGroup stands for
 * the start view, and m_highlightedTile is the tile drawn highlighted, or -1. The exit command, a
 * system shutdown and the close box all end in closeEvent, which unregisters the session once and
 * ends the program.
 */
#include "app/frm主畫面.h"
#include "admin/Permissions.h"
#include "app/AppForms.h"
#include "app/PictureBox.h"
#include "app/Pictures.h"
#include "app/Session.h"
#include "app/Shell.h"
#include "app/frm登入人數.h"
#include "common/ClickFilter.h"
#include "common/DatePanel.h"
#include "common/FormRegistry.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/core/globals.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

namespace {

using namespace app;

const QString kQuitQuestion = QStringLiteral("確定離開系統嗎？");
const QString kAppTitle = QStringLiteral("Zelvora");
// The height includes the status bar: buildFrame takes 24 from 528, which leaves a picture frame
// of 792 by 504.
constexpr QSize kClientSize{792, 528};
constexpr int kStatusHeight = 24;
constexpr int kTileX = 108;
// The steps alternate between 49 and 50 pixels, an even spacing of 49.5 rounded to whole pixels:
// (412 - 16) / 8.
constexpr int kTileTops[kTileCount] = {16, 65, 115, 164, 214, 263, 313, 362, 412};

// The group text is the key for findGroup. buildFrame uses the result without a null check, so
// every name in kButtons must exist in the group table.
struct ButtonPlace {
    const char* group;
    int x, top;
};
// left column, then right column
constexpr ButtonPlace kButtons[] = {
    {"銷貨作業", 57, 36},  {"進貨作業", 57, 153},  {"紙品管理", 57, 271},  {"生產管理", 57, 388},
    {"應收帳款", 665, 36}, {"應付帳款", 665, 124}, {"發票登錄", 665, 212}, {"基本資料", 665, 300},
    {"單價調整", 665, 388},
};

// Ends a modal loop when the window it waits for is hidden.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : m_loop(loop) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A hidden window ends the wait even if it is not destroyed. Returning false passes the
        // event on, so the window still handles its own hiding.
        if (e->type() == QEvent::Hide) m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};

} // namespace

frm主畫面::frm主畫面(QWidget* parent) : QMainWindow(parent)
{
    // The forms must be registered before a click can reach createForm in SharedForm.
    registerAppForms();
    setObjectName(QStringLiteral("frm主畫面"));
    setWindowTitle(kAppTitle);
    buildFrame();
    buildMenus();
    buildStatusBar();
    // Ties the window to the size its layout asks for, so the user cannot resize it; the fixed
    // coordinates of the buttons and tiles rely on that.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // load
    m_firstActivation = true;
    m_highlightedTile = -1;
    // An empty group name selects the start view, so it is cleared before RefreshTiles, which then
    // also draws the start picture.
    m_currentGroup.clear();
    m_currentTiles = startViewCaptions();
    RefreshTiles(m_currentTiles, -1);
    QPalette pal = m_content->palette();
    pal.setColor(QPalette::Window, QColor(159, 207, 169));
    m_content->setPalette(pal);
    m_panels[6]->setText(VersionLine() + QStringLiteral("  "));
    adjustSize();
    CenterForm(this);

#if QT_CONFIG(sessionmanager)
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { SystemShutdown(); });
#endif
}

frm主畫面::~frm主畫面() = default;

void frm主畫面::buildFrame()
{
    using namespace app::pictures;
    const QSize frameSize(kClientSize.width(), kClientSize.height() - kStatusHeight);
    m_frame = new PictureBox(this);
    m_frame->setObjectName(QStringLiteral("pic畫面外框"));
    m_frame->setFixedSize(frameSize);
    m_frame->setPixmap(QPixmap::fromImage(framePicture(frameSize)));
    // The frame and the start picture report -1, which takes the highlight off when the pointer
    // leaves a tile.
    connect(m_frame, &PictureBox::pointerMoved, this, [this] { PointerMoved(-1); });
    setCentralWidget(m_frame);

    QFont caption = font();
    caption.setPixelSize(14);
    caption.setBold(true);
    int index = 0;
    for (const ButtonPlace& b : kButtons) {
        const GroupDef* g = findGroup(QString::fromUtf8(b.group));
        auto* button = new QToolButton(m_frame);
        // DisableModulesWithoutRights finds the button by this object name, so it must match the
        // control name in moduleControls().
        button->setObjectName(g->button);
        button->setGeometry(b.x, b.top, kGroupButtonSize.width(), kGroupButtonSize.height());
        button->setIcon(QIcon(QPixmap::fromImage(groupButtonPicture(g->label, index))));
        button->setIconSize(kGroupButtonSize - QSize(6, 6));
        button->setAutoRaise(true);
        button->setToolTip(g->label);
        button->setCursor(Qt::PointingHandCursor);
        const QString name = g->name;
        connect(button, &QToolButton::clicked, this, [this, name] { ShowGroup(name); });

        auto* label = new QLabel(g->label, m_frame);
        label->setObjectName(QStringLiteral("lbl") + g->name);
        label->setFont(caption);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: white;"));
        // The label is 14 pixels wider than the button on both sides, which keeps it centred
        // below: a button at x 57 gets a label from x 43.
        label->setGeometry(b.x - 14, b.top + kGroupButtonSize.height() + 2, kGroupButtonSize.width() + 28, 20);
        ++index;
    }

    m_content = new QWidget(m_frame);
    m_content->setObjectName(QStringLiteral("pic主畫面"));
    m_content->setGeometry(180, 16, kStartPictureSize.width(), kStartPictureSize.height());
    m_content->setAutoFillBackground(true);

    m_startPicture = new PictureBox(m_content);
    m_startPicture->setObjectName(QStringLiteral("img主畫面"));
    m_startPicture->setGeometry(m_content->rect());
    connect(m_startPicture, &PictureBox::pointerMoved, this, [this] { PointerMoved(-1); });

    // The tiles are created after the start picture, their sibling, and so lie above it and
    // receive the pointer first. They stay hidden until RefreshTiles finds a caption for them.
    for (int k = 0; k < kTileCount; ++k) {
        auto* tile = new PictureBox(m_content);
        tile->setObjectName(QStringLiteral("Img功能(%1)").arg(k));
        tile->setGeometry(kTileX, kTileTops[k], kTileSize.width(), kTileSize.height());
        tile->setCursor(Qt::PointingHandCursor);
        tile->hide();
        connect(tile, &PictureBox::pointerMoved, this, [this, k] { PointerMoved(k); });
        connect(tile, &PictureBox::clicked, this, [this, k] { TileClicked(k); });
        m_tiles[size_t(k)] = tile;
    }
}

void frm主畫面::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    // A std::function, because the lambda calls itself for submenus. It passes `top` down
    // unchanged, so an item at any depth is tied to its top-level menu, whose enabled state
    // menuItemChosen checks.
    std::function<void(QMenu*, QMenu*, const std::vector<MenuEntry>&)> addEntries =
        [&](QMenu* menu, QMenu* top, const std::vector<MenuEntry>& entries) {
            for (const MenuEntry& e : entries) {
                switch (e.kind) {
                case MenuEntry::Kind::Separator: menu->addSeparator()->setObjectName(e.control); break;
                case MenuEntry::Kind::Submenu: {
                    QMenu* sub = menu->addMenu(e.caption);
                    sub->setObjectName(e.control);
                    sub->menuAction()->setObjectName(e.control + QStringLiteral("Action"));
                    addEntries(sub, top, e.children);
                    break;
                }
                case MenuEntry::Kind::Item: {
                    QAction* a = menu->addAction(e.caption);
                    a->setObjectName(e.control);
                    // The slot keeps a pointer into the menu table, not a copy, so the entries
                    // must stay at the same address for as long as the menu can be used.
                    const MenuEntry* entry = &e;
                    connect(a, &QAction::triggered, this, [this, entry, top] { menuItemChosen(*entry, top); });
                    break;
                }
                }
            }
        };
    for (const TopMenuDef& t : topMenus()) {
        // A top menu without entries becomes a plain command in the bar, and that command leaves
        // the program.
        if (t.entries.empty()) {
            QAction* exit = bar->addAction(t.caption);
            exit->setObjectName(t.control);
            connect(exit, &QAction::triggered, this, &frm主畫面::ExitCommand);
            continue;
        }
        QMenu* menu = bar->addMenu(t.caption);
        menu->setObjectName(t.control);
        menu->menuAction()->setObjectName(t.control + QStringLiteral("Action"));
        addEntries(menu, menu, t.entries);
    }
}

void frm主畫面::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(kStatusHeight);
    const int widths[9] = {40, 90, 40, 110, 70, 40, 150, 70, 0};
    const QString fixed[9] = {QStringLiteral("代號"), {}, QStringLiteral("姓名"), {}, QStringLiteral("登入人數"), {}, {},
                              QStringLiteral("系統日期"), {}};
    // Panels are numbered from 1 in object names and clicks but from 0 in m_panels: the clickable
    // panel 6 is m_panels[5], and the version goes into m_panels[6].
    for (int i = 0; i < 9; ++i) {
        auto* panel = new QLabel(fixed[i], bar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAlignment(Qt::AlignCenter);
        if (widths[i]) panel->setMinimumWidth(widths[i]);
        OnClick(panel, [this, i](QPoint) { StatusPanelClicked(i + 1); });
        // Width 0 marks the panel that stretches. The other eight ask for at least 610 pixels
        // together, and the ninth takes what is left.
        bar->addWidget(panel, widths[i] ? 0 : 1);
        m_panels[size_t(i)] = panel;
    }
    m_panels[5]->setCursor(Qt::PointingHandCursor);
    m_panels[5]->setToolTip(QStringLiteral("登入人數"));
    // panel 9 keeps the current date by itself
    KeepShowingToday(m_panels[8]);
}

bool frm主畫面::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) activate();
    return QMainWindow::event(e);
}

void frm主畫面::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Covers a window that is shown without having been activated yet. Whichever event comes first
    // clears m_firstActivation, so the rights are applied once.
    if (m_firstActivation) activate();
}

void frm主畫面::activate()
{
    // Read again at every activation, so the panels follow the current login data.
    m_panels[1]->setText(login().user.code);
    m_panels[3]->setText(login().user.name);
    setEnabled(false);
    if (m_firstActivation) {
        m_firstActivation = false;
        DisableModulesWithoutRights();
    }
    setEnabled(true);
}


void frm主畫面::ShowGroup(const QString& group)
{
    const GroupDef* g = findGroup(group);
    if (!g) return;
    m_currentGroup = g->name;
    // Copies all nine captions, empty ones included, so no tile of the previous group is left
    // over.
    for (int k = 0; k < kTileCount; ++k) m_currentTiles[size_t(k)] = g->tiles[size_t(k)].caption;
    RefreshTiles(m_currentTiles, -1);
}

void frm主畫面::RefreshTiles(const Tiles& tiles, int mode)
{
    using namespace app::pictures;
    // A tile without a caption is skipped, so asking to highlight an empty place draws nothing.
    auto showTile = [&](int k, bool highlighted) {
        const QString caption = tiles[size_t(k)].trimmed();
        if (caption.isEmpty()) return;
        m_tiles[size_t(k)]->showPicture(tileFile(caption, highlighted),
                                        [caption, highlighted] { return tilePicture(caption, highlighted); });
    };
    // Mode -1 redraws the whole column and hides the places without a caption. It does not touch
    // m_highlightedTile.
    if (mode == -1) {
        m_startPicture->clearPicture();
        for (int k = 0; k < kTileCount; ++k) {
            if (!tiles[size_t(k)].trimmed().isEmpty()) {
                showTile(k, false);
                m_tiles[size_t(k)]->show();
            } else {
                m_tiles[size_t(k)]->clearPicture();
                m_tiles[size_t(k)]->hide();
            }
        }
    } else if (mode == -2) {
        if (m_highlightedTile >= 0) showTile(m_highlightedTile, false);
        m_highlightedTile = -1;
    } else if (mode >= 0 && mode < kTileCount) {
        // The old highlight is removed before the new index is stored. Going from tile 2 to tile 5
        // redraws 2 as normal, then 5 as highlighted, and leaves the other tiles alone.
        if (m_highlightedTile >= 0) showTile(m_highlightedTile, false);
        m_highlightedTile = mode;
        showTile(mode, true);
    }
    if (m_currentGroup.isEmpty()) m_startPicture->showPicture(kStartFile, &startPicture);
    LetEventsRun();
}

void frm主畫面::PointerMoved(int k)
{
    if (k >= 0) {
        // Pointer moves arrive in quick succession; comparing with the current highlight limits
        // the redrawing to real changes of tile.
        if (k != m_highlightedTile) RefreshTiles(m_currentTiles, k);
    } else if (m_highlightedTile >= 0) {
        RefreshTiles(m_currentTiles, -2);
    }
}

void frm主畫面::TileClicked(int k)
{
    if (k < 0 || k >= kTileCount) return;
    try {
        if (const GroupDef* g = findGroup(m_currentGroup)) {
            // Feature positions count from 1, tiles from 0: a click on tile 0 checks position 1 of
            // the group's module.
            if (FeatureCheckOrRefuse(g->module, k + 1, this)) {
                const TileDef& t = g->tiles[size_t(k)];
                if (!t.hidden() && !t.form.isEmpty())
                    OpenFeature(WideScreenVariant(t.form, t.wideForm), false);
            }
        }
    } catch (...) {
        // a failing window leaves the main window as it was
    }
    // Runs after the try block, so the way back to the start view works even if opening a window
    // threw. The highlight is reset by hand because mode -1 keeps it.
    if (k == kExitTile) {
        m_currentGroup.clear();
        m_highlightedTile = -1;
        m_currentTiles = startViewCaptions();
        RefreshTiles(m_currentTiles, -1);
    }
}

void frm主畫面::DisableModulesWithoutRights()
{
    for (const ModuleControl& mc : moduleControls()) {
        // Only the exact text "0" disables a module; an empty or any other value leaves it
        // enabled. Nothing here enables a control again.
        if (moduleRight(mc.module) != QLatin1String("0")) continue;
        if (auto* button = findChild<QToolButton*>(mc.control)) button->setEnabled(false);
        if (auto* menu = menuBar()->findChild<QMenu*>(mc.control)) {
            menu->setEnabled(false);
            menu->menuAction()->setEnabled(false);
        }
    }
}

QWidget* frm主畫面::SharedForm(const QString& name)
{
    // The hash holds QPointers, which turn null when a window is deleted. A closed window
    // therefore leaves a null entry, and the next request creates a new instance and overwrites
    // it.
    if (QWidget* open = m_forms.value(name)) return open;
    QWidget* form = createForm(name);
    if (!form) return nullptr;
    form->setAttribute(Qt::WA_DeleteOnClose);
    m_forms.insert(name, form);
    return form;
}

QWidget* frm主畫面::OpenFeature(const QString& name, bool modal)
{
    QWidget* form = SharedForm(name);
    if (!form) {
        msg::info(QStringLiteral("此功能尚未提供"), msg::kInfo, this);
        return nullptr;
    }
    ShowForm(form, modal);
    return form;
}

void frm主畫面::ShowForm(QWidget* form, bool modal)
{
    // LetEventsRun and the modal loop may let the form be deleted, so `guard` is tested before the
    // form is used after them.
    QPointer<QWidget> guard(form);
    try {
        // Blocks input to the main window while the form opens; for a modal form this lasts until
        // it is closed.
        setEnabled(false);
    } catch (...) {
    }
    WaitCursor wait;
    try {
        LetEventsRun();
    } catch (...) {
    }
    try {
        // Leaves through the catch below, so the main window is enabled again in this case too.
        if (!guard) throw std::runtime_error("window gone");
        if (modal) {
            // The wait cursor has to go before the modal loop starts, or it would stay for as long
            // as the window is open.
            wait.restore();
            if (auto* dialog = qobject_cast<QDialog*>(form)) {
                dialog->exec();
            } else {
                // A window that is no QDialog has no exec(), so a local loop waits until the form
                // is hidden or destroyed.
                QEventLoop loop;
                HideWatcher watcher(loop);
                form->installEventFilter(&watcher);
                form->setWindowModality(Qt::ApplicationModal);
                connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
                form->show();
                // A form that closed itself during show() has already sent its Hide event. Calling
                // quit() before exec() has no effect, so starting the loop then would wait for
                // nothing.
                if (guard && guard->isVisible()) loop.exec();
                if (guard) guard->removeEventFilter(&watcher);
            }
        } else {
            if (form->isMinimized()) form->showNormal();
            else form->show();
            form->raise();
            form->activateWindow();
        }
    } catch (...) {
        // the main window stays usable
    }
    wait.restore();
    setEnabled(true);
}

void frm主畫面::menuItemChosen(const MenuEntry& entry, QMenu* top)
{
    // Items carry no disabled state of their own here, so the top menu's state is checked again
    // when one is triggered.
    if (top && !top->isEnabled()) return;
    try {
        // An entry without a module opens without a feature check.
        if (entry.module && !FeatureCheckOrRefuse(*entry.module, entry.position, this)) return;
        OpenFeature(entry.form, entry.modal);
    } catch (...) {
    }
}

void frm主畫面::ExitCommand()
{
    // Asks before setting m_programClosing, so a "no" leaves the flag clear and closeEvent does
    // not ask a second time.
    if (!msg::ask(kQuitQuestion, kAppTitle, this)) return;
    // The closing unregisters the session, once.
    m_programClosing = true;
    close();
}

void frm主畫面::StatusPanelClicked(int panel)
{
    if (panel != 6) return;
    // The pointer is null before the first click and after the list was closed and deleted. A new
    // list reads the sessions afresh; one still open is only brought to the front.
    if (!m_sessionList) {
        m_sessionList = new frm登入人數;
        m_sessionList->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_sessionList->show();
    m_sessionList->raise();
    m_sessionList->activateWindow();
}

frm登入人數* frm主畫面::sessionList() const { return m_sessionList; }

void frm主畫面::SystemShutdown()
{
    m_programClosing = true;
    close();
}

void frm主畫面::closeEvent(QCloseEvent* e)
{
    // A further close event, such as one arriving while the program ends, is accepted without
    // asking or unregistering again.
    if (m_closing) {
        e->accept();
        return;
    }
    // The close box asks; the program's own closing (離開) and a system shutdown do not.
    if (!m_programClosing && !msg::ask(kQuitQuestion, kAppTitle, this)) {
        e->ignore();
        return;
    }
    // Set before RegisterSession and EndProgram, so that a close event raised during them takes
    // the short way above.
    m_closing = true;
    RegisterSession(false);
    for (PictureBox* t : m_tiles) t->clearPicture();
    m_startPicture->clearPicture();
    e->accept();
    EndProgram();
}
