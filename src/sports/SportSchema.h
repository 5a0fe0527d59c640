#pragma once

#include <QString>
#include <QStringList>

// The sports by their "SportID" number.
namespace SportSchema {

enum Sport : qint64 {
    kBaseball = 1,
    kBasketball = 2,
    kSoccer = 3,
    kFootball = 4,
    kVolleyball = 5,
};

// Whether a number names one of the five sports.
bool IsSport(qint64 sportID);

// The six CREATE TABLE statements of a new team file of the sport, in creation order: Players,
// Variables, Games, Stats, Lists, ListFields. Empty for a number that names no sport.
QStringList TableStatements(qint64 sportID);

} // namespace SportSchema
