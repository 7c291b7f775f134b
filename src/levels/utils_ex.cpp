/*
 * Fixed multiples of the rate, with no state kept: a rate of 100 gives 1.25 from the first
 * function and 2 + 4 = 6 from the second.
 */
#include "levels/utils_ex.h"

#include <sstream>

#include "platform/core/log.h"

namespace game {

float UtilsEx::GetTextHeight(float rate) {
    std::ostringstream line;
    line << "----GetTextHeight" << rate;
    tg::Log(line.str());
    return rate * 0.02f / 1.6f;
}

float UtilsEx::GetTextTimeHeight(float rate) { return rate * 0.02f + rate * 0.12f / 3.0f; }

}  // namespace game
