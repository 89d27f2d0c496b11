#pragma once
// Reaches up a layer, and into a folder of no module: both are reported.
#include "high/High.h"
#include "orphan/Orphan.h"
#include <string>
