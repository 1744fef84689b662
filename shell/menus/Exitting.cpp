/*
 * Asks the application to quit when the component starts.
 */
#include "shell/menus/Exitting.h"

#include "engine/io/Application.h"

void Exitting::Start() { engine::Application::Quit(); }
