#pragma once

#include "splitter/SplitterBase.h"

// The splitter bar between container panels (the games and stats page). Every panel attached
// to it resizes with the bar; a panel after the bar also moves. Each attached panel raises the
// stopping distance on its side to 30. Only attach adds panels.
class ccSmartSplitter : public SplitterBase {
    Q_OBJECT
public:
    using SplitterBase::SplitterBase;
};
