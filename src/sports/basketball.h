#pragma once

#include "sports/SportBase.h"

// A basketball team file: offensive and defensive statistics, schema 4.
class basketball : public SportBase {
public:
    basketball();

protected:
    bool UpgradeStep(int step) override;
};
