#pragma once

#include <QString>

// The files the application reads by name from its resources folder: resources/ beside the
// executable, the installed data folder, or the source tree's resources/ for a build tree.
namespace ResourceFiles {

// The full path of a resource, or the empty text when there is none of that name.
QString Path(const QString& name);
// The whole text of a resource as UTF-8; a null text when it cannot be read.
QString ReadText(const QString& name);

} // namespace ResourceFiles
