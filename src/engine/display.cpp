// The one display-settings record of the process.
#include "engine/display.h"

DisplaySettingsRecord DisplaySettings;
