#include "app/wAbout.h"

#include "app/TeamFileCheck.h"
#include "app/stStaticURL.h"
#include "db/WebLinks.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

QFrame* rectangle(QWidget* parent, int index, const QRect& r, const QString& style)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QStringLiteral("Rectangle1"));
    f->setProperty("index", index);
    f->setGeometry(r);
    f->setStyleSheet(style);
    return f;
}

QLabel* label(QWidget* parent, const QString& name, const QRect& r, const QFont& font)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(font);
    return l;
}

void color(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

} // namespace

QString wAbout::RightsLine(int year)
{
    return QStringLiteral("Copyright \u00A9 %1 Quorvant Software. All rights reserved.").arg(year);
}

wAbout::wAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("wAbout"));
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setFixedSize(460, 296);

    QFont small = font();
    small.setPointSizeF(small.pointSizeF() - 1);
    // Sizes in points of the design are pixels on the screen.
    QFont times(QStringLiteral("Times"));
    times.setPixelSize(48);

    // The black rectangle is made first so the white panel lies over it, giving a shadow.
    rectangle(this, 1, {14, 24, 426, 150},
              QStringLiteral(".QFrame { background: black; border: none; }"));
    QFrame* panel =
        rectangle(this, 2, {13, 22, 425, 150},
                  QStringLiteral(".QFrame { background: white; border: 1px solid black; }"));
    stAppName[1] = label(this, QStringLiteral("stAppName"), {10, 40, 435, 46}, times);
    stAppName[1]->setProperty("index", 1);
    color(stAppName[1], QColor(153, 153, 153));
    stAppName[0] = label(this, QStringLiteral("stAppName"), {8, 39, 435, 46}, times);
    stAppName[0]->setProperty("index", 0);
    color(stAppName[0], QColor(0, 0, 128));
    stCopyright = label(this, QStringLiteral("stCopyright"), {10, 88, 435, 21}, small);
    stVersion = label(this, QStringLiteral("stVersion"), {9, 106, 435, 20}, small);

    // The links lie inside the white panel.
    stWebsite = new stStaticURL(panel);
    stWebsite->setObjectName(QStringLiteral("stWebsite"));
    stWebsite->setGeometry(QRect(176, 125, 100, 20).translated(-panel->pos()));
    stWebsite1 = new stStaticURL(panel);
    stWebsite1->setObjectName(QStringLiteral("stWebsite1"));
    stWebsite1->setGeometry(QRect(190, 143, 72, 20).translated(-panel->pos()));
    for (stStaticURL* l : {stWebsite, stWebsite1}) {
        l->setAlignment(Qt::AlignCenter);
        QFont f = small;
        f.setUnderline(true);
        l->setFont(f);
    }
    stWebsite->setText(QStringLiteral("Quorvant Website"));
    stWebsite->URL = WebLinks::MakerPage(QStringLiteral("/"));
    stWebsite1->setText(QStringLiteral("Contact Us"));
    stWebsite1->URL = WebLinks::MakerPage(QStringLiteral("/mail/contactus.php"));

    bClose = new QPushButton(QStringLiteral("Close"), this);
    bClose->setObjectName(QStringLiteral("bClose"));
    bClose->setGeometry(371, 256, 69, 20);
    bClose->setAutoDefault(false);
    bClose->setDefault(false);
    connect(bClose, &QPushButton::clicked, this, &QDialog::accept);

    stAppName[0]->setText(QStringLiteral("Quorvant"));
    stAppName[1]->setText(QStringLiteral("Quorvant"));
    stVersion->setText(QStringLiteral("Version: ") + TeamFileCheck::ShortVersion());
    stCopyright->setText(RightsLine(QDate::currentDate().year()));
}
