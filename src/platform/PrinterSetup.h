#pragma once

// The page set-up of a print job, in the units of its print surface (printer units): the
// resolution, the paper width and the printable area. The origin of drawing is the top left
// corner of the printable area, so PageLeft (the paper's left edge) is zero or negative.
class PrinterSetup {
public:
    double HorizontalResolution = 72; // printer units per inch
    int PageWidth = 612;              // paper width
    int Width = 612;                  // printable width
    int Height = 792;                 // printable height
    int PageLeft = 0;
};
