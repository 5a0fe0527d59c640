#pragma once

#include "sports/SportBase.h"

// A baseball team file: batting and pitching statistics, schema 16.
class baseball : public SportBase {
public:
    baseball();

protected:
    bool UpgradeStep(int step) override;

private:
    // Report texts that test the stats flags against 'True' test against '1'.
    bool FixReports();
    // The two Stats columns spelled "Sacrafice" are renamed, and every list text with them.
    bool FixColumnSpellingMistakes();
};
