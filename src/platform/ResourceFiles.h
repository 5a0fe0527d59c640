#pragma once

#include <QString>

class QIcon;
class QPixmap;

// The files the application reads by name from its resources folder: resources/ beside the
// executable, the installed data folder, or the source tree's resources/ for a build tree.
namespace ResourceFiles {

// The full path of a resource, or the empty text when there is none of that name.
QString Path(const QString& name);
// The whole text of a resource as UTF-8; a null text when it cannot be read.
QString ReadText(const QString& name);
// A picture resource at its own size: the file of that name, else one of the same stem drawn
// as SVG or PNG ("ok.bmp" finds "ok.svg"); a null pixmap when there is none.
QPixmap Picture(const QString& name);
// The application's icon ("quorvant.svg") drawn at the usual icon sizes; null when the resource
// is missing.
QIcon ApplicationIcon();

} // namespace ResourceFiles
