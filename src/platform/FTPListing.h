#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One entry of a remote folder listing.
struct FTPListItem {
    QString Name;
    QString Path; // the entry's full remote path
    double Size = 0;
    QDateTime LastModified;
    // "File", "Directory" or "Link"; empty for any other kind of entry (a device, a pipe).
    QString Type;
    QString LinkTarget; // what a link points to, as listed

    bool IsDirectory() const { return Type == QLatin1String("Directory"); }
    bool IsFile() const { return Type == QLatin1String("File"); }
    bool IsLink() const { return Type == QLatin1String("Link"); }
};
Q_DECLARE_METATYPE(FTPListItem)

// The parsed reply to LIST for one remote folder. Unix ("ls -l") and DOS style lines are read;
// lines of neither form, "." and "..", and entries whose name could leave the folder or break a
// command (see FTPModule::IsSafeName) are left out, the last ones noted in Refused.
class FTPListing {
public:
    QString Path; // the folder listed
    QStringList Refused;

    int Count() const { return static_cast<int>(items_.size()); }
    const FTPListItem& Item(int index) const { return items_.at(index); }
    const QList<FTPListItem>& Items() const { return items_; }
    void Append(const FTPListItem& item) { items_.append(item); }

    // The entries whose names do not begin with ".", in the server's order.
    FTPListing VisibleFiles() const;

    // Parses the listing of folder. Unix lines that show a time instead of a year get the latest
    // year that does not put them more than a day after now.
    static FTPListing Parse(const QString& folder, const QByteArray& reply,
                            const QDateTime& now = QDateTime::currentDateTime());

private:
    QList<FTPListItem> items_;
};
