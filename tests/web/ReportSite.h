#pragma once

// A small team's web site for tests: twelve players, two games and five reports stored through
// the report model, and what its reports page gives the page set.
#include "platform/Database.h"
#include "web/WebPageSet.h"
#include "web/WebSitePages.h"

#include <memory>

namespace ReportSite {

// The team: players 1 to 12 (one of them "de Silva"), games 1 and 2, and the reports Batting
// (overall, with totals, grouped with Pitching), Pitching, Game Log (per player, last shown at
// popup position 2), Notes (text) and Old (overall, not shown).
std::unique_ptr<Database> CreateTeam();

// The team's site as its reports page reads it: the report list in its order, the players by
// name and the games by number in the chooser, every Preferences box on, the report view 900
// points wide.
WebSite Site(Database& db);

} // namespace ReportSite
