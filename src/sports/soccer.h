#pragma once

#include "sports/SportBase.h"

// A soccer team file: scoring and goalkeeper statistics, schema 4.
class soccer : public SportBase {
public:
    soccer();

protected:
    bool UpgradeStep(int step) override;
};
