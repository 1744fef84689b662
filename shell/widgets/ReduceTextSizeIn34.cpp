/*
 * Logs an error at start and changes nothing in the scene.
 */
#include "shell/widgets/ReduceTextSizeIn34.h"

#include "engine/core/Log.h"

void ReduceTextSizeIn34::Start() { engine::Log::Error("kro tego uzywa - usunac!!!"); }
