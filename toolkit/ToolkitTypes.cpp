#include "toolkit/ToolkitTypes.h"

#include "engine/Layers.h"
#include "engine/Reflection.h"
#include "toolkit/MUI_data.h"

void RegisterToolkitTypes() {
  // The toolkit's widgets live on this layer, seen by the UI camera.
  engine::Layers::Define(8, "MUI");
  engine::Register<MUI_data>("MUI_data");
}
