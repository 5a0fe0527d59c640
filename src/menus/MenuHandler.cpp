#include "menus/MenuHandler.h"

MenuHandler::~MenuHandler() = default;

void MenuHandler::EnableMenuItems(MenuBarMain&) {}
