#include "app/Toolbar1.h"

#include "platform/ResourceFiles.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

Toolbar1::Toolbar1(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("ToolbarMain"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    setContextMenuPolicy(Qt::PreventContextMenu);
    AppendButton(QStringLiteral("tbNew"), QStringLiteral("New"), QStringLiteral("new.bmp"));
    AppendButton(QStringLiteral("tbSave"), QStringLiteral("Save"), QStringLiteral("save.bmp"));
    AppendButton(QStringLiteral("tbOpen"), QStringLiteral("Open"),
                 QStringLiteral("open_folder.bmp"));
    AppendButton(QStringLiteral("tbPrint"), QStringLiteral("Print"), QStringLiteral("print.bmp"));
    AppendSeparator(QStringLiteral("ToolItem3"));
    AppendButton(QStringLiteral("tbRoster"), QStringLiteral("Roster"),
                 QStringLiteral("input2.bmp"));
    AppendButton(QStringLiteral("tbGames"), QStringLiteral("Games"), QStringLiteral("input.bmp"));
    AppendButton(QStringLiteral("tbReports"), QStringLiteral("Reports"),
                 QStringLiteral("report_32x32.png"));
    AppendSeparator(QStringLiteral("ToolItem1"));
    AppendButton(QStringLiteral("tbFindReplace"), QStringLiteral("Find"),
                 QStringLiteral("find_32x32.png"));
    AppendButton(QStringLiteral("tbImport"), QStringLiteral("Import"),
                 QStringLiteral("import.bmp"));
    AppendButton(QStringLiteral("tbFTP"), QStringLiteral("FTP"), QStringLiteral("ftp2.png"));
    AppendButton(QStringLiteral("tbiPhone"), QStringLiteral("iPhone"),
                 QStringLiteral("32_iphone.png"));
    AppendSeparator(QStringLiteral("ToolItem2"));
    AppendButton(QStringLiteral("tbPrefs"), QStringLiteral("Prefs"), QStringLiteral("prefs.bmp"));
    connect(this, &QToolBar::actionTriggered, this, &Toolbar1::Action);
}

int Toolbar1::Count() const
{
    return int(actions().size());
}

QAction* Toolbar1::Item(int index) const
{
    const QList<QAction*> items = actions();
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

QAction* Toolbar1::Item(const QString& name) const
{
    for (QAction* a : actions())
        if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

QAction* Toolbar1::AppendButton(const QString& name, const QString& caption, const QString& picture)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    const QPixmap pm = ResourceFiles::Picture(picture);
    if (!pm.isNull())
        a->setIcon(QIcon(pm));
    addAction(a);
    return a;
}

QAction* Toolbar1::AppendSeparator(const QString& name)
{
    QAction* a = addSeparator();
    a->setObjectName(name);
    a->setText(QStringLiteral("Untitled"));
    return a;
}

void Toolbar1::Remove(int index)
{
    if (QAction* a = Item(index)) {
        removeAction(a);
        if (a->parent() == this)
            a->deleteLater();
    }
}
