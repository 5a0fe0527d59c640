#include "reports/model/PrintSurface.h"

PrintSurface::~PrintSurface() = default;
