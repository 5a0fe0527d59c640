#pragma once

#include <QMainWindow>

class MenuBarMain;

// A window listed in the Window menu: it registers itself when it first shows and answers
// Window > Minimize and Window > Zoom. The main window and the web-report windows derive from it;
// each may give itself a MenuBarMain, whose Window menu then lists every registered window.
class WindowMenuWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit WindowMenuWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~WindowMenuWindow() override;

    // The zoomed state and the bounds from before the zoom (global coordinates).
    bool IsZoomed = false;
    int OldLeft = 0;
    int OldTop = 0;
    int OldWidth = 0;
    int OldHeight = 0;

    // The window's menu bar when it has one of the application's.
    MenuBarMain* Menus() const { return menus_; }
    // Whether the window has a maximise button (Zoom is enabled exactly then).
    bool HasZoomButton() const;

    // The window's enabling pass: every item in its automatic state, Minimize on, Zoom when the
    // window can zoom, the Window menu's entries brought up to date; then the derived window's
    // own EnableMenuItems.
    void RefreshMenus();
    // The Window menu's own commands; false for any other item.
    bool WindowMenuAction(const QString& item);

protected:
    // Installs the menu bar and lists the registered windows in its Window menu.
    void SetMenus(MenuBarMain* menus);
    // Raised after the base's own work: the first show, and every enabling pass.
    virtual void Open() {}
    virtual void EnableMenuItems() {}

    void showEvent(QShowEvent* event) override;

private:
    MenuBarMain* menus_ = nullptr;
    bool registered_ = false;
};
