#pragma once

#include "project/records.h"

#include <QString>

#include <functional>

// The item lists (tasks, buffers) of the middleware page of that name on the pin page a page
// lives on; an empty record when there is none. The pin page hands it to its middleware pages,
// so that task and buffer names meet each other without a page knowing the pin page.
using MidwareItemsLookup = std::function<MidwareConfig(const QString &name)>;
