#include "grids/DatabaseListbox.h"

DatabaseListbox::DatabaseListbox(QWidget* parent) : EditListbox(parent) {}
