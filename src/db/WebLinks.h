#pragma once

#include <QString>

// The web pages the Help menu and the About window open: paths on the product's web site and on
// the maker's, each under a base address that the preference file may change
// ("Web Address Product", "Web Address Maker").
namespace WebLinks {

QString ProductSite();
QString MakerSite();
// The base address joined with a path that begins with "/".
QString ProductPage(const QString& path);
QString MakerPage(const QString& path);

} // namespace WebLinks
