#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class MenuBarMain;

// The team files opened or saved under a new name most recently, newest first, at most 15. Read
// from "quorvantdesk.recentitems" in the application folder once at start-up and written back
// once at quit; every menu bar's File > Open Recent shows them in front of its separator and
// "Clear Menu".
class RecentFilesMgr : public QObject {
    Q_OBJECT
public:
    static constexpr int kLimit = 15;

    static RecentFilesMgr& Instance();

    // Reads the file into the list (replacing it). A missing file is an empty list; a damaged
    // one keeps the entries read before the damage. Files that are gone are left out.
    static void Load();
    // Writes the list to the file, replacing it. False when it could not be written.
    static bool Save();
    // Puts the file at the top, drops other entries of the same path and trims to 15.
    static void Add(const QString& file);
    static void Remove(const QString& file);
    static void Clear();
    // Drops the entries whose files no longer exist (as the File menu opens).
    static void RemoveMissing();
    static QStringList Items();
    // The file's place: the application folder's "quorvantdesk.recentitems".
    static QString FilePath();

    // The file's bytes for a list (newest first) and back. Records run oldest first: a length
    // byte and the file's name (UTF-8, for information), a 32-bit big-endian length and the
    // saved reference, the absolute path in UTF-8.
    static QByteArray Encode(const QStringList& items);
    static QStringList Decode(const QByteArray& bytes);

    // Puts the entries into a menu bar's Open Recent submenu, in front of its fixed items.
    static void FillMenu(MenuBarMain& menus);

signals:
    void Changed();

private:
    QStringList items_;
};
