#pragma once
// Reaches down a layer: allowed.
#include "low/Low.h"
