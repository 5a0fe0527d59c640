#pragma once

#include "sports/SportBase.h"

// A volleyball team file: offensive and defensive statistics, schema 0.
class volleyball : public SportBase {
public:
    volleyball();
};
