#pragma once

#include <memory>
#include <string>

#include "platform/kit/window.h"

// What the result browsers of the news and name searches share.
namespace tables::results {

// The full-screen list window of a result browser over `alias`, titled `title`.
std::unique_ptr<kit::Window> browserWindow(const std::string& alias, std::string title);
// Chart: the single-stock chart of the current row's stock, handed the list of the stocks of
// the browse in its order (STM500CHART).
void chart(const std::string& alias);

}  // namespace tables::results
