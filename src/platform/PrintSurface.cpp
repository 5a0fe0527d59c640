#include "platform/PrintSurface.h"

PrintSurface::~PrintSurface() = default;
