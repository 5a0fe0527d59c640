#pragma once

#include "sports/SportBase.h"

// A football team file: offensive and defensive statistics, schema 0.
class football : public SportBase {
public:
    football();
};
