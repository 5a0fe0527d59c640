#include "import/GameClass.h"

GameClass::GameClass() : bStats(19, 0.0f), pStats(13, 0.0f)
{
    batted = true;
    pitched = false;
}
