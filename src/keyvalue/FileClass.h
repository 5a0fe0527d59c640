#pragma once

#include "keyvalue/KeyValueDictionary.h"

#include <QColor>
#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

class EditListbox;
class GameClass;
class Listbox;
class PlayerClass;
class QComboBox;
class QWidget;

// A set of key and value texts held in memory and kept as a key-value text file: the
// application's preference file, or the body of an older team file read from a text. Nothing
// reaches the disk until WriteFile (or Create_File) runs.
class FileClass {
public:
    // What passes to the caller: a file that cannot be opened or read, a damaged count or a
    // game record shorter than it says.
    class Failure : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // No entries and no file.
    FileClass();
    // Bound to the file, which is created empty when missing; reads its entries. Throws
    // Failure when there is no file reference or the file cannot be read.
    explicit FileClass(const QFileInfo& file);
    // The entries of a data string (records separated by CR); bound to no file.
    explicit FileClass(const QString& dataString);
    virtual ~FileClass();

    FileClass(const FileClass&) = default;
    FileClass& operator=(const FileClass&) = default;
    FileClass(FileClass&&) = default;
    FileClass& operator=(FileClass&&) = default;

    // --- The file and the data string ---
    // Binds the object to the file with the creator code and writes the entries into it. The
    // third text is not used.
    virtual void Create_File(const QFileInfo& file, const QString& creator,
                             const QString& unused = QString());
    virtual bool Created() const;
    // Replaces the bound file's contents with every entry; nothing without a file. A failed
    // write leaves the previous file whole and tells the user.
    virtual void WriteFile();
    // The entries as "key TAB stored value CR" lines, with a progress window over the owner.
    virtual QString WriteDataString(QWidget* owner);
    virtual QString WriteDataString();
    virtual void DeletePref(const QString& key);

    static QString Strip_CRs(const QString& value);
    static QString Convert_CRs(const QString& stored);

    // --- Typed values ---
    virtual QString GetString(const QString& key, const QString& defaultValue) const;
    virtual void SetString(const QString& key, const QString& value);
    virtual bool GetBoolean(const QString& key, bool defaultValue) const;
    virtual void SetBoolean(const QString& key, bool value);
    virtual qint64 GetInteger(const QString& key, qint64 defaultValue) const;
    virtual void SetInteger(const QString& key, qint64 value);
    virtual double GetDouble(const QString& key, double defaultValue) const;
    virtual void SetDouble(const QString& key, double value);
    virtual float GetSingle(const QString& key, float defaultValue) const;
    virtual void SetSingle(const QString& key, float value);
    // Red, green and blue; the colour read is opaque.
    virtual QColor GetColor(const QString& key, const QColor& defaultValue) const;
    virtual void SetColor(const QString& key, const QColor& value);
    // A file reference with an empty path stands for none: stored empty, it reads as none, and
    // setting none removes the key.
    virtual QFileInfo GetFolderItem(const QString& key,
                                    const QFileInfo& defaultItem = QFileInfo()) const;
    virtual void SetFolderItem(const QString& key, const QFileInfo& item);
    // Sets the date to the stored total seconds and returns that same date.
    virtual QDateTime& GetDate(const QString& key, QDateTime& date) const;
    virtual void SetDate(const QString& key, const QDateTime& date);
    // Moves and sizes the window, only when the stored place lies on the main screen.
    virtual void GetWindow(const QString& key, QWidget* window) const;
    // Without a window the key is removed.
    virtual void SetWindow(const QString& key, const QWidget* window);

    // --- Arrays: name NElements holds the last index, name(i) element i ---
    virtual void GetArrayString(const QString& name, QStringList& values) const;
    virtual void SetArrayString(const QString& name, const QStringList& values);
    virtual void GetArrayInteger(const QString& name, QList<qint64>& values) const;
    virtual void SetArrayInteger(const QString& name, const QList<qint64>& values);
    virtual void GetArrayBoolean(const QString& name, QList<bool>& values) const;
    virtual void SetArrayBoolean(const QString& name, const QList<bool>& values);
    virtual void GetArrayDouble(const QString& name, QList<double>& values) const;
    virtual void SetArrayDouble(const QString& name, const QList<double>& values);
    virtual void GetArraySingle(const QString& name, QList<float>& values) const;
    virtual void SetArraySingle(const QString& name, const QList<float>& values);
    void Remove_Array(const QString& name);

    // --- Listboxes and popup menus: name NRows, name NCols, name CWidths, name Cell(r,c), ---
    // --- name Sel r; with tags also name CellTag(r,c) and name CellTagType(r,c) ---
    virtual void SetListbox(const QString& name, const Listbox* listbox);
    // Appends the stored rows after those the listbox holds. A stored column count above
    // kMaxListboxColumns is a damaged count.
    static constexpr qint64 kMaxListboxColumns = 1000;
    virtual void GetListBox(const QString& name, Listbox* listbox) const;
    virtual void SetListbox_CT(const QString& name, const Listbox* listbox);
    virtual void GetListbox_CT(const QString& name, Listbox* listbox) const;
    // name Items, name Item i, name Selection; stored rows are appended.
    virtual void SetPopupMenu(const QString& name, const QComboBox* menu);
    virtual void GetPopupMenu(const QString& name, QComboBox* menu) const;

    // --- The shell of an editable grid: columns, widths, headings, per-column settings ---
    virtual void SetEditListboxShell(const QString& name, const EditListbox* grid);
    // A failure shows "Problem in GetEditListboxShell"; what was restored before it stays.
    virtual void GetEditListboxShell(const QString& name, EditListbox* grid) const;

    // --- Records of an older team file body ---
    virtual void Get_Players_Array(const QString& name, QList<PlayerClass>& players) const;
    virtual PlayerClass& Get_Players(const QString& prefix, PlayerClass& player) const;
    virtual void Get_Games_Array(const QString& name, QList<GameClass>& games) const;
    virtual GameClass& Get_Games(const QString& prefix, GameClass& game) const;
    void Remove_Players(const QString& prefix);
    void Remove_Report(const QString& prefix);
    void Remove_Fields(const QString& prefix);

    // The seconds since 1 January 1904, 00:00, in local wall-clock time, and back.
    static double TotalSeconds(const QDateTime& date);
    static QDateTime FromTotalSeconds(double seconds);
    // Whether a stored window place is accepted on a screen with that available area.
    static bool WindowPlaceAccepted(qint64 left, qint64 top, const QRect& available);

    QFileInfo theFile;        // none (an empty path) when not bound
    QString fileCreator;      // Linux files have no creator code: kept, never written
    KeyValueDictionary items; // values in their stored (escaped) form
    bool Saved = false;

private:
    void setListbox(const QString& name, const Listbox& listbox, bool withTags);
    void getListbox(const QString& name, Listbox& listbox, bool withTags) const;
    void SetListboxCellTag(const QString& key, const QVariant& tag);
    QVariant GetListboxCellTag(const QString& name, int row, int column) const;

    template <typename T, typename Get>
    void getArray(const QString& name, QList<T>& values, Get get) const;
    template <typename T, typename Set>
    void setArray(const QString& name, const QList<T>& values, Set set);

    // A count or last index read from the file: its default when the key is missing; one below
    // -1 or above the number of entries is a damaged file.
    qint64 countFromFile(const QString& key, qint64 defaultValue) const;
    // Deletes prefix + i + suffix for i below count (and prefix + i "," j + suffix for j below
    // count2 when count2 is not negative), without walking a damaged count index by index.
    void deleteIndexed(const QString& prefix, const QString& suffix, qint64 count,
                       qint64 count2 = -1);
    bool writeTo(const QString& path);
};
