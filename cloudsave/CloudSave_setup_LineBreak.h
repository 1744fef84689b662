#pragma once
#include "toolkit/MUI_setup_LineBreak.h"

// The word wrapper of the cloud screens' texts: the toolkit's, under its own name.
class CloudSave_setup_LineBreak : public MUI_setup_LineBreak {};
