#pragma once

#include <QString>
#include <QUrl>

class Database;
class QWidget;

// Showing a page in the preview window: the page goes into a private temporary file of a
// unique name, shown modally by the viewer program (ViewerProcess) in a window that opens where
// the last preview was left ("HTML Viewer Window"), and the file is removed once the window has
// been dismissed. When the viewer cannot show it, a message says so and nothing is stored.
namespace WebPreview {

inline const QString kViewerBounds = QStringLiteral("HTML Viewer Window");
inline const QString kCannotLaunch = QStringLiteral("The HTML Viewer could not be launched");

// Shows the page text. When the temporary file cannot be made or written, or the viewer does
// not run, shows failureMessage (with the reason) instead and returns false.
bool ShowPage(Database& db, const QString& page, const QString& failureMessage,
              QWidget* parent = nullptr);

// Shows a web address (a link report); no file is written. False when the viewer did not run
// (the user has been told).
bool ShowAddress(Database& db, const QUrl& address, QWidget* parent = nullptr);

// The address a link report previews: the first line of its body, as a user would type it
// into a browser; an empty address for an empty first line.
QUrl LinkAddress(const QString& body);

} // namespace WebPreview
