#pragma once

#include <QString>

#include <functional>

// The user label of a pin of the pin page a page lives on; "" when there is none. The pin page
// hands it to every page it builds, so that no page needs to know the pin page.
using PinLabelLookup = std::function<QString(const QString &gpioName)>;
