#pragma once

#include <QLabel>
#include <QString>

// A label that looks and acts like a web link: blue and underlined at rest, red while the pointer
// is over it or pressed on it; releasing the button inside it opens URL (or its own text when URL
// is empty) in the user's browser.
class stStaticURL : public QLabel {
    Q_OBJECT
public:
    explicit stStaticURL(QWidget* parent = nullptr);

    QString URL;

    // Whether a release at x, y (the label's coordinates) counts as inside: strictly within.
    bool ReleasedInside(int x, int y) const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setColor(const QColor& color);
};
