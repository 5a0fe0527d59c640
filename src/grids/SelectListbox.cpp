#include "grids/SelectListbox.h"

SelectListbox::SelectListbox(QWidget* parent) : Listbox(parent) {}
