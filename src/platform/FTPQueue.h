#pragma once

#include <QList>
#include <QString>

// One action of the FTP client: what a single request or one entry of a queue asks for.
struct FTPObject {
    enum class Kind {
        List,
        DownloadFile,
        DownloadDirectory,
        UploadFile,
        UploadFolder,
        Delete,
        Rename,
        MakeDirectory,
        Queue
    };
    Kind kind = Kind::List;
    QString remotePath; // the remote file or folder (a rename's old path)
    QString localPath;  // the local file or folder of a transfer
    QString name;       // the last part of remotePath an upload or new folder gives; a new name
    bool customMode = false;
    bool isText = false;
    bool isDirectory = false; // a deletion's item is a folder
    bool allFiles = false;    // a listing with "-a"
};

// Actions the socket carries out one after the other, in the order added. Remote folders and
// names are taken as given; the socket checks them when the queue is performed.
class FTPQueue {
public:
    // One remote file into a local file.
    void DownloadFile(const QString& remotePath, const QString& localFile, bool customMode,
                      bool isText);
    // A remote folder with its visible files and subfolders, at any depth, into a local folder;
    // links inside are skipped.
    void DownloadDirectory(const QString& remotePath, const QString& localFolder, bool customMode,
                           bool isText);
    // The local file as folder + "/" + name.
    void UploadFile(const QString& localFile, const QString& folder, const QString& name,
                    bool customMode, bool isText);
    // The local folder as the remote folder parent + "/" + name, made when missing, with every
    // visible, readable item inside.
    void UploadFolder(const QString& localFolder, const QString& parent, const QString& name,
                      bool customMode, bool isText);
    // A remote file, or a folder with everything in it.
    void Delete(const QString& path, bool isDirectory);
    // A new, empty remote folder parent + "/" + name.
    void MakeDirectory(const QString& parent, const QString& name);
    // The remote item at path under a new name in the same folder.
    void Rename(const QString& path, const QString& newName);

    void Append(const FTPObject& action) { actions_.append(action); }
    int Count() const { return static_cast<int>(actions_.size()); }
    const FTPObject& Item(int index) const { return actions_.at(index); }
    bool IsEmpty() const { return actions_.isEmpty(); }

private:
    QList<FTPObject> actions_;
};
