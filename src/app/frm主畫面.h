#pragma once
// The main window: nine group buttons, the tile column of the chosen group, the menu bar and
// the status bar. Every feature window is opened through ShowForm as the one shared instance
// of its form.
#include "app/Tiles.h"
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>

class QLabel;
class QMenu;
class frm登入人數;

namespace app {
class PictureBox;
}

class frm主畫面 : public QMainWindow {
public:
    explicit frm主畫面(QWidget* parent = nullptr);
    ~frm主畫面() override;

    using Tiles = std::array<QString, app::kTileCount>;

    QString currentGroup() const { return m_currentGroup; }
    const Tiles& currentTiles() const { return m_currentTiles; }
    int highlightedTile() const { return m_highlightedTile; }

    // A click on a group button.
    void ShowGroup(const QString& group);
    // A click on tile k (0 to 8).
    void TileClicked(int k);
    // Pointer over tile k, or over the frame / start picture (k = -1).
    void PointerMoved(int k);
    // Shows the tiles (mode -1), removes the highlight (-2) or highlights tile `mode`.
    void RefreshTiles(const Tiles& tiles, int mode);
    void DisableModulesWithoutRights();

    // Shows a window: modal waits until it is closed; an open window is brought to the front.
    void ShowForm(QWidget* form, bool modal);
    // The one shared instance of a form, created when none is open; nullptr when not built yet.
    QWidget* SharedForm(const QString& name);
    // SharedForm + ShowForm; a window not built yet says "此功能尚未提供".
    QWidget* OpenFeature(const QString& name, bool modal);

    // The menu command 離開.
    void ExitCommand();
    // A click on status-bar panel `panel` (1 to 9).
    void StatusPanelClicked(int panel);
    frm登入人數* sessionList() const;
    // The system shuts down or the program is told to end: unregisters and closes without asking.
    void SystemShutdown();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildFrame();
    void buildMenus();
    void buildStatusBar();
    void activate();
    void menuItemChosen(const app::MenuEntry& entry, QMenu* top);

    app::PictureBox* m_frame = nullptr;        // pic畫面外框
    QWidget* m_content = nullptr;              // pic主畫面
    app::PictureBox* m_startPicture = nullptr; // img主畫面
    std::array<app::PictureBox*, app::kTileCount> m_tiles{};   // Img功能(0..8)
    std::array<QLabel*, 9> m_panels{};         // StatusBar1 panels 1..9

    QString m_currentGroup;
    Tiles m_currentTiles;
    int m_highlightedTile = -1;
    bool m_firstActivation = true;
    bool m_closing = false;
    bool m_programClosing = false;   // closed by the program itself, not by the close box

    QHash<QString, QPointer<QWidget>> m_forms;
    QPointer<frm登入人數> m_sessionList;
};
