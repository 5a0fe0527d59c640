#pragma once

#include "splitter/SplitterBase.h"

// The splitter bar between controls of a page. From each attached control's kind and locked
// edges the bar judges whether it resizes or only moves; a bar whose owner attached nothing
// when it opened attaches the controls lying against its sides.
class SmartSplitter : public SplitterBase {
    Q_OBJECT
public:
    using SplitterBase::SplitterBase;

    // Attaches every control of the bar's parent that lies against one of its sides, within
    // 5 points, and overlaps it along its length (with 5 points of slack).
    void attachNearbyControls() override;

protected:
    // Not the bar itself, nor a control already attached.
    bool acceptsControl(QWidget* control) override;
    // Resized when locked to both sides across the bar, or by kind: lists, group boxes, page
    // and tab panels, separators, rectangles, drawn controls, a splitter of the other
    // orientation, a multi-line label beside a horizontal bar and a popup menu beside a
    // vertical one. Text fields, text areas, buttons and one-line labels only move.
    bool suggestWhetherControlShouldResize(QWidget* control) override;
};
