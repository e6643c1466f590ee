#pragma once
// The host tests reach the shared binary-running helpers under their old include.

#include "support/binary_run.h"
