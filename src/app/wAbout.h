#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class stStaticURL;

// The About window: the application's name with its shadow, the rights line, the version and
// links to the maker's web site.
class wAbout : public QDialog {
    Q_OBJECT
public:
    explicit wAbout(QWidget* parent = nullptr);

    QLabel* stAppName[2] = {nullptr, nullptr};
    QLabel* stCopyright = nullptr;
    QLabel* stVersion = nullptr;
    stStaticURL* stWebsite = nullptr;
    stStaticURL* stWebsite1 = nullptr;
    QPushButton* bClose = nullptr;

    // The rights line of a year.
    static QString RightsLine(int year);
};
