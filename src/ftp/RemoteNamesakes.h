#pragma once

#include <QList>
#include <QStringList>

// Which listed remote item each file of an upload replaces. Servers tell names apart by letter
// case or not, so a file takes the item of exactly its name first; only a file without one
// takes an item whose name differs from its own in letter case alone, and only one that no
// other file has taken. No item is taken twice, so a set holding "Roster.html" and
// "roster.html" replaces each by its own and never deletes one item twice.
namespace RemoteNamesakes {

// For each local name in order, the index in listed of the item it replaces, or -1.
QList<int> Match(const QStringList& localNames, const QStringList& listedNames);

} // namespace RemoteNamesakes
