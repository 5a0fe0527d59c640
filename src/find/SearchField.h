#pragma once

#include <QLineEdit>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

class SearchCanvas;
class SearchTextField;

// The timer of a search field for instant search: made switched off, its period the field's
// wait time; when it fires the field records its text as a recent search.
class SearchTimer : public QTimer {
    Q_OBJECT
public:
    explicit SearchTimer(SearchTextField* field);
    SearchTextField* mySearchField = nullptr;
};

// A single-line search field that lies inside a drawn search well (SearchCanvas). It shows a
// grey placeholder while it is empty and unfocused, keeps the well's clear button in step with
// its text, records the texts searched for in the well's recent searches, and reports keys,
// focus gain and text changes to its owner. It never searches by itself.
class SearchTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit SearchTextField(QWidget* parent = nullptr);

    QString PlaceHolderText;    // shown grey while the field is empty and unfocused
    bool InstantSearch = false; // every text change restarts the timer
    int WaitTime = 2000;        // the timer's period, in milliseconds
    SearchCanvas* mySearchCanvas = nullptr;
    SearchTimer* myTimer = nullptr;
    // The field shows its placeholder, not text of the user.
    bool placeholderActivated = false;

    // Joins the field to its well, shows the placeholder when empty and makes the timer.
    void Initialize(SearchCanvas* canvas);
    // The timer fired: the current text becomes a recent search.
    void TimerAction();
    // Puts a text into the field from code, as the user's text, and records it as a recent
    // search.
    void SetText(const QString& text);

    // Events raised to the owner, after the field's own handling. KeyDown gets every key as
    // a one-character text (Return Chr(13), Enter Chr(3), line feed Chr(10)).
    std::function<void(const QString& key)> KeyDown;
    std::function<void()> GotFocus;
    std::function<void()> TextChange;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void SetPlaceholder();
    void SetCancelButtonStatus();
    void textEdited();
};

// The well around a search field: its frame, a magnifier with a menu arrow that opens the menu
// of recent searches, and a clear button at the right end while the field holds text. The
// recent searches live here, newest first, at most 11, for the life of the well only.
class SearchCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SearchCanvas(QWidget* parent = nullptr);

    static constexpr int kMaxRecents = 11;

    bool ClearButtonIsActive = false;
    bool ClearButtonPressed = false;
    bool OverClearButton = false;
    bool DrawFocusRing = false;
    SearchTextField* mySearchTextfield = nullptr;
    QStringList RecentsList;

    // Joins the well to its field and places the field inside the well.
    void Initialize(SearchTextField* field);
    // Records a recent search: trimmed; an empty text is not recorded; an entry equal to it
    // (letter case ignored) moves to the front under the new spelling.
    void AddToSearchHistory(const QString& text);

    // The items of the recent searches menu, as shown.
    QStringList MenuItems() const;
    // Acts on the chosen item of MenuItems by its index; -1 (dismissed) does nothing.
    void MenuHitItemAction(int index);

    bool MouseIsOverClearButton(int x, int y) const;
    bool MouseIsOverMenu(int x, int y) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool mouseTaken_ = false;
};
