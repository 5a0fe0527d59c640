#pragma once

#include <QFont>

// The two text sizes of the FTP page and its sheets: the system font (13 points) and the small
// system font (11 points); 1 point is one device-independent pixel.
namespace FTPPageFonts {

inline QFont System(const QFont& base, bool bold = false)
{
    QFont f = base;
    f.setPixelSize(13);
    f.setBold(bold);
    return f;
}

inline QFont Small(const QFont& base)
{
    QFont f = base;
    f.setPixelSize(11);
    return f;
}

} // namespace FTPPageFonts
