#include "platform/FTPQueue.h"

#include "platform/FTPModule.h"

void FTPQueue::DownloadFile(const QString& remotePath, const QString& localFile, bool customMode,
                            bool isText)
{
    FTPObject a;
    a.kind = FTPObject::Kind::DownloadFile;
    a.remotePath = remotePath;
    a.localPath = localFile;
    a.customMode = customMode;
    a.isText = isText;
    actions_.append(a);
}

void FTPQueue::DownloadDirectory(const QString& remotePath, const QString& localFolder,
                                 bool customMode, bool isText)
{
    FTPObject a;
    a.kind = FTPObject::Kind::DownloadDirectory;
    a.remotePath = remotePath;
    a.localPath = localFolder;
    a.customMode = customMode;
    a.isText = isText;
    a.isDirectory = true;
    actions_.append(a);
}

void FTPQueue::UploadFile(const QString& localFile, const QString& folder, const QString& name,
                          bool customMode, bool isText)
{
    FTPObject a;
    a.kind = FTPObject::Kind::UploadFile;
    a.localPath = localFile;
    a.remotePath = FTPModule::JoinPath(folder, name);
    a.name = name;
    a.customMode = customMode;
    a.isText = isText;
    actions_.append(a);
}

void FTPQueue::UploadFolder(const QString& localFolder, const QString& parent, const QString& name,
                            bool customMode, bool isText)
{
    FTPObject a;
    a.kind = FTPObject::Kind::UploadFolder;
    a.localPath = localFolder;
    a.remotePath = FTPModule::JoinPath(parent, name);
    a.name = name;
    a.customMode = customMode;
    a.isText = isText;
    a.isDirectory = true;
    actions_.append(a);
}

void FTPQueue::Delete(const QString& path, bool isDirectory)
{
    FTPObject a;
    a.kind = FTPObject::Kind::Delete;
    a.remotePath = path;
    a.isDirectory = isDirectory;
    actions_.append(a);
}

void FTPQueue::MakeDirectory(const QString& parent, const QString& name)
{
    FTPObject a;
    a.kind = FTPObject::Kind::MakeDirectory;
    a.remotePath = FTPModule::JoinPath(parent, name);
    a.name = name;
    a.isDirectory = true;
    actions_.append(a);
}

void FTPQueue::Rename(const QString& path, const QString& newName)
{
    FTPObject a;
    a.kind = FTPObject::Kind::Rename;
    a.remotePath = path;
    a.name = newName;
    actions_.append(a);
}
