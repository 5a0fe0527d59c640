#pragma once

#include <QLocale>
#include <QString>

// Small helpers of the FTP client: size texts, remote paths and the test every remote name
// passes before it becomes a command argument or a local path.
namespace FTPModule {

// A short size text: under 1,024 bytes the whole number with digit grouping and "B"; then
// kilobytes to the nearest whole number and "K"; megabytes and gigabytes with one decimal and
// "MB" or "GB" (512B, 3K, 1.5MB).
QString FormatBytes(double bytes, const QLocale& locale = QLocale());

// The folder that holds path; whenNone when there is none (the root "/" itself, an empty
// path, or a single name).
QString ParentDirectory(const QString& path, const QString& whenNone = QStringLiteral("/"));

// Whether a remote name may name an item: not empty, not "." or "..", and without "/", CR, LF
// or NUL, so it can neither leave its folder nor end a command early.
bool IsSafeName(const QString& name);

// An absolute remote path: a leading "/", no empty segments, no trailing "/" (except the root).
// Relative paths are taken from base. Empty when a segment is not a safe name.
QString NormalizePath(const QString& path, const QString& base = QStringLiteral("/"));

// folder, "/" and name, with one "/" between them.
QString JoinPath(const QString& folder, const QString& name);

// The last segment of a remote path.
QString BaseName(const QString& path);

// Whether a file of this name travels as text when the transfer type is chosen automatically.
bool IsTextFileName(const QString& name);

} // namespace FTPModule
